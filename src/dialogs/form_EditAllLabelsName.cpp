/*
 * Offers a list of font names and, on Apply, sends the chosen one through restyle to the figure's
 * labels.
 */
#include "dialogs/form_EditAllLabelsName.h"

#include "document/GFigure.h"
#include "objects/ClassNames.h"
#include "objects/GFont.h"
#include "ui_form_EditAllLabelsName.h"

TFormEditAllLabelsFontName::TFormEditAllLabelsFontName(QWidget* parent)
    : TEditAllForm(parent), ui(std::make_unique<Ui::TFormEditAllLabelsFontName>()) {
  ui->setupUi(this);
  ui->ComboBoxFont->addItems(fontNameList());
  // findText answers -1 when the list lacks the name, and the box then starts with nothing chosen.
  ui->ComboBoxFont->setCurrentIndex(ui->ComboBoxFont->findText(QStringLiteral("Arial")));
  setApplyButton(ui->ButtonApply);
  connect(ui->ButtonApply, &QPushButton::clicked, this, &TFormEditAllLabelsFontName::ButtonApplyClick);
}

TFormEditAllLabelsFontName::~TFormEditAllLabelsFontName() = default;

void TFormEditAllLabelsFontName::ButtonApplyClick() {
  const QString name = ui->ComboBoxFont->currentText();
  // The function holds the name by reference, so it must run before restyle returns.
  restyle(QStringLiteral("Edit all labels fontname"), kTGLabel,
          [&name](TGFigure& figure) { figure.setLabelsFontName(name); });
}
