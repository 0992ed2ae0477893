// Symbols as a person sees them: all 33 kinds rendered through the painter canvas into
// symbols.png, once plain and once with error bars of the three types, with checks of where the
// ink went (filled halves on the right side, hollow shapes hollow, bars where their corners are).
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

#include "objects/GSymbol.h"
#include "platform/QPainterCanvas.h"

namespace {

constexpr int kColumns = 11;
constexpr int kCellW = 96;
constexpr int kCellH = 80;
constexpr int kLeft = 70;
constexpr int kTop = 60;
constexpr int kBlockGap = 30;
constexpr TColor kInk = 0x00802000;   // dark blue
constexpr TColor kBars = 0x000000C0;  // red

// Centre of kind k (1..33) in block 0 (plain) or 1 (with bars).
QPoint centre(int kind, int block) {
  const int i = kind - 1;
  return {kLeft + (i % kColumns) * kCellW, kTop + block * (3 * kCellH + kBlockGap) + (i / kColumns) * kCellH};
}

TColor at(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return static_cast<TColor>(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
}

// Width and height of the pixels of one colour inside the cell around c.
QSize inkSize(const QImage& image, QPoint c, TColor color) {
  QRect box;
  for (int y = c.y() - kCellH / 2 + 2; y < c.y() + kCellH / 2 - 2; ++y)
    for (int x = c.x() - kCellW / 2 + 2; x < c.x() + kCellW / 2 - 2; ++x)
      if (at(image, x, y) == color) box |= QRect(x, y, 1, 1);
  return box.size();
}

}  // namespace

TEST(TGSymbolRender, AllKindsPlainAndWithErrorBars) {
  QImage image(1100, 560, QImage::Format_RGB32);
  image.fill(Qt::white);
  std::vector<std::unique_ptr<TGSymbol>> symbols;
  {
    TQPainterCanvas canvas(&image, 96);
    for (int block = 0; block < 2; ++block) {
      for (int kind = 1; kind <= 33; ++kind) {
        const QPoint c = centre(kind, block);
        auto s = std::make_unique<TGSymbol>();
        s->setKind(kind);
        s->setSize(20);
        s->setColor(kInk);
        s->setPixel(c.x(), c.y());
        if (block == 1) {
          TGError bars;
          bars.setType((kind - 1) % 3);
          bars.setPenColor(kBars);
          bars.setThickness(0.3);  // 1 pixel at 96 ppi
          s->setErrorBars(&bars);
          // The figure turns the offsets into these pixels before it draws.
          const bool plus = bars.getType() == TGError::typePlus;
          const QPoint px[4] = {plus ? QPoint(-30, 0) : QPoint(-30, -25), plus ? QPoint(0, -25) : QPoint(30, -25),
                                plus ? QPoint(0, 25) : QPoint(-30, 25), plus ? QPoint(30, 0) : QPoint(30, 25)};
          for (int i = 1; i <= 4; ++i) s->getErrorBars()->getCorner(i)->setPixel(c.x() + px[i - 1].x(), c.y() + px[i - 1].y());
        }
        s->setTarget(&canvas);
        symbols.push_back(std::move(s));
      }
    }
    for (int pass = 1; pass <= 2; ++pass)
      for (auto& s : symbols) s->drawIt(pass, false, TRect{0, 0, 1099, 559});
    canvas.setFont(TCanvasFont{});
    for (int block = 0; block < 2; ++block)
      for (int kind = 1; kind <= 33; ++kind) {
        const QPoint c = centre(kind, block);
        canvas.textOut(c.x() - 44, c.y() - 38, QString::number(kind));
      }
  }
  QDir().mkpath(QStringLiteral(PLEXA_TEST_OUTPUT));
  ASSERT_TRUE(image.save(QStringLiteral(PLEXA_TEST_OUTPUT "/symbols.png")));

  // Filled shapes are solid at the centre, hollow ones are not.
  for (int kind : {11, 12, 13, 14, 15, 20, 25}) {
    const QPoint c = centre(kind, 0);
    EXPECT_EQ(at(image, c.x(), c.y()), kInk) << "kind " << kind;
  }
  for (int kind : {1, 2, 3, 4, 5, 10}) {
    const QPoint c = centre(kind, 0);
    EXPECT_EQ(at(image, c.x(), c.y()), clWhite) << "kind " << kind;
  }
  // The size of the ink: a size-20 big circle is 20 pixels across, a triangle 20 wide and
  // a + round(20 * 0.533) + round(20 / 3) = 11 + 7 = 18 high (plus its pen).
  EXPECT_NEAR(inkSize(image, centre(1, 0), kInk).width(), 20, 1);
  EXPECT_NEAR(inkSize(image, centre(1, 0), kInk).height(), 20, 1);
  EXPECT_NEAR(inkSize(image, centre(3, 0), kInk).width(), 21, 1);
  EXPECT_NEAR(inkSize(image, centre(3, 0), kInk).height(), 19, 1);

  // Half-filled kinds: ink in the filled half, white in the other, 5 pixels from the centre.
  struct Half {
    int kind;
    int fx, fy;  // direction of the filled half
  } halves[] = {{16, 0, -1}, {17, 0, 1}, {18, -1, 0}, {19, 1, 0}, {21, 0, -1}, {22, 0, 1},
                {23, -1, 0}, {24, 1, 0}, {30, 0, -1}, {31, 0, 1},  {32, -1, 0}, {33, 1, 0}};
  for (const Half& h : halves) {
    const QPoint c = centre(h.kind, 0);
    EXPECT_EQ(at(image, c.x() + 4 * h.fx, c.y() + 4 * h.fy), kInk) << "kind " << h.kind;
    EXPECT_EQ(at(image, c.x() - 4 * h.fx, c.y() - 4 * h.fy), clWhite) << "kind " << h.kind;
  }
  for (int kind : {26, 27, 28, 29}) {
    const QPoint c = centre(kind, 0);
    const int side = (kind == 26 || kind == 28) ? -1 : 1;
    const int y = kind <= 27 ? c.y() + 3 : c.y() - 3;
    EXPECT_EQ(at(image, c.x() + 3 * side, y), kInk) << "kind " << kind;
    EXPECT_EQ(at(image, c.x() - 3 * side, y), clWhite) << "kind " << kind;
  }

  // Error bars: "I" caps and stem (kind 1), polygon sides (kind 2), "+" arms (kind 3). Without
  // bars the same places stay white.
  struct Bar {
    int kind;
    int dx, dy;
  } bars[] = {{1, -20, -25}, {1, 20, 25}, {1, 0, -18}, {1, 0, 18},  {2, -30, 0}, {2, 30, 10},
              {2, 0, -25},   {3, -22, 0}, {3, 22, 0},  {3, 0, -22}, {3, 0, 22}};
  for (const Bar& b : bars) {
    const QPoint with = centre(b.kind, 1);
    const QPoint without = centre(b.kind, 0);
    EXPECT_EQ(at(image, with.x() + b.dx, with.y() + b.dy), kBars) << "kind " << b.kind << " at " << b.dx << "," << b.dy;
    EXPECT_EQ(at(image, without.x() + b.dx, without.y() + b.dy), clWhite) << "kind " << b.kind;
  }
}
