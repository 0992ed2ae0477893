// libFuzzer target of the FIG reader. Every input is read as a FIG file, drawn as --convert
// draws it (the screen, bitmap and metafile geometries on in-memory raster, EMF and WMF canvases)
// and the figure written; that text is read and written again, and once more, and the last two
// texts must agree: once a figure has been through the writer, saving and reading it changes
// nothing. (The first text may differ from the second: an input can hold what the writer says
// otherwise, such as a ternary frame type without a triangle.) FIG_FUZZ_STRICT asks the first
// two texts to agree as well.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzSupport.h"
#include "document/fig/FigReader.h"
#include "document/fig/FigWriter.h"

namespace {
bool g_strict = false;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  startFuzzing(argc, argv);
  g_strict = std::getenv("FIG_FUZZ_STRICT") != nullptr;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
  TGFigure figure;
  TFigReader(figure, false).readData(input, QStringLiteral("fuzz.fig"));
  drawAsConverted(figure);
  const QByteArray first = TFigWriter(figure).toBytes();
  // A ternary frame type without a triangle (200TRP or 010AAB alone) is written as a ternary
  // figure and so comes back with a triangle: the one difference the strict check allows.
  const bool strict = g_strict && !(figure.isTernaryFigure() && !figure.getTernFrame());

  const QByteArray second = rewrittenFig(first);
  const QByteArray third = strict ? second : rewrittenFig(second);
  const QByteArray& a = strict ? first : second;
  const QByteArray& b = strict ? second : third;
  if (withoutClock(a) != withoutClock(b)) {
    std::fprintf(stderr, "The written figure does not read back the same.\n--- first\n%s\n--- second\n%s\n",
                 a.constData(), b.constData());
    std::abort();
  }
  return 0;
}
