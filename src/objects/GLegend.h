#pragma once
// TGLegend: the box beside the frame that lists one row per curve or symbol look, each row
// (TGLegendItem) a symbol and a text. A new row that looks exactly like an existing one (same
// label font, same symbol kind, colour and size) is dropped, so every look is shown once.

#include <QString>

#include <memory>

#include "objects/GLabel.h"
#include "objects/GRect.h"
#include "objects/GSymbol.h"
#include "objects/objList.h"

class TGLegendItem : public TGDraw {
 public:
  TGLegendItem();
  ~TGLegendItem() override;

  // Rank 1, index 1, a reset symbol and a reset label with the text "-".
  void reset();
  // The row as it stands: flags, rank, and copies of its symbol and label (the row keeps its own
  // mother).
  void assign(const TGLegendItem* source);

  void setTarget(TCanvas* canvas) override;
  void setBlackWhite(bool flag) override;
  QString getClassName() const override;
  void info(TInfoSink* infoWindow) const override;
  // Draws the row in the row area clipRect: rows stand evenly spaced by rank.
  void drawIt(int pass, bool print, const TRect& clipRect) override;

  void setRank(int n) { rank = n; }
  int getRank() const { return rank; }
  int getIndex() const { return index; }

  // The own symbol and label become visible copies, with the row as mother.
  void setSymbol(const TGSymbol* source);
  void setSymbolLook(int kind, int size, TColor color);
  void setLabel(const TGLabel* source);
  void setText(const QString& text);
  TGSymbol* getSymbol() const { return symbol.get(); }
  TGLabel* getLabel() const { return label.get(); }

  // Same label font and same symbol look; the texts are not compared.
  bool sameItem(const TGLegendItem* other) const;
  // Everything a figure shows and keeps of the row: rank, flags, the label's text and font, the
  // symbol's look.
  bool sameSettings(const TGLegendItem* other) const;

 private:
  int rank = 1;
  int index = 1;
  std::unique_ptr<TGSymbol> symbol;
  std::unique_ptr<TGLabel> label;
};

class TGLegend : public TGRectangle {
 public:
  TGLegend();
  ~TGLegend() override;

  void reset();
  // Takes the settings and every row of source as it stands, in order, and keeps its own
  // placement. Rows that look alike stay: only adding a row drops one that looks like another.
  void assign(const TGLegend* source);
  // The same settings and rows as other, as assign copies them: the title, the reference label,
  // the flags and every row's rank, text, font and symbol look. The placement, which assign
  // leaves, the corners, the zoom, the canvas and whether the legend is shown are not compared.
  bool sameSettings(const TGLegend* other) const;

  void setTarget(TCanvas* canvas) override;
  void setBlackWhite(bool flag) override;
  QString getClassName() const override;
  void info(TInfoSink* infoWindow) const override;
  void drawIt(int pass, bool print, const TRect& clipRect) override;
  // The box's zoom, and that of every row's symbol and label, of the title and of the
  // reference label.
  void setZoom(double z) override;

  void clearItems();
  // A row of the given symbol look whose label is a copy of the reference label with the text
  // (the reference label keeps that text). Dropped when a row of the same look exists.
  void addItem(int kind, int size, TColor color, const QString& text);
  // The same with copies of the given symbol and label.
  void addItemFrom(const TGSymbol* symbol, const TGLabel* label);

  int getItemCount() const { return m_items.count(); }
  TObjectList& getItems() { return m_items; }
  // Rows are counted from 1; nullptr outside 1..count.
  TGLegendItem* getItem(int i) const;
  TGSymbol* getItemSymbol(int i) const;
  TGLabel* getItemLabel(int i) const;

  void setReferenceLabel(const TGLabel* l);
  void setTitleLabel(const TGLabel* l);
  TGLabel* getReferenceLabel() const { return referenceLabel.get(); }
  TGLabel* getTitleLabel() const { return titleLabel.get(); }

  void setShowTitle(bool f) { showTitle = f; }
  bool isShowTitle() const { return showTitle; }
  void setShowBorder(bool f) { showBorder = f; }
  bool isShowBorder() const { return showBorder; }

  // Where the main window makes room for the legend: 4 at the right, 5 at the bottom,
  // anything else no room.
  void setPlacement(int value) { placement = static_cast<std::uint8_t>(value); }
  int getPlacement() const { return placement; }
  // A second placement value, kept for the figure file only.
  void setPlacementOption(int value) { placementOption = static_cast<std::uint8_t>(value); }
  int getPlacementOption() const { return placementOption; }
  // The figure's names for the placement.
  int getPosition() const { return getPlacement(); }
  void setPosition(int p) { setPlacement(p); }
  using TGRectangle::setPosition;

  // The area the rows are spread over, for the current corners and zoom.
  TRect rowArea() const;

 private:
  // Appends the row unless one of the same look is there.
  void addRow(std::unique_ptr<TGLegendItem> row);
  // Appends the row: it joins the legend's canvas, colour mode and zoom at once.
  void adopt(std::unique_ptr<TGLegendItem> row);

  std::unique_ptr<TGLabel> referenceLabel;
  std::unique_ptr<TGLabel> titleLabel;
  bool showTitle = true;
  bool showBorder = true;
  TObjectList m_items;
  std::uint8_t placement = 0;
  std::uint8_t placementOption = 0;
};
