// The coordinate group of the label, symbol and bitmap dialogs, on a small form of its own
// controls and a small ternary figure: filling, exact values back, the checks at OK, the live
// third field and the switch between Cartesian and ternary entry.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <memory>

#include "dialogs/CoordinateGroup.h"
#include "document/GFigure.h"
#include "frames/GTernFrame.h"
#include "objects/GLabel.h"
#include "objects/GPoint.h"
#include "platform/Numbers.h"
#include "support/GermanLocale.h"
#include "support/ScriptedMessages.h"

namespace {

// A bare form with the seven named controls the group works on, and a label that belongs to a
// figure with a ternary frame. Tests put a position into the label, load it into the group, change
// fields, then read the result through the fields, through apply into a second label, or from the
// loaded label itself. The group is declared after the form, so it is destroyed while the controls
// still exist.
struct CoordinateFixture : ::testing::Test {
  TMessageScope msgs;
  TGFigure figure;
  QWidget form;
  std::unique_ptr<TCoordinateGroup> group;
  TGLabel label;

  CoordinateFixture() {
    TGTernFrame triangle;
    figure.setTernFrame(&triangle);
    auto* grid = new QGridLayout(&form);
    int row = 0;
    // The names LabelX to LabelZ and EditX to EditZ are the only link between the group and these
    // controls, since the group is given nothing but the form. They must be set before the group
    // is built.
    for (const char* name : {"X", "Y", "Z"}) {
      auto* caption = new QLabel(&form);
      caption->setObjectName(QStringLiteral("Label") + QLatin1String(name));
      auto* edit = new QLineEdit(&form);
      edit->setObjectName(QStringLiteral("Edit") + QLatin1String(name));
      grid->addWidget(caption, row, 0);
      grid->addWidget(edit, row++, 1);
    }
    auto* box = new QCheckBox(QStringLiteral("enter in ternary coordinates"), &form);
    box->setObjectName(QStringLiteral("CheckBoxTernary"));
    grid->addWidget(box, row, 0, 1, 2);
    group = std::make_unique<TCoordinateGroup>(&form);
    // The group reaches the figure through the loaded label; without this link the ternary box
    // would be disabled.
    label.setMother(&figure);
  }

  // Gives null when no line edit has that name; text relies on this to go on to the labels.
  QLineEdit* edit(const char* name) { return form.findChild<QLineEdit*>(QString::fromLatin1(name)); }
  QString text(const char* name) {
    if (auto* e = edit(name)) return e->text();
    return form.findChild<QLabel*>(QString::fromLatin1(name))->text();
  }
  QCheckBox* box() { return form.findChild<QCheckBox*>(QStringLiteral("CheckBoxTernary")); }
  // What a person typing the whole text would leave: the text and one edit notice.
  void type(const char* name, const QString& t) {
    QLineEdit* e = edit(name);
    e->setText(t);
    // setText does not emit textEdited, so the notice is sent by hand. Tests that call setText
    // directly change a field without making the group recompute the third one or complain.
    emit e->textEdited(t);
  }
  // The label is complete before load, because load fills the fields and the box from what the
  // label holds at that moment.
  void loadCartesian(double x, double y) {
    label.setXY(x, y);
    label.setTernaryCoordinates(false);
    group->showTernaryOption(true);
    group->load(&label);
  }
  void loadTernary(double a, double b, double c) {
    label.setABC(a, b, c);
    label.setTernaryCoordinates(true);
    group->showTernaryOption(true);
    group->load(&label);
  }
};

TEST_F(CoordinateFixture, FillsTheFieldsAndTheirLabelsForEachKindOfPosition) {
  // Ordinary values show at most eight decimals, so -0.0000123456789 reads -0.00001235, while very
  // large and very small ones switch to an exponent. A Cartesian position leaves the third field
  // at 0 and its caption empty.
  const struct {
    bool ternary;
    double a, b, c;
    const char* shown[3];
    const char* labels[3];
  } cases[] = {
      {false, 2.5, 0, 0, {"2.5", "0", "0"}, {"X", "Y", ""}},
      {false, 12345678, 0.00000005, 0, {"1.23456780E+07", "5.00000000E-08", "0"}, {"X", "Y", ""}},
      {false, -0.0000123456789, 150, 0, {"-0.00001235", "150", "0"}, {"X", "Y", ""}},
      {true, 0.2, 0.3, 0.5, {"0.2", "0.3", "0.5"}, {"X(A)", "X(B)", "X(C)"}},
      {true, 1.0 / 3, 1.0 / 3, 1.0 / 3, {"0.33333333", "0.33333333", "0.33333333"}, {"X(A)", "X(B)", "X(C)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown[0]);
    if (c.ternary)
      loadTernary(c.a, c.b, c.c);
    else
      loadCartesian(c.a, c.b);
    EXPECT_EQ(box()->isChecked(), c.ternary);
    EXPECT_EQ(group->isTernaryEntry(), c.ternary);
    const char* edits[] = {"EditX", "EditY", "EditZ"};
    const char* labels[] = {"LabelX", "LabelY", "LabelZ"};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(text(edits[i]), QString::fromLatin1(c.shown[i])) << i;
      EXPECT_EQ(text(labels[i]), QString::fromLatin1(c.labels[i])) << i;
    }
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("LabelZ"))->isEnabled(), c.ternary);
    EXPECT_TRUE(edit("EditZ")->isReadOnly());

    // Untouched fields give back the stored values, not their rounded display.
    TGLabel out;
    // Starts from a position that no case uses, so an apply that wrote nothing would be noticed.
    out.setXY(-1, -1);
    group->apply(out);
    if (c.ternary) {
      EXPECT_TRUE(out.hasTernaryCoordinates());
      // Compared exactly on purpose: a third reads 0.33333333 in the field, and parsing that text
      // back would not give the stored value.
      EXPECT_EQ(out.getXA(), c.a);
      EXPECT_EQ(out.getXB(), c.b);
      EXPECT_EQ(out.getXC(), c.c);
    } else {
      EXPECT_FALSE(out.hasTernaryCoordinates());
      EXPECT_EQ(out.getX(), c.a);
      EXPECT_EQ(out.getY(), c.b);
    }
  }
  EXPECT_EQ(msgs->count(), 0);
}

TEST_F(CoordinateFixture, TheTernaryBoxIsShownOnRequestAndEnabledOnlyWithAFigure) {
  // The form is never shown in this test, so isHidden is used: it tells whether the box itself was
  // hidden, whatever its parent's state.
  EXPECT_TRUE(box()->isHidden());
  group->load(&label);
  EXPECT_TRUE(box()->isHidden());
  group->showTernaryOption(true);
  EXPECT_FALSE(box()->isHidden());
  EXPECT_TRUE(box()->isEnabled());
  EXPECT_EQ(group->figure(), &figure);

  // A label without a mother leads to no figure, and so to nothing that could convert its
  // position. The box stays on show but disabled.
  TGLabel orphan;
  orphan.setXY(0.3, 0.2);
  group->load(&orphan);
  EXPECT_FALSE(box()->isHidden());
  EXPECT_FALSE(box()->isEnabled());
  box()->click();  // even when clicked in code, nothing changes its meaning
  EXPECT_FALSE(box()->isChecked());
  EXPECT_EQ(text("LabelX"), QStringLiteral("X"));
  EXPECT_EQ(text("EditX"), QStringLiteral("0.3"));
  group->showTernaryOption(false);
  EXPECT_TRUE(box()->isHidden());
}

TEST_F(CoordinateFixture, ChecksAtOkNameTheFirstBadFieldAndFocusIt) {
  // When both fields are bad only X is named. A decimal comma, a number too large for a double,
  // inf and nan are refused; blanks around a number, a minus sign and an exponent are accepted.
  const struct {
    bool ternary;
    const char* x;
    const char* y;
    const char* badField;  // nullptr: all good
    const char* message;
  } cases[] = {
      {false, "abc", "def", "EditX", "X value is not valid!"},
      {false, "1", "", "EditY", "Y value is not valid!"},
      {false, "0,5", "1", "EditX", "X value is not valid!"},
      {false, "1e999", "1", "EditX", "X value is not valid!"},
      {false, "inf", "1", "EditX", "X value is not valid!"},
      {false, " 0.5 ", "-2e3", nullptr, nullptr},
      {true, "0.1", "nan", "EditY", "Y value is not valid!"},
      {true, "0.1", "0.2", nullptr, nullptr},
  };
  form.show();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.x) + " / " + c.y);
    msgs->clear();
    if (c.ternary)
      loadTernary(0.2, 0.3, 0.5);
    else
      loadCartesian(1, 2);
    // Set without an edit notice, so the third field keeps its loaded 0.5. The last case therefore
    // passes with 0.1 + 0.2 + 0.5 = 0.8: the check asks for numbers, not for a sum of 1.
    edit("EditX")->setText(QString::fromLatin1(c.x));
    edit("EditY")->setText(QString::fromLatin1(c.y));
    // firstError only finds the problem; check is the one that shows the message and moves the
    // focus. That is why the message count is still 1 after both have run.
    const std::optional<TCoordinateError> error = group->firstError();
    if (!c.badField) {
      EXPECT_FALSE(error);
      EXPECT_TRUE(group->check());
      EXPECT_EQ(msgs->count(), 0);
      continue;
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(error->field, edit(c.badField));
    EXPECT_EQ(error->message, QString::fromLatin1(c.message));
    EXPECT_FALSE(group->check());
    ASSERT_EQ(msgs->count(), 1);
    EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
    EXPECT_EQ(msgs->last().text, QString::fromLatin1(c.message));
    // Asks the form, not the application, for its focus widget, so the result does not depend on
    // the test window being the active one.
    EXPECT_EQ(form.focusWidget(), edit(c.badField));
    // The whole text is selected, so the user's next key replaces the bad value.
    EXPECT_EQ(edit(c.badField)->selectedText(), edit(c.badField)->text());
    EXPECT_EQ(text("EditX"), QString::fromLatin1(c.x));  // nothing typed is lost
  }

  // A third value that is no number, in ternary entry only.
  loadTernary(0.2, 0.3, 0.5);
  // Read-only fields still accept setText, which is how the third field can be made unreadable
  // here.
  edit("EditZ")->setText(QStringLiteral("?"));
  ASSERT_TRUE(group->firstError());
  EXPECT_EQ(group->firstError()->message, QStringLiteral("Z value is not valid!"));
  EXPECT_EQ(group->firstError()->field, edit("EditZ"));
}

TEST_F(CoordinateFixture, EditedFieldsAreReadWithTheProgramsSeparatorEvenUnderAGermanLocale) {
  TGermanLocale german;
  // The locale may not be installed on the machine; the test then skips, since it would prove
  // nothing.
  if (!german.active()) GTEST_SKIP() << german.reason().toStdString();
  loadCartesian(0.25, 1.5);
  EXPECT_EQ(text("EditX"), QStringLiteral("0.25"));
  EXPECT_EQ(text("EditY"), QStringLiteral("1.5"));
  edit("EditX")->setText(QStringLiteral("0.5"));
  EXPECT_FALSE(group->firstError());
  TGLabel out;
  group->apply(out);
  EXPECT_EQ(out.getX(), 0.5);
  // Y was not touched, so it comes back from the stored value, while X is parsed from the new text
  // with a point.
  EXPECT_EQ(out.getY(), 1.5);
  // The comma is refused even though it is the decimal sign of the active locale.
  edit("EditX")->setText(QStringLiteral("0,5"));
  ASSERT_TRUE(group->firstError());
  EXPECT_EQ(group->firstError()->message, QStringLiteral("X value is not valid!"));
}

TEST_F(CoordinateFixture, TheThirdFieldFollowsEveryEditOfTheFirstTwo) {
  // Each case starts again from 0.2, 0.3, 0.5, and the third field becomes 1 minus the other two:
  // typing 0.1 into Y gives 1 - 0.2 - 0.1 = 0.7. An empty field, a lone point and a negative value
  // leave it at 0.5. Text that is no number counts as 0 and gives 0.7. A sum above 1 is allowed to
  // turn it negative without a message: 1 - 1.5 - 0.3 = -0.8.
  const struct {
    const char* field;
    const char* typed;
    const char* z;  // the third field after the edit
    const char* message;
    // Compared only when a message is expected; in the other rows it is a filler.
    TMsgKind kind;
  } cases[] = {
      {"EditX", "0.2", "0.5", nullptr, TMsgKind::Error},
      {"EditY", "0.1", "0.7", nullptr, TMsgKind::Error},
      {"EditX", " 0.25 ", "0.45", nullptr, TMsgKind::Error},
      {"EditX", "0.", "0.7", nullptr, TMsgKind::Error},
      {"EditX", "", "0.5", nullptr, TMsgKind::Error},     // no box while a field is empty
      {"EditX", ".", "0.5", nullptr, TMsgKind::Error},
      {"EditX", "-0.1", "0.5", "Negative value not permitted.", TMsgKind::Warning},
      {"EditX", "abc", "0.7", "Invalid value!", TMsgKind::Error},  // counts as 0
      {"EditX", "0,2", "0.7", "Invalid value!", TMsgKind::Error},
      {"EditX", "1.5", "-0.8", nullptr, TMsgKind::Error},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " '" + c.typed + "'");
    msgs->clear();
    loadTernary(0.2, 0.3, 0.5);
    type(c.field, QString::fromLatin1(c.typed));
    EXPECT_EQ(text("EditZ"), QString::fromLatin1(c.z));
    if (c.message) {
      ASSERT_EQ(msgs->count(), 1);
      EXPECT_EQ(msgs->last().text, QString::fromLatin1(c.message));
      EXPECT_EQ(msgs->last().kind, c.kind);
    } else {
      EXPECT_EQ(msgs->count(), 0);
    }
  }

  // The other field falls back to the value just read when it is no number.
  loadTernary(0.2, 0.3, 0.5);
  // X is then read as 0.25 and that value also serves for Y, so the third becomes 1 - 0.25 - 0.25
  // = 0.5. Taking the unreadable Y as 0 would give 0.75.
  edit("EditY")->setText(QStringLiteral("x"));
  type("EditX", QStringLiteral("0.25"));
  EXPECT_EQ(text("EditZ"), QStringLiteral("0.5"));

  // Cartesian entry leaves the third field alone.
  msgs->clear();
  loadCartesian(1, 2);
  type("EditX", QStringLiteral("-5"));
  EXPECT_EQ(text("EditZ"), QStringLiteral("0"));
  EXPECT_EQ(msgs->count(), 0);
}

TEST_F(CoordinateFixture, TheComputedThirdValueIsKeptExactly) {
  // The first value has more digits than its field can show, so an error from using the displayed
  // 0.00001235 would be visible in the result.
  loadTernary(0.0000123456789, 0.5, 0.4999876543211);
  type("EditY", QStringLiteral("0.25"));
  EXPECT_EQ(text("EditZ"), QStringLiteral("0.74998765"));
  TGLabel out;
  group->apply(out);
  EXPECT_EQ(out.getXA(), 0.0000123456789);
  EXPECT_EQ(out.getXB(), 0.25);
  // Exact equality needs the same subtractions in the same order as the group makes them, because
  // another order may round the last bit differently.
  EXPECT_EQ(out.getXC(), 1 - 0.0000123456789 - 0.25);
}

TEST_F(CoordinateFixture, SwitchingConvertsThePositionThroughTheFigure) {
  const double X = 0.45, Y = 0.3;
  loadCartesian(X, Y);
  box()->click();
  // The expected shares come from the same conversion functions the group is held to, which is why
  // the comparisons below can be exact.
  const double a = ::ternaryFromXY(1, X, Y), b = ::ternaryFromXY(2, X, Y), c = ::ternaryFromXY(3, X, Y);
  // All three shares must be positive, so that the chosen point lies inside the triangle and the
  // switch is an ordinary one.
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  ASSERT_GT(c, 0);
  // The switch writes into the loaded label at once, without waiting for apply.
  EXPECT_TRUE(label.hasTernaryCoordinates());
  EXPECT_EQ(label.getXA(), a);
  EXPECT_EQ(label.getXB(), b);
  EXPECT_EQ(label.getXC(), c);
  EXPECT_EQ(text("LabelX"), QStringLiteral("X(A)"));
  EXPECT_EQ(text("LabelZ"), QStringLiteral("X(C)"));
  // Formatted with the fields' own pattern, since the shares are not round numbers that could be
  // written out here.
  EXPECT_EQ(text("EditX"), formatNumber(a, QStringLiteral("0.########;;0")));
  EXPECT_EQ(text("EditZ"), formatNumber(c, QStringLiteral("0.########;;0")));
  TGLabel out;
  group->apply(out);
  EXPECT_EQ(out.getXA(), a);
  EXPECT_EQ(out.getXC(), c);

  box()->click();
  EXPECT_FALSE(label.hasTernaryCoordinates());
  // Converting back must start from the exact shares, not from the eight decimals on display. Only
  // the round trip as a whole needs a tolerance.
  EXPECT_EQ(label.getX(), ::xyFromTernary(1, a, b, c));
  EXPECT_EQ(label.getY(), ::xyFromTernary(2, a, b, c));
  EXPECT_NEAR(label.getX(), X, 1e-12);
  EXPECT_NEAR(label.getY(), Y, 1e-12);
  EXPECT_EQ(text("LabelX"), QStringLiteral("X"));
  EXPECT_EQ(text("LabelZ"), QString());
  EXPECT_EQ(text("EditX"), QStringLiteral("0.45"));
  EXPECT_EQ(text("EditZ"), QStringLiteral("0"));
  EXPECT_EQ(msgs->count(), 0);

  // A field that is no number stops the switch with its message.
  edit("EditY")->setText(QStringLiteral("y?"));
  // A click toggles the box before the group can object, so the group has to take the tick back.
  box()->click();
  EXPECT_FALSE(box()->isChecked());
  EXPECT_FALSE(label.hasTernaryCoordinates());
  EXPECT_EQ(text("LabelX"), QStringLiteral("X"));
  // Exactly one message: taking the tick back must not start a second switch that would complain
  // again.
  EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Y value is not valid!")});
  EXPECT_EQ(form.focusWidget(), edit("EditY"));
}

TEST_F(CoordinateFixture, AClickInAFieldSelectsItsWholeText) {
  loadCartesian(12.5, 3);
  // The fields need their laid-out size for the click position below, so the form is shown first.
  form.show();
  for (const char* name : {"EditX", "EditY", "EditZ"}) {
    QLineEdit* e = edit(name);
    // Clears any selection left over from loading or from an earlier click, so the one found
    // afterwards is due to this click.
    e->deselect();
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(3, e->height() / 2));
    EXPECT_EQ(e->selectedText(), e->text()) << name;
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(3, e->height() / 2));  // again, inside the selection
    EXPECT_EQ(e->selectedText(), e->text()) << name;
  }
}

}  // namespace
