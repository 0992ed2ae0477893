// The listing of `plexa --results`: the details, the tree, the two tables with their Min and Max
// over the valid points, and the refusal of a file that cannot be read.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "document/res/ResListing.h"
#include "support/QtPrinters.h"
#include "support/ResBuilder.h"
#include "support/ScriptedMessages.h"

namespace {

const QString kFixture = QStringLiteral(PLEXA_TEST_DATA "/res_layout_a_gas_liquid_pure.res");

QStringList listingOf(const QString& path) {
  TResFile f;
  EXPECT_TRUE(f.readFile(path)) << f.refusal().toStdString();
  return resultListing(f, path);
}

}  // namespace

TEST(ResListing, DetailsTreeAndTableHeads) {
  const QStringList lines = listingOf(kFixture);
  ASSERT_GE(lines.size(), 17);
  EXPECT_EQ(lines.mid(0, 16),
            (QStringList{"File: " + kFixture, "Calculation performed: 10:15:30h 2024-03-12", "Version: 2.1 (layout A)",
                         "Units: TK ATM J", "Points: 3 (2 valid)", "Option: Aqueous species (NOAQUA)",
                         "Option: Amount in (X)", "System Species", "  Solutions", "    (6)   GAS", "      (1)   O2",
                         "      (2)   CO", "    (7)   LIQUID", "      (3)   Fe", "      (4)   C", "  Pure Species"}));
  EXPECT_EQ(lines[16], QStringLiteral("    (5)   C(gr)"));
  EXPECT_EQ(lines[17], QStringLiteral("Quantity\tMin\tMax"));
  // Eleven per-point quantities, then the second head and six kinds for each of the 7 rows.
  EXPECT_EQ(lines[29], QStringLiteral("Species / Solutions\t#\tState\tQuantity\tMin\tMax"));
  EXPECT_EQ(lines.size(), 30 + 7 * 6);
  QStringList quantities;
  for (int k = 18; k < 29; ++k) quantities << lines[k].section(QLatin1Char('\t'), 0, 0);
  EXPECT_EQ(quantities, (QStringList{"Alpha", "Temperature (T)", "Pressure (P)", "Volume (V)", "dG", "dH", "dS",
                                     "dCp", "dV", "dU", "dA"}));
}

// Point 2 of the fixture is not valid: its 9999 K, its dG and its activity of C never show.
TEST(ResListing, RangesCoverTheValidPointsOnly) {
  const QStringList lines = listingOf(kFixture);
  EXPECT_TRUE(lines.contains(QStringLiteral("Temperature (T)\t1.000000000E+03\t1.200000000E+03")));
  EXPECT_TRUE(lines.contains(QStringLiteral("dG\t-4.700000000E+04\t-4.500000000E+04")));
  EXPECT_TRUE(lines.contains(QStringLiteral("C\t4\tLIQUID\tActivity (a[i])\t1.500000000E-03\t2.000000000E-03")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Fe\t3\tLIQUID\tMole fractions (X[i])\t9.000000000E-01\t9.000000000E-01")));
  // Weight percent in layout A: grams of the species against the grams of its solution's total.
  EXPECT_TRUE(lines.contains(QStringLiteral("Fe\t3\tLIQUID\tWeight Percent (%[i])\t9.766628452E+01\t9.766628452E+01")));
  // Pure species and solutions take solution index 0: no mole fraction.
  EXPECT_TRUE(lines.contains(QStringLiteral("C(gr)\t5\tPure\tMole fractions (X[i])\t0.000000000E+00\t0.000000000E+00")));
  EXPECT_TRUE(lines.contains(QStringLiteral("LIQUID\t7\tSolution\tMoles (n[i])\t1.000000000E+00\t1.000000000E+00")));
}

TEST(ResListing, WithoutValidPointsEveryRangeIsADash) {
  TResBuilder b;
  b.pointNumber = [](int) { return QStringLiteral("0"); };
  b.directiveLines = {QStringLiteral("'R' ''"), QStringLiteral("Fe + C"), QStringLiteral("'F' 'WIN'"),
                      QStringLiteral("'T' '1000'")};
  TResFile f;
  ASSERT_TRUE(f.readData(b.bytes(), QStringLiteral("none.res")));
  const QStringList lines = resultListing(f, QStringLiteral("none.res"));
  EXPECT_TRUE(lines.contains(QStringLiteral("Points: 3 (0 valid)")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Reactants: Fe + C")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Final Conditions: Temperature  : 1000")));
  int tableRows = 0;
  for (const QString& line : lines) {
    const QStringList cells = line.split(QLatin1Char('\t'));
    if (cells.size() < 3 || cells.last() == QLatin1String("Max")) continue;
    ++tableRows;
    EXPECT_EQ(cells.mid(cells.size() - 2), (QStringList{"-", "-"})) << line.toStdString();
  }
  EXPECT_EQ(tableRows, 11 + 7 * 6);
}

TEST(ResListing, AFileThatCannotBeReadIsReportedAndFails) {
  TMessageScope msgs;
  QString outText, errText;
  QTextStream out(&outText), err(&errText);
  const QString bad = QStringLiteral(PLEXA_TEST_DATA "/res_bad_no_results_line.res");
  EXPECT_EQ(listResultFile(bad, out, err), 1);
  EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Unable to read input file correctly.")});
  EXPECT_EQ(msgs->last().kind, TMsgKind::Warning);
  EXPECT_EQ(errText, QStringLiteral("plexa: ") + bad + QStringLiteral(": no \"RESULTS\" line\n"));
  EXPECT_TRUE(outText.isEmpty());

  msgs->clear();
  outText.clear();
  EXPECT_EQ(listResultFile(kFixture, out, err), 0);
  EXPECT_EQ(msgs->count(), 0);
  EXPECT_TRUE(outText.startsWith(QStringLiteral("File: ") + kFixture + QLatin1Char('\n')));
}
