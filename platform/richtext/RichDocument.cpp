#include "platform/richtext/RichDocument.h"

#include "platform/richtext/DocumentCopy.h"
#include "platform/richtext/EditSteps.h"
#include "platform/richtext/LayoutSteps.h"
#include "platform/richtext/LineNumbers.h"
#include "platform/richtext/ListLabelRoom.h"
#include "platform/richtext/LongRunLook.h"
#include "platform/richtext/ParagraphPieces.h"
#include "platform/richtext/RichTextDecorations.h"
#include "platform/richtext/RichTextEdits.h"
#include "platform/richtext/RichTextFormats.h"
#include "platform/richtext/RichTextFormatting.h"
#include "platform/richtext/RichTextLayout.h"
#include "platform/richtext/RichTextPages.h"
#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/SelectionFormats.h"
#include "platform/richtext/TextSearch.h"
#include "platform/richtext/UndoNames.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QTimer>
#include <algorithm>

namespace qel {

RichDocument::RichDocument(QObject *parent)
    : QObject(parent)
    , m_document(new QTextDocument(this))
{
    QTextDocument &document = *m_document;
    // the document is laid out by a layout of our own, which moves nothing but what an edit changed
    auto *layout = new RichTextLayout(&document);
    document.setDocumentLayout(layout);
    m_textLayout = layout;
    MarkerObjects::install(document);
    QFont font(QString::fromLatin1(DefaultFontName));
    font.setPointSizeF(DefaultFontPoints);
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    QTextOption option = document.defaultTextOption();
    option.setTabStopDistance(DefaultTabTwips / TwipsPerLayoutPixel);
    document.setDefaultTextOption(option);
    // the index of pieces is told of each change first, so that every other listener sees the user's positions
    m_pieces = new PieceIndex(document);
    m_longRuns = new LongRunLook(document, this);
    connect(&document, &QTextDocument::contentsChange, this, &RichDocument::changed);
    m_undoNames = new UndoNames(document);
    m_layout = new LayoutSteps(document, *layout);
    m_lines = new LineNumbers(document, *layout, this);
    m_layout->onHiddenChanged([this](int hidden) {
        // hidden paragraphs have no lines of their own
        m_lines->dropAll();
        emit hiddenParagraphsChanged(hidden);
    });
    m_edits = new RichTextEdits(*this);
    m_editSteps = new EditSteps(document, *m_undoNames);
    m_file = new RichTextFile(*this);
    m_labelRoom = new ListLabelRoom(*this);
    m_formatting = new RichTextFormatting(*this);
    connect(m_file, &RichTextFile::stepRead, this, [this] {
        m_textValid = false;
        dropPages();
    });
    connect(m_file, &RichTextFile::contentReplaced, this, &RichDocument::contentReplaced);
}

RichDocument::~RichDocument()
{
    // an edit or a load under way ends with the views already going: the layout tells them nothing of it
    const QSignalBlocker quiet(m_textLayout);
    m_editSteps->drop();
    m_file->dropLoad();
    m_longRuns->stop();
}

void RichDocument::changed(int from, int removed, int added)
{
    m_textValid = false;
    dropPages();
    // before anything lays the change out
    m_longRuns->changed(from, removed, added);
    emit contentChanged(userPosition(QtPosition(from)), removed, added);
}

bool RichDocument::fitListLabels(QDeadlineTimer deadline)
{
    return m_labelRoom->fitFor(deadline);
}

void RichDocument::setPieceChars(int chars)
{
    m_pieces->setPieceChars(chars);
}

void RichDocument::setLongRunStretch(int paragraphs)
{
    m_longRuns->setStretch(paragraphs);
}

bool RichDocument::isLookingForLongRuns() const
{
    return m_longRuns->isLooking();
}

void RichDocument::setHeightLimit(double height)
{
    m_layout->setHeightLimit(height);
}

// ---- text and positions ----

QString RichDocument::text() const
{
    if (!m_textValid) {
        m_text = textBetween(QtPosition(0), QtPosition(m_document->characterCount() - 1));
        m_textValid = true;
    }
    return m_text;
}

QString RichDocument::text(int from, int length) const
{
    if (m_textValid)
        return m_text.mid(from, length);
    // a part of the text is read from its paragraphs alone, not from the whole text made again after each change
    const int start = std::clamp(from, 0, this->length());
    const int end = length < 0 ? this->length() : std::clamp(start + length, start, this->length());
    return textBetween(documentPosition(start, true), documentPosition(end));
}

QString RichDocument::textBetween(QtPosition fromPosition, QtPosition toPosition) const
{
    return textBetween(fromPosition, toPosition, m_pieces->ends(), 0);
}

QString RichDocument::textBetween(
    QtPosition fromPosition, QtPosition toPosition, const std::vector<QtPosition> &pieceEnds, int shift) const
{
    const QTextDocument &document = *m_document;
    auto nextPieceEnd = std::lower_bound(pieceEnds.begin(), pieceEnds.end(), QtPosition(fromPosition.value() - shift));
    const int from = fromPosition.value();
    const int to = toPosition.value();
    QString text;
    text.reserve(to - from);
    // a cell's end is a tab: looked for only where the document holds tables at all
    const bool hasFrames = !document.rootFrame()->childFrames().isEmpty();
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
        const int start = static_cast<int>(text.size());
        const int first = std::max(from - block.position(), 0);
        const int end = block.position() + block.length() - 1;
        text += QStringView(block.text()).mid(first, std::min(to, end) - block.position() - first);
        std::replace(text.begin() + start, text.end(), QChar(0x2028), QChar(u'\v'));
        if (end >= to || !block.next().isValid())
            break;
        // where two pieces of a paragraph meet, the user's text goes on
        while (nextPieceEnd != pieceEnds.end() && nextPieceEnd->value() + shift < end)
            ++nextPieceEnd;
        if (nextPieceEnd != pieceEnds.end() && nextPieceEnd->value() + shift == end)
            continue;
        QChar separator = u'\n';
        if (QTextTable *table = hasFrames ? QTextCursor(block).currentTable() : nullptr) {
            const QTextTableCell cell = table->cellAt(block.position());
            const bool lastBlockOfCell = end == cell.lastPosition();
            if (lastBlockOfCell && cell.column() + cell.columnSpan() < table->columns())
                separator = u'\t'; // cells of a row are apart by one whitespace position
        }
        text += separator;
    }
    return text;
}

int RichDocument::length() const
{
    return m_document->characterCount() - 1 - static_cast<int>(m_pieces->ends().size());
}

QString RichDocument::plainText(int from, int length) const
{
    QString part = text(from, length);
    part.replace(u'\v', u'\n');
    return part;
}

int RichDocument::userPosition(QtPosition documentPosition) const
{
    return m_pieces->userPosition(documentPosition);
}

const std::vector<QtPosition> &RichDocument::pieceEnds() const
{
    return m_pieces->ends();
}

QtPosition RichDocument::documentPosition(int userPosition, bool afterPieceEnd) const
{
    const QtPosition position = m_pieces->documentPosition(userPosition, afterPieceEnd);
    return QtPosition(std::clamp(position.value(), 0, m_document->characterCount() - 1));
}

QTextCursor RichDocument::cursorAt(int anchor, int position) const
{
    QTextCursor cursor(m_document);
    cursor.setPosition(documentPosition(std::clamp(anchor, 0, length())).value());
    cursor.setPosition(documentPosition(std::clamp(position, 0, length())).value(), QTextCursor::KeepAnchor);
    return cursor;
}

int RichDocument::find(const QString &find, int cpMin, int cpMax, unsigned flags) const
{
    return findInText(text(), find, cpMin, cpMax, flags);
}

TextMatch RichDocument::findMatch(const QString &find, int cpMin, int cpMax, unsigned flags) const
{
    return qel::findMatch(text(), find, cpMin, cpMax, flags);
}

// ---- edits ----

void RichDocument::setText(const QString &text)
{
    m_editSteps->stop();
    m_file->stopLoad();
    QTextCursor cursor(m_document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    const QTextCharFormat format = cursor.charFormat();
    cursor.removeSelectedText();
    insertText(cursor, documentTextOf(text), format);
    cursor.endEditBlock();
}

QString RichDocument::rtf() const
{
    return RtfWriter::write(*m_document);
}

QString RichDocument::rtf(int from, int to) const
{
    const QTextCursor range = cursorAt(from, to);
    return RtfWriter::write(*m_document, startOf(range), endOf(range));
}

void RichDocument::setRtf(const QString &rtf)
{
    m_file->replaceContent([&rtf](QTextDocument &document) { RtfReader::read(rtf, document); });
}

void RichDocument::insertRtf(QTextCursor &cursor, const QString &rtf)
{
    RtfReader::insert(rtf, cursor);
}

void RichDocument::insertText(QTextCursor &cursor, const QString &text, const QTextCharFormat &format)
{
    insertInPieces(cursor, text, format);
}

void RichDocument::asOneEdit(const std::function<void()> &edits)
{
    QTextCursor step(m_document);
    step.beginEditBlock();
    edits();
    step.endEditBlock();
}

int RichDocument::changeText(int from, int to, const std::function<QString(const QString &)> &change)
{
    const QTextCursor range = cursorAt(from, to);
    const QtPosition end = endOf(range); // the cursor moves with the edits below
    const QList<FormatRun> runs = formatRuns(*m_document, startOf(range), end);
    // from the end backwards, so that a run whose length changes ("ß" to "SS") leaves the others in place
    QTextCursor work(m_document);
    int grown = 0;
    work.beginEditBlock();
    for (auto run = runs.crbegin(); run != runs.crend(); ++run) {
        work.setPosition(run->from.value());
        work.setPosition(run->to.value(), QTextCursor::KeepAnchor);
        const QString was = work.selectedText();
        const QString changed = change(was);
        if (changed == was)
            continue;
        work.insertText(changed, run->format);
        grown += int(changed.size() - was.size());
    }
    work.endEditBlock();
    return userPosition(QtPosition(end.value() + grown));
}

void RichDocument::setParagraphFormat(const QTextBlock &block, const QTextBlockFormat &format)
{
    qel::setParagraphFormat(block, format);
}

// ---- layout ----

void RichDocument::layOutTo(int position)
{
    m_layout->reach(documentPosition(std::clamp(position, 0, length())));
}

int RichDocument::hiddenParagraphs() const
{
    return m_layout->hiddenParagraphs();
}

int RichDocument::shownLength() const
{
    const QTextBlock lastShown = m_layout->lastShownBlock();
    if (!lastShown.isValid())
        return 0;
    return lastShown == m_document->lastBlock() ? length() : userPosition(endOf(lastShown));
}

int RichDocument::lineCount()
{
    m_layout->reach(QtPosition(m_document->characterCount() - 1));
    const QTextBlock last = m_document->lastBlock();
    return firstLineOf(last) + LineNumbers::linesOf(last);
}

int RichDocument::firstLineOf(const QTextBlock &target)
{
    m_layout->reach(startOf(target));
    return m_lines->firstLineOf(target);
}

int RichDocument::lineOf(int position)
{
    const int target = documentPosition(std::clamp(position, 0, length())).value();
    // the text is laid out from the top as far as the position, not further: the caret's line is asked for at every
    // move, and the rest of a long text is laid out in the background
    m_layout->reach(QtPosition(target));
    const QTextBlock block = m_document->findBlock(target);
    if (!block.isValid())
        return std::max(lineCount() - 1, 0);
    const int first = firstLineOf(block);
    const QTextLayout *layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return first;
    const QTextLine hit = layout->lineForTextPosition(target - block.position());
    return first + (hit.isValid() ? hit.lineNumber() : layout->lineCount() - 1);
}

std::optional<std::pair<int, int>> RichDocument::lineSpan(int line)
{
    if (line < 0)
        return std::nullopt;
    // each paragraph is laid out as the count reaches it
    const auto [block, first]
        = m_lines->paragraphOfLine(line, [this](const QTextBlock &reached) { m_layout->reach(startOf(reached)); });
    if (!block.isValid())
        return std::nullopt;
    const QTextLayout *layout = block.layout();
    const int blockEnd = block.position() + block.length() - 1;
    if (!layout || layout->lineCount() == 0)
        return std::pair {userPosition(startOf(block)), userPosition(QtPosition(blockEnd))};
    const QTextLine hit = layout->lineAt(line - first);
    const int start = block.position() + hit.textStart();
    // a wrapped line's trailing blank belongs to it, the paragraph end does not
    const int end = std::min(start + hit.textLength(), blockEnd);
    return std::pair {userPosition(QtPosition(start)), userPosition(QtPosition(end))};
}

// ---- printing ----

const RichTextPages &RichDocument::pages(double widthTwips) const
{
    while (!preparePages(widthTwips, QDeadlineTimer(QDeadlineTimer::Forever))) { }
    return *m_pages;
}

bool RichDocument::preparePages(double widthTwips, QDeadlineTimer deadline, double *share) const
{
    if (m_pagesWidth != widthTwips)
        dropPages();
    if (!m_pages) {
        if (!m_pagesCopy)
            m_pagesCopy = std::make_unique<DocumentCopy>(*m_document);
        m_pagesWidth = widthTwips;
        // the copy is laid out for pages in a step after the one that made it whole: ending the copy's change and
        // laying it out each go over all of it, and the window answers between the two
        if (m_pagesCopy->isWhole()) {
            m_pages = std::make_unique<RichTextPages>(m_pagesCopy->take(), widthTwips, m_layout->heightLimit());
            m_pagesCopy.reset();
        } else {
            m_pagesCopy->step(deadline);
        }
    }
    if (share)
        *share = m_pagesCopy ? m_pagesCopy->share() : 1.0;
    return m_pages != nullptr;
}

void RichDocument::dropPages() const
{
    m_pages.reset();
    m_pagesCopy.reset();
}

} // namespace qel
