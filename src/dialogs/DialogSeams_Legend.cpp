// The legend dialog's entry point. The dialog itself arrives with its own unit; until then no
// legend is handed back and the caller changes nothing.
#include "dialogs/DialogSeams.h"

#include "objects/GLegend.h"

std::unique_ptr<TGLegend> editLegendDialog(QWidget*, const TGLegend&) { return nullptr; }
