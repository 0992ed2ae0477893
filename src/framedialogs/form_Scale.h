#pragma once
// TScaleDlg: the Change Scale dialog. Per axis a scale type, a multiplication factor and a
// translation with the order in which they run, and a list of unit conversions that fill factor
// and translation; the X/Y operations (flips, the exchange of X and Y); for a ternary figure the
// component multiplicators and the exchange of two components. OK checks every number it will
// use; the caller runs the figure operations from request().

#include <QDialog>
#include <QString>

#include <array>
#include <memory>
#include <optional>

#include "document/ScaleChange.h"

struct TFieldError;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace Ui {
class TScaleDlg;
}

// One entry of the conversion lists: x' = x * factor + translation, as the texts put into the
// fields.
struct TUnitConversion {
  const char* name;
  const char* translation;
  const char* factor;
};
const std::array<TUnitConversion, 22>& unitConversions();

class TScaleDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TScaleDlg(QWidget* parent = nullptr);
  ~TScaleDlg() override;

  // Every field to its start value: factors "1", translations "0", multiplicators "1.0", no
  // X/Y operation, no swap, each list on its first entry, each order scale type, multiplication,
  // translation.
  void prepare();
  // A ternary figure offers the component operations only; any other the axis operations only.
  void enableTernary(bool ternary);

  // What the fields say; valid once OK passed its checks.
  TScaleRequest request() const;

  // The checks of OK: a number that is not valid shows its message and takes the focus, and the
  // dialog stays open.
  void accept() override;

 private:
  struct TAxis {
    QComboBox* scaleType = nullptr;
    QLineEdit* factor = nullptr;
    QLineEdit* translation = nullptr;
    std::array<QComboBox*, 3> orderOf{};  // the position drop-down of each operation
    QComboBox* conversion = nullptr;
    QPushButton* apply = nullptr;
    std::array<int, 3> order{0, 1, 2};  // the operation in each position
  };

  void setUpAxis(TAxis& axis, bool onX);
  void showOrder(TAxis& axis);
  // The user put operation `operation` in position `position`: it changes places with the
  // operation there.
  void orderPicked(TAxis& axis, int operation, int position);
  void applyConversion(TAxis& axis);
  // The first number OK would refuse, in the order of the form.
  std::optional<TFieldError> firstError() const;

  std::unique_ptr<Ui::TScaleDlg> ui;
  TAxis m_x, m_y;
  bool m_ternary = false;
};
