#pragma once
// The FIG file's text rules on top of its code page (platform/CodePage.h): what a free text or a
// kept raw line becomes so that it reads back as one record.

#include <QString>

#include "platform/CodePage.h"

// The text as it will read back from a file: characters outside the code page become "?", and
// line ends and other control characters (but the tab) become blanks so that a text never splits its record.
// Writers pass every free text through it before they measure or write it.
QString figSafeText(const QString& text);
// The same for a raw line kept as it was read (a phase-diagram line): only line ends become
// blanks, every other character stays.
QString figSafeLine(const QString& text);
// A label text for the records whose reader trims the text and drops one pair of enclosing
// double quotes (041LAB, 051LAB, 401LGT, 401LGI): made safe, and put in quotes exactly when
// reading it bare would change it, so that blanks at its ends and its own quotes survive.
QString figLabelText(const QString& text);
