/*
 * Helpers that dialogs share to find their document and to look, open and sit the same way.
 * documentForDialog tells the user through the frame when there is no active document, or when it
 * has no rtfText, and then returns nullptr, so callers must stop on nullptr. The placement helpers
 * ignore a null window.
 */
#include "penwhistle/dialogs/DialogPlacement.h"

#include "penwhistle/core/FrameServices.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/document/DocumentWindow.h"
#include "platform/core/Twips.h"
#include "platform/ui/AccessibleControls.h"
#include "platform/ui/FormColours.h"
#include "platform/ui/FormLayout.h"

#include <QFont>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace penwhistle {

DocumentWindow *documentForDialog(modMain &core, FrameServices &frame)
{
    DocumentWindow *document = frame.ActiveForm();
    if (!document || !document->rtfText) {
        frame.showNoWindowsNotice();
        return nullptr;
    }
    return document;
}

void dressDialog(QWidget &window)
{
    qel::exposeAccessibleControl(&window);
    qel::setOwnGround(&window, Qt::white);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    window.setFont(font);
}

void showModal(QWidget *window)
{
    // The window is deleted when it closes, so callers must not keep its pointer after that.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
}

void centreOnOwner(QWidget *window, const QWidget *owner)
{
    if (!window)
        return;
    // A hidden or absent owner centres the window on the screen instead.
    if (!owner || !owner->isVisible()) {
        qel::centreOnScreen(window);
        return;
    }
    QRect frame = window->frameGeometry();
    // Frame geometry includes the title bar; keptInside then pulls the window back into the
    // screen's available area.
    frame.moveCenter(owner->frameGeometry().center());
    if (const QScreen *screen = owner->screen())
        frame = qel::keptInside(frame, screen->availableGeometry());
    window->move(frame.topLeft());
}

void moveToScreenTwips(QWidget *window, int leftTwips, int topTwips)
{
    // A null window is ignored; twips become pixels through qel::twipsToPixels.
    if (window)
        window->move(qel::twipsToPixels(leftTwips), qel::twipsToPixels(topTwips));
}

} // namespace penwhistle
