// Opening a figure of one million line vertices in the main window, as a user does: File > Open
// answered by the injectable file chooser, the figure read, the current theme rebuilt, the
// figure laid out at the current zoom and painted onto the window's back image (the end of
// layoutFigure). Offscreen, every box answered so that reading goes on.
// Target on the development machine: within 0.5 s.
//
// The figure is the anchors' comparison figure: three curves of 333 333 vertices in a frame of
// X 0..1 and Y 1000..1500.
//
//   bench_open --benchmark_counters_tabular=true
#include <QApplication>
#include <QScrollArea>

#include <cmath>

#include "BenchMain.h"
#include "MillionPoints.h"
#include "app/tools.h"

namespace {
constexpr int kCurves = 3;
constexpr int kPerCurve = 333333;

const QString& millionVertexFile() {
  static const QString path = [] {
    QByteArray text = "040LIM 0 1 1000 1500\r\n010XIN  1.00000000000000E-0001\r\n100XSB 10\r\n100XGP 1\r\n"
                      "010YIN  1.00000000000000E+0002\r\n100YSB 10\r\n100YGP 1\r\n";
    text.reserve(64 * kCurves * kPerCurve);
    for (int c = 0; c < kCurves; ++c) {
      text.append("701LIN  " + QByteArray::number(c + 1) + " 1 0 0 0 0 1 curve" + QByteArray::number(c + 1) + "\r\n");
      for (int i = 0; i < kPerCurve; ++i) {
        const double x = double(i) / (kPerCurve - 1);
        const double y = 1000 + 455 * x + (60 - 25 * c) * std::sin(3.141592653589793 * x) + 3 * std::sin(400 * x + c);
        text.append(i == 0 ? "120EXP   0 " : "120EXP  -1 ");
        appendScientific(text, x);
        text.append(' ');
        appendScientific(text, y);
        text.append("\r\n");
      }
    }
    text.append("000END\r\n");
    return writeBenchFile(QStringLiteral("curves.fig"), text);
  }();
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
    if (vertices < kCurves * kPerCurve) state.SkipWithError("the figure does not hold the million vertices");
    form.reset();
    state.ResumeTiming();
  }
  state.counters["vertices"] = vertices;
  state.SetItemsProcessed(state.iterations() * kCurves * kPerCurve);
}
BENCHMARK(BM_OpenMillionVertexFigure)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

int main(int argc, char** argv) {
  TReadOn readOn;
  installMessageBoxes(&readOn);
  return runBenchmarks<QApplication>(argc, argv);
}
