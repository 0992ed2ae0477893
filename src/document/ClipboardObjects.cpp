/*
 * Keeps copies of chosen objects in a scratch figure and offers them as the program's own bytes or
 * as plain text. Each form is built at the first request and then kept, so later changes to the
 * source figure do not show in it. The first line of the bytes carries a copy number, which
 * clipboardCopyNumber reads without loading the objects; readClipboardObjects turns the bytes back
 * into a figure.
 */
#include "document/ClipboardObjects.h"

#include "document/GFigure.h"
#include "document/fig/FigReader.h"
#include "document/fig/FigWriter.h"
#include "objects/GBmp.h"
#include "objects/GLabel.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"
#include "platform/Numbers.h"

const char* const kPlexaObjectsMimeType = "application/x-plexa-objects";

namespace {

// The copy number follows the final space, as in "PLEXA-OBJECTS 1 42". clipboardCopyNumber
// compares this whole prefix, so data with any other header has no number for it.
const QByteArray kHeader = QByteArrayLiteral("PLEXA-OBJECTS 1 ");

// One line of tab-separated numbers: three columns for a point with ternary coordinates, otherwise
// two. Rows of both widths can occur in one text.
void appendRow(QString& out, const TGPoint& p) {
  const QChar tab = QLatin1Char('\t');
  if (p.hasTernaryCoordinates())
    out += generalFloat(p.getXA()) + tab + generalFloat(p.getXB()) + tab + generalFloat(p.getXC());
  else
    out += generalFloat(p.getX()) + tab + generalFloat(p.getY());
  out += QLatin1Char('\n');
}

}  // namespace

TClipboardObjects::TClipboardObjects(const TGFigure& from, const std::vector<const TGDraw*>& objects,
                                     quint64 copyNumber)
    : m_scratch(std::make_unique<TGFigure>()), m_copyNumber(copyNumber) {
  // Null entries are skipped, and appending at the end keeps the order of the given objects.
  for (const TGDraw* object : objects)
    if (object) m_scratch->insertItem(m_scratch->getItemCount(), from.cloneItem(*object));
}

TClipboardObjects::~TClipboardObjects() = default;

int TClipboardObjects::objectCount() const { return m_scratch->getItemCount(); }

QByteArray TClipboardObjects::objectsData() const {
  if (!m_objects) {
    TFigWriter writer(*m_scratch);
    m_objects = kHeader + QByteArray::number(m_copyNumber) + QByteArrayLiteral("\r\n") +
                writer.objectsToBytes(m_scratch->getItems());
  }
  return *m_objects;
}

QString TClipboardObjects::text() const {
  if (!m_text) {
    QString out;
    for (const auto& element : m_scratch->getItems()) {
      const TGDraw* d = element.get();
      if (!d) continue;
      const QString cls = d->getClassName();
      if (cls == QLatin1String("TGLabel")) {
        out += static_cast<const TGLabel*>(d)->getText() + QLatin1Char('\n');
      } else if (cls == QLatin1String("TGBmp")) {
        out += static_cast<const TGBmp*>(d)->getFileName() + QLatin1Char('\n');
      } else if (cls == QLatin1String("TGLine")) {
        TGPoint vertex;
        // Each stored vertex is copied into one reused point, because appendRow needs a TGPoint
        // and not a view. Vertices that are not stored give no row.
        static_cast<const TGLine*>(d)->forEachVertex([&](const TVertexView& v) {
          if (!v.isStored()) return;
          v.copyTo(vertex);
          appendRow(out, vertex);
        });
      } else if (cls == QLatin1String("TGSymbol") || cls == QLatin1String("TGPoint")) {
        // A symbol is written through its point part, so only its coordinates reach the text.
        // Classes not named in this chain add nothing.
        appendRow(out, *static_cast<const TGPoint*>(d));
      }
    }
    m_text = out;
  }
  return *m_text;
}

QStringList TClipboardObjects::formats() const {
  return {QString::fromLatin1(kPlexaObjectsMimeType), QString::fromLatin1(kTextMimeType)};
}

QByteArray TClipboardObjects::data(const QString& mimeType) const {
  if (mimeType == QLatin1String(kPlexaObjectsMimeType)) return objectsData();
  if (mimeType == QLatin1String(kTextMimeType)) return text().toUtf8();
  return QByteArray();
}

std::optional<quint64> clipboardCopyNumber(const QByteArray& data) {
  if (!data.startsWith(kHeader)) return std::nullopt;
  qsizetype end = kHeader.size();
  while (end < data.size() && data[end] >= '0' && data[end] <= '9') ++end;
  // At least one digit is needed, and after the digits only a line break or the end of the data
  // may follow: "42" and "42\r\n" give 42, "42x" gives none.
  if (end == kHeader.size()) return std::nullopt;
  if (end < data.size() && data[end] != '\r' && data[end] != '\n') return std::nullopt;
  bool ok = false;
  const quint64 n = data.mid(kHeader.size(), end - kHeader.size()).toULongLong(&ok);
  // Digits that make a number too large for 64 bits also give no number.
  return ok ? std::optional<quint64>(n) : std::nullopt;
}

void readClipboardObjects(const QByteArray& data, TGFigure& scratch) {
  // The figure is emptied before reading, so its former contents are gone even when the data
  // cannot be read.
  scratch.reset();
  TFigReader reader(scratch, false);
  reader.readData(data, QStringLiteral("Clipboard"));
}
