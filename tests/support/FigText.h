#pragma once
// FIG texts compared across a round trip, for the tests and the fuzz targets: the text without
// the lines that change with the clock (also a figure's own), and a text read into a new figure
// and written again.
#include <QByteArray>
#include <QString>

#include <algorithm>
#include <string>

#include "document/GFigure.h"
#include "document/fig/FigReader.h"
#include "document/fig/FigWriter.h"

inline QByteArray withoutClock(const QByteArray& text) {
  QByteArray out;
  for (const QByteArray& line : text.split('\n'))
    if (!line.startsWith("001DAT") && !line.startsWith("001TIM")) out += line + '\n';
  return out;
}

// What the figure writes as its FIG text now, without the clock lines.
inline QByteArray figText(TGFigure& figure) { return withoutClock(TFigWriter(figure).toBytes()); }

inline QByteArray rewrittenFig(const QByteArray& text) {
  TGFigure figure;
  TFigReader(figure, false).readData(text, QStringLiteral("rewritten.fig"));
  return TFigWriter(figure).toBytes();
}

// Where two FIG texts part: the first line that differs in each, for a failure message.
inline std::string firstDifference(const QByteArray& actual, const QByteArray& expected) {
  const QList<QByteArray> a = actual.split('\n'), e = expected.split('\n');
  for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
    const QByteArray x = i < a.size() ? a[i].trimmed() : QByteArray("(end)");
    const QByteArray y = i < e.size() ? e[i].trimmed() : QByteArray("(end)");
    if (x != y) return "line " + std::to_string(i + 1) + ": \"" + x.toStdString() + "\" where \"" + y.toStdString() + "\" was expected";
  }
  return "the same text";
}
