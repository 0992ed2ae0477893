#pragma once
// Message boxes behind one interface. The main window installs boxes that a person answers;
// the command line and the tests install a script that records each text and gives the answer.

#include <QString>

enum class TMsgKind { Error, Warning, Information, Confirmation };
enum class TMsgButtons { OK, YesNoCancel, OKCancel, YesNo, Yes };
enum class TMsgAnswer { OK, Cancel, Yes, No };

class TMessageBoxes {
 public:
  virtual ~TMessageBoxes() = default;
  virtual TMsgAnswer show(TMsgKind kind, const QString& text, TMsgButtons buttons) = 0;
};

// The process-wide message service. Without an installed one, every box is written to standard
// error and answered with its first button (OK or Yes).
TMessageBoxes& messageBoxes();
// Installs boxes (not owned); nullptr goes back to the standard-error default. Returns the
// previous installation so that a scope can restore it.
TMessageBoxes* installMessageBoxes(TMessageBoxes* boxes);

// The answer of a box whose questions (Yes/No, Yes/No/Cancel) take `question` and whose other
// boxes take their first button (OK, or Yes): what the boxes that nobody answers give.
TMsgAnswer answerFor(TMsgButtons buttons, TMsgAnswer question);

// Shorthands used across the model.
void showError(const QString& text);
void showWarning(const QString& text);
void showInformation(const QString& text);
TMsgAnswer askQuestion(const QString& text, TMsgButtons buttons);

// Asks before a save writes over a file: "NAME already exists.\r\nDo you want to replace it?"
// with Yes and No, NAME being `shownName` as the caller shows the file. True for Yes.
bool confirmReplace(const QString& shownName);
