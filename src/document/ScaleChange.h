#pragma once
// The Change Scale command without its dialog: what the dialog hands back (TScaleRequest), the
// figure operations it runs in their order (applyScaleRequest), and what the command changed
// (TScaleSnapshot), so that it can be taken back and brought again as one step.

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "objects/GFont.h"

class TGDraw;
class TGFigure;
class TGFrame;
class TGTernFrame;
class TObjectList;

// One axis of the dialog. The operations are numbered 0 scale type, 1 multiplication,
// 2 translation; order[k] is the operation in position k + 1.
struct TScaleAxisRequest {
  int scaleType = 0;  // entry of the scale-type list: 0 none, 1 "1/X", 2 "ln(X)", 3 "log(X)", 4 "exp(X)"
  double factor = 1;
  double translation = 0;
  std::array<int, 3> order{0, 1, 2};
};

enum class TXYOperation { None, FlipX, FlipY, Rotate, SwapAxis };

struct TScaleRequest {
  TScaleAxisRequest x, y;
  TXYOperation xy = TXYOperation::None;
  std::array<double, 3> multiplicators{1, 1, 1};  // A, B, C
  int swapKind = 0;                               // 0 none, 1 A-B, 2 A-C, 3 B-C
};

// One figure operation of the command, and how it ended. The figure's own operations
// (changeScale ... swapABC) run through runScaleOperation and answer Changed as true.
struct TScaleOperation {
  enum Kind { ChangeScale, MultiplyAxes, TranslateAxes, FlipX, FlipY, RotateXY, SwapAxis, ChangeABC, SwapABC };
  Kind kind = ChangeScale;
  QString transform;           // ChangeScale
  double a = 0, b = 0, c = 0;  // factors (X, Y or A, B, C) or offsets (X, Y)
  int swapKind = 0;            // SwapABC

  static TScaleOperation make(Kind kind, double a = 0, double b = 0, double c = 0) {
    TScaleOperation op;
    op.kind = kind;
    op.a = a;
    op.b = b;
    op.c = c;
    return op;
  }
};
enum class TScaleOutcome { Unchanged, Changed, Refused };
TScaleOutcome runScaleOperation(TGFigure& figure, const TScaleOperation& operation);

// The transform text of a scale-type entry on an axis ("1/X", "ln(Y)", ...); empty for entry 0
// or an entry that is not in the list.
QString scaleTypeText(int entry, bool onX);

// Runs the request on the figure: on a ternary figure changeABC (unless every multiplicator is
// 1) and swapABC; otherwise, position by position, the X then the Y operation there (a scale
// type of entry 0, a factor within 1e-8 of 1 and an offset of 0 are skipped), then the X/Y
// operation. A refusal anywhere leaves the figure exactly as it was. Answers whether the figure
// changed.
bool applyScaleRequest(TGFigure& figure, const TScaleRequest& request);

// What a scale change may alter, taken from a figure: the Cartesian frame's axis settings, the
// Gibbs triangle's settings and the component names, and the positions, components, label
// angles and error bars of every object of the items and the clipboard that is not deleted
// (of a line: its stored vertices). exchange() swaps what it holds with what the figure holds
// now: the first call takes the change back, the next brings it again.
//
// Items are found again by their slot and identity. The clipboard can be replaced by Copy and
// Cut without a step of their own, so its part is exchanged only while the clipboard still holds
// exactly what the change left there (a signature of it is kept); otherwise it is left as it is.
class TScaleSnapshot {
 public:
  explicit TScaleSnapshot(const TGFigure& figure);
  ~TScaleSnapshot();
  TScaleSnapshot(const TScaleSnapshot&) = delete;
  TScaleSnapshot& operator=(const TScaleSnapshot&) = delete;

  // After the change: remembers what the clipboard holds now.
  void settle(const TGFigure& figure);
  void exchange(TGFigure& figure);
  // Roughly the memory it holds, in bytes.
  std::size_t bytes() const;

  struct TAxes;
  struct TObjectState;

 private:
  std::unique_ptr<TAxes> m_axes;
  std::unique_ptr<TGTernFrame> m_tern;  // settings only
  std::array<QString, 3> m_names;
  std::vector<TObjectState> m_items;
  std::vector<TObjectState> m_clipboard;
  std::uint64_t m_clipboardSignature = 0;
};

// The signature of what a list holds: classes, positions, components, angles and error bars.
std::uint64_t scaleSignature(const TObjectList& list);

// applyScaleRequest with what it changed: the snapshot from before (settled), or none when
// nothing changed or it was refused.
std::unique_ptr<TScaleSnapshot> applyScaleRequestRecorded(TGFigure& figure, const TScaleRequest& request);
// The main window's "Swap axis", recorded the same way.
std::unique_ptr<TScaleSnapshot> swapAxisRecorded(TGFigure& figure);

// The main window's commands, each one step of the figure's history when it changed the figure:
// "Change Scale" with all the operations of the request, "Swap axis". Answers whether it did.
bool changeScaleCommand(TGFigure& figure, const TScaleRequest& request);
bool swapAxisCommand(TGFigure& figure);
