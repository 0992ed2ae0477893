#pragma once
// What the editing commands do with an object dialog's answer, the main window's Edit and the
// object browser alike: the caller's object takes the settings handed back and stays the
// caller's, and the further lines a line dialog hands back join the figure.

#include <functional>
#include <memory>
#include <vector>

#include "dialogs/DialogSeams.h"
#include "objects/GDraw.h"

class TGLine;

// The object takes the settings a dialog handed back but stays the caller's: its owner and its
// canvas are kept.
template <class T>
void takeSettings(T& object, const T& returned) {
  TObject* mother = object.getMother();
  TCanvas* target = object.getTarget();
  object.assign(&returned);
  object.setMother(mother);
  object.setTarget(target);
}

// After OK: the line takes the first line handed back, and every further one is handed to add
// as a stored, visible line (the figure's addItem copies it). Answers what add answered for each,
// in order; nothing when the dialog was cancelled or handed back no line.
std::vector<TGDraw*> takeLineAnswer(TGLine& line, const TLineDialogAnswer& answer,
                                    const std::function<TGDraw*(const TGLine&)>& add);
