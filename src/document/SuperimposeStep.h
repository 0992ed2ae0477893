#pragma once
// The undo step of Superimpose: one step for all the files one command reads into the open
// figure.
//
// A superimposed file appends its items to the list; it also replaces the legend, may set the
// Cartesian frame's limits and titles (a plot file) or its type, give the figure a triangle or a
// square, name the components, and append the points of its crossing records to the figure's
// own lines of the same index. The step keeps what those were before the reading (copies of the
// frames and the legend, which are small) and what the reading added: the items and the
// vertices, out of the figure while the step is undone, never copied.

#include <QString>

#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "document/FrameStep.h"
#include "document/UndoHistory.h"

class TGFigure;
class TGLegend;
class TGLine;
class TGPoint;

class TSuperimposeStep : public TUndoStep {
 public:
  // Opened before the first file is read.
  TSuperimposeStep(QString name, TGFigure& figure);
  ~TSuperimposeStep() override;

  // After the last file: notes what the reading added and forgets what it left as it was.
  // False when the figure is as it was; the step is then not to be recorded.
  bool finish(TGFigure& figure);
  // A reading that stopped part way and is not to be kept: the figure goes back to what it was
  // before the first file, and the step is spent.
  void rollBack(TGFigure& figure);

  int addedCount() const { return m_added.addedCount(); }
  int grownLineCount() const { return int(m_grown.size()); }

  QString name() const override { return m_name; }
  void undo(TGFigure& figure) override;
  void redo(TGFigure& figure) override;
  std::size_t bytes() const override;

 private:
  // A line of the figure that the reading gave more vertices (always at its end).
  struct TGrown {
    TGLine* line;
    int added;
    std::vector<std::unique_ptr<TGPoint>> held;  // while undone
  };
  void exchangeSettings(TGFigure& figure);

  QString m_name;
  std::unique_ptr<TFrameStep> m_frames;
  std::unique_ptr<TGLegend> m_legend;
  std::array<QString, 3> m_components;
  bool m_endSeen = false;
  int m_itemsBefore = 0;
  // The lines a crossing record can reach (those with an index), with their vertex count.
  std::vector<std::pair<TGLine*, int>> m_counts;
  std::vector<TGrown> m_grown;
  TItemsStep m_added{QString()};
};
