// Writing FIG files: the records in their order and notations, attribute records written only
// when a value changes, the safe replacement of the previous file, and round trips through the
// reader.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <csignal>
#include <cmath>
#include <limits>

#include "document/GFigure.h"
#include "document/fig/FigWriter.h"
#include "objects/GBmp.h"
#include "objects/GLabel.h"
#include "objects/GLegend.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"
#include "objects/color.h"
#include "platform/RecordingCanvas.h"
#include "support/ScriptedMessages.h"

// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// Splits the written bytes into records. Because the text ends with CRLF, split() yields one empty
// element after the last record, and removeLast() drops it; if the ending were missing, a real
// record would be dropped instead. fromLatin1 maps each byte to one character, so a test can
// compare letters such as µ directly.
QStringList writtenLines(TGFigure& fig) {
  TFigWriter writer(fig);
  const QByteArray bytes = writer.toBytes();
  EXPECT_TRUE(bytes.endsWith("\r\n"));
  QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
  lines.removeLast();
  return lines;
}

// The lines of the figure's own object list: after the fixed pair of lines that precede it,
// up to "000END".
QStringList objectLines(TGFigure& fig) {
  // The search matches whole lines, so the double spaces between the zeros matter: the other
  // 400FNT records have single spaces and a trailing note, and are not hit. The five records
  // skipped after it are colour, font, styles, alignment and pen, the state the writer starts the
  // objects with. For a new figure nothing is left between them and 000END, so the result is
  // empty.
  const QStringList all = writtenLines(fig);
  const int start = all.indexOf(QStringLiteral("400FNT  0  0  0  0")) + 1;
  const int end = all.indexOf(QStringLiteral("000END"));
  return all.mid(start + 5, end - start - 5);  // without the five start-value records
}

// Builds a number in the notation of the file: a sign column holding a minus or a space, 14
// decimals, and an exponent of four digits. For example 0.5 becomes " 5.00000000000000E-0001" and
// 217 becomes " 2.17000000000000E+0002", 23 characters each.
QString sci(double v) {
  QString s = QString::asprintf("%.14E", std::fabs(v));
  const int e = s.indexOf(QLatin1Char('E'));
  // printf gives the exponent at least two digits, "E+02" for 217. The part after the exponent's
  // sign is taken alone so that the zeros go between sign and digits, giving "E+0002".
  QString exp = s.mid(e + 2);
  while (exp.size() < 4) exp.prepend(QLatin1Char('0'));
  return (v < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + s.left(e + 2) + exp;
}

// Size 10 and black are the values the writer starts with, as is the centred alignment a label has
// by default. A label made here therefore adds no attribute records of its own unless a test
// changes something. The stored flag is needed, since objects without it are left out of the file.
std::unique_ptr<TGLabel> plainLabel(double x, double y, const QString& text, TColor color = clBlack) {
  auto l = std::make_unique<TGLabel>();
  l->setXY(x, y);
  l->setText(text);
  l->setColor(color);
  l->setFontSize(10);
  l->setStored(true);
  return l;
}

// One point object is reused for all vertices, which relies on addPoint keeping its own copy. A
// line made here has the default pen width of 0.35, not the 0.3 the writer starts with, so the
// first such line in a file is preceded by a 210PEN record.
std::unique_ptr<TGLine> storedLine(std::initializer_list<std::pair<double, double>> points, TColor color = clBlack) {
  auto line = std::make_unique<TGLine>();
  TGPoint p;
  p.setStored(true);
  for (const auto& [x, y] : points) {
    p.setXY(x, y);
    line->addPoint(&p);
  }
  line->setColor(color);
  line->setStored(true);
  return line;
}

// Leaves the colour at its default, which equals the writer's starting black, so that no 300COL
// record appears before the symbol.
std::unique_ptr<TGSymbol> storedSymbol(int kind, int size, double x, double y) {
  auto s = std::make_unique<TGSymbol>();
  s->setKind(kind);
  s->setSize(size);
  s->setXY(x, y);
  s->setStored(true);
  return s;
}

// Shared base of the tests. Each test gets a fresh instance, hence an empty message list and a
// temporary folder of its own that is deleted afterwards, so file names may repeat between tests.
class FigWriterTest : public ::testing::Test {
 protected:
  // Saves the figure and reads the file back into a new figure.
  std::unique_ptr<TGFigure> roundTrip(TGFigure& fig, const QString& name = QStringLiteral("round.fig")) {
    const QString path = dir.filePath(name);
    // A non-fatal check, because the fatal ASSERT macros work only in functions returning void.
    // After a failed save the read still runs and the caller gets whatever figure comes of it.
    EXPECT_TRUE(fig.saveToFigFile(path));
    auto back = std::make_unique<TGFigure>();
    back->readFromFile(false, path);
    return back;
  }
  // Collects the objects of one class in file order. The cast is unchecked, so cls must name
  // exactly the class T. The pointers belong to the figure and are valid only while it lives and
  // keeps the objects.
  template <class T>
  static std::vector<T*> items(const TGFigure& fig, const char* cls) {
    std::vector<T*> out;
    for (const auto& item : fig.getItems())
      if (item && item->getClassName() == QLatin1String(cls)) out.push_back(static_cast<T*>(item.get()));
    return out;
  }

  // Catches the messages shown during a test, so that tests can count them and look at their text.
  TMessageScope msgs;
  QTemporaryDir dir;
};
}  // namespace

// Compares a whole file at once, so that a missing, added or moved record fails the test. The date
// and time lines are copied from the output into the expected list, which keeps the comparison
// independent of the clock; only their prefixes and the length of the time line are checked
// afterwards.
TEST_F(FigWriterTest, ANewFigureIsWrittenInTheFixedOrder) {
  TGFigure fig;
  const QStringList lines = writtenLines(fig);
  const QString col0 = QStringLiteral("300COL   0   0   0 (blue, green & red levels from 0-255)");
  const QString noStyles = QStringLiteral("400FNT  0 0 0 0   (bold, italic, underline, strikeout [0 = false])");
  QStringList axis;
  for (const char* a : {"X", "Y"}) {
    const QString A = QLatin1String(a);
    // Both axes give the same thirteen records and differ only in the letter inside the code and
    // in the axis length, 217 mm for X and 150 mm for Y.
    axis << col0 << "101FNT  12 Arial" << noStyles << "010" + A + "IN  1.00000000000000E-0001" << "100" + A + "SB 10"
         << "100" + A + "GP 1" << col0 << "210PEN   4   0  4.00000000000000E-0001 (width  mode  style)"
         << "100" + A + "LG " + (A == "X" ? sci(217) : sci(150)) + " mm" << "001" + A + "FM #.#####;;0"
         << "300COL 192 192 192 (blue, green & red levels from 0-255)"
         << "210PEN   4   2  1.00000000000000E-0001 (width  mode  style)" << "110" + A + "GD 0  1.00000000000000E-0001";
  }
  const QStringList expected =
      QStringList{"001FIL @/TRIVANE.FIG", lines.value(1), lines.value(2), "100TRN 0", "200TRN 0 0", "001ACT ", "001BCT ",
                  "001CCT "} +
      axis +
      QStringList{"040LIM " + sci(0) + " " + sci(1) + " " + sci(0) + " " + sci(1), col0, "101FNT  20 Arial",
                  "400FNT  1 1 0 0   (bold, italic, underline, strikeout [0 = false])", "101LGO 0 User Bitmap",
                  "101FNT 10 Arial", "400FNT  0  0  0  0", col0, "101FNT  10 Arial", noStyles, "001ALI CENTER",
                  "210PEN   4   0  3.00000000000000E-0001 (mode  style width)", "000END", "&/"};
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(lines.value(1).startsWith(QStringLiteral("001DAT ")));
  EXPECT_TRUE(lines.value(2).startsWith(QStringLiteral("001TIM ")));
  // Seven characters for "001TIM " and eight for the time. Padding the parts with spaces keeps the
  // length the same at every hour.
  EXPECT_EQ(lines.value(2).size(), 15);  // " 9: 5:30" style, each part two characters
}

// Changes many frame settings at once and looks up each resulting record by its text. Where
// position matters, it is checked relative to a neighbouring record that was found first.
TEST_F(FigWriterTest, FrameSettingsGiveTheirRecords) {
  TGFigure fig;
  TGFrame& f = *fig.getFrame();
  f.setTitle(QStringLiteral("T"));
  f.setXTitle(QStringLiteral("x / µm"));
  // A Z maximum above zero is what brings in the Z axis records and the six-number limits record
  // in place of the four-number one.
  f.setZMax(5);
  f.setShow(2, false);
  f.setShow(4, false);
  f.setShowLogo(false);
  f.setShowDate(false);
  f.setLogo(QStringLiteral("Kalvio"));
  f.setLogoFont(nullptr);
  f.setXLineStyle(9);
  fig.setComponentName(QStringLiteral("B"), QStringLiteral("CaO"));
  // The raw line must come back with its outer spaces. Phase lines are written unchanged between
  // their two markers, at the very end of the file.
  fig.addPhaseLine(QStringLiteral(" raw line "));
  const QStringList lines = writtenLines(fig);
  const QString titleFont = QStringLiteral("300COL 255   0   0 (blue, green & red levels from 0-255)");
  const int sys = lines.indexOf(QStringLiteral("001SYS T"));
  // Guards the look back at the records before the title. The title is preceded by colour, font
  // and styles, so the colour sits three lines above it. 300COL lists blue first, hence "255   0
  // 0" is a blue title.
  ASSERT_GT(sys, 3);
  EXPECT_EQ(lines[sys - 3], titleFont);
  EXPECT_EQ(lines[sys - 2], QStringLiteral("101FNT  20 Arial"));
  EXPECT_TRUE(lines.contains(QStringLiteral("001BCT CaO")));
  EXPECT_TRUE(lines.contains(QStringLiteral("001XAX x / µm")));
  EXPECT_TRUE(lines.contains(QStringLiteral("001ZAX ")));
  EXPECT_TRUE(lines.contains(QStringLiteral("100ZSB 1")));
  EXPECT_TRUE(lines.contains(QStringLiteral("100ZLG  0.00000000000000E+0000 mm")));
  EXPECT_TRUE(lines.contains("060LIM " + sci(0) + " " + sci(1) + " " + sci(0) + " " + sci(1) + " " + sci(0) + " " + sci(5)));
  EXPECT_TRUE(lines.filter(QStringLiteral("040LIM")).isEmpty());  // a Z range writes 060LIM instead
  // A pen style outside 1..6 is written as 0.
  EXPECT_EQ(lines[lines.indexOf(QStringLiteral("100XLG ") + sci(217) + " mm") - 1],
            QStringLiteral("210PEN   4   0  4.00000000000000E-0001 (width  mode  style)"));
  const int cmd = lines.indexOf(QStringLiteral("001CMD NOBOTTOM"));
  // The commands form one block in a fixed order that does not depend on the order of the setter
  // calls: the date setting was changed after the logo setting but is written first.
  EXPECT_EQ(lines.mid(cmd, 4), (QStringList{"001CMD NOBOTTOM", "001CMD NORIGHT", "001CMD NODATE", "001CMD NOLOGO"}));
  EXPECT_EQ(lines[cmd + 4], QStringLiteral("note : logo is standard"));
  EXPECT_EQ(lines.mid(lines.size() - 3), (QStringList{"PHASE_DIAGRAM_BEGIN", " raw line ", "PHASE_DIAGRAM_END"}));
}

TEST_F(FigWriterTest, AnEmptyPhaseBlockIsWrittenAndNoneIsNot) {
  TGFigure fig;
  EXPECT_EQ(writtenLines(fig).last(), QStringLiteral("&/"));
  // An empty list of phase lines is not the same as none: once a list has been set, the two
  // markers are written even with nothing between them.
  fig.setPhaseLines({});
  EXPECT_EQ(writtenLines(fig).mid(writtenLines(fig).size() - 2),
            (QStringList{"PHASE_DIAGRAM_BEGIN", "PHASE_DIAGRAM_END"}));
}

// Follows the writer's memory of the current attributes through six objects. Label b has the same
// red as a and gets no record; c changes size, style and alignment and gets just those three; the
// symbol shares the blue of the lines before it and needs no colour record.
TEST_F(FigWriterTest, AttributeRecordsAreWrittenOnlyWhenAValueChanges) {
  TGFigure fig;
  fig.addItem(plainLabel(1, 2, QStringLiteral("a"), clRed).get());
  fig.addItem(plainLabel(3, 4, QStringLiteral("b"), clRed).get());
  auto c = plainLabel(5, 6, QStringLiteral("c"), clRed);
  c->setFontSize(12);
  c->setStyles(fsBold);
  c->setAlignment(0);
  fig.addItem(c.get());
  auto line = storedLine({{0, 0}, {1, 1}}, clBlue);
  line->setWidth(0.5);
  line->setPenStyle(psDash);
  fig.addItem(line.get());
  // This line keeps the default solid 0.35 pen, so the pen must be written again after the dashed
  // 0.5 one, while the blue stays in force.
  fig.addItem(storedLine({{2, 2}}, clBlue).get());
  auto s = storedSymbol(11, 12, 7, 8);
  s->setColor(clBlue);
  fig.addItem(s.get());
  // In the vertex records the first number is 0 for the first vertex of a line and -1 for each
  // following one. The x of a label is compared without its sign column, which is why mid(1) cuts
  // the leading space.
  const QStringList expected{
      "300COL   0   0 255 (blue, green & red levels from 0-255)",
      "041LAB      " + sci(1).mid(1) + " " + sci(2) + " 1.00000 0.00000 a",
      "041LAB      " + sci(3).mid(1) + " " + sci(4) + " 1.00000 0.00000 b",
      "101FNT  12 Arial",
      "400FNT  1 0 0 0   (bold, italic, underline, strikeout [0 = false])",
      "001ALI LEFT",
      "041LAB      " + sci(5).mid(1) + " " + sci(6) + " 1.00000 0.00000 c",
      "300COL 255   0   0 (blue, green & red levels from 0-255)",
      "210PEN   4   1  5.00000000000000E-0001 (mode  style width)",
      "701LIN  0 1 0 0 0 0 1 \"\"\"\"",
      "120EXP   0 " + sci(0) + " " + sci(0),
      "120EXP  -1 " + sci(1) + " " + sci(1),
      "210PEN   4   0  3.50000000000000E-0001 (mode  style width)",
      "701LIN  0 1 0 0 0 0 1 \"\"\"\"",
      "120EXP   0 " + sci(2) + " " + sci(2),
      // The line is ended before the symbol, so that the reader adds it first.
      "701LIN  0 1 0 0 0 0 1 \"\"\"\"",
      "220EXP  11  12 " + sci(7) + " " + sci(8),
  };
  EXPECT_EQ(objectLines(fig), expected);
}

// Vertices and objects each have their own stored flag. The skipped vertex leaves no gap: the
// stored ones simply follow one another, and the ternary one switches to a 130EXP record with
// three coordinates.
TEST_F(FigWriterTest, OnlyStoredObjectsAndVerticesAreWritten) {
  TGFigure fig;
  auto line = storedLine({{0, 0}, {1, 1}, {2, 2}});
  // Points are numbered from 1, so this is the vertex (1, 1).
  line->getPoint(2)->setStored(false);
  TGPoint t;
  t.setStored(true);
  t.setABC(0.2, 0.3, 0.5);
  t.setTernaryCoordinates(true);
  line->addPoint(&t);
  line->setName(QStringLiteral("liquidus"));
  line->setIndex(3);
  line->setSymbolKind(12);
  // The 701LIN record lists the symbol colour as red, green, blue, "1 2 3" here, while 300COL
  // lists blue first. The same colour therefore looks reversed between the two records.
  line->setSymbolColor(rgbToColor(1, 2, 3));
  line->setSymbolVisible(true);
  line->setLocked(false);
  fig.addItem(line.get());
  auto hidden = plainLabel(0, 0, QStringLiteral("not stored"));
  hidden->setStored(false);
  fig.addItem(hidden.get());
  const QStringList expected{
      "701LIN  3 12 1 2 3 1 0 liquidus",
      "120EXP   0 " + sci(0) + " " + sci(0),
      "120EXP  -1 " + sci(2) + " " + sci(2),
      "130EXP  -1 " + sci(0.2) + " " + sci(0.3) + " " + sci(0.5),
      "701LIN  0 1 0 0 0 0 1 \"\"\"\"",
  };
  // The closing 701LIN at the end is written although no object follows, so the last line is ended
  // like any other.
  EXPECT_EQ(objectLines(fig).mid(1), expected);  // after the line's 210PEN
}

// A vertex changed through the point the figure's line hands out is saved and drawn changed.
TEST_F(FigWriterTest, AVertexChangedThroughItsHandedOutPointIsSavedAndDrawnSo) {
  TGFigure fig;
  auto made = storedLine({{0.25, 0.25}, {0.5, 0.5}, {0.75, 0.25}});
  // The figure takes over the line itself, so the pointer fetched afterwards refers to the very
  // object that is saved and drawn. Items are numbered from 1, as points are.
  fig.adoptItem(std::move(made));
  auto* line = static_cast<TGLine*>(fig.getItem(1));
  TGPoint* top = line->getPoint(2);
  top->setXY(0.5, 0.75);
  line->getPoint(3)->setStored(false);
  // Skips the pen and 701LIN records. The third vertex was marked as not stored, so just two
  // vertex records remain and the figure read back has two points.
  EXPECT_EQ(objectLines(fig).mid(2, 2), (QStringList{"120EXP   0 " + sci(0.25) + " " + sci(0.25),
                                                  "120EXP  -1 " + sci(0.5) + " " + sci(0.75)}));
  auto back = roundTrip(fig);
  const auto lines = items<TGLine>(*back, "TGLine");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->getPointCount(), 2);
  EXPECT_EQ(lines[0]->getPoint(2)->getY(), 0.75);

  // Drawn: the frame 0..1 over (100, 100)-(500, 500) puts the moved vertex at (300, 200).
  TRecordingCanvas canvas;
  fig.setTarget(&canvas);
  // Pixel y grows downwards, so the frame's lower edge is at 500 and its upper edge at 100. The
  // vertex (0.5, 0.75) lands at x = 100 + 0.5 * 400 = 300 and y = 500 - 0.75 * 400 = 200; the
  // first vertex, (0.25, 0.25), lands at (200, 400).
  fig.setFrameRect(100, 500, 500, 100);
  fig.drawIt(2, false, kWideRect);
  bool reached = false;
  for (const auto& c : canvas.callsOf("lineTo"))
    if (c.from.x == 200 && c.from.y == 400 && c.args[0] == 300 && c.args[1] == 200) reached = true;
  EXPECT_TRUE(reached);
  // Drawing also leaves the pixel position in the point, and the pointer obtained before the
  // drawing sees it.
  EXPECT_EQ(top->getPixelX(), 300);
  EXPECT_EQ(top->getPixelY(), 200);
  // The canvas is declared after the figure and so is destroyed before it; detaching it keeps the
  // figure from holding a pointer to a dead canvas.
  fig.setTarget(nullptr);
}

// Checks which record each kind of symbol gets. Kind 10 uses the short 120EXP and 130EXP forms
// without a size, the others 220EXP and 230EXP with one. Error bars select 950EXP, 970EXP or
// 990EXP according to how they were entered: symmetric, asymmetric or by corners.
TEST_F(FigWriterTest, SymbolsAreWrittenByKindPositionAndErrorBars) {
  TGFigure fig;
  fig.addItem(storedSymbol(10, 20, 1, 2).get());
  fig.addItem(storedSymbol(11, 20, 1, 2).get());
  auto ternary = storedSymbol(10, 20, 0, 0);
  ternary->setABC(0.1, 0.2, 0.7);
  ternary->setTernaryCoordinates(true);
  fig.addItem(ternary.get());
  // Changing the symbol after adding it leaves the first copy at kind 10, because addItem stores a
  // copy. The tests use this to add several variants from one object.
  ternary->setKind(5);
  fig.addItem(ternary.get());
  TGError bars;
  bars.setType(2);
  bars.setPenColor(clRed);
  bars.setThickness(0.2);
  bars.setAsymmetric(0.1, 0.2, 0.3, 0.4);
  bars.setEnteredAs(1);
  bars.setYValueAs(1);
  auto withBars = storedSymbol(3, 9, 5, 6);
  withBars->setErrorBars(&bars);
  fig.addItem(withBars.get());
  bars.setEnteredAs(0);
  bars.setVisible(false);
  bars.setSymmetric(0.5, 0.25);
  withBars->setErrorBars(&bars);
  fig.addItem(withBars.get());
  bars.setEnteredAs(2);
  withBars->setErrorBars(&bars);
  fig.addItem(withBars.get());
  // The numbers are kind 3, size 9, bar type 2, entered as 1, then how the X and Y values are
  // meant (0 and 1), the pen colour with red first, and finally 1 for visible bars. The later
  // records end in 0 because the bars were hidden by then.
  const QString ints = QStringLiteral("   3   9   2   1   0   1 255   0   0   1 ");
  const QStringList expected{
      "120EXP  10 " + sci(1) + " " + sci(2),
      "220EXP  11  20 " + sci(1) + " " + sci(2),
      "130EXP  10 " + sci(0.1) + " " + sci(0.2) + " " + sci(0.7),
      "230EXP   5  20 " + sci(0.1) + " " + sci(0.2) + " " + sci(0.7),
      "970EXP" + ints + sci(5) + " " + sci(6) + " " + sci(0.2) + " " + sci(0.1) + " " + sci(0.2) + " " + sci(0.3) +
          " " + sci(0.4),
      "950EXP   3   9   2   0   0   1 255   0   0   0 " + sci(5) + " " + sci(6) + " " + sci(0.2) + " " + sci(0.5) + " " +
          sci(0.25),
      "990EXP   3   9   2   2   0   1 255   0   0   0 " + sci(5) + " " + sci(6) + " " + sci(0.2) + " " + sci(-0.5) +
          " " + sci(0) + " " + sci(0) + " " + sci(0.25) + " " + sci(0) + " " + sci(-0.25) + " " + sci(0.5) + " " + sci(0),
  };
  EXPECT_EQ(objectLines(fig), expected);

  // Read back: kind 10 loses its size, every other symbol keeps it and its bars.
  auto back = roundTrip(fig);
  const auto ss = items<TGSymbol>(*back, "TGSymbol");
  ASSERT_EQ(ss.size(), 7u);
  // The short record has no size field, so the 20 is lost and the reader falls back to 10.
  EXPECT_EQ(ss[0]->getSize(), 10);
  EXPECT_EQ(ss[1]->getSize(), 20);
  EXPECT_TRUE(ss[2]->hasTernaryCoordinates());
  ASSERT_TRUE(ss[4]->getErrorBars());
  EXPECT_DOUBLE_EQ(ss[4]->getErrorBars()->getCornerY(TGError::TopRight), 0.4);
  EXPECT_EQ(ss[4]->getErrorBars()->getYValueAs(), 1);
  EXPECT_FALSE(ss[5]->getErrorBars()->isVisible());
  // Entered as corners, the symmetric bars 0.5 and 0.25 are written as four x, y pairs: (-0.5, 0),
  // (0, 0.25), (0, -0.25) and (0.5, 0). The last pair is the bottom right corner, whose x is
  // checked here.
  EXPECT_DOUBLE_EQ(ss[6]->getErrorBars()->getCornerX(TGError::BottomRight), 0.5);
}

// A rich label is one BIGLAB record that carries its own angle, size and colour, followed by its
// pieces. Each piece has four style flags, its level, the length of its text, the font name and
// the text.
TEST_F(FigWriterTest, RichLabelsAreWrittenPieceByPieceAndReadBack) {
  TGFigure fig;
  TGLabel rich;
  rich.setStored(true);
  rich.setXY(0.25, 0.5);
  rich.setAngle(12.5);
  rich.setFontSize(14);
  rich.setColor(clRed);
  rich.setAlignment(2);
  rich.setPieceText(1, QStringLiteral("Fe"));
  rich.setPieceFontName(1, QStringLiteral("Times New Roman"));
  rich.setPieceStyles(1, fsBold | fsStrikeout);
  rich.setPieceText(2, QStringLiteral("2 α"));  // α is outside the code page
  rich.setPieceLevel(2, -1);
  // The font name field is 18 characters wide. "Times New Roman" is padded to fill it, while this
  // name is cut after "A font name of 24 "; the blank left at the end is trimmed on reading, so
  // the shorter name comes back.
  rich.setPieceFontName(2, QStringLiteral("A font name of 24 chars"));
  fig.addItem(&rich);
  // A plain label in the colour the writer had before: the rich label changed the reader's.
  fig.addItem(plainLabel(0, 0, QStringLiteral("after")).get());
  const QStringList lines = objectLines(fig);
  const QStringList expected{
      "001ALI RIGHT",
      "BIGLAB     0 " + sci(0.25) + " " + sci(0.5) + " 12.50000 14 255 0 0 2  1 0 0 1 0 2 Times New Roman    Fe "
          " 0 0 0 0 -1 3 A font name of 24  2 ? ",
      "300COL   0   0   0 (blue, green & red levels from 0-255)",
      "001ALI CENTER",
      "041LAB      " + sci(0).mid(1) + " " + sci(0) + " 1.00000 0.00000 after",
  };
  EXPECT_EQ(lines, expected);

  auto back = roundTrip(fig);
  const auto ls = items<TGLabel>(*back, "TGLabel");
  ASSERT_EQ(ls.size(), 2u);
  ASSERT_TRUE(ls[0]->isRich());
  ASSERT_EQ(ls[0]->getPieceCount(), 2);
  EXPECT_EQ(ls[0]->getPieceFontName(1), QStringLiteral("Times New Roman"));
  EXPECT_EQ(ls[0]->getPieceStyles(1), fsBold | fsStrikeout);
  // A character outside the code page is replaced by one question mark, so the piece keeps its
  // length of 3, but the original letter cannot be recovered.
  EXPECT_EQ(ls[0]->getPieceText(2), QStringLiteral("2 ?"));
  EXPECT_EQ(ls[0]->getPieceFontName(2), QStringLiteral("A font name of 24"));
  EXPECT_EQ(ls[0]->getPieceLevel(2), -1);
  EXPECT_EQ(ls[0]->getPieceColor(2), clRed);
  EXPECT_EQ(ls[0]->getTextAngle(), 12.5);
  EXPECT_EQ(ls[0]->getAlignment(), 2);
  EXPECT_EQ(ls[1]->getColor(), clBlack);
  EXPECT_EQ(ls[1]->getStyles(), 0);
}

// Letters such as é, µ and ° come back unchanged, ≥ turns into a question mark, and the spaces
// around a line's name are trimmed. None of this raises a message, so the loss is silent.
TEST_F(FigWriterTest, TextsSurviveTheRoundTrip) {
  TGFigure fig;
  fig.getFrame()->setTitle(QStringLiteral("Température / °C"));
  fig.addItem(plainLabel(0.5, 0.5, QStringLiteral("µ-phase{2} ≥ 1")).get());
  auto line = storedLine({{0, 0}});
  line->setName(QStringLiteral("  é  "));
  fig.addItem(line.get());
  auto back = roundTrip(fig);
  EXPECT_EQ(back->getFrame()->getTitle(), QStringLiteral("Température / °C"));
  const auto ls = items<TGLabel>(*back, "TGLabel");
  ASSERT_EQ(ls.size(), 1u);
  EXPECT_EQ(ls[0]->getText(), QStringLiteral("µ-phase{2} ? 1"));
  EXPECT_EQ(items<TGLine>(*back, "TGLine")[0]->getName(), QStringLiteral("é"));
  EXPECT_EQ(msgs->count(), 0);
}

// The file has no notation for NaN or infinity, so the writer puts numbers in their place: zero
// for NaN and a huge value of the same sign for an infinity.
TEST_F(FigWriterTest, ValuesThatAreNotFiniteReadBackAsNumbers) {
  TGFigure fig;
  const double inf = std::numeric_limits<double>::infinity();
  fig.addItem(storedSymbol(1, 10, std::nan(""), -inf).get());
  fig.getFrame()->setXMax(inf);
  auto back = roundTrip(fig);
  EXPECT_EQ(msgs->count(), 0);
  const auto ss = items<TGSymbol>(*back, "TGSymbol");
  ASSERT_EQ(ss.size(), 1u);
  EXPECT_EQ(ss[0]->getX(), 0);
  // This is the largest double cut to 14 decimals. Rounding it instead would give
  // 1.79769313486232E+308, which is beyond the range of a double and would not read back as a
  // finite number.
  EXPECT_EQ(ss[0]->getY(), -1.79769313486231e308);
  EXPECT_EQ(back->getFrame()->getXMax(), 1.79769313486231e308);
}

// Gives X and Y different values throughout, so that swapped axes or records applied to the wrong
// one show up after reading. The legend gets one row from plain values and one from a symbol and a
// label, covering both ways of adding rows.
TEST_F(FigWriterTest, AFigureReadsBackWithItsFramesLegendAndObjects) {
  TGFigure fig;
  TGFrame& f = *fig.getFrame();
  f.setLimits(100, 1000, -2, 3, 0, 0);
  f.setXInc(50);
  f.setXLabel(200);
  f.setYInc(0.25);
  f.setYLabel(1);
  f.setYGrid(0.5);
  f.setYShowGrid(true);
  f.setYGridColor(clRed);
  f.setYGridStyle(3);
  f.setYGridWidth(0.2);
  f.setXLineColor(clBlue);
  f.setXLineWidth(0.6);
  f.setXLength(180);
  f.setYTitle(QStringLiteral("log p"));
  f.setSubtitle(QStringLiteral("one _ two"));
  f.setYFormat(QStringLiteral("0.0"));
  f.setShow(1, false);
  f.setShowFilename(false);
  TGFont font;
  font.setName(QStringLiteral("Courier New"));
  font.setSize(9);
  font.setStyles(fsItalic);
  font.setColor(clRed);
  f.setYLabelFont(&font);
  f.setLogo(QStringLiteral("My lab"));
  f.setPossibleTernary(true);
  TGLegend& legend = *fig.getLegend();
  legend.getTitleLabel()->setText(QStringLiteral("Rows"));
  legend.getTitleLabel()->setAlignment(0);
  legend.setShowBorder(false);
  legend.setPlacement(4);
  legend.addItem(11, 10, clRed, QStringLiteral("first row"));
  TGSymbol look;
  look.setKind(2);
  look.setColor(clBlue);
  TGLabel text;
  text.setText(QStringLiteral("second row"));
  text.setFontName(QStringLiteral("Arial"));
  text.setFontSize(12);
  legend.addItemFrom(&look, &text);
  fig.addItem(storedLine({{200, 0}, {300, 1}}, clRed).get());
  fig.addItem(storedSymbol(12, 14, 500, 2).get());

  auto back = roundTrip(fig);
  const TGFrame& g = *back->getFrame();
  EXPECT_EQ(g.getXMin(), 100);
  EXPECT_EQ(g.getYMax(), 3);
  // Increments and label distances are compared with a tolerance of a few units in the last place;
  // the values around them must match exactly.
  EXPECT_DOUBLE_EQ(g.getXInc(), 50);
  EXPECT_DOUBLE_EQ(g.getXLabel(), 200);
  EXPECT_DOUBLE_EQ(g.getYInc(), 0.25);
  EXPECT_DOUBLE_EQ(g.getYLabel(), 1);
  EXPECT_EQ(g.getYGrid(), 0.5);
  EXPECT_TRUE(g.getYShowGrid());
  EXPECT_EQ(g.getYGridColor(), clRed);
  EXPECT_EQ(g.getYGridStyle(), 3);
  EXPECT_EQ(g.getYGridWidth(), 0.2);
  EXPECT_EQ(g.getXLineColor(), clBlue);
  EXPECT_EQ(g.getXLineWidth(), 0.6);
  EXPECT_EQ(g.getXLength(), 180);
  EXPECT_EQ(g.getYTitle(), QStringLiteral("log p"));
  EXPECT_EQ(g.getSubtitle(), QStringLiteral("one _ two"));
  EXPECT_EQ(g.getYFormat(), QStringLiteral("0.0"));
  EXPECT_FALSE(g.getShow(1));
  EXPECT_FALSE(g.getShowFilename());
  EXPECT_EQ(g.getYLabelFont()->getName(), QStringLiteral("Courier New"));
  EXPECT_EQ(g.getYLabelFont()->getStyles(), fsItalic);
  EXPECT_EQ(g.getYLabelFont()->getColor(), clRed);
  EXPECT_EQ(g.getLogo(), QStringLiteral("My lab"));
  // The test does not set this alignment; the logo's default has to survive along with the changed
  // text.
  EXPECT_EQ(g.getLogoFont()->getAlignment(), 2);
  EXPECT_TRUE(g.isPossibleTernary());
  const TGLegend& l = *back->getLegend();
  EXPECT_EQ(l.getTitleLabel()->getText(), QStringLiteral("Rows"));
  EXPECT_EQ(l.getTitleLabel()->getAlignment(), 0);
  EXPECT_FALSE(l.isShowBorder());
  EXPECT_EQ(l.getPlacement(), 4);
  ASSERT_EQ(l.getItemCount(), 2);
  EXPECT_EQ(l.getItemLabel(1)->getText(), QStringLiteral("first row"));
  EXPECT_EQ(l.getItemSymbol(1)->getKind(), 11);
  EXPECT_EQ(l.getItemSymbol(2)->getColor(), clBlue);
  EXPECT_EQ(l.getItemLabel(2)->getFontSize(), 12);
  // Only the line and the symbol count as items. The symbols and labels of the legend rows belong
  // to the legend.
  EXPECT_EQ(back->getItemCount(), 2);
  EXPECT_EQ(items<TGLine>(*back, "TGLine")[0]->getColor(), clRed);
}

// Covers both special frames. An unstored frame is written as settings alone and comes back
// visible with no objects in the figure; a stored one also writes the objects it generates and
// comes back hidden, so that the frame is not drawn twice.
TEST_F(FigWriterTest, TernaryAndReciprocalBlocks) {
  TGFigure fig;
  TGTernFrame tern;
  tern.setTitle(1, QStringLiteral("SiO{2}"));
  tern.setGridColor(2, 0x0000FE);  // not in the palette: written as its nearest entry
  tern.setPercent(true);
  tern.setMarksInside(false);
  tern.setMax(3, 0.5);
  fig.setTernFrame(&tern);
  fig.setComponentName(QStringLiteral("A"), QStringLiteral("SiO2"));
  const QStringList lines = writtenLines(fig);
  for (const char* expected : {"100TRN 1", "200TRN 1  1", "010AAB 150 mm", "010ABC 150 mm", "010ACA 150 mm", "100TFM 1",
                               "100FST 0", "101TFA 1 SiO{2}"})
    EXPECT_TRUE(lines.contains(QLatin1String(expected))) << expected;
  EXPECT_TRUE(lines.contains("550TFB 1 1 1 2 12 " + sci(0) + " " + sci(1) + " " + sci(0.025) + " " + sci(0.1) + " " +
                             sci(0.1)));
  auto back = roundTrip(fig);
  ASSERT_TRUE(back->getTernFrame());
  EXPECT_TRUE(back->isTernaryFigure());
  // The colour 0x0000FE is one step away from clRed. Since grid colours are saved as palette
  // entries, the exact value is not kept and clRed comes back.
  EXPECT_EQ(back->getTernFrame()->getGridColor(2), clRed);
  EXPECT_EQ(back->getTernFrame()->getMax(3), 0.5);
  EXPECT_FALSE(back->getTernFrame()->isMarksInside());
  EXPECT_EQ(back->getTernFrame()->getTitle(1), QStringLiteral("SiO{2}"));
  EXPECT_EQ(back->getComponentName(QStringLiteral("A")), QStringLiteral("SiO2"));

  EXPECT_TRUE(back->getTernFrame()->isVisible());
  EXPECT_EQ(back->getItemCount(), 0);

  // A stored frame writes its generated objects with the figure and comes back hidden.
  tern.setFrameStored(true);
  fig.setTernFrame(&tern);
  auto stored = roundTrip(fig, QStringLiteral("stored.fig"));
  ASSERT_TRUE(stored->getTernFrame());
  EXPECT_FALSE(stored->getTernFrame()->isVisible());
  EXPECT_GT(stored->getItemCount(), 0);
  // The figure has no labels of its own, so the labels read back must be exactly the stored ones
  // among the frame's generated objects, which the lambda counts.
  EXPECT_EQ(items<TGLabel>(*stored, "TGLabel").size(), items<TGLabel>(fig, "TGLabel").size() +
                                                            [&] {
                                                              int n = 0;
                                                              for (const auto& o : fig.getTernFrame()->getObjects())
                                                                if (o->isStored() && o->getClassName() == "TGLabel") ++n;
                                                              return std::size_t(n);
                                                            }());

  TGFigure recip;
  TGRecipFrame r;
  r.setMin(1, 0.2);
  r.setShowGrid(2, true);
  recip.setRecipFrame(&r);
  auto recipBack = roundTrip(recip, QStringLiteral("recip.fig"));
  ASSERT_TRUE(recipBack->getRecipFrame());
  EXPECT_TRUE(recipBack->isReciprocalFigure());
  EXPECT_EQ(recipBack->getRecipFrame()->getMin(1), 0.2);
  EXPECT_TRUE(recipBack->getRecipFrame()->isShowGrid(2));
  EXPECT_TRUE(recipBack->getRecipFrame()->isVisible());
}

// The writer gives each line a 701LIN record even if it has no points, but the reader adds no line
// for which no vertex followed.
TEST_F(FigWriterTest, ThreeLinesOfWhichTheFirstHasNoPointsReadBackAsTwo) {
  TGFigure fig;
  auto empty = storedLine({});
  empty->setName(QStringLiteral("none"));
  fig.addItem(empty.get());
  fig.addItem(storedLine({{0, 0}, {1, 1}}).get());
  fig.addItem(storedLine({{2, 2}}).get());
  EXPECT_EQ(objectLines(fig).filter(QStringLiteral("701LIN")).size(), 4);  // three and the closing one
  auto back = roundTrip(fig);
  const auto ls = items<TGLine>(*back, "TGLine");
  ASSERT_EQ(ls.size(), 2u);
  // The missing name "none" shows that it was the empty line that went away. An unnamed line is
  // written with four quote characters as its name, and unlike the texts of label records these
  // are read back as they stand.
  EXPECT_EQ(ls[0]->getName(), QStringLiteral("\"\"\"\""));
  EXPECT_EQ(ls[1]->getPointCount(), 1);
}

// Mixing lines with other objects is the hard case, because a line's record stays open while its
// vertices are read. Were it not ended before the symbol, the symbol would be added ahead of the
// line.
TEST_F(FigWriterTest, ObjectsKeepTheirOrderThroughTheFile) {
  TGFigure fig;
  fig.addItem(storedLine({{0, 0}, {1, 1}}).get());
  fig.addItem(storedSymbol(1, 10, 0, 0).get());
  fig.addItem(storedLine({{2, 2}}).get());
  fig.addItem(plainLabel(0, 0, QStringLiteral("last")).get());
  auto back = roundTrip(fig);
  QStringList order;
  for (const auto& item : back->getItems()) order << item->getClassName();
  EXPECT_EQ(order, (QStringList{"TGLine", "TGSymbol", "TGLine", "TGLabel"}));
}

// ---------------------------------------------------------------------------------------------
// Saving

TEST_F(FigWriterTest, SavingWithAnEmptyNameWritesNothing) {
  // An empty name returns false without a message, unlike a save that fails, which reports one.
  TGFigure fig;
  EXPECT_FALSE(fig.saveToFigFile(QString()));
  EXPECT_EQ(msgs->count(), 0);
}

TEST_F(FigWriterTest, AFailedSaveShowsWhyAndLeavesThePreviousFileWhole) {
  const QString path = dir.filePath("kept.fig");
  {
    // The inner scope closes the file, and with that flushes it, before the figure is saved over
    // it.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("previous figure\r\n");
  }
  TGFigure fig;
  auto line = std::make_unique<TGLine>();
  TGPoint p;
  p.setStored(true);
  // Each vertex takes a record of 60 bytes with its line end, so the file would be about 2.4 MB,
  // far above the limit set below.
  for (int i = 0; i < 40000; ++i) {
    p.setXY(i, i);
    line->addPoint(&p);
  }
  line->setStored(true);
  fig.addItem(line.get());

  // Files may grow to 64 KiB only: the writing fails part way.
  rlimit previous{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  // Exceeding the size limit raises SIGXFSZ, whose default action ends the process. With the
  // signal ignored the write call fails instead, and the writer can report the error.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = previous;
  // Only the soft limit is lowered. The hard limit stays, so the process is allowed to raise the
  // soft one again afterwards.
  small.rlim_cur = 64 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked later, so that the limit and the signal handler are restored
  // first and no check can leave the test early with the limit still in force.
  const bool saved = fig.saveToFigFile(path);
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(saved);
  ASSERT_EQ(msgs->count(), 1);
  EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
  EXPECT_TRUE(msgs->last().text.contains(path));
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), QByteArray("previous figure\r\n"));
  // The folder must hold nothing but the old file, so a failed save may not leave a partly written
  // one behind.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.fig"});

  // The same figure saves to the same path once the limit is gone, which shows that the limit was
  // the cause of the failure. The size confirms that the file really exceeds 64 KiB.
  EXPECT_TRUE(fig.saveToFigFile(path));
  EXPECT_GT(QFileInfo(path).size(), 64 * 1024);
}

// The writer does not create missing folders; the save fails and shows one message.
TEST_F(FigWriterTest, SavingToAFolderThatDoesNotExistFails) {
  TGFigure fig;
  EXPECT_FALSE(fig.saveToFigFile(dir.filePath("no/such/folder/x.fig")));
  EXPECT_EQ(msgs->count(), 1);
}

// ---------------------------------------------------------------------------------------------
// Round trips of the example figures: save, read into an empty figure, save again; both files
// agree line by line but for the date and time.

class FigExampleRoundTrip : public FigWriterTest, public ::testing::WithParamInterface<const char*> {};

// The example itself is not compared, since its spelling of numbers and records may differ from
// the writer's. What must hold is that a file the writer made is reproduced when it is read and
// saved again, so no value drifts from one save to the next.
TEST_P(FigExampleRoundTrip, SavedTwiceTheFilesAgree) {
  TGFigure original;
  original.readFromFile(false, QStringLiteral(PLEXA_EXAMPLES "/") + QLatin1String(GetParam()));
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join(QLatin1Char('|')).toStdString();
  // Without this check an example that failed to load would compare two empty figures and pass.
  ASSERT_GT(original.getItemCount(), 0);
  const QString first = dir.filePath("first.fig");
  const QString second = dir.filePath("second.fig");
  ASSERT_TRUE(original.saveToFigFile(first));
  TGFigure back;
  back.readFromFile(false, first);
  ASSERT_TRUE(back.saveToFigFile(second));
  EXPECT_EQ(msgs->count(), 0);
  auto linesOf = [](const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    // Splitting at the line feed leaves the carriage return at the end of each line, so the line
    // endings are compared too.
    return f.readAll().split('\n');
  };
  const auto a = linesOf(first);
  const auto b = linesOf(second);
  // Fatal, because the loop below uses the indices of one list for both.
  ASSERT_EQ(a.size(), b.size());
  for (int i = 0; i < a.size(); ++i) {
    if (a[i].startsWith("001DAT") || a[i].startsWith("001TIM")) continue;
    EXPECT_EQ(a[i], b[i]) << "line " << i + 1;
  }
  EXPECT_EQ(back.getItemCount(), original.getItemCount());
}

INSTANTIATE_TEST_SUITE_P(Examples, FigExampleRoundTrip,
                         ::testing::Values("binary_eutectic.fig", "ternary_cao_al2o3_sio2.fig",
                                           "reciprocal_na_k_cl_br.fig", "every_record.fig"));

// The label records read their text trimmed and without one pair of enclosing quotes; the
// writer quotes exactly the texts that reading would change, so they come back whole.
TEST_F(FigWriterTest, LabelTextsSurviveThreeRoundTripsInEveryLabelRecord) {
  struct Case {
    const char* name;
    QString text;     // the text as the label holds it
    QString written;  // the end of its record
  };
  // A text is quoted when it has outer blanks or is itself enclosed in quotes. "x" with its quotes
  // is written with a second pair, reading strips one pair, and the original is back. A text with
  // just an opening quote has no pair to lose and is written as it is. The blank in front of each
  // expected ending is the separator before the text.
  const Case cases[] = {
      {"quoted word", QStringLiteral("\"x\""), QStringLiteral(" \"\"x\"\"")},
      {"two quotes", QStringLiteral("\"\""), QStringLiteral(" \"\"\"\"")},
      {"padded", QStringLiteral("  a  "), QStringLiteral(" \"  a  \"")},
      {"tab in front", QStringLiteral("\ta"), QStringLiteral(" \"\ta\"")},
      {"opening quote only", QStringLiteral("\"a"), QStringLiteral(" \"a")},
      {"one quote", QStringLiteral("\""), QStringLiteral(" \"")},
      {"quoted markup", QStringLiteral("\"x}2{ + 1\""), QStringLiteral(" \"\"x}2{ + 1\"\"")},
      {"plain markup", QStringLiteral("x}2{ + 1"), QStringLiteral(" x}2{ + 1")},
      {"empty", QString(), QStringLiteral(" ")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGFigure fig;
    // Quotes around the text give the label exactly that text.
    const QString set = QLatin1Char('"') + c.text + QLatin1Char('"');
    auto plain = plainLabel(0.25, 0.5, QString());
    plain->setText(set);
    ASSERT_EQ(plain->getText(), c.text);
    fig.addItem(plain.get());
    // The same text goes into a plain label, a ternary label, the legend title and a legend row,
    // so that each of the four record types below is exercised.
    auto ternary = plainLabel(0.2, 0.3, QString());
    ternary->setText(set);
    ternary->setABC(0.2, 0.3, 0.5);
    ternary->setTernaryCoordinates(true);
    fig.addItem(ternary.get());
    fig.getLegend()->getTitleLabel()->setText(set);
    TGSymbol look;
    look.setKind(3);
    TGLabel row;
    row.setText(set);
    fig.getLegend()->addItemFrom(&look, &row);

    const QStringList lines = writtenLines(fig);
    for (const char* code : {"041LAB", "051LAB", "401LGT", "401LGI"}) {
      // Anchored at the start of the line, so that only the record code can match and not the same
      // characters inside a text.
      const QStringList found = lines.filter(QRegularExpression(QStringLiteral("^") + QLatin1String(code)));
      ASSERT_EQ(found.size(), 1) << code;
      EXPECT_TRUE(found.first().endsWith(c.written)) << code << ": " << found.first().toStdString();
    }

    TGFigure* current = &fig;
    // Holds on to every figure read so far. The figures live behind unique_ptr, so current stays
    // valid when the vector grows and moves its elements.
    std::vector<std::unique_ptr<TGFigure>> copies;
    for (int cycle = 1; cycle <= 3; ++cycle) {
      // Each cycle saves the figure read in the cycle before, not the first one. A text that
      // gained or lost a pair of quotes per round trip would drift further from c.text with each
      // cycle.
      copies.push_back(roundTrip(*current, QStringLiteral("cycle%1.fig").arg(cycle)));
      current = copies.back().get();
      const auto ls = items<TGLabel>(*current, "TGLabel");
      ASSERT_EQ(ls.size(), 2u) << cycle;
      EXPECT_EQ(ls[0]->getText(), c.text) << "041LAB, cycle " << cycle;
      EXPECT_EQ(ls[1]->getText(), c.text) << "051LAB, cycle " << cycle;
      EXPECT_TRUE(ls[1]->hasTernaryCoordinates());
      const TGLegend& legend = *current->getLegend();
      EXPECT_EQ(legend.getTitleLabel()->getText(), c.text) << "401LGT, cycle " << cycle;
      ASSERT_EQ(legend.getItemCount(), 1);
      EXPECT_EQ(legend.getItemLabel(1)->getText(), c.text) << "401LGI, cycle " << cycle;
    }
  }
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
}
