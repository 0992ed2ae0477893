#pragma once
// Writes a whole file at once: the bytes go into a new file beside the target, which takes the
// target's place only when everything was written, so a failed save leaves an older file whole.

#include <QByteArray>
#include <QString>

// False with "Cannot write file "NAME": REASON" in error when the file could not be written.
bool writeWholeFile(const QString& fileName, const QByteArray& bytes, QString* error = nullptr);
