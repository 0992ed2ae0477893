#pragma once
// The record-code colouring of the FIG text editor, as plain functions: the table of codes with
// their colours and styles, and the ranges a line gets from it. A code is coloured wherever it
// stands in a line (also inside a label's text or a value), case-sensitively; the codes are
// applied in the order of the table, so where two overlap the later one's look wins.

#include <QColor>
#include <QStringList>
#include <QStringView>

#include <vector>

struct TFigHighlightStyle {
  QColor color;
  bool bold = false;
  bool italic = false;
};

// One row of the table: its codes, in order, and their look.
struct TFigHighlightRow {
  QStringList codes;
  TFigHighlightStyle style;
};

const std::vector<TFigHighlightRow>& figHighlightTable();

// One occurrence of a code in a line.
struct TFigHighlightRange {
  int start = 0;   // in UTF-16 units of the line
  int length = 6;
  int row = 0;     // its row of the table: the look
};

// Every occurrence of every code of the table in the line, in the order they are applied: by
// the code's place in the table, then from the start of the line.
std::vector<TFigHighlightRange> figHighlightRanges(QStringView line);
