/*
 * Swaps legend content between the figure and a copy held in the undo step. An edit first saves
 * the figure's current legend in a step, then overwrites the figure's legend and records the step.
 * Undo and redo are the same exchange: each leaves in the step what the figure has just stopped
 * showing, so they must alternate.
 */
#include "document/LegendStep.h"

#include "document/GFigure.h"
#include "objects/GLegend.h"

namespace {

// The figure's legend takes the settings and rows of source and keeps how it is shown.
void takeLegend(TGFigure& figure, const TGLegend& source, bool whole) {
  // These are read before setLegend and written back after it, so that whatever the call does to
  // them, the figure's own values return. Canvas, colour mode and zoom come back even when whole
  // is true.
  TGLegend* own = figure.getLegend();
  TCanvas* target = own->getTarget();
  const bool visible = own->isVisible();
  const int placement = own->getPlacement();
  const int placementOption = own->getPlacementOption();
  const bool blackWhite = own->isBlackWhite();
  const double zoom = own->getZoom();
  figure.setLegend(&source);
  own->setTarget(target);
  own->setVisible(whole ? source.isVisible() : visible);
  own->setPlacement(whole ? source.getPlacement() : placement);
  own->setPlacementOption(whole ? source.getPlacementOption() : placementOption);
  own->setBlackWhite(blackWhite);
  own->setZoom(zoom);
}

}  // namespace

std::unique_ptr<TGLegend> keptLegend(const TGLegend& legend) {
  auto copy = std::make_unique<TGLegend>();
  copy->assign(&legend);
  // A copy of settings and rows leaves out where the legend sits; kept aside, it keeps that too.
  copy->setPlacement(legend.getPlacement());
  copy->setPlacementOption(legend.getPlacementOption());
  copy->setTarget(nullptr);
  copy->setMother(nullptr);
  return copy;
}

void exchangeLegend(TGFigure& figure, std::unique_ptr<TGLegend>& other, bool whole) {
  if (!other) return;
  // The shown legend has to be copied before takeLegend overwrites it; the copy then replaces the
  // one just used.
  std::unique_ptr<TGLegend> shown = keptLegend(*figure.getLegend());
  takeLegend(figure, *other, whole);
  other = std::move(shown);
}

std::size_t legendBytes(const TGLegend& legend) {
  std::size_t total =
      sizeof(TGLegend) + drawableBytes(*legend.getTitleLabel()) + drawableBytes(*legend.getReferenceLabel());
  // Legend items are numbered from 1, so the last index is the count itself.
  for (int i = 1; i <= legend.getItemCount(); ++i)
    total += sizeof(TGLegendItem) + drawableBytes(*legend.getItemLabel(i)) + drawableBytes(*legend.getItemSymbol(i));
  return total;
}

TLegendStep::TLegendStep(QString name, const TGLegend& other) : m_name(std::move(name)), m_other(keptLegend(other)) {}

TLegendStep::~TLegendStep() = default;

void TLegendStep::undo(TGFigure& figure) { exchangeLegend(figure, m_other, false); }

void TLegendStep::redo(TGFigure& figure) { exchangeLegend(figure, m_other, false); }

std::size_t TLegendStep::bytes() const { return legendBytes(*m_other); }

bool editFigureLegend(TGFigure& figure, const TGLegend& edited, const QString& stepName) {
  if (figure.getLegend()->sameSettings(&edited)) return false;
  // The step copies the legend as it stands, so it must be made before takeLegend runs.
  auto step = std::make_unique<TLegendStep>(stepName, *figure.getLegend());
  takeLegend(figure, edited, false);
  figure.getHistory().record(std::move(step));
  return true;
}
