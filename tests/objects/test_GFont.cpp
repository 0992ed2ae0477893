// Fonts: defaults and guards, copying, the platform font in both directions, the info dump.
#include <gtest/gtest.h>

#include <QFile>
#include <QFont>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>

#include "objects/GFont.h"
#include "platform/IniFile.h"
#include "platform/Numbers.h"
#include "support/TestFiles.h"
#include "support/TestSinks.h"

namespace {
// Only the end of a line is compared, so whatever the dump puts in front of it does not matter.
bool hasLineEnding(const QStringList& lines, const QString& tail) {
  return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.endsWith(tail); });
}
}  // namespace

TEST(TGFont, NewFontIsBlackArial8CentredWithDefaultCharset) {
  TGFont f;
  EXPECT_EQ(f.getName(), QStringLiteral("Arial"));
  // A new font has size 8, while a font read from a file without a size key gets 10; the two
  // defaults are separate.
  EXPECT_EQ(f.getSize(), 8);
  EXPECT_EQ(f.getColor(), clBlack);
  EXPECT_EQ(f.getStyles(), 0);
  EXPECT_EQ(f.getCharset(), 1);
  EXPECT_EQ(f.getAlignment(), 1);
  EXPECT_FALSE(f.isBlackWhite());
}

TEST(TGFont, SizeGuardAndTrimmedName) {
  TGFont f;
  // Size 14 is neither the default nor a bad value, so finding it again shows that zero and
  // negative sizes are ignored and not replaced by 8.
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
  // Each setting is given a value other than its default, so one forgotten by assign would show up
  // in the checks below.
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
  // A null source leaves the font exactly as the last copy made it.
  b.assign(nullptr);
  EXPECT_EQ(b.getSize(), 17);
}

TEST(TGFont, FromPlatformFontResetsAlignmentAndBlackWhiteButKeepsCharset) {
  QFont q(QStringLiteral("DejaVu Serif"), 13);
  q.setItalic(true);
  q.setUnderline(true);
  TGFont f;
  // Alignment and black and white get non-default values first, otherwise their reset to 1 and
  // false could not be seen.
  f.setAlignment(2);
  f.setBlackWhite(true);
  // Colour and charset are passed beside the QFont, because a QFont holds neither of them.
  f.fromTFont(&q, 0x00FF00, 204);
  EXPECT_EQ(f.getName(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(f.getSize(), 13);
  EXPECT_EQ(f.getStyles(), fsItalic | fsUnderline);
  EXPECT_EQ(f.getColor(), 0x00FF00u);
  EXPECT_EQ(f.getCharset(), 204);
  EXPECT_EQ(f.getAlignment(), 1);
  EXPECT_FALSE(f.isBlackWhite());

  // Size 30 differs from the 13 taken over before, so the null call can be seen to change nothing.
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
  // Left alignment (0) differs from the centred default (1), which makes its loss on the way back
  // visible at the end of the test.
  f.setAlignment(0);
  QFont q;
  // The outputs start at values the font does not have, so toTFont must really write both of them.
  TColor color = 0;
  int charset = 0;
  f.toTFont(&q, &color, &charset);
  EXPECT_EQ(q.family(), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(q.pointSize(), 21);
  EXPECT_TRUE(q.bold() && q.italic() && q.underline() && q.strikeOut());
  EXPECT_EQ(color, 0x0000FFu);
  EXPECT_EQ(charset, 161);

  TGFont back;
  // Colour and charset travel beside the QFont here too; passing them back in is what makes the
  // round trip complete.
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
  // The styles are bit flags, and 15 sets all four. Alignment 3 lies beyond the three named
  // values: the setter accepts it, and the dump calls it Unknown.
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
    // The bytes from low to high are 40, 80 and FF, which the dump prints as R:64 G:128 B:255.
    f.setColor(0x00FF8040);
    TTestInfoSink sink;
    f.info(&sink);
    const QStringList lines = sink.texts();
    ASSERT_FALSE(lines.isEmpty());
    // The heading carries the object's own address, so the expected text has to be built at run
    // time.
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

// --- The font name list and the font keys of settings and theme files -------------------------

TEST(TGFont, NameListHoldsTheFortyFiveNamesInOrderWithoutRepeats) {
  const QStringList& names = fontNameList();
  ASSERT_EQ(names.size(), 45);
  EXPECT_EQ(names.front(), QStringLiteral("Abadi MT Condensed Light"));
  EXPECT_EQ(names[1], QStringLiteral("Arial"));
  EXPECT_EQ(names[35], QStringLiteral("Symbol"));
  EXPECT_EQ(names[40], QStringLiteral("Times New Roman"));
  EXPECT_EQ(names.back(), QStringLiteral("Wingdings"));
  EXPECT_EQ(names.indexOf(QStringLiteral("MS Sans Serif")), 29);
  // A set drops repeats, so 45 entries in it prove that all 45 names differ.
  EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 45);
}

namespace {

// gtest builds a new fixture for each test, so every test has its own directory, and QTemporaryDir
// removes it with its files afterwards.
struct FontFileFixture : ::testing::Test {
  QTemporaryDir dir;
  QString path() const { return dir.filePath(QStringLiteral("settings.ini")); }
  QByteArray bytes() const { return readFileBytes(path()); }
  void writeBytes(const QByteArray& data) const { writeFileBytes(path(), data); }
};

TGFont sampleFont() {
  TGFont f;
  f.setName(QStringLiteral("Times New Roman"));
  f.setSize(150);
  // Written to a file as a decimal number: 0x33 x 65536 + 0x66 x 256 + 0x99 = 3368601, the value
  // expected in the key test below.
  f.setColor(0x00336699);
  f.setStyles(fsBold | fsUnderline | fsStrikeout);
  f.setCharset(238);
  // Alignment 3 has no name of its own but must still pass through the file unchanged.
  f.setAlignment(3);
  return f;
}

// Black and white is left out, as the font keys checked in this document have no entry for it.
void expectSameFont(const TGFont& a, const TGFont& b) {
  EXPECT_EQ(a.getName(), b.getName());
  EXPECT_EQ(a.getSize(), b.getSize());
  EXPECT_EQ(a.getColor(), b.getColor());
  EXPECT_EQ(a.getStyles(), b.getStyles());
  EXPECT_EQ(a.getCharset(), b.getCharset());
  EXPECT_EQ(a.getAlignment(), b.getAlignment());
}

}  // namespace

TEST_F(FontFileFixture, FontsGoThroughTheFileUnderTheKeysOfEachPlace) {
  // One section can hold several fonts, told apart by the key prefix; a section that describes a
  // single font uses an empty prefix. fontKeyPrefix joins its two parts and adds a space, so
  // "_FONT " ends up with two spaces before FONT-name.
  const struct {
    const char* section;
    QString prefix;
    const char* nameLine;
    const char* alignmentLine;
  } places[] = {
      {"PLEXA-WIN", fontKeyPrefix(QStringLiteral("LABEL_ : "), QStringLiteral("_FONT ")),
       "LABEL_ : _FONT  FONT-name=Times New Roman", "LABEL_ : _FONT  FONT-alignement=3"},
      {"PLEXA-WIN", fontKeyPrefix(QStringLiteral("FRAME : "), QStringLiteral("title font ")),
       "FRAME : title font  FONT-name=Times New Roman", "FRAME : title font  FONT-alignement=3"},
      {"Article (LABEL) : big", QString(), "FONT-name=Times New Roman", "FONT-alignement=3"},
      {"Article (FRAME) : standard frame X label font", QString(), "FONT-name=Times New Roman",
       "FONT-alignement=3"},
  };
  const TGFont font = sampleFont();
  for (const auto& p : places) {
    SCOPED_TRACE(p.nameLine);
    // Without the removal, lines written for an earlier place would still be in the file and could
    // satisfy the text checks for this one.
    QFile::remove(path());
    {
      // The writing object ends with this block. The values are then read through a new TIniFile,
      // so they come from the disk and not from the writer's memory.
      TIniFile ini(path());
      writeFontToIni(ini, QString::fromLatin1(p.section), p.prefix, font);
      ASSERT_TRUE(ini.updateFile());
    }
    const QByteArray text = bytes();
    EXPECT_TRUE(text.contains(QByteArray("[") + p.section + "]"));
    for (const char* line : {p.nameLine, p.alignmentLine}) EXPECT_TRUE(text.contains(line)) << text.constData();
    // Each style bit has its own key with 1 or 0. Bold, underline and strikeout are set in the
    // sample and italic is not, so both values appear.
    for (const QByteArray& tail : {QByteArray("FONT-size=150"), QByteArray("FONT-color=3368601"),
                                  QByteArray("FONT-charset=238"), QByteArray("FONT-bold=1"),
                                  QByteArray("FONT-italic=0"), QByteArray("FONT-underline=1"),
                                  QByteArray("FONT-strikeout=1")})
      EXPECT_TRUE(text.contains(p.prefix.toLatin1() + tail)) << tail.constData();
    const TIniFile again(path());
    QStringList bad;
    expectSameFont(readFontFromIni(again, QString::fromLatin1(p.section), p.prefix, &bad), font);
    EXPECT_TRUE(bad.isEmpty()) << bad.join(QLatin1Char('|')).toStdString();
  }
}

TEST_F(FontFileFixture, MissingKeysReadAsTheDefaultsAndOtherLinesStay) {
  // The size key is spelled in another case than the reader asks for, and a comment, a foreign key
  // and a second section surround it to show what a later write leaves alone.
  writeBytes("; kept\r\n[PLEXA-WIN]\r\nWINDOW-Zoom=100\r\nlabel_ : _font  font-SIZE=12\r\n[Other]\r\nx=1\r\n");
  TIniFile ini(path());
  QStringList bad;
  const TGFont f = readFontFromIni(ini, QStringLiteral("PLEXA-WIN"), QStringLiteral("LABEL_ : _FONT  "), &bad);
  EXPECT_EQ(f.getName(), QStringLiteral("Arial"));
  EXPECT_EQ(f.getSize(), 12);  // keys match without regard to case
  EXPECT_EQ(f.getColor(), clBlack);
  EXPECT_EQ(f.getCharset(), 1);
  EXPECT_EQ(f.getAlignment(), 1);
  EXPECT_EQ(f.getStyles(), 0);
  EXPECT_FALSE(f.isBlackWhite());
  EXPECT_TRUE(bad.isEmpty());
  // A missing section is treated like missing keys, and the list of bad keys may be left out of
  // the call.
  const TGFont none = readFontFromIni(ini, QStringLiteral("No such section"), QString());
  EXPECT_EQ(none.getName(), QStringLiteral("Arial"));
  EXPECT_EQ(none.getSize(), 10);

  // Writing finds the size line without regard to case, changes its value in place and keeps its
  // old spelling. The other font keys must go in between that line and [Other], as the two checks
  // below pin down both ends of the file.
  writeFontToIni(ini, QStringLiteral("PLEXA-WIN"), QStringLiteral("LABEL_ : _FONT  "), sampleFont());
  ASSERT_TRUE(ini.updateFile());
  const QByteArray text = bytes();
  EXPECT_TRUE(text.startsWith("; kept\r\n[PLEXA-WIN]\r\nWINDOW-Zoom=100\r\nlabel_ : _font  font-SIZE=150\r\n"))
      << text.constData();
  EXPECT_TRUE(text.endsWith("[Other]\r\nx=1\r\n")) << text.constData();
}

TEST_F(FontFileFixture, ValuesThatDoNotConvertOrLieOutsideTheirRangeReadAsDefaultsAndAreNamed) {
  // Section x mixes accepted and rejected spellings. "12pt" and "blue" do not convert, and 300 and
  // -1 lie outside their ranges. For the styles "true" and "7" count as set, while "yes" and an
  // empty value are rejected.
  writeBytes(
      "[T (LABEL) : x]\n"
      "FONT-name=  Courier New \n"
      "FONT-size=12pt\n"
      "FONT-color=blue\n"
      "FONT-charset=300\n"
      "FONT-alignement=-1\n"
      "FONT-bold=yes\n"
      "FONT-italic=true\n"
      "FONT-underline=7\n"
      "FONT-strikeout=\n"
      "[T (LABEL) : y]\n"
      "FONT-size=0\n"
      "FONT-charset=255\n"
      "FONT-alignement=127\n"
      "FONT-color=$FF\n");
  const TIniFile ini(path());
  QStringList bad;
  const TGFont x = readFontFromIni(ini, QStringLiteral("T (LABEL) : x"), QString(), &bad);
  EXPECT_EQ(x.getName(), QStringLiteral("Courier New"));
  EXPECT_EQ(x.getSize(), 10);
  EXPECT_EQ(x.getColor(), clBlack);
  EXPECT_EQ(x.getCharset(), 1);
  EXPECT_EQ(x.getAlignment(), 1);
  EXPECT_EQ(x.getStyles(), fsItalic | fsUnderline);
  // The rejected keys come out in this fixed order, which is not the order of the lines in the
  // file. The name, italic and underline were accepted and so are absent.
  EXPECT_EQ(bad, (QStringList{QStringLiteral("FONT-size"), QStringLiteral("FONT-color"), QStringLiteral("FONT-charset"),
                              QStringLiteral("FONT-alignement"), QStringLiteral("FONT-bold"),
                              QStringLiteral("FONT-strikeout")}));
  // Emptied so that the next comparison sees the keys of section y alone.
  bad.clear();
  // Size 0 is rejected, while 255 for the charset and 127 for the alignment are accepted. The form
  // $FF is read as hexadecimal. The keys that y lacks are not reported, since a missing key is no
  // error.
  const TGFont y = readFontFromIni(ini, QStringLiteral("T (LABEL) : y"), QString(), &bad);
  EXPECT_EQ(y.getSize(), 10);
  EXPECT_EQ(y.getCharset(), 255);
  EXPECT_EQ(y.getAlignment(), 127);
  EXPECT_EQ(y.getColor(), 0xFFu);
  EXPECT_EQ(bad, QStringList{QStringLiteral("FONT-size")});
}
