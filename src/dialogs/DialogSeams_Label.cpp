// The label dialog's entry point: the add and edit commands of the main window and the object
// browser open the label dialog through it.
#include "dialogs/DialogSeams.h"

#include "dialogs/form_label.h"
#include "objects/GLabel.h"

std::unique_ptr<TGLabel> editLabelDialog(QWidget* parent, const TGLabel& label, const TLabelDialogRequest& request) {
  TFormLabel form(parent);
  form.setCaption(request.caption);
  form.setTemplateFile(request.templateFile, request.templateSection);
  form.showTernaryOption(request.ternaryOption);
  form.clearTextChoices();
  form.setLabel(&label);
  for (const QString& angle : request.angleChoices) form.addAngleChoice(angle);
  for (const QString& text : request.textChoices) form.addTextChoice(text);
  if (form.exec() != QDialog::Accepted) return nullptr;
  const TGLabel* accepted = form.getLabel();
  if (!accepted) return nullptr;
  auto out = std::make_unique<TGLabel>();
  out->assign(accepted);
  return out;
}
