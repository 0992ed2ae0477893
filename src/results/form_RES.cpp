/*
 * Shows a calculation's result file in a dialog, lets the user choose what goes on the x and y
 * axes, and writes the chosen data in one of five formats. loadFile reads into m_res, and the tree
 * for x, the list for y and the text panes are filled from it. Changes of kind, function or tree
 * node only refresh the ranges shown and what is enabled. Saving gathers the state of the controls
 * with currentChoice, lets runWriter make the lines and has wrtieFile store them. The list may be
 * re-sorted, so its items carry their row in m_res under kRowRole.
 */
#include "results/form_RES.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTreeWidget>

#include "dialogs/DialogSeams.h"
#include "dialogs/Pickers.h"
#include "platform/Canvas.h"
#include "platform/ExceptionText.h"
#include "platform/Messages.h"
#include "platform/Progress.h"
#include "ui_form_RES.h"

namespace {

// The pictures of gas and of other solutions in the tree and the list, drawn at run time.
QIcon solutionIcon(TResFile::TIcon icon) {
  // An empty icon rather than a transparent pixmap, which would still count as a picture.
  if (icon == TResFile::TIcon::None) return {};
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  if (icon == TResFile::TIcon::Gas) {
    // Bubbles rising.
    p.setPen(QColor(0, 96, 160));
    p.setBrush(QColor(170, 220, 255));
    p.drawEllipse(QRectF(1.5, 8.5, 6, 6));
    p.drawEllipse(QRectF(8.5, 5.5, 5, 5));
    p.drawEllipse(QRectF(4.5, 1.5, 4, 4));
  } else {
    // A beaker half full.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 120, 220));
    p.drawRect(QRectF(3.5, 8, 9, 6.5));
    p.setPen(QColor(40, 40, 40));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(3.5, 2), QPointF(3.5, 14.5), QPointF(12.5, 14.5), QPointF(12.5, 2)}));
  }
  // Painting has to be over before the pixmap is copied into the icon.
  p.end();
  return QIcon(pixmap);
}

// The styles are bits that combine: 5 is fsBold + fsUnderline, so the text comes out bold and
// underlined, but not italic.
QTextCharFormat paneFormat(const TGFont& font) {
  QTextCharFormat f;
  f.setFontFamilies({font.getName()});
  f.setFontPointSize(font.getSize());
  const int styles = font.getStyles();
  f.setFontWeight(styles & fsBold ? QFont::Bold : QFont::Normal);
  f.setFontItalic(styles & fsItalic);
  f.setFontUnderline(styles & fsUnderline);
  f.setFontStrikeOut(styles & fsStrikeout);
  f.setForeground(toQColor(font.getColor()));
  return f;
}

// The save dialog's filters in the writers' order (TResWriter) and the extension of each.
const char* const kSaveFilters[] = {"ORVEX Fig files (*.fig)", "Tabular files (*.tab)", "Ternary Compo. files (*.ter)",
                                    "Reciprocal Compo. files (*.rcp)", "Full tabular files (*.tab)"};
// Runs parallel to kSaveFilters, and both are one shorter in index than the dialog's filter
// numbers, which start at 1. Two formats share ".tab", so the writer is chosen by the filter and
// cannot be told from the file name.
const char* const kSaveExtensions[] = {".fig", ".tab", ".ter", ".rcp", ".tab"};

// A list or tree that is off shows it: its background in another colour and the "no" cursor.
void showEnabled(QAbstractItemView* view, bool enabled, QPalette::ColorRole offColour) {
  // The colour is taken from the style's standard palette, not from the view's own, which may
  // still hold the colour for "off"; that is how switching on again brings the normal background
  // back.
  view->setEnabled(enabled);
  QPalette palette = view->palette();
  palette.setColor(QPalette::Base, view->style()->standardPalette().color(enabled ? QPalette::Base : offColour));
  view->setPalette(palette);
  if (enabled)
    view->viewport()->unsetCursor();
  else
    view->viewport()->setCursor(Qt::ForbiddenCursor);
}

}  // namespace

// The order matters: the status panels must exist before setFilename looks for them by name, and
// the combo boxes are filled and set before their signals are connected, so that no handler runs
// during the set-up.
TFormRES::TFormRES(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFormRES>()) {
  ui->setupUi(this);
  MenuBarRES = new QMenuBar(this);
  MenuBarRES->setObjectName(QStringLiteral("MenuBarRES"));
  layout()->setMenuBar(MenuBarRES);
  MenuFile = MenuBarRES->addMenu(QStringLiteral("&File"));
  MenuFile->setObjectName(QStringLiteral("MenuFile"));
  MenuFile->addAction(ui->FileOpen);
  MenuFile->addAction(ui->FileSaveAs);
  MenuFile->addAction(ui->FileExportClose);
  MenuFile->addSeparator();
  MenuFile->addAction(ui->FileClose);
  connect(ui->FileOpen, &QAction::triggered, this, &TFormRES::FileOpenClick);
  connect(ui->FileSaveAs, &QAction::triggered, this, &TFormRES::FileSaveAsClick);
  connect(ui->FileExportClose, &QAction::triggered, this, &TFormRES::FileExportCloseClick);
  connect(ui->FileClose, &QAction::triggered, this, &TFormRES::FileCloseClick);

  // statusText and setFilename find these labels by object name. The index is also the stretch:
  // panel 0 keeps its fixed width and panel 1 takes the rest.
  for (int i = 0; i < 2; ++i) {
    auto* panel = new QLabel(ui->StatusBarRES);
    panel->setObjectName(QStringLiteral("StatusPanelRES%1").arg(i));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (i == 0) panel->setFixedWidth(90);
    ui->StatusBarRES->addWidget(panel, i);
  }
  ui->StatusBarRES->findChild<QLabel*>(QStringLiteral("StatusPanelRES0"))->setText(QStringLiteral("Kalvio"));
  ui->ListViewY->header()->setStretchLastSection(false);
  ui->ListViewY->setColumnWidth(0, 200);
  // The up-down control's number field.
  if (auto* field = ui->UpDownMajor->findChild<QLineEdit*>()) {
    field->setObjectName(QStringLiteral("EditMajor"));
    field->setToolTip(ui->UpDownMajor->toolTip());
    field->setStatusTip(ui->UpDownMajor->statusTip());
  }
  // Added in the order of their numbers, so that a combo box's index can be used directly as the
  // kind wherever the axes are read.
  QStringList kinds;
  for (int kind = 0; kind < TResFile::kKindCount; ++kind) kinds << TResFile::kindText(kind);
  ui->ComboBoxXAxis->addItems(kinds);
  ui->ComboBoxYAxis->addItems(kinds);
  ui->ComboBoxXFunction->addItems(functionTexts(QLatin1Char('X')));
  ui->ComboBoxYFunction->addItems(functionTexts(QLatin1Char('Y')));
  ui->ComboBoxXAxis->setCurrentIndex(0);
  ui->ComboBoxYAxis->setCurrentIndex(4);
  connect(ui->ComboBoxXAxis, &QComboBox::currentIndexChanged, this, &TFormRES::ComboBoxXAxisChange);
  connect(ui->ComboBoxXFunction, &QComboBox::currentIndexChanged, this, &TFormRES::ComboBoxXAxisChange);
  connect(ui->ComboBoxYAxis, &QComboBox::currentIndexChanged, this, &TFormRES::ComboBoxYAxisChange);
  connect(ui->ComboBoxYFunction, &QComboBox::currentIndexChanged, this, &TFormRES::ComboBoxYAxisChange);
  connect(ui->UpDownMajor, &QSpinBox::valueChanged, this, &TFormRES::EditMajorChange);
  // The clicked signal, unlike toggled, does not come when code sets the box, so only the user's
  // own click starts a new preselection here.
  connect(ui->CheckBoxMajor, &QCheckBox::clicked, this, &TFormRES::EditMajorChange);
  connect(ui->TreeViewX, &QTreeWidget::itemClicked, this, &TFormRES::TreeViewXClick);
  // Moving through the tree by keyboard changes the current node without a click; the range
  // follows this signal, while the species field follows the click.
  connect(ui->TreeViewX, &QTreeWidget::currentItemChanged, this, &TFormRES::TreeViewXChange);
  connect(ui->BitBtnSelectAll, &QPushButton::clicked, this, &TFormRES::BitBtnSelectAllClick);
  connect(ui->BitBtnSelectGroup, &QPushButton::clicked, this, &TFormRES::BitBtnSelectGroupClick);
  connect(ui->BitBtnUnselect, &QPushButton::clicked, this, &TFormRES::BitBtnUnselectClick);
  connect(ui->BitBtnUnselectGroup, &QPushButton::clicked, this, &TFormRES::BitBtnUnselectGroupClick);
  setFilename(fileName);
  enableYControls(true);
  enableXControls(false);
}

TFormRES::~TFormRES() = default;

// Empty for a number that has no panel.
QString TFormRES::statusText(int panel) const {
  const QLabel* label = ui->StatusBarRES->findChild<QLabel*>(QStringLiteral("StatusPanelRES%1").arg(panel));
  return label ? label->text() : QString();
}

// Keeps fileName and the status bar in step; assigning fileName alone would leave the old name on
// show.
void TFormRES::setFilename(const QString& name) {
  fileName = name.trimmed();
  ui->StatusBarRES->findChild<QLabel*>(QStringLiteral("StatusPanelRES1"))->setText(fileName);
}

// Reads into a separate object first, so a refused file leaves m_res and everything on show as
// they were, with the reason in m_loadError. After that the order counts: m_loaded must be set
// before readResultHeader, which does nothing without it; the list must have its rows before
// refreshSpeciesList fills in their ranges; and the x range needs the tree's current node.
bool TFormRES::loadFile() {
  TResFile fresh;
  if (!fresh.readFile(fileName)) {
    m_loadError = fresh.refusal();
    return false;
  }
  m_res = std::move(fresh);
  m_loaded = true;
  m_loadError.clear();
  readResultHeader();
  refreshSpeciesList();
  ComboBoxXAxisChange();
  return true;
}

// False, with nothing touched, until a file has been loaded.
bool TFormRES::readCalculationDetails() {
  if (!m_loaded) return false;
  ui->LabelHour->setText(m_res.hourText());
  ui->LabelDate->setText(m_res.dateText());
  ui->LabelVersion->setText(m_res.versionText());
  ui->ComboBoxOptions->clear();
  ui->ComboBoxOptions->addItems(m_res.options());
  ui->ComboBoxOptions->setCurrentIndex(0);
  showPane(ui->RichEditReactants, m_res.reactants());
  showPane(ui->RichEditFinal, m_res.finalConditions());
  return true;
}

// A cleared document still has one empty block. The first line goes into that block and only later
// lines insert one, so three lines make three blocks with no blank line at either end.
void TFormRES::showPane(QTextEdit* pane, const std::vector<TResFile::TPaneLine>& lines) {
  pane->clear();
  QTextCursor cursor(pane->document());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const QTextCharFormat format = paneFormat(lines[k].font);
    // The block's own character format is set as well as the text's, since an empty line has no
    // text to give it the font and its height.
    if (k == 0)
      cursor.setBlockCharFormat(format);
    else
      cursor.insertBlock(QTextBlockFormat(), format);
    cursor.insertText(lines[k].text, format);
  }
  // The caret at the start, the pane scrolled to its top.
  pane->moveCursor(QTextCursor::Start);
  pane->ensureCursorVisible();
}

// Builds the item and, by recursion, everything below it. Each child belongs to its parent item,
// and the caller must hand the topmost one to a tree. The solution index stored here is what
// TreeViewXChange and currentChoice read back later.
QTreeWidgetItem* TFormRES::treeItem(const TResFile::TTreeNode& node) {
  auto* item = new QTreeWidgetItem(QStringList{node.text});
  item->setData(0, kSolutionIndexRole, node.solutionIndex);
  item->setData(0, kIconRole, static_cast<int>(node.icon));
  item->setIcon(0, solutionIcon(node.icon));
  for (const TResFile::TTreeNode& child : node.children) item->addChild(treeItem(child));
  return item;
}

// Replaces the contents of the tree and the list; clearing them deletes the old items, so no
// pointer to one may be kept across a load. Repainting is off meanwhile and has to be switched on
// again at the end.
bool TFormRES::readResultHeader() {
  if (!readCalculationDetails()) return false;
  QTreeWidget* tree = ui->TreeViewX;
  QTreeWidget* list = ui->ListViewY;
  tree->setUpdatesEnabled(false);
  list->setUpdatesEnabled(false);
  tree->clear();
  list->clear();
  QTreeWidgetItem* root = treeItem(m_res.tree());
  tree->addTopLevelItem(root);
  QList<QTreeWidgetItem*> rows;
  for (const TResFile::TYRow& row : m_res.yRows()) {
    // The two dashes stand in the range columns until refreshSpeciesList fills them.
    auto* item = new QTreeWidgetItem(QStringList{row.caption, QString::number(row.number), row.state,
                                                 QStringLiteral("-"), QStringLiteral("-")});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    item->setData(0, kSolutionIndexRole, row.solutionIndex);
    item->setData(0, kIconRole, static_cast<int>(row.icon));
    // The size before the append is this row's position in yRows: 0 for the first, 1 for the
    // second. It stays right when sorting moves the item.
    item->setData(0, kRowRole, int(rows.size()));
    item->setIcon(0, solutionIcon(row.icon));
    rows.append(item);
  }
  list->addTopLevelItems(rows);
  // The root selected and open one level, the rest collapsed, the tree at its top.
  tree->collapseAll();
  root->setExpanded(true);
  // Makes the root current, which runs TreeViewXChange through the signal.
  tree->setCurrentItem(root);
  tree->scrollToTop();
  tree->setUpdatesEnabled(true);
  list->setUpdatesEnabled(true);
  return true;
}

void TFormRES::FileOpenClick() {
  TOpenFileRequest request;
  request.title = QStringLiteral("Open RES file");
  request.filter = QStringLiteral("STAVON result files (*.res)");
  request.defaultExtension = QStringLiteral("res");
  request.initialFile = fileName;
  const std::optional<QString> chosen = pickers().pickOpenFile(this, request);
  if (!chosen) return;
  const QString previous = fileName;
  // loadFile takes its name from fileName, so the new one is set before reading and the previous
  // one put back if the reading fails.
  setFilename(*chosen);
  if (!loadFile()) {
    setFilename(previous);
    // A reading the user cancelled keeps the file shown before, silently.
    if (!isCancelledText(m_loadError)) showWarning(QStringLiteral("Unable to read input file correctly."));
  }
}

// Leaves with an empty file name, so that after the dialog is rejected no earlier name remains in
// it.
void TFormRES::FileCloseClick() {
  setFilename(QString());
  reject();
}

// =============================================================================================
// The axes

void TFormRES::setComponentChoosers(TTernaryHook ternary, TReciprocalHook reciprocal) {
  m_ternaryHook = std::move(ternary);
  m_reciprocalHook = std::move(reciprocal);
}

// Counts the ancestors: 0 for the root, 1 for its children, 2 for theirs. A null item also gives
// 0, so callers check for null themselves.
int TFormRES::treeLevel(const QTreeWidgetItem* item) {
  int level = 0;
  for (const QTreeWidgetItem* p = item ? item->parent() : nullptr; p; p = p->parent()) ++level;
  return level;
}

// Used for kinds that plot no single species: the list is greyed, but its check marks stay as they
// are.
void TFormRES::enableYControls(bool enabled) {
  showEnabled(ui->ListViewY, enabled, QPalette::Button);
  for (QWidget* w : std::initializer_list<QWidget*>{ui->CheckBoxMajor, ui->UpDownMajor, ui->BitBtnSelectAll,
                                                    ui->BitBtnSelectGroup, ui->BitBtnUnselect, ui->BitBtnUnselectGroup})
    w->setEnabled(enabled);
}

// The species name and its range go on and off with the tree. The kind, function and factor
// controls are left alone.
void TFormRES::enableXControls(bool enabled) {
  showEnabled(ui->TreeViewX, enabled, QPalette::ToolTipBase);
  for (QWidget* w : std::initializer_list<QWidget*>{ui->EditXSpecies, ui->LabelXSpecies, ui->EditXMin, ui->EditXMax})
    w->setEnabled(enabled);
}

// Fills in only the factors and the species name; the number -1 marks that no node of the tree is
// meant. The leading :: is needed, since the plain name would find this member and not the free
// function.
QString TFormRES::getAxisTitle(int axis, int kind, const QString& seriesName) const {
  TResChoice choice;
  choice.xFactor = ui->EditXMult->text();
  choice.yFactor = ui->EditYMult->text();
  choice.xNode = TResXNode{-1, ui->EditXSpecies->text(), 0};
  return ::getAxisTitle(m_res, choice, axis, kind, seriesName);
}

// Brings the y list in line with the chosen kind and function: ranges in columns 3 and 4 and, with
// the box ticked, a fresh set of check marks. Ticked with a value of 0, it only clears the marks.
// With the box off, or a kind without species, the marks set by hand stay.
void TFormRES::refreshSpeciesList() {
  const int kind = ui->ComboBoxYAxis->currentIndex();
  const bool species = TResFile::isSpeciesKind(kind);
  enableYControls(species);
  const int preselected = species ? ui->UpDownMajor->value() : 0;
  const bool preselect = species && ui->CheckBoxMajor->isChecked();
  QTreeWidget* list = ui->ListViewY;
  const auto texts = yListRangeTexts(m_res, kind, ui->ComboBoxYFunction->currentIndex());
  for (int k = 0; k < list->topLevelItemCount(); ++k) {
    QTreeWidgetItem* item = list->topLevelItem(k);
    if (preselect) item->setCheckState(0, Qt::Unchecked);
    // The texts are in the order of the result's rows, so they are looked up by the stored row and
    // not by k, which is only the present place in the list. Rows without a text show a dash.
    const int row = item->data(0, kRowRole).toInt();
    const bool known = row >= 0 && row < int(texts.size());
    item->setText(3, known ? texts[std::size_t(row)].first : QStringLiteral("-"));
    item->setText(4, known ? texts[std::size_t(row)].second : QStringLiteral("-"));
  }
  // Runs after the loop above because the MAX order compares the texts just put in column 4. The
  // rows that come first in that order are ticked, no more than there are: a value of 5 with two
  // rows ticks two. The second sort then leaves the list in IDX order, in which currentChoice
  // collects the rows.
  if (preselected > 0 && preselect) {
    m_sortKey = QStringLiteral("MAX");
    sortListViewY();
    for (int k = 0; k < std::min(preselected, list->topLevelItemCount()); ++k)
      list->topLevelItem(k)->setCheckState(0, Qt::Checked);
    m_sortKey = QStringLiteral("IDX");
    sortListViewY();
  }
}

// Hands over columns 4 and 1 of both rows; m_sortKey decides how they are compared, so it must be
// set before a sort.
int TFormRES::ListViewYCompare(const QTreeWidgetItem* a, const QTreeWidgetItem* b) const {
  return compareYRows(m_sortKey, a->text(4), a->text(1), b->text(4), b->text(1));
}

// Takes the items out, sorts the pointers and puts them back, so check marks and stored data
// travel with each item. Between the two steps the items belong to no widget. The sort is stable,
// so rows that compare equal keep their order.
void TFormRES::sortListViewY() {
  QTreeWidget* list = ui->ListViewY;
  QList<QTreeWidgetItem*> items;
  while (list->topLevelItemCount() > 0) items.append(list->takeTopLevelItem(0));
  std::stable_sort(items.begin(), items.end(),
                   [this](const QTreeWidgetItem* a, const QTreeWidgetItem* b) { return ListViewYCompare(a, b) < 0; });
  list->addTopLevelItems(items);
}

// "ALL" reaches each row; with another word only the selected rows change.
void TFormRES::checkItems(const QString& which, bool check) {
  QTreeWidget* list = ui->ListViewY;
  const bool all = which == QLatin1String("ALL");
  for (int k = 0; k < list->topLevelItemCount(); ++k) {
    QTreeWidgetItem* item = list->topLevelItem(k);
    if (all || item->isSelected()) item->setCheckState(0, check ? Qt::Checked : Qt::Unchecked);
  }
}

void TFormRES::ComboBoxXAxisChange() {
  const bool species = TResFile::isSpeciesKind(ui->ComboBoxXAxis->currentIndex());
  enableXControls(species);
  // Opens the root or one of its children, so that the nodes of level 2, the first that
  // currentChoice accepts as a species, come within reach.
  if (QTreeWidgetItem* node = ui->TreeViewX->currentItem(); node && treeLevel(node) <= 1) node->setExpanded(true);
  TreeViewXChange();
}

// This runs as a slot, and an exception must not pass through Qt's event loop, so it ends here as
// a message.
void TFormRES::ComboBoxYAxisChange() {
  try {
    refreshSpeciesList();
  } catch (const std::exception& e) {
    showError(QStringLiteral("** ") + exceptionText(e));
  }
}

// A new count or a click on its box works like a new kind: the marks are set again from the start.
void TFormRES::EditMajorChange() { ComboBoxYAxisChange(); }

// Copies the text of whatever node is current, even a heading; currentChoice makes its own check
// of the level.
void TFormRES::TreeViewXClick() {
  if (const QTreeWidgetItem* node = ui->TreeViewX->currentItem()) ui->EditXSpecies->setText(node->text(0));
}

// The fields are cleared first, so each early return leaves them blank instead of showing the
// range of the node before.
void TFormRES::TreeViewXChange() {
  ui->EditXMin->clear();
  ui->EditXMax->clear();
  const int kind = ui->ComboBoxXAxis->currentIndex();
  const QTreeWidgetItem* node = ui->TreeViewX->currentItem();
  if (!TResFile::isSpeciesKind(kind) || !node) return;
  const int n = parseSpeciesNumber(node->text(0));
  const int s = node->data(0, kSolutionIndexRole).toInt();
  // A negative number means the node's text names no species, as with a heading.
  if (n < 0) return;
  // The fractions and the coefficient need the species' solution.
  if ((kind == 5 || kind == 7 || kind == 9) && s < 1) return;
  const auto [min, max] = rangeTexts(m_res.valueRange(kind, n, s, ui->ComboBoxXFunction->currentIndex()));
  ui->EditXMin->setText(min);
  ui->EditXMax->setText(max);
}

// Collects the state of the controls for the writers. It is not const because it also puts the
// current node's name in the species field, which getAxisTitle reads, so title and data then name
// the same species. Without a node of level 2 or deeper, xNode keeps its default.
TResChoice TFormRES::currentChoice() {
  TResChoice choice;
  choice.xKind = ui->ComboBoxXAxis->currentIndex();
  choice.xTransform = ui->ComboBoxXFunction->currentIndex();
  choice.xFactor = ui->EditXMult->text();
  choice.yKind = ui->ComboBoxYAxis->currentIndex();
  choice.yTransform = ui->ComboBoxYFunction->currentIndex();
  choice.yFactor = ui->EditYMult->text();
  if (TResFile::isSpeciesKind(choice.xKind)) {
    const QTreeWidgetItem* node = ui->TreeViewX->currentItem();
    if (node && treeLevel(node) >= 2) {
      ui->EditXSpecies->setText(node->text(0));
      choice.xNode = TResXNode{parseSpeciesNumber(node->text(0)), node->text(0),
                               node->data(0, kSolutionIndexRole).toInt()};
    }
  }
  QTreeWidget* list = ui->ListViewY;
  for (int k = 0; k < list->topLevelItemCount(); ++k) {
    const QTreeWidgetItem* item = list->topLevelItem(k);
    // Stores rows of the result, not places in the list: if the list shows rows 4, 0, 2 and the
    // first and last are ticked, the choice holds 4 and 2.
    if (item->checkState(0) == Qt::Checked) choice.rows.push_back(item->data(0, kRowRole).toInt());
  }
  return choice;
}

// =============================================================================================
// Saving

std::optional<QStringList> TFormRES::runWriter(int filterIndex, const TResChoice& choice) {
  // The filter number is cast straight to a writer, so the enumeration, kSaveFilters and
  // kSaveExtensions must change together. A number that matches no writer falls through to the
  // empty result, which the caller treats as nothing to save.
  switch (TResWriter(filterIndex)) {
    case TResWriter::Fig: {
      // A seed set beforehand makes the output repeatable; otherwise the low 32 bits of the clock
      // are used.
      const std::uint32_t seed =
          m_seed.value_or(std::uint32_t(QDateTime::currentMSecsSinceEpoch() & 0xFFFFFFFFu));
      return writeFigFile(m_res, choice, seed);
    }
    case TResWriter::Tabular: return writeTabularFile(m_res, choice);
    case TResWriter::Ternary:
      // The writer calls back when it needs the components. A hook given through
      // setComponentChoosers answers in place of the dialog, so this path can run without a user.
      return writeTernaryFile(m_res, choice, [this](const TComponentsRequest& request) {
        return m_ternaryHook ? m_ternaryHook(this, request) : chooseTernaryComponentsDialog(this, request);
      });
    case TResWriter::Reciprocal:
      return writeReciprocalFile(m_res, choice, [this](const TComponentsRequest& request) {
        return m_reciprocalHook ? m_reciprocalHook(this, request) : chooseReciprocalComponentsDialog(this, request);
      });
    // The one writer that takes no choice: the settings of the axes have no effect on it.
    case TResWriter::FullTabular: return writeFullTabularFile(m_res);
  }
  return std::nullopt;
}

// m_closeAfterSave starts out true, and each way of not saving clears it; FileExportCloseClick
// reads it afterwards. A new early return here must clear it too, or the dialog would close
// without a saved file.
void TFormRES::FileSaveClick() {
  m_closeAfterSave = true;
  TSaveFileRequest request;
  request.title = QStringLiteral("Target File");
  for (const char* filter : kSaveFilters) request.filters << QLatin1String(filter);
  request.filterIndex = 1;
  request.defaultExtension = QStringLiteral("fig");
  // The result file's folder and name, without its extension.
  const QFileInfo res(m_res.fileName().isEmpty() ? fileName : m_res.fileName());
  request.initialName = res.dir().filePath(res.completeBaseName());
  QString target;
  int index = 1;
  // Asks again until the name is free or the user agrees to replace the file. A cancelled dialog
  // or a blank name ends the whole save.
  for (;;) {
    const std::optional<TSaveFileAnswer> answer = pickers().pickSaveFile(this, request);
    if (!answer || answer->fileName.trimmed().isEmpty()) {
      m_closeAfterSave = false;
      return;
    }
    // Keeps the number in 1 to 5, since it indexes kSaveExtensions below.
    index = std::clamp(answer->filterIndex, 1, 5);
    target = answer->fileName.trimmed();
    // With filter 3, "out" and "out." both become "out.ter", while "out.txt" keeps the extension
    // typed. This comes before the test for an existing file, so that the test sees the final
    // name.
    if (QFileInfo(target).suffix().isEmpty()) {
      if (target.endsWith(QLatin1Char('.'))) target.chop(1);
      target += QLatin1String(kSaveExtensions[index - 1]);
    }
    if (!QFileInfo::exists(target) || confirmReplace(QFileInfo(target).fileName())) break;
    // After a refusal the dialog opens again with the name and filter just chosen.
    request.initialName = target;
    request.filterIndex = index;
  }
  m_targetFile = target;
  m_outputLines.clear();
  std::optional<QStringList> lines;
  try {
    lines = runWriter(index, currentChoice());
  } catch (const std::exception& e) {
    // The message is shown and lines stays empty, so the check below ends the save as it does when
    // a writer returns nothing.
    showError(exceptionText(e) + QStringLiteral("  Process continue."));
  }
  if (!lines) {
    m_closeAfterSave = false;
    return;
  }
  m_outputLines = *lines;
  if (!wrtieFile()) m_closeAfterSave = false;
}

// One line or none counts as nothing to write: no file is touched, the name stays, and the result
// is still true, so m_closeAfterSave is not cleared.
bool TFormRES::wrtieFile() {
  if (m_outputLines.size() <= 1) return true;
  QString error;
  if (!saveResultLines(m_targetFile, m_outputLines, &error)) {
    // A Cancel of the writing leaves the old file whole and says nothing.
    if (!isCancelledText(error)) showWarning(QStringLiteral("Error creating FIG file in TFormRES.wrtieFile"));
    return false;
  }
  // From here the dialog's name is that of the saved file. The next save still suggests the result
  // file's name, because FileSaveClick asks m_res first.
  setFilename(m_targetFile);
  return true;
}

void TFormRES::FileSaveAsClick() { FileSaveClick(); }

void TFormRES::FileExportCloseClick() {
  FileSaveClick();
  // Closes only if the flag is still set; after a cancel or a failure the dialog stays open with
  // its choices.
  if (m_closeAfterSave) accept();
}
