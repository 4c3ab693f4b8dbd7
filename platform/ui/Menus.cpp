#include "platform/ui/Menus.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace qel {

QAction *addMenuItem(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut)
{
    auto *item = menu->addAction(caption);
    item->setObjectName(name);
    if (!shortcut.isEmpty())
        item->setShortcut(shortcut);
    return item;
}

QMenu *addSubMenu(QWidget *parent, const QString &name, const QString &caption)
{
    auto *menu = new QMenu(caption, parent);
    menu->setObjectName(name);
    return menu;
}

QAction *addSeparator(QMenu *menu, const QString &name)
{
    auto *separator = menu->addSeparator();
    if (!name.isEmpty())
        separator->setObjectName(name);
    return separator;
}

QAction *findMenuItem(const QObject *root, const QString &name)
{
    return root->findChild<QAction *>(name);
}

QMenu *findMenu(const QObject *root, const QString &name)
{
    return root->findChild<QMenu *>(name);
}

void popupAtCursor(QMenu *menu)
{
    if (menu)
        menu->popup(QCursor::pos());
}

} // namespace qel
