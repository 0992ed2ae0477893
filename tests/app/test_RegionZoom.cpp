// View > Zoom In on Region and Zoom Out in the main window, on the three example figures: the
// commands and their buttons, a box dragged through the drawing surface's mouse handlers, what
// it sets and what Zoom Out, Undo and Redo give back, what the release does not do (select, add a
// vertex, move the cross-hair), the ways the mode ends without a zoom, and the saved file.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

#include "FormToolsFixture.h"
#include "ScriptedDialogs.h"
#include "app/PaintBox.h"
#include "document/RegionZoom.h"
#include "document/fig/FigWriter.h"
#include "objects/GSymbol.h"
#include "platform/Numbers.h"

namespace {

const QString kBinary = QStringLiteral(PLEXA_EXAMPLES "/binary_eutectic.fig");
const QString kTernary = QStringLiteral(PLEXA_EXAMPLES "/ternary_cao_al2o3_sio2.fig");
const QString kReciprocal = QStringLiteral(PLEXA_EXAMPLES "/reciprocal_na_k_cl_br.fig");

double wx(double a, double b, double c) { return TGTernFrame::xyFromTernary(1, a, b, c); }
double wy(double a, double b, double c) { return TGTernFrame::xyFromTernary(2, a, b, c); }

// An example figure and a box in world coordinates that zooms into it.
struct TExample {
  const char* what;
  QString file;
  double X1, Y1, X2, Y2;
};

const TExample kExamples[] = {
    {"binary", kBinary, 20.3, 151, 43.7, 230.2},
    {"ternary", kTernary, wx(0, 1, 0) - 0.03, wy(0, 1, 0) - 0.03, wx(0.2, 0.7, 0.1), wy(0.2, 0.7, 0.1)},
    {"reciprocal", kReciprocal, 0.31, 0.42, 0.44, 0.5},
};

class RegionZoom : public FormToolsFixture {
 protected:
  void open(const QString& file) {
    readParameters({iniPath(), file});
    // The exact pixels of the plain drawing.
    drawExactPixels();
    form->setEditDialogs(&dialogs);
    layoutAt(1.01);  // 100 %
    msgs->clear();
  }

  TGFigure* figure() const { return form->getFigure(); }
  QWidget* surface() const { return form->PaintBoxMain; }
  const QImage& image() const { return *form->backImage(); }

  QAction* action(const char* name) const { return form->findChild<QAction*>(QString::fromLatin1(name)); }
  QToolButton* button(const char* name) const { return form->findChild<QToolButton*>(QString::fromLatin1(name)); }

  void press(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(surface(), b, {}, p); }
  void release(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseRelease(surface(), b, {}, p); }
  // A move with the left button held.
  void dragTo(QPoint p) { moveTo(p, Qt::LeftButton); }
  // Press, a move on the way, a move to the end, release: what a drag delivers.
  void drag(QPoint from, QPoint to) {
    press(from);
    dragTo((from + to) / 2);
    dragTo(to);
    release(to);
  }
  // What a box between two pixels sets, as the rules say, on the figure as it is now.
  std::optional<TZoomState> expectedFor(QPoint a, QPoint b) const {
    return regionZoomState(*figure(), figure()->worldX(a.x(), a.y()), figure()->worldY(a.x(), a.y()),
                           figure()->worldX(b.x(), b.y()), figure()->worldY(b.x(), b.y()));
  }

  QByteArray itemRecords() const { return TFigWriter(*figure()).objectsToBytes(figure()->getItems()); }

  // A symbol where the box starts, so that a click there would select it.
  TGSymbol* symbolAt(QPoint p) {
    TGSymbol s;
    s.setXY(figure()->worldX(p.x(), p.y()), figure()->worldY(p.x(), p.y()));
    s.setSize(12);
    s.setStored(true);
    figure()->addItem(&s);
    form->layoutFigure();
    return static_cast<TGSymbol*>(figure()->getItem(figure()->getItemCount()));
  }

  ScriptedDialogs dialogs;
};

// ---------------------------------------------------------------------------------------------
// The commands

TEST_F(RegionZoom, TheCommandsAndTheirButtonsSitAfterFullWindow) {
  QAction* in = action("ViewZoomRegion");
  QAction* out = action("ViewZoomOut");
  ASSERT_TRUE(in && out);
  EXPECT_EQ(in->text(), QStringLiteral("Zoom In on Region"));
  EXPECT_EQ(out->text(), QStringLiteral("Zoom Out"));
  EXPECT_TRUE(in->isCheckable());
  EXPECT_FALSE(out->isCheckable());
  EXPECT_EQ(in->statusTip(), QStringLiteral("Drag a box to zoom into it"));
  EXPECT_EQ(out->statusTip(), QStringLiteral("Back to the limits before the last region zoom"));
  const QList<QAction*> view = form->MenuView->actions();
  const qsizetype full = view.indexOf(form->ViewFullWindow);
  ASSERT_GE(full, 0);
  EXPECT_EQ(view.value(full + 1), in);
  EXPECT_EQ(view.value(full + 2), out);

  QToolButton* inButton = button("SpeedButtonZoomRegion");
  QToolButton* outButton = button("SpeedButtonZoomOut");
  ASSERT_TRUE(inButton && outButton);
  EXPECT_TRUE(inButton->isCheckable());
  EXPECT_FALSE(inButton->icon().isNull());
  EXPECT_FALSE(outButton->icon().isNull());
  // In the bar, right after Full Window.
  QList<QToolButton*> order;
  for (QAction* a : form->SpeedButtonBar->actions())
    if (auto* b = qobject_cast<QToolButton*>(form->SpeedButtonBar->widgetForAction(a))) order.append(b);
  const qsizetype at = order.indexOf(form->SpeedButtonFullWindow);
  ASSERT_GE(at, 0);
  EXPECT_EQ(order.value(at + 1), inButton);
  EXPECT_EQ(order.value(at + 2), outButton);

  // Nothing open: neither. A figure open: Zoom In; Zoom Out once there is a zoom to go back from.
  EXPECT_FALSE(in->isEnabled());
  EXPECT_FALSE(inButton->isEnabled());
  open(kBinary);
  EXPECT_TRUE(in->isEnabled());
  EXPECT_TRUE(inButton->isEnabled());
  EXPECT_FALSE(out->isEnabled());
  EXPECT_FALSE(outButton->isEnabled());
  const int zoomIndex = form->ComboBoxZoom->currentIndex();
  const TExample& e = kExamples[0];
  in->trigger();
  drag(pixelOf(e.X1, e.Y1), pixelOf(e.X2, e.Y2));
  EXPECT_TRUE(out->isEnabled());
  EXPECT_TRUE(outButton->isEnabled());
  EXPECT_EQ(form->ComboBoxZoom->currentIndex(), zoomIndex);  // the display zoom stays
  out->trigger();
  EXPECT_FALSE(out->isEnabled());
  EXPECT_EQ(form->ComboBoxZoom->currentIndex(), zoomIndex);
}

TEST_F(RegionZoom, TheCommandAndItsButtonArmAndEndTheModeTogether) {
  open(kBinary);
  QAction* in = action("ViewZoomRegion");
  QToolButton* inButton = button("SpeedButtonZoomRegion");
  in->trigger();
  EXPECT_TRUE(form->isRegionZoomArmed());
  EXPECT_TRUE(inButton->isChecked());
  EXPECT_EQ(surface()->cursor().shape(), Qt::CrossCursor);
  in->trigger();  // the command again ends it
  EXPECT_FALSE(form->isRegionZoomArmed());
  EXPECT_FALSE(inButton->isChecked());
  EXPECT_EQ(surface()->cursor().shape(), Qt::ArrowCursor);
  QTest::mouseClick(inButton, Qt::LeftButton);
  EXPECT_TRUE(form->isRegionZoomArmed());
  EXPECT_TRUE(in->isChecked());
  // Closing the figure ends it too.
  msgs->queueAnswer(TMsgAnswer::No);
  form->FileCloseClick();
  ASSERT_FALSE(form->isFigureOpen());
  EXPECT_FALSE(form->isRegionZoomArmed());
  EXPECT_FALSE(in->isChecked());
}

// ---------------------------------------------------------------------------------------------
// A box on each example

TEST_F(RegionZoom, ADragSetsWhatTheRulesSayAndZoomOutUndoRedoGiveItBack) {
  for (const TExample& e : kExamples) {
    SCOPED_TRACE(e.what);
    open(e.file);
    figure()->getHistory().setDepth(10);
    const QPoint from = pixelOf(e.X1, e.Y1), to = pixelOf(e.X2, e.Y2);
    TGSymbol* there = symbolAt(from);
    figure()->setSelected(nullptr);
    form->EditSelected->clear();
    form->ViewRefreshClick();
    const QImage before = image().copy();
    const TZoomState stateBefore = zoomStateOf(*figure());
    const QByteArray itemsBefore = itemRecords();
    const std::optional<TZoomState> expected = expectedFor(from, to);
    ASSERT_TRUE(expected.has_value());
    ASSERT_NE(*expected, stateBefore);

    action("ViewZoomRegion")->trigger();
    drag(from, to);
    EXPECT_EQ(zoomStateOf(*figure()), *expected);
    EXPECT_FALSE(form->isRegionZoomArmed());  // one zoom ends the mode
    EXPECT_FALSE(action("ViewZoomRegion")->isChecked());
    // The release selected nothing, though a click there takes the symbol.
    EXPECT_EQ(figure()->getSelected(), nullptr);
    EXPECT_EQ(form->EditSelected->text(), QString());
    EXPECT_EQ(itemRecords(), itemsBefore);  // nothing cropped, hidden or moved
    EXPECT_EQ(figure()->getHistory().undoName(), QStringLiteral("Zoom In on Region"));
    EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
    QDir().mkpath(QStringLiteral(PLEXA_TEST_OUTPUT));
    image().save(QStringLiteral(PLEXA_TEST_OUTPUT "/app_region_zoom_%1.png").arg(QLatin1String(e.what)));

    // Zoom Out: the limits and the picture bit for bit.
    action("ViewZoomOut")->trigger();
    EXPECT_EQ(zoomStateOf(*figure()), stateBefore);
    EXPECT_EQ(image(), before);
    EXPECT_EQ(figure()->getHistory().undoName(), QStringLiteral("Zoom Out"));
    // Undo of the zoom out: zoomed again, with its entry back for Zoom Out.
    form->EditUndoClick();
    EXPECT_EQ(zoomStateOf(*figure()), *expected);
    EXPECT_TRUE(action("ViewZoomOut")->isEnabled());
    // Undo of the zoom in.
    form->EditUndoClick();
    EXPECT_EQ(zoomStateOf(*figure()), stateBefore);
    EXPECT_EQ(image(), before);
    EXPECT_FALSE(action("ViewZoomOut")->isEnabled());
    form->EditRedoClick();
    EXPECT_EQ(zoomStateOf(*figure()), *expected);
    EXPECT_TRUE(action("ViewZoomOut")->isEnabled());
    form->EditRedoClick();
    EXPECT_EQ(zoomStateOf(*figure()), stateBefore);
    EXPECT_FALSE(action("ViewZoomOut")->isEnabled());

    // A plain click where the box began does select the symbol.
    QTest::mouseClick(surface(), Qt::LeftButton, {}, from);
    EXPECT_EQ(figure()->getSelected(), there);
  }
}

TEST_F(RegionZoom, TheSavedFileHoldsTheRegionAndTheItemsAsBefore) {
  for (const TExample& e : kExamples) {
    SCOPED_TRACE(e.what);
    open(e.file);
    const QByteArray itemsBefore = itemRecords();
    action("ViewZoomRegion")->trigger();
    drag(pixelOf(e.X1, e.Y1), pixelOf(e.X2, e.Y2));
    const TZoomState zoomed = zoomStateOf(*figure());
    ASSERT_NE(figure()->getHistory().undoName(), QString());
    // Kept with the test output, for a person to convert and look at.
    QDir().mkpath(QStringLiteral(PLEXA_TEST_OUTPUT));
    const QString saved = QStringLiteral(PLEXA_TEST_OUTPUT "/app_region_zoom_%1.fig").arg(QLatin1String(e.what));
    ASSERT_TRUE(figure()->saveToFigFile(saved));

    TGFigure reopened;
    reopened.readFromFile(false, saved);
    EXPECT_EQ(TFigWriter(reopened).objectsToBytes(reopened.getItems()), itemsBefore);
    const TZoomState read = zoomStateOf(reopened);
    // Limits and steps on decimals come back exactly; a view centred on a triangle or a square
    // to the digits the file keeps.
    EXPECT_EQ(read.frameType, zoomed.frameType);
    EXPECT_EQ(read.min, zoomed.min);
    EXPECT_EQ(read.max, zoomed.max);
    EXPECT_EQ(read.label, zoomed.label);
    EXPECT_EQ(read.inc, zoomed.inc);
    EXPECT_EQ(read.xFormat, zoomed.xFormat);
    EXPECT_EQ(read.xLabel, zoomed.xLabel);
    EXPECT_EQ(read.yInc, zoomed.yInc);
    for (auto [a, b] : {std::pair{read.xMin, zoomed.xMin}, std::pair{read.xMax, zoomed.xMax},
                        std::pair{read.yMin, zoomed.yMin}, std::pair{read.yMax, zoomed.yMax}})
      EXPECT_NEAR(a, b, 1e-13 * std::max(1.0, std::fabs(b)));
    if (zoomed.frameType == 2) {
      EXPECT_EQ(read, zoomed);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The box on the surface

TEST_F(RegionZoom, TheDottedBoxIsClampedToTheFrameAndGivesThePixelsBack) {
  open(kBinary);
  form->ViewCoordLines->setChecked(true);
  form->ViewCoordLinesClick();
  const QImage before = image().copy();
  const TGFrame* f = figure()->getFrame();
  const QRect frame(QPoint(f->getX1(), f->getY1()), QPoint(f->getX2(), f->getY2()));
  action("ViewZoomRegion")->trigger();
  const QPoint from = frame.center();
  press(from);
  EXPECT_EQ(image(), before);  // no cross-hair at the press
  // Far past the frame's bottom right: the box stops at the frame.
  dragTo(frame.bottomRight() + QPoint(60, 40));
  int changed = 0;
  bool onOutline = true;
  for (int y = 0; y < image().height(); ++y) {
    for (int x = 0; x < image().width(); ++x) {
      if (image().pixel(x, y) == before.pixel(x, y)) continue;
      ++changed;
      const bool inside = frame.contains(x, y);
      const bool edge = x == from.x() || y == from.y() || x == frame.right() || y == frame.bottom();
      onOutline = onOutline && inside && edge;
      // Inverted, not painted over.
      EXPECT_EQ(image().pixel(x, y), ~before.pixel(x, y) | 0xFF000000u);
    }
  }
  // Dotted: about every other pixel of the outline, and no full cross-hair row or column.
  const int outline = 2 * (frame.right() - from.x()) + 2 * (frame.bottom() - from.y());
  EXPECT_GT(changed, outline / 4);
  EXPECT_LT(changed, outline);
  EXPECT_TRUE(onOutline);
  // Back to a 3 x 3 box and released there: nothing happens, every pixel is back.
  dragTo(from + QPoint(3, 3));
  release(from + QPoint(3, 3));
  EXPECT_EQ(image(), before);
}

TEST_F(RegionZoom, ABoxSmallerThanFourPixelsDoesNothingAndTheModeStays) {
  open(kBinary);
  const TZoomState stateBefore = zoomStateOf(*figure());
  action("ViewZoomRegion")->trigger();
  const QPoint from = pixelOf(50, 200);
  for (QPoint size : {QPoint(3, 3), QPoint(3, 80), QPoint(80, 3), QPoint(0, 0)}) {
    drag(from, from + size);
    EXPECT_EQ(zoomStateOf(*figure()), stateBefore) << size.x() << "x" << size.y();
    EXPECT_TRUE(form->isRegionZoomArmed());
  }
  EXPECT_FALSE(figure()->getHistory().canUndo());
  // Four pixels each way is a box.
  const std::optional<TZoomState> expected = expectedFor(from, from + QPoint(4, -4));
  ASSERT_TRUE(expected.has_value());
  drag(from, from + QPoint(4, -4));
  EXPECT_EQ(zoomStateOf(*figure()), *expected);
  EXPECT_FALSE(form->isRegionZoomArmed());
}

TEST_F(RegionZoom, ABoxOutsideTheTriangleZoomsNothingAndTheModeStays) {
  open(kTernary);
  const TZoomState stateBefore = zoomStateOf(*figure());
  action("ViewZoomRegion")->trigger();
  // Beside the apex, right of the triangle.
  drag(pixelOf(wx(1, 0, 0) + 0.1, wy(0.8, 0.2, 0)), pixelOf(wx(1, 0, 0) + 0.25, wy(1, 0, 0)));
  EXPECT_EQ(zoomStateOf(*figure()), stateBefore);
  EXPECT_FALSE(figure()->getHistory().canUndo());
  EXPECT_TRUE(form->isRegionZoomArmed());
  EXPECT_EQ(msgs->count(), 0);
}

TEST_F(RegionZoom, EscapeEndsTheModeAndTakesTheBoxAway) {
  form->setCommandLine({iniPath(), kBinary});
  form->show();
  form->FormShow();
  drawExactPixels();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  msgs->clear();
  const TZoomState stateBefore = zoomStateOf(*figure());
  const QImage before = image().copy();
  action("ViewZoomRegion")->trigger();
  const QPoint from = pixelOf(30, 160);
  press(from);
  dragTo(from + QPoint(120, 90));
  ASSERT_NE(image(), before);
  QTest::keyClick(form.get(), Qt::Key_Escape);
  EXPECT_FALSE(form->isRegionZoomArmed());
  EXPECT_FALSE(action("ViewZoomRegion")->isChecked());
  EXPECT_EQ(image(), before);
  // The release that follows zooms nothing and selects nothing.
  dragTo(from + QPoint(150, 100));
  release(from + QPoint(150, 100));
  EXPECT_EQ(zoomStateOf(*figure()), stateBefore);
  EXPECT_EQ(image(), before);
  EXPECT_FALSE(figure()->getHistory().canUndo());
  // Escape with the mode off is no one's.
  QTest::keyClick(form.get(), Qt::Key_Escape);
  EXPECT_FALSE(form->isRegionZoomArmed());
}

TEST_F(RegionZoom, ARightClickEndsTheModeWithoutMenuSelectionOrDrag) {
  open(kBinary);
  const QPoint at = pixelOf(50, 200);
  TGSymbol* s = symbolAt(at);
  const double X = s->getX(), Y = s->getY();
  figure()->setSelected(nullptr);
  // Off, a right click selects and opens the menu at its release.
  press(at, Qt::RightButton);
  EXPECT_EQ(figure()->getSelected(), s);
  release(at, Qt::RightButton);
  EXPECT_TRUE(form->PopupMenuMain->isVisible());
  form->PopupMenuMain->hide();
  figure()->setSelected(nullptr);

  action("ViewZoomRegion")->trigger();
  const TZoomState stateBefore = zoomStateOf(*figure());
  press(at, Qt::RightButton);
  EXPECT_FALSE(form->isRegionZoomArmed());
  EXPECT_FALSE(button("SpeedButtonZoomRegion")->isChecked());
  EXPECT_EQ(figure()->getSelected(), nullptr);
  EXPECT_NE(surface()->cursor().shape(), Qt::DragMoveCursor);
  release(at, Qt::RightButton);
  EXPECT_FALSE(form->PopupMenuMain->isVisible());
  // Nor does the press start a drag of the symbol under it.
  figure()->setSelected(s);
  action("ViewZoomRegion")->trigger();
  press(at, Qt::RightButton);
  moveTo(at + QPoint(40, 30), Qt::RightButton);
  release(at + QPoint(40, 30), Qt::RightButton);
  EXPECT_FALSE(form->PopupMenuMain->isVisible());
  EXPECT_EQ(s->getX(), X);
  EXPECT_EQ(s->getY(), Y);
  EXPECT_EQ(zoomStateOf(*figure()), stateBefore);
  EXPECT_FALSE(figure()->getHistory().canUndo());
  // The next right click is a right click again.
  figure()->setSelected(nullptr);
  press(at, Qt::RightButton);
  release(at, Qt::RightButton);
  EXPECT_TRUE(form->PopupMenuMain->isVisible());
  form->PopupMenuMain->hide();
}

TEST_F(RegionZoom, WhileALineIsEnteredTheZoomWorksAndTheLineGoesOn) {
  open(kBinary);
  form->openNewLine();
  QTest::mouseClick(surface(), Qt::LeftButton, {}, pixelOf(30, 150));
  ASSERT_EQ(form->getNewLine()->getPointCount(), 1);
  action("ViewZoomRegion")->trigger();
  const QPoint from = pixelOf(20.3, 151), to = pixelOf(43.7, 230.2);
  const std::optional<TZoomState> expected = expectedFor(from, to);
  drag(from, to);
  ASSERT_TRUE(expected.has_value());
  EXPECT_EQ(zoomStateOf(*figure()), *expected);
  EXPECT_EQ(form->getNewLine()->getPointCount(), 1);  // the release added no vertex
  EXPECT_TRUE(form->isNewLineMode());
  EXPECT_EQ(surface()->cursor().shape(), Qt::CrossCursor);
  // The next click adds a vertex where the zoomed figure has it.
  const QPoint next = pixelOf(40, 200);
  QTest::mouseClick(surface(), Qt::LeftButton, {}, next);
  ASSERT_EQ(form->getNewLine()->getPointCount(), 2);
  EXPECT_NEAR(form->getNewLine()->getPoint(2)->getX(), 40, 0.1);
  // A double click while the mode is on neither closes the line nor opens a dialog.
  action("ViewZoomRegion")->trigger();
  QTest::mouseClick(surface(), Qt::LeftButton, {}, next);
  QTest::mouseDClick(surface(), Qt::LeftButton, {}, next);
  QTest::mouseRelease(surface(), Qt::LeftButton, {}, next);
  EXPECT_TRUE(form->isNewLineMode());
  EXPECT_EQ(form->getNewLine()->getPointCount(), 2);
  EXPECT_TRUE(dialogs.calls.isEmpty()) << dialogs.calls.join('|').toStdString();
}

TEST_F(RegionZoom, AnotherChangeOfTheLimitsLeavesNothingToZoomOutTo) {
  open(kBinary);
  action("ViewZoomRegion")->trigger();
  drag(pixelOf(20.3, 151), pixelOf(43.7, 230.2));
  ASSERT_TRUE(action("ViewZoomOut")->isEnabled());
  // As a frame dialog or a scale change leaves it.
  figure()->getFrame()->setXMax(80);
  form->layoutFigure();
  EXPECT_FALSE(action("ViewZoomOut")->isEnabled());
  EXPECT_FALSE(button("SpeedButtonZoomOut")->isEnabled());
  action("ViewZoomOut")->trigger();
  EXPECT_EQ(figure()->getFrame()->getXMax(), 80);
}

TEST_F(RegionZoom, AZoomIsAChangeTheCloseQuestionAsksAbout) {
  // A new figure, nothing added to it: closing it asks nothing until it is zoomed.
  openUnitFrame(true);
  ASSERT_TRUE(form->isFigureOpen());
  ASSERT_TRUE(figure()->isUntouched());
  action("ViewZoomRegion")->trigger();
  drag(pixelOf(0.2, 0.3), pixelOf(0.45, 0.62));
  ASSERT_TRUE(figure()->getHistory().canUndo());
  EXPECT_FALSE(figure()->isUntouched());
  msgs->queueAnswer(TMsgAnswer::Cancel);
  form->FileCloseClick();
  ASSERT_EQ(msgs->count(), 1);
  EXPECT_TRUE(msgs->last().text.startsWith(QLatin1String("Save current file?")));
  EXPECT_TRUE(form->isFigureOpen());
}

}  // namespace
