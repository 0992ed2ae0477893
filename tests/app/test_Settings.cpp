// Reading and writing the settings file: the keys of "Directories", "PLEXA-WIN" and "Handle".
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QToolBar>

#include "FormToolsFixture.h"
#include "platform/IniFile.h"
#include "platform/QPainterCanvas.h"

namespace {

using Settings = FormToolsFixture;

// Checks settings in both directions: a test writes the file as plain text, lets readParameters
// fill the form from it and looks at directories, options, zoom and recent files. Where the form
// writes back, the file is opened anew to see what was stored. Reading the parameters already
// stores the window handle, while the options reach the disk through writeIniFile or when the
// window closes. Tests that loop over cases build a new form for each one, so that nothing read
// earlier carries over.
void writeText(const QString& path, const QString& text) {
  QFile f(path);
  // A fatal assertion leaves only this helper; the calling test goes on after it.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(text.toLatin1());
}

TEST_F(Settings, ReadsDirectoriesOptionsAndZoom) {
  // The closing slash belongs to the expected value, since the directory is compared exactly as it
  // stands in the file.
  const QString myFiles = QDir(scratchPath(QString())).absolutePath() + QLatin1Char('/');
  // Section and key names are written in mixed case on purpose of the lookup, which must ignore
  // case. The 7 shows that a number other than 1 also counts as checked.
  writeText(iniPath(), QStringLiteral("[Directories]\nMyFiles=%1\nVAVADUVAZ=/suite/help/\n"
                                      "[plexa-win]\noptions-view-toolbar=0\nOPTIONS-VIEW-BlackWhite=1\n"
                                      "OPTIONS-FILE-AllTypes=7\nWINDOW-Zoom=75\nWINDOW-State=1\n")
                           .arg(myFiles));
  readParameters({iniPath()});
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
  // Without "MyFigDir" the user's files are the figure directory and the current directory.
  EXPECT_EQ(form->getFigureDirectory(), myFiles);
  // Canonical paths remove the closing slash and any symbolic links, which would make equal
  // folders look different.
  EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(), QFileInfo(myFiles).canonicalFilePath());
  EXPECT_EQ(form->getBitmapDirectory(), QStringLiteral("/suite/help/"));
  EXPECT_FALSE(form->ViewToolBar->isChecked());
  // isHidden() asks for the bar's own state; isVisible() would also be false merely because the
  // window is not shown.
  EXPECT_TRUE(form->ToolBarMain->isHidden());
  EXPECT_TRUE(form->ViewBlackWhite->isChecked());
  EXPECT_TRUE(form->getFigure()->isBlackWhite());
  // This key is not in the file, so the option takes its default, unchecked.
  EXPECT_FALSE(form->ViewCoordLines->isChecked());
  EXPECT_TRUE(form->FileSaveAllTypes->isChecked());
  EXPECT_EQ(form->requestedWindowState(), Qt::WindowMinimized);
  EXPECT_EQ(form->ComboBoxZoom->currentText(), QStringLiteral("75%"));
  EXPECT_TRUE(debug.containsText("TFormTools.readIniFile : filename = >" + iniPath() + "<"));
}

TEST_F(Settings, MissingKeysGiveTheDefaults) {
  writeText(iniPath(), QStringLiteral("[PLEXA-WIN]\nWINDOW-Zoom=many\n"));
  // Moves the zoom away from 100% first, so the 100% expected below must come from reading the
  // file.
  form->setZoom(0.51);
  readParameters({iniPath()});
  EXPECT_TRUE(form->ViewToolBar->isChecked());
  EXPECT_FALSE(form->ViewBlackWhite->isChecked());
  EXPECT_EQ(form->ComboBoxZoom->currentText(), QStringLiteral("100%"));
  EXPECT_TRUE(form->getFigureDirectory().isEmpty());
  // A zoom that is no number takes the default, and the one warning names its line.
  ASSERT_EQ(msgs->count(), 1) << msgs->texts().join('|').toStdString();
  EXPECT_EQ(msgs->last().kind, TMsgKind::Warning);
  EXPECT_TRUE(msgs->last().text.endsWith(QStringLiteral("\r\nline 2: WINDOW-Zoom=many"))) << msgs->last().text.toStdString();
  // An empty figure directory is written as the current directory.
  form->writeIniFile();
  EXPECT_EQ(TIniFile(iniPath()).readString("PLEXA-WIN", "MyFigDir", ""), QDir::currentPath());
}

TEST_F(Settings, RecentFilesReadOldestFirst) {
  struct Case {
    const char* keys;
    QStringList expected;
  } const cases[] = {
      {"Figure1=a\nFigure2=b\n", {"a", "b"}},
      {"Figure1=a\nFigure2=b\nFigure3=\nFigure4=a\n", {"b", "a"}},
      {"Figure1=  \nFigure2=c\nFigure3=b\nFigure4=a\n", {"c", "b", "a"}},
  };
  for (const Case& c : cases) {
    // The recent list lives in the form, so a reused one would still hold the files of the
    // previous case.
    form = std::make_unique<TFormTools>();
    writeText(iniPath(), QStringLiteral("[PLEXA-WIN]\n") + QString::fromLatin1(c.keys));
    readParameters({iniPath()});
    EXPECT_EQ(recent(*form), c.expected) << c.keys;
    EXPECT_EQ(form->PrevFiles[0]->isVisible(), true);
    // The cases leave 2, 2 and 3 files, so the fourth menu entry has to stay hidden in each.
    EXPECT_EQ(form->PrevFiles[3]->isVisible(), c.expected.size() == 4);
  }
}

TEST_F(Settings, AnUnreachableFigureDirectoryWarnsAndReadingGoesOn) {
  // The recent file and the zoom have values other than the defaults, so finding them below proves
  // that the failed directory change did not end the reading.
  writeText(iniPath(), QStringLiteral("[PLEXA-WIN]\nMyFigDir=/no/such/place\nFigure1=a\nWINDOW-Zoom=150\n"));
  readParameters({iniPath()});
  ASSERT_EQ(msgs->count(), 1);
  EXPECT_TRUE(msgs->last().text.startsWith(
      QStringLiteral("Plexa.ReadIniFile : \r\nTry to change directory to : >/no/such/place<\r\n")))
      << msgs->last().text.toStdString();
  EXPECT_EQ(msgs->last().kind, TMsgKind::Warning);
  EXPECT_EQ(recent(*form), QStringList{"a"});
  EXPECT_EQ(form->ComboBoxZoom->currentText(), QStringLiteral("150%"));
}

TEST_F(Settings, WritesOnlyItsOwnKeysAndKeepsTheRest) {
  writeText(iniPath(), QStringLiteral("; shared by the suite\n[Directories]\nMyFiles=/home/u/files/\n"
                                      "[PLEXA-WIN]\nFigure1=a\nFigure2=b\n"
                                      "LABEL_ : FONT-name=Arial\n[Other]\nkey=value\n"));
  readParameters({iniPath()});
  // Another program fills the last two entries meanwhile; empty recent entries leave them alone.
  {
    TIniFile edit(iniPath());
    edit.writeString("PLEXA-WIN", "Figure3", "old3");
    edit.writeString("PLEXA-WIN", "Figure4", "old4");
    // Puts the edit on disk before the form writes. The form read the file earlier and knows
    // nothing of these two entries.
    ASSERT_TRUE(edit.updateFile());
  }
  form->ViewCoordLines->setChecked(true);
  // 0.76 is not in the zoom list; the entry 75% is what gets stored, as checked below.
  form->setZoom(0.76);
  form->writeIniFile();

  const TIniFile ini(iniPath());
  EXPECT_EQ(ini.readString("PLEXA-WIN", "Figure1", ""), QStringLiteral("a"));
  EXPECT_EQ(ini.readString("PLEXA-WIN", "Figure2", ""), QStringLiteral("b"));
  EXPECT_EQ(ini.readString("PLEXA-WIN", "Figure3", ""), QStringLiteral("old3"));
  EXPECT_EQ(ini.readString("PLEXA-WIN", "Figure4", ""), QStringLiteral("old4"));
  // Built from the "MyFiles" folder and a fixed file name.
  EXPECT_EQ(ini.readString("PLEXA-WIN", "conffile_0", ""), QStringLiteral("/home/u/files/KQFig_0.ini"));
  // The figure directory came from "MyFiles"; that it could not be entered changes nothing.
  EXPECT_EQ(ini.readString("PLEXA-WIN", "MyFigDir", ""), QStringLiteral("/home/u/files/"));
  EXPECT_EQ(ini.readString("PLEXA-WIN", "OPTIONS-VIEW-ToolBar", ""), QStringLiteral("1"));
  EXPECT_EQ(ini.readString("PLEXA-WIN", "OPTIONS-VIEW-CoordLines", ""), QStringLiteral("1"));
  // The file had no such key: options are written with their current value even when they were
  // missing.
  EXPECT_EQ(ini.readString("PLEXA-WIN", "OPTIONS-VIEW-BlackWhite", ""), QStringLiteral("0"));
  EXPECT_EQ(ini.readString("PLEXA-WIN", "OPTIONS-FILE-AllTypes", ""), QStringLiteral("0"));
  EXPECT_EQ(ini.readInteger("PLEXA-WIN", "WINDOW-Zoom", -1), 75);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(ini.readInteger("PLEXA-WIN", "WINDOW-State", -1), 0);
  EXPECT_EQ(ini.readString("Handle", "PLEXA", ""), QString::number(form->winId()));
  // A key the form does not own, with spaces and a colon in its name, has to survive in the same
  // section.
  EXPECT_EQ(ini.readString("PLEXA-WIN", "LABEL_ : FONT-name", ""), QStringLiteral("Arial"));
  EXPECT_EQ(ini.readString("Other", "key", ""), QStringLiteral("value"));
  EXPECT_EQ(ini.readString("Directories", "MyFiles", ""), QStringLiteral("/home/u/files/"));
  // Read as raw bytes, because a lookup by key cannot show whether the comment line was kept.
  QFile raw(iniPath());
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  EXPECT_TRUE(raw.readAll().startsWith("; shared by the suite\n"));
}

// Without a settings file named, the user's own one is read and written, and nothing appears
// beside the figure.
TEST_F(Settings, WithoutASettingsFileTheUsersOwnIsReadAndWritten) {
  readParameters({scratchPath("figure.fig")});
  EXPECT_EQ(form->getSettingsFile(), ownSettingsFile());
  EXPECT_TRUE(debug.containsText("TFormTools.readIniFile : filename = >" + ownSettingsFile() + "<"));
  form->writeIniFile();
  EXPECT_TRUE(debug.containsText("TFormTools.writeIniFile : filename = >" + ownSettingsFile() + "<"));
  EXPECT_EQ(TIniFile(ownSettingsFile()).readString("Handle", "PLEXA", QString()), QString::number(form->winId()));
  EXPECT_FALSE(QFileInfo::exists(scratchPath("plexa.ini.new")));
  // The plexa.ini in this folder was not named, so it was not used, and the missing figure was not
  // created either.
  EXPECT_EQ(QDir(scratchPath(QString())).entryList(QDir::Files), QStringList{"plexa.ini"});
  // The only box says that the figure named does not exist.
  EXPECT_EQ(msgs->count(), 1) << msgs->texts().join('|').toStdString();
  EXPECT_TRUE(msgs->last().text.contains(QStringLiteral("figure.fig")));
}

// "OPTIONS-VIEW-Smooth" is one of the options: read at start (checked when missing), applied to
// the screen, and written back with the others.
TEST_F(Settings, SmoothDrawingPersists) {
  struct Case {
    const char* stored;  // nullptr: the key is missing
    bool checked;
  };
  // A missing key and "1" both give checked, so only "0" turns smoothing off here.
  for (const Case c : {Case{nullptr, true}, Case{"0", false}, Case{"1", true}}) {
    SCOPED_TRACE(c.stored ? c.stored : "missing");
    form = std::make_unique<TFormTools>();
    writeText(iniPath(), c.stored ? QStringLiteral("[PLEXA-WIN]\nOPTIONS-VIEW-Smooth=%1\n").arg(QLatin1String(c.stored))
                                  : QStringLiteral("[PLEXA-WIN]\n"));
    readParameters({iniPath()});
    EXPECT_EQ(form->ViewSmooth->isChecked(), c.checked);
    // Fatal, because the cast below goes through this pointer.
    ASSERT_TRUE(form->backCanvas());
    EXPECT_EQ(static_cast<TQPainterCanvas*>(form->backCanvas())->isSmooth(), c.checked);
    form->writeIniFile();
    // Holds for the missing key too: the default is written out as "1".
    EXPECT_EQ(TIniFile(iniPath()).readString("PLEXA-WIN", "OPTIONS-VIEW-Smooth", QString()),
              c.checked ? QStringLiteral("1") : QStringLiteral("0"));
    // Changed in the menu, it is written at the end of the run.
    form->ViewSmooth->trigger();
    form->close();
    // The fallback is the old state, so a key that was not written fails the check. For "0" the
    // menu turns the option on, closing stores it, and true is expected.
    EXPECT_EQ(TIniFile(iniPath()).readBool("PLEXA-WIN", "OPTIONS-VIEW-Smooth", c.checked), !c.checked);
  }
}

// A settings path that cannot be written (here a directory) reports each failed write.
TEST_F(Settings, FailedWritesAreReported) {
  const QString ini = scratchPath("folder.ini");
  // A folder at the settings path cannot be opened as a file for writing.
  ASSERT_TRUE(QDir().mkpath(ini));
  readParameters({ini});
  // Reading the folder gives no message of its own; this one comes from storing the handle.
  ASSERT_EQ(msgs->count(), 1);
  EXPECT_TRUE(msgs->last().text.startsWith(QStringLiteral("Writing handle in initialization file : ")))
      << msgs->last().text.toStdString();
  EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
  form->writeIniFile();
  // One more box than before: each failed write reports once.
  ASSERT_EQ(msgs->count(), 2);
  EXPECT_TRUE(msgs->last().text.startsWith(QStringLiteral("Writing initialization file (1) : ")))
      << msgs->last().text.toStdString();
  EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
  EXPECT_TRUE(QFileInfo(ini).isDir());
}

}  // namespace
