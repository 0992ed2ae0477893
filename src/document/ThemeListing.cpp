/*
 * Fills a theme store from a settings file and its theme folder, prints the themes as text and
 * turns the problems met on the way into the exit code. listThemes reads the settings, derives the
 * theme folder from them, puts the standard theme and then the folder's files into a fresh
 * TThemeStore, and hands it to writeThemeListing. A problem does not stop the run: it goes to the
 * error stream and lowers one shared flag, and the listing is still printed.
 */
#include "document/ThemeListing.h"

#include <QFileInfo>

#include "document/SettingsFile.h"
#include "document/ThemeFiles.h"
#include "document/ThemeStore.h"

namespace {

void printProblems(const QString& fileName, const QList<TIniFile::TLineInfo>& lines, QTextStream& err) {
  for (const TIniFile::TLineInfo& l : lines)
    err << "plexa: " << fileName << ": line " << l.number << " not read: " << l.text << '\n';
}

}  // namespace

void writeThemeListing(const TThemeStore& store, const QString& folder, QTextStream& out) {
  out << "Theme folder: " << folder << '\n';
  for (int i = 0; i < store.themeCount(); ++i) {
    const TTheme& theme = *store.themeAt(i);
    out << "Theme \"" << theme.getName() << "\" ";
    if (theme.sourceFile().isEmpty())
      out << (TThemeStore::isProtectedName(theme.getName()) ? "(built in)" : "(no file yet)");
    else
      out << "from " << theme.sourceFile();
    if (theme.isActive()) out << ", active";
    // A file named after a built-in theme, or one that had problems, is read but left alone.
    if (!theme.sourceFile().isEmpty() && themeFileFor(theme, folder).isEmpty()) out << ", never written";
    out << '\n';
    for (int kind = 0; kind < kTemplateKindCount; ++kind) {
      out << "  " << TTheme::categoryName(kind) << ':';
      if (theme.templateCount(kind) == 0) out << " (none)";
      // Template numbers start at 1, as defaultTemplate counts them; its -1 for a category without
      // a default matches no t, so nothing is marked.
      for (int t = 1; t <= theme.templateCount(kind); ++t) {
        out << (t > 1 ? ", \"" : " \"") << theme.templateName(kind, t) << '"';
        if (theme.defaultTemplate(kind) == t) out << " (default)";
      }
      out << '\n';
    }
  }
}

int listThemes(const QString& settingsFile, const QString& startDirectory, bool writeBack, QTextStream& out,
               QTextStream& err) {
  bool clean = true;
  const TIniFile settings(settingsFile);
  if (!settings.errorString().isEmpty()) {
    err << "plexa: " << settings.errorString() << '\n';
    clean = false;
  } else if (!QFileInfo::exists(settingsFile)) {
    // The start reads a missing file as an empty one; a script is told.
    err << "plexa: " << settingsFile << ": no such settings file; its values are the defaults\n";
    clean = false;
  }
  TCheckedIni checked(settings);
  const TSettingsValues values = readSettingsValues(checked);
  if (!checked.problems().isEmpty()) {
    printProblems(settingsFile, checked.problems().lines(), err);
    clean = false;
  }
  const QString folder = themeFolderFor(values.figureDirectory, startDirectory);

  TThemeStore store;
  store.buildStandardTheme();
  for (const TThemeFileReport& r : readThemeFolder(store, folder)) {
    // A report counts against the exit code even when its failure text is empty, since a file may
    // have been read and still have lines that were not.
    clean = false;
    if (!r.failure.isEmpty()) err << "plexa: " << r.failure << '\n';
    printProblems(r.fileName, r.problemLines, err);
  }
  // The listing shows the store as it was read, so it is printed and flushed before the write-back
  // starts.
  writeThemeListing(store, folder, out);
  out.flush();
  if (writeBack) {
    for (const TThemeWriteFailure& f : writeThemeFiles(store, folder)) {
      err << "plexa: " << f.reason << '\n';
      clean = false;
    }
  }
  err.flush();
  return clean ? 0 : 1;
}
