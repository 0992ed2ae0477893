#pragma once
// Moving an item of the figure by a world offset, as a drag with the mouse moves it, and the
// undo step "Move" that takes it back.
//
// A point, label, symbol or bitmap moves its anchor; a line moves every vertex (its symbol's
// error bars and a symbol's error bars are placed from the anchor at every drawing, so they go
// with it). A position with ternary components shifts them by the same offset in the triangle,
// so that they stay those of its new X and Y: the figure recomputes X and Y from them before
// every drawing, and the FIG writer saves them.
//
// The step holds the item and the offset only, whatever the item's size: Undo moves it back by
// the negated offset, Redo moves it again. A component at 0 (a point on an edge of the triangle)
// comes back exactly 0.

#include <QString>

#include <cstddef>

#include "document/UndoHistory.h"

class TGDraw;

// Whether moveItemBy knows how to move the object: a point, label, symbol, bitmap or line.
bool isMovable(const TGDraw& object);
// Moves the object by (dX, dY) in world units; nothing for an object that is not movable.
void moveItemBy(TGDraw& object, double dX, double dY);

class TMoveStep : public TUndoStep {
 public:
  // The object has been moved by (dX, dY) already.
  TMoveStep(TGDraw* object, double dX, double dY) : m_object(object), m_dX(dX), m_dY(dY) {}

  QString name() const override { return QStringLiteral("Move"); }
  void undo(TGFigure& figure) override;
  void redo(TGFigure& figure) override;
  std::size_t bytes() const override { return sizeof(*this); }

  const TGDraw* object() const { return m_object; }
  double dX() const { return m_dX; }
  double dY() const { return m_dY; }

 private:
  TGDraw* m_object;
  double m_dX, m_dY;
};
