// Theme files: one folder, one file a theme. Reading names the themes after their files (any
// case of ".ftt"), writing goes back to the same files under the same section names, changes
// only the keys it owns and nothing when nothing changed; problems are told by line and leave
// their file alone.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "document/CheckedIni.h"
#include "document/SettingsFile.h"
#include "document/ThemeFiles.h"
#include "document/ThemeStore.h"
#include "frames/GFrame.h"
#include "objects/GLabel.h"
#include "objects/GLine.h"
#include "objects/GSymbols.h"
#include "support/TestFiles.h"

namespace {

// The macro must expand to a string literal: the compiler joins it with the "/" before
// QStringLiteral takes the result.
QString fixture(const char* name) { return QStringLiteral(PLEXA_TEST_DATA "/") + QLatin1String(name); }

// Every test starts from its own empty temporary folder and a store that holds just the built-in
// theme, so files and themes never pass from one test to the next. The folder and what is in it go
// when the fixture is destroyed.
class ThemeFiles : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running, so no test works with an invalid
  // folder path. The built-in theme must be in the store before a folder is read, since the tests
  // expect "Standard" first in the list of names.
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    store.buildStandardTheme();
  }
  QString folder() const { return m_dir.path(); }
  QString path(const QString& name) const { return m_dir.filePath(name); }
  // QFile::copy carries the permissions over, so a fixture from a read-only source tree would give
  // a copy that cannot be written; owner read and write are set for that reason. A failed copy
  // ends this helper only, and the calling test goes on to its own checks.
  void copyFixture(const char* name, const QString& as) {
    ASSERT_TRUE(QFile::copy(fixture(name), path(as)));
    QFile::setPermissions(path(as), QFile::ReadOwner | QFile::WriteOwner);
  }
  // Hidden brings in names that start with a dot, such as ".ftt", and System brings in pipes. A
  // stray file left behind by a write would therefore show up in the comparisons too.
  QStringList files() const { return QDir(folder()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name); }
  // Template numbers start at 1 and run up to and including the count; a kind with no templates
  // gives an empty list.
  QStringList templates(const QString& theme, int kind) const {
    QStringList out;
    for (int i = 1; i <= store.templateCount(kind, theme); ++i) out << store.templateName(kind, theme, i);
    return out;
  }
  // Every file's modification time put an hour back, so that a rewrite shows.
  void ageFiles() {
    // setFileTime works only on an open file. ReadWrite opens without truncating, so the bytes
    // stay as they are, and a file that cannot be opened keeps its time.
    for (const QString& f : files()) {
      QFile file(path(f));
      if (!file.open(QIODevice::ReadWrite)) continue;
      file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    }
  }
  // The limit of 1800 seconds lies halfway between an aged file (3600 seconds old) and one written
  // just now. The answer means something only after ageFiles(), because a file the test has just
  // created counts as rewritten as well.
  bool rewritten(const QString& name) const {
    return QFileInfo(path(name)).lastModified() > QDateTime::currentDateTime().addSecs(-1800);
  }

  TThemeStore store;

 private:
  QTemporaryDir m_dir;
};

TEST_F(ThemeFiles, FilesOfAnyCaseAreReadInNameOrderAndWrittenBackInPlace) {
  copyFixture("theme_labels_only_foreign_section.ftt", "Article.FTT");
  // Big.ftt sorts after Article.FTT and names itself, so it settles the active theme. That choice
  // is then written into Article.FTT too, which is why one existing line of that file changes
  // below.
  writeFileBytes(path("Big.ftt"), "[THEMES]\nactive=Big\n");
  writeFileBytes(path("notes.txt"), "no theme");
  // With nothing before the extension there is no theme name: the file adds no theme, and the list
  // of files after the write shows that it is still there.
  writeFileBytes(path(".ftt"), "[THEMES]\nactive=nameless\n");
  const QByteArray article = readFileBytes(path("Article.FTT"));

  EXPECT_TRUE(readThemeFolder(store, folder()).isEmpty());
  EXPECT_EQ(store.themeNames(), (QStringList{"Standard", "Article", "Big"}));
  EXPECT_EQ(store.activeThemeName(), QStringLiteral("Big")) << "the last file read decides";
  EXPECT_EQ(templates("Article", tkLabel), (QStringList{"title", "axis"}));
  EXPECT_EQ(store.defaultTemplate(tkLabel, "Article"), 2);
  // The cast is unchecked. It relies on the kind passed in: tkLabel templates are TGLabel objects,
  // and the same pairing holds for lines, symbols and frames in the other tests.
  const auto* title = static_cast<const TGLabel*>(store.templateObject(tkLabel, "Article", 1));
  EXPECT_EQ(title->getFontName(), QStringLiteral("Times New Roman"));
  EXPECT_EQ(title->getFontSize(), 14);
  EXPECT_EQ(title->getColor(), clRed);
  EXPECT_EQ(title->getCharset(), 0);
  EXPECT_EQ(title->getAlignment(), 0);
  EXPECT_EQ(title->getStyles(), fsBold);
  EXPECT_EQ(store.findTheme("Article")->sourceFile(), path("Article.FTT"));

  EXPECT_TRUE(writeThemeFiles(store, folder()).isEmpty());
  // No twin Article.ftt: the file read is the file written.
  EXPECT_EQ(files(), (QStringList{".ftt", "Article.FTT", "Big.ftt", "notes.txt"}));
  // Its own lines keep their bytes and line breaks, the other program's section and the
  // comments too; the other kinds' lists follow the last section of its own.
  const QByteArray added =
      "[TEMPLATES-SYMBOL : Article]\r\nnumber=0\r\n[TEMPLATES-LINE : Article]\r\nnumber=0\r\n"
      "[TEMPLATES-FRAME : Article]\r\nnumber=0\r\n";
  QByteArray expected = article;
  // One replacement describes the whole difference: the active line gets its new value, and the
  // three missing lists follow directly after it with the file's own CRLF breaks. If the fixture
  // had no such line, nothing would be replaced and the comparison would fail.
  expected.replace("active=Article\r\n", "active=Big\r\n" + added);
  EXPECT_EQ(readFileBytes(path("Article.FTT")), expected);

  // A second write changes no byte and touches no file.
  ageFiles();
  EXPECT_TRUE(writeThemeFiles(store, folder()).isEmpty());
  EXPECT_EQ(readFileBytes(path("Article.FTT")), expected);
  EXPECT_FALSE(rewritten("Article.FTT"));
  EXPECT_FALSE(rewritten("Big.ftt"));

  // Read again, nothing doubles.
  TThemeStore again;
  again.buildStandardTheme();
  readThemeFolder(again, folder());
  EXPECT_EQ(again.themeNames(), (QStringList{"Standard", "Article", "Big"}));
}

// Each file is read again just before it is written: what another program wrote into it since
// the start stays.
TEST_F(ThemeFiles, WhatAnotherProgramWroteSinceTheStartStays) {
  // This file has no [THEMES] section and only one of the four lists, so the first write has
  // something to add. The bytes after that write are the settled form which the second write must
  // leave alone.
  writeFileBytes(path("A.ftt"), "[TEMPLATES-LINE : A]\nnumber=1\nLINE1=a\n[A (LINE) : a]\nwidth=0.5\n");
  readThemeFolder(store, folder());
  const QByteArray firstWrite = [&] {
    EXPECT_TRUE(writeThemeFiles(store, folder()).isEmpty());
    return readFileBytes(path("A.ftt"));
  }();
  // The store is not read again after this change. It still knows the file as it was at the start,
  // so the added lines survive only if the writer takes the file's present content as its base.
  writeFileBytes(path("A.ftt"), firstWrite + "; added by another program\n[Other]\nx=1\n");
  EXPECT_TRUE(writeThemeFiles(store, folder()).isEmpty());
  EXPECT_EQ(readFileBytes(path("A.ftt")), firstWrite + "; added by another program\n[Other]\nx=1\n");
}

// Two files whose names differ in case only are two themes, each kept in its own file.
TEST_F(ThemeFiles, TwinFilesStayTwoFilesRunAfterRun) {
  // The order of the two names is fixed: "F" sorts before "f", so Article.FTT is read first and
  // gets the plain name, while Article.ftt becomes "Article #2". The test needs a file system that
  // tells upper and lower case apart.
  writeFileBytes(path("Article.FTT"), "[TEMPLATES-LABEL : Article]\nnumber=1\nLABEL1=upper\n");
  writeFileBytes(path("Article.ftt"), "[TEMPLATES-LABEL : Article]\nnumber=1\nLABEL1=lower\n");
  // Each run has a new store, so from the second run on it reads what the run before has written.
  // A theme saved into the wrong twin, or a third theme growing out of the two, would show in the
  // names of the next run.
  for (int run = 0; run < 3; ++run) {
    TThemeStore s;
    s.buildStandardTheme();
    readThemeFolder(s, folder());
    ASSERT_EQ(s.themeNames(), (QStringList{"Standard", "Article", "Article #2"})) << run;
    EXPECT_EQ(s.templateName(tkLabel, "Article", 1), QStringLiteral("upper"));
    EXPECT_EQ(s.templateName(tkLabel, "Article #2", 1), QStringLiteral("lower"));
    EXPECT_EQ(s.templateCount(tkLabel, "Article #2"), 1);
    EXPECT_TRUE(writeThemeFiles(s, folder()).isEmpty());
    EXPECT_EQ(files(), (QStringList{"Article.FTT", "Article.ftt"}));
  }
  // The number sign belongs to the store only. In the file the sections keep the name "Article",
  // although the theme is called "Article #2" in memory.
  EXPECT_FALSE(readFileBytes(path("Article.ftt")).contains("Article #2"));
}

TEST_F(ThemeFiles, ListsKeepTheNamesThatAreThereAndNoMore) {
  // Each row gives the lines below the list header and the names expected from them. In the fourth
  // row the number is the largest 32-bit int, so counting up to it is no option; the two keys
  // present are found instead, ordered by their number (label1 before LABEL2) and matched in any
  // case.
  struct Case {
    const char* title;
    const char* list;
    QStringList names;
  } const cases[] = {
      {"the second name of three is missing", "number=3\nLABEL1=a\nLABEL3=c\n", {"a", "c"}},
      {"names past the number are not read", "number=1\nLABEL1=a\nLABEL2=b\n", {"a"}},
      {"an empty name is left out", "number=2\nLABEL1=\nLABEL2=b\n", {"b"}},
      {"a huge number reads the keys there are", "number=2147483647\nLABEL2=b\nlabel1=a\n", {"a", "b"}},
      {"keys only like the writer's", "number=9\nLABEL01=a\nLABEL+2=b\nLABEL3=c\nLABELS=d\n", {"c"}},
      {"no number, no templates", "LABEL1=a\n", {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // The rows share one store, so each one gets a theme of its own, T1 to T6, and no row can see
    // another's templates.
    const QString name = QStringLiteral("T%1").arg(++n);
    writeFileBytes(path(name + ".ftt"), "[TEMPLATES-LABEL : " + name.toLatin1() + "]\n" + c.list);
    const TThemeFileReport r = readThemeFile(store, path(name + ".ftt"));
    // Gaps, empty names, odd keys and a missing number are not problems to report: the report
    // stays clean in all six rows.
    EXPECT_TRUE(r.clean());
    EXPECT_EQ(templates(name, tkLabel), c.names);
  }
}

// A theme made in code, written, read into another store and written again gives the same bytes:
// every value the file holds is read back.
TEST_F(ThemeFiles, ReadWriteReadGivesTheSameThemes) {
  TThemeStore first;
  first.buildStandardTheme();
  // The values set from here on are meant to differ from one another and from the defaults where
  // it matters, so that a key left out or mixed up changes the bytes or the values compared at the
  // end.
  TTheme& t = *first.addTheme("Round");
  TGLabel label;
  label.setFontName("Courier New");
  label.setFontSize(11);
  label.setColor(0x00AA00);
  label.setStyles(fsItalic | fsUnderline);
  label.setAlignment(2);
  t.addTemplate(tkLabel, "mono");
  t.setTemplate(tkLabel, &label, "mono");
  t.addTemplate(tkLabel, "");  // written as "Template_2"
  TSymbols set;
  set.getPrototype(33)->setColor(clBlue);
  set.getPrototype(33)->setSize(99);
  set.getPrototype(1)->setSize(8);
  set.setDefaultSymbol(33);
  t.addTemplate(tkSymbols, "marks");
  t.setTemplate(tkSymbols, &set, "marks");
  TGLine line;
  line.setWidth(1.25);
  line.setColor(0x123456);
  line.setPenStyle(psDashDotDot);
  line.setSymbolKind(17);
  line.setSymbolVisible(true);
  line.setLocked(false);
  t.addTemplate(tkLine, "thin");
  // "thin" keeps the values a new line template has, while "bold" gets the line set up above. As
  // the second in the list, "bold" is also the default, which comes back as number 2 after
  // reading.
  t.addTemplate(tkLine, "bold");
  t.setTemplate(tkLine, &line, "bold");
  t.setDefaultTemplate(tkLine, "bold");
  TGFrame frame;
  // Four different styles for the four settings: dash, dot, dash-dot and solid are written as 1,
  // 2, 3 and 0. Any two keys exchanged in writing or reading would show.
  frame.setXLineStyle(psDash);
  frame.setYLineStyle(psDot);
  frame.setXGridStyle(psDashDot);
  frame.setYGridStyle(psSolid);
  frame.setXShowGrid(true);
  frame.setShow(3, false);
  frame.setShowDate(false);
  frame.setLogo("Lab 4");
  frame.setXLength(180.5);
  frame.setYLineWidth(0.25);
  frame.setXFormat("0.00");
  frame.setYGridColor(0x0000AA);
  // Only the Y label gets this font. It is written to a section of its own, named after the
  // template with "Y label font" added.
  TGFont f;
  f.setName("Verdana");
  f.setSize(18);
  frame.setYLabelFont(&f);
  t.addTemplate(tkFrame, "page");
  t.setTemplate(tkFrame, &frame, "page");

  const QString dir1 = path("one"), dir2 = path("two");
  ASSERT_TRUE(QDir().mkpath(dir1) && QDir().mkpath(dir2));
  EXPECT_TRUE(writeThemeFiles(first, dir1).isEmpty());
  EXPECT_EQ(QDir(dir1).entryList(QDir::Files), QStringList{"Round.ftt"}) << "nothing for Standard";
  const QByteArray written = readFileBytes(dir1 + "/Round.ftt");
  EXPECT_TRUE(written.contains("LABEL2=Template_2\n"));
  EXPECT_TRUE(written.contains("[Round (LABEL) : Template_2]\n"));
  EXPECT_TRUE(written.contains("[Round (FRAME) : page]\n"));
  EXPECT_TRUE(written.contains("\nX style=1\nY style=2\n"));
  EXPECT_TRUE(written.contains("\nX grid style=3\nY grid style=0\n"));
  EXPECT_TRUE(written.contains("[Round (FRAME) : page Y label font]\nFONT-name=Verdana\nFONT-size=18\n"));

  TThemeStore second;
  second.buildStandardTheme();
  EXPECT_TRUE(readThemeFolder(second, dir1).isEmpty());
  const TTheme* read = second.findTheme("Round");
  ASSERT_NE(read, nullptr);
  const auto& page = static_cast<const TGFrame&>(*read->templateObject(tkFrame, 1));
  EXPECT_EQ(page.getXLineStyle(), psDash);
  EXPECT_EQ(page.getYLineStyle(), psDot);
  EXPECT_EQ(page.getXGridStyle(), psDashDot);
  EXPECT_EQ(read->defaultTemplate(tkLine), 2);
  QString reason;
  // The target folder is empty, so every byte of the new file comes from the second store. Writing
  // back into the first folder would prove less, since lines already in a file are kept.
  ASSERT_TRUE(writeThemeFile(second, *read, dir2 + "/Round.ftt", "Round", reason)) << reason.toStdString();
  EXPECT_EQ(readFileBytes(dir2 + "/Round.ftt"), written);
}

// A frame template written by hand without grid styles reads them as 0, and the axis line styles
// never stand in for them.
TEST_F(ThemeFiles, GridStylesHaveKeysOfTheirOwn) {
  writeFileBytes(path("G.ftt"), "[TEMPLATES-FRAME : G]\nnumber=1\nFRAME1=f\n[G (FRAME) : f]\nX style=1\nY style=2\n");
  readThemeFile(store, path("G.ftt"));
  const auto& f = static_cast<const TGFrame&>(*store.templateObject(tkFrame, "G", 1));
  EXPECT_EQ(f.getXLineStyle(), psDash);
  EXPECT_EQ(f.getYLineStyle(), psDot);
  EXPECT_EQ(f.getXGridStyle(), psSolid);
  EXPECT_EQ(f.getYGridStyle(), psSolid);
  // The section holds two keys only, so this value and the ones after it are what the reader puts
  // in for missing keys.
  EXPECT_EQ(f.getLogo(), QStringLiteral("ORVEX-Win"));
  EXPECT_DOUBLE_EQ(f.getXLineWidth(), 0.4);
  EXPECT_DOUBLE_EQ(f.getYLength(), 150);
  EXPECT_EQ(f.getXFormat(), QStringLiteral("#.####;;0"));
  EXPECT_EQ(f.getXGridColor(), clSilver);
}

// Standard.ftt is a theme of its own, "Standard #2", with its templates; the built-in Standard
// keeps its four. Files named after the built-in themes are read and never written.
TEST_F(ThemeFiles, FilesNamedAfterTheBuiltInThemesAreReadButNeverWritten) {
  copyFixture("theme_named_standard.ftt", "Standard.ftt");
  writeFileBytes(path("Current - As read.ftt"), "[TEMPLATES-LINE : Current - As read]\nnumber=1\nLINE1=kept\n");
  const QByteArray standard = readFileBytes(path("Standard.ftt"));
  const QByteArray current = readFileBytes(path("Current - As read.ftt"));
  readThemeFolder(store, folder());
  EXPECT_EQ(store.themeNames(), (QStringList{"Standard", "Current - As read", "Standard #2"}));
  EXPECT_EQ(templates("Standard #2", tkLabel), QStringList{"from the file"});
  EXPECT_EQ(static_cast<const TGLabel*>(store.templateObject(tkLabel, "Standard #2", 1))->getFontSize(), 20);
  EXPECT_EQ(templates("Standard", tkLabel), QStringList{"standard label"});
  EXPECT_EQ(templates("Current - As read", tkLine), QStringList{"kept"});
  EXPECT_EQ(store.activeThemeName(), QStringLiteral("Standard #2"));
  // This gives the theme something that is not in its file. Without the change, untouched bytes
  // could just mean that there was nothing to write; with it, they show that the file is really
  // left out.
  store.addTemplate(tkLine, "Standard #2", "new one");
  ageFiles();
  // Leaving out a file named after a built-in theme does not count as a failed write.
  EXPECT_TRUE(writeThemeFiles(store, folder()).isEmpty());
  EXPECT_EQ(readFileBytes(path("Standard.ftt")), standard);
  EXPECT_EQ(readFileBytes(path("Current - As read.ftt")), current);
  EXPECT_FALSE(rewritten("Standard.ftt"));
  EXPECT_EQ(files(), (QStringList{"Current - As read.ftt", "Standard.ftt"}));
}

// Whichever theme the last file names becomes active, the first of the list too; a name not
// (yet) there changes nothing.
TEST_F(ThemeFiles, TheLastFileReadChoosesTheActiveTheme) {
  // B.ftt is read after A.ftt. In the third row A.ftt names B before that theme exists and B.ftt
  // names one that never does, so Standard stays. In the last row A.ftt names its own theme, but
  // B.ftt has no [THEMES] section and the result is Standard again.
  struct Case {
    const char* a;
    const char* b;
    const char* active;
  } const cases[] = {
      {"[THEMES]\nactive=B\n", "[THEMES]\nactive=Standard\n", "Standard"},
      {"[THEMES]\nactive=Standard\n", "[THEMES]\nactive=A\n", "A"},
      {"[THEMES]\nactive=B\n", "[THEMES]\nactive=Nowhere\n", "Standard"},
      {"[THEMES]\nactive=A\n", "[TEMPLATES-LINE : B]\nnumber=0\n", "Standard"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // The trace shows the number before it is raised, so a failure traced as 0 belongs to folder
    // "1".
    SCOPED_TRACE(n);
    const QString dir = path(QString::number(++n));
    ASSERT_TRUE(QDir().mkpath(dir));
    writeFileBytes(dir + "/A.ftt", c.a);
    writeFileBytes(dir + "/B.ftt", c.b);
    TThemeStore s;
    s.buildStandardTheme();
    readThemeFolder(s, dir);
    EXPECT_EQ(s.activeThemeName(), QString::fromLatin1(c.active));
  }
}

TEST_F(ThemeFiles, MalformedLinesAreToldAndTheFileIsLeftAlone) {
  copyFixture("theme_malformed_lines.ftt", "Lines.ftt");
  const QByteArray before = readFileBytes(path("Lines.ftt"));
  const QList<TThemeFileReport> reports = readThemeFolder(store, folder());
  ASSERT_EQ(reports.size(), 1);
  // An empty failure text means that the file as a whole could be read; what is wrong with it is
  // in the list of lines.
  EXPECT_TRUE(reports[0].failure.isEmpty());
  QStringList lines;
  for (const TIniFile::TLineInfo& l : reports[0].problemLines)
    lines << QStringLiteral("%1: %2").arg(l.number).arg(l.text);
  EXPECT_EQ(lines, (QStringList{"4: this line is no setting", "8: [half a header"}));
  // The rest is read and used for the run.
  EXPECT_EQ(templates("Lines", tkLine), (QStringList{"tie line", "liquidus"}));
  EXPECT_DOUBLE_EQ(static_cast<const TGLine*>(store.templateObject(tkLine, "Lines", 1))->getWidth(), 0.2);
  EXPECT_EQ(store.activeThemeName(), QStringLiteral("Lines"));
  // This mark stays with the theme after reading. The write below leaves the file as it is and
  // reports no failure for it.
  EXPECT_FALSE(store.findTheme("Lines")->readCleanly());
  ageFiles();
  EXPECT_TRUE(writeThemeFiles(store, folder()).isEmpty());
  EXPECT_EQ(readFileBytes(path("Lines.ftt")), before);
  EXPECT_FALSE(rewritten("Lines.ftt"));
  EXPECT_EQ(problemLinesMessage(path("Lines.ftt"), reports[0].problemLines),
            QStringLiteral("These lines of \"%1\" could not be read; their settings take the defaults:\r\n"
                           "line 4: this line is no setting\r\nline 8: [half a header")
                .arg(path("Lines.ftt")));
  // The last argument limits how many lines are listed: of two problem lines one is shown, and the
  // remaining 2 - 1 = 1 is counted in the closing line.
  EXPECT_TRUE(problemLinesMessage("f", reports[0].problemLines, 1).endsWith("\r\n... and 1 more lines"));
}

TEST_F(ThemeFiles, ValuesThatDoNotConvertTakeTheirDefaults) {
  copyFixture("theme_bad_values.ftt", "Values.ftt");
  const QList<TThemeFileReport> reports = readThemeFolder(store, folder());
  ASSERT_EQ(reports.size(), 1);
  QStringList lines;
  for (const TIniFile::TLineInfo& l : reports[0].problemLines) lines << l.text;
  // Not only text that is no number is refused. 7, 40, 5 and -1 are well-formed integers and are
  // still told, so each value is also held against the range its key allows.
  EXPECT_EQ(lines, (QStringList{"FONT-size=12pt", "FONT-bold=yes", "width=0,35", "style=7", "default=40",
                                "Symbol_3size=5", "number=-1"}));
  const auto* big = static_cast<const TGLabel*>(store.templateObject(tkLabel, "Values", 1));
  EXPECT_EQ(big->getFontSize(), 10);
  EXPECT_EQ(big->getStyles(), 0);
  const auto* thin = static_cast<const TGLine*>(store.templateObject(tkLine, "Values", 1));
  // The default has the same digits as the refused "0,35", so this check alone cannot tell the two
  // apart; the list of problem lines above shows that the text was not accepted.
  EXPECT_DOUBLE_EQ(thin->getWidth(), 0.35);
  EXPECT_EQ(thin->getPenStyle(), psSolid);
  EXPECT_EQ(thin->getColor(), clRed) << "the good values of the section are read";
  const auto* dots = static_cast<const TSymbols*>(store.templateObject(tkSymbols, "Values", 1));
  EXPECT_EQ(dots->getDefaultSymbol()->getKind(), 1);
  EXPECT_EQ(dots->getPrototype(3)->getSize(), 10);
  EXPECT_EQ(dots->getPrototype(4)->getSize(), 12);
  // The refused number=-1 leaves the frame list empty.
  EXPECT_EQ(store.templateCount(tkFrame, "Values"), 0);
}

// A file that cannot be read is told and skipped; the files after it are read.
TEST_F(ThemeFiles, AnUnreadableFileIsSkippedAndTheOthersRead) {
  // Opening a pipe for reading normally waits until somebody writes to it, so the kind of file has
  // to be checked before it is opened, or the test would hang. Its name lies between A and C,
  // which shows that reading goes on past it.
  ASSERT_EQ(mkfifo(path("B.ftt").toLocal8Bit().constData(), 0600), 0);
  writeFileBytes(path("A.ftt"), "[TEMPLATES-LINE : A]\nnumber=1\nLINE1=a\n");
  writeFileBytes(path("C.ftt"), "[TEMPLATES-LINE : C]\nnumber=1\nLINE1=c\n");
  const QList<TThemeFileReport> reports = readThemeFolder(store, folder());
  ASSERT_EQ(reports.size(), 1);
  EXPECT_EQ(reports[0].failure, QStringLiteral("Cannot open file \"%1\": not a regular file").arg(path("B.ftt")));
  EXPECT_EQ(store.themeNames(), (QStringList{"Standard", "A", "C"}));
  // B.ftt gave no theme, so nothing is to be written to it and the pipe causes no failure here.
  EXPECT_TRUE(writeThemeFiles(store, folder()).isEmpty());
}

// A file that cannot be written is named with the reason; the other files are still written.
TEST_F(ThemeFiles, AFileThatCannotBeWrittenIsToldAndTheOthersWritten) {
  writeFileBytes(path("A.ftt"), "[THEMES]\nactive=A\n");
  writeFileBytes(path("B.ftt"), "[THEMES]\nactive=B\n");
  readThemeFolder(store, folder());
  // Since the start, A.ftt has become something no theme file can be.
  ASSERT_TRUE(QFile::remove(path("A.ftt")));
  ASSERT_EQ(mkfifo(path("A.ftt").toLocal8Bit().constData(), 0600), 0);
  // Theme A was read properly and still points to its path, so the writer tries that path and
  // meets the pipe there.
  const QList<TThemeWriteFailure> failures = writeThemeFiles(store, folder());
  ASSERT_EQ(failures.size(), 1);
  EXPECT_EQ(failures[0].fileName, path("A.ftt"));
  EXPECT_EQ(failures[0].reason, QStringLiteral("Cannot open file \"%1\": not a regular file").arg(path("A.ftt")));
  // B.ftt started without any lists, so finding an empty one in it proves that it was written
  // although A.ftt had failed.
  EXPECT_TRUE(readFileBytes(path("B.ftt")).contains("[TEMPLATES-FRAME : B]\nnumber=0\n"));
  // Each reason already contains its file's path, so the message puts the reasons under the
  // heading without repeating the names.
  EXPECT_EQ(themeWriteFailureMessage(failures),
            QStringLiteral("These theme files could not be written; each keeps what it held:\r\n") +
                failures[0].reason);
}

// A theme the program made goes into the folder under its name, joined as a path; not at all
// without a folder or with a path separator in the name.
TEST_F(ThemeFiles, AThemeFromNoFileGoesToTheFolder) {
  TTheme* made = store.addTheme("Poster");
  TTheme* slash = store.addTheme("../escape");
  TTheme* empty = store.addTheme("   ");
  EXPECT_EQ(themeFileFor(*made, folder()), QDir(folder()).filePath("Poster.ftt"));
  // A slash at the end of the folder must not be doubled in the joined path.
  EXPECT_EQ(themeFileFor(*made, folder() + "/"), QDir(folder()).filePath("Poster.ftt"));
  EXPECT_TRUE(themeFileFor(*made, QString()).isEmpty());
  EXPECT_TRUE(themeFileFor(*slash, folder()).isEmpty());
  EXPECT_TRUE(themeFileFor(*empty, folder()).isEmpty());
  EXPECT_TRUE(themeFileFor(*store.findTheme("Standard"), folder()).isEmpty());
  // The themes whose path is empty are passed over without a failure, so only Poster.ftt appears.
  EXPECT_TRUE(writeThemeFiles(store, folder()).isEmpty());
  EXPECT_EQ(files(), QStringList{"Poster.ftt"});
  // A new file gets all four lists, even the empty ones, and then the active theme. That is still
  // Standard, because adding a theme does not make it active.
  EXPECT_EQ(readFileBytes(path("Poster.ftt")),
            QByteArray("[TEMPLATES-LABEL : Poster]\nnumber=0\n[TEMPLATES-SYMBOL : Poster]\nnumber=0\n"
                       "[TEMPLATES-LINE : Poster]\nnumber=0\n[TEMPLATES-FRAME : Poster]\nnumber=0\n"
                       "[THEMES]\nactive=Standard\n"));
}

// The theme folder: the figure directory value, absolute against the start directory.
TEST(SettingsFile, TheThemeFolderIsTheFigureDirectoryMadeAbsolute) {
  // The rows cover an empty value (the start directory itself), a relative one, one whose ".." is
  // resolved, and an absolute one that ignores the start directory. A slash at the end is dropped.
  struct Case {
    const char* value;
    const char* start;
    const char* folder;
  } const cases[] = {{"", "/work/start", "/work/start"},
                     {"figures", "/work/start", "/work/start/figures"},
                     {"../figures/", "/work/start", "/work/figures"},
                     {"/data/figs/", "/work/start", "/data/figs"}};
  for (const Case& c : cases) EXPECT_EQ(themeFolderFor(c.value, c.start), QString::fromLatin1(c.folder)) << c.value;
}

TEST(SettingsFile, ValuesAndLinesThatCannotBeReadAreTold) {
  QTemporaryDir dir;
  const QString ini = dir.filePath("plexa.ini");
  writeFileBytes(ini,
                 "[Directories]\n"              // 1
                 "MyFiles=/home/u/files/\n"     // 2
                 "VAVADUVAZ=/suite/help/\n"     // 3
                 "broken directories line\n"    // 4
                 "[PLEXA-WIN]\n"                // 5
                 "OPTIONS-VIEW-ToolBar=yes\n"   // 6
                 "WINDOW-State=2\n"             // 7
                 "WINDOW-Zoom=75%\n"            // 8
                 "LABEL_ : _FONT  FONT-size=x\n"  // 9: the label dialog's, not read here
                 "[Suite]\n"                    // 10
                 "not ours to judge\n");        // 11
  const TIniFile file(ini);
  // Problems gather in this wrapper while values are asked for, so its list is complete only after
  // readSettingsValues() has run.
  TCheckedIni checked(file);
  const TSettingsValues v = readSettingsValues(checked);
  EXPECT_EQ(v.figureDirectory, QStringLiteral("/home/u/files/")) << "MyFiles when MyFigDir is empty";
  EXPECT_EQ(v.bitmapDirectory, QStringLiteral("/suite/help/"));
  EXPECT_TRUE(v.toolBar);
  EXPECT_EQ(v.windowState, 2);
  // "75%" is refused as a whole rather than read as 75, and the zoom takes its default of 101.
  EXPECT_EQ(v.zoom, 101);
  QList<int> lines;
  for (const TIniFile::TLineInfo& l : checked.problems().lines()) lines << l.number;
  EXPECT_EQ(lines, (QList<int>{4, 6, 8}));
  // Section names are compared without regard to case. [Directories] is read for its paths, yet
  // does not count as the program's own.
  EXPECT_TRUE(isOwnSettingsSection("plexa-win"));
  EXPECT_TRUE(isOwnSettingsSection("HANDLE"));
  EXPECT_FALSE(isOwnSettingsSection("Directories"));
}

}  // namespace
