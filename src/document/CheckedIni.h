#pragma once
// Reading a settings or theme file with every value checked. A value that is there but does not
// convert, or lies outside what its setter takes, gives the default and its line is kept as a
// problem, as is every line that is no blank, comment, section header or key=value; a missing
// key gives its default silently. The problems name each line once, by its number and text, in
// file order, so that one message per file can say what was not read.

#include <QList>
#include <QString>

#include "platform/IniFile.h"

class TGFont;

class TIniProblems {
 public:
  explicit TIniProblems(const TIniFile& ini) : m_ini(ini) {}

  void addLine(const TIniFile::TLineInfo& line);
  // The line of the key's value; nothing when the key is missing.
  void addKey(const QString& section, const QString& key);
  // The malformed lines of the whole file, or of the sections the test accepts.
  void addMalformedLines();
  template <class F>
  void addMalformedLines(F&& inSection) {
    for (const TIniFile::TLineInfo& line : m_ini.malformedLines())
      if (inSection(line.section)) addLine(line);
  }

  bool isEmpty() const { return m_lines.isEmpty(); }
  // In line order, each line once.
  const QList<TIniFile::TLineInfo>& lines() const { return m_lines; }

 private:
  const TIniFile& m_ini;
  QList<TIniFile::TLineInfo> m_lines;
};

class TCheckedIni {
 public:
  explicit TCheckedIni(const TIniFile& ini) : m_ini(ini), m_problems(ini) {}

  const TIniFile& ini() const { return m_ini; }
  TIniProblems& problems() { return m_problems; }

  QString text(const QString& section, const QString& key, const QString& defaultValue) const;
  // An integer from min to max.
  int integer(const QString& section, const QString& key, int defaultValue, int min, int max);
  // Any integer: colours.
  int integer(const QString& section, const QString& key, int defaultValue);
  // A number greater than 0, written with "." as the decimal point.
  double positive(const QString& section, const QString& key, double defaultValue);
  bool boolean(const QString& section, const QString& key, bool defaultValue);
  // The nine font keys behind the prefix.
  TGFont font(const QString& section, const QString& prefix);

 private:
  const TIniFile& m_ini;
  TIniProblems m_problems;
};

// The message that names the lines of a file that were not read: the file, then one line each,
// "line N: TEXT". At most maxLines are listed, the rest counted.
QString problemLinesMessage(const QString& fileName, const QList<TIniFile::TLineInfo>& lines,
                            int maxLines = 1000000);
