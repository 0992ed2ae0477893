/*
 * Draws plotted markers and their error bars, and keeps the settings of both. A kind number from 1
 * to 33 selects a row of kKinds, which gives the name, the radius factor and the drawing pass, and
 * a case in drawShape, which gives the geometry. TGSymbol::drawIt refreshes the hit rectangle,
 * tests the clip, draws the bars, then the shape, and puts the pen back. The symbol's pixel and
 * the pixels of the bars' corners must be computed before that call. Each symbol owns its error
 * bars and copies them by value.
 */
#include "objects/GSymbol.h"

#include <algorithm>
#include <exception>
#include <new>
#include <vector>

#include "platform/Numbers.h"
#include "platform/Screen.h"

namespace {
// (a + b) div 2 without overflow: error-bar corners of far-away values sit at clamped pixels.
int midpoint(int a, int b) { return static_cast<int>((static_cast<long long>(a) + b) / 2); }
}  // namespace

namespace {

// One row per symbol kind. The factor turns the symbol size into the radius that drawShape works
// with; for triangles that radius is the side length, hence their factor of 1.
struct TKindInfo {
  const char* name;
  double factor;
  int pass;  // 1: filled, drawn in pass 1 only; 2: strokes, drawn in every pass above 1
};

// Kind k is row k - 1, and the case numbers in drawShape follow the same order, so a row cannot be
// moved without changing the switch. A row left out at the end would still compile, with a null
// name and pass 0.
const TKindInfo kKinds[kSymbolKindCount] = {
    {"Big circle (empty)", 0.5, 2},
    {"Square (empty)", 0.4, 2},
    {"Triangle (empty)", 1, 2},
    {"Inverted triangle (empty)", 1, 2},
    {"Diamond (empty)", 0.5, 2},
    {"Centered cross", 0.4, 2},
    {"Upper cross", 0.4, 2},
    {"Star", 0.4, 2},
    {"X", 0.4, 2},
    {"Small circle (empty)", 0.3, 2},
    {"Big circle (filled)", 0.5, 1},
    {"Square (filled)", 0.4, 1},
    {"Triangle (filled)", 1, 1},
    {"Inverted triangle (filled)", 1, 1},
    {"Diamond (filled)", 0.5, 1},
    {"Circle (half-filled top)", 0.5, 1},
    {"Circle (half-filled bottom)", 0.5, 1},
    {"Circle (half-filled left)", 0.5, 1},
    {"Circle (half-filled right)", 0.5, 1},
    {"Small circle (filled)", 0.3, 1},
    {"Square (half-filled top)", 0.4, 1},
    {"Square (half-filled bottom)", 0.4, 1},
    {"Square (half-filled left)", 0.4, 1},
    {"Square (half-filled right)", 0.4, 1},
    {"Small square (filled)", 0.3, 1},
    {"Triangle (half-filled left)", 1, 1},
    {"Triangle (half-filled right)", 1, 1},
    {"Inverted triangle (half-filled left)", 1, 1},
    {"Inverted triangle (half-filled right)", 1, 1},
    {"Diamond (half-filled top)", 0.5, 1},
    {"Diamond (half-filled bottom)", 0.5, 1},
    {"Diamond (half-filled left)", 0.5, 1},
    {"Diamond (half-filled right)", 0.5, 1},
};

// The factor by which big symbols would grow. The figure's big-symbols setting is kept on every
// symbol, but drawing and hit testing use this fixed factor whatever its value.
constexpr double kSizeFactor = 1;

void segment(TCanvas* c, TPixel a, TPixel b) {
  c->moveTo(a.x, a.y);
  c->lineTo(b.x, b.y);
}

}  // namespace

QString kindName(int kind) {
  if (!TGSymbol::isValidKind(kind)) return QStringLiteral("No name!");
  return QString::fromLatin1(kKinds[kind - 1].name);
}

// ---------------------------------------------------------------------------------------------
// TGError

TGError::TGError() {
  // The corners must exist before reset runs, because it uses them without a null check.
  for (auto& c : corners) c = std::make_unique<TGPoint>();
  reset();
}

TGError::~TGError() = default;

void TGError::reset() {
  TGDraw::reset();
  type = typeI;
  enteredAs = 0;
  xValueAs = 0;
  yValueAs = 0;
  setThickness(0.1);
  for (auto& c : corners) {
    c->reset();
    c->setMother(this);
  }
  // Comes after the type has been set to typeI, since the corner layout depends on it. The corners
  // become (-0.01, 0.01), (0.01, 0.01), (-0.01, -0.01) and (0.01, -0.01).
  setSymmetric(0.01, 0.01);
  setStored(true);
  setVisible(true);
}

void TGError::assign(const TGError* source) {
  if (!source || source == this) return;
  TGDraw::assign(source);
  type = source->type;
  enteredAs = source->enteredAs;
  xValueAs = source->xValueAs;
  yValueAs = source->yValueAs;
  // Also recomputes the pen width from the millimetres, replacing the one that came with the
  // TGDraw part.
  setThickness(source->thickness);
  // Just the offsets are copied; the corners' pixels stay as they were until they are computed
  // again for this symbol.
  for (std::size_t i = 0; i < corners.size(); ++i) corners[i]->setXY(source->corners[i]->getX(), source->corners[i]->getY());
}

void TGError::setType(int t) {
  // The range is tested before the narrowing cast, so 256 is refused instead of wrapping to 0. The
  // corner offsets are not rearranged for the new type.
  if (t >= 0 && t < 3) type = static_cast<std::uint8_t>(t);
}

void TGError::setEnteredAs(int e) {
  if (e >= 0 && e < 3) enteredAs = static_cast<std::uint8_t>(e);
}

void TGError::setXValueAs(int v) {
  if (v >= 0 && v < 2) xValueAs = static_cast<std::uint8_t>(v);
}

void TGError::setYValueAs(int v) {
  if (v >= 0 && v < 2) yValueAs = static_cast<std::uint8_t>(v);
}

void TGError::setThickness(double mm) {
  // Written as a negated test so that NaN is refused along with 0 and negative values.
  if (!(mm > 0)) return;
  thickness = mm;
  setPenWidth(std::max(1, mmToPixels(mm, 1)));
}

TGPoint* TGError::getCorner(int i) const {
  if (i < 1 || i > 4) return nullptr;
  return corners[static_cast<std::size_t>(i - 1)].get();
}

void TGError::setCornerX(int i, double value) {
  if (TGPoint* c = getCorner(i)) c->setX(value);
}

void TGError::setCornerY(int i, double value) {
  if (TGPoint* c = getCorner(i)) c->setY(value);
}

double TGError::getCornerX(int i) const {
  const TGPoint* c = getCorner(i);
  return c ? c->getX() : 0;
}

double TGError::getCornerY(int i) const {
  const TGPoint* c = getCorner(i);
  return c ? c->getY() : 0;
}

void TGError::setSymmetric(double dx, double dy) { setAsymmetric(dx, dx, dy, dy); }

void TGError::setAsymmetric(double dxLeft, double dxRight, double dyBelow, double dyAbove) {
  // For the plus type the corners hold the ends of the arms: left, above, below, right. With
  // extents 1, 2, 3, 4 they are (-1, 0), (0, 4), (0, -3), (2, 0); the other types get (-1, 4), (2,
  // 4), (-1, -3), (2, -3). drawErrorBars relies on this order.
  if (type == typePlus) {
    corners[0]->setXY(-dxLeft, 0);
    corners[1]->setXY(0, dyAbove);
    corners[2]->setXY(0, -dyBelow);
    corners[3]->setXY(dxRight, 0);
  } else {
    corners[0]->setXY(-dxLeft, dyAbove);
    corners[1]->setXY(dxRight, dyAbove);
    corners[2]->setXY(-dxLeft, -dyBelow);
    corners[3]->setXY(dxRight, -dyBelow);
  }
}

void TGError::info(TInfoSink* w) const {
  if (!w) return;
  infoWrite(w, QStringLiteral("-------"));
  infoWrite(w, QStringLiteral("TGError ") + pointerText(this));
  infoWrite(w, QStringLiteral("-------"));
  TGDraw::info(w);
  infoWrite(w, dumpLine(QStringLiteral("  type"), QString::number(type)));
  infoWrite(w, dumpLine(QStringLiteral("  entered as"), QString::number(enteredAs)));
  infoWrite(w, dumpLine(QStringLiteral("  X value as"), QString::number(xValueAs)));
  infoWrite(w, dumpLine(QStringLiteral("  Y value as"), QString::number(yValueAs)));
  infoWrite(w, dumpLine(QStringLiteral("  tickness"), generalFloat(thickness)));
  static const char* const headers[] = {"TOP LEFT POINT :", "TOP RIGHT POINT :", "BOTTOM LEFT POINT :",
                                        "BOTTOM RIGHT POINT :"};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    infoWrite(w, QString::fromLatin1(headers[i]));
    corners[i]->info(w);
  }
  infoWrite(w, QStringLiteral("END OF TGError"));
}

// ---------------------------------------------------------------------------------------------
// TGSymbol

TGSymbol::TGSymbol() { reset(); }

TGSymbol::~TGSymbol() = default;

void TGSymbol::reset() {
  TGPoint::reset();
  kind = 1;
  zoom = 1;
  big = false;
  size = 10;
  errorBars.reset();
}

void TGSymbol::assign(const TGSymbol* source) {
  if (!source || source == this) return;
  reset();
  TGPoint::assign(source);
  kind = source->kind;
  zoom = source->zoom;
  big = source->big;
  size = source->size;
  setErrorBars(source->errorBars.get());
}

QString TGSymbol::getClassName() const { return QStringLiteral("TGSymbol"); }

QString TGSymbol::getDescription() const {
  return QStringLiteral("TGSymbol : ") + getKindName() + QStringLiteral(" at (") + generalFloat(X) +
         QLatin1Char(',') + generalFloat(Y) + QLatin1Char(')');
}

TRect TGSymbol::getHighlightedRectangle() {
  // Size 10 at zoom 1 gives 8 pixels each way. The kind's factor is left out, so all kinds of one
  // size have the same hit area.
  const int b = saturatedPixelSize(size * kSizeFactor * 0.8 * zoom);
  hitRectangle = {pixelX - b, pixelY - b, pixelX + b, pixelY + b};
  return hitRectangle;
}

bool TGSymbol::setKind(int k) {
  if (!isValidKind(k)) return false;
  kind = k;
  return true;
}

double TGSymbol::radiusFactor(int k) { return isValidKind(k) ? kKinds[k - 1].factor : 1.0; }

int TGSymbol::kindPass(int k) { return isValidKind(k) ? kKinds[k - 1].pass : 0; }

// Rounded to whole pixels before any zoom is applied: size 10 gives 5 for a big circle, 3 for a
// small one and 10 for a triangle.
int TGSymbol::radius() const { return roundHalfEven(size * radiusFactor(kind)); }

void TGSymbol::setErrorBars(const TGError* bars) {
  if (!bars) {
    errorBars.reset();
    return;
  }
  // The symbol's own bars passed back in need no copy.
  if (bars == errorBars.get()) return;
  try {
    // An existing TGError is reused, so a pointer from getErrorBars stays valid across a
    // successful copy.
    if (!errorBars) errorBars = std::make_unique<TGError>();
    errorBars->assign(bars);
  } catch (const std::exception&) {
    // If allocation or copying throws, the symbol ends up without bars rather than with
    // half-copied ones, and the exception goes no further.
    errorBars.reset();
  }
}

// Position, zoom and error bars stay as they are. The size and kind are stored directly, without
// the range tests of setSize and setKind, since the source's values have already passed them.
void TGSymbol::assignLook(const TGSymbol* source) {
  if (!source) return;
  setColor(source->getColor());
  size = source->size;
  kind = source->kind;
}

bool TGSymbol::sameLook(const TGSymbol* other) const {
  return other && kind == other->kind && getColor() == other->getColor() && size == other->size;
}

bool TGSymbol::sameColorSize(const TGSymbol* other) const {
  return other && getColor() == other->getColor() && size == other->size;
}

void TGSymbol::info(TInfoSink* w) const {
  if (!w) return;
  infoWriteColored(w, clWhite, QStringLiteral("TGSymbol ") + pointerText(this));
  TGPoint::info(w);
  infoWrite(w, dumpLine(QStringLiteral("  type"), QString::number(kind)));
  infoWrite(w, dumpLine(QStringLiteral("  zoom"), generalFloat(zoom)));
  infoWrite(w, dumpLine(QStringLiteral("  big"), QString::number(big ? 1 : 0)));
  infoWrite(w, dumpLine(QStringLiteral("  size"), QString::number(size)));
  infoWrite(w, QStringLiteral("  Error bars :"));
  if (errorBars) errorBars->info(w);
  infoWriteColored(w, clWhite, QStringLiteral("END OF TGSymbol"));
}

void TGSymbol::drawIt(int pass, bool print, const TRect& clipRect) {
  if (!target || !visible) return;
  // Computed before the canvas test, because the call also stores hitRectangle: a visible symbol
  // with a target gets a fresh one even when nothing is drawn.
  const TRect h = getHighlightedRectangle();
  if (!target->isCanvas()) return;
  const int midX = midpoint(h.Left, h.Right);
  // Tests the centre, the four corners of the hit rectangle and the middles of its top and bottom.
  // The error bars are drawn or skipped together with the symbol.
  const bool show = isInside(clipRect, pixelX, pixelY) || isInside(clipRect, midX, h.Top) ||
                    isInside(clipRect, midX, h.Bottom) || isInside(clipRect, h.Left, h.Top) ||
                    isInside(clipRect, h.Right, h.Top) || isInside(clipRect, h.Left, h.Bottom) ||
                    isInside(clipRect, h.Right, h.Bottom);
  if (!show) return;

  TCanvas* c = target;
  // Saved after the early returns, which leave the canvas untouched, and before the error bars
  // change pen and position.
  const TCanvasPen saved = c->pen();
  const TPixel savedPos = c->penPos();

  // Drawn first so that the marker lies on top. The bars set their own pen, so the symbol's pen
  // has to be set up after this call.
  if (errorBars && errorBars->isVisible() && pass > 1) drawErrorBars();

  c->refresh();
  c->setBrushStyle(bsClear);
  c->setPenColor(blackWhite ? clBlack : getColor());
  c->setPenStyle(static_cast<TPenStyle>(penStyle));
  c->setPenMode(static_cast<TPenMode>(penMode));
  // A 0.2 mm stroke. In print it follows the device resolution and ignores the zoom: at 600 pixels
  // per inch it is 600 / 25.4 * 0.2, about 4.7 pixels. On screen it follows the zoom.
  const int w = print ? saturatedPixelSize(c->pixelsPerInch() / 25.4 * 0.2 * kSizeFactor)
                      : mmToPixels(0.2 * kSizeFactor, zoom);
  penWidth = std::max(1, w);
  c->setPenWidth(penWidth);

  drawShape(pass, pixelX, pixelY);

  c->setPen(saved);  // width, mode, style and colour; the brush stays as the shape left it
  // A line draws its next segment from the pen position, so strokes of crosses, diameters and
  // error bars must not leave the pen elsewhere.
  if (c->penPos() != savedPos) c->moveTo(savedPos.x, savedPos.y);
}

// Needs a canvas target and existing error bars; drawIt checks both. It leaves its own pen and
// position behind, which drawIt restores.
void TGSymbol::drawErrorBars() {
  TCanvas* c = target;
  const TGError& e = *errorBars;
  c->setBrushStyle(bsClear);
  c->setPenColor(blackWhite ? clBlack : e.getPenColor());
  c->setPenStyle(static_cast<TPenStyle>(e.getPenStyle()));
  c->setPenMode(static_cast<TPenMode>(e.getPenMode()));
  c->setPenWidth(e.getPenWidth());
  for (int i = 1; i <= 4; ++i) e.getCorner(i)->setTarget(c);
  const TPixel tl = e.getCorner(TGError::TopLeft)->getPixel();
  const TPixel tr = e.getCorner(TGError::TopRight)->getPixel();
  const TPixel bl = e.getCorner(TGError::BottomLeft)->getPixel();
  const TPixel br = e.getCorner(TGError::BottomRight)->getPixel();
  const TPixel centre{pixelX, pixelY};
  switch (e.getType()) {
    case TGError::typeI: {
      segment(c, tl, tr);
      segment(c, br, bl);
      // The stem runs from the middle of the top bar through the symbol to the middle of the
      // bottom bar. With unequal extents it bends at the symbol: a top bar from x = 90 to 130
      // starts it at 110 even if the symbol is at 100.
      const TPixel top{midpoint(tl.x, tr.x), midpoint(tl.y, tr.y)};
      const TPixel bottom{midpoint(bl.x, br.x), midpoint(bl.y, br.y)};
      c->moveTo(top.x, top.y);
      c->lineTo(centre.x, centre.y);
      c->lineTo(bottom.x, bottom.y);
      break;
    }
    case TGError::typePolygon:
      // Goes round as top left, top right, bottom right, bottom left. The stored order has the
      // last two the other way round and would make the outline cross itself.
      c->moveTo(tl.x, tl.y);
      c->lineTo(tr.x, tr.y);
      c->lineTo(br.x, br.y);
      c->lineTo(bl.x, bl.y);
      c->lineTo(tl.x, tl.y);
      break;
    case TGError::typePlus:
      // The corners hold the arm ends here, so this stroke runs left to right and the next one
      // from below to above, both through the symbol.
      c->moveTo(tl.x, tl.y);
      c->lineTo(centre.x, centre.y);
      c->lineTo(br.x, br.y);
      c->moveTo(bl.x, bl.y);
      c->lineTo(centre.x, centre.y);
      c->lineTo(tr.x, tr.y);
      break;
    default:
      break;
  }
}

void TGSymbol::drawShape(int pass, int x, int y) {
  const int p = kindPass(kind);
  if (p == 0) return;                  // an unknown kind draws only its error bars
  // Fills belong to pass 1 alone; strokes appear in any later pass.
  if (p == 1 ? pass != 1 : pass <= 1) return;

  TCanvas* c = target;
  const int r = radius();
  const double z = zoom * kSizeFactor;
  // Scales the rounded radius, so the rounding grows with the zoom: an empty square of size 9 has
  // radius 3.6, rounded to 4, and at zoom 10 it reaches 40 pixels, not 36.
  const int R = saturatedPixelSize(r * z);
  const TColor fill = blackWhite ? clBlack : getColor();
  auto solid = [&] {
    c->setBrushColor(fill);
    c->setBrushStyle(bsSolid);
  };
  auto clear = [&] { c->setBrushStyle(bsClear); };

  // Triangles: apex a above (or below) the centre, base b on the other side, half width h.
  const int a = saturatedPixelSize(r * z * (0.866 - 1.0 / 3.0));
  // With r as the side, 0.866 * r is the height of an equilateral triangle, shared out between a
  // and b. For r = 30 at zoom 1, a is about 16, h is 15 and b is 10.
  const int h = saturatedPixelSize(r * z * 0.5);
  const int b = saturatedPixelSize(r * z / 3.0);
  // Screen y grows downwards, so y - a is the upper apex. The first vertex is repeated at the end
  // so that polyline also draws the closing side.
  auto up = [&] { return std::vector<TPixel>{{x, y - a}, {x - h, y + b}, {x + h, y + b}, {x, y - a}}; };
  auto down = [&] { return std::vector<TPixel>{{x, y + a}, {x + h, y - b}, {x - h, y - b}, {x, y + a}}; };
  auto diamond = [&] {
    return std::vector<TPixel>{{x, y - R}, {x + R, y}, {x, y + R}, {x - R, y}, {x, y - R}};
  };

  switch (kind) {
    case 1:
    case 10:
      clear();
      c->ellipse(x - R, y - R, x + R, y + R);
      break;
    case 11:
    case 20:
      solid();
      c->ellipse(x - R, y - R, x + R, y + R);
      break;
    case 2:
      clear();
      c->rectangle(x - R, y - R, x + R, y + R);
      break;
    case 12:
    case 25:
      solid();
      c->rectangle(x - R, y - R, x + R, y + R);
      break;
    case 5:
      clear();
      c->polyline(diamond());
      break;
    case 15:
      solid();
      c->polygon(diamond());
      break;
    case 3:
      clear();
      c->polyline(up());
      break;
    case 4:
      clear();
      c->polyline(down());
      break;
    case 13:
      solid();
      c->polygon(up());
      break;
    case 14:
      solid();
      c->polygon(down());
      break;
    case 6:
    case 7:
    case 8:
    case 9:
      // Stroke ends include their last pixel, hence the + 1.
      if (kind == 6 || kind == 8) {
        segment(c, {x, y - R}, {x, y + R + 1});
        segment(c, {x - R, y}, {x + R + 1, y});
      }
      if (kind == 9 || kind == 8) {
        segment(c, {x - R, y - R}, {x + R + 1, y + R + 1});
        segment(c, {x - R, y + R}, {x + R + 1, y - R - 1});
      }
      if (kind == 7) {
        // The crossbar sits above the centre by 2 pixels times the zoom, whatever the symbol's
        // size.
        const int d = saturatedPixelSize(zoom * 2);
        segment(c, {x, y - R}, {x, y + R + 1});
        segment(c, {x - R, y - d}, {x + R + 1, y - d});
      }
      break;
    case 16:
    case 17:
    case 18:
    case 19: {
      clear();
      c->ellipse(x - R, y - R, x + R, y + R);
      // The outline above keeps the full pen width; the arcs have radii one pixel apart, so they
      // use a one-pixel pen.
      c->setPenWidth(1);
      // The filled half is laid down as concentric arcs, counter-clockwise from start to end.
      TPixel from, to, d1, d2;
      switch (kind) {
        // Counter-clockwise from right to left passes over the top, which fills the upper half;
        // the other cases turn the same idea. The points lie one pixel beyond the radius and serve
        // to give the directions.
        case 16: from = {x + R + 1, y}; to = {x - R - 1, y}; break;
        case 17: from = {x - R - 1, y}; to = {x + R + 1, y}; break;
        case 18: from = {x, y - R - 1}; to = {x, y + R + 1}; break;
        default: from = {x, y + R + 1}; to = {x, y - R - 1}; break;
      }
      // d1 and d2 are the ends of the diameter that closes the filled half: horizontal for top and
      // bottom, vertical for left and right.
      if (kind <= 17) {
        d1 = {x - R, y};
        d2 = {x + R, y};
      } else {
        d1 = {x, y - R};
        d2 = {x, y + R};
      }
      for (int i = 1; i <= R; ++i) {
        c->arc(x - i, y - i, x + i, y + i, from.x, from.y, to.x, to.y);
        segment(c, d1, d2);
      }
      break;
    }
    case 21:
    case 22:
    case 23:
    case 24:
      clear();
      c->rectangle(x - R, y - R, x + R, y + R);
      // The outline already has its full width; the filled half is bordered by one pixel, so its
      // inner edge stays close to the centre line.
      c->setPenWidth(1);
      solid();
      switch (kind) {
        case 21: c->rectangle(x - R, y - R, x + R, y); break;
        case 22: c->rectangle(x - R, y, x + R, y + R); break;
        case 23: c->rectangle(x - R, y - R, x, y + R); break;
        default: c->rectangle(x, y - R, x + R, y + R); break;
      }
      break;
    case 26:
    case 27:
    case 28:
    case 29:
      clear();
      // The whole outline comes first with a clear brush, then one half is filled, split along the
      // vertical through the apex.
      c->polyline(kind <= 27 ? up() : down());
      solid();
      switch (kind) {
        case 26: c->polygon({{x, y - a}, {x - h, y + b}, {x, y + b}, {x, y - a}}); break;
        case 27: c->polygon({{x, y - a}, {x, y + b}, {x + h, y + b}, {x, y - a}}); break;
        case 28: c->polygon({{x, y + a}, {x, y - b}, {x - h, y - b}, {x, y + a}}); break;
        default: c->polygon({{x, y + a}, {x + h, y - b}, {x, y - b}, {x, y + a}}); break;
      }
      break;
    case 30:
    case 31:
    case 32:
    case 33:
      clear();
      c->polyline(diamond());
      solid();
      // Each half is a triangle cut along a diagonal of the diamond: the horizontal one for top
      // and bottom, the vertical one for left and right.
      switch (kind) {
        case 30: c->polygon({{x, y - R}, {x + R, y}, {x - R, y}, {x, y - R}}); break;
        case 31: c->polygon({{x + R, y}, {x, y + R}, {x - R, y}, {x + R, y}}); break;
        case 32: c->polygon({{x, y - R}, {x - R, y}, {x, y + R}, {x, y - R}}); break;
        default: c->polygon({{x, y - R}, {x + R, y}, {x, y + R}, {x, y - R}}); break;
      }
      break;
    default:
      break;
  }
}
