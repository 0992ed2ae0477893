#pragma once
// TFormRES: the result-file post-processor window. The main window makes one at start and keeps
// it: it names a result file (setFilename), loads it (loadFile), shows the window modally and
// then asks getFilename for the file to open next, which "&Close" empties. Loading reads into a
// fresh model (document/res/ResFile.h) and keeps it only when the read succeeds, so a file that
// cannot be read leaves the loaded one, its details and its lists as they were.
//
// The window shows the calculation details (hour, date, version, options, the Reactants and
// Final Conditions panes) and two tabs: the Y axis's variable, function, factor and major-species
// preselection over the Y list with the Min and Max of each row, and the X axis's variable,
// function and factor beside the species tree. "Save as..." writes a figure or a table
// (document/res/ResWriters.h) from what the window shows; "&Send to figure" writes and closes,
// leaving the written file's name for the main window.

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

#include "document/res/ResFile.h"
#include "document/res/ResWriters.h"

class QMenu;
class QMenuBar;
class QTextEdit;
class QTreeWidgetItem;

namespace Ui {
class TFormRES;
}

class TFormRES : public QDialog {
  Q_OBJECT

 public:
  // The item data of the tree and the Y list: the solution index (tree: 0 for none; list: -1)
  // and the icon (TResFile::TIcon as an int).
  static constexpr int kSolutionIndexRole = Qt::UserRole;
  static constexpr int kIconRole = Qt::UserRole + 1;
  // The Y list's item data: the row's index in TResFile::yRows().
  static constexpr int kRowRole = Qt::UserRole + 2;

  explicit TFormRES(QWidget* parent = nullptr);
  ~TFormRES() override;

  // The component choosers of the composition files, given the window as parent; unset, the
  // "Ternary Components" and "Reciprocal Components" dialogs themselves.
  using TTernaryHook = std::function<TTernaryComponentsAnswer(QWidget*, const TComponentsRequest&)>;
  using TReciprocalHook = std::function<TReciprocalComponentsAnswer(QWidget*, const TComponentsRequest&)>;
  void setComponentChoosers(TTernaryHook ternary, TReciprocalHook reciprocal);
  // The seed of the next FIG's colours; unset, the clock's.
  void setColourSeed(std::optional<std::uint32_t> seed) { m_seed = seed; }

  // Keeps the trimmed name and shows it in the status bar's second panel.
  void setFilename(const QString& name);
  const QString& getFilename() const { return fileName; }
  // Reads the named file; on success it becomes the window's model, the details and lists are
  // filled and the Min and Max columns computed. False leaves everything as it was, with the
  // reason in loadError().
  bool loadFile();
  const QString& loadError() const { return m_loadError; }
  // Fill the details group, then the species tree and the Y list, from the loaded model; false
  // before a file was loaded.
  bool readCalculationDetails();
  bool readResultHeader();
  // The Min and Max columns of every row for the Y variable and function, and the major-species
  // preselection; the list and its controls are enabled for the species kinds only.
  void refreshSpeciesList();
  // The title of axis 1 (X, naming the "Selected Species"), 2 (Y) or 99 (the series named).
  QString getAxisTitle(int axis, int kind, const QString& seriesName = QString()) const;
  // Checks ("ALL") every row, or ("GROUP") every highlighted row, or unchecks them.
  void checkItems(const QString& which, bool check);
  static int parseSpeciesNumber(const QString& text) { return ::parseSpeciesNumber(text); }
  // The choice record of what the window shows; a selected tree node at level 2 or deeper of a
  // species kind on X also becomes the "Selected Species".
  TResChoice currentChoice();
  // The sort key of the Y list, "MAX" or "IDX".
  const QString& sortKey() const { return m_sortKey; }
  void setSortKey(const QString& key) { m_sortKey = key; }
  // Sorts the Y list by the sort key.
  void sortListViewY();
  // Negative: a before b, by the sort key (document/res/ResWriters.h compareYRows).
  int ListViewYCompare(const QTreeWidgetItem* a, const QTreeWidgetItem* b) const;
  // Asks for the target file and writes through the chosen filter's writer; the close-after-save
  // flag tells whether it went through.
  void FileSaveClick();
  // Saves the output lines under the target file when there is more than one; that file becomes
  // the window's file name. False after "Error creating FIG file in TFormRES.wrtieFile".
  bool wrtieFile();
  bool closeAfterSave() const { return m_closeAfterSave; }

  int getSolutionNCmpnt(int i) const { return m_res.getSolutionNCmpnt(i); }
  QString getSolutionName(int i) const { return m_res.getSolutionName(i); }
  QString getSpeciesName(int i) const { return m_res.getSpeciesName(i); }
  int getSpeciesColumn(int i) const { return m_res.getSpeciesColumn(i); }
  QString getPointLine(int p) const { return m_res.getPointLine(p); }
  bool isValidPoint(int p) const { return m_res.isValidPoint(p); }
  double getAlpha(int p) const { return m_res.getAlpha(p); }
  double getTemperature(int p) const { return m_res.getTemperature(p); }
  double getPressure(int p) const { return m_res.getPressure(p); }
  double getVolume(int p) const { return m_res.getVolume(p); }
  double getDG(int p) const { return m_res.getDG(p); }
  double getDH(int p) const { return m_res.getDH(p); }
  double getDS(int p) const { return m_res.getDS(p); }
  double getDCp(int p) const { return m_res.getDCp(p); }
  double getDV(int p) const { return m_res.getDV(p); }
  double getDU(int p) const { return m_res.getDU(p); }
  double getDA(int p) const { return m_res.getDA(p); }
  double getMoles(int p, int i) const { return m_res.getMoles(p, i); }
  double getGrams(int p, int i) const { return m_res.getGrams(p, i); }
  double getActivity(int p, int i) const { return m_res.getActivity(p, i); }
  double getMoleFraction(int p, int i, int s) const { return m_res.getMoleFraction(p, i, s); }
  double getWeightPercent(int p, int i, int s) const { return m_res.getWeightPercent(p, i, s); }

  // The status bar's panels: 0 "Kalvio", 1 the file name.
  QString statusText(int panel) const;

  QMenuBar* MenuBarRES = nullptr;
  QMenu* MenuFile = nullptr;

 public slots:
  // Asks for another result file; one that cannot be read is reported and the loaded one stays.
  void FileOpenClick();
  void FileSaveAsClick();
  // Saves, and closes the window when the save went through.
  void FileExportCloseClick();
  // The X variable or function changed: the tree and its fields follow the kind.
  void ComboBoxXAxisChange();
  // The Y variable or function changed: the list is refreshed; a failure shows "** " and why.
  void ComboBoxYAxisChange();
  // The preselected number or its check box changed.
  void EditMajorChange();
  // The tree node's text becomes the "Selected Species".
  void TreeViewXClick();
  // min. and max. of the node for the X variable and function.
  void TreeViewXChange();
  void BitBtnSelectAllClick() { checkItems(QStringLiteral("ALL"), true); }
  void BitBtnSelectGroupClick() { checkItems(QStringLiteral("GROUP"), true); }
  void BitBtnUnselectClick() { checkItems(QStringLiteral("ALL"), false); }
  void BitBtnUnselectGroupClick() { checkItems(QStringLiteral("GROUP"), false); }
  // Empties the file name, so that the main window opens nothing, and closes.
  void FileCloseClick();

 private:
  static void showPane(QTextEdit* pane, const std::vector<TResFile::TPaneLine>& lines);
  static QTreeWidgetItem* treeItem(const TResFile::TTreeNode& node);
  static int treeLevel(const QTreeWidgetItem* item);
  std::optional<QStringList> runWriter(int filterIndex, const TResChoice& choice);
  void enableYControls(bool enabled);
  void enableXControls(bool enabled);

  std::unique_ptr<Ui::TFormRES> ui;
  TResFile m_res;
  bool m_loaded = false;
  QString fileName = QStringLiteral("c:\\orvexwin\\stav0000.res");
  QString m_loadError;
  QString m_sortKey = QStringLiteral("MAX");
  bool m_closeAfterSave = false;
  QStringList m_outputLines;
  QString m_targetFile;
  TTernaryHook m_ternaryHook;
  TReciprocalHook m_reciprocalHook;
  std::optional<std::uint32_t> m_seed;
};
