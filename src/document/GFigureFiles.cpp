// Reading and writing figure files: readFromFile picks the reader by the file's extension; the
// FIG reader and writer live in document/fig, the PLO reader in document/plo.
#include <QFileInfo>

#include "document/GFigure.h"
#include "document/fig/FigReader.h"
#include "document/fig/FigWriter.h"
#include "document/plo/PloReader.h"

void TGFigure::readFromFile(bool superimpose, const QString& fileName) {
  writeDebug(QStringLiteral("TGFigure.readFromFile(") + fileName + QLatin1Char(')'));
  const QString ext = QFileInfo(fileName).suffix().toUpper();
  if (ext == QLatin1String("FIG") || ext.isEmpty()) readFromFigFile(superimpose, fileName);
  else if (ext == QLatin1String("PLO")) readFromPloFile(superimpose, fileName);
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
