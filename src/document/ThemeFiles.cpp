/*
 * Carries themes between a theme store and ini files in both directions. Reading takes the theme's
 * name from the file name, finds the template names in one list section for each kind, and fills
 * each template object from the section its name leads to. Writing settles a target file for each
 * theme of the store and puts the same sections and keys back. The reading and writing functions
 * of a kind share the key names by agreement only, so a key changed in one must be changed in the
 * other. Standard exceptions met while templates are read or a file is written become report
 * entries, so the remaining files still get their turn.
 */
#include "document/ThemeFiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <limits>
#include <map>

#include "document/CheckedIni.h"
#include "document/ThemeStore.h"
#include "frames/GFrame.h"
#include "objects/GLabel.h"
#include "objects/GLine.h"
#include "objects/GSymbols.h"
#include "platform/ExceptionText.h"
#include "platform/Numbers.h"

namespace {

const QString kThemes = QStringLiteral("THEMES");
const QString kActive = QStringLiteral("active");
const QString kNumber = QStringLiteral("number");
const QString kDefaultActiveTheme = QStringLiteral("Standard");

// "LABEL", "SYMBOL", "LINE", "FRAME": the word of a kind in section and key names.
QString kindWord(int kind) {
  // kind is used as the index, so the words must stand in the order of the tk constants and kind
  // must lie in 0 .. kTemplateKindCount - 1.
  static const char* const words[kTemplateKindCount] = {"LABEL", "SYMBOL", "LINE", "FRAME"};
  return QLatin1String(words[kind]);
}

// A label list of the theme "Blue" is "TEMPLATES-LABEL : Blue". writeThemeFile knows these
// sections by their first word, so the prefix has to change in both places.
QString listSection(int kind, const QString& theme) {
  return QStringLiteral("TEMPLATES-") + kindWord(kind) + QStringLiteral(" : ") + theme;
}

// The label template "Big" of "Blue" is "Blue (LABEL) : Big". The beginning, theme name and " (",
// is what writeThemeFile tells the theme's own sections by.
QString templateSection(int kind, const QString& theme, const QString& name) {
  return theme + QStringLiteral(" (") + kindWord(kind) + QStringLiteral(") : ") + name;
}

// The frame's seven fonts, each in a section of its own after the frame's.
struct TFrameFont {
  // Joined to the frame's section name as it stands, hence the leading space: "Blue (FRAME) :
  // Main" has its title font in "Blue (FRAME) : Main title font".
  const char* suffix;
  // Getter and setter stand in one row so that reading and writing run over the same table and use
  // the same section for a font.
  TGFont* (TGFrame::*get)() const;
  void (TGFrame::*set)(const TGFont*);
};
const TFrameFont kFrameFonts[] = {
    {" title font", &TGFrame::getTitleFont, &TGFrame::setTitleFont},
    {" subtitle font", &TGFrame::getSubtitleFont, &TGFrame::setSubtitleFont},
    {" logo font", &TGFrame::getLogoFont, &TGFrame::setLogoFont},
    {" X title font", &TGFrame::getXTitleFont, &TGFrame::setXTitleFont},
    {" Y title font", &TGFrame::getYTitleFont, &TGFrame::setYTitleFont},
    {" X label font", &TGFrame::getXLabelFont, &TGFrame::setXLabelFont},
    {" Y label font", &TGFrame::getYLabelFont, &TGFrame::setYLabelFont},
};

// The sides as the frame numbers them: 1 top, 2 bottom, 3 left, 4 right.
const char* const kSideKeys[] = {"show top", "show bottom", "show left", "show right"};

// Upper end of the range given for the pen styles of lines, axes and grids when they are read; the
// lower end is 0.
constexpr int kMaxPenStyle = 4;

// No separator goes between number and word: kind 3 with "size" gives "Symbol_3size". Files
// already written depend on this form.
QString symbolKey(int kind, const char* what) {
  return QStringLiteral("Symbol_") + QString::number(kind) + QLatin1String(what);
}

// ---------------------------------------------------------------------------------------------
// Reading

void readLabel(TCheckedIni& in, const QString& s, TGLabel& label) {
  // A label template stores its font and nothing else, directly in the template's section;
  // writeTemplateObject puts it back the same way.
  const TGFont font = in.font(s, QString());
  label.getFont()->assign(&font);
}

void readSymbols(TCheckedIni& in, const QString& s, TSymbols& set) {
  // The third argument is the default for a missing key and the last two are the range allowed,
  // here the symbol kinds, which count from 1.
  const int defaultKind = in.integer(s, QStringLiteral("default"), 1, 1, kSymbolKindCount);
  for (int i = 1; i <= kSymbolKindCount; ++i) {
    TGSymbol* p = set.getPrototype(i);
    // A colour is kept as a plain integer with no range given; writeTemplateObject makes the
    // opposite cast.
    p->setColor(static_cast<TColor>(in.integer(s, symbolKey(i, "color"), 0)));
    // A symbol takes the sizes 8 to 99 only; another would be lost at the next write.
    p->setSize(in.integer(s, symbolKey(i, "size"), 10, 8, 99));
  }
  set.setDefaultSymbol(defaultKind);
}

void readLine(TCheckedIni& in, const QString& s, TGLine& line) {
  line.setWidth(in.positive(s, QStringLiteral("width"), 0.35));
  line.setColor(static_cast<TColor>(in.integer(s, QStringLiteral("color"), 0)));
  line.setPenStyle(in.integer(s, QStringLiteral("style"), 0, 0, kMaxPenStyle));
  line.setSymbolKind(in.integer(s, QStringLiteral("symbol"), 1, 1, kSymbolKindCount));
  line.setSymbolVisible(in.boolean(s, QStringLiteral("show symbol"), false));
  line.setLocked(in.boolean(s, QStringLiteral("locked"), true));
}

void readFrame(TCheckedIni& in, const QString& s, TGFrame& frame) {
  frame.setShowTitle(in.boolean(s, QStringLiteral("show title"), true));
  frame.setShowSubtitle(in.boolean(s, QStringLiteral("show subtitle"), true));
  frame.setShowLogo(in.boolean(s, QStringLiteral("show logo"), true));
  frame.setLogo(in.text(s, QStringLiteral("logo"), QStringLiteral("ORVEX-Win")));
  // A missing or blank name leaves the frame's logo picture as it was. writeFrame does its part by
  // leaving the key out when the picture has no file name.
  const QString logoName = in.text(s, QStringLiteral("logoName"), QString()).trimmed();
  if (!logoName.isEmpty()) frame.setLogoFile(logoName);
  // Sides count from 1 and the table from 0: side 3 uses kSideKeys[2], "show left".
  for (int side = 1; side <= 4; ++side) frame.setShow(side, in.boolean(s, QLatin1String(kSideKeys[side - 1]), true));
  frame.setShowFilename(in.boolean(s, QStringLiteral("show filename"), true));
  frame.setShowDate(in.boolean(s, QStringLiteral("show date"), true));
  for (const TFrameFont& f : kFrameFonts) {
    const TGFont font = in.font(s + QLatin1String(f.suffix), QString());
    (frame.*f.set)(&font);
  }
  frame.setXLineWidth(in.positive(s, QStringLiteral("X width"), 0.4));
  frame.setYLineWidth(in.positive(s, QStringLiteral("Y width"), 0.4));
  frame.setXLength(in.positive(s, QStringLiteral("X length"), 217));
  frame.setYLength(in.positive(s, QStringLiteral("Y length"), 150));
  frame.setXFormat(in.text(s, QStringLiteral("X format"), QStringLiteral("#.####;;0")));
  frame.setYFormat(in.text(s, QStringLiteral("Y format"), QStringLiteral("#.####;;0")));
  frame.setXLineColor(static_cast<TColor>(in.integer(s, QStringLiteral("X color"), 0)));
  frame.setYLineColor(static_cast<TColor>(in.integer(s, QStringLiteral("Y color"), 0)));
  frame.setXLineStyle(in.integer(s, QStringLiteral("X style"), 0, 0, kMaxPenStyle));
  frame.setYLineStyle(in.integer(s, QStringLiteral("Y style"), 0, 0, kMaxPenStyle));
  frame.setXShowGrid(in.boolean(s, QStringLiteral("show X grid"), false));
  frame.setYShowGrid(in.boolean(s, QStringLiteral("show Y grid"), false));
  frame.setXGridWidth(in.positive(s, QStringLiteral("X grid width"), 0.1));
  frame.setYGridWidth(in.positive(s, QStringLiteral("Y grid width"), 0.1));
  frame.setXGridColor(static_cast<TColor>(in.integer(s, QStringLiteral("X grid color"), int(clSilver))));
  frame.setYGridColor(static_cast<TColor>(in.integer(s, QStringLiteral("Y grid color"), int(clSilver))));
  frame.setXGridStyle(in.integer(s, QStringLiteral("X grid style"), 0, 0, kMaxPenStyle));
  frame.setYGridStyle(in.integer(s, QStringLiteral("Y grid style"), 0, 0, kMaxPenStyle));
}

// The casts are not checked, so object must be of the class that belongs to kind. readThemeFile
// keeps to this by passing the object that addTemplate gave for the same kind. A frame has no case
// of its own: it is what the other kind numbers lead to.
void readTemplateObject(TCheckedIni& in, int kind, const QString& section, TGDraw& object) {
  switch (kind) {
    case tkLabel: readLabel(in, section, static_cast<TGLabel&>(object)); break;
    case tkSymbols: readSymbols(in, section, static_cast<TSymbols&>(object)); break;
    case tkLine: readLine(in, section, static_cast<TGLine&>(object)); break;
    default: readFrame(in, section, static_cast<TGFrame&>(object)); break;
  }
}

// The names listed under "LABEL" 1 .. number (or SYMBOL, ...), in their order. Only the keys
// that are there are looked at, so a huge "number" costs nothing.
QStringList listedNames(TCheckedIni& in, const QString& section, int kind) {
  // number is an upper limit, not a promise that so many names follow. When the key is missing it
  // is 0, and the list comes out empty whatever names the section holds.
  const int number = in.integer(section, kNumber, 0, 0, std::numeric_limits<int>::max());
  const QString word = kindWord(kind);
  // Keyed by number because the file's order need not be the list's: LABEL10, LABEL2, LABEL1 come
  // out as 1, 2, 10, and a gap in the numbers is simply closed up.
  std::map<int, QString> byIndex;
  for (const QString& key : in.ini().readSection(section)) {
    // Passes over "number", "active" and foreign keys. The word may be in any case, so "label7"
    // leaves the digits "7" and is taken.
    if (!key.startsWith(word, Qt::CaseInsensitive)) continue;
    const QString digits = key.mid(word.size());
    bool ok = false;
    const int i = digits.toInt(&ok);
    // "LABEL1", not "LABEL01" or "LABEL+1": the key the writer makes of the number.
    if (!ok || i < 1 || i > number || QString::number(i) != digits) continue;
    // Keys that differ only in case, such as "LABEL1" and "label1", share one entry, so the name
    // is listed once.
    byIndex[i] = in.text(section, key, QString());
  }
  QStringList names;
  for (const auto& [i, name] : byIndex) names << name;
  return names;
}

// ---------------------------------------------------------------------------------------------
// Writing

void writeFrame(TIniFile& ini, const QString& s, const TGFrame& frame) {
  ini.writeBool(s, QStringLiteral("show title"), frame.getShowTitle());
  ini.writeBool(s, QStringLiteral("show subtitle"), frame.getShowSubtitle());
  ini.writeBool(s, QStringLiteral("show logo"), frame.getShowLogo());
  ini.writeString(s, QStringLiteral("logo"), frame.getLogo());
  const TGBmp* logo = frame.getLogoBitmap();
  if (logo && !logo->getFileName().isEmpty()) ini.writeString(s, QStringLiteral("logoName"), logo->getFileName());
  for (int side = 1; side <= 4; ++side) ini.writeBool(s, QLatin1String(kSideKeys[side - 1]), frame.getShow(side));
  ini.writeBool(s, QStringLiteral("show filename"), frame.getShowFilename());
  ini.writeBool(s, QStringLiteral("show date"), frame.getShowDate());
  // The table readFrame also uses, so each font goes to the section it is read from.
  for (const TFrameFont& f : kFrameFonts)
    writeFontToIni(ini, s + QLatin1String(f.suffix), QString(), *(frame.*f.get)());
  // Widths and lengths go out as text from generalFloat and not as integers, which would lose the
  // fraction of a width such as 0.35.
  ini.writeString(s, QStringLiteral("X width"), generalFloat(frame.getXLineWidth()));
  ini.writeString(s, QStringLiteral("Y width"), generalFloat(frame.getYLineWidth()));
  ini.writeString(s, QStringLiteral("X length"), generalFloat(frame.getXLength()));
  ini.writeString(s, QStringLiteral("Y length"), generalFloat(frame.getYLength()));
  ini.writeString(s, QStringLiteral("X format"), frame.getXFormat());
  ini.writeString(s, QStringLiteral("Y format"), frame.getYFormat());
  ini.writeInteger(s, QStringLiteral("X color"), static_cast<int>(frame.getXLineColor()));
  ini.writeInteger(s, QStringLiteral("Y color"), static_cast<int>(frame.getYLineColor()));
  ini.writeInteger(s, QStringLiteral("X style"), frame.getXLineStyle());
  ini.writeInteger(s, QStringLiteral("Y style"), frame.getYLineStyle());
  ini.writeBool(s, QStringLiteral("show X grid"), frame.getXShowGrid());
  ini.writeBool(s, QStringLiteral("show Y grid"), frame.getYShowGrid());
  ini.writeString(s, QStringLiteral("X grid width"), generalFloat(frame.getXGridWidth()));
  ini.writeString(s, QStringLiteral("Y grid width"), generalFloat(frame.getYGridWidth()));
  ini.writeInteger(s, QStringLiteral("X grid color"), static_cast<int>(frame.getXGridColor()));
  ini.writeInteger(s, QStringLiteral("Y grid color"), static_cast<int>(frame.getYGridColor()));
  // The grid line styles have keys of their own, apart from the axis line styles.
  ini.writeInteger(s, QStringLiteral("X grid style"), frame.getXGridStyle());
  ini.writeInteger(s, QStringLiteral("Y grid style"), frame.getYGridStyle());
}

// The counterpart of readTemplateObject, with the same rule: object must be of the class that
// belongs to kind, and the keys must match those read there.
void writeTemplateObject(TIniFile& ini, int kind, const QString& s, const TGDraw& object) {
  switch (kind) {
    case tkLabel: writeFontToIni(ini, s, QString(), *static_cast<const TGLabel&>(object).getFont()); break;
    case tkSymbols: {
      const auto& set = static_cast<const TSymbols&>(object);
      // A set without a default symbol is written as kind 1, the value readSymbols also takes when
      // the key is missing.
      ini.writeInteger(s, QStringLiteral("default"), set.getDefaultSymbol() ? set.getDefaultSymbol()->getKind() : 1);
      for (int i = 1; i <= kSymbolKindCount; ++i) {
        ini.writeInteger(s, symbolKey(i, "color"), static_cast<int>(set.getPrototype(i)->getColor()));
        ini.writeInteger(s, symbolKey(i, "size"), set.getPrototype(i)->getSize());
      }
      break;
    }
    case tkLine: {
      const auto& line = static_cast<const TGLine&>(object);
      ini.writeString(s, QStringLiteral("width"), generalFloat(line.getWidth()));
      ini.writeInteger(s, QStringLiteral("color"), static_cast<int>(line.getColor()));
      ini.writeInteger(s, QStringLiteral("style"), line.getPenStyle());
      ini.writeInteger(s, QStringLiteral("symbol"), line.getSymbolKind());
      ini.writeBool(s, QStringLiteral("show symbol"), line.isSymbolVisible());
      ini.writeBool(s, QStringLiteral("locked"), line.isLocked());
      break;
    }
    default: writeFrame(ini, s, static_cast<const TGFrame&>(object)); break;
  }
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

// =============================================================================================

QStringList themeFileNames(const QString& folder) {
  // QDir takes an empty path as the current directory, whose files would then be listed, so this
  // case is answered first.
  if (folder.isEmpty()) return {};
  const QDir dir(folder);
  // Devices and FIFOs are listed too, so that reading can say why they are no theme files.
  QStringList names;
  // Left unsorted here because the names are sorted below, after the others are dropped.
  for (const QString& name : dir.entryList(QDir::Files | QDir::System, QDir::NoSort))
    if (name.endsWith(QLatin1String(".ftt"), Qt::CaseInsensitive)) names << name;
  // Compares by character code, so "B.ftt" comes before "a.ftt". This is also the order in which
  // readThemeFolder adds the themes to the store.
  std::sort(names.begin(), names.end());
  QStringList paths;
  for (const QString& name : names) paths << dir.filePath(name);
  return paths;
}

TThemeFileReport readThemeFile(TThemeStore& store, const QString& fileName) {
  TThemeFileReport report;
  report.fileName = fileName;
  const QString base = QFileInfo(fileName).fileName();
  // Cuts the four characters of ".ftt": "Blue.ftt" gives "Blue". The name is expected to have that
  // ending, in any case, as those from themeFileNames do.
  const QString theme = base.left(base.size() - 4);
  if (theme.trimmed().isEmpty()) return report;
  const TIniFile ini(fileName);
  if (!ini.errorString().isEmpty()) {
    report.failure = ini.errorString();
    return report;
  }
  // Declared outside the try block so that the handler can tell whether a theme was already added
  // and has to be taken out again.
  TTheme* added = nullptr;
  try {
    TCheckedIni in(ini);
    // No section filter is given, so malformed lines are not limited to certain sections as they
    // are in readSettingsValues.
    in.problems().addMalformedLines();
    // The theme the store gave, under whatever name it had to make unique, takes the templates.
    added = store.addTheme(theme);
    for (int kind = 0; kind < kTemplateKindCount; ++kind) {
      // Sections are looked up under the name from the file, even when the store had to give the
      // new theme another one.
      const QString list = listSection(kind, theme);
      for (const QString& listed : listedNames(in, list, kind)) {
        // The trimmed name serves both the template and its section, as it does in writeThemeFile;
        // an entry that is blank after trimming adds no template.
        const QString name = listed.trimmed();
        if (name.isEmpty()) continue;
        TTemplate* t = added->addTemplate(kind, name);
        readTemplateObject(in, kind, templateSection(kind, theme, name), *t->object);
      }
      // The default is given by name, so it is set only after the templates of this kind are in
      // the theme.
      added->setDefaultTemplate(kind, in.text(list, kActive, QString()).trimmed());
    }
    // Each file has its own entry for the active theme, so over a folder the last file read makes
    // the last request. A file without the entry asks for "Standard".
    store.setActiveTheme(in.text(kThemes, kActive, kDefaultActiveTheme).trimmed());
    // Taken after the last value is read, because the reads above can add problems of their own.
    // Whether the list is empty is handed to setSource, and themeFileFor later refuses a theme
    // that was not read cleanly.
    report.problemLines = in.problems().lines();
    added->setSource(fileName, theme, report.problemLines.isEmpty());
  } catch (const std::exception& e) {
    // Takes out the half-filled theme, so that a failure leaves a report and no theme with some of
    // its templates missing.
    if (added) store.deleteTheme(added);
    report.failure = exceptionText(e);
  }
  return report;
}

QList<TThemeFileReport> readThemeFolder(TThemeStore& store, const QString& folder) {
  QList<TThemeFileReport> reports;
  for (const QString& file : themeFileNames(folder)) {
    TThemeFileReport r = readThemeFile(store, file);
    // Only the report is filtered: a file with problem lines has still given its theme to the
    // store.
    if (!r.clean()) reports << r;
  }
  return reports;
}

QString themeFileFor(const TTheme& theme, const QString& folder) {
  const QString name = theme.getName().trimmed();
  if (name.isEmpty() || TThemeStore::isProtectedName(name)) return QString();
  // A theme with a file goes back to that file even if it was renamed since, and folder plays no
  // part. One not read cleanly is refused, because its unread settings hold defaults, and writing
  // would put those in place of the lines in the file.
  if (!theme.sourceFile().isEmpty()) {
    if (!theme.readCleanly() || TThemeStore::isProtectedName(theme.sectionTheme())) return QString();
    return theme.sourceFile();
  }
  // The name becomes a file name here. With a separator, as in "a/b", the path would lead to
  // another folder.
  if (folder.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) return QString();
  return QDir(folder).filePath(name + QStringLiteral(".ftt"));
}

bool writeThemeFile(const TThemeStore& store, const TTheme& theme, const QString& fileName,
                    const QString& sectionTheme, QString& reason) {
  // Read again just before: what another program wrote since the start stays.
  TIniFile ini(fileName);
  // Ends before anything is set, so a file that could not be read is not written over. reason is
  // filled only when the result is false.
  if (!ini.errorString().isEmpty()) {
    reason = ini.errorString();
    return false;
  }
  const QString t = sectionTheme.trimmed();
  // With T "Blue" this takes in "THEMES", the template lists of whatever theme, and "blue (LINE) :
  // thin", but not "Bluer (LINE) : thin", since " (" must follow the name at once.
  ini.setOwnSections([t](const QString& section) {
    return sameName(section, kThemes) || section.startsWith(QLatin1String("TEMPLATES-"), Qt::CaseInsensitive) ||
           section.startsWith(t + QStringLiteral(" ("), Qt::CaseInsensitive);
  });
  for (int kind = 0; kind < kTemplateKindCount; ++kind) {
    const QString list = listSection(kind, sectionTheme);
    const int count = theme.templateCount(kind);
    // Written even when it is 0, because it is what ends the list for the reader. If a kind went
    // from 5 templates to 3, keys for 4 and 5 that still stand in the file are passed over by
    // listedNames.
    ini.writeInteger(list, kNumber, count);
    for (int i = 1; i <= count; ++i) {
      const TTemplate* tp = theme.templateAt(kind, i);
      QString name = tp->name.trimmed();
      // The reader skips blank names, so a template without one would be lost; the third in the
      // list is written as "Template_3".
      if (name.isEmpty()) name = QStringLiteral("Template_") + QString::number(i);
      ini.writeString(list, kindWord(kind) + QString::number(i), name);
      writeTemplateObject(ini, kind, templateSection(kind, sectionTheme, name), *tp->object);
    }
    const int defaultNumber = theme.defaultTemplate(kind);
    // Numbers count from 1. With 0 or less there is no default, and "active" is not written for
    // this kind.
    const QString active = defaultNumber > 0 ? theme.templateName(kind, defaultNumber).trimmed() : QString();
    if (!active.isEmpty()) ini.writeString(list, kActive, active);
  }
  // The active theme belongs to the store and not to the theme being written, so each file of one
  // run gets the same value.
  ini.writeString(kThemes, kActive, store.activeThemeName());
  // The write calls above report nothing themselves; success is decided here.
  if (!ini.updateFile()) {
    reason = ini.errorString();
    return false;
  }
  return true;
}

QList<TThemeWriteFailure> writeThemeFiles(const TThemeStore& store, const QString& folder) {
  QList<TThemeWriteFailure> failures;
  for (int i = 0; i < store.themeCount(); ++i) {
    const TTheme& theme = *store.themeAt(i);
    const QString file = themeFileFor(theme, folder);
    // Empty means the theme is not to be written, which is no failure and gives no entry.
    if (file.isEmpty()) continue;
    // A theme from a file keeps the name its sections were read under. Read as "Blue" and called
    // "Sea" since, it still writes "TEMPLATES-LABEL : Blue"; under its present name it would leave
    // a second set of sections beside the first.
    const QString sectionTheme = theme.sourceFile().isEmpty() ? theme.getName() : theme.sectionTheme();
    QString reason;
    // Stands inside the loop so that an exception costs one file and the next theme is still
    // written.
    try {
      if (!writeThemeFile(store, theme, file, sectionTheme, reason)) failures << TThemeWriteFailure{file, reason};
    } catch (const std::exception& e) {
      failures << TThemeWriteFailure{file, exceptionText(e)};
    }
  }
  return failures;
}

// An empty list would give the heading alone, so the caller should have at least one failure to
// show.
QString themeWriteFailureMessage(const QList<TThemeWriteFailure>& failures) {
  QString text = QStringLiteral("These theme files could not be written; each keeps what it held:");
  for (const TThemeWriteFailure& f : failures) text += QStringLiteral("\r\n") + f.reason;
  return text;
}
