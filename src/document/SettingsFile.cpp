/*
 * Turns the shared settings file into a TSettingsValues, and a figure directory value into an
 * absolute theme folder, with the values and the problems met on the way both going through the
 * one TCheckedIni.
 */
#include "document/SettingsFile.h"

#include <QDir>

namespace {
bool sameSection(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
}  // namespace

bool isOwnSettingsSection(const QString& section) {
  return sameSection(section, kSettingsOwnSection) || sameSection(section, kSettingsHandle);
}

TSettingsValues readSettingsValues(TCheckedIni& ini) {
  ini.problems().addMalformedLines([](const QString& section) {
    return sameSection(section, kSettingsOwnSection) || sameSection(section, kSettingsDirectories);
  });
  const QString& own = kSettingsOwnSection;
  TSettingsValues v;
  v.myFiles = ini.text(kSettingsDirectories, QStringLiteral("MyFiles"), QString());
  v.figureDirectory = ini.text(own, QStringLiteral("MyFigDir"), QString());
  // Needs myFiles read first: with "MyFigDir" empty and "MyFiles" set to "data", both fields end
  // as "data". With both empty the value stays empty, and themeFolderFor then answers the start
  // directory.
  if (v.figureDirectory.isEmpty()) v.figureDirectory = v.myFiles;
  v.bitmapDirectory = ini.text(kSettingsDirectories, QStringLiteral("VAVADUVAZ"), QString());
  // Keys count from 1, the array from 0: i = 3 reads "Figure4" into figures[3].
  for (int i = 0; i < 4; ++i) v.figures[i] = ini.text(own, QStringLiteral("Figure%1").arg(i + 1), QString());
  v.toolBar = ini.boolean(own, QStringLiteral("OPTIONS-VIEW-ToolBar"), true);
  v.blackWhite = ini.boolean(own, QStringLiteral("OPTIONS-VIEW-BlackWhite"), false);
  v.coordLines = ini.boolean(own, QStringLiteral("OPTIONS-VIEW-CoordLines"), false);
  v.saveAllTypes = ini.boolean(own, QStringLiteral("OPTIONS-FILE-AllTypes"), false);
  v.smooth = ini.boolean(own, QStringLiteral("OPTIONS-VIEW-Smooth"), true);
  v.windowState = ini.integer(own, QStringLiteral("WINDOW-State"), 0);
  v.zoom = ini.integer(own, QStringLiteral("WINDOW-Zoom"), 101);
  return v;
}

QString themeFolderFor(const QString& figureDirectoryValue, const QString& startDirectory) {
  if (figureDirectoryValue.isEmpty()) return QDir::cleanPath(QDir(startDirectory).absolutePath());
  // An absolute value is kept and a relative one joined to the start directory: "../themes"
  // against "/opt/app" becomes "/opt/themes" after cleanPath.
  return QDir::cleanPath(QDir(startDirectory).absoluteFilePath(figureDirectoryValue));
}
