#pragma once
// Files for the tests of readers and writers: whole files read and written as bytes, and the
// things that are there under a file's name but are no regular file.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <sys/stat.h>

// The bytes of a file; "<unreadable>" when it cannot be read.
inline QByteArray readFileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

inline void writeFileBytes(const QString& path, const QByteArray& data) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(f.write(data), data.size());
}

// A FIFO, a folder and a link to /dev/zero in the folder, named fifo, folder and zero with the
// extension (".fig", ".ini"); none of them may be read as a document.
inline QStringList makeNonRegularFiles(const QDir& dir, const QString& extension) {
  const QString fifo = dir.filePath(QStringLiteral("fifo") + extension);
  const QString folder = dir.filePath(QStringLiteral("folder") + extension);
  const QString zero = dir.filePath(QStringLiteral("zero") + extension);
  EXPECT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  EXPECT_TRUE(QDir().mkpath(folder));
  EXPECT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
  return {fifo, folder, zero};
}
