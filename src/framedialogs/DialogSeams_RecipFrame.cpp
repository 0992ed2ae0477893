// The reciprocal-square dialog's entry point.
#include "dialogs/DialogSeams.h"

#include "framedialogs/AxisGroups.h"
#include "framedialogs/form_RecipFrame.h"
#include "frames/GRecipFrame.h"

TRecipFrameDialogAnswer editRecipFrameDialog(QWidget* parent, const TGRecipFrame& frame,
                                             const TGeneratedFrameDialogRequest& request) {
  // The shared template runs the dialog; this function only fixes the answer type and the form
  // class, so changes to the common sequence belong there.
  return runGeneratedFrameForm<TRecipFrameDialogAnswer, TFormRecipFrame>(parent, frame, request);
}
