#pragma once
// The drawing surface every drawable paints on. One drawIt serves the screen, pictures,
// metafiles, the printer and the tests: each is a backend of this interface.
//
// Coordinates are device pixels, y growing downwards. Shapes follow the device-context rules the
// figures were designed with:
//  - lineTo draws from the pen position to (x, y), leaving out the end pixel, and moves the pen;
//  - rectangle and ellipse take a bounding box whose right and bottom edges are exclusive;
//    the outline is drawn with the pen and the inside filled with the brush (none when clear);
//  - arc draws the counter-clockwise part of the ellipse in the box (x1, y1, x2, y2) from the
//    ray through (x3, y3) to the ray through (x4, y4);
//  - textOut puts the text's top-left cell corner at (x, y), rotated about that point by the
//    font's escapement (tenths of a degree, counter-clockwise), with the brush as background
//    (none when the brush is clear). The pen position is not changed.
//  - A pen width of 0 or 1 is the thinnest line; styles other than solid are drawn only thin.

#include <QColor>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

#include "platform/Types.h"

struct TCanvasPen {
  TColor color = clBlack;
  TPenStyle style = psSolid;
  int width = 1;
  TPenMode mode = pmCopy;
  friend bool operator==(const TCanvasPen&, const TCanvasPen&) = default;
};

struct TCanvasBrush {
  TColor color = clWhite;
  TBrushStyle style = bsSolid;
  friend bool operator==(const TCanvasBrush&, const TCanvasBrush&) = default;
};

struct TCanvasFont {
  QString name = QStringLiteral("Arial");
  int size = 8;          // points; the device turns them into pixels at its own resolution
  TColor color = clBlack;
  int styles = 0;        // fsBold | fsItalic | fsUnderline | fsStrikeout
  int charset = 1;       // kept and handed on; Qt has no use for it
  int escapement = 0;    // rotation in tenths of a degree, counter-clockwise
  int outPrecision = 0;  // 7 asks for outline fonts only; every Qt font is one
  friend bool operator==(const TCanvasFont&, const TCanvasFont&) = default;
};

class TCanvas {
 public:
  virtual ~TCanvas() = default;

  // Every object that is handed a canvas answers true; the model asks before it draws.
  virtual bool isCanvas() const { return true; }

  // Device resolution, used to turn font points into pixels.
  virtual int pixelsPerInch() const = 0;

  // True when a polyline is better handed over in whole pieces (polyline) than segment by
  // segment (lineTo) with the current pen: a smooth canvas strokes a piece with its joins at
  // once, and far faster than its segments one by one. Elsewhere the segments are the picture.
  virtual bool takesWholePieces() const { return false; }

  const TCanvasPen& pen() const { return m_pen; }
  void setPen(const TCanvasPen& pen) { m_pen = pen; }
  void setPenColor(TColor c) { m_pen.color = c; }
  void setPenStyle(TPenStyle s) { m_pen.style = s; }
  void setPenWidth(int w) { m_pen.width = w; }
  void setPenMode(TPenMode m) { m_pen.mode = m; }

  const TCanvasBrush& brush() const { return m_brush; }
  void setBrush(const TCanvasBrush& brush) { m_brush = brush; }
  void setBrushColor(TColor c) { m_brush.color = c; }
  void setBrushStyle(TBrushStyle s) { m_brush.style = s; }

  const TCanvasFont& font() const { return m_font; }
  void setFont(const TCanvasFont& font) { m_font = font; }

  TPixel penPos() const { return m_penPos; }

  virtual void moveTo(int x, int y) { m_penPos = {x, y}; }
  virtual void lineTo(int x, int y) = 0;
  virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void ellipse(int x1, int y1, int x2, int y2) = 0;
  virtual void polygon(const std::vector<TPixel>& points) = 0;
  virtual void polyline(const std::vector<TPixel>& points) = 0;
  virtual void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
  virtual void textOut(int x, int y, const QString& text) = 0;
  // As textOut, with nothing drawn outside clip (right and bottom exclusive).
  virtual void textRect(const TRect& clip, int x, int y, const QString& text) = 0;
  // Extent of the text in the current font, unrotated.
  virtual int textWidth(const QString& text) = 0;
  virtual int textHeight(const QString& text) = 0;
  // Draws the picture scaled into dest (right and bottom exclusive); pixels of the transparent
  // colour, when one is given, are left out.
  virtual void stretchDraw(const TRect& dest, const QImage& picture,
                           std::optional<TColor> transparent = std::nullopt) = 0;
  // The colour at a pixel; backends without pixels answer white.
  virtual TColor pixel(int x, int y) const = 0;
  // Drops cached pens, brushes and fonts; drawing state is kept.
  virtual void refresh() {}

 protected:
  TCanvasPen m_pen;
  TCanvasBrush m_brush;
  TCanvasFont m_font;
  TPixel m_penPos;
};

// Colour conversion between the figure layout and Qt.
QColor toQColor(TColor c);
TColor fromQColor(const QColor& c);
