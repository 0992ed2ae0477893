#pragma once
// `plexa --themes SETTINGS.ini [--write-themes]`: the themes a start would have, without a
// window. The settings file is read as the start reads it (without changing directory), then
// the theme files of its theme folder. The listing names the folder, each theme with its file
// and whether it is active, and each category's templates with the default marked. Problems go
// to the error stream. With writeBack the theme files are then written as the end of a run
// writes them; the settings file never is.

#include <QString>
#include <QTextStream>

class TThemeStore;

// 0 when everything read (and was written) cleanly, else 1.
int listThemes(const QString& settingsFile, const QString& startDirectory, bool writeBack, QTextStream& out,
               QTextStream& err);

// The listing of a store whose theme folder is given.
void writeThemeListing(const TThemeStore& store, const QString& folder, QTextStream& out);
