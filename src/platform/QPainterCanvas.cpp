/*
 * Draws lines, boxes, ellipses, polygons, arcs, text and pictures through a QPainter, with exact
 * pixels where the device allows raster operations. A shape method builds a TShape that holds both
 * pixel producers and painter paths, and drawShape() picks the raster, smooth or vector way to
 * paint it. Producers work out pixel rectangles and push them into a sink, which fills them, marks
 * them in a mask or thins them to a hatch. Pen, brush, font and pen position are members read at
 * the moment of drawing, so they must be set before the call.
 */
#include "platform/QPainterCanvas.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "platform/Numbers.h"

namespace {

using i64 = std::int64_t;
using Mode = QPainter::CompositionMode;

constexpr uchar kFillMark = 100;
constexpr uchar kPenMark = 200;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

// How a raster mode paints on pixels. Idempotent modes give the same pixel whether a pixel is
// painted once or twice, so overlaps inside one call do no harm; the others (the inverting and
// mixing modes) need every pixel exactly once.
struct TModeRule {
  bool draws = true;
  Mode mode = QPainter::CompositionMode_SourceOver;
  bool idempotent = true;
  // When set, this colour replaces both the pen's and the brush's.
  std::optional<TColor> forced;
};

// The third value follows from applying the operation twice. Xor with 3 turns 5 into 6 and then
// back into 5, so it is not idempotent; or with 3 turns 5 into 7 and leaves it at 7, so it is.
TModeRule rasterRule(TPenMode m) {
  using P = QPainter;
  switch (m) {
    case pmBlack: return {true, P::CompositionMode_SourceOver, true, clBlack};
    case pmWhite: return {true, P::CompositionMode_SourceOver, true, clWhite};
    case pmNop: return {false, P::CompositionMode_SourceOver, true, std::nullopt};
    case pmNot: return {true, P::RasterOp_NotDestination, false, std::nullopt};
    case pmCopy: return {true, P::CompositionMode_SourceOver, true, std::nullopt};
    case pmNotCopy: return {true, P::RasterOp_NotSource, true, std::nullopt};
    case pmMergePenNot: return {true, P::RasterOp_SourceOrNotDestination, false, std::nullopt};
    case pmMaskPenNot: return {true, P::RasterOp_SourceAndNotDestination, false, std::nullopt};
    case pmMergeNotPen: return {true, P::RasterOp_NotSourceOrDestination, true, std::nullopt};
    case pmMaskNotPen: return {true, P::RasterOp_NotSourceAndDestination, true, std::nullopt};
    case pmMerge: return {true, P::RasterOp_SourceOrDestination, true, std::nullopt};
    case pmNotMerge: return {true, P::RasterOp_NotSourceAndNotDestination, false, std::nullopt};
    case pmMask: return {true, P::RasterOp_SourceAndDestination, true, std::nullopt};
    case pmNotMask: return {true, P::RasterOp_NotSourceOrNotDestination, false, std::nullopt};
    case pmXor: return {true, P::RasterOp_SourceXorDestination, false, std::nullopt};
    case pmNotXor: return {true, P::RasterOp_NotSourceXorDestination, false, std::nullopt};
  }
  return {true, P::CompositionMode_SourceOver, true, std::nullopt};
}

// Vector devices cannot mix with what is below. The inverting modes only serve rubber bands on
// the screen, so they draw nothing there; every other mode draws as a plain copy.
TModeRule vectorRule(TPenMode m) {
  switch (m) {
    case pmNop:
    case pmNot:
    case pmXor:
    case pmNotXor: return {false, QPainter::CompositionMode_SourceOver, true, std::nullopt};
    case pmBlack: return {true, QPainter::CompositionMode_SourceOver, true, clBlack};
    case pmWhite: return {true, QPainter::CompositionMode_SourceOver, true, clWhite};
    default: return {true, QPainter::CompositionMode_SourceOver, true, std::nullopt};
  }
}

Qt::BrushStyle qtBrushStyle(TBrushStyle s) {
  switch (s) {
    case bsSolid: return Qt::SolidPattern;
    case bsClear: return Qt::NoBrush;
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
  }
  return Qt::SolidPattern;
}

// Only solid and inside-frame pens get wide. A dashed or dotted pen counts as thin whatever its
// width, and is drawn one pixel wide with its dashes.
bool isWidePen(const TCanvasPen& p) {
  return p.width > 1 && (p.style == psSolid || p.style == psInsideFrame);
}

// The on and off runs of thin styled pens, in pixels: dash 18/6, dot 3/3, dash-dot 9/6/3/6,
// dash-dot-dot 9/3/3/3/3/3. Empty for solid pens. Every device draws these same dashes.
const std::vector<int>& dashRuns(TPenStyle s) {
  static const std::vector<int> kSolid;
  static const std::vector<int> kDash{18, 6};
  static const std::vector<int> kDot{3, 3};
  static const std::vector<int> kDashDot{9, 6, 3, 6};
  static const std::vector<int> kDashDotDot{9, 3, 3, 3, 3, 3};
  switch (s) {
    case psDash: return kDash;
    case psDot: return kDot;
    case psDashDot: return kDashDot;
    case psDashDotDot: return kDashDotDot;
    default: return kSolid;
  }
}

// The same pattern one entry a pixel, for the pixel-exact strokes; solid pens have none.
const std::vector<bool>& dashBits(TPenStyle s) {
  static const std::array<std::vector<bool>, psDashDotDot + 1> kBits = [] {
    std::array<std::vector<bool>, psDashDotDot + 1> table;
    for (int style = psDash; style <= psDashDotDot; ++style) {
      bool on = true;
      for (int r : dashRuns(static_cast<TPenStyle>(style))) {
        table[static_cast<size_t>(style)].insert(table[static_cast<size_t>(style)].end(), static_cast<size_t>(r), on);
        on = !on;
      }
    }
    return table;
  }();
  return s >= psDash && s <= psDashDotDot ? kBits[static_cast<size_t>(s)] : kBits[psSolid];
}

bool dashOn(const std::vector<bool>& bits, i64 k) {
  if (bits.empty()) return true;
  const i64 n = static_cast<i64>(bits.size());
  // The second modulo brings a negative position into range: k = -1 with n = 6 gives -1, then 5.
  return bits[static_cast<size_t>(((k % n) + n) % n)];
}

// Nearest integer to a / b (b > 0), halves upwards, without overflow for any int coordinates.
i64 roundDiv(__int128 a, i64 b) {
  const __int128 num = 2 * a + b;
  const __int128 den = 2 * static_cast<__int128>(b);
  __int128 q = num / den;
  // Integer division truncates towards zero, so a negative quotient with a remainder is moved down
  // to its floor: a = -5, b = 4 gives -6 / 8 = 0 and then -1.
  if (num % den != 0 && num < 0) --q;
  return static_cast<i64>(q);
}

// Receives pixel rectangles (w, h > 0) that lie inside the clip the producer was given.
class TRectSink {
 public:
  virtual ~TRectSink() = default;
  virtual void add(int x, int y, int w, int h) = 0;
};

// The pixels are combined by whatever composition mode the painter has at the time of the call, so
// the mode must be set before a producer runs.
class TPainterSink final : public TRectSink {
 public:
  TPainterSink(QPainter* p, const QBrush& brush) : m_p(p), m_brush(brush) {}
  void add(int x, int y, int w, int h) override { m_p->fillRect(QRect(x, y, w, h), m_brush); }

 private:
  QPainter* m_p;
  QBrush m_brush;
};

// Marks pixels in a grey mask whose top-left pixel is at origin.
class TMaskSink final : public TRectSink {
 public:
  TMaskSink(QImage& mask, QPoint origin, uchar value) : m_mask(mask), m_origin(origin), m_value(value) {}
  void add(int x, int y, int w, int h) override {
    // Parts outside the mask are cut off; when nothing is left, bottom lies above top and the loop
    // does not run.
    const QRect r = QRect(x - m_origin.x(), y - m_origin.y(), w, h) & m_mask.rect();
    for (int row = r.top(); row <= r.bottom(); ++row)
      std::memset(m_mask.scanLine(row) + r.left(), m_value, static_cast<size_t>(r.width()));
  }

 private:
  QImage& m_mask;
  QPoint m_origin;
  uchar m_value;
};

// Sends the part of an inclusive pixel box inside clip.
void addClipped(TRectSink& sink, const QRect& clip, i64 x0, i64 y0, i64 x1, i64 y1) {
  x0 = std::max<i64>(x0, clip.left());
  y0 = std::max<i64>(y0, clip.top());
  x1 = std::min<i64>(x1, clip.right());
  y1 = std::min<i64>(y1, clip.bottom());
  if (x0 > x1 || y0 > y1) return;
  sink.add(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0 + 1),
           static_cast<int>(y1 - y0 + 1));
}

// Joins single pixels into horizontal or vertical runs.
class TRunBuilder {
 public:
  explicit TRunBuilder(TRectSink& sink) : m_sink(sink) {}
  ~TRunBuilder() { flush(); }
  void pixel(int px, int py) {
    if (m_active) {
      if (m_h == 1 && py == m_y && px == m_x + m_w) { ++m_w; return; }
      if (m_h == 1 && py == m_y && px == m_x - 1) { --m_x; ++m_w; return; }
      if (m_w == 1 && px == m_x && py == m_y + m_h) { ++m_h; return; }
      if (m_w == 1 && px == m_x && py == m_y - 1) { --m_y; ++m_h; return; }
      flush();
    }
    m_active = true;
    m_x = px;
    m_y = py;
    m_w = m_h = 1;
  }
  void flush() {
    if (m_active) m_sink.add(m_x, m_y, m_w, m_h);
    m_active = false;
  }

 private:
  TRectSink& m_sink;
  bool m_active = false;
  int m_x = 0, m_y = 0, m_w = 0, m_h = 0;
};

// The 8 x 8 hatches of hatched brushes, fixed to the device's origin. Only the lines are
// painted: the gaps keep what lies below, in every raster mode.
bool hatchOn(TBrushStyle s, int x, int y) {
  // Masking with 7 gives the position within the 8-pixel period, for negative coordinates too. At
  // x = 11, y = 3 the difference 8 masks to 0, so the pixel lies on a forward diagonal.
  const int h = y & 7, v = x & 7, fd = (x - y) & 7, bd = (x + y) & 7;
  switch (s) {
    case bsHorizontal: return h == 0;
    case bsVertical: return v == 0;
    case bsFDiagonal: return fd == 0;
    case bsBDiagonal: return bd == 0;
    case bsCross: return h == 0 || v == 0;
    case bsDiagCross: return fd == 0 || bd == 0;
    case bsSolid:
    case bsClear: break;
  }
  return true;
}

bool isHatch(TBrushStyle s) { return s != bsSolid && s != bsClear; }

class THatchSink final : public TRectSink {
 public:
  THatchSink(TRectSink& inner, TBrushStyle style) : m_runs(inner), m_style(style) {}
  void add(int x, int y, int w, int h) override {
    for (int yy = y; yy < y + h; ++yy) {
      for (int xx = x; xx < x + w; ++xx)
        if (hatchOn(m_style, xx, yy)) m_runs.pixel(xx, yy);
      // Leaves nothing pending when add() returns, so hatch pixels reach the inner sink before the
      // caller paints anything else.
      m_runs.flush();
    }
  }

 private:
  TRunBuilder m_runs;
  TBrushStyle m_style;
};

// Thin lines, pixel by pixel. A segment leaves out its end pixel, so a closed path touches each
// vertex once and consecutive segments never share a pixel. Only the part inside clip is
// walked, so a line with far-away ends costs no more than one across the device.
class TThinStroker {
 public:
  TThinStroker(const QRect& clip, TPenStyle style, TRectSink& sink)
      : m_clip(clip), m_bits(dashBits(style)), m_runs(sink) {}

  // Steps one pixel at a time along the longer axis and rounds the position on the other. From
  // (0,0) to (4,2) the minor values 0, 0.5, 1 and 1.5 round to 0, 1, 1 and 2, giving (0,0), (1,1),
  // (2,1), (3,2); the end (4,2) is added only with includeEnd.
  void segment(int x0, int y0, int x1, int y1, bool includeEnd) {
    const i64 dx = i64(x1) - x0, dy = i64(y1) - y0;
    const i64 adx = std::llabs(dx), ady = std::llabs(dy);
    const i64 n = std::max(adx, ady);
    const i64 count = includeEnd ? n + 1 : n;
    if (count == 0) return;
    const bool xMajor = adx >= ady;
    const i64 major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
    const i64 dMajor = xMajor ? dx : dy, dMinor = xMajor ? dy : dx;
    const i64 s = dMajor >= 0 ? 1 : -1;
    const i64 lo = xMajor ? m_clip.left() : m_clip.top();
    const i64 hi = xMajor ? m_clip.right() : m_clip.bottom();
    const i64 mlo = xMajor ? m_clip.top() : m_clip.left();
    const i64 mhi = xMajor ? m_clip.bottom() : m_clip.right();
    // Solves for the steps whose major coordinate lies in the clip. Going down from 10 with the
    // clip ending at 7, t0 is 10 - 7 = 3, the step that lands on 7.
    i64 t0 = s > 0 ? lo - major0 : major0 - hi;
    i64 t1 = s > 0 ? hi - major0 : major0 - lo;
    t0 = std::max<i64>(t0, 0);
    t1 = std::min<i64>(t1, count - 1);
    for (i64 t = t0; t <= t1; ++t) {
      // The product of a full int span and a step can exceed 64 bits, hence the 128-bit type. A
      // single-pixel segment has n = 0 and must not reach the division.
      const i64 minor = n == 0 ? minor0 : minor0 + roundDiv(static_cast<__int128>(dMinor) * t, n);
      // The dash position counts from the segment's true start and not from the clip edge, so the
      // pattern stays put when the clip changes.
      if (minor < mlo || minor > mhi || !dashOn(m_bits, m_k + t)) continue;
      const int major = static_cast<int>(major0 + s * t);
      if (xMajor)
        m_runs.pixel(major, static_cast<int>(minor));
      else
        m_runs.pixel(static_cast<int>(minor), major);
    }
    // Advances by the whole length, clipped pixels included, to keep the next segment in phase.
    m_k += count;
  }

  void closedPath(const std::vector<TPixel>& p) {
    // A segment from a point to itself is empty without its end, so a lone point asks for the end
    // to get its one pixel.
    if (p.size() == 1) segment(p[0].x, p[0].y, p[0].x, p[0].y, true);
    for (size_t i = 0; i < p.size() && p.size() > 1; ++i) {
      const TPixel& a = p[i];
      const TPixel& b = p[(i + 1) % p.size()];
      segment(a.x, a.y, b.x, b.y, false);
    }
  }

  // The last point's pixel stays unpainted, as in lineTo(), so a line that carries on from there
  // paints it only once.
  void openPath(const std::vector<TPixel>& p) {
    for (size_t i = 0; i + 1 < p.size(); ++i) segment(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, false);
  }

  void flush() { m_runs.flush(); }

 private:
  QRect m_clip;
  const std::vector<bool>& m_bits;
  TRunBuilder m_runs;
  // Pixels walked so far along the path, visible or not; the position in the dash pattern.
  i64 m_k = 0;
};

// A normalised box, right and bottom exclusive, in 64 bits so that far-away boxes do not overflow.
struct TBox {
  i64 x1, y1, x2, y2;
  // The two corners may come in any order.
  TBox(int ax, int ay, int bx, int by)
      : x1(std::min(ax, bx)), y1(std::min(ay, by)), x2(std::max(ax, bx)), y2(std::max(ay, by)) {}
  i64 width() const { return x2 - x1; }
  i64 height() const { return y2 - y1; }
  bool empty() const { return x2 <= x1 || y2 <= y1; }
};

// The pixels of the ellipse in a box, row by row: a pixel belongs when its centre lies inside.
struct TEllipseRows {
  double cx, cy, a, b;
  i64 top, bottom;  // rows top .. bottom - 1
  explicit TEllipseRows(const TBox& box)
      : cx((box.x1 + box.x2) / 2.0),
        cy((box.y1 + box.y2) / 2.0),
        a(box.width() / 2.0),
        b(box.height() / 2.0),
        top(box.y1),
        bottom(box.y2) {}
  // Gives the first and last pixel of row y, which count only when the result is true. In a 4 x 4
  // box at the origin, row 0 has v = -0.75 and half width 1.32, so its pixels are ceil(0.18) = 1
  // to floor(2.82) = 2; row 1 has half width 1.94 and runs from 0 to 3.
  bool row(i64 y, i64& left, i64& right) const {
    if (y < top || y >= bottom || a <= 0 || b <= 0) return false;
    const double v = (static_cast<double>(y) + 0.5 - cy) / b;
    const double q = 1 - v * v;
    if (q < 0) return false;
    const double hw = a * std::sqrt(q);
    left = static_cast<i64>(std::ceil(cx - hw - 0.5));
    right = static_cast<i64>(std::floor(cx + hw - 0.5));
    return left <= right;
  }
};

// Which outline pixels of an ellipse are drawn: all, or those of an arc, and the dash pattern
// measured along the curve (angle times mean radius), so that clipping does not shift it.
struct TCurveFilter {
  bool arc = false;
  double start = 0;     // radians, counter-clockwise, y up
  double sweep = kTwoPi;
  // Points into the static dash table, so copies of the filter stay valid; null or empty means
  // solid.
  const std::vector<bool>* bits = nullptr;
  // When true, emitEllipse() can send whole runs and skip the angle of single pixels.
  bool all() const { return !arc && (!bits || bits->empty()); }
};

// fmod keeps the sign of its argument, so a negative remainder gets one more turn: -90 degrees
// becomes 270.
double normAngle(double a) {
  a = std::fmod(a, kTwoPi);
  if (a < 0) a += kTwoPi;
  return a;
}

// Fill (inside the outline when there is one) and one-pixel outline of an ellipse.
void emitEllipse(const TEllipseRows& e, const QRect& clip, TRectSink* fill, bool fillInsideOutline,
                 TRectSink* outline, const TCurveFilter& filter) {
  const i64 yFrom = std::max<i64>(e.top, clip.top());
  const i64 yTo = std::min<i64>(e.bottom - 1, clip.bottom());
  // Needed only for outlines tested pixel by pixel; its destructor sends the last run when the
  // function returns.
  std::optional<TRunBuilder> runs;
  if (outline && !filter.all()) runs.emplace(*outline);
  const double meanRadius = (e.a + e.b) / 2;
  for (i64 y = yFrom; y <= yTo; ++y) {
    i64 L, R, Lu, Ru, Ld, Rd;
    if (!e.row(y, L, R)) continue;
    i64 iL = L + 1, iR = R - 1;
    // A pixel is inside when its left, right, upper and lower neighbours all belong to the
    // ellipse. In the 4 x 4 example row 1 spans 0 to 3 and row 0 spans 1 to 2, so the inside is 1
    // to 2 and the outline keeps pixels 0 and 3.
    if (e.row(y - 1, Lu, Ru) && e.row(y + 1, Ld, Rd)) {
      iL = std::max({iL, Lu, Ld});
      iR = std::min({iR, Ru, Rd});
    } else {
      // The first and last rows have no inside: the empty span iL > iR makes the whole row
      // outline.
      iL = R + 1;
      iR = R;
    }
    if (fill) {
      if (fillInsideOutline)
        addClipped(*fill, clip, iL, y, iR, y);
      else
        addClipped(*fill, clip, L, y, R, y);
    }
    if (!outline) continue;
    // The outline is the filled row less its inside: one run, or one at each end.
    const bool split = iL <= iR;
    const i64 parts[2][2] = {{L, split ? iL - 1 : R}, {iR + 1, R}};
    for (int k = 0; k < (split ? 2 : 1); ++k) {
      i64 a = parts[k][0], b = parts[k][1];
      if (filter.all()) {
        addClipped(*outline, clip, a, y, b, y);
        continue;
      }
      // Clipping the run first bounds the loop by the width of the clip, even for a huge ellipse.
      a = std::max<i64>(a, clip.left());
      b = std::min<i64>(b, clip.right());
      for (i64 x = a; x <= b; ++x) {
        // The y difference is negated because device rows grow downwards while the angles are
        // counter-clockwise with y up.
        const double ang = std::atan2(-(static_cast<double>(y) + 0.5 - e.cy), static_cast<double>(x) + 0.5 - e.cx);
        const double d = normAngle(ang - filter.start);
        if (filter.arc && d > filter.sweep) continue;
        // The angle from the start times the mean radius stands for the distance along the curve:
        // with mean radius 10, an angle of 1.57 is position 15, which in the dot pattern of 6 is
        // entry 3, a gap.
        if (filter.bits && !dashOn(*filter.bits, static_cast<i64>(std::floor(d * meanRadius)))) continue;
        runs->pixel(static_cast<int>(x), static_cast<int>(y));
      }
    }
  }
}

QPointF centre(int x, int y) { return QPointF(x + 0.5, y + 0.5); }

// The path through the centres of the outermost pixels: a box from 0 to 4 covers pixels 0 to 3 and
// becomes 0.5 to 3.5, hence the width less one.
QRectF centreBox(const TBox& b) {
  return QRectF(static_cast<double>(b.x1) + 0.5, static_cast<double>(b.y1) + 0.5,
                static_cast<double>(b.width() - 1), static_cast<double>(b.height() - 1));
}

// Takes inclusive corners, unlike TBox, so callers subtract 1 from x2 and y2. The clamp to 2^30
// either way keeps 64-bit values within int.
QRect toQRect(i64 x1, i64 y1, i64 x2, i64 y2) {
  auto c = [](i64 v) { return static_cast<int>(std::clamp<i64>(v, -(i64(1) << 30), i64(1) << 30)); };
  return QRect(QPoint(c(x1), c(y1)), QPoint(c(x2), c(y2)));
}

QRect pointsBounds(const std::vector<TPixel>& pts) {
  if (pts.empty()) return QRect();
  i64 x1 = pts[0].x, y1 = pts[0].y, x2 = x1, y2 = y1;
  for (const TPixel& p : pts) {
    x1 = std::min<i64>(x1, p.x);
    y1 = std::min<i64>(y1, p.y);
    x2 = std::max<i64>(x2, p.x);
    y2 = std::max<i64>(y2, p.y);
  }
  return toQRect(x1, y1, x2, y2);
}

}  // namespace

// One shape in both forms: pixel-exact producers for devices with raster operations, and
// paths through the pixel centres for the others (and for wide pens everywhere).
struct TQPainterCanvas::TShape {
  // Limits the size of the mask in drawShapeRaster(), which adds the margin for the pen itself.
  QRect bounds;  // pixels the shape covers before the pen's width
  // Only closed shapes are filled; lines and arcs leave this false and set no fill.
  bool closed = false;
  // Exact fill spans; the flag asks for the inside of a thin outline only. Empty: fillPath.
  std::function<void(TRectSink&, const QRect& clip, bool insideOutline)> fillPixels;
  QPainterPath fillPath;
  // Used for pens that are not wide; a wide pen strokes strokePath instead.
  std::function<void(TRectSink&, const QRect& clip)> thinOutline;
  QPainterPath strokePath;
};

TQPainterCanvas::TQPainterCanvas(QPaintDevice* device, int ppi)
    : m_device(device), m_ppi(ppi > 0 ? ppi : 96) {
  if (device) {
    m_ownPainter = std::make_unique<QPainter>();
    // If the device cannot be painted on, the painter is not taken over, and drawing calls return
    // early without an active painter. Text can still be measured against the device.
    if (m_ownPainter->begin(device)) m_painter = m_ownPainter.get();
  }
  if (m_painter) {
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
  }
}

// Borrows a painter that the caller has already begun and must keep alive; an inactive one is not
// used. The destructor ends only a painter made by the canvas, never this one.
TQPainterCanvas::TQPainterCanvas(QPainter* painter, int ppi)
    : m_painter(painter && painter->isActive() ? painter : nullptr),
      m_device(painter ? painter->device() : nullptr),
      m_ppi(ppi > 0 ? ppi : 96) {
  if (m_painter) {
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
  }
}

// Opens no painter on the device, which serves only as the reference for font metrics.
TQPainterCanvas::TQPainterCanvas(TMeasureOnly, QPaintDevice* device, int ppi)
    : m_device(device), m_ppi(ppi > 0 ? ppi : 96) {}

TQPainterCanvas::~TQPainterCanvas() {
  if (m_ownPainter && m_ownPainter->isActive()) m_ownPainter->end();
}

int TQPainterCanvas::pixelsPerInch() const { return m_ppi; }

// Exact pixels need Qt's raster engine and an identity transform: under scaling or translation,
// canvas coordinates would no longer be device pixels, and the clip arithmetic in
// drawShapeRaster() would be wrong. Anything else is drawn as vectors.
bool TQPainterCanvas::hasRasterOps() const {
  if (!m_painter || !m_painter->isActive()) return false;
  const QPaintEngine* engine = m_painter->paintEngine();
  return engine && engine->type() == QPaintEngine::Raster &&
         engine->hasFeature(QPaintEngine::RasterOpModes) &&
         m_painter->worldTransform().isIdentity() && m_device;
}

void TQPainterCanvas::drawShape(const TShape& shape) {
  if (!m_painter || !m_painter->isActive()) return;
  if (!hasRasterOps())
    drawShapeVector(shape);
  else if (m_smooth && isCopyLike(m_pen.mode))
    drawShapeSmooth(shape);
  else
    drawShapeRaster(shape);
}

// True under the same conditions that send drawShape() to drawShapeSmooth(); the two must change
// together.
bool TQPainterCanvas::takesWholePieces() const { return m_smooth && isCopyLike(m_pen.mode) && hasRasterOps(); }

// True for plain copy and for the forced black and white modes. Smoothing blends edge pixels with
// what lies below, which only suits modes that copy; the bitwise modes keep to exact pixels.
bool TQPainterCanvas::isCopyLike(TPenMode mode) {
  const TModeRule rule = rasterRule(mode);
  return rule.draws && rule.idempotent && rule.mode == QPainter::CompositionMode_SourceOver;
}

namespace {
// The square cap extends the stroke by half the width beyond its end points, so the end pixel of a
// wide line is covered, unlike that of a thin one.
QPen widePen(const QColor& c, int width) {
  return QPen(QBrush(c), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

// The pen a path is stroked with where Qt strokes it (devices that draw vectors, and the
// smooth mode): a wide solid pen at its width; every other pen one picture pixel wide, the
// thinnest line, with styled ones in the screen's own dashes and flat ends, so that a dash is
// as long as on the screen.
QPen strokePen(const TCanvasPen& pen, const QColor& c) {
  if (isWidePen(pen)) return widePen(c, pen.width);
  QPen q(QBrush(c), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  const std::vector<int>& runs = dashRuns(pen.style);
  if (!runs.empty()) {
    // Qt measures dashes in pen widths; at width 1 the runs are pixel counts.
    QList<qreal> pattern;
    for (int r : runs) pattern.append(r);
    q.setDashPattern(pattern);
    // Square caps would lengthen a dash by half a pixel at both ends, turning 3 on and 3 off into
    // 4 on and 2 off.
    q.setCapStyle(Qt::FlatCap);
  }
  return q;
}
}  // namespace

// Paints a shape in the pen's raster mode, which governs the fill as well as the outline. It
// either paints straight away, or gathers the pixels in a mask and paints that once.
void TQPainterCanvas::drawShapeRaster(const TShape& s) {
  const TModeRule rule = rasterRule(m_pen.mode);
  if (!rule.draws) return;
  const bool fill = s.closed && m_brush.style != bsClear;
  const bool outline = m_pen.style != psClear;
  const bool wide = outline && isWidePen(m_pen);
  if (!fill && !outline) return;
  QRect clip(0, 0, m_device->width(), m_device->height());
  // The bounding rectangle is in painter coordinates, which equal device pixels here because
  // hasRasterOps() demands an identity transform. It only limits the work; the painter still
  // applies its exact clip.
  if (m_painter->hasClipping()) clip &= m_painter->clipBoundingRect().toAlignedRect();
  if (clip.isEmpty()) return;

  const QColor penColor = toQColor(rule.forced.value_or(m_pen.color));
  const QBrush fillBrush(toQColor(rule.forced.value_or(m_brush.color)));
  const QBrush penBrush(penColor);
  const bool hatched = fill && isHatch(m_brush.style);
  // Set after the early returns, so that the reset at the end is reached whenever the mode was
  // changed.
  m_painter->setCompositionMode(rule.mode);

  // A fill that can overlap the outline, or a wide stroke whose path may cross itself, is first
  // gathered in a mask so that no pixel is painted twice; so is a hatched fill of a path, whose
  // gaps must stay untouched.
  const bool overlap = fill && outline && (wide || !s.fillPixels);
  if ((!rule.idempotent && (wide || overlap)) || (hatched && !s.fillPixels)) {
    const int margin = (wide ? m_pen.width : 0) + 2;
    // Cutting to the visible part keeps the mask no larger than the clip, however large the shape
    // is.
    const QRect area = clip & s.bounds.adjusted(-margin, -margin, margin, margin);
    if (!area.isEmpty()) {
      QImage mask(area.size(), QImage::Format_Grayscale8);
      mask.fill(0);
      // The translation lets paths keep their device coordinates. Antialiasing must be off,
      // because in-between greys would match neither mark and be left unpainted. The local painter
      // ends with the call, before anything else touches the mask.
      auto paintMask = [&](const QPainterPath& path, bool stroke, uchar value) {
        QPainter mp(&mask);
        mp.setRenderHint(QPainter::Antialiasing, false);
        mp.translate(-area.left(), -area.top());
        const QColor grey(value, value, value);
        if (stroke)
          mp.strokePath(path, widePen(grey, m_pen.width));
        else
          mp.fillPath(path, grey);
      };
      if (fill) {
        if (s.fillPixels) {
          TMaskSink sink(mask, area.topLeft(), kFillMark);
          s.fillPixels(sink, area, outline && !wide);
        } else {
          paintMask(s.fillPath, false, kFillMark);
        }
      }
      // The outline is marked after the fill and overwrites its marks, so a shared pixel belongs
      // to the pen alone.
      if (outline) {
        if (wide) {
          paintMask(s.strokePath, true, kPenMark);
        } else {
          TMaskSink sink(mask, area.topLeft(), kPenMark);
          s.thinOutline(sink, area);
        }
      }
      TPainterSink fillSink(m_painter, fillBrush);
      THatchSink hatchSink(fillSink, m_brush.style);
      // The cast gives both branches one type; without it the conditional would not compile, as
      // the two sinks are unrelated classes.
      TRectSink& fillOut = hatched ? static_cast<TRectSink&>(hatchSink) : fillSink;
      // Splits the rows into runs of equal marks and paints them once; unmarked runs are skipped.
      // Adding the area's corner returns to device coordinates, which keeps the hatch aligned to
      // the device and not to the mask.
      for (int y = 0; y < mask.height(); ++y) {
        const uchar* line = mask.constScanLine(y);
        int x = 0;
        while (x < mask.width()) {
          const uchar v = line[x];
          int e = x + 1;
          while (e < mask.width() && line[e] == v) ++e;
          if (v == kPenMark)
            m_painter->fillRect(QRect(area.left() + x, area.top() + y, e - x, 1), penBrush);
          else if (v == kFillMark)
            fillOut.add(area.left() + x, area.top() + y, e - x, 1);
          x = e;
        }
      }
    }
  } else {
    // Here painting twice does no harm or cannot happen. The fill goes first so that the outline
    // ends up on top.
    if (fill) {
      if (s.fillPixels) {
        TPainterSink sink(m_painter, fillBrush);
        THatchSink hatchSink(sink, m_brush.style);
        s.fillPixels(hatched ? static_cast<TRectSink&>(hatchSink) : sink, clip, outline && !wide);
      } else {
        // Reached only with a solid brush, because a hatched fill without exact spans takes the
        // mask branch.
        m_painter->fillPath(s.fillPath, fillBrush);
      }
    }
    if (outline) {
      if (wide) {
        m_painter->strokePath(s.strokePath, widePen(penColor, m_pen.width));
      } else {
        TPainterSink sink(m_painter, penBrush);
        s.thinOutline(sink, clip);
      }
    }
  }
  // The other drawing code expects plain copying, and a borrowed painter would otherwise carry the
  // raster mode on.
  m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Fills and strokes the paths with Qt's own brushes and pens. A mode that draws nothing drops the
// fill together with the outline.
void TQPainterCanvas::drawShapeVector(const TShape& s) {
  const TModeRule rule = vectorRule(m_pen.mode);
  if (!rule.draws) return;
  m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (s.closed && m_brush.style != bsClear)
    m_painter->fillPath(s.fillPath, QBrush(toQColor(rule.forced.value_or(m_brush.color)),
                                           qtBrushStyle(m_brush.style)));
  if (m_pen.style == psClear) return;
  m_painter->strokePath(s.strokePath, strokePen(m_pen, toQColor(rule.forced.value_or(m_pen.color))));
}

// Lines, outlines and fills antialiased, in a mode that copies. Hatched fills keep their
// exact pixels, fixed to the device's origin; only their outline is smoothed.
void TQPainterCanvas::drawShapeSmooth(const TShape& s) {
  const TModeRule rule = rasterRule(m_pen.mode);
  bool fill = s.closed && m_brush.style != bsClear;
  const bool outline = m_pen.style != psClear;
  if (fill && isHatch(m_brush.style)) {
    const TPenStyle style = m_pen.style;
    // With the pen cleared, drawShapeRaster() paints only the fill and takes it to the full edge
    // rather than the inside of an outline. The style is put back right after, since the outline
    // below still needs it.
    m_pen.style = psClear;
    drawShapeRaster(s);
    m_pen.style = style;
    fill = false;
  }
  if (!fill && !outline) return;
  // Saving and restoring confines antialiasing to this shape; text, pictures and exact fills rely
  // on it being off or unaffected.
  m_painter->save();
  m_painter->setRenderHint(QPainter::Antialiasing, true);
  m_painter->setCompositionMode(rule.mode);
  if (fill) m_painter->fillPath(s.fillPath, QBrush(toQColor(rule.forced.value_or(m_brush.color))));
  if (outline) m_painter->strokePath(s.strokePath, strokePen(m_pen, toQColor(rule.forced.value_or(m_pen.color))));
  m_painter->restore();
}

void TQPainterCanvas::lineTo(int x, int y) {
  const TPixel from = m_penPos;
  // The position moves before any early return, so it is right even when nothing is drawn.
  m_penPos = {x, y};
  if (from == m_penPos) return;
  TShape s;
  s.bounds = pointsBounds({from, {x, y}});
  const TPenStyle style = m_pen.style;
  // The producer captures its values, and a new stroker is made for the call, so the dash pattern
  // starts afresh with this line.
  s.thinOutline = [from, x, y, style](TRectSink& sink, const QRect& clip) {
    TThinStroker st(clip, style, sink);
    st.segment(from.x, from.y, x, y, false);
  };
  s.strokePath.moveTo(centre(from.x, from.y));
  s.strokePath.lineTo(centre(x, y));
  drawShape(s);
}

// Right and bottom are exclusive: (0, 0, 4, 3) covers pixels 0 to 3 by 0 to 2, and its inside for
// a thin outline is 1 to 2 by 1 to 1.
void TQPainterCanvas::rectangle(int x1, int y1, int x2, int y2) {
  const TBox box(x1, y1, x2, y2);
  if (box.empty()) return;
  TShape s;
  s.closed = true;
  s.bounds = toQRect(box.x1, box.y1, box.x2 - 1, box.y2 - 1);
  s.fillPixels = [box](TRectSink& sink, const QRect& clip, bool inside) {
    if (inside)
      addClipped(sink, clip, box.x1 + 1, box.y1 + 1, box.x2 - 2, box.y2 - 2);
    else
      addClipped(sink, clip, box.x1, box.y1, box.x2 - 1, box.y2 - 1);
  };
  const TPenStyle style = m_pen.style;
  s.thinOutline = [box, style](TRectSink& sink, const QRect& clip) {
    TThinStroker st(clip, style, sink);
    const int l = static_cast<int>(box.x1), t = static_cast<int>(box.y1);
    const int r = static_cast<int>(box.x2 - 1), b = static_cast<int>(box.y2 - 1);
    // A box one pixel wide or high is a single line. Walking it as a closed path would go there
    // and back and paint pixels twice, which an inverting mode would undo.
    if (l == r || t == b)
      st.segment(l, t, r, b, true);
    else
      st.closedPath({{l, t}, {r, t}, {r, b}, {l, b}});
  };
  // The stroke runs through the centres of the edge pixels, while the fill covers the pixels in
  // full, so the two paths differ by half a pixel on all sides.
  s.strokePath.addRect(centreBox(box));
  s.fillPath.addRect(QRectF(static_cast<double>(box.x1), static_cast<double>(box.y1),
                            static_cast<double>(box.width()), static_cast<double>(box.height())));
  drawShape(s);
}

void TQPainterCanvas::ellipse(int x1, int y1, int x2, int y2) {
  const TBox box(x1, y1, x2, y2);
  if (box.empty()) return;
  TShape s;
  s.closed = true;
  s.bounds = toQRect(box.x1, box.y1, box.x2 - 1, box.y2 - 1);
  const TEllipseRows rows(box);
  s.fillPixels = [rows](TRectSink& sink, const QRect& clip, bool inside) {
    emitEllipse(rows, clip, &sink, inside, nullptr, TCurveFilter{});
  };
  TCurveFilter filter;
  // The filter's start stays 0, so the dashes begin at the rightmost point and run
  // counter-clockwise.
  filter.bits = &dashBits(m_pen.style);
  s.thinOutline = [rows, filter](TRectSink& sink, const QRect& clip) {
    emitEllipse(rows, clip, nullptr, false, &sink, filter);
  };
  s.strokePath.addEllipse(centreBox(box));
  s.fillPath.addEllipse(QRectF(static_cast<double>(box.x1), static_cast<double>(box.y1),
                               static_cast<double>(box.width()), static_cast<double>(box.height())));
  drawShape(s);
}

// Sets no fillPixels, so a raster fill goes through fillPath, with a mask when it is hatched or
// may overlap the outline in an inverting mode. Fewer than three points have an outline but no
// fill.
void TQPainterCanvas::polygon(const std::vector<TPixel>& points) {
  if (points.empty()) return;
  TShape s;
  s.closed = points.size() >= 3;
  s.bounds = pointsBounds(points);
  const TPenStyle style = m_pen.style;
  s.thinOutline = [points, style](TRectSink& sink, const QRect& clip) {
    TThinStroker st(clip, style, sink);
    st.closedPath(points);
  };
  QPolygonF poly;
  for (const TPixel& p : points) poly << centre(p.x, p.y);
  s.fillPath.addPolygon(poly);
  s.fillPath.closeSubpath();
  // Areas the outline encloses twice stay empty, such as the middle of a five-pointed star drawn
  // in one stroke.
  s.fillPath.setFillRule(Qt::OddEvenFill);
  s.strokePath = s.fillPath;
  drawShape(s);
}

void TQPainterCanvas::polyline(const std::vector<TPixel>& points) {
  // A single point has no segment, so nothing is drawn, whereas polygon() paints one pixel for it.
  if (points.size() < 2) return;
  TShape s;
  s.bounds = pointsBounds(points);
  const TPenStyle style = m_pen.style;
  s.thinOutline = [points, style](TRectSink& sink, const QRect& clip) {
    TThinStroker st(clip, style, sink);
    st.openPath(points);
  };
  QPolygonF poly;
  for (const TPixel& p : points) poly << centre(p.x, p.y);
  s.strokePath.addPolygon(poly);
  drawShape(s);
}

// Draws the part of the ellipse that runs counter-clockwise from the ray through (x3, y3) to the
// ray through (x4, y4), both from the centre. The points need not lie on the curve, as only their
// direction counts.
void TQPainterCanvas::arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  const TBox box(x1, y1, x2, y2);
  if (box.empty()) return;
  const TEllipseRows rows(box);
  // The rays are geometric; the pixels of the arc are those whose centre lies between them.
  const double a3 = std::atan2(-(y3 - rows.cy), x3 - rows.cx);
  const double a4 = std::atan2(-(y4 - rows.cy), x4 - rows.cx);
  // From a ray to the right (0) to one straight down (-90 degrees), the sweep becomes 270 degrees,
  // the long way round over the top.
  double sweep = normAngle(a4 - a3);
  if (sweep == 0) sweep = kTwoPi;  // the same ray twice: the whole ellipse
  TShape s;
  s.bounds = toQRect(box.x1, box.y1, box.x2 - 1, box.y2 - 1);
  TCurveFilter filter;
  filter.arc = true;
  filter.start = normAngle(a3);
  filter.sweep = sweep;
  filter.bits = &dashBits(m_pen.style);
  s.thinOutline = [rows, filter](TRectSink& sink, const QRect& clip) {
    emitEllipse(rows, clip, nullptr, false, &sink, filter);
  };
  // Qt's arcs take the angle of the ellipse's parameter, not of the ray.
  const QRectF er = centreBox(box);
  auto parametric = [&](double ray) {
    const double ra = er.width() / 2, rb = er.height() / 2;
    // A box one pixel wide or high gives a radius of 0, which must not be divided by.
    if (ra <= 0 || rb <= 0) return ray;
    // Since x = ra * cos(t) and y = rb * sin(t), the ray has to be scaled back by the radii. With
    // ra = 2 and rb = 1, a ray at 45 degrees meets the ellipse at t = atan(2), about 63 degrees.
    return std::atan2(std::sin(ray) / rb, std::cos(ray) / ra);
  };
  const double t3 = parametric(a3);
  double tSweep = normAngle(parametric(a4) - t3);
  // The full turn is decided by the rays, so that rounding in the conversion cannot shrink it to
  // almost nothing.
  if (tSweep == 0 || sweep == kTwoPi) tSweep = kTwoPi;
  const double startDeg = t3 * 180 / kPi, sweepDeg = tSweep * 180 / kPi;
  // Without this move, arcTo() would first draw a line from the path's current position to the
  // start of the arc.
  s.strokePath.arcMoveTo(er, startDeg);
  s.strokePath.arcTo(er, startDeg, sweepDeg);
  drawShape(s);
}

namespace {
constexpr int kMaxFontPixels = 32767;
}  // namespace

// Converts points to pixels, 72 points to the inch: size 10 at 96 ppi is 13.3, which becomes 13.
// The sign of the size is ignored, and size 0 is raised to 1 because Qt rejects a pixel size of 0.
QFont TQPainterCanvas::makeQFont(const TCanvasFont& f, int ppi) {
  QFont q(f.name);
  // Sizes from a damaged file stay within what the font engine can make.
  const double px = std::fabs(static_cast<double>(f.size)) * ppi / 72.0;
  q.setPixelSize(std::clamp(roundHalfEven(px), 1, kMaxFontPixels));
  q.setBold((f.styles & fsBold) != 0);
  q.setItalic((f.styles & fsItalic) != 0);
  q.setUnderline((f.styles & fsUnderline) != 0);
  q.setStrikeOut((f.styles & fsStrikeout) != 0);
  return q;
}

// Compares the whole font on use, so a changed m_font is noticed without a notification. The
// metrics belong to the old font and are dropped with it. The reference holds until the cache is
// next replaced or refreshed.
const QFont& TQPainterCanvas::currentQFont() {
  if (!m_cachedFor || !(*m_cachedFor == m_font)) {
    m_cachedFor = m_font;
    m_cachedFont = makeQFont(m_font, m_ppi);
    m_cachedMetrics.reset();
  }
  return *m_cachedFont;
}

const QFontMetrics& TQPainterCanvas::currentMetrics() {
  const QFont& f = currentQFont();
  if (!m_cachedMetrics) {
    // Metrics made for the device match what is drawn on it; without a device Qt's default
    // applies.
    if (m_device)
      m_cachedMetrics.emplace(f, m_device);
    else
      m_cachedMetrics.emplace(f);
  }
  return *m_cachedMetrics;
}

// (x, y) is the top left corner of the text, and the point it turns around. Pen mode plays no
// part: text is always copied.
void TQPainterCanvas::textOut(int x, int y, const QString& text) {
  if (!m_painter || !m_painter->isActive() || text.isEmpty()) return;
  const QFont& f = currentQFont();
  const QFontMetrics& fm = currentMetrics();
  m_painter->save();
  m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  m_painter->setFont(f);
  m_painter->translate(x, y);
  // Escapement is in tenths of a degree counter-clockwise, while Qt turns clockwise for positive
  // angles: 900 becomes -90, and the text runs upwards. Translating first makes (x, y) the pivot.
  if (m_font.escapement != 0) m_painter->rotate(-m_font.escapement / 10.0);
  // A brush that is not clear paints a solid box behind the text, even if its style is a hatch.
  // The box is drawn after the rotation and so turns with the text.
  if (m_brush.style != bsClear)
    m_painter->fillRect(QRect(0, 0, fm.horizontalAdvance(text), fm.ascent() + fm.descent()),
                        toQColor(m_brush.color));
  m_painter->setPen(toQColor(m_font.color));
  // drawText() places the baseline, so the ascent brings the top of the line to y.
  m_painter->drawText(QPoint(0, fm.ascent()), text);
  m_painter->restore();
}

void TQPainterCanvas::textRect(const TRect& clip, int x, int y, const QString& text) {
  if (!m_painter || !m_painter->isActive()) return;
  const TBox box(clip.Left, clip.Top, clip.Right, clip.Bottom);
  if (box.empty()) return;
  m_painter->save();
  // Intersecting keeps a clip already set on the painter in force; the restore below removes only
  // this narrowing.
  m_painter->setClipRect(toQRect(box.x1, box.y1, box.x2 - 1, box.y2 - 1), Qt::IntersectClip);
  textOut(x, y, text);
  m_painter->restore();
}

int TQPainterCanvas::textWidth(const QString& text) { return currentMetrics().horizontalAdvance(text); }

// Depends on the font alone, and equals the height of the box textOut() paints behind the text.
int TQPainterCanvas::textHeight(const QString&) {
  const QFontMetrics& fm = currentMetrics();
  return fm.ascent() + fm.descent();
}

void TQPainterCanvas::stretchDraw(const TRect& dest, const QImage& picture,
                                  std::optional<TColor> transparent) {
  if (!m_painter || !m_painter->isActive() || picture.isNull()) return;
  if (dest.Right == dest.Left || dest.Bottom == dest.Top) return;
  QImage img = picture;
  // A box given right-to-left or bottom-to-top mirrors the picture.
  const bool flipX = dest.Right < dest.Left, flipY = dest.Bottom < dest.Top;
  // Has to happen here, because TBox below sorts the corners and loses the direction.
  if (flipX || flipY) img = img.mirrored(flipX, flipY);
  if (transparent) {
    // This format gives 32 bits a pixel with alpha, which the loop below relies on when it reads
    // and clears pixels.
    img = img.convertToFormat(QImage::Format_ARGB32);
    // Only red, green and blue are compared, so a pixel matches the key whatever its alpha.
    const QRgb key = toQColor(*transparent).rgb() & 0xFFFFFF;
    for (int yy = 0; yy < img.height(); ++yy) {
      // scanLine() detaches shared image data, so the caller's picture stays unchanged.
      QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(yy));
      for (int xx = 0; xx < img.width(); ++xx)
        if ((line[xx] & 0xFFFFFF) == key) line[xx] = 0;
    }
  }
  const TBox box(dest.Left, dest.Top, dest.Right, dest.Bottom);
  m_painter->save();
  m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
  m_painter->drawImage(QRectF(static_cast<double>(box.x1), static_cast<double>(box.y1),
                              static_cast<double>(box.width()), static_cast<double>(box.height())),
                       img);
  m_painter->restore();
}

TColor TQPainterCanvas::pixel(int x, int y) const {
  // The device type justifies the cast below. Devices that are not a QImage, and positions outside
  // the image, read as white.
  if (!m_device || m_device->devType() != QInternal::Image) return clWhite;
  const QImage* img = static_cast<const QImage*>(m_device);
  if (!img->valid(x, y)) return clWhite;
  return fromQColor(img->pixelColor(x, y));
}

// The font cache checks m_font only, so this call is needed when something else the font or its
// metrics depend on has changed.
void TQPainterCanvas::refresh() {
  m_cachedFor.reset();
  m_cachedFont.reset();
  m_cachedMetrics.reset();
}
