#pragma once
// Number helpers used by drawing and file code.

#include <QString>

#include <cmath>
#include <cstdint>
#include <optional>

// Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2. Every pixel computation and
// the file writers depend on it, so never use std::round for these. Values beyond the int range
// are clamped; NaN gives 0.
int roundHalfEven(double v);
// Pixels are kept within +-kPixelLimit, far past any surface (a picture has at most 32767 pixels
// a side), so that a position plus a few sizes and offsets never leaves the int range.
constexpr int kPixelLimit = 1 << 28;
// Sizes in pixels (a pen, a font, a symbol, a tick) are kept within +-kPixelSizeLimit.
constexpr int kPixelSizeLimit = 1 << 24;
// A world position or a distance as a pixel: rounded halves to even, then held at +-kPixelLimit
// (NaN gives 0).
int saturatedPixel(double v);
// A size as pixels: rounded halves to even, then held at +-kPixelSizeLimit (NaN gives 0).
int saturatedPixelSize(double v);
// The same, inline for the pixel of every vertex: adding and taking away 2^52 leaves the
// nearest integer, halves to even, in the default rounding mode.
inline int roundHalfEvenInline(double v) {
  constexpr double k = 4503599627370496.0;  // 2^52
  if (!(v < k && v > -k)) return roundHalfEven(v);
  const double r = v >= 0 ? (v + k) - k : (v - k) + k;
  if (r >= 2147483647.0) return 2147483647;
  if (r <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(r);
}
// saturatedPixel, inline for the pixel of every vertex.
inline int saturatedPixelInline(double v) {
  if (std::isnan(v)) return 0;
  if (v < -double(kPixelLimit)) v = -double(kPixelLimit);
  if (v > double(kPixelLimit)) v = double(kPixelLimit);
  return roundHalfEvenInline(v);
}
// Equal, or both not a number: how settings are compared when a change is looked for.
inline bool sameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
// Drops the fraction toward zero, clamped to the int range.
int truncToInt(double v);
// Integer division truncating toward zero (C++'s own / on ints); b == 0 answers 0.
int divTrunc(int a, int b);

// The general float text: up to 15 significant digits, shortest form, "." as separator.
// Fixed notation while the decimal exponent lies in -4..14 (0.0001 stays fixed, 0.00001 is
// 1E-5), otherwise "d.dddEx" style with "E", a "-" only for negative exponents and no leading
// zeros: 1E20, 1.5E-7.
QString generalFloat(double v);
// The same with at most `digits` significant digits (1..17): fixed while the decimal exponent
// lies in -4..digits-1. The mouse read-out and the dialogs' tree texts use 8.
QString generalFloatDigits(double v, int digits);
// generalFloatDigits as a dialog shows it: with decimalSeparator() in place of ".", so that the
// text reads back through textToFloat whatever separator the program uses.
QString generalFloatShown(double v, int digits);
// The exponent form of result tables: `digits` significant digits, "E", the exponent's sign
// always and at least `exponentDigits` digits: 1.234567890E-03 for (0.00123456789, 10, 2).
// Zero is 0.000000000E+00; a value that is not finite gives "NAN", "INF" or "-INF".
QString exponentText(double v, int digits, int exponentDigits);

// A number shown in a dialog field: a value that is not 0 whose magnitude is at least
// exponentFrom (1e7 unless given) or at most its inverse takes "0.00000000E+00", any other the
// field's format; a value that cannot be formatted shows the fallback.
QString formatNumber(double v, const QString& format, const QString& fallback = QStringLiteral("0"),
                     double exponentFrom = 1e7);

// A number read from a text, or why it is none. Only decimalSeparator() is the decimal point,
// whatever the locale; blanks around the number are allowed, thousands separators are not.
// "inf", "nan" and values beyond the double range are no numbers.
template <class T>
struct TConverted {
  std::optional<T> value;
  QString error;  // "'abc' is not a valid floating point value" / "... integer value"
  bool ok() const { return value.has_value(); }
};
TConverted<double> textToFloat(const QString& text);
// Decimal digits with an optional sign, within the int range.
TConverted<int> textToInt(const QString& text);

// An address as 8 upper-case hexadecimal digits (its low 32 bits).
QString pointerText(const void* p);

// "TRUE"/"FALSE" of the info dumps, "-1"/"0" of the numeric boolean lines.
QString dumpBool(bool b);
QString dumpBoolNumber(bool b);
// A dump line: the label padded with blanks to 20 characters, ": ", the value.
QString dumpLine(const QString& label, const QString& value);
