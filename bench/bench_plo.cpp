// Reading a PLO file of one curve of 1 000 000 point lines, with the values apart by one blank
// and by two, against the FIG reading of the same million points in the same run. Targets: each
// within 1.2 x BM_ReadMillionPoints' time, and within its bytes per point.
#include <charconv>

#include "MillionPoints.h"

namespace {
const QString& millionPointPlo(const char* separator) {
  static QString paths[2];
  QString& path = paths[separator[1] == ' ' ? 1 : 0];
  if (!path.isEmpty()) return path;
  QByteArray text = "   1\r\n   2\r\n'X' 'Y'\r\n   1 'one million points'\r\n   1   1   1   1   9   0   0'million'\r\n";
  text.reserve(48 * kPoints);
  char buf[32];
  for (int i = 0; i < kPoints; ++i) {
    text.append(buf, std::to_chars(buf, buf + sizeof buf, i * 1e-3).ptr - buf);
    text.append(separator);
    text.append(buf, std::to_chars(buf, buf + sizeof buf, 0.5 + 1e-7 * i).ptr - buf);
    text.append(separator);
    text.append("1\r\n");
  }
  text.append("endcurve\r\n");
  path = writeBenchFile(separator[1] == ' ' ? QStringLiteral("million_two_blanks.plo") : QStringLiteral("million.plo"),
                        text);
  return path;
}

void BM_ReadMillionPloPoints(benchmark::State& state, const char* separator) {
  const QString path = millionPointPlo(separator);
  measureMillionPointRead(state, [&](TGFigure& figure) { figure.readFromPloFile(false, path); });
}

BENCHMARK(BM_ReadMillionPoints)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_ReadMillionPloPoints, single_blanks, " ")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_ReadMillionPloPoints, two_blanks, "  ")->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

int main(int argc, char** argv) { return runReadingBenchmarks(argc, argv); }
