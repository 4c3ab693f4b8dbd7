/*
 * Window menu handlers on the MDI DocumentArea. Opening the menu enables items from the active
 * sub-window's state and rebuilds the list of open windows. The state commands act on the active
 * document's QMdiSubWindow. Tiling and arranging icons take positions from tileRects and
 * iconPositions and apply them by index. The constructor adds the Ctrl+F6 shortcut for moving to
 * the next window.
 */
#include "penwhistle/frame/WindowArrangement.h"

#include "penwhistle/core/modMain.h"
#include "penwhistle/document/DocumentWindow.h"
#include "penwhistle/frame/DocumentArea.h"
#include "penwhistle/frame/FrameMenus.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Menus.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QShortcut>

namespace penwhistle {

namespace {

// The object-name prefix of the window list's items and separator; rebuilding finds and removes
// the old entries by it.
const QString WindowListName = QStringLiteral("mnuWindowList");

} // namespace

WindowArrangement::WindowArrangement(const FrameContext &frame)
    : m_frame(frame)
{
    // Ctrl+F6 moves to the next document window, as the window system's MDI key does
    DocumentArea &area = m_frame.documents;
    auto *nextWindow = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F6), &area);
    // The shortcut fires only while focus is inside the document area or one of its children.
    nextWindow->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(nextWindow, &QShortcut::activated, &area, &QMdiArea::activateNextSubWindow);
}

void WindowArrangement::mnuWindow_Click()
{
    const FrameMenus &menus = m_frame.menus;
    DocumentWindow *active = m_frame.documents.ActiveForm();
    const char *const documentItems[]
        = {"mnuWindowArrangeIcons", "mnuWindowCascade", "mnuWindowMinimize", "mnuWindowMinimizeAll",
            "mnuWindowTileHorizontal", "mnuWindowTileVertical", "mnuWindowRestoreDown", "mnuWindowRestoreUp"};
    // These items depend on there being an active document; the block below narrows three of them
    // by the window's state.
    for (const char *name : documentItems)
        menus.setItemEnabled(QString::fromLatin1(name), active != nullptr);
    // moving on needs somewhere to move to
    menus.setItemEnabled(QStringLiteral("mnuWindowNext"), m_frame.documents.documentWindows().size() >= 2);
    // Minimize turns off when the window is already minimised. Restore Down needs a minimised or
    // maximised window, and Restore Up turns off once the window is maximised.
    if (const QMdiSubWindow *window = m_frame.documents.subWindowOf(active)) {
        menus.setItemEnabled(QStringLiteral("mnuWindowMinimize"), !window->isMinimized());
        menus.setItemEnabled(QStringLiteral("mnuWindowRestoreDown"), window->isMinimized() || window->isMaximized());
        menus.setItemEnabled(QStringLiteral("mnuWindowRestoreUp"), !window->isMaximized());
    }
    fillWindowList();
}

void WindowArrangement::fillWindowList()
{
    // the window list: one item per open document, the active one checked
    QMenu *mnuWindow = m_frame.menus.menu(QStringLiteral("mnuWindow"));
    if (!mnuWindow)
        return;
    // The separator's name also starts with the prefix, so it goes too. Each name is cleared
    // because deleteLater keeps the object alive for a while, and the new items built just after
    // reuse the same names.
    for (QAction *item : mnuWindow->actions()) {
        if (item->objectName().startsWith(WindowListName)) {
            mnuWindow->removeAction(item);
            item->setObjectName(QString());
            item->deleteLater();
        }
    }
    const QList<DocumentWindow *> documents = m_frame.documents.documentWindows();
    // With no documents open, neither the separator nor any item is added.
    if (documents.isEmpty())
        return;
    const DocumentWindow *active = m_frame.documents.ActiveForm();
    qel::addSeparator(mnuWindow, WindowListName + QStringLiteral("Separator"));
    for (int i = 0; i < documents.size(); ++i) {
        DocumentWindow *document = documents[i];
        QAction *item = qel::addMenuItem(
            mnuWindow, qel::arrayName(WindowListName, i), windowListCaption(i, document->windowTitle()));
        item->setCheckable(true);
        item->setChecked(document == active);
        DocumentArea &area = m_frame.documents;
        // The QPointer turns null once the document is destroyed, and the null sub-window check
        // then makes a stale item do nothing.
        QObject::connect(item, &QAction::triggered, &area, [&area, target = QPointer<DocumentWindow>(document)] {
            QMdiSubWindow *window = area.subWindowOf(target);
            if (!window)
                return;
            // A minimised window is first brought back to normal and then activated.
            if (window->isMinimized())
                window->showNormal();
            area.setActiveSubWindow(window);
        });
    }
}

void WindowArrangement::setDocumentState(Qt::WindowState state)
{
    QMdiSubWindow *window = m_frame.documents.subWindowOf(m_frame.documents.ActiveForm());
    if (!window) {
        m_frame.frame.showNoWindowsNotice();
        return;
    }
    // WindowNoState, and any state other than these two, restores the window to normal.
    if (state == Qt::WindowMinimized)
        window->showMinimized();
    else if (state == Qt::WindowMaximized)
        window->showMaximized();
    else
        window->showNormal();
}

void WindowArrangement::mnuWindowRestoreDown_Click()
{
    setDocumentState(Qt::WindowNoState);
}

void WindowArrangement::mnuWindowRestoreUp_Click()
{
    setDocumentState(Qt::WindowMaximized);
}

void WindowArrangement::mnuWindowMinimize_Click()
{
    setDocumentState(Qt::WindowMinimized);
}

void WindowArrangement::mnuWindowMinimizeAll_Click()
{
    DocumentArea &area = m_frame.documents;
    if (!area.ActiveForm()) {
        m_frame.frame.showNoWindowsNotice();
        return;
    }
    // each document window by name, so that the result does not hang on which window the MDI area activates
    // next; while they go down, an activated window must not be maximised back up
    const bool maximiseOnActivation = !area.testOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // The option's earlier value is saved above and put back after the loop: the negation restores
    // exactly what testOption returned.
    area.setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    for (DocumentWindow *document : area.documentWindows()) {
        if (QMdiSubWindow *window = area.subWindowOf(document))
            window->showMinimized();
    }
    area.setOption(QMdiArea::DontMaximizeSubWindowOnActivation, !maximiseOnActivation);
}

void WindowArrangement::mnuWindowNext_Click()
{
    DocumentWindow *document = m_frame.documents.ActiveForm();
    if (!document) {
        m_frame.frame.showNoWindowsNotice();
        return;
    }
    document->rtfText->setFocus();
    m_frame.documents.activateNextSubWindow();
}

void WindowArrangement::mnuWindowCascade_Click()
{
    // Without a document Cascade does nothing and shows no notice, unlike the state commands.
    if (m_frame.documents.ActiveForm())
        m_frame.documents.cascadeSubWindows();
}

void WindowArrangement::tileDocuments(TileDirection direction)
{
    DocumentArea &area = m_frame.documents;
    if (!area.ActiveForm())
        return;
    // minimised windows keep their place at the bottom
    QList<QMdiSubWindow *> windows;
    for (DocumentWindow *document : area.documentWindows()) {
        if (QMdiSubWindow *window = area.subWindowOf(document); window && !window->isMinimized())
            windows << window;
    }
    // The places are matched to the windows by index: tileRects is given the count of
    // non-minimised windows and the viewport's rectangle.
    const QList<QRect> places = tileRects(int(windows.size()), area.viewport()->rect(), direction);
    for (int i = 0; i < windows.size(); ++i) {
        // A maximised window would keep filling the area, so it is restored to normal before its
        // geometry is set.
        if (windows[i]->isMaximized())
            windows[i]->showNormal();
        windows[i]->setGeometry(places[i]);
    }
}

void WindowArrangement::mnuWindowTileHorizontal_Click()
{
    tileDocuments(TileDirection::Horizontal);
}

void WindowArrangement::mnuWindowTileVertical_Click()
{
    tileDocuments(TileDirection::Vertical);
}

void WindowArrangement::mnuWindowArrangeIcons_Click()
{
    DocumentArea &area = m_frame.documents;
    if (!area.ActiveForm())
        return;
    QList<QMdiSubWindow *> icons;
    QSize iconSize;
    for (DocumentWindow *document : area.documentWindows()) {
        if (QMdiSubWindow *window = area.subWindowOf(document); window && window->isMinimized()) {
            icons << window;
            // The cell size is the largest width and height among the minimised windows: 160x30
            // and 200x25 give 200x30, so every icon fits one cell.
            iconSize = iconSize.expandedTo(window->size());
        }
    }
    // The positions come back in the same order as icons and are applied by index.
    const QList<QPoint> places = iconPositions(int(icons.size()), iconSize, area.viewport()->rect());
    for (int i = 0; i < icons.size(); ++i)
        icons[i]->move(places[i]);
}

} // namespace penwhistle
