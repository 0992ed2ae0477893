// The label dialog's entry point. The dialog itself arrives with its own unit; until then no
// label is handed back and the caller changes nothing.
#include "dialogs/DialogSeams.h"

#include "objects/GLabel.h"

std::unique_ptr<TGLabel> editLabelDialog(QWidget*, const TGLabel&, const TLabelDialogRequest&) { return nullptr; }
