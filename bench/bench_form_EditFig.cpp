// The FIG text editor on a figure of a million line vertices: three curves, the text written by
// `plexa --convert IN OUT.fig`. Times loading the text into the editor without and with the
// record codes coloured, colouring alone (the ranges of every line), and the check and apply of
// Close and Save (the text read into a figure of its own and put in place as one step).
// Counters: heap_mb, the heap the editor (or figure) holds after the work; peak_rss_mb, the
// process's peak so far (run one benchmark per process for its own peak).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>
#include <sys/resource.h>

#include <memory>

#include "BenchMain.h"
#include "ThreeCurves.h"
#include "dialogs/FigHighlight.h"
#include "dialogs/form_EditFig.h"
#include "document/FigTextReading.h"
#include "document/FigureTools.h"
#include "document/GFigure.h"

namespace {

QTemporaryDir& workDir() {
  static QTemporaryDir dir;
  return dir;
}

// The converted text, written once.
const QString& convertedText() {
  static const QString path = [] {
    const QString in = workDir().filePath(QStringLiteral("big.fig"));
    QFile f(in);
    f.open(QIODevice::WriteOnly);
    f.write(threeCurveFigure());
    f.close();
    const QString out = workDir().filePath(QStringLiteral("converted.fig"));
    convertFigure(in, out, 100);
    return out;
  }();
  return path;
}

// Allocated from the heap and in mapped blocks (a long text's buffer is one of those).
double heapMegabytes() {
  const struct mallinfo2 m = mallinfo2();
  return double(m.uordblks + m.hblkhd) / (1 << 20);
}
double peakRssMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024;
}

// Times work on what make() gives afresh each iteration; reports the heap it then holds.
template <class Make, class Work>
void timeHolding(benchmark::State& state, Make make, Work work) {
  double heap = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto held = make();
    malloc_trim(0);
    const double before = heapMegabytes();
    state.ResumeTiming();
    work(*held);
    state.PauseTiming();
    heap = heapMegabytes() - before;
    held.reset();
    state.ResumeTiming();
  }
  state.counters["heap_mb"] = heap;
  state.counters["peak_rss_mb"] = peakRssMegabytes();
}

void loadInto(benchmark::State& state, bool highlight) {
  const QString file = convertedText();
  timeHolding(
      state,
      [highlight] {
        auto editor = std::make_unique<TFormEditFig>();
        if (highlight) editor->findChild<QAction*>(QStringLiteral("OptionsHighlight"))->trigger();
        return editor;
      },
      [&](TFormEditFig& editor) {
        if (!editor.loadText(file)) state.SkipWithError("the text was not loaded");
      });
}

void BM_LoadFigText(benchmark::State& state) { loadInto(state, false); }
BENCHMARK(BM_LoadFigText)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadAndHighlightFigText(benchmark::State& state) { loadInto(state, true); }
BENCHMARK(BM_LoadAndHighlightFigText)->Unit(benchmark::kMillisecond)->Iterations(3);

// The colouring alone: the ranges of every line of the text.
void BM_HighlightRanges(benchmark::State& state) {
  QFile f(convertedText());
  f.open(QIODevice::ReadOnly);
  const QString text = QString::fromLatin1(f.readAll());
  const QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'));
  std::size_t ranges = 0;
  for (auto _ : state) {
    ranges = 0;
    for (const QStringView line : lines) ranges += figHighlightRanges(line).size();
    benchmark::DoNotOptimize(ranges);
  }
  state.counters["lines"] = double(lines.size());
  state.counters["ranges"] = double(ranges);
  // The making of the text and the text alone: the floor under the other peaks.
  state.counters["peak_rss_mb"] = peakRssMegabytes();
}
BENCHMARK(BM_HighlightRanges)->Unit(benchmark::kMillisecond)->Iterations(3);

// Close and Save of an edited text: read as the figure's file, then put in place.
void BM_CheckAndApplyFigText(benchmark::State& state) {
  TFormEditFig editor;
  editor.loadText(convertedText());
  const QString text = editor.text();
  timeHolding(
      state, [] { return std::make_unique<TGFigure>(); },
      [&](TGFigure& figure) {
        TFigTextReading reading = readFigText(text, figure);
        if (!reading.isClean()) state.SkipWithError("the text did not read cleanly");
        figure.replaceContentBy(*reading.figure, QStringLiteral("Fig file"));
      });
}
BENCHMARK(BM_CheckAndApplyFigText)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // As the command line answers: reading goes on at every question.
  TConsoleMessages console;
  installMessageBoxes(&console);
  const int status = runBenchmarks<QApplication>(argc, argv);
  installMessageBoxes(nullptr);
  return status;
}
