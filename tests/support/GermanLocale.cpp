/*
 * Compiles a German locale with localedef into a temporary folder, points the C library there
 * through LOCPATH, and switches the C and Qt default locales while a TGermanLocale lives. The
 * constructor notes the previous locales first and the destructor sets them again. Objects created
 * later in the same program share the compiled folder.
 */
#include "support/GermanLocale.h"

#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <cstdlib>
#include <memory>

namespace {

constexpr const char* kLocale = "de_DE.UTF-8";

// The folder holding the compiled locale, or why there is none; made on first use.
const QString& compiledLocaleFolder(QString* reason) {
  static std::unique_ptr<QTemporaryDir> folder;
  static QString failure;
  static bool tried = false;
  static QString path;
  // Set before the attempt, so a failure is remembered too: later calls get the same reason and an
  // empty path without running localedef again.
  if (!tried) {
    tried = true;
    folder = std::make_unique<QTemporaryDir>();
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"),
                    {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
                     folder->filePath(QString::fromLatin1(kLocale))});
    if (!localedef.waitForFinished(60000) || localedef.exitStatus() != QProcess::NormalExit ||
        localedef.exitCode() > 1)  // 1: compiled with warnings
      failure = QStringLiteral("localedef could not compile de_DE (install the locales package): ") +
                QString::fromLocal8Bit(localedef.readAllStandardError());
    else
      path = folder->path();
  }
  if (reason) *reason = failure;
  return path;
}

}  // namespace

TGermanLocale::TGermanLocale() : m_previousDefault(QLocale()) {
  const char* all = std::setlocale(LC_ALL, nullptr);
  // Copied, because a later setlocale call may overwrite the returned text.
  m_previousAll = all ? all : "C";
  const QString& folder = compiledLocaleFolder(&m_reason);
  if (folder.isEmpty()) return;
  // Must precede setlocale, which searches this folder for the locale.
  qputenv("LOCPATH", folder.toLocal8Bit());
  if (!std::setlocale(LC_ALL, kLocale)) {
    m_reason = QStringLiteral("setlocale refused the compiled de_DE.UTF-8");
    qunsetenv("LOCPATH");
    return;
  }
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  m_active = true;
}

TGermanLocale::~TGermanLocale() {
  std::setlocale(LC_ALL, m_previousAll.c_str());
  qunsetenv("LOCPATH");
  QLocale::setDefault(m_previousDefault);
}
