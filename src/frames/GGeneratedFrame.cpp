#include "frames/GGeneratedFrame.h"

#include "objects/GLine.h"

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
