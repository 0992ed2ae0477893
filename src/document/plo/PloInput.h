#pragma once
// The PLO reader's view of a file: its lines, read through a buffer from a device, so that a
// read that fails midway leaves the lines before it usable. A line ends with CR LF, a lone LF or
// a lone CR; the last line needs no end. Also the small text rules of the format: trimming,
// splitting at blanks, the four-column fields of the headers, unquoting.

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <optional>
#include <stdexcept>

class TProgressMeter;

// A read of the device that failed; what() is the device's own text.
class TPloReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The user cancelled the reading: raised by readLine, past every handler of read errors.
struct TPloCancelled {};

class TPloInput {
 public:
  explicit TPloInput(QIODevice& device) : m_device(device) {}

  // Each line taken advances the meter by the bytes consumed; once it answers Cancel, readLine
  // raises TPloCancelled.
  void setMeter(TProgressMeter* meter) { m_meter = meter; }

  // The next line without its line end, valid until the next call; false at the end of the
  // input. A failed read raises TPloReadError; the input is at its end after it, so that a
  // failing device is reported once and never read again.
  bool readLine(QByteArrayView& line);
  // Bytes of the device that the lines handed out consumed.
  qint64 bytesConsumed() const { return m_taken - (m_end - m_pos); }

 private:
  // Reads more of the device behind what is left of the buffer; false at its end.
  bool fill();

  QIODevice& m_device;
  QByteArray m_buffer;
  qsizetype m_pos = 0;
  qsizetype m_end = 0;
  qint64 m_taken = 0;
  bool m_deviceAtEnd = false;
  TProgressMeter* m_meter = nullptr;
};

// Blanks, tabs and the other control characters: what trimming and splitting take away.
inline bool isPloBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

QByteArrayView ploTrimmed(QByteArrayView text);
// The first run of non-blank characters after position `from`, and where the search stops.
QByteArrayView ploNextToken(QByteArrayView text, qsizetype& from);
// A whole token as a number: an integer within 32 bits, or a finite real with "." as decimal
// point ("inf", "nan" and "1e999" are no numbers).
std::optional<int> ploInt(QByteArrayView token);
std::optional<double> ploReal(QByteArrayView token);

// Field `i` (1..7) of a curve header: columns 4i-3 .. 4i, trimmed; a line that ends before it
// gives an empty field.
QByteArrayView ploHeaderField(QByteArrayView line, int i);
// A line shaped like a curve header: its first 28 columns hold only blanks and an integer or
// nothing in each of the seven fields, and the text from column 29, trimmed, begins with a
// single quote.
bool isPloCurveHeader(QByteArrayView line);

// A text without the blanks and control characters at its ends: both the platform's trimming
// and the setters' (Unicode blanks such as the no-break space) at once, so that the text is what
// a FIG file gives back.
QString ploTrimmedText(const QString& text);
// Bytes of the file as text (Windows-1252), trimmed so.
QString ploText(QByteArrayView bytes);
// The text of a title, subtitle or curve name: trimmed, one leading and one trailing single
// quote taken off, and every "~" made a single quote.
QString ploUnquoted(QByteArrayView text);
