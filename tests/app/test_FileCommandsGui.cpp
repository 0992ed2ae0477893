// New, Save As and Open through the menu and the real file dialogs, driven as a person would:
// a name typed, the file type changed in the save dialog, a file chosen in the open dialog. Every
// message box is scripted.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

#include "FormToolsFixture.h"
#include "objects/GLabel.h"

namespace {

using FileCommandsGui = FormToolsFixture;

// Runs action on the file dialog of that name once it is up. Without it within thirty seconds the
// test fails and whatever modal window is up is rejected, so that nothing hangs.
void whenFileDialogShows(const QString& objectName, std::function<void(QFileDialog*)> action) {
  auto* timer = new QTimer;
  timer->setInterval(20);
  const QDeadlineTimer deadline(30000);
  QObject::connect(timer, &QTimer::timeout, [timer, deadline, objectName, action] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (dialog && dialog->objectName() == objectName && dialog->isVisible()) {
      timer->stop();
      timer->deleteLater();
      action(dialog);
      return;
    }
    if (deadline.hasExpired()) {
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << "no dialog " << objectName.toStdString();
      if (auto* other = qobject_cast<QDialog*>(modal)) other->reject();
    }
  });
  timer->start();
}

// Presses the dialog's Save or Open button. The button waits for the dialog's file list, which
// is read in the background and may undo a choice made too early: on a loaded machine the
// choice is made once more (choose) after a second, and after thirty seconds the dialog is
// rejected with a failure, so that nothing hangs.
void pressAccept(QFileDialog* dialog, std::function<void()> choose = {}, int triesLeft = 1500) {
  auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  for (QAbstractButton* button : box ? box->buttons() : QList<QAbstractButton*>()) {
    if (box->buttonRole(button) != QDialogButtonBox::AcceptRole) continue;
    if (button->isEnabled()) {
      button->click();
      return;
    }
    if (triesLeft > 0) {
      if (triesLeft == 1450 && choose) choose();
      QTimer::singleShot(20, dialog, [dialog, choose, triesLeft] { pressAccept(dialog, choose, triesLeft - 1); });
      return;
    }
  }
  ADD_FAILURE() << "no enabled button to accept the dialog";
  static_cast<QDialog*>(dialog)->reject();
}

// Closes any window left modal after the deadline (a stray message box of a file dialog, say),
// so that a fault fails the test instead of hanging it.
void watchForStrayModalWindows(QObject* owner, int deadlineMs) {
  auto* timer = new QTimer(owner);
  timer->setInterval(200);
  const QDeadlineTimer deadline(deadlineMs);
  QObject::connect(timer, &QTimer::timeout, [deadline] {
    if (!deadline.hasExpired()) return;
    if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      ADD_FAILURE() << "a modal window was left open: " << modal->metaObject()->className();
      modal->reject();
    }
  });
  timer->start();
}

QStringList comboTexts(const QComboBox* combo) {
  QStringList out;
  for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
  return out;
}

TEST_F(FileCommandsGui, NewSaveAsAndOpenThroughTheDialogs) {
  const QString directory = QDir(scratchPath(QString())).absolutePath();
  QDir::setCurrent(directory);
  QObject watchdog;
  watchForStrayModalWindows(&watchdog, 60000);

  // New, and one label so that the figure has something to lose.
  form->FileNew->trigger();
  ASSERT_TRUE(form->isFigureOpen());
  TGLabel label;
  label.setText(QStringLiteral("liquid"));
  label.setStored(true);
  label.setX(0.5);
  label.setY(0.5);
  form->getFigure()->addItem(&label);

  // Save As: the name is typed without an extension; the file type goes to "Windows Bitmap" and
  // back, and the name follows each time.
  QString seenTitle, afterBitmap, afterFig, seenDirectory;
  QStringList seenFilters;
  whenFileDialogShows(QStringLiteral("SaveDialogMain"), [&](QFileDialog* dialog) {
    seenTitle = dialog->windowTitle();
    seenDirectory = dialog->directory().absolutePath();
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (!edit || !types) {
      ADD_FAILURE() << "the save dialog has no name box or type list";
      dialog->reject();
      return;
    }
    seenFilters = comboTexts(types);
    edit->setText(QStringLiteral("gui_plot"));
    QTest::keyClick(types, Qt::Key_Down);
    afterBitmap = edit->text();
    QTest::keyClick(types, Qt::Key_Up);
    afterFig = edit->text();
    pressAccept(dialog);
  });
  form->FileSaveAs->trigger();
  EXPECT_EQ(seenTitle, QStringLiteral("Save File"));
  EXPECT_EQ(QFileInfo(seenDirectory).canonicalFilePath(), QFileInfo(directory).canonicalFilePath());
  EXPECT_EQ(seenFilters.mid(0, 4), (QStringList{QStringLiteral("ORVEX figures (*.fig)"),
                                                QStringLiteral("Windows Bitmap (*.bmp)"),
                                                QStringLiteral("Windows Enhanced Metafile (*.emf)"),
                                                QStringLiteral("Windows Metafile (*.wmf)")}));
  EXPECT_EQ(seenFilters.size(), 7);
  EXPECT_EQ(afterBitmap, QStringLiteral("gui_plot.bmp"));
  EXPECT_EQ(afterFig, QStringLiteral("gui_plot.fig"));
  const QString saved = QDir(directory).filePath(QStringLiteral("gui_plot.fig"));
  ASSERT_TRUE(QFileInfo(saved).isFile());
  QFile file(saved);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().startsWith("001FIL"));
  EXPECT_EQ(QFileInfo(form->getFigure()->getName()).canonicalFilePath(), QFileInfo(saved).canonicalFilePath());
  EXPECT_EQ(form->getFigure()->getFileType(), 1);
  EXPECT_EQ(form->statusText(3), form->getFigure()->getName());

  // Open: the figure holds a label, so the close asks first (No), then the file is chosen.
  const QString savedName = form->getFigure()->getName();
  QString openTitle;
  QStringList openFilters;
  whenFileDialogShows(QStringLiteral("OpenDialogMain"), [&](QFileDialog* dialog) {
    openTitle = dialog->windowTitle();
    if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) openFilters = comboTexts(types);
    dialog->selectFile(saved);
    pressAccept(dialog, [dialog, saved] {
      if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) edit->setText(saved);
    });
  });
  msgs->queueAnswer(TMsgAnswer::No);
  form->FileOpen->trigger();
  EXPECT_EQ(openTitle, QStringLiteral("Open File"));
  EXPECT_EQ(openFilters, (QStringList{QStringLiteral("ORVEX figures (*.fig)"),
                                      QStringLiteral("STAVON result files (*.res)"),
                                      QStringLiteral("Ternary figure files (*.ter)"),
                                      QStringLiteral("MOLV figures (*.plo)")}));
  EXPECT_TRUE(form->isFigureOpen());
  ASSERT_EQ(form->getFigure()->getItemCount(), 1);
  EXPECT_EQ(static_cast<TGLabel*>(form->getFigure()->getItem(1))->getText(), QStringLiteral("liquid"));
  EXPECT_EQ(QFileInfo(form->getRecentFiles()[0]).canonicalFilePath(), QFileInfo(saved).canonicalFilePath());
  EXPECT_TRUE(form->PrevFiles[0]->isVisible());

  EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Save current file?  (") + savedName + ")"});
}

}  // namespace
