#pragma once
// FIG texts compared across a round trip, for the tests and the fuzz targets: the text without
// the lines that change with the clock, and a text read into a new figure and written again.
#include <QByteArray>
#include <QString>

#include "document/GFigure.h"
#include "document/fig/FigReader.h"
#include "document/fig/FigWriter.h"

inline QByteArray withoutClock(const QByteArray& text) {
  QByteArray out;
  for (const QByteArray& line : text.split('\n'))
    if (!line.startsWith("001DAT") && !line.startsWith("001TIM")) out += line + '\n';
  return out;
}

inline QByteArray rewrittenFig(const QByteArray& text) {
  TGFigure figure;
  TFigReader(figure, false).readData(text, QStringLiteral("rewritten.fig"));
  return TFigWriter(figure).toBytes();
}
