/*
 * Wires the one button so that a click hides the window and then ends the new line in the main
 * window. That window is only pointed to, not owned, and must outlive its use here.
 */
#include "app/form_CloseLine.h"

#include <QPushButton>

#include "app/tools.h"
#include "ui_form_CloseLine.h"

TFormCloseLine::TFormCloseLine(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      ui(std::make_unique<Ui::TFormCloseLine>()) {
  ui->setupUi(this);
  setSizeGripEnabled(false);
  connect(ui->BitBtnCloseLine, &QPushButton::clicked, this, &TFormCloseLine::BitBtnCloseLineClick);
}

TFormCloseLine::~TFormCloseLine() = default;

void TFormCloseLine::setPosition(int left, int top) { move(left, top); }

// Without a main window set, the click just hides this one.
void TFormCloseLine::BitBtnCloseLineClick() {
  hide();
  if (m_mainWindow) m_mainWindow->closeNewLine();
}

QAbstractButton* TFormCloseLine::closeButton() const { return ui->BitBtnCloseLine; }
