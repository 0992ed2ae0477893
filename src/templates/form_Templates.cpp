/*
 * Hands theme work to the store and the functions of document/ThemeFiles.h, and turns the reports
 * they return into messages. readThemeFiles must come before writeThemeFiles, which takes its
 * folder from there.
 */
#include "templates/form_Templates.h"

#include "document/CheckedIni.h"
#include "document/ThemeFiles.h"
#include "platform/Messages.h"

namespace {
// A box lists this many lines; the debug window gets them all.
constexpr int kBoxLines = 30;
}  // namespace

TFormTemplate::TFormTemplate(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormTemplate"));
  setWindowTitle(QStringLiteral("Templates"));
}

TFormTemplate::~TFormTemplate() = default;

void TFormTemplate::buildStandardTheme() { m_store.buildStandardTheme(); }

void TFormTemplate::rebuildCurrentTheme(const TGFigure* figure) { m_store.rebuildCurrentTheme(figure); }

void TFormTemplate::readThemeFiles(const QString& folder) {
  // Set before the reading starts, so a file that fails to read does not change where the themes
  // are written.
  m_folder = folder;
  for (const TThemeFileReport& r : readThemeFolder(m_store, folder)) {
    // A file that cannot be read is skipped; the others are still read.
    if (!r.failure.isEmpty())
      debugWrite(m_debug, clRed, QStringLiteral("TFormTools.readIniFile \r\n") + r.failure);
    // Not an else: a report with both a failure and problem lines gets both messages.
    if (!r.problemLines.isEmpty()) {
      debugWrite(m_debug, clRed, problemLinesMessage(r.fileName, r.problemLines));
      showWarning(problemLinesMessage(r.fileName, r.problemLines, kBoxLines));
    }
  }
}

void TFormTemplate::writeThemeFiles() {
  // The :: is needed: the plain name would find this method, which takes no arguments.
  const QList<TThemeWriteFailure> failures = ::writeThemeFiles(m_store, m_folder);
  if (failures.isEmpty()) return;
  debugWrite(m_debug, clRed, themeWriteFailureMessage(failures));
  showError(themeWriteFailureMessage(failures));
}
