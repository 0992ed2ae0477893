#pragma once
// The number notations of the FIG file and the strict parsing of its numeric fields.

#include <QByteArray>

#include <optional>

// The 23-character scientific form: a blank or "-", one digit, ".", 14 digits, "E", the
// exponent's sign and 4 digits (" 2.17000000000000E+0002"). Every value gives a number the
// reader takes back, so that the record around it stays whole: NaN is written as 0, and an
// infinity (or a value that 15 digits would round beyond the largest double) as
// +-1.79769313486231E+0308.
// The form-writing functions put their characters at out and answer the end; out needs room
// for 23 characters (scientific), 12 (integers) and 330 (fixed).
char* formatScientific(char* out, double v);
char* formatFixed(char* out, double v);
char* formatInt3(char* out, int v);
char* formatInt(char* out, int v);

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
