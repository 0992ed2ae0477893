/*
 * Turns drawing calls into a list of fixed-size records and plays them back. Coordinates stay in
 * the record; points, texts and pictures go into side lists it refers to by index, and successive
 * calls share a drawing state. moveTo is not kept as a call: the inherited pen position is copied
 * into the records whose playback sets it. drawOn leaves the lists unchanged, so a drawing can be
 * played more than once.
 */
#include "platform/DeferredCanvas.h"

#include <algorithm>

// At most eight values fit in a call. Only the last state is compared: drawing in red, blue and
// red again keeps three states, while pen changes with no drawing between them add none of their
// own.
void TDeferredCanvas::keep(TKind kind, std::initializer_list<int> values, int extra) {
  // Pens, brushes and fonts change far less often than shapes are drawn: one state for a run.
  if (m_states.empty() || !(m_states.back().pen == m_pen) || !(m_states.back().brush == m_brush) ||
      !(m_states.back().font == m_font))
    m_states.push_back({m_pen, m_brush, m_font});
  TCall call{kind, int(m_states.size()) - 1, extra, {}};
  std::copy(values.begin(), values.end(), call.v);
  m_calls.push_back(call);
}

void TDeferredCanvas::lineTo(int x, int y) {
  // The start is kept with the end: moveTo(0, 0), lineTo(10, 0), lineTo(10, 5) become {0, 0, 10,
  // 0} and {10, 0, 10, 5}.
  keep(TKind::LineTo, {m_penPos.x, m_penPos.y, x, y});
  m_penPos = {x, y};
}

void TDeferredCanvas::rectangle(int x1, int y1, int x2, int y2) { keep(TKind::Rectangle, {x1, y1, x2, y2}); }

void TDeferredCanvas::ellipse(int x1, int y1, int x2, int y2) { keep(TKind::Ellipse, {x1, y1, x2, y2}); }

void TDeferredCanvas::polygon(const std::vector<TPixel>& points) {
  // The points go in before the call, which keeps their index, size - 1, in extra.
  m_points.push_back(points);
  keep(TKind::Polygon, {}, int(m_points.size()) - 1);
}

void TDeferredCanvas::polyline(const std::vector<TPixel>& points) {
  m_points.push_back(points);
  keep(TKind::Polyline, {m_penPos.x, m_penPos.y}, int(m_points.size()) - 1);
}

void TDeferredCanvas::arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  keep(TKind::Arc, {x1, y1, x2, y2, x3, y3, x4, y4});
}

void TDeferredCanvas::textOut(int x, int y, const QString& text) {
  m_texts.push_back(text);
  keep(TKind::TextOut, {x, y, m_penPos.x, m_penPos.y}, int(m_texts.size()) - 1);
}

void TDeferredCanvas::textRect(const TRect& clip, int x, int y, const QString& text) {
  m_texts.push_back(text);
  keep(TKind::TextRect, {clip.Left, clip.Top, clip.Right, clip.Bottom, x, y, m_penPos.x, m_penPos.y},
       int(m_texts.size()) - 1);
}

int TDeferredCanvas::textWidth(const QString& text) {
  // Setting a font on this canvas changes only m_font, so it is handed over before measuring;
  // m_measure keeps it afterwards.
  m_measure.setFont(m_font);
  return m_measure.textWidth(text);
}

int TDeferredCanvas::textHeight(const QString& text) {
  m_measure.setFont(m_font);
  return m_measure.textHeight(text);
}

void TDeferredCanvas::stretchDraw(const TRect& dest, const QImage& picture, std::optional<TColor> transparent) {
  m_pictures.push_back({picture, transparent});
  keep(TKind::Stretch, {dest.Left, dest.Top, dest.Right, dest.Bottom}, int(m_pictures.size()) - 1);
}

void TDeferredCanvas::drawOn(TCanvas& target) const {
  // No call has state -1, so the first one sets pen, brush and font whatever target held before.
  int state = -1;
  for (const TCall& c : m_calls) {
    if (c.state != state) {
      state = c.state;
      const TState& s = m_states[std::size_t(state)];
      target.setPen(s.pen);
      target.setBrush(s.brush);
      target.setFont(s.font);
    }
    const int* v = c.v;
    switch (c.kind) {
      case TKind::LineTo:
        target.moveTo(v[0], v[1]);
        target.lineTo(v[2], v[3]);
        break;
      case TKind::Rectangle: target.rectangle(v[0], v[1], v[2], v[3]); break;
      case TKind::Ellipse: target.ellipse(v[0], v[1], v[2], v[3]); break;
      case TKind::Polygon: target.polygon(m_points[std::size_t(c.extra)]); break;
      case TKind::Polyline:
        target.moveTo(v[0], v[1]);
        target.polyline(m_points[std::size_t(c.extra)]);
        break;
      case TKind::Arc: target.arc(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]); break;
      case TKind::TextOut:
        target.moveTo(v[2], v[3]);
        target.textOut(v[0], v[1], m_texts[std::size_t(c.extra)]);
        break;
      case TKind::TextRect:
        target.moveTo(v[6], v[7]);
        target.textRect({v[0], v[1], v[2], v[3]}, v[4], v[5], m_texts[std::size_t(c.extra)]);
        break;
      case TKind::Stretch: {
        const TPicture& p = m_pictures[std::size_t(c.extra)];
        target.stretchDraw({v[0], v[1], v[2], v[3]}, p.image, p.transparent);
        break;
      }
    }
  }
}
