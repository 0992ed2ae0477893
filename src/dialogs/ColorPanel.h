#pragma once
// Panels of the object dialogs that answer a click: a colour box, which shows one colour, and
// the base of the boxes that draw a symbol. A click, the space bar or Enter on a focused panel
// is one click; what it opens is the dialog's business.

#include <QFrame>

#include "platform/Types.h"

class TClickPanel : public QFrame {
  Q_OBJECT
 public:
  explicit TClickPanel(QWidget* parent = nullptr);

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool m_pressed = false;
};

class TColorPanel : public TClickPanel {
  Q_OBJECT
 public:
  explicit TColorPanel(QWidget* parent = nullptr);

  void setColor(TColor color);
  TColor color() const { return m_color; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TColor m_color = clBlack;
};
