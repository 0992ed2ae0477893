// The editing commands of the main window that work on the history and the clipboards: Undo,
// Redo, Copy, Cut and Paste.
//
// Copy keeps a copy of the selected object on the figure's clipboard list and offers another
// to the system clipboard (as Plexa objects and as text), so that other windows and programs
// can paste it. Paste takes the newest content: this window's own list while the system
// clipboard still holds what it copied, else Plexa objects another window copied, else rows of
// numbers in text, else nothing (a picture is reported, not pasted).
#include <QAction>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QToolButton>

#include "app/EditPaths.h"
#include "app/tools.h"
#include "document/ClipboardObjects.h"
#include "document/ClipboardTable.h"
#include "objects/GSymbol.h"
#include "platform/Messages.h"

namespace {

constexpr TColor kBlue = 0xFF0000;
const QString kObjectsType = QString::fromLatin1(kPlexaObjectsMimeType);

// Tells this copy from every other one, in this window, another window or another run.
quint64 newCopyNumber() { return QRandomGenerator::global()->generate64() >> 1; }

}  // namespace

// =============================================================================================
// Undo and Redo

void TFormTools::EditUndoClick() {
  writeDebug(QStringLiteral("TFormTools.EditUndoClick"));
  m_Figure->undo();
  showHistoryMove();
}

void TFormTools::EditRedoClick() {
  writeDebug(QStringLiteral("TFormTools.EditRedoClick"));
  m_Figure->redo();
  showHistoryMove();
}

void TFormTools::showHistoryMove() {
  m_Figure->eraseRubberBox();
  m_Figure->setSelected(nullptr);
  EditSelected->clear();
  // A step may bring back a legend shown or hidden (a superimposed file hides it).
  ViewLegend->setChecked(m_Figure->getLegend()->isVisible());
  updateMenus();
  relayout();
}

void TFormTools::updateUndoState() {
  const TUndoHistory& history = m_Figure->getHistory();
  const bool undo = history.canUndo();
  const bool redo = history.canRedo();
  const QString undoText = undo ? QStringLiteral("Undo ") + history.undoName() : QString();
  const QString redoText = redo ? QStringLiteral("Redo ") + history.redoName() : QString();
  EditUndo->setEnabled(undo);
  SpeedButtonUndo->setEnabled(undo);
  EditRedo->setEnabled(redo);
  SpeedButtonRedo->setEnabled(redo);
  // The entries and the buttons name what they take back or bring again.
  EditUndo->setText(undo ? QStringLiteral("&") + undoText : QStringLiteral("&Undo"));
  EditRedo->setText(redo ? QStringLiteral("&") + redoText : QStringLiteral("&Redo"));
  EditUndo->setStatusTip(undoText);
  EditRedo->setStatusTip(redoText);
  SpeedButtonUndo->setToolTip(undo ? undoText : QStringLiteral("Undo"));
  SpeedButtonUndo->setStatusTip(SpeedButtonUndo->toolTip());
  SpeedButtonRedo->setToolTip(redo ? redoText : QStringLiteral("Redo"));
  SpeedButtonRedo->setStatusTip(SpeedButtonRedo->toolTip());
}

// =============================================================================================
// Copy and Cut

TSystemClipboard& TFormTools::systemClipboard() const {
  if (m_systemClipboard) return *m_systemClipboard;
  if (!m_desktopClipboard) const_cast<TFormTools*>(this)->m_desktopClipboard = std::make_unique<TQtClipboard>();
  return *m_desktopClipboard;
}

void TFormTools::SpeedButtonCopyClick() {
  writeDebug(QStringLiteral("TFormTools.SpeedButtonCopyClick"));
  m_Figure->clearClipboard();
  TGDraw* selected = m_Figure->getSelected();
  // With nothing selected the list is empty and the system clipboard keeps what it holds.
  if (selected) {
    m_Figure->addToClipboard(selected);
    m_lastCopy = std::make_shared<TClipboardObjects>(*m_Figure, std::vector<const TGDraw*>{selected}, newCopyNumber());
    systemClipboard().setData(m_lastCopy);
  }
  updateMenus();
}

void TFormTools::SpeedButtonCutClick() {
  writeDebug(QStringLiteral("TFormTools.SpeedButtonCutClick [Note : COPY + DELETE TO FOLLOW]"));
  SpeedButtonCopyClick();
  deleteSelection(QStringLiteral("Cut"));
}

// =============================================================================================
// Paste

std::pair<double, double> TFormTools::pastePosition() const {
  if (m_Figure->isInsideFrame(m_Figure->getMouseX(), m_Figure->getMouseY()))
    return {m_Figure->getMouseWorldX(), m_Figure->getMouseWorldY()};
  // Before any click, or after one outside the frame, the mouse's world position lies outside
  // the limits, where nothing pasted would show.
  const TGFrame* f = m_Figure->getFrame();
  return {(f->getXMin() + f->getXMax()) / 2, (f->getYMin() + f->getYMax()) / 2};
}

bool TFormTools::holdsLastCopy(const TSystemClipboard& clipboard, const QByteArray& objects) const {
  if (!m_lastCopy) return false;
  // A clipboard manager may have taken the copy over and offer it again, whole or as text.
  if (const std::optional<quint64> number = clipboardCopyNumber(objects)) return *number == m_lastCopy->copyNumber();
  if (!clipboard.hasText()) return false;
  const QString ours = m_lastCopy->text();
  return !ours.isEmpty() && clipboard.text() == ours;
}

void TFormTools::SpeedButtonPasteClick() {
  writeDebug(QStringLiteral("TFormTools.SpeedButtonPasteClick"));
  const auto [X, Y] = pastePosition();
  const TSystemClipboard& clipboard = systemClipboard();
  const QStringList formats = clipboard.formats();
  // Our own copy, still there, is known without asking for its data.
  const bool ownCopy = m_lastCopy && clipboard.heldContent() == m_lastCopy;
  QByteArray objects;
  if (!ownCopy && formats.contains(kObjectsType)) objects = clipboard.data(kObjectsType);
  // Objects of another format than ours are not read as ours.
  if (!clipboardCopyNumber(objects)) objects.clear();
  if (!m_Figure->isClipboardEmpty() && (formats.isEmpty() || ownCopy || holdsLastCopy(clipboard, objects))) {
    m_Figure->setClipboardPosition(X, Y);
    m_Figure->clipboardToDrawList();
  } else if (ownCopy || !objects.isEmpty()) {
    // Another window's copy, or this one's after its list was emptied (a reset, a Copy with
    // nothing selected). It is read into a figure of its own: the open one gains nothing until
    // the reading has ended.
    TGFigure scratch;
    scratch.setDebug(m_Figure->getDebug());
    readClipboardObjects(ownCopy ? m_lastCopy->objectsData() : objects, scratch);
    m_Figure->pasteItemsOf(scratch, X, Y);
  } else if (clipboard.hasText()) {
    pasteText(clipboard.text());
  } else {
    switch (clipboardPictureOf(formats)) {
      case TClipboardPicture::Bitmap:
        if (m_Figure->getFrame()) writeDebugColored(kBlue, QStringLiteral("BITMAP"));
        break;
      case TClipboardPicture::Metafile:
        writeDebugColored(kBlue, QStringLiteral("METAFILE"));
        showError(QStringLiteral("cannot copy metafile from clipboard."));
        break;
      case TClipboardPicture::Picture: writeDebugColored(kBlue, QStringLiteral("PICTURE")); break;
      case TClipboardPicture::None: break;
    }
  }
  updateMenus();
  relayout();
}

void TFormTools::pasteText(const QString& text) {
  writeDebugColored(kBlue, QStringLiteral("TEXT"));
  const TClipboardTable table = readClipboardTable(text);
  if (table.rows.empty()) {
    showWarning(QStringLiteral("The clipboard text holds no rows of numbers."));
    return;
  }
  const int choice = editDialogs().pasteAs(this);
  if (choice != 0 && choice != 1) return;
  const bool ternary = m_Figure->isTernaryFigure();
  // Cancelling the look keeps the default one: the rows are pasted all the same.
  if (choice == 0) {
    TGSymbol look;
    look.setMother(m_Figure.get());
    TSymbolDialogRequest request;
    request.caption = QStringLiteral("Define Symbol");
    request.ternaryOption = ternary;
    request.changeAllEnabled = false;
    request.changeAllErrorsEnabled = false;
    request.errorsShown = true;
    const TSymbolDialogAnswer answer = editDialogs().editSymbol(this, look, request);
    if (answer.symbol) takeSettings(look, *answer.symbol);
    m_Figure->pasteRowsAsSymbols(table, look);
  } else {
    TGLine look;
    look.setMother(m_Figure.get());
    TLineDialogRequest request;
    request.caption = QStringLiteral("Define Line");
    request.ternaryOption = ternary;
    const TLineDialogAnswer answer = editDialogs().editLine(this, look, request);
    if (answer.accepted && !answer.lines.empty() && answer.lines.front()) takeSettings(look, *answer.lines.front());
    m_Figure->pasteRowsAsLine(table, look);
  }
  m_Figure->eraseRubberBox();
  if (!table.skippedLines.empty())
    showWarning(QStringLiteral("%1 lines of the clipboard text were not rows of numbers and were skipped (the first "
                               "is line %2).")
                    .arg(table.skippedLines.size())
                    .arg(table.skippedLines.front()));
}
