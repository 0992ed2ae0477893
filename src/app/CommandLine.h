#pragma once
// The program's own options and the parameters of the command line. Anything that begins with
// "--" is an option of ours and is never handed on as a settings file, figure, window state or
// zoom; an option may take a fixed number of values that follow it. Everything else is a
// parameter, passed on in order to the main window.
//
// A new option is one more row in defaultOptions(): its name, how many values follow it, the
// names of those values for the help text, and one line of help.

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

struct TOptionDef {
  QString name;      // with its leading "--"
  int valueCount = 0;
  QString valueNames;  // "IN OUT", shown in the help text
  QString help;
};

// The options the program knows.
const std::vector<TOptionDef>& defaultOptions();

class TCommandLine {
 public:
  // arguments: the command line without the program's name.
  static TCommandLine parse(const QStringList& arguments,
                            const std::vector<TOptionDef>& options = defaultOptions());

  // False when an option is unknown or lacks a value; error() then says which.
  bool ok() const { return m_error.isEmpty(); }
  const QString& error() const { return m_error; }

  bool has(const QString& option) const { return m_options.count(option) > 0; }
  // The values given with the option (its last occurrence); empty when it is absent.
  QStringList values(const QString& option) const;
  // The parameters that are not options, in their order.
  const QStringList& parameters() const { return m_parameters; }

 private:
  std::map<QString, QStringList> m_options;
  QStringList m_parameters;
  QString m_error;
};

// A file named on the command line, made absolute against the directory the program was started
// in, before anything changes the current directory. An empty name stays empty.
QString absoluteFileParameter(const QString& file, const QString& startDirectory);

// "Plexa 5.3.1" and the usage text printed by --version and --help.
QString versionText();
QString helpText(const std::vector<TOptionDef>& options = defaultOptions());
