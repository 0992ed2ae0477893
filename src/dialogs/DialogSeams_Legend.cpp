// The legend dialog's entry point: the form is given the legend, shown modally, and on OK
// hands back a copy of its legend.
#include "dialogs/DialogSeams.h"

#include "dialogs/form_legend.h"
#include "objects/GLegend.h"

std::unique_ptr<TGLegend> editLegendDialog(QWidget* parent, const TGLegend& legend) {
  TFormLegend form(parent);
  form.setLegend(&legend);
  if (form.exec() != QDialog::Accepted) return nullptr;
  auto answer = std::make_unique<TGLegend>();
  answer->assign(form.getLegend());
  return answer;
}
