#pragma once
// TResFile: a result file of the equilibrium module, held whole as its lines, exactly as read
// (Windows-1252; a line ends with CR LF, a lone LF or a lone CR). Only the header numbers are
// taken at load time: the counts, the version and the unit codes. Every value is cut out of the
// fixed columns of a line when it is asked for, and converted then; a field that does not
// convert, or an index out of range, gives the getter's default (1e-75 for activities, 0 for
// every other value), so every value a getter answers is finite.
//
// Reading also lays out, as plain data, what the post-processor window shows: the calculation
// details (hour, date, version, options, the Reactants and Final Conditions panes with the font
// of each line), the species tree and the rows of the Y list. A read either succeeds whole or
// leaves an empty model with the reason in refusal(); read into a fresh model and keep the old
// one until the read succeeds.
//
// Columns are counted from 1. A field of width w at column c is the characters c .. c+w-1 with
// blanks trimmed at both ends; a line too short for it gives a shorter or empty field.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

#include "objects/GFont.h"

class TResFile {
 public:
  // Version 3.0499 and below: layout A (3 fields a species block, names 15 wide, no mole
  // fractions or weight percents of their own); above it layout B (5 fields, names 29 wide).
  enum class TLayout { A, B };
  enum class TIcon { None, Gas, Solution };

  struct TPaneLine {
    QString text;
    TGFont font;  // name, size, styles and colour; the rest as a fresh TGFont
  };
  struct TTreeNode {
    QString text;
    int solutionIndex = 0;  // the species' solution (1-based); 0 for nodes that carry none
    TIcon icon = TIcon::None;
    std::vector<TTreeNode> children;
  };
  struct TYRow {
    QString caption;
    int number = 0;  // the species number, the "#" column
    QString state;   // the solution's name, "Pure" or "Solution"
    int solutionIndex = -1;  // -1: none (pure species and solution totals)
    TIcon icon = TIcon::None;
  };
  struct TRange {
    double min = 0;
    double max = 0;
  };

  // The variable kinds of the axis lists (0 "Alpha" .. 17 "Page"); kinds 4 to 9 are the species
  // kinds, which need a species number and a solution index.
  static constexpr int kKindCount = 18;
  static QString kindText(int kind);
  static bool isSpeciesKind(int kind) { return kind >= 4 && kind <= 9; }

  TResFile() = default;

  // Reads the named file. A device, a pipe or a folder is refused before it is opened. The
  // reading reports "Reading " + the file name with the share of its bytes read; a Cancel is a
  // refusal "Reading cancelled", which the callers do not show.
  bool readFile(const QString& fileName);
  // Reads file contents already in memory; name becomes the file name.
  bool readData(const QByteArray& bytes, const QString& name);
  // Why the last read failed ("no \"RESULTS\" line", "point 3 is cut short", ...); empty after
  // a read that succeeded.
  const QString& refusal() const { return m_refusal; }
  const QString& fileName() const { return m_fileName; }

  // --- The lines --------------------------------------------------------------------------
  int lineCount() const { return static_cast<int>(m_lines.size()); }
  // Line `index` (0-based) as text; empty outside the list.
  QString line(int index) const;

  // --- The header numbers -----------------------------------------------------------------
  int getNumberOfPoints() const { return m_points; }
  int getNumberOfSpecies() const { return m_species; }
  int getNumberOfPureSpecies() const { return m_pureSpecies; }
  int getNumberOfSolutions() const { return m_solutions; }
  // Species numbers run from 1 to this: the species, then one totals block per solution.
  int getNumberOfBlocks() const { return m_species + m_solutions; }
  bool isLongHeader() const { return m_solutions > 10; }
  double getFileVersion() const { return m_version; }
  TLayout getLayout() const { return m_version > 3.0499 ? TLayout::B : TLayout::A; }
  // The characters at columns 2-3, 7-9 and 13-15 of line 4, untrimmed ("TK", "ATM", "J  ").
  const QString& getTemperatureUnit() const { return m_temperatureUnit; }
  const QString& getPressureUnit() const { return m_pressureUnit; }
  const QString& getEnergyUnit() const { return m_energyUnit; }

  // --- What the window shows --------------------------------------------------------------
  // The time field followed by "h", and the date field, of line 1.
  const QString& hourText() const { return m_hour; }
  const QString& dateText() const { return m_date; }
  // "file version : " and the version field as it stands; empty without a "VERSION" line.
  const QString& versionText() const { return m_versionText; }
  // The Options list: "Options", then one entry for each option read.
  const QStringList& options() const { return m_options; }
  // The panes, each beginning with its title line (" Reactants", " Final Conditions").
  const std::vector<TPaneLine>& reactants() const { return m_reactants; }
  const std::vector<TPaneLine>& finalConditions() const { return m_finalConditions; }
  // The root "System Species" with its children "Solutions" and "Pure Species".
  const TTreeNode& tree() const { return m_tree; }
  // The rows of the Y list: the solution species, the pure species, then the solutions.
  const std::vector<TYRow>& yRows() const { return m_rows; }

  // --- The getters ------------------------------------------------------------------------
  int getSolutionNCmpnt(int i) const;
  QString getSolutionName(int i) const;
  QString getSpeciesName(int i) const;
  // 201 + (i - 1) x 15 x k with k = 3 in layout A and 5 in layout B; -1 for i below 1.
  int getSpeciesColumn(int i) const;
  // The solution (1-based) that species i belongs to; 0 for a pure species, a solution's totals
  // block or an i out of range.
  int getSpeciesSolution(int i) const;
  QString getPointLine(int p) const;
  // The point-number field (columns 9-14) holds an integer above 0.
  bool isValidPoint(int p) const;
  int validPointCount() const { return m_validCount; }

  double getAlpha(int p) const;
  double getTemperature(int p) const;
  double getPressure(int p) const;
  double getVolume(int p) const;
  double getDG(int p) const;
  double getDH(int p) const;
  double getDS(int p) const;
  double getDCp(int p) const;
  double getDV(int p) const;
  double getDU(int p) const;
  double getDA(int p) const;
  double getMoles(int p, int i) const;
  double getGrams(int p, int i) const;
  double getActivity(int p, int i) const;
  // Layout A computes both from moles and grams (solution s's species, its totals block);
  // layout B reads its own fields and does not use s.
  double getMoleFraction(int p, int i, int s) const;
  double getWeightPercent(int p, int i, int s) const;

  // --- Variables ----------------------------------------------------------------------------
  // The value of kind at point p; i and s serve the species kinds. A kind 5 whose mole
  // fraction is 0 gives 0.
  double variableValue(int kind, int p, int i, int s) const;
  // Transform 0 to 4: none, 1/v, ln(v), log10(v), exp(v). ln and log10 take 1e-70 for a value
  // that is zero or negative; a result that is not finite (1/0, exp beyond the double range)
  // is 0.
  static double transformValue(double v, int transform);
  // The smallest and largest transformed value over the valid points; none without one.
  std::optional<TRange> valueRange(int kind, int i, int s, int transform = 0) const;

 private:
  void clear();
  bool fail(const QString& reason);
  void splitLines();
  bool readCalculationDetails();
  void readDirective(int& index);
  void readOptions(QString line, int count);
  void readFinalConditions(const QString& argument, const QString& content);
  bool readResultHeader();
  bool readCounts();
  bool checkExtent();
  void buildLists();

  QByteArrayView lineBytes(int index) const;
  // The field of width w at column c (from 1) of a line, trimmed; empty where the line is short.
  static QByteArrayView field(QByteArrayView line, qint64 column, qint64 width);
  static QString fieldText(QByteArrayView line, qint64 column, qint64 width);
  // 0-based line indexes of the species names and of point p (p in range).
  int nameLineIndex() const { return m_countsLine + (isLongHeader() ? 1 : 0); }
  qint64 pointLineIndex(qint64 p) const { return m_countsLine + p + (isLongHeader() ? 2 : 1); }
  QByteArrayView pointBytes(int p) const;
  bool inRange(int p) const { return p >= 1 && p <= m_points; }
  bool inRange(int p, int i) const { return inRange(p) && i >= 1 && i <= getNumberOfBlocks(); }
  double property(int p, int columnA, int columnB) const;
  double speciesField(int p, int i, int offset, double fallback) const;
  qint64 speciesColumn(qint64 i) const;

  QByteArray m_data;
  // Each line's first byte and length in m_data, its line end left out.
  struct TSpan {
    qsizetype start;
    qsizetype size;
  };
  std::vector<TSpan> m_lines;
  QString m_fileName;
  QString m_refusal;

  int m_countsLine = -1;
  int m_points = 0;
  int m_species = 0;
  int m_pureSpecies = 0;
  int m_solutions = 0;
  double m_version = 2.1;
  QString m_temperatureUnit = QStringLiteral("TK");
  QString m_pressureUnit = QStringLiteral("ATM");
  QString m_energyUnit = QStringLiteral("J  ");
  // The first species number of solution s (index s, from 1) and the solutions' species in all.
  std::vector<int> m_firstSpecies;
  int m_solutionSpecies = 0;
  // isValidPoint of every point (index p, from 1), taken once at load.
  std::vector<bool> m_valid;
  int m_validCount = 0;
  // Layout A: the moles of solution s's species summed at every point (index p, from 1), taken
  // for a solution the first time one of its mole fractions is asked and kept: a list of many
  // species of one solution then costs one sum a point, whatever the number of species.
  double solutionMoles(int p, int s) const;
  mutable std::vector<std::vector<double>> m_solutionMoles;

  QString m_hour;
  QString m_date;
  QString m_versionText;
  QStringList m_options;
  std::vector<TPaneLine> m_reactants;
  std::vector<TPaneLine> m_finalConditions;
  TTreeNode m_tree;
  std::vector<TYRow> m_rows;
};

// The next quoted token of a directive line, cut off its front: blanks are trimmed; a line that
// then begins with a single quote gives the characters up to the next one (or the end), and the
// rest is trimmed again; any other line gives an empty token and stays as it is. *quoted tells
// which of the two it was.
QString nextQuotedToken(QString& line, bool* quoted = nullptr);

// a / b, or none when b is 0 or the quotient is not finite: the fractions and shares of the
// results that may divide by a zero total.
std::optional<double> finiteQuotient(double a, double b);

// The Min and Max texts of the Y list and the listing: the exponent form with 10 significant
// digits and 2 exponent digits ("1.234567890E-03"); "-" for both without a range.
std::pair<QString, QString> rangeTexts(const std::optional<TResFile::TRange>& range);
