#include "platform/IniFile.h"

#include <QFile>
#include <QFileInfo>

#include <string>
#include <vector>

// SimpleIni answers the lookups, from the headers and keys the lines hold; only its
// narrow-character parser is needed. The
// Debian header keeps the template bodies behind SI_IMPLEMENTATION, and this is the one unit
// that uses them.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include "platform/CodePage.h"
#include "platform/FileChecks.h"
#include "platform/SafeFile.h"


namespace {

constexpr qint64 kMaxIniFileSize = 16 * 1024 * 1024;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string trimmed(const std::string& s, size_t from, size_t to) {
  while (from < to && isBlank(s[from])) ++from;
  while (to > from && isBlank(s[to - 1])) --to;
  return s.substr(from, to - from);
}

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Names compare as SimpleIni compares them: ASCII letters without regard to case.
bool sameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  return true;
}

// One line of the file read the way SimpleIni reads it: a section header, a key line, or
// anything else (blank, comment, invalid), which is kept but has no meaning.
struct TParsedLine {
  // Invalid: not blank, no comment, no section header and no key=value.
  enum Kind { Other, Invalid, Section, Key } kind = Other;
  std::string name;  // section name or key, trimmed
};

TParsedLine parseLine(const std::string& text) {
  TParsedLine p;
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  if (i == text.size() || text[i] == ';' || text[i] == '#') return p;
  p.kind = TParsedLine::Invalid;
  if (text[i] == '[') {
    const size_t close = text.find(']', i + 1);
    if (close == std::string::npos) return p;
    p.kind = TParsedLine::Section;
    p.name = trimmed(text, i + 1, close);
    return p;
  }
  const size_t eq = text.find('=', i);
  if (eq == std::string::npos) return p;
  std::string key = trimmed(text, i, eq);
  if (key.empty()) return p;
  p.kind = TParsedLine::Key;
  p.name = std::move(key);
  return p;
}

struct TLine {
  std::string text;  // without its line break
  std::string eol;   // "\r\n", "\n" or "" for a last line without one
};

}  // namespace

struct TIniFile::TImpl {
  QString path;
  QByteArray original;  // the bytes read, to tell whether writes changed anything
  std::function<bool(const QString&)> isOwnSection;
  bool loadFailed = false;
  QString error;
  bool modified = false;
  bool utf8 = false;        // a UTF-8 byte order mark asks for UTF-8 text
  std::string eol = "\n";   // line break of new lines: the file's own, LF for a new file
  std::vector<TLine> lines;
  CSimpleIniA ini{false, false, false};

  std::string encode(const QString& s) const {
    const QByteArray b = utf8 ? s.toUtf8() : encodeCp1252(s);
    return std::string(b.constData(), static_cast<size_t>(b.size()));
  }
  QString decode(const char* s) const {
    return utf8 ? QString::fromUtf8(s) : decodeCp1252(QByteArray(s));
  }

  void load(const QByteArray& data) {
    const std::string all(data.constData(), static_cast<size_t>(data.size()));
    utf8 = all.rfind("\xEF\xBB\xBF", 0) == 0;
    // Lines end where SimpleIni ends them: at "\r\n", at a lone "\r" or at "\n".
    size_t pos = 0;
    bool eolChosen = false;
    while (pos < all.size()) {
      const size_t nl = all.find_first_of("\r\n", pos);
      TLine line;
      if (nl == std::string::npos) {
        line.text = all.substr(pos);
        pos = all.size();
      } else {
        const bool crlf = all[nl] == '\r' && nl + 1 < all.size() && all[nl + 1] == '\n';
        line.text = all.substr(pos, nl - pos);
        line.eol = crlf ? "\r\n" : all.substr(nl, 1);
        if (!eolChosen) eol = line.eol;
        eolChosen = true;
        pos = nl + line.eol.size();
      }
      lines.push_back(std::move(line));
    }
    // The lookups see the file as the writes do: one header or key a line, every other line
    // left out. (SimpleIni's own parse runs a header on into the next line after a lone "[".)
    std::string lookups;
    for (size_t i = 0; i < lines.size(); ++i) {
      const TParsedLine p = parsed(i);
      if (p.kind == TParsedLine::Section) {
        lookups += "[" + p.name + "]\n";
      } else if (p.kind == TParsedLine::Key) {
        const std::string& text = lines[i].text;
        const size_t eq = text.find('=');
        lookups += p.name + "=" + trimmed(text, eq + 1, text.size()) + "\n";
      }
    }
    ini.LoadData(lookups.data(), lookups.size());
    original = data;
  }

  TParsedLine parsed(size_t i) const {
    if (i == 0 && utf8) return parseLine(lines[0].text.substr(3));
    return parseLine(lines[i].text);
  }

  void insertLine(size_t at, std::string text) {
    if (at > 0 && lines[at - 1].eol.empty()) lines[at - 1].eol = eol;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), TLine{std::move(text), eol});
  }

  void write(const QString& sectionName, const QString& keyName, QString value) {
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const std::string section = encode(sectionName.trimmed());
    const std::string key = encode(keyName.trimmed());
    const std::string text = encode(value);
    // A name the file cannot hold would read back as another one, and the write would be made
    // anew at every update.
    if (section.find_first_of("]\r\n") != std::string::npos) return;
    if (key.empty() || key.find_first_of("=\r\n") != std::string::npos || key[0] == '[' || key[0] == ';' ||
        key[0] == '#')
      return;

    // The value SimpleIni reads is that of the key's last line, in any part of the section.
    bool inSection = section.empty();
    bool sectionSeen = section.empty();
    std::ptrdiff_t keyLine = -1, insertAfter = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
      const TParsedLine p = parsed(i);
      if (p.kind == TParsedLine::Section) {
        inSection = sameName(p.name, section);
        if (inSection) {
          sectionSeen = true;
          insertAfter = static_cast<std::ptrdiff_t>(i);
        }
      } else if (p.kind == TParsedLine::Key && inSection) {
        insertAfter = static_cast<std::ptrdiff_t>(i);
        if (sameName(p.name, key)) keyLine = static_cast<std::ptrdiff_t>(i);
      }
    }
    if (keyLine >= 0) {
      const TParsedLine p = parsed(static_cast<size_t>(keyLine));
      std::string& line = lines[static_cast<size_t>(keyLine)].text;
      // A line that already holds the value keeps its bytes, blanks around "=" included.
      const size_t eq = line.find('=');
      if (eq != std::string::npos && trimmed(line, eq + 1, line.size()) == text) return;
      const std::string bom = (keyLine == 0 && utf8) ? line.substr(0, 3) : std::string();
      line = bom + p.name + "=" + text;
    } else if (sectionSeen) {
      insertLine(static_cast<size_t>(insertAfter + 1), key + "=" + text);
    } else {
      const size_t at = newSectionLine();
      insertLine(at, "[" + section + "]");
      insertLine(at + 1, key + "=" + text);
    }
    ini.SetValue(section.c_str(), key.c_str(), text.c_str());
    modified = true;
  }

  // Where a new section goes: after the last header or key line of the last owned section,
  // else at the end.
  size_t newSectionLine() const {
    if (!isOwnSection) return lines.size();
    bool own = false;
    std::ptrdiff_t last = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
      const TParsedLine p = parsed(i);
      if (p.kind == TParsedLine::Section) own = isOwnSection(decode(p.name.c_str()));
      if (own && (p.kind == TParsedLine::Section || p.kind == TParsedLine::Key)) last = static_cast<std::ptrdiff_t>(i);
    }
    return last < 0 ? lines.size() : static_cast<size_t>(last + 1);
  }

  QByteArray serialised() const {
    QByteArray out;
    for (const TLine& l : lines) {
      out.append(l.text.data(), static_cast<qsizetype>(l.text.size()));
      out.append(l.eol.data(), static_cast<qsizetype>(l.eol.size()));
    }
    return out;
  }
};

TIniFile::TIniFile(const QString& path) : d(std::make_unique<TImpl>()) {
  d->path = path;
  d->error = nonRegularFileRefusal(path);
  if (!d->error.isEmpty()) {
    d->loadFailed = true;
    return;
  }
  QFile file(path);
  if (!file.exists()) return;
  if (!file.open(QIODevice::ReadOnly)) {
    d->loadFailed = true;
    d->error = QStringLiteral("Cannot open file \"%1\": %2").arg(path, file.errorString());
    return;
  }
  // Settings and themes are a few kilobytes; a file this large is not one of them, and reading
  // it whole could take all the memory there is.
  if (file.size() > kMaxIniFileSize) {
    d->loadFailed = true;
    d->error = QStringLiteral("Cannot open file \"%1\": larger than 16 MiB").arg(path);
    return;
  }
  // Read as it comes, so that a file of a few lines costs no buffer of the largest size; one
  // that grew past the limit since its size was asked is refused all the same.
  QByteArray data;
  while (data.size() <= kMaxIniFileSize) {
    const QByteArray part = file.read(64 * 1024);
    if (part.isEmpty()) break;
    data += part;
  }
  if (data.size() > kMaxIniFileSize) {
    d->loadFailed = true;
    d->error = QStringLiteral("Cannot open file \"%1\": larger than 16 MiB").arg(path);
    return;
  }
  // The lookups stop at a NUL byte where the lines go on: what was written after one could
  // never be read back.
  if (data.contains('\0')) {
    d->loadFailed = true;
    d->error = QStringLiteral("Cannot open file \"%1\": not a text file (it holds a NUL byte)").arg(path);
    return;
  }
  d->load(data);
}

TIniFile::~TIniFile() {
  if (d->modified) updateFile();
}

const QString& TIniFile::fileName() const { return d->path; }

bool TIniFile::exists() const { return QFileInfo::exists(d->path); }

QString TIniFile::readString(const QString& section, const QString& key,
                             const QString& defaultValue) const {
  const char* v = d->ini.GetValue(d->encode(section.trimmed()).c_str(), d->encode(key.trimmed()).c_str(), nullptr);
  return v ? d->decode(v) : defaultValue;
}

namespace {
std::optional<int> parseInteger(const QString& text) {
  const QString s = text.trimmed();
  bool ok = false;
  if (s.startsWith(QLatin1Char('$')) || s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    // Hexadecimal is taken as 32 bits, so that $FFFFFFFF is -1.
    const uint v = s.mid(s.startsWith(QLatin1Char('$')) ? 1 : 2).toUInt(&ok, 16);
    if (ok) return static_cast<int>(v);
    return std::nullopt;
  }
  const int v = s.toInt(&ok, 10);
  if (ok) return v;
  return std::nullopt;
}
}  // namespace

int TIniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
  if (!valueExists(section, key)) return defaultValue;
  return parseInteger(readString(section, key, QString())).value_or(defaultValue);
}

bool TIniFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
  if (!valueExists(section, key)) return defaultValue;
  const QString s = readString(section, key, QString()).trimmed();
  if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  const std::optional<int> v = parseInteger(s);
  return v ? *v != 0 : defaultValue;
}

void TIniFile::writeString(const QString& section, const QString& key, const QString& value) {
  d->write(section, key, value);
}

void TIniFile::writeInteger(const QString& section, const QString& key, int value) {
  d->write(section, key, QString::number(value));
}

void TIniFile::writeBool(const QString& section, const QString& key, bool value) {
  d->write(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::updateFile() {
  // A file that could not be read is never written: that would lose its other lines.
  if (d->loadFailed) return false;
  if (!d->modified) return true;
  const QByteArray data = d->serialised();
  if (data == d->original && (!data.isEmpty() || QFileInfo::exists(d->path))) {
    d->modified = false;
    return true;
  }
  TSafeFile file(d->path);
  if (!file.open() || !file.write(data) || !file.commit()) {
    d->error = file.failureText();
    return false;
  }
  d->modified = false;
  d->original = data;
  return true;
}

const QString& TIniFile::errorString() const { return d->error; }

bool TIniFile::isModified() const { return d->modified; }

bool TIniFile::sectionExists(const QString& section) const {
  return d->ini.SectionExists(d->encode(section.trimmed()).c_str());
}

bool TIniFile::valueExists(const QString& section, const QString& key) const {
  return d->ini.KeyExists(d->encode(section.trimmed()).c_str(), d->encode(key.trimmed()).c_str());
}

void TIniFile::readSection(const QString& section, QStringList& keys) const {
  keys.clear();
  CSimpleIniA::TNamesDepend names;
  if (!d->ini.GetAllKeys(d->encode(section.trimmed()).c_str(), names)) return;
  names.sort(CSimpleIniA::Entry::LoadOrder());
  for (const CSimpleIniA::Entry& e : names) keys << d->decode(e.pItem);
}

QStringList TIniFile::readSection(const QString& section) const {
  QStringList keys;
  readSection(section, keys);
  return keys;
}

QStringList TIniFile::readSections() const {
  CSimpleIniA::TNamesDepend names;
  d->ini.GetAllSections(names);
  names.sort(CSimpleIniA::Entry::LoadOrder());
  QStringList out;
  for (const CSimpleIniA::Entry& e : names) out << d->decode(e.pItem);
  return out;
}

QList<TIniFile::TLineInfo> TIniFile::malformedLines() const {
  QList<TLineInfo> out;
  QString section;
  for (size_t i = 0; i < d->lines.size(); ++i) {
    const TParsedLine p = d->parsed(i);
    if (p.kind == TParsedLine::Section) section = d->decode(p.name.c_str());
    const int number = static_cast<int>(i) + 1;
    if (p.kind == TParsedLine::Invalid) out.append({number, lineText(number), section});
  }
  return out;
}

int TIniFile::keyLineNumber(const QString& sectionName, const QString& keyName) const {
  const std::string section = d->encode(sectionName.trimmed());
  const std::string key = d->encode(keyName.trimmed());
  bool inSection = section.empty();
  int found = 0;
  for (size_t i = 0; i < d->lines.size(); ++i) {
    const TParsedLine p = d->parsed(i);
    if (p.kind == TParsedLine::Section) inSection = sameName(p.name, section);
    else if (p.kind == TParsedLine::Key && inSection && sameName(p.name, key)) found = static_cast<int>(i) + 1;
  }
  return found;
}

QString TIniFile::lineText(int number) const {
  if (number < 1 || number > static_cast<int>(d->lines.size())) return QString();
  std::string text = d->lines[static_cast<size_t>(number - 1)].text;
  if (number == 1 && d->utf8) text = text.substr(3);
  return d->decode(text.c_str());
}

void TIniFile::setOwnSections(std::function<bool(const QString& section)> isOwn) {
  d->isOwnSection = std::move(isOwn);
}
