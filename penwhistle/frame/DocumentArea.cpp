/*
 * Holds the frame's MDI sub-windows and maps between them and the document windows they contain.
 * Hidden sub-windows are treated as closed, both when finding the active document and when listing
 * the documents that are open.
 */
#include "penwhistle/frame/DocumentArea.h"

#include "penwhistle/document/DocumentWindow.h"

#include <QMdiSubWindow>

namespace penwhistle {

DocumentArea::DocumentArea(QWidget *parent)
    : QMdiArea(parent)
{
    setObjectName(QStringLiteral("mdiArea"));
}

DocumentWindow *DocumentArea::ActiveForm() const
{
    QMdiSubWindow *window = currentSubWindow();
    // A current window that is hidden counts as none, so the search goes on to the history.
    if (window && window->isHidden())
        window = nullptr;
    if (!window) {
        // a closed window stays in the list until it is deleted
        const QList<QMdiSubWindow *> windows = subWindowList(QMdiArea::ActivationHistoryOrder);
        // The history runs from the first activated to the last, so walking it backwards finds the
        // most recently activated window that is still shown.
        for (auto it = windows.rbegin(); it != windows.rend() && !window; ++it) {
            if (!(*it)->isHidden())
                window = *it;
        }
    }
    return window ? qobject_cast<DocumentWindow *>(window->widget()) : nullptr;
}

QList<DocumentWindow *> DocumentArea::documentWindows() const
{
    QList<DocumentWindow *> documents;
    // Sub-windows holding something other than a DocumentWindow are skipped.
    for (QMdiSubWindow *window : subWindowList(QMdiArea::CreationOrder)) {
        if (auto *document = qobject_cast<DocumentWindow *>(window->widget()); document && !window->isHidden())
            documents << document;
    }
    return documents;
}

QMdiSubWindow *DocumentArea::subWindowOf(const DocumentWindow *document) const
{
    if (!document)
        return nullptr;
    // Hidden windows are searched too, so a closed window that has not been deleted is still
    // found.
    for (QMdiSubWindow *window : subWindowList()) {
        if (window->widget() == document)
            return window;
    }
    return nullptr;
}

void DocumentArea::activate(const DocumentWindow *document)
{
    if (QMdiSubWindow *window = subWindowOf(document))
        setActiveSubWindow(window);
}

} // namespace penwhistle
