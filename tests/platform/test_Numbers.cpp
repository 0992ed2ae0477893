// Number helpers: the rounding every pixel depends on and the texts the files and dumps write.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>

#include "platform/Numbers.h"

namespace {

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
  const struct {
    int a, b, q;
  } divs[] = {{-7, 2, -3}, {7, 2, 3}, {7, -2, -3}, {-7, -2, 3}, {5, 0, 0}, {INT_MIN, -1, INT_MIN}};
  for (const auto& d : divs) EXPECT_EQ(divTrunc(d.a, d.b), d.q) << d.a << " div " << d.b;
}

// The inline rounding of the vertex pixels is the rounding of every other pixel, for halves,
// their neighbours one ulp away, and values across the int range and beyond.
TEST(Numbers, TheInlineRoundingAgreesEverywhere) {
  std::mt19937_64 rng(14);
  std::uniform_real_distribution<double> wide(-3e9, 3e9);
  std::uniform_int_distribution<int> halves(-100000, 100000);
  for (int i = 0; i < 50000; ++i) {
    const double v = wide(rng);
    const double h = halves(rng) + 0.5;
    for (double x : {v, h, std::nextafter(h, 1e300), std::nextafter(h, -1e300), std::ldexp(v, -20)})
      ASSERT_EQ(roundHalfEvenInline(x), roundHalfEven(x)) << x;
  }
  for (double x : {0.0, -0.0, 4503599627370496.0, -4503599627370496.0, 4503599627370495.5, 1e300, -1e300,
                   2147483647.5, 2147483646.5, -2147483648.5, -2147483647.5, HUGE_VAL, -HUGE_VAL, std::nan("")})
    EXPECT_EQ(roundHalfEvenInline(x), roundHalfEven(x)) << x;
}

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

TEST(Numbers, DumpTexts) {
  EXPECT_EQ(pointerText(reinterpret_cast<const void*>(std::uintptr_t{0xABCDEF})), QStringLiteral("00ABCDEF"));
  EXPECT_EQ(pointerText(nullptr), QStringLiteral("00000000"));
  const int local = 0;
  const QString own = pointerText(&local);
  EXPECT_EQ(own.size(), 8);
  EXPECT_EQ(own, own.toUpper());
  EXPECT_EQ(dumpBool(true), QStringLiteral("TRUE"));
  EXPECT_EQ(dumpBool(false), QStringLiteral("FALSE"));
  EXPECT_EQ(dumpBoolNumber(true), QStringLiteral("-1"));
  EXPECT_EQ(dumpBoolNumber(false), QStringLiteral("0"));
  EXPECT_EQ(dumpLine(QStringLiteral("  pen width"), QStringLiteral("1")),
            QStringLiteral("  pen width         : 1"));
}

}  // namespace
