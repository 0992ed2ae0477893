#pragma once
// TFormRES: the result-file post-processor window. The main window makes one at start and keeps
// it: it names a result file (setFilename), loads it (loadFile), shows the window modally and
// then asks getFilename for the file to open next, which "&Close" empties. Loading reads into a
// fresh model (document/res/ResFile.h) and keeps it only when the read succeeds, so a file that
// cannot be read leaves the loaded one, its details and its lists as they were.
//
// The window shows the calculation details (hour, date, version, options, the Reactants and
// Final Conditions panes), the Y list with the Min and Max of each row for the list's starting
// choice (activity, untransformed) and the species tree of the X axis.

#include <QDialog>
#include <QString>

#include <memory>

#include "document/res/ResFile.h"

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

  explicit TFormRES(QWidget* parent = nullptr);
  ~TFormRES() override;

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
  // The Min and Max columns of every row for the list's starting choice.
  void refreshSpeciesList();

  const TResFile& resFile() const { return m_res; }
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
  // The writers of figures and tables come with their own work; until then these do nothing.
  void FileSaveAsClick();
  void FileExportCloseClick();
  // Empties the file name, so that the main window opens nothing, and closes.
  void FileCloseClick();

 private:
  static void showPane(QTextEdit* pane, const std::vector<TResFile::TPaneLine>& lines);
  static QTreeWidgetItem* treeItem(const TResFile::TTreeNode& node);

  std::unique_ptr<Ui::TFormRES> ui;
  TResFile m_res;
  bool m_loaded = false;
  QString fileName = QStringLiteral("c:\\orvexwin\\stav0000.res");
  QString m_loadError;
  // The Y list's starting choice: "Activity (a[i])" with function "Y".
  int m_yKind = 4;
  int m_yTransform = 0;
};
