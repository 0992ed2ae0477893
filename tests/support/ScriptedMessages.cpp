/*
 * Answers message boxes from a script and records each one. show takes the oldest queued answer,
 * else the default, else the box's first button, and stores it with the box. TMessageScope
 * installs a script and, on destruction, reinstalls what was there before, so nested scopes must
 * end in reverse order.
 */
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

TMsgAnswer TScriptedMessages::firstButton(TMsgButtons buttons) { return answerFor(buttons, TMsgAnswer::Yes); }

TMsgAnswer TScriptedMessages::show(TMsgKind kind, const QString& text, TMsgButtons buttons) {
  TMsgAnswer answer;
  if (!m_queue.empty()) {
    answer = m_queue.front();
    m_queue.pop_front();
  } else {
    answer = m_default.value_or(firstButton(buttons));
  }
  // Adding a record may move the earlier ones, so a reference from last() is good only until the
  // next box.
  m_shown.push_back({kind, text, buttons, answer});
  return answer;
}

void TScriptedMessages::queueAnswer(TMsgAnswer answer) { m_queue.push_back(answer); }

void TScriptedMessages::queueAnswers(std::initializer_list<TMsgAnswer> answers) {
  for (TMsgAnswer a : answers) m_queue.push_back(a);
}

int TScriptedMessages::pendingAnswers() const { return static_cast<int>(m_queue.size()); }

void TScriptedMessages::setDefaultAnswer(std::optional<TMsgAnswer> answer) { m_default = answer; }

const std::vector<TShownMessage>& TScriptedMessages::shown() const { return m_shown; }

QStringList TScriptedMessages::texts() const {
  QStringList out;
  for (const TShownMessage& m : m_shown) out << m.text;
  return out;
}

int TScriptedMessages::count() const { return static_cast<int>(m_shown.size()); }

bool TScriptedMessages::contains(const QString& text) const {
  for (const TShownMessage& m : m_shown)
    if (m.text == text) return true;
  return false;
}

const TShownMessage& TScriptedMessages::last() const {
  // ADD_FAILURE does not stop the test, so the caller still needs a valid object to read; being
  // static, it outlives the call.
  static const TShownMessage kNone{TMsgKind::Information, QString(), TMsgButtons::OK, TMsgAnswer::OK};
  if (m_shown.empty()) {
    ADD_FAILURE() << "no message box was shown";
    return kNone;
  }
  return m_shown.back();
}

void TScriptedMessages::clear() {
  m_shown.clear();
  m_queue.clear();
}

// m_own is declared before the pointers, so it is fully built when its address is installed.
TMessageScope::TMessageScope() : m_active(&m_own), m_previous(installMessageBoxes(&m_own)) {}

TMessageScope::TMessageScope(TScriptedMessages& external)
    : m_active(&external), m_previous(installMessageBoxes(&external)) {}

TMessageScope::~TMessageScope() { installMessageBoxes(m_previous); }

const char* msgKindName(TMsgKind kind) {
  switch (kind) {
    case TMsgKind::Error: return "Error";
    case TMsgKind::Warning: return "Warning";
    case TMsgKind::Information: return "Information";
    case TMsgKind::Confirmation: return "Confirmation";
  }
  return "?";
}
