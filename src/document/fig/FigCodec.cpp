#include "document/fig/FigCodec.h"

#include "document/fig/FigInput.h"

QString figSafeText(const QString& text) {
  QString out;
  out.reserve(text.size());
  forEachCodePoint(text, [&](char32_t c) {
    if (c < 0x20 && c != '\t') out.append(QLatin1Char(' '));
    else if (cp1252Byte(c) < 0) out.append(QLatin1Char('?'));
    else out.append(QChar(char16_t(c)));
  });
  return out;
}

QString figSafeLine(const QString& text) {
  QString out;
  out.reserve(text.size());
  forEachCodePoint(text, [&](char32_t c) {
    if (c == '\r' || c == '\n') out.append(QLatin1Char(' '));
    else if (cp1252Byte(c) < 0) out.append(QLatin1Char('?'));
    else out.append(QChar(char16_t(c)));
  });
  return out;
}

namespace {
// What the label records make of a bare text: the field trimmed of blanks and control
// characters, the label's own trim, then one pair of enclosing quotes dropped.
QString labelTextAsRead(const QString& field) {
  const QString t = trimmedField(field).trimmed();
  if (t.size() > 1 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"'))) return t.mid(1, t.size() - 2);
  return t;
}
}  // namespace

QString figLabelText(const QString& text) {
  const QString safe = figSafeText(text);
  if (labelTextAsRead(safe) == safe) return safe;
  return QLatin1Char('"') + safe + QLatin1Char('"');
}
