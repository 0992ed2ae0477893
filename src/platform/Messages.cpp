/*
 * Sends the shorthands through messageBoxes(), which chooses between the installed boxes and the
 * standard-error fallback at each call, so an installation counts from the next box on. A single
 * pointer holds the installation: the boxes must outlive it, and nested installations must be
 * undone in reverse order.
 */
#include "platform/Messages.h"

#include <cstdio>

namespace {
class TStderrBoxes final : public TMessageBoxes {
 public:
  TMsgAnswer show(TMsgKind, const QString& text, TMsgButtons buttons) override {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    // With nothing installed, confirmReplace() therefore gets Yes and returns true.
    return answerFor(buttons, TMsgAnswer::Yes);
  }
};

TStderrBoxes g_default;
TMessageBoxes* g_installed = nullptr;
}  // namespace

TMessageBoxes& messageBoxes() { return g_installed ? *g_installed : g_default; }

TMessageBoxes* installMessageBoxes(TMessageBoxes* boxes) {
  TMessageBoxes* previous = g_installed;
  g_installed = boxes;
  return previous;
}

void showError(const QString& text) { messageBoxes().show(TMsgKind::Error, text, TMsgButtons::OK); }
void showWarning(const QString& text) { messageBoxes().show(TMsgKind::Warning, text, TMsgButtons::OK); }
void showInformation(const QString& text) {
  messageBoxes().show(TMsgKind::Information, text, TMsgButtons::OK);
}
TMsgAnswer askQuestion(const QString& text, TMsgButtons buttons) {
  return messageBoxes().show(TMsgKind::Confirmation, text, buttons);
}

bool confirmReplace(const QString& shownName) {
  const QString text = shownName + QStringLiteral(" already exists.\r\nDo you want to replace it?");
  return askQuestion(text, TMsgButtons::YesNo) == TMsgAnswer::Yes;
}

TMsgAnswer answerFor(TMsgButtons buttons, TMsgAnswer question) {
  switch (buttons) {
    case TMsgButtons::YesNo:
    case TMsgButtons::YesNoCancel:
      return question;
    case TMsgButtons::Yes:
      return TMsgAnswer::Yes;
    case TMsgButtons::OK:
    case TMsgButtons::OKCancel:
      // OKCancel gives OK whatever `question` holds: a collector set to No still answers such a
      // box with OK.
      break;
  }
  return TMsgAnswer::OK;
}
