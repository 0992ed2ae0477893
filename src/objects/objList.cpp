/*
 * Owns an ordered list of drawable objects, in which a slot may be empty, and passes canvas, debug
 * sink and zoom on to those it holds; add and insert do not hand these to a new object. Objects
 * are taken out either by closing the gap or by leaving an empty slot that pack removes later. The
 * member closest only points at an object of the list, so the methods that take an object out or
 * replace it reset it when it was that one. The searches set closest, and some of them the
 * selection too.
 */
#include "objects/objList.h"

#include <typeinfo>

#include "objects/GLine.h"
#include "objects/GPoint.h"
#include "objects/GSymbol.h"
#include "platform/Numbers.h"

TObjectList::TObjectList() { clear(); }

TObjectList::~TObjectList() { clear(); }

void TObjectList::clear() {
  closest = nullptr;
  // Objects are destroyed from the last to the first. The setters below then find no elements and
  // reset only the list's own fields.
  for (int i = count() - 1; i >= 0; --i) m_items.pop_back();
  setTarget(nullptr);
  setDebug(nullptr);
  setZoom(1);
  pack();
}

// nullptr means either an index out of range or an empty slot.
TGDraw* TObjectList::get(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return m_items[static_cast<std::size_t>(index)].get();
}

void TObjectList::put(int index, std::unique_ptr<TGDraw> object) {
  if (index < 0 || index >= count()) return;
  auto& slot = m_items[static_cast<std::size_t>(index)];
  // Tested before the assignment, which destroys the old object. With an index out of range the
  // object handed in is destroyed on return instead.
  if (slot.get() == closest) closest = nullptr;
  slot = std::move(object);
}

TGDraw* TObjectList::add(std::unique_ptr<TGDraw> object) {
  m_items.push_back(std::move(object));
  // The pointer stays good when the vector reallocates, since only the owning pointers move; it
  // ends with the object.
  return m_items.back().get();
}

void TObjectList::insert(int index, std::unique_ptr<TGDraw> object) {
  if (index < 0) index = 0;
  if (index > count()) index = count();
  m_items.insert(m_items.begin() + index, std::move(object));
}

// Closes the gap, so later objects move down one index; release keeps the indices as they are.
std::unique_ptr<TGDraw> TObjectList::remove(int index) {
  if (index < 0 || index >= count()) return nullptr;
  auto it = m_items.begin() + index;
  std::unique_ptr<TGDraw> out = std::move(*it);
  m_items.erase(it);
  if (out.get() == closest) closest = nullptr;
  return out;
}

// The object is destroyed at once, but its slot stays empty until pack. A bad index does nothing,
// as release then gives a null pointer.
void TObjectList::freeAt(int index) { release(index).reset(); }

std::unique_ptr<TGDraw> TObjectList::release(int index) {
  if (index < 0 || index >= count()) return nullptr;
  auto& slot = m_items[static_cast<std::size_t>(index)];
  if (slot.get() == closest) closest = nullptr;
  // The move leaves the slot null, so a loop over indices can go on undisturbed.
  return std::move(slot);
}

// A slot is an index in the merged list, so the elements must come in ascending order of slot. A,
// B, C with X for 1 and Y for 3 become A, X, B, Y, C; a slot past the end lands at the end.
void TObjectList::insertAll(std::vector<TSlotted> elements) {
  if (elements.empty()) return;
  std::vector<std::unique_ptr<TGDraw>> merged;
  merged.reserve(m_items.size() + elements.size());
  auto old = m_items.begin();
  for (TSlotted& e : elements) {
    while (old != m_items.end() && int(merged.size()) < e.slot) merged.push_back(std::move(*old++));
    merged.push_back(std::move(e.object));
  }
  while (old != m_items.end()) merged.push_back(std::move(*old++));
  m_items = std::move(merged);
}

// Asked for nullptr, it finds the first empty slot.
int TObjectList::indexOf(const TGDraw* object) const {
  for (int i = 0; i < count(); ++i)
    if (m_items[static_cast<std::size_t>(i)].get() == object) return i;
  return -1;
}

void TObjectList::pack() {
  std::erase_if(m_items, [](const std::unique_ptr<TGDraw>& p) { return !p; });
}

void TObjectList::setTarget(TCanvas* canvas) {
  target = canvas;
  for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
    if (*it) (*it)->setTarget(canvas);
}

void TObjectList::setDebug(TDebugSink* window) {
  debug = window;
  for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
    if (*it) (*it)->setDebug(window);
}

void TObjectList::setZoom(double z) {
  // Written this way round, the test refuses NaN as well as zero and negative values.
  if (!(z > 0)) return;
  zoom = z;
  for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
    if (*it) (*it)->setListZoom(z);
}

// One walk finds the nearest object and renews the selection: several objects may end up selected,
// while hidden, unstored and excluded ones are deselected.
double TObjectList::findClosest(const TGDraw* exclude, double X, double Y, double scaleX, double scaleY) {
  closest = nullptr;
  // Comes back unchanged when nothing qualifies, and closest is then nullptr.
  double best = 1e300;
  for (const auto& p : m_items) {
    TGDraw* e = p.get();
    if (!e) continue;
    if (!(e->isStored() && e->isVisible())) {
      e->setSelected(false);
      continue;
    }
    const double d = e->getDistance(X, Y, scaleX, scaleY);
    e->setSelected(d < 0.02 && e != exclude);
    // The strict comparison keeps the earlier of two equally distant objects.
    if (d < best && e != exclude) {
      best = d;
      closest = e;
    }
  }
  return best;
}

// Unlike findClosest, leaves every selection as it was.
double TObjectList::findClosestPixel(const TGDraw* exclude, int px, int py) {
  closest = nullptr;
  double best = 1e300;
  for (const auto& p : m_items) {
    TGDraw* e = p.get();
    if (!e || !(e->isStored() && e->isVisible())) continue;
    const double d = e->getPixelDistance(px, py);
    if (d < best && e != exclude) {
      best = d;
      closest = e;
    }
  }
  return best;
}

bool TObjectList::selectAt(int px, int py) {
  bool hit = false;
  for (const auto& p : m_items) {
    TGDraw* e = p.get();
    if (!e || !(e->isStored() && e->isVisible())) continue;
    if (TGDraw::isInside(e->getHighlightedRectangle(), px, py)) {
      // The walk goes on after a hit, so all objects under the pixel are selected and closest ends
      // as the last of them. Earlier selections stay, and without a hit closest does too.
      closest = e;
      e->setSelected(true);
      hit = true;
    }
  }
  return hit;
}

std::vector<TGSymbol*> TObjectList::likeSymbols(const TGDraw* reference) const {
  std::vector<TGSymbol*> like;
  const auto* ref = dynamic_cast<const TGSymbol*>(reference);
  if (!ref) return like;
  const int kind = ref->getKind();
  const TColor color = ref->getColor();
  const int size = ref->getSize();
  for (const auto& p : m_items) {
    // The name test keeps out objects that derive from TGSymbol but report another class name,
    // which the cast alone would let through.
    if (!p || p->getClassName() != QLatin1String("TGSymbol")) continue;
    auto* s = dynamic_cast<TGSymbol*>(p.get());
    if (s && s->getKind() == kind && s->getColor() == color && s->getSize() == size) like.push_back(s);
  }
  return like;
}

void TObjectList::restyleSymbols(const TGDraw* reference, const TGDraw* model, bool withErrorBars) {
  const auto* look = dynamic_cast<const TGSymbol*>(model);
  if (m_items.empty() || !look) return;
  // The like symbols are found before any changes: the reference may itself be one of them.
  for (TGSymbol* s : likeSymbols(reference)) {
    s->setKind(look->getKind());
    s->setColor(look->getColor());
    s->setSize(look->getSize());
    // Likeness covers kind, colour and size only, so like symbols may differ in their error bars
    // and keep them unless asked otherwise.
    if (withErrorBars) s->setErrorBars(look->getErrorBars());
  }
}

void TObjectList::drawAll(int pass, bool print, const TRect& clipRect) {
  for (const auto& p : m_items)
    if (p) p->drawIt(pass, print, clipRect);
}

void TObjectList::setLineLimits(double xMin, double xMax, double yMin, double yMax) {
  for (const auto& p : m_items) {
    // As in likeSymbols, an object derived from TGLine with a class name of its own is passed
    // over.
    if (!p || p->getClassName() != QLatin1String("TGLine")) continue;
    // A line takes its limits with both minima first.
    if (auto* line = dynamic_cast<TGLine*>(p.get())) line->setLimits(xMin, yMin, xMax, yMax);
  }
}

void TObjectList::drawPolyline(int pass, int step, TGPoint* symbol, const TRect& clipRect) {
  if (step < 1) step = 1;
  const TGPoint* previous = nullptr;  // the element before, when it is a TGPoint
  bool previousIsPoint = false;
  for (int i = 0; i < count(); ++i) {
    TGDraw* e = m_items[static_cast<std::size_t>(i)].get();
    // Vertices are bare points nearly always: spare them the dynamic cast.
    TGPoint* pt = (e && typeid(*e) == typeid(TGPoint)) ? static_cast<TGPoint*>(e) : dynamic_cast<TGPoint*>(e);
    if (!pt) {
      previousIsPoint = false;
      previous = nullptr;
      continue;
    }
    // A segment needs two visible points in neighbouring slots; an empty slot, another kind of
    // object or a hidden point breaks the line.
    const bool joins = pt->isVisible() && i > 0 && previousIsPoint && previous && previous->isVisible();
    if (!joins) {
      // The first point of a run only places the pen and gets no symbol.
      if (TCanvas* c = pt->getTarget(); c && c->isCanvas()) c->moveTo(pt->getPixelX(), pt->getPixelY());
    } else {
      pt->drawIt(pass, false, clipRect);
      // Counts list indices, not drawn points: step 3 allows 3, 6, 9 and so on, and index 0 is
      // left out as it has no predecessor.
      if (symbol && i % step == 0 && pt->isStored()) {
        // The one symbol is moved from point to point and keeps the last position afterwards.
        symbol->setPixel(pt->getPixelX(), pt->getPixelY());
        symbol->drawIt(1, false, clipRect);
        symbol->drawIt(2, false, clipRect);
      }
    }
    // Hidden points are remembered too; the next point's joins test looks at their visibility.
    previous = pt;
    previousIsPoint = true;
  }
}

void TObjectList::info(TInfoSink* w) const {
  if (!w) return;
  infoWriteColored(w, clWhite, QStringLiteral("TObjectList ") + pointerText(this));
  infoWrite(w, dumpLine(QStringLiteral("  target"), pointerText(target)));
  infoWrite(w, dumpLine(QStringLiteral("  mother"), pointerText(mother)));
  infoWrite(w, dumpLine(QStringLiteral("  closest obj."), pointerText(closest)));
  infoWrite(w, dumpLine(QStringLiteral("  zoom"), generalFloat(zoom)));
  // Lists the objects from last to first, and empty slots with their index.
  for (int i = count() - 1; i >= 0; --i) {
    const TGDraw* e = m_items[static_cast<std::size_t>(i)].get();
    if (e) e->info(w);
    else infoWrite(w, QStringLiteral("  object #%1  : nil").arg(i));
  }
  infoWriteColored(w, clWhite, QStringLiteral("END OF TObjectList"));
}
