#include "app/EditPaths.h"

#include "objects/GBmp.h"
#include "objects/GLabel.h"
#include "objects/GLegend.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"

TSymbolDialogAnswer TEditDialogs::editSymbol(QWidget* parent, const TGSymbol& symbol,
                                             const TSymbolDialogRequest& request) {
  return editSymbolDialog(parent, symbol, request);
}

std::unique_ptr<TGLabel> TEditDialogs::editLabel(QWidget* parent, const TGLabel& label,
                                                 const TLabelDialogRequest& request) {
  return editLabelDialog(parent, label, request);
}

TLineDialogAnswer TEditDialogs::editLine(QWidget* parent, const TGLine& line, const TLineDialogRequest& request) {
  return editLineDialog(parent, line, request);
}

std::unique_ptr<TGBmp> TEditDialogs::editBitmap(QWidget* parent, const TGBmp& bitmap,
                                                const TBitmapDialogRequest& request) {
  return editBitmapDialog(parent, bitmap, request);
}

std::unique_ptr<TGLegend> TEditDialogs::editLegend(QWidget* parent, const TGLegend& legend) {
  return editLegendDialog(parent, legend);
}

std::optional<TScaleRequest> TEditDialogs::changeScale(QWidget* parent, bool ternary) {
  return changeScaleDialog(parent, ternary);
}

TEditDialogs& TEditDialogs::standard() {
  // Stateless: the one instance holds nothing that changes.
  static TEditDialogs dialogs;
  return dialogs;
}
