#pragma once
// What the reading benchmarks share: a figure file of one line of 1 000 000 points, read into a
// fresh figure per iteration, with the heap the figure holds afterwards reported per point
// ("bytes_per_point"). BM_ReadMillionPoints, the FIG reading, is the yardstick the other readers
// are measured against in the same run.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <malloc.h>

#include <memory>

#include "BenchMain.h"
#include "document/GFigure.h"
#include "document/fig/FigNumbers.h"
#include "objects/GLine.h"
#include "platform/Messages.h"

constexpr int kPoints = 1000000;

// Answers every question with No and stays quiet, so that nothing a reading says costs time.
class TReadOn : public TMessageBoxes {
 public:
  TMsgAnswer show(TMsgKind, const QString&, TMsgButtons buttons) override {
    return buttons == TMsgButtons::YesNo || buttons == TMsgButtons::YesNoCancel ? TMsgAnswer::No : TMsgAnswer::OK;
  }
};

inline QTemporaryDir& workDir() {
  static QTemporaryDir dir;
  return dir;
}

inline QString writeBenchFile(const QString& name, const QByteArray& text) {
  const QString p = workDir().filePath(name);
  QFile f(p);
  f.open(QIODevice::WriteOnly);
  f.write(text);
  return p;
}

// The FIG file of the benchmark, written once.
inline const QString& millionPointFile() {
  static const QString path = [] {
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
    return writeBenchFile(QStringLiteral("million.fig"), text);
  }();
  return path;
}

inline std::size_t heapInUse() { return mallinfo2().uordblks; }

// Times read(figure) on a fresh figure per iteration; the figure must then hold one line of the
// million points.
template <class Read>
void measureMillionPointRead(benchmark::State& state, Read read) {
  double perPoint = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto figure = std::make_unique<TGFigure>();
    malloc_trim(0);
    const std::size_t before = heapInUse();
    state.ResumeTiming();
    read(*figure);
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

inline void BM_ReadMillionPoints(benchmark::State& state) {
  const QString path = millionPointFile();
  measureMillionPointRead(state, [&](TGFigure& figure) { figure.readFromFigFile(false, path); });
}

// The main of a reading benchmark program: as runBenchmarks, with every question answered so
// that reading goes on.
template <class TApplication = QGuiApplication>
int runReadingBenchmarks(int argc, char** argv) {
  TReadOn readOn;
  TMessageBoxes* previous = installMessageBoxes(&readOn);
  const int status = runBenchmarks<TApplication>(argc, argv);
  installMessageBoxes(previous);
  return status;
}
