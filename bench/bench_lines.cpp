// Lines are the bulk of a figure: a calculated phase diagram holds tens of thousands of
// vertices, large ones a million. These benchmarks crop such lines to the frame and draw them
// into a 1100 x 850 picture through the painter canvas, as every paint does, and report the
// memory a line holds per vertex.
//
//   bench_lines --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <QGuiApplication>
#include <QImage>

#include <malloc.h>

#include <cmath>
#include <memory>

#include "objects/GLine.h"
#include "platform/Numbers.h"
#include "platform/QPainterCanvas.h"
#include "platform/Screen.h"

namespace {

// The frame: world 0..1 on both axes onto these pixels of the picture.
constexpr int kX1 = 100, kX2 = 1000, kY1 = 50, kY2 = 800;
constexpr TRect kClip{kX1, kY1, kX2, kY2};

// A curve across the frame that leaves it above and below twenty times, like a liquidus with
// its neighbours cut off by the axes.
std::unique_ptr<TGLine> makeLine(int n) {
  auto line = std::make_unique<TGLine>();
  line->setColor(0x00802000);
  line->setWidth(0.35);
  TGPoint p;
  p.setStored(true);
  for (int i = 0; i < n; ++i) {
    const double X = double(i) / (n - 1);
    p.setXY(X, 0.5 + 0.6 * std::sin(2 * 3.141592653589793 * 10 * X));
    line->addPoint(&p);
  }
  return line;
}

// What the figure does before drawing: the frame's mapping of world positions onto pixels.
void computePixels(TGLine& line) { line.setPixelMapping(TPixelMapping{kX1, kY1, kX2, kY2, 0, 1, 0, 1}); }

std::size_t heapInUse() { return mallinfo2().uordblks; }

void BM_BuildLine(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  double bytes = 0;
  for (auto _ : state) {
    const std::size_t before = heapInUse();
    auto line = makeLine(n);
    bytes = double(heapInUse() - before) / n;
    benchmark::DoNotOptimize(line.get());
  }
  state.counters["bytes_per_vertex"] = bytes;
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_Crop(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto line = makeLine(n);
  for (auto _ : state) line->cropToLimits();
  state.counters["vertices_after_crop"] = line->getPointCount();
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_Draw(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto line = makeLine(n);
  line->cropToLimits();
  computePixels(*line);
  QImage image(1100, 850, QImage::Format_RGB32);
  image.fill(Qt::white);
  TQPainterCanvas canvas(&image, 96);
  line->setTarget(&canvas);
  for (auto _ : state) line->drawIt(2, false, kClip);
  state.SetItemsProcessed(state.iterations() * n);
}

// One paint of the line: crop, place the pixels, draw.
void BM_CropAndDraw(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::size_t before = heapInUse();
  auto line = makeLine(n);
  const double bytes = double(heapInUse() - before) / n;
  QImage image(1100, 850, QImage::Format_RGB32);
  image.fill(Qt::white);
  TQPainterCanvas canvas(&image, 96);
  line->setTarget(&canvas);
  for (auto _ : state) {
    line->setLimits(0, 0, 1, 1);
    line->cropToLimits();
    computePixels(*line);
    line->drawIt(2, false, kClip);
  }
  state.counters["bytes_per_vertex"] = bytes;
  state.counters["vertices_after_crop"] = line->getPointCount();
  state.SetItemsProcessed(state.iterations() * n);
}

// The same with the symbol shown every third vertex: a line of experimental-looking markers.
void BM_CropAndDrawWithSymbols(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto line = makeLine(n);
  line->setSymbolVisible(true);
  line->setSymbolKind(11);
  QImage image(1100, 850, QImage::Format_RGB32);
  image.fill(Qt::white);
  TQPainterCanvas canvas(&image, 96);
  line->setTarget(&canvas);
  for (auto _ : state) {
    line->cropToLimits();
    computePixels(*line);
    line->drawIt(2, false, kClip);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_BuildLine)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Crop)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CropAndDraw)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CropAndDrawWithSymbols)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
