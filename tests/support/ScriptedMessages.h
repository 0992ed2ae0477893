#pragma once
// Scripted message boxes for the tests: every box shown is recorded (kind, text, buttons) and
// answered from a queue of answers; when the queue is empty the default answer is given, which
// is the box's first button (OK or Yes) unless a test chose another.
//
//   TMessageScope msgs;                       // installs a script for this scope
//   msgs->queueAnswers({TMsgAnswer::No});     // the first question is answered No
//   ... code under test ...
//   EXPECT_EQ(msgs->texts(), QStringList{"Save current file?"});

#include <QString>
#include <QStringList>

#include <deque>
#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/Messages.h"

struct TShownMessage {
  TMsgKind kind;
  QString text;
  TMsgButtons buttons;
  TMsgAnswer answer;
};

class TScriptedMessages : public TMessageBoxes {
 public:
  TMsgAnswer show(TMsgKind kind, const QString& text, TMsgButtons buttons) override;

  void queueAnswer(TMsgAnswer answer);
  void queueAnswers(std::initializer_list<TMsgAnswer> answers);
  int pendingAnswers() const;
  // The answer once the queue is empty; std::nullopt gives the first button of each box.
  void setDefaultAnswer(std::optional<TMsgAnswer> answer);

  const std::vector<TShownMessage>& shown() const;
  QStringList texts() const;
  int count() const;
  bool contains(const QString& text) const;
  // The last box shown; fails the current test when none was.
  const TShownMessage& last() const;
  // Forgets what was shown and the queued answers; the default answer is kept.
  void clear();

  // The first button of a box: what a person pressing Enter would answer.
  static TMsgAnswer firstButton(TMsgButtons buttons);

 private:
  std::vector<TShownMessage> m_shown;
  std::deque<TMsgAnswer> m_queue;
  std::optional<TMsgAnswer> m_default;
};

// Installs scripted boxes for its lifetime and puts the previous installation back.
class TMessageScope {
 public:
  TMessageScope();                                      // uses its own script
  explicit TMessageScope(TScriptedMessages& external);  // uses the caller's script
  ~TMessageScope();
  TMessageScope(const TMessageScope&) = delete;
  TMessageScope& operator=(const TMessageScope&) = delete;

  TScriptedMessages& messages() { return *m_active; }
  TScriptedMessages* operator->() { return m_active; }

 private:
  TScriptedMessages m_own;
  TScriptedMessages* m_active;
  TMessageBoxes* m_previous;
};

const char* msgKindName(TMsgKind kind);
