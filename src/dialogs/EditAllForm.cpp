/*
 * Runs an edit-all change as one recorded step and then lays the figure out, for the dialogs and
 * other callers.
 */
#include "dialogs/EditAllForm.h"

#include <QPushButton>

#include "dialogs/FigureWindow.h"
#include "dialogs/FilledNumbers.h"
#include "document/GFigure.h"
#include "document/RestyleStep.h"

void restyleAll(TGFigure& figure, TFigureWindow& window, const QString& stepName, const QString& className,
                const std::function<void(TGFigure&)>& change) {
  // The change runs while the argument is evaluated, so it is done before recordStep and
  // layoutFigure are entered.
  window.recordStep(restyleRecorded(figure, stepName, className, [&] { change(figure); }));
  window.layoutFigure();
}

void TEditAllForm::restyle(const QString& stepName, const QString& className,
                           const std::function<void(TGFigure&)>& change) {
  if (ready()) restyleAll(*m_figure, *m_window, stepName, className, change);
}

void TEditAllForm::setApplyButton(QPushButton* apply) { makeOnlyDefault(this, apply); }
