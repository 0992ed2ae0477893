/*
 * Turns pasted text into rows of two or three numbers. readClipboardTable first looks through the
 * whole text to settle one separator and one meaning of the comma, since both must be known before
 * a line can be cut. Each line that is not blank then goes through fieldsOf, which cuts up to
 * three views out of it, and clipboardNumber, which turns a view into a double or into nothing. No
 * state outlives a call.
 */
#include "document/ClipboardTable.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

enum class TSeparator { Tab, Semicolon, Comma, Blanks };

bool isBlank(QChar c) { return c != QLatin1Char('\n') && c != QLatin1Char('\r') && c.isSpace(); }

// The digits' decimal exponent of a number in decimal notation that does not fit a double: above
// zero it overflowed, otherwise it underflowed (and reads as 0, as the C library reads it).
bool overflows(const char* begin, const char* end) {
  long long exponent = 0;
  long long leading = 0;  // digits before the point, after the leading zeros
  bool seenPoint = false, seenNonZero = false;
  long long zerosAfterPoint = 0;
  const char* p = begin;
  if (p < end && (*p == '-' || *p == '+')) ++p;
  for (; p < end && *p != 'e' && *p != 'E'; ++p) {
    if (*p == '.') {
      seenPoint = true;
    } else if (*p != '0' || seenNonZero) {
      if (!seenPoint) ++leading;
      seenNonZero = true;
    } else if (seenPoint) {
      ++zerosAfterPoint;
    }
  }
  if (p < end) {
    ++p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    // The cap keeps a long run of exponent digits from overflowing the integer. It is far above
    // the 400 characters a field may have, so the digit counts below cannot change the sign of a
    // capped exponent.
    for (; p < end; ++p) exponent = std::min<long long>(exponent * 10 + (*p - '0'), 100000000);
    if (negative) exponent = -exponent;
  }
  // "12e400" gives 2 + 400 = 402, an overflow; "0.001e-400" gives -400 - 2 = -402, an underflow.
  const long long magnitude = leading > 0 ? leading + exponent : exponent - zerosAfterPoint;
  return magnitude > 0;
}

// The first three fields of a line (fewer when it has fewer); count says how many it has, up to
// three.
struct TFields {
  // Views into the caller's text, not copies: they hold only as long as that text does.
  std::array<QStringView, 3> field;
  int count = 0;
};

TFields fieldsOf(QStringView line, TSeparator separator) {
  TFields out;
  if (separator == TSeparator::Blanks) {
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (out.count < 3) {
      while (i < n && isBlank(line[i])) ++i;
      if (i >= n) break;
      const qsizetype start = i;
      while (i < n && !isBlank(line[i])) ++i;
      out.field[std::size_t(out.count++)] = line.mid(start, i - start);
    }
    return out;
  }
  const QChar sep = separator == TSeparator::Tab         ? QLatin1Char('\t')
                    : separator == TSeparator::Semicolon ? QLatin1Char(';')
                                                         : QLatin1Char(',');
  // Unlike a run of blanks, two separators in a row enclose an empty field: "1;;3" has three
  // fields, and the empty second one keeps the line from making a row.
  qsizetype start = 0;
  while (out.count < 3) {
    const qsizetype at = line.indexOf(sep, start);
    const qsizetype end = at < 0 ? line.size() : at;
    out.field[std::size_t(out.count++)] = line.mid(start, end - start).trimmed();
    if (at < 0) break;
    start = at + 1;
  }
  return out;
}

}  // namespace

std::optional<double> clipboardNumber(QStringView field, bool commaIsDecimal) {
  field = field.trimmed();
  // The limit also keeps the characters within the buffer, which gets one char for each of them.
  if (field.isEmpty() || field.size() > 400) return std::nullopt;
  char buffer[404];
  qsizetype n = 0;
  for (QChar c : field) {
    char ch = 0;
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ch = char(c.unicode());
    else if (c == QLatin1Char('.') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('e') ||
             c == QLatin1Char('E'))
      ch = char(c.unicode());
    else if (c == QLatin1Char(',') && commaIsDecimal) ch = '.';
    else return std::nullopt;  // letters (inf, nan, hexadecimal), blanks inside, other signs
    buffer[n++] = ch;
  }
  const char* begin = buffer;
  const char* end = buffer + n;
  // The C library takes a leading plus; the standard conversion does not.
  if (*begin == '+' && end - begin > 1 && begin[1] != '+' && begin[1] != '-') ++begin;
  double value = 0;
  const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
  // The whole field must be consumed: "1.2.3" stops at the second dot and "1e" at the "e". This
  // also holds for a value out of range, so overflows sees only well-formed notation.
  if (ptr != end) return std::nullopt;
  if (ec == std::errc::result_out_of_range) {
    if (overflows(begin, end)) return std::nullopt;
    return *begin == '-' ? -0.0 : 0.0;
  }
  if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  return value;
}

TClipboardTable readClipboardTable(const QString& text) {
  TClipboardTable table;
  QStringView all(text);
  if (all.startsWith(QChar(0xFEFF))) all = all.mid(1);

  TSeparator separator = TSeparator::Blanks;
  const bool hasDot = all.contains(QLatin1Char('.'));
  if (all.contains(QLatin1Char('\t'))) separator = TSeparator::Tab;
  else if (all.contains(QLatin1Char(';'))) separator = TSeparator::Semicolon;
  else if (hasDot && all.contains(QLatin1Char(','))) separator = TSeparator::Comma;
  // Without a dot, "1,5 2,5" is cut at the blank into 1.5 and 2.5, while "1,2" is the single
  // number 1.2 and makes no row. A dot anywhere counts, even in a header.
  const bool commaIsDecimal = !hasDot;

  bool headerPassed = false;
  int lineNumber = 0;
  qsizetype pos = 0;
  const qsizetype size = all.size();
  while (pos < size) {
    qsizetype end = pos;
    while (end < size && all[end] != QLatin1Char('\n') && all[end] != QLatin1Char('\r')) ++end;
    const QStringView line = all.mid(pos, end - pos);
    ++lineNumber;
    // Past the line end; CR LF is one.
    pos = end;
    if (pos < size && all[pos] == QLatin1Char('\r')) ++pos;
    // LF CR, unlike CR LF, is two line ends, with an empty line between them that is counted too.
    if (pos < size && all[pos] == QLatin1Char('\n') && (pos == end || all[end] == QLatin1Char('\r'))) ++pos;

    if (line.trimmed().isEmpty()) continue;
    const TFields f = fieldsOf(line, separator);
    const std::optional<double> a = f.count > 0 ? clipboardNumber(f.field[0], commaIsDecimal) : std::nullopt;
    const std::optional<double> b = f.count > 1 ? clipboardNumber(f.field[1], commaIsDecimal) : std::nullopt;
    if (!a || !b) {
      if (headerPassed) table.skippedLines.push_back(lineNumber);
      continue;
    }
    headerPassed = true;
    TClipboardRow row;
    row.first = *a;
    row.second = *b;
    // A third field that is no number leaves third empty but keeps the row.
    if (f.count > 2) row.third = clipboardNumber(f.field[2], commaIsDecimal);
    table.rows.push_back(row);
  }
  return table;
}
