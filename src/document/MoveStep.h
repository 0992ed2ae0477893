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
// The step holds the item and the offset, whatever the item's size: Undo moves it back by the
// negated offset, Redo moves it again. Moving back does not always give the very number that was
// there (0.01 + 0.5 - 0.5 is not 0.01 in binary): the step also keeps the old value of each
// coordinate for which it would not, so that Undo gives every position back exactly and Redo,
// adding the same offset to the same numbers, gives the moved ones exactly too. A component at 0
// (a point on an edge of the triangle) comes back exactly 0.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/UndoHistory.h"

class TGDraw;

// Whether moveItemBy knows how to move the object: a point, label, symbol, bitmap or line.
bool isMovable(const TGDraw& object);
// Moves the object by (dX, dY) in world units; nothing for an object that is not movable.
void moveItemBy(TGDraw& object, double dX, double dY);

class TMoveStep : public TUndoStep {
 public:
  // Made before the object moves: it notes the coordinates that moving back would not give back
  // exactly. Redo then makes the move.
  TMoveStep(TGDraw* object, double dX, double dY);

  QString name() const override { return QStringLiteral("Move"); }
  void undo(TGFigure& figure) override;
  void redo(TGFigure& figure) override;
  std::size_t bytes() const override { return sizeof(*this) + m_exact.capacity() * sizeof(TExact); }

 private:
  // An old coordinate: key = ordinal * 5 + coordinate (0 X, 1 Y, 2 A, 3 B, 4 C); the ordinal of
  // a line's vertex counts its stored vertices only, since the crossing points of a drawing come
  // and go.
  struct TExact {
    std::uint64_t key;
    double value;
  };
  TGDraw* m_object;
  double m_dX, m_dY;
  std::vector<TExact> m_exact;
};
