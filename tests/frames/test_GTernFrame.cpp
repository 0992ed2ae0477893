// The Gibbs triangle as a model: the generated outline, grid lines, ticks, numbers and titles
// of the full triangle, of a band and of a corner; the view; the guarded loops; isInside and
// clipSegment; copies, zoom and drawing through the generated list.
#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "frames/GTernFrame.h"
#include "objects/GLabel.h"
#include "objects/GLine.h"
#include "platform/RecordingCanvas.h"
#include "support/TestSinks.h"

namespace {

const double kSin60 = std::sin(1.0471975511965979);
const double kX0 = 33.5 / 217;
const double kY0 = 0.5 - kSin60 / 2;

using Abc = std::array<double, 3>;

Abc abcOf(const TGPoint& p) { return {p.getXA(), p.getXB(), p.getXC()}; }

std::vector<const TGLine*> linesNamed(const TGTernFrame& f, const char* name) {
  std::vector<const TGLine*> out;
  for (const auto& o : f.getObjects())
    if (o && o->getClassName() == QLatin1String("TGLine")) {
      auto* l = static_cast<const TGLine*>(o.get());
      if (l->getName() == QLatin1String(name)) out.push_back(l);
    }
  return out;
}

std::vector<const TGLabel*> labels(const TGTernFrame& f) {
  std::vector<const TGLabel*> out;
  for (const auto& o : f.getObjects())
    if (o && o->getClassName() == QLatin1String("TGLabel")) out.push_back(static_cast<const TGLabel*>(o.get()));
  return out;
}

// The component (0 A, 1 B, 2 C) that is constant along a two-vertex line, -1 for none.
int constantComponent(const TGLine& l) {
  const Abc a = abcOf(*l.getPoint(1)), b = abcOf(*l.getPoint(2));
  for (int c = 0; c < 3; ++c)
    if (std::fabs(a[c] - b[c]) < 1e-12) return c;
  return -1;
}

// The values of component c at which lines of the given name stand (one entry per line).
std::vector<double> valuesOf(const TGTernFrame& f, const char* name, int c) {
  std::vector<double> out;
  for (const TGLine* l : linesNamed(f, name))
    if (constantComponent(*l) == c) out.push_back(l->getPoint(1)->getComponent(c + 1));
  std::sort(out.begin(), out.end());
  return out;
}

// The texts of the numbers written at the given angle (60 A, 0 B, -60 C), in list order.
QStringList numbersAt(const TGTernFrame& f, double angle) {
  QStringList out;
  for (const TGLabel* l : labels(f))
    if (l->getTextAngle() == angle && !l->getText().startsWith(QLatin1String("Mole"))) out << l->getText();
  return out;
}

std::vector<double> steps(double first, double step, int n) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) v.push_back(first + i * step);
  return v;
}

void expectValues(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << "value #" << i;
}

void expectAbc(const Abc& got, const Abc& want, const char* what) {
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 1e-12) << what << " component " << c;
}

std::unique_ptr<TGTernFrame> band(int component, double min, double max) {
  auto f = std::make_unique<TGTernFrame>();
  f->setMin(component, min);
  f->setMax(component, max);
  f->rebuild();
  return f;
}

}  // namespace

TEST(TGTernFrame, ResetGivesTheDocumentedDefaults) {
  TGTernFrame f;
  EXPECT_TRUE(f.isStored());
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.getClassName(), QStringLiteral("TGTernFrame"));
  EXPECT_EQ(f.getZoom(), 1);
  EXPECT_FALSE(f.isPercent());
  EXPECT_FALSE(f.isFrameStored());
  EXPECT_TRUE(f.isMarksInside());
  EXPECT_TRUE(f.isReferenceAbsolute());
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(f.getInc(i), 0.025);
    EXPECT_EQ(f.getGridColor(i), 12632256u);
    EXPECT_EQ(f.getTitle(i), QStringLiteral("Mole fraction i"));
    EXPECT_EQ(f.getLabelFont(i)->getColor(), 32768u);
    EXPECT_EQ(f.getLabelFont(i)->getSize(), 7);
    EXPECT_EQ(f.getTitleFont(i)->getName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(f.getTitleFont(i)->getColor(), 8388736u);
    EXPECT_EQ(f.getTitleFont(i)->getStyles(), int(fsItalic));
  }
  // Another index: the second column of the defaults, and setters that do nothing.
  f.setMin(0, 0.3);
  f.setInc(4, 5);
  EXPECT_EQ(f.getMin(0), 0);
  EXPECT_EQ(f.getInc(4), 0.01);
  EXPECT_FALSE(f.isShowGrid(4));
  EXPECT_EQ(f.getGridColor(0), 8421504u);
  EXPECT_EQ(f.getLabelFont(4), nullptr);
  // Guarded and trimmed setters.
  f.setGridStyle(1, 7);
  EXPECT_EQ(f.getGridStyle(1), 2);
  f.setTitle(2, QStringLiteral("  CaO  "));
  EXPECT_EQ(f.getTitle(2), QStringLiteral("CaO"));
}

TEST(TGTernFrame, FullTriangleOutlineRunsACBAndFillsTheView) {
  TGTernFrame f;
  const TGLine* outline = f.getOutline();
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(f.getObjects().get(0), outline);
  EXPECT_EQ(outline->getName(), QStringLiteral("Gibbs Triangle Frame"));
  EXPECT_FALSE(outline->isStored());
  EXPECT_EQ(outline->getWidth(), 0.35);
  // A, A, A, C, C, C, B, B, B and the first again.
  const Abc A{1, 0, 0}, B{0, 1, 0}, C{0, 0, 1};
  const Abc want[10] = {A, A, A, C, C, C, B, B, B, A};
  ASSERT_EQ(outline->getPointCount(), 10);
  for (int i = 0; i < 10; ++i) expectAbc(abcOf(*outline->getPoint(i + 1)), want[i], "outline vertex");
  // The apex in world coordinates.
  EXPECT_NEAR(outline->getPoint(1)->getX(), kX0 + 75.0 / 217, 1e-12);
  EXPECT_NEAR(outline->getPoint(1)->getY(), kY0 + kSin60, 1e-12);
  EXPECT_NEAR(f.getMagnification(), 1, 1e-12);
  EXPECT_NEAR(f.getCentreX(), 0.5, 1e-12);
  EXPECT_NEAR(f.getCentreY(), 0.5, 1e-12);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(f.getEffMin(i), 0);
    EXPECT_EQ(f.getEffMax(i), 1);
  }
}

TEST(TGTernFrame, FullTriangleGeneratesGridTicksNumbersAndTitlesPerComponent) {
  TGTernFrame f;
  const char* names[3] = {"A", "B", "C"};
  const double angles[3] = {60, 0, -60};
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(names[c]);
    expectValues(valuesOf(f, "Grid Line", c), steps(0.1, 0.1, 9));
    // Marks inside: two small ticks per value, one at each end of the line of constant value.
    std::vector<double> ticks = steps(0.025, 0.025, 39);
    std::vector<double> twice;
    for (double v : ticks) twice.insert(twice.end(), {v, v});
    expectValues(valuesOf(f, "Increment", c), twice);
    std::vector<double> labelled;
    for (double v : steps(0.1, 0.1, 9)) labelled.insert(labelled.end(), {v, v});
    expectValues(valuesOf(f, "Labels", c), labelled);
    EXPECT_EQ(numbersAt(f, angles[c]),
              QStringList({"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9"}));
  }
  // 1 outline + 27 grid lines + 234 small ticks + 54 labelled ticks + 27 numbers + 3 titles.
  EXPECT_EQ(f.getObjects().count(), 1 + 27 + 234 + 54 + 27 + 3);
  int titles = 0;
  for (const TGLabel* l : labels(f)) {
    EXPECT_TRUE(l->isStored());
    EXPECT_EQ(l->getAlignment(), 1);
    if (l->getText() == QLatin1String("Mole fraction i")) ++titles;
  }
  EXPECT_EQ(titles, 3);
  for (const char* n : {"Grid Line", "Increment", "Labels"})
    for (const TGLine* l : linesNamed(f, n)) EXPECT_TRUE(l->isStored()) << n;
  for (const TGLine* l : linesNamed(f, "Grid Line")) {
    EXPECT_EQ(l->getPenStyle(), psDot);
    EXPECT_EQ(l->getColor(), 12632256u);
  }
}

TEST(TGTernFrame, NumbersAndTitlesStandOutsideTheirEdge) {
  TGTernFrame f;
  const double T = 2 * 0.0075;
  for (const TGLabel* l : labels(f)) {
    if (l->getText() == QLatin1String("0.3") && l->getTextAngle() == 60) {
      // A numbers: P on the left edge shifted by (+T, -2T, -2T).
      expectAbc(abcOf(*l), {0.3 + T, 0.7 - 2 * T, -2 * T}, "A number");
      EXPECT_NEAR(l->getX(), ::xyFromTernary(1, 0.3 + T, 0, -2 * T), 1e-12);
    }
    if (l->getText() == QLatin1String("0.3") && l->getTextAngle() == 0) expectAbc(abcOf(*l), {-2 * T, 0.3 - 2 * T, 0.7 + T}, "B number");
    if (l->getText() == QLatin1String("0.3") && l->getTextAngle() == -60) expectAbc(abcOf(*l), {0.7 + T, 0, 0.3 + T}, "C number");
  }
  // The B title below the middle of the bottom edge, by 0.07 of the largest extent.
  for (const TGLabel* l : labels(f)) {
    if (l->getText() != QLatin1String("Mole fraction i") || l->getTextAngle() != 0) continue;
    EXPECT_NEAR(l->getX(), 0.5, 1e-12);
    EXPECT_NEAR(l->getY(), kY0 - 0.07, 1e-12);
  }
}

TEST(TGTernFrame, BandOfAUpToHalfIsATrapezoidAtFullWidth) {
  auto fOwned = band(1, 0, 0.5);
  TGTernFrame& f = *fOwned;
  const TGLine* outline = f.getOutline();
  ASSERT_EQ(outline->getPointCount(), 9);
  const Abc want[9] = {{0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1},
                       {0, 1, 0},     {0, 1, 0},     {0, 1, 0}, {0.5, 0.5, 0}};
  for (int i = 0; i < 9; ++i) expectAbc(abcOf(*outline->getPoint(i + 1)), want[i], "outline vertex");
  EXPECT_EQ(f.getEffMax(1), 0.5);
  EXPECT_NEAR(f.getMagnification(), 1, 1e-12);
  EXPECT_NEAR(f.getCentreX(), 0.5, 1e-12);
  EXPECT_NEAR(f.getCentreY(), kY0 + 0.25 * kSin60, 1e-12);
  // A stops below its maximum; C numbers exist only where C's line meets the right edge, but
  // its ticks also stand on the top edge, where the lines of constant C end.
  EXPECT_EQ(numbersAt(f, 60), QStringList({"0.1", "0.2", "0.3", "0.4"}));
  EXPECT_EQ(numbersAt(f, 0).size(), 9);
  EXPECT_EQ(numbersAt(f, -60), QStringList({"0.6", "0.7", "0.8", "0.9"}));
  expectValues(valuesOf(f, "Grid Line", 0), steps(0.1, 0.1, 4));
  int onTop = 0;
  for (const TGLine* l : linesNamed(f, "Labels"))
    if (constantComponent(*l) == 2 && std::fabs(l->getPoint(1)->getXA() - 0.5) < 1e-12) ++onTop;
  EXPECT_EQ(onTop, 4);  // C = 0.1 .. 0.4; their second ticks stand on the bottom edge
  // The C grid lines below 0.5 slide along the top edge instead of leaving the band.
  for (const TGLine* l : linesNamed(f, "Grid Line"))
    for (int k = 1; k <= 2; ++k) EXPECT_LE(l->getPoint(k)->getXA(), 0.5 + 1e-12);
}

TEST(TGTernFrame, CornerOfTheApexIsMagnifiedTwice) {
  auto fOwned = band(1, 0.5, 1);
  TGTernFrame& f = *fOwned;
  EXPECT_NEAR(f.getMagnification(), 2, 1e-12);
  EXPECT_NEAR(f.getCentreX(), 0.5, 1e-12);
  EXPECT_NEAR(f.getCentreY(), kY0 + 0.75 * kSin60, 1e-12);
  EXPECT_EQ(f.getEffMin(1), 0.5);
  EXPECT_EQ(f.getEffMax(2), 0.5);
  EXPECT_EQ(f.getEffMax(3), 0.5);
  EXPECT_EQ(numbersAt(f, 60), QStringList({"0.6", "0.7", "0.8", "0.9"}));
  EXPECT_EQ(numbersAt(f, 0), QStringList({"0.1", "0.2", "0.3", "0.4"}));
  // The tick length follows the largest minimum: (1 - 0.5) * 0.0075.
  const TGLine* tick = linesNamed(f, "Increment").front();
  const Abc a = abcOf(*tick->getPoint(1)), b = abcOf(*tick->getPoint(2));
  EXPECT_NEAR(std::fabs(a[1] - b[1]), 0.00375, 1e-12);
}

TEST(TGTernFrame, PercentAndRelativeReference) {
  TGTernFrame f;
  f.setPercent(true);
  f.rebuild();
  EXPECT_EQ(numbersAt(f, 0), QStringList({"10", "20", "30", "40", "50", "60", "70", "80", "90"}));

  TGTernFrame g;
  g.setMin(1, 0.05);
  g.setInc(1, 0.1);
  g.rebuild();
  std::vector<double> absolute = valuesOf(g, "Increment", 0);
  absolute.erase(std::unique(absolute.begin(), absolute.end(), [](double x, double y) { return std::fabs(x - y) < 1e-12; }), absolute.end());
  expectValues(absolute, steps(0.1, 0.1, 9));
  g.setReferenceAbsolute(false);
  g.rebuild();
  std::vector<double> relative = valuesOf(g, "Increment", 0);
  relative.erase(std::unique(relative.begin(), relative.end(), [](double x, double y) { return std::fabs(x - y) < 1e-12; }), relative.end());
  expectValues(relative, steps(0.15, 0.1, 9));
}

TEST(TGTernFrame, MarksOutsideGiveOneTickPerValuePointingOut) {
  TGTernFrame f;
  f.setMarksInside(false);
  f.rebuild();
  // Each tick starts on the edge of its numbers (A left, B bottom, C right: the edge where the
  // component after the next is 0) and ends outside the triangle.
  for (const char* n : {"Increment", "Labels"}) {
    std::vector<double> values[3];
    for (const TGLine* l : linesNamed(f, n)) {
      const Abc start = abcOf(*l->getPoint(1));
      const Abc end = abcOf(*l->getPoint(2));
      EXPECT_LT(*std::min_element(end.begin(), end.end()), 0) << n;
      for (int c = 0; c < 3; ++c)
        if (start[(c + 2) % 3] == 0) values[c].push_back(start[c]);
    }
    for (int c = 0; c < 3; ++c) {
      std::sort(values[c].begin(), values[c].end());
      if (n == std::string("Increment")) expectValues(values[c], steps(0.025, 0.025, 39));
      else expectValues(values[c], steps(0.1, 0.1, 9));
    }
  }
}

TEST(TGTernFrame, HiddenTitleAndShowFlags) {
  TGTernFrame f;
  f.setShowTitle(2, false);
  f.setShowGrid(1, false);
  f.setShowInc(3, false);
  f.setShowLabel(3, false);
  f.rebuild();
  int titles = 0;
  for (const TGLabel* l : labels(f))
    if (l->getText() == QLatin1String("Mole fraction i")) {
      ++titles;
      EXPECT_NE(l->getTextAngle(), 0);  // B's title is the one missing
    }
  EXPECT_EQ(titles, 2);
  EXPECT_TRUE(valuesOf(f, "Grid Line", 0).empty());
  EXPECT_TRUE(valuesOf(f, "Increment", 2).empty());
  EXPECT_TRUE(numbersAt(f, -60).isEmpty());
  // The labelled ticks do not depend on the show flags.
  EXPECT_EQ(valuesOf(f, "Labels", 2).size(), 18u);
}

// The distinct values among those of lines of the given name, component c.
std::vector<double> distinctValuesOf(const TGTernFrame& f, const char* name, int c) {
  std::vector<double> v = valuesOf(f, name, c);
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

// Tiny steps keep the first 2000 grid values and the first 2001 tick and number values of each
// component, as the Cartesian frame does, whatever part of the triangle is shown.
TEST(TGTernFrame, TinyStepsKeepTheFirstValuesOfEverySeries) {
  struct Case {
    const char* what;
    double minA;
    bool absolute;
    int components;     // the first components given the tiny steps
    double firstAbove;  // the first value of A's series lies just above this
  };
  const Case cases[] = {{"full triangle", 0, true, 3, 0},
                        {"band from 0.6, counted from 0", 0.6, true, 1, 0.6},
                        {"band from 0.6, counted from 0.6", 0.6, false, 1, 0.6}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TGTernFrame f;
    f.setMin(1, k.minA);
    f.setReferenceAbsolute(k.absolute);
    for (int c = 1; c <= 3; ++c) {
      f.setShowGrid(c, true);
      if (c > k.components) continue;
      f.setInc(c, 1e-7);
      f.setLabel(c, 1e-7);
      f.setGrid(c, 1e-7);
    }
    f.rebuild();
    for (int c = 0; c < k.components; ++c) {
      SCOPED_TRACE(c);
      EXPECT_EQ(distinctValuesOf(f, "Grid Line", c).size(), 2000u);
      EXPECT_EQ(distinctValuesOf(f, "Increment", c).size(), 2001u);
      EXPECT_EQ(distinctValuesOf(f, "Labels", c).size(), 2001u);
    }
    const std::vector<double> a = distinctValuesOf(f, "Increment", 0);
    EXPECT_GT(a.front(), k.firstAbove);
    EXPECT_LT(a.front(), k.firstAbove + 2e-7);
    EXPECT_LE(numbersAt(f, 60).size(), 2001);
    EXPECT_GT(numbersAt(f, 60).size(), 0);
  }
}

TEST(TGTernFrame, DegenerateStepsAndLimitsGenerateNothingAndDoNotHang) {
  struct Case {
    const char* what;
    double inc, label, grid;
  };
  const Case cases[] = {{"zero steps", 0, 0, 0}, {"negative steps", -0.1, -1, -0.5}, {"undefined steps", NAN, NAN, NAN}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TGTernFrame f;
    f.setInc(1, k.inc);
    f.setLabel(1, k.label);
    f.setGrid(1, k.grid);
    f.rebuild();
    EXPECT_TRUE(valuesOf(f, "Increment", 0).empty());
    EXPECT_TRUE(valuesOf(f, "Labels", 0).empty());
    EXPECT_TRUE(valuesOf(f, "Grid Line", 0).empty());
    EXPECT_TRUE(numbersAt(f, 60).isEmpty());
    EXPECT_EQ(valuesOf(f, "Grid Line", 1).size(), 9u);  // the other components are untouched
  }
  // A step so small that no one could read the ticks keeps its first values, as the Cartesian
  // frame's series do, and ends.
  TGTernFrame tiny;
  tiny.setInc(2, 1e-12);
  tiny.rebuild();
  const std::vector<double> ticks = valuesOf(tiny, "Increment", 1);
  ASSERT_FALSE(ticks.empty());
  EXPECT_LE(ticks.size(), 2u * 2001u);  // marks inside: two ticks a value
  // 0 and 1e-9 lie within 1e-9 of the minimum.
  EXPECT_GT(ticks.front(), 1e-9);
  EXPECT_LT(ticks.front(), 1e-9 + 2e-12);

  // Equal minimum and maximum, and minima that leave no polygon at all.
  auto flatOwned = band(1, 0.3, 0.3);
  TGTernFrame& flat = *flatOwned;
  EXPECT_TRUE(std::isfinite(flat.getMagnification()));
  TGTernFrame none;
  none.setMin(1, 0.6);
  none.setMin(2, 0.6);
  none.rebuild();
  EXPECT_EQ(none.getOutline()->getPointCount(), 0);
  EXPECT_EQ(none.getMagnification(), 1);
  EXPECT_EQ(none.getObjects().count(), 1);
}

TEST(TGTernFrame, IsInsideUsesTheUserLimitsWithTolerance) {
  auto fOwned = band(1, 0, 0.5);
  TGTernFrame& f = *fOwned;
  EXPECT_TRUE(f.isInside(0.5 + 5e-9, 0.25, 0.25, 1e-8));
  EXPECT_FALSE(f.isInside(0.5 + 5e-8, 0.25, 0.25, 1e-8));
  EXPECT_TRUE(f.isInside(-5e-9, 0.5, 0.5, 1e-8));
  EXPECT_FALSE(f.isInside(0.2, -1e-7, 0.8, 1e-8));
  TGPoint p;
  p.setXY(0.5, kY0 + 0.25 * kSin60);  // XA = 0.25 on the axis of the triangle
  EXPECT_TRUE(f.containsPoint(&p, 1e-8));
  p.setXY(0.5, kY0 + 0.75 * kSin60);  // XA = 0.75
  EXPECT_FALSE(f.containsPoint(&p, 1e-8));
  EXPECT_FALSE(f.containsPoint(nullptr, 1e-8));
}

namespace {

// A stored, visible point at the given composition.
struct AtAbc : TGPoint {
  AtAbc(double a, double b, double c) {
    setXY(::xyFromTernary(1, a, b, c), ::xyFromTernary(2, a, b, c));
    setStored(true);
  }
};

}  // namespace

TEST(TGTernFrame, ClipSegmentInsideLeavingCrossingAndThroughACorner) {
  TGTernFrame f;
  {
    AtAbc p(0.2, 0.3, 0.5), q(0.6, 0.2, 0.2);
    EXPECT_TRUE(f.clipSegment(&p, &q).empty());
    EXPECT_TRUE(p.isStored() && q.isStored() && p.isVisible() && q.isVisible());
  }
  {
    // Leaving through the left edge (XC = 0): one crossing, the outer end hidden and unstored.
    AtAbc p(0.4, 0.4, 0.2), q(0.4, 0.8, -0.2);
    auto k = f.clipSegment(&p, &q);
    ASSERT_EQ(k.size(), 1u);
    expectAbc(abcOf(*k[0]), {0.4, 0.6, 0}, "crossing");
    EXPECT_TRUE(k[0]->hasTernaryCoordinates());
    EXPECT_TRUE(k[0]->isStored() && k[0]->isVisible());
    EXPECT_TRUE(p.isStored() && p.isVisible());
    EXPECT_FALSE(q.isStored() || q.isVisible());
    expectAbc(abcOf(q), {0.4, 0.8, -0.2}, "q's recomputed components");
  }
  {
    // Both ends outside, across the triangle: two crossings, the one nearer to p first.
    AtAbc p(0.3, 0.9, -0.2), q(0.3, -0.2, 0.9);
    auto k = f.clipSegment(&p, &q);
    ASSERT_EQ(k.size(), 2u);
    expectAbc(abcOf(*k[0]), {0.3, 0.7, 0}, "first crossing");
    expectAbc(abcOf(*k[1]), {0.3, 0, 0.7}, "second crossing");
    auto r = f.clipSegment(&q, &p);
    ASSERT_EQ(r.size(), 2u);
    expectAbc(abcOf(*r[0]), {0.3, 0, 0.7}, "from the other end");
  }
  {
    // Through corner C to the middle of the left edge: the corner lies on two sides at once,
    // yet it is one crossing and the real exit is kept.
    AtAbc p(-0.05, -0.05, 1.1), q(0.6, 0.6, -0.2);
    auto k = f.clipSegment(&p, &q);
    ASSERT_EQ(k.size(), 2u);
    expectAbc(abcOf(*k[0]), {0, 0, 1}, "corner");
    expectAbc(abcOf(*k[1]), {0.5, 0.5, 0}, "exit");
  }
  {
    // A vertical segment through the bottom edge.
    TGPoint p, q;
    p.setXY(0.5, 0.5);
    q.setXY(0.5, 0.01);
    auto k = f.clipSegment(&p, &q);
    ASSERT_EQ(k.size(), 1u);
    EXPECT_NEAR(k[0]->getX(), 0.5, 1e-12);
    EXPECT_NEAR(k[0]->getY(), kY0, 1e-12);
  }
}

TEST(TGTernFrame, ClipSegmentsLeavingAndReEnteringABand) {
  auto fOwned = band(1, 0, 0.5);
  TGTernFrame& f = *fOwned;
  // Out of the band through its top edge, and back in.
  AtAbc p(0.3, 0.5, 0.2), q(0.7, 0.2, 0.1), r(0.2, 0.2, 0.6);
  auto out = f.clipSegment(&p, &q);
  auto in = f.clipSegment(&q, &r);
  ASSERT_EQ(out.size(), 1u);
  ASSERT_EQ(in.size(), 1u);
  EXPECT_NEAR(out[0]->getXA(), 0.5, 1e-12);
  EXPECT_NEAR(in[0]->getXA(), 0.5, 1e-12);
  EXPECT_NEAR(out[0]->getXB(), 0.35, 1e-12);
  EXPECT_NEAR(in[0]->getXC(), 0.3, 1e-12);
  EXPECT_FALSE(q.isStored());
  EXPECT_TRUE(p.isStored() && r.isStored());
  // Above the band from one slanted edge to the other: both ends outside, no crossing.
  AtAbc s(0.8, 0.1, 0.1), t(0.6, 0.3, 0.1);
  EXPECT_TRUE(f.clipSegment(&s, &t).empty());
}

TEST(TGTernFrame, AssignCopiesTheSettingsRebuildsAndTakesTheZoom) {
  auto sourceOwned = band(1, 0.5, 1);
  TGTernFrame& source = *sourceOwned;
  source.setTitle(3, QStringLiteral("SiO{2}"));
  source.setPercent(true);
  source.setGridColor(2, 0x0000FF);
  source.setZoom(2);
  source.setVisible(true);
  TGTernFrame copy;
  copy.assign(&source);
  EXPECT_EQ(copy.getMin(1), 0.5);
  EXPECT_EQ(copy.getTitle(3), QStringLiteral("SiO{2}"));
  EXPECT_TRUE(copy.isPercent());
  EXPECT_TRUE(copy.isVisible());
  EXPECT_EQ(copy.getZoom(), 2);
  EXPECT_NEAR(copy.getMagnification(), 2, 1e-12);
  EXPECT_EQ(copy.getObjects().count(), source.getObjects().count());
  for (const TGLabel* l : labels(copy)) EXPECT_EQ(l->getZoom(), 2);
  // A rebuild keeps the frame's zoom on the new objects.
  copy.setZoom(3);
  copy.rebuild();
  for (const TGLabel* l : labels(copy)) EXPECT_EQ(l->getZoom(), 3);
  for (const TGLine* l : linesNamed(copy, "Grid Line")) EXPECT_EQ(l->getZoom(), 3);
  copy.setZoom(0);
  EXPECT_EQ(copy.getZoom(), 3);
}

TEST(TGTernFrame, DrawsItsListOnlyWhenVisibleAndTracesTheCall) {
  TGTernFrame f;
  TTestDebugSink debug;
  TRecordingCanvas canvas;
  f.setDebug(&debug);
  f.setTarget(&canvas);
  f.drawIt(2, false, TRect{1, 2, 3, 4});
  EXPECT_EQ(debug.texts(), QStringList{"TGTernFrame.drawIt(2; print = 0; + rect([1,2],[3,4]))"});
  EXPECT_TRUE(canvas.calls().empty());
  f.setVisible(true);
  f.drawIt(2, true, kWideRect);
  EXPECT_TRUE(debug.texts().last().contains(QLatin1String("print = -1")));
  EXPECT_FALSE(canvas.callsOf("lineTo").empty());
  EXPECT_FALSE(canvas.callsOf("textOut").empty() && canvas.callsOf("textRect").empty());
  // Black and white reaches the objects, also the ones of a later rebuild.
  f.setBlackWhite(true);
  f.rebuild();
  EXPECT_FALSE(f.isBlackWhite());
  for (const auto& o : f.getObjects()) EXPECT_TRUE(o->isBlackWhite());
}

namespace {

TEST(TGTernFrame, SameSettingsSeesEveryCopiedSettingButNotTheDrawableFlags) {
  TGTernFrame source;
  source.setMin(2, 0.05);
  source.setTitle(3, QStringLiteral("x(C)"));
  source.rebuild();
  TGTernFrame copy;
  copy.assign(&source);
  copy.setVisible(!source.isVisible());
  copy.setStored(!source.isStored());
  EXPECT_TRUE(copy.sameSettings(source));
  const std::function<void(TGTernFrame&)> changes[] = {
      [](TGTernFrame& f) { f.setMin(2, 0.0500001); },    [](TGTernFrame& f) { f.setMax(1, 0.9); },
      [](TGTernFrame& f) { f.setInc(3, 0.05); },         [](TGTernFrame& f) { f.setLabel(1, 0.2); },
      [](TGTernFrame& f) { f.setGrid(2, 0.2); },         [](TGTernFrame& f) { f.setShowInc(1, false); },
      [](TGTernFrame& f) { f.setShowLabel(2, false); },  [](TGTernFrame& f) { f.setShowGrid(3, false); },
      [](TGTernFrame& f) { f.setShowTitle(1, false); },  [](TGTernFrame& f) { f.setGridStyle(1, 0); },
      [](TGTernFrame& f) { f.setGridColor(2, 0); },      [](TGTernFrame& f) { f.setTitle(3, QStringLiteral("y")); },
      [](TGTernFrame& f) { f.getLabelFont(1)->setSize(8); },
      [](TGTernFrame& f) { f.getTitleFont(3)->setStyles(0); },
      [](TGTernFrame& f) { f.setMarksInside(false); },   [](TGTernFrame& f) { f.setReferenceAbsolute(false); },
      [](TGTernFrame& f) { f.setPercent(true); },        [](TGTernFrame& f) { f.setFrameStored(true); },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    TGTernFrame changed;
    changed.assign(&source);
    changes[i](changed);
    EXPECT_FALSE(changed.sameSettings(source)) << i;
  }
}

}  // namespace
