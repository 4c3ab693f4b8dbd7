/*
 * View menu handlers for the four bars, the RTF code window, the view modes and the ruler. When
 * the menu opens, its check marks are read from the widgets and the active document rather than
 * from stored flags, so they match even if something else changed a bar. Each toggle then flips
 * the widget and sets its own mark straight away.
 */
#include "penwhistle/frame/ViewCommands.h"

#include "penwhistle/core/modMain.h"
#include "penwhistle/dialogs/frmRTFCode.h"
#include "penwhistle/document/DocumentWindow.h"
#include "penwhistle/frame/DocumentArea.h"
#include "penwhistle/frame/FrameMenus.h"
#include "platform/ui/FormLayout.h"

#include <QWidget>

namespace penwhistle {

namespace {

// The view mode items form an array indexed 0 to 2.
constexpr int ViewModeCount = 3;

} // namespace

ViewCommands::ViewCommands(const FrameContext &frame, const FrameBars &bars)
    : m_frame(frame)
    , m_bars(bars)
{
}

void ViewCommands::mnuView_Click()
{
    const FrameMenus &menus = m_frame.menus;
    // Each bar's mark reads isHidden, so it reflects the bar as it really is.
    menus.setItemChecked(QStringLiteral("mnuViewToolbar"), !m_bars.toolbar->isHidden());
    menus.setItemChecked(QStringLiteral("mnuViewFormatBar"), !m_bars.format->isHidden());
    menus.setItemChecked(QStringLiteral("mnuViewAccentsBar"), !m_bars.symbols->isHidden());
    menus.setItemChecked(QStringLiteral("mnuViewStatusBar"), !m_bars.status->isHidden());
    if (DocumentWindow *document = m_frame.documents.ActiveForm()) {
        checkViewMode(document->btViewMode());
        menus.setItemChecked(QStringLiteral("mnuViewRuler"), document->rulerShown());
    } else {
        // the view mode marks stay as they were, greyed with the other document items
        menus.setItemChecked(QStringLiteral("mnuViewRuler"), false);
    }
    menus.EnableDocumentMenus();
}

void ViewCommands::toggleBar(QWidget *bar, const char *itemName)
{
    // The new state is the old hidden flag: a hidden bar gives true, which shows it and checks its
    // item.
    const bool shown = bar->isHidden();
    bar->setVisible(shown);
    m_frame.menus.setItemChecked(QString::fromLatin1(itemName), shown);
}

void ViewCommands::mnuViewToolbar_Click()
{
    toggleBar(m_bars.toolbar, "mnuViewToolbar");
}

void ViewCommands::mnuViewFormatBar_Click()
{
    toggleBar(m_bars.format, "mnuViewFormatBar");
}

void ViewCommands::mnuViewAccentsBar_Click()
{
    toggleBar(m_bars.symbols, "mnuViewAccentsBar");
}

void ViewCommands::mnuViewStatusBar_Click()
{
    toggleBar(m_bars.status, "mnuViewStatusBar");
}

void ViewCommands::mnuViewRTFCode_Click(int Index)
{
    frmRTFCode::showFor(m_frame.core, m_frame.frame, Index);
}

void ViewCommands::checkViewMode(int index)
{
    // Every mode item is rewritten, so only the matching one is checked; an index outside 0 to 2
    // leaves all three unchecked.
    for (int i = 0; i < ViewModeCount; ++i)
        m_frame.menus.setItemChecked(qel::arrayName(QStringLiteral("mnuViewMode"), i), i == index);
}

void ViewCommands::mnuViewMode_Click(int Index)
{
    DocumentWindow *document = m_frame.documents.ActiveForm();
    if (!document) {
        m_frame.frame.showNoWindowsNotice();
        return;
    }
    // An out-of-range index is ignored without a message, unlike the missing document above.
    if (Index < 0 || Index >= ViewModeCount)
        return;
    // The marks follow btViewMode read back after the attempt, so a failed change still marks the
    // mode the document really has.
    const qel::Status failed = document->setViewMode(static_cast<std::uint8_t>(Index));
    checkViewMode(document->btViewMode());
    if (failed)
        m_frame.frame.reportError(QStringLiteral("setting view mode"), UnspecifiedFile, *failed);
}

void ViewCommands::mnuViewRuler_Click()
{
    // without a document there is nothing to show or hide, and nothing is said
    DocumentWindow *document = m_frame.documents.ActiveForm();
    if (!document)
        return;
    // The new state comes from the document itself, not from the menu mark.
    const bool shown = !document->rulerShown();
    document->setRulerShown(shown);
    m_frame.menus.setItemChecked(QStringLiteral("mnuViewRuler"), shown);
}

} // namespace penwhistle
