#pragma once
// A canvas that keeps what is drawn on it and draws it on another canvas later, call for call,
// each with the pen, brush, font and pen position it was drawn with. Text is measured by a
// canvas of the final device, so the drawing comes out exactly as if it had been drawn there.
// Printing draws the page on one, and starts the print job only when the drawing was not
// cancelled: a cancelled page sends nothing to the printer.

#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Canvas.h"

class TDeferredCanvas : public TCanvas {
 public:
  // measure answers the resolution, the text extents and the pixels; it is not drawn on.
  explicit TDeferredCanvas(TCanvas& measure) : m_measure(measure) {}

  int pixelsPerInch() const override { return m_measure.pixelsPerInch(); }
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
  TColor pixel(int x, int y) const override { return m_measure.pixel(x, y); }

  // The calls kept so far.
  int callCount() const { return int(m_calls.size()); }
  // Draws every call kept on target, in order; target keeps the last state afterwards.
  void drawOn(TCanvas& target) const;

 private:
  enum class TKind : std::uint8_t { LineTo, Rectangle, Ellipse, Polygon, Polyline, Arc, TextOut, TextRect, Stretch };
  struct TState {
    TCanvasPen pen;
    TCanvasBrush brush;
    TCanvasFont font;
  };
  struct TCall {
    TKind kind;
    int state;       // index into m_states
    int extra;       // index into m_points, m_texts or m_pictures; -1 for none
    int v[8];
  };
  void keep(TKind kind, std::initializer_list<int> values, int extra = -1);

  TCanvas& m_measure;
  std::vector<TCall> m_calls;
  std::vector<TState> m_states;
  std::vector<std::vector<TPixel>> m_points;
  std::vector<QString> m_texts;
  struct TPicture {
    QImage image;
    std::optional<TColor> transparent;
  };
  std::vector<TPicture> m_pictures;
};
