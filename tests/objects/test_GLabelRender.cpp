// Labels as a person sees them: subscripts, superscripts, rotation and the three alignments
// rendered through the painter canvas into labels.png, with a few checks of where the ink went.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <cstdlib>
#include <memory>
#include <vector>

#include "objects/GLabel.h"
#include "platform/QPainterCanvas.h"

namespace {

constexpr int kGuideX = 470;

// The box of every non-white pixel inside area (an empty rectangle when there is none).
QRect inkBox(const QImage& image, const QRect& area) {
  QRect box;
  const QRect a = area.intersected(image.rect());
  for (int y = a.top(); y <= a.bottom(); ++y) {
    for (int x = a.left(); x <= a.right(); ++x) {
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// The columns a piece covers after layout (left-to-right labels only).
QRect pieceColumns(const TGLabel& l, int index, int top, int bottom) {
  const TGTPos* p = l.getPieceAt(index);
  const int left = p->corners[TGTPos::TopLeft].x;
  const int right = p->corners[TGTPos::TopRight].x - 1;
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

struct Sample {
  const char* text;
  int x, y;
  int size;
  TColor color;
  int alignment;
  double angle;
};

}  // namespace

TEST(TGLabelRender, SubscriptsSuperscriptsRotationAndAlignment) {
  QImage image(640, 400, QImage::Format_RGB32);
  image.fill(Qt::white);

  const Sample samples[] = {
      {"H{2}O", 30, 50, 20, clBlack, 0, 0},                 // 0: subscript
      {"10}-3{ Pa", 30, 130, 20, 0x800000, 0, 0},           // 1: superscript
      {"Fe{2}O{3} + CO}}2+{{", 30, 210, 16, 0x008000, 0, 0},  // 2: both, and a level 2
      {"left", kGuideX, 60, 18, clBlack, 0, 0},             // 3
      {"centred", kGuideX, 120, 18, clBlack, 1, 0},         // 4
      {"right", kGuideX, 180, 18, clBlack, 2, 0},           // 5
      {"turned 30}o{", 60, 350, 18, clRed, 0, 29.6},        // 6
      {"up 90", 600, 380, 18, clBlue, 0, 90},               // 7
  };
  std::vector<std::unique_ptr<TGLabel>> labels;
  {
    TQPainterCanvas canvas(&image, 96);
    // The alignment guide through the three anchors.
    canvas.setPenColor(clSilver);
    canvas.moveTo(kGuideX, 20);
    canvas.lineTo(kGuideX, 220);
    for (const Sample& s : samples) {
      auto l = std::make_unique<TGLabel>();
      l->setTarget(&canvas);
      l->setText(QString::fromUtf8(s.text));
      l->setPixel(s.x, s.y);
      l->setFontSize(s.size);
      l->setColor(s.color);
      l->setAlignment(s.alignment);
      l->setAngle(s.angle);
      l->drawIt(2, false, kWideRect);
      labels.push_back(std::move(l));
    }
    for (auto& l : labels) l->setTarget(nullptr);
  }
  const QString dir = QStringLiteral(PLEXA_TEST_OUTPUT);
  QDir().mkpath(dir);
  ASSERT_TRUE(image.save(dir + QStringLiteral("/labels.png")));

  // Subscript: the "2" of H2O ends lower than the H and starts lower than its top.
  {
    const TGLabel& l = *labels[0];
    const QRect h = inkBox(image, pieceColumns(l, 0, 0, 100));
    const QRect two = inkBox(image, pieceColumns(l, 1, 0, 100));
    ASSERT_FALSE(h.isEmpty());
    ASSERT_FALSE(two.isEmpty());
    EXPECT_GT(two.bottom(), h.bottom());
    EXPECT_GT(two.top(), h.top());
    EXPECT_LT(two.height(), h.height());
  }
  // Superscript: the "-3" sits higher than the "10" and is smaller.
  {
    const TGLabel& l = *labels[1];
    const QRect ten = inkBox(image, pieceColumns(l, 0, 80, 180));
    const QRect exp = inkBox(image, pieceColumns(l, 1, 80, 180));
    ASSERT_FALSE(ten.isEmpty());
    ASSERT_FALSE(exp.isEmpty());
    EXPECT_LT(exp.top(), ten.top());
    EXPECT_LT(exp.bottom(), ten.bottom());
  }
  // Alignment: ink right of the guide, across it, left of it.
  {
    const QRect left = inkBox(image, QRect(300, 40, 340, 40));
    const QRect centred = inkBox(image, QRect(300, 100, 340, 40));
    const QRect right = inkBox(image, QRect(300, 160, 340, 40));
    EXPECT_GE(left.left(), kGuideX);
    EXPECT_LT(centred.left(), kGuideX - 10);
    EXPECT_GT(centred.right(), kGuideX + 10);
    EXPECT_LE(std::abs((kGuideX - centred.left()) - (centred.right() - kGuideX)), 4);
    EXPECT_LE(right.right(), kGuideX + 1);  // the guide line itself is silver
    EXPECT_LT(right.left(), kGuideX - 20);
  }
  // Rotation: the 90 degree label runs upwards from its anchor, the 30 degree one rises to the right.
  {
    const QRect up = inkBox(image, QRect(560, 230, 80, 170));
    ASSERT_FALSE(up.isEmpty());
    EXPECT_GT(up.height(), 2 * up.width());
    EXPECT_LE(up.bottom(), 381);
    const QRect turned = inkBox(image, QRect(40, 230, 300, 140));
    ASSERT_FALSE(turned.isEmpty());
    EXPECT_GT(turned.height(), 40);
    EXPECT_LT(turned.top(), 350 - 40);
    // The rectangle of the rotated label covers its ink.
    const TRect r = labels[6]->getHighlightedRectangle();
    EXPECT_LE(r.Left, turned.left() + 1);
    EXPECT_GE(r.Right, turned.right() - 1);
    EXPECT_LE(r.Top, turned.top() + 1);
  }
}
