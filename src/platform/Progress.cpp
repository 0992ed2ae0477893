/*
 * Hands progress reports from running work to the installed service and does the arithmetic that
 * thins them out. A meter binds the current service when it is constructed and keeps it, even if
 * another is installed meanwhile. After the first report, advanceTo() enters step() only once a
 * precomputed count is reached. The stream service keeps a stack of phase texts, so a report
 * prints under the innermost open phase.
 */
#include "platform/Progress.h"

#include <algorithm>

namespace {
class TSilentProgress final : public TProgress {
 public:
  void begin(const QString&) override {}
  bool report(int) override { return true; }
  void end() override {}
};

TSilentProgress g_silent;
TProgress* g_installed = nullptr;
}  // namespace

TProgress& progress() { return g_installed ? *g_installed : g_silent; }

TProgress* installProgress(TProgress* service) {
  TProgress* previous = g_installed;
  g_installed = service;
  return previous;
}

bool isCancelledText(const QString& text) {
  return text == QLatin1String(kReadingCancelled) || text == QLatin1String(kWritingCancelled) ||
         text == QLatin1String(kPrintingCancelled);
}

// =============================================================================================
// TProgressMeter

TProgressMeter::TProgressMeter(const QString& text, qint64 total) : m_progress(progress()), m_total(total) {
  m_progress.begin(text);
  // m_percent starts at -1, so this counts as a rise and sends the 0 % report.
  step(0);
}

TProgressMeter::~TProgressMeter() { finish(); }

bool TProgressMeter::step(qint64 done) {
  if (m_ended || m_cancelled) {
    // With the threshold out of reach, later advanceTo() calls end at their compare.
    m_next = kNever;
    return !m_cancelled;
  }
  // Dividing first keeps done * 100 from overflowing. With total 250, done 5 gives 0 * 100 + 500 /
  // 250 = 2 %, and m_next below becomes 2 * 3 + (50 * 3 + 99) / 100 = 8, the first count at 3 %.
  const int percent =
      m_total > 0 ? int(std::clamp<qint64>(std::max<qint64>(done, 0) / m_total * 100 +
                                               std::max<qint64>(done, 0) % m_total * 100 / m_total,
                                           0, 100))
                  : 0;
  if (percent > m_percent) {
    m_percent = percent;
    if (!m_progress.report(percent)) m_cancelled = true;
  }
  // The first count that makes the next whole percent: ceil((percent + 1) * total / 100).
  if (m_cancelled || m_total <= 0 || m_percent >= 100) {
    m_next = kNever;
  } else {
    const qint64 p = m_percent + 1;
    m_next = m_total / 100 * p + (m_total % 100 * p + 99) / 100;
  }
  return !m_cancelled;
}

void TProgressMeter::finish() {
  // The destructor comes here again after an explicit finish(); the flag keeps end() from being
  // called twice.
  if (m_ended) return;
  if (!m_cancelled && m_percent < 100) {
    m_percent = 100;
    if (!m_progress.report(100)) m_cancelled = true;
  }
  m_ended = true;
  m_next = kNever;
  m_progress.end();
}

// =============================================================================================
// TStreamProgress

void TStreamProgress::showNameAs(const QString& path, const QString& shown) {
  if (!path.isEmpty()) m_names.emplace_back(path, shown);
}

void TStreamProgress::begin(const QString& text) {
  // The longest name the text ends with is the file of the phase.
  const std::pair<QString, QString>* best = nullptr;
  for (const auto& name : m_names)
    if (text.endsWith(name.first) && (!best || name.first.size() > best->first.size())) best = &name;
  // With "/a/b.fig" shown as "b.fig", "Reading /a/b.fig" is kept as "Reading b.fig".
  m_texts.append(best ? text.left(text.size() - best->first.size()) + best->second : text);
}

bool TStreamProgress::report(int percent) {
  const QString line = (m_texts.isEmpty() ? QString() : m_texts.last()) + QStringLiteral(": ") +
                       QString::number(percent) + QStringLiteral("%\n");
  std::fputs(line.toLocal8Bit().constData(), m_stream);
  std::fflush(m_stream);
  return true;
}

void TStreamProgress::end() {
  if (!m_texts.isEmpty()) m_texts.removeLast();
}
