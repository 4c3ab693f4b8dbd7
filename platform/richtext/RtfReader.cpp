#include "platform/richtext/RtfReader.h"

#include "platform/richtext/KeptStyles.h"
#include "platform/richtext/RtfBuilder.h"
#include "platform/richtext/RtfFontTable.h"
#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/RtfItems.h"
#include "platform/richtext/RtfKept.h"
#include "platform/richtext/RtfLexer.h"
#include "platform/richtext/RtfPageSetup.h"
#include "platform/richtext/RtfParser.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <optional>
#include <utility>

namespace qel {

namespace {

QList<RtfItem> plainTextItems(const QString &text)
{
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = normal.split(QLatin1Char('\n'));
    QList<RtfItem> items;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        RtfPara para;
        para.ended = i + 1 < lines.size();
        if (!lines[i].isEmpty()) {
            RtfRun run;
            run.text = lines[i];
            para.runs.append(run);
        }
        if (para.ended || !para.runs.isEmpty())
            items.append(para);
    }
    return items;
}

// The kept group of a head that begins with the word given (serialized), or none.
QString keptHeadGroup(const QStringList &head, QLatin1String word)
{
    for (const QString &kept : head) {
        if (keptHeadWord(kept) == word)
            return kept;
    }
    return QString();
}

// Document-wide groups of the RTF become the document's own; an insertion adds those the document does not have
// yet, and the styles its style sheet adds to the document's (serialized) where it gives one. The page and the
// first section of a whole document are its own too.
void setDocumentHead(const RtfParser *parser, QTextDocument &document, bool whole, const QString &styleSheet = {})
{
    const QStringList read = parser ? parser->head() : QStringList();
    QTextFrameFormat root = document.rootFrame()->frameFormat();
    const QTextFrameFormat before = root;
    QStringList head = whole ? QStringList() : root.property(RtfProp::DocumentHead).toStringList();
    QStringList words;
    for (QString &kept : head) {
        words.append(keptHeadWord(kept));
        if (!styleSheet.isEmpty() && words.back() == QLatin1String("stylesheet"))
            kept = styleSheet;
    }
    for (const QString &kept : read) {
        if (whole || !words.contains(keptHeadWord(kept)))
            head.append(kept);
    }
    const auto setOrClear = [&root](int property, const QVariant &value, bool has) {
        if (has)
            root.setProperty(property, value);
        else
            root.clearProperty(property);
    };
    setOrClear(RtfProp::DocumentHead, head, !head.isEmpty());
    // the hints of the document's fonts: an insertion adds those of names the document has none for
    QHash<QString, FontHints> hints = whole ? QHash<QString, FontHints>() : documentFontHints(document);
    if (parser) {
        const QHash<QString, FontHints> &readHints = parser->fontHints();
        for (auto it = readHints.cbegin(); it != readHints.cend(); ++it) {
            if (!hints.contains(it.key()))
                hints.insert(it.key(), it.value());
        }
    }
    setOrClear(RtfProp::FontTableHints, fontHintsText(hints), !hints.isEmpty());
    if (whole) {
        forgetPageSetup(document);
        const QString page = parser ? parser->documentWords() : QString();
        const QString section = parser ? parser->firstSection() : QString();
        setOrClear(RtfProp::DocumentWords, page, !page.isEmpty());
        setOrClear(RtfProp::FirstSection, section, !section.isEmpty());
    }
    // a new root format marks the whole document changed, so the same head is not set again
    if (root != before)
        document.rootFrame()->setFrameFormat(root);
}

// Reads RTF, or text that is not RTF as plain text, into the builder.
void buildFrom(RtfInput text, RtfBuilder &builder, QTextDocument &document, bool whole)
{
    if (text.isRtf()) {
        RtfParser parser(text, [&builder](const QList<RtfItem> &items) { builder.build(items); });
        parser.parse();
        setDocumentHead(&parser, document, whole);
        builder.listLate(parser.listedLate());
    } else {
        builder.build(plainTextItems(text.mid(0, text.size())));
        if (whole)
            setDocumentHead(nullptr, document, true);
    }
    builder.finish();
}

// The styles an item names, by the numbers the document has for them; a style the input's sheet does not define is
// none.
void renumberStyles(RtfItem &item, const PastedStyles &styles)
{
    const auto renumbered = [](int &style, const QHash<int, int> &numbers) {
        if (style >= 0)
            style = numbers.value(style, -1);
    };
    if (auto *para = std::get_if<RtfPara>(&item)) {
        renumbered(para->para.style, styles.paragraph);
        renumbered(para->mark.style, styles.character);
        for (RtfRun &run : para->runs)
            renumbered(run.chr.style, styles.character);
        return;
    }
    for (RtfRow &row : std::get<RtfTable>(item).rows) {
        for (RtfCell &cell : row.cells) {
            for (RtfItem &inner : cell.items)
                renumberStyles(inner, styles);
        }
    }
}

} // namespace

// A whole new content read in steps: the first step empties the document, each step builds what its part of the
// input holds, and the last one ends the content.
struct RtfReading::State
{
    State(QByteArray owned, RtfInput text, QTextDocument &document)
        : bytes(std::move(owned))
        , input(bytes.isNull() ? text : RtfInput(QByteArrayView(bytes)))
        , document(document)
        , rtf(input.isRtf())
    {
    }
    State(std::unique_ptr<RtfFileBytes> owned, QTextDocument &document)
        : file(std::move(owned))
        , input(*file)
        , document(document)
        , rtf(input.isRtf())
    {
    }
    State(const State &) = delete;
    State &operator=(const State &) = delete;

    ~State()
    {
        settle();
        // a reading stopped half-way leaves the document with the undo history it had before, switched on again
        if (builder && !done)
            document.setUndoRedoEnabled(undo);
    }

    // Delivers what the steps since the first have built as one change of the document.
    void settle()
    {
        if (!changeOpen)
            return;
        changeOpen = false;
        cursor.endEditBlock();
    }

    // The size of the document and of its format collection, which an edit made between steps changes.
    std::pair<int, qsizetype> shape() const { return {document.characterCount(), document.allFormats().size()}; }

    bool step(qsizetype count, QDeadlineTimer deadline)
    {
        if (done)
            return true;
        const bool first = !builder;
        if (first) {
            // a whole new content has no undo history; building it without one saves time and memory
            undo = document.isUndoRedoEnabled();
            document.setUndoRedoEnabled(false);
            document.clear();
            cursor = QTextCursor(&document);
            cursor.beginEditBlock();
            QTextBlockFormat blank;
            applyParaState(blank, RtfParaState());
            cursor.setBlockFormat(blank);
            cursor.setBlockCharFormat(charFormatOf(RtfCharState()));
            builder.emplace(cursor, true);
            if (rtf)
                parser.emplace(
                    input, [this](const QList<RtfItem> &items) { builder->build(items); }, RtfParser::FieldIds::Local);
        } else if (!changeOpen) {
            cursor.beginEditBlock();
        }
        changeOpen = true;
        if (rtf) {
            do {
                done = parser->parseUntil(parser->position() + std::max<qsizetype>(count, 1));
                // what the reading will not go back to is let go of, rather than held to the end beside the document
                if (file)
                    file->releaseBefore(parser->oldestNeeded());
            } while (!done && !deadline.hasExpired());
            if (done)
                parser->finish();
            else
                parser->handOn();
            // the head groups come before the text as a rule: set with the first part, the head is most often whole
            // already, and the last step need not mark the whole document changed to set it
            if (first || done)
                setDocumentHead(&*parser, document, true);
        } else {
            builder->build(plainTextItems(input.mid(0, input.size())));
            setDocumentHead(nullptr, document, true);
            done = true;
        }
        if (done && parser)
            builder->listLate(parser->listedLate());
        if (done)
            builder->finish();
        // The first part is a change of its own, so that the first page reaches the document's users whole; the
        // rest stays one open change until the last step. Qt goes over every fragment of the document again at the
        // end of each change that added a table, so a change per step would make a long load grow with the square
        // of its size.
        if (first || (done && !keepLastOpen))
            settle();
        else
            shapeAfterStep = shape();
        if (done) {
            document.setUndoRedoEnabled(undo);
            parser.reset();
        }
        return done;
    }

    const QByteArray bytes;
    const std::unique_ptr<RtfFileBytes> file;
    const RtfInput input;
    QTextDocument &document;
    const bool rtf;
    bool undo = true;
    bool done = false;
    bool changeOpen = false; // an edit block of the cursor is open
    bool keepLastOpen = false; // the last step leaves the change open for the owner to settle
    std::pair<int, qsizetype> shapeAfterStep;
    QTextCursor cursor;
    std::optional<RtfBuilder> builder;
    std::optional<RtfParser> parser;
    std::optional<PastedStyles> styles;
};

RtfReading::RtfReading(QByteArray bytes, QTextDocument &document)
    : m_state(
        std::make_unique<State>(bytes.isNull() ? QByteArray("") : std::move(bytes), RtfInput(QStringView()), document))
{
}

RtfReading::RtfReading(std::unique_ptr<RtfFileBytes> file, QTextDocument &document)
    : m_state(std::make_unique<State>(std::move(file), document))
{
}

RtfReading::~RtfReading() = default;

bool RtfReading::step(qsizetype bytes, QDeadlineTimer deadline)
{
    return m_state->step(bytes, deadline);
}

void RtfReading::keepLastChangeOpen()
{
    m_state->keepLastOpen = true;
}

bool RtfReading::editedBetweenSteps() const
{
    return m_state->changeOpen && m_state->shape() != m_state->shapeAfterStep;
}

void RtfReading::acceptEdits()
{
    if (m_state->changeOpen)
        m_state->shapeAfterStep = m_state->shape();
}

void RtfReading::settle()
{
    m_state->settle();
}

bool RtfReading::hasOpenChange() const
{
    return m_state->changeOpen;
}

int RtfReading::addingFrom() const
{
    const State &state = *m_state;
    if (!state.builder || state.done)
        return -1;
    return state.cursor.block().position();
}

qsizetype RtfReading::position() const
{
    const State &state = *m_state;
    if (state.done)
        return state.input.size();
    return state.parser ? state.parser->position() : 0;
}

qsizetype RtfReading::size() const
{
    return m_state->input.size();
}

bool RtfReader::isRtf(const QString &text)
{
    return RtfInput(text).isRtf();
}

bool RtfReader::isRtfBytes(QByteArrayView bytes)
{
    return RtfInput(bytes).isRtf();
}

void RtfReader::read(const QString &text, QTextDocument &document)
{
    RtfReading::State(QByteArray(), RtfInput(text), document).step(text.size(), QDeadlineTimer(0));
}

void RtfReader::readBytes(QByteArrayView bytes, QTextDocument &document)
{
    RtfReading::State(QByteArray(), RtfInput(bytes), document).step(bytes.size(), QDeadlineTimer(0));
}

void RtfReader::insert(const QString &text, QTextCursor &cursor)
{
    cursor.beginEditBlock();
    RtfInserting inserting(text, cursor);
    inserting.step(text.size(), QDeadlineTimer(QDeadlineTimer::Forever));
    cursor.endEditBlock();
    cursor = inserting.cursor();
}

// The text a step of an insertion takes away of the selection it replaces at a time, before it looks at its time.
constexpr int RemovedPartChars = 16 * 1024;

// An insertion read in steps: the first step takes the selection away, each step builds what its part of the input
// holds at the cursor, and the last one ends what the input left open.
struct RtfInserting::State
{
    State(QString ownedText, QByteArray ownedBytes, const QTextCursor &at)
        : text(std::move(ownedText))
        , bytes(std::move(ownedBytes))
        , input(bytes.isNull() ? RtfInput(QStringView(text)) : RtfInput(QByteArrayView(bytes)))
        , cursor(at)
    {
    }
    State(const State &) = delete;
    State &operator=(const State &) = delete;

    bool step(qsizetype count, QDeadlineTimer deadline)
    {
        if (done)
            return true;
        QTextDocument &document = *cursor.document();
        if (!builder) {
            if (!removeSelection(deadline))
                return false;
            builder.emplace(cursor, false);
            if (!input.isRtf()) {
                // text that is not RTF goes in whole
                buildFrom(input, *builder, document, false);
                done = true;
                return true;
            }
            parser.emplace(input, [this](const QList<RtfItem> &items) { build(items); });
        }
        do {
            done = parser->parseUntil(parser->position() + std::max<qsizetype>(count, 1));
        } while (!done && !deadline.hasExpired());
        if (!done) {
            parser->handOn();
            return false;
        }
        parser->finish();
        setDocumentHead(&*parser, document, false, styles && styles->sheet ? styles->sheet->serialized() : QString());
        builder->listLate(parser->listedLate());
        builder->finish();
        parser.reset();
        return true;
    }

    // Builds what the parser read, with the document's numbers of its styles: the styles of the input's sheet are
    // found in the document's by name, or added to it, once the sheet (which comes before the text) is read.
    void build(const QList<RtfItem> &items)
    {
        if (!styles) {
            const QString own = keptHeadGroup(
                cursor.document()->rootFrame()->frameFormat().property(RtfProp::DocumentHead).toStringList(),
                QLatin1String("stylesheet"));
            const QString read = keptHeadGroup(parser->head(), QLatin1String("stylesheet"));
            styles = own.isEmpty() || read.isEmpty()
                ? PastedStyles()
                : pastedStyles(KeptRtf::fromSerialized(own), KeptRtf::fromSerialized(read));
        }
        if (!styles->renumbers) {
            builder->build(items);
            return;
        }
        QList<RtfItem> renumbered = items;
        for (RtfItem &item : renumbered)
            renumberStyles(item, *styles);
        builder->build(renumbered);
    }

    // Takes the selection away, a part at a time from its end while the deadline lasts (a whole large document
    // selected took about a second at once); true once it is gone. A selection in a table goes at once, as Qt takes
    // cells away.
    bool removeSelection(QDeadlineTimer deadline)
    {
        QTextDocument &document = *cursor.document();
        const auto inRoot = [&document](int position) {
            QTextCursor at(&document);
            at.setPosition(position);
            return at.currentFrame() == document.rootFrame() && !at.currentTable();
        };
        while (cursor.hasSelection()) {
            const int start = cursor.selectionStart();
            const int end = cursor.selectionEnd();
            if (end - start > RemovedPartChars && inRoot(start) && inRoot(end)) {
                int from = end - RemovedPartChars;
                if (document.characterAt(from).isLowSurrogate())
                    --from;
                QTextCursor part(&document);
                part.setPosition(from);
                part.setPosition(end, QTextCursor::KeepAnchor);
                // a part that would reach a table is taken with the table whole, within the selection
                if (part.selectionStart() > start && part.selectionEnd() == end) {
                    part.removeSelectedText();
                    if (deadline.hasExpired())
                        return false;
                    continue;
                }
            }
            cursor.removeSelectedText();
        }
        return true;
    }

    const QString text;
    const QByteArray bytes;
    const RtfInput input;
    QTextCursor cursor;
    bool done = false;
    std::optional<RtfBuilder> builder;
    std::optional<RtfParser> parser;
    std::optional<PastedStyles> styles;
};

RtfInserting::RtfInserting(QString text, const QTextCursor &cursor)
    : m_state(std::make_unique<State>(std::move(text), QByteArray(), cursor))
{
}

RtfInserting::RtfInserting(QByteArray bytes, const QTextCursor &cursor)
    : m_state(std::make_unique<State>(QString(), bytes.isNull() ? QByteArray("") : std::move(bytes), cursor))
{
}

RtfInserting::~RtfInserting() = default;

bool RtfInserting::step(qsizetype count, QDeadlineTimer deadline)
{
    return m_state->step(count, deadline);
}

const QTextCursor &RtfInserting::cursor() const
{
    return m_state->cursor;
}

qsizetype RtfInserting::position() const
{
    const State &state = *m_state;
    if (state.done)
        return state.input.size();
    return state.parser ? state.parser->position() : 0;
}

qsizetype RtfInserting::size() const
{
    return m_state->input.size();
}

} // namespace qel
