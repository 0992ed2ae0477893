// The five edit-all dialogs, worked by their control names: captions and controls, typing with
// its warnings and the enabled "apply", the step and Apply buttons (each press one undo step,
// the figure laid out at once), Close, Escape and Return, and nothing before figure and window
// are both given.
#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <array>
#include <vector>

#include "dialogs/SizeEdit.h"
#include "dialogs/form_EditAllLabelsAttr.h"
#include "dialogs/form_EditAllLabelsName.h"
#include "dialogs/form_EditAllLinesStyle.h"
#include "dialogs/form_EditAllLinesWidth.h"
#include "dialogs/form_EditAllSymbolsSize.h"
#include "document/GFigure.h"
#include "objects/GFont.h"
#include "platform/Numbers.h"
#include "support/DialogFixture.h"
#include "support/FakeFigureWindow.h"
#include "support/FigText.h"
#include "support/FigureBuilders.h"

namespace {

// Two symbols (sizes 8 and 20), two labels (10 points, all attributes), two lines (0.35 mm,
// solid), and a copy of one of each on the clipboard.
void fillFigure(TGFigure& fig) {
  // The first symbol sits at 8, the lower bound for symbol sizes, and the second well inside the
  // range, so a step down can be seen both refused and carried out.
  for (int size : {8, 20}) {
    TGSymbol s;
    s.setSize(size);
    s.setStored(true);
    fig.addItem(&s);
  }
  for (int i = 0; i < 2; ++i) {
    TGLabel l;
    l.setText(QStringLiteral("label"));
    l.setFontSize(10);
    // 15 is 1 + 2 + 4 + 8, the four attribute bits that the attributes test lists one by one.
    l.setStyles(15);
    l.setStored(true);
    fig.addItem(&l);
  }
  // No width or pen style is set here; the tests count on these lines having 0.35 and style 0.
  for (int i = 0; i < 2; ++i) addStoredLine(fig, QStringLiteral("curve"), {{0, 0}, {1, 1}});
  // Items are numbered from 1 in the order added, so 1, 3 and 5 are the first symbol, the first
  // label and the first line. The clipboard symbol therefore has size 8.
  for (int i : {1, 3, 5}) fig.addToClipboard(fig.getItem(i));
}

// Reads the figure's items first and the clipboard after them, skipping objects of other types.
// For a freshly filled figure this gives 8, 20, 8, the last being the clipboard's copy.
std::vector<int> symbolSizes(const TGFigure& fig) {
  std::vector<int> out;
  for (const TObjectList* list : {&fig.getItems(), &fig.getClipboard()})
    for (const auto& e : *list)
      if (auto* s = dynamic_cast<const TGSymbol*>(e.get())) out.push_back(s->getSize());
  return out;
}

// Same order as symbolSizes, so the third entry belongs to the clipboard; a freshly filled figure
// gives 10, 10, 10.
std::vector<int> labelSizes(const TGFigure& fig) {
  std::vector<int> out;
  for (const TObjectList* list : {&fig.getItems(), &fig.getClipboard()})
    for (const auto& e : *list)
      if (auto* l = dynamic_cast<const TGLabel*>(e.get())) out.push_back(l->getFontSize());
  return out;
}

// The general form of the two helpers above: picks the objects of type T from items and clipboard
// and collects what get returns for each. The vector's element type follows from get, so a lambda
// returning a double gives doubles. After fillFigure the result has three entries for a symbol,
// label or line.
template <class T, class F>
auto allOf(const TGFigure& fig, F get) {
  std::vector<decltype(get(std::declval<const T&>()))> out;
  for (const TObjectList* list : {&fig.getItems(), &fig.getClipboard()})
    for (const auto& e : *list)
      if (auto* t = dynamic_cast<const T*>(e.get())) out.push_back(get(*t));
  return out;
}

// One of each edit-all dialog.
struct TEveryEditAll {
  // Owns the five dialogs by value. The pointers from all() lead to these members and are good
  // only as long as the struct lives; through the common base they let a loop treat the dialogs
  // alike.
  TFormEditAllSymbolsSize size;
  TFormEditAllLinesWidth width;
  TFormEditAllLinesStyle style;
  TFormEditAllLabelsFontName name;
  TFormEditAllLabelsFontAttributes attributes;
  std::array<TEditAllForm*, 5> all() { return {&size, &width, &style, &name, &attributes}; }
};

// Puts a filled figure and a fake window behind the dialog type under test. The base class depends
// on D, so its members have to be reached through this-> inside the template.
template <class D>
struct EditAllDialog : TDialogFixture<D> {
  TGFigure fig;
  // Built from fig, so it has to stay declared after it: members are constructed in the order of
  // declaration.
  TFakeFigureWindow window{fig};

  // GoogleTest calls this before each test body. The figure is filled before the dialog gets it,
  // and both figure and window are set because the buttons do nothing while either is missing.
  void SetUp() override {
    fillFigure(fig);
    this->dialog.setFigure(&fig);
    this->dialog.setMainWindow(&window);
  }
  // The word template is needed because control is a member template of a base that depends on D;
  // without it the < would be read as a comparison.
  QPushButton* button(const char* name) { return this->template control<QPushButton>(name); }
  bool applyEnabled() { return button("ButtonApply")->isEnabled(); }
  // Sends the press to the dialog itself, whichever field has the focus. sendEvent delivers at
  // once, so the effect can be checked on the next line.
  void key(int k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(&this->dialog, &press);
  }
};

using SizeDialog = EditAllDialog<TFormEditAllSymbolsSize>;
using WidthDialog = EditAllDialog<TFormEditAllLinesWidth>;
using StyleDialog = EditAllDialog<TFormEditAllLinesStyle>;
using FontNameDialog = EditAllDialog<TFormEditAllLabelsFontName>;
using AttributesDialog = EditAllDialog<TFormEditAllLabelsFontAttributes>;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Size

TEST_F(SizeDialog, ControlsAndBothKinds) {
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit all symbols size"));
  EXPECT_EQ(control<QGroupBox>("GroupBoxRelative")->title(), QStringLiteral("Relative size"));
  EXPECT_EQ(control<QGroupBox>("GroupBoxAbsolute")->title(), QStringLiteral("Absolute size"));
  EXPECT_EQ(button("ButtonPlus")->text(), QStringLiteral("+ +"));
  EXPECT_EQ(button("ButtonMinus")->text(), QStringLiteral("- -"));
  EXPECT_EQ(button("ButtonApply")->text(), QStringLiteral("apply"));
  EXPECT_EQ(button("OKBtn")->text(), QStringLiteral("Close"));
  EXPECT_EQ(control<QLabel>("LabelSize")->text(), QStringLiteral("Size"));
  // The starting text 10 lies within both ranges, 8 to 45 and 4 to 100, so "apply" can start
  // enabled.
  EXPECT_EQ(text("EditSize"), QStringLiteral("10"));
  EXPECT_TRUE(applyEnabled());
  auto* arrows = control<TSizeEdit>("UpDownSize");
  struct TCase {
    // The number passed in; expectedKind is the one the dialog settles on. The rows show 3 taken
    // as 2, and 0 and -1 taken as 1.
    int kind;
    int expectedKind;
    const char* caption;
    int minimum, maximum;
  };
  // The dialog starts with the symbols caption, so kind 2 comes first to make the first row a real
  // change, and the later row with 1 has to change it back.
  const TCase cases[] = {{2, 2, "Edit all labels font size", 4, 100},
                         {3, 2, "Edit all labels font size", 4, 100},
                         {1, 1, "Edit all symbols size", 8, 45},
                         {0, 1, "Edit all symbols size", 8, 45},
                         {-1, 1, "Edit all symbols size", 8, 45}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.kind);
    dialog.setSizeKind(c.kind);
    EXPECT_EQ(dialog.getSizeKind(), c.expectedKind);
    EXPECT_EQ(dialog.windowTitle(), QString::fromLatin1(c.caption));
    EXPECT_EQ(arrows->arrowMinimum(), c.minimum);
    EXPECT_EQ(arrows->arrowMaximum(), c.maximum);
    // Switching the kind changes the caption and the arrow bounds but must leave the typed size
    // alone.
    EXPECT_EQ(text("EditSize"), QStringLiteral("10"));
  }
}

// What typing says, step by step: the warning at once beyond the range, nothing from 1 up to
// the minimum, "apply" enabled only in range and disabled for an empty or non-integer text.
TEST_F(SizeDialog, TypingWarnsAndEnablesApplyAsTheRangeSays) {
  struct TStep {
    const char* typed;
    // Depends on the steps before it, not on the text alone: 5 after 50 finds "apply" enabled and
    // leaves it so, while 5 after an empty text leaves it disabled. Reordering the steps can
    // therefore change what is right.
    bool applyAfter;
    const char* warning;  // nullptr: no box
  };
  struct TCase {
    int kind;
    std::vector<TStep> steps;
  };
  // The texts name the numbers just outside the range: > 7 and < 46 is 8 to 45, and > 3 and < 101
  // is 4 to 100, the same bounds the arrows have.
  const char* const w1 = "Size must be > 7 and < 46.";
  const char* const w2 = "Size must be > 3 and < 101.";
  // Both sides of each upper bound are typed, 45 and 46, then 100 and 101. Blanks around a number
  // are accepted, as " 45 " shows, and 99999999999 does not fit a 32-bit int, so it is treated
  // like a text that is no integer.
  const std::vector<TCase> cases = {
      {1,
       {{"50", true, w1},
        {"5", true, nullptr},
        {"", false, nullptr},
        {"5", false, nullptr},
        {"12", true, nullptr},
        {"abc", false, nullptr},
        {"0", false, w1},
        {"-3", false, w1},
        {" 45 ", true, nullptr},
        {"46", true, w1},
        {"8", true, nullptr},
        {"7", true, nullptr},
        {"1", true, nullptr},
        {"-", false, nullptr},
        {"1.5", false, nullptr},
        {"99999999999", false, nullptr}}},
      {2,
       {{"60", true, nullptr},
        {"101", true, w2},
        {"3", true, nullptr},
        {"4", true, nullptr},
        {"100", true, nullptr},
        {"  ", false, nullptr},
        {"0", false, w2},
        {"2", false, nullptr},
        {"60", true, nullptr}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.kind);
    // The dialog is not rebuilt between the cases. The second one begins with 60, which is in
    // range and must enable "apply" whatever state the first one left behind.
    dialog.setSizeKind(c.kind);
    for (const TStep& s : c.steps) {
      SCOPED_TRACE(s.typed);
      // Cleared before each step, so the count below belongs to this text alone.
      msgs->clear();
      type("EditSize", QString::fromLatin1(s.typed));
      EXPECT_EQ(applyEnabled(), s.applyAfter);
      if (s.warning) {
        // ASSERT, because last() is read next and there has to be a message to read.
        ASSERT_EQ(msgs->count(), 1);
        EXPECT_EQ(msgs->last().kind, TMsgKind::Warning);
        EXPECT_EQ(msgs->last().text, QString::fromLatin1(s.warning));
      } else {
        EXPECT_EQ(msgs->count(), 0);
      }
    }
  }
  // Typing by itself must not reach the figure window at all, neither for a step nor for a layout.
  EXPECT_TRUE(window.calls.isEmpty());
}

// An arrow step is typing: a text that is no number steps to the lower end and enables "apply".
TEST_F(SizeDialog, AnArrowStepCountsAsTyping) {
  // Works in the range for symbols, so the lower end reached from "abc" is 8. At 45, the upper
  // end, a further step up leaves the text as it is and gives no warning.
  auto* arrows = control<TSizeEdit>("UpDownSize");
  type("EditSize", QStringLiteral("abc"));
  ASSERT_FALSE(applyEnabled());
  arrows->stepBy(1);
  EXPECT_EQ(text("EditSize"), QStringLiteral("8"));
  EXPECT_TRUE(applyEnabled());
  type("EditSize", QStringLiteral("45"));
  arrows->stepBy(1);
  EXPECT_EQ(text("EditSize"), QStringLiteral("45"));
  EXPECT_EQ(msgs->count(), 0);
}

// Minus takes 20 to 19 and leaves both 8s, which are at the lower bound. Two presses of plus then
// give 8 to 10 and 19 to 21, so the clipboard's copy also ends at 10.
TEST_F(SizeDialog, StepsChangeEverySymbolAndStopAtTheBound) {
  click("ButtonMinus");
  EXPECT_EQ(symbolSizes(fig), (std::vector<int>{8, 19, 8}));
  click("ButtonPlus");
  click("ButtonPlus");
  EXPECT_EQ(symbolSizes(fig), (std::vector<int>{10, 21, 10}));
  // QStringList(3, text) is a list of three equal entries: one undo step for each press.
  EXPECT_EQ(window.steps(), QStringList(3, QStringLiteral("Edit all symbols size")));
  EXPECT_EQ(window.layouts, 3);
  // The labels must stay untouched while the dialog works on symbols.
  EXPECT_EQ(labelSizes(fig), (std::vector<int>{10, 10, 10}));
}

// Follows one dialog through a real change, a repeat, a size below the range and a text that is no
// number, checking after each what was kept as an undo step.
TEST_F(SizeDialog, ApplySetsEveryLabelOnTheClipboardTooAndRefusesSizesOutOfRange) {
  dialog.setSizeKind(2);
  type("EditSize", QStringLiteral("12"));
  click("ButtonApply");
  EXPECT_EQ(labelSizes(fig), (std::vector<int>{12, 12, 12}));
  EXPECT_EQ(window.steps(), QStringList{QStringLiteral("Edit all labels font size")});
  // The same again changes nothing and keeps no step.
  click("ButtonApply");
  EXPECT_EQ(window.steps().size(), 1);
  // The repeated press lays the figure out again although it keeps no step, so layouts and steps
  // differ from here on.
  EXPECT_EQ(window.layouts, 2);
  // Below the range: typing says nothing, apply warns and changes nothing.
  type("EditSize", QStringLiteral("3"));
  EXPECT_EQ(msgs->count(), 0);
  // This click gets through because 3 leaves "apply" as the 12 before it did, enabled. The range
  // is therefore checked a second time when the button is pressed.
  click("ButtonApply");
  EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Size must be > 3 and < 101.")});
  EXPECT_EQ(labelSizes(fig), (std::vector<int>{12, 12, 12}));
  // A text that is no integer: apply is disabled; pressed anyway it shows the conversion's text.
  type("EditSize", QStringLiteral("abc"));
  msgs->clear();
  // Calls the handler directly, since click() on a disabled button does nothing.
  dialog.ButtonApplyClick();
  ASSERT_EQ(msgs->count(), 1);
  EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
  // The expected text is taken from the conversion itself, so the test does not have to repeat its
  // wording.
  EXPECT_EQ(msgs->last().text, textToInt(QStringLiteral("abc")).error);
  EXPECT_EQ(window.steps().size(), 1);
}

// 5 lies between 1 and the minimum of 8, where typing gives no warning. "apply" is still enabled
// from the starting 10, so the click reaches the range check, which warns and leaves the sizes
// alone.
TEST_F(SizeDialog, TypingFiveWarnsOnlyAtApply) {
  type("EditSize", QStringLiteral("5"));
  EXPECT_EQ(msgs->count(), 0);
  click("ButtonApply");
  EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Size must be > 7 and < 46.")});
  EXPECT_EQ(symbolSizes(fig), (std::vector<int>{8, 20, 8}));
}

// ---------------------------------------------------------------------------------------------
// Nothing without a figure and a window; Close, Escape and Return

TEST(EditAllDialogs, ButtonsDoNothingUntilFigureAndWindowAreSet) {
  TMessageScope msgs;
  // Pass 0 gives the dialogs neither object, pass 1 only the figure and pass 2 only the window.
  for (int given = 0; given < 3; ++given) {
    SCOPED_TRACE(given);
    TGFigure fig;
    fillFigure(fig);
    TFakeFigureWindow window(fig);
    // Made anew in each pass, so a figure set in pass 1 is not still there in pass 2.
    TEveryEditAll dialogs;
    for (TEditAllForm* d : dialogs.all()) {
      if (given == 1) d->setFigure(&fig);
      if (given == 2) d->setMainWindow(&window);
    }
    // The controls are moved to values that differ from the figure's. Left on Solid, for example,
    // Apply would change nothing on solid lines even if it worked, and the checks below would
    // prove nothing.
    namedControl<QComboBox>(dialogs.style, "ComboBoxStyle")->setCurrentIndex(2);
    namedControl<QComboBox>(dialogs.name, "ComboBoxFont")->setCurrentIndex(3);
    namedControl<QCheckBox>(dialogs.attributes, "CheckBoxBold")->setChecked(true);
    // Tries the three button names on each dialog; findChild gives null for a name the dialog does
    // not have, and that one is passed over.
    for (TEditAllForm* d : dialogs.all())
      for (const char* b : {"ButtonPlus", "ButtonMinus", "ButtonApply"})
        if (auto* button = d->findChild<QPushButton*>(QString::fromLatin1(b))) button->click();
    EXPECT_EQ(symbolSizes(fig), (std::vector<int>{8, 20, 8}));
    EXPECT_EQ(allOf<TGLine>(fig, [](const TGLine& l) { return l.getWidth(); }), (std::vector<double>(3, 0.35)));
    EXPECT_EQ(allOf<TGLine>(fig, [](const TGLine& l) { return l.getPenStyle(); }), (std::vector<int>(3, 0)));
    EXPECT_EQ(allOf<TGLabel>(fig, [](const TGLabel& l) { return l.getStyles(); }), (std::vector<int>(3, 15)));
    EXPECT_TRUE(window.calls.isEmpty());
    // Also covers the font name, which is not compared above: no undo entry may have been made by
    // any of the dialogs.
    EXPECT_EQ(fig.getHistory().undoCount(), 0);
    EXPECT_EQ(msgs->count(), 0);
  }
}

TEST(EditAllDialogs, CloseWithoutAnEditLeavesTheFigureAsItWas) {
  TMessageScope msgs;
  TGFigure fig;
  fillFigure(fig);
  TFakeFigureWindow window(fig);
  // Taken after the filling and before the first dialog is opened, to be compared once the five
  // have been closed.
  const QByteArray before = figText(fig);
  TEveryEditAll dialogs;
  for (TEditAllForm* d : dialogs.all()) {
    SCOPED_TRACE(d->metaObject()->className());
    d->setFigure(&fig);
    d->setMainWindow(&window);
    // Shown first, so that the hidden state checked after the click is the work of Close.
    d->show();
    QTest::mouseClick(namedControl<QPushButton>(*d, "OKBtn"), Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
  }
  // The dialogs share one figure and are closed in turn, so a single comparison at the end covers
  // them together.
  EXPECT_EQ(figText(fig), before);
  EXPECT_EQ(symbolSizes(fig), (std::vector<int>{8, 20, 8}));
  EXPECT_EQ(labelSizes(fig), (std::vector<int>{10, 10, 10}));
  EXPECT_TRUE(window.calls.isEmpty());
  EXPECT_EQ(fig.getHistory().undoCount(), 0);
  EXPECT_EQ(msgs->count(), 0);
}

TEST_F(WidthDialog, CloseEscapeAndReturn) {
  dialog.show();
  click("OKBtn");
  EXPECT_FALSE(dialog.isVisible());
  // Close ends the dialog as accepted, although nothing has been applied.
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  dialog.show();
  key(Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  // Return presses Apply and the dialog stays; with Apply disabled it does nothing.
  dialog.show();
  type("EditWidth", QStringLiteral("0.5"));
  // With the focus in the field this is the state a user is in after typing a width.
  field("EditWidth")->setFocus();
  key(Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(allOf<TGLine>(fig, [](const TGLine& l) { return l.getWidth(); }), (std::vector<double>(3, 0.5)));
  type("EditWidth", QStringLiteral(""));
  // The empty text has disabled Apply, so this Return must neither close the dialog nor add a
  // step. The single step counted below comes from the 0.5, which also shows that Close and Escape
  // added none.
  key(Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(window.steps().size(), 1);
  // The dialog is still open after Return, so the test closes it itself.
  dialog.reject();
}

// ---------------------------------------------------------------------------------------------
// Width

TEST_F(WidthDialog, Controls) {
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit all lines width"));
  EXPECT_EQ(control<QGroupBox>("GroupBoxRelative")->title(), QStringLiteral("Relative width"));
  EXPECT_EQ(control<QGroupBox>("GroupBoxAbsolute")->title(), QStringLiteral("Absolute width"));
  EXPECT_EQ(control<QLabel>("LabelWidth")->text(), QStringLiteral("width"));
  EXPECT_EQ(control<QLabel>("LabelMM")->text(), QStringLiteral("mm"));
  // The comparison is case-sensitive: here the caption is "Apply", in the size dialog it is
  // "apply".
  EXPECT_EQ(button("ButtonApply")->text(), QStringLiteral("Apply"));
  EXPECT_EQ(button("OKBtn")->text(), QStringLiteral("Close"));
  // The starting text equals the width of the lines that fillFigure makes.
  EXPECT_EQ(text("EditWidth"), QStringLiteral("0.35"));
  EXPECT_TRUE(applyEnabled());
}

// Unlike the size dialog, no text here leaves Apply as it was: it is on for finite widths above
// zero and off for the rest. A negative number also warns at once.
TEST_F(WidthDialog, TypingEnablesApplyForWidthsAboveZeroOnly) {
  struct TStep {
    const char* typed;
    bool applyAfter;
    // True for the finite negative numbers only. Zero, -0, the infinities and texts that are no
    // number disable Apply without a message.
    bool warns;
  };
  // Mixes enabling and disabling texts, so the button has to change back and forth. 1e309 is
  // beyond the largest double, about 1.8e308, and is refused like inf; 0,5 is refused because of
  // its comma.
  const TStep steps[] = {{"", false, false},      {"0.5", true, false},  {"0", false, false},
                         {" 2 ", true, false},    {"-1", false, true},   {"abc", false, false},
                         {"1e-3", true, false},   {"-0", false, false},  {"inf", false, false},
                         {"nan", false, false},   {"1e309", false, false}, {"-inf", false, false},
                         {"0,5", false, false},   {"-0.01", false, true}, {"7", true, false}};
  for (const TStep& s : steps) {
    SCOPED_TRACE(s.typed);
    msgs->clear();
    type("EditWidth", QString::fromLatin1(s.typed));
    EXPECT_EQ(applyEnabled(), s.applyAfter);
    if (s.warns) {
      ASSERT_EQ(msgs->count(), 1);
      EXPECT_EQ(msgs->last().kind, TMsgKind::Warning);
      // This text ends with a full stop. The one Apply gives has none, so the two warnings are not
      // interchangeable in the tests.
      EXPECT_EQ(msgs->last().text, QStringLiteral("Line width must be > 0 mm."));
    } else {
      EXPECT_EQ(msgs->count(), 0);
    }
  }
  EXPECT_TRUE(window.calls.isEmpty());
}

// Sets a valid width first, so that the refused texts can be shown to leave 0.7 in place and add
// no second step.
TEST_F(WidthDialog, ApplySetsEveryWidthAndRefusesTheRest) {
  type("EditWidth", QStringLiteral("0.7"));
  click("ButtonApply");
  EXPECT_EQ(allOf<TGLine>(fig, [](const TGLine& l) { return l.getWidth(); }), (std::vector<double>(3, 0.7)));
  EXPECT_EQ(window.steps(), QStringList{QStringLiteral("Edit all lines width")});
  struct TCase {
    const char* typed;
    TMsgKind kind;
    QString text;
  };
  // Numbers that are not above zero get the range warning; texts that give no finite number get an
  // error box with the conversion's own words.
  const TCase refused[] = {{"-1", TMsgKind::Warning, QStringLiteral("Line width must be > 0 mm")},
                           {"0", TMsgKind::Warning, QStringLiteral("Line width must be > 0 mm")},
                           {"abc", TMsgKind::Error, textToFloat(QStringLiteral("abc")).error},
                           {"inf", TMsgKind::Error, textToFloat(QStringLiteral("inf")).error},
                           {"", TMsgKind::Error, textToFloat(QString()).error}};
  for (const TCase& c : refused) {
    SCOPED_TRACE(c.typed);
    type("EditWidth", QString::fromLatin1(c.typed));
    // Cleared after the typing, not before it: typing -1 already warns, and that message would be
    // counted with the one from Apply.
    msgs->clear();
    // These texts disable Apply, so the handler is called directly; a click would not reach it.
    dialog.ButtonApplyClick();
    ASSERT_EQ(msgs->count(), 1);
    EXPECT_EQ(msgs->last().kind, c.kind);
    EXPECT_EQ(msgs->last().text, c.text);
  }
  EXPECT_EQ(allOf<TGLine>(fig, [](const TGLine& l) { return l.getWidth(); }), (std::vector<double>(3, 0.7)));
  EXPECT_EQ(window.steps().size(), 1);
}

// The width grows from 0.35 to 0.42, which is 1.2 times as much, and narrowing has to undo exactly
// that. Taking 20 per cent off 0.42 would give 0.336 and not the 0.35 asked for.
TEST_F(WidthDialog, WiderThenNarrowerGivesTheWidthBack) {
  click("ButtonPlus");
  // Compared as formatted text, because multiplying and dividing a double can leave it off in the
  // last digit while it still prints as 0.42.
  EXPECT_EQ(allOf<TGLine>(fig, [](const TGLine& l) { return generalFloat(l.getWidth()); }),
            (std::vector<QString>(3, QStringLiteral("0.42"))));
  click("ButtonMinus");
  EXPECT_EQ(allOf<TGLine>(fig, [](const TGLine& l) { return generalFloat(l.getWidth()); }),
            (std::vector<QString>(3, QStringLiteral("0.35"))));
  EXPECT_EQ(window.steps(), QStringList(2, QStringLiteral("Edit all lines width")));
  EXPECT_EQ(window.layouts, 2);
}

// ---------------------------------------------------------------------------------------------
// Style, font name, attributes

TEST_F(StyleDialog, ApplyGivesEveryLineTheChosenStyle) {
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit all lines style"));
  auto* list = control<QComboBox>("ComboBoxStyle");
  QStringList entries;
  for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
  // The order matters: the loop below uses the place in this list directly as the pen style
  // expected on the lines.
  EXPECT_EQ(entries, (QStringList{"Solid", "Dash", "Dot", "DashDot", "DashDotDot"}));
  EXPECT_EQ(list->currentText(), QStringLiteral("Solid"));
  EXPECT_EQ(button("ButtonApply")->text(), QStringLiteral("Apply"));
  // Solid on solid lines changes nothing: no step.
  click("ButtonApply");
  EXPECT_TRUE(window.steps().isEmpty());
  // Each index up to -1 changes the lines' style, and -1, no entry selected, counts as Solid. That
  // makes five steps, for 3, 1, 4, 2 and -1; the closing 0 finds the lines solid already.
  for (int index : {3, 1, 4, 2, -1, 0}) {
    SCOPED_TRACE(index);
    list->setCurrentIndex(index);
    click("ButtonApply");
    EXPECT_EQ(allOf<TGLine>(fig, [](const TGLine& l) { return l.getPenStyle(); }),
              (std::vector<int>(3, index < 0 ? 0 : index)));
  }
  // The last Solid found every line solid already: five steps.
  EXPECT_EQ(window.steps(), QStringList(5, QStringLiteral("Edit all lines style")));
}

TEST_F(FontNameDialog, ApplyGivesEveryLabelTheChosenName) {
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit all labels fontname"));
  auto* list = control<QComboBox>("ComboBoxFont");
  QStringList entries;
  for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
  // The entries must match fontNameList() in order as well as in content, and the next line fixes
  // their number separately.
  EXPECT_EQ(entries, fontNameList());
  EXPECT_EQ(entries.size(), 45);
  EXPECT_EQ(list->currentText(), QStringLiteral("Arial"));
  EXPECT_FALSE(list->isEditable());
  // The entry is looked up by its text, so the test does not depend on its place; findText returns
  // -1 for a name that is not in the list.
  list->setCurrentIndex(list->findText(QStringLiteral("Courier New")));
  click("ButtonApply");
  EXPECT_EQ(allOf<TGLabel>(fig, [](const TGLabel& l) { return l.getFontName(); }),
            (std::vector<QString>(3, QStringLiteral("Courier New"))));
  EXPECT_EQ(window.steps(), QStringList{QStringLiteral("Edit all labels fontname")});
}

TEST_F(AttributesDialog, TheBoxesReplaceEveryLabelsAttributes) {
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit labels attributes"));
  struct TBox {
    const char* name;
    const char* text;
    // The value this box adds to the styles number: bold and strikeout together are 1 + 8 = 9.
    int bit;
  };
  const TBox boxes[] = {{"CheckBoxBold", "bold", 1},
                        {"CheckBoxItalic", "italic", 2},
                        {"CheckBoxUnderline", "underline", 4},
                        {"CheckBoxStrikeout", "strikeout", 8}};
  // The boxes start unticked although the labels have all four attributes, so the dialog does not
  // take its starting state from the figure.
  for (const TBox& b : boxes) {
    EXPECT_EQ(control<QCheckBox>(b.name)->text(), QString::fromLatin1(b.text));
    EXPECT_FALSE(control<QCheckBox>(b.name)->isChecked());
  }
  // None checked removes every attribute.
  click("ButtonApply");
  EXPECT_EQ(allOf<TGLabel>(fig, [](const TGLabel& l) { return l.getStyles(); }), (std::vector<int>(3, 0)));
  // Each mask differs from the one before, so each Apply makes a step. Going from 9 to 6 changes
  // all four boxes, and 4 after 15 shows that attributes are taken away as well as added.
  for (int mask : {1, 9, 6, 15, 4}) {
    SCOPED_TRACE(mask);
    // Clicked as a user does, each box that must change.
    for (const TBox& b : boxes) {
      auto* box = control<QCheckBox>(b.name);
      // Clicks a box only if its state differs from its bit in the mask: from 1 to 9 just
      // strikeout is clicked, since bold is ticked already.
      if (box->isChecked() != ((mask & b.bit) != 0)) box->click();
    }
    EXPECT_EQ(dialog.getStyles(), mask);
    click("ButtonApply");
    EXPECT_EQ(allOf<TGLabel>(fig, [](const TGLabel& l) { return l.getStyles(); }), (std::vector<int>(3, mask)));
  }
  // Six steps: the first Apply that cleared the attributes, and one for each of the five masks.
  EXPECT_EQ(window.steps(), QStringList(6, QStringLiteral("Edit labels attributes")));
}
