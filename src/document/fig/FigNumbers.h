#pragma once
// The number notations of the FIG file and the strict parsing of its numeric fields.

#include <QByteArray>

#include <optional>

// The 23-character scientific form: a blank or "-", one digit, ".", 14 digits, "E", the
// exponent's sign and 4 digits (" 2.17000000000000E+0002"). A value that is not a finite
// number still gives a number the reader takes: NaN is written as 0 and an infinity as
// +-9.99999999999999E+0307, so that the record around it stays whole.
void appendScientific(QByteArray& out, double v);
QByteArray scientific(double v);

// Five decimals, no leading blanks ("45.00000", "-12.50000"); not-finite values as above.
void appendFixed(QByteArray& out, double v);
QByteArray fixed5(double v);

// Right-aligned in at least three characters ("  4", " 10", "-1", "255").
void appendInt3(QByteArray& out, int v);
// Plain decimal.
void appendInt(QByteArray& out, int v);

// A whole token of a numeric field: an optional sign and decimal digits, within the 32-bit
// range. Anything else answers nothing.
std::optional<int> parseFigInt(const char* begin, const char* end);
// An optional sign, digits with an optional "." fraction (a digit on at least one side), an
// optional exponent "E"/"e" with optional sign and digits; the value must be finite. A comma is
// not a decimal separator. Anything else answers nothing.
std::optional<double> parseFigReal(const char* begin, const char* end);
