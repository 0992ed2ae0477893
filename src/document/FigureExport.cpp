#include "document/FigureExport.h"

#include <QColorSpace>
#include <QFileInfo>
#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include "document/GFigure.h"
#include "document/fig/FigWriter.h"
#include "platform/EmfCanvas.h"
#include "platform/Numbers.h"
#include "platform/Progress.h"
#include "platform/QPainterCanvas.h"
#include "platform/SafeFile.h"
#include "platform/Screen.h"
#include "platform/WmfCanvas.h"

namespace {

constexpr int kBitmapPpi = 96;
constexpr int kMetafilePpi = 120;

void setError(QString* error, const QString& text) {
  if (error) *error = text;
}

// What drawing a picture changes in the figure, put back when the picture is done, also when
// the drawing throws.
class TFigureStateKeeper {
 public:
  explicit TFigureStateKeeper(TGFigure& figure)
      : m_figure(figure),
        m_target(figure.getTarget()),
        m_zoom(figure.getZoom()),
        m_selected(figure.getSelected()) {
    const TGFrame* frame = figure.getFrame();
    m_frame = {frame->getX1(), frame->getY1(), frame->getX2(), frame->getY2()};
    const TGLegend* legend = figure.getLegend();
    m_legend = {legend->getX1(), legend->getY1(), legend->getX2(), legend->getY2()};
  }
  ~TFigureStateKeeper() {
    m_figure.setTarget(m_target);
    m_figure.setZoom(m_zoom);
    m_figure.setFrameRect(m_frame.Left, m_frame.Right, m_frame.Bottom, m_frame.Top);
    TGLegend* legend = m_figure.getLegend();
    legend->setX1(m_legend.Left);
    legend->setY1(m_legend.Top);
    legend->setX2(m_legend.Right);
    legend->setY2(m_legend.Bottom);
    m_figure.setSelected(m_selected);
    // The mouse hits objects by their pixels between two paints of the screen.
    m_figure.computeAllPixels();
  }
  TFigureStateKeeper(const TFigureStateKeeper&) = delete;
  TFigureStateKeeper& operator=(const TFigureStateKeeper&) = delete;

 private:
  TGFigure& m_figure;
  TCanvas* m_target;
  double m_zoom;
  TGDraw* m_selected;
  TRect m_frame;
  TRect m_legend;
};

QString pixelCount(double v) { return generalFloat(std::nearbyint(v)); }

// The picture within the limits of its size, and not empty.
bool checkLimits(const TExportGeometry& g, QString* error) {
  if (!pictureSizeAllowed(g.requestedWidth, g.requestedHeight)) {
    setError(error, QStringLiteral("Not enough memory for a picture of %1 x %2 pixels")
                        .arg(pixelCount(g.requestedWidth), pixelCount(g.requestedHeight)));
    return false;
  }
  if (g.width > 0 && g.height > 0) return true;
  setError(error, QStringLiteral("Invalid picture size %1 x %2")
                      .arg(pixelCount(g.requestedWidth), pixelCount(g.requestedHeight)));
  return false;
}

// And a frame that has room in it.
bool checkSize(const TExportGeometry& g, QString* error) {
  if (!checkLimits(g, error)) return false;
  if (g.width > 0 && g.height > 0 && g.frame.Right > g.frame.Left && g.frame.Bottom > g.frame.Top)
    return true;
  setError(error, QStringLiteral("Invalid picture size %1 x %2")
                      .arg(pixelCount(g.requestedWidth), pixelCount(g.requestedHeight)));
  return false;
}

// Writes the encoded picture through TSafeFile.
bool writeEncoded(const QString& fileName, const QByteArray& data, QString* error) {
  TSafeFile file(fileName);
  if (file.open() && file.write(data) && file.commit()) return true;
  setError(error, file.failureText());
  return false;
}

// Every pixel that is not the white of the background becomes black, so that no line of a
// light colour disappears from a black-and-white picture. Index 0 is black, 1 white.
QImage toMonochrome(const QImage& picture) {
  QImage mono(picture.size(), QImage::Format_Mono);
  if (mono.isNull()) return mono;
  mono.setColorCount(2);
  mono.setColor(0, qRgb(0, 0, 0));
  mono.setColor(1, qRgb(255, 255, 255));
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    uchar* dst = mono.scanLine(y);
    std::fill(dst, dst + mono.bytesPerLine(), uchar(0));
    for (int x = 0; x < rgb.width(); ++x)
      if ((src[x] & 0x00FFFFFFu) == 0x00FFFFFFu) dst[x >> 3] |= uchar(0x80 >> (x & 7));
  }
  return mono;
}

// The 24-bit picture the files hold, converted here on this thread: QImage's own conversion
// starts a pool of threads for a picture of this size, and waiting for them costs more than the
// conversion itself on a busy machine. The bytes are those QImage's conversion gives.
QImage toRgb888(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);  // a shared copy: it is RGB32
  QImage out(rgb.size(), QImage::Format_RGB888);
  if (out.isNull()) return out;
  out.setColorSpace(rgb.colorSpace());
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    uchar* dst = out.scanLine(y);
    for (int x = 0; x < rgb.width(); ++x) {
      *dst++ = static_cast<uchar>(qRed(src[x]));
      *dst++ = static_cast<uchar>(qGreen(src[x]));
      *dst++ = static_cast<uchar>(qBlue(src[x]));
    }
  }
  return out;
}

// The canvas state every picture starts from: a white brush and a black pen in copy mode.
void startWhite(TCanvas& canvas) {
  canvas.setBrush({clWhite, bsSolid});
  canvas.setPen({clBlack, psSolid, 1, pmCopy});
}

// Fills the picture white through the canvas, for devices that start transparent.
void fillWhite(TCanvas& canvas, int width, int height) {
  canvas.setBrush({clWhite, bsSolid});
  canvas.setPen({clWhite, psClear, 1, pmCopy});
  canvas.rectangle(0, 0, width + 1, height + 1);
  startWhite(canvas);
}

QString exceptionText(const std::exception& e) {
  const QString what = QString::fromLocal8Bit(e.what());
  return what.isEmpty() ? QStringLiteral("Drawing failed") : what;
}

// Draws the figure, reporting to the meter; false with the reason when the drawing failed or
// the user cancelled it, and then nothing is to be written.
bool drawInto(TGFigure& figure, TCanvas& canvas, const TExportGeometry& g, TProgressMeter& meter, QString* error) {
  try {
    if (drawFigureReporting(figure, canvas, g, meter)) return true;
    setError(error, QString::fromLatin1(kWritingCancelled));
  } catch (const std::exception& e) {
    setError(error, exceptionText(e));
  }
  return false;
}

// The phase of writing one picture: "Writing " + its name, by the items drawn.
QString writingText(const QString& fileName) { return QStringLiteral("Writing ") + fileName; }

bool saveRasterPicture(TGFigure& figure, const QString& fileName, const TExportGeometry& g,
                       const char* format, bool monochrome, QString* error) {
  if (!checkSize(g, error)) return false;
  TProgressMeter meter(writingText(fileName), figure.drawingWeight());
  QImage picture(g.width, g.height, QImage::Format_RGB32);
  if (picture.isNull()) {
    setError(error, QStringLiteral("Not enough memory for a picture of %1 x %2 pixels")
                        .arg(g.width)
                        .arg(g.height));
    return false;
  }
  picture.fill(Qt::white);
  {
    QPainter painter(&picture);
    // A black-and-white picture takes no shades of grey at the edges of the text.
    if (monochrome) painter.setRenderHint(QPainter::TextAntialiasing, false);
    TQPainterCanvas canvas(&painter, g.ppi);
    canvas.setSmooth(g.smooth && !monochrome);
    startWhite(canvas);
    if (!drawInto(figure, canvas, g, meter, error)) return false;
  }
  QImage out = monochrome ? toMonochrome(picture) : toRgb888(picture);
  if (out.isNull()) {
    setError(error, QStringLiteral("Not enough memory to convert the picture"));
    return false;
  }
  const int dpm = roundHalfEven(g.ppi / 0.0254);
  out.setDotsPerMeterX(dpm);
  out.setDotsPerMeterY(dpm);
  // The image writers do not say when a write fails: they write into memory.
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  if (!out.save(&buffer, format)) {
    setError(error, writeFailureText(fileName, QStringLiteral("the picture could not be encoded")));
    return false;
  }
  buffer.close();
  return writeEncoded(fileName, encoded, error);
}

bool saveSvg(TGFigure& figure, const QString& fileName, const TExportGeometry& g, QString* error) {
  if (!checkSize(g, error)) return false;
  TProgressMeter meter(writingText(fileName), figure.drawingWeight());
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  {
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(g.width, g.height));
    generator.setViewBox(QRect(0, 0, g.width, g.height));
    generator.setResolution(g.ppi);
    generator.setTitle(figure.getName());
    TQPainterCanvas canvas(&generator, g.ppi);
    if (!canvas.painter()) {
      setError(error, writeFailureText(fileName, QStringLiteral("cannot draw the picture")));
      return false;
    }
    fillWhite(canvas, g.width, g.height);
    if (!drawInto(figure, canvas, g, meter, error)) return false;
  }
  buffer.close();
  return writeEncoded(fileName, encoded, error);
}

bool savePdf(TGFigure& figure, const QString& fileName, const TExportGeometry& g, QString* error) {
  if (!checkSize(g, error)) return false;
  TProgressMeter meter(writingText(fileName), figure.drawingWeight());
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(g.ppi);
    // A PDF page measures whole points: the next whole point up keeps all of the picture.
    writer.setPageSize(QPageSize(QSizeF(std::ceil(g.width * 72.0 / g.ppi), std::ceil(g.height * 72.0 / g.ppi)),
                                 QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(figure.getName());
    writer.setCreator(QStringLiteral("Plexa"));
    TQPainterCanvas canvas(&writer, g.ppi);
    if (!canvas.painter()) {
      setError(error, writeFailureText(fileName, QStringLiteral("cannot draw the picture")));
      return false;
    }
    fillWhite(canvas, g.width, g.height);
    if (!drawInto(figure, canvas, g, meter, error)) return false;
  }
  buffer.close();
  return writeEncoded(fileName, encoded, error);
}

}  // namespace

TPictureType pictureTypeOf(const QString& fileName) {
  const QString ext = QFileInfo(fileName.trimmed()).suffix().toLower();
  if (ext == QLatin1String("fig")) return TPictureType::Fig;
  if (ext == QLatin1String("bmp")) return TPictureType::Bmp;
  if (ext == QLatin1String("emf")) return TPictureType::Emf;
  if (ext == QLatin1String("wmf")) return TPictureType::Wmf;
  if (ext == QLatin1String("png")) return TPictureType::Png;
  if (ext == QLatin1String("svg")) return TPictureType::Svg;
  if (ext == QLatin1String("pdf")) return TPictureType::Pdf;
  return TPictureType::Unknown;
}

bool legendHasItems(const TGFigure& figure) {
  return figure.getLegend() && figure.getLegend()->getItemCount() > 0;
}

namespace {
// The bitmap dialog's height for a width of one pixel; 1 when it cannot be computed.
double bitmapHeightRatio(double xLength, double yLength) {
  const double across = std::nearbyint((xLength / 25.4 + 1.5) * kBitmapPpi);
  const double down = std::nearbyint((yLength / 25.4 + 2) * kBitmapPpi);
  const double ratio = down / across;
  return std::isfinite(ratio) && across > 0 ? ratio : 1;
}
}  // namespace

int bitmapHeightFor(double xLength, double yLength, int n) {
  return roundHalfEven(bitmapHeightRatio(xLength, yLength) * n);
}

namespace {
// Halves to even, kept in double: sizes are checked before they become ints.
double rounded(double v) { return std::nearbyint(v); }

// The rectangle once every value is known to lie well inside the int range.
TRect pixelRect(double left, double top, double right, double bottom) {
  return {int(left), int(top), int(right), int(bottom)};
}

// Every value of the layout, before it becomes pixels, must lie within the pixel range the
// figure draws in; a layout that does not is no picture (a frame far larger than its surface).
bool withinPixelRange(std::initializer_list<double> values) {
  for (double v : values)
    if (!(std::fabs(v) <= kPixelLimit)) return false;
  return true;
}

// Takes the requested size; the picture's own size only when it is within the limits.
void setPictureSize(TExportGeometry& g, double width, double height) {
  g.requestedWidth = width;
  g.requestedHeight = height;
  if (!pictureSizeAllowed(width, height)) return;
  g.width = int(width);
  g.height = int(height);
}
}  // namespace

bool pictureSizeAllowed(double w, double h) {
  return w >= 0 && h >= 0 && w <= kMaxPictureSide && h <= kMaxPictureSide && w * h <= kMaxPicturePixels;
}

TExportGeometry bitmapGeometry(const TGFigure& figure, int width, int height) {
  const TGFrame& frame = *figure.getFrame();
  const bool legend = legendHasItems(figure);
  TExportGeometry g;
  g.ppi = kBitmapPpi;
  const double w = legend ? rounded(width / 0.9) : width;
  setPictureSize(g, w, height);
  if (g.width <= 0) return g;
  const double r = kBitmapPpi;
  double divisor = (frame.getXLength() / 25.4 + 1.5) * r;
  if (legend) divisor /= 0.85;
  g.zoom = w / divisor;
  const double m = rounded(g.zoom * r * 1.2);
  const double right = m + rounded(g.zoom * frame.getXLength() * r / 25.4);
  const double bottom = m + rounded(g.zoom * frame.getYLength() * r / 25.4);
  if (!withinPixelRange({m, right, bottom})) {
    g.width = g.height = 0;
    return g;
  }
  g.frame = pixelRect(m, m, right, bottom);
  g.clip = {0, 0, 2 * g.width, 2 * g.height};
  return g;
}

TExportGeometry metafileGeometry(const TGFigure& figure) {
  const TGFrame& frame = *figure.getFrame();
  const double r = kMetafilePpi;
  TExportGeometry g;
  g.ppi = kMetafilePpi;
  double across = (frame.getXLength() / 25.4 + 2.05) * r;
  if (legendHasItems(figure)) across /= 0.9;
  setPictureSize(g, rounded(across), rounded((frame.getYLength() / 25.4 + 2.2) * r));
  g.zoom = 1;
  if (g.width <= 0 || g.height <= 0) return g;
  // Both are smaller than the picture, which is within its limits.
  const int d = int(rounded(frame.getXLength() * r / 25.4));
  const int c = int(rounded(frame.getYLength() * r / 25.4));
  // 144 = 1.2 inch at 120 pixels per inch.
  g.frame = {144, 144, 144 + d, 144 + c};
  g.clip = {0, 0, 2 * d, 2 * c};
  return g;
}

TExportGeometry surfaceGeometry(double xLength, double yLength, double zoom, double c, double d, int ppi) {
  TExportGeometry g;
  g.ppi = ppi > 0 ? ppi : kBitmapPpi;
  if (!(zoom > 0) || !std::isfinite(zoom)) return g;
  g.zoom = zoom;
  const double w = rounded(xLength * zoom * 1100 / 217);
  const double h = rounded(yLength * zoom * 850 / 150);
  setPictureSize(g, rounded(w * c), rounded(h * d));
  if (g.width <= 0 || g.height <= 0) return g;
  // The window places its drawing surface 10 pixels in and lays the figure out in the same
  // coordinates, so the picture shows the surface exactly as the screen does.
  const double f = rounded(zoom * 100);
  if (!withinPixelRange({10 + f, 10 + w - f, 10 + h - f})) {
    g.width = g.height = 0;
    return g;
  }
  g.frame = pixelRect(10 + f, 10 + f, 10 + w - f, 10 + h - f);
  g.clip = pixelRect(10, 10, rounded(10 + w * c), rounded(10 + h * d));
  return g;
}

TExportGeometry screenGeometry(const TGFigure& figure, double zoom, int ppi) {
  const TGFrame& frame = *figure.getFrame();
  const bool legend = legendHasItems(figure);
  const double c = legend && figure.isLegendAtRight() ? 1.2 : 1;
  const double d = legend && figure.isLegendAtBottom() ? 1.2 : 1;
  return surfaceGeometry(frame.getXLength(), frame.getYLength(), zoom, c, d, ppi);
}

void drawFigureOn(TGFigure& figure, TCanvas& canvas, const TExportGeometry& g) {
  TFigureStateKeeper keeper(figure);
  figure.setSelected(nullptr);
  figure.setTarget(&canvas);
  figure.setZoom(g.zoom);
  figure.setFrameRect(g.frame.Left, g.frame.Right, g.frame.Bottom, g.frame.Top);
  figure.drawIt(2, g.print, g.clip);
}

bool drawFigureReporting(TGFigure& figure, TCanvas& canvas, const TExportGeometry& geometry, TProgressMeter& meter) {
  // The meter is the figure's only while this picture is drawn, also when the drawing throws.
  struct TMeterScope {
    TGFigure& figure;
    ~TMeterScope() { figure.setDrawMeter(nullptr); }
  } scope{figure};
  figure.setDrawMeter(&meter);
  drawFigureOn(figure, canvas, geometry);
  return !meter.cancelled();
}

bool saveFigureToBitmap(TGFigure& figure, const QString& fileName, const TBitmapRequest& request,
                        QString* error) {
  if (request.width <= 0 || request.height <= 0) {
    setError(error, QStringLiteral("Invalid bitmap size %1 x %2").arg(request.width).arg(request.height));
    return false;
  }
  TExportGeometry g = bitmapGeometry(figure, request.width, request.height);
  g.smooth = request.smooth && !request.monochrome;
  return saveRasterPicture(figure, fileName, g, "BMP", request.monochrome, error);
}

bool saveFigureToMetafile(TGFigure& figure, const QString& fileName, int type, QString* error) {
  if (type != 3 && type != 4) {
    setError(error, QStringLiteral("Unknown metafile type %1").arg(type));
    return false;
  }
  const TExportGeometry g = metafileGeometry(figure);
  if (!checkLimits(g, error)) return false;
  TProgressMeter meter(writingText(fileName), figure.drawingWeight());
  std::unique_ptr<TMetafileCanvas> canvas;
  if (type == 3)
    canvas = std::make_unique<TEmfCanvas>(g.width, g.height, g.ppi);
  else
    canvas = std::make_unique<TWmfCanvas>(g.width, g.height, g.ppi);
  if (!drawInto(figure, *canvas, g, meter, error)) return false;
  return canvas->saveToFile(fileName, error);
}

bool saveFigureToPicture(TGFigure& figure, const QString& fileName, double zoom, QString* error,
                         bool smooth) {
  const TPictureType type = pictureTypeOf(fileName);
  if (type != TPictureType::Png && type != TPictureType::Svg && type != TPictureType::Pdf) {
    setError(error, QStringLiteral("Unknown picture type : ") + fileName);
    return false;
  }
  if (!(zoom > 0) || !std::isfinite(zoom)) {
    setError(error, QStringLiteral("Invalid zoom %1").arg(zoom));
    return false;
  }
  // PNG shows the screen's layout at the zoom; the vector pictures are true size, as the
  // metafiles are, whatever the screen's resolution.
  switch (type) {
    case TPictureType::Png: {
      TExportGeometry g = screenGeometry(figure, zoom, screenPixelsPerInch());
      g.smooth = smooth;
      return saveRasterPicture(figure, fileName, g, "PNG", false, error);
    }
    case TPictureType::Svg: return saveSvg(figure, fileName, metafileGeometry(figure), error);
    default: return savePdf(figure, fileName, metafileGeometry(figure), error);
  }
}

bool exportFigure(TGFigure& figure, const QString& fileName, const TExportOptions& options,
                  QString* error) {
  switch (pictureTypeOf(fileName)) {
    case TPictureType::Fig:
      return TFigWriter(figure).saveToFile(fileName, error);
    case TPictureType::Bmp: {
      if (!(options.zoom > 0) || !std::isfinite(options.zoom)) {
        setError(error, QStringLiteral("Invalid zoom %1").arg(options.zoom));
        return false;
      }
      const TGFrame& frame = *figure.getFrame();
      // In double first: a zoom may ask for more pixels than an int counts.
      const double width = options.bitmapWidth > 0
                               ? options.bitmapWidth
                               : rounded(options.zoom * (frame.getXLength() / 25.4 + 1.5) * kBitmapPpi);
      const double height = options.bitmapHeight > 0
                                ? options.bitmapHeight
                                : rounded(bitmapHeightRatio(frame.getXLength(), frame.getYLength()) * width);
      const double pictureWidth = legendHasItems(figure) ? rounded(width / 0.9) : width;
      if (!pictureSizeAllowed(pictureWidth, height)) {
        setError(error, QStringLiteral("Not enough memory for a picture of %1 x %2 pixels")
                            .arg(pixelCount(pictureWidth), pixelCount(height)));
        return false;
      }
      TBitmapRequest request;
      request.width = int(width);
      request.height = options.bitmapHeight > 0 ? options.bitmapHeight
                                                : bitmapHeightFor(frame.getXLength(), frame.getYLength(), request.width);
      request.monochrome = options.monochrome;
      request.smooth = options.smooth;
      return saveFigureToBitmap(figure, fileName, request, error);
    }
    case TPictureType::Emf: return saveFigureToMetafile(figure, fileName, 3, error);
    case TPictureType::Wmf: return saveFigureToMetafile(figure, fileName, 4, error);
    case TPictureType::Png:
    case TPictureType::Svg:
    case TPictureType::Pdf: return saveFigureToPicture(figure, fileName, options.zoom, error, options.smooth);
    case TPictureType::Unknown: break;
  }
  setError(error, QStringLiteral("Unknown picture type : ") + fileName);
  return false;
}
