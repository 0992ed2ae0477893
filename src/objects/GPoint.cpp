/*
 * Keeps a point's world, pixel and ternary coordinates side by side and converts between world and
 * Gibbs-triangle values. No representation updates another here: the setters store what they are
 * given, and the conversion methods return a value without storing it. A caller therefore puts a
 * result back with setXY or setABC, and the pixel must be set before drawIt, moveToPixel or
 * lineToPixel uses it. The free functions do the arithmetic; the members of the same name pass
 * them the stored values.
 */
#include "objects/GPoint.h"

#include <cmath>

#include "platform/Numbers.h"

namespace {
constexpr double kPi3 = 1.0471975511965979;
const double kSin = std::sin(kPi3);
const double kCos = std::cos(kPi3);
constexpr double kX0 = 0.1543778801843318;  // 33.5 / 217
// With kX0 this is the lower left vertex, about (0.154, 0.067). The apex then lies at about (0.5,
// 0.933), so Y grows upwards.
const double kY0 = 0.5 - std::sin(kPi3) * 150.0 / 300.0;

double finiteOr0(double v) { return std::isfinite(v) ? v : 0.0; }
}  // namespace

double ternaryFromXY(int i, double X, double Y) {
  if (X == 0 && Y == 0) return 0;
  // Y alone fixes A. The left edge leans right as A grows, so that lean is taken off X before C is
  // measured, and B is the rest. For (0.5, 0.5): xa = 0.5, xc = 0.25, xb = 0.25.
  const double xa = (Y - kY0) * 150.0 / (kSin * 150.0);
  const double xc = (X - kX0 - kCos * (xa / 217.0 * 150.0)) * 217.0 / 150.0;
  const double xb = 1 - xa - xc;
  switch (i) {
    case 1: return finiteOr0(xa);
    case 2: return finiteOr0(xb);
    case 3: return finiteOr0(xc);
    default: return 0;
  }
}

// The B argument is unnamed because the three fractions are taken to add up to 1, so A and C
// already fix the position.
double xyFromTernary(int i, double XA, double, double XC) {
  switch (i) {
    case 1: return finiteOr0(XC * 150.0 / 217.0 + kX0 + XA / 217.0 * 150.0 * kCos);
    case 2: return finiteOr0(XA * 150.0 * kSin / 150.0 + kY0);
    default: return 0;
  }
}

double ternaryShift(int i, double dX, double dY) {
  // The origin kX0, kY0 cancels out in a difference. A move of (0, 0.0866) gives about 0.1 for A
  // and -0.05 for both B and C.
  const double da = dY * 150.0 / (kSin * 150.0);
  const double dc = (dX - kCos * (da / 217.0 * 150.0)) * 217.0 / 150.0;
  switch (i) {
    case 1: return finiteOr0(da);
    case 2: return finiteOr0(-da - dc);
    case 3: return finiteOr0(dc);
    default: return 0;
  }
}

TGPoint::TGPoint() { reset(); }

void TGPoint::reset() {
  TGDraw::reset();
  setXY(0, 0);
  setPixel(0, 0);
  setABC(0, 0, 0);
  setColor(clBlack);
  setTernaryCoordinates(false);
}

void TGPoint::assign(const TGPoint* source) {
  if (!source || source == this) return;
  TGDraw::assign(source);
  setColor(source->getColor());
  X = source->X;
  Y = source->Y;
  pixelX = source->pixelX;
  pixelY = source->pixelY;
  ternaryCoordinates = source->ternaryCoordinates;
  setABC(source->XA, source->XB, source->XC);
}

QString TGPoint::getClassName() const { return QStringLiteral("TGPoint"); }

QString TGPoint::getDescription() const {
  return QStringLiteral("TGPoint at (") + generalFloat(X) + QLatin1Char(',') + generalFloat(Y) +
         QLatin1Char(')');
}

TRect TGPoint::getHighlightedRectangle() { return {pixelX - 3, pixelY - 3, pixelX + 3, pixelY + 3}; }

double TGPoint::getDistance(double x, double y, double scaleX, double scaleY) const {
  const double dx = (x - X) / scaleX;
  const double dy = (y - Y) / scaleY;
  const double d = std::sqrt(dx * dx + dy * dy);
  // A scale of 0 makes the quotient infinite or NaN; the huge finite answer lets a search for the
  // nearest object still compare it.
  return std::isfinite(d) ? d : 1e298;
}

double TGPoint::getPixelDistance(int px, int py) const {
  // Converted to double before subtracting, so that far-apart pixels cannot overflow int.
  const double dx = double(px) - pixelX;
  const double dy = double(py) - pixelY;
  const double d = std::sqrt(dx * dx + dy * dy);
  return std::isfinite(d) ? d : 1e298;
}

void TGPoint::infoPointFields(TInfoSink* w) const {
  infoWrite(w, dumpLine(QStringLiteral("  X"), generalFloat(X)));
  infoWrite(w, dumpLine(QStringLiteral("  Y"), generalFloat(Y)));
  infoWrite(w, dumpLine(QStringLiteral("  pixel.x"), QString::number(pixelX)));
  infoWrite(w, dumpLine(QStringLiteral("  pixel.y"), QString::number(pixelY)));
  infoWrite(w, dumpLine(QStringLiteral("  ternary"), dumpBoolNumber(ternaryCoordinates)));
  infoWrite(w, dumpLine(QStringLiteral("  X[A]"), generalFloat(XA)));
  infoWrite(w, dumpLine(QStringLiteral("  X[B]"), generalFloat(XB)));
  infoWrite(w, dumpLine(QStringLiteral("  X[C]"), generalFloat(XC)));
}

void TGPoint::info(TInfoSink* w) const { infoAs(w, this); }

void TGPoint::infoAs(TInfoSink* w, const void* address) const {
  if (!w) return;
  infoWriteColored(w, clWhite, QStringLiteral("TGPoint ") + pointerText(address));
  infoDrawAs(w, address);
  infoPointFields(w);
  infoWriteColored(w, clWhite, QStringLiteral("END OF TGPoint"));
}

void TGPoint::drawIt(int pass, bool, const TRect& clipRect) {
  if (pass <= 1 || !hasCanvas()) return;
  // The stroke starts wherever the pen was left, so points drawn in sequence form a polyline. A
  // hidden or clipped point just moves the pen, and the next segment starts from there.
  if (visible && isInside(clipRect, pixelX, pixelY)) {
    target->lineTo(pixelX, pixelY);
  } else {
    target->moveTo(pixelX, pixelY);
  }
}

void TGPoint::setABC(double a, double b, double c) {
  XA = a;
  XB = b;
  XC = c;
  // Never clears the flag: with one component at 0 it stays as it was.
  if (a != 0 && b != 0 && c != 0) ternary = true;
}

double TGPoint::getComponent(int i) const {
  switch (i) {
    case 1: return XA;
    case 2: return XB;
    case 3: return XC;
    default: return 0;
  }
}

void TGPoint::setTernaryCoordinates(bool f) {
  ternaryCoordinates = f;
  if (f) ternary = true;
}

bool TGPoint::isEqual(const TGPoint* o) const {
  if (!o) return false;
  // Exact comparison without tolerance; pixels and the ternaryCoordinates flag do not count.
  return X == o->X && Y == o->Y && getColor() == o->getColor() && XA == o->XA && XB == o->XB &&
         XC == o->XC;
}

void TGPoint::moveToPixel() {
  if (hasCanvas()) target->moveTo(pixelX, pixelY);
}

void TGPoint::lineToPixel() {
  if (hasCanvas()) target->lineTo(pixelX, pixelY);
}

double TGPoint::ternaryFromXY(int i) const { return ::ternaryFromXY(i, X, Y); }
double TGPoint::xyFromTernary(int i) const { return ::xyFromTernary(i, XA, XB, XC); }

bool TGPoint::isInsideTriangle() const {
  for (int i = 1; i <= 3; ++i)
    if (ternaryFromXY(i) < 0) return false;
  return true;
}
