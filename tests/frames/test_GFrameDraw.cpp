// The Cartesian frame's drawing, call by call on the recording canvas: sides, ticks, numbers and
// their corner rules, grids and their caps, texts and their anchors, pens on screen and printer.
#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <vector>

#include "frames/GFrame.h"
#include "platform/RecordingCanvas.h"
#include "support/ScriptedMessages.h"

namespace {

// PLEXA_TEST_DATA must expand to a string literal, because QStringLiteral builds its data at
// compile time and takes nothing else.
const QString kOrange = QStringLiteral(PLEXA_TEST_DATA) + QStringLiteral("/bmp_100x50_orange.bmp");

// The main window's layout at 100 %: frame (110,110)-(1010,760), W = 900, H = 650, so the
// small ticks are round(650 / 200) + 1 = 4 pixels long and the labelled ones 8.
constexpr int kLeft = 110, kTop = 110, kRight = 1010, kBottom = 760;
// The numbers are placed by this length too: those of the x axis start at row 760 + 8 = 768, those
// of the y axis end at column 110 - round(1.5 * 8) = 98.
constexpr int kT = 8;

// One recorded lineTo: it runs from the pen position before the call to the call's own arguments.
// Direction is kept, and the helpers rely on it to tell a grid line from a side.
struct Segment {
  int x1, y1, x2, y2;
  TCanvasPen pen;
};

// A test changes settings on the frame, calls draw(), then reads the recording through the helpers
// below. GoogleTest builds a new fixture for each test, so settings don't leak from one test to
// the next. The frame is declared after the canvas and is therefore destroyed before the canvas it
// points to.
class FrameDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    frame.setPixelRect({kLeft, kTop, kRight, kBottom});
    frame.setTarget(&canvas);
    // Every character 8 pixels wide, every text 16 high, whatever the font.
    canvas.setFixedMetrics(8, 16);
  }

  // Clearing first makes all counts belong to a single drawing. The default pass is 2 because pass
  // 1 draws nothing, as the last test of this namespace checks.
  void draw(bool print = false, int pass = 2) {
    canvas.clear();
    frame.drawIt(pass, print, kWideRect);
  }

  // Copies the lines in drawing order. Tests index into the result: entries 0 to 3 are the sides,
  // and the ticks begin at entry 4.
  std::vector<Segment> segments() const {
    std::vector<Segment> out;
    for (const TCanvasCall& c : canvas.callsOf("lineTo"))
      out.push_back({c.from.x, c.from.y, c.args[0], c.args[1], c.pen});
    return out;
  }

  int count(const std::function<bool(const Segment&)>& pred) const {
    int n = 0;
    for (const Segment& s : segments()) n += pred(s) ? 1 : 0;
    return n;
  }

  // Vertical segments leaving row y by `len` pixels (negative: upwards).
  int ticksAtRow(int y, int len) const {
    // The length must match exactly, so a labelled tick of 8 pixels isn't counted as a small one
    // of 4. A side running down from the top row isn't counted at the bottom row either, since the
    // starting row has to match.
    return count([&](const Segment& s) { return s.y1 == y && s.y2 == y + len && s.x1 == s.x2; });
  }
  // The same for horizontal segments leaving column x: a positive length runs to the right, a
  // negative one to the left.
  int ticksAtColumn(int x, int len) const {
    return count([&](const Segment& s) { return s.x1 == x && s.x2 == x + len && s.y1 == s.y2; });
  }

  // For a textOut call, args[0] is the left edge and args[1] the top of the text, which is what
  // the predicates test.
  std::vector<TCanvasCall> textsWhere(const std::function<bool(const TCanvasCall&)>& pred) const {
    std::vector<TCanvasCall> out;
    for (const TCanvasCall& c : canvas.callsOf("textOut"))
      if (pred(c)) out.push_back(c);
    return out;
  }
  // Returns the first exact match, or null if there is none. The pointer leads into the recording,
  // so it must be fetched again after the next draw(). Numbers such as "0" occur on both axes; to
  // pick one of them, use textsWhere with a position.
  const TCanvasCall* text(const QString& t) const {
    for (const TCanvasCall& c : canvas.calls())
      if (c.op == "textOut" && c.text == t) return &c;
    return nullptr;
  }
  // The numbers under the bottom side and left of the left side, in drawing order.
  QStringList xNumbers() const {
    QStringList out;
    for (const TCanvasCall& c : textsWhere([](const TCanvasCall& c) { return c.args[1] == kBottom + kT; }))
      out << c.text;
    return out;
  }
  // The left edge varies with the length of the number, so the right edge is matched instead: ".1"
  // is 16 pixels wide and starts at 82, and 82 + 16 = 98. This holds only with the fixed width of
  // 8 set in SetUp.
  QStringList yNumbers() const {
    QStringList out;
    // right edge of the text at left - round(1.5 * T)
    for (const TCanvasCall& c : textsWhere(
             [](const TCanvasCall& c) { return c.args[0] + 8 * c.text.size() == kLeft - 12; }))
      out << c.text;
    return out;
  }

  TMessageScope msgs;
  TRecordingCanvas canvas{96};
  TGFrame frame;
};

// What the default number format gives for 0 to 1 in steps of 0.1: no zero before the point, and
// no decimals on whole numbers.
const QStringList kTenths = {QStringLiteral("0"),  QStringLiteral(".1"), QStringLiteral(".2"), QStringLiteral(".3"),
                             QStringLiteral(".4"), QStringLiteral(".5"), QStringLiteral(".6"), QStringLiteral(".7"),
                             QStringLiteral(".8"), QStringLiteral(".9"), QStringLiteral("1")};

TEST_F(FrameDraw, DefaultFrameHas101SmallAnd11LabelledTicksPerSide) {
  draw();
  // Both ends of the range 0 to 1 get a tick: 1 / 0.01 + 1 = 101 small ones and 1 / 0.1 + 1 = 11
  // labelled ones. At a labelled position both are drawn, so the small count isn't reduced by 11.
  EXPECT_EQ(ticksAtRow(kBottom, -4), 101);
  EXPECT_EQ(ticksAtRow(kBottom, -kT), 11);
  EXPECT_EQ(ticksAtRow(kTop, 4), 101);
  EXPECT_EQ(ticksAtRow(kTop, kT), 11);
  EXPECT_EQ(ticksAtColumn(kLeft, 4), 101);
  EXPECT_EQ(ticksAtColumn(kLeft, kT), 11);
  EXPECT_EQ(ticksAtColumn(kRight, -4), 101);
  EXPECT_EQ(ticksAtColumn(kRight, -kT), 11);
  EXPECT_EQ(xNumbers(), kTenths);
  EXPECT_EQ(yNumbers(), kTenths);
  EXPECT_EQ(msgs->count(), 0);
}

TEST_F(FrameDraw, SidesAreTheFourEdgesOfTheRectangle) {
  draw();
  const std::vector<Segment> s = segments();
  ASSERT_GE(s.size(), 4u);
  // The drawing order is top, bottom, left, right, running rightwards or downwards.
  const int edges[4][4] = {{kLeft, kTop, kRight, kTop}, {kLeft, kBottom, kRight, kBottom},
                           {kLeft, kTop, kLeft, kBottom}, {kRight, kTop, kRight, kBottom}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(s[i].x1, edges[i][0]); EXPECT_EQ(s[i].y1, edges[i][1]);
    EXPECT_EQ(s[i].x2, edges[i][2]); EXPECT_EQ(s[i].y2, edges[i][3]);
    EXPECT_EQ(s[i].pen.width, 2);  // round(0.4 mm at 96 ppi) = round(1.51)
    EXPECT_EQ(s[i].pen.style, psSolid);
  }
}

TEST_F(FrameDraw, TickColumnsAndRowsTruncateTowardZero) {
  frame.setXLabel(0.3);
  draw();
  // 3 * 0.3 lands at 809.9999999999999 pixels: truncated to 809, where rounding would give 810.
  EXPECT_EQ(frame.tickColumn(3 * 0.3), kLeft + 809);
  EXPECT_EQ(frame.tickColumn(0.5), kLeft + 450);
  // Rows count upwards from the bottom side: 0.1 of 650 pixels is 65.
  EXPECT_EQ(frame.tickRow(0.1), kBottom - 65);
  EXPECT_EQ(frame.tickRow(1), kTop);
  // The drawn tick has to land on the column that tickColumn reports, so both must go through the
  // same truncation.
  EXPECT_EQ(count([](const Segment& s) { return s.x1 == kLeft + 809 && s.y1 == kBottom && s.y2 == kBottom - kT; }), 1);
}

TEST_F(FrameDraw, CornerNumbersAreShiftedLessThanTheOthers) {
  draw();
  struct Placed {
    QString text;
    int x, y;
  };
  // X: c - width div 2, at the left corner c - width div 4; row bottom + T.
  // Y: left - round(1.5 T) - width, row r - height div 2, at the bottom r - round(0.75 height).
  const Placed xs[] = {{"0", 110 - 2, 768}, {".1", 200 - 8, 768}, {".5", 560 - 8, 768}, {"1", 1010 - 4, 768}};
  // ".1" is 16 wide and sits at row 760 - 65 = 695. The top number has no corner rule of its own:
  // "1" is centred on row 110 like those between.
  const Placed ys[] = {{"0", 98 - 8, 760 - 12}, {".1", 98 - 16, 695 - 8}, {"1", 98 - 8, 110 - 8}};
  for (const Placed& p : xs) {
    // The row is part of the match because "0" and "1" appear on the y axis as well.
    const auto found = textsWhere([&](const TCanvasCall& c) { return c.text == p.text && c.args[1] == 768; });
    ASSERT_EQ(found.size(), 1u) << p.text.toStdString();
    EXPECT_EQ(found[0].args[0], p.x) << p.text.toStdString();
  }
  for (const Placed& p : ys) {
    const auto found = textsWhere([&](const TCanvasCall& c) { return c.text == p.text && c.args[0] == p.x; });
    ASSERT_EQ(found.size(), 1u) << p.text.toStdString();
    EXPECT_EQ(found[0].args[1], p.y) << p.text.toStdString();
  }
}

TEST_F(FrameDraw, NumbersUseTheFormatAndTheLabelFontOverAClearBrush) {
  frame.setXFormat(QStringLiteral("0.00"));
  frame.getXLabelFont()->setColor(0x00FF00);
  frame.setZoom(2);
  draw();
  // The format was set for x alone, so "0.50" can't be a number of the y axis, which still writes
  // ".5".
  const TCanvasCall* n = text(QStringLiteral("0.50"));
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->font.size, 22);  // round((12 - 2) * 2) + 2
  EXPECT_EQ(n->font.color, 0x00FF00u);
  EXPECT_EQ(n->brush.style, bsClear);
  EXPECT_EQ(n->font.escapement, 0);
  draw(true);
  EXPECT_EQ(text(QStringLiteral("0.50"))->font.size, 12);  // the printer scales by itself
}

TEST_F(FrameDraw, TickSeriesAreCappedAt2001AndGridsAt2000) {
  // Uncapped, this step would ask for 1 / 1e-6 + 1 = 1000001 ticks on a side.
  frame.setXInc(1e-6);
  frame.setXGrid(1e-6);
  frame.setXShowGrid(true);
  draw();
  EXPECT_EQ(ticksAtRow(kBottom, -4), 2001);
  EXPECT_EQ(ticksAtRow(kTop, 4), 2001);
  // A length of 110 - 760 = -650 selects full-height lines drawn upwards, which are the grid. The
  // left and right sides run downwards and so stay out of the count.
  EXPECT_EQ(ticksAtRow(kBottom, kTop - kBottom), 2000);
}

TEST_F(FrameDraw, GridLinesLieStrictlyInsideTheLimits) {
  frame.setXShowGrid(true);
  frame.setYShowGrid(true);
  draw();
  const auto vertical = [](const Segment& s) { return s.y1 == kBottom && s.y2 == kTop && s.x1 == s.x2; };
  // The top and bottom sides run from left to right just like the grid lines, so their rows have
  // to be excluded by hand.
  const auto horizontal = [](const Segment& s) { return s.x1 == kLeft && s.x2 == kRight && s.y1 == s.y2 && s.y1 != kTop && s.y1 != kBottom; };
  // The grid step is 0.1, which leaves .1 to .9 once the limits 0 and 1 are dropped.
  EXPECT_EQ(count(vertical), 9);
  EXPECT_EQ(count(horizontal), 9);
  for (const Segment& s : segments()) {
    if (!vertical(s) || s.x1 == kLeft || s.x1 == kRight) continue;
    EXPECT_EQ(s.pen.color, 12632256u);
    EXPECT_EQ(s.pen.style, psDot);
    EXPECT_EQ(s.pen.width, 1);  // 0.1 mm is less than a pixel; never thinner than 1
  }
  // With a step as long as the range, the candidates are 0 and 1, both on a side, so no line
  // remains.
  frame.setXGrid(1);
  frame.setYGrid(1);
  draw();
  EXPECT_EQ(count(vertical), 0);
  EXPECT_EQ(count(horizontal), 0);
}

TEST_F(FrameDraw, TernaryFrameDrawsNoAxes) {
  frame.setFrameType(3);
  frame.setXTitle(QStringLiteral("XT"));
  frame.setYTitle(QStringLiteral("YT"));
  frame.setTitle(QStringLiteral("Gibbs"));
  // The grid is switched on to show that a ternary frame ignores it: the count of four leaves no
  // room for ticks or grid lines.
  frame.setXShowGrid(true);
  draw();
  EXPECT_EQ(segments().size(), 4u);  // the sides only
  EXPECT_EQ(text(QStringLiteral("XT")), nullptr);
  EXPECT_EQ(text(QStringLiteral("YT")), nullptr);
  EXPECT_TRUE(xNumbers().isEmpty());
  EXPECT_NE(text(QStringLiteral("Gibbs")), nullptr);
  EXPECT_NE(text(QStringLiteral("Kalvio")), nullptr);
}

TEST_F(FrameDraw, SubtitleSplitsAtTheFirstSeparatorOnly) {
  // Centred on its anchor and 16 pixels high, a line's text starts 8 pixels above the anchor.
  frame.setSubtitle(QStringLiteral("Fe - C _ 1 bar _ air"));
  draw();
  const TCanvasCall* first = text(QStringLiteral("Fe - C"));
  const TCanvasCall* second = text(QStringLiteral("1 bar _ air"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->args[1], kTop - 40 - 8);
  EXPECT_EQ(second->args[1], kTop - 20 - 8);
  // The text has 11 characters, so it is 88 pixels wide and starts 44 to the left of the frame's
  // middle, (110 + 1010) / 2 = 560.
  EXPECT_EQ(second->args[0], 560 - 8 * 11 / 2);
  EXPECT_EQ(second->font.size, 14);
  EXPECT_EQ(second->font.styles, fsBold | fsItalic);
  // The separator includes its blanks: a bare underscore doesn't split, and the single line gets
  // an anchor of its own at 35 above the frame.
  frame.setSubtitle(QStringLiteral("Fe_C"));
  draw();
  ASSERT_NE(text(QStringLiteral("Fe_C")), nullptr);
  EXPECT_EQ(text(QStringLiteral("Fe_C"))->args[1], kTop - 35 - 8);
}

TEST_F(FrameDraw, TitleLogoDateAndFileNameSitAboveTheFrame) {
  frame.setTitle(QStringLiteral("Title"));
  frame.setDate(QStringLiteral("1 May"));
  frame.setFilename(QStringLiteral("a.fig"));
  draw();
  const TCanvasCall* title = text(QStringLiteral("Title"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->args[0], 560 - 20);
  EXPECT_EQ(title->args[1], kTop - 70 - 8);
  EXPECT_EQ(title->font.size, 20);
  EXPECT_EQ(title->font.color, 16711680u);
  const TCanvasCall* logo = text(QStringLiteral("Kalvio"));
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->args[0], kRight - 6 * 8);  // right-aligned on the right side
  EXPECT_EQ(logo->args[1], kTop - 15 - 8);
  const TCanvasCall* date = text(QStringLiteral("1 May"));
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->args[0], kRight - 5 * 8);
  EXPECT_EQ(date->args[1], kTop - 80 - 8);
  EXPECT_EQ(date->font.size, 6);
  EXPECT_EQ(date->font.color, 8421504u);
  EXPECT_EQ(date->font.name, QStringLiteral("Arial"));
  ASSERT_NE(text(QStringLiteral("a.fig")), nullptr);
  EXPECT_EQ(text(QStringLiteral("a.fig"))->args[1], kTop - 90 - 8);

  frame.setShowTitle(false);
  frame.setShowLogo(false);
  frame.setShowDate(false);
  draw();
  EXPECT_EQ(text(QStringLiteral("Title")), nullptr);
  EXPECT_EQ(text(QStringLiteral("Kalvio")), nullptr);
  EXPECT_EQ(text(QStringLiteral("1 May")), nullptr);
  // The file name doesn't depend on the three switches turned off above.
  EXPECT_NE(text(QStringLiteral("a.fig")), nullptr);
}

TEST_F(FrameDraw, TextSizesFollowTheFrameWidthAndTheDevice) {
  // Twice the scale takes the title from 20 to 40.
  frame.setXLength(4 * 217);  // s = 2
  frame.setTitle(QStringLiteral("T"));
  frame.setXTitle(QStringLiteral("XT"));
  frame.setYTitle(QStringLiteral("YT"));
  draw();
  EXPECT_EQ(text(QStringLiteral("T"))->font.size, 40);
  const TCanvasCall* xt = text(QStringLiteral("XT"));
  ASSERT_NE(xt, nullptr);
  EXPECT_EQ(xt->font.size, 28);  // round((15 - 2) * 2) + 2 on screen
  EXPECT_EQ(xt->args[1], kBottom + 55 - 8);
  const TCanvasCall* yt = text(QStringLiteral("YT"));
  ASSERT_NE(yt, nullptr);
  // Escapement is in tenths of a degree, so the y title is turned by 90 degrees and reads upwards.
  EXPECT_EQ(yt->font.escapement, 900);
  EXPECT_EQ(yt->font.size, 28);
  draw(true);
  // Fetched again because draw() has emptied the recording the old pointer led into.
  xt = text(QStringLiteral("XT"));
  ASSERT_NE(xt, nullptr);
  EXPECT_EQ(xt->font.size, 30);  // round(15 * 2) on the printer
  EXPECT_EQ(xt->args[1], kBottom + 40 - 8);
}

TEST_F(FrameDraw, HiddenBottomSideHidesXNumbersAndTitleButNotTopTicks) {
  frame.setXTitle(QStringLiteral("XT"));
  // Side 2 is the bottom one. Hiding it takes its ticks, numbers and title along, while the
  // opposite side keeps its own ticks.
  frame.setShow(2, false);
  draw();
  EXPECT_TRUE(xNumbers().isEmpty());
  EXPECT_EQ(text(QStringLiteral("XT")), nullptr);
  EXPECT_EQ(ticksAtRow(kBottom, -4), 0);
  EXPECT_EQ(ticksAtRow(kTop, 4), 101);
  EXPECT_EQ(ticksAtRow(kTop, kT), 11);
  EXPECT_EQ(yNumbers(), kTenths);
}

TEST_F(FrameDraw, WithoutLabelingTheTicksStayAndTheNumbersGo) {
  frame.setLabeling(false);
  draw();
  EXPECT_TRUE(xNumbers().isEmpty());
  EXPECT_TRUE(yNumbers().isEmpty());
  EXPECT_EQ(ticksAtRow(kBottom, -kT), 11);
}

TEST_F(FrameDraw, UserBitmapLogo) {
  // This particular name switches the logo from text to a picture. Until a file is set, neither is
  // drawn.
  frame.setLogo(QStringLiteral("User Bitmap"));
  draw();
  EXPECT_EQ(text(QStringLiteral("User Bitmap")), nullptr);
  EXPECT_TRUE(canvas.callsOf("stretchDraw").empty());

  frame.setLogoFile(kOrange);  // 100 x 50
  draw();
  const auto pictures = canvas.callsOf("stretchDraw");
  ASSERT_EQ(pictures.size(), 1u);
  // scale (900 div 18) / 50 = 1; anchor (1010 - 100, 110 - 50 - 900 div 100)
  EXPECT_EQ(pictures[0].args, (std::vector<int>{910, 51, 1010, 101}));
  // The picture is stretched without a transparent colour.
  EXPECT_FALSE(pictures[0].transparent.has_value());
  EXPECT_EQ(frame.getLogoBitmap()->getScale(), 1);
}

TEST_F(FrameDraw, BlackAndWhiteDrawsEverythingBlack) {
  frame.setXLineColor(0x0000FF);
  frame.setYLineColor(0x00FF00);
  frame.setXShowGrid(true);
  frame.setYShowGrid(true);
  frame.setTitle(QStringLiteral("T"));
  frame.setDate(QStringLiteral("D"));
  frame.setXTitle(QStringLiteral("X"));
  frame.setBlackWhite(true);
  draw();
  // The loops below would pass on an empty recording, so a minimum count is demanded first. The
  // two axes alone give 22 numbers.
  ASSERT_GT(segments().size(), 100u);
  for (const Segment& s : segments()) EXPECT_EQ(s.pen.color, clBlack);
  const auto texts = canvas.callsOf("textOut");
  ASSERT_GT(texts.size(), 20u);
  for (const TCanvasCall& c : texts) EXPECT_EQ(c.font.color, clBlack) << c.text.toStdString();
}

TEST_F(FrameDraw, PensOnScreenAndOnThePrinter) {
  frame.setPenMode(pmXor);
  frame.setZoom(2);
  draw();
  std::vector<Segment> s = segments();
  EXPECT_EQ(s[0].pen.width, 3);  // round(0.4 * 96 / 25.4 * 2) = round(3.02)
  EXPECT_EQ(s[0].pen.mode, pmXor);
  // ticks: (0.4 + 0.4) / 2 mm
  const Segment tick = s[4];
  EXPECT_EQ(tick.pen.width, 3);

  TRecordingCanvas printer(600);
  printer.setFixedMetrics(8, 16);
  frame.setTarget(&printer);
  // drawIt is called directly because draw() and the segment helpers work on the 96 ppi canvas,
  // not on this one.
  frame.drawIt(2, true, kWideRect);
  const auto lines = printer.callsOf("lineTo");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].pen.width, 9);  // round(600 / 25.4 * 0.4), the zoom not applied
  // The printer gets pmCopy although the frame is still set to pmXor.
  EXPECT_EQ(lines[0].pen.mode, pmCopy);
}

TEST_F(FrameDraw, ZeroExtentWarnsAtEachDrawingAndStillDraws) {
  // XMin is 0 by default, so this makes the extent zero. Two drawings must give two warnings, as
  // the message isn't suppressed after the first.
  frame.setXMax(0);
  draw();
  draw();
  EXPECT_EQ(msgs->texts(), (QStringList{QStringLiteral("XMax-XMin = 0!"), QStringLiteral("XMax-XMin = 0!")}));
  EXPECT_EQ(msgs->last().kind, TMsgKind::Warning);
  EXPECT_EQ(msgs->last().buttons, TMsgButtons::OK);
  msgs->clear();
  // The x range is restored first, so that the y warning is the only one expected.
  frame.setXMax(1);
  frame.setYMin(1);
  draw();
  EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("YMax-YMin = 0!")});
}

TEST_F(FrameDraw, NothingIsDrawnInPassOneWithoutTargetOrWhenHidden) {
  draw(false, 1);
  EXPECT_TRUE(canvas.calls().empty());
  frame.setVisible(false);
  draw();
  EXPECT_TRUE(canvas.calls().empty());
  // Made visible again so that the missing target is the sole reason for the empty recording.
  frame.setVisible(true);
  frame.setTarget(nullptr);
  draw();
  EXPECT_TRUE(canvas.calls().empty());
}

}  // namespace

namespace {

// min + k * step carries rounding noise: 7 * 0.1 is just above 0.7 and 3 * 0.3 just below 0.9.
TEST_F(FrameDraw, AFittingStepEndsOnItsLastTickAndDrawsNoGridOnASide) {
  frame.setXMax(0.7);
  frame.setYMax(0.9);
  frame.setYLabel(0.3);
  frame.setYInc(0.1);
  frame.setYGrid(0.3);
  frame.setXShowGrid(true);
  frame.setYShowGrid(true);
  draw();
  EXPECT_EQ(ticksAtRow(kBottom, -kT), 8);
  EXPECT_EQ(ticksAtRow(kTop, kT), 8);
  // 0.7 / 0.01 + 1 = 71: the small ticks reach the maximum too.
  EXPECT_EQ(ticksAtRow(kBottom, -4), 71);
  EXPECT_EQ(xNumbers(), (QStringList{"0", ".1", ".2", ".3", ".4", ".5", ".6", ".7"}));
  const TCanvasCall* last = text(QStringLiteral(".7"));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->args[0], kRight - 8);  // centred on the right side
  EXPECT_EQ(ticksAtColumn(kLeft, kT), 4);
  EXPECT_EQ(yNumbers(), (QStringList{"0", ".3", ".6", ".9"}));
  // The last labelled tick of the top side must start exactly in the right corner, although 7 *
  // 0.1 is slightly more than the maximum.
  EXPECT_EQ(count([](const Segment& s) { return s.x1 == kRight && s.y1 == kTop && s.y2 == kTop + kT; }), 1);

  // Grid lines lie inside, none on or a pixel from a side.
  const auto vertical = [](const Segment& s) { return s.y1 == kBottom && s.y2 == kTop && s.x1 == s.x2; };
  const auto horizontal = [](const Segment& s) { return s.x1 == kLeft && s.x2 == kRight && s.y1 == s.y2; };
  int inside = 0;
  for (const Segment& s : segments()) {
    if (vertical(s) && s.x1 != kLeft && s.x1 != kRight) {
      // The margin of one pixel catches rounding noise: 3 * 0.3 is just below 0.9, and truncation
      // would put such a line at row 111, right beside the top side.
      EXPECT_GT(s.x1, kLeft + 1);
      EXPECT_LT(s.x1, kRight - 1);
      ++inside;
    }
    if (horizontal(s) && s.y1 != kTop && s.y1 != kBottom) {
      EXPECT_GT(s.y1, kTop + 1);
      EXPECT_LT(s.y1, kBottom - 1);
      ++inside;
    }
  }
  // Six vertical lines at .1 to .6 and two horizontal ones at .3 and .6.
  EXPECT_EQ(inside, 6 + 2);
}

TEST_F(FrameDraw, AStepThatDoesNotFitStopsBelowTheMaximum) {
  frame.setXLabel(0.3);  // 0, .3, .6; 0.9 lies beyond 1 by far more than the rounding
  draw();
  EXPECT_EQ(ticksAtRow(kBottom, -kT), 4);
  EXPECT_EQ(xNumbers(), (QStringList{"0", ".3", ".6", ".9"}));
  // The next multiple, 1.2, is past the maximum of 1, so the series ends at .8 and the right
  // corner gets no number.
  frame.setXLabel(0.4);
  draw();
  EXPECT_EQ(xNumbers(), (QStringList{"0", ".4", ".8"}));
}

}  // namespace
