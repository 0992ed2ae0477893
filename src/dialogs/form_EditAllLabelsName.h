#pragma once
// TFormEditAllLabelsFontName: the font name of every label at once, chosen from the label
// dialog's list of font names.

#include <memory>

#include "dialogs/EditAllForm.h"

namespace Ui {
class TFormEditAllLabelsFontName;
}

class TFormEditAllLabelsFontName : public TEditAllForm {
  Q_OBJECT

 public:
  explicit TFormEditAllLabelsFontName(QWidget* parent = nullptr);
  ~TFormEditAllLabelsFontName() override;

  void ButtonApplyClick();

 private:
  std::unique_ptr<Ui::TFormEditAllLabelsFontName> ui;
};
