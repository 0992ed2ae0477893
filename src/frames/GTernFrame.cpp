/*
 * Keeps the settings of a triangular composition frame, turns them into lines and labels, and cuts
 * other objects to the part shown. The setters store values without rebuilding; rebuild() derives
 * the corners from the limits, then the effective limits and the view from the corners, and last
 * the grid lines, ticks, numbers and titles in m_objects. After a setter the effective limits and
 * generated objects are therefore stale until rebuild() runs, while isInside() follows new limits
 * at once. Public methods number the components 1 to 3, private helpers and comps from 0.
 * cropItemsToRegion() is independent of the class and gets its region test and segment cut as
 * callbacks.
 */
#include "frames/GTernFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "objects/ClassNames.h"
#include "objects/GLabel.h"
#include "objects/GLine.h"
#include "platform/NumberFormat.h"
#include "platform/Numbers.h"

namespace {

// Pi / 3, which is 60 degrees in radians; kPi3 / 60 therefore converts degrees to radians in
// addTitles().
constexpr double kPi3 = 1.0471975511965979;
// World height of the full triangle, the counterpart of kWidthScale for its base.
const double kSin60 = std::sin(kPi3);
constexpr double kWidthScale = 150.0 / 217.0;  // world X of one unit of mole fraction
constexpr double kEps = 1e-9;
constexpr TColor kPurple = 0x800080;
constexpr TColor kGreen = 0x008000;
constexpr TColor kOtherGridColor = 0x808080;

// The numbers of the triangle; an unformattable value gives an empty text.
const QString kNumberFormat = QStringLiteral("0.########;;0");

// For a component c, nextOf(c) and otherOf(c) are the two remaining ones, so c, nextOf(c) and
// otherOf(c) always cover all three. The edge and tick code below relies on this to treat the
// three sides alike.
int nextOf(int c) { return (c + 1) % 3; }   // A->B, B->C, C->A
int otherOf(int c) { return (c + 2) % 3; }  // A->C, B->A, C->B

}  // namespace

// Point-like items outside the region are switched off in place, while a line is taken out of the
// list and its inside pieces go to scratch. The result holds what is needed to undo this: the old
// flags of the hidden items, and the removed lines with their positions.
TCroppedItems cropItemsToRegion(TObjectList& items, TObjectList& scratch, const TRegionTest& contains,
                                const TSegmentClip& clip) {
  TCroppedItems taken;
  for (int index = 0; index < items.count(); ++index) {
    TGDraw* item = items.get(index);
    if (!item) continue;
    const QString cls = item->getClassName();
    if (isPointLikeClass(cls)) {
      if (!contains(static_cast<TGPoint*>(item))) {
        // An item whose two flags are already off is not recorded, since hiding it changes nothing
        // that would have to be restored.
        if (item->isVisible() || item->isStored()) taken.hidden.push_back({item, item->isVisible(), item->isStored()});
        item->setVisible(false);
        item->setStored(false);
      }
      continue;
    }
    if (cls != QLatin1String("TGLine")) continue;
    auto* line = static_cast<TGLine*>(item);
    const int n = line->getPointCount();
    // The pieces take everything from the line but its vertices.
    TGLine model;
    // The vertices are dropped once here, so that each new piece can be assigned from the model
    // without copying the whole line again.
    model.assign(line);
    model.clearPoints();
    auto newPiece = [&model] {
      auto piece = std::make_unique<TGLine>();
      piece->assign(&model);
      return piece;
    };
    std::unique_ptr<TGLine> piece = newPiece();
    // A piece of a cut line needs two vertices to show anything; a line of one vertex is kept
    // when that vertex lies inside.
    const int least = n == 1 ? 1 : 2;
    // Ends the current piece: it is kept if it has enough vertices and otherwise discarded when a
    // fresh one replaces it. For a line running inside, outside, inside, the first piece is vertex
    // and crossing, the second crossing and vertex.
    auto finish = [&] {
      if (piece->getPointCount() >= least) scratch.add(std::move(piece));
      piece = newPiece();
    };
    // Each segment's ends as two points: the clip gives them their components and marks the
    // ones outside as neither shown nor stored, and the piece takes them from there. The clip
    // works on these copies, so the line is handed back whole, its vertices as they were.
    TGPoint first, second;
    TGPoint* p = &first;
    TGPoint* q = &second;
    bool started = false;
    // The first vertex merely fills p, as there is no segment yet. From then on each vertex closes
    // a segment p-q, and the piece receives p and the crossings but not q, which is added as the
    // start of the next segment.
    line->forEachVertex([&](const TVertexView& v) {
      if (!started) {
        v.copyTo(*p);
        started = true;
        return;
      }
      v.copyTo(*q);
      // Tested before the clip runs, because the clip may modify q.
      const bool leaves = !contains(q);
      auto crossings = clip(p, q);
      if (p->isStored()) piece->addPoint(p);
      for (const auto& c : crossings) piece->addPoint(c.get());
      // Once the line has left the region the piece must end here; otherwise a later re-entry
      // would be joined to this exit by a straight stroke. A segment that crosses the region with
      // both ends outside yields a piece of its two crossings.
      if (leaves) finish();
      // Swapping the pointers makes q the next start and keeps the flags the clip gave it, so an
      // outside vertex stays unstored and is not added in the next round.
      std::swap(p, q);
    });
    // With a single vertex no clip has run, so the region test must be made here. With more, the
    // loop has added the start of each segment and the final vertex is still due.
    if (n == 1) {
      if (p->isStored() && contains(p)) piece->addPoint(p);
    } else if (n > 1) {
      if (p->isStored()) piece->addPoint(p);
    }
    finish();
    // The index is the line's position before pack() closes the gaps. The original line is now
    // owned by the result, even if no piece of it was kept.
    taken.replaced.push_back({index, items.release(index)});
  }
  items.pack();
  return taken;
}

// The fonts must exist before reset(), which writes to them through resetComponent() and reads
// them when rebuild() makes the numbers and titles.
TGTernFrame::TGTernFrame() {
  for (Component& c : comps) {
    c.labelFont = std::make_unique<TGFont>();
    c.titleFont = std::make_unique<TGFont>();
  }
  reset();
}

TGTernFrame::~TGTernFrame() = default;

// Takes a 0-based index and does not check it. The effective limits are set to the full range
// here, but rebuild() overwrites them.
void TGTernFrame::resetComponent(int i) {
  Component& c = comps[static_cast<std::size_t>(i)];
  c.min = 0;
  c.max = 1;
  c.inc = 0.025;
  c.label = 0.1;
  c.grid = 0.1;
  c.showInc = c.showLabel = c.showGrid = c.showTitle = true;
  c.gridStyle = psDot;
  c.gridColor = clSilver;
  c.title = QStringLiteral("Mole fraction i");
  c.labelFont->reset();
  c.labelFont->setName(QStringLiteral("Arial"));
  c.labelFont->setSize(7);
  c.labelFont->setColor(kGreen);
  c.labelFont->setStyles(0);
  c.labelFont->setAlignment(1);
  c.titleFont->reset();
  c.titleFont->setName(QStringLiteral("Times New Roman"));
  c.titleFont->setSize(10);
  c.titleFont->setColor(kPurple);
  c.titleFont->setStyles(fsItalic);
  c.titleFont->setAlignment(1);
  c.effMin = 0;
  c.effMax = 1;
}

// Leaves the frame stored but not visible, with the objects already generated for the default
// limits.
void TGTernFrame::reset() {
  TGDraw::reset();
  m_objects.clear();
  for (int i = 0; i < 3; ++i) resetComponent(i);
  centreX = 0.5;
  centreY = 0.5;
  magnification = 1;
  marksInside = true;
  referenceAbsolute = true;
  percent = false;
  frameStored = false;
  stored = true;
  visible = false;
  zoom = 1;
  rebuild();
  setZoom(1);
  percent = false;
}

// A null source or the frame itself is ignored; without the second test reset() would wipe the
// very settings to be copied. Fonts are copied by content, so both frames keep their own.
// Effective limits, view and generated objects are not copied but recomputed by rebuild().
void TGTernFrame::assign(const TGTernFrame* source) {
  if (!source || source == this) return;
  reset();
  TGDraw::assign(source);
  for (std::size_t i = 0; i < 3; ++i) {
    Component& c = comps[i];
    const Component& s = source->comps[i];
    c.min = s.min;
    c.max = s.max;
    c.inc = s.inc;
    c.label = s.label;
    c.grid = s.grid;
    c.showInc = s.showInc;
    c.showLabel = s.showLabel;
    c.showGrid = s.showGrid;
    c.showTitle = s.showTitle;
    c.gridColor = s.gridColor;
    c.gridStyle = s.gridStyle;
    c.title = s.title;
    c.labelFont->assign(s.labelFont.get());
    c.titleFont->assign(s.titleFont.get());
  }
  referenceAbsolute = source->referenceAbsolute;
  marksInside = source->marksInside;
  percent = source->percent;
  frameStored = source->frameStored;
  rebuild();
  setZoom(source->zoom);
}

void TGTernFrame::exchangeComponents(int i, int j) {
  if (!validIndex(i) || !validIndex(j)) return;
  // The whole component moves, fonts included. A font pointer obtained earlier from
  // getLabelFont(1) therefore belongs to component j = 2 after an exchange of 1 and 2.
  if (i != j) std::swap(comps[static_cast<std::size_t>(i - 1)], comps[static_cast<std::size_t>(j - 1)]);
  rebuild();
}

// Compares what the user can set, with fonts by content rather than by pointer. Effective limits,
// centre and magnification are left out because they follow from the limits.
bool TGTernFrame::sameSettings(const TGTernFrame& o) const {
  for (std::size_t i = 0; i < 3; ++i) {
    const Component& a = comps[i];
    const Component& b = o.comps[i];
    if (!sameNumber(a.min, b.min) || !sameNumber(a.max, b.max) || !sameNumber(a.inc, b.inc) ||
        !sameNumber(a.label, b.label) || !sameNumber(a.grid, b.grid))
      return false;
    if (a.showInc != b.showInc || a.showLabel != b.showLabel || a.showGrid != b.showGrid ||
        a.showTitle != b.showTitle || a.gridColor != b.gridColor || a.gridStyle != b.gridStyle ||
        a.title != b.title || *a.labelFont != *b.labelFont || *a.titleFont != *b.titleFont)
      return false;
  }
  return referenceAbsolute == o.referenceAbsolute && marksInside == o.marksInside && percent == o.percent &&
         frameStored == o.frameStored && sameNumber(zoom, o.zoom);
}

// ---------------------------------------------------------------------------------------------
// Virtual operations

QString TGTernFrame::getClassName() const { return QStringLiteral("TGTernFrame"); }

// Writes the call to the debug output, with a true print flag shown as -1, and leaves the drawing
// to the base class.
void TGTernFrame::drawIt(int pass, bool print, const TRect& clipRect) {
  writeDebug(QStringLiteral("TGTernFrame.drawIt(%1; print = %2; + rect([%3,%4],[%5,%6]))")
                 .arg(pass)
                 .arg(print ? QStringLiteral("-1") : QStringLiteral("0"))
                 .arg(clipRect.Left)
                 .arg(clipRect.Top)
                 .arg(clipRect.Right)
                 .arg(clipRect.Bottom));
  TGGeneratedFrame::drawIt(pass, print, clipRect);
}

// ---------------------------------------------------------------------------------------------
// Fields

#define TERN_SETTER(name, field, type)                                                   \
  void TGTernFrame::name(int i, type v) {                                                \
    if (validIndex(i)) comps[static_cast<std::size_t>(i - 1)].field = v;                 \
  }
// An index outside 1 to 3 gives the fallback in the last argument, which need not equal the reset
// value: getInc(0) answers 0.01, while a reset component has 0.025.
#define TERN_GETTER(name, field, type, other)                                            \
  type TGTernFrame::name(int i) const {                                                  \
    return validIndex(i) ? comps[static_cast<std::size_t>(i - 1)].field : type(other);   \
  }

// Limits and steps are stored as given, with no check of their range or that min is below max.
// Limits that leave no part of the triangle show up in rebuild() as an empty list of corners.
TERN_SETTER(setMin, min, double)
TERN_SETTER(setMax, max, double)
TERN_SETTER(setInc, inc, double)
TERN_SETTER(setLabel, label, double)
TERN_SETTER(setGrid, grid, double)
TERN_SETTER(setShowInc, showInc, bool)
TERN_SETTER(setShowLabel, showLabel, bool)
TERN_SETTER(setShowGrid, showGrid, bool)
TERN_SETTER(setShowTitle, showTitle, bool)
TERN_SETTER(setGridColor, gridColor, TColor)
TERN_GETTER(getMin, min, double, 0)
TERN_GETTER(getMax, max, double, 1)
TERN_GETTER(getInc, inc, double, 0.01)
TERN_GETTER(getLabel, label, double, 0.1)
TERN_GETTER(getGrid, grid, double, 0.1)
TERN_GETTER(isShowInc, showInc, bool, false)
TERN_GETTER(isShowLabel, showLabel, bool, false)
TERN_GETTER(isShowGrid, showGrid, bool, false)
TERN_GETTER(isShowTitle, showTitle, bool, false)
TERN_GETTER(getGridStyle, gridStyle, int, psDot)
TERN_GETTER(getGridColor, gridColor, TColor, kOtherGridColor)
TERN_GETTER(getEffMin, effMin, double, 0)
TERN_GETTER(getEffMax, effMax, double, 1)

#undef TERN_SETTER
#undef TERN_GETTER

void TGTernFrame::setGridStyle(int i, int style) {
  // A style outside the range leaves the previous one in place.
  if (validIndex(i) && style >= psSolid && style <= psDashDotDot)
    comps[static_cast<std::size_t>(i - 1)].gridStyle = style;
}

void TGTernFrame::setTitle(int i, const QString& text) {
  if (validIndex(i)) comps[static_cast<std::size_t>(i - 1)].title = text.trimmed();
}

QString TGTernFrame::getTitle(int i) const {
  return validIndex(i) ? comps[static_cast<std::size_t>(i - 1)].title : QString();
}

namespace {
// Alignment is not among the copied attributes, so the font keeps the one it had, unlike with
// assign() from another TGFont.
void copyCanvasFont(TGFont& into, const TCanvasFont& font) {
  into.setName(font.name);
  into.setSize(font.size);
  into.setColor(font.color);
  into.setStyles(font.styles);
  into.setCharset(font.charset);
}
}  // namespace

void TGTernFrame::setLabelFont(int i, const TGFont* font) {
  if (validIndex(i) && font) comps[static_cast<std::size_t>(i - 1)].labelFont->assign(font);
}
void TGTernFrame::setLabelFont(int i, const TCanvasFont& font) {
  if (validIndex(i)) copyCanvasFont(*comps[static_cast<std::size_t>(i - 1)].labelFont, font);
}
void TGTernFrame::setLabelFontName(int i, const QString& name) {
  if (validIndex(i)) comps[static_cast<std::size_t>(i - 1)].labelFont->setName(name);
}
void TGTernFrame::setLabelFontSize(int i, int points) {
  if (validIndex(i)) comps[static_cast<std::size_t>(i - 1)].labelFont->setSize(points);
}
void TGTernFrame::setTitleFont(int i, const TGFont* font) {
  if (validIndex(i) && font) comps[static_cast<std::size_t>(i - 1)].titleFont->assign(font);
}
void TGTernFrame::setTitleFont(int i, const TCanvasFont& font) {
  if (validIndex(i)) copyCanvasFont(*comps[static_cast<std::size_t>(i - 1)].titleFont, font);
}
// The frame keeps ownership of the font. Changes made through the pointer reach the numbers at the
// next rebuild(), because addNumber() copies the font's values into each label.
TGFont* TGTernFrame::getLabelFont(int i) {
  return validIndex(i) ? comps[static_cast<std::size_t>(i - 1)].labelFont.get() : nullptr;
}
const TGFont* TGTernFrame::getLabelFont(int i) const {
  return validIndex(i) ? comps[static_cast<std::size_t>(i - 1)].labelFont.get() : nullptr;
}
TGFont* TGTernFrame::getTitleFont(int i) {
  return validIndex(i) ? comps[static_cast<std::size_t>(i - 1)].titleFont.get() : nullptr;
}
const TGFont* TGTernFrame::getTitleFont(int i) const {
  return validIndex(i) ? comps[static_cast<std::size_t>(i - 1)].titleFont.get() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Geometry

double TGTernFrame::ternaryFromXY(int i, double X, double Y) { return ::ternaryFromXY(i, X, Y); }
double TGTernFrame::xyFromTernary(int i, double XA, double XB, double XC) {
  return ::xyFromTernary(i, XA, XB, XC);
}

// Tests against the limits as set, not the effective ones. The comparison is written so that a NaN
// component counts as outside.
bool TGTernFrame::isInside(double XA, double XB, double XC, double tolerance) const {
  const double x[3] = {XA, XB, XC};
  for (std::size_t c = 0; c < 3; ++c)
    if (!(comps[c].min - tolerance <= x[c] && x[c] <= comps[c].max + tolerance)) return false;
  return true;
}

// Computes the components from X and Y, so the components stored in the point play no part.
bool TGTernFrame::containsPoint(const TGPoint* point, double tolerance) const {
  if (!point) return false;
  const double X = point->getX(), Y = point->getY();
  return isInside(::ternaryFromXY(1, X, Y), ::ternaryFromXY(2, X, Y), ::ternaryFromXY(3, X, Y),
                  tolerance);
}

// If both ends are inside, or one is null, the points are left untouched. Otherwise both ends
// receive components computed from their positions, and the caller owns the crossings returned.
std::vector<std::unique_ptr<TGPoint>> TGTernFrame::clipSegment(TGPoint* p, TGPoint* q) const {
  std::vector<std::unique_ptr<TGPoint>> crossings;
  if (!p || !q) return crossings;
  const bool pInside = containsPoint(p, 1e-8);
  const bool qInside = containsPoint(q, 1e-8);
  if (pInside && qInside) return crossings;

  // The segment's line; one whose slope cannot be computed counts as vertical.
  const double dx = q->getX() - p->getX();
  // For dx = 0 the division gives an infinity or NaN, which the next line catches; slope and
  // intercept are then not used for the crossing.
  double slope = (q->getY() - p->getY()) / dx;
  const bool vertical = dx == 0 || !std::isfinite(slope);
  if (vertical) slope = 0;
  const double intercept = p->getY() - slope * p->getX();

  auto components = [](const TGPoint* pt) {
    const double X = pt->getX(), Y = pt->getY();
    return Abc{::ternaryFromXY(1, X, Y), ::ternaryFromXY(2, X, Y), ::ternaryFromXY(3, X, Y)};
  };
  const Abc pc = components(p);
  const Abc qc = components(q);
  p->setABC(pc[0], pc[1], pc[2]);
  q->setABC(qc[0], qc[1], qc[2]);

  // The side of constant component c at value v, as Y = sideSlope * X + sideIntercept.
  const double sideSlopes[3] = {0, -kSin60 / (75.0 / 217.0), kSin60 / (75.0 / 217.0)};
  // Gives the Y intercept of the side from one point on it. For B at 0.3 that point is A = 0, B =
  // 0.3, C = 0.7.
  auto sideIntercept = [&](int c, double v) {
    Abc at{0, 0, 0};
    at[static_cast<std::size_t>(c)] = v;
    // A point of the side: for A the component alone fixes Y; for B and C take XA = 0.
    if (c == 1) at[2] = 1 - v;
    const double X = ::xyFromTernary(1, at[0], at[1], at[2]);
    const double Y = ::xyFromTernary(2, at[0], at[1], at[2]);
    return Y - sideSlopes[c] * X;
  };

  // Tries the lower and upper limit of each component, six lines in all, and stops at two
  // crossings, as a straight segment cannot cross the border of a convex region more often.
  for (int c = 0; c < 3 && crossings.size() < 2; ++c) {
    const Component& comp = comps[static_cast<std::size_t>(c)];
    for (int upper = 0; upper < 2 && crossings.size() < 2; ++upper) {
      const double limit = upper ? comp.effMax : comp.effMin;
      auto satisfies = [&](double x) { return upper ? x <= limit + 1e-8 : x >= limit - 1e-8; };
      // The segment meets this line only if its ends disagree about the limit. With a lower limit
      // of 0.2 for A, ends at 0.1 and 0.5 disagree and go on; ends at 0.3 and 0.5 both satisfy it
      // and are skipped.
      if (satisfies(pc[static_cast<std::size_t>(c)]) == satisfies(qc[static_cast<std::size_t>(c)])) continue;
      const double m = sideSlopes[c];
      const double b = sideIntercept(c, limit);
      double X, Y;
      if (vertical) {
        X = p->getX();
        Y = m * X + b;
      } else {
        // Sets slope * X + intercept equal to m * X + b. Lines that are parallel give a value that
        // is not finite and are dropped below.
        X = (b - intercept) / (slope - m);
        Y = slope * X + intercept;
      }
      if (!std::isfinite(X) || !std::isfinite(Y)) continue;
      const Abc x = {::ternaryFromXY(1, X, Y), ::ternaryFromXY(2, X, Y), ::ternaryFromXY(3, X, Y)};
      // The meeting point may lie on the extension of the side beyond the frame, so it must pass
      // the other limits too. The tolerance is wider than the 1e-8 used for the ends because X and
      // Y are computed values that carry rounding.
      if (!isInside(x[0], x[1], x[2], 1e-6)) continue;
      // Through a corner the segment meets two sides at one point: that is one crossing, so that
      // a second, real crossing is not lost.
      const bool seen = std::any_of(crossings.begin(), crossings.end(), [&](const auto& k) {
        return std::hypot(k->getX() - X, k->getY() - Y) < 1e-9;
      });
      if (seen) continue;
      auto point = std::make_unique<TGPoint>();
      point->setABC(x[0], x[1], x[2]);
      point->setXY(X, Y);
      point->setTernaryCoordinates(true);
      point->setStored(true);
      point->setVisible(true);
      crossings.push_back(std::move(point));
    }
  }

  // Done after the search. Callers such as cropItemsToRegion() read the stored flag to tell
  // whether an end belongs to the visible part.
  if (!pInside) {
    p->setVisible(false);
    p->setStored(false);
  }
  if (!qInside) {
    q->setVisible(false);
    q->setStored(false);
  }
  // The sides are searched in a fixed order that says nothing about the direction of the segment,
  // so two crossings are sorted by their distance from p to keep a cut line running from p to q.
  if (crossings.size() == 2) {
    auto dist = [&](const TGPoint& k) { return std::hypot(k.getX() - p->getX(), k.getY() - p->getY()); };
    if (dist(*crossings[1]) < dist(*crossings[0])) std::swap(crossings[0], crossings[1]);
  }
  return crossings;
}

// ---------------------------------------------------------------------------------------------
// Rebuild

std::vector<TGTernFrame::Abc> TGTernFrame::outlineCorners() const {
  // Uses the limits as set, since the effective ones are derived from this result. The same corner
  // can come out several times: with all limits at 0 and 1, (1, 0, 0) arises from A max with B
  // min, A max with C min, and B min with C min.
  const double mnA = comps[0].min, mxA = comps[0].max;
  const double mnB = comps[1].min, mxB = comps[1].max;
  const double mnC = comps[2].min, mxC = comps[2].max;
  // Each candidate fixes two components at a limit; the third makes the sum 1.
  const Abc candidates[12] = {
      {mxA, mxB, 1 - mxA - mxB}, {mxA, 1 - mxA - mxC, mxC}, {1 - mxB - mxC, mxB, mxC},
      {mnA, mxB, 1 - mnA - mxB}, {mnA, 1 - mnA - mxC, mxC}, {1 - mnB - mxC, mnB, mxC},
      {mxA, mnB, 1 - mxA - mnB}, {mxA, 1 - mxA - mnC, mnC}, {1 - mxB - mnC, mxB, mnC},
      {mnA, mnB, 1 - mnA - mnB}, {mnA, 1 - mnA - mnC, mnC}, {1 - mnB - mnC, mnB, mnC},
  };
  std::vector<Abc> kept;
  for (const Abc& k : candidates) {
    bool inside = true;
    for (std::size_t c = 0; c < 3; ++c)
      if (!(k[c] >= comps[c].min && k[c] <= comps[c].max)) inside = false;
    if (inside) kept.push_back(k);
  }
  // Three groups: the corners of largest A, then of largest C, then of largest B; a group of
  // two runs by ascending C, B and A respectively, so the outline goes A -> C -> B.
  std::vector<Abc> ordered;
  // With A at most 0.5 and the others free, the A group holds (0.5, 0, 0.5) and (0.5, 0.5, 0).
  // Ascending C swaps them, and C = 1 and B = 1 follow, which walks round the trapezium. A corner
  // that is largest in two components enters both groups, giving an edge of zero length.
  const std::size_t groupComp[3] = {0, 2, 1};
  const std::size_t sortComp[3] = {2, 1, 0};
  for (int g = 0; g < 3; ++g) {
    const std::size_t c = groupComp[g];
    double largest = 0;
    for (const Abc& k : kept) largest = std::max(largest, k[c]);
    std::vector<Abc> group;
    for (const Abc& k : kept)
      if (std::fabs(k[c] - largest) <= 1e-7) group.push_back(k);
    if (group.size() == 2 && group[1][sortComp[g]] < group[0][sortComp[g]]) std::swap(group[0], group[1]);
    ordered.insert(ordered.end(), group.begin(), group.end());
  }
  return ordered;
}

// Centres the view on the box around the corners and scales it so that the box fills the full
// triangle's width or height, whichever is reached first.
void TGTernFrame::computeView(const std::vector<Abc>& corners) {
  centreX = 0.5;
  centreY = 0.5;
  magnification = 1;
  if (corners.empty()) return;
  // The bounds start inverted so that the first corner sets all four.
  double xMin = std::numeric_limits<double>::max(), xMax = -xMin;
  double yMin = xMin, yMax = -xMin;
  for (const Abc& k : corners) {
    const double X = ::xyFromTernary(1, k[0], k[1], k[2]);
    const double Y = ::xyFromTernary(2, k[0], k[1], k[2]);
    xMin = std::min(xMin, X);
    xMax = std::max(xMax, X);
    yMin = std::min(yMin, Y);
    yMax = std::max(yMax, Y);
  }
  const double w = xMax - xMin, h = yMax - yMin;
  // For A from 0.5 to 1 the box has half the full width and half the full height, so the
  // magnification is 2. A single corner has no extent; the division by zero gives infinity, and
  // the next line falls back to 1.
  const double m = (w / kWidthScale > h / kSin60) ? kWidthScale / w : kSin60 / h;
  magnification = (std::isfinite(m) && m > 0) ? m : 1;
  centreX = (xMin + xMax) / 2;
  centreY = (yMin + yMax) / 2;
}

TGTernFrame::EdgePoint TGTernFrame::pointP(int c, double v, double margin) const {
  const int m = nextOf(c), o = otherOf(c);
  EdgePoint P;
  P.x[static_cast<std::size_t>(c)] = v;
  P.x[static_cast<std::size_t>(o)] = comps[static_cast<std::size_t>(o)].effMin;
  P.x[static_cast<std::size_t>(m)] = 1 - v - comps[static_cast<std::size_t>(o)].effMin;
  const double mMax = comps[static_cast<std::size_t>(m)].effMax;
  // With a margin of kEps a value just at the maximum also counts as clipped, which absorbs
  // rounding for ticks and numbers. Grid lines pass 0, as they need the position but not the flag.
  if (P.x[static_cast<std::size_t>(m)] > mMax - margin) {
    P.x[static_cast<std::size_t>(o)] += P.x[static_cast<std::size_t>(m)] - mMax;
    P.x[static_cast<std::size_t>(m)] = mMax;
    P.clipped = true;
  }
  return P;
}

// The opposite end of the same line, with the roles of the two other components exchanged:
// nextOf(c) sits at its minimum and otherOf(c) takes the rest.
TGTernFrame::EdgePoint TGTernFrame::pointQ(int c, double v, double margin) const {
  const int m = nextOf(c), o = otherOf(c);
  EdgePoint Q;
  Q.x[static_cast<std::size_t>(c)] = v;
  Q.x[static_cast<std::size_t>(m)] = comps[static_cast<std::size_t>(m)].effMin;
  Q.x[static_cast<std::size_t>(o)] = 1 - v - comps[static_cast<std::size_t>(m)].effMin;
  const double oMax = comps[static_cast<std::size_t>(o)].effMax;
  if (Q.x[static_cast<std::size_t>(o)] > oMax - margin) {
    Q.x[static_cast<std::size_t>(m)] += Q.x[static_cast<std::size_t>(o)] - oMax;
    Q.x[static_cast<std::size_t>(o)] = oMax;
    Q.clipped = true;
  }
  return Q;
}

std::vector<double> TGTernFrame::series(int c, double start, double step, bool gridSeries) const {
  // The steps accumulate, as the tick values always have: 0.1 + 0.1 + 0.1, not 3 * 0.1.
  const Component& comp = comps[static_cast<std::size_t>(c)];
  // Bounded by the effective limits, so rebuild() must have updated them before any series is
  // made.
  return stepSeries(start, step, comp.effMin, comp.effMax, gridSeries);
}

// True where the maximum of the next component meets the minimum of the other one. In the full
// triangle A = 0 gives P = (0, 1, 0), the B corner, where rebuild() leaves out the tick and
// number.
bool TGTernFrame::inCorner(int c, const EdgePoint& p) const {
  const std::size_t m = static_cast<std::size_t>(nextOf(c)), o = static_cast<std::size_t>(otherOf(c));
  return std::fabs(p.x[m] - comps[m].effMax) <= kEps && std::fabs(p.x[o] - comps[o].effMin) <= kEps;
}

std::unique_ptr<TGLine> TGTernFrame::newLine(const QString& name, double width, TColor color,
                                             int style, bool isStored) const {
  auto line = std::make_unique<TGLine>();
  line->setName(name);
  line->setWidth(width);
  line->setColor(color);
  line->setPenStyle(style);
  line->setStored(isStored);
  line->setVisible(true);
  // The cast is needed because this method is const while the line's mother pointer is not.
  line->setMother(const_cast<TGTernFrame*>(this));
  return line;
}

// Sets components and world position together, so that the two agree in each generated vertex.
void TGTernFrame::addVertex(TGLine& line, const Abc& x) const {
  TGPoint p;
  p.setABC(x[0], x[1], x[2]);
  p.setXY(::xyFromTernary(1, x[0], x[1], x[2]), ::xyFromTernary(2, x[0], x[1], x[2]));
  p.setStored(true);
  p.setVisible(true);
  line.addPoint(&p);
}

void TGTernFrame::addTick(const QString& name, int c, const EdgePoint& P, const EdgePoint& Q,
                          double t) {
  const std::size_t i = static_cast<std::size_t>(c);
  const std::size_t m = static_cast<std::size_t>(nextOf(c)), o = static_cast<std::size_t>(otherOf(c));
  auto tick = newLine(name, 0.12, clBlack, psSolid, true);
  // The tick's changes add up to 0 in each case below, so its end still has components of sum 1.
  // With t = 0.0075 and P = (0.3, 0.7, 0), an inside tick ends at (0.3, 0.6925, 0.0075), along the
  // line A = 0.3.
  Abc end = P.x;
  if (marksInside) {
    end[m] -= t;
    // Outside ticks depend on the side P lies on. If it was moved to the side of the next
    // component's maximum, outward means raising that component; otherwise P is on the minimum
    // side of the other one, and outward means lowering that. The example above then ends at
    // (0.30375, 0.70375, -0.0075).
    end[o] += t;
  } else if (std::fabs(P.x[m] - comps[m].effMax) <= kEps) {
    end[i] -= t / 2;
    end[m] += t;
    end[o] -= t / 2;
  } else {
    end[i] += t / 2;
    end[m] += t / 2;
    end[o] -= t;
  }
  addVertex(*tick, P.x);
  addVertex(*tick, end);
  m_objects.add(std::move(tick));
  // Outside marks appear at P alone; inside marks get a second tick at Q, pointing back towards P.
  if (!marksInside) return;
  auto second = newLine(name, 0.12, clBlack, psSolid, true);
  Abc qEnd = Q.x;
  qEnd[m] += t;
  qEnd[o] -= t;
  addVertex(*second, Q.x);
  addVertex(*second, qEnd);
  m_objects.add(std::move(second));
}

void TGTernFrame::addNumber(int c, double v, const EdgePoint& P, double T) {
  const Component& comp = comps[static_cast<std::size_t>(c)];
  auto label = std::make_unique<TGLabel>();
  label->setFontName(comp.labelFont->getName());
  label->setFontSize(comp.labelFont->getSize());
  label->setColor(comp.labelFont->getColor());
  label->setStyles(comp.labelFont->getStyles());
  label->setAlignment(1);
  label->setStored(true);
  label->setVisible(true);
  label->setMother(this);
  static const double angles[3] = {60, 0, -60};
  label->setAngle(angles[c]);
  // With percent set, a value of 0.3 is written as 30; the position still uses the fraction.
  label->setText(formatFloat(kNumberFormat, percent ? v * 100 : v));
  Abc at = P.x;
  // Moves the number off the edge by multiples of the labelled tick's length T. These shifts do
  // not keep the sum at 1, so the label's components serve its placement and are not a composition
  // to read back.
  switch (c) {
    case 0: at = {at[0] + T, at[1] - 2 * T, at[2] - 2 * T}; break;
    case 1: at = {at[0] - 2 * T, at[1] - 2 * T, at[2] + T}; break;
    default: at = {at[0] + T, at[1], at[2] + T}; break;
  }
  label->setABC(at[0], at[1], at[2]);
  label->setXY(::xyFromTernary(1, at[0], at[1], at[2]), ::xyFromTernary(2, at[0], at[1], at[2]));
  m_objects.add(std::move(label));
}

void TGTernFrame::addTitles(const std::vector<Abc>& corners) {
  // The outline's vertices: the corners closed by the first one again.
  std::vector<Abc> vertices = corners;
  if (!corners.empty()) vertices.push_back(corners.front());
  // Fewer than two corners leave no edge to put a title beside.
  if (vertices.size() <= 2) return;
  // The widest effective range sets the distance of the titles from the edges, so they move closer
  // as the shown part gets smaller.
  double E = 0;
  for (const Component& comp : comps) E = std::max(E, comp.effMax - comp.effMin);
  static const double angles[3] = {60, 0, -60};
  static const double edgeAngles[3] = {60, 180, -60};
  for (int c = 0; c < 3; ++c) {
    const Component& comp = comps[static_cast<std::size_t>(c)];
    if (!comp.showTitle) continue;
    // The title stands beside the edge along which the component before it (C for A, A for B,
    // B for C) is constant at its smallest value: the left, bottom and right edge of the full
    // triangle.
    const std::size_t k = static_cast<std::size_t>(otherOf(c));
    double best = 1;
    bool found = false;
    double mx = 0, my = 0;
    for (std::size_t s = 0; s + 1 < vertices.size(); ++s) {
      const Abc& a = vertices[s];
      const Abc& b = vertices[s + 1];
      // Skips edges along which component k varies; what remains runs parallel to the wanted side.
      if (std::fabs(a[k] - b[k]) > kEps) continue;
      const double ax = ::xyFromTernary(1, a[0], a[1], a[2]), ay = ::xyFromTernary(2, a[0], a[1], a[2]);
      const double bx = ::xyFromTernary(1, b[0], b[1], b[2]), by = ::xyFromTernary(2, b[0], b[1], b[2]);
      // Repeated corners form edges of zero length. In the full triangle these would match first
      // and put the title of A at the corner instead of the middle of the left edge.
      if (std::hypot(bx - ax, by - ay) < 1e-7) continue;
      // Of the parallel edges the one with the smallest k wins. The strict test with kEps keeps
      // the first of equal ones.
      if (!(a[k] < best - kEps)) continue;
      best = a[k];
      found = true;
      mx = (ax + bx) / 2;
      my = (ay + by) / 2;
    }
    if (!found) continue;
    auto title = std::make_unique<TGLabel>();
    title->setFontName(comp.titleFont->getName());
    title->setFontSize(comp.titleFont->getSize());
    title->setColor(comp.titleFont->getColor());
    title->setStyles(comp.titleFont->getStyles());
    title->setAlignment(1);
    title->setStored(true);
    title->setVisible(true);
    title->setMother(this);
    title->setText(comp.title);
    title->setAngle(angles[c]);
    // Out of the edge, at the same distance on paper in both directions.
    const double theta = (edgeAngles[c] + 90) * kPi3 / 60;
    const double d = 0.07 * E;
    title->setXY(mx + std::cos(theta) * d * kWidthScale, my + std::sin(theta) * d);
    m_objects.add(std::move(title));
  }
}

// Hands the frame's drawing state to the generated objects. It must follow the last add(), since
// the black-and-white flag is set object by object and later ones would miss it.
void TGTernFrame::applyListState() {
  m_objects.setMother(this);
  m_objects.setTarget(target);
  m_objects.setDebug(debug);
  m_objects.setZoom(zoom);
  for (const auto& o : m_objects)
    if (o) o->setBlackWhite(m_objectsBlackWhite);
}

// The order matters: the grid lines, ticks, numbers and titles all read the effective limits set
// in the first step. The old objects are destroyed, so pointers into m_objects do not survive a
// call.
void TGTernFrame::rebuild() {
  // Step 1: the outline, the effective limits and the view.
  std::vector<Abc> corners = outlineCorners();
  for (std::size_t c = 0; c < 3; ++c) {
    // The effective limits are what the other two components leave possible. With B at least 0.2
    // and C at least 0.1, a maximum of 1 for A shrinks to 0.7. Without corners the start values
    // remain, so effMin = 1 lies above effMax = 0.
    double mx = 0, mn = 1;
    for (const Abc& k : corners) {
      mx = std::max(mx, k[c]);
      mn = std::min(mn, k[c]);
    }
    comps[c].effMax = mx;
    comps[c].effMin = mn;
  }
  computeView(corners);

  m_objects.clear();
  auto outline = newLine(QStringLiteral("Gibbs Triangle Frame"), 0.35, clBlack, psSolid, false);
  for (const Abc& k : corners) addVertex(*outline, k);
  // Repeats the first corner to close the outline.
  if (!corners.empty()) addVertex(*outline, corners.front());
  m_objects.add(std::move(outline));

  // Step 2: grid lines.
  for (int c = 0; c < 3; ++c) {
    const Component& comp = comps[static_cast<std::size_t>(c)];
    if (!comp.showGrid) continue;
    // Starts one step above the origin, so no grid line is asked for at the origin itself. With
    // effMin 0.25 and a step of 0.1, an absolute reference counts 0.1, 0.2, 0.3 and so on, a
    // relative one 0.35, 0.45.
    const double start = referenceAbsolute ? comp.grid : comp.effMin + comp.grid;
    const int style = (comp.gridStyle >= psSolid && comp.gridStyle <= psDashDotDot) ? comp.gridStyle : psDot;
    for (double v : series(c, start, comp.grid, true)) {
      auto grid = newLine(QStringLiteral("Grid Line"), 0.05, comp.gridColor, style, true);
      addVertex(*grid, pointP(c, v, 0).x);
      addVertex(*grid, pointQ(c, v, 0).x);
      m_objects.add(std::move(grid));
    }
  }

  double t = 1;
  // The tick length follows the component with the largest lower limit: 0.0075 for the full
  // triangle, 0.0015 when one component starts at 0.8. This keeps ticks in proportion to a small
  // shown part.
  for (const Component& comp : comps) t = std::min(t, (1 - comp.effMin) * 0.0075);

  // Step 3: small ticks.
  for (int c = 0; c < 3; ++c) {
    const Component& comp = comps[static_cast<std::size_t>(c)];
    if (!comp.showInc) continue;
    const double start = referenceAbsolute ? 0 : comp.effMin;
    for (double v : series(c, start, comp.inc, false)) {
      const EdgePoint P = pointP(c, v, kEps);
      if (inCorner(c, P)) continue;
      addTick(QStringLiteral("Increment"), c, P, pointQ(c, v, kEps), t);
    }
  }

  // Step 4: numbers and labelled ticks, whatever the show flags say about the ticks.
  const double T = 2 * t;
  for (int c = 0; c < 3; ++c) {
    const Component& comp = comps[static_cast<std::size_t>(c)];
    const double start = referenceAbsolute ? 0 : comp.effMin;
    for (double v : series(c, start, comp.label, false)) {
      const EdgePoint P = pointP(c, v, kEps);
      if (inCorner(c, P)) continue;
      // A clipped P has left the edge that carries this component's numbers, so it gets a tick but
      // no number.
      if (comp.showLabel && !P.clipped) addNumber(c, v, P, T);
      addTick(QStringLiteral("Labels"), c, P, pointQ(c, v, kEps), T);
    }
  }

  // Step 5: component titles.
  addTitles(corners);
  applyListState();
}
