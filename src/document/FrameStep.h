#pragma once
// The undo step of the frame commands: Frame and Scale, Add and Edit Ternary Frame, Add and Edit
// Reciprocal Frame.
//
// It holds the frames the figure does not show: the other Cartesian frame's settings and, for
// the triangle and square commands, the other triangle and square themselves (or their absence),
// moved between the figure and the step, never copied. A crop adds what it took from the items
// (TCropRecord): the lines it replaced, out of the list while the step is done; the pieces it put
// at the end of the list, out of it while the step is undone; and the flags of the items it hid.
// Every object stays the same object throughout, so the steps before and after it keep finding
// theirs.

#include <QString>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "document/UndoHistory.h"
#include "frames/GFrame.h"
#include "frames/GRecipFrame.h"
#include "frames/GTernFrame.h"

class TGFigure;

// What a crop changed in the items, to be taken back and brought again.
class TCropRecord {
 public:
  TCropRecord() = default;
  // The crop's lines and hidden items; the pieces are the items from firstPiece (0-based) to the
  // end of the figure's list.
  TCropRecord(TCroppedItems taken, const TGFigure& figure, int firstPiece);

  bool isEmpty() const { return m_where.empty() && m_hidden.empty() && m_pieces.isEmpty(); }
  int replacedCount() const { return int(m_where.size()); }
  int hiddenCount() const { return int(m_hidden.size()); }
  int pieceCount() const { return m_pieces.addedCount(); }

  // The pieces leave the list, the lines come back to their slots, the hidden items get their
  // flags back; redo the other way.
  void undo(TGFigure& figure);
  void redo(TGFigure& figure);
  std::size_t bytes() const;

 private:
  // The replaced lines' slots and identities, and the lines themselves while the crop is done.
  std::vector<std::pair<int, const TGDraw*>> m_where;
  std::vector<TSlotted> m_held;
  std::vector<TCroppedItems::THidden> m_hidden;
  // The pieces, as added items.
  TItemsStep m_pieces{QString()};
};

class TFrameStep : public TUndoStep {
 public:
  // What the command changes: the Cartesian frame only (Frame and Scale), or also the triangle
  // and the square (the commands that add or edit one, dropping the other), or all three where
  // they are (the reading of a superimposed file, which may or may not give the figure another
  // triangle or square).
  enum class TScope { CartesianFrame, AllFrames, AllFramesInPlace };

  // Opened just before the command changes the figure: keeps a copy of the Cartesian frame and,
  // for AllFrames, takes the triangle and the square into the step (the figure has neither
  // until the command gives it the new one); for AllFramesInPlace it keeps copies of them and
  // the figure keeps its own. Undo and redo exchange them with the figure's, moved.
  TFrameStep(QString name, TGFigure& figure, TScope scope);
  ~TFrameStep() override;

  // What the command's crop took from the items.
  void keepCrop(TCropRecord crop) { m_crop = std::move(crop); }
  const TCropRecord& crop() const { return m_crop; }
  // Whether the figure as the command left it differs from what the step holds: another
  // Cartesian frame, triangle or square, or a crop that changed the items.
  bool changes(const TGFigure& figure) const;

  QString name() const override { return m_name; }
  void undo(TGFigure& figure) override;
  void redo(TGFigure& figure) override;
  std::size_t bytes() const override;

 private:
  void exchange(TGFigure& figure);
  void forgetCanvas();

  QString m_name;
  TScope m_scope;
  std::unique_ptr<TGFrame> m_frame;
  std::unique_ptr<TGTernFrame> m_tern;
  std::unique_ptr<TGRecipFrame> m_recip;
  TCropRecord m_crop;
};

// The Cartesian view around the triangle: X and Y from its centre minus to plus half of one over
// its magnification (nothing for a magnification that is not a positive number). Around the
// square likewise, each axis by its own magnification (nothing for one of 0 or not finite).
void centreViewOnTriangle(TGFigure& figure);
void centreViewOnSquare(TGFigure& figure);

// An edit of one frame in its dialog, as the object browser makes it: the figure's frame takes
// the settings of `edited` as one step under the name; when they are the same already nothing
// changes and nothing is recorded. The triangle and the square are replaced by a copy of
// `edited` (the step keeps the old one); when the centre or the magnification changed, the
// Cartesian view follows them. True when the figure changed.
bool editCartesianFrame(TGFigure& figure, const TGFrame& edited, const QString& stepName);
bool editTriangle(TGFigure& figure, const TGTernFrame& edited, const QString& stepName);
bool editSquare(TGFigure& figure, const TGRecipFrame& edited, const QString& stepName);
