// Pictures and generated frames that once took the machine: sixty bitmap records naming one
// 2000 x 2000 picture (each used to hold its own decoded copy, 5.8 GB in all for a larger one),
// and a Gibbs triangle with steps of 1e-7 (its rebuild and SVG used to take seconds and a
// hundred megabytes). Reported: the heap the figure holds after reading ("heap_mb"), the
// process's peak resident memory ("peak_rss_mb"), and the size of the SVG ("svg_kb").
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <malloc.h>

#include <memory>

#include "document/FigureExport.h"
#include "document/GFigure.h"
#include "frames/GTernFrame.h"
#include "MillionPoints.h"

namespace {
constexpr int kRecords = 60;
constexpr int kSide = 2000;

// A figure of sixty bitmap records naming one picture of 2000 x 2000 pixels, written once.
const QString& sharedPictureFigure() {
  static const QString path = [] {
    QImage picture(kSide, kSide, QImage::Format_RGB32);
    picture.fill(qRgb(255, 128, 0));
    picture.save(workDir().filePath(QStringLiteral("big.bmp")), "BMP");
    QByteArray text;
    for (int i = 0; i < kRecords; ++i)
      text += "531BMP  0  0 255 255 255  1.0E-0001 " + QByteArray::number(i / double(kRecords)) + " 0.5 big.bmp\r\n";
    text += "000END\r\n";
    const QString p = workDir().filePath(QStringLiteral("shared.fig"));
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return p;
  }();
  return path;
}

double heapMB() { return heapInUse() / (1024.0 * 1024.0); }

double peakRssMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

void BM_ReadSixtyRecordsOfOnePicture(benchmark::State& state) {
  const QString path = sharedPictureFigure();
  double held = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto figure = std::make_unique<TGFigure>();
    malloc_trim(0);
    const double before = heapMB();
    state.ResumeTiming();
    figure->readFromFigFile(false, path);
    state.PauseTiming();
    held = heapMB() - before;
    if (figure->getItemCount() != kRecords || figure->getPictureCache().count() != 1)
      state.SkipWithError("the figure does not hold its bitmaps, or not one picture");
    figure.reset();
    state.ResumeTiming();
  }
  state.counters["heap_mb"] = held;
  state.counters["peak_rss_mb"] = peakRssMB();
}
BENCHMARK(BM_ReadSixtyRecordsOfOnePicture)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every step of every component at 1e-7: the first 2000 grid values and 2001 tick and number
// values of each series are generated.
void tinySteps(TGTernFrame& frame) {
  for (int c = 1; c <= 3; ++c) {
    frame.setInc(c, 1e-7);
    frame.setLabel(c, 1e-7);
    frame.setGrid(c, 1e-7);
    frame.setShowGrid(c, true);
  }
}

void BM_RebuildTinyStepTriangle(benchmark::State& state) {
  TGTernFrame frame;
  tinySteps(frame);
  for (auto _ : state) frame.rebuild();
  state.counters["objects"] = frame.getObjects().count();
}
BENCHMARK(BM_RebuildTinyStepTriangle)->Unit(benchmark::kMillisecond);

void BM_SvgOfTinyStepTriangle(benchmark::State& state) {
  TGTernFrame frame;
  tinySteps(frame);
  frame.rebuild();
  frame.setVisible(true);
  TGFigure figure;
  figure.setTernFrame(&frame);
  const QString out = workDir().filePath(QStringLiteral("triangle.svg"));
  for (auto _ : state) {
    QString error;
    if (!saveFigureToPicture(figure, out, 1, &error)) state.SkipWithError(error.toStdString().c_str());
  }
  state.counters["svg_kb"] = QFileInfo(out).size() / 1024.0;
}
BENCHMARK(BM_SvgOfTinyStepTriangle)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

int main(int argc, char** argv) { return runReadingBenchmarks(argc, argv); }
