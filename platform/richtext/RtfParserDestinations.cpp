#include "platform/richtext/RtfParser.h"

#include <algorithm>
#include <atomic>

// Destinations: groups kept as they came and their markers, the font table, pictures, the style sheet, the
// list tables, and the ends of fields.

namespace qel {

namespace {

constexpr int MaxPictPixels = 32767; // \picw and \pich
constexpr int MaxPictTwips = 32767 * 15; // \picwgoal and \pichgoal, also after scaling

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

std::atomic<int> s_fieldCounter {0};

} // namespace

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

void RtfParser::keepListsRead(const RtfGroupState &table)
{
    if (table.keptStart < 0)
        return;
    if (!m_keptLists || m_keptListsStart != table.keptStart) {
        m_keptLists = std::make_unique<KeptGroupSteps>(table.keptOpened, keptSource(table.keptFont, table.keptUc));
        m_keptListsStart = table.keptStart;
        m_keptListsRead = table.keptStart;
    }
    QString store;
    m_keptLists->add(m_in.span(m_keptListsRead, m_pos - m_keptListsRead, store));
    m_keptListsRead = m_pos;
}

void RtfParser::finishKept(const RtfGroupState &closing)
{
    if (closing.keptStart < 0)
        return;
    KeptRtf kept;
    if (m_keptLists && m_keptListsStart == closing.keptStart) {
        keepListsRead(closing);
        kept = m_keptLists->finish();
        m_keptLists.reset();
        m_keptListsStart = -1;
    } else {
        kept = keptSince(closing.keptStart, closing.keptOpened, closing.keptFont, closing.keptUc);
    }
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
    if (levelTextWord(word, hasParam, param))
        return;
    if (word.id == RtfWordId::List) {
        m_state.listGroup = true;
        m_lists.beginList();
    } else if (word.id == RtfWordId::Listname) {
        m_state.dest = RtfDest::Skip;
    } else {
        m_lists.listWord(name, hasParam, param);
    }
}

bool RtfParser::levelTextWord(const RtfWord &word, bool hasParam, int param)
{
    if (m_state.levelText) {
        if (word.id == RtfWordId::U && hasParam)
            unicodeCharacter(param);
        else if (word.id == RtfWordId::Uc)
            m_state.uc = std::clamp(param, 0, 10);
        return true;
    }
    if (word.id == RtfWordId::Leveltext) {
        m_state.levelText = true;
        m_lists.beginLevelText();
        return true;
    }
    if (word.id == RtfWordId::Levelnumbers) {
        m_state.dest = RtfDest::Skip;
        return true;
    }
    return false;
}

void RtfParser::listOverrideWord(const RtfWord &word, QLatin1String name, bool hasParam, int param)
{
    // an override's level (\listoverrideformat) has a text of its own, read as a list's is
    if (levelTextWord(word, hasParam, param))
        return;
    if (word.id == RtfWordId::Listoverride)
        m_state.listGroup = true;
    m_lists.overrideWord(name, hasParam, param);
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

} // namespace qel
