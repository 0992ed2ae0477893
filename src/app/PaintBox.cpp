/*
 * Shows an image that someone else paints and turns mouse and wheel events into signals, while
 * TBackImage owns such an image with the canvas that draws on it. fitTo() ties the two together:
 * it rebuilds image and canvas when the surface changes size and gives the surface the new
 * pointer.
 */
#include "app/PaintBox.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "platform/QPainterCanvas.h"
#include "platform/Screen.h"

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {
  // Without tracking, moves would arrive only while a button is held down.
  setMouseTracking(true);
  // Qt no longer clears the widget before painting, so paintEvent() must fill every pixel itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::setImage(const QImage* image) {
  m_image = image;
  update();
}

void TPaintBox::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect r = event->rect();
  painter.fillRect(r, palette().color(QPalette::Window));
  // Widget and image share coordinates one to one; the part outside the image keeps the
  // background.
  if (m_image) painter.drawImage(r.topLeft(), *m_image, r);
}

void TPaintBox::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (event->button() == Qt::LeftButton) m_leftDown = true;
  emit mouseDown(event->button(), event->modifiers(), p.x(), p.y(), false);
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit mouseMove(event->buttons(), event->modifiers(), p.x(), p.y());
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit mouseUp(event->button(), event->modifiers(), p.x(), p.y());
  // mouseUp has already gone out; clicked follows only if the press was not the second of a double
  // click and the release lies inside.
  if (event->button() == Qt::LeftButton && m_leftDown) {
    m_leftDown = false;
    if (rect().contains(p)) emit clicked();
  }
}

// Qt sends press, release, double-click, release for a double click. The double-click event
// stands for the second press: the double click is reported first, then the press marked as the
// second of a double click; its release is no click of its own.
void TPaintBox::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  m_leftDown = false;
  if (event->button() == Qt::LeftButton) emit doubleClicked();
  emit mouseDown(event->button(), event->modifiers(), p.x(), p.y(), true);
}

void TPaintBox::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    m_wheelAngle = 0;
    event->ignore();
    return;
  }
  event->accept();
  m_wheelAngle += event->angleDelta().y();
  // Division rounds toward zero: 150 gives one step and leaves 30, -150 gives -1 and leaves -30.
  const int steps = m_wheelAngle / 120;
  m_wheelAngle -= steps * 120;
  if (steps != 0) emit zoomSteps(steps);
}

// ---------------------------------------------------------------------------------------------

TBackImage::TBackImage() = default;

// The canvas goes before the image it paints on.
TBackImage::~TBackImage() { m_canvas.reset(); }

bool TBackImage::fitTo(TPaintBox& surface, bool smooth) {
  const QSize size = surface.size();
  if (size.isEmpty() || (m_image && m_image->size() == size)) return false;
  // The surface lets go of the old image first, then the canvas goes, and only then is the image
  // replaced, so neither points at freed memory.
  surface.setImage(nullptr);
  m_canvas.reset();
  m_image = std::make_unique<QImage>(size, QImage::Format_RGB32);
  m_image->fill(Qt::white);
  m_canvas = std::make_unique<TQPainterCanvas>(m_image.get(), screenPixelsPerInch());
  m_canvas->setSmooth(smooth);
  surface.setImage(m_image.get());
  return true;
}

void TBackImage::setSmooth(bool on) {
  // Before the first fitTo() there is no canvas and the setting is not remembered; fitTo() gets
  // its own.
  if (m_canvas) m_canvas->setSmooth(on);
}
