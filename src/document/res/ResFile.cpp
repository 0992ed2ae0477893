/*
 * Loads a result file as raw bytes, indexes its lines, checks its header and counts, and then
 * answers queries by cutting fixed columns out of those lines on demand. Reading runs in one
 * order: split the lines, read the details and units, find the counts line, check that the counts
 * fit the text, build the species tree and rows. Each step relies on the ones before it, and the
 * getters rely on them all. The line index points into the kept bytes, so the two must change
 * together. A refusal at any step empties the object except for the file name and the reason.
 */
#include "document/res/ResFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

#include "document/fig/FigInput.h"
#include "document/fig/FigNumbers.h"
#include "document/plo/PloInput.h"
#include "platform/CodePage.h"
#include "platform/FileChecks.h"
#include "platform/Numbers.h"
#include "platform/Progress.h"

namespace {

constexpr TColor kGreen = 0x008000;
constexpr TColor kNavy = 0x800000;

// Stands in for an activity whose field cannot be read, or whose point or species is out of range.
// It is above zero so that a logarithm of it stays finite: transformValue turns it into -75 with
// log10.
constexpr double kActivityDefault = 1e-75;

// Fields lose the blanks and control characters at both ends, as the plot files' do.
QByteArrayView trimmed(QByteArrayView text) { return ploTrimmed(text); }

std::optional<int> toInt(QByteArrayView text) { return parseFigInt(text.begin(), text.end()); }

// Both parsers return nothing for text that is no number. The callers decide what that means:
// readCounts refuses the file, while the getters fall back to a default.
std::optional<double> toReal(QByteArrayView text) { return parseFigReal(text.begin(), text.end()); }

QString quoted(QByteArrayView text) { return QLatin1Char('"') + decodeCp1252(text.data(), text.size()) + QLatin1Char('"'); }

TGFont paneFont(const char* name, int size, int styles, TColor color) {
  TGFont font;
  font.setName(QString::fromLatin1(name));
  font.setSize(size);
  font.setStyles(styles);
  font.setColor(color);
  return font;
}

// The option entries of keywords that show their parameter, and of those that show themselves.
struct TParameterOption {
  const char* keyword;
  const char* before;
  const char* after;
};
// Each of these keywords takes the quoted token after it as its parameter and shows it between the
// two texts: 'CUT' followed by '1E-5' gives "Cut limit (1E-5)".
constexpr TParameterOption kParameterOptions[] = {
    {"CXHY", "CxHy  x = ", ""},          {"NOGIONTK", "Gas ions (", ")"}, {"NOIONTK", "Gas ions (", ")"},
    {"DILEX", "Dilute extrap. (", ")"}, {"CUT", "Cut limit (", ")"},     {"LIN", "Max lines (", ")"},
};
struct TSwitchOption {
  const char* keyword;
  const char* before;
};
// These take no further token. The keyword itself is shown in the brackets, so 'NODIL' gives
// "Dilute (NODIL)".
constexpr TSwitchOption kSwitchOptions[] = {
    {"VIR", "Virtual species ("},      {"NOVIR", "Virtual species ("},     {"TH", "Thermo. prop. calc. ("},
    {"NOTH", "Thermo. prop. calc. ("}, {"AQUA", "Aqueous species ("},      {"NOAQUA", "Aqueous species ("},
    {"DEBY", "Deby ("},                {"NODEBY", "Deby ("},               {"X", "Amount in ("},
    {"%", "Amount in ("},              {"X/%", "Amount in ("},             {"%/X", "Amount in ("},
    {"CC", "Chem. capacity ("},        {"NOCC", "Chem. capacity ("},       {"DIL", "Dilute ("},
    {"NODIL", "Dilute ("},             {"MOLV", "Molvane ("},              {"NOMOLV", "Molvane ("},
};

// The display names of the "F" "WIN" pairs.
QString conditionName(const QString& name) {
  static const char* const kNames[][2] = {{"A", "<A>"},   {"B", "<B>"},   {"T", "Temperature"}, {"P", "Pressure"},
                                          {"V", "Volume"}, {"DH", "dH"},  {"DG", "dG"},         {"DS", "dS"},
                                          {"DA", "dA"},    {"DU", "dU"}};
  for (const auto& pair : kNames)
    if (name == QLatin1String(pair[0])) return QString::fromLatin1(pair[1]);
  return name;
}

QString nodeText(int number, const QString& name) {
  return QLatin1Char('(') + QString::number(number) + QStringLiteral(")   ") + name;
}

bool isGasName(const QString& name) { return name == QLatin1String("GASES") || name == QLatin1String("GAS"); }

// The property columns: layout A, layout B (0: the layout has none).
struct TPropertyColumns {
  int a;
  int b;
};
// Columns count from 1. The layouts agree up to the pressure and differ after it: dV starts at
// column 91 in layout A and at 61 in layout B, where dH is at 76. A wrong pairing would still read
// a number, only that of another property.
constexpr TPropertyColumns kAlpha{16, 16}, kTemperature{31, 31}, kPressure{46, 46}, kDH{61, 76}, kDG{76, 91},
    kDV{91, 61}, kDS{106, 121}, kDU{121, 136}, kDA{136, 151}, kVolume{151, 106}, kDCp{166, 0};
// The property columns are 15 apart but 14 are read, so the last column before the next field is
// left out.
constexpr int kPropertyWidth = 14;
constexpr int kSpeciesFieldWidth = 15;

}  // namespace

// Takes one quoted token off the front of line, which is shortened in place so that repeated calls
// walk along it. Text that does not start with a quote is not consumed and gives an empty token.
// As '' gives an empty token too, a caller that must tell them apart passes wasQuoted.
QString nextQuotedToken(QString& line, bool* wasQuoted) {
  line = trimmedField(line);
  if (!line.startsWith(QLatin1Char('\''))) {
    if (wasQuoted) *wasQuoted = false;
    return {};
  }
  if (wasQuoted) *wasQuoted = true;
  const qsizetype close = line.indexOf(QLatin1Char('\''), 1);
  QString token;
  // Without a closing quote the token runs to the end of the line, and nothing is left for the
  // next call.
  if (close < 0) {
    token = line.mid(1);
    line.clear();
  } else {
    token = line.mid(1, close - 1);
    line = trimmedField(line.mid(close + 1));
  }
  return token;
}

// The index is the kind number that variableValue switches on, so the order of these names must
// match its cases. Any other number gives an empty text.
QString TResFile::kindText(int kind) {
  static const char* const kKinds[kKindCount] = {
      "Alpha",        "Temperature (T)", "Pressure (P)",       "Volume (V)",
      "Activity (a[i])", "Activity coefficient (i)", "Moles (n[i])", "Mole fractions (X[i])",
      "Grams (g[i])", "Weight Percent (%[i])", "dG", "dH", "dS", "dCp", "dV", "dU", "dA", "Page"};
  return kind >= 0 && kind < kKindCount ? QString::fromLatin1(kKinds[kind]) : QString();
}

// =============================================================================================
// Reading

void TResFile::clear() {
  *this = TResFile();
}

// The name is copied first because clear() replaces the whole object. Returning false lets a
// caller refuse and leave in a single statement, and no half-read counts or lines survive.
bool TResFile::fail(const QString& reason) {
  const QString name = m_fileName;
  clear();
  m_fileName = name;
  m_refusal = reason;
  return false;
}

bool TResFile::readFile(const QString& fileName) {
  clear();
  m_fileName = fileName;
  // Opening a device or a pipe can wait for ever, and a folder holds no lines.
  if (isNonRegularFile(fileName)) return fail(nonRegularFileReason());
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return fail(QStringLiteral("cannot open the file: ") + file.errorString());
  // Read a block at a time, so that the share of the bytes read can be shown and a Cancel heard.
  TProgressMeter meter(QStringLiteral("Reading ") + fileName, file.size());
  constexpr qint64 kBlock = 1 << 20;
  QByteArray bytes;
  // The reservation only saves reallocations. It is held between 0 and 1 GiB, and a larger file
  // still grows the array as its blocks arrive.
  bytes.reserve(qsizetype(std::clamp<qint64>(file.size(), 0, qint64(1) << 30)));
  for (;;) {
    const QByteArray block = file.read(kBlock);
    // The error is tested before the empty block, since a failed read returns an empty array too
    // and would otherwise pass for the end of the file.
    if (file.error() != QFileDevice::NoError) return fail(QStringLiteral("cannot read the file: ") + file.errorString());
    if (block.isEmpty()) break;
    bytes += block;
    if (!meter.advanceTo(bytes.size())) return fail(QString::fromLatin1(kReadingCancelled));
  }
  return readData(bytes, fileName);
}

bool TResFile::readData(const QByteArray& bytes, const QString& name) {
  clear();
  m_fileName = name;
  m_data = bytes;
  splitLines();
  return readResultHeader();
}

// A CR, an LF or a CR LF pair each end one line, and blank lines are kept so that fixed line
// positions hold. "a\r\nb\n" gives the spans {0, 1} and {3, 1}: a break at the very end starts no
// further line.
void TResFile::splitLines() {
  m_lines.clear();
  const char* d = m_data.constData();
  const qsizetype n = m_data.size();
  qsizetype start = 0;
  for (qsizetype i = 0; i < n; ++i) {
    if (d[i] != '\n' && d[i] != '\r') continue;
    m_lines.push_back({start, i - start});
    // Without this skip the LF of a pair would add a blank line and shift the index of every line
    // after it.
    if (d[i] == '\r' && i + 1 < n && d[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < n) m_lines.push_back({start, n - start});
}

// An index outside the file gives an empty view, so callers may look ahead without a test. The
// view refers to m_data and ends with it.
QByteArrayView TResFile::lineBytes(int index) const {
  if (index < 0 || index >= lineCount()) return {};
  const TSpan& s = m_lines[std::size_t(index)];
  return QByteArrayView(m_data.constData() + s.start, s.size);
}

QString TResFile::line(int index) const {
  const QByteArrayView b = lineBytes(index);
  return decodeCp1252(b.data(), b.size());
}

// Columns count from 1, and a field that runs past the end of the line is cut there: column 10
// with width 10 on a line of 14 bytes gives columns 10 to 14. A start beyond the line gives an
// empty field. The 64-bit arguments let computed columns exceed an int.
QByteArrayView TResFile::field(QByteArrayView line, qint64 column, qint64 width) {
  if (column < 1 || width <= 0 || column > line.size()) return {};
  const qint64 from = column - 1;
  return trimmed(line.sliced(from, std::min<qint64>(width, line.size() - from)));
}

QString TResFile::fieldText(QByteArrayView line, qint64 column, qint64 width) {
  const QByteArrayView f = field(line, column, width);
  return decodeCp1252(f.data(), f.size());
}

// Called once the file is known to have 11 lines at least.
bool TResFile::readCalculationDetails() {
  const QByteArrayView first = lineBytes(0);
  if (!first.startsWith("FILE")) return fail(QStringLiteral("line 1 does not begin with \"FILE\""));
  m_hour = fieldText(first, 10, 10) + QLatin1Char('h');
  m_date = fieldText(first, 20, 12);
  m_options = QStringList{QStringLiteral("Options")};
  const TGFont title = paneFont("Arial", 10, fsBold | fsItalic, kGreen);
  m_reactants = {{QStringLiteral(" Reactants"), title}};
  m_finalConditions = {{QStringLiteral(" Final Conditions"), title}};
  // The scan starts at the third line and each call moves index on by one or two lines. Lines
  // without a directive are stepped over, among them the units line, which readResultHeader reads
  // by its position.
  int index = 2;
  while (index < lineCount()) readDirective(index);
  return true;
}

// Reads the directive line at index and its content line, and moves index past the last line
// taken; at a last line taken that begins with "ENDF" the scan ends.
void TResFile::readDirective(int& index) {
  QString rest = line(index);
  const QString kind = nextQuotedToken(rest);
  const QString argument = nextQuotedToken(rest);
  int last = index;
  const bool directive = kind == QLatin1String("O") || kind == QLatin1String("R") || kind == QLatin1String("I") ||
                         kind == QLatin1String("F");
  // A directive on the last line of the file has no content line. It is passed over, and last
  // stays on the directive itself.
  if (directive && index + 1 < lineCount()) {
    last = index + 1;
    const QString content = line(last);
    if (kind == QLatin1String("O")) {
      // The Latin-1 copy lives until the end of this statement, which is enough because toInt
      // returns a value and not a view. A count that is no integer becomes 0 and shows no options.
      const std::optional<int> n = toInt(trimmed(QByteArrayView(argument.toLatin1())));
      readOptions(content, n.value_or(0));
    } else if (kind == QLatin1String("R")) {
      m_reactants.push_back({trimmedField(content), paneFont("Arial", 9, fsBold | fsItalic, clBlue)});
    } else if (kind == QLatin1String("I")) {
      m_reactants.push_back({trimmedField(content), paneFont("Arial", 7, 0, kNavy)});
    } else {
      readFinalConditions(argument, content);
    }
  }
  // Setting index to the line count ends the caller's loop. The test is on the last line taken, so
  // a content line that begins with "ENDF" ends the scan as well, after it has been used.
  index = lineBytes(last).startsWith("ENDF") ? lineCount() : last + 1;
}

// The options line: `count` keywords, some with parameters. The line's end ends it too, so that
// a count beyond what the line holds reads no further.
void TResFile::readOptions(QString rest, int count) {
  // Only keywords count, not their parameters. With a count of 2, 'CUT' '1E-5' 'VIR' gives "Cut
  // limit (1E-5)" and "Virtual species (VIR)".
  for (int k = 0; k < count; ++k) {
    bool wasQuoted = false;
    const QString keyword = nextQuotedToken(rest, &wasQuoted);
    if (!wasQuoted) return;
    // This keyword takes the six tokens after it as limits and ends the line whatever the count
    // says. A missing token still gives an entry, with no number in it.
    if (keyword == QLatin1String("LIM")) {
      static const char* const kLimits[6][2] = {{"T(min) ", "K"},    {"T(max) ", "K"}, {"P(min) ", " Bar"},
                                                {"P(max) ", " Bar"}, {"V(min) ", "L"}, {"V(max) ", "L"}};
      for (const auto& limit : kLimits)
        m_options << QString::fromLatin1(limit[0]) + nextQuotedToken(rest) + QString::fromLatin1(limit[1]);
      return;
    }
    bool known = false;
    for (const TParameterOption& o : kParameterOptions)
      if (keyword == QLatin1String(o.keyword)) {
        m_options << QString::fromLatin1(o.before) + nextQuotedToken(rest) + QString::fromLatin1(o.after);
        known = true;
      }
    for (const TSwitchOption& o : kSwitchOptions)
      if (keyword == QLatin1String(o.keyword)) {
        m_options << QString::fromLatin1(o.before) + keyword + QLatin1Char(')');
        known = true;
      }
    // A keyword in neither table is shown as it stands. An empty one is dropped, though it has
    // used up one of the count.
    if (!known && !keyword.isEmpty()) m_options << keyword;
  }
}

void TResFile::readFinalConditions(const QString& argument, const QString& content) {
  const TGFont navy = paneFont("Courier New", 9, fsBold, kNavy);
  if (argument == QLatin1String("WIN")) {
    // Every pair taken is shown; an empty name or nothing left after a pair ends the line.
    QString rest = content;
    for (;;) {
      const QString name = nextQuotedToken(rest);
      const QString value = nextQuotedToken(rest);
      m_finalConditions.push_back({conditionName(name).leftJustified(13) + QStringLiteral(": ") + value, navy});
      // 'T' '1000' 'P' '1' gives two entries and stops because rest is empty. The test of the name
      // is needed as well: unquoted text is never consumed, so without it the loop would not end.
      if (name.isEmpty() || rest.isEmpty()) break;
    }
  } else if (argument == QLatin1String("TAB1")) {
    // Table lines are kept untrimmed, unlike the reactants, so that their columns stay aligned in
    // the fixed-width font.
    m_finalConditions.push_back({content, navy});
  } else if (argument == QLatin1String("TAB2")) {
    m_finalConditions.push_back({content, paneFont("Courier New", 9, fsBold, clBlack)});
  } else if (argument == QLatin1String("FLINE")) {
    m_finalConditions.push_back({content, paneFont("Courier New", 9, 0, clRed)});
  }
}

bool TResFile::readResultHeader() {
  // This version stands unless a VERSION line ahead of RESULTS holds a readable number. With
  // several such lines the last one wins.
  m_version = 2.1;
  if (lineCount() <= 10)
    return fail(QStringLiteral("the file has %1 lines; a result file has 11 at least").arg(lineCount()));
  if (!readCalculationDetails()) return false;

  const QByteArrayView units = lineBytes(3);
  // Cuts by column as field() does but keeps the blanks. On a line of 8 bytes, column 7 with width
  // 3 gives the last 2 bytes.
  auto unitAt = [&](qsizetype column, qsizetype width) {
    if (column > units.size()) return QString();
    const QByteArrayView f = units.sliced(column - 1, std::min<qsizetype>(width, units.size() - column + 1));
    return decodeCp1252(f.data(), f.size());
  };
  m_temperatureUnit = unitAt(2, 2);
  m_pressureUnit = unitAt(7, 3);
  m_energyUnit = unitAt(13, 3);

  for (int i = 0; i < lineCount(); ++i) {
    const QByteArrayView l = lineBytes(i);
    const QByteArrayView head = l.first(std::min<qsizetype>(7, l.size()));
    if (head == QByteArrayView("VERSION")) {
      const QByteArrayView f = field(l, 8, 10);
      m_versionText = QStringLiteral("file version : ") + decodeCp1252(f.data(), f.size());
      m_version = toReal(f).value_or(2.1);
    } else if (head == QByteArrayView("RESULTS")) {
      // The counts stand on the line after RESULTS. Leaving the loop here keeps later lines from
      // being taken for a version or a second RESULTS.
      m_countsLine = i + 1;
      break;
    }
  }
  if (m_countsLine < 0) return fail(QStringLiteral("no \"RESULTS\" line"));
  if (m_countsLine >= lineCount()) return fail(QStringLiteral("the file ends after its \"RESULTS\" line"));
  // The counts are checked against the file before buildLists uses them, as its loops and
  // allocations grow with them.
  if (!readCounts() || !checkExtent()) return false;
  buildLists();
  return true;
}

bool TResFile::readCounts() {
  const QByteArrayView counts = lineBytes(m_countsLine);
  const int lineNumber = m_countsLine + 1;
  struct TCount {
    int* target;
    int column;
    int width;
    const char* what;
  } const fields[] = {{&m_points, 8, 7, "number of points"},
                      {&m_species, 15, 5, "number of species"},
                      {&m_pureSpecies, 20, 5, "number of pure species"},
                      {&m_solutions, 25, 5, "number of solutions"}};
  for (const TCount& c : fields) {
    const QByteArrayView f = field(counts, c.column, c.width);
    const std::optional<int> v = toInt(f);
    if (!v)
      return fail(QStringLiteral("the %1 on line %2 is not an integer: %3")
                      .arg(QLatin1String(c.what)).arg(lineNumber).arg(quoted(f)));
    if (*v < 0) return fail(QStringLiteral("the %1 on line %2 is negative").arg(QLatin1String(c.what)).arg(lineNumber));
    *c.target = *v;
  }
  if (m_pureSpecies > m_species)
    return fail(QStringLiteral("line %1 counts more pure species (%2) than species (%3)")
                    .arg(lineNumber).arg(m_pureSpecies).arg(m_species));
  // Each solution block must start on the counts line, which bounds the solutions by its length.
  if (m_solutions > 0 && 15 * qint64(m_solutions) + 17 > counts.size())
    return fail(QStringLiteral("the block of solution %1 starts past the end of line %2").arg(m_solutions).arg(lineNumber));
  // Entry s is the first species number of solution s; entry 0 is unused and one more entry closes
  // the list. Solutions with 3, 0 and 2 species give 1, 4, 4 and the closing 6. getSpeciesSolution
  // needs these entries never to fall, which is why a negative species count is refused below.
  m_firstSpecies.assign(std::size_t(m_solutions) + 2, 1);
  qint64 total = 0;
  for (int s = 1; s <= m_solutions; ++s) {
    // The total is summed in 64 bits and is compared with the species count only after the loop,
    // so the stored start is capped at the largest int until then.
    m_firstSpecies[std::size_t(s)] = int(std::min<qint64>(total + 1, std::numeric_limits<int>::max()));
    const int n = getSolutionNCmpnt(s);
    if (n < 0)
      return fail(QStringLiteral("the number of species of solution %1 on line %2 is negative").arg(s).arg(lineNumber));
    total += n;
  }
  if (total + m_pureSpecies > m_species)
    return fail(QStringLiteral("line %1 counts %2 solution species and %3 pure species, more than its %4 species")
                    .arg(lineNumber).arg(total).arg(m_pureSpecies).arg(m_species));
  m_solutionSpecies = int(total);
  m_firstSpecies[std::size_t(m_solutions) + 1] = m_solutionSpecies + 1;
  return true;
}

// The counts must stay within the file: the species names on their line, every point's line
// present, and the last point's line and every valid point's line reaching the last block.
bool TResFile::checkExtent() {
  if (nameLineIndex() >= lineCount()) return fail(QStringLiteral("the file ends before the species-name line"));
  const QByteArrayView names = lineBytes(nameLineIndex());
  if (m_species > 0 && speciesColumn(m_species) > names.size())
    return fail(QStringLiteral("the name of species %1 starts past the end of line %2").arg(m_species).arg(nameLineIndex() + 1));
  if (m_points > 0 && pointLineIndex(m_points) >= lineCount())
    return fail(QStringLiteral("the file ends before point %1")
                    .arg(std::max<qint64>(1, lineCount() - pointLineIndex(0))));
  // This is the column where the last block starts, not where it ends. A line that stops inside
  // that block is accepted, and the fields it lacks read as their defaults.
  const qint64 lastBlock = getNumberOfBlocks() > 0 ? speciesColumn(getNumberOfBlocks()) : 0;
  m_valid.assign(std::size_t(m_points) + 1, false);
  for (int p = 1; p <= m_points; ++p) {
    const std::optional<int> number = toInt(field(pointBytes(p), 9, 6));
    // A point is valid when columns 9 to 14 hold a number above zero. Invalid points keep their
    // place in the numbering, and valueRange skips them.
    m_valid[std::size_t(p)] = number && *number > 0;
    if (m_valid[std::size_t(p)]) ++m_validCount;
    if ((p == m_points || m_valid[std::size_t(p)]) && pointBytes(p).size() < lastBlock)
      return fail(QStringLiteral("point %1 is cut short").arg(p));
  }
  return true;
}

void TResFile::buildLists() {
  m_tree = TTreeNode{QStringLiteral("System Species"), 0, TIcon::None, {}};
  m_tree.children.push_back({QStringLiteral("Solutions"), 0, TIcon::None, {}});
  m_tree.children.push_back({QStringLiteral("Pure Species"), 0, TIcon::None, {}});
  // The references are taken only after both children are in place, because another push_back
  // could move the nodes.
  TTreeNode& solutions = m_tree.children[0];
  TTreeNode& pure = m_tree.children[1];
  m_rows.clear();
  int j = 0;
  for (int s = 1; s <= m_solutions; ++s) {
    const int n = getSolutionNCmpnt(s);
    if (n < 1) continue;
    const QString name = getSolutionName(s);
    // A solution's own number follows those of the species: with 6 species, solution 2 is number
    // 8. getWeightPercent finds the solution's grams under the same number.
    TTreeNode node{nodeText(m_species + s, name), 0, isGasName(name) ? TIcon::Gas : TIcon::Solution, {}};
    for (int k = 0; k < n; ++k) {
      ++j;
      const QString species = getSpeciesName(j);
      node.children.push_back({nodeText(j, species), s, TIcon::None, {}});
      m_rows.push_back({species, j, name, s, TIcon::None});
    }
    solutions.children.push_back(std::move(node));
  }
  for (int k = 0; k < m_pureSpecies; ++k) {
    ++j;
    const QString species = getSpeciesName(j);
    m_rows.push_back({species, j, QStringLiteral("Pure"), -1, TIcon::None});
    pure.children.push_back({nodeText(j, species), 0, TIcon::None, {}});
  }
  for (int s = 1; s <= m_solutions; ++s) {
    // The number is counted before the test so that an empty solution still uses it up. Solutions
    // with 3, 0 and 2 species and one pure species leave j at 6 here, so the two rows get 7 and 9.
    ++j;
    if (getSolutionNCmpnt(s) < 1) continue;
    const QString name = getSolutionName(s);
    m_rows.push_back({name, j, QStringLiteral("Solution"), -1, isGasName(name) ? TIcon::Gas : TIcon::None});
  }
}

// =============================================================================================
// The getters

int TResFile::getSolutionNCmpnt(int i) const {
  if (i < 1 || i > m_solutions) return 0;
  // Solution blocks are 15 columns wide: solution 1 has its species count in columns 32 to 34 and
  // its name in 35 to 46, and solution 2 starts at 47. An unreadable count is taken as 0.
  return toInt(field(lineBytes(m_countsLine), 15 * qint64(i) + 17, 3)).value_or(0);
}

QString TResFile::getSolutionName(int i) const {
  if (i < 1 || i > m_solutions) return {};
  return fieldText(lineBytes(m_countsLine), 15 * qint64(i) + 20, 12);
}

QString TResFile::getSpeciesName(int i) const {
  if (i < 1 || i > getNumberOfBlocks()) return {};
  return fieldText(lineBytes(nameLineIndex()), speciesColumn(i), getLayout() == TLayout::A ? 15 : 29);
}

qint64 TResFile::speciesColumn(qint64 i) const {
  if (i < 1) return -1;
  // A block holds three fields of 15 columns in layout A and five in layout B, so species 2 starts
  // at column 246 or 276. The 64-bit sum keeps large species numbers from overflowing.
  return 201 + (i - 1) * 15 * (getLayout() == TLayout::A ? 3 : 5);
}

int TResFile::getSpeciesColumn(int i) const {
  return int(std::min<qint64>(speciesColumn(i), std::numeric_limits<int>::max()));
}

QByteArrayView TResFile::pointBytes(int p) const {
  if (!inRange(p)) return {};
  // The cast cannot lose anything, as checkExtent has made sure that the last point's line lies
  // within the file.
  return lineBytes(int(pointLineIndex(p)));
}

QString TResFile::getPointLine(int p) const {
  const QByteArrayView b = pointBytes(p);
  return decodeCp1252(b.data(), b.size());
}

bool TResFile::isValidPoint(int p) const { return inRange(p) && m_valid[std::size_t(p)]; }

// Gives 0 for a point out of range, a property the layout lacks and an unreadable field alike, so
// a result of 0 does not prove that the file holds a zero.
double TResFile::property(int p, int columnA, int columnB) const {
  const int column = getLayout() == TLayout::A ? columnA : columnB;
  if (!inRange(p) || column <= 0) return 0;
  return toReal(field(pointBytes(p), column, kPropertyWidth)).value_or(0);
}

double TResFile::getAlpha(int p) const { return property(p, kAlpha.a, kAlpha.b); }
double TResFile::getTemperature(int p) const { return property(p, kTemperature.a, kTemperature.b); }
double TResFile::getPressure(int p) const { return property(p, kPressure.a, kPressure.b); }
double TResFile::getVolume(int p) const { return property(p, kVolume.a, kVolume.b); }
double TResFile::getDG(int p) const { return property(p, kDG.a, kDG.b); }
double TResFile::getDH(int p) const { return property(p, kDH.a, kDH.b); }
double TResFile::getDS(int p) const { return property(p, kDS.a, kDS.b); }
double TResFile::getDCp(int p) const { return property(p, kDCp.a, kDCp.b); }
double TResFile::getDV(int p) const { return property(p, kDV.a, kDV.b); }
double TResFile::getDU(int p) const { return property(p, kDU.a, kDU.b); }
double TResFile::getDA(int p) const { return property(p, kDA.a, kDA.b); }

double TResFile::speciesField(int p, int i, int offset, double fallback) const {
  // The offset picks the field within the block: moles at 0, grams at 15, activity at 30, and in
  // layout B also mole fraction at 45 and weight percent at 60. In layout A the grams of species 2
  // start at column 261.
  if (!inRange(p, i)) return fallback;
  return toReal(field(pointBytes(p), speciesColumn(i) + offset, kSpeciesFieldWidth)).value_or(fallback);
}

double TResFile::getMoles(int p, int i) const { return speciesField(p, i, 0, 0); }
double TResFile::getGrams(int p, int i) const { return speciesField(p, i, 15, 0); }
double TResFile::getActivity(int p, int i) const { return speciesField(p, i, 30, kActivityDefault); }

double TResFile::getMoleFraction(int p, int i, int s) const {
  if (getLayout() == TLayout::B) return speciesField(p, i, 45, 0);
  // Layout A stores no fraction, so it is the species' moles over the sum for solution s. That i
  // belongs to s is not tested here; getSpeciesSolution gives the matching s. Pure species give 0,
  // and so does a solution without moles.
  if (!inRange(p, i) || s < 1 || s > m_solutions || i > m_solutionSpecies) return 0;
  return finiteQuotient(getMoles(p, i), solutionMoles(p, s)).value_or(0);
}

double TResFile::solutionMoles(int p, int s) const {
  // The sums are kept per solution and filled for all points at the first request, so a const call
  // can write to the object. The caller must have checked p and s, as both are used as indexes
  // unchecked.
  if (m_solutionMoles.size() != std::size_t(m_solutions) + 1) m_solutionMoles.assign(std::size_t(m_solutions) + 1, {});
  std::vector<double>& sums = m_solutionMoles[std::size_t(s)];
  if (sums.empty()) {
    // With entry 0 unused, the list has at least one element even without points, so an empty list
    // can only mean that the sums are not computed yet.
    sums.assign(std::size_t(m_points) + 1, 0);
    const int first = m_firstSpecies[std::size_t(s)];
    const int n = getSolutionNCmpnt(s);
    for (int q = 1; q <= m_points; ++q) {
      double sum = 0;
      for (int j = first; j < first + n; ++j) sum += getMoles(q, j);
      sums[std::size_t(q)] = sum;
    }
  }
  return sums[std::size_t(p)];
}

int TResFile::getSpeciesSolution(int i) const {
  if (i < 1 || i > m_solutionSpecies) return 0;
  // m_firstSpecies[s] is the first species of solution s and grows with s; the last entry is
  // one beyond the solutions' species.
  const auto begin = m_firstSpecies.begin() + 1;
  const auto end = m_firstSpecies.begin() + m_solutions + 1;
  // Finds the first solution that starts after i and steps back one. With the starts 1, 4, 4,
  // species 4 lands on solution 3, not on the empty solution 2 that shares its start.
  const auto after = std::upper_bound(begin, end, i);
  return int(after - m_firstSpecies.begin()) - 1;
}

double TResFile::getWeightPercent(int p, int i, int s) const {
  if (getLayout() == TLayout::B) return speciesField(p, i, 60, 0);
  if (!inRange(p, i) || s < 1 || s > m_solutions || i > m_solutionSpecies) return 0;
  // In layout A, 2 g in a solution of 8 g gives 200 / 8 = 25. The product is tested by itself
  // because it can overflow before the division.
  const double grams = getGrams(p, i) * 100;
  if (!std::isfinite(grams)) return 0;
  return finiteQuotient(grams, getGrams(p, m_species + s)).value_or(0);
}

// =============================================================================================
// Variables

double TResFile::variableValue(int kind, int p, int i, int s) const {
  switch (kind) {
    case 0: return getAlpha(p);
    case 1: return getTemperature(p);
    case 2: return getPressure(p);
    case 3: return getVolume(p);
    case 4: return getActivity(p, i);
    // The coefficient is activity over mole fraction: 0.3 over 0.6 gives 0.5. Where the fraction
    // is 0, as for a pure species in layout A, the result is 0.
    case 5: return finiteQuotient(getActivity(p, i), getMoleFraction(p, i, s)).value_or(0);
    case 6: return getMoles(p, i);
    case 7: return getMoleFraction(p, i, s);
    case 8: return getGrams(p, i);
    case 9: return getWeightPercent(p, i, s);
    case 10: return getDG(p);
    case 11: return getDH(p);
    case 12: return getDS(p);
    case 13: return getDCp(p);
    case 14: return getDV(p);
    case 15: return getDU(p);
    case 16: return getDA(p);
    case 17: return p;
    default: return 0;
  }
}

double TResFile::transformValue(double v, int transform) {
  double r = v;
  switch (transform) {
    case 1: r = 1 / v; break;
    // Zero and negative values are replaced by 1e-70, which puts them near -161.2 here and at -70
    // in the base-10 case below, instead of at minus infinity or no number.
    case 2: r = std::log(v > 0 ? v : 1e-70); break;
    case 3: r = std::log(v > 0 ? v : 1e-70) * (1 / std::log(10.0)); break;
    case 4: r = std::exp(v); break;
    default: break;
  }
  // Whatever is still not finite becomes 0, such as the reciprocal of 0 or the exponential of
  // 1000.
  return std::isfinite(r) ? r : 0;
}

std::optional<TResFile::TRange> TResFile::valueRange(int kind, int i, int s, int transform) const {
  std::optional<TRange> range;
  for (int p = 1; p <= m_points; ++p) {
    if (!isValidPoint(p)) continue;
    const double v = transformValue(variableValue(kind, p, i, s), transform);
    // The first valid point sets both ends, so the range is not pulled towards 0. Values are
    // transformed before they are compared, since a reciprocal reverses their order: 2 and 4 give
    // the range 0.25 to 0.5. Without a valid point there is no range.
    if (!range) range = TRange{v, v};
    range->min = std::min(range->min, v);
    range->max = std::max(range->max, v);
  }
  return range;
}

std::optional<double> finiteQuotient(double a, double b) {
  if (b == 0) return std::nullopt;
  const double q = a / b;
  // Besides a zero divisor, an overflowing quotient and one that is not a number also give no
  // result, which leaves the substitute value to the caller.
  if (!std::isfinite(q)) return std::nullopt;
  return q;
}

std::pair<QString, QString> rangeTexts(const std::optional<TResFile::TRange>& range) {
  if (!range) return {QStringLiteral("-"), QStringLiteral("-")};
  return {exponentText(range->min, 10, 2), exponentText(range->max, 10, 2)};
}
