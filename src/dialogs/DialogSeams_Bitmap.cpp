// The bitmap dialog's entry point. The dialog itself arrives with its own unit; until then no
// bitmap is handed back and the caller changes nothing.
#include "dialogs/DialogSeams.h"

#include "objects/GBmp.h"

std::unique_ptr<TGBmp> editBitmapDialog(QWidget*, const TGBmp&, const TBitmapDialogRequest&) { return nullptr; }
