#include "document/FigureTools.h"

#include <QFileInfo>
#include <QImage>

#include <cstdio>

#include "document/GFigure.h"
#include "platform/Numbers.h"
#include "platform/QPainterCanvas.h"
#include "platform/Screen.h"
#include "platform/Sinks.h"

namespace {
// An info window that hands each line to a text stream.
class TStreamInfoSink final : public TInfoSink {
 public:
  explicit TStreamInfoSink(QTextStream& out) : m_out(out) {}
  void appendLine(TColor, const QString& text) override {
    m_out << text << '\n';
    ++m_count;
  }
  int lineCount() const override { return m_count; }

 private:
  QTextStream& m_out;
  int m_count = 0;
};

void toolError(const QString& text) { showError(text); }

// Reads a figure file as File > Open does. False, after saying why, when it cannot be read.
bool readFigure(TGFigure& figure, const QString& in) {
  const QString ext = QFileInfo(in).suffix().toUpper();
  if (!(ext == QLatin1String("FIG") || ext.isEmpty() || ext == QLatin1String("PLO"))) {
    toolError(QStringLiteral("Unknown kind of figure file: \"%1\"").arg(in));
    return false;
  }
  if (!QFileInfo(in).isFile()) {
    toolError(QStringLiteral("Cannot open file \"%1\": no such file").arg(in));
    return false;
  }
  figure.reset();
  figure.readFromFile(false, in);
  // The FIG reader leaves the reason in the read-error text when it could not open the file.
  return figure.getReadError().isEmpty();
}

bool writePng(TGFigure& figure, const QString& out, double zoom) {
  const TGFrame& frame = *figure.getFrame();
  // The main window's layout: the surface of the frame's size at this zoom, a margin of 100
  // pixels at 100 % around the frame, and room for a legend at the right or the bottom.
  const int w = roundHalfEven(frame.getXLength() * zoom * 1100 / 217);
  const int h = roundHalfEven(frame.getYLength() * zoom * 850 / 150);
  if (w <= 0 || h <= 0) {
    toolError(QStringLiteral("Invalid frame width or height (draw Figure)"));
    return false;
  }
  const bool legendRows = figure.getLegend()->getItemCount() > 0;
  const double c = legendRows && figure.isLegendAtRight() ? 1.2 : 1;
  const double d = legendRows && figure.isLegendAtBottom() ? 1.2 : 1;
  const int surfaceW = roundHalfEven(w * c);
  const int surfaceH = roundHalfEven(h * d);
  const TRect paintRect{10, 10, roundHalfEven(10 + w * c), roundHalfEven(10 + h * d)};
  const int f = roundHalfEven(zoom * 100);

  QImage image(surfaceW, surfaceH, QImage::Format_RGB32);
  if (image.isNull()) {
    toolError(QStringLiteral("Cannot make a picture of %1 x %2 pixels").arg(surfaceW).arg(surfaceH));
    return false;
  }
  image.fill(Qt::white);
  if (legendRows) figure.getLegend()->setVisible(true);
  {
    TQPainterCanvas canvas(&image, screenPixelsPerInch());
    figure.setBlackWhite(false);
    figure.setZoom(zoom);
    figure.setFrameRect(10 + f, 10 + w - f, 10 + h - f, 10 + f);
    figure.setTarget(&canvas);
    figure.drawIt(2, false, paintRect);
    figure.setTarget(nullptr);
  }
  if (!image.save(out, "PNG")) {
    toolError(QStringLiteral("Cannot write file \"%1\"").arg(out));
    return false;
  }
  return true;
}
}  // namespace

int convertFigure(const QString& in, const QString& out, double zoomPercent) {
  TGFigure figure;
  if (!readFigure(figure, in)) return kFigureToolUnreadable;
  const QString ext = QFileInfo(out).suffix().toUpper();
  if (ext == QLatin1String("PNG")) {
    if (!(zoomPercent > 0)) {
      toolError(QStringLiteral("Invalid zoom: %1 %").arg(zoomPercent));
      return kFigureToolUnwritable;
    }
    return writePng(figure, out, zoomPercent / 100) ? kFigureToolOk : kFigureToolUnwritable;
  }
  if (ext == QLatin1String("FIG")) return figure.saveToFigFile(out) ? kFigureToolOk : kFigureToolUnwritable;
  // The other picture kinds are made by the export code of the main window's file commands.
  if (ext == QLatin1String("BMP") || ext == QLatin1String("SVG") || ext == QLatin1String("PDF") ||
      ext == QLatin1String("EMF") || ext == QLatin1String("WMF")) {
    toolError(QStringLiteral("Pictures of kind %1 cannot be made from the command line yet").arg(ext));
    return kFigureToolUnwritable;
  }
  toolError(QStringLiteral("Unknown kind of output file: \"%1\"").arg(out));
  return kFigureToolUnwritable;
}

int dumpFigureInfo(const QString& in, QTextStream& out) {
  TGFigure figure;
  if (!readFigure(figure, in)) return kFigureToolUnreadable;
  TStreamInfoSink sink(out);
  figure.getFrame()->info(&sink);
  figure.getLegend()->info(&sink);
  for (const auto& item : figure.getItems())
    if (item) item->info(&sink);
  out.flush();
  return kFigureToolOk;
}

TMsgAnswer TConsoleMessages::show(TMsgKind kind, const QString& text, TMsgButtons buttons) {
  static const char* const kKinds[] = {"Error", "Warning", "Information", "Question"};
  std::fprintf(stderr, "%s: %s\n", kKinds[static_cast<int>(kind)], text.toLocal8Bit().constData());
  switch (buttons) {
    case TMsgButtons::YesNo:
    case TMsgButtons::YesNoCancel:
      return TMsgAnswer::No;
    case TMsgButtons::Yes:
      return TMsgAnswer::Yes;
    case TMsgButtons::OK:
    case TMsgButtons::OKCancel:
      break;
  }
  return TMsgAnswer::OK;
}
