#pragma once
// Object dialogs for the window tests: each records what it was asked and answers as the test
// says (cancelled unless told; the frame dialogs answer OK on the frame as given). The paste
// and the Change Scale dialogs are the real ones unless the test gives an answer.

#include <QStringList>

#include <functional>
#include <optional>

#include "ScriptedFrameDialogs.h"
#include "app/EditPaths.h"
#include "objects/GBmp.h"
#include "objects/GLabel.h"
#include "objects/GLegend.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"

class ScriptedDialogs : public TScriptedFrameDialogs {
 public:
  TSymbolDialogRequest symbolRequest;
  TLabelDialogRequest labelRequest;
  TLineDialogRequest lineRequest;
  std::function<TSymbolDialogAnswer(const TGSymbol&)> symbolAnswer;
  std::function<std::unique_ptr<TGLabel>(const TGLabel&)> labelAnswer;
  std::function<TLineDialogAnswer(const TGLine&)> lineAnswer;
  std::function<std::unique_ptr<TGLegend>(const TGLegend&)> legendAnswer;
  std::function<std::unique_ptr<TGBmp>(const TGBmp&)> bitmapAnswer;
  // The Change Scale dialog's request; cancelled without one. Unset: the real dialog.
  std::optional<std::optional<TScaleRequest>> scaleAnswer;
  double symbolX = 0, symbolY = 0;

  TSymbolDialogAnswer editSymbol(QWidget*, const TGSymbol& symbol, const TSymbolDialogRequest& request) override {
    calls << QStringLiteral("symbol:") + request.caption;
    symbolRequest = request;
    symbolX = symbol.getX();
    symbolY = symbol.getY();
    return symbolAnswer ? symbolAnswer(symbol) : TSymbolDialogAnswer{};
  }
  std::unique_ptr<TGLabel> editLabel(QWidget*, const TGLabel& label, const TLabelDialogRequest& request) override {
    calls << QStringLiteral("label:") + request.caption;
    labelRequest = request;
    return labelAnswer ? labelAnswer(label) : nullptr;
  }
  TLineDialogAnswer editLine(QWidget*, const TGLine& line, const TLineDialogRequest& request) override {
    calls << QStringLiteral("line:") + request.caption;
    lineRequest = request;
    return lineAnswer ? lineAnswer(line) : TLineDialogAnswer{};
  }
  std::unique_ptr<TGBmp> editBitmap(QWidget*, const TGBmp& bitmap, const TBitmapDialogRequest& request) override {
    calls << QStringLiteral("bitmap:") + request.caption;
    return bitmapAnswer ? bitmapAnswer(bitmap) : nullptr;
  }
  std::unique_ptr<TGLegend> editLegend(QWidget*, const TGLegend& legend) override {
    calls << QStringLiteral("legend");
    return legendAnswer ? legendAnswer(legend) : nullptr;
  }
  int pasteAs(QWidget* parent) override {
    calls << QStringLiteral("pasteAs");
    return pasteAnswer ? *pasteAnswer : TEditDialogs::pasteAs(parent);
  }
  std::optional<int> pasteAnswer;
  std::optional<TScaleRequest> changeScale(QWidget* parent, bool ternary) override {
    calls << QStringLiteral("changeScale");
    return scaleAnswer ? *scaleAnswer : TEditDialogs::changeScale(parent, ternary);
  }
};
