#pragma once
// Zooming into a region of the figure with the mouse: the limits and steps that a box dragged on
// the axes, in the Gibbs triangle or in the reciprocal square gives, the state a zoom replaces
// and sets, the figure's stack of zooms that Zoom Out goes back along, and the undo step of each.
//
// The rules are plain functions of numbers, so that they can be called and checked without a
// figure. Every limit and step they give is an integer times a power of ten and is the double
// nearest that decimal (0.65, never 0.6500000000000001): the tick and number series start at
// the minimum, so numbers on the axes come out round, and the FIG file keeps them exactly.

#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "document/UndoHistory.h"

class TGFigure;

// ---------------------------------------------------------------------------------------------
// The rules

// The largest m * 10^e, m one of 1, 2, 2.5 and 5, with span / step >= 4 (within 1e-9); 0 for a
// span that is not finite or not above 0.
double zoomLabelStep(double span);

// The labelled steps of an axis zoomed to [from, to] (in either order): limits on multiples of
// the labelled step that hold the span, 4 to 9 labelled steps between them, and the small step
// that divides the labelled one (by 10, 4, 5 and 5 for the mantissas 1, 2, 2.5 and 5). Not
// valid for a span that is not finite, not above 0 or below 1e-10 of the larger magnitude.
struct TAxisZoom {
  bool valid;
  double min, max, label, inc;
};
TAxisZoom zoomAxisLimits(double from, double to);

// A box (world corners) in the Gibbs triangle, of which the components between shownMin and
// shownMax are shown now. kind 0: a sub-triangle; 1 to 3: a band of component A, B or C, the
// other two from 0 to 1. Of the four the one shown at the largest magnification is taken; on a
// tie the one of smaller area, then the sub-triangle, then A, B, C. The grid steps are the
// labelled ones. Not valid when the box has no area inside the triangle's shown part.
struct TTriangleZoom {
  bool valid;
  int kind;
  std::array<double, 3> min, max, label, inc;
  double magnification;
};
TTriangleZoom zoomTriangleRegion(double x1, double y1, double x2, double y2, const std::array<double, 3>& shownMin,
                                 const std::array<double, 3>& shownMax);

// A box (world corners) in the reciprocal square, of which [shownMin, shownMax] is shown now: a
// square on multiples of the labelled step within 0..1 that holds the box's part inside, the
// same limits' length on both axes (4 to 9 labelled steps), or all of 0..1. Not valid when no
// part of the box lies inside.
struct TSquareZoom {
  bool valid;
  std::array<double, 2> min, max;
  double label, inc;
};
TSquareZoom zoomSquareRegion(double x1, double y1, double x2, double y2, const std::array<double, 2>& shownMin,
                             const std::array<double, 2>& shownMax);

// The decimals a labelled step needs: 0.05 needs 2, 0.025 needs 3, 5 none.
int zoomStepDecimals(double step);
// A tick-number format that shows at least the decimals of a labelled step: one without "E"
// that shows fewer gets "#" places up to that in its first section and, when not empty, its
// second (a "." added where it has none); any other format is answered as it is.
QString zoomNumberFormat(const QString& format, double label);

// ---------------------------------------------------------------------------------------------
// What a zoom changes

// The view of a figure as a zoom sees it: the Cartesian frame's limits, steps and number formats
// and, in a ternary or reciprocal figure, that frame's limits and steps (indices 0..2 for A, B, C
// or 0..1 for X, Y; the rest 0).
struct TZoomState {
  int frameType = 2;
  double xMin = 0, xMax = 0, xInc = 0, xLabel = 0, xGrid = 0;
  double yMin = 0, yMax = 0, yInc = 0, yLabel = 0, yGrid = 0;
  QString xFormat, yFormat;
  std::array<double, 3> min{}, max{}, inc{}, label{}, grid{};
  bool operator==(const TZoomState&) const = default;
};
TZoomState zoomStateOf(const TGFigure& figure);
// The figure takes the state: the Cartesian frame its values, and the triangle or square of the
// state's frame type its limits and steps (all else kept), rebuilt.
void applyZoomState(TGFigure& figure, const TZoomState& state);
// The state a box (world corners) sets on the figure, or none: the box lies outside the triangle
// or the square, its span is not valid, or the figure's limits are not (xMax <= xMin, yMax <=
// yMin). A ternary or reciprocal figure's Cartesian limits become the centre of the new region
// +- 0.5 / its magnification, as adding such a frame sets them.
std::optional<TZoomState> regionZoomState(const TGFigure& figure, double X1, double Y1, double X2, double Y2);

// One zoom: the state it replaced and the state it set.
struct TZoomEntry {
  TZoomState before, set;
  bool operator==(const TZoomEntry&) const = default;
};

// The figure's zooms, the latest on top. It is only good while the figure shows what the top
// entry set: any other change of limits (a dialog, a scale change, reading a file) leaves it
// stale, and the figure empties it when it finds so.
class TZoomStack {
 public:
  void push(const TZoomEntry& entry) { m_entries.push_back(entry); }
  // Takes the top entry off when it is this one; false otherwise.
  bool popIf(const TZoomEntry& entry);
  const TZoomEntry* top() const { return m_entries.empty() ? nullptr : &m_entries.back(); }
  bool isEmpty() const { return m_entries.empty(); }
  int count() const { return int(m_entries.size()); }
  void clear() { m_entries.clear(); }

 private:
  std::vector<TZoomEntry> m_entries;
};

// The step of "Zoom In on Region" and "Zoom Out": Undo of a zoom in gives back the limits it
// replaced and takes its entry off the stack, Redo sets them again and puts the entry back; a
// zoom out the other way.
class TZoomStep : public TUndoStep {
 public:
  enum class TKind { ZoomIn, ZoomOut };
  TZoomStep(TKind kind, TZoomEntry entry);

  QString name() const override;
  void undo(TGFigure& figure) override;
  void redo(TGFigure& figure) override;
  std::size_t bytes() const override;

 private:
  // Back to the entry's state before (and off the stack), or to the state it set (on it).
  void zoomedIn(TGFigure& figure, bool in);

  TKind m_kind;
  TZoomEntry m_entry;
};
