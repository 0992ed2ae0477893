// Importing PLO plot files: limits, titles, title blocks, curves with their legend rows, the
// ternary form, superimposing, the lines that older files get wrong, bad input and failed
// reads. Every fixture is checked on the figure and on the FIG file the writer makes of it,
// which must read back without a message, draw without a limits message and write the same
// text again.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <functional>

#include "document/GFigure.h"
#include "document/fig/FigReader.h"
#include "document/fig/FigWriter.h"
#include "document/plo/PloInput.h"
#include "document/plo/PloReader.h"
#include "objects/GLabel.h"
#include "objects/GLegend.h"
#include "objects/GLine.h"
#include "objects/color.h"
#include "platform/RecordingCanvas.h"
#include "support/FigText.h"
#include "support/ScriptedMessages.h"
#include "support/TestSinks.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
const QString kData = QStringLiteral(PLEXA_TEST_DATA "/");
constexpr TColor kBlue = 0xFF0000;     // palette 9
constexpr TColor kRed = 0x0000DC;      // palette 4
constexpr TColor kNavy = 0x800000;     // palette 1

QStringList figLines(const QByteArray& text) {
  QStringList out;
  for (const QByteArray& line : text.split('\n')) out << QString::fromLatin1(line).remove(QLatin1Char('\r'));
  return out;
}

std::vector<TGLine*> linesOf(const TGFigure& fig) {
  std::vector<TGLine*> out;
  for (const auto& item : fig.getItems())
    if (item && item->getClassName() == QLatin1String("TGLine")) out.push_back(static_cast<TGLine*>(item.get()));
  return out;
}

std::vector<TGLabel*> labelsOf(const TGFigure& fig) {
  std::vector<TGLabel*> out;
  for (const auto& item : fig.getItems())
    if (item && item->getClassName() == QLatin1String("TGLabel")) out.push_back(static_cast<TGLabel*>(item.get()));
  return out;
}

// The points of a line as (X, Y) pairs.
std::vector<std::pair<double, double>> pointsOf(const TGLine& line) {
  std::vector<std::pair<double, double>> out;
  line.forEachVertex([&](const TVertexView& p) { out.emplace_back(p.getX(), p.getY()); });
  return out;
}

using Points = std::vector<std::pair<double, double>>;

// Draws the figure as the screen does, and answers the messages drawing gave.
QStringList drawMessages(TGFigure& fig) {
  TMessageScope msgs;
  TRecordingCanvas canvas;
  fig.setFrameRect(110, 1010, 760, 110);
  fig.setTarget(&canvas);
  fig.drawIt(2, false, {0, 0, 1100, 850});
  fig.setTarget(nullptr);
  return msgs->texts();
}

// The FIG text of a figure, read back and written again: it must read without a message, draw
// without one, and give the same text (a curve without points is written as a line header that
// reads back as nothing, so such a figure is compared after its first round).
void checkFigRoundTrip(TGFigure& fig) {
  const QByteArray first = TFigWriter(fig).toBytes();
  TGFigure back;
  {
    TMessageScope msgs;
    TFigReader(back, false).readData(first, QStringLiteral("back.fig"));
    EXPECT_EQ(msgs->texts(), QStringList()) << "reading the FIG file back";
  }
  EXPECT_EQ(drawMessages(back), QStringList()) << "drawing the FIG file read back";
  const QByteArray second = TFigWriter(back).toBytes();
  bool emptyCurve = false;
  for (const TGLine* line : linesOf(fig)) emptyCurve |= line->getPointCount() == 0;
  if (!emptyCurve) {
    EXPECT_EQ(withoutClock(second), withoutClock(first));
    return;
  }
  EXPECT_EQ(withoutClock(rewrittenFig(second)), withoutClock(second));
}

struct TLimits {
  double xMin, xMax, yMin, yMax;
};

void expectLimits(const TGFigure& fig, TLimits l) {
  const TGFrame* f = fig.getFrame();
  EXPECT_DOUBLE_EQ(f->getXMin(), l.xMin);
  EXPECT_DOUBLE_EQ(f->getXMax(), l.xMax);
  EXPECT_DOUBLE_EQ(f->getYMin(), l.yMin);
  EXPECT_DOUBLE_EQ(f->getYMax(), l.yMax);
}

// Steps at a tenth and a hundredth of each range.
void expectSteps(const TGFigure& fig, double xLabel, double yLabel) {
  const TGFrame* f = fig.getFrame();
  EXPECT_DOUBLE_EQ(f->getXLabel(), xLabel);
  EXPECT_DOUBLE_EQ(f->getXInc(), xLabel / 10);
  EXPECT_DOUBLE_EQ(f->getYLabel(), yLabel);
  EXPECT_DOUBLE_EQ(f->getYInc(), yLabel / 10);
}

struct TFixtureCase {
  const char* file;
  std::function<void(const TGFigure&)> check;
  // Lines the FIG file of the figure holds.
  QStringList figHolds;
};

// One curve each: its points, in order.
void expectCurves(const TGFigure& fig, const std::vector<Points>& curves) {
  const auto lines = linesOf(fig);
  ASSERT_EQ(lines.size(), curves.size());
  for (std::size_t i = 0; i < curves.size(); ++i) EXPECT_EQ(pointsOf(*lines[i]), curves[i]) << "curve " << i + 1;
}

const TFixtureCase kFixtures[] = {
    {"plo_cartesian_limits_titles_curves.plo",
     [](const TGFigure& fig) {
       const TGFrame* f = fig.getFrame();
       expectLimits(fig, {0, 100, -5, 5});
       EXPECT_EQ(f->getZMax() - f->getZMin(), 0);  // limits given: no Z range
       expectSteps(fig, 10, 1);
       EXPECT_EQ(f->getLogo(), QStringLiteral("Molvane"));
       EXPECT_EQ(fig.getTitle(), QStringLiteral("Phase diagram A'B"));
       EXPECT_EQ(fig.getSubtitle(), QStringLiteral("calculated at 1 bar; second run"));
       EXPECT_EQ(f->getXTitle(), QStringLiteral("Temperature / \u00B0C"));
       EXPECT_EQ(f->getYTitle(), QStringLiteral("Mass fraction B"));
       EXPECT_TRUE(labelsOf(fig).empty());  // a Cartesian title names no corner
       const auto lines = linesOf(fig);
       ASSERT_EQ(lines.size(), 2u);
       const TGLine& liquidus = *lines[0];
       EXPECT_EQ(liquidus.getName(), QStringLiteral("Liquidus 'A'"));
       EXPECT_EQ(liquidus.getIndex(), 0);
       EXPECT_EQ(liquidus.getSymbolKind(), 2);
       EXPECT_EQ(liquidus.getColor(), kBlue);
       EXPECT_EQ(liquidus.getSymbolColor(), kBlue);
       EXPECT_EQ(liquidus.getPoint(2)->getPenColor(), kBlue);
       EXPECT_DOUBLE_EQ(liquidus.getWidth(), 0.3);
       EXPECT_TRUE(liquidus.isSymbolVisible());
       EXPECT_TRUE(liquidus.isStored());
       EXPECT_EQ(liquidus.getSymbolStep(), 3);
       EXPECT_EQ(pointsOf(liquidus), (Points{{0, 1}, {10, 2}, {20, 3}}));
       EXPECT_EQ(lines[1]->getColor(), kRed);
       EXPECT_EQ(lines[1]->getSymbolKind(), 5);
       const TGLegend* legend = fig.getLegend();
       ASSERT_EQ(legend->getItemCount(), 2);
       EXPECT_TRUE(legend->isVisible());
       EXPECT_EQ(legend->getPlacement(), 4);
       EXPECT_EQ(legend->getItemSymbol(1)->getKind(), 2);
       EXPECT_EQ(legend->getItemSymbol(1)->getSize(), 10);
       EXPECT_EQ(legend->getItemSymbol(1)->getColor(), kBlue);
       EXPECT_EQ(legend->getItemLabel(1)->getText(), QStringLiteral("Liquidus 'A'"));
       EXPECT_EQ(legend->getItemLabel(2)->getText(), QStringLiteral("Solidus"));
     },
     {"001SYS Phase diagram A'B", "001SY2 calculated at 1 bar; second run", "001XAX Temperature / °C",
      "001YAX Mass fraction B",
      "040LIM  0.00000000000000E+0000  1.00000000000000E+0002 -5.00000000000000E+0000  5.00000000000000E+0000",
      "101LGO 0 Molvane", "210PEN   4   0  3.00000000000000E-0001 (mode  style width)",
      "701LIN  0 2 0 0 255 1 1 Liquidus 'A'", "120EXP  -1  2.00000000000000E+0001  3.00000000000000E+0000",
      "401LGI 2 0 0 255 Liquidus 'A'", "701LIN  0 5 220 0 0 1 1 Solidus", "100TRN 0"}},

    // Line 2 holds only the flag: limits from the data, with the Z range the writer shows.
    {"plo_limits_from_data.plo",
     [](const TGFigure& fig) {
       expectLimits(fig, {-2, 8, 10, 30});
       EXPECT_EQ(fig.getFrame()->getZMin(), 0);
       EXPECT_EQ(fig.getFrame()->getZMax(), 1);
       expectSteps(fig, 1, 2);
       EXPECT_EQ(fig.getLegend()->getItemCount(), 2);
     },
     {"060LIM -2.00000000000000E+0000  8.00000000000000E+0000  1.00000000000000E+0001  3.00000000000000E+0001  "
      "0.00000000000000E+0000  1.00000000000000E+0000"}},

    {"plo_ternary_fraction_titles.plo",
     [](const TGFigure& fig) {
       ASSERT_TRUE(fig.isTernaryFigure());
       const TGTernFrame* tern = fig.getTernFrame();
       ASSERT_NE(tern, nullptr);
       EXPECT_EQ(tern->getTitle(3), QStringLiteral("Mole fraction CaO"));
       EXPECT_EQ(tern->getTitle(1), QStringLiteral("Mole fraction Al2O3"));
       EXPECT_EQ(tern->getTitle(2), QStringLiteral("SiO2"));
       for (int c = 1; c <= 3; ++c) EXPECT_TRUE(tern->isShowTitle(c));
       EXPECT_TRUE(tern->isVisible());
       const auto labels = labelsOf(fig);
       ASSERT_EQ(labels.size(), 2u);  // SiO2 names no fraction
       struct Corner {
         const char* text;
         double x, y;
       } const corners[] = {{"CaO", 0.8815, 0.015}, {"Al2O3", 0.5, 0.99}};
       for (int i = 0; i < 2; ++i) {
         const TGLabel& l = *labels[i];
         EXPECT_EQ(l.getText(), QLatin1String(corners[i].text));
         EXPECT_DOUBLE_EQ(l.getX(), corners[i].x);
         EXPECT_DOUBLE_EQ(l.getY(), corners[i].y);
         EXPECT_FALSE(l.hasTernaryCoordinates());
         EXPECT_EQ(l.getFontName(), QStringLiteral("Arial"));
         EXPECT_EQ(l.getFontSize(), 20);
         EXPECT_EQ(l.getStyles(), 3);
         EXPECT_EQ(l.getAlignment(), 1);
         EXPECT_EQ(l.getColor(), kNavy);
         EXPECT_TRUE(l.isStored());
       }
       const auto lines = linesOf(fig);
       ASSERT_EQ(lines.size(), 1u);
       const TGPoint* p = lines[0]->getPoint(1);
       EXPECT_TRUE(p->hasTernaryCoordinates());
       EXPECT_DOUBLE_EQ(p->getXC(), 0.2);
       EXPECT_DOUBLE_EQ(p->getXA(), 0.3);
       EXPECT_DOUBLE_EQ(p->getXB(), 0.5);
       EXPECT_DOUBLE_EQ(p->getX(), fig.xyFromTernary(1, 0.3, 0.5, 0.2));
       EXPECT_DOUBLE_EQ(p->getY(), fig.xyFromTernary(2, 0.3, 0.5, 0.2));
     },
     {"100TRN 1", "101TFC 1 Mole fraction CaO", "101TFA 1 Mole fraction Al2O3", "101TFB 1 SiO2",
      "041LAB      8.81500000000000E-0001  1.50000000000000E-0002 1.00000 0.00000 CaO",
      "041LAB      5.00000000000000E-0001  9.90000000000000E-0001 1.00000 0.00000 Al2O3",
      "130EXP   0  3.00000000000000E-0001  5.00000000000000E-0001  2.00000000000000E-0001", "300COL 128   0   0"}},

    // A block of one line sets the title only; a later block replaces it.
    {"plo_title_blocks_single_and_later.plo",
     [](const TGFigure& fig) {
       EXPECT_EQ(fig.getTitle(), QStringLiteral("second title"));
       EXPECT_EQ(fig.getSubtitle(), QStringLiteral("its subtitle"));
       expectCurves(fig, {{{0.5, 0.5}}});
     },
     {"001SYS second title", "001SY2 its subtitle"}},

    // The legend compares the symbol only: two names, one row.
    {"plo_same_look_one_legend_row.plo",
     [](const TGFigure& fig) {
       EXPECT_EQ(linesOf(fig).size(), 2u);
       ASSERT_EQ(fig.getLegend()->getItemCount(), 1);
       EXPECT_EQ(fig.getLegend()->getItemLabel(1)->getText(), QStringLiteral("one name"));
     },
     {"401LGI 6 0 0 255 one name"}},

    // A dash, a comma, "inf", "nan", "1e999" and a missing value are no numbers: 0.
    {"plo_point_values_not_numbers.plo",
     [](const TGFigure& fig) {
       expectCurves(fig, {{{0, 0.5}, {0.5, 0}, {0, 0.25}, {0, 0}, {0, 0.75}, {0.5, 0}}});
     },
     {}},

    {"plo_columns_two_blanks.plo", [](const TGFigure& fig) { expectCurves(fig, {{{0.25, 0.5}, {0.75, 0.125}}}); }, {}},

    {"plo_columns_tabs.plo",
     [](const TGFigure& fig) {
       expectCurves(fig, {{{0.25, 0.5}, {0.75, 0.125}}});
       expectLimits(fig, {0, 1, 0, 1});
       EXPECT_EQ(fig.getFrame()->getXTitle(), QStringLiteral("X"));
       EXPECT_EQ(fig.getFrame()->getYTitle(), QStringLiteral("Y"));
     },
     {}},

    // "0 0" is no range: both axes follow the data.
    {"plo_limits_zero.plo",
     [](const TGFigure& fig) {
       expectLimits(fig, {1, 3, 10, 40});
       expectSteps(fig, 0.2, 3);
     },
     {"060LIM  1.00000000000000E+0000  3.00000000000000E+0000  1.00000000000000E+0001  4.00000000000000E+0001  "
      "0.00000000000000E+0000  1.00000000000000E+0000"}},

    // Two numbers on line 2 are not the limits, and line 3 is still the titles line.
    {"plo_limits_short_line2.plo",
     [](const TGFigure& fig) {
       expectLimits(fig, {1, 3, 10, 40});
       EXPECT_EQ(fig.getFrame()->getXTitle(), QStringLiteral("X title"));
       EXPECT_EQ(fig.getFrame()->getYTitle(), QStringLiteral("Y title"));
     },
     {"001XAX X title", "001YAX Y title"}},

    // One point: a tenth of its value either side, or 1 either side of 0.
    {"plo_single_point.plo",
     [](const TGFigure& fig) {
       expectLimits(fig, {1.8, 2.2, -1, 1});
       expectSteps(fig, (2.2 - 1.8) / 10, 0.2);
     },
     {}},

    // No points: the reset frame's 0..1, a line without points and its legend row.
    {"plo_no_points.plo",
     [](const TGFigure& fig) {
       expectLimits(fig, {0, 1, 0, 1});
       expectSteps(fig, 0.1, 0.1);
       const auto lines = linesOf(fig);
       ASSERT_EQ(lines.size(), 1u);
       EXPECT_EQ(lines[0]->getPointCount(), 0);
       EXPECT_EQ(lines[0]->getName(), QStringLiteral("empty"));
       EXPECT_EQ(fig.getLegend()->getItemCount(), 1);
     },
     {"401LGI 3 220 0 0 empty"}},

    // Limits in decreasing order stay as given; the steps are positive.
    {"plo_limits_reversed.plo",
     [](const TGFigure& fig) {
       expectLimits(fig, {1, 0, 10, 0});
       expectSteps(fig, 0.1, 1);
     },
     {}},

    // A count beyond the lines given does not swallow the curves.
    {"plo_title_block_overlong.plo",
     [](const TGFigure& fig) {
       EXPECT_EQ(fig.getTitle(), QStringLiteral("title of forty lines"));
       EXPECT_EQ(fig.getSubtitle(), QStringLiteral("subtitle"));
       expectCurves(fig, {{{0.1, 0.2}}, {{0.3, 0.4}}});
       EXPECT_EQ(linesOf(fig)[0]->getName(), QStringLiteral("first"));
       EXPECT_EQ(fig.getLegend()->getItemCount(), 2);
     },
     {"701LIN  0 1 0 0 255 1 1 first", "701LIN  0 2 220 0 0 1 1 second"}},

    {"plo_curve_without_endcurve_at_end.plo",
     [](const TGFigure& fig) {
       expectCurves(fig, {{{0.1, 0.2}}, {{0.3, 0.4}, {0.5, 0.6}}});
       EXPECT_EQ(linesOf(fig)[1]->getName(), QStringLiteral("last"));
       EXPECT_EQ(fig.getLegend()->getItemCount(), 2);
     },
     {"701LIN  0 2 220 0 0 1 1 last"}},

    // A header inside a curve ends it and starts the next one.
    {"plo_curve_without_endcurve_in_middle.plo",
     [](const TGFigure& fig) {
       expectCurves(fig, {{{0.1, 0.2}, {0.2, 0.3}}, {{0.3, 0.4}}});
       EXPECT_EQ(linesOf(fig)[1]->getName(), QStringLiteral("second"));
       EXPECT_EQ(fig.getLegend()->getItemCount(), 2);
     },
     {}},

    {"plo_blank_line_in_curve.plo", [](const TGFigure& fig) { expectCurves(fig, {{{0.1, 0.2}, {0.3, 0.4}}}); }, {}},

    // Blank lines where a header is expected are no curves.
    {"plo_blank_lines_between_curves.plo",
     [](const TGFigure& fig) {
       expectCurves(fig, {{{0.1, 0.2}}, {{0.3, 0.4}}});
       EXPECT_EQ(fig.getLegend()->getItemCount(), 2);
     },
     {}},

    {"plo_line_ends_cr.plo", [](const TGFigure& fig) { expectCurves(fig, {{{0.1, 0.2}, {0.3, 0.4}}}); }, {}},
    {"plo_line_ends_lf.plo", [](const TGFigure& fig) { expectCurves(fig, {{{0.1, 0.2}, {0.3, 0.4}}}); }, {}},

    // A header that ends before its fields: 0 for each, no name.
    {"plo_short_header_line.plo",
     [](const TGFigure& fig) {
       expectCurves(fig, {{{0.1, 0.2}}});
       const TGLine& line = *linesOf(fig)[0];
       EXPECT_EQ(line.getName(), QString());
       EXPECT_EQ(line.getSymbolKind(), 1);  // kind 0 is no symbol: the setter keeps its own
       EXPECT_EQ(line.getColor(), clBlack);
     },
     {}},

    // Garbage reads without harm.
    {"plo_hostile_binary_garbage.plo", [](const TGFigure&) {}, {}},
    {"plo_hostile_huge_title_count.plo",
     [](const TGFigure& fig) {
       EXPECT_EQ(fig.getTitle(), QStringLiteral("title"));
       EXPECT_EQ(fig.getSubtitle(), QStringLiteral("sub; more"));
       EXPECT_TRUE(linesOf(fig).empty());
     },
     {}},
};

void PrintTo(const TFixtureCase& c, std::ostream* os) { *os << c.file; }

class PloFixture : public ::testing::TestWithParam<TFixtureCase> {};

TEST_P(PloFixture, ReadsIntoTheFigureAndItsFigFile) {
  const TFixtureCase& c = GetParam();
  TMessageScope msgs;
  TGFigure fig;
  const QString path = kData + QLatin1String(c.file);
  fig.readFromFile(false, path);
  EXPECT_EQ(msgs->texts(), QStringList());
  EXPECT_EQ(fig.getReadError(), QString());
  EXPECT_EQ(fig.getName(), path);
  c.check(fig);
  const TGFrame* f = fig.getFrame();
  EXPECT_NE(f->getXMin(), f->getXMax());
  EXPECT_NE(f->getYMin(), f->getYMax());
  const QStringList written = figLines(TFigWriter(fig).toBytes());
  for (const QString& line : c.figHolds) {
    bool found = false;
    for (const QString& w : written) found |= w.startsWith(line);
    EXPECT_TRUE(found) << line.toStdString();
  }
  EXPECT_EQ(drawMessages(fig), QStringList());
  checkFigRoundTrip(fig);
}

std::string fixtureName(const ::testing::TestParamInfo<TFixtureCase>& info) {
  std::string name = info.param.file;
  name = name.substr(4, name.size() - 8);  // without "plo_" and ".plo"
  return name;
}

INSTANTIATE_TEST_SUITE_P(Files, PloFixture, ::testing::ValuesIn(kFixtures), fixtureName);

// Every fixture of the folder is in the table above, or among the refused ones below.
TEST(PloFixtures, EveryFileOfTheFolderIsChecked) {
  QStringList known;
  for (const TFixtureCase& c : kFixtures) known << QLatin1String(c.file);
  for (const QString& name : QDir(kData).entryList({QStringLiteral("plo_*.plo")}, QDir::Files)) {
    if (name.startsWith(QLatin1String("plo_bad_")) || name.startsWith(QLatin1String("plo_superimpose_")) ||
        name.startsWith(QLatin1String("plo_fuzz_")))
      continue;
    EXPECT_TRUE(known.contains(name)) << name.toStdString();
  }
}

// ---------------------------------------------------------------------------------------------
// Superimposing

class PloSuperimpose : public ::testing::Test {
 protected:
  // The open figure: its own name, limits 0..1 x 0..100 with steps of its own, a title, a
  // logo, one line and a legend row.
  void SetUp() override {
    fig.setName(QStringLiteral("open.fig"));
    TGFrame* f = fig.getFrame();
    f->setLimits(0, 1, 0, 100, 0, 0);
    f->setXLabel(0.25);
    f->setXInc(0.05);
    f->setYLabel(25);
    f->setYInc(5);
    f->setLogo(QStringLiteral("Own logo"));
    fig.setTitle(QStringLiteral("open title"));
    TGLine line;
    line.setStored(true);
    TGPoint p;
    p.setStored(true);
    line.addPoint(&p);
    fig.addItem(&line);
    fig.getLegend()->addItem(3, 10, clBlack, QStringLiteral("open row"));
  }

  TMessageScope msgs;
  TGFigure fig;
};

TEST_F(PloSuperimpose, AddsTheCurvesAndChangesLimitsTitlesAndLegendOnly) {
  fig.readFromFile(true, kData + QStringLiteral("plo_superimpose_limits_titles.plo"));
  EXPECT_EQ(msgs->texts(), QStringList());
  EXPECT_EQ(fig.getName(), QStringLiteral("open.fig"));
  EXPECT_EQ(fig.getFrame()->getLogo(), QStringLiteral("Own logo"));
  expectLimits(fig, {-10, 10, 0, 50});
  // The steps follow the limits line 2 set.
  expectSteps(fig, 2, 5);
  EXPECT_EQ(fig.getFrame()->getXTitle(), QStringLiteral("new X"));
  EXPECT_EQ(fig.getTitle(), QStringLiteral("superimposed title"));
  EXPECT_EQ(fig.getSubtitle(), QStringLiteral("superimposed subtitle"));
  const auto lines = linesOf(fig);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]->getName(), QStringLiteral("added"));
  EXPECT_EQ(pointsOf(*lines[1]), (Points{{0, 25}, {5, 30}}));
  // The legend is the file's.
  ASSERT_EQ(fig.getLegend()->getItemCount(), 1);
  EXPECT_EQ(fig.getLegend()->getItemLabel(1)->getText(), QStringLiteral("added"));
  EXPECT_EQ(drawMessages(fig), QStringList());
  checkFigRoundTrip(fig);
}

// An axis given as two equal limits keeps the open figure's limits and steps.
TEST_F(PloSuperimpose, EqualLimitsKeepTheOpenFiguresAxis) {
  fig.readFromFile(true, kData + QStringLiteral("plo_superimpose_zero_limits.plo"));
  EXPECT_EQ(msgs->texts(), QStringList());
  expectLimits(fig, {0, 1, 0, 50});
  EXPECT_DOUBLE_EQ(fig.getFrame()->getXLabel(), 0.25);
  EXPECT_DOUBLE_EQ(fig.getFrame()->getXInc(), 0.05);
  EXPECT_DOUBLE_EQ(fig.getFrame()->getYLabel(), 5);
  EXPECT_EQ(drawMessages(fig), QStringList());
}

// Without limits on line 2 the open figure keeps its frame whole, whatever the data.
TEST_F(PloSuperimpose, LimitsFromTheDataAreNotTaken) {
  fig.readFromFile(true, kData + QStringLiteral("plo_limits_from_data.plo"));
  expectLimits(fig, {0, 1, 0, 100});
  EXPECT_DOUBLE_EQ(fig.getFrame()->getXLabel(), 0.25);
  EXPECT_EQ(fig.getFrame()->getZMax(), 0);
  EXPECT_EQ(linesOf(fig).size(), 3u);
}

// ---------------------------------------------------------------------------------------------
// Bad input

class PloBadInput : public ::testing::Test {
 protected:
  TMessageScope msgs;
  TGFigure fig;
  QTemporaryDir dir;
};

TEST_F(PloBadInput, AMissingOrMalformedHeaderStopsTheReading) {
  for (const char* name : {"plo_bad_empty.plo", "plo_bad_line1_not_integer.plo", "plo_bad_line2_missing.plo",
                           "plo_bad_line2_flag_not_integer.plo"}) {
    SCOPED_TRACE(name);
    msgs->clear();
    fig.reset();
    const QString path = kData + QLatin1String(name);
    fig.readFromFile(false, path);
    ASSERT_EQ(msgs->count(), 1);
    EXPECT_EQ(msgs->last().text, QStringLiteral("Invalid numeric input"));
    EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
    EXPECT_EQ(fig.getReadError(), QStringLiteral("Error at line #0 in ") + path);
    // Steps 10 and 11 did not run: the reset frame, no curves.
    EXPECT_EQ(fig.getItemCount(), 0);
    EXPECT_EQ(fig.getFrame()->getLogo(), QStringLiteral("User Bitmap"));
    expectLimits(fig, {0, 1, 0, 1});
  }
}

TEST_F(PloBadInput, FilesThatCannotBeOpenedAreReportedAndRefusedBeforeOpening) {
  const QString missing = dir.filePath(QStringLiteral("missing.plo"));
  const QString folder = dir.filePath(QStringLiteral("folder.plo"));
  const QString fifo = dir.filePath(QStringLiteral("pipe.plo"));
  ASSERT_TRUE(QDir().mkdir(folder));
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  struct Case {
    QString path;
    QString reason;  // empty: the platform's own words
  } const cases[] = {{missing, QString()},
                     {folder, QStringLiteral("not a regular file")},
                     {fifo, QStringLiteral("not a regular file")},
                     {QStringLiteral("/dev/zero.plo"), QString()},
                     {QStringLiteral("/dev/null"), QStringLiteral("not a regular file")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    msgs->clear();
    fig.reset();
    TPloReader(fig, false).readFile(c.path);  // a pipe would wait for a writer if it were opened
    ASSERT_EQ(msgs->count(), 1);
    const QString prefix = QStringLiteral("Cannot open file \"%1\": ").arg(c.path);
    EXPECT_TRUE(msgs->last().text.startsWith(prefix)) << msgs->last().text.toStdString();
    if (!c.reason.isEmpty()) {
      EXPECT_EQ(msgs->last().text, prefix + c.reason);
    }
    EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
    EXPECT_EQ(fig.getReadError(), QStringLiteral("Error at line #0 in ") + c.path);
  }
}

// A header field or a title count that is not an integer counts as 0 or 1.
TEST_F(PloBadInput, FieldsThatAreNotIntegersCountAsZeroAndCountsAsOne) {
  TPloReader(fig, false)
      .readData("1\n2 0 1 0 1\n'X' 'Y'\n  x. 'title'\n   1   1   1  ab  9x   0   0'c'\n0.5 0.5 1\nendcurve\n",
                QStringLiteral("fields.plo"));
  EXPECT_EQ(msgs->texts(), QStringList());
  EXPECT_EQ(fig.getTitle(), QStringLiteral("title"));
  EXPECT_EQ(fig.getSubtitle(), QString());
  const auto lines = linesOf(fig);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->getSymbolKind(), 1);
  EXPECT_EQ(lines[0]->getColor(), clBlack);
  EXPECT_EQ(lines[0]->getName(), QStringLiteral("c"));
}

// ---------------------------------------------------------------------------------------------
// Reads that fail midway

// A device that gives the first `good` bytes of its data and then fails.
class TFailingDevice : public QIODevice {
 public:
  TFailingDevice(QByteArray data, qint64 good) : m_data(std::move(data)), m_good(good) {}
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char* out, qint64 max) override {
    if (m_pos >= m_good) {
      setErrorString(QStringLiteral("the disk went away"));
      return -1;
    }
    const qint64 n = std::min(max, m_good - m_pos);
    std::memcpy(out, m_data.constData() + m_pos, std::size_t(n));
    m_pos += n;
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray m_data;
  qint64 m_good;
  qint64 m_pos = 0;
};

TEST(PloFailedRead, TheCurvesBeforeTheFailureStayAndTheFailureIsReported) {
  const QByteArray file =
      "1\r\n2 0 1 0 1\r\n'X' 'Y'\r\n"
      "   1   1   1   1   9   0   0'first'\r\n0.1 0.2 1\r\nendcurve\r\n"
      "   2   1   1   1   4   0   0'second'\r\n0.3 0.4 1\r\n0.5 0.6 1\r\nendcurve\r\n";
  const qsizetype inSecond = file.indexOf("0.5 0.6");
  const qsizetype afterFirst = file.indexOf("   2   1");
  struct Case {
    const char* what;
    qint64 good;
    QString message;
    TMsgKind kind;
    std::vector<Points> curves;
    int failedCurve;
  } const cases[] = {
      {"inside the points", inSecond, QStringLiteral("TGFigure.readPloLine\r\nthe disk went away"), TMsgKind::Error,
       {{{0.1, 0.2}}, {{0.3, 0.4}}}, 2},
      {"at the next header", afterFirst, QStringLiteral("Error reading file - the disk went away"), TMsgKind::Warning,
       {{{0.1, 0.2}}}, 1},
      {"in the titles line", file.indexOf("'X'"), QStringLiteral("the disk went away"), TMsgKind::Error, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMessageScope msgs;
    TTestDebugSink debug;
    TGFigure fig;
    fig.setDebug(&debug);
    TFailingDevice device(file, c.good);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    TPloReader(fig, false).readDevice(device, QStringLiteral("failing.plo"));
    ASSERT_EQ(msgs->count(), 1);
    EXPECT_EQ(msgs->last().text, c.message);
    EXPECT_EQ(msgs->last().kind, c.kind);
    EXPECT_EQ(msgs->last().buttons, TMsgButtons::OK);
    EXPECT_EQ(fig.getReadError(), QStringLiteral("Error at line #%1 in failing.plo").arg(c.failedCurve));
    expectCurves(fig, c.curves);
    EXPECT_EQ(fig.getLegend()->getItemCount(), int(c.curves.size()));
    if (c.failedCurve > 0) {
      bool red = false;
      for (const TSinkLine& l : debug.lines()) red |= l.text == c.message && l.color == clRed;
      EXPECT_TRUE(red);
    }
    fig.setDebug(nullptr);
  }
}

// ---------------------------------------------------------------------------------------------
// The input and the trace

TEST(PloInput, LinesEndWithCrLfLfOrCrAcrossTheBuffer) {
  // A CR LF split between two reads of the buffer is one line end, and a line longer than the
  // buffer is one line.
  const QByteArray head = "1\r\n2 0 1 0 1\r\n'X' 'Y'\r\n   2 'title";
  QByteArray file = head + QByteArray(64 * 1024 - 2 - head.size(), 'x') + "'\r\n'sub'\r\n";
  ASSERT_EQ(file.indexOf('\r', head.size()), 64 * 1024 - 1);
  file += "   1   1   1   1   1   0   0'c'\n0.5" + QByteArray(150000, ' ') + "0.25 1\r0.75 0.5\r\nendcurve";
  TMessageScope msgs;
  TGFigure fig;
  TPloReader(fig, false).readData(file, QStringLiteral("long.plo"));
  EXPECT_EQ(msgs->texts(), QStringList());
  EXPECT_EQ(fig.getSubtitle(), QStringLiteral("sub"));
  expectCurves(fig, {{{0.5, 0.25}, {0.75, 0.5}}});
}

TEST(PloInput, CurveHeadersAreToldFromOtherLines) {
  struct Case {
    const char* line;
    bool header;
  } const cases[] = {
      {"   1   1   1   2   9   0   0'name'", true},
      {"                            'name'", true},
      {"   1   1   1   2   9   0   0   'name'", true},
      {"   1   1   1   2   9   0   0name", false},
      {"   1   1   1   2   9   0 0.5'name'", false},
      {"   1   1   1 2 9   0   0   0'name'", false},
      {"0.1 0.2 1", false},
      {"   1   1   1   2   9   0   0", false},
      {"'a title of its own, long enough'", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isPloCurveHeader(QByteArrayView(c.line)), c.header) << c.line;
}

TEST(PloInput, TextsAreUnquotedAndTrimmed) {
  struct Case {
    const char* text;
    QString unquoted;
  } const cases[] = {
      {"  'Liquidus ~A~'  ", QStringLiteral("Liquidus 'A'")},
      {"'no closing quote", QStringLiteral("no closing quote")},
      {"no quotes", QStringLiteral("no quotes")},
      {"''", QString()},
      {"'", QString()},
      {"' \x01padded\xA0'", QStringLiteral("padded")},
      {"'caf\xE9'", QStringLiteral("caf\u00E9")},
  };
  for (const Case& c : cases) EXPECT_EQ(ploUnquoted(QByteArrayView(c.text)), c.unquoted) << c.text;
}

TEST(PloReaderTrace, TheReadingIsTracedWithItsModeAndName) {
  TMessageScope msgs;
  TTestDebugSink debug;
  TGFigure fig;
  fig.setDebug(&debug);
  fig.readFromFile(true, kData + QStringLiteral("plo_line_ends_lf.plo"));
  EXPECT_TRUE(debug.containsText(QStringLiteral("TGFigure.readFromPloFile(1,") + kData +
                                 QStringLiteral("plo_line_ends_lf.plo)")));
  fig.setDebug(nullptr);
}
}  // namespace
