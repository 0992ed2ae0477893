#include "document/LegendStep.h"

#include "document/GFigure.h"
#include "objects/GLegend.h"

namespace {

// The figure's legend takes the settings and rows of source and keeps how it is shown.
void takeLegend(TGFigure& figure, const TGLegend& source) {
  TGLegend* own = figure.getLegend();
  TCanvas* target = own->getTarget();
  const bool visible = own->isVisible();
  const bool blackWhite = own->isBlackWhite();
  const double zoom = own->getZoom();
  figure.setLegend(&source);
  own->setTarget(target);
  own->setVisible(visible);
  own->setBlackWhite(blackWhite);
  own->setZoom(zoom);
}

std::unique_ptr<TGLegend> copyOf(const TGLegend& legend) {
  auto copy = std::make_unique<TGLegend>();
  copy->assign(&legend);
  // A copy kept aside draws nowhere.
  copy->setTarget(nullptr);
  copy->setMother(nullptr);
  return copy;
}

}  // namespace

TLegendStep::TLegendStep(QString name, const TGLegend& other) : m_name(std::move(name)), m_other(copyOf(other)) {}

TLegendStep::~TLegendStep() = default;

void TLegendStep::exchange(TGFigure& figure) {
  std::unique_ptr<TGLegend> shown = copyOf(*figure.getLegend());
  takeLegend(figure, *m_other);
  m_other = std::move(shown);
}

void TLegendStep::undo(TGFigure& figure) { exchange(figure); }

void TLegendStep::redo(TGFigure& figure) { exchange(figure); }

std::size_t TLegendStep::bytes() const {
  std::size_t total = sizeof(TGLegend) + drawableBytes(*m_other->getTitleLabel()) +
                      drawableBytes(*m_other->getReferenceLabel());
  for (int i = 1; i <= m_other->getItemCount(); ++i)
    total += sizeof(TGLegendItem) + drawableBytes(*m_other->getItemLabel(i)) + drawableBytes(*m_other->getItemSymbol(i));
  return total;
}

bool editFigureLegend(TGFigure& figure, const TGLegend& edited, const QString& stepName) {
  if (figure.getLegend()->sameSettings(&edited)) return false;
  auto step = std::make_unique<TLegendStep>(stepName, *figure.getLegend());
  takeLegend(figure, edited);
  figure.getHistory().record(std::move(step));
  return true;
}
