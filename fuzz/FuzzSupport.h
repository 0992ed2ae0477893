#pragma once
// What the fuzz targets share: message boxes that answer so that reading goes on and count what
// they were shown, the start of the process, and drawing a figure on a small picture to reach
// the drawing of odd values. The FIG texts of a round trip are compared as the tests compare
// them (support/FigText.h).
#include <QGuiApplication>
#include <QImage>

#include "document/GFigure.h"
#include "platform/Messages.h"
#include "platform/QPainterCanvas.h"
#include "platform/Screen.h"
#include "support/FigText.h"

class TQuietBoxes : public TMessageBoxes {
 public:
  TMsgAnswer show(TMsgKind, const QString&, TMsgButtons buttons) override {
    ++m_count;
    return buttons == TMsgButtons::YesNo || buttons == TMsgButtons::YesNoCancel ? TMsgAnswer::No
           : buttons == TMsgButtons::Yes                                       ? TMsgAnswer::Yes
                                                                               : TMsgAnswer::OK;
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
