// The pictures of the symbol and line dialogs on the recording canvas: where the 33 types stand
// at two picture sizes, which point picks which type (and the gaps that pick none), the arrow
// keys, what is drawn for the types and the picked one, and the symbol box.
#include <gtest/gtest.h>

#include <QTest>

#include <set>
#include <utility>

#include "dialogs/SymbolPictures.h"
#include "objects/GSymbol.h"
#include "objects/GSymbols.h"
#include "platform/RecordingCanvas.h"

namespace {

constexpr TColor kBackground = 0x00F0F0F0;

bool isShape(const std::string& op) {
  return op == "lineTo" || op == "rectangle" || op == "ellipse" || op == "polygon" || op == "polyline" ||
         op == "arc";
}

}  // namespace

TEST(SymbolTypePicture, TypesStandFiveToARowAtEverySize) {
  struct Case {
    int width, height, kind;
    TPixel centre;
  };
  const Case cases[] = {
      // 240 x 250: columns every 40 pixels, rows every (250 - 10) / 8 = 30 below 10.
      {240, 250, 1, {40, 40}},   {240, 250, 5, {200, 40}},  {240, 250, 6, {40, 70}},
      {240, 250, 17, {80, 130}}, {240, 250, 33, {120, 220}},
      // 301 x 335: 301 / 6 = 50 and 325 / 8 = 40, both truncated.
      {301, 335, 1, {50, 50}},   {301, 335, 5, {250, 50}},  {301, 335, 6, {50, 90}},
      {301, 335, 17, {100, 170}}, {301, 335, 33, {150, 290}},
      // Numbers that are no type stand nowhere.
      {240, 250, 0, {0, 0}},     {240, 250, 34, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " type " << c.kind);
    EXPECT_EQ(symbolTypeCentre(c.kind, c.width, c.height), c.centre);
  }
  for (const auto& [w, h] : {std::pair{240, 250}, std::pair{301, 335}}) {
    std::set<std::pair<int, int>> seen;
    for (int kind = 1; kind <= kSymbolKindCount; ++kind) {
      const TPixel p = symbolTypeCentre(kind, w, h);
      EXPECT_TRUE(seen.insert({p.x, p.y}).second) << kind;
      // Each centre picks its own type.
      EXPECT_EQ(symbolTypeAt(p.x, p.y, w, h), kind);
      EXPECT_EQ(symbolTypeArea(kind, w, h), (TRect{p.x - 8, p.y - 8, p.x + 8, p.y + 8}));
    }
  }
}

TEST(SymbolTypePicture, APointPicksTheTypeWhoseAreaHoldsItAndTheGapsPickNone) {
  struct Case {
    int x, y, kind;
  };
  const Case cases[] = {
      {40, 40, 1},  {32, 32, 1},  {48, 48, 1},   // the area's bounds count
      {49, 40, 0},  {40, 49, 0},  {31, 40, 0},   // just outside
      {60, 40, 0},                               // between types 1 and 2
      {40, 55, 0},                               // between rows 1 and 2
      {200, 70, 10}, {80, 220, 32},
      {160, 220, 0},                             // where a 34th type would stand
      {0, 0, 0},    {239, 249, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(symbolTypeAt(c.x, c.y, 240, 250), c.kind) << c.x << "," << c.y;
}

TEST(SymbolTypePicture, ArrowKeysStepThroughThePictureAndStopAtItsEdges) {
  struct Case {
    int kind, key, next;
  };
  const Case cases[] = {
      {7, Qt::Key_Left, 6},  {7, Qt::Key_Right, 8}, {7, Qt::Key_Up, 2},   {7, Qt::Key_Down, 12},
      {6, Qt::Key_Left, 6},  {5, Qt::Key_Right, 5}, {3, Qt::Key_Up, 3},   {30, Qt::Key_Down, 30},
      {33, Qt::Key_Right, 33}, {28, Qt::Key_Down, 33}, {0, Qt::Key_Down, 1}, {7, Qt::Key_A, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(symbolTypeStep(c.kind, c.key), c.next) << c.kind << " key " << c.key;
}

TEST(SymbolTypePicture, DrawsEveryTypeBlackAtSizeTenAndFramesThePickedOneInRed) {
  TSymbols prototypes;
  // A prototype's own size and colour do not show in the picture.
  prototypes.getPrototype(1)->setSize(30);
  prototypes.getPrototype(1)->setColor(clRed);
  TRecordingCanvas canvas;
  drawSymbolTypes(canvas, 240, 250, kBackground, [&](int kind) { return prototypes.getPrototype(kind); }, 7);

  const std::vector<TCanvasCall>& calls = canvas.calls();
  ASSERT_FALSE(calls.empty());
  // Cleared first, in the background colour.
  EXPECT_EQ(calls.front().op, "rectangle");
  EXPECT_EQ(calls.front().args, (std::vector<int>{0, 0, 240, 250}));
  EXPECT_EQ(calls.front().brush, (TCanvasBrush{kBackground, bsSolid}));
  // Type 1: a circle of radius 5 around (40, 40); type 12: a filled square of half side 4
  // around (80, 70); type 13's triangle is filled.
  const auto ellipses = canvas.callsOf("ellipse");
  ASSERT_FALSE(ellipses.empty());
  EXPECT_EQ(ellipses.front().args, (std::vector<int>{35, 35, 45, 45}));
  bool square12 = false;
  for (const auto& r : canvas.callsOf("rectangle"))
    if (r.args == std::vector<int>{76, 96, 84, 104} && r.brush.style == bsSolid) square12 = true;
  EXPECT_TRUE(square12) << canvas.dump().toStdString();

  // Every shape of a type in black; only the last call, the frame, in red.
  for (std::size_t i = 1; i + 1 < calls.size(); ++i)
    if (isShape(calls[i].op)) {
      EXPECT_EQ(calls[i].pen.color, clBlack) << describeCanvasCall(calls[i]).toStdString();
    }
  EXPECT_EQ(calls.back().op, "rectangle");
  EXPECT_EQ(calls.back().args, (std::vector<int>{72, 62, 88, 78}));  // type 7 at (80, 70), +-8
  EXPECT_EQ(calls.back().pen.color, clRed);
  EXPECT_EQ(calls.back().brush.style, bsClear);

  // Nothing is framed when no type is picked; the prototypes stay as they were.
  TRecordingCanvas unpicked;
  drawSymbolTypes(unpicked, 240, 250, kBackground, nullptr, 0);
  for (const auto& call : unpicked.calls()) EXPECT_NE(call.pen.color, clRed);
  EXPECT_EQ(prototypes.getPrototype(1)->getSize(), 30);
  EXPECT_EQ(prototypes.getPrototype(1)->getColor(), clRed);
}

TEST(SymbolTypePicture, TheSymbolBoxDrawsItsSymbolInTheMiddleInBothPasses) {
  TGSymbol symbol;
  symbol.setKind(26);  // triangle, left half filled: an outline (pass 2) and a fill (pass 1)
  symbol.setColor(0x00336699);
  symbol.setSize(20);
  symbol.setPixel(900, 900);  // wherever it stood, it is drawn in the box
  TRecordingCanvas canvas;
  drawSymbolInBox(canvas, symbol, 40, 40, kBackground);
  ASSERT_EQ(canvas.callsOf("polygon").size(), 1u);
  ASSERT_EQ(canvas.callsOf("polyline").size(), 1u);
  // Apex round(20 * 0.5333) = 11 above the centre (20, 20).
  EXPECT_EQ(canvas.callsOf("polyline").front().args.at(0), 20);
  EXPECT_EQ(canvas.callsOf("polyline").front().args.at(1), 9);
  EXPECT_EQ(canvas.callsOf("polygon").front().brush.color, 0x00336699u);
  EXPECT_EQ(symbol.getPixelX(), 900);
}
