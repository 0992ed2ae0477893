/*
 * Edits a working frame through the shared axis groups. setFrame copies the caller's settings into
 * m_frame and fills the controls; getFrame starts from a copy of m_frame, puts the control values
 * into that copy and rebuilds it.
 */
#include "framedialogs/form_RecipFrame.h"

#include "framedialogs/AxisGroups.h"
#include "frames/GRecipFrame.h"
#include "ui_form_RecipFrame.h"

TFormRecipFrame::TFormRecipFrame(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFormRecipFrame>()), m_frame(std::make_unique<TGRecipFrame>()) {
  ui->setupUi(this);
  // The groups are given the dialog and the working frame, so both the widgets and m_frame must
  // exist first, and setFrame below needs the groups.
  m_groups = std::make_unique<TAxisGroups<TGRecipFrame>>(this, *m_frame,
                                                         QStringList{QStringLiteral("X"), QStringLiteral("Y")}, false);
  connect(ui->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  makeOnlyDefault(this, ui->OKBtn);
  setFrame(m_frame.get());
}

// Defined here, where the types held by the unique_ptr members are complete, as their deletion
// requires.
TFormRecipFrame::~TFormRecipFrame() = default;

void TFormRecipFrame::setCrop(bool flag) { m_groups->setCrop(flag); }
void TFormRecipFrame::setCropEnabled(bool flag) { m_groups->setCropEnabled(flag); }
bool TFormRecipFrame::getCrop() const { return m_groups->getCrop(); }

void TFormRecipFrame::setFrame(const TGRecipFrame* frame) {
  // The constructor passes the working frame itself, which needs no copy; a null pointer only
  // refills the controls.
  if (frame && frame != m_frame.get()) m_frame->assign(frame);
  m_groups->fill();
}

std::optional<TFieldError> TFormRecipFrame::firstError() const { return m_groups->firstError(); }

std::unique_ptr<TGRecipFrame> TFormRecipFrame::getFrame() const {
  if (firstError()) return nullptr;
  auto frame = std::make_unique<TGRecipFrame>();
  frame->assign(m_frame.get());
  // Comes after assign, which would otherwise overwrite the values just read, and before rebuild,
  // which has to see them.
  m_groups->apply(*frame);
  frame->rebuild();
  return frame;
}

void TFormRecipFrame::accept() {
  if (!passes(firstError())) return;
  QDialog::accept();
}
