/*
 * Open, short write and failed commit share one path, which reads the reason for error before
 * cancelWriting drops the file.
 */
#include "platform/WholeFile.h"

#include <QSaveFile>

bool writeWholeFile(const QString& fileName, const QByteArray& bytes, QString* error) {
  QSaveFile file(fileName);
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
  if (error) *error = QStringLiteral("Cannot write file \"%1\": %2").arg(fileName, file.errorString());
  file.cancelWriting();
  return false;
}
