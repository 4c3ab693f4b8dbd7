// The View menu (bars, view modes, ruler, RTF code), the Window menu (window states, arranging, the window list)
// and the live word count.
#include "penwhistle/core/DocumentHelpers.h"
#include "penwhistle/core/StringIds.h"
#include "penwhistle/dialogs/frmRTFCode.h"
#include "penwhistle/frame/frmMain.h"
#include "penwhistle/document/modPrint.h"
#include "platform/core/Twips.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Menus.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <algorithm>

namespace penwhistle {

namespace {

// In twips: mnuViewRuler_Click converts it with qel::twipsToPixels when the ruler is shown, and a
// hidden ruler gets height 0.
constexpr int RulerHeight = 303;
constexpr int WordsSuffix = 1177; // " words"
// Bounds the mode items built in createViewMenu, the range check in mnuViewMode_Click and the
// marking loop in checkViewMode.
constexpr int ViewModeCount = 3;
constexpr int MaxNumberedWindow = 9; // the window list gives the first nine an access key
// Prefix of the generated window-list items and their separator; mnuWindow_Click removes every
// Window action whose name starts with it, so fixed Window items must not use it.
const QString WindowListName = QStringLiteral("mnuWindowList");
const QString Unspecified = QStringLiteral("[unspecified]");

// Finds the ruler by its object name among the window's children; a null document or one without a
// "pctRuler" child gives nullptr, which callers treat as no ruler.
QWidget *rulerOf(const DocumentWindow *document)
{
    return document ? document->findChild<QWidget *>(QStringLiteral("pctRuler")) : nullptr;
}

// Strips of a length shared out over count windows, starting at start: every strip is at least one pixel.
std::vector<std::pair<int, int>> strips(int count, int start, int length)
{
    std::vector<std::pair<int, int>> result;
    for (int i = 0; i < count; ++i) {
        // Each boundary comes from the cumulative share, in 64 bits so length * i cannot overflow,
        // and rounding never piles up: count 3, start 0, length 10 gives (0,3), (3,3), (6,4),
        // covering the length exactly.
        const int from = start + int(std::int64_t(length) * i / count);
        const int to = start + int(std::int64_t(length) * (i + 1) / count);
        // When length is smaller than count a strip would be empty and is widened to 1, e.g. count
        // 3, length 2 gives (0,1), (0,1), (1,1).
        result.emplace_back(from, std::max(to - from, 1));
    }
    return result;
}

} // namespace

// Horizontal stacks full-width strips from top to bottom, Vertical lays full-height strips from
// left to right; a count of zero or less gives an empty list.
QList<QRect> tileRects(int count, const QRect &area, TileDirection direction)
{
    QList<QRect> places;
    if (count <= 0)
        return places;
    if (direction == TileDirection::Horizontal) {
        for (const auto &[top, height] : strips(count, area.top(), area.height()))
            places << QRect(area.left(), top, area.width(), height);
    } else {
        for (const auto &[left, width] : strips(count, area.left(), area.width()))
            places << QRect(left, area.top(), width, area.height());
    }
    return places;
}

// Fills rows from the bottom-left corner upward: an area at (0,0) sized 250x400 with 100x30 icons
// gives two per row, at (0,370), (100,370), then (0,340).
QList<QPoint> iconPositions(int count, const QSize &iconSize, const QRect &area)
{
    QList<QPoint> places;
    // An empty icon size is clamped to 1 so the division below never divides by zero.
    const int width = std::max(iconSize.width(), 1);
    const int height = std::max(iconSize.height(), 1);
    // At least one per row, so an area narrower than one icon stacks the icons in a single column.
    const int perRow = std::max(area.width() / width, 1);
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int column = i % perRow;
        places << QPoint(area.left() + column * width, area.bottom() + 1 - (row + 1) * height);
    }
    return places;
}

void frmMain::createViewMenu()
{
    // Qt flips a check item before its handler runs; the handlers set every mark themselves, so the flip is undone
    const auto checkItem = [this](QMenu *menu, const QString &name, const QString &caption, auto handler) {
        QAction *item = qel::addMenuItem(menu, name, caption);
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [item, handler](bool checked) {
            item->setChecked(!checked);
            handler();
        });
        return item;
    };
    // The four bars start shown, so their items start checked; mnuView_Click later reads the marks
    // again from the widgets.
    checkItem(mnuView, QStringLiteral("mnuViewToolbar"), QStringLiteral("&Toolbar"), [this] {
        mnuViewToolbar_Click();
    })->setChecked(true);
    checkItem(mnuView, QStringLiteral("mnuViewFormatBar"), QStringLiteral("&Format Bar"), [this] {
        mnuViewFormatBar_Click();
    })->setChecked(true);
    checkItem(mnuView, QStringLiteral("mnuViewAccentsBar"), QStringLiteral("&Symbol Bar"), [this] {
        mnuViewAccentsBar_Click();
    })->setChecked(true);
    checkItem(mnuView, QStringLiteral("mnuViewStatusBar"), QStringLiteral("Status &Bar"), [this] {
        mnuViewStatusBar_Click();
    })->setChecked(true);
    qel::addSeparator(mnuView);

    QMenu *mnuViewRTF = qel::addSubMenu(mnuView, QStringLiteral("mnuViewRTF"), QStringLiteral("1064"));
    mnuView->addMenu(mnuViewRTF);
    const char *const codeCaptions[] = {"1065", "1066"};
    // The index names each item through qel::arrayName and is handed on to frmRTFCode::showFor.
    for (int i = 0; i < 2; ++i) {
        QAction *item = qel::addMenuItem(
            mnuViewRTF, qel::arrayName(QStringLiteral("mnuViewRTFCode"), i), QString::fromLatin1(codeCaptions[i]));
        connect(item, &QAction::triggered, this, [this, i] { mnuViewRTFCode_Click(i); });
    }
    qel::addSeparator(mnuView);

    const char *const modeCaptions[ViewModeCount] = {"1067", "1068", "1069"};
    // Each mode item carries its index, which mnuViewMode_Click compares with ViewMode::PrintView
    // and ViewMode::WordWrap and checkViewMode finds again by the same arrayName.
    for (int i = 0; i < ViewModeCount; ++i) {
        checkItem(mnuView, qel::arrayName(QStringLiteral("mnuViewMode"), i), QString::fromLatin1(modeCaptions[i]),
            [this, i] { mnuViewMode_Click(i); });
    }
    qel::addSeparator(mnuView);
    checkItem(mnuView, QStringLiteral("mnuViewRuler"), QStringLiteral("&Ruler"), [this] {
        mnuViewRuler_Click();
    })->setChecked(true);

    // Marks and enabled states are worked out afresh each time the menu opens instead of being
    // tracked as things change.
    connect(mnuView, &QMenu::aboutToShow, this, &frmMain::mnuView_Click);
}

void frmMain::createWindowMenu()
{
    addMenuItems(mnuWindow, {
        {"mnuWindowRestoreDown", "Restore &Down", {}, &frmMain::mnuWindowRestoreDown_Click},
        {"mnuWindowRestoreUp", "Restore &Up", {}, &frmMain::mnuWindowRestoreUp_Click},
        {"mnuWindowMinimize", "&Minimize", {}, &frmMain::mnuWindowMinimize_Click},
        {"mnuWindowMinimizeAll", "Minimize &All", {}, &frmMain::mnuWindowMinimizeAll_Click},
        {"mnuWindowNext", "&Next", {}, &frmMain::mnuWindowNext_Click},
        {nullptr, nullptr, {}, nullptr},
        {"mnuWindowCascade", "&Cascade", QKeySequence(Qt::CTRL | Qt::Key_F11), &frmMain::mnuWindowCascade_Click},
        {"mnuWindowTileHorizontal", "Tile &Horizontal", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F7),
            &frmMain::mnuWindowTileHorizontal_Click},
        {"mnuWindowTileVertical", "Tile &Vertical", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F8),
            &frmMain::mnuWindowTileVertical_Click},
        {"mnuWindowArrangeIcons", "&Arrange Icons", QKeySequence(Qt::CTRL | Qt::Key_F9),
            &frmMain::mnuWindowArrangeIcons_Click},
    });
    connect(mnuWindow, &QMenu::aboutToShow, this, &frmMain::mnuWindow_Click);

    // Ctrl+F6 moves to the next document window, as the window system's MDI key does
    auto *nextWindow = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F6), mdiArea);
    // The key works only while focus is inside the MDI area or one of its children.
    nextWindow->setContext(Qt::WidgetWithChildrenShortcut);
    connect(nextWindow, &QShortcut::activated, mdiArea, &QMdiArea::activateNextSubWindow);
}

// Searches the MDI area's sub-windows for the one holding the document; a null document or one not
// in the area gives nullptr.
QMdiSubWindow *frmMain::subWindowOf(const DocumentWindow *document) const
{
    if (!document)
        return nullptr;
    for (QMdiSubWindow *window : mdiArea->subWindowList()) {
        if (window->widget() == document)
            return window;
    }
    return nullptr;
}

// ---- View menu ----

void frmMain::mnuView_Click()
{
    const auto check = [this](const char *name, bool checked) {
        if (QAction *item = menuItem(QString::fromLatin1(name)))
            item->setChecked(checked);
    };
    // isHidden reflects only the bar's own setting, so a bar still counts as shown while the main
    // window itself is minimised.
    check("mnuViewToolbar", !pctToolbar->isHidden());
    check("mnuViewFormatBar", !pctFormat->isHidden());
    check("mnuViewAccentsBar", !pctSymbols->isHidden());
    check("mnuViewStatusBar", !pctStatus->isHidden());
    if (DocumentWindow *document = ActiveForm()) {
        checkViewMode(document->btViewMode);
        const QWidget *ruler = rulerOf(document);
        check("mnuViewRuler", ruler && !ruler->isHidden());
    } else {
        // the view mode marks stay as they were, greyed with the other document items
        check("mnuViewRuler", false);
    }
    EnableDocumentMenus();
}

void frmMain::toggleBar(QWidget *bar, const char *itemName)
{
    // The new visibility is the opposite of the current hidden state, and the same value becomes
    // the mark, so bar and item agree after every click.
    const bool shown = bar->isHidden();
    bar->setVisible(shown);
    if (QAction *item = menuItem(QString::fromLatin1(itemName)))
        item->setChecked(shown);
}

void frmMain::mnuViewToolbar_Click()
{
    toggleBar(pctToolbar, "mnuViewToolbar");
}

void frmMain::mnuViewFormatBar_Click()
{
    toggleBar(pctFormat, "mnuViewFormatBar");
}

void frmMain::mnuViewAccentsBar_Click()
{
    toggleBar(pctSymbols, "mnuViewAccentsBar");
}

void frmMain::mnuViewStatusBar_Click()
{
    toggleBar(pctStatus, "mnuViewStatusBar");
}

void frmMain::mnuViewRTFCode_Click(int Index)
{
    frmRTFCode::showFor(m_core, *this, Index);
}

// Checks just the item whose index matches; an index outside 0 to ViewModeCount - 1 leaves all of
// them unchecked.
void frmMain::checkViewMode(int index)
{
    for (int i = 0; i < ViewModeCount; ++i) {
        if (QAction *item = menuItem(qel::arrayName(QStringLiteral("mnuViewMode"), i)))
            item->setChecked(i == index);
    }
}

void frmMain::mnuViewMode_Click(int Index)
{
    DocumentWindow *document = ActiveForm();
    if (!document) {
        ShowNoWindowsNotice();
        return;
    }
    // An index out of range is ignored without a notice, unlike a missing document.
    if (Index < 0 || Index >= ViewModeCount)
        return;
    QWidget *ruler = rulerOf(document);
    if (ruler)
        ruler->update();
    qel::RichTextBox &box = *document->rtfText;
    // Print View fits the text box to the printer page with the document's four margins; lineWidth
    // and pageHeight come back from MatchPrinter but are not used here. Word Wrap wraps at the
    // window, the remaining mode does not wrap.
    if (Index == ViewMode::PrintView) {
        std::int32_t lineWidth = 0;
        std::int32_t pageHeight = 0;
        if (const qel::Status failed = MatchPrinter(m_core, box, document->lngLeftMargin, document->lngRightMargin,
                document->lngTopMargin, document->lngBottomMargin, lineWidth, pageHeight)) {
            // Returning here, before btViewMode and the marks change, leaves the document reported
            // in its old mode.
            m_core.HandleError(QStringLiteral("setting view mode"), Unspecified, *failed);
            return;
        }
    } else {
        box.setTargetDevice(Index == ViewMode::WordWrap ? qel::TargetDevice::Window : qel::TargetDevice::NoWrap);
    }
    // Stored only once the device change has worked, so UpdatePrint lays the document out for the
    // new mode.
    document->btViewMode = static_cast<std::uint8_t>(Index);
    checkViewMode(Index);
    if (ruler)
        ruler->update();
    if (const qel::Status failed = document->UpdatePrint()) {
        m_core.HandleError(QStringLiteral("setting view mode"), Unspecified, *failed);
        return;
    }
    // Reached only when UpdatePrint succeeds; on failure btViewMode and the marks have already
    // changed.
    document->rtfText_SelChange();
}

void frmMain::mnuViewRuler_Click()
{
    // without a document there is nothing to show or hide, and nothing is said
    DocumentWindow *document = ActiveForm();
    QWidget *ruler = rulerOf(document);
    if (!ruler)
        return;
    // Same toggle as toggleBar, but the height changes with it: zero when hidden, RulerHeight in
    // pixels when shown.
    const bool shown = ruler->isHidden();
    ruler->setVisible(shown);
    ruler->resize(ruler->width(), shown ? qel::twipsToPixels(RulerHeight) : 0);
    if (QAction *item = menuItem(QStringLiteral("mnuViewRuler")))
        item->setChecked(shown);
    // a failed re-layout leaves the text where it was; the ruler has already changed
    static_cast<void>(document->UpdatePrint());
}

// ---- Window menu ----

void frmMain::mnuWindow_Click()
{
    const auto enable = [this](const char *name, bool enabled) {
        if (QAction *item = menuItem(QString::fromLatin1(name)))
            item->setEnabled(enabled);
    };
    // Every document item is first enabled just when a document is active; the checks below then
    // narrow three of them by the active window's state.
    DocumentWindow *active = ActiveForm();
    const char *const documentItems[]
        = {"mnuWindowArrangeIcons", "mnuWindowCascade", "mnuWindowMinimize", "mnuWindowMinimizeAll",
            "mnuWindowTileHorizontal", "mnuWindowTileVertical", "mnuWindowRestoreDown", "mnuWindowRestoreUp"};
    for (const char *name : documentItems)
        enable(name, active != nullptr);
    const QList<DocumentWindow *> documents = documentWindows();
    // moving on needs somewhere to move to
    enable("mnuWindowNext", documents.size() >= 2);
    // A maximised window enables Minimize and Restore Down but not Restore Up; a minimised one
    // enables Restore Down and Restore Up but not Minimize.
    if (const QMdiSubWindow *window = subWindowOf(active)) {
        enable("mnuWindowMinimize", !window->isMinimized());
        enable("mnuWindowRestoreDown", window->isMinimized() || window->isMaximized());
        enable("mnuWindowRestoreUp", !window->isMaximized());
    }

    // the window list: one item per open document, the active one checked
    for (QAction *item : mnuWindow->actions()) {
        // The old item is also renamed, so while it waits for deleteLater it no longer carries a
        // list name.
        if (item->objectName().startsWith(WindowListName)) {
            mnuWindow->removeAction(item);
            item->setObjectName(QString());
            item->deleteLater();
        }
    }
    // With no documents neither the separator nor any list item is added.
    if (documents.isEmpty())
        return;
    // The separator's name begins with the same prefix, so the next rebuild removes it as well.
    qel::addSeparator(mnuWindow, WindowListName + QStringLiteral("Separator"));
    for (int i = 0; i < documents.size(); ++i) {
        DocumentWindow *document = documents[i];
        QString title = document->windowTitle();
        // Doubling "&" makes Qt show it literally instead of taking the next letter as an access
        // key.
        title.replace(u'&', QStringLiteral("&&"));
        const QString number = QString::number(i + 1);
        // The first nine get "&1" to "&9" as access keys; from the tenth on the number is plain,
        // e.g. index 9 gives "10 Title".
        const QString caption = (i < MaxNumberedWindow ? u'&' + number : number) + u' ' + title;
        QAction *item = qel::addMenuItem(mnuWindow, qel::arrayName(WindowListName, i), caption);
        item->setCheckable(true);
        item->setChecked(document == active);
        // The QPointer goes null if the document is destroyed after the menu is built; subWindowOf
        // then gives nullptr and the click does nothing.
        connect(item, &QAction::triggered, this, [this, target = QPointer<DocumentWindow>(document)] {
            QMdiSubWindow *window = subWindowOf(target);
            if (!window)
                return;
            // A minimised window is brought back to normal size before it is activated.
            if (window->isMinimized())
                window->showNormal();
            mdiArea->setActiveSubWindow(window);
        });
    }
}

// Any state other than minimised or maximised restores normal size; without an active document the
// no-windows notice is shown instead.
void frmMain::setDocumentState(Qt::WindowState state)
{
    QMdiSubWindow *window = subWindowOf(ActiveForm());
    if (!window) {
        ShowNoWindowsNotice();
        return;
    }
    if (state == Qt::WindowMinimized)
        window->showMinimized();
    else if (state == Qt::WindowMaximized)
        window->showMaximized();
    else
        window->showNormal();
}

void frmMain::mnuWindowRestoreDown_Click()
{
    setDocumentState(Qt::WindowNoState);
}

void frmMain::mnuWindowRestoreUp_Click()
{
    setDocumentState(Qt::WindowMaximized);
}

void frmMain::mnuWindowMinimize_Click()
{
    setDocumentState(Qt::WindowMinimized);
}

void frmMain::mnuWindowMinimizeAll_Click()
{
    if (!ActiveForm()) {
        ShowNoWindowsNotice();
        return;
    }
    // each document window by name, so that the result does not hang on which window the MDI area activates
    // next; while they go down, an activated window must not be maximised back up
    const bool maximiseOnActivation = !mdiArea->testOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    mdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    for (DocumentWindow *document : documentWindows()) {
        if (QMdiSubWindow *window = subWindowOf(document))
            window->showMinimized();
    }
    // Puts the option back to its setting from before the loop.
    mdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, !maximiseOnActivation);
}

void frmMain::mnuWindowNext_Click()
{
    DocumentWindow *document = ActiveForm();
    if (!document) {
        ShowNoWindowsNotice();
        return;
    }
    document->rtfText->setFocus();
    // Moves on in the MDI area's own activation order.
    mdiArea->activateNextSubWindow();
}

void frmMain::mnuWindowCascade_Click()
{
    // Without an active document nothing happens and, unlike Minimize, no notice is shown.
    if (ActiveForm())
        mdiArea->cascadeSubWindows();
}

void frmMain::tileDocuments(TileDirection direction)
{
    if (!ActiveForm())
        return;
    // minimised windows keep their place at the bottom
    QList<QMdiSubWindow *> windows;
    for (DocumentWindow *document : documentWindows()) {
        if (QMdiSubWindow *window = subWindowOf(document); window && !window->isMinimized())
            windows << window;
    }
    // Places lie in viewport coordinates and come one per window in the same order, so index i
    // matches.
    const QList<QRect> places = tileRects(int(windows.size()), mdiArea->viewport()->rect(), direction);
    for (int i = 0; i < windows.size(); ++i) {
        // A maximised window is restored first so the tiled geometry is set on a normal window.
        if (windows[i]->isMaximized())
            windows[i]->showNormal();
        windows[i]->setGeometry(places[i]);
    }
}

void frmMain::mnuWindowTileHorizontal_Click()
{
    tileDocuments(TileDirection::Horizontal);
}

void frmMain::mnuWindowTileVertical_Click()
{
    tileDocuments(TileDirection::Vertical);
}

void frmMain::mnuWindowArrangeIcons_Click()
{
    if (!ActiveForm())
        return;
    QList<QMdiSubWindow *> icons;
    QSize iconSize;
    for (DocumentWindow *document : documentWindows()) {
        if (QMdiSubWindow *window = subWindowOf(document); window && window->isMinimized()) {
            icons << window;
            // Every icon cell is as big as the largest minimised window, so no two placed windows
            // overlap.
            iconSize = iconSize.expandedTo(window->size());
        }
    }
    const QList<QPoint> places = iconPositions(int(icons.size()), iconSize, mdiArea->viewport()->rect());
    for (int i = 0; i < icons.size(); ++i)
        icons[i]->move(places[i]);
}

// ---- live word count ----

QString frmMain::wordCountCaption(const QString &text) const
{
    return QString::number(CountWords(text)) + m_core.str(WordsSuffix);
}

void frmMain::mnuToolsLiveWC_Click()
{
    DocumentWindow *document = ActiveForm();
    if (!document) {
        ShowNoWindowsNotice();
        return;
    }
    // The flag is read by countWordsIfLive and tmrLiveWC_Timer, which refresh the count only while
    // it is set.
    bool &live = m_core.g.bLiveWordCount;
    live = !live;
    if (QAction *item = menuItem(QStringLiteral("mnuToolsLiveWC")))
        item->setChecked(live);
    // Switching on shows the count at once; switching off puts the Ready text back in status panel
    // 0.
    setLblStatus(0, live ? wordCountCaption(document->rtfText->Text()) : m_core.str(StringId::Ready));
}

// Counts at once instead of waiting for the timer, and only while live counting is on.
void frmMain::countWordsIfLive()
{
    if (m_core.g.bLiveWordCount)
        tmrLiveWC_Timer();
}

void frmMain::tmrLiveWC_Timer()
{
    if (DocumentWindow *document = ActiveForm(); document && m_core.g.bLiveWordCount)
        setLblStatus(0, wordCountCaption(document->rtfText->Text()));
    // Stopped after every tick, so each start of the timer gives one count; it stops even when
    // nothing was counted.
    tmrLiveWC->stop();
}

} // namespace penwhistle
