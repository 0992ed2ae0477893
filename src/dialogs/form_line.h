#pragma once
// TFormLine: the line dialog ("Add Line", "Edit Line"). It edits its own copies of lines: the
// name, index, colour, pen style, width, lock and symbol of the line selected in the tree, and
// its vertices one by one. It can split a line in two, copy vertices and lines and delete them,
// so it may end with several lines; the caller takes all of them after OK.
//
// Showing never counts as editing: filling the fields writes nothing into a line, and only
// typing marks a point as modified. The selection is held by line and position, so it stays on
// the vertex it is on whatever other vertex has equal coordinates.

#include <QDialog>

#include <memory>

#include "dialogs/LineTree.h"
#include "objects/GPoint.h"
#include "objects/GSymbol.h"

class QShowEvent;
class TCoordinateGroup;
class TGLine;

namespace Ui {
class TFormLine;
}

class TFormLine : public QDialog {
  Q_OBJECT

 public:
  explicit TFormLine(QWidget* parent = nullptr);
  ~TFormLine() override;

  void setCaption(const QString& text);
  void showTernaryOption(bool visible);
  // Empties the dialog's lines, takes a copy of this one, selects its current point (the line's
  // node when it has none) and fills the fields.
  void setLine(const TGLine* line);

  int getLineCount() const { return static_cast<int>(m_lines.size()); }
  // Line 1..count, nullptr outside.
  const TGLine* getLine(int i) const;

  // The selected node; selecting one works as a click on it in the tree.
  TNodeRef selectedNode() const { return m_selected; }
  void selectNode(TNodeRef node);
  // Whether a coordinate field was typed into since the selected point was last shown.
  bool isModified() const { return m_modified; }
  const TGSymbol& previewSymbol() const { return m_preview; }

  // The buttons' work, as their clicks do it. changeSelectedPoint answers false when a field
  // was no number (its message shown, nothing changed).
  bool changeSelectedPoint();
  void insertBefore();
  void copySelected();
  void splitFrom();
  void deleteSelected();

 protected:
  void accept() override;
  void showEvent(QShowEvent* event) override;

 private:
  TGLine* currentLine() const;
  void rebuild(TNodeRef select);
  void nodeSelected(TNodeRef node);
  void showAttributes();
  void enableControls();
  void deleteLine(int line);
  void nameEdited(const QString& text);
  void indexEdited(const QString& text);
  void widthEdited(const QString& text);
  void pickColor();
  void pickSymbol();

  std::unique_ptr<Ui::TFormLine> ui;
  std::unique_ptr<TCoordinateGroup> m_coordinates;
  TLineList m_lines;
  TLineTreeModel* m_model = nullptr;
  TNodeRef m_selected;
  TGPoint m_scratch;
  TGSymbol m_preview;
  bool m_loading = true;
  bool m_modified = false;
  bool m_rebuilding = false;
};
