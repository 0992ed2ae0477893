#include "objects/GLegend.h"

TGLegend::TGLegend() { reset(); }
TGLegend::~TGLegend() = default;

void TGLegend::reset() {
  TGRectangle::reset();
  m_items.clear();
  position = 4;
}

void TGLegend::assign(const TGLegend* source) {
  if (!source) return;
  position = source->position;
}

void TGLegend::setTarget(TCanvas* canvas) {
  TGRectangle::setTarget(canvas);
  m_items.setTarget(canvas);
}

void TGLegend::setBlackWhite(bool flag) {
  TGRectangle::setBlackWhite(flag);
  for (const auto& o : m_items)
    if (o) o->setBlackWhite(flag);
}

QString TGLegend::getClassName() const { return QStringLiteral("TGLegend"); }

void TGLegend::drawIt(int pass, bool print, const TRect& clipRect) {
  m_items.drawAll(pass, print, clipRect);
}

void TGLegend::setZoom(double z) {
  TGRectangle::setZoom(z);
  m_items.setZoom(z);
}
