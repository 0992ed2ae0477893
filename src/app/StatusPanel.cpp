/*
 * A label that shortens its text to the panel's width when painted, while the full text stays in
 * the label and its tool tip. The width hints come from the preferred width and not from the text,
 * so a long text does not ask for a wider panel.
 */
#include "app/StatusPanel.h"

#include <QPainter>
#include <QStyle>

namespace {
// A narrow panel still shows a few characters and its frame.
constexpr int kMinimumWidth = 24;
}  // namespace

TStatusPanel::TStatusPanel(int preferredWidth, Qt::TextElideMode elide, QWidget* parent)
    : QLabel(parent), m_preferredWidth(preferredWidth), m_elide(elide) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void TStatusPanel::setPanelText(const QString& text) {
  setText(text);
  setToolTip(text);
  update();
}

QString TStatusPanel::displayedText() const {
  // The lower bound of 0 applies when the panel is narrower than its two margins.
  return fontMetrics().elidedText(text(), m_elide, std::max(0, contentsRect().width() - 2 * margin()));
}

QSize TStatusPanel::sizeHint() const { return {m_preferredWidth, QLabel::sizeHint().height()}; }

QSize TStatusPanel::minimumSizeHint() const {
  // A preferred width of 80 gives a minimum of 24, one of 10 gives 10.
  return {std::min(kMinimumWidth, m_preferredWidth), QLabel::minimumSizeHint().height()};
}

void TStatusPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  const QRect inside = contentsRect().adjusted(margin(), 0, -margin(), 0);
  style()->drawItemText(&painter, inside, int(alignment()), palette(), isEnabled(), displayedText(), foregroundRole());
}
