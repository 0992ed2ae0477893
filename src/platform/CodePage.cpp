/*
 * Converts between Unicode and code page 1252. Outside 0x80..0x9F a byte and its character have
 * the same number, so one table of 32 entries is enough: decoding indexes it, encoding searches
 * it. cp1252Byte decides for both the encoder and the list of lost characters, so the two agree.
 */
#include "platform/CodePage.h"

#include <QList>

#include <array>

namespace {
// Characters of the bytes 0x80..0x9F; the undefined ones keep their C1 control.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};
}  // namespace

QString decodeCp1252(const char* data, qsizetype size) {
  QString out(size, Qt::Uninitialized);
  QChar* d = out.data();
  for (qsizetype i = 0; i < size; ++i) {
    // Where char is signed, a byte such as 0xE9 would be negative and miss the range test.
    const auto b = static_cast<unsigned char>(data[i]);
    d[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kHigh[b - 0x80]) : QChar(char16_t(b));
  }
  return out;
}

int cp1252Byte(char32_t c) {
  // Characters 0x80..0x9F go on to the search: U+0081 is found at index 1 and gives 0x81, while
  // U+0080 has no entry and gives -1.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return int(c);
  for (int i = 0; i < 32; ++i)
    if (kHigh[std::size_t(i)] == c) return 0x80 + i;
  return -1;
}

void appendCp1252(QByteArray& out, const QString& text) {
  forEachCodePoint(text, [&](char32_t c) {
    const int b = cp1252Byte(c);
    out.append(b < 0 ? '?' : static_cast<char>(b));
  });
}

QString charactersOutsideCp1252(const QString& text) {
  QList<char32_t> seen;
  QString out;
  forEachCodePoint(text, [&](char32_t c) {
    if (cp1252Byte(c) >= 0 || seen.contains(c)) return;
    seen.append(c);
    out += QString::fromUcs4(&c, 1);
  });
  return out;
}

QByteArray encodeCp1252(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  appendCp1252(out, text);
  return out;
}
