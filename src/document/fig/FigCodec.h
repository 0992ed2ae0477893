#pragma once
// The FIG file's character set: single bytes in the Windows code page 1252. Reading turns every
// byte into its Unicode character; writing turns characters back into bytes, so that "é", "°",
// "µ" or "€" survive a round trip.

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

// The text as it will read back from a file: characters outside the code page become "?", and
// line ends and other control characters (but the tab) become blanks so that a text never splits its record.
// Writers pass every free text through it before they measure or write it.
QString figSafeText(const QString& text);
// The same for a raw line kept as it was read (a phase-diagram line): only line ends become
// blanks, every other character stays.
QString figSafeLine(const QString& text);
