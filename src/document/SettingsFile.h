#pragma once
// The values the program takes from the settings file the suite shares: the directories of
// "Directories" and its own section "PLEXA-WIN". Reading checks each value; the lines that could
// not be read (malformed lines of those two sections, values that do not convert) are kept as
// problems. Applying the values is the main window's part.

#include <QString>

#include <array>

#include "document/CheckedIni.h"

inline const QString kSettingsOwnSection = QStringLiteral("PLEXA-WIN");
inline const QString kSettingsDirectories = QStringLiteral("Directories");
inline const QString kSettingsHandle = QStringLiteral("Handle");

// The sections of the settings file the program writes: what it adds goes after them.
bool isOwnSettingsSection(const QString& section);

struct TSettingsValues {
  // "MyFigDir", or "MyFiles" when that is empty: the figure directory and the theme folder.
  QString figureDirectory;
  QString myFiles;
  QString bitmapDirectory;  // "VAVADUVAZ"
  std::array<QString, 4> figures;  // "Figure1" .. "Figure4"
  bool toolBar = true;
  bool blackWhite = false;
  bool coordLines = false;
  bool saveAllTypes = false;
  bool smooth = true;
  int windowState = 0;
  int zoom = 101;
};

TSettingsValues readSettingsValues(TCheckedIni& ini);

// The folder theme files are kept in: the figure directory value made absolute against the
// directory the program started in, that directory itself when the value is empty.
QString themeFolderFor(const QString& figureDirectoryValue, const QString& startDirectory);
