// The record-code colouring of the FIG text editor as a plain function: every code of the table
// gets its row's look wherever it stands in a line, lower case never, and the ranges come in the
// order the codes are applied.
#include <gtest/gtest.h>

#include "dialogs/FigHighlight.h"

namespace {

// One coloured range as the tests compare it: its start, the text it covers and its table row. The
// defaulted comparison goes member by member, so whole vectors can be compared at once.
struct TFound {
  int start;
  QString code;
  int row;
  bool operator==(const TFound&) const = default;
};

// gtest finds this through the namespace of TFound, so a failed comparison prints starts, codes
// and rows instead of raw bytes.
void PrintTo(const TFound& f, std::ostream* os) {
  *os << "{" << f.start << ", " << f.code.toStdString() << ", row " << f.row << "}";
}

// The code is cut out of the line at the range's own start, so a range that is off by one shows up
// as the wrong text. The order is kept as returned, because the callers check it too.
std::vector<TFound> found(const QString& line) {
  std::vector<TFound> out;
  for (const TFigHighlightRange& r : figHighlightRanges(line)) {
    // TFound drops the length, so it is checked here or nowhere.
    EXPECT_EQ(r.length, 6);
    out.push_back({r.start, line.mid(r.start, r.length), r.row});
  }
  return out;
}

// Gives the first row that lists the code, or -1 when no row does.
int rowOf(const QString& code) {
  const auto& table = figHighlightTable();
  for (int row = 0; row < int(table.size()); ++row)
    if (table[std::size_t(row)].codes.contains(code)) return row;
  return -1;
}

}  // namespace

TEST(FigHighlight, TheTableHoldsTheCodesWithTheirColoursAndStylesInOrder) {
  struct Row {
    const char* first;
    int codes;
    QColor color;
    bool bold, italic;
  };
  const Row expected[] = {
      {"001FIL", 1, QColor(255, 0, 0), true, false},    {"001SYS", 43, QColor(0, 0, 128), false, false},
      {"101LIN", 1, QColor(0, 0, 255), true, false},    {"120EXP", 4, QColor(0, 0, 255), false, false},
      {"021LAB", 4, QColor(128, 0, 0), true, false},    {"531BMP", 2, QColor(0, 128, 128), true, false},
      {"100COL", 2, QColor(128, 0, 128), true, true},   {"001ALI", 3, QColor(128, 0, 0), false, true},
      {"210PEN", 1, QColor(0, 128, 0), true, true},     {"001CMD", 1, QColor(128, 128, 0), true, false},
      {"000END", 1, QColor(255, 0, 0), true, false},
  };
  const auto& table = figHighlightTable();
  // This must stop the test on a mismatch, because the loop below indexes expected by the size of
  // the table.
  ASSERT_EQ(table.size(), std::size(expected));
  for (std::size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(expected[i].first);
    EXPECT_EQ(table[i].codes.first(), QLatin1String(expected[i].first));
    EXPECT_EQ(table[i].codes.size(), expected[i].codes);
    EXPECT_EQ(table[i].style.color, expected[i].color);
    EXPECT_EQ(table[i].style.bold, expected[i].bold);
    EXPECT_EQ(table[i].style.italic, expected[i].italic);
  }
  EXPECT_EQ(table[1].codes.last(), QStringLiteral("550RCY"));
}

TEST(FigHighlight, EveryCodeOfTheTableIsFoundWhereverItStands) {
  const auto& table = figHighlightTable();
  for (int row = 0; row < int(table.size()); ++row)
    for (const QString& code : table[std::size_t(row)].codes) {
      SCOPED_TRACE(code.toStdString());
      // The code is tried at the start of a line, between two letters and at its end, so no word
      // boundary may be required around it.
      EXPECT_EQ(found(code + QStringLiteral(" 1 2")), (std::vector<TFound>{{0, code, row}}));
      EXPECT_EQ(found(QStringLiteral("x") + code + QStringLiteral("y")), (std::vector<TFound>{{1, code, row}}));
      EXPECT_EQ(found(QStringLiteral("  ") + code), (std::vector<TFound>{{2, code, row}}));
    }
}

TEST(FigHighlight, LinesGiveTheirRangesInTheOrderTheCodesAreApplied) {
  struct Case {
    const char* name;
    QString line;
    std::vector<TFound> ranges;
  };
  const Case cases[] = {
      {"a code inside a label text is coloured like the record code",
       QStringLiteral("041LAB  1  10  0  0.5 0.5 see 101LIN here"),
       {{30, "101LIN", rowOf("101LIN")}, {0, "041LAB", rowOf("041LAB")}}},
      {"lower case is never coloured", QStringLiteral("101lin 120exp 001Fil 000end"), {}},
      {"codes not in the table are plain", QStringLiteral("220EXP 701LIN 950EXP BIGLAB 101LGO"), {}},
      {"table order, then from the start of the line", QStringLiteral("000END 300COL 001FIL 100COL 001FIL"),
       {{14, "001FIL", 0}, {28, "001FIL", 0}, {21, "100COL", 6}, {7, "300COL", 6}, {0, "000END", 10}}},
      {"one code right after another", QStringLiteral("101LIN101LIN"),
       {{0, "101LIN", rowOf("101LIN")}, {6, "101LIN", rowOf("101LIN")}}},
      {"two codes sharing a character: the later in the table is applied last", QStringLiteral("001SY200RCP"),
       {{0, "001SY2", 1}, {5, "200RCP", 1}}},
      {"characters beyond Latin-1 around a code", QStringLiteral("\u20ac101FNT\u2603"), {{1, "101FNT", 7}}},
      {"a code cut by the end of the line", QStringLiteral("data 000EN"), {}},
      {"an empty line", QString(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(found(c.line), c.ranges);
  }
}
