#pragma once
// TFormTemplate: the template editor of the main window. It owns the theme store for the whole
// run and keeps the theme folder the start chose, so that the themes go back to the files they
// came from whatever the figure directory becomes later. The main window offers no command that
// shows it: templates stay switched off, and the store only passes the theme files through
// every run. Problems are reported as the main window reports them: red lines in the debug
// window, one warning box a file with lines that could not be read, and one error box after a
// write naming every theme file that could not be written.

#include <QDialog>
#include <QString>

#include "document/ThemeStore.h"
#include "platform/Sinks.h"

class TGFigure;

class TFormTemplate : public QDialog {
  Q_OBJECT

 public:
  explicit TFormTemplate(QWidget* parent = nullptr);
  ~TFormTemplate() override;

  TThemeStore& store() { return m_store; }
  const TThemeStore& store() const { return m_store; }

  void setDebugWindow(TDebugSink* window) { m_debug = window; }

  void buildStandardTheme();
  void rebuildCurrentTheme(const TGFigure* figure);
  // Reads the theme files of the folder (absolute) and keeps it as the theme folder of the run.
  void readThemeFiles(const QString& folder);
  // Writes the themes back into the theme folder.
  void writeThemeFiles();
  const QString& themeFolder() const { return m_folder; }

 private:
  TThemeStore m_store;
  QString m_folder;
  TDebugSink* m_debug = nullptr;
};
