#pragma once
// The class-name texts of the drawables (getClassName()), for the code that picks objects by the
// exact text rather than by type: the edit-all operations, the object tree and browser, the moves
// and scale changes.

#include <QString>

inline const QString kTGPoint = QStringLiteral("TGPoint");
inline const QString kTGFrame = QStringLiteral("TGFrame");
inline const QString kTGTernFrame = QStringLiteral("TGTernFrame");
inline const QString kTGRecipFrame = QStringLiteral("TGRecipFrame");
inline const QString kTGLabel = QStringLiteral("TGLabel");
inline const QString kTGSymbol = QStringLiteral("TGSymbol");
inline const QString kTGLine = QStringLiteral("TGLine");
inline const QString kTGBmp = QStringLiteral("TGBmp");

// The classes that stand at one position, a TGPoint under their own look: points, labels, symbols
// and bitmaps (lines have vertices; frames and rectangles have neither).
inline bool isPointLikeClass(const QString& cls) {
  return cls == kTGPoint || cls == kTGLabel || cls == kTGSymbol || cls == kTGBmp;
}
