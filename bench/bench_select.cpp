// A click that selects: the figure's selectAt on a figure of one million line vertices, as the
// main window calls it for every selecting click. Target on the development machine: within
// 50 ms a click (Release build).
//
// - BM_SelectAt: the hit test alone (no canvas): the items' highlighted rectangles, the
//   nearest vertex of every line, the reach check.
// - BM_SelectAtOnImage: the whole click on the screen's back image: the previous selection
//   drawn back in its own colour, the hit test, the rubber box in pmNot and the new selection
//   highlighted. Every click lands on a line, so both lines are redrawn each time.
//
// Cases: one line of 1 000 000 vertices, and 1 000 lines of 1 000 vertices.
//
//   bench_select --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <QGuiApplication>
#include <QImage>

#include <cmath>
#include <memory>

#include "document/GFigure.h"
#include "objects/GLine.h"
#include "platform/QPainterCanvas.h"
#include "platform/Screen.h"

namespace {

constexpr int kVertices = 1000000;
constexpr double kPi = 3.141592653589793;

// A figure at 100 %: world 0..1 on both axes over the frame (110, 110)-(1010, 760) of an
// 1100 x 850 surface, holding `lines` curves that share the vertices between them.
std::unique_ptr<TGFigure> makeFigure(int lines) {
  auto figure = std::make_unique<TGFigure>();
  TGFrame* frame = figure->getFrame();
  frame->setXMin(0);
  frame->setXMax(1);
  frame->setYMin(0);
  frame->setYMax(1);
  figure->setFrameRect(110, 1010, 760, 110);
  figure->setZoom(1);
  const int perLine = kVertices / lines;
  TGPoint p;
  p.setStored(true);
  for (int k = 0; k < lines; ++k) {
    TGLine line;
    line.setStored(true);
    line.setColor(0x00802000);
    const double shift = lines > 1 ? 0.9 * k / (lines - 1) : 0;
    for (int i = 0; i < perLine; ++i) {
      const double X = double(i) / (perLine - 1);
      p.setXY(X, 0.05 + shift * 0.9 + 0.04 * std::sin(2 * kPi * 10 * X));
      line.addPoint(&p);
    }
    figure->addItem(&line);
  }
  // The pixels as the last paint left them.
  figure->updateLineLimits();
  figure->computeAllPixels();
  return figure;
}

// Two clicks on the first curve, one after the other, so that each click replaces a selection.
constexpr int kClicks[2][2] = {{335, 727}, {785, 727}};

void BM_SelectAt(benchmark::State& state) {
  auto figure = makeFigure(static_cast<int>(state.range(0)));
  int i = 0;
  for (auto _ : state) {
    figure->selectAt(nullptr, kClicks[i][0], kClicks[i][1]);
    benchmark::DoNotOptimize(figure->getSelected());
    i = 1 - i;
  }
  state.counters["selected"] = figure->getSelected() ? 1 : 0;
  state.SetItemsProcessed(state.iterations() * kVertices);
}

void BM_SelectAtOnImage(benchmark::State& state) {
  auto figure = makeFigure(static_cast<int>(state.range(0)));
  QImage image(1100, 850, QImage::Format_RGB32);
  image.fill(Qt::white);
  TQPainterCanvas canvas(&image, 96);
  figure->setTarget(&canvas);
  figure->drawIt(2, false, {10, 10, 1090, 840});
  int i = 0;
  for (auto _ : state) {
    figure->selectAt(nullptr, kClicks[i][0], kClicks[i][1]);
    benchmark::DoNotOptimize(figure->getSelected());
    i = 1 - i;
  }
  state.counters["selected"] = figure->getSelected() ? 1 : 0;
  state.SetItemsProcessed(state.iterations() * kVertices);
  figure->setTarget(nullptr);
}

BENCHMARK(BM_SelectAt)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAtOnImage)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
