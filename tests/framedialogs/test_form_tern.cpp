// The two component choosers driven by their controls' names: the list texts, the first
// choices, the names shown beside them, the checks at OK and the answers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "framedialogs/form_Recip.h"
#include "framedialogs/form_tern.h"
#include "support/FormControls.h"
#include "support/ScriptedMessages.h"

namespace {

// Each test gets its own dialog of type Form, and the helpers reach its controls by object name,
// so a renamed control in a form breaks these tests even if the dialog still works.
template <class Form>
class Chooser : public ::testing::Test {
 public:
  template <class W>
  W* control(const char* name) const {
    // The word template is needed because the type of dialog depends on Form. findChild matches
    // the type as well as the name, so a control that changed its class is reported like a missing
    // one.
    W* w = dialog->template findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QComboBox* combo(const char* name) const { return control<QComboBox>(name); }
  QString text(const char* name) const { return control<QLineEdit>(name)->text(); }
  QStringList items(const char* name) const { return listItems(combo(name)); }
  void choose(const char* name, int index) { chooseItem(combo(name), index); }
  void type(const char* name, const QString& t) { retypeField(control<QLineEdit>(name), t); }
  // Shows the dialog without exec(), so the click returns here and no modal loop blocks the test.
  // The dialog has to be shown first: one that was never visible would pass the second half of the
  // check even if OK had refused.
  bool pressOK() {
    dialog->show();
    control<QPushButton>("OKBtn")->click();
    return dialog->result() == QDialog::Accepted && !dialog->isVisible();
  }

  // Declared before the dialog, so it is built first and destroyed last, and is in place for the
  // whole life of the dialog.
  TMessageScope msgs;
  std::unique_ptr<Form> dialog = std::make_unique<Form>();
};

// ---------------------------------------------------------------------------------------------
// Ternary components

using TernaryChooser = Chooser<TFormTernaryCmpnt>;

TEST_F(TernaryChooser, OffersEachResultInAllThreeListsAndStartsOnTheFirstThree) {
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Ternary Components"));
  dialog->reset();
  dialog->setMotherSolution(QStringLiteral("SLAG"));
  // The arguments are the component number from 1, the row from 0 and the name. The list shows the
  // row counted from 1, so row 4 of CaO reads "5 CaO".
  dialog->addComponent(1, 4, QStringLiteral("CaO"));
  dialog->addComponent(2, 0, QStringLiteral("Al2O3"));
  dialog->addComponent(3, 11, QStringLiteral("SiO2"));
  for (const char* box : {"ComboBoxA", "ComboBoxB", "ComboBoxC"})
    EXPECT_EQ(items(box), (QStringList{"5 CaO", "1 Al2O3", "12 SiO2"})) << box;
  EXPECT_EQ(combo("ComboBoxA")->currentIndex(), 0);
  EXPECT_EQ(combo("ComboBoxB")->currentIndex(), 1);
  EXPECT_EQ(combo("ComboBoxC")->currentIndex(), 2);
  EXPECT_EQ(text("EditNameA"), QStringLiteral("CaO"));
  EXPECT_EQ(text("EditNameB"), QStringLiteral("Al2O3"));
  EXPECT_EQ(text("EditNameC"), QStringLiteral("SiO2"));
  EXPECT_EQ(text("EditMotherSolution"), QStringLiteral("SLAG"));
  EXPECT_TRUE(control<QLineEdit>("EditNameA")->isReadOnly());

  // A and C trade places while B stays. A then stands on the third entry, row 11, and C on the
  // first, row 4, which the answers below give back as rows from 0 and not as the numbers in the
  // list.
  choose("ComboBoxA", 2);
  choose("ComboBoxC", 0);
  EXPECT_EQ(text("EditNameA"), QStringLiteral("SiO2"));
  EXPECT_EQ(text("EditNameC"), QStringLiteral("CaO"));
  control<QCheckBox>("CheckBoxDivideBySum")->click();
  ASSERT_TRUE(pressOK());
  EXPECT_EQ(dialog->getComponentRow(1), 11);
  EXPECT_EQ(dialog->getComponentRow(2), 0);
  EXPECT_EQ(dialog->getComponentRow(3), 4);
  // Component numbers outside 1 to 3 answer 0. That is also a real row, the one of Al2O3 here, so
  // a caller can't take 0 as a sign of a bad number.
  EXPECT_EQ(dialog->getComponentRow(0), 0);
  EXPECT_EQ(dialog->getComponentRow(4), 0);
  EXPECT_TRUE(dialog->getDivideBySum());

  dialog->reset();
  EXPECT_EQ(combo("ComboBoxB")->count(), 0);
  EXPECT_TRUE(text("EditNameB").isEmpty());
  EXPECT_TRUE(text("EditMotherSolution").isEmpty());
}

// Equal pairs are tried in each position: B with C, A with B, and A with C. The last case picks
// the fourth result, to show that the choice is not bound to the first three.
TEST_F(TernaryChooser, TheThreeChoicesMustDiffer) {
  struct Case {
    int a, b, c;
    bool accepted;
  } const cases[] = {
      {0, 1, 2, true}, {0, 2, 2, false}, {1, 1, 2, false}, {2, 1, 2, false}, {3, 1, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << c.b << c.c);
    // A fresh dialog drops the lists and the result of the case before. The message scope is
    // shared by all cases and has to be cleared by hand.
    dialog = std::make_unique<TFormTernaryCmpnt>();
    msgs->clear();
    const char* names[] = {"NaCl", "KCl", "MgCl2", "CaCl2"};
    for (int k = 1; k <= 4; ++k) dialog->addComponent(k, k * 10, QString::fromLatin1(names[k - 1]));
    EXPECT_EQ(combo("ComboBoxA")->count(), 4);  // a fourth result is offered, not chosen
    choose("ComboBoxA", c.a);
    choose("ComboBoxB", c.b);
    choose("ComboBoxC", c.c);
    EXPECT_EQ(pressOK(), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(msgs->count(), 0);
      // The rows are 10, 20, 30 and 40, so list index 3 must answer row 40.
      EXPECT_EQ(dialog->getComponentRow(1), (c.a + 1) * 10);
      continue;
    }
    EXPECT_EQ(msgs->texts(), QStringList{"The 3 components must differ!"});
    EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
    EXPECT_TRUE(dialog->isVisible());
    dialog->hide();
  }
}

// Two results leave nothing of its own for the third component. OK then gives the same message as
// for equal choices, and component 3 answers row 0.
TEST_F(TernaryChooser, FewerThanThreeResultsCannotBeAccepted) {
  dialog->addComponent(1, 0, QStringLiteral("A"));
  dialog->addComponent(2, 1, QStringLiteral("B"));
  EXPECT_FALSE(pressOK());
  EXPECT_EQ(msgs->texts(), QStringList{"The 3 components must differ!"});
  EXPECT_EQ(dialog->getComponentRow(3), 0);
}

// ---------------------------------------------------------------------------------------------
// Reciprocal components

using ReciprocalChooser = Chooser<TFormRecipCmpnt>;

// The sum that ends each axis text once SetUp has run: multiplicators 2 and 2 typed, 1 and 1 left
// as they start.
const QString kAll = QStringLiteral("[2(NaCl)+2(NaF)+1(CaCl2)+1(CaF2)]");

// Starts each test with four salts on rows 101 to 104, so a row in an answer tells at once which
// salt it belongs to: 103 is CaCl2.
class SaltsChooser : public ReciprocalChooser {
 public:
  void SetUp() override {
    dialog->reset();
    const char* salts[] = {"NaCl", "NaF", "CaCl2", "CaF2"};
    for (int k = 1; k <= 4; ++k) dialog->addComponent(k, 100 + k, QString::fromLatin1(salts[k - 1]));
    type("EditMultiplicator1", QStringLiteral("2"));
    type("EditMultiplicator2", QStringLiteral("2"));
  }
};

TEST_F(ReciprocalChooser, StartsWithEveryMultiplicatorAtOne) {
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Reciprocal Components"));
  for (const char* name : {"EditMultiplicator1", "EditMultiplicator2", "EditMultiplicator3", "EditMultiplicator4"})
    EXPECT_EQ(text(name), QStringLiteral("1")) << name;
  // The name field keeps the blanks around the name while the axis texts trim them. Components not
  // yet added appear with empty brackets.
  dialog->addComponent(1, 3, QStringLiteral(" NaCl "));
  EXPECT_EQ(text("EditName1"), QStringLiteral(" NaCl "));
  EXPECT_EQ(combo("ComboBoxX")->itemText(0), QStringLiteral("[1(NaCl)+1()]  / [1(NaCl)+1()+1()+1()]"));
  EXPECT_EQ(dialog->getMultiplicator(1), 1);
  EXPECT_EQ(dialog->getMultiplicator(0), 0);
  EXPECT_EQ(dialog->getMultiplicator(5), 0);
}

TEST_F(SaltsChooser, TheAxisListsShowEachPairOverTheSumOfAllFour) {
  // The pairs run 1+2, 1+3, 1+4, 2+3, 2+4, 3+4. X starts on the first and Y on the second, so the
  // two axes differ from the beginning.
  const QStringList expected = {
      "[2(NaCl)+2(NaF)]  / " + kAll,  "[2(NaCl)+1(CaCl2)]  / " + kAll, "[2(NaCl)+1(CaF2)]  / " + kAll,
      "[2(NaF)+1(CaCl2)]  / " + kAll, "[2(NaF)+1(CaF2)]  / " + kAll,   "[1(CaCl2)+1(CaF2)]  / " + kAll,
  };
  EXPECT_EQ(items("ComboBoxX"), expected);
  EXPECT_EQ(items("ComboBoxY"), expected);
  EXPECT_EQ(combo("ComboBoxX")->currentText(), QStringLiteral("[2(NaCl)+2(NaF)]  / ") + kAll);
  EXPECT_EQ(combo("ComboBoxY")->currentText(), QStringLiteral("[2(NaCl)+1(CaCl2)]  / ") + kAll);
  ASSERT_TRUE(pressOK());
  // The arguments are the axis, 1 for X and 2 for Y, and the place in its pair. Y stands on 1+3,
  // so its second place is row 103. Numbers outside 1 to 2 answer 0.
  EXPECT_EQ(dialog->getAxisRow(1, 1), 101);
  EXPECT_EQ(dialog->getAxisRow(1, 2), 102);
  EXPECT_EQ(dialog->getAxisRow(2, 1), 101);
  EXPECT_EQ(dialog->getAxisRow(2, 2), 103);
  EXPECT_EQ(dialog->getAxisMultiplicator(1, 2), 2);
  EXPECT_EQ(dialog->getAxisMultiplicator(2, 2), 1);
  EXPECT_EQ(dialog->getAxisRow(3, 1), 0);
  EXPECT_EQ(dialog->getAxisRow(1, 3), 0);
  EXPECT_EQ(dialog->getAxisMultiplicator(0, 1), 0);
  EXPECT_EQ(msgs->count(), 0);
}

TEST_F(SaltsChooser, AMultiplicatorEditKeepsTheChosenPairs) {
  // Index 5 is the pair 3+4 and index 2 the pair 1+4. Each edit of a multiplicator changes the
  // list texts, and the chosen index must survive that.
  choose("ComboBoxX", 5);
  choose("ComboBoxY", 2);
  type("EditMultiplicator4", QStringLiteral("0.5"));
  EXPECT_EQ(msgs->count(), 0);  // "0" on the way to "0.5" is not refused while typing
  EXPECT_EQ(combo("ComboBoxX")->currentIndex(), 5);
  EXPECT_EQ(combo("ComboBoxY")->currentIndex(), 2);
  EXPECT_EQ(combo("ComboBoxX")->currentText(),
            QStringLiteral("[1(CaCl2)+0.5(CaF2)]  / [2(NaCl)+2(NaF)+1(CaCl2)+0.5(CaF2)]"));
  ASSERT_TRUE(pressOK());
  EXPECT_EQ(dialog->getMultiplicator(4), 0.5);
  EXPECT_EQ(dialog->getAxisMultiplicator(1, 2), 0.5);
  EXPECT_EQ(dialog->getAxisRow(1, 1), 103);
  EXPECT_EQ(dialog->getAxisRow(2, 2), 104);
  EXPECT_EQ(dialog->getAxisMultiplicator(2, 1), 2);
}

TEST_F(SaltsChooser, AMultiplicatorThatIsNoPositiveNumberIsRefusedAtOK) {
  struct Case {
    const char* field;
    const char* typed;
  } const cases[] = {{"EditMultiplicator3", "-1"}, {"EditMultiplicator1", "0"}, {"EditMultiplicator4", "x"},
                     {"EditMultiplicator2", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field + std::string(" = ") + c.typed);
    type(c.field, QString::fromLatin1(c.typed));
    // Cleared after the typing, so the check below sees only what OK itself reports.
    msgs->clear();
    EXPECT_FALSE(pressOK());
    EXPECT_EQ(msgs->texts(), QStringList{"Value must be a positive number."});
    EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
    EXPECT_EQ(dialog->focusWidget(), control<QLineEdit>(c.field));
    EXPECT_TRUE(dialog->isVisible());
    dialog->hide();
    // Puts a valid value back, so the next case has just one bad field and the focus check can't
    // be met by an older one.
    type(c.field, QStringLiteral("1"));
  }
  // Every field reads "1" again. The lists show what was typed, the multiplicator stays.
  type("EditMultiplicator3", QStringLiteral("-1"));
  // The loop left all multiplicators at 1, and Y still stands on its first choice, the pair 1+3.
  // The typed text goes into the list unchecked, but the value behind it is not taken over.
  EXPECT_TRUE(combo("ComboBoxY")->currentText().startsWith(QStringLiteral("[1(NaCl)+-1(CaCl2)]")));
  EXPECT_EQ(dialog->getMultiplicator(3), 1);
  // An emptied field leaves the lists as they were.
  type("EditMultiplicator3", QString());
  EXPECT_TRUE(combo("ComboBoxY")->currentText().startsWith(QStringLiteral("[1(NaCl)+-1(CaCl2)]")));
}

TEST_F(SaltsChooser, ReturnAcceptsAndOKIsTheOnlyDefault) {
  // A button with autoDefault would become the default when it gets the focus, and Return would
  // then press it instead of OK.
  for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
    EXPECT_EQ(b->isDefault(), b->objectName() == QLatin1String("OKBtn")) << b->objectName().toStdString();
    EXPECT_FALSE(b->autoDefault());
  }
  dialog->show();
  // The line edit passes Return on to the dialog, which clicks its default button. The
  // multiplicators are valid here, so OK accepts.
  QTest::keyClick(control<QLineEdit>("EditMultiplicator2"), Qt::Key_Return);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

}  // namespace
