#pragma once
// TGRecipFrame: the reciprocal square. Both axes carry an equivalent fraction from 0 to 1 and
// reciprocal coordinates are world coordinates. The frame describes the shown part of the
// square and rebuilds its outline, grid lines, ticks and numbers as ordinary lines and labels in
// a list of its own; drawing the frame draws that list.

#include <QString>

#include <array>
#include <memory>
#include <vector>

#include "objects/GFont.h"
#include "objects/GPoint.h"
#include "frames/GGeneratedFrame.h"

class TGLine;

class TGRecipFrame : public TGGeneratedFrame {
 public:
  TGRecipFrame();
  ~TGRecipFrame() override;

  void reset();
  void assign(const TGRecipFrame* source);
  // Recomputes the effective limits, the view and every generated object.
  void rebuild();
  // Every setting that assign copies alike (the drawable's own flags aside).
  bool sameSettings(const TGRecipFrame& other) const;

  QString getClassName() const override;

  // The outline (getOutline) is the line "Gibbs Reciprocal Frame".

  // Per axis: 1 X (horizontal), 2 Y (vertical). Setters ignore any other index; getters then
  // answer the value of the second column of the defaults.
  void setMin(int i, double v);
  void setMax(int i, double v);
  void setInc(int i, double v);
  void setLabel(int i, double v);
  void setGrid(int i, double v);
  void setShowInc(int i, bool f);
  void setShowLabel(int i, bool f);
  void setShowGrid(int i, bool f);
  // Pen styles 0..4 only.
  void setGridStyle(int i, int style);
  void setGridColor(int i, TColor c);
  double getMin(int i) const;
  double getMax(int i) const;
  double getInc(int i) const;
  double getLabel(int i) const;
  double getGrid(int i) const;
  bool isShowInc(int i) const;
  bool isShowLabel(int i) const;
  bool isShowGrid(int i) const;
  int getGridStyle(int i) const;
  TColor getGridColor(int i) const;
  double getEffMin(int i) const;
  double getEffMax(int i) const;

  // The font of an axis' numbers. Setting one copies the given font; a canvas font gives its
  // name, size, colour, styles and character set.
  void setLabelFont(int i, const TGFont* font);
  void setLabelFont(int i, const TCanvasFont& font);
  void setLabelFontName(int i, const QString& name);
  void setLabelFontSize(int i, int points);
  // nullptr for an index outside 1..2.
  TGFont* getLabelFont(int i);
  const TGFont* getLabelFont(int i) const;

  double getCentreX() const { return centreX; }
  double getCentreY() const { return centreY; }
  double getMagnificationX() const { return magnificationX; }
  double getMagnificationY() const { return magnificationY; }

  void setMarksInside(bool f) { marksInside = f; }
  bool isMarksInside() const { return marksInside; }
  void setReferenceAbsolute(bool f) { referenceAbsolute = f; }
  bool isReferenceAbsolute() const { return referenceAbsolute; }
  void setFrameStored(bool f) { frameStored = f; }
  bool isFrameStored() const { return frameStored; }

  // True when min - tolerance <= value <= max + tolerance on both axes.
  bool isInside(double X, double Y, double tolerance) const;
  // isInside of the point's world position; false without a point.
  bool containsPoint(const TGPoint* point, double tolerance) const;
  // True when the world point lies inside the shown rectangle, within the figure's 1e-8.
  bool containsPoint(double X, double Y) const { return isInside(X, Y, 1e-8); }
  // Where the segment p-q crosses the sides of the shown rectangle: none when both ends lie
  // inside, otherwise up to two new points (stored, visible), the one nearer to p first. Hides
  // and unstores an end that lies outside.
  std::vector<std::unique_ptr<TGPoint>> clipSegment(TGPoint* p, TGPoint* q) const;

 private:
  struct Axis {
    double min = 0;
    double max = 1;
    double inc = 0.02;
    double label = 0.1;
    double grid = 0.1;
    bool showInc = true;
    bool showLabel = true;
    bool showGrid = false;
    int gridStyle = psDot;
    TColor gridColor = clSilver;
    std::unique_ptr<TGFont> labelFont;
    double effMin = 0;
    double effMax = 1;
  };

  static bool validIndex(int i) { return i == 1 || i == 2; }
  void resetAxis(int a);
  // Values from start, adding step each time, with the bound and skips of grid lines
  // (gridSeries) or of ticks and numbers. Empty for a step that is not above 0.
  std::vector<double> series(int a, double start, double step, bool gridSeries) const;
  // The world point with value v on axis a and w on the other axis.
  static void place(TGPoint& p, int a, double v, double w);
  std::unique_ptr<TGLine> newLine(const QString& name, double width, TColor color, int style) const;
  void addSegment(const QString& name, double width, TColor color, int style, int a, double v,
                  double w1, double w2);
  void addNumber(int a, double v, double w, double angle);
  void applyListState();

  std::array<Axis, 2> axes;
  double magnificationX = 120.0 / 217.0;
  double magnificationY = 0.8;
  double centreX = 0.5;
  double centreY = 0.5;
  bool marksInside = true;
  bool referenceAbsolute = true;
  bool frameStored = false;
};
