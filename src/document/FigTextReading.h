#pragma once
// A FIG text read as the open figure's own file, before anything of the figure is touched: into a
// figure of its own, with every problem collected instead of shown, so that a text is applied
// only when all of it reads cleanly. The FIG text editor's Close and Save reads its text so, and
// the edit cycle then hands the figure read to TGFigure::replaceContentBy.

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

#include "document/GFigure.h"
#include "document/fig/FigReader.h"
#include "platform/Messages.h"

// A box the reading would have shown that is no problem of the text (a picture that cannot be
// read): shown once the text is applied, as opening the file would show it.
struct TFigTextMessage {
  TMsgKind kind;
  QString text;
};

struct TFigTextReading {
  std::unique_ptr<TGFigure> figure;         // the text read, with the settings of the figure
  std::vector<TFigReadProblem> problems;    // in the order of their lines; none: the text is clean
  std::vector<TFigTextMessage> messages;
  // The user cancelled the reading: nothing of it is to be applied, and nothing shown.
  bool cancelled = false;
  bool isClean() const { return problems.empty() && !cancelled; }
};

// The bytes of the FIG file of an edited text: one line of the file for each line of the text
// ('\n' between them), ended by CR LF as the writer ends them, in the code page; a character the
// code page cannot hold becomes "?".
QByteArray figTextBytes(const QString& text);

// The lines of the text that hold characters the code page cannot hold, one problem a line:
// "These characters cannot be kept in a FIG file: " and them; its code is the line's first six
// characters.
std::vector<TFigReadProblem> charactersProblems(const QString& text);

// Reads the text as a FIG file of the figure's name (relative bitmap names resolve beside the
// figure's file) into a new figure that has the figure's logo file, file type and big symbols.
// No box is shown: record errors, the stop after 2000 unrelated lines, characters outside the
// code page and any error box the reading raised are problems; other boxes are kept as messages.
// The reading reports its progress; a Cancel ends it as cancelled.
TFigTextReading readFigText(const QString& text, const TGFigure& like);

// "line N, CODE: text" ("line N: text" without a code, the text alone without a line).
QString problemText(const TFigReadProblem& problem);
// The one box of a text that is not applied: "The figure was not changed." and a line for each
// problem (the first twenty, then how many more).
QString notChangedText(const std::vector<TFigReadProblem>& problems);
