// The scale commands of the main window: Edit > Change Scale... and the hidden Swap axis. Each
// changes the whole figure as one step of its history and shows the result at once.
#include "app/EditPaths.h"
#include "app/tools.h"
#include "document/ScaleChange.h"

void TFormTools::ChangeScale1Click() {
  const std::optional<TScaleRequest> request = editDialogs().changeScale(this, m_Figure->isTernaryFigure());
  if (!request) return;
  writeDebug(QStringLiteral("TFormTools.ChangeScaleClick"));
  m_Figure->eraseRubberBox();
  changeScaleCommand(*m_Figure, *request);
  updateMenus();
  relayout();
}

void TFormTools::EditSwapAxisClick() {
  writeDebug(QStringLiteral("TFormTools.EditSwapAxisClick"));
  m_Figure->eraseRubberBox();
  swapAxisCommand(*m_Figure);
  updateMenus();
  relayout();
}
