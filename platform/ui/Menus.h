#pragma once

#include <QKeySequence>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QObject;
class QWidget;

namespace qel {

// A menu item named as the program names it, so that code and tests find it by name.
QAction *addMenuItem(QMenu *menu, const QString &name, const QString &caption,
                     const QKeySequence &shortcut = {});
QMenu *addSubMenu(QWidget *parent, const QString &name, const QString &caption);
QAction *addSeparator(QMenu *menu, const QString &name = {});

QAction *findMenuItem(const QObject *root, const QString &name);
QMenu *findMenu(const QObject *root, const QString &name);

// Pops a menu up under a button (above it where the screen has no room below), for a press by mouse, key or an
// assistive technology alike; it stays until the user chooses an item or dismisses it.
void popupUnder(QMenu *menu, QWidget *button);

// Marks the menu bar's current title while the bar holds the keyboard with no menu open (after Alt+letter and Esc,
// or Esc out of a menu opened by the mouse), so the user sees where the next keys go and that Esc gives them back.
void markKeyboardTitle(QMenuBar *bar);

} // namespace qel
