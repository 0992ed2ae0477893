// The Gibbs triangle inside a figure: cropping the figure's items to the shown part of the
// triangle, the crop taken back and brought again as part of a frame step, and the pictures a
// person opens to check it: the default triangle (ternary.png) and a magnified corner of it
// (ternary_corner.png), laid out like the main window at 100 %.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <cmath>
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

// A figure laid out as the main window does when a ternary frame is added at 100 %: the
// Cartesian frame reset for the triangle, its limits the view of the triangle, the frame
// rectangle 100 pixels inside a surface of 1100 x 850.
void makeTernaryFigure(TGFigure& fig, const TGTernFrame& settings) {
  TGFrame* f = fig.getFrame();
  f->setYLength(f->getXLength() * 150 / 217);
  f->setXTitle(QString());
  f->setYTitle(QString());
  f->setLimits(0, 1, 0, 1, f->getZMin(), f->getZMax());
  f->setXInc(0.01);
  f->setXLabel(0.1);
  f->setYInc(0.01);
  f->setYLabel(0.1);
  TGTernFrame scratch;
  scratch.assign(&settings);
  scratch.setStored(false);
  scratch.setVisible(true);
  fig.setTernFrame(&scratch);
  const TGTernFrame* t = fig.getTernFrame();
  const double half = 0.5 / t->getMagnification();
  f->setLimits(t->getCentreX() - half, t->getCentreX() + half, t->getCentreY() - half,
               t->getCentreY() + half, f->getZMin(), f->getZMax());
  fig.setZoom(1);
  fig.setFrameRect(110, 1010, 760, 110);
}

// The world position of a composition.
double wx(double a, double b, double c) { return ::xyFromTernary(1, a, b, c); }
double wy(double a, double b, double c) { return ::xyFromTernary(2, a, b, c); }

std::unique_ptr<TGLine> lineThrough(std::initializer_list<std::array<double, 3>> compositions) {
  auto line = std::make_unique<TGLine>();
  for (const auto& k : compositions) {
    TGPoint p;
    p.setXY(wx(k[0], k[1], k[2]), wy(k[0], k[1], k[2]));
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

double componentOf(const TGPoint& p, int i) { return ::ternaryFromXY(i, p.getX(), p.getY()); }

bool isInk(QRgb c) { return (c & 0xFFFFFF) != 0xFFFFFF; }
bool isDark(QRgb c) { return qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100; }

// The number of pixels in the area that pass the test.
int countPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test) {
  int n = 0;
  const QRect a = area.intersected(image.rect());
  for (int y = a.top(); y <= a.bottom(); ++y)
    for (int x = a.left(); x <= a.right(); ++x)
      if (test(image.pixel(x, y))) ++n;
  return n;
}

QImage render(TGFigure& fig, int width, int height, const QString& file) {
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
  EXPECT_TRUE(image.save(dir + QLatin1Char('/') + file));
  return image;
}

}  // namespace

TEST(TGTernFrameFigure, CropHidesOutsidePointsAndEndsLinesOnTheEdge) {
  TGFigure fig;
  TGTernFrame full;
  makeTernaryFigure(fig, full);
  TGSymbol inside, outside;
  inside.setXY(wx(0.2, 0.3, 0.5), wy(0.2, 0.3, 0.5));
  outside.setXY(wx(-0.1, 0.6, 0.5), wy(-0.1, 0.6, 0.5));
  TGLabel onEdge;
  onEdge.setText(QStringLiteral("on the edge"));
  onEdge.setXY(wx(0.4, 0.6, 0), wy(0.4, 0.6, 0));
  for (TGPoint* p : std::initializer_list<TGPoint*>{&inside, &outside, &onEdge}) {
    p->setStored(true);
    fig.addItem(p);
  }
  // Out of the triangle through its left edge and on, further out.
  const auto leaving = lineThrough({{0.3, 0.3, 0.4}, {0.3, 0.9, -0.2}, {0.3, 1.2, -0.5}});
  fig.addItem(leaving.get());

  const TCropRecord crop = fig.cropToTriangle();
  EXPECT_EQ(crop.replacedCount(), 1);
  EXPECT_EQ(crop.hiddenCount(), 1);
  EXPECT_EQ(crop.pieceCount(), 1);
  ASSERT_EQ(fig.getItemCount(), 4);
  EXPECT_TRUE(fig.getItem(1)->isStored() && fig.getItem(1)->isVisible());
  EXPECT_FALSE(fig.getItem(2)->isStored() || fig.getItem(2)->isVisible());
  EXPECT_TRUE(fig.getItem(3)->isStored() && fig.getItem(3)->isVisible()) << "a label on the edge stays";
  const std::vector<TGLine*> lines = linesOf(fig);
  ASSERT_EQ(lines.size(), 1u);
  const TGLine* cut = lines.front();
  ASSERT_EQ(cut->getPointCount(), 2);
  EXPECT_NEAR(componentOf(*cut->getPoint(2), 3), 0, 1e-12);
  EXPECT_NEAR(componentOf(*cut->getPoint(2), 1), 0.3, 1e-12);
  for (int k = 1; k <= 2; ++k) EXPECT_TRUE(cut->getPoint(k)->isStored());
  // Cropping again changes nothing more.
  const TCropRecord again = fig.cropToTriangle();
  EXPECT_EQ(again.hiddenCount(), 0) << "hidden already";
  ASSERT_EQ(linesOf(fig).size(), 1u);
  EXPECT_EQ(linesOf(fig).front()->getPointCount(), 2);
}

TEST(TGTernFrameFigure, ALineLeavingAndReEnteringABandIsCutInTwo) {
  TGFigure fig;
  TGTernFrame bandSettings;
  bandSettings.setMax(1, 0.5);
  makeTernaryFigure(fig, bandSettings);
  const auto curve = lineThrough({{0.3, 0.5, 0.2}, {0.7, 0.2, 0.1}, {0.2, 0.2, 0.6}, {0.1, 0.3, 0.6}});
  curve->setName(QStringLiteral("curve"));
  curve->setIndex(7);
  curve->setColor(0x0000FF);
  fig.addItem(curve.get());

  const TCropRecord crop = fig.cropToTriangle();
  const std::vector<TGLine*> lines = linesOf(fig);
  ASSERT_EQ(lines.size(), 2u) << "no chord may join the exit and the re-entry";
  ASSERT_EQ(lines[0]->getPointCount(), 2);
  ASSERT_EQ(lines[1]->getPointCount(), 3);
  EXPECT_NEAR(componentOf(*lines[0]->getPoint(2), 1), 0.5, 1e-12);
  EXPECT_NEAR(componentOf(*lines[1]->getPoint(1), 1), 0.5, 1e-12);
  for (const TGLine* l : lines) {
    EXPECT_EQ(l->getName(), QStringLiteral("curve"));
    EXPECT_EQ(l->getIndex(), 7);
    EXPECT_EQ(l->getColor(), 0x0000FFu);
    for (int k = 1; k <= l->getPointCount(); ++k) EXPECT_LE(componentOf(*l->getPoint(k), 1), 0.5 + 1e-9);
  }
}

TEST(TGTernFrameFigure, CropUsesTernaryPositionsAndKeepsTheClipboard) {
  TGFigure fig;
  TGTernFrame bandSettings;
  bandSettings.setMax(1, 0.5);
  makeTernaryFigure(fig, bandSettings);
  // Placed by its composition, above the band, whatever its stale X and Y say.
  TGSymbol byComposition;
  byComposition.setXY(0.5, 0.3);
  byComposition.setABC(0.7, 0.2, 0.1);
  byComposition.setTernaryCoordinates(true);
  byComposition.setStored(true);
  fig.addItem(&byComposition);
  const auto line = lineThrough({{0.1, 0.1, 0.8}, {0.2, 0.6, 0.2}});
  fig.addItem(line.get());
  TGLabel copied;
  copied.setText(QStringLiteral("on the clipboard"));
  fig.addItemTo(&fig.getClipboard(), &copied);

  const TCropRecord crop = fig.cropToTriangle();
  EXPECT_FALSE(fig.getItem(1)->isVisible());
  EXPECT_EQ(fig.getClipboard().count(), 1);
  EXPECT_EQ(linesOf(fig).size(), 1u);
  // Without a ternary frame nothing happens.
  TGFigure plain;
  plain.addItem(line.get());
  const TCropRecord none = plain.cropToTriangle();
  EXPECT_TRUE(none.isEmpty());
  EXPECT_EQ(plain.getItem(1)->getClassName(), QStringLiteral("TGLine"));
}

// The crop of Edit Ternary Frame inside its step, in a history as deep as the user may go back:
// the step before it (an edit of a line the crop replaces) and the step after it (an edit of a
// piece) keep their objects through every Undo and Redo.
TEST(TGTernFrameFigure, ACropTakenBackGivesEveryLineAndFlagBackWithinADeepHistory) {
  TGFigure fig;
  fig.getHistory().setDepth(100);
  TGTernFrame bandSettings;
  bandSettings.setMax(1, 0.5);
  makeTernaryFigure(fig, bandSettings);
  // Point items, each with the flags Undo must give back.
  struct Point {
    std::array<double, 3> at;
    bool visible, stored, deleted;
  } const points[] = {
      {{0.2, 0.3, 0.5}, true, true, false},   // inside: left alone
      {{0.7, 0.2, 0.1}, true, true, false},   // above the band: hidden
      {{0.8, 0.1, 0.1}, true, false, false},  // above, shown but not stored: hidden
      {{0.9, 0.1, 0.0}, false, false, true},  // above and deleted: nothing to hide
      {{0.5, 0.5, 0.0}, true, true, false},   // on the edge A = 0.5: left alone
  };
  for (const Point& p : points) {
    TGSymbol s;
    s.setXY(wx(p.at[0], p.at[1], p.at[2]), wy(p.at[0], p.at[1], p.at[2]));
    s.setStored(p.stored);
    fig.addItem(&s);
    TGDraw* added = fig.getItem(fig.getItemCount());
    added->setVisible(p.visible);
    if (p.deleted) added->setDeleted(true);
  }
  // Lines: out of the band and back (two pieces), wholly above it (no piece), wholly inside,
  // a single vertex inside, and one with an unstored vertex (not kept by its piece).
  const std::unique_ptr<TGLine> lines[] = {
      lineThrough({{0.3, 0.5, 0.2}, {0.7, 0.2, 0.1}, {0.2, 0.2, 0.6}, {0.1, 0.3, 0.6}}),
      lineThrough({{0.6, 0.2, 0.2}, {0.8, 0.1, 0.1}}),
      lineThrough({{0.1, 0.1, 0.8}, {0.3, 0.3, 0.4}}),
      lineThrough({{0.2, 0.4, 0.4}}),
      lineThrough({{0.1, 0.8, 0.1}, {0.2, 0.4, 0.4}, {0.3, 0.1, 0.6}}),
  };
  lines[4]->getPoint(2)->setStored(false);
  for (int i = 0; i < 5; ++i) {
    lines[i]->setName(QStringLiteral("line %1").arg(i));
    lines[i]->setStored(true);
    fig.addItem(lines[i].get());
    // A label between the lines, so that each line has a slot of its own to come back to.
    TGLabel between;
    between.setText(QStringLiteral("after line %1").arg(i));
    between.setXY(wx(0.2, 0.4, 0.4), wy(0.2, 0.4, 0.4));
    between.setStored(true);
    fig.addItem(&between);
  }
  auto text = [&fig] { return figText(fig); };
  TGLine* first = static_cast<TGLine*>(fig.getItem(6));
  ASSERT_EQ(first->getName(), QStringLiteral("line 0"));
  fig.saveForUndo(first);
  first->setName(QStringLiteral("renamed"));
  ASSERT_TRUE(fig.commitUndo(QStringLiteral("Edit Line")));

  const std::vector<TItemState> before = itemStates(fig);
  const QByteArray textBefore = text();
  // As the window does on OK with the same triangle and crop on.
  TGTernFrame sameTriangle;
  sameTriangle.assign(fig.getTernFrame());
  auto step = std::make_unique<TFrameStep>(QStringLiteral("Edit Ternary Frame"), fig, TFrameStep::TScope::AllFrames);
  EXPECT_EQ(fig.getTernFrame(), nullptr) << "the step holds the triangle the command replaces";
  fig.setTernFrame(&sameTriangle);
  EXPECT_FALSE(step->changes(fig));
  step->keepCrop(fig.cropToTriangle());
  EXPECT_EQ(step->crop().replacedCount(), 5);
  EXPECT_EQ(step->crop().hiddenCount(), 2);
  EXPECT_EQ(step->crop().pieceCount(), 5);
  ASSERT_TRUE(step->changes(fig));
  fig.getHistory().record(std::move(step));
  const std::vector<TItemState> after = itemStates(fig);
  const QByteArray textAfter = text();
  ASSERT_NE(textAfter, textBefore);
  ASSERT_EQ(fig.getItemCount(), 10 + 5);

  // An edit of the last piece, after the crop.
  TGDraw* piece = fig.getItem(fig.getItemCount());
  fig.saveForUndo(piece);
  static_cast<TGLine*>(piece)->setName(QStringLiteral("piece renamed"));
  ASSERT_TRUE(fig.commitUndo(QStringLiteral("Edit Line")));
  const QByteArray textLast = text();

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(fig.undo());
    EXPECT_EQ(text(), textAfter);
    ASSERT_EQ(fig.getHistory().undoName(), QStringLiteral("Edit Ternary Frame"));
    ASSERT_TRUE(fig.undo());
    EXPECT_EQ(itemStates(fig), before);
    EXPECT_EQ(text(), textBefore);
    EXPECT_NE(fig.getTernFrame(), nullptr);
    ASSERT_TRUE(fig.undo());
    EXPECT_EQ(first->getName(), QStringLiteral("line 0"));
    EXPECT_EQ(fig.getItem(6), first);

    ASSERT_TRUE(fig.redo());
    EXPECT_EQ(text(), textBefore);
    ASSERT_TRUE(fig.redo());
    EXPECT_EQ(itemStates(fig), after);
    EXPECT_EQ(text(), textAfter);
    ASSERT_TRUE(fig.redo());
    EXPECT_EQ(text(), textLast);
    EXPECT_FALSE(fig.getHistory().canRedo());
  }
}

TEST(TGTernFrameFigure, DefaultTrianglePicture) {
  TMessageScope msgs;
  TGFigure fig;
  TGTernFrame full;
  makeTernaryFigure(fig, full);
  EXPECT_NEAR(fig.getFrame()->getXMin(), 0, 1e-12);
  EXPECT_NEAR(fig.getFrame()->getYMax(), 1, 1e-12);
  EXPECT_EQ(fig.getFrame()->getFrameType(), 3);
  const QImage image = render(fig, 1100, 850, QStringLiteral("ternary.png"));
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join(QLatin1Char('|')).toStdString();

  // Corners at (560, 154) apex, (249, 716) B and (871, 716) C: the outline is drawn there.
  EXPECT_GT(countPixels(image, QRect(556, 150, 9, 9), isDark), 0) << "apex";
  EXPECT_GT(countPixels(image, QRect(245, 712, 9, 9), isDark), 0) << "corner B";
  EXPECT_GT(countPixels(image, QRect(867, 712, 9, 9), isDark), 0) << "corner C";
  EXPECT_GT(countPixels(image, QRect(400, 714, 320, 5), isDark), 250) << "bottom edge";
  // The Cartesian frame's sides are hidden: nothing on its left side away from the triangle.
  EXPECT_EQ(countPixels(image, QRect(108, 200, 5, 400), isInk), 0);
  // Nothing outside the triangle's edges and labels, far from it.
  EXPECT_EQ(countPixels(image, QRect(130, 150, 200, 150), isInk), 0);
  // Silver grid lines inside, green numbers and purple titles beside the edges.
  auto silver = [](QRgb c) { return qRed(c) > 150 && qRed(c) < 230 && std::abs(qRed(c) - qBlue(c)) < 10 && std::abs(qRed(c) - qGreen(c)) < 10; };
  auto green = [](QRgb c) { return qGreen(c) > 90 && qRed(c) < 90 && qBlue(c) < 90; };
  auto purple = [](QRgb c) { return qRed(c) > 90 && qBlue(c) > 90 && qGreen(c) < 70; };
  EXPECT_GT(countPixels(image, QRect(300, 300, 520, 400), silver), 500);
  EXPECT_GT(countPixels(image, QRect(150, 130, 420, 600), green), 50) << "A numbers on the left";
  EXPECT_GT(countPixels(image, QRect(240, 722, 640, 40), green), 50) << "B numbers below";
  EXPECT_GT(countPixels(image, QRect(560, 130, 380, 600), green), 50) << "C numbers on the right";
  EXPECT_GT(countPixels(image, QRect(200, 720, 720, 130), purple), 30) << "B title below";
  EXPECT_GT(countPixels(image, QRect(100, 300, 300, 300), purple), 30) << "A title on the left";
}

TEST(TGTernFrameFigure, MagnifiedCornerPicture) {
  TMessageScope msgs;
  TGFigure fig;
  TGTernFrame corner;
  corner.setMin(1, 0.5);
  makeTernaryFigure(fig, corner);
  // The corner of A above 0.5 is magnified twice: half the world fills the frame.
  EXPECT_NEAR(fig.getFrame()->getXMax() - fig.getFrame()->getXMin(), 0.5, 1e-12);
  const QImage image = render(fig, 1100, 850, QStringLiteral("ternary_corner.png"));
  EXPECT_EQ(msgs->count(), 0);
  // The small triangle fills the same place as the whole one does at magnification 1: apex at
  // (560, 154), the edge XA = 0.5 along row 716 from column 249 to 871.
  EXPECT_GT(countPixels(image, QRect(556, 150, 9, 9), isDark), 0) << "apex";
  EXPECT_GT(countPixels(image, QRect(400, 714, 320, 5), isDark), 250) << "edge A = 0.5";
  EXPECT_GT(countPixels(image, QRect(245, 712, 9, 9), isDark), 0);
  EXPECT_GT(countPixels(image, QRect(867, 712, 9, 9), isDark), 0);
  // Inside, the dotted grid lines of A at 0.6 .. 0.9 run parallel to that edge: the first near
  // row 716 - (0.1 / 0.5) * 563 = 603, with about every other pixel inked.
  int fullest = 0;
  for (int y = 596; y <= 610; ++y) fullest = std::max(fullest, countPixels(image, QRect(450, y, 220, 1), isInk));
  EXPECT_GT(fullest, 80);
  EXPECT_LT(countPixels(image, QRect(450, 640, 220, 60), isInk), 200) << "no grid line of A below 0.6";
}
