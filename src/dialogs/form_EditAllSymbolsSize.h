#pragma once
// TFormEditAllSymbolsSize: the size of every symbol (kind 1) or the font size of every label
// (kind 2) at once. "+ +" and "- -" step every size by one; "apply" sets every size to the one in
// the field, which its arrows step within the kind's range. A size typed beyond the range warns
// at once; one below the range but not below 1 is refused only by "apply".

#include <memory>

#include "dialogs/EditAllForm.h"

namespace Ui {
class TFormEditAllSymbolsSize;
}

class TFormEditAllSymbolsSize : public TEditAllForm {
  Q_OBJECT

 public:
  explicit TFormEditAllSymbolsSize(QWidget* parent = nullptr);
  ~TFormEditAllSymbolsSize() override;

  // 1 symbols, 2 labels; other values leave the dialog as it is.
  void setSizeKind(int kind);
  int getSizeKind() const { return m_kind; }
  int sizeMinimum() const;
  int sizeMaximum() const;

  void ButtonPlusClick();
  void ButtonMinusClick();
  void ButtonApplyClick();
  // The field changed by typing or by its arrows.
  void EditSizeChange();

 private:
  void change(int step, int size);
  void warnRange() const;

  std::unique_ptr<Ui::TFormEditAllSymbolsSize> ui;
  int m_kind = 1;
};
