#pragma once
// TGLine: a polyline of the figure (a calculated curve, a line drawn with the mouse, the outline
// of a ternary or reciprocal frame). It owns its vertices as copies and one symbol that it can
// repeat along them. Before every drawing it is handed the frame's world limits and crops itself
// to them: vertices outside become invisible and crossing points (never stored) are added where
// the line leaves or enters the frame, so nothing is drawn outside. The crossing points are
// removed again by the next cropping, so cropping can be repeated at every paint.

#include <QString>

#include <memory>
#include <vector>

#include "objects/GPoint.h"
#include "objects/GSymbol.h"
#include "objects/objList.h"

struct TLineThrough {
  double slope = 0;
  double intercept = 0;
  double verticalX = 0;
};

class TGLine : public TGDraw {
 public:
  TGLine();
  ~TGLine() override;

  void reset();
  // Copies everything but the symbol's size and error bars; the vertices become new copies.
  void assign(const TGLine* source);

  void setTarget(TCanvas* canvas) override;
  void setBlackWhite(bool flag) override;
  void setDebug(TDebugSink* window) override;
  QString getClassName() const override;
  QString getDescription() const override;
  // Pixel +- 3 around the vertex found by the last getDistance / getPixelDistance.
  TRect getHighlightedRectangle() override;
  // Bounding box of all vertex pixels, visible or not.
  TRect getRectangle() override;
  // Direction in degrees at the current vertex, shorter neighbour pairs weighing more.
  double getAngle(double scaleX, double scaleY) override;
  // Nearest stored, visible vertex; it becomes the current point.
  double getDistance(double X, double Y, double scaleX, double scaleY) const override;
  double getPixelDistance(int px, int py) const override;
  void info(TInfoSink* infoWindow) const override;
  // Draws in passes above 1 only. Errors are reported as "TGLine.drawIt : " + their text.
  void drawIt(int pass, bool print, const TRect& clipRect) override;
  void setListZoom(double z) override { setZoom(z); }

  void setName(const QString& text) { name = text.trimmed(); }
  QString getName() const { return name; }
  void setIndex(int n) { index = n; }
  int getIndex() const { return index; }
  int getLineIndex() const { return index; }  // the figure's name for getIndex

  // Vertices are counted from 1. addPoint and insertPoint store a copy of the point with the
  // line's colour, canvas and the line as mother; the copy becomes the current point. Both
  // answer the copy's position, 0 when nothing was added.
  int addPoint(const TGPoint* point);
  // Inserts before the vertex at position (1..count); cannot append.
  int insertPoint(int position, const TGPoint* point);
  void deletePoint(const TGDraw* vertex);
  // Positions first..last inclusive, last clamped to the count.
  void deletePoints(int first, int last);
  void clearPoints();
  int getPointCount() const { return points.count(); }
  // The vertex at position 1..count, nullptr otherwise.
  TGPoint* getPoint(int position) const;
  // Position of the vertex, 0 when it is not one of this line's.
  int indexOfPoint(const TGDraw* vertex) const;
  // The vertex list, for reading; every element is a TGPoint.
  const TObjectList& getPoints() const { return points; }
  // Calls f(TGPoint&) for every vertex in order (the figure computes their pixels so).
  template <class F>
  void forEachVertex(F&& f) const {
    for (const auto& p : points)
      if (p) f(*static_cast<TGPoint*>(p.get()));
  }

  // The line's pen colour and that of every vertex; the symbol keeps its own.
  void setColor(TColor c);
  TColor getColor() const { return penColor; }

  // Note the argument order: both minima first.
  void setLimits(double xMin, double yMin, double xMax, double yMax);
  double getXMin() const { return xMin; }
  double getXMax() const { return xMax; }
  double getYMin() const { return yMin; }
  double getYMax() const { return yMax; }

  // Only one of the line's own vertices (or nullptr) is accepted.
  void setCurrentPoint(TGPoint* vertex);
  TGPoint* getCurrentPoint() const { return currentPoint; }
  double getCurrentX() const { return currentPoint ? currentPoint->getX() : 0; }
  double getCurrentY() const { return currentPoint ? currentPoint->getY() : 0; }
  double getFirstX() const;
  double getFirstY() const;

  void setLocked(bool f) { locked = f; }
  bool isLocked() const { return locked; }

  // Millimetres; also sets the pen width for the screen at zoom 1 (at least 1 pixel).
  void setWidth(double mm);
  double getWidth() const { return width; }
  // Passes the value to the symbol too, which ignores it when not above 0 as the line does.
  void setZoom(double z);
  double getZoom() const { return zoom; }

  void setSymbolKind(int kind) { symbol.setKind(kind); }
  int getSymbolKind() const { return symbol.getKind(); }
  void setSymbolColor(TColor c) { symbol.setColor(c); }
  TColor getSymbolColor() const { return symbol.getColor(); }
  void setSymbolVisible(bool f) { symbol.setVisible(f); }
  bool isSymbolVisible() const { return symbol.isVisible(); }
  TGSymbol* getSymbol() { return &symbol; }
  const TGSymbol* getSymbol() const { return &symbol; }
  // Stored only when above 0.
  void setSymbolStep(int n) { if (n > 0) symbolStep = n; }
  int getSymbolStep() const { return symbolStep; }

  void moveBy(double dX, double dY);

  // Inside the limits widened by a millionth of their span, comparisons strict.
  bool isPointInLimits(const TGPoint* point) const;
  bool isInLimits(double X, double Y) const;
  // The straight line through two vertices; slope 1e300 and verticalX = p.X for a vertical one.
  TLineThrough lineThrough(const TGPoint* p, const TGPoint* q) const;
  // Where the segment p-q crosses the sides xMin, xMax, yMin, yMax (in that order), keeping
  // only crossings inside the limits. New visible, unstored points on the line's canvas.
  std::vector<std::unique_ptr<TGPoint>> limitCrossings(const TGPoint* p, const TGPoint* q) const;
  // The candidate nearest to both ends (normalised by the limits); nullptr when there is none.
  TGPoint* nearestCrossing(const TGPoint* p, const TGPoint* q,
                           const std::vector<std::unique_ptr<TGPoint>>& candidates) const;
  // The figure's "prepare drawing data" step, after setLimits: drops the unstored points of the
  // last cropping, hides the vertices outside and adds the crossing points.
  void cropToLimits();

  // Colour, pen style, width, lock, symbol kind and visibility of the source.
  void assignLook(const TGLine* source);
  bool sameLook(const TGLine* other) const;

 private:
  std::unique_ptr<TGPoint> makeVertex(const TGPoint* point) const;
  void forgetCurrentIf(const TGDraw* vertex);

  QString name;
  int index = 0;
  int symbolStep = 3;
  // Hit testing (a const operation of every drawable) remembers the vertex it found.
  mutable TObjectList points;
  mutable TGPoint* currentPoint = nullptr;
  double width = 0.35;
  double zoom = 1;
  double xMin = 0;
  double xMax = 1;
  double yMin = 0;
  double yMax = 1;
  TGSymbol symbol;
  bool locked = true;
};

// A copy of the line without the vertices that are not stored: the crossing points its last
// cropping added, which the next drawing removes again. What a dialog that edits a figure's
// line is given, so that no edit lands on a vertex about to vanish. The current point stays on
// its vertex, or is none when it was a crossing point.
std::unique_ptr<TGLine> storedVerticesCopy(const TGLine& line);

// What drawing or writing an object weighs for a progress display: a line one for itself and
// one for each vertex, any other object one.
qint64 progressWeight(const TGDraw& object);
