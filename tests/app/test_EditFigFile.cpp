// Edit > Fig file in the main window with the real FIG text editor: the figure's text in a
// scratch folder of its own that goes away, an edit taken back as one step, a broken text that
// changes nothing and names its lines, an untouched text, and what the text does not carry.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include "FormToolsFixture.h"
#include "dialogs/form_EditFig.h"
#include "objects/GSymbol.h"
#include "objects/color.h"
#include "platform/CodePage.h"
#include "support/FigText.h"
#include "support/ModalDialogs.h"

// googletest finds PrintTo by argument-dependent lookup, so it must stand in QString's own global
// namespace; inside the unnamed namespace below it would not be found. With it a failed comparison
// shows the text in quotes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Both symbols take their colour from the one 300COL record before them, black. Their first
// numbers, 1 and 2, make the start of each 220EXP line unique, so lineStarting can find one symbol
// or the other by its prefix, blanks included.
const QByteArray kFigure =
    "040LIM 0 1 0 1\r\n"
    "300COL   0   0   0\r\n"
    "220EXP   1  10 0.25 0.5\r\n"
    "220EXP   2  10 0.75 0.5\r\n"
    "000END\r\n";

class EditFigFile : public FormToolsFixture {
 protected:
  // The figure lies in "figures" while the current directory is "work". With the two apart, a
  // backup file left beside the figure and one left in the current directory are both found by
  // expectNothingLeft, and the scratch folder can be compared with each.
  void SetUp() override {
    FormToolsFixture::SetUp();
    ASSERT_TRUE(QDir().mkpath(scratchPath(QStringLiteral("figures"))));
    ASSERT_TRUE(QDir().mkpath(scratchPath(QStringLiteral("work"))));
    ASSERT_TRUE(QDir::setCurrent(scratchPath(QStringLiteral("work"))));
    figureFile = scratchPath(QStringLiteral("figures/plot.fig"));
    QFile f(figureFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kFigure);
    // Closing flushes the bytes to disk; readParameters then opens the file by its name, as if it
    // had been given at the start of the program.
    f.close();
    readParameters({iniPath(), figureFile});
    ASSERT_TRUE(form->isFigureOpen());
    ASSERT_EQ(figure()->getItemCount(), 2);
    // From here on the message counts in the tests start from zero, whatever opening the figure
    // reported.
    msgs->clear();
  }

  TGFigure* figure() const { return form->getFigure(); }
  QByteArray figureText() const { return figText(*figure()); }
  // The tests compare these pointers for identity and do not follow them. Equal text would also
  // come from a figure rebuilt out of new objects; equal pointers show that the very same objects
  // are in place. Items count from 1.
  std::vector<TGDraw*> itemPointers() const {
    std::vector<TGDraw*> out;
    for (int i = 1; i <= figure()->getItemCount(); ++i) out.push_back(figure()->getItem(i));
    return out;
  }
  // The number (from 1) of the editor's first line that starts with the text.
  static int lineStarting(TFormEditFig& editor, const QString& start) {
    const QStringList lines = editor.text().split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i)
      if (lines[i].startsWith(start)) return i + 1;
    // ADD_FAILURE does not stop the test, so the caller goes on with 0, which is no line number:
    // found lines start at 1.
    ADD_FAILURE() << "no line starts with " << start.toStdString();
    return 0;
  }
  static QPlainTextEdit* textOf(TFormEditFig& editor) { return namedControl<QPlainTextEdit>(editor, "RichEditMain"); }
  // Replaces line n (from 1) of the editor's text, as typing over it would.
  static void replaceLine(TFormEditFig& editor, int n, const QString& text) {
    // Blocks count from 0, so line n is block n - 1, and the new cursor stands at the start of
    // that block.
    QTextCursor c(textOf(editor)->document()->findBlockByNumber(n - 1));
    // The selection ends before the line break, so insertText swaps the line's content and leaves
    // the next line alone. A "\n" inside the new text makes a further line and moves all later
    // lines down by one.
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.insertText(text);
  }
  static void insertLineBefore(TFormEditFig& editor, int n, const QString& text) {
    QTextCursor c(textOf(editor)->document()->findBlockByNumber(n - 1));
    // The cursor is at the start of line n, so the text becomes line n and the old line n becomes
    // n + 1. With n = 1 the text goes to the very top.
    c.insertText(text + QLatin1Char('\n'));
  }
  // Runs Edit > Fig file with the editor worked by act.
  void runEditor(std::function<void(TFormEditFig&)> act) {
    // The handler has to be set up before the trigger, because the editor is modal: trigger()
    // comes back after it has closed. So act must end by closing the editor. Its file name is kept
    // here because the editor can no longer be asked for it afterwards.
    whenModal<TFormEditFig>([this, act](TFormEditFig& editor) {
      scratchFile = editor.getFileName();
      act(editor);
    });
    form->EditFigFile->trigger();
  }
  // Hidden files are listed too, so a backup that carries the hidden attribute is still found.
  QStringList backupsIn(const QString& folder) const {
    return QDir(folder).entryList({QStringLiteral("backup*")}, QDir::Files | QDir::Hidden);
  }
  void expectNothingLeft() {
    // An empty name means that no editor ran; without this check the ones below would say nothing
    // about its scratch folder.
    EXPECT_FALSE(scratchFile.isEmpty());
    // It is the folder that is looked for, not just the file in it: an emptied folder left behind
    // fails too.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(scratchFile).absolutePath())) << "the scratch folder is gone";
    EXPECT_TRUE(backupsIn(scratchPath(QStringLiteral("figures"))).isEmpty());
    EXPECT_TRUE(backupsIn(QDir::currentPath()).isEmpty());
  }

  QString figureFile;
  QString scratchFile;
};

}  // namespace

TEST_F(EditFigFile, CtrlEOpensTheEditorOnTheFiguresTextInAFolderOfItsOwn) {
  form->show();
  form->activateWindow();
  // A key shortcut fires in the active window, so Ctrl+E sent earlier would be lost.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QByteArray written;
  // runEditor cannot be used here since it triggers the action itself, while this test has to come
  // in through the keyboard. The file is read while the editor is open, because its folder is gone
  // once the command has ended.
  whenModal<TFormEditFig>([&](TFormEditFig& editor) {
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("FIG Files Editor"));
    scratchFile = editor.getFileName();
    QFile f(scratchFile);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    written = f.readAll();
    EXPECT_EQ(figTextBytes(editor.text()), written) << "the editor holds the figure's text";
    EXPECT_EQ(editor.getBackupNumber(), 0);
    // The name is made of the main window's id and the backup number, so with id 77 and number 0
    // it is backup77_0.fig.
    EXPECT_EQ(QFileInfo(scratchFile).fileName(),
              QStringLiteral("backup%1_0.fig").arg(form->winId()));
    const QString folder = QFileInfo(scratchFile).absolutePath();
    EXPECT_NE(folder, QFileInfo(figureFile).absolutePath());
    EXPECT_NE(folder, QDir::currentPath());
    editor.close();
  });
  const QByteArray before = figureText();
  QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(withoutClock(written), before);
  EXPECT_TRUE(debug.texts().contains(QStringLiteral("TFormTools.EditFigFileClick")));
  expectNothingLeft();
  EXPECT_EQ(msgs->count(), 0);
}

TEST_F(EditFigFile, ClosingWithoutOKLeavesTheFigureAsItWas) {
  struct Case {
    const char* name;
    std::function<void(TFormEditFig&)> close;
  };
  // Each way out is tried after a line was really changed. The third case also runs the editor's
  // own Save first: that writes the text but must not apply it to the figure, which takes OK.
  const Case cases[] = {
      {"the close box", [](TFormEditFig& e) { e.close(); }},
      {"Close whitout saving", [](TFormEditFig& e) { clickButton(e, "CancelBtn"); }},
      {"Save, then Close whitout saving",
       [](TFormEditFig& e) {
         namedControl<QAction>(e, "FileSave")->trigger();
         clickButton(e, "CancelBtn");
       }},
      {"Escape", [](TFormEditFig& e) { QTest::keyClick(&e, Qt::Key_Escape); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray before = figureText();
    const std::vector<TGDraw*> items = itemPointers();
    runEditor([&c](TFormEditFig& editor) {
      replaceLine(editor, lineStarting(editor, QStringLiteral("220EXP")), QStringLiteral("220EXP 5 20 0.1 0.1"));
      c.close(editor);
    });
    EXPECT_EQ(figureText(), before);
    // The text alone could match after a needless rebuild of the figure; the pointers show that
    // nothing was rebuilt, and the history check that no step was recorded.
    EXPECT_EQ(itemPointers(), items);
    EXPECT_FALSE(figure()->getHistory().canUndo());
    expectNothingLeft();
  }
  EXPECT_EQ(msgs->count(), 0);
}

TEST_F(EditFigFile, ARecolouredSymbolIsAppliedOnOKAndOneUndoBringsTheOldFigureBack) {
  const QByteArray before = figureText();
  const std::vector<TGDraw*> items = itemPointers();
  runEditor([](TFormEditFig& editor) {
    const int second = lineStarting(editor, QStringLiteral("220EXP   2"));
    // A colour record holds for the symbols after it. Put between the two, it leaves the first
    // symbol black and turns the second one red; the components stand in the order blue, green,
    // red, so 0 0 255 is clRed.
    insertLineBefore(editor, second, QStringLiteral("300COL   0   0 255"));
    clickButton(editor, "OKBtn");
  });
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join(QLatin1Char('|')).toStdString();
  ASSERT_EQ(figure()->getItemCount(), 2);
  EXPECT_EQ(static_cast<TGSymbol*>(figure()->getItem(1))->getColor(), clBlack);
  EXPECT_EQ(static_cast<TGSymbol*>(figure()->getItem(2))->getColor(), clRed);
  // The text was read back from a scratch file, yet the figure must keep the name of its own file,
  // or the next Save would go to a folder that no longer exists.
  EXPECT_EQ(figure()->getName(), figureFile);
  EXPECT_FALSE(figure()->isUntouched());
  EXPECT_EQ(figure()->getHistory().undoName(), QStringLiteral("Fig file"));
  EXPECT_TRUE(form->EditUndo->isEnabled());
  expectNothingLeft();

  form->EditUndo->trigger();
  // Undo must put back the objects taken out, not equal copies read from text, so the history has
  // to keep them alive while the new figure is shown.
  EXPECT_EQ(itemPointers(), items) << "the old objects themselves";
  EXPECT_EQ(figureText(), before);
  form->EditRedo->trigger();
  EXPECT_EQ(static_cast<TGSymbol*>(figure()->getItem(2))->getColor(), clRed);
}

TEST_F(EditFigFile, ABrokenTextKeepsTheEditorOpenNamesItsTrueLinesAndChangesNothing) {
  const QByteArray before = figureText();
  const std::vector<TGDraw*> items = itemPointers();
  int first = 0, second = 0;
  runEditor([&](TFormEditFig& editor) {
    first = lineStarting(editor, QStringLiteral("220EXP   1"));
    second = lineStarting(editor, QStringLiteral("220EXP   2"));
    // The first broken record is split over two lines: the second keeps its own line number.
    replaceLine(editor, first, QStringLiteral("220EXP   1  10\n0.25 y"));
    ++second;
    replaceLine(editor, second, QStringLiteral("220EXP   2  10 0.75 z"));
    clickButton(editor, "OKBtn");
    EXPECT_TRUE(editor.isVisible()) << "the editor stays open";
    ASSERT_EQ(msgs->count(), 1);
    EXPECT_EQ(msgs->last().kind, TMsgKind::Warning);
    EXPECT_EQ(msgs->last().text, QStringLiteral("The figure was not changed.\n"
                                                 "line %1, 220EXP: Invalid numeric input\n"
                                                 "line %2, 220EXP: Invalid numeric input")
                                     .arg(first)
                                     .arg(second));
    // Only the line where the first broken record begins is selected, not its continuation "0.25
    // y"; blocks count from 0, hence first - 1 below.
    EXPECT_EQ(textOf(editor)->textCursor().selectedText(), QStringLiteral("220EXP   1  10")) << "line N selected";
    EXPECT_EQ(textOf(editor)->textCursor().blockNumber(), first - 1);
    clickButton(editor, "CancelBtn");
  });
  // Both numbers start at 0, so this also proves that the editor ran, and that the reported line
  // is not simply the top of the text.
  EXPECT_GT(first, 1);
  EXPECT_EQ(figureText(), before);
  EXPECT_EQ(itemPointers(), items);
  EXPECT_FALSE(figure()->getHistory().canUndo());
  expectNothingLeft();
}

TEST_F(EditFigFile, CharactersTheCodePageCannotHoldAreProblemsOfTheText) {
  const QByteArray before = figureText();
  runEditor([&](TFormEditFig& editor) {
    insertLineBefore(editor, lineStarting(editor, QStringLiteral("000END")), QStringLiteral("001SYS \u2603 diagram"));
    clickButton(editor, "OKBtn");
    ASSERT_EQ(msgs->count(), 1);
    // section() from field 1 drops the first line of the message, the one saying that the figure
    // was not changed, and leaves the list of problems. The line number is looked up after the
    // insertion, so it is the line the user sees.
    EXPECT_EQ(msgs->last().text.section(QLatin1Char('\n'), 1),
              QStringLiteral("line %1, 001SYS: These characters cannot be kept in a FIG file: \u2603")
                  .arg(lineStarting(editor, QStringLiteral("001SYS \u2603"))));
    clickButton(editor, "CancelBtn");
  });
  EXPECT_EQ(figureText(), before);
}

TEST_F(EditFigFile, AnUntouchedTextChangesNothing) {
  msgs->queueAnswer(TMsgAnswer::No);  // the figure read from its file is not saved again
  form->FileCloseClick();
  form->FileNewClick();
  ASSERT_TRUE(figure()->isUntouched());
  msgs->clear();
  const QByteArray before = figureText();
  // OK on an unchanged text must not count as an edit: no undo step, and the new figure stays
  // untouched, so closing it has nothing to ask about.
  runEditor([](TFormEditFig& editor) { clickButton(editor, "OKBtn"); });
  EXPECT_EQ(figureText(), before);
  EXPECT_FALSE(figure()->getHistory().canUndo());
  EXPECT_TRUE(figure()->isUntouched()) << "nothing to save";
  expectNothingLeft();
}

TEST_F(EditFigFile, AnAppliedTextCountsAsAChangeEvenWithoutItems) {
  msgs->queueAnswer(TMsgAnswer::No);  // the figure read from its file is not saved again
  form->FileCloseClick();
  form->FileNewClick();
  msgs->clear();
  runEditor([](TFormEditFig& editor) {
    // A title is all this text adds, so the figure still has no items. The close question further
    // down therefore has to come from the change itself and not from an item count.
    insertLineBefore(editor, 1, QStringLiteral("001SYS Phase diagram"));
    clickButton(editor, "OKBtn");
  });
  EXPECT_EQ(figure()->getTitle(), QStringLiteral("Phase diagram"));
  EXPECT_EQ(figure()->getItemCount(), 0);
  msgs->queueAnswer(TMsgAnswer::No);
  form->FileCloseClick();
  EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Save current file?  (REACTION)")});
}

TEST_F(EditFigFile, AFigureSavedAsAMetafileKeepsItsTypeAndLogo) {
  const QString logo = QStringLiteral(PLEXA_TEST_DATA "/bmp_4x2_purple_corner.png");
  figure()->setLogoFile(logo);
  // Name and type are set to a metafile by hand: type 4 goes with .wmf, as the fourth filter of
  // Save As does. Type, logo and the figure's clipboard are not in the text, so applying it has to
  // carry them over.
  figure()->setName(scratchPath(QStringLiteral("figures/plot.wmf")));
  figure()->setFileType(4);
  figure()->addToClipboard(figure()->getItem(1));
  runEditor([](TFormEditFig& editor) {
    replaceLine(editor, lineStarting(editor, QStringLiteral("220EXP   2")), QStringLiteral("220EXP   7  10 0.75 0.5"));
    clickButton(editor, "OKBtn");
  });
  // The new symbol kind proves that the text was really applied; otherwise the checks below would
  // pass on a figure nobody had changed.
  EXPECT_EQ(static_cast<TGSymbol*>(figure()->getItem(2))->getKind(), 7);
  EXPECT_EQ(figure()->getFileType(), 4);
  EXPECT_EQ(figure()->getName(), scratchPath(QStringLiteral("figures/plot.wmf")));
  EXPECT_EQ(figure()->getLogoFile(), logo);
  ASSERT_TRUE(figure()->getFrame()->getLogoBitmap());
  EXPECT_EQ(figure()->getFrame()->getLogoBitmap()->getFileName(), logo);
  EXPECT_EQ(figure()->getFrame()->getLogo(), QStringLiteral("User Bitmap"));
  EXPECT_EQ(figure()->getClipboard().count(), 1);
}

TEST_F(EditFigFile, AScratchFolderThatCannotBeMadeIsReportedAndTheEditorDoesNotOpen) {
  // The temporary folder's parent is a file: no folder can be made in it.
  const QString file = scratchPath(QStringLiteral("not-a-folder"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const QByteArray oldTmp = qgetenv("TMPDIR");
  qputenv("TMPDIR", file.toLocal8Bit());
  bool opened = false;
  // The check goes with the test: the editor never opens, so no event loop runs it here, and a
  // check left waiting would close the next test's editor.
  QObject scope;
  QTimer::singleShot(0, &scope, [&opened] {
    // Should the editor open after all, it is rejected here, so that the modal trigger() returns
    // and the test fails on "opened" instead of hanging.
    if (auto* modal = QApplication::activeModalWidget()) {
      opened = true;
      static_cast<QDialog*>(modal)->reject();
    }
  });
  form->EditFigFile->trigger();
  // The variable is put back before the checks, because a failed ASSERT leaves the test at once
  // and would keep the broken temporary folder for the tests after it.
  qputenv("TMPDIR", oldTmp);
  EXPECT_FALSE(opened);
  ASSERT_EQ(msgs->count(), 1);
  EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
  EXPECT_TRUE(msgs->last().text.startsWith(QStringLiteral("Cannot make a temporary folder"))) << msgs->last().text.toStdString();
  EXPECT_TRUE(backupsIn(QDir::currentPath()).isEmpty());
}

TEST_F(EditFigFile, AScratchFolderThatCannotBeErasedIsReported) {
  QString folder;
  runEditor([&folder](TFormEditFig& editor) {
    // Something that is no folder now stands in the scratch folder's place.
    folder = QFileInfo(editor.getFileName()).absolutePath();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    clickButton(editor, "CancelBtn");
  });
  // expectNothingLeft does not fit here: the blocker stands at the folder's path, so something
  // does exist there. The test removes it itself once the message is checked.
  EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("File I/O error while erasing temporary file (Edit Fig File).")});
  QFile::remove(folder);
}
