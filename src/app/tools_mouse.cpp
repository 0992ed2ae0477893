// Mouse work on the drawing surface and the editing commands of the main window: the status
// read-out, selection with its description, the cross-hair, adding objects at the mouse
// position, entering a line vertex by vertex, editing and deleting the selected object.
//
// Everything here draws on the figure's canvas, the long-lived canvas over the back image, and
// then asks the surface to show it. The rubber box and the cross-hair are drawn in pmNot, so
// drawing them a second time gives back the pixels under them exactly.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <exception>

#include "app/EditPaths.h"
#include "app/PaintBox.h"
#include "app/form_CloseLine.h"
#include "app/tools.h"
#include "document/ClipboardObjects.h"
#include "document/LegendStep.h"
#include "objects/GBmp.h"
#include "objects/GLabel.h"
#include "objects/GSymbol.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "platform/Numbers.h"

namespace {

constexpr TColor kGreen = 0x008000;

const QString kTGPoint = QStringLiteral("TGPoint");
const QString kTGLine = QStringLiteral("TGLine");
const QString kTGLabel = QStringLiteral("TGLabel");
const QString kTGSymbol = QStringLiteral("TGSymbol");
const QString kTGBmp = QStringLiteral("TGBmp");
const QString kSettingsSection = QStringLiteral("PLEXA-WIN");

// Numbers of the read-out box.
QString boxNumber(double v) { return formatFloat(QStringLiteral("0.######;;0"), v); }

QString atXY(double X, double Y) {
  return QStringLiteral(" at x = ") + boxNumber(X) + QStringLiteral(" y = ") + boxNumber(Y);
}

QString exceptionText(const std::exception& e) { return QString::fromLocal8Bit(e.what()); }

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
  downX = x;
  downY = y;
  if (!figureOpen) return;
  if (button == Qt::RightButton && m_Figure->isInsideFrame(x, y)) {
    m_Figure->eraseRubberBox();
    m_Figure->setMousePosition(x, y, true);
    PaintBoxMain->setCursor(Qt::DragMoveCursor);
    showDrawn();
  }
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
  if (!figureOpen) return;
  if (buttons == Qt::LeftButton && modifiers == Qt::NoModifier) {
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

void TFormTools::PaintBoxMainMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
  if (!m_Figure) return;
  // The drag pointer goes wherever the button is released; objects are never moved.
  if (button == Qt::RightButton) restoreSurfaceCursor();
  if (button == Qt::LeftButton && figureOpen) drawCrossHair(false);
}

void TFormTools::PaintBoxMainClick() {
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
    const TGFrame* frame = m_Figure->getFrame();
    const int left = std::min(frame->getX1(), frame->getX2());
    const int right = std::max(frame->getX1(), frame->getX2());
    const int top = std::min(frame->getY1(), frame->getY2());
    const int bottom = std::max(frame->getY1(), frame->getY2());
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
  m_Figure->addItem(&scratch);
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
  m_Figure->addItem(&scratch);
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
  for (const auto& line : answer.lines) {
    if (!line) continue;
    takeSettings(scratch, *line);
    scratch.setStored(true);
    scratch.setVisible(true);
    m_Figure->addItem(&scratch);
  }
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
  newLine->forEachVertex([this](TGPoint& vertex) { m_Figure->computePixel(&vertex); });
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
  // The menu takes the release of the button that opened it.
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
  if (newLineMode)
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

void TFormTools::magnifierShowAt(double, double, double, double, double) {}
