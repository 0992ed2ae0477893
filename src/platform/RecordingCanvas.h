#pragma once
// A canvas that draws nothing and remembers every call with its pixels and the drawing state
// at that moment. Exact geometry is tested on it. Text is measured with fixed metrics that do
// not depend on the fonts of the machine, so the same test gives the same pixels everywhere.

#include <QSize>
#include <QString>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Canvas.h"

struct TCanvasCall {
  std::string op;        // "moveTo","lineTo","rectangle","ellipse","polygon","polyline","arc",
                         // "textOut","textRect","stretchDraw","refresh"
  std::vector<int> args; // pixel arguments in call order; polygon/polyline: x0,y0,x1,y1,...;
                         // lineTo: x,y (the start is `from`); textRect: clip l,t,r,b then x,y;
                         // stretchDraw: dest l,t,r,b
  TPixel from;           // pen position before the call (lineTo)
  QString text;          // textOut / textRect
  TCanvasPen pen;
  TCanvasBrush brush;
  TCanvasFont font;      // state at the time of the call
  std::optional<TColor> transparent;
  QSize pictureSize;     // stretchDraw
};

class TRecordingCanvas : public TCanvas {
 public:
  explicit TRecordingCanvas(int ppi = 96);

  int pixelsPerInch() const override;

  const std::vector<TCanvasCall>& calls() const;
  std::vector<TCanvasCall> callsOf(std::string_view op) const;
  void clear();
  // One line per call, e.g. "lineTo (1,2)->(3,4) pen=000000/0/1/4", for failure messages.
  QString dump() const;

  // Text metrics. By default the height is round(|size| * ppi / 72) and every character is
  // max(1, height / 2) wide. A test may fix both instead; (0, 0) goes back to the default.
  void setFixedMetrics(int charWidth, int height);

  // pixel() answers white except where a test put a colour.
  void setPixelColor(int x, int y, TColor color);

  void moveTo(int x, int y) override;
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

 private:
  TCanvasCall& record(std::string op, std::vector<int> args);
  int fontPixelHeight() const;
  int charWidth() const;

  int m_ppi;
  int m_fixedCharWidth = 0;
  int m_fixedHeight = 0;
  std::vector<TCanvasCall> m_calls;
  std::map<std::pair<int, int>, TColor> m_pixels;
};

// One call as a dump line.
QString describeCanvasCall(const TCanvasCall& call);
