/*
 * Presents the figure's objects as a Qt tree model, with the node texts, the cached pictures and a
 * text filter over it. Ordinary nodes are TNode structures owned from m_top downwards, while
 * vertices exist only as a row count on their line's node. Changes are announced to the view row
 * by row, or, between beginUpdate and endUpdate, as one reset. TBusy marks the time of an
 * announcement, so that a request to follow vertex counts arriving in the middle of it is put off.
 * Objects and lines are not owned, and a line must stay alive while its node can be asked for
 * texts or counts.
 */
#include "dialogs/ObjectTree.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <cmath>

#include "objects/ClassNames.h"
#include "objects/GBmp.h"
#include "objects/GLabel.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"
#include "platform/NumberFormat.h"

// =============================================================================================
// Node texts

namespace {


QString positionNumber(double v) {
  // NaN and infinities never reach formatFloat.
  const QString text = std::isfinite(v) ? formatFloat(QStringLiteral("0.########;;0"), v) : QString();
  return text.isEmpty() ? QStringLiteral("?") : text;
}

// Blanks are only ever added: a beginning of 30 characters or more stays whole.
QString filled(const QString& beginning) { return beginning.leftJustified(30, QLatin1Char(' ')); }

// The four added characters count towards the 30 of filled(): "Fe" becomes "< Fe >" and then gets
// 24 blanks.
QString enclosed(const QString& text) { return QStringLiteral("< ") + text + QStringLiteral(" >"); }

// The vertex at the position, copied into the caller's point for its text; false when the line
// has no such vertex. Reading a text hands out no point of the line's own.
bool readVertex(const TGLine& line, int position, TGPoint& vertex) { return line.copyVertexTo(position, vertex); }

}  // namespace

QString positionText(const TGPoint& point) {
  QString text = QStringLiteral(" at : ");
  if (point.hasTernaryCoordinates()) {
    text += QStringLiteral("X(A) = ") + positionNumber(point.getXA()) + QStringLiteral("; X(B) = ") +
            positionNumber(point.getXB()) + QStringLiteral("; X(C) = ") + positionNumber(point.getXC());
  } else {
    text += QStringLiteral("X = ") + positionNumber(point.getX()) + QStringLiteral("; Y = ") +
            positionNumber(point.getY());
  }
  return text;
}

// The class name picks the branch and the cast confirms it; when the two disagree, control falls
// through to the class name at the end.
QString objectNodeText(const TGDraw& object) {
  const QString cls = object.getClassName();
  if (cls == kTGLabel) {
    if (const auto* label = dynamic_cast<const TGLabel*>(&object))
      return filled(enclosed(label->getText())) + positionText(*label);
  } else if (cls == kTGSymbol) {
    if (const auto* symbol = dynamic_cast<const TGSymbol*>(&object))
      return filled(symbol->getKindName()) + positionText(*symbol);
  } else if (cls == kTGLine) {
    if (const auto* line = dynamic_cast<const TGLine*>(&object)) {
      QString text = filled(enclosed(line->getName()));
      TGPoint first;
      // Positions start at 1, and a line without vertices keeps only its name.
      if (readVertex(*line, 1, first)) text += QStringLiteral("    starting") + positionText(first);
      return text;
    }
  } else if (cls == kTGBmp) {
    if (const auto* bitmap = dynamic_cast<const TGBmp*>(&object))
      return filled(enclosed(bitmap->getFileName())) + positionText(*bitmap);
  }
  return cls;
}

QString vertexNodeText(const TGPoint& vertex) {
  QString text = QStringLiteral("Point") + positionText(vertex);
  if (!vertex.isStored()) text += QStringLiteral("  not stored");
  if (!vertex.isVisible()) text += QStringLiteral("  not visible");
  return text;
}

// Goes by the name alone, without the cast that objectNodeText makes.
int objectNodeIcon(const QString& className) {
  if (className == kTGLabel) return 0;
  if (className == kTGSymbol) return 21;
  if (className == kTGLine) return 20;
  return -1;
}

// =============================================================================================
// Pictures: the numbers are fixed, the pictures are ours.

namespace {

// Each picture is drawn at its first use and kept in the static array, so later calls return the
// stored icon. Numbers outside 0 to 25, among them the -1 of a node without a picture, give a null
// icon.
QIcon nodePicture(int number) {
  static std::array<QIcon, 26> pictures;
  if (number < 0 || number >= int(pictures.size())) return {};
  QIcon& icon = pictures[std::size_t(number)];
  if (!icon.isNull()) return icon;
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(40, 40, 120), 1.5));
  switch (number) {
    case 0:  // label
      p.setFont(QFont(QStringLiteral("Serif"), 10, QFont::Bold));
      p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("A"));
      break;
    case 20:  // line
      p.drawPolyline(QPolygonF({QPointF(1, 13), QPointF(6, 5), QPointF(10, 10), QPointF(15, 2)}));
      break;
    case 21:  // symbol
      p.drawEllipse(QRectF(3, 3, 10, 10));
      break;
    case 22:  // vertex
      p.setBrush(QColor(40, 40, 120));
      p.drawEllipse(QRectF(5, 5, 6, 6));
      break;
    case 23:  // Cartesian frame
      p.drawRect(QRectF(2, 2, 12, 12));
      break;
    case 24:  // Gibbs triangle
      p.drawPolygon(QPolygonF({QPointF(8, 2), QPointF(14, 14), QPointF(2, 14)}));
      break;
    case 25:  // reciprocal square
      p.drawPolygon(QPolygonF({QPointF(8, 1), QPointF(15, 8), QPointF(8, 15), QPointF(1, 8)}));
      break;
    // A number within the array that has no drawing of its own gets a dot, so its icon is not null
    // and is cached too.
    default: p.drawPoint(8, 8); break;
  }
  // Painting has to end before the icon takes the pixmap, which must not be copied under an active
  // painter.
  p.end();
  icon = QIcon(pixmap);
  return icon;
}

}  // namespace

// =============================================================================================
// The model
//
// Every index carries its parent node: a child of a line node is a vertex, one of any other node
// is that node's child node.

struct TObjectTreeModel::TNode {
  QString text;
  int icon = -1;
  // Not owned; null for a group node.
  TGDraw* object = nullptr;
  TNode* parent = nullptr;
  // The node's place in parent->children. indexOf builds indexes from it, so it has to be
  // renumbered when an earlier sibling goes.
  int row = 0;
  std::vector<std::unique_ptr<TNode>> children;
  // A line node: its vertices by position are its rows.
  TGLine* line = nullptr;
  // The rows the view has been told of, which can differ from the line's own count until
  // setVertexRows brings them together.
  int vertexRows = 0;
  // While this is set, vertexRows is 0.
  bool verticesPending = false;
};

// Holders may nest, and m_busy counts them; when the last one goes, a follow request put off
// meanwhile is carried out.
class TObjectTreeModel::TBusy {
 public:
  explicit TBusy(TObjectTreeModel& model) : m_model(model) { ++m_model.m_busy; }
  ~TBusy() {
    if (--m_model.m_busy == 0 && m_model.m_followAgain) {
      // Cleared before the call, so that a request arriving during this follow is kept for another
      // round.
      m_model.m_followAgain = false;
      m_model.followVertexCounts();
    }
  }
  TBusy(const TBusy&) = delete;
  TBusy& operator=(const TBusy&) = delete;

 private:
  TObjectTreeModel& m_model;
};

TObjectTreeModel::TObjectTreeModel(QObject* parent) : QAbstractItemModel(parent), m_top(std::make_unique<TNode>()) {}

TObjectTreeModel::~TObjectTreeModel() = default;

// The invalid index stands for the root. A vertex has no TNode, so its index gives null, which
// callers must test for. The pointer inside an index is raw: an index into a removed subtree must
// not be used again.
TObjectTreeModel::TNode* TObjectTreeModel::nodeAt(const QModelIndex& index) const {
  if (!index.isValid()) return m_top.get();
  auto* parent = static_cast<TNode*>(index.internalPointer());
  if (!parent || parent->line) return nullptr;
  if (index.row() < 0 || index.row() >= int(parent->children.size())) return nullptr;
  return parent->children[std::size_t(index.row())].get();
}

// The root answers with the invalid index, which is what Qt expects as the parent of a top node.
QModelIndex TObjectTreeModel::indexOf(const TNode* node) const {
  if (!node || node == m_top.get() || !node->parent) return {};
  return createIndex(node->row, 0, node->parent);
}

QModelIndex TObjectTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (column != 0 || row < 0) return {};
  TNode* p = nodeAt(parent);
  if (!p) return {};
  // A line node's rows are its vertices, whatever its children vector holds.
  const int rows = p->line ? p->vertexRows : int(p->children.size());
  if (row >= rows) return {};
  return createIndex(row, 0, p);
}

QModelIndex TObjectTreeModel::parent(const QModelIndex& child) const {
  if (!child.isValid()) return {};
  return indexOf(static_cast<const TNode*>(child.internalPointer()));
}

int TObjectTreeModel::rowCount(const QModelIndex& parent) const {
  if (parent.column() > 0) return 0;
  const TNode* p = nodeAt(parent);
  if (!p) return 0;
  return p->line ? p->vertexRows : int(p->children.size());
}

int TObjectTreeModel::columnCount(const QModelIndex&) const { return 1; }

bool TObjectTreeModel::hasChildren(const QModelIndex& parent) const {
  const TNode* p = nodeAt(parent);
  if (!p) return false;
  // A waiting line has no rows yet, but must claim children or the view would offer no arrow to
  // expand it.
  if (p->line) return p->vertexRows > 0 || p->verticesPending;
  return !p->children.empty();
}

bool TObjectTreeModel::canFetchMore(const QModelIndex& parent) const {
  const TNode* p = nodeAt(parent);
  return p && p->line && p->verticesPending;
}

void TObjectTreeModel::fetchMore(const QModelIndex& parent) {
  TNode* p = nodeAt(parent);
  if (!p || !p->line || !p->verticesPending) return;
  const TBusy busy(*this);
  // Cleared before the rows are announced, so that canFetchMore is already false if the view asks
  // again during the insertion.
  p->verticesPending = false;
  // The count is read now, not when the node was added, as the line may have changed while it
  // waited.
  const int count = p->line->getPointCount();
  if (count <= 0) return;
  beginInsertRows(parent, 0, count - 1);
  p->vertexRows = count;
  endInsertRows();
}

QVariant TObjectTreeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto* parent = static_cast<const TNode*>(index.internalPointer());
  // Vertices are handled before nodeAt, which has no node for them. Row 0 is the vertex at
  // position 1, and one that can't be read gives an empty text.
  if (parent && parent->line) {
    if (role == IconNumberRole) return 22;
    if (role == Qt::DecorationRole) return nodePicture(22);
    if (role != Qt::DisplayRole) return {};
    TGPoint vertex;
    return readVertex(*parent->line, index.row() + 1, vertex) ? vertexNodeText(vertex) : QString();
  }
  const TNode* node = nodeAt(index);
  if (!node) return {};
  if (role == Qt::DisplayRole) return node->text;
  if (role == IconNumberRole) return node->icon;
  if (role == Qt::DecorationRole) return nodePicture(node->icon);
  return {};
}

Qt::ItemFlags TObjectTreeModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// Calls do not nest: a second beginUpdate does nothing, and the first endUpdate closes the reset.
// In between, the other methods change nodes without row signals, which must not be sent inside a
// reset.
void TObjectTreeModel::beginUpdate() {
  if (m_updating) return;
  m_updating = true;
  beginResetModel();
}

void TObjectTreeModel::endUpdate() {
  if (!m_updating) return;
  m_updating = false;
  endResetModel();
}

void TObjectTreeModel::clear() {
  if (m_top->children.empty()) return;
  // Inside an update the reset is already open, and endUpdate will close it.
  if (!m_updating) beginResetModel();
  m_top->children.clear();
  if (!m_updating) endResetModel();
}

// Brings vertexRows to the line's present count. With anew set, a node that has no rows yet may be
// put back to waiting for its expansion; a node that already shows rows is only adjusted.
void TObjectTreeModel::setVertexRows(TNode& node, bool anew) {
  const int count = node.line ? std::max(0, node.line->getPointCount()) : 0;
  // 1000 vertices get their rows at once, 1001 wait.
  if (anew && node.vertexRows == 0) node.verticesPending = count > kEagerVertices;
  if (node.verticesPending) {
    // Still waiting for its first expansion: it gets the count it has then.
    node.verticesPending = count > 0;
    return;
  }
  const int now = node.vertexRows;
  // The reset will make the view ask for everything again, so the number alone is enough.
  if (m_updating) {
    node.vertexRows = count;
    return;
  }
  // Held across all the signals below, since a view's reaction to one may call followVertexCounts
  // while the rows are half changed.
  const TBusy busy(*this);
  const QModelIndex at = indexOf(&node);
  if (count < now) {
    // Rows go from the end: 5 rows and a count of 3 remove rows 3 to 4. vertexRows changes between
    // begin and end, as Qt requires the old count before and the new one after.
    beginRemoveRows(at, count, now - 1);
    node.vertexRows = count;
    endRemoveRows();
  } else if (count > now) {
    // 3 rows and a count of 5 insert rows 3 to 4.
    beginInsertRows(at, now, count - 1);
    node.vertexRows = count;
    endInsertRows();
  }
  // The texts of the vertices that stayed are made anew when next shown.
  const int kept = std::min(now, count);
  if (kept > 0) emit dataChanged(index(0, 0, at), index(kept - 1, 0, at), {Qt::DisplayRole});
}

// Answers the invalid index when the parent is a line node or a vertex, as rows there can only be
// vertices.
QModelIndex TObjectTreeModel::addNode(const QModelIndex& parent, const QString& text, int icon, TGDraw* object) {
  TNode* p = nodeAt(parent);
  if (!p || p->line) return {};
  auto node = std::make_unique<TNode>();
  node->text = text;
  node->icon = icon;
  node->object = object;
  node->parent = p;
  node->row = int(p->children.size());
  // Both the class name and the type must say line; otherwise the node gets no vertex rows.
  if (object && object->getClassName() == kTGLine) node->line = dynamic_cast<TGLine*>(object);
  if (node->line) {
    // Counted before the node joins the tree, so the view sees them from the start.
    const int count = std::max(0, node->line->getPointCount());
    node->verticesPending = count > kEagerVertices;
    node->vertexRows = node->verticesPending ? 0 : count;
  }
  // Taken before the move below empties the unique_ptr; the node itself stays where it is when the
  // vector grows.
  TNode* added = node.get();
  const TBusy busy(*this);
  if (!m_updating) beginInsertRows(parent, added->row, added->row);
  p->children.push_back(std::move(node));
  if (!m_updating) endInsertRows();
  return indexOf(added);
}

void TObjectTreeModel::setNode(const QModelIndex& index, const QString& text, int icon, TGDraw* object) {
  TNode* node = nodeAt(index);
  if (!node || node == m_top.get()) return;
  const TBusy busy(*this);
  node->text = text;
  node->icon = icon;
  node->object = object;
  // The same test as in addNode, so that a node counts as a line under the same condition either
  // way.
  TGLine* line = object && object->getClassName() == kTGLine ? dynamic_cast<TGLine*>(object) : nullptr;
  if (line != node->line) {
    // Another line: its vertex nodes are not those of the one before.
    if (node->vertexRows > 0 && !m_updating) {
      // The old rows are removed while node->line still points to the former line, so a view that
      // asks during the removal gets answers that match them.
      beginRemoveRows(index, 0, node->vertexRows - 1);
      node->vertexRows = 0;
      endRemoveRows();
    }
    node->vertexRows = 0;
    node->verticesPending = false;
    node->line = line;
  }
  // The same line keeps its rows and is only adjusted, while another one starts from 0 rows and
  // may wait for its expansion.
  if (node->line) setVertexRows(*node, true);
  if (!m_updating) emit dataChanged(index, index);
}

void TObjectTreeModel::removeNode(const QModelIndex& index) {
  TNode* node = nodeAt(index);
  if (!node || node == m_top.get()) return;
  // Parent and row are read first, because the erase destroys the node with its whole subtree.
  TNode* parent = node->parent;
  const int row = node->row;
  const TBusy busy(*this);
  if (!m_updating) beginRemoveRows(index.parent(), row, row);
  parent->children.erase(parent->children.begin() + row);
  // Later siblings move up before the removal is declared finished: removing row 1 of 4 turns rows
  // 2 and 3 into 1 and 2.
  for (std::size_t i = std::size_t(row); i < parent->children.size(); ++i) parent->children[i]->row = int(i);
  if (!m_updating) endRemoveRows();
}

TNodeData TObjectTreeModel::nodeData(const QModelIndex& index) const {
  if (!index.isValid()) return {};
  const auto* parent = static_cast<const TNode*>(index.internalPointer());
  // A vertex is handed out as its line and 1-based position, with no object.
  if (parent && parent->line) return {nullptr, parent->line, index.row() + 1};
  const TNode* node = nodeAt(index);
  return node ? TNodeData{node->object, nullptr, 0} : TNodeData{};
}

QString TObjectTreeModel::nodeText(const QModelIndex& index) const { return data(index, Qt::DisplayRole).toString(); }

// A vertex answers 22 through data(), though it has no node that stores a number.
int TObjectTreeModel::nodeIcon(const QModelIndex& index) const {
  const QVariant v = data(index, IconNumberRole);
  return v.isValid() ? v.toInt() : -1;
}

bool TObjectTreeModel::verticesPending(const QModelIndex& index) const {
  const TNode* node = nodeAt(index);
  return node && node->line && node->verticesPending;
}

// Looks at direct children only and is case sensitive; of several equal texts the first is found.
QModelIndex TObjectTreeModel::childWithText(const QModelIndex& parent, const QString& text) const {
  const TNode* p = nodeAt(parent);
  if (!p || p->line) return {};
  for (const auto& child : p->children)
    if (child->text == text) return indexOf(child.get());
  return {};
}

// Searches depth first with a stack of its own. Children are pushed last to first, so they are
// visited from the top down and the topmost node wins if several carry the object.
QModelIndex TObjectTreeModel::nodeOf(const TGDraw* object) const {
  // Without this, null would match the first group node.
  if (!object) return {};
  std::vector<const TNode*> open{m_top.get()};
  while (!open.empty()) {
    const TNode* n = open.back();
    open.pop_back();
    if (n != m_top.get() && n->object == object) return indexOf(n);
    for (auto it = n->children.rbegin(); it != n->children.rend(); ++it) open.push_back(it->get());
  }
  return {};
}

// With anew false, a line that already shows rows, or had none and gains some, never goes back to
// waiting.
void TObjectTreeModel::followVertexCounts(TNode& node) {
  if (node.line) setVertexRows(node, false);
  for (const auto& child : node.children) followVertexCounts(*child);
}

// A call during an announcement only leaves a note, which the last TBusy acts on. The walk holds a
// TBusy itself, so calls that its own signals cause are put off in the same way instead of
// recursing.
void TObjectTreeModel::followVertexCounts() {
  if (m_busy > 0) {
    m_followAgain = true;
    return;
  }
  const TBusy busy(*this);
  followVertexCounts(*m_top);
}

// =============================================================================================
// The filter

TObjectFilterModel::TObjectFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {
  // Keeps the ancestors of a match. Children of a match are still tested on their own, and the
  // vertices of a line waiting for expansion are not rows yet, so they cannot keep it in view.
  setRecursiveFilteringEnabled(true);
}

void TObjectFilterModel::setFilterText(const QString& text) {
  if (text == m_text) return;
  // Stored before the invalidation, since filterAcceptsRow reads it.
  m_text = text;
  invalidateRowsFilter();
}

bool TObjectFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  // Answered before the source is asked, which spares making a text for every vertex row.
  if (m_text.isEmpty()) return true;
  const QModelIndex i = sourceModel()->index(sourceRow, 0, sourceParent);
  return sourceModel()->data(i, Qt::DisplayRole).toString().contains(m_text, Qt::CaseInsensitive);
}
