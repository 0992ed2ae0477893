#include "platform/FileChecks.h"

#include <QFileInfo>

QString nonRegularFileRefusal(const QString& fileName) {
  const QFileInfo info(fileName);
  if (!info.exists() || info.isFile()) return QString();
  return QStringLiteral("Cannot open file \"%1\": not a regular file").arg(fileName);
}
