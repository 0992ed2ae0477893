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

char* formatScientific(char* out, double v) {
  v = writable(v);
  if (v == 0) v = 0;  // -0 is written as 0
  *out++ = v < 0 ? '-' : ' ';
  // "d.dddddddddddddde+XX": the correctly rounded 15-digit form.
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
  const char* e = static_cast<const char*>(std::memchr(buf, 'e', std::size_t(res.ptr - buf)));
  std::memcpy(out, buf, std::size_t(e - buf));
  out += e - buf;
  *out++ = 'E';
  *out++ = e[1];  // the exponent's sign
  const char* digits = e + 2;
  const auto n = res.ptr - digits;
  for (auto i = n; i < 4; ++i) *out++ = '0';
  std::memcpy(out, digits, std::size_t(n));
  return out + n;
}

char* formatFixed(char* out, double v) {
  v = writable(v);
  const auto res = std::to_chars(out, out + 330, v, std::chars_format::fixed, 5);
  if (res.ptr - out == 8 && std::memcmp(out, "-0.00000", 8) == 0) {
    std::memcpy(out, "0.00000", 7);
    return out + 7;
  }
  return res.ptr;
}

char* formatInt3(char* out, int v) {
  char buf[16];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  for (auto n = res.ptr - buf; n < 3; ++n) *out++ = ' ';
  std::memcpy(out, buf, std::size_t(res.ptr - buf));
  return out + (res.ptr - buf);
}

char* formatInt(char* out, int v) { return std::to_chars(out, out + 12, v).ptr; }

void appendScientific(QByteArray& out, double v) {
  char buf[32];
  out.append(buf, formatScientific(buf, v) - buf);
}

QByteArray scientific(double v) {
  QByteArray out;
  appendScientific(out, v);
  return out;
}

void appendFixed(QByteArray& out, double v) {
  char buf[340];
  out.append(buf, formatFixed(buf, v) - buf);
}

QByteArray fixed5(double v) {
  QByteArray out;
  appendFixed(out, v);
  return out;
}

void appendInt3(QByteArray& out, int v) {
  char buf[16];
  out.append(buf, formatInt3(buf, v) - buf);
}

void appendInt(QByteArray& out, int v) {
  char buf[16];
  out.append(buf, formatInt(buf, v) - buf);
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
