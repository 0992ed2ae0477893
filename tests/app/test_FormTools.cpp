// The main window's zoom, command line, layout, painting, enabling and frame commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QWheelEvent>

#include <set>
#include <utility>

#include "FormToolsFixture.h"
#include "ScriptedFrameDialogs.h"
#include "app/PaintBox.h"
#include "app/StatusPanel.h"
#include "platform/QPainterCanvas.h"
#include "support/Pictures.h"

namespace {

using FormTools = FormToolsFixture;

// Reads the entry the list shows, which can differ from getZoom(): after setZoom(0.3) the list
// stands at 800% while the zoom keeps its earlier value.
QString zoomText(const TFormTools& f) { return f.ComboBoxZoom->currentText(); }

// ---------------------------------------------------------------------------------------------
// Zoom

TEST_F(FormTools, SetZoomTakesTheLargestListedValueBelow) {
  // The list entry and the stored zoom are expected separately, because a value with nothing below
  // it moves the one and not the other. "Below" is strict: 1 gives 90% and 1.01 gives 100%. The
  // fractions over 99 land just above a listed value, so 75 / 99 = 0.7576 selects 75%, where a
  // plain 0.75 would fall to the entry under it.
  struct Case {
    double asked;
    const char* shown;
    double zoom;  // < 0: the previous zoom is kept
  } const cases[] = {
      {1, "90%", 0.9},       {1.01, "100%", 1},  {9, "800%", 8},   {0.76, "75%", 0.75},
      {0.405, "40%", 0.4},   {75 / 99.0, "75%", 0.75}, {101 / 99.0, "100%", 1},
      {0.3, "800%", -1},     {0.4, "800%", -1},
  };
  for (const Case& c : cases) {
    // Each case starts from 1.25, a zoom that no row expects as a new choice, so a kept zoom
    // cannot be mistaken for a selected one.
    form->setZoom(1.26);  // 125 %
    form->setZoom(c.asked);
    EXPECT_EQ(zoomText(*form), QString::fromLatin1(c.shown)) << c.asked;
    EXPECT_DOUBLE_EQ(form->getZoom(), c.zoom < 0 ? 1.25 : c.zoom) << c.asked;
  }
}

TEST_F(FormTools, ZoomBelowTheListIsReadBackAs800PercentByTheLayout) {
  form->setZoom(0.3);
  // The layout takes its zoom from the list. setZoom(0.3) left the list at 800% without changing
  // the stored zoom, so the layout turns that entry into a zoom of 8, here even with no figure
  // open.
  form->layoutFigure();
  EXPECT_DOUBLE_EQ(form->getZoom(), 8);
}

TEST_F(FormTools, NonPositiveZoomChangesNothing) {
  form->setZoom(0.76);
  // Zero and negative values leave the list alone as well, unlike 0.3, which is too small for the
  // list but positive and moves it to 800%.
  form->setZoom(0);
  form->setZoom(-2);
  EXPECT_EQ(zoomText(*form), QStringLiteral("75%"));
  EXPECT_DOUBLE_EQ(form->getZoom(), 0.75);
}

// The arrows step from the entry shown, also when the program chose it.
TEST_F(FormTools, UpDownStepsFromTheEntryShown) {
  form->setZoom(0.76);
  // The list runs from large to small with 40% at index 19, and the arrows count the other way, as
  // 19 minus the index. For 75% that is 19 - 12 = 7; a step up makes it 8, which is index 11, or
  // 80%.
  ASSERT_EQ(form->ComboBoxZoom->currentIndex(), 12);
  EXPECT_EQ(form->UpDownZoom->value(), 7);
  form->UpDownZoom->stepUp();
  EXPECT_EQ(zoomText(*form), QStringLiteral("80%"));
  EXPECT_DOUBLE_EQ(form->getZoom(), 0.8);
}

TEST_F(FormTools, FitFor1300By900AsksAbout1068AndShows100Percent) {
  form->fitToWindow();
  // The value asked for lies between the entries 100% and 125%, and setZoom takes the lower one,
  // so the fitted figure is a little smaller than the window would allow.
  EXPECT_NEAR(lastAskedZoom(), 1.068, 0.002);
  EXPECT_EQ(zoomText(*form), QStringLiteral("100%"));
}

// ---------------------------------------------------------------------------------------------
// Command line

struct TParameterCase {
  // Becomes the last part of the test's name, so it has to be unique in the table and made of
  // letters, digits and underscores.
  const char* name;
  QStringList parameters;  // "INI" and "FIG" stand for files of the scratch directory
  // True when the scratch settings file is expected to be in use, false when the user's own is.
  bool settings;
  bool figure;
  // The state expected once the settings file has been read too, not the one the parameters ask
  // for.
  Qt::WindowState state;
  const char* zoom;
};

// GoogleTest builds a new fixture for each row, so the settings, recent files and messages of one
// row do not reach the next.
class FormToolsCommandLine : public FormToolsFixture, public ::testing::WithParamInterface<TParameterCase> {};

TEST_P(FormToolsCommandLine, RecognisesEachParameterByItsContent) {
  const TParameterCase& c = GetParam();
  const QString ini = iniPath();
  const QString fig = scratchPath("figure.fig");
  QStringList parameters;
  // The table is built before there is a fixture, so a row cannot hold a scratch path; the two
  // placeholders are replaced here. The comparison is exact, so entries such as " maximized " pass
  // through with their spaces and case untouched.
  for (const QString& p : c.parameters) parameters << (p == "INI" ? ini : p == "FIG" ? fig : p);
  readParameters(parameters);

  // Without one named, the user's own settings file.
  EXPECT_EQ(form->getSettingsFile(), c.settings ? ini : ownSettingsFile());
  // The test writes no figure.fig. A named figure file that does not exist still opens an empty
  // figure under that name, which is enough for the panel and the recent files.
  EXPECT_EQ(form->statusText(3), c.figure ? fig : QString());
  EXPECT_EQ(form->getRecentFiles()[0], c.figure ? fig : QString());
  // Every row expects the normal state, including those that pass MINIMIZED or MAXIMIZED, because
  // the settings file has the last word.
  EXPECT_EQ(form->requestedWindowState(), c.state);
  EXPECT_EQ(zoomText(*form), QString::fromLatin1(c.zoom));
  EXPECT_FALSE(msgs->contains("Max parameters is 10 and 1 are send."));
  // Whatever the parameters, the start leaves a figure on the screen.
  EXPECT_TRUE(form->isFigureOpen());
  EXPECT_TRUE(debug.containsText("TFormTools.writeHandle"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormToolsCommandLine,
    ::testing::Values(
        // The settings file's zoom (100) is read as 100 / 99 and selects 100 %.
        TParameterCase{"SettingsFile", {"INI"}, true, false, Qt::WindowNoState, "100%"},
        TParameterCase{"Figure", {"INI", "FIG"}, true, true, Qt::WindowNoState, "100%"},
        TParameterCase{"FigureWithoutSettings", {"FIG"}, false, true, Qt::WindowNoState, "100%"},
        // Without a settings file named, the user's own is read after the parameters, and its
        // state (normal, on a first start) is the one that stays.
        TParameterCase{"Minimized", {"MINIMIZED"}, false, false, Qt::WindowNoState, "100%"},
        TParameterCase{"MaximizedAnyCase", {" maximized ", "INI"}, true, false, Qt::WindowNoState, "100%"},
        TParameterCase{"NormalLast", {"MINIMIZED", "Normal"}, false, false, Qt::WindowNoState, "100%"},
        // The settings file is read after the parameters: its state is the one that stays.
        TParameterCase{"SettingsStateWins", {"MINIMIZED", "INI"}, true, false, Qt::WindowNoState, "100%"},
        TParameterCase{"Percent100EndsAt90", {"INI", "100%"}, true, false, Qt::WindowNoState, "90%"},
        TParameterCase{"Percent150EndsAt125", {"150%"}, false, false, Qt::WindowNoState, "125%"},
        TParameterCase{"PercentAloneFits", {"INI", "%"}, true, false, Qt::WindowNoState, "100%"},
        TParameterCase{"PercentsInOrder", {"%", "76%"}, false, false, Qt::WindowNoState, "75%"},
        TParameterCase{"NotANumber", {"abc%"}, false, false, Qt::WindowNoState, "100%"},
        // Our own options are never files, states or zooms.
        TParameterCase{"OptionsAreNotParameters", {"--other.ini", "--x.fig", "--MINIMIZED", "--150%", "INI"}, true,
                       false, Qt::WindowNoState, "100%"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormTools, MoreThanTenParametersAreReportedAndOnlyTenUsed) {
  QStringList parameters;
  for (int i = 0; i < 9; ++i) parameters << QStringLiteral("x%1").arg(i);
  // After x0 to x8 the settings file is the tenth parameter and still counts. The figure and
  // MINIMIZED are the eleventh and twelfth and are dropped, which is why panel 3 stays empty below
  // although a figure was named.
  parameters << iniPath() << scratchPath("late.fig") << QStringLiteral("MINIMIZED");
  readParameters(parameters);
  EXPECT_EQ(msgs->texts(), QStringList{"Max parameters is 10 and 12 are send."});
  EXPECT_EQ(msgs->last().kind, TMsgKind::Warning);
  EXPECT_EQ(form->getSettingsFile(), iniPath());
  EXPECT_TRUE(form->statusText(3).isEmpty());
  EXPECT_EQ(form->requestedWindowState(), Qt::WindowNoState);
}

TEST_F(FormTools, OptionsDoNotCountTowardsTheTen) {
  QStringList parameters;
  for (int i = 0; i < 9; ++i) parameters << QStringLiteral("x%1").arg(i);
  // Eleven arguments in all, but the one starting with "--" is left out of the count, so exactly
  // ten remain and no warning comes.
  parameters << iniPath() << QStringLiteral("--option");
  readParameters(parameters);
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
}

// ---------------------------------------------------------------------------------------------
// Layout and painting

TEST_F(FormTools, At100PercentWithTheLegendAtTheRightThePaintedAreaIs1320Wide) {
  readParameters({iniPath()});
  TGLegend* legend = form->getFigure()->getLegend();
  legend->setPosition(4);
  legend->addItem(1, 10, clRed, QStringLiteral("liquid"));
  // The legend was changed on the figure itself, so the layout has to run again before the
  // rectangles below are read.
  form->layoutFigure();
  ASSERT_EQ(zoomText(*form), QStringLiteral("100%"));
  const TRect r = form->getPaintRect();
  // An empty figure at this zoom has a surface of 1100 by 850 (see
  // PaintFillsTheAreaWhiteAndDrawsTheFrame). The legend at the right adds 220 to the width and
  // nothing to the height.
  EXPECT_EQ(r.Right - r.Left, 1320);
  EXPECT_EQ(r.Bottom - r.Top, 850);
  EXPECT_EQ(form->PaintBoxMain->geometry(), QRect(10, 10, 1320, 850));
  // The frame keeps a margin of 100 pixels; the legend lies beside it, inside the painted area.
  const TGFrame* frame = form->getFigure()->getFrame();
  // The painted area starts at 10, so the frame starts at 10 + 100 = 110. It is 900 wide and 650
  // high, which puts its far corner at 1010, 760, and 100 pixels below that the area ends at 860,
  // or 10 + 850.
  EXPECT_EQ(QRect(QPoint(frame->getX1(), frame->getY1()), QPoint(frame->getX2(), frame->getY2())),
            QRect(QPoint(110, 110), QPoint(1010, 760)));
  // The legend starts 18 pixels to the right of the frame's side at 1010 and is 180 wide.
  EXPECT_EQ(legend->getX1(), 1028);
  EXPECT_EQ(legend->getX2(), 1208);
  EXPECT_LT(legend->getX2(), r.Right);
  // All of the surface can be scrolled into view.
  EXPECT_GE(form->ScrollBoxMain->widget()->width(), form->PaintBoxMain->geometry().right() + 1);
}

TEST_F(FormTools, PaintFillsTheAreaWhiteAndDrawsTheFrame) {
  readParameters({iniPath()});
  const QImage* image = form->backImage();
  ASSERT_NE(image, nullptr);
  // Fatal on a mismatch, because the fixed coordinates read below, up to (1090, 840), must lie
  // inside the image.
  ASSERT_EQ(image->size(), QSize(1100, 850));
  // The picture is kept for looking at. Neither the folder nor the save is checked, so a failure
  // to write it does not fail the test.
  QDir().mkpath(QStringLiteral(PLEXA_TEST_OUTPUT));
  image->save(QStringLiteral(PLEXA_TEST_OUTPUT "/app_empty_figure.png"));

  const QRgb white = qRgb(255, 255, 255);
  // Outside paintRect (10, 10, ...) the surface shows the scrolling area's colour.
  EXPECT_NE(image->pixel(4, 4), white);
  // Both points lie in the strip left of the painted area, far apart in height, so the strip must
  // have one colour along its length.
  EXPECT_EQ(image->pixel(4, 4), image->pixel(4, 600));
  EXPECT_EQ(image->pixel(15, 15), white);
  EXPECT_EQ(image->pixel(560, 435), white);  // inside the empty frame
  EXPECT_EQ(image->pixel(1090, 840), white);

  // The frame's left side runs at x = 110 from y = 110 to 760.
  auto darkNear = [&](int x, int y) {
    // Looks at five pixels, from x - 2 to x + 2, so that the pen's width, rounding or smoothing
    // cannot move the line out of sight. A grey value under 100 of 255 counts as dark.
    for (int dx = -2; dx <= 2; ++dx)
      if (qGray(image->pixel(x + dx, y)) < 100) return true;
    return false;
  };
  EXPECT_TRUE(darkNear(110, 435));
  EXPECT_TRUE(darkNear(1010, 435));
}

TEST_F(FormTools, TheCanvasOutlivesRepaintsAndFollowsTheSurfaceSize) {
  readParameters({iniPath()});
  TCanvas* first = form->backCanvas();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(form->getFigure()->getTarget(), first);
  form->ViewRefreshClick();
  form->layoutFigure();
  // The figure holds a pointer to this canvas as its target, so a repaint or a layout at the same
  // size must not replace it.
  EXPECT_EQ(form->backCanvas(), first);

  form->setZoom(0.51);
  form->layoutFigure();
  // 0.51 selects 50%, and half of 1100 by 850 is 550 by 425.
  EXPECT_EQ(form->backImage()->size(), QSize(550, 425));
  // Compared with the present canvas and not with first, since a surface of another size may come
  // with another canvas. What matters is that the figure and its frame both draw on the current
  // one and hold no stale pointer.
  EXPECT_EQ(form->getFigure()->getTarget(), form->backCanvas());
  EXPECT_EQ(form->getFigure()->getFrame()->getTarget(), form->backCanvas());
}

TEST_F(FormTools, NoFigureNoSurface) {
  // A layout with no figure is allowed: it creates none and shrinks the paint box to nothing.
  form->layoutFigure();
  EXPECT_FALSE(form->isFigureOpen());
  EXPECT_EQ(form->PaintBoxMain->size(), QSize(0, 0));
}

// ---------------------------------------------------------------------------------------------
// Enabling

TEST_F(FormTools, MenusFollowTheOpenFigure) {
  // These actions share one condition, an open figure, and are checked in both states. Save is
  // kept out of the table because it also depends on the figure's name.
  QAction* const needFigure[] = {form->FileSaveAs,  form->FileClose,       form->FileSuperimpose,
                                 form->AddSymbol,   form->AddTernaryFrame, form->EditCopy,
                                 form->EditDelete,  form->EditFrame,       form->EditFigFile,
                                 form->ViewRefresh, form->ViewBlackWhite,  form->ViewFullWindow};
  for (QAction* a : needFigure) EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  EXPECT_FALSE(form->FileSave->isEnabled());
  EXPECT_FALSE(form->ComboBoxZoom->isEnabled());
  EXPECT_FALSE(form->SpeedButtonCopy->isEnabled());
  EXPECT_FALSE(form->MenuAdd->menuAction()->isEnabled());
  EXPECT_TRUE(form->FilePrint->isEnabled());
  EXPECT_TRUE(form->FileNew->isEnabled());
  EXPECT_TRUE(form->SpeedButtonOpen->isEnabled());
  EXPECT_FALSE(form->SpeedButtonUndo->isEnabled());
  EXPECT_FALSE(form->EditUndo->isEnabled());

  readParameters({iniPath()});
  ASSERT_TRUE(form->isFigureOpen());
  for (QAction* a : needFigure) EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
  EXPECT_TRUE(form->FileSave->isEnabled());  // named "REACTION"
  EXPECT_TRUE(form->SpeedButtonSave->isEnabled());
  EXPECT_TRUE(form->ComboBoxZoom->isEnabled());
  EXPECT_TRUE(form->MenuAdd->menuAction()->isEnabled());
  EXPECT_TRUE(form->ToolButtonOpenNewLine->isEnabled());
  EXPECT_FALSE(form->ToolButtonCloseNewLine->isEnabled());
  EXPECT_FALSE(form->EditTernaryFrame->isEnabled());
  EXPECT_FALSE(form->EditReciprocalFrame->isEnabled());
  EXPECT_FALSE(form->ViewLegend->isEnabled());  // no legend items
  EXPECT_FALSE(form->FilePageSetup->isEnabled());
  EXPECT_FALSE(form->SpeedButtonPrintSetup->isEnabled());

  form->getFigure()->setName(QStringLiteral("NO NAME"));
  form->getFigure()->getLegend()->addItem(1, 10, clRed, QStringLiteral("liquid"));
  // The name and the legend item were set on the figure directly, so the actions have to be
  // brought up to date by hand. With the name "NO NAME" there is no file for Save to write to, and
  // the legend now has a row to show.
  form->updateMenus();
  EXPECT_FALSE(form->FileSave->isEnabled());
  EXPECT_FALSE(form->SpeedButtonSave->isEnabled());
  EXPECT_TRUE(form->ViewLegend->isEnabled());
}

TEST_F(FormTools, ModeButtonsNeedPhaseDiagramLines) {
  QAction* const modes[] = {form->ToolButtonNormalMode, form->ToolButtonPhaseMode, form->ToolButtonTieLinesMode,
                            form->ToolButtonStableMode};
  readParameters({iniPath()});
  // Without phase diagram lines the request is refused and the mode stays 0.
  form->setEditMode(1);
  EXPECT_EQ(form->getMode(), 0);
  EXPECT_TRUE(form->ToolButtonNormalMode->isChecked());
  for (QAction* b : modes) EXPECT_FALSE(b->isEnabled());

  form->getFigure()->addPhaseLine(QStringLiteral("phase data"));
  // The same request succeeds now that the figure holds a phase line.
  form->setEditMode(1);
  EXPECT_EQ(form->getMode(), 1);
  for (QAction* b : modes) EXPECT_TRUE(b->isEnabled());
  form->ToolButtonTieLinesMode->trigger();
  EXPECT_EQ(form->getMode(), 3);
  EXPECT_TRUE(form->ToolButtonTieLinesMode->isChecked());
  // Outside mode 0 the Add menu is disabled and the menu bar entry is unchecked; both come back
  // with mode 0 below.
  EXPECT_FALSE(form->MenuAdd->menuAction()->isEnabled());
  EXPECT_FALSE(form->ViewMenuBar->isChecked());
  // A number that is no mode is ignored, and the mode in force stays.
  form->setEditMode(7);
  EXPECT_EQ(form->getMode(), 3);
  // Back in mode 0 the mode buttons are disabled again although the phase line is still in the
  // figure. Their state follows the mode, not just the data.
  form->setEditMode(0);
  EXPECT_EQ(form->getMode(), 0);
  EXPECT_TRUE(form->ToolButtonNormalMode->isChecked());
  for (QAction* b : modes) EXPECT_FALSE(b->isEnabled());
  EXPECT_TRUE(form->MenuAdd->menuAction()->isEnabled());
  EXPECT_TRUE(form->ViewMenuBar->isChecked());
}

TEST_F(FormTools, ContextMenuShowsEveryEntryDisabled) {
  readParameters({iniPath()});
  form->PopupMenuMainPopup();
  // Fatal on a mismatch, since the loop below would pass without checking anything if the menu
  // were empty.
  ASSERT_EQ(form->PopupMenuMain->actions().size(), 6);
  for (QAction* a : form->PopupMenuMain->actions()) EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
}

TEST_F(FormTools, DerivativeWithoutSelectionAsksForALine) {
  readParameters({iniPath()});
  form->AddDerivativeClick();
  EXPECT_EQ(msgs->texts(), QStringList{"You must select a line first!"});
  EXPECT_EQ(msgs->last().kind, TMsgKind::Warning);
}

// ---------------------------------------------------------------------------------------------
// Ternary and reciprocal frames

TEST_F(FormTools, AddingATernaryFrameResetsTheFrameToTheTriangleView) {
  readParameters({iniPath()});
  TScriptedFrameDialogs dialogs;  // OK on the frame as given
  // The form is given a pointer to a local of this test, so dialogs has to live until the last
  // frame command has run.
  form->setEditDialogs(&dialogs);
  TGFrame* frame = form->getFigure()->getFrame();
  // These three values differ from what the reset gives, so the checks below can tell a frame left
  // alone from one that was reset.
  frame->setXMax(10);
  frame->setYLength(100);
  frame->setXTitle(QStringLiteral("T / K"));

  // Cancel in the first round: the question is asked, and neither the frame nor the kind of figure
  // changes.
  msgs->queueAnswer(TMsgAnswer::Cancel);
  form->AddTernaryFrameClick();
  EXPECT_EQ(msgs->texts(),
            QStringList{"To add a ternary Gibbs triangle (frame), the figure XY frame must be reset."});
  EXPECT_EQ(msgs->last().buttons, TMsgButtons::OKCancel);
  EXPECT_DOUBLE_EQ(frame->getXMax(), 10);
  EXPECT_FALSE(form->getFigure()->isTernaryFigure());

  // Forgets the first question, so that the count of 1 below stands for the second round alone.
  msgs->clear();
  form->AddTernaryFrameClick();  // answered OK
  EXPECT_EQ(msgs->count(), 1);
  const TGTernFrame* tern = form->getFigure()->getTernFrame();
  ASSERT_NE(tern, nullptr);
  EXPECT_TRUE(form->getFigure()->isTernaryFigure());
  EXPECT_FALSE(tern->isStored());
  const double m = tern->getMagnification();
  // The view is 1 / m wide and high, centred on the triangle's centre. With a magnification of
  // 0.8, for example, it would reach 0.5 / 0.8 = 0.625 to each side.
  EXPECT_DOUBLE_EQ(frame->getXMin(), tern->getCentreX() - 0.5 / m);
  EXPECT_DOUBLE_EQ(frame->getXMax(), tern->getCentreX() + 0.5 / m);
  EXPECT_DOUBLE_EQ(frame->getYMin(), tern->getCentreY() - 0.5 / m);
  EXPECT_DOUBLE_EQ(frame->getYMax(), tern->getCentreY() + 0.5 / m);
  // The whole triangle, 0 to 1 across, lies in the view.
  EXPECT_LE(frame->getXMin(), 0);
  // Together with the check on the minimum this means a view at least 1 wide, so the magnification
  // may not be above 1.
  EXPECT_GE(frame->getXMax(), 1);
  // The height set to 100 above is replaced by one in proportion to the width: a frame 217 long
  // would be 150 high.
  EXPECT_DOUBLE_EQ(frame->getYLength(), frame->getXLength() * 150 / 217);
  EXPECT_TRUE(frame->getXTitle().isEmpty());
  EXPECT_DOUBLE_EQ(frame->getXInc(), 0.01);
  EXPECT_DOUBLE_EQ(frame->getYLabel(), 0.1);
  EXPECT_TRUE(form->EditTernaryFrame->isEnabled());
  // The frame was added after the surface was made, so it has to be given the same canvas as the
  // rest of the figure to be drawn with it.
  EXPECT_EQ(tern->getTarget(), form->backCanvas());
}

TEST_F(FormTools, AddingAReciprocalFrameResetsTheFrameToTheSquareView) {
  readParameters({iniPath()});
  TScriptedFrameDialogs dialogs;
  form->setEditDialogs(&dialogs);
  form->AddReciprocalFrameClick();
  EXPECT_EQ(msgs->texts(),
            QStringList{"To add a reciprocal Gibbs square (frame), the figure XY frame must be reset."});
  const TGRecipFrame* recip = form->getFigure()->getRecipFrame();
  ASSERT_NE(recip, nullptr);
  const TGFrame* frame = form->getFigure()->getFrame();
  EXPECT_TRUE(form->getFigure()->isReciprocalFigure());
  // Works as for the triangle, except that the square has a magnification for each axis, so the
  // two directions are computed separately.
  EXPECT_DOUBLE_EQ(frame->getXMin(), recip->getCentreX() - 0.5 / recip->getMagnificationX());
  EXPECT_DOUBLE_EQ(frame->getYMax(), recip->getCentreY() + 0.5 / recip->getMagnificationY());
  EXPECT_DOUBLE_EQ(frame->getXInc(), 0.8608);
  EXPECT_DOUBLE_EQ(frame->getYLabel(), 0.595);
  EXPECT_TRUE(form->EditReciprocalFrame->isEnabled());
  EXPECT_FALSE(form->EditTernaryFrame->isEnabled());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// A narrow window

namespace {

// For tests that need a window on the screen: visibility, widths and the tool bar's overflow are
// settled by Qt when a shown window is laid out, not when a size is set.
class FormToolsShown : public FormToolsFixture {
 protected:
  // The start as the program runs it, then a normal window of the given size.
  void startAt(int width, int height) {
    // The parameters have to be in place before FormShow runs, since the start reads them there.
    form->setCommandLine({iniPath()});
    form->show();
    form->FormShow();
    QCoreApplication::processEvents();
    // Leaves any maximized or minimized state, in which the size asked for next would not be
    // taken.
    form->showNormal();
    resizeTo(width, height);
  }
  void resizeTo(int width, int height) {
    form->resize(width, height);
    // A resize posts layout requests, and handling those can post more, so one pass may leave the
    // inner widgets at their old sizes.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
};

}  // namespace

// After a wide window (a maximize), the window still shrinks to 900 x 650 with the tool bar
// shown; the read-out gives way first, the speed buttons go behind the bar's extension only
// when the window is narrower still.
TEST_F(FormToolsShown, TheWindowResizesTo900PixelsAndStaysSo) {
  startAt(1600, 1000);
  ASSERT_TRUE(form->ToolBarMain->isVisible());
  // With room the read-out reaches 10 pixels short of the scrolling area's right edge.
  EXPECT_EQ(form->EditSelected->width(), form->ScrollBoxMain->width() - form->EditSelected->x() - 10);
  const int wide = form->EditSelected->width();

  resizeTo(900, 650);
  EXPECT_EQ(form->size(), QSize(900, 650));
  // The window cannot get narrower than its minimum size hint, so a widget that demands more room
  // would show up here as the cause of a wrong size.
  EXPECT_LE(form->minimumSizeHint().width(), 900);
  EXPECT_LE(form->minimumSizeHint().height(), 650);
  EXPECT_LT(form->EditSelected->width(), wide);
  EXPECT_GE(form->EditSelected->width(), 60);
  EXPECT_EQ(form->EditSelected->width(), form->ScrollBoxMain->width() - form->EditSelected->x() - 10);
  EXPECT_TRUE(form->SpeedButtonFullWindow->isVisible()) << "all speed buttons fit at 900 pixels";
  // At 900 pixels the status panels still have their full widths; the third one, at 280, is what
  // shrinks in the narrower window below.
  const int widths[4] = {110, 70, 280, 188};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(form->StatusPanels[i]->width(), widths[i]) << i;
  // One more pass, because a late layout could push the window wider again after the first check.
  QCoreApplication::processEvents();
  EXPECT_EQ(form->size(), QSize(900, 650)) << "and stays so";

  // Narrower: the read-out stops at its minimum, the last speed buttons overflow and the
  // status panels shrink.
  resizeTo(520, 650);
  EXPECT_EQ(form->size(), QSize(520, 650));
  EXPECT_EQ(form->EditSelected->width(), 60);
  EXPECT_TRUE(form->SpeedButtonNew->isVisible());
  EXPECT_FALSE(form->SpeedButtonFullWindow->isVisible());
  EXPECT_LT(form->StatusPanels[2]->width(), 280);
}

// Panel texts are elided on the screen only: the file name keeps its start and its end, shows
// whole as the tooltip, and Save still writes under the whole name.
TEST_F(FormToolsShown, PanelThreeElidesButTheStatusTextStaysWhole) {
  // The nested folders make the path far too long for the panel, so it has to be elided.
  const QString folder = scratchPath(QStringLiteral("a folder with a rather long name/and another one inside it"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString figure = folder + QStringLiteral("/binary eutectic of two components.fig");
  ASSERT_TRUE(QFile::copy(QStringLiteral(PLEXA_EXAMPLES "/binary_eutectic.fig"), figure));
  form->setCommandLine({iniPath(), figure});
  form->show();
  form->FormShow();
  form->showNormal();
  resizeTo(900, 650);
  TStatusPanel* panel = form->StatusPanels[3];
  EXPECT_EQ(form->statusText(3), figure);
  EXPECT_EQ(panel->toolTip(), figure);
  const QString shown = panel->displayedText();
  EXPECT_NE(shown, figure);
  EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QStringLiteral(".fig"))) << shown.toStdString();
  // The part before the ellipsis must be the true beginning of the path. With the check on ".fig"
  // this shows that the text is cut in the middle.
  EXPECT_TRUE(figure.startsWith(shown.left(shown.indexOf(QChar(0x2026))))) << shown.toStdString();
  EXPECT_LE(panel->fontMetrics().horizontalAdvance(shown), panel->contentsRect().width());
  // A short text is shown as it is.
  form->setStatusText(1, QStringLiteral("12:34"));
  EXPECT_EQ(form->StatusPanels[1]->displayedText(), QStringLiteral("12:34"));

  // The copied file would be there in any case. With it removed, a file found under that path
  // afterwards must come from Save.
  ASSERT_TRUE(QFile::remove(figure));
  form->FileSaveClick();
  EXPECT_TRUE(QFileInfo(figure).isFile()) << "saved under the whole name";
}

// ---------------------------------------------------------------------------------------------
// Zoom keys and the wheel

TEST_F(FormTools, TheZoomEntriesStepTheListAndStopAtItsEnds) {
  EXPECT_EQ(form->ViewLarger->text(), QStringLiteral("Lar&ger"));
  EXPECT_EQ(form->ViewSmaller->text(), QStringLiteral("Small&er"));
  EXPECT_EQ(form->ViewActualSize->text(), QStringLiteral("&Actual Size"));
  // Ctrl and the equals key is accepted too, because on many keyboards plus is that key with
  // Shift.
  EXPECT_EQ(form->ViewLarger->shortcuts(),
            (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}));
  EXPECT_EQ(form->ViewSmaller->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Minus));
  EXPECT_EQ(form->ViewActualSize->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
  for (QAction* a : {form->ViewLarger, form->ViewSmaller, form->ViewActualSize}) {
    EXPECT_TRUE(form->MenuView->actions().contains(a)) << a->objectName().toStdString();
    EXPECT_FALSE(a->isEnabled()) << "no figure: disabled as the list is";
  }

  readParameters({iniPath()});
  ASSERT_EQ(zoomText(*form), QStringLiteral("100%"));
  for (QAction* a : {form->ViewLarger, form->ViewSmaller, form->ViewActualSize}) EXPECT_TRUE(a->isEnabled());
  struct Step {
    QAction* action;
    const char* shown;
  };
  // Each row goes on from the entry the row before it left, beginning at 100%. Actual Size selects
  // 100% itself, where setZoom(1) would end at 90%, and choosing it a second time changes nothing.
  const Step steps[] = {{form->ViewLarger, "125%"},   {form->ViewLarger, "150%"}, {form->ViewSmaller, "125%"},
                        {form->ViewSmaller, "100%"},  {form->ViewSmaller, "90%"}, {form->ViewActualSize, "100%"},
                        {form->ViewActualSize, "100%"}};
  for (const Step& s : steps) {
    s.action->trigger();
    EXPECT_EQ(zoomText(*form), QLatin1String(s.shown)) << s.action->objectName().toStdString();
    // Each step is a choice in the list: the arrows and the layout follow it.
    EXPECT_EQ(form->UpDownZoom->value(), 19 - form->ComboBoxZoom->currentIndex());
    // The text without its percent sign, over 100, is the exact zoom: "125%" gives 1.25. The next
    // check makes sure the figure was laid out with it too.
    EXPECT_DOUBLE_EQ(form->getZoom(), QString::fromLatin1(s.shown).chopped(1).toInt() / 100.0);
    EXPECT_DOUBLE_EQ(form->getFigure()->getZoom(), form->getZoom());
  }
  // 9 selects 800%, the top of the list, where Larger has nowhere to go.
  form->setZoom(9);
  form->layoutFigure();
  form->ViewLarger->trigger();
  EXPECT_EQ(zoomText(*form), QStringLiteral("800%"));
  // 0.41 selects 40%, the last entry. Smaller must stay there and not jump to 800%, as setZoom
  // does for a value below the list.
  form->setZoom(0.41);
  form->layoutFigure();
  form->ViewSmaller->trigger();
  EXPECT_EQ(zoomText(*form), QStringLiteral("40%"));

  form->FileCloseClick();
  ASSERT_FALSE(form->ComboBoxZoom->isEnabled());
  // With the figure closed the entry has no effect, even when triggered from code.
  form->ViewLarger->trigger();
  EXPECT_EQ(zoomText(*form), QStringLiteral("40%"));
}

TEST_F(FormTools, CtrlAndTheWheelStepTheZoomThePlainWheelScrolls) {
  readParameters({iniPath()});
  form->show();
  form->setZoom(2.01);
  form->layoutFigure();
  ASSERT_EQ(zoomText(*form), QStringLiteral("200%"));
  // Answers whether the surface kept the event; one it leaves goes on to the scrolling area.
  auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
    const QPointF at(200, 200);
    // Qt gives the turn in eighths of a degree, and 120 is one notch of a common wheel.
    QWheelEvent e(at, form->PaintBoxMain->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(form->PaintBoxMain, &e);
    return e.isAccepted();
  };
  struct Turn {
    int delta;
    const char* shown;
  };
  // Each 120 is one step, and smaller turns add up. -240 goes two steps, from 300% over 200% to
  // 175%; the first 60 changes nothing, and the second completes a step to 200%. The last two
  // turns are ten steps up and twenty-five down, more than the list has left, and stop at its
  // ends.
  const Turn turns[] = {{120, "300%"}, {-240, "175%"}, {60, "175%"}, {60, "200%"}, {-120, "175%"},
                        {1200, "800%"}, {-3000, "40%"}};
  for (const Turn& t : turns) {
    // The surface keeps the event even when the turn is too small for a step, so a half notch with
    // Ctrl does not scroll the figure.
    EXPECT_TRUE(wheel(t.delta, Qt::ControlModifier));
    EXPECT_EQ(zoomText(*form), QLatin1String(t.shown)) << t.delta;
  }
  // Without Ctrl the surface leaves the wheel to the scrolling area, which scrolls.
  form->setZoom(2.01);
  form->layoutFigure();
  EXPECT_FALSE(wheel(-120, Qt::NoModifier));
  EXPECT_FALSE(wheel(60, Qt::NoModifier));
  EXPECT_EQ(zoomText(*form), QStringLiteral("200%"));
  // Had the plain turn of 60 been remembered, this one would complete a step and the list would
  // show 300%.
  EXPECT_TRUE(wheel(60, Qt::ControlModifier)) << "the plain turns left no angle behind";
  EXPECT_EQ(zoomText(*form), QStringLiteral("200%"));
  QScrollBar* bar = form->ScrollBoxMain->verticalScrollBar();
  // Without a scrolling range the bar could not move, and the last check would say nothing about
  // the wheel.
  ASSERT_GT(bar->maximum(), 0);
  bar->setValue(0);
  const QPointF at(5, 5);
  QWheelEvent e(at, at, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  // Sent to the viewport, where a Qt scrolling area receives its wheel events. The negative turn
  // scrolls down, so the bar's value grows from 0.
  QCoreApplication::sendEvent(form->ScrollBoxMain->viewport(), &e);
  EXPECT_GT(bar->value(), 0);
}

// The screen draws smooth unless View > Smooth Drawing is unchecked; the inverting modes of
// the mouse work stay exact either way.
TEST_F(FormTools, SmoothDrawingShadesTheScreen) {
  readParameters({iniPath()});
  EXPECT_TRUE(form->ViewSmooth->isChecked());
  EXPECT_EQ(form->ViewSmooth->text(), QStringLiteral("Smoot&h Drawing"));
  EXPECT_TRUE(form->MenuView->actions().contains(form->ViewSmooth));
  TGLine line;
  line.setStored(true);
  TGPoint p;
  p.setStored(true);
  // Both parts of the line are slanted, because smoothing shows as in-between shades along slanted
  // edges; level or upright lines would give few of them.
  for (const auto& [x, y] : {std::pair{0.1, 0.2}, {0.5, 0.9}, {0.9, 0.3}}) {
    p.setXY(x, y);
    line.addPoint(&p);
  }
  form->getFigure()->addItem(&line);
  form->layoutFigure();
  // Counts afresh at each call, from whatever the back image holds at that moment.
  auto colours = [&] { return colourCount(*form->backImage()); };
  ASSERT_TRUE(form->backCanvas());
  const std::size_t smooth = colours();
  form->ViewSmooth->trigger();
  EXPECT_FALSE(form->ViewSmooth->isChecked());
  EXPECT_FALSE(static_cast<TQPainterCanvas*>(form->backCanvas())->isSmooth());
  // No layout is asked for in between, so the menu entry itself has to redraw the back image for
  // the count to fall.
  const std::size_t exact = colours();
  // The margin of 20 colours keeps a chance difference of a few shades from passing as smoothing.
  EXPECT_GT(smooth, exact + 20) << smooth << " against " << exact;
  form->ViewSmooth->trigger();
  EXPECT_TRUE(static_cast<TQPainterCanvas*>(form->backCanvas())->isSmooth());
  // A new back image (another zoom) keeps the mode.
  form->setZoom(1.51);
  // 1.51 selects 150%, so the surface changes size and the mode has to be carried over to whatever
  // canvas then draws on it.
  form->layoutFigure();
  EXPECT_TRUE(static_cast<TQPainterCanvas*>(form->backCanvas())->isSmooth());
}
