/*
 * Turns a result file and the user's choice of axes into the lines of a figure, a table, a ternary
 * or a reciprocal file, and saves such lines to disk. The figure and the chosen table first
 * condense the choice into a checked plan of two axes and their series; the two composition files
 * instead pick components of one solution and let a chooser callback arrange them. The writers
 * then walk the points in order, skip the invalid ones and format each number as text. They give
 * back nothing once a message has told the user why, and they do not touch the disk: saving is a
 * separate step.
 */
#include "document/res/ResWriters.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "document/fig/FigNumbers.h"
#include "platform/CodePage.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "platform/Numbers.h"
#include "platform/Progress.h"
#include "platform/SafeFile.h"

namespace {

// A cell ends with two blanks and a tab, in both tables.
const QString kCellEnd = QStringLiteral("  \t");

// Reads a number back from its written form, so that checks and sorting work on what the text says
// and not on the double behind it. Text that is not a number gives none, and the callers choose
// their own fallback.
std::optional<double> readBack(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  return parseFigReal(bytes.constData(), bytes.constData() + bytes.size());
}

// The exponent form of the FIG and composition files: 12 significant digits, 3 exponent digits.
QString figNumber(double v) { return exponentText(std::isfinite(v) ? v : 0, 12, 3); }

// A table cell: 12 significant digits when they read back as the same number, else the fewest
// more that do (17 always do).
QString cellNumber(double v) {
  // A value that is not finite is written as 0. Otherwise the loop tries 12 to 16 digits and stops
  // at the first text that reads back equal: 0.5 stays at 12 digits, while 1/3 fails up to 15 and
  // is written with 16.
  if (!std::isfinite(v)) v = 0;
  for (int digits = 12; digits < 17; ++digits) {
    const QString text = exponentText(v, digits, 3);
    if (readBack(text) == v) return text;
  }
  return exponentText(v, 17, 3);
}

// Unit codes compare without their blanks: "J" is "J  ".
QString unitCode(const QString& code) {
  QString c = code;
  c.remove(QLatin1Char(' '));
  return c;
}

// The unit part of an energy title: the code "J  " gives "(J)", or "(J/K)" for the kinds taken per
// kelvin. An unknown code gives an empty text, so the title stands without a unit.
QString energyUnit(const TResFile& file, bool perKelvin) {
  const QString code = unitCode(file.getEnergyUnit());
  const char* unit = code == QLatin1String("J")     ? "J"
                     : code == QLatin1String("CAL") ? "cal"
                     : code == QLatin1String("BTU") ? "BTU"
                                                    : nullptr;
  if (!unit) return {};
  return QLatin1Char('(') + QLatin1String(unit) + (perKelvin ? QStringLiteral("/K)") : QStringLiteral(")"));
}

// The title of a kind without factor or transform; `name` is the X node's text (axis 1) or the
// series name (axis 99).
QString kindTitle(const TResFile& file, int axis, int kind, const QString& name) {
  // Axis 1 and the series names (99) carry the species name, axis 2 does not, since several
  // species may share it: kind 4 with the name FeO is "a{FeO}" for a series and "activity" on the
  // Y axis.
  const bool named = axis == 1 || axis == 99;
  auto sub = [&](const char* symbol, const char* plain) {
    return named ? QLatin1String(symbol) + QLatin1Char('{') + name + QLatin1Char('}') : QString::fromLatin1(plain);
  };
  switch (kind) {
    case 0: return QStringLiteral("Alpha");
    case 1: {
      const QString code = unitCode(file.getTemperatureUnit());
      if (code == QLatin1String("TK")) return QStringLiteral("T(K)");
      if (code == QLatin1String("TC")) return QStringLiteral("T(}o{C)");
      if (code == QLatin1String("TF")) return QStringLiteral("T(}o{F)");
      return QStringLiteral("T");
    }
    case 2: {
      const QString code = unitCode(file.getPressureUnit());
      if (code == QLatin1String("ATM")) return QStringLiteral("P(atm)");
      if (code == QLatin1String("BAR")) return QStringLiteral("P(bar)");
      return QStringLiteral("P");
    }
    case 3: return QStringLiteral("V(cm}3{)");
    case 4: return sub("a", "activity");
    // A series of activity coefficients is named like every other species series, so that the
    // columns of a table stay apart.
    case 5: return sub("gamma", "gamma");
    case 6: return sub("n", "moles");
    case 7: return sub("X", "X");
    case 8:
      if (axis == 1) return QStringLiteral("g of ") + name;
      return sub("g", "grams");
    case 9: return named ? QStringLiteral("wt% ") + name : QStringLiteral("wt%");
    case 10: return QStringLiteral("dG") + energyUnit(file, false);
    case 11: return QStringLiteral("dH") + energyUnit(file, false);
    case 12: return QStringLiteral("dS") + energyUnit(file, true);
    case 13: return QStringLiteral("dCp") + energyUnit(file, true);
    case 14: return QStringLiteral("dV");
    case 15: return QStringLiteral("dU") + energyUnit(file, false);
    case 16: return QStringLiteral("dA") + energyUnit(file, false);
    case 17: return QStringLiteral("Page");
    default: return {};
  }
}

// Only the X and Y axes show their factor; a series name (99) gets none. A factor that does not
// convert counts as 1 here without a message, because the writers report it in their own checks. A
// factor within 1e-5 of 1 is not shown: 1.000001 gives nothing, 1000 gives " x 1000".
QString factorSuffix(const TResChoice& choice, int axis) {
  if (axis != 1 && axis != 2) return {};
  const TConverted<double> f = textToFloat((axis == 1 ? choice.xFactor : choice.yFactor).trimmed());
  const double factor = f.ok() ? *f.value : 1;
  if (!(std::fabs(factor - 1) > 1e-5)) return {};
  return QStringLiteral(" x ") + formatFloat(QStringLiteral("0.#######;;0"), factor);
}

// Wraps the title in its transform, numbered as in TResFile::transformValue; 0 or an unknown
// number leaves it bare.
QString decorated(const QString& title, int transform) {
  switch (transform) {
    case 1: return QLatin1Char('(') + title + QStringLiteral(")}-1{");
    case 2: return QStringLiteral("ln(") + title + QLatin1Char(')');
    case 3: return QStringLiteral("log{10}(") + title + QLatin1Char(')');
    case 4: return QStringLiteral("exp(") + title + QLatin1Char(')');
    default: return title;
  }
}

// The last cell gets its ending too, so a line closes with a tab.
QString cells(const QStringList& texts) {
  QString line;
  for (const QString& t : texts) line += t + kCellEnd;
  return line;
}

// --- The common checks of the FIG and tabular writers -------------------------------------------

struct TAxis {
  int kind = 0;
  int transform = 0;
  double factor = 1;
};

// One curve of the figure or one value column of the table. The row points into the file's own Y
// list, so a plan must not outlive the file or a new read into it.
struct TSeries {
  const TResFile::TYRow* row = nullptr;  // none for a kind that is no species kind
  int i = 0;
  int s = 0;
};

// The outcome of the common checks. xi stays -1 and xs 0 when the X kind is no species kind, as
// their values are then not used.
struct TPlan {
  TAxis x, y;
  int xi = -1, xs = 0;
  std::vector<TSeries> series;
};

// Unlike the title's suffix, a factor that does not convert stops the writer here, with its text
// shown. Zero and negative factors pass, since no range is checked.
std::optional<double> factorOf(const QString& text) {
  const QString trimmed = text.trimmed();
  const TConverted<double> f = textToFloat(trimmed);
  if (!f.ok()) {
    showError(trimmed + QStringLiteral(" cannot be converted!"));
    return std::nullopt;
  }
  return *f.value;
}

// The checks run in a fixed order, X species, Y factor, X factor, Y species, and stop at the first
// failure, so the user sees one message at a time.
std::optional<TPlan> commonChecks(const TResFile& file, const TResChoice& choice) {
  TPlan plan;
  if (TResFile::isSpeciesKind(choice.xKind)) {
    if (choice.xNode) {
      plan.xi = choice.xNode->number;
      plan.xs = choice.xNode->solutionIndex;
    }
    // Without a chosen node xi is still -1 and fails here, as does a node that stands for no
    // species (number below 1). Solution 0 is accepted: it marks a pure species.
    if (plan.xi < 1 || plan.xs < 0 || plan.xs > file.getNumberOfSolutions()) {
      showError(QStringLiteral("The Selected X species is not valid"));
      return std::nullopt;
    }
  }
  const std::optional<double> yFactor = factorOf(choice.yFactor);
  if (!yFactor) return std::nullopt;
  const std::optional<double> xFactor = factorOf(choice.xFactor);
  if (!xFactor) return std::nullopt;
  plan.x = {choice.xKind, choice.xTransform, *xFactor};
  plan.y = {choice.yKind, choice.yTransform, *yFactor};

  if (!TResFile::isSpeciesKind(choice.yKind)) {
    // A kind without species still gets one series, with no row and zeros for species and
    // solution, so that the writers can loop over the series in both cases.
    plan.series.push_back({});
    return plan;
  }
  if (choice.rows.empty()) {
    showError(QStringLiteral("There is no selected species for axis Y!"));
    return std::nullopt;
  }
  const auto& rows = file.yRows();
  const bool known = std::all_of(choice.rows.begin(), choice.rows.end(),
                                 [&](int r) { return r >= 0 && r < int(rows.size()); });
  // The row numbers are checked before the loop below uses them as indexes; nothing later checks
  // them again.
  if (!known || int(choice.rows.size()) > file.getNumberOfBlocks()) {
    showError(QStringLiteral("Error in selection of species for axis Y."));
    return std::nullopt;
  }
  // Pure species and solutions carry no solution index: their series take 0.
  for (int r : choice.rows) {
    const TResFile::TYRow& row = rows[std::size_t(r)];
    plan.series.push_back({&row, row.number, std::max(0, row.solutionIndex)});
  }
  return plan;
}

// The value of an axis at point p: the kind's value, transformed, multiplied by the factor; 0
// where the transform or the product fails.
double axisValue(const TResFile& file, const TAxis& axis, int p, int i, int s) {
  // The factor comes after the transform, not before: the value 100 with log10 and the factor 2
  // gives 4, not log10(200). The title places its factor outside the transform to match.
  const double v = TResFile::transformValue(file.variableValue(axis.kind, p, i, s), axis.transform);
  const double product = v * axis.factor;
  return std::isfinite(product) ? product : 0;
}

bool hasValidPoint(const TResFile& file) {
  if (file.validPointCount() > 0) return true;
  showWarning(QStringLiteral("The result file holds no valid point!"));
  return false;
}

// The solution's name as a line record's suffix: a name that begins with "(" loses everything
// up to its first blank.
QString solutionSuffix(const TResFile& file, int s) {
  // Pure species and solution totals have an index below 1 and get no suffix. A name "(1) Liquid"
  // gives "  [Liquid]", and "(1)" alone, having no blank, leaves nothing to show.
  if (s < 1) return {};
  QString name = file.getSolutionName(s);
  if (name.startsWith(QLatin1Char('('))) {
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    name = blank < 0 ? QString() : name.mid(blank + 1).trimmed();
  }
  if (name.isEmpty()) return {};
  return QStringLiteral("  [") + recordText(name) + QLatin1Char(']');
}

// The checked components as row numbers of the Y list, with the record line that opens a ternary
// or reciprocal file and names them in the same order.
struct TComposition {
  std::vector<int> components;
  QString firstLine;
};

TComposition composition(const TResFile& file, const TResChoice& choice) {
  TComposition c;
  c.components = compositionComponents(file, choice);
  c.firstLine = QStringLiteral("101LIN  0 ");
  for (int r : c.components) c.firstLine += QLatin1Char(' ') + recordText(file.yRows()[std::size_t(r)].caption);
  return c;
}

// Needs at least one component, because the first one's state supplies the name of the shared
// solution; the caller has already compared the count with 3 or 4.
TComponentsRequest componentsRequest(const TResFile& file, const std::vector<int>& components) {
  TComponentsRequest request;
  request.motherSolution = file.yRows()[std::size_t(components.front())].state;
  for (int r : components) request.components.push_back({r, file.yRows()[std::size_t(r)].caption});
  return request;
}

// The row an answer names, or none for a row the file does not have.
const TResFile::TYRow* answeredRow(const TResFile& file, int r) {
  return r >= 0 && r < int(file.yRows().size()) ? &file.yRows()[std::size_t(r)] : nullptr;
}

// The mole fraction (kind 7) or the weight percent as a fraction (kind 9) of a component row.
double compositionValue(const TResFile& file, int kind, const TResFile::TYRow* row, int p) {
  // A missing row, or one that belongs to no solution of this file, counts as 0 instead of failing
  // the whole point.
  if (!row || row->solutionIndex < 1 || row->solutionIndex > file.getNumberOfSolutions()) return 0;
  if (kind == 7) return file.getMoleFraction(p, row->number, row->solutionIndex);
  // Brings weight percents to the scale of mole fractions: 25 becomes 0.25.
  return finiteQuotient(file.getWeightPercent(p, row->number, row->solutionIndex), 100).value_or(0);
}

// The components of a composition file and the chooser's answer to them; nothing after the
// message when the checked rows do not make `count` components, no point is valid or the
// choice is cancelled.
template <class Answer, class Chooser>
std::optional<std::pair<TComposition, Answer>> chosenComposition(const TResFile& file, const TResChoice& choice,
                                                                 std::size_t count, const char* countMessage,
                                                                 const Chooser& choose) {
  TComposition c = composition(file, choice);
  // Both the count and the valid points are checked before the chooser runs, so the user is not
  // asked to arrange components for a file that cannot be written.
  if (c.components.size() != count) {
    showError(QLatin1String(countMessage));
    return std::nullopt;
  }
  if (!hasValidPoint(file)) return std::nullopt;
  const Answer answer = choose(componentsRequest(file, c.components));
  if (!answer.accepted) {
    showInformation(QStringLiteral("File save aborted by user."));
    return std::nullopt;
  }
  return std::make_pair(std::move(c), answer);
}

}  // namespace

// =============================================================================================
// Texts

QStringList functionTexts(QChar axis) {
  // The position in this list is the transform number (0 the plain value, 3 log10), so the order
  // must stay that of TResFile::transformValue.
  const QString a(axis);
  return {a, QStringLiteral("1/") + a, QStringLiteral("ln(") + a + QLatin1Char(')'),
          QStringLiteral("log10(") + a + QLatin1Char(')'), QStringLiteral("exp(") + a + QLatin1Char(')')};
}

// Takes the number between the leading "(" and the first ")": "(12) FeO" gives 12. A text without
// either bracket, or with something else between them, gives -1.
int parseSpeciesNumber(const QString& text) {
  if (!text.startsWith(QLatin1Char('('))) return -1;
  const qsizetype close = text.indexOf(QLatin1Char(')'));
  if (close < 0) return -1;
  const TConverted<int> n = textToInt(text.mid(1, close - 1));
  return n.ok() ? *n.value : -1;
}

// Control characters become blanks, one for one. A line end or tab inside a name would otherwise
// split a record or shift the cells of a table.
QString recordText(const QString& text) {
  QString out = text;
  for (QChar& c : out)
    if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
  return out;
}

// For axis 1 the name is that of the chosen X node and seriesName is ignored; the other axes use
// seriesName. This title has no transform, only the factor where the axis shows one.
QString getAxisTitle(const TResFile& file, const TResChoice& choice, int axis, int kind, const QString& seriesName) {
  const QString name = axis == 1 ? (choice.xNode ? choice.xNode->text : QString()) : seriesName;
  return recordText(kindTitle(file, axis, kind, name) + factorSuffix(choice, axis));
}

// The transform encloses the title and the factor follows outside it, as in "ln(T(K)) x 2", which
// is the order in which the plotted value is computed.
QString decoratedAxisTitle(const TResFile& file, const TResChoice& choice, int axis, int kind, int transform,
                           const QString& seriesName) {
  const QString name = axis == 1 ? (choice.xNode ? choice.xNode->text : QString()) : seriesName;
  return recordText(decorated(kindTitle(file, axis, kind, name), transform) + factorSuffix(choice, axis));
}

// =============================================================================================
// The Y list

std::vector<std::pair<QString, QString>> yListRangeTexts(const TResFile& file, int kind, int transform) {
  // Gives one pair for each row in the order of the Y list, "-" pairs included, so that an index
  // into the result is also a row number.
  std::vector<std::pair<QString, QString>> out;
  out.reserve(file.yRows().size());
  for (const TResFile::TYRow& row : file.yRows()) {
    if (!TResFile::isSpeciesKind(kind)) {
      out.emplace_back(QStringLiteral("-"), QStringLiteral("-"));
      continue;
    }
    out.push_back(rangeTexts(file.valueRange(kind, row.number, std::max(0, row.solutionIndex), transform)));
  }
  return out;
}

// A negative answer puts A first. MAX sorts from large to small, and a "-" counts as -1e300, so
// rows without a range come last; IDX sorts from small to large. With another key the rows count
// as equal, and a stable sort leaves them alone.
int compareYRows(const QString& key, const QString& maxA, const QString& numberA, const QString& maxB,
                 const QString& numberB) {
  if (key == QLatin1String("MAX")) {
    const double a = readBack(maxA.trimmed()).value_or(-1e300);
    const double b = readBack(maxB.trimmed()).value_or(-1e300);
    return a > b ? -1 : b > a ? 1 : 0;
  }
  if (key == QLatin1String("IDX")) {
    const int a = textToInt(numberA).value.value_or(0);
    const int b = textToInt(numberB).value.value_or(0);
    return a < b ? -1 : b < a ? 1 : 0;
  }
  return 0;
}

// Picks the n rows with the largest maxima and returns them in species order. With maxima 0.1,
// 0.7, 0.2 and 0.5 for species 1 to 4 and n = 2, the first sort leads with rows 1 and 3, the cut
// keeps them and the second sort puts species 2 before 4. The range texts are taken once
// beforehand, as a range costs a pass over the points.
std::vector<int> majorRows(const TResFile& file, int kind, int transform, int n) {
  if (!TResFile::isSpeciesKind(kind) || n <= 0) return {};
  const auto texts = yListRangeTexts(file, kind, transform);
  const auto& rows = file.yRows();
  std::vector<int> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  auto numberText = [&](int r) { return QString::number(rows[std::size_t(r)].number); };
  auto by = [&](const char* key) {
    return [&, key](int a, int b) {
      return compareYRows(QLatin1String(key), texts[std::size_t(a)].second, numberText(a), texts[std::size_t(b)].second,
                          numberText(b)) < 0;
    };
  };
  // The comparison sees the shown digits only, so maxima with the same text tie; the stable sort
  // then keeps their list order and the cut gives the same rows each time.
  std::stable_sort(order.begin(), order.end(), by("MAX"));
  // n may exceed the number of rows; the list must not grow, as added entries would all name row
  // 0.
  order.resize(std::min(order.size(), std::size_t(n)));
  std::stable_sort(order.begin(), order.end(), by("IDX"));
  return order;
}

// The first checked row that belongs to a solution decides which solution counts. Rows of other
// solutions, pure species, totals and bad indexes are dropped silently: checked rows of solutions
// 2, 2, 1, 2 leave three. The order of the choice is kept.
std::vector<int> compositionComponents(const TResFile& file, const TResChoice& choice) {
  std::vector<int> out;
  int solution = -1;
  for (int r : choice.rows) {
    const TResFile::TYRow* row = answeredRow(file, r);
    if (!row || row->solutionIndex < 1) continue;
    if (solution < 0) solution = row->solutionIndex;
    if (row->solutionIndex == solution) out.push_back(r);
  }
  return out;
}

// =============================================================================================
// The writers

std::optional<QStringList> writeFigFile(const TResFile& file, const TResChoice& choice, std::uint32_t seed) {
  // The series are built before the head of the file, because the head needs the limits and these
  // are known only after the last point. The seed fixes the colours, so the same seed and choice
  // give the same lines.
  const std::optional<TPlan> plan = commonChecks(file, choice);
  if (!plan || !hasValidPoint(file)) return std::nullopt;
  std::mt19937 random(seed);

  // The limits are those of the numbers as written, so that what reads back is what was checked.
  double xMin = 1e300, xMax = -1e300, yMin = 1e300, yMax = -1e300;
  QStringList series;
  for (std::size_t j = 0; j < plan->series.size(); ++j) {
    const TSeries& s = plan->series[j];
    if (j == 0) {
      // The first curve is black; the later ones take three random parts from 0 to 254.
      series << QStringLiteral("300COL   0    0    0");
    } else {
      QString colour = QStringLiteral("300COL ");
      for (int k = 0; k < 3; ++k) colour += QLatin1Char(' ') + QString::number(random() % 255);
      series << colour;
    }
    if (s.row)
      series << QStringLiteral("101LIN ") + QString::number(s.row->number) + QLatin1Char(' ') +
                    recordText(s.row->caption) + solutionSuffix(file, s.row->solutionIndex);
    // Marks the opening point of a series with 0 and the following ones with -1. The point number
    // cannot serve for this, since point 1 may be invalid and skipped.
    bool first = true;
    for (int p = 1; p <= file.getNumberOfPoints(); ++p) {
      if (!file.isValidPoint(p)) continue;
      const QString x = figNumber(axisValue(file, plan->x, p, plan->xi, plan->xs));
      const QString y = figNumber(axisValue(file, plan->y, p, s.i, s.s));
      series << QStringLiteral("120EXP") + (first ? QStringLiteral("  0  ") : QStringLiteral(" -1  ")) + x +
                    QLatin1Char(' ') + y + QLatin1Char(' ');
      first = false;
      const double xv = readBack(x).value_or(0), yv = readBack(y).value_or(0);
      xMin = std::min(xMin, xv);
      xMax = std::max(xMax, xv);
      yMin = std::min(yMin, yv);
      yMax = std::max(yMax, yv);
    }
  }
  // A single valid point ends here, as does an X that varies only beyond the 12 written digits:
  // the axis would have no width. A constant Y is not refused but widened below.
  if (xMin == xMax) {
    showWarning(QStringLiteral("No variation of X-axis variable!  Select new variable."));
    return std::nullopt;
  }
  if (yMin == yMax) {
    // A tenth of the value on each side, which keeps the order for a negative value; one on
    // each side where a tenth is nothing (0, or a value too small to have a tenth).
    const double v = yMin;
    // A constant -5 gives d = 0.5 and the limits -5.5 and -4.5. The finite tests below matter near
    // the top of the double range: 1.7e308 plus its tenth overflows, so that side stays at the
    // value and only the other one moves.
    const double d = std::fabs(v) / 10 != 0 ? std::fabs(v) / 10 : 1;
    yMin = std::isfinite(v - d) ? v - d : v;
    yMax = std::isfinite(v + d) ? v + d : v;
  }

  QStringList out;
  out << QStringLiteral("001FIL /@TRIVANE FILE") << QStringLiteral("101FNT 20 Arial")
      << QStringLiteral("400FNT 1 0 0 0") << QStringLiteral("001SYS STAVON FIGURE") << QStringLiteral("101FNT 14 Arial")
      << QStringLiteral("400FNT 1 1 0 0")
      << QStringLiteral("001SY2 From ") + recordText(file.fileName()) << QStringLiteral("101FNT 15 Times New Roman")
      << QStringLiteral("400FNT 0 0 0 0")
      << QStringLiteral("001XAX ") + decoratedAxisTitle(file, choice, 1, choice.xKind, choice.xTransform)
      << QStringLiteral("001YAX ") + decoratedAxisTitle(file, choice, 2, choice.yKind, choice.yTransform)
      // A tenth of each limit, so that the step stays finite however far apart they are.
      << QStringLiteral("010XIN ") + figNumber(xMax / 10 - xMin / 10)
      << QStringLiteral("010YIN ") + figNumber(yMax / 10 - yMin / 10) << QStringLiteral("100XSB 10")
      << QStringLiteral("100YSB 10") << QStringLiteral("100XGP 1") << QStringLiteral("100YGP 1")
      << QStringLiteral("040LIM ") + QStringList{figNumber(xMin), figNumber(xMax), figNumber(yMin), figNumber(yMax)}
                                         .join(QLatin1Char(' '));
  out += series;
  out << QStringLiteral("000END");
  return out;
}

// The header and each line hold the X cell first and then one cell for each series of the plan, in
// the same order; both loops must change together.
std::optional<QStringList> writeTabularFile(const TResFile& file, const TResChoice& choice) {
  const std::optional<TPlan> plan = commonChecks(file, choice);
  if (!plan || !hasValidPoint(file)) return std::nullopt;
  QStringList header{decoratedAxisTitle(file, choice, 1, choice.xKind, choice.xTransform)};
  // A species column is named after its row's caption to tell it from its neighbours; the single
  // column of another kind takes the Y axis title.
  for (const TSeries& s : plan->series)
    header << (s.row ? decoratedAxisTitle(file, choice, 99, choice.yKind, choice.yTransform, s.row->caption)
                     : decoratedAxisTitle(file, choice, 2, choice.yKind, choice.yTransform));
  QStringList out{cells(header)};
  for (int p = 1; p <= file.getNumberOfPoints(); ++p) {
    if (!file.isValidPoint(p)) continue;
    QStringList line{cellNumber(axisValue(file, plan->x, p, plan->xi, plan->xs))};
    for (const TSeries& s : plan->series) line << cellNumber(axisValue(file, plan->y, p, s.i, s.s));
    out << cells(line);
  }
  return out;
}

// Writes the properties and species values of the valid points without regard to the user's
// choice, so the common checks are not needed.
std::optional<QStringList> writeFullTabularFile(const TResFile& file) {
  if (!hasValidPoint(file)) return std::nullopt;
  // Only fills the parameter: titles for axis 99 read neither the factors nor the X node.
  const TResChoice plain;
  // These two lists order the header alone. The values further down are named one by one in the
  // same order (page, alpha, T, P, V, dH, dG, ...), so a kind moved or added here must be moved or
  // added there too, or the titles stand over the wrong columns.
  static constexpr int kProperties[] = {17, 0, 1, 2, 3, 11, 10, 14, 12, 15, 13};
  static constexpr int kSpeciesKinds[] = {6, 8, 4, 7, 9};
  const int species = file.getNumberOfSpecies();
  const int blocks = file.getNumberOfBlocks();

  QString header;
  for (int kind : kProperties) header += getAxisTitle(file, plain, 99, kind).leftJustified(25) + kCellEnd;
  for (int q = 1; q <= blocks; ++q) {
    // The blocks after the species are the solutions' totals: with 20 species, block 21 belongs to
    // solution 1.
    const QString name = q <= species ? file.getSpeciesName(q) : file.getSolutionName(q - species);
    for (int kind : kSpeciesKinds)
      header += getAxisTitle(file, plain, 99, kind, name).leftJustified(25).left(24) + kCellEnd;
  }
  QStringList out{header};
  // Pads to 25 characters but does not cut, so a longer number stays whole.
  auto cell = [](const QString& text) { return text.leftJustified(25) + kCellEnd; };
  for (int p = 1; p <= file.getNumberOfPoints(); ++p) {
    if (!file.isValidPoint(p)) continue;
    QString line = cell(QString::number(p));
    for (double v : {file.getAlpha(p), file.getTemperature(p), file.getPressure(p), file.getVolume(p), file.getDH(p),
                     file.getDG(p), file.getDV(p), file.getDS(p), file.getDU(p), file.getDCp(p)})
      line += cell(cellNumber(v));
    for (int q = 1; q <= blocks; ++q) {
      // Each species' own solution, so that layout A derives its fractions.
      const int s = file.getSpeciesSolution(q);
      for (double v : {file.getMoles(p, q), file.getGrams(p, q), file.getActivity(p, q), file.getMoleFraction(p, q, s),
                       file.getWeightPercent(p, q, s)})
        line += cell(cellNumber(v));
    }
    out << line;
  }
  return out;
}

// Writes one line of three fractions for each valid point. The kind is checked before the
// components are collected, so a wrong Y variable is reported first and the chooser does not open.
std::optional<QStringList> writeTernaryFile(const TResFile& file, const TResChoice& choice,
                                            const TTernaryChooser& choose) {
  if (choice.yKind != 7 && choice.yKind != 9) {
    showError(QStringLiteral("Y axis variables must be Xi or %Wt for ternary files."));
    return std::nullopt;
  }
  const auto chosen = chosenComposition<TTernaryComponentsAnswer>(
      file, choice, 3, "There must be 3 components of the same solution selected in Y-axis for ternary files!", choose);
  if (!chosen) return std::nullopt;
  const auto& [c, answer] = *chosen;
  QStringList out{c.firstLine};
  bool first = true;
  for (int p = 1; p <= file.getNumberOfPoints(); ++p) {
    if (!file.isValidPoint(p)) continue;
    double v[3];
    for (std::size_t k = 0; k < 3; ++k)
      v[k] = compositionValue(file, choice.yKind, answeredRow(file, answer.rows[k]), p);
    // Scales the three values to a sum of 1: 0.2, 0.1 and 0.1 become 0.5, 0.25 and 0.25. With a
    // zero sum they stay as they are, which avoids a division by zero.
    if (answer.divideBySum) {
      const double sum = v[0] + v[1] + v[2];
      if (std::isfinite(sum) && sum != 0)
        for (double& x : v) x = finiteQuotient(x, sum).value_or(0);
    }
    QString line = first ? QStringLiteral("130EXP  0 ") : QStringLiteral("130EXP -1 ");
    for (double x : v) line += figNumber(x) + QStringLiteral("  ");
    out << line;
    first = false;
  }
  return out;
}

// Each component's fraction is divided by its multiplicator, and the four shares add up to D. An
// axis is the sum of its two chosen shares over D. With fractions 0.2, 0.2, 0.1, 0.1 and
// multiplicators of 1, D is 0.6, and an axis of the first and third components gives 0.3 / 0.6 =
// 0.5.
std::optional<QStringList> writeReciprocalFile(const TResFile& file, const TResChoice& choice,
                                               const TReciprocalChooser& choose) {
  if (choice.yKind != 7) {
    showError(QStringLiteral("Y axis variable must be mole fraction for reciprocal files."));
    return std::nullopt;
  }
  const auto chosen = chosenComposition<TReciprocalComponentsAnswer>(
      file, choice, 4, "There must be 4 components of the same solution selected in Y-axis for reciprocal files!",
      choose);
  if (!chosen) return std::nullopt;
  const auto& [c, answer] = *chosen;
  // x / m of a row, or nothing when the division fails.
  auto share = [&](int p, int r, double m) -> std::optional<double> {
    return finiteQuotient(compositionValue(file, 7, answeredRow(file, r), p), m);
  };
  QStringList out{c.firstLine};
  bool first = true;
  for (int p = 1; p <= file.getNumberOfPoints(); ++p) {
    if (!file.isValidPoint(p)) continue;
    std::optional<double> d = 0.0;
    // One share that cannot be computed, for example through a multiplicator of 0, empties D and
    // ends the loop; both coordinates of the point are then 0.
    for (std::size_t k = 0; k < 4 && d; ++k) {
      const std::optional<double> x = share(p, c.components[k], answer.multiplicators[k]);
      d = x ? std::optional<double>(*d + *x) : std::nullopt;
    }
    double xy[2] = {0, 0};
    for (std::size_t axis = 0; axis < 2; ++axis) {
      const std::optional<double> a = share(p, answer.axisRows[axis][0], answer.axisMultiplicators[axis][0]);
      const std::optional<double> b = share(p, answer.axisRows[axis][1], answer.axisMultiplicators[axis][1]);
      // The axes fail separately: a bad share of one leaves the other's value intact. A D of 0
      // gives 0 as well, and the point still gets its line.
      if (d && a && b) xy[axis] = finiteQuotient(*a + *b, *d).value_or(0);
    }
    out << (first ? QStringLiteral("120EXP  0 ") : QStringLiteral("120EXP -1 ")) + figNumber(xy[0]) +
               QStringLiteral("  ") + figNumber(xy[1]) + QStringLiteral("  ");
    first = false;
  }
  return out;
}

// =============================================================================================
// Saving

bool saveResultLines(const QString& fileName, const QStringList& lines, QString* error) {
  // Progress counts lines, not bytes, so the total is known before anything is encoded.
  TProgressMeter meter(QStringLiteral("Writing ") + fileName, lines.size());
  TSafeFile file(fileName);
  bool written = file.open();
  // The lines go out a block at a time, so that a Cancel is heard while they are written.
  constexpr qsizetype kBlock = 1 << 20;
  QByteArray bytes;
  qint64 done = 0;
  for (auto it = lines.begin(); written && it != lines.end(); ++it) {
    appendCp1252(bytes, *it);
    bytes += "\r\n";
    // A failed write clears the flag, which ends the loop at its next test and leads to the
    // failure text at the end. The buffer is emptied either way, so a block does not go out twice.
    if (bytes.size() >= kBlock) {
      written = file.write(bytes);
      bytes.clear();
    }
    if (!meter.advanceTo(++done)) {
      // The old file stays whole and nothing is left beside it.
      file.cancel();
      if (error) *error = QString::fromLatin1(kWritingCancelled);
      return false;
    }
  }
  // Writes what remains since the last full block, then commits. The order of the tests matters:
  // after a failed open or write nothing more is written and nothing is committed. The error text
  // is optional, so the pointer may be null.
  if (written && file.write(bytes) && file.commit()) return true;
  if (error) *error = file.failureText();
  return false;
}
