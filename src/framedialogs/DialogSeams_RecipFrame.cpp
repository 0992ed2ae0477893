// The reciprocal-square dialog's entry point.
#include "dialogs/DialogSeams.h"

#include "framedialogs/form_RecipFrame.h"
#include "frames/GRecipFrame.h"

TRecipFrameDialogAnswer editRecipFrameDialog(QWidget* parent, const TGRecipFrame& frame,
                                             const TGeneratedFrameDialogRequest& request) {
  TFormRecipFrame form(parent);
  form.setCaption(request.caption);
  form.setCrop(request.crop);
  form.setCropEnabled(request.cropEnabled);
  form.setFrame(&frame);
  TRecipFrameDialogAnswer answer;
  if (form.exec() != QDialog::Accepted) return answer;
  answer.frame = form.getFrame();
  answer.crop = form.getCrop();
  return answer;
}
