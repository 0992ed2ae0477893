// The line dialog's entry point: the form is given the line, shown modally, and on OK hands
// back copies of all its lines, the edited one first.
#include "dialogs/DialogSeams.h"

#include "dialogs/form_line.h"
#include "objects/GLine.h"

TLineDialogAnswer editLineDialog(QWidget* parent, const TGLine& line, const TLineDialogRequest& request) {
  TFormLine form(parent);
  form.setCaption(request.caption);
  form.showTernaryOption(request.ternaryOption);
  form.setLine(&line);
  if (form.exec() != QDialog::Accepted) return {};
  TLineDialogAnswer answer;
  answer.accepted = true;
  for (int i = 1; i <= form.getLineCount(); ++i) {
    auto copy = std::make_unique<TGLine>();
    copy->assign(form.getLine(i));
    answer.lines.push_back(std::move(copy));
  }
  return answer;
}
