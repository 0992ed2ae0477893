// The magnifier, driven through the main window (View > Zoom, the speed button, mouse moves over
// the drawing surface, the file commands) and its own controls by their names: the view it takes,
// the zoom of its two modes, the position read-out, the bull's eye, the navy border, the copy it
// holds only while shown, and a painting error shown once. Exact pixels are checked with smooth
// drawing off; pictures are written for a person to look at.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "FormToolsFixture.h"
#include "ScriptedFrameDialogs.h"
#include "app/PaintBox.h"
#include "app/form_ZoomIt.h"
#include "platform/Numbers.h"
#include "platform/RecordingCanvas.h"
#include "support/FigureBuilders.h"
#include "support/ModalDialogs.h"

namespace {

constexpr TColor kNavy = 0x800000;

class Magnifier : public FormToolsFixture {
 protected:
  void SetUp() override {
    FormToolsFixture::SetUp();
    openUnitFrame(true);  // exact pixels, the frame (110, 110) to (1010, 760)
  }

  TGFigure* figure() const { return form->getFigure(); }
  TFormZoomIt* zoom() const { return form->magnifierWindow(); }
  // The magnifier's copy, taken when pending.
  TGFigure* copy() const { return zoom()->getViewFigure(); }
  const TGFrame* view() const { return copy()->getFrame(); }

  void openMagnifier() {
    form->ViewZoom->trigger();
    ASSERT_TRUE(zoom()->isVisible());
    settle();
  }

  // Lets the pending copy and paint happen.
  static void settle() { QCoreApplication::processEvents(); }

  TGLine* addLine(std::initializer_list<std::pair<double, double>> vertices, TColor color = clBlack) {
    TGLine* line = addStoredLine(*figure(), QStringLiteral("line"), vertices);
    line->setColor(color);
    return line;
  }

  template <class W>
  W* control(const char* name) const {
    return namedControl<W>(*zoom(), name);
  }

  const QImage& picture() const { return *zoom()->surfaceImage(); }
  QColor pixel(int x, int y) const { return picture().pixelColor(x, y); }
  QPoint centre() const { return {picture().width() / 2, picture().height() / 2}; }

  static void savePicture(const QImage& image, const char* name) {
    QDir().mkpath(QStringLiteral(PLEXA_TEST_OUTPUT));
    EXPECT_TRUE(image.save(QStringLiteral(PLEXA_TEST_OUTPUT "/") + QLatin1String(name)));
  }
};

int countColour(const QImage& image, const QColor& colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == colour) ++n;
  return n;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The window

TEST_F(Magnifier, ViewZoomShowsOneWindowHoweverOftenAsked) {
  auto zoomWindows = [] {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle() == QLatin1String("Plexa Zoom")) ++n;
    return n;
  };
  EXPECT_EQ(zoomWindows(), 0);
  form->ViewZoom->trigger();
  form->ViewZoom->trigger();
  QTest::mouseClick(form->SpeedButtonZoom, Qt::LeftButton);
  EXPECT_EQ(zoomWindows(), 1);
  EXPECT_EQ(debug.texts().count(QStringLiteral("TFormTools.ViewZoomClick")), 3);
  // Closing hides it; asking again shows the same window.
  TFormZoomIt* first = zoom();
  control<QMenuBar>("MenuBarZoom")->actions().first()->trigger();
  EXPECT_FALSE(first->isVisible());
  EXPECT_EQ(zoomWindows(), 0);
  form->ViewZoom->trigger();
  EXPECT_EQ(zoom(), first);
  EXPECT_EQ(zoomWindows(), 1);
}

TEST_F(Magnifier, ControlsAsTheyStart) {
  openMagnifier();
  EXPECT_EQ(zoom()->windowTitle(), QStringLiteral("Plexa Zoom"));
  EXPECT_EQ(zoom()->size(), QSize(359, 415));
  EXPECT_EQ(zoom()->minimumSize(), zoom()->maximumSize());
  EXPECT_TRUE(zoom()->windowFlags() & Qt::WindowStaysOnTopHint);
  QAction* close = zoom()->findChild<QAction*>(QStringLiteral("MainClose"));
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->text(), QStringLiteral("&Close"));
  QCheckBox* bullet = control<QCheckBox>("CheckBoxBullet");
  EXPECT_EQ(bullet->text(), QStringLiteral("Bull's eye"));
  EXPECT_TRUE(bullet->isChecked());
  QComboBox* mode = control<QComboBox>("ComboBoxMode");
  ASSERT_EQ(mode->count(), 2);
  EXPECT_EQ(mode->itemText(0), QStringLiteral("Proportional"));
  EXPECT_EQ(mode->itemText(1), QStringLiteral("Fixed"));
  EXPECT_EQ(mode->currentText(), QStringLiteral("Proportional"));
  EXPECT_DOUBLE_EQ(zoom()->getMagnification(), 6);
  // A centred blank panel 20 pixels wide; the position panel takes the rest of the bar.
  QLabel* blank = control<QLabel>("StatusPanel0");
  QLabel* position = control<QLabel>("StatusPanel1");
  EXPECT_EQ(blank->width(), 20);
  EXPECT_TRUE(blank->alignment() & Qt::AlignHCenter);
  EXPECT_GT(position->width(), 250);
  EXPECT_NE(control<TPaintBox>("PaintBoxMain"), nullptr);
  EXPECT_NE(control<QStatusBar>("StatusBarMain"), nullptr);
}

// ---------------------------------------------------------------------------------------------
// The view it takes

TEST_F(Magnifier, ViewZoomShowsTheCentreTenthOfTheDefaultFrame) {
  openMagnifier();
  EXPECT_DOUBLE_EQ(view()->getXMin(), 0.45);
  EXPECT_DOUBLE_EQ(view()->getXMax(), 0.55);
  EXPECT_DOUBLE_EQ(view()->getYMin(), 0.45);
  EXPECT_DOUBLE_EQ(view()->getYMax(), 0.55);
  // The frame is hidden, its titles, logo and sides off.
  EXPECT_FALSE(view()->isVisible());
  EXPECT_FALSE(view()->getShowTitle());
  EXPECT_FALSE(view()->getShowSubtitle());
  EXPECT_FALSE(view()->getShowLogo());
  for (int side = 1; side <= 4; ++side) EXPECT_FALSE(view()->getShow(side)) << side;
  // In its place, the navy border at the frame's limits, out of sight.
  ASSERT_EQ(copy()->getItemCount(), 1);
  const auto* border = dynamic_cast<const TGRectangle*>(copy()->getItem(1));
  ASSERT_NE(border, nullptr);
  EXPECT_EQ(border->getClassName(), QStringLiteral("TGRectangle"));
  EXPECT_EQ(border->getPenColor(), kNavy);
  EXPECT_DOUBLE_EQ(border->getLineWidth(), 0.5);
  EXPECT_DOUBLE_EQ(border->getCorner1()->getX(), 0);
  EXPECT_DOUBLE_EQ(border->getCorner1()->getY(), 1);
  EXPECT_DOUBLE_EQ(border->getCorner2()->getX(), 1);
  EXPECT_DOUBLE_EQ(border->getCorner2()->getY(), 0);
  EXPECT_LT(border->getX1(), 0);
  EXPECT_GT(border->getX2(), picture().width());
  EXPECT_EQ(countColour(picture(), toQColor(kNavy)), 0);
  // The copy draws on the whole surface, clipped by nothing it would reach.
  EXPECT_EQ(zoom()->getDrawRect(), (TRect{-90000, -90000, 90000, 90000}));
  EXPECT_EQ(view()->getX1(), 0);
  EXPECT_EQ(view()->getY1(), 0);
  EXPECT_EQ(view()->getX2(), picture().width());
  EXPECT_EQ(view()->getY2(), picture().height());
  EXPECT_EQ(zoom()->positionText(), QStringLiteral("X = 0.5  Y = 0.5"));
}

// The mouse at world (0.5, 0.5) asks for 0.06 / zoom of the limits across and the same piece of
// the page down: 0.06 x 217 / 150 of Y. The copy draws at 6 x the main zoom proportionally, and
// at 1 in the fixed mode.
TEST_F(Magnifier, MouseMovesCentreTheViewAndSetTheZoomOfEachMode) {
  const struct Case {
    double mainZoom;
    const char* mode;
    double halfWidth, halfHeight, drawingZoom;
  } cases[] = {
      {1.01, "Proportional", 0.03, 0.03 * 217 / 150, 6},
      {1.01, "Fixed", 0.03, 0.03 * 217 / 150, 1},
      {2.01, "Proportional", 0.015, 0.015 * 217 / 150, 12},
      {2.01, "Fixed", 0.015, 0.015 * 217 / 150, 1},
  };
  openMagnifier();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " at " + std::to_string(c.mainZoom));
    layoutAt(c.mainZoom);
    control<QComboBox>("ComboBoxMode")->setCurrentText(QString::fromLatin1(c.mode));
    const QPoint p = pixelOf(0.5, 0.5);
    const double X = figure()->worldX(p.x(), p.y()), Y = figure()->worldY(p.x(), p.y());
    ASSERT_NEAR(X, 0.5, 1e-12);
    ASSERT_NEAR(Y, 0.5, 1e-12);
    moveTo(p);
    settle();
    EXPECT_NEAR(view()->getXMin(), 0.5 - c.halfWidth, 1e-12);
    EXPECT_NEAR(view()->getXMax(), 0.5 + c.halfWidth, 1e-12);
    EXPECT_NEAR(view()->getYMin(), 0.5 - c.halfHeight, 1e-12);
    EXPECT_NEAR(view()->getYMax(), 0.5 + c.halfHeight, 1e-12);
    EXPECT_DOUBLE_EQ(zoom()->getMagnification(), 6 * figure()->getZoom());
    EXPECT_DOUBLE_EQ(copy()->getZoom(), c.drawingZoom);
  }
  // At main zoom 1 the Part's numbers: X 0.47 to 0.53, Y about 0.457 to 0.543.
  layoutAt(1.01);
  moveTo(pixelOf(0.5, 0.5));
  settle();
  EXPECT_NEAR(view()->getXMin(), 0.47, 1e-12);
  EXPECT_NEAR(view()->getXMax(), 0.53, 1e-12);
  EXPECT_NEAR(view()->getYMin(), 0.457, 0.0005);
  EXPECT_NEAR(view()->getYMax(), 0.543, 0.0005);
}

TEST_F(Magnifier, HiddenItFollowsNoMouse) {
  openMagnifier();
  zoom()->MainCloseClick();
  const double before = zoom()->getMagnification();
  layoutAt(2.01);
  moveTo(pixelOf(0.2, 0.2));
  settle();
  EXPECT_DOUBLE_EQ(zoom()->getMagnification(), before);
  EXPECT_EQ(zoom()->getViewFigure(), nullptr);
}

// A change of mode lays the view out again at once, at the last centre, without a mouse move.
TEST_F(Magnifier, ModeChangeTakesEffectAtTheLastCentre) {
  openMagnifier();
  const QPoint p = pixelOf(0.25, 0.75);
  moveTo(p);
  settle();
  EXPECT_DOUBLE_EQ(copy()->getZoom(), 6);
  const int paints = zoom()->paintCount();
  control<QComboBox>("ComboBoxMode")->setCurrentText(QStringLiteral("Fixed"));
  EXPECT_DOUBLE_EQ(copy()->getZoom(), 1);
  EXPECT_GT(zoom()->paintCount(), paints);
  EXPECT_NEAR((view()->getXMin() + view()->getXMax()) / 2, figure()->worldX(p.x(), p.y()), 1e-12);
  EXPECT_NEAR((view()->getYMin() + view()->getYMax()) / 2, figure()->worldY(p.x(), p.y()), 1e-12);
  control<QComboBox>("ComboBoxMode")->setCurrentText(QStringLiteral("Proportional"));
  EXPECT_DOUBLE_EQ(copy()->getZoom(), 6);
}

// A burst of mouse moves costs one paint; the read-out follows every move at once.
TEST_F(Magnifier, MouseMovesArePaintedOnceABurst) {
  openMagnifier();
  const int paints = zoom()->paintCount();
  for (int i = 0; i < 50; ++i) {
    moveTo(pixelOf(0.2 + i * 0.01, 0.5));
    EXPECT_EQ(zoom()->positionText().left(4), QStringLiteral("X = ")) << i;
  }
  EXPECT_TRUE(zoom()->isPaintPending());
  EXPECT_EQ(zoom()->paintCount(), paints);
  settle();
  EXPECT_EQ(zoom()->paintCount(), paints + 1);
  EXPECT_FALSE(zoom()->isPaintPending());
  EXPECT_NEAR((view()->getXMin() + view()->getXMax()) / 2, 0.69, 1e-9);
}

// ---------------------------------------------------------------------------------------------
// The position read-out

TEST_F(Magnifier, PositionTextInsideAndOutsideTheTriangle) {
  TGFigure ternary;
  TGTernFrame tern;
  ternary.setTernFrame(&tern);
  ASSERT_TRUE(ternary.isTernaryFigure());
  const double cx = ternary.xyFromTernary(1, 1.0 / 3, 1.0 / 3, 1.0 / 3);
  const double cy = ternary.xyFromTernary(2, 1.0 / 3, 1.0 / 3, 1.0 / 3);
  const double px = ternary.xyFromTernary(1, 0.2, 0.3, 0.5), py = ternary.xyFromTernary(2, 0.2, 0.3, 0.5);
  const TGFigure cartesian;
  const struct {
    const char* what;
    const TGFigure* figure;
    double x, y;
    const char* text;
  } cases[] = {
      {"centroid", &ternary, cx, cy, "X(A) 0.3333333  X(B) 0.3333333  X(C) 0.3333333"},
      {"inside", &ternary, px, py, "X(A) 0.2000000  X(B) 0.3000000  X(C) 0.5000000"},
      {"below the triangle", &ternary, 0.5, -0.1, "X = 0.5  Y = -0.1"},
      {"cartesian", &cartesian, 0.25, 0.125, "X = 0.25  Y = 0.125"},
      {"zero and a long number", &cartesian, 0, 1.0 / 3, "X = 0  Y = 0.3333333"},
      {"no figure", nullptr, 2, 3, "X = 2  Y = 3"},
      {"not finite", &cartesian, std::nan(""), 1, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TFormZoomIt::positionTextFor(c.figure, c.x, c.y), QString::fromUtf8(c.text)) << c.what;
}

// The main window's ternary figure through the magnifier's status bar.
TEST_F(Magnifier, TernaryFigureReadsItsComponentsInTheStatusBar) {
  TScriptedFrameDialogs dialogs;  // OK on the triangle as given
  form->setEditDialogs(&dialogs);
  form->AddTernaryFrameClick();  // "the figure XY frame must be reset": OK
  ASSERT_TRUE(figure()->isTernaryFigure());
  openMagnifier();
  const double cx = figure()->xyFromTernary(1, 1.0 / 3, 1.0 / 3, 1.0 / 3);
  const double cy = figure()->xyFromTernary(2, 1.0 / 3, 1.0 / 3, 1.0 / 3);
  zoom()->showAt(cx, cy, 0.1, 0.1);
  EXPECT_EQ(zoom()->positionText(), QStringLiteral("X(A) 0.3333333  X(B) 0.3333333  X(C) 0.3333333"));
  // A ternary copy gets no border rectangle.
  EXPECT_EQ(copy()->getItemCount(), figure()->getItemCount());
  zoom()->showAt(cx, -0.2, 0.1, 0.1);
  EXPECT_TRUE(zoom()->positionText().startsWith(QLatin1String("X = "))) << zoom()->positionText().toStdString();
}

// ---------------------------------------------------------------------------------------------
// Painting

TEST(MagnifierBullsEye, ExactCallsOnTheRecordingCanvas) {
  TRecordingCanvas canvas;
  TFormZoomIt::drawBullsEye(canvas, 100, 80);
  const auto& calls = canvas.calls();
  std::vector<std::string> ops;
  for (const TCanvasCall& c : calls)
    if (c.op != "moveTo") ops.push_back(c.op);
  EXPECT_EQ(ops, (std::vector<std::string>{"lineTo", "lineTo", "ellipse", "ellipse", "rectangle"}));
  const auto lines = canvas.callsOf("lineTo");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].from, (TPixel{85, 80}));
  EXPECT_EQ(lines[0].args, (std::vector<int>{115, 80}));
  EXPECT_EQ(lines[1].from, (TPixel{100, 65}));
  EXPECT_EQ(lines[1].args, (std::vector<int>{100, 95}));
  for (const TCanvasCall& l : lines) {
    EXPECT_EQ(l.pen.color, clBlue);
    EXPECT_EQ(l.pen.width, 2);
    EXPECT_EQ(l.pen.mode, pmCopy);
    EXPECT_EQ(l.pen.style, psSolid);
  }
  const auto circles = canvas.callsOf("ellipse");
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_EQ(circles[0].args, (std::vector<int>{84, 64, 116, 96}));
  EXPECT_EQ(circles[0].pen.color, clBlack);
  EXPECT_EQ(circles[0].pen.width, 1);
  EXPECT_EQ(circles[0].brush.style, bsClear);
  EXPECT_EQ(circles[1].args, (std::vector<int>{81, 61, 120, 100}));
  EXPECT_EQ(circles[1].pen.color, clBlue);
  EXPECT_EQ(circles[1].pen.width, 2);
  EXPECT_EQ(circles[1].brush.style, bsClear);
  const auto centre = canvas.callsOf("rectangle");
  ASSERT_EQ(centre.size(), 1u);
  EXPECT_EQ(centre[0].args, (std::vector<int>{99, 79, 101, 81}));
  EXPECT_EQ(centre[0].pen.color, clBlack);
  EXPECT_EQ(centre[0].brush.color, clBlack);
  EXPECT_EQ(centre[0].brush.style, bsSolid);
}

TEST_F(Magnifier, BullsEyeOnTheSurfaceAndOffWithItsCheckBox) {
  openMagnifier();
  const QPoint c = centre();
  const QColor black(Qt::black), blue(Qt::blue), white(Qt::white);
  for (const QPoint d : {QPoint(0, 0), QPoint(-1, -1), QPoint(-1, 0), QPoint(0, -1)})
    EXPECT_EQ(pixel(c.x() + d.x(), c.y() + d.y()), black) << d.x() << "," << d.y();
  EXPECT_EQ(pixel(c.x() + 10, c.y()), blue);
  EXPECT_EQ(pixel(c.x() - 10, c.y()), blue);
  EXPECT_EQ(pixel(c.x(), c.y() + 10), blue);
  // Inside the circles the cross leaves the ground white.
  EXPECT_EQ(pixel(c.x() + 8, c.y() + 8), white);
  savePicture(picture(), "magnifier_bulls_eye.png");

  QTest::mouseClick(control<QCheckBox>("CheckBoxBullet"), Qt::LeftButton);
  EXPECT_FALSE(control<QCheckBox>("CheckBoxBullet")->isChecked());
  for (const QPoint d : {QPoint(0, 0), QPoint(10, 0), QPoint(-10, 0), QPoint(0, 10)})
    EXPECT_EQ(pixel(c.x() + d.x(), c.y() + d.y()), white) << d.x() << "," << d.y();
  EXPECT_EQ(countColour(picture(), white), picture().width() * picture().height());
}

// Near the frame's corner the navy border comes into view, 0.5 mm at the magnifier's zoom.
TEST_F(Magnifier, NavyBorderMarksTheFramesEdge) {
  addLine({{0.0, 0.0}, {0.1, 0.1}}, clRed);
  form->layoutFigure();
  openMagnifier();
  zoom()->showAt(0.0, 0.0, 0.1, 0.1);
  zoom()->PaintBoxMainPaint();
  const QImage& image = picture();
  // The corner (0, 0) is at the centre: the border runs right and up from it.
  const QPoint c = centre();
  EXPECT_EQ(image.pixelColor(c.x() + 60, c.y()), toQColor(kNavy));
  EXPECT_EQ(image.pixelColor(c.x(), c.y() - 60), toQColor(kNavy));
  EXPECT_EQ(image.pixelColor(c.x() - 60, c.y() + 60), QColor(Qt::white));
  // The border is mmToPixels(0.5, 6) wide.
  int width = 0;
  for (int y = c.y() - 20; y < c.y() + 20; ++y)
    if (image.pixelColor(c.x() + 60, y) == toQColor(kNavy)) ++width;
  EXPECT_EQ(width, mmToPixels(0.5, 6));
  // The red line leaves the corner up and to the right.
  EXPECT_GT(countColour(image, QColor(Qt::red)), 100);
  savePicture(image, "magnifier_frame_corner.png");
}

// A person's look at a real figure, smooth as on the screen.
TEST_F(Magnifier, PictureOfAnExampleFigure) {
  readParameters({iniPath(), QStringLiteral(PLEXA_EXAMPLES "/binary_eutectic.fig")});
  form->ViewSmooth->setChecked(true);
  form->ViewSmoothClick();
  openMagnifier();
  const TGFrame* f = figure()->getFrame();
  zoom()->showAt(f->getXMin() + 0.619 * (f->getXMax() - f->getXMin()), f->getYMin() + 0.332 * (f->getYMax() - f->getYMin()),
                 0.12 * (f->getXMax() - f->getXMin()), 0.12 * (f->getYMax() - f->getYMin()));
  settle();
  EXPECT_GT(countColour(picture(), QColor(Qt::white)), 0);
  EXPECT_LT(countColour(picture(), QColor(Qt::white)), picture().width() * picture().height());
  savePicture(picture(), "magnifier_binary_eutectic.png");
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join(QLatin1Char('\n')).toStdString();
}

// ---------------------------------------------------------------------------------------------
// The copy

TEST_F(Magnifier, CopyIsHeldOnlyWhileShown) {
  addLine({{0.1, 0.1}, {0.9, 0.9}});
  // Opening a figure while the magnifier is hidden takes no copy.
  msgs->queueAnswer(TMsgAnswer::No);  // "Save current file?"
  form->FileNewClick();
  EXPECT_EQ(zoom()->getViewFigure(), nullptr);
  addLine({{0.1, 0.1}, {0.9, 0.9}});
  form->layoutFigure();
  openMagnifier();
  ASSERT_NE(copy(), nullptr);
  EXPECT_EQ(copy()->getItemCount(), 2);  // the line and the border
  control<QMenuBar>("MenuBarZoom")->actions().first()->trigger();
  EXPECT_EQ(zoom()->getViewFigure(), nullptr);
  form->layoutFigure();
  settle();
  EXPECT_EQ(zoom()->getViewFigure(), nullptr);
}

// While shown it follows edits: the copy is taken again after the screen is drawn, the view kept.
TEST_F(Magnifier, FollowsEditsWhileShown) {
  openMagnifier();
  moveTo(pixelOf(0.3, 0.3));
  settle();
  EXPECT_EQ(copy()->getItemCount(), 1);
  addLine({{0.25, 0.25}, {0.35, 0.35}}, clRed);
  form->layoutFigure();
  settle();
  EXPECT_EQ(copy()->getItemCount(), 2);
  EXPECT_NEAR((view()->getXMin() + view()->getXMax()) / 2, 0.3, 1e-12);
  EXPECT_GT(countColour(picture(), QColor(Qt::red)), 100);
}

// File > Close and New give the magnifier the new state of the figure.
TEST_F(Magnifier, CloseAndNewReachTheMagnifier) {
  addLine({{0.4, 0.4}, {0.6, 0.6}}, clRed);
  form->layoutFigure();
  openMagnifier();
  EXPECT_GT(countColour(picture(), QColor(Qt::red)), 100);
  msgs->queueAnswer(TMsgAnswer::No);  // "Save current file?"
  form->FileCloseClick();
  ASSERT_FALSE(form->isFigureOpen());
  settle();
  EXPECT_EQ(countColour(picture(), QColor(Qt::red)), 0);
  form->FileNewClick();
  settle();
  ASSERT_NE(copy(), nullptr);
  EXPECT_EQ(copy()->getItemCount(), 1);  // only the border
  EXPECT_TRUE(copy()->isVisible());
  EXPECT_EQ(countColour(picture(), QColor(Qt::red)), 0);
}

// A painting error is shown once, after the paint, and again only once the figure changes.
TEST_F(Magnifier, PaintingErrorIsShownOnceAfterThePaint) {
  openMagnifier();
  msgs->clear();
  zoom()->showAt(0.5, 0.5, 0, 0.1);  // no width: X(min) equals X(max)
  settle();
  settle();
  ASSERT_EQ(msgs->count(), 1) << msgs->texts().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(msgs->last().text, QStringLiteral("X(min) is greater than X(max) or equal to X(max)!"));
  EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
  for (int i = 0; i < 5; ++i) {
    zoom()->showAt(0.5, 0.5, 0, 0.1);
    zoom()->PaintBoxMainPaint();
    settle();
  }
  EXPECT_EQ(msgs->count(), 1);
  // The window stays usable: a good view paints without a box.
  zoom()->showAt(0.5, 0.5, 0.1, 0.1);
  settle();
  EXPECT_EQ(msgs->count(), 1);
  EXPECT_EQ(pixel(centre().x(), centre().y()), QColor(Qt::black));
  // Given the figure again, the error is shown again, once.
  form->ViewZoom->trigger();
  settle();
  zoom()->showAt(0.5, 0.5, 0, 0.1);
  settle();
  settle();
  EXPECT_EQ(msgs->count(), 2);
}
