/*
 * Keeps a polyline as vertices in a compact store and draws, measures, edits and crops it. Callers
 * may ask for a vertex as a TGPoint; such points, called views here, are made on demand, owned by
 * the line and tied to a vertex by its slot. They can be changed from outside without the line
 * hearing of it, so pullViews copies them into the store before it is read, and pushViews
 * refreshes them after the line itself changes. Whatever moves vertices in the store has to pass
 * through remapIndices, which keeps the current vertex, the closest vertex and the views on the
 * right places. Indices are 0-based inside, while positions in the public methods count from 1.
 */
#include "objects/GLine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "platform/ExceptionText.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "platform/Screen.h"

namespace {
// A slope this steep marks a vertical segment.
constexpr double kVerticalSlope = 1e299;
// 180 / pi, which turns the radians of std::atan into degrees.
constexpr double kRad2Deg = 57.29577951308232;
// Starting value for the search of the smallest corner in getRectangle; it has to lie beyond the
// pixels that occur.
constexpr int kFarCorner = 10000000;

// Strict on both ends and open to either order: between(2, 5, 8) and between(8, 5, 2) hold,
// between(5, 5, 8) does not. A segment that merely starts or ends on a side therefore has no
// crossing there.
bool between(double a, double side, double b) { return (a < side && side < b) || (b < side && side < a); }

// A point takes a vertex's position, components and flags.
void setVertexFields(TGPoint& p, const TVertexData& d) {
  p.setXY(d.X, d.Y);
  p.setABC(d.XA, d.XB, d.XC);
  p.setTernaryCoordinates(d.flags & vfTernaryCoordinates);
  // After the two setters above, which may set it on their own.
  p.setTernary(d.flags & vfTernary);
  p.setStored(d.flags & vfStored);
  p.setVisible(d.flags & vfVisible);
  p.setSelected(d.flags & vfSelected);
}
}  // namespace

// The point handed out for one vertex: a TGPoint like any other, which the line keeps in step
// with the vertex's place in the store (slot).
class TLineVertexPoint final : public TGPoint {
 public:
  explicit TLineVertexPoint(int index) : slot(index) {}
  // 0-based index of the vertex in the store. remapIndices sets it to a negative value when the
  // vertex is removed and then destroys the point.
  int slot;
};

void TVertexView::setABC(double a, double b, double c) {
  // Only a walk over a line that is not const hands out a view that writes.
  const_cast<TVertexStore*>(m_store)->setComponents(m_index, a, b, c);
  // Three non-zero components mark the vertex as ternary. A zero among them leaves the flag as it
  // was: (0.2, 0.3, 0.5) sets it, (0, 0.5, 0.5) does not clear it.
  if (a != 0 && b != 0 && c != 0) set(vfTernary, true);
}

void TVertexView::copyTo(TGPoint& p) const { setVertexFields(p, m_store->get(m_index)); }

TGLine::TGLine() { reset(); }

TGLine::~TGLine() = default;

void TGLine::reset() {
  TGDraw::reset();
  symbol.setKind(1);
  symbol.setColor(clBlack);
  symbol.setVisible(false);
  name.clear();
  locked = true;
  index = 0;
  setWidth(0.35);
  setZoom(1);
  xMin = 0;
  xMax = 1;
  yMin = 0;
  yMax = 1;
  symbolStep = 3;
  clearPoints();
  m_mapping = TPixelMapping();
}

// Copies the vertices and settings, but not the handed-out points; the copy makes its own when
// asked. The reset at the start destroys the points this line had handed out and leaves it without
// a closest vertex.
void TGLine::assign(const TGLine* source) {
  if (!source || source == this) return;
  reset();
  TGDraw::assign(source);
  // The source's points may hold changes its store has not seen yet, and these belong in the copy.
  source->pullViews();
  m_store.copyFrom(source->m_store);
  symbol.setKind(source->symbol.getKind());
  symbol.setColor(source->symbol.getColor());
  symbol.setVisible(source->symbol.isVisible());
  setColor(source->getColor());
  setPenColor(source->getPenColor());
  // The index fits here because the store was copied whole, with the vertices in the same places.
  m_current = source->m_current;
  name = source->name;
  index = source->index;
  setWidth(source->width);
  setZoom(source->zoom);
  xMin = source->xMin;
  xMax = source->xMax;
  yMin = source->yMin;
  yMax = source->yMax;
  locked = source->locked;
  symbolStep = source->symbolStep;
  m_mapping = source->m_mapping;
}

// ---------------------------------------------------------------------------------------------
// Handed-out points

void TGLine::pullViews() const {
  // Writes what callers changed on handed-out points back to their vertices. It has to run while
  // the slots still match the store, so before vertices are inserted or removed. The cost grows
  // with the number of views, not with the length of the line.
  for (const auto& v : m_views) m_store.set(v->slot, dataOf(*v));
}

// Makes v look like vertex i: its data, its pixel under the present mapping, and the pen, canvas
// and debug window of the line. It serves for views as well as for points of the caller, and does
// not tie v to the vertex.
void TGLine::fillView(TGPoint& v, int i) const {
  const TVertexData d = m_store.get(i);
  setVertexFields(v, d);
  const TPixel p = m_mapping.pixelOf(d.X, d.Y);
  v.setPixel(p.x, p.y);
  v.setPenColor(penColor);
  v.setPenMode(penMode);
  v.setPenStyle(penStyle);
  v.setPenWidth(penWidth);
  v.TGDraw::setTarget(target);
  v.TGDraw::setDebug(debug);
  v.setMother(const_cast<TGLine*>(this));
}

// Overwrites the points with what the store holds, so a change made on a point since the last
// pullViews is replaced here.
void TGLine::pushViews() const {
  for (const auto& v : m_views) fillView(*v, v->slot);
}

// Asking twice for one vertex gives the same point. The views are held by unique_ptr, so a pointer
// handed out earlier stays valid when m_views grows. An index outside the store gives nullptr,
// which covers the -1 used for no current or closest vertex.
TLineVertexPoint* TGLine::viewOf(int i) const {
  if (i < 0 || i >= m_store.count()) return nullptr;
  for (const auto& v : m_views)
    if (v->slot == i) return v.get();
  m_views.push_back(std::make_unique<TLineVertexPoint>(i));
  TLineVertexPoint* v = m_views.back().get();
  fillView(*v, i);
  return v;
}

// Compares addresses, not contents: a point with the same coordinates that this line did not hand
// out is not found.
TLineVertexPoint* TGLine::findView(const TGDraw* vertex) const {
  if (!vertex) return nullptr;
  for (const auto& v : m_views)
    if (v.get() == vertex) return v.get();
  return nullptr;
}

// newIndex gives the new place of an old index, or -1 when that vertex was removed. It has to be
// called once for each change of the store's order, as a second call would shift the indices
// again. Pointers to points of removed vertices are invalid afterwards.
template <class NewIndex>
void TGLine::remapIndices(NewIndex newIndex) {
  if (m_current >= 0) m_current = newIndex(m_current);
  if (m_closest >= 0) m_closest = newIndex(m_closest);
  for (auto& v : m_views) v->slot = newIndex(v->slot);
  // A point whose vertex is gone goes with it.
  std::erase_if(m_views, [](const std::unique_ptr<TLineVertexPoint>& v) { return v->slot < 0; });
}

// The counterpart of setVertexFields. Pixel, pen and canvas are left out, since fillView derives
// those from the line.
TVertexData TGLine::dataOf(const TGPoint& p) {
  TVertexData d;
  d.X = p.getX();
  d.Y = p.getY();
  d.XA = p.getXA();
  d.XB = p.getXB();
  d.XC = p.getXC();
  d.flags = static_cast<std::uint8_t>((p.isStored() ? vfStored : 0) | (p.isVisible() ? vfVisible : 0) |
                                      (p.isSelected() ? vfSelected : 0) |
                                      (p.hasTernaryCoordinates() ? vfTernaryCoordinates : 0) |
                                      (p.isTernary() ? vfTernary : 0));
  return d;
}

TVertexData TGLine::dataOfXY(double X, double Y, std::uint8_t flags) { return TVertexData{X, Y, 0, 0, 0, flags}; }

// ---------------------------------------------------------------------------------------------
// Virtual operations

void TGLine::setTarget(TCanvas* canvas) {
  TGDraw::setTarget(canvas);
  symbol.setTarget(canvas);
  pushViews();
}

void TGLine::setBlackWhite(bool flag) {
  TGDraw::setBlackWhite(flag);
  // Not to the vertices: they are drawn with the line's pen.
  symbol.setBlackWhite(flag);
}

void TGLine::setDebug(TDebugSink* window) {
  TGDraw::setDebug(window);
  symbol.setDebug(window);
  pushViews();
}

QString TGLine::getClassName() const { return QStringLiteral("TGLine"); }

QString TGLine::getDescription() const { return QStringLiteral("TGLine NAME = ") + name; }

// A box reaching 3 pixels to each side of the closest vertex. It depends on an earlier getDistance
// or getPixelDistance, which find that vertex; without one the box is all zeros.
TRect TGLine::getHighlightedRectangle() {
  if (m_closest < 0) return TRect{0, 0, 0, 0};
  pullViews();
  const TPixel p = m_mapping.pixelOf(m_store.x(m_closest), m_store.y(m_closest));
  return {p.x - 3, p.y - 3, p.x + 3, p.y + 3};
}

// Takes in hidden and unstored vertices too. Pixels (20, 40) and (60, 10) give left 20, top 10,
// right 60 and bottom 40. A vertex that cannot be placed counts as (0, 0). A line without vertices
// returns the starting values, with left and top far beyond right and bottom.
TRect TGLine::getRectangle() {
  pullViews();
  TRect r{kFarCorner, kFarCorner, 0, 0};
  const TPixelMapping& m = m_mapping;
  m_store.forEachBlock([&](const double* x, const double* y, const std::uint8_t*, int, int n) {
    for (int k = 0; k < n; ++k) {
      int px = 0, py = 0;
      if (!m.pixelOf(x[k], y[k], px, py)) px = py = 0;
      r.Left = std::min(r.Left, px);
      r.Top = std::min(r.Top, py);
      r.Right = std::max(r.Right, px);
      r.Bottom = std::max(r.Bottom, py);
    }
  });
  return r;
}

// Direction of the line at the current vertex in degrees, as a mean over the pairs
// previous-current, next-current and next-previous in which short pairs weigh more. For (0, 0),
// (1, 0), (2, 1) with scales of 1 and the middle one current, the angles 0, 45 and 26.6 get the
// weights 1, 0.5 and 0.2, which gives about 16.4. The order inside a pair does not matter, because
// both signs change in dy / dx.
double TGLine::getAngle(double scaleX, double scaleY) {
  if (m_current < 0) return 0;
  pullViews();
  const int at = m_current;
  const int n = m_store.count();

  // One neighbour pair: its weight 1 / length^2 and its direction. A missing pair, or one whose
  // arithmetic fails (a vertical pair divides by zero), counts with weight and angle 0.
  double sumW = 0;
  double sumThetaW = 0;
  auto pair = [&](int first, int second) {
    if (first < 0 || second < 0 || first >= n || second >= n) return;
    const double dx = (m_store.x(second) - m_store.x(first)) / scaleX;
    const double dy = (m_store.y(second) - m_store.y(first)) / scaleY;
    if (!std::isfinite(dx) || !std::isfinite(dy) || dx == 0) return;
    const double w = 1 / (dx * dx + dy * dy);
    const double theta = std::atan(dy / dx);
    if (!std::isfinite(w) || !std::isfinite(theta)) return;
    sumW += w;
    sumThetaW += theta * w;
  };
  pair(at - 1, at);
  pair(at + 1, at);
  pair(at + 1, at - 1);
  // When no pair counted this is 0 / 0, and the test below turns the NaN into 0.
  const double angle = sumThetaW / sumW * kRad2Deg;
  return std::isfinite(angle) ? angle : 0;
}

// Finds the closest stored and visible vertex in scaled coordinates and makes it both closest and
// current. It also marks as selected those such vertices nearer than 0.02, which can be several or
// none. Without a candidate it returns 1e300 and both indices become -1.
double TGLine::getDistance(double X, double Y, double scaleX, double scaleY) const {
  pullViews();
  double best = 1e300;
  int closest = -1;
  m_store.forEachBlockMutable([&](const double* x, const double* y, std::uint8_t* f, int first, int n) {
    for (int k = 0; k < n; ++k) {
      if ((f[k] & (vfStored | vfVisible)) != (vfStored | vfVisible)) {
        // A vertex that cannot be picked must not stay selected from an earlier call.
        f[k] &= std::uint8_t(~vfSelected);
        continue;
      }
      const double dx = (X - x[k]) / scaleX;
      const double dy = (Y - y[k]) / scaleY;
      double d = std::sqrt(dx * dx + dy * dy);
      // Just below the starting value of best, so a vertex whose distance cannot be computed is
      // still found when there is nothing better.
      if (!std::isfinite(d)) d = 1e298;
      f[k] = d < 0.02 ? std::uint8_t(f[k] | vfSelected) : std::uint8_t(f[k] & ~vfSelected);
      if (d < best) {
        best = d;
        closest = first + k;
      }
    }
  });
  m_closest = closest;
  m_current = closest;
  // The selected flags in the store have changed, and the handed-out points have to show it.
  pushViews();
  return best;
}

// Like getDistance, but measured in pixels and without touching the selected flags, so there is
// nothing to push to the points afterwards. On equal distances the earlier vertex stays, since the
// comparison is strict.
double TGLine::getPixelDistance(int px, int py) const {
  pullViews();
  double best = 1e300;
  int closest = -1;
  const TPixelMapping& m = m_mapping;
  m_store.forEachBlock([&](const double* x, const double* y, const std::uint8_t* f, int first, int n) {
    for (int k = 0; k < n; ++k) {
      if ((f[k] & (vfStored | vfVisible)) != (vfStored | vfVisible)) continue;
      int vx = 0, vy = 0;
      if (!m.pixelOf(x[k], y[k], vx, vy)) vx = vy = 0;
      // Subtracted as double, because the difference of two extreme pixels can leave the int
      // range.
      const double dx = double(px) - vx;
      const double dy = double(py) - vy;
      double d = std::sqrt(dx * dx + dy * dy);
      if (!std::isfinite(d)) d = 1e298;
      if (d < best) {
        best = d;
        closest = first + k;
      }
    }
  });
  m_closest = closest;
  m_current = closest;
  return best;
}

void TGLine::info(TInfoSink* w) const {
  if (!w) return;
  pullViews();
  // A vertex is dumped as the point that would stand for it, with the address of the point
  // handed out for it or else of its place in the store.
  auto address = [this](int i) -> const void* {
    for (const auto& v : m_views)
      if (v->slot == i) return v.get();
    return m_store.address(i);
  };
  auto dumpVertex = [&](int i) {
    // A temporary stands in for the vertex, so that dumping a long line does not leave a
    // handed-out point behind for each vertex.
    TGPoint p;
    fillView(p, i);
    p.infoAs(w, address(i));
  };

  infoWriteColored(w, clWhite, QStringLiteral("TGLine ") + pointerText(this));
  TGDraw::info(w);
  infoWrite(w, dumpLine(QStringLiteral("  name"), name));
  infoWrite(w, dumpLine(QStringLiteral("  index"), QString::number(index)));
  infoWrite(w, dumpLine(QStringLiteral("  width (mm)"), generalFloat(width)));
  infoWrite(w, dumpLine(QStringLiteral("  zoom"), generalFloat(zoom)));
  infoWrite(w, dumpLine(QStringLiteral("  X min"), generalFloat(xMin)));
  infoWrite(w, dumpLine(QStringLiteral("  X max"), generalFloat(xMax)));
  infoWrite(w, dumpLine(QStringLiteral("  Y min"), generalFloat(yMin)));
  infoWrite(w, dumpLine(QStringLiteral("  Y max"), generalFloat(yMax)));
  infoWrite(w, dumpLine(QStringLiteral("  line is locked"), QString::number(locked ? 1 : 0)));
  infoWrite(w, dumpLine(QStringLiteral("  symbol/points"), QString::number(symbolStep)));
  infoWrite(w, dumpLine(QStringLiteral("  selected point"), QString()));
  if (m_current >= 0) {
    try {
      dumpVertex(m_current);
    } catch (const std::exception& e) {
      writeDebugColored(clRed, QStringLiteral("TGLine.info : ") + exceptionText(e));
    }
  }
  // The vertices as the list of points they are in the figure's model.
  infoWrite(w, dumpLine(QStringLiteral("  points"), QString()));
  infoWriteColored(w, clWhite, QStringLiteral("TObjectList ") + pointerText(&m_store));
  infoWrite(w, dumpLine(QStringLiteral("  target"), pointerText(target)));
  infoWrite(w, dumpLine(QStringLiteral("  mother"), pointerText(this)));
  infoWrite(w, dumpLine(QStringLiteral("  closest obj."), pointerText(m_closest >= 0 ? address(m_closest) : nullptr)));
  infoWrite(w, dumpLine(QStringLiteral("  zoom"), generalFloat(1)));
  // The vertices are listed from the last to the first.
  for (int i = m_store.count() - 1; i >= 0; --i) dumpVertex(i);
  infoWriteColored(w, clWhite, QStringLiteral("END OF TObjectList"));
  infoWrite(w, dumpLine(QStringLiteral("  symbol"), QString()));
  symbol.info(w);
  infoWriteColored(w, clWhite, QStringLiteral("END OF TGLine"));
}

void TGLine::drawIt(int pass, bool print, const TRect& clipRect) {
  // The whole line, with its symbols, is drawn in the later pass; the first one draws nothing.
  if (pass <= 1) return;
  try {
    if (!visible || !hasCanvas() || m_store.count() == 0) return;
    pullViews();
    TCanvas* c = target;
    // On paper the width in millimetres goes through the printer's resolution: 0.35 mm at 600
    // pixels per inch is 600 / 25.4 * 0.35, about 8.3 pixels. The zoom counts on the screen only.
    int w = print ? saturatedPixelSize(c->pixelsPerInch() / 25.4 * width) : mmToPixels(width, zoom);
    // The platform draws dashed and dotted lines only at the thinnest width.
    if (w <= 0 || penStyle != psSolid) w = 0;
    penWidth = w;
    c->setPenWidth(w);
    c->setBrushColor(clBlack);
    c->setBrushStyle(bsClear);
    c->setPenColor(blackWhite ? clBlack : penColor);
    c->setPenStyle(static_cast<TPenStyle>(penStyle));
    c->setPenMode(static_cast<TPenMode>(penMode));

    const TPixelMapping& m = m_mapping;
    const TPixel first = m.pixelOf(m_store.x(0), m_store.y(0));
    c->moveTo(first.x, first.y);
    const bool withSymbol = symbol.isVisible();
    // The first vertex is handled here because the loop below draws symbols where a segment
    // arrives, and none arrives at index 0.
    if (withSymbol && m_store.has(0, vfVisible)) {
      // Both passes, as at every other vertex, so that filled kinds show at the first one too.
      symbol.setPixel(first.x, first.y);
      symbol.drawIt(1, print, clipRect);
      symbol.drawIt(2, print, clipRect);
    }
    // A segment joins two visible vertices and is drawn when its end lies in the clip
    // rectangle; an invisible vertex breaks the polyline. The symbol stands at every
    // symbolStep-th stored vertex that a segment reaches. A canvas that takes whole pieces gets
    // each run of joined segments as one polyline, ended before a symbol so that the symbol
    // still lies on the segments before it and under the ones after.
    const int step = std::max(1, symbolStep);
    const bool pieces = c->takesWholePieces();
    std::vector<TPixel> piece;
    // Sends the collected run to the canvas. A run of one pixel has no segment and is dropped. The
    // moveTo puts the pen at the end of the run, where single lineTo calls would have left it.
    auto endPiece = [&] {
      if (piece.size() >= 2) {
        c->polyline(piece);
        c->moveTo(piece.back().x, piece.back().y);
      }
      piece.clear();
    };
    // Lives outside the block callback, so that the segment from the last vertex of one block to
    // the first of the next is not lost.
    bool previousVisible = false;
    m_store.forEachBlock([&](const double* x, const double* y, const std::uint8_t* f, int firstIndex, int n) {
      for (int k = 0; k < n; ++k) {
        const int i = firstIndex + k;
        const bool vis = f[k] & vfVisible;
        int px = 0, py = 0;
        if (!m.pixelOf(x[k], y[k], px, py)) px = py = 0;
        const bool linked = vis && i > 0 && previousVisible;
        previousVisible = vis;
        const bool drawn = linked && isInside(clipRect, px, py);
        if (!pieces) {
          if (drawn) c->lineTo(px, py);
          else c->moveTo(px, py);
        } else if (drawn) {
          // The same pixel again adds nothing to the piece.
          if (piece.empty() || !(piece.back() == TPixel{px, py})) piece.push_back({px, py});
        } else {
          endPiece();
          // Nothing is drawn to this vertex, but a segment may start from it, so it opens the next
          // run. After a hidden vertex the next one is not linked, and the run of one pixel falls
          // away in endPiece.
          c->moveTo(px, py);
          piece.push_back({px, py});
        }
        if (!linked) continue;
        // Tests the index in the whole line, so a step of 3 puts symbols at indices 3, 6, 9 and so
        // on, besides the one at 0. The condition is linked, not drawn: a symbol whose centre lies
        // outside the clip rectangle is still passed on with that rectangle.
        if (withSymbol && i % step == 0 && (f[k] & vfStored)) {
          if (pieces) {
            endPiece();
            // The next run starts again at the same pixel, so the line goes on under the symbol
            // without a gap.
            piece.push_back({px, py});
          }
          symbol.setPixel(px, py);
          symbol.drawIt(1, false, clipRect);
          symbol.drawIt(2, false, clipRect);
        }
      }
    });
    // The last run has no vertex after it that would end it.
    if (pieces) endPiece();
  } catch (const std::exception& e) {
    showError(QStringLiteral("TGLine.drawIt : ") + exceptionText(e));
  }
}

// ---------------------------------------------------------------------------------------------
// Vertices

int TGLine::addPoint(const TGPoint* point) {
  // The result is the new count, which is also the 1-based position of the added vertex; 0
  // therefore means that nothing was added.
  if (!point) return 0;
  pullViews();
  m_current = m_store.append(dataOf(*point));
  return m_store.count();
}

// Needs no pullViews, because appending leaves the vertices already there, and the slots of their
// points, where they are.
int TGLine::appendVertex(double X, double Y, bool stored) {
  m_current = m_store.appendXY(X, Y, static_cast<std::uint8_t>(vfVisible | (stored ? vfStored : 0)));
  return m_store.count();
}

int TGLine::appendTernaryVertex(double XA, double XB, double XC, double X, double Y, bool stored) {
  const auto flags = static_cast<std::uint8_t>(vfVisible | vfTernaryCoordinates | vfTernary | (stored ? vfStored : 0));
  m_current = m_store.append(TVertexData{X, Y, XA, XB, XC, flags});
  return m_store.count();
}

// Inserts in front of an existing vertex, so position runs from 1 to the count and the end of the
// line is out of reach here; otherwise 0 comes back. Inserting at 2 into three vertices moves the
// old indices 1 and 2 to 2 and 3, and the new vertex becomes current at index 1.
int TGLine::insertPoint(int position, const TGPoint* point) {
  if (!point || position < 1 || position > m_store.count()) return 0;
  pullViews();
  const TVertexData d = dataOf(*point);
  const int at = position - 1;
  m_store.insert(at, d);
  remapIndices([at](int i) { return i >= at ? i + 1 : i; });
  m_current = at;
  return position;
}

// Takes a point this line handed out; others are ignored. The point is destroyed with its vertex,
// so the caller's pointer is invalid afterwards.
void TGLine::deletePoint(const TGDraw* vertex) {
  const TLineVertexPoint* v = findView(vertex);
  if (!v) return;
  pullViews();
  // Copied out, because remapIndices destroys the point v refers to.
  const int at = v->slot;
  m_store.erase(at, at + 1);
  remapIndices([at](int i) { return i == at ? -1 : i > at ? i - 1 : i; });
}

// Positions are 1-based and last is included; a last beyond the end is cut to the count. With five
// vertices, deletePoints(2, 3) gives from = 1 and to = 3: indices 1 and 2 go, 3 becomes 1 and 4
// becomes 2.
void TGLine::deletePoints(int first, int last) {
  const int n = m_store.count();
  if (first < 1 || first > n || last < first) return;
  last = std::min(last, n);
  pullViews();
  const int from = first - 1;
  const int to = last;  // one past the last removed
  m_store.erase(from, to);
  remapIndices([from, to](int i) { return i < from ? i : i < to ? -1 : i - (to - from); });
}

// Destroys the handed-out points too, so pointers from getPoint, getCurrentPoint and
// getClosestPoint are invalid afterwards.
void TGLine::clearPoints() {
  m_current = -1;
  m_closest = -1;
  m_views.clear();
  m_store.clear();
}

TGPoint* TGLine::getPoint(int position) const { return viewOf(position - 1); }

int TGLine::indexOfPoint(const TGDraw* vertex) const {
  const TLineVertexPoint* v = findView(vertex);
  return v ? v->slot + 1 : 0;
}

TGPoint* TGLine::getClosestPoint() const { return viewOf(m_closest); }

void TGLine::setPixelMapping(const TPixelMapping& mapping) {
  if (m_store.hasComponents()) {
    pullViews();
    // As for a point: a vertex placed by its components takes X and Y from them first.
    for (int i = 0; i < m_store.count(); ++i) {
      if (!m_store.has(i, vfTernaryCoordinates)) continue;
      const double a = m_store.component(i, 0), b = m_store.component(i, 1), c = m_store.component(i, 2);
      m_store.setXY(i, ::xyFromTernary(1, a, b, c), ::xyFromTernary(2, a, b, c));
    }
  }
  // A mapping that can place nothing is ignored, and the line keeps the pixels of the previous
  // one.
  if (mapping.placesAnything()) m_mapping = mapping;
  pushViews();
}

// Fills a point of the caller instead of handing one out. It is not kept in step with the line;
// changes to it take effect through setVertex.
bool TGLine::copyVertexTo(int position, TGPoint& point) const {
  if (position < 1 || position > m_store.count()) return false;
  pullViews();
  fillView(point, position - 1);
  return true;
}

bool TGLine::setVertex(int position, const TGPoint& point) {
  if (position < 1 || position > m_store.count()) return false;
  // Has to come before the set: run afterwards, a handed-out point of this vertex would write its
  // old data over the new.
  pullViews();
  m_store.set(position - 1, dataOf(point));
  pushViews();
  return true;
}

TPixel TGLine::getVertexPixel(int position) const {
  if (position < 1 || position > m_store.count()) return {0, 0};
  pullViews();
  return m_mapping.pixelOf(m_store.x(position - 1), m_store.y(position - 1));
}

void TGLine::setColor(TColor c) {
  penColor = c;
  pushViews();
}

void TGLine::setLimits(double xMinValue, double yMinValue, double xMaxValue, double yMaxValue) {
  xMin = xMinValue;
  yMin = yMinValue;
  xMax = xMaxValue;
  yMax = yMaxValue;
}

// Null clears the current vertex, while a point that this line did not hand out leaves it
// unchanged.
void TGLine::setCurrentPoint(TGPoint* vertex) {
  if (!vertex) {
    m_current = -1;
    return;
  }
  if (const TLineVertexPoint* v = findView(vertex)) m_current = v->slot;
}

TGPoint* TGLine::getCurrentPoint() const { return viewOf(m_current); }

double TGLine::getCurrentX() const {
  if (m_current < 0) return 0;
  pullViews();
  return m_store.x(m_current);
}

double TGLine::getCurrentY() const {
  if (m_current < 0) return 0;
  pullViews();
  return m_store.y(m_current);
}

double TGLine::getFirstX() const {
  if (m_store.count() == 0) return 0;
  pullViews();
  return m_store.x(0);
}

double TGLine::getFirstY() const {
  if (m_store.count() == 0) return 0;
  pullViews();
  return m_store.y(0);
}

void TGLine::setWidth(double mm) {
  // Refuses NaN as well as zero and negative widths, so the previous width stays.
  if (!(mm > 0)) return;
  width = mm;
  penWidth = std::max(1, mmToPixels(mm, 1));
}

void TGLine::setZoom(double z) {
  if (z > 0) zoom = z;
  symbol.setZoom(z);
}

void TGLine::moveBy(double dX, double dY) {
  pullViews();
  // Shifts hidden and unstored vertices too, but not the limits, so crossing points from an
  // earlier cropping no longer match the sides until the line is cropped again.
  m_store.forEachBlockMutable([dX, dY](double* x, double* y, std::uint8_t*, int, int n) {
    for (int k = 0; k < n; ++k) {
      x[k] += dX;
      y[k] += dY;
    }
  });
  pushViews();
}

// ---------------------------------------------------------------------------------------------
// Cropping

bool TGLine::isInLimits(double X, double Y) const {
  // The limits are widened by a millionth of their range, so that a crossing computed on a side is
  // not rejected for a rounding error. From 0 to 10 the margin is 0.00001. Limits that are equal
  // or reversed have nothing inside them.
  const double ex = (xMax - xMin) / 1000000;
  const double ey = (yMax - yMin) / 1000000;
  return xMin - ex < X && X < xMax + ex && yMin - ey < Y && Y < yMax + ey;
}

bool TGLine::isPointInLimits(const TGPoint* point) const {
  return point && isInLimits(point->getX(), point->getY());
}

namespace {
// Gives the line as slope and intercept: (1, 5) and (3, 9) make slope 2 and intercept 3. Equal x
// values give the slope 1e300 with verticalX holding the x, which callers recognise by
// kVerticalSlope. A slope that comes out as NaN counts as level.
TLineThrough lineThroughXY(double px, double py, double qx, double qy) {
  TLineThrough l;
  if (px == qx) {
    l.slope = 1e300;
    l.verticalX = px;
  } else {
    const double s = (qy - py) / (qx - px);
    if (std::isinf(s)) {  // overflow: as steep as vertical
      l.slope = 1e300;
      l.verticalX = px;
    } else if (std::isnan(s)) {
      l.slope = 0;
    } else {
      l.slope = s;
    }
  }
  l.intercept = l.verticalX != 0 ? 0 : py - px * l.slope;
  return l;
}
}  // namespace

TLineThrough TGLine::lineThrough(const TGPoint* p, const TGPoint* q) const {
  if (!p || !q) return TLineThrough{};
  return lineThroughXY(p->getX(), p->getY(), q->getX(), q->getY());
}

// Collects the points where the segment passes the four sides, in the order xMin, xMax, yMin,
// yMax, and returns how many lie within the limits. A side adds one at most, so the four places of
// out are enough. With limits 0 to 10 both ways, the segment (-5, 0) to (5, 10) has slope 1 and
// intercept 5 and crosses once, at (0, 5).
int TGLine::crossingsOf(double px, double py, double qx, double qy, double (&out)[4][2]) const {
  const TLineThrough l = lineThroughXY(px, py, qx, qy);
  const bool vertical = std::fabs(l.slope) >= kVerticalSlope;
  int n = 0;
  auto keep = [&](double X, double Y) {
    if (!isInLimits(X, Y)) return;
    out[n][0] = X;
    out[n][1] = Y;
    ++n;
  };
  for (double side : {xMin, xMax})
    if (between(px, side, qx)) keep(side, l.slope * side + l.intercept);
  // The division never meets a level segment, since between needs py and qy on opposite sides. A
  // vertical one takes its x directly, as its slope is just a marker.
  for (double side : {yMin, yMax})
    if (between(py, side, qy)) keep(vertical ? l.verticalX : (side - l.intercept) / l.slope, side);
  return n;
}

// Sum of the squared distances to both ends, as fractions of the x and y ranges so that axes of
// different scale count alike. It is smallest for the crossing nearest the middle of the segment.
double TGLine::crossingScore(double cx, double cy, double px, double py, double qx, double qy) const {
  const double dx = xMax - xMin;
  const double dy = yMax - yMin;
  auto sq = [](double v) { return v * v; };
  return sq((cx - px) / dx) + sq((cy - py) / dy) + sq((cx - qx) / dx) + sq((cy - qy) / dy);
}

// Returns an index into c, or -1 when there is no crossing to choose from.
int TGLine::nearestOf(double px, double py, double qx, double qy, const double (&c)[4][2], int n) const {
  int chosen = -1;
  double best = 1e300;
  for (int k = 0; k < n; ++k) {
    const double score = crossingScore(c[k][0], c[k][1], px, py, qx, qy);
    if (score < best) {  // strict: on a tie the earlier side wins
      best = score;
      chosen = k;
    }
  }
  return chosen;
}

// The crossings of crossingsOf as separate points, in the same order. They belong to the caller
// and are not vertices of the line.
std::vector<std::unique_ptr<TGPoint>> TGLine::limitCrossings(const TGPoint* p, const TGPoint* q) const {
  std::vector<std::unique_ptr<TGPoint>> out;
  if (!p || !q) return out;
  double c[4][2];
  const int n = crossingsOf(p->getX(), p->getY(), q->getX(), q->getY(), c);
  for (int k = 0; k < n; ++k) {
    auto point = std::make_unique<TGPoint>();
    point->setXY(c[k][0], c[k][1]);
    point->setColor(penColor);
    point->setTarget(target);
    out.push_back(std::move(point));
  }
  return out;
}

// The result points into candidates, which keeps owning it, so it lives no longer than that list.
TGPoint* TGLine::nearestCrossing(const TGPoint* p, const TGPoint* q,
                                 const std::vector<std::unique_ptr<TGPoint>>& candidates) const {
  if (!p || !q) return nullptr;
  TGPoint* chosen = nullptr;
  double best = 1e300;
  for (const auto& c : candidates) {
    if (!c) continue;  // scores 1e300: never chosen
    const double score = crossingScore(c->getX(), c->getY(), p->getX(), p->getY(), q->getX(), q->getY());
    if (score < best) {  // strict: on a tie the earlier side wins
      best = score;
      chosen = c.get();
    }
  }
  return chosen;
}

// Removes vertices without the stored flag in one pass. When there are none it returns before
// compacting, so handed-out points and indices stay as they are.
void TGLine::deleteUnstoredPoints() {
  pullViews();
  bool anyUnstored = false;
  m_store.forEachBlock([&](const double*, const double*, const std::uint8_t* f, int, int n) {
    for (int k = 0; k < n && !anyUnstored; ++k) anyUnstored = !(f[k] & vfStored);
  });
  if (!anyUnstored) return;
  // Only the kept indices (current, closest, handed-out points) need their new places.
  std::vector<int> olds;
  if (m_current >= 0) olds.push_back(m_current);
  if (m_closest >= 0) olds.push_back(m_closest);
  for (const auto& v : m_views) olds.push_back(v->slot);
  std::sort(olds.begin(), olds.end());
  // news[k] will be the new place of olds[k], or -1 if that vertex goes. Of five vertices where
  // only index 1 is unstored, a current index of 3 is the third one kept and gets the new place 2.
  std::vector<int> news(olds.size(), -1);
  std::size_t t = 0;
  int written = 0;
  // The callback relies on ascending i: written counts the vertices kept so far, and t moves
  // forward through the sorted olds.
  m_store.compact([&](int i) {
    const bool keep = m_store.has(i, vfStored);
    while (t < olds.size() && olds[t] < i) ++t;
    // One vertex may be current, closest and handed out at once, so equal entries of olds all get
    // the same answer.
    for (std::size_t u = t; u < olds.size() && olds[u] == i; ++u) news[u] = keep ? written : -1;
    if (keep) ++written;
    return keep;
  });
  remapIndices([&](int i) {
    // Each index asked for was put into olds above, so the search always hits an equal entry.
    const auto at = std::lower_bound(olds.begin(), olds.end(), i) - olds.begin();
    return news[static_cast<std::size_t>(at)];
  });
}

// Hides the vertices outside the limits and adds visible crossing points where the line enters or
// leaves. With limits 0 to 10 both ways, (5, 5), (15, 5), (5, 8) becomes (5, 5), (10, 5), hidden
// (15, 5), (10, 6.5), (5, 8), and (10, 5), made last, is current. The drawing then breaks at the
// hidden vertex.
void TGLine::cropToLimits() {
  // The crossing points of the last cropping are the only unstored vertices the figure has.
  deleteUnstoredPoints();

  // Walk the segments from the last to the first. A crossing between p (at a) and q (at a + 1)
  // belongs right behind p; collecting them and placing them in one pass afterwards gives the
  // same order as inserting each in place, without moving the rest of a long line every time.
  // Pieces through the frame between two outside vertices go to the end of the line at once:
  // they lie beyond the vertices still to be visited.
  const int n = m_store.count();
  std::vector<std::pair<int, TVertexData>> inserts;  // (a, crossing), a descending
  enum { kNone, kInserted, kAppended } lastMade = kNone;
  int lastAppended = -1;
  bool qInside = false;
  double qx = 0, qy = 0;
  double c[4][2];
  for (int a = n - 1; a >= 0; --a) {
    const double px = m_store.x(a), py = m_store.y(a);
    const bool pInside = isInLimits(px, py);
    m_store.setFlag(a, vfVisible, pInside);
    const bool hasQ = a + 1 < n;
    if (hasQ && pInside != qInside) {
      const int k = crossingsOf(px, py, qx, qy, c);
      const int chosen = nearestOf(px, py, qx, qy, c, k);
      if (chosen >= 0) {
        // Visible but not stored, which is the mark by which the next cropping removes it.
        inserts.emplace_back(a, dataOfXY(c[chosen][0], c[chosen][1], vfVisible));
        lastMade = kInserted;
      }
    } else if (hasQ && !pInside && !qInside) {
      const int k = crossingsOf(px, py, qx, qy, c);
      if (k > 0) {
        // A hidden vertex goes first, so that drawing does not join this piece to whatever stands
        // before it at the end of the line.
        m_store.appendXY(c[0][0], c[0][1], 0);
        for (int j = 0; j < k; ++j) lastAppended = m_store.appendXY(c[j][0], c[j][1], vfVisible);
        lastMade = kAppended;
      }
    }
    qInside = pInside;
    qx = px;
    qy = py;
  }

  if (!inserts.empty()) {
    std::reverse(inserts.begin(), inserts.end());  // ascending a
    m_store.insertAfter(inserts);
    remapIndices([&inserts](int i) {
      // Every insert behind a vertex before i moves i one place up.
      const auto before = std::lower_bound(inserts.begin(), inserts.end(), i,
                                           [](const auto& in, int v) { return in.first < v; }) -
                          inserts.begin();
      return i + static_cast<int>(before);
    });
  }
  // Appended pieces lie behind all the inserted crossings, so their index moves up by the full
  // number of inserts.
  if (lastMade == kInserted) {
    // The one made last lies behind the lowest a: the first of the ascending inserts.
    m_current = inserts.front().first + 1;
  } else if (lastMade == kAppended) {
    m_current = lastAppended + static_cast<int>(inserts.size());
  }
  pushViews();
}

// ---------------------------------------------------------------------------------------------
// Look

void TGLine::assignLook(const TGLine* source) {
  if (!source) return;
  symbol.setKind(source->symbol.getKind());
  symbol.setVisible(source->symbol.isVisible());
  setColor(source->getColor());
  setPenColor(source->getPenColor());
  setPenStyle(source->getPenStyle());
  setWidth(source->width);
  locked = source->locked;
  pushViews();
}

// Compares the pen, the symbol kind and the lock. Widths less than 0.001 mm apart count as equal,
// so 0.35 and 0.3505 match. Symbol colour and visibility do not take part.
bool TGLine::sameLook(const TGLine* other) const {
  if (!other) return false;
  return penColor == other->penColor && std::fabs(width - other->width) < 0.001 &&
         symbol.getKind() == other->symbol.getKind() && locked == other->locked && penMode == other->penMode &&
         penStyle == other->penStyle;
}

// A copy without the crossing points that cropping adds; the line itself keeps them. Vertices
// hidden by cropping stay hidden in the copy.
std::unique_ptr<TGLine> storedVerticesCopy(const TGLine& line) {
  auto copy = std::make_unique<TGLine>();
  copy->assign(&line);
  copy->deleteUnstoredPoints();
  return copy;
}

// A line counts one more than its vertices, so an empty one still weighs 1 and one of 1000
// vertices weighs 1001. The cast rests on the exact class name: an object that reports another
// name weighs 1.
qint64 progressWeight(const TGDraw& object) {
  if (object.getClassName() != QLatin1String("TGLine")) return 1;
  return 1 + static_cast<const TGLine&>(object).getPointCount();
}
