// The FIG file's notations: the three ways numbers are written, the strict parsing of numeric
// fields, and the Windows-1252 character set with its round trip.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "document/fig/FigCodec.h"
#include "document/fig/FigInput.h"
#include "document/fig/FigNumbers.h"

// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
std::optional<double> real(const char* s) { return parseFigReal(s, s + std::strlen(s)); }
std::optional<int> integer(const char* s) { return parseFigInt(s, s + std::strlen(s)); }
}  // namespace

TEST(FigNumbers, ScientificFormHas23CharactersAndFourExponentDigits) {
  struct Case {
    double value;
    const char* text;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {217, " 2.17000000000000E+0002"},
      {-0.01, "-1.00000000000000E-0002"},
      {0, " 0.00000000000000E+0000"},
      {-0.0, " 0.00000000000000E+0000"},
      {0.3, " 3.00000000000000E-0001"},
      {1.5e-300, " 1.50000000000000E-0300"},
      {-1.7976931348623157e308, "-1.79769313486231E+0308"},
      {1.234567890123456789, " 1.23456789012346E+0000"},
      // Not a number and infinities still give numbers that read back.
      {std::nan(""), " 0.00000000000000E+0000"},
      {inf, " 1.79769313486231E+0308"},
      {-inf, "-1.79769313486231E+0308"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scientific(c.value), QByteArray(c.text)) << c.value;
    EXPECT_EQ(scientific(c.value).size(), 23);
    const QByteArray t = scientific(c.value);
    EXPECT_TRUE(real(t.trimmed().constData()).has_value()) << t.constData();
  }
}

TEST(FigNumbers, FixedAndThreeDigitForms) {
  EXPECT_EQ(fixed5(0), QByteArray("0.00000"));
  EXPECT_EQ(fixed5(45), QByteArray("45.00000"));
  EXPECT_EQ(fixed5(-12.5), QByteArray("-12.50000"));
  EXPECT_EQ(fixed5(-0.000001), QByteArray("0.00000"));
  EXPECT_EQ(fixed5(std::nan("")), QByteArray("0.00000"));
  QByteArray out;
  for (int v : {4, 10, 255, -1, 1000}) {
    appendInt3(out, v);
    out.append('|');
  }
  EXPECT_EQ(out, QByteArray("  4| 10|255| -1|1000|"));
}

TEST(FigNumbers, ScientificTextReadsBackToTheSameText) {
  for (double v : {0.1, 1.0 / 3, 2.17e2, -6.02214076e23, 1e-5, 327.5}) {
    const QByteArray t = scientific(v);
    const auto back = real(t.trimmed().constData());
    ASSERT_TRUE(back);
    EXPECT_EQ(scientific(*back), t);
  }
}

TEST(FigNumbers, NumericFieldsAreParsedStrictly) {
  EXPECT_EQ(real("1"), 1.0);
  EXPECT_EQ(real("-0.5"), -0.5);
  EXPECT_EQ(real("+2.5E-3"), 2.5e-3);
  EXPECT_EQ(real(".5"), 0.5);
  EXPECT_EQ(real("5."), 5.0);
  EXPECT_EQ(real("1.50000000000000E+0000"), 1.5);
  EXPECT_EQ(real("1e-400"), 0.0);  // too small reads as 0
  for (const char* bad : {"", "x", "1,5", "1.2.3", "1e", "e5", "-", ".", "nan", "inf", "1e400", "0x10", "12a"})
    EXPECT_FALSE(real(bad)) << bad;

  EXPECT_EQ(integer("0"), 0);
  EXPECT_EQ(integer("-1"), -1);
  EXPECT_EQ(integer("+7"), 7);
  EXPECT_EQ(integer("2147483647"), 2147483647);
  EXPECT_EQ(integer("-2147483648"), std::numeric_limits<int>::min());
  for (const char* bad : {"", "-", "1.0", "2147483648", "99999999999999999999", "1e3", "$1F", "x"})
    EXPECT_FALSE(integer(bad)) << bad;
}

// The short ways of reading a number give the value the full conversion gives, bit for bit:
// numbers in the writer's form over the whole range of exponents, short decimals, and forms
// close to the short way's edges (19 digits, 2^53, ten to the 22nd).
TEST(FigNumbers, NumbersReadExactlyAsTheFullConversionReadsThem) {
  auto full = [](const std::string& t) {
    double v = 0;
    const char* b = t.data();
    if (*b == '+') ++b;
    std::from_chars(b, t.data() + t.size(), v);
    return v;
  };
  auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  std::mt19937_64 rng(14);
  std::uniform_real_distribution<double> mantissa(1, 10);
  std::uniform_int_distribution<int> exponent(-40, 40);
  std::uniform_int_distribution<std::uint64_t> digits(0, 9999999999999999999ULL);
  for (int i = 0; i < 30000; ++i) {
    const double v = (i % 2 ? -1 : 1) * mantissa(rng) * std::pow(10.0, exponent(rng));
    char buf[32];
    const std::string written(buf + 1, formatScientific(buf, v));  // without the leading blank
    const auto got = parseFigReal(written.data(), written.data() + written.size());
    ASSERT_TRUE(got) << written;
    ASSERT_TRUE(same(*got, full(written))) << written;
    for (const std::string& t : {std::to_string(digits(rng)), std::to_string(digits(rng) % 100000) + "." +
                                                                   std::to_string(digits(rng) % 1000000000),
                                 "0." + std::to_string(digits(rng)) + "e-7", std::to_string(digits(rng) % 1000) + "E21"}) {
      const auto r = parseFigReal(t.data(), t.data() + t.size());
      ASSERT_TRUE(r) << t;
      ASSERT_TRUE(same(*r, full(t))) << t;
    }
  }
  for (const char* t : {"9007199254740992", "9007199254740993", "9007199254740993e0", "1e22", "1e23",
                        "12345678901234567890", "0.1234567890123456789", "-0.0", "+5", "4.9406564584124654E-324",
                        "1.00000000000000E-0023", "9.99999999999999E+0036", "-0.00000000000000E+0000"}) {
    const auto r = parseFigReal(t, t + std::strlen(t));
    ASSERT_TRUE(r) << t;
    EXPECT_TRUE(same(*r, full(t))) << t;
  }
  // Near misses of the writer's form are read as anything else is, or refused.
  EXPECT_EQ(real("1.00000000000000E+00a1"), std::nullopt);
  EXPECT_EQ(real("1.0000000000000xE+0001"), std::nullopt);
  EXPECT_EQ(real("1,00000000000000E+0001"), std::nullopt);
  EXPECT_EQ(real("1.00000000000000E+0001 "), std::nullopt);
  EXPECT_EQ(real("1.00000000000000E0001"), 10.0);
}

TEST(FigCodec, TextsOutsideTheCodePageOrWithLineEndsStayOneRecord) {
  // A character the code page cannot hold becomes one "?", a surrogate pair too, so that the
  // piece lengths of a rich label stay right.
  const QString text = QStringLiteral("α\U0001F600b\r\nc\td");
  EXPECT_EQ(figSafeText(text), QStringLiteral("??b  c\td"));
  EXPECT_EQ(encodeCp1252(QStringLiteral("α\U0001F600")), QByteArray("??"));
  EXPECT_EQ(figSafeLine(QStringLiteral("a\x01\tb\nc")), QStringLiteral("a\x01\tb c"));
}

TEST(FigInput, NumbersCrossLinesWhileCodesTextsAndCharactersDoNot) {
  TFigInput in(QByteArray("040LIM 0 1\r\n  2 3 rest\r\nABCDEFGH\nCR\rLF\nxy"));
  EXPECT_EQ(in.readCode(), QByteArray("040LIM"));
  EXPECT_EQ(in.readReal(), 0.0);
  EXPECT_EQ(in.readReal(), 1.0);
  EXPECT_EQ(in.readInt(), 2);
  EXPECT_EQ(in.readReal(), 3.0);
  EXPECT_EQ(in.readText(), QStringLiteral(" rest"));
  in.skipLine();
  EXPECT_EQ(in.readCode(), QByteArray("ABCDEF"));
  EXPECT_EQ(in.readChars(5), QStringLiteral("GH"));
  in.skipLine();
  EXPECT_EQ(in.readRawLine(), QByteArray("CR"));  // a lone CR ends a line too
  EXPECT_EQ(in.readRawLine(), QByteArray("LF"));
  EXPECT_EQ(in.readCode(), QByteArray("xy"));
  EXPECT_TRUE(in.atEnd());
  EXPECT_THROW(in.readInt(), TFigReadError);
}

TEST(FigInput, AMalformedNumberIsConsumedAndReported) {
  TFigInput in(QByteArray("1 x 2"));
  EXPECT_EQ(in.readInt(), 1);
  try {
    in.readInt();
    FAIL() << "no error";
  } catch (const TFigReadError& e) {
    EXPECT_STREQ(e.what(), "Invalid numeric input");
  }
  EXPECT_EQ(in.readText(), QStringLiteral(" 2"));
}
