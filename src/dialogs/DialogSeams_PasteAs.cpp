// The paste dialog's entry point.
#include "dialogs/DialogSeams.h"
#include "dialogs/form_PasteAs.h"

int pasteAsDialog(QWidget* parent) {
  TFormPaste dialog(parent);
  dialog.load(0);
  if (dialog.exec() != QDialog::Accepted) return -1;
  return dialog.apply();
}
