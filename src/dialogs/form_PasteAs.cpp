/*
 * Maps the paste choice onto two radio buttons and back; reading gives 0, symbol, whenever the
 * line button is not checked.
 */
#include "dialogs/form_PasteAs.h"

#include "ui_form_PasteAs.h"

TFormPaste::TFormPaste(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFormPaste>()) {
  ui->setupUi(this);
}

TFormPaste::~TFormPaste() = default;

void TFormPaste::load(int choice) {
  if (choice == 0) ui->RadioButtonSymbol->setChecked(true);
  else if (choice == 1) ui->RadioButtonLine->setChecked(true);
}

int TFormPaste::getChoice() const { return ui->RadioButtonLine->isChecked() ? 1 : 0; }
