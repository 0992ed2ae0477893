#pragma once
// A canvas that writes a Windows metafile (WMF) with a placeable header: the bounding box is the
// picture, widthPx x heightPx logical units, and the units per inch are its resolution (120
// pixels per inch for exported figures). The format has 16-bit coordinates and 8-bit text: text
// goes out in the code page of the font's character set, characters that code page lacks as "?".

#include <QByteArray>
#include <QString>

#include <cstdint>

#include "platform/MetafileCanvas.h"

class TWmfCanvas : public TMetafileCanvas {
 public:
  TWmfCanvas(int widthPx, int heightPx, int ppi = 120);

  QByteArray bytes() const override;

  // Text in the code page of a font character set, one byte a character.
  static QByteArray encodeText(const QString& text, int charset);

 protected:
  void writeCreatePen(int handle, const TMetaPen& pen) override;
  void writeCreateBrush(int handle, const TMetaBrush& brush) override;
  void writeCreateFont(int handle, const TMetaFont& font) override;
  void writeSelectObject(int handle) override;
  void writeDeleteObject(int handle) override;
  void writeSetRop2(int rop2) override;
  void writeSetBkMode(int mode) override;
  void writeSetBkColor(TColor color) override;
  void writeSetTextColor(TColor color) override;
  void writeSetTextAlign(int align) override;
  void writeSetStretchMode(int mode) override;
  void writeMoveTo(int x, int y) override;
  void writeLineTo(int x, int y) override;
  void writeRectangle(const TRect& box) override;
  void writeEllipse(const TRect& box) override;
  void writeArc(const TRect& box, TPixel start, TPixel end) override;
  void writePolygon(const std::vector<TPixel>& points) override;
  void writePolyline(const std::vector<TPixel>& points) override;
  void writeText(int x, int y, const QString& text, const std::vector<int>& dx,
                 const TRect& bounds, const std::optional<TRect>& clip) override;
  void writeSaveDC() override;
  void writeIntersectClip(const TRect& clip) override;
  void writeRestoreDC() override;
  void writeStretchDib(const TRect& dest, const QImage& picture, std::uint32_t rop) override;

 private:
  void record(std::uint16_t function, const TMetafileBytes& params);
  void recordWord(std::uint16_t function, int value);

  TMetafileBytes m_records;
  std::uint32_t m_maxRecordWords = 3;
};
