#pragma once
// What the fuzz targets share: message boxes that answer so that reading goes on and count what
// they were shown, the start of the process, and drawing a figure to reach the drawing of odd
// values: on a small picture, or in every geometry the converter draws it in. The FIG texts of a
// round trip are compared as the tests compare them (support/FigText.h).
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>

#include "document/FigureExport.h"
#include "document/GFigure.h"
#include "platform/EmfCanvas.h"
#include "platform/Messages.h"
#include "platform/QPainterCanvas.h"
#include "platform/Screen.h"
#include "platform/WmfCanvas.h"
#include "support/FigText.h"

class TQuietBoxes : public TMessageBoxes {
 public:
  TMsgAnswer show(TMsgKind, const QString&, TMsgButtons buttons) override {
    ++m_count;
    return answerFor(buttons, TMsgAnswer::No);
  }
  int count() const { return m_count; }

 private:
  int m_count = 0;
};

inline TQuietBoxes& quietBoxes() {
  static TQuietBoxes boxes;
  return boxes;
}

// An offscreen application, the screen at 96 pixels per inch and the quiet boxes installed.
inline void startFuzzing(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  setScreenPixelsPerInch(96);
  installMessageBoxes(&quietBoxes());
}

inline void drawSmall(TGFigure& figure) {
  QImage image(220, 170, QImage::Format_RGB32);
  image.fill(Qt::white);
  TQPainterCanvas canvas(&image, 96);
  figure.setZoom(0.2);
  figure.setFrameRect(30, 200, 150, 30);
  figure.setTarget(&canvas);
  figure.drawIt(2, false, TRect{0, 0, 220, 170});
  figure.setTarget(nullptr);
}

// A picture the converter would refuse is not drawn. The raster stays small whatever the
// geometry: what lies outside it is clipped, and every pixel computation still runs.
inline bool convertible(const TExportGeometry& g) {
  return g.width > 0 && g.height > 0 && pictureSizeAllowed(g.requestedWidth, g.requestedHeight);
}

inline void drawOnRaster(TGFigure& figure, const TExportGeometry& g) {
  if (!convertible(g)) return;
  QImage image(std::min(g.width, 320), std::min(g.height, 240), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  TQPainterCanvas canvas(&painter, g.ppi);
  drawFigureOn(figure, canvas, g);
}

template <class Canvas>
void drawOnMetafile(TGFigure& figure, const TExportGeometry& g) {
  if (!convertible(g)) return;
  Canvas canvas(g.width, g.height, g.ppi);
  drawFigureOn(figure, canvas, g);
  (void)canvas.bytes();
}

// As --convert draws it: the legend shown when it has rows; the screen geometry at 100 % and the
// bitmap geometry of the bitmap dialog's first width on a raster; the metafile geometry on EMF
// and WMF.
inline void drawAsConverted(TGFigure& figure) {
  if (figure.getLegend()->getItemCount() > 0) figure.getLegend()->setVisible(true);
  drawOnRaster(figure, screenGeometry(figure, 1, 96));
  const TGFrame& frame = *figure.getFrame();
  drawOnRaster(figure, bitmapGeometry(figure, 640, bitmapHeightFor(frame.getXLength(), frame.getYLength(), 640)));
  const TExportGeometry metafile = metafileGeometry(figure);
  drawOnMetafile<TEmfCanvas>(figure, metafile);
  drawOnMetafile<TWmfCanvas>(figure, metafile);
}
