// The EMF and WMF canvases, read back record by record. A small reader turns either format into
// one list of operations, and a player of the object table checks on the way that every
// selected or deleted object exists, so the tests below can ask what pen, brush and font each
// drawing record was drawn with.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "platform/EmfCanvas.h"
#include "platform/QPainterCanvas.h"
#include "platform/WmfCanvas.h"

namespace {

// ---- reading ----

enum class Kind { Emf, Wmf };

// Puts a little-endian number together byte by byte, so neither alignment nor the byte order of
// the machine matters. A read out of range fails the test and gives 0, and a record size of 0 in
// turn ends the loops of both readers.
std::uint32_t u32(const QByteArray& b, int at) {
  if (at < 0 || at + 4 > b.size()) {
    ADD_FAILURE() << "read beyond a record at " << at;
    return 0;
  }
  // The casts keep bytes from 0x80 up from being sign-extended. The top byte is widened to 32 bits
  // unsigned first, since shifting it by 24 as an int could run into the sign bit.
  return static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8) |
         (static_cast<std::uint8_t>(b[at + 2]) << 16) |
         (static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24);
}
std::int32_t i32(const QByteArray& b, int at) { return static_cast<std::int32_t>(u32(b, at)); }
std::uint16_t u16(const QByteArray& b, int at) {
  if (at < 0 || at + 2 > b.size()) {
    ADD_FAILURE() << "read beyond a record at " << at;
    return 0;
  }
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8));
}
std::int16_t i16(const QByteArray& b, int at) { return static_cast<std::int16_t>(u16(b, at)); }
// Makes no range check of its own, unlike u16 and u32, so the offset must lie inside the bytes.
std::uint8_t u8(const QByteArray& b, int at) { return static_cast<std::uint8_t>(b[at]); }

// One operation of either format, with the format's own record number kept.
struct TOp {
  std::string op;
  // Both readers fill this in one order, x before y. A pen is slot, style, width, colour; a brush
  // is slot, style, colour, hatch; a font is slot, height, escapement, orientation, weight,
  // italic, underline, strikeout, character set, output precision. The tests index by these
  // places, so a change to one reader needs the same change in the other.
  std::vector<long long> a;
  QString text;
  QByteArray bytes;  // WMF text as stored
  // The advances of a text: one for each UTF-16 unit in an EMF, one for each stored byte in a WMF.
  std::vector<int> dx;
  // Bitmap header and pixel rows in one run, whichever way the format stores them, so imageOfDib
  // can read either.
  QByteArray dib;
  unsigned type = 0;
};

struct TMetafile {
  QByteArray header;  // EMF: the header record; WMF: placeable header plus META_HEADER
  // The EMF header record is left out of this list but kept in records, so for an EMF the two
  // lists are not index for index the same.
  std::vector<TOp> ops;
  std::vector<QByteArray> records;  // every record as stored, header and end included
};

// Gives a flat list x0, y0, x1, y1 and so on: 3 points become 6 numbers. Wide points take 8 bytes,
// two 32-bit values; narrow ones take 4, two 16-bit values.
std::vector<long long> points(const QByteArray& r, int at, int count, bool wide) {
  std::vector<long long> p;
  for (int i = 0; i < count; ++i) {
    if (wide) {
      p.push_back(i32(r, at + 8 * i));
      p.push_back(i32(r, at + 8 * i + 4));
    } else {
      p.push_back(i16(r, at + 4 * i));
      p.push_back(i16(r, at + 4 * i + 2));
    }
  }
  return p;
}

// Walks the file by the size stored in each record, which counts the whole record in bytes
// including its type and size fields. Offsets in the cases below therefore count from the type
// field, and the first parameter is at byte 8.
TMetafile readEmf(const QByteArray& file) {
  TMetafile m;
  int at = 0;
  while (at < file.size()) {
    const std::uint32_t type = u32(file, at);
    const std::uint32_t size = u32(file, at + 4);
    // A record below 8 bytes could not hold its own type and size, and a size of 0 would keep the
    // loop at the same place for good. Records are also required to be a multiple of 4 bytes long.
    if (size < 8 || size % 4 != 0 || at + static_cast<int>(size) > file.size()) {
      ADD_FAILURE() << "bad record size " << size << " at " << at;
      break;
    }
    const QByteArray r = file.mid(at, size);
    m.records.push_back(r);
    at += static_cast<int>(size);
    TOp op;
    op.type = type;
    switch (type) {
      // The continue skips the push at the end of the loop, which keeps the header out of the
      // operations.
      case 1: m.header = r; continue;
      case 14: op.op = "eof"; break;
      // The width is stored as a point. Its x at byte 16 is the width, and the y at byte 20 is
      // passed over, so the colour comes from byte 24.
      case 38: op.op = "createPen"; op.a = {u32(r, 8), u32(r, 12), i32(r, 16), u32(r, 24)}; break;
      // The extended pen has four offset and size fields for a bitmap before its description,
      // which therefore starts at byte 28. It is brought to the same four values as the simple
      // pen, so tests need not know which record was written.
      case 95: op.op = "createPen"; op.a = {u32(r, 8), u32(r, 28), u32(r, 32), u32(r, 40)}; break;
      case 39: op.op = "createBrush"; op.a = {u32(r, 8), u32(r, 12), u32(r, 16), u32(r, 20)}; break;
      case 82:
        op.op = "createFont";
        // The average character width at byte 16 is left out; the WMF reader leaves out the same
        // field, which keeps the places equal.
        op.a = {u32(r, 8), i32(r, 12), i32(r, 20), i32(r, 24), i32(r, 28), u8(r, 32), u8(r, 33), u8(r, 34),
                u8(r, 35), u8(r, 36)};
        // The face name has room for 32 UTF-16 units and ends at the first zero unit, or at the
        // end of that room if there is none.
        for (int i = 0; i < 32 && u16(r, 40 + 2 * i) != 0; ++i) op.text += QChar(u16(r, 40 + 2 * i));
        break;
      case 37: op.op = "select"; op.a = {u32(r, 8)}; break;
      case 40: op.op = "delete"; op.a = {u32(r, 8)}; break;
      case 20: op.op = "rop2"; op.a = {u32(r, 8)}; break;
      case 18: op.op = "bkMode"; op.a = {u32(r, 8)}; break;
      case 25: op.op = "bkColor"; op.a = {u32(r, 8)}; break;
      case 24: op.op = "textColor"; op.a = {u32(r, 8)}; break;
      case 22: op.op = "textAlign"; op.a = {u32(r, 8)}; break;
      case 27: op.op = "moveTo"; op.a = {i32(r, 8), i32(r, 12)}; break;
      case 54: op.op = "lineTo"; op.a = {i32(r, 8), i32(r, 12)}; break;
      case 43: op.op = "rectangle"; op.a = {i32(r, 8), i32(r, 12), i32(r, 16), i32(r, 20)}; break;
      case 42: op.op = "ellipse"; op.a = {i32(r, 8), i32(r, 12), i32(r, 16), i32(r, 20)}; break;
      case 45:
        op.op = "arc";
        op.a = {i32(r, 8), i32(r, 12), i32(r, 16), i32(r, 20), i32(r, 24), i32(r, 28), i32(r, 32), i32(r, 36)};
        break;
      // Bytes 8 to 23 hold the bounding box, which is not kept. The number of points follows at 24
      // and the points themselves at 28.
      case 3: op.op = "polygon"; op.a = points(r, 28, static_cast<int>(u32(r, 24)), true); break;
      case 4: op.op = "polyline"; op.a = points(r, 28, static_cast<int>(u32(r, 24)), true); break;
      case 84: {
        op.op = "text";
        const int n = static_cast<int>(u32(r, 44));
        // The string and advance offsets count from the start of the record, and r starts there
        // too, so they can be used as they are.
        const int offString = static_cast<int>(u32(r, 48));
        const int offDx = static_cast<int>(u32(r, 72));
        op.a = {i32(r, 36), i32(r, 40), u32(r, 52), i32(r, 56), i32(r, 60), i32(r, 64), i32(r, 68)};
        for (int i = 0; i < n; ++i) op.text += QChar(u16(r, offString + 2 * i));
        // An offset of 0 means that the record has no advances, and dx then stays empty.
        for (int i = 0; i < n && offDx; ++i) op.dx.push_back(i32(r, offDx + 4 * i));
        break;
      }
      case 81: {
        op.op = "stretch";
        // Reordered to destination x, y, width, height, then source x, y, width, height, then the
        // raster operation. The record itself keeps the destination size at its end, behind the
        // raster operation.
        op.a = {i32(r, 24), i32(r, 28), i32(r, 72), i32(r, 76), i32(r, 32), i32(r, 36), i32(r, 40), i32(r, 44),
                u32(r, 68)};
        // An EMF stores the bitmap header and the pixels as two pieces with an offset and a size
        // each. They are joined to match the single block of a WMF.
        op.dib = r.mid(static_cast<int>(u32(r, 48)), static_cast<int>(u32(r, 52)))
                     .append(r.mid(static_cast<int>(u32(r, 56)), static_cast<int>(u32(r, 60))));
        break;
      }
      case 33: op.op = "saveDC"; break;
      case 34: op.op = "restoreDC"; op.a = {i32(r, 8)}; break;
      case 30: op.op = "clip"; op.a = {i32(r, 8), i32(r, 12), i32(r, 16), i32(r, 20)}; break;
      // Records without a case stay in the list by position, so a test that asks what came
      // directly before a drawing record sees them as well.
      default: op.op = "other"; break;
    }
    m.ops.push_back(op);
  }
  return m;
}

TMetafile readWmf(const QByteArray& file) {
  TMetafile m;
  // 22 bytes of placeable header and 18 bytes of META_HEADER come before the first record.
  if (file.size() < 40) {
    ADD_FAILURE() << "too short for a placeable metafile";
    return m;
  }
  m.header = file.left(40);
  int at = 40;
  while (at < file.size()) {
    // WMF sizes count 16-bit words, not bytes. The least is 3 words: two for the size itself and
    // one for the function number.
    const std::uint32_t words = u32(file, at);
    if (words < 3 || at + 2 * static_cast<int>(words) > file.size()) {
      ADD_FAILURE() << "bad record size " << words << " at " << at;
      break;
    }
    const QByteArray r = file.mid(at, 2 * words);
    m.records.push_back(r);
    at += 2 * static_cast<int>(words);
    const std::uint16_t fn = u16(r, 4);
    // Parameter i of the record as a signed word; the parameters start at byte 6, after the size
    // and the function number.
    auto p = [&](int i) { return static_cast<long long>(i16(r, 6 + 2 * i)); };
    // The unsigned twin, needed where two words are joined into a colour or a raster operation:
    // 0x112233 is stored as 0x2233 and 0x0011, and a sign-extended low word would spoil the high
    // half.
    auto pu = [&](int i) { return static_cast<long long>(u16(r, 6 + 2 * i)); };
    TOp op;
    op.type = fn;
    switch (fn) {
      case 0x0000: op.op = "eof"; break;
      // A WMF record does not name the slot of the object it creates, so -1 stands there until the
      // player assigns one. Word 2 is the unused y of the width.
      case 0x02FA: op.op = "createPen"; op.a = {-1, pu(0), p(1), pu(3) | (pu(4) << 16)}; break;
      case 0x02FC: op.op = "createBrush"; op.a = {-1, pu(0), pu(1) | (pu(2) << 16), pu(3)}; break;
      case 0x02FB:
        op.op = "createFont";
        op.a = {-1, p(0), p(2), p(3), p(4), u8(r, 16), u8(r, 17), u8(r, 18), u8(r, 19), u8(r, 20)};
        // Face names are single bytes here, up to 32 of them from byte 24, ended by a zero byte.
        for (int i = 24; i < 24 + 32 && r[i] != '\0'; ++i) op.text += QChar::fromLatin1(r[i]);
        break;
      case 0x012D: op.op = "select"; op.a = {pu(0)}; break;
      case 0x01F0: op.op = "delete"; op.a = {pu(0)}; break;
      case 0x0104: op.op = "rop2"; op.a = {pu(0)}; break;
      case 0x0102: op.op = "bkMode"; op.a = {pu(0)}; break;
      case 0x0201: op.op = "bkColor"; op.a = {pu(0) | (pu(1) << 16)}; break;
      case 0x0209: op.op = "textColor"; op.a = {pu(0) | (pu(1) << 16)}; break;
      case 0x012E: op.op = "textAlign"; op.a = {pu(0)}; break;
      // WMF records store their parameters last one first, so y comes before x. This case and the
      // shapes below turn them round to the order the EMF reader gives.
      case 0x0214: op.op = "moveTo"; op.a = {p(1), p(0)}; break;
      case 0x0213: op.op = "lineTo"; op.a = {p(1), p(0)}; break;
      case 0x041B: op.op = "rectangle"; op.a = {p(3), p(2), p(1), p(0)}; break;
      case 0x0418: op.op = "ellipse"; op.a = {p(3), p(2), p(1), p(0)}; break;
      case 0x0817: op.op = "arc"; op.a = {p(7), p(6), p(5), p(4), p(3), p(2), p(1), p(0)}; break;
      // The count is the first parameter, at byte 6, and the points after it are stored x first,
      // so they need no turning round.
      case 0x0324: op.op = "polygon"; op.a = points(r, 8, static_cast<int>(p(0)), false); break;
      case 0x0325: op.op = "polyline"; op.a = points(r, 8, static_cast<int>(p(0)), false); break;
      case 0x0A32: {
        op.op = "text";
        const int n = static_cast<int>(p(2));
        const long long opts = pu(3);
        int s = 14;
        op.a = {p(1), p(0), opts};
        // With either of the options 2 (opaque) or 4 (clipped) a rectangle of four words stands
        // before the string, which moves the string from byte 14 to byte 22. Without them the list
        // has three numbers, not the seven an EMF text has.
        if (opts & 0x6) {
          op.a.insert(op.a.end(), {p(4), p(5), p(6), p(7)});
          s += 8;
        }
        op.bytes = r.mid(s, n);
        op.text = QString::fromLatin1(op.bytes);
        // The string is padded to a whole word before the advances: 7 bytes take up 8, while 6
        // stay 6.
        const int dxAt = s + ((n + 1) & ~1);
        // The advances are optional and have no count of their own, so the loop also stops at the
        // end of the record.
        for (int i = 0; i < n && dxAt + 2 * i + 2 <= r.size(); ++i) op.dx.push_back(i16(r, dxAt + 2 * i));
        break;
      }
      case 0x0F43:
        op.op = "stretch";
        // Turned round like the shapes, into the same nine places as the EMF reader uses. Word 2,
        // the colour usage, is passed over, and the bitmap starts after the eleven words, at byte
        // 28.
        op.a = {p(10), p(9), p(8), p(7), p(6), p(5), p(4), p(3), pu(0) | (pu(1) << 16)};
        op.dib = r.mid(28);
        break;
      case 0x001E: op.op = "saveDC"; break;
      case 0x0127: op.op = "restoreDC"; op.a = {p(0)}; break;
      case 0x0416: op.op = "clip"; op.a = {p(3), p(2), p(1), p(0)}; break;
      default: op.op = "other"; break;
    }
    m.ops.push_back(op);
  }
  return m;
}

TMetafile readBack(TMetafileCanvas& canvas, Kind kind) {
  const QByteArray b = canvas.bytes();
  return kind == Kind::Emf ? readEmf(b) : readWmf(b);
}

// ---- playing the object table ----

// The EMF stock objects the canvas selects, and the slots the player keeps them in.
constexpr long long kStockNullBrush = 0x80000005;
constexpr long long kStockNullPen = 0x80000008;
// Negative, so these cannot meet a slot of the object table, which counts from 0, nor the -1 that
// means nothing is selected.
constexpr int kStockBrushSlot = -5;
constexpr int kStockPenSlot = -8;

// A drawing record with the objects and modes it was drawn with.
struct TDrawn {
  TOp op;
  // Copies of the objects and not their slots: a slot may be deleted and given to another object
  // later in the same file.
  TOp pen, brush, font;
  long long rop2 = 13, bkMode = 2, textColor = 0;
};

// The state that saveDC and restoreDC carry. It starts as a device context does: raster operation
// 13 copies the pen, background mode 2 is opaque, and the text is black.
struct TDc {
  int pen = -1, brush = -1, font = -1;
  long long rop2 = 13, bkMode = 2, textColor = 0;
};

// Replays the records that touch the object table or the drawing state, and reports each drawing
// record with what was in force at that moment. Table and state live on in the members after play,
// so another file needs a new player.
class TPlayer {
 public:
  explicit TPlayer(Kind kind) : m_kind(kind) {}

  // Problems are reported as test failures and the run goes on, so one broken record does not hide
  // later ones.
  std::vector<TDrawn> play(const std::vector<TOp>& ops) {
    std::vector<TDrawn> drawn;
    for (const TOp& op : ops) {
      if (op.op == "createPen" || op.op == "createBrush" || op.op == "createFont") {
        TOp o = op;
        // The reader left -1 as the slot of a WMF object. With slots 0, 1 and 2 used and 1
        // deleted, the next object goes into 1, and later select records count on exactly that.
        if (m_kind == Kind::Wmf) {
          int i = 0;
          while (m_objects.count(i)) ++i;  // the lowest free slot, as WMF players assign it
          o.a[0] = i;
        }
        const int index = static_cast<int>(o.a[0]);
        EXPECT_EQ(m_objects.count(index), 0u) << "object " << index << " created over a live one";
        m_objects[index] = o;
        m_maxIndex = std::max(m_maxIndex, index);
        ++m_created;
      } else if (op.op == "select") {
        // The high bit of an EMF index marks a stock object, which is not in the table and needs
        // no creation.
        if (m_kind == Kind::Emf && (op.a[0] & 0x80000000LL)) {
          // A stock object: only the null brush and the null pen are ever selected.
          if (op.a[0] == kStockNullBrush) m_dc.brush = kStockBrushSlot;
          else if (op.a[0] == kStockNullPen) m_dc.pen = kStockPenSlot;
          else ADD_FAILURE() << "select of unknown stock object " << std::hex << op.a[0];
          continue;
        }
        const int index = static_cast<int>(op.a[0]);
        auto it = m_objects.find(index);
        if (it == m_objects.end()) {
          ADD_FAILURE() << "select of missing object " << index;
          continue;
        }
        // A select record carries nothing but the slot, so the kind of object stored there decides
        // whether the pen, the brush or the font changes.
        if (it->second.op == "createPen") m_dc.pen = index;
        if (it->second.op == "createBrush") m_dc.brush = index;
        if (it->second.op == "createFont") m_dc.font = index;
      } else if (op.op == "delete") {
        const int index = static_cast<int>(op.a[0]);
        EXPECT_EQ(m_objects.count(index), 1u) << "delete of missing object " << index;
        // An object must be replaced by selecting another one before it is deleted.
        EXPECT_TRUE(index != m_dc.pen && index != m_dc.brush && index != m_dc.font)
            << "object " << index << " deleted while selected";
        // The saved states count as well: a restore would bring back a selection whose object is
        // gone.
        for (const TDc& saved : m_saved)
          EXPECT_TRUE(index != saved.pen && index != saved.brush && index != saved.font)
              << "object " << index << " deleted while a saved state holds it";
        m_objects.erase(index);
      } else if (op.op == "rop2") {
        m_dc.rop2 = op.a[0];
      } else if (op.op == "bkMode") {
        m_dc.bkMode = op.a[0];
      } else if (op.op == "textColor") {
        m_dc.textColor = op.a[0];
      } else if (op.op == "saveDC") {
        m_saved.push_back(m_dc);
      } else if (op.op == "restoreDC") {
        if (m_saved.empty()) {
          ADD_FAILURE() << "restore without save";
          continue;
        }
        // The selections and modes go back, but the object table does not: objects created or
        // deleted since the save stay so.
        m_dc = m_saved.back();
        m_saved.pop_back();
      } else if (op.op == "lineTo" || op.op == "rectangle" || op.op == "ellipse" || op.op == "arc" ||
                 op.op == "polygon" || op.op == "polyline" || op.op == "text" || op.op == "stretch") {
        TDrawn d;
        d.op = op;
        d.pen = object(m_dc.pen);
        d.brush = object(m_dc.brush);
        d.font = object(m_dc.font);
        d.rop2 = m_dc.rop2;
        d.bkMode = m_dc.bkMode;
        d.textColor = m_dc.textColor;
        drawn.push_back(d);
      }
    }
    return drawn;
  }

  // The highest slot used so far. Deleting does not lower it, so one more than this is the table
  // size a header has to declare.
  int maxIndex() const { return m_maxIndex; }
  int created() const { return m_created; }
  std::size_t live() const { return m_objects.size(); }

 private:
  // A missing object reads as "none" with zero fields, so a broken file fails, not crashes.
  // Stock objects read as "stock" with the fields of the object they stand for: the null
  // brush has style BS_NULL, the null pen style PS_NULL and width 1.
  TOp object(int index) const {
    if (index == kStockBrushSlot || index == kStockPenSlot) {
      TOp stock;
      stock.op = "stock";
      // Ten is the length of the longest object, the font, so a test can read any field of a pen,
      // brush or font without running off the end.
      stock.a.assign(10, 0);
      stock.a[0] = index == kStockBrushSlot ? kStockNullBrush : kStockNullPen;
      stock.a[1] = index == kStockBrushSlot ? 1 : 5;
      if (index == kStockPenSlot) stock.a[2] = 1;
      return stock;
    }
    const auto it = m_objects.find(index);
    if (it != m_objects.end()) return it->second;
    TOp none;
    none.op = "none";
    none.a.assign(10, 0);
    return none;
  }

  Kind m_kind;
  std::map<int, TOp> m_objects;
  TDc m_dc;
  std::vector<TDc> m_saved;
  int m_maxIndex = -1;
  int m_created = 0;
};

// Several tests rely on the default size of 400 by 300 for their clips and for the WMF's frame.
std::unique_ptr<TMetafileCanvas> makeCanvas(Kind kind, int w = 400, int h = 300) {
  if (kind == Kind::Emf) return std::make_unique<TEmfCanvas>(w, h);
  return std::make_unique<TWmfCanvas>(w, h);
}

// The whole file is played even when one kind of record is asked for, so the checks on the object
// table cover the rest of it too. An empty name returns the full list.
std::vector<TDrawn> drawnOf(TMetafileCanvas& canvas, Kind kind, const std::string& op = {}) {
  TPlayer player(kind);
  std::vector<TDrawn> all = player.play(readBack(canvas, kind).ops);
  if (op.empty()) return all;
  std::vector<TDrawn> out;
  for (const TDrawn& d : all)
    if (d.op.op == op) out.push_back(d);
  return out;
}

// Filters the records without playing them: it also finds those that draw nothing, such as moveTo
// or clip, but it checks no objects.
std::vector<TOp> opsOf(const TMetafile& m, const std::string& op) {
  std::vector<TOp> out;
  for (const TOp& o : m.ops)
    if (o.op == op) out.push_back(o);
  return out;
}

// Goes through the painter canvas's own font builder, so that expected baselines come from the
// same metrics as the drawing on the screen.
QFontMetrics metricsOf(const TCanvasFont& font, int ppi = 120) {
  return QFontMetrics(TQPainterCanvas::makeQFont(font, ppi));
}

class MetafileFormats : public ::testing::TestWithParam<Kind> {};

// Becomes the suffix of the test name, where only letters, digits and underscores may stand.
std::string kindName(const ::testing::TestParamInfo<Kind>& info) {
  return info.param == Kind::Emf ? "Emf" : "Wmf";
}

// ---- headers ----

TEST(EmfCanvas, HeaderOfTheDefaultFigureDeclares1271By973PixelsAt120PerInch) {
  TEmfCanvas canvas(1271, 973);
  // The line stays clear of the borders, so the bounds checked below can only come from the size
  // of the picture and not from what was drawn.
  canvas.moveTo(144, 144);
  canvas.lineTo(1169, 853);
  const QByteArray file = canvas.bytes();
  const TMetafile m = readEmf(file);
  const QByteArray& h = m.header;
  // The last field read below is at byte 104 and takes 4 bytes, hence 108.
  ASSERT_GE(h.size(), 108);
  EXPECT_EQ(u32(file, 0), 1u) << "the header comes first";
  EXPECT_EQ(u32(h, 40), 0x464D4520u);
  EXPECT_EQ(u32(h, 44), 0x00010000u);
  // Bounds in pixels and frame in hundredths of a millimetre, both inclusive.
  EXPECT_EQ(std::vector<int>({i32(h, 8), i32(h, 12), i32(h, 16), i32(h, 20)}),
            std::vector<int>({0, 0, 1270, 972}));
  // An inch has 2540 hundredths of a millimetre. 1271 * 2540 / 120 is about 26903, and the last
  // one included is one less, 26902; 973 gives 20595 and so 20594.
  EXPECT_EQ(std::vector<int>({i32(h, 24), i32(h, 28), i32(h, 32), i32(h, 36)}),
            std::vector<int>({0, 0, 26902, 20594}));
  EXPECT_EQ(u32(h, 48), static_cast<std::uint32_t>(file.size()));
  // The count takes in the header and the end record, as records does.
  EXPECT_EQ(u32(h, 52), static_cast<std::uint32_t>(m.records.size()));
  EXPECT_EQ(static_cast<int>(u16(h, 56)), 2) << "one pen in slot 1, plus the reserved slot 0";
  // The reference device: whole millimetres at exactly 120 pixels per inch.
  const int devW = i32(h, 72), devH = i32(h, 76), mmW = i32(h, 80), mmH = i32(h, 84);
  EXPECT_GE(devW, 1271);
  EXPECT_GE(devH, 973);
  // 120 pixels in 25.4 mm means pixels / millimetres = 1200 / 254. Multiplied out, the check is
  // exact in whole numbers, where a division could hide a rounding.
  EXPECT_EQ(devW * 254, mmW * 1200);
  EXPECT_EQ(devH * 254, mmH * 1200);
  // The same size once more, in micrometres.
  EXPECT_EQ(i32(h, 100), mmW * 1000);
  EXPECT_EQ(i32(h, 104), mmH * 1000);
  const QByteArray& eof = m.records.back();
  EXPECT_EQ(u32(eof, 0), 14u);
  EXPECT_EQ(u32(eof, 4), 20u);
  // The end record repeats its own size in its last four bytes.
  EXPECT_EQ(u32(eof, 16), 20u);
}

TEST(WmfCanvas, PlaceableHeaderHoldsThePictureAndItsUnitsPerInch) {
  TWmfCanvas canvas(1271, 973);
  // Two pens in turn make the canvas replace an object, so the table size in the header has
  // something to count.
  canvas.setPen({clRed, psSolid, 2, pmCopy});
  canvas.ellipse(10, 10, 50, 50);
  canvas.setPen({clBlue, psSolid, 2, pmCopy});
  canvas.ellipse(10, 10, 60, 60);
  const QByteArray file = canvas.bytes();
  const TMetafile m = readWmf(file);
  const QByteArray& h = m.header;
  EXPECT_EQ(u32(h, 0), 0x9AC6CDD7u);
  // The box ends at the full 1271 by 973, unlike the inclusive bounds of the EMF, which end one
  // less.
  EXPECT_EQ(std::vector<int>({i16(h, 6), i16(h, 8), i16(h, 10), i16(h, 12)}),
            std::vector<int>({0, 0, 1271, 973}));
  EXPECT_EQ(u16(h, 14), 120);
  std::uint16_t sum = 0;
  // The checksum is the exclusive-or of the ten words before it, so taking it in as the eleventh
  // must give 0.
  for (int i = 0; i < 11; ++i) sum ^= u16(h, 2 * i);
  EXPECT_EQ(sum, 0) << "checksum";
  EXPECT_EQ(u16(h, 22), 1);
  EXPECT_EQ(u16(h, 24), 9);
  EXPECT_EQ(u16(h, 26), 0x0300);
  // Counted in words and without the 22 bytes of the placeable header, which is not part of the
  // metafile proper.
  EXPECT_EQ(u32(h, 28), static_cast<std::uint32_t>((file.size() - 22) / 2));
  std::uint32_t largest = 0;
  for (const QByteArray& r : m.records) largest = std::max(largest, u32(r, 0));
  EXPECT_EQ(u32(h, 34), largest);
  TPlayer player(Kind::Wmf);
  player.play(m.ops);
  // The player assigns slots as a reader of the file would, so its highest slot tells how large
  // the table has to be.
  EXPECT_EQ(u16(h, 32), player.maxIndex() + 1) << "object table size";
  EXPECT_EQ(m.ops.back().op, "eof");
  // The window is the picture, in the picture's own pixels.
  bool window = false;
  // The extent is stored height first, so byte 6 is the 973 and byte 8 the 1271.
  for (const QByteArray& r : m.records)
    if (u16(r, 4) == 0x020C) window = i16(r, 6) == 973 && i16(r, 8) == 1271;
  EXPECT_TRUE(window);
}

TEST_P(MetafileFormats, BytesCanBeTakenWhileDrawingGoesOn) {
  auto canvas = makeCanvas(GetParam());
  canvas->moveTo(1, 1);
  canvas->lineTo(20, 20);
  const QByteArray first = canvas->bytes();
  // Taking the bytes twice must give the same file: the end record and the totals may not stay in
  // the drawing itself.
  EXPECT_EQ(first, canvas->bytes());
  canvas->lineTo(30, 5);
  const QByteArray second = canvas->bytes();
  EXPECT_GT(second.size(), first.size());
  // The first line is still there after the second bytes() call, so taking the bytes neither ends
  // nor empties the drawing.
  EXPECT_EQ(drawnOf(*canvas, GetParam(), "lineTo").size(), 2u);
}

// ---- pens, brushes, modes ----

struct TPenCase {
  TCanvasPen pen;
  int style;  // PS_* in the low byte
  // The width expected in the file: 0 becomes 1, a dashed, dotted or clear pen becomes 1 whatever
  // was asked for, and solid and inside-frame pens keep theirs.
  int width;
};

TEST_P(MetafileFormats, PensKeepTheirStyleAndWidthStyledOnesDrawThin) {
  const TPenCase cases[] = {
      {{0x112233, psSolid, 3, pmCopy}, 0, 3},   {{0x112233, psSolid, 0, pmCopy}, 0, 1},
      {{0x112233, psSolid, 1, pmCopy}, 0, 1},   {{0x112233, psDash, 3, pmCopy}, 1, 1},
      {{0x112233, psDot, 1, pmCopy}, 2, 1},     {{0x112233, psDashDot, 2, pmCopy}, 3, 1},
      {{0x112233, psDashDotDot, 1, pmCopy}, 4, 1}, {{0x112233, psClear, 4, pmCopy}, 5, 1},
      {{0x112233, psInsideFrame, 4, pmCopy}, 6, 4},
  };
  for (const TPenCase& c : cases) {
    auto canvas = makeCanvas(GetParam());
    canvas->setPen(c.pen);
    canvas->moveTo(10, 10);
    canvas->lineTo(100, 10);
    const auto lines = drawnOf(*canvas, GetParam(), "lineTo");
    ASSERT_EQ(lines.size(), 1u);
    const TOp& pen = lines[0].pen;
    // An EMF selects the stock null pen for a clear one; a WMF creates one.
    const bool stock = GetParam() == Kind::Emf && c.pen.style == psClear;
    ASSERT_EQ(pen.op, stock ? "stock" : "createPen");
    if (stock) {
      EXPECT_EQ(pen.a[0], kStockNullPen);
    }
    // The low byte holds the line style alone. An extended pen adds flags for line ends and joins
    // above it, which are checked separately below.
    EXPECT_EQ(pen.a[1] & 0xFF, c.style) << "style " << int(c.pen.style);
    EXPECT_EQ(pen.a[2], c.width) << "style " << int(c.pen.style) << " width " << c.pen.width;
    // A clear pen has no colour worth comparing, and the stock one reads as 0 here.
    if (c.pen.style != psClear) {
      EXPECT_EQ(pen.a[3], 0x112233);
    }
    if (c.width > 1) {
      // Wide lines end square and join mitred, as on the screen.
      EXPECT_EQ(pen.a[1] & 0xF00, 0x100);
      EXPECT_EQ(pen.a[1] & 0xF000, 0x2000);
    }
  }
}

TEST_P(MetafileFormats, ObjectsAreMadeOnlyWhenTheStateChangesAndFreedWhenReplaced) {
  auto canvas = makeCanvas(GetParam());
  const TCanvasPen a{clRed, psSolid, 1, pmCopy};
  const TCanvasPen b{clBlue, psDash, 1, pmCopy};
  canvas->setPen(a);
  // Three lines with an unchanged pen must share one pen object.
  for (int i = 0; i < 3; ++i) canvas->polyline({{0, i}, {50, i}});
  canvas->setPen(b);
  canvas->polyline({{0, 9}, {50, 9}});
  // The first pen was deleted when the second replaced it, so going back creates it anew: three
  // creations for two different pens.
  canvas->setPen(a);
  canvas->polyline({{0, 10}, {50, 10}});
  for (int i = 0; i < 20; ++i) {
    canvas->setBrush({static_cast<TColor>(i * 0x10), bsSolid});
    canvas->rectangle(i, i, i + 5, i + 5);
  }
  const TMetafile m = readBack(*canvas, GetParam());
  TPlayer player(GetParam());
  const auto drawn = player.play(m.ops);
  std::vector<long long> colours;
  for (const TDrawn& d : drawn)
    if (d.op.op == "polyline") colours.push_back(d.pen.a[3]);
  EXPECT_EQ(colours, std::vector<long long>({clRed, clRed, clRed, clBlue, clRed}));
  // The WMF's invisible frame adds a null pen and a null brush at the start.
  const std::size_t frame = GetParam() == Kind::Wmf ? 1 : 0;
  EXPECT_EQ(opsOf(m, "createPen").size(), 3 + frame) << "red, blue, red again";
  EXPECT_EQ(opsOf(m, "createBrush").size(), 20 + frame);
  // Replaced objects are deleted: the table holds a pen, a brush and the one replacing them.
  EXPECT_EQ(player.maxIndex(), GetParam() == Kind::Emf ? 3 : 2);
  // What is left at the end is the current pen and the current brush; everything replaced on the
  // way is gone.
  EXPECT_EQ(player.live(), 2u);
}

TEST_P(MetafileFormats, RasterModesBecomeBinaryRasterOperations) {
  // TPenMode order -> R2_* value.
  const int expected[16] = {1, 16, 11, 6, 13, 4, 14, 5, 12, 3, 15, 2, 9, 8, 7, 10};
  // The loop number is cast straight to a pen mode, so the table above depends on the order of
  // that enumeration.
  for (int mode = 0; mode < 16; ++mode) {
    auto canvas = makeCanvas(GetParam());
    canvas->setPenMode(static_cast<TPenMode>(mode));
    canvas->moveTo(0, 0);
    canvas->lineTo(10, 10);
    // Going back to copy must write a record of its own, or the second line would still be drawn
    // in the mode under test.
    canvas->setPenMode(pmCopy);
    canvas->lineTo(20, 0);
    const auto lines = drawnOf(*canvas, GetParam(), "lineTo");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rop2, expected[mode]) << "mode " << mode;
    EXPECT_EQ(lines[1].rop2, 13) << "back to copy after mode " << mode;
  }
}

TEST_P(MetafileFormats, BrushesAndTheirFills) {
  struct {
    TCanvasBrush brush;
    long long style, hatch;
  } const cases[] = {{{0x00AA00, bsSolid}, 0, 0},     {{0x00AA00, bsClear}, 1, 0},
                     {{0x00AA00, bsHorizontal}, 2, 0}, {{0x00AA00, bsVertical}, 2, 1},
                     {{0x00AA00, bsFDiagonal}, 2, 2},  {{0x00AA00, bsBDiagonal}, 2, 3},
                     {{0x00AA00, bsCross}, 2, 4},      {{0x00AA00, bsDiagCross}, 2, 5}};
  for (const auto& c : cases) {
    auto canvas = makeCanvas(GetParam());
    canvas->setBrush(c.brush);
    canvas->ellipse(10, 10, 50, 40);
    const auto shapes = drawnOf(*canvas, GetParam(), "ellipse");
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].op.a, std::vector<long long>({10, 10, 50, 40}));
    EXPECT_EQ(shapes[0].brush.a[1], c.style);
    // A clear brush is the EMF's stock null brush, which every player leaves unfilled; the
    // WMF, without stock objects, creates a BS_NULL brush.
    const bool stock = GetParam() == Kind::Emf && c.brush.style == bsClear;
    EXPECT_EQ(shapes[0].brush.op, stock ? "stock" : "createBrush");
    if (stock) {
      EXPECT_EQ(shapes[0].brush.a[0], kStockNullBrush);
    }
    // A null brush, style 1, has no colour to check. The hatch number is likewise compared only
    // for style 2, where it means something.
    if (c.style == 0 || c.style == 2) {
      EXPECT_EQ(shapes[0].brush.a[2], 0x00AA00);
    }
    if (c.style == 2) {
      EXPECT_EQ(shapes[0].brush.a[3], c.hatch);
      EXPECT_EQ(shapes[0].bkMode, 1) << "hatch gaps stay clear";
    }
  }
}

TEST_P(MetafileFormats, DashedLinesKeepTheirGapsClear) {
  auto canvas = makeCanvas(GetParam());
  canvas->setBrush({clRed, bsSolid});
  // The filled shape puts the file into opaque background mode first, so the dotted line has to
  // switch it and cannot pass by luck.
  canvas->rectangle(0, 0, 10, 10);
  canvas->setPen({clBlack, psDot, 1, pmCopy});
  canvas->moveTo(0, 20);
  canvas->lineTo(100, 20);
  const auto lines = drawnOf(*canvas, GetParam(), "lineTo");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].bkMode, 1);
}

// ---- shapes ----

TEST_P(MetafileFormats, ShapesKeepTheCanvasCoordinates) {
  auto canvas = makeCanvas(GetParam());
  canvas->moveTo(1, 2);
  canvas->lineTo(3, 4);
  canvas->lineTo(5, 6);
  canvas->polyline({{7, 8}, {9, 10}, {11, 12}});
  canvas->lineTo(13, 14);  // the pen is still at (5, 6): polylines do not move it
  canvas->moveTo(20, 21);
  canvas->lineTo(22, 23);
  canvas->rectangle(30, 31, 32, 33);
  canvas->polygon({{40, 41}, {42, 43}, {44, 45}});
  canvas->arc(50, 51, 60, 61, 60, 56, 50, 56);
  const TMetafile m = readBack(*canvas, GetParam());
  std::vector<std::string> names;
  std::vector<std::vector<long long>> args;
  // Creating and selecting objects and setting modes are filtered out, which leaves the order of
  // the shapes and the moves between them.
  for (const TOp& o : m.ops) {
    if (o.op == "moveTo" || o.op == "lineTo" || o.op == "polyline" || o.op == "rectangle" ||
        o.op == "polygon" || o.op == "arc") {
      names.push_back(o.op);
      args.push_back(o.a);
    }
  }
  // The WMF begins with its invisible frame over the whole picture.
  if (GetParam() == Kind::Wmf) {
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "rectangle");
    EXPECT_EQ(args.front(), std::vector<long long>({0, 0, 400, 300}));
    names.erase(names.begin());
    args.erase(args.begin());
  }
  // After the polyline the line-to gets its own move-to to the pen position.
  EXPECT_EQ(names, std::vector<std::string>({"moveTo", "lineTo", "lineTo", "polyline", "moveTo", "lineTo",
                                             "moveTo", "lineTo", "rectangle", "polygon", "arc"}));
  // Checked before the lists are indexed: the comparison of the names alone would let the test run
  // on with a short list.
  ASSERT_EQ(args.size(), 11u);
  EXPECT_EQ(args[0], std::vector<long long>({1, 2}));
  EXPECT_EQ(args[2], std::vector<long long>({5, 6}));
  EXPECT_EQ(args[3], std::vector<long long>({7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(args[4], std::vector<long long>({5, 6}));
  EXPECT_EQ(args[5], std::vector<long long>({13, 14}));
  EXPECT_EQ(args[6], std::vector<long long>({20, 21}));
  EXPECT_EQ(args[8], std::vector<long long>({30, 31, 32, 33}));
  EXPECT_EQ(args[9], std::vector<long long>({40, 41, 42, 43, 44, 45}));
  // The bounding box, then the start point and the end point, in the order the canvas was given
  // them.
  EXPECT_EQ(args[10], std::vector<long long>({50, 51, 60, 61, 60, 56, 50, 56}));
}

// A line-to relies on the current position only straight after the line-to that left it
// there; after any other record (a pen selected for a symbol, a polyline, a text, a shape) it
// gets its own move-to, since players keep the position differently across those.
TEST_P(MetafileFormats, ALineToFollowsAMoveToOrTheLineToThatEndedThere) {
  struct Step {
    const char* name;
    std::function<void(TCanvas&)> between;  // drawn between two segments meeting at (50, 50)
    bool moveTo;                             // the second segment gets a move-to
  };
  const Step steps[] = {
      {"nothing", [](TCanvas&) {}, false},
      {"the same pen again", [](TCanvas& c) { c.setPenColor(clBlack); }, false},
      {"a pen changed for a symbol",
       [](TCanvas& c) {
         c.setPenColor(clRed);
         c.ellipse(45, 45, 55, 55);
         c.setPenColor(clBlack);
       },
       true},
      {"another pen", [](TCanvas& c) { c.setPenColor(clBlue); }, true},
      {"a polyline", [](TCanvas& c) { c.polyline({{0, 90}, {10, 90}}); }, true},
      {"a text", [](TCanvas& c) { c.textOut(5, 5, QStringLiteral("T")); }, true},
      {"a move back to the end", [](TCanvas& c) { c.moveTo(50, 50); }, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    auto canvas = makeCanvas(GetParam());
    // With a clear brush the text step adds no background polygon, so the step tests the text
    // alone.
    canvas->setBrush({clWhite, bsClear});
    canvas->moveTo(10, 10);
    canvas->lineTo(50, 50);
    step.between(*canvas);
    canvas->lineTo(90, 10);
    const TMetafile m = readBack(*canvas, GetParam());
    std::vector<TOp> path;
    int lineTos = 0;
    for (const TOp& o : m.ops) {
      if (o.op == "lineTo") {
        // Each line-to follows a move-to or the line-to that ended where it starts.
        ASSERT_FALSE(path.empty());
        EXPECT_TRUE(path.back().op == "moveTo" || path.back().op == "lineTo") << path.back().op;
        ++lineTos;
      }
      if (o.op != "rectangle" || !path.empty()) path.push_back(o);  // past the WMF's frame
    }
    EXPECT_EQ(lineTos, 2);
    const auto moves = opsOf(m, "moveTo");
    // One move-to opens the first segment in any case; a second one appears where the step in
    // between broke the run.
    ASSERT_EQ(moves.size(), step.moveTo ? 2u : 1u);
    if (step.moveTo) {
      EXPECT_EQ(moves[1].a, std::vector<long long>({50, 50}));
    }
  }
}

TEST(WmfCanvas, CoordinatesBeyondSixteenBitsAreClampedNotWrapped) {
  TWmfCanvas canvas(400, 300);
  canvas.moveTo(-5, 5);
  canvas.lineTo(40000, -40000);
  const auto lines = opsOf(readWmf(canvas.bytes()), "lineTo");
  ASSERT_EQ(lines.size(), 1u);
  // 40000 is cut to 32767. Wrapped to 16 bits it would become -25536 and land on the far side of
  // the picture.
  EXPECT_EQ(lines[0].a, std::vector<long long>({32767, -32768}));
}

TEST_P(MetafileFormats, InvisibleFrameOnlyInWmf) {
  auto canvas = makeCanvas(GetParam());
  // Nothing is drawn by the test, so a rectangle found here was put in by the canvas itself.
  const auto rects = drawnOf(*canvas, GetParam(), "rectangle");
  if (GetParam() == Kind::Emf) {
    EXPECT_TRUE(rects.empty());
    return;
  }
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].pen.a[1], 5) << "null pen";
  EXPECT_EQ(rects[0].brush.a[1], 1) << "null brush";
}

// ---- fonts and text ----

TEST_P(MetafileFormats, FontsCarryEscapementFaceAndStyles) {
  auto canvas = makeCanvas(GetParam());
  TCanvasFont f;
  f.name = QStringLiteral("Times New Roman");
  f.size = 12;
  f.styles = fsBold | fsItalic | fsUnderline;
  // Tenths of a degree, so this is a quarter turn.
  f.escapement = 900;
  f.charset = 238;
  f.outPrecision = 7;
  f.color = 0x0000C0;
  canvas->setFont(f);
  canvas->setBrush({clWhite, bsClear});
  canvas->textOut(50, 100, QStringLiteral("T"));
  const auto texts = drawnOf(*canvas, GetParam(), "text");
  ASSERT_EQ(texts.size(), 1u);
  const TOp& font = texts[0].font;
  ASSERT_EQ(font.op, "createFont");
  EXPECT_EQ(font.text, QStringLiteral("Times New Roman"));
  // 12 * 120 / 72 = 20. The minus sign asks for that height of the characters themselves and not
  // of the whole cell.
  EXPECT_EQ(font.a[1], -20) << "12 points at 120 pixels per inch";
  EXPECT_EQ(font.a[2], 900) << "escapement";
  EXPECT_EQ(font.a[3], 900) << "orientation";
  EXPECT_EQ(font.a[4], 700);
  EXPECT_EQ(font.a[5], 1);
  EXPECT_EQ(font.a[6], 1);
  // Strikeout, the one style that was not asked for, has to stay off.
  EXPECT_EQ(font.a[7], 0);
  EXPECT_EQ(font.a[8], 238);
  EXPECT_EQ(font.a[9], 7);
  EXPECT_EQ(texts[0].textColor, 0x0000C0);
  EXPECT_EQ(texts[0].bkMode, 1);
  // Rotated a quarter turn: the baseline origin lies one ascent to the right of the cell's
  // top-left corner.
  const int ascent = metricsOf(f).ascent();
  EXPECT_EQ(texts[0].op.a[0], 50 + ascent);
  EXPECT_EQ(texts[0].op.a[1], 100);
}

TEST(EmfCanvas, TextIsUtf16WithAdvancesThatAddUpToTheMeasuredWidth) {
  TEmfCanvas canvas(400, 300);
  TCanvasFont f;
  f.size = 14;
  canvas.setFont(f);
  canvas.setBrush({clWhite, bsClear});
  // The last character lies beyond U+FFFF and takes two UTF-16 units, which makes the text longer
  // in units than in characters.
  const QString text = QStringLiteral("Fe\u2082O\u2083 \u2013 \u03B1 ") + QString::fromUcs4(U"\U0001D6FC");
  canvas.textOut(10, 20, text);
  const TMetafile m = readEmf(canvas.bytes());
  const auto texts = opsOf(m, "text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, text);
  ASSERT_EQ(texts[0].dx.size(), static_cast<std::size_t>(text.size()));
  // The player places the characters by these advances, so their sum decides whether the text is
  // as wide as the canvas measured it.
  EXPECT_EQ(std::accumulate(texts[0].dx.begin(), texts[0].dx.end(), 0), canvas.textWidth(text));
  EXPECT_EQ(texts[0].dx.back(), 0) << "the low half of a surrogate pair advances nothing";
  EXPECT_EQ(texts[0].a[0], 10);
  EXPECT_EQ(texts[0].a[1], 20 + metricsOf(f).ascent()) << "baseline origin";
  EXPECT_EQ(texts[0].a[2], 0) << "no clipping";
  // Text positions are baselines for the whole picture.
  const auto aligns = opsOf(m, "textAlign");
  ASSERT_EQ(aligns.size(), 1u);
  // 24 is TA_BASELINE. It is set once, and the baseline origin checked above depends on it.
  EXPECT_EQ(aligns[0].a[0], 24);
}

TEST(WmfCanvas, TextGoesOutInTheCodePageOfTheFontCharacterSet) {
  // Character set 0 is the Western code page, 161 the Greek and 204 the Cyrillic one. A character
  // the page lacks becomes one question mark, even if it takes two UTF-16 units. For the symbol
  // set 2, U+F061 goes out as its low byte, "a".
  struct {
    int charset;
    QString text;
    QByteArray bytes;
  } const cases[] = {
      {0, QStringLiteral("Temp\u00E9rature 25 \u20AC"), QByteArray("Temp\xE9rature 25 \x80")},
      {1, QStringLiteral("\u03B1-Fe"), QByteArray("?-Fe")},
      {161, QStringLiteral("\u03B1-Fe"), QByteArray("\xE1-Fe")},
      {204, QStringLiteral("\u0416"), QByteArray("\xC6")},
      {2, QString(QChar(0xF061)) + QStringLiteral("b"), QByteArray("ab")},
      {0, QString::fromUcs4(U"\U0001D6FC") + QStringLiteral("x"), QByteArray("?x")},
  };
  for (const auto& c : cases) {
    // The encoding is checked directly first and then through a whole file, so a failure shows
    // which of the two went wrong.
    EXPECT_EQ(TWmfCanvas::encodeText(c.text, c.charset), c.bytes) << c.charset;
    TWmfCanvas canvas(400, 300);
    TCanvasFont f;
    f.charset = c.charset;
    canvas.setFont(f);
    canvas.setBrush({clWhite, bsClear});
    canvas.textOut(10, 20, c.text);
    const auto texts = opsOf(readWmf(canvas.bytes()), "text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].bytes, c.bytes);
    ASSERT_EQ(texts[0].dx.size(), static_cast<std::size_t>(c.bytes.size())) << "one advance a byte";
    // The width comes from the text as given, not from the bytes: even where a character was
    // replaced, the advances must add up to the original width.
    EXPECT_EQ(std::accumulate(texts[0].dx.begin(), texts[0].dx.end(), 0), canvas.textWidth(c.text));
  }
}

TEST_P(MetafileFormats, TextOnABrushGetsTheMeasuredCellAsBackground) {
  auto canvas = makeCanvas(GetParam());
  TCanvasFont f;
  f.size = 10;
  canvas->setFont(f);
  // A wide pen in xor mode, so that an outline or a raster mode leaking into the text background
  // would be seen.
  canvas->setPen({clRed, psSolid, 3, pmXor});
  canvas->setBrush({0x00FFFF, bsSolid});
  canvas->textOut(30, 40, QStringLiteral("Opaque"));
  canvas->setBrush({0x00FFFF, bsClear});
  canvas->textOut(30, 80, QStringLiteral("Clear"));
  canvas->moveTo(0, 0);
  canvas->lineTo(5, 5);
  const auto drawn = drawnOf(*canvas, GetParam());
  // Text backgrounds go out as polygons, so dropping the rectangles removes the frame and nothing
  // that is tested.
  std::vector<TDrawn> shown;
  for (const TDrawn& d : drawn)
    if (d.op.op != "rectangle") shown.push_back(d);  // the WMF's invisible frame
  ASSERT_EQ(shown.size(), 4u);
  const int w = canvas->textWidth(QStringLiteral("Opaque"));
  const int h = canvas->textHeight(QStringLiteral("Opaque"));
  EXPECT_EQ(shown[0].op.op, "polygon");
  // The cell starts at the given point and goes clockwise from its top-left corner, exactly as
  // wide and high as the canvas measures the text.
  EXPECT_EQ(shown[0].op.a, std::vector<long long>({30, 40, 30 + w, 40, 30 + w, 40 + h, 30, 40 + h}));
  EXPECT_EQ(shown[0].pen.a[1], 5) << "no outline";
  EXPECT_EQ(shown[0].pen.op, GetParam() == Kind::Emf ? "stock" : "createPen");
  EXPECT_EQ(shown[0].brush.a[1], 0);
  EXPECT_EQ(shown[0].brush.a[2], 0x00FFFF);
  EXPECT_EQ(shown[0].rop2, 13) << "backgrounds are copied whatever the pen mode";
  EXPECT_EQ(shown[1].op.op, "text");
  EXPECT_EQ(shown[1].bkMode, 1) << "the cell is already painted";
  EXPECT_EQ(shown[2].op.op, "text") << "a clear brush paints no background";
  EXPECT_EQ(shown[3].op.op, "lineTo");
  EXPECT_EQ(shown[3].pen.a[3], clRed) << "the pen comes back after the background";
  EXPECT_EQ(shown[3].pen.a[2], 3);
  // 7 is R2_XORPEN. The background had switched to 13, so the line needs the mode written once
  // more.
  EXPECT_EQ(shown[3].rop2, 7) << "and so does its mode";
}

TEST_P(MetafileFormats, ClippedTextIsDrawnInsideASavedClip) {
  auto canvas = makeCanvas(GetParam());
  canvas->setBrush({0x00FFFF, bsSolid});
  canvas->textRect({10, 20, 60, 35}, 5, 15, QStringLiteral("Clipped"));
  canvas->textRect({0, 0, 400, 300}, 5, 50, QStringLiteral("Whole picture"));
  // A clip that reaches past the picture on every side cuts nothing off, so it is treated like the
  // whole picture.
  canvas->textRect({-100, -100, 100000, 100000}, 5, 80, QStringLiteral("Wider still"));
  // Left and right are both 10, which leaves no width. The next clip starts at 500, beyond the 400
  // of the picture.
  canvas->textRect({10, 20, 10, 35}, 5, 15, QStringLiteral("Empty"));
  canvas->textRect({500, 20, 600, 35}, 5, 15, QStringLiteral("Outside"));
  canvas->setBrush({clWhite, bsClear});
  canvas->textOut(5, 120, QStringLiteral("After"));
  const TMetafile m = readBack(*canvas, GetParam());
  std::vector<std::string> flow;
  // Creations and selections are kept in this list on purpose: one of them between the save and
  // the restore would break the run of five compared below.
  for (const TOp& o : m.ops)
    if (o.op == "saveDC" || o.op == "restoreDC" || o.op == "clip" || o.op == "text" || o.op == "select" ||
        o.op == "createPen" || o.op == "createBrush" || o.op == "createFont" || o.op == "polygon")
      flow.push_back(o.op);
  // Everything is selected before the save, so the restore leaves the same objects selected.
  const auto save = std::find(flow.begin(), flow.end(), "saveDC");
  ASSERT_NE(save, flow.end());
  EXPECT_EQ(std::vector<std::string>(save, save + 5),
            std::vector<std::string>({"saveDC", "clip", "polygon", "text", "restoreDC"}));
  // The clips that cover the whole picture need no save either, so one is enough for the five
  // texts.
  EXPECT_EQ(std::count(flow.begin(), flow.end(), "saveDC"), 1);
  const auto texts = opsOf(m, "text");
  ASSERT_EQ(texts.size(), 4u) << "the empty and the outside clip draw nothing";
  EXPECT_EQ(texts[0].text, QStringLiteral("Clipped"));
  EXPECT_EQ(texts[0].a[2] & 4, 4) << "ETO_CLIPPED";
  EXPECT_EQ(std::vector<long long>(texts[0].a.begin() + 3, texts[0].a.begin() + 7),
            std::vector<long long>({10, 20, 60, 35}));
  EXPECT_EQ(opsOf(m, "clip")[0].a, std::vector<long long>({10, 20, 60, 35}));
  EXPECT_EQ(texts[1].a[2], 0) << "a clip over the whole picture is no clip";
  EXPECT_EQ(texts[2].a[2], 0);
  // The player's state after the restore is what the canvas believes: the last text is drawn
  // with a transparent background and the same font.
  const auto drawn = drawnOf(*canvas, GetParam(), "text");
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[3].bkMode, 1);
  // The fields include the slot, so this also asks that the font sits in the same place as before
  // the clip.
  EXPECT_EQ(drawn[3].font.a, drawn[0].font.a);
}

TEST_P(MetafileFormats, AfterAClipThePlayerHoldsWhatTheCanvasBelieves) {
  auto canvas = makeCanvas(GetParam());
  canvas->setBrush({clRed, bsSolid});
  canvas->rectangle(0, 0, 10, 10);  // solid fills go out in opaque mode
  canvas->setBrush({clRed, bsClear});
  canvas->textRect({10, 20, 60, 35}, 5, 15, QStringLiteral("Clipped"));  // transparent inside
  canvas->setPen({clBlack, psDash, 1, pmCopy});
  canvas->moveTo(0, 50);
  canvas->lineTo(100, 50);
  const auto lines = drawnOf(*canvas, GetParam(), "lineTo");
  // A single dashed line was drawn, and its state depends on everything before it.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].bkMode, 1) << "the restore brought the opaque mode back; the dashes must clear it";
}

// ---- pictures ----

QImage testPicture(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 2 % 256, y * 5 % 256, (x + y) % 256));
  return img;
}

// The picture a DIB of 24-bit bottom-up rows holds.
QImage imageOfDib(const QByteArray& dib) {
  // The width and height are at bytes 4 and 8 of the 40-byte header. A positive height means that
  // the bottom row is stored first.
  const int w = i32(dib, 4), h = i32(dib, 8);
  EXPECT_EQ(u32(dib, 0), 40u);
  EXPECT_EQ(u16(dib, 12), 1);
  EXPECT_EQ(u16(dib, 14), 24);
  EXPECT_EQ(u32(dib, 16), 0u);
  // Rows are padded to a multiple of 4 bytes: 101 pixels are 303 bytes and take up 304.
  const int stride = (w * 3 + 3) & ~3;
  EXPECT_EQ(dib.size(), 40 + stride * h);
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Row 0 of the picture is the last one stored, and the bytes of a pixel run blue, green,
      // red.
      const int at = 40 + (h - 1 - y) * stride + 3 * x;
      img.setPixel(x, y, qRgb(u8(dib, at + 2), u8(dib, at + 1), u8(dib, at)));
    }
  return img;
}

TEST_P(MetafileFormats, PicturesAreStretchedDeviceIndependentBitmaps) {
  auto canvas = makeCanvas(GetParam());
  // An odd width, so the rows need padding and a reader or writer that forgets it is found out.
  const QImage picture = testPicture(101, 50);
  canvas->stretchDraw({10, 20, 212, 120}, picture);
  canvas->stretchDraw({212, 120, 10, 20}, picture);  // right-to-left and bottom-up: mirrored
  const auto blits = opsOf(readBack(*canvas, GetParam()), "stretch");
  ASSERT_EQ(blits.size(), 2u);
  // 212 - 10 = 202 and 120 - 20 = 100, twice the size of the picture, with the whole picture as
  // the source. The last number is SRCCOPY.
  EXPECT_EQ(blits[0].a, std::vector<long long>({10, 20, 202, 100, 0, 0, 101, 50, 0x00CC0020}));
  EXPECT_EQ(imageOfDib(blits[0].dib), picture);
  // The reversed rectangle is written with a positive size and the same corner; the mirroring is
  // done in the pixels, so no player has to handle negative sizes.
  EXPECT_EQ(blits[1].a, blits[0].a);
  EXPECT_EQ(imageOfDib(blits[1].dib), picture.mirrored(true, true));
}

// Paints every blit of a file onto white, as a plain copying player would.
QImage playBlits(const std::vector<TOp>& blits, QSize size) {
  QImage out(size, QImage::Format_RGB32);
  out.fill(Qt::white);
  for (const TOp& b : blits) {
    const QImage piece = imageOfDib(b.dib);
    EXPECT_EQ(b.a[8], 0x00CC0020) << "plain copies only";
    // The default scaling takes the nearest pixel and does not keep the proportions, so no mixed
    // colours arise and exact comparison is possible.
    const QImage scaled = piece.scaled(static_cast<int>(b.a[2]), static_cast<int>(b.a[3]));
    for (int y = 0; y < scaled.height(); ++y)
      for (int x = 0; x < scaled.width(); ++x)
        out.setPixel(static_cast<int>(b.a[0]) + x, static_cast<int>(b.a[1]) + y, scaled.pixel(x, y));
  }
  return out;
}

TEST_P(MetafileFormats, TransparentColourIsLeftOutOfPictures) {
  auto canvas = makeCanvas(GetParam());
  // A ring: a transparent hole inside, transparent corners outside.
  QImage ring(8, 6, QImage::Format_RGB32);
  // Starts out fully transparent, and the loop paints what is to be seen. This colour reads the
  // same with red and blue exchanged, so the order of the channels plays no part in the match.
  ring.fill(qRgb(255, 0, 255));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool edge = x == 0 || y == 0 || x == 7 || y == 5;
      const bool hole = x >= 3 && x <= 4 && y >= 2 && y <= 3;
      const bool corner = (x == 0 || x == 7) && (y == 0 || y == 5);
      if (!hole && !corner) ring.setPixel(x, y, edge ? qRgb(0, 0, 200) : qRgb(0, 150, 0));
    }
  canvas->stretchDraw({40, 30, 64, 48}, ring, 0xFF00FF);
  const auto blits = opsOf(readBack(*canvas, GetParam()), "stretch");
  ASSERT_FALSE(blits.empty());
  // Taken row by row the runs number 1, 1, 2, 2, 1 and 1, which makes 8 pieces. The two middle
  // rows are alike, and joining them brings it down to 6.
  EXPECT_LT(blits.size(), 8u) << "rows with the same runs are joined";
  for (const TOp& b : blits) {
    const QImage piece = imageOfDib(b.dib);
    for (int y = 0; y < piece.height(); ++y)
      for (int x = 0; x < piece.width(); ++x)
        ASSERT_NE(piece.pixel(x, y) & 0xFFFFFF, 0xFF00FFu) << "a left-out pixel was drawn";
  }
  const QImage shown = playBlits(blits, QSize(100, 80));
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 100; ++x) {
      QRgb want = qRgb(255, 255, 255);
      if (x >= 40 && x < 64 && y >= 30 && y < 48) {
        // The 8 by 6 ring is drawn 24 by 18, three times its size, so dividing by 3 finds the
        // source pixel.
        const QRgb src = ring.pixel((x - 40) / 3, (y - 30) / 3);
        if ((src & 0xFFFFFF) != 0xFF00FF) want = src;
      }
      ASSERT_EQ(shown.pixel(x, y), want) << "at " << x << "," << y;
    }
}

TEST_P(MetafileFormats, PicturesWithTooManyPiecesAreMaskedInstead) {
  auto canvas = makeCanvas(GetParam());
  // A chequered pattern, the worst case for runs: 100 single pixels in each of 100 rows, and no
  // two neighbouring rows alike, so nothing can be joined.
  QImage noise(200, 100, QImage::Format_RGB32);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) noise.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(10, 20, 30));
  canvas->stretchDraw({0, 0, 200, 100}, noise, clWhite);
  const auto blits = opsOf(readBack(*canvas, GetParam()), "stretch");
  // The order matters. The mask first blackens the places to be drawn and keeps the rest, and then
  // the picture is added on top; the other way round the mask would wipe out the picture.
  ASSERT_EQ(blits.size(), 2u);
  EXPECT_EQ(blits[0].a[8], 0x008800C6) << "mask with SRCAND";
  EXPECT_EQ(blits[1].a[8], 0x00EE0086) << "picture with SRCPAINT";
  const QImage mask = imageOfDib(blits[0].dib);
  const QImage pic = imageOfDib(blits[1].dib);
  // 1 + 0 is odd, so this pixel has the transparent colour, while (0, 0) is a drawn one.
  EXPECT_EQ(mask.pixel(1, 0) & 0xFFFFFF, 0xFFFFFFu) << "left-out pixels keep what is below";
  EXPECT_EQ(mask.pixel(0, 0) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(pic.pixel(1, 0) & 0xFFFFFF, 0x000000u) << "and add nothing to it";
  EXPECT_EQ(pic.pixel(0, 0), qRgb(10, 20, 30));
}

// ---- files ----

TEST_P(MetafileFormats, SaveWritesTheBytesBesideTheTargetAndRenames) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto canvas = makeCanvas(GetParam());
  canvas->rectangle(1, 1, 20, 20);
  const QString target = dir.filePath(QStringLiteral("figure.out"));
  // A file already stands at the target, so the save has to replace it and not just create one.
  QFile old(target);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old picture");
  // Closed before the save, because some systems refuse to rename over an open file.
  old.close();
  ASSERT_TRUE(canvas->saveToFile(target));
  QFile saved(target);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), canvas->bytes());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("figure.out")})
      << "no temporary file is left behind";

  EXPECT_FALSE(canvas->saveToFile(dir.filePath(QStringLiteral("missing/figure.out"))));
  EXPECT_FALSE(canvas->saveToFile(dir.path())) << "a folder is no file";
  // The failed save must not have replaced or removed the folder.
  EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

// Runs the parameterised tests above once for each format, with Emf or Wmf at the end of the test
// name.
INSTANTIATE_TEST_SUITE_P(Both, MetafileFormats, ::testing::Values(Kind::Emf, Kind::Wmf), kindName);

}  // namespace
