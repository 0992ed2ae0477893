#include "objects/PictureCache.h"

#include <QFileInfo>
#include <QImageReader>

#include "platform/FileChecks.h"

TPictureRead readPictureFile(const QString& fileName) {
  TPictureRead out;
  if (fileName.isEmpty() || !QFileInfo::exists(fileName)) return out;
  out.status = TPictureRead::Unreadable;
  if (isNonRegularFile(fileName)) {
    out.reason = nonRegularFileReason();
    return out;
  }
  // Qt's own default is lower than a picture of 8000 x 8000 needs; the limit is set on every
  // read so that it holds whoever else reads images in the process.
  QImageReader::setAllocationLimit(kPictureAllocationLimitMB);
  QImageReader reader(fileName);
  reader.setAutoTransform(false);
  const QSize claimed = reader.size();
  QImage image = reader.read();
  if (image.isNull()) {
    // The decoders' own word for a picture over the limit says nothing of the size.
    const double bytes = 4.0 * claimed.width() * claimed.height();
    if (claimed.isValid() && bytes > kPictureAllocationLimitMB * 1024.0 * 1024.0)
      out.reason = QStringLiteral("a picture of %1 x %2 pixels is larger than %3 MB")
                       .arg(claimed.width())
                       .arg(claimed.height())
                       .arg(kPictureAllocationLimitMB);
    else
      out.reason = reader.errorString();
    if (out.reason.isEmpty()) out.reason = QStringLiteral("not a picture");
    return out;
  }
  out.status = TPictureRead::Loaded;
  out.image = std::move(image);
  return out;
}

TPictureRead TPictureCache::load(const QString& fileName) {
  const QFileInfo info(fileName);
  // Missing files are not kept: one may appear at any moment, and asking costs nothing.
  if (fileName.isEmpty() || !info.exists()) return TPictureRead{};
  const QString key = info.canonicalFilePath();
  const QDateTime modified = info.lastModified();
  const auto found = m_entries.constFind(key);
  if (found != m_entries.constEnd() && found->modified == modified) return found->read;
  TPictureRead read = readPictureFile(fileName);
  m_entries.insert(key, TEntry{modified, read});
  return read;
}
