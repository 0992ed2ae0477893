#pragma once
// Colour helpers: the text of the info dumps, red/green/blue decomposition and the 17-colour
// palette by which FIG and PLO files number colours.

#include <QString>

#include "platform/Types.h"

struct TRgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

TRgb colorToRgb(TColor color);
TColor rgbToColor(int r, int g, int b);
// "R:255 G:0 B:0"
QString colorText(TColor color);
// The palette entry for 1..16; any other index gives black.
TColor colorFromIndex(int index);
// The palette index of a colour: an exact entry, else the entry nearest as a plain integer.
int indexFromColor(TColor color);
// "True"/"False", as the rich label editor shows flags.
QString boolText(bool flag);
