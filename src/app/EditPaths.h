#pragma once
// TEditDialogs: the object dialogs the main window's editing commands open, behind one
// interface so that a test can answer them. The default answers by the dialogs themselves
// (dialogs/DialogSeams.h); each dialog issue fills its own function there and this class stays.

#include "dialogs/DialogSeams.h"
#include "dialogs/EditAnswers.h"
#include "objects/GDraw.h"

class TEditDialogs {
 public:
  virtual ~TEditDialogs() = default;

  virtual TSymbolDialogAnswer editSymbol(QWidget* parent, const TGSymbol& symbol, const TSymbolDialogRequest& request);
  virtual std::unique_ptr<TGLabel> editLabel(QWidget* parent, const TGLabel& label, const TLabelDialogRequest& request);
  virtual TLineDialogAnswer editLine(QWidget* parent, const TGLine& line, const TLineDialogRequest& request);
  virtual std::unique_ptr<TGBmp> editBitmap(QWidget* parent, const TGBmp& bitmap, const TBitmapDialogRequest& request);
  virtual std::unique_ptr<TGLegend> editLegend(QWidget* parent, const TGLegend& legend);
  virtual std::unique_ptr<TGFrame> editFrame(QWidget* parent, const TGFrame& frame, const TFrameDialogRequest& request);
  virtual TTernFrameDialogAnswer editTernFrame(QWidget* parent, const TGTernFrame& frame,
                                               const TGeneratedFrameDialogRequest& request);
  virtual TRecipFrameDialogAnswer editRecipFrame(QWidget* parent, const TGRecipFrame& frame,
                                                 const TGeneratedFrameDialogRequest& request);
  virtual TTernaryComponentsAnswer chooseTernaryComponents(QWidget* parent, const TComponentsRequest& request);
  virtual TReciprocalComponentsAnswer chooseReciprocalComponents(QWidget* parent, const TComponentsRequest& request);
  // 0 symbol, 1 line, -1 cancelled.
  virtual int pasteAs(QWidget* parent);
  virtual std::optional<TScaleRequest> changeScale(QWidget* parent, bool ternary);

  // The dialogs of the program.
  static TEditDialogs& standard();
};
