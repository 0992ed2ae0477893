// Reading and writing a FIG file of one million point records: one line of 1 000 000 vertices.
// Targets on the development machine: reading within 1.0 s, writing within 0.5 s, and at most
// 160 bytes of memory for every point the figure holds afterwards ("bytes_per_point").
#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <malloc.h>

#include <memory>

#include "document/GFigure.h"
#include "document/fig/FigNumbers.h"
#include "objects/GLine.h"
#include "platform/Messages.h"
#include "platform/Screen.h"

namespace {
constexpr int kPoints = 1000000;

// Answers the 25 000-record question with No, so that reading goes on, and stays quiet.
class TReadOn : public TMessageBoxes {
 public:
  TMsgAnswer show(TMsgKind, const QString&, TMsgButtons buttons) override {
    return buttons == TMsgButtons::YesNo || buttons == TMsgButtons::YesNoCancel ? TMsgAnswer::No : TMsgAnswer::OK;
  }
};

QTemporaryDir& workDir() {
  static QTemporaryDir dir;
  return dir;
}

// The file of the benchmark, written once.
const QString& millionPointFile() {
  static const QString path = [] {
    const QString p = workDir().filePath(QStringLiteral("million.fig"));
    QByteArray text = "701LIN  1 1 0 0 0 0 1 million\r\n";
    text.reserve(64 * kPoints);
    for (int i = 0; i < kPoints; ++i) {
      text.append(i == 0 ? "120EXP   0 " : "120EXP  -1 ");
      appendScientific(text, i * 1e-3);
      text.append(' ');
      appendScientific(text, 0.5 + 1e-7 * i);
      text.append("\r\n");
    }
    text.append("000END\r\n");
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return p;
  }();
  return path;
}

std::size_t heapInUse() { return mallinfo2().uordblks; }

void BM_ReadMillionPoints(benchmark::State& state) {
  const QString path = millionPointFile();
  double perPoint = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto figure = std::make_unique<TGFigure>();
    malloc_trim(0);
    const std::size_t before = heapInUse();
    state.ResumeTiming();
    figure->readFromFigFile(false, path);
    state.PauseTiming();
    perPoint = double(heapInUse() - before) / kPoints;
    if (figure->getItemCount() != 1 || static_cast<TGLine*>(figure->getItem(1))->getPointCount() != kPoints)
      state.SkipWithError("the figure does not hold the million points");
    figure.reset();
    state.ResumeTiming();
  }
  state.counters["bytes_per_point"] = perPoint;
  state.SetItemsProcessed(state.iterations() * kPoints);
}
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

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  setScreenPixelsPerInch(96);
  TReadOn readOn;
  installMessageBoxes(&readOn);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
