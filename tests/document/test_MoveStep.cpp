// Moving an item of the figure by a world offset and the step "Move": what each kind of object
// moves, ternary components shifted with their position, Undo and Redo in place and exact, and a
// step whose size does not grow with the line it moved.
#include <gtest/gtest.h>

#include "document/GFigure.h"
#include "document/MoveStep.h"
#include "objects/GBmp.h"
#include "objects/GLabel.h"
#include "objects/GLine.h"
#include "objects/GRect.h"
#include "objects/GSymbol.h"
#include "support/FigureBuilders.h"

namespace {

// The component shift is the change of the components between two positions, wherever they are.
TEST(TernaryShift, IsTheChangeOfTheComponentsBetweenTwoPositions) {
  struct Case {
    double X, Y, dX, dY;
  } const cases[] = {
      {0.5, 0.4, 0.1, -0.05}, {0.2, 0.1, -0.3, 0.6}, {0.9, 0.9, 0, 0.25}, {0.33, 0.75, 0.125, 0}, {-2, 3, 40, -17},
  };
  for (const Case& c : cases) {
    double sum = 0;
    for (int i = 1; i <= 3; ++i) {
      const double change = ternaryFromXY(i, c.X + c.dX, c.Y + c.dY) - ternaryFromXY(i, c.X, c.Y);
      EXPECT_NEAR(ternaryShift(i, c.dX, c.dY), change, 1e-12) << i << " at " << c.X << " " << c.Y;
      EXPECT_EQ(ternaryShift(i, -c.dX, -c.dY), -ternaryShift(i, c.dX, c.dY));
      sum += ternaryShift(i, c.dX, c.dY);
    }
    EXPECT_NEAR(sum, 0, 1e-15);
  }
  EXPECT_EQ(ternaryShift(0, 1, 1), 0);
  EXPECT_EQ(ternaryShift(4, 1, 1), 0);
  // A horizontal move keeps XA; a move along the B-C edge keeps it exactly 0.
  EXPECT_EQ(ternaryShift(1, 0.3, 0), 0);
}

class MoveItem : public ::testing::Test {
 protected:
  void SetUp() override {
    fig.getFrame()->setXMax(1);
    fig.getFrame()->setYMax(1);
    fig.setFrameRect(100, 1100, 1100, 100);  // 1000 pixels a unit on both axes
  }

  template <class T>
  T* add(T& object, double X, double Y) {
    object.setXY(X, Y);
    object.setStored(true);
    fig.addItem(&object);
    return static_cast<T*>(fig.getItem(fig.getItemCount()));
  }

  TGFigure fig;
};

// Each kind moves its anchor or every vertex; one step "Move" each.
TEST_F(MoveItem, EachKindMovesByTheOffsetAsOneStep) {
  TGPoint point;
  TGLabel label;
  label.setText(QStringLiteral("Liquid"));
  TGSymbol symbol;
  TGBmp bitmap;
  std::vector<TGPoint*> anchors = {add(point, 0.1, 0.2), add(label, 0.3, 0.4), add(symbol, 0.5, 0.6),
                                   add(bitmap, 0.7, 0.8)};
  TGLine* line = addStoredLine(fig, QStringLiteral("l"), {{0.1, 0.1}, {0.4, 0.9}, {0.8, 0.3}});
  for (TGPoint* p : anchors) {
    const double X = p->getX(), Y = p->getY();
    ASSERT_TRUE(fig.moveItem(p, 0.05, -0.125)) << p->getClassName().toStdString();
    EXPECT_DOUBLE_EQ(p->getX(), X + 0.05);
    EXPECT_DOUBLE_EQ(p->getY(), Y - 0.125);
    EXPECT_FALSE(p->hasTernaryCoordinates());
    EXPECT_EQ(fig.getHistory().undoName(), QStringLiteral("Move"));
  }
  ASSERT_TRUE(fig.moveItem(line, -0.1, 0.05));
  const double expected[3][2] = {{0, 0.15}, {0.3, 0.95}, {0.7, 0.35}};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(line->getPoint(i)->getX(), expected[i - 1][0], 1e-15);
    EXPECT_NEAR(line->getPoint(i)->getY(), expected[i - 1][1], 1e-15);
  }
  EXPECT_EQ(fig.getHistory().undoCount(), 5);  // every move a step of its own
  EXPECT_FALSE(fig.isUntouched());
}

TEST_F(MoveItem, NothingIsRecordedForANullMoveOrAnObjectItCannotMove) {
  TGSymbol symbol;
  TGSymbol* s = add(symbol, 0.5, 0.5);
  TGRectangle rectangle;
  rectangle.setStored(true);
  fig.addItem(&rectangle);
  TGDraw* r = fig.getItem(fig.getItemCount());
  TGSymbol stranger;  // not the figure's
  EXPECT_FALSE(fig.moveItem(s, 0, 0));
  EXPECT_FALSE(fig.moveItem(r, 0.1, 0.1));
  EXPECT_FALSE(fig.moveItem(&stranger, 0.1, 0.1));
  EXPECT_FALSE(fig.moveItem(nullptr, 0.1, 0.1));
  EXPECT_EQ(stranger.getX(), 0);
  EXPECT_EQ(s->getX(), 0.5);
  EXPECT_FALSE(fig.getHistory().canUndo());
  EXPECT_FALSE(isMovable(*r));
  EXPECT_TRUE(isMovable(*s));
}

// A symbol's error bars are placed from it at every drawing: they go with it.
TEST_F(MoveItem, ASymbolsErrorBarsGoWithIt) {
  TGSymbol symbol;
  TGError bars;
  bars.setType(TGError::typePlus);
  bars.setSymmetric(0.05, 0.1);
  symbol.setErrorBars(&bars);
  TGSymbol* s = add(symbol, 0.5, 0.5);
  auto cornerPixels = [&] {
    fig.computeAllPixels();
    std::vector<std::pair<int, int>> out;
    for (int i = 1; i <= 4; ++i)
      out.emplace_back(s->getErrorBars()->getCorner(i)->getPixelX(), s->getErrorBars()->getCorner(i)->getPixelY());
    return out;
  };
  const auto before = cornerPixels();
  ASSERT_TRUE(fig.moveItem(s, 0.2, 0.1));
  const auto after = cornerPixels();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(after[i].first, before[i].first + 200) << i;
    EXPECT_EQ(after[i].second, before[i].second - 100) << i;
  }
}

// Ternary positions take the components of their new place; Undo gives back the old ones (a
// component at 0 exactly 0), Redo the new ones, on the same objects.
TEST_F(MoveItem, TernaryComponentsFollowAndUndoGivesThemBack) {
  auto ternary = [](TGPoint& p, double a, double b, double c) {
    p.setTernaryCoordinates(true);
    p.setABC(a, b, c);
    p.setXY(xyFromTernary(1, a, b, c), xyFromTernary(2, a, b, c));
  };
  TGSymbol symbol;
  ternary(symbol, 0.2, 0.3, 0.5);
  TGSymbol* s = add(symbol, symbol.getX(), symbol.getY());
  // An edge line: XB = 0 at both ends, and a vertex without components.
  TGLine edge;
  edge.setStored(true);
  TGPoint v;
  v.setStored(true);
  ternary(v, 0.6, 0, 0.4);
  edge.addPoint(&v);
  ternary(v, 0.1, 0, 0.9);
  edge.addPoint(&v);
  v.setTernaryCoordinates(false);
  v.setXY(0.3, 0.3);
  edge.addPoint(&v);
  fig.addItem(&edge);
  auto* line = static_cast<TGLine*>(fig.getItem(fig.getItemCount()));

  struct Moved {
    TGPoint* p;
    double a, b, c, X, Y;
  };
  std::vector<Moved> points;
  for (TGPoint* p : {static_cast<TGPoint*>(s), line->getPoint(1), line->getPoint(2), line->getPoint(3)})
    points.push_back({p, p->getXA(), p->getXB(), p->getXC(), p->getX(), p->getY()});

  const double dX = 0.03, dY = -0.02;
  fig.getHistory().setDepth(2);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "the move" : "the redo");
    if (round == 0) {
      ASSERT_TRUE(fig.moveItem(s, dX, dY));
      ASSERT_TRUE(fig.moveItem(line, dX, dY));
    } else {
      ASSERT_TRUE(fig.redo());
      ASSERT_TRUE(fig.redo());
    }
    for (const Moved& m : points) {
      EXPECT_NEAR(m.p->getX(), m.X + dX, 1e-15);
      EXPECT_NEAR(m.p->getY(), m.Y + dY, 1e-15);
      if (!m.p->hasTernaryCoordinates()) continue;
      for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(m.p->getComponent(i), ternaryFromXY(i, m.p->getX(), m.p->getY()), 1e-12) << i;
    }
    EXPECT_FALSE(points[3].p->hasTernaryCoordinates());
    EXPECT_FALSE(fig.redo());
    // Undo in place: exactly the components of before.
    ASSERT_TRUE(fig.undo());
    ASSERT_TRUE(fig.undo());
    EXPECT_EQ(fig.getItem(1), s);
    EXPECT_EQ(fig.getItem(2), line);
    for (const Moved& m : points) {
      EXPECT_NEAR(m.p->getX(), m.X, 1e-15);
      EXPECT_NEAR(m.p->getY(), m.Y, 1e-15);
      EXPECT_EQ(m.p->getXB() == 0, m.b == 0);
      EXPECT_NEAR(m.p->getXA(), m.a, 1e-15);
      EXPECT_NEAR(m.p->getXB(), m.b, 1e-15);
      EXPECT_NEAR(m.p->getXC(), m.c, 1e-15);
    }
  }
}

// The step holds the item and the offset, not a copy: a long line whose move is exact in binary
// costs no more than a point. One whose move is not keeps the old value of each coordinate that
// moving back would not give back, far less than a copy of the vertices.
TEST_F(MoveItem, TheStepOfALongLineIsSmall) {
  struct Case {
    const char* what;
    double step, dX, dY;
    std::size_t most;
  } const cases[] = {
      {"exact sums", 1.0 / 32768, 0.125, 0.25, 1024},
      {"sums rounded", 1.0 / 20000, 0.1, 0.1, 20000 * 16 / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fig.reset();
    TGLine long_;
    long_.setStored(true);
    TGPoint v;
    v.setStored(true);
    for (int i = 0; i < 20000; ++i) {
      v.setXY(i * c.step, 0.5);
      long_.addPoint(&v);
    }
    fig.addItem(&long_);
    auto* line = static_cast<TGLine*>(fig.getItem(1));
    ASSERT_TRUE(fig.moveItem(line, c.dX, c.dY));
    EXPECT_LT(fig.getHistory().bytes(), c.most);
    EXPECT_DOUBLE_EQ(line->getPoint(20000)->getX(), 19999 * c.step + c.dX);
    ASSERT_TRUE(fig.undo());
    for (int i = 0; i < 20000; ++i)
      ASSERT_EQ(line->getPoint(i + 1)->getX(), i * c.step) << i;
  }
}

// Undo gives every number back exactly, also where moving back by the negated offset would not
// (a small coordinate moved far, components of the triangle), and Redo the moved numbers exactly,
// however often the two follow each other.
TEST_F(MoveItem, UndoAndRedoGiveTheNumbersBackExactly) {
  TGSymbol near;
  TGSymbol* s = add(near, 1e-10, 0.01);
  TGSymbol inTriangle;
  inTriangle.setTernaryCoordinates(true);
  inTriangle.setABC(1e-7, 0.3, 1 - 0.3 - 1e-7);
  TGSymbol* t = add(inTriangle, xyFromTernary(1, 1e-7, 0.3, 1 - 0.3 - 1e-7), xyFromTernary(2, 1e-7, 0.3, 1 - 0.3 - 1e-7));
  TGLine* line = addStoredLine(fig, QStringLiteral("dilute"), {{1e-6, 2e-9}, {3e-5, 0.012345678901234}, {0.7, 0.1}});
  struct Numbers {
    std::vector<double> values;
    bool operator==(const Numbers&) const = default;
  };
  auto numbers = [&] {
    Numbers n;
    for (TGPoint* p : {static_cast<TGPoint*>(s), static_cast<TGPoint*>(t), line->getPoint(1), line->getPoint(2),
                       line->getPoint(3)})
      n.values.insert(n.values.end(), {p->getX(), p->getY(), p->getXA(), p->getXB(), p->getXC()});
    return n;
  };
  const Numbers before = numbers();
  ASSERT_TRUE(fig.moveItem(s, 0.3, 0.5));
  ASSERT_TRUE(fig.moveItem(t, 0.0123, -0.4567));
  ASSERT_TRUE(fig.moveItem(line, 0.5, 0.3));
  const Numbers after = numbers();
  EXPECT_EQ(s->getX(), 1e-10 + 0.3);
  EXPECT_EQ(line->getPoint(1)->getX(), 1e-6 + 0.5);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(fig.undo());
    EXPECT_TRUE(numbers() == before);
    EXPECT_EQ(s->getX(), 1e-10);
    EXPECT_EQ(t->getXA(), 1e-7);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(fig.redo());
    EXPECT_TRUE(numbers() == after);
  }
}

}  // namespace
