/*
 * Turns a framed panel into a button that answers a left click or Space, and builds a colour
 * swatch on it. TClickPanel handles input and supplies the focus ring; TColorPanel paints the
 * frame, then the fill, then the ring.
 */
#include "dialogs/ColorPanel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/Canvas.h"

TClickPanel::TClickPanel(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Sunken);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(24, 18);
  setCursor(Qt::PointingHandCursor);
}

void TClickPanel::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  // Qt sends press, release, double click, release. The first release has emitted clicked, so the
  // flag swallows the second and is cleared for the next click.
  if (m_afterDoubleClick) {
    m_afterDoubleClick = false;
    return;
  }
  // Dragging off the panel before letting go cancels the click.
  if (rect().contains(event->position().toPoint())) emit clicked();
}

void TClickPanel::mouseDoubleClickEvent(QMouseEvent* event) {
  // A double click is a click that already asked: its second release asks nothing more.
  if (event->button() == Qt::LeftButton) m_afterDoubleClick = true;
  QFrame::mouseDoubleClickEvent(event);
}

void TClickPanel::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
    emit clicked();
    return;
  }
  QFrame::keyPressEvent(event);
}

void TClickPanel::paintFocus(QPainter& painter) const {
  if (!hasFocus()) return;
  painter.setPen(QPen(palette().highlight().color(), 2));
  painter.setBrush(Qt::NoBrush);
  // The pen is 2 wide and centred on a line inset by 1, so the ring fills the 2-pixel margin that
  // TColorPanel leaves around its colour.
  painter.drawRect(contentsRect().adjusted(1, 1, -1, -1));
}

TColorPanel::TColorPanel(QWidget* parent) : TClickPanel(parent) {}

void TColorPanel::setColor(std::optional<TColor> color) {
  m_color = color;
  update();
}

void TColorPanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  const QRect inside = contentsRect().adjusted(2, 2, -2, -2);
  if (m_color)
    painter.fillRect(inside, toQColor(*m_color));
  else
    painter.fillRect(inside, palette().window());
  paintFocus(painter);
}
