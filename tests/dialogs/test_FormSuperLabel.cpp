// The rich label editor, driven offscreen through its line and buttons: the line built from the
// pieces with its markers, reading it back by the markers, "+" and "-", the protection of the
// markers with its notes, the style and font tools, "W", and what OK, Reset and Cancel give.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

#include <functional>

#include "dialogs/ColorPanel.h"
#include "dialogs/SizeEdit.h"
#include "dialogs/form_SuperLabel.h"
#include "objects/GLabel.h"
#include "platform/Canvas.h"
#include "support/ModalDialogs.h"
#include "support/SameLabel.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPickers.h"

namespace {

// In 0x00BBGGRR order yellow has its green and red bytes full.
constexpr TColor kYellow = 0x00FFFF;

// H{2}O with three looks of its own, and the same with one look throughout.
void makeWater(TGLabel& l) {
  // The label's own size is 12, while its last piece has 14. The Clear test depends on that
  // difference to tell the label's font from the look at the end of the line.
  l.setFontSize(12);
  setPieces(l, {{"H", 0, "Arial", 12, clBlack, 0},
                {"2", -1, "Times New Roman", 9, clRed, fsItalic},
                {"O", 0, "Courier New", 14, 0xFF0000, fsBold}});
}
// With one look throughout, the tests of markers and levels depend only on text and level: H and O
// sit at level 0, the 2 at -1.
void makePlainWater(TGLabel& l) {
  setPieces(l, {{"H", 0, "Arial", 10, clBlack, 0}, {"2", -1, "Arial", 10, clBlack, 0}, {"O", 0, "Arial", 10, clBlack, 0}});
}

// Members are destroyed in reverse order, so the form goes before the scripted messages and
// pickers it may still use. Being a struct, its members are public, which lets the case tables'
// lambdas reach them through a reference.
struct SuperLabelFixture : ::testing::Test {
  TMessageScope msgs;
  TPickerScope pickers;
  std::unique_ptr<TFormSuperLabel> form;

  // Each call replaces the form, so widget pointers taken from the previous one dangle afterwards.
  // The form is shown without exec(), which lets a test act on it step by step and read result()
  // after OK.
  void open(const TGLabel& label) {
    form = std::make_unique<TFormSuperLabel>();
    form->setLabel(&label);
    form->show();
  }
  // Looked up on each call rather than stored, so it follows whichever form open() made last.
  TRichLine* line() const { return form->findChild<TRichLine*>(QStringLiteral("RichEditLabel")); }
  QString text() const { return line()->toPlainText(); }
  QString status() const { return form->findChild<QLabel*>(QStringLiteral("LabelStatus"))->text(); }
  QToolButton* tool(const char* name) const { return namedControl<QToolButton>(*form, name); }
  QPushButton* button(const char* name) const { return namedControl<QPushButton>(*form, name); }
  // "M" for a marker, "." for text, one a character.
  QString markerMap() const {
    // The flag decides, not the character: a brace that belongs to a piece's text gives ".", as in
    // "a{b", whose map is "...".
    QString out;
    for (const TRichChar& c : form->lineChars()) out += c.marker ? QLatin1Char('M') : QLatin1Char('.');
    return out;
  }
  QTextCharFormat formatAt(int position) const {
    QTextCursor c(line()->document());
    // QTextCursor::charFormat() gives the format of the character before the cursor, so the cursor
    // goes one past the wanted one. The position must be less than the length of the text.
    c.setPosition(position + 1);
    return c.charFormat();
  }
  TColor colorAt(int position) const { return fromQColor(formatAt(position).foreground().color()); }
  // An unset family list gives an empty string here instead of an index out of range.
  QString familyAt(int position) const { return formatAt(position).fontFamilies().toStringList().value(0); }
  // Positions count the markers too: in "H{2}O" the 2 is the range 2 to 3. The anchor stays at
  // from and the caret ends at to. The cursor is a copy, so the line changes only when it is set
  // back.
  void select(int from, int to) {
    QTextCursor c = line()->textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    line()->setTextCursor(c);
  }
  // A range of no length drops any selection and leaves just the caret.
  void caretAt(int position) { select(position, position); }
  void pressOK() { QTest::mouseClick(button("OKBtn"), Qt::LeftButton); }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// The line

TEST_F(SuperLabelFixture, ThePiecesAreShownBetweenMarkers) {
  // markers is the map from markerMap(), one character for each in line; markerColors holds the
  // colours of the M positions alone, from left to right.
  struct Case {
    const char* name;
    std::function<void(TGLabel&)> make;
    const char* line;
    const char* markers;
    std::vector<TColor> markerColors;
  };
  // "}" goes up one level and "{" goes down one, so the same brace opens a subscript and closes a
  // superscript. Where two markers stand together the first is yellow and the second red, on both
  // sides of the text. Between two raised pieces the line returns to level 0: going from level 2
  // to level 1 gives "{{" and then "}", not a single "{". That makes "}}a{{}b{" with the colours
  // yellow, red, yellow, red, red, red.
  const Case cases[] = {
      {"a subscript", makePlainWater, "H{2}O", ".M.M.", {clRed, clRed}},
      {"a superscript", [](TGLabel& l) { setPieces(l, {{"x", 0, "Arial", 10, 0, 0}, {"2", 1, "Arial", 10, 0, 0}, {"y", 0, "Arial", 10, 0, 0}}); },
       "x}2{y", ".M.M.", {clRed, clRed}},
      {"a second level up: yellow, then red",
       [](TGLabel& l) { setPieces(l, {{"x", 2, "Arial", 10, 0, 0}}); }, "}}x{{", "MM.MM",
       {kYellow, clRed, kYellow, clRed}},
      {"two levels down", [](TGLabel& l) { setPieces(l, {{"x", -2, "Arial", 10, 0, 0}}); }, "{{x}}", "MM.MM",
       {kYellow, clRed, kYellow, clRed}},
      {"from the second level to the first",
       [](TGLabel& l) { setPieces(l, {{"a", 2, "Arial", 10, 0, 0}, {"b", 1, "Arial", 10, 0, 0}}); }, "}}a{{}b{",
       "MM.MMM.M", {kYellow, clRed, kYellow, clRed, clRed, clRed}},
      {"empty pieces get no markers",
       [](TGLabel& l) { setPieces(l, {{"a", 0, "Arial", 10, 0, 0}, {"", 1, "Arial", 10, 0, 0}, {"b", 0, "Arial", 10, 0, 0}}); },
       "ab", "..", {}},
      {"a brace in a piece's text is text", [](TGLabel& l) { setPieces(l, {{"a{b", 0, "Arial", 10, 0, 0}}); }, "a{b",
       "...", {}},
      {"a plain label by its markup", [](TGLabel& l) { l.setText("Fe{2}O{3}"); }, "Fe{2}O{3}", "..M.M.M.M",
       {clRed, clRed, clRed, clRed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGLabel label;
    c.make(label);
    open(label);
    EXPECT_EQ(text(), QString::fromLatin1(c.line));
    EXPECT_EQ(markerMap(), QString::fromLatin1(c.markers));
    std::vector<TColor> colors;
    // The map and the line have the same length, so p serves as an index into both.
    for (int p = 0; p < text().size(); ++p)
      if (markerMap()[p] == QLatin1Char('M')) colors.push_back(colorAt(p));
    EXPECT_EQ(colors, c.markerColors);
    // Filling the line and placing the caret at its end must not count as an edit, as OK treats an
    // edited line differently from an untouched one.
    EXPECT_EQ(line()->textCursor().position(), text().size());
    EXPECT_FALSE(form->isEdited());
  }
}

TEST_F(SuperLabelFixture, TextKeepsItsPiecesLookAndMarkersTheirOwn) {
  TGLabel label;
  makeWater(label);
  open(label);
  ASSERT_EQ(text(), QStringLiteral("H{2}O"));
  // The three pieces have sizes 12, 9 and 14, so both markers get 14, even though they enclose the
  // piece of size 9 and the label's own size is 12.
  struct Expect {
    int position;
    const char* family;
    int size;
    TColor color;
    bool bold, italic;
  } const expected[] = {
      {0, "Arial", 12, clBlack, false, false},
      {1, "Arial", 14, clRed, true, false},  // markers: Arial bold in the largest size
      {2, "Times New Roman", 9, clRed, false, true},
      {3, "Arial", 14, clRed, true, false},
      {4, "Courier New", 14, 0xFF0000, true, false},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.position);
    const QTextCharFormat f = formatAt(e.position);
    EXPECT_EQ(familyAt(e.position), QString::fromLatin1(e.family));
    EXPECT_EQ(f.fontPointSize(), e.size);
    EXPECT_EQ(colorAt(e.position), e.color);
    // Compared with >= so that any weight heavier than bold counts as bold too.
    EXPECT_EQ(f.fontWeight() >= QFont::Bold, e.bold);
    EXPECT_EQ(f.fontItalic(), e.italic);
  }
  // Markers of small labels are 8 points at least.
  TGLabel tiny;
  // The largest size here is 5, which the lower limit for markers raises to 8; position 0 is the
  // opening "}".
  setPieces(tiny, {{"a", 1, "Arial", 5, 0, 0}});
  open(tiny);
  EXPECT_EQ(formatAt(0).fontPointSize(), 8);
}

// ---------------------------------------------------------------------------------------------
// OK, Reset, Cancel

TEST_F(SuperLabelFixture, OKWithoutAnEditGivesTheLabelBackAsGiven) {
  TGLabel label;
  label.setXY(0.5, 0.25);
  // The label holds things the line cannot show, such as an empty piece between a and b. They can
  // come back only if OK without an edit returns the given label instead of rebuilding one from
  // the line.
  setPieces(label, {{"a", 0, "Arial", 10, 0, 0},
                    {"", 0, "Arial", 10, 0, 0},
                    {"b", 0, "Arial", 10, 0, 0, true},
                    {"\"q\"", 1, "Verdana", 11, 0x00FF00, fsUnderline}});
  open(label);
  select(0, 2);  // selecting is no edit
  pressOK();
  EXPECT_EQ(form->result(), QDialog::Accepted);
  expectSameLabel(form->getLabel(), label);

  // Reset after an edit is as good as no edit.
  open(label);
  // Typing goes to the end of the line, where open() leaves the caret. Reset has to restore the
  // text and also clear the edited state; otherwise OK would read the line back and lose the empty
  // piece.
  QTest::keyClicks(line(), QStringLiteral("zz"));
  EXPECT_TRUE(form->isEdited());
  button("ButtonReset")->click();
  EXPECT_EQ(text(), QStringLiteral("ab}\"q\"{"));
  EXPECT_FALSE(form->isEdited());
  pressOK();
  expectSameLabel(form->getLabel(), label);
}

TEST_F(SuperLabelFixture, OKAfterAnEditGivesTheEditedLabelAndCancelNothing) {
  TGLabel label;
  label.setXY(2, 3);
  label.setAngle(15);
  makeWater(label);
  open(label);
  // The typed "}" turns into a marker at once and the x after it is text at level 1. No closing
  // "{" is needed: the line may end at a level other than 0.
  QTest::keyClicks(line(), QStringLiteral("}x"));
  EXPECT_EQ(text(), QStringLiteral("H{2}O}x"));
  EXPECT_EQ(markerMap(), QStringLiteral(".M.M.M."));
  pressOK();
  const TGLabel& back = form->getLabel();
  TGLabel want;
  // Copying the label first brings over its position and angle, so the comparison also covers what
  // the line does not hold.
  want.assign(&label);
  // The typed x follows the O's look one level up; the marks of the selection are not kept.
  setPieces(want, {{"H", 0, "Arial", 12, clBlack, 0},
                   {"2", -1, "Times New Roman", 9, clRed, fsItalic},
                   {"O", 0, "Courier New", 14, 0xFF0000, fsBold},
                   {"x", 1, "Courier New", 14, 0xFF0000, fsBold}});
  expectSameLabel(back, want);

  // A fresh form that is not shown beforehand, because exec() shows it itself. Escape is sent to
  // the line, which must let it through to the dialog even after typing.
  form = std::make_unique<TFormSuperLabel>();
  form->setLabel(&label);
  whenModal<TFormSuperLabel>([](TFormSuperLabel& d) {
    QTest::keyClicks(d.findChild<TRichLine*>("RichEditLabel"), QStringLiteral("zz"));
    QTest::keyClick(d.findChild<TRichLine*>("RichEditLabel"), Qt::Key_Escape);
  });
  EXPECT_EQ(form->exec(), QDialog::Rejected);
}

TEST_F(SuperLabelFixture, EnterPressesOKInsteadOfStartingASecondLine) {
  TGLabel label;
  makePlainWater(label);
  open(label);
  QTest::keyClicks(line(), QStringLiteral("x"));
  QTest::keyClick(line(), Qt::Key_Return);
  EXPECT_EQ(form->result(), QDialog::Accepted);
  // The label's text leaves out the markers, so the line "H{2}Ox" reads "H2Ox".
  EXPECT_EQ(form->getLabel().getText(), QStringLiteral("H2Ox"));
  // Shift+Enter would normally insert a line break in a text edit; here it must leave the line as
  // it was.
  open(label);
  QTest::keyClick(line(), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(text(), QStringLiteral("H{2}O"));
}

TEST_F(SuperLabelFixture, ABraceInAPiecesTextStaysText) {
  TGLabel label;
  setPieces(label, {{"a{b", 0, "Arial", 10, 0, 0}, {"c", 1, "Arial", 10, 0, 0}});
  open(label);
  EXPECT_EQ(text(), QStringLiteral("a{b}c{"));
  // In "a{b}c{" the text brace is at 1 and the markers are at 3 and 5. The caret at 5 stands
  // between the c and its closing marker, so the typed d joins the c at level 1.
  caretAt(5);
  QTest::keyClicks(line(), QStringLiteral("d"));
  pressOK();
  const TGLabel& back = form->getLabel();
  ASSERT_EQ(back.getPieceCount(), 2);
  // Pieces are numbered from 1. The text brace must survive reading back, since only flagged
  // markers may split the line; taken as markup it would cut "a{b" in two and lower the b.
  EXPECT_EQ(back.getPieceText(1), QStringLiteral("a{b"));
  EXPECT_EQ(back.getPieceLevel(1), 0);
  EXPECT_EQ(back.getPieceText(2), QStringLiteral("cd"));
  EXPECT_EQ(back.getPieceLevel(2), 1);
  EXPECT_EQ(back.getText(), QStringLiteral("a{bcd"));
}

// ---------------------------------------------------------------------------------------------
// "+" and "-"

TEST_F(SuperLabelFixture, PlusAndMinusMoveTheSelectionOneLevelAndNeverBack) {
  // The before field names the button that must show as checked once the selection is made; the
  // test does not click it. plus then chooses the button that is clicked.
  struct Case {
    const char* name;
    std::function<void(TGLabel&)> make;
    int from, to;  // selection in the line
    bool plus;
    const char* before;  // buttons pressed before: "+", "-" or ""
    const char* line;
  };
  // Builds a label of an "a" on the line followed by t at the given level. Each level puts one
  // marker ahead of t, so an x starts at position 2 for level 1 or -1 and at 3 for level 2 or -2.
  auto one = [](const char* t, int level) {
    return [t, level](TGLabel& l) { setPieces(l, {{"a", 0, "Arial", 10, 0, 0}, {t, level, "Arial", 10, 0, 0}}); };
  };
  // Plus takes -2 to -1, -1 to 0 and 0 to 1, and leaves 1 and 2 alone; minus takes 2 to 1 and 0 to
  // -1, and leaves -2 alone. So the buttons never make a second level, they only lead out of one.
  // Text of different levels does not move: "H{2" stays, but "{2}" counts as the 2 alone.
  // Neighbours that reach the same level share one pair of markers, as in "{H2}O".
  const Case cases[] = {
      {"the subscript 2 back to the line", makePlainWater, 2, 3, true, "-", "H2O"},
      {"H down", makePlainWater, 0, 1, false, "", "{H2}O"},
      {"a whole selection across a level change stays", makePlainWater, 0, 3, true, "", "H{2}O"},
      {"the markers around the subscript count for nothing", makePlainWater, 1, 4, true, "-", "H2O"},
      {"the first level up stays", one("x", 1), 2, 3, true, "+", "a}x{"},
      {"plus never lowers the second level", one("x", 2), 3, 4, true, "+", "a}}x{{"},
      {"minus takes the second level to the first", one("x", 2), 3, 4, false, "+", "a}x{"},
      {"minus never raises the second level down", one("x", -2), 3, 4, false, "-", "a{{x}}"},
      {"plus takes the second level down to the first", one("x", -2), 3, 4, true, "-", "a{x}"},
      {"part of a piece", [](TGLabel& l) { setPieces(l, {{"abc", 0, "Arial", 10, 0, 0}}); }, 1, 2, true, "", "a}b{c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGLabel label;
    c.make(label);
    open(label);
    select(c.from, c.to);
    // The buttons must follow the selection by themselves: the checked state is read before
    // anything is clicked.
    EXPECT_EQ(tool("ButtonSuperscript")->isChecked(), QString::fromLatin1(c.before) == "+");
    EXPECT_EQ(tool("ButtonSubscript")->isChecked(), QString::fromLatin1(c.before) == "-");
    tool(c.plus ? "ButtonSuperscript" : "ButtonSubscript")->click();
    EXPECT_EQ(text(), QString::fromLatin1(c.line));
  }
}

TEST_F(SuperLabelFixture, PlusTwiceRaisesTheSameCharactersAgain) {
  TGLabel label;
  makePlainWater(label);
  open(label);
  select(2, 3);
  tool("ButtonSuperscript")->click();
  EXPECT_EQ(text(), QStringLiteral("H2O"));
  // The markers have gone, so the 2 has moved from position 2 to 1. The selection must move with
  // it, or the second click would raise the wrong character. The two clicks take it from -1 to 0
  // and then to 1.
  EXPECT_EQ(line()->textCursor().selectedText(), QStringLiteral("2"));
  tool("ButtonSuperscript")->click();
  EXPECT_EQ(text(), QStringLiteral("H}2{O"));
  EXPECT_TRUE(tool("ButtonSuperscript")->isChecked());
  pressOK();
  const TGLabel& back = form->getLabel();
  ASSERT_EQ(back.getPieceCount(), 3);
  EXPECT_EQ(back.getPieceLevel(2), 1);
  // The character was still selected when OK was pressed, but the selection must not end up as a
  // mark in the label.
  EXPECT_FALSE(back.isPieceMarked(2));
}

// ---------------------------------------------------------------------------------------------
// Protection

TEST_F(SuperLabelFixture, MarkersAreNeitherOvertypedNorDeletedOneByOne) {
  // act is given the line widget. status is a short code for the expected note: "partly",
  // "wholly", or empty for no note.
  struct Case {
    const char* name;
    int from, to;
    std::function<void(QWidget*)> act;
    const char* line;
    const char* status;
  };
  // Captures by value, because the returned function runs after this call has ended and its
  // parameters are gone.
  auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    return [k, m](QWidget* w) { QTest::keyClick(w, k, m); };
  };
  auto typing = [](const char* t) { return [t](QWidget* w) { QTest::keyClicks(w, QString::fromLatin1(t)); }; };
  const QString partly = QStringLiteral("Note : Part of the selection is write protected");
  const QString wholly = QStringLiteral("Note : The selection is write protected");
  // A marker may go only along with its partner: deleting "{2}" leaves "HO", while deleting "H{"
  // would leave a "}" on its own and is refused. A pair may be left empty, as in "H{}O". The last
  // case has to stay last, since the checks after the loop look at its line.
  const Case cases[] = {
      {"Delete before a brace", 1, 1, key(Qt::Key_Delete), "H{2}O", ""},
      {"Backspace after a brace", 2, 2, key(Qt::Key_Backspace), "H{2}O", ""},
      {"Delete before the closing brace", 3, 3, key(Qt::Key_Delete), "H{2}O", ""},
      {"Backspace over text", 3, 3, key(Qt::Key_Backspace), "H{}O", ""},
      {"Delete of a paired selection", 1, 4, key(Qt::Key_Delete), "HO", ""},
      {"Delete of an unpaired selection", 0, 2, key(Qt::Key_Delete), "H{2}O", "partly"},
      {"Cut of an unpaired selection", 0, 2, key(Qt::Key_X, Qt::ControlModifier), "H{2}O", "partly"},
      {"typing over a marker", 1, 2, typing("x"), "H{2}O", "wholly"},
      {"typing over text", 2, 3, typing("x"), "H{x}O", ""},
      {"typing at the end", 5, 5, typing("+3"), "H{2}O+3", ""},
      {"typing before a closing brace", 3, 3, typing("y"), "H{2y}O", ""},
      {"a typed brace is a marker", 5, 5, typing("}a"), "H{2}O}a", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGLabel label;
    makePlainWater(label);
    open(label);
    select(c.from, c.to);
    c.act(line());
    EXPECT_EQ(text(), QString::fromLatin1(c.line));
    const QString s = QString::fromLatin1(c.status);
    // Single Delete and Backspace presses at a marker are refused without a note; refused changes
    // to a selection do give one.
    EXPECT_EQ(status(), s == "partly" ? partly : s == "wholly" ? wholly : QString());
  }
  // The typed brace took the marker look.
  EXPECT_EQ(markerMap(), QStringLiteral(".M.M.M."));
  // The form of the last case is still open here, with the line "H{2}O}a", so position 5 is the
  // typed brace.
  EXPECT_EQ(colorAt(5), clRed);
  EXPECT_EQ(familyAt(5), QStringLiteral("Arial"));
  EXPECT_GE(formatAt(5).fontWeight(), QFont::Bold);
}

TEST_F(SuperLabelFixture, TheLineStaysSingle) {
  TGLabel label;
  makePlainWater(label);
  open(label);
  // The clipboard text holds both kinds of line break. Both are dropped without a space in their
  // place, so "abc" arrives in one piece at the caret, which is at the end of the line.
  QGuiApplication::clipboard()->setText(QStringLiteral("a\nb\r\nc"));
  QTest::keyClick(line(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(text(), QStringLiteral("H{2}Oabc"));
  EXPECT_EQ(line()->document()->blockCount(), 1);
  EXPECT_EQ(status(), QStringLiteral("Note : Only single line label are permitted"));
  // Pasted braces are markup too.
  QGuiApplication::clipboard()->setText(QStringLiteral("{d}"));
  // Calls paste() directly, so the markup must be recognised on this way in as well as through the
  // keyboard. Both braces become markers and the d between them stays text.
  line()->paste();
  EXPECT_EQ(text(), QStringLiteral("H{2}Oabc{d}"));
  EXPECT_EQ(markerMap(), QStringLiteral(".M.M....M.M"));
}

// ---------------------------------------------------------------------------------------------
// The tools

TEST_F(SuperLabelFixture, TheToolsShowTheSelectionsLookAndBlankWhereItDiffers) {
  TGLabel label;
  makeWater(label);
  open(label);
  auto* names = namedControl<QComboBox>(*form, "ComboBoxFontName");
  auto* size = namedControl<TSizeEdit>(*form, "EditSize");
  auto* color = namedControl<TColorPanel>(*form, "PanelColor");
  EXPECT_EQ(names->itemText(0), QString());
  // The extra entry is the blank one at index 0, which stands for a selection with more than one
  // font.
  EXPECT_EQ(names->count(), 1 + fontNameList().size());
  // These limits belong to the arrows; a piece may have a smaller size than they reach and the
  // field still shows it.
  EXPECT_EQ(size->arrowMinimum(), 8);
  EXPECT_EQ(size->arrowMaximum(), 100);
  // At first the caret is at the end, after the O.
  EXPECT_EQ(names->currentText(), QStringLiteral("Courier New"));
  EXPECT_EQ(size->edit()->text(), QStringLiteral("14"));
  EXPECT_TRUE(tool("ButtonBold")->isChecked());

  select(2, 3);  // the 2
  EXPECT_EQ(names->currentText(), QStringLiteral("Times New Roman"));
  EXPECT_EQ(size->edit()->text(), QStringLiteral("9"));
  EXPECT_EQ(color->color(), std::optional<TColor>(clRed));
  EXPECT_TRUE(tool("ButtonItalic")->isChecked());
  EXPECT_FALSE(tool("ButtonBold")->isChecked());

  // The range takes in all three pieces, which differ in font, size and colour, so each of those
  // tools goes blank. Only the 2 is italic, so the italic button is not checked either.
  select(0, 5);  // everything: three looks
  EXPECT_EQ(names->currentIndex(), 0);
  EXPECT_EQ(size->edit()->text(), QString());
  EXPECT_EQ(color->color(), std::nullopt);
  EXPECT_FALSE(tool("ButtonItalic")->isChecked());
  // Updating the tools for a new selection must not be taken for a choice made in them, or
  // selecting alone would alter the text.
  EXPECT_FALSE(form->isEdited());

  // A blank choice applies nothing.
  names->setCurrentIndex(0);
  // QComboBox emits activated only for a choice by the user, not for setCurrentIndex(), so the
  // test emits it itself.
  emit names->activated(0);
  EXPECT_FALSE(form->isEdited());
  EXPECT_EQ(familyAt(2), QStringLiteral("Times New Roman"));
}

TEST_F(SuperLabelFixture, TheToolsChangeTheSelectedTextButNeverTheMarkers) {
  // act works on the open form with its selection already made; expect makes the same change
  // directly on the pieces of a second label, for comparison.
  struct Case {
    const char* name;
    std::function<void(SuperLabelFixture&)> act;
    std::function<void(TGLabel&)> expect;  // on the pieces of makeWater
  };
  // The selection holds H and the 2, which are pieces 1 and 2; the O is piece 3 and must come back
  // unchanged in each case. A style is added to those a piece already has, so bold leaves the 2
  // both italic and bold.
  const Case cases[] = {
      {"bold", [](SuperLabelFixture& f) { f.tool("ButtonBold")->click(); },
       [](TGLabel& l) {
         l.setPieceStyles(1, fsBold);
         l.setPieceStyles(2, fsItalic | fsBold);
       }},
      {"italic off and on again",
       [](SuperLabelFixture& f) {
         f.tool("ButtonItalic")->click();  // mixed: on for all
         f.tool("ButtonItalic")->click();  // all italic: off for all
       },
       [](TGLabel& l) { l.setPieceStyles(2, 0); }},
      {"underline", [](SuperLabelFixture& f) { f.tool("ButtonUnderline")->click(); },
       [](TGLabel& l) {
         l.setPieceStyles(1, fsUnderline);
         l.setPieceStyles(2, fsItalic | fsUnderline);
       }},
      {"font name",
       [](SuperLabelFixture& f) {
         auto* names = f.form->findChild<QComboBox*>("ComboBoxFontName");
         const int i = names->findText("Verdana");
         names->setCurrentIndex(i);
         emit names->activated(i);
       },
       [](TGLabel& l) {
         l.setPieceFontName(1, "Verdana");
         l.setPieceFontName(2, "Verdana");
       }},
      {"size typed beyond the range",
       [](SuperLabelFixture& f) {
         // The whole content is selected first so that the typed text replaces it. 150 is above
         // the range and is applied as 100.
         auto* size = f.form->findChild<TSizeEdit*>("EditSize");
         size->edit()->selectAll();
         QTest::keyClicks(size->edit(), "150");
       },
       [](TGLabel& l) {
         l.setPieceFontSize(1, 100);
         l.setPieceFontSize(2, 100);
       }},
      {"size that is no number",
       [](SuperLabelFixture& f) {
         // Text that is no number is applied as the lower end of the range, 8, instead of being
         // ignored.
         auto* size = f.form->findChild<TSizeEdit*>("EditSize");
         size->edit()->selectAll();
         QTest::keyClicks(size->edit(), "x");
       },
       [](TGLabel& l) {
         l.setPieceFontSize(1, 8);
         l.setPieceFontSize(2, 8);
       }},
      {"size by the arrow", [](SuperLabelFixture& f) { f.form->findChild<TSizeEdit*>("EditSize")->stepBy(-1); },
       [](TGLabel& l) {
         // Mixed sizes show nothing: the arrow starts from the lower end.
         l.setPieceFontSize(1, 8);
         l.setPieceFontSize(2, 8);
       }},
      {"colour",
       [](SuperLabelFixture& f) {
         // The answer is set before the click, because the picker is asked during it.
         f.pickers->color.answer(0x00FF00);
         QTest::mouseClick(f.form->findChild<TColorPanel*>("PanelColor"), Qt::LeftButton);
         EXPECT_EQ(f.pickers->color.lastAsked().color, clBlack);  // mixed: offered as black
       },
       [](TGLabel& l) {
         l.setPieceColor(1, 0x00FF00);
         l.setPieceColor(2, 0x00FF00);
       }},
      {"colour cancelled",
       [](SuperLabelFixture& f) {
         // Nothing may change here, so expect leaves the label of makeWater as it is.
         f.pickers->color.cancel();
         QTest::mouseClick(f.form->findChild<TColorPanel*>("PanelColor"), Qt::LeftButton);
       },
       [](TGLabel&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGLabel label;
    makeWater(label);
    open(label);
    // The braces are selected on purpose: the checks after the action show that they keep their
    // flag, red colour and Arial font while the text around them changes.
    select(0, 4);  // H, both braces and the 2
    c.act(*this);
    EXPECT_EQ(markerMap(), QStringLiteral(".M.M."));
    EXPECT_EQ(colorAt(1), clRed);
    EXPECT_EQ(familyAt(3), QStringLiteral("Arial"));
    pressOK();
    TGLabel want;
    makeWater(want);
    c.expect(want);
    expectSameLabel(form->getLabel(), want);
  }
}

TEST_F(SuperLabelFixture, TheSymbolButtonReplacesOnlyTheSelection) {
  TGLabel label;
  makeWater(label);
  open(label);
  // Selects just the 2. The symbol must take over its level, size, colour and italic style, since
  // the expected label differs only in that piece's text and font.
  select(2, 3);
  pickers->textSymbol.answer({QStringLiteral("Symbol"), QStringLiteral("b")});
  tool("ButtonAddSymbol")->click();
  // The picker is offered the font of the selected character, not that of the label or of the end
  // of the line.
  EXPECT_EQ(pickers->textSymbol.lastAsked().fontName, QStringLiteral("Times New Roman"));
  EXPECT_EQ(text(), QStringLiteral("H{b}O"));
  pressOK();
  TGLabel want;
  makeWater(want);
  want.setPieceText(1, "H");
  want.setPieceText(2, "b");
  want.setPieceFontName(2, "Symbol");
  want.setPieceText(3, "O");
  expectSameLabel(form->getLabel(), want);

  // With a marker in the selection nothing is replaced; a cancelled picker changes nothing.
  open(label);
  select(1, 3);
  tool("ButtonAddSymbol")->click();
  EXPECT_EQ(text(), QStringLiteral("H{2}O"));
  // The count is still 1 from the first part, so with a marker selected the picker is not even
  // opened.
  EXPECT_EQ(pickers->textSymbol.askedCount(), 1);
  // With only a caret and no selection, a cancelled picker must neither insert anything nor count
  // as an edit.
  caretAt(5);
  pickers->textSymbol.cancel();
  tool("ButtonAddSymbol")->click();
  EXPECT_EQ(text(), QStringLiteral("H{2}O"));
  EXPECT_FALSE(form->isEdited());
}

TEST_F(SuperLabelFixture, ClearEmptiesTheLineAndGivesAnEmptyLabel) {
  TGLabel label;
  makeWater(label);
  label.setXY(4, 5);
  open(label);
  button("ButtonClear")->click();
  EXPECT_EQ(text(), QString());
  // The caret was after the O, whose look is Courier New 14 bold. The typed text must not inherit
  // that once the line has been emptied, which the size check below tells apart.
  QTest::keyClicks(line(), QStringLiteral("Zn"));
  pressOK();
  const TGLabel& back = form->getLabel();
  ASSERT_EQ(back.getPieceCount(), 1);
  EXPECT_EQ(back.getPieceText(1), QStringLiteral("Zn"));
  EXPECT_EQ(back.getPieceFontSize(1), 12);  // typed into an empty line: the label's own font
  // Clear empties the text only; the label keeps its position.
  EXPECT_EQ(back.getX(), 4);
}

TEST_F(SuperLabelFixture, TheTracePaneListsTheSteps) {
  TGLabel label;
  makePlainWater(label);
  open(label);
  // Opening, selecting and clicking "+" together run each step looked for below. Moving the 2
  // means reading the line and writing it again.
  select(2, 3);
  tool("ButtonSuperscript")->click();
  // The pane is read after this click, so the steps are recorded before it is pressed.
  button("ButtonDebug")->click();
  const QString trace = namedControl<QPlainTextEdit>(*form, "MemoTrace")->toPlainText();
  // Each step only has to appear somewhere in the trace; neither order nor number is checked.
  for (const char* step : {"GLabel_to_RichEdit", "RichEdit_to_GLabel", "checkLevel", "SelectionChange"})
    EXPECT_TRUE(trace.contains(QLatin1String(step))) << step;
  // An entry gives the character, its font, its size and whether it is protected; the 2 is text
  // and so unprotected.
  EXPECT_TRUE(trace.contains(QStringLiteral("'2' Arial 10 unprotected")));
}

TEST_F(SuperLabelFixture, CaptionAndHints) {
  // This form is given no label, so the checks cover how it looks before setLabel().
  TFormSuperLabel d;
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Label"));
  // Each row holds the control's name, its caption and its hint. An empty third entry means that
  // the button must have no hint.
  const char* hints[][3] = {{"ButtonSuperscript", "+", "superscript"},
                            {"ButtonSubscript", "-", "subscript"},
                            {"ButtonAddSymbol", "W", "add symbol"},
                            {"ButtonBold", "B", ""},
                            {"ButtonItalic", "i", ""},
                            {"ButtonUnderline", "U", ""},
                            {"ButtonStrikeout", "S", ""}};
  for (const auto& h : hints) {
    auto* b = namedControl<QToolButton>(d, h[0]);
    EXPECT_EQ(b->text(), QString::fromLatin1(h[1]));
    EXPECT_EQ(b->toolTip(), QString::fromLatin1(h[2]));
  }
  EXPECT_EQ(namedControl<TColorPanel>(d, "PanelColor")->toolTip(), QStringLiteral("change font color"));
  // With no label to take a size from, the field starts at 10.
  EXPECT_EQ(namedControl<TSizeEdit>(d, "EditSize")->edit()->text(), QStringLiteral("10"));
  EXPECT_EQ(namedControl<QPushButton>(d, "ButtonReset")->text(), QStringLiteral("Reset"));
  EXPECT_EQ(namedControl<QPushButton>(d, "ButtonClear")->text(), QStringLiteral("Clear"));
}
