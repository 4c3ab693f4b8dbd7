/*
 * Builds the tray's hidden menus on the owning widget through the qel menu helpers and keeps the
 * returned menus and actions in public fields. Both objects are parented to the owner, so they
 * live as long as it does.
 */
#include "translator/tray/frmTray.h"

#include "platform/ui/Menus.h"

#include <QMenu>
#include <QWidget>

namespace translator {

namespace {

constexpr int ZoomStep = 10;
constexpr int ZoomLargest = 200;

} // namespace

frmTray::frmTray(QWidget *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("frmTray"));
    mfile = qel::addSubMenu(owner, QStringLiteral("mfile"), QStringLiteral("File"));
    mopen = qel::addMenuItem(mfile, QStringLiteral("mopen"), QStringLiteral("Open Translator"),
                             QKeySequence(Qt::CTRL | Qt::Key_C));
    qel::addSeparator(mfile);
    swtc = qel::addMenuItem(mfile, QStringLiteral("swtc"), QStringLiteral("Switch to Mini Mode "),
                            QKeySequence(Qt::CTRL | Qt::Key_M));
    qel::addSeparator(mfile);
    exit = qel::addMenuItem(mfile, QStringLiteral("exit"), QStringLiteral("Exit"), QKeySequence(Qt::CTRL | Qt::Key_E));

    mnuZoom = qel::addSubMenu(owner, QStringLiteral("mnuZoom"), QStringLiteral("Zoom"));
    // Steps by 10 up to 200, which gives twenty items, mnu10 to mnu200, captioned 10% to 200% and
    // stored in that order.
    for (int percent = ZoomStep; percent <= ZoomLargest; percent += ZoomStep)
        zoomItems.append(qel::addMenuItem(mnuZoom, QStringLiteral("mnu%1").arg(percent), QStringLiteral("%1%").arg(percent)));
}

mnuPop::mnuPop(QWidget *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("mnuPop"));
    trns = qel::addSubMenu(owner, QStringLiteral("trns"), QStringLiteral("Trans"));
}

} // namespace translator
