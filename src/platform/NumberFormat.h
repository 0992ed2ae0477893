#pragma once
// Number format texts, as figures store them for tick numbers and tables ("#.#####;;0",
// "0.000000", "0.00E+00"). Every place that writes a number through a format text calls this
// one function, so that a stored figure reads the same everywhere.
//
// A format has up to three sections separated by ";": positive;negative;zero. An empty or
// missing negative section means the positive one with a leading "-"; an empty or missing zero
// section means the positive one. In a section:
//   "0"        a digit that is always shown
//   "#"        a digit that is shown only when significant ("#.##" writes 0.5 as ".5")
//   "."        the decimal point (the first one; it is left out when no decimal follows)
//   ","        anywhere before the decimal point: thousands grouped by three
//   "E+0" ...  scientific form ("E+", "E-", "e+", "e-" followed by "0"s, at least that many
//              exponent digits; "E-" writes a sign only for negative exponents)
//   '...' "..." text that stands as it is; any other character stands as it is too
//
// Rounding is decimal: the value is taken to 15 significant digits, then rounded half away from
// zero at the last place the section shows (0.35 with "0.0" is "0.4"). A value that rounds to
// zero there is written with the zero section and never with a minus sign. A value that is not
// finite gives an empty text.

#include <QString>
#include <QStringList>

QString formatFloat(const QString& format, double value);
// The sections of a format, split at ";" outside quoted text (one for a format without ";").
QStringList formatSections(const QString& format);
