#include "frames/GTernFrame.h"

TGTernFrame::TGTernFrame() { reset(); }
TGTernFrame::~TGTernFrame() = default;

void TGTernFrame::reset() {
  TGDraw::reset();
  centreX = 0.5;
  centreY = 0.5;
  magnification = 1;
  rebuild();
}

void TGTernFrame::assign(const TGTernFrame* source) {
  if (!source) return;
  reset();
  TGDraw::assign(source);
  rebuild();
}

void TGTernFrame::rebuild() { m_objects.clear(); }

void TGTernFrame::setTarget(TCanvas* canvas) {
  TGDraw::setTarget(canvas);
  m_objects.setTarget(canvas);
}

void TGTernFrame::setBlackWhite(bool flag) {
  for (const auto& o : m_objects)
    if (o) o->setBlackWhite(flag);
}

void TGTernFrame::setDebug(TDebugSink* window) {
  TGDraw::setDebug(window);
  m_objects.setDebug(window);
}

QString TGTernFrame::getClassName() const { return QStringLiteral("TGTernFrame"); }
TRect TGTernFrame::getHighlightedRectangle() { return {0, 0, 0, 0}; }

void TGTernFrame::drawIt(int pass, bool print, const TRect& clipRect) {
  m_objects.drawAll(pass, print, clipRect);
}

void TGTernFrame::setZoom(double z) { m_objects.setZoom(z); }

bool TGTernFrame::isInside(double XA, double XB, double XC, double tolerance) const {
  return XA >= -tolerance && XB >= -tolerance && XC >= -tolerance;
}
