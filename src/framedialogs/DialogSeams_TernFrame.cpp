// The Gibbs-triangle dialog's entry point.
#include "dialogs/DialogSeams.h"

#include "framedialogs/form_TernFrame.h"
#include "frames/GTernFrame.h"

TTernFrameDialogAnswer editTernFrameDialog(QWidget* parent, const TGTernFrame& frame,
                                           const TGeneratedFrameDialogRequest& request) {
  TFormTernFrame form(parent);
  form.setCaption(request.caption);
  form.setCrop(request.crop);
  form.setCropEnabled(request.cropEnabled);
  form.setFrame(&frame);
  TTernFrameDialogAnswer answer;
  if (form.exec() != QDialog::Accepted) return answer;
  answer.frame = form.getFrame();
  answer.crop = form.getCrop();
  return answer;
}
