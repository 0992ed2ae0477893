/*
 * Keeps frame commands undoable by exchange: a step holds the state the figure does not show, and
 * undo and redo are the same swap with the crop's part run before or after it. The edit functions
 * open a step while the figure still has its old frames, change the figure, and then record the
 * step if changes() finds a difference. The history owns a recorded step, and an unrecorded one is
 * destroyed.
 */
#include "document/FrameStep.h"

#include <algorithm>
#include <cmath>

#include "document/GFigure.h"

// ---------------------------------------------------------------------------------------------
// The crop's record

TCropRecord::TCropRecord(TCroppedItems taken, const TGFigure& figure, int firstPiece)
    : m_held(std::move(taken.replaced)), m_hidden(std::move(taken.hidden)) {
  // Slots and identities are noted apart from the lines, because undo empties m_held and redo
  // needs them to find the same objects again.
  m_where.reserve(m_held.size());
  for (const TSlotted& s : m_held) m_where.emplace_back(s.slot, s.object.get());
  const TObjectList& items = figure.getItems();
  // With ten items and firstPiece 8, slots 8 and 9 are recorded as pieces.
  for (int i = std::max(0, firstPiece); i < items.count(); ++i) m_pieces.addAdded(items.get(i), i);
}

void TCropRecord::undo(TGFigure& figure) {
  // The pieces go first: the lines' slots count positions in the list as it was before any piece
  // was added.
  m_pieces.undo(figure);
  figure.insertItems(std::move(m_held));
  m_held.clear();
  for (const TCroppedItems::THidden& h : m_hidden) {
    h.object->setVisible(h.visible);
    h.object->setStored(h.stored);
  }
}

void TCropRecord::redo(TGFigure& figure) {
  for (const TCroppedItems::THidden& h : m_hidden) {
    h.object->setVisible(false);
    h.object->setStored(false);
  }
  // The lines leave before the pieces return, the order in which the crop itself worked.
  m_held = figure.takeItems(m_where);
  m_pieces.redo(figure);
}

std::size_t TCropRecord::bytes() const {
  // The record itself is counted with the step that holds it.
  std::size_t total = m_where.capacity() * sizeof(m_where[0]) + m_held.capacity() * sizeof(TSlotted) +
                      m_hidden.capacity() * sizeof(m_hidden[0]);
  // After an undo m_held is empty, so lines owned by the figure are not counted here.
  for (const TSlotted& s : m_held)
    if (s.object) total += drawableBytes(*s.object);
  return total + m_pieces.bytes();
}

// ---------------------------------------------------------------------------------------------
// The frame step

namespace {
template <class Frame>
bool sameOrBothAbsent(const Frame* a, const Frame* b) {
  // Two missing frames count as equal, a missing one against a present one as a difference.
  if (!a || !b) return a == b;
  return a->sameSettings(*b);
}

template <class Frame>
std::size_t generatedFrameBytes(const Frame* frame) {
  if (!frame) return 0;
  std::size_t total = sizeof(Frame);
  for (const auto& object : frame->getObjects())
    if (object) total += drawableBytes(*object);
  return total;
}
}  // namespace

TFrameStep::TFrameStep(QString name, TGFigure& figure, TScope scope)
    : m_name(std::move(name)), m_scope(scope), m_frame(std::make_unique<TGFrame>()) {
  m_frame->assign(figure.getFrame());
  if (m_scope == TScope::AllFrames) {
    // Both pointers are still null here, so the swap leaves the figure without a triangle and a
    // square.
    figure.exchangeGeneratedFrames(m_tern, m_recip);
  } else if (m_scope == TScope::AllFramesInPlace) {
    if (const TGTernFrame* tern = figure.getTernFrame()) {
      m_tern = std::make_unique<TGTernFrame>();
      m_tern->assign(tern);
    }
    if (const TGRecipFrame* recip = figure.getRecipFrame()) {
      m_recip = std::make_unique<TGRecipFrame>();
      m_recip->assign(recip);
    }
  }
  forgetCanvas();
}

TFrameStep::~TFrameStep() = default;

bool TFrameStep::changes(const TGFigure& figure) const {
  // The Cartesian frame and the crop count in every scope; the triangle and the square only when
  // the command could touch them.
  if (!m_crop.isEmpty() || !m_frame->sameSettings(*figure.getFrame())) return true;
  if (m_scope == TScope::CartesianFrame) return false;
  return !sameOrBothAbsent(m_tern.get(), figure.getTernFrame()) ||
         !sameOrBothAbsent(m_recip.get(), figure.getRecipFrame());
}

void TFrameStep::forgetCanvas() {
  // Never drawn from the step: the frames keep no canvas that may go away before they come back.
  m_frame->setTarget(nullptr);
  if (m_tern) m_tern->setTarget(nullptr);
  if (m_recip) m_recip->setTarget(nullptr);
}

void TFrameStep::exchange(TGFigure& figure) {
  figure.exchangeFrame(*m_frame);
  if (m_scope != TScope::CartesianFrame) figure.exchangeGeneratedFrames(m_tern, m_recip);
  // Frames just received from the figure may still carry its canvas.
  forgetCanvas();
}

void TFrameStep::undo(TGFigure& figure) {
  // Exact reverse of redo, where the frames change first and the crop follows.
  m_crop.undo(figure);
  exchange(figure);
}

void TFrameStep::redo(TGFigure& figure) {
  exchange(figure);
  m_crop.redo(figure);
}

std::size_t TFrameStep::bytes() const {
  return sizeof(*this) + std::size_t(m_name.size()) * sizeof(QChar) + sizeof(TGFrame) +
         generatedFrameBytes(m_tern.get()) + generatedFrameBytes(m_recip.get()) + m_crop.bytes();
}

// ---------------------------------------------------------------------------------------------
// Frame edits

void centreViewOnTriangle(TGFigure& figure) {
  const TGTernFrame* tern = figure.getTernFrame();
  if (!tern) return;
  TGFrame* frame = figure.getFrame();
  const double m = tern->getMagnification();
  // Written so that a NaN is refused as well. A magnification of 2 around 0.5 shows 0.25 to 0.75.
  if (!(m > 0) || !std::isfinite(m)) return;
  frame->setXMin(tern->getCentreX() - 0.5 / m);
  frame->setXMax(tern->getCentreX() + 0.5 / m);
  frame->setYMin(tern->getCentreY() - 0.5 / m);
  frame->setYMax(tern->getCentreY() + 0.5 / m);
}

void centreViewOnSquare(TGFigure& figure) {
  const TGRecipFrame* recip = figure.getRecipFrame();
  if (!recip) return;
  TGFrame* frame = figure.getFrame();
  const double mx = recip->getMagnificationX();
  const double my = recip->getMagnificationY();
  // Each axis stands alone: a bad X magnification leaves X as it was while Y may still follow. A
  // value of 4 around 0.5 gives 0.375 to 0.625.
  if (mx != 0 && std::isfinite(mx)) {
    frame->setXMin(recip->getCentreX() - 0.5 / mx);
    frame->setXMax(recip->getCentreX() + 0.5 / mx);
  }
  if (my != 0 && std::isfinite(my)) {
    frame->setYMin(recip->getCentreY() - 0.5 / my);
    frame->setYMax(recip->getCentreY() + 0.5 / my);
  }
}

namespace {
// Call it after the edit, since the step compares what it holds with the figure's present state.
void recordIfChanged(TGFigure& figure, std::unique_ptr<TFrameStep> step) {
  if (step->changes(figure)) figure.getHistory().record(std::move(step));
}

// The triangle or the square the figure shows takes the place of its old self, which goes into
// the step; the view follows a new centre or magnification.
template <class Frame>
bool editGenerated(TGFigure& figure, Frame* (TGFigure::*shown)() const, const Frame& edited, const QString& stepName,
                   bool (*sameView)(const Frame&, const Frame&), void (*setFrame)(TGFigure&, const Frame&),
                   void (*centreView)(TGFigure&)) {
  const Frame* before = (figure.*shown)();
  if (!before || before->sameSettings(edited)) return false;
  // The step takes the frame shown now; it stays whole there for the comparison below.
  auto step = std::make_unique<TFrameStep>(stepName, figure, TFrameStep::TScope::AllFrames);
  // A copy, because the flags and the canvas are set on it and the caller's frame is const.
  Frame scratch;
  scratch.assign(&edited);
  scratch.setStored(false);
  scratch.setVisible(true);
  scratch.setTarget(figure.getTarget());
  // This also changes the Cartesian frame's type and hides its sides, which the step can undo
  // because it copied that frame beforehand.
  setFrame(figure, scratch);
  // The view of the figure's new frame, as its own settings give it.
  if (const Frame* after = (figure.*shown)(); after && !sameView(*before, *after)) centreView(figure);
  // The old frame belongs to the step, so the pointer to it must not be used from here on.
  recordIfChanged(figure, std::move(step));
  return true;
}
}  // namespace

bool editCartesianFrame(TGFigure& figure, const TGFrame& edited, const QString& stepName) {
  if (edited.sameSettings(*figure.getFrame())) return false;
  // Opened before setFrame, or the step would copy the new settings and undo would bring nothing
  // back.
  auto step = std::make_unique<TFrameStep>(stepName, figure, TFrameStep::TScope::CartesianFrame);
  figure.setFrame(&edited);
  recordIfChanged(figure, std::move(step));
  return true;
}

bool editTriangle(TGFigure& figure, const TGTernFrame& edited, const QString& stepName) {
  return editGenerated<TGTernFrame>(
      figure, &TGFigure::getTernFrame, edited, stepName,
      [](const TGTernFrame& a, const TGTernFrame& b) {
        // Exact comparison is enough: untouched values are copies of the same doubles.
        return a.getCentreX() == b.getCentreX() && a.getCentreY() == b.getCentreY() &&
               a.getMagnification() == b.getMagnification();
      },
      [](TGFigure& f, const TGTernFrame& t) { f.setTernFrame(&t); }, &centreViewOnTriangle);
}

bool editSquare(TGFigure& figure, const TGRecipFrame& edited, const QString& stepName) {
  return editGenerated<TGRecipFrame>(
      figure, &TGFigure::getRecipFrame, edited, stepName,
      [](const TGRecipFrame& a, const TGRecipFrame& b) {
        return a.getCentreX() == b.getCentreX() && a.getCentreY() == b.getCentreY() &&
               a.getMagnificationX() == b.getMagnificationX() && a.getMagnificationY() == b.getMagnificationY();
      },
      [](TGFigure& f, const TGRecipFrame& r) { f.setRecipFrame(&r); }, &centreViewOnSquare);
}
