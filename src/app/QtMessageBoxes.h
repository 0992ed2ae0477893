#pragma once
// The message boxes a person answers: each box is a modal QMessageBox over the active window,
// titled with the application's name, with the icon of its kind and the buttons asked for.

#include "platform/Messages.h"

class QWidget;

class TQtMessageBoxes : public TMessageBoxes {
 public:
  TMsgAnswer show(TMsgKind kind, const QString& text, TMsgButtons buttons) override;

  // The parent of the boxes when no window is active; none by default.
  void setFallbackParent(QWidget* parent) { m_fallbackParent = parent; }

 private:
  QWidget* m_fallbackParent = nullptr;
};
