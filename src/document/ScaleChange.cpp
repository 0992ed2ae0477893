/*
 * Runs a scale request on a figure and records it so that it can be undone as one step. A command
 * takes a TScaleSnapshot first, lets runRequest carry out the operations, and settles the snapshot
 * so that it knows the clipboard the change left. A refusal swaps the snapshot straight back into
 * the figure; a change hands it to a TScaleStep in the history. The snapshot gathers axis
 * settings, triangle settings, component names and one TObjectState per object, and exchange swaps
 * them all with the live ones, so the same call undoes and redoes.
 */
#include "document/ScaleChange.h"

#include <cmath>

#include "document/GFigure.h"
#include "document/ListSignature.h"
#include "document/UndoHistory.h"
#include "objects/ClassNames.h"
#include "objects/GLabel.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"

QString scaleTypeText(int entry, bool onX) {
  static const char* const kinds[] = {"1/", "ln(", "log(", "exp("};
  // Also keeps the index into kinds, entry - 1, within 0 to 3.
  if (entry < 1 || entry > 4) return QString();
  const QString axis = onX ? QStringLiteral("X") : QStringLiteral("Y");
  // Only the reciprocal has no bracket to close: entry 1 on X gives "1/X", while entry 3 on Y
  // takes kinds[2] and gives "log(Y)".
  return entry == 1 ? QString::fromLatin1(kinds[0]) + axis
                    : QString::fromLatin1(kinds[entry - 1]) + axis + QLatin1Char(')');
}

// ---------------------------------------------------------------------------------------------
// The command

namespace {

// One operation of an axis in its position; Unchanged when it is skipped.
TScaleOutcome runAxisOperation(TGFigure& figure, const TScaleAxisRequest& axis, int operation, bool onX) {
  TScaleOperation op;
  switch (operation) {
    case 0:
      if (axis.scaleType == 0) return TScaleOutcome::Unchanged;
      op.kind = TScaleOperation::ChangeScale;
      op.transform = scaleTypeText(axis.scaleType, onX);
      break;
    case 1:
      // A factor of 1.000000001 is off by 1e-9 and is skipped; 1.0001 is off by 1e-4 and runs.
      if (std::fabs(axis.factor - 1) <= 1e-8) return TScaleOutcome::Unchanged;
      op.kind = TScaleOperation::MultiplyAxes;
      // The other axis gets the neutral factor 1, so a factor of 2 on Y is passed as a = 1, b = 2.
      op.a = onX ? axis.factor : 1;
      op.b = onX ? 1 : axis.factor;
      break;
    case 2:
      // Compared exactly, unlike the factor: the smallest offset other than 0 still runs.
      if (axis.translation == 0) return TScaleOutcome::Unchanged;
      op.kind = TScaleOperation::TranslateAxes;
      // The neutral value is 0 here, so an offset of 5 on Y is passed as a = 0, b = 5.
      op.a = onX ? axis.translation : 0;
      op.b = onX ? 0 : axis.translation;
      break;
    default: return TScaleOutcome::Unchanged;
  }
  return runScaleOperation(figure, op);
}

// The operations of the request in their order; stops at the first refusal.
TScaleOutcome runRequest(TGFigure& figure, const TScaleRequest& r) {
  bool changed = false;
  // Notes a change and answers whether to go on. Unchanged does not stop the request, and a later
  // Unchanged does not clear an earlier change. What already ran is not taken back here;
  // applyScaleRequestRecorded does that.
  auto step = [&](TScaleOutcome o) {
    if (o == TScaleOutcome::Changed) changed = true;
    return o != TScaleOutcome::Refused;
  };
  // A ternary figure returns from inside this block, so the axis requests and the X/Y operation
  // are ignored for it.
  if (figure.isTernaryFigure()) {
    const auto& m = r.multiplicators;
    // Multiplicators of 1 reweight nothing; running them would only rescale every composition
    // to a sum of 1 and turn the labels inside the triangle into ternary ones.
    const bool reweights = std::fabs(m[0] - 1) > 1e-8 || std::fabs(m[1] - 1) > 1e-8 || std::fabs(m[2] - 1) > 1e-8;
    if (reweights &&
        !step(runScaleOperation(figure, TScaleOperation::make(TScaleOperation::ChangeABC, m[0], m[1], m[2]))))
      return TScaleOutcome::Refused;
    // The swap comes after the reweighting, so the multiplicators go to A, B and C as they stood
    // before the swap. Any other kind means no swap.
    if (r.swapKind >= 1 && r.swapKind <= 3) {
      TScaleOperation swap = TScaleOperation::make(TScaleOperation::SwapABC);
      swap.swapKind = r.swapKind;
      if (!step(runScaleOperation(figure, swap))) return TScaleOutcome::Refused;
    }
    return changed ? TScaleOutcome::Changed : TScaleOutcome::Unchanged;
  }
  // The axes take turns at each position. With x.order {0, 1, 2} and y.order {2, 0, 1} the run is
  // X scale type, Y translation, X multiplication, Y scale type, X translation, Y multiplication.
  for (int position = 0; position < 3; ++position) {
    if (!step(runAxisOperation(figure, r.x, r.x.order[static_cast<std::size_t>(position)], true)))
      return TScaleOutcome::Refused;
    if (!step(runAxisOperation(figure, r.y, r.y.order[static_cast<std::size_t>(position)], false)))
      return TScaleOutcome::Refused;
  }
  TScaleOperation xy;
  switch (r.xy) {
    // None has to return before the call below: xy.kind still has its default, ChangeScale, which
    // would run with an empty transform.
    case TXYOperation::None: return changed ? TScaleOutcome::Changed : TScaleOutcome::Unchanged;
    case TXYOperation::FlipX: xy.kind = TScaleOperation::FlipX; break;
    case TXYOperation::FlipY: xy.kind = TScaleOperation::FlipY; break;
    case TXYOperation::Rotate: xy.kind = TScaleOperation::RotateXY; break;
    case TXYOperation::SwapAxis: xy.kind = TScaleOperation::SwapAxis; break;
  }
  if (!step(runScaleOperation(figure, xy))) return TScaleOutcome::Refused;
  return changed ? TScaleOutcome::Changed : TScaleOutcome::Unchanged;
}

}  // namespace

std::unique_ptr<TScaleSnapshot> applyScaleRequestRecorded(TGFigure& figure, const TScaleRequest& request) {
  // Must be taken before the first operation, as it is the only record of the earlier state.
  auto before = std::make_unique<TScaleSnapshot>(figure);
  const TScaleOutcome o = runRequest(figure, request);
  // Needed on the refusal path too. The signature from the constructor describes the clipboard
  // before the operations, and with it exchange would leave a partly changed clipboard as it is.
  before->settle(figure);
  if (o == TScaleOutcome::Refused) {
    // What ran before the refusal goes back.
    before->exchange(figure);
    // After the exchange the snapshot holds the abandoned state, so it is dropped and not handed
    // out.
    return nullptr;
  }
  if (o == TScaleOutcome::Unchanged) return nullptr;
  return before;
}

bool applyScaleRequest(TGFigure& figure, const TScaleRequest& request) {
  // The snapshot is dropped at once, so a change made this way cannot be undone through it.
  return applyScaleRequestRecorded(figure, request) != nullptr;
}

std::unique_ptr<TScaleSnapshot> swapAxisRecorded(TGFigure& figure) {
  auto before = std::make_unique<TScaleSnapshot>(figure);
  // Unchanged and Refused both end here. With a single operation there is no earlier one to take
  // back, so no exchange is made.
  if (runScaleOperation(figure, TScaleOperation::make(TScaleOperation::SwapAxis)) != TScaleOutcome::Changed)
    return nullptr;
  before->settle(figure);
  return before;
}

namespace {
// A scale change as one step of the figure's history: undo and redo both exchange the state
// the step holds with the figure's.
class TScaleStep : public TUndoStep {
 public:
  TScaleStep(QString name, std::unique_ptr<TScaleSnapshot> before)
      : m_name(std::move(name)), m_state(std::move(before)) {}
  QString name() const override { return m_name; }
  void undo(TGFigure& figure) override { m_state->exchange(figure); }
  void redo(TGFigure& figure) override { m_state->exchange(figure); }
  std::size_t bytes() const override { return m_state->bytes(); }

 private:
  QString m_name;
  // Never null: both commands return before building a step when they get no snapshot.
  std::unique_ptr<TScaleSnapshot> m_state;
};
}  // namespace

bool changeScaleCommand(TGFigure& figure, const TScaleRequest& request) {
  std::unique_ptr<TScaleSnapshot> before = applyScaleRequestRecorded(figure, request);
  if (!before) return false;
  // The figure already shows the new state when the step is recorded, so the first call on the
  // step is an undo.
  figure.getHistory().record(std::make_unique<TScaleStep>(QStringLiteral("Change Scale"), std::move(before)));
  return true;
}

bool swapAxisCommand(TGFigure& figure) {
  std::unique_ptr<TScaleSnapshot> before = swapAxisRecorded(figure);
  if (!before) return false;
  figure.getHistory().record(std::make_unique<TScaleStep>(QStringLiteral("Swap axis"), std::move(before)));
  return true;
}

// ---------------------------------------------------------------------------------------------
// What a change alters

struct TScaleSnapshot::TAxes {
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  double xInc = 0, xLabel = 0, xGrid = 0, yInc = 0, yLabel = 0, yGrid = 0;
  bool xShowGrid = false, yShowGrid = false;
  QString xTitle, yTitle, xFormat, yFormat;
  // Held by value, so a later change to the frame's fonts does not reach the snapshot.
  TGFont xTitleFont, yTitleFont, xLabelFont, yLabelFont;
  TColor xLineColor = 0, yLineColor = 0, xGridColor = 0, yGridColor = 0;
  int xLineStyle = 0, yLineStyle = 0, xGridStyle = 0, yGridStyle = 0;

  // The four fonts are read through the frame's pointers, so the frame must have all of them.
  explicit TAxes(const TGFrame& f)
      : xMin(f.getXMin()), xMax(f.getXMax()), yMin(f.getYMin()), yMax(f.getYMax()),
        xInc(f.getXInc()), xLabel(f.getXLabel()), xGrid(f.getXGrid()),
        yInc(f.getYInc()), yLabel(f.getYLabel()), yGrid(f.getYGrid()),
        xShowGrid(f.getXShowGrid()), yShowGrid(f.getYShowGrid()),
        xTitle(f.getXTitle()), yTitle(f.getYTitle()), xFormat(f.getXFormat()), yFormat(f.getYFormat()),
        xTitleFont(*f.getXTitleFont()), yTitleFont(*f.getYTitleFont()),
        xLabelFont(*f.getXLabelFont()), yLabelFont(*f.getYLabelFont()),
        xLineColor(f.getXLineColor()), yLineColor(f.getYLineColor()),
        xGridColor(f.getXGridColor()), yGridColor(f.getYGridColor()),
        xLineStyle(f.getXLineStyle()), yLineStyle(f.getYLineStyle()),
        xGridStyle(f.getXGridStyle()), yGridStyle(f.getYGridStyle()) {}

  void writeTo(TGFrame& f) const {
    // The snapshot holds no Z limits; the frame's own are passed back in so that they stay as they
    // are.
    f.setLimits(xMin, xMax, yMin, yMax, f.getZMin(), f.getZMax());
    f.setXInc(xInc);
    f.setXLabel(xLabel);
    f.setXGrid(xGrid);
    f.setYInc(yInc);
    f.setYLabel(yLabel);
    f.setYGrid(yGrid);
    f.setXShowGrid(xShowGrid);
    f.setYShowGrid(yShowGrid);
    f.setXTitle(xTitle);
    f.setYTitle(yTitle);
    f.setXFormat(xFormat);
    f.setYFormat(yFormat);
    // These pointers lead into this TAxes, which exchange destroys right after writeTo, so they
    // are good only during the calls.
    f.setXTitleFont(&xTitleFont);
    f.setYTitleFont(&yTitleFont);
    f.setXLabelFont(&xLabelFont);
    f.setYLabelFont(&yLabelFont);
    f.setXLineColor(xLineColor);
    f.setYLineColor(yLineColor);
    f.setXGridColor(xGridColor);
    f.setYGridColor(yGridColor);
    f.setXLineStyle(xLineStyle);
    f.setYLineStyle(yLineStyle);
    f.setXGridStyle(xGridStyle);
    f.setYGridStyle(yGridStyle);
  }
};

struct TScaleSnapshot::TObjectState {
  int index = 0;
  // Compared with the object in the slot for items; the clipboard relies on its signature instead.
  TGDraw* object = nullptr;
  // Selects which fields count: xy and abc for a line, the single values for the others.
  bool line = false;
  // A point, label, symbol or bitmap.
  double X = 0, Y = 0, XA = 0, XB = 0, XC = 0, angle = 0;
  bool ternaryCoordinates = false, ternary = false;
  // Whether the symbol had error bars; without them the corners and the three settings below mean
  // nothing.
  bool bars = false;
  // X and Y of corners 1 to 4 in turn, so corner 3 is at 4 and 5.
  std::array<double, 8> corners{};
  int enteredAs = 0, xValueAs = 0, yValueAs = 0;
  // A line: X, Y of its stored vertices and, when one of them has ternary coordinates, the
  // components of every stored vertex.
  std::vector<double> xy, abc;

  // The state of object, or none for an object a scale change leaves alone.
  static std::optional<TObjectState> of(TGDraw& object, int index);
  void writeTo(TGDraw& object) const;
  void hashInto(std::uint64_t& h) const;
  // Counts capacity and not size, since of() reserves room for every point of a line while it
  // fills in only the stored ones.
  std::size_t bytes() const { return sizeof(*this) + (xy.capacity() + abc.capacity()) * sizeof(double); }
};

namespace {

std::vector<TScaleSnapshot::TObjectState> statesOf(const TObjectList& list) {
  std::vector<TScaleSnapshot::TObjectState> out;
  for (int i = 0; i < list.count(); ++i) {
    TGDraw* e = list.get(i);
    // A skipped object leaves no gap to fill, because each state carries its own slot: with slot 1
    // deleted out of three, the states have the indexes 0 and 2.
    if (!e || e->isDeleted()) continue;
    if (auto s = TScaleSnapshot::TObjectState::of(*e, i)) out.push_back(std::move(*s));
  }
  return out;
}

// The Gibbs triangle takes the settings of another without giving up its canvas, owner, debug
// window, zoom and flags.
void takeTernSettings(TGTernFrame& live, const TGTernFrame& settings) {
  // These belong to the live triangle and not to its settings. They are read before assign and put
  // back after it, so they stay whatever assign does to them.
  TCanvas* target = live.getTarget();
  TObject* mother = live.getMother();
  TDebugSink* debug = live.getDebug();
  const double zoom = live.getZoom();
  const bool visible = live.isVisible(), stored = live.isStored();
  live.assign(&settings);
  live.setTarget(target);
  live.setMother(mother);
  live.setDebug(debug);
  live.setZoom(zoom);
  live.setVisible(visible);
  live.setStored(stored);
}

}  // namespace

std::optional<TScaleSnapshot::TObjectState> TScaleSnapshot::TObjectState::of(TGDraw& object, int index) {
  TObjectState s;
  s.index = index;
  s.object = &object;
  const QString cls = object.getClassName();
  if (cls == QLatin1String("TGLine")) {
    auto& line = static_cast<TGLine&>(object);
    s.line = true;
    bool components = false;
    // 8 bytes a coordinate, no more: the history's budget counts what the step holds.
    s.xy.reserve(2 * std::size_t(line.getPointCount()));
    line.forEachVertex([&](auto& v) {
      // writeTo skips the same vertices, which is what keeps the values lined up with their
      // vertices.
      if (!v.isStored()) return;
      s.xy.push_back(v.getX());
      s.xy.push_back(v.getY());
      if (v.hasTernaryCoordinates()) components = true;
    });
    // Whether components are needed is known only after all vertices were seen, hence a second
    // pass. A line without them saves three doubles a vertex.
    if (components) {
      // Two values a vertex become three: 3 stored vertices have 6 in xy and get 9 here.
      s.abc.reserve(s.xy.size() / 2 * 3);
      line.forEachVertex([&](auto& v) {
        if (!v.isStored()) return;
        // Vertices without ternary coordinates are written as well, so that vertex n is found at
        // 3n when the values go back.
        s.abc.insert(s.abc.end(), {v.getXA(), v.getXB(), v.getXC()});
      });
    }
    return s;
  }
  if (!isPointLikeClass(cls)) return std::nullopt;
  auto& p = static_cast<TGPoint&>(object);
  s.X = p.getX();
  s.Y = p.getY();
  s.XA = p.getXA();
  s.XB = p.getXB();
  s.XC = p.getXC();
  s.ternaryCoordinates = p.hasTernaryCoordinates();
  s.ternary = p.isTernary();
  // The casts from here on rest on the class name; p itself is only known to be a point.
  if (cls == QLatin1String("TGLabel")) s.angle = static_cast<TGLabel&>(p).getTextAngle();
  if (cls == QLatin1String("TGSymbol"))
    if (const TGError* e = static_cast<TGSymbol&>(p).getErrorBars()) {
      s.bars = true;
      for (int i = 1; i <= 4; ++i) {
        // Corners are numbered from 1: i = 3 goes to 4 for X and, on the line after, to 5 for Y.
        s.corners[static_cast<std::size_t>(2 * i - 2)] = e->getCornerX(i);
        s.corners[static_cast<std::size_t>(2 * i - 1)] = e->getCornerY(i);
      }
      s.enteredAs = e->getEnteredAs();
      s.xValueAs = e->getXValueAs();
      s.yValueAs = e->getYValueAs();
    }
  return s;
}

void TScaleSnapshot::TObjectState::writeTo(TGDraw& object) const {
  const QString cls = object.getClassName();
  if (line) {
    // A state taken from a line is not written to anything else.
    if (cls != QLatin1String("TGLine")) return;
    auto& l = static_cast<TGLine&>(object);
    std::size_t k = 0;
    l.forEachVertex([&](auto& v) {
      // Stops when the values run out, so a line that has gained vertices keeps its extra ones
      // untouched. With 6 values k passes at 0, 2 and 4 and stops at 6.
      if (!v.isStored() || k + 1 >= xy.size()) return;
      v.setXY(xy[k], xy[k + 1]);
      k += 2;
    });
    // Empty means that no stored vertex had ternary coordinates, so the components are left alone.
    if (abc.empty()) return;
    std::size_t c = 0;
    l.forEachVertex([&](auto& v) {
      if (!v.isStored() || c + 2 >= abc.size()) return;
      v.setABC(abc[c], abc[c + 1], abc[c + 2]);
      c += 3;
    });
    return;
  }
  if (!isPointLikeClass(cls)) return;
  auto& p = static_cast<TGPoint&>(object);
  p.setXY(X, Y);
  p.setABC(XA, XB, XC);
  // The flags follow the coordinates, so they end as stored even if a setter above touches them.
  p.setTernaryCoordinates(ternaryCoordinates);
  p.setTernary(ternary);
  if (cls == QLatin1String("TGLabel")) static_cast<TGLabel&>(p).setAngle(angle);
  // Error bars are written only when the state has them and the symbol still does; otherwise the
  // symbol's own are left as they are.
  if (cls == QLatin1String("TGSymbol") && bars)
    if (TGError* e = static_cast<TGSymbol&>(p).getErrorBars()) {
      for (int i = 1; i <= 4; ++i) {
        e->setCornerX(i, corners[static_cast<std::size_t>(2 * i - 2)]);
        e->setCornerY(i, corners[static_cast<std::size_t>(2 * i - 1)]);
      }
      e->setEnteredAs(enteredAs);
      e->setXValueAs(xValueAs);
      e->setYValueAs(yValueAs);
    }
}

void TScaleSnapshot::TObjectState::hashInto(std::uint64_t& h) const {
  hashValue(h, index);
  hashValue(h, line);
  if (line) {
    // The count goes in ahead of the values, so lines of different length differ from the start.
    hashValue(h, xy.size());
    // The raw bytes are hashed, so values are matched exactly and without tolerance. That works
    // because writeTo puts back the very doubles that were read.
    if (!xy.empty()) hashBytes(h, xy.data(), xy.size() * sizeof(double));
    if (!abc.empty()) hashBytes(h, abc.data(), abc.size() * sizeof(double));
    return;
  }
  for (double v : {X, Y, XA, XB, XC, angle}) hashValue(h, v);
  hashValue(h, ternaryCoordinates);
  // Tells a symbol without error bars from one whose corners are all 0.
  hashValue(h, bars);
  if (bars) {
    hashBytes(h, corners.data(), sizeof(corners));
    for (int v : {enteredAs, xValueAs, yValueAs}) hashValue(h, v);
  }
}

std::uint64_t scaleSignature(const TObjectList& list) {
  return listSignature(list, [](std::uint64_t& h, int i, TGDraw& e, const QString&) {
    // Matches statesOf, which keeps no state for a deleted object either.
    if (e.isDeleted()) return;
    if (auto s = TScaleSnapshot::TObjectState::of(e, i)) s->hashInto(h);
  });
}

// The figure must have a frame, as it is read without a test. The signature taken here describes
// the clipboard before the change and is replaced by settle.
TScaleSnapshot::TScaleSnapshot(const TGFigure& figure)
    : m_axes(std::make_unique<TAxes>(*figure.getFrame())),
      m_items(statesOf(figure.getItems())),
      m_clipboard(statesOf(figure.getClipboard())),
      m_clipboardSignature(scaleSignature(figure.getClipboard())) {
  // Without a triangle m_tern stays null, and exchange then leaves the triangle out.
  if (const TGTernFrame* tern = figure.getTernFrame()) {
    m_tern = std::make_unique<TGTernFrame>();
    m_tern->assign(tern);
  }
  // The order A, B, C has to match the letters in exchange, which pairs them by index.
  m_names = {figure.getComponentName(QStringLiteral("A")), figure.getComponentName(QStringLiteral("B")),
             figure.getComponentName(QStringLiteral("C"))};
}

// Defined here because the header only declares TAxes, TObjectState and TGTernFrame, and
// destroying the members needs the full types.
TScaleSnapshot::~TScaleSnapshot() = default;

// Only the signature moves on; everything else must keep the state from before the change.
void TScaleSnapshot::settle(const TGFigure& figure) { m_clipboardSignature = scaleSignature(figure.getClipboard()); }

void TScaleSnapshot::exchange(TGFigure& figure) {
  TGFrame& frame = *figure.getFrame();
  // In each part the live state is read before it is overwritten, since it becomes what the next
  // exchange writes.
  auto axesNow = std::make_unique<TAxes>(frame);
  m_axes->writeTo(frame);
  m_axes = std::move(axesNow);

  if (TGTernFrame* tern = figure.getTernFrame(); tern && m_tern) {
    auto ternNow = std::make_unique<TGTernFrame>();
    ternNow->assign(tern);
    takeTernSettings(*tern, *m_tern);
    m_tern = std::move(ternNow);
  }

  static const char* const letters[3] = {"A", "B", "C"};
  for (std::size_t k = 0; k < 3; ++k) {
    const QString letter = QString::fromLatin1(letters[k]);
    QString now = figure.getComponentName(letter);
    figure.setComponentName(letter, m_names[k]);
    m_names[k] = std::move(now);
  }

  const TObjectList& items = figure.getItems();
  for (TObjectState& s : m_items) {
    TGDraw* e = items.get(s.index);
    // There is no search for an object that has moved: if its slot now holds another object or
    // none, it is skipped and its state kept.
    if (!e || e != s.object) continue;
    auto now = TObjectState::of(*e, s.index);
    s.writeTo(*e);
    if (now) s = std::move(*now);
  }

  // Only the clipboard the change left behind takes the other state.
  const TObjectList& clipboard = figure.getClipboard();
  // The items, axes and names have been exchanged by now; only the clipboard is passed over.
  if (scaleSignature(clipboard) != m_clipboardSignature) return;
  for (TObjectState& s : m_clipboard) {
    TGDraw* e = clipboard.get(s.index);
    if (!e) continue;
    auto now = TObjectState::of(*e, s.index);
    s.writeTo(*e);
    if (now) s = std::move(*now);
  }
  // The clipboard has just changed, so the old signature would no longer match and the next
  // exchange would skip it.
  m_clipboardSignature = scaleSignature(clipboard);
}

std::size_t TScaleSnapshot::bytes() const {
  std::size_t n = sizeof(*this) + sizeof(TAxes);
  // A flat estimate per object of the triangle: 64 pointers, or 512 bytes where a pointer has 8,
  // so 3 objects add 1536.
  if (m_tern) n += sizeof(TGTernFrame) + 64 * sizeof(void*) * std::size_t(m_tern->getObjects().count());
  for (const auto& s : m_items) n += s.bytes();
  for (const auto& s : m_clipboard) n += s.bytes();
  return n;
}
