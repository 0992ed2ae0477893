/*
 * Checks formatFloat against tables that pair a format and a value with the exact text expected,
 * one table for each side of the format language such as rounding, grouping or scientific form.
 * Every row runs as a test of its own through the single body of NumberFormatTable, so a new case
 * needs just a new row. Inputs that are not finite, the empty format and a computed tick series
 * have plain tests after the tables. The tests share no state, so they can run singly and in any
 * order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/NumberFormat.h"

namespace {

struct FormatCase {
  // The section between semicolons is chosen by the value as rounded, not as given: -0.01 with
  // "0.0;(0.0);'zero'" rounds to 0.0 and so gives "zero", not "(0.0)".
  const char* format;
  // The nearest double to the decimal written in the row. 0.35 is stored slightly below 0.35, yet
  // "0.0" must give "0.4", so a row can tell decimal rounding from binary.
  double value;
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FormatCase; otherwise a failing row is shown as raw bytes. The value has the stream's default
// six digits: 12.345678 appears as 12.3457.
void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << '"' << c.format << "\" with " << c.value;
}

// Empty on purpose: it ties the one test body to several instantiations, whose prefixes, such as
// Thousands, can select a single table in a test filter.
class NumberFormatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormatTable, WritesTheExpectedText) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(formatFloat(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.expected));
}

// The default tick format and the cases the tick series produce.
INSTANTIATE_TEST_SUITE_P(DefaultTickFormat, NumberFormatTable, ::testing::Values(
    FormatCase{"#.#####;;0", 0, "0"},
    FormatCase{"#.#####;;0", 0.1, ".1"},
    FormatCase{"#.#####;;0", 1, "1"},
    FormatCase{"#.#####;;0", 0.1 + 0.2, ".3"},
    FormatCase{"#.#####;;0", 0 + 7 * 0.1, ".7"},
    FormatCase{"#.#####;;0", 1e-17, "0"},
    FormatCase{"#.#####;;0", -1e-17, "0"},
    FormatCase{"#.#####;;0", -0.000004, "0"},
    FormatCase{"#.#####;;0", -0.5, "-.5"},
    FormatCase{"#.#####;;0", 12.345678, "12.34568"},
    FormatCase{"#.#####;;0", 123456789012345678.0, "123456789012346000"}));

// "0" always shown, "#" only when significant, decimal point left out without decimals.
INSTANTIATE_TEST_SUITE_P(Placeholders, NumberFormatTable, ::testing::Values(
    FormatCase{"#.#####", 0, ""},
    FormatCase{"#", 0, ""},
    FormatCase{"0.0#", 2, "2.0"},
    FormatCase{"0.0#", 2.25, "2.25"},
    FormatCase{"0.###;;0", 2, "2"},
    FormatCase{"0.###;;0", 0.5, "0.5"},
    FormatCase{"0.000000", 3.14159265, "3.141593"},
    FormatCase{"0.000000", 0, "0.000000"},
    FormatCase{"0.########;;0", 0.125, "0.125"},
    FormatCase{"0.####################", 0.1, "0.1"},
    FormatCase{"00.00", 1.5, "01.50"},
    FormatCase{"0##", 5, "005"},
    FormatCase{"##0", 5, "5"},
    FormatCase{"0", 1e20, "100000000000000000000"},
    FormatCase{".00", 12.5, "12.50"},
    FormatCase{".00", 0.5, ".50"}));

// Rounding is decimal, half away from zero, at the last place the section shows.
INSTANTIATE_TEST_SUITE_P(DecimalRounding, NumberFormatTable, ::testing::Values(
    FormatCase{"0.0", 0.35, "0.4"},
    FormatCase{"0.0#", 2.345, "2.35"},
    FormatCase{"0.###;;0", 1.0005, "1.001"},
    FormatCase{"0", 2.5, "3"},
    FormatCase{"0", -2.5, "-3"},
    FormatCase{"0", 0.5, "1"},
    FormatCase{"0", 0.49, "0"},
    FormatCase{"0", -0.4, "0"},
    FormatCase{"0.00", -0.005, "-0.01"},
    FormatCase{"0.00", 9.995, "10.00"},
    FormatCase{"0.0;;0", 0.04, "0"}));

// Thousands grouping by "," anywhere before the decimal point.
INSTANTIATE_TEST_SUITE_P(Thousands, NumberFormatTable, ::testing::Values(
    FormatCase{"#,##0.00", 1234567.891, "1,234,567.89"},
    FormatCase{"#,##0", 999.5, "1,000"},
    FormatCase{"#,##0", 999, "999"},
    FormatCase{"#,##0", 0, "0"},
    FormatCase{"0,000", 12, "0,012"},
    FormatCase{"#,#", -1234, "-1,234"}));

// positive;negative;zero.
INSTANTIATE_TEST_SUITE_P(Sections, NumberFormatTable, ::testing::Values(
    FormatCase{"0.0;(0.0)", -1.25, "(1.3)"},
    FormatCase{"0.0;(0.0)", 1.25, "1.3"},
    FormatCase{"0.0;(0.0);'zero'", -0.01, "zero"},
    FormatCase{"0;(0);'z'", -0.2, "z"},
    FormatCase{"0.0;;'nil'", -2, "-2.0"},
    FormatCase{"0.0;;'nil'", 0, "nil"},
    FormatCase{"0.00;-0.00;'none'", 0, "none"},
    FormatCase{"0.00;-0.00", 0, "0.00"},
    FormatCase{"0.0;;", 0, "0.0"},
    FormatCase{"0;neg;zero;ignored", -3, "neg"}));

// Scientific form: "E+" always writes the sign, "E-" only a minus.
INSTANTIATE_TEST_SUITE_P(Scientific, NumberFormatTable, ::testing::Values(
    FormatCase{"0.00E+00", 1234.5, "1.23E+03"},
    FormatCase{"0.00E+00", 0.000123, "1.23E-04"},
    FormatCase{"0.00E+00", 0, "0.00E+00"},
    FormatCase{"0.00E-00", 1234.5, "1.23E03"},
    FormatCase{"0.00E-00", 0.00123, "1.23E-03"},
    FormatCase{"0.0e+0", 9.96, "1.0e+1"},
    FormatCase{"0.0e-0", 1.05, "1.1e0"},
    FormatCase{"#.##E+0", 1500, "1.5E+3"},
    FormatCase{"00.0E+0", 1234, "12.3E+2"},
    FormatCase{"0E+000", -5, "-5E+000"},
    FormatCase{"0.00E+0", 1e-300, "1.00E-300"}));

// Quoted text and other characters stand as they are.
INSTANTIATE_TEST_SUITE_P(Literals, NumberFormatTable, ::testing::Values(
    FormatCase{"0.0 'kg'", 3, "3.0 kg"},
    FormatCase{"\"x=\"0", 7, "x=7"},
    FormatCase{"0 'a;b'", 1, "1 a;b"},
    FormatCase{"0 '#0.E+'", 1, "1 #0.E+"},
    FormatCase{"0 %", 5, "5 %"},
    FormatCase{"0 E", 3, "3 E"},
    FormatCase{"0 'open", 2, "2 open"}));

TEST(NumberFormat, ValuesThatCannotBeRenderedGiveAnEmptyText) {
  // The third section is for zero, so NaN must not fall into it and come out as "0".
  EXPECT_EQ(formatFloat(QStringLiteral("#.#####;;0"), std::numeric_limits<double>::quiet_NaN()), QString());
  EXPECT_EQ(formatFloat(QStringLiteral("0.00"), std::numeric_limits<double>::infinity()), QString());
  EXPECT_EQ(formatFloat(QStringLiteral("0.00"), -std::numeric_limits<double>::infinity()), QString());
}

// Without a format the text switches to an exponent for large values, whereas the format "0"
// writes 1e20 with all its digits.
TEST(NumberFormat, AnEmptyFormatWritesTheGeneralFloatText) {
  EXPECT_EQ(formatFloat(QString(), 0.25), QStringLiteral("0.25"));
  EXPECT_EQ(formatFloat(QString(), -1e20), QStringLiteral("-1E20"));
}

TEST(NumberFormat, EveryTickOfADefaultSeriesReadsAsIntended) {
  // The series a frame computes as xMin + k * step must never show binary noise.
  for (int k = 0; k <= 10; ++k) {
    // Multiplying and adding leaves binary noise: for k = 6 the sum is about 0.20000000000000018,
    // which must still read ".2".
    const double v = -1 + k * 0.2;
    const QString text = formatFloat(QStringLiteral("#.#####;;0"), v);
    // The longest intended texts are those like "-.8", three characters, so any noise digit makes
    // the text too long.
    EXPECT_LE(text.size(), 3) << "k=" << k << " text=" << text.toStdString();
    // Catches a negative zero as well as a zero before the point, which "#" leaves out: -0.2 reads
    // "-.2".
    EXPECT_FALSE(text.startsWith(QStringLiteral("-0"))) << text.toStdString();
  }
  EXPECT_EQ(formatFloat(QStringLiteral("#.#####;;0"), -1 + 5 * 0.2), QStringLiteral("0"));
}

}  // namespace
