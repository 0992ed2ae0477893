// The bitmap properties dialog: its first look, the height and size estimate that follow the
// width, the error for a width that is no integer, and the answers it hands back.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/form_BmpDlg.h"
#include "frames/GFrame.h"
#include "support/ScriptedMessages.h"

namespace {

// Each test gets its own dialog, frame and message recorder. The dialog starts without the frame:
// a test hands it over with setFrame or load, and until then typing a width computes nothing. The
// scripted messages stand in for message boxes, so a test can count them and read their text.
struct BmpDlgFixture : ::testing::Test {
  TMessageScope msgs;
  TOKBottomDlgBitmap dialog;
  TGFrame frame;

  // A wrong name or type fails the test but still returns null, and the callers dereference the
  // result at once, so the name must match the control's object name exactly.
  template <class W>
  W* control(const char* name) {
    W* w = dialog.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Looks for a line edit first and a label second, so one helper reads both the input fields and
  // the computed captions.
  QString text(const char* name) {
    if (auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(name))) return edit->text();
    if (auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name))) return label->text();
    ADD_FAILURE() << "no control " << name;
    return {};
  }
  // setText emits textChanged but not textEdited, so these tests rely on the dialog reacting to
  // changes made in code as well.
  void typeWidth(const QString& t) { control<QLineEdit>("EditWidth")->setText(t); }
};

}  // namespace

TEST_F(BmpDlgFixture, StartsAsDescribedAndKeepsItsNumbersWithoutAFrame) {
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Bitmap Properties"));
  EXPECT_EQ(text("LabelXLength"), QStringLiteral("217 mm"));
  EXPECT_EQ(text("LabelYLength"), QStringLiteral("150 mm"));
  EXPECT_EQ(text("EditWidth"), QStringLiteral("640"));
  EXPECT_EQ(text("EditHeight"), QStringLiteral("504"));
  EXPECT_TRUE(control<QLineEdit>("EditHeight")->isReadOnly());
  // This is the text before anything is computed: the same 640 by 504 pixels in colour come to 630
  // KB once a frame is loaded.
  EXPECT_EQ(text("LabelSizeEstimate"), QStringLiteral("1000 KB"));
  // The doubled ampersand is Qt's escape for a literal one; a single one would mark a shortcut
  // key.
  EXPECT_EQ(control<QGroupBox>("RadioGroupColor")->title(), QStringLiteral("Color/Black && White"));
  EXPECT_TRUE(control<QRadioButton>("RadioButtonColor")->isChecked());
  EXPECT_FALSE(dialog.isMonochrome());
  // The dialog is not shown yet, so isVisible would be false for every control. isHidden is true
  // only for a control that was hidden itself.
  EXPECT_TRUE(control<QGroupBox>("RadioGroupPixelsPerInch")->isHidden());

  // Without a frame there are no lengths to derive a height from, so even a valid new width leaves
  // both numbers alone.
  typeWidth(QStringLiteral("1000"));
  EXPECT_EQ(text("EditHeight"), QStringLiteral("504"));
  EXPECT_EQ(text("LabelSizeEstimate"), QStringLiteral("1000 KB"));
  EXPECT_EQ(msgs->count(), 0);
}

TEST_F(BmpDlgFixture, HeightAndEstimateFollowTheWidthAndTheFrame) {
  struct Case {
    double xLength, yLength;
    const char* width;
    bool monochrome;
    const char* lengths[2];
    const char* height;
    const char* estimate;
  };
  // Colour takes two bytes a pixel and monochrome one bit: 504 * 640 * 2 / 1024 = 630 KB, and 504
  // * 640 / 8 / 1024 = 39.375, shown as 39.4 KB. Lengths and estimates are rounded to one decimal
  // and drop a trailing zero, so 150.04 becomes 150 mm. Blanks around the width are accepted.
  const Case cases[] = {
      {217, 150, "640", false, {"217 mm", "150 mm"}, "504", "630 KB"},
      {217, 150, "640", true, {"217 mm", "150 mm"}, "504", "39.4 KB"},
      {217, 150, " 964 ", false, {"217 mm", "150 mm"}, "759", "1429.1 KB"},
      {100, 50, "300", false, {"100 mm", "50 mm"}, "219", "128.3 KB"},
      {100, 50, "300", true, {"100 mm", "50 mm"}, "219", "8 KB"},  // 8212 bytes
      {217.25, 150.04, "640", false, {"217.3 mm", "150 mm"}, "503", "628.8 KB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.width) + (c.monochrome ? " monochrome" : " colour"));
    TGFrame f;
    f.setXLength(c.xLength);
    f.setYLength(c.yLength);
    TOKBottomDlgBitmap d;
    // Colour and width are set while the dialog has no frame, so the numbers checked below come
    // from load itself. It must keep both settings and not reset them.
    d.findChild<QRadioButton*>(c.monochrome ? "RadioButtonMonochrome" : "RadioButtonColor")->setChecked(true);
    d.findChild<QLineEdit*>("EditWidth")->setText(QString::fromLatin1(c.width));
    d.load(&f);
    EXPECT_EQ(d.findChild<QLabel*>("LabelXLength")->text(), QString::fromLatin1(c.lengths[0]));
    EXPECT_EQ(d.findChild<QLabel*>("LabelYLength")->text(), QString::fromLatin1(c.lengths[1]));
    EXPECT_EQ(d.findChild<QLineEdit*>("EditHeight")->text(), QString::fromLatin1(c.height));
    EXPECT_EQ(d.findChild<QLabel*>("LabelSizeEstimate")->text(), QString::fromLatin1(c.estimate));
    EXPECT_EQ(d.getHeight(), QString::fromLatin1(c.height).toInt());
    EXPECT_EQ(d.isMonochrome(), c.monochrome);
  }
  EXPECT_EQ(msgs->count(), 0);
}

// Here the frame comes through setFrame, without load, and both the width field and the two colour
// buttons must trigger the computation.
TEST_F(BmpDlgFixture, EveryChangeOfWidthOrColourRefreshesOnceAFrameIsGiven) {
  dialog.setFrame(&frame);
  typeWidth(QStringLiteral("964"));
  EXPECT_EQ(text("EditHeight"), QStringLiteral("759"));
  control<QRadioButton>("RadioButtonMonochrome")->click();
  EXPECT_EQ(text("LabelSizeEstimate"), QStringLiteral("89.3 KB"));  // 759 * 964 / 8 bytes
  control<QRadioButton>("RadioButtonColor")->click();
  EXPECT_EQ(text("LabelSizeEstimate"), QStringLiteral("1429.1 KB"));
  // A width of no pixels, or no width at all, leaves the numbers as they were.
  typeWidth(QStringLiteral("0"));
  typeWidth(QString());
  typeWidth(QStringLiteral("  "));
  EXPECT_EQ(text("EditHeight"), QStringLiteral("759"));
  EXPECT_EQ(msgs->count(), 0);
}

TEST_F(BmpDlgFixture, ShowingComputesTheNumbersForTheFrame) {
  frame.setXLength(100);
  frame.setYLength(50);
  dialog.setFrame(&frame);
  // setFrame alone computes nothing; the starting text stays until the dialog is shown.
  EXPECT_EQ(text("EditHeight"), QStringLiteral("504"));
  dialog.show();
  EXPECT_EQ(text("EditHeight"), QStringLiteral("467"));  // 381 / 522 * 640
  dialog.hide();
}

TEST_F(BmpDlgFixture, AWidthThatIsNoIntegerIsReportedAndChangesNothing) {
  dialog.load(&frame);
  // Drops whatever load may have reported, so the count below covers the typed width alone.
  msgs->clear();
  typeWidth(QStringLiteral("abc"));
  ASSERT_EQ(msgs->count(), 1);
  EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
  EXPECT_EQ(msgs->last().text, QStringLiteral(">abc< 'abc' is not a valid integer value"));
  EXPECT_EQ(text("EditHeight"), QStringLiteral("504"));
  // The field still holds abc here, so getWidth must answer with a usable number instead of
  // failing or giving 0.
  EXPECT_EQ(dialog.getWidth(), 640);
  typeWidth(QStringLiteral("12.5"));
  EXPECT_EQ(msgs->last().text, QStringLiteral(">12.5< '12.5' is not a valid integer value"));
  EXPECT_EQ(dialog.getWidth(), 640);
}

TEST_F(BmpDlgFixture, ApplyHandsBackTheAnswers) {
  dialog.load(&frame);
  typeWidth(QStringLiteral("320"));
  control<QRadioButton>("RadioButtonMonochrome")->click();
  const TBitmapRequest r = dialog.apply();
  EXPECT_EQ(r.width, 320);
  // The height follows the width in proportion: 504 / 640 * 320 = 252.
  EXPECT_EQ(r.height, 252);
  EXPECT_TRUE(r.monochrome);
  // Read-only stops the user, not setText. A height that cannot be read gives the fixed 480, not
  // the 252 computed before.
  control<QLineEdit>("EditHeight")->setText(QStringLiteral("?"));
  EXPECT_EQ(dialog.getHeight(), 480);

  // open returns at once, where exec would block until the dialog is closed and the click below
  // would never be reached.
  dialog.open();
  control<QPushButton>("OKBtn")->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  dialog.open();
  control<QPushButton>("CancelBtn")->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}
