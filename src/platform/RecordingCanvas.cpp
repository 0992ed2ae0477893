/*
 * Stores every drawing call as a TCanvasCall and answers text measurements by arithmetic instead
 * of from real fonts. The drawing methods all go through record(), which copies the pen position,
 * pen, brush and font as they stand, so changing them later does not alter earlier entries. Only
 * moveTo and lineTo then move the pen. Measuring text and reading pixels add no entry. The stored
 * calls can be read directly, filtered by operation, or turned into text by dump(), which writes
 * one describeCanvasCall() line for each.
 */
#include "platform/RecordingCanvas.h"

#include <QStringList>

#include <cstdlib>

#include "platform/Numbers.h"

// A resolution of zero or less becomes 96, so the default text metrics are not scaled by zero or a
// negative value.
TRecordingCanvas::TRecordingCanvas(int ppi) : m_ppi(ppi > 0 ? ppi : 96) {}

int TRecordingCanvas::pixelsPerInch() const { return m_ppi; }

const std::vector<TCanvasCall>& TRecordingCanvas::calls() const { return m_calls; }

// Gives copies in call order, which stay valid after clear() or further drawing; the reference
// from calls() follows the live list instead.
std::vector<TCanvasCall> TRecordingCanvas::callsOf(std::string_view op) const {
  std::vector<TCanvasCall> out;
  for (const TCanvasCall& c : m_calls)
    if (c.op == op) out.push_back(c);
  return out;
}

void TRecordingCanvas::clear() { m_calls.clear(); }

QString TRecordingCanvas::dump() const {
  QStringList lines;
  for (const TCanvasCall& c : m_calls) lines << describeCanvasCall(c);
  return lines.join(QLatin1Char('\n'));
}

// Each argument of zero or less puts that measure back on its default. The two are independent:
// with only the height fixed at 20, the width still follows from it and is 10.
void TRecordingCanvas::setFixedMetrics(int charWidth, int height) {
  m_fixedCharWidth = charWidth > 0 ? charWidth : 0;
  m_fixedHeight = height > 0 ? height : 0;
}

void TRecordingCanvas::setPixelColor(int x, int y, TColor color) { m_pixels[{x, y}] = color; }

// Hands back the stored entry so that the caller can fill in what only its operation has, such as
// text or picture size. Use the reference at once: the next recorded call may move the vector's
// storage, and clear() destroys the entry.
TCanvasCall& TRecordingCanvas::record(std::string op, std::vector<int> args) {
  TCanvasCall c;
  c.op = std::move(op);
  c.args = std::move(args);
  c.from = m_penPos;
  c.pen = m_pen;
  c.brush = m_brush;
  c.font = m_font;
  m_calls.push_back(std::move(c));
  return m_calls.back();
}

void TRecordingCanvas::moveTo(int x, int y) {
  // Recorded before the pen moves, because record() takes `from` out of the current position; the
  // other order would lose the starting point.
  record("moveTo", {x, y});
  TCanvas::moveTo(x, y);
}

void TRecordingCanvas::lineTo(int x, int y) {
  record("lineTo", {x, y});
  m_penPos = {x, y};
}

void TRecordingCanvas::rectangle(int x1, int y1, int x2, int y2) {
  record("rectangle", {x1, y1, x2, y2});
}

void TRecordingCanvas::ellipse(int x1, int y1, int x2, int y2) {
  record("ellipse", {x1, y1, x2, y2});
}

namespace {
std::vector<int> flatten(const std::vector<TPixel>& points) {
  std::vector<int> out;
  out.reserve(points.size() * 2);
  for (const TPixel& p : points) {
    out.push_back(p.x);
    out.push_back(p.y);
  }
  return out;
}
}  // namespace

void TRecordingCanvas::polygon(const std::vector<TPixel>& points) {
  record("polygon", flatten(points));
}

void TRecordingCanvas::polyline(const std::vector<TPixel>& points) {
  record("polyline", flatten(points));
}

void TRecordingCanvas::arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  record("arc", {x1, y1, x2, y2, x3, y3, x4, y4});
}

void TRecordingCanvas::textOut(int x, int y, const QString& text) {
  record("textOut", {x, y}).text = text;
}

void TRecordingCanvas::textRect(const TRect& clip, int x, int y, const QString& text) {
  record("textRect", {clip.Left, clip.Top, clip.Right, clip.Bottom, x, y}).text = text;
}

// The sign of the font size does not matter. Size 10 or -10 at 96 ppi gives 10 * 96 / 72 = 13.33,
// so 13 pixels.
int TRecordingCanvas::fontPixelHeight() const {
  if (m_fixedHeight > 0) return m_fixedHeight;
  return roundHalfEven(std::fabs(static_cast<double>(m_font.size)) * m_ppi / 72.0);
}

// Half the height in whole pixels: 13 gives 6. The floor of 1 keeps text from measuring zero wide
// when the font is tiny or its size is 0.
int TRecordingCanvas::charWidth() const {
  if (m_fixedCharWidth > 0) return m_fixedCharWidth;
  const int h = fontPixelHeight();
  return h / 2 > 1 ? h / 2 : 1;
}

int TRecordingCanvas::textWidth(const QString& text) {
  // Summed in 64 bits: a damaged file may ask for enormous fonts.
  const long long w = static_cast<long long>(text.size()) * charWidth();
  // Clamped to the largest int, since narrowing a bigger sum could turn it into a negative width.
  return w > 2147483647LL ? 2147483647 : static_cast<int>(w);
}

int TRecordingCanvas::textHeight(const QString&) { return fontPixelHeight(); }

void TRecordingCanvas::stretchDraw(const TRect& dest, const QImage& picture,
                                   std::optional<TColor> transparent) {
  // Keeps only the size of the picture, not its pixels, so two pictures of equal size record
  // alike.
  TCanvasCall& c = record("stretchDraw", {dest.Left, dest.Top, dest.Right, dest.Bottom});
  c.transparent = transparent;
  c.pictureSize = picture.size();
}

TColor TRecordingCanvas::pixel(int x, int y) const {
  const auto it = m_pixels.find({x, y});
  return it == m_pixels.end() ? clWhite : it->second;
}

void TRecordingCanvas::refresh() { record("refresh", {}); }

namespace {
// Pads to six digits, so a value of 255 reads 0000FF.
QString hexColor(TColor c) { return QStringLiteral("%1").arg(c, 6, 16, QLatin1Char('0')).toUpper(); }

QString penText(const TCanvasPen& p) {
  return QStringLiteral("pen=%1/%2/%3/%4")
      .arg(hexColor(p.color))
      .arg(int(p.style))
      .arg(p.width)
      .arg(int(p.mode));
}

QString brushText(const TCanvasBrush& b) {
  return QStringLiteral("brush=%1/%2").arg(hexColor(b.color)).arg(int(b.style));
}

QString fontText(const TCanvasFont& f) {
  return QStringLiteral("font=%1/%2/%3/%4/esc%5")
      .arg(f.name)
      .arg(f.size)
      .arg(hexColor(f.color))
      .arg(f.styles)
      .arg(f.escapement);
}

// Takes the numbers in pairs, so 1,2,3,4 becomes "(1,2) (3,4)"; a last number without a partner is
// left out.
QString pointList(const std::vector<int>& a, size_t from = 0) {
  QStringList parts;
  for (size_t i = from; i + 1 < a.size(); i += 2)
    parts << QStringLiteral("(%1,%2)").arg(a[i]).arg(a[i + 1]);
  return parts.join(QLatin1Char(' '));
}

QString numberList(const std::vector<int>& a) {
  QStringList parts;
  for (int v : a) parts << QString::number(v);
  return QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
}
}  // namespace

// Prints only the state that matters to the operation, so a brush change does not disturb the line
// of a polyline or an arc. The order of the tests matters only for lineTo, which needs two
// arguments to be read safely and otherwise falls through to the general form at the end.
QString describeCanvasCall(const TCanvasCall& c) {
  const QString op = QString::fromStdString(c.op);
  if (c.op == "lineTo" && c.args.size() >= 2)
    return QStringLiteral("lineTo (%1,%2)->(%3,%4) ")
               .arg(c.from.x).arg(c.from.y).arg(c.args[0]).arg(c.args[1]) +
           penText(c.pen);
  if (c.op == "moveTo") return op + QLatin1Char(' ') + pointList(c.args);
  if (c.op == "refresh") return op;
  if (c.op == "polyline") return op + QLatin1Char(' ') + pointList(c.args) + QLatin1Char(' ') + penText(c.pen);
  if (c.op == "polygon")
    return op + QLatin1Char(' ') + pointList(c.args) + QLatin1Char(' ') + penText(c.pen) +
           QLatin1Char(' ') + brushText(c.brush);
  if (c.op == "textOut" || c.op == "textRect")
    return op + QLatin1Char(' ') + numberList(c.args) + QStringLiteral(" \"") + c.text +
           QStringLiteral("\" ") + fontText(c.font) + QLatin1Char(' ') + brushText(c.brush);
  if (c.op == "stretchDraw")
    return op + QLatin1Char(' ') + numberList(c.args) +
           QStringLiteral(" picture=%1x%2").arg(c.pictureSize.width()).arg(c.pictureSize.height()) +
           (c.transparent ? QStringLiteral(" transparent=") + hexColor(*c.transparent) : QString());
  if (c.op == "arc") return op + QLatin1Char(' ') + numberList(c.args) + QLatin1Char(' ') + penText(c.pen);
  // Rectangles, ellipses and any operation not named above show their numbers with both pen and
  // brush.
  return op + QLatin1Char(' ') + numberList(c.args) + QLatin1Char(' ') + penText(c.pen) +
         QLatin1Char(' ') + brushText(c.brush);
}
