#include "frames/GFrame.h"

#include <utility>

TGFrame::TGFrame() { reset(); }
TGFrame::~TGFrame() = default;

void TGFrame::reset() {
  TGRectangle::reset();
  xMin = 0; xMax = 1; yMin = 0; yMax = 1; zMin = 0; zMax = 0;
  xLength = 217; yLength = 150;
  frameType = 2;
  isPossibleTern = false;
  title.clear(); subtitle.clear(); date.clear(); filename.clear();
  logo = QStringLiteral("Kalvio");
  for (bool& s : showSide) s = true;
}

void TGFrame::assign(const TGFrame* s) {
  if (!s) return;
  reset();
  TGRectangle::assign(s);
  setLimits(s->xMin, s->xMax, s->yMin, s->yMax, s->zMin, s->zMax);
  setXLength(s->xLength);
  setYLength(s->yLength);
  setFrameType(s->frameType);
  isPossibleTern = s->isPossibleTern;
  title = s->title; subtitle = s->subtitle; date = s->date; filename = s->filename; logo = s->logo;
  for (int i = 0; i < 4; ++i) showSide[i] = s->showSide[i];
}

QString TGFrame::getClassName() const { return QStringLiteral("TGFrame"); }
QString TGFrame::getDescription() const {
  return QStringLiteral("TGFrame TITLE : ") + title + QStringLiteral("; SUBTITLE : ") + subtitle;
}

void TGFrame::drawIt(int, bool, const TRect&) {}

void TGFrame::setZoom(double z) {
  if (!(z > 0)) return;
  TGRectangle::setZoom(z);
}

void TGFrame::setLimits(double x1, double x2, double y1, double y2, double z1, double z2) {
  xMin = x1; xMax = x2; yMin = y1; yMax = y2; zMin = z1; zMax = z2;
}

bool TGFrame::getShow(int index) const {
  if (index < 1 || index > 4) return true;
  return showSide[index - 1];
}

void TGFrame::setShow(int index, bool flag) {
  if (index >= 1 && index <= 4) showSide[index - 1] = flag;
}

void TGFrame::setLogoFile(const QString&) {}

void TGFrame::orderLimits() {
  if (xMin > xMax) std::swap(xMin, xMax);
  if (yMin > yMax) std::swap(yMin, yMax);
}
