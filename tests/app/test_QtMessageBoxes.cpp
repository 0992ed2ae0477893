// The message boxes a person answers: Enter gives the first button, Escape the cautious one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "app/QtMessageBoxes.h"

namespace {

// What the box held while it was up, copied out because show() hands back only the answer.
struct TShown {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString text;
  QMessageBox::StandardButtons buttons;
};

// Shows one box and answers it with a key as soon as it is up.
TMsgAnswer answerWithKey(TMsgKind kind, const QString& text, TMsgButtons buttons, int key, TShown& shown) {
  // The timer has to run before show() is called: that call returns only once the box is answered,
  // so the key must come from a tick inside the box's own event loop.
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // A tick that comes too early leaves the timer running, and the next one looks again 10 ms
    // later.
    if (!box || !box->isVisible()) return;
    // Stopped before the key goes out, so one box gets one key.
    poll.stop();
    // Read before the key, which closes the box.
    shown = {box->icon(), box->text(), box->standardButtons()};
    QTest::keyClick(box, Qt::Key(key));
  });
  poll.start();
  TQtMessageBoxes boxes;
  return boxes.show(kind, text, buttons);
}

TEST(QtMessageBoxes, KeysGiveTheExpectedAnswers) {
  struct Case {
    TMsgButtons buttons;
    // Escape gives Cancel where there is one, No for YesNo, and OK when OK is the only button.
    int key;
    TMsgAnswer answer;
    QMessageBox::StandardButtons shownButtons;
  } const cases[] = {
      {TMsgButtons::OK, Qt::Key_Return, TMsgAnswer::OK, QMessageBox::Ok},
      {TMsgButtons::OK, Qt::Key_Escape, TMsgAnswer::OK, QMessageBox::Ok},
      {TMsgButtons::YesNoCancel, Qt::Key_Return, TMsgAnswer::Yes,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
      {TMsgButtons::YesNoCancel, Qt::Key_Escape, TMsgAnswer::Cancel,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
      {TMsgButtons::OKCancel, Qt::Key_Return, TMsgAnswer::OK, QMessageBox::Ok | QMessageBox::Cancel},
      {TMsgButtons::OKCancel, Qt::Key_Escape, TMsgAnswer::Cancel, QMessageBox::Ok | QMessageBox::Cancel},
      {TMsgButtons::YesNo, Qt::Key_Escape, TMsgAnswer::No, QMessageBox::Yes | QMessageBox::No},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so an earlier box's buttons or icon cannot pass for this one's.
    TShown shown;
    const TMsgAnswer a = answerWithKey(TMsgKind::Confirmation, QStringLiteral("Save current file?"), c.buttons,
                                       c.key, shown);
    EXPECT_EQ(a, c.answer) << int(c.buttons) << " key " << c.key;
    EXPECT_EQ(shown.buttons, c.shownButtons) << int(c.buttons);
    EXPECT_EQ(shown.icon, QMessageBox::Question);
  }
}

TEST(QtMessageBoxes, ErrorsShowTheirLinesAndIcon) {
  TShown shown;
  answerWithKey(TMsgKind::Error, QStringLiteral("Missing information...\r\nAbort."), TMsgButtons::OK,
                Qt::Key_Return, shown);
  EXPECT_EQ(shown.icon, QMessageBox::Critical);
  // The CR LF of the message reaches the box as a single LF.
  EXPECT_EQ(shown.text, QStringLiteral("Missing information...\nAbort."));
  // The same TShown serves again: the tick overwrites all three fields, so Critical does not
  // linger.
  answerWithKey(TMsgKind::Warning, QStringLiteral("w"), TMsgButtons::OK, Qt::Key_Return, shown);
  EXPECT_EQ(shown.icon, QMessageBox::Warning);
}

}  // namespace
