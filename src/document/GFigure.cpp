/*
 * Holds a whole document and keeps its parts in step: a Cartesian frame, an optional triangle and
 * square, the items, a legend, a clipboard and a picture cache. Setters for canvas, zoom and
 * colour mode pass the value down to the parts, and objects entering the item list take over the
 * figure's canvas and display modes. Drawing first refreshes line limits and pixel positions, then
 * paints the generated frames, the items in two passes, the selection, the legend and finally the
 * Cartesian frame. Selection turns a pixel into world coordinates through the same frame rectangle
 * and limits. The item list owns its objects, while undo steps refer to them by address, so edits
 * and moves keep the same object alive.
 */
#include "document/GFigure.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

#include "objects/ClassNames.h"
#include "objects/GBmp.h"
#include "objects/GLabel.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "platform/Progress.h"

namespace {
const QString kTGRectangle = QStringLiteral("TGRectangle");
const QString kTGFigure = QStringLiteral("TGFigure");

// The cast is unchecked: the caller must have compared the class name first.
template <class T>
std::unique_ptr<TGDraw> cloneAs(const TGDraw& source) {
  auto copy = std::make_unique<T>();
  copy->assign(static_cast<const T*>(&source));
  return copy;
}

// Both objects must be of class T; assignItem makes sure of it by comparing their names.
template <class T>
void assignAs(TGDraw& object, const TGDraw& source) {
  static_cast<T&>(object).assign(static_cast<const T*>(&source));
}

// The item clip rectangle: the frame's rectangle widened by one pixel on every side.
TRect widened(const TRect& r) { return {r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1}; }
}  // namespace

TGFigure::TGFigure()
    : frame(std::make_unique<TGFrame>()),
      items(std::make_unique<TObjectList>()),
      clipboard(std::make_unique<TObjectList>()),
      legend(std::make_unique<TGLegend>()) {
  // The frame needs the cache before reset(), which already hands it a logo file.
  frame->setPictureCache(&pictures);
  reset();
}

TGFigure::~TGFigure() = default;

// Returns the figure to an empty document. It ends without a canvas, at zoom 1 and with small
// symbols, so a caller that wants to draw must set the target again.
void TGFigure::reset() {
  TGDraw::reset();
  // The steps go before the items they point at.
  clearUndo();
  zoomStack.clear();
  figureBlackWhite = false;
  clipboard->clear();
  pictures.clear();
  frame->reset();
  frame->setTarget(target);
  frame->setMother(this);
  ternFrame.reset();
  recipFrame.reset();
  items->clear();
  items->setTarget(target);
  items->setMother(this);
  legend->reset();
  legend->setTarget(target);
  legend->setMother(this);
  phaseLines.reset();
  name = QStringLiteral("REACTION");
  setLogoFile(QString());
  fileType = 1;
  frame->setTitle(QString());
  frame->setSubtitle(QString());
  setTarget(nullptr);
  componentA.clear();
  componentB.clear();
  componentC.clear();
  setZoom(1);
  setBigSymbols(false);
  setMousePosition(0, 0, false);
  untouched = true;
  changesAtReset = history.changeCount();
  // A box at negative pixels, so that erasing before any box was drawn inverts nothing within the
  // surface.
  rubberBox = {-10, -10, -10, -10};
  endSeen = false;
}

// Makes a deep copy. The source must be another figure, because reset() runs first and would empty
// it. The undo steps and the clipboard are not taken over; this figure's own are cleared.
void TGFigure::copy(const TGFigure* source) {
  if (!source) return;
  reset();
  TGDraw::assign(source);
  frame->assign(source->frame.get());
  frame->setMother(this);
  if (source->ternFrame) {
    ternFrame = std::make_unique<TGTernFrame>();
    ternFrame->assign(source->ternFrame.get());
    ternFrame->setMother(this);
  }
  if (source->recipFrame) {
    recipFrame = std::make_unique<TGRecipFrame>();
    recipFrame->assign(source->recipFrame.get());
    recipFrame->setMother(this);
  }
  name = source->name;
  fileType = source->fileType;
  frame->setTitle(source->getTitle());
  componentA = source->componentA;
  componentB = source->componentB;
  componentC = source->componentC;
  for (const auto& item : *source->items)
    if (item) addItem(item.get());
  // Set after the items are in, since both setters work on the objects already in the list.
  setZoom(source->zoom);
  setBigSymbols(source->bigSymbols);
  legend->assign(source->legend.get());
  legend->setMother(this);
  phaseLines = source->phaseLines;
  logoFile = source->logoFile;
}

void TGFigure::setTarget(TCanvas* canvas) {
  TGDraw::setTarget(canvas);
  if (frame) frame->setTarget(canvas);
  if (ternFrame) ternFrame->setTarget(canvas);
  if (recipFrame) recipFrame->setTarget(canvas);
  if (items) items->setTarget(canvas);
  if (legend) legend->setTarget(canvas);
}

void TGFigure::setBlackWhite(bool flag) {
  TGDraw::setBlackWhite(flag);
  // An unchanged flag saves the walk through the items; objects added later get the mode from
  // takeDisplayModes.
  if (flag == figureBlackWhite) return;
  figureBlackWhite = flag;
  for (const auto& item : *items)
    if (item) item->setBlackWhite(flag);
  frame->setBlackWhite(flag);
  if (ternFrame) ternFrame->setBlackWhite(flag);
  if (recipFrame) recipFrame->setBlackWhite(flag);
  legend->setBlackWhite(flag);
}

void TGFigure::setDebug(TDebugSink* window) {
  TGDraw::setDebug(window);
  if (frame) frame->setDebug(window);
  if (ternFrame) ternFrame->setDebug(window);
  if (recipFrame) recipFrame->setDebug(window);
  if (items) items->setDebug(window);
}

// Also clears the clipboard and the legend, which setDebug does not reach, so that none of them
// keeps a pointer to a debug window that goes away.
void TGFigure::detachDebug() {
  setDebug(nullptr);
  getClipboard().setDebug(nullptr);
  getLegend()->setDebug(nullptr);
}

QString TGFigure::getClassName() const { return kTGFigure; }
QString TGFigure::getDescription() const { return QStringLiteral("TGFigure : ") + name; }

// The two arguments are ignored: the scales come from the frame, in axis units per unit of length.
// An X axis from 0 to 10 over a length of 200 gives 0.05. A zero length gives infinity or NaN,
// which is replaced by 0.
double TGFigure::getAngle(double, double) {
  TGDraw* selected = getSelected();
  if (!frame || !selected) return 0;
  double sx = (frame->getXMax() - frame->getXMin()) / frame->getXLength();
  double sy = (frame->getYMax() - frame->getYMin()) / frame->getYLength();
  if (!std::isfinite(sx)) sx = 0;
  if (!std::isfinite(sy)) sy = 0;
  return selected->getAngle(sx, sy);
}

// ---------------------------------------------------------------------------------------------
// Document settings

void TGFigure::setLogoFile(const QString& path) {
  // Surrounding blanks are dropped, and the logo's name is set whatever the path, even when it is
  // empty.
  logoFile = path.trimmed();
  frame->setLogoFile(logoFile);
  frame->setLogo(QStringLiteral("User Bitmap"));
}

// Title and subtitle are stored in the Cartesian frame alone, so an exchange of frames carries
// them along.
void TGFigure::setTitle(const QString& t) { frame->setTitle(t); }
void TGFigure::setSubtitle(const QString& t) { frame->setSubtitle(t); }
QString TGFigure::getTitle() const { return frame->getTitle(); }
QString TGFigure::getSubtitle() const { return frame->getSubtitle(); }

void TGFigure::setComponentName(const QString& letter, const QString& text) {
  // Letters other than a capital A, B or C change nothing, and the getter answers them with an
  // empty text.
  if (letter == QLatin1String("A")) componentA = text.trimmed();
  else if (letter == QLatin1String("B")) componentB = text.trimmed();
  else if (letter == QLatin1String("C")) componentC = text.trimmed();
}

QString TGFigure::getComponentName(const QString& letter) const {
  if (letter == QLatin1String("A")) return componentA;
  if (letter == QLatin1String("B")) return componentB;
  if (letter == QLatin1String("C")) return componentC;
  return QString();
}

void TGFigure::setZoom(double z) {
  // Refuses zero, negative values and NaN and keeps the last zoom; selectAt divides by it.
  if (!(z > 0)) return;
  zoom = z;
  frame->setZoom(z);
  if (ternFrame) ternFrame->setZoom(z);
  if (recipFrame) recipFrame->setZoom(z);
  items->setZoom(z);
  legend->setZoom(z);
}

// Only symbols know this mode. Symbols cloned or adopted later get it from bigSymbols.
void TGFigure::setBigSymbols(bool f) {
  bigSymbols = f;
  for (const auto& item : *items)
    if (item && item->getClassName() == kTGSymbol) static_cast<TGSymbol*>(item.get())->setBigSymbol(f);
}

void TGFigure::setMousePosition(int px, int py, bool select) {
  mouseX = px;
  mouseY = py;
  if (select) selectAt(nullptr, px, py);
}

// The other coordinate is passed as 0, so a mouse at pixel 0 gives 0 by the first test in worldX.
double TGFigure::getMouseWorldX() const { return worldX(mouseX, 0); }
double TGFigure::getMouseWorldY() const { return worldY(0, mouseY); }

void TGFigure::setPossibleTernary(bool f) { frame->setPossibleTernary(f); }
bool TGFigure::isPossibleTernary() const { return frame->isPossibleTernary(); }

void TGFigure::setPhaseLines(const QStringList& lines) { phaseLines = lines; }
void TGFigure::addPhaseLine(const QString& text) {
  // An absent list is distinct from an empty one, and the first added line creates it.
  // hasPhaseLines answers false for both.
  if (!phaseLines) phaseLines.emplace();
  phaseLines->append(text);
}
void TGFigure::clearPhaseLines() { phaseLines.reset(); }
bool TGFigure::hasPhaseLines() const { return phaseLines && !phaseLines->isEmpty(); }

QString TGFigure::getDateText() {
  // The moment is kept in the figure as well, which is why this method is not const.
  date = QDateTime::currentDateTime();
  return QLocale::system().toString(date.date(), QLocale::ShortFormat);
}

QString TGFigure::getTimeText() const {
  const QTime t = QTime::currentTime();
  // Pads with a blank, not a zero: five past nine and seven seconds reads " 9: 5: 7".
  auto two = [](int v) { return QString::asprintf("%2.0f", double(v)); };
  return two(t.hour()) + QLatin1Char(':') + two(t.minute()) + QLatin1Char(':') + two(t.second());
}

// ---------------------------------------------------------------------------------------------
// Frames and legend

void TGFigure::setFrame(const TGFrame* f) {
  // The settings are copied into the existing frame object, so pointers from getFrame stay valid.
  // A null is ignored.
  if (!f) return;
  frame->assign(f);
  frame->setMother(this);
}

// Must not be given the figure's own triangle, which is destroyed before the copy is made. A null
// removes the triangle but leaves the Cartesian frame's type and sides alone.
void TGFigure::setTernFrame(const TGTernFrame* f) {
  ternFrame.reset();
  if (!f) return;
  ternFrame = std::make_unique<TGTernFrame>();
  ternFrame->assign(f);
  ternFrame->setMother(this);
  // Type 3 is what isTernaryFigure and isInsideTriangle look for; the four Cartesian sides are
  // hidden along with it.
  frame->setFrameType(3);
  for (int side = 1; side <= 4; ++side) frame->setShow(side, false);
}

// Works as setTernFrame does, with type 4. Neither setter removes the other kind of frame, so a
// command that replaces one by the other must take the old one out first.
void TGFigure::setRecipFrame(const TGRecipFrame* f) {
  recipFrame.reset();
  if (!f) return;
  recipFrame = std::make_unique<TGRecipFrame>();
  recipFrame->assign(f);
  recipFrame->setMother(this);
  frame->setFrameType(4);
  for (int side = 1; side <= 4; ++side) frame->setShow(side, false);
}

void TGFigure::exchangeFrame(TGFrame& other) {
  if (&other == frame.get()) return;
  // The pixel rectangle belongs to the current view, not to the exchanged settings, so it is saved
  // here and put back at the end.
  const int x1 = frame->getX1(), y1 = frame->getY1(), x2 = frame->getX2(), y2 = frame->getY2();
  // Settings are swapped through a third frame; the two objects stay where they are, so no pointer
  // to the figure's frame goes stale.
  TGFrame mine;
  mine.assign(frame.get());
  frame->assign(&other);
  other.assign(&mine);
  frame->setMother(this);
  frame->setTarget(target);
  frame->setDebug(debug);
  frame->setBlackWhite(figureBlackWhite);
  frame->setZoom(zoom);
  setFrameRect(x1, x2, y2, y1);
}

// Ownership moves both ways, and either pointer may be null on either side. Incoming frames may
// have been away while the canvas, zoom or colour mode changed, so they take the present values;
// outgoing ones are left as they are.
void TGFigure::exchangeGeneratedFrames(std::unique_ptr<TGTernFrame>& tern, std::unique_ptr<TGRecipFrame>& recip) {
  ternFrame.swap(tern);
  recipFrame.swap(recip);
  for (TGDraw* f : {static_cast<TGDraw*>(ternFrame.get()), static_cast<TGDraw*>(recipFrame.get())}) {
    if (!f) continue;
    f->setMother(this);
    f->setTarget(target);
    f->setDebug(debug);
    f->setBlackWhite(figureBlackWhite);
  }
  if (ternFrame) ternFrame->setZoom(zoom);
  if (recipFrame) recipFrame->setZoom(zoom);
}

bool TGFigure::isTernaryFigure() const { return frame->getFrameType() == 3; }
bool TGFigure::isReciprocalFigure() const { return frame->getFrameType() == 4; }

void TGFigure::setLegend(const TGLegend* l) {
  if (!l) return;
  legend->assign(l);
  legend->setMother(this);
}

bool TGFigure::isLegendAtRight() const { return legend->getPosition() == 4; }
bool TGFigure::isLegendAtBottom() const { return legend->getPosition() == 5; }

// The arguments run left, right, bottom, top: y2 is the lower edge, which worldY maps to the Y
// minimum, and it comes before y1.
void TGFigure::setFrameRect(int x1, int x2, int y2, int y1) {
  // A frame of far more pixels than any surface (a printed page of an enormous axis) stops at
  // the end of the pixel range, where the frame's own sums stay within the int range.
  const auto held = [](int v) { return std::clamp(v, -kPixelLimit, kPixelLimit); };
  frame->setX1(held(x1));
  frame->setY1(held(y1));
  frame->setX2(held(x2));
  frame->setY2(held(y2));
}

// ---------------------------------------------------------------------------------------------
// Items

std::unique_ptr<TGDraw> TGFigure::cloneItem(const TGDraw& source) const {
  const QString cls = source.getClassName();
  if (cls == kTGPoint) return cloneAs<TGPoint>(source);
  if (cls == kTGRectangle) return cloneAs<TGRectangle>(source);
  if (cls == kTGLine) return cloneAs<TGLine>(source);
  if (cls == kTGLabel) return cloneAs<TGLabel>(source);
  if (cls == kTGFrame) return cloneAs<TGFrame>(source);
  if (cls == kTGSymbol) {
    auto copy = cloneAs<TGSymbol>(source);
    static_cast<TGSymbol*>(copy.get())->setBigSymbol(bigSymbols);
    return copy;
  }
  if (cls == kTGBmp) return cloneAs<TGBmp>(source);
  // A nested figure goes through copy(), which duplicates its frames, items and legend.
  if (cls == kTGFigure) {
    auto copy = std::make_unique<TGFigure>();
    copy->copy(static_cast<const TGFigure*>(&source));
    return copy;
  }
  return nullptr;
}

// Gives an object new settings without replacing it, so that undo steps holding its address still
// find it. Nothing happens when the classes differ, when both are the same object, or for frames
// and figures.
void TGFigure::assignItem(TGDraw& object, const TGDraw& settings) const {
  const QString cls = object.getClassName();
  if (settings.getClassName() != cls || &object == &settings) return;
  // Read before the assignment, which may overwrite them with those of the settings object.
  TObject* const owner = object.getMother();
  TCanvas* const canvas = object.getTarget();
  TDebugSink* const window = object.getDebug();
  if (cls == kTGPoint) assignAs<TGPoint>(object, settings);
  else if (cls == kTGRectangle) assignAs<TGRectangle>(object, settings);
  else if (cls == kTGLine) assignAs<TGLine>(object, settings);
  else if (cls == kTGLabel) assignAs<TGLabel>(object, settings);
  else if (cls == kTGSymbol) assignAs<TGSymbol>(object, settings);
  else if (cls == kTGBmp) assignAs<TGBmp>(object, settings);
  else return;
  object.setMother(owner);
  object.setTarget(canvas);
  object.setDebug(window);
  object.setSelected(false);
  takeDisplayModes(object);
}

void TGFigure::takeDisplayModes(TGDraw& object) const {
  object.setBlackWhite(figureBlackWhite);
  if (object.getClassName() == kTGSymbol) static_cast<TGSymbol&>(object).setBigSymbol(bigSymbols);
}

std::unique_ptr<TGDraw> TGFigure::takeItem(int index) {
  TGDraw* object = items->get(index);
  if (!object) return nullptr;
  // The selection is dropped before the item leaves the list, or it would go on pointing at an
  // object the list no longer owns.
  if (getSelected() == object) items->clearClosest();
  return items->remove(index);
}

void TGFigure::adopt(TGDraw& object) {
  object.setTarget(target);
  object.setMother(this);
  object.setDebug(debug);
  takeDisplayModes(object);
  // A bitmap given a new file later reads it through this figure's pictures, never through those
  // of the figure it came from (a scratch figure of a paste, which goes).
  if (object.getClassName() == kTGBmp) static_cast<TGBmp&>(object).setPictureCache(&pictures);
}

// Index counts from 0, and one outside the list appends: with three items, both 3 and -1 put the
// object at the end. The returned pointer is not owned by the caller.
TGDraw* TGFigure::insertItem(int index, std::unique_ptr<TGDraw> object) {
  if (!object) return nullptr;
  adopt(*object);
  TGDraw* const stored = object.get();
  if (index < 0 || index >= items->count()) items->add(std::move(object));
  else items->insert(index, std::move(object));
  untouched = false;
  return stored;
}

void TGFigure::insertItems(std::vector<TSlotted> objects) {
  // Empty entries are removed first, because adopt takes a reference and needs a real object.
  std::erase_if(objects, [](const TSlotted& s) { return !s.object; });
  if (objects.empty()) return;
  for (TSlotted& s : objects) adopt(*s.object);
  items->insertAll(std::move(objects));
  untouched = false;
}

// Takes the listed objects out and returns them in ascending order of the slots they were found
// in, ready for insertItems. Objects no longer in the list are skipped.
std::vector<TSlotted> TGFigure::takeItems(const std::vector<std::pair<int, const TGDraw*>>& where) {
  std::vector<TSlotted> taken;
  taken.reserve(where.size());
  bool ordered = true;
  for (const auto& [slot, object] : where) {
    // The remembered slot is tried first, and the search by address is needed only when the list
    // has shifted since.
    const int index = items->get(slot) == object ? slot : items->indexOf(object);
    if (index < 0) continue;
    ordered = ordered && (taken.empty() || taken.back().slot < index);
    taken.push_back({index, items->release(index)});
  }
  // Closing the gaps waits until every object is out, so that the remembered slots stay valid
  // during the loop.
  items->pack();
  // Input found at slots 2, 7, 5 is returned as 2, 5, 7; input already in order skips the sort.
  if (!ordered)
    std::sort(taken.begin(), taken.end(), [](const TSlotted& a, const TSlotted& b) { return a.slot < b.slot; });
  return taken;
}

void TGFigure::addItem(const TGDraw* object) { addItemTo(items.get(), object); }

void TGFigure::adoptItem(std::unique_ptr<TGDraw> object) { adoptItemTo(items.get(), std::move(object)); }

void TGFigure::traceAddItem(const TGDraw* object) const {
  // The description is built only for a debug window that shows it: a reading adds every
  // line, symbol and label through here.
  if (!getDebug()) return;
  writeDebug(QStringLiteral("TGFigure.addItem : ") + (object ? object->getDescription() : QStringLiteral("NIL")));
}

// Adds a clone and leaves the caller's object with the caller. A null list, a null object or a
// class that cloneItem does not know adds nothing.
void TGFigure::addItemTo(TObjectList* list, const TGDraw* object) {
  traceAddItem(object);
  if (!list || !object) return;
  // The caller's object takes the figure's colour mode, as the copy does.
  const_cast<TGDraw*>(object)->setBlackWhite(figureBlackWhite);
  std::unique_ptr<TGDraw> copy = cloneItem(*object);
  if (!copy) return;
  keepItem(list, std::move(copy));
}

// Takes the object itself instead of a clone. A refused object is destroyed on return, since
// ownership has already passed to this method.
void TGFigure::adoptItemTo(TObjectList* list, std::unique_ptr<TGDraw> object) {
  traceAddItem(object.get());
  if (!list || !object) return;
  const QString cls = object->getClassName();
  if (cls != kTGPoint && cls != kTGRectangle && cls != kTGLine && cls != kTGLabel && cls != kTGFrame &&
      cls != kTGSymbol && cls != kTGBmp && cls != kTGFigure)
    return;  // as addItem: only the classes the figure keeps
  takeDisplayModes(*object);
  keepItem(list, std::move(object));
}

// The common end of addItemTo and adoptItemTo, which have both made sure that the item is not
// null.
void TGFigure::keepItem(TObjectList* list, std::unique_ptr<TGDraw> item) {
  // A bitmap given a new file later reads it through the figure's pictures.
  if (item->getClassName() == kTGBmp) static_cast<TGBmp*>(item.get())->setPictureCache(&pictures);
  item->setTarget(target);
  item->setMother(this);
  list->add(std::move(item));
  untouched = false;
}

// Counts from 1, unlike takeItem and insertItem: getItem(1) is slot 0.
TGDraw* TGFigure::getItem(int i) const { return items->get(i - 1); }

// The selection is the list's closest item, so clearing that clears the selection.
TGDraw* TGFigure::getSelected() const { return items->getClosest(); }
void TGFigure::setSelected(TGDraw* object) { items->setClosest(object); }

void TGFigure::addPointToLines(int index, const TGPoint* point) {
  if (!point) return;
  // Several lines may share an index, and each of them receives the point.
  for (const auto& item : *items) {
    if (!item || item->getClassName() != kTGLine) continue;
    auto* line = static_cast<TGLine*>(item.get());
    if (line->getLineIndex() == index) line->addPoint(point);
  }
}

void TGFigure::deleteSelected() {
  TGDraw* selected = getSelected();
  if (!selected) return;
  // The box was drawn by inversion, so it must be inverted away while the pixels under it are
  // still the same.
  eraseRubberBox();
  deleteItems({selected}, QStringLiteral("Delete"));
}

// Anything selected can be dragged except a locked line.
bool TGFigure::isDraggable() const {
  TGDraw* selected = getSelected();
  if (!selected) return false;
  if (selected->getClassName() != kTGLine) return true;
  return !static_cast<TGLine*>(selected)->isLocked();
}

// ---------------------------------------------------------------------------------------------
// Geometry

double TGFigure::worldX(int px, int py) const {
  // Pixel (0, 0) stands for no position and gives 0, as do limits or a rectangle without extent.
  // With the frame from pixel 100 to 600 and X from 0 to 10, pixel 350 gives 250 / 500 * 10 = 5.
  if (px == 0 && py == 0) return 0;
  const double range = frame->getXMax() - frame->getXMin();
  const int span = frame->getX2() - frame->getX1();
  if (range <= 0 || span <= 0) return 0;
  const double v = double(px - frame->getX1()) / span * range + frame->getXMin();
  return std::isfinite(v) ? v : 0;
}

double TGFigure::worldY(int px, int py) const {
  if (px == 0 && py == 0) return 0;
  const double range = frame->getYMax() - frame->getYMin();
  const int span = frame->getY2() - frame->getY1();
  if (range <= 0 || span <= 0) return 0;
  // Pixels grow downwards, so the distance is taken from the lower edge. With Y1 = 100, Y2 = 500
  // and limits 0 to 1, pixel 400 gives -100 / -400 = 0.25.
  const double v = double(py - frame->getY2()) / (frame->getY1() - frame->getY2()) * range + frame->getYMin();
  return std::isfinite(v) ? v : 0;
}

void TGFigure::computePixel(TGPoint* object) const {
  if (!object || !frame) return;
  // Ternary coordinates take precedence: X and Y are derived from them and stored in the object,
  // where they replace the previous values.
  if (object->hasTernaryCoordinates()) {
    const double a = object->getXA(), b = object->getXB(), c = object->getXC();
    object->setXY(::xyFromTernary(1, a, b, c), ::xyFromTernary(2, a, b, c));
  }
  // Degenerate limits leave the pixel as it was; drawIt reports them once, in words.
  int px = 0, py = 0;
  if (pixelMapping().pixelOf(object->getX(), object->getY(), px, py)) object->setPixel(px, py);
}

TPixelMapping TGFigure::pixelMapping() const {
  if (!frame) return {};
  return {double(frame->getX1()), double(frame->getY1()), double(frame->getX2()), double(frame->getY2()),
          frame->getXMin(),       frame->getXMax(),       frame->getYMin(),       frame->getYMax()};
}

// Refreshes the pixel positions of a list according to each object's class. It must run again
// whenever the frame rectangle or the limits change.
void TGFigure::computePixels(TObjectList& list) const {
  for (const auto& p : list) {
    TGDraw* e = p.get();
    if (!e) continue;
    const QString cls = e->getClassName();
    if (cls == kTGPoint || cls == kTGLabel || cls == kTGBmp) {
      computePixel(static_cast<TGPoint*>(e));
    } else if (cls == kTGLine) {
      // A line gets the mapping as a whole instead of having its points computed here.
      static_cast<TGLine*>(e)->setPixelMapping(pixelMapping());
    } else if (cls == kTGSymbol) {
      auto* s = static_cast<TGSymbol*>(e);
      computePixel(s);
      if (TGError* bars = s->getErrors()) {
        for (int i = 1; i <= 4; ++i) {
          TGPoint* corner = bars->getCorner(i);
          if (!corner) continue;
          // An error bar's corner stores an offset, not a position. It is turned into a position
          // just long enough to compute its pixel and then put back; otherwise every drawing would
          // add the offset again.
          const double dX = corner->getX();
          const double dY = corner->getY();
          const double sx = s->getX(), sy = s->getY();
          const int xm = bars->getXMode(), ym = bars->getYMode();
          // Mode 0 adds the offset, mode 1 reads it as a percentage. For a symbol at 200 and an
          // offset of 5, these give 205 and 200 * 105 / 100 = 210.
          corner->setX(xm == 0 ? sx + dX : xm == 1 ? sx * (dX + 100) / 100 : 0);
          corner->setY(ym == 0 ? sy + dY : ym == 1 ? sy * (dY + 100) / 100 : 0);
          computePixel(corner);
          corner->setXY(dX, dY);
        }
      }
    } else if (auto* r = dynamic_cast<TGRectangle*>(e)) {
      // The cast, unlike the name tests above, also accepts classes derived from the rectangle.
      computePixel(r->getCorner1());
      computePixel(r->getCorner2());
    }
  }
}

// Const towards the figure's settings only: the objects themselves receive new pixels.
void TGFigure::computeAllPixels() const {
  if (!frame) return;
  if (ternFrame) computePixels(ternFrame->getObjects());
  if (recipFrame) computePixels(recipFrame->getObjects());
  computePixels(*items);
}

bool TGFigure::isInsideFrame(int px, int py) const { return frame->containsPixel(px, py); }

bool TGFigure::isInsideLegend(int px, int py) const {
  // A legend without rows is not drawn, so its rectangle must not catch the mouse.
  return legend->containsPixel(px, py) && legend->getItemCount() > 0;
}

bool TGFigure::isInsideTriangle(double X, double Y) const {
  if (!ternFrame || frame->getFrameType() != 3) return false;
  // A point outside the full triangle has a negative fraction and fails at once; the frame's own
  // test then decides with a tolerance of 1e-8.
  const double a = ternaryFromXY(1, X, Y), b = ternaryFromXY(2, X, Y), c = ternaryFromXY(3, X, Y);
  return a >= 0 && b >= 0 && c >= 0 && ternFrame->isInside(a, b, c, 1e-8);
}

double TGFigure::ternaryFromXY(int i, double X, double Y) const {
  if (!frame) return 0;
  // The leading colons select the free function; without them the method would call itself without
  // end.
  return ::ternaryFromXY(i, X, Y);
}

double TGFigure::xyFromTernary(int i, double XA, double XB, double XC) const {
  if (!frame) return 0;
  return ::xyFromTernary(i, XA, XB, XC);
}

// Gives each line the frame's present limits and crops it to them. drawIt calls this before
// computing pixels, so a changed view takes effect at the next drawing.
void TGFigure::updateLineLimits() {
  for (const auto& item : *items) {
    if (!item || item->getClassName() != kTGLine) continue;
    auto* line = static_cast<TGLine*>(item.get());
    line->setLimits(frame->getXMin(), frame->getYMin(), frame->getXMax(), frame->getYMax());
    line->cropToLimits();
  }
}

// ---------------------------------------------------------------------------------------------
// Drawing and selection

void TGFigure::invertBox(const TRect& r) {
  if (!hasCanvas()) return;
  TCanvasPen pen;
  pen.color = clGray;
  pen.style = psSolid;
  pen.width = 1;
  // This mode inverts what is on the canvas, so drawing the same box twice restores the pixels.
  pen.mode = pmNot;
  const TCanvasPen old = target->pen();
  target->setPen(pen);
  target->moveTo(r.Left, r.Top);
  target->lineTo(r.Right, r.Top);
  target->lineTo(r.Right, r.Bottom);
  target->lineTo(r.Left, r.Bottom);
  target->lineTo(r.Left, r.Top);
  target->setPen(old);
}

void TGFigure::eraseRubberBox() {
  if (!hasCanvas()) return;
  // Relies on rubberBox being exactly the rectangle drawn last; any other would leave traces of
  // both.
  invertBox(rubberBox);
  rubberBox = {0, 0, 0, 0};
}

void TGFigure::drawRubberBox() {
  TGDraw* selected = getSelected();
  if (!target || !selected) return;
  // Remembered so that eraseRubberBox can later invert the same pixels.
  rubberBox = selected->getHighlightedRectangle();
  invertBox(rubberBox);
}

// Applies the action to an item and to what belongs with it: a point brings its parent line, a
// line brings the others of the same index.
void TGFigure::forEachLinked(TGDraw* item, void (*action)(TGDraw*)) {
  if (!item) return;
  action(item);
  if (item->getClassName() == kTGPoint) {
    if (auto* line = dynamic_cast<TGLine*>(item->getMother())) action(line);
  } else if (item->getClassName() == kTGLine) {
    const int index = static_cast<TGLine*>(item)->getLineIndex();
    // Index 0 marks a line without a group, so other lines with index 0 are not linked to it.
    if (index == 0) return;
    for (const auto& other : *items) {
      if (!other || other.get() == item || other->getClassName() != kTGLine) continue;
      if (static_cast<TGLine*>(other.get())->getLineIndex() == index) action(other.get());
    }
  }
}

void TGFigure::selectAt(const TGDraw* exclude, int px, int py) {
  if (!items || !frame) return;
  const double X = worldX(px, py);
  const double Y = worldY(px, py);
  TGDraw* previous = getSelected();
  const bool hit = items->selectAt(px, py);
  const double d = items->findClosest(exclude, X, Y, frame->getXMax() - frame->getXMin(),
                                      frame->getYMax() - frame->getYMin());
  // A click outside the frame selects nothing, however near an item lies.
  if (!isInsideFrame(px, py)) items->clearClosest();
  // Without a direct hit the nearest item must be close enough: 0.04 at zoom 1, 0.02 at zoom 2, so
  // the reach on the screen stays about the same. The negated test also drops a NaN distance.
  if (!hit && !(d < 0.04 / zoom)) items->clearClosest();
  TGDraw* selected = getSelected();
  // The box goes first: erasing it after the old selection is redrawn would invert the fresh
  // pixels where the selection crosses the box.
  eraseRubberBox();
  // The old selection loses its highlight, unless it stays selected (then it keeps it, and a
  // large line is not drawn twice per click).
  if (previous && previous != selected) forEachLinked(previous, [](TGDraw* e) { e->drawUnclipped(); });
  if (!target || !selected) return;
  drawRubberBox();
  if (selected != previous) forEachLinked(selected, [](TGDraw* e) { e->drawHighlighted(); });
}

qint64 TGFigure::drawingWeight() const {
  qint64 total = 0;
  for (const auto& item : *items)
    if (item) total += progressWeight(*item);
  // Doubled because drawIt advances the meter by each item's weight in both passes: items of
  // weight 3 and 5 make a total of 16.
  return 2 * total;
}

// The pass number appears only in the debug line, since both passes over the items are made within
// this call. An invisible figure draws nothing.
void TGFigure::drawIt(int pass, bool print, const TRect& clipRect) {
  writeDebug(QStringLiteral("TGFigure.drawIt(%1; print = %2; + rect([%3,%4],[%5,%6]))")
                 .arg(pass)
                 .arg(print ? QStringLiteral("-1") : QStringLiteral("0"))
                 .arg(clipRect.Left)
                 .arg(clipRect.Top)
                 .arg(clipRect.Right)
                 .arg(clipRect.Bottom));
  if (!visible) return;
  updateLineLimits();
  computeAllPixels();
  frame->orderLimits();
  bool ok = true;
  // Negated comparisons also refuse NaN limits. All three axes are tested before giving up, so
  // each bad one gets its own message.
  if (!(frame->getXMax() > frame->getXMin())) {
    showError(QStringLiteral("X(min) is greater than X(max) or equal to X(max)!"));
    ok = false;
  }
  if (!(frame->getYMax() > frame->getYMin())) {
    showError(QStringLiteral("Y(min) is greater than Y(max) or equal to Y(max)!"));
    ok = false;
  }
  if (!(frame->getZMax() >= frame->getZMin())) {
    showError(QStringLiteral("Z(min) is greater than Z(max) or equal to Z(max)!"));
    ok = false;
  }
  if (!ok) return;
  // The canvas was filled before this call, so the box drawn around the last selection is
  // already gone: forget it rather than invert the fresh pixels under it.
  rubberBox = {0, 0, 0, 0};
  frame->setDate(getDateText());
  frame->setFilename(name);
  const TRect itemClip = widened(frame->getRectangle());
  if (ternFrame) ternFrame->drawIt(2, print, clipRect);
  if (recipFrame) recipFrame->drawIt(2, print, clipRect);
  items->setLineLimits(frame->getXMin(), frame->getXMax(), frame->getYMin(), frame->getYMax());
  if (m_drawMeter) {
    // Item by item, so that a picture or a page can be cancelled on the way.
    for (int p = 1; p <= 2; ++p)
      for (const auto& item : *items) {
        if (!item) continue;
        item->drawIt(p, print, itemClip);
        // A cancel returns at once, leaving the remaining items, the selection, the legend and the
        // Cartesian frame undrawn.
        if (!m_drawMeter->advance(progressWeight(*item))) return;
      }
  } else {
    items->drawAll(1, print, itemClip);
    items->drawAll(2, print, itemClip);
  }
  // Drawn after both passes so that no other item covers the highlight.
  if (TGDraw* selected = getSelected()) selected->drawHighlighted();
  if (legend->getItemCount() > 0 && legend->isVisible()) {
    const int fw = frame->getX2() - frame->getX1();
    // The legend is handed a gap of 2 % and a width of 20 % of the frame: with the frame from 100
    // to 600 it runs from 610 to 710.
    const int left = frame->getX2() + roundHalfEven(0.02 * fw);
    legend->setX1(left);
    legend->setY1(frame->getY1());
    legend->setX2(left + roundHalfEven(0.2 * fw));
    legend->setY2(frame->getY2());
    legend->drawIt(1, print, itemClip);
    legend->drawIt(2, print, itemClip);
  }
  // The Cartesian frame comes last, over the items, and with the caller's clip, because the items'
  // clip would cut off what lies outside the frame rectangle.
  frame->drawIt(2, print, clipRect);
}

// ---------------------------------------------------------------------------------------------
// Cropping to the shown part of the triangle or the square.

template <class Region>
TCropRecord TGFigure::cropItemsTo(const Region& region) {
  // The cropped lines pass through a scratch list of their own, so that what the user cut or
  // copied is still on the clipboard afterwards.
  TObjectList scratch;
  // Any region type works that offers containsPoint and clipSegment.
  TCroppedItems taken = cropItemsToRegion(
      *items, scratch, [&region](const TGPoint* p) { return region.containsPoint(p, 1e-8); },
      [&region](TGPoint* p, TGPoint* q) { return region.clipSegment(p, q); });
  // The replaced lines leave the list whole and the pieces go at its end, so that the record
  // can put each line back in its slot, where the steps before the crop know it.
  const int firstPiece = items->count();
  // The list receives copies made by addItemTo, so clearing the scratch list afterwards does not
  // touch them.
  for (const auto& e : scratch)
    if (e) addItemTo(items.get(), e.get());
  scratch.clear();
  return TCropRecord(std::move(taken), *this, firstPiece);
}

TCropRecord TGFigure::cropToTriangle() {
  if (!ternFrame) return {};
  // Computing the pixels also renews X and Y of points given in ternary coordinates, so the crop
  // finds them up to date.
  computeAllPixels();
  return cropItemsTo(*ternFrame);
}

TCropRecord TGFigure::cropToSquare() {
  // Without a square the record is empty, and a step that keeps it does not count it as a change.
  if (!recipFrame) return {};
  return cropItemsTo(*recipFrame);
}
