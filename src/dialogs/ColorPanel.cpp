#include "dialogs/ColorPanel.h"

#include <QColor>
#include <QEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QVariant>
#include <QWidget>

#include <utility>

namespace {

const char* const kColorProperty = "panelColor";

class TPanelClick : public QObject {
 public:
  TPanelClick(QWidget* panel, std::function<void()> onClick) : QObject(panel), m_onClick(std::move(onClick)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    auto* panel = qobject_cast<QWidget*>(watched);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (!panel || !panel->isEnabled() || mouse->button() != Qt::LeftButton) return false;
    if (!panel->rect().contains(mouse->position().toPoint())) return false;
    if (m_onClick) m_onClick();
    return true;
  }

 private:
  std::function<void()> m_onClick;
};

}  // namespace

QColor panelQColor(TColor color) {
  return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

void setPanelColor(QWidget* panel, TColor color) {
  if (!panel) return;
  panel->setProperty(kColorProperty, QVariant::fromValue(quint32(color)));
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, panelQColor(color));
  palette.setColor(QPalette::Disabled, QPalette::Window, panelQColor(color));
  panel->setPalette(palette);
  panel->setAutoFillBackground(true);
}

TColor panelColor(const QWidget* panel) {
  if (!panel) return clBlack;
  const QVariant v = panel->property(kColorProperty);
  return v.isValid() ? TColor(v.value<quint32>()) : clBlack;
}

void onPanelClick(QWidget* panel, std::function<void()> onClick) {
  if (panel) panel->installEventFilter(new TPanelClick(panel, std::move(onClick)));
}
