// A FIG text read as the open figure's own file before anything is applied: the problems it has,
// by the line they start on, collected without a box; what it reads into; the bytes Save writes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "document/FigTextReading.h"
#include "document/fig/FigWriter.h"
#include "objects/GBmp.h"
#include "objects/GSymbol.h"
#include "objects/color.h"
#include "platform/CodePage.h"
#include "support/FigText.h"
#include "support/ScriptedMessages.h"

// gtest finds this overload by argument-dependent lookup, so it has to stay in QString's own
// global namespace and not move into the unnamed one below. It makes a failed comparison print the
// text itself.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Turns each problem into its problemText line, in the order reported, so one list comparison
// checks line number, record type, message and order together.
QStringList problemsOf(const TFigTextReading& reading) {
  QStringList out;
  for (const TFigReadProblem& p : reading.problems) out << problemText(p);
  return out;
}

// Ends every line with LF, the last one included: {"A", "B"} becomes "A\nB\n". The literals must
// be UTF-8, since the cases carry characters beyond ASCII.
QString lines(std::initializer_list<const char*> list) {
  QStringList out;
  for (const char* l : list) out << QString::fromUtf8(l);
  return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace

// Each case is read against the same default figure. The expected list is compared whole, so an
// extra, missing or reordered problem fails it.
TEST(FigTextReading, ProblemsAreCollectedByTheLineTheirRecordStartsOnAndNoBoxIsShown) {
  struct Case {
    const char* name;
    QString text;
    QStringList problems;
  };
  const QString stop = QStringLiteral("Program stopped reading input file after 2000 unrelated lines!");
  QString comments;
  for (int i = 0; i < 2000; ++i) comments += QStringLiteral("note %1\n").arg(i);
  const Case cases[] = {
      {"a clean text", lines({"300COL 255 0 0", "220EXP 1 10 0.5 0.5", "000END"}), {}},
      {"one broken record", lines({"300COL 255 0 0", "220EXP 1 10 x 0.5", "000END"}),
       {"line 2, 220EXP: Invalid numeric input"}},
      {"two broken records keep their true lines",
       lines({"300COL 0", " 0 255", "040LIM 0 1 q 1", "220EXP 1 10 0.5", "0.5", "040LIM z", "000END"}),
       {"line 3, 040LIM: Invalid numeric input", "line 6, 040LIM: Invalid numeric input"}},
      {"the silent header records stay silent", lines({"010AAB x", "001ACT", "000END"}), {}},
      {"characters the code page cannot hold",
       lines({"001SYS Fe\u2013C \u2212\u2603", "041LAB  1  10  0  0.5 0.5 ok \u00e9\u20ac", "051LAB \u03b1"}),
       {"line 1, 001SYS: These characters cannot be kept in a FIG file: \u2212\u2603",
        "line 3, 051LAB: These characters cannot be kept in a FIG file: \u03b1",
        "line 3, 051LAB: Invalid numeric input"}},
      {"the stop after 2000 unrelated lines", QStringLiteral("001SYS T\n") + comments + QStringLiteral("220EXP 1 10 0 0\n"),
       {QStringLiteral("line 2001, note 1: ") + stop}},
      {"a text without a single record", QStringLiteral("just words\n\n"),
       {QStringLiteral("Cannot read \"REACTION\": not a FIG file (no FIG record)")}},
  };
  TGFigure like;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scope for each case, so the count below covers this reading alone.
    TMessageScope msgs;
    const TFigTextReading reading = readFigText(c.text, like);
    EXPECT_EQ(problemsOf(reading), c.problems);
    EXPECT_EQ(reading.isClean(), c.problems.isEmpty());
    EXPECT_EQ(msgs->count(), 0) << msgs->texts().join(QLatin1Char('|')).toStdString();
    // A figure is expected even when the text has problems.
    ASSERT_TRUE(reading.figure);
  }
}

TEST(FigTextReading, TheQuestionAfter25000RecordsIsNotAsked) {
  QString text;
  // One record more than the 25000 in the test's name; the item count below shows that reading
  // went on to the last one.
  for (int i = 0; i < 25001; ++i) text += QStringLiteral("220EXP 1 10 0 0\n");
  TMessageScope msgs;
  const TFigTextReading reading = readFigText(text, TGFigure());
  EXPECT_EQ(msgs->count(), 0);
  EXPECT_TRUE(reading.isClean());
  EXPECT_EQ(reading.figure->getItemCount(), 25001);
}

TEST(FigTextReading, TheTextReadsAsTheFiguresOwnFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("figures")));
  // Only the path matters: plot.fig itself is never created, while pic.bmp is put in the same
  // folder for the relative name in the 531BMP record to resolve against.
  const QString figureFile = dir.filePath(QStringLiteral("figures/plot.fig"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(PLEXA_TEST_DATA "/bmp_100x50_orange.bmp"),
                          dir.filePath(QStringLiteral("figures/pic.bmp"))));
  // Everything set here is absent from the text read below, so finding it in the result shows that
  // it came from this figure.
  TGFigure like;
  like.setName(figureFile);
  like.setFileType(4);
  like.setLogoFile(QStringLiteral(PLEXA_TEST_DATA "/bmp_4x2_purple_corner.png"));
  like.setBigSymbols(true);

  TMessageScope msgs;
  const TFigTextReading reading =
      readFigText(lines({"531BMP 1 1 0 0 255 0.5 0.1 0.2 pic.bmp", "220EXP 3 12 0.5 0.5"}), like);
  ASSERT_TRUE(reading.isClean()) << problemsOf(reading).join(QLatin1Char('|')).toStdString();
  const TGFigure& read = *reading.figure;
  EXPECT_EQ(read.getName(), figureFile);
  EXPECT_EQ(read.getFileType(), 4);
  EXPECT_EQ(read.getLogoFile(), like.getLogoFile());
  ASSERT_TRUE(read.getFrame()->getLogoBitmap());
  EXPECT_EQ(read.getFrame()->getLogoBitmap()->getFileName(), like.getLogoFile());
  EXPECT_EQ(read.getFrame()->getLogo(), QStringLiteral("User Bitmap"));
  ASSERT_EQ(read.getItemCount(), 2);
  // Items are numbered from 1 in record order: the 531BMP is item 1 and the 220EXP item 2. The
  // casts are unchecked and rely on that order.
  auto* bitmap = static_cast<TGBmp*>(read.getItem(1));
  // Canonical paths make the comparison hold when the temporary folder is reached through a
  // symbolic link. They are empty for a missing file, so the asserted copy above is what keeps the
  // expected side meaningful.
  EXPECT_EQ(QFileInfo(bitmap->getFileName()).canonicalFilePath(),
            QFileInfo(dir.filePath(QStringLiteral("figures/pic.bmp"))).canonicalFilePath());
  EXPECT_TRUE(bitmap->isVisible()) << "found beside the figure's file";
  EXPECT_TRUE(static_cast<TGSymbol*>(read.getItem(2))->isBig());
}

// An unreadable picture leaves the text clean: its warning goes into reading.messages, not into
// problems, and no box appears during the reading.
TEST(FigTextReading, BoxesThatAreNoProblemOfTheTextAreKeptToBeShownWhenApplied) {
  const QString notAPicture = QStringLiteral(PLEXA_TEST_DATA "/bmp_not_a_picture.bmp");
  TMessageScope msgs;
  const TFigTextReading reading =
      readFigText(QStringLiteral("531BMP 1 1 0 0 255 0.5 0.1 0.2 ") + notAPicture + QLatin1Char('\n'), TGFigure());
  EXPECT_TRUE(reading.isClean());
  EXPECT_EQ(msgs->count(), 0);
  // Has to stop the test on failure, since messages[0] is read next.
  ASSERT_EQ(reading.messages.size(), 1u);
  EXPECT_EQ(reading.messages[0].kind, TMsgKind::Warning);
  EXPECT_TRUE(reading.messages[0].text.startsWith(QStringLiteral("Cannot read picture \"") + notAPicture))
      << reading.messages[0].text.toStdString();
  EXPECT_EQ(reading.figure->getItemCount(), 1) << "the bitmap stays, to be written back";
}

TEST(FigTextReading, ACleanTextReadsIntoWhatAFreshReadingOfItsFileGives) {
  TGFigure source;
  source.readFromFile(false, QStringLiteral(PLEXA_EXAMPLES "/ternary_cao_al2o3_sio2.fig"));
  const QByteArray written = TFigWriter(source).toBytes();
  // The writer's bytes are decoded and their CRLF turned into LF, the line ends the other texts in
  // these tests use.
  const QString text = decodeCp1252(written).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  TMessageScope msgs;
  const TFigTextReading reading = readFigText(text, TGFigure());
  ASSERT_TRUE(reading.isClean());
  EXPECT_EQ(figText(*reading.figure), withoutClock(rewrittenFig(written)));
}

TEST(FigTextReading, TheBytesOfATextHaveCrLfLineEndsInTheCodePage) {
  struct Case {
    QString text;
    QByteArray bytes;
  };
  // Line ends are converted but none is added: "A\nB" stays without a final one. A character
  // outside the code page becomes "?". The literal is split before "C" because C is a hex digit
  // and would otherwise be taken into the \xb0 escape.
  const Case cases[] = {
      {QStringLiteral("A\nB\n"), "A\r\nB\r\n"},
      {QStringLiteral("A\nB"), "A\r\nB"},
      {QStringLiteral("\n\n"), "\r\n\r\n"},
      {QString(), ""},
      {QStringLiteral("041LAB \u00e9\u20ac\u00a0\t\u00b0C\n"), "041LAB \xe9\x80\xa0\t\xb0" "C\r\n"},
      {QStringLiteral("\u2603\n"), "?\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(figTextBytes(c.text), c.bytes) << c.text.toStdString();
}

TEST(FigTextReading, TheNotChangedBoxListsEachProblemAndCountsThoseBeyondTwenty) {
  EXPECT_EQ(problemText({7, QStringLiteral("040LIM"), QStringLiteral("Invalid numeric input")}),
            QStringLiteral("line 7, 040LIM: Invalid numeric input"));
  EXPECT_EQ(problemText({3, QString(), QStringLiteral("text")}), QStringLiteral("line 3: text"));
  EXPECT_EQ(problemText({0, QString(), QStringLiteral("Cannot read")}), QStringLiteral("Cannot read"));

  std::vector<TFigReadProblem> problems;
  EXPECT_EQ(notChangedText(problems), QStringLiteral("The figure was not changed."));
  problems.push_back({2, QStringLiteral("220EXP"), QStringLiteral("Invalid numeric input")});
  EXPECT_EQ(notChangedText(problems),
            QStringLiteral("The figure was not changed.\nline 2, 220EXP: Invalid numeric input"));
  for (int i = 3; i <= 25; ++i) problems.push_back({i, QStringLiteral("220EXP"), QStringLiteral("x")});
  const QStringList shown = notChangedText(problems).split(QLatin1Char('\n'));
  ASSERT_EQ(shown.size(), 22);
  EXPECT_EQ(shown[20], QStringLiteral("line 21, 220EXP: x"));
  EXPECT_EQ(shown[21], QStringLiteral("... and 4 more problems."));
}
