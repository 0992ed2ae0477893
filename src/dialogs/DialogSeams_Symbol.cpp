// The symbol dialog's entry point: the form is given what the caller asks for, shown modally,
// and on OK hands back a copy of its symbol with the two "change all" answers.
#include "dialogs/DialogSeams.h"

#include "dialogs/form_Symbol.h"
#include "objects/GSymbol.h"

TSymbolDialogAnswer editSymbolDialog(QWidget* parent, const TGSymbol& symbol, const TSymbolDialogRequest& request) {
  TFormSymbol form(parent);
  form.setCaption(request.caption);
  form.showTernaryOption(request.ternaryOption);
  form.enableChangeAll(request.changeAllEnabled);
  form.enableChangeAllErrors(request.changeAllErrorsEnabled);
  form.setErrorsShown(request.errorsShown);
  form.setSymbolOnly(request.symbolOnly);
  form.setSymbol(&symbol);
  if (form.exec() != QDialog::Accepted) return {};
  const TGSymbol* result = form.getSymbol();
  if (!result) return {};
  TSymbolDialogAnswer answer;
  answer.symbol = std::make_unique<TGSymbol>();
  answer.symbol->assign(result);
  answer.changeAll = form.changeAll();
  answer.changeAllErrors = form.changeAllErrors();
  return answer;
}
