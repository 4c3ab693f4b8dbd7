#include "platform/richtext/RichTextEdits.h"

#include "platform/richtext/ParagraphPieces.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/TextSearch.h"
#include "platform/richtext/UndoNames.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace qel {

namespace {

// Opens an edit block for its lifetime: the edits in it are one undo step and one change of the document, also
// when one of them fails.
class EditBlock
{
public:
    explicit EditBlock(QTextCursor &cursor)
        : m_cursor(cursor)
    {
        m_cursor.beginEditBlock();
    }
    ~EditBlock() { m_cursor.endEditBlock(); }
    EditBlock(const EditBlock &) = delete;
    EditBlock &operator=(const EditBlock &) = delete;

private:
    QTextCursor &m_cursor;
};

} // namespace

QString documentTextOf(QString text)
{
    text = searchTextOf(text);
    text.replace(QLatin1Char('\v'), QChar(0x2028));
    return text;
}

RichTextEdits::RichTextEdits(RichTextBox &box, UndoNames &undoNames)
    : QObject(&box)
    , m_box(box)
    , m_undoNames(undoNames)
{
}

bool RichTextEdits::selectionTouchesProtected() const
{
    const QTextCursor cursor = m_box.textCursor();
    return rangeTouchesProtected(cursor.selectionStart(), cursor.selectionEnd());
}

bool RichTextEdits::rangeTouchesProtected(int start, int end) const
{
    if (start == end) {
        // typing between two protected characters would change protected text
        if (start == 0)
            return false;
        QTextCursor before(m_box.document());
        before.setPosition(start);
        const bool left = before.charFormat().boolProperty(RtfProp::Protected);
        if (!left)
            return false;
        QTextCursor after(m_box.document());
        after.setPosition(std::min(start + 1, m_box.document()->characterCount() - 1));
        return after.charFormat().boolProperty(RtfProp::Protected) && start + 1 < m_box.document()->characterCount();
    }
    for (QTextBlock block = m_box.document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() < end && fragment.position() + fragment.length() > start
                && fragment.charFormat().boolProperty(RtfProp::Protected))
                return true;
        }
    }
    return false;
}

bool RichTextEdits::mayInsert(int count) const
{
    if (m_box.MaxLength() <= 0)
        return true;
    return m_box.Text().size() - m_box.SelLength() + count <= m_box.MaxLength();
}

void RichTextEdits::replaceSelection(const QString &text, int undoName)
{
    if (selectionTouchesProtected())
        return;
    QString insert = documentTextOf(text);
    if (m_box.MaxLength() > 0) {
        const int room = std::max(0, m_box.MaxLength() - static_cast<int>(m_box.Text().size()) + m_box.SelLength());
        insert.truncate(room);
    }
    QTextCursor cursor = m_box.textCursor();
    m_undoNames.setPending(undoName);
    // only typing joins the typing before it; a paste or a replacement is an undo step of its own
    const bool ownStep = undoName != UndoName::Typing;
    if (ownStep)
        cursor.beginEditBlock();
    const QTextCharFormat format
        = cursor.hasSelection() ? insertionFormat(cursor.selectionStart(), cursor.selectionEnd()) : cursor.charFormat();
    if (insert.size() > PieceChars)
        insertInPieces(cursor, insert, format); // a paragraph of that much goes into pieces
    else if (cursor.hasSelection())
        cursor.insertText(insert, format);
    else
        cursor.insertText(insert);
    if (ownStep)
        cursor.endEditBlock();
    m_undoNames.setPending(UndoName::Unknown);
    m_box.setTextCursor(cursor);
}

QTextCharFormat RichTextEdits::insertionFormat(int start, int end) const
{
    QTextCursor probe(m_box.document());
    probe.setPosition(start);
    // the first character replaced, unless it is a paragraph end: then, as for an insertion, the one before
    const QTextBlock block = m_box.document()->findBlock(start);
    if (end > start && start < block.position() + block.length() - 1)
        probe.setPosition(start + 1);
    QTextCharFormat format = probe.charFormat();
    // text never takes the place of a picture or a marker
    for (const int property : {int(QTextFormat::ObjectType), int(QTextFormat::ObjectIndex), int(QTextFormat::ImageName),
             int(QTextFormat::ImageWidth), int(QTextFormat::ImageHeight), int(RtfProp::Kept), int(RtfProp::MarkerKind)})
        format.clearProperty(property);
    setListsKey(format);
    return format;
}

ReplaceResult RichTextEdits::replaceMatches(const QString &find, const QString &replacement, int cpMin, int cpMax,
    unsigned flags, const std::function<bool()> &stop, const std::function<void()> &beforeEach)
{
    ReplaceResult result;
    if (stop && stop()) {
        result.stopped = true;
        return result;
    }
    const QString text = m_box.Text();
    // what goes into the document, and the same as Text() shows it
    const QString inserted = documentTextOf(replacement);
    QString shown = inserted;
    shown.replace(QChar(0x2028), QLatin1Char('\v'));
    const std::vector<int> plan = replacementPlan(text, find, shown, cpMin, cpMax, flags);
    if (plan.empty())
        return result;
    const int n = static_cast<int>(searchTextOf(find).size());
    int shift = 0; // where a position of the text now lies, against the text before the replacements
    int length = static_cast<int>(text.size());
    int caret = -1;
    {
        QTextCursor edit(m_box.document());
        const EditBlock block(edit);
        for (const int at : plan) {
            const int start = at + shift;
            QTextCursor match(m_box.document());
            match.setPosition(start);
            match.setPosition(start + n, QTextCursor::KeepAnchor);
            if (match.hasComplexSelection() || rangeTouchesProtected(start, start + n))
                continue;
            if (beforeEach) {
                m_box.setTextCursor(match);
                beforeEach();
            }
            // only what differs from the match is replaced
            const QStringView found = QStringView(text).mid(at, n);
            int same = 0;
            while (same < n && same < shown.size() && found[same] == shown[same])
                ++same;
            int tail = 0;
            while (
                tail < n - same && tail < shown.size() - same && found[n - 1 - tail] == shown[shown.size() - 1 - tail])
                ++tail;
            const int from = start + same;
            const int to = start + n - tail;
            QString put = inserted.mid(same, inserted.size() - same - tail);
            if (m_box.MaxLength() > 0)
                put.truncate(std::max(0, m_box.MaxLength() - (length - (to - from))));
            const QTextCharFormat format = insertionFormat(from, to);
            edit.setPosition(from);
            edit.setPosition(to, QTextCursor::KeepAnchor);
            if (put.isEmpty())
                edit.removeSelectedText();
            else
                edit.insertText(put, format);
            const int change = static_cast<int>(put.size()) - (to - from);
            length += change;
            shift += change;
            caret = to + change + tail;
            ++result.count;
            if (stop && stop()) {
                result.stopped = true;
                break;
            }
        }
    }
    if (caret >= 0) {
        QTextCursor after(m_box.document());
        after.setPosition(std::min(caret, m_box.document()->characterCount() - 1));
        m_box.setTextCursor(after);
    }
    return result;
}

void RichTextEdits::deleteWord(bool previous)
{
    if (m_box.isReadOnly())
        return;
    QTextCursor cursor = m_box.textCursor();
    if (!cursor.hasSelection())
        cursor.movePosition(previous ? QTextCursor::PreviousWord : QTextCursor::NextWord, QTextCursor::KeepAnchor);
    if (!cursor.hasSelection() || rangeTouchesProtected(cursor.selectionStart(), cursor.selectionEnd()))
        return;
    removeSelected(cursor, UndoName::Delete);
}

void RichTextEdits::cutToClipboard()
{
    if (!selectionRemovable())
        return;
    m_box.copy();
    removeSelected(m_box.textCursor(), UndoName::Cut);
}

void RichTextEdits::deleteSelection()
{
    if (selectionRemovable())
        removeSelected(m_box.textCursor(), UndoName::Delete);
}

bool RichTextEdits::selectionRemovable() const
{
    return !m_box.isReadOnly() && m_box.textCursor().hasSelection() && !selectionTouchesProtected();
}

void RichTextEdits::removeSelected(QTextCursor cursor, int undoName)
{
    m_undoNames.setPending(undoName);
    cursor.removeSelectedText();
    m_undoNames.setPending(UndoName::Unknown);
    m_box.setTextCursor(cursor);
}

bool RichTextEdits::moveSelectionTo(int position)
{
    QTextCursor cursor = m_box.textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    position = std::clamp(position, 0, m_box.document()->characterCount() - 1);
    if (m_box.isReadOnly() || start == end || (position > start && position < end))
        return false;
    if (rangeTouchesProtected(start, end) || rangeTouchesProtected(position, position))
        return false;
    if (position == start || position == end)
        return true; // dropped where it is
    // the same path as a paste: the selection's RTF, inserted where it was dropped
    const QString rtf = m_box.SelRTF();
    QTextCursor target(m_box.document());
    target.setPosition(position);
    m_undoNames.setPending(UndoName::DragDrop);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const int from = target.position(); // moved back by the removal when the drop point lies after the selection
    RtfReader::insert(rtf, target);
    cursor.endEditBlock();
    m_undoNames.setPending(UndoName::Unknown);
    QTextCursor moved(m_box.document());
    moved.setPosition(from);
    moved.setPosition(target.position(), QTextCursor::KeepAnchor);
    m_box.setTextCursor(moved);
    return true;
}

} // namespace qel
