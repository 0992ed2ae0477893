#pragma once
// Panels of the dialogs that answer a click. TClickPanel: a click, a double click or Space asks
// for something (clicked); the panel itself only shows. It takes the focus like a button, and a
// focused panel is outlined. TColorPanel: a small coloured box that stands for a colour; one
// without a colour shows nothing (a selection whose pieces differ, say). The boxes that draw a
// symbol are click panels too (SymbolPictures.h).

#include <QFrame>

#include <optional>

#include "platform/Types.h"

class TClickPanel : public QFrame {
  Q_OBJECT

 public:
  explicit TClickPanel(QWidget* parent = nullptr);

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The outline of a focused panel, drawn by the subclasses' paintEvent.
  void paintFocus(QPainter& painter) const;

 private:
  bool m_afterDoubleClick = false;
};

class TColorPanel : public TClickPanel {
  Q_OBJECT

 public:
  explicit TColorPanel(QWidget* parent = nullptr);

  void setColor(std::optional<TColor> color);
  std::optional<TColor> color() const { return m_color; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<TColor> m_color = clBlack;
};
