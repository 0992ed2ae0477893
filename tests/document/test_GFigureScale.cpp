// Scale changes of a whole figure: every operation on every kind of object in the items and the
// clipboard, error bars that follow their symbols and keep their picture, the frame's limits and
// steps, refusals that leave the FIG text as it was, the component changes of a ternary figure,
// and what a change records so that it can be taken back and brought again.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "document/GFigure.h"
#include "document/ScaleChange.h"
#include "document/fig/FigReader.h"
#include "document/fig/FigWriter.h"
#include "objects/GBmp.h"
#include "objects/GLabel.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"
#include "support/FigText.h"
#include "support/ScriptedMessages.h"
#include "support/TestSinks.h"

namespace {

const QString kRefusal = QStringLiteral("CHANGE SCALE\r\nOperation can not be performed :\r\n");

// The clipboard's objects as the records of a figure of their own.
QByteArray clipboardText(const TGFigure& f) {
  // The clipboard's objects are copied into the items of a scratch figure, so that figText can
  // write them. addItem copies, which leaves the clipboard as it was; empty entries are passed
  // over.
  TGFigure scratch;
  for (const auto& e : f.getClipboard())
    if (e) scratch.addItem(e.get());
  return figText(scratch);
}

// The kinds of object an operation moves.
enum class Kind { Point, Vertex, Label, Bitmap, BarsI, BarsPolygon, BarsPlus, BarsPlusPercent };

// The words become part of the parameterised tests' names, where Google Test accepts letters,
// digits and underscores and wants each name to be unique; a new Kind needs its own word here.
const char* kindName(Kind k) {
  switch (k) {
    case Kind::Point: return "Point";
    case Kind::Vertex: return "Vertex";
    case Kind::Label: return "Label";
    case Kind::Bitmap: return "Bitmap";
    case Kind::BarsI: return "BarsI";
    case Kind::BarsPolygon: return "BarsPolygon";
    case Kind::BarsPlus: return "BarsPlus";
    case Kind::BarsPlusPercent: return "BarsPlusPercent";
  }
  return "";
}

// Bars of four different extents, so that every corner can be told from the others.
std::unique_ptr<TGError> bars(int type, bool percent) {
  // The extents go in as left, right, below, above. On a symbol at (4, 3) the absolute ones end at
  // X 3.5 and 5 and Y 2.75 and 3.75, the percent ones at X 3.6 and 4.8 and Y 2.85 and 3.45. All
  // ends are positive, so that reciprocals and logarithms can take them.
  auto bars = std::make_unique<TGError>();
  TGError& e = *bars;
  e.setType(type);
  e.setEnteredAs(1);
  e.setXValueAs(percent ? 1 : 0);
  e.setYValueAs(percent ? 1 : 0);
  if (percent) e.setAsymmetric(10, 20, 5, 15);
  else e.setAsymmetric(0.5, 1, 0.25, 0.75);
  return bars;
}

// One object of the kind at (4, 3); a line runs on to (6, 5).
void addObject(TGFigure& f, TObjectList* list, Kind k) {
  // Each case builds its object on the stack and hands addItemTo its address, so the list has to
  // hold a copy once the function returns. The position lies inside the frame of X 1..10 and Y
  // 2..8 used by the operation tests and has X and Y different, so that an exchange of the axes
  // shows.
  switch (k) {
    case Kind::Point: {
      TGPoint p;
      p.setXY(4, 3);
      p.setStored(true);
      f.addItemTo(list, &p);
      return;
    }
    case Kind::Vertex: {
      TGLine line;
      line.setName(QStringLiteral("curve"));
      line.setStored(true);
      for (auto [x, y] : {std::pair{4.0, 3.0}, std::pair{6.0, 5.0}}) {
        TGPoint v;
        v.setXY(x, y);
        v.setStored(true);
        line.addPoint(&v);
      }
      f.addItemTo(list, &line);
      return;
    }
    case Kind::Label: {
      TGLabel l;
      l.setXY(4, 3);
      l.setText(QStringLiteral("L"));
      // Thirty degrees becomes 60 when X and Y are exchanged, whereas 45 would stay 45 and hide
      // the exchange.
      l.setAngle(30);
      l.setStored(true);
      f.addItemTo(list, &l);
      return;
    }
    case Kind::Bitmap: {
      TGBmp b;
      b.setXY(4, 3);
      f.addItemTo(list, &b);
      return;
    }
    default: {
      TGSymbol s;
      s.setXY(4, 3);
      s.setStored(true);
      const int type = k == Kind::BarsI ? 0 : k == Kind::BarsPolygon ? 1 : 2;
      s.setErrorBars(bars(type, k == Kind::BarsPlusPercent).get());
      f.addItemTo(list, &s);
      return;
    }
  }
}

void setFrame(TGFigure& f, double x1, double x2, double y1, double y2) {
  f.getFrame()->setLimits(x1, x2, y1, y2, 0, 0);
}

using TMap = std::function<std::pair<double, double>(double, double)>;

// One scale change stated twice: run has the figure do it, map is the same change as plain
// arithmetic, so the result is checked against numbers the figure did not supply. The limits are
// in the order X min, X max, Y min, Y max. exchange marks the change after which a label's angle
// is expected to differ.
struct Operation {
  const char* name;
  std::function<bool(TGFigure&)> run;
  TMap map;
  bool exchange;
  std::array<double, 4> limits;  // after, on a frame of X 1..10 and Y 2..8
};

const std::vector<Operation>& operations() {
  // The table is static because each Case keeps a pointer to one of its rows. Limits are listed
  // lowest first even where the map turns them round: Y 2..8 times -3 gives -6 and -24, entered as
  // -24, -6. A flip mirrors about the middle of the frame, hence 11 - x from 1 + 10 and 10 - y
  // from 2 + 8. RotateXY exchanges the coordinates of the objects but leaves the limits of the
  // frame.
  static const std::vector<Operation> ops = {
      {"OneOverX", [](TGFigure& f) { return f.changeScale(QStringLiteral("1/X")); },
       [](double x, double y) { return std::pair{1 / x, y}; }, false, {0.1, 1, 2, 8}},
      {"LnY", [](TGFigure& f) { return f.changeScale(QStringLiteral("ln(Y)")); },
       [](double x, double y) { return std::pair{x, std::log(y)}; }, false, {1, 10, std::log(2.0), std::log(8.0)}},
      {"LogX", [](TGFigure& f) { return f.changeScale(QStringLiteral("log(X)")); },
       [](double x, double y) { return std::pair{std::log10(x), y}; }, false, {0, 1, 2, 8}},
      {"ExpY", [](TGFigure& f) { return f.changeScale(QStringLiteral("exp(Y)")); },
       [](double x, double y) { return std::pair{x, std::exp(y)}; }, false, {1, 10, std::exp(2.0), std::exp(8.0)}},
      {"Multiply", [](TGFigure& f) { return f.multiplyAxes(2, -3); },
       [](double x, double y) { return std::pair{2 * x, -3 * y}; }, false, {2, 20, -24, -6}},
      {"Translate", [](TGFigure& f) { return f.translateAxes(-0.5, 4); },
       [](double x, double y) { return std::pair{x - 0.5, y + 4}; }, false, {0.5, 9.5, 6, 12}},
      {"FlipX", [](TGFigure& f) { return f.flipX(); }, [](double x, double y) { return std::pair{11 - x, y}; }, false,
       {1, 10, 2, 8}},
      {"FlipY", [](TGFigure& f) { return f.flipY(); }, [](double x, double y) { return std::pair{x, 10 - y}; }, false,
       {1, 10, 2, 8}},
      {"RotateXY", [](TGFigure& f) { return f.rotateXY(); }, [](double x, double y) { return std::pair{y, x}; }, true,
       {1, 10, 2, 8}},
  };
  return ops;
}

// The allowed difference is 1e-9, and grows with the second value once that exceeds 1 in size:
// beside exp(8), about 2981, it is about 3e-6.
bool near(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); }

// The world positions of the four bar ends of a symbol.
std::array<std::pair<double, double>, 4> barEnds(const TGSymbol& s) {
  const TGError* e = s.getErrorBars();
  std::array<std::pair<double, double>, 4> out{};
  for (int i = 1; i <= 4; ++i) {
    const double dx = e->getCornerX(i), dy = e->getCornerY(i);
    // A corner is an offset from the symbol, as a length or as a percentage of the symbol's
    // coordinate: -10 percent at X = 4 is 4 * 90 / 100 = 3.6, and -0.5 as a length is 3.5. The two
    // axes choose their mode separately. Corners count from 1, the array from 0.
    out[static_cast<std::size_t>(i - 1)] = {e->getXValueAs() == 1 ? s.getX() * (dx + 100) / 100 : s.getX() + dx,
                                           e->getYValueAs() == 1 ? s.getY() * (dy + 100) / 100 : s.getY() + dy};
  }
  return out;
}

using TEnds = std::array<std::pair<double, double>, 4>;

// The segments a bar type draws between its corners (the stem of an "I" runs between the
// middles of its caps, so the caps fix it).
std::vector<std::pair<int, int>> segments(int type) {
  // The pairs are array indices, one less than the corner numbers. Type 0 has the caps 1-2 and
  // 3-4, type 1 goes round as 1-2-4-3, and every other type is taken as the plus with 1-4 across
  // and 2-3 upright.
  if (type == 0) return {{0, 1}, {2, 3}};
  if (type == 1) return {{0, 1}, {1, 3}, {3, 2}, {2, 0}};
  return {{0, 3}, {2, 1}};
}

bool samePoint(const std::pair<double, double>& a, const std::pair<double, double>& b) {
  return near(a.first, b.first) && near(a.second, b.second);
}

// Both numberings draw the same segments.
bool samePicture(int type, const TEnds& expected, const TEnds& actual) {
  // A change may renumber the corners: a mirrored X makes the old left end the right one. So each
  // expected segment is searched for among all actual ones, in either direction, instead of
  // comparing corner by corner.
  for (auto [i, j] : segments(type)) {
    bool found = false;
    for (auto [k, l] : segments(type)) {
      const auto ai = actual[static_cast<std::size_t>(k)], aj = actual[static_cast<std::size_t>(l)];
      const auto ei = expected[static_cast<std::size_t>(i)], ej = expected[static_cast<std::size_t>(j)];
      if ((samePoint(ei, ai) && samePoint(ej, aj)) || (samePoint(ei, aj) && samePoint(ej, ai))) found = true;
    }
    if (!found) return false;
  }
  return true;
}

// Every corner sits where its number belongs.
void expectCornersInPlace(const TGError& e) {
  auto x = [&](int i) { return e.getCornerX(i); };
  auto y = [&](int i) { return e.getCornerY(i); };
  if (e.getType() == TGError::typePlus) {
    EXPECT_LE(x(1), x(4));
    EXPECT_GE(y(2), y(3));
  } else {
    EXPECT_LE(x(1), x(2));
    EXPECT_LE(x(3), x(4));
    EXPECT_GE(y(1), y(3));
    EXPECT_GE(y(2), y(4));
  }
}

TGDraw* onlyObject(TGFigure& f, bool clipboard) {
  TObjectList& list = clipboard ? f.getClipboard() : f.getItems();
  // This has to be EXPECT, since ASSERT works only in functions that return void. The list itself
  // counts from 0, unlike the figure's getItem.
  EXPECT_EQ(list.count(), 1);
  return list.get(0);
}

struct Case {
  const Operation* op;
  Kind kind;
  bool clipboard;
};

class ScaleOperation : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(ScaleOperation, MovesTheObjectAndItsBarsAsTheMapSays) {
  const Case& c = GetParam();
  TMessageScope msgs;
  TGFigure f;
  setFrame(f, 1, 10, 2, 8);
  addObject(f, c.clipboard ? &f.getClipboard() : &f.getItems(), c.kind);
  TEnds before{};
  if (auto* s = dynamic_cast<TGSymbol*>(onlyObject(f, c.clipboard))) before = barEnds(*s);

  EXPECT_TRUE(c.op->run(f));
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join(QStringLiteral(" | ")).toStdString();

  const auto expected = c.op->map(4, 3);
  TGDraw* e = onlyObject(f, c.clipboard);
  if (c.kind == Kind::Vertex) {
    auto* line = static_cast<TGLine*>(e);
    ASSERT_EQ(line->getPointCount(), 2);
    const auto second = c.op->map(6, 5);
    EXPECT_TRUE(near(line->getPoint(1)->getX(), expected.first));
    EXPECT_TRUE(near(line->getPoint(1)->getY(), expected.second));
    EXPECT_TRUE(near(line->getPoint(2)->getX(), second.first));
    EXPECT_TRUE(near(line->getPoint(2)->getY(), second.second));
  } else {
    auto* p = static_cast<TGPoint*>(e);
    EXPECT_TRUE(near(p->getX(), expected.first)) << p->getX() << " " << expected.first;
    EXPECT_TRUE(near(p->getY(), expected.second)) << p->getY() << " " << expected.second;
  }
  if (auto* label = dynamic_cast<TGLabel*>(e)) {
    // The mirrored angle is 90 - 30 = 60; every operation without the exchange leaves the text at
    // 30.
    EXPECT_DOUBLE_EQ(label->getTextAngle(), c.op->exchange ? 60 : 30);
  }
  if (auto* s = dynamic_cast<TGSymbol*>(e)) {
    const TGError& bars = *s->getErrorBars();
    TEnds mapped{};
    // Each end is mapped as a world position of its own. Mapping the extents instead would be
    // wrong for curved scales: ends 3.5 and 5 become 1/3.5 and 1/5, which are not 1/0.5 and 1/1
    // away from 1/4.
    for (std::size_t i = 0; i < 4; ++i) {
      const auto m = c.op->map(before[i].first, before[i].second);
      mapped[i] = m;
    }
    EXPECT_TRUE(samePicture(bars.getType(), mapped, barEnds(*s)));
    expectCornersInPlace(bars);
    const bool percent = c.kind == Kind::BarsPlusPercent;
    EXPECT_EQ(bars.getXValueAs(), percent ? 1 : 0);
    EXPECT_EQ(bars.getYValueAs(), percent ? 1 : 0);
  }

  // The limits are the figure's, whichever list holds the object.
  const TGFrame* frame = f.getFrame();
  EXPECT_TRUE(near(frame->getXMin(), c.op->limits[0]));
  EXPECT_TRUE(near(frame->getXMax(), c.op->limits[1]));
  EXPECT_TRUE(near(frame->getYMin(), c.op->limits[2]));
  EXPECT_TRUE(near(frame->getYMax(), c.op->limits[3]));
}

namespace {
std::vector<Case> allCases() {
  std::vector<Case> out;
  for (const Operation& op : operations())
    for (Kind k : {Kind::Point, Kind::Vertex, Kind::Label, Kind::Bitmap, Kind::BarsI, Kind::BarsPolygon,
                   Kind::BarsPlus, Kind::BarsPlusPercent})
      for (bool clipboard : {false, true}) out.push_back({&op, k, clipboard});
  return out;
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(AllKinds, ScaleOperation, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.op->name) + "_" + kindName(info.param.kind) +
                                  (info.param.clipboard ? "_Clipboard" : "_Items");
                         });

// ---------------------------------------------------------------------------------------------
// The command's worked examples

TEST(ScaleRequest, CelsiusToFahrenheitMovesLimitsAndPoints) {
  TMessageScope msgs;
  TGFigure f;
  setFrame(f, 0, 100, 0, 1);
  addObject(f, &f.getItems(), Kind::Point);
  // The helper puts the point at X = 4, so it is moved to 25 first: 25 * 1.8 + 32 = 77. The limits
  // go the same way, 0 to 32 and 100 to 212, which also shows that by default the factor comes
  // before the translation.
  static_cast<TGPoint*>(f.getItem(1))->setX(25);
  TScaleRequest r;
  r.x.factor = 1.8;
  r.x.translation = 32;
  EXPECT_TRUE(applyScaleRequest(f, r));
  EXPECT_DOUBLE_EQ(f.getFrame()->getXMin(), 32);
  EXPECT_DOUBLE_EQ(f.getFrame()->getXMax(), 212);
  EXPECT_DOUBLE_EQ(static_cast<TGPoint*>(f.getItem(1))->getX(), 77);
}

TEST(ScaleRequest, PositionsOrderTheOperationsXBeforeY) {
  struct Row {
    // The three entries are the positions of the factor, the translation and the scale type, in
    // that order, not a list of steps. {2, 1, 0} therefore translates before it multiplies, (25 +
    // 32) * 1.8 = 102.6, while {1, 2, 0} multiplies first and gives 77 again; read as a list of
    // steps it would give 102.6.
    std::array<int, 3> xOrder;
    double expectedX;
  };
  // 25 through (x + 32) * 1.8, or x * 1.8 + 32, or ln first.
  const Row rows[] = {{{0, 1, 2}, 77}, {{2, 1, 0}, (25 + 32) * 1.8}, {{1, 2, 0}, 25 * 1.8 + 32}};
  for (const Row& row : rows) {
    TMessageScope msgs;
    TGFigure f;
    setFrame(f, 1, 100, 1, 10);
    addObject(f, &f.getItems(), Kind::Point);
    static_cast<TGPoint*>(f.getItem(1))->setXY(25, 5);
    TScaleRequest r;
    r.x.factor = 1.8;
    r.x.translation = 32;
    r.x.order = row.xOrder;
    r.y.scaleType = 3;  // log(Y)
    EXPECT_TRUE(applyScaleRequest(f, r));
    EXPECT_NEAR(static_cast<TGPoint*>(f.getItem(1))->getX(), row.expectedX, 1e-9);
    EXPECT_NEAR(static_cast<TGPoint*>(f.getItem(1))->getY(), std::log10(5.0), 1e-12);
  }
}

TEST(ScaleRequest, SkipsAFactorNextToOneAnOffsetOfZeroAndNoScaleType) {
  TMessageScope msgs;
  TGFigure f;
  setFrame(f, 0, 10, 0, 10);
  addObject(f, &f.getItems(), Kind::Point);
  const QByteArray before = figText(f);
  TScaleRequest r;
  // A factor 1e-9 away from 1 counts as no change, so nothing runs and the result is false; 2e-8
  // away is a real change. The limit lies somewhere between the two.
  r.x.factor = 1.000000001;
  r.y.factor = 0.999999999;
  EXPECT_FALSE(applyScaleRequest(f, r));
  EXPECT_EQ(figText(f), before);
  r.x.factor = 1.00000002;
  EXPECT_TRUE(applyScaleRequest(f, r));
  EXPECT_NE(figText(f), before);
}

TEST(ScaleRequest, TheXYOperationComesLast) {
  TMessageScope msgs;
  TGFigure f;
  setFrame(f, 0, 10, 0, 5);
  f.getFrame()->setXTitle(QStringLiteral("T / K"));
  f.getFrame()->setYTitle(QStringLiteral("x(B)"));
  addObject(f, &f.getItems(), Kind::Point);
  TScaleRequest r;
  r.x.translation = 1;  // 4 -> 5, then the exchange
  // The translation gives (5, 3) and the exchange then (3, 5). With the exchange first the point
  // would end at (4, 4). SwapAxis also takes the frame's titles and limits along: X 0..10 moves to
  // 1..11 and becomes the Y range. That sets it apart from rotateXY, which leaves the limits in
  // place.
  r.xy = TXYOperation::SwapAxis;
  EXPECT_TRUE(applyScaleRequest(f, r));
  const auto* p = static_cast<TGPoint*>(f.getItem(1));
  EXPECT_DOUBLE_EQ(p->getX(), 3);
  EXPECT_DOUBLE_EQ(p->getY(), 5);
  EXPECT_EQ(f.getFrame()->getXTitle(), QStringLiteral("x(B)"));
  EXPECT_EQ(f.getFrame()->getYTitle(), QStringLiteral("T / K"));
  EXPECT_DOUBLE_EQ(f.getFrame()->getYMin(), 1);
  EXPECT_DOUBLE_EQ(f.getFrame()->getYMax(), 11);
}

// ---------------------------------------------------------------------------------------------
// The frame

TEST(ScaleFrame, InverseGivesNewLimitsAndSteps) {
  TMessageScope msgs;
  TGFigure f;
  setFrame(f, 2, 4, 0, 1);
  // The reciprocals of 2 and 4 arrive in reverse order and are stored lowest first. The steps are
  // set anew from the range of 0.25: a hundredth for the increment, a tenth for label and grid.
  EXPECT_TRUE(f.changeScale(QStringLiteral("1/X")));
  const TGFrame* fr = f.getFrame();
  EXPECT_DOUBLE_EQ(fr->getXMin(), 0.25);
  EXPECT_DOUBLE_EQ(fr->getXMax(), 0.5);
  EXPECT_DOUBLE_EQ(fr->getXInc(), 0.0025);
  EXPECT_DOUBLE_EQ(fr->getXLabel(), 0.025);
  EXPECT_DOUBLE_EQ(fr->getXGrid(), 0.025);
}

TEST(ScaleFrame, EveryStepFollowsTheFactorWhateverItsSign) {
  struct Row {
    double factor;
    double min, max;
  };
  // 0..1 atm to Pa, and a factor that turns the axis round.
  const Row rows[] = {{101325, 0, 101325}, {-2, -2, 0}};
  for (const Row& row : rows) {
    TMessageScope msgs;
    TGFigure f;
    TGFrame* fr = f.getFrame();
    setFrame(f, 0, 1, 0, 1);
    fr->setXInc(0.02);
    fr->setXLabel(0.1);
    fr->setXGrid(0.2);
    // Limits are sorted and steps take the size of the factor: with -2 the range 0..1 becomes
    // -2..0 and the increment 0.02 becomes a positive 0.04. Y has the factor 1, so its increment
    // keeps 0.01.
    EXPECT_TRUE(f.multiplyAxes(row.factor, 1));
    EXPECT_DOUBLE_EQ(fr->getXMin(), row.min);
    EXPECT_DOUBLE_EQ(fr->getXMax(), row.max);
    const double a = std::fabs(row.factor);
    EXPECT_DOUBLE_EQ(fr->getXInc(), 0.02 * a);
    EXPECT_DOUBLE_EQ(fr->getXLabel(), 0.1 * a);
    EXPECT_DOUBLE_EQ(fr->getXGrid(), 0.2 * a);
    EXPECT_DOUBLE_EQ(fr->getYInc(), 0.01);
  }
}

TEST(ScaleFrame, FlipLeavesTheLimitsAndTranslationTheSteps) {
  TMessageScope msgs;
  TGFigure f;
  setFrame(f, 0, 10, 0, 1);
  addObject(f, &f.getItems(), Kind::Point);
  static_cast<TGPoint*>(f.getItem(1))->setX(2);
  // The point is mirrored between the limits, 0 + 10 - 2 = 8, and the limits themselves stay.
  EXPECT_TRUE(f.flipX());
  EXPECT_DOUBLE_EQ(static_cast<TGPoint*>(f.getItem(1))->getX(), 8);
  EXPECT_DOUBLE_EQ(f.getFrame()->getXMin(), 0);
  EXPECT_DOUBLE_EQ(f.getFrame()->getXMax(), 10);
  EXPECT_TRUE(f.translateAxes(273.15, 0));
  EXPECT_DOUBLE_EQ(f.getFrame()->getXMin(), 273.15);
  EXPECT_DOUBLE_EQ(f.getFrame()->getXInc(), 0.01);
  EXPECT_DOUBLE_EQ(f.getFrame()->getXLabel(), 0.1);
}

TEST(ScaleFrame, AnEmptyFigureFlipsNothing) {
  TMessageScope msgs;
  TGFigure f;
  // False means that nothing was changed, which is not the same as a refusal: no message appears
  // for a flip without objects, a factor of 1, an offset of 0 or a scale name the figure does not
  // know.
  EXPECT_FALSE(f.flipX());
  EXPECT_FALSE(f.rotateXY());
  EXPECT_FALSE(f.multiplyAxes(1, 1));
  EXPECT_FALSE(f.translateAxes(0, 0));
  EXPECT_FALSE(f.changeScale(QStringLiteral("sqrt(X)")));
  EXPECT_TRUE(f.swapAxis());  // the frame's settings are exchanged
  EXPECT_EQ(msgs->count(), 0);
}

// ---------------------------------------------------------------------------------------------
// Refusals: the first object that cannot take the change is named, and nothing changes.

namespace {
// One change that must be refused: build prepares the figure, run tries the change and passes on
// its result, and reason is the text expected after the common heading.
struct Refusal {
  const char* name;
  std::function<void(TGFigure&)> build;
  std::function<bool(TGFigure&)> run;
  QString reason;
};

void addPointAt(TGFigure& f, TObjectList* list, double x, double y) {
  TGPoint p;
  p.setXY(x, y);
  p.setStored(true);
  f.addItemTo(list, &p);
}

void addBarsAt(TGFigure& f, double x, double y, int type, bool percent, double dx) {
  TGSymbol s;
  s.setXY(x, y);
  s.setStored(true);
  TGError e;
  e.setType(type);
  e.setXValueAs(percent ? 1 : 0);
  e.setSymmetric(dx, 0.1);
  s.setErrorBars(&e);
  f.addItem(&s);
}

const std::vector<Refusal>& refusals() {
  static const std::vector<Refusal> rows = {
      {"LnOfALimitOfZero", [](TGFigure& f) { setFrame(f, 0, 10, 0, 1); },
       [](TGFigure& f) { return f.changeScale(QStringLiteral("ln(X)")); },
       QStringLiteral("Frame X(min) is numerically equal or lower than 0.")},
      {"LogOfAPointAtZero",
       [](TGFigure& f) {
         setFrame(f, 1, 100, 0, 1);
         addPointAt(f, &f.getItems(), 10, 0.5);
         addPointAt(f, &f.getItems(), 0, 0.5);
       },
       [](TGFigure& f) { return f.changeScale(QStringLiteral("log(X)")); },
       QStringLiteral("TGPoint at (0,0.5) : X is numerically equal or lower than 0.")},
      {"InverseOfAVertexAtZero",
       [](TGFigure& f) {
         setFrame(f, 0, 1, 1, 10);
         TGLine line;
         line.setName(QStringLiteral("liquidus"));
         // The first two vertices can be inverted; the third has Y = 0 and is reported as vertex
         // 3, counted from 1.
         for (double y : {2.0, 3.0, 0.0}) {
           TGPoint v;
           v.setXY(0.5, y);
           v.setStored(true);
           line.addPoint(&v);
         }
         f.addItem(&line);
       },
       [](TGFigure& f) { return f.changeScale(QStringLiteral("1/Y")); },
       QStringLiteral("TGLine NAME = liquidus vertex 3 : Y is numerically equal to 0.")},
      {"InverseAcrossZero", [](TGFigure& f) { setFrame(f, -1, 1, 0, 1); },
       [](TGFigure& f) { return f.changeScale(QStringLiteral("1/X")); },
       QStringLiteral("Frame X(min) and X(max) lie on both sides of 0.")},
      {"InverseOfABarAcrossZero",
       [](TGFigure& f) {
         setFrame(f, 1, 10, 0, 1);
         // The symbol at 1 and the frame both allow 1/X, but the bar runs from 1 - 2 = -1 to 1 + 2
         // = 3, and the reciprocal has no value at the 0 in between.
         addBarsAt(f, 1, 0.5, 0, false, 2);
       },
       [](TGFigure& f) { return f.changeScale(QStringLiteral("1/X")); },
       QStringLiteral("TGSymbol : Big circle (empty) at (1,0.5) : error bar X lies across 0.")},
      {"LogOfABarEndBelowZero",
       [](TGFigure& f) {
         setFrame(f, 1, 10, 0.5, 2);
         addBarsAt(f, 2, 1, 0, false, 0.5);
         // The Y extent goes from 0.1 to 1, which brings the lower end to 1 - 1 = 0. The symbol
         // itself, at Y = 1, could take the logarithm.
         static_cast<TGSymbol*>(f.getItem(1))->getErrorBars()->setSymmetric(0.5, 1);
       },
       [](TGFigure& f) { return f.changeScale(QStringLiteral("log(Y)")); },
       QStringLiteral("TGSymbol : Big circle (empty) at (2,1) : error bar Y is numerically equal or lower than 0.")},
      {"ExpOverflow",
       [](TGFigure& f) {
         setFrame(f, 0, 100, 0, 1);
         // exp(1000) is beyond the range of a double, which ends near exp(709); the frame's upper
         // limit of 100 is still within it.
         addPointAt(f, &f.getItems(), 1000, 0.5);
       },
       [](TGFigure& f) { return f.changeScale(QStringLiteral("exp(X)")); },
       QStringLiteral("TGPoint at (1000,0.5) : X is out of range for exp(X).")},
      {"TranslationOverflow",
       [](TGFigure& f) {
         setFrame(f, 0, 1, 0, 1);
         addPointAt(f, &f.getItems(), 0.5, 1e308);
       },
       [](TGFigure& f) { return f.translateAxes(0, 1e308); },
       QStringLiteral("TGPoint at (0.5,1E308) : Y is out of range.")},
      {"PercentBarLandingOnZero",
       [](TGFigure& f) {
         setFrame(f, 0, 10, 0, 1);
         // The move takes the symbol from 5 to X = 0, where no percentage can express an extent,
         // because any percentage of 0 is 0.
         addBarsAt(f, 5, 0.5, 2, true, 10);
       },
       [](TGFigure& f) { return f.translateAxes(-5, 0); },
       QStringLiteral("TGSymbol : Big circle (empty) at (5,0.5) : error bar X in percent at X = 0.")},
      {"AClipboardObject",
       [](TGFigure& f) {
         setFrame(f, 1, 10, 1, 10);
         addPointAt(f, &f.getItems(), 5, 5);
         addPointAt(f, &f.getClipboard(), -5, 5);
       },
       [](TGFigure& f) { return f.changeScale(QStringLiteral("ln(X)")); },
       QStringLiteral("TGPoint at (-5,5) (clipboard) : X is numerically equal or lower than 0.")},
      {"AFactorOfZero", [](TGFigure& f) { addPointAt(f, &f.getItems(), 1, 1); },
       [](TGFigure& f) { return f.multiplyAxes(1, 0); }, QStringLiteral("Y multiplication factor is not valid.")},
      {"AFactorThatIsNoNumber", [](TGFigure&) {}, [](TGFigure& f) { return f.multiplyAxes(NAN, 1); },
       QStringLiteral("X multiplication factor is not valid.")},
      {"ATransformOfTheTriangle",
       [](TGFigure& f) {
         TGTernFrame t;
         f.setTernFrame(&t);
       },
       [](TGFigure& f) { return f.changeScale(QStringLiteral("log(X)")); },
       QStringLiteral("The Gibbs triangle cannot follow this transform.")},
      {"ATransformOfTheSquare",
       [](TGFigure& f) {
         TGRecipFrame r;
         f.setRecipFrame(&r);
       },
       [](TGFigure& f) { return f.changeScale(QStringLiteral("1/Y")); },
       QStringLiteral("The reciprocal square cannot follow this transform.")},
      {"AComponentSumOfZero",
       [](TGFigure& f) {
         TGTernFrame t;
         f.setTernFrame(&t);
         TGPoint p;
         // The weighted sum is 0.25 + 0.25 - 0.5 = 0, so the components could not be scaled back
         // to 1. The position in the message is (0,0) since no X and Y were set.
         p.setABC(0.25, 0.25, 0.5);
         p.setTernaryCoordinates(true);
         p.setStored(true);
         f.addItem(&p);
       },
       [](TGFigure& f) { return f.changeABC(1, 1, -1); },
       QStringLiteral("TGPoint at (0,0) : weighted sum of A, B and C is numerically equal to 0.")},
  };
  return rows;
}

class ScaleRefusal : public ::testing::TestWithParam<Refusal> {};
}  // namespace

TEST_P(ScaleRefusal, NamesTheReasonAndChangesNothing) {
  const Refusal& r = GetParam();
  TMessageScope msgs;
  TGFigure f;
  r.build(f);
  const QByteArray before = figText(f);
  EXPECT_FALSE(r.run(f));
  ASSERT_EQ(msgs->count(), 1);
  EXPECT_EQ(msgs->last().kind, TMsgKind::Warning);
  EXPECT_EQ(msgs->last().text.toStdString(), (kRefusal + r.reason).toStdString());
  EXPECT_EQ(figText(f), before);
}

INSTANTIATE_TEST_SUITE_P(Reasons, ScaleRefusal, ::testing::ValuesIn(refusals()),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(ScaleRefusal, ALaterRefusalTakesBackWhatTheCommandDidBefore) {
  TMessageScope msgs;
  TGFigure f;
  setFrame(f, 1, 100, 1, 10);
  addObject(f, &f.getItems(), Kind::BarsI);
  addObject(f, &f.getClipboard(), Kind::Label);
  // Items and clipboard are compared separately, as the undoing must cover both lists. Had only
  // the refused ln(X) been dropped, the translation by -1 would remain in both texts.
  const QByteArray items = figText(f);
  const QByteArray clipboard = clipboardText(f);
  TScaleRequest r;
  r.x.translation = -1;    // 1..100 -> 0..99, done first
  r.x.scaleType = 2;       // then ln(X) is refused at the frame
  r.x.order = {2, 0, 1};
  r.y.factor = 3;          // the Y multiplication in position 1 ran too
  r.y.order = {1, 0, 2};
  EXPECT_FALSE(applyScaleRequest(f, r));
  ASSERT_EQ(msgs->count(), 1);
  EXPECT_EQ(msgs->last().text, kRefusal + QStringLiteral("Frame X(min) is numerically equal or lower than 0."));
  EXPECT_EQ(figText(f), items);
  EXPECT_EQ(clipboardText(f), clipboard);
}

TEST(ScaleRefusal, DeletedObjectsAreNeitherCheckedNorMoved) {
  TMessageScope msgs;
  TGFigure f;
  setFrame(f, 1, 10, 1, 10);
  addPointAt(f, &f.getItems(), 0, 5);
  // At X = 0 this point would refuse the reciprocal, but once marked as deleted it must be
  // ignored. It keeps its place in the list, so the next point is still item 2 and goes from 2 to
  // 0.5.
  f.getItem(1)->setDeleted(true);
  addPointAt(f, &f.getItems(), 2, 5);
  EXPECT_TRUE(f.changeScale(QStringLiteral("1/X")));
  EXPECT_EQ(msgs->count(), 0);
  EXPECT_DOUBLE_EQ(static_cast<TGPoint*>(f.getItem(1))->getX(), 0);
  EXPECT_DOUBLE_EQ(static_cast<TGPoint*>(f.getItem(2))->getX(), 0.5);
}

// ---------------------------------------------------------------------------------------------
// Error bars in detail: their extents and how they are entered afterwards

namespace {
// One change and its effect on the bars of a symbol at (4, 3). The entry modes are 0 for symmetric
// extents, 1 for asymmetric ones and 2 for four points; the corners are offsets from the moved
// symbol, in percent if the row is in percent.
struct BarRow {
  const char* name;
  int type;
  int enteredAs;
  bool percent;
  std::array<double, 4> extents;  // left, right, below, above
  std::function<bool(TGFigure&)> run;
  int enteredAfter;
  std::array<double, 8> cornersAfter;  // x1, y1, ... x4, y4
};

const std::vector<BarRow>& barRows() {
  // Percent extents survive a factor, since both the symbol and the end are multiplied, but not a
  // shift: 10 percent of 4 is 0.4, which is 8 percent of 5. Mirroring exchanges sides: extents of
  // 0.25 below and 0.75 above, times -2, become 1.5 below and 0.5 above. The reciprocals of 4.5
  // and 3.5 lie about 0.028 below and 0.036 above 0.25, so the entry mode has to go from 0 to 1.
  static const std::vector<BarRow> rows = {
      {"FactorScalesAbsoluteExtents", 0, 0, false, {0.5, 0.5, 0.2, 0.2},
       [](TGFigure& f) { return f.multiplyAxes(2, 1); }, 0, {-1, 0.2, 1, 0.2, -1, -0.2, 1, -0.2}},
      {"FactorKeepsPercentExtents", 1, 1, true, {10, 20, 5, 15},
       [](TGFigure& f) { return f.multiplyAxes(2, 3); }, 1, {-10, 15, 20, 15, -10, -5, 20, -5}},
      {"TranslationKeepsAbsoluteExtents", 0, 1, false, {0.5, 1, 0.25, 0.75},
       [](TGFigure& f) { return f.translateAxes(0.1, -0.3); }, 1, {-0.5, 0.75, 1, 0.75, -0.5, -0.25, 1, -0.25}},
      // A percent extent of the end's distance: the symbol at 4 moves to 5.
      {"TranslationRescalesPercentExtents", 2, 0, true, {10, 10, 10, 10},
       [](TGFigure& f) { return f.translateAxes(1, 0); }, 0, {-8, 0, 0, 10, 0, -10, 8, 0}},
      {"FlipSwapsLeftAndRight", 0, 1, false, {0.5, 1, 0.25, 0.75}, [](TGFigure& f) { return f.flipX(); }, 1,
       {-1, 0.75, 0.5, 0.75, -1, -0.25, 0.5, -0.25}},
      {"NegativeFactorSwapsTopAndBottom", 1, 1, false, {0.5, 1, 0.25, 0.75},
       [](TGFigure& f) { return f.multiplyAxes(1, -2); }, 1, {-0.5, 0.5, 1, 0.5, -0.5, -1.5, 1, -1.5}},
      // Ends at 3.5 and 4.5 go to 1/3.5 and 1/4.5 around 1/4: the bar becomes asymmetric.
      {"InverseMakesBarsAsymmetric", 0, 0, false, {0.5, 0.5, 0.2, 0.2},
       [](TGFigure& f) { return f.changeScale(QStringLiteral("1/X")); }, 1,
       {1 / 4.5 - 0.25, 0.2, 1 / 3.5 - 0.25, 0.2, 1 / 4.5 - 0.25, -0.2, 1 / 3.5 - 0.25, -0.2}},
      // The caps of an "I" stand upright after the exchange: only four points keep it.
      {"ExchangeTurnsAnIIntoFourPoints", 0, 1, false, {0.5, 1, 0.25, 0.75},
       [](TGFigure& f) { return f.rotateXY(); }, 2, {0.75, -0.5, 0.75, 1, -0.25, -0.5, -0.25, 1}},
      {"ExchangeKeepsAPolygonOfExtents", 1, 1, false, {0.5, 1, 0.25, 0.75},
       [](TGFigure& f) { return f.rotateXY(); }, 1, {-0.25, 1, 0.75, 1, -0.25, -0.5, 0.75, -0.5}},
      {"ExchangeKeepsAPlusOfExtents", 2, 0, false, {0.5, 0.5, 0.2, 0.2}, [](TGFigure& f) { return f.rotateXY(); },
       0, {-0.2, 0, 0, 0.5, 0, -0.5, 0.2, 0}},
  };
  return rows;
}

class ScaleBars : public ::testing::TestWithParam<BarRow> {};
}  // namespace

TEST_P(ScaleBars, GiveTheExpectedCornersAndEntryMode) {
  const BarRow& r = GetParam();
  TMessageScope msgs;
  TGFigure f;
  setFrame(f, 1, 10, 1, 10);
  TGSymbol s;
  s.setXY(4, 3);
  s.setStored(true);
  TGError e;
  e.setType(r.type);
  e.setEnteredAs(r.enteredAs);
  e.setXValueAs(r.percent ? 1 : 0);
  e.setYValueAs(r.percent ? 1 : 0);
  e.setAsymmetric(r.extents[0], r.extents[1], r.extents[2], r.extents[3]);
  s.setErrorBars(&e);
  f.addItem(&s);
  EXPECT_TRUE(r.run(f));
  const TGError& after = *static_cast<TGSymbol*>(f.getItem(1))->getErrorBars();
  EXPECT_EQ(after.getEnteredAs(), r.enteredAfter);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_NEAR(after.getCornerX(i), r.cornersAfter[static_cast<std::size_t>(2 * i - 2)], 1e-12) << "corner " << i;
    EXPECT_NEAR(after.getCornerY(i), r.cornersAfter[static_cast<std::size_t>(2 * i - 1)], 1e-12) << "corner " << i;
  }

  // Save and Open keep what is drawn.
  TGFigure reread;
  TFigReader(reread, false).readData(TFigWriter(f).toBytes(), QStringLiteral("bars.fig"));
  ASSERT_EQ(reread.getItemCount(), 1);
  const TGError& kept = *static_cast<TGSymbol*>(reread.getItem(1))->getErrorBars();
  EXPECT_EQ(kept.getEnteredAs(), after.getEnteredAs());
  for (int i = 1; i <= 4; ++i) {
    EXPECT_NEAR(kept.getCornerX(i), after.getCornerX(i), 1e-12) << "corner " << i;
    EXPECT_NEAR(kept.getCornerY(i), after.getCornerY(i), 1e-12) << "corner " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaleBars, ::testing::ValuesIn(barRows()),
                         [](const ::testing::TestParamInfo<BarRow>& info) { return std::string(info.param.name); });

TEST(ScaleBars, TheExchangeAlsoExchangesTheModes) {
  TMessageScope msgs;
  TGFigure f;
  setFrame(f, 1, 10, 1, 10);
  TGSymbol s;
  s.setXY(4, 3);
  TGError e;
  e.setType(TGError::typePolygon);
  // Only X is in percent. After the exchange the 10 percent belong to Y and the length 0.3 to X,
  // so the modes must move with the extents; otherwise 0.3 would be read as a percentage.
  e.setXValueAs(1);
  e.setSymmetric(10, 0.3);
  s.setErrorBars(&e);
  f.addItem(&s);
  EXPECT_TRUE(f.rotateXY());
  const TGError& after = *static_cast<TGSymbol*>(f.getItem(1))->getErrorBars();
  EXPECT_EQ(after.getXValueAs(), 0);
  EXPECT_EQ(after.getYValueAs(), 1);
  EXPECT_EQ(after.getEnteredAs(), 0);
  EXPECT_DOUBLE_EQ(after.getCornerX(4), 0.3);
  EXPECT_DOUBLE_EQ(after.getCornerY(1), 10);
}

// ---------------------------------------------------------------------------------------------
// Labels at an exchange of X and Y

TEST(ScaleLabels, AnExchangeMirrorsTheAngleAboutTheDiagonalAndKeepsTheAlignment) {
  // The new angle is 90 minus the old one, brought into the range above -180 up to and including
  // 180: -135 gives 225 and so -135, 270 gives -180 and so 180.
  const double rows[][2] = {{0, 90}, {30, 60}, {90, 0}, {-135, -135}, {180, -90}, {-90, 180}, {270, 180}};
  for (const auto& row : rows) {
    TMessageScope msgs;
    TGFigure f;
    TGLabel l;
    l.setText(QStringLiteral("liquid"));
    l.setAngle(row[0]);
    l.setAlignment(0);
    f.addItem(&l);
    EXPECT_TRUE(f.rotateXY());
    auto* label = static_cast<TGLabel*>(f.getItem(1));
    EXPECT_DOUBLE_EQ(label->getTextAngle(), row[1]) << row[0];
    EXPECT_EQ(label->getAlignment(), 0);
  }
}

TEST(ScaleLabels, TwoExchangesRestoreEveryLabelWhateverHappenedBetween) {
  TMessageScope msgs;
  TGFigure f;
  // Taking 90 minus the angle twice returns the angle, for instance 120, -30, 120, so the texts
  // must agree exactly.
  for (double angle : {0.0, 30.0, -45.0, 90.0, 120.0}) {
    TGLabel l;
    l.setAngle(angle);
    l.setXY(angle, 1);
    f.addItem(&l);
  }
  const QByteArray before = figText(f);
  EXPECT_TRUE(f.rotateXY());
  // Another figure exchanged in between changes nothing of this one.
  TGFigure other;
  TGLabel l;
  other.addItem(&l);
  other.rotateXY();
  EXPECT_TRUE(f.rotateXY());
  EXPECT_EQ(figText(f), before);
}

// ---------------------------------------------------------------------------------------------
// Ternary figures

namespace {
struct TernaryFigure {
  TGFigure f;
  TTestDebugSink debug;
  TernaryFigure() {
    TGTernFrame t;
    t.setTitle(1, QStringLiteral("CaO"));
    t.setTitle(2, QStringLiteral("Al2O3"));
    t.setTitle(3, QStringLiteral("SiO2"));
    // Component 2 alone gets a maximum other than the default, so that a test can see the setting
    // follow its component in an exchange.
    t.setMax(2, 0.8);
    f.setTernFrame(&t);
    f.setComponentName(QStringLiteral("A"), QStringLiteral("CaO"));
    f.setComponentName(QStringLiteral("B"), QStringLiteral("Al2O3"));
    f.setComponentName(QStringLiteral("C"), QStringLiteral("SiO2"));
    f.setDebug(&debug);
  }
  // Adds an object at the composition (a, b, c) and returns the stored copy, not the argument. X
  // and Y are set in either case; flag decides whether the object also carries its components or
  // must have them worked out from its position.
  template <class T>
  T* add(T& object, double a, double b, double c, bool flag) {
    if (flag) {
      object.setABC(a, b, c);
      object.setTernaryCoordinates(true);
    }
    object.setXY(::xyFromTernary(1, a, b, c), ::xyFromTernary(2, a, b, c));
    object.setStored(true);
    f.addItem(&object);
    return static_cast<T*>(f.getItem(f.getItemCount()));
  }
};

void expectComponents(const TGPoint& p, double a, double b, double c) {
  EXPECT_NEAR(p.getXA(), a, 1e-12);
  EXPECT_NEAR(p.getXB(), b, 1e-12);
  EXPECT_NEAR(p.getXC(), c, 1e-12);
  EXPECT_NEAR(p.getX(), ::xyFromTernary(1, a, b, c), 1e-12);
  EXPECT_NEAR(p.getY(), ::xyFromTernary(2, a, b, c), 1e-12);
}
}  // namespace

TEST(ScaleTernary, ChangeABCReweightsAndScalesToOne) {
  TMessageScope msgs;
  TernaryFigure t;
  TGPoint p;
  TGPoint* point = t.add(p, 0.2, 0.3, 0.5, true);
  TGLine line;
  TGPoint v;
  v.setABC(0.2, 0.3, 0.5);
  v.setTernaryCoordinates(true);
  v.setStored(true);
  line.addPoint(&v);
  t.f.addItem(&line);
  // The weights turn (0.2, 0.3, 0.5) into (0.2, 0.3, 1.0); divided by the sum 1.5 this is (2/15,
  // 1/5, 2/3). The vertex was given no X and Y, so these come from its components.
  EXPECT_TRUE(t.f.changeABC(1, 1, 2));
  expectComponents(*point, 2.0 / 15, 1.0 / 5, 2.0 / 3);
  expectComponents(*static_cast<TGLine*>(t.f.getItem(2))->getPoint(1), 2.0 / 15, 1.0 / 5, 2.0 / 3);
}

TEST(ScaleTernary, ObjectsWithoutComponentsInsideTheTriangleFollowAsLabelsDo) {
  TMessageScope msgs;
  TernaryFigure t;
  TGLabel l;
  TGLabel* label = t.add(l, 0.2, 0.3, 0.5, false);
  TGSymbol s;
  s.setErrorBars(bars(TGError::typePolygon, false).get());
  TGSymbol* symbol = t.add(s, 0.2, 0.3, 0.5, false);
  TGBmp b;
  TGBmp* bitmap = t.add(b, 0.2, 0.3, 0.5, false);
  TGLabel outside;
  // At this height the triangle is only a narrow strip near X = 0.5, so the label lies outside it,
  // has no components to weight and stays where it is.
  outside.setXY(0.05, 0.9);
  t.f.addItem(&outside);
  EXPECT_TRUE(t.f.changeABC(1, 1, 2));
  for (TGPoint* p : {static_cast<TGPoint*>(label), static_cast<TGPoint*>(symbol), static_cast<TGPoint*>(bitmap)}) {
    expectComponents(*p, 2.0 / 15, 1.0 / 5, 2.0 / 3);
    EXPECT_FALSE(p->hasTernaryCoordinates());
  }
  EXPECT_DOUBLE_EQ(static_cast<TGPoint*>(t.f.getItem(4))->getX(), 0.05);
  EXPECT_TRUE(t.debug.containsText(QStringLiteral("Label converted : TGLabel")));
  EXPECT_TRUE(t.debug.containsText(QStringLiteral("Symbol converted : TGSymbol")));
  // The bars' ends went through their components too: a polygon of four points now.
  EXPECT_EQ(symbol->getErrorBars()->getEnteredAs(), 2);
}

TEST(ScaleTernary, SwapABCExchangesComponentsAnglesSettingsAndNames) {
  TMessageScope msgs;
  TernaryFigure t;
  TGLabel l;
  l.setAngle(30);
  TGLabel* label = t.add(l, 0.2, 0.3, 0.5, true);
  TGPoint p;
  TGPoint* point = t.add(p, 0.2, 0.3, 0.5, true);
  // Kind 3 exchanges B and C and leaves A, so (0.2, 0.3, 0.5) becomes (0.2, 0.5, 0.3). The corner
  // settings and component names must move together with the objects; otherwise the titles of the
  // triangle would belong to the wrong corners.
  EXPECT_TRUE(t.f.swapABC(3));
  expectComponents(*point, 0.2, 0.5, 0.3);
  EXPECT_DOUBLE_EQ(label->getTextAngle(), -30);
  const TGTernFrame* tern = t.f.getTernFrame();
  EXPECT_EQ(tern->getTitle(2), QStringLiteral("SiO2"));
  EXPECT_EQ(tern->getTitle(3), QStringLiteral("Al2O3"));
  EXPECT_DOUBLE_EQ(tern->getMax(2), 1);
  EXPECT_DOUBLE_EQ(tern->getMax(3), 0.8);
  EXPECT_EQ(t.f.getComponentName(QStringLiteral("B")), QStringLiteral("SiO2"));
  EXPECT_EQ(t.f.getComponentName(QStringLiteral("C")), QStringLiteral("Al2O3"));
  // The rebuilt triangle titles the corners anew.
  bool titled = false;
  for (const auto& o : tern->getObjects())
    if (auto* g = dynamic_cast<const TGLabel*>(o.get()); g && g->getText() == QStringLiteral("Al2O3"))
      titled = g->getTextAngle() == -60;
  EXPECT_TRUE(titled);
}

TEST(ScaleTernary, APartShownAloneKeepsBeingShownAfterAnExchange) {
  TMessageScope msgs;
  TGFigure f;
  TGTernFrame band;
  band.setMax(1, 0.5);  // the lower half of the triangle, under A = 0.5
  f.setTernFrame(&band);
  TGFrame* frame = f.getFrame();
  const TGTernFrame* t = f.getTernFrame();
  // The part shown alone has its own centre and magnification, and the view reaches 0.5 divided by
  // the magnification to each side of that centre. The lambda asks afresh each time, because the
  // expectations after the exchange need the new magnification.
  auto halfView = [&] { return 0.5 / t->getMagnification(); };
  frame->setLimits(t->getCentreX() - halfView(), t->getCentreX() + halfView(), t->getCentreY() - halfView(),
                   t->getCentreY() + halfView(), 0, 0);
  const double lowY = frame->getYMin();
  EXPECT_TRUE(f.swapABC(1));  // now B is limited: the band lies along the right edge
  EXPECT_DOUBLE_EQ(t->getMax(2), 0.5);
  EXPECT_NE(frame->getYMin(), lowY);
  EXPECT_DOUBLE_EQ(frame->getXMin(), t->getCentreX() - halfView());
  EXPECT_DOUBLE_EQ(frame->getYMax(), t->getCentreY() + halfView());
  // The full triangle keeps the view the user has.
  TGFigure full;
  TGTernFrame whole;
  full.setTernFrame(&whole);
  full.getFrame()->setLimits(0.2, 0.4, 0.1, 0.3, 0, 0);
  EXPECT_TRUE(full.swapABC(2));
  EXPECT_DOUBLE_EQ(full.getFrame()->getXMin(), 0.2);
  EXPECT_DOUBLE_EQ(full.getFrame()->getYMax(), 0.3);
}

TEST(ScaleTernary, SwapAnglesMirrorAboutTheAxisThroughTheCornerThatStays) {
  // The rules seen here are 300 - angle when A and B change places, 60 - angle for A and C, and
  // -angle for B and C. A full turn is taken off where needed: 300 + 90 = 390 gives 30, and 60 +
  // 350 = 410 gives 50.
  const double rows[][3] = {{1, 30, 270}, {2, 30, 30}, {3, 30, -30}, {1, -90, 30}, {2, -350, 50}};
  for (const auto& row : rows) {
    TMessageScope msgs;
    TernaryFigure t;
    TGLabel l;
    l.setAngle(row[1]);
    TGLabel* label = t.add(l, 0.2, 0.3, 0.5, true);
    EXPECT_TRUE(t.f.swapABC(int(row[0])));
    EXPECT_DOUBLE_EQ(label->getTextAngle(), row[2]) << row[0] << " " << row[1];
  }
}

TEST(ScaleTernary, ComponentChangesNeedATriangle) {
  TMessageScope msgs;
  TGFigure f;
  TGLabel l;
  l.setXY(0.5, 0.5);
  f.addItem(&l);
  // Without a triangle, and for the exchange kinds 0 and 4 just outside the range, the call
  // answers false and shows no message.
  EXPECT_FALSE(f.changeABC(1, 2, 3));
  EXPECT_FALSE(f.swapABC(1));
  TernaryFigure t;
  EXPECT_FALSE(t.f.swapABC(0));
  EXPECT_FALSE(t.f.swapABC(4));
  EXPECT_EQ(msgs->count(), 0);
}

TEST(ScaleReciprocal, TheSquaresOwnObjectsStayWhereTheyAre) {
  TMessageScope msgs;
  TGFigure f;
  TGRecipFrame r;
  f.setRecipFrame(&r);
  // An item is needed because flipX and rotateXY answer false on an empty figure. They have to do
  // something here, or unmoved lines would prove nothing.
  addPointAt(f, &f.getItems(), 0.25, 0.5);
  auto positions = [&] {
    std::vector<double> out;
    for (const auto& o : f.getRecipFrame()->getObjects())
      if (auto* line = dynamic_cast<const TGLine*>(o.get()))
        line->forEachVertex([&](const auto& v) { out.insert(out.end(), {v.getX(), v.getY()}); });
    return out;
  };
  const std::vector<double> before = positions();
  EXPECT_TRUE(f.flipX());
  EXPECT_TRUE(f.rotateXY());
  EXPECT_EQ(positions(), before);
}

// ---------------------------------------------------------------------------------------------
// What a command records

TEST(ScaleSnapshot, ExchangeTakesTheCommandBackAndBringsItAgain) {
  TMessageScope msgs;
  TGFigure f;
  setFrame(f, 1, 10, 1, 10);
  for (Kind k : {Kind::Point, Kind::Vertex, Kind::Label, Kind::BarsI, Kind::BarsPlusPercent}) {
    addObject(f, &f.getItems(), k);
    addObject(f, &f.getClipboard(), k);
  }
  f.getFrame()->setXTitle(QStringLiteral("T"));
  const QByteArray before = figText(f), clipBefore = clipboardText(f);
  TScaleRequest r;
  r.x.scaleType = 3;
  r.y.factor = -2;
  r.xy = TXYOperation::SwapAxis;
  std::unique_ptr<TScaleSnapshot> step = applyScaleRequestRecorded(f, r);
  ASSERT_NE(step, nullptr);
  const QByteArray after = figText(f), clipAfter = clipboardText(f);
  ASSERT_NE(after, before);
  ASSERT_NE(clipAfter, clipBefore);
  // exchange swaps the recorded state with that of the figure, so one and the same call takes the
  // command back and, called again, repeats it.
  step->exchange(f);
  EXPECT_EQ(figText(f), before);
  EXPECT_EQ(clipboardText(f), clipBefore);
  step->exchange(f);
  EXPECT_EQ(figText(f), after);
  EXPECT_EQ(clipboardText(f), clipAfter);
  EXPECT_GT(step->bytes(), 0u);
}

TEST(ScaleSnapshot, AClipboardReplacedSinceIsLeftAsItIs) {
  TMessageScope msgs;
  TGFigure f;
  setFrame(f, 1, 10, 1, 10);
  addObject(f, &f.getItems(), Kind::Point);
  addObject(f, &f.getClipboard(), Kind::Point);
  std::unique_ptr<TScaleSnapshot> step = swapAxisRecorded(f);
  ASSERT_NE(step, nullptr);
  // A Copy replaces the clipboard.
  f.getClipboard().clear();
  // The new clipboard has one object as the old one had, so a count cannot tell them apart. Taking
  // the command back must return the item to X = 4 and leave the clipboard's 7 alone.
  addPointAt(f, &f.getClipboard(), 7, 8);
  step->exchange(f);
  EXPECT_DOUBLE_EQ(static_cast<TGPoint*>(f.getItem(1))->getX(), 4);
  EXPECT_DOUBLE_EQ(static_cast<TGPoint*>(f.getClipboard().get(0))->getX(), 7);
}

TEST(ScaleSnapshot, ARefusedOrEmptyCommandRecordsNothing) {
  TMessageScope msgs;
  TGFigure f;
  setFrame(f, 0, 10, 1, 10);
  addPointAt(f, &f.getItems(), 5, 5);
  TScaleRequest refused;
  // ln(X) meets the lower limit of 0 and is refused with one message; the request with default
  // values has nothing to do. Both yield null, and only the first adds to the count.
  refused.x.scaleType = 2;
  EXPECT_EQ(applyScaleRequestRecorded(f, refused), nullptr);
  EXPECT_EQ(applyScaleRequestRecorded(f, TScaleRequest{}), nullptr);
  EXPECT_EQ(msgs->count(), 1);
}

TEST(ScaleSnapshot, ATernaryCommandComesBackWithTheTriangleAndTheNames) {
  TMessageScope msgs;
  TernaryFigure t;
  TGLabel l;
  // One object has no components of its own, the other is placed by them, so both ways of
  // following a change must be taken back.
  t.add(l, 0.2, 0.3, 0.5, false);
  TGPoint p;
  t.add(p, 0.1, 0.6, 0.3, true);
  const QByteArray before = figText(t.f);
  TScaleRequest r;
  r.multiplicators = {56.08, 101.96, 60.08};
  r.swapKind = 1;
  auto step = applyScaleRequestRecorded(t.f, r);
  ASSERT_NE(step, nullptr);
  const QByteArray after = figText(t.f);
  EXPECT_NE(after, before);
  step->exchange(t.f);
  EXPECT_EQ(figText(t.f), before);
  EXPECT_EQ(t.f.getTernFrame()->getTitle(1), QStringLiteral("CaO"));
  step->exchange(t.f);
  EXPECT_EQ(figText(t.f), after);
}

TEST(ScaleSnapshot, DefaultMultiplicatorsOnATernaryFigureChangeNothing) {
  TMessageScope msgs;
  TernaryFigure t;
  TGLabel l;
  t.add(l, 0.2, 0.3, 0.5, false);
  EXPECT_EQ(applyScaleRequestRecorded(t.f, TScaleRequest{}), nullptr);
  // Default multiplicators must not even convert the label: its position has A = 0.2, but the
  // stored component is still 0.
  EXPECT_FALSE(static_cast<TGPoint*>(t.f.getItem(1))->getXA() != 0);
}
