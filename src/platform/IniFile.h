#pragma once
// The ini-file service of the settings file and the theme files. Section and key names match
// without regard to case; a key keeps the spelling it was first written with. Writes are kept
// in memory until updateFile(), and each write changes only the line of its own key: comments,
// blank lines, unknown keys and the order of everything else stay as they were. Text is stored
// in the Windows-1252 code page, as the rest of the suite writes it.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TIniFile {
 public:
  // Loads the file when it exists; a missing file is an empty one. A device, FIFO or folder,
  // a file over 16 MiB, one holding a NUL byte (no text) and a file that cannot be opened read
  // as empty and are never written.
  explicit TIniFile(const QString& path);
  // Writes what is still pending, as updateFile() would.
  ~TIniFile();
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;

  const QString& fileName() const;
  // Whether the file is on disk now.
  bool exists() const;

  QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
  // Decimal, or hexadecimal with "0x" or "$"; anything else gives the default.
  int readInteger(const QString& section, const QString& key, int defaultValue) const;
  // "1"/"0", any other integer (true unless 0), or "true"/"false"; anything else the default.
  bool readBool(const QString& section, const QString& key, bool defaultValue) const;

  // Line breaks in a value are written as blanks: a value is one line. A section name with "]"
  // or a line break, and a key with "=" or a line break or beginning like a comment or a
  // section, cannot be held by the file and are not written.
  void writeString(const QString& section, const QString& key, const QString& value);
  void writeInteger(const QString& section, const QString& key, int value);
  // Written as "1" or "0".
  void writeBool(const QString& section, const QString& key, bool value);

  // Writes the file when its bytes changed: into a new file beside it that then replaces it,
  // so a failure leaves the old file byte for byte. Writes that gave every key the value it
  // had leave the file alone (no new modification time, nothing asked of a read-only folder).
  // Answers false on a failure, and also when the file could not be read at construction
  // (writing then would lose its other lines); errorString() then says why.
  bool updateFile();
  // Why the file could not be read or written ("Cannot open file "NAME": not a regular file",
  // "Cannot write file "NAME": No space left on device"); empty while nothing failed.
  const QString& errorString() const;
  bool isModified() const;

  bool sectionExists(const QString& section) const;
  bool valueExists(const QString& section, const QString& key) const;
  // The key names of a section in file order (empty when the section is missing).
  void readSection(const QString& section, QStringList& keys) const;
  QStringList readSection(const QString& section) const;
  // The section names in file order.
  QStringList readSections() const;

  // A line that is neither blank, a comment (";" or "#"), a "[section]" nor key=value, with the
  // section it stands in (empty before the first one). Numbers count from 1.
  struct TLineInfo {
    int number = 0;
    QString text;
    QString section;
  };
  QList<TLineInfo> malformedLines() const;
  // The line whose value a lookup of the key gives (its last line in the section), 0 when the
  // key is missing; and the text of a line, without its line break.
  int keyLineNumber(const QString& section, const QString& key) const;
  QString lineText(int number) const;

  // The sections the program owns in this file. A section it adds goes after the last line of
  // the last owned section already there (other programs' sections and the comments before them
  // stay together), and at the end when there is none. Without this, new sections go at the end.
  void setOwnSections(std::function<bool(const QString& section)> isOwn);

 private:
  struct TImpl;
  std::unique_ptr<TImpl> d;
};

