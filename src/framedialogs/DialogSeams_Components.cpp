// The entry points of the two component choosers.
#include "dialogs/DialogSeams.h"

#include "framedialogs/form_Recip.h"
#include "framedialogs/form_tern.h"

// Runs the form modally. After a cancel the answer goes back as it was default-built, since the
// form is read only once exec() returns Accepted.
TTernaryComponentsAnswer chooseTernaryComponentsDialog(QWidget* parent, const TComponentsRequest& request) {
  TFormTernaryCmpnt form(parent);
  form.reset();
  form.setMotherSolution(request.motherSolution);
  for (std::size_t i = 0; i < request.components.size(); ++i)
    form.addComponent(int(i) + 1, request.components[i].row, request.components[i].name);
  TTernaryComponentsAnswer answer;
  if (form.exec() != QDialog::Accepted) return answer;
  answer.accepted = true;
  // The form counts components from 1 and the answer from 0, so component 3 lands in rows[2].
  for (int k = 1; k <= 3; ++k) answer.rows[std::size_t(k - 1)] = form.getComponentRow(k);
  answer.divideBySum = form.getDivideBySum();
  return answer;
}

TReciprocalComponentsAnswer chooseReciprocalComponentsDialog(QWidget* parent, const TComponentsRequest& request) {
  TFormRecipCmpnt form(parent);
  form.reset();
  form.setMotherSolution(request.motherSolution);
  // The form has four component slots, so the loop stops there even when the request brings more.
  for (std::size_t i = 0; i < request.components.size() && i < 4; ++i)
    form.addComponent(int(i) + 1, request.components[i].row, request.components[i].name);
  TReciprocalComponentsAnswer answer;
  if (form.exec() != QDialog::Accepted) return answer;
  answer.accepted = true;
  for (int k = 1; k <= 4; ++k) answer.multiplicators[std::size_t(k - 1)] = form.getMultiplicator(k);
  // Axis 1 is X and axis 2 is Y. The second member of the Y pair (axis 2, i 2) lands in [1][1] of
  // both tables.
  for (int axis = 1; axis <= 2; ++axis)
    for (int i = 1; i <= 2; ++i) {
      answer.axisRows[std::size_t(axis - 1)][std::size_t(i - 1)] = form.getAxisRow(axis, i);
      answer.axisMultiplicators[std::size_t(axis - 1)][std::size_t(i - 1)] = form.getAxisMultiplicator(axis, i);
    }
  return answer;
}
