/*
 * Changes the widths of the figure's lines either by a factor or to a fixed value. The three
 * buttons end in change, which wraps the work in one restyle call; the field's handler merely
 * enables Apply and warns.
 */
#include "dialogs/form_EditAllLinesWidth.h"

#include "document/GFigure.h"
#include "objects/ClassNames.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "ui_form_EditAllLinesWidth.h"

namespace {
const QString kStepName = QStringLiteral("Edit all lines width");
constexpr double kFactor = 1.2;
}  // namespace

TFormEditAllLinesWidth::TFormEditAllLinesWidth(QWidget* parent)
    : TEditAllForm(parent), ui(std::make_unique<Ui::TFormEditAllLinesWidth>()) {
  ui->setupUi(this);
  setApplyButton(ui->ButtonApply);
  connect(ui->ButtonPlus, &QPushButton::clicked, this, &TFormEditAllLinesWidth::ButtonPlusClick);
  connect(ui->ButtonMinus, &QPushButton::clicked, this, &TFormEditAllLinesWidth::ButtonMinusClick);
  connect(ui->ButtonApply, &QPushButton::clicked, this, &TFormEditAllLinesWidth::ButtonApplyClick);
  connect(ui->EditWidth, &QLineEdit::textEdited, this, &TFormEditAllLinesWidth::EditWidthChange);
}

TFormEditAllLinesWidth::~TFormEditAllLinesWidth() = default;

// One of the two arguments is 0 and so marks itself as unused: (0, 1.2) scales, turning 0.5 into
// 0.6, while (0.5, 0) sets the width to 0.5.
void TFormEditAllLinesWidth::change(double width, double factor) {
  restyle(kStepName, kTGLine, [&](TGFigure& figure) { figure.changeLineWidths(width, factor); });
}

void TFormEditAllLinesWidth::ButtonPlusClick() { change(0, kFactor); }
// The exact inverse of "+ +", so that one press of each gives every width back.
void TFormEditAllLinesWidth::ButtonMinusClick() { change(0, 1 / kFactor); }

void TFormEditAllLinesWidth::EditWidthChange() {
  const std::optional<double> x = textToFloat(ui->EditWidth->text().trimmed()).value;
  // Text that is not a number, or 0, disables Apply without a message, since "0" may be the start
  // of "0.5". A negative number also warns.
  ui->ButtonApply->setEnabled(x && *x > 0);
  if (x && *x < 0) showWarning(QStringLiteral("Line width must be > 0 mm."));
}

void TFormEditAllLinesWidth::ButtonApplyClick() {
  if (!ready()) return;
  // Converted again rather than taken from the typing handler, because this method is public and
  // can be called whatever the button's state.
  const TConverted<double> x = textToFloat(ui->EditWidth->text().trimmed());
  if (!x.ok()) {
    showError(x.error);
    return;
  }
  if (*x.value > 0)
    change(*x.value, 0);
  else
    showWarning(QStringLiteral("Line width must be > 0 mm"));
}
