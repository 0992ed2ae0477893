#include "dialogs/ColorPanel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/Canvas.h"

TClickPanel::TClickPanel(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Sunken);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
}

void TClickPanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_pressed = true;
  QFrame::mousePressEvent(event);
}

void TClickPanel::mouseReleaseEvent(QMouseEvent* event) {
  const bool wasPressed = m_pressed;
  m_pressed = false;
  QFrame::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && wasPressed && rect().contains(event->position().toPoint())) emit clicked();
}

void TClickPanel::keyPressEvent(QKeyEvent* event) {
  // Enter stays the dialog's OK: only the space bar clicks a focused panel.
  if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
    emit clicked();
    return;
  }
  QFrame::keyPressEvent(event);
}

TColorPanel::TColorPanel(QWidget* parent) : TClickPanel(parent) {}

void TColorPanel::setColor(TColor color) {
  m_color = color;
  update();
}

void TColorPanel::paintEvent(QPaintEvent* event) {
  {
    QPainter painter(this);
    painter.fillRect(contentsRect(), toQColor(m_color));
    if (hasFocus()) {
      painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
      painter.drawRect(contentsRect().adjusted(1, 1, -2, -2));
    }
  }
  QFrame::paintEvent(event);
}
