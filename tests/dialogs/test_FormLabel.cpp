// The label dialog, driven by its controls offscreen with scripted message boxes and pickers:
// labels that come back exactly as they went in through the seam, the checks at OK, the
// palette, the font dialog, the character picker, the rich label editor, the template in a
// settings file, and the keyboard.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include "dialogs/ColorPanel.h"
#include "dialogs/DialogSeams.h"
#include "dialogs/SizeEdit.h"
#include "dialogs/form_label.h"
#include "document/GFigure.h"
#include "frames/GTernFrame.h"
#include "objects/GLabel.h"
#include "platform/IniFile.h"
#include "platform/Numbers.h"
#include "support/GermanLocale.h"
#include "support/ModalDialogs.h"
#include "support/SameLabel.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPickers.h"

namespace {

// The request the edit command makes for a label.
TLabelDialogRequest editRequest(const TGLabel& label) {
  // The caption is the one of the edit command, and the angle goes in as text, made by
  // generalFloat from the stored number. No template file or section is filled in here, so a test
  // of the template has to add both to the request itself.
  TLabelDialogRequest r;
  r.caption = QStringLiteral("Edit Label");
  r.ternaryOption = label.hasTernaryCoordinates();
  r.angleChoices = {generalFloat(label.getTextAngle())};
  r.textChoices = {label.getText()};
  return r;
}

// Selects the whole text and types another in its place, key by key.
void retype(QWidget* field, const QString& text) {
  // A plain line edit is taken as it is; for a combo box or a size edit the keys have to go to the
  // inner line edit instead. qobject_cast answers null for a null pointer, so a control that was
  // not found fails the assertion below rather than crashing.
  auto* edit = qobject_cast<QLineEdit*>(field);
  if (auto* combo = qobject_cast<QComboBox*>(field)) edit = combo->lineEdit();
  if (auto* size = qobject_cast<TSizeEdit*>(field)) edit = size->edit();
  // A fatal assertion in a helper leaves the helper alone: the calling test goes on and reports
  // its own failures after this one.
  ASSERT_NE(edit, nullptr);
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  // An empty text leaves the field emptied. The keys arrive one at a time, so the field's change
  // handling runs once for each character; tests that count messages depend on that, for example
  // "ab" gives two reports in the size field.
  if (!text.isEmpty()) QTest::keyClicks(edit, text);
}

// GoogleTest builds a new fixture for each test, so scripted answers and recorded messages don't
// leak from one test to the next. ternaryFigure is a member because labels are given a pointer to
// it with setMother; it outlives the labels declared inside a test body.
struct FormLabelFixture : ::testing::Test {
  TMessageScope msgs;
  TPickerScope pickers;
  TGFigure ternaryFigure;

  FormLabelFixture() {
    TGTernFrame triangle;
    ternaryFigure.setTernFrame(&triangle);
  }

  template <class W>
  static W* control(const QObject& form, const char* name) {
    return namedControl<W>(form, name);
  }
  static QPushButton* button(const QObject& form, const char* name) { return control<QPushButton>(form, name); }
  // Reads the shown text whichever of the three kinds of control bears the name. An unknown name
  // is recorded as a non-fatal failure and answers an empty string, so the test continues to its
  // other checks.
  static QString fieldText(const QObject& form, const char* name) {
    if (auto* combo = form.findChild<QComboBox*>(QString::fromLatin1(name))) return combo->currentText();
    if (auto* size = form.findChild<TSizeEdit*>(QString::fromLatin1(name))) return size->edit()->text();
    if (auto* edit = form.findChild<QLineEdit*>(QString::fromLatin1(name))) return edit->text();
    ADD_FAILURE() << "no field " << name;
    return {};
  }

  // Opens the dialog through the seam, lets `work` use it, and answers what the seam answered.
  std::unique_ptr<TGLabel> throughSeam(const TGLabel& label, const TLabelDialogRequest& request,
                                       std::function<void(TFormLabel&)> work) {
    // The work has to be registered before the dialog opens, since editLabelDialog answers only
    // when the dialog has been closed. The work must therefore end by closing it, through OK,
    // Cancel or a key. A null answer stands for a dialog that was given up.
    whenModal<TFormLabel>(std::move(work));
    return editLabelDialog(nullptr, label, request);
  }
  // The same, with the request the edit command makes for the label.
  std::unique_ptr<TGLabel> throughEditSeam(const TGLabel& label, std::function<void(TFormLabel&)> work) {
    return throughSeam(label, editRequest(label), std::move(work));
  }
  // Static and with the signature of the work, so a test can hand it over by name when the dialog
  // should be accepted with nothing touched.
  static void pressOK(TFormLabel& d) { QTest::mouseClick(button(d, "OKBtn"), Qt::LeftButton); }
};

// A label of one text and no piece; "x" at the origin unless the test needs another.
void makePlain(TGLabel& l, const QString& text = QStringLiteral("x"), double x = 0, double y = 0) {
  l.setText(text);
  l.setXY(x, y);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Round trips

TEST_F(FormLabelFixture, LabelsComeBackUnchangedThroughOK) {
  // Each row builds a label that would come back altered if OK simply read the shown controls and
  // wrote them all into the label.
  struct Case {
    const char* name;
    std::function<void(TGLabel&)> make;
  };
  const Case cases[] = {
      {"plain, styled", [](TGLabel& l) {
         l.setText(QStringLiteral("Liquid + Fe{3}C"));
         l.setXY(0.25, 1200);
         l.setAngle(30);
         l.setFontName(QStringLiteral("Times New Roman"));
         l.setFontSize(14);
         l.setColor(0x0000FF);
         // Styles are bit flags joined with |, so a label can carry several at once and they are
         // compared as one value.
         l.setStyles(fsBold | fsUnderline);
         l.setAlignment(0);
         l.setOldSize(1.5);
       }},
      {"a text still in quotes", [](TGLabel& l) {
         // A typed text loses the quotes around it, as the test of typed values shows. A stored
         // text that still has quotes must not lose them just because OK was pressed.
         l.setText(QStringLiteral("\"\"quoted\"\""));
         l.setXY(1, 2);
       }},
      {"an unlisted font", [](TGLabel& l) {
         l.setText(QStringLiteral("x"));
         // The font box has to show and give back a name that its list doesn't hold, instead of
         // falling back to a listed one.
         l.setFontName(QStringLiteral("Futura Heavy"));
       }},
      {"size 4", [](TGLabel& l) {
         l.setText(QStringLiteral("small"));
         // The arrows of the size field stop at 6 and 100. Sizes 4 here and 150 in the next row
         // lie outside these stops, and showing them must not pull them in.
         l.setFontSize(4);
       }},
      {"size 150", [](TGLabel& l) {
         l.setText(QStringLiteral("big"));
         l.setFontSize(150);
       }},
      {"alignment 3", [](TGLabel& l) {
         l.setText(QStringLiteral("odd"));
         // The alignment box has three entries with the indexes 0 to 2, so no entry stands for 3.
         // The stored value must survive as long as the box isn't changed.
         l.setAlignment(3);
       }},
      {"a long angle", [](TGLabel& l) {
         l.setText(QStringLiteral("slope"));
         // 100/3 has no finite decimal form. The number must come back equal to the stored one,
         // whatever rounding the text in the angle box has.
         l.setAngle(100.0 / 3);
       }},
      {"tiny and huge positions", [](TGLabel& l) {
         l.setText(QStringLiteral("far"));
         // Coordinates are shown rounded: a third appears as 0.33333333. A position with more
         // digits than its field shows must come from the label and not be parsed back from the
         // field.
         l.setXY(0.0000123456789, 12345678.9);
       }},
      {"below the exponent limit", [](TGLabel& l) {
         l.setText(QStringLiteral("near"));
         l.setXY(-0.00000005, 2.5);
       }},
      {"rich: sub- and superscripts, mixed fonts, an empty piece", [](TGLabel& l) {
         l.setXY(0.4, 0.6);
         l.setFontSize(12);
         // The empty third piece and the different fonts are the point here. Rebuilding the pieces
         // from the joined text would lose the empty one, and writing the font boxes into every
         // piece would make the fonts alike.
         setPieces(l, {{"H", 0, "Arial", 12, clBlack, 0},
                       {"2", -1, "Times New Roman", 9, 0x0000FF, fsItalic},
                       {"", 0, "Arial", 12, clBlack, 0},
                       {"O", 0, "Courier New", 12, 0xFF0000, fsBold | fsStrikeout},
                       {"+", 2, "Symbol", 7, 0x008000, 0, true}});
       }},
      {"rich: a quoted first piece", [](TGLabel& l) {
         // The quotes belong to the first piece's own text, so they must survive here just as in
         // the plain label above.
         setPieces(l, {{"\"a\"", 0, "Arial", 10, clBlack, 0}, {"b", 1, "Arial", 10, clBlack, fsItalic}});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGLabel label;
    c.make(label);
    // Nothing is touched before OK, so every difference found below would come from the dialog
    // itself. The null check must be fatal because the next line dereferences the answer.
    const std::unique_ptr<TGLabel> back = throughEditSeam(label, pressOK);
    ASSERT_NE(back, nullptr);
    expectSameLabel(*back, label);
  }
  // The messages are not cleared between the rows, so this one check covers them all: none of the
  // unusual stored values may raise a warning or an error when it is merely accepted.
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(FormLabelFixture, TernaryPositionsComeBackUnchanged) {
  TGLabel label;
  label.setText(QStringLiteral("Liquid"));
  label.setMother(&ternaryFigure);
  // The third share is computed as the rest to 1 with the same operations as the first two, so the
  // three values are consistent. The third of 1/3 can't be written exactly in decimals, which
  // makes it a test of the rounding.
  label.setABC(0.2, 1.0 / 3, 1 - 0.2 - 1.0 / 3);
  label.setTernaryCoordinates(true);
  const std::unique_ptr<TGLabel> back = throughEditSeam(label, [](TFormLabel& d) {
    EXPECT_TRUE(control<QCheckBox>(d, "CheckBoxTernary")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(d, "CheckBoxTernary")->isEnabled());
    // In ternary mode the Y field holds the second share. Its text is cut to 0.33333333, yet the
    // label that comes back must hold the full 1.0 / 3.
    EXPECT_EQ(fieldText(d, "EditY"), QStringLiteral("0.33333333"));
    EXPECT_EQ(control<QLabel>(d, "LabelX")->text(), QStringLiteral("X(A)"));
    pressOK(d);
  });
  ASSERT_NE(back, nullptr);
  expectSameLabel(*back, label);
  // Compares the pointers: the answer has to hang on the very figure the label came with, not
  // merely on an equal one.
  EXPECT_EQ(back->getMother(), &ternaryFigure);
}

// The text is changed before Escape, so a null answer also shows that typed input is thrown away.
// The key goes to the line edit inside the combo box, where it would arrive for a user, and has to
// find its way to the dialog from there.
TEST_F(FormLabelFixture, EscapeAndCancelGiveNothing) {
  TGLabel label;
  makePlain(label, QStringLiteral("keep"), 1, 2);
  EXPECT_EQ(throughSeam(label, editRequest(label),
                        [](TFormLabel& d) {
                          retype(control<QComboBox>(d, "ComboBoxText"), QStringLiteral("changed"));
                          QTest::keyClick(control<QComboBox>(d, "ComboBoxText")->lineEdit(), Qt::Key_Escape);
                        }),
            nullptr);
  EXPECT_EQ(throughSeam(label, editRequest(label),
                        [](TFormLabel& d) { QTest::mouseClick(button(d, "CancelBtn"), Qt::LeftButton); }),
            nullptr);
}

// The new text is typed first and Return is then pressed in the field under test. Getting "typed"
// back shows that the key accepted the dialog with the current input, not just that it closed.
TEST_F(FormLabelFixture, EnterInAnyFieldIsOK) {
  const char* fields[] = {"ComboBoxText", "EditX", "ComboBoxAngle", "EditSize"};
  for (const char* field : fields) {
    SCOPED_TRACE(field);
    TGLabel label;
  makePlain(label, QStringLiteral("start"), 1, 2);
    const std::unique_ptr<TGLabel> back = throughEditSeam(label, [field](TFormLabel& d) {
      retype(control<QComboBox>(d, "ComboBoxText"), QStringLiteral("typed"));
      // Looked up as a plain QWidget because the fields are of different classes. When the combo
      // box case has replaced w by its line edit, the cast to TSizeEdit gives null and leaves w
      // alone.
      QWidget* w = d.findChild<QWidget*>(QString::fromLatin1(field));
      if (auto* combo = qobject_cast<QComboBox*>(w)) w = combo->lineEdit();
      if (auto* size = qobject_cast<TSizeEdit*>(w)) w = size->edit();
      QTest::keyClick(w, Qt::Key_Return);
    });
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getText(), QStringLiteral("typed"));
  }
}

// ---------------------------------------------------------------------------------------------
// How the dialog starts and what it shows

TEST_F(FormLabelFixture, StartsWithTheDescribedControls) {
  // The dialog is built without a label and never shown, so the values below are its starting
  // state.
  TFormLabel d;
  EXPECT_EQ(control<QGroupBox>(d, "GroupBoxText")->title(), QStringLiteral("Text"));
  EXPECT_EQ(control<QGroupBox>(d, "GroupBoxCoordinates")->title(), QStringLiteral("Coordinates"));
  EXPECT_EQ(control<QGroupBox>(d, "GroupBoxAngle")->title(), QStringLiteral("Angle"));
  EXPECT_EQ(control<QGroupBox>(d, "GroupBoxAlignment")->title(), QStringLiteral("Alignement"));
  EXPECT_EQ(control<QGroupBox>(d, "GroupBoxFont")->title(), QStringLiteral("Font"));
  EXPECT_EQ(control<QComboBox>(d, "ComboBoxText")->toolTip(), QStringLiteral("Enter text"));
  EXPECT_EQ(button(d, "ButtonSymbol")->text(), QStringLiteral("Symbol"));
  EXPECT_EQ(control<QLineEdit>(d, "EditX")->toolTip(), QStringLiteral("Coord. of the label"));
  EXPECT_EQ(control<QLineEdit>(d, "EditY")->toolTip(), QStringLiteral("Coord. of the label"));
  EXPECT_TRUE(control<QLineEdit>(d, "EditZ")->isReadOnly());
  auto* ternary = control<QCheckBox>(d, "CheckBoxTernary");
  EXPECT_EQ(ternary->text(), QStringLiteral("enter in ternary coordinates"));
  EXPECT_EQ(ternary->toolTip(), QStringLiteral("X,Y coord. to X(A),X(B),X(C) coord. A(top), B(left), C(right)"));
  // isHidden looks at the widget's own hidden state. isVisible would be false for any control
  // here, as the dialog has not been shown, and would prove nothing about the box.
  EXPECT_TRUE(ternary->isHidden());
  EXPECT_EQ(control<QLabel>(d, "LabelAngleUnit")->text(), QStringLiteral("o"));
  // Reads the entries in their order, so the comparisons below fix the sequence of each list as
  // well as its content. The alignment tests rely on that sequence when they choose an entry by
  // index.
  auto items = [](const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
  };
  EXPECT_EQ(items(control<QComboBox>(d, "ComboBoxAngle")),
            (QStringList{"0", "30", "45", "60", "90", "-30", "-45", "-60", "-90"}));
  EXPECT_EQ(items(control<QComboBox>(d, "ComboBoxAlignment")),
            (QStringList{"Left Justify", "Center Justify", "Right Justify"}));
  EXPECT_EQ(items(control<QComboBox>(d, "ComboBoxFontName")), fontNameList());
  EXPECT_EQ(control<QComboBox>(d, "ComboBoxFontName")->currentIndex(), 0);
  EXPECT_EQ(fieldText(d, "EditSize"), QStringLiteral("8"));
  EXPECT_EQ(control<TColorPanel>(d, "PanelColor")->toolTip(), QStringLiteral("Click for color dialog"));
  const char* styles[][2] = {{"CheckBoxBold", "bold"},
                             {"CheckBoxItalic", "italic"},
                             {"CheckBoxUnderline", "underline"},
                             {"CheckBoxStrikeout", "strikeout"}};
  for (const auto& s : styles) EXPECT_EQ(control<QCheckBox>(d, s[0])->text(), QString::fromLatin1(s[1]));
  EXPECT_EQ(button(d, "ButtonEditFont")->text(), QStringLiteral("edit"));
  EXPECT_EQ(button(d, "ButtonEditFont")->toolTip(), QStringLiteral("Click for standard font dialog"));
  EXPECT_EQ(button(d, "ButtonSaveTemplate")->text(), QStringLiteral("Save as Template"));
  EXPECT_EQ(button(d, "ButtonReadTemplate")->text(), QStringLiteral("Read Template"));
  // Without a settings file the template buttons would do nothing: they are disabled.
  EXPECT_FALSE(button(d, "ButtonSaveTemplate")->isEnabled());
  EXPECT_FALSE(button(d, "ButtonReadTemplate")->isEnabled());
  // This is the value before any label is set; setLabel replaces it with the label's own font, as
  // the character picker test shows.
  EXPECT_EQ(d.getSymbolFont(), QStringLiteral("Symbol"));
  // The editable lists complete nothing and keep typed text out of their lists.
  for (const char* name : {"ComboBoxText", "ComboBoxAngle"}) {
    auto* combo = control<QComboBox>(d, name);
    EXPECT_EQ(combo->completer(), nullptr) << name;
    EXPECT_EQ(combo->insertPolicy(), QComboBox::NoInsert) << name;
  }
}

// Walks Qt's focus chain from the text box and notes each expected name at its first appearance.
// Widgets with other names, such as inner line edits and the read-only EditZ, are passed over, so
// their places are not checked.
TEST_F(FormLabelFixture, TheTabOrderFollowsTheDialog) {
  TFormLabel d;
  const QStringList expected = {"ComboBoxText",      "ButtonSymbol",       "EditX",
                                "EditY",             "CheckBoxTernary",    "ComboBoxAngle",
                                "ComboBoxAlignment", "ComboBoxFontName",   "EditSize",
                                "PanelColor",        "CheckBoxBold",       "CheckBoxItalic",
                                "CheckBoxUnderline", "CheckBoxStrikeout",  "ButtonEditFont",
                                "ButtonSaveTemplate", "ButtonReadTemplate", "OKBtn",
                                "CancelBtn"};
  QStringList chain;
  QWidget* w = control<QComboBox>(d, "ComboBoxText");
  // The chain is a ring without an end. The guard stops the walk after 200 steps if a name never
  // turns up, and the comparison then fails with the names found so far.
  for (int guard = 0; guard < 200 && chain.size() < expected.size(); ++guard) {
    if (expected.contains(w->objectName()) && !chain.contains(w->objectName())) chain << w->objectName();
    w = w->nextInFocusChain();
  }
  EXPECT_EQ(chain, expected);
}

TEST_F(FormLabelFixture, TheTextFieldHasTheFirstFocusWithItsTextSelected) {
  TFormLabel d;
  TGLabel label;
  makePlain(label, QStringLiteral("Liquid"), 1, 1);
  d.setLabel(&label);
  d.show();
  auto* text = control<QComboBox>(d, "ComboBoxText");
  // focusWidget answers the dialog's own focus child even when the window isn't active, which
  // suits an offscreen run. The line edit of an editable combo box hands its focus to the box, so
  // either of the two is accepted.
  EXPECT_TRUE(d.focusWidget() == text || d.focusWidget() == text->lineEdit());
  EXPECT_EQ(text->lineEdit()->selectedText(), QStringLiteral("Liquid"));
}

// The label starts without a text, so the first offered text fills the field. The count of 3 shows
// that the empty text of the label isn't added to the offered ones.
TEST_F(FormLabelFixture, TheAddRequestShowsTheChoicesAndTakesTheFirstText) {
  TGLabel label;
  label.setXY(0.4, 0.4);
  TLabelDialogRequest r;
  r.caption = QStringLiteral("Add Label");
  r.angleChoices = {QStringLiteral("33.69006752598")};
  r.textChoices = {QStringLiteral("solvus"), QStringLiteral("X = 0.4"), QStringLiteral("Y = 0.4")};
  const std::unique_ptr<TGLabel> back = throughSeam(label, r, [](TFormLabel& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Add Label"));
    auto* text = control<QComboBox>(d, "ComboBoxText");
    EXPECT_EQ(text->count(), 3);
    EXPECT_EQ(text->currentText(), QStringLiteral("solvus"));
    auto* angle = control<QComboBox>(d, "ComboBoxAngle");
    EXPECT_EQ(angle->currentText(), QStringLiteral("33.69006752598"));
    EXPECT_EQ(angle->itemText(1), QStringLiteral("0"));  // the label's own angle, shown below
    // The nine standard angles, the label's own 0 and the offered 33.69006752598 make 11. The 0 is
    // thus listed twice, and the offered angle stands first and is the one selected.
    EXPECT_EQ(angle->count(), 11);
    pressOK(d);
  });
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getText(), QStringLiteral("solvus"));
  // Compared exactly: the number must be the one the shown text stands for, with no rounding on
  // the way.
  EXPECT_EQ(back->getTextAngle(), 33.69006752598);
  EXPECT_EQ(back->getX(), 0.4);
}

// Each typed character is the beginning of a listed entry: "4" of "45" and "X" of "X = 0.5". With
// Qt's usual completion the field would fill itself up and OK would take 45 instead of 4.
TEST_F(FormLabelFixture, TypingInTheListsCompletesNothing) {
  TFormLabel d;
  TGLabel label;
  makePlain(label, QStringLiteral("Liquid"), 1, 1);
  d.setLabel(&label);
  d.addTextChoice(QStringLiteral("X = 0.5"));
  d.show();
  retype(control<QComboBox>(d, "ComboBoxAngle"), QStringLiteral("4"));
  EXPECT_EQ(fieldText(d, "ComboBoxAngle"), QStringLiteral("4"));
  retype(control<QComboBox>(d, "ComboBoxText"), QStringLiteral("X"));
  EXPECT_EQ(fieldText(d, "ComboBoxText"), QStringLiteral("X"));
  pressOK(d);
  // The dialog is driven with show here and not through the seam, so acceptance is read from
  // result(). The label from getLabel is read while the dialog is still alive.
  ASSERT_EQ(d.result(), QDialog::Accepted);
  const TGLabel* back = d.getLabel();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getTextAngle(), 4);
  EXPECT_EQ(back->getText(), QStringLiteral("X"));
  // The one entry is the choice added above. Neither the label's text "Liquid" nor the typed "X"
  // has been put into the list.
  EXPECT_EQ(control<QComboBox>(d, "ComboBoxText")->count(), 1);
}

// ---------------------------------------------------------------------------------------------
// What is typed

TEST_F(FormLabelFixture, TypedValuesAreTakenAsTheLabelsRulesSay) {
  // One row types one field and checks one property of the answer; the remaining fields keep what
  // makePlain gave them. The rows for angle and size include the accepted limits -360, 1 and 200.
  struct Case {
    const char* field;
    QString typed;
    std::function<void(const TGLabel&)> expect;
  };
  const Case cases[] = {
      {"ComboBoxText", QStringLiteral("  \"Fe{2}O{3}\"  "),
       [](const TGLabel& l) {
         EXPECT_EQ(l.getText(), QStringLiteral("Fe{2}O{3}"));
         // The blanks and the outer quotes are dropped first. The braces then split the text into
         // four pieces: Fe, 2, O and 3.
         EXPECT_EQ(l.getPieceCount(), 4);
       }},
      {"EditX", QStringLiteral(" 1e-9 "), [](const TGLabel& l) { EXPECT_EQ(l.getX(), 1e-9); }},
      {"EditY", QStringLiteral("-2.5"), [](const TGLabel& l) { EXPECT_EQ(l.getY(), -2.5); }},
      {"ComboBoxAngle", QStringLiteral("-360"), [](const TGLabel& l) { EXPECT_EQ(l.getTextAngle(), -360); }},
      {"ComboBoxAngle", QStringLiteral("29.6"), [](const TGLabel& l) { EXPECT_EQ(l.getTextAngle(), 29.6); }},
      {"EditSize", QStringLiteral("200"), [](const TGLabel& l) { EXPECT_EQ(l.getFontSize(), 200); }},
      {"EditSize", QStringLiteral("1"), [](const TGLabel& l) { EXPECT_EQ(l.getFontSize(), 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed.toStdString());
    // The message record belongs to the fixture and lasts over all rows, so it is emptied for the
    // count at the end of each row to concern that row alone.
    msgs->clear();
    TGLabel label;
  makePlain(label, QStringLiteral("old"), 3, 4);
    const std::unique_ptr<TGLabel> back = throughEditSeam(label, [&c](TFormLabel& d) {
      retype(d.findChild<QWidget*>(QString::fromLatin1(c.field)), c.typed);
      pressOK(d);
    });
    ASSERT_NE(back, nullptr);
    c.expect(*back);
    EXPECT_EQ(msgs->count(), 0) << msgs->texts().join(QLatin1Char('|')).toStdString();
  }
}

// A refused value must cost the user nothing: the dialog stays open, getLabel stays null and the
// other input stays in place. The table covers text, an empty field, a decimal comma, a number too
// large for a double (1e400), a NaN and values just beyond the limits, such as 201 for the size.
TEST_F(FormLabelFixture, ABadValueKeepsTheDialogOpenWithTheFieldFocused) {
  struct Case {
    const char* field;
    QString typed;
    QString message;
  };
  const Case cases[] = {
      {"EditX", QStringLiteral("abc"), QStringLiteral("X value is not valid!")},
      {"EditX", QString(), QStringLiteral("X value is not valid!")},
      {"EditX", QStringLiteral("0,5"), QStringLiteral("X value is not valid!")},
      {"EditY", QStringLiteral("1e400"), QStringLiteral("Y value is not valid!")},
      {"EditY", QStringLiteral("nan"), QStringLiteral("Y value is not valid!")},
      {"ComboBoxAngle", QStringLiteral("abc"), QStringLiteral("Angle value is not valid!")},
      {"ComboBoxAngle", QStringLiteral("360.5"), QStringLiteral("Angle value is not valid!")},
      {"ComboBoxAngle", QStringLiteral("-400"), QStringLiteral("Angle value is not valid!")},
      {"EditSize", QStringLiteral("0"), QStringLiteral("Invalid font size! (min = 1; max = 200)")},
      {"EditSize", QStringLiteral("-5"), QStringLiteral("Invalid font size! (min = 1; max = 200)")},
      {"EditSize", QStringLiteral("201"), QStringLiteral("Invalid font size! (min = 1; max = 200)")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " '" + c.typed.toStdString() + "'");
    TGLabel label;
  makePlain(label, QStringLiteral("old"), 3, 4);
    const std::unique_ptr<TGLabel> back = throughEditSeam(label, [&](TFormLabel& d) {
      retype(control<QComboBox>(d, "ComboBoxText"), QStringLiteral("typed text"));
      retype(d.findChild<QWidget*>(QString::fromLatin1(c.field)), c.typed);
      control<QCheckBox>(d, "CheckBoxBold")->click();
      // Typing can raise messages of its own, since the size field reports each change that is no
      // integer. Clearing here leaves only what OK has to say.
      msgs->clear();
      pressOK(d);
      EXPECT_EQ(msgs->texts(), QStringList{c.message});
      EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(d.getLabel(), nullptr);
      // The bad field has the focus with its text selected; the rest is as it was typed.
      QWidget* field = d.findChild<QWidget*>(QString::fromLatin1(c.field));
      QWidget* focused = d.focusWidget();
      // The focus may lie on the field itself or on the line edit inside it, whose parent is the
      // field; a size edit or combo box can give either. The selection below is checked only if
      // the focused widget is a line edit.
      EXPECT_TRUE(focused == field || (focused && focused->parentWidget() == field)) << focused->objectName().toStdString();
      if (auto* e = qobject_cast<QLineEdit*>(focused)) {
        EXPECT_EQ(e->selectedText(), e->text());
      }
      EXPECT_EQ(fieldText(d, "ComboBoxText"), QStringLiteral("typed text"));
      EXPECT_TRUE(control<QCheckBox>(d, "CheckBoxBold")->isChecked());
      // Mended, OK closes the dialog with everything typed.
      retype(field, QStringLiteral("7"));
      msgs->clear();
      // 7 is valid as a coordinate, an angle and a size, so the same correction serves every row
      // and this second OK has to go through.
      pressOK(d);
      EXPECT_FALSE(d.isVisible());
    });
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getText(), QStringLiteral("typed text"));
    // Bold was ticked before the refused OK. Finding it alone in the answer shows that the failed
    // attempt neither lost the tick nor applied it twice.
    EXPECT_EQ(back->getStyles(), fsBold);
  }
}

// German writes the decimal separator as a comma. Under that locale the dialog must still show
// 0.25 with a point, refuse "0,5" and take "0.5"; otherwise numbers would change their meaning
// with the user's settings.
TEST_F(FormLabelFixture, NumbersUseTheProgramsSeparatorWhateverTheLocale) {
  TGermanLocale german;
  // The locale object tells whether the German locale could be set on this machine. Without it the
  // test would pass without having tested anything, so it is skipped with the reason.
  if (!german.active()) GTEST_SKIP() << german.reason().toStdString();
  TGLabel label;
  makePlain(label, QStringLiteral("x"), 0.25, 1.5);
  const std::unique_ptr<TGLabel> back = throughEditSeam(label, [this](TFormLabel& d) {
    EXPECT_EQ(fieldText(d, "EditX"), QStringLiteral("0.25"));
    retype(control<QLineEdit>(d, "EditX"), QStringLiteral("0,5"));
    pressOK(d);
    EXPECT_EQ(msgs->texts(), QStringList{"X value is not valid!"});
    retype(control<QLineEdit>(d, "EditX"), QStringLiteral("0.5"));
    retype(control<QComboBox>(d, "ComboBoxAngle"), QStringLiteral("12.5"));
    pressOK(d);
  });
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getX(), 0.5);
  EXPECT_EQ(back->getTextAngle(), 12.5);
}

// A size that can't be read as an integer is treated differently from one out of range: OK warns,
// puts in 10 and closes, whereas 0 or 201 keeps the dialog open. The label's former 14 is not
// restored.
TEST_F(FormLabelFixture, ASizeThatIsNoIntegerIsReportedAndBecomesTen) {
  TGLabel label;
  makePlain(label);
  label.setFontSize(14);
  const std::unique_ptr<TGLabel> back = throughEditSeam(label, [this](TFormLabel& d) {
    retype(control<TSizeEdit>(d, "EditSize"), QStringLiteral("ab"));
    // Every change of the field that is no integer is reported as it is typed.
    EXPECT_EQ(msgs->texts(), (QStringList{"Invalid Entry : a", "Invalid Entry : ab"}));
    EXPECT_EQ(fieldText(d, "EditSize"), QStringLiteral("ab"));
    msgs->clear();
    pressOK(d);
    EXPECT_EQ(msgs->texts(), QStringList{"Font size value is invalid!  Default value of 10 is substituted."});
    EXPECT_EQ(msgs->last().kind, TMsgKind::Warning);
  });
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getFontSize(), 10);
}

// The limits apply to the result of a step, not to the stored size: 4 + 1 = 5 is raised to 6, and
// 150 - 1 = 149 is lowered to 100. Typed sizes have the wider range from 1 to 200.
TEST_F(FormLabelFixture, TheSizeArrowsStepWithinSixToAHundred) {
  struct Case {
    int stored;
    int steps;
    const char* shown;
  } const cases[] = {{8, 1, "9"}, {4, 1, "6"}, {150, -1, "100"}, {100, 5, "100"}, {6, -3, "6"}, {50, -10, "40"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    TFormLabel d;
    TGLabel label;
    makePlain(label);
    label.setFontSize(c.stored);
    d.setLabel(&label);
    control<TSizeEdit>(d, "EditSize")->stepBy(c.steps);
    EXPECT_EQ(fieldText(d, "EditSize"), QString::fromLatin1(c.shown));
  }
}

// The warning doesn't stop OK, and the text comes back whole. It names each character once in the
// order of appearance, so the second α isn't repeated; the € is accepted and not named.
TEST_F(FormLabelFixture, TextsTheFigFileCannotKeepAreNamedButKept) {
  TGLabel label;
  makePlain(label);
  const std::unique_ptr<TGLabel> back = throughEditSeam(label, [](TFormLabel& d) {
    // Set directly instead of typed, because QTest::keyClicks passes each character on as Latin-1
    // and Greek letters have no place there.
    d.findChild<QComboBox*>(QStringLiteral("ComboBoxText"))->setEditText(QString::fromUtf8("α + β → α €"));
    pressOK(d);
  });
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getText(), QString::fromUtf8("α + β → α €"));
  EXPECT_EQ(msgs->texts(), QStringList{QString::fromUtf8("These characters cannot be kept in a FIG file: αβ→")});
  EXPECT_EQ(msgs->last().kind, TMsgKind::Warning);
}

// ---------------------------------------------------------------------------------------------
// Coordinates

TEST_F(FormLabelFixture, TheTernaryBoxNeedsAFigureToConvertThrough) {
  TGLabel loose;
  makePlain(loose, QStringLiteral("x"), 0.3, 0.2);
  TFormLabel d;
  d.showTernaryOption(true);
  d.setLabel(&loose);
  // The dialog isn't shown, so isVisible would be false in any case. isVisibleTo asks whether the
  // box would appear if the dialog did: the option is offered, but without a figure it can't be
  // used.
  EXPECT_TRUE(control<QCheckBox>(d, "CheckBoxTernary")->isVisibleTo(&d));
  EXPECT_FALSE(control<QCheckBox>(d, "CheckBoxTernary")->isEnabled());
  EXPECT_EQ(control<QLabel>(d, "LabelX")->text(), QStringLiteral("X"));
}

// Ticking the box rewrites X and Y as the shares of A and B at the same point. From then on the
// third field is the rest to 1: with 0.2 and 0.3 typed it shows 0.5.
TEST_F(FormLabelFixture, SwitchingToTernaryConvertsThroughTheFigureAndTheThirdFieldFollows) {
  TGLabel label;
  makePlain(label, QStringLiteral("Liquid"), 0.5, 0.25);
  label.setMother(&ternaryFigure);
  // The expected shares are asked from the figure before the dialog opens and formatted with the
  // dialog's own coordinate format below, so the comparison is between two texts rounded alike.
  const double a = ternaryFigure.ternaryFromXY(1, 0.5, 0.25);
  const double b = ternaryFigure.ternaryFromXY(2, 0.5, 0.25);
  TLabelDialogRequest request = editRequest(label);
  // The label has no ternary coordinates yet, so editRequest leaves the option off. It has to be
  // switched on here or the box would stay hidden.
  request.ternaryOption = true;
  const std::unique_ptr<TGLabel> back = throughSeam(label, request, [&](TFormLabel& d) {
    auto* box = control<QCheckBox>(d, "CheckBoxTernary");
    EXPECT_TRUE(box->isEnabled());
    box->click();
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(fieldText(d, "EditX"), formatNumber(a, TFormLabel::kCoordinateFormat));
    EXPECT_EQ(fieldText(d, "EditY"), formatNumber(b, TFormLabel::kCoordinateFormat));
    EXPECT_EQ(control<QLabel>(d, "LabelZ")->text(), QStringLiteral("X(C)"));
    retype(control<QLineEdit>(d, "EditX"), QStringLiteral("0.2"));
    retype(control<QLineEdit>(d, "EditY"), QStringLiteral("0.3"));
    EXPECT_EQ(fieldText(d, "EditZ"), QStringLiteral("0.5"));
    msgs->clear();
    // The lone minus sign is refused while it is being typed, before OK. The third field keeps its
    // last good value of 0.5 instead of being computed from a half-typed number.
    retype(control<QLineEdit>(d, "EditY"), QStringLiteral("-"));
    EXPECT_EQ(msgs->texts(), QStringList{"Negative value not permitted."});
    EXPECT_EQ(fieldText(d, "EditZ"), QStringLiteral("0.5"));
    retype(control<QLineEdit>(d, "EditY"), QStringLiteral("0.3"));
    msgs->clear();
    pressOK(d);
  });
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->hasTernaryCoordinates());
  EXPECT_EQ(back->getXA(), 0.2);
  EXPECT_EQ(back->getXB(), 0.3);
  // The third share results from a subtraction and may differ from 0.5 in its last bits, so it
  // gets a tolerant comparison. The two typed shares are compared exactly.
  EXPECT_DOUBLE_EQ(back->getXC(), 0.5);
}

// ---------------------------------------------------------------------------------------------
// Colour, font, character picker

TEST_F(FormLabelFixture, ThePaletteSetsTheColourAndClosingItKeepsIt) {
  TGLabel label;
  makePlain(label);
  label.setColor(0x008000);
  const std::unique_ptr<TGLabel> back = throughEditSeam(label, [this](TFormLabel& d) {
    auto* panel = control<TColorPanel>(d, "PanelColor");
    EXPECT_EQ(panel->color(), std::optional<TColor>(0x008000));
    // The scripted answer has to be in place before the click, because the palette is answered
    // while the click is being handled.
    pickers->palette.cancel();
    QTest::mouseClick(panel, Qt::LeftButton);
    EXPECT_EQ(panel->color(), std::optional<TColor>(0x008000));
    EXPECT_EQ(pickers->palette.lastAsked().color, 0x008000u);
    // The palette is asked to open 20 pixels right of and below the corner of the dialog's frame,
    // so it moves along with the dialog.
    EXPECT_EQ(pickers->palette.lastAsked().topLeft, d.frameGeometry().topLeft() + QPoint(20, 20));
    // A double click asks once: its first click opens the palette.
    pickers->palette.answer(0xFF0000);
    QTest::mouseClick(panel, Qt::LeftButton);
    QTest::mouseDClick(panel, Qt::LeftButton);
    // One ask comes from the cancelled click and one from the single click just above; the double
    // click adds none.
    EXPECT_EQ(pickers->palette.askedCount(), 2);
    EXPECT_EQ(panel->color(), std::optional<TColor>(0xFF0000));
    pickers->palette.answer(0x0000FF);
    // Space on the focused panel must open the palette too. Its answer is the last of the three
    // and is therefore the colour the label gets.
    QTest::keyClick(panel, Qt::Key_Space);
    pressOK(d);
  });
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getColor(), 0x0000FFu);
}

// The font dialog is preset from the boxes as they stand, not from the stored label: the typed 18
// replaces 12, and the clicked bold joins the stored italic.
TEST_F(FormLabelFixture, TheFontDialogIsPresetAndItsAnswerFillsTheBoxes) {
  TGLabel label;
  makePlain(label);
  label.setFontName(QStringLiteral("Verdana"));
  label.setFontSize(12);
  label.setColor(0x808080);
  label.setStyles(fsItalic);
  label.setAlignment(2);
  const std::unique_ptr<TGLabel> back = throughEditSeam(label, [this](TFormLabel& d) {
    retype(control<TSizeEdit>(d, "EditSize"), QStringLiteral("18"));
    control<QCheckBox>(d, "CheckBoxBold")->click();
    // The answer starts from the requested font and changes name, size, colour and styles, much as
    // a user would alter a preset dialog.
    pickers->font.answerWith([](const TFontRequest& r) {
      TGFont f = r.font;
      f.setName(QStringLiteral("Noto Serif Display"));
      f.setSize(33);
      f.setColor(0x0000FF);
      f.setStyles(fsUnderline);
      return f;
    });
    button(d, "ButtonEditFont")->click();
    const TGFont& asked = pickers->font.lastAsked().font;
    EXPECT_EQ(asked.getName(), QStringLiteral("Verdana"));
    EXPECT_EQ(asked.getSize(), 18);
    EXPECT_EQ(asked.getColor(), 0x808080u);
    EXPECT_EQ(asked.getStyles(), fsItalic | fsBold);
    EXPECT_EQ(fieldText(d, "ComboBoxFontName"), QStringLiteral("Noto Serif Display"));
    EXPECT_EQ(fieldText(d, "EditSize"), QStringLiteral("33"));
    EXPECT_TRUE(control<QCheckBox>(d, "CheckBoxUnderline")->isChecked());
    // The answered styles replace the old set instead of being added to it, so italic and bold go
    // out when underline alone comes back.
    EXPECT_FALSE(control<QCheckBox>(d, "CheckBoxItalic")->isChecked());
    // A cancelled font dialog changes nothing; a size that is no integer is offered as 10.
    retype(control<TSizeEdit>(d, "EditSize"), QStringLiteral("x"));
    pickers->font.cancel();
    button(d, "ButtonEditFont")->click();
    EXPECT_EQ(pickers->font.lastAsked().font.getSize(), 10);
    EXPECT_EQ(fieldText(d, "EditSize"), QStringLiteral("x"));
    // The unreadable "x" would make OK put in 10, so a valid size is typed again before the label
    // is taken.
    retype(control<TSizeEdit>(d, "EditSize"), QStringLiteral("33"));
    msgs->clear();
    pressOK(d);
  });
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getFontName(), QStringLiteral("Noto Serif Display"));
  EXPECT_EQ(back->getFontSize(), 33);
  EXPECT_EQ(back->getColor(), 0x0000FFu);
  EXPECT_EQ(back->getStyles(), fsUnderline);
  // The font dialog has no say in the alignment; the value must pass through it unchanged.
  EXPECT_EQ(back->getAlignment(), 2);
}

// Each answer carries a font and a character. The character goes to the end of the text and the
// font becomes that of the whole label, so after two picks the text is "T = 25°C" and the font is
// the one picked last, Wingdings.
TEST_F(FormLabelFixture, TheCharacterPickerAppendsItsCharacterAndSetsTheFont) {
  TGLabel label;
  makePlain(label, QStringLiteral("T = 25"), 0, 0);
  label.setFontName(QStringLiteral("Arial"));
  const std::unique_ptr<TGLabel> back = throughEditSeam(label, [this](TFormLabel& d) {
    EXPECT_EQ(d.getSymbolFont(), QStringLiteral("Arial"));
    pickers->textSymbol.answer({QStringLiteral("Symbol"), QString::fromUtf8("°")});
    button(d, "ButtonSymbol")->click();
    EXPECT_EQ(pickers->textSymbol.lastAsked().fontName, QStringLiteral("Arial"));
    EXPECT_TRUE(pickers->textSymbol.lastAsked().size.isValid());
    EXPECT_EQ(fieldText(d, "ComboBoxText"), QString::fromUtf8("T = 25°"));
    EXPECT_EQ(fieldText(d, "ComboBoxFontName"), QStringLiteral("Symbol"));
    EXPECT_EQ(d.getSymbolFont(), QStringLiteral("Symbol"));
    // Cancelled: nothing changes; the next picker opens with the last font.
    pickers->textSymbol.cancel();
    button(d, "ButtonSymbol")->click();
    // The picker is asked with the remembered font of the last accepted pick, even though this
    // second call is then cancelled.
    EXPECT_EQ(pickers->textSymbol.lastAsked().fontName, QStringLiteral("Symbol"));
    pickers->textSymbol.answer({QStringLiteral("Wingdings"), QStringLiteral("C")});
    button(d, "ButtonSymbol")->click();
    pressOK(d);
  });
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getText(), QString::fromUtf8("T = 25°C"));
  EXPECT_EQ(back->getFontName(), QStringLiteral("Wingdings"));
}

// ---------------------------------------------------------------------------------------------
// Rich labels

namespace {

// The pieces differ in font, size, colour and style on purpose, so a test can see whether a box
// has been spread over them. The expectations further down count on piece 2 being italic and piece
// 3 already being bold.
void makeRichWater(TGLabel& l) {
  l.setXY(0.5, 0.5);
  l.setFontSize(12);
  l.setColor(0x000080);
  setPieces(l, {{"H", 0, "Arial", 12, 0x000080, 0},
                {"2", -1, "Times New Roman", 8, 0x0000FF, fsItalic},
                {"O", 0, "Courier New", 12, 0x000080, fsBold}});
}

}  // namespace

// The text of a rich label can't be typed, since plain typing would lose the fonts of the pieces.
// The field is read-only and shows the joined texts, "H2O", and changes go through the separate
// editor.
TEST_F(FormLabelFixture, ARichLabelOpensItsEditorOnlyByAClickOrSpaceInTheText) {
  TGLabel label;
  makeRichWater(label);
  TGLabel edited;
  // Takes over position, size and colour of the label first and then exchanges the pieces, so the
  // two labels differ in their pieces alone.
  edited.assign(&label);
  setPieces(edited, {{"H", 0, "Arial", 12, 0x000080, 0},
                     {"2", 1, "Arial", 9, 0x0000FF, 0},
                     {"O", 0, "Arial", 12, 0x000080, 0},
                     {"!", 0, "Symbol", 12, 0x000080, 0}});
  const std::unique_ptr<TGLabel> back = throughEditSeam(label, [&](TFormLabel& d) {
    auto* text = control<QComboBox>(d, "ComboBoxText");
    EXPECT_TRUE(text->lineEdit()->isReadOnly());
    EXPECT_FALSE(button(d, "ButtonSymbol")->isEnabled());
    EXPECT_EQ(text->currentText(), QStringLiteral("H2O"));
    // Showing, focusing and a nested dialog closing open nothing.
    text->setFocus();
    // Moves the focus away and back, as happens when a nested dialog closes. If the editor opened
    // on focus, closing it would return the focus and open it again.
    button(d, "ButtonEditFont")->setFocus();
    text->lineEdit()->setFocus();
    EXPECT_EQ(pickers->richLabel.askedCount(), 0);

    pickers->richLabel.cancel();
    QTest::mouseClick(text->lineEdit(), Qt::LeftButton);
    ASSERT_EQ(pickers->richLabel.askedCount(), 1);
    const TRichLabelRequest& asked = pickers->richLabel.lastAsked();
    ASSERT_NE(asked.label, nullptr);
    expectSameLabel(*asked.label, label);
    ASSERT_TRUE(asked.topCentre.has_value());
    // Only the horizontal position is fixed: the editor is centred on the dialog's frame.
    EXPECT_EQ(asked.topCentre->x(), d.frameGeometry().center().x());
    EXPECT_EQ(text->currentText(), QStringLiteral("H2O"));

    // The editor's answer is a label of its own behind a shared pointer, so edited stays untouched
    // as the standard for the final comparison.
    auto answer = std::make_shared<TGLabel>();
    answer->assign(&edited);
    pickers->richLabel.answer({answer});
    QTest::keyClick(text->lineEdit(), Qt::Key_Space);
    EXPECT_EQ(pickers->richLabel.askedCount(), 2);
    EXPECT_EQ(text->currentText(), QStringLiteral("H2O!"));
    pressOK(d);
  });
  ASSERT_NE(back, nullptr);
  // The pieces from the editor must pass OK with their own fonts. Boxes the user didn't touch may
  // not be written over them.
  expectSameLabel(*back, edited);
}

TEST_F(FormLabelFixture, ABoxChangedForARichLabelGoesToEveryPieceAndTheOthersChangeNone) {
  // change works the dialog, and expect makes the same alteration by hand on a copy of the label.
  // Comparing the whole labels then also reveals pieces that were altered without need.
  struct Case {
    const char* name;
    std::function<void(TFormLabel&, TScriptedPickers&)> change;
    std::function<void(TGLabel&)> expect;
  };
  const Case cases[] = {
      {"size", [](TFormLabel& d, TScriptedPickers&) { retype(d.findChild<TSizeEdit*>("EditSize"), "20"); },
       [](TGLabel& l) {
         l.setFontSize(20);
         for (int i = 1; i <= 3; ++i) l.setPieceFontSize(i, 20);
       }},
      {"colour",
       [](TFormLabel& d, TScriptedPickers& p) {
         p.palette.answer(0x00FF00);
         QTest::mouseClick(d.findChild<TColorPanel*>("PanelColor"), Qt::LeftButton);
       },
       [](TGLabel& l) {
         l.setColor(0x00FF00);
         for (int i = 1; i <= 3; ++i) l.setPieceColor(i, 0x00FF00);
       }},
      {"bold only", [](TFormLabel& d, TScriptedPickers&) { d.findChild<QCheckBox*>("CheckBoxBold")->click(); },
       [](TGLabel& l) {
         l.setStyles(fsBold);
         l.setPieceStyles(1, fsBold);
         // Bold is added to the styles a piece already has, so the italic 2 becomes italic and
         // bold. Piece 3 is bold from the start and needs no line here.
         l.setPieceStyles(2, fsItalic | fsBold);
       }},
      {"font name",
       [](TFormLabel& d, TScriptedPickers&) {
         auto* names = d.findChild<QComboBox*>("ComboBoxFontName");
         names->setCurrentIndex(names->findText("Tahoma"));
       },
       [](TGLabel& l) {
         l.setFontName("Tahoma");
         for (int i = 1; i <= 3; ++i) l.setPieceFontName(i, "Tahoma");
       }},
      {"alignment and angle only",
       [](TFormLabel& d, TScriptedPickers&) {
         d.findChild<QComboBox*>("ComboBoxAlignment")->setCurrentIndex(2);
         retype(d.findChild<QComboBox*>("ComboBoxAngle"), "45");
       },
       [](TGLabel& l) {
         // Alignment and angle belong to the label as a whole. No piece is altered in the
         // expectation, so a dialog that spread the other font boxes along with them would fail.
         l.setAlignment(2);
         l.setAngle(45);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGLabel label;
  makeRichWater(label);
    const std::unique_ptr<TGLabel> back = throughEditSeam(label, [&](TFormLabel& d) {
      // The functions in the table capture nothing, so the scripted pickers are handed to them;
      // the colour row needs them to prepare the palette's answer.
      c.change(d, pickers.pickers());
      pressOK(d);
    });
    ASSERT_NE(back, nullptr);
    TGLabel want;
    want.assign(&label);
    c.expect(want);
    expectSameLabel(*back, want);
  }
}

// When the editor answers a label without pieces, the text field is unlocked and the symbol button
// enabled again, so a new text can be typed. The position of the old label stays.
TEST_F(FormLabelFixture, AnEmptiedRichLabelBecomesAPlainOneToType) {
  TGLabel label;
  makeRichWater(label);
  const std::unique_ptr<TGLabel> back = throughEditSeam(label, [this](TFormLabel& d) {
    pickers->richLabel.answer({std::make_shared<TGLabel>()});
    QTest::mouseClick(control<QComboBox>(d, "ComboBoxText")->lineEdit(), Qt::LeftButton);
    auto* text = control<QComboBox>(d, "ComboBoxText");
    EXPECT_FALSE(text->lineEdit()->isReadOnly());
    EXPECT_TRUE(button(d, "ButtonSymbol")->isEnabled());
    retype(text, QStringLiteral("H{2}O"));
    pressOK(d);
  });
  ASSERT_NE(back, nullptr);
  // The braces in "H{2}O" are markup in a plain text. They make a subscript but don't turn the
  // label into a rich one.
  EXPECT_FALSE(back->isRich());
  EXPECT_EQ(back->getText(), QStringLiteral("H{2}O"));
  EXPECT_EQ(back->getX(), 0.5);
}

// ---------------------------------------------------------------------------------------------
// The label font template

struct FormLabelTemplate : FormLabelFixture {
  QTemporaryDir dir;
  // Only names the path; no file is created. The tests that need one write it themselves, and the
  // last test relies on its absence.
  QString ini() const { return dir.filePath(QStringLiteral("plexa.ini")); }
};

TEST_F(FormLabelTemplate, SaveAndReadGoThroughTheSettingsFile) {
  ASSERT_TRUE(dir.isValid());
  {
    QFile f(ini());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The comment line and the foreign zoom key are there to be preserved: saving the template has
    // to change its own keys and leave the rest of the file as it was. The inner block closes the
    // file before the dialog uses it.
    f.write("; kept\n[PLEXA-WIN]\nWINDOW-Zoom=150\n");
  }
  TGLabel label;
  makePlain(label);
  TLabelDialogRequest request = editRequest(label);
  request.templateFile = ini();
  request.templateSection = QStringLiteral("PLEXA-WIN");
  EXPECT_EQ(throughSeam(label, request,
                        [](TFormLabel& d) {
                          EXPECT_TRUE(button(d, "ButtonSaveTemplate")->isEnabled());
                          auto* names = d.findChild<QComboBox*>("ComboBoxFontName");
                          names->setCurrentIndex(names->findText("Courier New"));
                          retype(d.findChild<TSizeEdit*>("EditSize"), "16");
                          d.findChild<QCheckBox*>("CheckBoxItalic")->click();
                          d.findChild<QCheckBox*>("CheckBoxStrikeout")->click();
                          d.findChild<QComboBox*>("ComboBoxAlignment")->setCurrentIndex(2);
                          button(d, "ButtonSaveTemplate")->click();
                          // The dialog is cancelled after saving. The label is not changed, but
                          // the template remains written, as saving doesn't wait for OK.
                          QTest::mouseClick(button(d, "CancelBtn"), Qt::LeftButton);
                        }),
            nullptr);
  EXPECT_EQ(msgs->count(), 0);
  {
    const TIniFile file(ini());
    // The key prefix has two blanks before FONT and must match the file letter for letter.
    const QString p = QStringLiteral("LABEL_ : _FONT  FONT-");
    // The fallback values differ from the expected ones, for example -1 for the colour 0 and true
    // for the unset bold. A key that wasn't written therefore shows up as a failure.
    EXPECT_EQ(file.readString("PLEXA-WIN", p + "name", ""), QStringLiteral("Courier New"));
    EXPECT_EQ(file.readInteger("PLEXA-WIN", p + "size", 0), 16);
    EXPECT_EQ(file.readInteger("PLEXA-WIN", p + "color", -1), 0);
    EXPECT_EQ(file.readInteger("PLEXA-WIN", p + "alignement", -1), 2);
    EXPECT_TRUE(file.readBool("PLEXA-WIN", p + "italic", false));
    EXPECT_TRUE(file.readBool("PLEXA-WIN", p + "strikeout", false));
    EXPECT_FALSE(file.readBool("PLEXA-WIN", p + "bold", true));
    EXPECT_EQ(file.readInteger("PLEXA-WIN", "WINDOW-Zoom", 0), 150);
  }
  QFile f(ini());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("; kept\n"));
  f.close();

  // Read back in another dialog: the font boxes take the template, what was typed stays.
  TGLabel other;
  makePlain(other, QStringLiteral("other"), 5, 6);
  TLabelDialogRequest otherRequest = editRequest(other);
  otherRequest.templateFile = request.templateFile;
  otherRequest.templateSection = request.templateSection;
  const std::unique_ptr<TGLabel> back = throughSeam(other, otherRequest, [](TFormLabel& d) {
    // X is typed before the template is read. Reading may fill the font boxes and the alignment
    // only, so the 7 has to be there still and reach the label.
    retype(d.findChild<QLineEdit*>("EditX"), "7");
    button(d, "ButtonReadTemplate")->click();
    EXPECT_EQ(fieldText(d, "ComboBoxFontName"), QStringLiteral("Courier New"));
    EXPECT_EQ(fieldText(d, "EditSize"), QStringLiteral("16"));
    EXPECT_EQ(fieldText(d, "EditX"), QStringLiteral("7"));
    pressOK(d);
  });
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getFontName(), QStringLiteral("Courier New"));
  EXPECT_EQ(back->getFontSize(), 16);
  EXPECT_EQ(back->getStyles(), fsItalic | fsStrikeout);
  EXPECT_EQ(back->getAlignment(), 2);
  EXPECT_EQ(back->getX(), 7);
  EXPECT_EQ(back->getText(), QStringLiteral("other"));
}

// The file holds the size alone. The other boxes take fixed defaults, Arial, black, no style and
// centred, rather than keeping the label's values; Verdana, bold and red are chosen to tell the
// two apart.
TEST_F(FormLabelTemplate, MissingKeysReadAsTheirDefaults) {
  ASSERT_TRUE(dir.isValid());
  {
    QFile f(ini());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[PLEXA-WIN]\nLABEL_ : _FONT  FONT-size=24\n");
  }
  TFormLabel d;
  TGLabel label;
  makePlain(label);
  label.setFontName(QStringLiteral("Verdana"));
  label.setStyles(fsBold);
  label.setColor(clRed);
  d.setLabel(&label);
  // Naming the file also enables the template buttons. QAbstractButton::click does nothing on a
  // disabled button, so without this call the test would see the label's own values.
  d.setTemplateFile(ini(), QStringLiteral("PLEXA-WIN"));
  button(d, "ButtonReadTemplate")->click();
  EXPECT_EQ(fieldText(d, "ComboBoxFontName"), QStringLiteral("Arial"));
  EXPECT_EQ(fieldText(d, "EditSize"), QStringLiteral("24"));
  EXPECT_EQ(control<TColorPanel>(d, "PanelColor")->color(), std::optional<TColor>(clBlack));
  EXPECT_FALSE(control<QCheckBox>(d, "CheckBoxBold")->isChecked());
  EXPECT_EQ(control<QComboBox>(d, "ComboBoxAlignment")->currentIndex(), 1);
  EXPECT_EQ(msgs->count(), 0);
}

TEST_F(FormLabelTemplate, ASettingsFileThatCannotBeWrittenIsReported) {
  ASSERT_TRUE(dir.isValid());
  // The folder doesn't exist, so opening the file for writing fails regardless of the rights of
  // the user who runs the test.
  const QString unwritable = dir.filePath(QStringLiteral("no such folder/plexa.ini"));
  TFormLabel d;
  TGLabel label;
  makePlain(label);
  d.setLabel(&label);
  d.setTemplateFile(unwritable, QStringLiteral("PLEXA-WIN"));
  button(d, "ButtonSaveTemplate")->click();
  EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Cannot write ") + unwritable});
  EXPECT_EQ(msgs->last().kind, TMsgKind::Error);

  // A size out of range is reported before anything is written.
  msgs->clear();
  d.setTemplateFile(ini(), QStringLiteral("PLEXA-WIN"));
  retype(control<TSizeEdit>(d, "EditSize"), QStringLiteral("300"));
  button(d, "ButtonSaveTemplate")->click();
  EXPECT_EQ(msgs->texts(), QStringList{"Invalid font size! (min = 1; max = 200)"});
  // The path is writable this time, so the missing file can only mean that the size of 300 was
  // refused before the saving began.
  EXPECT_FALSE(QFile::exists(ini()));
}
