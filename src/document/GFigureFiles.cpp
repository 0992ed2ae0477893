// Reading and writing figure files: the FIG and PLO readers and the FIG writer plug in here.
#include <QFileInfo>

#include "document/GFigure.h"

void TGFigure::readFromFile(bool superimpose, const QString& fileName) {
  writeDebug(QStringLiteral("TGFigure.readFromFile(") + fileName + QLatin1Char(')'));
  const QString ext = QFileInfo(fileName).suffix().toUpper();
  if (ext == QLatin1String("FIG") || ext.isEmpty()) readFromFigFile(superimpose, fileName);
  else if (ext == QLatin1String("PLO")) readFromPloFile(superimpose, fileName);
}

void TGFigure::readFromFigFile(bool, const QString&) {}

void TGFigure::readFromPloFile(bool, const QString&) {}

bool TGFigure::saveToFigFile(const QString&) { return false; }
