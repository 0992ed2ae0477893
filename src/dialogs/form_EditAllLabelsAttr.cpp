/*
 * Gathers four check boxes into one bit mask and writes it to the labels of the figure.
 * CheckBoxClick renews the mask at each toggle; ButtonApplyClick hands it to restyle, together
 * with the step's name and the class it concerns.
 */
#include "dialogs/form_EditAllLabelsAttr.h"

#include "document/GFigure.h"
#include "objects/ClassNames.h"
#include "ui_form_EditAllLabelsAttr.h"

TFormEditAllLabelsFontAttributes::TFormEditAllLabelsFontAttributes(QWidget* parent)
    : TEditAllForm(parent), ui(std::make_unique<Ui::TFormEditAllLabelsFontAttributes>()) {
  ui->setupUi(this);
  setApplyButton(ui->ButtonApply);
  for (QCheckBox* box : {ui->CheckBoxBold, ui->CheckBoxItalic, ui->CheckBoxUnderline, ui->CheckBoxStrikeout})
    connect(box, &QCheckBox::toggled, this, &TFormEditAllLabelsFontAttributes::CheckBoxClick);
  connect(ui->ButtonApply, &QPushButton::clicked, this, &TFormEditAllLabelsFontAttributes::ButtonApplyClick);
}

TFormEditAllLabelsFontAttributes::~TFormEditAllLabelsFontAttributes() = default;

// The mask is rebuilt from all four boxes, not flipped bit by bit, so it cannot drift from what
// they show: bold and underline give 1 | 4 = 5.
void TFormEditAllLabelsFontAttributes::CheckBoxClick() {
  m_styles = (ui->CheckBoxBold->isChecked() ? 1 : 0) | (ui->CheckBoxItalic->isChecked() ? 2 : 0) |
             (ui->CheckBoxUnderline->isChecked() ? 4 : 0) | (ui->CheckBoxStrikeout->isChecked() ? 8 : 0);
}

void TFormEditAllLabelsFontAttributes::ButtonApplyClick() {
  const int styles = m_styles;
  restyle(QStringLiteral("Edit labels attributes"), kTGLabel,
          [styles](TGFigure& figure) { figure.setLabelsStyles(styles); });
}
