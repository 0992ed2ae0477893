// The paste dialog: its look, its choice, Return and Escape, and its entry point.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "dialogs/DialogSeams.h"
#include "dialogs/form_PasteAs.h"

namespace {

// Drives the paste dialog both as a plain widget and through its modal entry point, pasteAsDialog.
// Controls are found by object name, so renaming one in the form breaks these tests. The entry
// point blocks until the dialog closes; runSeam therefore queues the user's action first and
// returns the answer: 0 for symbol, 1 for line, -1 for nothing pasted.
template <class W>
W* control(QWidget& dialog, const char* name) {
  W* w = dialog.findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Runs the entry point and, once its dialog is up, does what `act` does to it.
int runSeam(const std::function<void(QWidget&)>& act) {
  // Must be queued before the entry point is called: the zero timer fires inside the dialog's own
  // event loop, when the dialog is the active modal widget.
  QTimer::singleShot(0, [act] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), QStringLiteral("TFormPaste"));
    act(*dialog);
  });
  return pasteAsDialog(nullptr);
}

}  // namespace

TEST(PasteAs, LooksAsDescribedWithSymbolPreselected) {
  TFormPaste dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("FormPaste"));
  auto* group = control<QGroupBox>(dialog, "RadioGroupPasteAs");
  EXPECT_EQ(group->title(), QStringLiteral("Paste as : "));
  EXPECT_EQ(group->toolTip(), QStringLiteral("Paste clipboard as symbol or line"));
  EXPECT_EQ(control<QRadioButton>(dialog, "RadioButtonSymbol")->text(), QStringLiteral("symbol"));
  EXPECT_EQ(control<QRadioButton>(dialog, "RadioButtonLine")->text(), QStringLiteral("line"));
  EXPECT_TRUE(control<QRadioButton>(dialog, "RadioButtonSymbol")->isChecked());
  EXPECT_TRUE(control<QPushButton>(dialog, "OKBtn")->isDefault());
  EXPECT_EQ(control<QPushButton>(dialog, "CancelBtn")->text(), QStringLiteral("Cancel"));
  EXPECT_EQ(dialog.getChoice(), 0);
  control<QRadioButton>(dialog, "RadioButtonLine")->click();
  EXPECT_EQ(dialog.getChoice(), 1);
  // The line button is still checked from the click above, so load(0) has to move the choice back
  // to symbol. A number that is no choice, such as 7, also ends up as symbol.
  dialog.load(0);
  EXPECT_EQ(dialog.apply(), 0);
  dialog.load(7);
  EXPECT_EQ(dialog.apply(), 0);
}

TEST(PasteAs, ReturnTakesTheChoiceAndEscapePastesNothing) {
  struct Case {
    const char* what;
    std::function<void(QWidget&)> act;
    int answer;
  };
  // Each row opens a new dialog. The last one answers 0 although earlier rows chose the line, so
  // no choice is carried over.
  const Case cases[] = {
      {"Return", [](QWidget& d) { QTest::keyClick(&d, Qt::Key_Return); }, 0},
      {"line, then Return",
       [](QWidget& d) {
         control<QRadioButton>(d, "RadioButtonLine")->click();
         QTest::keyClick(&d, Qt::Key_Return);
       },
       1},
      {"line, then Escape",
       [](QWidget& d) {
         control<QRadioButton>(d, "RadioButtonLine")->click();
         QTest::keyClick(&d, Qt::Key_Escape);
       },
       -1},
      {"Cancel", [](QWidget& d) { control<QPushButton>(d, "CancelBtn")->click(); }, -1},
      {"OK", [](QWidget& d) { control<QPushButton>(d, "OKBtn")->click(); }, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(runSeam(c.act), c.answer) << c.what;
}
