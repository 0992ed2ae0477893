#include "document/fig/FigCodec.h"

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
