#include "document/RegionZoom.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include "document/GFigure.h"
#include "platform/NumberFormat.h"

namespace {

// A step m * 10^e with m one of 1, 2, 25 and 5 (2.5 is 25 * 10^(e-1)): limits and steps are
// whole multiples of it, built as decimals.
struct TDecimalStep {
  long long m = 0;
  int e = 0;
};

// The double nearest n * 10^e: read back from its decimal text, so that it is exact to the last
// bit whatever the exponent (n / 10^k rounds once as well, but 10^k is exact only up to 10^22).
double decimal(long long n, int e) {
  const std::string text = std::to_string(n) + 'e' + std::to_string(e);
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

double value(const TDecimalStep& s) { return decimal(s.m, s.e); }

constexpr double kTolerance = 1e-9;

// The largest step with span / step >= 4, found around the power of ten of span / 4.
std::optional<TDecimalStep> labelStepOf(double span) {
  if (!std::isfinite(span) || !(span > 0)) return std::nullopt;
  const int e0 = int(std::floor(std::log10(span / 4)));
  // Mantissas from the largest; 2.5 is 25 a power lower.
  const TDecimalStep forms[4] = {{5, 0}, {25, -1}, {2, 0}, {1, 0}};
  for (int e = e0 + 1; e >= e0 - 1; --e) {
    for (const TDecimalStep& f : forms) {
      const TDecimalStep s{f.m, f.e + e};
      const double step = value(s);
      if (step > 0 && span / step >= 4 - kTolerance) return s;
    }
  }
  return std::nullopt;
}

// The small step: the labelled one divided by 10, 4, 5 and 5 for 1, 2, 2.5 and 5.
TDecimalStep incOf(const TDecimalStep& label) {
  switch (label.m) {
    case 1: return {1, label.e - 1};
    case 2: return {5, label.e - 1};
    case 25: return {5, label.e};
    default: return {1, label.e};  // 5
  }
}

// The whole number of steps below or at v (floor) and at or above v (ceil), each with the
// tolerance that keeps a value a hair off a multiple on it.
long long stepsFloor(double v, double step) { return (long long)std::floor(v / step + kTolerance); }
long long stepsCeil(double v, double step) { return (long long)std::ceil(v / step - kTolerance); }

// ------------------------------------------------------------------------------------------
// The triangle: components are affine in world X and Y.

struct TAffine {
  double a, b, c;  // a X + b Y + c
  double at(double X, double Y) const { return a * X + b * Y + c; }
};

// The three components as affine functions, taken from the ternary mapping itself away from
// the origin (which it answers with 0 for every component).
std::array<TAffine, 3> componentFunctions() {
  std::array<TAffine, 3> f{};
  for (int i = 0; i < 3; ++i) {
    const double v11 = TGTernFrame::ternaryFromXY(i + 1, 1, 1);
    const double v21 = TGTernFrame::ternaryFromXY(i + 1, 2, 1);
    const double v12 = TGTernFrame::ternaryFromXY(i + 1, 1, 2);
    const double a = v21 - v11, b = v12 - v11;
    f[std::size_t(i)] = {a, b, v11 - a - b};
  }
  return f;
}

struct TXY {
  double X, Y;
};

// The part of the polygon where g >= 0 (one pass of the polygon clipping).
std::vector<TXY> clipHalfPlane(const std::vector<TXY>& polygon, const TAffine& g) {
  std::vector<TXY> out;
  const std::size_t n = polygon.size();
  for (std::size_t k = 0; k < n; ++k) {
    const TXY& p = polygon[k];
    const TXY& q = polygon[(k + 1) % n];
    const double gp = g.at(p.X, p.Y), gq = g.at(q.X, q.Y);
    if (gp >= 0) out.push_back(p);
    if ((gp >= 0) != (gq >= 0)) {
      const double t = gp / (gp - gq);
      out.push_back({p.X + t * (q.X - p.X), p.Y + t * (q.Y - p.Y)});
    }
  }
  return out;
}

double polygonArea(const std::vector<TXY>& polygon) {
  double twice = 0;
  const std::size_t n = polygon.size();
  for (std::size_t k = 0; k < n; ++k) {
    const TXY& p = polygon[k];
    const TXY& q = polygon[(k + 1) % n];
    twice += p.X * q.Y - q.X * p.Y;
  }
  return std::fabs(twice) / 2;
}

struct TCandidate {
  TTriangleZoom zoom;
  double area;
};

bool nearlyEqual(double a, double b) { return std::fabs(a - b) <= kTolerance * std::max(std::fabs(a), std::fabs(b)); }

}  // namespace

// =============================================================================================
// The rules

double zoomLabelStep(double span) {
  const auto s = labelStepOf(span);
  return s ? value(*s) : 0;
}

TAxisZoom zoomAxisLimits(double from, double to) {
  TAxisZoom z{false, 0, 0, 0, 0};
  const double lo = std::min(from, to), hi = std::max(from, to);
  const double S = hi - lo;
  if (!std::isfinite(S) || !(S > 0) || S < 1e-10 * std::max(std::fabs(lo), std::fabs(hi))) return z;
  const auto step = labelStepOf(S);
  if (!step) return z;
  // The span is at least 1e-10 of the magnitude, so the limits are at most some 1e11 steps.
  const double label = value(*step);
  z.valid = true;
  z.label = label;
  z.min = decimal(stepsFloor(lo, label) * step->m, step->e);
  z.max = decimal(stepsCeil(hi, label) * step->m, step->e);
  z.inc = value(incOf(*step));
  return z;
}

TTriangleZoom zoomTriangleRegion(double x1, double y1, double x2, double y2, const std::array<double, 3>& shownMin,
                                 const std::array<double, 3>& shownMax) {
  TTriangleZoom none{false, 0, {}, {}, {}, {}, 0};
  for (double v : {x1, y1, x2, y2})
    if (!std::isfinite(v)) return none;
  const std::array<TAffine, 3> f = componentFunctions();

  // P: the box within the whole triangle and the part shown.
  std::vector<TXY> P = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
  for (std::size_t i = 0; i < 3 && !P.empty(); ++i) {
    const double lo = std::max(0.0, shownMin[i]);
    const double hi = std::min(1.0, shownMax[i]);
    P = clipHalfPlane(P, {f[i].a, f[i].b, f[i].c - lo});
    P = clipHalfPlane(P, {-f[i].a, -f[i].b, hi - f[i].c});
  }
  // Below this (in world units squared, the whole triangle being about 0.33) nothing is left.
  if (P.size() < 3 || !(polygonArea(P) > 1e-20)) return none;

  std::array<double, 3> r{}, h{};
  for (std::size_t i = 0; i < 3; ++i) {
    r[i] = std::numeric_limits<double>::max();
    h[i] = -r[i];
    for (const TXY& p : P) {
      const double v = f[i].at(p.X, p.Y);
      r[i] = std::min(r[i], v);
      h[i] = std::max(h[i], v);
    }
  }

  std::vector<TCandidate> candidates;
  // The sub-triangle: the components from multiples of the step, side L.
  if (const auto g = labelStepOf(1 - r[0] - r[1] - r[2])) {
    const double gv = value(*g);
    const long long N = std::llround(1 / gv);  // g is at most 0.25 and divides 1
    std::array<long long, 3> k{};
    for (std::size_t i = 0; i < 3; ++i) k[i] = std::max(0LL, stepsFloor(r[i], gv));
    const long long side = N - k[0] - k[1] - k[2];
    if (side > 0) {
      TTriangleZoom z{true, 0, {}, {}, {}, {}, 0};
      for (std::size_t i = 0; i < 3; ++i) {
        z.min[i] = decimal(k[i] * g->m, g->e);
        z.max[i] = decimal((k[i] + side) * g->m, g->e);
        z.label[i] = gv;
        z.inc[i] = value(incOf(*g));
      }
      const double L = decimal(side * g->m, g->e);
      z.magnification = 1 / L;
      candidates.push_back({z, L * L});
    }
  }
  // The bands: component i between its limits, the other two from 0 to 1.
  for (std::size_t i = 0; i < 3; ++i) {
    const TAxisZoom a = zoomAxisLimits(r[i], h[i]);
    if (!a.valid || !(a.min < 1)) continue;
    const auto other = labelStepOf(1 - a.min);
    if (!other) continue;
    TTriangleZoom z{true, int(i) + 1, {}, {}, {}, {}, 0};
    for (std::size_t j = 0; j < 3; ++j) {
      if (j == i) {
        z.min[j] = a.min;
        z.max[j] = a.max;
        z.label[j] = a.label;
        z.inc[j] = a.inc;
      } else {
        z.min[j] = 0;
        z.max[j] = 1;
        z.label[j] = value(*other);
        z.inc[j] = value(incOf(*other));
      }
    }
    z.magnification = 1 / (1 - a.min);
    candidates.push_back({z, (1 - a.min) * (1 - a.min) - (1 - a.max) * (1 - a.max)});
  }
  if (candidates.empty()) return none;

  // The largest magnification; on a tie the smaller area; then the order above.
  const TCandidate* best = &candidates.front();
  for (const TCandidate& c : candidates) {
    if (&c == best) continue;
    const bool tie = nearlyEqual(c.zoom.magnification, best->zoom.magnification);
    if ((!tie && c.zoom.magnification > best->zoom.magnification) ||
        (tie && c.area < best->area && !nearlyEqual(c.area, best->area)))
      best = &c;
  }
  return best->zoom;
}

TSquareZoom zoomSquareRegion(double x1, double y1, double x2, double y2, const std::array<double, 2>& shownMin,
                             const std::array<double, 2>& shownMax) {
  TSquareZoom none{false, {}, {}, 0, 0};
  const double from[2] = {std::min(x1, x2), std::min(y1, y2)};
  const double to[2] = {std::max(x1, x2), std::max(y1, y2)};
  double lo[2], hi[2];
  for (std::size_t i = 0; i < 2; ++i) {
    if (!std::isfinite(from[i]) || !std::isfinite(to[i])) return none;
    lo[i] = std::max({from[i], 0.0, shownMin[i]});
    hi[i] = std::min({to[i], 1.0, shownMax[i]});
    if (!(hi[i] > lo[i])) return none;
  }
  const auto g = labelStepOf(std::max(hi[0] - lo[0], hi[1] - lo[1]));
  if (!g) return none;
  const double gv = value(*g);
  const long long N = std::llround(1 / gv);  // g is at most 0.25 and divides 1
  long long k[2];
  long long n = 0;
  for (std::size_t i = 0; i < 2; ++i) {
    k[i] = std::max(0LL, stepsFloor(lo[i], gv));
    n = std::max(n, (long long)std::ceil(hi[i] / gv - double(k[i]) - kTolerance));
  }
  TSquareZoom z{true, {}, {}, gv, value(incOf(*g))};
  for (std::size_t i = 0; i < 2; ++i) {
    if (n >= N) {
      z.min[i] = 0;
      z.max[i] = 1;
      continue;
    }
    // A square that passes 1 moves down to end there.
    const long long start = std::min(k[i], N - n);
    z.min[i] = decimal(start * g->m, g->e);
    z.max[i] = decimal((start + n) * g->m, g->e);
  }
  return z;
}

int zoomStepDecimals(double step) {
  if (!std::isfinite(step) || !(step > 0)) return 0;
  double scaled = step;
  for (int d = 0; d < 20; ++d, scaled *= 10)
    if (std::fabs(scaled - std::round(scaled)) <= kTolerance * scaled) return d;
  return 20;
}

namespace {

bool isDigitPlace(QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#'); }

// The positions of a section's characters that lie outside quoted text.
std::vector<int> unquoted(const QString& section) {
  std::vector<int> at;
  QChar quote;
  for (int i = 0; i < section.size(); ++i) {
    const QChar c = section[i];
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      quote = c;
    } else {
      at.push_back(i);
    }
  }
  return at;
}

// The decimals a section shows: its digit places after its first decimal point.
int shownDecimals(const QString& section) {
  int count = 0;
  bool after = false;
  for (int i : unquoted(section)) {
    if (section[i] == QLatin1Char('.')) after = true;
    else if (after && isDigitPlace(section[i])) ++count;
  }
  return count;
}

// The section with "#" places up to the decimals; one without digit places stays.
QString withDecimals(const QString& section, int decimals) {
  const int shown = shownDecimals(section);
  if (shown >= decimals) return section;
  const std::vector<int> at = unquoted(section);
  int point = -1, lastDigit = -1;
  for (int i : at) {
    if (section[i] == QLatin1Char('.') && point < 0) point = i;
    if (isDigitPlace(section[i])) lastDigit = i;
  }
  QString places(decimals - shown, QLatin1Char('#'));
  QString s = section;
  if (point < 0) {
    if (lastDigit < 0) return section;
    return s.insert(lastDigit + 1, QLatin1Char('.') + places);
  }
  return s.insert(std::max(point, lastDigit) + 1, places);
}

// A section in scientific form: "E" or "e" and a sign, outside quoted text.
bool isScientific(const QString& section) {
  const std::vector<int> at = unquoted(section);
  for (std::size_t k = 0; k + 1 < at.size(); ++k) {
    const QChar c = section[at[k]], next = section[at[k + 1]];
    if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && at[k + 1] == at[k] + 1 &&
        (next == QLatin1Char('+') || next == QLatin1Char('-')))
      return true;
  }
  return false;
}

}  // namespace

QString zoomNumberFormat(const QString& format, double label) {
  QStringList sections = formatSections(format);
  for (const QString& section : sections)
    if (isScientific(section)) return format;
  const int decimals = zoomStepDecimals(label);
  if (shownDecimals(sections[0]) >= decimals) return format;
  sections[0] = withDecimals(sections[0], decimals);
  if (sections.size() > 1 && !sections[1].isEmpty()) sections[1] = withDecimals(sections[1], decimals);
  return sections.join(QLatin1Char(';'));
}

// =============================================================================================
// What a zoom changes

TZoomState zoomStateOf(const TGFigure& figure) {
  TZoomState s;
  const TGFrame* f = figure.getFrame();
  s.xMin = f->getXMin();
  s.xMax = f->getXMax();
  s.xInc = f->getXInc();
  s.xLabel = f->getXLabel();
  s.xGrid = f->getXGrid();
  s.yMin = f->getYMin();
  s.yMax = f->getYMax();
  s.yInc = f->getYInc();
  s.yLabel = f->getYLabel();
  s.yGrid = f->getYGrid();
  s.xFormat = f->getXFormat();
  s.yFormat = f->getYFormat();
  auto take = [&s](const auto& frame, int count) {
    for (int i = 0; i < count; ++i) {
      const auto k = std::size_t(i);
      s.min[k] = frame.getMin(i + 1);
      s.max[k] = frame.getMax(i + 1);
      s.inc[k] = frame.getInc(i + 1);
      s.label[k] = frame.getLabel(i + 1);
      s.grid[k] = frame.getGrid(i + 1);
    }
  };
  if (figure.isTernaryFigure() && figure.getTernFrame()) {
    s.frameType = 3;
    take(*figure.getTernFrame(), 3);
  } else if (figure.isReciprocalFigure() && figure.getRecipFrame()) {
    s.frameType = 4;
    take(*figure.getRecipFrame(), 2);
  }
  return s;
}

void applyZoomState(TGFigure& figure, const TZoomState& s) {
  TGFrame* f = figure.getFrame();
  f->setXMin(s.xMin);
  f->setXMax(s.xMax);
  f->setXInc(s.xInc);
  f->setXLabel(s.xLabel);
  f->setXGrid(s.xGrid);
  f->setYMin(s.yMin);
  f->setYMax(s.yMax);
  f->setYInc(s.yInc);
  f->setYLabel(s.yLabel);
  f->setYGrid(s.yGrid);
  f->setXFormat(s.xFormat);
  f->setYFormat(s.yFormat);
  // The frame keeps everything else and stays the same object: its canvas, zoom and colour mode
  // go on to the objects it rebuilds, as a copy given to setTernFrame would rebuild them.
  auto give = [&s](auto& frame, int count) {
    for (int i = 0; i < count; ++i) {
      const auto k = std::size_t(i);
      frame.setMin(i + 1, s.min[k]);
      frame.setMax(i + 1, s.max[k]);
      frame.setInc(i + 1, s.inc[k]);
      frame.setLabel(i + 1, s.label[k]);
      frame.setGrid(i + 1, s.grid[k]);
    }
    frame.rebuild();
  };
  if (s.frameType == 3 && figure.getTernFrame()) give(*figure.getTernFrame(), 3);
  else if (s.frameType == 4 && figure.getRecipFrame()) give(*figure.getRecipFrame(), 2);
}

namespace {

// The Cartesian limits that show the state's region of a triangle or square: the centre of the
// frame rebuilt with the region's limits +- 0.5 / its magnification, as adding such a frame sets
// them. False when the magnification is no positive number.
template <class Frame>
bool viewOfRegion(const Frame& current, TZoomState& s, int count) {
  Frame scratch;
  scratch.assign(&current);
  for (int i = 0; i < count; ++i) {
    scratch.setMin(i + 1, s.min[std::size_t(i)]);
    scratch.setMax(i + 1, s.max[std::size_t(i)]);
  }
  scratch.rebuild();
  double mx = 0, my = 0;
  if constexpr (std::is_same_v<Frame, TGTernFrame>) {
    mx = my = scratch.getMagnification();
  } else {
    mx = scratch.getMagnificationX();
    my = scratch.getMagnificationY();
  }
  if (!(mx > 0) || !std::isfinite(mx) || !(my > 0) || !std::isfinite(my)) return false;
  s.xMin = scratch.getCentreX() - 0.5 / mx;
  s.xMax = scratch.getCentreX() + 0.5 / mx;
  s.yMin = scratch.getCentreY() - 0.5 / my;
  s.yMax = scratch.getCentreY() + 0.5 / my;
  return true;
}

}  // namespace

std::optional<TZoomState> regionZoomState(const TGFigure& figure, double X1, double Y1, double X2, double Y2) {
  const TGFrame* f = figure.getFrame();
  if (!(f->getXMax() > f->getXMin()) || !(f->getYMax() > f->getYMin())) return std::nullopt;
  TZoomState s = zoomStateOf(figure);
  if (s.frameType == 3) {
    const TGTernFrame* tern = figure.getTernFrame();
    std::array<double, 3> shownMin{}, shownMax{};
    for (int i = 0; i < 3; ++i) {
      shownMin[std::size_t(i)] = tern->getMin(i + 1);
      shownMax[std::size_t(i)] = tern->getMax(i + 1);
    }
    const TTriangleZoom z = zoomTriangleRegion(X1, Y1, X2, Y2, shownMin, shownMax);
    if (!z.valid) return std::nullopt;
    s.min = z.min;
    s.max = z.max;
    s.label = z.label;
    s.inc = z.inc;
    s.grid = z.label;
    return viewOfRegion(*tern, s, 3) ? std::optional(s) : std::nullopt;
  }
  if (s.frameType == 4) {
    const TGRecipFrame* recip = figure.getRecipFrame();
    const TSquareZoom z = zoomSquareRegion(X1, Y1, X2, Y2, {recip->getMin(1), recip->getMin(2)},
                                           {recip->getMax(1), recip->getMax(2)});
    if (!z.valid) return std::nullopt;
    for (std::size_t i = 0; i < 2; ++i) {
      s.min[i] = z.min[i];
      s.max[i] = z.max[i];
      s.label[i] = s.grid[i] = z.label;
      s.inc[i] = z.inc;
    }
    return viewOfRegion(*recip, s, 2) ? std::optional(s) : std::nullopt;
  }
  const TAxisZoom x = zoomAxisLimits(X1, X2);
  const TAxisZoom y = zoomAxisLimits(Y1, Y2);
  if (!x.valid || !y.valid) return std::nullopt;
  s.xMin = x.min;
  s.xMax = x.max;
  s.xLabel = s.xGrid = x.label;
  s.xInc = x.inc;
  s.yMin = y.min;
  s.yMax = y.max;
  s.yLabel = s.yGrid = y.label;
  s.yInc = y.inc;
  s.xFormat = zoomNumberFormat(s.xFormat, x.label);
  s.yFormat = zoomNumberFormat(s.yFormat, y.label);
  return s;
}

// =============================================================================================
// The stack and the step

bool TZoomStack::popIf(const TZoomEntry& entry) {
  if (m_entries.empty() || !(m_entries.back() == entry)) return false;
  m_entries.pop_back();
  return true;
}

TZoomStep::TZoomStep(TKind kind, TZoomEntry entry) : m_kind(kind), m_entry(std::move(entry)) {}

QString TZoomStep::name() const {
  return m_kind == TKind::ZoomIn ? QStringLiteral("Zoom In on Region") : QStringLiteral("Zoom Out");
}

void TZoomStep::zoomedIn(TGFigure& figure, bool in) {
  TZoomStack& stack = figure.getZoomStack();
  if (in) {
    applyZoomState(figure, m_entry.set);
    stack.push(m_entry);
  } else {
    // The stack may have been emptied by a change since; then there is nothing to take off.
    stack.popIf(m_entry);
    applyZoomState(figure, m_entry.before);
  }
  figure.markTouched();
}

void TZoomStep::undo(TGFigure& figure) { zoomedIn(figure, m_kind == TKind::ZoomOut); }
void TZoomStep::redo(TGFigure& figure) { zoomedIn(figure, m_kind == TKind::ZoomIn); }

std::size_t TZoomStep::bytes() const {
  const auto texts = [](const TZoomState& s) { return std::size_t(s.xFormat.size() + s.yFormat.size()) * sizeof(QChar); };
  return sizeof(*this) + texts(m_entry.before) + texts(m_entry.set);
}
