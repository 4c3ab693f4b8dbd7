#include "platform/richtext/RtfParser.h"

#include "platform/core/TextCodec.h"
#include "platform/richtext/RtfTextOut.h"

#include <algorithm>
#include <atomic>

namespace qel {

namespace {

constexpr int MaxGroupDepth = 4096;
constexpr int MaxPictPixels = 32767; // \picw and \pich
constexpr int MaxPictTwips = 32767 * 15; // \picwgoal and \pichgoal, also after scaling
constexpr qsizetype ItemsPerBatch = 64; // paragraphs and tables the parser hands on at a time

// The kind of a kept destination's marker: a footnote may be an endnote, a shape a text box.
MarkerKind markerKindOf(const RtfWord &destination, const QString &keptText)
{
    MarkerKind kind = destination.marker;
    if (kind == MarkerKind::Footnote && keptText.contains(QLatin1String("\\ftnalt")))
        kind = MarkerKind::Endnote;
    if (kind == MarkerKind::Shape && keptText.contains(QLatin1String("\\shptxt")))
        kind = MarkerKind::TextBox;
    return kind;
}

// The character a control symbol stands for ("~", "-", "_").
char16_t symbolCharacter(QChar c)
{
    const char letter = static_cast<char>(c.unicode());
    return rtfWord(QLatin1String(&letter, 1)).character;
}

// Characters that Qt takes for a paragraph break when they are inserted as text (line ends, the paragraph
// separator, and the marks of a frame's beginning and end).
bool breaksParagraph(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\r' || u == u'\n' || u == QChar::ParagraphSeparator || u == 0xFDD0 || u == 0xFDD1;
}

std::atomic<int> s_fieldCounter {0};

} // namespace

RtfParser::RtfParser(RtfInput input, Sink sink, FieldIds ids)
    : m_in(input)
    , m_sink(std::move(sink))
    , m_fieldIds(ids)
{
}

const QStringList &RtfParser::head() const
{
    return m_head;
}

void RtfParser::parse()
{
    parseUntil(m_in.size());
    finish();
}

qsizetype RtfParser::position() const
{
    return m_pos;
}

qsizetype RtfParser::oldestNeeded() const
{
    qsizetype oldest = std::min<qsizetype>({m_pos, m_groupStart, m_wordStart});
    const auto keep = [&oldest](qsizetype position) {
        if (position >= 0)
            oldest = std::min(oldest, position);
    };
    keep(m_state.keptStart);
    for (const RtfGroupState &state : m_stack)
        keep(state.keptStart);
    for (const FieldRecord &field : m_fields)
        keep(field.start);
    if (m_state.dest == RtfDest::Pict)
        keep(m_pictStart);
    if (m_capture.active)
        keep(m_capture.from);
    return oldest;
}

void RtfParser::handOn()
{
    flush();
}

bool RtfParser::parseUntil(qsizetype until)
{
    const qsizetype n = m_in.size();
    if (!m_started) {
        m_started = true;
        m_stack.reserve(64);
        // skip anything before the first brace
        qsizetype first = 0;
        while (first < n && m_in[first] != QLatin1Char('{'))
            ++first;
        m_lexer = RtfLexer(m_in, first);
        m_pos = first;
        m_state = RtfGroupState();
    }
    int &depth = m_depth;
    while (m_pos < n && !m_closed) {
        if (m_pos >= until)
            return false;
        const RtfToken token = m_lexer.next();
        m_pos = m_lexer.position();
        switch (token.kind) {
        case RtfToken::Kind::Open:
            flushBytes();
            // "{\*" followed by a group rather than a word is a destination no reader knows as well
            unknownDestination();
            if (depth >= MaxGroupDepth)
                continue;
            m_groupStart = static_cast<int>(token.start);
            beginGroup();
            ++depth;
            m_skip = 0;
            m_firstInGroup = true;
            continue;
        case RtfToken::Kind::Close:
            flushBytes();
            if (depth == 0)
                continue; // an unbalanced closing brace
            closeGroup();
            // a word after a closed group is no longer the first of the group around it
            m_firstInGroup = false;
            if (depth == 0)
                m_closed = true; // the document's own group is closed
            continue;
        case RtfToken::Kind::Text:
            textRun(token, until);
            continue;
        case RtfToken::Kind::End:
            // a backslash at the very end stands for nothing
            flushBytes();
            m_wordStart = static_cast<int>(token.start);
            continue;
        case RtfToken::Kind::Word:
        case RtfToken::Kind::Symbol:
        case RtfToken::Kind::Hex:
        case RtfToken::Kind::Bin:
            if (token.kind != RtfToken::Kind::Hex)
                flushBytes();
            m_wordStart = static_cast<int>(token.start);
            if (controlWord(token))
                m_firstInGroup = false;
            if (m_tables.items().size() >= ItemsPerBatch)
                flush();
            continue;
        }
    }
    return true;
}

void RtfParser::breaksOf(RtfPara &para)
{
    static std::atomic<int> breaks {0};
    if (m_columnPending) {
        para.para.columnBreak = ++breaks;
        m_columnPending = false;
    }
    // a section begins with a paragraph of the document's text, not with a table's
    if (tableDepth(m_state) > 0)
        return;
    takeFirstSection();
    if (m_sectionPending) {
        // the words in force, those a section without \sectd takes over from the one before it included: a
        // section's words are all its own, and they begin with \sectd so that they are read as such again
        static const QString defaults = QStringLiteral("\\sectd");
        const bool own = m_sectionWords.startsWith(defaults)
            && (m_sectionWords.size() == defaults.size() || m_sectionWords[defaults.size()] == QLatin1Char('\\'));
        para.para.section = own ? m_sectionWords : defaults + m_sectionWords;
        para.para.sectionBreak = ++breaks;
        m_sectionPending = false;
    }
}

void RtfParser::takeFirstSection()
{
    if (m_firstSectionTaken)
        return;
    m_firstSection = m_sectionWords;
    m_firstSectionTaken = true;
}

bool RtfParser::pageWord(const RtfWord &word, bool hasParam, int param)
{
    if (word.page == RtfPageWord::None)
        return false;
    if (m_state.dest != RtfDest::Text || capturing())
        return true;
    const QString text = QLatin1Char('\\') + word.name + (hasParam ? QString::number(param) : QString());
    switch (word.page) {
    case RtfPageWord::Document:
        m_documentWords += text;
        break;
    case RtfPageWord::Section:
        m_sectionWords += text;
        break;
    case RtfPageWord::SectionDefaults:
        m_sectionWords = text;
        break;
    case RtfPageWord::None:
        break;
    }
    return true;
}

void RtfParser::finish()
{
    int &depth = m_depth;
    flushBytes();
    // an open group at the end of input is closed
    m_atEnd = true;
    while (depth > 0)
        closeGroup();
    endCapture(static_cast<int>(m_pos));
    m_tables.finish(tableDepth(m_state));
    flush();
    takeFirstSection();
}

int RtfParser::tableDepth(const RtfGroupState &state)
{
    const int depth = state.intbl ? std::max(state.itap, 1) : std::max(state.itap, 0);
    return std::min(depth, MaxTableDepth);
}

void RtfParser::flush()
{
    QList<RtfItem> &items = m_tables.items();
    if (items.isEmpty())
        return;
    m_sink(items);
    items.clear();
}

void RtfParser::text(const RtfToken &token)
{
    const QChar c = token.c;
    const char16_t u = c.unicode();
    // line ends and other control characters mean nothing: a word after them is still the first of its
    // group, as it is where a kept group is written without them
    if (!isIgnoredCharacter(c))
        m_firstInGroup = false;
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
        return;
    if (m_run.awaitingTrail() && u >= 0x20 && u < 0x80) {
        // the second byte of a two-byte character may stand as a plain character
        byte(u);
        return;
    }
    if (token.value >= 0x80) {
        byte(token.value); // a byte of the document's code page written as it is
        return;
    }
    flushBytes();
    if (u < 0x20 && c != QLatin1Char('\t'))
        return;
    character(c);
}

void RtfParser::textRun(const RtfToken &token, qsizetype until)
{
    const bool plain = RtfLexer::isPlainText(token.c.unicode()) && token.value < 0x80 && !m_run.awaitingTrail();
    const qsizetype runs = m_para.runs.size();
    const qsizetype length = runs > 0 ? m_para.runs.last().text.size() : 0;
    text(token);
    if (!plain || m_para.runs.isEmpty())
        return;
    RtfRun &last = m_para.runs.last();
    // the character went into the last run, which goes on as it is: the state it took did not change
    const bool added = m_para.runs.size() == runs ? last.text.size() == length + 1
                                                  : m_para.runs.size() == runs + 1 && last.text.size() == 1;
    if (!added || last.text.back() != token.c)
        return;
    const qsizetype from = m_lexer.position();
    m_lexer.skipPlainText(until);
    m_pos = m_lexer.position();
    m_in.appendAscii(last.text, from, m_pos);
}

bool RtfParser::controlWord(const RtfToken &token)
{
    switch (token.kind) {
    case RtfToken::Kind::Word:
        word(*token.word, token.name(), token.hasParam, token.param);
        return true;
    case RtfToken::Kind::Bin:
        // binary data are never read as RTF; in a picture they are its data
        m_state.starred = false;
        if (m_state.dest == RtfDest::Pict)
            pictData(token);
        return true;
    case RtfToken::Kind::Hex:
        if (token.digits > 0)
            byte(token.value);
        return token.digits > 0;
    case RtfToken::Kind::Symbol:
        return controlSymbol(token.c);
    default:
        return false;
    }
}

bool RtfParser::controlSymbol(QChar c)
{
    switch (c.unicode()) {
    case '*':
        // an ignorable destination: its word decides whether it is read, kept or skipped
        if (m_firstInGroup)
            m_state.starred = true;
        return true;
    case '~':
    case '-':
    case '_':
        character(QChar(symbolCharacter(c)), true);
        return true;
    case '\r':
    case '\n':
        if (unknownDestination())
            return true;
        if (m_state.dest == RtfDest::Text) {
            // a backslash before a line end is a paragraph end
            const RtfWord &par = rtfWord(QLatin1String("par"));
            wordInText(par, par.name, false, 0);
        }
        return true;
    case '\\':
    case '{':
    case '}':
        character(c, true);
        return true;
    default:
        // an escaped control character other than a tab means nothing, like the character itself
        return !isIgnoredCharacter(c);
    }
}

int RtfParser::codePage() const
{
    if (m_state.dest == RtfDest::FontTable)
        return m_fonts.entryCodePage();
    // the text around a number is in the numbering's own font, or else in the document's code page, whatever
    // font the paragraph's text is in
    int number = m_state.fontNumber >= 0 ? m_state.fontNumber : m_fonts.defaultFont();
    if (m_state.dest == RtfDest::PnAffix) {
        if (m_state.pnFont < 0)
            return m_fonts.documentCodePage();
        number = m_state.pnFont;
    }
    return m_fonts.codePage(number);
}

bool RtfParser::unknownDestination()
{
    if (!m_state.starred)
        return false;
    m_state.starred = false;
    m_state.dest = RtfDest::Skip;
    return true;
}

void RtfParser::byte(int value)
{
    if (unknownDestination())
        return;
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    switch (m_state.dest) {
    case RtfDest::Text:
    case RtfDest::FontTable:
    case RtfDest::PnAffix:
        break;
    case RtfDest::ListTable:
        if (m_state.levelText) {
            // level numbers stand as bytes below 9 among the level's text
            m_lists.addLevelText(value < 0x20 ? QChar(value) : fromWindows1252(QByteArray(1, char(value))).at(0));
        }
        return;
    default:
        return;
    }
    m_run.add(value, codePage(), &m_codePages, [this](char16_t u) { deliver(QChar(u), true); });
}

void RtfParser::flushBytes()
{
    m_run.flush(&m_codePages, [this](char16_t u) { deliver(QChar(u), true); });
}

void RtfParser::word(const RtfWord &word, QLatin1String name, bool hasParam, int param)
{
    const bool starred = m_state.starred;
    m_state.starred = false;
    switch (m_state.dest) {
    case RtfDest::Skip:
    case RtfDest::PictGroup:
    case RtfDest::Verbatim:
    case RtfDest::Keep:
        return;
    case RtfDest::FontTable:
        if (starred)
            m_state.dest = RtfDest::Skip; // a font's other names and panose numbers
        else
            fontTableWord(word, name, hasParam, param);
        return;
    case RtfDest::ColorTable:
        m_colors.word(name, param);
        return;
    case RtfDest::Pict:
        pictWord(word, param);
        return;
    case RtfDest::PnDef:
        m_formats.pnWord(m_state, word, hasParam, param);
        return;
    case RtfDest::PnAffix:
        if (word.id == RtfWordId::U && hasParam)
            unicodeCharacter(param);
        else if (word.id == RtfWordId::Uc)
            m_state.uc = std::clamp(param, 0, 10);
        return;
    case RtfDest::Stylesheet:
        stylesheetWord(word, name, hasParam, param, starred);
        return;
    case RtfDest::ListTable:
        listTableWord(word, name, hasParam, param, starred);
        return;
    case RtfDest::ListOverrides:
        listOverrideWord(word, name, hasParam, param);
        return;
    case RtfDest::Text:
        break;
    }
    if (starred) {
        // an ignorable destination the layer knows nothing of is skipped, as readers do
        if (!destinationWord(word, true))
            m_state.dest = RtfDest::Skip;
        return;
    }
    if (destinationWord(word, false))
        return;
    wordInText(word, name, hasParam, param);
}

void RtfParser::wordInText(const RtfWord &word, QLatin1String name, bool hasParam, int param)
{
    if (m_skip > 0 && word.id != RtfWordId::Par) {
        --m_skip;
        return;
    }
    if (invisibleWord(word, hasParam, param))
        return;
    if (m_formats.charWord(m_state, word, hasParam, param) || m_formats.paraWord(m_state, word, hasParam, param)
        || tableWord(word, name, hasParam, param) || pageWord(word, hasParam, param))
        return;
    specialWord(word, hasParam, param);
}

bool RtfParser::destinationWord(const RtfWord &word, bool starred)
{
    if (capturing() && word.is(RtfWord::ReadOnce)) {
        // in hidden text these are kept with it and not read: read again from it they would count twice
        m_state.dest = RtfDest::Skip;
        m_capture.hasText = true;
        return true;
    }
    if (!m_firstInGroup && !starred && word.is(RtfWord::OpensOwnGroup))
        return true; // passed by
    switch (word.id) {
    case RtfWordId::Fonttbl:
        m_state.dest = RtfDest::FontTable;
        m_fonts.beginTable();
        return true;
    case RtfWordId::Colortbl:
        m_state.dest = RtfDest::ColorTable;
        m_colors.beginTable();
        return true;
    case RtfWordId::Pict:
        if (capturing()) {
            m_state.dest = RtfDest::Skip; // part of hidden text, kept with it
            m_capture.hasText = true;
            return true;
        }
        m_state.dest = RtfDest::Pict;
        m_pict = RtfPict();
        // a picture word after other content of its group is kept from the word on
        m_pictStart = m_firstInGroup ? m_groupStart : m_wordStart;
        m_pictOpened = m_firstInGroup;
        m_pictHex.clear();
        return true;
    case RtfWordId::Object:
        m_state.dest = capturing() ? RtfDest::Skip : RtfDest::Verbatim;
        m_capture.hasText = m_capture.hasText || capturing();
        m_state.keptStart = m_firstInGroup ? m_groupStart : m_wordStart;
        m_state.keptOpened = m_firstInGroup;
        return true;
    case RtfWordId::Pn:
        m_state.dest = RtfDest::PnDef;
        m_state.para.numbering = m_state.para.numbering == 0 ? 1 : m_state.para.numbering;
        m_state.para.ownAffixes = false;
        m_state.para.numberBefore.clear();
        m_state.para.numberAfter.clear();
        m_state.para.bullet.clear();
        m_state.para.bulletFont.clear();
        m_state.pnFont = -1;
        m_state.pnIndent = false;
        m_state.pnContinues = false;
        return true;
    case RtfWordId::Pntext:
    case RtfWordId::Listtext:
        // a label for readers that do not know the list; dropped where the paragraph's list is known
        m_state.label = true;
        return true;
    case RtfWordId::Stylesheet:
        startKeep(word, RtfKeepTarget::Head, starred);
        m_state.dest = RtfDest::Stylesheet;
        m_styleDepth = static_cast<int>(m_stack.size());
        return true;
    case RtfWordId::Listtable:
        startKeep(word, RtfKeepTarget::Head, starred);
        m_state.dest = RtfDest::ListTable;
        return true;
    case RtfWordId::Listoverridetable:
        startKeep(word, RtfKeepTarget::Head, starred);
        m_state.dest = RtfDest::ListOverrides;
        return true;
    case RtfWordId::Field: {
        FieldRecord field;
        field.start = (m_firstInGroup || starred) ? m_groupStart : m_wordStart;
        field.opened = m_firstInGroup || starred;
        field.font = m_state.fontNumber;
        field.uc = m_state.uc;
        field.outer = m_state.field;
        field.documentWords = m_documentWords.size();
        field.sectionWords = m_sectionWords;
        m_state.field = static_cast<int>(m_fields.size());
        m_fields.append(field);
        return true;
    }
    case RtfWordId::Fldinst:
        if (m_state.field < 0)
            m_state.dest = RtfDest::Skip;
        else
            startKeep(word, RtfKeepTarget::FieldInstruction, starred);
        return true;
    case RtfWordId::Fldrslt:
        // the result is text, also where it is written as an ignorable group
        if (m_state.field >= 0 && !m_fields[m_state.field].entry.isEmpty() && !m_state.results.contains(m_state.field))
            m_state.results.append(m_state.field);
        return true;
    case RtfWordId::Shppict:
    case RtfWordId::Nesttableprops:
        return true; // read as they stand
    case RtfWordId::Nonshppict:
    case RtfWordId::Nonesttables:
    case RtfWordId::Generator:
        // other readers' stand-ins for what is read here, and the name of the program that wrote the file
        m_state.dest = RtfDest::Skip;
        return true;
    default:
        break;
    }
    if (word.is(RtfWord::HeadDestination)) {
        startKeep(word, RtfKeepTarget::Head, starred);
        return true;
    }
    if (word.is(RtfWord::MarkerDestination)) {
        startKeep(word, RtfKeepTarget::Marker, starred);
        return true;
    }
    return false;
}

void RtfParser::startKeep(const RtfWord &word, RtfKeepTarget target, bool starred)
{
    m_state.dest = RtfDest::Keep;
    const bool opened = m_firstInGroup || starred;
    m_state.keptStart = opened ? m_groupStart : m_wordStart;
    m_state.keptOpened = opened;
    m_state.keptTarget = target;
    m_state.keptWord = &word;
    m_state.keptFont = m_state.fontNumber;
    m_state.keptUc = m_state.uc;
}

KeptSource RtfParser::keptSource(int fontNumber, int uc)
{
    KeptSource source;
    source.font = [this](int number) { return m_fonts.keptFont(number); };
    source.color = [this](int index) { return m_colors.color(index); };
    source.codePages = &m_codePages;
    source.fontNumber = fontNumber >= 0 ? fontNumber : m_fonts.defaultFont();
    source.uc = uc;
    return source;
}

KeptRtf RtfParser::keptSince(int start, bool opened, int font, int uc)
{
    QString store;
    const QStringView span = m_in.span(start, m_pos - start, store);
    return keptGroup(span, opened ? KeptSpan::Group : KeptSpan::FromWord, keptSource(font, uc));
}

void RtfParser::finishKept(const RtfGroupState &closing)
{
    if (closing.keptStart < 0)
        return;
    const KeptRtf kept = keptSince(closing.keptStart, closing.keptOpened, closing.keptFont, closing.keptUc);
    switch (closing.keptTarget) {
    case RtfKeepTarget::Head:
        if (capturing()) {
            m_capture.hasText = true; // part of hidden text, kept with it
            return;
        }
        m_head.append(kept.serialized());
        // a field around it is no empty field to be kept whole, which would hold this group twice; nor is a field
        // around that one (the group's field holds the field of the group around it, if any)
        markFieldContent(closing.field);
        return;
    case RtfKeepTarget::FieldInstruction:
        if (m_state.field >= 0 && m_state.field < m_fields.size()) {
            KeptRtf withWords = kept;
            withWords.text.prepend(m_fields[m_state.field].words);
            const QString instruction = withWords.serialized();
            QString id;
            if (m_fieldIds == FieldIds::Unique) {
                id = QString::number(++s_fieldCounter);
            } else {
                // only a field right after one of the same instruction, with no run between, can touch it; the letter
                // keeps these numbers apart from those of fields inserted later
                FieldRecord &field = m_fields[m_state.field];
                const bool touches = m_runsAtFieldEnd == m_runs && instruction == m_lastInstruction;
                field.localId = touches ? m_lastFieldId + 1 : 0;
                id = QLatin1Char('L') + QString::number(field.localId);
            }
            m_fields[m_state.field].entry = id + FieldIdSeparator + instruction;
            // whatever the field's group holds after its instruction is its result
            if (!m_state.results.contains(m_state.field))
                m_state.results.append(m_state.field);
        }
        return;
    case RtfKeepTarget::Marker:
        if (m_state.dest == RtfDest::Text)
            addMarker(closing.keptWord ? *closing.keptWord : rtfWord(QLatin1String()), kept);
        return;
    }
}

void RtfParser::addMarker(const RtfWord &word, const KeptRtf &kept)
{
    if (capturing()) {
        m_capture.hasText = true; // part of hidden text, kept with it
        return;
    }
    MarkerKind kind = markerKindOf(word, kept.text);
    if (m_openMarker && !m_para.runs.isEmpty() && m_para.runs.last().marker) {
        RtfRun &last = m_para.runs.last();
        const bool footnote = *last.marker == MarkerKind::Footnote && word.id == RtfWordId::Footnote;
        const bool comment = *last.marker == MarkerKind::Comment && word.is(RtfWord::CommentPart);
        if (footnote || comment) {
            last.kept.append(kept.serialized());
            last.marker = footnote ? kind : MarkerKind::Comment;
            m_openMarker = word.is(RtfWord::CommentLead);
            return;
        }
    }
    RtfRun run;
    run.text = QString(QChar::ObjectReplacementCharacter);
    run.marker = kind;
    run.kept.append(kept.serialized());
    appendRun(std::move(run));
    m_openMarker = word.id == RtfWordId::Chftn || word.is(RtfWord::CommentLead);
}

void RtfParser::fontTableWord(const RtfWord &word, QLatin1String name, bool hasParam, int param)
{
    if (word.id == RtfWordId::U && hasParam) {
        // a name may hold characters outside its code page, each followed by its fallback
        unicodeCharacter(param);
    } else if (word.id == RtfWordId::Uc) {
        m_state.uc = std::clamp(param, 0, 10);
    } else {
        if (word.id == RtfWordId::F)
            flushBytes(); // the entry before ends
        m_fonts.word(name, hasParam, param);
    }
}

void RtfParser::commitFont()
{
    flushBytes();
    m_fonts.endEntry();
}

void RtfParser::pictWord(const RtfWord &word, int param)
{
    switch (word.id) {
    case RtfWordId::Pngblip:
    case RtfWordId::Jpegblip:
        m_pict.kind = word.name;
        break;
    case RtfWordId::Picw:
        m_pict.width = std::clamp(param, 0, MaxPictPixels);
        break;
    case RtfWordId::Pich:
        m_pict.height = std::clamp(param, 0, MaxPictPixels);
        break;
    case RtfWordId::Picwgoal:
        m_pict.goalWidth = std::clamp(param, 0, MaxPictTwips);
        break;
    case RtfWordId::Pichgoal:
        m_pict.goalHeight = std::clamp(param, 0, MaxPictTwips);
        break;
    case RtfWordId::Picscalex:
        m_pict.scaleX = std::clamp(param, 1, 10000);
        break;
    case RtfWordId::Picscaley:
        m_pict.scaleY = std::clamp(param, 1, 10000);
        break;
    case RtfWordId::OtherPicture:
        m_pict.kind = QStringLiteral("other");
        break;
    default:
        break;
    }
}

void RtfParser::pictData(const RtfToken &token)
{
    QByteArray data;
    data.reserve(token.dataSize);
    for (qsizetype i = token.dataStart; i < token.dataStart + token.dataSize; ++i) {
        const int b = m_in.byteAt(i);
        data += static_cast<char>(b >= 0 ? b : '?');
    }
    m_pict.data += data;
}

void RtfParser::stylesheetWord(const RtfWord &word, QLatin1String name, bool hasParam, int param, bool starred)
{
    // only the words of a style itself, not of the groups inside it
    if (m_stack.size() != m_styleDepth + 1) {
        if (starred)
            m_state.dest = RtfDest::Skip;
        return;
    }
    m_styles.word(name, word, hasParam, param);
}

void RtfParser::listTableWord(const RtfWord &word, QLatin1String name, bool hasParam, int param, bool starred)
{
    if (starred) {
        m_state.dest = RtfDest::Skip;
        return;
    }
    if (m_state.levelText) {
        if (word.id == RtfWordId::U && hasParam)
            unicodeCharacter(param);
        else if (word.id == RtfWordId::Uc)
            m_state.uc = std::clamp(param, 0, 10);
        return;
    }
    if (word.id == RtfWordId::List) {
        m_state.listGroup = true;
        m_lists.beginList();
    } else if (word.id == RtfWordId::Leveltext) {
        m_state.levelText = true;
        m_lists.beginLevelText();
    } else if (word.id == RtfWordId::Levelnumbers || word.id == RtfWordId::Listname) {
        m_state.dest = RtfDest::Skip;
    } else {
        m_lists.listWord(name, hasParam, param);
    }
}

void RtfParser::listOverrideWord(const RtfWord &word, QLatin1String name, bool hasParam, int param)
{
    if (word.id == RtfWordId::Listoverride)
        m_state.listGroup = true;
    m_lists.overrideWord(name, hasParam, param);
}

bool RtfParser::invisibleWord(const RtfWord &word, bool hasParam, int param)
{
    const bool on = !hasParam || param != 0;
    if (word.id == RtfWordId::V)
        m_state.hidden = on;
    else if (word.id == RtfWordId::Deleted)
        m_state.deleted = on;
    else if (word.id == RtfWordId::Plain && (m_state.hidden || m_state.deleted))
        m_state.hidden = m_state.deleted = false;
    else
        return false;
    if (m_state.hidden || m_state.deleted) {
        if (!capturing())
            startCapture(static_cast<int>(m_pos));
    } else if (capturing()) {
        endCapture(m_wordStart);
    }
    return word.id != RtfWordId::Plain;
}

bool RtfParser::capturing() const
{
    return m_capture.active;
}

void RtfParser::startCapture(int from)
{
    if (m_state.dest != RtfDest::Text)
        return;
    m_capture.active = true;
    m_capture.from = from;
    m_capture.hasText = false;
    m_capture.deleted = m_state.deleted;
    m_capture.font = m_state.fontNumber;
    m_capture.uc = m_state.uc;
}

void RtfParser::endCapture(int to)
{
    if (!m_capture.active)
        return;
    m_capture.active = false;
    if (!m_capture.hasText)
        return;
    QString store;
    const QStringView span = m_in.span(m_capture.from, std::max(to - m_capture.from, 0), store);
    KeptRtf kept = keptGroup(span, KeptSpan::Piece, keptSource(m_capture.font, m_capture.uc));
    kept.text.insert(1, m_capture.deleted ? QLatin1String("\\deleted ") : QLatin1String("\\v "));
    RtfRun run;
    run.text = QString(QChar::ObjectReplacementCharacter);
    run.marker = m_capture.deleted ? MarkerKind::Deleted : MarkerKind::Hidden;
    run.kept.append(kept.serialized());
    appendRun(std::move(run));
}

template <typename F> void RtfParser::outsideCapture(F step)
{
    const bool was = capturing();
    if (was)
        endCapture(m_wordStart);
    step();
    if (was && (m_state.hidden || m_state.deleted))
        startCapture(static_cast<int>(m_pos));
}

bool RtfParser::tableWord(const RtfWord &word, QLatin1String name, bool hasParam, int param)
{
    if (!word.is(RtfWord::TableWord))
        return false;
    // a field around them holds them as content: kept whole as well, it would give them a second time
    markResults();
    outsideCapture([&] { tableDefinitionWord(word, name, hasParam, param); });
    return true;
}

bool RtfParser::tableDefinitionWord(const RtfWord &word, QLatin1String name, bool hasParam, int param)
{
    if (word.id == RtfWordId::Trowd) {
        rowDefinition(std::max(tableDepth(m_state), 1));
        return true;
    }
    return m_tables.definitionWord(word, name, hasParam, param, tableDepth(m_state), m_state.borderSide, m_colors);
}

void RtfParser::specialWord(const RtfWord &word, bool hasParam, int param)
{
    if (const char16_t c = word.character) {
        character(QChar(c), true);
        return;
    }
    switch (word.id) {
    case RtfWordId::U:
        if (hasParam)
            unicodeCharacter(param);
        break;
    case RtfWordId::Uc:
        m_state.uc = std::clamp(param, 0, 10);
        break;
    case RtfWordId::Par:
        outsideCapture([this] { paragraphEnd(); });
        break;
    case RtfWordId::Page:
    case RtfWordId::Column:
    case RtfWordId::Sect:
        // a break ends the paragraph it stands in, and after a paragraph's end makes none of its own; it is kept as
        // the next paragraph's property
        outsideCapture([this, id = word.id] {
            if (m_para.hasContent())
                paragraphEnd();
            // the first section ends here even where no paragraph of the document's text came before: the words
            // read after this break are the next section's
            if (id == RtfWordId::Sect)
                takeFirstSection();
            if (id == RtfWordId::Page)
                m_pageBreakPending = true;
            else if (id == RtfWordId::Column)
                m_columnPending = true;
            else
                m_sectionPending = true;
        });
        break;
    case RtfWordId::Fldlock:
    case RtfWordId::Fldedit:
    case RtfWordId::Flddirty:
    case RtfWordId::Fldpriv:
        if (m_state.field >= 0)
            m_fields[m_state.field].words += QLatin1Char('\\') + word.name;
        break;
    case RtfWordId::Cell:
        outsideCapture([this] { cellEnd(std::max(tableDepth(m_state), 1)); });
        break;
    case RtfWordId::Nestcell:
        outsideCapture([this] { cellEnd(std::max(tableDepth(m_state), 2)); });
        break;
    case RtfWordId::Row:
        markResults(); // like the definition words, also where the row ends without text
        outsideCapture([this] { rowEnd(std::max(tableDepth(m_state), 1)); });
        break;
    case RtfWordId::Nestrow:
        markResults();
        outsideCapture([this] { rowEnd(std::max(tableDepth(m_state), 2)); });
        break;
    case RtfWordId::Deff:
        m_fonts.setDefaultFont(param);
        break;
    case RtfWordId::Ansi:
        m_fonts.setDocumentCodePage(CodePage::Windows1252);
        break;
    case RtfWordId::Mac:
        m_fonts.setDocumentCodePage(CodePage::MacRoman);
        break;
    case RtfWordId::Pc:
        m_fonts.setDocumentCodePage(CodePage::Dos437);
        break;
    case RtfWordId::Pca:
        m_fonts.setDocumentCodePage(CodePage::Dos850);
        break;
    case RtfWordId::Ansicpg:
        if (param > 0)
            m_fonts.setDocumentCodePage(std::min(param, 65535));
        break;
    case RtfWordId::Chftn:
    case RtfWordId::Chatn:
    case RtfWordId::Chpgn:
    case RtfWordId::Chdate:
    case RtfWordId::Chtime: {
        KeptRtf kept;
        kept.text = QStringLiteral("\\%1 ").arg(word.name);
        addMarker(word, kept);
        break;
    }
    default:
        break;
    }
}

void RtfParser::unicodeCharacter(int param)
{
    const int code = param < 0 ? param + 65536 : param;
    deliver(QChar(static_cast<char16_t>(code & 0xFFFF)), true);
    m_skip = m_state.uc;
}

void RtfParser::character(QChar c, bool escaped)
{
    if (unknownDestination())
        return;
    if (m_skip > 0
        && (m_state.dest == RtfDest::Text || m_state.dest == RtfDest::FontTable || m_state.dest == RtfDest::PnAffix
            || m_state.levelText)) {
        --m_skip;
        return;
    }
    deliver(c, escaped);
}

void RtfParser::deliver(QChar c, bool escaped)
{
    switch (m_state.dest) {
    case RtfDest::Text:
        appendText(c);
        return;
    case RtfDest::FontTable:
        if (c == QLatin1Char(';') && !escaped) {
            commitFont();
        } else {
            m_fonts.addToName(c);
        }
        return;
    case RtfDest::ColorTable:
        m_colors.text(c);
        return;
    case RtfDest::Pict:
        if (RtfLexer::hexValue(c) >= 0)
            m_pictHex += static_cast<char>(c.unicode());
        return;
    case RtfDest::PnAffix:
        m_state.affix += c;
        return;
    case RtfDest::ListTable:
        if (m_state.levelText && (escaped || c != QLatin1Char(';')))
            m_lists.addLevelText(c);
        return;
    default:
        return;
    }
}

void RtfParser::appendText(QChar c)
{
    if (m_state.dest != RtfDest::Text)
        return;
    if (m_state.hidden || m_state.deleted) {
        if (!capturing())
            startCapture(m_wordStart);
        m_capture.hasText = true;
        return;
    }
    if (breaksParagraph(c)) {
        // a list's label is one line: a break there ends no paragraph, which would leave the label's list on an
        // empty one before the text
        if (m_state.label)
            return;
        // such a character from a byte or "\u" ends the paragraph as "\par" does: inserted as text, the break
        // would take the run's format, fields included, for its paragraph mark
        paragraphEnd();
        return;
    }
    if (!m_para.runs.isEmpty()) {
        RtfRun &last = m_para.runs.last();
        if (!last.pict && !last.marker && last.chr == m_state.chr && last.label == m_state.label
            && last.fields.size() == m_state.results.size() && !m_openMarker
            && (m_state.results.isEmpty() || last.fields == resultEntries())) {
            last.text += c;
            // most text lies in no field: nothing to mark, and no call for each character
            if (!m_state.results.isEmpty() || m_state.field >= 0)
                markResults();
            return;
        }
    }
    RtfRun run;
    run.text = QString(c);
    appendRun(std::move(run));
}

void RtfParser::markResults()
{
    for (const int field : std::as_const(m_state.results))
        m_fields[field].hasResult = true;
    markFieldContent(m_state.field);
}

void RtfParser::markFieldContent(int field)
{
    for (; field >= 0; field = m_fields[field].outer)
        m_fields[field].hasResult = true;
}

QStringList RtfParser::resultEntries() const
{
    QStringList entries;
    for (const int field : std::as_const(m_state.results))
        entries.append(m_fields[field].entry);
    return entries;
}

void RtfParser::appendRun(RtfRun run)
{
    if (capturing() && !(run.marker && (*run.marker == MarkerKind::Hidden || *run.marker == MarkerKind::Deleted)))
        return;
    // a list's label may be dropped where its paragraph ends: fields on either side of it are told apart as if it
    // were not there, or they would be one field once it is gone
    if (!m_state.label)
        ++m_runs;
    run.chr = m_state.chr;
    run.label = m_state.label;
    if (!m_state.results.isEmpty())
        run.fields = resultEntries();
    markResults();
    m_openMarker = false;
    m_para.runs.append(std::move(run));
}

void RtfParser::beginGroup()
{
    m_stack.append(m_state);
    m_state.starred = false;
    m_state.listGroup = false;
    if (m_state.dest == RtfDest::Pict) {
        m_state.dest = RtfDest::PictGroup;
        m_state.keptStart = m_groupStart;
    }
    if (m_state.dest == RtfDest::Stylesheet && m_stack.size() == m_styleDepth + 1) {
        m_styles.beginStyle(); // a style's own group starts
    }
}

void RtfParser::closeGroup()
{
    // the last paragraph keeps the properties the document's group gave it, as if it had ended there: a fragment
    // that ends inside a list paragraph is still in that list
    const RtfGroupState document = m_state;
    endGroup();
    if (m_depth == 1 && document.dest == RtfDest::Text && m_state.dest == RtfDest::Text) {
        m_state.para = document.para;
        m_state.chr = document.chr;
        m_state.intbl = document.intbl;
        m_state.itap = document.itap;
        m_state.ls = document.ls;
        m_state.ilvl = document.ilvl;
    }
    --m_depth;
}

void RtfParser::endGroup()
{
    const RtfGroupState closing = m_state;
    m_state = m_stack.takeLast();
    m_skip = 0;
    if (closing.dest == RtfDest::Pict && m_state.dest != RtfDest::Pict)
        finishPicture(closing);
    else if (closing.dest == RtfDest::PictGroup && m_state.dest == RtfDest::Pict)
        finishPictGroup(closing);
    else if (closing.dest == RtfDest::Verbatim && m_state.dest != RtfDest::Verbatim)
        finishVerbatim(closing);
    else if (closing.dest == RtfDest::FontTable && m_state.dest != RtfDest::FontTable)
        finishFontTable();
    else if (closing.dest == RtfDest::PnAffix && m_state.dest == RtfDest::PnDef)
        (closing.affixAfter ? m_state.para.numberAfter : m_state.para.numberBefore) = closing.affix;
    else if (closing.dest == RtfDest::PnDef && m_state.dest == RtfDest::Text)
        m_formats.finishNumbering(m_state, closing);
    if (closing.dest == RtfDest::Stylesheet && m_stack.size() == m_styleDepth)
        m_styles.endStyle();
    if (closing.listGroup && closing.dest == RtfDest::ListTable)
        m_lists.endList();
    else if (closing.listGroup && closing.dest == RtfDest::ListOverrides)
        m_lists.endOverride();
    else if (closing.levelText && !m_state.levelText)
        m_lists.endLevelText();
    const bool keptEnds = (closing.dest == RtfDest::Keep || closing.dest == RtfDest::Stylesheet
                              || closing.dest == RtfDest::ListTable || closing.dest == RtfDest::ListOverrides)
        && closing.keptStart >= 0 && m_state.keptStart != closing.keptStart;
    if (keptEnds)
        finishKept(closing);
    if (closing.field >= 0 && m_state.field != closing.field) {
        finishField(closing.field);
        // once no open group is in a field, the records of the fields read are done with
        const auto outsideFields
            = [](const RtfGroupState &state) { return state.field < 0 && state.results.isEmpty(); };
        if (outsideFields(m_state) && std::all_of(m_stack.cbegin(), m_stack.cend(), outsideFields))
            m_fields.clear();
    }
    // hidden text that the group held (with what it kept) ends at its brace, in the format around the group
    if (capturing() && m_state.dest == RtfDest::Text && !m_state.hidden && !m_state.deleted)
        endCapture(static_cast<int>(m_atEnd ? m_pos : m_pos - 1));
    if (m_state.dest == RtfDest::Text && (m_state.hidden || m_state.deleted) && !capturing())
        startCapture(static_cast<int>(m_pos));
}

void RtfParser::finishFontTable()
{
    commitFont();
    // text before the first font word is in the default font
    if (m_state.fontNumber < 0)
        m_formats.setFont(m_state, m_state.chr, m_fonts.defaultFont());
}

void RtfParser::finishField(int index)
{
    const FieldRecord &field = m_fields[index];
    m_lastInstruction = field.entry.mid(field.entry.indexOf(FieldIdSeparator) + 1);
    m_lastFieldId = field.localId;
    m_runsAtFieldEnd = m_runs;
    if (field.hasResult || m_state.dest != RtfDest::Text)
        return;
    // hidden text that began inside the field is kept on its own; the field around it is no part of it
    if (capturing() && field.start < m_capture.from)
        return;
    addMarker(rtfWord(QLatin1String("field")), keptSince(field.start, field.opened, field.font, field.uc));
    m_runsAtFieldEnd = m_runs;
    // the page and section words the field held are kept in it, as it came: they are not the document's as well
    m_documentWords.truncate(field.documentWords);
    m_sectionWords = field.sectionWords;
}

void RtfParser::finishPicture(const RtfGroupState &closing)
{
    Q_UNUSED(closing);
    if (m_state.dest != RtfDest::Text)
        return;
    RtfPict pict = m_pict;
    QByteArray hex = m_pictHex;
    if (hex.size() % 2 != 0)
        hex.chop(1);
    pict.data += QByteArray::fromHex(hex);
    if (pict.kind != QLatin1String("pngblip") && pict.kind != QLatin1String("jpegblip")) {
        QString store;
        pict.verbatim = keptVerbatim(m_in.span(m_pictStart, m_pos - m_pictStart, store), m_pictOpened);
    }
    const auto scaled = [](int goal, int scale) {
        return static_cast<int>(std::min<qint64>(qint64(goal) * scale / 100, MaxPictTwips));
    };
    pict.goalWidth = scaled(pict.goalWidth, pict.scaleX);
    pict.goalHeight = scaled(pict.goalHeight, pict.scaleY);
    RtfRun run;
    run.text = QString(QChar::ObjectReplacementCharacter);
    run.pict = pict;
    appendRun(std::move(run));
}

void RtfParser::finishPictGroup(const RtfGroupState &closing)
{
    QString store;
    m_pict.groups += keptVerbatim(m_in.span(closing.keptStart, m_pos - closing.keptStart, store), true);
}

void RtfParser::finishVerbatim(const RtfGroupState &closing)
{
    if (m_state.dest != RtfDest::Text || closing.keptStart < 0)
        return;
    RtfPict pict;
    pict.kind = QStringLiteral("object");
    QString store;
    pict.verbatim = keptVerbatim(m_in.span(closing.keptStart, m_pos - closing.keptStart, store), closing.keptOpened);
    RtfRun run;
    run.text = QString(QChar::ObjectReplacementCharacter);
    run.pict = pict;
    appendRun(std::move(run));
}

RtfPara RtfParser::takeParagraph(bool ended)
{
    RtfPara para = std::move(m_para);
    para.para = m_state.para;
    para.para.pageBreakBefore = para.para.pageBreakBefore || m_pageBreakPending;
    m_pageBreakPending = false;
    para.mark = m_state.chr;
    para.ended = ended;
    m_para = RtfPara();
    m_openMarker = false;
    const bool paragraph = ended || para.hasContent();
    if (paragraph)
        breaksOf(para);
    bool known = false; // the paragraph names a list of the list table
    if (m_state.ls >= 0 && paragraph) {
        const RtfParaState own = para.para;
        known = m_lists.apply(para.para, m_state.ls, m_state.ilvl, m_fonts, m_numbering);
        // the tab between label and text, which a list table does not give, is the one of the paragraph's own
        // numbering words where they number it alike
        if (m_state.pnIndent && own.numbering == para.para.numbering)
            para.para.numberingTab = own.numberingTab;
    } else if (paragraph) {
        m_numbering.next(para.para);
    }
    // a list's label is dropped where the list is known (also where its level shows nothing), kept as text where
    // it is not
    const bool listed = known || para.para.numbering != 0;
    for (qsizetype i = para.runs.size() - 1; i >= 0; --i) {
        if (para.runs[i].label && listed)
            para.runs.removeAt(i);
        else
            para.runs[i].label = false;
    }
    markResults();
    return para;
}

bool RtfParser::hasParagraph() const
{
    return m_para.hasContent();
}

void RtfParser::paragraphEnd()
{
    if (m_state.dest == RtfDest::Text)
        m_tables.paragraphEnd(tableDepth(m_state));
}

void RtfParser::cellEnd(int depth)
{
    if (m_state.dest == RtfDest::Text)
        m_tables.cellEnd(depth);
}

void RtfParser::rowDefinition(int depth)
{
    if (m_state.dest == RtfDest::Text)
        m_tables.rowDefinition(depth);
}

void RtfParser::rowEnd(int depth)
{
    if (m_state.dest == RtfDest::Text)
        m_tables.rowEnd(depth);
}

} // namespace qel
