/*
 * Tools menu handlers. Opening the menu enables the document items and renames the statistics item
 * after the selection. Document statistics opens the word count dialog. The live word count flips
 * a mode kept in FrameModes and shows it both as the item's check mark and in the status line.
 */
#include "penwhistle/frame/ToolsCommands.h"

#include "penwhistle/core/StringIds.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/dialogs/frmWordCount.h"
#include "penwhistle/document/DocumentWindow.h"
#include "penwhistle/frame/DocumentArea.h"
#include "penwhistle/frame/FrameMenus.h"
#include "penwhistle/frame/FrameModes.h"
#include "penwhistle/frame/StatusLine.h"
#include "platform/richtext/RichTextBox.h"

#include <QAction>

namespace penwhistle {

namespace {

// String ids handed to core.str for the statistics item: one when text is selected, the other
// otherwise.
constexpr int DocumentInfoCaption = 1149;
constexpr int SelectionInfoCaption = 1150;

} // namespace

ToolsCommands::ToolsCommands(const FrameContext &frame)
    : m_frame(frame)
{
}

void ToolsCommands::mnuTools_Click()
{
    m_frame.menus.EnableDocumentMenus();
    refreshStatisticsCaption();
}

void ToolsCommands::mnuToolsDocStatistics_Click()
{
    frmWordCount::showFor(m_frame.core, m_frame.frame);
}

void ToolsCommands::refreshStatisticsCaption()
{
    QAction *statistics = m_frame.menus.menuItem(QStringLiteral("mnuToolsDocStatistics"));
    if (!statistics)
        return;
    const DocumentWindow *document = m_frame.documents.ActiveForm();
    // A missing document or text box counts as no selection.
    const bool selection = document && document->rtfText && document->rtfText->SelLength() > 0;
    statistics->setText(m_frame.core.str(selection ? SelectionInfoCaption : DocumentInfoCaption));
}

void ToolsCommands::mnuToolsLiveWC_Click()
{
    DocumentWindow *document = m_frame.documents.ActiveForm();
    // Without a document the live mode is left as it was.
    if (!document) {
        m_frame.frame.showNoWindowsNotice();
        return;
    }
    // The mode lives in FrameModes, so the check mark and the status text are both set from the
    // new value in this one call to stay in step. Turning it off puts the Ready text back in
    // status panel 0.
    const bool live = !m_frame.modes.liveWordCount();
    m_frame.modes.setLiveWordCount(live);
    m_frame.menus.setItemChecked(QStringLiteral("mnuToolsLiveWC"), live);
    StatusLine &status = m_frame.status;
    status.setLblStatus(0, live ? status.wordCountCaption(document->wordCount()) : m_frame.core.str(StringId::Ready));
}

} // namespace penwhistle
