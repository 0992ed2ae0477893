// The figure's content as a whole: what a FIG text describes (frames, legend, items, component
// names, phase-diagram text) exchanged with content held apart, and the step that replaces it
// by the content of a figure read from a text, undone by exchanging it back.
#include <utility>

#include "document/GFigure.h"

namespace {

// The step holds the other content: the old one while done, the new one while undone. Undo
// and redo are the same exchange, so no object is ever copied.
class TContentStep : public TUndoStep {
 public:
  TContentStep(QString name, TFigureContent other) : m_name(std::move(name)), m_other(std::move(other)) {}
  QString name() const override { return m_name; }
  void undo(TGFigure& figure) override { figure.exchangeContent(m_other); }
  void redo(TGFigure& figure) override { figure.exchangeContent(m_other); }
  std::size_t bytes() const override { return m_other.bytes(); }

 private:
  QString m_name;
  TFigureContent m_other;
};

}  // namespace

std::size_t TFigureContent::bytes() const {
  std::size_t total = sizeof(TFigureContent) + sizeof(TGFrame) + sizeof(TGLegend);
  if (ternFrame) total += sizeof(TGTernFrame);
  if (recipFrame) total += sizeof(TGRecipFrame);
  if (items)
    for (const auto& item : *items)
      if (item) total += drawableBytes(*item);
  if (phaseLines)
    for (const QString& line : *phaseLines) total += sizeof(QString) + std::size_t(line.size()) * sizeof(QChar);
  return total;
}

void TGFigure::exchangeContent(TFigureContent& content) {
  if (!content.frame || !content.legend || !content.items) return;
  pendingUndo.reset();
  items->clearClosest();
  rubberBox = {-10, -10, -10, -10};
  std::swap(items, content.items);
  exchangeSettings(content);
  items->clearClosest();
  items->setMother(this);
  // The items read a new file through this figure's pictures, never through those of the
  // figure the content was read into, which goes.
  for (const auto& item : *items)
    if (item) adopt(*item);
  adoptSettings();
}

void TGFigure::exchangeSettings(TFigureContent& content) {
  std::swap(frame, content.frame);
  std::swap(ternFrame, content.ternFrame);
  std::swap(recipFrame, content.recipFrame);
  std::swap(legend, content.legend);
  std::swap(componentA, content.componentA);
  std::swap(componentB, content.componentB);
  std::swap(componentC, content.componentC);
  std::swap(phaseLines, content.phaseLines);
  std::swap(endSeen, content.endSeen);
}

void TGFigure::adoptSettings() {
  // The content taken in lives on this figure's canvas, at its zoom and in its colour mode.
  frame->setMother(this);
  if (ternFrame) ternFrame->setMother(this);
  if (recipFrame) recipFrame->setMother(this);
  legend->setMother(this);
  // The logo reads a new file through this figure's pictures.
  frame->setPictureCache(&pictures);
  setTarget(target);
  setDebug(debug);
  setZoom(zoom);
  // The frames and the legend take the mode too, whatever the mode they were read or kept in.
  const bool blackWhite = figureBlackWhite;
  figureBlackWhite = !blackWhite;
  setBlackWhite(blackWhite);
}

void TGFigure::replaceContentBy(TGFigure& source, const QString& stepName) {
  if (&source == this || !source.frame || !source.legend || !source.items) return;
  TFigureContent content;
  content.frame = std::move(source.frame);
  content.ternFrame = std::move(source.ternFrame);
  content.recipFrame = std::move(source.recipFrame);
  content.legend = std::move(source.legend);
  content.items = std::move(source.items);
  content.componentA = std::move(source.componentA);
  content.componentB = std::move(source.componentB);
  content.componentC = std::move(source.componentC);
  content.phaseLines = std::move(source.phaseLines);
  content.endSeen = source.endSeen;
  exchangeContent(content);
  history.record(std::make_unique<TContentStep>(stepName, std::move(content)));
  untouched = false;
}
