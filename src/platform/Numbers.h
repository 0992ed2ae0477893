#pragma once
// Number helpers used by drawing and file code.

#include <QString>

#include <cstdint>

// Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2. Every pixel computation and
// the file writers depend on it, so never use std::round for these. Values beyond the int range
// are clamped.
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
