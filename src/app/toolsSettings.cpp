// The main window's settings procedures: the settings file that the suite names on the command
// line, read once at start and written when the window closes and after a Save.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "app/tools.h"
#include "document/SettingsFile.h"
#include "platform/ExceptionText.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"

namespace {

const QString& kOwnSection = kSettingsOwnSection;
const QString& kDirectories = kSettingsDirectories;
const QString& kHandle = kSettingsHandle;
// A warning box lists this many lines that could not be read; the debug window gets them all.
constexpr int kBoxLines = 30;

// A folder as the settings file keeps it: a prefix to which file names are appended.
QString withSeparator(const QString& folder) {
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

}  // namespace

QString TFormTools::defaultSettingsFile() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  return folder.isEmpty() ? QString() : folder + QStringLiteral("/plexa.ini");
}

// The settings of a first start. The figure directory is a folder that exists, so that the
// first start greets nobody with a warning about changing into it.
bool TFormTools::createDefaultSettings(const QString& fileName, QString& reason) {
  if (fileName.isEmpty()) {
    reason = QStringLiteral("There is no folder for the settings of this user.");
    return false;
  }
  const QString folder = QFileInfo(fileName).absolutePath();
  if (!QDir().mkpath(folder)) {
    reason = QStringLiteral("Cannot create the folder ") + folder;
    return false;
  }
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (data.isEmpty() || !QDir().mkpath(data)) {
    reason = QStringLiteral("Cannot create the folder ") + (data.isEmpty() ? QStringLiteral("for the user's files") : data);
    return false;
  }
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString figures = !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
  TIniFile ini(fileName);
  ini.writeString(kDirectories, QStringLiteral("MyFiles"), withSeparator(data));
  ini.writeString(kDirectories, QStringLiteral("VAVADUVAZ"), QString());
  ini.writeString(kOwnSection, QStringLiteral("MyFigDir"), figures);
  ini.writeBool(kOwnSection, QStringLiteral("OPTIONS-VIEW-ToolBar"), true);
  ini.writeBool(kOwnSection, QStringLiteral("OPTIONS-VIEW-BlackWhite"), false);
  ini.writeBool(kOwnSection, QStringLiteral("OPTIONS-VIEW-CoordLines"), false);
  ini.writeBool(kOwnSection, QStringLiteral("OPTIONS-FILE-AllTypes"), false);
  ini.writeBool(kOwnSection, QStringLiteral("OPTIONS-VIEW-Smooth"), true);
  ini.writeInteger(kOwnSection, QStringLiteral("WINDOW-State"), 0);
  ini.writeInteger(kOwnSection, QStringLiteral("WINDOW-Zoom"), 100);
  if (!ini.updateFile() || !QFileInfo(fileName).isFile()) {
    reason = QStringLiteral("Cannot write the settings file ") + fileName;
    return false;
  }
  return true;
}

void TFormTools::readIniFile() {
  if (settingsFile.trimmed().isEmpty()) return;
  writeDebug(QStringLiteral("TFormTools.readIniFile : filename = >") + settingsFile + QLatin1Char('<'));
  bitmapDirectory.clear();
  // Without a figure directory the themes are those of the directory the program started in.
  QString themeFolder = themeFolderFor(QString(), QDir::currentPath());
  try {
    const TIniFile ini(settingsFile);
    // A file refused as no settings file (a device, a folder, too large) reads as defaults.
    if (!ini.errorString().isEmpty())
      writeDebugColored(clRed, QStringLiteral("Reading Initialization file (1) : ") + ini.errorString());
    TCheckedIni checked(ini);
    const TSettingsValues values = readSettingsValues(checked);
    figureDirectory = values.figureDirectory;
    bitmapDirectory = values.bitmapDirectory;
    // The theme folder is fixed now, before the change of directory, for the whole run.
    themeFolder = themeFolderFor(values.figureDirectory, QDir::currentPath());

    // Without a directory the program stays where it was started.
    if (!figureDirectory.isEmpty()) {
      std::error_code error;
      std::filesystem::current_path(std::filesystem::path(figureDirectory.toStdString()), error);
      if (error)
        showWarning(QStringLiteral("Plexa.ReadIniFile : \r\nTry to change directory to : >") + figureDirectory +
                    QLatin1Char('<') + QStringLiteral("\r\n") + QString::fromLocal8Bit(error.message().c_str()));
    }

    // Oldest first, so that "Figure1" ends on top.
    for (int i = 3; i >= 0; --i) addRecentFile(values.figures[static_cast<std::size_t>(i)]);

    // Each option sets its check mark and runs its command, which applies it.
    ViewToolBar->setChecked(values.toolBar);
    ViewToolBarClick();
    ViewBlackWhite->setChecked(values.blackWhite);
    ViewBlackWhiteClick();
    ViewCoordLines->setChecked(values.coordLines);
    ViewCoordLinesClick();
    FileSaveAllTypes->setChecked(values.saveAllTypes);
    FileSaveAllTypesClick();
    ViewSmooth->setChecked(values.smooth);
    ViewSmoothClick();

    // Any other value reads as the normal state.
    switch (values.windowState) {
      case 1: m_requestedState = Qt::WindowMinimized; break;
      case 2: m_requestedState = Qt::WindowMaximized; break;
      default: m_requestedState = Qt::WindowNoState; break;
    }
    // Divided by 99, so that a stored percentage selects its own entry of the list.
    setZoom(values.zoom / 99.0);

    if (!checked.problems().isEmpty()) {
      writeDebugColored(clRed, problemLinesMessage(settingsFile, checked.problems().lines()));
      showWarning(problemLinesMessage(settingsFile, checked.problems().lines(), kBoxLines));
    }
  } catch (const std::exception& e) {
    writeDebugColored(clRed, QStringLiteral("Reading Initialization file (1) : ") + exceptionText(e));
  }
  readThemeFiles(themeFolder);
}

void TFormTools::writeIniFile() {
  if (settingsFile.trimmed().isEmpty()) return;
  writeDebug(QStringLiteral("TFormTools.writeIniFile : filename = >") + settingsFile + QLatin1Char('<'));
  try {
    TIniFile ini(settingsFile);
    ini.setOwnSections(isOwnSettingsSection);
    const QString myFiles = ini.readString(kDirectories, QStringLiteral("MyFiles"), QString());
    for (int i = 0; i < 4; ++i)
      if (!recentFiles[i].isEmpty()) ini.writeString(kOwnSection, QStringLiteral("Figure%1").arg(i + 1), recentFiles[i]);
    ini.writeString(kOwnSection, QStringLiteral("conffile_0"), myFiles + QStringLiteral("KQFig_0.ini"));
    ini.writeString(kOwnSection, QStringLiteral("MyFigDir"),
                    figureDirectory.isEmpty() ? QDir::currentPath() : figureDirectory);
    ini.writeBool(kOwnSection, QStringLiteral("OPTIONS-VIEW-ToolBar"), ViewToolBar->isChecked());
    ini.writeBool(kOwnSection, QStringLiteral("OPTIONS-VIEW-BlackWhite"), ViewBlackWhite->isChecked());
    ini.writeBool(kOwnSection, QStringLiteral("OPTIONS-VIEW-CoordLines"), ViewCoordLines->isChecked());
    ini.writeBool(kOwnSection, QStringLiteral("OPTIONS-FILE-AllTypes"), FileSaveAllTypes->isChecked());
    ini.writeBool(kOwnSection, QStringLiteral("OPTIONS-VIEW-Smooth"), ViewSmooth->isChecked());
    const int state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    ini.writeInteger(kOwnSection, QStringLiteral("WINDOW-State"), state);
    QString percent = ComboBoxZoom->currentText();
    percent.chop(1);
    bool ok = false;
    const int value = percent.toInt(&ok);
    ini.writeInteger(kOwnSection, QStringLiteral("WINDOW-Zoom"), ok ? value : 100);
    ini.writeString(kHandle, QStringLiteral("PLEXA"), QString::number(winId()));
    if (!ini.updateFile()) throw std::runtime_error(ini.errorString().toStdString());
  } catch (const std::exception& e) {
    showError(QStringLiteral("Writing initialization file (1) : ") + exceptionText(e));
  }
  writeThemeFiles();
}

void TFormTools::writeHandle() {
  writeDebug(QStringLiteral("TFormTools.writeHandle"));
  if (settingsFile.trimmed().isEmpty()) return;
  try {
    TIniFile ini(settingsFile);
    ini.setOwnSections(isOwnSettingsSection);
    ini.writeString(kHandle, QStringLiteral("PLEXA"), QString::number(winId()));
    // A file that cannot be read or written keeps what it holds; the box says why.
    if (!ini.updateFile()) throw std::runtime_error(ini.errorString().toStdString());
  } catch (const std::exception& e) {
    showError(QStringLiteral("Writing handle in initialization file : ") + exceptionText(e));
  }
}
