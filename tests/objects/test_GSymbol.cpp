// Symbols, their error bars and symbol sets: the 33 shapes with their passes and pixels, the hit
// rectangle, the bar extents and drawing, copies, looks and the info dumps.
#include <gtest/gtest.h>

#include <QStringList>

#include <string>
#include <vector>

#include "objects/GSymbol.h"
#include "objects/GSymbols.h"
#include "objects/objList.h"
#include "platform/RecordingCanvas.h"
#include "support/TestSinks.h"

namespace {

// Picks the operations that leave marks. Pen moves and other recorded calls are left out, so
// expected results list visible output only.
bool isDrawing(const std::string& op) {
  return op == "lineTo" || op == "rectangle" || op == "ellipse" || op == "polygon" || op == "polyline" ||
         op == "arc";
}

// Keeps the recorded order, which the tests rely on when they take call 0 as the outline and call
// 1 as the fill.
std::vector<TCanvasCall> drawingCalls(const TRecordingCanvas& c) {
  std::vector<TCanvasCall> out;
  for (const auto& call : c.calls())
    if (isDrawing(call.op)) out.push_back(call);
  return out;
}

// The drawing calls as a compact text: shapes carry their brush ("/s" solid, "/c" clear).
std::string signature(const TRecordingCanvas& c) {
  std::string s;
  for (const auto& call : drawingCalls(c)) {
    if (!s.empty()) s += ' ';
    s += call.op;
    // Lines and arcs enclose no area, so they get no brush mark. Any style other than solid reads
    // as "/c"; a half-filled square becomes "rectangle/c rectangle/s".
    if (call.op != "lineTo" && call.op != "arc") s += call.brush.style == bsSolid ? "/s" : "/c";
  }
  return s;
}

// Joins the pen position before the call with its target, giving x1, y1, x2, y2. The call must be
// a lineTo, because the first two arguments are read unchecked.
std::vector<int> segment(const TCanvasCall& lineTo) {
  return {lineTo.from.x, lineTo.from.y, lineTo.args[0], lineTo.args[1]};
}

// A symbol placed directly in pixels, without any axes, and drawing on its own recorder. The
// canvas is declared first and so destroyed last, which keeps the symbol's target alive as long as
// the symbol.
struct SymbolOnCanvas {
  TRecordingCanvas canvas;
  TGSymbol symbol;
  explicit SymbolOnCanvas(int kind, int x = 100, int y = 100) {
    symbol.setKind(kind);
    symbol.setPixel(x, y);
    // A colour that is not black, red or blue, so that black-and-white drawing and highlighting
    // are easy to tell from the symbol's own colour.
    symbol.setColor(0x00336699);
    symbol.setTarget(&canvas);
  }
};

}  // namespace

TEST(TGSymbol, NewSymbolIsABigEmptyCircleOfSize10) {
  TGSymbol s;
  EXPECT_EQ(s.getKind(), 1);
  EXPECT_EQ(s.getSize(), 10);
  EXPECT_EQ(s.radius(), 5);
  EXPECT_EQ(s.getZoom(), 1);
  // The big flag is independent of the kind: kind 1 is called a big circle, yet the flag starts
  // out false.
  EXPECT_FALSE(s.isBig());
  EXPECT_EQ(s.getErrorBars(), nullptr);
  EXPECT_EQ(s.getClassName(), QStringLiteral("TGSymbol"));
  s.setXY(0.5, -2);
  EXPECT_EQ(s.getDescription(), QStringLiteral("TGSymbol : Big circle (empty) at (0.5,-2)"));
}

TEST(TGSymbol, SettersKeepTheOldValueOutsideTheirRange) {
  TGSymbol s;
  EXPECT_FALSE(s.setKind(34));
  EXPECT_FALSE(s.setKind(0));
  EXPECT_EQ(s.getKind(), 1);
  EXPECT_TRUE(s.setKind(33));
  EXPECT_EQ(s.getKind(), 33);
  // Neither 7 nor 100 is taken, so one check of the default 10 covers both: an accepted 7 would
  // still be there after the refused 100.
  s.setSize(7);
  s.setSize(100);
  EXPECT_EQ(s.getSize(), 10);
  s.setSize(99);
  EXPECT_EQ(s.getSize(), 99);
  // The zoom has to be positive; zero and negative values leave the old one in place.
  s.setZoom(0);
  s.setZoom(-1);
  EXPECT_EQ(s.getZoom(), 1);
}

TEST(TGSymbol, KindNamesAndRadii) {
  struct Case {
    int kind;
    const char* name;
    int radiusAtSize10;
  } cases[] = {
      {1, "Big circle (empty)", 5},    {2, "Square (empty)", 4},
      {3, "Triangle (empty)", 10},     {7, "Upper cross", 4},
      {9, "X", 4},                     {10, "Small circle (empty)", 3},
      {20, "Small circle (filled)", 3}, {25, "Small square (filled)", 3},
      {28, "Inverted triangle (half-filled left)", 10}, {33, "Diamond (half-filled right)", 5},
  };
  // The radius is the size times a factor of the kind, such as 0.5 for big circles, 0.4 for
  // squares and crosses and 0.3 for small shapes. For triangles it is the whole size, 10, which is
  // more than the drawn triangle reaches from its anchor.
  for (const Case& c : cases) {
    TGSymbol s;
    s.setKind(c.kind);
    EXPECT_EQ(s.getKindName(), QString::fromLatin1(c.name)) << c.kind;
    EXPECT_EQ(s.radius(), c.radiusAtSize10) << c.kind;
  }
  EXPECT_EQ(kindName(0), QStringLiteral("No name!"));
  EXPECT_EQ(kindName(34), QStringLiteral("No name!"));
  // Halves go to even: size 25 with factor 0.5 and 0.3.
  TGSymbol s;
  s.setSize(25);
  // Rounding halves upwards would give 13 here but 8 for the small circle as well, so this is the
  // check that tells the two rules apart.
  EXPECT_EQ(s.radius(), 12);  // 12.5
  s.setKind(10);
  EXPECT_EQ(s.radius(), 8);  // 7.5
}

TEST(TGSymbol, HitRectangleIsEightTenthsOfTheSizeTimesZoom) {
  TGSymbol s;
  s.setPixel(100, 50);
  s.setZoom(2);
  const TRect r = s.getHighlightedRectangle();
  // The half side is 0.8 * 10 * 2 = 16, so x runs from 84 to 116 and y from 34 to 66.
  EXPECT_EQ(r, (TRect{84, 34, 116, 66}));
  EXPECT_EQ(s.getHitRectangle(), r);
  // The right and bottom edges belong to the rectangle; one pixel further right is already
  // outside.
  EXPECT_TRUE(s.containsPixel(116, 66));
  EXPECT_FALSE(s.containsPixel(117, 50));
}

// Every kind draws its calls in its own pass and nothing in the other one.
TEST(TGSymbol, EveryKindDrawsItsShapeInItsPassOnly) {
  // Builds the expected text of a half-filled circle: a clear outline, then an arc and a closing
  // line for each pixel of the radius, which is 5 at size 10.
  auto arcs = [](int n) {
    std::string s = "ellipse/c";
    for (int i = 0; i < n; ++i) s += " arc lineTo";
    return s;
  };
  // Pass 1 holds the filled and half-filled kinds, pass 2 the outlines and crosses. Half-filled
  // kinds draw a clear outline first and then the solid part over it.
  struct Case {
    int kind;
    int pass;
    std::string calls;
  } cases[] = {
      {1, 2, "ellipse/c"},         {2, 2, "rectangle/c"},        {3, 2, "polyline/c"},
      {4, 2, "polyline/c"},        {5, 2, "polyline/c"},         {6, 2, "lineTo lineTo"},
      {7, 2, "lineTo lineTo"},     {8, 2, "lineTo lineTo lineTo lineTo"},
      {9, 2, "lineTo lineTo"},     {10, 2, "ellipse/c"},         {11, 1, "ellipse/s"},
      {12, 1, "rectangle/s"},      {13, 1, "polygon/s"},         {14, 1, "polygon/s"},
      {15, 1, "polygon/s"},        {16, 1, arcs(5)},             {17, 1, arcs(5)},
      {18, 1, arcs(5)},            {19, 1, arcs(5)},             {20, 1, "ellipse/s"},
      {21, 1, "rectangle/c rectangle/s"}, {22, 1, "rectangle/c rectangle/s"},
      {23, 1, "rectangle/c rectangle/s"}, {24, 1, "rectangle/c rectangle/s"},
      {25, 1, "rectangle/s"},      {26, 1, "polyline/c polygon/s"}, {27, 1, "polyline/c polygon/s"},
      {28, 1, "polyline/c polygon/s"}, {29, 1, "polyline/c polygon/s"},
      {30, 1, "polyline/c polygon/s"}, {31, 1, "polyline/c polygon/s"},
      {32, 1, "polyline/c polygon/s"}, {33, 1, "polyline/c polygon/s"},
  };
  // Guards the table against a lost row, since a kind missing from it would simply not be tested.
  ASSERT_EQ(std::size(cases), 33u);
  for (const Case& c : cases) {
    SymbolOnCanvas t(c.kind);
    t.symbol.drawIt(c.pass, false, kWideRect);
    EXPECT_EQ(signature(t.canvas), c.calls) << "kind " << c.kind;
    for (const auto& call : drawingCalls(t.canvas)) {
      EXPECT_EQ(call.pen.color, 0x00336699u) << "kind " << c.kind;
      // The fill colour is compared only where the brush is solid, because a clear brush paints
      // nothing with its colour.
      if (call.brush.style == bsSolid) {
        EXPECT_EQ(call.brush.color, 0x00336699u) << "kind " << c.kind;
      }
    }
    // The recorder collects calls until it is cleared; without this the first pass would show up
    // in the check of the other one.
    t.canvas.clear();
    t.symbol.drawIt(c.pass == 1 ? 2 : 1, false, kWideRect);
    EXPECT_EQ(signature(t.canvas), "") << "kind " << c.kind << " in the other pass";
    if (c.pass == 2) {  // "2+": every pass above 1
      t.canvas.clear();
      t.symbol.drawIt(3, false, kWideRect);
      EXPECT_EQ(signature(t.canvas), c.calls) << "kind " << c.kind << " in pass 3";
    }
  }
}

TEST(TGSymbol, CirclesSquaresAndDiamondsAtSize10) {
  // The boxes are the anchor plus and minus the radius: 5 for kind 1, 3 for kinds 10 and 25, 4 for
  // kind 2. Diamonds list top, right, bottom, left and the top again, since a polyline closes only
  // when its first point is repeated.
  struct Case {
    int kind;
    int pass;
    std::vector<int> args;
  } cases[] = {
      {1, 2, {95, 95, 105, 105}},  {10, 2, {97, 97, 103, 103}}, {2, 2, {96, 96, 104, 104}},
      {25, 1, {97, 97, 103, 103}}, {5, 2, {100, 95, 105, 100, 100, 105, 95, 100, 100, 95}},
      {15, 1, {100, 95, 105, 100, 100, 105, 95, 100, 100, 95}},
  };
  for (const Case& c : cases) {
    SymbolOnCanvas t(c.kind);
    t.symbol.drawIt(c.pass, false, kWideRect);
    const auto calls = drawingCalls(t.canvas);
    ASSERT_EQ(calls.size(), 1u) << c.kind;
    EXPECT_EQ(calls[0].args, c.args) << c.kind;
    EXPECT_EQ(calls[0].pen.width, 1) << c.kind;  // 0.2 mm at 96 ppi: 0.76 rounded
  }
}

TEST(TGSymbol, TriangleApexFiveAboveAndBaseThreeBelow) {
  // At size 10 the rounded distances are a = round(5.327) = 5 up to the apex, h = 5 to each side
  // and b = round(3.33) = 3 down to the base.
  SymbolOnCanvas t(3);
  t.symbol.drawIt(2, false, kWideRect);
  const auto up = t.canvas.callsOf("polyline");
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].args, (std::vector<int>{100, 95, 95, 103, 105, 103, 100, 95}));

  // The inverted triangle mirrors these distances: apex at 105, base at 97. Its corners run from
  // the apex to the right one first.
  SymbolOnCanvas d(14);
  d.symbol.drawIt(1, false, kWideRect);
  const auto down = d.canvas.callsOf("polygon");
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].args, (std::vector<int>{100, 105, 105, 97, 95, 97, 100, 105}));

  // At zoom 2: a = round(20 * 0.5327) = 11, h = 10, b = round(6.67) = 7.
  SymbolOnCanvas z(3);
  // The zoom is applied before rounding. Doubling the already rounded 5 and 3 would give 10 and 6
  // instead of 11 and 7.
  z.symbol.setZoom(2);
  z.symbol.drawIt(2, false, kWideRect);
  EXPECT_EQ(z.canvas.callsOf("polyline").at(0).args, (std::vector<int>{100, 89, 90, 107, 110, 107, 100, 89}));
}

TEST(TGSymbol, CrossesIncludeTheirLastPixelAndKind7RaisesItsBar) {
  // The arms reach from 96 to 104 with radius 4, but lineTo leaves out its end pixel, so the
  // target is one further, 105. Kind 8 is the strokes of kind 6 followed by those of kind 9. Kind
  // 7 lifts its bar by half the radius, 2 pixels at zoom 1.
  struct Case {
    int kind;
    double zoom;
    std::vector<std::vector<int>> segments;
  } cases[] = {
      {6, 1, {{100, 96, 100, 105}, {96, 100, 105, 100}}},
      {7, 1, {{100, 96, 100, 105}, {96, 98, 105, 98}}},
      {9, 1, {{96, 96, 105, 105}, {96, 104, 105, 95}}},
      {8, 1, {{100, 96, 100, 105}, {96, 100, 105, 100}, {96, 96, 105, 105}, {96, 104, 105, 95}}},
      {7, 2, {{100, 92, 100, 109}, {92, 96, 109, 96}}},  // R 8, bar round(4) above
  };
  for (const Case& c : cases) {
    SymbolOnCanvas t(c.kind);
    t.symbol.setZoom(c.zoom);
    t.symbol.drawIt(2, false, kWideRect);
    std::vector<std::vector<int>> got;
    for (const auto& l : t.canvas.callsOf("lineTo")) got.push_back(segment(l));
    EXPECT_EQ(got, c.segments) << "kind " << c.kind << " zoom " << c.zoom;
  }
}

TEST(TGSymbol, HalfFilledCirclesAreConcentricArcsOverTheirHalf) {
  // The start and end points lie one pixel outside the largest arc, at 100 plus and minus 6, and
  // only fix the directions in which an arc begins and ends. Kinds 16 and 17 swap them to get
  // opposite halves, and so do 18 and 19.
  struct Case {
    int kind;
    std::vector<int> startEnd;   // x3, y3, x4, y4 of every arc
    std::vector<int> diameter;   // from and to
  } cases[] = {
      {16, {106, 100, 94, 100}, {95, 100, 105, 100}},
      {17, {94, 100, 106, 100}, {95, 100, 105, 100}},
      {18, {100, 94, 100, 106}, {100, 95, 100, 105}},
      {19, {100, 106, 100, 94}, {100, 95, 100, 105}},
  };
  for (const Case& c : cases) {
    SymbolOnCanvas t(c.kind);
    t.symbol.drawIt(1, false, kWideRect);
    const auto arcs = t.canvas.callsOf("arc");
    ASSERT_EQ(arcs.size(), 5u) << c.kind;
    // The radius grows by one pixel per arc and the pen is one pixel wide, so the rings lie side
    // by side and together fill the half.
    for (int i = 1; i <= 5; ++i) {
      const auto& a = arcs[static_cast<std::size_t>(i - 1)];
      EXPECT_EQ(a.args, (std::vector<int>{100 - i, 100 - i, 100 + i, 100 + i, c.startEnd[0], c.startEnd[1],
                                          c.startEnd[2], c.startEnd[3]}))
          << c.kind;
      EXPECT_EQ(a.pen.width, 1);
    }
    // The line after each arc is the full diameter every time, not one that grows with the arc.
    for (const auto& l : t.canvas.callsOf("lineTo")) EXPECT_EQ(segment(l), c.diameter) << c.kind;
  }
}

TEST(TGSymbol, HalfFilledSquaresTrianglesAndDiamondsFillTheirHalf) {
  // The fill stops at the centre line through 100. Squares fill top, bottom, left, right for kinds
  // 21 to 24, and diamonds do the same for 30 to 33; triangles fill left, then right, for both
  // orientations.
  struct Case {
    int kind;
    std::string op;
    std::vector<int> fill;
  } cases[] = {
      {21, "rectangle", {96, 96, 104, 100}},
      {22, "rectangle", {96, 100, 104, 104}},
      {23, "rectangle", {96, 96, 100, 104}},
      {24, "rectangle", {100, 96, 104, 104}},
      {26, "polygon", {100, 95, 95, 103, 100, 103, 100, 95}},
      {27, "polygon", {100, 95, 100, 103, 105, 103, 100, 95}},
      {28, "polygon", {100, 105, 100, 97, 95, 97, 100, 105}},
      {29, "polygon", {100, 105, 105, 97, 100, 97, 100, 105}},
      {30, "polygon", {100, 95, 105, 100, 95, 100, 100, 95}},
      {31, "polygon", {105, 100, 100, 105, 95, 100, 105, 100}},
      {32, "polygon", {100, 95, 95, 100, 100, 105, 100, 95}},
      {33, "polygon", {100, 95, 105, 100, 100, 105, 100, 95}},
  };
  for (const Case& c : cases) {
    SymbolOnCanvas t(c.kind);
    t.symbol.drawIt(1, false, kWideRect);
    const auto calls = drawingCalls(t.canvas);
    // This has to stop the test on failure, because the second call is read right below.
    ASSERT_EQ(calls.size(), 2u) << c.kind;
    EXPECT_EQ(calls[1].op, c.op) << c.kind;
    EXPECT_EQ(calls[1].args, c.fill) << c.kind;
    EXPECT_EQ(calls[1].brush.style, bsSolid) << c.kind;
    if (c.kind <= 24) {
      EXPECT_EQ(calls[1].pen.width, 1) << c.kind;
    }
  }
}

TEST(TGSymbol, PenWidthFollowsZoomOnScreenAndResolutionOnPaper) {
  {
    SymbolOnCanvas t(1);
    t.symbol.setZoom(2);  // round(0.756 * 2) = 2
    t.symbol.drawIt(2, false, kWideRect);
    EXPECT_EQ(t.canvas.callsOf("ellipse").at(0).pen.width, 2);
    EXPECT_EQ(t.canvas.callsOf("ellipse").at(0).args, (std::vector<int>{90, 90, 110, 110}));
    // Drawing also stores the computed width in the symbol, so the getter reports the 2 pixels
    // just used.
    EXPECT_EQ(t.symbol.getPenWidth(), 2);
  }
  {
    SymbolOnCanvas t(1);
    t.symbol.setZoom(0.5);  // round(0.38) = 0, but never below 1
    t.symbol.drawIt(2, false, kWideRect);
    EXPECT_EQ(t.canvas.callsOf("ellipse").at(0).pen.width, 1);
  }
  {
    // A canvas of 600 pixels per inch stands for the printer, and the true passed to drawIt
    // selects the paper rule. With the zoom of 3 applied, 4.72 would become 14 instead of 5.
    TRecordingCanvas printer(600);
    TGSymbol s;
    s.setPixel(100, 100);
    s.setZoom(3);  // the printer's width ignores the zoom: round(600 / 25.4 * 0.2) = 5
    s.setTarget(&printer);
    s.drawIt(2, true, kWideRect);
    EXPECT_EQ(printer.callsOf("ellipse").at(0).pen.width, 5);
  }
}

TEST(TGSymbol, DrawingPutsThePenBackWhereItWas) {
  SymbolOnCanvas t(8);
  // Each pen property differs from what the symbol uses, so one that was not restored would show.
  // Kind 8 suits this because its four strokes move the pen several times.
  TCanvasPen pen;
  pen.color = 0x00ABCDEF;
  pen.width = 7;
  pen.style = psDot;
  pen.mode = pmXor;
  t.canvas.setPen(pen);
  t.canvas.moveTo(3, 4);
  t.symbol.drawIt(2, false, kWideRect);
  EXPECT_EQ(t.canvas.pen(), pen);
  // A line goes on from its vertex after a cross was drawn there.
  EXPECT_EQ(t.canvas.penPos(), (TPixel{3, 4}));
}

TEST(TGSymbol, BlackAndWhiteDrawsOutlineAndFillInBlack) {
  // A filled kind is needed here, as it uses both the pen and the brush colour.
  SymbolOnCanvas t(11);
  t.symbol.setBlackWhite(true);
  t.symbol.drawIt(1, false, kWideRect);
  const auto e = t.canvas.callsOf("ellipse").at(0);
  EXPECT_EQ(e.pen.color, clBlack);
  EXPECT_EQ(e.brush.color, clBlack);
}

TEST(TGSymbol, HighlightSwapsRedForBlueAndFillsInIt) {
  SymbolOnCanvas t(12);
  t.symbol.setColor(clRed);
  t.symbol.drawHighlighted();
  const auto r = t.canvas.callsOf("rectangle").at(0);
  // The highlight colour has to reach the brush too, otherwise a filled symbol would keep a red
  // interior inside a blue border. The symbol's own colour is back afterwards.
  EXPECT_EQ(r.pen.color, clBlue);
  EXPECT_EQ(r.brush.color, clBlue);
  EXPECT_EQ(t.symbol.getColor(), clRed);
}

TEST(TGSymbol, ClipTestLooksAtTheAnchorAndSixPointsOfTheHitRectangle) {
  // At size 10 and zoom 1 the hit rectangle runs from 92 to 108. Clip edges count as inside, so
  // even the single pixel (100, 108) is enough. A clip lying wholly between the tested points
  // draws nothing, although it overlaps the symbol.
  struct Case {
    TRect clip;
    bool drawn;
  } cases[] = {
      {{0, 0, 200, 200}, true},
      {{108, 108, 200, 200}, true},   // only the bottom right corner (108, 108) is inside
      {{100, 108, 100, 108}, true},   // the middle of the bottom side
      {{109, 109, 200, 200}, false},  // beyond every point
      {{101, 101, 107, 107}, false},  // inside the symbol, but none of the seven points
  };
  for (const Case& c : cases) {
    SymbolOnCanvas t(1);
    t.symbol.drawIt(2, false, c.clip);
    EXPECT_EQ(!drawingCalls(t.canvas).empty(), c.drawn)
        << c.clip.Left << "," << c.clip.Top << "," << c.clip.Right << "," << c.clip.Bottom;
  }
}

TEST(TGSymbol, InvisibleOrUnknownSymbolsDrawNothing) {
  SymbolOnCanvas t(1);
  t.symbol.setVisible(false);
  t.symbol.drawIt(2, false, kWideRect);
  // This looks at the raw calls rather than the drawing ones: a hidden symbol does not even move
  // the pen.
  EXPECT_TRUE(t.canvas.calls().empty());

  TGSymbol none;  // without a canvas
  // There is nothing to compare here; the call only has to return without a target to draw on.
  none.drawIt(2, false, kWideRect);
}

// --- error bars ---------------------------------------------------------------------------

TEST(TGError, ResetGivesVisibleStoredIBarsOfOneHundredth) {
  TGError e;
  EXPECT_EQ(e.getType(), 0);
  EXPECT_EQ(e.getEnteredAs(), 0);
  EXPECT_EQ(e.getXValueAs(), 0);
  EXPECT_EQ(e.getYValueAs(), 0);
  EXPECT_DOUBLE_EQ(e.getThickness(), 0.1);
  EXPECT_EQ(e.getPenWidth(), 1);  // 0.38 rounds to 0, at least 1
  EXPECT_TRUE(e.isVisible());
  EXPECT_TRUE(e.isStored());
  // Corners are numbered top left, top right, bottom left, bottom right. They hold offsets from
  // the symbol, with y growing upwards.
  const double expected[4][2] = {{-0.01, 0.01}, {0.01, 0.01}, {-0.01, -0.01}, {0.01, -0.01}};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_DOUBLE_EQ(e.getCornerX(i), expected[i - 1][0]);
    EXPECT_DOUBLE_EQ(e.getCornerY(i), expected[i - 1][1]);
  }
  // Only 1 to 4 are valid corner numbers. Outside them the corner is null and its coordinate reads
  // as 0, so code that takes the pointer has to check it.
  EXPECT_EQ(e.getCorner(0), nullptr);
  EXPECT_EQ(e.getCorner(5), nullptr);
  EXPECT_EQ(e.getCornerX(5), 0);
  e.setCornerX(0, 3);  // ignored
}

TEST(TGError, ExtentsDependOnTheType) {
  // Types 0 and 1 keep the four corners of a box. Type 2 keeps the ends of a cross in the same
  // slots: 1 is left, 2 top, 3 bottom and 4 right, each with one coordinate at 0.
  struct Case {
    int type;
    bool symmetric;
    double expected[4][2];
  } cases[] = {
      {2, true, {{-0.1, 0}, {0, 0.2}, {0, -0.2}, {0.1, 0}}},
      {0, true, {{-0.1, 0.2}, {0.1, 0.2}, {-0.1, -0.2}, {0.1, -0.2}}},
      {1, true, {{-0.1, 0.2}, {0.1, 0.2}, {-0.1, -0.2}, {0.1, -0.2}}},
      // setAsymmetric(dxLeft 1, dxRight 2, dyBelow 3, dyAbove 4)
      {0, false, {{-1, 4}, {2, 4}, {-1, -3}, {2, -3}}},
      {2, false, {{-1, 0}, {0, 4}, {0, -3}, {2, 0}}},
  };
  for (const Case& c : cases) {
    TGError e;
    // The type is set before the extents, because it decides which coordinates become zero.
    e.setType(c.type);
    if (c.symmetric) e.setSymmetric(0.1, 0.2);
    else e.setAsymmetric(1, 2, 3, 4);
    for (int i = 1; i <= 4; ++i) {
      EXPECT_DOUBLE_EQ(e.getCornerX(i), c.expected[i - 1][0]) << c.type << " corner " << i;
      EXPECT_DOUBLE_EQ(e.getCornerY(i), c.expected[i - 1][1]) << c.type << " corner " << i;
    }
  }
}

TEST(TGError, SettersIgnoreValuesOutOfRange) {
  TGError e;
  // Types end at 2, and the two value modes accept only 0 and 1. A refused value leaves the
  // earlier setting alone.
  e.setType(3);
  e.setEnteredAs(3);
  e.setXValueAs(2);
  e.setYValueAs(-1);
  EXPECT_EQ(e.getType(), 0);
  EXPECT_EQ(e.getEnteredAs(), 0);
  EXPECT_EQ(e.getXValueAs(), 0);
  EXPECT_EQ(e.getYValueAs(), 0);
  e.setXValueAs(1);
  // Reads the same setting as getXValueAs, under another name.
  EXPECT_EQ(e.getXMode(), 1);
  e.setThickness(0);
  // A thickness of zero is refused and the default of 0.1 mm stays.
  EXPECT_DOUBLE_EQ(e.getThickness(), 0.1);
  e.setThickness(0.5);  // 1.89 px
  EXPECT_EQ(e.getPenWidth(), 2);
}

namespace {
// A symbol at (100, 100) with bars whose corners the figure has placed at the given pixels.
struct BarsOnCanvas {
  TRecordingCanvas canvas;
  TGSymbol symbol;
  explicit BarsOnCanvas(int type, int kind = 11) {
    symbol.setKind(kind);
    symbol.setPixel(100, 100);
    // A local object is enough, since the symbol takes a copy of it. The corner pixels are
    // therefore set afterwards on the symbol's own bars, not on this one.
    TGError bars;
    bars.setType(type);
    bars.setPenColor(0x00008000);
    bars.setThickness(0.5);
    symbol.setErrorBars(&bars);
    // The box is deliberately lopsided around (100, 100), and its x values add up to the odd
    // number 201, so a swapped corner or a different halving changes the result.
    const TPixel px[4] = {{80, 70}, {121, 70}, {80, 131}, {121, 131}};
    for (int i = 1; i <= 4; ++i) symbol.getErrorBars()->getCorner(i)->setPixel(px[i - 1].x, px[i - 1].y);
    symbol.setTarget(&canvas);
  }
  // Collects every lineTo on the canvas, including those of the symbol itself, so kinds without
  // lines give the clearest view of the bars.
  std::vector<std::vector<int>> segments() const {
    std::vector<std::vector<int>> out;
    for (const auto& l : canvas.callsOf("lineTo")) out.push_back(segment(l));
    return out;
  }
};
}  // namespace

TEST(TGError, BarsOfTheThreeTypesRunThroughTheirCorners) {
  struct Case {
    // Type 1 is a closed box. Type 2 joins corner 1 to 4 and corner 3 to 2 through the anchor,
    // which looks diagonal with these pixels but gives an upright cross with the corners the type
    // 2 extents produce.
    int type;
    std::vector<std::vector<int>> segments;
  } cases[] = {
      // caps TL-TR and BR-BL, then the stem from the top middle (100 = (80 + 121) div 2)
      {0, {{80, 70, 121, 70}, {121, 131, 80, 131}, {100, 70, 100, 100}, {100, 100, 100, 131}}},
      {1, {{80, 70, 121, 70}, {121, 70, 121, 131}, {121, 131, 80, 131}, {80, 131, 80, 70}}},
      {2, {{80, 70, 100, 100}, {100, 100, 121, 131}, {80, 131, 100, 100}, {100, 100, 121, 70}}},
  };
  for (const Case& c : cases) {
    // Kind 1 draws an ellipse, so the line calls come from the bars alone.
    BarsOnCanvas t(c.type, 1);
    t.symbol.drawIt(2, false, kWideRect);
    auto got = t.segments();
    ASSERT_GE(got.size(), c.segments.size());
    // Only the leading segments are compared. The size check before it keeps resize from padding a
    // short result with empty ones.
    got.resize(c.segments.size());
    EXPECT_EQ(got, c.segments) << "type " << c.type;
    const auto first = t.canvas.callsOf("lineTo").at(0);
    EXPECT_EQ(first.pen.color, 0x00008000u);
    EXPECT_EQ(first.pen.width, 2);  // the bars' own width, whatever the zoom
    EXPECT_EQ(first.brush.style, bsClear);
  }
}

TEST(TGError, BarsAreStrokesOfPass2EvenOnAFilledSymbol) {
  BarsOnCanvas t(0, 11);
  // The bars are visible here too, yet a filled symbol's own pass leaves them out; they follow in
  // the pass for strokes.
  t.symbol.drawIt(1, false, kWideRect);
  EXPECT_EQ(signature(t.canvas), "ellipse/s");
  t.canvas.clear();
  t.symbol.drawIt(2, false, kWideRect);
  EXPECT_EQ(signature(t.canvas), "lineTo lineTo lineTo lineTo");
  t.canvas.clear();
  // With the bars hidden, pass 2 has nothing left to draw for a filled kind.
  t.symbol.getErrorBars()->setVisible(false);
  t.symbol.drawIt(2, false, kWideRect);
  EXPECT_EQ(signature(t.canvas), "");
  // On a stroke kind the bars come first, the outline on top of them.
  BarsOnCanvas u(1, 1);
  u.symbol.drawIt(2, false, kWideRect);
  EXPECT_EQ(signature(u.canvas), "lineTo lineTo lineTo lineTo ellipse/c");
}

TEST(TGError, BlackAndWhiteSymbolDrawsItsBarsInBlack) {
  BarsOnCanvas t(2, 1);
  // The flag is set on the symbol alone and must still override the green the bars were given.
  t.symbol.setBlackWhite(true);
  t.symbol.drawIt(2, false, kWideRect);
  for (const auto& l : t.canvas.callsOf("lineTo")) EXPECT_EQ(l.pen.color, clBlack);
}

TEST(TGSymbol, ErrorBarsAreCopiedNeverShared) {
  TGSymbol s;
  s.setErrorBars(nullptr);  // none on none: nothing changes
  EXPECT_EQ(s.getErrorBars(), nullptr);

  TGError bars;
  bars.setType(2);
  bars.setSymmetric(0.1, 0.2);
  bars.setXValueAs(1);
  bars.setThickness(0.3);
  s.setErrorBars(&bars);
  ASSERT_NE(s.getErrorBars(), nullptr);
  EXPECT_NE(s.getErrorBars(), &bars);
  EXPECT_EQ(s.getErrors(), s.getErrorBars());
  EXPECT_EQ(s.getErrorBars()->getType(), 2);
  EXPECT_EQ(s.getErrorBars()->getXValueAs(), 1);
  EXPECT_DOUBLE_EQ(s.getErrorBars()->getThickness(), 0.3);
  EXPECT_DOUBLE_EQ(s.getErrorBars()->getCornerY(2), 0.2);
  // Changing the source afterwards must not reach the symbol, which proves that the corners were
  // copied as well.
  bars.setCornerY(2, 9);
  EXPECT_DOUBLE_EQ(s.getErrorBars()->getCornerY(2), 0.2);

  // Here source and destination are the same object, so releasing the old bars before copying
  // would destroy what is to be copied.
  s.setErrorBars(s.getErrorBars());  // onto itself: kept as it is
  EXPECT_DOUBLE_EQ(s.getErrorBars()->getCornerY(2), 0.2);

  TGSymbol copy;
  copy.assign(&s);
  ASSERT_NE(copy.getErrorBars(), nullptr);
  // Assigning a whole symbol makes a second set of bars. Each symbol can then drop its own without
  // touching the other, as the removal below shows.
  EXPECT_NE(copy.getErrorBars(), s.getErrorBars());
  EXPECT_DOUBLE_EQ(copy.getErrorBars()->getCornerX(1), -0.1);

  s.setErrorBars(nullptr);
  EXPECT_EQ(s.getErrorBars(), nullptr);
  EXPECT_NE(copy.getErrorBars(), nullptr);
}

TEST(TGSymbol, AssignCopiesEverythingAndLooksCompareKindColourSize) {
  TGSymbol a;
  a.setKind(13);
  a.setSize(20);
  a.setColor(0x0000FF00);
  a.setZoom(1.5);
  a.setBig(true);
  a.setXY(1, 2);
  a.setStored(true);
  TGSymbol b;
  // The target starts with bars so that assign has to remove them, not merely leave an empty place
  // empty.
  TGError someBars;
  b.setErrorBars(&someBars);
  b.assign(&a);
  EXPECT_EQ(b.getKind(), 13);
  EXPECT_EQ(b.getSize(), 20);
  EXPECT_EQ(b.getColor(), 0x0000FF00u);
  EXPECT_EQ(b.getZoom(), 1.5);
  EXPECT_TRUE(b.isBig());
  EXPECT_EQ(b.getX(), 1);
  EXPECT_TRUE(b.isStored());
  EXPECT_EQ(b.getErrorBars(), nullptr);  // the source had none
  EXPECT_TRUE(b.sameLook(&a));

  TGSymbol c;
  // The look is kind, colour and size only. Position and zoom stay at the defaults of the
  // receiving symbol.
  c.assignLook(&a);
  EXPECT_TRUE(c.sameLook(&a));
  EXPECT_EQ(c.getX(), 0);
  EXPECT_EQ(c.getZoom(), 1);
  c.setKind(1);
  EXPECT_FALSE(c.sameLook(&a));
  // This comparison leaves out the kind, so changing it breaks only the full look; a different
  // size breaks both.
  EXPECT_TRUE(c.sameColorSize(&a));
  c.setSize(21);
  EXPECT_FALSE(c.sameColorSize(&a));
  EXPECT_FALSE(c.sameLook(nullptr));
  EXPECT_FALSE(c.sameColorSize(nullptr));
}

TEST(TGSymbol, ZoomReachesTheSymbolThroughItsList) {
  TObjectList list;
  // The list takes ownership and hands back a pointer to the stored object. The cast is valid
  // because a TGSymbol was just put in, and the pointer lasts only while the list keeps it.
  auto* s = static_cast<TGSymbol*>(list.add(std::make_unique<TGSymbol>()));
  list.setZoom(2.5);
  EXPECT_EQ(s->getZoom(), 2.5);
}

TEST(TGSymbol, InfoDumpsSymbolPointAndBars) {
  TGSymbol s;
  s.setKind(7);
  s.setBig(true);
  TGError bars;
  bars.setThickness(0.25);
  s.setErrorBars(&bars);
  TTestInfoSink info(0x00111111);
  s.info(&info);
  // The dump nests its blocks: a heading, the complete TGPoint block, the symbol's own fields,
  // then the bars with their corners and finally the closing line.
  const QStringList t = info.plainTexts();
  ASSERT_FALSE(t.isEmpty());
  EXPECT_TRUE(t.first().startsWith(QStringLiteral("TGSymbol ")));
  EXPECT_EQ(info.lines().front().color, clWhite);
  EXPECT_EQ(t.last(), QStringLiteral("END OF TGSymbol"));
  EXPECT_EQ(info.lines().back().color, clWhite);
  EXPECT_TRUE(t.contains(QStringLiteral("END OF TGPoint")));
  const int type = t.indexOf(QStringLiteral("  type              : 7"));
  // The symbol's fields come after the point's closing line. The check also fails if the field is
  // not found, since indexOf then gives -1.
  ASSERT_GT(type, t.indexOf(QStringLiteral("END OF TGPoint")));
  EXPECT_EQ(t.mid(type + 1, 4),
            (QStringList{"  zoom              : 1", "  big               : 1", "  size              : 10",
                         "  Error bars :"}));
  EXPECT_EQ(t.at(type + 5), QStringLiteral("-------"));
  EXPECT_TRUE(t.at(type + 6).startsWith(QStringLiteral("TGError ")));
  // The label is compared letter for letter with what the dump writes, so a change to the text
  // there has to be made here too.
  EXPECT_TRUE(t.contains(QStringLiteral("  tickness          : 0.25")));
  for (const char* corner : {"TOP LEFT POINT :", "TOP RIGHT POINT :", "BOTTOM LEFT POINT :", "BOTTOM RIGHT POINT :"})
    EXPECT_TRUE(t.contains(QString::fromLatin1(corner))) << corner;
  // The bars' closing line comes directly before the symbol's own, so nothing is written between
  // them.
  EXPECT_EQ(t.at(t.size() - 2), QStringLiteral("END OF TGError"));

  TTestInfoSink bare;
  TGSymbol plain;
  plain.info(&bare);
  const QStringList p = bare.plainTexts();
  // Without bars the heading is still written, with nothing below it before the closing line.
  EXPECT_EQ(p.at(p.size() - 2), QStringLiteral("  Error bars :"));
  // A null sink is accepted and the dump is skipped.
  plain.info(nullptr);
}

// --- symbol sets ---------------------------------------------------------------------------

TEST(TSymbols, ThirtyThreePrototypesOnePerKind) {
  TSymbols set;
  // Prototypes are reached by kind, counted from 1; the numbers just outside the range give null.
  for (int i = 1; i <= 33; ++i) {
    ASSERT_NE(set.getPrototype(i), nullptr);
    EXPECT_EQ(set.getPrototype(i)->getKind(), i);
    EXPECT_EQ(set.getPrototype(i)->getSize(), 10);
    EXPECT_EQ(set.getPrototype(i)->getColor(), clBlack);
  }
  EXPECT_EQ(set.getPrototype(0), nullptr);
  EXPECT_EQ(set.getPrototype(34), nullptr);
  EXPECT_EQ(set.getDefaultSymbol(), set.getPrototype(1));
}

TEST(TSymbols, AssignCopiesPrototypesAndPicksTheDefaultByKind) {
  TSymbols a;
  a.getPrototype(5)->setSize(30);
  a.getPrototype(9)->setColor(clRed);
  a.setDefaultSymbol(9);
  TSymbols b;
  b.assign(&a);
  EXPECT_EQ(b.getPrototype(5)->getSize(), 30);
  EXPECT_EQ(b.getPrototype(9)->getColor(), clRed);
  // The default is a pointer into the set's own prototypes. Copying it as it stands would leave it
  // pointing into the source set, so it has to be found again by kind.
  EXPECT_EQ(b.getDefaultSymbol(), b.getPrototype(9));
  EXPECT_NE(b.getPrototype(9), a.getPrototype(9));
}

TEST(TSymbols, ColourAndSizeForTheWholeSet) {
  TSymbols set;
  TGSymbol look;
  look.setColor(clBlue);
  look.setSize(14);
  EXPECT_FALSE(set.allSameColorSize(&look));
  set.setColorSize(&look);
  EXPECT_TRUE(set.allSameColorSize(&look));
  // Only colour and size are spread over the set; each prototype keeps its kind.
  EXPECT_EQ(set.getPrototype(20)->getKind(), 20);
  // One deviating prototype is enough to fail, and taking the last one shows that the comparison
  // runs to the end.
  set.getPrototype(33)->setSize(15);
  EXPECT_FALSE(set.allSameColorSize(&look));
  EXPECT_FALSE(set.allSameColorSize(nullptr));
  // A null model is ignored, whereas the comparison answers false for it.
  set.setColorSize(nullptr);
}

// --- restyling a list ------------------------------------------------------------------------

TEST(TObjectListRestyle, OnlySymbolsOfTheReferenceLookChange) {
  TObjectList list;
  // Hands back the raw pointer so that the test can inspect the symbol after the list has taken
  // ownership.
  auto addSymbol = [&](int kind, TColor color, int size) {
    auto s = std::make_unique<TGSymbol>();
    s->setKind(kind);
    s->setColor(color);
    s->setSize(size);
    return static_cast<TGSymbol*>(list.add(std::move(s)));
  };
  TGSymbol* match = addSymbol(3, clRed, 12);
  // This one and the next each differ from the reference in a single property, which must be
  // enough to leave them alone.
  TGSymbol* otherSize = addSymbol(3, clRed, 13);
  TGSymbol* otherKind = addSymbol(4, clRed, 12);
  // A plain point between the symbols: the restyling has to pass over it and still reach the match
  // behind it.
  list.add(std::make_unique<TGPoint>());
  TGSymbol* match2 = addSymbol(3, clRed, 12);
  TGError oldBars;
  match2->setErrorBars(&oldBars);

  TGSymbol reference;
  reference.setKind(3);
  reference.setColor(clRed);
  reference.setSize(12);
  TGSymbol model;
  model.setKind(20);
  model.setColor(clBlue);
  model.setSize(30);

  // The first argument says which look to search for, the second supplies the new one, and the
  // flag decides whether error bars are replaced too.
  list.restyleSymbols(&reference, &model, false);
  EXPECT_TRUE(match->sameLook(&model));
  EXPECT_TRUE(match2->sameLook(&model));
  EXPECT_NE(match2->getErrorBars(), nullptr);  // bars untouched without the flag
  EXPECT_EQ(otherSize->getSize(), 13);
  EXPECT_EQ(otherKind->getKind(), 4);

  // With the flag, the model's bars (none here) replace the symbols' own.
  list.restyleSymbols(&model, &model, true);
  EXPECT_EQ(match2->getErrorBars(), nullptr);
  TGError bars;
  bars.setType(1);
  model.setErrorBars(&bars);
  list.restyleSymbols(&model, &model, true);
  ASSERT_NE(match->getErrorBars(), nullptr);
  EXPECT_EQ(match->getErrorBars()->getType(), 1);
  // Each restyled symbol gets its own copy of the model's bars, so removing them from one leaves
  // the other intact.
  EXPECT_NE(match->getErrorBars(), match2->getErrorBars());

  // If either look is missing the call does nothing; here it only has to return.
  list.restyleSymbols(nullptr, &model, true);
  list.restyleSymbols(&reference, nullptr, true);
}
