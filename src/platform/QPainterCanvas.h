#pragma once
// The canvas over a Qt paint device: the screen's back image, pictures, the printer, SVG and PDF.
//
// On a device with pixels and raster operations (a QImage of Format_RGB32 or
// Format_ARGB32_Premultiplied, painted without a transform) every shape is rasterised here,
// aliased, so that each pixel is touched at most once per call: drawing an outline twice with
// pmNot or pmXor gives back every pixel exactly, which is what rubber bands rely on. In the
// smooth mode the modes that copy (pmCopy, pmBlack, pmWhite) antialias lines, outlines and
// fills instead, with the same dashes; the inverting and mixing modes stay pixel-exact, so that
// drawing twice still restores. A polyline is stroked as one piece, joins included. Devices
// without raster operations (printer, SVG, PDF) draw vectors: pmNop and the inverting modes
// (pmNot, pmXor, pmNotXor) draw nothing there, pmBlack and pmWhite draw black and white, and
// every other mode draws as pmCopy.

#include <QFont>
#include <QFontMetrics>

#include <memory>
#include <optional>

#include "platform/Canvas.h"

class QPaintDevice;
class QPainter;

class TQPainterCanvas : public TCanvas {
 public:
  // Opens its own painter on the device and ends it when destroyed.
  TQPainterCanvas(QPaintDevice* device, int ppi);
  // Draws with a painter the caller has begun and keeps owning.
  TQPainterCanvas(QPainter* painter, int ppi);
  // Measures text as a canvas on the device does and draws nothing: no painter is begun, so a
  // printer starts no job for it.
  struct TMeasureOnly {};
  TQPainterCanvas(TMeasureOnly, QPaintDevice* device, int ppi);
  ~TQPainterCanvas() override;
  TQPainterCanvas(const TQPainterCanvas&) = delete;
  TQPainterCanvas& operator=(const TQPainterCanvas&) = delete;

  int pixelsPerInch() const override;
  // In the smooth mode, for the pens it antialiases.
  bool takesWholePieces() const override;

  QPainter* painter() const { return m_painter; }
  // Off until asked for: exact pixels, as the tests of geometry expect.
  void setSmooth(bool on) { m_smooth = on; }
  bool isSmooth() const { return m_smooth; }
  // True for the raster modes the smooth mode antialiases.
  static bool isCopyLike(TPenMode mode);
  // True while drawing goes pixel by pixel with raster operations.
  bool hasRasterOps() const;

  void lineTo(int x, int y) override;
  void rectangle(int x1, int y1, int x2, int y2) override;
  void ellipse(int x1, int y1, int x2, int y2) override;
  void polygon(const std::vector<TPixel>& points) override;
  void polyline(const std::vector<TPixel>& points) override;
  void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void textOut(int x, int y, const QString& text) override;
  void textRect(const TRect& clip, int x, int y, const QString& text) override;
  int textWidth(const QString& text) override;
  int textHeight(const QString& text) override;
  void stretchDraw(const TRect& dest, const QImage& picture,
                   std::optional<TColor> transparent = std::nullopt) override;
  TColor pixel(int x, int y) const override;
  void refresh() override;

  // The Qt font for a canvas font at a resolution: pixel size round(|size| * ppi / 72).
  static QFont makeQFont(const TCanvasFont& font, int ppi);

 private:
  struct TShape;
  void drawShape(const TShape& shape);
  void drawShapeRaster(const TShape& shape);
  void drawShapeVector(const TShape& shape);
  void drawShapeSmooth(const TShape& shape);
  const QFont& currentQFont();
  const QFontMetrics& currentMetrics();

  std::unique_ptr<QPainter> m_ownPainter;
  QPainter* m_painter = nullptr;
  QPaintDevice* m_device = nullptr;
  int m_ppi;
  bool m_smooth = false;

  // The Qt font of the last canvas font, dropped by refresh().
  std::optional<TCanvasFont> m_cachedFor;
  std::optional<QFont> m_cachedFont;
  std::optional<QFontMetrics> m_cachedMetrics;
};
