/*
 * Turns a message's kind and button set into a message box, and the closed box's result back into
 * an answer. The button set is looked up before the box opens, for its buttons, default and escape
 * button. It is looked up again afterwards if the result is none of the four known buttons, so
 * that such a result gets the escape answer.
 */
#include "app/QtMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon iconOf(TMsgKind kind) {
  switch (kind) {
    case TMsgKind::Error: return QMessageBox::Critical;
    case TMsgKind::Warning: return QMessageBox::Warning;
    case TMsgKind::Information: return QMessageBox::Information;
    case TMsgKind::Confirmation: return QMessageBox::Question;
  }
  // Reached for a kind that none of the cases names; the box then carries no icon.
  return QMessageBox::NoIcon;
}

struct TButtonRow {
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton;
  QMessageBox::StandardButton escapeButton;
};

// The first button is the default, as Enter answers it; Escape answers Cancel where there is
// one, otherwise No, otherwise OK.
TButtonRow rowOf(TMsgButtons buttons) {
  switch (buttons) {
    case TMsgButtons::OK: return {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
    case TMsgButtons::YesNoCancel:
      return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::Cancel};
    case TMsgButtons::OKCancel: return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel};
    case TMsgButtons::YesNo: return {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No};
    case TMsgButtons::Yes: return {QMessageBox::Yes, QMessageBox::Yes, QMessageBox::Yes};
  }
  return {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
}

// buttons must be the set the box was built from, since a result that is no known button is
// resolved through that set's row: YesNo gives No, YesNoCancel gives Cancel.
TMsgAnswer answerOf(int button, TMsgButtons buttons) {
  switch (button) {
    case QMessageBox::Ok: return TMsgAnswer::OK;
    case QMessageBox::Cancel: return TMsgAnswer::Cancel;
    case QMessageBox::Yes: return TMsgAnswer::Yes;
    case QMessageBox::No: return TMsgAnswer::No;
    default: break;
  }
  // A box closed without a button (its close box) counts as its escape answer.
  switch (rowOf(buttons).escapeButton) {
    case QMessageBox::Cancel: return TMsgAnswer::Cancel;
    case QMessageBox::No: return TMsgAnswer::No;
    case QMessageBox::Yes: return TMsgAnswer::Yes;
    default: return TMsgAnswer::OK;
  }
}

}  // namespace

TMsgAnswer TQtMessageBoxes::show(TMsgKind kind, const QString& text, TMsgButtons buttons) {
  QWidget* parent = QApplication::activeWindow();
  if (!parent) parent = m_fallbackParent;
  const TButtonRow row = rowOf(buttons);
  QString shown = text;
  // The pairs are replaced in a copy, so the caller's text keeps its own line ends.
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  QMessageBox box(iconOf(kind), QApplication::applicationDisplayName(), shown, row.buttons, parent);
  box.setDefaultButton(row.defaultButton);
  box.setEscapeButton(row.escapeButton);
  return answerOf(box.exec(), buttons);
}
