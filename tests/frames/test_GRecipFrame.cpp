// The reciprocal square as a model: the generated outline, grid lines, ticks and numbers, the
// view, the guarded loops, isInside and clipSegment, copies and drawing through the list.
#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <vector>

#include "frames/GRecipFrame.h"
#include "objects/GLabel.h"
#include "objects/GLine.h"
#include "platform/RecordingCanvas.h"

namespace {

// The class name is checked before the static_cast, and null entries are skipped. The pointers
// returned still belong to the frame's list, so they are good only as long as those objects exist.
std::vector<const TGLine*> linesNamed(const TGRecipFrame& f, const char* name) {
  std::vector<const TGLine*> out;
  for (const auto& o : f.getObjects())
    if (o && o->getClassName() == QLatin1String("TGLine")) {
      auto* l = static_cast<const TGLine*>(o.get());
      if (l->getName() == QLatin1String(name)) out.push_back(l);
    }
  return out;
}

// Keeps the order of the frame's list. The default-square test relies on that when it compares the
// collected texts with "0.1" to "0.9" without sorting them.
std::vector<const TGLabel*> labels(const TGRecipFrame& f) {
  std::vector<const TGLabel*> out;
  for (const auto& o : f.getObjects())
    if (o && o->getClassName() == QLatin1String("TGLabel")) out.push_back(static_cast<const TGLabel*>(o.get()));
  return out;
}

// The lines of the given name that stand at a constant value of the axis (0 X, 1 Y), by value.
std::vector<double> valuesOf(const TGRecipFrame& f, const char* name, int axis) {
  std::vector<double> out;
  for (const TGLine* l : linesNamed(f, name)) {
    const TGPoint* a = l->getPoint(1);
    const TGPoint* b = l->getPoint(2);
    const double va = axis == 0 ? a->getX() : a->getY();
    const double vb = axis == 0 ? b->getX() : b->getY();
    // Exact equality is enough, because both ends of such a line carry the same double. A tick
    // that runs along the asked axis has two different values there and drops out, so the two axes
    // never mix.
    if (va == vb) out.push_back(va);
  }
  // Sorted because expectValues compares by index and std::unique in the tiny-step test merges
  // only neighbours.
  std::sort(out.begin(), out.end());
  return out;
}

// Gives n values with each one repeated in a row: steps(0.02, 0.02, 49, 2) is 0.02, 0.02, 0.04,
// 0.04 up to 0.98, 98 entries. Multiplying by i instead of adding up keeps rounding errors from
// growing along the series.
std::vector<double> steps(double first, double step, int n, int repeat = 1) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i)
    for (int r = 0; r < repeat; ++r) v.push_back(first + i * step);
  return v;
}

void expectValues(const std::vector<double>& got, const std::vector<double>& want) {
  // A failed ASSERT leaves only this helper, which keeps the loop from indexing past the shorter
  // vector. The calling test still runs on.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << "value #" << i;
}

// A point that starts out stored, so a test can see clipSegment clear that flag on an end outside
// the square.
struct At : TGPoint {
  At(double x, double y) {
    setXY(x, y);
    setStored(true);
  }
};

}  // namespace

TEST(TGRecipFrame, DefaultSquareOutlineTicksNumbersAndView) {
  TGRecipFrame f;
  EXPECT_TRUE(f.isStored());
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.getClassName(), QStringLiteral("TGRecipFrame"));
  const TGLine* outline = f.getOutline();
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(outline->getName(), QStringLiteral("Gibbs Reciprocal Frame"));
  EXPECT_FALSE(outline->isStored());
  // Up the left side, across the top, down the right side and back to the first corner, which
  // closes the line and makes five points of four corners.
  const double want[5][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}};
  ASSERT_EQ(outline->getPointCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(outline->getPoint(i + 1)->getX(), want[i][0]);
    EXPECT_EQ(outline->getPoint(i + 1)->getY(), want[i][1]);
  }
  EXPECT_TRUE(linesNamed(f, "Grid Line").empty());
  for (int axis = 0; axis < 2; ++axis) {
    SCOPED_TRACE(axis);
    // Each value occurs twice, once for each of two opposite sides. The series runs from 0.02 to
    // 0.98, so the corners themselves get no tick.
    expectValues(valuesOf(f, "Increment", axis), steps(0.02, 0.02, 49, 2));
    expectValues(valuesOf(f, "Labels", axis), steps(0.1, 0.1, 9, 2));
  }
  // The numbers: X below and above the square, Y turned on its left and right.
  const double T = 0.015;
  QStringList below, left;
  int above = 0, right = 0;
  for (const TGLabel* l : labels(f)) {
    EXPECT_FALSE(l->isStored());
    EXPECT_EQ(l->getFontSize(), 7);
    EXPECT_EQ(l->getColor(), 32768u);
    // Numbers are told apart by where they stand: 2 * T = 0.03 outside one of the four sides. A
    // number under the square has an X between 0.1 and 0.9, so it cannot match the left or right
    // case as well.
    if (std::fabs(l->getY() + 2 * T) < 1e-12) {
      below << l->getText();
      EXPECT_EQ(l->getTextAngle(), 0);
    } else if (std::fabs(l->getY() - 1 - 2 * T) < 1e-12) {
      ++above;
    } else if (std::fabs(l->getX() + 2 * T) < 1e-12) {
      left << l->getText();
      EXPECT_EQ(l->getTextAngle(), 90);
    } else if (std::fabs(l->getX() - 1 - 2 * T) < 1e-12) {
      ++right;
      EXPECT_EQ(l->getTextAngle(), -90);
    }
  }
  const QStringList nine{"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9"};
  EXPECT_EQ(below, nine);
  EXPECT_EQ(left, nine);
  EXPECT_EQ(above, 9);
  EXPECT_EQ(right, 9);
  // The outline, 98 small ticks per axis, 18 labelled ticks per axis and 36 numbers make 269
  // objects. Grid lines add nothing, as they are off by default.
  EXPECT_EQ(f.getObjects().count(), 1 + 2 * 98 + 2 * 18 + 36);
  EXPECT_NEAR(f.getMagnificationX(), 120.0 / 217.0, 1e-15);
  EXPECT_NEAR(f.getMagnificationY(), 0.8, 1e-15);
  EXPECT_EQ(f.getCentreX(), 0.5);
  EXPECT_EQ(f.getCentreY(), 0.5);
}

TEST(TGRecipFrame, TicksPointInOrOutOfTheSquare) {
  for (bool inside : {true, false}) {
    SCOPED_TRACE(inside ? "inside" : "outside");
    TGRecipFrame f;
    f.setMarksInside(inside);
    f.rebuild();
    for (const char* n : {"Increment", "Labels"}) {
      for (const TGLine* l : linesNamed(f, n)) {
        const TGPoint* end = l->getPoint(2);
        // With tolerance 0 an end that lies even slightly beyond a side counts as outside, so the
        // direction of the short ticks is decided exactly.
        const bool endInside = f.isInside(end->getX(), end->getY(), 0);
        EXPECT_EQ(endInside, inside) << n << " to (" << end->getX() << ", " << end->getY() << ")";
      }
    }
    // The small ticks are 0.0075 of the square long, the labelled ones 0.015.
    const TGLine* tick = linesNamed(f, "Increment").front();
    // The length is read from Y, so the first tick in the list has to be one of constant X; a tick
    // of constant Y would give 0 here.
    EXPECT_NEAR(std::fabs(tick->getPoint(2)->getY() - tick->getPoint(1)->getY()), 0.0075, 1e-15);
  }
}

TEST(TGRecipFrame, RelativeReferenceGridAndPartOfTheSquare) {
  TGRecipFrame f;
  // The frame counts its axes from 1, while valuesOf takes 0 for X and 1 for Y, so this minimum
  // shows up below under axis 0.
  f.setMin(1, 0.25);
  f.setReferenceAbsolute(false);
  f.setShowGrid(1, true);
  f.setShowGrid(2, true);
  f.setGridColor(2, 0x0000FF);
  f.setGridStyle(2, psDash);
  f.rebuild();
  // Counted from the minimum, the series is 0.25 + 0.1 = 0.35 up to 0.95, seven values below 1.
  // Counted from 0 it would hold round tenths instead.
  expectValues(valuesOf(f, "Labels", 0), steps(0.35, 0.1, 7, 2));
  QStringList below;
  for (const TGLabel* l : labels(f))
    if (l->getTextAngle() == 0 && l->getY() < 0) below << l->getText();
  EXPECT_EQ(below, QStringList({"0.35", "0.45", "0.55", "0.65", "0.75", "0.85", "0.95"}));
  expectValues(valuesOf(f, "Grid Line", 0), steps(0.35, 0.1, 7));
  // The minimum of Y is still 0, so counting from it gives the same tenths as counting from 0. A
  // grid line spans the square, hence one line a value and not two.
  expectValues(valuesOf(f, "Grid Line", 1), steps(0.1, 0.1, 9));
  for (const TGLine* l : linesNamed(f, "Grid Line")) {
    if (l->getPoint(1)->getY() != l->getPoint(2)->getY()) continue;  // only the lines of constant Y
    EXPECT_EQ(l->getColor(), 0x0000FFu);
    EXPECT_EQ(l->getPenStyle(), psDash);
    EXPECT_EQ(l->getPoint(1)->getX(), 0.25);  // from the shown minimum of X
  }
  // The magnification grows as the shown width shrinks: X shows 1 - 0.25 = 0.75 of the square. The
  // centre is the middle of the shown range, (0.25 + 1) / 2 = 0.625.
  EXPECT_NEAR(f.getMagnificationX(), (120.0 / 217.0) / 0.75, 1e-15);
  EXPECT_EQ(f.getCentreX(), 0.625);
}

// Tiny steps keep the first 2000 grid values and the first 2001 tick and number values of each
// axis, as the Cartesian frame does.
TEST(TGRecipFrame, TinyStepsKeepTheFirstValuesOfEverySeries) {
  for (const bool absolute : {true, false}) {
    SCOPED_TRACE(absolute ? "counted from 0" : "counted from the minimum");
    TGRecipFrame f;
    // A minimum above 0 matters when counting from 0: 25 million steps of 1e-8 lie below 0.25. If
    // those used up the limit on the number of values, the series would end before reaching the
    // shown part.
    f.setMin(1, 0.25);
    f.setReferenceAbsolute(absolute);
    for (int a = 1; a <= 2; ++a) {
      f.setInc(a, 1e-8);
      f.setLabel(a, 1e-8);
      f.setGrid(a, 1e-8);
      f.setShowGrid(a, true);
    }
    f.rebuild();
    for (int a = 0; a < 2; ++a) {
      SCOPED_TRACE(a);
      std::vector<double> grid = valuesOf(f, "Grid Line", a);
      EXPECT_EQ(grid.size(), 2000u);
      std::vector<double> ticks = valuesOf(f, "Increment", a);
      // Merges the two ticks that share a value on opposite sides, so that values are counted and
      // not lines.
      ticks.erase(std::unique(ticks.begin(), ticks.end()), ticks.end());
      EXPECT_EQ(ticks.size(), 2001u);
      std::vector<double> labelled = valuesOf(f, "Labels", a);
      labelled.erase(std::unique(labelled.begin(), labelled.end()), labelled.end());
      EXPECT_EQ(labelled.size(), 2001u);
      EXPECT_GT(ticks.front(), a == 0 ? 0.25 : 0);
      // Starting within two steps of the minimum shows that the limit cuts off the far end of the
      // series and not its beginning.
      EXPECT_LT(ticks.front(), (a == 0 ? 0.25 : 0) + 2e-8);
    }
    // Two numbers a value on each axis.
    EXPECT_EQ(labels(f).size(), 4u * 2001u);
  }
}

TEST(TGRecipFrame, DegenerateStepsAndLimitsDoNotHangOrFail) {
  TGRecipFrame f;
  // A step of 0 never advances and a negative one moves away from the maximum, so a loop that
  // waits to reach the maximum would not end. Such a step has to give an empty series.
  f.setInc(1, 0);
  f.setLabel(1, -0.1);
  f.setGrid(1, 0);
  f.setShowGrid(1, true);
  // The shown height becomes 0. Since the magnification is divided by the shown extent, this case
  // must still come out finite.
  f.setMin(2, 0.4);
  f.setMax(2, 0.4);
  f.rebuild();
  EXPECT_TRUE(valuesOf(f, "Increment", 0).empty());
  EXPECT_TRUE(valuesOf(f, "Labels", 0).empty());
  EXPECT_TRUE(valuesOf(f, "Grid Line", 0).empty());
  EXPECT_TRUE(std::isfinite(f.getMagnificationY()));
  EXPECT_TRUE(std::isfinite(f.getMagnificationX()));
  EXPECT_EQ(f.getCentreY(), 0.4);
}

TEST(TGRecipFrame, IsInsideAndClipSegment) {
  TGRecipFrame f;
  // Both coordinates are 5e-9 over a side, within the tolerance of 1e-8; the next point is 5e-8
  // over and fails.
  EXPECT_TRUE(f.isInside(1 + 5e-9, -5e-9, 1e-8));
  EXPECT_FALSE(f.isInside(1 + 5e-8, 0.5, 1e-8));
  EXPECT_TRUE(f.containsPoint(0.3, 0.6));
  EXPECT_FALSE(f.containsPoint(0.3, 1.2));
  {
    At p(0.2, 0.3), q(0.7, 0.9);
    // The result holds only new crossing points, so a segment wholly inside gives an empty list.
    EXPECT_TRUE(f.clipSegment(&p, &q).empty());
  }
  {
    // A vertical line through the bottom side is cut at the side, at its own X.
    At p(0.3, 0.5), q(0.3, -0.5);
    auto k = f.clipSegment(&p, &q);
    ASSERT_EQ(k.size(), 1u);
    // Compared exactly: the crossing must take X from the segment and not from a slope, which a
    // vertical line does not have.
    EXPECT_EQ(k[0]->getX(), 0.3);
    EXPECT_EQ(k[0]->getY(), 0);
    EXPECT_TRUE(k[0]->isStored() && k[0]->isVisible());
    // clipSegment changes the caller's points: the outer end is hidden and unstored, and the
    // crossing takes its place as a stored, visible point.
    EXPECT_FALSE(q.isStored() || q.isVisible());
    EXPECT_TRUE(p.isStored());
  }
  {
    // Across the square from left to right: the crossing nearer to p first, from either end.
    At p(-0.5, 0.25), q(1.5, 0.75);
    auto k = f.clipSegment(&p, &q);
    ASSERT_EQ(k.size(), 2u);
    EXPECT_NEAR(k[0]->getX(), 0, 1e-15);
    // X = 0 is reached a quarter of the way along, where Y = 0.25 + 0.25 * 0.5 = 0.375.
    EXPECT_NEAR(k[0]->getY(), 0.375, 1e-15);
    EXPECT_NEAR(k[1]->getX(), 1, 1e-15);
    auto r = f.clipSegment(&q, &p);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_NEAR(r[0]->getX(), 1, 1e-15);
  }
  {
    // Through the corner (0, 0) and out at the top: the corner counts once.
    At p(-0.1, -0.2), q(0.6, 1.2);
    auto k = f.clipSegment(&p, &q);
    // X = 0 and Y = 0 are both met at 1/7 of the way, the top at 6/7, where X = 0.5. Counting the
    // corner twice would give a third point or push out the real exit.
    ASSERT_EQ(k.size(), 2u);
    EXPECT_NEAR(k[0]->getX(), 0, 1e-15);
    EXPECT_NEAR(k[0]->getY(), 0, 1e-15);
    EXPECT_NEAR(k[1]->getX(), 0.5, 1e-15);
    EXPECT_NEAR(k[1]->getY(), 1, 1e-15);
  }
  {
    // Passing beside the square: both ends hidden, nothing kept.
    At p(1.2, -0.5), q(1.5, 0.5);
    // The segment meets the line of the bottom side at X = 1.35, beyond the side itself, so that
    // is no crossing. The list is empty as for a segment wholly inside; the flags of the ends tell
    // the two cases apart.
    EXPECT_TRUE(f.clipSegment(&p, &q).empty());
    EXPECT_FALSE(p.isVisible() || q.isVisible());
  }
}

TEST(TGRecipFrame, AssignZoomAndDrawing) {
  TGRecipFrame source;
  source.setMax(1, 0.5);
  source.setShowLabel(2, false);
  source.setLabelFontSize(1, 11);
  source.setVisible(true);
  source.setZoom(2);
  source.rebuild();
  TGRecipFrame copy;
  copy.assign(&source);
  EXPECT_EQ(copy.getMax(1), 0.5);
  EXPECT_FALSE(copy.isShowLabel(2));
  EXPECT_EQ(copy.getLabelFont(1)->getSize(), 11);
  EXPECT_EQ(copy.getZoom(), 2);
  EXPECT_EQ(copy.getObjects().count(), source.getObjects().count());
  for (const TGLabel* l : labels(copy)) {
    EXPECT_EQ(l->getZoom(), 2);
    // The numbers of axis 2 are switched off, so those left belong to axis 1 and share its font
    // size of 11.
    EXPECT_EQ(l->getFontSize(), 11);
  }
  TRecordingCanvas canvas;
  copy.drawIt(2, false, kWideRect);  // no canvas yet
  copy.setTarget(&canvas);
  // With a canvas now set, being hidden is the only thing left that can stop the drawing.
  copy.setVisible(false);
  copy.drawIt(2, false, kWideRect);
  EXPECT_TRUE(canvas.calls().empty());
  copy.setVisible(true);
  copy.drawIt(2, false, kWideRect);
  EXPECT_FALSE(canvas.callsOf("lineTo").empty());
}

namespace {

TEST(TGRecipFrame, SameSettingsSeesEveryCopiedSetting) {
  TGRecipFrame source;
  source.setMax(1, 0.75);
  source.rebuild();
  TGRecipFrame copy;
  copy.assign(&source);
  // Equality is checked first; otherwise a comparison that always said "different" would pass the
  // loop below.
  EXPECT_TRUE(copy.sameSettings(source));
  // Each entry changes one setting to a value the source does not have. An entry that repeated the
  // source's value would fail, and a newly copied setting needs an entry of its own here.
  const std::function<void(TGRecipFrame&)> changes[] = {
      [](TGRecipFrame& f) { f.setMin(1, 0.01); },        [](TGRecipFrame& f) { f.setMax(2, 0.5); },
      [](TGRecipFrame& f) { f.setInc(1, 0.05); },        [](TGRecipFrame& f) { f.setLabel(2, 0.2); },
      [](TGRecipFrame& f) { f.setGrid(1, 0.2); },        [](TGRecipFrame& f) { f.setShowInc(2, false); },
      [](TGRecipFrame& f) { f.setShowLabel(1, false); }, [](TGRecipFrame& f) { f.setShowGrid(2, true); },
      [](TGRecipFrame& f) { f.setGridStyle(2, 1); },     [](TGRecipFrame& f) { f.setGridColor(1, 0xFF); },
      [](TGRecipFrame& f) { f.getLabelFont(2)->setName(QStringLiteral("Symbol")); },
      [](TGRecipFrame& f) { f.setMarksInside(false); },  [](TGRecipFrame& f) { f.setReferenceAbsolute(false); },
      [](TGRecipFrame& f) { f.setFrameStored(true); },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    TGRecipFrame changed;
    // A fresh copy each time keeps the differences from piling up, so a failure names the one
    // setting at index i, counted from 0. There is no rebuild after the change: the settings
    // themselves must differ, not the generated objects.
    changed.assign(&source);
    changes[i](changed);
    EXPECT_FALSE(changed.sameSettings(source)) << i;
  }
}

}  // namespace
