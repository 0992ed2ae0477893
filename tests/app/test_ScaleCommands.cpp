// Edit > Change Scale... and the hidden Swap axis in the main window, with the real dialog
// worked by its controls: the window shows the changed figure at once, each command is one step
// that Undo takes back and Redo brings again, and a cancelled or refused command changes and
// records nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "FormToolsFixture.h"
#include "framedialogs/form_Scale.h"
#include "objects/GSymbol.h"
#include "support/FigText.h"
#include "support/FigureBuilders.h"
#include "support/FormControls.h"
#include "support/ModalDialogs.h"

namespace {

// Drives the scale dialog and the hidden axis swap through the window's own actions and checks the
// result in the figure's objects, its text form and the drawn picture. SetUp gives each test the
// same figure: X from 250 to 1250, Y from 1 to 10, a stored line as item 1 and a symbol as item 2.
// A test first hands whenModal the clicks for the dialog and then triggers the action, because the
// modal dialog holds that call until it closes. Text or pictures kept beforehand show whether Undo
// restored everything.
class ScaleCommands : public FormToolsFixture {
 protected:
  // The figure is filled through setters and addItem, not through commands, so the undo history is
  // still empty when a test starts. The undoCount() of 1 and the disabled Undo checked below rest
  // on that.
  void SetUp() override {
    FormToolsFixture::SetUp();
    readParameters({iniPath()});
    TGFrame* frame = figure()->getFrame();
    frame->setLimits(250, 1250, 1, 10, 0, 0);
    frame->setXInc(10);
    frame->setXLabel(100);
    frame->setXGrid(100);
    frame->setYInc(0.1);
    frame->setYLabel(1);
    frame->setYGrid(1);
    frame->setXTitle(QStringLiteral("T / K"));
    frame->setYTitle(QStringLiteral("P / bar"));
    frame->setXShowGrid(true);
    addStoredLine(*figure(), QStringLiteral("boundary"), {{300, 2}, {700, 5}, {1200, 9}});
    TGSymbol s;
    s.setXY(500, 4);
    s.setStored(true);
    figure()->addItem(&s);
    form->setZoom(1.01);
    // Comes after the items and the zoom, so that the first picture a test takes already shows
    // them.
    form->layoutFigure();
    // Drops whatever the setup reported, so the message counts in the tests start from 0.
    msgs->clear();
  }

  TGFigure* figure() const { return form->getFigure(); }
  QByteArray text() const { return figText(*figure()); }
  // Returned by value: a picture kept before a command stays as it was when the window draws
  // again.
  QImage shown() const { return *form->backImage(); }
  // What the window shows after a refresh of its own.
  QImage refreshed() {
    // A full redraw that gives the same picture as before proves that the command itself left
    // nothing stale on the screen.
    form->ViewRefresh->trigger();
    return shown();
  }
  // Static, so the dialog callbacks can call it without capturing the fixture.
  static void pressOK(TScaleDlg& d) { QTest::mouseClick(namedControl<QPushButton>(d, "OKBtn"), Qt::LeftButton); }
};

}  // namespace

TEST_F(ScaleCommands, SwapAxisShowsTheExchangedAxesAtOnceAndUndoBringsThemBack) {
  const QImage before = shown();
  const QByteArray textBefore = text();
  whenModal<TScaleDlg>([](TScaleDlg& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Change Scale"));
    namedControl<QRadioButton>(d, "RadioButtonSwapAxis")->click();
    pressOK(d);
  });
  form->EditChangeScale->trigger();

  EXPECT_TRUE(debug.containsText(QStringLiteral("TFormTools.ChangeScaleClick")));
  // This pointer is read again after Undo and Redo, so both must put the old values back into the
  // same frame object.
  const TGFrame* frame = figure()->getFrame();
  EXPECT_EQ(frame->getXTitle(), QStringLiteral("P / bar"));
  EXPECT_EQ(frame->getYTitle(), QStringLiteral("T / K"));
  EXPECT_DOUBLE_EQ(frame->getYMax(), 1250);
  // SetUp switched on the X grid only; the flag has to travel with its axis.
  EXPECT_TRUE(frame->getYShowGrid());
  // Items count from 1 in the order they were added, so 2 is the symbol. Its (500, 4) becomes (4,
  // 500).
  const auto* symbol = static_cast<const TGSymbol*>(figure()->getItem(2));
  EXPECT_DOUBLE_EQ(symbol->getX(), 4);
  EXPECT_DOUBLE_EQ(symbol->getY(), 500);
  const QImage after = shown();
  // Without this check the comparison after the refresh would also pass if the command had drawn
  // nothing.
  EXPECT_NE(after, before);
  EXPECT_EQ(refreshed(), after);  // nothing was left to refresh
  EXPECT_TRUE(form->EditUndo->isEnabled());
  EXPECT_EQ(form->EditUndo->statusTip(), QStringLiteral("Undo Change Scale"));
  EXPECT_EQ(msgs->count(), 0);

  form->EditUndo->trigger();
  EXPECT_EQ(frame->getXTitle(), QStringLiteral("T / K"));
  // The text covers the whole figure, including values that the picture may not show.
  EXPECT_EQ(text(), textBefore);
  EXPECT_EQ(shown(), before);
  EXPECT_EQ(form->EditRedo->statusTip(), QStringLiteral("Redo Change Scale"));
  form->EditRedo->trigger();
  EXPECT_EQ(frame->getXTitle(), QStringLiteral("P / bar"));
  EXPECT_EQ(shown(), after);
}

TEST_F(ScaleCommands, AConversionMovesEveryObjectInOneStep) {
  const QByteArray textBefore = text();
  whenModal<TScaleDlg>([](TScaleDlg& d) {
    chooseItem(namedControl<QComboBox>(d, "ComboBoxConversionX"), 2);  // TK to TC
    // X is taken over with its Apply button, Y below with Return in its field, so both ways of
    // entering a change meet in one command.
    namedControl<QPushButton>(d, "ButtonApplyX")->click();
    auto* factor = namedControl<QLineEdit>(d, "EditFactorY");
    retypeField(factor, QStringLiteral("100000"));  // bar to Pa
    // No OK click follows: Return must both take the factor and accept the dialog.
    QTest::keyClick(factor, Qt::Key_Return);
  });
  form->EditChangeScale->trigger();
  const TGFrame* frame = figure()->getFrame();
  // 250 - 273.15 = -23.15; the tolerance allows for rounding in the subtraction.
  EXPECT_NEAR(frame->getXMin(), -23.15, 1e-9);
  EXPECT_NEAR(frame->getYMax(), 1e6, 1e-6);
  EXPECT_NEAR(frame->getYLabel(), 100000, 1e-6);
  const auto* line = static_cast<const TGLine*>(figure()->getItem(1));
  // Points count from 1, so this is the last one, (1200, 9): 1200 - 273.15 = 926.85 and 9 * 100000
  // = 900000.
  EXPECT_NEAR(line->getPoint(3)->getX(), 926.85, 1e-9);
  EXPECT_NEAR(line->getPoint(3)->getY(), 900000, 1e-6);
  // Both axes, the line and the symbol changed, yet a single Undo has to take it all back.
  EXPECT_EQ(figure()->getHistory().undoCount(), 1);
  EXPECT_EQ(refreshed(), shown());
  form->EditUndo->trigger();
  EXPECT_EQ(text(), textBefore);
}

TEST_F(ScaleCommands, TheHiddenSwapAxisIsAStepOfItsOwn) {
  // Being hidden must not disable the action: the trigger below still has to run it.
  EXPECT_FALSE(form->EditSwapAxis->isVisible());
  const QByteArray textBefore = text();
  form->EditSwapAxis->trigger();
  EXPECT_TRUE(debug.containsText(QStringLiteral("TFormTools.EditSwapAxisClick")));
  EXPECT_EQ(figure()->getFrame()->getXTitle(), QStringLiteral("P / bar"));
  EXPECT_EQ(form->EditUndo->statusTip(), QStringLiteral("Undo Swap axis"));
  EXPECT_EQ(refreshed(), shown());
  form->EditUndo->trigger();
  EXPECT_EQ(text(), textBefore);
}

TEST_F(ScaleCommands, CancelAndARefusalChangeAndRecordNothing) {
  const QByteArray textBefore = text();
  whenModal<TScaleDlg>([](TScaleDlg& d) {
    // An operation is chosen before Cancel, so that there is a change to be discarded.
    namedControl<QRadioButton>(d, "RadioButtonFlipX")->click();
    namedControl<QPushButton>(d, "CancelBtn")->click();
  });
  form->EditChangeScale->trigger();
  EXPECT_EQ(text(), textBefore);
  EXPECT_FALSE(form->EditUndo->isEnabled());
  // The trace appears after OK in the first test, so its absence shows that the command stopped at
  // the cancelled dialog.
  EXPECT_FALSE(debug.containsText(QStringLiteral("TFormTools.ChangeScaleClick")));

  // log(Y) after a translation that brings Y(min) to 0: the whole command is refused.
  whenModal<TScaleDlg>([](TScaleDlg& d) {
    // Y(min) is 1, and 1 + (-1) = 0 has no logarithm.
    retypeField(namedControl<QLineEdit>(d, "EditTranslationY"), QStringLiteral("-1"));
    chooseItem(namedControl<QComboBox>(d, "ComboBoxOrderTranslationY"), 0);
    chooseItem(namedControl<QComboBox>(d, "ComboBoxScaleTypeY"), 3);
    pressOK(d);
  });
  form->EditChangeScale->trigger();
  // Fatal, because last() below needs a message to exist.
  ASSERT_EQ(msgs->count(), 1);
  EXPECT_EQ(msgs->last().text, QStringLiteral("CHANGE SCALE\r\nOperation can not be performed :\r\n"
                                              "Frame Y(min) is numerically equal or lower than 0."));
  EXPECT_EQ(text(), textBefore);
  EXPECT_FALSE(form->EditUndo->isEnabled());
}

TEST_F(ScaleCommands, ATernaryFigureGetsTheComponentChoices) {
  TGTernFrame triangle;
  figure()->setTernFrame(&triangle);
  // Starts false and is set inside the callback, so the test also fails if the dialog never opens.
  bool ternaryOffered = false;
  whenModal<TScaleDlg>([&](TScaleDlg& d) {
    ternaryOffered = namedControl<QWidget>(d, "RadioButtonSwapAB")->isEnabled() &&
                     !namedControl<QWidget>(d, "EditFactorX")->isEnabled();
    namedControl<QRadioButton>(d, "RadioButtonSwapAB")->click();
    pressOK(d);
  });
  form->EditChangeScale->trigger();
  EXPECT_TRUE(ternaryOffered);
  EXPECT_EQ(figure()->getTernFrame()->getTitle(1), QStringLiteral("Mole fraction i"));
  EXPECT_EQ(form->EditUndo->statusTip(), QStringLiteral("Undo Change Scale"));
}

TEST_F(ScaleCommands, AReciprocalFigureKeepsTheAxisOperations) {
  TGRecipFrame square;
  figure()->setRecipFrame(&square);
  bool axesOffered = false;
  whenModal<TScaleDlg>([&](TScaleDlg& d) {
    axesOffered = namedControl<QWidget>(d, "EditFactorX")->isEnabled() &&
                  namedControl<QWidget>(d, "GroupBoxXYOperations")->isEnabled() &&
                  !namedControl<QWidget>(d, "EditMultiplicatorA")->isEnabled();
    namedControl<QRadioButton>(d, "RadioButtonFlipY")->click();
    pressOK(d);
  });
  form->EditChangeScale->trigger();
  EXPECT_TRUE(axesOffered);
  // The flip mirrors Y within its limits 1 and 10: 1 + 10 - 4 = 7.
  EXPECT_DOUBLE_EQ(static_cast<const TGSymbol*>(figure()->getItem(2))->getY(), 7);
}
