// The label commands of the main window with the real label dialog, worked by its controls:
// F2 adds a label at the point last clicked, a double click on a label edits it, and Cancel
// leaves the figure as it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "FormToolsFixture.h"
#include "app/PaintBox.h"
#include "dialogs/form_label.h"
#include "objects/GLabel.h"
#include "platform/Numbers.h"
#include "support/ModalDialogs.h"
#include "support/SameLabel.h"
#include "support/ScriptedPickers.h"

namespace {

// Runs the label commands through real mouse and key events on the main window's drawing surface.
// Each test first hands whenModal a handler for the coming dialog, then triggers the command that
// opens it, and checks the figure once the command has returned. Handlers capture locals by
// reference, so those locals must live until then.
class LabelCommands : public FormToolsFixture {
 protected:
  void SetUp() override {
    FormToolsFixture::SetUp();
    openUnitFrame(false);
  }

  TGFigure* figure() const { return form->getFigure(); }
  void click(QPoint p) { QTest::mouseClick(form->PaintBoxMain, Qt::LeftButton, {}, p); }
  // Plays the whole sequence of a user's double click: press and release, the double-click event,
  // then its release.
  void doubleClick(QPoint p) {
    click(p);
    QTest::mouseDClick(form->PaintBoxMain, Qt::LeftButton, {}, p);
    QTest::mouseRelease(form->PaintBoxMain, Qt::LeftButton, {}, p);
  }
  // Works by key events rather than setText, so the field reports a user's edit (textEdited).
  // Without the select and delete, the typed text would join what the field already holds.
  static void retype(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  static QLineEdit* textField(TFormLabel& d) {
    return namedControl<QComboBox>(d, "ComboBoxText")->lineEdit();
  }
  static void pressOK(TFormLabel& d) { QTest::mouseClick(namedControl<QPushButton>(d, "OKBtn"), Qt::LeftButton); }

  // As a member it is in place before SetUp runs and lasts until the fixture is destroyed.
  TPickerScope pickers;
};

}  // namespace

TEST_F(LabelCommands, F2AddsALabelAtTheLastClickedPoint) {
  EXPECT_EQ(form->AddText->shortcut(), QKeySequence(Qt::Key_F2));
  click(pixelOf(0.25, 0.75));
  // A click lands on a whole pixel, so the point is only near (0.25, 0.75). The later checks
  // compare with these values, not with the round numbers.
  const double X = figure()->getMouseWorldX(), Y = figure()->getMouseWorldY();
  EXPECT_NEAR(X, 0.25, 0.002);
  whenModal<TFormLabel>([&](TFormLabel& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Add Label"));
    EXPECT_EQ(namedControl<QLineEdit>(d, "EditX")->text(), formatNumber(X, TFormLabel::kCoordinateFormat));
    EXPECT_EQ(namedControl<QLineEdit>(d, "EditY")->text(), formatNumber(Y, TFormLabel::kCoordinateFormat));
    EXPECT_EQ(textField(d)->text(), QString());  // nothing selected: one empty choice
    retype(textField(d), QStringLiteral("L + Fe{3}C"));
    pressOK(d);
  });
  form->AddText->trigger();
  ASSERT_EQ(figure()->getItemCount(), 1);
  const auto* label = dynamic_cast<const TGLabel*>(figure()->getItem(1));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getText(), QStringLiteral("L + Fe{3}C"));
  // Exact equality: the label must get the clicked point itself, though the dialog shows it as
  // formatted text.
  EXPECT_EQ(label->getX(), X);
  EXPECT_EQ(label->getY(), Y);
  EXPECT_TRUE(label->isStored());
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(label->getMother(), figure());
  EXPECT_EQ(msgs->count(), 0);

  // Cancelled, nothing is added.
  whenModal<TFormLabel>([](TFormLabel& d) { QTest::keyClick(textField(d), Qt::Key_Escape); });
  form->AddText->trigger();
  EXPECT_EQ(figure()->getItemCount(), 1);
}

TEST_F(LabelCommands, ADoubleClickOnALabelEditsItAndCancelLeavesIt) {
  TGLabel added;
  added.setText(QStringLiteral("Liquid"));
  added.setXY(0.4, 0.6);
  // 33.333... has no finite decimal form, so an angle read back from a field's text would differ
  // from this one.
  added.setAngle(100.0 / 3);
  added.setFontSize(14);
  added.setStored(true);
  figure()->addItem(&added);
  form->layoutFigure();
  auto* label = dynamic_cast<TGLabel*>(figure()->getItem(1));
  ASSERT_NE(label, nullptr);
  TGLabel before;
  // A separate copy of the values, to compare with after the dialogs have worked on the label.
  before.assign(label);

  whenModal<TFormLabel>([](TFormLabel& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Edit Label"));
    EXPECT_EQ(textField(d)->text(), QStringLiteral("Liquid"));
    retype(textField(d), QStringLiteral("gone"));
    QTest::mouseClick(namedControl<QPushButton>(d, "CancelBtn"), Qt::LeftButton);
  });
  doubleClick(pixelOf(0.4, 0.6));
  expectSameLabel(*label, before);
  EXPECT_EQ(figure()->getItemCount(), 1);

  // OK without a change keeps every value exactly, the long angle included.
  whenModal<TFormLabel>([](TFormLabel& d) { pressOK(d); });
  doubleClick(pixelOf(0.4, 0.6));
  expectSameLabel(*label, before);

  whenModal<TFormLabel>([](TFormLabel& d) {
    retype(textField(d), QStringLiteral("Solid"));
    retype(namedControl<QLineEdit>(d, "EditX"), QStringLiteral("0.5"));
    pressOK(d);
  });
  // The label is still at (0.4, 0.6) here; the new X takes effect only with OK.
  doubleClick(pixelOf(0.4, 0.6));
  EXPECT_EQ(label->getText(), QStringLiteral("Solid"));
  EXPECT_EQ(label->getX(), 0.5);
  // Only the text and X were retyped, so Y must still equal 0.6 exactly.
  EXPECT_EQ(label->getY(), 0.6);
  EXPECT_EQ(label->getFontSize(), 14);
  EXPECT_EQ(label->getMother(), figure());
  EXPECT_EQ(figure()->getItemCount(), 1);
}
