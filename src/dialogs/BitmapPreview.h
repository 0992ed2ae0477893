#pragma once
// ImageBitmap: the bitmap dialog's preview of a picture at a scale. It paints only the part of
// the picture that is exposed, scaled as it goes, so that no scaled copy is ever made and a
// scale of 1000 costs no more than a scale of 1. A press on a pixel of the picture picks that
// pixel's colour.

#include <QImage>
#include <QSize>
#include <QWidget>

#include <optional>

#include "platform/Types.h"

// The preview's size for a picture at a scale: each side round(side * scale), halves to even,
// and at most the largest size a widget takes.
QSize bitmapPreviewSize(QSize picture, double scale);
// The pixel of the picture under the point (x, y) of a preview drawn at that scale; none
// outside the picture.
std::optional<QPoint> bitmapPixelAt(QPoint point, QSize picture, double scale);
// The colour the automatic transparent mode takes for a picture: its bottom-left pixel.
std::optional<TColor> automaticTransparentColor(const QImage& picture);

class TBitmapPreview : public QWidget {
  Q_OBJECT

 public:
  explicit TBitmapPreview(QWidget* parent = nullptr);

  // The picture shown (a shared copy) and the scale it is drawn at; the widget takes the size
  // bitmapPreviewSize gives.
  void setPicture(const QImage& picture, double scale);
  void clear();
  const QImage& picture() const { return m_picture; }
  double scale() const { return m_scale; }

 signals:
  // A press on a pixel of the picture: its colour.
  void colorPicked(TColor color);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QImage m_picture;
  double m_scale = 1;
};
