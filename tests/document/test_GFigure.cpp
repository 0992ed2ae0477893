// The figure document: adding copies, the pixel mapping, the limit checks, the drawing order,
// selection reach and the legend placement.
#include <gtest/gtest.h>

#include <cmath>

#include "document/GFigure.h"
#include "objects/GLabel.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"
#include "platform/RecordingCanvas.h"
#include "support/ScriptedMessages.h"
#include "support/TestSinks.h"

namespace {
// A figure laid out as the main window does at 100 %: frame (110,110)-(1010,760).
struct LaidOutFigure {
  TGFigure figure;
  TRecordingCanvas canvas;
  LaidOutFigure() {
    // The arguments run left, right, bottom, top, which gives a frame 900 pixels wide and 650
    // high; the pixel numbers in the tests below follow from these two sizes.
    figure.setFrameRect(110, 1010, 760, 110);
    figure.setTarget(&canvas);
  }
};

// Hands over ownership so that a test can put the point straight into getItems(), without the copy
// that addItem makes. The pointer that add() returns can then be compared with getSelected().
std::unique_ptr<TGPoint> storedPoint(double x, double y) {
  auto p = std::make_unique<TGPoint>();
  p->setXY(x, y);
  p->setStored(true);
  return p;
}
}  // namespace

TEST(TGFigure, ResetGivesTheDocumentDefaults) {
  TGFigure f;
  EXPECT_EQ(f.getName(), QStringLiteral("REACTION"));
  EXPECT_EQ(f.getFileType(), 1);
  EXPECT_TRUE(f.isUntouched());
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.getRubberBox(), (TRect{-10, -10, -10, -10}));
  // A file type that is not accepted leaves the old value standing: 5 is ignored and 1 stays,
  // while 3 is taken.
  f.setFileType(5);
  EXPECT_EQ(f.getFileType(), 1);
  f.setFileType(3);
  EXPECT_EQ(f.getFileType(), 3);
  f.setName(QStringLiteral("  a.fig  "));
  EXPECT_EQ(f.getDescription(), QStringLiteral("TGFigure : a.fig"));
}

TEST(TGFigure, AddItemStoresIndependentCopiesOfKnownClassesOnly) {
  TGFigure f;
  TGLegend legend;
  // Neither a legend nor a null pointer is stored, and neither counts as a change: the figure
  // still reports itself untouched.
  f.addItem(&legend);
  f.addItem(nullptr);
  EXPECT_EQ(f.getItemCount(), 0);
  EXPECT_TRUE(f.isUntouched());

  TGSymbol symbol;
  symbol.setXY(1, 2);
  f.addItem(&symbol);
  f.addItem(&symbol);
  ASSERT_EQ(f.getItemCount(), 2);
  EXPECT_FALSE(f.isUntouched());
  EXPECT_NE(f.getItem(1), f.getItem(2));
  EXPECT_NE(f.getItem(1), &symbol);
  symbol.setXY(5, 5);
  EXPECT_EQ(static_cast<TGPoint*>(f.getItem(1))->getX(), 1);
  EXPECT_EQ(f.getItem(1)->getMother(), &f);
  // Items are numbered from 1, so with two items both 0 and 3 lie outside the range and give null.
  EXPECT_EQ(f.getItem(0), nullptr);
  EXPECT_EQ(f.getItem(3), nullptr);
}

// Adopting does to the object what adding does to its copy: colour mode, big symbols, canvas,
// the figure as mother, untouched; only the copy is left out. A line adopted and a line copied
// are written alike.
TEST(TGFigure, AdoptedItemsAreTheObjectsThemselvesTreatedAsCopiesAre) {
  TRecordingCanvas canvas;
  TGFigure f;
  f.setTarget(&canvas);
  f.setBlackWhite(true);
  f.setBigSymbols(true);
  f.adoptItem(std::make_unique<TGLegend>());
  f.adoptItem(nullptr);
  EXPECT_EQ(f.getItemCount(), 0);
  EXPECT_TRUE(f.isUntouched());

  auto symbol = std::make_unique<TGSymbol>();
  // The raw pointer is taken before the move empties the unique_ptr; finding the same address in
  // the figure proves that no copy was made.
  TGSymbol* kept = symbol.get();
  f.adoptItem(std::move(symbol));
  ASSERT_EQ(f.getItemCount(), 1);
  EXPECT_EQ(f.getItem(1), kept);
  EXPECT_FALSE(f.isUntouched());
  EXPECT_EQ(kept->getMother(), &f);
  EXPECT_EQ(kept->getTarget(), &canvas);
  EXPECT_TRUE(kept->isBlackWhite());
  EXPECT_TRUE(kept->isBig());

  auto line = std::make_unique<TGLine>();
  line->setName(QStringLiteral("adopted"));
  line->appendVertex(0.25, 0.5);
  line->appendVertex(0.75, 0.5);
  line->setStored(true);
  TGLine copied;
  copied.assign(line.get());
  TGFigure g;
  g.setBlackWhite(true);
  g.addItem(&copied);
  f.adoptItem(std::move(line));
  auto* adopted = static_cast<TGLine*>(f.getItem(2));
  auto* copy = static_cast<TGLine*>(g.getItem(1));
  EXPECT_EQ(adopted->getName(), copy->getName());
  EXPECT_EQ(adopted->getPointCount(), copy->getPointCount());
  EXPECT_EQ(adopted->getCurrentPosition(), copy->getCurrentPosition());
  EXPECT_EQ(adopted->getPenWidth(), copy->getPenWidth());
  EXPECT_TRUE(adopted->isBlackWhite());
  // A line carries a symbol of its own, so colour mode and canvas must reach that inner object as
  // well as the line.
  EXPECT_TRUE(adopted->getSymbol()->isBlackWhite());
  EXPECT_EQ(adopted->getSymbol()->getTarget(), &canvas);
  f.setTarget(nullptr);
}

// The trace of adding names the object only when a debug window shows it.
TEST(TGFigure, AddingTracesTheObjectToADebugWindow) {
  TTestDebugSink debug;
  TGFigure f;
  f.setDebug(&debug);
  TGSymbol symbol;
  f.addItem(&symbol);
  auto line = std::make_unique<TGLine>();
  line->setName(QStringLiteral("liquidus"));
  f.adoptItem(std::move(line));
  f.addItem(nullptr);
  // Both ways of adding write the same prefix, so an adopted line is traced as addItem too, and a
  // null argument appears as NIL.
  EXPECT_EQ(debug.texts(), (QStringList{"TGFigure.addItem : " + symbol.getDescription(),
                                        "TGFigure.addItem : TGLine NAME = liquidus", "TGFigure.addItem : NIL"}));
}

TEST(TGFigure, WorldPixelMappingAndItsDegenerateCases) {
  LaidOutFigure l;
  TGFigure& f = l.figure;
  // Pixel 0 lies 110 pixels left of the frame, where the linear rule would give about -0.12; the
  // expected answer is 0.
  EXPECT_EQ(f.worldX(0, 0), 0);
  // (560 - 110) / 900 = 0.5. For Y the direction turns round, since pixel rows grow downwards: row
  // 110 is world 1 and row 760 is world 0.
  EXPECT_DOUBLE_EQ(f.worldX(560, 1), 0.5);
  EXPECT_DOUBLE_EQ(f.worldY(1, 110), 1);
  EXPECT_DOUBLE_EQ(f.worldY(1, 760), 0);
  TGPoint p;
  p.setXY(1, 1);
  f.computePixel(&p);
  EXPECT_EQ(p.getPixel(), (TPixel{1010, 110}));
  p.setXY(0.5, 0.5);
  f.computePixel(&p);
  EXPECT_EQ(p.getPixel(), (TPixel{560, 435}));
  // With X(max) equal to X(min) the world range has no width, and the mapping must answer 0 for a
  // pixel that gave 0.5 before.
  f.getFrame()->setXMax(0);
  EXPECT_EQ(f.worldX(560, 1), 0);
}

TEST(TGFigure, TernaryPointIsPlacedFromItsComponents) {
  LaidOutFigure l;
  TGPoint apex;
  // This position is deliberately wrong: computePixel must overwrite it from A = 1, B = C = 0,
  // which gives the top corner at X 0.5 and Y 0.5 + sin(60°) / 2, about 0.933.
  apex.setXY(0.9, 0.1);
  apex.setABC(1, 0, 0);
  apex.setTernaryCoordinates(true);
  l.figure.computePixel(&apex);
  EXPECT_NEAR(apex.getX(), 0.5, 1e-12);
  EXPECT_NEAR(apex.getY(), 0.5 + std::sin(1.0471975511965979) / 2, 1e-12);
}

TEST(TGFigure, InvalidLimitsShowTheirMessagesAndDrawNothing) {
  struct Case {
    double x1, x2, y1, y2, z1, z2;
    QStringList messages;
  };
  // Equal limits are refused for X and Y but accepted for Z, as the first two rows show with Z 0
  // and 0; the third row has the Z minimum above the maximum. In the last row both messages are
  // expected, X before Y.
  const Case cases[] = {
      {0, 0, 0, 1, 0, 0, {QStringLiteral("X(min) is greater than X(max) or equal to X(max)!")}},
      {0, 1, 2, 2, 0, 0, {QStringLiteral("Y(min) is greater than Y(max) or equal to Y(max)!")}},
      {0, 1, 0, 1, 3, 1, {QStringLiteral("Z(min) is greater than Z(max) or equal to Z(max)!")}},
      {1, 1, 1, 1, 0, 0,
       {QStringLiteral("X(min) is greater than X(max) or equal to X(max)!"),
        QStringLiteral("Y(min) is greater than Y(max) or equal to Y(max)!")}},
  };
  for (const Case& c : cases) {
    TScriptedMessages script;
    TMessageScope scope(script);
    LaidOutFigure l;
    auto sym = std::make_unique<TGSymbol>();
    l.figure.addItem(sym.get());
    l.figure.getFrame()->setLimits(c.x1, c.x2, c.y1, c.y2, c.z1, c.z2);
    l.canvas.clear();
    l.figure.drawIt(2, false, {0, 0, 1100, 850});
    EXPECT_EQ(script.texts(), c.messages);
    EXPECT_TRUE(l.canvas.calls().empty());
  }
}

TEST(TGFigure, EqualZLimitsDrawNormally) {
  TScriptedMessages script;
  TMessageScope scope(script);
  LaidOutFigure l;
  TGSymbol s;
  s.setXY(0.5, 0.5);
  s.setStored(true);
  l.figure.addItem(&s);
  l.figure.drawIt(2, false, {0, 0, 1100, 850});
  EXPECT_TRUE(script.texts().isEmpty());
  EXPECT_FALSE(l.canvas.calls().empty());
}

TEST(TGFigure, SelectionReachShrinksWithZoomAndStopsAtTheFrame) {
  struct Case {
    double zoom;
    int px, py;
    bool selected;
  };
  // The point sits at pixel (560, 435); 10 pixels are 1.1 % of the 900-pixel frame width.
  const Case cases[] = {{1, 570, 435, true},  {4, 570, 435, false}, {4, 562, 435, true},
                        {1, 100, 435, false}, {1, 560, 770, false}};
  for (const Case& c : cases) {
    LaidOutFigure l;
    l.figure.setZoom(c.zoom);
    l.figure.getItems().add(storedPoint(0.5, 0.5));
    // The points went into the list directly, so their pixels are worked out here before selectAt
    // needs them.
    l.figure.computeAllPixels();
    l.figure.selectAt(nullptr, c.px, c.py);
    EXPECT_EQ(l.figure.getSelected() != nullptr, c.selected) << c.zoom << " " << c.px << "," << c.py;
    if (c.selected) {
      // The highlight box is inverted in pmNot and remembered so that it can be erased.
      const auto lines = l.canvas.callsOf("lineTo");
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.front().pen.mode, pmNot);
      // The box reaches 3 pixels to each side of the point's pixel: 560 - 3 = 557 to 563 and 435 -
      // 3 = 432 to 438.
      EXPECT_EQ(l.figure.getRubberBox(), (TRect{557, 432, 563, 438}));
    }
  }
}

TEST(TGFigure, OutsideTheFrameNothingIsSelectedEvenOnAnItem) {
  LaidOutFigure l;
  auto p = storedPoint(-0.05, 0.5);  // left of the frame, at pixel 65
  l.figure.getItems().add(std::move(p));
  l.figure.computeAllPixels();
  // The click hits the item's pixel exactly, yet 65 is left of the frame edge at 110, and that
  // alone must prevent a selection.
  l.figure.selectAt(nullptr, 65, 435);
  EXPECT_EQ(l.figure.getSelected(), nullptr);
}

TEST(TGFigure, EqualDistancesSelectTheEarlierItem) {
  LaidOutFigure l;
  // World Y 0.52 is pixel row 422 and 0.48 is row 448, each 13 pixels from the click at 435. The
  // tie goes to the item added first.
  TGDraw* first = l.figure.getItems().add(storedPoint(0.5, 0.52));
  l.figure.getItems().add(storedPoint(0.5, 0.48));
  l.figure.computeAllPixels();
  l.figure.selectAt(nullptr, 560, 435);
  EXPECT_EQ(l.figure.getSelected(), first);
}

TEST(TGFigure, LegendSitsRightOfTheFrameOnlyWithItemsAndVisible) {
  LaidOutFigure l;
  l.figure.drawIt(2, false, {0, 0, 1100, 850});
  TGLegend* legend = l.figure.getLegend();
  EXPECT_EQ(legend->getX1(), 0);  // not placed without items
  legend->getItems().add(std::make_unique<TGPoint>());
  l.figure.drawIt(2, false, {0, 0, 1400, 850});
  EXPECT_EQ(legend->getX1(), 1010 + 18);
  EXPECT_EQ(legend->getX2(), 1010 + 18 + 180);
  EXPECT_EQ(legend->getY1(), 110);
  EXPECT_EQ(legend->getY2(), 760);
}

TEST(TGFigure, TernaryFrameHidesTheSidesAndTypesTheFigure) {
  TGFigure f;
  TGTernFrame t;
  f.setTernFrame(&t);
  EXPECT_TRUE(f.isTernaryFigure());
  for (int side = 1; side <= 4; ++side) EXPECT_FALSE(f.getFrame()->getShow(side));
  f.setTernFrame(nullptr);
  EXPECT_EQ(f.getTernFrame(), nullptr);
  EXPECT_TRUE(f.isTernaryFigure());  // the type stays as it was
}

TEST(TGFigure, DebugTraceNamesTheDrawCall) {
  TTestDebugSink debug;
  LaidOutFigure l;
  l.figure.setDebug(&debug);
  l.figure.drawIt(2, true, {1, 2, 3, 4});
  ASSERT_FALSE(debug.texts().isEmpty());
  // The print flag is traced as -1 for true, and the rectangle as its two corners.
  EXPECT_EQ(debug.texts().first(), QStringLiteral("TGFigure.drawIt(2; print = -1; + rect([1,2],[3,4]))"));
}
