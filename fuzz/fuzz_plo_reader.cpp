// libFuzzer target of the PLO reader. Every input is read as a PLO file, then superimposed on the
// figure it gave; after each reading the frame's limits must be finite and differ in each pair.
// The figure's FIG text must read back without a message and write the same text again. (A curve
// without points is written as a line header that reads back as nothing: such a figure is
// compared from its second text on.) PLO_FUZZ_DRAW also draws each figure on a small picture.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzSupport.h"
#include "document/fig/FigReader.h"
#include "document/fig/FigWriter.h"
#include "document/plo/PloReader.h"
#include "objects/GLine.h"

namespace {
bool g_draw = false;

[[noreturn]] void fail(const char* what, const QByteArray& a = {}, const QByteArray& b = {}) {
  std::fprintf(stderr, "%s\n--- first\n%s\n--- second\n%s\n", what, a.constData(), b.constData());
  std::abort();
}

void checkLimits(const TGFigure& figure, const char* when) {
  const TGFrame* f = figure.getFrame();
  const double v[4] = {f->getXMin(), f->getXMax(), f->getYMin(), f->getYMax()};
  for (double x : v)
    if (!std::isfinite(x)) fail(when);
  if (v[0] == v[1] || v[2] == v[3]) fail(when);
}

bool hasCurveWithoutPoints(const TGFigure& figure) {
  for (const auto& item : figure.getItems())
    if (item && item->getClassName() == QLatin1String("TGLine") && static_cast<TGLine*>(item.get())->getPointCount() == 0)
      return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  startFuzzing(argc, argv);
  g_draw = std::getenv("PLO_FUZZ_DRAW") != nullptr;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
  TGFigure figure;
  TPloReader(figure, false).readData(input, QStringLiteral("fuzz.plo"));
  checkLimits(figure, "The limits read are not finite or not distinct.");
  TPloReader(figure, true).readData(input, QStringLiteral("fuzz.plo"));
  checkLimits(figure, "The limits superimposed are not finite or not distinct.");
  if (g_draw) drawSmall(figure);

  const QByteArray first = TFigWriter(figure).toBytes();
  const int shown = quietBoxes().count();
  TGFigure back;
  TFigReader(back, false).readData(first, QStringLiteral("fuzz.fig"));
  if (quietBoxes().count() != shown) fail("The written figure reads back with a message.", first);
  const QByteArray second = TFigWriter(back).toBytes();
  if (!hasCurveWithoutPoints(figure)) {
    if (withoutClock(first) != withoutClock(second))
      fail("The written figure does not read back the same.", first, second);
    return 0;
  }
  const QByteArray third = rewrittenFig(second);
  if (withoutClock(second) != withoutClock(third))
    fail("The written figure does not read back the same.", second, third);
  return 0;
}
