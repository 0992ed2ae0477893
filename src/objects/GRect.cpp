/*
 * Implements a rectangle whose geometry lives entirely in two owned points, each with a world and
 * a pixel position. Canvas, debug sink and colour are passed on to both corners, so that they stay
 * in step with the rectangle. Drawing and pixel hit tests read the corners' pixels, which must be
 * set beforehand, through setPixelRect for example.
 */
#include "objects/GRect.h"

#include <algorithm>

TGRectangle::TGRectangle()
    : corner1(std::make_unique<TGPoint>()), corner2(std::make_unique<TGPoint>()) {
  reset();
}

TGRectangle::~TGRectangle() = default;

void TGRectangle::reset() {
  TGDraw::reset();
  for (TGPoint* c : {corner1.get(), corner2.get()}) {
    if (!c) continue;
    c->reset();
    c->setMother(this);
  }
  // When the constructor calls reset, this virtual call reaches TGRectangle::setZoom even if a
  // derived object is being built.
  setZoom(1);
  setLineWidth(0.35);
}

void TGRectangle::assign(const TGRectangle* source) {
  if (!source || source == this) return;
  reset();
  TGDraw::assign(source);
  if (corner1 && source->corner1) corner1->assign(source->corner1.get());
  if (corner2 && source->corner2) corner2->assign(source->corner2.get());
  // Whatever the copying left there, the corners must name this rectangle as their mother, not the
  // source.
  for (TGPoint* c : {corner1.get(), corner2.get()})
    if (c) c->setMother(this);
  setZoom(source->zoom);
  setLineWidth(source->lineWidth);
}

void TGRectangle::setTarget(TCanvas* canvas) {
  TGDraw::setTarget(canvas);
  if (corner1) corner1->setTarget(canvas);
  if (corner2) corner2->setTarget(canvas);
}

void TGRectangle::setDebug(TDebugSink* window) {
  TGDraw::setDebug(window);
  if (corner1) corner1->setDebug(window);
  if (corner2) corner2->setDebug(window);
}

QString TGRectangle::getClassName() const { return QStringLiteral("TGRectangle"); }

TRect TGRectangle::getHighlightedRectangle() { return {getX1(), getY1(), getX2(), getY2()}; }

double TGRectangle::getDistance(double x, double y, double sx, double sy) const {
  if (!corner1 || !corner2) return 1e298;
  return std::min(corner1->getDistance(x, y, sx, sy), corner2->getDistance(x, y, sx, sy));
}

double TGRectangle::getPixelDistance(int px, int py) const {
  if (!corner1 || !corner2) return 1e298;
  // The edges do not count, just the two stored corners: with corners at (0, 0) and (100, 50),
  // pixel (100, 0) is 50 away.
  return std::min(corner1->getPixelDistance(px, py), corner2->getPixelDistance(px, py));
}

void TGRectangle::drawIt(int pass, bool, const TRect&) {
  if (pass <= 1 || !target || !visible || !corner1 || !corner2 || !hasCanvas()) return;
  TCanvasPen pen;
  pen.color = blackWhite ? clBlack : penColor;
  pen.style = static_cast<TPenStyle>(penStyle);
  pen.mode = static_cast<TPenMode>(penMode);
  int w = mmToPixels(lineWidth, zoom);
  // Any style other than solid is drawn with width 0, whatever lineWidth says.
  if (w <= 0 || penStyle != psSolid) w = 0;
  pen.width = w;
  target->setPen(pen);
  const int x1 = getX1(), y1 = getY1(), x2 = getX2(), y2 = getY2();
  target->moveTo(x1, y1);
  target->lineTo(x2, y1);
  target->lineTo(x2, y2);
  target->lineTo(x1, y2);
  target->lineTo(x1, y1);
}

void TGRectangle::setZoom(double z) {
  if (z > 0) zoom = z;
}

void TGRectangle::setListZoom(double z) {
  // A derived class that answers another class name keeps its own zoom when a list is zoomed.
  if (getClassName() == QLatin1String("TGRectangle")) setZoom(z);
}

void TGRectangle::setPenColor(TColor c) {
  TGDraw::setPenColor(c);
  if (corner1) corner1->setPenColor(c);
  if (corner2) corner2->setPenColor(c);
}

void TGRectangle::setCorners(const TGPoint* p1, const TGPoint* p2) {
  if (corner1) corner1->assign(p1);
  if (corner2) corner2->assign(p2);
}

void TGRectangle::setPixelRect(const TRect& r) {
  setX1(r.Left);
  setY1(r.Top);
  setX2(r.Right);
  setY2(r.Bottom);
}

bool TGRectangle::containsPixel(int x, int y) const {
  // The borders count as inside. Corner1 must be the left and top one: with x1 = 10 and x2 = 5 no
  // pixel is contained.
  return getX1() <= x && x <= getX2() && getY1() <= y && y <= getY2();
}

void TGRectangle::setPosition(double X, double Y) {
  if (!corner1 || !corner2) return;
  const double x1 = corner1->getX();
  const double y1 = corner1->getY();
  corner1->setXY(X, Y);
  corner2->setXY(X + (X - x1), Y + (Y - y1));
}
