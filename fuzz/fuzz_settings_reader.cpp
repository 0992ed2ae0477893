// libFuzzer target of the settings and theme readers. Every input is written to a folder of its
// own as a theme file (named after the first template list it names, else Fuzz.ftt) and read
// as the start reads the theme folder, then written back as the end of a run does:
// - a file that could not be read adds no theme; one with problems is never written, and a
//   theme that is not written leaves its file byte for byte;
// - a file written reads back cleanly, with the same templates, and a second write changes no
//   byte.
// The same input is then read as a settings file and written as the window writes it: the values
// written read back, and a second write changes no byte.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzSupport.h"
#include "document/SettingsFile.h"
#include "document/ThemeFiles.h"
#include "document/ThemeStore.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writeAll(const QString& path, const QByteArray& data) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size())
    fail("cannot write the input");
}

// The theme name of the first "[TEMPLATES-... : NAME]" of the input, when it makes a file name.
QString themeNameOf(const QByteArray& input) {
  static const QRegularExpression list(
      QStringLiteral("\\[\\s*TEMPLATES-[A-Za-z]* : ([^\\]\\r\\n/\\x00-\\x1f]{1,40})\\]"));
  const QRegularExpressionMatch m = list.match(QString::fromLatin1(input.left(4096)));
  const QString name = m.hasMatch() ? m.captured(1).trimmed() : QString();
  return name.isEmpty() || name.startsWith(QLatin1Char('.')) ? QStringLiteral("Fuzz") : name;
}

QStringList templateNames(const TTheme& theme) {
  QStringList out;
  for (int kind = 0; kind < kTemplateKindCount; ++kind)
    for (int i = 1; i <= theme.templateCount(kind); ++i) out << QString::number(kind) + theme.templateName(kind, i);
  return out;
}

void fuzzThemeFile(const QString& folder, const QByteArray& input) {
  const QString file = folder + QLatin1Char('/') + themeNameOf(input) + QStringLiteral(".ftt");
  writeAll(file, input);
  TThemeStore store;
  store.buildStandardTheme();
  const QList<TThemeFileReport> reports = readThemeFolder(store, folder);
  if (reports.size() > 1) fail("one file gave several reports");
  const bool failed = !reports.isEmpty() && !reports[0].failure.isEmpty();
  const bool clean = reports.isEmpty();
  if (failed && store.themeCount() != 1) fail("a file that could not be read added a theme");
  if (!failed && store.themeCount() != 2) fail("a file that was read added no theme");
  if (!writeThemeFiles(store, folder).isEmpty()) fail("a theme file could not be written");
  const TTheme* theme = store.themeAt(1);
  if (!theme || themeFileFor(*theme, folder).isEmpty()) {
    if (readAll(file) != input) fail("a theme that is not written changed its file");
    if (theme && clean && !TThemeStore::isProtectedName(theme->sectionTheme())) fail("a clean theme was not written");
    return;
  }
  if (!clean) fail("a file with problems is to be written");
  const QByteArray once = readAll(file);
  TThemeStore again;
  again.buildStandardTheme();
  if (!readThemeFolder(again, folder).isEmpty()) fail("a written theme file does not read cleanly");
  if (again.themeCount() != 2 || templateNames(*again.themeAt(1)) != templateNames(*theme))
    fail("a written theme file reads back other templates");
  if (again.activeThemeName() != store.activeThemeName()) fail("the active theme changed");
  if (!writeThemeFiles(again, folder).isEmpty()) fail("the second write failed");
  if (readAll(file) != once) fail("a second write changed the theme file");
}

// The keys the window writes at the end of a run, from values read.
void writeSettings(TIniFile& ini, const TSettingsValues& v) {
  ini.setOwnSections(isOwnSettingsSection);
  for (std::size_t i = 0; i < v.figures.size(); ++i)
    if (!v.figures[i].isEmpty())
      ini.writeString(kSettingsOwnSection, QStringLiteral("Figure%1").arg(i + 1), v.figures[i]);
  ini.writeString(kSettingsOwnSection, QStringLiteral("conffile_0"), v.myFiles + QStringLiteral("KQFig_0.ini"));
  ini.writeString(kSettingsOwnSection, QStringLiteral("MyFigDir"), v.figureDirectory);
  ini.writeBool(kSettingsOwnSection, QStringLiteral("OPTIONS-VIEW-ToolBar"), v.toolBar);
  ini.writeBool(kSettingsOwnSection, QStringLiteral("OPTIONS-VIEW-BlackWhite"), v.blackWhite);
  ini.writeBool(kSettingsOwnSection, QStringLiteral("OPTIONS-VIEW-CoordLines"), v.coordLines);
  ini.writeBool(kSettingsOwnSection, QStringLiteral("OPTIONS-FILE-AllTypes"), v.saveAllTypes);
  ini.writeBool(kSettingsOwnSection, QStringLiteral("OPTIONS-VIEW-Smooth"), v.smooth);
  ini.writeInteger(kSettingsOwnSection, QStringLiteral("WINDOW-State"), v.windowState);
  ini.writeInteger(kSettingsOwnSection, QStringLiteral("WINDOW-Zoom"), v.zoom);
  ini.writeString(kSettingsHandle, QStringLiteral("PLEXA"), QStringLiteral("4242"));
}

bool sameValues(const TSettingsValues& a, const TSettingsValues& b) {
  return a.figures == b.figures && a.toolBar == b.toolBar && a.blackWhite == b.blackWhite &&
         a.coordLines == b.coordLines && a.saveAllTypes == b.saveAllTypes && a.smooth == b.smooth &&
         a.windowState == b.windowState && a.zoom == b.zoom;
}

void fuzzSettingsFile(const QString& path, const QByteArray& input) {
  writeAll(path, input);
  TSettingsValues first;
  {
    TIniFile ini(path);
    TCheckedIni checked(ini);
    first = readSettingsValues(checked);
    writeSettings(ini, first);
    const bool written = ini.updateFile();
    if (written != ini.errorString().isEmpty()) fail("a settings write and its reason disagree");
    if (!written) {
      if (readAll(path) != input) fail("a settings file that could not be written changed");
      return;
    }
  }
  const QByteArray once = readAll(path);
  TIniFile ini(path);
  TCheckedIni checked(ini);
  const TSettingsValues second = readSettingsValues(checked);
  if (!sameValues(first, second)) fail("the settings written read back otherwise");
  writeSettings(ini, second);
  if (!ini.updateFile()) fail("the second settings write failed");
  if (readAll(path) != once) fail("a second settings write changed the file");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  startFuzzing(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // In memory where there is such a folder: every write is synced to its disk before it counts.
  static QTemporaryDir scratch(QDir(QStringLiteral("/dev/shm")).exists()
                                   ? QStringLiteral("/dev/shm/plexa-fuzz-XXXXXX")
                                   : QDir::tempPath() + QStringLiteral("/plexa-fuzz-XXXXXX"));
  if (!scratch.isValid()) fail("no scratch folder");
  const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
  const QString folder = scratch.filePath(QStringLiteral("themes"));
  QDir(folder).removeRecursively();
  if (!QDir().mkpath(folder)) fail("no theme folder");
  fuzzThemeFile(folder, input);
  fuzzSettingsFile(scratch.filePath(QStringLiteral("plexa.ini")), input);
  return 0;
}
