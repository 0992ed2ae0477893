/*
 * Offers a fixed table of colours as clickable panels and stores the one chosen. Table and panel
 * array share one index, so the constructor, the focus tracking and pick() all refer to a swatch
 * by its position. A panel's click goes straight to pick(), while OK first asks focusedSwatch()
 * for the position. setColor() belongs before the dialog is shown, because showEvent() is what
 * turns its choice into the focus.
 */
#include "dialogs/form_color.h"

#include <QEvent>
#include <QShowEvent>

#include "dialogs/ColorPanel.h"
#include "ui_form_color.h"

namespace {

// Standard blue stands under the name "Zuzo".
constexpr std::array<TPaletteSwatch, 16> kSwatches{{
    {"Black", 0x000000},  {"Maroon", 0x000080}, {"Green", 0x008000},  {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080}, {"Teal", 0x808000},   {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},    {"Lime", 0x00FF00},   {"Yellow", 0x00FFFF},
    {"Zuzo", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},  {"White", 0xFFFFFF},
}};

}  // namespace

const std::array<TPaletteSwatch, 16>& paletteSwatches() { return kSwatches; }

TFormSolidColor::TFormSolidColor(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFormSolidColor>()) {
  ui->setupUi(this);
  for (std::size_t i = 0; i < kSwatches.size(); ++i) {
    TColorPanel* panel = findChild<TColorPanel*>(QStringLiteral("Panel") + QLatin1String(kSwatches[i].name));
    Q_ASSERT(panel);
    m_panels[i] = panel;
    panel->setColor(kSwatches[i].color);
    const int index = static_cast<int>(i);
    connect(panel, &TColorPanel::clicked, this, [this, index] { pick(index); });
    panel->installEventFilter(this);
  }
  // A click on OK leaves the focus on the swatch it is to pick.
  ui->OKBtn->setFocusPolicy(Qt::TabFocus);
  ui->CancelBtn->setFocusPolicy(Qt::TabFocus);
  connect(ui->OKBtn, &QPushButton::clicked, this, &TFormSolidColor::accept);
  connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFormSolidColor::eventFilter(QObject* watched, QEvent* event) {
  // The focus moves on to the buttons: OK still picks the swatch that had it last.
  if (event->type() == QEvent::FocusIn)
    for (std::size_t i = 0; i < m_panels.size(); ++i)
      if (watched == m_panels[i]) m_lastFocused = static_cast<int>(i);
  return QDialog::eventFilter(watched, event);
}

TFormSolidColor::~TFormSolidColor() = default;

void TFormSolidColor::setColor(TColor color) {
  // 0x0000FF matches entry 9 and starts on Red; 0x123456 matches none and leaves index 0, Black.
  m_first = 0;
  for (std::size_t i = 0; i < kSwatches.size(); ++i)
    if (kSwatches[i].color == color) m_first = static_cast<int>(i);
  m_lastFocused = m_first;
}

void TFormSolidColor::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) m_panels[static_cast<std::size_t>(m_first)]->setFocus(Qt::OtherFocusReason);
}

// Once the focus sits on a button no panel matches, and the index kept by eventFilter() answers
// instead.
int TFormSolidColor::focusedSwatch() const {
  const QWidget* focused = focusWidget();
  for (std::size_t i = 0; i < m_panels.size(); ++i)
    if (m_panels[i] == focused) return static_cast<int>(i);
  return m_lastFocused;
}

void TFormSolidColor::pick(int swatch) {
  m_picked = kSwatches[static_cast<std::size_t>(swatch)].color;
  // The base class is named because accept() is overridden here to call pick(), and a plain call
  // would recurse without end.
  QDialog::accept();
}

void TFormSolidColor::accept() { pick(focusedSwatch()); }
