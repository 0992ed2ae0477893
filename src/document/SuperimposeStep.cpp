/*
 * Records a superimpose reading as a difference: the constructor notes the figure's state before,
 * and finish compares it with the state after and keeps what differs. Settings are held by
 * exchange, so the step has the values that are not shown and both undo and redo swap them with
 * the figure's. finish must run before the first undo, since it fills the lists of grown lines and
 * added items that undo and redo walk.
 */
#include "document/SuperimposeStep.h"

#include <algorithm>

#include "document/GFigure.h"
#include "document/LegendStep.h"
#include "objects/ClassNames.h"
#include "objects/GLegend.h"
#include "objects/GLine.h"

namespace {
const char* const kLetters[3] = {"A", "B", "C"};
}  // namespace

TSuperimposeStep::TSuperimposeStep(QString name, TGFigure& figure)
    : m_name(std::move(name)),
      m_frames(std::make_unique<TFrameStep>(QString(), figure, TFrameStep::TScope::AllFramesInPlace)),
      m_legend(keptLegend(*figure.getLegend())),
      m_endSeen(figure.isEndSeen()),
      m_itemsBefore(figure.getItemCount()) {
  for (int i = 0; i < 3; ++i) m_components[std::size_t(i)] = figure.getComponentName(QLatin1String(kLetters[i]));
  for (const auto& item : figure.getItems()) {
    if (!item || item->getClassName() != kTGLine) continue;
    auto* line = static_cast<TGLine*>(item.get());
    // These are plain pointers to lines the figure owns, used again by finish, undo and redo, so
    // the lines must outlive the step.
    if (line->getLineIndex() > 0) m_counts.emplace_back(line, line->getPointCount());
  }
}

TSuperimposeStep::~TSuperimposeStep() = default;

bool TSuperimposeStep::finish(TGFigure& figure) {
  // Nothing is drawn while the files are read, so a line's new vertices are exactly the last ones.
  for (const auto& [line, count] : m_counts)
    if (line->getPointCount() > count) m_grown.push_back({line, line->getPointCount() - count, {}});
  m_counts.clear();
  const TObjectList& items = figure.getItems();
  // Appended items are the tail of the list: with 5 before and 7 now, positions 5 and 6 are noted.
  for (int i = std::max(0, m_itemsBefore); i < items.count(); ++i) m_added.addAdded(items.get(i), i);

  // A null m_frames or m_legend means unchanged from here on, and exchangeSettings passes over it.
  if (m_frames && !m_frames->changes(figure)) m_frames.reset();
  const TGLegend* legend = figure.getLegend();
  // Visibility and placement are compared apart from sameSettings, so a legend that was only
  // hidden or moved still counts as changed.
  if (m_legend && m_legend->sameSettings(legend) && m_legend->isVisible() == legend->isVisible() &&
      m_legend->getPlacement() == legend->getPlacement() &&
      m_legend->getPlacementOption() == legend->getPlacementOption())
    m_legend.reset();
  bool namesChanged = m_endSeen != figure.isEndSeen();
  for (int i = 0; i < 3; ++i)
    namesChanged = namesChanged || m_components[std::size_t(i)] != figure.getComponentName(QLatin1String(kLetters[i]));
  return m_frames || m_legend || namesChanged || !m_grown.empty() || !m_added.isEmpty();
}

void TSuperimposeStep::rollBack(TGFigure& figure) {
  // Called for the lists it fills, which undo works from; whether anything changed does not matter
  // here.
  finish(figure);
  undo(figure);
}

void TSuperimposeStep::exchangeSettings(TGFigure& figure) {
  if (m_frames) m_frames->undo(figure);  // an exchange: undo and redo are the same
  if (m_legend) exchangeLegend(figure, m_legend, true);
  for (int i = 0; i < 3; ++i) {
    const QString letter = QLatin1String(kLetters[i]);
    // Shown "A1" with "A" held leaves "A" in the figure and "A1" in the step, ready for the next
    // call.
    QString shown = figure.getComponentName(letter);
    figure.setComponentName(letter, m_components[std::size_t(i)]);
    m_components[std::size_t(i)] = std::move(shown);
  }
  const bool endSeen = figure.isEndSeen();
  figure.setEndSeen(m_endSeen);
  m_endSeen = endSeen;
}

void TSuperimposeStep::undo(TGFigure& figure) {
  m_added.undo(figure);
  for (TGrown& g : m_grown) {
    // The vertices the reading appended are the line's last stored ones; the crossing points a
    // drawing put among them since are not stored and stay for the next drawing to take away.
    std::vector<int> positions;
    // Walks back until as many stored vertices are found as were added: with 12 points, 3 added
    // and point 11 not stored, positions becomes 12, 10, 9.
    for (int i = g.line->getPointCount(); i >= 1 && int(positions.size()) < g.added; --i)
      if (const TGPoint* v = g.line->getPoint(i); v && v->isStored()) positions.push_back(i);
    g.held.clear();
    // positions runs from high to low, so it is read backwards to keep held in line order, the
    // order in which redo appends.
    for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
      auto held = std::make_unique<TGPoint>();
      held->assign(g.line->getPoint(*it));
      g.held.push_back(std::move(held));
    }
    // Deleting from the highest position down leaves the lower ones still to be deleted where they
    // were.
    for (int position : positions) g.line->deletePoints(position, position);
  }
  exchangeSettings(figure);
}

void TSuperimposeStep::redo(TGFigure& figure) {
  exchangeSettings(figure);
  for (TGrown& g : m_grown) {
    for (const auto& vertex : g.held) g.line->addPoint(vertex.get());
    g.held.clear();
  }
  m_added.redo(figure);
}

std::size_t TSuperimposeStep::bytes() const {
  std::size_t total = sizeof(*this) + std::size_t(m_name.size()) * sizeof(QChar) + m_added.bytes();
  if (m_frames) total += m_frames->bytes();
  if (m_legend) total += legendBytes(*m_legend);
  total += m_counts.capacity() * sizeof(m_counts[0]);
  for (const TGrown& g : m_grown) total += sizeof(TGrown) + g.held.size() * (sizeof(TGPoint) + sizeof(void*));
  return total;
}
