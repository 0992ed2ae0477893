// The one writer of every file: whole files replace the target, anything else leaves the target
// byte for byte and no stray file beside it, with the system's own reason.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include "platform/FileChecks.h"
#include "platform/SafeFile.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"

namespace {

class SafeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    target = dir.filePath(QStringLiteral("figure.fig"));
    writeFileBytes(target, "old contents\r\n");
  }
  QStringList entries() const { return folderEntries(dir.path()); }

  QTemporaryDir dir;
  QString target;
};

TEST_F(SafeFileTest, AWholeFileReplacesTheTargetOnlyAtCommit) {
  TSafeFile file(target);
  ASSERT_TRUE(file.open());
  EXPECT_TRUE(file.isOpen());
  ASSERT_TRUE(file.write(QByteArray("new ")));
  ASSERT_TRUE(file.write("contents", 8));
  // Until the commit the target holds what it held.
  EXPECT_EQ(readFileBytes(target), QByteArray("old contents\r\n"));
  ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
  EXPECT_EQ(readFileBytes(target), QByteArray("new contents"));
  EXPECT_EQ(entries(), QStringList{"figure.fig"});
  EXPECT_TRUE(file.errorString().isEmpty());
  EXPECT_FALSE(file.failed());
  // A committed file is done: nothing more is written.
  EXPECT_FALSE(file.write("more", 4));
  EXPECT_FALSE(file.commit());
  EXPECT_EQ(readFileBytes(target), QByteArray("new contents"));
}

TEST_F(SafeFileTest, ANewFileIsCreated) {
  const QString fresh = dir.filePath(QStringLiteral("fresh.ini"));
  TSafeFile file(fresh);
  ASSERT_TRUE(file.open());
  ASSERT_TRUE(file.write(QByteArray("[Handle]\n")));
  ASSERT_TRUE(file.commit());
  EXPECT_EQ(readFileBytes(fresh), QByteArray("[Handle]\n"));
}

// Whoever stops the writing, the target keeps its bytes and nothing is left beside it.
TEST_F(SafeFileTest, CancelAndTheEndOfAnUncommittedFileLeaveTheTargetAlone) {
  struct Case {
    const char* what;
    std::function<void(TSafeFile&)> stop;
    QString reason;
  };
  const Case cases[] = {
      {"cancel", [](TSafeFile& f) { f.cancel(); }, QStringLiteral("Cancelled")},
      {"cancel twice", [](TSafeFile& f) { f.cancel(); f.cancel(); }, QStringLiteral("Cancelled")},
      {"end without commit", [](TSafeFile&) {}, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      TSafeFile file(target);
      ASSERT_TRUE(file.open());
      ASSERT_TRUE(file.write(QByteArray(10000, 'x')));
      c.stop(file);
      if (!c.reason.isEmpty()) {
        EXPECT_TRUE(file.isCancelled());
        EXPECT_EQ(file.errorString(), c.reason);
        // Gone already, not only once the object ends.
        EXPECT_EQ(entries(), QStringList{"figure.fig"});
        EXPECT_FALSE(file.write("x", 1));
        EXPECT_FALSE(file.commit());
        EXPECT_EQ(file.failureText(), QStringLiteral("Cannot write file \"%1\": Cancelled").arg(target));
      }
    }
    EXPECT_EQ(readFileBytes(target), QByteArray("old contents\r\n"));
    EXPECT_EQ(entries(), QStringList{"figure.fig"});
  }
}

TEST_F(SafeFileTest, AFileThatCannotBeCreatedSaysWhy) {
  struct Case {
    const char* what;
    QString path;
    QString reason;
  };
  const Case cases[] = {
      {"no such folder", dir.filePath(QStringLiteral("no/such/folder/x.fig")), QStringLiteral("No such file or directory")},
      {"a folder", dir.path(), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TSafeFile file(c.path);
    EXPECT_FALSE(file.open());
    EXPECT_TRUE(file.failed());
    EXPECT_FALSE(file.errorString().isEmpty());
    if (!c.reason.isEmpty()) {
      EXPECT_TRUE(file.errorString().contains(c.reason)) << file.errorString().toStdString();
    }
    EXPECT_TRUE(file.failureText().startsWith(QStringLiteral("Cannot write file \"%1\": ").arg(c.path)));
    EXPECT_FALSE(file.write("x", 1));
    EXPECT_FALSE(file.commit());
  }
  EXPECT_EQ(readFileBytes(target), QByteArray("old contents\r\n"));
  EXPECT_EQ(entries(), QStringList{"figure.fig"});
}

TEST_F(SafeFileTest, CommitWithoutOpenFails) {
  TSafeFile file(target);
  EXPECT_FALSE(file.commit());
  EXPECT_FALSE(file.errorString().isEmpty());
  EXPECT_EQ(readFileBytes(target), QByteArray("old contents\r\n"));
}

// The disk fills up in the middle of a file: the write that does not fit fails with the
// system's reason, later writes and the commit fail too, and the target keeps its bytes.
TEST(SafeFileLimit, AWriteThatDoesNotFitFailsWithTheSystemsReason) {
  const QString dir = fileLimitFolder(QStringLiteral("SafeFile"));
  const QString target = dir + QStringLiteral("/figure.fig");
  writeFileBytes(target, "old contents\r\n");
  EXPECT_WRITES_FAIL_UNDER_LIMIT(4096, [&] {
    TSafeFile file(target);
    if (!file.open()) return false;
    // The first block fits; the second crosses the limit part of the way.
    if (!file.write(QByteArray(3000, 'a'))) return false;
    const bool second = file.write(QByteArray(3000, 'b'));
    const bool ok = !second && file.failed() && file.errorString() == QLatin1String("File too large") &&
                    !file.write(QByteArray("c")) && !file.commit();
    if (!ok) std::fprintf(stderr, "reason: %s\n", qPrintable(file.errorString()));
    return ok;
  }());
  EXPECT_EQ(readFileBytes(target), QByteArray("old contents\r\n"));
  EXPECT_EQ(folderEntries(dir), QStringList{"figure.fig"});
}

}  // namespace
