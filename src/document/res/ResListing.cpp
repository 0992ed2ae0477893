/*
 * Lists a result file as plain text lines, with tabs between the cells of its two tables. Control
 * starts at the command's entry function, which reads into a fresh model and asks for the lines
 * once that read has succeeded, so a failed read leaves the output stream untouched and gives
 * status 1. The lines come from the model's getters and from ranges over its valid points; nothing
 * is computed here beyond choosing which kinds and rows to ask for.
 */
#include "document/res/ResListing.h"

#include "platform/Messages.h"
#include "platform/Numbers.h"

namespace {

// Walks the tree depth first, a node before its children, and indents by two blanks a level: the
// root at level 0 has none, a grandchild has four.
void addTree(QStringList& out, const TResFile::TTreeNode& node, int level) {
  out << QString(2 * level, QLatin1Char(' ')) + node.text;
  for (const TResFile::TTreeNode& child : node.children) addTree(out, child, level + 1);
}

QString tabbed(const QStringList& cells) { return cells.join(QLatin1Char('\t')); }

}  // namespace

QStringList resultListing(const TResFile& file, const QString& path) {
  QStringList out;
  out << QStringLiteral("File: ") + path;
  out << QStringLiteral("Calculation performed: ") + file.hourText() + QLatin1Char(' ') + file.dateText();
  out << QStringLiteral("Version: ") + generalFloat(file.getFileVersion()) +
             (file.getLayout() == TResFile::TLayout::A ? QStringLiteral(" (layout A)") : QStringLiteral(" (layout B)"));
  out << QStringLiteral("Units: ") + QStringList{file.getTemperatureUnit().trimmed(), file.getPressureUnit().trimmed(),
                                                 file.getEnergyUnit().trimmed()}
                                         .join(QLatin1Char(' '));
  out << QStringLiteral("Points: %1 (%2 valid)").arg(file.getNumberOfPoints()).arg(file.validPointCount());
  // Entry 0 of the options is their title, so the listing starts at entry 1; the two panes below
  // skip their title line the same way, and an empty pane gives no lines.
  for (const QString& option : file.options().mid(1)) out << QStringLiteral("Option: ") + option;
  for (std::size_t k = 1; k < file.reactants().size(); ++k)
    out << QStringLiteral("Reactants: ") + file.reactants()[k].text;
  for (std::size_t k = 1; k < file.finalConditions().size(); ++k)
    out << QStringLiteral("Final Conditions: ") + file.finalConditions()[k].text;
  addTree(out, file.tree(), 0);

  out << tabbed({QStringLiteral("Quantity"), QStringLiteral("Min"), QStringLiteral("Max")});
  // Kinds 4 to 9 need a species and go to the second table; 17, the page, is left out. The kinds
  // here do not use a species or solution, hence the two zeros.
  for (int kind : {0, 1, 2, 3, 10, 11, 12, 13, 14, 15, 16}) {
    const auto [min, max] = rangeTexts(file.valueRange(kind, 0, 0));
    out << tabbed({TResFile::kindText(kind), min, max});
  }

  // The rows stand in "#" order already: the running species number only grows.
  out << tabbed({QStringLiteral("Species / Solutions"), QStringLiteral("#"), QStringLiteral("State"),
                 QStringLiteral("Quantity"), QStringLiteral("Min"), QStringLiteral("Max")});
  for (const TResFile::TYRow& row : file.yRows()) {
    // Pure species and solution totals carry -1, which becomes 0, the value for "no solution".
    const int s = row.solutionIndex > 0 ? row.solutionIndex : 0;
    for (int kind = 4; kind <= 9; ++kind) {
      const auto [min, max] = rangeTexts(file.valueRange(kind, row.number, s));
      out << tabbed({row.caption, QString::number(row.number), row.state, TResFile::kindText(kind), min, max});
    }
  }
  return out;
}

bool readResultFileReporting(const QString& in, TResFile& file, QTextStream& err) {
  if (file.readFile(in)) return true;
  showWarning(QStringLiteral("Unable to read input file correctly."));
  err << "plexa: " << in << ": " << file.refusal() << '\n';
  err.flush();
  return false;
}

int listResultFile(const QString& in, QTextStream& out, QTextStream& err) {
  TResFile file;
  if (!readResultFileReporting(in, file, err)) return 1;
  for (const QString& line : resultListing(file, in)) out << line << '\n';
  out.flush();
  return 0;
}
