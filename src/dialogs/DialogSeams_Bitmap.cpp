// The bitmap dialog's entry point: the form is given the caption, the ternary option and the
// bitmap, shown modally, and on OK hands back a copy of its bitmap.
#include "dialogs/DialogSeams.h"

#include "dialogs/form_Bmp.h"
#include "objects/GBmp.h"

std::unique_ptr<TGBmp> editBitmapDialog(QWidget* parent, const TGBmp& bitmap, const TBitmapDialogRequest& request) {
  TFormBitmap form(parent);
  form.setCaption(request.caption);
  form.showTernaryOption(request.ternaryOption);
  form.setBitmap(&bitmap);
  if (form.exec() != QDialog::Accepted) return nullptr;
  const TGBmp* result = form.getBitmap();
  if (!result) return nullptr;
  auto answer = std::make_unique<TGBmp>();
  answer->assign(result);
  return answer;
}
