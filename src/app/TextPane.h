#pragma once
// What the debug window and the info window share: a text box of coloured lines, saved as plain
// or rich text and printed. Qt writes no RTF, so rtfText writes it: one font, a colour table and
// a paragraph a line, which word processors read with the colours.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "platform/Types.h"

class QPlainTextEdit;
class QTextDocument;
class QWidget;

struct TTextLine {
  TColor color = clBlack;
  QString text;
};

struct TRtfLook {
  QString fontName = QStringLiteral("Courier New");
  int fontPixels = 15;  // at 96 pixels per inch, as the window shows it
  std::optional<TColor> background;
};

// RTF: font table, colour table of the colours used (in their order of first use), a paragraph a
// line in its colour, on the background when one is given. Characters outside ASCII as \uN.
QByteArray rtfText(const std::vector<TTextLine>& lines, const TRtfLook& look);

// Plain text: the lines joined by "\n", with a final "\n" after a last line.
QByteArray plainText(const std::vector<TTextLine>& lines);

// The document's lines, each in the colour of its first character (fallback when it has none).
std::vector<TTextLine> documentLines(const QTextDocument& document, TColor fallback);

// Appends lines at the end of the box in one edit, each in its colour.
void appendTextLines(QPlainTextEdit& edit, const std::vector<TTextLine>& lines);

// The save flow of both windows: the save picker with the request, the extension of the chosen
// filter added to a name that has none, the question before a file is replaced (No asks again),
// then the bytes the window makes for the filter, written whole. A failure shows
// "Cannot write file ..." with the system's reason; the window's text stays as it was.
// extensions: one a filter, in filter order ("txt", "rtf", "" for a filter that adds none).
// Answers the file written, or nothing.
std::optional<QString> saveTextFile(QWidget* parent, const QString& title, const QStringList& filters,
                                    const QStringList& extensions, const QString& initialName,
                                    const std::function<QByteArray(int filterIndex)>& bytesFor);

// The print flow: the print picker, then the document as one job named `title`; the copies asked
// for go to the printer with the job, never one job a copy. A printer failure shows
// "Unable to print\r\n" + its reason. False when nothing was printed.
bool printTextDocument(QWidget* parent, const QTextDocument& document, const QString& title);
