// The suite's code page: every byte survives a round trip, and so do the characters users type.
#include <gtest/gtest.h>

#include "platform/CodePage.h"

TEST(CodePage, Windows1252RoundTripsEveryByteAndTheCharactersUsersType) {
  QByteArray all;
  // The range includes bytes to which Windows-1252 assigns no character, such as 0x81. Decoding
  // must still give each its own character, or the way back would lose it.
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  EXPECT_EQ(encodeCp1252(decodeCp1252(all)), all);

  const QString typed = QStringLiteral("é ° µ € – “quoted” Å ß");
  const QByteArray bytes = encodeCp1252(typed);
  EXPECT_EQ(bytes.size(), typed.size());
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xE9);
  // The index in the text also serves as the index in the bytes, because each of these characters
  // takes exactly one byte.
  EXPECT_EQ(static_cast<unsigned char>(bytes.at(typed.indexOf(QChar(0x20AC)))), 0x80);
  EXPECT_EQ(decodeCp1252(bytes), typed);
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach) {
  EXPECT_EQ(decodeCp1252("\x80\x8A\x9F\xE9"), QStringLiteral(u"\u20AC\u0160\u0178\u00E9"));
  // The last character is two UTF-16 units but yields one question mark. The expected literal is
  // split because "\x80b" would read b as another hex digit.
  EXPECT_EQ(encodeCp1252(QStringLiteral(u"a\u20ACb\u4E2D\U0001F600")), QByteArray("a\x80" "b??"));
  EXPECT_EQ(cp1252Byte(0x4E2D), -1);
}

TEST(CodePage, TheCharactersAFileCannotKeepAreNamedOnceEach) {
  // Lost characters come in order of first appearance, each once: alpha, beta, arrow, although
  // alpha and beta occur twice.
  const struct {
    QString text;
    QString lost;
  } cases[] = {
      {QStringLiteral(u"T = 25 \u00B0C, 5 \u20AC"), QString()},
      {QStringLiteral(u"\u03B1 + \u03B2 \u2192 \u03B1\u03B2"), QStringLiteral(u"\u03B1\u03B2\u2192")},
      {QStringLiteral(u"x\U0001F600y\U0001F600"), QStringLiteral(u"\U0001F600")},
      {QString(), QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(charactersOutsideCp1252(c.text), c.lost);
    // This works only while no text in the table holds a question mark of its own.
    EXPECT_EQ(encodeCp1252(c.text).count('?') > 0, !c.lost.isEmpty());
  }
}
