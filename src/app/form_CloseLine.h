#pragma once
// TFormCloseLine: the small window that stays on top while a line is entered with the mouse.
// Its one button ends the entry in the main window it knows.

#include <QDialog>

#include <memory>

class QAbstractButton;
class TFormTools;

namespace Ui {
class TFormCloseLine;
}

class TFormCloseLine : public QDialog {
  Q_OBJECT

 public:
  explicit TFormCloseLine(QWidget* parent = nullptr);
  ~TFormCloseLine() override;

  // The main window whose new line the button closes; none at creation.
  void setMainWindow(TFormTools* window) { m_mainWindow = window; }
  TFormTools* getMainWindow() const { return m_mainWindow; }
  // Places the window's top-left corner, frame included, at (left, top).
  void setPosition(int left, int top);

  // "Close line": hides the window and closes the main window's new line.
  void BitBtnCloseLineClick();

  QAbstractButton* closeButton() const;

 private:
  std::unique_ptr<Ui::TFormCloseLine> ui;
  TFormTools* m_mainWindow = nullptr;
};
