// The debug window and the info window, driven by their controls' names with every picker and box
// scripted: what they look like, the debug window attached by View > Debugger and Ctrl+Shift+D,
// the info dump of the selected object, saving as plain and rich text (the colours read back),
// printing to PDF through the print picker as one job, clearing, keeping only the newest lines,
// and the end of the run with the debug window attached.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <QToolTip>

#include "FormToolsFixture.h"
#include "app/TextPane.h"
#include "app/form_Debug.h"
#include "app/form_Text.h"
#include "app/form_ZoomIt.h"
#include "dialogs/ColorPanel.h"
#include "platform/Canvas.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedPickers.h"
#include "support/TestFiles.h"

namespace {

// What a word processor reads back from our RTF: the colour table and each paragraph's text,
// text colour and background colour (0 when none).
struct TReadRtf {
  QString font;
  // RTF gives the font size in half points, so a value of 22 here stands for 11 points.
  int halfPoints = 0;
  std::vector<TColor> colors;  // index 1 is colors[0]
  struct Line {
    TColor color;
    // Left empty when the paragraph has no \cb, so that a missing background can be told apart
    // from a black one, whose value is 0.
    std::optional<TColor> background;
    QString text;
  };
  std::vector<Line> lines;
};

// Undoes the escapes in one paragraph's text. Each backslash is looked at together with what
// follows it, and i is moved so that the loop's own ++i lands on the first character after the
// escape. A backslash must be followed by at least one more character, because the last branch
// reads it without a check.
QString rtfUnescaped(const QString& s) {
  QString out;
  for (int i = 0; i < s.size(); ++i) {
    if (s[i] != QLatin1Char('\\')) {
      out += s[i];
      continue;
    }
    const QString rest = s.mid(i + 1);
    if (rest.startsWith(QLatin1String("tab "))) {
      out += QLatin1Char('\t');
      // Four characters, "tab" and its closing space. With the backslash at 3, i becomes 7 and the
      // loop's ++i gives 8, the first character after the escape.
      i += 4;
    } else if (rest.startsWith(QLatin1Char('u'))) {
      const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^u(-?\\d+)\\?")).match(rest);
      // RTF writes N as a signed 16-bit number, so units above 32767 arrive negative. The two
      // casts bring them back: -3913 becomes 0xF0B7.
      out += QChar(char16_t(static_cast<qint16>(m.captured(1).toInt())));
      i += int(m.capturedLength());
    } else {
      // What is left are the escaped braces and the escaped backslash, where the character after
      // the backslash is the text itself.
      out += rest.at(0);
      i += 1;
    }
  }
  return out;
}

// Picks the pieces out with regular expressions rather than parsing RTF, so it depends on the
// exact layout that rtfText writes: the order of the words in the font entry, the closing
// semicolons, and a newline after each \par. A change to that layout has to be followed here.
TReadRtf readRtf(const QByteArray& bytes) {
  TReadRtf rtf;
  // Latin-1 maps each byte to one character, so nothing is decoded on the way in. A character
  // beyond ASCII compares equal later only if the writer escaped it; raw UTF-8 bytes would show up
  // as wrong characters.
  const QString text = QString::fromLatin1(bytes);
  EXPECT_TRUE(text.startsWith(QLatin1String("{\\rtf1"))) << text.left(40).toStdString();
  rtf.font = QRegularExpression(QStringLiteral("\\\\f0\\\\fmodern\\\\fcharset0 ([^;]*);")).match(text).captured(1);
  rtf.halfPoints = QRegularExpression(QStringLiteral("\\\\fs(\\d+)")).match(text).captured(1).toInt();
  // The semicolon straight after \colortbl closes the empty entry 0, the reader's default colour.
  // It is matched outside the capture, so the first \red entry found is index 1.
  const QString table = QRegularExpression(QStringLiteral("\\{\\\\colortbl;([^}]*)\\}")).match(text).captured(1);
  auto entries = QRegularExpression(QStringLiteral("\\\\red(\\d+)\\\\green(\\d+)\\\\blue(\\d+);")).globalMatch(table);
  while (entries.hasNext()) {
    const auto m = entries.next();
    // TColor keeps red in its lowest byte, then green, then blue: \red0\green255\blue0 gives
    // 0x00FF00, and pure red gives 0x0000FF.
    rtf.colors.push_back(TColor(m.captured(1).toUInt() | (m.captured(2).toUInt() << 8) | (m.captured(3).toUInt() << 16)));
  }
  // Turns a \cf or \cb index, counted from 1, into its colour. An index outside the table gives
  // 0xFFFFFFFF, which three colour bytes cannot make, so a bad index fails the comparison instead
  // of passing as some real colour.
  auto color = [&rtf](int index) { return index >= 1 && index <= int(rtf.colors.size()) ? rtf.colors[index - 1] : 0xFFFFFFFFu; };
  // The inverted greediness makes (.*) stop at the first \par with a newline after it, so each
  // match is one paragraph, and an empty paragraph still gives a line with empty text. The
  // optional \cb part is then tried last, but it is still captured when present, because the
  // pattern needs a space right after the \cf number.
  auto paragraphs =
      QRegularExpression(QStringLiteral("\\\\cf(\\d+)(?:\\\\cb(\\d+))? (.*)\\\\par\\n"), QRegularExpression::InvertedGreedinessOption)
          .globalMatch(text);
  while (paragraphs.hasNext()) {
    const auto m = paragraphs.next();
    TReadRtf::Line line{color(m.captured(1).toInt()), std::nullopt, rtfUnescaped(m.captured(3))};
    if (!m.captured(2).isEmpty()) line.background = color(m.captured(2).toInt());
    rtf.lines.push_back(line);
  }
  return rtf;
}

// The pages of a PDF that Qt wrote.
int pdfPages(const QByteArray& pdf) {
  // The character after "/Page" is spelled out in each pattern so that the "/Type /Pages" node of
  // the page tree is not counted as a page.
  return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page/") +
             pdf.count("/Type /Page>"));
}

// A PDF printer, set up as a person would in the print dialog.
TPrintAnswer printToPdf(const TPrintRequest& request, const QString& file, int copies = 1) {
  // The request carries a pointer to the printer that the job will use, so setting the format and
  // file name here sends the job to the file even though the request itself is const.
  request.printer->setOutputFormat(QPrinter::PdfFormat);
  request.printer->setOutputFileName(file);
  request.printer->setCopyCount(copies);
  // The copies are given twice, on the printer and in the answer, so both places agree on the
  // number.
  return TPrintAnswer{copies};
}

// The filter index counts from 1 in the order of the request's filters, so the same number means
// plain text in the debug window and rich text in the info window.
TSaveFileAnswer saveAs(const QString& file, int filterIndex) { return TSaveFileAnswer{file, filterIndex}; }

class TextWindows : public FormToolsFixture {
 protected:
  // The base set-up has to run first, since the form and the message recorder are used right after
  // it. Clearing the messages last lets the tests compare exact counts, starting from 0.
  void SetUp() override {
    FormToolsFixture::SetUp();
    readParameters({iniPath()});
    msgs->clear();
  }

  TFormDebug* debugForm() const { return form->debugForm(); }

  // Adds a line with the given vertices and returns the figure's own item. The local line is gone
  // when this returns, so callers must work with the returned pointer.
  TGLine* addLine(std::initializer_list<std::pair<double, double>> vertices) {
    TGLine line;
    line.setStored(true);
    line.setName(QStringLiteral("liquidus"));
    // One point serves for each vertex in turn, which relies on addPoint taking a copy of it.
    TGPoint p;
    p.setStored(true);
    for (const auto& [X, Y] : vertices) {
      p.setXY(X, Y);
      line.addPoint(&p);
    }
    form->getFigure()->addItem(&line);
    // Items count from 1, so the item count is also the index of the newest item.
    return static_cast<TGLine*>(form->getFigure()->getItem(form->getFigure()->getItemCount()));
  }

  // Answers are queued here before the click or call that opens a picker, because the picker is
  // asked and answered inside that call.
  TPickerScope pickers;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// The rich text writer

TEST(RtfText, ColourTableFontAndEscapedParagraphs) {
  // The texts cover braces, a backslash, a character inside Latin-1, one beyond it, a tab and an
  // empty line. Black is used twice, so the colour table is also checked for repeats.
  const std::vector<TTextLine> lines = {
      {clBlack, QStringLiteral("plain")},
      {clRed, QStringLiteral("braces {x} and \\ path")},
      {clBlack, QStringLiteral("25 \u00B0C, \u03B1 phase\ttab")},
      {0x00FF00, QString()},
  };
  const TReadRtf rtf = readRtf(rtfText(lines, TRtfLook{}));
  EXPECT_EQ(rtf.font, QStringLiteral("Courier New"));
  // 11.25 points are 22.5 half points, and the expected size is 22, without the fraction.
  EXPECT_EQ(rtf.halfPoints, 22);  // 15 pixels at 96 per inch: 11.25 points
  // Colours stand in the order of their first use, each once: four lines give three entries.
  EXPECT_EQ(rtf.colors, (std::vector<TColor>{clBlack, clRed, 0x00FF00}));
  ASSERT_EQ(rtf.lines.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(rtf.lines[i].text, lines[i].text) << i;
    EXPECT_EQ(rtf.lines[i].color, lines[i].color) << i;
    EXPECT_FALSE(rtf.lines[i].background) << i;
  }
  // With a background set, each paragraph should carry a \cb as well. 20 pixels at 96 per inch are
  // 15 points, hence 30 half points below.
  TRtfLook look;
  look.background = 0x4B4B4B;
  look.fontName = QStringLiteral("Liberation Mono");
  look.fontPixels = 20;
  const TReadRtf dark = readRtf(rtfText({{0xD2D2D2, QStringLiteral("grey")}}, look));
  EXPECT_EQ(dark.font, QStringLiteral("Liberation Mono"));
  EXPECT_EQ(dark.halfPoints, 30);
  ASSERT_EQ(dark.lines.size(), 1u);
  EXPECT_EQ(dark.lines[0].color, TColor(0xD2D2D2));
  EXPECT_EQ(dark.lines[0].background, std::optional<TColor>(0x4B4B4B));
  // Plain text is UTF-8 with a newline after each line, the last one included, so the empty fourth
  // line adds a lone newline at the end.
  EXPECT_EQ(plainText(lines), QByteArray("plain\nbraces {x} and \\ path\n") +
                                  QStringLiteral("25 \u00B0C, \u03B1 phase\ttab\n").toUtf8() + "\n");
}

// ---------------------------------------------------------------------------------------------
// The debug window

TEST_F(TextWindows, DebugWindowAsMade) {
  TFormDebug* d = debugForm();
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Plexa - Debug"));
  EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
  // Qt::Tool shares bits with other window types such as Qt::Dialog, so testing it with a plain &
  // would also accept a dialog. The whole type field is compared instead.
  EXPECT_EQ((d->windowFlags() & Qt::WindowType_Mask), Qt::Tool);
  EXPECT_EQ(d->minimumSize(), QSize(150, 32));
  const struct {
    const char* name;
    const char* text;
    const char* hint;
  } buttons[] = {{"ToolButtonSave", "Save", "Save as"}, {"ToolButtonPrint", "Print", "Print"},
                 {"ToolButtonClear", "Clear", "Clear"}};
  for (const auto& b : buttons) {
    auto* button = namedControl<QToolButton>(*d, b.name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromLatin1(b.text));
    EXPECT_EQ(button->toolTip(), QString::fromLatin1(b.hint));
  }
  auto* edit = namedControl<QPlainTextEdit>(*d, "RichEditDebug");
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->font().family(), QStringLiteral("Courier New"));
  EXPECT_EQ(edit->font().pixelSize(), 15);
  EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  // The background follows the system's tooltip colour, so it is read from the palette rather than
  // written as a fixed value.
  EXPECT_EQ(edit->palette().color(QPalette::Base), QToolTip::palette().color(QPalette::ToolTipBase));
  // Half the screen wide, a sixth of it high, 16 pixels from its right and 80 from its bottom.
  const QRect s = form->screen()->geometry();
  // QRect::right() and bottom() are the last pixel inside, hence the + 1. On a 1920 x 1080 screen
  // at the origin this gives x = 1920 - 16 - 960 = 944, y = 1080 - 80 - 180 = 820, and a size of
  // 960 x 180.
  EXPECT_EQ(d->geometry(), QRect(s.right() + 1 - 16 - s.width() / 2, s.bottom() + 1 - 80 - s.height() / 6,
                                 s.width() / 2, s.height() / 6));
}

TEST_F(TextWindows, ViewDebuggerAttachesTheFigureTheLineAndTheWindow) {
  // The new line is opened before the debugger, so the test shows that attaching reaches a line
  // already being entered.
  form->openNewLine();
  EXPECT_FALSE(debugForm()->isVisible());
  EXPECT_EQ(form->getFigure()->getDebug(), nullptr);
  form->ViewDebugger->trigger();  // hidden in the menu, its handler still runs
  EXPECT_TRUE(debugForm()->isVisible());
  EXPECT_EQ(form->debugWindow(), debugForm());
  EXPECT_EQ(form->getFigure()->getDebug(), debugForm());
  ASSERT_NE(form->getNewLine(), nullptr);
  EXPECT_EQ(form->getNewLine()->getDebug(), debugForm());
  EXPECT_FALSE(form->ViewDebugger->isVisible());
  // Objects and the window trace into it.
  addLine({{0.1, 0.1}, {0.2, 0.3}});
  form->ViewZoom->trigger();
  // Read without a turn of the event loop, so text() has to include lines that are still waiting
  // to go into the editor.
  const QString text = debugForm()->text();
  EXPECT_TRUE(text.contains(QLatin1String("TGFigure.addItem : "))) << text.toStdString();
  EXPECT_TRUE(text.contains(QLatin1String("TFormTools.ViewZoomClick"))) << text.toStdString();
  form->closeNewLine();
}

// View > Debugger stays hidden, so Ctrl+Shift+D is an action of the window's own.
TEST_F(TextWindows, CtrlShiftDShowsTheDebugWindow) {
  QAction* key = form->ViewDebuggerKey;
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
  EXPECT_EQ(key->shortcutContext(), Qt::WindowShortcut);
  EXPECT_TRUE(form->actions().contains(key));
  // Qt does not fire the shortcut of an invisible action, so this one has to stay visible while
  // ViewDebugger is hidden.
  EXPECT_TRUE(key->isVisible());
  form->show();
  form->activateWindow();
  // Activation is settled by the window system some time after the request, and a window shortcut
  // fires only in the active window. Without the wait the keys could be sent too early.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
  EXPECT_TRUE(debugForm()->isVisible());
  EXPECT_EQ(form->debugWindow(), debugForm());
}

TEST_F(TextWindows, DebugSavedAsPlainAndRichTextWithItsColours) {
  TFormDebug* d = debugForm();
  d->writeLine(clBlack, QStringLiteral("TGFigure.addItem : TGLine : liquidus"));
  // The braces and the backslash in this line need escaping in RTF but must reach the plain file
  // untouched.
  d->writeLine(clRed, QStringLiteral("TFormTools.FileOpenClick : Unable to read {file} C:\\data"));
  d->writeLine(clBlack, QStringLiteral("T = 25 \u00B0C"));
  const QString txt = scratchPath(QStringLiteral("trace"));
  const QString rtf = scratchPath(QStringLiteral("trace_rich"));
  // Both names are given without an extension, so the files found below show which one the chosen
  // filter added.
  pickers->saveFile.answer(saveAs(txt, 1));
  QTest::mouseClick(namedControl<QToolButton>(*d, "ToolButtonSave"), Qt::LeftButton);
  pickers->saveFile.answer(saveAs(rtf, 2));
  QTest::mouseClick(namedControl<QToolButton>(*d, "ToolButtonSave"), Qt::LeftButton);
  const TSaveFileRequest& asked = pickers->saveFile.lastAsked();
  EXPECT_EQ(asked.title, QStringLiteral("Save file as"));
  EXPECT_EQ(asked.filters, (QStringList{QStringLiteral("text file (*.txt)"), QStringLiteral("rich text file (*.rtf)")}));
  EXPECT_EQ(asked.filterIndex, 1);
  EXPECT_EQ(asked.initialName, QStringLiteral("PLEXA_debug"));

  // The extension of the filter chosen is added.
  EXPECT_EQ(readFileBytes(txt + QStringLiteral(".txt")),
            QStringLiteral("TGFigure.addItem : TGLine : liquidus\nTFormTools.FileOpenClick : Unable to read {file} "
                           "C:\\data\nT = 25 \u00B0C\n")
                .toUtf8());
  const TReadRtf read = readRtf(readFileBytes(rtf + QStringLiteral(".rtf")));
  ASSERT_EQ(read.lines.size(), 3u);
  EXPECT_EQ(read.lines[0].color, clBlack);
  EXPECT_EQ(read.lines[1].color, clRed);
  EXPECT_EQ(read.lines[1].text, QStringLiteral("TFormTools.FileOpenClick : Unable to read {file} C:\\data"));
  EXPECT_EQ(read.lines[2].text, QStringLiteral("T = 25 \u00B0C"));
  EXPECT_EQ(read.font, QStringLiteral("Courier New"));
  EXPECT_EQ(msgs->count(), 0);
}

TEST_F(TextWindows, ReplacingAFileIsAskedFirst) {
  TFormDebug* d = debugForm();
  d->writeLine(clBlack, QStringLiteral("new text"));
  const QString file = scratchPath(QStringLiteral("kept.txt"));
  {
    // The inner block closes the file at its end, which flushes the old text to disk before the
    // window looks at it.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old text\n");
  }
  // No: the dialog comes again, on the same name; cancelling it keeps the old file.
  msgs->queueAnswer(TMsgAnswer::No);
  // Two answers for one save: the first names the existing file, the No sends the user back to the
  // picker, and the cancel then ends it. That makes the two requests counted below.
  pickers->saveFile.answer(saveAs(file, 1));
  pickers->saveFile.cancel();
  d->ToolButtonSaveClick();
  EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("kept.txt already exists.\r\nDo you want to replace it?")});
  EXPECT_EQ(pickers->saveFile.askedCount(), 2);
  EXPECT_EQ(pickers->saveFile.lastAsked().initialName, file);
  EXPECT_EQ(readFileBytes(file), QByteArray("old text\n"));
  // Yes: replaced.
  msgs->queueAnswer(TMsgAnswer::Yes);
  pickers->saveFile.answer(saveAs(file, 1));
  d->ToolButtonSaveClick();
  EXPECT_EQ(readFileBytes(file), QByteArray("new text\n"));
}

TEST_F(TextWindows, FailedSaveShowsTheReasonAndKeepsTheText) {
  TFormDebug* d = debugForm();
  d->writeLine(clRed, QStringLiteral("an error worth keeping"));
  // The folders do not exist, so opening the file for writing fails, and the save must not create
  // them.
  const QString file = scratchPath(QStringLiteral("no/such/folder/trace.txt"));
  pickers->saveFile.answer(saveAs(file, 1));
  d->ToolButtonSaveClick();
  ASSERT_EQ(msgs->count(), 1);
  EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
  EXPECT_TRUE(msgs->last().text.startsWith(QStringLiteral("Cannot write file \"") + file + QStringLiteral("\": ")))
      << msgs->last().text.toStdString();
  // The message with an empty reason would have exactly this length, so being longer proves that
  // some reason follows. Its wording depends on the system and is not compared.
  EXPECT_GT(msgs->last().text.size(), QStringLiteral("Cannot write file \"\": ").size() + file.size());
  EXPECT_EQ(d->text(), QStringLiteral("an error worth keeping"));
  EXPECT_FALSE(QFile::exists(file));
}

TEST_F(TextWindows, ClearEmptiesTheText) {
  TFormDebug* d = debugForm();
  d->writeLine(clBlack, QStringLiteral("one"));
  d->writeLine(clRed, QStringLiteral("two"));
  EXPECT_EQ(d->lines().size(), 2u);
  QTest::mouseClick(namedControl<QToolButton>(*d, "ToolButtonClear"), Qt::LeftButton);
  EXPECT_TRUE(d->text().isEmpty());
  EXPECT_TRUE(d->lines().empty());
  // Writing after a clear starts again from nothing; the exact comparison would catch an old line
  // or a leading blank one.
  d->writeLine(clBlack, QStringLiteral("three"));
  EXPECT_EQ(d->text(), QStringLiteral("three"));
}

// Copies asked for go with the one job; the job is "PLEXA Debug File".
TEST_F(TextWindows, DebugPrintedToPdfAsOneJobWithItsCopies) {
  TFormDebug* d = debugForm();
  for (int i = 0; i < 5; ++i) d->writeLine(i % 2 ? clRed : clBlack, QStringLiteral("trace line %1").arg(i));
  const QString pdf = scratchPath(QStringLiteral("debug.pdf"));
  // The answer is a function because the printer to set up is known only when the request comes.
  // It holds pdf by reference, so pdf must live until the click is over.
  pickers->print.answerWith([&pdf](const TPrintRequest& r) { return printToPdf(r, pdf, 2); });
  QTest::mouseClick(namedControl<QToolButton>(*d, "ToolButtonPrint"), Qt::LeftButton);
  EXPECT_EQ(pickers->print.askedCount(), 1);
  EXPECT_EQ(pickers->print.lastAsked().title, QStringLiteral("PLEXA Debug File"));
  const QByteArray bytes = readFileBytes(pdf);
  ASSERT_TRUE(bytes.startsWith("%PDF")) << bytes.left(20).toStdString();
  // One page of text, two copies of it, in one file.
  EXPECT_EQ(pdfPages(bytes), 2);
  // Qt writes the title in UTF-16, big end first.
  QByteArray utf16Title = "\xFE\xFF";
  for (const QChar c : QStringLiteral("PLEXA Debug File")) {
    utf16Title.append(char(c.unicode() >> 8));
    utf16Title.append(char(c.unicode() & 0xFF));
  }
  // Either spelling of the title is accepted, since the PDF writer chooses the encoding.
  EXPECT_TRUE(bytes.contains("/Title (" + utf16Title + ")") || bytes.contains("/Title (PLEXA Debug File)"))
      << "no title";
  EXPECT_EQ(msgs->count(), 0);
}

TEST_F(TextWindows, PrinterFailureIsShown) {
  debugForm()->writeLine(clBlack, QStringLiteral("a line"));
  const QString pdf = scratchPath(QStringLiteral("no/such/folder/debug.pdf"));
  // The printer is set up normally, but its output file lies in a folder that does not exist, so
  // the failure comes when the job starts and not from the picker.
  pickers->print.answerWith([&pdf](const TPrintRequest& r) { return printToPdf(r, pdf); });
  debugForm()->ToolButtonPrintClick();
  ASSERT_EQ(msgs->count(), 1);
  EXPECT_TRUE(msgs->last().text.startsWith(QLatin1String("Unable to print\r\n"))) << msgs->last().text.toStdString();
  // Cancelled: nothing printed, nothing said.
  msgs->clear();
  pickers->print.cancel();
  debugForm()->ToolButtonPrintClick();
  EXPECT_EQ(msgs->count(), 0);
}

// Lines wait until the event loop turns and go in together; only the newest are kept, and the
// window says so.
TEST_F(TextWindows, OnlyTheNewestLinesAreKept) {
  TFormDebug* d = debugForm();
  d->setMaxLines(50);
  for (int i = 0; i < 1000; ++i) d->writeLine(clBlack, QStringLiteral("line %1").arg(i));
  // Nothing has reached the editor yet, because the event loop has not turned since the first
  // write.
  EXPECT_TRUE(d->editor()->document()->isEmpty());
  QCoreApplication::processEvents();
  const QTextDocument* document = d->editor()->document();
  EXPECT_EQ(document->blockCount(), 50);
  EXPECT_EQ(document->firstBlock().text(), QStringLiteral("line 950"));
  EXPECT_EQ(document->lastBlock().text(), QStringLiteral("line 999"));
  EXPECT_EQ(d->droppedLines(), 950);
  // The debug window itself is not shown in this test, so isVisible() would be false in any case.
  // isVisibleTo asks whether the label would show if the window did.
  EXPECT_TRUE(d->keptLabel()->isVisibleTo(d));
  EXPECT_EQ(d->keptLabel()->text(), QStringLiteral("Only the newest 50 lines are kept (950 dropped)"));
  // Lines written after a flush join the kept ones.
  for (int i = 1000; i < 1010; ++i) d->writeLine(clRed, QStringLiteral("line %1").arg(i));
  // lines() joins the 50 lines already in the editor with the 10 still waiting, and the limit
  // holds for both together: ten more are dropped, so the kept range is 960 to 1009 and the
  // dropped count 960.
  const std::vector<TTextLine> lines = d->lines();
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(lines.front().text, QStringLiteral("line 960"));
  EXPECT_EQ(lines.back().text, QStringLiteral("line 1009"));
  EXPECT_EQ(lines.back().color, clRed);
  EXPECT_EQ(d->droppedLines(), 960);
  // Clearing resets the dropped count too, and with it the label goes away.
  d->ToolButtonClearClick();
  EXPECT_FALSE(d->keptLabel()->isVisibleTo(d));
  EXPECT_EQ(d->droppedLines(), 0);
}

// With the debug window attached to the figure, its clipboard, an undo step, the line being
// entered and the magnifier's copy, the end of the run frees everything without a write to a freed window
// (AddressSanitizer checks it).
TEST_F(TextWindows, EndOfTheRunWithTheDebugWindowAttached) {
  // The parameters are read again, this time with an example figure, because the steps below need
  // its items 1 and 2.
  readParameters({iniPath(), QStringLiteral(PLEXA_EXAMPLES "/binary_eutectic.fig")});
  form->ViewDebuggerClick();
  TGFigure* figure = form->getFigure();
  figure->addItemTo(&figure->getClipboard(), figure->getItem(1));
  // An undo step, whose copy carries the debug window too.
  figure->saveForUndo(figure->getItem(2));
  // The order matters: saveForUndo copies the item before the pen colour changes, and commitUndo
  // closes the step after the change.
  figure->getItem(2)->setPenColor(clRed);
  ASSERT_TRUE(figure->commitUndo(QStringLiteral("Edit Line")));
  form->openNewLine();
  form->ViewZoom->trigger();
  // The preview gives the magnifier its own figure, one more holder of a pointer to the debug
  // window. It is checked below before the form goes.
  form->showPreview(QStringLiteral(PLEXA_EXAMPLES "/binary_eutectic.fig"));
  QCoreApplication::processEvents();
  ASSERT_NE(form->magnifierWindow()->getViewFigure(), nullptr);
  EXPECT_EQ(form->magnifierWindow()->getViewFigure()->getDebug(), form->debugForm());
  EXPECT_FALSE(form->debugForm()->text().isEmpty());
  // Destroys the form here, inside the test body, while the clipboard, the undo step, the new line
  // and the magnifier's figure still point to the debug window.
  form.reset();
  // Nothing is left to compare: reaching this line after the form is gone is the result.
  SUCCEED();
}

// ---------------------------------------------------------------------------------------------
// The info window

TEST_F(TextWindows, InfoOnTheSelectedLine) {
  TGLine* line = addLine({{0.1, 0.2}, {0.5, 0.5}, {0.9, 0.3}});
  form->layoutFigure();
  form->getFigure()->setSelected(line);
  // Drops the traces of building and selecting the line, so the list compared at the end holds
  // just those of the command.
  debug.clear();
  QString caption, text;
  TColor background = 0, foreground = 0;
  std::vector<TTextLine> lines;
  // Set up before the trigger, because the trigger does not return while the window is open. The
  // values are copied into locals, since w is at hand only inside this function.
  whenModal<TFormText>([&](TFormText& w) {
    caption = w.windowTitle();
    text = w.text();
    lines = w.lines();
    background = w.backgroundColor();
    foreground = w.textColor();
    EXPECT_TRUE(w.editor()->isReadOnly());
    EXPECT_EQ(w.editor()->palette().color(QPalette::Base), QColor(75, 75, 75));
    EXPECT_EQ(namedControl<TColorPanel>(w, "PanelColorBk")->color(), std::optional<TColor>(0x4B4B4B));
    EXPECT_EQ(namedControl<TColorPanel>(w, "PanelColorFont")->color(), std::optional<TColor>(0xD2D2D2));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    // Closes the window, which lets the trigger below return.
    w.reject();
  });
  form->ViewInfoOnObject->trigger();
  EXPECT_EQ(caption, QStringLiteral("Object Info : TGLine"));
  EXPECT_TRUE(text.contains(QLatin1String("END OF TGLine"))) << text.toStdString();
  ASSERT_FALSE(lines.empty());
  // Each line is prefixed with its number from 0, right-aligned in six places.
  EXPECT_TRUE(lines.front().text.startsWith(QLatin1String("     0 - "))) << lines.front().text.toStdString();
  EXPECT_EQ(background, TColor(0x4B4B4B));
  EXPECT_EQ(foreground, TColor(0xD2D2D2));
  // The first trace is written in any case, the second only with an object selected; the next test
  // checks the case without one.
  EXPECT_EQ(debug.texts(), (QStringList{QStringLiteral("TFormTools.ViewInfoOnObjectClick"),
                                        QStringLiteral("TFormTools.ViewInfoOnObjectClick : selected object = ") +
                                            line->getDescription()}));
  EXPECT_EQ(msgs->count(), 0);
}

// The context menu's "View info" is enabled with a selection and shows the same window.
TEST_F(TextWindows, ContextMenuViewInfo) {
  TGLine* line = addLine({{0.1, 0.2}, {0.9, 0.3}});
  form->layoutFigure();
  form->getFigure()->setSelected(line);
  // Runs the menu's opening handler without showing a menu, so the enabled state is tested as it
  // would be on opening.
  form->PopupMenuMainPopup();
  ASSERT_TRUE(form->PopupViewInfo->isEnabled());
  QString caption;
  whenModal<TFormText>([&](TFormText& w) {
    caption = w.windowTitle();
    w.reject();
  });
  form->PopupViewInfo->trigger();
  EXPECT_EQ(caption, QStringLiteral("Object Info : TGLine"));
  // Without a selection: the trace, no window.
  form->getFigure()->setSelected(nullptr);
  debug.clear();
  form->ViewInfoOnObjectClick();
  EXPECT_EQ(debug.texts(), QStringList{QStringLiteral("TFormTools.ViewInfoOnObjectClick")});
}

TEST_F(TextWindows, InfoWindowColoursSaveAndPrint) {
  TFormText w;
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Debug"));
  // The blanks around the caption are trimmed, which matters later as the caption also becomes the
  // print job's title.
  w.setCaption(QStringLiteral("  Object Info : TGLabel  "));
  EXPECT_EQ(w.getCaption(), QStringLiteral("Object Info : TGLabel"));
  EXPECT_EQ(namedControl<TColorPanel>(w, "PanelColorBk")->toolTip(), QStringLiteral("change background color"));
  EXPECT_EQ(namedControl<TColorPanel>(w, "PanelColorFont")->toolTip(), QStringLiteral("change font color"));
  EXPECT_EQ(namedControl<QToolButton>(w, "SpeedButtonPrint")->toolTip(), QStringLiteral("print"));
  EXPECT_EQ(namedControl<QToolButton>(w, "SpeedButtonSave")->toolTip(), QStringLiteral("save to file"));
  EXPECT_EQ(w.editor()->font().family(), QStringLiteral("Courier New"));
  EXPECT_EQ(w.editor()->font().pixelSize(), 15);
  w.beginUpdate();
  // infoWrite names no colour, so its lines take the window's font colour, while infoWriteColored
  // keeps its own.
  infoWrite(&w, QStringLiteral("TGLabel 0000ABCD"));
  infoWriteColored(&w, clRed, QStringLiteral("  text              : liquid"));
  infoWrite(&w, QStringLiteral("END OF TGLabel"));
  w.endUpdate();
  EXPECT_EQ(w.lineCount(), 3);
  EXPECT_EQ(w.text(), QStringLiteral("     0 - TGLabel 0000ABCD\n     1 -   text              : liquid\n"
                                     "     2 - END OF TGLabel"));
  ASSERT_EQ(w.lines().size(), 3u);
  EXPECT_EQ(w.lines()[0].color, TColor(0xD2D2D2));
  EXPECT_EQ(w.lines()[1].color, clRed);

  // The font colour goes to the whole text, the caret to the end with nothing selected.
  pickers->color.answer(0x00FF00);
  QTest::mouseClick(namedControl<TColorPanel>(w, "PanelColorFont"), Qt::LeftButton);
  // The picker opens on the colour now in use.
  EXPECT_EQ(pickers->color.lastAsked().color, TColor(0xD2D2D2));
  EXPECT_EQ(w.textColor(), TColor(0x00FF00));
  // The line written in red changes as well: the new font colour replaces the colours of single
  // lines.
  for (const TTextLine& line : w.lines()) EXPECT_EQ(line.color, TColor(0x00FF00)) << line.text.toStdString();
  EXPECT_FALSE(w.editor()->textCursor().hasSelection());
  EXPECT_TRUE(w.editor()->textCursor().atEnd());
  // The background colour goes to the box and its panel; cancelled, nothing changes.
  pickers->color.answer(0x202020);
  QTest::mouseClick(namedControl<TColorPanel>(w, "PanelColorBk"), Qt::LeftButton);
  EXPECT_EQ(pickers->color.lastAsked().color, TColor(0x4B4B4B));
  EXPECT_EQ(w.backgroundColor(), TColor(0x202020));
  EXPECT_EQ(w.editor()->palette().color(QPalette::Base), QColor(0x20, 0x20, 0x20));
  EXPECT_EQ(namedControl<TColorPanel>(w, "PanelColorBk")->color(), std::optional<TColor>(0x202020));
  pickers->color.cancel();
  QTest::mouseClick(namedControl<TColorPanel>(w, "PanelColorBk"), Qt::LeftButton);
  EXPECT_EQ(w.backgroundColor(), TColor(0x202020));

  // Rich text with the first filter, plain text with the others; "any file" adds .txt.
  const QString rtf = scratchPath(QStringLiteral("info"));
  const QString txt = scratchPath(QStringLiteral("info_plain"));
  const QString any = scratchPath(QStringLiteral("info_any"));
  pickers->saveFile.answer(saveAs(rtf, 1));
  pickers->saveFile.answer(saveAs(txt, 2));
  pickers->saveFile.answer(saveAs(any, 3));
  // The three clicks use up the queued answers in order: filter 1, then 2, then 3.
  for (int i = 0; i < 3; ++i) QTest::mouseClick(namedControl<QToolButton>(w, "SpeedButtonSave"), Qt::LeftButton);
  EXPECT_EQ(pickers->saveFile.lastAsked().title, QStringLiteral("Save"));
  EXPECT_EQ(pickers->saveFile.lastAsked().filters,
            (QStringList{QStringLiteral("rich text file (*.rtf)"), QStringLiteral("text file (*.txt)"),
                         QStringLiteral("any file (*.*)")}));
  const TReadRtf read = readRtf(readFileBytes(rtf + QStringLiteral(".rtf")));
  ASSERT_EQ(read.lines.size(), 3u);
  for (const auto& line : read.lines) {
    EXPECT_EQ(line.color, TColor(0x00FF00));
    // The background chosen above goes into the rich text too, as a \cb on each paragraph.
    EXPECT_EQ(line.background, std::optional<TColor>(0x202020));
  }
  EXPECT_EQ(read.lines[2].text, QStringLiteral("     2 - END OF TGLabel"));
  // text() has no newline after its last line but the saved file does, so one is added before
  // comparing.
  const QByteArray plain = w.text().toUtf8() + '\n';
  EXPECT_EQ(readFileBytes(txt + QStringLiteral(".txt")), plain);
  EXPECT_EQ(readFileBytes(any + QStringLiteral(".txt")), plain);

  // Printed as a job titled with the caption.
  const QString pdf = scratchPath(QStringLiteral("info.pdf"));
  pickers->print.answerWith([&pdf](const TPrintRequest& r) { return printToPdf(r, pdf); });
  QTest::mouseClick(namedControl<QToolButton>(w, "SpeedButtonPrint"), Qt::LeftButton);
  EXPECT_EQ(pickers->print.lastAsked().title, QStringLiteral("Object Info : TGLabel"));
  EXPECT_EQ(pdfPages(readFileBytes(pdf)), 1);
  EXPECT_EQ(msgs->count(), 0);
}
