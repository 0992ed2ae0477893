#include "platform/NumberFormat.h"

#include <QStringList>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Numbers.h"
#include "platform/Screen.h"

namespace {

struct Token {
  enum Kind { Digit, Point, Exponent, Literal };
  Kind kind = Literal;
  QString text;            // Literal: the text; Exponent: "E" or "e"
  int expDigits = 0;       // Exponent: least number of exponent digits
  bool expPlus = false;    // Exponent: "+" written for exponents >= 0
};

// One section, parsed: its tokens in order and the counts of its digit places.
struct Section {
  std::vector<Token> tokens;
  int intPlaces = 0;   // digit places before the decimal point
  int minInt = 0;      // integer digits always shown (from the first "0")
  int fracPlaces = 0;  // digit places after the decimal point
  int minFrac = 0;     // decimals always shown (up to the last "0")
  bool grouping = false;
  bool scientific = false;
};

Section parseSection(const QString& s) {
  Section sec;
  bool seenPoint = false;
  int firstZeroInt = -1;
  const int n = static_cast<int>(s.size());
  auto literal = [&sec](const QString& text) {
    if (!sec.tokens.empty() && sec.tokens.back().kind == Token::Literal) {
      sec.tokens.back().text += text;
    } else {
      Token t;
      t.text = text;
      sec.tokens.push_back(t);
    }
  };
  int i = 0;
  while (i < n) {
    const QChar c = s[i];
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      int close = static_cast<int>(s.indexOf(c, i + 1));
      if (close < 0) close = n;  // an open quote runs to the end of the section
      literal(s.mid(i + 1, close - i - 1));
      i = close + 1;
      continue;
    }
    if ((c == QLatin1Char('0') || c == QLatin1Char('#')) && !sec.scientific) {
      Token t;
      t.kind = Token::Digit;
      sec.tokens.push_back(t);
      if (!seenPoint) {
        if (c == QLatin1Char('0') && firstZeroInt < 0) firstZeroInt = sec.intPlaces;
        ++sec.intPlaces;
      } else {
        ++sec.fracPlaces;
        if (c == QLatin1Char('0')) sec.minFrac = sec.fracPlaces;
      }
      ++i;
      continue;
    }
    if (c == QLatin1Char('.') && !seenPoint && !sec.scientific) {
      Token t;
      t.kind = Token::Point;
      sec.tokens.push_back(t);
      seenPoint = true;
      ++i;
      continue;
    }
    if (c == QLatin1Char(',') && !seenPoint && !sec.scientific) {
      sec.grouping = true;
      ++i;
      continue;
    }
    if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && !sec.scientific && i + 1 < n &&
        (s[i + 1] == QLatin1Char('+') || s[i + 1] == QLatin1Char('-'))) {
      Token t;
      t.kind = Token::Exponent;
      t.text = c;
      t.expPlus = s[i + 1] == QLatin1Char('+');
      int j = i + 2;
      while (j < n && s[j] == QLatin1Char('0')) ++j;
      t.expDigits = j - (i + 2);
      sec.tokens.push_back(t);
      sec.scientific = true;
      i = j;
      continue;
    }
    literal(QString(c));
    ++i;
  }
  sec.minInt = firstZeroInt < 0 ? 0 : sec.intPlaces - firstZeroInt;
  return sec;
}

// A non-negative value as decimal digits d0 d1 d2 ... meaning d0.d1d2... x 10^exp. Digits past
// the end of the string are zeros; an empty or all-zero string is the value 0.
struct Decimal {
  std::string digits;
  int exp = 0;

  bool isZero() const { return digits.find_first_not_of('0') == std::string::npos; }
  char at(int i) const {
    return (i >= 0 && i < static_cast<int>(digits.size())) ? digits[static_cast<std::size_t>(i)] : '0';
  }
};

// The value taken to 15 significant digits. The printf conversion does the binary-to-decimal
// step once; every later rounding works on these digits, so 0.35 stays 0.35 and not
// 0.34999999999999997.
Decimal toDecimal(double v) {
  Decimal d;
  if (v == 0) {
    d.digits.assign(1, '0');
    return d;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", v);
  const std::string s(buf);
  const std::size_t e = s.find('e');
  for (std::size_t i = 0; i < e; ++i)
    if (s[i] >= '0' && s[i] <= '9') d.digits += s[i];
  d.exp = std::atoi(s.c_str() + e + 1);
  return d;
}

// Keeps the first `keep` digits, rounding half away from zero on the next one.
void roundDigits(Decimal& d, int keep) {
  if (keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    d.digits.assign(1, '0');
    d.exp = 0;
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (!up) {
    if (d.isZero()) {
      d.digits.assign(1, '0');
      d.exp = 0;
    }
    return;
  }
  int i = keep - 1;
  while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
    d.digits[static_cast<std::size_t>(i)] = '0';
    --i;
  }
  if (i < 0) {
    d.digits.insert(d.digits.begin(), '1');
    ++d.exp;
  } else {
    ++d.digits[static_cast<std::size_t>(i)];
  }
}

// The digits a section shows for a value: integer digits (no leading zeros yet padded to the
// section's minimum), decimals (trimmed to its minimum) and the exponent.
struct Rendered {
  QString intDigits;
  QString fracDigits;
  int exponent = 0;
  bool zero = false;
};

Rendered render(const Section& sec, double absValue) {
  Rendered r;
  Decimal d = toDecimal(absValue);
  if (sec.scientific) {
    if (!d.isZero()) {
      roundDigits(d, sec.intPlaces + sec.fracPlaces);
      // Rounding can carry into a new leading digit; the exponent follows the digits.
      if (!d.isZero()) r.exponent = d.exp - sec.intPlaces + 1;
    }
    r.zero = d.isZero();
    if (!r.zero) {
      for (int i = 0; i < sec.intPlaces; ++i) r.intDigits += QLatin1Char(d.at(i));
      for (int j = 0; j < sec.fracPlaces; ++j) r.fracDigits += QLatin1Char(d.at(sec.intPlaces + j));
    }
  } else {
    if (!d.isZero()) roundDigits(d, d.exp + sec.fracPlaces + 1);
    r.zero = d.isZero();
    if (!r.zero) {
      for (int i = 0; i <= d.exp; ++i) r.intDigits += QLatin1Char(d.at(i));
      for (int j = 1; j <= sec.fracPlaces; ++j) r.fracDigits += QLatin1Char(d.at(d.exp + j));
    }
  }
  if (r.zero) r.fracDigits = QString(sec.fracPlaces, QLatin1Char('0'));
  while (r.intDigits.startsWith(QLatin1Char('0'))) r.intDigits.remove(0, 1);
  if (r.intDigits.size() < sec.minInt)
    r.intDigits = QString(sec.minInt - r.intDigits.size(), QLatin1Char('0')) + r.intDigits;
  while (r.fracDigits.size() > sec.minFrac && r.fracDigits.endsWith(QLatin1Char('0'))) r.fracDigits.chop(1);
  return r;
}

QString writeSection(const Section& sec, const Rendered& r) {
  QString out;
  const int n = sec.intPlaces;
  const int len = static_cast<int>(r.intDigits.size());
  // p is the digit's place counted from the right (0 = units).
  auto digit = [&](int p) {
    out += r.intDigits[len - 1 - p];
    if (sec.grouping && p > 0 && p % 3 == 0) out += QLatin1Char(',');
  };
  auto allIntDigits = [&]() {
    for (int p = len - 1; p >= 0; --p) digit(p);
  };
  int k = 0;  // integer place reached
  int j = 0;  // decimal place reached
  bool pointSeen = false;
  for (const Token& t : sec.tokens) {
    switch (t.kind) {
      case Token::Digit:
        if (!pointSeen) {
          if (k == 0) {
            // The first place takes every digit the places to its right cannot hold.
            for (int p = len - 1; p >= n - 1 && p >= 0; --p) digit(p);
          } else {
            const int p = n - 1 - k;
            if (p < len) digit(p);
          }
          ++k;
        } else {
          if (j < r.fracDigits.size()) out += r.fracDigits[j];
          ++j;
        }
        break;
      case Token::Point:
        // A format without integer places still writes the integer digits, before the point.
        if (n == 0) allIntDigits();
        pointSeen = true;
        if (!r.fracDigits.isEmpty()) out += decimalSeparator();
        break;
      case Token::Exponent: {
        if (n == 0 && !pointSeen) allIntDigits();
        out += t.text;
        if (r.exponent < 0) out += QLatin1Char('-');
        else if (t.expPlus) out += QLatin1Char('+');
        out += QString::number(std::abs(r.exponent)).rightJustified(t.expDigits, QLatin1Char('0'));
        break;
      }
      case Token::Literal:
        out += t.text;
        break;
    }
  }
  return out;
}

}  // namespace

QString formatFloat(const QString& format, double value) {
  if (!std::isfinite(value)) return QString();
  // A figure without any format still gets readable numbers.
  if (format.isEmpty()) return generalFloat(value);
  const QStringList sections = formatSections(format);
  const QString& positive = sections[0];
  const QString negative = sections.size() > 1 ? sections[1] : QString();
  const QString zero = sections.size() > 2 ? sections[2] : QString();

  const bool isNegative = value < 0;
  const bool ownNegative = isNegative && !negative.isEmpty();
  const Section sec = parseSection(ownNegative ? negative : positive);
  const Rendered r = render(sec, std::fabs(value));
  if (r.zero) {
    // Whatever rounds away to nothing is a zero, never "-0".
    const Section z = parseSection(zero.isEmpty() ? positive : zero);
    return writeSection(z, render(z, 0));
  }
  QString out = writeSection(sec, r);
  if (isNegative && !ownNegative) out.prepend(QLatin1Char('-'));
  return out;
}

QStringList formatSections(const QString& format) {
  QStringList out;
  QString current;
  QChar quote;
  for (const QChar c : format) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      quote = c;
    } else if (c == QLatin1Char(';')) {
      out << current;
      current.clear();
      continue;
    }
    current += c;
  }
  out << current;
  return out;
}
