/*
 * Keeps the state that every document window shares, whatever its kind. This covers the title and
 * the change marks, the AutoSave counter, Replace All's undo mark and the end of a bulk edit. It
 * also keeps a queue of commands waiting for the whole document, and the margins and paper, held
 * both in the window and in the rich document's page setup. Each change is shown through the
 * caption or announced by a signal.
 */
#include "penwhistle/document/DocumentWindow.h"

#include "penwhistle/core/DocumentHelpers.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RtfPageSetup.h"
#include "platform/richtext/UndoMark.h"

#include <QStringList>
#include <algorithm>
#include <utility>

namespace penwhistle {

void DocumentWindow::SetStrFileName(const QString &title)
{
    m_fileName = title;
    showCaption();
}

void DocumentWindow::openedAs(const QString &title)
{
    // The mark is cleared first, so the caption written by SetStrFileName carries no "*".
    markUnchanged();
    SetStrFileName(title);
    rtfText_SelChange();
}

void DocumentWindow::keepReplaceUndo()
{
    // Only one mark is kept. A new Replace All drops the previous mark, and because the mark is a
    // child of the window it goes with the window.
    if (m_replaceUndo)
        m_replaceUndo->deleteLater();
    m_replaceUndo = new qel::UndoMark(rtfText->richDocument(), this);
}

bool DocumentWindow::hasReplaceUndo() const
{
    // Before any Replace All there is no mark, and this is false.
    return m_replaceUndo && m_replaceUndo->isReachable();
}

void DocumentWindow::undoLastReplace()
{
    if (!hasReplaceUndo())
        return;
    m_replaceUndo->goBack();
    // the caret goes to the start, as after a new content
    rtfText->SetSelStart(0);
}

void DocumentWindow::endBulkEdit(bool changed)
{
    // The flag is cleared first, so the change and selection handlers run normally from here on.
    m_bulkEdit = false;
    if (changed)
        bulkEditChanged();
    // the selection moved unseen while the edit ran
    rtfText_SelChange();
}

void DocumentWindow::whenWhole(const QString &what, std::function<void()> command)
{
    if (rtfText->isSettled()) {
        command();
        return;
    }
    // A repeated name takes the new command but keeps its place in the queue.
    const auto same = std::find_if(m_waitingForWhole.begin(), m_waitingForWhole.end(),
        [&what](const auto &waiting) { return waiting.first == what; });
    if (same != m_waitingForWhole.end())
        same->second = std::move(command);
    else
        m_waitingForWhole.emplace_back(what, std::move(command));
    showWaitingForWhole();
}

QString DocumentWindow::waitingForWhole() const
{
    QStringList names;
    for (const auto &waiting : m_waitingForWhole)
        names += waiting.first;
    // For example, two waiting entries named "Saving..." and "Printing..." give "Saving...
    // Printing...".
    return names.join(u' ');
}

void DocumentWindow::runWaitingForWhole()
{
    // in the order asked for; a command that starts an edit in steps leaves the rest waiting for its end
    while (!m_waitingForWhole.empty() && rtfText->isSettled()) {
        // The entry is taken out before its command runs. A command that queues new waits
        // therefore adds them after its own entry is gone, and the loop checks isSettled again for
        // each entry.
        const std::function<void()> command = std::move(m_waitingForWhole.front().second);
        m_waitingForWhole.erase(m_waitingForWhole.begin());
        showWaitingForWhole();
        command();
    }
}

int DocumentWindow::wordCount() const
{
    return CountWords(rtfText->Text());
}

void DocumentWindow::setMargins(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom)
{
    m_leftMargin = left;
    m_rightMargin = right;
    m_topMargin = top;
    m_bottomMargin = bottom;
}

void DocumentWindow::takeFileMargins()
{
    const qel::RtfPageSetup page = rtfText->richDocument().pageSetup();
    // A file that gave no page setup leaves the margins and paper as they were.
    if (!page.known)
        return;
    setMargins(page.left, page.right, page.top, page.bottom);
    if (page.paperKnown)
        m_paper = QSize(page.paperWidth, page.paperHeight);
    // a failed re-layout leaves the view as it was; the margins are the file's all the same
    static_cast<void>(UpdatePrint());
}

void DocumentWindow::setPaper(QSize paperTwips)
{
    m_paper = paperTwips;
    // This reads, changes and writes back the page setup, so the margins in it are kept.
    qel::RtfPageSetup page = rtfText->richDocument().pageSetup();
    page.paperWidth = paperTwips.width();
    page.paperHeight = paperTwips.height();
    rtfText->richDocument().setPageSetup(page);
}

void DocumentWindow::setPageMargins(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom)
{
    setMargins(left, right, top, bottom);
    // The paper size in the page setup is kept as it was.
    qel::RtfPageSetup page = rtfText->richDocument().pageSetup();
    page.left = left;
    page.right = right;
    page.top = top;
    page.bottom = bottom;
    rtfText->richDocument().setPageSetup(page);
}

void DocumentWindow::markUnchanged()
{
    m_currentStart = 0;
    // changedStateChanged is emitted only when the mark was actually set. The find and
    // after-replace marks are left unchanged.
    const bool was = std::exchange(m_changed, false);
    showCaption();
    if (was)
        emit changedStateChanged(false);
}

void DocumentWindow::markChanged()
{
    m_changedSinceFind = true;
    // each document keeps its own mark, so undoing a Replace All in one never loses another's edits
    if (hasReplaceUndo())
        m_changedSinceReplace = true;
    m_changed = true;
    showCaption();
    // every change enables Save, also when the document was already marked
    emit changedStateChanged(true);
}

void DocumentWindow::showCaption()
{
    // For example, "untitled 7" is shown as "untitled 7*" while the document is changed.
    setWindowTitle(m_changed ? m_fileName + u'*' : m_fileName);
}

void DocumentWindow::SetAutoSaveInterval(std::int32_t changes)
{
    m_saveStart = changes;
    m_currentStart = 0;
}

bool DocumentWindow::countAutoSaveChange()
{
    ++m_currentStart;
    // With an interval of 3, the first two changes give false and the third gives true. The count
    // keeps rising until something resets it, and an interval of 0 or less gives true on the first
    // change.
    return m_currentStart >= m_saveStart;
}

void DocumentWindow::publishSummary(const SelectionSummary &summary, bool force)
{
    // The first call always emits, because m_summaryShown starts false.
    if (!force && m_summaryShown && summary == m_summary)
        return;
    m_summary = summary;
    m_summaryShown = true;
    emit selectionSummaryChanged(m_summary);
}

} // namespace penwhistle
