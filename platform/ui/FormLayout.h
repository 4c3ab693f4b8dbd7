#pragma once

#include "platform/core/Twips.h"

#include <QFont>
#include <QString>
#include <QWidget>
#include <initializer_list>

class QMainWindow;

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

// A main window's size from the twips size of the area its controls lie in, with its menu bar added above that
// area, so that the controls placed to the form's height are not hidden under the menu bar.
void resizeTwipsBelowMenu(QMainWindow *window, int widthTwips, int heightTwips);

// The border a form is drawn with, which decides how much of its stored outer size is frame and caption.
enum class FormBorder { FixedToolWindow, SizableToolWindow, Fixed, Sizable };

// The twips of a form's stored outer size that its frame and caption take: both side borders in width, the caption
// and the top and bottom borders in height.
TwipsSize frameTwips(FormBorder border);

// A form's client size from its stored outer size, grown where a control reaches past it so that every control
// shows whole, with margin twips below and to the right of the lowest and rightmost one.
TwipsSize clientTwips(
    TwipsSize outer, FormBorder border, std::initializer_list<TwipsRect> controls = {}, int margin = 0);

// Shows a window, or brings it to the front when it is already shown.
void showOrRaise(QWidget *window);

// Where a window stands on a screen's available area, given its frame (the window with its title bar and borders)
// and the smallest size its frame may take: centred on the area; a window larger than the area shrinks as far as it
// may towards the area's size and stands with its top-left corner in the area, so that no part of it that could be
// seen lies off the screen's top or left.
QRect screenPlace(const QRect &frame, const QSize &smallest, const QRect &available);

// Moves a window to the centre of the screen it is on; one larger than the screen's available area is sized down
// where it may and placed with its top-left corner on the screen (screenPlace).
void centreOnScreen(QWidget *window);

// A window's frame moved, as little as it takes, to lie inside the area: its title bar never leaves the screen.
QRect keptInside(QRect frame, const QRect &area);

// Esc closes the window while it is active, as it closes a dialog.
void closeOnEscape(QWidget *window);

// The object name of element index of a control array: "lblStatus(0)".
QString arrayName(const QString &name, int index);

// A control's font as a form stores it: family, size in points, bold or not.
QFont formFont(const QString &family, double points, bool bold = false);

} // namespace qel
