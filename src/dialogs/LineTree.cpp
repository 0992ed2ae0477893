/*
 * Shows a list of lines and their vertices as a two-level Qt tree without storing a node of its
 * own. The row and internal id of a QModelIndex are the whole address, and each call reads the
 * referenced list as it is now. The list must therefore outlive the model, and its owner calls
 * rebuild after adding or removing lines or vertices and nodeChanged after editing one. Outside
 * the view, nodes are named by the 1-based TNodeRef, which indexOf and nodeOf translate.
 */
#include "dialogs/LineTree.h"

#include "objects/GLine.h"
#include "platform/Numbers.h"

QString lineNodeText(int position, const QString& name) {
  return QStringLiteral("Line #") + QString::number(position) + QLatin1Char(' ') + name;
}

// Position 12 gets four blanks before it; one of more than six digits is shown whole and shifts
// what follows.
QString pointNodeText(int position, const TGPoint& point) {
  QString text = QStringLiteral("Point #") + QString::number(position).rightJustified(6, QLatin1Char(' ')) +
                 QStringLiteral(" :");
  if (point.hasTernaryCoordinates()) {
    text += QStringLiteral("  X(A) = ") + generalFloatShown(point.getXA(), 7);
    text += QStringLiteral("  X(B) = ") + generalFloatShown(point.getXB(), 7);
    text += QStringLiteral("  X(C) = ") + generalFloatShown(point.getXC(), 7);
  } else {
    text += QStringLiteral("  x = ") + generalFloatShown(point.getX(), 8);
    text += QStringLiteral("  y = ") + generalFloatShown(point.getY(), 8);
  }
  return text;
}

// A line node carries the internal id 0, a point node the position of its line.
TLineTreeModel::TLineTreeModel(const TLineList& lines, QObject* parent) : QAbstractItemModel(parent), m_lines(lines) {}

QModelIndex TLineTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (column != 0 || row < 0) return {};
  if (!parent.isValid()) {
    if (row >= static_cast<int>(m_lines.size())) return {};
    return createIndex(row, 0, quintptr(0));
  }
  // A vertex has no children.
  if (parent.internalId() != 0) return {};
  // Stored from 1, so that a vertex of the first line carries 1 and not the 0 that marks a line
  // node.
  const int line = parent.row() + 1;
  if (row >= m_lines[static_cast<std::size_t>(parent.row())]->getPointCount()) return {};
  return createIndex(row, 0, quintptr(line));
}

QModelIndex TLineTreeModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == 0) return {};
  // Undoes the shift made in index(): id 3 leads to the line node in row 2.
  return createIndex(static_cast<int>(child.internalId()) - 1, 0, quintptr(0));
}

int TLineTreeModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return static_cast<int>(m_lines.size());
  if (parent.internalId() != 0 || parent.row() >= static_cast<int>(m_lines.size())) return 0;
  return m_lines[static_cast<std::size_t>(parent.row())]->getPointCount();
}

int TLineTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant TLineTreeModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole) return {};
  // nodeOf checks the index against the list, so line - 1 is a valid subscript below.
  const TNodeRef node = nodeOf(index);
  if (!node.isNode()) return {};
  const TGLine& line = *m_lines[static_cast<std::size_t>(node.line - 1)];
  if (!node.isPoint()) return lineNodeText(node.line, line.getName());
  // A point of its own for the row: the tree shows every vertex, and none of them is handed out.
  TGPoint point;
  return line.copyVertexTo(node.point, point) ? pointNodeText(node.point, point) : QVariant();
}

Qt::ItemFlags TLineTreeModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// No texts or counts are cached here, so a bare reset is enough: the view drops its indexes and
// asks again, losing its selection and expansion.
void TLineTreeModel::rebuild() {
  beginResetModel();
  endResetModel();
}

void TLineTreeModel::nodeChanged(TNodeRef node) {
  const QModelIndex i = indexOf(node);
  // The display text is the only role that data() answers.
  if (i.isValid()) emit dataChanged(i, i, {Qt::DisplayRole});
}

QModelIndex TLineTreeModel::indexOf(TNodeRef node) const {
  if (!node.isNode()) return {};
  const QModelIndex line = index(node.line - 1, 0);
  return node.isPoint() ? index(node.point - 1, 0, line) : line;
}

// The reverse of indexOf: row 4 with id 2 is {2, 5}. An index of another model is refused because
// its id would mean something else, and one past the present lines or vertices gives no node.
TNodeRef TLineTreeModel::nodeOf(const QModelIndex& index) const {
  if (!index.isValid() || index.model() != this) return {};
  if (index.internalId() == 0) {
    if (index.row() >= static_cast<int>(m_lines.size())) return {};
    return {index.row() + 1, 0};
  }
  const int line = static_cast<int>(index.internalId());
  if (line > static_cast<int>(m_lines.size()) || index.row() >= m_lines[static_cast<std::size_t>(line - 1)]->getPointCount())
    return {};
  return {line, index.row() + 1};
}
