#pragma once
// The FIG reader's view of a file: its bytes, a reading position and the ways its records take
// their fields. Numbers skip blanks and line ends before them, so a record whose numbers are
// missing on its own line takes them from the following lines; codes, texts and fixed-width
// characters never leave their line. A line ends with CR LF, a lone LF or a lone CR.
//
// The bytes are either the caller's, read in place, or a device's, read through a buffer of a
// bounded size that is refilled as reading goes on: a field or a line that runs over the end
// of the buffer is gathered on the side, so where the buffer ends never shows.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

class QIODevice;

// A field that could not be read; what() is the text the reader reports.
class TFigReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A record code kept by value (up to six characters), compared as a view.
struct TFigCode {
  TFigCode() = default;
  explicit TFigCode(QByteArrayView v) : size(static_cast<int>(std::min<qsizetype>(v.size(), 6))) {
    for (int i = 0; i < size; ++i) text[i] = v[i];
  }
  char text[6] = {};
  int size = 0;
  QByteArrayView view() const { return QByteArrayView(text, size); }
};

class TFigInput {
 public:
  // The bytes of data, read where they are (a shared copy keeps them alive).
  explicit TFigInput(QByteArray data);
  // The bytes of an open device, read bufferSize bytes at a time (at least one).
  TFigInput(QIODevice& device, qsizetype bufferSize);
  ~TFigInput();
  TFigInput(const TFigInput&) = delete;
  TFigInput& operator=(const TFigInput&) = delete;

  bool atEnd();

  // The first n bytes (fewer in a shorter input), to look at before reading begins; a device is
  // read that far ahead, and its bytes are then read from there as through the buffer.
  QByteArrayView start(qsizetype n);

  // The next characters up to six, without passing the line end: the record code. The view
  // lasts until the next read.
  QByteArrayView readCode();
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

  // Bytes read so far from the start.
  qint64 position() const { return m_base + m_pos; }
  // The line the reading position is on, from 1: the line ends consumed so far, plus one. A CR
  // LF is one line end.
  int lineNumber() const { return m_line; }

 private:
  static bool isLineEnd(char c) { return c == '\n' || c == '\r'; }
  // Makes the next byte available; false at the end of the input.
  bool more() { return m_pos < m_size || refill(); }
  bool refill();
  // Consumes bytes while keep(byte) holds, at most limit of them, and answers them as one
  // piece: in place when they lie in the buffer, else gathered on the side.
  template <class Keep>
  QByteArrayView take(Keep keep, qsizetype limit);
  template <class Keep>
  void skip(Keep keep);
  // The next token of characters above the blank, after skipping blanks and line ends.
  QByteArrayView nextToken();

  QByteArray m_owned;                // in place: the caller's bytes
  QIODevice* m_device = nullptr;     // buffered: the device and its buffer
  std::unique_ptr<char[]> m_buffer;
  qsizetype m_capacity = 0;
  const char* m_data = nullptr;      // the bytes at hand: m_data[0 .. m_size)
  qsizetype m_size = 0;
  qsizetype m_pos = 0;
  qint64 m_base = 0;                 // bytes before m_data
  std::string m_gather;
  QByteArray m_ahead;                // a device's first bytes, read by start()
  qsizetype m_aheadPos = 0;
  int m_line = 1;
};

extern const char* const kInvalidNumericInput;

// A text field trimmed as the platform trims: every character up to the blank (control
// characters included) goes at both ends.
QString trimmedField(const QString& text);
