// The owning object list: hit testing, selection, zoom broadcast, polylines, and the colour palette.
#include <gtest/gtest.h>

#include "objects/GPoint.h"
#include "objects/GRect.h"
#include "objects/color.h"
#include "objects/objList.h"
#include "platform/RecordingCanvas.h"

namespace {
// Gives an element that hit testing can find: a point not marked stored is skipped by the search.
// Only X and Y are set here, so tests of pixel hits add setPixel themselves.
std::unique_ptr<TGPoint> storedPoint(double x, double y) {
  auto p = std::make_unique<TGPoint>();
  p->setXY(x, y);
  p->setStored(true);
  return p;
}
}  // namespace

TEST(TObjectList, FindClosestOnEmptyListIsFarAway) {
  TObjectList list;
  // 1e300 means that nothing was hit, so callers can compare distances without a special case for
  // an empty list.
  EXPECT_EQ(list.findClosest(nullptr, 0, 0, 1, 1), 1e300);
  EXPECT_EQ(list.getClosest(), nullptr);
}

TEST(TObjectList, TiesKeepTheEarlierElementAndExclusionWins) {
  TObjectList list;
  TGDraw* a = list.add(storedPoint(0.5, 0.6));
  TGDraw* b = list.add(storedPoint(0.5, 0.4));
  // Both points lie 0.1 from the query, one above and one below. A later element must therefore be
  // strictly nearer to replace the one already found.
  EXPECT_DOUBLE_EQ(list.findClosest(nullptr, 0.5, 0.5, 1, 1), 0.1);
  EXPECT_EQ(list.getClosest(), a);
  // The query sits exactly on a, which would win at distance 0; naming it as the first argument
  // leaves b, 0.2 away, as the closest.
  list.findClosest(a, 0.5, 0.6, 1, 1);
  EXPECT_EQ(list.getClosest(), b);
  EXPECT_FALSE(a->isSelected());  // excluded, even at distance 0
}

TEST(TObjectList, SelectionReachIsStrictlyBelowTwoPercent) {
  TObjectList list;
  TGDraw* p = list.add(storedPoint(0.5, 0.5));
  // The search also sets the selection. An offset of 0.02 leaves the point unselected, while
  // 0.0199 below selects it.
  list.findClosest(nullptr, 0.52, 0.5, 1, 1);
  EXPECT_FALSE(p->isSelected());
  list.findClosest(nullptr, 0.5199, 0.5, 1, 1);
  EXPECT_TRUE(p->isSelected());
}

TEST(TObjectList, UnstoredOrHiddenElementsAreNeverHit) {
  TObjectList list;
  auto hidden = storedPoint(0, 0);
  hidden->setVisible(false);
  // Selected beforehand, so the check after the search shows that an element which cannot be hit
  // does not keep an old selection.
  hidden->setSelected(true);
  TGDraw* h = list.add(std::move(hidden));
  auto unstored = std::make_unique<TGPoint>();
  list.add(std::move(unstored));
  EXPECT_EQ(list.findClosest(nullptr, 0, 0, 1, 1), 1e300);
  EXPECT_FALSE(h->isSelected());
  EXPECT_FALSE(list.selectAt(0, 0));
}

TEST(TObjectList, SelectAtSelectsEveryOverlapAndKeepsTheLast) {
  TObjectList list;
  auto a = storedPoint(0, 0);
  // selectAt goes by pixels, not by X and Y: both points share (0, 0) there and differ only in
  // their pixels. The click at (11, 11) is one pixel from each in both directions.
  a->setPixel(10, 10);
  auto b = storedPoint(0, 0);
  b->setPixel(12, 12);
  TGDraw* pa = list.add(std::move(a));
  TGDraw* pb = list.add(std::move(b));
  EXPECT_TRUE(list.selectAt(11, 11));
  EXPECT_TRUE(pa->isSelected());
  EXPECT_TRUE(pb->isSelected());
  EXPECT_EQ(list.getClosest(), pb);
  EXPECT_FALSE(list.selectAt(100, 100));
  EXPECT_EQ(list.getClosest(), pb);  // unchanged when nothing is hit
}

TEST(TObjectList, ZoomReachesRectanglesButNotPointsOrDerivedClasses) {
  TObjectList list;
  TGDraw* p = list.add(std::make_unique<TGPoint>());
  auto* r = static_cast<TGRectangle*>(list.add(std::make_unique<TGRectangle>()));
  // A zoom of zero is not taken over; the list still reads 1 afterwards.
  list.setZoom(0);
  EXPECT_EQ(list.getZoom(), 1);
  list.setZoom(2);
  EXPECT_EQ(r->getZoom(), 2);
  EXPECT_EQ(static_cast<TGPoint*>(p)->getPixelX(), 0);
  // Clearing also puts the zoom back to 1. The list owns its elements, so p and r must not be used
  // after this.
  list.clear();
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.getZoom(), 1);
}

TEST(TObjectList, PolylineBreaksAfterAnInvisibleVertex) {
  TRecordingCanvas canvas;
  TObjectList list;
  for (int i = 0; i < 4; ++i) {
    auto v = std::make_unique<TGPoint>();
    v->setPixel(i * 10, 0);
    v->setVisible(i != 1);
    list.add(std::move(v));
  }
  list.setTarget(&canvas);
  list.drawPolyline(2, 1, nullptr, kWideRect);
  std::vector<std::string> ops;
  for (const auto& c : canvas.calls()) ops.push_back(c.op);
  // 0 starts, 1 is hidden, 2 follows a hidden vertex, 3 joins 2.
  EXPECT_EQ(ops, (std::vector<std::string>{"moveTo", "moveTo", "moveTo", "lineTo"}));
  // The last segment starts at vertex 2, so the line resumes there and does not bridge the gap
  // from vertex 0.
  EXPECT_EQ(canvas.calls().back().from, (TPixel{20, 0}));
}

TEST(TObjectList, PolylineMarksEveryStepthStoredVertexWithTheSymbol) {
  TRecordingCanvas canvas;
  TObjectList list;
  for (int i = 0; i < 8; ++i) {
    auto v = std::make_unique<TGPoint>();
    v->setPixel(i, 0);
    v->setStored(true);
    list.add(std::move(v));
  }
  list.setTarget(&canvas);
  // A bare point draws a segment in pass 2 only, so each mark shows as one extra lineTo.
  TGPoint symbol;
  symbol.setTarget(&canvas);
  list.drawPolyline(2, 3, &symbol, kWideRect);
  // Vertices 3 and 6 join (0 only moves): 7 segments plus 2 marks.
  EXPECT_EQ(canvas.callsOf("lineTo").size(), 9u);
  // Drawing moves the caller's symbol to each marked vertex and leaves it at the last one, 6.
  EXPECT_EQ(symbol.getPixelX(), 6);
}

TEST(Color, PaletteLookupAndNearestIndex) {
  struct Case {
    TColor colour;
    int index;
  };
  // A lookup need not return the index a colour came from: 0x0000DC is the colour of index 4, yet
  // it is found as 12.
  const Case cases[] = {{0x0000DC, 12}, {0x0000FE, 12}, {0x000001, 0}, {0xFFFF00, 11},
                        {0x000000, 0},  {0x008080, 16}, {0x800000, 1}, {0x7FFFFF, 1}};
  for (const Case& c : cases) EXPECT_EQ(indexFromColor(c.colour), c.index) << std::hex << c.colour;
  EXPECT_EQ(colorFromIndex(4), 0x0000DCu);
  EXPECT_EQ(colorFromIndex(0), 0u);
  // Indices 0 and 17 both give black rather than an error.
  EXPECT_EQ(colorFromIndex(17), 0u);
  // Red is the lowest byte of a TColor: 0x40 is 64, 0x80 is 128 and 0xFF is 255.
  EXPECT_EQ(colorText(0x00FF8040), QStringLiteral("R:64 G:128 B:255"));
  EXPECT_EQ(colorText(clRed), QStringLiteral("R:255 G:0 B:0"));
  EXPECT_EQ(rgbToColor(64, 128, 255), 0x00FF8040u);
}
