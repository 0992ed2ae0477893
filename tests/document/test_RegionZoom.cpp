// Zooming into a region: the labelled step of a span, the limits of an axis, the sub-triangle or
// band of the Gibbs triangle and the sub-square of the reciprocal square a box gives, the
// number formats that show the new steps, and the figure's zooms with their stack and steps.
#include <gtest/gtest.h>

#include <QString>

#include <array>
#include <cmath>
#include <vector>

#include "document/GFigure.h"
#include "document/RegionZoom.h"
#include "objects/GLine.h"
#include "objects/GPoint.h"
#include "support/ScriptedMessages.h"

namespace {

// The mantissa of a step m * 10^e when it is one of 1, 2, 2.5 and 5; 0 otherwise.
double mantissaOf(double step) {
  const double e = std::floor(std::log10(step));
  for (double shift : {e, e - 1, e + 1}) {
    const double m = step / std::pow(10.0, shift);
    for (double candidate : {1.0, 2.0, 2.5, 5.0})
      if (std::fabs(m - candidate) <= 1e-12 * candidate) return candidate;
  }
  return 0;
}

// The next larger step of the series 1, 2, 2.5, 5, 10, ...
double nextStep(double step) {
  const double m = mantissaOf(step);
  const double factor = m == 1 ? 2 : m == 2 ? 1.25 : 2;
  return step * factor;
}

// A whole number of steps, and which; large quotients are whole within their rounding.
bool isWhole(double q, long long* n = nullptr) {
  const double r = std::round(q);
  if (n) *n = (long long)r;
  return std::fabs(q - r) <= 1e-6 + 1e-15 * std::fabs(q);
}

// The double is the nearest one to a decimal of at most 15 significant digits: it reads back
// from that text exactly.
bool isItsDecimal(double v) { return QString::number(v, 'g', 15).toDouble() == v; }

// Spans from 1e-8 to 1e8, not only round ones.
std::vector<double> spans() {
  std::vector<double> s;
  for (int k = -80; k <= 80; ++k) s.push_back(std::pow(10.0, k / 10.0) * 1.0137);
  for (double v : {1.0, 4.0, 0.4, 1.54, 3.99, 10.0, 0.8, 1e-8, 1e8}) s.push_back(v);
  return s;
}

// ---------------------------------------------------------------------------------------------
// The labelled step

TEST(ZoomLabelStep, IsTheLargestRoundStepThatFitsFourTimes) {
  for (double span : spans()) {
    const double step = zoomLabelStep(span);
    SCOPED_TRACE(span);
    ASSERT_GT(step, 0);
    EXPECT_NE(mantissaOf(step), 0) << step;
    EXPECT_GE(span / step, 4 - 1e-9);
    EXPECT_LT(span / nextStep(step), 4 - 1e-9) << step;
    EXPECT_TRUE(isItsDecimal(step)) << step;
  }
}

TEST(ZoomLabelStep, KnownSpansAndSpansThatHaveNone) {
  const struct {
    double span, step;
  } cases[] = {{1.54, 0.25}, {4, 1},   {1, 0.25},  {0.8, 0.2},    {10, 2.5},      {100, 25},
               {3.99, 0.5},  {2, 0.5}, {0.1, 0.025}, {4 - 1e-10, 1}, {4 - 1e-8, 0.5}, {1e8, 2.5e7}};
  for (const auto& c : cases) EXPECT_EQ(zoomLabelStep(c.span), c.step) << c.span;
  for (double span : {0.0, -1.0, double(INFINITY), -double(INFINITY), double(NAN)}) EXPECT_EQ(zoomLabelStep(span), 0) << span;
}

// ---------------------------------------------------------------------------------------------
// The limits of an axis

TEST(ZoomAxisLimits, TheExampleGivesSevenStepsOfAQuarter) {
  const TAxisZoom z = zoomAxisLimits(1.37, 2.91);
  ASSERT_TRUE(z.valid);
  EXPECT_EQ(z.min, 1.25);
  EXPECT_EQ(z.max, 3);
  EXPECT_EQ(z.label, 0.25);
  EXPECT_EQ(z.inc, 0.05);
}

TEST(ZoomAxisLimits, ReversedAndNegativeBoxesAndLimitsThatAreTheirDecimals) {
  const struct {
    double from, to, min, max, label, inc;
  } cases[] = {
      {2.91, 1.37, 1.25, 3, 0.25, 0.05},     // reversed
      {-2.91, -1.37, -3, -1.25, 0.25, 0.05}, // negative
      {-0.3, 0.5, -0.4, 0.6, 0.2, 0.05},     // across 0
      {0.66, 0.8, 0.65, 0.8, 0.025, 0.005},  // 26 x 0.025 is not 0.65 in doubles
      {0.1, 0.3, 0.1, 0.3, 0.05, 0.01},
      {12.5, 13.7, 12.5, 13.75, 0.25, 0.05},
      {1000001.3, 1000002.1, 1000001.2, 1000002.2, 0.2, 0.05},
      {-7e7, 3e7, -7.5e7, 5e7, 2.5e7, 5e6},
  };
  for (const auto& c : cases) {
    const TAxisZoom z = zoomAxisLimits(c.from, c.to);
    SCOPED_TRACE(testing::Message() << c.from << " .. " << c.to);
    ASSERT_TRUE(z.valid);
    EXPECT_EQ(z.min, c.min);
    EXPECT_EQ(z.max, c.max);
    EXPECT_EQ(z.label, c.label);
    EXPECT_EQ(z.inc, c.inc);
  }
}

TEST(ZoomAxisLimits, HoldTheBoxOnMultiplesOfTheLabelWithFourToNineSteps) {
  for (double span : spans()) {
    for (double start : {0.0, 0.37, -1.9, 3.3e-7, 123.456, -5e4}) {
      for (bool reversed : {false, true}) {
        const double lo = start * std::max(1.0, span), hi = lo + span;
        const TAxisZoom z = reversed ? zoomAxisLimits(hi, lo) : zoomAxisLimits(lo, hi);
        SCOPED_TRACE(testing::Message() << lo << " .. " << hi);
        // Too fine for the magnitude: no zoom.
        const double magnitude = std::max(std::fabs(lo), std::fabs(hi));
        if (span < 0.99e-10 * magnitude) {
          EXPECT_FALSE(z.valid);
          continue;
        }
        if (span < 1.01e-10 * magnitude) continue;
        ASSERT_TRUE(z.valid);
        // A limit a hair (1e-9 steps) off a multiple stays on it.
        EXPECT_LE(z.min, lo + 1e-9 * z.label);
        EXPECT_GE(z.max, hi - 1e-9 * z.label);
        EXPECT_EQ(z.label, zoomLabelStep(hi - lo));
        long long first = 0, last = 0;
        EXPECT_TRUE(isWhole(z.min / z.label, &first));
        EXPECT_TRUE(isWhole(z.max / z.label, &last));
        const long long steps = last - first;
        EXPECT_GE(steps, 4);
        EXPECT_LE(steps, 9);
        long long parts = 0;
        EXPECT_TRUE(isWhole(z.label / z.inc, &parts));
        EXPECT_TRUE(parts == 4 || parts == 5 || parts == 10) << parts;
        for (double v : {z.min, z.max, z.label, z.inc}) EXPECT_TRUE(isItsDecimal(v)) << v;
      }
    }
  }
}

TEST(ZoomAxisLimits, SpansThatAreNotValid) {
  const struct {
    double from, to;
  } cases[] = {{1, 1},       {0, 0},          {1, NAN},       {NAN, 2},      {0, INFINITY},
               {-INFINITY, 0}, {1e6, 1e6 + 1e-5}, {-1e6 - 1e-5, -1e6}, {1, 1 + 1e-11}};
  for (const auto& c : cases) EXPECT_FALSE(zoomAxisLimits(c.from, c.to).valid) << c.from << " .. " << c.to;
  // Just above the relative bound it is still a span.
  EXPECT_TRUE(zoomAxisLimits(1, 1 + 2e-10).valid);
}

// ---------------------------------------------------------------------------------------------
// Number formats

TEST(ZoomNumberFormat, ShowsTheDecimalsOfTheLabelledStep) {
  EXPECT_EQ(zoomStepDecimals(0.05), 2);
  EXPECT_EQ(zoomStepDecimals(0.025), 3);
  EXPECT_EQ(zoomStepDecimals(5), 0);
  EXPECT_EQ(zoomStepDecimals(2.5e-7), 8);
  const struct {
    const char *format, *expected;
    double label;
  } cases[] = {
      {"#.#####;;0", "#.#####;;0", 0.025},  // shows enough
      {"0", "0.##", 0.05},
      {"0.0", "0.0##", 0.025},
      {"0;(0)", "0.##;(0.##)", 0.05},
      {"0;;0", "0.##;;0", 0.05},             // an empty second section stays empty
      {"#,##0;-#,##0;zero", "#,##0.#;-#,##0.#;zero", 0.5},
      {"0.00E+00", "0.00E+00", 0.0001},      // scientific formats stay
      {"0.0e-0", "0.0e-0", 0.0001},
      {"0' kg'", "0.##' kg'", 0.25},         // quoted text stays where it is
      {"'E = '0", "'E = '0.#", 0.5},         // an "E" in quotes is text
      {"0", "0.#", 2.5},
      {"0", "0", 5},
      {"", "", 0.05},                        // no digit places: nothing to add to
  };
  for (const auto& c : cases)
    EXPECT_EQ(zoomNumberFormat(QString::fromLatin1(c.format), c.label), QString::fromLatin1(c.expected))
        << c.format << " for " << c.label;
}

// ---------------------------------------------------------------------------------------------
// The Gibbs triangle

double wx(double a, double b, double c) { return TGTernFrame::xyFromTernary(1, a, b, c); }
double wy(double a, double b, double c) { return TGTernFrame::xyFromTernary(2, a, b, c); }

constexpr std::array<double, 3> kAll0{0, 0, 0};
constexpr std::array<double, 3> kAll1{1, 1, 1};

struct TBox {
  double x1, y1, x2, y2;
};

// The box's points that lie in the triangle's shown part, on a grid.
std::vector<std::array<double, 3>> samplesInside(const TBox& b, const std::array<double, 3>& lo,
                                                 const std::array<double, 3>& hi) {
  std::vector<std::array<double, 3>> inside;
  for (int i = 0; i <= 20; ++i) {
    for (int j = 0; j <= 20; ++j) {
      const double X = b.x1 + (b.x2 - b.x1) * i / 20, Y = b.y1 + (b.y2 - b.y1) * j / 20;
      std::array<double, 3> k{};
      bool in = true;
      for (int c = 0; c < 3; ++c) {
        k[std::size_t(c)] = TGTernFrame::ternaryFromXY(c + 1, X, Y);
        in = in && k[std::size_t(c)] >= std::max(0.0, lo[std::size_t(c)]) - 1e-12 &&
             k[std::size_t(c)] <= std::min(1.0, hi[std::size_t(c)]) + 1e-12;
      }
      if (in) inside.push_back(k);
    }
  }
  return inside;
}

// The triangle of the zoom, rebuilt as the figure rebuilds it.
void rebuildFrom(TGTernFrame& f, const TTriangleZoom& z) {
  for (int i = 0; i < 3; ++i) {
    f.setMin(i + 1, z.min[std::size_t(i)]);
    f.setMax(i + 1, z.max[std::size_t(i)]);
    f.setLabel(i + 1, z.label[std::size_t(i)]);
    f.setInc(i + 1, z.inc[std::size_t(i)]);
    f.setGrid(i + 1, z.label[std::size_t(i)]);
  }
  f.rebuild();
}

void expectAGoodTriangleZoom(const TTriangleZoom& z, const TBox& box, const std::array<double, 3>& lo,
                             const std::array<double, 3>& hi) {
  TGTernFrame rebuilt;
  rebuildFrom(rebuilt, z);
  EXPECT_NEAR(rebuilt.getMagnification(), z.magnification, 1e-9 * z.magnification);
  // A region of the triangle: the outline has its corners.
  ASSERT_NE(rebuilt.getOutline(), nullptr);
  EXPECT_GE(rebuilt.getOutline()->getPointCount(), 4);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(testing::Message() << "component " << i);
    EXPECT_GE(z.min[i], 0);
    EXPECT_LE(z.max[i], 1);
    EXPECT_TRUE(isWhole(z.min[i] / z.label[i]));
    EXPECT_NE(mantissaOf(z.label[i]), 0);
    long long parts = 0;
    EXPECT_TRUE(isWhole(z.label[i] / z.inc[i], &parts));
    EXPECT_TRUE(parts == 4 || parts == 5 || parts == 10) << parts;
    for (double v : {z.min[i], z.max[i], z.label[i], z.inc[i]}) EXPECT_TRUE(isItsDecimal(v)) << v;
    // Over the part shown, 4 to 10 labelled steps; whole ones where the limits are the
    // component's own (the sub-triangle, the band's component).
    const int k = int(i) + 1;
    const double steps = (rebuilt.getEffMax(k) - rebuilt.getEffMin(k)) / z.label[i];
    EXPECT_GE(steps, 4 - 1e-9);
    EXPECT_LE(steps, 10 + 1e-9);
    if (z.kind == 0 || z.kind == k) {
      EXPECT_TRUE(isWhole(steps)) << steps;
    }
  }
  // The region holds what of the box lies in the shown part.
  for (const auto& k : samplesInside(box, lo, hi)) {
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_GE(k[i], z.min[i] - 1e-9);
      EXPECT_LE(k[i], z.max[i] + 1e-9);
    }
  }
}

TEST(ZoomTriangleRegion, ABoxInACornerGivesASubTriangle) {
  const struct {
    const char* what;
    TBox box;
    std::array<double, 3> min, max;
  } cases[] = {
      // Around B, reaching past the triangle's sides: B from 0.7, so 0.7..1 in steps of 0.05.
      {"corner B", {wx(0, 1, 0) - 0.05, wy(0, 1, 0) - 0.05, wx(0.2, 0.7, 0.1), wy(0.2, 0.7, 0.1)},
       {0, 0.7, 0}, {0.3, 1, 0.3}},
      // Around the apex A.
      {"corner A", {wx(0.6, 0.25, 0.15) , wy(0.6, 0.25, 0.15), wx(0.6, 0.15, 0.25), wy(1, 0, 0) + 0.02},
       {0.6, 0, 0}, {1, 0.4, 0.4}},
      // Inside, away from every side (A 0.32..0.38, B and C from 0.26): each component from a
      // multiple of the step 0.025 below its smallest value.
      {"inside", {wx(0.3, 0.3, 0.4), wy(0.32, 0.3, 0.38), wx(0.3, 0.4, 0.3), wy(0.38, 0.3, 0.32)},
       {0.3, 0.25, 0.25}, {0.5, 0.45, 0.45}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TTriangleZoom z = zoomTriangleRegion(c.box.x1, c.box.y1, c.box.x2, c.box.y2, kAll0, kAll1);
    ASSERT_TRUE(z.valid);
    EXPECT_EQ(z.kind, 0);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(z.min[i], c.min[i], 1e-12) << i;
      EXPECT_NEAR(z.max[i], c.max[i], 1e-12) << i;
    }
    EXPECT_NEAR(z.magnification, 1 / (c.max[0] - c.min[0]), 1e-9);
    expectAGoodTriangleZoom(z, c.box, kAll0, kAll1);
  }
}

TEST(ZoomTriangleRegion, AStripFromSideToSideGivesABand) {
  // A horizontal strip over the whole width: A between 0.22 and 0.31 whatever B and C are.
  const TBox strip{-0.2, wy(0.22, 0.78, 0), 1.2, wy(0.31, 0.69, 0)};
  const TTriangleZoom a = zoomTriangleRegion(strip.x1, strip.y1, strip.x2, strip.y2, kAll0, kAll1);
  ASSERT_TRUE(a.valid);
  EXPECT_EQ(a.kind, 1);
  EXPECT_EQ(a.min[0], 0.22);
  EXPECT_EQ(a.max[0], 0.32);
  EXPECT_EQ(a.label[0], 0.02);
  EXPECT_EQ(a.inc[0], 0.005);
  for (std::size_t j : {1, 2}) {
    EXPECT_EQ(a.min[j], 0);
    EXPECT_EQ(a.max[j], 1);
    EXPECT_EQ(a.label[j], 0.1);  // the step of 1 - 0.22
    EXPECT_EQ(a.inc[j], 0.01);
  }
  EXPECT_NEAR(a.magnification, 1 / 0.78, 1e-12);
  expectAGoodTriangleZoom(a, strip, kAll0, kAll1);
}

TEST(ZoomTriangleRegion, InABandShownAloneTheWholeBandWinsOnItsArea) {
  // Only a band along a side is shown; a box over all of it. Every candidate shows at
  // magnification 1, and the band has the smallest area.
  const TBox all{-0.5, -0.5, 1.5, 1.5};
  const struct {
    std::array<double, 3> hi;
    int kind;
    double max, label;
  } cases[] = {
      {{0.3, 1, 1}, 1, 0.3, 0.05},
      {{1, 0.2, 1}, 2, 0.2, 0.05},
      {{1, 1, 0.1}, 3, 0.1, 0.025},
  };
  for (const auto& c : cases) {
    const TTriangleZoom z = zoomTriangleRegion(all.x1, all.y1, all.x2, all.y2, kAll0, c.hi);
    SCOPED_TRACE(c.kind);
    ASSERT_TRUE(z.valid);
    EXPECT_EQ(z.kind, c.kind);
    const auto i = std::size_t(c.kind - 1);
    EXPECT_EQ(z.min[i], 0);
    EXPECT_EQ(z.max[i], c.max);
    EXPECT_EQ(z.label[i], c.label);
    EXPECT_NEAR(z.magnification, 1, 1e-12);
    expectAGoodTriangleZoom(z, all, kAll0, c.hi);
  }
}

TEST(ZoomTriangleRegion, TiesGoToTheSmallerAreaThenTheSubTriangle) {
  // The box takes in the apex and reaches down to A = 0.5: the sub-triangle A 0.5..1 and the
  // band of A from 0.5 show at the same magnification and area; the sub-triangle is taken.
  const TBox apex{wx(0.5, 0.5, 0) - 0.01, wy(0.5, 0.5, 0), wx(0.5, 0, 0.5) + 0.01, wy(1, 0, 0) + 0.05};
  const TTriangleZoom z = zoomTriangleRegion(apex.x1, apex.y1, apex.x2, apex.y2, kAll0, kAll1);
  ASSERT_TRUE(z.valid);
  EXPECT_EQ(z.kind, 0);
  EXPECT_EQ(z.min[0], 0.5);
  EXPECT_EQ(z.max[0], 1);
  EXPECT_NEAR(z.magnification, 2, 1e-12);
}

TEST(ZoomTriangleRegion, ABoxOutsideTheTriangleOrItsShownPartGivesNothing) {
  const struct {
    const char* what;
    TBox box;
    std::array<double, 3> lo, hi;
  } cases[] = {
      {"below the triangle", {0.2, wy(0, 1, 0) - 0.2, 0.6, wy(0, 1, 0) - 0.01}, kAll0, kAll1},
      {"beside the apex", {wx(1, 0, 0) + 0.1, wy(0.9, 0.1, 0), wx(1, 0, 0) + 0.3, wy(1, 0, 0)}, kAll0, kAll1},
      {"outside the shown corner",
       {wx(0.2, 0.2, 0.6), wy(0.2, 0.2, 0.6), wx(0.2, 0.1, 0.7), wy(0.3, 0.1, 0.6)},
       {0.5, 0, 0}, {1, 0.5, 0.5}},
      {"a box of no size", {wx(0.3, 0.3, 0.4), wy(0.3, 0.3, 0.4), wx(0.3, 0.3, 0.4), wy(0.3, 0.3, 0.4)}, kAll0, kAll1},
      {"not a number", {NAN, 0.2, 0.4, 0.5}, kAll0, kAll1},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(zoomTriangleRegion(c.box.x1, c.box.y1, c.box.x2, c.box.y2, c.lo, c.hi).valid) << c.what;
}

TEST(ZoomTriangleRegion, BoxesAllOverTheTriangleGiveGoodRegions) {
  // Boxes of many sizes and places, in the whole triangle and in a part already zoomed.
  const std::array<double, 3> cornerLo{0, 0.5, 0}, cornerHi{0.5, 1, 0.5};
  int checked = 0;
  for (const auto& [lo, hi] : {std::pair{kAll0, kAll1}, std::pair{cornerLo, cornerHi}}) {
    for (double size : {0.3, 0.011, 3e-6}) {
      for (int i = 0; i <= 4; ++i) {
        for (int j = 0; j <= 4; ++j) {
          const TBox box{0.1 + 0.19 * i, 0.05 + 0.2 * j, 0.1 + 0.19 * i + size * 1.3, 0.05 + 0.2 * j + size};
          const TTriangleZoom z = zoomTriangleRegion(box.x1, box.y1, box.x2, box.y2, lo, hi);
          if (samplesInside(box, lo, hi).size() < 3) continue;
          SCOPED_TRACE(testing::Message() << "box " << i << "," << j << " size " << size);
          ASSERT_TRUE(z.valid);
          expectAGoodTriangleZoom(z, box, lo, hi);
          ++checked;
        }
      }
    }
  }
  EXPECT_GT(checked, 30);
}

// ---------------------------------------------------------------------------------------------
// The reciprocal square

TEST(ZoomSquareRegion, ASquareWithinTheUnitSquareHoldingTheBox) {
  const std::array<double, 2> lo{0, 0}, hi{1, 1};
  const struct {
    TBox box;
    double minX, minY, side, label;
  } cases[] = {
      {{0.31, 0.42, 0.44, 0.5}, 0.3, 0.4, 0.15, 0.025},    // wider than high: the height follows
      {{0.44, 0.5, 0.31, 0.42}, 0.3, 0.4, 0.15, 0.025},    // dragged the other way
      {{0.9, 0.1, 1.3, 0.2}, 0.9, 0.1, 0.1, 0.025},        // clipped at 1, ending there
      {{0.95, 0.93, 0.99, 0.99}, 0.94, 0.93, 0.06, 0.01},  // X passes 1: moved down to end there
      {{-0.5, -0.5, 2, 2}, 0, 0, 1, 0.25},                 // the whole square
      {{0.05, 0.1, 0.9, 0.25}, 0, 0, 1, 0.2},              // a side of 1 or more: all of it
  };
  for (const auto& c : cases) {
    const TSquareZoom z = zoomSquareRegion(c.box.x1, c.box.y1, c.box.x2, c.box.y2, lo, hi);
    SCOPED_TRACE(testing::Message() << c.box.x1 << "," << c.box.y1 << " " << c.box.x2 << "," << c.box.y2);
    ASSERT_TRUE(z.valid);
    EXPECT_NEAR(z.min[0], c.minX, 1e-12);
    EXPECT_NEAR(z.min[1], c.minY, 1e-12);
    EXPECT_NEAR(z.max[0] - z.min[0], c.side, 1e-12);
    EXPECT_NEAR(z.max[1] - z.min[1], c.side, 1e-12);
    EXPECT_EQ(z.label, c.label);
  }
}

TEST(ZoomSquareRegion, EverySquareIsOnMultiplesInsideAndHoldsTheBox) {
  for (const auto& [lo, hi] : {std::pair{std::array<double, 2>{0, 0}, std::array<double, 2>{1, 1}},
                               std::pair{std::array<double, 2>{0.4, 0.2}, std::array<double, 2>{0.6, 0.45}}}) {
    for (double size : {0.5, 0.11, 0.013, 7e-5}) {
      for (int i = 0; i <= 8; ++i) {
        for (int j = 0; j <= 8; ++j) {
          const TBox b{0.12 * i - 0.02, 0.125 * j - 0.03, 0.12 * i - 0.02 + size, 0.125 * j - 0.03 + size * 0.6};
          const double x0 = std::max({b.x1, 0.0, lo[0]}), x1 = std::min({b.x2, 1.0, hi[0]});
          const double y0 = std::max({b.y1, 0.0, lo[1]}), y1 = std::min({b.y2, 1.0, hi[1]});
          const TSquareZoom z = zoomSquareRegion(b.x1, b.y1, b.x2, b.y2, lo, hi);
          SCOPED_TRACE(testing::Message() << "box " << i << "," << j << " size " << size);
          if (!(x1 > x0) || !(y1 > y0)) {
            EXPECT_FALSE(z.valid);
            continue;
          }
          ASSERT_TRUE(z.valid);
          EXPECT_NEAR(z.max[0] - z.min[0], z.max[1] - z.min[1], 1e-12);
          for (std::size_t k = 0; k < 2; ++k) {
            EXPECT_GE(z.min[k], 0);
            EXPECT_LE(z.max[k], 1);
            EXPECT_TRUE(isWhole(z.min[k] / z.label));
            long long steps = 0;
            EXPECT_TRUE(isWhole((z.max[k] - z.min[k]) / z.label, &steps));
            EXPECT_GE(steps, 4);
            EXPECT_LE(steps, 9);
            for (double v : {z.min[k], z.max[k]}) EXPECT_TRUE(isItsDecimal(v)) << v;
          }
          EXPECT_LE(z.min[0], x0 + 1e-12);
          EXPECT_GE(z.max[0], x1 - 1e-12);
          EXPECT_LE(z.min[1], y0 + 1e-12);
          EXPECT_GE(z.max[1], y1 - 1e-12);
          EXPECT_TRUE(isItsDecimal(z.label) && isItsDecimal(z.inc));
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The figure's zooms

class FigureZoom : public ::testing::Test {
 protected:
  void SetUp() override {
    TGFrame* f = fig.getFrame();
    f->setLimits(0, 100, 100, 350, 0, 0);
    f->setXInc(10);
    f->setXLabel(20);
    f->setYInc(50);
    f->setYLabel(50);
    f->setXFormat(QStringLiteral("0"));
    fig.setFrameRect(110, 1010, 760, 110);
  }
  TMessageScope msgs;
  TGFigure fig;
};

TEST_F(FigureZoom, ABoxOnTheAxesSetsRoundLimitsStepsAndFormats) {
  const TZoomState before = zoomStateOf(fig);
  ASSERT_TRUE(fig.zoomToRegion(12.3, 140.2, 18.9, 171));
  const TGFrame* f = fig.getFrame();
  EXPECT_EQ(f->getXMin(), 12);
  EXPECT_EQ(f->getXMax(), 19);
  EXPECT_EQ(f->getXLabel(), 1);
  EXPECT_EQ(f->getXGrid(), 1);
  EXPECT_EQ(f->getXInc(), 0.1);
  EXPECT_EQ(f->getYMin(), 140);
  EXPECT_EQ(f->getYMax(), 175);
  EXPECT_EQ(f->getYLabel(), 5);
  EXPECT_EQ(f->getYInc(), 1);
  EXPECT_EQ(f->getXFormat(), QStringLiteral("0"));
  EXPECT_FALSE(fig.isUntouched());
  ASSERT_EQ(fig.getZoomStack().count(), 1);
  EXPECT_EQ(fig.getZoomStack().top()->before, before);
  EXPECT_EQ(fig.getHistory().undoName(), QStringLiteral("Zoom In on Region"));

  // A second zoom, finer than the format shows.
  ASSERT_TRUE(fig.zoomToRegion(12.31, 150.2, 12.38, 150.3));
  EXPECT_EQ(f->getXLabel(), 0.01);
  EXPECT_EQ(f->getXFormat(), QStringLiteral("0.##"));
  EXPECT_EQ(f->getXMin(), 12.31);
  EXPECT_EQ(fig.getZoomStack().count(), 2);
}

TEST_F(FigureZoom, ZoomOutUndoAndRedoGiveTheStatesBackExactly) {
  fig.getHistory().setDepth(10);
  const TZoomState s0 = zoomStateOf(fig);
  ASSERT_TRUE(fig.zoomToRegion(12.3, 140.2, 18.9, 171));
  const TZoomState s1 = zoomStateOf(fig);
  ASSERT_TRUE(fig.zoomToRegion(13.01, 150.02, 13.09, 150.07));
  const TZoomState s2 = zoomStateOf(fig);

  ASSERT_TRUE(fig.zoomOut());
  EXPECT_EQ(zoomStateOf(fig), s1);
  EXPECT_EQ(fig.getHistory().undoName(), QStringLiteral("Zoom Out"));
  EXPECT_EQ(fig.getZoomStack().count(), 1);

  ASSERT_TRUE(fig.undo());  // the zoom out: back in, the entry back on the stack
  EXPECT_EQ(zoomStateOf(fig), s2);
  EXPECT_EQ(fig.getZoomStack().count(), 2);
  ASSERT_TRUE(fig.undo());  // the second zoom in
  EXPECT_EQ(zoomStateOf(fig), s1);
  EXPECT_EQ(fig.getZoomStack().count(), 1);
  ASSERT_TRUE(fig.redo());
  EXPECT_EQ(zoomStateOf(fig), s2);
  EXPECT_EQ(fig.getZoomStack().count(), 2);
  ASSERT_TRUE(fig.redo());  // the zoom out again
  EXPECT_EQ(zoomStateOf(fig), s1);
  ASSERT_TRUE(fig.zoomOut());
  EXPECT_EQ(zoomStateOf(fig), s0);
  EXPECT_FALSE(fig.zoomOut());
  EXPECT_TRUE(fig.getZoomStack().isEmpty());
}

TEST_F(FigureZoom, AnyOtherChangeOfTheLimitsEmptiesTheStackAndResetToo) {
  ASSERT_TRUE(fig.zoomToRegion(12.3, 140.2, 18.9, 171));
  EXPECT_TRUE(fig.checkZoomStack());
  fig.getFrame()->setXMax(25);  // as a frame dialog would
  EXPECT_FALSE(fig.checkZoomStack());
  EXPECT_TRUE(fig.getZoomStack().isEmpty());
  EXPECT_FALSE(fig.zoomOut());

  ASSERT_TRUE(fig.zoomToRegion(12.3, 140.2, 18.9, 171));
  fig.getFrame()->setYFormat(QStringLiteral("0.0"));
  EXPECT_FALSE(fig.checkZoomStack());

  ASSERT_TRUE(fig.zoomToRegion(12.3, 140.2, 18.9, 171));
  fig.reset();
  EXPECT_TRUE(fig.getZoomStack().isEmpty());
}

TEST_F(FigureZoom, NoZoomAndNoStepForBadBoxesOrLimits) {
  EXPECT_FALSE(fig.zoomToRegion(12, 140, 12, 171));  // no width
  EXPECT_FALSE(fig.zoomToRegion(12, NAN, 13, 171));
  fig.getFrame()->setXMax(0);  // xMax <= xMin
  EXPECT_FALSE(fig.zoomToRegion(-1, 140, 1, 171));
  EXPECT_FALSE(fig.getHistory().canUndo());
  EXPECT_TRUE(fig.getZoomStack().isEmpty());
  EXPECT_TRUE(fig.isUntouched());
}

TEST_F(FigureZoom, AGibbsTriangleZoomRebuildsTheTriangleAndCentresTheView) {
  TGFrame* f = fig.getFrame();
  TGTernFrame t;
  fig.setTernFrame(&t);
  f->setLimits(0, 1, 0, 1, 0, 0);
  const TZoomState before = zoomStateOf(fig);
  ASSERT_EQ(before.frameType, 3);
  // A box around the corner B.
  ASSERT_TRUE(fig.zoomToRegion(wx(0, 1, 0) - 0.05, wy(0, 1, 0) - 0.05, wx(0.2, 0.7, 0.1), wy(0.2, 0.7, 0.1)));
  const TGTernFrame* tern = fig.getTernFrame();
  EXPECT_EQ(tern->getMin(2), 0.7);
  EXPECT_EQ(tern->getMax(2), 1);
  EXPECT_NEAR(tern->getMagnification(), 1 / 0.3, 1e-9);
  const double half = 0.5 / tern->getMagnification();
  EXPECT_DOUBLE_EQ(f->getXMin(), tern->getCentreX() - half);
  EXPECT_DOUBLE_EQ(f->getYMax(), tern->getCentreY() + half);
  EXPECT_EQ(f->getXLabel(), before.xLabel);  // the Cartesian steps stay
  ASSERT_TRUE(fig.zoomOut());
  EXPECT_EQ(zoomStateOf(fig), before);
  // Outside the triangle: nothing.
  EXPECT_FALSE(fig.zoomToRegion(0.3, wy(0, 1, 0) - 0.2, 0.6, wy(0, 1, 0) - 0.1));
}

TEST_F(FigureZoom, AReciprocalSquareZoomTakesBothAxes) {
  TGRecipFrame r;
  fig.setRecipFrame(&r);
  fig.getFrame()->setLimits(-0.3608, 1.3608, -0.095, 1.095, 0, 0);
  const TZoomState before = zoomStateOf(fig);
  ASSERT_TRUE(fig.zoomToRegion(0.31, 0.42, 0.44, 0.5));
  const TGRecipFrame* recip = fig.getRecipFrame();
  EXPECT_EQ(recip->getMin(1), 0.3);
  EXPECT_EQ(recip->getMax(1), 0.45);
  EXPECT_EQ(recip->getMin(2), 0.4);
  EXPECT_EQ(recip->getMax(2), 0.55);
  EXPECT_EQ(recip->getLabel(1), 0.025);
  EXPECT_EQ(recip->getGrid(2), 0.025);
  EXPECT_EQ(recip->getInc(1), 0.005);
  EXPECT_DOUBLE_EQ(fig.getFrame()->getXMin(), recip->getCentreX() - 0.5 / recip->getMagnificationX());
  EXPECT_DOUBLE_EQ(fig.getFrame()->getYMin(), recip->getCentreY() - 0.5 / recip->getMagnificationY());
  EXPECT_FALSE(fig.zoomToRegion(1.1, 0.2, 1.3, 0.4));  // beside the square
  ASSERT_TRUE(fig.zoomOut());
  EXPECT_EQ(zoomStateOf(fig), before);
}

}  // namespace
