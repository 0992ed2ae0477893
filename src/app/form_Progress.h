#pragma once
// TFormProgress: the progress window of long reads, writes, pictures and printing. It is the
// progress service the main window installs (platform/Progress.h): a label with what is being
// done, a bar from 0 to 100 and a Cancel button. It shows only once a piece of work has lasted
// the delay, modal to the whole program; while it is up each report lets events through, so the
// button works and the windows repaint. CancelBtn, Escape and the close box cancel; the window
// closes when the work ends.

#include <QDialog>
#include <QElapsedTimer>
#include <QStringList>

#include <memory>

#include "platform/Progress.h"

class QCloseEvent;

namespace Ui {
class TFormProgress;
}

class TFormProgress : public QDialog, public TProgress {
  Q_OBJECT

 public:
  explicit TFormProgress(QWidget* parent = nullptr);
  ~TFormProgress() override;

  // Phases may nest; the window belongs to the outermost, the label to the innermost.
  void begin(const QString& text) override;
  bool report(int percent) override;
  void end() override;

  // How long work runs, in milliseconds, before the window shows; 500 unless set.
  void setDelay(int milliseconds) { m_delay = milliseconds; }
  int delay() const { return m_delay; }
  // Between the outermost begin and its end.
  bool isWorking() const { return m_depth > 0; }
  // The user cancelled the work under way.
  bool isCancelled() const { return m_cancelled; }

  void CancelBtnClick();

 signals:
  // The outermost phase has ended and the window is gone.
  void workEnded();

 protected:
  // Escape cancels the work; the window stays until the work has ended.
  void reject() override;
  // So does the close box.
  void closeEvent(QCloseEvent* event) override;

 private:
  std::unique_ptr<Ui::TFormProgress> ui;
  int m_depth = 0;
  QStringList m_texts;  // of the phases begun and not ended, innermost last
  bool m_cancelled = false;
  int m_delay = 500;
  QElapsedTimer m_clock;
};
