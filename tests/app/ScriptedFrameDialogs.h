#pragma once
// Frame dialogs for the window tests: each call is recorded with its request, and each dialog
// answers as the test says; unless told, it answers OK with the frame as it was given, as a
// user who opens the dialog and presses OK.

#include <QStringList>

#include <functional>
#include <memory>

#include "app/EditPaths.h"
#include "frames/GFrame.h"
#include "frames/GRecipFrame.h"
#include "frames/GTernFrame.h"

class TScriptedFrameDialogs : public TEditDialogs {
 public:
  // OK on a copy of the frame as it was given.
  template <class Answer, class Frame>
  static Answer asGiven(const Frame& frame) {
    Answer answer;
    answer.frame = std::make_unique<Frame>();
    answer.frame->assign(&frame);
    return answer;
  }

  QStringList calls;
  TFrameDialogRequest frameRequest;
  TGeneratedFrameDialogRequest ternRequest, recipRequest;
  std::function<std::unique_ptr<TGFrame>(const TGFrame&)> frameAnswer;
  std::function<TTernFrameDialogAnswer(const TGTernFrame&)> ternAnswer;
  std::function<TRecipFrameDialogAnswer(const TGRecipFrame&)> recipAnswer;

  std::unique_ptr<TGFrame> editFrame(QWidget*, const TGFrame& frame, const TFrameDialogRequest& request) override {
    calls << QStringLiteral("frame");
    frameRequest = request;
    if (frameAnswer) return frameAnswer(frame);
    auto copy = std::make_unique<TGFrame>();
    copy->assign(&frame);
    return copy;
  }
  TTernFrameDialogAnswer editTernFrame(QWidget*, const TGTernFrame& frame,
                                       const TGeneratedFrameDialogRequest& request) override {
    calls << QStringLiteral("ternFrame:") + request.caption;
    ternRequest = request;
    return ternAnswer ? ternAnswer(frame) : asGiven<TTernFrameDialogAnswer>(frame);
  }
  TRecipFrameDialogAnswer editRecipFrame(QWidget*, const TGRecipFrame& frame,
                                         const TGeneratedFrameDialogRequest& request) override {
    calls << QStringLiteral("recipFrame:") + request.caption;
    recipRequest = request;
    return recipAnswer ? recipAnswer(frame) : asGiven<TRecipFrameDialogAnswer>(frame);
  }
};
