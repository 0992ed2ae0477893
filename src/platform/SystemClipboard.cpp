/*
 * Gives clipboard access in two forms: one over the desktop's clipboard through Qt, one held
 * entirely in memory. Both accept a shared TClipboardContent whose bytes are produced only when a
 * format is asked for. On the desktop it travels inside a TLazyMimeData, which also lets
 * heldContent() recognise it later. The memory form holds either such content or a list of ready
 * bytes, not both, and each setter drops the other kind. A separate function sorts offered formats
 * into kinds of picture.
 */
#include "platform/SystemClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

const char* const kTextMimeType = "text/plain";

namespace {

const QString kText = QString::fromLatin1(kTextMimeType);

// Our content on the desktop's clipboard: the data of a format is made when another program,
// or this one, asks for it.
class TLazyMimeData : public QMimeData {
 public:
  explicit TLazyMimeData(std::shared_ptr<const TClipboardContent> content) : m_content(std::move(content)) {}
  const std::shared_ptr<const TClipboardContent>& content() const { return m_content; }

  QStringList formats() const override { return m_content->formats(); }
  // Answers from the list of formats alone, so asking whether a format is there does not make its
  // data.
  bool hasFormat(const QString& mimeType) const override { return formats().contains(mimeType); }

 protected:
  QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
    // Formats the content does not offer go to the base class, so data() is called only for those
    // it lists.
    if (!formats().contains(mimeType)) return QMimeData::retrieveData(mimeType, type);
    const QByteArray bytes = m_content->data(mimeType);
    // Qt asks for a string when it wants text, and the content's bytes are then read as UTF-8;
    // other requests get the raw bytes.
    if (type.id() == QMetaType::QString) return QString::fromUtf8(bytes);
    return bytes;
  }

 private:
  std::shared_ptr<const TClipboardContent> m_content;
};

// Null when there is no application object or it is not a GUI one, because Qt's clipboard needs a
// QGuiApplication. Callers then behave as if the clipboard were empty.
QClipboard* desktopClipboard() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

const QMimeData* desktopData() {
  QClipboard* c = desktopClipboard();
  return c ? c->mimeData() : nullptr;
}

// Accepts parameters after a semicolon: "text/plain;charset=utf-8" is text, "text/plainer" is not.
bool isTextFormat(const QString& f) { return f == kText || f.startsWith(kText + QLatin1Char(';')); }

}  // namespace

// ---------------------------------------------------------------------------------------------

QStringList TQtClipboard::formats() const {
  const QMimeData* d = desktopData();
  return d ? d->formats() : QStringList();
}

bool TQtClipboard::hasText() const {
  const QMimeData* d = desktopData();
  return d && d->hasText();
}

QString TQtClipboard::text() const {
  QClipboard* c = desktopClipboard();
  return c ? c->text() : QString();
}

QByteArray TQtClipboard::data(const QString& mimeType) const {
  const QMimeData* d = desktopData();
  return d ? d->data(mimeType) : QByteArray();
}

void TQtClipboard::setData(std::shared_ptr<const TClipboardContent> content) {
  QClipboard* c = desktopClipboard();
  if (!c || !content) return;
  // The clipboard takes ownership of the new object, which shares the content and keeps it alive
  // for as long as it is offered.
  c->setMimeData(new TLazyMimeData(std::move(content)));
}

std::shared_ptr<const TClipboardContent> TQtClipboard::heldContent() const {
  // The cast gives null for another program's data and for an absent clipboard alike.
  const auto* ours = dynamic_cast<const TLazyMimeData*>(desktopData());
  return ours ? ours->content() : nullptr;
}

// ---------------------------------------------------------------------------------------------

void TMemoryClipboard::setText(const QString& text) {
  // Cleared first because setBytes() adds to the formats already offered; without this, old
  // formats would remain beside the new text.
  clear();
  setBytes(kText, text.toUtf8());
}

void TMemoryClipboard::setBytes(const QString& mimeType, const QByteArray& data) {
  // Lazy content takes precedence in every reader, so it must go or the new bytes would stay
  // hidden.
  m_content.reset();
  for (auto& offered : m_offered) {
    if (offered.first != mimeType) continue;
    // A repeated format replaces its bytes in place and keeps its position in the order of
    // formats.
    offered.second = data;
    return;
  }
  m_offered.emplace_back(mimeType, data);
}

void TMemoryClipboard::clear() {
  m_content.reset();
  m_offered.clear();
}

QStringList TMemoryClipboard::formats() const {
  if (m_content) return m_content->formats();
  QStringList out;
  for (const auto& offered : m_offered) out << offered.first;
  return out;
}

bool TMemoryClipboard::hasText() const {
  for (const QString& f : formats())
    if (isTextFormat(f)) return true;
  return false;
}

QString TMemoryClipboard::text() const {
  for (const QString& f : formats())
    if (isTextFormat(f)) return QString::fromUtf8(data(f));
  return QString();
}

QByteArray TMemoryClipboard::data(const QString& mimeType) const {
  if (m_content) {
    if (!m_content->formats().contains(mimeType)) return QByteArray();
    // Counts only requests that reach the content; a format it does not offer is turned away
    // before this, and ready bytes are not counted.
    ++m_requests;
    return m_content->data(mimeType);
  }
  for (const auto& offered : m_offered)
    if (offered.first == mimeType) return offered.second;
  return QByteArray();
}

// Null content leaves the clipboard empty, since the ready bytes are dropped either way.
void TMemoryClipboard::setData(std::shared_ptr<const TClipboardContent> content) {
  m_offered.clear();
  m_content = std::move(content);
}

// ---------------------------------------------------------------------------------------------

TClipboardPicture clipboardPictureOf(const QStringList& formats) {
  static const char* const kBitmaps[] = {"application/x-qt-image", "image/png", "image/bmp", "image/x-bmp",
                                         "image/jpeg", "image/gif", "image/tiff", "image/x-ms-bmp"};
  static const char* const kMetafiles[] = {"image/x-emf", "image/emf", "image/x-wmf", "image/wmf",
                                           "image/x-win-metafile", "application/x-msmetafile"};
  auto any = [&formats](const auto& list) {
    for (const char* f : list)
      if (formats.contains(QLatin1String(f))) return true;
    return false;
  };
  if (any(kBitmaps)) return TClipboardPicture::Bitmap;
  if (any(kMetafiles)) return TClipboardPicture::Metafile;
  for (const QString& f : formats)
    if (f.startsWith(QLatin1String("image/"))) return TClipboardPicture::Picture;
  return TClipboardPicture::None;
}
