/*
 * Builds a choice record from command-line options and hands it to one of five writers. The output
 * name's extension settles the writer first, then the result file is read, and then axes, rows and
 * components are chosen. That order matters, because the row step uses the y quantity the axis
 * step stored, and the component step is given the whole choice. A step that refuses an option
 * writes its reason to the error stream and ends the run with status 2.
 */
#include "app/ResultsCommand.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <set>

#include "document/res/ResListing.h"
#include "document/res/ResWriters.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"

// Built on the first call and shared afterwards, so the returned reference stays valid for later
// use. --results and --output themselves are not in the list.
const QStringList& resultWriterOptions() {
  static const QStringList options = {
      QStringLiteral("--x"),      QStringLiteral("--x-species"),     QStringLiteral("--x-function"),
      QStringLiteral("--x-mult"), QStringLiteral("--y"),             QStringLiteral("--y-function"),
      QStringLiteral("--y-mult"), QStringLiteral("--select"),        QStringLiteral("--major"),
      QStringLiteral("--seed"),   QStringLiteral("--full"),          QStringLiteral("--corners"),
      QStringLiteral("--divide-by-sum"), QStringLiteral("--multiplicators"), QStringLiteral("--x-pair"),
      QStringLiteral("--y-pair")};
  return options;
}

namespace {

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

QString rowText(const TResFile::TYRow& row) { return QString::number(row.number) + QLatin1Char(' ') + row.caption; }

// The nodes of the tree that name one species or solution (level 2 and deeper), in tree order.
void collectNodes(const TResFile::TTreeNode& node, int level, std::vector<const TResFile::TTreeNode*>& out) {
  // The root is passed in as level 0, so the root and its direct children are skipped and
  // everything below them is kept. The pointers refer to the tree's own nodes and hold only as
  // long as the tree does.
  if (level >= 2) out.push_back(&node);
  for (const TResFile::TTreeNode& child : node.children) collectNodes(child, level + 1, out);
}

// The name in a node's text "(5)   CO".
QString nodeName(const QString& text) {
  // The first ')' ends the number, so brackets inside a name survive: "(7) Fe(OH)2" gives
  // "Fe(OH)2". A text without ')' is taken whole.
  const qsizetype close = text.indexOf(QLatin1Char(')'));
  return (close < 0 ? text : text.mid(close + 1)).trimmed();
}

// Holds the state of one run. The options and the error stream are kept by reference and must
// outlive the object. The choose methods fill m_choice, m_ternary and m_reciprocal, which run()
// then passes to the writer.
class TResultsCommand {
 public:
  TResultsCommand(const TCommandLine& options, QTextStream& err) : m_options(options), m_err(err) {}

  int run(const QString& startDirectory) {
    const QString in = absoluteFileParameter(value(QStringLiteral("--results")), startDirectory);
    m_out = absoluteFileParameter(value(QStringLiteral("--output")), startDirectory);
    // Done before the file is read, so a wrong extension or seed is reported without reading the
    // result file.
    if (!pickWriter()) return 2;
    if (!readResultFileReporting(in, m_file, m_err)) return 1;
    if (!chooseAxes() || !chooseRows() || !chooseComponents()) return 2;
    // Comes after the choices, since some options count only for certain quantities.
    noteWhatHasNoEffect();

    std::optional<QStringList> lines;
    switch (m_writer) {
      case TResWriter::Fig: lines = writeFigFile(m_file, m_choice, m_seed); break;
      case TResWriter::Tabular: lines = writeTabularFile(m_file, m_choice); break;
      case TResWriter::FullTabular: lines = writeFullTabularFile(m_file); break;
      case TResWriter::Ternary:
        // The writer asks for its components through this callback. chooseComponents has already
        // prepared the answer, so the request is not looked at. The reciprocal writer below works
        // the same way.
        lines = writeTernaryFile(m_file, m_choice, [this](const TComponentsRequest&) { return m_ternary; });
        break;
      case TResWriter::Reciprocal:
        lines = writeReciprocalFile(m_file, m_choice, [this](const TComponentsRequest&) { return m_reciprocal; });
        break;
    }
    if (!lines) return 2;
    QString error;
    // A result of one line or none is not saved, and the status is 0 all the same.
    if (lines->size() > 1 && !saveResultLines(m_out, *lines, &error)) {
      showError(error);
      return 2;
    }
    return 0;
  }

 private:
  QString value(const QString& option) const { return m_options.values(option).value(0); }
  bool has(const QString& option) const { return m_options.has(option); }

  void note(const QString& text) {
    m_err << "plexa: " << text << '\n';
    m_err.flush();
  }
  bool fail(const QString& text) {
    note(text);
    return false;
  }

  bool pickWriter() {
    // suffix() is what follows the last dot, and lower case makes OUT.FIG a figure too;
    // "run.1.tab" counts as a table.
    const QString suffix = QFileInfo(m_out).suffix().toLower();
    if (suffix == QLatin1String("fig")) {
      m_writer = TResWriter::Fig;
    } else if (suffix == QLatin1String("tab") || suffix == QLatin1String("txt")) {
      m_writer = has(QStringLiteral("--full")) ? TResWriter::FullTabular : TResWriter::Tabular;
    } else if (suffix == QLatin1String("ter")) {
      m_writer = TResWriter::Ternary;
    } else if (suffix == QLatin1String("rcp")) {
      m_writer = TResWriter::Reciprocal;
    } else {
      return fail(QStringLiteral("--output needs a file ending in .fig, .tab, .txt, .ter or .rcp: ") +
                  value(QStringLiteral("--output")));
    }
    if (has(QStringLiteral("--seed"))) {
      bool ok = false;
      // A negative, fractional or too large value leaves ok false.
      m_seed = value(QStringLiteral("--seed")).trimmed().toUInt(&ok);
      if (!ok) return fail(QStringLiteral("--seed needs a whole number from 0 to 4294967295"));
    } else {
      // Without --seed the clock's milliseconds serve. The mask keeps their low 32 bits, which
      // start again from 0 about every 49.7 days.
      m_seed = std::uint32_t(QDateTime::currentMSecsSinceEpoch() & 0xFFFFFFFFu);
    }
    return true;
  }

  // A list text, matched without regard to case or outer blanks, or its number.
  std::optional<int> quantity(const QString& option, int fallback) {
    // The fallback is returned unchecked, so the caller must pass a valid kind.
    if (!has(option)) return fallback;
    const QString text = value(option).trimmed();
    const TConverted<int> n = textToInt(text);
    // A number outside the range is not refused here; it goes on to be compared as text like any
    // other entry.
    if (n.ok() && *n.value >= 0 && *n.value < TResFile::kKindCount) return *n.value;
    QStringList choices;
    for (int kind = 0; kind < TResFile::kKindCount; ++kind) {
      if (TResFile::kindText(kind).compare(text, Qt::CaseInsensitive) == 0) return kind;
      // The message after the loop is reached only when no kind matched, and by then choices holds
      // the texts of all kinds.
      choices << quoted(TResFile::kindText(kind));
    }
    fail(option + QStringLiteral(": ") + quoted(text) +
         QStringLiteral(" is no quantity; give a number 0-17 or one of ") + choices.join(QStringLiteral(", ")));
    return std::nullopt;
  }

  // Searches as quantity() does, but an absent option means function 0 and the list of texts
  // depends on the axis letter.
  std::optional<int> function(const QString& option, QChar axis) {
    if (!has(option)) return 0;
    const QString text = value(option).trimmed();
    const QStringList texts = functionTexts(axis);
    const TConverted<int> n = textToInt(text);
    if (n.ok() && *n.value >= 0 && *n.value < texts.size()) return *n.value;
    for (int t = 0; t < texts.size(); ++t)
      if (texts[t].compare(text, Qt::CaseInsensitive) == 0) return t;
    fail(option + QStringLiteral(": ") + quoted(text) +
         QStringLiteral(" is no function; give a number 0-4 or one of ") + texts.join(QStringLiteral(", ")));
    return std::nullopt;
  }

  bool chooseAxes() {
    const std::optional<int> xKind = quantity(QStringLiteral("--x"), 0);
    if (!xKind) return false;
    const std::optional<int> xFunction = function(QStringLiteral("--x-function"), QLatin1Char('X'));
    if (!xFunction) return false;
    const std::optional<int> yKind = quantity(QStringLiteral("--y"), 4);
    if (!yKind) return false;
    const std::optional<int> yFunction = function(QStringLiteral("--y-function"), QLatin1Char('Y'));
    if (!yFunction) return false;
    // m_choice is written only after all four values have been accepted, so a refused quantity or
    // function leaves it untouched.
    m_choice.xKind = *xKind;
    m_choice.xTransform = *xFunction;
    m_choice.yKind = *yKind;
    m_choice.yTransform = *yFunction;
    // The factors are checked by the writers, as the window's are.
    if (has(QStringLiteral("--x-mult"))) m_choice.xFactor = value(QStringLiteral("--x-mult"));
    if (has(QStringLiteral("--y-mult"))) m_choice.yFactor = value(QStringLiteral("--y-mult"));

    if (!has(QStringLiteral("--x-species"))) return true;
    const QString wanted = value(QStringLiteral("--x-species")).trimmed();
    std::vector<const TResFile::TTreeNode*> nodes;
    collectNodes(m_file.tree(), 0, nodes);
    const TConverted<int> n = textToInt(wanted);
    // The numbers of all nodes are tried before any name, so a matching number wins over a
    // matching name that stands earlier in the tree. Within each pass the first match in tree
    // order is kept. Unlike the quantity texts, names must match in case.
    const TResFile::TTreeNode* found = nullptr;
    for (const TResFile::TTreeNode* node : nodes)
      if (!found && n.ok() && parseSpeciesNumber(node->text) == *n.value) found = node;
    for (const TResFile::TTreeNode* node : nodes)
      if (!found && nodeName(node->text) == wanted) found = node;
    if (!found) {
      QStringList choices;
      for (const TResFile::TTreeNode* node : nodes) choices << node->text.simplified();
      return fail(QStringLiteral("--x-species: no node ") + quoted(wanted) + QStringLiteral("; the nodes are ") +
                  choices.join(QStringLiteral(", ")));
    }
    m_choice.xNode = TResXNode{parseSpeciesNumber(found->text), found->text, found->solutionIndex};
    return true;
  }

  // The rows a ROW names among `among` (indexes into yRows): the row of that "#", else every
  // row of that caption.
  std::vector<int> rowsNamed(const QString& token, const std::vector<int>& among) const {
    const auto& rows = m_file.yRows();
    std::vector<int> out;
    // A number that matches a row gives that row alone. One that matches none is tried as a
    // caption next, so a caption made of digits can still be found.
    const TConverted<int> n = textToInt(token);
    if (n.ok())
      for (int r : among)
        if (rows[std::size_t(r)].number == *n.value) return {r};
    for (int r : among)
      if (rows[std::size_t(r)].caption == token) out.push_back(r);
    return out;
  }

  std::vector<int> allRows() const {
    std::vector<int> all(m_file.yRows().size());
    for (std::size_t r = 0; r < all.size(); ++r) all[r] = int(r);
    return all;
  }

  QString rowList(const std::vector<int>& rows) const {
    QStringList texts;
    for (int r : rows) texts << rowText(m_file.yRows()[std::size_t(r)]);
    return texts.join(QStringLiteral(", "));
  }

  bool chooseRows() {
    // A set, because --major and --select add up and may name the same row: 0 and 3 from the one
    // and 3 and 1 from the other give 0, 1, 3.
    std::set<int> checked;
    if (has(QStringLiteral("--major"))) {
      const TConverted<int> n = textToInt(value(QStringLiteral("--major")));
      if (!n.ok() || *n.value < 1 || *n.value > 50) return fail(QStringLiteral("--major needs a number from 1 to 50"));
      // Uses the y quantity and function stored by chooseAxes, which therefore has to run first.
      for (int r : majorRows(m_file, m_choice.yKind, m_choice.yTransform, *n.value)) checked.insert(r);
    }
    if (has(QStringLiteral("--select"))) {
      // split keeps empty parts, so "1,,2" looks up an empty token between the two numbers.
      for (const QString& part : value(QStringLiteral("--select")).split(QLatin1Char(','))) {
        const QString token = part.trimmed();
        const std::vector<int> named = rowsNamed(token, allRows());
        if (named.empty())
          return fail(QStringLiteral("--select: no row ") + quoted(token) + QStringLiteral("; the rows are ") +
                      rowList(allRows()));
        checked.insert(named.begin(), named.end());
      }
    }
    // The list stands in "#" order, the order of yRows.
    m_choice.rows.assign(checked.begin(), checked.end());
    return true;
  }

  // 1-based component numbers "I,J", different, within 1..4.
  std::optional<std::array<int, 2>> pair(const QString& option, std::array<int, 2> fallback) {
    if (!has(option)) return fallback;
    const QStringList parts = value(option).split(QLatin1Char(','));
    std::array<int, 2> p{};
    // The count is tested first: when it is wrong the loop does not run, and no part is read that
    // is not there.
    bool ok = parts.size() == 2;
    for (int k = 0; ok && k < 2; ++k) {
      const TConverted<int> n = textToInt(parts[k]);
      ok = n.ok() && *n.value >= 1 && *n.value <= 4;
      if (ok) p[std::size_t(k)] = *n.value;
    }
    // "1,5" has failed the range test by now, while "2,2" passes it and is caught by the
    // comparison.
    if (!ok || p[0] == p[1]) {
      fail(option + QStringLiteral(" needs two different components from 1 to 4, as in 1,2"));
      return std::nullopt;
    }
    return p;
  }

  bool chooseComponents() {
    // A choice that does not make the writer's components is refused by the writer itself.
    const std::vector<int> components = compositionComponents(m_file, m_choice);
    if (m_writer == TResWriter::Ternary && components.size() == 3) {
      m_ternary.accepted = true;
      m_ternary.divideBySum = has(QStringLiteral("--divide-by-sum"));
      // The components in their given order are the default corners; --corners replaces them.
      for (std::size_t k = 0; k < 3; ++k) m_ternary.rows[k] = components[k];
      if (has(QStringLiteral("--corners"))) {
        const QStringList parts = value(QStringLiteral("--corners")).split(QLatin1Char(','));
        if (parts.size() != 3) return fail(QStringLiteral("--corners needs three components, as in 1,2,3"));
        for (std::size_t k = 0; k < 3; ++k) {
          const std::vector<int> named = rowsNamed(parts[int(k)].trimmed(), components);
          // A caption shared by two components names neither of them; such a corner has to be
          // given by its "#".
          if (named.size() != 1)
            return fail(QStringLiteral("--corners: ") + quoted(parts[int(k)].trimmed()) +
                        QStringLiteral(" is no component; the components are ") + rowList(components));
          m_ternary.rows[k] = named.front();
        }
        // The lookup accepts the same component for two corners, so the three are compared once
        // all are known.
        const auto& r = m_ternary.rows;
        if (r[0] == r[1] || r[0] == r[2] || r[1] == r[2])
          return fail(QStringLiteral("--corners needs three different components"));
      }
    }
    if (m_writer == TResWriter::Reciprocal && components.size() == 4) {
      std::array<double, 4> m{1, 1, 1, 1};
      if (has(QStringLiteral("--multiplicators"))) {
        const QStringList parts = value(QStringLiteral("--multiplicators")).split(QLatin1Char(','));
        bool ok = parts.size() == 4;
        for (int k = 0; ok && k < 4; ++k) {
          const TConverted<double> v = textToFloat(parts[k]);
          // Zero, negative values and NaN all fail this comparison.
          ok = v.ok() && *v.value > 0;
          if (ok) m[std::size_t(k)] = *v.value;
        }
        if (!ok) return fail(QStringLiteral("--multiplicators needs four positive numbers, as in 1,1,2,2"));
      }
      const std::optional<std::array<int, 2>> x = pair(QStringLiteral("--x-pair"), {1, 2});
      if (!x) return false;
      const std::optional<std::array<int, 2>> y = pair(QStringLiteral("--y-pair"), {1, 3});
      if (!y) return false;
      m_reciprocal.accepted = true;
      m_reciprocal.multiplicators = m;
      for (std::size_t axis = 0; axis < 2; ++axis)
        for (std::size_t i = 0; i < 2; ++i) {
          // Pair numbers count from 1, indexes from 0. With --x-pair 1,3 and multiplicators
          // 1,1,2,2 the x axis gets components[0] with factor 1 and components[2] with factor 2.
          const int k = (axis == 0 ? *x : *y)[i] - 1;
          m_reciprocal.axisRows[axis][i] = components[std::size_t(k)];
          m_reciprocal.axisMultiplicators[axis][i] = m[std::size_t(k)];
        }
    }
    return true;
  }

  // Options that the chosen writer does not read are named rather than ignored.
  void noteWhatHasNoEffect() {
    QStringList unused;
    // Adds those of the names that were given on the command line, but only when used is false.
    // The conditions below must keep in step with what each writer reads.
    auto unless = [&](bool used, std::initializer_list<const char*> names) {
      if (used) return;
      for (const char* name : names)
        if (has(QLatin1String(name))) unused << QLatin1String(name);
    };
    const bool full = m_writer == TResWriter::FullTabular;
    const bool plot = m_writer == TResWriter::Fig || m_writer == TResWriter::Tabular;
    unless(plot, {"--x", "--x-function", "--x-mult", "--y-function", "--y-mult"});
    // Tests the stored kind rather than the option, so the default quantity counts when --x is
    // absent.
    unless(plot && TResFile::isSpeciesKind(m_choice.xKind), {"--x-species"});
    // --y stands apart from the other axis options because it counts as used for the composition
    // files too.
    unless(!full, {"--y"});
    unless(!full && TResFile::isSpeciesKind(m_choice.yKind), {"--select", "--major"});
    unless(m_writer == TResWriter::Fig, {"--seed"});
    unless(m_writer == TResWriter::Ternary, {"--corners", "--divide-by-sum"});
    unless(m_writer == TResWriter::Reciprocal, {"--multiplicators", "--x-pair", "--y-pair"});
    // --full turns .tab and .txt into the full table, so this remark comes for .fig, .ter and
    // .rcp.
    unless(full || m_writer == TResWriter::Tabular, {"--full"});
    for (const QString& option : unused)
      note(option + QStringLiteral(" has no effect on ") + value(QStringLiteral("--output")));
  }

  const TCommandLine& m_options;
  QTextStream& m_err;
  QString m_out;
  TResWriter m_writer = TResWriter::Fig;
  std::uint32_t m_seed = 0;
  TResFile m_file;
  TResChoice m_choice;
  TTernaryComponentsAnswer m_ternary;
  TReciprocalComponentsAnswer m_reciprocal;
};

}  // namespace

int writeResultOutput(const TCommandLine& options, const QString& startDirectory, QTextStream& err) {
  return TResultsCommand(options, err).run(startDirectory);
}
