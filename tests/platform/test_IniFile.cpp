// The ini-file service on a settings fixture: lookups without regard to case, the value
// conversions, and writes that change only their own line.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "platform/IniFile.h"
#include "support/TestFiles.h"

namespace {

const QString kFixture = QStringLiteral(PLEXA_TEST_DATA "/ini_settings_with_comments.ini");

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("settings.ini"));
    ASSERT_TRUE(QFile::copy(kFixture, m_path));
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
  }
  QTemporaryDir m_dir;
  QString m_path;
};

TEST_F(IniFileTest, ReadsWithoutRegardToCase) {
  TIniFile ini(m_path);
  EXPECT_TRUE(ini.exists());
  EXPECT_EQ(ini.readString("directories", "MYFILES", "?"), QStringLiteral("C:\\Kalvio\\MyFiles\\"));
  EXPECT_EQ(ini.readString("PLEXA-WIN", "spaced key", "?"), QStringLiteral("spaced value"));
  EXPECT_EQ(ini.readString("PLEXA-WIN", "Unit", "?"), QStringLiteral(u"\u00B0C \u20AC"))
      << "Windows-1252 bytes";
  EXPECT_EQ(ini.readString("PLEXA-WIN", "missing", "dflt"), QStringLiteral("dflt"));
  EXPECT_EQ(ini.readString("nowhere", "MyFiles", "dflt"), QStringLiteral("dflt"));
  EXPECT_TRUE(ini.sectionExists("handle"));
  EXPECT_FALSE(ini.sectionExists("PLEXA"));
  EXPECT_TRUE(ini.valueExists("Plexa-Win", "window-zoom"));
  EXPECT_FALSE(ini.valueExists("Plexa-Win", "a line without an equals sign"));
  EXPECT_EQ(ini.readSection("plexa-win"),
            (QStringList{"MyFigDir", "Figure1", "Spaced Key", "OPTIONS-VIEW-ToolBar", "WINDOW-Zoom", "Unit"}));
  EXPECT_TRUE(ini.readSection("nowhere").isEmpty());
  EXPECT_EQ(ini.readSections(), (QStringList{"Directories", "PLEXA-WIN", "Handle"}));
}

TEST_F(IniFileTest, WritesChangeOnlyTheirOwnLine) {
  const QByteArray before = readFileBytes(m_path);
  {
    TIniFile ini(m_path);
    ini.writeInteger("plexa-win", "window-zoom", 200);      // existing key, other case
    ini.writeString("PLEXA-WIN", "Spaced Key", "C:\\new dir\\");
    ini.writeBool("PLEXA-WIN", "OPTIONS-VIEW-CoordLines", true);  // new key in a section
    ini.writeBool("Handle", "plexa", false);
    ini.writeString("New Section", "Key", "v");             // new section at the end
    EXPECT_EQ(ini.readInteger("PLEXA-WIN", "WINDOW-ZOOM", 0), 200) << "reads see the writes";
    EXPECT_EQ(readFileBytes(m_path), before) << "nothing is written before updateFile";
    EXPECT_TRUE(ini.updateFile());
  }
  QByteArray expected = before;
  expected.replace("WINDOW-Zoom=150\r\n", "WINDOW-Zoom=200\r\n");
  expected.replace("  Spaced Key  =  spaced value  \r\n", "Spaced Key=C:\\new dir\\\r\n");
  expected.replace("Unit=\xB0" "C \x80\r\n", "Unit=\xB0" "C \x80\r\nOPTIONS-VIEW-CoordLines=1\r\n");
  expected.replace("PLEXA=12345\r\n", "PLEXA=0\r\n");
  expected += "[New Section]\r\nKey=v\r\n";
  EXPECT_EQ(readFileBytes(m_path), expected);

  TIniFile again(m_path);
  EXPECT_EQ(again.readString("new section", "key", "?"), QStringLiteral("v"));
  EXPECT_FALSE(again.readBool("Handle", "PLEXA", true));
  EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"settings.ini"})
      << "no temporary file is left beside it";
}

struct IntCase {
  const char* text;
  int expected;
};

TEST_F(IniFileTest, IntegersAndBooleansFallBackToTheirDefaults) {
  const IntCase ints[] = {{"150", 150},      {" -7 ", -7},     {"+12", 12},   {"$1F", 31},
                          {"0x10", 16},      {"$FFFFFFFF", -1}, {"12a", -99}, {"", -99},
                          {"99999999999", -99}, {"1.5", -99},  {"$", -99}};
  struct BoolCase {
    const char* text;
    bool fromTrue, fromFalse;  // read with default true, with default false
  };
  const BoolCase bools[] = {{"1", true, true},     {"0", false, false},    {"2", true, true},
                            {"-1", true, true},    {"true", true, true},   {"FALSE", false, false},
                            {"yes", true, false},  {"", true, false}};
  {
    TIniFile ini(m_path);
    int i = 0;
    for (const IntCase& c : ints) ini.writeString("N", QStringLiteral("i%1").arg(i++), c.text);
    i = 0;
    for (const BoolCase& c : bools) ini.writeString("B", QStringLiteral("b%1").arg(i++), c.text);
    ASSERT_TRUE(ini.updateFile());
  }
  TIniFile ini(m_path);
  int i = 0;
  for (const IntCase& c : ints)
    EXPECT_EQ(ini.readInteger("n", QStringLiteral("I%1").arg(i++), -99), c.expected) << "'" << c.text << "'";
  i = 0;
  for (const BoolCase& c : bools) {
    EXPECT_EQ(ini.readBool("B", QStringLiteral("b%1").arg(i), true), c.fromTrue) << "'" << c.text << "'";
    EXPECT_EQ(ini.readBool("B", QStringLiteral("b%1").arg(i), false), c.fromFalse) << "'" << c.text << "'";
    ++i;
  }
  EXPECT_EQ(ini.readInteger("N", "missing", 5), 5);
  EXPECT_TRUE(ini.readBool("N", "missing", true));
}

TEST(IniFile, NewFileWrittenOnUpdateAndOnDestruction) {
  QTemporaryDir dir;
  const QString path = dir.filePath("theme.ftt");
  {
    TIniFile ini(path);
    EXPECT_FALSE(ini.exists());
    EXPECT_TRUE(ini.readSection("THEMES").isEmpty());
    ini.writeString("THEMES", "active", "Article");
    ini.writeString("THEMES", "note", "two\r\nlines\nhere");
    EXPECT_TRUE(ini.updateFile());
    EXPECT_TRUE(ini.exists());
    EXPECT_FALSE(ini.isModified());
    EXPECT_TRUE(ini.updateFile()) << "nothing pending is no failure";
    ini.writeInteger("TEMPLATES-LABEL : Article", "number", 3);
  }  // pending writes go out here
  EXPECT_EQ(readFileBytes(path),
            QByteArray("[THEMES]\nactive=Article\nnote=two lines here\n"
                       "[TEMPLATES-LABEL : Article]\nnumber=3\n"));
}

TEST(IniFile, DuplicatesAndFilesWithoutAFinalLineBreak) {
  QTemporaryDir dir;
  const QString path = dir.filePath("dup.ini");
  writeFileBytes(path, "[S]\nk=1\n[T]\nx=0\n[s]\nK=2\n[T]\ny=1");
  {
    TIniFile ini(path);
    EXPECT_EQ(ini.readString("S", "k", "?"), QStringLiteral("2")) << "the last line of a key counts";
    ini.writeString("S", "k", "3");
    ini.writeString("T", "z", "new");
    ASSERT_TRUE(ini.updateFile());
  }
  EXPECT_EQ(readFileBytes(path), QByteArray("[S]\nk=1\n[T]\nx=0\n[s]\nK=3\n[T]\ny=1\nz=new\n"));
  EXPECT_EQ(TIniFile(path).readString("s", "K", "?"), QStringLiteral("3"));
}

TEST(IniFile, FailedUpdatesLeaveTheOldFileWhole) {
  QTemporaryDir dir;
  // The directory of the file does not exist.
  TIniFile missingDir(dir.filePath("no/such/dir/settings.ini"));
  missingDir.writeString("S", "k", "v");
  EXPECT_FALSE(missingDir.updateFile());
  EXPECT_FALSE(QFile::exists(dir.filePath("no/such/dir/settings.ini")));

  // A path that cannot be read is not overwritten with only the new lines.
  const QString unreadable = dir.filePath("adir");
  ASSERT_TRUE(QDir().mkpath(unreadable + "/inside"));
  {
    TIniFile ini(unreadable);
    ini.writeString("S", "k", "v");
    EXPECT_FALSE(ini.updateFile());
  }
  EXPECT_TRUE(QFileInfo(unreadable + "/inside").isDir());
}

// What is no settings file reads as defaults at once, is never written, and says why.
TEST(IniFile, DevicesFifosFoldersAndHugeFilesAreRefused) {
  QTemporaryDir dir;
  const QStringList nonRegular = makeNonRegularFiles(QDir(dir.path()), QStringLiteral(".ini"));
  const QString& fifo = nonRegular[0];
  const QString& folder = nonRegular[1];
  const QString& zero = nonRegular[2];
  // Sparse: 16 MiB and one byte of nothing, made at once.
  const QString huge = dir.filePath("huge.ini");
  {
    QFile f(huge);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[PLEXA-WIN]\nWINDOW-Zoom=75\n");
    ASSERT_TRUE(f.resize(16 * 1024 * 1024 + 1));
  }
  struct Case {
    QString path;
    const char* reason;
  };
  const Case cases[] = {{fifo, "not a regular file"}, {folder, "not a regular file"}, {zero, "not a regular file"},
                        {huge, "larger than 16 MiB"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    TIniFile ini(c.path);
    const QString refusal = QStringLiteral("Cannot open file \"%1\": %2").arg(c.path, QLatin1String(c.reason));
    EXPECT_EQ(ini.errorString(), refusal);
    EXPECT_EQ(ini.readInteger("PLEXA-WIN", "WINDOW-Zoom", 101), 101);
    EXPECT_TRUE(ini.readSections().isEmpty());
    ini.writeString("Handle", "PLEXA", "42");
    EXPECT_FALSE(ini.updateFile());
    EXPECT_EQ(ini.errorString(), refusal);
  }
  EXPECT_EQ(QFileInfo(huge).size(), 16 * 1024 * 1024 + 1);
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_EQ(QFileInfo(zero).symLinkTarget(), QStringLiteral("/dev/zero"));
}

// A failed write says why, naming the file.
TEST(IniFile, AFailedUpdateGivesTheSystemsReason) {
  QTemporaryDir dir;
  const QString path = dir.filePath("no/such/dir/settings.ini");
  TIniFile ini(path);
  EXPECT_TRUE(ini.errorString().isEmpty());
  ini.writeString("S", "k", "v");
  EXPECT_FALSE(ini.updateFile());
  EXPECT_EQ(ini.errorString(), QStringLiteral("Cannot write file \"%1\": No such file or directory").arg(path));
}

// Writes that give every key the value it has leave the file alone: no new modification time,
// and a folder that takes no new file is never asked for one.
TEST_F(IniFileTest, WritesOfTheSameValuesLeaveTheFileAlone) {
  const QByteArray before = readFileBytes(m_path);
  const QDateTime stamp = QDateTime::currentDateTime().addSecs(-3600);
  {
    QFile f(m_path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
  }
  ASSERT_EQ(chmod(m_dir.path().toLocal8Bit().constData(), 0500), 0);
  {
    TIniFile ini(m_path);
    ini.writeInteger("PLEXA-WIN", "WINDOW-Zoom", 150);
    // Blanks around "=" and the value are no change either.
    ini.writeString("plexa-win", "spaced key", "spaced value");
    ini.writeBool("PLEXA-WIN", "OPTIONS-VIEW-ToolBar", true);
    EXPECT_TRUE(ini.updateFile()) << ini.errorString().toStdString();
    EXPECT_FALSE(ini.isModified());
  }
  chmod(m_dir.path().toLocal8Bit().constData(), 0700);
  EXPECT_EQ(readFileBytes(m_path), before);
  EXPECT_EQ(QFileInfo(m_path).lastModified().toSecsSinceEpoch(), stamp.toSecsSinceEpoch());
  // A write that changes a value and one that puts it back also leave the bytes as they were.
  {
    TIniFile ini(m_path);
    ini.writeInteger("PLEXA-WIN", "WINDOW-Zoom", 75);
    ini.writeInteger("PLEXA-WIN", "WINDOW-Zoom", 150);
    EXPECT_TRUE(ini.updateFile());
  }
  EXPECT_EQ(QFileInfo(m_path).lastModified().toSecsSinceEpoch(), stamp.toSecsSinceEpoch());
}

// Lines that are neither blank, a comment, a section header nor key=value are told apart with
// their numbers and the section they stand in; a key's line is its last one in the section.
TEST(IniFile, MalformedLinesAndTheLinesOfKeys) {
  QTemporaryDir dir;
  const QString path = dir.filePath("lines.ini");
  writeFileBytes(path,
           "stray before any section\r\n"  // 1
           "[A]\r\n"                       // 2
           "  ; a comment\r\n"             // 3
           "# another\r\n"                 // 4
           "\t \r\n"                       // 5
           "k = 1\r\n"                     // 6
           "=no key\r\n"                   // 7
           "[half a header\r\n"            // 8
           "no equals sign\r\n"            // 9
           "[b]\r\n"                       // 10
           "K=2\r\n"                       // 11
           "[a]\r\n"                       // 12
           "K=3\r\n"                       // 13
           "x=");                          // 14
  const TIniFile ini(path);
  QStringList seen;
  for (const TIniFile::TLineInfo& l : ini.malformedLines())
    seen << QStringLiteral("%1|%2|%3").arg(l.number).arg(l.text, l.section);
  EXPECT_EQ(seen, (QStringList{"1|stray before any section|", "7|=no key|A", "8|[half a header|A",
                               "9|no equals sign|A"}));
  struct Case {
    const char* section;
    const char* key;
    int line;
  } const cases[] = {{"A", "k", 13}, {"a", "K", 13}, {"B", "k", 11}, {"A", "x", 14}, {"A", "y", 0}, {"C", "k", 0}};
  for (const Case& c : cases) EXPECT_EQ(ini.keyLineNumber(c.section, c.key), c.line) << c.section << " " << c.key;
  EXPECT_EQ(ini.lineText(6), QStringLiteral("k = 1"));
  EXPECT_EQ(ini.lineText(14), QStringLiteral("x="));
  EXPECT_TRUE(ini.lineText(15).isEmpty());
  EXPECT_TRUE(ini.lineText(0).isEmpty());
}

// A section the program adds goes after the last of the sections it owns, so another program's
// section (and the comment before it) stays where it was; without own sections, at the end.
TEST(IniFile, NewSectionsGoAfterTheOwnOnes) {
  QTemporaryDir dir;
  const QString path = dir.filePath("shared.ini");
  const QByteArray start = "[Directories]\nMyFiles=/f/\n[PLEXA-WIN]\nWINDOW-Zoom=100\n\n; the suite's own\n[Suite]\nk=v\n";
  struct Case {
    const char* name;
    QStringList own;
    QByteArray expected;
  } const cases[] = {
      {"after the own section", {"plexa-win", "Handle"},
       "[Directories]\nMyFiles=/f/\n[PLEXA-WIN]\nWINDOW-Zoom=100\n[Handle]\nPLEXA=7\n\n; the suite's own\n[Suite]\nk=v\n"},
      {"none of the own sections there", {"Other"},
       "[Directories]\nMyFiles=/f/\n[PLEXA-WIN]\nWINDOW-Zoom=100\n\n; the suite's own\n[Suite]\nk=v\n[Handle]\nPLEXA=7\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFileBytes(path, start);
    TIniFile ini(path);
    const QStringList own = c.own;
    ini.setOwnSections([own](const QString& s) { return own.contains(s, Qt::CaseInsensitive); });
    ini.writeString("Handle", "PLEXA", "7");
    ASSERT_TRUE(ini.updateFile());
    EXPECT_EQ(readFileBytes(path), c.expected);
  }
}

// Names the file cannot hold are not written, so nothing piles up from one update to the next;
// a file holding a NUL byte is no text, refused like a device.
TEST(IniFile, NamesTheFileCannotHoldAndNulBytes) {
  QTemporaryDir dir;
  const QString path = dir.filePath("names.ini");
  writeFileBytes(path, "[T]\nk=1\n");
  for (int round = 0; round < 2; ++round) {
    TIniFile ini(path);
    ini.writeString("T (LABEL) : a]b", "FONT-size", "10");
    ini.writeString("line\nbreak", "k", "v");
    ini.writeString("T", "a=b", "v");
    ini.writeString("T", "[x", "v");
    ini.writeString("T", "; note", "v");
    ini.writeString("T", "#x", "v");
    ini.writeString("T", "k", "2");
    ASSERT_TRUE(ini.updateFile());
    EXPECT_EQ(readFileBytes(path), QByteArray("[T]\nk=2\n"));
  }
  const QString nul = dir.filePath("nul.ini");
  writeFileBytes(nul, QByteArray("[T]\nk=1\n\0[U]\nj=2\n", 17));
  TIniFile ini(nul);
  EXPECT_EQ(ini.errorString(), QStringLiteral("Cannot open file \"%1\": not a text file (it holds a NUL byte)").arg(nul));
  EXPECT_EQ(ini.readString("T", "k", "?"), QStringLiteral("?"));
  ini.writeString("T", "k", "3");
  EXPECT_FALSE(ini.updateFile());
  EXPECT_EQ(readFileBytes(nul).size(), 17);
}

// Found by fuzzing: a lone CR ends a line for the lookups, so it ends one for the writes too
// (a write went into the line before and read back as the old value), and a lone "[" is a line
// of its own that takes nothing of the next one with it.
TEST(IniFile, ALoneCarriageReturnEndsALine) {
  QTemporaryDir dir;
  const QString path = dir.filePath("cr.ini");
  ASSERT_TRUE(QFile::copy(QStringLiteral(PLEXA_TEST_DATA "/ini_lone_carriage_returns.ini"), path));
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  const QByteArray before = readFileBytes(path);
  {
    TIniFile ini(path);
    EXPECT_EQ(ini.readString("PLEXA-WIN", "MyFigDir", "?"), QStringLiteral("C:\\Figures"));
    EXPECT_EQ(ini.readString("PLEXA-WIN", "Figure1", "?"), QStringLiteral("C:\\Figures\\Fe-C.fig"));
    EXPECT_EQ(ini.keyLineNumber("PLEXA-WIN", "MyFigDir"), 3);
    EXPECT_EQ(ini.keyLineNumber("PLEXA-WIN", "WINDOW-Zoom"), 6);
    ASSERT_EQ(ini.malformedLines().size(), 1);
    EXPECT_EQ(ini.malformedLines()[0].number, 4);
    EXPECT_EQ(ini.malformedLines()[0].text, QStringLiteral("["));
    ini.writeString("PLEXA-WIN", "MyFigDir", "D:\\Figures");
    ini.writeInteger("PLEXA-WIN", "WINDOW-Zoom", 80);
    ini.writeBool("PLEXA-WIN", "OPTIONS-VIEW-ToolBar", false);
    ASSERT_TRUE(ini.updateFile());
  }
  QByteArray expected = before;
  expected.replace("MyFigDir=C:\\Figures\r", "MyFigDir=D:\\Figures\r");
  expected.replace("WINDOW-Zoom=75\r", "WINDOW-Zoom=80\rOPTIONS-VIEW-ToolBar=0\r");
  EXPECT_EQ(readFileBytes(path), expected);
  TIniFile again(path);
  EXPECT_EQ(again.readString("PLEXA-WIN", "MyFigDir", "?"), QStringLiteral("D:\\Figures"));
  EXPECT_EQ(again.readInteger("PLEXA-WIN", "WINDOW-Zoom", 0), 80);
  EXPECT_FALSE(again.readBool("PLEXA-WIN", "OPTIONS-VIEW-ToolBar", true));
}

}  // namespace
