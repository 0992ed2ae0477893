/*
 * Turns doubles into ints held within range, and numbers into text and back. The rounding
 * functions all end in clampToInt, so no double reaches a cast it does not fit. The general and
 * exponent texts share decimalDigits and only lay its digits out, while formatNumber goes through
 * formatFloat, which itself falls back on generalFloat for an empty format. The readers parse by
 * hand and return either a value or an error text in TConverted.
 */
#include "platform/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/NumberFormat.h"
#include "platform/Screen.h"

namespace {
// Casting a double outside the int range is undefined, so the limits are tested first; both are
// exact as doubles. NaN fails every comparison and needs its own test.
int clampToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}
}  // namespace

// std::nearbyint follows the current rounding mode, so halves go to even only while the default
// mode is set.
int roundHalfEven(double v) { return clampToInt(std::nearbyint(v)); }

// The limit is a whole number, so clamping before rounding gives the same pixel as clamping after
// it.
int saturatedPixel(double v) {
  if (std::isnan(v)) return 0;
  return roundHalfEven(std::clamp(v, -double(kPixelLimit), double(kPixelLimit)));
}

int saturatedPixelSize(double v) {
  if (std::isnan(v)) return 0;
  return roundHalfEven(std::clamp(v, -double(kPixelSizeLimit), double(kPixelSizeLimit)));
}

int truncToInt(double v) { return clampToInt(std::trunc(v)); }

// The smallest int divided by -1 overflows, so that case is answered without dividing and returns
// the smallest int itself.
int divTrunc(int a, int b) {
  if (b == 0) return 0;
  if (b == -1) return a == std::numeric_limits<int>::min() ? a : -a;
  return a / b;
}

namespace {

// A finite value's decimal digits: the first `significant` of them, correctly rounded, without
// the point, and the decimal exponent of the first. std::to_chars ignores the C locale, which
// the application object sets from the environment (a German LC_NUMERIC makes printf write
// "1,5").
struct TDecimalDigits {
  bool negative = false;
  std::string digits;
  // 1234.5 taken to 5 digits is "12345" with exponent 3.
  int exponent = 0;
};

// Needs a finite v, since "inf" and "nan" have no "e" to split at, and significant >= 1, since the
// precision passed on counts only the digits after the point.
TDecimalDigits decimalDigits(double v, int significant) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, significant - 1);
  const std::string s(buf, r.ptr);
  TDecimalDigits d;
  const std::size_t e = s.find('e');
  for (std::size_t i = 0; i < e; ++i) {
    if (s[i] == '-') d.negative = true;
    if (s[i] >= '0' && s[i] <= '9') d.digits += s[i];
  }
  // std::from_chars reads a "-" but not a "+", so "e+05" is entered after the sign and "e-05" at
  // it.
  std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), d.exponent);
  return d;
}

// Only for values already known not to be finite: any other would come out as INF or -INF.
QString nonFiniteText(double v) {
  if (std::isnan(v)) return QStringLiteral("NAN");
  return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
}

}  // namespace

QString generalFloat(double v) { return generalFloatDigits(v, 15); }

QString generalFloatDigits(double v, int digits) {
  if (!std::isfinite(v)) return nonFiniteText(v);
  // Catches -0.0 too, so no sign is written for it.
  if (v == 0) return QStringLiteral("0");
  digits = std::clamp(digits, 1, 17);
  const TDecimalDigits dd = decimalDigits(v, digits);
  QString d = QString::fromLatin1(dd.digits.data(), static_cast<qsizetype>(dd.digits.size()));
  while (d.size() > 1 && d.endsWith(QLatin1Char('0'))) d.chop(1);
  const int exponent = dd.exponent;
  QString out;
  // The exponent is the one after rounding: 999.9 at 3 digits becomes 1.00e+03 and is written
  // "1E3". In fixed form "15" with exponent 3 is filled up to "1500", "125" with exponent 1 is
  // split into "12.5", and "125" with exponent -3 becomes "0.00125".
  if (exponent >= -4 && exponent < digits) {
    if (exponent >= 0)
      out = d.size() <= exponent + 1 ? d + QString(exponent + 1 - d.size(), QLatin1Char('0'))
                                     : d.left(exponent + 1) + QLatin1Char('.') + d.mid(exponent + 1);
    else
      out = QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + d;
  } else {
    out = d.left(1);
    if (d.size() > 1) out += QLatin1Char('.') + d.mid(1);
    out += QLatin1Char('E') + QString::number(exponent);
  }
  return dd.negative ? QLatin1Char('-') + out : out;
}

QString generalFloatShown(double v, int digits) {
  QString text = generalFloatDigits(v, digits);
  const QChar separator = decimalSeparator();
  if (separator != QLatin1Char('.')) text.replace(QLatin1Char('.'), separator);
  return text;
}

QString exponentText(double v, int digits, int exponentDigits) {
  if (!std::isfinite(v)) return nonFiniteText(v);
  if (v == 0) v = 0;  // no "-0"
  digits = std::clamp(digits, 1, 17);
  const TDecimalDigits dd = decimalDigits(v, digits);
  const QString d = QString::fromLatin1(dd.digits.data(), static_cast<qsizetype>(dd.digits.size()));
  QString out = dd.negative ? QStringLiteral("-") : QString();
  out += d.left(1);
  if (d.size() > 1) out += QLatin1Char('.') + d.mid(1);
  out += dd.exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
  // Padding never cuts: an exponent of 100 with exponentDigits 2 stays "100".
  out += QString::number(std::abs(dd.exponent)).rightJustified(std::max(exponentDigits, 1), QLatin1Char('0'));
  return out;
}

// Zero is kept out of the exponent form, which the test against the inverse would otherwise
// choose. The fallback also replaces an empty text from a finite value, as when "#" formats 0.
QString formatNumber(double v, const QString& format, const QString& fallback, double exponentFrom) {
  QString text;
  if (std::isfinite(v) && v != 0 && (std::fabs(v) >= exponentFrom || std::fabs(v) <= 1 / exponentFrom))
    text = formatFloat(QStringLiteral("0.00000000E+00"), v);
  else
    text = formatFloat(format, v);
  return text.isEmpty() ? fallback : text;
}

namespace {

// ASCII digits only; QChar::isDigit would let in digits of other scripts, which the conversions
// below cannot handle.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

TConverted<double> notAFloat(const QString& text) {
  return {std::nullopt, QLatin1Char('\'') + text + QStringLiteral("' is not a valid floating point value")};
}

}  // namespace

// Rebuilds the number in the one form std::from_chars reads: with "," as separator, "+,5" becomes
// "0.5e0".
TConverted<double> textToFloat(const QString& text) {
  const QString t = text.trimmed();
  const QChar separator = decimalSeparator();
  std::string ascii;
  qsizetype i = 0;
  const qsizetype n = t.size();
  if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
    if (t[i++] == QLatin1Char('-')) ascii += '-';
  std::string integerDigits, fractionDigits;
  while (i < n && isDigit(t[i])) integerDigits += t[i++].toLatin1();
  if (i < n && t[i] == separator) {
    ++i;
    while (i < n && isDigit(t[i])) fractionDigits += t[i++].toLatin1();
  }
  // One digit on either side of the separator is enough, so "5." and ".5" pass and "." alone does
  // not.
  bool valid = !(integerDigits.empty() && fractionDigits.empty());
  long long exponent = 0;
  if (valid && i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) negativeExponent = t[i++] == QLatin1Char('-');
    if (i >= n || !isDigit(t[i])) valid = false;
    while (i < n && isDigit(t[i])) {
      // Further exponent digits are still consumed but no longer added, so a long exponent cannot
      // overflow.
      if (exponent < 100000) exponent = exponent * 10 + (t[i].unicode() - '0');
      ++i;
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (!valid || i != n) return notAFloat(text);
  ascii += (integerDigits.empty() ? std::string("0") : integerDigits) + '.' +
           (fractionDigits.empty() ? std::string("0") : fractionDigits) + 'e' + std::to_string(exponent);
  double value = 0;
  const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  if (r.ec == std::errc::result_out_of_range) {
    // Beyond the range, or so small that it is 0: the power of ten of the first significant
    // digit tells which.
    const std::string all = integerDigits + fractionDigits;
    const std::size_t first = all.find_first_not_of('0');
    // "1e400" gives 1 - 0 + 400 = 401 and is refused; "0.001e-400" gives 1 - 3 - 400 = -402 and
    // becomes 0. A nonzero digit exists here, because an all-zero number is never out of range.
    const long long magnitude = static_cast<long long>(integerDigits.size()) - static_cast<long long>(first) + exponent;
    if (magnitude > 0) return notAFloat(text);
    value = ascii[0] == '-' ? -0.0 : 0.0;
  } else if (r.ec != std::errc() || !std::isfinite(value)) {
    return notAFloat(text);
  }
  return {value, QString()};
}

TConverted<int> textToInt(const QString& text) {
  TConverted<int> out;
  const QString t = text.trimmed();
  qsizetype i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) negative = t[i++] == QLatin1Char('-');
  long long value = 0;
  bool valid = i < t.size();
  for (; i < t.size() && valid; ++i) {
    if (!isDigit(t[i])) {
      valid = false;
      break;
    }
    value = value * 10 + (t[i].unicode() - '0');
    // The bound is one above the largest int so that "-2147483648" gets through; without the minus
    // the range test below refuses it. Stopping here also keeps value from overflowing.
    if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) valid = false;
  }
  if (negative) value = -value;
  if (!valid || value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) {
    out.error = QLatin1Char('\'') + text + QStringLiteral("' is not a valid integer value");
    return out;
  }
  out.value = static_cast<int>(value);
  return out;
}

QString pointerText(const void* p) {
  const auto v = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p) & 0xFFFFFFFFu);
  return QStringLiteral("%1").arg(v, 8, 16, QLatin1Char('0')).toUpper();
}

QString dumpBool(bool b) { return b ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }
QString dumpBoolNumber(bool b) { return b ? QStringLiteral("-1") : QStringLiteral("0"); }

// A label longer than 20 characters is not cut; it pushes the colon to the right.
QString dumpLine(const QString& label, const QString& value) {
  return label.leftJustified(20, QLatin1Char(' ')) + QStringLiteral(": ") + value;
}
