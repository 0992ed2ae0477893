/*
 * Turns the drawing calls of its base class into the records of a Windows metafile. The write
 * functions lay out their parameters in a TMetafileBytes buffer and pass it to record(), which
 * puts the size and function number in front and appends it to m_records. The picture size, the
 * current font and the handle count come from the base class. bytes() sets the headers before the
 * collected records and an end record after them, and changes nothing, so it may be called more
 * than once.
 */
#include "platform/WmfCanvas.h"

#include <QStringEncoder>

#include <algorithm>

namespace {

enum : std::uint16_t {
  META_EOF = 0x0000,
  META_SAVEDC = 0x001E,
  META_SETBKMODE = 0x0102,
  META_SETMAPMODE = 0x0103,
  META_SETROP2 = 0x0104,
  META_SETSTRETCHBLTMODE = 0x0107,
  META_RESTOREDC = 0x0127,
  META_SELECTOBJECT = 0x012D,
  META_SETTEXTALIGN = 0x012E,
  META_DELETEOBJECT = 0x01F0,
  META_SETBKCOLOR = 0x0201,
  META_SETTEXTCOLOR = 0x0209,
  META_SETWINDOWORG = 0x020B,
  META_SETWINDOWEXT = 0x020C,
  META_CREATEPENINDIRECT = 0x02FA,
  META_CREATEFONTINDIRECT = 0x02FB,
  META_CREATEBRUSHINDIRECT = 0x02FC,
  META_LINETO = 0x0213,
  META_MOVETO = 0x0214,
  META_POLYGON = 0x0324,
  META_POLYLINE = 0x0325,
  META_INTERSECTCLIPRECT = 0x0416,
  META_ELLIPSE = 0x0418,
  META_RECTANGLE = 0x041B,
  META_ARC = 0x0817,
  META_EXTTEXTOUT = 0x0A32,
  META_STRETCHDIB = 0x0F43,
};

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr int kMmAnisotropic = 8;
constexpr std::uint16_t kEtoClipped = 4;

// TColor already has red in the low byte, as the format wants, so no channels are swapped; only
// the top byte is forced to zero.
void colorRef(TMetafileBytes& b, TColor c) { b.u32(c & 0xFFFFFF); }

// Rectangles of the drawing records list their edges bottom first.
void reversedBox(TMetafileBytes& b, const TRect& r) {
  b.i16(r.Bottom);
  b.i16(r.Right);
  b.i16(r.Top);
  b.i16(r.Left);
}

void points(TMetafileBytes& b, const std::vector<TPixel>& pts) {
  // The count is a signed 16-bit number, so points after the first 32767 are left out, and the
  // count always matches the pairs that follow it.
  const std::size_t n = std::min<std::size_t>(pts.size(), 32767);
  b.i16(static_cast<int>(n));
  for (std::size_t i = 0; i < n; ++i) {
    b.i16(pts[i].x);
    b.i16(pts[i].y);
  }
}

// Takes the low byte of a character set number. A set not listed here, the ANSI set 0 among them,
// gets the Western code page.
const char* codePageOf(int charset) {
  switch (charset) {
    case 161: return "windows-1253";
    case 162: return "windows-1254";
    case 163: return "windows-1258";
    case 177: return "windows-1255";
    case 178: return "windows-1256";
    case 186: return "windows-1257";
    case 204: return "windows-1251";
    case 222: return "windows-874";
    case 238: return "windows-1250";
    default: return "windows-1252";
  }
}

}  // namespace

// Records can be made only in this body: while the base constructor runs, the virtual write
// functions do not yet reach this class and m_records does not exist. The mapping records come
// first, so that everything drawn later is in the picture's units.
TWmfCanvas::TWmfCanvas(int width, int height, int ppi)
    : TMetafileCanvas(width, height, ppi, 0) {
  recordWord(META_SETMAPMODE, kMmAnisotropic);
  TMetafileBytes org;
  org.i16(0);
  org.i16(0);
  record(META_SETWINDOWORG, org);
  TMetafileBytes ext;
  ext.i16(heightPx());
  ext.i16(widthPx());
  record(META_SETWINDOWEXT, ext);
  writeInitialState();
  // An invisible rectangle over the whole picture: players that size the picture by what is
  // drawn, not by the placeable header, then keep its margins.
  setPen(TCanvasPen{clBlack, psClear, 1, pmCopy});
  setBrush(TCanvasBrush{clWhite, bsClear});
  rectangle(0, 0, widthPx(), heightPx());
  // Back to the default pen and brush, so that the first real figure does not inherit the
  // invisible ones.
  setPen(TCanvasPen{});
  setBrush(TCanvasBrush{});
}

// Gives exactly one byte for each code point, which writeText relies on to pair bytes with
// advances. A surrogate pair is read as one character and so yields one byte, not two. In a symbol
// font U+F041 and U+0041 both become 0x41.
QByteArray TWmfCanvas::encodeText(const QString& text, int charset) {
  QByteArray out;
  const bool symbol = (charset & 0xFF) == 2;
  QStringEncoder encoder(codePageOf(charset & 0xFF));
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t cp = text[i].unicode();
    qsizetype len = 1;
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      cp = QChar::surrogateToUcs4(text[i], text[i + 1]);
      len = 2;
    }
    char byte = '?';
    if (symbol) {
      // Symbol fonts map their glyphs to U+F020..U+F0FF.
      if (cp >= 0xF020 && cp <= 0xF0FF) byte = static_cast<char>(cp & 0xFF);
      else if (cp <= 0xFF) byte = static_cast<char>(cp);
    } else if (cp < 0x80) {
      // ASCII is the same in each of these code pages and needs no encoder.
      byte = static_cast<char>(cp);
    } else if (encoder.isValid()) {
      const QByteArray one = encoder.encode(text.mid(i, len));
      encoder.resetState();
      // Characters missing from the code page come back as SUB or "?".
      if (one.size() == 1 && one[0] != '\x1A') byte = one[0];
    } else if (cp <= 0xFF) {
      // Without a converter for the code page, characters up to U+00FF go out as their own number
      // and higher ones stay "?".
      byte = static_cast<char>(cp);
    }
    out.append(byte);
    i += len - 1;
  }
  return out;
}

// A record's size counts 16-bit words, its own three header words included, and the data must fill
// whole words. Five bytes of parameters give 3 + 3 = 6 words and one zero byte at the end. The
// largest size is kept for the header that bytes() writes.
void TWmfCanvas::record(std::uint16_t function, const TMetafileBytes& params) {
  const std::uint32_t words = 3 + static_cast<std::uint32_t>((params.size() + 1) / 2);
  m_records.u32(words);
  m_records.u16(function);
  m_records.append(params.data());
  if (params.size() % 2) m_records.u8(0);
  m_maxRecordWords = std::max(m_maxRecordWords, words);
  noteRecord();
}

void TWmfCanvas::recordWord(std::uint16_t function, int value) {
  TMetafileBytes b;
  b.i16(value);
  record(function, b);
}

// The key through the checksum make up the 22-byte placeable header, and the standard header of
// nine words follows. Both need totals known only after drawing, so they are built here and not in
// the constructor.
QByteArray TWmfCanvas::bytes() const {
  constexpr int kHeaderWords = 9;
  constexpr int kEofWords = 3;
  TMetafileBytes b;
  b.u32(kPlaceableKey);
  b.u16(0);
  b.i16(0);
  b.i16(0);
  b.i16(widthPx());
  b.i16(heightPx());
  b.u16(static_cast<std::uint16_t>(pixelsPerInch()));
  b.u32(0);
  // The checksum makes the XOR of the first eleven words zero.
  std::uint16_t sum = 0;
  // The casts to an unsigned byte matter: a char of 0x80 or more could be negative and would
  // spread ones into the high byte of the word.
  for (int i = 0; i < 20; i += 2)
    sum ^= static_cast<std::uint16_t>(static_cast<std::uint8_t>(b.data()[i]) |
                                      (static_cast<std::uint8_t>(b.data()[i + 1]) << 8));
  b.u16(sum);

  b.u16(1);  // a metafile in memory or on disk, as every file is
  b.u16(kHeaderWords);
  b.u16(0x0300);
  // Counted in words, without the placeable header: 200 bytes of records give 9 + 100 + 3 = 112.
  // The halving is exact because record() pads each record to an even length.
  b.u32(static_cast<std::uint32_t>(kHeaderWords + m_records.size() / 2 + kEofWords));
  b.u16(static_cast<std::uint16_t>(handleTableSize()));
  b.u32(m_maxRecordWords);
  b.u16(0);
  b.append(m_records.data());
  b.u32(kEofWords);
  b.u16(META_EOF);
  return b.data();
}

// The handle is not written. A player puts a new object in the lowest free slot of its table, so
// the numbers given to select and delete must follow the same rule.
void TWmfCanvas::writeCreatePen(int, const TMetaPen& pen) {
  TMetafileBytes b;
  b.u16(static_cast<std::uint16_t>(pen.style));
  b.i16(pen.width);
  // The width is stored as a point, whose y is unused.
  b.i16(0);
  colorRef(b, pen.color);
  record(META_CREATEPENINDIRECT, b);
}

void TWmfCanvas::writeCreateBrush(int, const TMetaBrush& brush) {
  TMetafileBytes b;
  b.u16(static_cast<std::uint16_t>(brush.style));
  colorRef(b, brush.color);
  b.u16(static_cast<std::uint16_t>(brush.hatch));
  record(META_CREATEBRUSHINDIRECT, b);
}

void TWmfCanvas::writeCreateFont(int, const TMetaFont& font) {
  TMetafileBytes b;
  b.i16(font.height);
  b.i16(0);
  b.i16(font.escapement);
  // Written twice, as the slant of the line and that of the characters, so that the letters turn
  // with their text line.
  b.i16(font.escapement);
  b.i16(font.weight);
  b.u8(font.italic ? 1 : 0);
  b.u8(font.underline ? 1 : 0);
  b.u8(font.strikeOut ? 1 : 0);
  b.u8(static_cast<std::uint8_t>(font.charset));
  b.u8(static_cast<std::uint8_t>(font.outPrecision));
  b.u8(0);
  b.u8(0);
  b.u8(0);
  // The name field is 32 bytes and must end in a zero, hence at most 31 bytes of name: "Arial"
  // gives 5 bytes and 27 zeros.
  const QByteArray face = encodeText(font.face, 0).left(31);
  b.append(face);
  b.zeros(32 - static_cast<int>(face.size()));
  record(META_CREATEFONTINDIRECT, b);
}

void TWmfCanvas::writeSelectObject(int handle) { recordWord(META_SELECTOBJECT, handle); }

void TWmfCanvas::writeDeleteObject(int handle) { recordWord(META_DELETEOBJECT, handle); }

void TWmfCanvas::writeSetRop2(int rop2) { recordWord(META_SETROP2, rop2); }

void TWmfCanvas::writeSetBkMode(int mode) { recordWord(META_SETBKMODE, mode); }

void TWmfCanvas::writeSetBkColor(TColor color) {
  TMetafileBytes b;
  colorRef(b, color);
  record(META_SETBKCOLOR, b);
}

void TWmfCanvas::writeSetTextColor(TColor color) {
  TMetafileBytes b;
  colorRef(b, color);
  record(META_SETTEXTCOLOR, b);
}

void TWmfCanvas::writeSetTextAlign(int align) { recordWord(META_SETTEXTALIGN, align); }

void TWmfCanvas::writeSetStretchMode(int mode) { recordWord(META_SETSTRETCHBLTMODE, mode); }

void TWmfCanvas::writeMoveTo(int x, int y) {
  TMetafileBytes b;
  b.i16(y);
  b.i16(x);
  record(META_MOVETO, b);
}

void TWmfCanvas::writeLineTo(int x, int y) {
  TMetafileBytes b;
  b.i16(y);
  b.i16(x);
  record(META_LINETO, b);
}

void TWmfCanvas::writeRectangle(const TRect& box) {
  TMetafileBytes b;
  reversedBox(b, box);
  record(META_RECTANGLE, b);
}

void TWmfCanvas::writeEllipse(const TRect& box) {
  TMetafileBytes b;
  reversedBox(b, box);
  record(META_ELLIPSE, b);
}

// End point, start point, box: the reverse of the argument order, with y before x in each point.
void TWmfCanvas::writeArc(const TRect& box, TPixel start, TPixel end) {
  TMetafileBytes b;
  b.i16(end.y);
  b.i16(end.x);
  b.i16(start.y);
  b.i16(start.x);
  reversedBox(b, box);
  record(META_ARC, b);
}

void TWmfCanvas::writePolygon(const std::vector<TPixel>& pts) {
  TMetafileBytes b;
  points(b, pts);
  record(META_POLYGON, b);
}

void TWmfCanvas::writePolyline(const std::vector<TPixel>& pts) {
  TMetafileBytes b;
  points(b, pts);
  record(META_POLYLINE, b);
}

// Needs an advance in dx for each UTF-16 unit of the text. The bounds are not written; a clip
// rectangle is, with its left edge first, unlike the boxes of the drawing records.
void TWmfCanvas::writeText(int x, int y, const QString& text, const std::vector<int>& dx,
                           const TRect&, const std::optional<TRect>& clip) {
  const QByteArray bytes = encodeText(text, font().charset);
  // One advance a byte: the advances of a surrogate pair's two units go to its one byte.
  std::vector<int> advances;
  advances.reserve(static_cast<std::size_t>(bytes.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    int d = dx[static_cast<std::size_t>(i)];
    // With advances 9 and 0 for a pair, its one byte gets 9.
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
      d += dx[static_cast<std::size_t>(++i)];
    advances.push_back(d);
  }
  TMetafileBytes b;
  b.i16(y);
  b.i16(x);
  b.i16(static_cast<int>(bytes.size()));
  b.u16(clip ? kEtoClipped : 0);
  if (clip) {
    b.i16(clip->Left);
    b.i16(clip->Top);
    b.i16(clip->Right);
    b.i16(clip->Bottom);
  }
  b.append(bytes);
  // The advances must start on a word boundary, so a text of three bytes gets one filler byte,
  // which the count above leaves out.
  b.padTo(2);
  for (const int d : advances) b.i16(d);
  record(META_EXTTEXTOUT, b);
}

void TWmfCanvas::writeSaveDC() { record(META_SAVEDC, TMetafileBytes()); }

void TWmfCanvas::writeIntersectClip(const TRect& clip) {
  TMetafileBytes b;
  reversedBox(b, clip);
  record(META_INTERSECTCLIPRECT, b);
}

// Minus one means the state saved last, whatever the depth.
void TWmfCanvas::writeRestoreDC() { recordWord(META_RESTOREDC, -1); }

// The whole picture is the source, starting at 0, 0. The target is given as sizes, so its right
// and bottom edges are exclusive: Left 10 and Right 110 make a width of 100.
void TWmfCanvas::writeStretchDib(const TRect& dest, const QImage& picture, std::uint32_t rop) {
  TMetafileBytes b;
  b.u32(rop);
  b.u16(0);  // DIB_RGB_COLORS
  b.i16(picture.height());
  b.i16(picture.width());
  b.i16(0);
  b.i16(0);
  b.i16(dest.Bottom - dest.Top);
  b.i16(dest.Right - dest.Left);
  b.i16(dest.Top);
  b.i16(dest.Left);
  b.append(dibOf(picture, pixelsPerInch()));
  record(META_STRETCHDIB, b);
}
