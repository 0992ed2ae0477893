/*
 * Moves points and lines by a world offset and takes the move back without rounding drift.
 * TGFigure::moveItem builds a step while the object is still in its old place, runs its redo to
 * make the move, and records it. The constructor and undo walk the positions through the same
 * helper, so the ordinals noted by one match those met by the other.
 */
#include "document/MoveStep.h"

#include "document/GFigure.h"
#include "objects/ClassNames.h"
#include "objects/GLine.h"
#include "objects/GPoint.h"

namespace {

struct TComponentShift {
  double dA, dB, dC;
  explicit TComponentShift(double dX, double dY)
      : dA(ternaryShift(1, dX, dY)), dB(ternaryShift(2, dX, dY)), dC(ternaryShift(3, dX, dY)) {}
  // A point, or a line's vertex in a walk.
  template <class Point>
  void apply(Point& p) const {
    // A position without ternary components is left alone here; its X and Y have already been
    // moved by moveBy.
    if (p.hasTernaryCoordinates()) p.setABC(p.getXA() + dA, p.getXB() + dB, p.getXC() + dC);
  }
};

}  // namespace

bool isMovable(const TGDraw& object) {
  const QString cls = object.getClassName();
  return isPointLikeClass(cls) || cls == kTGLine;
}

void moveItemBy(TGDraw& object, double dX, double dY) {
  const QString cls = object.getClassName();
  const TComponentShift shift(dX, dY);
  if (isPointLikeClass(cls)) {
    auto& point = static_cast<TGPoint&>(object);
    point.moveBy(dX, dY);
    shift.apply(point);
  } else if (cls == kTGLine) {
    auto& line = static_cast<TGLine&>(object);
    line.moveBy(dX, dY);
    line.forEachVertex([&shift](TVertexView& vertex) { shift.apply(vertex); });
  }
}

namespace {

// Calls f(vertex or point, ordinal) for the object's point or each stored vertex of its line.
template <class F>
void forEachPosition(TGDraw& object, F&& f) {
  const QString cls = object.getClassName();
  if (isPointLikeClass(cls)) {
    f(static_cast<TGPoint&>(object), std::uint64_t(0));
  } else if (cls == kTGLine) {
    std::uint64_t ordinal = 0;
    static_cast<TGLine&>(object).forEachVertex([&](auto& vertex) {
      // The ordinal advances only on stored vertices, so it stays the same when other vertices
      // appear or vanish between the move and its undo.
      if (vertex.isStored()) f(vertex, ordinal++);
    });
  }
}

}  // namespace

TMoveStep::TMoveStep(TGDraw* object, double dX, double dY) : m_object(object), m_dX(dX), m_dY(dY) {
  if (!m_object) return;
  const TComponentShift shift(dX, dY);
  forEachPosition(*m_object, [&](const auto& p, std::uint64_t ordinal) {
    // What moving there and back gives, as moveItemBy computes it.
    auto keep = [&](int coordinate, double value, double by) {
      // The key packs vertex and coordinate into one number: component B (3) of ordinal 2 gives 2
      // * 5 + 3 = 13, and undo gets them back as 13 / 5 = 2 and 13 % 5 = 3.
      if ((value + by) - by != value) m_exact.push_back({ordinal * 5 + std::uint64_t(coordinate), value});
    };
    keep(0, p.getX(), dX);
    keep(1, p.getY(), dY);
    if (!p.hasTernaryCoordinates()) return;
    keep(2, p.getXA(), shift.dA);
    keep(3, p.getXB(), shift.dB);
    keep(4, p.getXC(), shift.dC);
  });
  // bytes() counts capacity, so spare room would be charged to the step.
  m_exact.shrink_to_fit();
}

void TMoveStep::undo(TGFigure&) {
  moveItemBy(*m_object, -m_dX, -m_dY);
  if (m_exact.empty()) return;
  std::size_t next = 0;
  forEachPosition(*m_object, [&](auto& p, std::uint64_t ordinal) {
    // Keys were added in rising order, so one cursor running along with the walk finds every
    // entry.
    while (next < m_exact.size() && m_exact[next].key / 5 == ordinal) {
      const double value = m_exact[next].value;
      switch (m_exact[next].key % 5) {
        case 0: p.setX(value); break;
        case 1: p.setY(value); break;
        // setABC takes all three components, so the two not being restored are passed back as they
        // are now.
        case 2: p.setABC(value, p.getXB(), p.getXC()); break;
        case 3: p.setABC(p.getXA(), value, p.getXC()); break;
        default: p.setABC(p.getXA(), p.getXB(), value); break;
      }
      ++next;
    }
  });
}

void TMoveStep::redo(TGFigure&) { moveItemBy(*m_object, m_dX, m_dY); }

// ---------------------------------------------------------------------------------------------
// The figure's side

bool TGFigure::moveItem(TGDraw* object, double dX, double dY) {
  if (!object || !isMovable(*object) || (dX == 0 && dY == 0)) return false;
  if (items->indexOf(object) < 0) return false;
  auto step = std::make_unique<TMoveStep>(object, dX, dY);
  step->redo(*this);
  history.record(std::move(step));
  untouched = false;
  return true;
}
