#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {
int clampToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}
}  // namespace

int roundHalfEven(double v) { return clampToInt(std::nearbyint(v)); }

int saturatedPixel(double v) {
  if (std::isnan(v)) return 0;
  return roundHalfEven(std::clamp(v, -double(kPixelLimit), double(kPixelLimit)));
}

int saturatedPixelSize(double v) {
  if (std::isnan(v)) return 0;
  return roundHalfEven(std::clamp(v, -double(kPixelSizeLimit), double(kPixelSizeLimit)));
}

int truncToInt(double v) { return clampToInt(std::trunc(v)); }

int divTrunc(int a, int b) {
  if (b == 0) return 0;
  if (b == -1) return a == std::numeric_limits<int>::min() ? a : -a;
  return a / b;
}

QString generalFloat(double v) {
  if (std::isnan(v)) return QStringLiteral("NAN");
  if (std::isinf(v)) return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  if (v == 0) return QStringLiteral("0");
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", v);  // 15 significant digits, exponent after 'e'
  QString s = QString::fromLatin1(buf);
  const int ePos = s.indexOf(QLatin1Char('e'));
  QString mant = s.left(ePos);
  const int exp = s.mid(ePos + 1).toInt();
  const bool neg = mant.startsWith(QLatin1Char('-'));
  if (neg) mant.remove(0, 1);
  QString digits = mant;
  digits.remove(QLatin1Char('.'));
  while (digits.size() > 1 && digits.endsWith(QLatin1Char('0'))) digits.chop(1);
  QString out;
  if (exp >= -4 && exp < 15) {
    if (exp >= 0) {
      if (digits.size() <= exp + 1) {
        out = digits + QString(exp + 1 - digits.size(), QLatin1Char('0'));
      } else {
        out = digits.left(exp + 1) + QLatin1Char('.') + digits.mid(exp + 1);
      }
    } else {
      out = QStringLiteral("0.") + QString(-exp - 1, QLatin1Char('0')) + digits;
    }
  } else {
    out = digits.left(1);
    if (digits.size() > 1) out += QLatin1Char('.') + digits.mid(1);
    out += QLatin1Char('E') + QString::number(exp);
  }
  return neg ? QLatin1Char('-') + out : out;
}

QString pointerText(const void* p) {
  const auto v = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p) & 0xFFFFFFFFu);
  return QStringLiteral("%1").arg(v, 8, 16, QLatin1Char('0')).toUpper();
}

QString dumpBool(bool b) { return b ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }
QString dumpBoolNumber(bool b) { return b ? QStringLiteral("-1") : QStringLiteral("0"); }

QString dumpLine(const QString& label, const QString& value) {
  return label.leftJustified(20, QLatin1Char(' ')) + QStringLiteral(": ") + value;
}
