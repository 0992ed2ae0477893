#pragma once
// The theme files: one ini file a theme, "NAME.ftt" in the theme folder, which holds for a theme
// T the template lists "TEMPLATES-LABEL : T" (and -SYMBOL, -LINE, -FRAME) with "number", the
// names and "active", one section a template (T " (LABEL) : " name and so on, a frame's fonts in
// seven sections of their own) and "THEMES" "active".
//
// Reading takes every file of the folder whose name ends in ".ftt" in any case, in name order.
// Each theme remembers its file and the T its sections were read under, and is written back to
// that file under that T; a theme the program made goes to the folder as NAME.ftt. Writing
// re-reads each file first and changes only the keys it owns, so every other line keeps its
// bytes; a file whose bytes would not change is not written. The themes "Standard" and
// "Current - As read", files named after them, and files that had any problem when read are
// never written.

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/IniFile.h"

class TThemeStore;
class TTheme;

// What reading one theme file found.
struct TThemeFileReport {
  QString fileName;
  // Why the file could not be read at all; it was then skipped.
  QString failure;
  // The lines that could not be read (their settings took the defaults), in file order.
  QList<TIniFile::TLineInfo> problemLines;
  bool clean() const { return failure.isEmpty() && problemLines.isEmpty(); }
};

// The theme files of a folder in name order.
QStringList themeFileNames(const QString& folder);
// Reads one file into a new theme of the store; a file whose name without ".ftt" is empty is
// left out (an empty report). A file that cannot be read adds no theme.
TThemeFileReport readThemeFile(TThemeStore& store, const QString& fileName);
// Every theme file of the folder, in name order: only the files with something to report.
QList<TThemeFileReport> readThemeFolder(TThemeStore& store, const QString& folder);

// The file a theme is written to: its own, or NAME.ftt in the folder for a theme the program
// made. Empty when it is never written: a protected theme, one read from a file named after a
// protected theme, one whose file had problems, one without a name, one without a file when
// the folder is empty or its name holds a path separator.
QString themeFileFor(const TTheme& theme, const QString& folder);

struct TThemeWriteFailure {
  QString fileName;
  QString reason;  // "Cannot write file "NAME": No space left on device"
};
// Writes every theme that has a file; the failures, in order. Every other file is still
// written.
QList<TThemeWriteFailure> writeThemeFiles(const TThemeStore& store, const QString& folder);
// One theme into one file under the theme name T (the active theme name goes to "THEMES").
bool writeThemeFile(const TThemeStore& store, const TTheme& theme, const QString& fileName,
                    const QString& sectionTheme, QString& reason);

// The error box after a write: each file and why.
QString themeWriteFailureMessage(const QList<TThemeWriteFailure>& failures);
