// Drawable base, points and rectangles: flags, the ternary mapping, distances and the outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "objects/GPoint.h"
#include "objects/GRect.h"
#include "platform/Numbers.h"
#include "platform/RecordingCanvas.h"
#include "support/TestSinks.h"

namespace {
// The triangle's left corner in normalised x. The side of 150 sits centred in the width of 217,
// since 33.5 + 150 + 33.5 = 217.
constexpr double kX0 = 33.5 / 217.0;
// The height of the base: 0.5 - 0.8660 / 2 = 0.0670. The apex lies 0.8660 higher, at 0.9330, so
// the triangle is centred on 0.5.
const double kY0 = 0.5 - std::sin(1.0471975511965979) * 150.0 / 300.0;
}  // namespace

TEST(TGDraw, DeletingHidesAndUnstoresButUndeletingRestoresNothing) {
  TGPoint p;
  p.setStored(true);
  p.setDeleted(true);
  EXPECT_FALSE(p.isVisible());
  EXPECT_FALSE(p.isStored());
  // Clearing the deleted flag does not bring back the two flags it switched off, so a caller that
  // undeletes has to set visible and stored again.
  p.setDeleted(false);
  EXPECT_FALSE(p.isDeleted());
  EXPECT_FALSE(p.isVisible());
  EXPECT_FALSE(p.isStored());
}

TEST(TGDraw, AssignCopiesFlagsButNeverDeleted) {
  TGPoint a;
  a.setStored(true);
  a.setSelected(true);
  a.setPenColor(0x123456);
  a.setPenWidth(3);
  a.setPenStyle(psDot);
  a.setPenMode(pmXor);
  a.setBlackWhite(true);
  // This must follow setStored(true): deleting drops the stored flag, and the copy is checked for
  // that. Visibility is switched on again afterwards while the source stays deleted.
  a.setDeleted(true);
  a.setVisible(true);
  TGPoint b;
  b.assign(&a);
  EXPECT_FALSE(b.isDeleted());
  EXPECT_FALSE(b.isStored());  // deleting cleared it on a
  EXPECT_TRUE(b.isSelected());
  EXPECT_EQ(b.getPenColor(), 0x123456u);
  EXPECT_EQ(b.getPenWidth(), 3);
  EXPECT_EQ(b.getPenStyle(), psDot);
  EXPECT_EQ(b.getPenMode(), pmXor);
  EXPECT_TRUE(b.isBlackWhite());
}

TEST(TGPoint, TernaryFlagFollowsComponents) {
  TGPoint p;
  p.setABC(0.2, 0.3, 0.5);
  EXPECT_TRUE(p.isTernary());
  TGPoint edge;
  // A zero component keeps the flag from being set automatically, so a point on the triangle's
  // edge must be marked by hand.
  edge.setABC(0.5, 0, 0.5);
  EXPECT_FALSE(edge.isTernary());
  edge.setTernaryCoordinates(true);
  EXPECT_TRUE(edge.isTernary());
  edge.setTernaryCoordinates(false);
  EXPECT_TRUE(edge.isTernary());  // only reset clears it
  // Components count from 1 to 3, and an index on either side gives 0.
  EXPECT_EQ(edge.getComponent(0), 0);
  EXPECT_EQ(edge.getComponent(4), 0);
  EXPECT_EQ(edge.getComponent(3), 0.5);
}

TEST(TGPoint, TriangleCornersMapToPureComponents) {
  struct Case {
    double X, Y;
    int pure;  // the component that is 1
  };
  const double s = std::sin(1.0471975511965979);
  // Bottom left is pure component 2, bottom right component 3 and the apex component 1. The apex x
  // is (33.5 + 75) / 217 = 0.5.
  const Case cases[] = {{kX0, kY0, 2}, {kX0 + 150.0 / 217.0, kY0, 3}, {kX0 + 75.0 / 217.0, kY0 + s, 1}};
  for (const Case& c : cases) {
    TGPoint p;
    p.setXY(c.X, c.Y);
    for (int i = 1; i <= 3; ++i)
      EXPECT_NEAR(p.ternaryFromXY(i), i == c.pure ? 1.0 : 0.0, 1e-12) << "corner " << c.pure << " comp " << i;
  }
}

TEST(TGPoint, OriginHasNoTernaryComponentsAndRoundTrips) {
  TGPoint origin;
  // The origin is a special case: components that sum to 1 could not all be 0. The loop also
  // covers the invalid indices 0 and 4.
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(origin.ternaryFromXY(i), 0);
  TGPoint p;
  p.setABC(0.2, 0.3, 0.5);
  // Index 1 asks for X and 2 for Y. The free function then has to lead back to the components the
  // point started from.
  const double X = p.xyFromTernary(1), Y = p.xyFromTernary(2);
  EXPECT_NEAR(ternaryFromXY(1, X, Y), 0.2, 1e-12);
  EXPECT_NEAR(ternaryFromXY(2, X, Y), 0.3, 1e-12);
  EXPECT_NEAR(ternaryFromXY(3, X, Y), 0.5, 1e-12);
  EXPECT_EQ(p.xyFromTernary(3), 0);
}

TEST(TGPoint, DistancesAreNormalisedAndZeroScaleIsFarAway) {
  TGPoint p;
  p.setXY(1, 1);
  // Each difference is divided by its axis scale before the root: 0.3 and 0.4 over 1 give 0.5, and
  // below 1 over 10 gives 0.1.
  EXPECT_DOUBLE_EQ(p.getDistance(1.3, 1.4, 1, 1), 0.5);
  EXPECT_DOUBLE_EQ(p.getDistance(2, 1, 10, 1), 0.1);
  // A zero scale cannot be divided by, so the answer is a huge finite distance, still below the
  // 1e300 of the base class.
  EXPECT_EQ(p.getDistance(2, 1, 0, 1), 1e298);
  p.setPixel(10, 10);
  EXPECT_DOUBLE_EQ(p.getPixelDistance(13, 14), 5);
  TGDraw base;
  EXPECT_EQ(base.getDistance(0, 0, 1, 1), 1e300);
}

TEST(TGPoint, DrawsAsTheEndOfASegmentOnlyInsideTheClip) {
  TRecordingCanvas canvas;
  TGPoint p;
  p.setTarget(&canvas);
  p.setPixel(5, 6);
  p.drawIt(1, false, kWideRect);
  EXPECT_TRUE(canvas.calls().empty());
  p.drawIt(2, false, TRect{0, 0, 10, 10});
  ASSERT_EQ(canvas.calls().size(), 1u);
  EXPECT_EQ(canvas.calls()[0].op, "lineTo");
  // Outside the clip the pen still travels to the point without drawing, so the next segment
  // starts from the right place.
  p.drawIt(2, false, TRect{0, 0, 4, 4});
  ASSERT_EQ(canvas.calls().size(), 2u);
  EXPECT_EQ(canvas.calls()[1].op, "moveTo");
}

TEST(TGPoint, HighlightSwapsRedAndBlueAndRestoresColour) {
  struct Case {
    TColor colour, highlight;
  };
  // Red turns blue, so that the highlight shows on it; the other two colours here turn red.
  const Case cases[] = {{clRed, clBlue}, {clBlue, clRed}, {0x00FF00, clRed}};
  for (const Case& c : cases) {
    TRecordingCanvas canvas;
    TGRectangle r;
    r.setTarget(&canvas);
    r.setPenColor(c.colour);
    r.setPixelRect({0, 0, 10, 10});
    r.drawHighlighted();
    ASSERT_FALSE(canvas.callsOf("lineTo").empty());
    EXPECT_EQ(canvas.callsOf("lineTo")[0].pen.color, c.highlight);
    EXPECT_EQ(r.getPenColor(), c.colour);
  }
}

TEST(TGPoint, InfoDumpPadsLabelsAndEndsWithTheClass) {
  TTestInfoSink sink;
  TGPoint p;
  p.setXY(1.5, -2);
  p.info(&sink);
  const QStringList lines = sink.texts();
  ASSERT_GT(lines.size(), 5);
  EXPECT_TRUE(lines.first().endsWith(QStringLiteral("TGPoint ") + pointerText(&p)));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const QString& l) { return l.endsWith(QStringLiteral(" -   X                 : 1.5")); }));
  EXPECT_TRUE(lines.last().endsWith(QStringLiteral("END OF TGPoint")));
}

TEST(TGRectangle, OutlineWidthFollowsZoomAndStyle) {
  struct Case {
    double zoom;
    int style;
    int width;
  };
  // 0.35 mm at 96 ppi is 1.32 pixels.
  const Case cases[] = {{1, psSolid, 1}, {2, psSolid, 3}, {4, psDash, 0}, {0.1, psSolid, 0}};
  // The width is 1.32 times the zoom, rounded: 2.65 gives 3 and 0.13 gives 0. The dashed case
  // gives 0 although 5.29 would round to 5.
  for (const Case& c : cases) {
    TRecordingCanvas canvas;
    TGRectangle r;
    r.setTarget(&canvas);
    r.setZoom(c.zoom);
    r.setPenStyle(c.style);
    r.setPixelRect({1, 2, 30, 40});
    r.drawIt(2, false, kWideRect);
    const auto lines = canvas.callsOf("lineTo");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].pen.width, c.width) << "zoom " << c.zoom;
    // The fourth line ends at the top left corner (1, 2), which closes the outline.
    EXPECT_EQ(lines[3].args, (std::vector<int>{1, 2}));
  }
}

TEST(TGRectangle, GuardsAndPositionMove) {
  TGRectangle r;
  r.setZoom(2);
  r.setZoom(0);
  EXPECT_EQ(r.getZoom(), 2);
  r.setLineWidth(-1);
  // The refused negative width leaves the default of 0.35 mm, the value behind the widths in the
  // outline test.
  EXPECT_EQ(r.getLineWidth(), 0.35);
  r.getCorner1()->setXY(1, 1);
  r.getCorner2()->setXY(9, 9);
  r.setPosition(2, 3);
  EXPECT_EQ(r.getCorner1()->getX(), 2);
  EXPECT_EQ(r.getCorner2()->getX(), 3);
  EXPECT_EQ(r.getCorner2()->getY(), 5);
  EXPECT_EQ(r.getCorner1()->getMother(), &r);
}
