// libFuzzer target of the FIG reader. Every input is read as a FIG file, drawn as --convert
// draws it (the screen, bitmap and metafile geometries on in-memory raster, EMF and WMF canvases)
// and the figure written; that text is read and written again, and once more, and the last two
// texts must agree: once a figure has been through the writer, saving and reading it changes
// nothing. (The first text may differ from the second: an input can hold what the writer says
// otherwise, such as a ternary frame type without a triangle.) FIG_FUZZ_STRICT asks the first
// two texts to agree as well.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "document/FigureExport.h"
#include "document/GFigure.h"
#include "document/fig/FigReader.h"
#include "document/fig/FigWriter.h"
#include "platform/EmfCanvas.h"
#include "platform/Messages.h"
#include "platform/QPainterCanvas.h"
#include "platform/Screen.h"
#include "platform/WmfCanvas.h"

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
bool g_strict = false;

// The written text without its date and time lines.
QByteArray withoutClock(const QByteArray& text) {
  QByteArray out;
  for (const QByteArray& line : text.split('\n'))
    if (!line.startsWith("001DAT") && !line.startsWith("001TIM")) out += line + '\n';
  return out;
}

// A picture the converter would refuse is not drawn. The raster stays small whatever the
// geometry: what lies outside it is clipped, and every pixel computation still runs.
bool drawable(const TExportGeometry& g) {
  return g.width > 0 && g.height > 0 && pictureSizeAllowed(g.requestedWidth, g.requestedHeight);
}

void drawRaster(TGFigure& figure, const TExportGeometry& g) {
  if (!drawable(g)) return;
  QImage image(std::min(g.width, 320), std::min(g.height, 240), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  TQPainterCanvas canvas(&painter, g.ppi);
  drawFigureOn(figure, canvas, g);
}

template <class Canvas>
void drawMetafile(TGFigure& figure, const TExportGeometry& g) {
  if (!drawable(g)) return;
  Canvas canvas(g.width, g.height, g.ppi);
  drawFigureOn(figure, canvas, g);
  (void)canvas.bytes();
}

void draw(TGFigure& figure) {
  // As --convert: a legend with rows is shown.
  if (figure.getLegend()->getItemCount() > 0) figure.getLegend()->setVisible(true);
  drawRaster(figure, screenGeometry(figure, 1, 96));
  const TGFrame& frame = *figure.getFrame();
  drawRaster(figure, bitmapGeometry(figure, 640, bitmapHeightFor(frame.getXLength(), frame.getYLength(), 640)));
  const TExportGeometry metafile = metafileGeometry(figure);
  drawMetafile<TEmfCanvas>(figure, metafile);
  drawMetafile<TWmfCanvas>(figure, metafile);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  setScreenPixelsPerInch(96);
  installMessageBoxes(&g_quiet);
  g_strict = std::getenv("FIG_FUZZ_STRICT") != nullptr;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
  TGFigure figure;
  TFigReader(figure, false).readData(input, QStringLiteral("fuzz.fig"));
  draw(figure);
  const QByteArray first = TFigWriter(figure).toBytes();
  // A ternary frame type without a triangle (200TRP or 010AAB alone) is written as a ternary
  // figure and so comes back with a triangle: the one difference the strict check allows.
  const bool strict = g_strict && !(figure.isTernaryFigure() && !figure.getTernFrame());

  auto rewrite = [](const QByteArray& text) {
    TGFigure figure;
    TFigReader(figure, false).readData(text, QStringLiteral("fuzz.fig"));
    return TFigWriter(figure).toBytes();
  };
  const QByteArray second = rewrite(first);
  const QByteArray third = strict ? second : rewrite(second);
  const QByteArray& a = strict ? first : second;
  const QByteArray& b = strict ? second : third;
  if (withoutClock(a) != withoutClock(b)) {
    std::fprintf(stderr, "The written figure does not read back the same.\n--- first\n%s\n--- second\n%s\n",
                 a.constData(), b.constData());
    std::abort();
  }
  return 0;
}
