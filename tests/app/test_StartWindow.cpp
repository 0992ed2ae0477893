// The first showing of the main window, offscreen: with the example settings file, and without
// any settings file.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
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

TEST_F(StartWindow, WithoutASettingsFileTheStartEnds) {
  form->setCommandLine({scratchPath("figure.fig"), QStringLiteral("150%")});
  form->show();
  form->FormShow();
  ASSERT_GE(msgs->count(), 1);
  EXPECT_EQ(msgs->last().text, QStringLiteral("Missing information...\r\nAbort."));
  EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
  EXPECT_TRUE(form->startAborted());
  EXPECT_FALSE(form->isVisible());
}

}  // namespace
