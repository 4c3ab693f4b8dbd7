#pragma once

#include "platform/core/Twips.h"

#include <QFont>
#include <QString>
#include <QWidget>


namespace qel {

// Places a control in its container from its stored twips rectangle.
void placeTwips(QWidget *control, const TwipsRect &rect);

// A new control of type T in parent, named as the program names it and placed from its twips rectangle.
template<typename T>
T *placedControl(QWidget *parent, const QString &name, const TwipsRect &place)
{
    auto *control = new T(parent);
    control->setObjectName(name);
    placeTwips(control, place);
    return control;
}

// A window's client size from its twips size.
void resizeTwips(QWidget *window, int widthTwips, int heightTwips);

// Shows a window, or brings it to the front when it is already shown.
void showOrRaise(QWidget *window);

// Moves a window to the centre of the screen it is on.
void centreOnScreen(QWidget *window);

// The object name of element index of a control array: "lblStatus(0)".
QString arrayName(const QString &name, int index);

// A control's font as a form stores it: family, size in points, bold or not.
QFont formFont(const QString &family, double points, bool bold = false);

} // namespace qel
