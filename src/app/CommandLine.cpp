#include "app/CommandLine.h"

#include "app/Version.h"

#include <QDir>

const std::vector<TOptionDef>& defaultOptions() {
  static const std::vector<TOptionDef> options = {
      {QStringLiteral("--help"), 0, QString(), QStringLiteral("lists the options and exits")},
      {QStringLiteral("--version"), 0, QString(), QStringLiteral("prints the version and exits")},
      {QStringLiteral("--convert"), 2, QStringLiteral("IN OUT"),
       QStringLiteral("draws figure IN as the screen does and writes OUT (.png .bmp .svg .pdf .emf .wmf .fig)")},
      {QStringLiteral("--zoom"), 1, QStringLiteral("PERCENT"),
       QStringLiteral("zoom of a .png or .bmp of --convert in percent (default 100); the other kinds are true size")},
      {QStringLiteral("--smooth"), 1, QStringLiteral("on|off"),
       QStringLiteral("smooth lines in a .png or colour .bmp of --convert (default on)")},
      {QStringLiteral("--info"), 1, QStringLiteral("IN"),
       QStringLiteral("prints the info dump of figure IN's frame, legend and items")},
      {QStringLiteral("--results"), 1, QStringLiteral("FILE.res"),
       QStringLiteral("lists result file FILE.res: its details, species and the range of every value")},
      {QStringLiteral("--themes"), 1, QStringLiteral("SETTINGS.ini"),
       QStringLiteral("lists the theme folder of SETTINGS.ini and its themes and templates, as a start reads them")},
      {QStringLiteral("--write-themes"), 0, QString(),
       QStringLiteral("with --themes: then writes the theme files back as the end of a run does")},
  };
  return options;
}

TCommandLine TCommandLine::parse(const QStringList& arguments, const std::vector<TOptionDef>& options) {
  TCommandLine result;
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& arg = arguments.at(i);
    if (!arg.trimmed().startsWith(QLatin1String("--"))) {
      result.m_parameters.append(arg);
      continue;
    }
    const QString name = arg.trimmed();
    const TOptionDef* def = nullptr;
    for (const TOptionDef& s : options)
      if (s.name == name) def = &s;
    if (!def) {
      if (result.m_error.isEmpty()) result.m_error = QStringLiteral("unknown option ") + name;
      continue;
    }
    QStringList values;
    while (values.size() < def->valueCount && i + 1 < arguments.size()) values.append(arguments.at(++i));
    if (values.size() < def->valueCount) {
      if (result.m_error.isEmpty())
        result.m_error = name + QStringLiteral(" needs ") + def->valueNames;
      continue;
    }
    result.m_options[name] = values;
  }
  return result;
}

QStringList TCommandLine::values(const QString& option) const {
  const auto it = m_options.find(option);
  return it == m_options.end() ? QStringList() : it->second;
}

QString absoluteFileParameter(const QString& file, const QString& startDirectory) {
  if (file.isEmpty()) return file;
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
  int width = 0;
  QList<QString> heads;
  for (const TOptionDef& s : options) {
    QString head = s.name;
    if (!s.valueNames.isEmpty()) head += QLatin1Char(' ') + s.valueNames;
    heads.append(head);
    width = std::max(width, int(head.size()));
  }
  for (std::size_t i = 0; i < options.size(); ++i)
    text += QStringLiteral("  ") + heads.at(int(i)).leftJustified(width + 2) + options[i].help + QLatin1Char('\n');
  return text;
}
