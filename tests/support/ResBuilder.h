#pragma once
// Builds result files for the tests, field by field: every number and name is put at the column
// the format gives it, so that a test states what a file holds and changes only what it shows.
//
//   TResBuilder b;                                 // layout A, 3 points
//   b.solutions = {{"GAS", {"O2", "CO"}}, {"LIQUID", {"Fe", "C"}}};
//   b.pureSpecies = {"C(gr)"};
//   b.species = [](int p, int i, int offset) { return QString::number(p * i + offset); };
//   QStringList lines = b.lines();                 // edit them, then join
//   QByteArray bytes = b.bytes();
//
// Header only (Qt only), so that every test program may include it.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

struct TResSolutionSpec {
  QString name;
  QStringList species;
};

class TResBuilder {
 public:
  // Puts text right-aligned (or left-aligned) into the field of width w at column c (from 1),
  // filling the line with blanks up to the field's end.
  static void put(QString& line, int column, int width, const QString& text, bool left = false) {
    if (line.size() < column - 1 + width) line = line.leftJustified(column - 1 + width, QLatin1Char(' '));
    const QString cell = left ? text.leftJustified(width, QLatin1Char(' '), true)
                              : text.rightJustified(width, QLatin1Char(' '), true);
    line.replace(column - 1, width, cell);
  }

  static constexpr int kColumnsA[11] = {16, 31, 46, 61, 76, 91, 106, 121, 136, 151, 166};
  static constexpr int kColumnsB[10] = {16, 31, 46, 61, 76, 91, 106, 121, 136, 151};

  bool layoutB = false;
  QString time = QStringLiteral("10:15:30");
  QString date = QStringLiteral("2024-03-12");
  QString unitsLine = QStringLiteral("'TK' 'ATM' 'J  '");
  // The field of the "VERSION" line; none: "2.1" in layout A and "3.1" in layout B.
  std::optional<QString> versionField;
  bool withVersionLine = true;
  // The lines between the units line and "ENDF": directives and their content lines.
  QStringList directiveLines;
  std::vector<TResSolutionSpec> solutions = {{QStringLiteral("GAS"), {QStringLiteral("O2"), QStringLiteral("CO")}},
                                             {QStringLiteral("LIQUID"), {QStringLiteral("Fe"), QStringLiteral("C")}}};
  QStringList pureSpecies = {QStringLiteral("C(gr)")};
  int points = 3;
  // The counts line's number of species; none: the solutions' species and the pure species.
  std::optional<int> speciesCountOverride;
  // The point-number field of point p.
  std::function<QString(int p)> pointNumber = [](int p) { return QString::number(p); };
  // The field of property column c at point p: p * 1000 + c unless a test says otherwise.
  std::function<QString(int p, int column)> property = [](int p, int column) {
    return QString::number(p * 1000 + column);
  };
  // The field at offset (0, 15, 30, 45, 60) of block i at point p: "p.iiio", o = offset / 15.
  std::function<QString(int p, int i, int offset)> species = [](int p, int i, int offset) {
    return QStringLiteral("%1.%2%3").arg(p).arg(i, 3, 10, QLatin1Char('0')).arg(offset / 15);
  };

  int speciesCount() const {
    if (speciesCountOverride) return *speciesCountOverride;
    int n = static_cast<int>(pureSpecies.size());
    for (const TResSolutionSpec& s : solutions) n += static_cast<int>(s.species.size());
    return n;
  }
  int blockCount() const { return speciesCount() + static_cast<int>(solutions.size()); }
  int blockWidth() const { return layoutB ? 75 : 45; }
  int blockColumn(int i) const { return 201 + (i - 1) * blockWidth(); }
  // The 0-based index of the counts line and of point p's line in lines().
  int countsLineIndex() const { return 5 + static_cast<int>(directiveLines.size()) + (withVersionLine ? 1 : 0) + 1; }
  int pointLineIndex(int p) const { return countsLineIndex() + p + (solutions.size() > 10 ? 2 : 1); }

  // The names in species-number order.
  QStringList speciesNames() const {
    QStringList names;
    for (const TResSolutionSpec& s : solutions) names += s.species;
    return names + pureSpecies;
  }

  QString countsLine() const {
    QString line = QStringLiteral("NUMBERS");
    put(line, 8, 7, QString::number(points));
    put(line, 15, 5, QString::number(speciesCount()));
    put(line, 20, 5, QString::number(pureSpecies.size()));
    put(line, 25, 5, QString::number(solutions.size()));
    for (int s = 1; s <= static_cast<int>(solutions.size()); ++s) {
      put(line, 15 * s + 17, 3, QString::number(solutions[std::size_t(s - 1)].species.size()));
      put(line, 15 * s + 20, 12, solutions[std::size_t(s - 1)].name, true);
    }
    return line;
  }

  void putNames(QString& line) const {
    const QStringList names = speciesNames();
    for (int i = 1; i <= static_cast<int>(names.size()); ++i)
      put(line, blockColumn(i), layoutB ? 29 : 15, names[i - 1], true);
  }

  QString pointLine(int p) const {
    QString line = QStringLiteral("POINT");
    put(line, 9, 6, pointNumber(p));
    if (layoutB)
      for (int c : kColumnsB) put(line, c, 14, property(p, c));
    else
      for (int c : kColumnsA) put(line, c, 14, property(p, c));
    const int fields = layoutB ? 5 : 3;
    for (int i = 1; i <= blockCount(); ++i)
      for (int f = 0; f < fields; ++f) put(line, blockColumn(i) + 15 * f, 15, species(p, i, 15 * f));
    return line;
  }

  QStringList lines() const {
    QStringList out;
    QString first = QStringLiteral("FILE");
    put(first, 10, 10, time, true);
    put(first, 20, 12, date, true);
    out << first << QStringLiteral("Stavon equilibrium results") << QStringLiteral("'TITLE' 'built for a test'")
        << unitsLine;
    out += directiveLines;
    out << QStringLiteral("ENDF");
    if (withVersionLine) {
      QString version = QStringLiteral("VERSION");
      put(version, 8, 10, versionField.value_or(layoutB ? QStringLiteral("3.1") : QStringLiteral("2.1")), true);
      out << version;
    }
    out << QStringLiteral("RESULTS");
    QString counts = countsLine();
    if (solutions.size() > 10) {
      out << counts;
      QString names;
      putNames(names);
      out << names;
    } else {
      putNames(counts);
      out << counts;
    }
    out << QStringLiteral("   point      Alpha          T              P");
    for (int p = 1; p <= points; ++p) out << pointLine(p);
    return out;
  }

  static QByteArray join(const QStringList& lines, const char* lineEnd = "\r\n") {
    QByteArray out;
    for (const QString& line : lines) out += line.toLatin1() + lineEnd;
    return out;
  }
  QByteArray bytes(const char* lineEnd = "\r\n") const { return join(lines(), lineEnd); }
};
