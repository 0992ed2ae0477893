/*
 * Offers the printable characters of code page 1252 in a grid drawn in the chosen font. The cell
 * texts are filled once in the constructor; afterwards only the cell sizes and the font change.
 * Resizing leads to fitGrid(), which ends in showFont() because the font size follows the column
 * width. The caller reads the choice through getFontName() and getSymbol().
 */
#include "dialogs/form_TextSymbol.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QResizeEvent>
#include <QTableWidgetItem>

#include "platform/CodePage.h"
#include "ui_form_TextSymbol.h"

#include <algorithm>

namespace {

constexpr int kCell = 28;

// A column (or row) is the grid's width (height) shared out, less one pixel, while cells of
// 28 pixels would leave room; otherwise 28.
int cellExtent(int gridExtent, int count) {
  // With 16 cells, an extent of 500 gives 500 / 16 - 1 = 30, while 448 or less gives 28.
  return count * kCell < gridExtent ? gridExtent / count - 1 : kCell;
}

}  // namespace

TFormTextSymbol::TFormTextSymbol(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFormTextSymbol>()) {
  ui->setupUi(this);
  QStringList families = QFontDatabase::families();
  families.removeDuplicates();
  families.sort(Qt::CaseInsensitive);
  ui->ComboBoxFontName->addItems(families);

  QTableWidget* grid = ui->DrawGridSymbols;
  grid->setRowCount(kRows);
  grid->setColumnCount(kColumns);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Lowers the header's own minimum, which could otherwise override the sizes fitGrid() sets.
  grid->horizontalHeader()->setMinimumSectionSize(1);
  grid->verticalHeader()->setMinimumSectionSize(1);
  grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      auto* item = new QTableWidgetItem(cellText(c, r));
      item->setTextAlignment(Qt::AlignCenter);
      // Leaving out the editable flag keeps a double click from opening a cell editor.
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      grid->setItem(r, c, item);
    }
  // The viewport can change size without the dialog doing so, for instance when a scroll bar
  // appears.
  grid->viewport()->installEventFilter(this);
  connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
  connect(ui->ComboBoxFontName, &QComboBox::currentTextChanged, this, [this] { showFont(); });
  connect(ui->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  fitGrid();
}

TFormTextSymbol::~TFormTextSymbol() = default;

QString TFormTextSymbol::cellText(int column, int row) {
  if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return {};
  // Cells run row by row from byte 32: column 0 of row 0 is the space, column 1 is byte 33, "!".
  // Control characters such as byte 127 give an empty cell.
  const char byte = static_cast<char>(32 + column + kColumns * row);
  const QString text = decodeCp1252(&byte, 1);
  return text.size() == 1 && text[0].category() != QChar::Other_Control ? text : QString();
}

void TFormTextSymbol::setFontName(const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return;
  QComboBox* fonts = ui->ComboBoxFontName;
  // MatchFixedString ignores case. A family not in the list is added at the top, so getFontName()
  // can still return it.
  int index = fonts->findText(trimmed, Qt::MatchFixedString);
  if (index < 0) {
    fonts->insertItem(0, trimmed);
    index = 0;
  }
  fonts->setCurrentIndex(index);
  // Called directly because currentTextChanged() is not emitted when the chosen entry was already
  // current.
  showFont();
}

QString TFormTextSymbol::getFontName() const { return ui->ComboBoxFontName->currentText(); }

// An empty result means either no selection or a blank cell.
QString TFormTextSymbol::getSymbol() const {
  const QList<QTableWidgetItem*> selected = ui->DrawGridSymbols->selectedItems();
  return selected.isEmpty() ? QString() : selected.first()->text();
}

void TFormTextSymbol::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  fitGrid();
}

bool TFormTextSymbol::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui->DrawGridSymbols->viewport() && event->type() == QEvent::Resize) fitGrid();
  // The event is passed on, so the grid still handles its own resize.
  return QDialog::eventFilter(watched, event);
}

void TFormTextSymbol::fitGrid() {
  QTableWidget* grid = ui->DrawGridSymbols;
  const QSize inside = grid->viewport()->size();
  const int width = cellExtent(inside.width(), kColumns);
  const int height = cellExtent(inside.height(), kRows);
  for (int c = 0; c < kColumns; ++c) grid->setColumnWidth(c, width);
  for (int r = 0; r < kRows; ++r) grid->setRowHeight(r, height);
  showFont();
}

void TFormTextSymbol::showFont() {
  QTableWidget* grid = ui->DrawGridSymbols;
  QFont font(getFontName());
  // A 28-pixel column gives 14-pixel text; the lower bound of 1 is there because setPixelSize()
  // needs a positive size.
  font.setPixelSize(std::max(1, grid->columnWidth(0) / 2));
  grid->setFont(font);
}
