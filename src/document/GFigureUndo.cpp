// The figure's undo operations and its clipboard: the pending step a command opens before its
// dialog, the history it records into, and the pastes from the clipboard list, from another
// figure (another window's copy) and from rows of numbers.
#include <exception>

#include "document/ClipboardTable.h"
#include "document/GFigure.h"
#include "objects/ClassNames.h"
#include "objects/GBmp.h"
#include "objects/GLabel.h"
#include "objects/GLine.h"
#include "objects/GRect.h"
#include "objects/GSymbol.h"
#include "platform/ExceptionText.h"
#include "platform/Messages.h"

namespace {
constexpr TColor kRed = 0x0000FF;
const QString kPaste = QStringLiteral("Paste");
}  // namespace

// ---------------------------------------------------------------------------------------------
// Undo

void TGFigure::clearUndo() {
  pendingUndo.reset();
  history.clear();
}

void TGFigure::saveForUndo(TGDraw* object) {
  pendingUndo = std::make_unique<TPendingStep>(items->count());
  alsoSaveForUndo(object);
}

void TGFigure::alsoSaveForUndo(TGDraw* object) {
  if (!pendingUndo || !object || pendingUndo->isSaved(object)) return;
  if (object->getClassName() == QLatin1String("TGLine"))
    pendingUndo->saveLine(static_cast<TGLine*>(object));
  else if (std::unique_ptr<TGDraw> copy = cloneItem(*object))
    pendingUndo->save(object, std::move(copy));
}

bool TGFigure::commitUndo(const QString& name) {
  if (!pendingUndo) return false;
  const std::unique_ptr<TPendingStep> pending = std::move(pendingUndo);
  std::unique_ptr<TItemsStep> step = pending->finish(name, *this);
  if (!step) return false;
  history.record(std::move(step));
  return true;
}

void TGFigure::dropUndo() { pendingUndo.reset(); }

bool TGFigure::undo() { return moveInHistory(true); }
bool TGFigure::redo() { return moveInHistory(false); }

bool TGFigure::moveInHistory(bool back) {
  pendingUndo.reset();
  const QString operation = back ? QStringLiteral("undo") : QStringLiteral("redo");
  writeDebug(QStringLiteral("TGFigure.") + operation + QStringLiteral(" : ") +
             (back ? history.undoName() : history.redoName()));
  try {
    return back ? history.undo(*this) : history.redo(*this);
  } catch (const std::exception& e) {
    // A step left half done cannot be trusted any more, nor can the steps around it.
    history.clear();
    writeDebugColored(kRed, QStringLiteral("TGFigure.") + operation + QStringLiteral(" : ") + exceptionText(e));
    showError(QStringLiteral("Unable to ") + operation + QStringLiteral(" : ") + exceptionText(e));
    return false;
  }
}

void TGFigure::deleteItems(const std::vector<TGDraw*>& objects, const QString& stepName) {
  auto step = std::make_unique<TItemsStep>(stepName);
  for (TGDraw* object : objects) {
    if (!object || object->isDeleted()) continue;
    step->addDeleted(object, object->isVisible(), object->isStored());
    object->setDeleted(true);
  }
  if (step->isEmpty()) return;
  history.record(std::move(step));
}

void TGFigure::restyleSymbols(const TGDraw* reference, const TGDraw* model, bool withErrorBars) {
  if (pendingUndo)
    for (TGSymbol* like : items->likeSymbols(reference)) alsoSaveForUndo(like);
  items->restyleSymbols(reference, model, withErrorBars);
}

// ---------------------------------------------------------------------------------------------
// Clipboard

void TGFigure::clearClipboard() { clipboard->clear(); }

bool TGFigure::isClipboardEmpty() const { return !clipboard || clipboard->isEmpty(); }

void TGFigure::addToClipboard(const TGDraw* object) {
  // A copy leaves the figure as it was: nothing is added to it.
  if (!object) return;
  std::unique_ptr<TGDraw> copy = cloneItem(*object);
  if (!copy) return;
  // Never drawn from the list: it keeps no canvas that may go away before it does.
  copy->setTarget(nullptr);
  copy->setMother(this);
  clipboard->add(std::move(copy));
}

void TGFigure::setClipboardPosition(double X, double Y) {
  for (const auto& element : *clipboard)
    if (element) placeObjectAt(*element, X, Y);
}

void TGFigure::addPasted(std::unique_ptr<TGDraw> object) {
  if (object) insertItem(items->count(), std::move(object));
}

void TGFigure::clipboardToDrawList() {
  if (isClipboardEmpty()) return;
  saveForUndo(nullptr);
  try {
    for (const auto& element : *clipboard)
      if (element) addPasted(cloneItem(*element));
  } catch (const std::exception& e) {
    writeDebugColored(kRed, QStringLiteral("TGFigure.clipboardToDrawList : ") + exceptionText(e));
    showError(exceptionText(e));
  }
  commitUndo(kPaste);
}

void TGFigure::pasteItemsOf(TGFigure& source, double X, double Y) {
  if (&source == this) return;
  TObjectList& from = source.getItems();
  for (const auto& element : from)
    if (element) placeObjectAt(*element, X, Y);
  // Taken from the end, where taking is free, and put back in their order.
  std::vector<std::unique_ptr<TGDraw>> moved;
  moved.reserve(std::size_t(from.count()));
  while (from.count() > 0) moved.push_back(from.remove(from.count() - 1));
  saveForUndo(nullptr);
  items->reserve(items->count() + int(moved.size()));
  for (auto it = moved.rbegin(); it != moved.rend(); ++it) addPasted(std::move(*it));
  commitUndo(kPaste);
}

namespace {
// A row's place: by its components when it has three numbers in a ternary figure, else by X, Y.
void placeRow(TGPoint& point, const TClipboardRow& row, bool ternaryFigure) {
  if (row.third && ternaryFigure) {
    const double a = row.first, b = row.second, c = *row.third;
    point.setTernaryCoordinates(true);
    point.setABC(a, b, c);
    point.setXY(xyFromTernary(1, a, b, c), xyFromTernary(2, a, b, c));
  } else {
    point.setTernaryCoordinates(false);
    point.setXY(row.first, row.second);
  }
  point.setVisible(true);
  point.setStored(true);
}
}  // namespace

void TGFigure::pasteRowsAsSymbols(const TClipboardTable& table, const TGSymbol& look) {
  if (table.rows.empty()) return;
  const bool ternaryFigure = isTernaryFigure();
  saveForUndo(nullptr);
  items->reserve(items->count() + int(table.rows.size()));
  try {
    for (const TClipboardRow& row : table.rows) {
      auto symbol = std::make_unique<TGSymbol>();
      symbol->assign(&look);
      placeRow(*symbol, row, ternaryFigure);
      addPasted(std::move(symbol));
    }
  } catch (const std::exception& e) {
    writeDebugColored(kRed, QStringLiteral("TGFigure.windowsClipboardToDrawList : ") + exceptionText(e));
  }
  commitUndo(kPaste);
}

void TGFigure::pasteRowsAsLine(const TClipboardTable& table, const TGLine& look) {
  if (table.rows.empty()) return;
  const bool ternaryFigure = isTernaryFigure();
  auto line = std::make_unique<TGLine>();
  line->assign(&look);
  line->setVisible(true);
  line->setStored(true);
  try {
    TGPoint vertex;
    for (const TClipboardRow& row : table.rows) {
      vertex.reset();
      placeRow(vertex, row, ternaryFigure);
      line->addPoint(&vertex);
    }
  } catch (const std::exception& e) {
    writeDebugColored(kRed, QStringLiteral("TGFigure.windowsClipboardToDrawList : ") + exceptionText(e));
  }
  saveForUndo(nullptr);
  addPasted(std::move(line));
  commitUndo(kPaste);
}

// ---------------------------------------------------------------------------------------------
// Placing pasted objects

void TGFigure::placePoint(TGPoint& point, double X, double Y) const {
  point.setXY(X, Y);
  if (!point.hasTernaryCoordinates()) return;
  // Kept, the old components would put the point back where it was copied.
  if (isInsideTriangle(X, Y))
    point.setABC(ternaryFromXY(1, X, Y), ternaryFromXY(2, X, Y), ternaryFromXY(3, X, Y));
  else
    point.setTernaryCoordinates(false);
}

void TGFigure::placeObjectAt(TGDraw& object, double X, double Y) const {
  const QString cls = object.getClassName();
  if (isPointLikeClass(cls)) {
    placePoint(static_cast<TGPoint&>(object), X, Y);
  } else if (cls == QLatin1String("TGLine")) {
    auto& line = static_cast<TGLine&>(object);
    const int n = line.getPointCount();
    if (n < 1) return;
    // Where a vertex is drawn: by its components when it has them.
    auto shownX = [](const TGPoint& p) {
      return p.hasTernaryCoordinates() ? ::xyFromTernary(1, p.getXA(), p.getXB(), p.getXC()) : p.getX();
    };
    auto shownY = [](const TGPoint& p) {
      return p.hasTernaryCoordinates() ? ::xyFromTernary(2, p.getXA(), p.getXB(), p.getXC()) : p.getY();
    };
    // One vertex at a time through a point of its own, not one handed out per vertex.
    TGPoint vertex;
    line.copyVertexTo(1, vertex);
    const double dX = X - shownX(vertex);
    const double dY = Y - shownY(vertex);
    for (int i = 1; i <= n; ++i) {
      line.copyVertexTo(i, vertex);
      placePoint(vertex, shownX(vertex) + dX, shownY(vertex) + dY);
      line.setVertex(i, vertex);
    }
  } else if (auto* rectangle = dynamic_cast<TGRectangle*>(&object)) {
    rectangle->setPosition(X, Y);
  }
}
