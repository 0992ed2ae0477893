#pragma once
// The symbol, label, line and bitmap dialogs answered as a test says, over either interface that
// opens them (the main window's TEditDialogs, the TFigureWindow behind the edit-all dialogs and
// the object browser). Each call goes into Base's `calls` list with its caption and the request
// is kept; a dialog the test does not answer is cancelled.

#include <QStringList>

#include <functional>
#include <memory>

#include "objects/GBmp.h"
#include "objects/GLabel.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"

template <class Base>
class TScriptedObjectDialogs : public Base {
 public:
  TSymbolDialogRequest symbolRequest;
  TLabelDialogRequest labelRequest;
  TLineDialogRequest lineRequest;
  TBitmapDialogRequest bitmapRequest;
  std::function<TSymbolDialogAnswer(const TGSymbol&)> symbolAnswer;
  std::function<std::unique_ptr<TGLabel>(const TGLabel&)> labelAnswer;
  std::function<TLineDialogAnswer(const TGLine&)> lineAnswer;
  std::function<std::unique_ptr<TGBmp>(const TGBmp&)> bitmapAnswer;

  TSymbolDialogAnswer editSymbol(QWidget*, const TGSymbol& symbol, const TSymbolDialogRequest& request) override {
    this->calls << QStringLiteral("symbol:") + request.caption;
    symbolRequest = request;
    return symbolAnswer ? symbolAnswer(symbol) : TSymbolDialogAnswer{};
  }
  std::unique_ptr<TGLabel> editLabel(QWidget*, const TGLabel& label, const TLabelDialogRequest& request) override {
    this->calls << QStringLiteral("label:") + request.caption;
    labelRequest = request;
    return labelAnswer ? labelAnswer(label) : nullptr;
  }
  TLineDialogAnswer editLine(QWidget*, const TGLine& line, const TLineDialogRequest& request) override {
    this->calls << QStringLiteral("line:") + request.caption;
    lineRequest = request;
    return lineAnswer ? lineAnswer(line) : TLineDialogAnswer{};
  }
  std::unique_ptr<TGBmp> editBitmap(QWidget*, const TGBmp& bitmap, const TBitmapDialogRequest& request) override {
    this->calls << QStringLiteral("bitmap:") + request.caption;
    bitmapRequest = request;
    return bitmapAnswer ? bitmapAnswer(bitmap) : nullptr;
  }
};
