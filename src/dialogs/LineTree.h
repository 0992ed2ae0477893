#pragma once
// The tree of the line dialog: one node a line ("Line #" n " " name) and under it one node a
// vertex ("Point #", the position right-aligned in six places, " :" and the coordinates). The
// tree is a view over the dialog's own lines: node texts are made when the view asks for them,
// so a line of 100 000 vertices costs nothing until it is scrolled through, and a rebuild is one
// reset of the model, whatever the number of nodes.

#include <QAbstractItemModel>

#include <memory>
#include <vector>

class TGLine;
class TGPoint;

using TLineList = std::vector<std::unique_ptr<TGLine>>;

// A node by position: line 1.., and point 1.. of that line, or 0 for the line's own node. Line
// 0 is no node.
struct TNodeRef {
  int line = 0;
  int point = 0;
  bool isNode() const { return line > 0; }
  bool isPoint() const { return line > 0 && point > 0; }
  friend bool operator==(const TNodeRef&, const TNodeRef&) = default;
};

QString lineNodeText(int position, const QString& name);
// Ternary vertices show X(A), X(B), X(C) with 7 significant digits, others x and y with 8.
QString pointNodeText(int position, const TGPoint& point);

class TLineTreeModel : public QAbstractItemModel {
 public:
  explicit TLineTreeModel(const TLineList& lines, QObject* parent = nullptr);

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Every node anew, after lines or vertices came or went.
  void rebuild();
  // One node's text anew.
  void nodeChanged(TNodeRef node);

  QModelIndex indexOf(TNodeRef node) const;
  TNodeRef nodeOf(const QModelIndex& index) const;

 private:
  const TLineList& m_lines;
};
