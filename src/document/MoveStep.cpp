#include "document/MoveStep.h"

#include "document/GFigure.h"
#include "objects/GLine.h"
#include "objects/GPoint.h"

namespace {

bool isPointClass(const QString& cls) {
  return cls == QLatin1String("TGPoint") || cls == QLatin1String("TGLabel") || cls == QLatin1String("TGSymbol") ||
         cls == QLatin1String("TGBmp");
}

struct TComponentShift {
  double dA, dB, dC;
  explicit TComponentShift(double dX, double dY)
      : dA(ternaryShift(1, dX, dY)), dB(ternaryShift(2, dX, dY)), dC(ternaryShift(3, dX, dY)) {}
  // A point, or a line's vertex in a walk.
  template <class Point>
  void apply(Point& p) const {
    if (p.hasTernaryCoordinates()) p.setABC(p.getXA() + dA, p.getXB() + dB, p.getXC() + dC);
  }
};

}  // namespace

bool isMovable(const TGDraw& object) {
  const QString cls = object.getClassName();
  return isPointClass(cls) || cls == QLatin1String("TGLine");
}

void moveItemBy(TGDraw& object, double dX, double dY) {
  const QString cls = object.getClassName();
  const TComponentShift shift(dX, dY);
  if (isPointClass(cls)) {
    auto& point = static_cast<TGPoint&>(object);
    point.moveBy(dX, dY);
    shift.apply(point);
  } else if (cls == QLatin1String("TGLine")) {
    auto& line = static_cast<TGLine&>(object);
    line.moveBy(dX, dY);
    line.forEachVertex([&shift](TVertexView& vertex) { shift.apply(vertex); });
  }
}

void TMoveStep::undo(TGFigure&) { moveItemBy(*m_object, -m_dX, -m_dY); }
void TMoveStep::redo(TGFigure&) { moveItemBy(*m_object, m_dX, m_dY); }

// ---------------------------------------------------------------------------------------------
// The figure's side

bool TGFigure::moveItem(TGDraw* object, double dX, double dY) {
  if (!object || !isMovable(*object) || (dX == 0 && dY == 0)) return false;
  if (items->indexOf(object) < 0) return false;
  moveItemBy(*object, dX, dY);
  history.record(std::make_unique<TMoveStep>(object, dX, dY));
  untouched = false;
  return true;
}
