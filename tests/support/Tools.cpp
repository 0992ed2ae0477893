/*
 * Looks a program up on the PATH and asks apt-cache about its package only when that fails.
 */
#include "support/Tools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// Whether the package manager could install the package: it names a candidate version.
bool hasCandidate(const char* package) {
  const QString aptCache = QStandardPaths::findExecutable(QStringLiteral("apt-cache"));
  if (aptCache.isEmpty()) return false;
  QProcess p;
  p.start(aptCache, {QStringLiteral("policy"), QString::fromLatin1(package)});
  if (!p.waitForFinished(30000)) return false;
  const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Candidate:\\s*(\\S+)")).match(out);
  // A package apt knows but cannot install shows "(none)"; an unknown one prints no Candidate
  // line, so nothing matches.
  return m.hasMatch() && m.captured(1) != QLatin1String("(none)");
}

}  // namespace

TToolLookup findTool(const char* program, const char* package) {
  TToolLookup found;
  found.path = QStandardPaths::findExecutable(QString::fromLatin1(program));
  // Stays false for a program that was found, as the package query is then skipped.
  found.installable = found.path.isEmpty() && hasCandidate(package);
  return found;
}
