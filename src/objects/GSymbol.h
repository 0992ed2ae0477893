#pragma once
// TGSymbol: a plotted marker of one of 33 kinds (circles, squares, triangles, diamonds and
// crosses; empty, filled or half-filled), centred on its point, with optional error bars
// (TGError): four corner offsets drawn as an "I", a polygon or a "+". Filled shapes are drawn
// in pass 1 and strokes in pass 2, so that outlines lie on top of fills.

#include <QString>

#include <array>
#include <memory>

#include "objects/GPoint.h"

constexpr int kSymbolKindCount = 33;

// The name of a symbol kind as the dialogs and the object browser show it; "No name!" for any
// number outside 1..33.
QString kindName(int kind);

// The error bars of a symbol. The corners hold offsets (dX, dY) from the symbol, in world units
// or in percent of the symbol's position; before every drawing the figure turns them into the
// corners' pixels. The bars draw nothing themselves: the symbol draws them.
class TGError : public TGDraw {
 public:
  enum Type : std::uint8_t { typeI = 0, typePolygon = 1, typePlus = 2 };
  enum Corner { TopLeft = 1, TopRight = 2, BottomLeft = 3, BottomRight = 4 };

  TGError();
  ~TGError() override;

  void reset();
  void assign(const TGError* source);

  void info(TInfoSink* infoWindow) const override;

  // 0 "I", 1 polygon through the four corners, 2 "+"; other values are ignored.
  void setType(int t);
  int getType() const { return type; }
  // 0 fixed dx, dy; 1 dxL, dySup, dxR, dyInf; 2 four points given by the user.
  void setEnteredAs(int e);
  int getEnteredAs() const { return enteredAs; }
  // How the offsets are applied: 0 absolute (symbol X + dX), 1 percent (symbol X * (dX + 100) / 100).
  void setXValueAs(int v);
  void setYValueAs(int v);
  int getXValueAs() const { return xValueAs; }
  int getYValueAs() const { return yValueAs; }
  int getXMode() const { return xValueAs; }  // the figure's names for the two getters above
  int getYMode() const { return yValueAs; }

  // Millimetres; also sets the pen width for the screen (at least 1 pixel).
  void setThickness(double mm);
  double getThickness() const { return thickness; }

  // Corners 1 top left, 2 top right, 3 bottom left, 4 bottom right. Any other index: the setters
  // do nothing, the getters answer 0 or nullptr.
  void setCornerX(int i, double value);
  void setCornerY(int i, double value);
  double getCornerX(int i) const;
  double getCornerY(int i) const;
  TGPoint* getCorner(int i) const;

  // Sets the four corner offsets from the extents. The offsets depend on the type, so the type
  // must be set first.
  void setSymmetric(double dx, double dy);
  void setAsymmetric(double dxLeft, double dxRight, double dyBelow, double dyAbove);

 private:
  std::uint8_t type = typeI;
  std::uint8_t enteredAs = 0;
  std::uint8_t xValueAs = 0;
  std::uint8_t yValueAs = 0;
  double thickness = 0.1;
  std::array<std::unique_ptr<TGPoint>, 4> corners;  // top left, top right, bottom left, bottom right
};

class TGSymbol : public TGPoint {
 public:
  TGSymbol();
  ~TGSymbol() override;

  void reset();
  void assign(const TGSymbol* source);

  QString getClassName() const override;
  QString getDescription() const override;
  // A square of round(size * 0.8 * zoom) pixels on each side of the centre; also kept as the
  // hit rectangle.
  TRect getHighlightedRectangle() override;
  void info(TInfoSink* infoWindow) const override;
  void drawIt(int pass, bool print, const TRect& clipRect) override;
  void setListZoom(double z) override { setZoom(z); }

  static bool isValidKind(int kind) { return kind >= 1 && kind <= kSymbolKindCount; }
  // Answers false and keeps the kind outside 1..33.
  bool setKind(int kind);
  int getKind() const { return kind; }
  QString getKindName() const { return kindName(kind); }

  void setZoom(double z) { if (z > 0) zoom = z; }
  double getZoom() const { return zoom; }
  // The figure's big-symbols setting, kept, copied and dumped; drawing does not depend on it.
  void setBig(bool f) { big = f; }
  bool isBig() const { return big; }
  void setBigSymbol(bool f) { setBig(f); }  // the figure's name for setBig
  // Accepted from 8 to 99 only.
  void setSize(int s) { if (s >= 8 && s <= 99) size = s; }
  int getSize() const { return size; }

  // The symbol's radius in pixels at zoom 1: round(size * f) with the kind's factor f.
  int radius() const;
  // The kind's factor f (1 for an unknown kind).
  static double radiusFactor(int kind);
  // The pass a kind draws in: 1 for filled shapes, 2 (meaning every pass above 1) for strokes,
  // 0 for a number that is no kind.
  static int kindPass(int kind);

  TRect getHitRectangle() const { return hitRectangle; }

  // A copy of bars (none given: the symbol loses its own). Copies never share error bars.
  void setErrorBars(const TGError* bars);
  TGError* getErrorBars() const { return errorBars.get(); }
  TGError* getErrors() const { return errorBars.get(); }  // the figure's name for getErrorBars

  // Colour, size and kind of the source.
  void assignLook(const TGSymbol* source);
  // Kind, colour and size all equal.
  bool sameLook(const TGSymbol* other) const;
  bool sameColorSize(const TGSymbol* other) const;

 private:
  void drawErrorBars();
  void drawShape(int pass, int x, int y);

  int kind = 1;
  double zoom = 1;
  TRect hitRectangle{};
  bool big = false;
  int size = 10;
  std::unique_ptr<TGError> errorBars;
};
