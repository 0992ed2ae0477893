// The Gibbs-triangle and reciprocal-square dialogs driven by their controls' names: what they
// show, OK without an edit, the checks at OK, the "all" couplings, grid colours kept as palette
// colours, fonts, the crop box and the keys.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

#include "dialogs/ColorPanel.h"
#include "platform/Canvas.h"
#include "framedialogs/form_RecipFrame.h"
#include "framedialogs/form_TernFrame.h"
#include "frames/GRecipFrame.h"
#include "frames/GTernFrame.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPickers.h"

namespace {

// What both dialogs' tests need, over the dialog under test.
template <class Form>
class GeneratedFrameDialog : public ::testing::Test {
 public:
  // Records a failure naming the missing control. It uses EXPECT because an ASSERT cannot return
  // from a function that has a value to return.
  template <class W>
  W* control(const QString& name) const {
    // The word template is needed because the type of dialog depends on Form; without it the
    // compiler would read the angle bracket as a comparison.
    W* w = dialog->template findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  QLineEdit* edit(const QString& name) const { return control<QLineEdit>(name); }
  QComboBox* combo(const QString& name) const { return control<QComboBox>(name); }
  QCheckBox* check(const QString& name) const { return control<QCheckBox>(name); }
  QString text(const QString& name) const { return edit(name)->text(); }
  // Goes through key events, so the field reacts as it does to a user. The old text is deleted
  // separately because an empty t sends no keys, and the cases that test an empty field depend on
  // it being cleared.
  void type(const QString& name, const QString& t) {
    QLineEdit* e = edit(name);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, t);
  }
  void choose(const QString& name, int index) {
    QComboBox* c = combo(name);
    c->setCurrentIndex(index);
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the signal is sent by hand for the form to react.
    emit c->activated(index);
  }
  // True only if OK was accepted and closed the dialog. After a refusal the dialog stays open, and
  // the caller has to hide or replace it.
  bool pressOK() {
    dialog->show();
    control<QPushButton>(QStringLiteral("OKBtn"))->click();
    return dialog->result() == QDialog::Accepted && !dialog->isVisible();
  }

  // Declared before the dialog, as the pickers are, so both scopes are in place when the form is
  // built and, members being destroyed in reverse order, are still there when it goes.
  TMessageScope msgs;
  TPickerScope pickers;
  // Held by pointer so that a test can put a fresh form in its place part-way, free of earlier
  // edits and of an earlier result.
  std::unique_ptr<Form> dialog = std::make_unique<Form>();
};

using TernFrameDialog = GeneratedFrameDialog<TFormTernFrame>;
using RecipFrameDialog = GeneratedFrameDialog<TFormRecipFrame>;

// Joins the base name and the component's letter: "EditInc" and "A" give "EditIncA".
QString name(const char* prefix, const char* letter) { return QString::fromLatin1(prefix) + QLatin1String(letter); }

// ---------------------------------------------------------------------------------------------
// Gibbs triangle

TEST_F(TernFrameDialog, OpensOnTheDefaultFrameAsDescribed) {
  TGTernFrame f;
  dialog->setCaption(QStringLiteral("Add Ternary Frame"));
  dialog->setFrame(&f);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add Ternary Frame"));
  // The three components start alike, so one set of expectations serves them all, and the letter
  // in the trace tells which one failed.
  for (const char* l : {"A", "B", "C"}) {
    SCOPED_TRACE(l);
    EXPECT_EQ(text(name("EditInc", l)), QStringLiteral("0.025"));
    EXPECT_EQ(text(name("EditLabel", l)), QStringLiteral("0.1"));
    EXPECT_EQ(text(name("EditGrid", l)), QStringLiteral("0.1"));
    EXPECT_EQ(text(name("EditMin", l)), QStringLiteral("0"));
    EXPECT_EQ(text(name("EditMax", l)), QStringLiteral("1"));
    EXPECT_EQ(text(name("EditTitle", l)), QStringLiteral("Mole fraction i"));
    EXPECT_EQ(combo(name("ComboBoxGridStyle", l))->currentText(), QStringLiteral("Dot"));
    QStringList styles;
    for (int i = 0; i < combo(name("ComboBoxGridStyle", l))->count(); ++i)
      styles << combo(name("ComboBoxGridStyle", l))->itemText(i);
    // The order is part of the contract, since the index in the list is the style number kept in
    // the frame: 0 is Solid and 2 is Dot.
    EXPECT_EQ(styles, (QStringList{"Solid", "Dash", "Dot", "DashDot", "DashDotDot"}));
    EXPECT_FALSE(check(name("CheckBoxAll", l))->isChecked());
    EXPECT_EQ(check(name("CheckBoxInc", l))->toolTip(), QStringLiteral("Show increment marks"));
    EXPECT_EQ(check(name("CheckBoxLabel", l))->toolTip(), QStringLiteral("Show labels aside marks"));
    EXPECT_EQ(check(name("CheckBoxGrid", l))->toolTip(), QStringLiteral("Show grid lines"));
  }
  EXPECT_TRUE(control<QRadioButton>(QStringLiteral("RadioButtonMarksInside"))->isChecked());
  EXPECT_TRUE(control<QRadioButton>(QStringLiteral("RadioButtonReferenceAbsolute"))->isChecked());
  EXPECT_FALSE(check(QStringLiteral("CheckBoxPercent"))->isChecked());
  EXPECT_EQ(check(QStringLiteral("CheckBoxPercent"))->text(), QStringLiteral("X100"));
  EXPECT_FALSE(check(QStringLiteral("CheckBoxStored"))->isEnabled());
  EXPECT_FALSE(check(QStringLiteral("CheckBoxCrop"))->isChecked());
}

TEST_F(TernFrameDialog, NumbersAreShownWithTheFormatOrTheExponentFormOrTheDefaultText) {
  struct Case {
    double v;
    const char* max;
    // For a NaN the fallback is "0.01", which is not the 0.025 that a new frame shows.
    const char* inc;
  } const cases[] = {
      {1.2e7, "1.20000000E+07", "1.20000000E+07"},
      {9999999, "9999999", "9999999"},
      {0.0123456789, "0.01234568", "0.01234568"},
      {1e-7, "1.00000000E-07", "1.00000000E-07"},
      {std::numeric_limits<double>::quiet_NaN(), "1", "0.01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    TGTernFrame f;
    // Components are numbered from 1, so 1 is A and 2 is B, matching the fields read below.
    f.setMax(1, c.v);
    f.setInc(2, c.v);
    dialog->setFrame(&f);
    EXPECT_EQ(text(QStringLiteral("EditMaxA")), QString::fromLatin1(c.max));
    EXPECT_EQ(text(QStringLiteral("EditIncB")), QString::fromLatin1(c.inc));
  }
}

TEST_F(TernFrameDialog, OKWithoutAnEditHandsBackTheFrameExactly) {
  TGTernFrame f;
  // Has more digits than the field shows. Had OK read the text back, the minimum would become
  // 0.01234568 and the comparison would fail, so an untouched field must keep the stored number.
  f.setMin(1, 0.0123456789);
  f.setMax(1, 0.987654321);
  f.setInc(2, 0.0333333333333);
  f.setGrid(3, 0);  // held by a figure file; untouched, it stays
  // Typed into the field, -0.1 would be refused, as the 0 of the grid above would be. Only edited
  // fields may be checked, or such a frame could not be accepted unchanged.
  f.setLabel(3, -0.1);
  f.setGridStyle(2, 4);
  f.setGridColor(3, 0x123456);  // not a palette colour: untouched, it stays
  f.setShowTitle(2, false);
  f.setTitle(3, QStringLiteral("x(Al{2}O{3})"));
  f.setMarksInside(false);
  f.setReferenceAbsolute(false);
  f.setPercent(true);
  f.setFrameStored(true);
  f.getTitleFont(1)->setCharset(238);
  // The frame handed back is rebuilt, so this one must be as well for the object counts to be
  // comparable.
  f.rebuild();
  dialog->setFrame(&f);
  ASSERT_TRUE(pressOK());
  EXPECT_EQ(msgs->count(), 0);
  const auto back = dialog->getFrame();
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->sameSettings(f));
  // Checked separately from the settings, so that the stored mark is known to survive whatever
  // that comparison covers.
  EXPECT_TRUE(back->isFrameStored());
  EXPECT_EQ(back->getObjects().count(), f.getObjects().count());  // rebuilt
}

TEST_F(TernFrameDialog, EditsGoIntoTheFrameAndItIsRebuilt) {
  TGTernFrame f;
  dialog->setFrame(&f);
  type(QStringLiteral("EditMaxA"), QStringLiteral("0.5"));
  // The blanks around the title are there to be trimmed; the frame must receive "x(CaO)".
  type(QStringLiteral("EditTitleB"), QStringLiteral("  x(CaO) "));
  // The grid is shown on a new frame, so this click switches it off for C.
  check(QStringLiteral("CheckBoxGridC"))->click();
  check(QStringLiteral("CheckBoxPercent"))->click();
  control<QRadioButton>(QStringLiteral("RadioButtonMarksOutside"))->click();
  control<QRadioButton>(QStringLiteral("RadioButtonReferenceRelative"))->click();
  choose(QStringLiteral("ComboBoxGridStyleB"), 0);
  ASSERT_TRUE(pressOK());
  const auto back = dialog->getFrame();
  EXPECT_EQ(back->getMax(1), 0.5);
  EXPECT_EQ(back->getEffMax(1), 0.5);  // rebuilt
  EXPECT_EQ(back->getTitle(2), QStringLiteral("x(CaO)"));
  EXPECT_FALSE(back->isShowGrid(3));
  EXPECT_TRUE(back->isPercent());
  EXPECT_FALSE(back->isMarksInside());
  EXPECT_FALSE(back->isReferenceAbsolute());
  EXPECT_EQ(back->getGridStyle(2), 0);
  // Only B's style was chosen. With the "all" boxes unticked, A keeps the default 2, Dot.
  EXPECT_EQ(back->getGridStyle(1), 2);
}

TEST_F(TernFrameDialog, RefusedFieldsShowTheirMessageTakeTheFocusAndKeepTheDialogOpen) {
  struct Case {
    // Fields and texts in the order they are typed; several entries make a case that one wrong
    // field cannot, such as a minimum of 0.6 above a maximum of 0.5.
    std::vector<std::pair<const char*, const char*>> typed;
    const char* message;
    // Not always the field that was edited: a maximum of 0 collides with the minimum of 0, since
    // equal limits are refused too, and the focus goes to the minimum.
    const char* focus;
  } const cases[] = {
      {{{"EditMinA", "abc"}}, "A(min) value is not valid!", "EditMinA"},
      {{{"EditMaxB", ""}}, "B(max) value is not valid!", "EditMaxB"},
      {{{"EditIncC", "0"}}, "C(inc) value is not valid!", "EditIncC"},
      {{{"EditLabelA", "-0.1"}}, "A(label) value is not valid!", "EditLabelA"},
      {{{"EditGridB", "x"}}, "B(grid) value is not valid!", "EditGridB"},
      {{{"EditMinC", "0.6"}, {"EditMaxC", "0.5"}}, "C(min) must be lower than C(max)!", "EditMinC"},
      {{{"EditMaxA", "0"}}, "A(min) must be lower than A(max)!", "EditMinA"},
      {{{"EditGridC", "0"}, {"EditMinA", "y"}}, "A(min) value is not valid!", "EditMinA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // A new form for each case, so the wrong text of the case before cannot trigger its own
    // message first.
    dialog = std::make_unique<TFormTernFrame>();
    TGTernFrame f;
    dialog->setFrame(&f);
    msgs->clear();
    for (const auto& [field, t] : c.typed) type(QString::fromLatin1(field), QString::fromLatin1(t));
    EXPECT_FALSE(pressOK());
    // Comparing the whole list also proves that the checks stop at the first fault. The last case
    // has two, in EditGridC and EditMinA, and only A's is reported although C's was typed first.
    EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->focusWidget(), edit(QString::fromLatin1(c.focus)));
    // A refused OK yields no frame at all, so a caller cannot pick up a half-checked one.
    EXPECT_EQ(dialog->getFrame(), nullptr);
    dialog->hide();
  }
}

TEST_F(TernFrameDialog, TheAllBoxesShowOneStateAndCoupleStylesColoursAndFonts) {
  TGTernFrame f;
  dialog->setFrame(&f);
  // Ticking one changes nothing by itself.
  check(QStringLiteral("CheckBoxAllB"))->click();
  for (const char* l : {"A", "B", "C"}) EXPECT_TRUE(check(name("CheckBoxAll", l))->isChecked()) << l;
  {
    // The frame can be asked for before OK is pressed; here it shows that ticking alone left the
    // settings as they were.
    const auto back = dialog->getFrame();
    EXPECT_TRUE(back->sameSettings(f));
  }
  choose(QStringLiteral("ComboBoxGridStyleA"), 1);
  for (const char* l : {"A", "B", "C"})
    EXPECT_EQ(combo(name("ComboBoxGridStyle", l))->currentText(), QStringLiteral("Dash")) << l;

  // A picked colour becomes its palette colour, for all three.
  pickers->color.answer(0x0000F0);
  QTest::mouseClick(control<QWidget>(QStringLiteral("PanelGridColorC")), Qt::LeftButton);
  // The picker is offered the colour the panel has now, which on a new frame is clSilver.
  EXPECT_EQ(pickers->color.lastAsked().color, clSilver);
  // Alters only the size of the font it is offered, so the checks below can tell whether the name
  // came through untouched; the next answer does the reverse for the label font.
  pickers->font.answerWith([](const TFontRequest& r) {
    TGFont chosen = r.font;
    chosen.setSize(14);
    return chosen;
  });
  control<QPushButton>(QStringLiteral("ButtonTitleFontB"))->click();
  pickers->font.answerWith([](const TFontRequest& r) {
    TGFont chosen = r.font;
    chosen.setName(QStringLiteral("Symbol"));
    return chosen;
  });
  control<QPushButton>(QStringLiteral("ButtonLabelFontA"))->click();
  ASSERT_TRUE(pressOK());
  auto back = dialog->getFrame();
  // Each choice was made on a different component, the style on A, the colour on C and the title
  // font on B, so the coupling is shown to work from any of the three.
  for (int c = 1; c <= 3; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(back->getGridStyle(c), 1);
    EXPECT_EQ(back->getGridColor(c), 0x0000FFu);
    EXPECT_EQ(back->getTitleFont(c)->getSize(), 14);
    EXPECT_EQ(back->getTitleFont(c)->getName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(back->getLabelFont(c)->getName(), QStringLiteral("Symbol"));
    EXPECT_EQ(back->getLabelFont(c)->getSize(), 7);
  }

  // Unticked, each goes to its own component only.
  dialog = std::make_unique<TFormTernFrame>();
  // Uses the same frame again. The defaults expected below, such as style 2 for B, hold only
  // because the first dialog worked without writing into f.
  dialog->setFrame(&f);
  choose(QStringLiteral("ComboBoxGridStyleA"), 1);
  pickers->color.answer(0x00FF00);
  QTest::mouseClick(control<QWidget>(QStringLiteral("PanelGridColorC")), Qt::LeftButton);
  pickers->font.answerWith([](const TFontRequest& r) {
    TGFont chosen = r.font;
    chosen.setSize(14);
    return chosen;
  });
  control<QPushButton>(QStringLiteral("ButtonTitleFontB"))->click();
  ASSERT_TRUE(pressOK());
  back = dialog->getFrame();
  EXPECT_EQ(back->getGridStyle(1), 1);
  EXPECT_EQ(back->getGridStyle(2), 2);
  EXPECT_EQ(back->getGridColor(3), 0x00FF00u);
  // The colour was picked for C, so A keeps the colour of a new frame.
  EXPECT_EQ(back->getGridColor(1), clSilver);
  EXPECT_EQ(back->getTitleFont(2)->getSize(), 14);
  EXPECT_EQ(back->getTitleFont(1)->getSize(), 10);
}

TEST_F(TernFrameDialog, APickedGridColourIsShownAsThePaletteColourTheFileKeeps) {
  struct Case {
    // Colours are compared as plain integers. 0x0000F0 is 240, which is 15 from 0x0000FF and
    // becomes it; 0x010101 is 65793, only 258 from 0x00FFFF, though to the eye it is nearly black.
    TColor picked, kept;
  } const cases[] = {
      {0x0000FF, 0x0000FF}, {0x0000F0, 0x0000FF}, {0xC0C0C1, 0xC0C0C0},
      {0x0000DC, 0x0000FF},  // the palette's own red is written as light red
      {0x010101, 0x00FFFF},  // the nearest entry as an integer, as the file's index is found
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picked);
    dialog = std::make_unique<TFormTernFrame>();
    TGTernFrame f;
    dialog->setFrame(&f);
    pickers->color.answer(c.picked);
    auto* panel = control<TColorPanel>(QStringLiteral("PanelGridColorA"));
    QTest::mouseClick(panel, Qt::LeftButton);
    EXPECT_EQ(panel->color(), c.kept);
    // Reads the pixel in the middle of the drawn panel, since the stored value could be right
    // while the panel still shows the old colour.
    EXPECT_EQ(panel->grab().toImage().pixelColor(panel->width() / 2, panel->height() / 2), toQColor(c.kept));
  }
  // Cancelled: nothing changes.
  pickers->color.cancel();
  // Works on the form left by the last case, where only A's colour was picked, so B must still
  // have its first colour.
  QTest::mouseClick(control<QWidget>(QStringLiteral("PanelGridColorB")), Qt::LeftButton);
  EXPECT_EQ(control<TColorPanel>(QStringLiteral("PanelGridColorB"))->color(), clSilver);
}

TEST_F(TernFrameDialog, CropIsARequestOfTheCaller) {
  TGTernFrame f;
  dialog->setFrame(&f);
  dialog->setCrop(false);
  dialog->setCropEnabled(false);
  EXPECT_FALSE(check(QStringLiteral("CheckBoxCrop"))->isEnabled());
  // A click on a disabled box does nothing, so the box has to be enabled again before it can be
  // ticked.
  dialog->setCropEnabled(true);
  check(QStringLiteral("CheckBoxCrop"))->click();
  EXPECT_TRUE(dialog->getCrop());
  ASSERT_TRUE(pressOK());
  // The crop wish travels through getCrop alone; the frame handed back must not differ because of
  // it.
  EXPECT_TRUE(dialog->getFrame()->sameSettings(f));
}

TEST_F(TernFrameDialog, ReturnAcceptsEscapeCancelsAndOKIsTheOnlyDefault) {
  for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
    EXPECT_EQ(b->isDefault(), b->objectName() == QLatin1String("OKBtn")) << b->objectName().toStdString();
    // Holds for OK too. An auto-default button would become the default on getting the focus and
    // take Return away from OK.
    EXPECT_FALSE(b->autoDefault()) << b->objectName().toStdString();
  }
  dialog->show();
  QTest::keyClick(edit(QStringLiteral("EditMinB")), Qt::Key_Return);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  // The first form already carries the result Accepted, so Escape is tested on a new one.
  dialog = std::make_unique<TFormTernFrame>();
  dialog->show();
  QTest::keyClick(edit(QStringLiteral("EditTitleC")), Qt::Key_Escape);
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_FALSE(dialog->isVisible());
}

// ---------------------------------------------------------------------------------------------
// Reciprocal square

TEST_F(RecipFrameDialog, OpensOnTheDefaultFrameAndHandsItBackUnchanged) {
  TGRecipFrame f;
  // Shown rounded as 0.12345679 but expected back exactly, as for the triangle. Index 1 is X and 2
  // is Y.
  f.setMin(1, 0.123456789);
  f.setLabel(2, 0.05);
  f.setShowGrid(2, true);
  f.setGridColor(1, 0x0000FF);
  f.getLabelFont(2)->setSize(9);
  f.setFrameStored(true);
  f.rebuild();
  dialog->setCaption(QStringLiteral("Edit Reciprocal Frame"));
  dialog->setFrame(&f);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Edit Reciprocal Frame"));
  EXPECT_EQ(text(QStringLiteral("EditIncX")), QStringLiteral("0.02"));
  EXPECT_EQ(text(QStringLiteral("EditMinX")), QStringLiteral("0.12345679"));
  EXPECT_EQ(text(QStringLiteral("EditLabelY")), QStringLiteral("0.05"));
  EXPECT_FALSE(check(QStringLiteral("CheckBoxGridX"))->isChecked());
  EXPECT_TRUE(check(QStringLiteral("CheckBoxGridY"))->isChecked());
  EXPECT_TRUE(check(QStringLiteral("CheckBoxStored"))->isChecked());
  // Looked up directly, because the control helper would record a failure for a missing control,
  // and here its absence is what is wanted.
  EXPECT_EQ(dialog->findChild<QCheckBox*>(QStringLiteral("CheckBoxPercent")), nullptr);
  EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("EditTitleX")), nullptr);
  ASSERT_TRUE(pressOK());
  EXPECT_TRUE(dialog->getFrame()->sameSettings(f));
}

TEST_F(RecipFrameDialog, RefusedFieldsAndLimitsAreReportedForTheirAxis) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> typed;
    const char* message;
    const char* focus;
  } const cases[] = {
      {{{"EditMinX", "abc"}}, "X(min) value is not valid!", "EditMinX"},
      {{{"EditIncY", "-1"}}, "Y(inc) value is not valid!", "EditIncY"},
      {{{"EditGridX", "0"}}, "X(grid) value is not valid!", "EditGridX"},
      {{{"EditMinY", "1"}}, "Y(min) must be lower than Y(max)!", "EditMinY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // No frame is set, so the checks run against the values a new form starts with, and a single
    // typed field is enough to provoke each message.
    dialog = std::make_unique<TFormRecipFrame>();
    msgs->clear();
    for (const auto& [field, t] : c.typed) type(QString::fromLatin1(field), QString::fromLatin1(t));
    EXPECT_FALSE(pressOK());
    // One message in all: the first fault ends the checking.
    EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
    EXPECT_EQ(dialog->focusWidget(), edit(QString::fromLatin1(c.focus)));
    dialog->hide();
  }
}

// Differs from the triangle, where a picked colour goes to every component: here the style and the
// number font are shared by both axes, but a colour stays with its own.
TEST_F(RecipFrameDialog, AllCouplesStylesAndNumberFontsButNotColours) {
  TGRecipFrame f;
  dialog->setFrame(&f);
  check(QStringLiteral("CheckBoxAllY"))->click();
  EXPECT_TRUE(check(QStringLiteral("CheckBoxAllX"))->isChecked());
  // Chosen on Y while the font button pressed later belongs to X, so the coupling is tested in
  // both directions.
  choose(QStringLiteral("ComboBoxGridStyleY"), 3);
  EXPECT_EQ(combo(QStringLiteral("ComboBoxGridStyleX"))->currentText(), QStringLiteral("DashDot"));
  pickers->color.answer(0x00FF00);
  QTest::mouseClick(control<QWidget>(QStringLiteral("PanelGridColorX")), Qt::LeftButton);
  pickers->font.answerWith([](const TFontRequest& r) {
    TGFont chosen = r.font;
    chosen.setSize(11);
    return chosen;
  });
  control<QPushButton>(QStringLiteral("ButtonLabelFontX"))->click();
  ASSERT_TRUE(pressOK());
  const auto back = dialog->getFrame();
  EXPECT_EQ(back->getGridStyle(1), 3);
  EXPECT_EQ(back->getGridStyle(2), 3);
  EXPECT_EQ(back->getGridColor(1), 0x00FF00u);
  // The boxes are still ticked, yet Y keeps the colour of a new frame after the pick on X.
  EXPECT_EQ(back->getGridColor(2), clSilver);
  EXPECT_EQ(back->getLabelFont(1)->getSize(), 11);
  EXPECT_EQ(back->getLabelFont(2)->getSize(), 11);
}

}  // namespace
