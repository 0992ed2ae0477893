#pragma once
// TFilledNumbers: the number fields of a dialog, remembered with the text each was filled with
// and the exact value behind it. A field whose text is still that text gives the exact value
// back, so that opening a dialog and pressing OK changes nothing even where the display shows
// fewer digits than the figure holds; an edited text is read with the program's separator.

#include <QHash>
#include <QString>

#include <optional>

class QLineEdit;
class QPushButton;
class QWidget;

// A field refused at OK: the message to show and the field to take the focus.
struct TFieldError {
  QLineEdit* field = nullptr;
  QString message;
};

// Shows the error box, focuses the field and selects its text; false when there was an error,
// so that accept() can stay open: `if (!passes(firstError())) return;`.
bool passes(const std::optional<TFieldError>& error);

// OK is the form's default button and Return presses it from any field; no other push button is
// default or takes the default when focused.
void makeOnlyDefault(QWidget* form, QPushButton* ok);

class TFilledNumbers {
 public:
  // Shows the text and remembers it with the value.
  void fill(QLineEdit* edit, double value, const QString& text);
  // Remembers a text and value for the field without showing it (for a text the dialog puts
  // there itself).
  void remember(QLineEdit* edit, double value, const QString& text);
  // The exact value while the text is the one filled, else the number the text reads as
  // (none when it is no number).
  std::optional<double> value(const QLineEdit* edit) const;
  // The text differs from the one the field was filled with (a field never filled counts as
  // edited).
  bool isEdited(const QLineEdit* edit) const;
  // Gives `to` the text of `from` and what `from` was filled with, so that `to` hands back
  // exactly what `from` does.
  void copy(const QLineEdit* from, QLineEdit* to);

 private:
  struct TFilled {
    QString text;
    double value = 0;
  };
  QHash<const QLineEdit*, TFilled> m_filled;
};
