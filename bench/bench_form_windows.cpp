// The auxiliary windows under load (Release build):
//
// - BM_DebugWindowLines: a million trace lines written to the debug window and shown, as an
//   object that traces every vertex writes them. The lines wait in a queue and go into the text
//   box together; the box keeps the newest 100 000. Target: well under a microsecond a line
//   for the write, and the whole million shown within a few seconds.
// - BM_MagnifierMouseMove: one mouse move over a figure of one million line vertices with the
//   magnifier shown: the view moved and the read-out written, the paint left to the next turn
//   of the event loop. Target: microseconds, whatever the figure holds.
// - BM_MagnifierBurst: a burst of 20 moves and the one paint they cost.
//
//   bench_form_windows --benchmark_counters_tabular=true
#include <QApplication>

#include <cmath>

#include "BenchMain.h"
#include "app/form_Debug.h"
#include "app/form_ZoomIt.h"
#include "document/GFigure.h"
#include "objects/GLine.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kVertices = 1000000;

void BM_DebugWindowLines(benchmark::State& state) {
  TFormDebug window;
  window.show();
  const QString text = QStringLiteral("TGLine.addPoint : vertex %1 at x = 0.125 y = 0.5");
  for (auto _ : state) {
    for (int i = 0; i < kLines; ++i) window.writeLine(i % 100 ? clBlack : clRed, text.arg(i));
    window.flush();
    QCoreApplication::processEvents();
    state.PauseTiming();
    window.ToolButtonClearClick();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}

std::unique_ptr<TGFigure> makeFigure() {
  auto figure = std::make_unique<TGFigure>();
  TGFrame* frame = figure->getFrame();
  frame->setLimits(0, 1, 0, 1, frame->getZMin(), frame->getZMax());
  TGLine line;
  line.setStored(true);
  TGPoint p;
  p.setStored(true);
  for (int i = 0; i < kVertices; ++i) {
    const double X = double(i) / (kVertices - 1);
    p.setXY(X, 0.5 + 0.3 * std::sin(2 * 3.141592653589793 * 20 * X));
    line.addPoint(&p);
  }
  figure->addItem(&line);
  return figure;
}

// A shown magnifier that has painted the figure once.
struct TShownMagnifier {
  std::unique_ptr<TGFigure> figure = makeFigure();
  TFormZoomIt window;
  int move = 0;
  TShownMagnifier() {
    window.show();
    window.setFigure(figure.get());
    window.PaintBoxMainPaint();
  }
  void moveOn() { window.showAt(0.2 + (move++ % 600) * 0.001, 0.5, 0.06, 0.0868); }
};

void BM_MagnifierMouseMove(benchmark::State& state) {
  TShownMagnifier m;
  for (auto _ : state) {
    m.moveOn();
    benchmark::DoNotOptimize(m.window.positionText());
  }
  state.counters["paints"] = m.window.paintCount();
}

void BM_MagnifierBurst(benchmark::State& state) {
  TShownMagnifier m;
  for (auto _ : state) {
    for (int k = 0; k < 20; ++k) m.moveOn();
    QCoreApplication::processEvents();
  }
  state.counters["paints_per_burst"] =
      benchmark::Counter(m.window.paintCount() - 1.0, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_DebugWindowLines)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_MagnifierMouseMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MagnifierBurst)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QApplication>(argc, argv); }
