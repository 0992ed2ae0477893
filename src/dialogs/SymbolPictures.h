#pragma once
// The pictures of the symbol and line dialogs, drawn through the canvas interface like every
// figure object: the picture of the 33 symbol types, from which the symbol dialog picks a type,
// and the box in which the line dialog shows its line's symbol.
//
// The type picture holds five types a row: type i stands in row a = (i - 1) / 5 + 1 and column
// b = (i - 1) % 5 + 1, centred at x = (width / 6) * b, y = ((height - 10) / 8) * a + 10, drawn
// at size 10 in black whatever its prototype's size and colour. The picked type is framed in red
// around its highlighted area; a point picks the type whose highlighted area (at size 10)
// contains it, and the gaps between them pick nothing.

#include <functional>

#include "dialogs/ColorPanel.h"
#include "platform/Types.h"

class TCanvas;
class TGSymbol;

// The centre of type 1..33 in a picture of that size; (0, 0) for any other number.
TPixel symbolTypeCentre(int kind, int width, int height);
// The highlighted area of type 1..33 at size 10, all bounds inclusive.
TRect symbolTypeArea(int kind, int width, int height);
// The type whose area contains (x, y), 0 when none does.
int symbolTypeAt(int x, int y, int width, int height);
// The type the arrow keys reach from `kind`: left and right step by one, up and down by a row;
// a step that would leave the picture stays at `kind`.
int symbolTypeStep(int kind, int key);

// The whole picture: cleared in the background colour, the 33 types (the prototype of each
// kind taken from `prototype`, which may answer nullptr for a plain one), the picked one framed.
void drawSymbolTypes(TCanvas& canvas, int width, int height, TColor background,
                     const std::function<const TGSymbol*(int kind)>& prototype, int picked);

// A symbol drawn in the middle of a box, in both passes, without clipping.
void drawSymbolInBox(TCanvas& canvas, const TGSymbol& symbol, int width, int height, TColor background);

// PaintBoxTypes: the type picture as a control. It takes the focus; a click or an arrow key
// asks for a type with typePicked, and the form answers with setPicked.
class TSymbolTypePicture : public QWidget {
  Q_OBJECT
 public:
  explicit TSymbolTypePicture(QWidget* parent = nullptr);

  void setPrototypes(std::function<const TGSymbol*(int kind)> prototype);
  void setPicked(int kind);
  int picked() const { return m_picked; }
  // Where the mouse went down last, in the picture's pixels.
  TPixel lastMouseDown() const { return m_down; }

 signals:
  void typePicked(int kind);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::function<const TGSymbol*(int kind)> m_prototype;
  int m_picked = 0;
  TPixel m_down{};
};

// PanelSymbol: the line dialog's symbol box.
class TSymbolPanel : public TClickPanel {
  Q_OBJECT
 public:
  explicit TSymbolPanel(QWidget* parent = nullptr);
  // The symbol shown (not owned); nullptr shows an empty box.
  void setSymbol(const TGSymbol* symbol);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const TGSymbol* m_symbol = nullptr;
};
