/*
 * Turns EMF and WMF pictures into SVG text, and on request into a PNG raster. convertMetafile
 * drives the whole run: it picks the reader by file suffix, reads the input under a size limit,
 * has metafileToSvg hand the bytes to libemf2svg or libwmf, draws the SVG with Qt when a PNG is
 * wanted, and writes the result last. The helpers show nothing themselves: they return false or a
 * null image and put the reason in an optional error string, which convertMetafile turns into a
 * message and an exit code. No state is kept between calls.
 */
#include "platform/MetafileImport.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/CodePage.h"
#include "platform/FileChecks.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"

extern "C" {
#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>
}

namespace {

// A null error is accepted, so callers that need no reason can pass nullptr down the whole chain.
void setError(QString* error, const QString& text) {
  if (error) *error = text;
}

bool emfToSvg(const QByteArray& data, QByteArray* svg, QString* error) {
  generatorOptions options{};
  char nameSpace[] = "";
  options.nameSpace = nameSpace;
  options.verbose = false;
  options.emfplus = true;
  options.svgDelimiter = true;
  options.imgWidth = 0;
  options.imgHeight = 0;
  // The parser takes the bytes as writable; it gets a copy of its own.
  QByteArray contents = data;
  char* out = nullptr;
  size_t length = 0;
  const int ok = emf2svg(contents.data(), static_cast<size_t>(contents.size()), &out, &length, &options);
  // emf2svg allocates the output with malloc and leaves it to the caller. Taking ownership before
  // the result is checked frees it on the failure returns as well.
  std::unique_ptr<char, decltype(&std::free)> owned(out, &std::free);
  if (!ok || !out || length == 0) {
    setError(error, QStringLiteral("not an enhanced metafile that can be read"));
    return false;
  }
  // Checked before the copy into svg, so an oversized result is never held twice.
  if (static_cast<qint64>(length) > kMetafileSvgLimit) {
    setError(error, QStringLiteral("the picture is too large"));
    return false;
  }
  *svg = QByteArray(out, static_cast<qsizetype>(length));
  return true;
}

// libwmf writes SVG that XML readers refuse: no SVG namespace, text in the metafile's code page
// under an UTF-8 declaration, and texts and font names as they stand ("A&B", "1 < 2"). Its text
// elements have one layout: `<text ... style="font-family:NAME; ..." ...` newline, tab,
// `>CONTENT</text>`.
QByteArray repairWmfSvg(const QByteArray& raw) {
  // Decoded first so that the searches and the escaping below work on characters; toUtf8 at the
  // end then makes the bytes agree with the declaration.
  QString text = decodeCp1252(raw);
  const QString root = QStringLiteral("<svg ");
  const qsizetype at = text.indexOf(root);
  // Only the root tag itself is searched, up to its closing bracket. The attribute goes in only
  // when absent, because a repeated attribute would make the XML ill-formed again.
  if (at >= 0 && !text.mid(at, text.indexOf(QLatin1Char('>'), at) - at).contains(QLatin1String("xmlns=\"")))
    text.insert(at + root.size(), QStringLiteral("xmlns=\"http://www.w3.org/2000/svg\" "));
  QString result;
  result.reserve(text.size());
  qsizetype pos = 0;
  const QString open = QStringLiteral("<text "), family = QStringLiteral("font-family:"),
                contentStart = QStringLiteral("\n\t>"), close = QStringLiteral("</text>");
  // Each turn handles one text element and moves pos past its closing tag, so nothing is escaped
  // twice. When one of the three markers is no longer found, the loop ends and the rest is copied
  // unchanged.
  for (;;) {
    const qsizetype start = text.indexOf(open, pos);
    const qsizetype body = start < 0 ? -1 : text.indexOf(contentStart, start);
    const qsizetype end = body < 0 ? -1 : text.indexOf(close, body);
    if (end < 0) break;
    QString tag = text.mid(start, body - start);
    const qsizetype name = tag.indexOf(family);
    // Characters other than letters, digits, spaces and hyphens in the font name become spaces:
    // "A&B" turns into "A B". The replacement is one for one, so the positions found in the tag
    // stay valid while it is edited.
    if (name >= 0) {
      const qsizetype nameEnd = tag.indexOf(QLatin1Char(';'), name);
      for (qsizetype i = name + family.size(); i < (nameEnd < 0 ? tag.size() : nameEnd); ++i)
        if (!tag.at(i).isLetterOrNumber() && tag.at(i) != QLatin1Char(' ') && tag.at(i) != QLatin1Char('-'))
          tag[i] = QLatin1Char(' ');
    }
    // The marker is three characters long (newline, tab, bracket). With body at 40 and end at 50,
    // the content starts at 43 and is 7 characters long.
    const QString content = text.mid(body + contentStart.size(), end - body - contentStart.size());
    result += text.mid(pos, start - pos) + tag + contentStart + content.toHtmlEscaped() + close;
    pos = end + close.size();
  }
  result += text.mid(pos);
  return result.toUtf8();
}

// libwmf reports through its API state; a wmfAPI is destroyed whatever happens.
bool wmfToSvg(const QByteArray& data, QByteArray* svg, QString* error) {
  const auto fail = [error](const QString& text) {
    setError(error, text);
    return false;
  };
  wmfAPI_Options options{};
  options.function = wmf_svg_function;
  wmfAPI* api = nullptr;
  const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
  if (wmf_api_create(&api, flags, &options) != wmf_E_None || !api) {
    // A failed create may still hand back an API object, and the guard that would destroy it does
    // not exist yet.
    if (api) wmf_api_destroy(api);
    return fail(QStringLiteral("the metafile reader could not start"));
  }
  std::unique_ptr<wmfAPI, void (*)(wmfAPI*)> guard(api, [](wmfAPI* a) { wmf_api_destroy(a); });

  // libwmf reads from this buffer during the scan and the play, so it must stay alive and
  // unchanged until wmf_mem_close.
  QByteArray contents = data;
  if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(contents.data()), static_cast<long>(contents.size())) !=
      wmf_E_None)
    return fail(QStringLiteral("not a Windows metafile that can be read"));
  wmfD_Rect bbox{};
  // The scan finds the bounding box that the play and the SVG device both need, so it has to come
  // first.
  if (wmf_scan(api, 0, &bbox) != wmf_E_None) {
    wmf_mem_close(api);
    return fail(QStringLiteral("not a Windows metafile that can be read"));
  }
  unsigned int width = 0, height = 0;
  if (wmf_display_size(api, &width, &height, 72, 72) != wmf_E_None || width == 0 || height == 0 ||
      width > 100000 || height > 100000) {
    wmf_mem_close(api);
    return fail(QStringLiteral("the metafile has no picture size"));
  }
  // The SVG layer takes its stream, box and size from this structure, which must be filled in
  // before wmf_play.
  wmf_svg_t* device = WMF_SVG_GetData(api);
  device->out = wmf_stream_create(api, nullptr);
  device->Description = const_cast<char*>("Plexa");
  device->bbox = bbox;
  device->width = width;
  device->height = height;
  const wmf_error_t played = wmf_play(api, 0, &bbox);
  char* out = nullptr;
  unsigned long length = 0;
  // Closing the stream hands over the collected text. This and the close below run even when the
  // play failed; the result is judged only afterwards.
  wmf_stream_destroy(api, device->out, &out, &length);
  device->out = nullptr;
  wmf_mem_close(api);
  // The stream's memory belongs to the API and goes with it.
  if (played != wmf_E_None || !out || length == 0)
    return fail(QStringLiteral("not a Windows metafile that can be read"));
  if (static_cast<qint64>(length) > kMetafileSvgLimit) return fail(QStringLiteral("the picture is too large"));
  *svg = repairWmfSvg(QByteArray(out, static_cast<qsizetype>(length)));
  return true;
}

}  // namespace

// Goes by the last suffix alone, ignoring case and outer spaces, and never looks at the content:
// "Logo.EMF" is Emf, "logo.emf.bak" is None.
TMetafileKind metafileKindOf(const QString& fileName) {
  const QString ext = QFileInfo(fileName.trimmed()).suffix().toLower();
  if (ext == QLatin1String("emf")) return TMetafileKind::Emf;
  if (ext == QLatin1String("wmf")) return TMetafileKind::Wmf;
  return TMetafileKind::None;
}

// On failure svg is left empty. A null svg gives false without an error text, and empty data is
// reported before the kind is looked at.
bool metafileToSvg(const QByteArray& data, TMetafileKind kind, QByteArray* svg, QString* error) {
  if (!svg) return false;
  svg->clear();
  if (data.isEmpty()) {
    setError(error, QStringLiteral("the file is empty"));
    return false;
  }
  switch (kind) {
    case TMetafileKind::Emf: return emfToSvg(data, svg, error);
    case TMetafileKind::Wmf: return wmfToSvg(data, svg, error);
    case TMetafileKind::None: break;
  }
  setError(error, QStringLiteral("not a metafile"));
  return false;
}

QImage svgToImage(const QByteArray& svg, double scale, QString* error) {
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) {
    setError(error, QStringLiteral("the converted picture cannot be read"));
    return {};
  }
  QSizeF size = renderer.defaultSize();
  // Written as a negation so that NaN is caught along with zero and negative values; such a scale
  // falls back to the picture's own size.
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
  size *= scale;
  const double longer = std::max(size.width(), size.height());
  if (!(longer >= 1)) {
    setError(error, QStringLiteral("the picture has no size"));
    return {};
  }
  // Both sides shrink by the same factor, so the proportions hold: a picture three times the limit
  // wide and one limit high ends one limit wide and a third of it high.
  if (longer > kMetafilePictureSide) size *= kMetafilePictureSide / longer;
  // A very thin picture keeps at least one pixel each way: 300 by 0.2 becomes 300 by 1.
  QImage image(std::max(1, qRound(size.width())), std::max(1, qRound(size.height())), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
  painter.end();
  return image;
}

// Returns 0 on success, 1 when the input cannot be read or converted, and 2 when the output kind
// is wrong or the output cannot be encoded or written.
int convertMetafile(const QString& in, const QString& out, double zoomPercent) {
  const TMetafileKind kind = metafileKindOf(in);
  const QString outKind = QFileInfo(out).suffix().toLower();
  if (outKind != QLatin1String("svg") && outKind != QLatin1String("png")) {
    showError(QStringLiteral("A metafile converts to .svg or .png only: \"%1\"").arg(out));
    return 2;
  }
  // A device or FIFO would never end or never start.
  if (const QString refusal = nonRegularFileRefusal(in); !refusal.isEmpty()) {
    showError(refusal);
    return 1;
  }
  QFile file(in);
  if (!file.open(QIODevice::ReadOnly)) {
    showError(QStringLiteral("Cannot open file \"%1\": %2")
                  .arg(in, file.exists() ? file.errorString() : QStringLiteral("no such file")));
    return 1;
  }
  if (file.size() > kMetafileReadLimit) {
    showError(QStringLiteral("Cannot read \"%1\": the file is larger than %2 MB")
                  .arg(in)
                  .arg(kMetafileReadLimit / (1024 * 1024)));
    return 1;
  }
  const QByteArray data = file.readAll();
  QByteArray svg;
  QString error;
  if (!metafileToSvg(data, kind, &svg, &error)) {
    showError(QStringLiteral("Cannot read \"%1\": %2").arg(in, error));
    return 1;
  }
  QByteArray bytes = svg;
  // The zoom matters only here: 250 percent gives a scale of 2.5, while an .svg output gets the
  // converted text as it is.
  if (outKind == QLatin1String("png")) {
    const QImage image = svgToImage(svg, zoomPercent / 100, &error);
    if (image.isNull()) {
      showError(QStringLiteral("Cannot read \"%1\": %2").arg(in, error));
      return 1;
    }
    bytes.clear();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
      showError(QStringLiteral("Cannot write file \"%1\": the picture could not be encoded").arg(out));
      return 2;
    }
  }
  // The output is opened only after every conversion step has succeeded, so a bad input leaves an
  // existing output file untouched.
  TSafeFile output(out);
  if (!output.open() || !output.write(bytes) || !output.commit()) {
    showError(output.failureText());
    return 2;
  }
  return 0;
}
