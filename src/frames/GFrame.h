#pragma once
// TGFrame: the Cartesian frame. It holds the coordinate system of a figure (limits, steps,
// lengths in millimetres), maps world coordinates to the pixel rectangle held in its corners,
// and draws sides, ticks, grids, numbers and titles.

#include <QString>

#include "objects/GRect.h"

class TGFrame : public TGRectangle {
 public:
  TGFrame();
  ~TGFrame() override;

  void reset();
  void assign(const TGFrame* source);

  QString getClassName() const override;
  QString getDescription() const override;
  void drawIt(int pass, bool print, const TRect& clipRect) override;
  // The frame's drawing zoom; only values greater than 0 are taken.
  void setZoom(double z) override;

  double getXMin() const { return xMin; }
  double getXMax() const { return xMax; }
  double getYMin() const { return yMin; }
  double getYMax() const { return yMax; }
  double getZMin() const { return zMin; }
  double getZMax() const { return zMax; }
  void setXMin(double v) { xMin = v; }
  void setXMax(double v) { xMax = v; }
  void setYMin(double v) { yMin = v; }
  void setYMax(double v) { yMax = v; }
  void setZMin(double v) { zMin = v; }
  void setZMax(double v) { zMax = v; }
  void setLimits(double x1, double x2, double y1, double y2, double z1, double z2);

  double getXLength() const { return xLength; }
  double getYLength() const { return yLength; }
  void setXLength(double mm) { if (mm > 0) xLength = mm; }
  void setYLength(double mm) { if (mm > 0) yLength = mm; }

  int getFrameType() const { return frameType; }
  void setFrameType(int t) { if (t >= 2 && t <= 4) frameType = t; }

  // Side flags: 1 top, 2 bottom, 3 left, 4 right.
  bool getShow(int index) const;
  void setShow(int index, bool flag);

  const QString& getTitle() const { return title; }
  const QString& getSubtitle() const { return subtitle; }
  void setTitle(const QString& t) { title = t.trimmed(); }
  void setSubtitle(const QString& t) { subtitle = t.trimmed(); }
  void setDate(const QString& t) { date = t; }
  void setFilename(const QString& t) { filename = t; }
  const QString& getDate() const { return date; }
  const QString& getFilename() const { return filename; }
  void setLogo(const QString& t) { logo = t.trimmed(); }
  const QString& getLogo() const { return logo; }
  void setLogoFile(const QString& fileName);

  bool isPossibleTernary() const { return isPossibleTern; }
  void setPossibleTernary(bool f) { isPossibleTern = f; }

  void orderLimits();

 private:
  double xMin = 0, xMax = 1, yMin = 0, yMax = 1, zMin = 0, zMax = 0;
  double xLength = 217, yLength = 150, zLength = 0;
  int frameType = 2;
  bool isPossibleTern = false;
  QString title, subtitle, date, filename, logo;
  bool showSide[4] = {true, true, true, true};
};
