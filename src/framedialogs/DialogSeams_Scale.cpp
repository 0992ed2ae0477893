// The Change Scale dialog's entry point: the main window's command opens it through it.
#include "dialogs/DialogSeams.h"

#include "framedialogs/form_Scale.h"

std::optional<TScaleRequest> changeScaleDialog(QWidget* parent, bool ternary) {
  TScaleDlg form(parent);
  form.prepare();
  form.enableTernary(ternary);
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  return form.request();
}
