/*
 * Lets the user pick one entry in each of three parallel combo boxes and shows the full name of
 * each pick in a line edit. addComponent appends every result to all three boxes in the same
 * order, so equal indices mean the same result, and accept compares those indices. A new filling
 * needs reset first, because addComponent only appends.
 */
#include "framedialogs/form_tern.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/FilledNumbers.h"
#include "platform/Messages.h"
#include "ui_form_tern.h"

namespace {
constexpr int kNameRole = Qt::UserRole + 1;
}

TFormTernaryCmpnt::TFormTernaryCmpnt(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFormTernaryCmpnt>()) {
  ui->setupUi(this);
  m_boxes = {ui->ComboBoxA, ui->ComboBoxB, ui->ComboBoxC};
  m_names = {ui->EditNameA, ui->EditNameB, ui->EditNameC};
  for (int k = 1; k <= 3; ++k)
    connect(m_boxes[std::size_t(k - 1)], &QComboBox::currentIndexChanged, this, [this, k] { showName(k); });
  // QDialog::accept is virtual, so the click reaches the checking override below.
  connect(ui->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  makeOnlyDefault(this, ui->OKBtn);
}

TFormTernaryCmpnt::~TFormTernaryCmpnt() = default;

void TFormTernaryCmpnt::reset() {
  for (QComboBox* box : m_boxes) box->clear();
  for (QLineEdit* name : m_names) name->clear();
  ui->EditMotherSolution->clear();
}

void TFormTernaryCmpnt::setMotherSolution(const QString& text) { ui->EditMotherSolution->setText(text); }

void TFormTernaryCmpnt::addComponent(int k, int row, const QString& name) {
  const QString text = QString::number(qint64(row) + 1) + QLatin1Char(' ') + name;
  for (QComboBox* box : m_boxes) {
    box->addItem(text, row);
    box->setItemData(box->count() - 1, name, kNameRole);
  }
  if (k >= 1 && k <= 3) {
    QComboBox* box = m_boxes[std::size_t(k - 1)];
    box->setCurrentIndex(box->count() - 1);
    // The first item added to an empty box becomes current at once, before its name role is set.
    // setCurrentIndex then changes nothing and sends no signal, so the name is written here.
    showName(k);
  }
}

void TFormTernaryCmpnt::showName(int k) {
  const QComboBox* box = m_boxes[std::size_t(k - 1)];
  m_names[std::size_t(k - 1)]->setText(box->currentData(kNameRole).toString());
}

int TFormTernaryCmpnt::getComponentRow(int k) const {
  if (k < 1 || k > 3) return 0;
  const QComboBox* box = m_boxes[std::size_t(k - 1)];
  return box->currentIndex() < 0 ? 0 : box->currentData().toInt();
}

bool TFormTernaryCmpnt::getDivideBySum() const { return ui->CheckBoxDivideBySum->isChecked(); }

void TFormTernaryCmpnt::accept() {
  // Three results must be chosen, each once.
  for (int k = 0; k < 3; ++k) {
    const int index = m_boxes[std::size_t(k)]->currentIndex();
    bool refused = index < 0;
    // With the indices 0, 2, 0 the components A and B pass; C matches A, so the box of C gets the
    // focus.
    for (int other = 0; other < k; ++other) refused = refused || m_boxes[std::size_t(other)]->currentIndex() == index;
    if (refused) {
      showError(QStringLiteral("The 3 components must differ!"));
      m_boxes[std::size_t(k)]->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  QDialog::accept();
}
