#pragma once
// The class-name texts of the drawables (getClassName()), for the code that picks objects by the
// exact text rather than by type: the edit-all operations, the object tree and browser.

#include <QString>

inline const QString kTGFrame = QStringLiteral("TGFrame");
inline const QString kTGTernFrame = QStringLiteral("TGTernFrame");
inline const QString kTGRecipFrame = QStringLiteral("TGRecipFrame");
inline const QString kTGLabel = QStringLiteral("TGLabel");
inline const QString kTGSymbol = QStringLiteral("TGSymbol");
inline const QString kTGLine = QStringLiteral("TGLine");
inline const QString kTGBmp = QStringLiteral("TGBmp");
