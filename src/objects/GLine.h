#pragma once
// TGLine: a polyline of the figure (a calculated curve, a line drawn with the mouse, the outline
// of a ternary or reciprocal frame). It holds its vertices by value in a store of its own and one
// symbol that it can repeat along them. Before every drawing it is handed the frame's world
// limits and crops itself to them: vertices outside become invisible and crossing points (never
// stored) are added where the line leaves or enters the frame, so nothing is drawn outside. The
// crossing points are removed again by the next cropping, so cropping can be repeated at every
// paint. The figure also hands it the mapping of world positions onto pixels; drawing and hit
// testing compute each vertex's pixel from it.
//
// A vertex is a TGPoint object only where one is handed out (getPoint, getCurrentPoint,
// getClosestPoint): it stands for its vertex until that vertex is deleted or the line cleared,
// reset, assigned or freed, and what is written through it shows in drawing, hit testing and
// saving. Its colour, pen, canvas, debug window and mother are the line's. Walks over every
// vertex use forEachVertex, which hands a light TVertexView instead.

#include <QString>

#include <memory>
#include <vector>

#include "objects/GPoint.h"
#include "objects/GSymbol.h"
#include "objects/VertexStore.h"

class TLineVertexPoint;

// One vertex as forEachVertex hands it: its values in the line's store and its pixel under the
// mapping the line was last handed. A walk over a line that is not const may move it and change
// its flags.
class TVertexView {
 public:
  double getX() const { return m_x[m_o]; }
  double getY() const { return m_y[m_o]; }
  bool isStored() const { return m_f[m_o] & vfStored; }
  bool isVisible() const { return m_f[m_o] & vfVisible; }
  bool isSelected() const { return m_f[m_o] & vfSelected; }
  bool isTernary() const { return m_f[m_o] & vfTernary; }
  bool hasTernaryCoordinates() const { return m_f[m_o] & vfTernaryCoordinates; }
  double getXA() const { return m_store->component(m_index, 0); }
  double getXB() const { return m_store->component(m_index, 1); }
  double getXC() const { return m_store->component(m_index, 2); }
  TPixel getPixel() const { return m_map->pixelOf(getX(), getY()); }
  int getPixelX() const { return getPixel().x; }
  int getPixelY() const { return getPixel().y; }
  // 1-based, as the line counts.
  int getPosition() const { return m_index + 1; }
  // Fills point with the vertex's position, components and flags.
  void copyTo(TGPoint& point) const;

  void setX(double v) { m_x[m_o] = v; }
  void setY(double v) { m_y[m_o] = v; }
  void setXY(double x, double y) {
    m_x[m_o] = x;
    m_y[m_o] = y;
  }
  void setStored(bool f) { set(vfStored, f); }
  void setVisible(bool f) { set(vfVisible, f); }
  // As TGPoint::setABC: the components, and `ternary` when all three are not 0.
  void setABC(double a, double b, double c);

 private:
  friend class TGLine;
  void set(TVertexFlag flag, bool on) { m_f[m_o] = on ? std::uint8_t(m_f[m_o] | flag) : std::uint8_t(m_f[m_o] & ~flag); }

  double* m_x = nullptr;
  double* m_y = nullptr;
  std::uint8_t* m_f = nullptr;
  int m_o = 0;
  int m_index = 0;
  const TVertexStore* m_store = nullptr;
  const TPixelMapping* m_map = nullptr;
};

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

  // Vertices are counted from 1. addPoint and insertPoint store a copy of the point's position
  // and flags; the new vertex becomes the current point. Both answer its position, 0 when
  // nothing was added.
  int addPoint(const TGPoint* point);
  // Inserts before the vertex at position (1..count); cannot append.
  int insertPoint(int position, const TGPoint* point);
  // The readers' way in: a visible vertex at (X, Y), stored or not, without a point to copy;
  // it becomes the current point. Answers its position.
  int appendVertex(double X, double Y, bool stored = true);
  // A stored vertex given by its ternary components, at (X, Y) derived from them.
  int appendTernaryVertex(double XA, double XB, double XC, double X, double Y, bool stored = true);
  // The vertex a handed-out point stands for.
  void deletePoint(const TGDraw* vertex);
  // Positions first..last inclusive, last clamped to the count.
  void deletePoints(int first, int last);
  void clearPoints();
  int getPointCount() const { return m_store.count(); }
  // The bytes the vertices take (17 a vertex, 41 with ternary components, whole blocks).
  std::size_t getVertexBytes() const { return m_store.bytesHeld(); }
  // The point that stands for the vertex at position 1..count, nullptr otherwise. The same
  // object comes back for the same vertex.
  TGPoint* getPoint(int position) const;
  // Position of the vertex a handed-out point stands for, 0 when it is not one of this line's.
  int indexOfPoint(const TGDraw* vertex) const;
  // The vertex the last getDistance or getPixelDistance found, nullptr when none.
  TGPoint* getClosestPoint() const;
  // Calls f(TVertexView&) for every vertex in order; the view lasts for the call only. The walk
  // must not add or delete vertices.
  template <class F>
  void forEachVertex(F&& f);
  template <class F>
  void forEachVertex(F&& f) const;

  // Where the vertices fall on the canvas, from the figure before every drawing (and by hand in
  // the tests); vertices with ternary coordinates first take X and Y from their components, as
  // the figure's pixel computation does for a point. A mapping that places nothing (limits of
  // no span) is ignored: the pixels stay as they were.
  void setPixelMapping(const TPixelMapping& mapping);
  // The pixel of the vertex at position 1..count, (0, 0) when it cannot be computed.
  TPixel getVertexPixel(int position) const;
  // One vertex by position (1..count) without handing out a point: copyVertexTo fills the
  // caller's point as a handed-out one would be filled, setVertex takes a point's position,
  // components and flags. Both answer false for a position outside the line.
  bool copyVertexTo(int position, TGPoint& point) const;
  bool setVertex(int position, const TGPoint& point);
  // Deletes every vertex that is not stored (the crossings of the last cropping); the current
  // vertex and the handed-out points stay with their vertices or go with them.
  void deleteUnstoredPoints();

  // The line's pen colour, which is every vertex's; the symbol keeps its own.
  void setColor(TColor c);
  TColor getColor() const { return penColor; }

  // Note the argument order: both minima first.
  void setLimits(double xMin, double yMin, double xMax, double yMax);
  double getXMin() const { return xMin; }
  double getXMax() const { return xMax; }
  double getYMin() const { return yMin; }
  double getYMax() const { return yMax; }

  // Only a point that stands for one of the line's own vertices (or nullptr) is accepted.
  void setCurrentPoint(TGPoint* vertex);
  TGPoint* getCurrentPoint() const;
  // Position of the current vertex, 0 when there is none.
  int getCurrentPosition() const { return m_current + 1; }
  double getCurrentX() const;
  double getCurrentY() const;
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
  friend class TLineVertexPoint;
  // Handed-out points keep what is written through them until the line next looks at its
  // vertices: pullViews writes them into the store, pushViews refreshes them from it.
  void pullViews() const;
  void pushViews() const;
  // A point filled from vertex i, with the line's colour, pen, canvas and debug window.
  void fillView(TGPoint& point, int i) const;
  TLineVertexPoint* viewOf(int index) const;
  // Hands f one view after the other, each able to write its vertex; the views are kept in step
  // by the callers.
  template <class F>
  void walkVertices(F&& f) const;
  TLineVertexPoint* findView(const TGDraw* vertex) const;
  // Every kept index (current, closest, handed-out points) after the vertices moved:
  // newIndex(old) answers the new index or -1 for a vertex that is gone.
  template <class NewIndex>
  void remapIndices(NewIndex newIndex);
  static TVertexData dataOf(const TGPoint& point);
  static TVertexData dataOfXY(double X, double Y, std::uint8_t flags);
  // The crossings of the segment (px, py)-(qx, qy) with the sides xMin, xMax, yMin, yMax that lie
  // inside the limits, in side order; answers how many (0..4).
  int crossingsOf(double px, double py, double qx, double qy, double (&out)[4][2]) const;
  // How far the crossing (cx, cy) lies from both ends p and q, the spans of the limits as units:
  // the sum of the four squared differences.
  double crossingScore(double cx, double cy, double px, double py, double qx, double qy) const;
  // The index in crossings of the one nearest to both ends, -1 for none.
  int nearestOf(double px, double py, double qx, double qy, const double (&c)[4][2], int n) const;

  QString name;
  int index = 0;
  int symbolStep = 3;
  // Hit testing (a const operation of every drawable) remembers the vertex it found; the
  // handed-out points are made on demand by const getters.
  mutable TVertexStore m_store;
  mutable int m_current = -1;
  mutable int m_closest = -1;
  mutable std::vector<std::unique_ptr<TLineVertexPoint>> m_views;
  TPixelMapping m_mapping;
  double width = 0.35;
  double zoom = 1;
  double xMin = 0;
  double xMax = 1;
  double yMin = 0;
  double yMax = 1;
  TGSymbol symbol;
  bool locked = true;
};

template <class F>
void TGLine::walkVertices(F&& f) const {
  TVertexView v;
  v.m_store = &m_store;
  v.m_map = &m_mapping;
  m_store.forEachBlockMutable([&](double* x, double* y, std::uint8_t* fl, int first, int n) {
    v.m_x = x;
    v.m_y = y;
    v.m_f = fl;
    for (int k = 0; k < n; ++k) {
      v.m_o = k;
      v.m_index = first + k;
      f(v);
    }
  });
}

template <class F>
void TGLine::forEachVertex(F&& f) {
  pullViews();
  walkVertices(f);
  pushViews();
}

template <class F>
void TGLine::forEachVertex(F&& f) const {
  pullViews();
  // The view's writers are out of reach through the const reference handed on.
  walkVertices([&f](TVertexView& v) { f(static_cast<const TVertexView&>(v)); });
}

// A copy of the line without the vertices that are not stored: the crossing points its last
// cropping added, which the next drawing removes again. What a dialog that edits a figure's
// line is given, so that no edit lands on a vertex about to vanish. The current point stays on
// its vertex, or is none when it was a crossing point.
std::unique_ptr<TGLine> storedVerticesCopy(const TGLine& line);

// What drawing or writing an object weighs for a progress display: a line one for itself and
// one for each vertex, any other object one.
qint64 progressWeight(const TGDraw& object);
