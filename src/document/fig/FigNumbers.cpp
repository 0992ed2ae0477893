#include "document/fig/FigNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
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

namespace {
// The exact powers of ten of a double.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The full parse, for every token the short way below does not take.
std::optional<double> parseRealFully(const char* begin, const char* end);

// Eight characters that are all decimal digits.
bool eightDigits(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return (v & 0xF0F0F0F0F0F0F0F0ULL) == 0x3030303030303030ULL &&
         ((v + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) == 0x3030303030303030ULL;
}

// Their value, all eight at once.
std::uint64_t eightDigitValue(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  v -= 0x3030303030303030ULL;
  v = v * 10 + (v >> 8);
  v = (((v & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
       (((v >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
      32;
  return v;
}

// The scientific form the FIG writer writes, without its leading blank: "d.ddddddddddddddE+dddd"
// with an optional "-". Answers false for any other token.
bool writerForm(const char* begin, const char* end, double& out) {
  const bool negative = end - begin == 23 && *begin == '-';
  const char* t = negative ? begin + 1 : begin;
  if (end - t != 22) return false;
  if (!isDigit(t[0]) || t[1] != '.' || (t[16] != 'E' && t[16] != 'e') || (t[17] != '+' && t[17] != '-')) return false;
  if (!eightDigits(t + 2) || !eightDigits(t + 8) || !isDigit(t[18]) || !isDigit(t[19]) || !isDigit(t[20]) ||
      !isDigit(t[21]))
    return false;
  // Fourteen decimals: eight, then the six after them (the last six of the eight at t + 8).
  const std::uint64_t high = eightDigitValue(t + 2);
  const std::uint64_t low = eightDigitValue(t + 8) - std::uint64_t((t[8] - '0') * 10 + (t[9] - '0')) * 1000000;
  const std::uint64_t mantissa = std::uint64_t(t[0] - '0') * 100000000000000ULL + high * 1000000 + low;
  int exponent = (t[18] - '0') * 1000 + (t[19] - '0') * 100 + (t[20] - '0') * 10 + (t[21] - '0');
  if (t[17] == '-') exponent = -exponent;
  if (mantissa == 0) {
    out = negative ? -0.0 : 0.0;
    return true;
  }
  const int k = exponent - 14;
  if (k < -22 || k > 22) return false;
  double v = static_cast<double>(mantissa);
  v = k < 0 ? v / kExactPowers[-k] : v * kExactPowers[k];
  out = negative ? -v : v;
  return true;
}
}  // namespace

std::optional<double> parseFigReal(const char* begin, const char* end) {
  // The short way, taken by the numbers the FIG writer writes (15 significant digits and a
  // small exponent): the digits as an integer below 2^53 and an exact power of ten of at most
  // 22 give the correctly rounded value in one multiplication or division, the value the full
  // parse gives. Anything else, well formed or not, takes the full parse.
  if (double v; writerForm(begin, end, v)) return v;
  const char* p = begin;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  std::uint64_t mantissa = 0;
  int significant = 0;
  int digits = 0;
  int scale = 0;  // the decimal exponent of the last digit taken
  bool exact = true;
  for (; p != end && isDigit(*p); ++p, ++digits) {
    if (mantissa == 0 && *p == '0') continue;
    if (significant == 19) {
      exact = false;
      continue;
    }
    mantissa = mantissa * 10 + std::uint64_t(*p - '0');
    ++significant;
  }
  if (p != end && *p == '.') {
    ++p;
    for (; p != end && isDigit(*p); ++p, ++digits) {
      if (mantissa == 0 && *p == '0') {
        --scale;
        continue;
      }
      if (significant == 19) {
        exact = false;
        continue;
      }
      mantissa = mantissa * 10 + std::uint64_t(*p - '0');
      ++significant;
      --scale;
    }
  }
  int exponent = 0;
  if (digits > 0 && p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    bool expNegative = false;
    if (p != end && (*p == '+' || *p == '-')) expNegative = *p++ == '-';
    const char* expDigits = p;
    for (; p != end && isDigit(*p); ++p)
      if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
    if (p == expDigits) exact = false;
    if (expNegative) exponent = -exponent;
  }
  if (exact && digits > 0 && p == end) {
    if (mantissa == 0) return negative ? -0.0 : 0.0;
    const int k = scale + exponent;
    if (mantissa <= (std::uint64_t(1) << 53) && k >= -22 && k <= 22) {
      double v = static_cast<double>(mantissa);
      v = k < 0 ? v / kExactPowers[-k] : v * kExactPowers[k];
      return negative ? -v : v;
    }
  }
  return parseRealFully(begin, end);
}

namespace {
std::optional<double> parseRealFully(const char* begin, const char* end) {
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
}  // namespace
