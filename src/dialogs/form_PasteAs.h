#pragma once
// TFormPaste: asks whether the rows of numbers on the clipboard are pasted as symbols (one a
// row) or as the vertices of one line. "symbol" is preselected; Return takes the choice, Escape
// pastes nothing.

#include <QDialog>

#include <memory>

namespace Ui {
class TFormPaste;
}

class TFormPaste : public QDialog {
  Q_OBJECT

 public:
  explicit TFormPaste(QWidget* parent = nullptr);
  ~TFormPaste() override;

  // 0 symbol, 1 line; other values change nothing.
  void load(int choice);
  // The selected index: 0 symbol, 1 line.
  int getChoice() const;
  int apply() const { return getChoice(); }

 private:
  std::unique_ptr<Ui::TFormPaste> ui;
};
