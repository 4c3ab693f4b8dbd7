#include "platform/richtext/RichTextBox.h"

#include "platform/core/VirtualKeys.h"
#include "platform/richtext/LayoutSteps.h"
#include "platform/richtext/RichTextEdits.h"
#include "platform/richtext/UndoNames.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <utility>

namespace qel {

namespace {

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

} // namespace

void RichTextBox::keyPressEvent(QKeyEvent *event)
{
    // a key that would change a text still coming in (or one a long paste goes into) waits for it, and so does every
    // key after it, so that the keys take effect in the order they came
    const bool busy = waitsForText();
    if (movingToEnd() || (!m_keysAhead.empty() && !m_replayingKeys) || (busy && wouldEdit(*event))) {
        m_keysAhead.emplace_back(static_cast<QKeyEvent *>(event->clone()));
        if (busy)
            emit keysHeld();
        event->accept();
        return;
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
    if (ctrl && !(shift & VirtualKeys::ShiftMaskAlt)) {
        if (keyCode == 187) {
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
    // Ctrl+Y redoes as in the rich edit control, also where the desktop's own redo key is another
    const bool redoKey = event->matches(QKeySequence::Redo)
        || (ctrl && !withShift && !(shift & VirtualKeys::ShiftMaskAlt) && keyCode == 'Y');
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
    // Qt would lay the whole document out at once to show its end: the caret goes there once the layout in steps
    // has come that far, and the window answers meanwhile
    const bool toEnd = event->matches(QKeySequence::MoveToEndOfDocument);
    if (toEnd || event->matches(QKeySequence::SelectEndOfDocument)) {
        moveToEnd(!toEnd);
        event->accept();
        return;
    }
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
        const std::unique_ptr<QKeyEvent> key = std::move(m_keysAhead.front());
        m_keysAhead.pop_front();
        const QScopedValueRollback replaying(m_replayingKeys, true);
        keyPressEvent(key.get());
    }
    if (isSettled())
        emit settled();
}

QString RichTextBox::keysAheadText() const
{
    QString text;
    for (const std::unique_ptr<QKeyEvent> &key : m_keysAhead) {
        if (wouldEdit(*key) && !key->text().isEmpty() && key->text().at(0).isPrint())
            text += key->text();
    }
    return text;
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
