#include "platform/richtext/RtfParser.h"

#include <algorithm>

// Words in the text (hidden text, table and special words) and the characters and runs of paragraphs.

namespace qel {

namespace {

// Characters that Qt takes for a paragraph break when they are inserted as text (line ends, the paragraph
// separator, and the marks of a frame's beginning and end).
bool breaksParagraph(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\r' || u == u'\n' || u == QChar::ParagraphSeparator || u == 0xFDD0 || u == 0xFDD1;
}

} // namespace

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
    case RtfDest::FontAlternative:
        m_fonts.addToAlternative(c);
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
    case RtfDest::ListOverrides:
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

} // namespace qel
