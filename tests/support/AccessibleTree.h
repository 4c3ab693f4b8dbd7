#pragma once

#include <QAccessible>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace qel::test {

// The accessible objects of a window as a screen reader walks them: the window first, then each child's subtree in
// order.
std::vector<QAccessibleInterface *> accessibleTree(QWidget *window);

// An object a user presses: one of the suite's drawn buttons or clickable labels, or anything with a button or
// link role.
bool isButtonLike(QAccessibleInterface *object);

// What a screen reader user misses on a button-like object ("unnamed", "no button role", "named after its
// container", "no press action"), empty when nothing.
QString buttonFault(QAccessibleInterface *object);

// Every button-like object of the window with its fault, as "path: fault".
QStringList buttonFaults(QWidget *window);

// The button-like objects of the window, and the first of them with that name inside a container of that name
// (any container when it is empty).
std::vector<QAccessibleInterface *> accessibleButtons(QWidget *window);
QAccessibleInterface *findAccessibleButton(QWidget *window, const QString &name, const QString &container = {});

// What a screen reader user misses on the fields of a window (boxes a user types into, lists to choose from,
// sliders, spin boxes): each field must be named by its label, or by the name its window gives it where it has no
// label: "path: unnamed" for a field announced without a name (a bare "text", or a list box by its value), and a
// fault for a name other than its label's or its window's, or one that shows a caption's doubled ampersand.
QStringList fieldFaults(QWidget *window);

// What a screen reader user misses on a window itself: its role must be a window's or a dialog's (not a filler) and
// its name its title (its accessible name when it has no title); empty when nothing.
QString windowFault(QWidget *window);

// Runs the object's press action as a screen reader does; false when it has none.
bool pressAccessible(QAccessibleInterface *object);

} // namespace qel::test
