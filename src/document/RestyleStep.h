#pragma once
// The undo step of the edit-all commands (Edit > All): the look of every label, symbol or line
// that one command changed, in the items and on the clipboard.
//
// For each object it changed the step keeps only the look it does not show (the settings the
// edit-all operations touch: a label's font name, size, colour, styles and alignment; a symbol's
// size and colour; a line's width, pen style, colour, lock and symbol switch), the one before
// while the step is done and the one after while it is undone. Undo and redo exchange them with
// the objects' own, in place: nothing is copied or moved, so the steps around it keep finding
// their objects.
//
// Items are found again by their slot and identity. The clipboard can be replaced by Copy and Cut
// without a step of their own, so its part is exchanged only while the clipboard still holds
// exactly the looks the step left there; otherwise it is left as it is.

#include <QString>

#include <functional>
#include <memory>

#include "document/UndoHistory.h"

class TGFigure;

// Runs change, which may alter the elements of the class (the class-name text "TGLabel",
// "TGSymbol" or "TGLine") in the figure's items and clipboard, and answers the step, named
// stepName, that takes it back. None when the change altered nothing (or the class is none of
// the three); the change is made either way. The history is not touched: the caller records it.
std::unique_ptr<TUndoStep> restyleRecorded(TGFigure& figure, const QString& stepName, const QString& className,
                                           const std::function<void()>& change);
