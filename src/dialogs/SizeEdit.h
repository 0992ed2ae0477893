#pragma once
// TSizeEdit: a font size field with up and down arrows. Unlike a spin box it keeps any text it
// is given, so a stored size outside the arrows' range is shown as it is and comes back
// unchanged; only the arrows (and the Up and Down keys) stay within their range. A text that
// is no number steps from the lower end.

#include <QAbstractSpinBox>

#include <optional>

class QLineEdit;

class TSizeEdit : public QAbstractSpinBox {
  Q_OBJECT

 public:
  explicit TSizeEdit(QWidget* parent = nullptr);

  void setArrowRange(int minimum, int maximum);
  int arrowMinimum() const { return m_minimum; }
  int arrowMaximum() const { return m_maximum; }

  // The field's text as an integer (program's conversion), none when it is no integer.
  std::optional<int> number() const;
  // Sets the text; not an edit.
  void setNumberText(const QString& text);

  void stepBy(int steps) override;
  QLineEdit* edit() const { return lineEdit(); }

 signals:
  // The user typed or stepped (never when the program set the text).
  void edited();

 protected:
  StepEnabled stepEnabled() const override;

 private:
  int m_minimum = 1;
  int m_maximum = 100;
};
