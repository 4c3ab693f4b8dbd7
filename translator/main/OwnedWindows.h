#pragma once

#include "platform/ui/FormLayout.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace translator {

// A window without an owner still closes with the main window.
inline void closeWith(QWidget *mainWindow, QWidget *window)
{
    if (!window->parent())
        QObject::connect(mainWindow, &QObject::destroyed, window, [window] { delete window; });
}

// The window in the slot, made on first use and centred. Closing it unloads it; the next opening makes a new one.
template<typename W>
W *opened(QPointer<W> &slot, QWidget *mainWindow, const std::function<W *()> &make)
{
    if (!slot) {
        slot = make();
        slot->setAttribute(Qt::WA_DeleteOnClose);
        closeWith(mainWindow, slot);
        qel::centreOnScreen(slot);
    }
    return slot;
}

} // namespace translator
