// Mouse work on the drawing surface and the editing commands of the main window: the status
// read-out, selection with its description, the cross-hair, moving objects by dragging them with
// the right button, the context menu, adding objects at the mouse position, entering a line
// vertex by vertex, editing and deleting the selected object.
//
// Everything here draws on the figure's canvas, the long-lived canvas over the back image, and
// then asks the surface to show it. The rubber box, the cross-hair and the drag's outline are
// drawn in pmNot, so drawing them a second time gives back the pixels under them exactly.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

#include "app/EditPaths.h"
#include "app/PaintBox.h"
#include "app/form_CloseLine.h"
#include "app/form_ZoomIt.h"
#include "app/tools.h"
#include "document/ClipboardObjects.h"
#include "document/LegendStep.h"
#include "document/MoveStep.h"
#include "objects/ClassNames.h"
#include "objects/GBmp.h"
#include "objects/GLabel.h"
#include "objects/GSymbol.h"
#include "platform/ExceptionText.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "platform/Numbers.h"

namespace {

constexpr TColor kGreen = 0x008000;

const QString kSettingsSection = QStringLiteral("PLEXA-WIN");

// Numbers of the read-out box.
QString boxNumber(double v) { return formatFloat(QStringLiteral("0.######;;0"), v); }

QString atXY(double X, double Y) {
  return QStringLiteral(" at x = ") + boxNumber(X) + QStringLiteral(" y = ") + boxNumber(Y);
}

// The frame's pixel rectangle, edges included, whichever way its corners lie.
TRect frameBounds(const TGFrame& frame) {
  return {std::min(frame.getX1(), frame.getX2()), std::min(frame.getY1(), frame.getY2()),
          std::max(frame.getX1(), frame.getX2()), std::max(frame.getY1(), frame.getY2())};
}

// Hands Escape pressed anywhere in the window to the gesture, before any control or shortcut
// takes it. Installed on the application while the right button is held.
class TEscapeWatch : public QObject {
 public:
  TEscapeWatch(QWidget* window, std::function<void()> onEscape)
      : m_window(window), m_onEscape(std::move(onEscape)) {}

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget || widget->window() != m_window) return false;
    // Claimed as an override, so that no shortcut takes it; the press then cancels.
    event->accept();
    if (type == QEvent::KeyPress) m_onEscape();
    return true;
  }

 private:
  QWidget* m_window;
  std::function<void()> m_onEscape;
};

}  // namespace

// =============================================================================================
// Status read-out

void TFormTools::showMousePosition(int px, int py) {
  setStatusText(1, QString::number(px) + QStringLiteral("  ") + QString::number(py));
  if (!m_Figure->isVisible()) {
    setStatusText(2, QString());
    return;
  }
  try {
    const double X = m_Figure->worldX(px, py);
    const double Y = m_Figure->worldY(px, py);
    QString text;
    if (m_Figure->isTernaryFigure() && m_Figure->isInsideTriangle(X, Y)) {
      const QString f = QStringLiteral("0.000000");
      text = QStringLiteral("X(A) = ") + formatFloat(f, m_Figure->ternaryFromXY(1, X, Y)) + QStringLiteral("  ") +
             QStringLiteral("X(B) = ") + formatFloat(f, m_Figure->ternaryFromXY(2, X, Y)) + QStringLiteral("  ") +
             QStringLiteral("X(C) = ") + formatFloat(f, m_Figure->ternaryFromXY(3, X, Y));
    } else {
      text = QStringLiteral("X = ") + generalFloatDigits(X, 8) + QStringLiteral("  ") + QStringLiteral("Y = ") +
             generalFloatDigits(Y, 8);
    }
    setStatusText(2, text);
  } catch (const std::exception&) {
    setStatusText(2, QString());
  }
}

// =============================================================================================
// Mouse events of the drawing surface

void TFormTools::PaintBoxMainMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y,
                                       bool secondOfDouble) {
  if (!m_Figure) return;
  if (regionZoomTook(m_regionZoom.press(button, x, y, frameBounds(*m_Figure->getFrame()), m_Figure->getTarget())))
    return;
  downX = x;
  downY = y;
  if (button == Qt::RightButton) startRightGesture(x, y);
  if (!figureOpen) return;
  if (button == Qt::LeftButton && coordLines) {
    if (secondOfDouble) drawCrossHair(false);
    crossX = x;
    crossY = y;
    drawCrossHair(true);
  }
}

void TFormTools::PaintBoxMainMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y) {
  moveX = x;
  moveY = y;
  showMousePosition(x, y);
  if (buttons & Qt::RightButton) moveRightGesture(x, y);
  if (!figureOpen) return;
  // A region box follows the mouse and the cross-hair stays; the magnifier goes on helping aim.
  const bool boxMove = regionZoomTook(m_regionZoom.move(x, y, m_Figure->getTarget()));
  if (!boxMove && buttons == Qt::LeftButton && modifiers == Qt::NoModifier) {
    drawCrossHair(false);
    crossX = x;
    crossY = y;
    drawCrossHair(true);
  }
  if (m_Figure->isInsideFrame(x, y)) {
    const TGFrame* frame = m_Figure->getFrame();
    const double z = m_Figure->getZoom();
    const double width = 0.06 / z * (frame->getXMax() - frame->getXMin());
    const double height = 0.06 / z * (frame->getYMax() - frame->getYMin()) * frame->getXLength() / frame->getYLength();
    magnifierShowAt(m_Figure->worldX(x, y), m_Figure->worldY(x, y), width, height, 6 * z);
  }
}

void TFormTools::PaintBoxMainMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
  if (!m_Figure) return;
  if (regionZoomTook(m_regionZoom.release(button, x, y, m_Figure->getTarget()))) return;
  if (button == Qt::RightButton) {
    // The drag pointer goes wherever the button is released.
    restoreSurfaceCursor();
    endRightGesture(x, y);
  }
  if (button == Qt::LeftButton && figureOpen) drawCrossHair(false);
}

void TFormTools::PaintBoxMainClick() {
  // The release of a region box is no click.
  if (m_regionZoom.takeClick()) return;
  writeDebugColored(kGreen, QStringLiteral("TFormTools.ImageMainClick"));
  if (newLineMode) {
    m_Figure->setMousePosition(downX, downY, false);
    if (newLine && m_Figure->isInsideFrame(downX, downY)) {
      TGPoint vertex;
      fillPointAtMouse(vertex);
      newLine->addPoint(&vertex);
      prepareNewLine();
      newLine->drawIt(3, false, kWideRect);
      showDrawn();
    }
    return;
  }
  // The box goes before the old selection is drawn back: a line through the box's outline
  // would otherwise have its pixels there inverted.
  m_Figure->eraseRubberBox();
  m_Figure->setMousePosition(downX, downY, true);
  EditSelected->setText(describeObject(m_Figure->getSelected()));
  showDrawn();
}

void TFormTools::PaintBoxMainDblClick() {
  if (m_regionZoom.takeDoubleClick()) return;
  drawCrossHair(false);
  if (newLineMode)
    closeNewLine();
  else
    editSelected();
}

QString TFormTools::describeObject(TGDraw* object) {
  if (!object) return QString();
  const QString cls = object->getClassName();
  QString text = cls.mid(2) + QStringLiteral(" :");
  if (cls == kTGPoint) {
    const auto* p = static_cast<const TGPoint*>(object);
    text += atXY(p->getX(), p->getY());
  } else if (cls == kTGLine) {
    const auto* line = static_cast<const TGLine*>(object);
    text += QLatin1Char(' ') + line->getName() + QStringLiteral(" starting at x = ") + boxNumber(line->getFirstX()) +
            QStringLiteral(" y = ") + boxNumber(line->getFirstY());
  } else if (cls == kTGSymbol) {
    const auto* s = static_cast<const TGSymbol*>(object);
    text += QLatin1Char(' ') + s->getKindName() + atXY(s->getX(), s->getY());
  } else if (cls == kTGLabel) {
    const auto* l = static_cast<const TGLabel*>(object);
    text += QLatin1Char(' ') + l->getText() + atXY(l->getX(), l->getY());
  } else if (cls == kTGBmp) {
    const auto* b = static_cast<const TGBmp*>(object);
    text += QLatin1Char(' ') + b->getFileName() + atXY(b->getX(), b->getY());
  }
  return text;
}

// =============================================================================================
// Zoom into a region

void TFormTools::ViewZoomRegionClick() {
  writeDebug(QStringLiteral("TFormTools.ViewZoomRegionClick"));
  setRegionZoomArmed(!m_regionZoom.isArmed());
}

void TFormTools::ViewZoomOutClick() {
  writeDebug(QStringLiteral("TFormTools.ViewZoomOutClick"));
  if (!figureOpen || !m_Figure->zoomOut()) {
    // A stack found stale on the way is shown as such.
    updateMenus();
    return;
  }
  relayout();
}

void TFormTools::setRegionZoomArmed(bool on) {
  on = on && figureOpen;
  if (on) m_regionZoom.arm();
  else m_regionZoom.disarm(m_Figure->getTarget());
  showDrawn();
  for (QObject* control : {static_cast<QObject*>(ViewZoomRegion), static_cast<QObject*>(SpeedButtonZoomRegion)}) {
    const QSignalBlocker block(control);
    if (auto* a = qobject_cast<QAction*>(control)) a->setChecked(on);
    else if (auto* b = qobject_cast<QToolButton*>(control)) b->setChecked(on);
  }
  ViewZoomRegionCancel->setEnabled(on);
  restoreSurfaceCursor();
}

bool TFormTools::regionZoomTook(TRegionZoomGesture::TAnswer answer) {
  using A = TRegionZoomGesture::TAnswer;
  switch (answer) {
    case A::NotTaken: return false;
    case A::Taken: showDrawn(); return true;
    case A::Ended: setRegionZoomArmed(false); return true;
    case A::Zoom: break;
  }
  const TRect& b = m_regionZoom.box();
  // A box outside the triangle or the square, or limits that cannot be zoomed, give nothing:
  // the mode stays for another box.
  if (!m_Figure->zoomToRegion(m_Figure->worldX(b.Left, b.Top), m_Figure->worldY(b.Left, b.Top),
                              m_Figure->worldX(b.Right, b.Bottom), m_Figure->worldY(b.Right, b.Bottom))) {
    showDrawn();
    return true;
  }
  setRegionZoomArmed(false);
  relayout();
  return true;
}

// =============================================================================================
// The right button: the context menu on a click, moving an object by a drag

bool TFormTools::rightButtonTaken() const {
  // A mode that ends with a right click of its own answers true here while it is armed.
  return m_regionZoom.isArmed();
}

void TFormTools::startRightGesture(int x, int y) {
  // A gesture whose release never came (the pointer taken by another program) ends here.
  eraseDragOutline();
  m_escapeWatch.reset();
  m_right = TRightGesture{};
  if (rightButtonTaken()) return;
  m_right.active = true;
  m_right.press = QPoint(x, y);
  auto* watch = new TEscapeWatch(this, [this] { cancelRightGesture(); });
  m_escapeWatch.reset(watch);
  qApp->installEventFilter(watch);
  if (!figureOpen || !m_Figure->isInsideFrame(x, y)) return;
  // A press selects like a click, without the read-out box.
  m_Figure->eraseRubberBox();
  m_Figure->setMousePosition(x, y, true);
  PaintBoxMain->setCursor(Qt::DragMoveCursor);
  showDrawn();
  // Moving is editing: not in the modes that disable the Edit menu; a locked line stays put.
  TGDraw* selected = m_Figure->getSelected();
  if (mode < 2 && selected && m_Figure->isDraggable() && isMovable(*selected)) {
    m_right.object = selected;
    m_right.pressX = m_Figure->worldX(x, y);
    m_right.pressY = m_Figure->worldY(x, y);
  }
}

void TFormTools::moveRightGesture(int x, int y) {
  if (!m_right.active || m_right.cancelled) return;
  if ((QPoint(x, y) - m_right.press).manhattanLength() > QApplication::startDragDistance()) m_right.far = true;
  if (m_right.far && m_right.object) drawDragOutline(x, y);
}

void TFormTools::endRightGesture(int x, int y) {
  if (!m_right.active) return;
  m_escapeWatch.reset();
  if (m_right.cancelled) {
    m_right = TRightGesture{};
    return;
  }
  if ((QPoint(x, y) - m_right.press).manhattanLength() > QApplication::startDragDistance()) m_right.far = true;
  if (!m_right.far) {
    m_right = TRightGesture{};
    PopupMenuMain->popup(PaintBoxMain->mapToGlobal(QPoint(x, y)));
    return;
  }
  if (m_right.object) dropDragged(x, y);
  m_right = TRightGesture{};
}

void TFormTools::cancelRightGesture() {
  if (!m_right.active || m_right.cancelled) return;
  eraseDragOutline();
  m_right.cancelled = true;
  restoreSurfaceCursor();
  // Deleted later: this runs inside the watch's own filter.
  QObject* watch = m_escapeWatch.release();
  qApp->removeEventFilter(watch);
  watch->deleteLater();
}

QPoint TFormTools::heldInFrame(int x, int y) const {
  const TRect r = frameBounds(*m_Figure->getFrame());
  return {std::clamp(x, r.Left, r.Right), std::clamp(y, r.Top, r.Bottom)};
}

void TFormTools::drawDragOutline(int x, int y) {
  eraseDragOutline();
  TGDraw* object = m_right.object;
  if (!object || m_Figure->getSelected() != object) return;
  // Where the press lies at the present layout, which a zoom during the drag may have changed.
  TGPoint press;
  press.setXY(m_right.pressX, m_right.pressY);
  m_Figure->computePixel(&press);
  const QPoint offset = heldInFrame(x, y) - QPoint(press.getPixelX(), press.getPixelY());
  TRect r = object->getClassName() == kTGLine ? object->getRectangle() : object->getHighlightedRectangle();
  r.Left += offset.x();
  r.Right += offset.x();
  r.Top += offset.y();
  r.Bottom += offset.y();
  m_Figure->invertBox(r);
  m_right.outline = r;
  m_right.outlineDrawn = true;
  showDrawn();
}

void TFormTools::eraseDragOutline() {
  if (!m_right.outlineDrawn) return;
  m_Figure->invertBox(m_right.outline);
  m_right.outlineDrawn = false;
  showDrawn();
}

void TFormTools::dropDragged(int x, int y) {
  eraseDragOutline();
  TGDraw* object = m_right.object;
  // A command while the button was held (a key, a file opened) may have changed the selection.
  if (m_Figure->getSelected() != object || !m_Figure->isDraggable()) return;
  const QPoint at = heldInFrame(x, y);
  const double dX = m_Figure->worldX(at.x(), at.y()) - m_right.pressX;
  const double dY = m_Figure->worldY(at.x(), at.y()) - m_right.pressY;
  if (!m_Figure->moveItem(object, dX, dY)) return;
  updateUndoState();
  relayout();
  // It stays selected, as a click at its new place shows it.
  m_Figure->drawRubberBox();
  EditSelected->setText(describeObject(object));
  showDrawn();
}

// =============================================================================================
// Cross-hair

void TFormTools::ViewCoordLinesClick() {
  // Switching off takes away a cross-hair that is still drawn.
  if (!ViewCoordLines->isChecked()) drawCrossHair(false);
  coordLines = ViewCoordLines->isChecked();
}

void TFormTools::drawCrossHair(bool flag) {
  if (!coordLines || !m_Figure->getFrame()) return;
  TCanvas* canvas = m_Figure->getTarget();
  if (!canvas || !canvas->isCanvas()) return;
  // Only what is on the image is taken away again: a cross-hair still drawn goes before a new
  // one, and one taken away is forgotten.
  if (flag && drawnCrossX != 0 && drawnCrossY != 0) drawCrossHair(false);
  int x = crossX, y = crossY;
  if (!flag) {
    if (drawnCrossX == 0 || drawnCrossY == 0) return;
    x = drawnCrossX;
    y = drawnCrossY;
  }
  const bool shown = m_Figure->isInsideFrame(x, y);
  if (shown) {
    const TRect r = frameBounds(*m_Figure->getFrame());
    const int left = r.Left, right = r.Right, top = r.Top, bottom = r.Bottom;
    const TCanvasPen old = canvas->pen();
    const TPixel oldPos = canvas->penPos();
    canvas->setPen({clBlack, psSolid, 1, pmNot});
    canvas->moveTo(left, y);
    canvas->lineTo(right + 1, y);
    canvas->moveTo(x, top);
    canvas->lineTo(x, bottom + 1);
    canvas->setPen(old);
    canvas->moveTo(oldPos.x, oldPos.y);
    showDrawn();
  }
  if (flag && shown) {
    drawnCrossX = x;
    drawnCrossY = y;
  } else {
    drawnCrossX = drawnCrossY = 0;
  }
}

// =============================================================================================
// Editing the selected object

void TFormTools::EditSelectedClick() { editSelected(); }

void TFormTools::editSelected() {
  writeDebug(QStringLiteral("TFormTools.modify"));
  TGDraw* object = m_Figure->getSelected();
  if (object) {
    writeDebug(QStringLiteral("TFormTools.modify : ") + object->getDescription());
    const QString cls = object->getClassName();
    const bool ternary = m_Figure->isTernaryFigure();
    // The snapshot is taken before the dialog and becomes a step only when something changed:
    // a Cancel, or an OK that changed nothing, leaves the step before undoable.
    m_Figure->saveForUndo(object);
    QString stepName;
    if (cls == kTGSymbol) {
      auto* symbol = static_cast<TGSymbol*>(object);
      TSymbolDialogRequest request;
      request.caption = QStringLiteral("Edit Symbol");
      stepName = request.caption;
      request.ternaryOption = ternary;
      request.changeAllEnabled = true;
      request.changeAllErrorsEnabled = true;
      request.errorsShown = symbol->getErrorBars() && symbol->getErrorBars()->isVisible();
      TSymbolDialogAnswer answer = editDialogs().editSymbol(this, *symbol, request);
      m_Figure->eraseRubberBox();
      if (answer.symbol) {
        if (answer.changeAll) m_Figure->restyleSymbols(symbol, answer.symbol.get(), answer.changeAllErrors);
        takeSettings(*symbol, *answer.symbol);
      }
    } else if (cls == kTGLabel) {
      auto* label = static_cast<TGLabel*>(object);
      TLabelDialogRequest request;
      request.caption = QStringLiteral("Edit Label");
      stepName = request.caption;
      request.ternaryOption = ternary;
      request.templateFile = settingsFile;
      request.templateSection = kSettingsSection;
      request.angleChoices = {generalFloat(label->getTextAngle())};
      request.textChoices = {label->getText()};
      const std::unique_ptr<TGLabel> returned = editDialogs().editLabel(this, *label, request);
      m_Figure->eraseRubberBox();
      if (returned) takeSettings(*label, *returned);
    } else if (cls == kTGLine) {
      auto* line = static_cast<TGLine*>(object);
      TLineDialogRequest request;
      request.caption = QStringLiteral("Edit Line");
      stepName = request.caption;
      request.ternaryOption = ternary;
      // Without the crossing points of the last drawing: an edit of one would vanish at the next.
      const TLineDialogAnswer answer = editDialogs().editLine(this, *storedVerticesCopy(*line), request);
      m_Figure->eraseRubberBox();
      takeLineAnswer(*line, answer, [this](const TGLine& added) { return addItem(added); });
    } else if (cls == kTGBmp) {
      auto* bitmap = static_cast<TGBmp*>(object);
      TBitmapDialogRequest request;
      request.caption = QStringLiteral("Edit Bitmap");
      stepName = request.caption;
      request.ternaryOption = ternary;
      const std::unique_ptr<TGBmp> returned = editDialogs().editBitmap(this, *bitmap, request);
      m_Figure->eraseRubberBox();
      if (returned) takeSettings(*bitmap, *returned);
    }
    if (stepName.isEmpty()) m_Figure->dropUndo();
    else m_Figure->commitUndo(stepName);
    m_Figure->setSelected(nullptr);
    updateUndoState();
    relayout();
    return;
  }
  if (!figureOpen || m_Figure->isInsideFrame(downX, downY)) return;
  if (m_Figure->isInsideLegend(downX, downY)) {
    const std::unique_ptr<TGLegend> returned = editDialogs().editLegend(this, *m_Figure->getLegend());
    // One step when the dialog changed the legend; an OK that changed nothing keeps the step before.
    if (returned && editFigureLegend(*m_Figure, *returned, QStringLiteral("Edit Legend"))) {
      updateUndoState();
      relayout();
    }
  } else if (m_Figure->isTernaryFigure()) {
    EditTernaryFrameClick();
  } else if (m_Figure->isReciprocalFigure()) {
    EditReciprocalFrameClick();
  } else {
    EditFrameClick();
  }
}

// =============================================================================================
// Deleting

void TFormTools::SpeedButtonDeleteClick() {
  writeDebug(QStringLiteral("TFormTools.SpeedButtonDeleteClick"));
  deleteSelection(QStringLiteral("Delete"));
}

void TFormTools::deleteSelection(const QString& stepName) {
  TGDraw* selected = m_Figure->getSelected();
  // Nothing selected changes nothing: the step before stays undoable.
  if (!selected) return;
  m_Figure->eraseRubberBox();
  m_Figure->deleteItems({selected}, stepName);
  // A deleted object stays in the list, marked: it must not stay selected, or Copy or Edit
  // would act on an object that is gone.
  m_Figure->setSelected(nullptr);
  EditSelected->clear();
  updateUndoState();
  relayout();
}

// =============================================================================================
// Adding objects at the mouse position

void TFormTools::AddSymbolClick() {
  writeDebug(QStringLiteral("TFormTools.AddSymbolClick"));
  const double X = m_Figure->getMouseWorldX();
  const double Y = m_Figure->getMouseWorldY();
  TGSymbol scratch;
  scratch.setXY(X, Y);
  scratch.setMother(m_Figure.get());
  TSymbolDialogRequest request;
  request.caption = QStringLiteral("Add Symbol");
  request.ternaryOption = m_Figure->isTernaryFigure() && m_Figure->isInsideTriangle(X, Y);
  request.changeAllEnabled = false;
  request.changeAllErrorsEnabled = false;
  request.errorsShown = false;
  TSymbolDialogAnswer answer = editDialogs().editSymbol(this, scratch, request);
  m_Figure->eraseRubberBox();
  if (!answer.symbol) return;
  takeSettings(scratch, *answer.symbol);
  scratch.setStored(true);
  scratch.setVisible(true);
  m_Figure->saveForUndo(nullptr);
  m_Figure->addItem(&scratch);
  m_Figure->commitUndo(request.caption);
  updateUndoState();
  relayout();
}

void TFormTools::AddTextClick() {
  writeDebug(QStringLiteral("TFormTools.AddTextClick"));
  const double X = m_Figure->getMouseWorldX();
  const double Y = m_Figure->getMouseWorldY();
  TGLabel scratch;
  scratch.setXY(X, Y);
  scratch.setMother(m_Figure.get());
  TLabelDialogRequest request;
  request.caption = QStringLiteral("Add Label");
  request.ternaryOption = m_Figure->isTernaryFigure() && m_Figure->isInsideTriangle(X, Y);
  request.templateFile = settingsFile;
  request.templateSection = kSettingsSection;
  try {
    request.angleChoices = {generalFloat(m_Figure->getAngle())};
    auto xy = [&request](double x, double y) {
      request.textChoices << QStringLiteral("X = ") + generalFloat(x) << QStringLiteral("Y = ") + generalFloat(y);
    };
    TGDraw* selected = m_Figure->getSelected();
    const QString cls = selected ? selected->getClassName() : QString();
    if (cls == kTGLine) {
      const auto* line = static_cast<const TGLine*>(selected);
      request.textChoices << line->getName();
      xy(line->getCurrentX(), line->getCurrentY());
    } else if (cls == kTGSymbol) {
      const auto* s = static_cast<const TGSymbol*>(selected);
      xy(s->getX(), s->getY());
    } else if (cls == kTGLabel) {
      const auto* l = static_cast<const TGLabel*>(selected);
      request.textChoices << l->getText();
      xy(l->getX(), l->getY());
    } else if (cls == kTGBmp) {
      const auto* b = static_cast<const TGBmp*>(selected);
      request.textChoices << b->getFileName();
      xy(b->getX(), b->getY());
    } else if (!selected) {
      request.textChoices << QString();
    }
  } catch (const std::exception& e) {
    showWarning(exceptionText(e));
  }
  const std::unique_ptr<TGLabel> returned = editDialogs().editLabel(this, scratch, request);
  m_Figure->eraseRubberBox();
  if (!returned) return;
  takeSettings(scratch, *returned);
  scratch.setStored(true);
  scratch.setVisible(true);
  m_Figure->saveForUndo(nullptr);
  m_Figure->addItem(&scratch);
  m_Figure->commitUndo(request.caption);
  updateUndoState();
  relayout();
}

void TFormTools::AddLineClick() {
  writeDebug(QStringLiteral("TFormTools.AddLineClick"));
  TGLine scratch;
  scratch.setMother(m_Figure.get());
  TGPoint first;
  fillPointAtMouse(first);
  scratch.addPoint(&first);
  TLineDialogRequest request;
  request.caption = QStringLiteral("Add Line");
  request.ternaryOption = m_Figure->isTernaryFigure() && m_Figure->isInsideTriangle(first.getX(), first.getY());
  const TLineDialogAnswer answer = editDialogs().editLine(this, scratch, request);
  m_Figure->eraseRubberBox();
  if (!answer.accepted) return;
  // Every line the dialog hands back, as one step.
  m_Figure->saveForUndo(nullptr);
  for (const auto& line : answer.lines) {
    if (!line) continue;
    takeSettings(scratch, *line);
    scratch.setStored(true);
    scratch.setVisible(true);
    m_Figure->addItem(&scratch);
  }
  m_Figure->commitUndo(request.caption);
  updateUndoState();
  relayout();
}

// =============================================================================================
// Entering a line with the mouse

void TFormTools::ToolButtonOpenNewLineClick() { openNewLine(); }
void TFormTools::ToolButtonCloseNewLineClick() { closeNewLine(); }

void TFormTools::openNewLine() {
  writeDebug(QStringLiteral("TFormTools.ToolButtonOpenNewLineClick"));
  newLine = std::make_unique<TGLine>();
  newLine->setMother(m_Figure.get());
  newLine->setName(QStringLiteral("Manually entered line"));
  newLine->setTarget(m_Figure->getTarget());
  newLine->setVisible(true);
  newLine->setStored(false);
  newLineMode = true;
  PaintBoxMain->setCursor(Qt::CrossCursor);
  ToolButtonOpenNewLine->setEnabled(false);
  ToolButtonCloseNewLine->setEnabled(true);
  if (!m_formCloseLine) {
    m_formCloseLine = new TFormCloseLine(this);
    m_windows.emplace_back(m_formCloseLine);
  }
  m_formCloseLine->setMainWindow(this);
  m_formCloseLine->setPosition(x() + 100, y() + 100);
  m_formCloseLine->show();
}

void TFormTools::closeNewLine() {
  writeDebug(QStringLiteral("TFormTools.ToolButtonOpenNewLineClick"));
  if (!newLine) return;
  if (m_formCloseLine) m_formCloseLine->hide();
  if (newLine->getPointCount() >= 1) {
    TLineDialogRequest request;
    request.caption = QStringLiteral("Add Line");
    request.ternaryOption = m_Figure->isTernaryFigure();
    const TLineDialogAnswer answer = editDialogs().editLine(this, *newLine, request);
    m_Figure->saveForUndo(nullptr);
    if (answer.accepted) {
      for (const auto& line : answer.lines) {
        if (!line) continue;
        takeSettings(*newLine, *line);
        newLine->setStored(true);
        newLine->setVisible(true);
        m_Figure->addItem(newLine.get());
      }
    } else {
      newLine->setStored(true);
      newLine->setVisible(true);
      m_Figure->addItem(newLine.get());
    }
    m_Figure->commitUndo(request.caption);
    updateUndoState();
  }
  newLine.reset();
  newLineMode = false;
  restoreSurfaceCursor();
  ToolButtonOpenNewLine->setEnabled(true);
  ToolButtonCloseNewLine->setEnabled(false);
  relayout();
}

void TFormTools::prepareNewLine() {
  if (!newLine) return;
  const TGFrame* frame = m_Figure->getFrame();
  newLine->setLimits(frame->getXMin(), frame->getYMin(), frame->getXMax(), frame->getYMax());
  newLine->setZoom(m_Figure->getZoom());
  newLine->setPixelMapping(m_Figure->pixelMapping());
}

// =============================================================================================
// Context menu

void TFormTools::PopupMenuMainPopup() {
  const TGDraw* selected = m_Figure->getSelected();
  const bool open = figureOpen && mode < 2;
  const TSystemClipboard& system = systemClipboard();
  const bool canPaste = !m_Figure->isClipboardEmpty() || system.hasText() ||
                        system.hasFormat(QString::fromLatin1(kPlexaObjectsMimeType));
  for (QAction* a : {PopupEdit, PopupCut, PopupCopy, PopupPaste, PopupDelete, PopupViewInfo}) a->setEnabled(false);
  PopupEdit->setEnabled(open && selected);
  PopupCut->setEnabled(open && selected);
  PopupCopy->setEnabled(open && selected);
  PopupDelete->setEnabled(open && selected);
  PopupViewInfo->setEnabled(open && selected);
  PopupPaste->setEnabled(open && canPaste);
  // While the menu is open the surface shows its own pointer.
  restoreSurfaceCursor();
}

// =============================================================================================
// Small services of the mouse work

TEditDialogs& TFormTools::editDialogs() const {
  return m_editDialogs ? *m_editDialogs : TEditDialogs::standard();
}

void TFormTools::showDrawn() { PaintBoxMain->update(); }

void TFormTools::relayout() {
  layoutFigure();
  // The repaint filled the image anew: no cross-hair is left on it.
  drawnCrossX = drawnCrossY = 0;
}

void TFormTools::restoreSurfaceCursor() {
  if (newLineMode || m_regionZoom.isArmed())
    PaintBoxMain->setCursor(Qt::CrossCursor);
  else
    PaintBoxMain->unsetCursor();
}

void TFormTools::fillPointAtMouse(TGPoint& point) const {
  const double X = m_Figure->getMouseWorldX();
  const double Y = m_Figure->getMouseWorldY();
  point.setPixel(m_Figure->getMouseX(), m_Figure->getMouseY());
  point.setXY(X, Y);
  const bool inside = m_Figure->isInsideTriangle(X, Y);
  point.setTernaryCoordinates(inside);
  if (inside)
    point.setABC(m_Figure->ternaryFromXY(1, X, Y), m_Figure->ternaryFromXY(2, X, Y), m_Figure->ternaryFromXY(3, X, Y));
  point.setStored(true);
}

void TFormTools::magnifierShowAt(double X, double Y, double width, double height, double magnification) {
  if (!m_formZoomIt || !m_formZoomIt->isVisible()) return;
  m_formZoomIt->setMagnification(magnification);
  m_formZoomIt->showAt(X, Y, width, height);
}
