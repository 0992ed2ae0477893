// The file commands of the main window with a scripted progress answering Cancel: Open, a
// recent file and the figure named at start leave no figure; Superimpose leaves the figure as
// before the cancelled file; a cancelled save keeps the old file and the figure open; exports
// and printing write nothing. None of them shows a box.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include <deque>
#include <optional>

#include "FormToolsFixture.h"
#include "app/form_Progress.h"
#include "objects/GLabel.h"
#include "objects/GLegend.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedProgress.h"
#include "support/TestFiles.h"

namespace {

class ProgressCommands : public FormToolsFixture {
 protected:
  void SetUp() override {
    FormToolsFixture::SetUp();
    form->setOpenFilesChooser([this](bool) {
      QStringList answer;
      if (!openAnswers.empty()) {
        answer = openAnswers.front();
        openAnswers.pop_front();
      }
      return answer;
    });
    form->setSaveFileChooser([this](const QString&, const QString&, int) {
      std::optional<TFormTools::TSaveChoice> answer;
      if (!saveAnswers.empty()) {
        answer = saveAnswers.front();
        saveAnswers.pop_front();
      }
      return answer;
    });
  }

  // A FIG file that changes the logo and the legend, then 10 000 symbols: long enough for a
  // Cancel at half.
  QString writeLongFile(const QString& name) {
    QByteArray text = "101LGO 0 Another logo\r\n401LGT 1 1 4 0 Legend of the long file\r\n"
                      "401LGI 11 220 0 0 long row\r\n101LEG 13 second long row\r\n";
    for (int i = 0; i < 10000; ++i) text += "220EXP 1 10 " + QByteArray::number(i / 10000.0) + " 0.5\r\n";
    const QString path = scratchPath(name);
    writeFileBytes(path, text);
    return path;
  }
  // A FIG file of our own with the given number of labels.
  QString writeLabels(const QString& name, int labels) {
    TGFigure figure;
    for (int i = 0; i < labels; ++i) {
      TGLabel label;
      label.setText(QStringLiteral("label %1").arg(i));
      label.setStored(true);
      label.setX(0.1 + 0.8 * i / std::max(labels, 1));
      label.setY(0.5);
      figure.addItem(&label);
    }
    const QString path = scratchPath(name);
    EXPECT_TRUE(figure.saveToFigFile(path));
    return path;
  }
  void answerOpen(const QStringList& files) { openAnswers.push_back(files); }
  void answerSave(const QString& name, int filter) { saveAnswers.push_back({scratchPath(name), filter}); }
  // The phases whose text begins so.
  static int phasesOf(const TScriptedProgress& p, const QString& start) {
    int n = 0;
    for (const QString& t : p.texts()) n += t.startsWith(start) ? 1 : 0;
    return n;
  }

  std::deque<QStringList> openAnswers;
  std::deque<TFormTools::TSaveChoice> saveAnswers;
};

}  // namespace

// Open has closed the figure before it reads: after a Cancel no figure is open, nothing of the
// file stays, nothing is said and the file is no recent file.
TEST_F(ProgressCommands, ACancelledOpenOrRecentFileLeavesNoFigure) {
  const QString small = writeLabels(QStringLiteral("small.fig"), 2);
  const QString big = writeLongFile(QStringLiteral("big.fig"));
  const struct {
    const char* what;
    bool recentEntry;
  } cases[] = {{"Open", false}, {"recent file", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    answerOpen({small});
    form->FileOpenClick();
    ASSERT_TRUE(form->isFigureOpen());
    if (c.recentEntry) form->addRecentFile(big);
    const QStringList recentBefore = recent(*form);
    msgs->clear();
    msgs->queueAnswer(TMsgAnswer::No);  // "Save current file?"
    TScriptedProgressScope progress;
    progress->cancelAt(QStringLiteral("Reading "), 50);
    if (c.recentEntry) {
      form->PrevFiles[0]->trigger();
    } else {
      answerOpen({big});
      form->FileOpenClick();
    }
    EXPECT_TRUE(progress->anyCancelled());
    EXPECT_EQ(msgs->count(), 1) << msgs->texts().join('|').toStdString();  // the close question only
    EXPECT_FALSE(form->isFigureOpen());
    EXPECT_FALSE(form->getFigure()->isVisible());
    EXPECT_EQ(form->getFigure()->getItemCount(), 0);
    EXPECT_EQ(form->getFigure()->getLegend()->getItemCount(), 0);
    EXPECT_EQ(recent(*form), recentBefore);
    EXPECT_FALSE(form->isWorking());
    expectWellFormedPhases(progress.progress());
  }
}

TEST_F(ProgressCommands, ACancelledFigureAtStartLeavesNoFigureAndNoRecentFile) {
  const QString big = writeLongFile(QStringLiteral("start.fig"));
  TScriptedProgressScope progress;
  progress->cancelAt(QStringLiteral("Reading ") + big, 50);
  readParameters({iniPath(), big});
  EXPECT_TRUE(progress->anyCancelled());
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
  EXPECT_FALSE(form->isFigureOpen());
  EXPECT_EQ(form->getFigure()->getItemCount(), 0);
  EXPECT_FALSE(recent(*form).contains(big));
}

// The files superimposed before the cancelled one stay; the cancelled one is taken back whole
// (items, legend rows, logo) and the files after it are not read. The figure is then as after
// superimposing only the files before it.
TEST_F(ProgressCommands, ACancelledSuperimposeLeavesTheFigureAsBeforeThatFile) {
  const QString base = QStringLiteral(PLEXA_EXAMPLES "/every_record.fig");
  const QString three = writeLabels(QStringLiteral("three.fig"), 3);
  const QString big = writeLongFile(QStringLiteral("big.fig"));
  const struct {
    const char* what;
    QStringList files;
    QStringList before;  // the files read before the Cancel
  } cases[] = {
      {"the first file cancelled", {big, three}, {}},
      {"a later file cancelled", {three, big, three}, {three}},
  };
  struct TState {
    int items = 0, rows = 0;
    QString logo;
    bool operator==(const TState&) const = default;
  };
  const auto state = [this] {
    const TGFigure& f = *form->getFigure();
    return TState{f.getItemCount(), f.getLegend()->getItemCount(), f.getFrame()->getLogo()};
  };
  const auto openBase = [&] {
    if (form->isFigureOpen()) msgs->queueAnswer(TMsgAnswer::No);
    answerOpen({base});
    form->FileOpenClick();
    ASSERT_TRUE(form->isFigureOpen());
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    openBase();
    const TState opened = state();
    ASSERT_GT(opened.rows, 0);
    if (!c.before.isEmpty()) {
      answerOpen(c.before);
      form->FileSuperimposeClick();
    }
    const TState expected = state();
    openBase();
    ASSERT_TRUE(state() == opened);
    msgs->clear();
    TScriptedProgressScope progress;
    progress->cancelAt(QStringLiteral("Reading ") + big, 50);
    answerOpen(c.files);
    form->FileSuperimposeClick();
    EXPECT_TRUE(progress->anyCancelled());
    EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
    EXPECT_EQ(phasesOf(progress.progress(), QStringLiteral("Reading ")), c.before.size() + 1);
    EXPECT_TRUE(form->isFigureOpen());
    const TState now = state();
    EXPECT_EQ(now.items, expected.items);
    EXPECT_EQ(now.rows, expected.rows);
    EXPECT_EQ(now.logo, expected.logo);
    EXPECT_EQ(form->getFigure()->getName(), base);
  }
}

// Save and Save As keep the old file byte for byte and the figure as it was; after "Save
// current file?" Yes a cancelled save stops the close; nothing is said.
TEST_F(ProgressCommands, ACancelledSaveKeepsTheOldFileAndTheFigureOpen) {
  const QString kept = writeLabels(QStringLiteral("kept.fig"), 3000);
  const QByteArray old = readFileBytes(kept);
  const struct {
    const char* what;
    int command;  // 0 Save, 1 Save As over the file (replace: Yes), 2 Close, Yes, Save As
  } cases[] = {{"Save", 0}, {"Save As", 1}, {"Close, Yes", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (form->isFigureOpen()) msgs->queueAnswer(TMsgAnswer::No);
    answerOpen({kept});
    form->FileOpenClick();
    ASSERT_EQ(form->getFigure()->getItemCount(), 3000);
    msgs->clear();
    TScriptedProgressScope progress;
    progress->cancelAt(QStringLiteral("Writing "), 50);
    if (c.command == 0) {
      form->FileSaveClick();
      EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
    } else {
      answerSave(QStringLiteral("kept.fig"), 1);
      // "Save current file?" Yes for Close, then "... Do you want to replace it?" Yes.
      msgs->queueAnswers(c.command == 2 ? std::initializer_list<TMsgAnswer>{TMsgAnswer::Yes, TMsgAnswer::Yes}
                                        : std::initializer_list<TMsgAnswer>{TMsgAnswer::Yes});
      if (c.command == 1) form->FileSaveAsClick();
      else form->FileCloseClick();
      // The close question and the replace question, no error.
      for (const TShownMessage& m : msgs->shown()) EXPECT_NE(m.kind, TMsgKind::Error) << m.text.toStdString();
      EXPECT_EQ(msgs->count(), c.command == 2 ? 2 : 1);
      EXPECT_EQ(msgs->pendingAnswers(), 0);
    }
    EXPECT_TRUE(progress->anyCancelled());
    EXPECT_EQ(readFileBytes(kept), old);
    EXPECT_EQ(folderEntries(QFileInfo(kept).absolutePath()).filter(QStringLiteral("kept")),
              QStringList{QStringLiteral("kept.fig")});
    EXPECT_TRUE(form->isFigureOpen());
    EXPECT_EQ(form->getFigure()->getItemCount(), 3000);
    EXPECT_EQ(form->getFigure()->getName(), kept);
    if (c.command == 2) {
      EXPECT_TRUE(form->isCloseCancelled());
    }
    EXPECT_FALSE(form->isWorking());
  }
}

// With "Save all types" a Cancel stops the whole command: the files after it are not written.
TEST_F(ProgressCommands, ACancelStopsSaveAllTypes) {
  const QString kept = writeLabels(QStringLiteral("all.fig"), 3000);
  answerOpen({kept});
  form->FileOpenClick();
  form->FileSaveAllTypes->setChecked(true);
  msgs->clear();
  TScriptedProgressScope progress;
  progress->cancelAt(QStringLiteral("Writing "), 50);
  form->FileSaveClick();
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
  EXPECT_EQ(phasesOf(progress.progress(), QStringLiteral("Writing ")), 1);
  for (const char* other : {"all.bmp", "all.emf", "all.wmf"}) EXPECT_FALSE(QFile::exists(scratchPath(QLatin1String(other))));
  EXPECT_EQ(form->getFigure()->getName(), kept);
}

// An export as a picture (Save As PNG) and printing write nothing and say nothing.
TEST_F(ProgressCommands, ACancelledExportOrPrintWritesNothing) {
  const QString kept = writeLabels(QStringLiteral("pictured.fig"), 3000);
  answerOpen({kept});
  form->FileOpenClick();
  msgs->clear();
  {
    TScriptedProgressScope progress;
    progress->cancelAt(QStringLiteral("Writing "), 50);
    answerSave(QStringLiteral("pictured.png"), 5);
    form->FileSaveAsClick();
    EXPECT_TRUE(progress->anyCancelled());
    EXPECT_FALSE(QFile::exists(scratchPath(QStringLiteral("pictured.png"))));
  }
  {
    const QString pdf = scratchPath(QStringLiteral("page.pdf"));
    form->setPrinterChooser([&](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    });
    TScriptedProgressScope progress;
    progress->cancelAt(QStringLiteral("Printing"), 50);
    form->FilePrintClick();
    EXPECT_TRUE(progress->anyCancelled());
    EXPECT_FALSE(QFile::exists(pdf));
  }
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
  EXPECT_TRUE(form->isFigureOpen());
  EXPECT_EQ(form->getFigure()->getName(), kept);
}

// The window's own progress: it comes up over the main window while a long file is read, asks
// nothing, and the figure shows when it has gone; while it is up the main window counts as at
// work (no fit, no magnifier paint). Its Cancel button, clicked meanwhile, cancels the Open.
TEST_F(ProgressCommands, TheProgressWindowShowsWhileALongFileIsReadAndItsCancelWorks) {
  const QString big = writeLongFile(QStringLiteral("long.fig"));
  TFormProgress window(form.get());
  window.setDelay(0);
  TProgressScope scope(window);
  int shown = 0;
  bool workingWhileShown = true;
  QObject::connect(&window, &TFormProgress::workEnded, [&] { workingWhileShown = workingWhileShown && form->isWorking(); });
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!window.isVisible()) return;
    ++shown;
    workingWhileShown = workingWhileShown && form->isWorking();
  });
  watch.start(0);
  answerOpen({big});
  form->FileOpenClick();
  EXPECT_GT(shown, 0);
  EXPECT_TRUE(workingWhileShown);
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(form->isWorking());
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
  EXPECT_TRUE(form->isFigureOpen());
  EXPECT_EQ(form->getFigure()->getItemCount(), 10000);

  // Cancel, clicked while the window is up.
  watch.stop();
  QTimer clicker;
  QObject::connect(&clicker, &QTimer::timeout, [&] {
    if (window.isVisible()) window.findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
  });
  clicker.start(0);
  msgs->queueAnswer(TMsgAnswer::No);  // "Save current file?"
  answerOpen({big});
  form->FileOpenClick();
  EXPECT_EQ(msgs->count(), 1);
  EXPECT_FALSE(form->isFigureOpen());
  EXPECT_EQ(form->getFigure()->getItemCount(), 0);
}
