// The post-processor window, driven offscreen by its control names: the details group and its
// panes, the species tree with its icons, the Y list with Min and Max, the status bar, the File
// menu's Open (scripted picker) and Close; the axis controls, the major-species preselection, the
// sort keys and group buttons, and a save per filter of the target-file dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <cmath>

#include "platform/Numbers.h"
#include "results/form_RES.h"
#include "support/QtPrinters.h"
#include "support/ResBuilder.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPickers.h"
#include "support/TestFiles.h"

namespace {

// Runs the result window as a user would: a file is loaded, controls are found by object name and
// operated, and the lists, labels, messages and written files are compared with known values. The
// fixture gives each test a new window, a temporary folder and scripted answers for messages and
// file dialogs. Answers must be queued before the action that asks for them, because the dialog is
// answered while trigger() runs. Most tests load a file first, then choose the axis kinds and
// rows, and save last.
const QString kLayoutA = QStringLiteral(PLEXA_TEST_DATA "/res_layout_a_gas_liquid_pure.res");

// The message and picker scopes are declared before the window, so they are in place when it is
// built and are still there when it is destroyed, since members go in reverse order. Keep form
// last.
class FormRES : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }

  // Searches the whole child tree by object name and type. A missing control records a failure and
  // still returns null, because a gtest ASSERT cannot leave a function that returns a value; a
  // test that must stop there adds its own ASSERT_NE.
  template <class T>
  T* control(const char* name) {
    T* w = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    writeFileBytes(path, bytes);
    return path;
  }

  // The name has to be set first, as loadFile takes no path and reads the one the window holds. On
  // false the reason is in form.loadError().
  bool load(const QString& path) {
    form.setFilename(path);
    return form.loadFile();
  }

  // Reads one column from top to bottom in the order now shown, so the same helper checks both
  // contents and sorting.
  QStringList rowTexts(int column) {
    QStringList out;
    QTreeWidget* list = control<QTreeWidget>("ListViewY");
    for (int k = 0; k < list->topLevelItemCount(); ++k) out << list->topLevelItem(k)->text(column);
    return out;
  }

  // Walks the node before its children and indents by two spaces a level, so one flat list shows
  // the nesting too: a species at level 3 comes out with six spaces in front.
  static QStringList treeTexts(QTreeWidgetItem* item, int level = 0) {
    QStringList out{QString(2 * level, QLatin1Char(' ')) + item->text(0)};
    for (int k = 0; k < item->childCount(); ++k) out += treeTexts(item->child(k), level + 1);
    return out;
  }

  // One entry per text block, which is a paragraph of the document, so lines wrapped by a narrow
  // pane do not change the result.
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
  // Blanks around the name are dropped, but the one inside "run 1.res" has to stay.
  form.setFilename(QStringLiteral("  /data/run 1.res  "));
  EXPECT_EQ(form.getFilename(), QStringLiteral("/data/run 1.res"));
  EXPECT_EQ(form.statusText(1), QStringLiteral("/data/run 1.res"));

  QTabWidget* tabs = control<QTabWidget>("PageControlAxis");
  // The assert protects the widget(0) and widget(1) calls below from a missing page.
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
  // Separators are actions as well and have no place in this list, so they are skipped; the order
  // of the remaining names is checked.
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
  // Each text line follows its directive: 'R' and 'I' feed the reactants pane, 'F' the final
  // conditions. The six numbers after 'LIM' are the minimum and maximum of T, P and V in that
  // order, and become six entries of the options box.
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
  // The first line is the pane's own heading. The file's "  1 Fe + 0.1 C  " arrives without its
  // outer blanks.
  EXPECT_EQ(paneLines(reactants), (QStringList{" Reactants", "1 Fe + 0.1 C", "amounts in mol"}));
  // The single file line with 'T' and 'P' is split into two pane lines with aligned labels, so
  // four lines come from two directives and the heading.
  EXPECT_EQ(paneLines(final), (QStringList{" Final Conditions", "Temperature  : 1000", "Pressure     : 1", "----"}));
  // The cursor must be back at the start after filling, so that a long text is shown from its
  // heading and not from its end.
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
    // The format is taken from the first piece of text in the block. That is enough here because
    // each line is written in a single font.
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
  // Numbers run over the species of the solutions, then the pure species, then the solutions: O2
  // 1, Fe 2, C 3, C(gr) 4, GAS 5, EMPTY 6, LIQUID 7. EMPTY has no species and gets no node, yet it
  // keeps its number, so LIQUID is 7 and not 6.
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
  // Compared as pixels, because two QIcon objects say nothing about whether their pictures differ.
  EXPECT_NE(gas->icon(0).pixmap(16).toImage(), liquid->icon(0).pixmap(16).toImage());
  EXPECT_TRUE(root->child(0)->icon(0).isNull());
  EXPECT_TRUE(liquid->child(1)->icon(0).isNull());
  // The index stored on a species node is its solution's position counted from 1. EMPTY counts, so
  // C in LIQUID has 3 although LIQUID is the second node shown.
  EXPECT_EQ(liquid->child(1)->data(0, TFormRES::kSolutionIndexRole).toInt(), 3);
  EXPECT_EQ(gas->child(0)->data(0, TFormRES::kSolutionIndexRole).toInt(), 1);
  // A pure species belongs to no solution and stores 0 in the tree. The rows of the Y list use -1
  // for this.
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
  // For the four dissolved species this is the solution's number from 1. The pure species and the
  // two rows that are solutions themselves carry -1.
  const int solutions[] = {1, 1, 2, 2, -1, -1, -1};
  for (int k = 0; k < list->topLevelItemCount(); ++k) {
    QTreeWidgetItem* row = list->topLevelItem(k);
    EXPECT_EQ(row->checkState(0), Qt::Unchecked) << k;
    EXPECT_TRUE(row->flags() & Qt::ItemIsUserCheckable) << k;
    EXPECT_EQ(row->data(0, TFormRES::kSolutionIndexRole).toInt(), solutions[k]) << k;
  }
  EXPECT_EQ(list->topLevelItem(5)->data(0, TFormRES::kIconRole).toInt(), int(TResFile::TIcon::Gas));
  EXPECT_FALSE(list->topLevelItem(5)->icon(0).isNull());
  // In the list just the gas row of the two solutions has an icon, while the tree gives one to
  // LIQUID as well.
  EXPECT_TRUE(list->topLevelItem(6)->icon(0).isNull());
  // The model behind the window answers through it.
  EXPECT_DOUBLE_EQ(form.getTemperature(3), 1200);
  // Species 3 is Fe and solution 2 is LIQUID, so this is Fe's share of the liquid: 0.9 mol of 1
  // mol.
  EXPECT_DOUBLE_EQ(form.getMoleFraction(1, 3, 2), 0.9);
  EXPECT_EQ(form.getSpeciesColumn(2), 246);
}

TEST_F(FormRES, WithoutValidPointsMinAndMaxAreDashes) {
  TResBuilder b;
  // Each point gets the number -1, which makes it invalid. The file still loads and all seven rows
  // are listed, but no point is left to take a minimum or maximum from.
  b.pointNumber = [](int) { return QStringLiteral("-1"); };
  ASSERT_TRUE(load(write(QStringLiteral("invalid.res"), b.bytes())));
  EXPECT_EQ(rowTexts(3), QStringList(7, QStringLiteral("-")));
  EXPECT_EQ(rowTexts(4), QStringList(7, QStringLiteral("-")));
}

// A file that cannot be read changes nothing the window shows; the reason is kept.
TEST_F(FormRES, AFailedLoadKeepsTheLoadedFile) {
  ASSERT_TRUE(load(kLayoutA));
  const QStringList rows = rowTexts(0);
  // The file breaks off in its last point, after much of it could already be read. The checks
  // below make sure that nothing of this partial reading reaches the window.
  EXPECT_FALSE(load(QStringLiteral(PLEXA_TEST_DATA "/res_bad_last_point_cut_short.res")));
  EXPECT_EQ(form.loadError(), QStringLiteral("point 3 is cut short"));
  EXPECT_EQ(rowTexts(0), rows);
  EXPECT_EQ(control<QComboBox>("ComboBoxOptions")->count(), 3);
  EXPECT_EQ(control<QTreeWidget>("TreeViewX")->topLevelItem(0)->childCount(), 2);
  // The model must survive along with the controls: point 3 still answers from the first file.
  EXPECT_DOUBLE_EQ(form.getTemperature(3), 1200);
  EXPECT_FALSE(load(dir.filePath(QStringLiteral("missing.res"))));
  EXPECT_TRUE(form.loadError().startsWith(QLatin1String("cannot open the file")));
  // A folder exists and so needs a reason of its own, different from that of a missing file.
  EXPECT_FALSE(load(dir.path()));
  EXPECT_EQ(form.loadError(), QStringLiteral("not a regular file"));
  EXPECT_EQ(rowTexts(0), rows);
  // loadFile itself shows no message; the caller decides. The Open action does show a warning.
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
  // The dialog starts from the file now loaded, so a neighbouring file is quickly reached.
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
  // The user sees one general sentence, whatever the exact reason for the failure was.
  EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Unable to read input file correctly.")});
  EXPECT_EQ(msgs->last().kind, TMsgKind::Warning);
  // The name must go back to the file whose data is still shown; otherwise the status bar and the
  // lists would speak of different files.
  EXPECT_EQ(form.getFilename(), kLayoutA);
  EXPECT_EQ(form.statusText(1), kLayoutA);
  EXPECT_EQ(rowTexts(0), (QStringList{"O2", "CO", "Fe", "C", "C(gr)", "GAS", "LIQUID"}));
  EXPECT_EQ(control<QLabel>("LabelHour")->text(), QStringLiteral("10:15:30h"));
}

// A save cancelled in the target-file dialog writes nothing and keeps the window open, also
// after "&Send to figure"; "&Close" empties the file name.
TEST_F(FormRES, CancelledSavesKeepTheWindowOpenAndCloseEmptiesTheFileName) {
  ASSERT_TRUE(load(kLayoutA));
  // Needed for the visibility checks below: a window never shown would count as closed from the
  // start.
  form.show();
  // One cancel for each of the two save actions, since each opens the dialog once.
  pickers->saveFile.cancel();
  pickers->saveFile.cancel();
  control<QAction>("FileSaveAs")->trigger();
  control<QAction>("FileExportClose")->trigger();
  EXPECT_TRUE(form.isVisible());
  // This flag tells whether the last save allows the window to close. The cancelled save leaves it
  // false, so "&Send to figure" stops before closing.
  EXPECT_FALSE(form.closeAfterSave());
  EXPECT_EQ(form.getFilename(), kLayoutA);
  EXPECT_EQ(pickers->saveFile.askedCount(), 2);
  control<QAction>("FileClose")->trigger();
  EXPECT_FALSE(form.isVisible());
  // Close ends the dialog as rejected, and a completed "&Send to figure" ends it as accepted, so
  // the caller can tell them apart. The empty file name says the same.
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(form.getFilename(), QString());
  EXPECT_EQ(form.statusText(1), QString());
  EXPECT_EQ(msgs->count(), 0);
  EXPECT_EQ(pickers->openFile.askedCount(), 0);
}

// =============================================================================================
// The axes, the preselection and the writers

namespace {

// The entries in index order. Tests choose kinds and functions by index, so a changed order
// matters as much as a changed text.
QStringList comboTexts(QComboBox* box) {
  QStringList out;
  for (int k = 0; k < box->count(); ++k) out << box->itemText(k);
  return out;
}

// Matches the full text, so "(4)   C" cannot find "(5)   C(gr)". The search covers all levels and
// expects exactly one hit; value(0) gives null and no out-of-range access when there is none.
QTreeWidgetItem* nodeNamed(QTreeWidget* tree, const QString& text) {
  const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  EXPECT_EQ(found.size(), 1) << text.toStdString();
  return found.value(0);
}

}  // namespace

TEST_F(FormRES, TheAxisControlsWithTheirCaptionsHintsAndStartingValues) {
  QStringList kinds;
  // The captions come from TResFile, so both boxes must offer its kinds in its order: the index in
  // the box is the kind's number.
  for (int k = 0; k < TResFile::kKindCount; ++k) kinds << TResFile::kindText(k);
  ASSERT_EQ(kinds.size(), 18);
  QComboBox* yAxis = control<QComboBox>("ComboBoxYAxis");
  QComboBox* xAxis = control<QComboBox>("ComboBoxXAxis");
  EXPECT_EQ(comboTexts(yAxis), kinds);
  EXPECT_EQ(comboTexts(xAxis), kinds);
  EXPECT_EQ(yAxis->currentText(), QStringLiteral("Activity (a[i])"));
  EXPECT_EQ(xAxis->currentText(), QStringLiteral("Alpha"));
  EXPECT_EQ(comboTexts(control<QComboBox>("ComboBoxYFunction")),
            (QStringList{"Y", "1/Y", "ln(Y)", "log10(Y)", "exp(Y)"}));
  EXPECT_EQ(comboTexts(control<QComboBox>("ComboBoxXFunction")),
            (QStringList{"X", "1/X", "ln(X)", "log10(X)", "exp(X)"}));
  EXPECT_EQ(control<QComboBox>("ComboBoxYFunction")->currentIndex(), 0);
  EXPECT_EQ(control<QComboBox>("ComboBoxXFunction")->currentIndex(), 0);

  struct Hint {
    const char* name;
    const char* hint;
  } const hints[] = {{"ComboBoxYAxis", "Y-Axis Variable"},
                     {"ComboBoxYFunction", "Function Type"},
                     {"EditYMult", "Multiplication Factor"},
                     {"EditXMult", "Multiplication Factor"},
                     {"CheckBoxMajor", "Preselection Active"},
                     {"EditMajor", "Preselected Number of Species"},
                     {"UpDownMajor", "Preselected Number of Species"},
                     {"ComboBoxXAxis", "X-Axis Variable"}};
  for (const Hint& h : hints) {
    QWidget* w = control<QWidget>(h.name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->toolTip(), QLatin1String(h.hint)) << h.name;
  }
  struct Text {
    const char* name;
    const char* text;
  } const labels[] = {{"LabelYMult", "Mult."}, {"LabelXMult", "Mult."}, {"LabelXSpecies", "Selected Species"},
                      {"LabelXMin", "min."},   {"LabelXMax", "max."}};
  for (const Text& t : labels) EXPECT_EQ(control<QLabel>(t.name)->text(), QLatin1String(t.text)) << t.name;
  const Text buttons[] = {{"BitBtnSelectAll", "Select All"},
                          {"BitBtnSelectGroup", "Select Group"},
                          {"BitBtnUnselect", "Unselect All"},
                          {"BitBtnUnselectGroup", "Unselect Group"}};
  for (const Text& t : buttons) EXPECT_EQ(control<QPushButton>(t.name)->text(), QLatin1String(t.text)) << t.name;
  EXPECT_EQ(control<QCheckBox>("CheckBoxMajor")->text(), QStringLiteral("Select Major Species"));
  EXPECT_FALSE(control<QCheckBox>("CheckBoxMajor")->isChecked());
  QSpinBox* major = control<QSpinBox>("UpDownMajor");
  EXPECT_EQ(major->minimum(), 1);
  EXPECT_EQ(major->maximum(), 50);
  EXPECT_EQ(control<QLineEdit>("EditMajor")->text(), QStringLiteral("10"));
  // EditMajor is the line edit inside the spin box and not a separate control, so typed digits and
  // the arrows change the same value.
  EXPECT_EQ(control<QLineEdit>("EditMajor")->parentWidget(), major);
  for (const char* mult : {"EditYMult", "EditXMult"}) EXPECT_EQ(control<QLineEdit>(mult)->text(), QStringLiteral("1"));
  EXPECT_EQ(control<QLineEdit>("EditXSpecies")->text(), QStringLiteral("None"));
  EXPECT_TRUE(control<QLineEdit>("EditXSpecies")->isReadOnly());
  QWidget* xTab = control<QTabWidget>("PageControlAxis")->widget(1);
  // isAncestorOf accepts a control at any depth in the page, so layout containers may be added
  // between them.
  for (const char* name : {"ComboBoxXAxis", "ComboBoxXFunction", "EditXMult", "EditXSpecies", "EditXMin", "EditXMax"})
    EXPECT_TRUE(xTab->isAncestorOf(control<QWidget>(name))) << name;
  QWidget* yTab = control<QTabWidget>("PageControlAxis")->widget(0);
  for (const char* name : {"ComboBoxYAxis", "ComboBoxYFunction", "EditYMult", "CheckBoxMajor", "UpDownMajor",
                           "BitBtnSelectAll", "BitBtnUnselectGroup"})
    EXPECT_TRUE(yTab->isAncestorOf(control<QWidget>(name))) << name;
}

// The Y list and its controls are on for the species kinds only, and Min and Max follow the
// kind; the tree and its fields likewise for the X kind.
TEST_F(FormRES, ControlsAreOnForTheSpeciesKindsOnly) {
  ASSERT_TRUE(load(kLayoutA));
  QTreeWidget* list = control<QTreeWidget>("ListViewY");
  QTreeWidget* tree = control<QTreeWidget>("TreeViewX");
  // The background is remembered while the starting kind, activity, has the list switched on. It
  // is the reference for both states in the loop.
  const QColor listOn = list->palette().color(QPalette::Base);
  for (int kind = 0; kind < TResFile::kKindCount; ++kind) {
    SCOPED_TRACE(kind);
    // Kinds 4 to 9 are given per species, among them activity (4), moles (6) and mole fraction
    // (7). The others, such as temperature (1), have one value per point and need no row.
    const bool species = kind >= 4 && kind <= 9;
    control<QComboBox>("ComboBoxYAxis")->setCurrentIndex(kind);
    for (const char* name : {"ListViewY", "CheckBoxMajor", "UpDownMajor", "BitBtnSelectAll", "BitBtnSelectGroup",
                             "BitBtnUnselect", "BitBtnUnselectGroup"})
      EXPECT_EQ(control<QWidget>(name)->isEnabled(), species) << name;
    EXPECT_EQ(list->palette().color(QPalette::Base) == listOn, species);
    // The cursor is read from the viewport, the inner widget of the tree that the mouse is really
    // over.
    EXPECT_EQ(list->viewport()->cursor().shape(), species ? Qt::ArrowCursor : Qt::ForbiddenCursor);
    // Without a species kind there is nothing to take a maximum of, so each of the seven rows
    // shows a dash.
    if (!species) EXPECT_EQ(rowTexts(4), QStringList(7, QStringLiteral("-")));
    else EXPECT_NE(rowTexts(4), QStringList(7, QStringLiteral("-")));

    control<QComboBox>("ComboBoxXAxis")->setCurrentIndex(kind);
    for (const char* name : {"TreeViewX", "EditXSpecies", "LabelXSpecies", "EditXMin", "EditXMax"})
      EXPECT_EQ(control<QWidget>(name)->isEnabled(), species) << name;
    EXPECT_EQ(tree->viewport()->cursor().shape(), species ? Qt::ArrowCursor : Qt::ForbiddenCursor);
  }
  // Moles of C after activities: the list's Min and Max are those of the new kind.
  control<QComboBox>("ComboBoxYAxis")->setCurrentIndex(6);
  // Row 3 is C with 0.1 mol. The values must be computed anew after the dashes of the loop's last
  // kind.
  EXPECT_EQ(rowTexts(3)[3], QStringLiteral("1.000000000E-01"));
  control<QComboBox>("ComboBoxYFunction")->setCurrentIndex(3);
  // The function is applied to the shown range as well: log10(0.1) = -1.
  EXPECT_EQ(rowTexts(3)[3], QStringLiteral("-1.000000000E+00"));
}

// A click on a species node makes it the selected species and shows its range over the valid
// points for the X kind and function; the fractions need the node's solution.
TEST_F(FormRES, ATreeClickShowsTheSpeciesAndItsRange) {
  ASSERT_TRUE(load(kLayoutA));
  form.resize(900, 700);
  form.show();
  // Clicks are aimed at coordinates, so the window must be on screen and laid out before any item
  // position is asked for.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // The X page has to be in front, because the tree on a hidden page cannot be clicked.
  control<QTabWidget>("PageControlAxis")->setCurrentIndex(1);
  QTreeWidget* tree = control<QTreeWidget>("TreeViewX");
  control<QComboBox>("ComboBoxXAxis")->setCurrentIndex(4);  // activity
  // Species lie below collapsed nodes, and an item under a collapsed parent has no rectangle to
  // click on.
  tree->expandAll();
  // Scrolls the node into view first, then clicks the middle of its rectangle in viewport
  // coordinates. The assert inside leaves this lambda alone; the test itself goes on.
  auto click = [&](const char* text) {
    QTreeWidgetItem* node = nodeNamed(tree, QLatin1String(text));
    ASSERT_NE(node, nullptr);
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
  };
  QLineEdit* species = control<QLineEdit>("EditXSpecies");
  QLineEdit* min = control<QLineEdit>("EditXMin");
  QLineEdit* max = control<QLineEdit>("EditXMax");
  click("(4)   C");
  EXPECT_EQ(species->text(), QStringLiteral("(4)   C"));
  EXPECT_EQ(min->text(), QStringLiteral("1.500000000E-03"));
  EXPECT_EQ(max->text(), QStringLiteral("2.000000000E-03"));
  control<QComboBox>("ComboBoxXFunction")->setCurrentIndex(3);  // log10
  // A new function updates the range without another click. The expected value, log10(2E-03) or
  // about -2.699, is worked out from natural logarithms and written with the program's own number
  // format so that all digits agree.
  EXPECT_EQ(max->text(), exponentText(std::log(2e-3) / std::log(10.0), 10, 2));
  // Back to the plain value, or the cases below would show logarithms.
  control<QComboBox>("ComboBoxXFunction")->setCurrentIndex(0);

  // The kind is set before the click in each case. C has 0.1 mol in a liquid of 1 mol, so its
  // fraction and its moles are both 0.1; LIQUID as a node gives the total of 1. A node that has no
  // value for the kind still shows its name but leaves both fields empty.
  struct Case {
    int kind;
    const char* node;
    const char* min;
    const char* max;
  } const cases[] = {
      {7, "(4)   C", "1.000000000E-01", "1.000000000E-01"},  // of the liquid's moles
      {7, "(5)   C(gr)", "", ""},                            // a pure species has no fraction
      {6, "(5)   C(gr)", "5.000000000E-02", "5.000000000E-02"},
      {6, "(7)   LIQUID", "1.000000000E+00", "1.000000000E+00"},
      {6, "Solutions", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    control<QComboBox>("ComboBoxXAxis")->setCurrentIndex(c.kind);
    click(c.node);
    EXPECT_EQ(species->text(), QLatin1String(c.node));
    EXPECT_EQ(min->text(), QLatin1String(c.min));
    EXPECT_EQ(max->text(), QLatin1String(c.max));
  }
  // A kind that is no species kind empties them.
  control<QComboBox>("ComboBoxXAxis")->setCurrentIndex(1);
  EXPECT_EQ(min->text(), QString());
  EXPECT_FALSE(tree->isEnabled());
}

// "Select Major Species" with 3 checks the three rows of largest Max and leaves the list in "#"
// order; while it stays checked, a change of the Y variable checks the three largest of that.
TEST_F(FormRES, SelectMajorSpeciesChecksTheLargestRows) {
  ASSERT_TRUE(load(kLayoutA));
  QTreeWidget* list = control<QTreeWidget>("ListViewY");
  // Collects names from top to bottom, so the results below come in list order and not in order of
  // size.
  auto checked = [&] {
    QStringList out;
    for (int k = 0; k < list->topLevelItemCount(); ++k)
      if (list->topLevelItem(k)->checkState(0) == Qt::Checked) out << list->topLevelItem(k)->text(0);
    return out;
  };
  // A check set by hand beforehand. O2 is not among the largest three, so the preselection has to
  // remove it once the number is 3.
  list->topLevelItem(0)->setCheckState(0, Qt::Checked);
  // The list has seven rows and the number is 10, so the count is limited by the rows.
  control<QCheckBox>("CheckBoxMajor")->click();  // with 10: every row
  EXPECT_EQ(checked().size(), 7);
  QLineEdit* number = control<QLineEdit>("EditMajor");
  // The old "10" must be selected so that the typed 3 replaces it; otherwise the digit would be
  // added to it.
  number->selectAll();
  QTest::keyClicks(number, QStringLiteral("3"));
  EXPECT_EQ(control<QSpinBox>("UpDownMajor")->value(), 3);
  // Activities: C(gr), GAS and LIQUID are 1; ties keep their order.
  EXPECT_EQ(checked(), (QStringList{"C(gr)", "GAS", "LIQUID"}));
  EXPECT_EQ(rowTexts(1), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
  // Finding the largest rows must not leave the list sorted by Max: the key is back at the row
  // number.
  EXPECT_EQ(form.sortKey(), QStringLiteral("IDX"));
  control<QComboBox>("ComboBoxYAxis")->setCurrentIndex(6);  // moles: LIQUID 1, Fe 0.9, C 0.1
  EXPECT_EQ(checked(), (QStringList{"Fe", "C", "LIQUID"}));
  EXPECT_EQ(rowTexts(1), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
  // Off: the checks stay as they are and follow the user.
  control<QCheckBox>("CheckBoxMajor")->click();
  // With the box off, going back to activities leaves the checks chosen for moles, although three
  // other rows are now the largest.
  control<QComboBox>("ComboBoxYAxis")->setCurrentIndex(4);
  EXPECT_EQ(checked(), (QStringList{"Fe", "C", "LIQUID"}));
  // On again: the three largest activities; a kind that is no species kind changes no check.
  control<QCheckBox>("CheckBoxMajor")->click();
  // Temperature has no values per species to compare, so the checks made for activities stay.
  control<QComboBox>("ComboBoxYAxis")->setCurrentIndex(1);
  EXPECT_EQ(checked(), (QStringList{"C(gr)", "GAS", "LIQUID"}));
}

TEST_F(FormRES, SortKeysOrderTheListByMaxOrByNumber) {
  ASSERT_TRUE(load(kLayoutA));
  control<QComboBox>("ComboBoxYAxis")->setCurrentIndex(6);  // moles
  // Setting the key and sorting are two steps; the new order appears after sortListViewY.
  form.setSortKey(QStringLiteral("MAX"));
  form.sortListViewY();
  // Largest first: LIQUID 1, Fe 0.9, C 0.1, further down C(gr) 0.05.
  EXPECT_EQ(rowTexts(0), (QStringList{"LIQUID", "Fe", "C", "CO", "C(gr)", "GAS", "O2"}));
  form.setSortKey(QStringLiteral("IDX"));
  form.sortListViewY();
  EXPECT_EQ(rowTexts(0), (QStringList{"O2", "CO", "Fe", "C", "C(gr)", "GAS", "LIQUID"}));
  QTreeWidget* list = control<QTreeWidget>("ListViewY");
  // The sign follows the usual rule: negative means that the first row comes first. Under IDX, row
  // 1 goes before row 2.
  EXPECT_LT(form.ListViewYCompare(list->topLevelItem(0), list->topLevelItem(1)), 0);
  form.setSortKey(QStringLiteral("MAX"));
  // The list has not been sorted again, so these are still O2 and CO. O2 has the smaller maximum
  // and belongs after CO, which makes the result positive.
  EXPECT_GT(form.ListViewYCompare(list->topLevelItem(0), list->topLevelItem(1)), 0);
}

TEST_F(FormRES, TheGroupButtonsCheckAndUncheckHighlightedOrAllRows) {
  ASSERT_TRUE(load(kLayoutA));
  QTreeWidget* list = control<QTreeWidget>("ListViewY");
  // One character per row, x for checked, so a whole list state can be compared at a glance.
  auto states = [&] {
    QString out;
    for (int k = 0; k < list->topLevelItemCount(); ++k)
      out += list->topLevelItem(k)->checkState(0) == Qt::Checked ? QLatin1Char('x') : QLatin1Char('.');
    return out;
  };
  // Rows 1 and 3 are highlighted, which is separate from being checked. The group buttons work on
  // the highlight, and it has to survive the button clicks below.
  list->topLevelItem(1)->setSelected(true);
  list->topLevelItem(3)->setSelected(true);
  // The steps build on each other, so their order counts: after all rows are checked, unchecking
  // the group clears 1 and 3 and leaves "x.x.xxx".
  struct Step {
    const char* button;
    const char* states;
  } const steps[] = {{"BitBtnSelectGroup", ".x.x..."},
                     {"BitBtnSelectAll", "xxxxxxx"},
                     {"BitBtnUnselectGroup", "x.x.xxx"},
                     {"BitBtnUnselect", "......."}};
  for (const Step& s : steps) {
    QTest::mouseClick(control<QPushButton>(s.button), Qt::LeftButton);
    EXPECT_EQ(states(), QLatin1String(s.states)) << s.button;
  }
}

namespace {

// Four gas species, so that every writer has what it needs.
QByteArray gasOfFour() {
  TResBuilder b;
  // The gas comes first, so rows 0 to 3 of the Y list are its species. Checking the first three or
  // four rows thus picks components from one solution, as the ternary and reciprocal files need
  // here.
  b.solutions = {{QStringLiteral("GAS"), {"O2", "CO", "CO2", "O"}}, {QStringLiteral("LIQUID"), {"Fe"}}};
  return b.bytes();
}

}  // namespace

// Each filter of the target-file dialog writes its file, with the filter's extension added to a
// name without one; the written file becomes the window's file name.
TEST_F(FormRES, ASavePerFilterWritesItsFileAndNamesIt) {
  const QString res = write(QStringLiteral("heating run.res"), gasOfFour());
  ASSERT_TRUE(load(res));
  int ternaryAsked = 0, reciprocalAsked = 0;
  // These two functions stand in for the component dialogs: the first for the ternary file, the
  // second for the reciprocal one. Each counts its calls and accepts the offered rows in their
  // order.
  form.setComponentChoosers(
      [&](QWidget* parent, const TComponentsRequest& r) {
        EXPECT_EQ(parent, &form);
        ++ternaryAsked;
        TTernaryComponentsAnswer a;
        a.accepted = true;
        for (std::size_t k = 0; k < 3; ++k) a.rows[k] = r.components[k].row;
        return a;
      },
      [&](QWidget*, const TComponentsRequest& r) {
        ++reciprocalAsked;
        TReciprocalComponentsAnswer a;
        a.accepted = true;
        a.multiplicators = {1, 1, 1, 1};
        // Each axis is given by two components. Both axes start from component 0 and differ in the
        // second, 1 or 2.
        a.axisRows = {{{r.components[0].row, r.components[1].row}, {r.components[0].row, r.components[2].row}}};
        a.axisMultiplicators = {{{1, 1}, {1, 1}}};
        return a;
      });
  control<QComboBox>("ComboBoxXAxis")->setCurrentIndex(1);
  // Kind 7 is the mole fraction, which explains the X{...} column heads of the table below; X
  // shows the temperature.
  control<QComboBox>("ComboBoxYAxis")->setCurrentIndex(7);
  QTreeWidget* list = control<QTreeWidget>("ListViewY");
  // The rows field says how many rows, counted from the top, are checked. "out" gets ".fig",
  // "corners." gets "ter" without a second dot, and "square.rcp" stays as it is. The full table
  // needs no checked row.
  struct Case {
    int filter;
    const char* name;
    int rows;
    const char* written;
    const char* begins;
  } const cases[] = {{1, "out", 4, "out.fig", "001FIL /@TRIVANE FILE\r\n"},
                     {2, "table", 4, "table.tab", "T(K)  \tX{O2}  \tX{CO}  \tX{CO2}  \tX{O}  \t\r\n"},
                     {3, "corners.", 3, "corners.ter", "101LIN  0  O2 CO CO2\r\n130EXP  0 "},
                     {4, "square.rcp", 4, "square.rcp", "101LIN  0  O2 CO CO2 O\r\n120EXP  0 "},
                     {5, "all", 0, "all.tab", "Page                       \tAlpha"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row is set again, checked or not, so that no choice is left over from the case before.
    for (int k = 0; k < list->topLevelItemCount(); ++k)
      list->topLevelItem(k)->setCheckState(0, k < c.rows ? Qt::Checked : Qt::Unchecked);
    pickers->saveFile.answer({dir.filePath(QLatin1String(c.name)), c.filter});
    control<QAction>("FileSaveAs")->trigger();
    const QString written = dir.filePath(QLatin1String(c.written));
    // The start of the file is enough to tell the formats apart.
    EXPECT_TRUE(readFileBytes(written).startsWith(c.begins)) << readFileBytes(written).left(80).toStdString();
    EXPECT_EQ(form.getFilename(), written);
    EXPECT_EQ(form.statusText(1), written);
    EXPECT_TRUE(form.closeAfterSave());
    EXPECT_EQ(msgs->count(), 0);
    const TSaveFileRequest& asked = pickers->saveFile.lastAsked();
    EXPECT_EQ(asked.title, QStringLiteral("Target File"));
    EXPECT_EQ(asked.filters, (QStringList{"ORVEX Fig files (*.fig)", "Tabular files (*.tab)",
                                          "Ternary Compo. files (*.ter)", "Reciprocal Compo. files (*.rcp)",
                                          "Full tabular files (*.tab)"}));
    // The dialog offers the first filter each time, also after a save with another one.
    EXPECT_EQ(asked.filterIndex, 1);
    EXPECT_EQ(asked.defaultExtension, QStringLiteral("fig"));
    // The result file's folder and name, whatever was written since.
    EXPECT_EQ(asked.initialName, dir.filePath(QStringLiteral("heating run")));
  }
  // Each chooser was asked once over all five saves: the other filters must not open a component
  // dialog.
  EXPECT_EQ(ternaryAsked, 1);
  EXPECT_EQ(reciprocalAsked, 1);
}

TEST_F(FormRES, ReplacingAFileIsAskedAndNoAsksForAnotherName) {
  ASSERT_TRUE(load(kLayoutA));
  control<QComboBox>("ComboBoxYAxis")->setCurrentIndex(1);  // T on Y, Alpha on X: all 0
  control<QComboBox>("ComboBoxXAxis")->setCurrentIndex(17);
  const QString old = write(QStringLiteral("old.fig"), "old");
  const QString other = dir.filePath(QStringLiteral("other.fig"));
  // Two answers for one action: "No" to the replace question opens the file dialog a second time,
  // and that takes the second name.
  pickers->saveFile.answer({old, 1});
  pickers->saveFile.answer({other, 1});
  msgs->queueAnswer(TMsgAnswer::No);
  control<QAction>("FileSaveAs")->trigger();
  EXPECT_EQ(msgs->texts(), QStringList{"old.fig already exists.\r\nDo you want to replace it?"});
  EXPECT_EQ(msgs->last().buttons, TMsgButtons::YesNo);
  EXPECT_EQ(pickers->saveFile.askedCount(), 2);
  // The second dialog starts from the refused name with its folder, so the user can just change
  // it.
  EXPECT_EQ(pickers->saveFile.lastAsked().initialName, old);
  // The refused file must keep its bytes, so nothing may be opened for writing before the question
  // is answered.
  EXPECT_EQ(readFileBytes(old), QByteArray("old"));
  EXPECT_TRUE(readFileBytes(other).startsWith("001FIL"));
  // Forget the first question, or the checks on messages would mix both saves.
  msgs->clear();
  pickers->saveFile.answer({old, 1});
  msgs->queueAnswer(TMsgAnswer::Yes);
  control<QAction>("FileSaveAs")->trigger();
  EXPECT_TRUE(readFileBytes(old).startsWith("001FIL"));
  EXPECT_EQ(form.getFilename(), old);
}

// After a refusal, a cancelled component choice or a failed write the window stays open with
// its choices, also after "&Send to figure"; a full table closes it.
TEST_F(FormRES, RefusalsAndFailedWritesKeepTheWindowOpen) {
  const QString res = write(QStringLiteral("gas.res"), gasOfFour());
  ASSERT_TRUE(load(res));
  form.show();
  // The default answer stands for a cancelled component dialog. The reciprocal chooser can be null
  // because no case here uses filter 4.
  form.setComponentChoosers([](QWidget*, const TComponentsRequest&) { return TTernaryComponentsAnswer{}; },
                            nullptr);
  control<QComboBox>("ComboBoxXAxis")->setCurrentIndex(1);
  control<QComboBox>("ComboBoxYAxis")->setCurrentIndex(7);
  QTreeWidget* list = control<QTreeWidget>("ListViewY");
  // An ordinary file named "plain" makes the path "plain/a.fig" impossible to create. This does
  // not depend on folder permissions, which a privileged user could pass.
  QFile blocker(dir.filePath(QStringLiteral("plain")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // Three different ends of a save: refused before writing, stopped by the user, and failed while
  // creating the file. Each has its own message kind, but all must leave the window in the same
  // state.
  struct Case {
    const char* what;
    int rows;
    int filter;
    const char* name;
    const char* message;
    TMsgKind kind;
  } const cases[] = {
      {"no row", 0, 1, "a.fig", "There is no selected species for axis Y!", TMsgKind::Error},
      {"components cancelled", 3, 3, "a.ter", "File save aborted by user.", TMsgKind::Information},
      {"a folder that is a file", 2, 1, "plain/a.fig", "Error creating FIG file in TFormRES.wrtieFile",
       TMsgKind::Warning},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    msgs->clear();
    for (int k = 0; k < list->topLevelItemCount(); ++k)
      list->topLevelItem(k)->setCheckState(0, k < c.rows ? Qt::Checked : Qt::Unchecked);
    pickers->saveFile.answer({dir.filePath(QLatin1String(c.name)), c.filter});
    control<QAction>("FileExportClose")->trigger();
    EXPECT_EQ(msgs->texts(), QStringList{QLatin1String(c.message)});
    // last() is read when there is a message to read; a missing one is already reported by the
    // comparison above.
    if (msgs->count() == 1) {
      EXPECT_EQ(msgs->last().kind, c.kind);
    }
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.closeAfterSave());
    // The name changes after a successful write, so it is still the result file here.
    EXPECT_EQ(form.getFilename(), res);
    EXPECT_EQ(control<QComboBox>("ComboBoxYAxis")->currentIndex(), 7);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QLatin1String(c.name))));
  }
  msgs->clear();
  // The full table is written with the same window after three failed tries, which shows that they
  // left nothing behind that blocks a save.
  pickers->saveFile.answer({dir.filePath(QStringLiteral("everything")), 5});
  control<QAction>("FileExportClose")->trigger();
  EXPECT_EQ(msgs->count(), 0);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.getFilename(), dir.filePath(QStringLiteral("everything.tab")));
}

// A species kind on X takes the selected node at level 2 or deeper as its species at the save;
// a node above that is no species.
TEST_F(FormRES, TheSelectedNodeIsTheXSpeciesOfASave) {
  ASSERT_TRUE(load(kLayoutA));
  form.setColourSeed(3);
  QTreeWidget* tree = control<QTreeWidget>("TreeViewX");
  control<QComboBox>("ComboBoxXAxis")->setCurrentIndex(4);
  // Temperature on Y needs no checked rows, so the X species is the single thing that can stop
  // this save.
  control<QComboBox>("ComboBoxYAxis")->setCurrentIndex(1);
  const QString fig = dir.filePath(QStringLiteral("x.fig"));
  pickers->saveFile.answer({fig, 1});
  control<QAction>("FileSaveAs")->trigger();  // the root is selected
  EXPECT_EQ(msgs->texts(), QStringList{"The Selected X species is not valid"});
  // The refused save must not put the root's caption in the field as if it were a species.
  EXPECT_EQ(control<QLineEdit>("EditXSpecies")->text(), QStringLiteral("None"));
  msgs->clear();
  // Makes the node current from code. The field follows a real click or a save, so it still says
  // None until the file is written.
  tree->setCurrentItem(nodeNamed(tree, QStringLiteral("(4)   C")));
  EXPECT_EQ(control<QLineEdit>("EditXSpecies")->text(), QStringLiteral("None"));  // selected, not clicked
  control<QLineEdit>("EditYMult")->setText(QStringLiteral("2"));
  pickers->saveFile.answer({fig, 1});
  control<QAction>("FileSaveAs")->trigger();
  EXPECT_EQ(msgs->count(), 0);
  EXPECT_EQ(control<QLineEdit>("EditXSpecies")->text(), QStringLiteral("(4)   C"));
  const QByteArray text = readFileBytes(fig);
  // The Y factor 2 appears in the axis title as " x 2". The X factor is 1 and adds nothing.
  EXPECT_TRUE(text.contains("\r\n001XAX a{(4)   C}\r\n001YAX T(K) x 2\r\n")) << text.left(400).toStdString();
  // Axis 1 is X and takes the species and factor of the X controls; axis 2 takes those of Y, hence
  // " x 2". Another axis number, such as 99, uses the name passed in and no factor.
  EXPECT_EQ(form.getAxisTitle(1, 6), QStringLiteral("n{(4)   C}"));
  EXPECT_EQ(form.getAxisTitle(2, 4), QStringLiteral("activity x 2"));
  EXPECT_EQ(form.getAxisTitle(99, 9, QStringLiteral("CO")), QStringLiteral("wt% CO"));
  // A factor that is no number is named.
  control<QLineEdit>("EditYMult")->setText(QStringLiteral("two"));
  pickers->saveFile.answer({dir.filePath(QStringLiteral("y.fig")), 1});
  control<QAction>("FileSaveAs")->trigger();
  EXPECT_EQ(msgs->texts(), QStringList{"two cannot be converted!"});
}
