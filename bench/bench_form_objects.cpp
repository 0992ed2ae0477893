// The object browser on a figure of 100 calculated lines of 1 000 vertices each and one line of
// a million vertices, as View > Objects opens it.
//
// - BM_BuildTree: setup (the whole tree built, the root opened) on a fresh browser.
// - BM_ExpandMillionLine: the million-vertex line's first expansion (its vertex nodes made) and
//   a scroll to its last vertex, on a browser set up before the timing.
// - BM_FilterAll: the filter box given a text that one vertex matches (every vertex node's text
//   of the 1 000-vertex lines is read), then cleared.
//
//   bench_form_objects --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTreeView>

#include <memory>

#include "BenchMain.h"
#include "dialogs/ObjectTree.h"
#include "dialogs/form_Objects.h"
#include "document/GFigure.h"
#include "objects/GLine.h"

namespace {

constexpr int kLines = 100;
constexpr int kVertices = 1000;
constexpr int kMillion = 1000000;

void addCurve(TGFigure& fig, int vertices, double offset) {
  TGLine line;
  line.setName(QStringLiteral("calculated curve"));
  line.setStored(true);
  TGPoint p;
  p.setStored(true);
  for (int i = 0; i < vertices; ++i) {
    p.setXY(double(i) / vertices, offset + 1e-6 * i);
    line.addPoint(&p);
  }
  fig.addItem(&line);
}

TGFigure& figure() {
  static TGFigure* fig = [] {
    auto* f = new TGFigure();
    for (int i = 0; i < kLines; ++i) addCurve(*f, kVertices, 0.01 * i);
    addCurve(*f, kMillion, 0.5);
    return f;
  }();
  return *fig;
}

void setUp(TFormObjects& browser) {
  TGFigure& fig = figure();
  browser.setFigure(&fig);
  browser.setup(&fig.getItems(), fig.getFrame(), nullptr, nullptr, fig.getLegend());
}

void BM_BuildTree(benchmark::State& state) {
  figure();
  for (auto _ : state) {
    TFormObjects browser;
    setUp(browser);
    benchmark::DoNotOptimize(browser.treeModel()->rowCount());
  }
  state.counters["vertices"] = double(kLines) * kVertices + kMillion;
}

void BM_ExpandMillionLine(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto browser = std::make_unique<TFormObjects>();
    setUp(*browser);
    const QModelIndex lines = browser->groupNode(QStringLiteral("Lines"));
    const QModelIndex big = browser->treeModel()->index(kLines, 0, lines);
    browser->selectNode(big);
    state.ResumeTiming();
    browser->PopupExpandClick();
    browser->selectNode(browser->treeModel()->index(kMillion - 1, 0, big));
    benchmark::DoNotOptimize(browser->treeModel()->rowCount(big));
    state.PauseTiming();
    browser.reset();
    state.ResumeTiming();
  }
}

void BM_FilterAll(benchmark::State& state) {
  TFormObjects browser;
  setUp(browser);
  int shown = 0;
  for (auto _ : state) {
    browser.filterEdit()->setText(QStringLiteral("Y = 0.000999"));
    const QAbstractItemModel* tree = browser.treeView()->model();
    const QModelIndex root = tree->index(0, 0);
    shown = tree->rowCount(tree->index(0, 0, root));
    browser.filterEdit()->setText(QString());
  }
  // The one line whose vertex matches.
  state.counters["lines shown"] = shown;
}

}  // namespace

BENCHMARK(BM_BuildTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandMillionLine)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FilterAll)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) { return runBenchmarks<QApplication>(argc, argv); }
