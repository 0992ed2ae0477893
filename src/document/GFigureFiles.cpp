// Reading and writing figure files: readFromFile picks the reader by the file's extension; the
// FIG reader and writer live in document/fig, the PLO reader in document/plo.
#include <QFileInfo>

#include "document/GFigure.h"
#include "document/SuperimposeStep.h"
#include "document/fig/FigReader.h"
#include "document/fig/FigWriter.h"
#include "document/plo/PloReader.h"
#include "platform/Progress.h"

void TGFigure::readFromFile(bool superimpose, const QString& fileName) {
  writeDebug(QStringLiteral("TGFigure.readFromFile(") + fileName + QLatin1Char(')'));
  const QString ext = QFileInfo(fileName).suffix().toUpper();
  const bool fig = ext == QLatin1String("FIG") || ext.isEmpty();
  if (!fig && ext != QLatin1String("PLO")) return;
  // A superimposed file whose reading the user cancels leaves the figure as it was before it:
  // what the file may change is kept as the Superimpose step keeps it (the items it appends,
  // the vertices it gives the open lines, the legend, the frames and the component names), and
  // that step is taken back at once.
  std::unique_ptr<TSuperimposeStep> before;
  const bool wasUntouched = untouched;
  if (superimpose) before = std::make_unique<TSuperimposeStep>(QString(), *this);
  if (fig) readFromFigFile(superimpose, fileName);
  else readFromPloFile(superimpose, fileName);
  if (before && isCancelledText(readError)) {
    pendingUndo.reset();
    items->clearClosest();
    rubberBox = {-10, -10, -10, -10};
    before->rollBack(*this);
    untouched = wasUntouched;
  }
}

void TGFigure::readFromFigFile(bool superimpose, const QString& fileName) {
  TFigReader reader(*this, superimpose);
  reader.readFile(fileName);
}

void TGFigure::readFromPloFile(bool superimpose, const QString& fileName) {
  TPloReader reader(*this, superimpose);
  reader.readFile(fileName);
}

void TGFigure::startReadingFile(const QString& fileName) {
  setName(fileName);
  frame->reset();
  frame->setLogoFile(logoFile);
  frame->setLogo(QStringLiteral("User Bitmap"));
}

bool TGFigure::saveToFigFile(const QString& fileName, QString* error) {
  if (fileName.isEmpty() || !frame || !items) return false;
  TFigWriter writer(*this);
  return writer.saveToFile(fileName, error);
}
