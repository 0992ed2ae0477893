#pragma once
// TFormSolidColor: the colour palette of the label dialog, sixteen named swatches of the
// standard colours. A click on a swatch picks its colour and closes the palette; OK (or Enter)
// picks the swatch that has the focus. Closed any other way, nothing is picked.

#include <QDialog>

#include <array>
#include <memory>
#include <optional>

#include "platform/Types.h"

class TColorPanel;

namespace Ui {
class TFormSolidColor;
}

struct TPaletteSwatch {
  const char* name;  // "Black" ... "White"; the control is "Panel" + name
  TColor color;      // 0x00BBGGRR
};

// The swatches in the order they are shown.
const std::array<TPaletteSwatch, 16>& paletteSwatches();

class TFormSolidColor : public QDialog {
  Q_OBJECT

 public:
  explicit TFormSolidColor(QWidget* parent = nullptr);
  ~TFormSolidColor() override;

  // The swatch of this colour gets the focus first (the first swatch for any other colour).
  void setColor(TColor color);
  // The colour picked, none when the palette was closed without a pick.
  std::optional<TColor> getPickedColor() const { return m_picked; }

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void pick(int swatch);
  int focusedSwatch() const;

  std::unique_ptr<Ui::TFormSolidColor> ui;
  std::array<TColorPanel*, 16> m_panels{};
  std::optional<TColor> m_picked;
  int m_first = 0;
  int m_lastFocused = 0;
};
