// The line dialog's entry point. The dialog itself arrives with its own unit; until then it
// answers as if cancelled.
#include "dialogs/DialogSeams.h"

#include "objects/GLine.h"

TLineDialogAnswer editLineDialog(QWidget*, const TGLine&, const TLineDialogRequest&) { return {}; }
