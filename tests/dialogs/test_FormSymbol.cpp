// The symbol dialog on its own: its controls, the checks at OK (coordinates, size), the size
// arrows and field, the colour box, the type picture worked with the mouse and the keys, the
// error bars through the injected error-bar dialog with the question that follows, and the two
// "change all related symbols" boxes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "dialogs/SizeEdit.h"

#include <algorithm>

#include "dialogs/ColorPanel.h"
#include "dialogs/SymbolPictures.h"
#include "dialogs/form_Symbol.h"
#include "document/GFigure.h"
#include "frames/GTernFrame.h"
#include "objects/GSymbol.h"
#include "support/ModalDialogs.h"
#include "support/DialogFixture.h"

namespace {

// Drives the symbol dialog through its named child controls and reads the outcome from
// getSymbol(), which stays null when OK is refused. A test prepares a symbol and the dialog's
// options, loads the symbol with setSymbol, then edits, clicks OK and compares. The fixture's msgs
// records the messages, and its pickers stand in for the colour and error-bar dialogs, so an
// answer has to be queued before the click that asks for it. Table-driven tests build a fresh
// TFormSymbol for each row but share msgs and pickers, so loops that inspect these clear them
// first.
struct SymbolFixture : TDialogFixture<TFormSymbol> {
  TGSymbol symbol;

  TSymbolTypePicture* picture() { return control<TSymbolTypePicture>("PaintBoxTypes"); }
  // The centre depends on the picture's current width and height, so it has to be asked for after
  // the dialog is shown and laid out; a point kept from before a resize could miss its type.
  QPoint centreOf(int kind) {
    const TPixel p = symbolTypeCentre(kind, picture()->width(), picture()->height());
    return {p.x, p.y};
  }
  // Sets only the type and the two error values. Visibility stays at the TGError default, which
  // the tests below rely on being visible, so a test that wants hidden bars has to call
  // setVisible(false) afterwards.
  static void makeBars(TGError& e, int type) {
    e.setType(type);
    e.setSymmetric(0.2, 0.3);
  }
};

}  // namespace

// No symbol is loaded here, so the values checked are those the dialog has from construction
// alone.
TEST_F(SymbolFixture, ShowsTheDescribedControlsWithThemeAndTemplateEmptyAndDisabled) {
  EXPECT_EQ(control<QGroupBox>("GroupBoxCoordinates")->title(), QStringLiteral("Coordinates"));
  EXPECT_EQ(control<QGroupBox>("GroupBoxErrorBars")->title(), QStringLiteral("Error bars"));
  EXPECT_EQ(control<QGroupBox>("GroupBoxType")->title(), QStringLiteral("Type"));
  EXPECT_EQ(control<QCheckBox>("CheckBoxTernary")->toolTip(),
            QStringLiteral("X,Y coord. to X(A),X(B),X(C) coord. A(Top), B(left), C(right)"));
  const QString hint = QStringLiteral(
      "All symbols of the same initial type, size & color will be change to current type, size & color");
  EXPECT_EQ(control<QCheckBox>("CheckBoxChangeAll")->toolTip(), hint);
  EXPECT_EQ(control<QCheckBox>("CheckBoxChangeAllErrors")->toolTip(), hint);
  EXPECT_EQ(control<TSizeEdit>("EditSize")->toolTip(), QStringLiteral("Label size in arbitrary units (ref = 10)"));
  EXPECT_EQ(control<QLineEdit>("EditTypeName")->toolTip(), QStringLiteral(" Click on a symbol below to change"));
  EXPECT_TRUE(control<QLineEdit>("EditTypeName")->isReadOnly());
  EXPECT_EQ(text("EditTypeName"), QStringLiteral("Big circle (empty)"));
  EXPECT_EQ(text("EditSize"), QStringLiteral("10"));
  // The dialog is not shown in this test, so isVisible() would be false for every control.
  // isHidden() is true only for one that was hidden explicitly.
  EXPECT_TRUE(control<QCheckBox>("CheckBoxTernary")->isHidden());
  EXPECT_FALSE(control<QLineEdit>("EditTheme")->isEnabled());
  EXPECT_TRUE(text("EditTheme").isEmpty());
  EXPECT_FALSE(control<QComboBox>("ComboBoxTemplate")->isEnabled());
  EXPECT_EQ(control<QComboBox>("ComboBoxTemplate")->count(), 0);
  // A new symbol: no error bars to show or restyle, nothing to change all of.
  EXPECT_FALSE(control<QCheckBox>("CheckBoxErrorsShown")->isEnabled());
  EXPECT_FALSE(control<QCheckBox>("CheckBoxChangeAll")->isEnabled());
  EXPECT_FALSE(control<QCheckBox>("CheckBoxChangeAllErrors")->isEnabled());
  EXPECT_TRUE(control<QPushButton>("OKBtn")->isDefault());
  // Tab runs through the groups top to bottom, OK and Cancel last.
  const QStringList chain = tabChain(dialog);
  // Collects the expected order, leaving out names the tab chain lacks. The size check then
  // reports a missing control, which would otherwise get index -1 in the sort and blur the cause.
  QStringList order;
  for (const char* name : {"EditX", "EditY", "CheckBoxErrorsShown", "ButtonErrorBars", "PanelColor", "PaintBoxTypes",
                           "EditSize", "CheckBoxChangeAll", "OKBtn", "CancelBtn"})
    if (chain.contains(QLatin1String(name))) order << QString::fromLatin1(name);
  EXPECT_EQ(order.size(), 10) << chain.join(' ').toStdString();
  QStringList sorted = order;
  // Sorting by position in the chain must leave the list unchanged. Only the relative order
  // counts, so other controls may sit between these ten.
  std::sort(sorted.begin(), sorted.end(), [&](const QString& a, const QString& b) { return chain.indexOf(a) < chain.indexOf(b); });
  EXPECT_EQ(sorted, order) << chain.join(' ').toStdString();
  EXPECT_EQ(chain.last(), QStringLiteral("CancelBtn"));
}

// A refused OK must neither close the dialog, nor produce a result, nor lose the other edits. The
// same dialog then succeeds once the bad field is corrected.
TEST_F(SymbolFixture, ACoordinateThatIsNoNumberKeepsTheDialogOpenWithWhatWasTyped) {
  symbol.setXY(0.25, 0.5);
  dialog.setSymbol(&symbol);
  dialog.show();
  type("EditX", QStringLiteral("0.3x"));
  type("EditSize", QStringLiteral("20"));
  ok();
  EXPECT_EQ(msgs->texts(), QStringList{"X value is not valid!"});
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.focusWidget(), control<QLineEdit>("EditX"));
  EXPECT_EQ(text("EditSize"), QStringLiteral("20"));
  // A caller can tell a refused OK from an accepted one by this null, so no half-checked symbol
  // may be handed out.
  EXPECT_EQ(dialog.getSymbol(), nullptr);
  type("EditX", QStringLiteral("0.3"));
  ok();
  EXPECT_FALSE(dialog.isVisible());
  const TGSymbol* out = dialog.getSymbol();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->getX(), 0.3);
  // Y was never touched, so it has to keep the value the symbol was loaded with.
  EXPECT_EQ(out->getY(), 0.5);
  EXPECT_EQ(out->getSize(), 20);
}

// The arrows step from 8 to 40; the field holds any size the symbol has; OK refuses a typed
// size outside 8..99 and takes 10 for a text that is no integer.
TEST_F(SymbolFixture, TheSizeArrowsStepWithinTheirRangeAndTheFieldHoldsAnySize) {
  struct Step {
    int stored;
    int step;  // +1 the up arrow, -1 the down arrow
    int presses;
    const char* shown;
  };
  // Presses beyond the end of the range have no effect: 39 goes to 40 and stays there for the
  // other two presses. A size above the range is first pulled to its edge, so 99 goes down to 40
  // and then to 39, not to 98.
  const Step steps[] = {
      {10, 1, 3, "13"}, {39, 1, 3, "40"}, {9, -1, 3, "8"}, {50, -1, 1, "40"}, {99, -1, 2, "39"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << s.stored << " " << s.step);
    symbol.setSize(s.stored);
    TFormSymbol d;
    d.setSymbol(&symbol);
    auto* size = d.findChild<TSizeEdit*>("EditSize");
    EXPECT_EQ(size->edit()->text(), QString::number(s.stored));
    // The key goes to the TSizeEdit itself, while the text is read from the line edit inside it.
    for (int i = 0; i < s.presses; ++i) QTest::keyClick(size, s.step > 0 ? Qt::Key_Up : Qt::Key_Down);
    EXPECT_EQ(size->edit()->text(), QString::fromLatin1(s.shown));
  }
  // A stored 50 is shown as it is; up from it is no step, down goes into the arrows' range.
  symbol.setSize(50);
  dialog.setSymbol(&symbol);
  auto* size = control<TSizeEdit>("EditSize");
  QTest::keyClick(size, Qt::Key_Up);
  EXPECT_EQ(text("EditSize"), QStringLiteral("50"));
  QTest::keyClick(size, Qt::Key_Down);
  EXPECT_EQ(text("EditSize"), QStringLiteral("40"));
  // Once the size has come down to 40, up does not lead back to the stored 50.
  QTest::keyClick(size, Qt::Key_Up);
  EXPECT_EQ(text("EditSize"), QStringLiteral("40"));
  // Neither loading a size of 50 nor stepping from it may warn, since the range check belongs to
  // OK and the integer check to typing.
  EXPECT_EQ(msgs->count(), 0);
}

TEST_F(SymbolFixture, ATypedSizeIsCheckedAtOkAndANonIntegerWarnsAsItIsTyped) {
  // live holds the messages expected while typing and atOk those expected from the OK click. They
  // are compared separately so that a warning at the wrong moment fails.
  struct Case {
    const char* typed;
    QStringList live;
    QStringList atOk;
    int size;  // 0: the dialog stays open
  };
  // 8 and 99 are the accepted limits, 7 and 100 their first refused neighbours. "abc" warns while
  // it is typed but passes OK as 10, without a second message; an empty field becomes 10 with no
  // message at all.
  const Case cases[] = {
      {"99", {}, {}, 99},
      {"8", {}, {}, 8},
      {"7", {}, {"Invalid symbol size! (min = 8; max = 99)"}, 0},
      {"100", {}, {"Invalid symbol size! (min = 8; max = 99)"}, 0},
      {"abc", {"'abc' is not a valid integer value"}, {}, 10},
      {"", {}, {}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    msgs->clear();
    // 30 is not among the expected sizes, so a result of 10 proves the fallback was used and not
    // the size the symbol came with.
    symbol.setSize(30);
    TFormSymbol d;
    d.setSymbol(&symbol);
    d.show();
    QLineEdit* size = d.findChild<TSizeEdit*>("EditSize")->edit();
    size->setText(QString::fromLatin1(c.typed));
    // setText emits textChanged but not textEdited, which Qt reserves for user input. Emitting it
    // by hand sets off the check made while typing.
    emit size->textEdited(size->text());
    EXPECT_EQ(msgs->texts(), c.live);
    msgs->clear();
    d.findChild<QPushButton*>("OKBtn")->click();
    EXPECT_EQ(msgs->texts(), c.atOk);
    EXPECT_EQ(d.isVisible(), c.size == 0);
    if (c.size == 0) {
      // Focus may rest on the composite control or on its inner line edit; both count as returning
      // to the size field.
      EXPECT_TRUE(d.focusWidget() == size || d.focusWidget() == d.findChild<TSizeEdit*>("EditSize"));
      d.reject();
    } else {
      ASSERT_NE(d.getSymbol(), nullptr);
      EXPECT_EQ(d.getSymbol()->getSize(), c.size);
    }
  }
}

TEST_F(SymbolFixture, TheColourBoxAsksWithTheNineGreys) {
  symbol.setColor(0x00336699);
  dialog.setSymbol(&symbol);
  EXPECT_EQ(control<TColorPanel>("PanelColor")->color(), 0x00336699u);
  // Queued before the panel's clicked signal, because the dialog asks for the colour while
  // handling that signal.
  pickers->color.answer(0x000000FF);
  emit control<TColorPanel>("PanelColor")->clicked();
  ASSERT_EQ(pickers->color.askedCount(), 1);
  EXPECT_EQ(pickers->color.lastAsked().color, 0x00336699u);
  // The greys run from white to black, in steps of 0x22 per channel down to 0x111111 and then a
  // last step of 0x11. Their order is part of the check.
  EXPECT_EQ(pickers->color.lastAsked().customColors,
            (std::vector<TColor>{0xFFFFFF, 0xDDDDDD, 0xBBBBBB, 0x999999, 0x777777, 0x555555, 0x333333, 0x111111, 0x000000}));
  // A cancelled second request must keep the colour chosen by the first, so OK still answers
  // 0x000000FF.
  pickers->color.cancel();
  emit control<TColorPanel>("PanelColor")->clicked();
  ok();
  EXPECT_EQ(dialog.getSymbol()->getColor(), 0x000000FFu);
}

// A click picks the type under it with its prototype's colour and size; a click between types
// changes nothing; the arrow keys move the pick.
TEST_F(SymbolFixture, ThePictureIsWorkedWithTheMouseAndTheArrowKeys) {
  symbol.setKind(3);
  symbol.setColor(0x00336699);
  symbol.setSize(25);
  TGSymbol prototype;
  prototype.setColor(0x00008000);
  prototype.setSize(14);
  // Only type 13 gets a prototype. Its colour and size differ from the symbol's own, so the checks
  // after the click show which of the two was taken.
  dialog.setPrototype(13, &prototype);
  dialog.setSymbol(&symbol);
  dialog.show();
  EXPECT_EQ(picture()->picked(), 3);

  // The click is 8 pixels off the centre in both directions, which shows that a type responds over
  // an area and not just at its midpoint.
  QTest::mouseClick(picture(), Qt::LeftButton, {}, centreOf(13) + QPoint(8, -8));
  EXPECT_EQ(picture()->picked(), 13);
  EXPECT_EQ(text("EditTypeName"), QStringLiteral("Triangle (filled)"));
  EXPECT_EQ(control<TColorPanel>("PanelColor")->color(), 0x00008000u);
  EXPECT_EQ(text("EditSize"), QStringLiteral("14"));
  EXPECT_EQ(dialog.focusWidget(), picture());

  // Between types 13 and 14: nothing.
  QTest::mouseClick(picture(), Qt::LeftButton, {}, (centreOf(13) + centreOf(14)) / 2);
  EXPECT_EQ(picture()->picked(), 13);
  // The press position is recorded even when no type is hit. Types 13 and 14 lie in the same row,
  // so the midpoint keeps the y of 13.
  EXPECT_EQ(picture()->lastMouseDown(), (TPixel{(centreOf(13).x() + centreOf(14).x()) / 2, centreOf(13).y()}));

  // Down moves by a row of five types, from 13 to 18, and left by a single type, from 18 to 17.
  QTest::keyClick(picture(), Qt::Key_Down);
  EXPECT_EQ(picture()->picked(), 18);
  QTest::keyClick(picture(), Qt::Key_Left);
  EXPECT_EQ(picture()->picked(), 17);
  EXPECT_EQ(text("EditTypeName"), QStringLiteral("Circle (half-filled bottom)"));
  ok();
  EXPECT_EQ(dialog.getSymbol()->getKind(), 17);
  // Moving the pick by key also takes over the new type's size. Type 17 was given no prototype
  // here, so the size is 10, neither the 14 of type 13 nor the 25 the symbol started with.
  EXPECT_EQ(dialog.getSymbol()->getSize(), 10);
}

TEST_F(SymbolFixture, SymbolOnlyLeavesPositionAndSizeAloneAndStartsOnThePicture) {
  // The twelve decimals would expose an X that had been rounded on its way through the text of the
  // field.
  symbol.setXY(0.123456789012, 7);
  symbol.setSize(60);
  dialog.setCaption(QStringLiteral("Select Symbol & Color"));
  // The mode is set before the symbol is loaded and the dialog shown, so the disabled fields and
  // the starting focus already follow it.
  dialog.setSymbolOnly(true);
  dialog.setSymbol(&symbol);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Symbol & Color"));
  EXPECT_FALSE(control<QLineEdit>("EditX")->isEnabled());
  EXPECT_FALSE(control<QLineEdit>("EditY")->isEnabled());
  EXPECT_FALSE(control<TSizeEdit>("EditSize")->isEnabled());
  EXPECT_EQ(dialog.focusWidget(), picture());
  ok();
  EXPECT_EQ(dialog.getSymbol()->getX(), 0.123456789012);
  EXPECT_EQ(dialog.getSymbol()->getSize(), 60);

  // The same symbol in an ordinary dialog starts on the X field, so the focus on the picture above
  // comes from the symbol-only mode and not from the symbol.
  TFormSymbol normal;
  normal.setSymbol(&symbol);
  normal.show();
  EXPECT_EQ(normal.focusWidget(), normal.findChild<QLineEdit*>("EditX"));
}

// The error-bar dialog gets a copy of the bars (or reset bars in the symbol's colour) and opens
// beside the symbol dialog; after its OK the bars are the symbol's, shown as the box says, and
// the question "Yes" shows them.
TEST_F(SymbolFixture, ErrorBarsComeFromTheErrorBarDialogAndTheQuestionShowsThem) {
  struct Case {
    bool withBars;
    TMsgAnswer answer;
    bool visible;
  };
  for (const Case& c : {Case{false, TMsgAnswer::Yes, true}, Case{false, TMsgAnswer::No, false},
                        Case{true, TMsgAnswer::Yes, true}}) {
    SCOPED_TRACE(::testing::Message() << c.withBars << " " << static_cast<int>(c.answer));
    msgs->clear();
    pickers->errorBars.clear();
    TGSymbol s;
    s.setColor(0x00112233);
    TGError hidden;
    // These bars are of type plus and the answer below is a polygon, so the bars sent to the
    // error-bar dialog cannot be mistaken for those it returns.
    makeBars(hidden, TGError::typePlus);
    // Hidden bars leave the "shown" box unchecked, which is the state that leads to the question
    // after the error-bar dialog.
    hidden.setVisible(false);
    if (c.withBars) s.setErrorBars(&hidden);
    TFormSymbol d;
    d.setSymbol(&s);
    auto* shown = d.findChild<QCheckBox*>("CheckBoxErrorsShown");
    EXPECT_EQ(shown->isEnabled(), c.withBars);
    EXPECT_FALSE(shown->isChecked());

    TGError answer;

    makeBars(answer, TGError::typePolygon);
    answer.setPenColor(0x00445566);
    pickers->errorBars.answer({sharedCopy(&answer)});
    // The single click below runs both the error-bar dialog and the question, so both answers have
    // to be waiting before it.
    msgs->queueAnswer(c.answer);
    d.findChild<QPushButton*>("ButtonErrorBars")->click();

    const TErrorBarsRequest& asked = pickers->errorBars.lastAsked();
    // The request carries either bars or a colour. With bars it holds a plus and no colour;
    // without them it holds no bars and the symbol's 0x00112233 for the reset ones.
    EXPECT_EQ(static_cast<bool>(asked.errorBars), c.withBars);
    if (c.withBars) {
      EXPECT_EQ(asked.errorBars->getType(), TGError::typePlus);
      EXPECT_FALSE(asked.color.has_value());
    } else {
      EXPECT_EQ(asked.color, std::optional<TColor>(0x00112233));
    }
    ASSERT_TRUE(asked.position.has_value());
    // The error-bar dialog is placed 10 pixels to the right of the symbol dialog's frame and level
    // with its top. The frame width is used so that the window border is counted.
    EXPECT_EQ(asked.position->x(), d.x() + d.frameGeometry().width() + 10);
    EXPECT_EQ(asked.position->y(), d.y());
    EXPECT_EQ(msgs->texts(), QStringList{"The error bars are currently not shown.\nDo you want to display the error bars?"});
    EXPECT_EQ(msgs->last().kind, TMsgKind::Information);
    EXPECT_EQ(msgs->last().buttons, TMsgButtons::YesNo);
    EXPECT_TRUE(shown->isEnabled());
    EXPECT_EQ(shown->isChecked(), c.visible);

    d.findChild<QPushButton*>("OKBtn")->click();
    const TGError* out = d.getSymbol()->getErrorBars();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->getType(), TGError::typePolygon);
    EXPECT_EQ(out->getPenColor(), 0x00445566u);
    // Answering "No" does not discard the new bars: the symbol still gets the polygon with its pen
    // colour, only invisible.
    EXPECT_EQ(out->isVisible(), c.visible);
  }
}

TEST_F(SymbolFixture, ShownBarsAskNothingAndTheShownBoxSetsTheirVisibility) {
  TGError bars;
  makeBars(bars, TGError::typeI);
  symbol.setErrorBars(&bars);
  dialog.setSymbol(&symbol);
  auto* shown = control<QCheckBox>("CheckBoxErrorsShown");
  EXPECT_TRUE(shown->isChecked());
  pickers->errorBars.cancel();
  control<QPushButton>("ButtonErrorBars")->click();  // cancelled: the bars stay
  pickers->errorBars.answer({sharedCopy(&bars)});
  control<QPushButton>("ButtonErrorBars")->click();
  // The bars are already shown, so accepting the error-bar dialog has nothing to ask, and neither
  // does cancelling it.
  EXPECT_EQ(msgs->count(), 0);
  shown->click();
  ok();
  // Clearing the box hides the bars but must not remove them from the symbol.
  ASSERT_NE(dialog.getSymbol()->getErrorBars(), nullptr);
  EXPECT_FALSE(dialog.getSymbol()->getErrorBars()->isVisible());

  // A cancelled dialog on a symbol without bars gives it none.
  TFormSymbol d;
  // A symbol with bars is loaded first and then replaced by a plain one. Bars left over from the
  // first load would turn up in the final check.
  d.setSymbol(&symbol);
  TGSymbol plain;
  d.setSymbol(&plain);
  pickers->errorBars.cancel();
  d.findChild<QPushButton*>("ButtonErrorBars")->click();
  d.findChild<QPushButton*>("OKBtn")->click();
  EXPECT_EQ(d.getSymbol()->getErrorBars(), nullptr);
}

// "change all related symbols" of the error bars is offered only for a symbol with bars while
// the symbol's own box is checked; otherwise it answers false whatever its state.
TEST_F(SymbolFixture, ChangeAllErrorsNeedsErrorBarsAndChangeAll) {
  // The first five flags set up the dialog and the last three are what it must then report.
  struct Case {
    bool enableAll, enableErrors, withBars, checkAll, checkErrors;
    bool errorsEnabled, changeAll, changeAllErrors;
  };
  // In the second row the error box is checked but the symbol's own box is not, so the error box
  // is disabled and both answers are false. In the last row both boxes are checked yet neither was
  // enabled, so the check marks count for nothing.
  const Case cases[] = {
      {true, true, true, true, true, true, true, true},
      {true, true, true, false, true, false, false, false},
      {true, true, false, true, true, false, true, false},   // no bars: nothing to restyle with
      {true, false, true, true, true, false, true, false},
      {false, false, true, true, true, false, false, false}, // adding a symbol
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.enableAll << c.enableErrors << c.withBars << c.checkAll << c.checkErrors);
    TGSymbol s;
    TGError bars;
    makeBars(bars, TGError::typeI);
    if (c.withBars) s.setErrorBars(&bars);
    TFormSymbol d;
    d.enableChangeAll(c.enableAll);
    d.enableChangeAllErrors(c.enableErrors);
    d.setSymbol(&s);
    auto* all = d.findChild<QCheckBox*>("CheckBoxChangeAll");
    auto* errors = d.findChild<QCheckBox*>("CheckBoxChangeAllErrors");
    EXPECT_EQ(all->isEnabled(), c.enableAll);
    // The error box is set before the symbol's own box and possibly while disabled, which
    // setChecked permits. The answers therefore cannot rest on the check mark alone.
    errors->setChecked(c.checkErrors);
    all->setChecked(c.checkAll);
    EXPECT_EQ(errors->isEnabled(), c.errorsEnabled);
    d.findChild<QPushButton*>("OKBtn")->click();
    EXPECT_EQ(d.changeAll(), c.changeAll);
    EXPECT_EQ(d.changeAllErrors(), c.changeAllErrors);
  }
}

TEST_F(SymbolFixture, TernaryEntryConvertsThroughTheFigureAndComesBackExactly) {
  TGFigure figure;
  TGTernFrame triangle;
  // The symbol reaches the ternary frame through its figure, so both are linked before the dialog
  // loads the symbol.
  figure.setTernFrame(&triangle);
  symbol.setMother(&figure);
  symbol.setABC(0.2, 0.3, 0.5);
  symbol.setTernaryCoordinates(true);
  dialog.showTernaryOption(true);
  dialog.setSymbol(&symbol);
  auto* box = control<QCheckBox>("CheckBoxTernary");
  EXPECT_FALSE(box->isHidden());
  EXPECT_TRUE(box->isEnabled());
  EXPECT_TRUE(box->isChecked());
  // In ternary mode the X label names the A coordinate, and the Z field shows the third one, C.
  EXPECT_EQ(control<QLabel>("LabelX")->text(), QStringLiteral("X(A)"));
  EXPECT_EQ(text("EditZ"), QStringLiteral("0.5"));
  ok();
  const TGSymbol* out = dialog.getSymbol();
  EXPECT_TRUE(out->hasTernaryCoordinates());
  // Compared for exact equality, so a tiny rounding error from converting to X,Y and back would
  // fail.
  EXPECT_EQ(out->getXA(), 0.2);
  EXPECT_EQ(out->getXB(), 0.3);
  EXPECT_EQ(out->getXC(), 0.5);
}
