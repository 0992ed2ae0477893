// The FIG text editor driven by its controls: its look, loading and saving, the block marks,
// Delete, the keys that act once, Import and Load BackUp, the colouring of the record codes, and
// the ways it closes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolBar>

#include "dialogs/form_EditFig.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPickers.h"
#include "support/TestFiles.h"

// It stands outside the unnamed namespace because gtest looks for it in the namespace of QString,
// which is the global one. Without it a failed comparison would not print the text readably.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Members are destroyed in reverse order, so the editor, declared last, goes before the temporary
// folder and the message and picker scopes it works with.
class FormEditFig : public ::testing::Test {
 protected:
  // The check is here and not in a constructor, where gtest's ASSERT macros cannot be used. If it
  // fails, the test body is not run.
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }

  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    writeFileBytes(path, bytes);
    return path;
  }
  QPlainTextEdit* edit() { return namedControl<QPlainTextEdit>(editor, "RichEditMain"); }
  QAction* action(const char* name) { return namedControl<QAction>(editor, name); }
  // With an anchor the selection runs from anchor to position, and the caret ends at position;
  // setCaret(1, 4) selects backwards. The cursor taken from the editor is a copy, so it has to be
  // set again to take effect.
  void setCaret(int position, int anchor = -1) {
    QTextCursor c = edit()->textCursor();
    c.setPosition(anchor < 0 ? position : anchor);
    if (anchor >= 0) c.setPosition(position, QTextCursor::KeepAnchor);
    edit()->setTextCursor(c);
  }
  // The editor shown and active, with the caret in its text, as a person works it.
  void showActive() {
    editor.show();
    editor.activateWindow();
    // Shortcuts act in the active window, so the key tests wait for the activation. On a failure
    // this returns from the helper, not from the test that called it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    edit()->setFocus();
  }
  // The look the text of line (from 0) has at column, from the colouring.
  QTextCharFormat formatAt(int line, int column) {
    // The colouring lives in the layout of the block and not in the document's own character
    // formats, so it is read from there. A column that no range covers gives an empty format.
    const QTextBlock block = edit()->document()->findBlockByNumber(line);
    for (const QTextLayout::FormatRange& r : block.layout()->formats())
      if (column >= r.start && column < r.start + r.length) return r.format;
    return {};
  }

  TMessageScope msgs;
  TPickerScope pickers;
  QTemporaryDir dir;
  TFormEditFig editor;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Look

TEST_F(FormEditFig, LooksAsDescribed) {
  EXPECT_EQ(editor.windowTitle(), QStringLiteral("FIG Files Editor"));
  EXPECT_EQ(editor.size(), QSize(640, 480));
  EXPECT_TRUE(editor.isModal());
  QPlainTextEdit* text = edit();
  EXPECT_EQ(text->font().family(), QStringLiteral("Courier New"));
  EXPECT_EQ(text->font().pixelSize(), 17);
  EXPECT_EQ(text->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_FALSE(text->tabChangesFocus());
  auto* import = namedControl<QPlainTextEdit>(editor, "RichEditImport");
  EXPECT_TRUE(import->isReadOnly());
  EXPECT_TRUE(import->isHidden());
  EXPECT_EQ(namedControl<QPushButton>(editor, "OKBtn")->text(), QStringLiteral("Close and Save"));
  EXPECT_EQ(namedControl<QPushButton>(editor, "CancelBtn")->text(), QStringLiteral("Close whitout saving"));

  auto* status = namedControl<QStatusBar>(editor, "StatusBarMain");
  // The widths belong to the panels from left to right; the first one carries a text and the other
  // two start empty.
  const int widths[3] = {80, 120, 50};
  for (int i = 0; i < 3; ++i) {
    auto* panel = status->findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(i + 1));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->width(), widths[i]);
    EXPECT_EQ(panel->text(), i == 0 ? QStringLiteral("Kalvio") : QString());
  }
  EXPECT_EQ(status->findChild<QLabel*>(QStringLiteral("StatusPanel1"))->alignment(), Qt::AlignCenter);

  QStringList hints;
  // Separators are left out, so the check covers the order of the buttons but not their grouping.
  for (QAction* a : namedControl<QToolBar>(editor, "ToolBarMain")->actions())
    if (!a->isSeparator()) hints << a->toolTip();
  EXPECT_EQ(hints, (QStringList{"Save", "Copy", "Cut", "Paste", "Delete", "Import Block"}));
}

TEST_F(FormEditFig, TheMenusHoldTheirEntriesWithTheirKeys) {
  struct Entry {
    const char* name;
    const char* text;
    QKeySequence key;
  };
  // An empty key means that the entry must have no shortcut.
  const Entry entries[] = {
      {"FileSave", "&Save", {}},
      {"FileLoadBackUp", "&Load BackUp", {}},
      {"FileCloseAndSave", "&Close and Save", {}},
      {"FileCloseWithoutSaving", "Close whitout saving", {}},
      {"EditCopy", "Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
      {"EditCut", "Cut", QKeySequence(Qt::CTRL | Qt::Key_X)},
      {"EditPaste", "Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
      {"EditDelete", "Delete", QKeySequence(Qt::Key_Delete)},
      {"BlockMarkBegin", "Mark &Begin", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_B)},
      {"BlockMarkEnd", "Mark &End", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_K)},
      {"BlockImport", "&Import...", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R)},
      {"OptionsHighlight", "&Highlight", {}},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.name);
    QAction* a = action(e.name);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), QString::fromUtf8(e.text));
    EXPECT_EQ(a->shortcut(), e.key);
  }
  EXPECT_TRUE(action("OptionsHighlight")->isCheckable());
  EXPECT_FALSE(action("OptionsHighlight")->isChecked());

  // A submenu counts as an entry through its own action, which is why "&Block..." appears in the
  // list of the Edit menu.
  auto entriesOf = [](QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions())
      if (!a->isSeparator()) out << a->text();
    return out;
  };
  QStringList titles;
  for (QAction* a : namedControl<QMenuBar>(editor, "MainMenu")->actions()) titles << a->text();
  EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&Options"}));
  EXPECT_EQ(entriesOf(namedControl<QMenu>(editor, "MenuFile")),
            (QStringList{"&Save", "&Load BackUp", "&Close and Save", "Close whitout saving"}));
  EXPECT_EQ(entriesOf(namedControl<QMenu>(editor, "MenuEdit")),
            (QStringList{"Copy", "Cut", "Paste", "Delete", "&Block..."}));
  EXPECT_EQ(entriesOf(namedControl<QMenu>(editor, "MenuBlock")),
            (QStringList{"Mark &Begin", "Mark &End", "&Import..."}));
  EXPECT_EQ(entriesOf(namedControl<QMenu>(editor, "MenuOptions")), QStringList{"&Highlight"});
}

TEST_F(FormEditFig, TheSettersGuardTheirValues) {
  // Blanks and tabs at both ends are dropped, but the blank inside the name stays.
  editor.setFileName(QStringLiteral("  /tmp/a b.fig \t"));
  EXPECT_EQ(editor.getFileName(), QStringLiteral("/tmp/a b.fig"));
  editor.setBackupNumber(4);
  // A negative number is ignored, so the 4 set before it remains.
  editor.setBackupNumber(-1);
  EXPECT_EQ(editor.getBackupNumber(), 4);
  EXPECT_EQ(editor.getBlockBegin(), 0);
  EXPECT_EQ(editor.getBlockEnd(), 0);
}

// ---------------------------------------------------------------------------------------------
// Loading and saving

TEST_F(FormEditFig, ShowingLoadsTheFileWithTheCaretAtTheStart) {
  // The literal is split after \xb0 because a hex escape takes in all hex digits that follow, and
  // the C would be read as one of them. The byte is the degree sign in the code page of the file.
  editor.setFileName(write("t.fig", "001SYS Title \xb0" "C\r\n220EXP 1 10 0 0\r\n000END\r\n"));
  // Showing the editor is what loads the file; setFileName alone does not touch the text.
  editor.show();
  EXPECT_EQ(editor.text(), QStringLiteral("001SYS Title \u00b0C\n220EXP 1 10 0 0\n000END\n"));
  EXPECT_EQ(edit()->textCursor().position(), 0);
  EXPECT_FALSE(edit()->textCursor().hasSelection());
  EXPECT_FALSE(editor.isTextChanged());
  QTest::keyClick(edit(), Qt::Key_Tab);
  EXPECT_TRUE(editor.text().startsWith(QLatin1Char('\t'))) << "Tab types a tab";
  EXPECT_TRUE(editor.isTextChanged());
  QTest::keyClick(edit(), Qt::Key_Backspace);
  // The state comes from comparing the text with the loaded one. A flag set at the first key would
  // still be set here, as Backspace is an edit too.
  EXPECT_FALSE(editor.isTextChanged()) << "the same text again";
  EXPECT_EQ(msgs->count(), 0);
}

TEST_F(FormEditFig, LoadingKeepsEveryLineEndAndCharacter) {
  struct Case {
    QByteArray bytes;
    QString text;
  };
  // CR LF, LF and a lone CR each end a line and become "\n", and a missing last line end is not
  // added. Byte 0x80 is the euro sign, and 0xA0 has to stay a no-break space, not turn into a
  // plain one.
  const Case cases[] = {
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\nb", "a\nb"},
      {"a\rb\r", "a\nb\n"},
      {"x\xa0y\x80\tz", "x\u00a0y\u20ac\tz"},
      {"", ""},
  };
  for (const Case& c : cases) {
    // The same editor takes one file after another, so this also shows that a load replaces the
    // earlier text, even with that of an empty file.
    ASSERT_TRUE(editor.loadText(write("c.fig", c.bytes)));
    EXPECT_EQ(editor.text(), c.text) << c.bytes.toStdString();
  }
}

TEST_F(FormEditFig, AFileThatCannotBeReadLeavesTheTextAsItWas) {
  ASSERT_TRUE(editor.loadText(write("t.fig", "keep\r\n")));
  // Two kinds of failure: a file that does not exist, and a path that exists but is a folder.
  for (const QString& bad : {dir.filePath("missing.fig"), dir.path()}) {
    msgs->clear();
    EXPECT_FALSE(editor.loadText(bad));
    ASSERT_EQ(msgs->count(), 1);
    EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
    // The check ends at the colon, so the reason that follows it may differ.
    EXPECT_TRUE(msgs->last().text.startsWith(QStringLiteral("Cannot read file \"") + bad + QStringLiteral("\": ")))
        << msgs->last().text.toStdString();
    EXPECT_EQ(editor.text(), QStringLiteral("keep\n"));
  }
}

TEST_F(FormEditFig, SaveWritesOneCrLfLineForEachLineOfTheText) {
  const QString file = write("t.fig", "old\r\n");
  editor.setFileName(file);
  editor.show();
  // The text is set after show(), because showing would replace it with the contents of the file.
  edit()->setPlainText(QStringLiteral("001SYS \u00e9t\u00e9 \u20ac\n\n220EXP 1 10 0 0\n"));
  action("FileSave")->trigger();
  EXPECT_EQ(msgs->count(), 0);
  // The bytes are those of the code page, one for each character: 0xE9 for the accented e and 0x80
  // for the euro sign. The empty line is kept as a bare CR LF.
  EXPECT_EQ(readFileBytes(file), QByteArray("001SYS \xe9t\xe9 \x80\r\n\r\n220EXP 1 10 0 0\r\n"));
  EXPECT_TRUE(editor.isVisible());
}

TEST_F(FormEditFig, SaveRefusesCharactersTheCodePageCannotHoldAndSelectsTheirLine) {
  const QString file = write("t.fig", "old\r\n");
  editor.setFileName(file);
  editor.show();
  edit()->setPlainText(QStringLiteral("001SYS fine\n041LAB 1 10 0 0 0 T \u2212 \u2603\n051LAB \u2603\n"));
  // The function is called directly, not through the menu, so that its result can be checked.
  EXPECT_FALSE(editor.FileSaveClick());
  ASSERT_EQ(msgs->count(), 1);
  EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
  EXPECT_EQ(msgs->last().text, QStringLiteral("These characters cannot be kept in a FIG file: \u2212\u2603\nline 2"));
  EXPECT_EQ(edit()->textCursor().selectedText(), QStringLiteral("041LAB 1 10 0 0 0 T \u2212 \u2603"));
  // The characters are checked before the file is opened for writing, so a refused save keeps the
  // old contents whole.
  EXPECT_EQ(readFileBytes(file), QByteArray("old\r\n")) << "nothing written";
}

TEST_F(FormEditFig, ASaveThatCannotWriteIsReportedAndCloseAndSaveStaysOpen) {
  // The folder does not exist, so both the load on showing and the save on closing fail, in that
  // order.
  editor.setFileName(dir.filePath("no/such/folder/t.fig"));
  // exec() returns when the dialog closes, so the work to do inside it has to be arranged
  // beforehand.
  whenModal<TFormEditFig>([this](TFormEditFig& d) {
    QTest::mouseClick(namedControl<QPushButton>(d, "OKBtn"), Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    // Shown, the editor found no file to load; the text stays usable and empty.
    ASSERT_EQ(msgs->count(), 2) << msgs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(msgs->shown()[0].text.startsWith(QStringLiteral("Cannot read file")));
    EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
    EXPECT_TRUE(msgs->last().text.startsWith(QStringLiteral("Cannot write file"))) << msgs->last().text.toStdString();
    // The failed save left the editor open, so the test closes it itself; exec() would otherwise
    // not return.
    d.reject();
  });
  EXPECT_EQ(editor.exec(), QDialog::Rejected);
}

TEST_F(FormEditFig, LoadBackUpReadsTheNumberedBackupOfTheCurrentDirectory) {
  const QString cwd = QDir::currentPath();
  // The backup is looked for by its bare name in the working directory, so the test moves there
  // first.
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  write("backup3.FIG", "220EXP 3 10 0 0\r\n");
  // A second backup with another number in its text, so that loading the wrong one would be
  // noticed.
  write("backup0.FIG", "220EXP 0 10 0 0\r\n");
  editor.setFileName(write("edited.fig", "000END\r\n"));
  editor.show();
  editor.setBackupNumber(3);
  action("FileLoadBackUp")->trigger();
  EXPECT_EQ(editor.text(), QStringLiteral("220EXP 3 10 0 0\n"));

  editor.setBackupNumber(7);
  action("FileLoadBackUp")->trigger();
  ASSERT_EQ(msgs->count(), 1);
  EXPECT_TRUE(msgs->last().text.startsWith(QStringLiteral("Cannot read file \"backup7.FIG\": ")));
  EXPECT_EQ(editor.text(), QStringLiteral("220EXP 3 10 0 0\n")) << "left as it was";
  // The working directory belongs to the whole process, so it is put back for the tests that
  // follow.
  ASSERT_TRUE(QDir::setCurrent(cwd));
}

// ---------------------------------------------------------------------------------------------
// Block marks and Delete

TEST_F(FormEditFig, MarkEndSelectsFromTheBeginMarkOrOnlyMovesThere) {
  // The first line has ten characters and its line end is position 10, so position 14 lies after
  // "abc" in the second line.
  edit()->setPlainText(QStringLiteral("0123456789\nabcdef\n"));
  setCaret(2);
  action("BlockMarkBegin")->trigger();
  setCaret(14);
  action("BlockMarkEnd")->trigger();
  EXPECT_EQ(editor.getBlockBegin(), 2);
  EXPECT_EQ(editor.getBlockEnd(), 14);
  // The selection is made from the end to the beginning, which leaves the caret at the begin mark.
  EXPECT_EQ(edit()->textCursor().position(), 2);
  // selectedText() gives U+2029 where the text has a line end.
  EXPECT_EQ(edit()->textCursor().selectedText(), QStringLiteral("23456789\u2029abc"));

  // Mark End before the begin mark: the caret goes to the mark and nothing is selected.
  setCaret(9);
  action("BlockMarkBegin")->trigger();
  setCaret(3);
  action("BlockMarkEnd")->trigger();
  EXPECT_EQ(edit()->textCursor().position(), 9);
  EXPECT_FALSE(edit()->textCursor().hasSelection());

  // A begin mark the text has since lost is held to its end.
  setCaret(17);
  // The mark is at 17, near the end of the 18 characters. The text that replaces them has five, so
  // the mark is brought down to 5.
  action("BlockMarkBegin")->trigger();
  edit()->setPlainText(QStringLiteral("short"));
  setCaret(1);
  action("BlockMarkEnd")->trigger();
  EXPECT_EQ(edit()->textCursor().position(), 5);
}

TEST_F(FormEditFig, DeleteTakesTheSelectionOrTheCharacterAfterTheCaret) {
  struct Case {
    const char* name;
    int anchor, position;
    QString after;
    int caret;
  };
  // An anchor of -1 means no selection. The same range is deleted in both directions and must
  // leave the caret at 1 each time, and at the very end there is nothing to take.
  const Case cases[] = {
      {"the character after the caret", -1, 2, "abdef", 2},
      {"a selection", 1, 4, "aef", 1},
      {"a selection made backwards", 4, 1, "aef", 1},
      {"nothing at the very end", -1, 6, "abcdef", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    edit()->setPlainText(QStringLiteral("abcdef"));
    if (c.anchor < 0) setCaret(c.position);
    else setCaret(c.position, c.anchor);
    action("EditDelete")->trigger();
    EXPECT_EQ(editor.text(), c.after);
    EXPECT_EQ(edit()->textCursor().position(), c.caret);
    EXPECT_FALSE(edit()->textCursor().hasSelection());
  }
}

// ---------------------------------------------------------------------------------------------
// Keys

TEST_F(FormEditFig, EveryMenuKeyActsOnceInTheText) {
  showActive();
  QApplication::clipboard()->setText(QStringLiteral("XY"));
  // The text is set after the editor is shown, since showing loads a file and would change it.
  edit()->setPlainText(QStringLiteral("abcdef"));
  setCaret(3);
  QTest::keyClick(edit(), Qt::Key_V, Qt::ControlModifier);
  // The text widget has its own handling of these keys besides the menu's shortcuts. If both
  // acted, the text would be "abcXYXYdef".
  EXPECT_EQ(editor.text(), QStringLiteral("abcXYdef"));
  QTest::keyClick(edit(), Qt::Key_Delete);
  // The caret stands at 5 after the paste, so a single Delete takes the "d" and a second one would
  // take the "e" too.
  EXPECT_EQ(editor.text(), QStringLiteral("abcXYef"));
  setCaret(2, 0);
  QTest::keyClick(edit(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("ab"));
  QTest::keyClick(edit(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(editor.text(), QStringLiteral("cXYef"));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("ab"));
  // The block keys.
  setCaret(1);
  QTest::keyClick(edit(), Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
  setCaret(3);
  QTest::keyClick(edit(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
  // In "cXYef" the marks at 1 and 3 enclose "XY".
  EXPECT_EQ(edit()->textCursor().selectedText(), QStringLiteral("XY"));
  // The menu's own entry pastes once too.
  setCaret(0);
  action("EditPaste")->trigger();
  // The clipboard still holds the "ab" from the cut, and it goes in once at the start.
  EXPECT_EQ(editor.text(), QStringLiteral("abcXYef"));
}

// ---------------------------------------------------------------------------------------------
// Import

TEST_F(FormEditFig, ImportInsertsTheFileAtTheCaretAndKeepsTheClipboard) {
  const QString imported = write("import.fig", "101LIN 1 imported\r\n000END\r\n");
  QApplication::clipboard()->setText(QStringLiteral("the user's own"));
  edit()->setPlainText(QStringLiteral("001SYS A\n000END\n"));
  action("OptionsHighlight")->trigger();
  // Turning the highlighting on moves the caret to the start, so the caret is placed afterwards.
  // Position 9 is the start of the second line.
  setCaret(9);
  pickers->openFile.answer(imported);
  action("BlockImport")->trigger();

  const TOpenFileRequest& asked = pickers->openFile.lastAsked();
  EXPECT_EQ(asked.title, QStringLiteral("Import File"));
  EXPECT_EQ(asked.filter, QStringLiteral("ORVEX Fig files (*.fig)|*.fig|Any files (*.*)|*.*"));
  EXPECT_EQ(asked.defaultExtension, QStringLiteral("*.fig"));
  EXPECT_EQ(editor.text(), QStringLiteral("001SYS A\n101LIN 1 imported\n000END\n000END\n"));
  EXPECT_EQ(namedControl<QPlainTextEdit>(editor, "RichEditImport")->toPlainText(),
            QStringLiteral("101LIN 1 imported\n000END\n"));
  // The imported text has 25 characters: 17 and a line end, then 6 and a line end. The caret
  // therefore ends at 34.
  EXPECT_EQ(edit()->textCursor().position(), 9 + 25) << "after the inserted text";
  EXPECT_FALSE(edit()->textCursor().hasSelection()) << "the next key must not replace a code";
  // The import must not leave the user's clipboard changed, whatever way the text is inserted.
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("the user's own"));
  EXPECT_EQ(formatAt(1, 0).foreground().color(), QColor(0, 0, 255)) << "the imported codes are coloured";
  EXPECT_EQ(msgs->count(), 0);
}

TEST_F(FormEditFig, AnImportCancelledOrUnreadableLeavesTheText) {
  edit()->setPlainText(QStringLiteral("kept\n"));
  setCaret(2);
  pickers->openFile.cancel();
  action("BlockImport")->trigger();
  // Cancelling the picker is no error and brings no message, unlike the missing file below.
  EXPECT_EQ(msgs->count(), 0);
  pickers->openFile.answer(dir.filePath("gone.fig"));
  action("BlockImport")->trigger();
  ASSERT_EQ(msgs->count(), 1);
  EXPECT_TRUE(msgs->last().text.startsWith(QStringLiteral("Cannot read file"))) << msgs->last().text.toStdString();
  EXPECT_EQ(editor.text(), QStringLiteral("kept\n"));
}

// ---------------------------------------------------------------------------------------------
// Highlight

TEST_F(FormEditFig, HighlightColoursTheCodesAndGivesThemBackTheirLookWhenTurnedOff) {
  edit()->setPlainText(QStringLiteral("041LAB 1 10 0 0.5 0.5 see 101LIN\n300COL 0 0 0\n120exp 0 1 1\n"));
  EXPECT_TRUE(edit()->document()->findBlockByNumber(0).layout()->formats().isEmpty()) << "unchecked at first";
  // A selection is made first, to show that turning the highlighting on drops it and sends the
  // caret to the start.
  setCaret(5, 2);
  action("OptionsHighlight")->trigger();
  EXPECT_TRUE(editor.isHighlight());
  EXPECT_EQ(edit()->textCursor().position(), 0);
  EXPECT_FALSE(edit()->textCursor().hasSelection());

  const QTextCharFormat label = formatAt(0, 0);
  EXPECT_EQ(label.foreground().color(), QColor(128, 0, 0));
  EXPECT_EQ(label.fontWeight(), QFont::Bold);
  // The code 101LIN begins at column 26 of this line, so column 27 lies inside it, while column 7
  // below is the plain "1" after the record code.
  const QTextCharFormat inLabel = formatAt(0, 27);
  EXPECT_EQ(inLabel.foreground().color(), QColor(0, 0, 255)) << "a code inside the label's text";
  EXPECT_EQ(inLabel.fontWeight(), QFont::Bold);
  // The test asks whether a colour was set at all, since text without one still reports some
  // default brush.
  EXPECT_FALSE(formatAt(0, 7).hasProperty(QTextFormat::ForegroundBrush)) << "other text keeps its look";
  const QTextCharFormat colour = formatAt(1, 3);
  EXPECT_EQ(colour.foreground().color(), QColor(128, 0, 128));
  EXPECT_TRUE(colour.fontItalic());
  EXPECT_FALSE(formatAt(2, 0).hasProperty(QTextFormat::ForegroundBrush)) << "lower case is never coloured";

  // Typed while checked, a code is coloured at once.
  setCaret(edit()->document()->characterCount() - 1);
  QTest::keyClicks(edit(), QStringLiteral("000END"));
  EXPECT_EQ(formatAt(3, 2).foreground().color(), QColor(255, 0, 0));

  action("OptionsHighlight")->trigger();
  EXPECT_FALSE(editor.isHighlight());
  // All four lines must have lost their formats, the typed one included, while the text itself
  // stays as it was.
  for (int line = 0; line < 4; ++line)
    EXPECT_TRUE(edit()->document()->findBlockByNumber(line).layout()->formats().isEmpty()) << line;
  EXPECT_EQ(editor.text(), QStringLiteral("041LAB 1 10 0 0.5 0.5 see 101LIN\n300COL 0 0 0\n120exp 0 1 1\n000END"));
}

// ---------------------------------------------------------------------------------------------
// Closing

TEST_F(FormEditFig, OnlyCloseAndSaveClosesWithOK) {
  // Each case closes the editor in one way and states the result of exec() and whether the edit
  // reached the file.
  struct Case {
    const char* name;
    std::function<void(TFormEditFig&)> act;
    int result;
    bool saved;
  };
  const Case cases[] = {
      {"Close and Save", [](TFormEditFig& d) { QTest::mouseClick(namedControl<QPushButton>(d, "OKBtn"), Qt::LeftButton); },
       QDialog::Accepted, true},
      {"the menu's Close and Save", [](TFormEditFig& d) { namedControl<QAction>(d, "FileCloseAndSave")->trigger(); },
       QDialog::Accepted, true},
      {"Close whitout saving",
       [](TFormEditFig& d) { QTest::mouseClick(namedControl<QPushButton>(d, "CancelBtn"), Qt::LeftButton); },
       QDialog::Rejected, false},
      {"Escape", [](TFormEditFig& d) { QTest::keyClick(&d, Qt::Key_Escape); }, QDialog::Rejected, false},
      {"the close box", [](TFormEditFig& d) { d.close(); }, QDialog::Rejected, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own editor and a freshly written file, so a save in one case cannot show
    // up in the next.
    TFormEditFig d;
    const QString file = write("t.fig", "220EXP 1 10 0 0\r\n");
    d.setFileName(file);
    whenModal<TFormEditFig>([&c](TFormEditFig& shown) {
      auto* text = namedControl<QPlainTextEdit>(shown, "RichEditMain");
      text->moveCursor(QTextCursor::End);
      // The edit is what makes saving visible: after a save the file ends in "000END", and
      // otherwise it has its old bytes. No line end follows, as none was typed.
      text->insertPlainText(QStringLiteral("000END"));
      c.act(shown);
    });
    EXPECT_EQ(d.exec(), c.result);
    EXPECT_EQ(readFileBytes(file), QByteArray(c.saved ? "220EXP 1 10 0 0\r\n000END" : "220EXP 1 10 0 0\r\n"));
  }
  EXPECT_EQ(msgs->count(), 0);
}

TEST_F(FormEditFig, CloseAndSaveWithoutAnEditWritesTheFileBackByteForByte) {
  // The files use CR LF because a save writes that for each line end; a file with bare LF would
  // come back changed. They differ in whether the last line is ended, in blank lines at the end,
  // in characters beyond ASCII and in having no content at all.
  const QByteArray files[] = {
      "001SYS 1\r\n220EXP 1 10 0 0\r\n000END\r\n",
      "220EXP 1 10 0 0\r\n000END",
      "041LAB 1 10 0 0 0 \xe9t\xe9 \x80\xa0\r\n\r\n\r\n",
      "",
  };
  for (const QByteArray& bytes : files) {
    SCOPED_TRACE(bytes.toStdString());
    TFormEditFig d;
    const QString file = write("t.fig", bytes);
    d.setFileName(file);
    whenModal<TFormEditFig>(
        [](TFormEditFig& shown) { QTest::mouseClick(namedControl<QPushButton>(shown, "OKBtn"), Qt::LeftButton); });
    EXPECT_EQ(d.exec(), QDialog::Accepted);
    EXPECT_EQ(readFileBytes(file), bytes);
  }
  EXPECT_EQ(msgs->count(), 0);
}
