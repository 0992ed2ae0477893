#pragma once
// TGRecipFrame: the reciprocal square. It describes the shown part of the square and rebuilds its
// outline, grids, ticks, numbers and titles as ordinary lines and labels in a list of its own;
// drawing the frame draws that list.

#include "objects/objList.h"

class TGRecipFrame : public TGDraw {
 public:
  TGRecipFrame();
  ~TGRecipFrame() override;

  void reset();
  void assign(const TGRecipFrame* source);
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
  double getMagnificationX() const { return magnificationX; }
  double getMagnificationY() const { return magnificationY; }

  // True when the world point lies inside the shown rectangle.
  bool containsPoint(double X, double Y) const;

 private:
  TObjectList m_objects;
  double centreX = 0.5;
  double centreY = 0.5;
  double magnificationX = 120.0 / 217.0;
  double magnificationY = 0.8;
};
