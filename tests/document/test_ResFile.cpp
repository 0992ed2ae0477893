// The result-file model: the column tables of both layouts, the counts and the species-name line
// with 10 and 11 solutions, short lines and invalid points, the layout A derived values, the
// directives of the details, the species tree and the Y list, every refusal with its reason,
// and copies cut at every length.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cmath>
#include <functional>

#include "document/res/ResFile.h"
#include "platform/Types.h"
#include "support/QtPrinters.h"
#include "support/ResBuilder.h"

namespace {

using TGetter = std::function<double(const TResFile&, int)>;

// The check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
// After a refused read the test goes on with an empty model, so the refusal text in the message is
// the first thing to look at when later checks fail too.
TResFile readBuilt(const TResBuilder& b, const char* lineEnd = "\r\n") {
  TResFile f;
  EXPECT_TRUE(f.readData(b.bytes(lineEnd), QStringLiteral("built.res"))) << f.refusal().toStdString();
  return f;
}

// Nothing is checked here: the result of readData is dropped, and a refused read comes back as an
// empty model. Callers that expect a good read look at refusal() first or fail on the values they
// ask for.
TResFile readLines(const QStringList& lines) {
  TResFile f;
  f.readData(TResBuilder::join(lines), QStringLiteral("built.res"));
  return f;
}

// A file that cannot be opened gives an empty array, the same as an empty file, so callers must
// check for it before they judge what the model says about the bytes.
QByteArray fixture(const char* name) {
  QFile f(QStringLiteral(PLEXA_TEST_DATA "/") + QLatin1String(name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Goes through readFile and not readData, so the check of the path and the opening of the file are
// part of what the fixture tests run.
TResFile readFixture(const char* name) {
  TResFile f;
  f.readFile(QStringLiteral(PLEXA_TEST_DATA "/") + QLatin1String(name));
  return f;
}

// Leaves the fonts out, so that a whole pane can be compared in one step, title line included.
QStringList texts(const std::vector<TResFile::TPaneLine>& pane) {
  QStringList out;
  for (const auto& l : pane) out << l.text;
  return out;
}

// Writes the tree depth first, a node before its children, with two blanks for each level. The
// root stands at level 0, so a species under a solution is indented by six. Icons and solution
// indexes are not in the text and need checks of their own.
QStringList treeLines(const TResFile::TTreeNode& node, int level = 0) {
  QStringList out{QString(2 * level, QLatin1Char(' ')) + node.text};
  for (const auto& c : node.children) out += treeLines(c, level + 1);
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The column tables

TEST(ResFileLayout, EveryPropertyComesFromItsColumnInBothLayouts) {
  // Columns count from 1 and a field is 15 characters wide, so neighbouring properties are 15
  // apart. The layouts agree up to P at 46; after that the same quantity may sit elsewhere, as dV
  // does at 91 in layout A and 61 in layout B.
  struct Property {
    const char* name;
    TGetter get;
    int columnA;
    int columnB;  // 0: the layout has none
  } const properties[] = {
      {"Alpha", [](const TResFile& f, int p) { return f.getAlpha(p); }, 16, 16},
      {"T", [](const TResFile& f, int p) { return f.getTemperature(p); }, 31, 31},
      {"P", [](const TResFile& f, int p) { return f.getPressure(p); }, 46, 46},
      {"dH", [](const TResFile& f, int p) { return f.getDH(p); }, 61, 76},
      {"dG", [](const TResFile& f, int p) { return f.getDG(p); }, 76, 91},
      {"dV", [](const TResFile& f, int p) { return f.getDV(p); }, 91, 61},
      {"dS", [](const TResFile& f, int p) { return f.getDS(p); }, 106, 121},
      {"dU", [](const TResFile& f, int p) { return f.getDU(p); }, 121, 136},
      {"dA", [](const TResFile& f, int p) { return f.getDA(p); }, 136, 151},
      {"V", [](const TResFile& f, int p) { return f.getVolume(p); }, 151, 106},
      {"dCp", [](const TResFile& f, int p) { return f.getDCp(p); }, 166, 0},
  };
  for (bool layoutB : {false, true}) {
    TResBuilder b;
    b.layoutB = layoutB;
    const TResFile f = readBuilt(b);
    // An ASSERT, since with the wrong layout nearly all the column checks below would fail for one
    // and the same reason.
    ASSERT_EQ(f.getLayout(), layoutB ? TResFile::TLayout::B : TResFile::TLayout::A);
    for (const Property& prop : properties)
      for (int p = 1; p <= 3; ++p) {
        const int column = layoutB ? prop.columnB : prop.columnA;
        // The builder fills each property field with point * 1000 + column, so a wrong value names
        // the column it was read from. dH of point 2 must be 2061 in layout A and 2076 in layout
        // B. A column of 0 expects the getter's default, 0.
        EXPECT_EQ(prop.get(f, p), column ? p * 1000 + column : 0) << prop.name << " layout " << (layoutB ? 'B' : 'A');
      }
  }
}

TEST(ResFileLayout, SpeciesBlocksAreThreeOrFiveFieldsWide) {
  for (bool layoutB : {false, true}) {
    TResBuilder b;
    b.layoutB = layoutB;
    const TResFile f = readBuilt(b);
    // The first block starts at 201 in both layouts. The second follows after 3 fields of 15
    // characters, 201 + 45 = 246, or after 5 fields, 201 + 75 = 276.
    EXPECT_EQ(f.getSpeciesColumn(1), 201);
    EXPECT_EQ(f.getSpeciesColumn(2), layoutB ? 276 : 246);
    // Species numbers start at 1. Zero and negative numbers give -1, which is no column, so a
    // caller must test for it before using the result as a position.
    EXPECT_EQ(f.getSpeciesColumn(0), -1);
    EXPECT_EQ(f.getSpeciesColumn(-4), -1);
    // Species 3 of point 2 holds "2.003o" in its field o.
    EXPECT_DOUBLE_EQ(f.getMoles(2, 3), 2.0030);
    // The digits of the value give its origin: 2.0031 is point 2, species 3, field 1. Grams are
    // thus the second field of a block, and activity the third.
    EXPECT_DOUBLE_EQ(f.getGrams(2, 3), 2.0031);
    EXPECT_DOUBLE_EQ(f.getActivity(2, 3), 2.0032);
    // Only layout B has these two fields in the file. They are read straight from the block, so
    // the solution argument has no effect here, not even 0 or 99, which are no solutions of this
    // file. In layout A the same getters compute their result and do need it.
    if (layoutB) {
      EXPECT_DOUBLE_EQ(f.getMoleFraction(2, 3, 0), 2.0033);
      EXPECT_DOUBLE_EQ(f.getWeightPercent(2, 3, 99), 2.0034);
    }
    // The totals block of solution 2 follows the 5 species.
    EXPECT_DOUBLE_EQ(f.getMoles(1, 7), 1.0070);
  }
}

// The switch to layout B lies at 3.05, that value included: 3.0499 is still A. A field that is not
// a number, an empty one and a missing line all count as version 2.1. The text shows the field as
// written, so "abc" stays visible though 2.1 is used, and it is empty only when there is no line.
TEST(ResFileLayout, TheVersionLineChoosesTheLayout) {
  struct Case {
    const char* field;  // nullptr: no "VERSION" line
    double version;
    TResFile::TLayout layout;
    const char* text;
  } const cases[] = {
      {"2.1", 2.1, TResFile::TLayout::A, "file version : 2.1"},
      {"3.0499", 3.0499, TResFile::TLayout::A, "file version : 3.0499"},
      {"3.05", 3.05, TResFile::TLayout::B, "file version : 3.05"},
      {"4", 4, TResFile::TLayout::B, "file version : 4"},
      {"abc", 2.1, TResFile::TLayout::A, "file version : abc"},
      {"", 2.1, TResFile::TLayout::A, "file version : "},
      {nullptr, 2.1, TResFile::TLayout::A, ""},
  };
  for (const Case& c : cases) {
    TResBuilder b;
    // The builder has to write the points in the layout that the version will select. Layout B
    // lines are read at other columns and in wider blocks, so a mismatch could get the file
    // refused.
    b.layoutB = c.layout == TResFile::TLayout::B;
    b.withVersionLine = c.field != nullptr;
    if (c.field) b.versionField = QString::fromLatin1(c.field);
    const TResFile f = readBuilt(b);
    EXPECT_DOUBLE_EQ(f.getFileVersion(), c.version) << (c.field ? c.field : "none");
    EXPECT_EQ(f.getLayout(), c.layout) << (c.field ? c.field : "none");
    EXPECT_EQ(f.versionText(), QLatin1String(c.text));
  }
}

// A "VERSION" line after "RESULTS" is not seen.
TEST(ResFileLayout, AVersionLineAfterTheResultsLineIsNotRead) {
  TResBuilder b;
  b.withVersionLine = false;
  QStringList lines = b.lines();
  // The line lands behind the last point. Had it been read, 3.5 would have selected layout B, so a
  // result of A shows that the search for the version had ended before it.
  lines.append(QStringLiteral("VERSION 3.5"));
  const TResFile f = readLines(lines);
  ASSERT_TRUE(f.refusal().isEmpty()) << f.refusal().toStdString();
  EXPECT_EQ(f.getLayout(), TResFile::TLayout::A);
}

// The codes are cut out by position, not by their quotes: characters 2-3, 7-9 and 13-15. Trailing
// blanks stay, so a comparison has to use "J  " and not "J". A line that ends early gives what is
// there: "BT" for a code that has only two characters left, and an empty string where nothing is
// left.
TEST(ResFileLayout, TheUnitCodesAreTheCharactersAtTheirColumns) {
  struct Case {
    const char* line;
    const char* t;
    const char* p;
    const char* e;
  } const cases[] = {
      {"'TK' 'ATM' 'J  '", "TK", "ATM", "J  "},
      {"'TC' 'BAR' 'CAL'", "TC", "BAR", "CAL"},
      {"'TF' 'ATM' 'BT", "TF", "ATM", "BT"},
      {"'TK'", "TK", "", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    TResBuilder b;
    b.unitsLine = QString::fromLatin1(c.line);
    const TResFile f = readBuilt(b);
    EXPECT_EQ(f.getTemperatureUnit(), QLatin1String(c.t)) << c.line;
    EXPECT_EQ(f.getPressureUnit(), QLatin1String(c.p)) << c.line;
    EXPECT_EQ(f.getEnergyUnit(), QLatin1String(c.e)) << c.line;
  }
}

// ---------------------------------------------------------------------------------------------
// Counts, names and points

TEST(ResFileCounts, TenSolutionsKeepTheNamesOnTheCountsLineElevenMoveThemAndThePointsDown) {
  // Ten is the last count that keeps the short header, so 10 and 11 are the two sides of the
  // limit.
  for (int solutions : {10, 11}) {
    TResBuilder b;
    b.solutions.clear();
    // One species for each solution makes the species number equal to the solution number, and the
    // pure species comes right after, as number 11 or 12.
    for (int s = 1; s <= solutions; ++s)
      b.solutions.push_back({QStringLiteral("SOL%1").arg(s), {QStringLiteral("A%1").arg(s)}});
    b.pureSpecies = {QStringLiteral("PURE")};
    const TResFile f = readBuilt(b);
    ASSERT_EQ(f.getNumberOfSolutions(), solutions);
    EXPECT_EQ(f.isLongHeader(), solutions > 10);
    EXPECT_EQ(f.getNumberOfSpecies(), solutions + 1);
    EXPECT_EQ(f.getSpeciesName(1), QStringLiteral("A1"));
    EXPECT_EQ(f.getSpeciesName(solutions), QStringLiteral("A%1").arg(solutions));
    EXPECT_EQ(f.getSpeciesName(solutions + 1), QStringLiteral("PURE"));
    EXPECT_EQ(f.getSolutionName(solutions), QStringLiteral("SOL%1").arg(solutions));
    EXPECT_EQ(f.getSolutionNCmpnt(solutions), 1);
    const QStringList lines = b.lines();
    // One line stands between the counts line and the first point in the short header, hence + 2.
    // The long header adds the species-name line, hence + 3. An error of one line here would shift
    // every point.
    EXPECT_EQ(f.getPointLine(1), lines[b.countsLineIndex() + (solutions > 10 ? 3 : 2)]);
    EXPECT_EQ(f.getPointLine(3), lines.last());
    // 3 * 1000 + 31: the temperature really comes from the third point line and not from a
    // neighbour.
    EXPECT_DOUBLE_EQ(f.getTemperature(3), 3031);
  }
}

TEST(ResFileCounts, GettersOutsideTheirRangeGiveTheirDefault) {
  const TResFile f = readBuilt(TResBuilder());
  const int blocks = f.getNumberOfBlocks();
  // Five species and one totals block for each of the two solutions give 7 blocks. The loops below
  // rely on this for the first index past the end.
  ASSERT_EQ(blocks, 7);
  for (int p : {0, -1, 4, 1000}) {
    EXPECT_EQ(f.getAlpha(p), 0) << p;
    EXPECT_EQ(f.getDCp(p), 0) << p;
    EXPECT_EQ(f.getMoles(p, 1), 0) << p;
    // Activity has its own default, 1e-75, where the other numeric getters give 0. Code that tests
    // for a missing activity by comparing with 0 would miss it.
    EXPECT_EQ(f.getActivity(p, 1), 1e-75) << p;
    EXPECT_EQ(f.getPointLine(p), QString()) << p;
    EXPECT_FALSE(f.isValidPoint(p)) << p;
  }
  // The upper limit is the number of blocks, not of species, because the totals blocks are read
  // with the same getters.
  for (int i : {0, -1, blocks + 1}) {
    EXPECT_EQ(f.getMoles(1, i), 0) << i;
    EXPECT_EQ(f.getGrams(1, i), 0) << i;
    EXPECT_EQ(f.getActivity(1, i), 1e-75) << i;
    EXPECT_EQ(f.getMoleFraction(1, i, 1), 0) << i;
    EXPECT_EQ(f.getWeightPercent(1, i, 1), 0) << i;
    EXPECT_EQ(f.getSpeciesName(i), QString()) << i;
  }
  EXPECT_EQ(f.getSolutionName(0), QString());
  EXPECT_EQ(f.getSolutionName(3), QString());
  EXPECT_EQ(f.getSolutionNCmpnt(3), 0);
  // The last block is still in range: point 1, block 7, field 0 reads as 1.0070. This keeps the
  // limit from being one too low.
  EXPECT_EQ(f.getMoles(1, blocks), 1.0070);
}

// A field counts only if the whole of it, apart from blanks around it, is a finite number with a
// decimal point. "nan", "inf" and the overflowing "1e999" therefore give the default, as does
// "1,5", whose leading 1 is not taken by itself.
TEST(ResFileCounts, FieldsThatDoNotConvertGiveTheDefault) {
  struct Case {
    const char* field;
    double value;
  } const cases[] = {{"nan", 0}, {"inf", 0}, {"-inf", 0}, {"1e999", 0}, {"abc", 0}, {"", 0},
                     {"1,5", 0}, {"1.5", 1.5}, {"-2.5E-03", -0.0025}, {"  7  ", 7}};
  for (const Case& c : cases) {
    TResBuilder b;
    b.property = [&](int, int) { return QString::fromLatin1(c.field); };
    // Only the activity of species 2, at offset 30 of its block, gets the field under test. The
    // other fields stay at 1.
    b.species = [&](int, int i, int offset) { return i == 2 && offset == 30 ? QString::fromLatin1(c.field) : QStringLiteral("1"); };
    const TResFile f = readBuilt(b);
    EXPECT_EQ(f.getTemperature(1), c.value) << c.field;
    // A value of 0 in the table marks a field that did not convert, and for an activity that means
    // 1e-75. A field of "0" is left out of this rule because it is a real number and would have to
    // read as 0.
    EXPECT_EQ(f.getActivity(1, 2), c.value == 0 && QByteArray(c.field) != "0" ? 1e-75 : c.value) << c.field;
  }
}

// The number does not have to match the position of the line: 17 is valid for the second point. A
// sign is allowed, but "1.0" and "2 3" are not integers. Validity decides which points are counted
// and enter a range, not whether their values can be read.
TEST(ResFileCounts, APointIsValidWhenItsNumberIsAnIntegerAboveZero) {
  struct Case {
    const char* number;
    bool valid;
  } const cases[] = {{"1", true}, {"17", true}, {"+3", true}, {"0", false}, {"-3", false},
                     {"abc", false}, {"", false}, {"1.0", false}, {"2 3", false}};
  for (const Case& c : cases) {
    TResBuilder b;
    b.pointNumber = [&](int p) { return p == 2 ? QString::fromLatin1(c.number) : QString::number(p); };
    const TResFile f = readBuilt(b);
    EXPECT_EQ(f.isValidPoint(2), c.valid) << c.number;
    // The getters read an invalid point all the same.
    EXPECT_DOUBLE_EQ(f.getTemperature(2), 2031) << c.number;
    // Points 1 and 3 keep their own numbers and stay valid, so only point 2 moves the count
    // between 3 and 2.
    EXPECT_EQ(f.validPointCount(), c.valid ? 3 : 2) << c.number;
  }
}

// A line too short for a field gives a shorter field or none, and is never read past its end.
TEST(ResFileCounts, ShortLinesGiveShorterOrEmptyFields) {
  TResBuilder b;
  // The number 0 is needed for this test: a valid point whose line is cut short gets the whole
  // file refused.
  b.pointNumber = [](int p) { return p == 2 ? QStringLiteral("0") : QString::number(p); };
  // Values with many digits, so that a cut through a field changes the number and can be seen in
  // the result.
  b.property = [](int, int column) { return QString::number(column * 11111); };  // 176 at 16 .. 1844426 at 166
  QStringList lines = b.lines();
  const int point2 = b.pointLineIndex(2);
  // Point 2 (not valid, so it may be short) ends inside the T field, ten characters into it.
  lines[point2] = lines[point2].left(40);
  const TResFile f = readLines(lines);
  ASSERT_TRUE(f.refusal().isEmpty()) << f.refusal().toStdString();
  // Alpha takes up columns 16 to 30, all within the 40 characters kept, so it reads in full as
  // 177776.
  EXPECT_EQ(f.getAlpha(2), 16 * 11111);
  EXPECT_EQ(f.getTemperature(2), 34);  // "        34" of "        344441"
  // P starts at 46, behind the cut, and so gives the default. The same holds for the species
  // blocks, which start at 201.
  EXPECT_EQ(f.getPressure(2), 0);
  EXPECT_EQ(f.getMoles(2, 1), 0);
  EXPECT_EQ(f.getActivity(2, 1), 1e-75);
  // The line is kept as it was read and is not filled up with blanks to its full length.
  EXPECT_EQ(f.getPointLine(2), lines[point2]);
}

// The name with an accented letter is a single byte in the file. Columns are counted in
// characters, so each byte has to become exactly one character, or every field behind the name
// would shift.
TEST(ResFileCounts, LineEndsAndTheCodePage) {
  TResBuilder b;
  b.solutions = {{QStringLiteral("LIQUID"), {QStringLiteral("Caf\u00e9"), QStringLiteral("Cx")}}};
  b.pureSpecies = {};
  for (const char* end : {"\r\n", "\n", "\r"}) {
    const TResFile f = readBuilt(b, end);
    // The file ends with a line end, and that last one must not count as one more, empty line. A
    // lone "\r" separates lines as well.
    EXPECT_EQ(f.lineCount(), b.lines().size()) << end;
    EXPECT_EQ(f.getSpeciesName(1), QStringLiteral("Caf\u00e9"));
    EXPECT_DOUBLE_EQ(f.getTemperature(3), 3031);
  }
  QByteArray bytes = b.bytes();
  // Four bytes replace four bytes, so the second name stays at its column. 0x80 and 0x9f tell
  // Windows-1252 from Latin-1: the first has the euro sign and a Y with two dots there, the second
  // has control characters.
  bytes.replace("Caf\xe9", "\x80\x9f\xe9x");
  TResFile f;
  ASSERT_TRUE(f.readData(bytes, QStringLiteral("cp.res")));
  EXPECT_EQ(f.getSpeciesName(1), QStringLiteral("\u20ac\u0178\u00e9x"));
  EXPECT_EQ(f.getSpeciesName(2), QStringLiteral("Cx"));
}

// ---------------------------------------------------------------------------------------------
// Derived values in layout A

TEST(ResFileDerived, LayoutAComputesMoleFractionsAndWeightPercents) {
  TResBuilder b;
  // GAS: O2, CO (species 1, 2); LIQUID: Fe, C (3, 4); pure C(gr) (5); totals 6 (GAS), 7 (LIQUID).
  const double moles[] = {0, 1, 3, 2, 2, 7, 4, 4};
  // GAS weighs 32 + 84 = 116 and LIQUID 111.7 + 24 = 135.7. The moles add up to 4 in both
  // solutions, so the weight percents are what shows which solution's sum was used as the divisor.
  const double grams[] = {0, 32, 84, 111.7, 24, 12, 116, 135.7};
  // The offsets within a block are 0 for moles, 15 for grams and 30 for activity. Point 3 is all
  // zeros to test the division: a sum of 0 has to give 0 and not a NaN.
  b.species = [&](int p, int i, int offset) {
    if (p == 3) return QStringLiteral("0");
    return QString::number(offset == 0 ? moles[i] : offset == 15 ? grams[i] : 0.5, 'g', 12);
  };
  const TResFile f = readBuilt(b);
  struct Case {
    int p, i, s;
    double moleFraction, weightPercent;
  } const cases[] = {
      {1, 1, 1, 0.25, 3200.0 / 116},   {1, 2, 1, 0.75, 8400.0 / 116},     {1, 3, 2, 0.5, 11170.0 / 135.7},
      {1, 4, 2, 0.5, 2400.0 / 135.7},  {1, 1, 2, 0.25, 3200.0 / 135.7},  // i of another solution: as asked
      {1, 5, 2, 0, 0},                 {1, 6, 1, 0, 0},                  // a pure species, a totals block
      {1, 1, 0, 0, 0},                 {1, 1, 3, 0, 0},  {1, 1, -1, 0, 0},  // no such solution
      {3, 1, 1, 0, 0},                                                     // sums of 0
  };
  // For O2 in GAS the mole fraction is 1 / 4 = 0.25 and the weight percent 32 * 100 / 116, about
  // 27.6. Asked for with solution 2, the same 32 grams are divided by 135.7. The getter does not
  // check that the species belongs to the solution.
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(f.getMoleFraction(c.p, c.i, c.s), c.moleFraction) << c.p << " " << c.i << " " << c.s;
    EXPECT_DOUBLE_EQ(f.getWeightPercent(c.p, c.i, c.s), c.weightPercent) << c.p << " " << c.i << " " << c.s;
  }
}

TEST(ResFileDerived, VariableKindsTransformsAndRanges) {
  TResBuilder b;
  b.pointNumber = [](int p) { return p == 2 ? QStringLiteral("0") : QString::number(p); };
  // The totals blocks get 1 mole as well, though GAS holds 1 + 1 = 2 at point 1. The mole fraction
  // of 0.5 expected below shows that the divisor is the sum over the species of the solution and
  // not the number in its totals block.
  b.species = [](int p, int i, int offset) {
    if (offset == 30) return QString::number(p * 0.001 * i);                // activity
    if (offset == 0) return i == 2 && p == 3 ? QStringLiteral("0") : QStringLiteral("1");  // moles
    return QStringLiteral("1");
  };
  const TResFile f = readBuilt(b);
  EXPECT_EQ(TResFile::kindText(0), QStringLiteral("Alpha"));
  EXPECT_EQ(TResFile::kindText(4), QStringLiteral("Activity (a[i])"));
  EXPECT_EQ(TResFile::kindText(17), QStringLiteral("Page"));
  // Kinds run from 0 to 17, and a number past the last gives an empty text.
  EXPECT_EQ(TResFile::kindText(18), QString());
  // The arguments are kind, point, species and solution. T does not depend on a species, so zeros
  // will do for the last two. Kind 17 gives the point itself, here 3.
  EXPECT_DOUBLE_EQ(f.variableValue(1, 3, 0, 0), 3031);
  EXPECT_DOUBLE_EQ(f.variableValue(17, 3, 0, 0), 3);
  // Activity coefficient: activity / mole fraction; a mole fraction of 0 gives 0.
  EXPECT_DOUBLE_EQ(f.variableValue(5, 1, 1, 1), 0.001 / 0.5);
  // Species 2 has 0 moles at point 3, so its fraction is 0, and the quotient is set to 0 instead
  // of becoming infinite.
  EXPECT_EQ(f.variableValue(5, 3, 2, 1), 0);
  // Solution 0 does not exist, so layout A finds no mole fraction, which again leads to 0.
  EXPECT_EQ(f.variableValue(5, 3, 1, 0), 0);

  // The transforms are 0 none, 1 reciprocal, 2 natural logarithm, 3 decimal logarithm and 4
  // exponential. Each one gives a finite number for any input tried here: 1/0 becomes 0, a
  // logarithm of 0 or less is taken at 1e-70 (so log10 of -5 is -70), and an exponential that
  // overflows becomes 0.
  struct Transform {
    double v;
    int t;
    double expected;
  } const transforms[] = {{4, 0, 4},   {4, 1, 0.25}, {0, 1, 0},  {std::exp(2.0), 2, 2}, {0, 2, std::log(1e-70)},
                          {-5, 3, -70}, {1000, 3, 3}, {1, 4, std::exp(1.0)}, {1000, 4, 0}};
  for (const Transform& t : transforms)
    EXPECT_NEAR(TResFile::transformValue(t.v, t.t), t.expected, 1e-12) << t.v << " " << t.t;

  // Only the valid points 1 and 3 count.
  const auto range = f.valueRange(4, 2, 0);
  // The range is optional and is dereferenced below, so the test has to stop here if it is empty.
  ASSERT_TRUE(range.has_value());
  // The activity is point * 0.001 * species. For species 2 that is 0.002 at point 1 and 0.006 at
  // point 3.
  EXPECT_DOUBLE_EQ(range->min, 0.002);
  EXPECT_DOUBLE_EQ(range->max, 0.006);
  EXPECT_EQ(rangeTexts(range), (std::pair<QString, QString>{"2.000000000E-03", "6.000000000E-03"}));
}

TEST(ResFileDerived, WithoutAValidPointThereIsNoRange) {
  TResBuilder b;
  b.pointNumber = [](int) { return QStringLiteral("0"); };
  const TResFile f = readBuilt(b);
  EXPECT_EQ(f.validPointCount(), 0);
  EXPECT_FALSE(f.valueRange(4, 1, 1).has_value());
  // An empty range is shown as two dashes, so no made-up limits appear when there is nothing to
  // measure.
  EXPECT_EQ(rangeTexts(f.valueRange(4, 1, 1)), (std::pair<QString, QString>{"-", "-"}));
}

// ---------------------------------------------------------------------------------------------
// The details

TEST(ResFileDetails, HourDateAndPaneTitles) {
  const TResFile f = readBuilt(TResBuilder());
  EXPECT_EQ(f.hourText(), QStringLiteral("10:15:30h"));
  EXPECT_EQ(f.dateText(), QStringLiteral("2024-03-12"));
  // The list begins with its heading even when the file sets no options, and both panes begin with
  // a title line in the same way. Code that counts entries has to allow for that first one.
  EXPECT_EQ(f.options(), QStringList{QStringLiteral("Options")});
  ASSERT_EQ(f.reactants().size(), 1u);
  EXPECT_EQ(f.reactants()[0].text, QStringLiteral(" Reactants"));
  EXPECT_EQ(f.reactants()[0].font.getName(), QStringLiteral("Arial"));
  EXPECT_EQ(f.reactants()[0].font.getSize(), 10);
  EXPECT_EQ(f.reactants()[0].font.getStyles(), fsBold | fsItalic);
  EXPECT_EQ(f.reactants()[0].font.getColor(), 0x008000u);
  EXPECT_EQ(texts(f.finalConditions()), QStringList{QStringLiteral(" Final Conditions")});
}

// The number after 'O' counts keywords, not tokens. In the second case 14 tokens make up 8
// keywords, because CXHY, NOGIONTK, NOIONTK, DILEX, CUT and LIN each take the token after them as
// a parameter. An unknown keyword is shown as it is, an empty one gives no entry, and a count that
// is negative or no number gives none at all.
TEST(ResFileDetails, OptionKeywordsBecomeEntries) {
  struct Case {
    const char* directive;
    const char* options;
    QStringList entries;
  } const cases[] = {
      // n = 2: LIM's six parameters are not counted, and LIM ends the line.
      {"'O' '2'", "'LIM' '300' '2000' '1' '10' '0.5' '5' 'AQUA'",
       {"T(min) 300K", "T(max) 2000K", "P(min) 1 Bar", "P(max) 10 Bar", "V(min) 0.5L", "V(max) 5L"}},
      {"'O' '8'", "'CXHY' '4' 'NOGIONTK' 'Y' 'NOIONTK' 'N' 'DILEX' '1E-5' 'CUT' '1E-30' 'LIN' '200' 'VIR' 'NOVIR'",
       {"CxHy  x = 4", "Gas ions (Y)", "Gas ions (N)", "Dilute extrap. (1E-5)", "Cut limit (1E-30)",
        "Max lines (200)", "Virtual species (VIR)", "Virtual species (NOVIR)"}},
      {"'O' '12'", "'TH' 'NOTH' 'AQUA' 'NOAQUA' 'DEBY' 'NODEBY' 'X' '%' 'X/%' '%/X' 'CC' 'NOCC'",
       {"Thermo. prop. calc. (TH)", "Thermo. prop. calc. (NOTH)", "Aqueous species (AQUA)",
        "Aqueous species (NOAQUA)", "Deby (DEBY)", "Deby (NODEBY)", "Amount in (X)", "Amount in (%)",
        "Amount in (X/%)", "Amount in (%/X)", "Chem. capacity (CC)", "Chem. capacity (NOCC)"}},
      {"'O' '6'", "'DIL' 'NODIL' 'MOLV' 'NOMOLV' 'SOMETHING' ''",
       {"Dilute (DIL)", "Dilute (NODIL)", "Molvane (MOLV)", "Molvane (NOMOLV)", "SOMETHING"}},
      // n counts keywords only up to n; a count beyond the line stops at its end.
      {"'O' '1'", "'VIR' 'TH'", {"Virtual species (VIR)"}},
      {"'O' '2000000000'", "'VIR' 'TH'", {"Virtual species (VIR)", "Thermo. prop. calc. (TH)"}},
      {"'O' 'x'", "'VIR'", {}},
      {"'O' '-2'", "'VIR'", {}},
      // A token that is not quoted ends the line.
      {"'O' '3'", "'VIR' TH 'AQUA'", {"Virtual species (VIR)"}},
      // Missing parameters are empty.
      {"'O' '2'", "'CUT'", {"Cut limit ()"}},
      {"'O' '1'", "'LIM' '300' '2000'", {"T(min) 300K", "T(max) 2000K", "P(min)  Bar", "P(max)  Bar", "V(min) L", "V(max) L"}},
  };
  for (const Case& c : cases) {
    TResBuilder b;
    // A directive takes two lines, its own and the content line after it, so the two strings have
    // to stay together and in this order.
    b.directiveLines = {QString::fromLatin1(c.directive), QString::fromLatin1(c.options)};
    const TResFile f = readBuilt(b);
    EXPECT_EQ(f.options(), QStringList{QStringLiteral("Options")} + c.entries) << c.options;
  }
}

TEST(ResFileDetails, ReactantAndFinalConditionLinesWithTheirFonts) {
  TResBuilder b;
  // Each known directive uses up the line after it, also when nothing is shown for it, as with 'F'
  // 'OTHER'. An unknown one uses up only itself. If that differed, every pair behind it would be
  // read out of step.
  b.directiveLines = {
      QStringLiteral("'R' ''"),      QStringLiteral("   1 Fe + 0.1 C   "),
      QStringLiteral("'I' 'x'"),     QStringLiteral("  initial amounts in mol "),
      QStringLiteral("'F' 'WIN'"),   QStringLiteral("'T' '1000' 'P' '1'"),
      QStringLiteral("'F' 'WIN'"),   QStringLiteral("'A' '0.5' 'B' '2' 'V' '3' 'DH' '-1' 'DG' '-2' 'DS' '4' 'DA' '5' 'DU' '6' 'Q' '7'"),
      QStringLiteral("'F' 'WIN'"),   QStringLiteral("'T' '1000' '' 'x' 'P' '1'"),
      QStringLiteral("'F' 'WIN'"),   QString(),
      QStringLiteral("'F' 'TAB1'"),  QStringLiteral("  Phase     Moles"),
      QStringLiteral("'F' 'TAB2'"),  QStringLiteral("  LIQUID    1.0"),
      QStringLiteral("'F' 'FLINE'"), QStringLiteral("  ----------"),
      QStringLiteral("'F' 'OTHER'"), QStringLiteral("not shown"),
      QStringLiteral("'X' 'Y'"),     QStringLiteral("'R' ''"),
      QStringLiteral("a content line read as a directive line"),
  };
  // The lines after 'R' and 'I' lose the blanks at both ends, while the TAB1, TAB2 and FLINE lines
  // keep theirs, since their columns have to line up in the fixed-width font.
  const TResFile f = readBuilt(b);
  // The "'R' ''" after the unknown "'X' 'Y'" is a directive of its own, with the next line.
  EXPECT_EQ(texts(f.reactants()),
            (QStringList{" Reactants", "1 Fe + 0.1 C", "initial amounts in mol", "a content line read as a directive line"}));
  const TGFont& reactant = f.reactants()[1].font;
  EXPECT_EQ(reactant.getName(), QStringLiteral("Arial"));
  EXPECT_EQ(reactant.getSize(), 9);
  EXPECT_EQ(reactant.getStyles(), fsBold | fsItalic);
  EXPECT_EQ(reactant.getColor(), clBlue);
  const TGFont& info = f.reactants()[2].font;
  EXPECT_EQ(info.getSize(), 7);
  EXPECT_EQ(info.getStyles(), 0);
  EXPECT_EQ(info.getColor(), 0x800000u);

  // WIN lines are read as pairs of name and value, with the name filled up to 13 characters. T, P,
  // V and the D names get their own captions, another name such as Q stays as it is, and A and B
  // are put in angle brackets. A pair with an empty name is still shown but ends its line, so the
  // 'P' '1' behind 'x' gives no entry. An empty content line gives one blank pair for the same
  // reason.
  EXPECT_EQ(texts(f.finalConditions()),
            (QStringList{" Final Conditions", "Temperature  : 1000", "Pressure     : 1", "<A>          : 0.5",
                         "<B>          : 2", "Volume       : 3", "dH           : -1", "dG           : -2",
                         "dS           : 4", "dA           : 5", "dU           : 6", "Q            : 7",
                         "Temperature  : 1000", "             : x", "             : ", "  Phase     Moles",
                         "  LIQUID    1.0", "  ----------"}));
  // The numbers are positions in the list above, where 0 is the title: 1 comes from WIN, 15 from
  // TAB1, 16 from TAB2 and 17 from FLINE. Adding a line to the test data means moving them.
  struct Font {
    int line;
    int styles;
    TColor color;
  } const fonts[] = {{1, fsBold, 0x800000}, {15, fsBold, 0x800000}, {16, fsBold, clBlack}, {17, 0, clRed}};
  for (const Font& font : fonts) {
    const TGFont& g = f.finalConditions()[std::size_t(font.line)].font;
    EXPECT_EQ(g.getName(), QStringLiteral("Courier New")) << font.line;
    EXPECT_EQ(g.getSize(), 9) << font.line;
    EXPECT_EQ(g.getStyles(), font.styles) << font.line;
    EXPECT_EQ(g.getColor(), font.color) << font.line;
  }
}

// The scan stops at the first line taken that begins with "ENDF", a content line included.
TEST(ResFileDetails, TheScanStopsAtEndf) {
  TResBuilder b;
  b.directiveLines = {QStringLiteral("'R' ''"), QStringLiteral("ENDF here"), QStringLiteral("'R' ''"),
                      QStringLiteral("after the end")};
  const TResFile f = readBuilt(b);
  // The content line is shown first and ends the scan afterwards, so the second 'R' adds nothing.
  EXPECT_EQ(texts(f.reactants()), (QStringList{" Reactants", "ENDF here"}));
}

// The function takes the token off the line it is given and leaves the rest without blanks at its
// ends. A missing closing quote lets the token run to the end of the line. Without an opening
// quote the line stays as it is, so a loop over tokens has to stop on the flag. The flag also
// tells an empty token '' from no token.
TEST(ResFileDetails, NextQuotedToken) {
  struct Case {
    const char* line;
    const char* token;
    bool quoted;
    const char* rest;
  } const cases[] = {
      {"  'O'  '3'  ", "O", true, "'3'"}, {"'unclosed", "unclosed", true, ""}, {"''", "", true, ""},
      {"plain 'x'", "", false, "plain 'x'"}, {"", "", false, ""}, {"'a b' c", "a b", true, "c"},
  };
  for (const Case& c : cases) {
    QString line = QString::fromLatin1(c.line);
    // Starts as the opposite of the expected value, so the check passes only if the function sets
    // the flag in both cases.
    bool quoted = !c.quoted;
    EXPECT_EQ(nextQuotedToken(line, &quoted), QLatin1String(c.token)) << c.line;
    EXPECT_EQ(quoted, c.quoted) << c.line;
    EXPECT_EQ(line, QLatin1String(c.rest)) << c.line;
  }
}

// ---------------------------------------------------------------------------------------------
// The species tree and the Y list

TEST(ResFileLists, TreeAndRowsNumberSpeciesPureSpeciesAndSolutions) {
  // The solution without species tests the numbering. Its number is used up though it is not
  // listed: with 7 species, solution s has the number 7 + s, so GAS is 8, LIQUID 10 and GASES 11,
  // and 9 is left out.
  TResBuilder b;
  b.solutions = {{QStringLiteral("GAS"), {QStringLiteral("O2"), QStringLiteral("CO")}},
                 {QStringLiteral("EMPTY"), {}},
                 {QStringLiteral("LIQUID"), {QStringLiteral("Fe"), QStringLiteral("C")}},
                 {QStringLiteral("GASES"), {QStringLiteral("N2")}}};
  b.pureSpecies = {QStringLiteral("C(gr)"), QStringLiteral("Fe3C")};
  const TResFile f = readBuilt(b);
  ASSERT_EQ(f.getNumberOfSpecies(), 7);
  EXPECT_EQ(treeLines(f.tree()),
            (QStringList{"System Species", "  Solutions", "    (8)   GAS", "      (1)   O2", "      (2)   CO",
                         "    (10)   LIQUID", "      (3)   Fe", "      (4)   C", "    (11)   GASES", "      (5)   N2",
                         "  Pure Species", "    (6)   C(gr)", "    (7)   Fe3C"}));
  const auto& solutions = f.tree().children[0].children;
  ASSERT_EQ(solutions.size(), 3u);
  EXPECT_EQ(solutions[0].icon, TResFile::TIcon::Gas);
  EXPECT_EQ(solutions[1].icon, TResFile::TIcon::Solution);
  // GASES gets the gas icon as well, so the name does not have to be exactly GAS.
  EXPECT_EQ(solutions[2].icon, TResFile::TIcon::Gas);
  // The index is the solution's place in the file, 3, and not its place among the nodes shown, 2.
  // It has to be the former, as it is what the getters take as their solution argument.
  EXPECT_EQ(solutions[1].children[1].solutionIndex, 3);
  EXPECT_EQ(solutions[2].children[0].solutionIndex, 4);
  // A pure species has the solution index 0 in the tree but -1 in the Y list, so a test for "no
  // solution" has to cover both.
  EXPECT_EQ(f.tree().children[1].children[0].solutionIndex, 0);

  struct Row {
    const char* caption;
    int number;
    const char* state;
    int solution;
    TResFile::TIcon icon;
  } const rows[] = {
      {"O2", 1, "GAS", 1, TResFile::TIcon::None},          {"CO", 2, "GAS", 1, TResFile::TIcon::None},
      {"Fe", 3, "LIQUID", 3, TResFile::TIcon::None},       {"C", 4, "LIQUID", 3, TResFile::TIcon::None},
      {"N2", 5, "GASES", 4, TResFile::TIcon::None},        {"C(gr)", 6, "Pure", -1, TResFile::TIcon::None},
      {"Fe3C", 7, "Pure", -1, TResFile::TIcon::None},      {"GAS", 8, "Solution", -1, TResFile::TIcon::Gas},
      {"LIQUID", 10, "Solution", -1, TResFile::TIcon::None}, {"GASES", 11, "Solution", -1, TResFile::TIcon::Gas},
  };
  // The rows run in the order of their numbers: species of the solutions, pure species, then
  // solutions. LIQUID has no icon here, though its tree node has one; only gas solutions get one
  // in the list.
  ASSERT_EQ(f.yRows().size(), std::size(rows));
  for (std::size_t k = 0; k < std::size(rows); ++k) {
    const TResFile::TYRow& r = f.yRows()[k];
    EXPECT_EQ(r.caption, QLatin1String(rows[k].caption)) << k;
    EXPECT_EQ(r.number, rows[k].number) << k;
    EXPECT_EQ(r.state, QLatin1String(rows[k].state)) << k;
    EXPECT_EQ(r.solutionIndex, rows[k].solution) << k;
    EXPECT_EQ(r.icon, rows[k].icon) << k;
  }
}

TEST(ResFileLists, NoSpeciesAndNoSolutionsReadAsEmptyLists) {
  TResBuilder b;
  b.solutions.clear();
  b.pureSpecies.clear();
  const TResFile f = readBuilt(b);
  // With no species and no solutions there are no blocks either, and a point line may then end
  // after its properties. The two group nodes of the tree stay, and the points are read as usual.
  EXPECT_EQ(f.getNumberOfBlocks(), 0);
  EXPECT_TRUE(f.yRows().empty());
  EXPECT_EQ(treeLines(f.tree()), (QStringList{"System Species", "  Solutions", "  Pure Species"}));
  EXPECT_DOUBLE_EQ(f.getTemperature(2), 2031);
}

// A species count above the solutions' and pure species leaves numbers without a row; the
// solution rows take the running number all the same.
TEST(ResFileLists, MoreSpeciesThanTheListsNameKeepsTheRunningNumber) {
  TResBuilder b;
  b.speciesCountOverride = 7;
  QStringList lines = b.lines();
  // A name has to stand at the block of species 7, because the read is refused when the name of
  // the last species would start past the end of the counts line.
  TResBuilder::put(lines[b.countsLineIndex()], b.blockColumn(7), 15, QStringLiteral("X7"), true);
  const TResFile f = readLines(lines);
  // Four solution species, one pure species and two solutions. X7 belongs to neither list and has
  // no row.
  ASSERT_EQ(f.yRows().size(), 7u);
  // Solution 1 takes the number after the five species named, not 7 + 1.
  EXPECT_EQ(f.yRows()[5].number, 6);
  EXPECT_EQ(f.yRows()[6].number, 7);
}

// ---------------------------------------------------------------------------------------------
// Refusals

TEST(ResFileRefusals, EachRefusalWithItsReason) {
  const TResBuilder base;
  const int counts = base.countsLineIndex();
  // Each change breaks one rule and leaves the ones checked before it intact. The lengths come
  // from the 45-character blocks of layout A: species 5 starts at 201 + 4 * 45 = 381, so keeping
  // 380 characters just loses its name, and keeping 470 just loses block 7 of a point. Raising the
  // species of solution 2 to 3 gives 2 + 3 + 1 = 6 blocks where only 5 are counted.
  struct Case {
    const char* what;
    std::function<void(QStringList&)> change;
    const char* reason;
  } const cases[] = {
      {"ten lines", [](QStringList& l) { l = l.mid(0, 10); }, "the file has 10 lines; a result file has 11 at least"},
      {"no lines", [](QStringList& l) { l.clear(); }, "the file has 0 lines; a result file has 11 at least"},
      {"line 1", [](QStringList& l) { l[0] = QStringLiteral(" FILE"); }, "line 1 does not begin with \"FILE\""},
      {"lower case", [](QStringList& l) { l[0] = QStringLiteral("file"); }, "line 1 does not begin with \"FILE\""},
      {"no RESULTS", [&](QStringList& l) { l[counts - 1] = QStringLiteral("RESULT"); }, "no \"RESULTS\" line"},
      {"RESULTS last",
       [&](QStringList& l) {
         // Cutting after the "RESULTS" line leaves 7 lines. The four lines put in before it bring
         // the file back to 11, as it would otherwise be refused for its length and never get as
         // far as this reason.
         l = l.mid(0, counts);
         for (int k = 0; k < 4; ++k) l.insert(4, QStringLiteral("'C' ''"));
       },
       "the file ends after its \"RESULTS\" line"},
      {"points", [&](QStringList& l) { TResBuilder::put(l[counts], 8, 7, "3x"); },
       "the number of points on line 8 is not an integer: \"3x\""},
      {"species", [&](QStringList& l) { TResBuilder::put(l[counts], 15, 5, ""); },
       "the number of species on line 8 is not an integer: \"\""},
      {"pure", [&](QStringList& l) { TResBuilder::put(l[counts], 20, 5, "1.0"); },
       "the number of pure species on line 8 is not an integer: \"1.0\""},
      {"solutions", [&](QStringList& l) { TResBuilder::put(l[counts], 25, 5, "two"); },
       "the number of solutions on line 8 is not an integer: \"two\""},
      {"negative points", [&](QStringList& l) { TResBuilder::put(l[counts], 8, 7, "-1"); },
       "the number of points on line 8 is negative"},
      {"negative solution species", [&](QStringList& l) { TResBuilder::put(l[counts], 47, 3, "-2"); },
       "the number of species of solution 2 on line 8 is negative"},
      {"pure above species", [&](QStringList& l) { TResBuilder::put(l[counts], 20, 5, "6"); },
       "line 8 counts more pure species (6) than species (5)"},
      {"solution species run into the totals", [&](QStringList& l) { TResBuilder::put(l[counts], 47, 3, "3"); },
       "line 8 counts 5 solution species and 1 pure species, more than its 5 species"},
      {"last solution past the line", [&](QStringList& l) { TResBuilder::put(l[counts], 25, 5, "99"); },
       "the block of solution 99 starts past the end of line 8"},
      {"last name past the line", [&](QStringList& l) { l[counts] = l[counts].left(201 + 4 * 45 - 1); },
       "the name of species 5 starts past the end of line 8"},
      {"ends before the last point", [](QStringList& l) { l.removeLast(); }, "the file ends before point 3"},
      {"ends before the first point", [&](QStringList& l) { TResBuilder::put(l[counts], 8, 7, "100"); },
       "the file ends before point 4"},
      {"valid point cut short", [&](QStringList& l) { l[counts + 3] = l[counts + 3].left(201 + 6 * 45 - 1); },
       "point 2 is cut short"},
      {"last point cut short", [](QStringList& l) { l.last() = l.last().left(200); }, "point 3 is cut short"},
  };
  for (const Case& c : cases) {
    // Each case starts from fresh lines, so no change carries over to the next.
    QStringList lines = base.lines();
    c.change(lines);
    TResFile f;
    EXPECT_FALSE(f.readData(TResBuilder::join(lines), QStringLiteral("bad.res"))) << c.what;
    EXPECT_EQ(f.refusal(), QLatin1String(c.reason)) << c.what;
    // A refused read leaves an empty model.
    EXPECT_EQ(f.getNumberOfPoints(), 0) << c.what;
    EXPECT_TRUE(f.yRows().empty()) << c.what;
    EXPECT_EQ(f.lineCount(), 0) << c.what;
  }
}

TEST(ResFileRefusals, MoreThanTenSolutionsNeedTheNameLine) {
  TResBuilder b;
  b.solutions.clear();
  for (int s = 1; s <= 11; ++s) b.solutions.push_back({QStringLiteral("S%1").arg(s), {QStringLiteral("X%1").arg(s)}});
  // Without points no point line can be missing, which leaves the name line as the reason for the
  // refusal.
  b.points = 0;
  // These lines make the cut file long enough to pass the check for 11 lines.
  b.directiveLines = {QStringLiteral("'C' ''"), QStringLiteral("'C' ''"), QStringLiteral("'C' ''")};
  QStringList lines = b.lines();
  lines = lines.mid(0, b.countsLineIndex() + 1);
  TResFile f;
  EXPECT_FALSE(f.readData(TResBuilder::join(lines), QStringLiteral("x.res")));
  EXPECT_EQ(f.refusal(), QStringLiteral("the file ends before the species-name line"));
}

// An invalid point that is not the last may be short, even empty.
TEST(ResFileRefusals, AnInvalidPointBeforeTheLastMayBeShort) {
  TResBuilder b;
  b.pointNumber = [](int p) { return p == 2 ? QString() : QString::number(p); };
  QStringList lines = b.lines();
  // The line is emptied but not removed. It still takes up its place, so the line behind it
  // remains point 3.
  lines[b.pointLineIndex(2)].clear();
  const TResFile f = readLines(lines);
  EXPECT_TRUE(f.refusal().isEmpty()) << f.refusal().toStdString();
  EXPECT_EQ(f.validPointCount(), 2);
}

// A folder, a pipe and a device are refused before they are opened (a pipe would wait for a
// writer); a missing file gives the platform's words.
TEST(ResFileRefusals, MissingFilesFoldersPipesAndDevicesAreRefused) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath(QStringLiteral("pipe.res"));
  // If the pipe could not be made, its path would be a missing file and get a different reason, so
  // the test stops here.
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  struct Case {
    QString path;
    const char* reason;
  } const cases[] = {{dir.filePath(QStringLiteral("none.res")), "cannot open the file: No such file or directory"},
                     {dir.path(), "not a regular file"},
                     {fifo, "not a regular file"},
                     {QStringLiteral("/dev/null"), "not a regular file"},
                     {QStringLiteral("/dev/zero"), "not a regular file"}};
  for (const Case& c : cases) {
    TResFile f;
    EXPECT_FALSE(f.readFile(c.path)) << c.path.toStdString();
    EXPECT_EQ(f.refusal(), QLatin1String(c.reason)) << c.path.toStdString();
    // The name is kept after a refusal too, so a message can still say which file it is about.
    EXPECT_EQ(f.fileName(), c.path);
  }
  // A regular file has to get through the same checks, and its refusal text has to be empty.
  TResFile f;
  EXPECT_TRUE(f.readFile(QStringLiteral(PLEXA_TEST_DATA "/res_layout_a_gas_liquid_pure.res")));
  EXPECT_EQ(f.refusal(), QString());
}

// A copy cut at any byte is either refused with a reason or read; a copy cut before the last
// block of its last line is always refused.
TEST(ResFileRefusals, CopiesCutAtEveryLength) {
  TResBuilder b;
  // Layout B has the wider blocks, so the cuts also fall into the fields that layout A does not
  // have.
  b.layoutB = true;
  b.directiveLines = {QStringLiteral("'O' '2'"), QStringLiteral("'LIM' '1' '2' '3' '4' '5' '6'"),
                      QStringLiteral("'F' 'WIN'"), QStringLiteral("'T' '1000' 'P' '1'")};
  const QByteArray whole = b.bytes();
  const QStringList lines = b.lines();
  // The number of bytes before the last block of point 3. The 2 is the final line end, and size -
  // column + 1 is the length from the block to the end of the line. The block starts at column 201
  // + 6 * 75 = 651. A copy of this many bytes has nothing of that block, and one byte more reaches
  // its first character.
  const qsizetype lastBlock = whole.size() - 2 - (lines.last().size() - b.blockColumn(b.blockCount()) + 1);
  for (qsizetype n = 0; n <= whole.size(); ++n) {
    TResFile f;
    const bool read = f.readData(whole.left(n), QStringLiteral("cut.res"));
    // A refusal without a reason, or a reason left over from a good read, fails here. The lengths
    // 0 and the full size are both part of the loop.
    EXPECT_EQ(read, f.refusal().isEmpty()) << n;
    if (n <= lastBlock) {
      EXPECT_FALSE(read) << n;
    }
    // A copy that is accepted has lost at most the end of its last block, so all three points and
    // the five species and two solutions in the list must be there.
    if (read) {
      EXPECT_EQ(f.getNumberOfPoints(), 3) << n;
      EXPECT_EQ(f.yRows().size(), 7u) << n;
    }
  }
  TResFile f;
  // The loop never demands a successful read, so without this a reader that refused everything
  // would pass.
  EXPECT_TRUE(f.readData(whole, QStringLiteral("whole.res")));
}

// ---------------------------------------------------------------------------------------------
// Literal files

TEST(ResFileFixtures, LayoutAFileWithTwoSolutionsAndPureSpecies) {
  const TResFile f = readFixture("res_layout_a_gas_liquid_pure.res");
  ASSERT_TRUE(f.refusal().isEmpty()) << f.refusal().toStdString();
  EXPECT_EQ(f.getLayout(), TResFile::TLayout::A);
  EXPECT_EQ(f.getNumberOfPoints(), 3);
  EXPECT_EQ(f.getNumberOfSpecies(), 5);
  EXPECT_EQ(f.getNumberOfPureSpecies(), 1);
  EXPECT_EQ(f.getNumberOfSolutions(), 2);
  EXPECT_EQ(f.getSpeciesName(5), QStringLiteral("C(gr)"));
  // Point 2 is the invalid one in this file, and its temperature is read all the same.
  EXPECT_DOUBLE_EQ(f.getTemperature(2), 9999);
  EXPECT_DOUBLE_EQ(f.getDG(1), -45000);
  EXPECT_DOUBLE_EQ(f.getMoles(1, 3), 0.9);
  EXPECT_DOUBLE_EQ(f.getActivity(3, 4), 1.5e-3);
  // Species 3 has 0.9 moles and the fraction 0.9, so LIQUID adds up to 1 mole. The weight percent
  // divides by the sum of its grams, 51.463, and is compared with a tolerance because the result
  // is not exact.
  EXPECT_DOUBLE_EQ(f.getMoleFraction(1, 3, 2), 0.9);
  EXPECT_NEAR(f.getWeightPercent(1, 3, 2), 50.262 * 100 / 51.463, 1e-9);
  EXPECT_FALSE(f.isValidPoint(2));
  EXPECT_EQ(f.options(), (QStringList{"Options", "Aqueous species (NOAQUA)", "Amount in (X)"}));
}

// Here both differences come together: eleven solutions move the species names to a line of their
// own, and the blocks are five fields wide. An error in either would shift the last species and
// its values.
TEST(ResFileFixtures, LayoutBFileWithElevenSolutions) {
  const TResFile f = readFixture("res_layout_b_eleven_solutions.res");
  ASSERT_TRUE(f.refusal().isEmpty()) << f.refusal().toStdString();
  EXPECT_EQ(f.getLayout(), TResFile::TLayout::B);
  EXPECT_TRUE(f.isLongHeader());
  EXPECT_EQ(f.getNumberOfSolutions(), 11);
  EXPECT_EQ(f.getSpeciesName(11), QStringLiteral("Species of solution eleven"));
  EXPECT_EQ(f.getSolutionName(11), QStringLiteral("S11"));
  EXPECT_DOUBLE_EQ(f.getTemperature(2), 1500);
  // The fraction is in the file, so solution 0 does not matter, unlike in a layout A file.
  EXPECT_DOUBLE_EQ(f.getMoleFraction(2, 11, 0), 0.25);
  EXPECT_DOUBLE_EQ(f.getWeightPercent(2, 11, 0), 12.5);
  EXPECT_EQ(f.getDCp(1), 0);
}

TEST(ResFileFixtures, RefusedLiteralFiles) {
  struct Case {
    const char* file;
    const char* reason;
  } const cases[] = {
      {"res_bad_line1_not_file.res", "line 1 does not begin with \"FILE\""},
      {"res_bad_no_results_line.res", "no \"RESULTS\" line"},
      {"res_bad_ten_lines.res", "the file has 10 lines; a result file has 11 at least"},
      {"res_bad_count_not_integer.res", "the number of species on line 10 is not an integer: \"5a\""},
      {"res_bad_ends_before_last_point.res", "the file ends before point 3"},
      {"res_bad_last_point_cut_short.res", "point 3 is cut short"},
  };
  for (const Case& c : cases) {
    const QByteArray bytes = fixture(c.file);
    // Stops at a fixture that could not be read, since the model would refuse the empty array too,
    // with a reason that hides the real cause.
    ASSERT_FALSE(bytes.isEmpty()) << c.file;
    TResFile f;
    EXPECT_FALSE(f.readData(bytes, QString::fromLatin1(c.file))) << c.file;
    EXPECT_EQ(f.refusal(), QLatin1String(c.reason)) << c.file;
  }
}
