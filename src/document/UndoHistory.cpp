/*
 * Keeps the undo and redo sides of a figure's history, the step that reverts changes to its items,
 * and the collector that builds such a step. TPendingStep holds the earlier state of objects; its
 * finish compares that with the figure and yields a TItemsStep with the differences, which record
 * can take over. Undo and redo move a step from one side to the other while it swaps its stored
 * settings with the figure's. Steps refer to objects by address, so deleted items are only marked,
 * and added items are held by the step while they are undone.
 */
#include "document/UndoHistory.h"

#include <algorithm>
#include <cmath>

#include "document/GFigure.h"
#include "document/fig/FigWriter.h"
#include "objects/ClassNames.h"
#include "objects/GBmp.h"
#include "objects/GLabel.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"

// ---------------------------------------------------------------------------------------------
// History

void TUndoHistory::record(std::unique_ptr<TUndoStep> step) {
  // A null step is ignored before the redo side is cleared, so the empty result of
  // TPendingStep::finish can be passed in without losing what could be redone.
  if (!step) return;
  m_redo.clear();
  // The total covers both sides. With the redo side gone, it is counted afresh from the undo side
  // before the new step is added.
  m_bytes = 0;
  for (const TKept& k : m_undo) m_bytes += k.bytes;
  const std::size_t size = step->bytes();
  m_undo.push_back({std::move(step), size});
  m_bytes += size;
  ++m_changes;
  trim();
}

// Serves both directions; only the sides and the member function differ. The step leaves its side
// and the total before it acts, so the sum still fits the two sides if the action throws and the
// step is lost. Its size is then measured again, because taking items out of the figure makes a
// step larger.
bool TUndoHistory::shift(TSide& from, TSide& to, void (TUndoStep::*act)(TGFigure&), TGFigure& figure) {
  if (from.empty()) return false;
  TKept kept = std::move(from.back());
  from.pop_back();
  m_bytes -= kept.bytes;
  ++m_changes;  // even a step that fails halfway may have changed the figure
  ((*kept.step).*act)(figure);
  // Undone, a step may hold what it took out of the figure; redone, it gives it back.
  kept.bytes = kept.step->bytes();
  m_bytes += kept.bytes;
  to.push_back(std::move(kept));
  trim();
  return true;
}

bool TUndoHistory::undo(TGFigure& figure) { return shift(m_undo, m_redo, &TUndoStep::undo, figure); }
bool TUndoHistory::redo(TGFigure& figure) { return shift(m_redo, m_undo, &TUndoStep::redo, figure); }

QString TUndoHistory::undoName() const { return m_undo.empty() ? QString() : m_undo.back().step->name(); }
QString TUndoHistory::redoName() const { return m_redo.empty() ? QString() : m_redo.back().step->name(); }

void TUndoHistory::clear() {
  m_redo.clear();
  m_undo.clear();
  m_bytes = 0;
}

void TUndoHistory::setDepth(int n) {
  // At least one step is kept, so zero or a negative depth counts as 1. A smaller depth takes
  // effect at once through trim.
  m_depth = std::max(1, n);
  trim();
}

void TUndoHistory::setByteBudget(std::size_t bytes) {
  m_budget = bytes;
  trim();
}

void TUndoHistory::dropOldest() {
  m_bytes -= m_undo.front().bytes;
  m_undo.pop_front();
}

// Only undo steps are dropped, though the byte total includes the redo side. With a budget of 100
// and steps of 60, 30 and 40 bytes, the total of 130 drops the 60 and stops at 70. The newest undo
// step survives even when it is larger than the budget by itself.
void TUndoHistory::trim() {
  while (m_undo.size() > std::size_t(m_depth)) dropOldest();
  while (m_undo.size() > 1 && m_bytes > m_budget) dropOldest();
}

// ---------------------------------------------------------------------------------------------
// The items step

namespace {
// A line's settings without its vertices.
std::unique_ptr<TGLine> lookOf(const TGLine& line) {
  auto look = std::make_unique<TGLine>();
  assignLineLook(*look, line);
  return look;
}
}  // namespace

void TItemsStep::addChanged(TGDraw* object, std::unique_ptr<TGDraw> before) {
  if (!object || !before) return;
  if (object->getClassName() == kTGLine && before->getClassName() == kTGLine) {
    const auto& line = static_cast<const TGLine&>(*object);
    const auto& old = static_cast<const TGLine&>(*before);
    // The vertices are the line's own still: only the look needs keeping, whatever their number.
    if (sameStoredVertices(line, old)) {
      m_changed.push_back({object, lookOf(old), true});
      return;
    }
  }
  m_changed.push_back({object, std::move(before), false});
}

void TItemsStep::addLook(TGDraw* line, std::unique_ptr<TGLine> look) {
  if (line && look && line->getClassName() == kTGLine) m_changed.push_back({line, std::move(look), true});
}

// The two flags are the object's state from before the deletion; undo puts them back along with
// clearing the deleted mark.
void TItemsStep::addDeleted(TGDraw* object, bool visible, bool stored) {
  if (object) m_deleted.push_back({object, visible, stored});
}

// The object stays with the figure for now, so the held pointer starts empty. It is filled by undo
// and emptied again by redo.
void TItemsStep::addAdded(TGDraw* object, int index) {
  if (object) m_added.push_back({object, nullptr, index});
}

// Exchanges instead of just restoring: what the object has now is stored in place of what it
// receives. The same call therefore serves undo and redo, and running it twice brings the first
// state back.
void TItemsStep::swapSettings(TGFigure& figure) {
  for (TChanged& c : m_changed) {
    if (c.lookOnly) {
      auto& line = static_cast<TGLine&>(*c.object);
      std::unique_ptr<TGLine> now = lookOf(line);
      assignLineLook(line, static_cast<const TGLine&>(*c.other));
      line.setSelected(false);
      c.other = std::move(now);
      continue;
    }
    std::unique_ptr<TGDraw> now = figure.cloneItem(*c.object);
    // Without a copy of the present state the exchange could not be reversed, so the object is
    // left as it is.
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
    // The remembered slot is tried first and the list searched only if another object stands
    // there. An item that is no longer in the figure is skipped and stays without a held object,
    // so redo passes over it too.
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
  // Redo runs the parts of undo in the opposite order: settings, deletions, then additions. Added
  // items return from first to last: if 5 and 6 were taken out as 6 then 5, they go in as 5 then 6
  // and each finds its old slot.
  swapSettings(figure);
  for (const TDeleted& d : m_deleted) d.object->setDeleted(true);
  TObjectList& items = figure.getItems();
  for (TAdded& a : m_added) {
    if (!a.held) continue;
    // The list may be shorter than when the item was taken out; an index past the end then means
    // appending.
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
  // Only the first copy of an object counts. A later one would already contain part of the change,
  // and undo would go back to the middle of it.
  if (!object || !copy || isSaved(object)) return;
  m_index.insert(object);
  m_saved.push_back({object, std::move(copy), object->isDeleted(), false, {}});
}

// Stores the look and the plain vertex values instead of a full copy of the line. The null and
// first-copy rules are those of save.
void TPendingStep::saveLine(TGLine* line) {
  if (!line || isSaved(line)) return;
  m_index.insert(line);
  m_saved.push_back({line, lookOf(*line), line->isDeleted(), true, storedVerticesOf(*line)});
}

std::unique_ptr<TItemsStep> TPendingStep::finish(const QString& name, TGFigure& figure) {
  auto step = std::make_unique<TItemsStep>(name);
  TFigWriter writer(figure);
  for (TSaved& s : m_saved) {
    // An object deleted since it was saved is recorded as deleted and not compared. One that was
    // deleted already goes on to the comparison below.
    if (s.object->isDeleted() && !s.deleted) {
      step->addDeleted(s.object, s.copy->isVisible(), s.copy->isStored());
      continue;
    }
    if (s.line) {
      const auto& line = static_cast<const TGLine&>(*s.object);
      auto look = std::unique_ptr<TGLine>(static_cast<TGLine*>(s.copy.release()));
      // The vertices as they were: the records of the look tell whether anything changed,
      // without writing every vertex twice.
      if (sameStoredVertices(line, s.vertices)) {
        if (writer.objectToBytes(*lookOf(line)) != writer.objectToBytes(*look)) step->addLook(s.object, std::move(look));
        continue;
      }
      // Other vertices: the line as it was, whole.
      TGPoint vertex;
      // Only stored vertices were kept by storedVerticesOf, so each rebuilt one is marked as
      // stored.
      vertex.setStored(true);
      for (std::size_t i = 0; i < s.vertices.size(); ++i) {
        const TVertexValues v = s.vertices[i];
        vertex.setXY(v.X, v.Y);
        vertex.setABC(v.XA, v.XB, v.XC);
        vertex.setTernaryCoordinates(v.components);
        vertex.setTernary(v.ternary);
        look->addPoint(&vertex);
      }
      // Frees the plain values as soon as the line is rebuilt, so that the vertices of many lines
      // are not held in both forms at once.
      s.vertices = {};
      s.copy = std::move(look);
    }
    if (writer.objectToBytes(*s.object) != writer.objectToBytes(*s.copy)) step->addChanged(s.object, std::move(s.copy));
  }
  m_saved.clear();
  m_index.clear();
  const TObjectList& items = figure.getItems();
  // Whatever stands at or after the earlier item count is taken as new, so this relies on new
  // items being appended. With 5 items before and 7 now, the slots 5 and 6 are recorded.
  for (int i = std::max(0, m_itemsBefore); i < items.count(); ++i) step->addAdded(items.get(i), i);
  if (step->isEmpty()) return nullptr;
  return step;
}

// ---------------------------------------------------------------------------------------------

std::size_t drawableBytes(const TGDraw& object) {
  const QString cls = object.getClassName();
  if (cls == kTGLine) {
    const auto& line = static_cast<const TGLine&>(object);
    return sizeof(TGLine) + line.getVertexBytes() + std::size_t(line.getName().size()) * sizeof(QChar);
  }
  if (cls == kTGLabel) {
    const auto& label = static_cast<const TGLabel&>(object);
    std::size_t total = sizeof(TGLabel) + std::size_t(label.getText().size()) * sizeof(QChar) * 2;
    total += std::size_t(label.getPieceCount()) * 96;
    return total;
  }
  if (cls == kTGSymbol) {
    const auto& symbol = static_cast<const TGSymbol&>(object);
    return sizeof(TGSymbol) + (symbol.getErrorBars() ? sizeof(TGError) + 4 * sizeof(TGPoint) : 0);
  }
  if (cls == kTGBmp) {
    const auto& bitmap = static_cast<const TGBmp&>(object);
    return sizeof(TGBmp) + std::size_t(bitmap.getFileName().size()) * sizeof(QChar);
  }
  if (cls == kTGPoint) return sizeof(TGPoint);
  return sizeof(TGRectangle);
}

namespace {
template <class Vertex>
TVertexValues valuesOf(const Vertex& v) {
  return {v.getX(), v.getY(), v.getXA(), v.getXB(), v.getXC(), v.hasTernaryCoordinates(), v.isTernary()};
}
}  // namespace

void TStoredVertices::reserve(std::size_t n) {
  m_xy.reserve(2 * n);
  m_flags.reserve(n);
}

void TStoredVertices::push(const TVertexValues& v) {
  // A component of -0 is kept too: the line rebuilt from these values writes what it wrote.
  const bool anyComponent = v.XA != 0 || v.XB != 0 || v.XC != 0 || std::signbit(v.XA) || std::signbit(v.XB) ||
                            std::signbit(v.XC);
  // Component storage starts with the first vertex that needs it, and the vertices before it are
  // filled in with zeros. If the third vertex is the first with a component, size() is 2 and six
  // zeros go in ahead of its three values. This must happen before the vertex itself is appended
  // below, or size() would count it too.
  if (anyComponent && !m_components) {
    m_components = true;
    m_abc.assign(3 * size(), 0.0);
  }
  m_xy.insert(m_xy.end(), {v.X, v.Y});
  m_flags.push_back(std::uint8_t((v.components ? 1 : 0) | (v.ternary ? 2 : 0)));
  if (m_components) m_abc.insert(m_abc.end(), {v.XA, v.XB, v.XC});
}

// The index is not checked and must be below size(). Vertex 2 has its X and Y at 4 and 5 and its
// components at 6 to 8; without component storage they read as 0.
TVertexValues TStoredVertices::operator[](std::size_t i) const {
  const bool abc = m_components;
  return {m_xy[2 * i],
          m_xy[2 * i + 1],
          abc ? m_abc[3 * i] : 0.0,
          abc ? m_abc[3 * i + 1] : 0.0,
          abc ? m_abc[3 * i + 2] : 0.0,
          (m_flags[i] & 1) != 0,
          (m_flags[i] & 2) != 0};
}

TStoredVertices storedVerticesOf(const TGLine& line) {
  TStoredVertices out;
  out.reserve(std::size_t(line.getPointCount()));
  line.forEachVertex([&out](const auto& v) {
    if (v.isStored()) out.push(valuesOf(v));
  });
  return out;
}

bool sameStoredVertices(const TGLine& line, const TStoredVertices& vertices) {
  std::size_t i = 0;
  bool same = true;
  line.forEachVertex([&](const auto& v) {
    // The visitor cannot end the walk, so after the first difference the remaining vertices are
    // just skipped.
    if (!same || !v.isStored()) return;
    same = i < vertices.size() && valuesOf(v) == vertices[i];
    ++i;
  });
  // The count catches a line that is too short: three equal vertices against four kept values
  // leave i at 3, which is not the same. A line that is too long already fails the range test
  // inside the walk.
  return same && i == vertices.size();
}

bool sameStoredVertices(const TGLine& a, const TGLine& b) { return sameStoredVertices(b, storedVerticesOf(a)); }

// Copies settings through the setters and leaves the vertex list alone. The selection and the
// deleted mark are not copied; TItemsStep deals with both itself. A new line setting must be added
// here, or undo will not restore it for steps that keep only the look.
void assignLineLook(TGLine& line, const TGLine& look) {
  if (&line == &look) return;
  line.setStored(look.isStored());
  line.setVisible(look.isVisible());
  line.setTernary(look.isTernary());
  line.setPenMode(look.getPenMode());
  line.setPenStyle(look.getPenStyle());
  // The vertices carry the line's colour: they are told only when it changes.
  if (line.getColor() != look.getColor()) line.setColor(look.getColor());
  line.setPenColor(look.getPenColor());
  line.setPenWidth(look.getPenWidth());
  line.setWidth(look.getWidth());
  line.setName(look.getName());
  line.setIndex(look.getIndex());
  line.setLocked(look.isLocked());
  line.setSymbolStep(look.getSymbolStep());
  line.setSymbolKind(look.getSymbolKind());
  line.setSymbolColor(look.getSymbolColor());
  line.setSymbolVisible(look.isSymbolVisible());
}
