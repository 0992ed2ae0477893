// Fonts: defaults and guards, copying, the platform font in both directions, the info dump.
#include <gtest/gtest.h>

#include <QFont>

#include <algorithm>

#include "objects/GFont.h"
#include "platform/Numbers.h"
#include "support/TestSinks.h"

namespace {
bool hasLineEnding(const QStringList& lines, const QString& tail) {
  return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.endsWith(tail); });
}
}  // namespace

TEST(TGFont, NewFontIsBlackArial8CentredWithDefaultCharset) {
  TGFont f;
  EXPECT_EQ(f.getName(), QStringLiteral("Arial"));
  EXPECT_EQ(f.getSize(), 8);
  EXPECT_EQ(f.getColor(), clBlack);
  EXPECT_EQ(f.getStyles(), 0);
  EXPECT_EQ(f.getCharset(), 1);
  EXPECT_EQ(f.getAlignment(), 1);
  EXPECT_FALSE(f.isBlackWhite());
}

TEST(TGFont, SizeGuardAndTrimmedName) {
  TGFont f;
  f.setSize(14);
  for (int bad : {0, -3}) {
    f.setSize(bad);
    EXPECT_EQ(f.getSize(), 14) << bad;
  }
  f.setName(QStringLiteral("  Times New Roman \t"));
  EXPECT_EQ(f.getName(), QStringLiteral("Times New Roman"));
  f.setAlignment(3);  // no range check
  EXPECT_EQ(f.getAlignment(), 3);
}

TEST(TGFont, AssignCopiesEverySettingAndIgnoresNoSource) {
  TGFont a;
  a.setName(QStringLiteral("Courier New"));
  a.setSize(17);
  a.setColor(0x123456);
  a.setStyles(fsBold | fsStrikeout);
  a.setCharset(238);
  a.setAlignment(2);
  a.setBlackWhite(true);
  TGFont b;
  b.assign(&a);
  EXPECT_EQ(b.getName(), a.getName());
  EXPECT_EQ(b.getSize(), 17);
  EXPECT_EQ(b.getColor(), 0x123456u);
  EXPECT_EQ(b.getStyles(), fsBold | fsStrikeout);
  EXPECT_EQ(b.getCharset(), 238);
  EXPECT_EQ(b.getAlignment(), 2);
  EXPECT_TRUE(b.isBlackWhite());
  b.assign(nullptr);
  EXPECT_EQ(b.getSize(), 17);
}

TEST(TGFont, FromPlatformFontResetsAlignmentAndBlackWhiteButKeepsCharset) {
  QFont q(QStringLiteral("DejaVu Serif"), 13);
  q.setItalic(true);
  q.setUnderline(true);
  TGFont f;
  f.setAlignment(2);
  f.setBlackWhite(true);
  f.fromTFont(&q, 0x00FF00, 204);
  EXPECT_EQ(f.getName(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(f.getSize(), 13);
  EXPECT_EQ(f.getStyles(), fsItalic | fsUnderline);
  EXPECT_EQ(f.getColor(), 0x00FF00u);
  EXPECT_EQ(f.getCharset(), 204);
  EXPECT_EQ(f.getAlignment(), 1);
  EXPECT_FALSE(f.isBlackWhite());

  f.setSize(30);
  f.fromTFont(nullptr);
  EXPECT_EQ(f.getSize(), 30);
}

TEST(TGFont, ToPlatformFontAndBackIsLossless) {
  TGFont f;
  f.setName(QStringLiteral("Liberation Sans"));
  f.setSize(21);
  f.setColor(0x0000FF);
  f.setStyles(fsBold | fsItalic | fsUnderline | fsStrikeout);
  f.setCharset(161);
  f.setAlignment(0);
  QFont q;
  TColor color = 0;
  int charset = 0;
  f.toTFont(&q, &color, &charset);
  EXPECT_EQ(q.family(), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(q.pointSize(), 21);
  EXPECT_TRUE(q.bold() && q.italic() && q.underline() && q.strikeOut());
  EXPECT_EQ(color, 0x0000FFu);
  EXPECT_EQ(charset, 161);

  TGFont back;
  back.fromTFont(&q, color, charset);
  EXPECT_EQ(back.getName(), f.getName());
  EXPECT_EQ(back.getSize(), 21);
  EXPECT_EQ(back.getStyles(), f.getStyles());
  EXPECT_EQ(back.getCharset(), 161);
  EXPECT_EQ(back.getAlignment(), 1);  // alignment has no counterpart in the platform font
}

TEST(TGFont, InfoDumpNamesStylesAndAlignment) {
  struct Case {
    int styles;
    int alignment;
    const char* stylesText;
    const char* alignmentText;
  };
  const Case cases[] = {
      {fsBold | fsUnderline, 1, "[ fsBold fsUnderline ]", "taCenter"},
      {0, 0, "[ ]", "taLeftJustify"},
      {fsItalic | fsStrikeout, 2, "[ fsItalic fsStrikeout ]", "taRightJustify"},
      {15, 3, "[ fsBold fsItalic fsUnderline fsStrikeout ]", "Unknown"},
  };
  for (const Case& c : cases) {
    TGFont f;
    f.setStyles(c.styles);
    f.setAlignment(c.alignment);
    f.setColor(0x00FF8040);
    TTestInfoSink sink;
    f.info(&sink);
    const QStringList lines = sink.texts();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral("TGFont ") + pointerText(&f)));
    EXPECT_TRUE(hasLineEnding(lines, QStringLiteral(" -   styles            : ") + QString::fromLatin1(c.stylesText)))
        << c.stylesText;
    EXPECT_TRUE(hasLineEnding(lines, QStringLiteral(" -   alignement        : ") + QString::fromLatin1(c.alignmentText)))
        << c.alignmentText;
    EXPECT_TRUE(hasLineEnding(lines, QStringLiteral(" -   color             : R:64 G:128 B:255")));
    EXPECT_TRUE(hasLineEnding(lines, QStringLiteral(" -   black & white     : FALSE")));
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("END OF TGFont")));
  }
  TGFont f;
  f.info(nullptr);  // nothing to write to, nothing happens
}
