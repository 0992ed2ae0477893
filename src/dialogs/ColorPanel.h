#pragma once
// TColorPanel: a small coloured box that stands for a colour in a dialog. A click, a double
// click or Space asks for another colour (clicked); the box itself only shows. It takes the
// focus like a button, and a focused box is outlined. A panel without a colour shows nothing
// (a selection whose pieces differ, say).

#include <QFrame>

#include <optional>

#include "platform/Types.h"

class TColorPanel : public QFrame {
  Q_OBJECT

 public:
  explicit TColorPanel(QWidget* parent = nullptr);

  void setColor(std::optional<TColor> color);
  std::optional<TColor> color() const { return m_color; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::optional<TColor> m_color = clBlack;
  bool m_afterDoubleClick = false;
};
