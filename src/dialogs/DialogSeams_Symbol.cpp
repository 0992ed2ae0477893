// The symbol dialog's entry point. The dialog itself arrives with its own unit; until then no
// symbol is handed back and the caller changes nothing.
#include "dialogs/DialogSeams.h"

#include "objects/GSymbol.h"

TSymbolDialogAnswer editSymbolDialog(QWidget*, const TGSymbol&, const TSymbolDialogRequest&) { return {}; }
