/*
 * Holds the process-wide resolution and decimal separator; a resolution of zero or less leaves the
 * previous one in force.
 */
#include "platform/Screen.h"

namespace {
int g_screenPpi = 96;
QChar g_decimalSeparator = QLatin1Char('.');
}  // namespace

int screenPixelsPerInch() { return g_screenPpi; }
void setScreenPixelsPerInch(int ppi) {
  if (ppi > 0) g_screenPpi = ppi;
}

QChar decimalSeparator() { return g_decimalSeparator; }
void setDecimalSeparator(QChar c) { g_decimalSeparator = c; }
