// The error-bar dialog: the fields it shows for each stored entry mode, what OK makes of each
// type and mode (corners and their signs), bars that come back exactly as they were when nothing
// was touched, type changes and the entry modes they offer, and the fields that are no number.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <array>

#include "dialogs/ColorPanel.h"
#include "dialogs/form_Errors.h"
#include "objects/GSymbol.h"
#include "support/ModalDialogs.h"
#include "support/DialogFixture.h"
#include "support/SeparatorScope.h"

namespace {

using TCorners = std::array<std::pair<double, double>, 4>;  // TL, TR, BL, BR

// TGError numbers its corners from 1, the array from 0, so index 0 is corner 1 (TL) and index 3 is
// corner 4 (BR). Collecting all four into one value lets a test compare them in a single
// EXPECT_EQ, with exact double equality and signs included.
TCorners cornersOf(const TGError& e) {
  TCorners c;
  for (int i = 0; i < 4; ++i) c[std::size_t(i)] = {e.getCornerX(i + 1), e.getCornerY(i + 1)};
  return c;
}

// The mirror of cornersOf: it stores the pairs with the signs they carry and goes straight to the
// bars rather than through the dialog, so a test can start from corners that no entry group would
// produce.
void setCorners(TGError& e, const TCorners& c) {
  for (int i = 0; i < 4; ++i) {
    e.setCornerX(i + 1, c[std::size_t(i)].first);
    e.setCornerY(i + 1, c[std::size_t(i)].second);
  }
}

// Uneven corners, each magnitude different, signs as their corners have them.
const TCorners kUneven = {{{-0.1, 0.2}, {0.3, 0.4}, {-0.5, -0.6}, {0.7, -0.8}}};

// Adds what these tests share on top of the common dialog fixture: a default set of bars to hand
// to a dialog, and helpers that work the fixture's own dialog. Tests that build a local
// TFormErrors have to find its controls themselves.
struct ErrorsFixture : TDialogFixture<TFormErrors> {
  TGError bars;

  // setCurrentIndex alone does not emit activated, which Qt keeps for choices made by the user, so
  // the signal is sent by hand after the index is set.
  void chooseType(int t) {
    QComboBox* box = control<QComboBox>("ComboBoxType");
    box->setCurrentIndex(t);
    emit box->activated(t);
  }
  void chooseMode(const char* radio) { control<QRadioButton>(radio)->click(); }
  // Returns the index of the entry group on show, which is also the number of the entry mode: 0
  // fixed, 1 four values, 2 four points; -1 if all are hidden. It asks isHidden because isVisible
  // would be false for every group as long as the dialog itself has not been shown, and most tests
  // never show it.
  int shownGroup() {
    const char* groups[] = {"GroupBoxFixed", "GroupBoxFourValues", "GroupBoxFourPoints"};
    int shown = -1;
    for (int i = 0; i < 3; ++i)
      if (!control<QGroupBox>(groups[i])->isHidden()) {
        EXPECT_EQ(shown, -1) << "two entry groups shown";
        shown = i;
      }
    return shown;
  }
};

}  // namespace

// No setError call comes first, so these are the values a newly built dialog holds by itself.
TEST_F(ErrorsFixture, StartsWithResetBarsAndTheDescribedTexts) {
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Error Bars"));
  const QComboBox* types = control<QComboBox>("ComboBoxType");
  ASSERT_EQ(types->count(), 3);
  EXPECT_EQ(types->itemText(0), QStringLiteral(" I"));
  EXPECT_EQ(types->itemText(1), QStringLiteral("Polygon"));
  EXPECT_EQ(types->itemText(2), QStringLiteral("+"));
  EXPECT_EQ(control<QGroupBox>("RadioGroupEnterAs")->title(), QStringLiteral("Enter as"));
  EXPECT_EQ(control<QRadioButton>("RadioButtonFourValues")->text(), QStringLiteral("dxL, dySup, dxR, dyInf"));
  EXPECT_EQ(control<QLabel>("LabelDyBR")->text(), QStringLiteral("dy(Bottom,Right)"));
  EXPECT_EQ(text("EditThickness"), QStringLiteral("0.1"));
  EXPECT_EQ(text("EditDx"), QStringLiteral("0.01"));
  EXPECT_EQ(text("EditDySup"), QStringLiteral("0.01"));
  EXPECT_TRUE(control<QRadioButton>("RadioButtonFixed")->isChecked());
  EXPECT_TRUE(control<QRadioButton>("RadioButtonFourPoints")->isHidden());
  EXPECT_EQ(shownGroup(), 0);
  EXPECT_TRUE(control<QRadioButton>("RadioButtonXAbsolute")->isChecked());
}

// The stored entry mode decides which corners fill which fields; the fields show magnitudes.
TEST_F(ErrorsFixture, FillsEveryGroupFromTheCornersAsTheStoredModeSays) {
  // One stored pair of type and mode with the magnitude expected in each field. All three groups
  // are checked, including the two that are hidden for the mode.
  struct Case {
    int type, mode;
    double dx, dy, dxL, dySup, dyInf, dxR;
    std::array<double, 8> points;  // dx, dy of TL, TR, BL, BR
  };
  // All cases read kUneven. Mode 0 takes TL's x (0.1) and BL's y (0.6) for everything. For type 2
  // the corners stand for left, top, bottom and right, so dySup is TR's 0.4 and dxR is BR's 0.7.
  // In mode 2 dySup is TL's 0.2 and dxR is TR's 0.3, while the eight point fields show each corner
  // as stored.
  const Case cases[] = {
      {0, 0, 0.1, 0.6, 0.1, 0.6, 0.6, 0.1, {0.1, 0.6, 0.1, 0.6, 0.1, 0.6, 0.1, 0.6}},
      {2, 1, 0.1, 0.6, 0.1, 0.4, 0.6, 0.7, {0.1, 0.4, 0.7, 0.4, 0.1, 0.6, 0.7, 0.6}},
      {1, 2, 0.1, 0.6, 0.1, 0.2, 0.6, 0.3, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8}},
  };
  const char* pointFields[] = {"EditDxTL", "EditDyTL", "EditDxTR", "EditDyTR",
                               "EditDxBL", "EditDyBL", "EditDxBR", "EditDyBR"};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " mode " << c.mode);
    TGError e;
    e.setType(c.type);
    e.setEnteredAs(c.mode);
    // Only the x kind is changed; y keeps its default, so the two radio pairs below must differ
    // and a mix-up between them would show.
    e.setXValueAs(1);
    e.setThickness(0.25);
    e.setPenColor(0x00123456);
    setCorners(e, kUneven);
    // The same dialog takes each case in turn, so setError has to refill every control; a value
    // left from the case before would fail here.
    dialog.setError(&e);
    EXPECT_EQ(control<QComboBox>("ComboBoxType")->currentIndex(), c.type);
    EXPECT_EQ(shownGroup(), c.mode);
    EXPECT_EQ(control<QRadioButton>("RadioButtonFourPoints")->isHidden(), c.type != 1);
    EXPECT_TRUE(control<QRadioButton>("RadioButtonXPercentage")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("RadioButtonYAbsolute")->isChecked());
    EXPECT_EQ(text("EditThickness"), QStringLiteral("0.25"));
    EXPECT_EQ(control<TColorPanel>("PanelColor")->color(), 0x00123456u);
    EXPECT_EQ(text("EditDx"), QString::number(c.dx));
    EXPECT_EQ(text("EditDy"), QString::number(c.dy));
    EXPECT_EQ(text("EditDxL"), QString::number(c.dxL));
    EXPECT_EQ(text("EditDySup"), QString::number(c.dySup));
    EXPECT_EQ(text("EditDyInf"), QString::number(c.dyInf));
    EXPECT_EQ(text("EditDxR"), QString::number(c.dxR));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(text(pointFields[i]), QString::number(c.points[std::size_t(i)])) << pointFields[i];
  }
}

// What OK makes of the fields for each type and mode: the extents through the bars' own rules,
// the four points with the signs of their corners whatever sign was typed.
TEST_F(ErrorsFixture, OkPlacesTheEnteredExtentsAtTheCornersForEachTypeAndMode) {
  struct Case {
    int type;
    const char* mode;
    std::vector<std::pair<const char*, const char*>> typed;
    TCorners corners;
  };
  // The first two rows type the same 0.1 and 0.2 but differ in type: type 0 puts both extents at
  // every corner, TL becoming (-0.1, 0.2), while type 2 puts one extent at each, TL (-0.1, 0) and
  // TR (0, 0.2). In the last row the values are typed without signs, and BL's 5 and 6 come back as
  // -5 and -6.
  const Case cases[] = {
      {0, "RadioButtonFixed", {{"EditDx", "0.1"}, {"EditDy", "0.2"}}, {{{-0.1, 0.2}, {0.1, 0.2}, {-0.1, -0.2}, {0.1, -0.2}}}},
      {2, "RadioButtonFixed", {{"EditDx", "0.1"}, {"EditDy", "0.2"}}, {{{-0.1, 0}, {0, 0.2}, {0, -0.2}, {0.1, 0}}}},
      {1, "RadioButtonFourValues",
       {{"EditDxL", "0.1"}, {"EditDySup", "0.2"}, {"EditDyInf", "0.3"}, {"EditDxR", "0.4"}},
       {{{-0.1, 0.2}, {0.4, 0.2}, {-0.1, -0.3}, {0.4, -0.3}}}},
      {2, "RadioButtonFourValues",
       {{"EditDxL", "0.1"}, {"EditDySup", "0.2"}, {"EditDyInf", "0.3"}, {"EditDxR", "0.4"}},
       {{{-0.1, 0}, {0, 0.2}, {0, -0.3}, {0.4, 0}}}},
      {1, "RadioButtonFourPoints",
       {{"EditDxTL", "1"}, {"EditDyTL", "2"}, {"EditDxTR", "3"}, {"EditDyTR", "4"},
        {"EditDxBL", "5"}, {"EditDyBL", "6"}, {"EditDxBR", "7"}, {"EditDyBR", "8"}},
       {{{-1, 2}, {3, 4}, {-5, -6}, {7, -8}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " " << c.mode);
    // A new dialog for each case, so neither typed text nor the result of an earlier OK can carry
    // over.
    TFormErrors d;
    d.setError(&bars);
    auto* box = d.findChild<QComboBox*>("ComboBoxType");
    box->setCurrentIndex(c.type);
    emit box->activated(c.type);
    // The mode is clicked after the type because the four points are offered for type 1 only.
    d.findChild<QRadioButton*>(c.mode)->click();
    for (const auto& [field, value] : c.typed) {
      auto* e = d.findChild<QLineEdit*>(field);
      e->setText(QString::fromLatin1(value));
      // setText does not emit textEdited, so the signal that tells the dialog of a user's edit is
      // sent by hand.
      emit e->textEdited(e->text());
    }
    d.findChild<QPushButton*>("OKBtn")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // ASSERT leaves the test at once, which keeps the lines below from dereferencing a null
    // pointer.
    ASSERT_NE(d.getError(), nullptr);
    EXPECT_EQ(d.getError()->getType(), c.type);
    EXPECT_EQ(cornersOf(*d.getError()), c.corners);
  }
  EXPECT_EQ(msgs->count(), 0);
}

// Nothing touched, nothing rewritten: uneven corners of mode 0 stay uneven, mode 2 keeps the
// signs its file gave, thickness, kinds and colour stay.
TEST_F(ErrorsFixture, UntouchedBarsComeBackExactlyAsStored) {
  // Signs that do not fit their corners: TL is (0.1, -0.2), where an entered point would be stored
  // as (-0.1, 0.2). If OK rebuilt the corners from the magnitudes shown, the comparison would
  // fail.
  const TCorners oddSigns = {{{0.1, -0.2}, {-0.3, 0.4}, {0.5, 0.6}, {-0.7, -0.8}}};
  struct Case {
    int type, mode, xAs, yAs;
    TCorners corners;
  };
  // The first row is the telling one for mode 0: its fields show just 0.1 and 0.6, so writing them
  // back would lose the 0.3, 0.7 and the other uneven values.
  const Case cases[] = {
      {0, 0, 0, 0, kUneven}, {2, 1, 1, 0, kUneven}, {1, 2, 0, 1, oddSigns}, {1, 0, 1, 1, oddSigns},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " mode " << c.mode);
    TGError e;
    e.setType(c.type);
    e.setEnteredAs(c.mode);
    e.setXValueAs(c.xAs);
    e.setYValueAs(c.yAs);
    // Fifteen significant digits, so a thickness that went through a shorter text and back would
    // no longer be equal.
    e.setThickness(0.123456789012345);
    e.setPenColor(0x00ABCDEF);
    e.setVisible(false);
    setCorners(e, c.corners);
    TFormErrors d;
    d.setError(&e);
    d.findChild<QPushButton*>("OKBtn")->click();
    const TGError* out = d.getError();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(cornersOf(*out), c.corners);
    EXPECT_EQ(out->getType(), c.type);
    EXPECT_EQ(out->getEnteredAs(), c.mode);
    EXPECT_EQ(out->getXValueAs(), c.xAs);
    EXPECT_EQ(out->getYValueAs(), c.yAs);
    EXPECT_EQ(out->getThickness(), 0.123456789012345);
    EXPECT_EQ(out->getPenColor(), 0x00ABCDEFu);
    EXPECT_FALSE(out->isVisible());
  }
  EXPECT_EQ(msgs->count(), 0);
}

// Follows one dialog through a chain of type and mode changes; each step starts from the state the
// one before left, so their order matters.
TEST_F(ErrorsFixture, TypeChangesOfferTheirEntryModesAndNeverLeaveNoneSelected) {
  TGError e;
  e.setType(TGError::typePolygon);
  e.setEnteredAs(2);
  setCorners(e, kUneven);
  dialog.setError(&e);
  EXPECT_EQ(shownGroup(), 2);

  // " I" offers two modes: the four points give way to the four values, filled from the
  // stored corners as mode 2 reads them.
  chooseType(0);
  EXPECT_TRUE(control<QRadioButton>("RadioButtonFourPoints")->isHidden());
  EXPECT_TRUE(control<QRadioButton>("RadioButtonFourValues")->isChecked());
  EXPECT_EQ(shownGroup(), 1);
  // The left and right extents come from TL and TR (0.1 and 0.3), the upper and lower ones from TL
  // and BL (0.2 and 0.6). The other corner values are not used.
  EXPECT_EQ(text("EditDxL"), QStringLiteral("0.1"));
  EXPECT_EQ(text("EditDxR"), QStringLiteral("0.3"));
  EXPECT_EQ(text("EditDySup"), QStringLiteral("0.2"));
  EXPECT_EQ(text("EditDyInf"), QStringLiteral("0.6"));

  // Back to a polygon: three modes, the one last chosen stays.
  chooseType(1);
  EXPECT_FALSE(control<QRadioButton>("RadioButtonFourPoints")->isHidden());
  // The four points are on offer again but are not selected again: the mode stays at the four
  // values it was moved to.
  EXPECT_EQ(shownGroup(), 1);
  chooseMode("RadioButtonFixed");
  EXPECT_EQ(shownGroup(), 0);
  chooseType(2);
  EXPECT_EQ(shownGroup(), 0);

  // OK reads the group shown: the four values for " I" after the change.
  chooseType(0);
  chooseMode("RadioButtonFourValues");
  ok();
  EXPECT_EQ(dialog.getError()->getEnteredAs(), 1);
  // The four fields still hold what the first type change put there, despite the detour through
  // the fixed mode and type 2. Both left corners get x -0.1, both right ones 0.3, both upper ones
  // y 0.2 and both lower ones -0.6.
  EXPECT_EQ(cornersOf(*dialog.getError()), (TCorners{{{-0.1, 0.2}, {0.3, 0.2}, {-0.1, -0.6}, {0.3, -0.6}}}));
}

TEST_F(ErrorsFixture, AFieldThatIsNoNumberKeepsTheDialogOpenAndChangesNothing) {
  setCorners(bars, kUneven);
  dialog.setError(&bars);
  // The dialog must be on screen here, since the test goes on to check that it stays visible after
  // a failed OK and which field has the focus.
  dialog.show();
  type("EditDx", QStringLiteral("0.5"));
  type("EditDy", QStringLiteral("abc"));
  type("EditDxTR", QStringLiteral("never read"));  // in a group not shown
  ok();
  // Exactly one message, for 'abc': the text in EditDxTR belongs to the hidden four points and is
  // not parsed.
  EXPECT_EQ(msgs->texts(),
            QStringList{"procedure TFormErrors.BitBtnOKClick(Sender: TObject) 'abc' is not a valid floating point value"});
  EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.focusWidget(), control<QLineEdit>("EditDy"));
  // EditDx held a valid 0.5, yet the corners are still the stored ones, so a failing field keeps
  // the good ones from being applied as well.
  EXPECT_EQ(cornersOf(*dialog.getError()), kUneven);

  // Blanks around a number are accepted. The 0.5 typed earlier is still in EditDx and is used by
  // this second OK.
  type("EditDy", QStringLiteral(" 0.25 "));
  ok();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(cornersOf(*dialog.getError()), (TCorners{{{-0.5, 0.25}, {0.5, 0.25}, {-0.5, -0.25}, {0.5, -0.25}}}));
}

TEST_F(ErrorsFixture, AThicknessThatIsNoPositiveNumberBecomesATenthOfAMillimetre) {
  for (const char* typed : {"abc", "0", "-1", ""}) {
    SCOPED_TRACE(typed);
    msgs->clear();
    TGError e;
    e.setThickness(0.5);
    TFormErrors d;
    d.setError(&e);
    auto* field = d.findChild<QLineEdit*>("EditThickness");
    field->setText(QString::fromLatin1(typed));
    d.findChild<QPushButton*>("OKBtn")->click();
    EXPECT_EQ(msgs->texts(), QStringList{"Input error for tickness : value set to 0.1 mm."});
    EXPECT_EQ(msgs->last().kind, TMsgKind::Warning);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.getError()->getThickness(), 0.1);
    EXPECT_EQ(field->text(), QStringLiteral("0.1"));
  }
  // A typed thickness is taken as it is.
  msgs->clear();
  type("EditThickness", QStringLiteral("0.35"));
  ok();
  EXPECT_EQ(dialog.getError()->getThickness(), 0.35);
  EXPECT_EQ(msgs->count(), 0);
}

TEST_F(ErrorsFixture, TheColourPanelAsksThePickerAndResetBarsTakeTheGivenColour) {
  // Null is valid input and gives reset bars; the colour is set afterwards, on top of them.
  dialog.setError(nullptr);
  dialog.setColor(0x00008000);
  EXPECT_EQ(control<TColorPanel>("PanelColor")->color(), 0x00008000u);
  pickers->color.answer(0x00FF0000);
  emit control<TColorPanel>("PanelColor")->clicked();
  // The picker is opened with the colour the panel had before the click, not with the answer
  // prepared for it.
  EXPECT_EQ(pickers->color.lastAsked().color, 0x00008000u);
  // The second click is cancelled, so the colour picked by the first one has to survive until OK.
  pickers->color.cancel();
  emit control<TColorPanel>("PanelColor")->clicked();
  ok();
  EXPECT_EQ(dialog.getError()->getPenColor(), 0x00FF0000u);
  // The kinds as chosen.
  TFormErrors d;
  d.findChild<QRadioButton*>("RadioButtonYPercentage")->click();
  d.findChild<QPushButton*>("OKBtn")->click();
  EXPECT_EQ(d.getError()->getYValueAs(), 1);
  EXPECT_EQ(d.getError()->getXValueAs(), 0);
}

TEST_F(ErrorsFixture, NumbersAreShownAndReadWithTheProgramsSeparatorOnly) {
  // Set before setError, because the fields are filled with the separator in force at that moment.
  const SeparatorScope comma(QLatin1Char(','));
  bars.setThickness(0.25);
  dialog.setError(&bars);
  EXPECT_EQ(text("EditThickness"), QStringLiteral("0,25"));
  EXPECT_EQ(text("EditDx"), QStringLiteral("0,01"));
  type("EditDx", QStringLiteral("0,5"));
  type("EditDy", QStringLiteral("0.5"));  // a point is no separator now
  ok();
  EXPECT_EQ(msgs->texts(),
            QStringList{"procedure TFormErrors.BitBtnOKClick(Sender: TObject) '0.5' is not a valid floating point value"});
  type("EditDy", QStringLiteral("1,5"));
  ok();
  // The 0,5 entered before the refused OK is still there, so x is 0.5 and y 1.5 at every corner,
  // with the corner's signs.
  EXPECT_EQ(cornersOf(*dialog.getError()), (TCorners{{{-0.5, 1.5}, {0.5, 1.5}, {-0.5, -1.5}, {0.5, -1.5}}}));
}

TEST_F(ErrorsFixture, EnterIsOkEscapeIsCancelAndTheTabsRunTopToBottom) {
  dialog.show();
  // The keys go to a line edit rather than to the dialog, which shows that Escape and Return also
  // work while a field is being edited.
  QTest::keyClick(control<QLineEdit>("EditThickness"), Qt::Key_Escape);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(dialog.isVisible());
  dialog.show();
  // The result was Rejected after Escape, so Accepted can only come from this key press.
  QTest::keyClick(control<QLineEdit>("EditDx"), Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The focus chain: the properties, the entry mode, the fields, OK and Cancel last.
  const QStringList chain = tabChain(dialog);
  const QStringList expected = {"ComboBoxType", "EditThickness", "PanelColor"};
  EXPECT_EQ(chain.mid(0, 3), expected);
  EXPECT_LT(chain.indexOf("RadioButtonFixed"), chain.indexOf("EditDx"));
  EXPECT_LT(chain.indexOf("EditDyBR"), chain.indexOf("OKBtn"));
  EXPECT_EQ(chain.indexOf("CancelBtn"), chain.indexOf("OKBtn") + 1);
}
