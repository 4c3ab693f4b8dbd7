// The document window's feedback and pointer handling: selection feedback to the frame and the ruler, the
// context menu, the elastic table, the ruler's host side and clickable links.
#include "penwhistle/core/DocumentHelpers.h"
#include "penwhistle/core/StringIds.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/document/DocumentHost.h"
#include "penwhistle/document/SelectionFeedback.h"
#include "penwhistle/document/clsSubClass.h"
#include "penwhistle/document/frmDocument.h"
#include "platform/core/VbRound.h"
#include "platform/core/VirtualKeys.h"
#include "platform/hook/Messages.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/shell/LinkOpener.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>

namespace penwhistle {

namespace {

constexpr int ElasticCellGap = 108;
constexpr int ElasticBoxHeight = 100;
const char *const LinkHoverPrefix = "Click to go to ";

} // namespace

// ---- selection feedback ----

void frmDocument::rtfText_SelChange()
{
    if (bulkEditing())
        return;
    publishNow();
    pctRuler->followSelection();
}

void frmDocument::summaryMayHaveChanged()
{
    if (m_summaryPending)
        return;
    m_summaryPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_summaryPending = false;
            // a bulk edit tells its end itself, and a file read in steps when it is in
            if (!bulkEditing() && !rtfText->isReadingFile())
                publishSummary(summarizeSelection(*rtfText), false);
        },
        Qt::QueuedConnection);
}

void frmDocument::publishNow()
{
    // whoever shows the selection sees it again, also when nothing in it changed
    publishSummary(summarizeSelection(*rtfText), true);
}

// ---- pointer ----

void frmDocument::rtfText_MouseDown(int Button, int, double x, double y)
{
    if (Button == qel::VirtualKeys::ButtonRight) {
        std::uint8_t mode = 0;
        const QPoint at(qel::twipsToPixels(x), qel::twipsToPixels(y));
        if (m_core.Pref(mode, QStringLiteral("UseDefaultVerbMenu"), QString()) == QLatin1String("0")) {
            m_host.popupRightClick(rtfText->viewport()->mapToGlobal(at));
        } else {
            // the preference asks for the text box's own menu in place of the frame's
            QMenu *menu = rtfText->createContextMenu(at);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(rtfText->viewport()->mapToGlobal(at));
        }
    }
    if (!m_host.elasticTable())
        return;
    bElasticDrag = true;
    lDragStartX = qel::vbRound(x);
    const QPoint at(qel::twipsToPixels(x), qel::twipsToPixels(y));
    txtdrag->move(rtfText->viewport()->mapTo(this, at));
    txtdrag->show();
    txtdrag->raise();
    rtfText->viewport()->setCursor(Qt::CrossCursor);
}

void frmDocument::rtfText_MouseMove(int, int, double x, double)
{
    emit pointerMoved(false);
    if (!m_host.liveWordCount())
        m_host.showStatus(m_core.str(StringId::Ready));
    if (!bElasticDrag || txtdrag->isHidden())
        return;
    const int start = lDragStartX;
    if (x < start)
        return; // a pointer left of the start leaves the read-out as it was
    const int width = qel::vbRound(x - start);
    txtdrag->resize(qel::twipsToPixels(width), qel::twipsToPixels(ElasticBoxHeight));
    txtdrag->setText(elasticWidthText(width));
}

void frmDocument::rtfText_MouseUp(int, int, double x, double)
{
    if (!bElasticDrag)
        return;
    txtdrag->hide();
    rtfText->viewport()->unsetCursor();
    bElasticDrag = false;
    const int width = qel::vbRound(x - lDragStartX);
    // a click without a drag, or a drag to the left, draws no table
    if (width > 0)
        InsertSimpleTable(*rtfText, 1, width, ElasticCellGap);
}

void frmDocument::endElasticDrag()
{
    txtdrag->hide();
    if (std::exchange(bElasticDrag, false))
        rtfText->viewport()->unsetCursor();
}

void frmDocument::rtfText_DblClick()
{
    // the frame holds the mode and ends it
    emit elasticTableEnded();
}

// ---- ruler host ----

int frmDocument::rightIndentBasis() const
{
    // the right indent counts back from where the text wraps: the printed line, or the box's text area
    if (btViewMode() == ViewMode::PrintView)
        return lTextWidth;
    return qel::pixelsToTwips(rtfText->viewport()->width());
}

int frmDocument::rulerScaleMode() const
{
    return m_core.g.btScaleMode;
}

int frmDocument::screenWidthTwips() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? qel::pixelsToTwips(screen->geometry().width()) : qel::pixelsToTwips(width());
}

void frmDocument::rulerPointerMoved()
{
    emit pointerMoved(true);
}

// ---- links ----

void frmDocument::EnableURLDetection()
{
    rtfText->richDocument().markAddresses();
    if (!FormSubClass) {
        FormSubClass = new clsSubClass(this);
        connect(FormSubClass, &clsSubClass::WMArrival, this, &frmDocument::FormSubClass_WMArrival);
    }
    // the pointer's messages arrive at the text's viewport
    FormSubClass->Enable(qel::WindowHandles::Of(rtfText->viewport()));
}

std::optional<std::pair<QString, int>> frmDocument::linkAtPoint(const QPoint &viewportPoint) const
{
    const std::optional<int> position = rtfText->characterUnder(viewportPoint);
    if (!position)
        return std::nullopt;
    // a document's hyperlink field leads to its target, whatever its text says; an address written in the text
    // leads to itself
    const qel::RichDocument &document = rtfText->richDocument();
    if (const auto link = document.linkAt(*position, true))
        return std::make_pair(document.linkTargetAt(*position, true), link->first);
    return std::nullopt;
}

void frmDocument::FormSubClass_WMArrival(
    qel::WindowHandle &hwnd, std::uint32_t &uMsg, std::intptr_t &wParam, std::intptr_t &lParam, std::intptr_t &lRetVal)
{
    // the text's own handling first: its pointer move writes "Ready", which the link text then replaces
    lRetVal = FormSubClass->callWindProc(hwnd, uMsg, wParam, lParam);
    if (uMsg != qel::WM::MOUSEMOVE && uMsg != qel::WM::LBUTTONUP)
        return;
    const QPoint at(qel::LowWord(lParam), qel::HighWord(lParam));
    const auto link = linkAtPoint(at);
    if (uMsg == qel::WM::MOUSEMOVE) {
        if (!bElasticDrag)
            rtfText->viewport()->setCursor(link ? Qt::PointingHandCursor : Qt::IBeamCursor);
        if (link) {
            m_host.showStatus(QString::fromLatin1(LinkHoverPrefix) + link->first);
        }
        return;
    }
    // a release that ends a selection is no click on the link
    if (link && rtfText->SelLength() == 0)
        (m_links ? *m_links : m_core.links()).openLink(link->first);
}

} // namespace penwhistle
