#pragma once
// TFigureWindow: what the edit-all dialogs and the object browser ask of the window that shows
// the figure (the main window answers it). The dialogs keep the figure themselves; through this
// they lay it out again, keep their undo steps in its history, add, select and show objects, and
// open the object and frame dialogs the window would open, so that a test that answers the
// window's dialogs answers theirs too.

#include <memory>

#include "dialogs/DialogSeams.h"
#include "document/UndoHistory.h"

class TGDraw;

class TFigureWindow {
 public:
  virtual ~TFigureWindow() = default;

  // Lays the figure out again at the window's zoom and repaints it.
  virtual void layoutFigure() = 0;
  // Keeps the step in the figure's history (none: nothing to keep) and shows Undo and Redo as
  // they stand.
  virtual void recordStep(std::unique_ptr<TUndoStep> step) = 0;
  // Shows Undo and Redo as they stand, after a step went into the history another way.
  virtual void updateUndoState() = 0;
  // A copy of the object joins the figure's items as the window adds objects; answers the item.
  virtual TGDraw* addItem(const TGDraw& object) = 0;
  // The figure's selection becomes the object (none: nothing selected), highlighted at once.
  virtual void selectObject(TGDraw* object) = 0;
  // The object's information dump in the info window, shown modally (none: nothing).
  virtual void showObjectInfo(const TGDraw* object) = 0;

  // The dialogs, as the window's editing commands open them.
  virtual TSymbolDialogAnswer editSymbol(QWidget* parent, const TGSymbol& symbol,
                                         const TSymbolDialogRequest& request) = 0;
  virtual std::unique_ptr<TGLabel> editLabel(QWidget* parent, const TGLabel& label,
                                             const TLabelDialogRequest& request) = 0;
  virtual TLineDialogAnswer editLine(QWidget* parent, const TGLine& line, const TLineDialogRequest& request) = 0;
  virtual std::unique_ptr<TGBmp> editBitmap(QWidget* parent, const TGBmp& bitmap,
                                            const TBitmapDialogRequest& request) = 0;
  virtual std::unique_ptr<TGFrame> editFrame(QWidget* parent, const TGFrame& frame,
                                             const TFrameDialogRequest& request) = 0;
  virtual TTernFrameDialogAnswer editTernFrame(QWidget* parent, const TGTernFrame& frame,
                                               const TGeneratedFrameDialogRequest& request) = 0;
  virtual TRecipFrameDialogAnswer editRecipFrame(QWidget* parent, const TGRecipFrame& frame,
                                                 const TGeneratedFrameDialogRequest& request) = 0;
};
