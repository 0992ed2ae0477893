#include "app/form_Progress.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>

#include "ui_form_Progress.h"

TFormProgress::TFormProgress(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TFormProgress>()) {
  ui->setupUi(this);
  // The magnifier and the debug window are windows of their own: nothing may act on a figure
  // half read, so every window waits.
  setWindowModality(Qt::ApplicationModal);
  setSizeGripEnabled(false);
  connect(ui->CancelBtn, &QPushButton::clicked, this, &TFormProgress::CancelBtnClick);
}

TFormProgress::~TFormProgress() = default;

void TFormProgress::begin(const QString& text) {
  if (m_depth++ == 0) {
    m_cancelled = false;
    m_clock.start();
  }
  m_texts.append(text);
  ui->LabelText->setText(text);
  ui->ProgressBar->setValue(0);
}

bool TFormProgress::report(int percent) {
  if (m_depth == 0) return true;
  ui->ProgressBar->setValue(percent);
  if (!isVisible() && m_clock.elapsed() >= m_delay) {
    show();
    raise();
    activateWindow();
  }
  // Only while the window is up and modal: before, a click would reach the window whose work
  // this is.
  if (isVisible()) QCoreApplication::processEvents();
  return !m_cancelled;
}

void TFormProgress::end() {
  if (m_depth == 0) return;
  m_texts.removeLast();
  if (--m_depth > 0) {
    ui->LabelText->setText(m_texts.last());
    return;
  }
  hide();
  emit workEnded();
}

void TFormProgress::CancelBtnClick() {
  if (isWorking()) m_cancelled = true;
}

void TFormProgress::reject() {
  if (isWorking()) {
    m_cancelled = true;
    return;
  }
  QDialog::reject();
}

void TFormProgress::closeEvent(QCloseEvent* event) {
  if (isWorking()) {
    m_cancelled = true;
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}
