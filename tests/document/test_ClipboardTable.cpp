// Rows of numbers read from clipboard text: line ends, the one separator of a text, the decimal
// comma, what a number is, the header, the skipped lines and what a row takes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "document/ClipboardTable.h"

namespace {

// The rows as text, "first second[ third]" joined by "|", and the skipped lines.
std::string rowsOf(const TClipboardTable& t) {
  std::string out;
  for (const TClipboardRow& r : t.rows) {
    if (!out.empty()) out += '|';
    out += QString::number(r.first, 'g', 17).toStdString() + ' ' + QString::number(r.second, 'g', 17).toStdString();
    if (r.third) out += ' ' + QString::number(*r.third, 'g', 17).toStdString();
  }
  return out;
}

std::string skippedOf(const TClipboardTable& t) {
  std::string out;
  for (int n : t.skippedLines) out += (out.empty() ? "" : ",") + std::to_string(n);
  return out;
}

struct TableCase {
  const char* what;
  QString text;
  const char* rows;
  const char* skipped;
};

}  // namespace

TEST(ClipboardTable, EachRuleAndACaseThatBreaksIt) {
  const QChar bom(0xFEFF);
  const TableCase cases[] = {
      // Line ends: LF, CR LF, a lone CR; blank lines anywhere; an empty last line makes nothing.
      {"LF", "1\t2\n3\t4\n", "1 2|3 4", ""},
      {"CR LF", "1\t2\r\n3\t4\r\n", "1 2|3 4", ""},
      {"lone CR", "1\t2\r3\t4", "1 2|3 4", ""},
      {"CR CR LF is a blank line and a line end", "1\t2\r\r\n3\t4", "1 2|3 4", ""},
      {"blank lines anywhere", "\n\n1 2\n\n   \n3 4\n\n", "1 2|3 4", ""},
      {"byte-order mark", QString(bom) + "1\t2", "1 2", ""},
      {"a mark inside is no number", "1\t2\n" + QString(bom) + "3\t4", "1 2", "2"},
      // One separator: tab over semicolon over comma (with dots) over blanks.
      {"tab wins over blanks", "1 5\t2\n3\t4", "3 4", ""},
      {"tab: an empty field is no number", "x\ty\n1\t\t2\n3\t4", "3 4", ""},
      {"tab with the empty field after the header", "1\t2\n1\t\t2", "1 2", "2"},
      {"semicolon", "1.5;2.5\n3;4", "1.5 2.5|3 4", ""},
      {"semicolon over a comma", "1,5;2,5", "1.5 2.5", ""},
      {"comma with dots", "1.5,2.5,3.5", "1.5 2.5 3.5", ""},
      {"comma and dots: the comma is no decimal point", "1,5 2.5", "", ""},
      {"blanks, runs of them", "  1    2   3  ", "1 2 3", ""},
      {"trimmed fields", "1 ;  2 ", "1 2", ""},
      // The decimal comma, only where the text holds no dot.
      {"decimal comma", "1,5 2,25", "1.5 2.25", ""},
      {"decimal comma with tabs", "1,5\t-2,5\t0,5", "1.5 -2.5 0.5", ""},
      {"two commas are no number", "1,2,3 4", "", ""},
      {"one dot elsewhere turns the comma off", "1,5 2\nx.y", "", ""},
      // What a number is.
      {"exponents and signs", "1e3 -2.5E-1\n+4 .5\n5. 6", "1000 -0.25|4 0.5|5 6", ""},
      {"hexadecimal is no number", "0x10 1\n2 3", "2 3", ""},
      {"infinity and nan are no numbers", "inf 1\nnan 2\n1e999 3\n4 5", "4 5", ""},
      {"a tiny value reads as zero", "1e-999 2", "0 2", ""},
      {"letters after digits", "12abc 3\n1 2", "1 2", ""},
      {"a sign alone", "- 1\n1 2", "1 2", ""},
      {"two signs", "+-1 2\n1 2", "1 2", ""},
      // The header is skipped silently; later lines are counted with their line numbers.
      {"header of two lines", "Temperature\tPressure\nK\tbar\n300\t1\n400\t2", "300 1|400 2", ""},
      {"one-word line after the data", "1 2\nliquid\n3 4\n\nend", "1 2|3 4", "2,5"},
      {"a row needs two numbers", "1\n2 3\n4", "2 3", "3"},
      // A row: the first two numbers, a third when it is one, nothing more.
      {"third field not a number", "1 2 x", "1 2", ""},
      {"fourth field ignored", "1 2 3 4 5", "1 2 3", ""},
      {"third empty between tabs", "1\t2\t\t4", "1 2", ""},
      // Nothing at all.
      {"empty text", "", "", ""},
      {"only a mark and blank lines", QString(bom) + "\r\n\r\n", "", ""},
      {"only words", "a b\nc d", "", ""},
  };
  for (const TableCase& c : cases) {
    const TClipboardTable t = readClipboardTable(c.text);
    EXPECT_EQ(rowsOf(t), c.rows) << c.what;
    EXPECT_EQ(skippedOf(t), c.skipped) << c.what;
  }
}

TEST(ClipboardTable, NumbersAreReadAsTheCLibraryReadsThemInTheCLocale) {
  struct Case {
    const char* field;
    bool commaIsDecimal;
    double value;  // NaN: no number
  };
  const double no = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"0.1", false, 0.1},   {"-0", false, -0.0},          {"1e308", false, 1e308}, {"1.7976931348623157e308", false, 1.7976931348623157e308},
      {"2e308", false, no},  {"1,5", false, no},           {"1,5", true, 1.5},      {"4.9e-324", false, 4.9e-324},
      {" 7 ", false, 7},     {"7 8", false, no},           {"", false, no},         {"1e", false, no},
      {"e5", false, no},     {".", false, no},             {"++1", false, no},      {"0012", false, 12},
      {"1.5e+2", false, 150}, {"\xd9\xa3", false, no},  // an Arabic-Indic digit
  };
  for (const Case& c : cases) {
    const std::optional<double> v = clipboardNumber(QString::fromUtf8(c.field), c.commaIsDecimal);
    if (std::isnan(c.value)) {
      EXPECT_FALSE(v.has_value()) << c.field;
    } else {
      ASSERT_TRUE(v.has_value()) << c.field;
      EXPECT_EQ(*v, c.value) << c.field;
      EXPECT_EQ(std::signbit(*v), std::signbit(c.value)) << c.field;
    }
  }
}

TEST(ClipboardTable, ALongColumnIsReadWhole) {
  // Linear work: a quadratic reader would not finish this in the suite's time.
  QString text;
  text.reserve(12 * 200000);
  for (int i = 0; i < 200000; ++i) text += QString::number(i) + QStringLiteral("\t0.5\n");
  text += QStringLiteral("tail\n");
  const TClipboardTable t = readClipboardTable(text);
  ASSERT_EQ(t.rows.size(), 200000u);
  EXPECT_EQ(t.rows.back().first, 199999);
  EXPECT_EQ(skippedOf(t), "200001");
}
