#pragma once
// What the EMF and WMF canvases share. Both formats replay device-context calls, and the canvas
// rules are device-context rules, so every canvas call becomes the matching record. This base
// keeps track of what the player's device context holds (pen, brush, font, raster mode,
// background mode and colours, current position) and writes a record only when a call needs a
// change; the two formats differ only in how each record is laid out.

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Canvas.h"

// Little-endian bytes, as both metafile formats store them.
class TMetafileBytes {
 public:
  void u8(std::uint8_t v) { m_data.append(static_cast<char>(v)); }
  void u16(std::uint16_t v);
  void u32(std::uint32_t v);
  void i16(int v);  // clamped to the 16-bit range, never wrapped
  void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
  void f32(float v);
  void append(const QByteArray& b) { m_data.append(b); }
  void zeros(int count) { m_data.append(count, '\0'); }
  void padTo(int multiple);
  void setU16(int at, std::uint16_t v);
  void setU32(int at, std::uint32_t v);
  int size() const { return static_cast<int>(m_data.size()); }
  const QByteArray& data() const { return m_data; }

 private:
  QByteArray m_data;
};

// The pen, brush and font as the records describe them.
struct TMetaPen {
  std::uint32_t style = 0;  // PS_* with end cap and join bits
  int width = 1;
  TColor color = clBlack;
  friend bool operator==(const TMetaPen&, const TMetaPen&) = default;
};

struct TMetaBrush {
  std::uint32_t style = 0;  // BS_*
  TColor color = clWhite;
  std::uint32_t hatch = 0;  // HS_*
  friend bool operator==(const TMetaBrush&, const TMetaBrush&) = default;
};

struct TMetaFont {
  int height = -11;  // negative: the em height in logical units
  int escapement = 0;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int charset = 1;
  int outPrecision = 0;
  QString face;
  friend bool operator==(const TMetaFont&, const TMetaFont&) = default;
};

class TMetafileCanvas : public TCanvas {
 public:
  ~TMetafileCanvas() override = default;

  int pixelsPerInch() const override { return m_ppi; }
  int widthPx() const { return m_width; }
  int heightPx() const { return m_height; }

  // The complete file as drawn so far; drawing may go on afterwards.
  virtual QByteArray bytes() const = 0;
  // Writes the file through TSafeFile: a failed save leaves an old file byte for byte. False on
  // any failure, with its text in error when given.
  bool saveToFile(const QString& fileName, QString* error = nullptr) const;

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

  // A picture cut into more pieces than this is masked with raster operations instead.
  static constexpr int kMaxPictureRuns = 4096;

 protected:
  // firstHandle: the lowest index of the format's object table (EMF keeps 0 for itself).
  TMetafileCanvas(int widthPx, int heightPx, int ppi, int firstHandle);

  // Writes the device-context settings every picture starts from; called by the format's
  // constructor once its own opening records are out.
  void writeInitialState();
  // Size of the object table: the highest index used plus one.
  int handleTableSize() const { return m_handleTableSize; }
  // Each format calls this for every record it writes, so that the canvas knows which record
  // came last.
  void noteRecord() { ++m_recordSerial; }

  // The null pen and brush. A format with stock objects selects its own and answers true; the
  // others answer false, and the canvas creates a null pen or brush instead.
  enum class TNullObject { Pen, Brush };
  virtual bool writeSelectNull(TNullObject) { return false; }

  // The records of one format. Coordinates are logical units, which are this canvas's pixels.
  virtual void writeCreatePen(int handle, const TMetaPen& pen) = 0;
  virtual void writeCreateBrush(int handle, const TMetaBrush& brush) = 0;
  virtual void writeCreateFont(int handle, const TMetaFont& font) = 0;
  virtual void writeSelectObject(int handle) = 0;
  virtual void writeDeleteObject(int handle) = 0;
  virtual void writeSetRop2(int rop2) = 0;
  virtual void writeSetBkMode(int mode) = 0;
  virtual void writeSetBkColor(TColor color) = 0;
  virtual void writeSetTextColor(TColor color) = 0;
  virtual void writeSetTextAlign(int align) = 0;
  virtual void writeSetStretchMode(int mode) = 0;
  virtual void writeMoveTo(int x, int y) = 0;
  virtual void writeLineTo(int x, int y) = 0;
  virtual void writeRectangle(const TRect& box) = 0;
  virtual void writeEllipse(const TRect& box) = 0;
  virtual void writeArc(const TRect& box, TPixel start, TPixel end) = 0;
  virtual void writePolygon(const std::vector<TPixel>& points) = 0;
  virtual void writePolyline(const std::vector<TPixel>& points) = 0;
  // Text at its baseline origin; dx holds one advance per UTF-16 unit (0 for the second unit
  // of a surrogate pair); bounds is the rotated text cell; clip, when given, is written as the
  // clipping rectangle of the record.
  virtual void writeText(int x, int y, const QString& text, const std::vector<int>& dx,
                         const TRect& bounds, const std::optional<TRect>& clip) = 0;
  virtual void writeSaveDC() = 0;
  virtual void writeIntersectClip(const TRect& clip) = 0;
  virtual void writeRestoreDC() = 0;
  // A 24-bit picture (Format_RGB32 in) stretched into dest with a ternary raster operation.
  virtual void writeStretchDib(const TRect& dest, const QImage& picture, std::uint32_t rop) = 0;

  // BITMAPINFOHEADER and the bottom-up 24-bit rows of a Format_RGB32 image.
  static QByteArray dibOf(const QImage& picture, int ppi);
  static constexpr int kBitmapInfoHeaderSize = 40;

 private:
  void usePen();
  void useBrush();
  void useFont();
  void useRop2(int rop);
  void useBkMode(int mode);
  void useBkColor(TColor color);
  void useTextColor(TColor color);
  void useShapeState(bool filled);
  int allocHandle();
  void freeHandle(int handle);
  void replaceObject(int& slot, int newHandle);
  void releaseObject(int& slot);
  const QFont& currentQFont();
  void drawText(int x, int y, const QString& text, const std::optional<TRect>& clip);
  void drawPictureRuns(const TRect& dest, const QImage& picture, QRgb transparent);

  int m_width;
  int m_height;
  int m_ppi;
  int m_firstHandle;
  int m_handleTableSize;
  std::vector<bool> m_handleUsed;

  std::optional<TMetaPen> m_devicePen;
  std::optional<TMetaBrush> m_deviceBrush;
  std::optional<TMetaFont> m_deviceFont;
  int m_penHandle = -1;
  int m_brushHandle = -1;
  int m_fontHandle = -1;
  std::optional<int> m_deviceRop2;
  std::optional<int> m_deviceBkMode;
  std::optional<TColor> m_deviceBkColor;
  std::optional<TColor> m_deviceTextColor;
  // Where the last line-to ended, and the record it was: a line-to straight after it goes on
  // from there without a move-to.
  std::optional<TPixel> m_lineToEnd;
  std::uint64_t m_lineToSerial = 0;
  std::uint64_t m_recordSerial = 0;

  std::optional<TCanvasFont> m_qfontOf;
  QFont m_qfont;
};
