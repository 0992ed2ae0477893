// The vertex store of a line: every operation against a plain vector of vertices, across the
// block boundaries where a long line's vertices change blocks; components only where a vertex
// has them; and the frame mapping that places vertices on pixels as the figure places points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "objects/VertexStore.h"
#include "platform/Numbers.h"

namespace {

constexpr int kBlock = TVertexStore::kBlockSize;

TVertexData vertex(double x, std::uint8_t flags = vfVisible | vfStored, double a = 0) {
  TVertexData d;
  d.X = x;
  d.Y = -x;
  d.XA = a;
  d.XB = a / 2;
  d.XC = a / 4;
  d.flags = flags;
  return d;
}

void expectSame(const TVertexStore& store, const std::vector<TVertexData>& model, const char* step) {
  ASSERT_EQ(store.count(), static_cast<int>(model.size())) << step;
  for (int i = 0; i < store.count(); ++i) {
    const TVertexData d = store.get(i);
    const TVertexData& m = model[static_cast<std::size_t>(i)];
    ASSERT_EQ(d.X, m.X) << step << " at " << i;
    ASSERT_EQ(d.Y, m.Y) << step << " at " << i;
    ASSERT_EQ(d.flags, m.flags) << step << " at " << i;
    ASSERT_EQ(d.XA, m.XA) << step << " at " << i;
    ASSERT_EQ(d.XC, m.XC) << step << " at " << i;
  }
}

}  // namespace

// Random edits of a line that grows past two block boundaries, each checked against a vector.
TEST(TVertexStore, EveryEditAgreesWithAPlainVectorAcrossBlockBoundaries) {
  std::mt19937 rng(14);
  TVertexStore store;
  std::vector<TVertexData> model;
  double next = 0;
  for (int i = 0; i < 2 * kBlock + 100; ++i) {
    const TVertexData v = vertex(next++);
    store.append(v);
    model.push_back(v);
  }
  expectSame(store, model, "append");

  for (int round = 0; round < 40; ++round) {
    const int n = store.count();
    switch (round % 5) {
      case 0: {  // insert anywhere, the ends included
        const int at = std::uniform_int_distribution<int>(0, n)(rng);
        const TVertexData v = vertex(next++, vfVisible);
        store.insert(at, v);
        model.insert(model.begin() + at, v);
        break;
      }
      case 1: {  // erase a range, often over a block boundary
        const int first = round % 2 ? kBlock - 3 : std::uniform_int_distribution<int>(0, n - 1)(rng);
        const int last = std::min(n, first + std::uniform_int_distribution<int>(1, 40)(rng));
        store.erase(first, last);
        model.erase(model.begin() + first, model.begin() + last);
        break;
      }
      case 2: {  // the crossings of a cropping: after ascending indices, two after one of them
        std::vector<std::pair<int, TVertexData>> inserts;
        std::vector<int> after;
        for (int k = 0; k < 6; ++k) after.push_back(std::uniform_int_distribution<int>(0, n - 1)(rng));
        after.push_back(kBlock - 1);
        after.push_back(n - 1);
        std::sort(after.begin(), after.end());
        after.erase(std::unique(after.begin(), after.end()), after.end());
        const int twice = after[1];
        after.insert(after.begin() + 1, twice);
        for (int a : after) inserts.emplace_back(a, vertex(next++, vfVisible));
        store.insertAfter(inserts);
        std::vector<TVertexData> merged;
        std::size_t k = 0;
        for (int i = 0; i < n; ++i) {
          merged.push_back(model[static_cast<std::size_t>(i)]);
          for (; k < inserts.size() && inserts[k].first == i; ++k) merged.push_back(inserts[k].second);
        }
        model = merged;
        break;
      }
      case 3: {  // drop the unstored ones
        int asked = 0;
        int last = -1;
        store.compact([&](int i) {
          EXPECT_EQ(i, last + 1);  // every index once, in order
          last = i;
          ++asked;
          return store.has(i, vfStored);
        });
        EXPECT_EQ(asked, n);
        std::erase_if(model, [](const TVertexData& d) { return !(d.flags & vfStored); });
        break;
      }
      case 4: {  // flags and positions written in place
        const int at = std::uniform_int_distribution<int>(0, n - 1)(rng);
        store.setFlag(at, vfSelected, true);
        model[static_cast<std::size_t>(at)].flags |= vfSelected;
        store.setXY(at, 0.5, 0.25);
        model[static_cast<std::size_t>(at)].X = 0.5;
        model[static_cast<std::size_t>(at)].Y = 0.25;
        break;
      }
    }
    expectSame(store, model, "round");
  }
  EXPECT_FALSE(store.hasComponents());
}

TEST(TVertexStore, CroppingInsertsBehindTheRightVerticesInTheirOrder) {
  TVertexStore store;
  for (int i = 0; i < kBlock + 10; ++i) store.append(vertex(i));
  // Behind 0, twice behind kBlock - 1 (the last of the first block) and behind the last.
  store.insertAfter({{0, vertex(-1)}, {kBlock - 1, vertex(-2)}, {kBlock - 1, vertex(-3)}, {kBlock + 9, vertex(-4)}});
  ASSERT_EQ(store.count(), kBlock + 14);
  EXPECT_EQ(store.x(0), 0);
  EXPECT_EQ(store.x(1), -1);
  EXPECT_EQ(store.x(2), 1);
  EXPECT_EQ(store.x(kBlock), kBlock - 1);
  EXPECT_EQ(store.x(kBlock + 1), -2);
  EXPECT_EQ(store.x(kBlock + 2), -3);
  EXPECT_EQ(store.x(kBlock + 3), kBlock);
  EXPECT_EQ(store.x(kBlock + 12), kBlock + 9);
  EXPECT_EQ(store.x(kBlock + 13), -4);
}

TEST(TVertexStore, ComponentsOnlyOnceAVertexHasThem) {
  TVertexStore store;
  for (int i = 0; i < 20; ++i) store.appendXY(i, i, vfVisible);
  EXPECT_FALSE(store.hasComponents());
  const std::size_t plain = store.bytesHeld();
  store.setComponents(3, 0, 0, 0);  // zeros need no room
  EXPECT_FALSE(store.hasComponents());
  store.set(5, vertex(5, vfVisible | vfTernaryCoordinates, 0.5));
  EXPECT_TRUE(store.hasComponents());
  EXPECT_GT(store.bytesHeld(), plain);
  EXPECT_EQ(store.component(5, 0), 0.5);
  EXPECT_EQ(store.component(5, 1), 0.25);
  EXPECT_EQ(store.component(4, 0), 0);
  store.appendXY(99, 99, vfVisible);
  EXPECT_EQ(store.component(20, 2), 0);

  TVertexStore copy;
  copy.copyFrom(store);
  EXPECT_TRUE(copy.hasComponents());
  EXPECT_EQ(copy.count(), 21);
  EXPECT_EQ(copy.component(5, 2), 0.125);
  EXPECT_EQ(copy.x(20), 99);
}

TEST(TVertexStore, AShortLineHoldsLittleAndALongOneGrowsByWholeBlocks) {
  TVertexStore two;
  two.appendXY(0, 0, vfVisible);
  two.appendXY(1, 1, vfVisible);
  EXPECT_LE(two.bytesHeld(), 8u * 17 + 64);

  TVertexStore many;
  for (int i = 0; i < 10 * kBlock + 1; ++i) many.appendXY(i, i, vfVisible);
  // 17 bytes a vertex, and never more than one block to spare.
  EXPECT_LE(many.bytesHeld(), static_cast<std::size_t>(11 * kBlock) * 17 + 1024);
  many.erase(kBlock, many.count());
  EXPECT_LE(many.bytesHeld(), static_cast<std::size_t>(kBlock) * 17 + 1024);
  many.clear();
  EXPECT_EQ(many.count(), 0);
  EXPECT_EQ(many.bytesHeld(), 0u);
}

// The mapping places a position exactly where the figure places a point: the same arithmetic,
// halves to even, far-away positions held at the end of the pixel range, and no place where
// the arithmetic gives no number or the limits span nothing.
TEST(TPixelMapping, PlacesAsTheFigurePlacesAPoint) {
  TPixelMapping m{110, 110, 1010, 760, 0, 1, 1000, 1500};
  struct Case {
    double X, Y;
    int px, py;
  } cases[] = {
      {0, 1000, 110, 760},  {1, 1500, 1010, 110}, {0.5, 1250, 560, 435},
      {0.0005, 1000, 110, 760},  // 110.45
      {1.0 / 1800, 1000, 110, 760},  // 110.5: halves to even
      {3.0 / 1800, 1000, 112, 760},  // 111.5 to 112
      {-1, 500, -790, 1410},
  };
  for (const Case& c : cases) {
    int px = 0, py = 0;
    ASSERT_TRUE(m.pixelOf(c.X, c.Y, px, py));
    const double fx = (m.x2 - m.x1) * (c.X - m.xMin) / (m.xMax - m.xMin) + m.x1;
    const double fy = m.y2 - (m.y2 - m.y1) * (c.Y - m.yMin) / (m.yMax - m.yMin);
    EXPECT_EQ(px, roundHalfEven(fx)) << c.X;
    EXPECT_EQ(py, roundHalfEven(fy)) << c.Y;
    EXPECT_EQ(px, c.px) << c.X;
    EXPECT_EQ(py, c.py) << c.Y;
  }
  // Far away stops at the end of the pixel range; not a number has no place at all.
  int px = 7, py = 7;
  ASSERT_TRUE(m.pixelOf(1e308 * 10, -1e300, px, py));
  EXPECT_EQ(px, kPixelLimit);
  EXPECT_EQ(py, kPixelLimit);  // far below: Y grows downwards
  EXPECT_FALSE(m.pixelOf(std::nan(""), 0, px, py));
  EXPECT_EQ(m.pixelOf(std::nan(""), 0), (TPixel{0, 0}));
  EXPECT_TRUE(m.placesAnything());
  m.xMax = m.xMin;
  EXPECT_FALSE(m.placesAnything());
  EXPECT_FALSE(m.pixelOf(0.5, 1250, px, py));
}
