#include "document/UndoHistory.h"

#include <algorithm>

#include "document/GFigure.h"
#include "document/fig/FigWriter.h"
#include "objects/GBmp.h"
#include "objects/GLabel.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"

// ---------------------------------------------------------------------------------------------
// History

void TUndoHistory::record(std::unique_ptr<TUndoStep> step) {
  if (!step) return;
  m_redo.clear();
  m_undo.push_back(std::move(step));
  trim();
}

bool TUndoHistory::shift(TSide& from, TSide& to, void (TUndoStep::*act)(TGFigure&), TGFigure& figure) {
  if (from.empty()) return false;
  std::unique_ptr<TUndoStep> step = std::move(from.back());
  from.pop_back();
  ((*step).*act)(figure);
  to.push_back(std::move(step));
  trim();
  return true;
}

bool TUndoHistory::undo(TGFigure& figure) { return shift(m_undo, m_redo, &TUndoStep::undo, figure); }
bool TUndoHistory::redo(TGFigure& figure) { return shift(m_redo, m_undo, &TUndoStep::redo, figure); }

QString TUndoHistory::undoName() const { return m_undo.empty() ? QString() : m_undo.back()->name(); }
QString TUndoHistory::redoName() const { return m_redo.empty() ? QString() : m_redo.back()->name(); }

void TUndoHistory::clear() {
  m_redo.clear();
  m_undo.clear();
}

void TUndoHistory::setDepth(int n) {
  m_depth = std::max(1, n);
  trim();
}

void TUndoHistory::setByteBudget(std::size_t bytes) {
  m_budget = bytes;
  trim();
}

std::size_t TUndoHistory::bytes() const {
  std::size_t total = 0;
  for (const auto& s : m_undo) total += s->bytes();
  for (const auto& s : m_redo) total += s->bytes();
  return total;
}

void TUndoHistory::trim() {
  while (m_undo.size() > std::size_t(m_depth)) m_undo.pop_front();
  while (m_undo.size() > 1 && bytes() > m_budget) m_undo.pop_front();
}

// ---------------------------------------------------------------------------------------------
// The items step

void TItemsStep::addChanged(TGDraw* object, std::unique_ptr<TGDraw> before) {
  if (object && before) m_changed.push_back({object, std::move(before)});
}

void TItemsStep::addDeleted(TGDraw* object, bool visible, bool stored) {
  if (object) m_deleted.push_back({object, visible, stored});
}

void TItemsStep::addAdded(TGDraw* object, int index) {
  if (object) m_added.push_back({object, nullptr, index});
}

void TItemsStep::swapSettings(TGFigure& figure) {
  for (TChanged& c : m_changed) {
    std::unique_ptr<TGDraw> now = figure.cloneItem(*c.object);
    if (!now) continue;
    figure.assignItem(*c.object, *c.other);
    c.other = std::move(now);
  }
}

void TItemsStep::undo(TGFigure& figure) {
  TObjectList& items = figure.getItems();
  // The added items leave from the last to the first, so that each one's slot is the one it
  // goes back to on redo.
  for (auto it = m_added.rbegin(); it != m_added.rend(); ++it) {
    const int index = it->index >= 0 && items.get(it->index) == it->object ? it->index : items.indexOf(it->object);
    if (index < 0) continue;
    it->index = index;
    it->held = figure.takeItem(index);
  }
  for (const TDeleted& d : m_deleted) {
    d.object->setDeleted(false);
    d.object->setVisible(d.visible);
    d.object->setStored(d.stored);
  }
  swapSettings(figure);
}

void TItemsStep::redo(TGFigure& figure) {
  swapSettings(figure);
  for (const TDeleted& d : m_deleted) d.object->setDeleted(true);
  TObjectList& items = figure.getItems();
  for (TAdded& a : m_added) {
    if (!a.held) continue;
    const int index = std::clamp(a.index, 0, items.count());
    figure.insertItem(index, std::move(a.held));
    a.index = index;
  }
}

std::size_t TItemsStep::bytes() const {
  std::size_t total = sizeof(*this) + m_name.size() * sizeof(QChar);
  total += m_changed.size() * sizeof(TChanged) + m_deleted.size() * sizeof(TDeleted) + m_added.size() * sizeof(TAdded);
  for (const TChanged& c : m_changed) total += drawableBytes(*c.other);
  for (const TAdded& a : m_added)
    if (a.held) total += drawableBytes(*a.held);
  return total;
}

// ---------------------------------------------------------------------------------------------
// The pending step

bool TPendingStep::isSaved(const TGDraw* object) const { return m_index.count(object) > 0; }

void TPendingStep::save(TGDraw* object, std::unique_ptr<TGDraw> copy) {
  if (!object || !copy || isSaved(object)) return;
  m_index.insert(object);
  m_saved.push_back({object, std::move(copy)});
}

std::unique_ptr<TItemsStep> TPendingStep::finish(const QString& name, TGFigure& figure) {
  auto step = std::make_unique<TItemsStep>(name);
  TFigWriter writer(figure);
  for (TSaved& s : m_saved) {
    if (s.object->isDeleted() && !s.copy->isDeleted())
      step->addDeleted(s.object, s.copy->isVisible(), s.copy->isStored());
    else if (writer.objectToBytes(*s.object) != writer.objectToBytes(*s.copy))
      step->addChanged(s.object, std::move(s.copy));
  }
  m_saved.clear();
  m_index.clear();
  const TObjectList& items = figure.getItems();
  for (int i = std::max(0, m_itemsBefore); i < items.count(); ++i) step->addAdded(items.get(i), i);
  if (step->isEmpty()) return nullptr;
  return step;
}

// ---------------------------------------------------------------------------------------------

std::size_t drawableBytes(const TGDraw& object) {
  const QString cls = object.getClassName();
  if (cls == QLatin1String("TGLine")) {
    const auto& line = static_cast<const TGLine&>(object);
    return sizeof(TGLine) + line.getVertexBytes() + std::size_t(line.getName().size()) * sizeof(QChar);
  }
  if (cls == QLatin1String("TGLabel")) {
    const auto& label = static_cast<const TGLabel&>(object);
    std::size_t total = sizeof(TGLabel) + std::size_t(label.getText().size()) * sizeof(QChar) * 2;
    total += std::size_t(label.getPieceCount()) * 96;
    return total;
  }
  if (cls == QLatin1String("TGSymbol")) {
    const auto& symbol = static_cast<const TGSymbol&>(object);
    return sizeof(TGSymbol) + (symbol.getErrorBars() ? sizeof(TGError) + 4 * sizeof(TGPoint) : 0);
  }
  if (cls == QLatin1String("TGBmp")) {
    const auto& bitmap = static_cast<const TGBmp&>(object);
    return sizeof(TGBmp) + std::size_t(bitmap.getFileName().size()) * sizeof(QChar);
  }
  if (cls == QLatin1String("TGPoint")) return sizeof(TGPoint);
  return sizeof(TGRectangle);
}
