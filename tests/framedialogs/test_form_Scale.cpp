// The Change Scale dialog driven by its controls' names: the start values, what a ternary
// figure offers, every unit conversion, the order of the operations, the checks at OK, the
// keyboard, and what the dialog hands back through its entry point.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "dialogs/DialogSeams.h"
#include "document/GFigure.h"
#include "framedialogs/form_Scale.h"
#include "frames/GTernFrame.h"
#include "support/DialogFixture.h"
#include "support/FigText.h"
#include "support/FigureBuilders.h"
#include "support/FormControls.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMessages.h"

namespace {

// Gives the tests short helpers that find a control by its object name at run time, so renaming a
// control in the form breaks these tests when they run, not when they compile.
struct ScaleDialog : TDialogFixture<TScaleDlg> {
  QComboBox* combo(const char* name) { return control<QComboBox>(name); }
  QLineEdit* edit(const char* name) { return control<QLineEdit>(name); }
  QStringList items(const char* name) { return listItems(combo(name)); }
  void choose(const char* name, int index) { chooseItem(combo(name), index); }
  // Typed key by key, as a person types it.
  void type(const char* name, const QString& t) { retypeField(edit(name), t); }
  // The positions the three order lists of an axis show: scale type, factor, translation.
  QStringList order(const QString& axis) const {
    // The axis letter is appended to each base name, so "X" reads ComboBoxOrderScaleX,
    // ComboBoxOrderFactorX and ComboBoxOrderTranslationX. The result is indexed by operation and
    // holds positions counted from 1, whereas the order in a request is indexed by position and
    // holds operations counted from 0.
    QStringList out;
    for (const char* op : {"ComboBoxOrderScale", "ComboBoxOrderFactor", "ComboBoxOrderTranslation"})
      out << dialog.findChild<QComboBox*>(QString::fromLatin1(op) + axis)->currentText();
    return out;
  }
  // Tells an accepted OK from a refused one. A refusal leaves the dialog open, so the visibility
  // test keeps a result left by an earlier press from passing for this one.
  bool pressOK() {
    dialog.show();
    ok();
    return dialog.result() == QDialog::Accepted && !dialog.isVisible();
  }
};

// What the conversion lists ought to offer, worked out from the units themselves: each unit as
// the value of one of it in its quantity's reference unit (kelvin, pascal, joule, litre) and
// where its zero lies there. A list offers, quantity by quantity, every unit to every other.
struct TExpectedConversion {
  QString name;
  // Multiplies the value in the source unit before the translation is added; "TC to TF" has 1.8
  // here and 32 below.
  double factor;
  double translation;
};

// Derives the table independently of the dialog's own texts, so a wrong digit there cannot also
// sit in the expectation. The order of the result matters, because the tests compare it with the
// list index by index: quantity first, then source unit, then target unit.
std::vector<TExpectedConversion> expectedConversions() {
  struct Unit {
    const char* name;
    double size;  // one unit in the reference unit
    // Zero degrees F, for example, lies at 273.15 - 32 / 1.8, about 255.37 K. For units that
    // differ only in size this is 0.
    double zero;  // the unit's zero in the reference unit
  };
  struct Quantity {
    const char* letter;
    std::vector<Unit> units;
  };
  // The order of the units fixes the order of the list: index 0 is "TC to TK" and index 1 is "TC
  // to TF". With 3, 4, 2 and 2 units the pairs come to 6 + 12 + 2 + 2 = 22.
  const Quantity quantities[] = {
      {"T", {{"C", 1, 273.15}, {"K", 1, 0}, {"F", 1 / 1.8, 273.15 - 32 / 1.8}}},
      {"P", {{"Atm", 101325, 0}, {"Bar", 1e5, 0}, {"Torr", 101325.0 / 760, 0}, {"Pa", 1, 0}}},
      {"E", {{"J", 1, 0}, {"Cal", 4.184, 0}}},
      {"V", {{"L", 1, 0}, {"Ft3", 28.316846592, 0}}},
  };
  std::vector<TExpectedConversion> out;
  for (const Quantity& q : quantities)
    for (const Unit& from : q.units)
      for (const Unit& to : q.units) {
        // Both references run over the same vector, so equal addresses mean the same unit, and a
        // conversion of a unit to itself is left out.
        if (&from == &to) continue;
        // The letter goes before both units, giving "TF to TC". For that pair the factor is (1 /
        // 1.8) / 1, about 0.5556, and the translation is 255.37 - 273.15, about -17.78, so 212
        // becomes 117.78 - 17.78 = 100.
        const QString letter = QString::fromLatin1(q.letter);
        // to = from * factor + translation
        out.push_back({letter + QString::fromLatin1(from.name) + QStringLiteral(" to ") + letter +
                           QString::fromLatin1(to.name),
                       from.size / to.size, (from.zero - to.zero) / to.size});
      }
  return out;
}

// The lists carry their numbers to nine or more significant digits.
void expectNumberNear(const QString& shown, double expected) {
  bool ok = false;
  const double value = shown.toDouble(&ok);
  // Text that is no number ends this helper only; the calling test goes on with its next check.
  ASSERT_TRUE(ok) << shown.toStdString();
  // The tolerance grows with the expected value above 1 and stays at 1e-7 below it: 101325 may be
  // off by about 0.01, 1.8 by 1.8e-7.
  EXPECT_NEAR(value, expected, 1e-7 * std::max(1.0, std::abs(expected))) << shown.toStdString();
}

}  // namespace

TEST_F(ScaleDialog, StartsPreparedWithItsListsAndButtons) {
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Change Scale"));
  EXPECT_EQ(items("ComboBoxScaleTypeX"), (QStringList{"X", "1/X", "ln(X)", "log(X)", "exp(X)"}));
  EXPECT_EQ(items("ComboBoxScaleTypeY"), (QStringList{"Y", "1/Y", "ln(Y)", "log(Y)", "exp(Y)"}));
  for (const char* axis : {"X", "Y"}) {
    const QString a = QString::fromLatin1(axis);
    SCOPED_TRACE(axis);
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("ComboBoxScaleType") + a)->currentIndex(), 0);
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("EditFactor") + a)->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("EditTranslation") + a)->text(), QStringLiteral("0"));
    EXPECT_EQ(order(a), (QStringList{"1", "2", "3"}));
    auto* conversions = dialog.findChild<QComboBox*>(QStringLiteral("ComboBoxConversion") + a);
    const std::vector<TExpectedConversion> expected = expectedConversions();
    // Both counts are asserted before the loop, since it indexes the expected table up to 21
    // without a further check.
    ASSERT_EQ(conversions->count(), 22);
    ASSERT_EQ(expected.size(), 22u);
    for (int i = 0; i < 22; ++i) EXPECT_EQ(conversions->itemText(i), expected[static_cast<std::size_t>(i)].name);
    EXPECT_EQ(conversions->currentIndex(), 0);
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("ButtonApply") + a)->text(), QStringLiteral("Apply"));
  }
  EXPECT_EQ(items("ComboBoxOrderFactorY"), (QStringList{"1", "2", "3"}));
  EXPECT_TRUE(control<QRadioButton>("RadioButtonNone")->isChecked());
  EXPECT_TRUE(control<QRadioButton>("RadioButtonNoSwap")->isChecked());
  EXPECT_EQ(control<QGroupBox>("GroupBoxXYOperations")->title(), QStringLiteral("X/Y Operations"));
  const std::pair<const char*, const char*> captions[] = {
      {"RadioButtonNone", "none"},       {"RadioButtonFlipX", "flip (1/X)"},
      {"RadioButtonFlipY", "flip (1/Y)"}, {"RadioButtonRotate", "rotate around (X=Y)"},
      {"RadioButtonSwapAxis", "swap axis"}, {"RadioButtonNoSwap", "No Swap"},
      {"RadioButtonSwapAB", "A-B"},       {"RadioButtonSwapAC", "A-C"},
      {"RadioButtonSwapBC", "B-C"}};
  for (const auto& [name, caption] : captions)
    EXPECT_EQ(control<QRadioButton>(name)->text(), QString::fromLatin1(caption));
  for (const char* name : {"EditMultiplicatorA", "EditMultiplicatorB", "EditMultiplicatorC"})
    EXPECT_EQ(text(name), QStringLiteral("1.0"));
  // An auto-default button becomes the dialog's default while it has the focus, and Return would
  // then press it instead of OK. Keeping the property off on the other buttons is what the test of
  // Return on ButtonApplyY relies on.
  EXPECT_TRUE(control<QPushButton>("OKBtn")->isDefault());
  for (const char* name : {"CancelBtn", "ButtonApplyX", "ButtonApplyY"})
    EXPECT_FALSE(control<QPushButton>(name)->autoDefault()) << name;
}

// Changes at least one control of each group away from its start value first, so that a field
// which prepare forgets shows up as a difference.
TEST_F(ScaleDialog, PrepareBringsEveryFieldBack) {
  type("EditFactorX", QStringLiteral("3"));
  type("EditTranslationY", QStringLiteral("7"));
  type("EditMultiplicatorB", QStringLiteral("2"));
  choose("ComboBoxScaleTypeY", 2);
  choose("ComboBoxConversionX", 5);
  choose("ComboBoxOrderTranslationX", 0);
  control<QRadioButton>("RadioButtonRotate")->click();
  control<QRadioButton>("RadioButtonSwapBC")->click();
  dialog.prepare();
  EXPECT_EQ(text("EditFactorX"), QStringLiteral("1"));
  EXPECT_EQ(text("EditTranslationY"), QStringLiteral("0"));
  EXPECT_EQ(text("EditMultiplicatorB"), QStringLiteral("1.0"));
  EXPECT_EQ(combo("ComboBoxScaleTypeY")->currentIndex(), 0);
  EXPECT_EQ(combo("ComboBoxConversionX")->currentIndex(), 0);
  EXPECT_EQ(order(QStringLiteral("X")), (QStringList{"1", "2", "3"}));
  EXPECT_TRUE(control<QRadioButton>("RadioButtonNone")->isChecked());
  EXPECT_TRUE(control<QRadioButton>("RadioButtonNoSwap")->isChecked());
  // The request is read as well as the lists, because lists showing 1 2 3 do not prove that the
  // order handed out was reset with them.
  const TScaleRequest r = dialog.request();
  EXPECT_EQ(r.x.order, (std::array<int, 3>{0, 1, 2}));
  EXPECT_EQ(r.swapKind, 0);
}

TEST_F(ScaleDialog, ATernaryFigureOffersTheComponentsOnly) {
  const char* axisControls[] = {
      "EditFactorX",          "EditFactorY",          "EditTranslationX",          "EditTranslationY",
      "ComboBoxOrderScaleX",  "ComboBoxOrderFactorX", "ComboBoxOrderTranslationX", "ComboBoxOrderScaleY",
      "ComboBoxOrderFactorY", "ComboBoxOrderTranslationY", "GroupBoxXYOperations", "ComboBoxScaleTypeX",
      "ComboBoxScaleTypeY",   "ComboBoxConversionX",  "ButtonApplyY"};
  const char* ternaryControls[] = {"RadioButtonNoSwap",  "RadioButtonSwapAB",  "RadioButtonSwapAC",
                                   "RadioButtonSwapBC",  "EditMultiplicatorA", "EditMultiplicatorB",
                                   "EditMultiplicatorC"};
  // Going on, off and on again tests the switch in both directions, so a control that is only ever
  // disabled, or only ever enabled, is caught.
  for (bool ternary : {true, false, true}) {
    dialog.enableTernary(ternary);
    for (const char* name : axisControls) EXPECT_EQ(control<QWidget>(name)->isEnabled(), !ternary) << name;
    for (const char* name : ternaryControls) EXPECT_EQ(control<QWidget>(name)->isEnabled(), ternary) << name;
  }
}

TEST_F(ScaleDialog, EachConversionFillsItsAxisAndTheOtherStays) {
  const std::vector<TExpectedConversion> expected = expectedConversions();
  // The loop below indexes both tables with the same number, so they must have the same length.
  ASSERT_EQ(expected.size(), unitConversions().size());
  for (int i = 0; i < 22; ++i) {
    const TExpectedConversion& want = expected[static_cast<std::size_t>(i)];
    const TUnitConversion& entry = unitConversions()[static_cast<std::size_t>(i)];
    for (const char* axis : {"X", "Y"}) {
      SCOPED_TRACE(want.name.toStdString() + " on " + axis);
      const bool onX = axis[0] == 'X';
      // Resets both axes for each pass; otherwise the other axis would still hold an earlier
      // conversion and the checks for its start values "1" and "0" would fail.
      dialog.prepare();
      choose(onX ? "ComboBoxConversionX" : "ComboBoxConversionY", i);
      control<QPushButton>(onX ? "ButtonApplyX" : "ButtonApplyY")->click();
      // The fields take the entry's texts as they stand, and those convert as the units do.
      const QString translation = text(onX ? "EditTranslationX" : "EditTranslationY");
      const QString factor = text(onX ? "EditFactorX" : "EditFactorY");
      // Two checks work together here: the field must repeat the entry's text exactly, and that
      // text must then agree with the number worked out from the units.
      EXPECT_EQ(translation, QString::fromLatin1(entry.translation));
      EXPECT_EQ(factor, QString::fromLatin1(entry.factor));
      expectNumberNear(translation, want.translation);
      expectNumberNear(factor, want.factor);
      // A conversion between scales with the same zero moves nothing.
      if (want.translation == 0) {
        // Reached for the pressure, energy and volume pairs, whose zeros are all 0 and so subtract
        // to exactly 0. The text must be a bare "0", as in the start state; the three temperature
        // units all have different zeros.
        EXPECT_EQ(translation, QStringLiteral("0"));
      }
      EXPECT_EQ(text(onX ? "EditFactorY" : "EditFactorX"), QStringLiteral("1"));
      EXPECT_EQ(text(onX ? "EditTranslationY" : "EditTranslationX"), QStringLiteral("0"));
    }
  }
  EXPECT_EQ(msgs->count(), 0);
}

// The three positions always stay a permutation. The operation that held the picked position takes
// over the one the picking operation gives up: moving the scale type from 1 to 3 sends the
// translation from 3 to 1, which shows 3 2 1.
TEST_F(ScaleDialog, PickingAPositionSwapsTwoOperations) {
  struct Row {
    const char* list;
    // Index in the list, counted from 0, so 2 picks the entry "3".
    int position;
    QStringList shown;
    // The operation run at each position, with 0 for scale type, 1 for factor and 2 for
    // translation. It is the inverse of the shown positions.
    std::array<int, 3> order;
  };
  // From 1 2 3 each time.
  const Row rows[] = {
      {"ComboBoxOrderScaleX", 2, {"3", "2", "1"}, {2, 1, 0}},
      {"ComboBoxOrderTranslationX", 0, {"3", "2", "1"}, {2, 1, 0}},
      {"ComboBoxOrderFactorX", 0, {"2", "1", "3"}, {1, 0, 2}},
      {"ComboBoxOrderFactorX", 1, {"1", "2", "3"}, {0, 1, 2}},
      {"ComboBoxOrderTranslationX", 1, {"1", "3", "2"}, {0, 2, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.list) + " " + std::to_string(row.position));
    // Each row assumes a start at 1 2 3, so the previous row's swap has to be undone.
    dialog.prepare();
    choose(row.list, row.position);
    EXPECT_EQ(order(QStringLiteral("X")), row.shown);
    EXPECT_EQ(order(QStringLiteral("Y")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(dialog.request().x.order, row.order);
    EXPECT_EQ(dialog.request().y.order, (std::array<int, 3>{0, 1, 2}));
  }
  // Two picks in a row: translation first, then the scale type last.
  dialog.prepare();
  choose("ComboBoxOrderTranslationY", 0);
  // The first pick has already moved the scale type to position 3, so this one changes nothing.
  choose("ComboBoxOrderScaleY", 2);
  EXPECT_EQ(order(QStringLiteral("Y")), (QStringList{"3", "2", "1"}));
  EXPECT_EQ(dialog.request().y.order, (std::array<int, 3>{2, 1, 0}));
  // The factor takes 3 from the scale type, which gets the factor's 2, giving 2 3 1. Read by
  // position, that is translation, scale type, factor, or {2, 0, 1}. A single swap is its own
  // inverse, so only this case tells the shown positions and the order of the request apart.
  choose("ComboBoxOrderFactorY", 2);
  EXPECT_EQ(order(QStringLiteral("Y")), (QStringList{"2", "3", "1"}));
  EXPECT_EQ(dialog.request().y.order, (std::array<int, 3>{2, 0, 1}));
}

// The numbers of a conversion are right only if the factor comes before the translation: 100
// degrees C give 100 * 1.8 + 32 = 212, while adding first would give 132 * 1.8 = 237.6. Apply
// therefore has to undo an order chosen earlier.
TEST_F(ScaleDialog, ApplyPutsTheOrderBackToScaleFactorTranslation) {
  choose("ComboBoxOrderTranslationX", 0);
  ASSERT_EQ(order(QStringLiteral("X")), (QStringList{"3", "2", "1"}));
  choose("ComboBoxConversionX", 1);  // TC to TF
  control<QPushButton>("ButtonApplyX")->click();
  EXPECT_EQ(order(QStringLiteral("X")), (QStringList{"1", "2", "3"}));
  const TScaleRequest r = dialog.request();
  EXPECT_EQ(r.x.order, (std::array<int, 3>{0, 1, 2}));
  EXPECT_DOUBLE_EQ(r.x.factor, 1.8);
  EXPECT_DOUBLE_EQ(r.x.translation, 32);
}

TEST_F(ScaleDialog, ApplyWithoutAConversionSaysSoAndChangesNothing) {
  // Index -1 leaves the list without a selection, which is the state in which Apply has no entry
  // to copy from.
  combo("ComboBoxConversionY")->setCurrentIndex(-1);
  control<QPushButton>("ButtonApplyY")->click();
  // Asserted rather than expected, because the next lines read the last message.
  ASSERT_EQ(msgs->count(), 1);
  EXPECT_EQ(msgs->last().kind, TMsgKind::Warning);
  EXPECT_EQ(msgs->last().text, QStringLiteral("Not coded yet!"));
  EXPECT_EQ(text("EditFactorY"), QStringLiteral("1"));
  EXPECT_EQ(text("EditTranslationY"), QStringLiteral("0"));
}

TEST_F(ScaleDialog, OKChecksEveryNumberItWillUse) {
  struct Row {
    bool ternary;
    const char* field;
    const char* typed;
    const char* message;  // none: accepted
  };
  // The rows mark the limits of each kind of field. A factor may be negative but not zero, a
  // multiplicator must be above zero, blanks around a number are accepted, a decimal comma is not,
  // and 1e999 is beyond the range of a double.
  const Row rows[] = {
      {false, "EditFactorX", "1,8", "X multiplication factor is not valid!"},
      {false, "EditFactorX", "0", "X multiplication factor is not valid!"},
      {false, "EditFactorY", "", "Y multiplication factor is not valid!"},
      {false, "EditFactorY", "1e999", "Y multiplication factor is not valid!"},
      {false, "EditTranslationX", "abc", "X translation is not valid!"},
      {false, "EditTranslationY", "-", "Y translation is not valid!"},
      {false, "EditFactorX", "-1.5e-3", nullptr},
      {false, "EditTranslationY", " 273.15 ", nullptr},
      {false, "EditMultiplicatorA", "x", nullptr},  // not used on a figure that is not ternary
      {true, "EditMultiplicatorA", "0", "A-Axis multiplicator is not valid!"},
      {true, "EditMultiplicatorB", "-2", "B-Axis multiplicator is not valid!"},
      {true, "EditMultiplicatorC", "1;5", "C-Axis multiplicator is not valid!"},
      {true, "EditMultiplicatorC", "60.08", nullptr},
      {true, "EditFactorX", "x", nullptr},  // not used on a ternary figure
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.field) + " '" + row.typed + "'");
    dialog.prepare();
    // Comes after prepare and decides which fields OK looks at: the factors and translations of
    // the axes, or the three multiplicators.
    dialog.enableTernary(row.ternary);
    edit(row.field)->setEnabled(true);  // typed as though enabled
    type(row.field, QString::fromLatin1(row.typed));
    // Messages are counted per row, so those of the row before must be gone.
    msgs->clear();
    const bool accepted = pressOK();
    if (!row.message) {
      EXPECT_TRUE(accepted);
      EXPECT_EQ(msgs->count(), 0);
      continue;
    }
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(msgs->count(), 1);
    EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
    EXPECT_EQ(msgs->last().text, QString::fromLatin1(row.message));
    // A refusal leads the user back to the field at fault with its whole text selected, so the
    // next key typed replaces it.
    EXPECT_EQ(dialog.focusWidget(), edit(row.field));
    EXPECT_EQ(edit(row.field)->selectedText(), edit(row.field)->text());
    // A refused dialog is still open and has to be closed before the next row shows it again;
    // after an accepted row it is already hidden.
    dialog.reject();
  }
}

TEST_F(ScaleDialog, AClickInANumberFieldSelectsItsText) {
  dialog.show();
  for (const char* name : {"EditFactorX", "EditTranslationX", "EditFactorY", "EditTranslationY"}) {
    type(name, QStringLiteral("12.5"));
    // Clears any selection that typing left behind, so the text found selected below can only come
    // from the click.
    edit(name)->deselect();
    QTest::mouseClick(edit(name), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(edit(name)->selectedText(), QStringLiteral("12.5")) << name;
  }
  // The multiplicator fields are disabled until the figure is ternary, and a disabled field does
  // not react to a click.
  dialog.enableTernary(true);
  QTest::mouseClick(edit("EditMultiplicatorB"), Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(edit("EditMultiplicatorB")->selectedText(), QStringLiteral("1.0"));
}

TEST_F(ScaleDialog, RequestReadsEveryChoice) {
  choose("ComboBoxScaleTypeX", 4);
  choose("ComboBoxScaleTypeY", 1);
  type("EditFactorY", QStringLiteral("101325"));
  type("EditTranslationX", QStringLiteral("-459.67"));
  // "none" is the start state, so it stands last: clicking it then really changes the choice back
  // from the swap of axes.
  const std::pair<const char*, TXYOperation> xy[] = {{"RadioButtonFlipX", TXYOperation::FlipX},
                                                     {"RadioButtonFlipY", TXYOperation::FlipY},
                                                     {"RadioButtonRotate", TXYOperation::Rotate},
                                                     {"RadioButtonSwapAxis", TXYOperation::SwapAxis},
                                                     {"RadioButtonNone", TXYOperation::None}};
  for (const auto& [name, op] : xy) {
    control<QRadioButton>(name)->click();
    EXPECT_EQ(dialog.request().xy, op) << name;
  }
  dialog.enableTernary(true);
  // swapKind counts the pairs from 1, with 0 for no swap. As above, the start state comes last so
  // that its click is a real change.
  const std::pair<const char*, int> swaps[] = {
      {"RadioButtonSwapAB", 1}, {"RadioButtonSwapAC", 2}, {"RadioButtonSwapBC", 3}, {"RadioButtonNoSwap", 0}};
  for (const auto& [name, kind] : swaps) {
    control<QRadioButton>(name)->click();
    EXPECT_EQ(dialog.request().swapKind, kind) << name;
  }
  type("EditMultiplicatorA", QStringLiteral("56.08"));
  // Read while the dialog is in its ternary state, yet the axis values chosen earlier are still in
  // it. The request carries both sets, and which of them applies is not decided here.
  const TScaleRequest r = dialog.request();
  EXPECT_EQ(r.x.scaleType, 4);
  EXPECT_EQ(r.y.scaleType, 1);
  EXPECT_DOUBLE_EQ(r.y.factor, 101325);
  EXPECT_DOUBLE_EQ(r.x.translation, -459.67);
  EXPECT_DOUBLE_EQ(r.x.factor, 1);
  EXPECT_EQ(r.multiplicators, (std::array<double, 3>{56.08, 1, 1}));
}

// ---------------------------------------------------------------------------------------------
// Through the entry point, as the main window opens it

TEST(ScaleDialogSeam, ReturnInAFieldAcceptsWhatWasTyped) {
  TMessageScope msgs;
  // The steps must be registered before the dialog opens, because changeScaleDialog returns only
  // once the dialog is closed.
  whenModal<TScaleDlg>([](TScaleDlg& d) {
    EXPECT_FALSE(namedControl<QWidget>(d, "EditMultiplicatorA")->isEnabled());
    auto* factor = namedControl<QLineEdit>(d, "EditFactorX");
    retypeField(factor, QStringLiteral("1.8"));
    QTest::keyClick(factor, Qt::Key_Return);
  });
  const std::optional<TScaleRequest> r = changeScaleDialog(nullptr, false);
  ASSERT_TRUE(r.has_value());
  EXPECT_DOUBLE_EQ(r->x.factor, 1.8);
  EXPECT_EQ(msgs->count(), 0);
}

TEST(ScaleDialogSeam, ReturnOnAButtonOtherThanOKStillPressesOK) {
  TMessageScope msgs;
  whenModal<TScaleDlg>([](TScaleDlg& d) {
    auto* apply = namedControl<QPushButton>(d, "ButtonApplyY");
    apply->setFocus();
    // A focused push button that is neither default nor auto-default ignores Return, so the key
    // passes on to the dialog, which presses its default button, OK.
    QTest::keyClick(apply, Qt::Key_Return);
  });
  const std::optional<TScaleRequest> r = changeScaleDialog(nullptr, false);
  ASSERT_TRUE(r.has_value());
  EXPECT_DOUBLE_EQ(r->y.factor, 1);  // Apply did not run
}

// Both ways out give an empty optional, which a caller can tell from a request that holds only
// start values.
TEST(ScaleDialogSeam, CancelAndEscapeGiveNothing) {
  TMessageScope msgs;
  whenModal<TScaleDlg>([](TScaleDlg& d) { namedControl<QPushButton>(d, "CancelBtn")->click(); });
  EXPECT_FALSE(changeScaleDialog(nullptr, true).has_value());
  whenModal<TScaleDlg>([](TScaleDlg& d) {
    EXPECT_TRUE(namedControl<QWidget>(d, "EditMultiplicatorA")->isEnabled());
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  EXPECT_FALSE(changeScaleDialog(nullptr, true).has_value());
}

TEST(ScaleDialogSeam, OKWithoutAnEditLeavesTheFigureAsItWas) {
  // Cartesian and ternary figures use different fields of the request, so the start values of each
  // set must prove neutral separately.
  for (const bool ternary : {false, true}) {
    SCOPED_TRACE(ternary ? "ternary" : "Cartesian");
    TMessageScope msgs;
    TGFigure figure;
    if (ternary) {
      TGTernFrame triangle;
      figure.setTernFrame(&triangle);
    }
    addOneOfEachKind(figure);
    const QByteArray before = figText(figure);
    whenModal<TScaleDlg>([](TScaleDlg& d) { namedControl<QPushButton>(d, "OKBtn")->click(); });
    const std::optional<TScaleRequest> r = changeScaleDialog(nullptr, ternary);
    ASSERT_TRUE(r.has_value());
    // False means that nothing was changed. The start values amount to type X, factor 1,
    // translation 0, no swap and multiplicators of 1; the comparison of the texts then confirms it
    // for every kind of object added.
    EXPECT_FALSE(applyScaleRequest(figure, *r));
    EXPECT_EQ(figText(figure), before);
    EXPECT_EQ(msgs->count(), 0);
  }
}
