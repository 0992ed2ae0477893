#pragma once
// Objects the tests put into figures.
#include <QString>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "document/GFigure.h"
#include "objects/GBmp.h"
#include "objects/GLabel.h"
#include "objects/GLegend.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"

// Makes the line a stored line of that name through the world positions, every vertex stored.
inline void makeStoredLine(TGLine& line, const QString& name, const std::vector<std::pair<double, double>>& vertices) {
  line.setName(name);
  line.setStored(true);
  TGPoint p;
  p.setStored(true);
  for (const auto& [X, Y] : vertices) {
    p.setXY(X, Y);
    line.addPoint(&p);
  }
}

// A stored line of that name through the world positions, every vertex stored.
inline std::unique_ptr<TGLine> storedLine(const QString& name,
                                          std::initializer_list<std::pair<double, double>> vertices) {
  auto line = std::make_unique<TGLine>();
  makeStoredLine(*line, name, vertices);
  return line;
}

// The same line added to the figure; answers the figure's copy.
inline TGLine* addStoredLine(TGFigure& figure, const QString& name,
                             std::initializer_list<std::pair<double, double>> vertices) {
  figure.addItem(storedLine(name, vertices).get());
  return static_cast<TGLine*>(figure.getItem(figure.getItemCount()));
}

// One object of each kind in a frame of 0..1, and a legend of two rows, shown: a red symbol with
// error bars and one like it, a label, a blue line of index 1, a bitmap of the test data.
struct TEveryKind {
  TGSymbol* symbol = nullptr;
  TGSymbol* likeSymbol = nullptr;
  TGLabel* label = nullptr;
  TGLine* line = nullptr;
  TGBmp* bitmap = nullptr;
};

inline TEveryKind addOneOfEachKind(TGFigure& fig) {
  auto last = [&fig] { return fig.getItem(fig.getItemCount()); };
  TEveryKind k;
  TGFrame* frame = fig.getFrame();
  frame->setXMin(0);
  frame->setXMax(1);
  frame->setYMin(0);
  frame->setYMax(1);
  frame->setXTitle(QStringLiteral("x(Si)"));
  TGSymbol s;
  s.setKind(3);
  s.setColor(clRed);
  s.setSize(14);
  s.setXY(0.25, 0.3);
  s.setStored(true);
  TGError bars;
  bars.setType(TGError::typePlus);
  bars.setSymmetric(0.05, 0.1);
  bars.setVisible(true);
  s.setErrorBars(&bars);
  fig.addItem(&s);
  k.symbol = static_cast<TGSymbol*>(last());
  s.setXY(0.7, 0.6);
  fig.addItem(&s);
  k.likeSymbol = static_cast<TGSymbol*>(last());
  TGLabel l;
  l.setText(QStringLiteral("L + }2{SiO{2"));
  l.setXY(0.4, 0.8);
  l.setStored(true);
  fig.addItem(&l);
  k.label = static_cast<TGLabel*>(last());
  k.line = addStoredLine(fig, QStringLiteral("liquidus"), {{0.05, 0.9}, {0.3, 0.6}, {0.5, 0.45}, {0.8, 0.2}});
  k.line->setIndex(1);
  k.line->setColor(clBlue);
  TGBmp b;
  b.setXY(0.6, 0.85);
  b.setFileName(QStringLiteral(PLEXA_TEST_DATA "/bmp_100x50_orange.bmp"));
  b.setStored(true);
  b.setVisible(true);
  fig.addItem(&b);
  k.bitmap = static_cast<TGBmp*>(last());
  fig.getLegend()->addItem(3, 12, clRed, QStringLiteral("Si"));
  fig.getLegend()->addItem(5, 12, clBlue, QStringLiteral("Al"));
  fig.getLegend()->setVisible(true);
  return k;
}
