#pragma once
// The object browser's tree: the figure's frames, legend and objects, one node each, and under a
// line node one node per vertex.
//
// A vertex node is no object of its own: it is its line's node and a position, and its text is
// made from the vertex only when the view asks for it, so a line of a million vertices costs
// nothing until its vertices are scrolled through. A line of more than kEagerVertices vertices
// gets its vertex nodes only when its node is first expanded (the expansion arrow shows at once).

#include <QAbstractItemModel>
#include <QSortFilterProxyModel>
#include <QString>

#include <memory>
#include <vector>

class TGDraw;
class TGLine;
class TGPoint;

// --- Node texts ---------------------------------------------------------------------------------

// Where a point lies: " at : X = 0.5; Y = 0.25", or " at : X(A) = …; X(B) = …; X(C) = …" for a
// point given by its components; each number "0.########;;0", "?" for one that cannot be written.
QString positionText(const TGPoint& point);
// A label ("< " text " >"), symbol (its kind name), line ("< " name " >") or bitmap ("< " file
// " >"), filled with blanks to 30 characters (a longer beginning stays whole), then where it lies;
// a line says where it starts ("    starting" and its first vertex's place) when it has a vertex.
// An object of another class, or whose type is not the one its class-name text names, gives its
// class name.
QString objectNodeText(const TGDraw& object);
// "Point" and where it lies, then "  not stored" and "  not visible" when it is not.
QString vertexNodeText(const TGPoint& vertex);
// The picture number of an object's node: 0 label, 21 symbol, 20 line, none (-1) otherwise.
int objectNodeIcon(const QString& className);

// What a node carries: an object (a frame, the legend or a row of it, a label, symbol, line or
// bitmap), a vertex of a line by its position, or nothing (the root and the group nodes).
struct TNodeData {
  TGDraw* object = nullptr;
  TGLine* line = nullptr;  // a vertex's line
  int position = 0;        // a vertex's position, 1..count
  bool isVertex() const { return line && position > 0; }
  bool isEmpty() const { return !object && !isVertex(); }
};

class TObjectTreeModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  // The node's picture number (int; -1 none).
  static constexpr int IconNumberRole = Qt::UserRole + 1;
  // Lines of more vertices get their vertex nodes at their first expansion.
  static constexpr int kEagerVertices = 1000;

  explicit TObjectTreeModel(QObject* parent = nullptr);
  ~TObjectTreeModel() override;

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The tree is emptied and filled anew between the two without the view following each node.
  void beginUpdate();
  void endUpdate();
  void clear();
  // A new last child of parent (invalid: a top node) with the text, picture and data; a line
  // gets its vertex nodes. Answers the new node.
  QModelIndex addNode(const QModelIndex& parent, const QString& text, int icon, TGDraw* object);
  // The node takes the text, picture and data in place; a line's vertex nodes are made anew.
  void setNode(const QModelIndex& node, const QString& text, int icon, TGDraw* object);
  void removeNode(const QModelIndex& node);

  TNodeData nodeData(const QModelIndex& node) const;
  QString nodeText(const QModelIndex& node) const;
  int nodeIcon(const QModelIndex& node) const;
  // Whether the line node still waits for its first expansion to get its vertex nodes.
  bool verticesPending(const QModelIndex& node) const;
  // The child of parent with exactly that text; invalid when there is none.
  QModelIndex childWithText(const QModelIndex& parent, const QString& text) const;
  // The node carrying the object (not a vertex); invalid when none does.
  QModelIndex nodeOf(const TGDraw* object) const;
  // The vertex nodes of every line node follow the number of vertices its line has now (the
  // figure's drawing adds and removes the crossing points where a line leaves the frame).
  void followVertexCounts();

 private:
  struct TNode;
  TNode* nodeAt(const QModelIndex& index) const;
  QModelIndex indexOf(const TNode* node) const;
  // The line node's vertex rows follow its line's vertex count, with the view told.
  void setVertexRows(TNode& node, bool anew);
  void followVertexCounts(TNode& node);

  // While the model tells the view of a change, the view's answers (a new current node, which
  // the browser follows by drawing the figure) may ask it to follow the vertex counts again:
  // that waits until the change is told.
  class TBusy;
  std::unique_ptr<TNode> m_top;
  bool m_updating = false;
  int m_busy = 0;
  bool m_followAgain = false;
};

// The tree seen through the filter box: a node stays when its text holds the filter (any case)
// or one of its descendants does; an empty filter keeps every node.
class TObjectFilterModel : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit TObjectFilterModel(QObject* parent = nullptr);
  void setFilterText(const QString& text);

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  QString m_text;
};
