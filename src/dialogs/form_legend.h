#pragma once
// TFormLegend: the legend dialog ("Legend"). It edits its own copy of the figure's legend: the
// title's text and font, whether the title and the border are shown, each row's text, one font
// for all row texts, and any row's symbol (chosen in the symbol dialog's symbol-and-colour mode).
// Every change but the title's text acts on the copy at once; the caller takes the copy after OK
// and the figure changes only then. The legend's placement is never touched.
//
// The grid DrawGridMain shows one table row a legend row (table row r - 1 is legend row r): the
// row's number, its symbol (drawn by the symbol itself) and its text as stored, braces and all.

#include <QDialog>

#include <memory>

#include "platform/Types.h"

class TCanvas;
class TGLegend;
class TGLegendItem;
class TGSymbol;

namespace Ui {
class TFormLegend;
}

// A row's symbol drawn in the middle of a grid cell, passes 1 and 2, clipped to the cell, at
// zoom 1 whatever the figure's zoom: the symbol is lent the canvas and gets its own canvas, zoom
// and pixel back afterwards.
void drawSymbolInCell(TCanvas& canvas, TGSymbol& symbol, const TRect& cell);

class TFormLegend : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kNumberColumn = 0;
  static constexpr int kSymbolColumn = 1;
  static constexpr int kTextColumn = 2;

  explicit TFormLegend(QWidget* parent = nullptr);
  ~TFormLegend() override;

  // The working legend takes the settings and rows of legend and the controls show them.
  // Without a legend the grid shows one empty row and nothing else changes.
  void setLegend(const TGLegend* legend);
  // The working legend, its title text taken from EditTitle when that was edited.
  const TGLegend* getLegend();

  // The legend row selected in the grid, nullptr when none is.
  TGLegendItem* selectedItem() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fillGrid();
  void showRow(int tableRow);
  void rowSelected(int tableRow);
  void editRowSymbol(int tableRow);
  void modifyItem();
  void chooseTitleFont();
  void chooseItemFont();

  std::unique_ptr<Ui::TFormLegend> ui;
  std::unique_ptr<TGLegend> m_legend;
  QString m_filledTitle;
};
