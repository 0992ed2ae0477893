/*
 * Keeps the settings of two axes, X and Y, and turns them into the lines and labels of a square
 * plot frame. Setters just store a value; rebuild copies the limits into the effective limits,
 * empties the object list, refills it with outline, grids, ticks and numbers, and derives the view
 * scale and centre. A changed setting therefore shows up after the next rebuild, which reset and
 * assign run themselves. Methods with a checked index count the axes from 1 (X) and 2 (Y), the
 * internal helpers from 0. Clipping a segment at the sides also relies on limits that a rebuild
 * has brought up to date.
 */
#include "frames/GRecipFrame.h"

#include <algorithm>
#include <cmath>

#include "objects/GLabel.h"
#include "objects/GLine.h"
#include "platform/NumberFormat.h"
#include "platform/Numbers.h"

namespace {

constexpr double kEps = 1e-9;
constexpr TColor kGreen = 0x008000;
constexpr TColor kOtherGridColor = 0x808080;
const QString kNumberFormat = QStringLiteral("0.########;;0");
// The shown rectangle covers 120/217 of the Cartesian frame's width and 0.8 of its height.
constexpr double kViewX = 120.0 / 217.0;
// With the Cartesian frame's default lengths of 217 and 150 mm both factors give 120 mm, so the
// default view is a true square on the page.
constexpr double kViewY = 0.8;

}  // namespace

TGRecipFrame::TGRecipFrame() {
  // The fonts must exist before reset, because resetAxis writes through labelFont without a check.
  for (Axis& a : axes) a.labelFont = std::make_unique<TGFont>();
  reset();
}

TGRecipFrame::~TGRecipFrame() = default;

// Takes the index from 0, unlike the setters. The font object is reset in place, not replaced, so
// a pointer from getLabelFont stays valid.
void TGRecipFrame::resetAxis(int i) {
  Axis& a = axes[static_cast<std::size_t>(i)];
  a.min = 0;
  a.max = 1;
  a.inc = 0.02;
  a.label = 0.1;
  a.grid = 0.1;
  a.showInc = true;
  a.showLabel = true;
  a.showGrid = false;
  a.gridStyle = psDot;
  a.gridColor = clSilver;
  a.labelFont->reset();
  a.labelFont->setName(QStringLiteral("Arial"));
  a.labelFont->setSize(7);
  a.labelFont->setColor(kGreen);
  a.labelFont->setStyles(0);
  a.labelFont->setAlignment(1);
  a.effMin = 0;
  a.effMax = 1;
}

// Restores the defaults, hidden until made visible. The zoom is set before rebuild because rebuild
// hands it to the new objects. The last black-and-white state is not touched here and goes to the
// regenerated objects as well.
void TGRecipFrame::reset() {
  TGDraw::reset();
  m_objects.clear();
  for (int i = 0; i < 2; ++i) resetAxis(i);
  magnificationX = kViewX;
  magnificationY = kViewY;
  centreX = 0.5;
  centreY = 0.5;
  marksInside = true;
  referenceAbsolute = true;
  frameStored = false;
  stored = true;
  visible = false;
  zoom = 1;
  rebuild();
  setZoom(1);
}

void TGRecipFrame::assign(const TGRecipFrame* source) {
  // Assigning a frame to itself must stop here, since the reset below would wipe the settings
  // before they are copied.
  if (!source || source == this) return;
  reset();
  TGDraw::assign(source);
  for (std::size_t i = 0; i < 2; ++i) {
    Axis& a = axes[i];
    const Axis& s = source->axes[i];
    a.min = s.min;
    a.max = s.max;
    a.inc = s.inc;
    a.label = s.label;
    a.grid = s.grid;
    a.showInc = s.showInc;
    a.showLabel = s.showLabel;
    a.showGrid = s.showGrid;
    a.gridColor = s.gridColor;
    a.gridStyle = s.gridStyle;
    a.labelFont->assign(s.labelFont.get());
  }
  referenceAbsolute = source->referenceAbsolute;
  marksInside = source->marksInside;
  frameStored = source->frameStored;
  // Effective limits, view scale, centre and generated objects are not copied from the source;
  // they follow from the settings just taken over.
  rebuild();
  setZoom(source->zoom);
}

// Compares what the user can set. Effective limits, scale and centre are left out because rebuild
// derives them, and fonts are compared by content, not by pointer.
bool TGRecipFrame::sameSettings(const TGRecipFrame& o) const {
  for (std::size_t i = 0; i < 2; ++i) {
    const Axis& a = axes[i];
    const Axis& b = o.axes[i];
    if (!sameNumber(a.min, b.min) || !sameNumber(a.max, b.max) || !sameNumber(a.inc, b.inc) ||
        !sameNumber(a.label, b.label) || !sameNumber(a.grid, b.grid))
      return false;
    if (a.showInc != b.showInc || a.showLabel != b.showLabel || a.showGrid != b.showGrid ||
        a.gridColor != b.gridColor || a.gridStyle != b.gridStyle || *a.labelFont != *b.labelFont)
      return false;
  }
  return referenceAbsolute == o.referenceAbsolute && marksInside == o.marksInside &&
         frameStored == o.frameStored && sameNumber(zoom, o.zoom);
}

// ---------------------------------------------------------------------------------------------
// Virtual operations

QString TGRecipFrame::getClassName() const { return QStringLiteral("TGRecipFrame"); }

// ---------------------------------------------------------------------------------------------
// Fields

#define RECIP_SETTER(name, field, type)                                                  \
  void TGRecipFrame::name(int i, type v) {                                               \
    if (validIndex(i)) axes[static_cast<std::size_t>(i - 1)].field = v;                  \
  }
// An index that is not valid reads the fallback given as the last macro argument, as the setter
// ignores such an index.
#define RECIP_GETTER(name, field, type, other)                                           \
  type TGRecipFrame::name(int i) const {                                                 \
    return validIndex(i) ? axes[static_cast<std::size_t>(i - 1)].field : type(other);    \
  }

// Values are stored unchecked: a step that is not above 0 gives an empty series, so its lines or
// numbers are simply missing after the next rebuild.
RECIP_SETTER(setMin, min, double)
RECIP_SETTER(setMax, max, double)
RECIP_SETTER(setInc, inc, double)
RECIP_SETTER(setLabel, label, double)
RECIP_SETTER(setGrid, grid, double)
RECIP_SETTER(setShowInc, showInc, bool)
RECIP_SETTER(setShowLabel, showLabel, bool)
RECIP_SETTER(setShowGrid, showGrid, bool)
RECIP_SETTER(setGridColor, gridColor, TColor)
RECIP_GETTER(getMin, min, double, 0)
RECIP_GETTER(getMax, max, double, 1)
RECIP_GETTER(getInc, inc, double, 0.01)
RECIP_GETTER(getLabel, label, double, 0.1)
RECIP_GETTER(getGrid, grid, double, 0.1)
RECIP_GETTER(isShowInc, showInc, bool, false)
RECIP_GETTER(isShowLabel, showLabel, bool, false)
RECIP_GETTER(isShowGrid, showGrid, bool, false)
RECIP_GETTER(getGridStyle, gridStyle, int, psDot)
RECIP_GETTER(getGridColor, gridColor, TColor, kOtherGridColor)
RECIP_GETTER(getEffMin, effMin, double, 0)
RECIP_GETTER(getEffMax, effMax, double, 1)

#undef RECIP_SETTER
#undef RECIP_GETTER

void TGRecipFrame::setGridStyle(int i, int style) {
  if (validIndex(i) && style >= psSolid && style <= psDashDotDot)
    axes[static_cast<std::size_t>(i - 1)].gridStyle = style;
}

void TGRecipFrame::setLabelFont(int i, const TGFont* font) {
  if (validIndex(i) && font) axes[static_cast<std::size_t>(i - 1)].labelFont->assign(font);
}

// Takes over the five attributes a canvas font carries; the alignment held by the axis font stays
// as it was.
void TGRecipFrame::setLabelFont(int i, const TCanvasFont& font) {
  if (!validIndex(i)) return;
  TGFont& f = *axes[static_cast<std::size_t>(i - 1)].labelFont;
  f.setName(font.name);
  f.setSize(font.size);
  f.setColor(font.color);
  f.setStyles(font.styles);
  f.setCharset(font.charset);
}

void TGRecipFrame::setLabelFontName(int i, const QString& name) {
  if (validIndex(i)) axes[static_cast<std::size_t>(i - 1)].labelFont->setName(name);
}

void TGRecipFrame::setLabelFontSize(int i, int points) {
  if (validIndex(i)) axes[static_cast<std::size_t>(i - 1)].labelFont->setSize(points);
}

// The frame keeps ownership. Labels copy the font's attributes when they are made, so a change
// through this pointer needs a rebuild to show.
TGFont* TGRecipFrame::getLabelFont(int i) {
  return validIndex(i) ? axes[static_cast<std::size_t>(i - 1)].labelFont.get() : nullptr;
}

const TGFont* TGRecipFrame::getLabelFont(int i) const {
  return validIndex(i) ? axes[static_cast<std::size_t>(i - 1)].labelFont.get() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Geometry

bool TGRecipFrame::isInside(double X, double Y, double tolerance) const {
  // Tests against the set limits, both sides widened by the tolerance. A coordinate that is not a
  // number fails the comparisons and counts as outside.
  return axes[0].min - tolerance <= X && X <= axes[0].max + tolerance &&
         axes[1].min - tolerance <= Y && Y <= axes[1].max + tolerance;
}

bool TGRecipFrame::containsPoint(const TGPoint* point, double tolerance) const {
  return point && isInside(point->getX(), point->getY(), tolerance);
}

std::vector<std::unique_ptr<TGPoint>> TGRecipFrame::clipSegment(TGPoint* p, TGPoint* q) const {
  std::vector<std::unique_ptr<TGPoint>> crossings;
  if (!p || !q) return crossings;
  const bool pInside = containsPoint(p, 1e-8);
  const bool qInside = containsPoint(q, 1e-8);
  if (pInside && qInside) return crossings;

  const double dx = q->getX() - p->getX();
  double slope = (q->getY() - p->getY()) / dx;
  // A slope that overflows is treated like an upright segment; both use p's X at the Y limits.
  const bool vertical = dx == 0 || !std::isfinite(slope);
  if (vertical) slope = 0;
  const double intercept = p->getY() - slope * p->getX();
  const double pv[2] = {p->getX(), p->getY()};
  const double qv[2] = {q->getX(), q->getY()};

  for (int a = 0; a < 2 && crossings.size() < 2; ++a) {
    const Axis& axis = axes[static_cast<std::size_t>(a)];
    for (int upper = 0; upper < 2 && crossings.size() < 2; ++upper) {
      const double limit = upper ? axis.effMax : axis.effMin;
      auto satisfies = [&](double v) { return upper ? v <= limit + 1e-8 : v >= limit - 1e-8; };
      // A side can be crossed only if the ends lie on different sides of its limit. This also
      // keeps a level segment away from the division by its zero slope below.
      if (satisfies(pv[a]) == satisfies(qv[a])) continue;
      double X, Y;
      if (a == 0) {
        X = limit;
        Y = slope * limit + intercept;
      } else {
        X = vertical ? p->getX() : (limit - intercept) / slope;
        Y = limit;
      }
      // The limit line extends beyond the square, so a hit on it may lie outside the side itself.
      // The tolerance is wider than for the end points to allow for rounding in the computed
      // coordinate.
      if (!std::isfinite(X) || !std::isfinite(Y) || !isInside(X, Y, 1e-6)) continue;
      // Through a corner the segment meets two sides at one point: that is one crossing.
      const bool seen = std::any_of(crossings.begin(), crossings.end(), [&](const auto& k) {
        // From (-0.5, 0.5) to (0.5, 1.5) both the left and the upper limit give the corner (0, 1);
        // the second hit is dropped.
        return std::hypot(k->getX() - X, k->getY() - Y) < 1e-9;
      });
      if (seen) continue;
      auto point = std::make_unique<TGPoint>();
      point->setXY(X, Y);
      point->setStored(true);
      point->setVisible(true);
      crossings.push_back(std::move(point));
    }
  }

  // The caller's own points are changed, even when the segment misses the square and no crossing
  // is returned.
  if (!pInside) {
    p->setVisible(false);
    p->setStored(false);
  }
  if (!qInside) {
    q->setVisible(false);
    q->setStored(false);
  }
  if (crossings.size() == 2) {
    // Sides are tested in a fixed order, lower before upper. From (1.5, 0.5) to (-0.5, 0.5) the
    // crossing at X = 0 is found first although X = 1 is nearer to p, so the two are exchanged.
    auto dist = [&](const TGPoint& k) { return std::hypot(k.getX() - p->getX(), k.getY() - p->getY()); };
    if (dist(*crossings[1]) < dist(*crossings[0])) std::swap(crossings[0], crossings[1]);
  }
  return crossings;
}

// ---------------------------------------------------------------------------------------------
// Rebuild

std::vector<double> TGRecipFrame::series(int a, double start, double step, bool gridSeries) const {
  const Axis& axis = axes[static_cast<std::size_t>(a)];
  return stepSeries(start, step, axis.effMin, axis.effMax, gridSeries);
}

// Puts v on axis a and w on the other one: a = 1, v = 0.3, w = 0 gives the point (0, 0.3).
void TGRecipFrame::place(TGPoint& p, int a, double v, double w) {
  if (a == 0) p.setXY(v, w);
  else p.setXY(w, v);
}

std::unique_ptr<TGLine> TGRecipFrame::newLine(const QString& name, double width, TColor color,
                                              int style) const {
  auto line = std::make_unique<TGLine>();
  line->setName(name);
  line->setWidth(width);
  line->setColor(color);
  line->setPenStyle(style);
  line->setStored(false);
  line->setVisible(true);
  line->setMother(const_cast<TGRecipFrame*>(this));
  return line;
}

void TGRecipFrame::addSegment(const QString& name, double width, TColor color, int style, int a,
                              double v, double w1, double w2) {
  auto line = newLine(name, width, color, style);
  TGPoint p;
  p.setStored(true);
  place(p, a, v, w1);
  line->addPoint(&p);
  place(p, a, v, w2);
  line->addPoint(&p);
  m_objects.add(std::move(line));
}

void TGRecipFrame::addNumber(int a, double v, double w, double angle) {
  const Axis& axis = axes[static_cast<std::size_t>(a)];
  auto label = std::make_unique<TGLabel>();
  label->setFontName(axis.labelFont->getName());
  label->setFontSize(axis.labelFont->getSize());
  label->setColor(axis.labelFont->getColor());
  label->setStyles(axis.labelFont->getStyles());
  label->setAlignment(1);
  label->setStored(false);
  label->setVisible(true);
  label->setMother(this);
  label->setAngle(angle);
  label->setText(formatFloat(kNumberFormat, v));
  place(*label, a, v, w);
  m_objects.add(std::move(label));
}

// Black and white is handed to each object present in the list, so this has to run after the last
// object was added.
void TGRecipFrame::applyListState() {
  m_objects.setMother(this);
  m_objects.setTarget(target);
  m_objects.setDebug(debug);
  m_objects.setZoom(zoom);
  for (const auto& o : m_objects)
    if (o) o->setBlackWhite(m_objectsBlackWhite);
}

void TGRecipFrame::rebuild() {
  // Must come first: the series, ticks and numbers below read the effective limits.
  for (Axis& a : axes) {
    a.effMin = a.min;
    a.effMax = a.max;
  }
  const Axis& X = axes[0];
  const Axis& Y = axes[1];

  // Pointers taken earlier from the list or from getOutline must not be used after this.
  m_objects.clear();
  auto outline = newLine(QStringLiteral("Gibbs Reciprocal Frame"), 0.35, clBlack, psSolid);
  const double corners[5][2] = {{X.min, Y.min}, {X.min, Y.max}, {X.max, Y.max}, {X.max, Y.min}, {X.min, Y.min}};
  for (const auto& k : corners) {
    TGPoint p;
    p.setStored(true);
    p.setXY(k[0], k[1]);
    outline->addPoint(&p);
  }
  // The outline goes in before anything else because getOutline looks at the first object.
  m_objects.add(std::move(outline));

  // Grid lines.
  for (int a = 0; a < 2; ++a) {
    const Axis& axis = axes[static_cast<std::size_t>(a)];
    const Axis& other = axes[static_cast<std::size_t>(1 - a)];
    if (!axis.showGrid) continue;
    // With limits 0.25 to 1 and a step of 0.1, the absolute reference gives 0.3, 0.4 to 0.9, the
    // relative one 0.35, 0.45 to 0.95.
    const double start = referenceAbsolute ? axis.grid : axis.effMin + axis.grid;
    const int style = (axis.gridStyle >= psSolid && axis.gridStyle <= psDashDotDot) ? axis.gridStyle : psDot;
    for (double v : series(a, start, axis.grid, true))
      addSegment(QStringLiteral("Grid Line"), 0.02, axis.gridColor, style, a, v, other.effMin, other.effMax);
  }

  // Small ticks, two per value: on the lower and on the upper side.
  for (int a = 0; a < 2; ++a) {
    const Axis& axis = axes[static_cast<std::size_t>(a)];
    const Axis& other = axes[static_cast<std::size_t>(1 - a)];
    if (!axis.showInc) continue;
    // The sign turns the ticks inward or outward. For X ticks with Y from 0 to 1 they run from 0
    // to 0.0075 and from 1 to 0.9925, or outward to -0.0075 and 1.0075.
    const double t = (other.effMax - other.effMin) * 0.0075 * (marksInside ? 1 : -1);
    const double start = referenceAbsolute ? 0 : axis.effMin;
    for (double v : series(a, start, axis.inc, false)) {
      addSegment(QStringLiteral("Increment"), 0.12, clBlack, psSolid, a, v, other.effMin, other.effMin + t);
      addSegment(QStringLiteral("Increment"), 0.12, clBlack, psSolid, a, v, other.effMax, other.effMax - t);
    }
  }

  // Numbers (below and above the square for X, left and right of it for Y) and labelled ticks.
  for (int a = 0; a < 2; ++a) {
    const Axis& axis = axes[static_cast<std::size_t>(a)];
    const Axis& other = axes[static_cast<std::size_t>(1 - a)];
    const double T = (other.effMax - other.effMin) * 0.015;
    const double mark = marksInside ? T : -T;
    const double start = referenceAbsolute ? 0 : axis.effMin;
    for (double v : series(a, start, axis.label, false)) {
      // Switching the numbers off leaves their ticks in place. The numbers sit outside the square
      // whichever way the marks point, for limits 0 and 1 at -0.03 and 1.03.
      if (axis.showLabel) {
        addNumber(a, v, other.effMin - 2 * T, a == 0 ? 0 : 90);
        addNumber(a, v, other.effMax + 2 * T, a == 0 ? 0 : -90);
      }
      addSegment(QStringLiteral("Labels"), 0.15, clBlack, psSolid, a, v, other.effMin, other.effMin + mark);
      addSegment(QStringLiteral("Labels"), 0.15, clBlack, psSolid, a, v, other.effMax, other.effMax - mark);
    }
  }

  // The view: the shown rectangle fills 120/217 of the Cartesian frame's width and 0.8 of its
  // height. A rectangle without extent keeps the scale of the whole square.
  const double mx = kViewX / (X.max - X.min);
  const double my = kViewY / (Y.max - Y.min);
  // Limits 0.25 to 0.75 double the scale, to about 1.106 for X. Equal limits divide by zero and an
  // infinite extent gives 0; both fall back to the default.
  magnificationX = (std::isfinite(mx) && mx != 0) ? mx : kViewX;
  magnificationY = (std::isfinite(my) && my != 0) ? my : kViewY;
  centreX = (X.min + X.max) / 2;
  centreY = (Y.min + Y.max) / 2;
  applyListState();
}
