// The figure's edit-all operations: one setting of every label, symbol or line of the items and
// of the clipboard list at once. The copies on the clipboard are restyled with the drawn objects,
// so that a later Paste has the new look.
#include "document/GFigure.h"
#include "objects/ClassNames.h"
#include "objects/GLabel.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"

template <class T, class F>
void TGFigure::forEachOfClass(const QString& className, F&& f) {
  for (const TObjectList* list : {items.get(), clipboard.get()}) {
    for (const auto& element : *list) {
      // The class-name text decides, as everywhere in the figure: a bitmap is no plain point.
      if (element && element->getClassName() == className) f(static_cast<T&>(*element));
    }
  }
}

void TGFigure::changeSymbolSizes(int step, int size) {
  forEachOfClass<TGSymbol>(kTGSymbol, [&](TGSymbol& s) { s.setSize(size != 0 ? size : s.getSize() + step); });
}

void TGFigure::changeLabelSizes(int step, int size) {
  forEachOfClass<TGLabel>(kTGLabel,
                          [&](TGLabel& l) { l.setFontSize(size != 0 ? size : l.getFontSize() + step); });
}

void TGFigure::setLabelsStyles(int styles) {
  forEachOfClass<TGLabel>(kTGLabel, [&](TGLabel& l) { l.setStyles(styles); });
}

void TGFigure::setLabelsAlignment(int alignment) {
  // The font keeps the alignment in a byte: a negative value would come back as another one.
  if (alignment < 0 || alignment > 2) return;
  forEachOfClass<TGLabel>(kTGLabel, [&](TGLabel& l) { l.setAlignment(alignment); });
}

void TGFigure::setLabelsFontName(const QString& fontName) {
  forEachOfClass<TGLabel>(kTGLabel, [&](TGLabel& l) { l.setFontName(fontName); });
}

void TGFigure::changeLineWidths(double width, double factor) {
  forEachOfClass<TGLine>(kTGLine, [&](TGLine& l) { l.setWidth(width != 0 ? width : factor * l.getWidth()); });
}

void TGFigure::setLinesOption(int option, bool flag) {
  if (option == 1) forEachOfClass<TGLine>(kTGLine, [&](TGLine& l) { l.setLocked(flag); });
  else if (option == 2) forEachOfClass<TGLine>(kTGLine, [&](TGLine& l) { l.setSymbolVisible(flag); });
}

void TGFigure::setLinesStyle(int style) {
  forEachOfClass<TGLine>(kTGLine, [&](TGLine& l) { l.setPenStyle(style); });
}

void TGFigure::setClassColor(const QString& className, TColor color) {
  if (className == kTGSymbol) forEachOfClass<TGSymbol>(kTGSymbol, [&](TGSymbol& s) { s.setColor(color); });
  else if (className == kTGLabel) forEachOfClass<TGLabel>(kTGLabel, [&](TGLabel& l) { l.setColor(color); });
  else if (className == kTGLine) forEachOfClass<TGLine>(kTGLine, [&](TGLine& l) { l.setColor(color); });
}
