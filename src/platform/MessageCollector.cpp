#include "platform/MessageCollector.h"

TMsgAnswer TMessageCollector::show(TMsgKind kind, const QString& text, TMsgButtons buttons) {
  m_messages.push_back({kind, text});
  switch (buttons) {
    case TMsgButtons::YesNo:
    case TMsgButtons::YesNoCancel:
      return m_questionAnswer;
    case TMsgButtons::Yes:
      return TMsgAnswer::Yes;
    case TMsgButtons::OK:
    case TMsgButtons::OKCancel:
      break;
  }
  return TMsgAnswer::OK;
}

QStringList TMessageCollector::texts() const {
  QStringList list;
  for (const TCollectedMessage& m : m_messages) list.append(m.text);
  return list;
}
