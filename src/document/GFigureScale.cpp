// The figure's scale changes: axis transforms, multiplication, translation, flips, the exchange
// of X and Y, and the reweighting and exchange of ternary components.
//
// Every operation runs in two walks over the items and the clipboard: the first computes the
// new position of every point, line vertex and error-bar end and stops at the first that cannot
// take the operation; only when none refuses does the second walk write the new positions. So a
// refused operation changes nothing. Objects marked deleted, and the crossing points that
// cropping adds to a line (never stored; the next cropping makes them anew), are left alone. The
// lines and labels the Gibbs triangle and the reciprocal square generate are never touched:
// their next rebuild would undo it.
#include "document/GFigure.h"
#include "document/ScaleChange.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "document/FrameStep.h"
#include "objects/ClassNames.h"
#include "objects/GBmp.h"
#include "objects/GLabel.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"

namespace {

const QString kRefusal = QStringLiteral("CHANGE SCALE\r\nOperation can not be performed :\r\n");

enum class TFailure {
  None,
  Zero,           // 1/X of 0
  NotPositive,    // ln or log of a value not above 0
  ExpRange,       // exp overflows
  Range,          // any other result that is no finite number
  Across,         // 1/X of an error bar whose end lies on the other side of 0
  PercentAtZero,  // a percent error bar whose symbol lands on 0
  SumZero,        // the weighted components add up to 0
  SumRange,       // ... or to no finite number
};

// What one operation does to one axis of a world position.
struct TAxisMap {
  enum Kind { Identity, Transform, Scale, Shift, Mirror };
  Kind kind = Identity;
  TAxisTransformKind transform = TAxisTransformKind::None;
  double a = 0;  // the factor, the offset, or the sum of the limits a mirror keeps

  bool touches() const { return kind != Identity; }
  bool inverse() const { return kind == Transform && transform == TAxisTransformKind::Inverse; }

  TFailure apply(double v, double& out) const {
    switch (kind) {
      case Identity: out = v; return TFailure::None;
      case Scale: out = v * a; break;
      case Shift: out = v + a; break;
      case Mirror: out = a - v; break;
      case Transform:
        if (!std::isfinite(v)) return TFailure::Range;
        switch (transform) {
          case TAxisTransformKind::Inverse:
            if (v == 0) return TFailure::Zero;
            break;
          case TAxisTransformKind::Ln:
          case TAxisTransformKind::Log:
            if (!(v > 0)) return TFailure::NotPositive;
            break;
          case TAxisTransformKind::Exp:
            out = std::exp(v);
            return std::isfinite(out) ? TFailure::None : TFailure::ExpRange;
          case TAxisTransformKind::None: break;
        }
        out = applyAxisTransform(transform, v);
        break;
    }
    return std::isfinite(out) ? TFailure::None : TFailure::Range;
  }

  // An absolute error-bar offset under an affine map: exactly the offset times the slope, so
  // that a translation keeps it and a factor scales it without rounding noise.
  bool affine() const { return kind == Scale || kind == Shift || kind == Mirror; }
  double slope() const { return kind == Scale ? a : kind == Mirror ? -1 : 1; }
};

// One operation on the plane: an axis map on each axis, the exchange of X and Y, or a map of
// the ternary components.
struct TPlaneMap {
  TAxisMap x, y;
  bool exchange = false;
  bool ternary = false;
  std::array<double, 3> weights{1, 1, 1};  // changeABC
  int swapKind = 0;                        // swapABC: 1 A-B, 2 A-C, 3 B-C
  bool touchesX() const { return exchange || ternary || x.touches(); }
  bool touchesY() const { return exchange || ternary || y.touches(); }
};

struct TFailed {
  TFailure failure = TFailure::None;
  bool onX = true;
  explicit operator bool() const { return failure != TFailure::None; }
};

using TAbc = std::array<double, 3>;

TFailure mapComponents(const TPlaneMap& m, const TAbc& in, TAbc& out) {
  if (m.swapKind != 0) {
    out = in;
    const int i = m.swapKind == 3 ? 1 : 0;
    const int j = m.swapKind == 1 ? 1 : 2;
    std::swap(out[static_cast<std::size_t>(i)], out[static_cast<std::size_t>(j)]);
    return TFailure::None;
  }
  double s = 0;
  for (std::size_t k = 0; k < 3; ++k) s += m.weights[k] * in[k];
  if (!std::isfinite(s)) return TFailure::SumRange;
  if (s == 0) return TFailure::SumZero;
  for (std::size_t k = 0; k < 3; ++k) {
    out[k] = m.weights[k] * in[k] / s;
    if (!std::isfinite(out[k])) return TFailure::SumRange;
  }
  return TFailure::None;
}

TAbc componentsOfWorld(double X, double Y) {
  return {::ternaryFromXY(1, X, Y), ::ternaryFromXY(2, X, Y), ::ternaryFromXY(3, X, Y)};
}

void worldOfComponents(const TAbc& c, double& X, double& Y) {
  X = ::xyFromTernary(1, c[0], c[1], c[2]);
  Y = ::xyFromTernary(2, c[0], c[1], c[2]);
}

// A world position under a map that is not ternary.
TFailed mapWorld(const TPlaneMap& m, double X, double Y, double& nX, double& nY) {
  if (m.exchange) {
    nX = Y;
    nY = X;
    return {};
  }
  if (TFailure f = m.x.apply(X, nX); f != TFailure::None) return {f, true};
  if (TFailure f = m.y.apply(Y, nY); f != TFailure::None) return {f, false};
  return {};
}

// A world position through its components under a ternary map.
TFailed mapWorldTernary(const TPlaneMap& m, double X, double Y, double& nX, double& nY) {
  TAbc out{};
  if (TFailure f = mapComponents(m, componentsOfWorld(X, Y), out); f != TFailure::None) return {f, true};
  worldOfComponents(out, nX, nY);
  if (!std::isfinite(nX) || !std::isfinite(nY)) return {TFailure::SumRange, true};
  return {};
}

QString reasonText(const TFailed& f, bool bar) {
  const QString axis = f.onX ? QStringLiteral("X") : QStringLiteral("Y");
  const QString what = (bar ? QStringLiteral("error bar ") : QString()) + axis;
  switch (f.failure) {
    case TFailure::Zero: return what + QStringLiteral(" is numerically equal to 0.");
    case TFailure::NotPositive: return what + QStringLiteral(" is numerically equal or lower than 0.");
    case TFailure::ExpRange: return what + QStringLiteral(" is out of range for exp(") + axis + QStringLiteral(").");
    case TFailure::Range: return what + QStringLiteral(" is out of range.");
    case TFailure::Across: return what + QStringLiteral(" lies across 0.");
    case TFailure::PercentAtZero: return what + QStringLiteral(" in percent at ") + axis + QStringLiteral(" = 0.");
    case TFailure::SumZero:
      return (bar ? QStringLiteral("error bar ") : QString()) +
             QStringLiteral("weighted sum of A, B and C is numerically equal to 0.");
    case TFailure::SumRange:
      return (bar ? QStringLiteral("error bar ") : QString()) +
             QStringLiteral("weighted sum of A, B and C is out of range.");
    case TFailure::None: break;
  }
  return QString();
}

// --- Error bars --------------------------------------------------------------------------------

struct TBars {
  std::array<double, 4> dx{}, dy{};
  int xMode = 0, yMode = 0;
};

double barEnd(double centre, double offset, int mode) {
  return mode == 1 ? centre * (offset + 100) / 100 : centre + offset;
}

// The offset of a bar end from its centre in the bar's mode; a percent offset from a centre of
// 0 has no value.
TFailure barOffset(double end, double centre, int mode, double& out) {
  if (mode == 1) {
    if (centre == 0) return TFailure::PercentAtZero;
    out = 100 * end / centre - 100;
  } else {
    out = end - centre;
  }
  return std::isfinite(out) ? TFailure::None : TFailure::Range;
}

// The corner offsets of one axis under an axis map: each end takes the symbol's map and goes
// back as an offset from the new centre.
TFailed mapBarAxis(const TAxisMap& m, bool onX, double centre, double newCentre, int mode,
                   const std::array<double, 4>& in, std::array<double, 4>& out) {
  for (std::size_t i = 0; i < 4; ++i) {
    if (!m.touches()) {
      out[i] = in[i];
      continue;
    }
    const double end = barEnd(centre, in[i], mode);
    if (m.inverse() && ((end < 0 && centre > 0) || (end > 0 && centre < 0))) return {TFailure::Across, onX};
    double mapped = 0;
    if (TFailure f = m.apply(end, mapped); f != TFailure::None) return {f, onX};
    if (mode == 0 && m.affine()) {
      out[i] = in[i] * m.slope();
    } else if (mode == 1 && m.kind == TAxisMap::Scale) {
      if (newCentre == 0) return {TFailure::PercentAtZero, onX};
      out[i] = in[i];
    } else if (TFailure f = barOffset(mapped, newCentre, mode, out[i]); f != TFailure::None) {
      return {f, onX};
    }
    if (!std::isfinite(out[i])) return {TFailure::Range, onX};
  }
  return {};
}

TFailed mapBars(const TPlaneMap& m, const TGError& e, double cX, double cY, double nX, double nY, TBars& out) {
  TBars in;
  in.xMode = e.getXValueAs();
  in.yMode = e.getYValueAs();
  for (int i = 1; i <= 4; ++i) {
    in.dx[static_cast<std::size_t>(i - 1)] = e.getCornerX(i);
    in.dy[static_cast<std::size_t>(i - 1)] = e.getCornerY(i);
  }
  if (m.exchange) {
    out.dx = in.dy;
    out.dy = in.dx;
    out.xMode = in.yMode;
    out.yMode = in.xMode;
    return {};
  }
  out.xMode = in.xMode;
  out.yMode = in.yMode;
  if (!m.ternary) {
    if (TFailed f = mapBarAxis(m.x, true, cX, nX, in.xMode, in.dx, out.dx)) return f;
    return mapBarAxis(m.y, false, cY, nY, in.yMode, in.dy, out.dy);
  }
  for (std::size_t i = 0; i < 4; ++i) {
    double eX = 0, eY = 0;
    const TFailed f = mapWorldTernary(m, barEnd(cX, in.dx[i], in.xMode), barEnd(cY, in.dy[i], in.yMode), eX, eY);
    if (f) return f;
    if (TFailure g = barOffset(eX, nX, in.xMode, out.dx[i]); g != TFailure::None) return {g, true};
    if (TFailure g = barOffset(eY, nY, in.yMode, out.dy[i]); g != TFailure::None) return {g, false};
  }
  return {};
}

// The renumberings that leave the picture of a bar type as it is (new corner i takes old corner
// p[i]), the unchanged one first: an "I" draws the caps 1-2 and 3-4 and the stem between their
// middles; a polygon runs 1-2-4-3; a "+" draws 1 to 4 and 3 to 2 through the centre.
using TPerm = std::array<int, 4>;

const std::vector<TPerm>& pictureKeepingOrders(int type) {
  static const std::vector<TPerm> capsAndStem = {{0, 1, 2, 3}, {1, 0, 2, 3}, {0, 1, 3, 2}, {1, 0, 3, 2},
                                                 {2, 3, 0, 1}, {3, 2, 0, 1}, {2, 3, 1, 0}, {3, 2, 1, 0}};
  static const std::vector<TPerm> polygon = [] {
    const int cycle[4] = {0, 1, 3, 2};
    std::vector<TPerm> out;
    for (int dir : {1, -1})
      for (int r = 0; r < 4; ++r) {
        TPerm p{};
        for (int k = 0; k < 4; ++k) p[static_cast<std::size_t>(cycle[k])] = cycle[((r + dir * k) % 4 + 4) % 4];
        out.push_back(p);
      }
    return out;
  }();
  static const std::vector<TPerm> cross = {{0, 1, 2, 3}, {3, 1, 2, 0}, {0, 2, 1, 3}, {3, 2, 1, 0},
                                           {1, 0, 3, 2}, {2, 0, 3, 1}, {1, 3, 0, 2}, {2, 3, 0, 1}};
  return type == TGError::typePlus ? cross : type == TGError::typePolygon ? polygon : capsAndStem;
}

// Puts every corner where its number belongs (for "I" and polygon 1 top left, 2 top right,
// 3 bottom left, 4 bottom right; for "+" 1 left, 2 top, 3 bottom, 4 right) among the numberings
// that keep the picture: the one that best agrees with those directions, axes weighed alike.
void renumberCorners(int type, TBars& bars) {
  static const double sxBox[4] = {-1, 1, -1, 1}, syBox[4] = {1, 1, -1, -1};
  static const double sxCross[4] = {-1, 0, 0, 1}, syCross[4] = {0, 1, -1, 0};
  const double* sx = type == TGError::typePlus ? sxCross : sxBox;
  const double* sy = type == TGError::typePlus ? syCross : syBox;
  double wx = 0, wy = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    wx = std::max(wx, std::fabs(bars.dx[i]));
    wy = std::max(wy, std::fabs(bars.dy[i]));
  }
  if (wx == 0) wx = 1;
  if (wy == 0) wy = 1;
  const TPerm* best = nullptr;
  double bestScore = 0;
  for (const TPerm& p : pictureKeepingOrders(type)) {
    double score = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      const auto o = static_cast<std::size_t>(p[i]);
      score += sx[i] * bars.dx[o] / wx + sy[i] * bars.dy[o] / wy;
    }
    if (!best || score > bestScore + 1e-9) {
      best = &p;
      bestScore = score;
    }
  }
  TBars renumbered = bars;
  for (std::size_t i = 0; i < 4; ++i) {
    renumbered.dx[i] = bars.dx[static_cast<std::size_t>((*best)[i])];
    renumbered.dy[i] = bars.dy[static_cast<std::size_t>((*best)[i])];
  }
  bars = renumbered;
}

bool sameCorners(const TGError& made, const TBars& bars) {
  double sx = 0, sy = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    sx = std::max(sx, std::fabs(bars.dx[i]));
    sy = std::max(sy, std::fabs(bars.dy[i]));
  }
  for (int i = 1; i <= 4; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    if (std::fabs(made.getCornerX(i) - bars.dx[k]) > 1e-9 * sx) return false;
    if (std::fabs(made.getCornerY(i) - bars.dy[k]) > 1e-9 * sy) return false;
  }
  return true;
}

// Writes the mapped corners, renumbered, and the entry mode that keeps them: the FIG file keeps
// only the extents of modes 0 (950EXP) and 1 (970EXP), so a mode stays only while its extents
// still make these corners; else the four extents (1) or the four points (2).
void storeBars(TGError& e, TBars bars) {
  renumberCorners(e.getType(), bars);
  e.setXValueAs(bars.xMode);
  e.setYValueAs(bars.yMode);
  TGError made;
  made.setType(e.getType());
  const double left = std::fabs(bars.dx[0]), right = std::fabs(bars.dx[3]);
  const double below = std::fabs(bars.dy[2]), above = std::fabs(bars.dy[1]);
  if (e.getEnteredAs() == 0) {
    made.setSymmetric(left, below);
    if (sameCorners(made, bars)) {
      e.setSymmetric(left, below);
      return;
    }
  }
  if (e.getEnteredAs() <= 1) {
    made.setAsymmetric(left, right, below, above);
    if (sameCorners(made, bars)) {
      e.setEnteredAs(1);
      e.setAsymmetric(left, right, below, above);
      return;
    }
  }
  e.setEnteredAs(2);
  for (int i = 1; i <= 4; ++i) {
    e.setCornerX(i, bars.dx[static_cast<std::size_t>(i - 1)]);
    e.setCornerY(i, bars.dy[static_cast<std::size_t>(i - 1)]);
  }
}

// --- Labels ------------------------------------------------------------------------------------

// An angle brought into -180 (excluded) .. 180.
double principalAngle(double degrees) {
  double a = std::fmod(degrees, 360.0);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

// The mirror image of a text direction about the triangle's axis through the corner that stays.
double swappedAngle(int kind, double theta) {
  double a = (kind == 1 ? 300.0 : kind == 2 ? 60.0 : 0.0) - theta;
  if (a > 360) a -= 360;
  if (a < -360) a += 360;
  return a;
}

// --- The walk ------------------------------------------------------------------------------------

class TScaleWalk {
 public:
  TScaleWalk(TGFigure& figure, const TPlaneMap& map) : m_figure(figure), m_map(map) {}

  // The first object that cannot take the map, as "description : reason"; empty when none.
  QString check() {
    m_apply = false;
    walk();
    return m_refusal;
  }
  // Writes the new positions; answers whether any object was changed.
  bool apply() {
    m_apply = true;
    m_changed = 0;
    walk();
    return m_changed > 0;
  }

 private:
  void walk() {
    m_refusal.clear();
    for (TObjectList* list : {&m_figure.getItems(), &m_figure.getClipboard()}) {
      m_clipboard = list == &m_figure.getClipboard();
      for (const auto& e : *list) {
        if (!e || e->isDeleted()) continue;
        if (!visit(*e)) return;
      }
    }
  }

  QString name(const TGDraw& object) const {
    return object.getDescription() + (m_clipboard ? QStringLiteral(" (clipboard)") : QString());
  }

  bool refuse(const QString& who, const TFailed& f, bool bar) {
    m_refusal = who + QStringLiteral(" : ") + reasonText(f, bar);
    return false;
  }

  bool visit(TGDraw& e) {
    const QString cls = e.getClassName();
    if (cls == kTGLine) return visitLine(static_cast<TGLine&>(e));
    if (isPointLikeClass(cls)) return visitPoint(static_cast<TGPoint&>(e), cls);
    return true;
  }

  bool visitLine(TGLine& line) {
    if (m_map.ternary) return visitTernaryVertices(line);
    bool ok = true;
    int ordinal = 0;
    line.forEachVertex([&](auto& v) {
      if (!ok || !v.isStored()) return;
      ++ordinal;
      double nX = 0, nY = 0;
      if (TFailed f = mapWorld(m_map, v.getX(), v.getY(), nX, nY)) {
        ok = refuse(name(line) + QStringLiteral(" vertex ") + QString::number(ordinal), f, false);
        return;
      }
      if (m_apply) {
        v.setXY(nX, nY);
        ++m_changed;
      }
    });
    return ok;
  }

  // Only vertices given by their components follow a component change.
  bool visitTernaryVertices(TGLine& line) {
    bool ok = true;
    int ordinal = 0;
    line.forEachVertex([&](auto& v) {
      if (!ok || !v.isStored()) return;
      ++ordinal;
      if (!v.hasTernaryCoordinates()) return;
      TAbc out{};
      if (TFailure f = mapComponents(m_map, {v.getXA(), v.getXB(), v.getXC()}, out); f != TFailure::None) {
        ok = refuse(name(line) + QStringLiteral(" vertex ") + QString::number(ordinal), {f, true}, false);
        return;
      }
      if (!m_apply) return;
      double X = 0, Y = 0;
      worldOfComponents(out, X, Y);
      v.setABC(out[0], out[1], out[2]);
      v.setXY(X, Y);
      ++m_changed;
    });
    return ok;
  }

  bool visitPoint(TGPoint& p, const QString& cls) {
    double cX = p.getX(), cY = p.getY();
    double nX = 0, nY = 0;
    TAbc newAbc{};
    bool converted = false;
    if (m_map.ternary) {
      TAbc abc{};
      if (p.hasTernaryCoordinates()) {
        abc = {p.getXA(), p.getXB(), p.getXC()};
        worldOfComponents(abc, cX, cY);
      } else if (cls != kTGPoint && p.isInsideTriangle()) {
        abc = componentsOfWorld(cX, cY);
        converted = true;
      } else {
        return true;
      }
      if (TFailure f = mapComponents(m_map, abc, newAbc); f != TFailure::None) return refuse(name(p), {f, true}, false);
      worldOfComponents(newAbc, nX, nY);
      if (m_apply && converted) traceConversion(p, cls, abc);
    } else if (TFailed f = mapWorld(m_map, cX, cY, nX, nY)) {
      return refuse(name(p), f, false);
    }

    TBars bars;
    TGError* e = cls == kTGSymbol ? static_cast<TGSymbol&>(p).getErrorBars() : nullptr;
    if (e)
      if (TFailed f = mapBars(m_map, *e, cX, cY, nX, nY, bars)) return refuse(name(p), f, true);

    if (!m_apply) return true;
    ++m_changed;
    if (m_map.ternary) p.setABC(newAbc[0], newAbc[1], newAbc[2]);
    p.setXY(nX, nY);
    if (e) storeBars(*e, bars);
    if (cls == kTGLabel) {
      auto& label = static_cast<TGLabel&>(p);
      if (m_map.exchange) label.setAngle(principalAngle(90 - label.getTextAngle()));
      if (m_map.swapKind != 0) label.setAngle(swappedAngle(m_map.swapKind, label.getTextAngle()));
    }
    return true;
  }

  void traceConversion(const TGPoint& p, const QString& cls, const TAbc& abc) const {
    const QString what = cls == kTGLabel    ? QStringLiteral("Label")
                         : cls == kTGSymbol ? QStringLiteral("Symbol")
                                            : QStringLiteral("Bitmap");
    m_figure.writeDebugColored(clBlue, what + QStringLiteral(" converted : ") + p.getDescription());
    static const char* const names[3] = {"             XA : ", "             XB : ", "             XC : "};
    for (std::size_t k = 0; k < 3; ++k)
      m_figure.writeDebugColored(clBlue, QString::fromLatin1(names[k]) + generalFloat(abc[k]));
  }

  TGFigure& m_figure;
  const TPlaneMap& m_map;
  bool m_apply = false;
  bool m_clipboard = false;
  int m_changed = 0;
  QString m_refusal;
};

TScaleOutcome refused(const QString& reason) {
  showWarning(kRefusal + reason);
  return TScaleOutcome::Refused;
}

TScaleOutcome outcome(bool changed) { return changed ? TScaleOutcome::Changed : TScaleOutcome::Unchanged; }

// Checks every object first; only when none refuses are they changed, frameChange first.
template <class FrameChange>
TScaleOutcome runWalk(TGFigure& figure, const TPlaneMap& map, FrameChange frameChange) {
  TScaleWalk walk(figure, map);
  const QString refusal = walk.check();
  if (!refusal.isEmpty()) return refused(refusal);
  const bool frameChanged = frameChange();
  const bool objectsChanged = walk.apply();
  return outcome(frameChanged || objectsChanged);
}

bool finiteAll(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

TScaleOutcome changeScaleOf(TGFigure& fig, const QString& text) {
  TGFrame* frame = fig.getFrame();
  const TAxisTransform t = parseAxisTransform(text);
  if (t.kind == TAxisTransformKind::None || !frame) return TScaleOutcome::Unchanged;
  if (fig.isTernaryFigure() || fig.getTernFrame())
    return refused(QStringLiteral("The Gibbs triangle cannot follow this transform."));
  if (fig.isReciprocalFigure() || fig.getRecipFrame())
    return refused(QStringLiteral("The reciprocal square cannot follow this transform."));
  const QString answer = frame->checkTransform(text);
  if (answer != QLatin1String("OK")) return refused(answer);
  const double lo = t.onX ? frame->getXMin() : frame->getYMin();
  const double hi = t.onX ? frame->getXMax() : frame->getYMax();
  if (t.kind == TAxisTransformKind::Inverse && ((lo < 0 && hi > 0) || (lo > 0 && hi < 0))) {
    const QString axis = t.onX ? QStringLiteral("X") : QStringLiteral("Y");
    return refused(QStringLiteral("Frame ") + axis + QStringLiteral("(min) and ") + axis +
                   QStringLiteral("(max) lie on both sides of 0."));
  }
  TPlaneMap map;
  TAxisMap& axis = t.onX ? map.x : map.y;
  axis.kind = TAxisMap::Transform;
  axis.transform = t.kind;
  return runWalk(fig, map, [&] {
    frame->transformAxis(text);
    return true;
  });
}

TScaleOutcome multiplyAxesOf(TGFigure& fig, double factorX, double factorY) {
  if (factorX == 0 || !std::isfinite(factorX)) return refused(QStringLiteral("X multiplication factor is not valid."));
  if (factorY == 0 || !std::isfinite(factorY)) return refused(QStringLiteral("Y multiplication factor is not valid."));
  if (factorX == 1 && factorY == 1) return TScaleOutcome::Unchanged;
  TGFrame& f = *fig.getFrame();
  if (!finiteAll({f.getXMin() * factorX, f.getXMax() * factorX}))
    return refused(QStringLiteral("Frame X(min) or X(max) is out of range."));
  if (!finiteAll({f.getYMin() * factorY, f.getYMax() * factorY}))
    return refused(QStringLiteral("Frame Y(min) or Y(max) is out of range."));
  TPlaneMap map;
  if (factorX != 1) map.x = {TAxisMap::Scale, TAxisTransformKind::None, factorX};
  if (factorY != 1) map.y = {TAxisMap::Scale, TAxisTransformKind::None, factorY};
  return runWalk(fig, map, [&] {
    // The steps follow the factor, so ticks, numbers and grid keep their places; a step that
    // would be no positive number keeps its value (the setters see to it).
    const double ax = std::fabs(factorX), ay = std::fabs(factorY);
    f.setLimits(f.getXMin() * factorX, f.getXMax() * factorX, f.getYMin() * factorY, f.getYMax() * factorY, f.getZMin(),
                f.getZMax());
    if (std::isfinite(f.getXInc() * ax)) f.setXInc(f.getXInc() * ax);
    if (std::isfinite(f.getXLabel() * ax)) f.setXLabel(f.getXLabel() * ax);
    if (std::isfinite(f.getXGrid() * ax)) f.setXGrid(f.getXGrid() * ax);
    if (std::isfinite(f.getYInc() * ay)) f.setYInc(f.getYInc() * ay);
    if (std::isfinite(f.getYLabel() * ay)) f.setYLabel(f.getYLabel() * ay);
    if (std::isfinite(f.getYGrid() * ay)) f.setYGrid(f.getYGrid() * ay);
    // A negative factor turns the limits round; the file and every reader want them in order.
    f.orderLimits();
    return true;
  });
}

TScaleOutcome translateAxesOf(TGFigure& fig, double dX, double dY) {
  if (!std::isfinite(dX)) return refused(QStringLiteral("X translation is not valid."));
  if (!std::isfinite(dY)) return refused(QStringLiteral("Y translation is not valid."));
  if (dX == 0 && dY == 0) return TScaleOutcome::Unchanged;
  TGFrame& f = *fig.getFrame();
  if (!finiteAll({f.getXMin() + dX, f.getXMax() + dX}))
    return refused(QStringLiteral("Frame X(min) or X(max) is out of range."));
  if (!finiteAll({f.getYMin() + dY, f.getYMax() + dY}))
    return refused(QStringLiteral("Frame Y(min) or Y(max) is out of range."));
  TPlaneMap map;
  if (dX != 0) map.x = {TAxisMap::Shift, TAxisTransformKind::None, dX};
  if (dY != 0) map.y = {TAxisMap::Shift, TAxisTransformKind::None, dY};
  return runWalk(fig, map, [&] {
    f.setLimits(f.getXMin() + dX, f.getXMax() + dX, f.getYMin() + dY, f.getYMax() + dY, f.getZMin(), f.getZMax());
    return true;
  });
}

TScaleOutcome flipOf(TGFigure& fig, bool onX) {
  const TGFrame& f = *fig.getFrame();
  TPlaneMap map;
  (onX ? map.x : map.y) = {TAxisMap::Mirror, TAxisTransformKind::None,
                           onX ? f.getXMin() + f.getXMax() : f.getYMin() + f.getYMax()};
  return runWalk(fig, map, [] { return false; });
}

TScaleOutcome rotateXYOf(TGFigure& fig) {
  TPlaneMap map;
  map.exchange = true;
  return runWalk(fig, map, [] { return false; });
}

TScaleOutcome changeABCOf(TGFigure& fig, double factorA, double factorB, double factorC) {
  if (!fig.getTernFrame()) return TScaleOutcome::Unchanged;
  const double factors[3] = {factorA, factorB, factorC};
  static const char* const names[3] = {"A", "B", "C"};
  for (int k = 0; k < 3; ++k)
    if (factors[k] == 0 || !std::isfinite(factors[k]))
      return refused(QString::fromLatin1(names[k]) + QStringLiteral("-Axis multiplicator is not valid."));
  TPlaneMap map;
  map.ternary = true;
  map.weights = {factorA, factorB, factorC};
  return runWalk(fig, map, [] { return false; });
}

TScaleOutcome swapABCOf(TGFigure& fig, int kind) {
  TGTernFrame* tern = fig.getTernFrame();
  if (!tern || kind < 1 || kind > 3) return TScaleOutcome::Unchanged;
  TPlaneMap map;
  map.ternary = true;
  map.swapKind = kind;
  const int i = kind == 3 ? 2 : 1;
  const int j = kind == 1 ? 2 : 3;
  return runWalk(fig, map, [&] {
    // The triangle's settings and the component names go with their components, so that the
    // corner titles keep naming the right ones.
    const double oldCentreX = tern->getCentreX(), oldCentreY = tern->getCentreY();
    const double oldMagnification = tern->getMagnification();
    tern->exchangeComponents(i, j);
    static const char* const letters[3] = {"A", "B", "C"};
    const QString li = QString::fromLatin1(letters[i - 1]), lj = QString::fromLatin1(letters[j - 1]);
    const QString ni = fig.getComponentName(li);
    fig.setComponentName(li, fig.getComponentName(lj));
    fig.setComponentName(lj, ni);
    // A part of the triangle shown alone has moved: the view follows it as when the triangle
    // is edited.
    if (tern->getCentreX() != oldCentreX || tern->getCentreY() != oldCentreY ||
        tern->getMagnification() != oldMagnification)
      centreViewOnTriangle(fig);
    return true;
  });
}

}  // namespace

TScaleOutcome runScaleOperation(TGFigure& figure, const TScaleOperation& op) {
  if (!figure.getFrame()) return TScaleOutcome::Unchanged;
  switch (op.kind) {
    case TScaleOperation::ChangeScale: return changeScaleOf(figure, op.transform);
    case TScaleOperation::MultiplyAxes: return multiplyAxesOf(figure, op.a, op.b);
    case TScaleOperation::TranslateAxes: return translateAxesOf(figure, op.a, op.b);
    case TScaleOperation::FlipX: return flipOf(figure, true);
    case TScaleOperation::FlipY: return flipOf(figure, false);
    case TScaleOperation::RotateXY: return rotateXYOf(figure);
    case TScaleOperation::SwapAxis:
      figure.getFrame()->swapAxes();
      rotateXYOf(figure);
      return TScaleOutcome::Changed;
    case TScaleOperation::ChangeABC: return changeABCOf(figure, op.a, op.b, op.c);
    case TScaleOperation::SwapABC: return swapABCOf(figure, op.swapKind);
  }
  return TScaleOutcome::Unchanged;
}

// ---------------------------------------------------------------------------------------------
// The figure's operations

namespace {
bool changed(TGFigure& figure, const TScaleOperation& op) {
  return runScaleOperation(figure, op) == TScaleOutcome::Changed;
}
}  // namespace

bool TGFigure::changeScale(const QString& transform) {
  TScaleOperation op = TScaleOperation::make(TScaleOperation::ChangeScale);
  op.transform = transform;
  return changed(*this, op);
}
bool TGFigure::multiplyAxes(double factorX, double factorY) {
  return changed(*this, TScaleOperation::make(TScaleOperation::MultiplyAxes, factorX, factorY));
}
bool TGFigure::translateAxes(double dX, double dY) {
  return changed(*this, TScaleOperation::make(TScaleOperation::TranslateAxes, dX, dY));
}
bool TGFigure::flipX() { return changed(*this, TScaleOperation::make(TScaleOperation::FlipX)); }
bool TGFigure::flipY() { return changed(*this, TScaleOperation::make(TScaleOperation::FlipY)); }
bool TGFigure::rotateXY() { return changed(*this, TScaleOperation::make(TScaleOperation::RotateXY)); }
bool TGFigure::swapAxis() { return changed(*this, TScaleOperation::make(TScaleOperation::SwapAxis)); }
bool TGFigure::changeABC(double factorA, double factorB, double factorC) {
  return changed(*this, TScaleOperation::make(TScaleOperation::ChangeABC, factorA, factorB, factorC));
}
bool TGFigure::swapABC(int kind) {
  TScaleOperation op = TScaleOperation::make(TScaleOperation::SwapABC);
  op.swapKind = kind;
  return changed(*this, op);
}
