#include "platform/richtext/KeptStyles.h"
#include "platform/richtext/LayoutFamilies.h"
#include "platform/richtext/RtfDocumentWriter.h"
#include "platform/richtext/RtfFontTable.h"
#include "platform/richtext/RtfPageSetup.h"

// The writer's entry points, and the head of what it writes: the font and colour tables, the groups kept as
// they came, the list table and the page.

namespace qel {

namespace {

// The family word of a font: the one the document read it with, else that of a well-known face (a font chosen from
// the program's list, which no file named), else none.
QString fontFamilyWord(const QString &name, FontKind kind)
{
    static const QHash<QString, QString> families = {
        {QStringLiteral("times new roman"), QStringLiteral("\\froman")},
        {QStringLiteral("georgia"), QStringLiteral("\\froman")},
        {QStringLiteral("cambria"), QStringLiteral("\\froman")},
        {QStringLiteral("garamond"), QStringLiteral("\\froman")},
        {QStringLiteral("liberation serif"), QStringLiteral("\\froman")},
        {QStringLiteral("dejavu serif"), QStringLiteral("\\froman")},
        {QStringLiteral("arial"), QStringLiteral("\\fswiss")},
        {QStringLiteral("tahoma"), QStringLiteral("\\fswiss")},
        {QStringLiteral("verdana"), QStringLiteral("\\fswiss")},
        {QStringLiteral("calibri"), QStringLiteral("\\fswiss")},
        {QStringLiteral("segoe ui"), QStringLiteral("\\fswiss")},
        {QStringLiteral("helvetica"), QStringLiteral("\\fswiss")},
        {QStringLiteral("liberation sans"), QStringLiteral("\\fswiss")},
        {QStringLiteral("dejavu sans"), QStringLiteral("\\fswiss")},
        {QStringLiteral("courier new"), QStringLiteral("\\fmodern")},
        {QStringLiteral("courier"), QStringLiteral("\\fmodern")},
        {QStringLiteral("consolas"), QStringLiteral("\\fmodern")},
        {QStringLiteral("liberation mono"), QStringLiteral("\\fmodern")},
        {QStringLiteral("dejavu sans mono"), QStringLiteral("\\fmodern")},
        {QStringLiteral("comic sans ms"), QStringLiteral("\\fscript")},
        {QStringLiteral("symbol"), QStringLiteral("\\ftech")},
        {QStringLiteral("wingdings"), QStringLiteral("\\fdecor")},
    };
    // a font read with its family keeps it: the layout falls back by it where the font is not installed
    if (kind != FontKind::Unknown) {
        for (const auto &[each, word] : FontFamilyWords) {
            if (each == kind)
                return QLatin1Char('\\') + QLatin1String(word);
        }
    }
    return families.value(name.toLower(), QStringLiteral("\\fnil"));
}

// Escaped text that holds no blank, and begins with an escape, so that it may follow a word without one.
QString withoutBlanks(const QString &escaped)
{
    QString text = escaped;
    text.replace(QLatin1Char(' '), rtfHexByte(' '));
    if (!text.isEmpty() && text.front() != QLatin1Char('\\'))
        text.replace(0, 1, rtfHexByte(text.front().unicode()));
    return text;
}

// The words of a paragraph's tab stops: their places and kinds.
const QStringList TabWords = {QStringLiteral("tx"), QStringLiteral("tb"), QStringLiteral("tqc"), QStringLiteral("tqr"),
    QStringLiteral("tqdec"), QStringLiteral("tldot"), QStringLiteral("tlhyph"), QStringLiteral("tlul"),
    QStringLiteral("tlth"), QStringLiteral("tleq")};

// The words that place a paragraph in a table, or out of one, and end its cells and rows.
const QStringList PlaceWords = {QStringLiteral("pard"), QStringLiteral("intbl"), QStringLiteral("itap"),
    QStringLiteral("trowd"), QStringLiteral("cellx"), QStringLiteral("cell"), QStringLiteral("row"),
    QStringLiteral("nestcell"), QStringLiteral("nestrow")};

} // namespace

RtfWriter::Bytes RtfDocumentWriter::run()
{
    begin();
    if (m_whole)
        writeFor(QDeadlineTimer(QDeadlineTimer::Forever));
    else
        writeRange();
    return end();
}

void RtfDocumentWriter::begin()
{
    // room for the usual escapes, so that the body is seldom moved while it grows (room that is never
    // written to takes no memory)
    m_body.reserve(m_sink ? SinkPartBytes * 2 : qsizetype(m_to - m_from) * 2 + 4096);
    fontIndex(fontKey(QString::fromLatin1(DefaultFontName), -1)); // "\f0" always names the default font
    findStyles();
}

RtfWriter::Bytes RtfDocumentWriter::end()
{
    endBody();
    return head();
}

void RtfDocumentWriter::endBody()
{
    syncFields(QStringList());
    m_body += '}';

    // the document's own groups, kept as they came, follow the colour table of a whole document; the list
    // table of the written paragraphs stands in for a kept one, or follows a kept style sheet. Where it goes is
    // noted here, and head() makes it from the writer's own lists (thousands of lists take a while)
    QString kept;
    bool listsToPlace = !m_lists.isEmpty();
    m_listsAt = 0;
    const auto placeLists = [&] {
        if (std::exchange(listsToPlace, false))
            m_listsAt = kept.size();
    };
    if (m_whole) {
        const QStringList groups = m_document.rootFrame()->frameFormat().property(RtfProp::DocumentHead).toStringList();
        const auto listGroup = [](const QString &word) {
            return word == QLatin1String("listtable") || word == QLatin1String("listoverridetable");
        };
        const bool listsKept = std::any_of(
            groups.cbegin(), groups.cend(), [&](const QString &group) { return listGroup(keptHeadWord(group)); });
        for (const QString &group : groups) {
            const QString word = keptHeadWord(group);
            if (listsToPlace && listGroup(word)) {
                placeLists();
                continue;
            }
            if (!listsToPlace && listGroup(word) && !m_lists.isEmpty())
                continue;
            const KeptRtf groupKept = KeptRtf::fromSerialized(group);
            // the lists a style names are those of the kept list table: where the written one stands in for it,
            // its numbers name other lists, and the paragraphs' own list words give their lists. Where no list
            // was written, a paragraph written with a style of a list is in none: read back, the style would
            // put it in one
            kept += word == QLatin1String("stylesheet")
                ? placedStyleSheet(groupKept, !(listsKept && m_lists.isEmpty() && !m_listStyleWritten))
                : placed(groupKept);
            kept += QLatin1String(CrLf);
            if (!listsKept && word == QLatin1String("stylesheet"))
                placeLists();
        }
    } else if (!m_styleSheet.isEmpty()) {
        // a part of a document takes the entries of the styles it names, so that it keeps them where it is pasted;
        // the lists it is in are its paragraphs' own, as the part's list table numbers them
        KeptRtf sheet = KeptRtf::fromSerialized(m_styleSheet);
        sheet.text = sheetWithStyles(sheet.text, m_paraStylesUsed, m_charStylesUsed);
        if (!sheet.text.isEmpty()) {
            kept += placedStyleSheet(sheet, true);
            kept += QLatin1String(CrLf);
            placeLists();
        }
    }
    if (m_whole) {
        // the page and the first section, before the text
        for (const QString &words : {pageWordsOf(m_document), firstSectionWordsOf(m_document)}) {
            if (!words.isEmpty())
                kept += words + QLatin1String(CrLf);
        }
    }
    m_keptHead = std::move(kept);
    m_fontHints = m_document.rootFrame()->frameFormat().property(RtfProp::FontTableHints).toStringList();
}

QString RtfDocumentWriter::placedStyleSheet(const KeptRtf &sheet, bool withoutLists)
{
    QString placedGroup = placed(sheet);
    if (withoutLists)
        placedGroup = withoutWords(placedGroup, {QStringLiteral("ls"), QStringLiteral("ilvl")});
    // a paragraph without all the tab stops of its style has them back from the style on reading: the
    // paragraphs say their stops in full, so the style's are left out
    if (m_styleTabsLost)
        placedGroup = withoutWords(placedGroup, TabWords);
    // a style does not say where its paragraphs lie, here as in other word processors; but another office
    // suite reading these words in a style takes paragraphs out of their cells and drops cells' text
    return withoutWords(placedGroup, PlaceWords);
}

RtfWriter::Bytes RtfDocumentWriter::head()
{
    QString head = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\\deftab%1\\uc1{\\fonttbl")
                       .arg(DefaultTabTwips);
    const QHash<QString, FontHints> hints = fontHintsOf(m_fontHints);
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        const auto [name, charset] = fontOfKey(m_fonts[i]);
        const FontHints &font = hints.value(name);
        head += QStringLiteral("{\\f%1%2\\fcharset%3").arg(i).arg(fontFamilyWord(name, font.kind)).arg(charset);
        // the other name the font was read with, which readers fall back to, among the entry's words: the one blank
        // of an entry comes before its name, which commands take from there to the ";"
        if (const QString &alternative = font.alternative; !alternative.isEmpty())
            head
                += QLatin1String("{\\*\\falt") + withoutBlanks(escapeFontName(alternative, charset)) + QLatin1Char('}');
        head += QLatin1Char(' ');
        head += escapeFontName(name, charset);
        head += QLatin1String(";}");
    }
    head += QLatin1String("}");
    head += QLatin1String(CrLf);
    head += QLatin1String("{\\colortbl ;");
    for (const QRgb color : std::as_const(m_colors))
        head += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(qRed(color)).arg(qGreen(color)).arg(qBlue(color));
    head += QLatin1String("}");
    head += QLatin1String(CrLf);
    if (!m_lists.isEmpty())
        m_keptHead.insert(m_listsAt, m_lists.tables());
    head += m_keptHead;
    return {head.toLatin1(), std::move(m_body)};
}

QString RtfWriter::write(const QTextDocument &document)
{
    return writeBytes(document).text();
}

QString RtfWriter::write(const QTextDocument &document, QtPosition start, QtPosition end)
{
    const int last = document.characterCount();
    const int from = std::clamp(start.value(), 0, last);
    const int to = std::clamp(end.value(), from, last);
    return RtfDocumentWriter(document, from, to).run().text();
}

RtfWriter::Bytes RtfWriter::writeBytes(const QTextDocument &document)
{
    return RtfDocumentWriter(document, 0, document.characterCount()).run();
}

bool RtfWriter::writeTo(const QTextDocument &document, const Sink &write)
{
    const int end = document.characterCount();
    const Sink discard = [](QByteArrayView) { return true; };
    const QByteArray head = RtfDocumentWriter(document, 0, end, &discard).run().head;
    if (!write(head))
        return false;
    RtfDocumentWriter writer(document, 0, end, &write);
    const Bytes rest = writer.run();
    return !writer.sinkFailed() && write(rest.body);
}

QString RtfWriter::Bytes::text() const
{
    QString out;
    out.reserve(head.size() + body.size());
    out += QLatin1StringView(head);
    out += QLatin1StringView(body);
    return out;
}

} // namespace qel
