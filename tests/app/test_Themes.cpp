// The theme files through a whole run of the window, offscreen: read at the first showing from
// the theme folder, written back at File > Exit into the same files, with the settings file's
// other lines kept byte for byte.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>

#include "FormToolsFixture.h"
#include "document/ThemeStore.h"
#include "platform/IniFile.h"
#include "support/TestFiles.h"
#include "templates/form_Templates.h"

namespace {

const QByteArray kArticle =
    "; Article, a journal's fonts\r\n"
    "[TEMPLATES-LABEL : Article]\r\nnumber=1\r\nLABEL1=title\r\nactive=title\r\n"
    "[Article (LABEL) : title]\r\nFONT-name=Times New Roman\r\nFONT-size=14\r\n"
    "; the page tool's\r\n[Page Tool]\r\nmargin = 20 mm\r\n"
    "[THEMES]\r\nactive=Article\r\n";

class Themes : public FormToolsFixture {
 protected:
  void SetUp() override {
    FormToolsFixture::SetUp();
    m_figures = scratchPath("figures");
    ASSERT_TRUE(QDir().mkpath(m_figures));
    writeFileBytes(figures("Article.FTT"), kArticle);
    m_settingsText = "; Kalvio settings\r\n[Directories]\r\nMyFiles=" + scratchPath("files/").toLocal8Bit() +
                     "\r\nVAVADUVAZ=\r\n\r\n[PLEXA-WIN]\r\nMyFigDir=" + m_figures.toLocal8Bit() +
                     "\r\nWINDOW-Zoom=100\r\nLABEL_ : _FONT  FONT-size = 12\r\nFRAME : X style=1\r\n"
                     "\r\n; the suite's own programs\r\n[Kalvio]\r\nLanguage=EN\r\n";
    writeFileBytes(iniPath(), m_settingsText);
    msgs->setDefaultAnswer(TMsgAnswer::No);
  }
  QString figures(const QString& name = QString()) const { return m_figures + "/" + name; }
  QStringList figureFiles() const { return QDir(m_figures).entryList(QDir::Files, QDir::Name); }
  void start(const QStringList& parameters) {
    form->setCommandLine(parameters);
    form->FormShow();
    QCoreApplication::processEvents();
  }
  TThemeStore& store() { return form->templateEditor()->store(); }

  QString m_figures;
  QByteArray m_settingsText;
};

TEST_F(Themes, AStartAndExitKeepTheThemeFileAndTheSettingsFilesOtherLines) {
  start({iniPath()});
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
  EXPECT_EQ(store().themeNames(), (QStringList{"Standard", "Article"}));
  EXPECT_EQ(store().activeThemeName(), QStringLiteral("Article"));
  EXPECT_EQ(form->templateEditor()->themeFolder(), QDir::cleanPath(m_figures));
  EXPECT_FALSE(form->MenuTemplates->menuAction()->isVisible());
  form->FileExitClick();

  EXPECT_EQ(figureFiles(), QStringList{"Article.FTT"}) << "no twin, no settings file here";
  QByteArray expected = kArticle;
  expected += "[TEMPLATES-SYMBOL : Article]\r\nnumber=0\r\n[TEMPLATES-LINE : Article]\r\nnumber=0\r\n"
              "[TEMPLATES-FRAME : Article]\r\nnumber=0\r\n";
  // The label template's keys that were missing join its section after its last key.
  expected.replace("FONT-size=14\r\n",
                   "FONT-size=14\r\nFONT-color=0\r\nFONT-charset=1\r\nFONT-alignement=1\r\nFONT-bold=0\r\n"
                   "FONT-italic=0\r\nFONT-underline=0\r\nFONT-strikeout=0\r\n");
  EXPECT_EQ(readFileBytes(figures("Article.FTT")), expected);

  // The settings file: its own keys updated, the handle after its own section, the comments
  // and the suite's section as they were.
  const QByteArray settings = readFileBytes(iniPath());
  EXPECT_TRUE(settings.startsWith("; Kalvio settings\r\n[Directories]\r\nMyFiles="));
  EXPECT_TRUE(settings.endsWith("\r\n\r\n; the suite's own programs\r\n[Kalvio]\r\nLanguage=EN\r\n"))
      << settings.toStdString();
  // The dialogs' template keys keep their bytes; the window's keys follow them.
  EXPECT_TRUE(settings.contains("\r\nLABEL_ : _FONT  FONT-size = 12\r\nFRAME : X style=1\r\nconffile_0="))
      << settings.toStdString();
  const qsizetype handle = settings.indexOf("[Handle]\r\nPLEXA=");
  EXPECT_GT(handle, settings.indexOf("WINDOW-State="));
  EXPECT_LT(handle, settings.indexOf("; the suite's own programs"));
  EXPECT_EQ(TIniFile(iniPath()).readString("PLEXA-WIN", "MyFigDir", ""), m_figures);
}

// The theme folder is "MyFigDir", else "MyFiles", else the folder the program started in.
TEST_F(Themes, TheThemeFolderIsTheFigureDirectoryOfTheSettings) {
  const QString files = scratchPath("files");
  ASSERT_TRUE(QDir().mkpath(files));
  struct Case {
    QByteArray myFigDir;
    QByteArray myFiles;
    QString folder;
  } const cases[] = {
      {m_figures.toLocal8Bit(), files.toLocal8Bit() + "/", m_figures},
      {"", files.toLocal8Bit() + "/", files},
      {"", "", scratchPath("start")},
  };
  ASSERT_TRUE(QDir().mkpath(scratchPath("start")));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder.toStdString());
    ASSERT_TRUE(QDir::setCurrent(scratchPath("start")));
    writeFileBytes(iniPath(), "[Directories]\nMyFiles=" + c.myFiles + "\n[PLEXA-WIN]\nMyFigDir=" + c.myFigDir + "\n");
    form = std::make_unique<TFormTools>();
    form->setDebugWindow(&debug);
    readParameters({iniPath()});
    EXPECT_EQ(form->templateEditor()->themeFolder(), QDir::cleanPath(c.folder));
  }
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
}

// The figure opened at start makes "Current - As read" active; the theme file records it. A
// Save elsewhere moves the figure directory, never the theme folder.
TEST_F(Themes, TheThemesStayInTheirFolderWhateverTheFigureDirectoryBecomes) {
  const QString elsewhere = scratchPath("elsewhere");
  ASSERT_TRUE(QDir().mkpath(elsewhere));
  start({iniPath(), QStringLiteral(PLEXA_EXAMPLES "/binary_eutectic.fig")});
  EXPECT_EQ(store().activeThemeName(), QStringLiteral("Current - As read"));
  EXPECT_GT(store().templateCount(tkLine, "Current - As read"), 1) << "the figure's line styles";
  form->setSaveFileChooser([&](const QString&, const QString&, int) {
    return std::optional<TFormTools::TSaveChoice>(TFormTools::TSaveChoice{elsewhere + "/copy.fig", 1});
  });
  form->FileSaveAsClick();
  EXPECT_EQ(form->getFigureDirectory(), elsewhere);
  EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files), QStringList{"copy.fig"});
  EXPECT_EQ(TIniFile(figures("Article.FTT")).readString("THEMES", "active", ""), QStringLiteral("Current - As read"));
  form->FileExitClick();
  EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files), QStringList{"copy.fig"});
  EXPECT_EQ(figureFiles(), QStringList{"Article.FTT"});
}

// A relative settings file and a figure directory set: the file named is the one updated, and no
// second one appears in the figure directory.
TEST_F(Themes, ARelativeSettingsFileIsTheOneWritten) {
  ASSERT_TRUE(QDir::setCurrent(QFileInfo(iniPath()).absolutePath()));
  start({QStringLiteral("plexa.ini")});
  EXPECT_EQ(form->getSettingsFile(), iniPath());
  EXPECT_EQ(QDir::cleanPath(QDir::currentPath()), QDir::cleanPath(m_figures)) << "the start changed directory";
  form->FileExitClick();
  EXPECT_EQ(figureFiles(), QStringList{"Article.FTT"});
  EXPECT_FALSE(TIniFile(iniPath()).readString("Handle", "PLEXA", "").isEmpty());
  EXPECT_EQ(TIniFile(iniPath()).readString("PLEXA-WIN", "OPTIONS-VIEW-Smooth", ""), QStringLiteral("1"));
}

// Problems at start: one warning a file naming its lines, red lines in the debug window; the file
// is used for the run and left untouched at the end. A theme file that cannot be written: one
// error box at the end, the other files still written.
TEST_F(Themes, ProblemsAreToldOnceAFileAndSuchAFileIsLeftAlone) {
  const QByteArray bad = "[TEMPLATES-LINE : Bad]\nnumber=1\nLINE1=l\nnot a setting\n[Bad (LINE) : l]\nwidth=0,35\n";
  writeFileBytes(figures("Bad.ftt"), bad);
  writeFileBytes(figures("Gone.ftt"), "[THEMES]\nactive=Gone\n");
  m_settingsText.replace("WINDOW-Zoom=100", "WINDOW-Zoom=100\r\nOPTIONS-VIEW-ToolBar=maybe");
  writeFileBytes(iniPath(), m_settingsText);
  start({iniPath()});
  ASSERT_EQ(msgs->count(), 2) << msgs->texts().join('|').toStdString();
  EXPECT_EQ(msgs->shown()[0].kind, TMsgKind::Warning);
  EXPECT_EQ(msgs->shown()[0].text,
            QStringLiteral("These lines of \"%1\" could not be read; their settings take the defaults:\r\n"
                           "line 9: OPTIONS-VIEW-ToolBar=maybe").arg(iniPath()));
  EXPECT_EQ(msgs->shown()[1].text,
            QStringLiteral("These lines of \"%1\" could not be read; their settings take the defaults:\r\n"
                           "line 4: not a setting\r\nline 6: width=0,35").arg(figures("Bad.ftt")));
  EXPECT_TRUE(debug.containsText(msgs->shown()[1].text));
  EXPECT_TRUE(form->ViewToolBar->isChecked()) << "the default";
  EXPECT_EQ(store().templateCount(tkLine, "Bad"), 1);

  // Since the start, Gone.ftt has become a folder.
  ASSERT_TRUE(QFile::remove(figures("Gone.ftt")));
  ASSERT_TRUE(QDir().mkpath(figures("Gone.ftt")));
  msgs->clear();
  form->FileExitClick();
  ASSERT_EQ(msgs->count(), 1) << msgs->texts().join('|').toStdString();
  EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
  EXPECT_EQ(msgs->last().text, QStringLiteral("These theme files could not be written; each keeps what it held:\r\n"
                                              "Cannot open file \"%1\": not a regular file")
                                   .arg(figures("Gone.ftt")));
  EXPECT_EQ(readFileBytes(figures("Bad.ftt")), bad);
  EXPECT_TRUE(readFileBytes(figures("Article.FTT")).contains("[TEMPLATES-FRAME : Article]"));
}

// A theme file that cannot be read at all is told in red in the debug window and skipped.
TEST_F(Themes, AnUnreadableThemeFileIsSkipped) {
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), figures("Zero.ftt")));
  writeFileBytes(figures("Zulu.ftt"), "[THEMES]\nactive=Zulu\n");
  start({iniPath()});
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
  EXPECT_EQ(store().themeNames(), (QStringList{"Standard", "Article", "Zulu"}));
  bool red = false;
  for (const TSinkLine& l : debug.lines())
    red = red || (l.color == clRed && l.text == QStringLiteral("TFormTools.readIniFile \r\nCannot open file \"%1\": "
                                                                "not a regular file").arg(figures("Zero.ftt")));
  EXPECT_TRUE(red);
  form->FileExitClick();
  EXPECT_EQ(QFileInfo(figures("Zero.ftt")).symLinkTarget(), QStringLiteral("/dev/zero"));
}

}  // namespace
