/*
 * Sizes, paints and hit-tests a picture drawn at a scale. The free functions hold the size, pixel
 * and colour arithmetic and need no widget. setPicture stores the picture and a usable scale, and
 * painting and mouse presses both divide widget coordinates by that same scale, so the pixel
 * picked is the one drawn there.
 */
#include "dialogs/BitmapPreview.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/Numbers.h"

namespace {

int previewLength(int pixels, double scale) {
  const double v = pixels * scale;
  if (!(v > 0)) return 0;
  // Capping before rounding keeps a huge product out of the conversion to int. With halves going
  // to even, 3 pixels at 0.5 give 2, and so do 5.
  return std::min(roundHalfEven(std::min(v, double(QWIDGETSIZE_MAX))), int(QWIDGETSIZE_MAX));
}

}  // namespace

QSize bitmapPreviewSize(QSize picture, double scale) {
  // The negated test also rejects NaN, which compares false with everything; infinity needs the
  // second test.
  if (!(scale > 0) || !std::isfinite(scale)) return {0, 0};
  return {previewLength(picture.width(), scale), previewLength(picture.height(), scale)};
}

std::optional<QPoint> bitmapPixelAt(QPoint point, QSize picture, double scale) {
  if (!(scale > 0) || !std::isfinite(scale) || point.x() < 0 || point.y() < 0) return std::nullopt;
  // The pixel under the pointer: the one whose scaled square holds the point.
  const double x = std::floor(point.x() / scale);
  const double y = std::floor(point.y() / scale);
  // Compared as doubles, because a tiny scale can give a quotient too large for int. At scale 4 a
  // picture 10 wide ends at x 39: 39 / 4 floors to 9, while 40 / 4 is 10 and outside.
  if (x >= picture.width() || y >= picture.height()) return std::nullopt;
  return QPoint(int(x), int(y));
}

std::optional<TColor> automaticTransparentColor(const QImage& picture) {
  if (picture.isNull()) return std::nullopt;
  return fromQColor(picture.pixelColor(0, picture.height() - 1));
}

TBitmapPreview::TBitmapPreview(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent, false); }

void TBitmapPreview::setPicture(const QImage& picture, double scale) {
  m_picture = picture;
  // paintEvent divides by the scale, so an unusable one becomes 1.
  m_scale = scale > 0 && std::isfinite(scale) ? scale : 1;
  resize(bitmapPreviewSize(m_picture.size(), m_scale));
  update();
}

void TBitmapPreview::clear() {
  m_picture = QImage();
  m_scale = 1;
  resize(0, 0);
  update();
}

void TBitmapPreview::paintEvent(QPaintEvent* event) {
  if (m_picture.isNull()) return;
  const QRect exposed = event->rect() & rect();
  if (exposed.isEmpty()) return;
  // The picture's pixels that the exposed part covers, whole; each is drawn as its scaled
  // square and the painter's clip keeps the rest out.
  const int x0 = std::clamp(int(std::floor(exposed.left() / m_scale)), 0, m_picture.width());
  const int y0 = std::clamp(int(std::floor(exposed.top() / m_scale)), 0, m_picture.height());
  // right() is the last column inside, hence the + 1. At scale 4, exposed columns 5 to 10 give x0
  // = 1 and x1 = 3: pixels 1 and 2, drawn from 4 to 12.
  const int x1 = std::clamp(int(std::ceil((exposed.right() + 1) / m_scale)), 0, m_picture.width());
  const int y1 = std::clamp(int(std::ceil((exposed.bottom() + 1) / m_scale)), 0, m_picture.height());
  if (x1 <= x0 || y1 <= y0) return;
  QPainter painter(this);
  painter.setClipRect(exposed);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QRectF source(x0, y0, x1 - x0, y1 - y0);
  const QRectF target(x0 * m_scale, y0 * m_scale, (x1 - x0) * m_scale, (y1 - y0) * m_scale);
  painter.drawImage(target, m_picture, source);
}

void TBitmapPreview::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  if (event->button() != Qt::LeftButton || m_picture.isNull()) return;
  const std::optional<QPoint> pixel = bitmapPixelAt(event->position().toPoint(), m_picture.size(), m_scale);
  if (pixel) emit colorPicked(fromQColor(m_picture.pixelColor(*pixel)));
}
