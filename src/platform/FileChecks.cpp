/*
 * Judges a name by its file-system entry alone, without opening it.
 */
#include "platform/FileChecks.h"

#include <QFileInfo>

bool isNonRegularFile(const QString& fileName) {
  const QFileInfo info(fileName);
  return info.exists() && !info.isFile();
}

QString nonRegularFileReason() { return QStringLiteral("not a regular file"); }

QString nonRegularFileRefusal(const QString& fileName) {
  if (!isNonRegularFile(fileName)) return QString();
  // Both places are filled in one pass, so a name containing %2 stays intact.
  return QStringLiteral("Cannot open file \"%1\": %2").arg(fileName, nonRegularFileReason());
}
