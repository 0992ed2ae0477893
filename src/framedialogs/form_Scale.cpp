/*
 * Collects the changes of scale for a figure and hands them over as one TScaleRequest. prepare
 * sets the start values and enableTernary decides which half of the form is enabled; m_ternary
 * then makes firstError check that half alone. For each axis the controls and the order of its
 * three operations sit in a TAxis, and the order array, not the drop-downs, is what request()
 * reports. Conversions only write into the factor and translation fields, so OK reads them like
 * typed text.
 */
#include "framedialogs/form_Scale.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/CoordinateGroup.h"
#include "dialogs/FilledNumbers.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "ui_form_Scale.h"

// The position in this table is the index in the conversion lists. As an example, "TC to TF" takes
// 100 to 100 * 1.8 + 32 = 212, and "TK to TF" takes 273.15 to 491.67 - 459.67 = 32.
const std::array<TUnitConversion, 22>& unitConversions() {
  static const std::array<TUnitConversion, 22> table = {{
      {"TC to TK", "273.15", "1"},
      {"TC to TF", "32", "1.8"},
      {"TK to TC", "-273.15", "1"},
      {"TK to TF", "-459.67", "1.8"},
      {"TF to TC", "-17.77777777777777777777777777777777", "0.5555555555555555555555555555555555"},
      {"TF to TK", "255.37222222222222222222222222222222", "0.5555555555555555555555555555555555"},
      {"PAtm to PBar", "0", "1.01325"},
      {"PAtm to PTorr", "0", "760"},
      {"PAtm to PPa", "0", "101325"},
      {"PBar to PAtm", "0", "0.986923266"},
      {"PBar to PTorr", "0", "750.0616827"},
      {"PBar to PPa", "0", "100000"},
      {"PTorr to PAtm", "0", "0.001315789474"},
      {"PTorr to PBar", "0", "0.001333223684"},
      {"PTorr to PPa", "0", "133.3223684"},
      {"PPa to PAtm", "0", "9.86923266716013E-06"},
      {"PPa to PBar", "0", "1.0E-05"},
      {"PPa to PTorr", "0", "7.50061682704170E-03"},
      {"EJ to ECal", "0", "0.239005736"},
      {"ECal to EJ", "0", "4.184"},
      {"VL to VFt3", "0", "0.035314666"},
      {"VFt3 to VL", "0", "28.31684659"},
  }};
  return table;
}

namespace {
const QStringList kPositions = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
}  // namespace

TScaleDlg::TScaleDlg(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TScaleDlg>()) {
  ui->setupUi(this);
  // The place in the inner braces is the operation number: 0 scale type, 1 factor, 2 translation.
  // The order member is not listed and so keeps its default of 0, 1, 2.
  m_x = {ui->ComboBoxScaleTypeX,  ui->EditFactorX,
         ui->EditTranslationX,    {ui->ComboBoxOrderScaleX, ui->ComboBoxOrderFactorX, ui->ComboBoxOrderTranslationX},
         ui->ComboBoxConversionX, ui->ButtonApplyX};
  m_y = {ui->ComboBoxScaleTypeY,  ui->EditFactorY,
         ui->EditTranslationY,    {ui->ComboBoxOrderScaleY, ui->ComboBoxOrderFactorY, ui->ComboBoxOrderTranslationY},
         ui->ComboBoxConversionY, ui->ButtonApplyY};
  setUpAxis(m_x, true);
  setUpAxis(m_y, false);
  for (QLineEdit* e : {ui->EditMultiplicatorA, ui->EditMultiplicatorB, ui->EditMultiplicatorC}) selectTextOnClick(e);
  // Return presses OK wherever the focus is; no other button takes it.
  makeOnlyDefault(this, ui->OKBtn);
  connect(ui->OKBtn, &QPushButton::clicked, this, &TScaleDlg::accept);
  connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  prepare();
  enableTernary(false);
}

TScaleDlg::~TScaleDlg() = default;

void TScaleDlg::setUpAxis(TAxis& axis, bool onX) {
  const QString letter = onX ? QStringLiteral("X") : QStringLiteral("Y");
  // The bare letter takes index 0, so the texts for entries 1 to 4 sit at the index equal to their
  // number, and currentIndex() can go into the request unchanged.
  axis.scaleType->addItem(letter);
  for (int entry = 1; entry <= 4; ++entry) axis.scaleType->addItem(scaleTypeText(entry, onX));
  for (const TUnitConversion& c : unitConversions()) axis.conversion->addItem(QString::fromLatin1(c.name));
  for (QComboBox* order : axis.orderOf) order->addItems(kPositions);
  selectTextOnClick(axis.factor);
  selectTextOnClick(axis.translation);
  // activated is sent only when the user picks an entry, so the setCurrentIndex calls in showOrder
  // do not come back into orderPicked. The lambdas hold the axis by reference, which requires it
  // to live as long as the dialog; m_x and m_y are members and do.
  for (int operation = 0; operation < 3; ++operation)
    connect(axis.orderOf[static_cast<std::size_t>(operation)], &QComboBox::activated, this,
            [this, &axis, operation](int position) { orderPicked(axis, operation, position); });
  connect(axis.apply, &QPushButton::clicked, this, [this, &axis] { applyConversion(axis); });
}

void TScaleDlg::prepare() {
  for (TAxis* axis : {&m_x, &m_y}) {
    axis->factor->setText(QStringLiteral("1"));
    axis->translation->setText(QStringLiteral("0"));
    axis->scaleType->setCurrentIndex(0);
    axis->conversion->setCurrentIndex(0);
    // The array is set first and then shown; changing the drop-downs alone would leave request()
    // with the old order.
    axis->order = {0, 1, 2};
    showOrder(*axis);
  }
  ui->RadioButtonNone->setChecked(true);
  ui->RadioButtonNoSwap->setChecked(true);
  for (QLineEdit* e : {ui->EditMultiplicatorA, ui->EditMultiplicatorB, ui->EditMultiplicatorC})
    e->setText(QStringLiteral("1.0"));
}

void TScaleDlg::enableTernary(bool ternary) {
  // Kept beside the enabled states because firstError chooses its checks by it.
  m_ternary = ternary;
  for (TAxis* axis : {&m_x, &m_y}) {
    // Beside the Part's fields, the scale types and conversions: a ternary figure takes no
    // axis operation, so they would do nothing.
    for (QWidget* w : std::initializer_list<QWidget*>{axis->factor, axis->translation, axis->scaleType,
                                                      axis->conversion, axis->apply})
      w->setEnabled(!ternary);
    for (QComboBox* order : axis->orderOf) order->setEnabled(!ternary);
  }
  ui->GroupBoxXYOperations->setEnabled(!ternary);
  for (QWidget* w : std::initializer_list<QWidget*>{ui->RadioButtonNoSwap, ui->RadioButtonSwapAB, ui->RadioButtonSwapAC,
                                                    ui->RadioButtonSwapBC, ui->EditMultiplicatorA,
                                                    ui->EditMultiplicatorB, ui->EditMultiplicatorC})
    w->setEnabled(ternary);
}

void TScaleDlg::showOrder(TAxis& axis) {
  // order goes from position to operation, while the drop-downs are stored by operation. With
  // order 2, 0, 1 the translation list shows "1", the scale type list "2" and the factor list "3".
  for (int position = 0; position < 3; ++position)
    axis.orderOf[static_cast<std::size_t>(axis.order[static_cast<std::size_t>(position)])]->setCurrentIndex(position);
}

// Swapping keeps the order a permutation, so no operation is lost or run twice. From 0, 1, 2,
// putting operation 2 in position 0 finds it at from = 2 and gives 2, 1, 0. Picking the position
// it already has changes nothing.
void TScaleDlg::orderPicked(TAxis& axis, int operation, int position) {
  if (position < 0 || position > 2) return;
  int from = 0;
  while (from < 3 && axis.order[static_cast<std::size_t>(from)] != operation) ++from;
  if (from < 3) std::swap(axis.order[static_cast<std::size_t>(from)], axis.order[static_cast<std::size_t>(position)]);
  // The operation that was pushed away has moved too, so all three drop-downs are set again.
  showOrder(axis);
}

void TScaleDlg::applyConversion(TAxis& axis) {
  const int entry = axis.conversion->currentIndex();
  // currentIndex() is -1 with nothing selected, so the range is tested before the cast to an
  // unsigned index.
  if (entry < 0 || entry >= int(unitConversions().size())) {
    showWarning(QStringLiteral("Not coded yet!"));
    return;
  }
  const TUnitConversion& c = unitConversions()[static_cast<std::size_t>(entry)];
  // The table's text is copied as it stands, and the user can still edit it before OK. The scale
  // type of the axis is left as chosen.
  axis.translation->setText(QString::fromLatin1(c.translation));
  axis.factor->setText(QString::fromLatin1(c.factor));
  // x' = x * factor + translation, whatever order was shown.
  axis.order = {0, 1, 2};
  showOrder(axis);
}

std::optional<TFieldError> TScaleDlg::firstError() const {
  // Only the enabled half is checked, so a bad text in a disabled field cannot keep the dialog
  // open.
  if (m_ternary) {
    const std::array<std::pair<QLineEdit*, const char*>, 3> fields = {
        {{ui->EditMultiplicatorA, "A"}, {ui->EditMultiplicatorB, "B"}, {ui->EditMultiplicatorC, "C"}}};
    for (const auto& [field, letter] : fields) {
      const TConverted<double> v = textToFloat(field->text());
      // A multiplicator must be above zero; the negated comparison refuses a NaN as well.
      if (!v.ok() || !(*v.value > 0))
        return TFieldError{field, QString::fromLatin1(letter) + QStringLiteral("-Axis multiplicator is not valid!")};
    }
    return std::nullopt;
  }
  for (const TAxis* axis : {&m_x, &m_y}) {
    const QString letter = axis == &m_x ? QStringLiteral("X") : QStringLiteral("Y");
    const TConverted<double> factor = textToFloat(axis->factor->text());
    // A negative factor is accepted, unlike a component multiplicator. Zero is refused because it
    // would turn every value into the same one.
    if (!factor.ok() || *factor.value == 0)
      return TFieldError{axis->factor, letter + QStringLiteral(" multiplication factor is not valid!")};
    if (!textToFloat(axis->translation->text()).ok())
      return TFieldError{axis->translation, letter + QStringLiteral(" translation is not valid!")};
  }
  return std::nullopt;
}

void TScaleDlg::accept() {
  if (!passes(firstError())) return;
  QDialog::accept();
}

TScaleRequest TScaleDlg::request() const {
  // The half that firstError skipped is read here too, so its fields may hold no valid number. The
  // fallbacks, 1 for a factor and 0 for a translation, are the values that change nothing.
  auto number = [](const QLineEdit* field, double fallback) {
    const TConverted<double> v = textToFloat(field->text());
    return v.ok() ? *v.value : fallback;
  };
  TScaleRequest r;
  r.x = {m_x.scaleType->currentIndex(), number(m_x.factor, 1), number(m_x.translation, 0), m_x.order};
  r.y = {m_y.scaleType->currentIndex(), number(m_y.factor, 1), number(m_y.translation, 0), m_y.order};
  // An empty selection, -1, is reported as entry 0, the bare axis letter.
  if (r.x.scaleType < 0) r.x.scaleType = 0;
  if (r.y.scaleType < 0) r.y.scaleType = 0;
  // The "none" button is not asked for; it is what remains when no other one is checked.
  r.xy = ui->RadioButtonFlipX->isChecked()      ? TXYOperation::FlipX
         : ui->RadioButtonFlipY->isChecked()    ? TXYOperation::FlipY
         : ui->RadioButtonRotate->isChecked()   ? TXYOperation::Rotate
         : ui->RadioButtonSwapAxis->isChecked() ? TXYOperation::SwapAxis
                                                : TXYOperation::None;
  r.multiplicators = {number(ui->EditMultiplicatorA, 1), number(ui->EditMultiplicatorB, 1),
                      number(ui->EditMultiplicatorC, 1)};
  // 1 exchanges A and B, 2 A and C, 3 B and C, and 0 leaves the components in place.
  r.swapKind = ui->RadioButtonSwapAB->isChecked()   ? 1
               : ui->RadioButtonSwapAC->isChecked() ? 2
               : ui->RadioButtonSwapBC->isChecked() ? 3
                                                    : 0;
  return r;
}
