#pragma once
// The figures and tables a result file becomes: a FIG file with one curve per series, a tabular
// file, a full tabular file of every property and species, and the ternary (.ter) and reciprocal
// (.rcp) composition files. The writers make no widgets: each takes the model and a choice record,
// which the post-processor window and the command line build alike, and answers the output lines,
// or nothing after it has shown why (through the installed message boxes). saveResultLines then
// writes the lines in Windows-1252 with CR LF.
//
// Numbers take the exponent form with 12 significant digits and 3 exponent digits
// ("-6.02214076000E+023"); a table cell takes more digits, up to 17, where 12 would not read
// back as the same number.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "document/res/ResComponents.h"
#include "document/res/ResFile.h"

// The node of the species tree chosen for a species kind on X.
struct TResXNode {
  int number = -1;  // parseSpeciesNumber of its text
  QString text;     // its whole text, "(5)   CO"; the "Selected Species" of the titles
  int solutionIndex = 0;
};

// What to plot: the variable kind (0 "Alpha" .. 17 "Page"), the transform (0 none, 1 1/x, 2 ln,
// 3 log10, 4 exp) and the "Mult." text of each axis, the tree node of a species kind on X (none
// when no node at level 2 or deeper is selected) and the checked rows of the Y list, as indexes
// into TResFile::yRows(), in list order.
struct TResChoice {
  int xKind = 0;
  int xTransform = 0;
  QString xFactor = QStringLiteral("1");
  int yKind = 4;
  int yTransform = 0;
  QString yFactor = QStringLiteral("1");
  std::optional<TResXNode> xNode;
  std::vector<int> rows;
};

// The writers as the save dialog's filters number them.
enum class TResWriter { Fig = 1, Tabular = 2, Ternary = 3, Reciprocal = 4, FullTabular = 5 };

// The texts of the function lists: "X", "1/X", "ln(X)", "log10(X)", "exp(X)" (axis 'X' or 'Y').
QStringList functionTexts(QChar axis);

// The number between "(" and ")" at the start of a tree node's text; -1 for any other text.
int parseSpeciesNumber(const QString& text);

// A text bound for a record: control characters (tabs and line ends included) become blanks, so
// that a name can neither split a record nor shift a table's columns.
QString recordText(const QString& text);

// The title of an axis (1 X, 2 Y) or of one series (99) for a kind, with label markup: "T(K)",
// "a{(5)   CO}", "wt% Fe". Axis 1 names the X node's text, axis 99 the series name; the titles
// of axes 1 and 2 end with " x " and the axis factor when it differs from 1 by more than 1e-5.
QString getAxisTitle(const TResFile& file, const TResChoice& choice, int axis, int kind,
                     const QString& seriesName = QString());
// The same title decorated by the transform: "(t)}-1{", "ln(t)", "log{10}(t)", "exp(t)". The
// factor stands outside, "ln(T(K)) x 2", as the values are the transformed ones multiplied.
QString decoratedAxisTitle(const TResFile& file, const TResChoice& choice, int axis, int kind, int transform,
                           const QString& seriesName = QString());

// The Min and Max texts of every row of the Y list (in yRows() order) for a kind and transform,
// as the list shows them: over the valid points, without factor.
std::vector<std::pair<QString, QString>> yListRangeTexts(const TResFile& file, int kind, int transform);
// The order of the Y list's rows by a sort key: "MAX" puts the larger "Max" first (a text that
// is no number counts as -1e300), "IDX" the smaller "#" (no number counts as 0); any other key
// keeps the order. Negative: a first; positive: b first; 0: equal.
int compareYRows(const QString& key, const QString& maxA, const QString& numberA, const QString& maxB,
                 const QString& numberB);
// The rows that "Select Major Species" with n checks for a species kind: the n largest "Max",
// in "#" order.
std::vector<int> majorRows(const TResFile& file, int kind, int transform, int n);

// The rows that make the components of a composition file: the checked rows of the solution of
// the first checked row that has one (solution index of at least 1), in list order.
std::vector<int> compositionComponents(const TResFile& file, const TResChoice& choice);

using TTernaryChooser = std::function<TTernaryComponentsAnswer(const TComponentsRequest&)>;
using TReciprocalChooser = std::function<TReciprocalComponentsAnswer(const TComponentsRequest&)>;

// The five writers. Nothing answered: refused, after the message.
// The colours of series 2 and after come from a generator seeded once with `seed`.
std::optional<QStringList> writeFigFile(const TResFile& file, const TResChoice& choice, std::uint32_t seed);
std::optional<QStringList> writeTabularFile(const TResFile& file, const TResChoice& choice);
std::optional<QStringList> writeFullTabularFile(const TResFile& file);
std::optional<QStringList> writeTernaryFile(const TResFile& file, const TResChoice& choice,
                                            const TTernaryChooser& choose);
std::optional<QStringList> writeReciprocalFile(const TResFile& file, const TResChoice& choice,
                                               const TReciprocalChooser& choose);

// Writes the lines, each ending CR LF, in Windows-1252, through the safe writer: a failed write
// leaves the old file whole. False with "Cannot write file "NAME": REASON" in *error. The
// writing reports "Writing " + the file name by lines written; a Cancel leaves the old file
// whole too, with "Writing cancelled" in *error.
bool saveResultLines(const QString& fileName, const QStringList& lines, QString* error = nullptr);
