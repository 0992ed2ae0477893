#include "objects/GLine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "platform/Screen.h"

namespace {
// A slope this steep marks a vertical segment.
constexpr double kVerticalSlope = 1e299;
constexpr double kRad2Deg = 57.29577951308232;
constexpr int kFarCorner = 10000000;
}  // namespace

TGLine::TGLine() { reset(); }

// The symbol goes first, then the vertex list with every vertex (members die in reverse order).
TGLine::~TGLine() = default;

void TGLine::reset() {
  TGDraw::reset();
  symbol.setKind(1);
  symbol.setColor(clBlack);
  symbol.setVisible(false);
  currentPoint = nullptr;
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
}

void TGLine::assign(const TGLine* source) {
  if (!source || source == this) return;
  reset();
  TGDraw::assign(source);
  points.reserve(source->getPointCount());
  source->forEachVertex([this](const TGPoint& v) { addPoint(&v); });
  symbol.setKind(source->symbol.getKind());
  symbol.setColor(source->symbol.getColor());
  symbol.setVisible(source->symbol.isVisible());
  setColor(source->getColor());
  setPenColor(source->getPenColor());
  currentPoint = source->currentPoint ? getPoint(source->indexOfPoint(source->currentPoint)) : nullptr;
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
}

// ---------------------------------------------------------------------------------------------
// Virtual operations

void TGLine::setTarget(TCanvas* canvas) {
  TGDraw::setTarget(canvas);
  symbol.setTarget(canvas);
  points.setTarget(canvas);
}

void TGLine::setBlackWhite(bool flag) {
  TGDraw::setBlackWhite(flag);
  // Not to the vertices: they are drawn with the line's pen.
  symbol.setBlackWhite(flag);
}

void TGLine::setDebug(TDebugSink* window) {
  TGDraw::setDebug(window);
  symbol.setDebug(window);
  points.setDebug(window);
}

QString TGLine::getClassName() const { return QStringLiteral("TGLine"); }

QString TGLine::getDescription() const { return QStringLiteral("TGLine NAME = ") + name; }

TRect TGLine::getHighlightedRectangle() {
  TGDraw* closest = points.getClosest();
  return closest ? closest->getHighlightedRectangle() : TRect{0, 0, 0, 0};
}

TRect TGLine::getRectangle() {
  TRect r{kFarCorner, kFarCorner, 0, 0};
  forEachVertex([&r](const TGPoint& v) {
    r.Left = std::min(r.Left, v.getPixelX());
    r.Top = std::min(r.Top, v.getPixelY());
    r.Right = std::max(r.Right, v.getPixelX());
    r.Bottom = std::max(r.Bottom, v.getPixelY());
  });
  return r;
}

double TGLine::getAngle(double scaleX, double scaleY) {
  const int at = indexOfPoint(currentPoint);
  if (at == 0) return 0;
  const TGPoint* s = currentPoint;
  const TGPoint* r = getPoint(at - 1);
  const TGPoint* t = getPoint(at + 1);

  // One neighbour pair: its weight 1 / length^2 and its direction. A missing pair, or one whose
  // arithmetic fails (a vertical pair divides by zero), counts with weight and angle 0.
  double sumW = 0;
  double sumThetaW = 0;
  auto pair = [&](const TGPoint* first, const TGPoint* second) {
    if (!first || !second) return;
    const double dx = (second->getX() - first->getX()) / scaleX;
    const double dy = (second->getY() - first->getY()) / scaleY;
    if (!std::isfinite(dx) || !std::isfinite(dy) || dx == 0) return;
    const double w = 1 / (dx * dx + dy * dy);
    const double theta = std::atan(dy / dx);
    if (!std::isfinite(w) || !std::isfinite(theta)) return;
    sumW += w;
    sumThetaW += theta * w;
  };
  pair(r, s);
  pair(t, s);
  pair(t, r);
  const double angle = sumThetaW / sumW * kRad2Deg;
  return std::isfinite(angle) ? angle : 0;
}

double TGLine::getDistance(double X, double Y, double scaleX, double scaleY) const {
  const double d = points.findClosest(nullptr, X, Y, scaleX, scaleY);
  currentPoint = dynamic_cast<TGPoint*>(points.getClosest());
  return d;
}

double TGLine::getPixelDistance(int px, int py) const {
  const double d = points.findClosestPixel(nullptr, px, py);
  currentPoint = dynamic_cast<TGPoint*>(points.getClosest());
  return d;
}

void TGLine::info(TInfoSink* w) const {
  if (!w) return;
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
  if (currentPoint) {
    try {
      currentPoint->info(w);
    } catch (const std::exception& e) {
      writeDebugColored(clRed, QStringLiteral("TGLine.info : ") + QString::fromLocal8Bit(e.what()));
    }
  }
  infoWrite(w, dumpLine(QStringLiteral("  points"), QString()));
  points.info(w);
  infoWrite(w, dumpLine(QStringLiteral("  symbol"), QString()));
  symbol.info(w);
  infoWriteColored(w, clWhite, QStringLiteral("END OF TGLine"));
}

void TGLine::drawIt(int pass, bool print, const TRect& clipRect) {
  if (pass <= 1) return;
  try {
    if (!visible || !hasCanvas() || points.count() == 0) return;
    TCanvas* c = target;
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

    TGPoint* first = getPoint(1);
    c->moveTo(first->getPixelX(), first->getPixelY());
    if (symbol.isVisible() && first->isVisible()) {
      // Both passes, as at every other vertex, so that filled kinds show at the first one too.
      symbol.setPixel(first->getPixelX(), first->getPixelY());
      symbol.drawIt(1, print, clipRect);
      symbol.drawIt(2, print, clipRect);
    }
    points.drawPolyline(pass, symbolStep, &symbol, clipRect);
  } catch (const std::exception& e) {
    showError(QStringLiteral("TGLine.drawIt : ") + QString::fromLocal8Bit(e.what()));
  }
}

// ---------------------------------------------------------------------------------------------
// Vertices

std::unique_ptr<TGPoint> TGLine::makeVertex(const TGPoint* point) const {
  auto v = std::make_unique<TGPoint>();
  v->assign(point);
  v->setColor(penColor);
  v->setMother(const_cast<TGLine*>(this));
  v->setTarget(target);
  return v;
}

void TGLine::forgetCurrentIf(const TGDraw* vertex) {
  if (vertex && vertex == currentPoint) currentPoint = nullptr;
}

int TGLine::addPoint(const TGPoint* point) {
  if (!point) return 0;
  auto v = makeVertex(point);
  currentPoint = v.get();
  points.add(std::move(v));
  return points.count();
}

int TGLine::insertPoint(int position, const TGPoint* point) {
  if (!point || position < 1 || position > points.count()) return 0;
  auto v = makeVertex(point);
  currentPoint = v.get();
  points.insert(position - 1, std::move(v));
  return position;
}

void TGLine::deletePoint(const TGDraw* vertex) {
  if (!vertex) return;
  const int i = points.indexOf(vertex);
  if (i < 0) return;
  forgetCurrentIf(vertex);
  points.remove(i);  // the returned owner frees it
}

void TGLine::deletePoints(int first, int last) {
  const int n = points.count();
  if (first < 1 || first > n || last < first) return;
  last = std::min(last, n);
  for (int i = first - 1; i < last; ++i) {
    forgetCurrentIf(points.get(i));
    points.freeAt(i);
  }
  points.pack();
}

void TGLine::clearPoints() {
  currentPoint = nullptr;
  points.clear();
  points.setMother(this);
  points.setTarget(target);
}

TGPoint* TGLine::getPoint(int position) const { return static_cast<TGPoint*>(points.get(position - 1)); }

int TGLine::indexOfPoint(const TGDraw* vertex) const {
  if (!vertex) return 0;
  return points.indexOf(vertex) + 1;  // indexOf answers -1 for a stranger
}

void TGLine::setColor(TColor c) {
  penColor = c;
  forEachVertex([c](TGPoint& v) { v.setColor(c); });
}

void TGLine::setLimits(double xMinValue, double yMinValue, double xMaxValue, double yMaxValue) {
  xMin = xMinValue;
  yMin = yMinValue;
  xMax = xMaxValue;
  yMax = yMaxValue;
}

void TGLine::setCurrentPoint(TGPoint* vertex) {
  if (!vertex || indexOfPoint(vertex) > 0) currentPoint = vertex;
}

double TGLine::getFirstX() const {
  const TGPoint* p = getPoint(1);
  return p ? p->getX() : 0;
}

double TGLine::getFirstY() const {
  const TGPoint* p = getPoint(1);
  return p ? p->getY() : 0;
}

void TGLine::setWidth(double mm) {
  if (!(mm > 0)) return;
  width = mm;
  penWidth = std::max(1, mmToPixels(mm, 1));
}

void TGLine::setZoom(double z) {
  if (z > 0) zoom = z;
  symbol.setZoom(z);
}

void TGLine::moveBy(double dX, double dY) {
  forEachVertex([dX, dY](TGPoint& v) { v.moveBy(dX, dY); });
}

// ---------------------------------------------------------------------------------------------
// Cropping

bool TGLine::isInLimits(double X, double Y) const {
  const double ex = (xMax - xMin) / 1000000;
  const double ey = (yMax - yMin) / 1000000;
  return xMin - ex < X && X < xMax + ex && yMin - ey < Y && Y < yMax + ey;
}

bool TGLine::isPointInLimits(const TGPoint* point) const {
  return point && isInLimits(point->getX(), point->getY());
}

TLineThrough TGLine::lineThrough(const TGPoint* p, const TGPoint* q) const {
  TLineThrough l;
  if (!p || !q) return l;
  if (p->getX() == q->getX()) {
    l.slope = 1e300;
    l.verticalX = p->getX();
  } else {
    const double s = (q->getY() - p->getY()) / (q->getX() - p->getX());
    if (std::isinf(s)) {  // overflow: as steep as vertical
      l.slope = 1e300;
      l.verticalX = p->getX();
    } else if (std::isnan(s)) {
      l.slope = 0;
    } else {
      l.slope = s;
    }
  }
  l.intercept = l.verticalX != 0 ? 0 : p->getY() - p->getX() * l.slope;
  return l;
}

std::vector<std::unique_ptr<TGPoint>> TGLine::limitCrossings(const TGPoint* p, const TGPoint* q) const {
  std::vector<std::unique_ptr<TGPoint>> out;
  if (!p || !q) return out;
  const TLineThrough l = lineThrough(p, q);
  const bool vertical = std::fabs(l.slope) >= kVerticalSlope;
  auto between = [](double a, double side, double b) { return (a < side && side < b) || (b < side && side < a); };
  auto keep = [&](double X, double Y) {
    if (!isInLimits(X, Y)) return;
    auto c = std::make_unique<TGPoint>();
    c->setXY(X, Y);
    c->setColor(penColor);
    c->setTarget(target);
    out.push_back(std::move(c));
  };
  for (double side : {xMin, xMax})
    if (between(p->getX(), side, q->getX())) keep(side, l.slope * side + l.intercept);
  for (double side : {yMin, yMax})
    if (between(p->getY(), side, q->getY())) keep(vertical ? l.verticalX : (side - l.intercept) / l.slope, side);
  return out;
}

TGPoint* TGLine::nearestCrossing(const TGPoint* p, const TGPoint* q,
                                 const std::vector<std::unique_ptr<TGPoint>>& candidates) const {
  if (!p || !q) return nullptr;
  const double dx = xMax - xMin;
  const double dy = yMax - yMin;
  auto sq = [](double v) { return v * v; };
  TGPoint* chosen = nullptr;
  double best = 1e300;
  for (const auto& c : candidates) {
    if (!c) continue;  // scores 1e300: never chosen
    const double score = sq((c->getX() - p->getX()) / dx) + sq((c->getY() - p->getY()) / dy) +
                         sq((c->getX() - q->getX()) / dx) + sq((c->getY() - q->getY()) / dy);
    if (score < best) {  // strict: on a tie the earlier side wins
      best = score;
      chosen = c.get();
    }
  }
  return chosen;
}

void TGLine::cropToLimits() {
  // The crossing points of the last cropping are the only unstored vertices the figure has.
  for (int i = points.count() - 1; i >= 0; --i) {
    TGDraw* e = points.get(i);
    if (e && !e->isStored()) {
      forgetCurrentIf(e);
      points.freeAt(i);
    }
  }
  points.pack();

  // Walk the segments from the last to the first. A crossing between p (at a) and q (at a + 1)
  // belongs right behind p; collecting them and placing them in one pass afterwards gives the
  // same order as inserting each in place, without moving the rest of a long line every time.
  // Pieces through the frame between two outside vertices go to the end of the line at once:
  // they lie beyond the vertices still to be visited.
  const int n = points.count();
  std::vector<std::pair<int, std::unique_ptr<TGPoint>>> inserts;  // (a, crossing), a descending
  TGPoint* lastMade = nullptr;
  bool qInside = false;
  for (int a = n - 1; a >= 0; --a) {
    TGPoint* p = static_cast<TGPoint*>(points.get(a));
    TGPoint* q = a + 1 < n ? static_cast<TGPoint*>(points.get(a + 1)) : nullptr;
    const bool pInside = isPointInLimits(p);
    p->setVisible(pInside);
    if (q && pInside != qInside) {
      const auto candidates = limitCrossings(p, q);
      if (const TGPoint* c = nearestCrossing(p, q, candidates)) {
        inserts.emplace_back(a, makeVertex(c));
        lastMade = inserts.back().second.get();
      }
    } else if (q && !pInside && !qInside) {
      const auto candidates = limitCrossings(p, q);
      if (!candidates.empty()) {
        addPoint(candidates.front().get());
        currentPoint->setVisible(false);
        for (const auto& c : candidates) addPoint(c.get());
        lastMade = currentPoint;
      }
    }
    qInside = pInside;
  }

  if (!inserts.empty()) {
    TGDraw* closest = points.getClosest();
    const int total = points.count();
    std::vector<std::unique_ptr<TGDraw>> all(static_cast<std::size_t>(total));
    for (int i = total - 1; i >= 0; --i) all[static_cast<std::size_t>(i)] = points.remove(i);
    points.reserve(total + static_cast<int>(inserts.size()));
    auto next = inserts.rbegin();  // ascending a
    for (int i = 0; i < total; ++i) {
      points.add(std::move(all[static_cast<std::size_t>(i)]));
      if (next != inserts.rend() && next->first == i) {
        points.add(std::move(next->second));
        ++next;
      }
    }
    points.setClosest(closest);
  }
  if (lastMade) currentPoint = lastMade;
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
}

bool TGLine::sameLook(const TGLine* other) const {
  if (!other) return false;
  return penColor == other->penColor && std::fabs(width - other->width) < 0.001 &&
         symbol.getKind() == other->symbol.getKind() && locked == other->locked && penMode == other->penMode &&
         penStyle == other->penStyle;
}

std::unique_ptr<TGLine> storedVerticesCopy(const TGLine& line) {
  auto copy = std::make_unique<TGLine>();
  copy->assign(&line);
  copy->clearPoints();
  const int current = line.indexOfPoint(line.getCurrentPoint());
  int currentCopy = 0;
  for (int i = 1; i <= line.getPointCount(); ++i) {
    const TGPoint* vertex = line.getPoint(i);
    if (!vertex || !vertex->isStored()) continue;
    const int at = copy->addPoint(vertex);
    if (i == current) currentCopy = at;
  }
  copy->setCurrentPoint(copy->getPoint(currentCopy));
  return copy;
}

qint64 progressWeight(const TGDraw& object) {
  if (object.getClassName() != QLatin1String("TGLine")) return 1;
  return 1 + static_cast<const TGLine&>(object).getPointCount();
}
