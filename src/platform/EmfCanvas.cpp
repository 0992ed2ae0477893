/*
 * Writes a drawing as an enhanced metafile. Each drawing or state change builds a record body in a
 * temporary buffer; record adds its type and size and appends it to m_records, so the order of
 * calls is the order of playback. bytes puts the header in front and the end record behind only
 * when asked, because the header states the total size and the numbers of records and handles,
 * which grow while drawing goes on. Objects are created under a handle, selected by it and deleted
 * by it.
 */
#include "platform/EmfCanvas.h"

#include <algorithm>

#include "platform/Numbers.h"

namespace {

enum : std::uint32_t {
  EMR_HEADER = 1,
  EMR_POLYGON = 3,
  EMR_POLYLINE = 4,
  EMR_EOF = 14,
  EMR_SETBKMODE = 18,
  EMR_SETROP2 = 20,
  EMR_SETSTRETCHBLTMODE = 21,
  EMR_SETTEXTALIGN = 22,
  EMR_SETTEXTCOLOR = 24,
  EMR_SETBKCOLOR = 25,
  EMR_MOVETOEX = 27,
  EMR_INTERSECTCLIPRECT = 30,
  EMR_SAVEDC = 33,
  EMR_RESTOREDC = 34,
  EMR_SELECTOBJECT = 37,
  EMR_CREATEPEN = 38,
  EMR_CREATEBRUSHINDIRECT = 39,
  EMR_DELETEOBJECT = 40,
  EMR_ELLIPSE = 42,
  EMR_RECTANGLE = 43,
  EMR_ARC = 45,
  EMR_LINETO = 54,
  EMR_SETARCDIRECTION = 57,
  EMR_STRETCHDIBITS = 81,
  EMR_EXTCREATEPEN = 95,
  EMR_EXTCREATEFONTINDIRECTW = 82,
  EMR_EXTTEXTOUTW = 84,
};

constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr std::uint32_t kEmfVersion = 0x00010000;
constexpr int kHeaderSize = 108;  // the header with both extensions
constexpr std::uint32_t kDesignVectorSignature = 0x08007664;
constexpr std::uint32_t kAdCounterClockwise = 1;
constexpr std::uint32_t kGmCompatible = 1;
constexpr std::uint32_t kEtoClipped = 4;
constexpr std::uint32_t kPsGeometric = 0x00010000;
// Stock objects: the high bit and the stock number (NULL_BRUSH 5, NULL_PEN 8).
constexpr std::uint32_t kStockNullBrush = 0x80000005;
constexpr std::uint32_t kStockNullPen = 0x80000008;

// Writes the edges as given. Whether right and bottom are inclusive differs between records, so
// the caller adjusts them first.
void rect(TMetafileBytes& b, const TRect& r) {
  b.i32(r.Left);
  b.i32(r.Top);
  b.i32(r.Right);
  b.i32(r.Bottom);
}

// Fixed-length UTF-16 field, NUL-filled.
void wideField(TMetafileBytes& b, const QString& s, int chars) {
  // One place is kept for the closing NUL: a field of 32 takes at most 31 UTF-16 units, and a
  // longer name is cut.
  const int n = std::min(static_cast<int>(s.size()), chars - 1);
  for (int i = 0; i < n; ++i) b.u16(s[i].unicode());
  b.zeros((chars - n) * 2);
}

// Needs at least one point, as front() starts the box. Right and bottom are the largest
// coordinates themselves, so the box is inclusive; the pen width is not added.
TRect boundsOf(const std::vector<TPixel>& points) {
  TRect r{points.front().x, points.front().y, points.front().x, points.front().y};
  for (const TPixel& p : points) {
    r.Left = std::min(r.Left, p.x);
    r.Top = std::min(r.Top, p.y);
    r.Right = std::max(r.Right, p.x);
    r.Bottom = std::max(r.Bottom, p.y);
  }
  return r;
}

// A reference device of whole millimetres at the picture's resolution: five inches a step
// (127 mm) so that the players' millimetres-to-pixels ratio is exact.
std::int64_t referencePixels(std::int64_t pixels, std::int64_t ppi) {
  // Rounds up to a multiple of 5 * ppi. At 96 ppi the step is 480: 500 pixels give 979 / 480 = 2
  // steps, so 960 pixels, which are exactly 254 mm.
  return (pixels + 5 * ppi - 1) / (5 * ppi) * 5 * ppi;
}

// A header size of a picture larger than any player draws is written at the end of the range.
std::int32_t heldInt32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

// Arc records carry no direction of their own, so it is set once here, ahead of all drawing; the
// format's counter-clockwise matches the canvas rule for arc.
TEmfCanvas::TEmfCanvas(int width, int height, int ppi)
    : TMetafileCanvas(width, height, ppi, 1) {
  recordValue(EMR_SETARCDIRECTION, kAdCounterClockwise);
  writeInitialState();
}

// Sizes in the format are multiples of four and include the 8 bytes of type and size. A body of 5
// bytes is padded to 8 and gives a record of 16. Every record except the header and the end record
// must pass through here, or m_recordCount would be wrong.
void TEmfCanvas::record(std::uint32_t type, const TMetafileBytes& body) {
  const int padded = (body.size() + 3) & ~3;
  m_records.u32(type);
  m_records.u32(static_cast<std::uint32_t>(8 + padded));
  m_records.append(body.data());
  m_records.zeros(padded - body.size());
  ++m_recordCount;
  noteRecord();
}

void TEmfCanvas::recordValue(std::uint32_t type, std::uint32_t value) {
  TMetafileBytes b;
  b.u32(value);
  record(type, b);
}

// Changes nothing in the canvas, so it can be called at any time and more than once; each result
// holds the records written so far.
QByteArray TEmfCanvas::bytes() const {
  const int w = widthPx();
  const int h = heightPx();
  const int ppi = pixelsPerInch();
  const QString description = QStringLiteral("Plexa") + QChar(0) + QChar(0);
  // The two NULs that end the description count as characters: 7 characters are 14 bytes, padded
  // to 16, which makes the header 124 bytes. The padTo(4) after the text must arrive at this same
  // size, since the total and the start of the records depend on it.
  const int descBytes = (static_cast<int>(description.size()) * 2 + 3) & ~3;
  const int headerSize = kHeaderSize + descBytes;
  constexpr int eofSize = 20;
  const int total = headerSize + m_records.size() + eofSize;

  TMetafileBytes b;
  b.u32(EMR_HEADER);
  b.u32(static_cast<std::uint32_t>(headerSize));
  rect(b, TRect{0, 0, w - 1, h - 1});  // bounds in pixels, inclusive
  // Frame in hundredths of a millimetre, inclusive as well.
  rect(b, TRect{0, 0, roundHalfEven(w * 2540.0 / ppi) - 1, roundHalfEven(h * 2540.0 / ppi) - 1});
  b.u32(kEmfSignature);
  b.u32(kEmfVersion);
  b.u32(static_cast<std::uint32_t>(total));
  // The two added are the header and the end record, which bypass record.
  b.u32(static_cast<std::uint32_t>(m_recordCount + 2));
  b.u16(static_cast<std::uint16_t>(handleTableSize()));
  b.u16(0);
  b.u32(static_cast<std::uint32_t>(description.size()));
  b.u32(kHeaderSize);
  b.u32(0);  // no palette
  // The device size is computed in 64 bits, so that rounding up a very large picture cannot
  // overflow before heldInt32 limits the result.
  const std::int64_t devW = referencePixels(w, ppi);
  const std::int64_t devH = referencePixels(h, ppi);
  const std::int64_t mmW = devW / (5 * ppi) * 127;
  const std::int64_t mmH = devH / (5 * ppi) * 127;
  b.i32(heldInt32(devW));
  b.i32(heldInt32(devH));
  b.i32(heldInt32(mmW));
  b.i32(heldInt32(mmH));
  b.u32(0);  // no pixel format
  b.u32(0);
  b.u32(0);  // no OpenGL
  // The same size in micrometres, for players that want more precision than whole millimetres. It
  // passes the 32-bit range a thousand times sooner, hence the limit here too.
  b.i32(heldInt32(mmW * 1000));
  b.i32(heldInt32(mmH * 1000));
  for (const QChar ch : description) b.u16(ch.unicode());
  b.padTo(4);
  b.append(m_records.data());
  b.u32(EMR_EOF);
  b.u32(eofSize);
  b.u32(0);   // no palette entries
  // Counted from the start of this record: type, size, palette count and this offset take 16
  // bytes, and the repeated size completes the 20 of eofSize.
  b.u32(16);  // where they would start
  b.u32(eofSize);
  return b.data();
}

void TEmfCanvas::writeCreatePen(int handle, const TMetaPen& pen) {
  TMetafileBytes b;
  // Widths 0 and 1 take the plain pen record below, which draws the thinnest line.
  if (pen.width > 1) {
    // A wide pen is geometric: only then do players honour its width, ends and corners.
    b.u32(static_cast<std::uint32_t>(handle));
    b.u32(0);  // no brush bitmap
    b.u32(0);
    b.u32(0);
    b.u32(0);
    b.u32(kPsGeometric | pen.style);
    b.u32(static_cast<std::uint32_t>(pen.width));
    b.u32(0);  // BS_SOLID
    b.u32(pen.color);
    b.u32(0);
    b.u32(0);  // no user style entries
    record(EMR_EXTCREATEPEN, b);
    return;
  }
  b.u32(static_cast<std::uint32_t>(handle));
  b.u32(pen.style);
  b.i32(pen.width);
  // The format stores the width as a point, of which only x counts.
  b.i32(0);
  b.u32(pen.color);
  record(EMR_CREATEPEN, b);
}

void TEmfCanvas::writeCreateBrush(int handle, const TMetaBrush& brush) {
  TMetafileBytes b;
  b.u32(static_cast<std::uint32_t>(handle));
  b.u32(brush.style);
  b.u32(brush.color);
  b.u32(brush.hatch);
  record(EMR_CREATEBRUSHINDIRECT, b);
}

void TEmfCanvas::writeCreateFont(int handle, const TMetaFont& font) {
  TMetafileBytes b;
  b.u32(static_cast<std::uint32_t>(handle));
  b.i32(font.height);
  // A character width of 0 lets the player choose the one that suits the height.
  b.i32(0);
  b.i32(font.escapement);
  b.i32(font.escapement);  // orientation follows the escapement
  b.i32(font.weight);
  b.u8(font.italic ? 1 : 0);
  b.u8(font.underline ? 1 : 0);
  b.u8(font.strikeOut ? 1 : 0);
  b.u8(static_cast<std::uint8_t>(font.charset));
  b.u8(static_cast<std::uint8_t>(font.outPrecision));
  b.u8(0);  // default clipping
  b.u8(0);  // default quality
  b.u8(0);  // default pitch and family
  wideField(b, font.face, 32);
  // The extended form players expect: full name, style, script, an empty design vector.
  wideField(b, font.face, 64);
  wideField(b, QString(), 32);
  wideField(b, QString(), 32);
  b.u32(kDesignVectorSignature);
  // The design vector has no axes, so nothing follows this count.
  b.u32(0);
  record(EMR_EXTCREATEFONTINDIRECTW, b);
}

void TEmfCanvas::writeSelectObject(int handle) {
  recordValue(EMR_SELECTOBJECT, static_cast<std::uint32_t>(handle));
}

// Stock objects exist in every player: they need no create record, take no handle and are never
// deleted. The high bit keeps their numbers apart from handles.
bool TEmfCanvas::writeSelectNull(TNullObject which) {
  recordValue(EMR_SELECTOBJECT, which == TNullObject::Pen ? kStockNullPen : kStockNullBrush);
  return true;
}

void TEmfCanvas::writeDeleteObject(int handle) {
  recordValue(EMR_DELETEOBJECT, static_cast<std::uint32_t>(handle));
}

void TEmfCanvas::writeSetRop2(int rop2) { recordValue(EMR_SETROP2, static_cast<std::uint32_t>(rop2)); }

void TEmfCanvas::writeSetBkMode(int mode) { recordValue(EMR_SETBKMODE, static_cast<std::uint32_t>(mode)); }

// TColor has red in its lowest byte, as the format's colours do, so colours are written without
// conversion.
void TEmfCanvas::writeSetBkColor(TColor color) { recordValue(EMR_SETBKCOLOR, color); }

void TEmfCanvas::writeSetTextColor(TColor color) { recordValue(EMR_SETTEXTCOLOR, color); }

void TEmfCanvas::writeSetTextAlign(int align) {
  recordValue(EMR_SETTEXTALIGN, static_cast<std::uint32_t>(align));
}

void TEmfCanvas::writeSetStretchMode(int mode) {
  recordValue(EMR_SETSTRETCHBLTMODE, static_cast<std::uint32_t>(mode));
}

void TEmfCanvas::writeMoveTo(int x, int y) {
  TMetafileBytes b;
  b.i32(x);
  b.i32(y);
  record(EMR_MOVETOEX, b);
}

void TEmfCanvas::writeLineTo(int x, int y) {
  TMetafileBytes b;
  b.i32(x);
  b.i32(y);
  record(EMR_LINETO, b);
}

void TEmfCanvas::writeRectangle(const TRect& box) {
  TMetafileBytes b;
  rect(b, box);
  record(EMR_RECTANGLE, b);
}

void TEmfCanvas::writeEllipse(const TRect& box) {
  TMetafileBytes b;
  rect(b, box);
  record(EMR_ELLIPSE, b);
}

// start and end only give the directions of the two rays from the centre of the box; they need not
// lie on the ellipse.
void TEmfCanvas::writeArc(const TRect& box, TPixel start, TPixel end) {
  TMetafileBytes b;
  rect(b, box);
  b.i32(start.x);
  b.i32(start.y);
  b.i32(end.x);
  b.i32(end.y);
  record(EMR_ARC, b);
}

// points must not be empty, because boundsOf reads the first one; the same holds for
// writePolyline.
void TEmfCanvas::writePolygon(const std::vector<TPixel>& points) {
  TMetafileBytes b;
  rect(b, boundsOf(points));
  b.u32(static_cast<std::uint32_t>(points.size()));
  for (const TPixel& p : points) {
    b.i32(p.x);
    b.i32(p.y);
  }
  record(EMR_POLYGON, b);
}

void TEmfCanvas::writePolyline(const std::vector<TPixel>& points) {
  TMetafileBytes b;
  rect(b, boundsOf(points));
  b.u32(static_cast<std::uint32_t>(points.size()));
  for (const TPixel& p : points) {
    b.i32(p.x);
    b.i32(p.y);
  }
  record(EMR_POLYLINE, b);
}

// dx holds the advance of each UTF-16 unit, so it needs as many entries as text has units, a
// surrogate pair counting as two. The string follows the fixed part and dx follows the padded
// string: 3 units take 6 bytes, padded to 8, so dx starts at 76 + 8 = 84.
void TEmfCanvas::writeText(int x, int y, const QString& text, const std::vector<int>& dx,
                           const TRect& bounds, const std::optional<TRect>& clip) {
  constexpr int kFixedPart = 76;  // record header up to the end of the EMRTEXT
  const int chars = static_cast<int>(text.size());
  const int stringBytes = (chars * 2 + 3) & ~3;
  TMetafileBytes b;
  rect(b, bounds);
  b.u32(kGmCompatible);
  // Scale from logical units to hundredths of a millimetre.
  b.f32(static_cast<float>(2540.0 / pixelsPerInch()));
  b.f32(static_cast<float>(2540.0 / pixelsPerInch()));
  b.i32(x);
  b.i32(y);
  b.u32(static_cast<std::uint32_t>(chars));
  b.u32(kFixedPart);
  b.u32(clip ? kEtoClipped : 0);
  // Without a clip the field must still be there to keep the offsets right; the clipping flag is
  // then 0 and the rectangle is empty.
  rect(b, clip ? *clip : TRect{0, 0, -1, -1});
  b.u32(static_cast<std::uint32_t>(kFixedPart + stringBytes));
  for (const QChar ch : text) b.u16(ch.unicode());
  b.zeros(stringBytes - chars * 2);
  for (const int d : dx) b.i32(d);
  record(EMR_EXTTEXTOUTW, b);
}

void TEmfCanvas::writeSaveDC() { record(EMR_SAVEDC, TMetafileBytes()); }

// Can only make the clip region smaller. A wider region comes back through the save and restore
// records around it.
void TEmfCanvas::writeIntersectClip(const TRect& clip) {
  TMetafileBytes b;
  rect(b, clip);
  record(EMR_INTERSECTCLIPRECT, b);
}

// -1 is relative: it returns to the most recently saved state, so each restore needs a save before
// it.
void TEmfCanvas::writeRestoreDC() { recordValue(EMR_RESTOREDC, static_cast<std::uint32_t>(-1)); }

// dib is a bitmap header directly followed by the pixels, with no colour table between, so the
// pixels start at kFixedPart + kBitmapInfoHeaderSize. Both offsets count from the start of the
// record, its 8 bytes of type and size included.
void TEmfCanvas::writeStretchDib(const TRect& dest, const QImage& picture, std::uint32_t rop) {
  constexpr int kFixedPart = 80;
  const QByteArray dib = dibOf(picture, pixelsPerInch());
  const int bitsSize = static_cast<int>(dib.size()) - kBitmapInfoHeaderSize;
  TMetafileBytes b;
  // The bounds are inclusive but dest is not: edges 10 and 20 give bounds 10 to 19, while the
  // width written below stays 10.
  rect(b, TRect{dest.Left, dest.Top, dest.Right - 1, dest.Bottom - 1});
  b.i32(dest.Left);
  b.i32(dest.Top);
  b.i32(0);
  b.i32(0);
  b.i32(picture.width());
  b.i32(picture.height());
  b.u32(kFixedPart);
  b.u32(kBitmapInfoHeaderSize);
  b.u32(kFixedPart + kBitmapInfoHeaderSize);
  b.u32(static_cast<std::uint32_t>(bitsSize));
  b.u32(0);  // DIB_RGB_COLORS
  b.u32(rop);
  b.i32(dest.Right - dest.Left);
  b.i32(dest.Bottom - dest.Top);
  b.append(dib);
  record(EMR_STRETCHDIBITS, b);
}
