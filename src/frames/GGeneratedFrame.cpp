#include "frames/GGeneratedFrame.h"

#include <cmath>

#include "frames/GFrame.h"
#include "objects/GLine.h"

std::vector<double> TGGeneratedFrame::stepSeries(double start, double step, double effMin, double effMax,
                                                 bool gridSeries) {
  constexpr double kEps = 1e-9;
  // Values skipped below the shown range are passed over in one jump when there are many of
  // them, so that a tiny step costs no more than the values it keeps.
  constexpr double kJumpAfter = 4096;
  std::vector<double> values;
  if (!(step > 0) || !std::isfinite(start) || !std::isfinite(step)) return values;
  const std::size_t cap = gridSeries ? kMaxGridLines : kMaxTickIndex + 1;
  const double bound = gridSeries ? effMax - kEps : effMax + kEps;
  const double firstKept = effMin + kEps;
  double v = start;
  const double skipped = std::floor((firstKept - v) / step);
  if (skipped > kJumpAfter) v += (skipped - 1) * step;
  // Every turn keeps a value or is one of the few skipped near the limits; a step too small to
  // change the value ends the series.
  for (std::size_t turns = 0; v < bound && values.size() < cap && turns < cap + 3 * std::size_t(kJumpAfter);
       ++turns) {
    const bool keep = gridSeries ? v > effMin + kEps
                                 : v > effMin - kEps && std::fabs(v - effMax) > kEps && std::fabs(v - effMin) > kEps;
    if (keep) values.push_back(v);
    const double next = v + step;
    if (next == v) break;
    v = next;
  }
  return values;
}

void TGGeneratedFrame::setTarget(TCanvas* canvas) {
  TGDraw::setTarget(canvas);
  m_objects.setTarget(canvas);
}

void TGGeneratedFrame::setBlackWhite(bool flag) {
  m_objectsBlackWhite = flag;
  for (const auto& o : m_objects)
    if (o) o->setBlackWhite(flag);
}

void TGGeneratedFrame::setDebug(TDebugSink* window) {
  TGDraw::setDebug(window);
  m_objects.setDebug(window);
}

TRect TGGeneratedFrame::getHighlightedRectangle() { return {0, 0, 0, 0}; }

void TGGeneratedFrame::drawIt(int pass, bool print, const TRect& clipRect) {
  if (!target || !visible || !target->isCanvas()) return;
  m_objects.setTarget(target);
  m_objects.drawAll(pass, print, clipRect);
}

void TGGeneratedFrame::setZoom(double z) {
  if (!(z > 0)) return;
  zoom = z;
  m_objects.setZoom(z);
}

const TGLine* TGGeneratedFrame::getOutline() const {
  TGDraw* first = m_objects.get(0);
  if (!first || first->getClassName() != QLatin1String("TGLine")) return nullptr;
  return static_cast<const TGLine*>(first);
}
