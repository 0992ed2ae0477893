#pragma once
// TStatusPanel: one panel of the main window's status bar. It asks for its own width when there
// is room and gives way when the window is narrow; a text that does not fit is elided on the
// screen only (in the middle for file names) and shown whole as the tooltip. text() is always
// the whole text: the file commands read the file name back from it.

#include <QLabel>

class TStatusPanel : public QLabel {
  Q_OBJECT
 public:
  TStatusPanel(int preferredWidth, Qt::TextElideMode elide, QWidget* parent = nullptr);

  // Sets the text and the tooltip that shows it whole.
  void setPanelText(const QString& text);
  // What the panel shows at its present width.
  QString displayedText() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int m_preferredWidth;
  Qt::TextElideMode m_elide;
};
