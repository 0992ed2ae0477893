#pragma once
// TGTernFrame: the Gibbs triangle. It describes the shown part of the triangle and rebuilds its
// outline, grids, ticks, numbers and titles as ordinary lines and labels in a list of its own;
// drawing the frame draws that list.

#include "objects/objList.h"

class TGTernFrame : public TGDraw {
 public:
  TGTernFrame();
  ~TGTernFrame() override;

  void reset();
  void assign(const TGTernFrame* source);
  void rebuild();

  void setTarget(TCanvas* canvas) override;
  void setBlackWhite(bool flag) override;
  void setDebug(TDebugSink* window) override;
  QString getClassName() const override;
  TRect getHighlightedRectangle() override;
  void drawIt(int pass, bool print, const TRect& clipRect) override;

  void setZoom(double z);

  // The generated lines and labels.
  TObjectList& getObjects() { return m_objects; }

  double getCentreX() const { return centreX; }
  double getCentreY() const { return centreY; }
  double getMagnification() const { return magnification; }

  // True when the composition lies inside the shown part of the triangle, within tolerance.
  bool isInside(double XA, double XB, double XC, double tolerance) const;

 private:
  TObjectList m_objects;
  double centreX = 0.5;
  double centreY = 0.5;
  double magnification = 1;
};
