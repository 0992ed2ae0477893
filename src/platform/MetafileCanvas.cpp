#include "platform/MetafileCanvas.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "platform/Numbers.h"
#include "platform/QPainterCanvas.h"
#include "platform/SafeFile.h"

namespace {

// Device-context constants shared by both formats.
constexpr std::uint32_t kPsSolid = 0;
constexpr std::uint32_t kPsNull = 5;
constexpr std::uint32_t kPsInsideFrame = 6;
constexpr std::uint32_t kPsEndcapSquare = 0x0100;
constexpr std::uint32_t kPsJoinMiter = 0x2000;
constexpr std::uint32_t kBsSolid = 0;
constexpr std::uint32_t kBsNull = 1;
constexpr std::uint32_t kBsHatched = 2;
constexpr int kTransparent = 1;
constexpr int kOpaque = 2;
constexpr int kTaBaseline = 24;
constexpr int kColorOnColor = 3;
constexpr int kFwNormal = 400;
constexpr int kFwBold = 700;
constexpr std::uint32_t kSrcCopy = 0x00CC0020;
constexpr std::uint32_t kSrcAnd = 0x008800C6;
constexpr std::uint32_t kSrcPaint = 0x00EE0086;

// The raster modes in the order of TPenMode, as R2_* binary raster operations.
constexpr int kRop2[16] = {
    1,   // pmBlack: R2_BLACK
    16,  // pmWhite: R2_WHITE
    11,  // pmNop: R2_NOP
    6,   // pmNot: R2_NOT
    13,  // pmCopy: R2_COPYPEN
    4,   // pmNotCopy: R2_NOTCOPYPEN
    14,  // pmMergePenNot: R2_MERGEPENNOT
    5,   // pmMaskPenNot: R2_MASKPENNOT
    12,  // pmMergeNotPen: R2_MERGENOTPEN
    3,   // pmMaskNotPen: R2_MASKNOTPEN
    15,  // pmMerge: R2_MERGEPEN
    2,   // pmNotMerge: R2_NOTMERGEPEN
    9,   // pmMask: R2_MASKPEN
    8,   // pmNotMask: R2_NOTMASKPEN
    7,   // pmXor: R2_XORPEN
    10,  // pmNotXor: R2_NOTXORPEN
};

TMetaPen metaPenOf(const TCanvasPen& pen) {
  TMetaPen m;
  m.color = pen.color & 0xFFFFFF;
  switch (pen.style) {
    case psDash:
    case psDot:
    case psDashDot:
    case psDashDotDot:
      // Styled lines are drawn only thin, as on every other canvas.
      m.style = pen.style;
      m.width = 1;
      return m;
    case psClear:
      m.style = kPsNull;
      m.width = 1;
      m.color = 0;
      return m;
    case psInsideFrame:
      m.style = kPsInsideFrame;
      break;
    default:
      m.style = kPsSolid;
      break;
  }
  // Width 0 is the thinnest line too; written as 1 so that it scales with the picture.
  m.width = std::max(1, pen.width);
  // Square ends and mitred corners, as the screen draws wide lines.
  if (m.width > 1) m.style |= kPsEndcapSquare | kPsJoinMiter;
  return m;
}

TMetaBrush metaBrushOf(const TCanvasBrush& brush) {
  TMetaBrush m;
  m.color = brush.color & 0xFFFFFF;
  switch (brush.style) {
    case bsSolid:
      m.style = kBsSolid;
      break;
    case bsClear:
      m.style = kBsNull;
      m.color = 0;
      break;
    default:
      // bsHorizontal .. bsDiagCross follow the order of HS_HORIZONTAL .. HS_DIAGCROSS.
      m.style = kBsHatched;
      m.hatch = std::min<std::uint32_t>(brush.style - bsHorizontal, 5);
      break;
  }
  return m;
}

int fontPixelSize(const TCanvasFont& font, int ppi) {
  return std::max(1, roundHalfEven(std::abs(font.size) * static_cast<double>(ppi) / 72.0));
}

TMetaFont metaFontOf(const TCanvasFont& font, int ppi) {
  TMetaFont m;
  m.height = -fontPixelSize(font, ppi);
  m.escapement = font.escapement % 3600;
  m.weight = (font.styles & fsBold) ? kFwBold : kFwNormal;
  m.italic = (font.styles & fsItalic) != 0;
  m.underline = (font.styles & fsUnderline) != 0;
  m.strikeOut = (font.styles & fsStrikeout) != 0;
  m.charset = font.charset & 0xFF;
  m.outPrecision = font.outPrecision & 0xFF;
  m.face = font.name.left(31);
  return m;
}

TRect boxOf(int x1, int y1, int x2, int y2) { return TRect{x1, y1, x2, y2}; }

}  // namespace

// ---- TMetafileBytes ----

void TMetafileBytes::u16(std::uint16_t v) {
  u8(static_cast<std::uint8_t>(v & 0xFF));
  u8(static_cast<std::uint8_t>(v >> 8));
}

void TMetafileBytes::u32(std::uint32_t v) {
  u16(static_cast<std::uint16_t>(v & 0xFFFF));
  u16(static_cast<std::uint16_t>(v >> 16));
}

void TMetafileBytes::i16(int v) {
  const int c = std::clamp(v, -32768, 32767);
  u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(c)));
}

void TMetafileBytes::f32(float v) {
  std::uint32_t bits = 0;
  static_assert(sizeof bits == sizeof v);
  std::memcpy(&bits, &v, sizeof bits);
  u32(bits);
}

void TMetafileBytes::padTo(int multiple) {
  while (m_data.size() % multiple != 0) u8(0);
}

void TMetafileBytes::setU16(int at, std::uint16_t v) {
  m_data[at] = static_cast<char>(v & 0xFF);
  m_data[at + 1] = static_cast<char>(v >> 8);
}

void TMetafileBytes::setU32(int at, std::uint32_t v) {
  setU16(at, static_cast<std::uint16_t>(v & 0xFFFF));
  setU16(at + 2, static_cast<std::uint16_t>(v >> 16));
}

// ---- TMetafileCanvas ----

TMetafileCanvas::TMetafileCanvas(int widthPx, int heightPx, int ppi, int firstHandle)
    : m_width(std::max(1, widthPx)),
      m_height(std::max(1, heightPx)),
      m_ppi(ppi > 0 ? ppi : 120),
      m_firstHandle(firstHandle),
      m_handleTableSize(firstHandle) {}

void TMetafileCanvas::writeInitialState() {
  // The text origin is put on the baseline from Qt's own ascent, so that text sits where the
  // screen puts it whatever font metrics the player has.
  writeSetTextAlign(kTaBaseline);
  writeSetStretchMode(kColorOnColor);
  useBkMode(kTransparent);
}

bool TMetafileCanvas::saveToFile(const QString& fileName, QString* error) const {
  TSafeFile file(fileName);
  if (file.open() && file.write(bytes()) && file.commit()) return true;
  if (error) *error = file.failureText();
  return false;
}

int TMetafileCanvas::allocHandle() {
  for (int i = m_firstHandle;; ++i) {
    if (i >= static_cast<int>(m_handleUsed.size())) m_handleUsed.resize(i + 1, false);
    if (!m_handleUsed[i]) {
      m_handleUsed[i] = true;
      m_handleTableSize = std::max(m_handleTableSize, i + 1);
      return i;
    }
  }
}

void TMetafileCanvas::freeHandle(int handle) {
  if (handle >= 0 && handle < static_cast<int>(m_handleUsed.size())) m_handleUsed[handle] = false;
}

// The new object is selected before the old one is deleted: a device context never holds a
// deleted object, and a player that refuses to delete a selected one loses nothing.
void TMetafileCanvas::replaceObject(int& slot, int newHandle) {
  writeSelectObject(newHandle);
  if (slot >= 0) {
    writeDeleteObject(slot);
    freeHandle(slot);
  }
  slot = newHandle;
}

// After a stock object took its place, the slot's own object is no longer needed.
void TMetafileCanvas::releaseObject(int& slot) {
  if (slot < 0) return;
  writeDeleteObject(slot);
  freeHandle(slot);
  slot = -1;
}

void TMetafileCanvas::usePen() {
  const TMetaPen pen = metaPenOf(m_pen);
  if (m_devicePen && *m_devicePen == pen) return;
  m_devicePen = pen;
  if (pen.style == kPsNull && writeSelectNull(TNullObject::Pen)) {
    releaseObject(m_penHandle);
    return;
  }
  const int h = allocHandle();
  writeCreatePen(h, pen);
  replaceObject(m_penHandle, h);
}

void TMetafileCanvas::useBrush() {
  const TMetaBrush brush = metaBrushOf(m_brush);
  if (m_deviceBrush && *m_deviceBrush == brush) return;
  m_deviceBrush = brush;
  // Players fill with a created null brush as if it were solid; the stock one they all know.
  if (brush.style == kBsNull && writeSelectNull(TNullObject::Brush)) {
    releaseObject(m_brushHandle);
    return;
  }
  const int h = allocHandle();
  writeCreateBrush(h, brush);
  replaceObject(m_brushHandle, h);
}

void TMetafileCanvas::useFont() {
  const TMetaFont font = metaFontOf(m_font, m_ppi);
  if (m_deviceFont && *m_deviceFont == font) return;
  const int h = allocHandle();
  writeCreateFont(h, font);
  replaceObject(m_fontHandle, h);
  m_deviceFont = font;
}

void TMetafileCanvas::useRop2(int rop) {
  if (m_deviceRop2 == rop) return;
  writeSetRop2(rop);
  m_deviceRop2 = rop;
}

void TMetafileCanvas::useBkMode(int mode) {
  if (m_deviceBkMode == mode) return;
  writeSetBkMode(mode);
  m_deviceBkMode = mode;
}

void TMetafileCanvas::useBkColor(TColor color) {
  color &= 0xFFFFFF;
  if (m_deviceBkColor == color) return;
  writeSetBkColor(color);
  m_deviceBkColor = color;
}

void TMetafileCanvas::useTextColor(TColor color) {
  color &= 0xFFFFFF;
  if (m_deviceTextColor == color) return;
  writeSetTextColor(color);
  m_deviceTextColor = color;
}

// Gaps of styled lines and of hatches stay clear, as on the screen. Solid fills go out in
// opaque mode, which changes nothing for them on a device context but keeps them solid in
// players that draw fills of the transparent mode see-through.
void TMetafileCanvas::useShapeState(bool filled) {
  usePen();
  if (filled) useBrush();
  useRop2(kRop2[m_pen.mode < 16 ? m_pen.mode : pmCopy]);
  const bool styled = m_pen.style >= psDash && m_pen.style <= psDashDotDot;
  const bool hatched = filled && m_brush.style != bsSolid && m_brush.style != bsClear;
  if (styled || hatched)
    useBkMode(kTransparent);
  else if (filled && m_brush.style == bsSolid)
    useBkMode(kOpaque);
}

// Every line-to has its own move-to, unless the record just before it is the line-to that
// ended where it starts: players lose the current position across other records (a pen
// selected for a symbol, a polyline, a text), so only an unbroken chain can rely on it.
void TMetafileCanvas::lineTo(int x, int y) {
  useShapeState(false);
  const bool continues = m_lineToEnd && *m_lineToEnd == m_penPos && m_lineToSerial == m_recordSerial;
  if (!continues) writeMoveTo(m_penPos.x, m_penPos.y);
  writeLineTo(x, y);
  m_penPos = {x, y};
  m_lineToEnd = m_penPos;
  m_lineToSerial = m_recordSerial;
}

void TMetafileCanvas::rectangle(int x1, int y1, int x2, int y2) {
  useShapeState(true);
  writeRectangle(boxOf(x1, y1, x2, y2));
}

void TMetafileCanvas::ellipse(int x1, int y1, int x2, int y2) {
  useShapeState(true);
  writeEllipse(boxOf(x1, y1, x2, y2));
}

void TMetafileCanvas::polygon(const std::vector<TPixel>& points) {
  if (points.size() < 2) return;
  useShapeState(true);
  writePolygon(points);
}

void TMetafileCanvas::polyline(const std::vector<TPixel>& points) {
  if (points.size() < 2) return;
  useShapeState(false);
  writePolyline(points);
}

void TMetafileCanvas::arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  useShapeState(false);
  writeArc(boxOf(x1, y1, x2, y2), TPixel{x3, y3}, TPixel{x4, y4});
}

const QFont& TMetafileCanvas::currentQFont() {
  if (!m_qfontOf || !(*m_qfontOf == m_font)) {
    // Measured exactly as the screen measures it.
    m_qfont = TQPainterCanvas::makeQFont(m_font, m_ppi);
    m_qfontOf = m_font;
  }
  return m_qfont;
}

int TMetafileCanvas::textWidth(const QString& text) {
  return QFontMetrics(currentQFont()).horizontalAdvance(text);
}

int TMetafileCanvas::textHeight(const QString&) {
  const QFontMetrics fm(currentQFont());
  return fm.ascent() + fm.descent();
}

void TMetafileCanvas::textOut(int x, int y, const QString& text) { drawText(x, y, text, {}); }

void TMetafileCanvas::textRect(const TRect& clip, int x, int y, const QString& text) {
  if (clip.Right <= clip.Left || clip.Bottom <= clip.Top) return;
  if (clip.Left <= 0 && clip.Top <= 0 && clip.Right >= m_width && clip.Bottom >= m_height) {
    drawText(x, y, text, {});
    return;
  }
  // Only the part inside the picture can show; clamping keeps 16-bit records exact.
  const TRect inside{std::max(clip.Left, 0), std::max(clip.Top, 0), std::min(clip.Right, m_width),
                     std::min(clip.Bottom, m_height)};
  if (inside.Right <= inside.Left || inside.Bottom <= inside.Top) return;
  drawText(x, y, text, inside);
}

void TMetafileCanvas::drawText(int x, int y, const QString& text, const std::optional<TRect>& clip) {
  if (text.isEmpty()) return;
  const QFont& qf = currentQFont();
  const QFontMetrics fm(qf);
  const QFontMetricsF fmf(qf);
  const int width = fm.horizontalAdvance(text);
  const int height = fm.ascent() + fm.descent();
  const double angle = (m_font.escapement % 3600) / 10.0 * std::numbers::pi / 180.0;
  const double c = std::cos(angle);
  const double s = std::sin(angle);

  // Advances that add up to the measured width, so the player spaces glyphs as Qt does. The
  // text is shaped once and each glyph's place read from the layout: measuring every prefix
  // anew would take the square of the length, and a number can have hundreds of digits.
  const qsizetype n = text.size();
  std::vector<int> dx(static_cast<std::size_t>(n), 0);
  const double total = fmf.horizontalAdvance(text);
  QTextLayout layout(text, qf);
  // The direction is found once here: left to itself the layout looks at the whole text again
  // for every place asked.
  QTextOption option;
  option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
  layout.setTextOption(option);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  int placed = 0;
  for (qsizetype i = 0; i < n; ++i) {
    qsizetype end = i + 1;
    if (text[i].isHighSurrogate() && end < n && text[end].isLowSurrogate()) ++end;
    const double pos = end == n || !line.isValid() ? (end == n ? total : fmf.horizontalAdvance(text.left(end)))
                                                    : line.cursorToX(static_cast<int>(end));
    const int at = total > 0 ? roundHalfEven(pos * width / total) : 0;
    dx[static_cast<std::size_t>(i)] = at - placed;
    placed = at;
    i = end - 1;
  }

  // The text cell, rotated about its top-left corner.
  auto corner = [&](int u, int v) {
    return TPixel{x + roundHalfEven(u * c + v * s), y + roundHalfEven(-u * s + v * c)};
  };
  const std::vector<TPixel> cell{corner(0, 0), corner(width, 0), corner(width, height),
                                 corner(0, height)};
  TRect bounds{cell[0].x, cell[0].y, cell[0].x, cell[0].y};
  for (const TPixel& p : cell) {
    bounds.Left = std::min(bounds.Left, p.x);
    bounds.Top = std::min(bounds.Top, p.y);
    bounds.Right = std::max(bounds.Right, p.x);
    bounds.Bottom = std::max(bounds.Bottom, p.y);
  }

  // Every object the text needs is selected before the clip's save, so that the restore
  // leaves the device context holding what this canvas believes it holds.
  const bool background = m_brush.style != bsClear;
  if (background) {
    const TCanvasPen pen = m_pen;
    const TCanvasBrush brush = m_brush;
    m_pen = TCanvasPen{clBlack, psClear, 1, pmCopy};
    m_brush = TCanvasBrush{brush.color, bsSolid};
    usePen();
    useBrush();
    m_pen = pen;
    m_brush = brush;
    useRop2(kRop2[pmCopy]);
  }
  useFont();
  useTextColor(m_font.color);
  const std::optional<int> savedBkMode = m_deviceBkMode;
  if (clip) {
    writeSaveDC();
    writeIntersectClip(*clip);
  }
  if (background) {
    // The background is the Qt-measured cell, filled as a shape: players disagree on the
    // opaque text mode and on the size of the cell, never on a filled polygon.
    useBkMode(kOpaque);
    writePolygon(cell);
  }
  useBkMode(kTransparent);
  const int ascent = fm.ascent();
  writeText(x + roundHalfEven(ascent * s), y + roundHalfEven(ascent * c), text, dx, bounds, clip);
  if (clip) {
    writeRestoreDC();
    m_deviceBkMode = savedBkMode;
  }
}

void TMetafileCanvas::stretchDraw(const TRect& dest, const QImage& picture,
                                  std::optional<TColor> transparent) {
  if (picture.isNull() || dest.Right == dest.Left || dest.Bottom == dest.Top) return;
  // A box given right-to-left or bottom-to-top mirrors the picture; the records get the
  // mirrored picture in a normal box, which every player draws alike.
  const bool flipX = dest.Right < dest.Left;
  const bool flipY = dest.Bottom < dest.Top;
  const TRect box{std::min(dest.Left, dest.Right), std::min(dest.Top, dest.Bottom),
                  std::max(dest.Left, dest.Right), std::max(dest.Top, dest.Bottom)};
  const QImage source = flipX || flipY ? picture.mirrored(flipX, flipY) : picture;
  QImage img;
  if (source.hasAlphaChannel()) {
    // Metafile bitmaps have no alpha: see-through pixels show the white of the figure.
    img = QImage(source.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.drawImage(0, 0, source);
  } else {
    img = source.convertToFormat(QImage::Format_RGB32);
  }
  if (!transparent) {
    writeStretchDib(box, img, kSrcCopy);
    return;
  }
  drawPictureRuns(box, img, toQColor(*transparent).rgb() & 0xFFFFFF);
}

// Left-out pixels: the opaque pixels are cut into rectangles (runs of a row, joined with the
// same runs of the rows below) and each is drawn as a plain copy, which every player draws.
// A picture that would need too many pieces is masked with raster operations instead.
void TMetafileCanvas::drawPictureRuns(const TRect& dest, const QImage& img, QRgb transparent) {
  struct Piece {
    int x0, x1, y0, y1;
  };
  const int w = img.width();
  const int h = img.height();
  std::vector<Piece> done;
  std::vector<Piece> open;
  bool tooMany = false;
  for (int y = 0; y < h && !tooMany; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    std::vector<Piece> next;
    std::size_t o = 0;
    int x = 0;
    while (x < w) {
      while (x < w && (row[x] & 0xFFFFFF) == transparent) ++x;
      if (x == w) break;
      const int x0 = x;
      while (x < w && (row[x] & 0xFFFFFF) != transparent) ++x;
      while (o < open.size() && open[o].x0 < x0) done.push_back(open[o++]);
      if (o < open.size() && open[o].x0 == x0 && open[o].x1 == x) {
        Piece p = open[o++];
        p.y1 = y + 1;
        next.push_back(p);
      } else {
        next.push_back(Piece{x0, x, y, y + 1});
      }
    }
    while (o < open.size()) done.push_back(open[o++]);
    open = std::move(next);
    tooMany = done.size() + open.size() > static_cast<std::size_t>(kMaxPictureRuns);
  }

  if (tooMany) {
    QImage mask(img.size(), QImage::Format_RGB32);
    QImage picture = img.copy();
    for (int y = 0; y < h; ++y) {
      const QRgb* src = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      QRgb* m = reinterpret_cast<QRgb*>(mask.scanLine(y));
      QRgb* p = reinterpret_cast<QRgb*>(picture.scanLine(y));
      for (int x = 0; x < w; ++x) {
        const bool clear = (src[x] & 0xFFFFFF) == transparent;
        m[x] = clear ? 0xFFFFFFFF : 0xFF000000;
        if (clear) p[x] = 0xFF000000;
      }
    }
    writeStretchDib(dest, mask, kSrcAnd);
    writeStretchDib(dest, picture, kSrcPaint);
    return;
  }

  done.insert(done.end(), open.begin(), open.end());
  const std::int64_t dw = std::int64_t(dest.Right) - dest.Left;
  const std::int64_t dh = std::int64_t(dest.Bottom) - dest.Top;
  for (const Piece& p : done) {
    // Neighbouring pieces map their shared edge to the same pixel: no seams, no overlap.
    const TRect to{dest.Left + static_cast<int>(p.x0 * dw / w), dest.Top + static_cast<int>(p.y0 * dh / h),
                   dest.Left + static_cast<int>(p.x1 * dw / w), dest.Top + static_cast<int>(p.y1 * dh / h)};
    if (to.Right <= to.Left || to.Bottom <= to.Top) continue;
    writeStretchDib(to, img.copy(p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0), kSrcCopy);
  }
}

TColor TMetafileCanvas::pixel(int, int) const { return clWhite; }

QByteArray TMetafileCanvas::dibOf(const QImage& picture, int ppi) {
  const int w = picture.width();
  const int h = picture.height();
  const int stride = (w * 3 + 3) & ~3;
  const std::uint32_t perMetre = static_cast<std::uint32_t>(roundHalfEven(ppi / 0.0254));
  TMetafileBytes b;
  b.u32(kBitmapInfoHeaderSize);
  b.i32(w);
  b.i32(h);  // positive: rows bottom-up
  b.u16(1);
  b.u16(24);
  b.u32(0);  // BI_RGB
  b.u32(static_cast<std::uint32_t>(stride) * static_cast<std::uint32_t>(h));
  b.u32(perMetre);
  b.u32(perMetre);
  b.u32(0);
  b.u32(0);
  QByteArray bits(static_cast<qsizetype>(stride) * h, '\0');
  for (int y = 0; y < h; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    char* out = bits.data() + static_cast<qsizetype>(h - 1 - y) * stride;
    for (int x = 0; x < w; ++x) {
      out[3 * x] = static_cast<char>(qBlue(row[x]));
      out[3 * x + 1] = static_cast<char>(qGreen(row[x]));
      out[3 * x + 2] = static_cast<char>(qRed(row[x]));
    }
  }
  b.append(bits);
  return b.data();
}
