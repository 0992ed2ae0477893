#pragma once
// TGRectangle: a drawable made of two owned corner points, with a zoom and an outline width in
// millimetres. The Cartesian frame and the legend derive from it.

#include <memory>

#include "objects/GPoint.h"

class TGRectangle : public TGDraw {
 public:
  TGRectangle();
  ~TGRectangle() override;

  void reset();
  void assign(const TGRectangle* source);

  void setTarget(TCanvas* canvas) override;
  void setDebug(TDebugSink* window) override;
  QString getClassName() const override;
  TRect getHighlightedRectangle() override;
  double getDistance(double x, double y, double scaleX, double scaleY) const override;
  double getPixelDistance(int px, int py) const override;
  void drawIt(int pass, bool print, const TRect& clipRect) override;
  // Stores the zoom when it is greater than 0.
  virtual void setZoom(double z);
  void setListZoom(double z) override;

  // A rectangle's colour goes to both corners too.
  void setPenColor(TColor c);

  void setCorners(const TGPoint* p1, const TGPoint* p2);
  void setPixelRect(const TRect& r);
  void setX1(int x) { if (corner1) corner1->setPixelX(x); }
  void setY1(int y) { if (corner1) corner1->setPixelY(y); }
  void setX2(int x) { if (corner2) corner2->setPixelX(x); }
  void setY2(int y) { if (corner2) corner2->setPixelY(y); }
  void setWorldX1(double v) { if (corner1) corner1->setX(v); }
  void setWorldY1(double v) { if (corner1) corner1->setY(v); }
  void setWorldX2(double v) { if (corner2) corner2->setX(v); }
  void setWorldY2(double v) { if (corner2) corner2->setY(v); }
  int getX1() const { return corner1 ? corner1->getPixelX() : 0; }
  int getY1() const { return corner1 ? corner1->getPixelY() : 0; }
  int getX2() const { return corner2 ? corner2->getPixelX() : 0; }
  int getY2() const { return corner2 ? corner2->getPixelY() : 0; }
  int getPixelWidth() const { return (corner1 && corner2) ? getX2() - getX1() : 0; }
  TGPoint* getCorner1() const { return corner1.get(); }
  TGPoint* getCorner2() const { return corner2.get(); }
  double getZoom() const { return zoom; }
  void setLineWidth(double mm) { if (mm > 0) lineWidth = mm; }
  double getLineWidth() const { return lineWidth; }

  bool containsPixel(int x, int y) const;
  // Moves the rectangle so that corner1 lands on (X, Y), keeping its world size.
  void setPosition(double X, double Y);

 protected:
  std::unique_ptr<TGPoint> corner1;
  std::unique_ptr<TGPoint> corner2;
  double zoom = 1;
  double lineWidth = 0.35;
};
