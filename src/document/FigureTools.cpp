#include "document/FigureTools.h"

#include <cmath>

#include "document/FigureExport.h"

#include <QFileInfo>
#include <QImage>

#include <cstdio>

#include "document/GFigure.h"
#include "platform/MetafileImport.h"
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
  // A device, FIFO or folder is the reader's to refuse, with its own reason.
  if (!QFileInfo::exists(in)) {
    toolError(QStringLiteral("Cannot open file \"%1\": no such file").arg(in));
    return false;
  }
  figure.reset();
  figure.readFromFile(false, in);
  // The reader leaves the reason in the read-error text when it could not open the file or
  // refused it as no figure.
  return figure.getReadError().isEmpty();
}

}  // namespace

bool conversionIsRaster(const QString& out) {
  const TPictureType type = pictureTypeOf(out);
  return type == TPictureType::Png || type == TPictureType::Bmp;
}

int convertFigure(const QString& in, const QString& out, double zoomPercent, bool smooth) {
  // A metafile is no figure: it becomes a picture of its own.
  if (metafileKindOf(in) != TMetafileKind::None) return convertMetafile(in, out, zoomPercent);
  TGFigure figure;
  if (!readFigure(figure, in)) return kFigureToolUnreadable;
  if (!(zoomPercent > 0) || !std::isfinite(zoomPercent)) {
    toolError(QStringLiteral("Invalid zoom: %1 %").arg(zoomPercent));
    return kFigureToolUnwritable;
  }
  // A legend with rows is shown, as with View > Legend checked (the reader leaves it hidden).
  if (figure.getLegend()->getItemCount() > 0) figure.getLegend()->setVisible(true);
  TExportOptions options;
  options.zoom = zoomPercent / 100;
  options.smooth = smooth;
  QString error;
  if (!exportFigure(figure, out, options, &error)) {
    toolError(error);
    return kFigureToolUnwritable;
  }
  return kFigureToolOk;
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
  return answerFor(buttons, TMsgAnswer::No);
}
