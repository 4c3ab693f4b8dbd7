#include "penwhistle/frame/ViewCommands.h"

#include "penwhistle/core/modMain.h"
#include "penwhistle/dialogs/frmRTFCode.h"
#include "penwhistle/document/DocumentWindow.h"
#include "penwhistle/document/modPrint.h"
#include "penwhistle/frame/DocumentArea.h"
#include "penwhistle/frame/FrameMenus.h"
#include "platform/core/Twips.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/FormLayout.h"

#include <QWidget>

namespace penwhistle {

namespace {

constexpr int RulerHeight = 303;
constexpr int ViewModeCount = 3;

QWidget *rulerOf(const DocumentWindow *document)
{
    return document ? document->findChild<QWidget *>(QStringLiteral("pctRuler")) : nullptr;
}

} // namespace

ViewCommands::ViewCommands(const FrameContext &frame, const FrameBars &bars)
    : m_frame(frame)
    , m_bars(bars)
{
}

void ViewCommands::mnuView_Click()
{
    const FrameMenus &menus = m_frame.menus;
    menus.setItemChecked(QStringLiteral("mnuViewToolbar"), !m_bars.toolbar->isHidden());
    menus.setItemChecked(QStringLiteral("mnuViewFormatBar"), !m_bars.format->isHidden());
    menus.setItemChecked(QStringLiteral("mnuViewAccentsBar"), !m_bars.symbols->isHidden());
    menus.setItemChecked(QStringLiteral("mnuViewStatusBar"), !m_bars.status->isHidden());
    if (DocumentWindow *document = m_frame.documents.ActiveForm()) {
        checkViewMode(document->btViewMode);
        const QWidget *ruler = rulerOf(document);
        menus.setItemChecked(QStringLiteral("mnuViewRuler"), ruler && !ruler->isHidden());
    } else {
        // the view mode marks stay as they were, greyed with the other document items
        menus.setItemChecked(QStringLiteral("mnuViewRuler"), false);
    }
    menus.EnableDocumentMenus();
}

void ViewCommands::toggleBar(QWidget *bar, const char *itemName)
{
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
    for (int i = 0; i < ViewModeCount; ++i)
        m_frame.menus.setItemChecked(qel::arrayName(QStringLiteral("mnuViewMode"), i), i == index);
}

void ViewCommands::mnuViewMode_Click(int Index)
{
    DocumentWindow *document = m_frame.documents.ActiveForm();
    if (!document) {
        m_frame.core.ShowNoWindowsNotice();
        return;
    }
    if (Index < 0 || Index >= ViewModeCount)
        return;
    QWidget *ruler = rulerOf(document);
    if (ruler)
        ruler->update();
    qel::RichTextBox &box = *document->rtfText;
    if (Index == ViewMode::PrintView) {
        std::int32_t lineWidth = 0;
        std::int32_t pageHeight = 0;
        if (const qel::Status failed = MatchPrinter(m_frame.core, box, document->lngLeftMargin,
                document->lngRightMargin, document->lngTopMargin, document->lngBottomMargin, lineWidth, pageHeight)) {
            m_frame.core.HandleError(QStringLiteral("setting view mode"), UnspecifiedFile, *failed);
            return;
        }
    } else {
        box.setTargetDevice(Index == ViewMode::WordWrap ? qel::TargetDevice::Window : qel::TargetDevice::NoWrap);
    }
    document->btViewMode = static_cast<std::uint8_t>(Index);
    checkViewMode(Index);
    if (ruler)
        ruler->update();
    if (const qel::Status failed = document->UpdatePrint()) {
        m_frame.core.HandleError(QStringLiteral("setting view mode"), UnspecifiedFile, *failed);
        return;
    }
    document->rtfText_SelChange();
}

void ViewCommands::mnuViewRuler_Click()
{
    // without a document there is nothing to show or hide, and nothing is said
    DocumentWindow *document = m_frame.documents.ActiveForm();
    QWidget *ruler = rulerOf(document);
    if (!ruler)
        return;
    const bool shown = ruler->isHidden();
    ruler->setVisible(shown);
    ruler->resize(ruler->width(), shown ? qel::twipsToPixels(RulerHeight) : 0);
    m_frame.menus.setItemChecked(QStringLiteral("mnuViewRuler"), shown);
    // a failed re-layout leaves the text where it was; the ruler has already changed
    static_cast<void>(document->UpdatePrint());
}

} // namespace penwhistle
