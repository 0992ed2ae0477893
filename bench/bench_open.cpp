// Opening a figure of one million line vertices in the main window, as a user does: File > Open
// answered by the injectable file chooser, the figure read, the current theme rebuilt, the
// figure laid out at the current zoom and painted onto the window's back image (the end of
// layoutFigure). Offscreen, every box answered so that reading goes on.
// Target on the development machine: within 0.5 s.
//
// The figure is the comparison figure of ThreeCurves.h: three curves of 333 333 vertices in a
// frame of X 0..1 and Y 1000..1500.
//
//   bench_open --benchmark_counters_tabular=true
#include <QApplication>
#include <QScrollArea>

#include "MillionPoints.h"
#include "ThreeCurves.h"
#include "app/tools.h"

namespace {
const QString& millionVertexFile() {
  static const QString path = writeBenchFile(QStringLiteral("curves.fig"), threeCurveFigure());
  return path;
}

void BM_OpenMillionVertexFigure(benchmark::State& state) {
  const QString path = millionVertexFile();
  int vertices = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto form = std::make_unique<TFormTools>();
    form->ScrollBoxMain->resize(1300, 900);
    form->setOpenFilesChooser([&path](bool) { return QStringList{path}; });
    state.ResumeTiming();
    form->FileOpenClick();
    state.PauseTiming();
    vertices = 0;
    for (const auto& item : form->getFigure()->getItems())
      if (item && item->getClassName() == QLatin1String("TGLine")) vertices += static_cast<TGLine*>(item.get())->getPointCount();
    if (vertices < kThreeCurves * kVerticesPerCurve) state.SkipWithError("the figure does not hold the million vertices");
    form.reset();
    state.ResumeTiming();
  }
  state.counters["vertices"] = vertices;
  state.SetItemsProcessed(state.iterations() * kThreeCurves * kVerticesPerCurve);
}
BENCHMARK(BM_OpenMillionVertexFigure)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

int main(int argc, char** argv) {
  return runReadingBenchmarks<QApplication>(argc, argv);
}
