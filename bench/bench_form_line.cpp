// The line dialog on a calculated curve of 100 000 vertices, as "Edit Line" opens it: the copy
// of the line, the tree rebuilt with the current point (in the middle of the curve) selected,
// expanded and scrolled to, and one "change selected point" on it. The tree is a view over the
// dialog's lines, so neither depends on the number of vertices beyond the copy.
//
// - BM_LineDialogOpen: setLine on a fresh dialog.
// - BM_LineDialogChangePoint: one typed X and "change selected point".
//
//   bench_form_line --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include <cmath>

#include "BenchMain.h"
#include "dialogs/form_line.h"
#include "objects/GLine.h"
#include "platform/Messages.h"

namespace {

constexpr int kVertices = 100000;
constexpr double kPi = 3.141592653589793;

// No box may stop a run: every message is answered with its first button.
class TSilentMessages : public TMessageBoxes {
 public:
  TMsgAnswer show(TMsgKind, const QString&, TMsgButtons) override { return TMsgAnswer::OK; }
};

void makeCurve(TGLine& line) {
  line.setName(QStringLiteral("calculated curve"));
  line.setStored(true);
  TGPoint p;
  p.setStored(true);
  for (int i = 0; i < kVertices; ++i) {
    const double X = double(i) / (kVertices - 1);
    p.setXY(X, 0.5 + 0.4 * std::sin(2 * kPi * 10 * X));
    line.addPoint(&p);
  }
  line.setCurrentPoint(line.getPoint(kVertices / 2));
}

void BM_LineDialogOpen(benchmark::State& state) {
  TGLine line;
  makeCurve(line);
  for (auto _ : state) {
    TFormLine form;
    form.setLine(&line);
    benchmark::DoNotOptimize(form.selectedNode());
  }
  state.SetItemsProcessed(state.iterations() * kVertices);
}

void BM_LineDialogChangePoint(benchmark::State& state) {
  TGLine line;
  makeCurve(line);
  TFormLine form;
  form.setLine(&line);
  auto* x = form.findChild<QLineEdit*>(QStringLiteral("EditX"));
  int i = 0;
  for (auto _ : state) {
    const QString typed = QString::number(0.25 + 0.001 * (i++ % 100));
    x->setText(typed);
    emit x->textEdited(typed);
    benchmark::DoNotOptimize(form.changeSelectedPoint());
  }
  state.counters["selected"] = form.selectedNode().point;
}

BENCHMARK(BM_LineDialogOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineDialogChangePoint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  TSilentMessages silent;
  installMessageBoxes(&silent);
  const int status = runBenchmarks<QApplication>(argc, argv);
  installMessageBoxes(nullptr);
  return status;
}
