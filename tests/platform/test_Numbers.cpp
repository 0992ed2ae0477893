// Number helpers: the rounding every pixel depends on, the texts the files, dumps and dialogs
// write, and the one conversion of typed text to numbers.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

#include "platform/NumberFormat.h"
#include "platform/Numbers.h"
#include "platform/Screen.h"
#include "support/GermanLocale.h"
#include "support/SeparatorScope.h"

namespace {

// Halves go to the even neighbour (2.5 to 2, 3.5 to 4), while truncation drops the fraction
// towards zero (-2.6 to -2). Values beyond the int range are held at its ends and NaN gives 0; a
// plain cast would be undefined for these.
TEST(Numbers, RoundHalfEvenTruncAndDiv) {
  const struct {
    double v;
    int rounded, truncated;
  } cases[] = {{2.5, 2, 2},    {3.5, 4, 3},   {-2.5, -2, -2}, {0.5, 0, 0},   {1.5, 2, 1},
               {-1.5, -2, -1}, {1.32, 1, 1},  {2.6, 3, 2},    {-2.6, -3, -2}, {-0.4, 0, 0},
               {1e12, INT_MAX, INT_MAX},      {-1e12, INT_MIN, INT_MIN},       {NAN, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(roundHalfEven(c.v), c.rounded) << c.v;
    EXPECT_EQ(roundHalfEvenInline(c.v), c.rounded) << c.v;
    EXPECT_EQ(truncToInt(c.v), c.truncated) << c.v;
  }
  // Quotients are cut towards zero, so -7 by 2 is -3. The last two rows are undefined with the
  // built-in operator: a zero divisor must give 0, and INT_MIN by -1, whose true quotient is one
  // above INT_MAX, must stay INT_MIN.
  const struct {
    int a, b, q;
  } divs[] = {{-7, 2, -3}, {7, 2, 3}, {7, -2, -3}, {-7, -2, 3}, {5, 0, 0}, {INT_MIN, -1, INT_MIN}};
  for (const auto& d : divs) EXPECT_EQ(divTrunc(d.a, d.b), d.q) << d.a << " div " << d.b;
}

// The inline rounding and holding of the vertex pixels is that of every other pixel, for
// halves, their neighbours one ulp away, and values across the int range and beyond.
TEST(Numbers, TheInlineRoundingAgreesEverywhere) {
  // The fixed seed repeats the same values on each run with the same standard library, so a
  // failure can be reproduced.
  std::mt19937_64 rng(14);
  // Wider than the int range of about 2.147e9 on both sides, so more than a quarter of the values
  // have to be held at a limit.
  std::uniform_real_distribution<double> wide(-3e9, 3e9);
  std::uniform_int_distribution<int> halves(-100000, 100000);
  for (int i = 0; i < 50000; ++i) {
    const double v = wide(rng);
    const double h = halves(rng) + 0.5;
    // One ulp decides a tie: 2.5 goes to 2, but the next double above it goes to 3. Scaling by
    // 2^-20 brings the wide values down to below about 2862, where they have many fraction bits.
    for (double x : {v, h, std::nextafter(h, 1e300), std::nextafter(h, -1e300), std::ldexp(v, -20)}) {
      // Stops at the first disagreement, as the loops make 250000 passes and could otherwise flood
      // the output.
      ASSERT_EQ(roundHalfEvenInline(x), roundHalfEven(x)) << x;
      ASSERT_EQ(saturatedPixelInline(x), saturatedPixel(x)) << x;
    }
  }
  // 4503599627370496 is 2^52, from where doubles have no fraction, and the value half below it is
  // the last that has one. 2147483647.5 would round to 2147483648, which no int holds, while
  // 2147483646.5 still rounds to an int.
  for (double x : {0.0, -0.0, 4503599627370496.0, -4503599627370496.0, 4503599627370495.5, 1e300, -1e300,
                   2147483647.5, 2147483646.5, -2147483648.5, -2147483647.5, HUGE_VAL, -HUGE_VAL, std::nan("")}) {
    EXPECT_EQ(roundHalfEvenInline(x), roundHalfEven(x)) << x;
    EXPECT_EQ(saturatedPixelInline(x), saturatedPixel(x)) << x;
  }
  // Pins the result itself, since the checks above only compare the two forms with each other.
  EXPECT_EQ(saturatedPixelInline(kPixelLimit + 0.5), kPixelLimit);
}

// Trailing zeros are dropped, and the plain form holds as long as fifteen digits suffice:
// 123456789012345 stays plain, 1e15 becomes "1E15". On the small side 0.0001 is still plain and
// 0.00001 is "1E-5". The exponent has neither a plus sign nor leading zeros.
TEST(Numbers, GeneralFloatIsTheShortestFormOfFifteenDigits) {
  const struct {
    double v;
    const char* text;
  } cases[] = {
      {0, "0"},
      {0.1, "0.1"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {1e20, "1E20"},
      {1.5e-7, "1.5E-7"},
      {123456789012345, "123456789012345"},
      {1e15, "1E15"},
      {1234567890123456, "1.23456789012346E15"},
      {-2.5, "-2.5"},
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {-0.00012, "-0.00012"},
      {100, "100"},
      {217, "217"},
      {0.35, "0.35"},
      {9.9999999999999999, "10"},
      {-1e-300, "-1E-300"},
  };
  for (const auto& c : cases) EXPECT_EQ(generalFloat(c.v), QString::fromLatin1(c.text)) << c.v;
}

// The digit count sets both the rounding and the point where the exponent form begins, and the
// form is chosen after rounding: 99999999.5 with 8 digits rounds up to nine digits and so gives
// "1E8". Unlike in formatFloat, which turns 0.35 into "0.4", the binary value decides a half here.
TEST(Numbers, GeneralFloatWithFewerDigits) {
  const struct {
    double v;
    int digits;
    const char* text;
  } cases[] = {
      {0, 8, "0"},
      {1.0 / 3, 8, "0.33333333"},
      {2.0 / 3, 8, "0.66666667"},
      {12345678, 8, "12345678"},
      {123456789, 8, "1.2345679E8"},
      {99999999.5, 8, "1E8"},
      {-0.000123456789, 8, "-0.00012345679"},
      {0.00001234, 8, "1.234E-5"},
      {217.25, 3, "217"},
      {0.35, 1, "0.3"},  // 0.35 is 0.34999... in binary
      {1.0 / 3, 15, "0.333333333333333"},
      {0.1, 17, "0.10000000000000001"},
      {NAN, 8, "NAN"},
      {-INFINITY, 8, "-INF"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(generalFloatDigits(c.v, c.digits), QString::fromLatin1(c.text)) << c.v << " with " << c.digits;
}

TEST(Numbers, ExponentTextHasAFixedNumberOfDigitsAndASignedExponent) {
  const struct {
    double v;
    // The first number counts all significant digits, including the one before the point; the
    // second is the least width of the exponent. With 10 and 2, 9.99999999999 rounds up and
    // carries into the exponent, giving "1.000000000E+01". With a single digit the decimal point
    // goes too, as in "2E-5".
    int digits, exponentDigits;
    const char* text;
  } cases[] = {
      {0.00123456789, 10, 2, "1.234567890E-03"},
      {0.00123456789, 12, 3, "1.23456789000E-003"},
      {1, 10, 2, "1.000000000E+00"},
      {0, 10, 2, "0.000000000E+00"},
      {-0.0, 10, 2, "0.000000000E+00"},
      {-98765.4321, 10, 2, "-9.876543210E+04"},
      {1e-75, 10, 2, "1.000000000E-75"},
      {1.5e300, 10, 2, "1.500000000E+300"},  // more exponent digits when needed
      {9.99999999999, 10, 2, "1.000000000E+01"},
      {2.4e-5, 1, 1, "2E-5"},
      {NAN, 10, 2, "NAN"},
      {INFINITY, 10, 2, "INF"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(exponentText(c.v, c.digits, c.exponentDigits), QString::fromLatin1(c.text)) << c.v;
}

// The given format applies to zero and to ordinary magnitudes. Both limits already belong to the
// exponent form: 1e7 and 1e-7 take it, while 9999999 does not. That form has nine significant
// digits whatever the format says.
TEST(Numbers, FormatNumberTakesTheExponentFormForHugeAndTinyValues) {
  const QString coordinates = QStringLiteral("0.########;;0");
  const struct {
    double v;
    const char* format;
    const char* text;
  } cases[] = {
      {12345678, "0.########;;0", "1.23456780E+07"},
      {0.00000005, "0.########;;0", "5.00000000E-08"},
      {1e7, "0.########;;0", "1.00000000E+07"},
      {9999999, "0.########;;0", "9999999"},
      {1e-7, "0.########;;0", "1.00000000E-07"},
      {-12345678, "0.########;;0", "-1.23456780E+07"},
      {0, "0.########;;0", "0"},
      {2.5, "0.########;;0", "2.5"},
      {0.0000123456789, "0.########;;0", "0.00001235"},
      {-0.5, "0.###;;0", "-0.5"},
      {45, "0.###;;0", "45"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(formatNumber(c.v, QString::fromLatin1(c.format)), QString::fromLatin1(c.text)) << c.v;
  // Values that are not finite give a fallback text, "0" unless the third argument names another,
  // where formatFloat gives an empty text.
  EXPECT_EQ(formatNumber(NAN, coordinates), QStringLiteral("0"));
  EXPECT_EQ(formatNumber(INFINITY, coordinates), QStringLiteral("0"));
  EXPECT_EQ(formatNumber(NAN, QStringLiteral("0.000"), QStringLiteral("1.000")), QStringLiteral("1.000"));
}

// Blanks around the number are ignored, but the rest must be a complete decimal number: "1e+" and
// "1 2" fail, ".5" and "5." pass. Grouping is refused rather than skipped, so "1,000" cannot turn
// into 1 or 1000. Too large is an error, too small is 0.
TEST(Numbers, TextToFloatTakesOnlyTheProgramsSeparator) {
  const struct {
    char separator;
    const char* text;
    bool ok;
    // Compared only when ok is true; the 0 in the refused rows is a filler.
    double value;
  } cases[] = {
      {'.', "0.5", true, 0.5},
      {'.', "  -2.5e3 ", true, -2500},
      {'.', "+1E-2", true, 0.01},
      {'.', ".5", true, 0.5},
      {'.', "5.", true, 5},
      {'.', "\t12\n", true, 12},
      {'.', "0.0000123456789", true, 0.0000123456789},
      {'.', "1e-400", true, 0},  // below the smallest double: 0, not an error
      {'.', "1.7976931348623157e308", true, 1.7976931348623157e308},
      {'.', "0,5", false, 0},
      {'.', "1,000", false, 0},
      {'.', "abc", false, 0},
      {'.', "", false, 0},
      {'.', "   ", false, 0},
      {'.', ".", false, 0},
      {'.', "-", false, 0},
      {'.', "1e", false, 0},
      {'.', "1e+", false, 0},
      {'.', "e5", false, 0},
      {'.', "1.2.3", false, 0},
      {'.', "1 2", false, 0},
      {'.', "0x10", false, 0},
      {'.', "inf", false, 0},
      {'.', "-INF", false, 0},
      {'.', "infinity", false, 0},
      {'.', "nan", false, 0},
      {'.', "1e309", false, 0},
      {'.', "-1e99999999999", false, 0},
      {'.', "1e-99999999999", true, 0},
      {',', "0,5", true, 0.5},
      {',', "-1,25E2", true, -125},
      {',', "0.5", false, 0},
  };
  for (const auto& c : cases) {
    // Has to be a named object: a temporary would end with its own statement, before textToFloat
    // reads the separator.
    SeparatorScope separator(QLatin1Char(c.separator));
    const QString text = QString::fromLatin1(c.text);
    const TConverted<double> r = textToFloat(text);
    SCOPED_TRACE(std::string("'") + c.text + "' with '" + c.separator + "'");
    // Ends the test on a mismatch, because *r.value may only be read when there is a value.
    ASSERT_EQ(r.ok(), c.ok);
    if (c.ok) {
      // Compared without tolerance, so the parsed double must be the very one the compiler makes
      // from the same literal.
      EXPECT_EQ(*r.value, c.value);
      EXPECT_TRUE(r.error.isEmpty());
    } else {
      // The message quotes the text as typed, blanks included, although parsing ignores them.
      EXPECT_EQ(r.error, QLatin1Char('\'') + text + QStringLiteral("' is not a valid floating point value"));
    }
  }
  EXPECT_EQ(textToFloat(QStringLiteral("abc")).error, QStringLiteral("'abc' is not a valid floating point value"));
}

// One step beyond either end of the int range is an error instead of a wrapped or held value.
// Whole numbers in another notation, such as "1.0" and "1e2", are refused as well.
TEST(Numbers, TextToIntTakesDecimalDigitsInTheIntRange) {
  const struct {
    const char* text;
    bool ok;
    int value;
  } cases[] = {
      {"10", true, 10},   {" -7 ", true, -7},        {"+8", true, 8},          {"007", true, 7},
      {"2147483647", true, INT_MAX},                  {"-2147483648", true, INT_MIN},
      {"2147483648", false, 0},                       {"-2147483649", false, 0},
      {"99999999999999999999", false, 0},             {"abc", false, 0},
      {"", false, 0},     {"-", false, 0},           {"1.0", false, 0},        {"1e2", false, 0},
      {"0x1F", false, 0}, {"$1F", false, 0},         {"1 2", false, 0},        {"12pt", false, 0},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromLatin1(c.text);
    const TConverted<int> r = textToInt(text);
    SCOPED_TRACE(c.text);
    ASSERT_EQ(r.ok(), c.ok);
    if (c.ok)
      EXPECT_EQ(*r.value, c.value);
    else
      EXPECT_EQ(r.error, QLatin1Char('\'') + text + QStringLiteral("' is not a valid integer value"));
  }
  EXPECT_EQ(textToInt(QStringLiteral("abc")).error, QStringLiteral("'abc' is not a valid integer value"));
}

// A comma as the system's decimal point must reach neither parsing nor writing.
TEST(Numbers, AGermanSystemLocaleChangesNoNumberText) {
  TGermanLocale german;
  // Skips where the locale cannot be had, since the checks below would then pass without proving
  // anything.
  if (!german.active()) GTEST_SKIP() << german.reason().toStdString();
  char probe[16];
  // Qt and the C library keep separate locales, so each is probed for the comma before the checks
  // count.
  std::snprintf(probe, sizeof probe, "%.1f", 0.5);
  ASSERT_STREQ(probe, "0,5") << "the C library does not use the German locale";
  ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));

  EXPECT_EQ(textToFloat(QStringLiteral("0.5")).value, std::optional<double>(0.5));
  EXPECT_FALSE(textToFloat(QStringLiteral("0,5")).ok());
  // This is how German writes 1000.5; likewise "1.000" below is a German thousand and must not be
  // read as 1000 or 1.
  EXPECT_FALSE(textToFloat(QStringLiteral("1.000,5")).ok());
  EXPECT_EQ(textToInt(QStringLiteral("1000")).value, std::optional<int>(1000));
  EXPECT_FALSE(textToInt(QStringLiteral("1.000")).ok());

  EXPECT_EQ(generalFloat(1.5), QStringLiteral("1.5"));
  EXPECT_EQ(generalFloat(1.5e-7), QStringLiteral("1.5E-7"));
  EXPECT_EQ(generalFloatDigits(1.0 / 3, 8), QStringLiteral("0.33333333"));
  EXPECT_EQ(exponentText(0.00123456789, 10, 2), QStringLiteral("1.234567890E-03"));
  EXPECT_EQ(formatNumber(2.5, QStringLiteral("0.########;;0")), QStringLiteral("2.5"));
  EXPECT_EQ(formatNumber(12345678, QStringLiteral("0.########;;0")), QStringLiteral("1.23456780E+07"));
  // The comma groups and the point separates decimals, as in the format; German habits would give
  // "1.234,50".
  EXPECT_EQ(formatFloat(QStringLiteral("#,##0.00"), 1234.5), QStringLiteral("1,234.50"));
}

TEST(Numbers, DumpTexts) {
  EXPECT_EQ(pointerText(reinterpret_cast<const void*>(std::uintptr_t{0xABCDEF})), QStringLiteral("00ABCDEF"));
  EXPECT_EQ(pointerText(nullptr), QStringLiteral("00000000"));
  const int local = 0;
  const QString own = pointerText(&local);
  // Addresses in a 64-bit process can need more than eight hex digits, yet the text keeps to
  // eight, so different pointers may read alike in a dump.
  EXPECT_EQ(own.size(), 8);
  EXPECT_EQ(own, own.toUpper());
  EXPECT_EQ(dumpBool(true), QStringLiteral("TRUE"));
  EXPECT_EQ(dumpBool(false), QStringLiteral("FALSE"));
  EXPECT_EQ(dumpBoolNumber(true), QStringLiteral("-1"));
  EXPECT_EQ(dumpBoolNumber(false), QStringLiteral("0"));
  // The name, its indent included, is padded to 20 characters before the colon: 11 for "  pen
  // width" and 9 blanks, which lines up the values of a dump.
  EXPECT_EQ(dumpLine(QStringLiteral("  pen width"), QStringLiteral("1")),
            QStringLiteral("  pen width         : 1"));
}

}  // namespace
