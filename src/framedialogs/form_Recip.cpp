/*
 * Keeps four components in m_entries and turns the choice in two lists into a pair of them for
 * each axis. addComponent fills an entry and rebuilds the lists; typing a multiplicator rebuilds
 * them again and stores the value while it is positive. OK checks all four fields and stores them
 * once more, after which the getters combine m_entries with the list positions. Those positions
 * are indexes into pairs(), so the lists and that table must keep the same order.
 */
#include "framedialogs/form_Recip.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/CoordinateGroup.h"
#include "ui_form_Recip.h"

TFormRecipCmpnt::TFormRecipCmpnt(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFormRecipCmpnt>()) {
  ui->setupUi(this);
  m_multiplicators = {ui->EditMultiplicator1, ui->EditMultiplicator2, ui->EditMultiplicator3, ui->EditMultiplicator4};
  m_names = {ui->EditName1, ui->EditName2, ui->EditName3, ui->EditName4};
  for (int k = 1; k <= 4; ++k) {
    QLineEdit* edit = m_multiplicators[std::size_t(k - 1)];
    selectTextOnClick(edit);
    // textEdited is sent for the user's typing and not for text set by the program, so the handler
    // does not run on setText.
    connect(edit, &QLineEdit::textEdited, this, [this, k] { multiplicatorEdited(k); });
  }
  // The slot is named through QDialog, but the call is virtual and reaches the accept() below with
  // its check.
  connect(ui->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  makeOnlyDefault(this, ui->OKBtn);
  // Must come after the two arrays are filled, because reset() walks through them.
  reset();
}

TFormRecipCmpnt::~TFormRecipCmpnt() = default;

// A list index is looked up here directly: index 3 stands for components 2 and 3. Reordering the
// table changes both the texts and the meaning of a selection.
const std::array<std::array<int, 2>, 6>& TFormRecipCmpnt::pairs() {
  static const std::array<std::array<int, 2>, 6> kPairs = {{{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}};
  return kPairs;
}

void TFormRecipCmpnt::reset() {
  ui->ComboBoxX->clear();
  ui->ComboBoxY->clear();
  for (QLineEdit* name : m_names) name->clear();
  ui->EditMotherSolution->clear();
  for (std::size_t k = 0; k < 4; ++k) {
    m_entries[k] = TEntry{};
    m_numbers.fill(m_multiplicators[k], 1, QStringLiteral("1"));
  }
}

void TFormRecipCmpnt::setMotherSolution(const QString& text) { ui->EditMotherSolution->setText(text); }

void TFormRecipCmpnt::addComponent(int k, int row, const QString& name) {
  // A number outside 1 to 4 is ignored without a message; the line also keeps the index below
  // within the arrays.
  if (k < 1 || k > 4) return;
  const std::size_t i = std::size_t(k - 1);
  m_entries[i] = TEntry{row, name, 1};
  m_numbers.fill(m_multiplicators[i], 1, QStringLiteral("1"));
  m_names[i]->setText(name);
  rebuildLists(false);
}

QString TFormRecipCmpnt::componentText(int k) const {
  const std::size_t i = std::size_t(k - 1);
  return m_multiplicators[i]->text().trimmed() + QLatin1Char('(') + m_entries[i].name.trimmed() + QLatin1Char(')');
}

void TFormRecipCmpnt::rebuildLists(bool keepChoice) {
  // The choices are read before the lists are cleared, since clearing loses them. Without
  // keepChoice X starts on components 1 and 2 and Y on 1 and 3.
  const int x = keepChoice ? ui->ComboBoxX->currentIndex() : 0;
  const int y = keepChoice ? ui->ComboBoxY->currentIndex() : 1;
  const QString all = QStringLiteral("[") + componentText(1) + QLatin1Char('+') + componentText(2) +
                      QLatin1Char('+') + componentText(3) + QLatin1Char('+') + componentText(4) + QLatin1Char(']');
  QStringList texts;
  // With multiplicators 2, 1, 1, 1 and names P, Q, R, S the first text is "[2(P)+1(Q)]  /
  // [2(P)+1(Q)+1(R)+1(S)]".
  for (const auto& p : pairs())
    texts << QStringLiteral("[") + componentText(p[0]) + QLatin1Char('+') + componentText(p[1]) +
                 QStringLiteral("]  / ") + all;
  for (QComboBox* box : {ui->ComboBoxX, ui->ComboBoxY}) {
    box->clear();
    box->addItems(texts);
  }
  ui->ComboBoxX->setCurrentIndex(x);
  ui->ComboBoxY->setCurrentIndex(y);
}

void TFormRecipCmpnt::multiplicatorEdited(int k) {
  QLineEdit* edit = m_multiplicators[std::size_t(k - 1)];
  // An emptied field leaves the lists and the stored value as they were until something is typed
  // again.
  if (edit->text().trimmed().isEmpty()) return;
  rebuildLists(true);
  // Taken while it reads as a positive number; anything else is refused at OK, not while the
  // user is still typing "0.5".
  const std::optional<double> v = m_numbers.value(edit);
  if (v && *v > 0) m_entries[std::size_t(k - 1)].multiplicator = *v;
}

double TFormRecipCmpnt::getMultiplicator(int k) const {
  return k >= 1 && k <= 4 ? m_entries[std::size_t(k - 1)].multiplicator : 0;
}

int TFormRecipCmpnt::member(int axis, int i) const {
  if ((axis != 1 && axis != 2) || (i != 1 && i != 2)) return 0;
  const int index = (axis == 1 ? ui->ComboBoxX : ui->ComboBoxY)->currentIndex();
  // After reset() the lists are empty and the index is -1, which gives 0, the sign for "no member"
  // that both axis getters test.
  if (index < 0 || index >= int(pairs().size())) return 0;
  return pairs()[std::size_t(index)][std::size_t(i - 1)];
}

double TFormRecipCmpnt::getAxisMultiplicator(int axis, int i) const {
  const int k = member(axis, i);
  return k ? m_entries[std::size_t(k - 1)].multiplicator : 0;
}

int TFormRecipCmpnt::getAxisRow(int axis, int i) const {
  const int k = member(axis, i);
  return k ? m_entries[std::size_t(k - 1)].row : 0;
}

std::optional<TFieldError> TFormRecipCmpnt::firstError() const {
  for (QLineEdit* edit : m_multiplicators) {
    const std::optional<double> v = m_numbers.value(edit);
    // Written as !(v > 0) so that a NaN is refused along with zero and negative numbers.
    if (!v || !(*v > 0)) return TFieldError{edit, QStringLiteral("Value must be a positive number.")};
  }
  return std::nullopt;
}

void TFormRecipCmpnt::accept() {
  if (!passes(firstError())) return;
  // Dereferencing is allowed because firstError() has just found a value in each field. The stored
  // multiplicators now match what the fields show.
  for (std::size_t k = 0; k < 4; ++k) m_entries[k].multiplicator = *m_numbers.value(m_multiplicators[k]);
  QDialog::accept();
}
