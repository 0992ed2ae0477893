// The undo history on a figure of one line of 1 000 000 vertices, a hundred symbols and a label:
//
// - BM_Do and BM_UndoRedo: each kind of step done once (the command, as the window runs it on
//   the model) against its Undo and Redo, with the memory the step holds ("step_bytes"). A step
//   of one object stays under 1 ms; none costs more than doing it.
// - BM_HundredMixedSteps: a hundred steps of the ordinary kinds one after another, all undone
//   and all redone, with what the history then holds ("history_bytes") and the most heap held
//   over the figure's own between two steps ("heap_between_steps"; what a command takes while it
//   runs, such as the vertex values a line edit compares afterwards, is not seen here).
// - BM_ScaleChanges: twenty Change Scale steps of X and Y, each holding the old coordinates
//   (8 bytes each, 16 MB a step): how many the byte budget keeps ("kept_steps").
//
//   bench_undo --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "MillionPoints.h"
#include "document/FrameStep.h"
#include "document/LegendStep.h"
#include "document/ScaleChange.h"
#include "objects/GLabel.h"
#include "objects/GLegend.h"
#include "objects/GSymbol.h"

namespace {

// The figure of the benchmark: read once from the million-point file, then a hundred symbols, a
// label, a legend of two rows and a copy of one symbol on the clipboard; limits of 0..1000.
TGFigure& millionFigure() {
  static TGFigure* figure = [] {
    auto* f = new TGFigure;
    f->readFromFigFile(false, millionPointFile());
    f->getFrame()->setXMin(0);
    f->getFrame()->setXMax(1000);
    f->getFrame()->setYMin(0);
    f->getFrame()->setYMax(1);
    for (int i = 0; i < 100; ++i) {
      TGSymbol s;
      s.setXY(i * 10.0, 0.25);
      s.setStored(true);
      f->addItem(&s);
    }
    TGLabel label;
    label.setText(QStringLiteral("liquidus"));
    label.setXY(500, 0.75);
    label.setStored(true);
    f->addItem(&label);
    f->getLegend()->addItem(3, 12, 0x0000FF, QStringLiteral("Si"));
    f->getLegend()->addItem(5, 12, 0xFF0000, QStringLiteral("Al"));
    f->addToClipboard(f->getItem(2));
    return f;
  }();
  return *figure;
}

TGLine& millionLine(TGFigure& f) { return static_cast<TGLine&>(*f.getItem(1)); }
TGSymbol& symbol(TGFigure& f, int i) { return static_cast<TGSymbol&>(*f.getItem(2 + i)); }

enum TKind { EditLook, Move, AddSymbol, Delete, Paste, EditLegend, Frame, Zoom, MoveLine, kKinds };
const char* const kKindNames[] = {"Edit Line (look)", "Move (symbol)", "Add Symbol", "Delete", "Paste",
                                  "Edit Legend",      "Frame and Scale", "Zoom In on Region", "Move (the line)"};

// Runs one command of the kind on the figure, as the window does; n varies what it sets.
void runCommand(TGFigure& f, int kind, int n) {
  switch (kind) {
    case EditLook:
      f.saveForUndo(&millionLine(f));
      millionLine(f).setColor(TColor(0x010101 * (n % 200 + 1)));
      f.commitUndo(QStringLiteral("Edit Line"));
      break;
    case Move: f.moveItem(&symbol(f, n % 100), 0.5, 0.001); break;
    case AddSymbol: {
      TGSymbol s;
      s.setXY(n, 0.5);
      s.setStored(true);
      f.saveForUndo(nullptr);
      f.addItem(&s);
      f.commitUndo(QStringLiteral("Add Symbol"));
      break;
    }
    case Delete: f.deleteItems({f.getItem(f.getItemCount())}, QStringLiteral("Delete")); break;
    case Paste:
      f.setClipboardPosition(n, 0.6);
      f.clipboardToDrawList();
      break;
    case EditLegend: {
      TGLegend edited;
      edited.assign(f.getLegend());
      edited.setShowBorder(!f.getLegend()->isShowBorder());
      editFigureLegend(f, edited, QStringLiteral("Edit Legend"));
      break;
    }
    case Frame: {
      auto step = std::make_unique<TFrameStep>(QStringLiteral("Frame and Scale"), f, TFrameStep::TScope::CartesianFrame);
      f.getFrame()->setXTitle(QStringLiteral("T %1").arg(n));
      if (step->changes(f)) f.getHistory().record(std::move(step));
      break;
    }
    case Zoom:
      if (!f.zoomToRegion(100, 0.1, 900, 0.9)) f.zoomOut();
      break;
    case MoveLine: f.moveItem(&millionLine(f), 0.25, 0.0); break;
    default: break;
  }
}

void BM_Do(benchmark::State& state) {
  TGFigure& f = millionFigure();
  const int kind = int(state.range(0));
  state.SetLabel(kKindNames[kind]);
  int n = 0;
  std::size_t bytes = 0;
  f.clearUndo();
  for (auto _ : state) {
    runCommand(f, kind, n++);
    state.PauseTiming();
    if (f.getHistory().undoCount() != 1) {
      state.SkipWithError("the command recorded no step");
      break;
    }
    bytes = f.getHistory().bytes();
    // Back as it was, so that every round meets the same figure.
    f.undo();
    f.clearUndo();
    state.ResumeTiming();
  }
  state.counters["step_bytes"] = double(bytes);
}

void BM_UndoRedo(benchmark::State& state) {
  TGFigure& f = millionFigure();
  const int kind = int(state.range(0));
  state.SetLabel(kKindNames[kind]);
  f.clearUndo();
  runCommand(f, kind, 1);
  if (f.getHistory().undoCount() != 1) state.SkipWithError("the command recorded no step");
  const std::size_t bytes = f.getHistory().bytes();
  for (auto _ : state) {
    f.undo();
    f.redo();
  }
  f.undo();
  f.clearUndo();
  state.counters["step_bytes"] = double(bytes);
}

void BM_HundredMixedSteps(benchmark::State& state) {
  TGFigure& f = millionFigure();
  std::size_t history = 0, peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    f.clearUndo();
    malloc_trim(0);
    const std::size_t base = heapInUse();
    state.ResumeTiming();
    for (int n = 0; n < 100; ++n) {
      runCommand(f, n % MoveLine, n);
      peak = std::max(peak, heapInUse() - std::min(base, heapInUse()));
    }
    history = f.getHistory().bytes();
    while (f.undo()) peak = std::max(peak, heapInUse() - std::min(base, heapInUse()));
    while (f.redo()) peak = std::max(peak, heapInUse() - std::min(base, heapInUse()));
    state.PauseTiming();
    if (f.getHistory().undoCount() != 100) {
      state.SkipWithError("not every command recorded a step");
      break;
    }
    while (f.undo()) {
    }
    f.clearUndo();
    state.ResumeTiming();
  }
  state.counters["history_bytes"] = double(history);
  state.counters["heap_between_steps"] = double(peak);
}

void BM_ScaleChanges(benchmark::State& state) {
  TGFigure& f = millionFigure();
  int kept = 0;
  std::size_t history = 0;
  for (auto _ : state) {
    f.clearUndo();
    for (int n = 0; n < 20; ++n) {
      TScaleRequest request;
      request.x.factor = request.y.factor = n % 2 == 0 ? 2 : 0.5;
      changeScaleCommand(f, request);
    }
    kept = f.getHistory().undoCount();
    history = f.getHistory().bytes();
    state.PauseTiming();
    f.clearUndo();
    state.ResumeTiming();
  }
  state.counters["kept_steps"] = kept;
  state.counters["history_bytes"] = double(history);
}

}  // namespace

BENCHMARK(BM_Do)->DenseRange(0, kKinds - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoRedo)->DenseRange(0, kKinds - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HundredMixedSteps)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ScaleChanges)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) { return runReadingBenchmarks(argc, argv); }
