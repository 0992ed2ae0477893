// The reciprocal square inside a figure: cropping the figure's items to the shown rectangle (and
// taking the crop back), and
// the picture a person opens to check it: the default square with a legend beside the frame
// (reciprocal.png), laid out like the main window at 100 %.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <functional>
#include <memory>

#include "document/GFigure.h"
#include "objects/GLabel.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"
#include "platform/QPainterCanvas.h"
#include "support/FigText.h"
#include "support/ItemStates.h"
#include "support/ScriptedMessages.h"

namespace {

// A figure laid out as the main window does when a reciprocal frame is added at 100 %.
void makeReciprocalFigure(TGFigure& fig, const TGRecipFrame& settings) {
  TGFrame* f = fig.getFrame();
  f->setYLength(f->getXLength() * 150 / 217);
  f->setXTitle(QString());
  f->setYTitle(QString());
  TGRecipFrame scratch;
  scratch.assign(&settings);
  scratch.setStored(false);
  scratch.setVisible(true);
  fig.setRecipFrame(&scratch);
  const TGRecipFrame* r = fig.getRecipFrame();
  const double hx = 0.5 / r->getMagnificationX(), hy = 0.5 / r->getMagnificationY();
  f->setLimits(r->getCentreX() - hx, r->getCentreX() + hx, r->getCentreY() - hy, r->getCentreY() + hy,
               f->getZMin(), f->getZMax());
  fig.setZoom(1);
  fig.setFrameRect(110, 1010, 760, 110);
}

std::unique_ptr<TGLine> lineThrough(std::initializer_list<std::pair<double, double>> xy) {
  auto line = std::make_unique<TGLine>();
  for (const auto& [x, y] : xy) {
    TGPoint p;
    p.setXY(x, y);
    p.setStored(true);
    line->addPoint(&p);
  }
  return line;
}

std::vector<TGLine*> linesOf(TGFigure& fig) {
  std::vector<TGLine*> out;
  for (const auto& e : fig.getItems())
    if (e && e->getClassName() == QLatin1String("TGLine")) out.push_back(static_cast<TGLine*>(e.get()));
  return out;
}

bool isInk(QRgb c) { return (c & 0xFFFFFF) != 0xFFFFFF; }
bool isDark(QRgb c) { return qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100; }

int countPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test) {
  int n = 0;
  const QRect a = area.intersected(image.rect());
  for (int y = a.top(); y <= a.bottom(); ++y)
    for (int x = a.left(); x <= a.right(); ++x)
      if (test(image.pixel(x, y))) ++n;
  return n;
}

}  // namespace

TEST(TGRecipFrameFigure, CropCutsAVerticalLineAtTheBottomSideAndHidesOutsidePoints) {
  TGFigure fig;
  TGRecipFrame square;
  makeReciprocalFigure(fig, square);
  TGSymbol outside;
  outside.setXY(1.2, 0.5);
  outside.setStored(true);
  fig.addItem(&outside);
  TGLabel onSide;
  onSide.setText(QStringLiteral("on the side"));
  onSide.setXY(1, 0.5);
  onSide.setStored(true);
  fig.addItem(&onSide);
  const auto down = lineThrough({{0.3, 0.6}, {0.3, -0.4}});
  fig.addItem(down.get());
  // Out through the right side and back in through the top: two pieces, no chord.
  const auto loop = lineThrough({{0.8, 0.5}, {1.2, 0.9}, {0.9, 1.3}, {0.6, 0.8}});
  fig.addItem(loop.get());
  // Stored, so that the file shows every vertex Undo must give back.
  for (TGLine* line : linesOf(fig)) line->setStored(true);
  const std::vector<TItemState> before = itemStates(fig);
  const QByteArray textBefore = figText(fig);

  TCropRecord crop = fig.cropToSquare();
  EXPECT_EQ(crop.replacedCount(), 2);
  EXPECT_EQ(crop.hiddenCount(), 1);
  EXPECT_EQ(crop.pieceCount(), 3);
  EXPECT_FALSE(fig.getItem(1)->isVisible() || fig.getItem(1)->isStored());
  EXPECT_TRUE(fig.getItem(2)->isVisible() && fig.getItem(2)->isStored());
  const std::vector<TGLine*> lines = linesOf(fig);
  ASSERT_EQ(lines.size(), 3u);
  ASSERT_EQ(lines[0]->getPointCount(), 2);
  EXPECT_EQ(lines[0]->getPoint(2)->getX(), 0.3);
  EXPECT_EQ(lines[0]->getPoint(2)->getY(), 0);
  ASSERT_EQ(lines[1]->getPointCount(), 2);
  EXPECT_NEAR(lines[1]->getPoint(2)->getX(), 1, 1e-12);
  EXPECT_NEAR(lines[1]->getPoint(2)->getY(), 0.7, 1e-12);
  ASSERT_EQ(lines[2]->getPointCount(), 2);
  EXPECT_NEAR(lines[2]->getPoint(1)->getY(), 1, 1e-12);
  EXPECT_NEAR(lines[2]->getPoint(1)->getX(), 0.72, 1e-12);

  // Taken back and brought again: the same objects in the same slots, flags and file alike.
  const std::vector<TItemState> after = itemStates(fig);
  const QByteArray textAfter = figText(fig);
  crop.undo(fig);
  EXPECT_EQ(itemStates(fig), before);
  EXPECT_EQ(figText(fig), textBefore);
  crop.redo(fig);
  EXPECT_EQ(itemStates(fig), after);
  EXPECT_EQ(figText(fig), textAfter);

  // An item appended after the crop (Add records no step) stays last through both.
  TGSymbol added;
  added.setXY(0.5, 0.5);
  added.setStored(true);
  fig.addItem(&added);
  const TGDraw* last = fig.getItem(fig.getItemCount());
  crop.undo(fig);
  std::vector<TItemState> expected = before;
  expected.push_back({last, last->isVisible(), true, false});
  EXPECT_EQ(itemStates(fig), expected);
  crop.redo(fig);
  ASSERT_EQ(fig.getItemCount(), int(after.size()) + 1);
  EXPECT_EQ(fig.getItem(fig.getItemCount()), last) << "the pieces go back to their slots, before it";
  EXPECT_EQ(linesOf(fig).size(), 3u);
}

TEST(TGRecipFrameFigure, DefaultSquareWithALegendPicture) {
  TMessageScope msgs;
  TGFigure fig;
  TGRecipFrame square;
  makeReciprocalFigure(fig, square);
  EXPECT_EQ(fig.getFrame()->getFrameType(), 4);
  TGLegend* legend = fig.getLegend();
  legend->setPlacement(4);
  const struct { int kind; TColor color; const char* text; double x, y; } rows[] = {
      {11, 0x0000FF, "NaCl + KCl", 0.25, 0.3},
      {13, 0x008000, "NaBr", 0.5, 0.6},
      {2, 0xFF0000, "KBr (liquid)", 0.75, 0.4},
  };
  for (const auto& r : rows) {
    legend->addItem(r.kind, 12, r.color, QString::fromLatin1(r.text));
    TGSymbol s;
    s.setKind(r.kind);
    s.setSize(12);
    s.setColor(r.color);
    s.setXY(r.x, r.y);
    s.setStored(true);
    fig.addItem(&s);
  }
  const auto curve = lineThrough({{0.1, 0.9}, {0.4, 0.7}, {0.6, 0.35}, {0.95, 0.1}});
  curve->setColor(0x808000);
  fig.addItem(curve.get());

  // With the legend at the right the main window widens its surface by a fifth.
  const int width = 1320, height = 850;
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    TQPainterCanvas canvas(&image, 96);
    fig.setTarget(&canvas);
    fig.drawIt(2, false, TRect{10, 10, width, height});
    fig.setTarget(nullptr);
  }
  const QString dir = QStringLiteral(PLEXA_TEST_OUTPUT);
  QDir().mkpath(dir);
  ASSERT_TRUE(image.save(dir + QStringLiteral("/reciprocal.png")));
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join(QLatin1Char('|')).toStdString();

  // The square: X 0..1 on columns 311..809, Y 0..1 on rows 695..175.
  EXPECT_GT(countPixels(image, QRect(309, 250, 5, 400), isDark), 350) << "left side";
  EXPECT_GT(countPixels(image, QRect(807, 250, 5, 400), isDark), 350) << "right side";
  EXPECT_GT(countPixels(image, QRect(350, 693, 420, 5), isDark), 380) << "bottom side";
  EXPECT_GT(countPixels(image, QRect(350, 173, 420, 5), isDark), 380) << "top side";
  auto green = [](QRgb c) { return qGreen(c) > 90 && qRed(c) < 90 && qBlue(c) < 90; };
  EXPECT_GT(countPixels(image, QRect(300, 700, 520, 30), green), 50) << "X numbers below";
  EXPECT_GT(countPixels(image, QRect(270, 170, 38, 530), green), 50) << "Y numbers on the left";
  // The legend: 1028..1208 by 110..760, its title at the top, rows at 297, 450 and 602.
  EXPECT_GT(countPixels(image, QRect(1026, 200, 5, 400), isDark), 350) << "legend border";
  EXPECT_GT(countPixels(image, QRect(1070, 115, 100, 30), isDark), 40) << "legend title";
  const int rowY[3] = {297, 450, 602};
  for (int i = 0; i < 3; ++i) {
    EXPECT_GT(countPixels(image, QRect(1038, rowY[i] - 8, 17, 17), isInk), 20) << "symbol of row " << i + 1;
    EXPECT_GT(countPixels(image, QRect(1070, rowY[i] - 10, 130, 20), isDark), 20) << "text of row " << i + 1;
  }
}
