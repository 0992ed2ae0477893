#pragma once
// The start of every benchmark program that draws or measures: an application object offscreen
// (fonts and images need one), the screen at 96 pixels per inch, then the benchmarks.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "platform/Screen.h"

// The dialogs' benchmarks ask for a QApplication.
template <class TApplication = QGuiApplication>
int runBenchmarks(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  TApplication app(argc, argv);
  setScreenPixelsPerInch(96);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
