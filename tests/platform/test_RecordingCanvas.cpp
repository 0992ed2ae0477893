// The recording canvas: what other suites read back from it must be exactly what was drawn.
#include <gtest/gtest.h>

#include "platform/RecordingCanvas.h"

namespace {

// Draws on a TRecordingCanvas and reads the log back. Shape, text, picture and refresh calls each
// add an entry holding the arguments and a copy of the pen, brush or font in force at that moment,
// while setters change just the state that later entries copy. The metrics tests set a font first
// and then measure text, since sizes follow from the font, the canvas resolution and any fixed
// metrics.
TEST(RecordingCanvas, RecordsGeometryStateAndPenPosition) {
  TRecordingCanvas c;
  c.setPenColor(clRed);
  c.setPenMode(pmXor);
  c.moveTo(1, 2);
  c.lineTo(3, 4);
  c.setPenWidth(3);
  c.lineTo(5, 6);
  c.polygon({{0, 0}, {10, 0}, {5, 8}});
  c.setBrushStyle(bsClear);
  c.rectangle(1, 2, 30, 40);
  c.arc(0, 0, 10, 10, 10, 5, 0, 5);

  // Six entries: moveTo, two lineTo, polygon, rectangle and arc. The four setter calls add none.
  // The assert stops the test before the entries are read by index.
  ASSERT_EQ(c.calls().size(), 6u) << c.dump().toStdString();
  const auto lines = c.callsOf("lineTo");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].from, (TPixel{1, 2}));
  EXPECT_EQ(lines[0].args, (std::vector<int>{3, 4}));
  // The first line was drawn before setPenWidth(3), so its entry must keep the starting width 1
  // and not follow the later change.
  EXPECT_EQ(lines[0].pen.width, 1);
  EXPECT_EQ(lines[1].from, (TPixel{3, 4}));
  EXPECT_EQ(lines[1].pen.width, 3);
  EXPECT_EQ(lines[1].pen.color, clRed);
  EXPECT_EQ(lines[1].pen.mode, pmXor);
  EXPECT_EQ(c.penPos(), (TPixel{5, 6}));

  EXPECT_EQ(c.calls()[0].op, "moveTo");
  EXPECT_EQ(c.calls()[0].args, (std::vector<int>{1, 2}));
  EXPECT_EQ(c.callsOf("polygon")[0].args, (std::vector<int>{0, 0, 10, 0, 5, 8}));
  EXPECT_EQ(c.callsOf("polygon")[0].brush.style, bsSolid);
  EXPECT_EQ(c.callsOf("rectangle")[0].brush.style, bsClear);
  EXPECT_EQ(c.callsOf("arc")[0].args, (std::vector<int>{0, 0, 10, 10, 10, 5, 0, 5}));

  // One text line per call and no newline after the last, or the split would give 7 parts.
  EXPECT_EQ(c.dump().split(QLatin1Char('\n')).size(), 6);
  EXPECT_TRUE(c.dump().contains(QStringLiteral("lineTo (1,2)->(3,4) pen=")));

  c.clear();
  EXPECT_TRUE(c.calls().empty());
  EXPECT_EQ(c.penPos(), (TPixel{5, 6})) << "clear forgets calls, not the drawing state";
}

TEST(RecordingCanvas, TextPicturesAndPixels) {
  TRecordingCanvas c;
  TCanvasFont f;
  f.size = 12;
  f.escapement = 900;
  c.setFont(f);
  c.textOut(7, 8, QStringLiteral("ab"));
  c.textRect(TRect{1, 2, 3, 4}, 5, 6, QStringLiteral("cd"));
  QImage img(4, 2, QImage::Format_RGB32);
  c.stretchDraw(TRect{0, 0, 40, 20}, img, clWhite);
  c.stretchDraw(TRect{0, 0, 4, 2}, img);
  c.refresh();

  ASSERT_EQ(c.calls().size(), 5u);
  EXPECT_EQ(c.calls()[0].text, QStringLiteral("ab"));
  EXPECT_EQ(c.calls()[0].font.escapement, 900);
  EXPECT_EQ(c.calls()[1].args, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(c.calls()[2].pictureSize, QSize(4, 2));
  EXPECT_EQ(c.calls()[2].transparent, std::optional<TColor>(clWhite));
  EXPECT_FALSE(c.calls()[3].transparent.has_value());
  EXPECT_EQ(c.calls()[4].op, "refresh");

  // A pixel that was not set reads as white, even inside the area the pictures above were drawn
  // to.
  EXPECT_EQ(c.pixel(3, 3), clWhite);
  c.setPixelColor(3, 3, clRed);
  EXPECT_EQ(c.pixel(3, 3), clRed);
  EXPECT_EQ(c.pixel(3, 4), clWhite);
}

// Expected sizes for one font: height is |size| * ppi / 72, rounded, and character width is half
// the height but at least 1. So 12 at 120 ppi gives 20 and 10, and size 0 gives 0 and 1.
struct MetricsCase {
  int ppi;
  int size;
  int height;
  int charWidth;
};

class RecordingCanvasMetrics : public ::testing::TestWithParam<MetricsCase> {};

TEST_P(RecordingCanvasMetrics, FollowTheFixedRule) {
  const MetricsCase m = GetParam();
  TRecordingCanvas c(m.ppi);
  TCanvasFont f;
  f.size = m.size;
  c.setFont(f);
  EXPECT_EQ(c.textHeight(QStringLiteral("x")), m.height);
  EXPECT_EQ(c.textWidth(QStringLiteral("abc")), 3 * m.charWidth);
  EXPECT_EQ(c.textWidth(QString()), 0);
  f.escapement = 450;
  c.setFont(f);
  EXPECT_EQ(c.textHeight(QStringLiteral("x")), m.height) << "escapement keeps the metrics";
}

INSTANTIATE_TEST_SUITE_P(Sizes, RecordingCanvasMetrics,
                         ::testing::Values(MetricsCase{96, 12, 16, 8},
                                           MetricsCase{96, -12, 16, 8},   // negative: cell height
                                           MetricsCase{96, 9, 12, 6},
                                           MetricsCase{96, 3, 4, 2},      // 3*96/72 = 4
                                           MetricsCase{96, 1, 1, 1},      // 1.33 -> 1, width at least 1
                                           MetricsCase{96, 0, 0, 1},
                                           MetricsCase{120, 12, 20, 10},
                                           MetricsCase{144, 3, 6, 3},
                                           MetricsCase{48, 9, 6, 3}));    // 6.0 exactly

TEST(RecordingCanvas, HalfPixelHeightsRoundToEven) {
  // 72 ppi -> size * 1, no halves; 36 ppi -> size / 2: 5 -> 2.5 -> 2, 7 -> 3.5 -> 4.
  TRecordingCanvas c(36);
  TCanvasFont f;
  f.size = 5;
  c.setFont(f);
  EXPECT_EQ(c.textHeight(QStringLiteral("x")), 2);
  f.size = 7;
  c.setFont(f);
  EXPECT_EQ(c.textHeight(QStringLiteral("x")), 4);
}

TEST(RecordingCanvas, FixedMetricsOverrideAndReset) {
  TRecordingCanvas c;
  TCanvasFont f;
  f.size = 12;
  c.setFont(f);
  c.setFixedMetrics(5, 11);
  EXPECT_EQ(c.textWidth(QStringLiteral("abcd")), 20);
  EXPECT_EQ(c.textHeight(QStringLiteral("abcd")), 11);
  // Zeros switch back to the font rule: size 12 is 16 high and 8 wide again, so four characters
  // take 32.
  c.setFixedMetrics(0, 0);
  EXPECT_EQ(c.textWidth(QStringLiteral("abcd")), 32);
  EXPECT_EQ(c.textHeight(QStringLiteral("abcd")), 16);
}

}  // namespace
