#pragma once
// The screen's pixels per inch: one process-wide setting, read by every width computation.
// The application sets it from the primary screen at start; tests fix it at 96.

#include <QChar>

int screenPixelsPerInch();
void setScreenPixelsPerInch(int ppi);

// The decimal separator for every conversion between numbers and text. The program uses "."
// for the whole run, whatever the locale.
QChar decimalSeparator();
void setDecimalSeparator(QChar c);
