#pragma once
// Object dialogs for the window tests: each records what it was asked and answers as the test
// says (cancelled unless told; the frame dialogs answer OK on the frame as given). The paste
// and the Change Scale dialogs are the real ones unless the test gives an answer.

#include <QStringList>

#include <functional>
#include <optional>

#include "ScriptedFrameDialogs.h"
#include "app/EditPaths.h"
#include "objects/GLegend.h"
#include "support/ScriptedObjectDialogs.h"

class ScriptedDialogs : public TScriptedObjectDialogs<TScriptedFrameDialogs> {
 public:
  std::function<std::unique_ptr<TGLegend>(const TGLegend&)> legendAnswer;
  // The Change Scale dialog's request; cancelled without one. Unset: the real dialog.
  std::optional<std::optional<TScaleRequest>> scaleAnswer;
  // Where the symbol the symbol dialog was last opened on stands.
  double symbolX = 0, symbolY = 0;

  TSymbolDialogAnswer editSymbol(QWidget* parent, const TGSymbol& symbol, const TSymbolDialogRequest& request) override {
    symbolX = symbol.getX();
    symbolY = symbol.getY();
    return TScriptedObjectDialogs::editSymbol(parent, symbol, request);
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
