#include "platform/richtext/RichTextEdits.h"

#include "platform/richtext/ParagraphPieces.h"
#include "platform/richtext/RichDocument.h"
#include "platform/richtext/RtfFormatMap.h"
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

// Names the undo step of the edits made in its lifetime.
class PendingName
{
public:
    PendingName(UndoNames &names, int name)
        : m_names(names)
    {
        m_names.setPending(name);
    }
    ~PendingName() { m_names.setPending(UndoName::Unknown); }
    PendingName(const PendingName &) = delete;
    PendingName &operator=(const PendingName &) = delete;

private:
    UndoNames &m_names;
};

// Replaces the cursor's selection by text in the format. Where two pieces of a paragraph meet inside the selection,
// the text around that point goes and the point stays, so the text put in goes into pieces of their size (the user
// sees no difference: no text stands there). The cursor ends after the text put in.
void replaceKeepingPieces(QTextCursor &cursor, const QString &text, const QTextCharFormat &format)
{
    QTextDocument &document = *cursor.document();
    const int start = cursor.selectionStart();
    const QList<int> ends = pieceEnds(document, start, cursor.selectionEnd());
    if (!ends.isEmpty()) {
        // the parts between the points, from the last to the first, so that each position still holds
        int to = cursor.selectionEnd();
        for (qsizetype i = ends.size(); i >= 0; --i) {
            const int from = i > 0 ? ends[i - 1] + 1 : start;
            if (to > from) {
                QTextCursor part(&document);
                part.setPosition(from);
                part.setPosition(to, QTextCursor::KeepAnchor);
                part.removeSelectedText();
            }
            if (i > 0)
                to = ends[i - 1];
        }
        cursor.setPosition(start);
    } else if (cursor.hasSelection()) {
        cursor.removeSelectedText();
    }
    if (!text.isEmpty())
        insertInPieces(cursor, text, format);
}

} // namespace

QString documentTextOf(QString text)
{
    text = searchTextOf(text);
    text.replace(QLatin1Char('\v'), QChar(0x2028));
    return text;
}

RichTextEdits::RichTextEdits(RichDocument &document)
    : QObject(&document)
    , m_document(document)
{
}

bool RichTextEdits::touchesProtected(const QTextCursor &selection) const
{
    return rangeTouchesProtected(selection.selectionStart(), selection.selectionEnd());
}

bool RichTextEdits::rangeTouchesProtected(int start, int end) const
{
    const QTextDocument &document = m_document.textDocument();
    if (start == end) {
        // typing between two protected characters would change protected text
        if (start == 0)
            return false;
        QTextCursor before(const_cast<QTextDocument *>(&document));
        before.setPosition(start);
        if (!before.charFormat().boolProperty(RtfProp::Protected))
            return false;
        QTextCursor after(const_cast<QTextDocument *>(&document));
        after.setPosition(std::min(start + 1, document.characterCount() - 1));
        return after.charFormat().boolProperty(RtfProp::Protected) && start + 1 < document.characterCount();
    }
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end;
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

bool RichTextEdits::mayInsert(const QTextCursor &selection, int count) const
{
    if (m_document.maxLength() <= 0)
        return true;
    const int selected
        = m_document.userPosition(selection.selectionEnd()) - m_document.userPosition(selection.selectionStart());
    return m_document.length() - selected + count <= m_document.maxLength();
}

QTextCursor RichTextEdits::deletionCaret(QTextCursor caret, bool previous) const
{
    if ((previous && caret.atBlockStart() && continuesParagraph(caret.block()))
        || (!previous && caret.atBlockEnd() && paragraphGoesOn(caret.block())))
        caret.movePosition(previous ? QTextCursor::PreviousCharacter : QTextCursor::NextCharacter);
    return caret;
}

void RichTextEdits::replaceSelection(QTextCursor &selection, const QString &text, int undoName)
{
    if (touchesProtected(selection))
        return;
    QString insert = documentTextOf(text);
    if (m_document.maxLength() > 0) {
        const int selected
            = m_document.userPosition(selection.selectionEnd()) - m_document.userPosition(selection.selectionStart());
        insert.truncate(std::max(0, m_document.maxLength() - m_document.length() + selected));
    }
    const PendingName name(m_document.undoNames(), undoName);
    // only typing joins the typing before it; a paste or a replacement is an undo step of its own
    const bool ownStep = undoName != UndoName::Typing;
    if (ownStep)
        selection.beginEditBlock();
    const QTextCharFormat format = selection.hasSelection()
        ? insertionFormat(selection.selectionStart(), selection.selectionEnd())
        : selection.charFormat();
    replaceKeepingPieces(selection, insert, format);
    if (ownStep)
        selection.endEditBlock();
}

QTextCharFormat RichTextEdits::insertionFormat(int start, int end) const
{
    QTextDocument *document = const_cast<QTextDocument *>(&m_document.textDocument());
    QTextCursor probe(document);
    probe.setPosition(start);
    // the first character replaced, unless it is a paragraph end: then, as for an insertion, the one before
    const QTextBlock block = document->findBlock(start);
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

ReplaceResult RichTextEdits::replaceMatches(QTextCursor &caret, const QString &find, const QString &replacement,
    int cpMin, int cpMax, unsigned flags, const std::function<bool()> &stop,
    const std::function<void(const QTextCursor &)> &beforeEach)
{
    ReplaceResult result;
    if (stop && stop()) {
        result.stopped = true;
        return result;
    }
    const QString text = m_document.text();
    // what goes into the document, and the same as the user's text shows it
    const QString inserted = documentTextOf(replacement);
    QString shown = inserted;
    shown.replace(QChar(0x2028), QLatin1Char('\v'));
    const std::vector<int> plan = replacementPlan(text, find, shown, cpMin, cpMax, flags);
    if (plan.empty())
        return result;
    const int n = static_cast<int>(searchTextOf(find).size());
    QTextDocument &document = m_document.textDocument();
    // Each match as the document holds it before any replacement: the match, and the part of it that differs from
    // the replacement, which alone is replaced. A position of the document after a replacement is the one before
    // it, moved on by what the replacements so far added to the document.
    struct Match
    {
        int start, end; // the match
        int from, to; // what is replaced
        qsizetype same, tail; // the letters at its start and end that stay
    };
    std::vector<Match> matches;
    matches.reserve(plan.size());
    for (const int at : plan) {
        const QStringView found = QStringView(text).mid(at, n);
        int same = 0;
        while (same < n && same < shown.size() && found[same] == shown[same])
            ++same;
        int tail = 0;
        while (tail < n - same && tail < shown.size() - same && found[n - 1 - tail] == shown[shown.size() - 1 - tail])
            ++tail;
        matches.push_back({m_document.documentPosition(at, true), m_document.documentPosition(at + n),
            m_document.documentPosition(at + same, true), m_document.documentPosition(at + n - tail), same, tail});
    }
    int shift = 0;
    int userLength = static_cast<int>(text.size());
    int caretAt = -1;
    {
        QTextCursor edit(&document);
        const EditBlock block(edit);
        for (const Match &m : matches) {
            QTextCursor match(&document);
            match.setPosition(m.start + shift);
            match.setPosition(m.end + shift, QTextCursor::KeepAnchor);
            if (match.hasComplexSelection() || rangeTouchesProtected(match.selectionStart(), match.selectionEnd()))
                continue;
            if (beforeEach)
                beforeEach(match);
            const qsizetype replaced = n - m.same - m.tail;
            QString put = inserted.mid(m.same, inserted.size() - m.same - m.tail);
            if (m_document.maxLength() > 0)
                put.truncate(std::max<qsizetype>(0, m_document.maxLength() - (userLength - replaced)));
            const int from = m.from + shift;
            const int to = std::max(from, m.to + shift);
            const QTextCharFormat format = insertionFormat(from, to);
            const int before = document.characterCount();
            edit.setPosition(from);
            edit.setPosition(to, QTextCursor::KeepAnchor);
            replaceKeepingPieces(edit, put, format);
            shift += document.characterCount() - before;
            userLength += static_cast<int>(put.size() - replaced);
            caretAt = m.end + shift;
            ++result.count;
            if (stop && stop()) {
                result.stopped = true;
                break;
            }
        }
    }
    if (caretAt >= 0)
        caret.setPosition(std::clamp(caretAt, 0, document.characterCount() - 1));
    return result;
}

void RichTextEdits::deleteWord(QTextCursor &caret, bool previous)
{
    if (!caret.hasSelection())
        caret.movePosition(previous ? QTextCursor::PreviousWord : QTextCursor::NextWord, QTextCursor::KeepAnchor);
    if (caret.hasSelection())
        removeSelection(caret, UndoName::Delete);
}

void RichTextEdits::removeSelection(QTextCursor &selection, int undoName)
{
    if (!selection.hasSelection() || touchesProtected(selection))
        return;
    const PendingName name(m_document.undoNames(), undoName);
    selection.removeSelectedText();
}

bool RichTextEdits::moveSelection(QTextCursor &selection, int position)
{
    QTextDocument &document = m_document.textDocument();
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    position = std::clamp(position, 0, document.characterCount() - 1);
    if (start == end || (position > start && position < end))
        return false;
    if (rangeTouchesProtected(start, end) || rangeTouchesProtected(position, position))
        return false;
    if (position == start || position == end)
        return true; // dropped where it is
    // the same path as a paste: the selection's RTF, inserted where it was dropped
    const QString rtf = m_document.rtf(m_document.userPosition(start), m_document.userPosition(end));
    QTextCursor target(&document);
    target.setPosition(position);
    const PendingName name(m_document.undoNames(), UndoName::DragDrop);
    selection.beginEditBlock();
    selection.removeSelectedText();
    const int from = target.position(); // moved back by the removal when the drop point lies after the selection
    m_document.insertRtf(target, rtf);
    selection.endEditBlock();
    selection.setPosition(from);
    selection.setPosition(target.position(), QTextCursor::KeepAnchor);
    return true;
}

} // namespace qel
