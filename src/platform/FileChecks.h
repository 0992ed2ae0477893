#pragma once
// The checks every reader makes before it opens a file. A device, FIFO, socket or folder (also
// behind a link) is never a document: reading /dev/zero would never end and a FIFO would wait for
// a writer forever, so it is refused before it is opened.

#include <QString>

// True for a device, FIFO, socket or folder under the name (also behind a link): something there
// that is no regular file. False for a regular file and for a name with nothing behind it.
bool isNonRegularFile(const QString& fileName);
// The reason every refusal gives: "not a regular file".
QString nonRegularFileReason();

// Empty when the file may be opened for reading: a regular file, or a name with nothing behind
// it (the reader's own open then reports it missing). Otherwise the refusal
// "Cannot open file "NAME": not a regular file".
QString nonRegularFileRefusal(const QString& fileName);
