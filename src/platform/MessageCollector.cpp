/*
 * Stores each box in call order, then answers from its buttons alone; the kind has no influence.
 */
#include "platform/MessageCollector.h"

TMsgAnswer TMessageCollector::show(TMsgKind kind, const QString& text, TMsgButtons buttons) {
  m_messages.push_back({kind, text});
  return answerFor(buttons, m_questionAnswer);
}

QStringList TMessageCollector::texts() const {
  QStringList list;
  for (const TCollectedMessage& m : m_messages) list.append(m.text);
  return list;
}
