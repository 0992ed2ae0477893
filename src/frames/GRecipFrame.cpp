#include "frames/GRecipFrame.h"

TGRecipFrame::TGRecipFrame() { reset(); }
TGRecipFrame::~TGRecipFrame() = default;

void TGRecipFrame::reset() {
  TGDraw::reset();
  centreX = 0.5;
  centreY = 0.5;
  magnificationX = 120.0 / 217.0;
  magnificationY = 0.8;
  rebuild();
}

void TGRecipFrame::assign(const TGRecipFrame* source) {
  if (!source) return;
  reset();
  TGDraw::assign(source);
  rebuild();
}

void TGRecipFrame::rebuild() { m_objects.clear(); }

void TGRecipFrame::setTarget(TCanvas* canvas) {
  TGDraw::setTarget(canvas);
  m_objects.setTarget(canvas);
}

void TGRecipFrame::setBlackWhite(bool flag) {
  for (const auto& o : m_objects)
    if (o) o->setBlackWhite(flag);
}

void TGRecipFrame::setDebug(TDebugSink* window) {
  TGDraw::setDebug(window);
  m_objects.setDebug(window);
}

QString TGRecipFrame::getClassName() const { return QStringLiteral("TGRecipFrame"); }
TRect TGRecipFrame::getHighlightedRectangle() { return {0, 0, 0, 0}; }

void TGRecipFrame::drawIt(int pass, bool print, const TRect& clipRect) {
  m_objects.drawAll(pass, print, clipRect);
}

void TGRecipFrame::setZoom(double z) { m_objects.setZoom(z); }

bool TGRecipFrame::containsPoint(double X, double Y) const {
  return X >= 0 && X <= 1 && Y >= 0 && Y <= 1;
}
