#pragma once
// TGPoint: a drawable with a position in world, pixel and ternary coordinates. Labels, symbols
// and bitmaps derive from it; a line hands out TGPoint objects that stand for its vertices. The figure computes the pixel
// before every drawing; the point itself never does.

#include "objects/GDraw.h"

class TGPoint : public TGDraw {
 public:
  TGPoint();

  void reset();
  void assign(const TGPoint* source);

  QString getClassName() const override;
  QString getDescription() const override;
  TRect getHighlightedRectangle() override;
  double getDistance(double x, double y, double scaleX, double scaleY) const override;
  double getPixelDistance(int px, int py) const override;
  void info(TInfoSink* infoWindow) const override;
  // The dump with the given address in its headers: a line's vertex is dumped so, at its place
  // in the line.
  void infoAs(TInfoSink* infoWindow, const void* address) const;
  void drawIt(int pass, bool print, const TRect& clipRect) override;

  void setX(double v) { X = v; }
  void setY(double v) { Y = v; }
  void setXY(double x, double y) { X = x; Y = y; }
  double getX() const { return X; }
  double getY() const { return Y; }
  void setPixelX(int v) { pixelX = v; }
  void setPixelY(int v) { pixelY = v; }
  void setPixel(int x, int y) { pixelX = x; pixelY = y; }
  int getPixelX() const { return pixelX; }
  int getPixelY() const { return pixelY; }
  TPixel getPixel() const { return {pixelX, pixelY}; }

  // Sets `ternary` when all three components are non-zero.
  void setABC(double a, double b, double c);
  double getXA() const { return XA; }
  double getXB() const { return XB; }
  double getXC() const { return XC; }
  double getComponent(int i) const;

  void setTernaryCoordinates(bool f);
  bool hasTernaryCoordinates() const { return ternaryCoordinates; }

  void setColor(TColor c) { setPenColor(c); }
  TColor getColor() const { return getPenColor(); }

  void moveBy(double dX, double dY) { X += dX; Y += dY; }
  bool isEqual(const TGPoint* other) const;
  void moveToPixel();
  void lineToPixel();

  double ternaryFromXY(int i) const;
  double xyFromTernary(int i) const;
  bool isInsideTriangle() const;

 protected:
  // The lines of the TGPoint part of a dump, after the TGDraw dump.
  void infoPointFields(TInfoSink* infoWindow) const;

  double X = 0;
  double Y = 0;
  int pixelX = 0;
  int pixelY = 0;
  double XA = 0;
  double XB = 0;
  double XC = 0;
  bool ternaryCoordinates = false;
};

// The Gibbs-triangle conversions on explicit values: a triangle of side 150 on a page of
// 217 x 150 units, A at the apex, B lower left, C lower right. Both answer 0 on an arithmetic
// failure; ternaryFromXY answers 0 for the point (0, 0).
double ternaryFromXY(int i, double X, double Y);
double xyFromTernary(int i, double XA, double XB, double XC);
// How much component i (1 XA, 2 XB, 3 XC; any other i gives 0) changes when a position moves by
// (dX, dY): the linear part of ternaryFromXY, the same anywhere in the plane. The three changes
// add up to 0, and a move back by (-dX, -dY) gives exactly their negatives.
double ternaryShift(int i, double dX, double dY);
