// Reading FIG files record by record: the reading state, the object records, the frame and
// header records, the superimpose mode, the limits and prompts, and the messages with their line
// numbers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "document/GFigure.h"
#include "document/fig/FigWriter.h"
#include "objects/GBmp.h"
#include "objects/GLabel.h"
#include "objects/GLegend.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"
#include "objects/color.h"
#include "support/FigText.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedProgress.h"

// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// Each test writes record texts to a real file in a temporary directory, lets the figure read it,
// and checks the items, the frame and the captured messages. The figure lives for the whole test
// and a new read does not empty its items: two one-symbol files read in turn leave two symbols. A
// test that reads several independent files therefore calls fig.reset() between them, while others
// read twice on purpose to see what a second file changes.
class FigReaderTest : public ::testing::Test {
 protected:
  // Writes the lines (joined with CR LF) to a file and reads it into the figure.
  void read(const QStringList& lines, bool superimpose = false, const QString& name = QStringLiteral("test.fig")) {
    // Every line gets a line end, the last one too. toLatin1 limits the text to Latin-1, so tests
    // of other line ends, of Windows-1252 bytes such as 0x80, or of a file that stops in
    // mid-record call readBytes directly.
    readBytes(lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n", superimpose, name);
  }
  // A failing ASSERT here leaves just this helper, not the test that called it; the test then goes
  // on with a figure that has read nothing.
  void readBytes(const QByteArray& bytes, bool superimpose = false, const QString& name = QStringLiteral("test.fig")) {
    const QString path = dir.filePath(name);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closing flushes the buffered bytes; the reader opens the same path by itself and could
    // otherwise meet a short or empty file.
    f.close();
    fig.readFromFile(superimpose, path);
  }
  // Picks items by class name and keeps the figure's order. The cast is unchecked, so cls must be
  // the name of T itself. The pointers belong to the figure and must not be used after fig.reset()
  // or after the item has gone.
  template <class T>
  std::vector<T*> items(const char* cls) {
    std::vector<T*> out;
    for (const auto& item : fig.getItems())
      if (item && item->getClassName() == QLatin1String(cls)) out.push_back(static_cast<T*>(item.get()));
    return out;
  }
  std::vector<TGLine*> lines() { return items<TGLine>("TGLine"); }
  std::vector<TGSymbol*> symbols() { return items<TGSymbol>("TGSymbol"); }
  std::vector<TGLabel*> labels() { return items<TGLabel>("TGLabel"); }
  // Builds the whole expected box text. It takes the path from the figure's name, which a read
  // without superimposing sets to the file's path, so call it after the read and not before.
  QString errorText(int line, const char* code, const char* text = "Invalid numeric input") const {
    return QStringLiteral("Error reading file \"%1\"\nat line #%2 of type %3\n%4\n")
        .arg(fig.getName())
        .arg(line)
        .arg(QLatin1String(code), QLatin1String(text));
  }

  // Members are destroyed in reverse order, so the figure goes first and the message scope last.
  // Keep msgs on top, so that it is in place for as long as the figure lives.
  TMessageScope msgs;
  QTemporaryDir dir;
  TGFigure fig;
};

// Gives 14 decimals like the figure writer but a shorter exponent: 1 becomes 1.00000000000000E+00,
// with two exponent digits instead of four. The records built with it also show that this form is
// accepted.
QString sci(double v) { return QString::number(v, 'E', 14); }
}  // namespace

// ---------------------------------------------------------------------------------------------
// Lines and points

TEST_F(FigReaderTest, PointRecordsBuildLinesThatCompleteWhenTheNextLineStarts) {
  // Code 0 starts a line and -1 continues it. The third record completes the two-point line, and
  // the end of the file completes the one-point line it started itself. Numbers may be long or
  // short: "5 6" reads like the scientific forms.
  read({"120EXP   0  1.00000000000000E+0000  2.00000000000000E+0000",
        "120EXP  -1  3.00000000000000E+0000  4.00000000000000E+0000",
        "120EXP   0 5 6"});
  const auto ls = lines();
  ASSERT_EQ(ls.size(), 2u);
  ASSERT_EQ(ls[0]->getPointCount(), 2);
  EXPECT_EQ(ls[0]->getPoint(1)->getX(), 1);
  EXPECT_EQ(ls[0]->getPoint(2)->getY(), 4);
  EXPECT_TRUE(ls[0]->isStored());
  EXPECT_TRUE(ls[0]->getPoint(2)->isStored());
  EXPECT_EQ(ls[1]->getPointCount(), 1);
  EXPECT_EQ(msgs->count(), 0);
}

TEST_F(FigReaderTest, PointCodesBelowMinusOneDoNothingAndBigCodesMakeSymbols) {
  // 300COL gives blue, green, red in that order, so 0 0 255 is red. Code -5 adds nothing, and
  // codes 40 and 7 each add a symbol, which makes two symbols and no line.
  read({"300COL 0 0 255", "120EXP  -5 1 2", "120EXP  40 1 2", "120EXP   7 3 4"});
  EXPECT_TRUE(lines().empty());
  const auto ss = symbols();
  ASSERT_EQ(ss.size(), 2u);
  EXPECT_EQ(ss[0]->getKind(), 1);  // kind 40 is refused
  EXPECT_EQ(ss[1]->getKind(), 7);
  EXPECT_EQ(ss[1]->getSize(), 10);
  EXPECT_EQ(ss[1]->getColor(), clRed);
  EXPECT_TRUE(ss[1]->isStored());
}

// Each line misses for its own reason: lower case, a leading blank that makes the first six
// characters " 120EX", a code of five characters, and an empty line.
TEST_F(FigReaderTest, RecordCodesAreCaseSensitiveAndBeginInColumnOne) {
  // The end record makes the file a figure; the other lines are none of its records.
  read({"120exp 0 1 2", " 120EXP 0 1 2", "120EX", "", "000END"});
  EXPECT_EQ(fig.getItemCount(), 0);
  EXPECT_EQ(msgs->count(), 0);
}

TEST_F(FigReaderTest, LineHeadersSetTheCompletedLinesLookAndName) {
  // In 701LIN the numbers are index 7, symbol kind 11, the symbol's red, green, blue (not the
  // order of 300COL), visible 1 and locked 0. The shorter headers leave fields out: 401LIN has no
  // colour, 301LIN has no lock field, and 101LIN has just the index and the name.
  read({"300COL 0 128 0", "210PEN 4 1 0.5", "701LIN  7 11 255 0 0 1 0   first line  ", "120EXP 0 0 0", "120EXP -1 1 1",
        "401LIN 8 3 0 1 second", "120EXP 0 0 0", "301LIN 9 5 1 third", "120EXP 0 0 0", "101LIN 10 fourth",
        "040LIN 0.1 0.2 0.3 0.4"});
  const auto ls = lines();
  ASSERT_EQ(ls.size(), 4u);
  EXPECT_EQ(ls[0]->getName(), QStringLiteral("first line"));
  EXPECT_EQ(ls[0]->getIndex(), 7);
  EXPECT_EQ(ls[0]->getSymbolKind(), 11);
  EXPECT_EQ(ls[0]->getSymbolColor(), clRed);
  EXPECT_TRUE(ls[0]->isSymbolVisible());
  EXPECT_FALSE(ls[0]->isLocked());
  EXPECT_EQ(ls[0]->getColor(), rgbToColor(0, 128, 0));
  EXPECT_EQ(ls[0]->getPenStyle(), 1);
  EXPECT_EQ(ls[0]->getWidth(), 0.5);
  EXPECT_EQ(ls[1]->getName(), QStringLiteral("second"));
  EXPECT_FALSE(ls[1]->isSymbolVisible());
  EXPECT_TRUE(ls[1]->isLocked());
  EXPECT_EQ(ls[2]->getSymbolKind(), 5);
  EXPECT_TRUE(ls[2]->isLocked());  // 301LIN locks
  EXPECT_EQ(ls[3]->getName(), QStringLiteral("fourth"));
  EXPECT_FALSE(ls[3]->isSymbolVisible());
  ASSERT_EQ(ls[3]->getPointCount(), 2);  // 040LIN: (x1, y1) and (x2, y2)
  // The record holds both x values before both y values: 0.1 0.2 0.3 0.4 gives the points (0.1,
  // 0.3) and (0.2, 0.4). Reading it as two x y pairs would give 0.2 here.
  EXPECT_EQ(ls[3]->getPoint(1)->getY(), 0.3);
  EXPECT_EQ(ls[3]->getPoint(2)->getX(), 0.2);
}

// A header just prepares the next line. The header of index 1 is replaced by that of index 2
// before a point arrives, so "empty" leaves no trace and two lines remain from three headers.
TEST_F(FigReaderTest, ALineHeaderWithoutPointsAddsNoLine) {
  read({"701LIN  1 1 0 0 0 0 1 empty", "701LIN  2 1 0 0 0 0 1 full", "120EXP 0 1 1", "701LIN  3 1 0 0 0 0 1 \"\"\"\"",
        "120EXP 0 2 2"});
  const auto ls = lines();
  ASSERT_EQ(ls.size(), 2u);
  EXPECT_EQ(ls[0]->getName(), QStringLiteral("full"));
  EXPECT_EQ(ls[1]->getName(), QStringLiteral("\"\"\"\""));  // the four-quote name stays as it is
}

TEST_F(FigReaderTest, PointsGoToEveryLineOfAnIndexAndTheFirstIndexTwice) {
  // The indices of 320IPS are 2, 0 and 5. Lines a and c both have index 2 and get the point twice,
  // 1 + 2 = 3 points each; b has index 5 and gets it once, 1 + 1 = 2. The line d is still waiting
  // for its completion while the record is read.
  read({"701LIN 2 1 0 0 0 0 1 a", "120EXP 0 0 0", "701LIN 5 1 0 0 0 0 1 b", "120EXP 0 0 0", "701LIN 2 1 0 0 0 0 1 c",
        "120EXP 0 0 0", "701LIN 9 1 0 0 0 0 1 d", "120EXP 0 0 0", "320IPS 2 0 5 0.5 0.5"});
  const auto ls = lines();
  ASSERT_EQ(ls.size(), 4u);
  EXPECT_EQ(ls[0]->getPointCount(), 3);
  EXPECT_EQ(ls[1]->getPointCount(), 2);
  EXPECT_EQ(ls[2]->getPointCount(), 3);
  EXPECT_EQ(ls[3]->getPointCount(), 1);  // d was still pending: 320IPS leaves the pending line alone
  EXPECT_EQ(ls[0]->getPoint(3)->getX(), 0.5);
}

// Unlike a line header, a phase record adds its line at once, although it has no points. The first
// crossing names index 4 in first place and adds two points, the second names it in second place
// and adds one, which makes three.
TEST_F(FigReaderTest, PhaseRecordsAddALabelAndAnEmptyLineForLaterPoints) {
  read({"300COL 0 0 255", "231PHA 4 99 0.2 0.3 7 liquid ", "320IPS 4 0 0 0.1 0.1", "320IPS 0 4 0 0.2 0.1"});
  const auto ls = lines();
  ASSERT_EQ(ls.size(), 1u);
  EXPECT_EQ(ls[0]->getName(), QStringLiteral("liquid"));
  EXPECT_EQ(ls[0]->getIndex(), 4);
  EXPECT_EQ(ls[0]->getPointCount(), 3);
  ASSERT_EQ(labels().size(), 1u);
  EXPECT_EQ(labels()[0]->getText(), QStringLiteral("liquid"));
  EXPECT_EQ(labels()[0]->getX(), 0.2);
}

// ---------------------------------------------------------------------------------------------
// Symbols

TEST_F(FigReaderTest, SymbolRecordsRefuseBadKindsAndSizes) {
  read({"220EXP 0 10 1 1", "220EXP 40 12 1 1", "220EXP 5 7 1 1", "220EXP 5 99 2 2", "230EXP 12 20 0.2 0.3 0.5"});
  // Five records give four symbols. Kind 0 adds none, so ss[0] comes from the second record: its
  // kind 40 falls back to 1 while its size 12 is kept.
  const auto ss = symbols();
  ASSERT_EQ(ss.size(), 4u);
  EXPECT_EQ(ss[0]->getKind(), 1);
  EXPECT_EQ(ss[0]->getSize(), 12);
  EXPECT_EQ(ss[1]->getSize(), 10);  // 7 is below 8
  EXPECT_EQ(ss[2]->getSize(), 99);
  EXPECT_TRUE(ss[3]->hasTernaryCoordinates());
  EXPECT_EQ(ss[3]->getXC(), 0.5);
  // The ternary shares 0.2, 0.3 and 0.5 are kept, and x and y are computed from them as well. The
  // first argument of xyFromTernary chooses the coordinate, 1 for x and 2 for y.
  EXPECT_DOUBLE_EQ(ss[3]->getY(), ::xyFromTernary(2, 0.2, 0.3, 0.5));
}

TEST_F(FigReaderTest, ErrorBarRecordsGiveTheirExtents) {
  // The three codes share their first ten fields: kind, size, four settings of the bars, the pen's
  // red, green and blue, and the visible flag. Then come x, y and the thickness. They differ in
  // the extents that follow: two for 950EXP, four for 970EXP, and eight, an x and a y for each
  // corner, for 990EXP.
  read({"950EXP  11  12   0   0   1   0 255   0   0   1 " + sci(1) + " " + sci(2) + " " + sci(0.3) + " " + sci(0.1) + " " +
            sci(0.2),
        "970EXP   2  10   2   1   0   1   0   0 255   0 1 2 0.2 0.1 0.2 0.3 0.4",
        "990EXP   3  10   1   2   0   0   0   0   0   1 1 2 0.2 -1 2 3 4 -5 -6 7 -8"});
  const auto ss = symbols();
  ASSERT_EQ(ss.size(), 3u);
  const TGError* e = ss[0]->getErrorBars();
  ASSERT_TRUE(e);
  EXPECT_EQ(ss[0]->getSize(), 12);
  EXPECT_EQ(e->getType(), 0);
  EXPECT_EQ(e->getXValueAs(), 1);
  EXPECT_EQ(e->getPenColor(), clRed);
  EXPECT_TRUE(e->isVisible());
  EXPECT_EQ(e->getThickness(), 0.3);
  // Extents become signed corner offsets, negative to the left and downwards. The record's single
  // 0.1 for x gives -0.1 at a left corner, and its 0.2 for y gives -0.2 at a bottom corner.
  EXPECT_EQ(e->getCornerX(TGError::TopLeft), -0.1);
  EXPECT_EQ(e->getCornerY(TGError::BottomRight), -0.2);
  const TGError* plus = ss[1]->getErrorBars();
  EXPECT_EQ(plus->getType(), 2);
  EXPECT_EQ(plus->getEnteredAs(), 1);
  EXPECT_FALSE(plus->isVisible());  // shown only for 1
  // The four extents 0.1 0.2 0.3 0.4 are left, right, down and up. The first and third change sign
  // on their way into the corners.
  EXPECT_EQ(plus->getCornerX(TGError::TopLeft), -0.1);
  EXPECT_EQ(plus->getCornerX(TGError::BottomRight), 0.2);
  EXPECT_EQ(plus->getCornerY(TGError::BottomLeft), -0.3);
  EXPECT_EQ(plus->getCornerY(TGError::TopRight), 0.4);
  const TGError* corners = ss[2]->getErrorBars();
  // The eight values are taken with their own signs, in the order top left, top right, bottom
  // left, bottom right: (-1, 2), (3, 4), (-5, -6), (7, -8).
  EXPECT_EQ(corners->getCornerX(TGError::TopLeft), -1);
  EXPECT_EQ(corners->getCornerY(TGError::TopRight), 4);
  EXPECT_EQ(corners->getCornerX(TGError::BottomRight), 7);
  EXPECT_EQ(corners->getCornerY(TGError::BottomRight), -8);
}

// ---------------------------------------------------------------------------------------------
// Labels

TEST_F(FigReaderTest, LabelRecordsTakeTheCurrentFontAndTheirSizeFactor) {
  // The font, styles, alignment and colour are reading state that each later label takes over. The
  // size is the font's size times the label's factor: 12 x 1.5 = 18 for 041LAB, 12 x 0.5 = 6 for
  // 031LAB, and plain 12 for 021LAB, which has no factor. The alignment word may be in either case
  // and may have blanks around it.
  read({"300COL 0 0 255", "101FNT 12 Times New Roman", "400FNT 1 0 1 0", "001ALI  left ",
        "041LAB 0.5 0.6 1.5 45 \"x}2{ + 1\"", "031LAB 1 2 0.5 plain", "021LAB 3 4   twenty one  ", "001ALI RIGHT",
        "051LAB 0.2 0.3 0.5 2 370 ternary", "231LAB 9 4 -30 5 6 coloured", "101FNT 0 Arial", "021LAB 1 1 zero size"});
  const auto ls = labels();
  ASSERT_EQ(ls.size(), 6u);
  EXPECT_EQ(ls[0]->getText(), QStringLiteral("x}2{ + 1"));  // the quotes are removed
  EXPECT_EQ(ls[0]->getFontSize(), 18);
  EXPECT_EQ(ls[0]->getTextAngle(), 45);
  EXPECT_EQ(ls[0]->getFontName(), QStringLiteral("Times New Roman"));
  EXPECT_EQ(ls[0]->getStyles(), fsBold | fsUnderline);
  EXPECT_EQ(ls[0]->getAlignment(), 0);
  EXPECT_EQ(ls[0]->getColor(), clRed);
  EXPECT_EQ(ls[0]->getOldSize(), 1);
  EXPECT_TRUE(ls[0]->isStored());
  EXPECT_EQ(ls[1]->getFontSize(), 6);
  EXPECT_EQ(ls[2]->getText(), QStringLiteral("twenty one"));
  EXPECT_EQ(ls[2]->getFontSize(), 12);
  EXPECT_TRUE(ls[3]->hasTernaryCoordinates());
  EXPECT_EQ(ls[3]->getTextAngle(), 0);  // 370 is refused
  EXPECT_EQ(ls[3]->getAlignment(), 2);
  EXPECT_EQ(ls[4]->getColor(), colorFromIndex(9));
  // 231LAB brings its own colour index 9 and size 4 instead of using the current ones. The lower
  // bound of 8 applies to this size; a size made by a factor may be smaller, as the 6 above shows.
  EXPECT_EQ(ls[4]->getFontSize(), 8);  // at least 8
  EXPECT_EQ(ls[4]->getTextAngle(), -30);
  EXPECT_EQ(ls[5]->getFontSize(), 8);  // a size not above 0 leaves the default
}

TEST_F(FigReaderTest, RichLabelPiecesReadTheirNameFieldsOfTwentyCharacters) {
  const QString name18 = QStringLiteral("Eighteen Chars Abc");
  const QString name20 = QStringLiteral("Microsoft Sans Serif");
  // A piece has four style flags, a level, a text length and then a font field of exactly 20
  // characters, counted from the blank after the length. With a name of 18 characters the field is
  // blank, name, blank, and the text starts right behind it. This is why "Arial" is padded to 18
  // here: without the padding the field would swallow the piece's text.
  read({"300COL 0 0 0", "BIGLAB     0  1.0 2.0 30.00000 14 255 0 0 2  1 0 0 0 0 3 " + name18 + " abc  0 1 0 1 -1 2 " +
            QStringLiteral("Arial").leftJustified(18) + " de ",
        "BIGLAB     1  0.2 0.3 0.5 0.00000 10 0 0 255 1  0 0 0 0 0 5 " + name20 + " hello "});
  const auto ls = labels();
  ASSERT_EQ(ls.size(), 2u);
  const TGLabel& a = *ls[0];
  EXPECT_TRUE(a.isRich());
  EXPECT_EQ(a.getTextAngle(), 30);
  ASSERT_EQ(a.getPieceCount(), 2);
  EXPECT_EQ(a.getPieceFontName(1), name18);
  EXPECT_EQ(a.getPieceText(1), QStringLiteral("abc"));
  EXPECT_EQ(a.getPieceStyles(1), fsBold);
  EXPECT_EQ(a.getPieceLevel(2), -1);
  EXPECT_EQ(a.getPieceStyles(2), fsItalic | fsStrikeout);
  EXPECT_EQ(a.getPieceFontName(2), QStringLiteral("Arial"));
  EXPECT_EQ(a.getPieceText(2), QStringLiteral("de"));
  EXPECT_EQ(a.getPieceFontSize(2), 14);
  EXPECT_EQ(a.getPieceColor(1), clRed);
  // A 20-character name does not fit: it is cut, and its last character moves into the text.
  const TGLabel& b = *ls[1];
  EXPECT_TRUE(b.hasTernaryCoordinates());
  ASSERT_EQ(b.getPieceCount(), 1);
  EXPECT_EQ(b.getPieceFontName(1), QStringLiteral("Microsoft Sans Seri"));
  // The leading blank takes one of the 20 places, so 19 characters of the name fit. The length 5
  // is then counted from the leftover "f": "f", a blank and "hel".
  EXPECT_EQ(b.getPieceText(1), QStringLiteral("f hel"));
}

TEST_F(FigReaderTest, ARichLabelSetsTheColourAndStylesOfTheLabelsAfterIt) {
  // The rich label gives its colour as red, green, blue, so 0 0 255 is blue here, while the same
  // numbers in 300COL are red. The italic flag comes from its piece. Both stay in the reading
  // state for the 021LAB that follows.
  read({"BIGLAB     0 1 2 0.00000 12 0 0 255 1  0 1 0 0 0 1 " + QStringLiteral("Arial").leftJustified(18) + " a ",
        "021LAB 1 1 after"});
  const auto ls = labels();
  ASSERT_EQ(ls.size(), 2u);
  EXPECT_EQ(ls[1]->getColor(), clBlue);
  EXPECT_EQ(ls[1]->getStyles(), fsItalic);
}

// ---------------------------------------------------------------------------------------------
// Bitmaps

TEST_F(FigReaderTest, BitmapRecordsLoadFromBesideTheFigureAndFixTheTransparentColour) {
  // The records name the picture without a directory, so the copy has to lie beside the figure's
  // file before the reading starts.
  ASSERT_TRUE(QFile::copy(QStringLiteral(PLEXA_TEST_DATA "/bmp_100x50_orange.bmp"), dir.filePath("pic.bmp")));
  read({"541BMP 1 0 255 255 255 1 0.3 0.3 0.4 pic.bmp", "531BMP 1 1 0 0 255 0.5 0.1 0.2 pic.bmp",
        "531BMP 0 1 0 0 0 1 0 0 missing.bmp"});
  const auto bs = items<TGBmp>("TGBmp");
  ASSERT_EQ(bs.size(), 3u);
  EXPECT_TRUE(bs[0]->isVisible());
  EXPECT_TRUE(bs[0]->isStored());
  EXPECT_TRUE(bs[0]->isTransparent());
  EXPECT_TRUE(bs[0]->hasTernaryCoordinates());
  EXPECT_EQ(bs[0]->getTransparentColor(), clWhite);
  EXPECT_EQ(bs[1]->getTransparentMode(), 1);  // fixed, whatever the automatic field says
  // Bitmap records give the colour as blue, green, red like 300COL: 0 0 255 is red. White in the
  // first record would look the same in either order, so this record is the one that fixes it.
  EXPECT_EQ(bs[1]->getTransparentColor(), clRed);
  EXPECT_EQ(bs[1]->getScale(), 0.5);
  EXPECT_EQ(bs[1]->getY(), 0.2);
  // A bitmap whose picture is missing is kept, stored, and shows nothing.
  EXPECT_FALSE(bs[2]->isVisible());
  EXPECT_TRUE(bs[2]->isStored());
  EXPECT_EQ(bs[2]->getFileStatus(), TPictureRead::Missing);
  EXPECT_EQ(msgs->count(), 0);  // a missing picture is silent
}

// ---------------------------------------------------------------------------------------------
// Attribute records and the frame

TEST_F(FigReaderTest, AttributeRecordsKeepOnlyWhatTheyMayHold) {
  // Refused values fall back: pen mode 16 gives copy and style 7 gives solid, while mode 3 and
  // style 6 are taken. 511 keeps its low 8 bits, 511 - 256 = 255. The PW command sets the width
  // and LT the style: LT-4 gives style 3, and a bare LT goes back to 0.
  read({"300COL 0 0 511", "220EXP 1 10 0 0", "100COL 9", "220EXP 1 10 0 0", "210PEN 16 7 -1", "120EXP 0 0 0",
        "210PEN 3 6 0.8", "120EXP 0 0 0", "001CMD PW;0.25;", "001CMD LT-4,5,1;", "120EXP 0 0 0", "001CMD LT-9,9,9",
        "001CMD LT", "120EXP 0 0 0"});
  const auto ss = symbols();
  ASSERT_EQ(ss.size(), 2u);
  EXPECT_EQ(ss[0]->getColor(), 0x0000FFu);  // only the low 8 bits: red 255
  EXPECT_EQ(ss[1]->getColor(), colorFromIndex(9));
  const auto ls = lines();
  ASSERT_EQ(ls.size(), 4u);
  EXPECT_EQ(ls[0]->getPenMode(), pmCopy);
  EXPECT_EQ(ls[0]->getPenStyle(), psSolid);
  // The second 210PEN is read while this line still waits for its completion, yet the line keeps
  // its own look. A line takes the pen when it starts, not when it is completed.
  EXPECT_EQ(ls[0]->getWidth(), 0.35);  // -1 mm is kept as the reading state but refused by the line
  EXPECT_EQ(ls[1]->getPenMode(), 3);
  EXPECT_EQ(ls[1]->getPenStyle(), 6);
  EXPECT_EQ(ls[1]->getWidth(), 0.8);
  EXPECT_EQ(ls[2]->getWidth(), 0.25);
  EXPECT_EQ(ls[2]->getPenStyle(), 3);
  EXPECT_EQ(ls[3]->getPenStyle(), 0);
}

TEST_F(FigReaderTest, AxisStepsSubdivisionsAndGroups) {
  read({"040LIM 0 50 0 10", "010XIN 0", "010YIN 2", "100YSB 0", "100YGP 0"});
  const TGFrame& f = *fig.getFrame();
  // The limits run from 0 to 50, so the step is 50 / 100 = 0.5.
  EXPECT_EQ(f.getXInc(), 0.5);  // a step of 0 is a hundredth of the extent
  EXPECT_EQ(f.getYInc(), 2);    // 100YSB 0 counts as 1
  EXPECT_EQ(f.getYLabel(), 2);

  // The writer's block: the labelled step, its subdivisions, one group.
  read({"010XIN  2.50000000000000E-0001", "100XSB 5", "100XGP 1"});
  // The step in the file is the labelled one, and the frame's own step is that divided by the
  // subdivisions: 0.25 / 5 = 0.05. With one group the labels stay 0.25 apart.
  EXPECT_DOUBLE_EQ(fig.getFrame()->getXInc(), 0.05);
  EXPECT_DOUBLE_EQ(fig.getFrame()->getXLabel(), 0.25);
}

TEST_F(FigReaderTest, FrameFontsTakeTheFrameFontOnlyWhenItIsNotTheDefaultFont) {
  // Arial 10, black and without styles, counts as the default font, so the x title keeps the
  // frame's own font. A change of the size alone, from 10 to 12, is enough for the y title to take
  // the current font.
  read({"300COL 0 0 0", "101FNT 10 Arial", "400FNT 0 0 0 0", "001XAX Temperature", "101FNT 12 Arial",
        "001YAX Pressure"});
  const TGFrame& f = *fig.getFrame();
  EXPECT_EQ(f.getXTitle(), QStringLiteral("Temperature"));
  EXPECT_EQ(f.getXTitleFont()->getName(), QStringLiteral("Times New Roman"));  // kept
  EXPECT_EQ(f.getXTitleFont()->getSize(), 15);
  EXPECT_EQ(f.getYTitleFont()->getName(), QStringLiteral("Arial"));
  EXPECT_EQ(f.getYTitleFont()->getSize(), 12);
  EXPECT_EQ(f.getYTitleFont()->getColor(), clBlack);
}

TEST_F(FigReaderTest, AMissingLogoBitmapGivesTheTextLogoAndItsFontToTheNextFrameTexts) {
  // The 1 asks for a bitmap logo. As its file is missing, the frame gets a text logo, and the font
  // of that text becomes the current one. It is not the default font, so the title record after it
  // takes it over with size 22 and both styles.
  read({"101LGO 1 missing.bmp", "001SYS Title"});
  const TGFrame& f = *fig.getFrame();
  EXPECT_EQ(f.getLogo(), QStringLiteral("Kalvio"));
  const TGFont& logo = *f.getLogoFont();
  EXPECT_EQ(logo.getName(), QStringLiteral("Arial"));
  EXPECT_EQ(logo.getSize(), 22);
  EXPECT_EQ(logo.getStyles(), fsBold | fsItalic);
  EXPECT_EQ(logo.getColor(), clBlack);
  EXPECT_EQ(logo.getAlignment(), 2);  // the logo stays right-aligned
  EXPECT_EQ(f.getTitleFont()->getSize(), 22);
  EXPECT_EQ(f.getTitleFont()->getStyles(), fsBold | fsItalic);
}

TEST_F(FigReaderTest, HeaderRecordsSetTheFrame) {
  // Each record sets its own part of the frame, and the commands count in upper case. 060LIM gives
  // the minimum and maximum of x, y and z in turn, so -1 is the x minimum and 6 the z maximum.
  read({"001SYS   A title  ", "001SUB sub", "001ACT  SiO2 ", "001CMD NOTOP", "001CMD NOLOGO", "001CMD notop",
        "020MMS 100 -5", "100ZLG 30", "001ZFM 0.0", "060LIM -1 2 -3 4 5 6", "110XGD 1 0.25", "001XFM  0.00 ",
        "200TRN 0 1"});
  const TGFrame& f = *fig.getFrame();
  EXPECT_EQ(f.getTitle(), QStringLiteral("A title"));
  EXPECT_EQ(f.getSubtitle(), QStringLiteral("sub"));
  EXPECT_EQ(fig.getComponentName(QStringLiteral("A")), QStringLiteral("SiO2"));
  EXPECT_FALSE(f.getShow(1));
  EXPECT_TRUE(f.getShow(2));
  EXPECT_FALSE(f.getShowLogo());
  EXPECT_EQ(f.getXLength(), 100);
  // The length -5 is refused and the frame's 150 stays, while the valid 100 of the same record is
  // taken: the two lengths are judged separately.
  EXPECT_EQ(f.getYLength(), 150);
  EXPECT_EQ(f.getZLength(), 30);
  EXPECT_EQ(f.getZFormat(), QStringLiteral("0.0"));
  EXPECT_EQ(f.getXMin(), -1);
  EXPECT_EQ(f.getZMax(), 6);
  EXPECT_TRUE(f.getXShowGrid());
  EXPECT_EQ(f.getXGrid(), 0.25);
  EXPECT_EQ(f.getXGridColor(), clBlack);
  EXPECT_EQ(f.getXFormat(), QStringLiteral("0.00"));
  EXPECT_TRUE(f.isPossibleTernary());
  EXPECT_EQ(f.getFrameType(), 2);
  EXPECT_FALSE(fig.getTernFrame());
}

TEST_F(FigReaderTest, TernaryRecordsBuildTheGibbsTriangle) {
  // The last letter of 550TFB and 101TFC names the part they set: B is 2 and C is 3. The label
  // font of part 2 is the font current at that record, so the font records have to come before it.
  read({"100TRN 1", "001ACT A", "300COL 0 0 255", "101FNT 8 Courier New", "400FNT 1 0 0 0",
        "550TFB 1 0 1 3 9 0 0.5 0.05 0.1 0.1", "101TFC 0 right corner", "100TFM 1", "200TRP 1 1", "130EXP 0 1 0 0",
        "130EXP -1 0 1 0"});
  ASSERT_TRUE(fig.getTernFrame());
  EXPECT_TRUE(fig.isTernaryFigure());
  const TGTernFrame& t = *fig.getTernFrame();
  EXPECT_TRUE(t.isVisible());
  EXPECT_TRUE(t.isPercent());
  EXPECT_FALSE(t.isMarksInside());
  EXPECT_FALSE(t.isReferenceAbsolute());
  // The corner's title comes from the component name given by 001ACT; corner 3 has its own text
  // from 101TFC instead.
  EXPECT_EQ(t.getTitle(1), QStringLiteral("A"));
  EXPECT_TRUE(t.isShowTitle(1));
  EXPECT_FALSE(t.isShowLabel(2));
  EXPECT_EQ(t.getGridStyle(2), 3);
  EXPECT_EQ(t.getGridColor(2), colorFromIndex(9));
  EXPECT_EQ(t.getMax(2), 0.5);
  EXPECT_EQ(t.getLabelFont(2)->getName(), QStringLiteral("Courier New"));
  EXPECT_EQ(t.getLabelFont(2)->getStyles(), fsBold);
  EXPECT_EQ(t.getTitle(3), QStringLiteral("right corner"));
  EXPECT_FALSE(t.isShowTitle(3));
  // The triangle takes the place of the rectangular frame, whose four sides are hidden although no
  // record here asks for it.
  for (int side = 1; side <= 4; ++side) EXPECT_FALSE(fig.getFrame()->getShow(side));
  const auto ls = lines();
  ASSERT_EQ(ls.size(), 1u);
  EXPECT_TRUE(ls[0]->getPoint(1)->hasTernaryCoordinates());
  EXPECT_DOUBLE_EQ(ls[0]->getPoint(1)->getX(), ::xyFromTernary(1, 1, 0, 0));
}

TEST_F(FigReaderTest, AStoredTernaryFrameIsAddedHiddenAndAReciprocalFrameOnItsMark) {
  read({"100TRN 1", "100FST 1"});
  ASSERT_TRUE(fig.getTernFrame());
  EXPECT_FALSE(fig.getTernFrame()->isVisible());
  EXPECT_FALSE(fig.getRecipFrame());

  // This reads into the same figure without a reset. The reciprocal frame must come from these
  // records, since the check just above showed that there was none.
  read({"200RCP 0 1", "550RCY 1 1 0 0 1 0.2 0.8 0.02 0.2 0.1"});
  ASSERT_TRUE(fig.getRecipFrame());
  EXPECT_TRUE(fig.isReciprocalFigure());
  EXPECT_TRUE(fig.getRecipFrame()->isMarksInside());
  EXPECT_FALSE(fig.getRecipFrame()->isReferenceAbsolute());
  EXPECT_EQ(fig.getRecipFrame()->getMin(2), 0.2);
  EXPECT_EQ(fig.getRecipFrame()->getGridColor(2), colorFromIndex(1));
}

TEST_F(FigReaderTest, LegendRecords) {
  // The title takes the current font and alignment, while the rows stay left-aligned despite
  // 001ALI RIGHT. A row counts as a repeat by its symbol's kind and colour and not by its text:
  // "same look" is again kind 11 in red and is dropped, so four row records give three rows.
  read({"300COL 0 0 255", "101FNT 11 Impact", "001ALI RIGHT", "401LGT 0 1 4 0 \"Rows\"", "101FNT 9 Arial",
        "401LGI 11 255 0 0 first", "401LGI 11 255 0 0 same look", "401LGI 12 0 0 255 second", "101LEG 3 third"});
  const TGLegend& l = *fig.getLegend();
  EXPECT_FALSE(l.isVisible());
  EXPECT_EQ(l.getTitleLabel()->getText(), QStringLiteral("Rows"));
  EXPECT_EQ(l.getTitleLabel()->getFontName(), QStringLiteral("Impact"));
  EXPECT_EQ(l.getTitleLabel()->getAlignment(), 2);
  EXPECT_FALSE(l.isShowTitle());
  EXPECT_TRUE(l.isShowBorder());
  EXPECT_EQ(l.getPlacement(), 4);
  ASSERT_EQ(l.getItemCount(), 3);  // the row that looks like the first is dropped
  EXPECT_EQ(l.getItemLabel(1)->getText(), QStringLiteral("first"));
  EXPECT_EQ(l.getItemLabel(1)->getAlignment(), 0);
  EXPECT_EQ(l.getItemLabel(1)->getColor(), clRed);
  EXPECT_EQ(l.getItemSymbol(2)->getColor(), clBlue);
  EXPECT_EQ(l.getItemSymbol(3)->getKind(), 3);
  EXPECT_EQ(l.getItemSymbol(3)->getSize(), 15);

  read({"401LGT 1 1 4 2 Legend"});
  // Placement 4 was taken above with a 0 behind it. With a 2 behind it the placement is not taken,
  // and both values come out as 0.
  EXPECT_EQ(fig.getLegend()->getPlacement(), 0);
  EXPECT_EQ(fig.getLegend()->getPlacementOption(), 0);
  EXPECT_EQ(fig.getLegend()->getItemCount(), 0);  // every reading starts a new legend
}

TEST_F(FigReaderTest, ThePhaseDiagramBlockIsKeptLineByLineAndEndSetsTheEndFlag) {
  // The block ends at a line that is exactly PHASE_DIAGRAM_END. With a blank behind it the line is
  // still content, and so is the 120EXP line, which makes no symbol. The lines that open and close
  // the block are not kept. Reading goes on after both 000END and the block, so the last record
  // still adds its symbol.
  readBytes("000END\r\n&/\r\nPHASE_DIAGRAM_BEGIN\r\n  raw\tline  \r\n120EXP 5 1 1\r\nPHASE_DIAGRAM_END \r\n"
            "PHASE_DIAGRAM_END\r\n220EXP 1 10 0 0\r\n");
  EXPECT_TRUE(fig.isEndSeen());
  ASSERT_TRUE(fig.getPhaseLines());
  EXPECT_EQ(*fig.getPhaseLines(),
            (QStringList{"  raw\tline  ", "120EXP 5 1 1", "PHASE_DIAGRAM_END "}));
  EXPECT_EQ(symbols().size(), 1u);
}

TEST_F(FigReaderTest, LineEndsMayBeCrLfLfOrCr) {
  // Four records with all three line ends in one file; the last has no line end at all and must
  // still count.
  readBytes("220EXP 1 10 1 1\n220EXP 2 10 1 1\r220EXP 3 10 1 1\r\n220EXP 4 10 1 1");
  ASSERT_EQ(symbols().size(), 4u);
  EXPECT_EQ(symbols()[3]->getKind(), 4);
}

TEST_F(FigReaderTest, TextsAreWindows1252AndTrimmedOfBlanksAndControlCharacters) {
  // The literal is split after \xB0 because the C behind it is a hexadecimal digit and would
  // become part of the escape. Byte 0x80 is the euro sign in Windows-1252 but a control character
  // in Latin-1, so it tells the two sets apart.
  readBytes("041LAB 1 1 1 0 T / \xB0" "C \xB5m \xE9t\xE9 \x80\r\n001SYS \x01\t title \x02\r\n");
  ASSERT_EQ(labels().size(), 1u);
  EXPECT_EQ(labels()[0]->getText(), QStringLiteral("T / °C µm été €"));
  EXPECT_EQ(fig.getFrame()->getTitle(), QStringLiteral("title"));
}

// ---------------------------------------------------------------------------------------------
// Errors, limits and prompts

TEST_F(FigReaderTest, AMalformedNumberIsReportedWithItsLineAndTheRestOfTheLineIsUnrelated) {
  read({"220EXP 1 10 0 0", "040LIM 0 x 0 1", "220EXP 2 10 0 0"});
  ASSERT_EQ(msgs->count(), 1);
  EXPECT_EQ(msgs->last().text, errorText(2, "040LIM"));
  EXPECT_EQ(msgs->last().kind, TMsgKind::Warning);
  // The box offers a single button, so there is no way to stop at this point; the second symbol
  // below shows that reading went on.
  EXPECT_EQ(msgs->last().buttons, TMsgButtons::Yes);
  EXPECT_EQ(fig.getFrame()->getXMin(), 0);
  EXPECT_EQ(fig.getFrame()->getXMax(), 1);
  // " 0 1" was read as a further, unrelated piece of line 2; the next record still counts as line 3.
  EXPECT_EQ(symbols().size(), 2u);
}

TEST_F(FigReaderTest, ARecordWithTooFewNumbersTakesThemFromTheNextLine) {
  read({"300COL 0", "  0 255  ", "220EXP 1 10 0 0", "040LIM 0 1 0", "101LIN 1 x", "220EXP 2 10 0 0"});
  // 300COL completes itself from the line below it: 0, 0, 255. 040LIM lacks its fourth number and
  // takes "101LIN" for it, which is malformed and used up. The header is lost, the rest of its
  // line is unrelated text, and 220EXP on the next line is read normally.
  ASSERT_EQ(symbols().size(), 2u);
  EXPECT_EQ(symbols()[0]->getColor(), clRed);
  ASSERT_EQ(msgs->count(), 1);
  // The split colour record took two lines: 040LIM starts on line 4 of the file.
  EXPECT_EQ(msgs->last().text, errorText(4, "040LIM"));
}

// Each error names the line of the file its record starts on, whatever the records before it
// did: split over lines, broken (the rest of the line read on), a phase-diagram block, blank
// lines, any of the three line ends.
TEST_F(FigReaderTest, ErrorsNameTheLineTheirRecordStartsOn) {
  struct Case {
    const char* name;
    QByteArray text;
    std::vector<std::pair<int, const char*>> errors;  // line, code
  };
  const Case cases[] = {
      {"two broken records in a row", "040LIM 0 x 0 1\r\n040LIM 0 y 0 1\r\n220EXP 1 10 0 0\r\n",
       {{1, "040LIM"}, {2, "040LIM"}}},
      {"a broken record after a split one", "300COL 0\r\n 0\r\n 255\r\n220EXP 1 10 0 q\r\n040LIM 0 1 0 z\r\n",
       {{4, "220EXP"}, {5, "040LIM"}}},
      {"after a phase-diagram block", "PHASE_\r\nA\r\nB\r\nPHASE_DIAGRAM_END\r\n040LIM a\r\n", {{5, "040LIM"}}},
      {"after blank lines and comments", "\r\n\r\ncomment\r\n040LIM 0 1 0 x\r\n", {{4, "040LIM"}}},
      {"lone LF line ends", "220EXP 1 10 0 0\n\n040LIM 0 x 0 1\n040LIM 0 y\n", {{3, "040LIM"}, {4, "040LIM"}}},
      {"lone CR line ends", "220EXP 1 10 0 0\r\r040LIM 0 x 0 1\r", {{3, "040LIM"}}},
      {"numbers taken over blank lines", "040LIM 0\r\n\r\n1 0\r\n1\r\n300COL x\r\n", {{5, "300COL"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    msgs->clear();
    // Without the reset the items of the earlier cases would stay in the figure, and without the
    // clear their messages would be counted again.
    fig.reset();
    readBytes(c.text);
    // This has to be an ASSERT, as the loop indexes the shown messages. It also shows that a known
    // code with a broken number still counts as a record: a file with nothing else in it gets no
    // "no FIG record" refusal on top.
    ASSERT_EQ(msgs->count(), int(c.errors.size()));
    for (std::size_t i = 0; i < c.errors.size(); ++i)
      EXPECT_EQ(msgs->shown()[i].text, errorText(c.errors[i].first, c.errors[i].second));
  }
}

TEST_F(FigReaderTest, SomeHeaderRecordsFailSilently) {
  // None of these lines may raise a message: values that are no numbers, a component record
  // without a component, and two numbers too many after the four limits.
  read({"010AAB x", "001ACT", "010ABC 150 mm", "040LIM 1 2 3 4 5 6"});
  EXPECT_EQ(msgs->count(), 0);
  EXPECT_EQ(fig.getFrame()->getFrameType(), 3);
}

TEST_F(FigReaderTest, ANumberMissingAtTheEndOfTheFileIsAnError) {
  // There is neither a y value nor a line end. The number is looked for up to the end of the file,
  // the error is reported, and the unfinished symbol is not added.
  readBytes("220EXP 1 10 0");
  EXPECT_EQ(msgs->count(), 1);
  EXPECT_TRUE(symbols().empty());
}

TEST_F(FigReaderTest, TwoThousandUnrelatedLinesStopTheReading) {
  QStringList text;
  for (int i = 0; i < 2000; ++i) text << QStringLiteral("comment %1").arg(i);
  // These are valid records and would make the file a figure if they were reached. The empty title
  // and the item count of 0 below prove that reading stopped before them.
  text << "001SYS never read" << "220EXP 1 10 0 0";
  read(text);
  // Without a single record met the file is no figure, and is refused once reading stopped.
  const QString refusal = QStringLiteral("Cannot read \"%1\": not a FIG file (no FIG record)").arg(dir.filePath("test.fig"));
  EXPECT_EQ(msgs->texts(), (QStringList{"Program stopped reading input file after 2000 unrelated lines!", refusal}));
  EXPECT_EQ(msgs->shown().at(0).kind, TMsgKind::Error);
  EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
  EXPECT_EQ(fig.getReadError(), refusal);
  EXPECT_TRUE(fig.getFrame()->getTitle().isEmpty());
  EXPECT_EQ(fig.getItemCount(), 0);
}

// A long reading asks nothing: it reports the share of the file's bytes consumed, and a Cancel
// stops it with "Reading cancelled" as the read-error text, no box shown.
TEST_F(FigReaderTest, ALongReadingReportsItsProgressAndAsksNothing) {
  QStringList text;
  // Each line has 15 characters and a CR LF, 17 bytes, so the file has 1,020,000 bytes and one
  // percent is about 600 records. This is why each whole percent is met and 0 to 100 makes 101
  // reports.
  for (int i = 0; i < 60000; ++i) text << QStringLiteral("220EXP 1 10 0 0");
  TScriptedProgressScope progress;
  read(text);
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
  EXPECT_EQ(fig.getItemCount(), 60000);
  EXPECT_TRUE(fig.getReadError().isEmpty());
  ASSERT_EQ(progress->phaseCount(), 1);
  EXPECT_EQ(progress->phase(0).text, QStringLiteral("Reading ") + dir.filePath("test.fig"));
  expectWellFormedPhases(progress.progress());
  // Every whole percent of a file this size is met on the way.
  EXPECT_EQ(progress->phase(0).reports.size(), 101u);

  fig.reset();
  // Clearing the recorded phases makes phase(0) below the second reading and not the first. The
  // Cancel is set afterwards and before the read.
  progress->clear();
  progress->cancelAt(QStringLiteral("Reading "), 50);
  read(text);
  EXPECT_EQ(msgs->count(), 0);
  EXPECT_EQ(fig.getReadError(), QStringLiteral("Reading cancelled"));
  ASSERT_EQ(progress->phaseCount(), 1);
  const TScriptedProgress::TPhase& cancelled = progress->phase(0);
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_TRUE(cancelled.ended);
  // Nothing is reported after the Cancel, and the reading stopped near the middle.
  EXPECT_EQ(cancelled.reports.back(), 50);
  // Half of the bytes are about 30000 records. The bounds leave 2000 records on either side, as
  // the test does not fix the exact record at which reading stops.
  EXPECT_GT(fig.getItemCount(), 28000);
  EXPECT_LT(fig.getItemCount(), 32000);
}

// Small and empty files report 0 % and 100 %; a file of any size never more than 101 reports,
// and the phase is named by the file.
TEST_F(FigReaderTest, EveryReadingRunsFromNoneToAll) {
  // The cases cover every way a reading can end, refusal included. The binary case needs its
  // length of 4 given, since its first byte is 0 and the text would otherwise be empty.
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"one record", "220EXP 1 10 0 0\r\n"},
      {"no record", "just words\r\n"},
      {"binary", QByteArray("\x00\x01\x02\x03", 4)},
      {"many", QByteArray("220EXP 1 10 0 0\r\n").repeated(5000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TScriptedProgressScope progress;
    fig.reset();
    msgs->clear();
    readBytes(c.bytes);
    ASSERT_EQ(progress->phaseCount(), 1);
    EXPECT_TRUE(progress->phase(0).text.startsWith(QStringLiteral("Reading ")));
    EXPECT_EQ(progress->phase(0).reports.back(), 100);
    expectWellFormedPhases(progress.progress());
    // Refused files do leave a read error, so the test does not ask for an empty one; it just must
    // not be that of a Cancel.
    EXPECT_NE(fig.getReadError(), QStringLiteral("Reading cancelled"));
  }
}

// A Cancel at the very first report keeps nothing to show and shows no refusal either: a file
// with no record read yet is not called "not a FIG file".
TEST_F(FigReaderTest, ACancelBeforeTheFirstRecordRefusesNothing) {
  TScriptedProgressScope progress;
  progress->cancelAt(QStringLiteral("Reading "), 0);
  read({"220EXP 1 10 0 0", "220EXP 1 10 0 0"});
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
  EXPECT_EQ(fig.getReadError(), QStringLiteral("Reading cancelled"));
  EXPECT_EQ(fig.getItemCount(), 0);
}

// A superimposed file whose reading is cancelled is taken back whole: the items, the legend,
// the frame with its logo, the triangle and the component names are those from before it.
TEST_F(FigReaderTest, ACancelledSuperimposedFileLeavesTheFigureAsBefore) {
  const QString base = QStringLiteral(PLEXA_EXAMPLES "/every_record.fig");
  // The records that change the logo and the legend come first. The Cancel falls at half of the
  // bytes, some 10000 symbols later, so these changes have been made by then and must really be
  // undone. At the end of the file they would not have been reached, and the test would prove
  // nothing.
  QStringList over{"101LGO 0 Another logo", "401LGT 1 1 4 0 Legend over", "401LGI 11 220 0 0 over row",
                   "101LEG 13 second over row"};
  for (int i = 0; i < 20000; ++i) over << QStringLiteral("220EXP 1 10 0.5 0.5");

  // The run without a Cancel is the control. It shows that this file does change the figure,
  // without which the equality after the Cancel would mean little.
  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "cancelled" : "read to the end");
    fig.reset();
    fig.readFromFile(false, base);
    ASSERT_TRUE(fig.getReadError().isEmpty());
    ASSERT_NE(fig.getTernFrame(), nullptr);
    // Two records of the earlier state are needed: a copy of the figure for comparing its parts,
    // and the written text, which also covers what the single checks below leave out.
    TGFigure before;
    before.copy(&fig);
    const QByteArray fileBefore = TFigWriter(fig).toBytes();
    msgs->clear();
    TScriptedProgressScope progress;
    if (cancel) progress->cancelAt(QStringLiteral("Reading "), 50);
    read(over, true, QStringLiteral("over.fig"));
    EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
    const bool same = fig.getItemCount() == before.getItemCount() &&
                      fig.getLegend()->sameSettings(before.getLegend()) &&
                      fig.getLegend()->isVisible() == before.getLegend()->isVisible() &&
                      fig.getFrame()->sameSettings(*before.getFrame());
    if (!cancel) {
      // The file does change what a Cancel must take back.
      EXPECT_FALSE(same);
      // The symbols alone count as items; the logo, the legend title and the two legend rows add
      // none.
      EXPECT_EQ(fig.getItemCount(), before.getItemCount() + 20000);
      continue;
    }
    EXPECT_EQ(fig.getReadError(), QStringLiteral("Reading cancelled"));
    EXPECT_TRUE(same);
    EXPECT_EQ(fig.getFrame()->getLogo(), before.getFrame()->getLogo());
    ASSERT_NE(fig.getTernFrame(), nullptr);
    EXPECT_TRUE(fig.getTernFrame()->sameSettings(*before.getTernFrame()));
    EXPECT_EQ(fig.getComponentName(QStringLiteral("A")), before.getComponentName(QStringLiteral("A")));
    // A superimposed file does not give its name to the figure, so the path of the first file has
    // to be here still.
    EXPECT_EQ(fig.getName(), base);
    // The figure kept writes the very file it wrote before (but for the clock's lines).
    EXPECT_EQ(figText(fig), withoutClock(fileBefore));
  }
}

// A crossing record read before the Cancel gives the open figure's lines of its index a vertex;
// the Cancel takes that back too, not only what the file appended.
TEST_F(FigReaderTest, ACancelledSuperimposedFileTakesBackTheVerticesItGaveTheOpenLines) {
  TGLine line;
  line.setStored(true);
  // The index must be the one the crossing record names below. As its first index, it would give
  // this line the point twice: 2 + 2 = 4 vertices if the Cancel did not take them back.
  line.setIndex(1);
  for (const auto& [x, y] : {std::pair{0.1, 0.2}, std::pair{0.5, 0.6}}) {
    TGPoint p;
    p.setXY(x, y);
    p.setStored(true);
    line.addPoint(&p);
  }
  fig.addItem(&line);
  const QByteArray fileBefore = TFigWriter(fig).toBytes();
  const int vertices = static_cast<TGLine*>(fig.getItem(1))->getPointCount();
  QStringList over{"320IPS  1 0 0  9.00000000000000E-0001  1.00000000000000E-0001"};
  for (int i = 0; i < 20000; ++i) over << QStringLiteral("220EXP 1 10 0.5 0.5");

  TScriptedProgressScope progress;
  progress->cancelAt(QStringLiteral("Reading "), 50);
  read(over, true, QStringLiteral("over.fig"));
  ASSERT_EQ(fig.getReadError(), QStringLiteral("Reading cancelled"));
  EXPECT_EQ(fig.getItemCount(), 1);
  // The item count alone cannot show the undoing, since the crossing record changes a line that
  // was there before and adds no item of its own.
  EXPECT_EQ(static_cast<TGLine*>(fig.getItem(1))->getPointCount(), vertices);
  EXPECT_EQ(figText(fig), withoutClock(fileBefore));
}

TEST_F(FigReaderTest, AFileThatCannotBeOpenedIsReportedAndLeftInTheReadError) {
  fig.getLegend()->addItem(1, 10, clRed, QStringLiteral("row"));
  fig.readFromFile(false, dir.filePath("nothing.fig"));
  ASSERT_EQ(msgs->count(), 1);
  EXPECT_TRUE(msgs->last().text.startsWith(QStringLiteral("Cannot open file")));
  EXPECT_EQ(fig.getReadError(), msgs->last().text);
  // The legend is emptied even though no file was read. This differs from a file refused as no
  // figure, which leaves the legend's row in place.
  EXPECT_EQ(fig.getLegend()->getItemCount(), 0);
}

TEST_F(FigReaderTest, ReadFromFileChoosesTheReaderByExtension) {
  const QByteArray text = "220EXP 1 10 0 0\r\n";
  // All four files hold the same valid record, so the extension alone decides. An upper-case FIG
  // and no extension at all lead to the FIG reader, and each adds one symbol. Each QFile is closed
  // at the end of its turn, which puts its bytes on disk before the reads below.
  for (const char* name : {"a.FIG", "b", "c.txt", "d.plo"}) {
    QFile f(dir.filePath(QLatin1String(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  fig.readFromFile(false, dir.filePath("a.FIG"));
  fig.readFromFile(false, dir.filePath("b"));
  EXPECT_EQ(fig.getItemCount(), 2);
  fig.readFromFile(false, dir.filePath("c.txt"));
  fig.readFromFile(false, dir.filePath("d.plo"));  // PLO files come with their own reader
  EXPECT_EQ(fig.getItemCount(), 2);
}

// ---------------------------------------------------------------------------------------------
// Superimposing

TEST_F(FigReaderTest, SuperimposingSkipsHeaderRecordsAndReadsObjectsAndTheLegend) {
  read({"001SYS Own title", "040LIM 0 10 0 10", "401LGT 1 1 4 0 Own", "401LGI 1 0 0 0 own row", "220EXP 1 10 1 1"},
       false, QStringLiteral("own.fig"));
  const QString ownName = fig.getName();
  // The other file mixes what must be skipped (limits, title, triangle, NOTOP) with what must
  // count: colour and font as reading state, the logo, the legend and the objects.
  read({"040LIM 0 1 0 1", "001SYS Other title", "100TRN 1", "001CMD NOTOP", "300COL 0 0 255", "101FNT 14 Courier",
        "101LGO 0 Other logo", "401LGT 1 0 5 1 Theirs", "220EXP 2 10 2 2", "021LAB 1 1 theirs"},
       true, QStringLiteral("other.fig"));
  const TGFrame& f = *fig.getFrame();
  EXPECT_EQ(fig.getName(), ownName);
  EXPECT_EQ(f.getTitle(), QStringLiteral("Own title"));
  EXPECT_EQ(f.getXMax(), 10);
  EXPECT_EQ(f.getFrameType(), 2);
  EXPECT_TRUE(f.getShow(1));
  EXPECT_FALSE(fig.getTernFrame());
  EXPECT_EQ(f.getLogo(), QStringLiteral("Other logo"));
  // The font record is not skipped: it reaches the logo here and the label at the end. Without it
  // the superimposed objects would lose their look.
  EXPECT_EQ(f.getLogoFont()->getName(), QStringLiteral("Courier"));
  EXPECT_EQ(fig.getLegend()->getTitleLabel()->getText(), QStringLiteral("Theirs"));
  EXPECT_EQ(fig.getLegend()->getItemCount(), 0);  // the own legend is replaced
  ASSERT_EQ(symbols().size(), 2u);
  // The own symbol stays first and theirs follows, in the red set by their own 300COL.
  EXPECT_EQ(symbols()[1]->getColor(), clRed);
  ASSERT_EQ(labels().size(), 1u);
  EXPECT_EQ(labels()[0]->getFontName(), QStringLiteral("Courier"));
}
