#pragma once
// The FIG reader's view of a file: the bytes, a reading position and the ways its records take
// their fields. Numbers skip blanks and line ends before them, so a record whose numbers are
// missing on its own line takes them from the following lines; codes, texts and fixed-width
// characters never leave their line. A line ends with CR LF, a lone LF or a lone CR.

#include <QByteArray>
#include <QString>

#include <stdexcept>

// A field that could not be read; what() is the text the reader reports.
class TFigReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TFigInput {
 public:
  explicit TFigInput(QByteArray data) : m_data(std::move(data)) {}

  bool atEnd() const { return m_pos >= m_data.size(); }
  bool atLineEnd() const { return atEnd() || isLineEnd(m_data[m_pos]); }

  // The next characters up to six, without passing the line end: the record code.
  QByteArray readCode();
  // Numeric fields; a token that is not a number of the kind raises TFigReadError with the text
  // "Invalid numeric input" (also at the end of the file). The token is consumed either way.
  int readInt();
  double readReal();
  // The rest of the line, line end excluded and not consumed; not trimmed.
  QString readText();
  // Exactly n characters, or fewer when the line ends first; the line end is not consumed.
  QString readChars(int n);
  // Consumes the rest of the line and its line end.
  void skipLine();
  // The rest of the line as raw bytes; consumes its line end.
  QByteArray readRawLine();

  qsizetype position() const { return m_pos; }
  // The line the reading position is on, from 1: the line ends consumed so far, plus one. A CR
  // LF is one line end.
  int lineNumber() const { return m_line; }

 private:
  static bool isLineEnd(char c) { return c == '\n' || c == '\r'; }
  // The next token of characters above the blank, after skipping blanks and line ends.
  std::pair<const char*, const char*> nextToken();

  QByteArray m_data;
  qsizetype m_pos = 0;
  int m_line = 1;
};

extern const char* const kInvalidNumericInput;

// A text field trimmed as the platform trims: every character up to the blank (control
// characters included) goes at both ends.
QString trimmedField(const QString& text);
