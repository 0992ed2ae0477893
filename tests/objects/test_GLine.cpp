// Lines: owned vertex copies, editing, cropping to the frame's limits (repeatable), drawing with
// the symbol every few vertices, direction, hit testing, copies and the info dump.
#include <gtest/gtest.h>

#include <QStringList>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "objects/GLine.h"
#include "objects/objList.h"
#include "platform/RecordingCanvas.h"
#include "support/ScriptedMessages.h"
#include "support/TestSinks.h"

namespace {

// A stored point at (x, y), as the file readers make them.
struct At : TGPoint {
  At(double x, double y) {
    setXY(x, y);
    setStored(true);
  }
};

void addAll(TGLine& line, const std::vector<std::pair<double, double>>& xy) {
  for (const auto& [x, y] : xy) {
    const At p(x, y);
    line.addPoint(&p);
  }
}

// A frame's mapping of world 0..1 onto the pixels x1..x2 and y1..y2 (Y upwards).
TPixelMapping mapping(double x1, double y1, double x2, double y2) { return {x1, y1, x2, y2, 0, 1, 0, 1}; }

// The figure's mapping for the tests: world 0..1 onto pixels 100..200 (Y upwards).
void placePixels(TGLine& line) { line.setPixelMapping(mapping(100, 100, 200, 200)); }

struct Vertex {
  double x, y;
  bool visible, stored;
  friend bool operator==(const Vertex&, const Vertex&) = default;
};

std::vector<Vertex> vertices(const TGLine& line) {
  std::vector<Vertex> out;
  line.forEachVertex([&](const TVertexView& v) { out.push_back({v.getX(), v.getY(), v.isVisible(), v.isStored()}); });
  return out;
}

std::ostream& operator<<(std::ostream& os, const Vertex& v) {
  return os << "(" << v.x << "," << v.y << (v.visible ? " vis" : " hid") << (v.stored ? " st" : "") << ")";
}

std::vector<std::vector<int>> segments(const TRecordingCanvas& c) {
  std::vector<std::vector<int>> out;
  for (const auto& l : c.callsOf("lineTo")) out.push_back({l.from.x, l.from.y, l.args[0], l.args[1]});
  return out;
}

// Cropping as plainly stated: every crossing inserted in place, from the last segment to the
// first. The line's own cropping must give exactly the same vertices.
void referenceCrop(TGLine& l) {
  for (int i = l.getPointCount(); i >= 1; --i)
    if (!l.getPoint(i)->isStored()) l.deletePoint(l.getPoint(i));
  const int n = l.getPointCount();
  for (int a = n; a >= 1; --a) {
    TGPoint* p = l.getPoint(a);
    TGPoint* q = a < n ? l.getPoint(a + 1) : nullptr;
    const bool pIn = l.isPointInLimits(p);
    p->setVisible(pIn);
    if (!q) continue;
    const bool qIn = l.isPointInLimits(q);
    const auto c = l.limitCrossings(p, q);
    if (pIn != qIn) {
      if (const TGPoint* best = l.nearestCrossing(p, q, c)) l.insertPoint(a + 1, best);
    } else if (!pIn && !c.empty()) {
      l.addPoint(c.front().get());
      l.getPoint(l.getPointCount())->setVisible(false);
      for (const auto& k : c) l.addPoint(k.get());
    }
  }
}

}  // namespace

TEST(TGLine, NewLineDefaults) {
  TGLine l;
  EXPECT_DOUBLE_EQ(l.getWidth(), 0.35);
  EXPECT_EQ(l.getPenWidth(), 1);  // 1.3228 rounded
  EXPECT_EQ(l.getZoom(), 1);
  EXPECT_EQ(l.getXMin(), 0);
  EXPECT_EQ(l.getXMax(), 1);
  EXPECT_EQ(l.getYMin(), 0);
  EXPECT_EQ(l.getYMax(), 1);
  EXPECT_EQ(l.getSymbolStep(), 3);
  EXPECT_EQ(l.getSymbolKind(), 1);
  EXPECT_EQ(l.getSymbolColor(), clBlack);
  EXPECT_FALSE(l.isSymbolVisible());
  EXPECT_EQ(l.getIndex(), 0);
  EXPECT_EQ(l.getName(), QString());
  EXPECT_TRUE(l.isLocked());
  EXPECT_EQ(l.getPointCount(), 0);
  EXPECT_EQ(l.getCurrentPoint(), nullptr);
  EXPECT_EQ(l.getFirstX(), 0);
  EXPECT_EQ(l.getClassName(), QStringLiteral("TGLine"));
  l.setName(QStringLiteral("  liquidus "));
  EXPECT_EQ(l.getDescription(), QStringLiteral("TGLine NAME = liquidus"));
}

TEST(TGLine, SettersKeepTheirInvariants) {
  TGLine l;
  l.setWidth(0.1);
  EXPECT_EQ(l.getPenWidth(), 1);  // 0.38, never below 1
  l.setWidth(1);
  EXPECT_EQ(l.getPenWidth(), 4);  // 3.78
  l.setWidth(0);
  l.setWidth(-2);
  EXPECT_DOUBLE_EQ(l.getWidth(), 1);
  l.setZoom(0);
  EXPECT_EQ(l.getZoom(), 1);
  l.setZoom(2);
  EXPECT_EQ(l.getSymbol()->getZoom(), 2);
  l.setSymbolStep(0);
  EXPECT_EQ(l.getSymbolStep(), 3);
  l.setLimits(-1, 10, 2, 20);  // both minima first
  EXPECT_EQ(l.getXMin(), -1);
  EXPECT_EQ(l.getYMin(), 10);
  EXPECT_EQ(l.getXMax(), 2);
  EXPECT_EQ(l.getYMax(), 20);
}

TEST(TGLine, VerticesAreOwnedCopiesWithTheLinesColourCanvasAndMother) {
  TRecordingCanvas canvas;
  TGLine l;
  l.setTarget(&canvas);
  l.setColor(0x00123456);
  At p(1, 2);
  p.setColor(clRed);
  EXPECT_EQ(l.addPoint(&p), 1);
  EXPECT_EQ(l.addPoint(nullptr), 0);
  TGPoint* v = l.getPoint(1);
  ASSERT_NE(v, nullptr);
  EXPECT_NE(v, &p);
  EXPECT_EQ(v->getColor(), 0x00123456u);
  EXPECT_EQ(v->getTarget(), &canvas);
  EXPECT_EQ(v->getMother(), &l);
  EXPECT_TRUE(v->isStored());
  EXPECT_EQ(l.getCurrentPoint(), v);
  p.setX(5);
  EXPECT_EQ(v->getX(), 1);

  const At q(3, 4);
  EXPECT_EQ(l.addPoint(&q), 2);
  EXPECT_EQ(l.insertPoint(3, &q), 0);  // cannot append
  EXPECT_EQ(l.insertPoint(0, &q), 0);
  EXPECT_EQ(l.getPointCount(), 2);
  const At front(-1, -1);
  EXPECT_EQ(l.insertPoint(1, &front), 1);
  EXPECT_EQ(l.getFirstX(), -1);
  EXPECT_EQ(l.getCurrentX(), -1);
  EXPECT_EQ(l.indexOfPoint(v), 2);
  EXPECT_EQ(l.indexOfPoint(&p), 0);
  EXPECT_EQ(l.getPoint(0), nullptr);
  EXPECT_EQ(l.getPoint(4), nullptr);

  l.setColor(clBlue);
  for (int i = 1; i <= l.getPointCount(); ++i) EXPECT_EQ(l.getPoint(i)->getColor(), clBlue);
  EXPECT_EQ(l.getSymbolColor(), clBlack);
}

TEST(TGLine, DeletingVerticesForgetsTheCurrentOne) {
  TGLine l;
  addAll(l, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}});
  TGPoint stranger;
  l.deletePoint(&stranger);
  l.deletePoint(nullptr);
  EXPECT_EQ(l.getPointCount(), 5);

  l.setCurrentPoint(l.getPoint(2));
  l.deletePoint(l.getPoint(2));
  EXPECT_EQ(l.getPointCount(), 4);
  EXPECT_EQ(l.getCurrentPoint(), nullptr);
  EXPECT_EQ(l.getCurrentX(), 0);

  l.setCurrentPoint(&stranger);  // not a vertex: refused
  EXPECT_EQ(l.getCurrentPoint(), nullptr);

  l.deletePoints(0, 1);
  l.deletePoints(5, 5);
  l.deletePoints(3, 2);
  EXPECT_EQ(l.getPointCount(), 4);
  l.setCurrentPoint(l.getPoint(4));
  l.deletePoints(3, 99);  // clamped to the count
  EXPECT_EQ(l.getPointCount(), 2);
  EXPECT_EQ(l.getCurrentPoint(), nullptr);
  EXPECT_EQ(l.getPoint(2)->getX(), 2);

  l.clearPoints();
  EXPECT_EQ(l.getPointCount(), 0);
  EXPECT_EQ(l.getCurrentPoint(), nullptr);
}

TEST(TGLine, LimitsAreWidenedByAMillionthOfTheirSpan) {
  TGLine l;
  l.setLimits(0, 0, 10, 1);
  EXPECT_TRUE(l.isInLimits(10, 0.5));               // exactly on xMax
  EXPECT_TRUE(l.isInLimits(10 + 0.000009, 0.5));    // within 10 / 1e6
  EXPECT_FALSE(l.isInLimits(10 + 0.000011, 0.5));
  EXPECT_FALSE(l.isInLimits(5, -0.0000011));
  EXPECT_FALSE(l.isPointInLimits(nullptr));
}

TEST(TGLine, LineThroughTwoVertices) {
  TGLine l;
  const At a(1, 1), b(3, 5), v1(0.5, -1), v2(0.5, 2), z1(0, -1), z2(0, 2);
  TLineThrough t = l.lineThrough(&a, &b);
  EXPECT_DOUBLE_EQ(t.slope, 2);
  EXPECT_DOUBLE_EQ(t.intercept, -1);
  EXPECT_EQ(t.verticalX, 0);
  t = l.lineThrough(&v1, &v2);
  EXPECT_EQ(t.slope, 1e300);
  EXPECT_EQ(t.verticalX, 0.5);
  EXPECT_EQ(t.intercept, 0);
  t = l.lineThrough(&z1, &z2);  // vertical at X = 0
  EXPECT_EQ(t.slope, 1e300);
  EXPECT_EQ(t.verticalX, 0);
  t = l.lineThrough(nullptr, &b);
  EXPECT_EQ(t.slope, 0);
  EXPECT_EQ(t.intercept, 0);
}

TEST(TGLine, LimitCrossingsInSideOrderAndTheNearestOne) {
  TGLine l;
  struct Case {
    std::pair<double, double> p, q;
    std::vector<std::pair<double, double>> crossings;
  } cases[] = {
      {{-1, 0.5}, {2, 0.5}, {{0, 0.5}, {1, 0.5}}},
      {{0.5, -1}, {0.5, 2}, {{0.5, 0}, {0.5, 1}}},  // vertical: yMin, yMax
      {{0, -1}, {0, 2}, {{0, 0}, {0, 1}}},          // vertical at X = 0
      {{-1, 1.5}, {1.5, -1}, {{0, 0.5}, {0.5, 0}}},  // Y = 0.5 - X: xMax and yMax fall outside
      {{-1, 3}, {3, 3}, {}},                         // passes above: nothing inside
      {{-1, 0.5}, {-0.5, 0.5}, {}},
      {{-1, -1}, {2, 2}, {{0, 0}, {1, 1}, {0, 0}, {1, 1}}},  // through two corners
  };
  for (const Case& c : cases) {
    const At p(c.p.first, c.p.second), q(c.q.first, c.q.second);
    const auto got = l.limitCrossings(&p, &q);
    ASSERT_EQ(got.size(), c.crossings.size()) << c.p.first << "," << c.p.second;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i]->getX(), c.crossings[i].first, 1e-12);
      EXPECT_NEAR(got[i]->getY(), c.crossings[i].second, 1e-12);
      EXPECT_TRUE(got[i]->isVisible());
      EXPECT_FALSE(got[i]->isStored());
    }
  }
  // The candidate nearest to both ends wins; on a tie the earlier side.
  const At p(-1, -1), q(2, 2);
  const auto corners = l.limitCrossings(&p, &q);
  EXPECT_EQ(l.nearestCrossing(&p, &q, corners), corners[0].get());
  EXPECT_EQ(l.nearestCrossing(&p, nullptr, corners), nullptr);
  EXPECT_EQ(l.nearestCrossing(&p, &q, {}), nullptr);
  const At in(0.9, 0.9), out(3, 3);
  const auto four = l.limitCrossings(&p, &out);  // (0,0), (1,1), (0,0), (1,1)
  ASSERT_EQ(four.size(), 4u);
  EXPECT_EQ(l.nearestCrossing(&in, &out, four), four[1].get());
}

TEST(TGLine, CroppingInsertsTheCrossingWhereTheLineEnters) {
  TGLine l;
  addAll(l, {{-1, 0.5}, {0.5, 0.5}});
  l.cropToLimits();
  const std::vector<Vertex> expected{{-1, 0.5, false, true}, {0, 0.5, true, false}, {0.5, 0.5, true, true}};
  EXPECT_EQ(vertices(l), expected);
  EXPECT_EQ(l.getCurrentPoint(), l.getPoint(2));
  l.cropToLimits();
  EXPECT_EQ(vertices(l), expected);  // repeatable: the old crossing went first

  TRecordingCanvas canvas;
  l.setTarget(&canvas);
  placePixels(l);
  l.drawIt(2, false, kWideRect);
  EXPECT_EQ(segments(canvas), (std::vector<std::vector<int>>{{100, 150, 150, 150}}));
}

TEST(TGLine, CroppingAppendsThePieceOfASegmentThroughTheFrame) {
  TGLine l;
  addAll(l, {{-1, 0.5}, {2, 0.5}});
  l.cropToLimits();
  const std::vector<Vertex> expected{{-1, 0.5, false, true},
                                     {2, 0.5, false, true},
                                     {0, 0.5, false, false},
                                     {0, 0.5, true, false},
                                     {1, 0.5, true, false}};
  EXPECT_EQ(vertices(l), expected);
  EXPECT_EQ(l.getCurrentPoint(), l.getPoint(5));
  l.cropToLimits();
  EXPECT_EQ(vertices(l), expected);

  TRecordingCanvas canvas;
  l.setTarget(&canvas);
  placePixels(l);
  l.drawIt(2, false, kWideRect);
  EXPECT_EQ(segments(canvas), (std::vector<std::vector<int>>{{100, 150, 200, 150}}));
}

TEST(TGLine, UnstoredVerticesVanishAtTheNextCropping) {
  TGLine l;
  addAll(l, {{0.1, 0.1}, {0.2, 0.2}, {0.3, 0.3}});
  l.getPoint(2)->setStored(false);
  l.setCurrentPoint(l.getPoint(2));
  l.cropToLimits();
  EXPECT_EQ(l.getPointCount(), 2);
  EXPECT_EQ(l.getPoint(2)->getX(), 0.3);
  EXPECT_EQ(l.getCurrentPoint(), nullptr);
}

// Long wandering lines in and out of the frame, cropped twice, against the in-place algorithm.
TEST(TGLine, CroppingMatchesInPlaceInsertionOnWanderingLines) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> coord(-0.6, 1.6);
  for (int round = 0; round < 20; ++round) {
    TGLine mine;
    mine.setLimits(0, 0, 1, 1);
    const int n = 5 + round * 15;
    for (int i = 0; i < n; ++i) {
      At p(coord(rng), coord(rng));
      if (i % 17 == 5) p.setX(0);  // some on the edge
      mine.addPoint(&p);
    }
    TGLine reference;
    reference.assign(&mine);
    TGDraw* closest = nullptr;
    for (int pass = 0; pass < 2; ++pass) {
      mine.cropToLimits();
      referenceCrop(reference);
      ASSERT_EQ(vertices(mine), vertices(reference)) << "round " << round << " pass " << pass;
      EXPECT_EQ(mine.indexOfPoint(mine.getCurrentPoint()), reference.indexOfPoint(reference.getCurrentPoint()));
      if (pass == 0) {
        mine.getPixelDistance(0, 0);
        closest = mine.getClosestPoint();
      }
    }
    // The vertex found by the last hit test survives the rebuilding of the list.
    if (closest) {
      EXPECT_EQ(mine.getClosestPoint(), closest);
      EXPECT_GT(mine.indexOfPoint(closest), 0);
    }
  }
}

TEST(TGLine, TheListHandsTheFrameLimitsToEveryLine) {
  TObjectList list;
  auto* l = static_cast<TGLine*>(list.add(std::make_unique<TGLine>()));
  list.add(std::make_unique<TGPoint>());
  list.setLineLimits(-1, 2, 10, 20);  // xMin, xMax, yMin, yMax
  EXPECT_EQ(l->getXMin(), -1);
  EXPECT_EQ(l->getXMax(), 2);
  EXPECT_EQ(l->getYMin(), 10);
  EXPECT_EQ(l->getYMax(), 20);
  list.setZoom(3);
  EXPECT_EQ(l->getZoom(), 3);
  EXPECT_EQ(l->getSymbol()->getZoom(), 3);
}

namespace {
struct LineOnCanvas {
  TRecordingCanvas canvas;
  TGLine line;
  explicit LineOnCanvas(int ppi = 96, int vertexCount = 3) : canvas(ppi) {
    for (int i = 0; i < vertexCount; ++i) {
      const At p(0.1 * i, 0.5);
      line.addPoint(&p);
    }
    line.setTarget(&canvas);
    line.setColor(0x00445566);
    line.setPixelMapping(mapping(10, 0, 110, 100));  // X 0.1 apart: 10 pixels; Y 0.5: pixel 50
  }
};
}  // namespace

TEST(TGLine, DrawsItsVerticesAsOnePolylineInPassesAboveOne) {
  LineOnCanvas t;
  t.line.drawIt(1, false, kWideRect);
  EXPECT_TRUE(t.canvas.calls().empty());
  t.line.drawIt(2, false, kWideRect);
  EXPECT_EQ(segments(t.canvas), (std::vector<std::vector<int>>{{10, 50, 20, 50}, {20, 50, 30, 50}}));
  const auto first = t.canvas.callsOf("lineTo").at(0);
  EXPECT_EQ(first.pen.color, 0x00445566u);
  EXPECT_EQ(first.pen.width, 1);
  EXPECT_EQ(first.brush.style, bsClear);
  t.canvas.clear();
  t.line.drawIt(3, false, kWideRect);  // the line being entered
  EXPECT_EQ(segments(t.canvas).size(), 2u);

  // A vertex outside the clip rectangle is not joined.
  t.canvas.clear();
  t.line.drawIt(2, false, TRect{0, 0, 25, 100});
  EXPECT_EQ(segments(t.canvas), (std::vector<std::vector<int>>{{10, 50, 20, 50}}));
}

TEST(TGLine, PenWidthOnScreenAndPaper) {
  struct Case {
    int ppi;
    bool print;
    double mm, zoom;
    int style;
    int width;
  } cases[] = {
      {96, false, 0.35, 1, psSolid, 1},   {96, false, 0.35, 3, psSolid, 4},  // 3.97
      {96, false, 1, 1, psDash, 0},       {96, false, 1, 4, psDot, 0},
      {600, true, 0.35, 1, psSolid, 8},   {600, true, 0.35, 5, psSolid, 8},  // 8.27, zoom ignored
      {96, false, 0.05, 1, psSolid, 0},   // 0.19 rounds to 0: the thinnest pen
  };
  for (const Case& c : cases) {
    LineOnCanvas t(c.ppi);
    t.line.setWidth(c.mm);
    t.line.setZoom(c.zoom);
    t.line.setPenStyle(c.style);
    t.line.drawIt(2, c.print, kWideRect);
    ASSERT_FALSE(t.canvas.callsOf("lineTo").empty());
    EXPECT_EQ(t.canvas.callsOf("lineTo").at(0).pen.width, c.width) << c.mm << " mm zoom " << c.zoom;
    EXPECT_EQ(t.canvas.callsOf("lineTo").at(0).pen.style, c.style);
    EXPECT_EQ(t.line.getPenWidth(), c.width);
  }
}

TEST(TGLine, BlackAndWhiteLineAndSymbol) {
  LineOnCanvas t;
  t.line.setSymbolVisible(true);
  t.line.setSymbolColor(clRed);
  t.line.setBlackWhite(true);
  EXPECT_TRUE(t.line.getSymbol()->isBlackWhite());
  t.line.drawIt(2, false, kWideRect);
  ASSERT_FALSE(t.canvas.callsOf("ellipse").empty());
  for (const auto& c : t.canvas.calls()) {
    if (c.op == "lineTo" || c.op == "ellipse") {
      EXPECT_EQ(c.pen.color, clBlack) << c.op;
    }
  }
}

TEST(TGLine, SymbolStandsAtVertices1_4_7) {
  LineOnCanvas t(96, 8);
  t.line.setSymbolVisible(true);
  t.line.drawIt(2, false, kWideRect);
  std::vector<int> centres;
  for (const auto& e : t.canvas.callsOf("ellipse")) centres.push_back((e.args[0] + e.args[2]) / 2);
  EXPECT_EQ(centres, (std::vector<int>{10, 40, 70}));
  // Every segment still starts where the previous one ended.
  const auto segs = segments(t.canvas);
  ASSERT_EQ(segs.size(), 7u);
  for (std::size_t i = 0; i < segs.size(); ++i) EXPECT_EQ(segs[i][0], 10 + 10 * static_cast<int>(i));

  // A filled kind shows at the first vertex too, and a cross leaves the polyline intact.
  for (int kind : {11, 8}) {
    LineOnCanvas f(96, 5);
    f.line.setSymbolVisible(true);
    f.line.setSymbolKind(kind);
    f.line.drawIt(2, false, kWideRect);
    if (kind == 11) {
      EXPECT_EQ(f.canvas.callsOf("ellipse").size(), 2u);
    } else {
      std::vector<std::vector<int>> lineSegs;
      for (const auto& s : segments(f.canvas))
        if (s[1] == 50 && s[3] == 50 && s[2] - s[0] == 10) lineSegs.push_back(s);
      EXPECT_EQ(lineSegs.size(), 4u);
    }
  }

  // No symbol at an unstored vertex (a crossing point).
  LineOnCanvas u(96, 8);
  u.line.setSymbolVisible(true);
  u.line.getPoint(4)->setStored(false);
  u.line.drawIt(2, false, kWideRect);
  EXPECT_EQ(u.canvas.callsOf("ellipse").size(), 2u);

  // A hidden symbol draws nothing.
  LineOnCanvas h(96, 8);
  h.line.drawIt(2, false, kWideRect);
  EXPECT_TRUE(h.canvas.callsOf("ellipse").empty());
}

TEST(TGLine, InvisibleVertexBreaksThePolyline) {
  LineOnCanvas t(96, 4);
  t.line.getPoint(2)->setVisible(false);
  t.line.drawIt(2, false, kWideRect);
  EXPECT_EQ(segments(t.canvas), (std::vector<std::vector<int>>{{30, 50, 40, 50}}));
  TGLine empty;
  TRecordingCanvas c;
  empty.setTarget(&c);
  empty.drawIt(2, false, kWideRect);
  EXPECT_TRUE(c.calls().empty());
}

namespace {
class TThrowingCanvas : public TRecordingCanvas {
 public:
  void lineTo(int, int) override { throw std::runtime_error("canvas lost"); }
};
}  // namespace

TEST(TGLine, DrawingErrorsAreReportedAndDrawingGoesOn) {
  TMessageScope msgs;
  TThrowingCanvas canvas;
  TGLine l;
  addAll(l, {{0, 0}, {1, 1}});
  l.setTarget(&canvas);
  l.drawIt(2, false, kWideRect);
  ASSERT_EQ(msgs->count(), 1);
  EXPECT_EQ(msgs->last().text, QStringLiteral("TGLine.drawIt : canvas lost"));
  EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
  EXPECT_EQ(msgs->last().buttons, TMsgButtons::OK);
}

TEST(TGLine, AngleAtTheCurrentVertex) {
  TGLine two;
  addAll(two, {{0, 0}, {1, 1}});
  two.setCurrentPoint(two.getPoint(1));
  EXPECT_NEAR(two.getAngle(1, 1), 45, 1e-12);
  EXPECT_NEAR(two.getAngle(0.5, 1), 26.565051177077990, 1e-9);  // atan(1 / 2)

  // r (0,0) -> s (0,1) is vertical and does not count; t -> s gives 0 with weight 1 and
  // t -> r gives 45 degrees with weight 1/2.
  TGLine corner;
  addAll(corner, {{0, 0}, {0, 1}, {1, 1}});
  corner.setCurrentPoint(corner.getPoint(2));
  EXPECT_NEAR(corner.getAngle(1, 1), 15, 1e-12);

  TGLine none;
  EXPECT_EQ(none.getAngle(1, 1), 0);
  TGLine single;
  addAll(single, {{0, 0}});
  EXPECT_EQ(single.getAngle(1, 1), 0);  // no pair at all
}

TEST(TGLine, HitTestingPicksTheNearestStoredVisibleVertex) {
  TGLine l;
  addAll(l, {{0.1, 0.1}, {0.5, 0.5}, {0.9, 0.9}});
  l.setPixelMapping(mapping(0, 7, 100, 7));  // X onto 0..100, every Y onto row 7
  EXPECT_NEAR(l.getDistance(0.52, 0.5, 1, 1), 0.02, 1e-12);
  EXPECT_EQ(l.getCurrentPoint(), l.getPoint(2));
  EXPECT_EQ(l.getHighlightedRectangle(), (TRect{47, 4, 53, 10}));
  EXPECT_EQ(l.getPixelDistance(90, 7), 0);
  EXPECT_EQ(l.getCurrentPoint(), l.getPoint(3));
  EXPECT_EQ(l.getRectangle(), (TRect{10, 7, 90, 7}));

  l.forEachVertex([](TVertexView& v) { v.setVisible(false); });
  EXPECT_EQ(l.getDistance(0.5, 0.5, 1, 1), 1e300);
  EXPECT_EQ(l.getCurrentPoint(), nullptr);
  EXPECT_EQ(l.getHighlightedRectangle(), (TRect{0, 0, 0, 0}));

  TGLine empty;
  EXPECT_EQ(empty.getRectangle(), (TRect{10000000, 10000000, 0, 0}));
}

TEST(TGLine, AssignMakesAnIndependentCopy) {
  TRecordingCanvas canvas;
  TGLine a;
  a.setTarget(&canvas);
  a.setName(QStringLiteral("solidus"));
  a.setIndex(12);
  a.setWidth(0.7);
  a.setZoom(1.5);
  a.setLimits(-1, -2, 3, 4);
  a.setLocked(false);
  a.setColor(0x00010203);
  a.setPenStyle(psDash);
  a.setSymbolKind(9);
  a.setSymbolColor(clRed);
  a.setSymbolVisible(true);
  a.getSymbol()->setSize(30);
  a.setStored(true);
  addAll(a, {{0, 0}, {1, 1}, {2, 2}});
  a.setCurrentPoint(a.getPoint(2));

  TGLine b;
  b.assign(&a);
  ASSERT_EQ(b.getPointCount(), 3);
  EXPECT_NE(b.getPoint(1), a.getPoint(1));
  EXPECT_EQ(b.getPoint(1)->getMother(), &b);
  EXPECT_EQ(b.getPoint(3)->getColor(), 0x00010203u);
  EXPECT_EQ(b.getCurrentPoint(), b.getPoint(2));
  EXPECT_EQ(b.getName(), QStringLiteral("solidus"));
  EXPECT_EQ(b.getIndex(), 12);
  EXPECT_EQ(b.getLineIndex(), 12);
  EXPECT_DOUBLE_EQ(b.getWidth(), 0.7);
  EXPECT_EQ(b.getZoom(), 1.5);
  EXPECT_EQ(b.getXMin(), -1);
  EXPECT_EQ(b.getYMin(), -2);
  EXPECT_EQ(b.getXMax(), 3);
  EXPECT_EQ(b.getYMax(), 4);
  EXPECT_FALSE(b.isLocked());
  EXPECT_EQ(b.getPenStyle(), psDash);
  EXPECT_EQ(b.getSymbolKind(), 9);
  EXPECT_EQ(b.getSymbolColor(), clRed);
  EXPECT_TRUE(b.isSymbolVisible());
  EXPECT_EQ(b.getSymbol()->getSize(), 10);  // the symbol's size is not copied
  EXPECT_EQ(b.getTarget(), &canvas);
  EXPECT_EQ(b.getSymbol()->getTarget(), &canvas);
  EXPECT_TRUE(b.isStored());
  EXPECT_TRUE(b.sameLook(&a));

  a.getPoint(1)->setX(99);
  EXPECT_EQ(b.getFirstX(), 0);
  b.assign(&b);  // onto itself: unchanged
  EXPECT_EQ(b.getPointCount(), 3);
}

TEST(TGLine, AssignLookTakesTheStyleOnly) {
  TGLine src;
  src.setColor(clBlue);
  src.setPenStyle(psDot);
  src.setPenMode(pmXor);
  src.setWidth(2);
  src.setLocked(false);
  src.setSymbolKind(5);
  src.setSymbolVisible(true);
  src.setSymbolColor(clRed);
  src.setName(QStringLiteral("source"));

  TGLine l;
  l.setName(QStringLiteral("mine"));
  l.setSymbolColor(0x00777777);
  addAll(l, {{0, 0}});
  l.assignLook(&src);
  EXPECT_EQ(l.getColor(), clBlue);
  EXPECT_EQ(l.getPoint(1)->getColor(), clBlue);
  EXPECT_EQ(l.getPenStyle(), psDot);
  EXPECT_EQ(l.getPenMode(), pmCopy);  // stays
  EXPECT_DOUBLE_EQ(l.getWidth(), 2);
  EXPECT_FALSE(l.isLocked());
  EXPECT_EQ(l.getSymbolKind(), 5);
  EXPECT_TRUE(l.isSymbolVisible());
  EXPECT_EQ(l.getSymbolColor(), 0x00777777u);
  EXPECT_EQ(l.getName(), QStringLiteral("mine"));
  EXPECT_FALSE(l.sameLook(&src));  // pen modes differ
  l.setPenMode(pmXor);
  EXPECT_TRUE(l.sameLook(&src));
  l.setWidth(2.0005);
  EXPECT_TRUE(l.sameLook(&src));
  l.setWidth(2.002);
  EXPECT_FALSE(l.sameLook(&src));
  EXPECT_FALSE(l.sameLook(nullptr));
}

TEST(TGLine, TargetAndDebugReachSymbolAndVertices) {
  TRecordingCanvas canvas;
  TTestDebugSink debug;
  TGLine l;
  addAll(l, {{0, 0}, {1, 1}});
  l.setTarget(&canvas);
  l.setDebug(&debug);
  EXPECT_EQ(l.getSymbol()->getTarget(), &canvas);
  EXPECT_EQ(l.getSymbol()->getDebug(), &debug);
  for (int i = 1; i <= l.getPointCount(); ++i) {
    EXPECT_EQ(l.getPoint(i)->getTarget(), &canvas);
    EXPECT_EQ(l.getPoint(i)->getDebug(), &debug);
  }
  l.moveBy(1, 2);
  EXPECT_EQ(l.getPoint(2)->getY(), 3);
}

TEST(TGLine, InfoDump) {
  TGLine l;
  l.setName(QStringLiteral("eutectic"));
  l.setIndex(4);
  addAll(l, {{0, 0}, {1, 1}});
  TTestInfoSink info;
  l.info(&info);
  const QStringList t = info.plainTexts();
  ASSERT_FALSE(t.isEmpty());
  EXPECT_TRUE(t.first().startsWith(QStringLiteral("TGLine ")));
  EXPECT_EQ(t.last(), QStringLiteral("END OF TGLine"));
  const int name = t.indexOf(QStringLiteral("  name              : eutectic"));
  ASSERT_GT(name, t.indexOf(QStringLiteral("END OF TGDraw")));
  EXPECT_EQ(t.mid(name + 1, 10), (QStringList{
                                     "  index             : 4",
                                     "  width (mm)        : 0.35",
                                     "  zoom              : 1",
                                     "  X min             : 0",
                                     "  X max             : 1",
                                     "  Y min             : 0",
                                     "  Y max             : 1",
                                     "  line is locked    : 1",
                                     "  symbol/points     : 3",
                                     "  selected point    : ",
                                 }));
  EXPECT_TRUE(t.at(name + 11).startsWith(QStringLiteral("TGPoint ")));  // the current vertex
  const int pts = t.indexOf(QStringLiteral("  points            : "));
  ASSERT_GT(pts, name);
  EXPECT_TRUE(t.at(pts + 1).startsWith(QStringLiteral("TObjectList ")));
  const int sym = t.indexOf(QStringLiteral("  symbol            : "));
  ASSERT_GT(sym, pts);
  EXPECT_TRUE(t.at(sym + 1).startsWith(QStringLiteral("TGSymbol ")));
  EXPECT_EQ(t.at(t.size() - 2), QStringLiteral("END OF TGSymbol"));
}

// A handed-out point stands for its vertex: what is written through it shows in drawing, hit
// testing and the next cropping, and what the line does to the vertex shows through it.
TEST(TGLine, AHandedOutPointStandsForItsVertex) {
  TRecordingCanvas canvas;
  TGLine l;
  addAll(l, {{0.1, 0.5}, {0.2, 0.5}, {0.3, 0.5}});
  l.setTarget(&canvas);
  placePixels(l);
  TGPoint* p = l.getPoint(2);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(l.getPoint(2), p);  // the same point for the same vertex
  EXPECT_EQ(p->getClassName(), QStringLiteral("TGPoint"));
  EXPECT_EQ(p->getPixelX(), 120);

  p->setXY(0.2, 0.9);
  l.drawIt(2, false, kWideRect);
  EXPECT_EQ(segments(canvas), (std::vector<std::vector<int>>{{110, 150, 120, 110}, {120, 110, 130, 150}}));
  EXPECT_NEAR(l.getDistance(0.2, 0.9, 1, 1), 0, 1e-12);
  EXPECT_EQ(l.getCurrentPoint(), p);
  EXPECT_EQ(l.getClosestPoint(), p);
  EXPECT_EQ(l.getHighlightedRectangle(), (TRect{117, 107, 123, 113}));
  EXPECT_TRUE(p->isSelected());  // the hit test's flag, seen through the point

  p->setVisible(false);  // an invisible vertex breaks the polyline
  canvas.clear();
  l.drawIt(2, false, kWideRect);
  EXPECT_TRUE(segments(canvas).empty());

  // The line's own changes show through the point.
  l.moveBy(0.5, 0);
  EXPECT_EQ(p->getX(), 0.7);
  l.setColor(clRed);
  EXPECT_EQ(p->getColor(), clRed);
  TRecordingCanvas other;
  l.setTarget(&other);
  EXPECT_EQ(p->getTarget(), &other);
  l.setPixelMapping(mapping(0, 0, 1000, 1000));
  EXPECT_EQ(p->getPixelX(), 700);
  EXPECT_EQ(l.getVertexPixel(2), (TPixel{700, 100}));

  // Unstored through the point: the next cropping drops the vertex, and the point with it.
  TGPoint* last = l.getPoint(3);
  p->setStored(false);
  l.cropToLimits();
  EXPECT_EQ(l.getPointCount(), 2);
  EXPECT_EQ(l.indexOfPoint(last), 2);
  EXPECT_EQ(l.getPoint(2), last);
}

// Crossings inserted before a handed-out point move it along; deleting through it removes its
// vertex; the current and the closest vertex follow as well.
TEST(TGLine, HandedOutPointsFollowTheirVerticesThroughInsertsAndDeletes) {
  TGLine l;
  addAll(l, {{-1, 0.5}, {0.5, 0.5}, {2, 0.5}, {0.6, 0.6}, {0.7, 0.7}});
  TGPoint* middle = l.getPoint(2);
  TGPoint* end = l.getPoint(5);
  l.getDistance(0.7, 0.7, 1, 1);  // the closest: vertex 5
  l.cropToLimits();
  // Crossings go in behind vertices 1, 2 and 3: (0, 0.5), (1, 0.5) and (1, ...) on the way back.
  ASSERT_EQ(l.getPointCount(), 8);
  EXPECT_EQ(l.indexOfPoint(middle), 3);
  EXPECT_EQ(middle->getX(), 0.5);
  EXPECT_EQ(l.getPoint(3), middle);
  EXPECT_EQ(l.indexOfPoint(end), 8);
  EXPECT_EQ(l.getClosestPoint(), end);
  EXPECT_FALSE(l.getPoint(1)->isVisible());
  EXPECT_FALSE(l.getPoint(2)->isStored());  // a crossing

  l.setCurrentPoint(end);
  l.deletePoint(middle);
  EXPECT_EQ(l.getPointCount(), 7);
  EXPECT_EQ(l.indexOfPoint(end), 7);
  EXPECT_EQ(l.getCurrentPoint(), end);
  EXPECT_EQ(l.getCurrentX(), 0.7);
  l.deletePoints(1, 3);
  EXPECT_EQ(l.getPointCount(), 4);
  EXPECT_EQ(l.indexOfPoint(end), 4);
  EXPECT_EQ(l.getCurrentPosition(), 4);

  // Points of another line, or of nothing, are strangers.
  TGLine other;
  addAll(other, {{0, 0}});
  EXPECT_EQ(l.indexOfPoint(other.getPoint(1)), 0);
  l.setCurrentPoint(other.getPoint(1));
  EXPECT_EQ(l.getCurrentPoint(), end);

  // Assigning, clearing and resetting let every handed-out point go.
  TGLine copy;
  copy.assign(&l);
  EXPECT_EQ(copy.indexOfPoint(end), 0);
  EXPECT_EQ(copy.getCurrentPosition(), 4);
  l.clearPoints();
  EXPECT_EQ(l.getPoint(1), nullptr);
  EXPECT_EQ(l.getCurrentPoint(), nullptr);
  EXPECT_EQ(l.getClosestPoint(), nullptr);
}

// Readers append without a point; ternary vertices keep their components and take X and Y
// from them when the line is placed, as the figure places a ternary point.
TEST(TGLine, AppendedVerticesAndTernaryVertices) {
  TGLine l;
  EXPECT_EQ(l.appendVertex(0.1, 0.2), 1);
  EXPECT_EQ(l.appendVertex(0.3, 0.4, false), 2);
  EXPECT_EQ(l.appendTernaryVertex(1, 0, 0, 9, 9), 3);
  EXPECT_EQ(l.getCurrentPosition(), 3);
  const std::vector<Vertex> before{{0.1, 0.2, true, true}, {0.3, 0.4, true, false}, {9, 9, true, true}};
  EXPECT_EQ(vertices(l), before);
  TGPoint* apex = l.getPoint(3);
  EXPECT_TRUE(apex->hasTernaryCoordinates());
  EXPECT_TRUE(apex->isTernary());
  EXPECT_EQ(apex->getXA(), 1);
  EXPECT_EQ(l.getPoint(1)->getXA(), 0);
  l.setPixelMapping(mapping(0, 0, 100, 100));
  EXPECT_EQ(apex->getX(), xyFromTernary(1, 1, 0, 0));
  EXPECT_EQ(apex->getY(), xyFromTernary(2, 1, 0, 0));
  EXPECT_EQ(l.getPoint(1)->getX(), 0.1);  // no components: left alone

  // Components written in a walk, as through a point.
  l.forEachVertex([](TVertexView& v) {
    if (v.getPosition() == 1) v.setABC(0.2, 0.3, 0.5);
  });
  EXPECT_EQ(l.getPoint(1)->getXB(), 0.3);
  EXPECT_TRUE(l.getPoint(1)->isTernary());
  EXPECT_FALSE(l.getPoint(1)->hasTernaryCoordinates());

  // A mapping that places nothing leaves the pixels where they were.
  TPixelMapping none = mapping(0, 0, 1000, 1000);
  none.xMax = none.xMin;
  l.setPixelMapping(none);
  EXPECT_EQ(l.getVertexPixel(1), (TPixel{10, 80}));
}

// What the edit command hands the line dialog: the line without its last cropping's crossing
// points, its own vertices kept as they are, the current point on its vertex.
TEST(TGLine, StoredVerticesCopyLeavesOutTheCrossingPointsOnly) {
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> xy;
    int crossings;
    int current;      // in the cropped line; 0: none
    int currentCopy;  // where the copy's current point stands
  };
  const Case cases[] = {
      // (-1, 0.5), the crossing (0, 0.5), (0.5, 0.5)
      {"entering the frame", {{-1, 0.5}, {0.5, 0.5}}, 1, 3, 2},
      // (-1, 0.5), (2, 0.5), the crossing (1, ...), (0.5, 0.2), then the appended piece
      {"passing through it", {{-1, 0.5}, {2, 0.5}, {0.5, 0.2}}, 4, 1, 1},
      {"inside only", {{0.1, 0.1}, {0.2, 0.2}}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TGLine line;
    line.setName(QStringLiteral("L"));
    line.setWidth(0.7);
    addAll(line, c.xy);
    line.setLimits(0, 0, 1, 1);
    line.cropToLimits();
    ASSERT_EQ(line.getPointCount(), static_cast<int>(c.xy.size()) + c.crossings);
    line.setCurrentPoint(c.current ? line.getPoint(c.current) : nullptr);
    const std::unique_ptr<TGLine> copy = storedVerticesCopy(line);
    ASSERT_EQ(copy->getPointCount(), static_cast<int>(c.xy.size()));
    for (int i = 1; i <= copy->getPointCount(); ++i) {
      EXPECT_EQ(copy->getPoint(i)->getX(), c.xy[std::size_t(i - 1)].first);
      EXPECT_TRUE(copy->getPoint(i)->isStored());
    }
    EXPECT_EQ(copy->indexOfPoint(copy->getCurrentPoint()), c.currentCopy);
    EXPECT_EQ(copy->getName(), QStringLiteral("L"));
    EXPECT_EQ(copy->getWidth(), 0.7);
  }
  // A current point that was a crossing point leaves the copy without one.
  TGLine line;
  addAll(line, {{-1, 0.5}, {0.5, 0.5}});
  line.setLimits(0, 0, 1, 1);
  line.cropToLimits();
  line.setCurrentPoint(line.getPoint(2));
  ASSERT_FALSE(line.getPoint(2)->isStored());
  EXPECT_EQ(storedVerticesCopy(line)->getCurrentPoint(), nullptr);
}

namespace {
// A canvas that asks for whole pieces, as the smooth picture canvas does.
class TPieceCanvas : public TRecordingCanvas {
 public:
  bool takesWholePieces() const override { return true; }
};

std::vector<std::vector<int>> polylines(const TRecordingCanvas& c) {
  std::vector<std::vector<int>> out;
  for (const auto& p : c.callsOf("polyline")) out.push_back(p.args);
  return out;
}
}  // namespace

// A canvas that takes whole pieces gets every run of joined segments as one polyline: broken
// where a vertex is hidden or falls outside the clip rectangle, and before every symbol, which
// keeps its place between the segments before and after it. Same pixels in a row count once.
TEST(TGLine, ASmoothCanvasGetsWholePiecesBrokenAtGapsAndSymbols) {
  TPieceCanvas canvas;
  TGLine l;
  addAll(l, {{0.1, 0.5}, {0.2, 0.5}, {0.2, 0.5}, {0.3, 0.6}, {0.4, 0.5}, {0.5, 0.5}, {0.6, 0.5}});
  l.setTarget(&canvas);
  l.setPixelMapping(mapping(0, 0, 100, 100));
  l.getPoint(5)->setVisible(false);
  l.drawIt(2, false, kWideRect);
  EXPECT_TRUE(canvas.callsOf("lineTo").empty());
  EXPECT_EQ(polylines(canvas), (std::vector<std::vector<int>>{{10, 50, 20, 50, 30, 40}, {50, 50, 60, 50}}));

  // Outside the clip rectangle: the piece ends there, as a segment to it would not be drawn.
  canvas.clear();
  l.getPoint(5)->setVisible(true);
  l.drawIt(2, false, TRect{0, 0, 45, 100});
  EXPECT_EQ(polylines(canvas), (std::vector<std::vector<int>>{{10, 50, 20, 50, 30, 40, 40, 50}}));

  // Symbols at vertices 1, 4 and 7: the pieces end at each, and the symbol comes after the
  // piece that reaches it.
  canvas.clear();
  l.setSymbolVisible(true);
  l.drawIt(2, false, kWideRect);
  std::vector<std::string> order;
  for (const auto& c : canvas.calls())
    if (c.op == "polyline" || c.op == "ellipse") order.push_back(c.op);
  EXPECT_EQ(order, (std::vector<std::string>{"ellipse", "polyline", "ellipse", "polyline", "ellipse"}));
  EXPECT_EQ(polylines(canvas), (std::vector<std::vector<int>>{{10, 50, 20, 50, 30, 40}, {30, 40, 40, 50, 50, 50, 60, 50}}));

  // The same line on a canvas that draws segment by segment: the segments of the pieces, the
  // one of no length included.
  TRecordingCanvas plain;
  l.setSymbolVisible(false);
  l.setTarget(&plain);
  l.drawIt(2, false, kWideRect);
  EXPECT_EQ(segments(plain), (std::vector<std::vector<int>>{{10, 50, 20, 50},
                                                           {20, 50, 20, 50},
                                                           {20, 50, 30, 40},
                                                           {30, 40, 40, 50},
                                                           {40, 50, 50, 50},
                                                           {50, 50, 60, 50}}));
}
