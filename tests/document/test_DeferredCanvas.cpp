// The deferred canvas keeps what is drawn and plays it back later: a whole figure (every record
// kind: lines, symbols, texts, bitmaps, the triangle) drawn through it comes out call for call as
// drawn directly, with the same pens, brushes, fonts and pen positions.
#include <gtest/gtest.h>

#include <QStringList>

#include "document/FigureExport.h"
#include "document/GFigure.h"
#include "platform/DeferredCanvas.h"
#include "platform/RecordingCanvas.h"
#include "support/ScriptedMessages.h"

namespace {
QStringList drawn(const TRecordingCanvas& canvas) {
  QStringList out = canvas.dump().split(QLatin1Char('\n'));
  out.removeIf([](const QString& line) {
    return line.startsWith(QLatin1String("moveTo")) || line.startsWith(QLatin1String("refresh"));
  });
  return out;
}
}  // namespace

TEST(DeferredCanvas, PlaysAFigureBackCallForCallAsDrawnDirectly) {
  TMessageScope msgs;
  for (const char* name : {"every_record.fig", "binary_eutectic.fig", "reciprocal_na_k_cl_br.fig"}) {
    SCOPED_TRACE(name);
    TGFigure figure;
    figure.readFromFile(false, QStringLiteral(PLEXA_EXAMPLES "/") + QLatin1String(name));
    ASSERT_TRUE(figure.getReadError().isEmpty());
    const TExportGeometry g = metafileGeometry(figure);

    TRecordingCanvas direct(120);
    drawFigureOn(figure, direct, g);

    TRecordingCanvas measure(120);
    TDeferredCanvas deferred(measure);
    drawFigureOn(figure, deferred, g);
    // Measuring draws nothing.
    EXPECT_TRUE(measure.callsOf("lineTo").empty());
    EXPECT_TRUE(measure.callsOf("textOut").empty());
    EXPECT_GT(deferred.callCount(), 100);

    TRecordingCanvas played(120);
    deferred.drawOn(played);
    // What is drawn, each call with the pen position it starts from: the moves that only place
    // the pen (the playback places it before each call) and the refreshes are left out.
    EXPECT_EQ(drawn(played), drawn(direct));
  }
}
