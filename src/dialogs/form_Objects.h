#pragma once
// TFormObjects: the object browser (View > Objects). A tree of the open figure: its frames, the
// legend with its rows, and its labels, symbols, lines (with their vertices) and bitmaps. From the
// tree each object or frame is edited in its own dialog, objects and single vertices are deleted,
// an object's information dump is shown, and branches are expanded and collapsed.
//
// The browser works on the figure's own objects; every edit and deletion is one step of the
// figure's history, as the same command in the main window makes it, and the figure behind is
// laid out again at once. The node that is current and the figure's selection go together. The
// window behind is reached through TFigureWindow, whose dialogs the browser opens.

#include <QDialog>
#include <QModelIndex>

#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;
class QTreeView;
class TFigureWindow;
class TGDraw;
class TGFigure;
class TGFrame;
class TGLegend;
class TGLine;
class TGRecipFrame;
class TGTernFrame;
class TObjectFilterModel;
class TObjectList;
class TObjectTreeModel;
struct TNodeData;

namespace Ui {
class TFormObjects;
}

class TFormObjects : public QDialog {
  Q_OBJECT

 public:
  explicit TFormObjects(QWidget* parent = nullptr);
  ~TFormObjects() override;

  // The figure whose history takes the steps, and the window behind (neither owned). Set both
  // before setup; without a window nothing can be edited.
  void setFigure(TGFigure* figure) { m_figure = figure; }
  void setMainWindow(TFigureWindow* window) { m_window = window; }
  // The figure's item list, Cartesian frame, triangle and square (or none) and legend (or none),
  // none owned; builds the tree, its root open one level, and makes the node of the figure's
  // selected object current.
  void setup(TObjectList* items, TGFrame* frame, TGTernFrame* ternFrame, TGRecipFrame* recipFrame, TGLegend* legend);

  void buildTree();
  // With a group node: a new node for the object under it; otherwise the node shows the object
  // anew in place. A line's vertex nodes are made anew. Answers the node.
  QModelIndex showObject(const QModelIndex& groupNode, const QModelIndex& node, TGDraw* object);
  // Every node under "Symbols" shown anew (after a "change all" restyled the like symbols).
  void refreshSymbols();

  // The handlers of both menus.
  void PopupEditClick();
  void PopupDeleteClick();
  void PopupInfoClick();
  void PopupExpandClick();
  void PopupCollapseClick();
  void Close1Click();

  // The tree, in the model's terms (the filter box aside).
  TObjectTreeModel* treeModel() const { return m_model; }
  QTreeView* treeView() const;
  QLineEdit* filterEdit() const;
  QMenu* popupMenu() const { return m_popup; }
  QMenuBar* mainMenu() const { return m_menuBar; }
  // The current node, and making one current (shown through the filter when it lets it through).
  QModelIndex selectedNode() const;
  void selectNode(const QModelIndex& node);
  // The root's child of that text: "Frame", "Labels", "Lines" ...
  QModelIndex groupNode(const QString& text) const;

  QAction *PopupEdit = nullptr, *PopupDelete = nullptr, *PopupInfo = nullptr, *PopupExpand = nullptr,
          *PopupCollapse = nullptr;
  QAction *Close1 = nullptr, *Edit1 = nullptr, *Delete1 = nullptr, *Expand1 = nullptr, *Collapse1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void createMenus();
  void popupMenuAt(const QPoint& viewportPos);
  void currentNodeChanged(const QModelIndex& current);
  // The object a node stands for in the figure's selection: a vertex's line, an item, or none.
  TGDraw* selectableObject(const TNodeData& data) const;
  // The figure behind is laid out again; the line nodes follow their vertex counts.
  void layoutBehind();
  void historyChanged();
  // The steps of Edit, one a class.
  void editFrame();
  void editTernFrame(const QModelIndex& node);
  void editRecipFrame(const QModelIndex& node);
  void editSymbol(const QModelIndex& node, TGDraw& object);
  void editLabel(const QModelIndex& node, TGDraw& object);
  void editLine(const QModelIndex& lineNode, TGLine& line, int vertexPosition);
  void editBitmap(const QModelIndex& node, TGDraw& object);
  void deleteVertex(const QModelIndex& node, const TNodeData& data);
  void openPendingStep(TGDraw* object);
  void commitPendingStep(const QString& name);

  std::unique_ptr<Ui::TFormObjects> ui;
  TObjectTreeModel* m_model = nullptr;
  TObjectFilterModel* m_filter = nullptr;
  QMenu* m_popup = nullptr;
  QMenuBar* m_menuBar = nullptr;

  TObjectList* items = nullptr;
  TGFrame* frame = nullptr;
  TGTernFrame* ternFrame = nullptr;
  TGRecipFrame* recipFrame = nullptr;
  TGLegend* legend = nullptr;
  TGFigure* m_figure = nullptr;
  TFigureWindow* m_window = nullptr;
  // While the tree is built or the current node set by the browser itself, the figure's
  // selection stays as it is.
  bool m_quiet = false;
  bool m_centred = false;
};
