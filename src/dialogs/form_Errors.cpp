/*
 * Shows a copy of a symbol's error bars and turns the entries back into corner offsets. setError
 * copies the bars and fill puts them into the controls, with errorFieldsFor deriving the numbers
 * of all three entry modes from the four corners, so that a change of mode finds its fields
 * filled. Type, mode and colour go into the copy as soon as they are chosen, while the offsets
 * wait for accept. There the fields of the shown mode are checked before anything is written.
 */
#include "dialogs/form_Errors.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>

#include "dialogs/CoordinateGroup.h"
#include "dialogs/Pickers.h"
#include "objects/GSymbol.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "ui_form_Errors.h"

namespace {

const QString kReadFailure = QStringLiteral("procedure TFormErrors.BitBtnOKClick(Sender: TObject) ");
// The text names the value of kDefaultThickness, so the two have to change together.
const QString kThicknessWarning = QStringLiteral("Input error for tickness : value set to 0.1 mm.");
constexpr double kDefaultThickness = 0.1;

QString shown(double v) { return generalFloatShown(v, 15); }

}  // namespace

TErrorFields errorFieldsFor(const TGError& bars) {
  auto x = [&bars](int i) { return std::fabs(bars.getCornerX(i)); };
  auto y = [&bars](int i) { return std::fabs(bars.getCornerY(i)); };
  TErrorFields f;
  f.dx = x(1);
  f.dy = y(3);
  switch (bars.getEnteredAs()) {
    case 1:
      // Left comes from corner 1, right from corner 4, up from corner 2 and down from corner 3.
      // With x(1) = 0.2 and x(4) = 0.5 the point fields get dx 0.2, 0.5, 0.2, 0.5.
      f.dxL = x(1), f.dxR = x(4), f.dySup = y(2), f.dyInf = y(3);
      f.pointDx = {x(1), x(4), x(1), x(4)};
      f.pointDy = {y(2), y(2), y(3), y(3)};
      break;
    case 2:
      // Four free points hold more than four values can: left and up come from the top left
      // corner, right from the top right and down from the bottom left. The bottom right corner
      // has no part in them.
      f.dxL = x(1), f.dxR = x(2), f.dySup = y(1), f.dyInf = y(3);
      f.pointDx = {x(1), x(2), x(3), x(4)};
      f.pointDy = {y(1), y(2), y(3), y(4)};
      break;
    default:
      // Corner 1 alone gives dx and corner 3 alone gives dy, whatever the other corners hold.
      f.dxL = f.dxR = x(1);
      f.dySup = f.dyInf = y(3);
      f.pointDx = {x(1), x(1), x(1), x(1)};
      f.pointDy = {y(3), y(3), y(3), y(3)};
      break;
  }
  return f;
}

TFormErrors::TFormErrors(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFormErrors>()), m_bars(std::make_unique<TGError>()) {
  ui->setupUi(this);
  // The order must be that of the enum Field, since its values index this array.
  m_fields = {ui->EditDx,   ui->EditDy,   ui->EditDxL,  ui->EditDySup, ui->EditDyInf,
              ui->EditDxR,  ui->EditDxTL, ui->EditDyTL, ui->EditDxTR,  ui->EditDyTR,
              ui->EditDxBL, ui->EditDyBL, ui->EditDxBR, ui->EditDyBR,  ui->EditThickness};
  for (QLineEdit* field : m_fields) selectTextOnClick(field);
  connect(ui->ComboBoxType, &QComboBox::activated, this, [this](int type) { typeChosen(type); });
  const QRadioButton* modes[] = {ui->RadioButtonFixed, ui->RadioButtonFourValues, ui->RadioButtonFourPoints};
  for (int mode = 0; mode < 3; ++mode)
    connect(modes[mode], &QRadioButton::clicked, this, [this, mode] { modeChosen(mode); });
  connect(ui->PanelColor, &TColorPanel::clicked, this, [this] { pickColor(); });
  connect(ui->OKBtn, &QPushButton::clicked, this, &TFormErrors::accept);
  connect(ui->CancelBtn, &QPushButton::clicked, this, &TFormErrors::reject);
  fill();
}

TFormErrors::~TFormErrors() = default;

void TFormErrors::setError(const TGError* bars) {
  m_bars->reset();
  if (bars) m_bars->assign(bars);
  fill();
}

void TFormErrors::setColor(TColor color) {
  m_bars->setPenColor(color);
  ui->PanelColor->setColor(color);
}

void TFormErrors::fill() {
  // While this is set typeChosen and modeChosen return at once, so filling the controls cannot
  // write back into the bars.
  m_loading = true;
  m_loadedType = m_bars->getType();
  m_loadedMode = m_bars->getEnteredAs();
  ui->ComboBoxType->setCurrentIndex(m_loadedType);
  (m_bars->getXValueAs() == 1 ? ui->RadioButtonXPercentage : ui->RadioButtonXAbsolute)->setChecked(true);
  (m_bars->getYValueAs() == 1 ? ui->RadioButtonYPercentage : ui->RadioButtonYAbsolute)->setChecked(true);
  ui->PanelColor->setColor(m_bars->getPenColor());
  fillField(fThickness, m_bars->getThickness());
  const TErrorFields f = errorFieldsFor(*m_bars);
  fillField(fDx, f.dx);
  fillField(fDy, f.dy);
  fillField(fDxL, f.dxL);
  fillField(fDySup, f.dySup);
  fillField(fDyInf, f.dyInf);
  fillField(fDxR, f.dxR);
  for (int i = 0; i < 4; ++i) {
    // The point fields alternate dx and dy in the enum, so a step of 2 leads to the next corner: i
    // = 2 gives fDxTL + 4, which is fDxBL.
    fillField(static_cast<Field>(fDxTL + 2 * i), f.pointDx[static_cast<std::size_t>(i)]);
    fillField(static_cast<Field>(fDyTL + 2 * i), f.pointDy[static_cast<std::size_t>(i)]);
  }
  showEntryModes();
  showMode(m_loadedMode);
  m_loading = false;
}

// Numbers go into the fields through here, so that m_filled can later tell an entry from what was
// filled in.
void TFormErrors::fillField(Field f, double v) { m_filled.fill(m_fields[f], v, shown(v)); }

std::optional<double> TFormErrors::value(Field f) const { return m_filled.value(m_fields[f]); }

bool TFormErrors::edited(Field f) const { return m_filled.isEdited(m_fields[f]); }

std::vector<TFormErrors::Field> TFormErrors::fieldsOfMode(int mode) const {
  switch (mode) {
    case 1:
      return {fDxL, fDySup, fDyInf, fDxR};
    case 2:
      return {fDxTL, fDyTL, fDxTR, fDyTR, fDxBL, fDyBL, fDxBR, fDyBR};
    default:
      return {fDx, fDy};
  }
}

int TFormErrors::shownMode() const {
  // isHidden asks only whether the button itself was hidden by showEntryModes. isVisible would
  // also be false while the dialog is not on screen.
  if (ui->RadioButtonFourPoints->isChecked() && !ui->RadioButtonFourPoints->isHidden()) return 2;
  if (ui->RadioButtonFourValues->isChecked()) return 1;
  return 0;
}

// Two entry modes for " I" and "+", the four points for a polygon only.
void TFormErrors::showEntryModes() {
  ui->RadioButtonFourPoints->setVisible(m_bars->getType() == TGError::typePolygon);
}

void TFormErrors::showMode(int mode) {
  QRadioButton* const modes[] = {ui->RadioButtonFixed, ui->RadioButtonFourValues, ui->RadioButtonFourPoints};
  if (mode < 0 || mode > 2) mode = 0;
  modes[mode]->setChecked(true);
  ui->GroupBoxFixed->setVisible(mode == 0);
  ui->GroupBoxFourValues->setVisible(mode == 1);
  ui->GroupBoxFourPoints->setVisible(mode == 2);
}

void TFormErrors::typeChosen(int type) {
  if (m_loading) return;
  m_bars->setType(type);
  showEntryModes();
  int mode = m_bars->getEnteredAs();
  // A mode the type no longer offers gives way to the four values, which the fields already
  // hold as the stored corners gave them.
  if (mode == 2 && type != TGError::typePolygon) {
    mode = 1;
    m_bars->setEnteredAs(mode);
  }
  showMode(mode);
}

void TFormErrors::modeChosen(int mode) {
  if (m_loading) return;
  m_bars->setEnteredAs(mode);
  showMode(mode);
}

void TFormErrors::pickColor() {
  TColorRequest request;
  request.color = m_bars->getPenColor();
  if (const std::optional<TColor> color = pickers().pickColor(this, request)) setColor(*color);
}

void TFormErrors::accept() {
  const int mode = shownMode();
  const std::vector<Field> fields = fieldsOfMode(mode);
  // Only the shown mode counts: text that is no number in a hidden group does not hold up OK.
  for (Field f : fields)
    if (!value(f) && !passes(TFieldError{m_fields[f], kReadFailure + textToFloat(m_fields[f]->text()).error})) return;
  // Unlike the offsets, a bad thickness does not keep the dialog open: zero, a negative number or
  // no number gives a warning and the default, and OK goes on.
  if (edited(fThickness)) {
    const std::optional<double> thickness = value(fThickness);
    if (thickness && *thickness > 0) {
      m_bars->setThickness(*thickness);
    } else {
      showWarning(kThicknessWarning);
      fillField(fThickness, kDefaultThickness);
      m_bars->setThickness(kDefaultThickness);
    }
  }
  m_bars->setXValueAs(ui->RadioButtonXPercentage->isChecked() ? 1 : 0);
  m_bars->setYValueAs(ui->RadioButtonYPercentage->isChecked() ? 1 : 0);
  m_bars->setType(ui->ComboBoxType->currentIndex());
  m_bars->setEnteredAs(mode);

  // The copy has already taken the choices made, so they are compared with what fill noted at
  // loading.
  bool touched = m_bars->getType() != m_loadedType || mode != m_loadedMode;
  for (Field f : fields) touched = touched || edited(f);
  // Untouched bars keep their corners as they are: a rewrite would even out corners that a
  // scale change made uneven, and would change the signs a file gave the four points.
  if (touched) {
    // Relies on the check at the top: a field without a number must not get this far, as there
    // would be no value to dereference.
    auto v = [this](Field f) { return *value(f); };
    switch (mode) {
      case 0:
        m_bars->setSymmetric(v(fDx), v(fDy));
        break;
      case 1:
        // The arguments go left, right, down, up, which is not the order of the fields.
        m_bars->setAsymmetric(v(fDxL), v(fDxR), v(fDyInf), v(fDySup));
        break;
      default: {
        // Signs by corner: left is negative in x and bottom negative in y. Entries 2 and 3 give
        // (-2, 3) at the top left and (2, -3) at the bottom right.
        const double signX[] = {-1, 1, -1, 1};
        const double signY[] = {1, 1, -1, -1};
        for (int i = 0; i < 4; ++i) {
          m_bars->setCornerX(i + 1, signX[i] * v(static_cast<Field>(fDxTL + 2 * i)));
          m_bars->setCornerY(i + 1, signY[i] * v(static_cast<Field>(fDyTL + 2 * i)));
        }
        break;
      }
    }
  }
  QDialog::accept();
}
