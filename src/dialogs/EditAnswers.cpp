/*
 * Spreads a line dialog's answer over the edited line and new ones.
 */
#include "dialogs/EditAnswers.h"

#include "objects/GLine.h"

std::vector<TGDraw*> takeLineAnswer(TGLine& line, const TLineDialogAnswer& answer,
                                    const std::function<TGDraw*(const TGLine&)>& add) {
  std::vector<TGDraw*> added;
  if (!answer.accepted || answer.lines.empty() || !answer.lines.front()) return added;
  takeSettings(line, *answer.lines.front());
  for (std::size_t i = 1; i < answer.lines.size(); ++i) {
    if (!answer.lines[i]) continue;
    // The scratch line ends with each pass, so add must copy it and not keep its address.
    TGLine scratch;
    scratch.assign(answer.lines[i].get());
    scratch.setStored(true);
    scratch.setVisible(true);
    added.push_back(add(scratch));
  }
  return added;
}
