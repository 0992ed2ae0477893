// Reading and writing a FIG file of one million point records: one line of 1 000 000 vertices.
// Targets on the development machine: reading within 1.0 s, writing within 0.5 s, and at most
// 160 bytes of memory for every point the figure holds afterwards ("bytes_per_point").
#include "MillionPoints.h"

namespace {
BENCHMARK(BM_ReadMillionPoints)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WriteMillionPoints(benchmark::State& state) {
  TGFigure figure;
  figure.readFromFigFile(false, millionPointFile());
  const QString out = workDir().filePath(QStringLiteral("written.fig"));
  for (auto _ : state) {
    if (!figure.saveToFigFile(out)) state.SkipWithError("saving failed");
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_WriteMillionPoints)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

int main(int argc, char** argv) { return runReadingBenchmarks(argc, argv); }
