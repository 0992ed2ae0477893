/*
 * Hands each editing request on to the free dialog function for that kind of object and returns
 * its answer unchanged. Because the methods are virtual, a derived class can give answers of its
 * own without a window, while callers work through a TEditDialogs reference, by default the one
 * from standard(). The class keeps nothing between calls, so they may come in any order.
 */
#include "app/EditPaths.h"

#include "frames/GFrame.h"
#include "frames/GRecipFrame.h"
#include "frames/GTernFrame.h"
#include "objects/GBmp.h"
#include "objects/GLabel.h"
#include "objects/GLegend.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"

// The symbol comes in as const, so a change reaches the caller through the returned answer, not
// through the object passed.
TSymbolDialogAnswer TEditDialogs::editSymbol(QWidget* parent, const TGSymbol& symbol,
                                             const TSymbolDialogRequest& request) {
  return editSymbolDialog(parent, symbol, request);
}

// The unique_ptr makes the caller the owner of the label returned.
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

std::unique_ptr<TGFrame> TEditDialogs::editFrame(QWidget* parent, const TGFrame& frame,
                                                 const TFrameDialogRequest& request) {
  return editFrameDialog(parent, frame, request);
}

// Nothing here looks at the kind of frame; the caller picks between this, editFrame() and
// editRecipFrame().
TTernFrameDialogAnswer TEditDialogs::editTernFrame(QWidget* parent, const TGTernFrame& frame,
                                                   const TGeneratedFrameDialogRequest& request) {
  return editTernFrameDialog(parent, frame, request);
}

TRecipFrameDialogAnswer TEditDialogs::editRecipFrame(QWidget* parent, const TGRecipFrame& frame,
                                                     const TGeneratedFrameDialogRequest& request) {
  return editRecipFrameDialog(parent, frame, request);
}

TTernaryComponentsAnswer TEditDialogs::chooseTernaryComponents(QWidget* parent, const TComponentsRequest& request) {
  return chooseTernaryComponentsDialog(parent, request);
}

TReciprocalComponentsAnswer TEditDialogs::chooseReciprocalComponents(QWidget* parent,
                                                                     const TComponentsRequest& request) {
  return chooseReciprocalComponentsDialog(parent, request);
}

// Compare the result with the exact codes: 0 is a real choice, and the cancel code -1 would count
// as true.
int TEditDialogs::pasteAs(QWidget* parent) { return pasteAsDialog(parent); }

std::optional<TScaleRequest> TEditDialogs::changeScale(QWidget* parent, bool ternary) {
  return changeScaleDialog(parent, ternary);
}

// Made on the first call and shared by all callers, who must not delete it.
TEditDialogs& TEditDialogs::standard() {
  // Stateless: the one instance holds nothing that changes.
  static TEditDialogs dialogs;
  return dialogs;
}
