/*
 * Pairs each number field with the text and exact value it was filled with, in one hash keyed by
 * the widget's pointer; reading, edit checks and copying all turn on whether the shown text still
 * equals that text.
 */
#include "dialogs/FilledNumbers.h"

#include <QLineEdit>
#include <QPushButton>

#include "platform/Messages.h"
#include "platform/Numbers.h"

bool passes(const std::optional<TFieldError>& error) {
  if (!error) return true;
  showError(error->message);
  if (error->field) {
    error->field->setFocus(Qt::OtherFocusReason);
    error->field->selectAll();
  }
  return false;
}

void makeOnlyDefault(QWidget* form, QPushButton* ok) {
  if (!form) return;
  for (QPushButton* button : form->findChildren<QPushButton*>()) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  if (ok) ok->setDefault(true);
}

void TFilledNumbers::fill(QLineEdit* edit, double value, const QString& text) {
  if (!edit) return;
  // Remembered before setText, so that a slot run by its textChanged signal already finds the new
  // pair.
  remember(edit, value, text);
  edit->setText(text);
}

void TFilledNumbers::remember(QLineEdit* edit, double value, const QString& text) {
  if (edit) m_filled.insert(edit, {text, value});
}

std::optional<double> TFilledNumbers::value(const QLineEdit* edit) const {
  if (!edit) return std::nullopt;
  const auto it = m_filled.constFind(edit);
  // With 0.123456789 filled as "0.1235", the full value comes back while that text stands, also
  // after it is typed again.
  if (it != m_filled.constEnd() && edit->text() == it->text) return it->value;
  return textToFloat(edit->text()).value;
}

bool TFilledNumbers::isEdited(const QLineEdit* edit) const {
  if (!edit) return false;
  const auto it = m_filled.constFind(edit);
  return it == m_filled.constEnd() || edit->text() != it->text;
}

void TFilledNumbers::copy(const QLineEdit* from, QLineEdit* to) {
  if (!from || !to) return;
  const auto it = m_filled.constFind(from);
  // A source that was never filled clears the target's pair, or an old one could match the copied
  // text.
  if (it != m_filled.constEnd())
    m_filled.insert(to, *it);
  else
    m_filled.remove(to);
  to->setText(from->text());
}
