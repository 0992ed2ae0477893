#pragma once
// Number helpers used by drawing and file code.

#include <QString>

#include <cstdint>

// Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2. Every pixel computation and
// the file writers depend on it, so never use std::round for these. Values beyond the int range
// are clamped; NaN gives 0.
int roundHalfEven(double v);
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
// Drops the fraction toward zero, clamped to the int range.
int truncToInt(double v);
// Integer division truncating toward zero (C++'s own / on ints); b == 0 answers 0.
int divTrunc(int a, int b);

// The general float text: up to 15 significant digits, shortest form, "." as separator.
// Fixed notation while the decimal exponent lies in -4..14 (0.0001 stays fixed, 0.00001 is
// 1E-5), otherwise "d.dddEx" style with "E", a "-" only for negative exponents and no leading
// zeros: 1E20, 1.5E-7.
QString generalFloat(double v);

// An address as 8 upper-case hexadecimal digits (its low 32 bits).
QString pointerText(const void* p);

// "TRUE"/"FALSE" of the info dumps, "-1"/"0" of the numeric boolean lines.
QString dumpBool(bool b);
QString dumpBoolNumber(bool b);
// A dump line: the label padded with blanks to 20 characters, ": ", the value.
QString dumpLine(const QString& label, const QString& value);
