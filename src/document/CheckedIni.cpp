/*
 * Reads settings so that a bad value yields the default and leaves its line in a list of problems.
 * The integer, positive and boolean readers return the default silently for a missing key and
 * report a value that fails its test through addKey, which finds the line in the file. text makes
 * no test, and font reports the keys that readFontFromIni names. problemLinesMessage then turns
 * such a list into one message.
 */
#include "document/CheckedIni.h"

#include <algorithm>
#include <limits>

#include "objects/GFont.h"
#include "platform/Numbers.h"

void TIniProblems::addLine(const TIniFile::TLineInfo& line) {
  const auto at = std::lower_bound(m_lines.begin(), m_lines.end(), line.number,
                                   [](const TIniFile::TLineInfo& l, int n) { return l.number < n; });
  if (at != m_lines.end() && at->number == line.number) return;
  m_lines.insert(at, line);
}

void TIniProblems::addKey(const QString& section, const QString& key) {
  const int number = m_ini.keyLineNumber(section, key);
  if (number > 0) addLine({number, m_ini.lineText(number), section});
}

void TIniProblems::addMalformedLines() {
  for (const TIniFile::TLineInfo& line : m_ini.malformedLines()) addLine(line);
}

QString TCheckedIni::text(const QString& section, const QString& key, const QString& defaultValue) const {
  return m_ini.readString(section, key, defaultValue);
}

int TCheckedIni::integer(const QString& section, const QString& key, int defaultValue, int min, int max) {
  if (!m_ini.valueExists(section, key)) return defaultValue;
  // Two different defaults tell a value that converts from one that does not.
  const int a = m_ini.readInteger(section, key, 0);
  const int b = m_ini.readInteger(section, key, 1);
  // "abc" gives a = 0 and b = 1 and is refused; "7" gives 7 both times and then only has to lie in
  // the range, bounds included.
  if (a != b || a < min || a > max) {
    m_problems.addKey(section, key);
    return defaultValue;
  }
  return a;
}

int TCheckedIni::integer(const QString& section, const QString& key, int defaultValue) {
  return integer(section, key, defaultValue, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

double TCheckedIni::positive(const QString& section, const QString& key, double defaultValue) {
  if (!m_ini.valueExists(section, key)) return defaultValue;
  const TConverted<double> v = textToFloat(m_ini.readString(section, key, QString()));
  // Written as a negated comparison so that NaN, for which every comparison is false, is refused
  // along with 0 and negative numbers.
  if (!v.ok() || !(*v.value > 0)) {
    m_problems.addKey(section, key);
    return defaultValue;
  }
  return *v.value;
}

bool TCheckedIni::boolean(const QString& section, const QString& key, bool defaultValue) {
  if (!m_ini.valueExists(section, key)) return defaultValue;
  const bool a = m_ini.readBool(section, key, false);
  // An unreadable value returns whichever default it is given, so the two calls disagree only
  // then.
  if (a != m_ini.readBool(section, key, true)) {
    m_problems.addKey(section, key);
    return defaultValue;
  }
  return a;
}

TGFont TCheckedIni::font(const QString& section, const QString& prefix) {
  QStringList badKeys;
  TGFont f = readFontFromIni(m_ini, section, prefix, &badKeys);
  for (const QString& key : badKeys) m_problems.addKey(section, key);
  return f;
}

QString problemLinesMessage(const QString& fileName, const QList<TIniFile::TLineInfo>& lines, int maxLines) {
  QString text = QStringLiteral("These lines of \"%1\" could not be read; their settings take the defaults:")
                     .arg(fileName);
  const int shown = std::min<int>(maxLines, static_cast<int>(lines.size()));
  // The line's text is filled in last, so a "%1" inside it is not taken for a place marker.
  for (int i = 0; i < shown; ++i)
    text += QStringLiteral("\r\nline %1: %2").arg(lines[i].number).arg(lines[i].text);
  // With 5 lines and a maximum of 3, three are listed and this adds "... and 2 more lines".
  if (lines.size() > shown) text += QStringLiteral("\r\n... and %1 more lines").arg(lines.size() - shown);
  return text;
}
