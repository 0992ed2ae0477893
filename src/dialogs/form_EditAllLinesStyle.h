#pragma once
// TFormEditAllLinesStyle: the pen style of every line at once, chosen from the five styles.

#include <memory>

#include "dialogs/EditAllForm.h"

namespace Ui {
class TFormEditAllLinesStyle;
}

class TFormEditAllLinesStyle : public TEditAllForm {
  Q_OBJECT

 public:
  explicit TFormEditAllLinesStyle(QWidget* parent = nullptr);
  ~TFormEditAllLinesStyle() override;

  void ButtonApplyClick();

 private:
  std::unique_ptr<Ui::TFormEditAllLinesStyle> ui;
};
