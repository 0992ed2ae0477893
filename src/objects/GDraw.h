#pragma once
// TGDraw: base of everything drawn in a figure. It carries the pen, the bookkeeping flags, the
// canvas it draws on and its owner, and the fixed set of virtual operations through which the
// figure draws, hit-tests, describes and dumps any object without knowing its class.

#include <QString>

#include "platform/Canvas.h"
#include "platform/Sinks.h"
#include "platform/Types.h"

// Root of the owner chain: a drawable's `mother` may be another drawable or the main window.
class TObject {
 public:
  virtual ~TObject() = default;
};

class TGDraw : public TObject {
 public:
  TGDraw();
  ~TGDraw() override = default;
  TGDraw(const TGDraw&) = delete;
  TGDraw& operator=(const TGDraw&) = delete;

  void reset();
  void assign(const TGDraw* source);

  // The virtual operations, in their fixed order.
  virtual void setTarget(TCanvas* canvas);
  virtual void setBlackWhite(bool flag);
  virtual void setDebug(TDebugSink* window);
  virtual QString getClassName() const;
  virtual QString getDescription() const;
  virtual TRect getHighlightedRectangle();
  virtual TRect getRectangle();
  virtual double getAngle(double scaleX, double scaleY);
  virtual void assignTo(TGDraw* destination) const;
  virtual double getDistance(double x, double y, double scaleX, double scaleY) const;
  virtual double getPixelDistance(int px, int py) const;
  virtual void info(TInfoSink* infoWindow) const;
  virtual void drawIt(int pass, bool print, const TRect& clipRect);
  virtual void drawHighlighted();

  // The zoom an object list broadcasts (TObjectList::setZoom). Labels, symbols, bitmaps and lines
  // take it through their own zoom setter, a plain TGRectangle through setZoom; every other class
  // (a bare point, a frame, a legend) ignores it.
  virtual void setListZoom(double) {}

  void setStored(bool f) { stored = f; }
  void setVisible(bool f) { visible = f; }
  // Deleting also hides the object and takes it out of the saved figure.
  void setDeleted(bool f);
  void setSelected(bool f) { selected = f; }
  void setTernary(bool f) { ternary = f; }
  void setPenColor(TColor c) { penColor = c; }
  void setPenMode(int m) { penMode = static_cast<std::uint8_t>(m); }
  void setPenStyle(int s) { penStyle = static_cast<std::uint8_t>(s); }
  void setPenWidth(int w) { penWidth = w; }
  void setMother(TObject* m) { mother = m; }

  bool isStored() const { return stored; }
  bool isVisible() const { return visible; }
  bool isDeleted() const { return deleted; }
  bool isSelected() const { return selected; }
  bool isTernary() const { return ternary; }
  bool isBlackWhite() const { return blackWhite; }
  TColor getPenColor() const { return penColor; }
  int getPenMode() const { return penMode; }
  int getPenStyle() const { return penStyle; }
  int getPenWidth() const { return penWidth; }
  TCanvas* getTarget() const { return target; }
  TDebugSink* getDebug() const { return debug; }
  TObject* getMother() const { return mother; }

  // True when the target is set and is a canvas.
  bool hasCanvas() const { return target && target->isCanvas(); }

  void writeDebug(const QString& text) const;
  void writeDebugColored(TColor color, const QString& text) const;

  // All four bounds inclusive.
  static bool isInside(const TRect& rect, int x, int y);
  bool containsPixel(int x, int y);
  // Passes 1 and 2, not for the printer, clipped by nothing.
  void drawUnclipped();

 protected:
  // The lines of the TGDraw part of every info dump, between its header and its "END OF" line.
  void infoDrawFields(TInfoSink* infoWindow) const;
  // The TGDraw dump with the given address in its header.
  void infoDrawAs(TInfoSink* infoWindow, const void* address) const;

  TCanvas* target = nullptr;
  TDebugSink* debug = nullptr;
  TObject* mother = nullptr;
  bool stored = false;
  bool visible = true;
  bool deleted = false;
  bool selected = false;
  bool ternary = false;
  bool blackWhite = false;
  std::uint8_t penMode = pmCopy;
  std::uint8_t penStyle = psSolid;
  TColor penColor = clBlack;
  int penWidth = 1;
};

// Names of the raster modes and pen styles as the dumps write them ("Unknown" outside).
QString penModeName(int mode);
QString penStyleName(int style);

// Pen width in pixels for a width in millimetres at the screen resolution and a zoom, as every
// drawable computes it: round(mm * ppi / 25.4 * zoom), halves to even.
int mmToPixels(double mm, double zoom);
