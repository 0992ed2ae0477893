// What a person sees of the default frame with grids and titles, rendered through the Qt
// canvas at the main window's layout at 100 % (written to test-output/frame.png).
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QRect>

#include <functional>

#include "frames/GFrame.h"
#include "platform/QPainterCanvas.h"
#include "support/ScriptedMessages.h"

namespace {

int countPixels(const QImage& image, const QRect& area, const std::function<bool(const QColor&)>& pred) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += pred(image.pixelColor(x, y)) ? 1 : 0;
  return n;
}

bool isWhite(const QColor& c) { return c.red() == 255 && c.green() == 255 && c.blue() == 255; }
bool isDark(const QColor& c) { return c.red() < 100 && c.green() < 100 && c.blue() < 100; }
bool isBluish(const QColor& c) { return c.blue() > 150 && c.red() < 120 && c.green() < 120; }
bool isNavyish(const QColor& c) { return c.blue() > 60 && c.red() < 60 && c.green() < 60; }
bool isSilverish(const QColor& c) {
  return c.red() > 150 && c.red() < 230 && std::abs(c.red() - c.blue()) < 20 && std::abs(c.red() - c.green()) < 20;
}

TEST(FrameRender, DefaultFrameWithGridsAndTitles) {
  TMessageScope msgs;
  QImage image(1100, 850, QImage::Format_RGB32);
  image.fill(Qt::white);
  TGFrame frame;
  frame.setPixelRect({110, 110, 1010, 760});
  frame.setXShowGrid(true);
  frame.setYShowGrid(true);
  frame.setTitle(QStringLiteral("Fe - C phase diagram"));
  frame.setSubtitle(QStringLiteral("Calculated _ 1 bar"));
  frame.setXTitle(QStringLiteral("Mass fraction C"));
  frame.setYTitle(QStringLiteral("T / K"));
  frame.setDate(QStringLiteral("1 May 2024"));
  frame.setFilename(QStringLiteral("fe-c.fig"));
  {
    TQPainterCanvas canvas(&image, 96);
    frame.setTarget(&canvas);
    frame.drawIt(1, false, kWideRect);
    frame.drawIt(2, false, kWideRect);
    frame.setTarget(nullptr);
  }
  const QString dir = QStringLiteral(PLEXA_TEST_OUTPUT);
  QDir().mkpath(dir);
  ASSERT_TRUE(image.save(dir + QStringLiteral("/frame.png")));
  EXPECT_EQ(msgs->count(), 0);

  // The sides are black, the inside between grid lines white.
  EXPECT_TRUE(isDark(image.pixelColor(110, 400)));
  EXPECT_TRUE(isDark(image.pixelColor(1010, 400)));
  EXPECT_TRUE(isDark(image.pixelColor(600, 110)));
  EXPECT_TRUE(isDark(image.pixelColor(600, 760)));
  EXPECT_TRUE(isWhite(image.pixelColor(155, 400)));
  EXPECT_TRUE(isWhite(image.pixelColor(700, 600)));
  // Dotted silver grid lines at x = 200 and y = 695 (v = 0.1), white between the dots.
  const QRect verticalGrid(200, 130, 1, 600);
  EXPECT_GT(countPixels(image, verticalGrid, isSilverish), 100);
  EXPECT_GT(countPixels(image, verticalGrid, isWhite), 100);
  EXPECT_GT(countPixels(image, QRect(130, 695, 860, 1), isSilverish), 100);
  // The blue title above the frame, the navy Y title left of it, the black logo top right.
  EXPECT_GT(countPixels(image, QRect(300, 15, 500, 50), isBluish), 200);
  EXPECT_GT(countPixels(image, QRect(5, 330, 45, 200), isNavyish), 50);
  EXPECT_GT(countPixels(image, QRect(850, 75, 160, 35), isDark), 50);
  // Numbers under the bottom side and left of the left side.
  EXPECT_GT(countPixels(image, QRect(185, 766, 30, 25), isDark), 10);
  EXPECT_GT(countPixels(image, QRect(60, 685, 40, 20), isDark), 10);
  // Nothing below the X title or right of the frame.
  EXPECT_EQ(countPixels(image, QRect(0, 840, 1100, 10), [](const QColor& c) { return !isWhite(c); }), 0);
  EXPECT_EQ(countPixels(image, QRect(1020, 120, 80, 640), [](const QColor& c) { return !isWhite(c); }), 0);
}

}  // namespace
