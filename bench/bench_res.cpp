// The post-processor's Y list refreshed for "Mole fractions (X[i])" on a layout A result file of
// 200 species of one solution over 1000 points: the Min and Max of every row, as the window
// computes them after a load (layout A derives each fraction from the solution's moles). Target:
// under 0.25 s. Beside it, the FIG file of all 200 series from the same file.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "BenchMain.h"
#include "document/res/ResFile.h"
#include "document/res/ResWriters.h"
#include "platform/Messages.h"

namespace {

constexpr int kSpecies = 200;
constexpr int kPoints = 1000;

// A field of width w at column c (from 1), right-aligned, the line filled with blanks up to it.
void put(QByteArray& line, int column, int width, const char* text) {
  if (line.size() < column - 1 + width) line.append(column - 1 + width - line.size(), ' ');
  const int n = int(std::strlen(text));
  const int at = column - 1 + std::max(0, width - n);
  line.replace(at, std::min(n, width), text);
}

const QByteArray& resultFile() {
  static QByteArray bytes;
  if (!bytes.isEmpty()) return bytes;
  auto column = [](int i) { return 201 + (i - 1) * 45; };
  const int blocks = kSpecies + 1;
  bytes += "FILE     10:15:30  2024-03-12\r\nbenchmark\r\n'TITLE' 'fractions'\r\n'TK' 'ATM' 'J  '\r\nENDF\r\n";
  bytes += "VERSION 2.1\r\nRESULTS\r\n";
  QByteArray counts = "NUMBERS";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d", kPoints);
  put(counts, 8, 7, buf);
  std::snprintf(buf, sizeof buf, "%d", kSpecies);
  put(counts, 15, 5, buf);
  put(counts, 20, 5, "0");
  put(counts, 25, 5, "1");
  std::snprintf(buf, sizeof buf, "%d", kSpecies);
  put(counts, 32, 3, buf);
  counts.append("LIQUID");
  for (int i = 1; i <= kSpecies; ++i) {
    std::snprintf(buf, sizeof buf, "S%d", i);
    counts.append(column(i) - 1 - counts.size(), ' ');
    counts.append(buf);
  }
  bytes += counts + "\r\n   point      Alpha          T              P\r\n";
  for (int p = 1; p <= kPoints; ++p) {
    QByteArray line = "POINT";
    std::snprintf(buf, sizeof buf, "%d", p);
    put(line, 9, 6, buf);
    std::snprintf(buf, sizeof buf, "%.6E", 1000.0 + p);
    put(line, 31, 14, buf);
    for (int i = 1; i <= blocks; ++i) {
      const double moles = i == blocks ? 1 : (i + p % 7) * 1e-3;
      for (int f = 0; f < 3; ++f) {
        std::snprintf(buf, sizeof buf, "%.6E", moles * (f + 1));
        put(line, column(i) + 15 * f, 15, buf);
      }
    }
    bytes += line + "\r\n";
  }
  return bytes;
}

void BM_RefreshMoleFractionsOfLayoutA(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    TResFile file;
    if (!file.readData(resultFile(), QStringLiteral("bench.res"))) state.SkipWithError("the file was refused");
    state.ResumeTiming();
    benchmark::DoNotOptimize(yListRangeTexts(file, 7, 0));
  }
}

void BM_WriteFigOfEverySeries(benchmark::State& state) {
  TResFile file;
  if (!file.readData(resultFile(), QStringLiteral("bench.res"))) state.SkipWithError("the file was refused");
  TResChoice choice;
  choice.xKind = 1;
  choice.yKind = 7;
  for (int r = 0; r < int(file.yRows().size()); ++r) choice.rows.push_back(r);
  for (auto _ : state) benchmark::DoNotOptimize(writeFigFile(file, choice, 1));
}

BENCHMARK(BM_RefreshMoleFractionsOfLayoutA)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WriteFigOfEverySeries)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
