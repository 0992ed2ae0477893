#pragma once
// The undo step of the legend dialog ("Edit Legend"). It holds the legend the figure does not
// show: the one before the edit while the step is done, the edited one while it is undone. Undo
// and redo exchange its settings and rows with the figure's own legend, which stays the same
// object with its placement, canvas, zoom, colour mode and visibility (the View menu's).

#include <QString>

#include <cstddef>
#include <memory>

#include "document/UndoHistory.h"

class TGFigure;
class TGLegend;

class TLegendStep : public TUndoStep {
 public:
  // `other` is the legend the figure does not show now; the step keeps a copy of it.
  TLegendStep(QString name, const TGLegend& other);
  ~TLegendStep() override;

  QString name() const override { return m_name; }
  void undo(TGFigure& figure) override;
  void redo(TGFigure& figure) override;
  std::size_t bytes() const override;

 private:
  QString m_name;
  std::unique_ptr<TGLegend> m_other;
};

// The figure's legend and `other` exchange their settings and rows; the figure's legend stays the
// same object with its canvas, zoom and colour mode. Whole, the exchange takes its visibility and
// placement too: a reading sets them, the legend dialog never does (its step keeps them).
void exchangeLegend(TGFigure& figure, std::unique_ptr<TGLegend>& other, bool whole);
// A copy of a legend kept aside: it draws nowhere.
std::unique_ptr<TGLegend> keptLegend(const TGLegend& legend);
// Roughly the memory a legend holds.
std::size_t legendBytes(const TGLegend& legend);

// Gives the figure's legend the settings and rows of `edited` and records one step under the
// name; when they are the same already nothing changes and no step is recorded, so the step
// before stays undoable. True when the legend changed.
bool editFigureLegend(TGFigure& figure, const TGLegend& edited, const QString& stepName);
