/*
 * Sorts the program's arguments into options with their values and plain parameters, and builds
 * the help and version texts. One option table drives both sides: parse() looks each "--" word up
 * in it to learn how many values to take, and helpText() prints the same rows. parse() reports
 * trouble through the result it returns, so ok() has to be asked before the options are relied on.
 */
#include "app/CommandLine.h"

#include "app/Version.h"

#include <QDir>

const std::vector<TOptionDef>& defaultOptions() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. parse() uses only the name, the value count and the value names of a row; ranges such
  // as 0-17 or on|off stand in the help text alone and are not checked during parsing.
  static const std::vector<TOptionDef> options = {
      {QStringLiteral("--help"), 0, QString(), QStringLiteral("lists the options and exits")},
      {QStringLiteral("--version"), 0, QString(), QStringLiteral("prints the version and exits")},
      {QStringLiteral("--convert"), 2, QStringLiteral("IN OUT"),
       QStringLiteral("draws figure IN as the screen does and writes OUT (.png .bmp .svg .pdf .emf .wmf .fig);"
                      " an .emf or .wmf IN is read as a picture into a .svg or .png OUT")},
      {QStringLiteral("--zoom"), 1, QStringLiteral("PERCENT"),
       QStringLiteral("zoom of a .png or .bmp of --convert in percent (default 100); the other kinds are true size")},
      {QStringLiteral("--smooth"), 1, QStringLiteral("on|off"),
       QStringLiteral("smooth lines in a .png or colour .bmp of --convert (default on)")},
      {QStringLiteral("--info"), 1, QStringLiteral("IN"),
       QStringLiteral("prints the info dump of figure IN's frame, legend and items")},
      {QStringLiteral("--progress"), 0, QString(),
       QStringLiteral("with --convert, --info and --results: the progress of each file read and written on "
                      "standard error, a line per percent (\"Reading IN: 37%\")")},
      {QStringLiteral("--results"), 1, QStringLiteral("FILE.res"),
       QStringLiteral("lists result file FILE.res: its details, species and the range of every value")},
      {QStringLiteral("--output"), 1, QStringLiteral("OUT"),
       QStringLiteral("with --results: writes OUT from the result file: .fig a figure, .tab or .txt a table, "
                      ".ter ternary or .rcp reciprocal compositions")},
      {QStringLiteral("--x"), 1, QStringLiteral("QUANTITY"),
       QStringLiteral("X variable: a list text (\"Temperature (T)\") or its number 0-17 (default Alpha)")},
      {QStringLiteral("--x-species"), 1, QStringLiteral("NODE"),
       QStringLiteral("species of a species variable on X: a tree node's number or name")},
      {QStringLiteral("--x-function"), 1, QStringLiteral("F"),
       QStringLiteral("X function: X, 1/X, ln(X), log10(X), exp(X) or 0-4 (default X)")},
      {QStringLiteral("--x-mult"), 1, QStringLiteral("FACTOR"), QStringLiteral("X multiplication factor (default 1)")},
      {QStringLiteral("--y"), 1, QStringLiteral("QUANTITY"),
       QStringLiteral("Y variable: a list text (\"Moles (n[i])\") or its number 0-17 (default Activity (a[i]))")},
      {QStringLiteral("--y-function"), 1, QStringLiteral("F"),
       QStringLiteral("Y function: Y, 1/Y, ln(Y), log10(Y), exp(Y) or 0-4 (default Y)")},
      {QStringLiteral("--y-mult"), 1, QStringLiteral("FACTOR"), QStringLiteral("Y multiplication factor (default 1)")},
      {QStringLiteral("--select"), 1, QStringLiteral("ROW[,ROW...]"),
       QStringLiteral("checks Y list rows, each by its # or its caption (case-sensitive); series follow list order")},
      {QStringLiteral("--major"), 1, QStringLiteral("N"),
       QStringLiteral("checks the N (1-50) rows of largest Max first, as \"Select Major Species\" does")},
      {QStringLiteral("--seed"), 1, QStringLiteral("N"),
       QStringLiteral("seed (0-4294967295) of the colours of a .fig's series 2 and after (default: the clock)")},
      {QStringLiteral("--full"), 0, QString(),
       QStringLiteral("a .tab or .txt becomes the full table of every property and species")},
      {QStringLiteral("--corners"), 1, QStringLiteral("ROW,ROW,ROW"),
       QStringLiteral("the .ter components at A (top), B (left) and C (right) (default: in list order)")},
      {QStringLiteral("--divide-by-sum"), 0, QString(),
       QStringLiteral("divides each .ter point by the sum of its three components")},
      {QStringLiteral("--multiplicators"), 1, QStringLiteral("M,M,M,M"),
       QStringLiteral("the multiplicators of the four .rcp components (default 1,1,1,1)")},
      {QStringLiteral("--x-pair"), 1, QStringLiteral("I,J"),
       QStringLiteral("the .rcp components (1-4 in list order) of the X axis (default 1,2)")},
      {QStringLiteral("--y-pair"), 1, QStringLiteral("I,J"),
       QStringLiteral("the .rcp components (1-4 in list order) of the Y axis (default 1,3)")},
      {QStringLiteral("--themes"), 1, QStringLiteral("SETTINGS.ini"),
       QStringLiteral("lists the theme folder of SETTINGS.ini and its themes and templates, as a start reads them")},
      {QStringLiteral("--write-themes"), 0, QString(),
       QStringLiteral("with --themes: then writes the theme files back as the end of a run does")},
  };
  return options;
}

// Walks the list once, with i also stepping over the values an option takes. "--zoom 200 a.fig"
// gives the option --zoom with the value "200" and the one parameter "a.fig".
TCommandLine TCommandLine::parse(const QStringList& arguments, const std::vector<TOptionDef>& options) {
  TCommandLine result;
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& arg = arguments.at(i);
    // Blanks around the word are ignored for the test and for the option's name, so " --help " is
    // still an option. A parameter is stored with its blanks as given.
    if (!arg.trimmed().startsWith(QLatin1String("--"))) {
      result.m_parameters.append(arg);
      continue;
    }
    const QString name = arg.trimmed();
    const TOptionDef* def = nullptr;
    // The name must match exactly, including case, so "--zoom=200" is not found. The loop runs to
    // the end, so of two rows with the same name the later one counts.
    for (const TOptionDef& s : options)
      if (s.name == name) def = &s;
    if (!def) {
      // Only the first error is kept, and parsing goes on after it. How many values an unknown
      // option wants cannot be known, so it takes none: in "--foo 5" the "5" becomes a parameter.
      if (result.m_error.isEmpty()) result.m_error = QStringLiteral("unknown option ") + name;
      continue;
    }
    // The next arguments are taken as they stand, untrimmed and even when they begin with "--".
    // For --convert at index 0 the values are indexes 1 and 2, and the outer loop goes on at 3.
    QStringList values;
    while (values.size() < def->valueCount && i + 1 < arguments.size()) values.append(arguments.at(++i));
    // Too few values means that the arguments have run out. Those already taken are dropped and
    // the option is not recorded; "--convert a.fig" gives the error "--convert needs IN OUT".
    if (values.size() < def->valueCount) {
      if (result.m_error.isEmpty())
        result.m_error = name + QStringLiteral(" needs ") + def->valueNames;
      continue;
    }
    // Assignment lets a repeated option replace its earlier values. An option without values is
    // entered too, with an empty list, and has() depends on that entry.
    result.m_options[name] = values;
  }
  return result;
}

QStringList TCommandLine::values(const QString& option) const {
  const auto it = m_options.find(option);
  // An absent option and one that takes no values both give an empty list; has() tells them apart.
  return it == m_options.end() ? QStringList() : it->second;
}

QString absoluteFileParameter(const QString& file, const QString& startDirectory) {
  // Without this return an empty name would turn into the start directory itself.
  if (file.isEmpty()) return file;
  // A name that is already absolute keeps its own directory. cleanPath then resolves "." and "..":
  // "../b.fig" started in "/data/run" becomes "/data/b.fig".
  return QDir::cleanPath(QDir(startDirectory).absoluteFilePath(file));
}

QString versionText() { return QStringLiteral("Plexa ") + QString::fromLatin1(kPlexaVersion) + QLatin1Char('\n'); }

QString helpText(const std::vector<TOptionDef>& options) {
  QString text = QStringLiteral(
      "Usage: plexa [--OPTION ...] [SETTINGS.ini] [FIGURE.fig] [MAXIMIZED|MINIMIZED|NORMAL] [150%|%]\n"
      "\n"
      "Parameters are recognised by their content: a name containing \".ini\" is the settings file,\n"
      "one containing \".fig\" the figure to open, a window state word sets the state, a percentage\n"
      "sets the zoom (\"%\" alone fits the window). At most ten parameters are read.\n"
      "\n"
      "Options:\n");
  // The first pass builds the left column and finds its widest entry, so that the second can line
  // up the help texts. The cast is there because std::max needs both arguments of one type.
  int width = 0;
  QList<QString> heads;
  for (const TOptionDef& s : options) {
    QString head = s.name;
    if (!s.valueNames.isEmpty()) head += QLatin1Char(' ') + s.valueNames;
    heads.append(head);
    width = std::max(width, int(head.size()));
  }
  // heads and options run in step, one head per row. With the default table the widest head is
  // "--multiplicators M,M,M,M" at 24 characters, so each help text starts after 2 + 24 + 2 = 28
  // characters.
  for (std::size_t i = 0; i < options.size(); ++i)
    text += QStringLiteral("  ") + heads.at(int(i)).leftJustified(width + 2) + options[i].help + QLatin1Char('\n');
  return text;
}
