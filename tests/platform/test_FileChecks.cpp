// The check every reader makes before it opens a file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "platform/FileChecks.h"
#include "support/TestFiles.h"

namespace {

// A missing name passes the check, so its failure is left to the open call that follows. An empty
// refusal means the file may be opened.
TEST(FileChecks, OnlyRegularFilesAndMissingNamesMayBeOpened) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString regular = dir.filePath("figure.fig");
  {
    QFile f(regular);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("000END\r\n");
  }
  // The helper's list has a fixed order: FIFO, folder, link to /dev/zero. The references below
  // point into it, so it must outlive them.
  const QStringList nonRegular = makeNonRegularFiles(QDir(dir.path()), QStringLiteral(".fig"));
  const QString& fifo = nonRegular[0];
  const QString& folder = nonRegular[1];
  const QString& zero = nonRegular[2];
  const QString linkToRegular = dir.filePath("link.fig");
  // Links are judged by their target: this one is accepted, while the one leading to a device is
  // refused.
  ASSERT_TRUE(QFile::link(regular, linkToRegular));

  struct Case {
    QString path;
    bool refused;
  };
  const Case cases[] = {{regular, false}, {linkToRegular, false}, {dir.filePath("missing.fig"), false},
                        {fifo, true},     {folder, true},         {zero, true},
                        {QStringLiteral("/dev/null"), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const QString refusal = nonRegularFileRefusal(c.path);
    if (c.refused)
      EXPECT_EQ(refusal, QStringLiteral("Cannot open file \"%1\": not a regular file").arg(c.path));
    else
      EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
  }
}

}  // namespace
