#include "platform/richtext/RtfParser.h"

#include "platform/core/TextCodec.h"
#include "platform/richtext/RtfTextOut.h"

#include <algorithm>
#include <atomic>

// The reading loop: tokens, bytes of code pages, and the words handed on to their handlers.

namespace qel {

namespace {

constexpr int MaxGroupDepth = 4096;
constexpr qsizetype ItemsPerBatch = 64; // paragraphs and tables the parser hands on at a time

// The character a control symbol stands for ("~", "-", "_").
char16_t symbolCharacter(QChar c)
{
    const char letter = static_cast<char>(c.unicode());
    return rtfWord(QLatin1String(&letter, 1)).character;
}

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
    const auto keep = [&](qsizetype position) {
        // of a list table kept in parts, only the input not kept yet
        if (position >= 0 && m_keptLists && position == m_keptListsStart)
            position = m_keptListsRead;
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
    // a list's last paragraph, opened after the paragraph before ended, is a paragraph of the list even without
    // text (a list's empty last item)
    const bool listed = m_state.ls >= 0 || m_state.para.numbering != 0;
    if (m_paraOpened && listed && !m_para.hasContent() && m_state.dest == RtfDest::Text && tableDepth(m_state) == 0)
        paragraphEnd();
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
    if (m_state.dest == RtfDest::FontTable || m_state.dest == RtfDest::FontAlternative)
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
    case RtfDest::FontAlternative:
    case RtfDest::PnAffix:
        break;
    case RtfDest::ListTable:
    case RtfDest::ListOverrides:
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
        if (starred && name == QLatin1String("falt"))
            m_state.dest = RtfDest::FontAlternative;
        else if (starred)
            m_state.dest = RtfDest::Skip; // a font's panose numbers and other words of its own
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
    case RtfDest::FontAlternative:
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
    if (word.id == RtfWordId::Pard && !m_state.label)
        m_paraOpened = true;
    if (invisibleWord(word, hasParam, param))
        return;
    if (word.id == RtfWordId::Unknown && isFrameWord(name)) {
        // a paragraph in a frame of its own is shown in the text's flow; the words that place it are kept for
        // other readers, which show it where they say
        QString &frame = m_state.para.frame;
        frame += QLatin1Char('\\');
        frame += name;
        if (hasParam)
            frame += QString::number(param);
        return;
    }
    if (m_formats.charWord(m_state, word, hasParam, param) || m_formats.paraWord(m_state, word, hasParam, param)
        || tableWord(word, name, hasParam, param) || pageWord(word, hasParam, param))
        return;
    specialWord(word, hasParam, param);
}

} // namespace qel
