// The "Frame & Axis" dialog driven by its controls' names: what it shows, that OK without an
// edit hands back the frame exactly, the checks at OK with their messages, the step rule, the
// grid coupling, the restricted mode, the logo, fonts and colours through the pickers, the
// template round trip and the keys.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "dialogs/ColorPanel.h"
#include "framedialogs/form_frame.h"
#include "frames/GFrame.h"
#include "platform/IniFile.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPickers.h"

namespace {

// Adjacent use of QStringLiteral means PLEXA_TEST_DATA has to be defined as a string literal, a
// folder without a trailing slash.
const QString kOrange = QStringLiteral(PLEXA_TEST_DATA) + QStringLiteral("/bmp_100x50_orange.bmp");
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Shared ground for the tests: a dialog reached through its controls' object names, with messages
// and pickers scripted so that nothing waits for a user. Tests that loop over cases build a new
// dialog per case but keep the same msgs and pickers, so recorded messages and question counts
// carry over unless a test clears them.
class FrameDialog : public ::testing::Test {
 public:
  // Finds a child by object name and by type: control<QWidget> matches a control of any kind,
  // while a more derived W also demands that class. The check is not fatal, so a misspelt name is
  // reported and the caller then dereferences null.
  template <class W>
  W* control(const char* name) const {
    W* w = dialog->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QLineEdit* edit(const char* name) const { return control<QLineEdit>(name); }
  QComboBox* combo(const char* name) const { return control<QComboBox>(name); }
  QCheckBox* check(const char* name) const { return control<QCheckBox>(name); }
  QPushButton* button(const char* name) const { return control<QPushButton>(name); }
  QWidget* panel(const char* name) const { return control<QWidget>(name); }
  QString text(const char* name) const { return edit(name)->text(); }

  // Typing replaces the text, key by key, as a user does.
  void type(const char* name, const QString& t) {
    QLineEdit* e = edit(name);
    // Selecting first makes the single Delete empty the field, so typing "" leaves it blank. Every
    // key sends its own change signal: "108.5" passes through "1", "10", "108" and "108.", and
    // handlers in the dialog run on each of these.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, t);
  }
  void choose(const char* name, int index) {
    QComboBox* c = combo(name);
    c->setCurrentIndex(index);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex(), so it is
    // sent by hand. As with a real choice, the new index is already in place when the handler
    // runs.
    emit c->activated(index);
  }
  void clickPanel(const char* name) { QTest::mouseClick(panel(name), Qt::LeftButton); }
  // What the panel paints in its middle.
  QColor shownColor(const char* name) {
    QWidget* p = panel(name);
    // grab() renders the widget even when the dialog was not shown, and the middle pixel keeps
    // clear of any border.
    return p->grab().toImage().pixelColor(p->width() / 2, p->height() / 2);
  }
  // The frame is usually a local of the test and is gone before the fixture destroys the dialog,
  // so the dialog must not reach for it while being destroyed.
  void open(const TGFrame& frame, bool restricted = false) {
    dialog->setFrame(&frame);
    dialog->setRestricted(restricted);
  }
  // OK pressed: true when the dialog closed accepted.
  bool pressOK() {
    // show() instead of exec() keeps the test out of a nested event loop. It is also what gives
    // the visibility check meaning: a dialog that was not shown would count as closed. After a
    // refusal the dialog is still open and this may be called again.
    dialog->show();
    button("OKBtn")->click();
    return dialog->result() == QDialog::Accepted && !dialog->isVisible();
  }
  // Hands the caller a frame of its own, or null as long as OK has not been accepted. It can be
  // asked more than once after one OK.
  std::unique_ptr<TGFrame> answer() const { return dialog->getFrame(); }

  // Members are built in this order and destroyed in reverse, so the scripted messages and pickers
  // are in place before the dialog exists and outlive it. Keep both above the dialog.
  TMessageScope msgs;
  TPickerScope pickers;
  std::unique_ptr<TFormFrame> dialog = std::make_unique<TFormFrame>();
};

// Texts in list order, so a position in the expected list is also the index that choose() takes.
QStringList items(const QComboBox* c) {
  QStringList out;
  for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
  return out;
}

// ---------------------------------------------------------------------------------------------
// What it shows

TEST_F(FrameDialog, OpensOnTheDefaultFrameAsDescribed) {
  TGFrame f;
  open(f);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Frame & Axis"));
  // The order matters as well as the texts, because other tests choose by index: 2 is
  // "<O*R*V*E*X>", 7 is "MV" and 10 is "User Bitmap".
  EXPECT_EQ(items(combo("ComboBoxLogo")),
            (QStringList{"Kalvio", "<Kalvio>", "<O*R*V*E*X>", "ORVEX", "O*R*V*E*X", "ORVEX-Win", "Molvane", "MV",
                         "QAX", "NOVR", "User Bitmap"}));
  // The last entry ends in a tab, which belongs to the text compared.
  const QStringList formats = {"0",        "0.00",           "#.##",      "#.#####",    "#,##0.00",
                               "#,##0.00;(#,##0.00)", "#,##0.00;;Zero", "0.000E+00", "#.###E-0\t"};
  // The position in this list is the style number kept in the frame: Dash is 1, DashDot 3,
  // DashDotDot 4. A frame can also hold numbers outside 0 to 4, which have no entry here.
  const QStringList styles = {"Solid", "Dash", "Dot", "DashDot", "DashDotDot"};
  for (const char* name : {"ComboBoxXFormat", "ComboBoxYFormat"}) {
    EXPECT_EQ(items(combo(name)), formats) << name;
    EXPECT_TRUE(combo(name)->isEditable()) << name;
    // The default format is none of the nine entries; an editable box can show a text that its
    // list does not contain.
    EXPECT_EQ(combo(name)->currentText(), QStringLiteral("#.#####;;0")) << name;
  }
  for (const char* name : {"ComboBoxXLineStyle", "ComboBoxYLineStyle", "ComboBoxXGridStyle", "ComboBoxYGridStyle"})
    EXPECT_EQ(items(combo(name)), styles) << name;
  EXPECT_EQ(combo("ComboBoxXLineStyle")->currentText(), QStringLiteral("Solid"));
  EXPECT_EQ(combo("ComboBoxXGridStyle")->currentText(), QStringLiteral("Dot"));
  EXPECT_EQ(combo("ComboBoxLogo")->currentText(), QStringLiteral("Kalvio"));

  // Numbers without a leading zero, as the display format writes them.
  const std::pair<const char*, const char*> shown[] = {
      {"EditXMin", "0"},         {"EditXMax", "1"},         {"EditXInc", ".01"},      {"EditXLabel", ".1"},
      {"EditXGrid", ".1"},       {"EditXLength", "217"},    {"EditYLength", "150"},   {"EditXLineWidth", ".4"},
      {"EditXGridWidth", ".1"},  {"EditYInc", ".01"},       {"EditYGridWidth", ".1"},
  };
  for (const auto& [name, t] : shown) EXPECT_EQ(text(name), QString::fromLatin1(t)) << name;
  for (const char* name : {"CheckBoxTitle", "CheckBoxSubtitle", "CheckBoxLogo", "CheckBoxDate", "CheckBoxFilename",
                           "CheckBoxTop", "CheckBoxLeft", "CheckBoxRight", "CheckBoxBottom"})
    EXPECT_TRUE(check(name)->isChecked()) << name;
  EXPECT_FALSE(check("CheckBoxXGrid")->isChecked());
  // The frame keeps colours with red in the lowest byte, but QColor takes red first. Grey and
  // black read the same either way; the tests that pick 0x0000FF and expect QColor(255, 0, 0) pin
  // the order.
  EXPECT_EQ(shownColor("PanelXGridColor"), QColor(192, 192, 192));
  EXPECT_EQ(shownColor("PanelYLineColor"), QColor(0, 0, 0));

  // The default grids agree: "both" starts checked and the Y grid follows.
  EXPECT_TRUE(check("CheckBoxXGridBoth")->isChecked());
  EXPECT_TRUE(check("CheckBoxYGridBoth")->isChecked());
  for (const char* name :
       {"CheckBoxYGrid", "CheckBoxYGridBoth", "ComboBoxYGridStyle", "PanelYGridColor", "EditYGridWidth"})
    EXPECT_FALSE(control<QWidget>(name)->isEnabled()) << name;
  // The coupling covers on/off, style, colour and width. The grid step belongs to each axis, so
  // its field stays open.
  EXPECT_TRUE(edit("EditYGrid")->isEnabled());

  // No theme, no template list; no settings file, no template buttons.
  EXPECT_FALSE(edit("EditTheme")->isEnabled());
  EXPECT_FALSE(combo("ComboBoxTemplate")->isEnabled());
  EXPECT_FALSE(button("ButtonSaveTemplate")->isEnabled());
  EXPECT_FALSE(button("ButtonReadTemplate")->isEnabled());
  // Naming a file is enough to enable both buttons; the file need not exist, and nothing is
  // written here.
  dialog->setTemplateFile(QStringLiteral("/tmp/x.ini"), QStringLiteral("PLEXA-WIN"));
  EXPECT_TRUE(button("ButtonSaveTemplate")->isEnabled());
  EXPECT_TRUE(button("ButtonReadTemplate")->isEnabled());
}

TEST_F(FrameDialog, NumbersAreShownWithTheDisplayFormatOrTheExponentFormOrTheDefaultText) {
  // Magnitudes above 1e-6 and below 1e6, and zero, appear with up to six decimals; the two bounds
  // themselves and anything beyond them take the exponent form. So 999999 stays plain and 1e6
  // becomes 1.00000000E+06, while 1.5e-6 is still plain and rounds to .000002. NaN and infinity
  // have no text of their own and fall back to the field's default.
  struct Case {
    double v;
    const char* max;  // shown in EditXMax (default text "1")
    const char* min;  // shown in EditXMin (default text "0")
  } const cases[] = {
      {0.1234567, ".123457", ".123457"},
      {2.5e6, "2.50000000E+06", "2.50000000E+06"},
      {1e6, "1.00000000E+06", "1.00000000E+06"},
      {999999, "999999", "999999"},
      {-1e6, "-1.00000000E+06", "-1.00000000E+06"},
      {1e-6, "1.00000000E-06", "1.00000000E-06"},
      {1.5e-6, ".000002", ".000002"},
      {-3.25, "-3.25", "-3.25"},
      {0, "0", "0"},
      {1e300, "1.00000000E+300", "1.00000000E+300"},
      {kNaN, "1", "0"},
      {std::numeric_limits<double>::infinity(), "1", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    TGFrame f;
    // Both fields get the same value, so a difference between them can only come from their
    // default texts, "1" and "0".
    f.setXMax(c.v);
    f.setXMin(c.v);
    open(f);
    EXPECT_EQ(text("EditXMax"), QString::fromLatin1(c.max));
    EXPECT_EQ(text("EditXMin"), QString::fromLatin1(c.min));
  }
  TGFrame f;
  // Lengths and line widths go through the same formatting as the limits.
  f.setXLength(1234567);
  f.setYLineWidth(1e-7);
  open(f);
  EXPECT_EQ(text("EditXLength"), QStringLiteral("1.23456700E+06"));
  EXPECT_EQ(text("EditYLineWidth"), QStringLiteral("1.00000000E-07"));
}

// ---------------------------------------------------------------------------------------------
// OK without an edit

TEST_F(FrameDialog, OKWithoutAnEditHandsBackTheFrameExactly) {
  // Each case holds a value that the controls cannot show in full. The shows step first confirms
  // what is displayed, then the frame returned must equal the original, so a field nobody edited
  // must not be read back from its text.
  struct Case {
    const char* what;
    bool restricted;
    std::function<void(TGFrame&)> make;
    std::function<void(FrameDialog&)> shows;
  } const cases[] = {
      {"limits and steps finer than the display", false,
       [](TGFrame& f) {
         // The first limit appears as .123457. Reading that text back would give 0.123457 and lose
         // the seventh decimal, which sameSettings() is there to notice.
         f.setLimits(0.1234567, 0.9876543, -1.23456789e-7, 2.5e6 + 0.123, 0, 0);
         f.setXInc(0.0123456789);
         f.setXLabel(0.123456789);
         f.setYGrid(0.333333333333);
         f.setXLineWidth(0.35);
         f.setYGridWidth(0.1234567);
       },
       [](FrameDialog& t) { EXPECT_EQ(t.text("EditXMin"), QStringLiteral(".123457")); }},
      {"limits that are no numbers or huge", false,
       [](TGFrame& f) { f.setLimits(kNaN, 1e300, -std::numeric_limits<double>::infinity(), kNaN, 0, 0); },
       [](FrameDialog& t) { EXPECT_EQ(t.text("EditXMin"), QStringLiteral("0")); }},
      {"styles outside the list", false,
       [](TGFrame& f) {
         // The lists offer styles 0 to 4, so none of these numbers has an entry. The X line box
         // shows Solid in that case, yet OK has to return 7 and not 0.
         f.setXLineStyle(7);
         f.setYLineStyle(5);
         f.setXGridStyle(9);
         f.setYGridStyle(9);
       },
       [](FrameDialog& t) { EXPECT_EQ(t.combo("ComboBoxXLineStyle")->currentText(), QStringLiteral("Solid")); }},
      {"a logo that is no entry", false, [](TGFrame& f) { f.setLogo(QStringLiteral("Our Laboratory")); },
       [](FrameDialog& t) { EXPECT_EQ(t.combo("ComboBoxLogo")->currentText(), QStringLiteral("Our Laboratory")); }},
      {"no logo at all", false, [](TGFrame& f) { f.setLogo(QString()); },
       [](FrameDialog& t) { EXPECT_EQ(t.combo("ComboBoxLogo")->currentIndex(), -1); }},
      {"grids that differ in on/off", false, [](TGFrame& f) { f.setXShowGrid(true); },
       [](FrameDialog& t) { EXPECT_FALSE(t.check("CheckBoxXGridBoth")->isChecked()); }},
      {"grids that differ in colour", false, [](TGFrame& f) { f.setYGridColor(0x0000FF); },
       [](FrameDialog& t) { EXPECT_FALSE(t.check("CheckBoxYGridBoth")->isChecked()); }},
      {"grids that differ in style", false, [](TGFrame& f) { f.setYGridStyle(1); },
       [](FrameDialog& t) { EXPECT_TRUE(t.combo("ComboBoxYGridStyle")->isEnabled()); }},
      {"grids that differ in width", false, [](TGFrame& f) { f.setXGridWidth(0.1000001); },
       [](FrameDialog& t) { EXPECT_EQ(t.text("EditXGridWidth"), t.text("EditYGridWidth")); }},
      {"a user logo bitmap", false,
       [](TGFrame& f) {
         f.setLogoFile(kOrange);
         f.setLogo(QStringLiteral("User Bitmap"));
       },
       [](FrameDialog& t) { EXPECT_EQ(t.combo("ComboBoxLogo")->currentText(), QStringLiteral("User Bitmap")); }},
      {"a restricted frame whose Y length is not the triangle's", true,
       [](TGFrame& f) {
         // The proportion rule of the restricted mode would give 200.123456789 * 150 / 217, about
         // 138.33. Opening must not apply it: the Y length follows only once the X length is
         // edited.
         f.setFrameType(3);
         f.setXLength(200.123456789);
         f.setYLength(123.456789);
       },
       [](FrameDialog& t) { EXPECT_EQ(t.text("EditYLength"), QStringLiteral("123.456789")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new dialog for each case keeps edits and results of the previous one out of this one.
    dialog = std::make_unique<TFormFrame>();
    TGFrame f;
    f.setTitle(QStringLiteral("Fe - C"));
    c.make(f);
    open(f, c.restricted);
    c.shows(*this);
    ASSERT_TRUE(pressOK());
    const std::unique_ptr<TGFrame> back = answer();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->sameSettings(f));
    // Nothing is cleared between the cases, so both counts cover the whole loop up to here.
    EXPECT_EQ(msgs->count(), 0);
    // Showing a frame whose logo is already "User Bitmap" must not be taken for choosing that
    // entry, which would ask for a file.
    EXPECT_EQ(pickers->openFile.askedCount(), 0);
  }
}

// ---------------------------------------------------------------------------------------------
// The checks at OK

TEST_F(FrameDialog, EachRefusedFieldShowsItsMessageOnceTakesTheFocusAndKeepsTheDialogOpen) {
  // Text that is no number is refused, and so are an empty field, a comma as separator and "inf".
  // Limits may be negative, as other tests show with -5 and -273.15, but steps, lengths and widths
  // may not, and a step or a width of 0 is refused as well.
  struct Case {
    const char* field;
    const char* typed;
    const char* message;
  } const cases[] = {
      {"EditXMin", "abc", "X(min) value is not valid!"},
      {"EditXMax", "1,5", "X(max) value is not valid!"},
      {"EditXInc", "abc", "X(inc) value is not valid!"},
      {"EditXInc", "0", "X(inc) value is not valid!"},
      {"EditXLabel", "-0.1", "X(label) value is not valid!"},
      {"EditXLength", "", "X(length) value is not valid!"},
      {"EditXLineWidth", "0", "X(width) value is not valid!"},
      {"EditXGrid", "x", "X(grid) value is not valid!"},
      {"EditXGridWidth", "-1", "X grid width value is not valid!"},
      {"EditYMin", "inf", "Y(min) value is not valid!"},
      {"EditYMax", "--1", "Y(max) value is not valid!"},
      {"EditYInc", "0", "Y(inc) value is not valid!"},
      {"EditYLabel", "abc", "Y(label) value is not valid!"},
      {"EditYLength", "-150", "Y(length) value is not valid!"},
      {"EditYLineWidth", "a", "Y(width) value is not valid!"},
      {"EditYGrid", "0", "Y(grid) value is not valid!"},
      {"EditYGridWidth", "0", "Y grid width value is not valid!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field + std::string(" = ") + c.typed);
    dialog = std::make_unique<TFormFrame>();
    TGFrame f;
    f.setYShowGrid(true);  // the Y grid on its own, so that its width is offered
    open(f);
    // The recorder is shared by the cases; without clearing it, the exact comparison below would
    // also see earlier messages.
    msgs->clear();
    type(c.field, QString::fromLatin1(c.typed));
    EXPECT_FALSE(pressOK());
    // Comparing the whole list, not just the last text, proves that one press gives exactly one
    // message.
    EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
    EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
    EXPECT_TRUE(dialog->isVisible());
    // focusWidget() is the dialog's own record of its focused child, so the check does not depend
    // on the window being active on the desktop.
    EXPECT_EQ(dialog->focusWidget(), edit(c.field));
    // The refused text stays as typed, so that the user can correct it.
    EXPECT_EQ(text(c.field), QString::fromLatin1(c.typed));
    EXPECT_EQ(answer(), nullptr);
    dialog->hide();
  }
}

TEST_F(FrameDialog, TheFirstRefusedFieldInOrderIsTheOneReported) {
  TGFrame f;
  open(f);
  // The fields are spoilt in the reverse of the order in which they are checked, so reporting by
  // order of editing would fail. The checks run through the X axis steps, then the X grid width,
  // before they come to the Y axis.
  type("EditYMin", "y");
  type("EditXGridWidth", "0");
  type("EditXLabel", "x");
  EXPECT_FALSE(pressOK());
  EXPECT_EQ(msgs->texts(), QStringList{"X(label) value is not valid!"});
  EXPECT_EQ(dialog->focusWidget(), edit("EditXLabel"));
  // With the label step mended, the next press gets as far as the grid width. The Y minimum is
  // still wrong but is not mentioned, because checking stops at the first refusal.
  type("EditXLabel", "0.1");
  msgs->clear();
  EXPECT_FALSE(pressOK());
  EXPECT_EQ(msgs->texts(), QStringList{"X grid width value is not valid!"});
}

TEST_F(FrameDialog, StepsMustFitTheRangeOnlyOnAnEditedAxis) {
  // On an edited axis the increment must divide the label step and the label step must divide the
  // range. With limits 0 and 1, labels 0.1 and increment 0.03 the first quotient is 3.33 and the
  // increment is refused; labels 0.3 with increment 0.1 pass that check but fail the second, 1 /
  // 0.3 being 3.33. Quotients below 1 are refused too: 0.1 / 0.2 is 0.5.
  struct Case {
    const char* what;
    // May be empty, which means the default frame. Steps placed here break the rule before any
    // edit, to show that the rule applies only to an axis whose limits or steps were typed.
    std::function<void(TGFrame&)> holds;  // what the frame holds before
    // The quotients need a tolerance: in doubles 0.7 / 0.1 gives 6.999999999999999 and 0.3 / 0.1
    // gives 2.9999999999999996, and both must count as whole. Reversed limits are accepted, so the
    // sign of the range does not matter. Equal limits need a check of their own, since a range of
    // 0 is a whole multiple of any step.
    std::vector<std::pair<const char*, const char*>> typed;
    const char* message;  // nullptr: accepted
    const char* focus;
  } const cases[] = {
      {"fitting", {}, {{"EditXMax", "0.7"}}, nullptr, nullptr},
      {"fitting with rounding noise", {}, {{"EditXMax", "0.3"}, {"EditXInc", "0.1"}, {"EditXLabel", "0.1"}},
       nullptr, nullptr},
      {"fitting over a long range", {}, {{"EditXMin", "-273.15"}, {"EditXMax", "1726.85"}, {"EditXInc", "20"},
                                          {"EditXLabel", "200"}}, nullptr, nullptr},
      {"reversed limits", {}, {{"EditYMin", "1"}, {"EditYMax", "0"}}, nullptr, nullptr},
      {"increment not dividing the labels", {}, {{"EditXInc", "0.03"}}, "X(inc) value does not divide X(label)!",
       "EditXInc"},
      {"increment above the labels", {}, {{"EditYInc", "0.2"}}, "Y(inc) value does not divide Y(label)!", "EditYInc"},
      {"labels not dividing the range", {}, {{"EditXLabel", "0.3"}, {"EditXInc", "0.1"}},
       "X(label) value does not divide X(max) - X(min)!", "EditXLabel"},
      {"labels over the range", {}, {{"EditYMax", "0.05"}}, "Y(label) value does not divide Y(max) - Y(min)!",
       "EditYLabel"},
      {"equal limits", {}, {{"EditXMin", "2"}, {"EditXMax", "2"}}, "X(max) must differ from X(min)!", "EditXMax"},
      {"a grid step that does not divide", {}, {{"EditXGrid", "0.3"}, {"EditXMax", "0.9"}}, nullptr, nullptr},
      {"an untouched axis holding other steps",
       [](TGFrame& f) {
         // Increment 0.03 does not divide the X labels at 0.1, and 0.3 does not divide the Y range
         // of 1. Editing a title and a length does not put either axis to the test, so the frame
         // is accepted as it is.
         f.setXInc(0.03);
         f.setYLabel(0.3);
       },
       {{"EditXTitle", "T / K"}, {"EditXLength", "200"}}, nullptr, nullptr},
      {"the other axis edited",
       [](TGFrame& f) { f.setXInc(0.03); }, {{"EditYMax", "2"}}, nullptr, nullptr},
      {"an edited axis holding other steps",
       [](TGFrame& f) { f.setXInc(0.03); }, {{"EditXMax", "2"}}, "X(inc) value does not divide X(label)!", "EditXInc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialog = std::make_unique<TFormFrame>();
    TGFrame f;
    // An empty std::function throws when called, hence the test before the call.
    if (c.holds) c.holds(f);
    open(f);
    msgs->clear();
    for (const auto& [field, t] : c.typed) type(field, QString::fromLatin1(t));
    const bool accepted = pressOK();
    if (!c.message) {
      EXPECT_TRUE(accepted);
      EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
      continue;
    }
    EXPECT_FALSE(accepted);
    EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
    EXPECT_EQ(dialog->focusWidget(), edit(c.focus));
    dialog->hide();
  }
}

TEST_F(FrameDialog, EditedNumbersAreReadWithTheProgramsSeparatorAndGoThroughTheSetters) {
  TGFrame f;
  open(f);
  // Spaces around the number are ignored and the point is the separator; the title further down
  // loses its outer spaces too. An exponent, as in "1.5e2", is read as well.
  type("EditXMax", " 0.7 ");
  type("EditXTitle", "  w(Sn)  ");
  type("EditYLength", "1.5e2");
  ASSERT_TRUE(pressOK());
  const auto back = answer();
  EXPECT_DOUBLE_EQ(back->getXMax(), 0.7);
  EXPECT_EQ(back->getXTitle(), QStringLiteral("w(Sn)"));
  EXPECT_EQ(back->getYLength(), 150);
}

// ---------------------------------------------------------------------------------------------
// Grid coupling

TEST_F(FrameDialog, WithBothCheckedTheYGridFollowsTheXGrid) {
  TGFrame f;
  open(f);
  ASSERT_TRUE(check("CheckBoxXGridBoth")->isChecked());
  // While both is ticked, a change on the X side reaches the Y controls at once, not only at OK,
  // although those controls are disabled for the user.
  choose("ComboBoxXGridStyle", 1);
  EXPECT_EQ(combo("ComboBoxYGridStyle")->currentText(), QStringLiteral("Dash"));
  EXPECT_FALSE(combo("ComboBoxYGridStyle")->isEnabled());
  check("CheckBoxXGrid")->click();
  EXPECT_TRUE(check("CheckBoxYGrid")->isChecked());
  type("EditXGridWidth", "0.25");
  // The Y field receives the typed text itself, "0.25"; the display format would have written
  // ".25".
  EXPECT_EQ(text("EditYGridWidth"), QStringLiteral("0.25"));
  // The answer has to be queued before the click, because the picker is asked while the click is
  // being handled.
  pickers->color.answer(0x0000FF);
  clickPanel("PanelXGridColor");
  // The picker opens on the current X grid colour, the default silver.
  EXPECT_EQ(pickers->color.lastAsked().color, clSilver);
  EXPECT_EQ(shownColor("PanelYGridColor"), QColor(255, 0, 0));
  ASSERT_TRUE(pressOK());
  const auto back = answer();
  EXPECT_EQ(back->getYGridStyle(), 1);
  EXPECT_TRUE(back->getYShowGrid());
  EXPECT_EQ(back->getYGridWidth(), 0.25);
  EXPECT_EQ(back->getYGridColor(), 0x0000FFu);
}

TEST_F(FrameDialog, BothBoxesShowOneStateAndUntickingFreesTheYGrid) {
  TGFrame f;
  open(f);
  // One state stands behind the two boxes, so a click on either must show in both. Unticking
  // leaves the Y grid with the values it had.
  check("CheckBoxXGridBoth")->click();
  EXPECT_FALSE(check("CheckBoxXGridBoth")->isChecked());
  EXPECT_FALSE(check("CheckBoxYGridBoth")->isChecked());
  EXPECT_TRUE(combo("ComboBoxYGridStyle")->isEnabled());
  // No longer coupled, the X style changes to DashDotDot and the Y style stays Dot.
  choose("ComboBoxXGridStyle", 4);
  EXPECT_EQ(combo("ComboBoxYGridStyle")->currentText(), QStringLiteral("Dot"));
  // The copy runs from X to Y even when the Y box is the one clicked.
  check("CheckBoxYGridBoth")->click();
  EXPECT_TRUE(check("CheckBoxXGridBoth")->isChecked());
  EXPECT_EQ(combo("ComboBoxYGridStyle")->currentText(), QStringLiteral("DashDotDot"));
}

TEST_F(FrameDialog, TickingBothCopiesTheXGridExactly) {
  TGFrame f;
  f.setXShowGrid(true);
  // Neither this width nor style 7 survives a trip through the controls: the width is shown as
  // .123457 and the style has no entry. Ticking both must therefore copy the stored values and not
  // the displayed ones.
  f.setXGridWidth(0.123456789);
  f.setXGridStyle(7);
  f.setXGridColor(0x123456);
  f.setYGridWidth(0.2);
  open(f);
  // The X grid is on and the Y grid is off, so the dialog opens uncoupled and the click below
  // really ticks the box.
  ASSERT_FALSE(check("CheckBoxXGridBoth")->isChecked());
  check("CheckBoxXGridBoth")->click();
  EXPECT_EQ(text("EditYGridWidth"), QStringLiteral(".123457"));
  ASSERT_TRUE(pressOK());
  const auto back = answer();
  EXPECT_TRUE(back->getYShowGrid());
  EXPECT_EQ(back->getYGridWidth(), 0.123456789);
  EXPECT_EQ(back->getYGridStyle(), 7);
  EXPECT_EQ(back->getYGridColor(), 0x123456u);
  EXPECT_EQ(back->getXGridWidth(), 0.123456789);
}

// ---------------------------------------------------------------------------------------------
// Restricted mode

TEST_F(FrameDialog, ATernaryOrReciprocalFigureOffersTheTextsLogoInfoLinePensAndXLengthOnly) {
  TGFrame f;
  f.setFrameType(3);
  open(f, true);
  // The box that couples the grids stays enabled, although the grid controls themselves are closed
  // in this mode.
  const char* offered[] = {"CheckBoxTitle", "EditTitle", "ButtonTitleFont", "CheckBoxSubtitle", "EditSubtitle",
                           "ButtonSubtitleFont", "CheckBoxLogo", "ComboBoxLogo", "ButtonLogoFont", "CheckBoxDate",
                           "CheckBoxFilename", "ComboBoxXLineStyle", "ComboBoxYLineStyle", "EditXLineWidth",
                           "EditYLineWidth", "PanelXLineColor", "PanelYLineColor", "EditXLength",
                           "CheckBoxXGridBoth", "OKBtn", "CancelBtn"};
  // The Y length is closed because it is derived from the X length here; it still shows its value.
  const char* closed[] = {"EditXTitle", "EditYTitle", "EditXMin", "EditXMax", "EditXInc", "EditXLabel",
                          "EditYMin", "EditYMax", "EditYInc", "EditYLabel", "ComboBoxXFormat", "ComboBoxYFormat",
                          "EditYLength", "CheckBoxTop", "CheckBoxLeft", "CheckBoxRight", "CheckBoxBottom",
                          "ButtonXTitleFont", "ButtonYTitleFont", "ButtonXLabelFont", "ButtonYLabelFont",
                          "EditXGrid", "EditYGrid", "EditXGridWidth", "EditYGridWidth", "PanelXGridColor",
                          "PanelYGridColor", "CheckBoxXGrid", "CheckBoxYGrid", "ComboBoxXGridStyle",
                          "ComboBoxYGridStyle"};
  // Asking for plain QWidget lets one loop cover edits, boxes, buttons and panels alike.
  for (const char* name : offered) EXPECT_TRUE(control<QWidget>(name)->isEnabled()) << name;
  for (const char* name : closed) EXPECT_FALSE(control<QWidget>(name)->isEnabled()) << name;
}

TEST_F(FrameDialog, InRestrictedModeTheYLengthFollowsTheXLengthExactly) {
  // The Y length is X * 150 / 217, so 108.5 gives 75. For 100 the field shows 69.124424, rounded
  // to six decimals, while the frame must hold the unrounded quotient. That comparison is exact:
  // multiplying by a ratio worked out beforehand could differ in the last bit and fail.
  struct Case {
    const char* typed;
    const char* shown;
    double exact;
  } const cases[] = {
      {"108.5", "75", 75},
      {"100", "69.124424", 100 * 150.0 / 217},
      {"217", "150", 150},
      {"", "", 150},   // an empty X length empties the Y length (and OK refuses the X length)
      {"x", "0", 150},  // not a number counts as 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    dialog = std::make_unique<TFormFrame>();
    TGFrame f;
    f.setFrameType(3);
    open(f, true);
    type("EditXLength", QString::fromLatin1(c.typed));
    EXPECT_EQ(text("EditYLength"), QString::fromLatin1(c.shown));
    // These two inputs leave an X length that OK would refuse, so only the text shown can be
    // checked.
    if (std::string(c.shown) == "" || std::string(c.typed) == "x") continue;
    ASSERT_TRUE(pressOK());
    EXPECT_EQ(answer()->getYLength(), c.exact);
  }
  // Outside restricted mode the Y length stays.
  dialog = std::make_unique<TFormFrame>();
  TGFrame f;
  open(f);
  type("EditXLength", "108.5");
  EXPECT_EQ(text("EditYLength"), QStringLiteral("150"));
}

// ---------------------------------------------------------------------------------------------
// Logo, fonts and colours

TEST_F(FrameDialog, UserBitmapAsksForAFileAndCancellingKeepsTheChoice) {
  TGFrame f;
  f.setLogo(QStringLiteral("QAX"));
  open(f);
  // choose() has already moved the box to entry 10 when the picker is cancelled, so the dialog
  // itself must put "QAX" back.
  pickers->openFile.cancel();
  choose("ComboBoxLogo", 10);
  const TOpenFileRequest asked = pickers->openFile.lastAsked();
  EXPECT_EQ(asked.title, QStringLiteral("Open Bitmap Logo File"));
  EXPECT_EQ(asked.filter, QStringLiteral("Windows Bitmap (*.bmp)|*.bmp"));
  // No bitmap is held yet, so the picker gets no file to start from.
  EXPECT_TRUE(asked.initialFile.isEmpty());
  EXPECT_EQ(combo("ComboBoxLogo")->currentText(), QStringLiteral("QAX"));

  pickers->openFile.answer(kOrange);
  choose("ComboBoxLogo", 10);
  // The file is loaded into the dialog's working frame as soon as it is picked, before OK.
  EXPECT_TRUE(dialog->workingFrame().getLogoBitmap()->isVisible());
  ASSERT_TRUE(pressOK());
  auto back = answer();
  EXPECT_EQ(back->getLogo(), QStringLiteral("User Bitmap"));
  EXPECT_EQ(back->getLogoBitmap()->getFileName(), kOrange);
  EXPECT_TRUE(back->getLogoBitmap()->isStored());

  // The dialog opened again on that frame starts at the bitmap's file; a text logo then drops
  // the bitmap, which would otherwise be what the figure file keeps.
  dialog = std::make_unique<TFormFrame>();
  open(*back);
  choose("ComboBoxLogo", 2);
  ASSERT_TRUE(pressOK());
  // The old frame is released only after the new one has been fetched. It is the frame the dialog
  // was opened on, so the dialog must not go back to it from here.
  back = answer();
  EXPECT_EQ(back->getLogo(), QStringLiteral("<O*R*V*E*X>"));
  EXPECT_FALSE(back->getLogoBitmap()->isStored());
  // Two questions in total, the cancelled one and the answered one. Choosing a text logo, or
  // opening a frame that has a bitmap, asks nothing.
  EXPECT_EQ(pickers->openFile.askedCount(), 2);
}

TEST_F(FrameDialog, EachFontButtonEditsItsOwnFont) {
  struct Case {
    const char* button;
    // A pointer to the getter ties each button to its font, so that one loop can change, compare
    // and count the fonts.
    TGFont* (TGFrame::*font)() const;
  } const cases[] = {
      {"ButtonTitleFont", &TGFrame::getTitleFont},     {"ButtonSubtitleFont", &TGFrame::getSubtitleFont},
      {"ButtonLogoFont", &TGFrame::getLogoFont},       {"ButtonXTitleFont", &TGFrame::getXTitleFont},
      {"ButtonYTitleFont", &TGFrame::getYTitleFont},   {"ButtonXLabelFont", &TGFrame::getXLabelFont},
      {"ButtonYLabelFont", &TGFrame::getYLabelFont},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    dialog = std::make_unique<TFormFrame>();
    TGFrame f;
    (f.*c.font)()->setCharset(238);
    open(f);
    // The answer starts from the font in the request and changes name, size and colour only. The
    // charset 238 set on the frame before opening must therefore travel through the request and
    // come back.
    pickers->font.answerWith([](const TFontRequest& r) {
      TGFont chosen = r.font;
      chosen.setName(QStringLiteral("Courier New"));
      chosen.setSize(31);
      chosen.setColor(0x00FF00);
      return chosen;
    });
    button(c.button)->click();
    // f keeps its original font, since the dialog edits a copy. The equality shows that the picker
    // was opened with exactly that font.
    EXPECT_EQ(pickers->font.lastAsked().font, *(f.*c.font)());
    pickers->font.cancel();
    button(c.button)->click();  // cancelled: the first choice stays
    ASSERT_TRUE(pressOK());
    const auto back = answer();
    const TGFont& got = *((*back).*c.font)();
    EXPECT_EQ(got.getName(), QStringLiteral("Courier New"));
    EXPECT_EQ(got.getSize(), 31);
    EXPECT_EQ(got.getColor(), 0x00FF00u);
    EXPECT_EQ(got.getCharset(), 238);
    // Counting the fonts that differ from the original catches a button that writes to a second
    // font as well as its own.
    int changed = 0;
    for (const Case& other : cases) changed += *((*back).*other.font)() == *(f.*other.font)() ? 0 : 1;
    EXPECT_EQ(changed, 1);
  }
}

TEST_F(FrameDialog, LineColoursArePickedOnTheirPanelsAndACancelChangesNothing) {
  TGFrame f;
  f.setXLineColor(0x112233);
  open(f);
  pickers->color.cancel();
  clickPanel("PanelXLineColor");
  // A cancelled question is recorded too, which shows that the picker started from the frame's
  // colour.
  EXPECT_EQ(pickers->color.lastAsked().color, 0x112233u);
  pickers->color.answer(0x00FF00);
  clickPanel("PanelYLineColor");
  EXPECT_EQ(shownColor("PanelYLineColor"), QColor(0, 255, 0));
  ASSERT_TRUE(pressOK());
  EXPECT_EQ(answer()->getXLineColor(), 0x112233u);
  EXPECT_EQ(answer()->getYLineColor(), 0x00FF00u);
}

// ---------------------------------------------------------------------------------------------
// Templates

class FrameTemplate : public FrameDialog {
 protected:
  void SetUp() override {
    // An invalid folder fails here and the test body is not run. Only the path is made up; the
    // file does not exist until a test or the dialog writes it.
    ASSERT_TRUE(dir.isValid());
    ini = dir.filePath(QStringLiteral("plexa.ini"));
  }
  // The file belongs to one dialog, so this has to be called again whenever the dialog is
  // replaced.
  void useTemplates() { dialog->setTemplateFile(ini, QStringLiteral("PLEXA-WIN")); }
  // Removed with its contents when the fixture goes, so no test sees another's template.
  QTemporaryDir dir;
  QString ini;
};

TEST_F(FrameTemplate, SaveWritesWhatTheControlsShowAndReadRefillsOnlyThoseControls) {
  {
    // The settings file is shared with other sections, and saving must leave this one in place.
    // The enclosing block closes the file before the dialog writes to it.
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Directories]\nMyFiles=/tmp/\n");
  }
  TGFrame f;
  open(f);
  useTemplates();
  check("CheckBoxSubtitle")->click();
  check("CheckBoxBottom")->click();
  choose("ComboBoxLogo", 7);  // "MV"
  type("EditXLineWidth", "0.6");
  type("EditYLength", "120");
  combo("ComboBoxYFormat")->setEditText(QStringLiteral("0.0"));
  // Unticking both comes first: the Y grid box is disabled while the grids are coupled, and
  // click() does nothing on a disabled button.
  check("CheckBoxXGridBoth")->click();
  check("CheckBoxYGrid")->click();
  choose("ComboBoxYGridStyle", 3);
  pickers->color.answer(0x0000FF);
  clickPanel("PanelXLineColor");
  pickers->font.answerWith([](const TFontRequest& r) {
    TGFont chosen = r.font;
    chosen.setName(QStringLiteral("Courier New"));
    return chosen;
  });
  button("ButtonTitleFont")->click();
  button("ButtonSaveTemplate")->click();
  EXPECT_EQ(msgs->count(), 0);

  {
    const TIniFile saved(ini);
    const QString s = QStringLiteral("PLEXA-WIN");
    // On/off values are stored as 1 and 0. The "?" would come back for a missing key, so a key
    // that was not written cannot pass for a value.
    EXPECT_EQ(saved.readString(s, "FRAME : show subtitle", "?"), QStringLiteral("0"));
    EXPECT_EQ(saved.readString(s, "FRAME : show bottom", "?"), QStringLiteral("0"));
    EXPECT_EQ(saved.readString(s, "FRAME : show top", "?"), QStringLiteral("1"));
    EXPECT_EQ(saved.readString(s, "FRAME : logo", "?"), QStringLiteral("MV"));
    EXPECT_EQ(saved.readString(s, "FRAME : X width", "?"), QStringLiteral("0.6"));
    EXPECT_EQ(saved.readString(s, "FRAME : Y length", "?"), QStringLiteral("120"));
    EXPECT_EQ(saved.readString(s, "FRAME : Y format", "?"), QStringLiteral("0.0"));
    // Colours are stored as decimal numbers: 0x0000FF is 255, and the silver 0xC0C0C0 further down
    // is 12632256.
    EXPECT_EQ(saved.readString(s, "FRAME : X color", "?"), QStringLiteral("255"));
    EXPECT_EQ(saved.readString(s, "FRAME : show Y grid", "?"), QStringLiteral("1"));
    EXPECT_EQ(saved.readString(s, "FRAME : show X grid", "?"), QStringLiteral("0"));
    EXPECT_EQ(saved.readString(s, "FRAME : Y grid style", "?"), QStringLiteral("3"));
    EXPECT_EQ(saved.readString(s, "FRAME : X grid color", "?"), QStringLiteral("12632256"));
    // The key has two spaces before "FONT-name". They are part of the file format, so dropping one
    // would orphan saved templates.
    EXPECT_EQ(saved.readString(s, "FRAME : title font  FONT-name", "?"), QStringLiteral("Courier New"));
    EXPECT_EQ(saved.readString(s, "FRAME : Y label font  FONT-size", "?"), QStringLiteral("12"));
    EXPECT_EQ(saved.readString("Directories", "MyFiles", "?"), QStringLiteral("/tmp/"));
  }

  // Another dialog with typed limits and titles reads the template: only its controls change.
  dialog = std::make_unique<TFormFrame>();
  TGFrame other;
  // More digits than the field shows, to prove that reading a template does not round a limit. It
  // also leaves a Y range that the label step 0.1 does not divide; OK accepts this because the Y
  // limits and steps are not edited.
  other.setYMax(0.1234567);
  open(other);
  useTemplates();
  // Limits and titles are not part of a template, so this text must survive the read. The range
  // becomes 6, which the label step 0.1 still divides.
  type("EditXMin", "-5");
  type("EditTitle", "Pb - Sn");
  // A width is part of the template, so this edit is meant to be overwritten by .6.
  type("EditXLineWidth", "0.9");
  button("ButtonReadTemplate")->click();
  // Reading changes the controls only, and the message tells the user that OK is still needed.
  EXPECT_EQ(msgs->texts(), QStringList{"The changes to the frame and axis will be applied if you press the\r\n"
                                       "\"OK\" button of the \"Frame & Axis\" form."});
  EXPECT_EQ(msgs->last().kind, TMsgKind::Information);
  EXPECT_EQ(text("EditXMin"), QStringLiteral("-5"));
  EXPECT_EQ(text("EditTitle"), QStringLiteral("Pb - Sn"));
  EXPECT_EQ(text("EditXLineWidth"), QStringLiteral(".6"));
  EXPECT_EQ(text("EditYLength"), QStringLiteral("120"));
  EXPECT_EQ(combo("ComboBoxLogo")->currentText(), QStringLiteral("MV"));
  EXPECT_FALSE(check("CheckBoxSubtitle")->isChecked());
  EXPECT_FALSE(check("CheckBoxBottom")->isChecked());
  EXPECT_EQ(combo("ComboBoxYFormat")->currentText(), QStringLiteral("0.0"));
  EXPECT_EQ(combo("ComboBoxYGridStyle")->currentText(), QStringLiteral("DashDot"));
  EXPECT_FALSE(check("CheckBoxXGridBoth")->isChecked());  // the grids read differ
  EXPECT_TRUE(check("CheckBoxYGrid")->isChecked());
  msgs->clear();
  ASSERT_TRUE(pressOK());
  const auto back = answer();
  EXPECT_EQ(back->getXMin(), -5);
  EXPECT_EQ(back->getYMax(), 0.1234567);
  EXPECT_EQ(back->getTitle(), QStringLiteral("Pb - Sn"));
  EXPECT_EQ(back->getXLineWidth(), 0.6);
  EXPECT_EQ(back->getXLineColor(), 0x0000FFu);
  EXPECT_EQ(back->getTitleFont()->getName(), QStringLiteral("Courier New"));
  EXPECT_EQ(back->getLogo(), QStringLiteral("MV"));
  // The bottom edge, the only side unticked before saving.
  EXPECT_FALSE(back->getShow(2));
  EXPECT_EQ(back->getYGridStyle(), 3);
}

TEST_F(FrameTemplate, MissingKeysGiveTheDefaultsAndLeaveTheGridStylesAlone) {
  TGFrame f;
  // Each value set here differs from the template default, so a reset can be told from a value
  // left alone. The two grid styles are the exception: a missing key keeps 1 and 4.
  f.setXLength(300);
  f.setXGridStyle(1);
  f.setYGridStyle(4);
  f.setXFormat(QStringLiteral("0.00"));
  f.getXLabelFont()->setSize(30);
  open(f);
  useTemplates();
  button("ButtonReadTemplate")->click();  // the file does not exist: every key is missing
  EXPECT_EQ(text("EditXLength"), QStringLiteral("217"));
  EXPECT_EQ(text("EditYLength"), QStringLiteral("150"));
  EXPECT_EQ(text("EditXLineWidth"), QStringLiteral(".4"));
  // The defaults for missing keys are not those of a new frame: a new one has the logo "Kalvio"
  // and a format with five places, here it is "ORVEX-Win" and four.
  EXPECT_EQ(combo("ComboBoxLogo")->currentText(), QStringLiteral("ORVEX-Win"));
  EXPECT_EQ(combo("ComboBoxXFormat")->currentText(), QStringLiteral("#.####;;0"));
  EXPECT_EQ(combo("ComboBoxXGridStyle")->currentText(), QStringLiteral("Dash"));
  EXPECT_EQ(combo("ComboBoxYGridStyle")->currentText(), QStringLiteral("DashDotDot"));
  ASSERT_TRUE(pressOK());
  const auto back = answer();
  EXPECT_EQ(back->getXLabelFont()->getSize(), 10);
  EXPECT_EQ(back->getXLabelFont()->getName(), QStringLiteral("Arial"));
  EXPECT_EQ(back->getXGridStyle(), 1);
  EXPECT_EQ(back->getYGridStyle(), 4);
  EXPECT_FALSE(QFile::exists(ini));  // reading writes nothing
}

TEST_F(FrameTemplate, ReadThenCancelLeavesTheFrameAsItWas) {
  {
    TIniFile file(ini);
    file.writeString("PLEXA-WIN", "FRAME : X length", "100");
    file.writeString("PLEXA-WIN", "FRAME : logo", "QAX");
    // Writes the collected entries to disk; the dialog reads the file itself and would not see
    // them otherwise.
    ASSERT_TRUE(file.updateFile());
  }
  TGFrame f;
  TGFrame before;
  // A separate copy to compare with, since f is the very object handed to the dialog.
  before.assign(&f);
  open(f);
  useTemplates();
  button("ButtonReadTemplate")->click();
  EXPECT_EQ(text("EditXLength"), QStringLiteral("100"));
  dialog->show();
  button("CancelBtn")->click();
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  // The template reached the controls and the dialog's own frame, but not the frame that was
  // passed in.
  EXPECT_TRUE(f.sameSettings(before));
}

TEST_F(FrameTemplate, InRestrictedModeReadLeavesWhatIsNotOfferedAndKeepsTheProportions) {
  {
    TIniFile file(ini);
    file.writeString("PLEXA-WIN", "FRAME : X length", "108.5");
    // Contradicts the proportions on purpose: 108.5 * 150 / 217 is 75, and that must win over the
    // stored 40.
    file.writeString("PLEXA-WIN", "FRAME : Y length", "40");
    file.writeString("PLEXA-WIN", "FRAME : show top", "1");
    file.writeString("PLEXA-WIN", "FRAME : show X grid", "1");
    ASSERT_TRUE(file.updateFile());
  }
  TGFrame f;
  f.setFrameType(3);
  // Switches the four sides off, so a template that says "show top" would visibly change a box
  // this mode does not offer.
  for (int side = 1; side <= 4; ++side) f.setShow(side, false);
  open(f, true);
  useTemplates();
  button("ButtonReadTemplate")->click();
  EXPECT_EQ(text("EditYLength"), QStringLiteral("75"));
  EXPECT_FALSE(check("CheckBoxTop")->isChecked());
  EXPECT_FALSE(check("CheckBoxXGrid")->isChecked());
  ASSERT_TRUE(pressOK());
  EXPECT_EQ(answer()->getYLength(), 75);
}

TEST_F(FrameTemplate, AnUnwritableSettingsFileIsReportedAndTheDialogStays) {
  TGFrame f;
  open(f);
  // The folders do not exist, so the file cannot be created, whatever rights the user running the
  // test has.
  dialog->setTemplateFile(dir.filePath(QStringLiteral("no/such/folder/plexa.ini")), QStringLiteral("PLEXA-WIN"));
  dialog->show();
  button("ButtonSaveTemplate")->click();
  ASSERT_EQ(msgs->count(), 1);
  // Only the start is compared, since the temporary path differs from run to run.
  EXPECT_TRUE(msgs->last().text.startsWith(QStringLiteral("Cannot write ")));
  EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
  EXPECT_TRUE(dialog->isVisible());
  // A refused width is reported before anything is written.
  msgs->clear();
  // Now the path is writable and no file is there yet, so its absence at the end shows that the
  // width was refused before writing began.
  useTemplates();
  type("EditYLineWidth", "0");
  button("ButtonSaveTemplate")->click();
  EXPECT_EQ(msgs->texts(), QStringList{"Y(width) value is not valid!"});
  EXPECT_FALSE(QFile::exists(ini));
}

// ---------------------------------------------------------------------------------------------
// Keys

TEST_F(FrameDialog, OKIsTheOnlyDefaultButtonAndTheDialogOpensInTheTitle) {
  TGFrame f;
  open(f);
  for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
    EXPECT_EQ(b->isDefault(), b->objectName() == QLatin1String("OKBtn")) << b->objectName().toStdString();
    // Qt makes an auto-default button the default one while it has the focus. Return could then
    // press a font or template button instead of OK, so the property must be off on each button.
    EXPECT_FALSE(b->autoDefault()) << b->objectName().toStdString();
  }
  dialog->show();
  EXPECT_EQ(dialog->focusWidget(), edit("EditTitle"));
}

TEST_F(FrameDialog, ReturnAcceptsFromATextFieldOrTheFormatListAndEscapeCancels) {
  for (const char* name : {"EditTitle", "EditXMin", "ComboBoxXFormat"}) {
    SCOPED_TRACE(name);
    dialog = std::make_unique<TFormFrame>();
    TGFrame f;
    open(f);
    dialog->show();
    QWidget* target = control<QWidget>(name);
    if (auto* c = qobject_cast<QComboBox*>(target)) {
      // Keys for an editable combo box belong to its inner line edit, so both the typing and the
      // Return go there.
      c->lineEdit()->selectAll();
      QTest::keyClicks(c->lineEdit(), QStringLiteral("0.0##"));
      target = c->lineEdit();
    }
    QTest::keyClick(target, Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    // An editable combo box normally adds the typed text to its list on Return. The format must be
    // taken without growing the nine entries.
    EXPECT_EQ(combo("ComboBoxXFormat")->count(), 9);
    if (std::string(name) == "ComboBoxXFormat") {
      EXPECT_EQ(answer()->getXFormat(), QStringLiteral("0.0##"));
    }
  }
  // No frame is set this time: the dialog must open and cancel without one.
  dialog = std::make_unique<TFormFrame>();
  dialog->show();
  QTest::keyClick(edit("EditXMax"), Qt::Key_Escape);
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(FrameDialog, ClickingATextFieldSelectsItsText) {
  TGFrame f;
  open(f);
  dialog->show();
  // A plain click in a line edit only places the cursor and drops any selection, so the dialog has
  // to select the text itself once the click has been handled.
  QTest::mouseClick(edit("EditXLength"), Qt::LeftButton);
  EXPECT_EQ(edit("EditXLength")->selectedText(), QStringLiteral("217"));
}

}  // namespace
