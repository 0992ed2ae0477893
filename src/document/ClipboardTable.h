#pragma once
// The rows of numbers in a text a spreadsheet or an editor put on the clipboard, as Paste turns
// them into symbols or the vertices of one line. Pure: no figure, no files, linear in the text.
//
// - Lines end at LF, CR LF or a lone CR; a leading byte-order mark is ignored; blank lines are
//   skipped wherever they are.
// - One separator serves the whole text: the tab if any line has one, else the semicolon if any
//   has one, else the comma if the text holds both commas and dots, else runs of blanks. Fields
//   are trimmed; an empty field is no number.
// - When the text holds no ".", a comma in a field is its decimal point ("1,5" is 1.5);
//   otherwise a comma is never part of a number. A number is a field in decimal notation that
//   reads whole as a finite value, the way the C library reads it in the "C" locale.
// - The lines before the first one whose first two fields are numbers are a header and are
//   skipped silently; a later line whose first two fields are not both numbers makes no row and
//   is counted.
// - A row takes the first two numbers, and the third field when it is a number; further fields
//   are ignored.

#include <QString>

#include <optional>
#include <vector>

struct TClipboardRow {
  double first = 0;
  double second = 0;
  std::optional<double> third;
};

struct TClipboardTable {
  std::vector<TClipboardRow> rows;
  // The lines after the header that made no row, counted from 1 as the text's lines are
  // (blank lines included in the count).
  std::vector<int> skippedLines;
};

TClipboardTable readClipboardTable(const QString& text);

// A field as a number by the rules above (commaIsDecimal: the text holds no "."); none when
// it is not one.
std::optional<double> clipboardNumber(QStringView field, bool commaIsDecimal);
