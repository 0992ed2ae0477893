#pragma once
// A canvas that writes an enhanced metafile (EMF). The figure draws into it through the same
// drawIt as on the screen; logical units are the picture's pixels at its resolution (120 pixels
// per inch for exported figures), and the header declares the picture as widthPx x heightPx
// pixels of that size.

#include <QByteArray>
#include <QString>

#include <cstdint>

#include "platform/MetafileCanvas.h"

class TEmfCanvas : public TMetafileCanvas {
 public:
  TEmfCanvas(int widthPx, int heightPx, int ppi = 120);

  QByteArray bytes() const override;

 protected:
  void writeCreatePen(int handle, const TMetaPen& pen) override;
  void writeCreateBrush(int handle, const TMetaBrush& brush) override;
  void writeCreateFont(int handle, const TMetaFont& font) override;
  void writeSelectObject(int handle) override;
  void writeDeleteObject(int handle) override;
  bool writeSelectNull(TNullObject which) override;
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
  void record(std::uint32_t type, const TMetafileBytes& body);
  void recordValue(std::uint32_t type, std::uint32_t value);

  TMetafileBytes m_records;
  int m_recordCount = 0;
};
