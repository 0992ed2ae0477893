// libFuzzer target of the FIG reader. Every input is read as a FIG file; the figure it gives is
// written, the text read again and written again, and both texts must agree: whatever the reader
// builds, the writer must write it so that it reads back the same. With FIG_FUZZ_DRAW set in the
// environment the figure is also drawn on a small picture, to reach the drawing of odd values.
#include <QGuiApplication>
#include <QImage>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "document/GFigure.h"
#include "document/fig/FigReader.h"
#include "document/fig/FigWriter.h"
#include "platform/Messages.h"
#include "platform/QPainterCanvas.h"
#include "platform/Screen.h"

namespace {
// Answers every box so that reading goes on, without writing anything.
class TQuietBoxes : public TMessageBoxes {
 public:
  TMsgAnswer show(TMsgKind, const QString&, TMsgButtons buttons) override {
    return buttons == TMsgButtons::YesNo || buttons == TMsgButtons::YesNoCancel ? TMsgAnswer::No
           : buttons == TMsgButtons::Yes                                       ? TMsgAnswer::Yes
                                                                               : TMsgAnswer::OK;
  }
};

TQuietBoxes g_quiet;
bool g_draw = false;

// The written text without its date and time lines.
QByteArray withoutClock(const QByteArray& text) {
  QByteArray out;
  for (const QByteArray& line : text.split('\n'))
    if (!line.startsWith("001DAT") && !line.startsWith("001TIM")) out += line + '\n';
  return out;
}

void draw(TGFigure& figure) {
  QImage image(220, 170, QImage::Format_RGB32);
  image.fill(Qt::white);
  TQPainterCanvas canvas(&image, 96);
  figure.setZoom(0.2);
  figure.setFrameRect(30, 200, 150, 30);
  figure.setTarget(&canvas);
  figure.drawIt(2, false, TRect{0, 0, 220, 170});
  figure.setTarget(nullptr);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  setScreenPixelsPerInch(96);
  installMessageBoxes(&g_quiet);
  g_draw = std::getenv("FIG_FUZZ_DRAW") != nullptr;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
  TGFigure figure;
  TFigReader(figure, false).readData(input, QStringLiteral("fuzz.fig"));
  if (g_draw) draw(figure);
  const QByteArray first = TFigWriter(figure).toBytes();

  TGFigure back;
  TFigReader(back, false).readData(first, QStringLiteral("fuzz.fig"));
  const QByteArray second = TFigWriter(back).toBytes();
  if (withoutClock(first) != withoutClock(second)) {
    std::fprintf(stderr, "The written figure does not read back the same.\n--- first\n%s\n--- second\n%s\n",
                 first.constData(), second.constData());
    std::abort();
  }
  return 0;
}
