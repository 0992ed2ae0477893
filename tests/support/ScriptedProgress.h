#pragma once
// A scripted progress for the tests, installed like the scripted message boxes: every phase is
// recorded (its text, its reports, whether it ended) and a report answers Cancel when the script
// says so.
//
//   TScriptedProgressScope progress;                   // installs a script for this scope
//   progress->cancelAt(QStringLiteral("Reading "), 50);  // Cancel at the first report >= 50 %
//   ... code under test ...
//   EXPECT_EQ(progress->phase(0).reports.back(), 100);

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "platform/Progress.h"

class TScriptedProgress : public TProgress {
 public:
  struct TPhase {
    QString text;
    std::vector<int> reports;
    bool ended = false;
    bool cancelled = false;  // a report of it answered Cancel
  };

  void begin(const QString& text) override {
    m_phases.push_back({text, {}, false, false});
    m_open.push_back(int(m_phases.size()) - 1);
  }
  bool report(int percent) override {
    if (m_open.empty()) {
      ADD_FAILURE() << "a report outside a phase: " << percent;
      return true;
    }
    TPhase& phase = m_phases[std::size_t(m_open.back())];
    phase.reports.push_back(percent);
    if (onReport) onReport(phase.text, percent);
    if (!phase.cancelled && m_cancelIndex < 0 && !m_cancelText.isNull() && phase.text.startsWith(m_cancelText) &&
        percent >= m_cancelPercent) {
      m_cancelIndex = int(m_phases.size());
      phase.cancelled = true;
    }
    return !phase.cancelled;
  }
  void end() override {
    if (m_open.empty()) {
      ADD_FAILURE() << "an end outside a phase";
      return;
    }
    m_phases[std::size_t(m_open.back())].ended = true;
    m_open.pop_back();
  }

  // The first phase whose text begins with textStart is cancelled at its first report of at
  // least percent; once only.
  void cancelAt(const QString& textStart, int percent) {
    m_cancelText = textStart;
    m_cancelPercent = percent;
    m_cancelIndex = -1;
  }
  // Called with each report before it is answered.
  std::function<void(const QString& text, int percent)> onReport;

  const std::vector<TPhase>& phases() const { return m_phases; }
  int phaseCount() const { return int(m_phases.size()); }
  const TPhase& phase(int i) const {
    static const TPhase kNone;
    if (i < 0 || i >= phaseCount()) {
      ADD_FAILURE() << "no phase " << i << " of " << phaseCount();
      return kNone;
    }
    return m_phases[std::size_t(i)];
  }
  QStringList texts() const {
    QStringList out;
    for (const TPhase& p : m_phases) out << p.text;
    return out;
  }
  bool allEnded() const { return m_open.empty(); }
  bool anyCancelled() const {
    for (const TPhase& p : m_phases)
      if (p.cancelled) return true;
    return false;
  }
  void clear() {
    m_phases.clear();
    m_open.clear();
  }

 private:
  std::vector<TPhase> m_phases;
  std::vector<int> m_open;
  QString m_cancelText;
  int m_cancelPercent = 0;
  int m_cancelIndex = -1;
};

// Installs a script for its lifetime and puts the previous installation back.
class TScriptedProgressScope {
 public:
  TScriptedProgressScope() : m_scope(m_progress) {}
  TScriptedProgress& progress() { return m_progress; }
  TScriptedProgress* operator->() { return &m_progress; }

 private:
  TScriptedProgress m_progress;
  TProgressScope m_scope;
};

// Checks what every phase must keep to: it starts at 0 %, rises, ends at 100 % unless cancelled,
// makes at most 101 reports and is ended.
inline void expectWellFormedPhases(const TScriptedProgress& progress) {
  for (const TScriptedProgress::TPhase& p : progress.phases()) {
    SCOPED_TRACE(p.text.toStdString());
    ASSERT_FALSE(p.reports.empty());
    EXPECT_EQ(p.reports.front(), 0);
    EXPECT_LE(p.reports.size(), 101u);
    for (std::size_t i = 1; i < p.reports.size(); ++i) EXPECT_GT(p.reports[i], p.reports[i - 1]);
    if (!p.cancelled) {
      EXPECT_EQ(p.reports.back(), 100);
    }
    EXPECT_TRUE(p.ended);
  }
}
