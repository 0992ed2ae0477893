// The first showing of the main window, offscreen: with the example settings file, and without
// any settings file.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QStandardPaths>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "FormToolsFixture.h"
#include "platform/IniFile.h"

namespace {

using StartWindow = FormToolsFixture;

TEST_F(StartWindow, StartsMaximizedWithTheFigureOpen) {
  EXPECT_FALSE(form->isFigureOpen());
  EXPECT_FALSE(form->AddSymbol->isEnabled());
  EXPECT_FALSE(form->ComboBoxZoom->isEnabled());

  form->setCommandLine({iniPath(), QStringLiteral("MINIMIZED")});
  form->FormShow();
  QCoreApplication::processEvents();

  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
  EXPECT_FALSE(form->startAborted());
  EXPECT_TRUE(form->isVisible());
  // The final maximize wins over the state the command line asked for.
  EXPECT_TRUE(form->isMaximized());
  EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("Plexa - alpha version (")));
  EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral(") ")));

  // The zoom list.
  QStringList entries;
  for (int i = 0; i < form->ComboBoxZoom->count(); ++i) entries << form->ComboBoxZoom->itemText(i);
  EXPECT_EQ(entries, (QStringList{"800%", "600%", "500%", "400%", "300%", "200%", "175%", "150%", "125%", "100%",
                                  "90%", "80%", "75%", "70%", "65%", "60%", "55%", "50%", "45%", "40%"}));
  EXPECT_TRUE(form->ComboBoxZoom->isEnabled());
  EXPECT_DOUBLE_EQ(form->getZoom(), form->zoomListPercent() / 100.0);

  // The menus once a figure is open.
  EXPECT_TRUE(form->isFigureOpen());
  for (QAction* a : {form->FileSaveAs, form->FileClose, form->AddSymbol, form->AddText, form->AddLine,
                     form->EditCopy, form->EditFrame, form->ViewZoom, form->FilePrint})
    EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
  EXPECT_TRUE(form->MenuEdit->menuAction()->isEnabled());
  EXPECT_FALSE(form->FilePageSetup->isVisible());
  EXPECT_FALSE(form->MenuTemplates->menuAction()->isVisible());
  EXPECT_FALSE(form->ViewDebugger->isVisible());
  EXPECT_EQ(form->FileSaveAs->text(), QStringLiteral("Save &as..."));
  EXPECT_EQ(form->ViewBlackWhite->text(), QStringLiteral("Black && White"));
  EXPECT_EQ(form->EditFigFile->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
  EXPECT_EQ(form->AddSymbol->shortcut(), QKeySequence(Qt::Key_F1));
  EXPECT_EQ(form->SpeedButtonStack->toolTip(), QStringLiteral("Superimposed Figure"));
  EXPECT_TRUE(form->ViewToolBar->isChecked());
  EXPECT_TRUE(form->ToolBarMain->isVisible());

  // The status bar.
  const int widths[4] = {110, 70, 280, 188};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(form->StatusPanels[i]->width(), widths[i]) << i;
  EXPECT_EQ(form->statusText(0), QStringLiteral("Kalvio 5.3.1"));
  EXPECT_TRUE(form->statusText(3).isEmpty());

  // The handle went into the settings file at start; the rest follows when the window closes.
  {
    const TIniFile ini(iniPath());
    EXPECT_EQ(ini.readString("Handle", "PLEXA", QString()), QString::number(form->winId()));
  }
  form->close();
  const TIniFile ini(iniPath());
  EXPECT_EQ(ini.readInteger("PLEXA-WIN", "WINDOW-State", -1), 2);
  EXPECT_EQ(ini.readInteger("PLEXA-WIN", "WINDOW-Zoom", -1), form->zoomListPercent());
}

// The window shows the icon the desktop entry names, drawn from the program's own resource.
TEST_F(StartWindow, TheWindowHasThePlexaIcon) {
  const QIcon icon = form->windowIcon();
  ASSERT_FALSE(icon.isNull());
  const QImage picture = icon.pixmap(64, 64).toImage();
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.width(), 64);
  QFile installed(QStringLiteral(PLEXA_ROOT_DIR "/desktop/plexa.svg"));
  QFile own(QStringLiteral(":/icons/plexa.svg"));
  ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
  ASSERT_TRUE(own.open(QIODevice::ReadOnly));
  EXPECT_EQ(own.readAll(), installed.readAll());
}

TEST_F(StartWindow, ShowingTheWindowRunsTheStartOnce) {
  form->setCommandLine({iniPath()});
  form->show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->isFigureOpen(); }, 5000));
  const int handleTraces = int(debug.texts().filter("TFormTools.writeHandle").size());
  form->hide();
  form->show();
  QTest::qWait(50);
  EXPECT_EQ(int(debug.texts().filter("TFormTools.writeHandle").size()), handleTraces);
  EXPECT_EQ(handleTraces, 1);
}

// A first start names no settings file: the user's own is made, folder included, without a
// box, with folders that exist, and the start goes on with it.
TEST_F(StartWindow, AStartWithoutSettingsShowsNoBoxAndMakesTheUsersFile) {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  for (const bool withDocuments : {false, true}) {
    SCOPED_TRACE(withDocuments ? "with a documents folder" : "without a documents folder");
    const QString own = ownSettingsFile();
    ASSERT_TRUE(own.startsWith(homePath())) << own.toStdString();
    ASSERT_TRUE(own.endsWith(QStringLiteral("/plexa.ini")));
    QFile::remove(own);
    if (withDocuments) {
      ASSERT_TRUE(QDir().mkpath(documents));
    }
    form = std::make_unique<TFormTools>();
    form->setDebugWindow(&debug);
    setArea(1300, 900);
    msgs->clear();

    form->setCommandLine({});
    form->show();
    form->FormShow();
    QCoreApplication::processEvents();
    EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
    EXPECT_FALSE(form->startAborted());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->isFigureOpen());
    EXPECT_EQ(form->getSettingsFile(), own);
    ASSERT_TRUE(QFileInfo(own).isFile());

    const TIniFile ini(own);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    EXPECT_EQ(ini.readString("Directories", "MyFiles", QString()), data + QLatin1Char('/'));
    EXPECT_TRUE(QFileInfo(data).isDir());
    EXPECT_TRUE(ini.valueExists("Directories", "VAVADUVAZ"));
    EXPECT_EQ(ini.readString("Directories", "VAVADUVAZ", QStringLiteral("x")), QString());
    const QString figures = withDocuments ? documents : QDir::homePath();
    EXPECT_EQ(ini.readString("PLEXA-WIN", "MyFigDir", QString()), figures);
    EXPECT_EQ(form->getFigureDirectory(), figures);
    EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(), QFileInfo(figures).canonicalFilePath());
    EXPECT_TRUE(form->ViewToolBar->isChecked());
    EXPECT_FALSE(form->ViewBlackWhite->isChecked());
    EXPECT_TRUE(form->ViewSmooth->isChecked());
    EXPECT_EQ(ini.readString("Handle", "PLEXA", QString()), QString::number(form->winId()));
    form->close();
    EXPECT_EQ(TIniFile(own).readInteger("PLEXA-WIN", "WINDOW-State", -1), 2);
    EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
  }
}

// A named settings file that does not exist reads as empty, and the handle creates it.
TEST_F(StartWindow, ANamedSettingsFileThatDoesNotExistIsCreatedByTheHandle) {
  const QString named = scratchPath("new.ini");
  form->setCommandLine({named});
  form->FormShow();
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
  EXPECT_EQ(form->getSettingsFile(), named);
  EXPECT_EQ(TIniFile(named).readString("Handle", "PLEXA", QString()), QString::number(form->winId()));
  EXPECT_FALSE(TIniFile(named).valueExists("Directories", "MyFiles"));
  EXPECT_FALSE(QFileInfo::exists(ownSettingsFile()));
}

// When no settings file can be had, the start ends before any figure is opened: one box with
// the reason, then the window closes without a question and without writing anything.
TEST_F(StartWindow, AnAbortedStartEndsWithoutAPromptAndTouchesNoFile) {
  // A file where the user's configuration folder would be made.
  const QString blocker = homePath() + QStringLiteral("/.qttest");
  {
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a folder");
  }
  const QString figure = scratchPath("figure.fig");
  ASSERT_TRUE(QFile::copy(QStringLiteral(PLEXA_EXAMPLES "/binary_eutectic.fig"), figure));
  const QByteArray before = [&] {
    QFile f(figure);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  const QStringList filesBefore = QDir(scratchPath(QString())).entryList(QDir::Files);

  form->setCommandLine({figure, QStringLiteral("150%")});
  form->show();
  form->FormShow();
  QCoreApplication::processEvents();

  ASSERT_EQ(msgs->count(), 1) << msgs->texts().join('|').toStdString();
  const QStringList lines = msgs->last().text.split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 3) << msgs->last().text.toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("Missing information..."));
  EXPECT_TRUE(lines[1].contains(QStringLiteral(".qttest"))) << lines[1].toStdString();
  EXPECT_EQ(lines[2], QStringLiteral("Abort."));
  EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
  EXPECT_TRUE(form->startAborted());
  EXPECT_FALSE(form->isVisible());
  // No figure was opened, so nothing asks to save it.
  EXPECT_FALSE(form->isFigureOpen());
  EXPECT_TRUE(form->statusText(3).isEmpty());
  EXPECT_TRUE(form->getRecentFiles()[0].isEmpty());
  EXPECT_FALSE(debug.containsText("TFormTools.writeHandle"));
  EXPECT_FALSE(debug.containsText("TFormTools.writeIniFile"));
  EXPECT_EQ(QDir(scratchPath(QString())).entryList(QDir::Files), filesBefore);
  QFile f(figure);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
  // Closing again asks nothing either.
  form->close();
  EXPECT_EQ(msgs->count(), 1);
}

// A relative figure and settings file are taken from where the program was started, although
// reading the settings changes the current directory to "MyFigDir".
TEST_F(StartWindow, RelativeFilesOpenDespiteTheFigureDirectory) {
  ASSERT_TRUE(QDir().mkpath(scratchPath("figures")));
  ASSERT_TRUE(QDir().mkpath(scratchPath("work")));
  ASSERT_TRUE(QFile::copy(QStringLiteral(PLEXA_EXAMPLES "/binary_eutectic.fig"), scratchPath("work/phase.fig")));
  {
    TIniFile ini(iniPath());
    ini.writeString("PLEXA-WIN", "MyFigDir", scratchPath("figures"));
    ASSERT_TRUE(ini.updateFile());
  }
  ASSERT_TRUE(QDir::setCurrent(scratchPath(QString())));
  form->setCommandLine({QStringLiteral("plexa.ini"), QStringLiteral("work/phase.fig")});
  form->FormShow();
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
  EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(),
            QFileInfo(scratchPath("figures")).canonicalFilePath());
  const QString figure = QDir::cleanPath(scratchPath("work/phase.fig"));
  EXPECT_EQ(form->statusText(3), figure);
  EXPECT_EQ(form->getRecentFiles()[0], figure);
  EXPECT_GT(form->getFigure()->getItemCount(), 0);
  EXPECT_TRUE(form->getFigure()->getReadError().isEmpty());
  EXPECT_EQ(form->getSettingsFile(), QDir::cleanPath(iniPath()));
  msgs->queueAnswer(TMsgAnswer::No);  // "Save current file?"
  form->close();
  // The settings went back into the file named, and no second one appeared in the figure folder.
  EXPECT_EQ(TIniFile(iniPath()).readString("PLEXA-WIN", "Figure1", QString()), figure);
  EXPECT_TRUE(QDir(scratchPath("figures")).entryList(QDir::Files).isEmpty());
}

}  // namespace
