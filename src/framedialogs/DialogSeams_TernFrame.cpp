// The Gibbs-triangle dialog's entry point.
#include "dialogs/DialogSeams.h"

#include "framedialogs/AxisGroups.h"
#include "framedialogs/form_TernFrame.h"
#include "frames/GTernFrame.h"

TTernFrameDialogAnswer editTernFrameDialog(QWidget* parent, const TGTernFrame& frame,
                                           const TGeneratedFrameDialogRequest& request) {
  // As for the reciprocal square, only the two template types are chosen here; the steps of the
  // dialog are those of the shared template.
  return runGeneratedFrameForm<TTernFrameDialogAnswer, TFormTernFrame>(parent, frame, request);
}
