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

// Runs the object's press action as a screen reader does; false when it has none.
bool pressAccessible(QAccessibleInterface *object);

} // namespace qel::test
