/*
 * Shows the contents of a figure as a filterable tree from which its objects can be edited,
 * deleted and inspected. setup takes pointers to the figure's parts and buildTree hangs them on
 * the nodes of m_model; the view sees that model through m_filter, so indexes are mapped whenever
 * they pass between the two. Most edits run alike: an undo step is opened, a dialog of m_window
 * answers with a changed object, its settings go into the figure's own object, the step is
 * committed, the node is rewritten and the figure laid out again. m_quiet keeps selections made by
 * the code itself from going back to the window.
 */
#include "dialogs/form_Objects.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolTip>

#include <exception>
#include <stdexcept>

#include "dialogs/EditAnswers.h"
#include "dialogs/FigureWindow.h"
#include "dialogs/ObjectTree.h"
#include "document/FrameStep.h"
#include "document/GFigure.h"
#include "objects/ClassNames.h"
#include "objects/GBmp.h"
#include "objects/GLabel.h"
#include "objects/GLegend.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"
#include "platform/ExceptionText.h"
#include "platform/Messages.h"
#include "ui_form_Objects.h"

namespace {


// These captions are also keys: buildTree names the group nodes with them and groupNode finds the
// nodes by the same text.
const QString kLabels = QStringLiteral("Labels");
const QString kSymbols = QStringLiteral("Symbols");
const QString kLines = QStringLiteral("Lines");
const QString kBitmaps = QStringLiteral("Bitmaps");

// The object as the class its class-name text names; an object of another type is an error.
template <class T>
T& as(TGDraw& object) {
  // The pointer form of dynamic_cast gives null on a mismatch, so the error carries a text of its
  // own, which PopupEditClick shows in its warning. The editors cast before they open an undo
  // step.
  if (auto* typed = dynamic_cast<T*>(&object)) return *typed;
  throw std::runtime_error("invalid cast");
}

QAction* makeAction(QObject* parent, const char* name, const QString& text, const QString& hint = {}) {
  auto* a = new QAction(text, parent);
  a->setObjectName(QString::fromLatin1(name));
  // Without a hint the tooltip stays the one Qt derives from the action's text.
  if (!hint.isEmpty()) {
    a->setStatusTip(hint);
    a->setToolTip(hint);
  }
  return a;
}

}  // namespace

TFormObjects::TFormObjects(QWidget* parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::TFormObjects>()),
      m_model(new TObjectTreeModel(this)),
      m_filter(new TObjectFilterModel(this)) {
  ui->setupUi(this);
  m_filter->setSourceModel(m_model);
  QTreeView* tree = ui->TreeViewObjects;
  tree->setModel(m_filter);
  QFont font(QStringLiteral("Courier New"));
  font.setPixelSize(15);
  tree->setFont(font);
  QPalette palette = tree->palette();
  palette.setColor(QPalette::Base, QToolTip::palette().color(QPalette::ToolTipBase));
  palette.setColor(QPalette::Text, QToolTip::palette().color(QPalette::ToolTipText));
  tree->setPalette(palette);
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  // The filter gets the tree's key presses before the tree does; eventFilter takes Enter and the
  // Menu key from them.
  tree->installEventFilter(this);
  createMenus();

  connect(tree, &QTreeView::customContextMenuRequested, this, &TFormObjects::popupMenuAt);
  connect(tree, &QTreeView::doubleClicked, this, [this] { PopupEditClick(); });
  // Has to follow setModel, which gives the view a new selection model; a connection made earlier
  // would listen to the old one. The index arrives from the filter and is mapped to the source
  // model.
  connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { currentNodeChanged(m_filter->mapToSource(current)); });
  connect(ui->EditFilter, &QLineEdit::textChanged, this, [this](const QString& text) {
    // Taken as an index of the source model before the filter changes, because rows of the filter
    // model may come and go with the text. Afterwards it is mapped back, and the view scrolls to
    // it if the new filter still lets it through.
    const QModelIndex current = selectedNode();
    m_filter->setFilterText(text);
    if (current.isValid()) {
      const QModelIndex shown = m_filter->mapFromSource(current);
      if (shown.isValid()) ui->TreeViewObjects->scrollTo(shown);
    }
  });
}

TFormObjects::~TFormObjects() {
  // The tree goes before the model it shows.
  ui->TreeViewObjects->setModel(nullptr);
  // These point to objects handed in by setup; they are only forgotten here, not deleted.
  items = nullptr;
  frame = nullptr;
  ternFrame = nullptr;
  recipFrame = nullptr;
  legend = nullptr;
}

void TFormObjects::createMenus() {
  PopupEdit = makeAction(this, "PopupEdit", QStringLiteral("&Edit"), QStringLiteral("Edit selected item"));
  PopupDelete = makeAction(this, "PopupDelete", QStringLiteral("&Delete"), QStringLiteral("Delete selected item"));
  PopupInfo = makeAction(this, "PopupInfo", QStringLiteral("&Info"), QStringLiteral("Display info on selected object"));
  PopupExpand = makeAction(this, "PopupExpand", QStringLiteral("E&xpand"), QStringLiteral("Expand selected item"));
  PopupCollapse =
      makeAction(this, "PopupCollapse", QStringLiteral("&Collapse"), QStringLiteral("Collapse selected item"));
  // Del is the context menu's alone: two actions of one key would both stay silent. It acts in the
  // tree only, so Del in the filter box deletes a character.
  PopupDelete->setShortcut(QKeySequence(Qt::Key_Delete));
  PopupDelete->setShortcutContext(Qt::WidgetShortcut);
  // A shortcut of widget context works only while a widget that has the action holds the focus, so
  // without this line Del would do nothing in the tree.
  ui->TreeViewObjects->addAction(PopupDelete);

  m_popup = new QMenu(this);
  m_popup->setObjectName(QStringLiteral("PopupMenuObjects"));
  m_popup->addActions({PopupEdit, PopupDelete, PopupInfo});
  m_popup->addSeparator();
  m_popup->addActions({PopupExpand, PopupCollapse});

  Close1 = makeAction(this, "Close1", QStringLiteral("&Close"));
  Edit1 = makeAction(this, "Edit1", QStringLiteral("&Edit"));
  Delete1 = makeAction(this, "Delete1", QStringLiteral("&Delete"));
  Expand1 = makeAction(this, "Expand1", QStringLiteral("E&xpand"));
  // The letter is O here, as Close stands in the same bar and has C; in the context menu Collapse
  // can keep C.
  Collapse1 = makeAction(this, "Collapse1", QStringLiteral("C&ollapse"));
  m_menuBar = new QMenuBar(this);
  m_menuBar->setObjectName(QStringLiteral("MainMenuObjects"));
  m_menuBar->addActions({Close1, Edit1, Delete1, Expand1, Collapse1});
  ui->LayoutMain->setMenuBar(m_menuBar);

  connect(PopupEdit, &QAction::triggered, this, &TFormObjects::PopupEditClick);
  connect(Edit1, &QAction::triggered, this, &TFormObjects::PopupEditClick);
  connect(PopupDelete, &QAction::triggered, this, &TFormObjects::PopupDeleteClick);
  connect(Delete1, &QAction::triggered, this, &TFormObjects::PopupDeleteClick);
  connect(PopupInfo, &QAction::triggered, this, &TFormObjects::PopupInfoClick);
  connect(PopupExpand, &QAction::triggered, this, &TFormObjects::PopupExpandClick);
  connect(Expand1, &QAction::triggered, this, &TFormObjects::PopupExpandClick);
  connect(PopupCollapse, &QAction::triggered, this, &TFormObjects::PopupCollapseClick);
  connect(Collapse1, &QAction::triggered, this, &TFormObjects::PopupCollapseClick);
  connect(Close1, &QAction::triggered, this, &TFormObjects::Close1Click);
}

void TFormObjects::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the first showing centres the dialog, so a place the user gave it later is kept.
  if (m_centred) return;
  m_centred = true;
  if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
    // The frame geometry includes the title bar, and move also places the outer frame. On a free
    // area of 1920 by 1040 starting at 0, 0 a window of 600 by 400 goes to 660, 320.
    QRect r = frameGeometry();
    r.moveCenter(screen->availableGeometry().center());
    move(r.topLeft());
  }
}

QTreeView* TFormObjects::treeView() const { return ui->TreeViewObjects; }
QLineEdit* TFormObjects::filterEdit() const { return ui->EditFilter; }

// =============================================================================================
// The tree

void TFormObjects::setup(TObjectList* itemList, TGFrame* cartesian, TGTernFrame* tern, TGRecipFrame* recip,
                         TGLegend* figureLegend) {
  // The pointers are kept, not copied, so the objects have to outlive their use here. Any of them
  // may be null: a missing frame or legend gets no node, and without a list buildTree leaves the
  // tree as it was.
  items = itemList;
  frame = cartesian;
  ternFrame = tern;
  recipFrame = recip;
  legend = figureLegend;
  buildTree();
  // The figure's selection is the current node from the start, in view.
  const QModelIndex selected = m_figure ? m_model->nodeOf(m_figure->getSelected()) : QModelIndex();
  if (selected.isValid()) {
    // The figure already has this object selected, so the window need not be told again.
    m_quiet = true;
    selectNode(selected);
    m_quiet = false;
  }
}

void TFormObjects::buildTree() {
  if (!items) return;
  // Clearing and refilling can change the current node, which must not alter the figure's
  // selection meanwhile.
  m_quiet = true;
  m_model->beginUpdate();
  m_model->clear();
  const QModelIndex root = m_model->addNode({}, QStringLiteral("Figure"), -1, nullptr);
  if (frame) m_model->addNode(root, QStringLiteral("Frame"), 23, frame);
  if (ternFrame) m_model->addNode(root, QStringLiteral("Gibbs Triangle"), 24, ternFrame);
  if (recipFrame) m_model->addNode(root, QStringLiteral("Reciprocal Frame"), 25, recipFrame);
  if (legend) {
    const QModelIndex legendNode = m_model->addNode(root, QStringLiteral("Legend"), -1, legend);
    // Legend rows count from 1; a row without a label has no text to show and gets no node.
    for (int i = 1; i <= legend->getItemCount(); ++i) {
      TGLegendItem* row = legend->getItem(i);
      if (row && row->getLabel()) m_model->addNode(legendNode, row->getLabel()->getText(), -1, row);
    }
  }
  // The four groups are added even when they stay empty, since groupNode has to find Lines when an
  // edit yields further lines.
  const QModelIndex labels = m_model->addNode(root, kLabels, 0, nullptr);
  const QModelIndex symbols = m_model->addNode(root, kSymbols, 21, nullptr);
  const QModelIndex lines = m_model->addNode(root, kLines, 20, nullptr);
  const QModelIndex bitmaps = m_model->addNode(root, kBitmaps, -1, nullptr);
  for (const auto& element : *items) {
    TGDraw* object = element.get();
    // Empty slots are skipped, and so are objects that are not visible or not stored.
    if (!object || !object->isVisible() || !object->isStored()) continue;
    const QString cls = object->getClassName();
    if (cls == kTGLabel) showObject(labels, {}, object);
    else if (cls == kTGSymbol) showObject(symbols, {}, object);
    else if (cls == kTGLine) showObject(lines, {}, object);
    else if (cls == kTGBmp) showObject(bitmaps, {}, object);
  }
  m_model->endUpdate();
  // Only the root is opened. The view wants an index of the filter model, hence the mapping.
  ui->TreeViewObjects->expand(m_filter->mapFromSource(m_model->index(0, 0)));
  m_quiet = false;
}

QModelIndex TFormObjects::showObject(const QModelIndex& groupNode, const QModelIndex& node, TGDraw* object) {
  if (!object) return {};
  const QString text = objectNodeText(*object);
  const int icon = objectNodeIcon(object->getClassName());
  // A valid group gets a new child node; otherwise the given node is rewritten in place. Callers
  // pass {} for the one they do not mean.
  if (groupNode.isValid()) return m_model->addNode(groupNode, text, icon, object);
  m_model->setNode(node, text, icon, object);
  return node;
}

// Needed after a change to all symbols, when nodes other than the edited one may show outdated
// text.
void TFormObjects::refreshSymbols() {
  if (!items) return;
  const QModelIndex symbols = groupNode(kSymbols);
  for (int row = 0; row < m_model->rowCount(symbols); ++row) {
    const QModelIndex node = m_model->index(row, 0, symbols);
    if (TGDraw* object = m_model->nodeData(node).object) showObject({}, node, object);
  }
}

QModelIndex TFormObjects::groupNode(const QString& text) const {
  return m_model->childWithText(m_model->index(0, 0), text);
}

QModelIndex TFormObjects::selectedNode() const {
  // The answer is an index of m_model, ready for nodeData, and is invalid when the tree has no
  // current node.
  return m_filter->mapToSource(ui->TreeViewObjects->currentIndex());
}

void TFormObjects::selectNode(const QModelIndex& node) {
  const QModelIndex shown = m_filter->mapFromSource(node);
  // A node the filter hides cannot become current; the call then changes nothing.
  if (!shown.isValid()) return;
  ui->TreeViewObjects->setCurrentIndex(shown);
  ui->TreeViewObjects->scrollTo(shown);
}

// =============================================================================================
// The current node and the figure's selection

TGDraw* TFormObjects::selectableObject(const TNodeData& data) const {
  // A vertex stands for its whole line in the figure's selection. Frames, the legend and group
  // nodes are not in the list and give nullptr, which currentNodeChanged passes on as no
  // selection.
  if (data.isVertex()) return data.line;
  if (data.object && items && items->indexOf(data.object) >= 0) return data.object;
  return nullptr;
}

void TFormObjects::currentNodeChanged(const QModelIndex& current) {
  // Skipped while the code itself moves the current node.
  if (m_quiet || !m_window) return;
  m_window->selectObject(selectableObject(m_model->nodeData(current)));
  m_model->followVertexCounts();
}

void TFormObjects::layoutBehind() {
  // The layout comes first, so that the vertex counts are followed as it leaves them.
  if (m_window) m_window->layoutFigure();
  m_model->followVertexCounts();
}

void TFormObjects::historyChanged() {
  if (m_window) m_window->updateUndoState();
}

void TFormObjects::openPendingStep(TGDraw* object) {
  // Must come before the object changes, as the step needs its old state. Each call is paired with
  // commitPendingStep, after Cancel too; if an edit throws in between, PopupEditClick drops the
  // step. Without a figure both do nothing and the edit still takes effect.
  if (m_figure) m_figure->saveForUndo(object);
}

void TFormObjects::commitPendingStep(const QString& name) {
  if (!m_figure) return;
  m_figure->commitUndo(name);
  historyChanged();
}

// =============================================================================================
// Menus and keys

bool TFormObjects::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui->TreeViewObjects && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      PopupEditClick();
      // The key ends here, so Enter does not go on to the dialog, where it could press a default
      // button.
      return true;
    }
    if (key == Qt::Key_Menu) {
      // visualRect gives viewport coordinates, as popupMenuAt expects. With no current row on view
      // the rectangle is invalid and the menu opens at the viewport's corner.
      const QRect r = ui->TreeViewObjects->visualRect(ui->TreeViewObjects->currentIndex());
      popupMenuAt(r.isValid() ? r.center() : QPoint(0, 0));
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TFormObjects::popupMenuAt(const QPoint& viewportPos) {
  m_popup->popup(ui->TreeViewObjects->viewport()->mapToGlobal(viewportPos));
}

void TFormObjects::PopupExpandClick() {
  // Stays an index of the filter model, unlike selectedNode, because expand belongs to the view.
  const QModelIndex current = ui->TreeViewObjects->currentIndex();
  if (current.isValid()) ui->TreeViewObjects->expand(current);
}

void TFormObjects::PopupCollapseClick() {
  const QModelIndex current = ui->TreeViewObjects->currentIndex();
  if (current.isValid()) ui->TreeViewObjects->collapse(current);
}

// Edits have gone into the figure one by one before this, so closing has nothing left to apply.
void TFormObjects::Close1Click() { accept(); }

// =============================================================================================
// Edit

void TFormObjects::PopupEditClick() {
  const QModelIndex node = selectedNode();
  // The edit methods below use m_window unchecked and rely on this test.
  if (!node.isValid() || !items || !m_window) return;
  const TNodeData data = m_model->nodeData(node);
  if (data.isEmpty()) return;
  try {
    if (data.isVertex()) {
      // The node holds a position, not the point itself, so the line is asked whether it still has
      // a point there.
      if (!data.line->getPoint(data.position)) {
        showInformation(QStringLiteral("Cannot edit point.  Unable to find parent line."));
        return;
      }
      // The parent of a vertex node is the node of its line, the one to be rewritten after the
      // edit.
      editLine(node.parent(), *data.line, data.position);
      return;
    }
    const QString cls = data.object->getClassName();
    if (cls == kTGFrame && frame) editFrame();
    else if (cls == kTGTernFrame && ternFrame) editTernFrame(node);
    else if (cls == kTGRecipFrame && recipFrame) editRecipFrame(node);
    else if (cls == kTGSymbol) editSymbol(node, *data.object);
    else if (cls == kTGLabel) editLabel(node, *data.object);
    else if (cls == kTGLine) editLine(node, as<TGLine>(*data.object), 0);
    else if (cls == kTGBmp) editBitmap(node, *data.object);
    // The legend and its rows have no edit here.
  } catch (const std::exception& e) {
    // An editor may have thrown between opening and committing its step; left open, the step would
    // mix with the next edit.
    if (m_figure) m_figure->dropUndo();
    showWarning(QStringLiteral("Error on popup : ") + exceptionText(e));
  }
}

void TFormObjects::editFrame() {
  TFrameDialogRequest request;
  // A figure with a triangle or a square gets the restricted form of the frame dialog.
  request.restricted = ternFrame || recipFrame;
  const std::unique_ptr<TGFrame> returned = m_window->editFrame(this, *frame, request);
  if (!returned) return;
  if (!m_figure) {
    // Without a figure there is no undo step: the frame takes the answer directly and only the
    // layout follows.
    frame->assign(returned.get());
  } else if (editCartesianFrame(*m_figure, *returned, QStringLiteral("Frame and Scale"))) {
    historyChanged();
  } else {
    return;
  }
  layoutBehind();
}

namespace {
// The triangle or the square in its dialog, as Edit Ternary (Reciprocal) Frame opens it but with
// nothing to crop; the figure's frame takes the answer as one step. Answers the frame the figure
// shows afterwards (a new one when it changed, the step keeping the old), or none when nothing
// changed. Without a figure the frame itself takes the answer.
template <class Frame, class Answer>
Frame* editGeneratedFrame(QWidget* parent, TFigureWindow& window, TGFigure* figure, Frame& frame,
                          const QString& caption,
                          Answer (TFigureWindow::*dialog)(QWidget*, const Frame&, const TGeneratedFrameDialogRequest&),
                          bool (*edit)(TGFigure&, const Frame&, const QString&), Frame* (TGFigure::*shown)() const) {
  TGeneratedFrameDialogRequest request;
  request.caption = caption;
  request.crop = false;
  request.cropEnabled = false;
  const Answer answer = (window.*dialog)(parent, frame, request);
  if (!answer.frame) return nullptr;
  if (!figure) {
    frame.assign(answer.frame.get());
    return &frame;
  }
  // The frame is asked for after the edit, as the figure may then show another object than the one
  // passed in.
  return edit(*figure, *answer.frame, caption) ? (figure->*shown)() : nullptr;
}
}  // namespace

void TFormObjects::editTernFrame(const QModelIndex& node) {
  TGTernFrame* edited = editGeneratedFrame<TGTernFrame, TTernFrameDialogAnswer>(
      this, *m_window, m_figure, *ternFrame, QStringLiteral("Edit Ternary Frame"), &TFigureWindow::editTernFrame,
      &editTriangle, &TGFigure::getTernFrame);
  if (!edited) return;
  // Both this pointer and the one in the node have to move to the frame now shown; the old one
  // belongs to the undo step.
  ternFrame = edited;
  m_model->setNode(node, QStringLiteral("Gibbs Triangle"), 24, ternFrame);
  historyChanged();
  layoutBehind();
}

void TFormObjects::editRecipFrame(const QModelIndex& node) {
  TGRecipFrame* edited = editGeneratedFrame<TGRecipFrame, TRecipFrameDialogAnswer>(
      this, *m_window, m_figure, *recipFrame, QStringLiteral("Edit Reciprocal Frame"), &TFigureWindow::editRecipFrame,
      &editSquare, &TGFigure::getRecipFrame);
  if (!edited) return;
  recipFrame = edited;
  m_model->setNode(node, QStringLiteral("Reciprocal Frame"), 25, recipFrame);
  historyChanged();
  layoutBehind();
}

void TFormObjects::editSymbol(const QModelIndex& node, TGDraw& object) {
  auto& symbol = as<TGSymbol>(object);
  TSymbolDialogRequest request;
  request.caption = QStringLiteral("Edit Symbol");
  request.ternaryOption = symbol.isTernary();
  request.changeAllEnabled = true;
  request.changeAllErrorsEnabled = true;
  request.errorsShown = symbol.getErrorBars() && symbol.getErrorBars()->isVisible();
  openPendingStep(&symbol);
  const TSymbolDialogAnswer answer = m_window->editSymbol(this, symbol, request);
  if (answer.symbol) {
    // The other symbols are restyled while this one still has its old settings; its own follow in
    // takeSettings. refreshSymbols therefore still writes the old text for this node, and
    // showObject corrects it below.
    if (answer.changeAll) {
      if (m_figure) m_figure->restyleSymbols(&symbol, answer.symbol.get(), answer.changeAllErrors);
      else items->restyleSymbols(&symbol, answer.symbol.get(), answer.changeAllErrors);
      refreshSymbols();
    }
    takeSettings(symbol, *answer.symbol);
  }
  // Stands before the return for Cancel, so the step opened above does not stay pending.
  commitPendingStep(request.caption);
  if (!answer.symbol) return;
  showObject({}, node, &symbol);
  layoutBehind();
}

void TFormObjects::editLabel(const QModelIndex& node, TGDraw& object) {
  auto& label = as<TGLabel>(object);
  TLabelDialogRequest request;
  request.caption = QStringLiteral("Edit Label");
  request.ternaryOption = label.isTernary();
  // No text to choose from: the label's own text stands in the field.
  request.textChoices.clear();
  // The step is opened before the dialog, although only takeSettings below changes the label.
  openPendingStep(&label);
  const std::unique_ptr<TGLabel> returned = m_window->editLabel(this, label, request);
  if (returned) takeSettings(label, *returned);
  commitPendingStep(request.caption);
  if (!returned) return;
  showObject({}, node, &label);
  layoutBehind();
}

void TFormObjects::editLine(const QModelIndex& lineNode, TGLine& line, int vertexPosition) {
  TLineDialogRequest request;
  request.caption = QStringLiteral("Edit Line");
  request.ternaryOption = line.isTernary();
  std::unique_ptr<TGLine> copy;
  if (vertexPosition > 0) {
    // The vertex becomes the current point of the copy the dialog edits; the figure's line keeps
    // its own, so Cancel leaves it exactly as it was.
    TGPoint* vertex = line.getPoint(vertexPosition);
    // The option follows the vertex here, not the line as a whole. Position 0 means the line
    // itself, so vertices count from 1.
    request.ternaryOption = vertex->isTernary();
    TGPoint* before = line.getCurrentPoint();
    line.setCurrentPoint(vertex);
    copy = storedVerticesCopy(line);
    // Put back before openPendingStep, so that the step saves the line with its own current point.
    line.setCurrentPoint(before);
  } else {
    // Without the crossing points of the last drawing: an edit of one would vanish at the next.
    copy = storedVerticesCopy(line);
  }
  openPendingStep(&line);
  const TLineDialogAnswer answer = m_window->editLine(this, *copy, request);
  // An answer counts only if it brings a first line. Any further lines go into the figure through
  // addItem, before the commit, and get nodes of their own under Lines.
  const bool accepted = answer.accepted && !answer.lines.empty() && answer.lines.front();
  const std::vector<TGDraw*> added =
      takeLineAnswer(line, answer, [this](const TGLine& further) { return m_window->addItem(further); });
  commitPendingStep(request.caption);
  if (!accepted) return;
  showObject({}, lineNode, &line);
  const QModelIndex lines = groupNode(kLines);
  for (TGDraw* further : added) showObject(lines, {}, further);
  layoutBehind();
}

void TFormObjects::editBitmap(const QModelIndex& node, TGDraw& object) {
  auto& bitmap = as<TGBmp>(object);
  TBitmapDialogRequest request;
  request.caption = QStringLiteral("Edit Bitmap");
  request.ternaryOption = bitmap.isTernary();
  openPendingStep(&bitmap);
  const std::unique_ptr<TGBmp> returned = m_window->editBitmap(this, bitmap, request);
  // The bitmap object stays in place and takes only the settings, so the node's pointer remains
  // good.
  if (returned) takeSettings(bitmap, *returned);
  commitPendingStep(request.caption);
  if (!returned) return;
  showObject({}, node, &bitmap);
  layoutBehind();
}

// =============================================================================================
// Delete

void TFormObjects::PopupDeleteClick() {
  const QModelIndex node = selectedNode();
  const TNodeData data = node.isValid() ? m_model->nodeData(node) : TNodeData{};
  // Nodes without data, and a tree without a current node, end here with the warning.
  if (!items || data.isEmpty()) {
    showWarning(QStringLiteral("No data associated with this object."));
    return;
  }
  if (data.isVertex()) {
    deleteVertex(node, data);
    return;
  }
  TGDraw* object = data.object;
  if (items->indexOf(object) < 0) {
    // None of these four stands in the object list, so they are recognised by pointer to give the
    // fitting message. A legend row is not among them and gets the other one.
    const bool isFrame = object == frame || object == ternFrame || object == recipFrame || object == legend;
    showWarning(isFrame ? QStringLiteral("Frames cannot be deleted") : QStringLiteral("Unable to locate selected object."));
    return;
  }
  // Marked deleted in its slot, as Edit > Delete does, so that Undo brings it back there.
  if (items->getClosest() == object) {
    // The list and the window let go of the object before it is marked deleted, so neither keeps
    // it as the chosen one.
    items->clearClosest();
    if (m_window) m_window->selectObject(nullptr);
  }
  if (m_figure) {
    m_figure->deleteItems({object}, QStringLiteral("Delete"));
    historyChanged();
  } else {
    object->setDeleted(true);
  }
  // Only the node goes; the object stays in its slot. m_quiet is not set, so if the tree moves on
  // to another node, that one is selected in the figure too.
  m_model->removeNode(node);
  layoutBehind();
}

void TFormObjects::deleteVertex(const QModelIndex& node, const TNodeData& data) {
  TGLine& line = *data.line;
  TGPoint* vertex = line.getPoint(data.position);
  if (!vertex) {
    showWarning(QStringLiteral("Unable to locate selected object."));
    return;
  }
  // Taken while the vertex node still stands: rewriting the line's node may remove or renumber the
  // nodes below it.
  const QModelIndex lineNode = node.parent();
  // Saves the line with the point still in it; the removal must come after.
  openPendingStep(&line);
  line.deletePoint(vertex);
  commitPendingStep(QStringLiteral("Delete Point"));
  showObject({}, lineNode, &line);
  layoutBehind();
}

// =============================================================================================
// Info

void TFormObjects::PopupInfoClick() {
  if (!items || !m_window) return;
  const QModelIndex node = selectedNode();
  if (!node.isValid()) return;
  const TNodeData data = m_model->nodeData(node);
  // Info on a vertex describes the point itself, whereas selecting the node picks its line. A
  // group node has no object and is passed over without a message.
  TGDraw* object = data.isVertex() ? data.line->getPoint(data.position) : data.object;
  if (!object) return;
  try {
    object->writeDebug(QStringLiteral("TFormObjects.popupInfoClick : selected object = ") + object->getDescription());
    m_window->showObjectInfo(object);
  } catch (const std::exception& e) {
    showWarning(QStringLiteral("TFormObjects.PopupInfoClick : ") + exceptionText(e));
  }
}
