// Edit > All (one setting of every label, symbol or line at once), View > Objects (the object
// browser), and what both ask of the main window: lay the figure out, keep their undo steps, add,
// select and show objects, and open the window's own object and frame dialogs.
#include <QAction>
#include <QLineEdit>

#include "app/EditPaths.h"
#include "app/tools.h"
#include "dialogs/EditAllForm.h"
#include "dialogs/Pickers.h"
#include "dialogs/form_EditAllLabelsAttr.h"
#include "dialogs/form_EditAllLabelsName.h"
#include "dialogs/form_EditAllLinesStyle.h"
#include "dialogs/form_EditAllLinesWidth.h"
#include "dialogs/form_EditAllSymbolsSize.h"
#include "dialogs/form_Objects.h"
#include "document/RestyleStep.h"
#include "document/SettingsFile.h"
#include "objects/ClassNames.h"

namespace {
// A request that names no settings file gets the window's, for the dialog's template buttons.
template <class Request>
Request withTemplates(Request request, const QString& settingsFile) {
  // Section and file are filled in together. A request that already names a file keeps its own
  // section too, since the window's section need not exist in that other file.
  if (request.templateFile.isEmpty()) {
    request.templateFile = settingsFile;
    request.templateSection = kSettingsOwnSection;
  }
  return request;
}
}  // namespace

// =============================================================================================
// Edit > All

void TFormTools::runEditAllDialog(std::unique_ptr<TEditAllForm> dialog) {
  // The callers have built the dialog before this test. With no figure open it is destroyed
  // unshown when the parameter goes out of scope.
  if (!figureOpen) return;
  dialog->setFigure(m_Figure.get());
  dialog->setMainWindow(this);
  dialog->exec();
  // The result of exec is not looked at, so the layout is redone however the dialog was closed.
  layoutFigure();
}

namespace {
// One dialog class serves two commands, told apart by the kind: EditAllSymbolsSizeClick passes 1
// and EditAllLabelsFontSizeClick passes 2. The kind is set here, before runEditAllDialog hands
// over the figure and shows the dialog.
std::unique_ptr<TEditAllForm> sizeDialog(QWidget* parent, int kind) {
  auto dialog = std::make_unique<TFormEditAllSymbolsSize>(parent);
  dialog->setSizeKind(kind);
  return dialog;
}
}  // namespace

// The change has to run before this call returns and must not be kept for later: editAllColor
// passes a lambda that refers to its own local colour.
void TFormTools::editAll(const QString& stepName, const QString& className,
                         const std::function<void(TGFigure&)>& change) {
  if (!figureOpen) return;
  restyleAll(*m_Figure, *this, stepName, className, change);
}

void TFormTools::editAllColor(const QString& className, const QString& stepName) {
  // Tested here as well as in editAll, so that no colour picker opens when there is no figure to
  // colour.
  if (!figureOpen) return;
  TColorRequest request;
  // Black, whatever colour the objects have: one colour for all of them.
  request.color = clBlack;
  const std::optional<TColor> color = pickers().pickColor(this, request);
  // A picker closed without a colour gives an empty optional, and the figure is left before
  // anything has touched it.
  if (!color) return;
  editAll(stepName, className, [&](TGFigure& figure) { figure.setClassColor(className, *color); });
}

void TFormTools::EditAllLabelsFontNameClick() { runEditAllDialog(std::make_unique<TFormEditAllLabelsFontName>(this)); }

void TFormTools::EditAllLabelsFontSizeClick() { runEditAllDialog(sizeDialog(this, 2)); }

void TFormTools::EditAllLabelsFontAttributesClick() { runEditAllDialog(std::make_unique<TFormEditAllLabelsFontAttributes>(this)); }

void TFormTools::EditAllLabelsColorClick() { editAllColor(kTGLabel, QStringLiteral("Edit all labels color")); }

// Tells the alignment entries apart by the sender: Right gives 2, Center gives 1, and anything
// else gives 0, including a direct call, where sender() is null.
void TFormTools::EditAllLabelsLeftClick() {
  const QObject* entry = sender();
  const int alignment = entry == EditAllLabelsRight ? 2 : entry == EditAllLabelsCenter ? 1 : 0;
  editAll(QStringLiteral("Edit all labels alignment"), kTGLabel,
          [alignment](TGFigure& figure) { figure.setLabelsAlignment(alignment); });
}

void TFormTools::EditAllSymbolsColorClick() { editAllColor(kTGSymbol, QStringLiteral("Edit all symbols color")); }

void TFormTools::EditAllSymbolsSizeClick() { runEditAllDialog(sizeDialog(this, 1)); }

void TFormTools::EditAllLinesStyleClick() { runEditAllDialog(std::make_unique<TFormEditAllLinesStyle>(this)); }

void TFormTools::EditAllLinesWidthClick() { runEditAllDialog(std::make_unique<TFormEditAllLinesWidth>(this)); }

void TFormTools::EditAllLinesColorClick() { editAllColor(kTGLine, QStringLiteral("Edit all lines color")); }

// Two yes/no settings share this handler. The sender first picks the option, 1 for dragging or 2
// for symbols, then the flag. EditAllLinesDraggingNo, for example, makes dragging true and flag
// false, which ends in setLinesOption(1, false) under the dragging step name.
void TFormTools::EditAllLinesDraggingYesClick() {
  const QObject* entry = sender();
  const bool dragging = entry == EditAllLinesDraggingYes || entry == EditAllLinesDraggingNo;
  const bool flag = entry == EditAllLinesDraggingYes || entry == EditAllLinesSymbolsYes;
  editAll(dragging ? QStringLiteral("Edit all lines dragging") : QStringLiteral("Edit all lines symbols"), kTGLine,
          [dragging, flag](TGFigure& figure) { figure.setLinesOption(dragging ? 1 : 2, flag); });
}

// =============================================================================================
// View > Objects

void TFormTools::ViewObjectsClick() {
  writeDebug(QStringLiteral("TFormTools.ViewObjects"));
  if (!figureOpen) return;
  m_Figure->eraseRubberBox();
  {
    // The inner block destroys the browser before the window is refreshed below. The browser gets
    // the address of the figure's own item list, so that list must outlive it.
    TFormObjects browser(this);
    browser.setFigure(m_Figure.get());
    browser.setMainWindow(this);
    browser.setup(&m_Figure->getItems(), m_Figure->getFrame(), m_Figure->getTernFrame(), m_Figure->getRecipFrame(),
                  m_Figure->getLegend());
    browser.exec();
  }
  // The selection can change through selectObject while the browser is open, so the field is
  // filled again from the figure. With nothing selected, describeObject is handed a null pointer.
  EditSelected->setText(describeObject(m_Figure->getSelected()));
  updateMenus();
  relayout();
}

// =============================================================================================
// What the dialogs ask of the window

void TFormTools::recordStep(std::unique_ptr<TUndoStep> step) {
  // The history takes over the step. A null step records nothing, yet the Undo and Redo entries
  // are still brought up to date.
  if (step) m_Figure->getHistory().record(std::move(step));
  updateUndoState();
}

// The new object is looked up as the last of the list, which holds only while the figure's addItem
// appends: with 5 items afterwards, index 4 is returned.
TGDraw* TFormTools::addItem(const TGDraw& object) {
  m_Figure->addItem(&object);
  const TObjectList& items = m_Figure->getItems();
  return items.get(items.count() - 1);
}

// The rubber box goes before the selection changes, as in showHistoryMove. The selection field and
// the menus are not touched here; ViewObjectsClick refreshes them once the browser has closed.
void TFormTools::selectObject(TGDraw* object) {
  m_Figure->eraseRubberBox();
  m_Figure->setSelected(object);
  PaintBoxMainPaint();
}

TSymbolDialogAnswer TFormTools::editSymbol(QWidget* parent, const TGSymbol& symbol,
                                           const TSymbolDialogRequest& request) {
  return editDialogs().editSymbol(parent, symbol, request);
}

std::unique_ptr<TGLabel> TFormTools::editLabel(QWidget* parent, const TGLabel& label,
                                               const TLabelDialogRequest& request) {
  // The request is copied, so the caller's own stays as it was. If the window has no settings file
  // either, the file name stays empty and only the section is set.
  return editDialogs().editLabel(parent, label, withTemplates(request, settingsFile));
}

TLineDialogAnswer TFormTools::editLine(QWidget* parent, const TGLine& line, const TLineDialogRequest& request) {
  return editDialogs().editLine(parent, line, request);
}

std::unique_ptr<TGBmp> TFormTools::editBitmap(QWidget* parent, const TGBmp& bitmap,
                                              const TBitmapDialogRequest& request) {
  return editDialogs().editBitmap(parent, bitmap, request);
}

std::unique_ptr<TGFrame> TFormTools::editFrame(QWidget* parent, const TGFrame& frame,
                                               const TFrameDialogRequest& request) {
  // Frames get the template defaults just as labels do; the other object dialogs here receive
  // their request unchanged.
  return editDialogs().editFrame(parent, frame, withTemplates(request, settingsFile));
}

TTernFrameDialogAnswer TFormTools::editTernFrame(QWidget* parent, const TGTernFrame& frame,
                                                 const TGeneratedFrameDialogRequest& request) {
  return editDialogs().editTernFrame(parent, frame, request);
}

TRecipFrameDialogAnswer TFormTools::editRecipFrame(QWidget* parent, const TGRecipFrame& frame,
                                                   const TGeneratedFrameDialogRequest& request) {
  return editDialogs().editRecipFrame(parent, frame, request);
}
