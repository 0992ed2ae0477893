#pragma once
// TFormEditAllLabelsFontAttributes: bold, italic, underline and strikeout of every label at once.
// The four boxes replace every label's attributes: with none checked, Apply removes them all.

#include <memory>

#include "dialogs/EditAllForm.h"

namespace Ui {
class TFormEditAllLabelsFontAttributes;
}

class TFormEditAllLabelsFontAttributes : public TEditAllForm {
  Q_OBJECT

 public:
  explicit TFormEditAllLabelsFontAttributes(QWidget* parent = nullptr);
  ~TFormEditAllLabelsFontAttributes() override;

  // The style bits of the boxes: 1 bold, 2 italic, 4 underline, 8 strikeout.
  int getStyles() const { return m_styles; }
  void ButtonApplyClick();

 private:
  void CheckBoxClick();

  std::unique_ptr<Ui::TFormEditAllLabelsFontAttributes> ui;
  int m_styles = 0;
};
