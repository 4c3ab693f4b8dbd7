#include "platform/richtext/EditSteps.h"
#include "platform/richtext/LayoutHold.h"
#include "platform/richtext/LayoutSteps.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RichTextClipboard.h"
#include "platform/richtext/RichTextEdits.h"
#include "platform/richtext/SelectionCopy.h"
#include "platform/richtext/UndoNames.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextTable>

namespace qel {

// ---- edits ----

ReplaceRequest RichTextBox::replaceRequest(const QString &find, const QString &replacement, int cpMin, int cpMax,
    unsigned flags, const std::function<bool()> &stop, const std::function<void()> &beforeEach)
{
    ReplaceRequest request {find, replacement, cpMin, cpMax, flags, stop, {}, {}};
    if (beforeEach) {
        request.beforeEach = [this, beforeEach](const QTextCursor &match) {
            setTextCursor(match);
            beforeEach();
        };
    }
    return request;
}

ReplaceResult RichTextBox::replaceMatches(const QString &find, const QString &replacement, int cpMin, int cpMax,
    unsigned flags, const std::function<bool()> &stop, const std::function<void()> &beforeEach)
{
    QTextCursor caret = textCursor();
    const ReplaceResult result = m_model->edits().replaceMatches(
        caret, replaceRequest(find, replacement, cpMin, cpMax, flags, stop, beforeEach));
    if (result.count > 0)
        setTextCursor(caret);
    return result;
}

bool RichTextBox::startReplaceMatches(const QString &find, const QString &replacement, int cpMin, int cpMax,
    unsigned flags, const std::function<bool()> &stop, const std::function<void()> &beforeEach,
    const std::function<void(ReplaceResult)> &ended)
{
    if (isLoading())
        return false;
    ReplaceRequest request = replaceRequest(find, replacement, cpMin, cpMax, flags, stop, beforeEach);
    request.ended = [this, ended](ReplaceResult result, std::optional<QtPosition> caretAt) {
        if (result.count > 0 && caretAt)
            placeWhenLaidOut(m_model->userPosition(*caretAt));
        if (ended)
            ended(result);
    };
    return m_model->edits().startReplaceMatches(request);
}

bool RichTextBox::isEditingInSteps() const
{
    return m_model->editSteps().isRunning();
}

void RichTextBox::deleteWord(bool previous)
{
    if (isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    m_model->edits().deleteWord(cursor, previous);
    setTextCursor(cursor);
}

void RichTextBox::cutToClipboard()
{
    QTextCursor cursor = textCursor();
    if (isReadOnly() || !cursor.hasSelection() || m_model->edits().touchesProtected(cursor) || isCopying())
        return;
    if (m_clipboard->isLong(cursor)) {
        startCopy(cursor, true);
        return;
    }
    copy();
    removeSelected(cursor, UndoName::Cut);
}

void RichTextBox::deleteSelection()
{
    removeSelection(UndoName::Delete);
}

void RichTextBox::removeSelection(int undoName)
{
    if (!isReadOnly())
        removeSelected(textCursor(), undoName);
}

void RichTextBox::removeSelected(QTextCursor selection, int undoName)
{
    RichTextEdits &edits = m_model->edits();
    const int start = m_model->userPosition(startOf(selection));
    if (edits.startRemoveSelection(selection, undoName, [this](QtPosition at) { placeWhenLaidOut(m_model->userPosition(at)); })) {
        // the text after the caret goes, run by run
        if (isEditingInSteps())
            setTextCursor(cursorAt(start, start));
        return;
    }
    edits.removeSelection(selection, undoName);
    setTextCursor(selection);
}

bool RichTextBox::moveSelectionTo(int position)
{
    QTextCursor cursor = textCursor();
    if (isReadOnly() || !m_model->edits().moveSelection(cursor, m_model->documentPosition(position)))
        return false;
    setTextCursor(cursor);
    return true;
}

void RichTextBox::moveToParagraph(bool previous, bool extend)
{
    // by the user's paragraphs: the pieces of a long one are passed over
    const QTextCursor caret = textCursor();
    const int to = m_model->paragraphStep(m_model->userPosition(positionOf(caret)), previous);
    placeCursor(cursorAt(extend ? m_model->userPosition(anchorOf(caret)) : to, to));
}

void RichTextBox::moveByWord(bool previous)
{
    moveCursor(previous ? QTextCursor::PreviousWord : QTextCursor::NextWord);
}

bool RichTextBox::caretInTable() const
{
    return textCursor().currentTable() != nullptr;
}

// ---- undo ----

int RichTextBox::undoName() const
{
    return m_model->undoNames().undoName();
}

int RichTextBox::redoName() const
{
    return m_model->undoNames().redoName();
}

void RichTextBox::undoEdit()
{
    undoOrRedo(true);
}

void RichTextBox::redoEdit()
{
    undoOrRedo(false);
}

void RichTextBox::undoOrRedo(bool undo)
{
    // an edit in steps is one undo step once it is whole: nothing is taken back from the middle of it
    if (isEditingInSteps())
        return;
    UndoNames &names = m_model->undoNames();
    const bool keepSelection = undo ? names.undoKeepsSelection() : names.redoKeepsSelection();
    const QTextCursor before = textCursor();
    const CaretBefore caret {m_model->userPosition(anchorOf(before)), m_model->userPosition(positionOf(before)),
        horizontalScrollBar()->value(), verticalScrollBar()->value(), keepSelection};
    // Qt puts the caret where the step began or ended; a change of formats leaves the text, and the selection, as
    // they were. A step over much of a long text (a Replace All's, a long paste) is laid out again in steps from its
    // first change: the caret waits at the start while the step is taken (pushed along by the change, it could stand
    // far into text not laid out, and be asked for its line and its place on screen), and goes where the step left
    // it if that is laid out, else stays at the start, as after Undo Last Replace.
    QTextCursor moved = before;
    names.forgetPartTaken();
    {
        const QScopedValueRollback quiet(m_caretQuiet, true);
        caretToTheStart();
        takeHistoryStep(*document(), undo, moved);
    }
    // a part of an edit made in steps: its other parts are taken in steps too
    const std::optional<EditPartTaken> part = names.partTaken();
    const int more = !part ? 0 : undo ? part->index : part->parts - 1 - part->index;
    if (more > 0)
        startHistoryWalk(undo, more + 1, caret);
    else
        caretAfterUndo(moved, caret);
}

void RichTextBox::startHistoryWalk(bool undo, int parts, const CaretBefore &caret)
{
    // the window answers meanwhile, and the box takes no edits until it is over; the caret waits at the start, where
    // the part taken has not pushed it into text not laid out (the box made read-only asks where the caret stands)
    m_caretQuiet = true;
    caretToTheStart();
    auto walk = std::make_unique<HistoryWalk>(
        *document(), m_model->undoNames(), undo, parts, [this, caret](bool done, QTextCursor moved) {
            m_walk = nullptr;
            m_caretQuiet = false;
            // turned back, the document is as it was, and so is the caret
            caretAfterUndo(done ? moved : cursorAt(caret.anchor, caret.position), done ? caret : caret.keptAsItWas());
            emit undoEnded(done);
        });
    m_walk = walk.get();
    m_model->editSteps().start(std::move(walk), StepsShown::InHistory, UndoName::Unknown);
}

void RichTextBox::caretToTheStart()
{
    const QScopedValueRollback quiet(m_caretQuiet, true);
    const LayoutHold held(*document());
    setTextCursor(QTextCursor(document()));
}

void RichTextBox::stopUndo()
{
    if (m_walk)
        m_walk->turnBack();
}

void RichTextBox::caretAfterUndo(QTextCursor moved, const CaretBefore &caret)
{
    // the view kept its picture under the hold
    viewport()->update();
    if (caret.keepSelection)
        moved = cursorAt(caret.anchor, caret.position);
    if (m_model->layout().hasReached(std::max(anchorOf(moved), positionOf(moved)))) {
        horizontalScrollBar()->setValue(caret.scrolledX);
        verticalScrollBar()->setValue(caret.scrolledY);
        placeCursor(moved);
    } else {
        // text put back at the caret waiting at the start pushed it along to the end of that text, not laid out
        // yet: it goes back, and Qt, which asks where it was to draw it anew, lays nothing out for that
        caretToTheStart();
    }
    selectionChanged();
}

// ---- clipboard ----

namespace {

// The boxes with a copy in steps under way, and those with a Paste waiting for such a copy to give the clipboard.
std::vector<QPointer<RichTextBox>> &boxesCopying()
{
    static std::vector<QPointer<RichTextBox>> boxes;
    return boxes;
}

std::vector<QPointer<RichTextBox>> &boxesPastingAfterCopy()
{
    static std::vector<QPointer<RichTextBox>> boxes;
    return boxes;
}

} // namespace

bool RichTextBox::copyRunsInAnyBox()
{
    auto &boxes = boxesCopying();
    std::erase_if(boxes, [](const QPointer<RichTextBox> &box) { return !box || !box->isCopying(); });
    return !boxes.empty();
}

void RichTextBox::pasteClipboard()
{
    if (!copyRunsInAnyBox()) {
        paste();
        return;
    }
    // held as the key is, in its order among the keys typed
    QKeyEvent key(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    keyPressEvent(&key);
}

void RichTextBox::pasteAfterCopy()
{
    auto &boxes = boxesPastingAfterCopy();
    if (std::find(boxes.begin(), boxes.end(), this) == boxes.end())
        boxes.emplace_back(this);
}

QMimeData *RichTextBox::createMimeDataFromSelection() const
{
    return m_clipboard->selectionData(textCursor());
}

bool RichTextBox::copyToClipboard()
{
    const QTextCursor selection = textCursor();
    if (isCopying() || !selection.hasSelection())
        return isCopying();
    if (!m_clipboard->isLong(selection)) {
        QGuiApplication::clipboard()->setMimeData(m_clipboard->copiedData(selection));
        return false;
    }
    startCopy(selection, false);
    return true;
}

void RichTextBox::startCopy(const QTextCursor &selection, bool cut)
{
    m_copy = new SelectionCopy(*m_model, startOf(selection), endOf(selection));
    m_copy->setParent(this);
    boxesCopying().emplace_back(this);
    if (cut)
        m_cutAfterCopy = selection;
    // the text waits for the copy; a cut's, until it is taken away
    m_copyHolds = true;
    takeEditsWhenIdle();
    connect(m_copy, &SelectionCopy::progress, this, &RichTextBox::copyProgress);
    connect(m_copy, &SelectionCopy::copied, this, [this] {
        if (m_cutAfterCopy)
            return;
        m_copyHolds = false;
        takeEditsWhenIdle();
        replayKeysAhead();
    });
    connect(m_copy, &SelectionCopy::finished, this, &RichTextBox::copyFinished);
    m_copy->start();
}

void RichTextBox::stopCopy()
{
    if (m_copy)
        m_copy->stop();
}

void RichTextBox::copyFinished(QMimeData *data)
{
    std::exchange(m_copy, nullptr)->deleteLater();
    const std::optional<QTextCursor> cut = std::exchange(m_cutAfterCopy, std::nullopt);
    m_copyHolds = false;
    takeEditsWhenIdle();
    if (data) {
        QGuiApplication::clipboard()->setMimeData(data);
        if (cut)
            removeSelected(*cut, UndoName::Cut);
    }
    emit copyEnded(data != nullptr);
    replayKeysAhead();
    // a Paste held in any box for this copy goes in now, with what it gave
    if (!copyRunsInAnyBox()) {
        for (const QPointer<RichTextBox> &box : std::exchange(boxesPastingAfterCopy(), {})) {
            if (box && box != this)
                box->replayKeysAhead();
        }
    }
}

bool RichTextBox::canInsertFromMimeData(const QMimeData *source) const
{
    return RichTextClipboard::canPaste(*source);
}

void RichTextBox::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    // a long paste goes in in steps, as a load does: the caret goes after it once it is in and laid out that far
    const bool inSteps = m_clipboard->paste(*source, cursor, [this](const QTextCursor &end) {
        const int position = m_model->userPosition(positionOf(end));
        placeWhenLaidOut(position);
    });
    if (!inSteps)
        setTextCursor(cursor);
    // a paste in steps that is in already has told its end
    m_pasting = inSteps && isEditingInSteps();
}

} // namespace qel
