#pragma once
// Message boxes that show nothing: while a TMessageCollector is installed, every box is kept
// (kind and text) and answered by a fixed rule. Work the user did not ask for (reading a file for
// a preview, painting a window) collects its messages this way and decides afterwards what, if
// anything, to show.
//
//   TMessageCollector collected(TMsgAnswer::Yes);   // questions answered Yes
//   { TMessageCollectorScope scope(collected); figure.readFromFile(false, name); }
//   if (!collected.isEmpty()) ... collected.texts() ...

#include <QString>
#include <QStringList>

#include <vector>

#include "platform/Messages.h"

struct TCollectedMessage {
  TMsgKind kind;
  QString text;
};

class TMessageCollector : public TMessageBoxes {
 public:
  // The answer to a question (Yes/No boxes); every other box is answered with its first button.
  explicit TMessageCollector(TMsgAnswer questionAnswer = TMsgAnswer::No) : m_questionAnswer(questionAnswer) {}

  TMsgAnswer show(TMsgKind kind, const QString& text, TMsgButtons buttons) override;

  const std::vector<TCollectedMessage>& messages() const { return m_messages; }
  QStringList texts() const;
  bool isEmpty() const { return m_messages.empty(); }

 private:
  TMsgAnswer m_questionAnswer;
  std::vector<TCollectedMessage> m_messages;
};

// Installs a collector for its lifetime and puts the previous message boxes back.
class TMessageCollectorScope {
 public:
  explicit TMessageCollectorScope(TMessageCollector& collector) : m_previous(installMessageBoxes(&collector)) {}
  ~TMessageCollectorScope() { installMessageBoxes(m_previous); }
  TMessageCollectorScope(const TMessageCollectorScope&) = delete;
  TMessageCollectorScope& operator=(const TMessageCollectorScope&) = delete;

 private:
  TMessageBoxes* m_previous;
};
