// libFuzzer target of the result-file model. Every input is read from memory; a read either
// succeeds or leaves an empty model with a reason. A file that reads is listed as
// `plexa --results` lists it, and every getter is swept over point, species and solution
// numbers to one beyond each end of their ranges (the middle of a long range sampled): no value
// may be infinite or NaN, and the listing shows no "NAN" or "INF". Each file that reads is also
// written as a figure (X "Page", Y "Moles (n[i])", every row checked), which must read back
// through the FIG reader without a message.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "FuzzSupport.h"
#include "document/fig/FigReader.h"
#include "document/res/ResFile.h"
#include "document/res/ResListing.h"
#include "document/res/ResWriters.h"
#include "platform/CodePage.h"

namespace {

[[noreturn]] void fail(const char* what, double value = 0, int p = 0, int i = 0, int s = 0) {
  std::fprintf(stderr, "%s (value %g at p %d, i %d, s %d)\n", what, value, p, i, s);
  std::abort();
}

void finite(double v, const char* what, int p, int i = 0, int s = 0) {
  if (!std::isfinite(v)) fail(what, v, p, i, s);
}

// lo..hi, or its first and last `keep / 2` numbers when it is longer than keep.
std::vector<int> sweep(int lo, int hi, int keep) {
  std::vector<int> out;
  if (static_cast<long long>(hi) - lo < keep) {
    for (int v = lo; v <= hi; ++v) out.push_back(v);
    return out;
  }
  for (int v = lo; v < lo + keep / 2; ++v) out.push_back(v);
  for (int v = hi - keep / 2 + 1; v <= hi; ++v) out.push_back(v);
  return out;
}

void sweepGetters(const TResFile& f) {
  const int points = f.getNumberOfPoints();
  const int blocks = f.getNumberOfBlocks();
  const int solutions = f.getNumberOfSolutions();
  for (int s : sweep(-1, solutions + 1, 64)) {
    if (f.getSolutionNCmpnt(s) < 0) fail("a negative solution count", f.getSolutionNCmpnt(s), 0, 0, s);
    f.getSolutionName(s);
  }
  for (int i : sweep(-1, blocks + 1, 64)) {
    f.getSpeciesName(i);
    if (i >= 1 && f.getSpeciesColumn(i) < 201) fail("a species column before 201", f.getSpeciesColumn(i), 0, i);
  }
  for (int p : sweep(0, points + 1, 64)) {
    f.getPointLine(p);
    f.isValidPoint(p);
    for (double v : {f.getAlpha(p), f.getTemperature(p), f.getPressure(p), f.getVolume(p), f.getDG(p), f.getDH(p),
                     f.getDS(p), f.getDCp(p), f.getDV(p), f.getDU(p), f.getDA(p)})
      finite(v, "a property is not finite", p);
    for (int i : sweep(0, blocks + 1, 64)) {
      finite(f.getMoles(p, i), "moles are not finite", p, i);
      finite(f.getGrams(p, i), "grams are not finite", p, i);
      finite(f.getActivity(p, i), "an activity is not finite", p, i);
    }
  }
  for (int p : sweep(0, points + 1, 12))
    for (int i : sweep(0, blocks + 1, 12))
      for (int s : sweep(-1, solutions + 1, 12)) {
        finite(f.getMoleFraction(p, i, s), "a mole fraction is not finite", p, i, s);
        finite(f.getWeightPercent(p, i, s), "a weight percent is not finite", p, i, s);
        for (int kind = -1; kind <= TResFile::kKindCount; ++kind) {
          const double v = f.variableValue(kind, p, i, s);
          finite(v, "a variable is not finite", p, i, s);
          for (int t = 0; t <= 4; ++t) finite(TResFile::transformValue(v, t), "a transform is not finite", p, i, s);
        }
      }
}

void writeAndReopen(const TResFile& f) {
  TResChoice choice;
  choice.xKind = 17;
  choice.yKind = 6;
  for (std::size_t r = 0; r < f.yRows().size(); ++r) choice.rows.push_back(int(r));
  // The writer may refuse, with its message: no valid point, or a single one.
  const std::optional<QStringList> lines = writeFigFile(f, choice, 1);
  if (!lines) return;
  QByteArray bytes;
  for (const QString& line : *lines) bytes += encodeCp1252(line) + "\r\n";
  const int before = quietBoxes().count();
  TGFigure figure;
  TFigReader(figure, false).readData(bytes, QStringLiteral("fuzz.fig"));
  if (quietBoxes().count() != before) {
    std::fprintf(stderr, "The written figure reads back with a message.\n%s\n", bytes.constData());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  startFuzzing(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
  TResFile f;
  const bool read = f.readData(input, QStringLiteral("fuzz.res"));
  if (read != f.refusal().isEmpty()) fail("a read and its reason disagree");
  if (!read) {
    if (f.lineCount() != 0 || f.getNumberOfPoints() != 0 || !f.yRows().empty()) fail("a refused read left a model");
    return 0;
  }
  if (f.validPointCount() > f.getNumberOfPoints()) fail("more valid points than points");
  for (const QString& line : resultListing(f, QStringLiteral("fuzz.res")))
    if (line.contains(QLatin1String("NAN")) || line.contains(QLatin1String("INF"))) fail("the listing shows a number that is none");
  sweepGetters(f);
  writeAndReopen(f);
  return 0;
}
