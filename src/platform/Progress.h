#pragma once
// Progress of long work behind one interface, installed the way message boxes are. The main
// window installs a progress window with a Cancel button, the command line one that prints a
// line per report, the tests a script; without one, work reports nothing and is never cancelled.
//
// Work goes through a meter, never through the interface directly: the meter turns (done, total)
// into at most one report per whole percent, so a phase makes at most 101 reports and the check
// per record is one integer compare.
//
//   TProgressMeter meter(QStringLiteral("Reading ") + fileName, file.size());
//   while (...) {
//     if (!meter.advanceTo(bytesConsumed)) break;   // the user cancelled
//     ...
//   }

#include <QString>
#include <QStringList>

#include <cstdio>
#include <limits>
#include <vector>

class TProgress {
 public:
  virtual ~TProgress() = default;
  // A phase of work begins; text says what ("Reading plot.fig"). Phases may nest.
  virtual void begin(const QString& text) = 0;
  // The phase is percent (0..100) done. False once the user cancelled it.
  virtual bool report(int percent) = 0;
  // The phase has ended, finished or cancelled.
  virtual void end() = 0;
};

// The process-wide progress service. Without an installed one, nothing is reported and nothing
// is ever cancelled.
TProgress& progress();
// Installs a service (not owned); nullptr goes back to the silent default. Returns the previous
// installation so that a scope can restore it.
TProgress* installProgress(TProgress* service);

// What a cancelled reading leaves in the figure's read-error text, and what a cancelled writing
// or printing leaves where its failure's reason goes. None of them is shown in a box.
inline constexpr char kReadingCancelled[] = "Reading cancelled";
inline constexpr char kWritingCancelled[] = "Writing cancelled";
inline constexpr char kPrintingCancelled[] = "Printing cancelled";
// True for any of the three.
bool isCancelledText(const QString& text);

// One phase of work as it goes: begins at construction with a report of 0 %, ends at finish()
// or destruction with a report of 100 % unless it was cancelled. Done beyond the total counts as
// the total; a total of 0 or less (unknown) reports only 0 % and 100 %.
class TProgressMeter {
 public:
  TProgressMeter(const QString& text, qint64 total);
  ~TProgressMeter();
  TProgressMeter(const TProgressMeter&) = delete;
  TProgressMeter& operator=(const TProgressMeter&) = delete;

  // The work done so far, in units of the total; false once the user cancelled.
  bool advanceTo(qint64 done) { return done < m_next ? !m_cancelled : step(done); }
  // More work done.
  bool advance(qint64 units) { return advanceTo(m_done += units); }
  bool cancelled() const { return m_cancelled; }
  // Reports 100 % unless cancelled, and ends the phase; nothing more is reported after it.
  void finish();

 private:
  static constexpr qint64 kNever = std::numeric_limits<qint64>::max();
  bool step(qint64 done);

  TProgress& m_progress;
  qint64 m_total;
  qint64 m_next = kNever;  // the done count that reaches the next whole percent
  qint64 m_done = 0;
  int m_percent = -1;      // the last percent reported
  bool m_cancelled = false;
  bool m_ended = false;
};

// Progress for work without a window: one line per report, "TEXT: N%", flushed at once. Names
// the work carries (absolute paths) can be shown as the user gave them.
class TStreamProgress : public TProgress {
 public:
  explicit TStreamProgress(FILE* stream) : m_stream(stream) {}
  // A phase's text that ends with path ends with shown instead.
  void showNameAs(const QString& path, const QString& shown);

  void begin(const QString& text) override;
  bool report(int percent) override;
  void end() override;

 private:
  FILE* m_stream;
  std::vector<std::pair<QString, QString>> m_names;
  QStringList m_texts;  // the phases begun and not ended, innermost last
};

// Installs a service for its lifetime and puts the previous installation back.
class TProgressScope {
 public:
  explicit TProgressScope(TProgress& service) : m_previous(installProgress(&service)) {}
  ~TProgressScope() { installProgress(m_previous); }
  TProgressScope(const TProgressScope&) = delete;
  TProgressScope& operator=(const TProgressScope&) = delete;

 private:
  TProgress* m_previous;
};
