#pragma once
// Objects the tests put into figures.
#include <QString>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "document/GFigure.h"
#include "objects/GLine.h"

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
