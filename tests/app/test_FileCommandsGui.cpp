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
#include <QListView>
#include <QTest>
#include <QTimer>

#include <functional>

#include "FormToolsFixture.h"
#include "app/form_Preview.h"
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

// Clicks a file in the dialog's list as a person would, once the list, which is read in the
// background, shows it.
void clickFile(QFileDialog* dialog, const QString& name) {
  auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
  if (!view) {
    ADD_FAILURE() << "the open dialog has no file list";
    return;
  }
  QModelIndex found;
  const bool listed = QTest::qWaitFor([&] {
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row) {
      const QModelIndex index = view->model()->index(row, 0, root);
      if (index.data().toString() == name) found = index;
    }
    return found.isValid();
  });
  if (!listed) {
    ADD_FAILURE() << "no " << name.toStdString() << " in the file list";
    return;
  }
  view->scrollTo(found);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(found).center());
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

// The open dialog previews the file under its cursor: a figure is drawn, a result file shows
// "No Preview", and closing the dialog hides the preview.
TEST_F(FileCommandsGui, OpenDialogPreviewsTheFileUnderItsCursor) {
  const QString directory = QDir(scratchPath(QString())).absolutePath();
  QDir::setCurrent(directory);
  const QString fig = QDir(directory).filePath(QStringLiteral("look.fig"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(PLEXA_EXAMPLES "/binary_eutectic.fig"), fig));
  const QString res = QDir(directory).filePath(QStringLiteral("results.res"));
  {
    QFile f(res);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no results\n");
  }
  QObject watchdog;
  watchForStrayModalWindows(&watchdog, 60000);
  TFormPreview* preview = form->previewWindow();
  QString captionOfFigure, captionOfResult;
  bool shownForFigure = false;
  int itemsShown = 0;
  whenFileDialogShows(QStringLiteral("OpenDialogMain"), [&](QFileDialog* dialog) {
    clickFile(dialog, QStringLiteral("look.fig"));
    shownForFigure = QTest::qWaitFor([&] { return preview->isVisible() && preview->getViewFigure()->getItemCount() > 0; });
    captionOfFigure = preview->windowTitle();
    itemsShown = preview->getViewFigure()->getItemCount();
    // The result files' filter, then a click on one.
    dialog->selectNameFilter(QStringLiteral("STAVON result files (*.res)"));
    clickFile(dialog, QStringLiteral("results.res"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview->windowTitle() == QLatin1String("No Preview"); }));
    captionOfResult = preview->windowTitle();
    dialog->reject();
  });
  form->FileOpen->trigger();
  EXPECT_TRUE(shownForFigure);
  EXPECT_EQ(captionOfFigure, QStringLiteral("Preview"));
  EXPECT_GT(itemsShown, 10);
  EXPECT_EQ(captionOfResult, QStringLiteral("No Preview"));
  EXPECT_FALSE(preview->isVisible());
  EXPECT_EQ(msgs->count(), 0);
}

}  // namespace
