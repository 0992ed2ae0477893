// The figure's region zoom: a box's region set as one step, and back again.
#include <memory>

#include "document/GFigure.h"

bool TGFigure::checkZoomStack() {
  const TZoomEntry* top = zoomStack.top();
  if (!top) return false;
  if (zoomStateOf(*this) == top->set) return true;
  zoomStack.clear();
  return false;
}

bool TGFigure::zoomToRegion(double X1, double Y1, double X2, double Y2) {
  const std::optional<TZoomState> set = regionZoomState(*this, X1, Y1, X2, Y2);
  if (!set) return false;
  checkZoomStack();
  TZoomEntry entry;
  entry.before = zoomStateOf(*this);
  applyZoomState(*this, *set);
  // What the figure holds now, as its setters took it, is what the stack compares with.
  entry.set = zoomStateOf(*this);
  zoomStack.push(entry);
  untouched = false;
  history.record(std::make_unique<TZoomStep>(TZoomStep::TKind::ZoomIn, entry));
  return true;
}

bool TGFigure::zoomOut() {
  if (!checkZoomStack()) return false;
  const TZoomEntry entry = *zoomStack.top();
  zoomStack.popIf(entry);
  applyZoomState(*this, entry.before);
  untouched = false;
  history.record(std::make_unique<TZoomStep>(TZoomStep::TKind::ZoomOut, entry));
  return true;
}
