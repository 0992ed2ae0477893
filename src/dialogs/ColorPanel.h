#pragma once
// Colour fields: a panel (any plain widget of a form, a QFrame in the .ui files) that shows its
// colour as its background and asks for another one when it is clicked.

#include <functional>

#include "platform/Types.h"

class QColor;
class QWidget;

// Shows the colour (0x00BBGGRR) as the panel's background and keeps it with the panel.
void setPanelColor(QWidget* panel, TColor color);
// The colour the panel shows; black for a panel never given one.
TColor panelColor(const QWidget* panel);
// Calls onClick when the panel is released under the left button while enabled.
void onPanelClick(QWidget* panel, std::function<void()> onClick);
// The QColor a panel paints for a colour value.
QColor panelQColor(TColor color);
