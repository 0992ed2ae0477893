// The frame dialog's entry point.
#include "dialogs/DialogSeams.h"

#include "frames/GFrame.h"
#include "framedialogs/form_frame.h"

// A null result means the dialog was not accepted, so callers must test it before use. The
// caller's frame comes in as const and the edited one is returned separately.
std::unique_ptr<TGFrame> editFrameDialog(QWidget* parent, const TGFrame& frame, const TFrameDialogRequest& request) {
  TFormFrame form(parent);
  form.setFrame(&frame);
  form.setRestricted(request.restricted);
  form.setTemplateFile(request.templateFile, request.templateSection);
  if (form.exec() != QDialog::Accepted) return nullptr;
  return form.getFrame();
}
