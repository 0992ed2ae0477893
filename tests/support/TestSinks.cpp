/*
 * Appends each written line to its sink's own list, from which the text queries build fresh copies
 * in writing order.
 */
#include "support/TestSinks.h"

void TTestDebugSink::writeLine(TColor color, const QString& text) { m_lines.push_back({color, text}); }

QStringList TTestDebugSink::texts() const {
  QStringList out;
  for (const TSinkLine& l : m_lines) out << l.text;
  return out;
}

bool TTestDebugSink::containsText(const QString& part) const {
  for (const TSinkLine& l : m_lines)
    if (l.text.contains(part)) return true;
  return false;
}

void TTestInfoSink::appendLine(TColor color, const QString& text) { m_lines.push_back({color, text}); }

QStringList TTestInfoSink::texts() const {
  QStringList out;
  for (const TSinkLine& l : m_lines) out << l.text;
  return out;
}

QStringList TTestInfoSink::plainTexts() const {
  // infoWrite numbers each line as "%6d - ": six characters, then " - ".
  QStringList out;
  // The cut is by position, not by pattern: "     0 - TGDraw" gives "TGDraw", and a text under
  // nine characters comes back whole.
  for (const TSinkLine& l : m_lines) out << (l.text.size() >= 9 ? l.text.mid(9) : l.text);
  return out;
}
