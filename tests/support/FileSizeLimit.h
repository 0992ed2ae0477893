#pragma once
// Writers on a full disk, without a full disk: a child process limits the size of the files it
// may write (RLIMIT_FSIZE) and ignores SIGXFSZ, so that a write past the limit fails with "File
// too large" as a write to a full file system fails with "No space left on device". No root
// and no special file system are needed.
//
// The child is a gtest death test in the "threadsafe" style: the test program is started again
// and runs the test from its beginning up to the statement, so no thread of the parent is ever
// copied by fork (which the sanitizers and Qt's threads do not survive). Everything the test
// prepares before the statement is therefore made twice, the same way: prepare files in a
// folder whose name is fixed (fileLimitFolder), not in a new temporary one.
//
//   const QString dir = fileLimitFolder("FigWriter");  // empty, the same in both processes
//   ... write the old file ...
//   EXPECT_WRITES_FAIL_UNDER_LIMIT(4096, writer(dir + "/out.fig"));  // true when it answered failure
//   ... check the old file and the folder in the parent ...

#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

// Files of this process may grow to `bytes` at most; a write past it fails instead of raising
// SIGXFSZ.
inline void limitFileSize(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{bytes, bytes};
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
    std::fputs("setrlimit(RLIMIT_FSIZE) failed\n", stderr);
    std::_Exit(3);
  }
}

// An empty folder under the test output, named for the case, the same in the parent and in the
// death-test child.
inline QString fileLimitFolder(const QString& name) {
  const QString path = QStringLiteral(PLEXA_TEST_OUTPUT "/file-size-limit/") + name;
  QDir(path).removeRecursively();
  QDir().mkpath(path);
  return path;
}

// The names in the folder, sorted: what a failed write must leave there.
inline QStringList folderEntries(const QString& path) {
  return QDir(path).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                              QDir::Name);
}

// Runs the expression (true when the writer under test answered failure and did everything
// else the case asks; it may hold commas) in a child whose files may not grow past
// `limit` bytes. The child says on standard error what went wrong; the parent fails the test
// then.
#define EXPECT_WRITES_FAIL_UNDER_LIMIT(limit, ...)                            \
  do {                                                                        \
    GTEST_FLAG_SET(death_test_style, "threadsafe");                           \
    EXPECT_EXIT(                                                              \
        {                                                                     \
          limitFileSize(limit);                                               \
          const bool plexaFailedAsAsked = (__VA_ARGS__);                      \
          std::fflush(stderr);                                                \
          std::_Exit(plexaFailedAsAsked ? 0 : 1);                             \
        },                                                                    \
        ::testing::ExitedWithCode(0), "");                                    \
  } while (false)
