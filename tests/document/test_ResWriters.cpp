// The figures and tables written from result files: every kind and function on both axes in both
// layouts, reopened through the FIG reader and drawn; the series, colours and limits of a FIG
// file; factors and titles; the tables' cells and headers; the composition files on scripted
// component answers; every refusal with its message; and the bytes saved.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <memory>
#include <random>

#include "document/GFigure.h"
#include "document/fig/FigReader.h"
#include "document/res/ResWriters.h"
#include "objects/GLine.h"
#include "objects/GPoint.h"
#include "platform/CodePage.h"
#include "platform/Numbers.h"
#include "platform/RecordingCanvas.h"
#include "support/QtPrinters.h"
#include "support/ResBuilder.h"
#include "support/ScriptedMessages.h"

namespace {

// Feeds the builder's bytes to the real parser, so the tests work on a file as it is read and not
// on a hand-filled model. A refused file is a recorded failure that carries the refusal text, but
// the caller still gets the TResFile and goes on. The default name matters: it turns up in the FIG
// subtitle as "From run.res".
TResFile readModel(const TResBuilder& b, const QString& name = QStringLiteral("run.res")) {
  TResFile f;
  EXPECT_TRUE(f.readData(b.bytes(), name)) << f.refusal().toStdString();
  return f;
}

// Four points, point 3 not valid; properties p / 2 + column / 1000, species fields "p.iiio".
TResBuilder smallValues(bool layoutB) {
  // These values stay small on purpose. The default builder has temperatures such as 1031, whose
  // exponential overflows a double; here column 31 gives 0.531 at point 1 and 2.031 at point 4, so
  // the exponential stays finite and a curve keeps its shape.
  TResBuilder b;
  b.layoutB = layoutB;
  b.points = 4;
  // A page number of "0" is what makes a point not valid. Point 4 keeps page "4", so the valid
  // pages are 1, 2 and 4 and a writer that renumbered the points would be noticed.
  b.pointNumber = [](int p) { return p == 3 ? QStringLiteral("0") : QString::number(p); };
  b.property = [](int p, int column) { return QString::number(p * 0.5 + column / 1000.0); };
  return b;
}

// Rows of the default builder: O2 CO Fe C C(gr) GAS LIQUID (#1..7); tree node (3) Fe in LIQUID.
constexpr int kFe = 2, kPure = 4, kLiquid = 6;
// The number is 1-based and the row constants are 0-based, so row kFe = 2 and species number 3 are
// the same species. The last member is the index of its solution, the same 2 that the sweep passes
// for X.
const TResXNode kFeNode{3, QStringLiteral("(3)   Fe"), 2};

// QByteArray's conversion takes no notice of the locale, so a decimal point is read the same on
// each machine. Text that is no number records a failure and yields 0, which lets the calling test
// run on.
double readNumber(const QString& text) {
  const QByteArray b = text.trimmed().toLatin1();
  bool ok = false;
  const double v = b.toDouble(&ok);
  EXPECT_TRUE(ok) << b.constData();
  return v;
}

// Takes a value through the same 12-digit text as the FIG file and back, so that curve points can
// be compared with EXPECT_EQ and no tolerance. One third, for instance, becomes exactly
// 0.333333333333.
double rounded12(double v) { return readNumber(exponentText(v, 12, 3)); }

// The value the writers plot: the kind's value transformed, times the factor.
double expectedValue(const TResFile& f, int kind, int transform, double factor, int p, int i, int s) {
  // The order is part of the rule: the transform comes first and the factor multiplies its result.
  // The test for a finite number comes after the product, so an overflow caused by the factor is
  // expected as 0 too.
  const double v = TResFile::transformValue(f.variableValue(kind, p, i, s), transform) * factor;
  return std::isfinite(v) ? v : 0;
}

// What is left of a written figure after reading and drawing. The two message lists are kept apart
// so that a failure tells which stage complained.
struct TReopened {
  TGFigure figure;
  QStringList readMessages;
  QStringList drawMessages;
  // Picks the curves out of the mixed item list by class name, which is what makes the static_cast
  // valid. The pointers are borrowed from the figure and last as long as it does. Item order is
  // kept, and the tests rely on it to match curve j with series j.
  std::vector<TGLine*> lines() {
    std::vector<TGLine*> out;
    for (const auto& item : figure.getItems())
      if (item && item->getClassName() == QLatin1String("TGLine")) out.push_back(static_cast<TGLine*>(item.get()));
    return out;
  }
};

// Gives the lines the form they have on disk, Windows-1252 with CR LF after each line, the last
// one included. The saving test further down expects these same bytes of saveResultLines.
QByteArray fileBytes(const QStringList& lines) {
  QByteArray out;
  for (const QString& l : lines) out += encodeCp1252(l) + "\r\n";
  return out;
}

// Read back as File > Open reads a FIG file, then drawn as the screen draws it.
std::unique_ptr<TReopened> reopen(const QStringList& lines) {
  // Two stages with one figure: the reader fills it from bytes, then it is drawn on a recording
  // canvas. Both message lists are filled before the result is returned.
  auto r = std::make_unique<TReopened>();
  {
    // This scope sits in a block of its own so that it ends before the drawing scope begins;
    // otherwise the messages of the two stages could not be told apart.
    TMessageScope msgs;
    TFigReader(r->figure, false).readData(fileBytes(lines), QStringLiteral("written.fig"));
    r->readMessages = msgs->texts();
  }
  TMessageScope msgs;
  TRecordingCanvas canvas;
  r->figure.setFrameRect(110, 1010, 760, 110);
  r->figure.setTarget(&canvas);
  r->figure.drawIt(2, false, {0, 0, 1100, 850});
  // The canvas is a local variable while the figure goes back to the caller, so the target has to
  // be taken away here or the figure would keep a dangling pointer.
  r->figure.setTarget(nullptr);
  r->drawMessages = msgs->texts();
  return r;
}

// Matches on the start of the line and keeps file order, so entry k of the result belongs to the
// k-th such record written.
QStringList recordsOf(const QStringList& lines, const char* code) {
  QStringList out;
  for (const QString& l : lines)
    if (l.startsWith(QLatin1String(code))) out << l;
  return out;
}

// Yields an empty string when the file has no such record, because value() does not fail on a
// missing index. A lost record then shows up as a failed comparison in the test, not as a crash.
QString record(const QStringList& lines, const char* code) { return recordsOf(lines, code).value(0); }

// The numbers after a record's code.
std::vector<double> numbersOf(const QString& line) {
  // A code such as "040LIM" is six characters long, hence the 6. Blanks may be doubled, so empty
  // parts are skipped. For "120EXP  0  1.03100000000E+003 1.00100000000E+000 " the result is {0,
  // 1031, 1.001}: index 1 is X and index 2 is Y.
  std::vector<double> out;
  for (const QString& t : line.mid(6).split(QLatin1Char(' '), Qt::SkipEmptyParts)) out.push_back(readNumber(t));
  return out;
}

// The cells of a table line: each ends with two blanks and a tab.
QStringList cellsOf(const QString& line) {
  // The tab that ends the line makes split() return one empty part too many, which removeLast()
  // drops. "T(K)  \tn{O2}  \t" thus gives {"T(K)", "n{O2}"}. Counting the cells afterwards tells
  // how many columns were written.
  EXPECT_TRUE(line.endsWith(QLatin1String("  \t"))) << line.toStdString();
  QStringList cells = line.split(QLatin1Char('\t'));
  cells.removeLast();
  for (QString& c : cells) {
    EXPECT_TRUE(c.endsWith(QLatin1String("  "))) << c.toStdString();
    c.chop(2);
  }
  return cells;
}

// The node is filled in just for species kinds on X, since a property needs none. Transforms and
// factors stay at the defaults of TResChoice, and a test that needs others sets them on the
// returned copy.
TResChoice choiceOf(int xKind, int yKind, std::vector<int> rows = {}) {
  TResChoice c;
  c.xKind = xKind;
  c.yKind = yKind;
  c.rows = std::move(rows);
  if (TResFile::isSpeciesKind(xKind)) c.xNode = kFeNode;
  return c;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Every kind and function, on X and on Y, in both layouts

// Each FIG reopens without a message and draws without one; its curves hold the values the
// choice asks for at the valid points; the same choice as a table reads back exactly. X with
// no variation (dCp in layout B is always 0) is refused; a constant Y is widened.
class ResWritersSweep : public ::testing::TestWithParam<std::tuple<bool, bool>> {};

// One run covers a single layout and axis and goes through each kind with its five transforms. The
// same choice is given to the FIG writer and to the table writer, so the two outputs are checked
// against one set of expected values.
TEST_P(ResWritersSweep, EveryKindAndFunctionReopensAndDrawsWithoutAMessage) {
  const auto [layoutB, yAxis] = GetParam();
  int written = 0;
  const TResFile f = readModel(smallValues(layoutB));
  for (int kind = 0; kind < TResFile::kKindCount; ++kind)
    for (int t = 0; t < 5; ++t) {
      SCOPED_TRACE(testing::Message() << (layoutB ? "B " : "A ") << (yAxis ? "Y " : "X ") << kind << " t" << t);
      // The other axis: Temperature on X, Moles of Fe, C(gr) and LIQUID on Y.
      TResChoice c = yAxis ? choiceOf(1, kind, {kFe, kPure, kLiquid}) : choiceOf(kind, 6, {kFe, kPure, kLiquid});
      (yAxis ? c.yTransform : c.xTransform) = t;
      // The factor is on Y alone. That is why the expected X further down is computed with a
      // factor of 1 and the expected Y with 2.
      c.yFactor = QStringLiteral("2");
      // A constant stays constant under each of the five transforms, so kind 13 of layout B is
      // refused on X for all of them.
      const bool xVaries = yAxis || !(layoutB && kind == 13);
      TMessageScope msgs;
      const std::optional<QStringList> lines = writeFigFile(f, c, 7);
      const std::optional<QStringList> table = writeTabularFile(f, c);
      if (!xVaries) {
        EXPECT_FALSE(lines);
        // Both writers have run by now, so a list of exactly one message also shows that the table
        // writer took the constant X without a word.
        EXPECT_EQ(msgs->texts(), QStringList{"No variation of X-axis variable!  Select new variable."});
        EXPECT_EQ(msgs->last().kind, TMsgKind::Warning);
        continue;
      }
      ASSERT_TRUE(lines);
      ASSERT_TRUE(table);
      EXPECT_EQ(msgs->count(), 0);
      ++written;
      const auto r = reopen(*lines);
      EXPECT_EQ(r->readMessages, QStringList());
      EXPECT_EQ(r->drawMessages, QStringList());
      const auto curves = r->lines();
      // A property gives one series however many rows are checked; a species kind gives one for
      // each of the three rows.
      const std::size_t series = TResFile::isSpeciesKind(c.yKind) ? 3 : 1;
      ASSERT_EQ(curves.size(), series);
      const std::vector<double> lim = numbersOf(record(*lines, "040LIM"));
      ASSERT_EQ(lim.size(), 4u);
      // The frame limits can be compared exactly because both sides come from the same digits in
      // the 040LIM record. Its order is X minimum, X maximum, Y minimum, Y maximum.
      EXPECT_EQ(r->figure.getFrame()->getXMin(), lim[0]);
      EXPECT_EQ(r->figure.getFrame()->getXMax(), lim[1]);
      EXPECT_EQ(r->figure.getFrame()->getYMin(), lim[2]);
      EXPECT_EQ(r->figure.getFrame()->getYMax(), lim[3]);
      EXPECT_LT(lim[0], lim[1]);
      EXPECT_LT(lim[2], lim[3]);
      const int rows[] = {kFe, kPure, kLiquid};
      for (std::size_t j = 0; j < series; ++j) {
        const TResFile::TYRow& row = f.yRows()[std::size_t(rows[j])];
        // A property does not depend on a species and is asked for with 0 and 0. For a species
        // kind, a row whose solution index is negative is asked with index 0, which is why the
        // max() is there.
        const int i = TResFile::isSpeciesKind(c.yKind) ? row.number : 0;
        const int s = TResFile::isSpeciesKind(c.yKind) ? std::max(0, row.solutionIndex) : 0;
        ASSERT_EQ(curves[j]->getPointCount(), 3);  // points 1, 2 and 4
        const QStringList cells = cellsOf(table->value(0));
        ASSERT_EQ(cells.size(), int(series) + 1);
        int k = 0;
        for (int p : {1, 2, 4}) {
          ++k;
          const double x = expectedValue(f, c.xKind, c.xTransform, 1, p, 3, 2);
          const double y = expectedValue(f, c.yKind, c.yTransform, 2, p, i, s);
          // The FIG file carries 12 digits, so the expected value is rounded first. The table
          // comparison below uses the unrounded value, because a table cell has to read back as
          // the very same double.
          EXPECT_EQ(curves[j]->getPoint(k)->getX(), rounded12(x)) << p;
          EXPECT_EQ(curves[j]->getPoint(k)->getY(), rounded12(y)) << p;
          const QStringList line = cellsOf(table->value(k));
          ASSERT_EQ(line.size(), int(series) + 1);
          EXPECT_EQ(readNumber(line[0]), x) << p;
          EXPECT_EQ(readNumber(line[int(j) + 1]), y) << p;
        }
      }
    }
  // Keeps the loop from passing without having compared anything. There are 18 kinds and 5
  // transforms, which makes 90 files; on X in layout B the five of kind 13 are refused, which
  // leaves 85.
  EXPECT_GE(written, 85);
}

// The order of the two Bool() generators has to follow the tuple that GetParam() is unpacked into:
// the layout first, then the axis.
INSTANTIATE_TEST_SUITE_P(LayoutsAndAxes, ResWritersSweep,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const auto& info) {
                           // Builds names such as LayoutBOnX. GoogleTest takes letters and digits
                           // in these names, so no blanks or dashes may be added.
                           return std::string(std::get<0>(info.param) ? "LayoutB" : "LayoutA") +
                                  (std::get<1>(info.param) ? "OnY" : "OnX");
                         });

// ---------------------------------------------------------------------------------------------
// The FIG file

TEST(ResWriters, ThreeSpeciesSeriesTheFirstBlackTheOthersInSeededColours) {
  // Rows 0, 2 and 4 are a gas species, a liquid species and a pure one, so each form of series
  // caption occurs once.
  const TResFile f = readModel(TResBuilder());  // 3 valid points
  const std::optional<QStringList> lines = writeFigFile(f, choiceOf(1, 6, {0, 2, 4}), 1234);
  ASSERT_TRUE(lines);
  const QStringList head = lines->mid(0, 18);
  EXPECT_EQ(head.mid(0, 9), (QStringList{"001FIL /@TRIVANE FILE", "101FNT 20 Arial", "400FNT 1 0 0 0",
                                         "001SYS STAVON FIGURE", "101FNT 14 Arial", "400FNT 1 1 0 0",
                                         "001SY2 From run.res", "101FNT 15 Times New Roman", "400FNT 0 0 0 0"}));
  EXPECT_EQ(head[9], QStringLiteral("001XAX T(K)"));
  EXPECT_EQ(head[10], QStringLiteral("001YAX moles"));
  EXPECT_TRUE(head[11].startsWith(QLatin1String("010XIN ")));
  EXPECT_TRUE(head[12].startsWith(QLatin1String("010YIN ")));
  EXPECT_EQ(head.mid(13, 4), (QStringList{"100XSB 10", "100YSB 10", "100XGP 1", "100YGP 1"}));
  EXPECT_TRUE(head[17].startsWith(QLatin1String("040LIM ")));
  EXPECT_EQ(lines->last(), QStringLiteral("000END"));

  // Repeats the draws the writer is expected to make from the same seed. The first series is black
  // and takes no number from the generator; each later one takes three, and each lies in 0 to 254.
  // The standard fixes the output of mt19937, so the expected colours are the same on each
  // platform.
  std::mt19937 random(1234);
  QStringList colours{QStringLiteral("300COL   0    0    0")};
  for (int j = 0; j < 2; ++j) {
    QString c = QStringLiteral("300COL ");
    for (int k = 0; k < 3; ++k) c += QLatin1Char(' ') + QString::number(random() % 255);
    colours << c;
  }
  // The comparison is of text, spacing included: black is written with padded numbers, while a
  // drawn colour has two blanks after the code and one between its numbers.
  EXPECT_EQ(recordsOf(*lines, "300COL"), colours);
  // The number after the code is the species number, one more than the row. A species of a
  // solution has the solution's name in brackets; the pure species has none.
  EXPECT_EQ(recordsOf(*lines, "101LIN"),
            (QStringList{"101LIN 1 O2  [GAS]", "101LIN 3 Fe  [LIQUID]", "101LIN 5 C(gr)"}));
  const QStringList points = recordsOf(*lines, "120EXP");
  // Three series of three points each. The first point of a curve is marked 0 and those that
  // follow it -1, so the marks alone tell where a new curve begins.
  ASSERT_EQ(points.size(), 9);
  for (int k = 0; k < 9; ++k) EXPECT_TRUE(points[k].startsWith(k % 3 == 0 ? "120EXP  0  " : "120EXP -1  ")) << k;
  // Temperatures 1031, 2031, 3031; moles of O2 "p.0010".
  EXPECT_EQ(points[0], QStringLiteral("120EXP  0  1.03100000000E+003 1.00100000000E+000 "));
  // The limits span all three series together. The lowest Y is O2 at point 1, 1.001, and the
  // highest is C(gr), number 5, at point 3, which is 3.005.
  EXPECT_EQ(record(*lines, "040LIM"),
            QStringLiteral("040LIM 1.03100000000E+003 3.03100000000E+003 1.00100000000E+000 3.00500000000E+000"));
  // The step is a tenth of the range: (3031 - 1031) / 10 = 200. This goes with the 10 in the XSB
  // record.
  EXPECT_EQ(record(*lines, "010XIN"), QStringLiteral("010XIN 2.00000000000E+002"));

  // The same seed writes the same file; another seed other colours.
  EXPECT_EQ(writeFigFile(f, choiceOf(1, 6, {0, 2, 4}), 1234), lines);
  EXPECT_NE(recordsOf(*writeFigFile(f, choiceOf(1, 6, {0, 2, 4}), 99), "300COL"), colours);
  const auto r = reopen(*lines);
  EXPECT_EQ(r->readMessages, QStringList());
  EXPECT_EQ(r->lines().size(), 3u);
  EXPECT_EQ(r->lines()[0]->getColor(), 0u);
}

// Two rows are checked in this choice, yet Y is a property, so they must have no effect on the
// number of series or on the captions.
TEST(ResWriters, APropertyOnYIsOneBlackSeriesWithoutALineRecord) {
  const TResFile f = readModel(TResBuilder());
  const std::optional<QStringList> lines = writeFigFile(f, choiceOf(17, 1, {0, 1}), 5);
  ASSERT_TRUE(lines);
  EXPECT_EQ(recordsOf(*lines, "300COL"), QStringList{"300COL   0    0    0"});
  EXPECT_EQ(recordsOf(*lines, "101LIN"), QStringList());
  EXPECT_EQ(recordsOf(*lines, "120EXP").size(), 3);
  EXPECT_EQ(record(*lines, "001XAX"), QStringLiteral("001XAX Page"));
  EXPECT_EQ(record(*lines, "001YAX"), QStringLiteral("001YAX T(K)"));
}

// A constant Y takes a tenth of its value on each side (one where a tenth is nothing), so that
// the frame has height and its limits stay in order.
TEST(ResWriters, AConstantYIsWidenedOnBothSides) {
  // The four values cover a plain case, a negative one whose limits would change places if the
  // tenth kept its sign, zero, and a tiny one. For 2E-300 a tenth is 2E-301, still more than
  // nothing, so the limits lie close around it and do not jump to -1 and 1.
  struct Case {
    const char* value;
    double min, max;
  } const cases[] = {{"5", 4.5, 5.5}, {"-5", -5.5, -4.5}, {"0", -1, 1}, {"2E-300", 1.8e-300, 2.2e-300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    TResBuilder b;
    // Column 31 is the temperature on X and has to vary, or the writer would refuse the choice
    // before it got to Y. The other properties take the constant.
    b.property = [&](int p, int column) { return column == 31 ? QString::number(p) : QString::fromLatin1(c.value); };
    const TResFile f = readModel(b);
    TMessageScope msgs;
    const std::optional<QStringList> lines = writeFigFile(f, choiceOf(1, 2), 1);  // T on X, P on Y
    ASSERT_TRUE(lines);
    const std::vector<double> lim = numbersOf(record(*lines, "040LIM"));
    EXPECT_EQ(lim[2], rounded12(c.min));
    EXPECT_EQ(lim[3], rounded12(c.max));
    const auto r = reopen(*lines);
    EXPECT_EQ(r->readMessages + r->drawMessages, QStringList());
    EXPECT_EQ(msgs->count(), 0);
  }
}

// The two temperatures lie 3E+308 apart, which is more than a double can hold. A step worked out
// as (maximum - minimum) / 10 would therefore be infinite, while the right answer, 3E+307, fits.
TEST(ResWriters, FarApartValuesKeepAFiniteStep) {
  TResBuilder b;
  b.property = [](int p, int column) {
    if (column != 31) return QStringLiteral("1");
    return p == 1 ? QStringLiteral("-1.500000E+308") : QStringLiteral("1.500000E+308");
  };
  const TResFile f = readModel(b);
  const std::optional<QStringList> lines = writeFigFile(f, choiceOf(1, 17), 1);
  ASSERT_TRUE(lines);
  EXPECT_EQ(record(*lines, "010XIN"), QStringLiteral("010XIN 3.00000000000E+307"));
  const auto r = reopen(*lines);
  EXPECT_EQ(r->readMessages + r->drawMessages, QStringList());
}

// "ln" of a zero activity is about -161.18 and "log10" -70; "1/Y" of 0 is 0.
TEST(ResWriters, TransformsOfZero) {
  // Offset 30 of a species block is the activity here. It is 0 at each point, while the other
  // fields take the point number.
  TResBuilder b;
  b.species = [](int p, int, int offset) { return offset == 30 ? QStringLiteral("0") : QString::number(p); };
  const TResFile f = readModel(b);
  // The logarithms are expected to start from 1E-70 in place of zero. log10 is written as ln times
  // 1 / ln(10), not as std::log10, because the comparison is exact and the two can differ in the
  // last bit.
  struct Case {
    int transform;
    double value;
    const char* title;
  } const cases[] = {{2, std::log(1e-70), "ln(a{Fe})"},
                     {3, std::log(1e-70) * (1 / std::log(10.0)), "log{10}(a{Fe})"},
                     {1, 0, "(a{Fe})}-1{"},
                     {4, 1, "exp(a{Fe})"}};
  for (const Case& c : cases) {
    TResChoice choice = choiceOf(1, 4, {kFe});
    choice.yTransform = c.transform;
    const std::optional<QStringList> table = writeTabularFile(f, choice);
    ASSERT_TRUE(table);
    EXPECT_EQ(cellsOf(table->value(0)), (QStringList{"T(K)", QLatin1String(c.title)}));
    // An exact comparison is possible since the table writes as many digits as the number needs.
    EXPECT_EQ(readNumber(cellsOf(table->value(1))[1]), c.value) << c.transform;
  }
  EXPECT_NEAR(std::log(1e-70), -161.18, 0.005);
}

// A factor of 2 ends the title with " x 2" and doubles the values; 1.000001 is too close to 1
// for the title but still multiplies. The factor stands outside the transform.
TEST(ResWriters, FactorsInTitlesAndValues) {
  const TResFile f = readModel(TResBuilder());
  // The factor is given as text, as a user types it, and blanks around it are ignored: " 2 " puts
  // " x 2" in the title. With a factor of 0.5 and transform 2 the title reads ln(T(K)) x 0.5, so
  // the half stands outside the logarithm there as well.
  struct Case {
    const char* factor;
    int transform;
    const char* title;
    double times;
  } const cases[] = {{"1", 0, "001YAX T(K)", 1},
                     {" 2 ", 0, "001YAX T(K) x 2", 2},
                     {"1.000001", 0, "001YAX T(K)", 1.000001},
                     {"0.5", 2, "001YAX ln(T(K)) x 0.5", 0.5},
                     {"-3", 0, "001YAX T(K) x -3", -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    TResChoice choice = choiceOf(17, 1);
    choice.yFactor = QLatin1String(c.factor);
    choice.yTransform = c.transform;
    const std::optional<QStringList> lines = writeFigFile(f, choice, 1);
    ASSERT_TRUE(lines);
    EXPECT_EQ(record(*lines, "001YAX"), QLatin1String(c.title));
    // 1031 is the temperature at point 1, the point whose record is read on the next line. Index 2
    // there is Y, after the curve mark and X.
    const double t = TResFile::transformValue(1031, c.transform);
    EXPECT_EQ(numbersOf(recordsOf(*lines, "120EXP")[0])[2], rounded12(t * c.times));
  }
  // The X axis has a factor of its own. Y keeps the default here, which shows that the two are not
  // mixed up.
  TResChoice x = choiceOf(1, 1);
  x.xFactor = QStringLiteral("2");
  EXPECT_EQ(record(*writeFigFile(f, x, 1), "001XAX"), QStringLiteral("001XAX T(K) x 2"));
}

// ---------------------------------------------------------------------------------------------
// Titles

TEST(ResWriters, TitlesOfEveryKindWithTheFilesUnits) {
  // Each row is a units line and the titles it has to give. A pressure or temperature unit that is
  // not known leaves the bare letter, as PSI gives "P" and TR gives "T", while an unknown energy
  // unit leaves nothing, as with KJ. Blanks inside the quotes are dropped, and a last quote that
  // is not closed still gives its unit.
  struct Units {
    const char* line;
    const char* t;
    const char* p;
    const char* e;
    const char* ek;
  } const units[] = {{"'TK' 'ATM' 'J  '", "T(K)", "P(atm)", "(J)", "(J/K)"},
                     {"'TC' 'BAR' 'CAL'", "T(}o{C)", "P(bar)", "(cal)", "(cal/K)"},
                     {"'TF' 'PSI' 'BTU'", "T(}o{F)", "P", "(BTU)", "(BTU/K)"},
                     {"'T ' 'ATM' 'J", "T", "P(atm)", "(J)", "(J/K)"},
                     {"'TK' 'ATM' ' J '", "T(K)", "P(atm)", "(J)", "(J/K)"},
                     {"'TR' 'ATM' 'KJ '", "T", "P(atm)", "", ""}};
  for (const Units& u : units) {
    SCOPED_TRACE(u.line);
    TResBuilder b;
    b.unitsLine = QLatin1String(u.line);
    const TResFile f = readModel(b);
    TResChoice c;
    // The node's whole text goes into the X titles, number and blanks included, which is why they
    // read "a{(3)   Fe}".
    c.xNode = TResXNode{3, QStringLiteral("(3)   Fe"), 2};
    const QString t = QLatin1String(u.t), p = QLatin1String(u.p), e = QLatin1String(u.e), ek = QLatin1String(u.ek);
    // The axis argument picks the form of a species title. 1 is X and names the node; 2 is Y in a
    // figure, where several species share the axis, so none is named; 99 is a table column and
    // names the caption passed in. Property titles are the same for all three. The position in
    // each list is the kind.
    const QStringList axis1 = {"Alpha", t, p, "V(cm}3{)", "a{(3)   Fe}", "gamma{(3)   Fe}", "n{(3)   Fe}",
                               "X{(3)   Fe}", "g of (3)   Fe", "wt% (3)   Fe", "dG" + e, "dH" + e, "dS" + ek,
                               "dCp" + ek, "dV", "dU" + e, "dA" + e, "Page"};
    const QStringList axis2 = {"Alpha", t, p, "V(cm}3{)", "activity", "gamma", "moles", "X", "grams", "wt%",
                               "dG" + e, "dH" + e, "dS" + ek, "dCp" + ek, "dV", "dU" + e, "dA" + e, "Page"};
    const QStringList axis99 = {"Alpha", t, p, "V(cm}3{)", "a{CO}", "gamma{CO}", "n{CO}", "X{CO}", "g{CO}", "wt% CO",
                                "dG" + e, "dH" + e, "dS" + ek, "dCp" + ek, "dV", "dU" + e, "dA" + e, "Page"};
    for (int kind = 0; kind < TResFile::kKindCount; ++kind) {
      EXPECT_EQ(getAxisTitle(f, c, 1, kind), axis1[kind]) << kind;
      EXPECT_EQ(getAxisTitle(f, c, 2, kind), axis2[kind]) << kind;
      EXPECT_EQ(getAxisTitle(f, c, 99, kind, QStringLiteral("CO")), axis99[kind]) << kind;
    }
  }
}

TEST(ResWriters, ControlCharactersInNamesBecomeBlanks) {
  // A FIG record is one line and a table cell ends at a tab, so a control character inside a name
  // could break a record or shift the columns.
  TResBuilder b;
  b.solutions = {{QStringLiteral("GAS\x01X"), {QStringLiteral("C\tO"), QStringLiteral("O2")}}};
  b.pureSpecies = {};
  const TResFile f = readModel(b, QStringLiteral("run\x02.res"));
  // The model keeps the tab as it was read. The replacement is therefore the writers' work, and
  // other users of the captions get the name unchanged.
  ASSERT_EQ(f.yRows()[0].caption, QStringLiteral("C\tO"));
  const std::optional<QStringList> fig = writeFigFile(f, choiceOf(1, 6, {0}), 1);
  ASSERT_TRUE(fig);
  EXPECT_EQ(record(*fig, "101LIN"), QStringLiteral("101LIN 1 C O  [GAS X]"));
  EXPECT_EQ(record(*fig, "001SY2"), QStringLiteral("001SY2 From run .res"));
  const std::optional<QStringList> table = writeTabularFile(f, choiceOf(1, 6, {0}));
  ASSERT_TRUE(table);
  EXPECT_EQ(cellsOf(table->value(0)), (QStringList{"T(K)", "n{C O}"}));
}

// ---------------------------------------------------------------------------------------------
// Tables

// A pure species and a solution have their columns, in list order, as their FIG series do.
TEST(ResWriters, TabularColumnsOfSpeciesPureSpeciesAndSolutions) {
  // Kind 7 is the mole fraction, which has a meaning for O2 alone among these three rows. The
  // other two still get a column, filled with 0, so the number of columns equals the number of
  // checked rows.
  const TResFile f = readModel(TResBuilder());
  const std::optional<QStringList> table = writeTabularFile(f, choiceOf(17, 7, {0, kPure, kLiquid}));
  ASSERT_TRUE(table);
  ASSERT_EQ(table->size(), 4);
  EXPECT_EQ(cellsOf(table->value(0)), (QStringList{"Page", "X{O2}", "X{C(gr)}", "X{LIQUID}"}));
  const QStringList first = cellsOf(table->value(1));
  ASSERT_EQ(first.size(), 4);
  EXPECT_EQ(first[0], QStringLiteral("1.00000000000E+000"));
  // O2 is 1.0010 of 1.0010 + 1.0020 moles of gas.
  EXPECT_EQ(readNumber(first[1]), 1.001 / (1.001 + 1.002));
  EXPECT_EQ(first[2], QStringLiteral("0.00000000000E+000"));
  EXPECT_EQ(first[3], QStringLiteral("0.00000000000E+000"));
}

// A cell takes 12 digits when they read back as the number, else the fewest more that do.
TEST(ResWriters, TableCellsTakeTheDigitsThatReadBack) {
  TResBuilder b;
  b.points = 3;
  // Temperatures of 3, 6 and 9 become 1/3, 1/6 and 1/9 under transform 1. None of them can be
  // written exactly, so the number of digits really matters.
  b.property = [](int p, int column) { return column == 31 ? QString::number(p * 3) : QStringLiteral("1"); };
  const TResFile f = readModel(b);
  TResChoice c = choiceOf(17, 1);
  c.yTransform = 1;  // 1/3, 1/6, 1/9
  const std::optional<QStringList> table = writeTabularFile(f, c);
  ASSERT_TRUE(table);
  // 1/3 and 1/9 read back with 16 digits, while 1/6 needs 17. The page numbers read back with the
  // usual 12 and are not made longer.
  const QStringList expected[] = {{"1.00000000000E+000", "3.333333333333333E-001"},
                                  {"2.00000000000E+000", "1.6666666666666666E-001"},
                                  {"3.00000000000E+000", "1.111111111111111E-001"}};
  for (int p = 1; p <= 3; ++p) {
    EXPECT_EQ(cellsOf(table->value(p)), expected[p - 1]) << p;
    EXPECT_EQ(readNumber(cellsOf(table->value(p))[1]), 1.0 / (3 * p));
  }
  // The FIG file keeps 12 digits.
  EXPECT_EQ(numbersOf(recordsOf(*writeFigFile(f, c, 1), "120EXP")[0])[2], 0.333333333333);
}

// The full table takes no choice: it has 11 properties and then five columns for each of the 7
// rows. The property columns follow an order of their own, with Page first and dH before dG, so a
// column index here is not a kind.
TEST(ResWriters, FullTabularHeaderCellsAndEachSpeciesOwnSolution) {
  for (bool layoutB : {false, true}) {
    SCOPED_TRACE(layoutB ? "B" : "A");
    TResBuilder b = smallValues(layoutB);
    const TResFile f = readModel(b);
    const std::optional<QStringList> table = writeFullTabularFile(f);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size(), 4);  // header and the three valid points
    const QString header = table->value(0);
    const QStringList heads = header.split(QLatin1Char('\t'));
    // The 1 is the empty part behind the final tab. The loops below stop one short of the end for
    // the same reason.
    ASSERT_EQ(heads.size(), 11 + 7 * 5 + 1);
    const char* const properties[] = {"Page", "Alpha", "T(K)", "P(atm)", "V(cm}3{)", "dH(J)",
                                      "dG(J)", "dV", "dS(J/K)", "dU(J)", "dCp(J/K)"};
    // A property head is padded to 25 characters and ends with two blanks, 27 in all; a species
    // head is padded to 24 and comes to 26.
    for (int k = 0; k < 11; ++k) EXPECT_EQ(heads[k], QString::fromLatin1(properties[k]).leftJustified(25) + "  ") << k;
    const char* const species[] = {"n{Fe}", "g{Fe}", "a{Fe}", "X{Fe}", "wt% Fe"};
    // Fe is row 2, so its five columns start at 11 + 2 * 5 = 21, in the order moles, grams,
    // activity, mole fraction, weight percent.
    for (int k = 0; k < 5; ++k)
      EXPECT_EQ(heads[11 + 2 * 5 + k], QString::fromLatin1(species[k]).leftJustified(24) + "  ") << k;
    EXPECT_EQ(heads[11 + 6 * 5], QStringLiteral("n{LIQUID}").leftJustified(24) + "  ");
    for (int k = 11; k < heads.size() - 1; ++k) EXPECT_EQ(heads[k].size(), 26) << k;

    const QStringList cells = table->value(3).split(QLatin1Char('\t'));
    ASSERT_EQ(cells.size(), heads.size());
    for (int k = 0; k < cells.size() - 1; ++k) {
      // This is a least width and not a fixed one, since a number that needs more digits to read
      // back makes its cell longer.
      EXPECT_GE(cells[k].size(), 27) << k;
      EXPECT_TRUE(cells[k].endsWith(QLatin1String("  "))) << k;
    }
    EXPECT_EQ(cells[0].trimmed(), QStringLiteral("4"));
    EXPECT_EQ(readNumber(cells[2]), f.getTemperature(4));
    // Fe's mole fraction, from its own solution in layout A, from its field in layout B.
    const double fe = readNumber(cells[11 + 2 * 5 + 3]);
    // In layout A the fraction is worked out from the moles of Fe and C, 4.0030 and 4.0040, the
    // two species of LIQUID. Dividing by the sum over another solution would give another number,
    // so this also tests that the right solution is used.
    EXPECT_EQ(fe, layoutB ? 4.0033 : 4.003 / (4.003 + 4.004));
    // Layout A takes Fe's grams, 4.0031, against those of LIQUID, number 7, which are 4.0071. The
    // 100 is multiplied in before the division, and the order matters because the doubles are
    // compared exactly.
    EXPECT_EQ(readNumber(cells[11 + 2 * 5 + 4]), layoutB ? 4.0034 : 4.0031 * 100 / 4.0071);
  }
}

// ---------------------------------------------------------------------------------------------
// Composition files

namespace {

// LIQUID of four species A, B, C, D with moles 1, 2, 3, 4 (fractions 0.1 .. 0.4) and grams 10,
// 20, 30, 40 of 100; GAS of one species G listed first.
TResFile liquidOfFour(bool layoutB) {
  // The numbers are chosen so that both layouts give the same composition. Layout A works out A's
  // fraction as 1 / (1 + 2 + 3 + 4) = 0.1, and layout B reads 0.1 from its field; the weight
  // percents agree in the same way, 10 of 100 grams being 10.
  TResBuilder b;
  b.layoutB = layoutB;
  b.points = 2;
  // With GAS in front, A is species number 2. A test that took the place within the solution for
  // the row would then pick the wrong species.
  b.solutions = {{QStringLiteral("GAS"), {QStringLiteral("G")}},
                 {QStringLiteral("LIQUID"),
                  {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}}};
  b.pureSpecies = {QStringLiteral("P")};
  b.species = [](int, int i, int offset) {
    const int k = i - 1;  // A is block 2: k = 1 .. 4; the liquid's totals are block 8
    if (i == 8) return offset == 15 ? QStringLiteral("100") : QStringLiteral("1");
    if (k < 1 || k > 4) return QStringLiteral("1");
    // Offset 0 holds the moles, 15 the grams, 45 the mole fraction and 60 the weight percent.
    switch (offset) {
      case 0: return QString::number(k);
      case 15: return QString::number(10 * k);
      case 45: return QString::number(k / 10.0);
      case 60: return QString::number(10 * k);
      default: return QStringLiteral("0.5");
    }
  };
  return readModel(b);
}

// These are rows, counted from 0 in list order, so each is one less than the species number: A is
// row 1 and number 2.
constexpr int kA = 1, kB = 2, kC = 3, kD = 4, kG = 0, kP = 5;

}  // namespace

// Three checked species of one solution and one of another: the three are the components, the
// dialog is asked with their solution, and its corners order the values.
TEST(ResWriters, TernaryComponentsAreTheFirstSolutionsRows) {
  // Both layouts and both permitted kinds have to give the same three lines. Weight percents are
  // therefore written as fractions: 30 percent of C comes out as 0.3, just as its mole fraction
  // does.
  for (bool layoutB : {false, true}) {
    const TResFile f = liquidOfFour(layoutB);
    for (int kind : {7, 9}) {
      SCOPED_TRACE(testing::Message() << layoutB << " " << kind);
      TComponentsRequest asked;
      int calls = 0;
      auto chooser = [&](const TComponentsRequest& r) {
        asked = r;
        ++calls;
        TTernaryComponentsAnswer a;
        a.accepted = true;
        // The answer differs from the order asked on purpose. The values have to follow the
        // answer, C A B, while the caption keeps the order of the request, A B C.
        a.rows = {kC, kA, kB};  // C at the top
        return a;
      };
      // A pure species and a gas species before them change nothing.
      TResChoice c = choiceOf(0, kind, {kP, kA, kB, kC});
      // The components are asked for once for the whole file and not once for each point.
      std::optional<QStringList> lines = writeTernaryFile(f, c, chooser);
      ASSERT_TRUE(lines);
      EXPECT_EQ(calls, 1);
      EXPECT_EQ(asked.motherSolution, QStringLiteral("LIQUID"));
      ASSERT_EQ(asked.components.size(), 3u);
      // The request lists the components as they were checked, after the pure species has been
      // left out.
      EXPECT_EQ(asked.components[0].row, kA);
      EXPECT_EQ(asked.components[2].name, QStringLiteral("C"));
      EXPECT_EQ(*lines, (QStringList{"101LIN  0  A B C",
                                     "130EXP  0 3.00000000000E-001  1.00000000000E-001  2.00000000000E-001  ",
                                     "130EXP -1 3.00000000000E-001  1.00000000000E-001  2.00000000000E-001  "}));
      // The checked row of another solution first fixes that solution: one component only.
      TMessageScope msgs;
      c.rows = {kG, kA, kB, kC};
      EXPECT_FALSE(writeTernaryFile(f, c, chooser));
      EXPECT_EQ(msgs->texts(),
                QStringList{"There must be 3 components of the same solution selected in Y-axis for ternary files!"});
      // The count is still 1, so the refusal came before the dialog: a user is not asked to place
      // components that cannot be used.
      EXPECT_EQ(calls, 1);
    }
  }
}

TEST(ResWriters, TernaryDividedBySumAddsUpToOne) {
  const TResFile f = liquidOfFour(false);
  // The gas species comes last here, when LIQUID is already fixed, so it is left out without a
  // message.
  TResChoice c = choiceOf(0, 7, {kA, kB, kD, kG});
  const std::optional<QStringList> lines = writeTernaryFile(f, c, [](const TComponentsRequest& r) {
    TTernaryComponentsAnswer a;
    a.accepted = true;
    a.divideBySum = true;
    for (std::size_t k = 0; k < 3; ++k) a.rows[k] = r.components[k].row;
    return a;
  });
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->value(0), QStringLiteral("101LIN  0  A B D"));
  const std::vector<double> v = numbersOf(lines->value(1));
  ASSERT_EQ(v.size(), 4u);
  // The fractions 0.1, 0.2 and 0.4 sum to 0.7 and are each divided by it. Each quotient is then
  // rounded to 12 digits, so their sum is 1 only within a small tolerance. Index 0 is the curve
  // mark.
  EXPECT_NEAR(v[1] + v[2] + v[3], 1, 1e-11);
  EXPECT_EQ(v[1], rounded12(0.1 / 0.7));
  // The file reopens as the main window superimposes it.
  TMessageScope msgs;
  TGFigure figure;
  TFigReader(figure, false).readData(fileBytes(*lines), QStringLiteral("written.ter"));
  EXPECT_EQ(msgs->count(), 0);
}

TEST(ResWriters, ReciprocalCoordinatesFromThePairsAndMultiplicators) {
  const TResFile f = liquidOfFour(true);
  TComponentsRequest asked;
  const std::optional<QStringList> lines =
      writeReciprocalFile(f, choiceOf(0, 7, {kA, kB, kC, kD}), [&](const TComponentsRequest& r) {
        asked = r;
        TReciprocalComponentsAnswer a;
        a.accepted = true;
        // A multiplicator divides the fraction of its component: B counts as 0.2 / 2 = 0.1 and D
        // as 0.4 / 2 = 0.2. The four lie in the order of the request.
        a.multiplicators = {1, 2, 1, 2};
        // The first pair belongs to X and the second to Y. A is in both, so each coordinate is the
        // share of a pair in the same total, and the two need not add up to 1.
        a.axisRows = {{{kA, kB}, {kA, kC}}};
        a.axisMultiplicators = {{{1, 2}, {1, 1}}};
        return a;
      });
  ASSERT_TRUE(lines);
  ASSERT_EQ(asked.components.size(), 4u);
  EXPECT_EQ(asked.components[3].row, kD);
  // D = 0.1 + 0.1 + 0.3 + 0.2 = 0.7; X = (0.1 + 0.1) / 0.7, Y = (0.1 + 0.3) / 0.7.
  EXPECT_EQ(lines->value(0), QStringLiteral("101LIN  0  A B C D"));
  // Reciprocal points are written as 120EXP records with two coordinates, whereas the ternary file
  // has 130EXP records with three.
  EXPECT_EQ(lines->value(1), QStringLiteral("120EXP  0 ") + exponentText(0.2 / 0.7, 12, 3) + QStringLiteral("  ") +
                                 exponentText(0.4 / 0.7, 12, 3) + QStringLiteral("  "));
  EXPECT_TRUE(lines->value(2).startsWith(QLatin1String("120EXP -1 ")));
  EXPECT_EQ(lines->size(), 3);
}

TEST(ResWriters, CompositionRefusals) {
  const TResFile f = liquidOfFour(false);
  // The cases cover the wrong kind, the wrong number of components and a cancelled dialog. Too
  // many components are refused like too few. A cancel is the user's own choice and is reported as
  // information, the rest as errors.
  struct Case {
    const char* what;
    bool ternary;
    int kind;
    std::vector<int> rows;
    bool accept;
    const char* message;
    TMsgKind msgKind;
  } const cases[] = {
      {"ternary of moles", true, 6, {kA, kB, kC}, true, "Y axis variables must be Xi or %Wt for ternary files.",
       TMsgKind::Error},
      {"ternary of four", true, 7, {kA, kB, kC, kD}, true,
       "There must be 3 components of the same solution selected in Y-axis for ternary files!", TMsgKind::Error},
      {"ternary of pure rows", true, 7, {kP}, true,
       "There must be 3 components of the same solution selected in Y-axis for ternary files!", TMsgKind::Error},
      {"ternary cancelled", true, 9, {kA, kB, kC}, false, "File save aborted by user.", TMsgKind::Information},
      {"reciprocal of weight percents", false, 9, {kA, kB, kC, kD}, true,
       "Y axis variable must be mole fraction for reciprocal files.", TMsgKind::Error},
      {"reciprocal of three", false, 7, {kA, kB, kC}, true,
       "There must be 4 components of the same solution selected in Y-axis for reciprocal files!", TMsgKind::Error},
      {"reciprocal cancelled", false, 7, {kA, kB, kC, kD}, false, "File save aborted by user.", TMsgKind::Information},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMessageScope msgs;
    const TResChoice choice = choiceOf(0, c.kind, c.rows);
    std::optional<QStringList> lines;
    if (c.ternary)
      lines = writeTernaryFile(f, choice, [&](const TComponentsRequest& r) {
        TTernaryComponentsAnswer a;
        a.accepted = c.accept;
        // Reading three components relies on the writer having checked their number before it
        // asks. With the lone pure row of the third case there would be nothing at these indices.
        for (std::size_t k = 0; k < 3; ++k) a.rows[k] = r.components[k].row;
        return a;
      });
    else
      lines = writeReciprocalFile(f, choice, [&](const TComponentsRequest&) {
        TReciprocalComponentsAnswer a;
        a.accepted = c.accept;
        return a;
      });
    EXPECT_FALSE(lines);
    EXPECT_EQ(msgs->texts(), QStringList{QLatin1String(c.message)});
    // Asking an empty list for its last message would be an error of the test itself. If no
    // message came, the comparison above has already failed.
    if (msgs->count() > 0) {
      EXPECT_EQ(msgs->last().kind, c.msgKind);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The refusals of the FIG and tabular writers

TEST(ResWriters, RefusalsOfTheFigAndTabularWriters) {
  const TResFile f = readModel(TResBuilder());
  struct Case {
    const char* what;
    TResChoice choice;
    const char* message;
  };
  // choiceOf() has filled in a node because kind 4 is a species kind, so it has to be taken away
  // again to get the case of nothing selected.
  TResChoice noNode = choiceOf(4, 1);
  noNode.xNode.reset();
  TResChoice rootNode = choiceOf(7, 1);
  // The root of the tree has no number in its text, and -1 is what parseSpeciesNumber() gives for
  // it. A node that is present is therefore not enough; its number has to name a species.
  rootNode.xNode = TResXNode{-1, QStringLiteral("System Species"), 0};
  TResChoice badY = choiceOf(1, 1);
  // The message quotes the text without the blanks around it, so the user sees "2,5" as the part
  // that was not understood.
  badY.yFactor = QStringLiteral(" 2,5 ");
  TResChoice badX = choiceOf(1, 1);
  // Number parsers commonly accept "inf" and "nan", so a conversion that succeeds does not settle
  // the matter: the factor must also be finite.
  badX.xFactor = QStringLiteral("inf");
  TResChoice bothBad = badX;
  bothBad.yFactor = QStringLiteral("nan");
  TResChoice unknownRow = choiceOf(1, 6, {0, 99});
  TResChoice zeroX = choiceOf(1, 1);
  // A factor of 0 turns each X into 0, so even a temperature that varies ends up without a range.
  zeroX.xFactor = QStringLiteral("0");
  const Case cases[] = {
      {"a species on X without a node", noNode, "The Selected X species is not valid"},
      {"a node without a number", rootNode, "The Selected X species is not valid"},
      {"a Y factor with a comma", badY, "2,5 cannot be converted!"},
      {"an X factor of inf", badX, "inf cannot be converted!"},
      {"the Y factor first", bothBad, "nan cannot be converted!"},
      {"no row checked", choiceOf(1, 6), "There is no selected species for axis Y!"},
      {"a row the file lacks", unknownRow, "Error in selection of species for axis Y."},
      {"no variation of X", zeroX, "No variation of X-axis variable!  Select new variable."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMessageScope msgs;
    EXPECT_FALSE(writeFigFile(f, c.choice, 1));
    EXPECT_EQ(msgs->texts(), QStringList{QLatin1String(c.message)});
    // True for the one case that the FIG writer alone refuses. It is also the one that comes as a
    // warning, because the choice is well formed and it is the data that cannot be drawn.
    const bool fig = QLatin1String(c.message).startsWith(QLatin1String("No variation"));
    EXPECT_EQ(msgs->last().kind, fig ? TMsgKind::Warning : TMsgKind::Error);
    // Empties the list so that the count at the end of the loop belongs to the table writer.
    msgs->clear();
    // The table has no limits: all of the same X is a table still.
    EXPECT_EQ(writeTabularFile(f, c.choice).has_value(), fig);
    EXPECT_EQ(msgs->count(), fig ? 0 : 1);
  }
}

TEST(ResWriters, WithoutAValidPointEveryWriterWarnsAndWritesNothing) {
  TResBuilder b = TResBuilder();
  b.pointNumber = [](int) { return QStringLiteral("0"); };
  const TResFile f = readModel(b);
  // The choosers fail the test when they are called: a file without valid points has to be turned
  // away before a dialog opens.
  auto ternary = [](const TComponentsRequest&) {
    ADD_FAILURE() << "the components were asked";
    return TTernaryComponentsAnswer{};
  };
  auto reciprocal = [](const TComponentsRequest&) {
    ADD_FAILURE() << "the components were asked";
    return TReciprocalComponentsAnswer{};
  };
  // The default LIQUID has two species, too few for either composition file. This model has four,
  // so the refusal can come from the missing points and not from the number of components.
  TResBuilder four;
  four.pointNumber = b.pointNumber;
  four.solutions = {{QStringLiteral("LIQUID"), {"A", "B", "C", "D"}}};
  const TResFile g = readModel(four);
  TMessageScope msgs;
  EXPECT_FALSE(writeFigFile(f, choiceOf(1, 6, {0}), 1));
  EXPECT_FALSE(writeTabularFile(f, choiceOf(1, 6, {0})));
  EXPECT_FALSE(writeFullTabularFile(f));
  EXPECT_FALSE(writeTernaryFile(g, choiceOf(0, 7, {0, 1, 2}), ternary));
  EXPECT_FALSE(writeReciprocalFile(g, choiceOf(0, 7, {0, 1, 2, 3}), reciprocal));
  // Five calls, five equal messages: each writer warns once and leaves it at that.
  EXPECT_EQ(msgs->texts(), QStringList(5, QStringLiteral("The result file holds no valid point!")));
  for (const TShownMessage& m : msgs->shown()) EXPECT_EQ(m.kind, TMsgKind::Warning);
}

// ---------------------------------------------------------------------------------------------
// The Y list's order and the major species

TEST(ResWriters, SortKeysAndTheMajorSpecies) {
  // A result of 1 puts A after B. MAX therefore sorts the larger value first, and a dash comes
  // after even -1E+299. IDX sorts by number and not by text, so 10 comes after 2, and a text that
  // is no number comes before 1. An unknown key leaves the rows equal.
  struct Case {
    const char* key;
    const char *maxA, *numberA, *maxB, *numberB;
    int order;
  } const cases[] = {
      {"MAX", "2.0E-01", "1", "1.0E+00", "2", 1},  {"MAX", "1.0E+00", "9", "2.0E-01", "1", -1},
      {"MAX", "1.0E+00", "9", "1.0E+00", "1", 0},  {"MAX", "-", "1", "-1.0E+299", "2", 1},
      {"IDX", "9", "10", "1", "2", 1},             {"IDX", "1", "2", "9", "10", -1},
      {"IDX", "1", "x", "1", "1", -1},             {"OTHER", "9", "1", "1", "2", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(compareYRows(QLatin1String(c.key), QLatin1String(c.maxA), QLatin1String(c.numberA),
                           QLatin1String(c.maxB), QLatin1String(c.numberB)),
              c.order)
        << c.key << " " << c.maxA << " " << c.maxB;

  // Moles "p.iii0": the largest are the last blocks; three of them, in "#" order.
  const TResFile f = readModel(TResBuilder());
  // The rows are chosen by size but returned in list order, so the result does not tell which of
  // the three is the largest.
  EXPECT_EQ(majorRows(f, 6, 0, 3), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(majorRows(f, 6, 1, 2), (std::vector<int>{0, 1}));  // 1/x: the smallest moles
  // Asking for more rows than there are gives all 7 and no padding.
  EXPECT_EQ(majorRows(f, 6, 0, 50).size(), 7u);
  // Temperature is a property and does not belong to a row, so there is nothing to rank. The range
  // texts below show a dash for a property for the same reason.
  EXPECT_EQ(majorRows(f, 1, 0, 3), std::vector<int>());
  const auto texts = yListRangeTexts(f, 6, 0);
  ASSERT_EQ(texts.size(), 7u);
  // The range runs over the valid points: the moles of O2 are 1.001 at point 1 and 3.001 at point
  // 3.
  EXPECT_EQ(texts[0], std::make_pair(QStringLiteral("1.001000000E+00"), QStringLiteral("3.001000000E+00")));
  EXPECT_EQ(yListRangeTexts(f, 2, 0)[0], std::make_pair(QStringLiteral("-"), QStringLiteral("-")));
}

TEST(ResWriters, SpeciesNumbersOfNodeTexts) {
  // The number has to stand between an opening bracket at the start and a closing one, with blanks
  // inside permitted. Whatever does not fit gives -1, including a number too large for an int,
  // which must not wrap round to some other species.
  const struct {
    const char* text;
    int number;
  } cases[] = {{"(5)   CO", 5}, {"(12)   LIQUID", 12}, {"System Species", -1}, {"(x)   CO", -1},
               {"(7", -1},     {"5)   CO", -1},       {"( 3 )  Fe", 3},        {"(99999999999)   X", -1}};
  for (const auto& c : cases) EXPECT_EQ(parseSpeciesNumber(QLatin1String(c.text)), c.number) << c.text;
}

TEST(ResWriters, CompositionComponentsComeFromTheFirstSolutionOfTheCheckedRows) {
  const TResFile f = liquidOfFour(false);
  // The pure species belongs to no solution and is passed over, so A is the first row that fixes
  // one. G is then dropped as a species of GAS, and C is kept.
  EXPECT_EQ(compositionComponents(f, choiceOf(0, 7, {kP, kA, kG, kC})), (std::vector<int>{kA, kC}));
  EXPECT_EQ(compositionComponents(f, choiceOf(0, 7, {kG, kA, kB})), (std::vector<int>{kG}));
  // None of these three is a species within a solution: 5 is the pure one, 7 is the row of LIQUID
  // itself, and -1 is no row at all. The result is empty and nothing is reported.
  EXPECT_EQ(compositionComponents(f, choiceOf(0, 7, {kP, 7, -1})), std::vector<int>());
}

// ---------------------------------------------------------------------------------------------
// Saving

TEST(ResWriters, SavedLinesAreWindows1252WithCrLf) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("out.tab"));
  // Both special characters have one byte in Windows-1252 but several in UTF-8, so the bytes read
  // back tell the two encodings apart.
  ASSERT_TRUE(saveResultLines(path, {QStringLiteral("T(}o{C)  \t"), QString::fromUtf8("1 \u00b0C \u20ac")}));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The literal is split after \xb0 because a hexadecimal escape takes in as many hex digits as
  // follow, and the C would count as one of them.
  EXPECT_EQ(file.readAll(), QByteArray("T(}o{C)  \t\r\n1 \xb0" "C \x80\r\n"));

  // A file replaced whole, shorter than before.
  ASSERT_TRUE(saveResultLines(path, {QStringLiteral("x")}));
  // The file is still open from the first reading, so it is closed and opened again by its path to
  // be sure of seeing what the second save left there.
  file.close();
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("x\r\n"));
}

TEST(ResWriters, AWriteThatCannotBeDoneSaysWhyAndLeavesWhatIsThere) {
  QTemporaryDir dir;
  const QString plain = dir.filePath(QStringLiteral("plain.txt"));
  ASSERT_TRUE(saveResultLines(plain, {QStringLiteral("kept")}));
  QString error;
  // A path that goes through a plain file as if it were a folder cannot be created on any system,
  // whatever the rights of the user who runs the test.
  EXPECT_FALSE(saveResultLines(plain + QStringLiteral("/out.fig"), {QStringLiteral("a")}, &error));
  EXPECT_FALSE(error.isEmpty());
  QFile file(plain);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file in the way keeps its bytes after the refused save.
  EXPECT_EQ(file.readAll(), QByteArray("kept\r\n"));
  // A folder of the target's name stays a folder.
  const QString folder = dir.filePath(QStringLiteral("figure.fig"));
  ASSERT_TRUE(QDir().mkdir(folder));
  // Cleared so that the text checked below has to come from the second refusal and cannot be left
  // over from the first.
  error.clear();
  EXPECT_FALSE(saveResultLines(folder, {QStringLiteral("a")}, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(QFileInfo(folder).isDir());
  // Besides checking that the old file is still there, this shows that neither failed save left a
  // stray or temporary file in the folder.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("plain.txt")});
}
