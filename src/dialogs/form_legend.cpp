/*
 * Edits a legend in a table whose row r stands for legend item r + 1. setLegend() copies the
 * caller's legend into the working one and fillGrid() builds the cells; symbols are not cell data
 * but drawn by the delegate straight from the working legend, which is why a changed symbol needs
 * a viewport update. Edits to symbols, item texts, fonts and check boxes go into the working
 * legend as they are made, while the title waits until getLegend(). The pointer getLegend()
 * returns belongs to the dialog.
 */
#include "dialogs/form_legend.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "dialogs/FilledNumbers.h"
#include "dialogs/Pickers.h"
#include "objects/GLegend.h"
#include "platform/QPainterCanvas.h"
#include "platform/Screen.h"
#include "ui_form_legend.h"

namespace {

const QString kSymbolCaption = QStringLiteral("Select Symbol & Color");
constexpr int kColumnWidths[] = {50, 100, 400};

QFont gridFont(bool bold) {
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(9);
  font.setBold(bold);
  return font;
}

// What the font picker chooses: name, size, styles and colour; the label keeps its alignment.
void takeChosenFont(TGLabel& label, const TGFont& font) {
  label.setFontName(font.getName());
  label.setFontSize(font.getSize());
  label.setStyles(font.getStyles());
  label.setColor(font.getColor());
}

// The grid's cells: texts 3 pixels right of and 2 below the cell's top-left corner, clipped to
// the cell; the symbol column drawn by the row's own symbol.
class TLegendGridDelegate : public QStyledItemDelegate {
 public:
  TLegendGridDelegate(const TGLegend* legend, QObject* parent) : QStyledItemDelegate(parent), m_legend(legend) {}

  // save() and restore() enclose the clip, font, pen and brush set here, so they do not leak into
  // the next cell. A row without a symbol shows the background alone.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    painter->save();
    const QRect r = option.rect;
    painter->setClipRect(r);
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(r, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    if (index.column() == TFormLegend::kSymbolColumn) {
      if (TGSymbol* symbol = m_legend->getItemSymbol(index.row() + 1)) {
        TQPainterCanvas canvas(painter, screenPixelsPerInch());
        drawSymbolInCell(canvas, *symbol, TRect{r.left(), r.top(), r.right(), r.bottom()});
      }
    } else {
      painter->setFont(gridFont(false));
      painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
      painter->drawText(r.adjusted(3, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                        index.data().toString());
    }
    if (option.state & QStyle::State_HasFocus) {
      painter->setPen(QPen(option.palette.color(QPalette::Text), 1, Qt::DotLine));
      painter->setBrush(Qt::NoBrush);
      // A one-pixel outline covers one pixel more than the rectangle's width and height; without
      // the -1 its right and bottom edges would fall outside the clip.
      painter->drawRect(r.adjusted(0, 0, -1, -1));
    }
    painter->restore();
  }

 private:
  // Not owned. The form keeps one legend object for its whole life and refills it by assign(), so
  // the pointer needs no update.
  const TGLegend* m_legend;
};

}  // namespace

// Borrows the legend's own symbol for one drawing: target, zoom and pixel position are noted,
// replaced and put back, for otherwise the symbol would go on pointing to a canvas that lives only
// as long as the paint call.
void drawSymbolInCell(TCanvas& canvas, TGSymbol& symbol, const TRect& cell) {
  TCanvas* target = symbol.getTarget();
  const double zoom = symbol.getZoom();
  const int x = symbol.getPixelX(), y = symbol.getPixelY();
  symbol.setTarget(&canvas);
  // At the figure's zoom a large symbol would not fit the cell.
  symbol.setZoom(1);
  // The middle of the cell in whole pixels: Left 50 and Right 149 give 50 + 99 / 2 = 99.
  symbol.setPixel(cell.Left + (cell.Right - cell.Left) / 2, cell.Top + (cell.Bottom - cell.Top) / 2);
  symbol.drawIt(1, false, cell);
  symbol.drawIt(2, false, cell);
  symbol.setPixel(x, y);
  symbol.setZoom(zoom);
  symbol.setTarget(target);
}

TFormLegend::TFormLegend(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFormLegend>()), m_legend(std::make_unique<TGLegend>()) {
  ui->setupUi(this);
  // Taking the form's initial text as filled keeps getLegend() from writing it as a title when
  // setLegend() was not called.
  m_filledTitle = ui->EditTitle->text();
  QTableWidget* grid = ui->DrawGridMain;
  grid->setColumnCount(3);
  grid->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Symbol"), QStringLiteral("Text")});
  grid->horizontalHeader()->setFont(gridFont(true));
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grid->horizontalHeader()->setStretchLastSection(false);
  for (int c = 0; c < 3; ++c) grid->setColumnWidth(c, kColumnWidths[c]);
  grid->verticalHeader()->hide();
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid->setItemDelegate(new TLegendGridDelegate(m_legend.get(), grid));
  grid->installEventFilter(this);
  ui->EditItem->installEventFilter(this);
  makeOnlyDefault(this, ui->OKBtn);

  connect(grid, &QTableWidget::currentCellChanged, this, [this](int row) { rowSelected(row); });
  connect(grid, &QTableWidget::cellClicked, this, [this](int row, int column) {
    if (column == kSymbolColumn) editRowSymbol(row);
  });
  connect(ui->ButtonModifyItem, &QPushButton::clicked, this, [this] { modifyItem(); });
  connect(ui->ButtonTitleFont, &QPushButton::clicked, this, [this] { chooseTitleFont(); });
  connect(ui->ButtonItemFont, &QPushButton::clicked, this, [this] { chooseItemFont(); });
  // clicked() reports the user's clicks and not setChecked(), so filling the boxes in setLegend()
  // writes nothing back.
  connect(ui->CheckBoxShowTitle, &QCheckBox::clicked, this, [this](bool on) { m_legend->setShowTitle(on); });
  connect(ui->CheckBoxShowBorder, &QCheckBox::clicked, this, [this](bool on) { m_legend->setShowBorder(on); });
  connect(ui->OKBtn, &QPushButton::clicked, this, &TFormLegend::accept);
  connect(ui->CancelBtn, &QPushButton::clicked, this, &TFormLegend::reject);
  fillGrid();
}

TFormLegend::~TFormLegend() = default;

void TFormLegend::setLegend(const TGLegend* legend) {
  if (!legend) {
    // Without a legend one row is shown and the working legend stays as it is.
    ui->DrawGridMain->setRowCount(1);
    return;
  }
  m_legend->assign(legend);
  const TGLabel* title = m_legend->getTitleLabel();
  m_filledTitle = title ? title->getText() : QString();
  ui->EditTitle->setText(m_filledTitle);
  ui->CheckBoxShowTitle->setChecked(m_legend->isShowTitle());
  ui->CheckBoxShowBorder->setChecked(m_legend->isShowBorder());
  fillGrid();
}

const TGLegend* TFormLegend::getLegend() {
  // The title is written back only when it was edited: setText trims and takes enclosing quotes
  // off, which would change a title read from a file that the user left alone.
  if (ui->EditTitle->text() != m_filledTitle) {
    if (TGLabel* title = m_legend->getTitleLabel()) title->setText(ui->EditTitle->text());
  }
  return m_legend.get();
}

void TFormLegend::fillGrid() {
  QTableWidget* grid = ui->DrawGridMain;
  // Changing the rows can move the current cell; blocked, that does not reach rowSelected() and
  // overwrite the item field while the grid is half built.
  const QSignalBlocker block(grid);
  grid->clearContents();
  grid->setRowCount(m_legend->getItemCount());
  for (int r = 0; r < grid->rowCount(); ++r) {
    for (int c = 0; c < 3; ++c) {
      auto* item = new QTableWidgetItem;
      item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
      grid->setItem(r, c, item);
    }
    showRow(r);
  }
}

// Table rows count from 0 and legend items from 1: row 0 shows the number 1 and the text of item
// 1. The item checks cover a row that has no cells yet, the label check an item without a label.
void TFormLegend::showRow(int tableRow) {
  QTableWidget* grid = ui->DrawGridMain;
  if (QTableWidgetItem* number = grid->item(tableRow, kNumberColumn)) number->setText(QString::number(tableRow + 1));
  const TGLabel* label = m_legend->getItemLabel(tableRow + 1);
  if (QTableWidgetItem* text = grid->item(tableRow, kTextColumn)) text->setText(label ? label->getText() : QString());
  grid->viewport()->update();
}

// No current cell gives row -1, which becomes null here; callers test for it before using the
// item.
TGLegendItem* TFormLegend::selectedItem() const {
  const int row = ui->DrawGridMain->currentRow();
  return row >= 0 ? m_legend->getItem(row + 1) : nullptr;
}

void TFormLegend::rowSelected(int tableRow) {
  if (const TGLabel* label = m_legend->getItemLabel(tableRow + 1)) ui->EditItem->setText(label->getText());
}

void TFormLegend::editRowSymbol(int tableRow) {
  TGLegendItem* row = m_legend->getItem(tableRow + 1);
  if (!row || !row->getSymbol()) return;
  TSymbolRequest request;
  // The picker works on a copy, so a cancelled choice leaves the row's symbol unchanged.
  request.symbol = sharedCopy<TGSymbol>(row->getSymbol());
  request.request.caption = kSymbolCaption;
  request.request.symbolOnly = true;
  const std::optional<TSymbolAnswer> answer = pickers().pickSymbol(this, request);
  if (answer && answer->symbol) row->setSymbol(answer->symbol.get());
  ui->DrawGridMain->viewport()->update();
}

void TFormLegend::modifyItem() {
  TGLegendItem* row = selectedItem();
  if (!row || !row->getLabel()) return;
  row->setText(ui->EditItem->text().trimmed());
  // The row is shown again from the label, not from the field, so the grid displays what the label
  // made of the text.
  showRow(ui->DrawGridMain->currentRow());
}

void TFormLegend::chooseTitleFont() {
  TGLabel* title = m_legend->getTitleLabel();
  if (!title || !title->getFont()) return;
  TFontRequest request;
  request.font = *title->getFont();
  const std::optional<TGFont> font = pickers().pickFont(this, request);
  if (font) takeChosenFont(*title, *font);
}

void TFormLegend::chooseItemFont() {
  const TGLegendItem* selected = selectedItem();
  if (!selected || !selected->getLabel() || !selected->getLabel()->getFont()) return;
  TFontRequest request;
  request.font = *selected->getLabel()->getFont();
  const std::optional<TGFont> font = pickers().pickFont(this, request);
  if (!font) return;
  // The selected item provides the starting font, but the choice goes to all item labels, so they
  // end up sharing name, size, styles and colour. The grid's own texts keep the fixed font of
  // gridFont().
  for (int i = 1; i <= m_legend->getItemCount(); ++i) {
    if (TGLabel* label = m_legend->getItemLabel(i)) takeChosenFont(*label, *font);
  }
  ui->DrawGridMain->viewport()->update();
}

bool TFormLegend::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Return in the row's text puts it into the row; the dialog stays open.
    if (watched == ui->EditItem && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
      modifyItem();
      // Consuming the key keeps it from the default button, which would close the dialog.
      return true;
    }
    // Space on a symbol chooses another, as a click does.
    if (watched == ui->DrawGridMain && key == Qt::Key_Space &&
        ui->DrawGridMain->currentColumn() == kSymbolColumn && ui->DrawGridMain->currentRow() >= 0) {
      editRowSymbol(ui->DrawGridMain->currentRow());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}
