#include "platform/richtext/RichTextEdits.h"

#include "platform/richtext/EditSteps.h"
#include "platform/richtext/ParagraphPieces.h"
#include "platform/richtext/RichDocument.h"
#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/TextSearch.h"
#include "platform/richtext/UndoNames.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>
#include <optional>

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

// Replaces the cursor's selection by text in the format. Where two pieces of a paragraph meet inside the selection,
// the text around that point goes and the point stays, so the text put in goes into pieces of their size (the user
// sees no difference: no text stands there). The cursor ends after the text put in.
void replaceKeepingPieces(QTextCursor &cursor, const QString &text, const QTextCharFormat &format)
{
    QTextDocument &document = *cursor.document();
    const int start = cursor.selectionStart();
    const QList<QtPosition> ends = pieceEnds(document, startOf(cursor), endOf(cursor));
    if (!ends.isEmpty()) {
        // the parts between the points, from the last to the first, so that each position still holds
        int to = cursor.selectionEnd();
        for (qsizetype i = ends.size(); i >= 0; --i) {
            const int from = i > 0 ? ends[i - 1].value() + 1 : start;
            if (to > from) {
                QTextCursor part(&document);
                part.setPosition(from);
                part.setPosition(to, QTextCursor::KeepAnchor);
                part.removeSelectedText();
            }
            if (i > 0)
                to = ends[i - 1].value();
        }
        cursor.setPosition(start);
    } else if (cursor.hasSelection()) {
        cursor.removeSelectedText();
    }
    if (!text.isEmpty())
        insertInPieces(cursor, text, format);
}

// The characters a step of a removal in steps takes out at least (a whole table at most more): Qt takes out or puts
// back that many in a few milliseconds.
constexpr int RemovalRunChars = 32'768;

// A selection removed in steps from its end back. Qt looks over every fragment of the whole document for its frames
// after each change that takes a table out or puts one back, so the text between the tables goes first, a stretch at a
// time, and the tables after it, where they stand with nothing else around them (and on Undo they come back first,
// into a document that holds nothing else yet). A stretch ends where a table ends and begins where the next one begins
// (at the paragraph end that begins it), or at a paragraph's start; a run of the tables begins at a paragraph's start,
// or where a table begins when that start lies inside one (the run takes the table whole, as Qt widens a selection
// reaching into a table from outside it). Each is a removal of its own, and the last leaves what one removal of the
// whole leaves.
class SelectionRemoval final : public SteppedEdit
{
public:
    SelectionRemoval(QTextDocument &document, int start, int end, std::function<void(QtPosition)> ended)
        : m_document(document)
        , m_start(start)
        , m_end(end)
        , m_textEnd(end)
        , m_length(std::max(end - start, 1))
        , m_ended(std::move(ended))
    {
    }

    // The text of a step or one run of the tables, whatever time is left: the undo of a step puts it back in one go,
    // which takes longer than taking it out did. Runs inside the edit block of its step, where placing a cursor lays
    // nothing out and Qt looks over the document's frames once, as the block ends.
    bool step(QDeadlineTimer deadline) override
    {
        Q_UNUSED(deadline);
        if (m_textEnd > m_start) {
            removeText();
            return m_end <= m_start;
        }
        QTextCursor run(&m_document);
        run.setPosition(m_end);
        run.setPosition(runStart(), QTextCursor::KeepAnchor);
        if (run.selectionStart() < m_start) {
            run.setPosition(m_start);
            run.setPosition(m_end, QTextCursor::KeepAnchor);
        }
        m_end = run.selectionStart();
        run.removeSelectedText();
        return m_end <= m_start;
    }

    int percent() const override { return (m_length - (m_end - m_start)) * 100 / m_length; }
    bool keepsItsParts() const override { return true; }

    void ended(bool stopped) override
    {
        Q_UNUSED(stopped);
        if (m_ended)
            m_ended(QtPosition(m_start));
    }

private:
    // Takes out the text between the tables, from where it still ends back, until a run's worth has gone. The text
    // after a stretch is gone already, so the positions before it hold.
    void removeText()
    {
        const QList<QTextFrame *> tables = m_document.rootFrame()->childFrames();
        int left = RemovalRunChars;
        while (m_textEnd > m_start && left > 0) {
            // the table the stretch begins after, if any
            const auto after = std::lower_bound(tables.begin(), tables.end(), m_textEnd,
                [](const QTextFrame *table, int position) { return table->lastPosition() < position; });
            const QTextFrame *table = after == tables.begin() ? nullptr : *std::prev(after);
            const int stretchStart = std::max(table ? table->lastPosition() + 1 : 0, m_start);
            int from = stretchStart;
            if (m_textEnd - from > left)
                from = std::max(m_document.findBlock(m_textEnd - left).position(), from);
            if (from < m_textEnd) {
                QTextCursor stretch(&m_document);
                stretch.setPosition(m_textEnd);
                stretch.setPosition(from, QTextCursor::KeepAnchor);
                stretch.removeSelectedText();
                left -= m_textEnd - from;
                m_end -= m_textEnd - from;
                m_textEnd = from;
            }
            // at a table's end the text before the table is next: its paragraph end begins the table and stays
            if (m_textEnd == stretchStart) {
                const int tableStart = table ? table->firstPosition() - 1 : m_start;
                m_textEnd = tableStart > m_start ? tableStart : m_start;
            }
        }
    }

    int runStart() const
    {
        const int from = m_end - RemovalRunChars;
        return from <= m_start ? m_start : std::max(m_document.findBlock(from).position(), m_start);
    }

    QTextDocument &m_document;
    const int m_start;
    int m_end;
    int m_textEnd; // where the text still to go between the tables ends
    const int m_length;
    std::function<void(QtPosition)> m_ended;
};

bool outsideTables(const QTextDocument &document, int position)
{
    return document.frameAt(position) == document.rootFrame();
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
    return rangeTouchesProtected(startOf(selection), endOf(selection));
}

bool RichTextEdits::rangeTouchesProtected(QtPosition from, QtPosition to) const
{
    const int start = from.value();
    const int end = to.value();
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
    // the formats of protected text, by their number: a document with none has no protected text, and a long range
    // (a whole large document, about a second fragment by fragment) is not gone over
    QSet<int> protectedFormats;
    const QList<QTextFormat> formats = document.allFormats();
    for (qsizetype i = 0; i < formats.size(); ++i) {
        if (formats[i].isCharFormat() && formats[i].boolProperty(RtfProp::Protected))
            protectedFormats.insert(static_cast<int>(i));
    }
    if (protectedFormats.isEmpty())
        return false;
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (protectedFormats.contains(fragment.charFormatIndex()) && fragment.position() < end
                && fragment.position() + fragment.length() > start)
                return true;
        }
    }
    return false;
}

bool RichTextEdits::mayInsert(const QTextCursor &selection, int count) const
{
    if (m_document.maxLength() <= 0)
        return true;
    const int selected = m_document.userPosition(endOf(selection)) - m_document.userPosition(startOf(selection));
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
        const int selected = m_document.userPosition(endOf(selection)) - m_document.userPosition(startOf(selection));
        insert.truncate(std::max(0, m_document.maxLength() - m_document.length() + selected));
    }
    const PendingName name(m_document.undoNames(), undoName);
    // only typing joins the typing before it; a paste or a replacement is an undo step of its own
    const bool ownStep = undoName != UndoName::Typing;
    if (ownStep)
        selection.beginEditBlock();
    replaceKeepingPieces(selection, insert, replacingFormat(selection));
    if (ownStep)
        selection.endEditBlock();
}

QTextCharFormat RichTextEdits::replacingFormat(const QTextCursor &selection) const
{
    return selection.hasSelection() ? insertionFormat(startOf(selection), endOf(selection)) : caretFormat(selection);
}

namespace {

bool isMarker(const QTextCharFormat &format)
{
    return format.objectType() == MarkerObjectType;
}

// The format of the text nearest a block's character at offset that is no marker: looking back first, or forward
// first; the block end's where the block holds only markers.
QTextCharFormat textFormatBeside(const QTextBlock &block, int offset, bool forwardFirst)
{
    QList<std::pair<int, QTextCharFormat>> fragments; // each fragment's end in the block, and its format
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        fragments.append({fragment.position() - block.position() + fragment.length(), fragment.charFormat()});
    }
    qsizetype at = 0;
    while (at < fragments.size() && fragments[at].first <= offset)
        ++at;
    const auto search = [&fragments, at](int step) -> std::optional<QTextCharFormat> {
        for (qsizetype i = at + step; i >= 0 && i < fragments.size(); i += step) {
            if (!isMarker(fragments[i].second))
                return fragments[i].second;
        }
        return std::nullopt;
    };
    const auto first = search(forwardFirst ? 1 : -1);
    if (first)
        return *first;
    if (const auto other = search(forwardFirst ? -1 : 1))
        return *other;
    return block.charFormat();
}

} // namespace

QTextCharFormat RichTextEdits::caretFormat(const QTextCursor &caret) const
{
    QTextCharFormat format = caret.charFormat();
    if (!isMarker(format))
        return format;
    const QTextBlock block = caret.block();
    const int offset = caret.positionInBlock();
    const bool atStart = offset == 0 && block.length() > 1;
    format = textFormatBeside(block, atStart ? 0 : offset - 1, atStart);
    if (isMarker(format)) {
        for (const int property : {int(QTextFormat::ObjectType), int(RtfProp::Kept), int(RtfProp::MarkerKind)})
            format.clearProperty(property);
        setListsKey(format);
    }
    return format;
}

QTextCharFormat RichTextEdits::insertionFormat(QtPosition from, QtPosition to) const
{
    const int start = from.value();
    const int end = to.value();
    QTextDocument *document = const_cast<QTextDocument *>(&m_document.textDocument());
    QTextCursor probe(document);
    probe.setPosition(start);
    // the first character replaced, unless it is a paragraph end: then, as for an insertion, the one before
    const QTextBlock block = document->findBlock(start);
    if (end > start && start < block.position() + block.length() - 1)
        probe.setPosition(start + 1);
    QTextCharFormat format = caretFormat(probe);
    // text never takes the place of a picture or a marker
    for (const int property : {int(QTextFormat::ObjectType), int(QTextFormat::ObjectIndex), int(QTextFormat::ImageName),
             int(QTextFormat::ImageWidth), int(QTextFormat::ImageHeight), int(RtfProp::Kept), int(RtfProp::MarkerKind)})
        format.clearProperty(property);
    setListsKey(format);
    return format;
}

namespace {

// How much of the text a step reads at a time, and how far it searches before it looks at its deadline: a small
// part of a millisecond each.
constexpr int ReadChars = 1 << 16;
constexpr qsizetype SearchChars = 1 << 16;

// Replaces every match in turn, searching the text as it was before any replacement as it goes, each search's
// positions moved on by what the replacements before it added, for as long as a step lasts; a Replace All made at
// once is one step without end.
class MatchReplacement final : public SteppedEdit
{
public:
    // `text` is the model's own Qt document, which the edits hand over.
    MatchReplacement(RichTextEdits &edits, RichDocument &document, QTextDocument &text, const ReplaceRequest &request)
        : m_edits(edits)
        , m_document(document)
        , m_text(text)
        , m_request(request)
        , m_inserted(documentTextOf(request.replacement))
        , m_shown(shownText(m_inserted))
    {
    }

    bool step(QDeadlineTimer deadline) override
    {
        if (m_request.stop && m_request.stop()) {
            m_result.stopped = true;
            return true;
        }
        QTextDocument &document = m_text;
        if (!m_planner) {
            // the search goes over the text as it is before any replacement, read a part at a time as it goes
            m_planner.emplace(m_request.find, m_shown, m_request.cpMin, m_request.cpMax, m_request.flags);
            m_pieceEnds = m_document.pieceEnds();
            m_end = document.characterCount() - 1;
            m_length = m_document.length();
            m_userLength = m_length;
        }
        QTextCursor edit(&document);
        // a step searches at least once, however little time it has
        bool searched = false;
        for (;;) {
            const int at = m_planner->next(SearchChars);
            if (at == ReplacementPlanner::NotYet) {
                if (searched && deadline.hasExpired())
                    return false;
                searched = true;
                if (m_planner->wantsText())
                    readOn();
                continue;
            }
            if (at < 0)
                break;
            const int n = m_planner->length();
            const Match m = matchAt(at, n);
            QTextCursor match(&document);
            match.setPosition(m.start + m_shift);
            match.setPosition(m.end + m_shift, QTextCursor::KeepAnchor);
            if (match.hasComplexSelection() || m_edits.rangeTouchesProtected(startOf(match), endOf(match))) {
                if (deadline.hasExpired())
                    return false;
                continue;
            }
            if (m_request.beforeEach)
                m_request.beforeEach(match);
            const qsizetype replaced = n - m.same - m.tail;
            QString put = m_inserted.mid(m.same, m_inserted.size() - m.same - m.tail);
            if (m_document.maxLength() > 0)
                put.truncate(std::max<qsizetype>(0, m_document.maxLength() - (m_userLength - replaced)));
            const int from = m.from + m_shift;
            const int to = std::max(from, m.to + m_shift);
            const QTextCharFormat format = m_edits.insertionFormat(QtPosition(from), QtPosition(to));
            const int before = document.characterCount();
            edit.setPosition(from);
            edit.setPosition(to, QTextCursor::KeepAnchor);
            replaceKeepingPieces(edit, put, format);
            m_shift += document.characterCount() - before;
            m_userLength += static_cast<int>(put.size() - replaced);
            m_caretAt = QtPosition(m.end + m_shift);
            ++m_result.count;
            if (m_request.stop && m_request.stop()) {
                m_result.stopped = true;
                return true;
            }
            if (deadline.hasExpired())
                return false;
        }
        return true;
    }

    int percent() const override
    {
        if (!m_planner)
            return 0;
        return m_length == 0 ? 100 : static_cast<int>(m_planner->searched() * 100 / m_length);
    }

    void ended(bool stopped) override
    {
        m_result.stopped = m_result.stopped || stopped;
        if (m_request.ended)
            m_request.ended(m_result, m_caretAt);
    }

    ReplaceResult result() const { return m_result; }
    std::optional<QtPosition> caretAt() const { return m_caretAt; }

private:
    // A match as the document holds it before any replacement: the match, and the part of it that differs from the
    // replacement, which alone is replaced. A position of the document after a replacement is the one before it,
    // moved on by what the replacements so far added to the document.
    struct Match
    {
        int start, end; // the match
        int from, to; // what is replaced
        qsizetype same, tail; // the letters at its start and end that stay
    };

    // Hands the planner the next part of the text. The text after the last replacement is as it was before any,
    // moved on by what the replacements so far added. It is read from the paragraphs themselves: the replacements
    // of an open block of the history have not yet told the document, whose copy of its text and whose pieces are
    // still those of before.
    void readOn()
    {
        const int from = static_cast<int>(m_planner->text().size());
        const int length = std::min(ReadChars, m_length - from);
        const QtPosition start(documentPosition(from, true) + m_shift);
        const QtPosition end(documentPosition(from + length) + m_shift);
        m_planner->add(m_document.textBetween(start, end, m_pieceEnds, m_shift), from + length >= m_length);
    }

    // The replacement as the user's text shows it.
    static QString shownText(QString inserted)
    {
        inserted.replace(QChar(0x2028), QLatin1Char('\v'));
        return inserted;
    }

    // The document position, before any replacement, of a position of the user's text then.
    int documentPosition(int userPosition, bool afterPieceEnd = false) const
    {
        return std::clamp(documentPositionAmong(m_pieceEnds, userPosition, afterPieceEnd).value(), 0, m_end);
    }

    // The match at a position of the text before any replacement, n positions long there.
    Match matchAt(int at, int n) const
    {
        const QString &shown = m_shown;
        const QStringView found = QStringView(m_planner->text()).mid(at, n);
        int same = 0;
        while (same < n && same < shown.size() && found[same] == shown[same])
            ++same;
        int tail = 0;
        while (tail < n - same && tail < shown.size() - same && found[n - 1 - tail] == shown[shown.size() - 1 - tail])
            ++tail;
        return {documentPosition(at, true), documentPosition(at + n), documentPosition(at + same, true),
            documentPosition(at + n - tail), same, tail};
    }

    RichTextEdits &m_edits;
    RichDocument &m_document;
    QTextDocument &m_text;
    ReplaceRequest m_request;
    const QString m_inserted; // what goes into the document
    const QString m_shown; // the same as the user's text shows it
    std::optional<ReplacementPlanner> m_planner; // made by the first step
    std::vector<QtPosition> m_pieceEnds; // of the document before any replacement
    int m_end = 0;
    int m_length = 0; // of the user's text before any replacement
    int m_shift = 0;
    int m_userLength = 0;
    std::optional<QtPosition> m_caretAt;
    ReplaceResult m_result;
};

} // namespace

ReplaceResult RichTextEdits::replaceMatches(QTextCursor &caret, const ReplaceRequest &request)
{
    MatchReplacement replacement(*this, m_document, m_document.textDocument(), request);
    {
        QTextCursor edit(&m_document.textDocument());
        const EditBlock block(edit);
        replacement.step(QDeadlineTimer(QDeadlineTimer::Forever));
        if (replacement.result().count > 0)
            closeUndoStep(m_document.textDocument());
    }
    if (const auto caretAt = replacement.caretAt())
        caret.setPosition(std::clamp(caretAt->value(), 0, m_document.textDocument().characterCount() - 1));
    return replacement.result();
}

bool RichTextEdits::startReplaceMatches(const ReplaceRequest &request)
{
    if (m_document.editSteps().isRunning())
        return false;
    return m_document.editSteps().start(
        std::make_unique<MatchReplacement>(*this, m_document, m_document.textDocument(), request), StepsShown::EachStep,
        UndoName::Unknown);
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

bool RichTextEdits::removesInSteps(const QTextCursor &selection) const
{
    const QTextDocument &document = m_document.textDocument();
    return selection.selectionEnd() - selection.selectionStart() > 2 * RemovalRunChars
        && outsideTables(document, selection.selectionStart()) && outsideTables(document, selection.selectionEnd());
}

bool RichTextEdits::startRemoveSelection(
    const QTextCursor &selection, int undoName, std::function<void(QtPosition)> ended)
{
    if (!removesInSteps(selection) || touchesProtected(selection) || m_document.editSteps().isRunning())
        return false;
    return m_document.editSteps().start(std::make_unique<SelectionRemoval>(m_document.textDocument(),
                                            selection.selectionStart(), selection.selectionEnd(), std::move(ended)),
        StepsShown::EachStep, undoName);
}

bool RichTextEdits::moveSelection(QTextCursor &selection, QtPosition to)
{
    QTextDocument &document = m_document.textDocument();
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    const int position = std::clamp(to.value(), 0, document.characterCount() - 1);
    if (start == end || (position > start && position < end))
        return false;
    if (touchesProtected(selection) || rangeTouchesProtected(QtPosition(position), QtPosition(position)))
        return false;
    if (position == start || position == end)
        return true; // dropped where it is
    // the same path as a paste: the selection's RTF, inserted where it was dropped
    const QString rtf
        = m_document.rtf(m_document.userPosition(startOf(selection)), m_document.userPosition(endOf(selection)));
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
