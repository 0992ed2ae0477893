#include "document/fig/FigNumbers.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {
// The largest magnitude whose 15-digit text still reads back as a finite number.
constexpr double kLargestWritten = 1.79769313486231e308;

double writable(double v) {
  if (std::isnan(v)) return 0;
  if (v > kLargestWritten) return kLargestWritten;
  if (v < -kLargestWritten) return -kLargestWritten;
  return v;
}
}  // namespace

void appendScientific(QByteArray& out, double v) {
  v = writable(v);
  if (v == 0) v = 0;  // -0 is written as 0
  char buf[40];
  // "d.dddddddddddddde+XX" from the shortest correctly rounded 15-digit form.
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
  const char* e = static_cast<const char*>(std::memchr(buf, 'e', std::size_t(res.ptr - buf)));
  out.append(v < 0 ? '-' : ' ');
  out.append(buf, e - buf);
  out.append('E');
  out.append(e[1]);  // the exponent's sign
  const char* digits = e + 2;
  const auto n = res.ptr - digits;
  for (auto i = n; i < 4; ++i) out.append('0');
  out.append(digits, n);
}

QByteArray scientific(double v) {
  QByteArray out;
  appendScientific(out, v);
  return out;
}

void appendFixed(QByteArray& out, double v) {
  v = writable(v);
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 5);
  if (res.ptr - buf == 8 && std::memcmp(buf, "-0.00000", 8) == 0) {
    out.append("0.00000");
    return;
  }
  out.append(buf, res.ptr - buf);
}

QByteArray fixed5(double v) {
  QByteArray out;
  appendFixed(out, v);
  return out;
}

void appendInt3(QByteArray& out, int v) {
  char buf[16];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  for (auto n = res.ptr - buf; n < 3; ++n) out.append(' ');
  out.append(buf, res.ptr - buf);
}

void appendInt(QByteArray& out, int v) {
  char buf[16];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr - buf);
}

std::optional<int> parseFigInt(const char* begin, const char* end) {
  if (begin == end) return std::nullopt;
  bool negative = false;
  if (*begin == '+' || *begin == '-') {
    negative = *begin == '-';
    ++begin;
  }
  if (begin == end) return std::nullopt;
  long long v = 0;
  for (const char* p = begin; p != end; ++p) {
    if (*p < '0' || *p > '9') return std::nullopt;
    v = v * 10 + (*p - '0');
    if (v > 2147483648LL) return std::nullopt;
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return std::nullopt;
  return static_cast<int>(v);
}

std::optional<double> parseFigReal(const char* begin, const char* end) {
  const char* p = begin;
  const bool negative = p != end && *p == '-';
  if (p != end && (*p == '+' || *p == '-')) ++p;
  const char* mantissa = p;
  // Decimal magnitude of the first significant digit, to tell overflow from underflow.
  long long magnitude = 0;
  bool significant = false;
  int digits = 0;
  for (; p != end && *p >= '0' && *p <= '9'; ++p, ++digits) {
    if (*p != '0') significant = true;
    if (significant) ++magnitude;
  }
  if (p != end && *p == '.') {
    ++p;
    for (; p != end && *p >= '0' && *p <= '9'; ++p, ++digits) {
      if (*p != '0' && !significant) significant = true;
      else if (!significant) --magnitude;
    }
  }
  if (digits == 0) return std::nullopt;
  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    bool expNegative = false;
    if (p != end && (*p == '+' || *p == '-')) expNegative = *p++ == '-';
    const char* expDigits = p;
    long long exponent = 0;
    for (; p != end && *p >= '0' && *p <= '9'; ++p)
      if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
    if (p == expDigits) return std::nullopt;
    magnitude += expNegative ? -exponent : exponent;
  }
  if (p != end) return std::nullopt;
  if (!significant) return negative ? -0.0 : 0.0;

  // from_chars takes neither a leading "+" nor a mantissa that begins with ".".
  std::string text;
  const char* first = mantissa;
  const char* last = end;
  if (*mantissa == '.') {
    text.reserve(std::size_t(end - mantissa) + 1);
    text.push_back('0');
    text.append(mantissa, end);
    first = text.data();
    last = first + text.size();
  }
  double v = 0;
  const auto res = std::from_chars(first, last, v);
  if (res.ec == std::errc::result_out_of_range) {
    // Too small is harmless and reads as 0; too large is no number the figure can use.
    if (magnitude > 0) return std::nullopt;
    return negative ? -0.0 : 0.0;
  }
  if (res.ec != std::errc() || res.ptr != last || !std::isfinite(v)) return std::nullopt;
  return negative ? -v : v;
}
