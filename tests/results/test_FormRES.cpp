// The post-processor window, driven offscreen by its control names: the details group and its
// panes, the species tree with its icons, the Y list with Min and Max, the status bar, and the
// File menu's Open (scripted picker), Close and the two entries that wait for the writers.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTreeWidget>

#include <ostream>

#include "results/form_RES.h"
#include "support/ResBuilder.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPickers.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kLayoutA = QStringLiteral(PLEXA_TEST_DATA "/res_layout_a_gas_liquid_pure.res");

class FormRES : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }

  template <class T>
  T* control(const char* name) {
    T* w = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }

  bool load(const QString& path) {
    form.setFilename(path);
    return form.loadFile();
  }

  QStringList rowTexts(int column) {
    QStringList out;
    QTreeWidget* list = control<QTreeWidget>("ListViewY");
    for (int k = 0; k < list->topLevelItemCount(); ++k) out << list->topLevelItem(k)->text(column);
    return out;
  }

  static QStringList treeTexts(QTreeWidgetItem* item, int level = 0) {
    QStringList out{QString(2 * level, QLatin1Char(' ')) + item->text(0)};
    for (int k = 0; k < item->childCount(); ++k) out += treeTexts(item->child(k), level + 1);
    return out;
  }

  static QStringList paneLines(QTextEdit* pane) {
    QStringList out;
    for (QTextBlock b = pane->document()->begin(); b.isValid(); b = b.next()) out << b.text();
    return out;
  }

  TMessageScope msgs;
  TPickerScope pickers;
  QTemporaryDir dir;
  TFormRES form;
};

}  // namespace

TEST_F(FormRES, CaptionStatusBarTabsAndColumns) {
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Plexa : Stavon Result File PostProcessor"));
  EXPECT_EQ(form.statusText(0), QStringLiteral("Kalvio"));
  EXPECT_EQ(control<QLabel>("StatusPanelRES0")->text(), QStringLiteral("Kalvio"));
  form.setFilename(QStringLiteral("  /data/run 1.res  "));
  EXPECT_EQ(form.getFilename(), QStringLiteral("/data/run 1.res"));
  EXPECT_EQ(form.statusText(1), QStringLiteral("/data/run 1.res"));

  QTabWidget* tabs = control<QTabWidget>("PageControlAxis");
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->widget(0)->objectName(), QStringLiteral("TabSheetY"));
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("Y-Axis"));
  EXPECT_EQ(tabs->widget(1)->objectName(), QStringLiteral("TabSheetX"));
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("X-Axis"));
  QTreeWidget* list = control<QTreeWidget>("ListViewY");
  EXPECT_EQ(list->parentWidget(), tabs->widget(0));
  EXPECT_EQ(control<QTreeWidget>("TreeViewX")->parentWidget(), tabs->widget(1));
  QStringList heads;
  for (int c = 0; c < list->columnCount(); ++c) heads << list->headerItem()->text(c);
  EXPECT_EQ(heads, (QStringList{"Species / Solutions", "#", "State", "Min", "Max"}));
  EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
  EXPECT_TRUE(control<QTextEdit>("RichEditReactants")->isReadOnly());
  EXPECT_TRUE(control<QTextEdit>("RichEditFinal")->isReadOnly());
  EXPECT_NE(control<QLabel>("LabelHour")->parentWidget(), nullptr);
  EXPECT_EQ(control<QLabel>("LabelCalculation")->text(), QStringLiteral("Calculation performed"));
}

TEST_F(FormRES, TheFileMenuWithItsCaptionsAndHints) {
  struct Entry {
    const char* name;
    const char* caption;
    const char* hint;
  } const entries[] = {{"FileOpen", "&Open...", "Open a new *.RES file"},
                       {"FileSaveAs", "Save as...", "Save file as"},
                       {"FileExportClose", "&Send to figure", "Close and save data"},
                       {"FileClose", "&Close", "Close without saving"}};
  QMenu* file = control<QMenu>("MenuFile");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->title(), QStringLiteral("&File"));
  QStringList inMenu;
  for (QAction* a : file->actions())
    if (!a->isSeparator()) inMenu << a->objectName();
  EXPECT_EQ(inMenu, (QStringList{"FileOpen", "FileSaveAs", "FileExportClose", "FileClose"}));
  for (const Entry& e : entries) {
    QAction* a = control<QAction>(e.name);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), QLatin1String(e.caption)) << e.name;
    EXPECT_EQ(a->statusTip(), QLatin1String(e.hint)) << e.name;
    EXPECT_EQ(a->toolTip(), QLatin1String(e.hint)) << e.name;
  }
}

TEST_F(FormRES, LoadingFillsTheDetails) {
  TResBuilder b;
  b.directiveLines = {QStringLiteral("'O' '3'"),  QStringLiteral("'LIM' '300' '2000' '1' '10' '0' '5'"),
                      QStringLiteral("'R' ''"),   QStringLiteral("  1 Fe + 0.1 C  "),
                      QStringLiteral("'I' ''"),   QStringLiteral("amounts in mol"),
                      QStringLiteral("'F' 'WIN'"), QStringLiteral("'T' '1000' 'P' '1'"),
                      QStringLiteral("'F' 'FLINE'"), QStringLiteral("----")};
  ASSERT_TRUE(load(write(QStringLiteral("details.res"), b.bytes()))) << form.loadError().toStdString();
  EXPECT_EQ(control<QLabel>("LabelHour")->text(), QStringLiteral("10:15:30h"));
  EXPECT_EQ(control<QLabel>("LabelDate")->text(), QStringLiteral("2024-03-12"));
  EXPECT_EQ(control<QLabel>("LabelVersion")->text(), QStringLiteral("file version : 2.1"));
  QComboBox* options = control<QComboBox>("ComboBoxOptions");
  QStringList entries;
  for (int k = 0; k < options->count(); ++k) entries << options->itemText(k);
  EXPECT_EQ(entries, (QStringList{"Options", "T(min) 300K", "T(max) 2000K", "P(min) 1 Bar", "P(max) 10 Bar",
                                  "V(min) 0L", "V(max) 5L"}));
  EXPECT_EQ(options->currentIndex(), 0);

  QTextEdit* reactants = control<QTextEdit>("RichEditReactants");
  QTextEdit* final = control<QTextEdit>("RichEditFinal");
  EXPECT_EQ(paneLines(reactants), (QStringList{" Reactants", "1 Fe + 0.1 C", "amounts in mol"}));
  EXPECT_EQ(paneLines(final), (QStringList{" Final Conditions", "Temperature  : 1000", "Pressure     : 1", "----"}));
  EXPECT_EQ(reactants->textCursor().position(), 0);
  EXPECT_EQ(final->textCursor().position(), 0);

  // Each line's font as the file's directive gives it.
  struct Format {
    QTextEdit* pane;
    int line;
    const char* family;
    int size;
    bool bold, italic;
    QColor color;
  } const formats[] = {
      {reactants, 0, "Arial", 10, true, true, QColor(0, 128, 0)},
      {reactants, 1, "Arial", 9, true, true, QColor(0, 0, 255)},
      {reactants, 2, "Arial", 7, false, false, QColor(0, 0, 128)},
      {final, 0, "Arial", 10, true, true, QColor(0, 128, 0)},
      {final, 1, "Courier New", 9, true, false, QColor(0, 0, 128)},
      {final, 3, "Courier New", 9, false, false, QColor(255, 0, 0)},
  };
  for (const Format& f : formats) {
    const QTextBlock block = f.pane->document()->findBlockByNumber(f.line);
    ASSERT_TRUE(block.isValid()) << f.line;
    const QTextCharFormat c = block.begin().fragment().charFormat();
    EXPECT_EQ(c.fontFamilies().toStringList(), QStringList{QLatin1String(f.family)}) << f.line;
    EXPECT_EQ(c.fontPointSize(), f.size) << f.line;
    EXPECT_EQ(c.fontWeight() == QFont::Bold, f.bold) << f.line;
    EXPECT_EQ(c.fontItalic(), f.italic) << f.line;
    EXPECT_EQ(c.foreground().color(), f.color) << f.line;
  }
}

TEST_F(FormRES, TheSpeciesTreeWithItsIconsAndSolutionIndexes) {
  TResBuilder b;
  b.solutions = {{QStringLiteral("GAS"), {QStringLiteral("O2")}},
                 {QStringLiteral("EMPTY"), {}},
                 {QStringLiteral("LIQUID"), {QStringLiteral("Fe"), QStringLiteral("C")}}};
  b.pureSpecies = {QStringLiteral("C(gr)")};
  ASSERT_TRUE(load(write(QStringLiteral("tree.res"), b.bytes()))) << form.loadError().toStdString();
  QTreeWidget* tree = control<QTreeWidget>("TreeViewX");
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  QTreeWidgetItem* root = tree->topLevelItem(0);
  EXPECT_EQ(treeTexts(root), (QStringList{"System Species", "  Solutions", "    (5)   GAS", "      (1)   O2",
                                          "    (7)   LIQUID", "      (2)   Fe", "      (3)   C", "  Pure Species",
                                          "    (4)   C(gr)"}));
  // The root selected and open one level; below it everything collapsed.
  EXPECT_EQ(tree->currentItem(), root);
  EXPECT_TRUE(root->isExpanded());
  EXPECT_FALSE(root->child(0)->isExpanded());
  QTreeWidgetItem* gas = root->child(0)->child(0);
  QTreeWidgetItem* liquid = root->child(0)->child(1);
  EXPECT_EQ(gas->data(0, TFormRES::kIconRole).toInt(), int(TResFile::TIcon::Gas));
  EXPECT_EQ(liquid->data(0, TFormRES::kIconRole).toInt(), int(TResFile::TIcon::Solution));
  EXPECT_FALSE(gas->icon(0).isNull());
  EXPECT_FALSE(liquid->icon(0).isNull());
  EXPECT_NE(gas->icon(0).pixmap(16).toImage(), liquid->icon(0).pixmap(16).toImage());
  EXPECT_TRUE(root->child(0)->icon(0).isNull());
  EXPECT_TRUE(liquid->child(1)->icon(0).isNull());
  EXPECT_EQ(liquid->child(1)->data(0, TFormRES::kSolutionIndexRole).toInt(), 3);
  EXPECT_EQ(gas->child(0)->data(0, TFormRES::kSolutionIndexRole).toInt(), 1);
  EXPECT_EQ(root->child(1)->child(0)->data(0, TFormRES::kSolutionIndexRole).toInt(), 0);
}

TEST_F(FormRES, TheYListRowsWithMinAndMaxOfTheActivity) {
  ASSERT_TRUE(load(kLayoutA)) << form.loadError().toStdString();
  EXPECT_EQ(rowTexts(0), (QStringList{"O2", "CO", "Fe", "C", "C(gr)", "GAS", "LIQUID"}));
  EXPECT_EQ(rowTexts(1), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
  EXPECT_EQ(rowTexts(2), (QStringList{"GAS", "GAS", "LIQUID", "LIQUID", "Pure", "Solution", "Solution"}));
  // Point 2 is not valid: C's activity is 2E-03 at point 1 and 1.5E-03 at point 3, never point 2's 0.5.
  EXPECT_EQ(rowTexts(3), (QStringList{"1.000000000E-14", "2.000000000E-03", "9.500000000E-01", "1.500000000E-03",
                                      "1.000000000E+00", "1.000000000E+00", "1.000000000E+00"}));
  EXPECT_EQ(rowTexts(4), (QStringList{"1.000000000E-14", "2.000000000E-03", "9.500000000E-01", "2.000000000E-03",
                                      "1.000000000E+00", "1.000000000E+00", "1.000000000E+00"}));
  QTreeWidget* list = control<QTreeWidget>("ListViewY");
  const int solutions[] = {1, 1, 2, 2, -1, -1, -1};
  for (int k = 0; k < list->topLevelItemCount(); ++k) {
    QTreeWidgetItem* row = list->topLevelItem(k);
    EXPECT_EQ(row->checkState(0), Qt::Unchecked) << k;
    EXPECT_TRUE(row->flags() & Qt::ItemIsUserCheckable) << k;
    EXPECT_EQ(row->data(0, TFormRES::kSolutionIndexRole).toInt(), solutions[k]) << k;
  }
  EXPECT_EQ(list->topLevelItem(5)->data(0, TFormRES::kIconRole).toInt(), int(TResFile::TIcon::Gas));
  EXPECT_FALSE(list->topLevelItem(5)->icon(0).isNull());
  EXPECT_TRUE(list->topLevelItem(6)->icon(0).isNull());
  // The model behind the window answers through it.
  EXPECT_DOUBLE_EQ(form.getTemperature(3), 1200);
  EXPECT_DOUBLE_EQ(form.getMoleFraction(1, 3, 2), 0.9);
  EXPECT_EQ(form.getSpeciesColumn(2), 246);
}

TEST_F(FormRES, WithoutValidPointsMinAndMaxAreDashes) {
  TResBuilder b;
  b.pointNumber = [](int) { return QStringLiteral("-1"); };
  ASSERT_TRUE(load(write(QStringLiteral("invalid.res"), b.bytes())));
  EXPECT_EQ(rowTexts(3), QStringList(7, QStringLiteral("-")));
  EXPECT_EQ(rowTexts(4), QStringList(7, QStringLiteral("-")));
}

// A file that cannot be read changes nothing the window shows; the reason is kept.
TEST_F(FormRES, AFailedLoadKeepsTheLoadedFile) {
  ASSERT_TRUE(load(kLayoutA));
  const QStringList rows = rowTexts(0);
  EXPECT_FALSE(load(QStringLiteral(PLEXA_TEST_DATA "/res_bad_last_point_cut_short.res")));
  EXPECT_EQ(form.loadError(), QStringLiteral("point 3 is cut short"));
  EXPECT_EQ(rowTexts(0), rows);
  EXPECT_EQ(control<QComboBox>("ComboBoxOptions")->count(), 3);
  EXPECT_EQ(control<QTreeWidget>("TreeViewX")->topLevelItem(0)->childCount(), 2);
  EXPECT_DOUBLE_EQ(form.getTemperature(3), 1200);
  EXPECT_FALSE(load(dir.filePath(QStringLiteral("missing.res"))));
  EXPECT_TRUE(form.loadError().startsWith(QLatin1String("cannot open the file")));
  EXPECT_FALSE(load(dir.path()));
  EXPECT_EQ(form.loadError(), QStringLiteral("not a regular file"));
  EXPECT_EQ(rowTexts(0), rows);
  EXPECT_EQ(msgs->count(), 0);
}

TEST_F(FormRES, OpenAsksThePickerAndLoadsTheFileChosen) {
  ASSERT_TRUE(load(kLayoutA));
  const QString other = QStringLiteral(PLEXA_TEST_DATA "/res_layout_b_eleven_solutions.res");
  pickers->openFile.answer(other);
  control<QAction>("FileOpen")->trigger();
  const TOpenFileRequest& asked = pickers->openFile.lastAsked();
  EXPECT_EQ(asked.title, QStringLiteral("Open RES file"));
  EXPECT_EQ(asked.filter, QStringLiteral("STAVON result files (*.res)"));
  EXPECT_EQ(asked.defaultExtension, QStringLiteral("res"));
  EXPECT_EQ(asked.initialFile, kLayoutA);
  EXPECT_EQ(form.getFilename(), other);
  EXPECT_EQ(form.statusText(1), other);
  EXPECT_EQ(control<QTreeWidget>("ListViewY")->topLevelItemCount(), 22);
  EXPECT_EQ(control<QLabel>("LabelVersion")->text(), QStringLiteral("file version : 3.1"));
  EXPECT_EQ(msgs->count(), 0);

  // Cancelled: nothing changes.
  pickers->openFile.cancel();
  control<QAction>("FileOpen")->trigger();
  EXPECT_EQ(form.getFilename(), other);
  EXPECT_EQ(msgs->count(), 0);
}

TEST_F(FormRES, OpenOfAFileThatCannotBeReadWarnsAndKeepsTheLoadedOne) {
  ASSERT_TRUE(load(kLayoutA));
  pickers->openFile.answer(QStringLiteral(PLEXA_TEST_DATA "/res_bad_line1_not_file.res"));
  control<QAction>("FileOpen")->trigger();
  EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Unable to read input file correctly.")});
  EXPECT_EQ(msgs->last().kind, TMsgKind::Warning);
  EXPECT_EQ(form.getFilename(), kLayoutA);
  EXPECT_EQ(form.statusText(1), kLayoutA);
  EXPECT_EQ(rowTexts(0), (QStringList{"O2", "CO", "Fe", "C", "C(gr)", "GAS", "LIQUID"}));
  EXPECT_EQ(control<QLabel>("LabelHour")->text(), QStringLiteral("10:15:30h"));
}

TEST_F(FormRES, CloseEmptiesTheFileNameAndTheWritersWaitForTheirWork) {
  ASSERT_TRUE(load(kLayoutA));
  form.show();
  control<QAction>("FileSaveAs")->trigger();
  control<QAction>("FileExportClose")->trigger();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.getFilename(), kLayoutA);
  control<QAction>("FileClose")->trigger();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(form.getFilename(), QString());
  EXPECT_EQ(form.statusText(1), QString());
  EXPECT_EQ(msgs->count(), 0);
  EXPECT_EQ(pickers->openFile.askedCount() + pickers->saveFile.askedCount(), 0);
}
