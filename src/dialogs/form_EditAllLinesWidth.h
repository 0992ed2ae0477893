#pragma once
// TFormEditAllLinesWidth: the width of every line at once. "+ +" makes every width 1.2 times as
// wide and "- -" takes exactly that back (1 / 1.2); "Apply" sets every width to the one in the
// field, in millimetres, above 0.

#include <memory>

#include "dialogs/EditAllForm.h"

namespace Ui {
class TFormEditAllLinesWidth;
}

class TFormEditAllLinesWidth : public TEditAllForm {
  Q_OBJECT

 public:
  explicit TFormEditAllLinesWidth(QWidget* parent = nullptr);
  ~TFormEditAllLinesWidth() override;

  void ButtonPlusClick();
  void ButtonMinusClick();
  void ButtonApplyClick();
  // The field changed by typing.
  void EditWidthChange();

 private:
  void change(double width, double factor);

  std::unique_ptr<Ui::TFormEditAllLinesWidth> ui;
};
