#include "objects/color.h"

#include <cstdint>
#include <cstdlib>

namespace {
constexpr TColor kPalette[17] = {0x000000, 0x800000, 0x008000, 0x808000, 0x0000DC, 0x800080,
                                 0x000080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF, 0x008080};
// The order in which the nearest entry is searched; a later entry wins only when strictly nearer.
// Red (4) is not among them: its 0x0000DC comes back as light red.
constexpr int kSearchOrder[16] = {0, 11, 9, 1, 12, 15, 14, 6, 5, 8, 7, 16, 13, 10, 3, 2};
}  // namespace

TRgb colorToRgb(TColor c) {
  return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF)};
}

TColor rgbToColor(int r, int g, int b) {
  return static_cast<TColor>(b * 65536 + g * 256 + (((r % 256) + 256) % 256));
}

QString colorText(TColor color) {
  const TRgb c = colorToRgb(color);
  return QStringLiteral("R:%1 G:%2 B:%3").arg(c.r).arg(c.g).arg(c.b);
}

TColor colorFromIndex(int index) {
  if (index < 1 || index > 16) return 0;
  return kPalette[index];
}

int indexFromColor(TColor color) {
  for (int i : kSearchOrder)
    if (kPalette[i] == color) return i;
  int best = kSearchOrder[0];
  std::int64_t bestDiff = std::llabs(std::int64_t(color) - std::int64_t(kPalette[best]));
  for (int i : kSearchOrder) {
    const std::int64_t d = std::llabs(std::int64_t(color) - std::int64_t(kPalette[i]));
    if (d < bestDiff) {
      bestDiff = d;
      best = i;
    }
  }
  return best;
}

QString boolText(bool flag) { return flag ? QStringLiteral("True") : QStringLiteral("False"); }
