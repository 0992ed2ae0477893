/*
 * Maps the chosen entry of a combo box to a pen style number and, on Apply, sets it through
 * restyle on the figure's lines.
 */
#include "dialogs/form_EditAllLinesStyle.h"

#include "document/GFigure.h"
#include "objects/ClassNames.h"
#include "ui_form_EditAllLinesStyle.h"

TFormEditAllLinesStyle::TFormEditAllLinesStyle(QWidget* parent)
    : TEditAllForm(parent), ui(std::make_unique<Ui::TFormEditAllLinesStyle>()) {
  ui->setupUi(this);
  ui->ComboBoxStyle->setCurrentIndex(0);
  setApplyButton(ui->ButtonApply);
  connect(ui->ButtonApply, &QPushButton::clicked, this, &TFormEditAllLinesStyle::ButtonApplyClick);
}

TFormEditAllLinesStyle::~TFormEditAllLinesStyle() = default;

void TFormEditAllLinesStyle::ButtonApplyClick() {
  const int index = ui->ComboBoxStyle->currentIndex();
  // The entry's index is the style number itself. Anything outside 1 to 4, including -1 for no
  // choice, becomes style 0.
  const int style = index >= 1 && index <= 4 ? index : 0;
  restyle(QStringLiteral("Edit all lines style"), kTGLine,
          [style](TGFigure& figure) { figure.setLinesStyle(style); });
}
