/*
 * Keeps the text as the only state: number() parses it on demand, stepBy() writes a clamped number
 * back, and edited() follows typing and stepping but not setNumberText, since textEdited fires for
 * user input alone.
 */
#include "dialogs/SizeEdit.h"

#include <QLineEdit>

#include <algorithm>

#include "platform/Numbers.h"

TSizeEdit::TSizeEdit(QWidget* parent) : QAbstractSpinBox(parent) {
  setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
  setKeyboardTracking(true);
  setAccelerated(false);
  connect(lineEdit(), &QLineEdit::textEdited, this, [this] { emit edited(); });
}

void TSizeEdit::setArrowRange(int minimum, int maximum) {
  m_minimum = minimum;
  m_maximum = std::max(minimum, maximum);
  update();
}

std::optional<int> TSizeEdit::number() const { return textToInt(lineEdit()->text()).value; }

void TSizeEdit::setNumberText(const QString& text) {
  lineEdit()->setText(text);
  update();
}

void TSizeEdit::stepBy(int steps) {
  // Without a number the start is chosen so that the step lands on the minimum: minimum 1 and
  // steps 1 give 0 + 1 = 1.
  const int from = number().value_or(m_minimum - steps);
  // The sum is made in long long so that a huge typed number cannot overflow int; 500 stepped down
  // with a maximum of 100 becomes 100.
  const long long to = std::clamp<long long>(static_cast<long long>(from) + steps, m_minimum, m_maximum);
  lineEdit()->setText(QString::number(to));
  lineEdit()->selectAll();
  update();
  emit edited();
}

QAbstractSpinBox::StepEnabled TSizeEdit::stepEnabled() const {
  const std::optional<int> n = number();
  if (!n) return StepUpEnabled | StepDownEnabled;
  StepEnabled e = StepNone;
  if (*n < m_maximum) e |= StepUpEnabled;
  if (*n > m_minimum) e |= StepDownEnabled;
  return e;
}
