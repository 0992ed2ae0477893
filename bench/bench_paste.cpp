// Pasting a spreadsheet column of one million rows: the text read into rows, the rows pasted as
// symbols or as the vertices of one line (one step), and that step undone and redone. Each grows
// linearly with the rows; the 100 000-row case shows it against the million.
//
//   bench_paste --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <QGuiApplication>

#include "document/ClipboardTable.h"
#include "document/GFigure.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"
#include "platform/Screen.h"

namespace {

QString columnText(int rows) {
  QString text = QStringLiteral("T / K\tx(B)\n");
  text.reserve(rows * 24);
  for (int i = 0; i < rows; ++i) text += QString::number(300 + i * 0.001, 'f', 3) + QStringLiteral("\t0.25\n");
  return text;
}

void BM_ReadClipboardTable(benchmark::State& state) {
  const QString text = columnText(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(readClipboardTable(text).rows.size());
  state.counters["rows/s"] = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PasteRows(benchmark::State& state) {
  const TClipboardTable table = readClipboardTable(columnText(int(state.range(0))));
  if (table.rows.size() != std::size_t(state.range(0))) state.SkipWithError("the column did not read whole");
  const bool asLine = state.range(1) != 0;
  for (auto _ : state) {
    TGFigure figure;
    if (asLine) figure.pasteRowsAsLine(table, TGLine());
    else figure.pasteRowsAsSymbols(table, TGSymbol());
    figure.undo();
    figure.redo();
    benchmark::DoNotOptimize(figure.getItemCount());
  }
  state.counters["rows/s"] = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_ReadClipboardTable)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteRows)->Args({100000, 0})->Args({1000000, 0})->Args({1000000, 1})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
