#pragma once
// TGTernFrame: the Gibbs triangle. It describes the shown part of the triangle (each component
// between a minimum and a maximum, so that a corner or a band can be shown alone) and rebuilds
// its outline, grid lines, ticks, numbers and component titles as ordinary lines and labels in a
// list of its own; drawing the frame draws that list.

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "objects/GFont.h"
#include "objects/GPoint.h"
#include "frames/GGeneratedFrame.h"

class TGLine;

// What a crop took from the items, so that it can be put back: the lines it replaced, each with
// the slot it had (slots increasing), and the point items it hid, with the flags they had.
struct TCroppedItems {
  struct THidden {
    TGDraw* object;
    bool visible, stored;
  };
  std::vector<TSlotted> replaced;
  std::vector<THidden> hidden;
};

// The cropping of a figure's items to the shown part of a triangle or square. Point items
// (points, labels, symbols, bitmaps) that `contains` rejects become invisible and unstored.
// Every line is replaced by cropped copies built segment by segment with `clip`: the stored
// vertices, then the crossings, nearer one first; where the line leaves the region its copy
// ends, and where it comes back a new copy begins, so that no chord is drawn across the part it
// left. The copies go to `scratch`; the old lines leave the list, their slots removed, and are
// handed back as they were (the clip's marks on their vertices taken off) with what was hidden.
using TRegionTest = std::function<bool(const TGPoint*)>;
using TSegmentClip = std::function<std::vector<std::unique_ptr<TGPoint>>(TGPoint*, TGPoint*)>;
TCroppedItems cropItemsToRegion(TObjectList& items, TObjectList& scratch, const TRegionTest& contains,
                                const TSegmentClip& clip);

class TGTernFrame : public TGGeneratedFrame {
 public:
  TGTernFrame();
  ~TGTernFrame() override;

  void reset();
  void assign(const TGTernFrame* source);
  // Recomputes the outline, the effective limits, the centre, the magnification and every
  // generated object. reset and assign call it; the setters do not.
  void rebuild();
  // Exchanges every setting of components i and j (limits, steps, show flags, grid style and
  // colour, title and fonts), then rebuilds. Nothing happens for an index outside 1..3.
  void exchangeComponents(int i, int j);
  // Every setting that assign copies alike (the drawable's own flags aside).
  bool sameSettings(const TGTernFrame& other) const;

  QString getClassName() const override;
  void drawIt(int pass, bool print, const TRect& clipRect) override;

  // The outline (getOutline) is the line "Gibbs Triangle Frame".

  // Per component: 1 A (apex), 2 B (lower left), 3 C (lower right). Setters ignore any other
  // index; getters then answer the value of the second column of the defaults.
  void setMin(int i, double v);
  void setMax(int i, double v);
  void setInc(int i, double v);
  void setLabel(int i, double v);
  void setGrid(int i, double v);
  void setShowInc(int i, bool f);
  void setShowLabel(int i, bool f);
  void setShowGrid(int i, bool f);
  void setShowTitle(int i, bool f);
  // Pen styles 0..4 only.
  void setGridStyle(int i, int style);
  void setGridColor(int i, TColor c);
  // Trimmed.
  void setTitle(int i, const QString& text);
  double getMin(int i) const;
  double getMax(int i) const;
  double getInc(int i) const;
  double getLabel(int i) const;
  double getGrid(int i) const;
  bool isShowInc(int i) const;
  bool isShowLabel(int i) const;
  bool isShowGrid(int i) const;
  bool isShowTitle(int i) const;
  int getGridStyle(int i) const;
  TColor getGridColor(int i) const;
  QString getTitle(int i) const;
  // The limits the generated objects use: the extreme values over the shown polygon's corners.
  double getEffMin(int i) const;
  double getEffMax(int i) const;

  // Fonts of the numbers and of the component titles. Setting one copies the given font; a
  // canvas font gives its name, size, colour, styles and character set.
  void setLabelFont(int i, const TGFont* font);
  void setLabelFont(int i, const TCanvasFont& font);
  void setLabelFontName(int i, const QString& name);
  void setLabelFontSize(int i, int points);
  void setTitleFont(int i, const TGFont* font);
  void setTitleFont(int i, const TCanvasFont& font);
  // nullptr for an index outside 1..3.
  TGFont* getLabelFont(int i);
  const TGFont* getLabelFont(int i) const;
  TGFont* getTitleFont(int i);
  const TGFont* getTitleFont(int i) const;

  double getCentreX() const { return centreX; }
  double getCentreY() const { return centreY; }
  double getMagnification() const { return magnification; }

  void setMarksInside(bool f) { marksInside = f; }
  bool isMarksInside() const { return marksInside; }
  void setReferenceAbsolute(bool f) { referenceAbsolute = f; }
  bool isReferenceAbsolute() const { return referenceAbsolute; }
  void setPercent(bool f) { percent = f; }
  bool isPercent() const { return percent; }
  void setFrameStored(bool f) { frameStored = f; }
  bool isFrameStored() const { return frameStored; }

  // The Gibbs-triangle conversions on explicit values.
  static double ternaryFromXY(int i, double X, double Y);
  static double xyFromTernary(int i, double XA, double XB, double XC);

  // True when every component lies within its user limits (min, max), widened by tolerance.
  bool isInside(double XA, double XB, double XC, double tolerance) const;
  // isInside of the components computed from the point's world X and Y; false without a point.
  bool containsPoint(const TGPoint* point, double tolerance) const;
  // Where the segment p-q crosses the sides of the shown polygon: none when both ends lie
  // inside, otherwise up to two new points (stored, visible, with their components), the one
  // nearer to p first. Stores the recomputed components in p and q, and hides and unstores
  // an end that lies outside.
  std::vector<std::unique_ptr<TGPoint>> clipSegment(TGPoint* p, TGPoint* q) const;

 private:
  using Abc = std::array<double, 3>;
  struct Component {
    double min = 0;
    double max = 1;
    double inc = 0.025;
    double label = 0.1;
    double grid = 0.1;
    bool showInc = true;
    bool showLabel = true;
    bool showGrid = true;
    bool showTitle = true;
    int gridStyle = psDot;
    TColor gridColor = clSilver;
    QString title;
    std::unique_ptr<TGFont> labelFont;
    std::unique_ptr<TGFont> titleFont;
    double effMin = 0;
    double effMax = 1;
  };
  // A point of a line of constant value; `clipped` when it had to slide along an edge.
  struct EdgePoint {
    Abc x{};
    bool clipped = false;
  };

  static bool validIndex(int i) { return i >= 1 && i <= 3; }
  void resetComponent(int c);
  std::vector<Abc> outlineCorners() const;
  void computeView(const std::vector<Abc>& corners);
  EdgePoint pointP(int c, double v, double margin) const;
  EdgePoint pointQ(int c, double v, double margin) const;
  // The values of a series from start, adding step each time: with the bound and skips of grid
  // lines (gridSeries) or of ticks and numbers. Empty for a step that is not above 0.
  std::vector<double> series(int c, double start, double step, bool gridSeries) const;
  bool inCorner(int c, const EdgePoint& p) const;
  std::unique_ptr<TGLine> newLine(const QString& name, double width, TColor color, int style,
                                  bool isStored) const;
  void addVertex(TGLine& line, const Abc& x) const;
  void addTick(const QString& name, int c, const EdgePoint& p, const EdgePoint& q, double length);
  void addNumber(int c, double v, const EdgePoint& p, double T);
  void addTitles(const std::vector<Abc>& corners);
  void applyListState();

  std::array<Component, 3> comps;
  double centreX = 0.5;
  double centreY = 0.5;
  double magnification = 1;
  bool marksInside = true;
  bool referenceAbsolute = true;
  bool percent = false;
  bool frameStored = false;
};
