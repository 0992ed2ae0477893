#pragma once
// TFormDebug: the debug window. Every object that has it as its `debug` window appends its trace
// lines here, in black or in red for errors. It lives for the whole run; closing only hides it.
//
// Appending is cheap whatever the rate: lines wait in a queue and go into the text box together
// at the next turn of the event loop, and the box keeps only the newest maxLines() lines, which
// the tool bar then says. The text can be saved as plain or rich text, printed, and cleared.

#include <QString>
#include <QWidget>

#include <deque>
#include <memory>

#include "app/TextPane.h"
#include "platform/Sinks.h"

class QLabel;
class QPlainTextEdit;
class QTimer;

namespace Ui {
class TFormDebug;
}

class TFormDebug : public QWidget, public TDebugSink {
  Q_OBJECT

 public:
  explicit TFormDebug(QWidget* parent = nullptr);
  ~TFormDebug() override;

  void writeLine(TColor color, const QString& text) override;

  // Puts the waiting lines into the text box now.
  void flush();
  // The text as the box holds it, waiting lines included, one line a row.
  QString text();
  // The lines with their colours, waiting lines included.
  std::vector<TTextLine> lines();
  int maxLines() const { return m_maxLines; }
  // At least 1; lines beyond it are dropped from the top.
  void setMaxLines(int count);
  // Lines written since the last Clear that are no longer kept.
  qint64 droppedLines() const { return m_dropped; }

  // "Save": plain text with the first filter, rich text with the second.
  void ToolButtonSaveClick();
  // "Print": the print dialog, then one job "PLEXA Debug File" with the copies asked for.
  void ToolButtonPrintClick();
  // "Clear": empties the text.
  void ToolButtonClearClick();

  QPlainTextEdit* editor() const;
  QLabel* keptLabel() const;

 private:
  void showKept();

  std::unique_ptr<Ui::TFormDebug> ui;
  std::deque<TTextLine> m_pending;
  QTimer* m_flushTimer = nullptr;
  int m_maxLines = 100000;
  qint64 m_written = 0;
  qint64 m_dropped = 0;
};
