/*
 * Edits a working frame with three axes, A, B and C. The shared axis groups handle the common
 * fields, while the titles and the percent setting are filled in setFrame and read back in
 * getFrame here. A title control added to one of these two must be added to the other, or its
 * value will not survive the dialog.
 */
#include "framedialogs/form_TernFrame.h"

#include "framedialogs/AxisGroups.h"
#include "frames/GTernFrame.h"
#include "ui_form_TernFrame.h"

namespace {
const char* const kLetters[] = {"A", "B", "C"};
}

TFormTernFrame::TFormTernFrame(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFormTernFrame>()), m_frame(std::make_unique<TGTernFrame>()) {
  ui->setupUi(this);
  m_groups = std::make_unique<TAxisGroups<TGTernFrame>>(
      this, *m_frame, QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, true);
  // The title controls are found by object name, such as EditTitleA or ButtonTitleFontC, so
  // renaming them in the form breaks the lookup without a compile error.
  for (int c = 1; c <= 3; ++c) {
    const QString l = QString::fromLatin1(kLetters[c - 1]);
    selectTextOnClick(findChild<QLineEdit*>(QStringLiteral("EditTitle") + l));
    auto* button = findChild<QPushButton*>(QStringLiteral("ButtonTitleFont") + l);
    // c is captured by value because the loop variable is gone by the time the button is clicked.
    connect(button, &QPushButton::clicked, this, [this, c] {
      m_groups->chooseFont(c, [this](int i) { return m_frame->getTitleFont(i); });
    });
  }
  connect(ui->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  makeOnlyDefault(this, ui->OKBtn);
  setFrame(m_frame.get());
}

TFormTernFrame::~TFormTernFrame() = default;

void TFormTernFrame::setCrop(bool flag) { m_groups->setCrop(flag); }
void TFormTernFrame::setCropEnabled(bool flag) { m_groups->setCropEnabled(flag); }
bool TFormTernFrame::getCrop() const { return m_groups->getCrop(); }

void TFormTernFrame::setFrame(const TGTernFrame* frame) {
  // The constructor passes m_frame itself, so copying is skipped and only the controls are filled.
  if (frame && frame != m_frame.get()) m_frame->assign(frame);
  m_groups->fill();
  for (int c = 1; c <= 3; ++c) {
    const QString l = QString::fromLatin1(kLetters[c - 1]);
    findChild<QCheckBox*>(QStringLiteral("CheckBoxTitle") + l)->setChecked(m_frame->isShowTitle(c));
    findChild<QLineEdit*>(QStringLiteral("EditTitle") + l)->setText(m_frame->getTitle(c));
  }
  ui->CheckBoxPercent->setChecked(m_frame->isPercent());
}

std::optional<TFieldError> TFormTernFrame::firstError() const { return m_groups->firstError(); }

std::unique_ptr<TGTernFrame> TFormTernFrame::getFrame() const {
  if (firstError()) return nullptr;
  auto frame = std::make_unique<TGTernFrame>();
  // Carries over what the controls do not hold; the loop below sets a title's text and visibility
  // but not its font.
  frame->assign(m_frame.get());
  m_groups->apply(*frame);
  for (int c = 1; c <= 3; ++c) {
    const QString l = QString::fromLatin1(kLetters[c - 1]);
    frame->setShowTitle(c, findChild<QCheckBox*>(QStringLiteral("CheckBoxTitle") + l)->isChecked());
    frame->setTitle(c, findChild<QLineEdit*>(QStringLiteral("EditTitle") + l)->text());
  }
  frame->setPercent(ui->CheckBoxPercent->isChecked());
  // Last, so that the rebuilt frame includes the titles and the percent setting.
  frame->rebuild();
  return frame;
}

void TFormTernFrame::accept() {
  if (!passes(firstError())) return;
  QDialog::accept();
}
