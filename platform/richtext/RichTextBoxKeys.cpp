#include "platform/core/VirtualKeys.h"
#include "platform/richtext/KeptParagraphs.h"
#include "platform/richtext/LayoutHold.h"
#include "platform/richtext/LayoutSteps.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RichTextEdits.h"
#include "platform/richtext/RichTextFile.h"
#include "platform/richtext/RichTextLayout.h"
#include "platform/richtext/UndoNames.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <utility>

namespace qel {

namespace {

// The text of the paragraphs from the one holding `from` to the one holding `to`, each with its end, one character a
// position as Qt counts them; none where the paragraphs do not follow one another position by position.
std::optional<QString> paragraphsText(const QTextDocument &document, QtPosition from, QtPosition to)
{
    const QTextBlock first = document.findBlock(from.value());
    const QTextBlock last = document.findBlock(to.value());
    if (!first.isValid() || !last.isValid())
        return std::nullopt;
    QString text;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        text += block.text();
        text += QChar::ParagraphSeparator;
        if (block == last)
            break;
    }
    if (text.size() != last.position() + last.length() - first.position())
        return std::nullopt;
    return text;
}

// What an edit replaced in a text that begins at `start`: what lies between the parts it left alike at the start and
// at the end; none where the text did not change.
std::optional<SpanEdit> spanReplaced(QtPosition start, QStringView before, QStringView after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const auto removed = static_cast<int>(before.size() - head - tail);
    const auto added = static_cast<int>(after.size() - head - tail);
    if (removed == 0 && added == 0)
        return std::nullopt;
    return SpanEdit {QtPosition(start.value() + static_cast<int>(head)), removed, added};
}

// A key that types, breaks a line or deletes.
bool wouldEdit(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
        return true;
    default:
        break;
    }
    const QString text = event.text();
    return !text.isEmpty() && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        && text.at(0).isPrint();
}

// A key that moves the caret or the selection's end.
bool moves(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

// A key pressed alone that only modifies the keys after it.
bool isModifierKey(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
}

// Ctrl+Y redoes as in the rich edit control, also where the desktop's own redo key is another.
bool isRedoKey(const QKeyEvent &event)
{
    return event.matches(QKeySequence::Redo)
        || ((event.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == Qt::ControlModifier
            && event.key() == Qt::Key_Y);
}

// Undo, Redo, Cut or Paste: while an edit, a copy or a save in steps runs, they wait for it as typing does.
bool editsWithCtrl(const QKeyEvent &event)
{
    return event.matches(QKeySequence::Undo) || isRedoKey(event) || event.matches(QKeySequence::Cut)
        || event.matches(QKeySequence::Paste);
}

// One of the control's own format keys, pressed with Ctrl and without Alt: Ctrl+= and Ctrl+Shift+= (subscript and
// superscript), Ctrl+Shift+A (all capitals), Ctrl+Shift+L (the bullets' style), and Ctrl+L, Ctrl+E, Ctrl+R and Ctrl+J
// (the alignment).
bool isOwnFormatKey(int keyCode, bool withShift)
{
    if (keyCode == VirtualKeys::VK_OEM_PLUS)
        return true;
    if (withShift)
        return keyCode == 'A' || keyCode == 'L';
    return keyCode == 'L' || keyCode == 'E' || keyCode == 'R' || keyCode == 'J';
}

// A key whose own work changes the text or its formats: one that types, breaks a line or deletes, Undo, Redo, Cut,
// Paste, the no-break space and the control's own format keys. Select All, the moves and the keys that only arm a
// typing aid for the key after them change nothing.
bool changesText(const QKeyEvent &event)
{
    if (wouldEdit(event) || editsWithCtrl(event))
        return true;
    if ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != Qt::ControlModifier)
        return false;
    return event.key() == Qt::Key_Space
        || isOwnFormatKey(VirtualKeys::FromQtKey(event.key()), event.modifiers() & Qt::ShiftModifier);
}

// A key with Ctrl or Alt that may edit or arm a typing aid for the keys after it (an accent, Undo, a format): while a
// file comes in it waits for the whole text, so that the keys typed meanwhile are typed again after the load as they
// went in.
bool waitsForWholeText(const QKeyEvent &event)
{
    return !isModifierKey(event) && (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        && !moves(event) && !event.matches(QKeySequence::Copy);
}

} // namespace

void RichTextBox::keyPressEvent(QKeyEvent *event)
{
    // a key that would change a text still coming in (or one a long paste goes into, or an Undo, a Redo, a Cut or a
    // Paste while an edit, a copy or a save runs in steps) waits for it, and so does every
    // key after it, so that the keys take effect in the order they came; while a file comes in, a key that types goes
    // into the part read already when it can
    // a key's picture goes before the next step of a load
    if (m_loading)
        m_model->file().letQueuedGoFirst();
    if (!m_typingWhileLoading) {
        const bool busy = waitsForText();
        const bool behind = movingToEnd() || (!m_keysAhead.empty() && !m_replayingKeys);
        if (!behind && typeWhileLoading(*event)) {
            event->accept();
            return;
        }
        // a Paste waits for a copy running in any box of the program, whose clipboard it is to paste
        const bool pasteWaits = event->matches(QKeySequence::Paste) && copyRunsInAnyBox();
        if (behind || pasteWaits
            || (busy && (wouldEdit(*event) || editsWithCtrl(*event) || (m_loading && waitsForWholeText(*event))))) {
            m_keysAhead.push_back({std::unique_ptr<QKeyEvent>(static_cast<QKeyEvent *>(event->clone())), {}});
            if (pasteWaits)
                pasteAfterCopy();
            if (busy || pasteWaits)
                emit keysHeld();
            event->accept();
            return;
        }
    }
    int keyCode = VirtualKeys::FromQtKey(event->key());
    const int shift = VirtualKeys::ShiftMask(event->modifiers());
    emit KeyDown(keyCode, shift);
    if (keyCode == 0 && VirtualKeys::FromQtKey(event->key()) != 0) {
        event->accept();
        return;
    }
    // Esc ends a copy or a save in steps, and a long selection is copied in steps
    if ((isCopying() || isSaving()) && event->key() == Qt::Key_Escape) {
        stopCopy();
        stopSave();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        copyToClipboard();
        event->accept();
        return;
    }
    const bool ctrl = shift & VirtualKeys::ShiftMaskCtrl;
    const bool withShift = shift & VirtualKeys::ShiftMaskShift;
    // the control's own formatting keys
    if (ctrl && !(shift & VirtualKeys::ShiftMaskAlt) && isOwnFormatKey(keyCode, withShift)) {
        if (keyCode == VirtualKeys::VK_OEM_PLUS) {
            if (withShift)
                toggleSuperscript();
            else
                toggleSubscript();
            event->accept();
            return;
        }
        if (withShift && keyCode == 'A') {
            toggleAllCaps();
            event->accept();
            return;
        }
        if (withShift && keyCode == 'L') {
            cycleBulletStyle();
            event->accept();
            return;
        }
        if (!withShift) {
            // Ctrl+L, Ctrl+E, Ctrl+R and Ctrl+J align the paragraphs left, centred, right and justified
            static constexpr std::pair<int, std::uint16_t> Alignments[]
                = {{'L', Pfa::Left}, {'E', Pfa::Center}, {'R', Pfa::Right}, {'J', Pfa::Justify}};
            for (const auto &[key, alignment] : Alignments) {
                if (keyCode != key)
                    continue;
                ParaFormat2 format;
                format.dwMask = Pfm::Alignment;
                format.wAlignment = alignment;
                setParaFormat(format);
                event->accept();
                return;
            }
        }
    }
    // the control's paragraph moves, and its word deletion through the protection check
    if (ctrl && !(shift & VirtualKeys::ShiftMaskAlt) && (keyCode == VirtualKeys::VK_UP || keyCode == VirtualKeys::VK_DOWN)) {
        moveToParagraph(keyCode == VirtualKeys::VK_UP, withShift);
        event->accept();
        return;
    }
    const bool redoKey = isRedoKey(*event);
    if (event->matches(QKeySequence::Undo) || redoKey) {
        if (!isReadOnly())
            undoOrRedo(!redoKey);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::DeleteEndOfWord) || event->matches(QKeySequence::DeleteStartOfWord)) {
        deleteWord(event->matches(QKeySequence::DeleteStartOfWord));
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Alt with a letter is a menu's access key: one that no menu took types nothing (AltGr characters come
    // without Alt)
    if ((shift & VirtualKeys::ShiftMaskAlt) && !ctrl && !typed.isEmpty() && typed[0].isPrint()) {
        event->ignore();
        return;
    }
    const bool printable = !typed.isEmpty() && !ctrl && (typed[0].isPrint() || typed[0] == QLatin1Char('\t')
                                                          || typed[0] == QLatin1Char('\r'));
    const bool edits = printable || keyCode == VirtualKeys::VK_BACK || keyCode == VirtualKeys::VK_DELETE
            || (ctrl && (keyCode == 'X' || keyCode == 'V'));
    if (printable) {
        int keyAscii = typed[0] == QLatin1Char('\r') ? 13 : typed[0].unicode();
        emit KeyPress(keyAscii);
        if (keyAscii == 0) {
            event->accept();
            return;
        }
        if (keyAscii != (typed[0] == QLatin1Char('\r') ? 13 : typed[0].unicode())) {
            QTextCursor cursor = textCursor();
            m_model->edits().replaceSelection(
                cursor, keyAscii == 13 ? QStringLiteral("\n") : QString(QChar(keyAscii)), UndoName::Typing);
            setTextCursor(cursor);
            event->accept();
            return;
        }
    }
    if (edits && !isReadOnly()) {
        RichTextEdits &modelEdits = m_model->edits();
        const bool deletes = keyCode == VirtualKeys::VK_BACK || keyCode == VirtualKeys::VK_DELETE;
        // a deletion takes the character the user sees beside the caret
        if (QTextCursor at = textCursor(); deletes && !at.hasSelection()) {
            const QTextCursor moved = modelEdits.deletionCaret(at, keyCode == VirtualKeys::VK_BACK);
            if (moved.position() != at.position())
                setTextCursor(moved);
            QTextCursor probe = textCursor();
            probe.movePosition(
                keyCode == VirtualKeys::VK_BACK ? QTextCursor::PreviousCharacter : QTextCursor::NextCharacter,
                QTextCursor::KeepAnchor);
            if (modelEdits.touchesProtected(probe)) {
                event->accept();
                return;
            }
        } else if (deletes && modelEdits.removesInSteps(textCursor())) {
            // protected text stays, as below
            removeSelected(textCursor(), UndoName::Delete);
            event->accept();
            return;
        } else if (modelEdits.touchesProtected(textCursor())) {
            event->accept();
            return;
        }
        if (printable && !modelEdits.mayInsert(textCursor(), 1)) {
            event->accept();
            return;
        }
    }
    if (ctrl && keyCode == 'X' && !withShift && !(shift & VirtualKeys::ShiftMaskAlt)) {
        cutToClipboard();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectWholeText();
        event->accept();
        return;
    }
    // Qt would lay the whole document out at once to show its end: the caret goes there once the layout in steps
    // has come that far, and the window answers meanwhile
    const bool toEnd = event->matches(QKeySequence::MoveToEndOfDocument);
    if (toEnd || event->matches(QKeySequence::SelectEndOfDocument)) {
        moveToEnd(!toEnd);
        event->accept();
        return;
    }
    if (moves(*event) && !(event->modifiers() & Qt::ShiftModifier))
        letGoOfSelectionNotLaidOut();
    // Qt draws the selection anew at a modifier's press, asking where its end stands
    if (isModifierKey(*event) && selectionEndsNotLaidOut()) {
        event->ignore();
        return;
    }
    if (printable)
        typeBesideMarkersAsTheirText();
    UndoNames &names = m_model->undoNames();
    names.setPending(printable                                                       ? UndoName::Typing
            : (keyCode == VirtualKeys::VK_BACK || keyCode == VirtualKeys::VK_DELETE) ? UndoName::Delete
                                                                                     : UndoName::Unknown);
    QTextEdit::keyPressEvent(event);
    names.setPending(UndoName::Unknown);
}

void RichTextBox::moveToEnd(bool extend)
{
    if (m_model->layout().hasReached(QtPosition(document()->characterCount() - 1)) && !isLoading()) {
        QTextCursor cursor = textCursor();
        cursor.movePosition(QTextCursor::End, extend ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        placeCursor(cursor);
        return;
    }
    moveToEndWhenLaidOut(extend);
}

void RichTextBox::selectWholeText()
{
    const int end = document()->characterCount() - 1;
    if (!m_layout || (m_model->layout().hasReached(QtPosition(end)) && !isLoading())) {
        QTextEdit::selectAll();
        return;
    }
    // Qt's own would put the caret at the end and lay everything out to place it there: while the layout goes in
    // steps, the caret stays at the start, where nothing needs laying out to show it, with the selection's anchor at
    // the end
    QTextCursor whole(document());
    {
        const NoLayoutWhenAsked asked(*document());
        whole.setPosition(end);
        whole.setPosition(0, QTextCursor::KeepAnchor);
    }
    setCursorWithoutLayout(whole);
}

void RichTextBox::setCursorWithoutLayout(const QTextCursor &cursor)
{
    // asking where a place not laid out yet stands (to draw anew what a selection covers) lays nothing out, and the
    // view stays where it is
    const int scrolledX = horizontalScrollBar()->value();
    const int scrolledY = verticalScrollBar()->value();
    {
        const NoLayoutWhenAsked asked(*document());
        setTextCursor(cursor);
    }
    horizontalScrollBar()->setValue(scrolledX);
    verticalScrollBar()->setValue(scrolledY);
    viewport()->update();
}

bool RichTextBox::selectionEndsNotLaidOut() const
{
    const QTextCursor caret = textCursor();
    if (!m_layout || !caret.hasSelection())
        return false;
    const QTextBlock far = document()->findBlock(caret.selectionEnd());
    return far.isValid() && far.isVisible() && far.layout() && far.layout()->lineCount() == 0;
}

void RichTextBox::letGoOfSelectionNotLaidOut()
{
    // Qt draws anew what a selection covered when the caret leaves it, and would lay the text out to its end for
    // that: a selection reaching past what is laid out (Select All during the layout in steps) is let go first
    if (!selectionEndsNotLaidOut())
        return;
    QTextCursor caret = textCursor();
    caret.clearSelection();
    setCursorWithoutLayout(caret);
}

void RichTextBox::moveToEndWhenLaidOut(bool extend)
{
    m_model->layout().reachEnd([this, extend] {
        // the text of a load under way is not whole yet, nor may the keys held change it
        if (isLoading()) {
            m_toEndAfterLoad = extend;
            return;
        }
        QTextCursor cursor = textCursor();
        cursor.movePosition(QTextCursor::End, extend ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        placeCursor(cursor);
        replayKeysAhead();
    });
}

bool RichTextBox::movingToEnd() const
{
    return m_model->layout().isReaching() || m_toEndAfterLoad;
}

void RichTextBox::replayKeysAhead()
{
    while (!m_keysAhead.empty() && !movingToEnd() && !waitsForText()) {
        const QKeyEvent *next = m_keysAhead.front().key.get();
        if (next && next->matches(QKeySequence::Paste) && copyRunsInAnyBox()) {
            pasteAfterCopy();
            break;
        }
        const KeyAhead ahead = std::move(m_keysAhead.front());
        m_keysAhead.pop_front();
        if (ahead.caret) {
            QTextCursor caret(document());
            caret.setPosition(ahead.caret->first.value());
            caret.setPosition(ahead.caret->second.value(), QTextCursor::KeepAnchor);
            setTextCursor(caret);
        }
        if (!ahead.key)
            continue;
        const QScopedValueRollback replaying(m_replayingKeys, true);
        keyPressEvent(ahead.key.get());
    }
    if (isSettled())
        emit settled();
}

bool RichTextBox::typeWhileLoading(const QKeyEvent &event)
{
    if (!(m_loading || m_fittingFileLists) || m_editingInSteps || m_copyHolds || m_saveHolds || m_readOnlyBeforeBusy
        || !wouldEdit(event))
        return false;
    RichTextFile &file = m_model->file();
    // once the text is whole, all of it
    const std::optional<QtPosition> end
        = m_loading ? file.editableEnd() : std::optional(QtPosition(document()->characterCount()));
    if (!end)
        return false;
    // The key may change the paragraphs of the selection and, deleting or through a typing aid that reads the
    // characters before the caret, the one before and the one after: all of them must be whole, and stay before the
    // paragraph the load adds to.
    const QTextCursor caret = textCursor();
    QTextBlock first = document()->findBlock(startOf(caret).value());
    QTextBlock last = document()->findBlock(endOf(caret).value());
    if (first.previous().isValid())
        first = first.previous();
    if (last.next().isValid())
        last = last.next();
    if (QtPosition(last.position() + last.length()) > *end
        || !m_keptWhileLoading->canKeep(QtPosition(first.position()), QtPosition(last.position())))
        return false;
    m_keptWhileLoading->keep(QtPosition(first.position()), QtPosition(last.position()));
    // the paragraphs the key may change: their start stays, their end moves on with the key
    const QtPosition changedStart(first.position());
    QTextCursor changedEnd(document());
    changedEnd.setPosition(last.position() + last.length() - 1);
    auto *key = static_cast<QKeyEvent *>(event.clone());
    m_typedWhileLoading.push_back({std::unique_ptr<QKeyEvent>(key), CaretPlace {anchorOf(caret), positionOf(caret)}});
    // what the key replaces in them is all that is laid out and drawn again: a letter draws its line
    const std::optional<QString> before = paragraphsText(*document(), changedStart, QtPosition(changedEnd.position()));
    {
        const QScopedValueRollback typing(m_typingWhileLoading, true);
        setReadOnly(false);
        // a copy, as the key is kept as it came
        std::unique_ptr<QKeyEvent> now(static_cast<QKeyEvent *>(event.clone()));
        keyPressEvent(now.get());
    }
    const std::optional<QString> after = paragraphsText(*document(), changedStart, QtPosition(changedEnd.position()));
    file.editedWhileReading(changedStart, QtPosition(changedEnd.position() + 1),
        before && after ? spanReplaced(changedStart, *before, *after) : std::nullopt);
    takeEditsWhenIdle();
    return true;
}

void RichTextBox::typeKeysAheadWhileLoading()
{
    while (!m_keysAhead.empty() && m_keysAhead.front().key && (m_loading || m_fittingFileLists) && !movingToEnd()) {
        const QKeyEvent &key = *m_keysAhead.front().key;
        if (wouldEdit(key)) {
            if (!typeWhileLoading(key))
                return;
            m_keysAhead.pop_front();
            continue;
        }
        if (waitsForWholeText(key))
            return;
        // a key that moves the caret, as it would have moved it when it came
        const std::unique_ptr<QKeyEvent> moving = std::move(m_keysAhead.front().key);
        m_keysAhead.pop_front();
        const QScopedValueRollback replaying(m_replayingKeys, true);
        keyPressEvent(moving.get());
    }
}

void RichTextBox::fitFileListsAfterLoad()
{
    if (m_typedWhileLoading.empty()) {
        m_keptWhileLoading->clear();
        return;
    }
    // the room of the file's list labels is the file's: it is made first, with the keys in, in steps once the load has
    // ended, as a long text has many lists; keys typed meanwhile go in at once as they did while the text came in
    m_fittingFileLists = true;
    takeEditsWhenIdle();
}

void RichTextBox::fitFileListsThenTypeAgain()
{
    if (!m_fittingFileLists)
        return;
    if (!m_model->fitListLabels(QDeadlineTimer(BackgroundStepMs))) {
        // keys that waited for the end of the load (typed as it delivered the text) go in now, as the keys typed
        // meanwhile do, rather than after the room is whole (seconds on a long text with many lists)
        typeKeysAheadWhileLoading();
        QTimer::singleShot(0, this, &RichTextBox::fitFileListsThenTypeAgain);
        return;
    }
    m_fittingFileLists = false;
    // The paragraphs typed into go back as the file had them, with no undo history (the file's text has none), and
    // their list labels get their room again, so that the keys typed again are Undo's steps alone: then the keys are
    // typed again where they went, first of the keys waiting, with the undo history and the typing aids of ordinary
    // typing, and the caret goes where it stands now.
    const QTextCursor caret = textCursor();
    const CaretPlace now {anchorOf(caret), positionOf(caret)};
    QTextDocument &text = *document();
    m_model->file().changeAsTheFiles([this, &text] {
        const bool undo = text.isUndoRedoEnabled();
        text.setUndoRedoEnabled(false);
        m_keptWhileLoading->putBack();
        text.setUndoRedoEnabled(undo);
    });
    m_model->fitListLabels();
    m_keysAhead.push_front({nullptr, now});
    while (!m_typedWhileLoading.empty()) {
        m_keysAhead.push_front(std::move(m_typedWhileLoading.back()));
        m_typedWhileLoading.pop_back();
    }
    takeEditsWhenIdle();
    replayKeysAhead();
}

int RichTextBox::keysAheadCount() const
{
    return static_cast<int>(
        std::count_if(m_keysAhead.begin(), m_keysAhead.end(), [](const KeyAhead &ahead) { return ahead.key != nullptr; }));
}

QString RichTextBox::keysAheadText() const
{
    QString text;
    for (const KeyAhead &ahead : m_keysAhead) {
        const QKeyEvent *key = ahead.key.get();
        if (key && wouldEdit(*key) && !key->text().isEmpty() && key->text().at(0).isPrint())
            text += key->text();
    }
    return text;
}

bool RichTextBox::keysAheadChangeText() const
{
    return std::any_of(m_keysAhead.begin(), m_keysAhead.end(),
        [](const KeyAhead &ahead) { return ahead.key && changesText(*ahead.key); });
}

bool RichTextBox::isSettled() const
{
    return m_keysAhead.empty() && !movingToEnd() && !waitsForText();
}

void RichTextBox::keyReleaseEvent(QKeyEvent *event)
{
    int keyCode = VirtualKeys::FromQtKey(event->key());
    emit KeyUp(keyCode, VirtualKeys::ShiftMask(event->modifiers()));
    QTextEdit::keyReleaseEvent(event);
}

void RichTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    const RichTextEdits &edits = m_model->edits();
    if (!event->commitString().isEmpty()
        && (edits.touchesProtected(textCursor())
            || !edits.mayInsert(textCursor(), static_cast<int>(event->commitString().size())))) {
        event->accept();
        return;
    }
    UndoNames &names = m_model->undoNames();
    names.setPending(UndoName::Typing);
    QTextEdit::inputMethodEvent(event);
    names.setPending(UndoName::Unknown);
}

} // namespace qel
