/*
 * Counts distinct pixel values with a set; an unreadable file gives 0.
 */
#include "support/Pictures.h"

#include <set>

std::size_t colourCount(const QImage& image) {
  // Uses one pixel format throughout, without alpha.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  std::set<QRgb> seen;
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) seen.insert(rgb.pixel(x, y));
  return seen.size();
}

std::size_t colourCount(const QString& file) { return colourCount(QImage(file)); }
