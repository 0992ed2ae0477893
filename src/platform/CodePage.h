#pragma once
// The suite's character set: single bytes in the Windows code page 1252, as its FIG, settings and
// theme files are written. Decoding turns every byte into its Unicode character; encoding turns
// characters back into bytes, so that "é", "°", "µ" or "€" survive a round trip.

#include <QByteArray>
#include <QString>

// Every byte has a character: the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) become the C1 controls of the same number, so that they too come back unchanged.
QString decodeCp1252(const char* data, qsizetype size);
inline QString decodeCp1252(const QByteArray& bytes) { return decodeCp1252(bytes.constData(), bytes.size()); }

// The byte of a character, or -1 when the code page has none for it.
int cp1252Byte(char32_t c);

// A character the code page cannot hold is written as "?" (one byte for each character, a
// surrogate pair included), so that the lengths a record counts stay right.
QByteArray encodeCp1252(const QString& text);
// Appends the encoding of text to out.
void appendCp1252(QByteArray& out, const QString& text);
// The characters of text that the code page cannot hold, each once, in the order they first
// appear: what encoding would turn into "?".
QString charactersOutsideCp1252(const QString& text);

// Calls f(code point) for each character of text; a lone surrogate counts as one character.
template <class F>
void forEachCodePoint(const QString& text, F&& f) {
  const qsizetype n = text.size();
  const QChar* s = text.constData();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = s[i].unicode();
    if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(s[i + 1].unicode())) {
      f(QChar::surrogateToUcs4(u, s[i + 1].unicode()));
      ++i;
    } else {
      f(char32_t(u));
    }
  }
}
