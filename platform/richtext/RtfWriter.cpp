#include "platform/richtext/RtfWriter.h"

#include "platform/core/VbRound.h"
#include "platform/richtext/ParagraphPieces.h"
#include "platform/richtext/RtfCodePages.h"
#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/RtfFormatWords.h"
#include "platform/richtext/RtfItems.h"
#include "platform/richtext/RtfKept.h"
#include "platform/richtext/RtfListOutput.h"
#include "platform/richtext/RtfPageSetup.h"
#include "platform/richtext/RtfStyleSheet.h"
#include "platform/richtext/RtfTableRows.h"
#include "platform/richtext/RtfTextOut.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <utility>

namespace qel {

namespace {

constexpr auto CrLf = "\r\n";

QString fontFamilyWord(const QString &name)
{
    static const QHash<QString, QString> families = {
        {QStringLiteral("times new roman"), QStringLiteral("\\froman")},
        {QStringLiteral("georgia"), QStringLiteral("\\froman")},
        {QStringLiteral("arial"), QStringLiteral("\\fswiss")},
        {QStringLiteral("tahoma"), QStringLiteral("\\fswiss")},
        {QStringLiteral("verdana"), QStringLiteral("\\fswiss")},
        {QStringLiteral("courier new"), QStringLiteral("\\fmodern")},
        {QStringLiteral("symbol"), QStringLiteral("\\ftech")},
        {QStringLiteral("wingdings"), QStringLiteral("\\fdecor")},
    };
    return families.value(name.toLower(), QStringLiteral("\\fnil"));
}

// The code page in which readers take the bytes of a font's text; text in symbol fonts is written as bytes of
// Windows-1252, as the fonts' glyphs are numbered.
int codePageOfFont(const QString &name, int charset)
{
    const int set = charset < 0 ? usualCharset(name) : charset;
    return codePageOfCharset(set, CodePage::Windows1252);
}

// The words of a paragraph's tab stops: their places and kinds.
const QStringList TabWords = {QStringLiteral("tx"), QStringLiteral("tb"), QStringLiteral("tqc"), QStringLiteral("tqr"),
    QStringLiteral("tqdec"), QStringLiteral("tldot"), QStringLiteral("tlhyph"), QStringLiteral("tlul"),
    QStringLiteral("tlth"), QStringLiteral("tleq")};

// The size of the body from which a writer with a sink hands it on.
constexpr qsizetype SinkPartBytes = 1024 * 1024;

class Writer
{
public:
    // With a sink, the body goes to it in parts as it grows, and what run() gives is its last part.
    Writer(const QTextDocument &document, int from, int to, const RtfWriter::Sink *sink = nullptr)
        : m_document(document)
        , m_sink(sink)
        , m_from(from)
        , m_to(to)
        , m_defaultFont(document.defaultFont().family().isEmpty() ? QString::fromLatin1(DefaultFontName)
                                                                  : document.defaultFont().family())
        , m_defaultPoints(
              document.defaultFont().pointSizeF() > 0 ? document.defaultFont().pointSizeF() : DefaultFontPoints)
    {
    }

    // A write to the sink failed.
    bool sinkFailed() const { return m_sinkFailed; }

    RtfWriter::Bytes run()
    {
        // room for the usual escapes, so that the body is seldom moved while it grows (room that is never
        // written to takes no memory)
        m_body.reserve(m_sink ? SinkPartBytes * 2 : qsizetype(m_to - m_from) * 2 + 4096);
        fontIndex(fontKey(QString::fromLatin1(DefaultFontName), -1)); // "\f0" always names the default font
        if (m_whole)
            findStyles();
        if (m_whole)
            writeFrame(m_document.rootFrame());
        else
            writeRange();
        syncFields(QStringList());
        m_body += '}';

        // the document's own groups, kept as they came, follow the colour table of a whole document; the list
        // table of the written paragraphs stands in for a kept one, or follows a kept style sheet
        QString kept;
        QString lists = m_lists.isEmpty() ? QString() : m_lists.tables();
        if (m_whole) {
            const QStringList groups
                    = m_document.rootFrame()->frameFormat().property(RtfProp::DocumentHead).toStringList();
            const auto listGroup = [](const QString &word) {
                return word == QLatin1String("listtable") || word == QLatin1String("listoverridetable");
            };
            const bool listsKept = std::any_of(
                groups.cbegin(), groups.cend(), [&](const QString &group) { return listGroup(keptHeadWord(group)); });
            for (const QString &group : groups) {
                const QString word = keptHeadWord(group);
                if (!lists.isEmpty() && listGroup(word)) {
                    kept += std::exchange(lists, QString());
                    continue;
                }
                if (lists.isEmpty() && listGroup(word) && !m_lists.isEmpty())
                    continue;
                QString placedGroup = placed(KeptRtf::fromSerialized(group));
                // the lists a style names are those of the kept list table: where the written one stands in for it,
                // its numbers name other lists, and the paragraphs' own list words give their lists. Where no list
                // was written, a paragraph written with a style of a list is in none: read back, the style would
                // put it in one
                if (word == QLatin1String("stylesheet") && !(listsKept && m_lists.isEmpty() && !m_listStyleWritten))
                    placedGroup = withoutWords(placedGroup, {QStringLiteral("ls"), QStringLiteral("ilvl")});
                // a paragraph without all the tab stops of its style has them back from the style on reading: the
                // paragraphs say their stops in full, so the style's are left out
                if (word == QLatin1String("stylesheet") && m_styleTabsLost)
                    placedGroup = withoutWords(placedGroup, TabWords);
                kept += placedGroup;
                kept += QLatin1String(CrLf);
                if (!listsKept && word == QLatin1String("stylesheet"))
                    kept += std::exchange(lists, QString());
            }
        }
        kept.prepend(lists);
        if (m_whole) {
            // the page and the first section, before the text
            for (const QString &words : {pageWordsOf(m_document), firstSectionWordsOf(m_document)}) {
                if (!words.isEmpty())
                    kept += words + QLatin1String(CrLf);
            }
        }

        QString head = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\\deftab%1\\uc1{\\fonttbl")
                               .arg(DefaultTabTwips);
        for (qsizetype i = 0; i < m_fonts.size(); ++i) {
            const auto [name, charset] = fontOfKey(m_fonts[i]);
            head += QStringLiteral("{\\f%1%2\\fcharset%3 ").arg(i).arg(fontFamilyWord(name)).arg(charset);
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
        head += kept;
        return {head.toLatin1(), std::move(m_body)};
    }

private:
    // How text in a font is written: readers take its bytes in the font's code page, a symbol font's glyphs by
    // their numbers.
    RtfTextCoding codingOf(const QString &font, int charset, RtfBeyondAscii beyondAscii)
    {
        RtfTextCoding coding;
        coding.beyondAscii = beyondAscii;
        coding.codePage = codePageOfFont(font, charset);
        coding.codePages = &m_codePages;
        coding.symbolFont = (charset < 0 ? usualCharset(font) : charset) == Charset::Symbol;
        return coding;
    }

    // A font's name, in the code page of its character set; readers that know \uN get the characters beyond it.
    QString escapeFontName(const QString &name, int charset)
    {
        RtfTextCoding coding = codingOf(name, charset, RtfBeyondAscii::Bytes);
        coding.symbolFont = false; // a name is text, not glyphs
        coding.tableEntry = true;
        const QString out = rtfText(name, coding);
        return out.isEmpty() ? QString::fromLatin1(DefaultFontName) : out;
    }

    // The styles the document's style sheet defines: only those are named where paragraphs and runs have them.
    void findStyles()
    {
        const QStringList groups = m_document.rootFrame()->frameFormat().property(RtfProp::DocumentHead).toStringList();
        for (const QString &group : groups) {
            if (keptHeadWord(group) == QLatin1String("stylesheet"))
                m_styles.read(KeptRtf::fromSerialized(group).text);
        }
    }

    int writtenParaStyle(const RtfParaState &p) const { return m_styles.defines(p.style, false) ? p.style : -1; }
    int writtenCharStyle(const RtfCharState &c) const { return m_styles.defines(c.style, true) ? c.style : -1; }

    bool styleNamesList(int style)
    {
        const auto found = m_listStyles.constFind(style);
        return found != m_listStyles.cend() ? *found : *m_listStyles.insert(style, m_styles.namesList(style));
    }

    // Whether a paragraph's tab stops are those it reads back with, its style's first and then its own.
    bool keepsTabsUnderStyle(const RtfParaState &para)
    {
        auto found = m_styleTabs.constFind(para.style);
        if (found == m_styleTabs.cend())
            found = m_styleTabs.insert(para.style, m_styles.tabsOf(para.style));
        if (found->isEmpty())
            return true;
        QList<int> read = *found;
        for (const int tab : para.tabs) {
            if (!read.contains(tab) && read.size() < MaxTabStops)
                read.append(tab);
        }
        return read == para.tabs;
    }

    int fontIndex(const QString &key)
    {
        const auto found = m_fontIndex.constFind(key);
        if (found != m_fontIndex.cend())
            return *found;
        m_fonts.append(key);
        m_fontIndex.insert(key, static_cast<int>(m_fonts.size() - 1));
        return static_cast<int>(m_fonts.size() - 1);
    }

    int fontIndexOf(const RtfCharState &state) { return fontIndex(fontKey(state.font, state.charset)); }

    int colorIndex(QRgb color)
    {
        color = qRgb(qRed(color), qGreen(color), qBlue(color));
        const auto found = m_colorIndex.constFind(color);
        if (found != m_colorIndex.cend())
            return *found;
        m_colors.append(color);
        m_colorIndex.insert(color, static_cast<int>(m_colors.size()));
        return static_cast<int>(m_colors.size());
    }

    // A kept group with this document's font and colour numbers.
    QString placed(const KeptRtf &kept)
    {
        return placedKept(
                kept, [this](const QString &key) { return fontIndex(key); },
                [this](QRgb color) { return colorIndex(color); });
    }

    // The output is bytes: everything beyond ASCII is escaped, and kept binary data holds its bytes as
    // characters below 256.
    void put(QStringView text)
    {
        const qsizetype at = m_body.size();
        m_body.resize(at + text.size());
        char *out = m_body.data() + at;
        for (const QChar c : text)
            *out++ = static_cast<char>(c.unicode());
    }

    void word(QStringView text)
    {
        put(text);
        m_needDelimiter = true;
    }

    void literal(QStringView text)
    {
        if (m_needDelimiter) {
            m_body += ' ';
            m_needDelimiter = false;
        }
        put(text);
    }

    // Paragraph properties; they may end with a group, after which a blank would be text.
    void pard(const QString &props)
    {
        m_body += "\\pard";
        put(props);
        m_needDelimiter = !props.endsWith(QLatin1Char('}'));
    }

    void raw(QStringView text)
    {
        put(text);
        m_needDelimiter = false;
    }

    // "\'hh", the escape of a byte
    void rawHex(int value)
    {
        static constexpr char Digits[] = "0123456789abcdef";
        const char text[] = {'\\', '\'', Digits[(value >> 4) & 0xF], Digits[value & 0xF]};
        m_body.append(text, sizeof text);
        m_needDelimiter = false;
    }

    // Fallback characters after \uN; the body keeps one outside the text of a run.
    void setFallbackCount(int count)
    {
        if (m_uc == count)
            return;
        word(QStringLiteral("\\uc%1").arg(count));
        m_uc = count;
    }

    // The body as the text rule writes into it.
    struct BodyText
    {
        Writer &writer;

        void literal(QStringView text) { writer.literal(text); }
        void symbol(QLatin1String text)
        {
            writer.m_body.append(text.data(), text.size());
            writer.m_needDelimiter = false;
        }
        void word(QLatin1String text)
        {
            writer.m_body.append(text.data(), text.size());
            writer.m_needDelimiter = true;
        }
        void hex(int byte) { writer.rawHex(byte); }
        // the fallback count follows the bytes, and goes back to one after the run (setFallbackCount)
        void unicode(char16_t c, QByteArrayView fallback)
        {
            writer.setFallbackCount(std::max<int>(static_cast<int>(fallback.size()), 1));
            writer.word(rtfUnicodeWord(c));
            if (fallback.isEmpty())
                writer.raw(u"?");
            for (const char b : fallback)
                writer.rawHex(static_cast<unsigned char>(b));
        }
    };

    // Text in a font: characters of Windows-1252 as its bytes where readers take them so; in fonts of other code
    // pages every character beyond ASCII as \uN with its bytes in that code page as the fallback, so that every
    // reader gets the same characters back.
    void writeText(const QString &text, const RtfCharState &state)
    {
        RtfTextCoding coding = codingOf(state.font, state.charset, RtfBeyondAscii::Bytes);
        if (coding.codePage != CodePage::Windows1252)
            coding.beyondAscii = RtfBeyondAscii::UnicodeAndBytes;
        coding.paragraphText = true;
        BodyText out {*this};
        writeRtfText(text, coding, out);
        setFallbackCount(1);
    }

    // The words from the character format written last to the next. A style's words come first and may set
    // anything, so after a style (\csN, or a paragraph's \sN) every property is written, set or not; a run
    // leaving its character style starts again from \plain.
    void writeCharDelta(const RtfCharState &next)
    {
        const int style = writtenCharStyle(next);
        const int before = m_haveChar ? writtenCharStyle(m_char) : -1;
        bool complete = std::exchange(m_completeChar, false);
        if (before >= 0 && style != before) {
            word(QStringLiteral("\\plain"));
            complete = true;
        }
        if (style >= 0 && (style != before || complete)) {
            word(QStringLiteral("\\cs%1").arg(style));
            complete = true;
        }
        const bool full = !m_haveChar || complete;
        const RtfCharState &cur = m_char;
        // a property is written where it changes; in a first format where it is set; after a style always
        const auto writes = [&](bool differs, bool set) { return complete || (full ? set : differs); };
        if (full || next.font != cur.font || next.charset != cur.charset)
            word(QStringLiteral("\\f%1").arg(fontIndexOf(next)));
        if (full || next.halfPoints != cur.halfPoints)
            word(QStringLiteral("\\fs%1").arg(next.halfPoints));
        if (writes(next.color != cur.color, next.color.has_value()))
            word(QStringLiteral("\\cf%1").arg(next.color ? colorIndex(*next.color) : 0));
        if (writes(next.highlight != cur.highlight, next.highlight.has_value()))
            word(QStringLiteral("\\highlight%1").arg(next.highlight ? colorIndex(*next.highlight) : 0));
        const auto toggle = [&](bool now, bool was, const char *name) {
            if (writes(now != was, now))
                word(QLatin1String(name) + (now ? QString() : QStringLiteral("0")));
        };
        toggle(next.bold, cur.bold, "\\b");
        toggle(next.italic, cur.italic, "\\i");
        if (writes(next.underline != cur.underline, next.underline != UnderlineKind::None))
            word(underlineWord(next.underline));
        toggle(next.strike, cur.strike, "\\strike");
        if (writes(next.vpos != cur.vpos, next.vpos != VerticalPos::Normal)) {
            word(next.vpos == VerticalPos::Super ? QStringLiteral("\\super")
                         : next.vpos == VerticalPos::Sub ? QStringLiteral("\\sub")
                                                         : QStringLiteral("\\nosupersub"));
        }
        if (writes(next.offsetTwips != cur.offsetTwips, next.offsetTwips != 0)) {
            const int halfPoints = vbRound(next.offsetTwips / 10.0);
            word(halfPoints >= 0 ? QStringLiteral("\\up%1").arg(halfPoints) : QStringLiteral("\\dn%1").arg(-halfPoints));
        }
        toggle(next.caps, cur.caps, "\\caps");
        toggle(next.protect, cur.protect, "\\protect");
        m_char = next;
        m_haveChar = true;
    }

    // Whether the character words written last are not those of a format (or a style's words came since).
    bool needsChar(const RtfCharState &state) const { return m_completeChar || !m_haveChar || !(state == m_char); }

    // The bullet of a list paragraph as written, with its font.
    std::pair<QString, int> bulletOf(const RtfParaState &p)
    {
        const QString font = p.bullet.isEmpty() || p.bulletFont.isEmpty() ? QString::fromLatin1(UsualBulletFont)
                                                                          : p.bulletFont;
        const int index = fontIndex(fontKey(font, -1));
        if (p.bullet.isEmpty())
            return {rtfHexByte(UsualBullet), index};
        return {encodedLabel(p.bullet, font), index};
    }

    // A list's label in its font, as readers that do not know list tables show it.
    QString encodedLabel(const QString &text, const QString &font)
    {
        return rtfText(text, codingOf(font, -1, RtfBeyondAscii::Bytes));
    }

    // A paragraph's numbering as the numbering words of the rich edit control, which other readers take as a
    // list too: the kind, the level (\pnlvlN, or \ilvlN for bullets), the start, the numbering tab and the texts
    // around the number.
    QString numberingWords(const RtfParaState &p)
    {
        QString words = QStringLiteral("{\\*\\pn");
        if (p.numbering == 1) {
            words += QLatin1String("\\pnlvlblt");
            if (p.listLevel > 0)
                words += QStringLiteral("\\ilvl%1").arg(p.listLevel);
        } else {
            words += p.listLevel > 0 ? QStringLiteral("\\pnlvl%1").arg(p.listLevel + 1) : QStringLiteral("\\pnlvlbody");
            words += numberingWord(p.numbering);
        }
        if (p.numbering == 1)
            words += QStringLiteral("\\pnf%1").arg(bulletOf(p).second);
        words += QStringLiteral("\\pnindent%1").arg(p.numberingTab);
        if (p.numbering >= 2)
            words += QStringLiteral("\\pnstart%1").arg(p.numberingStart);
        if (p.numberingStyle != 0)
            words += QStringLiteral("\\pnstyle%1").arg(p.numberingStyle);
        if (p.numbering == 1) {
            words += QStringLiteral("{\\pntxtb ") + bulletOf(p).first + QLatin1Char('}');
        } else {
            const auto [before, after] = affixesOf(p);
            if (!before.isEmpty())
                words += QStringLiteral("{\\pntxtb ") + encodedLabel(before, QString()) + QLatin1Char('}');
            if (!after.isEmpty())
                words += QStringLiteral("{\\pntxta ") + encodedLabel(after, QString()) + QLatin1Char('}');
        }
        words += QLatin1Char('}');
        return words;
    }

    // A list level's text: its length, then the characters, with the level's number as a character below 9;
    // characters beyond ASCII as \uN with their byte in Windows-1252 (or the symbol font's glyph number) for
    // readers that do not know \uN. Every character reads back as it was.
    QString levelText(const QString &before, int depth, const QString &after, const QString &font)
    {
        RtfTextCoding coding = codingOf(font, -1, RtfBeyondAscii::UnicodeAndBytes);
        coding.codePage = CodePage::Windows1252;
        coding.tableEntry = true;
        const auto encode = [&coding](const QString &text) { return rtfText(text, coding); };
        const qsizetype length = before.size() + (depth >= 0 ? 1 : 0) + after.size();
        return rtfHexByte(static_cast<int>(length)) + encode(before) + (depth >= 0 ? rtfHexByte(depth) : QString())
            + encode(after) + QLatin1Char(';');
    }

    // The words that place a list paragraph in the list table (\\lsN\\ilvlN); its numbering words beside them give
    // the numbering tab. A paragraph whose numbering a list table does not give back as it is (texts with control
    // characters, a start that the reader's count would change) keeps only its numbering words, which every reader
    // takes. The reader's own count of the paragraphs goes on either way.
    QString listWords(const RtfParaState &p, int number)
    {
        // a level's text is at most 127 characters, its length written as a byte that every code page reads alike
        const auto printable = [](const QString &text) {
            return text.size() < 127
                && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x20; });
        };
        bool placed = p.numbering >= 1 && p.numbering <= 6 && p.listLevel >= 0 && p.listLevel < MaxListLevels
            && number <= 65535;
        // the paragraph as its numbering words give it back, and as a reader of the list table takes it
        RtfParaState given = p;
        given.numbering = p.numbering >= 1 && p.numbering <= 6 ? p.numbering : 2;
        given.listLevel = std::clamp(p.listLevel, 0, MaxListLevels - 1);
        given.numberingStart = std::clamp(p.numberingStart, 0, 65535);
        given.numberingTab = std::clamp(p.numberingTab, 0, 65535);
        given.numberingStyle = std::clamp(p.numberingStyle, 0, 65535);
        given.ownAffixes = false;
        given.numberBefore.clear();
        given.numberAfter.clear();
        given.bullet.clear();
        given.bulletFont.clear();
        RtfParaState read;
        RtfListLevel level;
        QString bulletFont;
        level.nfc = levelNfcOf(given.numbering);
        level.li = p.li;
        level.fi = p.fi;
        ListNumbering counted = m_readNumbering;
        if (given.numbering == 1) {
            const QString font
                = p.bullet.isEmpty() || p.bulletFont.isEmpty() ? QString::fromLatin1(UsualBulletFont) : p.bulletFont;
            const QString bullet = p.bullet.isEmpty() ? QString(QChar(UsualBullet)) : p.bullet;
            given.numberingStart = 1; // bullets are written without a start
            if (!isUsualBullet(bullet, font)) {
                given.bullet = bullet;
                given.bulletFont = font;
            }
            read = given;
            read.numberingStyle = 0;
            counted.next(read);
            placed = placed && printable(bullet);
            level.text = levelText(bullet, -1, QString(), font);
            level.numbers = QStringLiteral(";");
            bulletFont = font;
            number = -1;
        } else {
            const auto [before, after] = affixesOf(p);
            int style = given.numberingStyle;
            if (numberingAffixes(given.numberingStyle) != std::pair(before, after)) {
                style = numberingStyleOf(before, after);
                if (style >= 0) {
                    given.numberingStyle = style;
                } else {
                    style = 0;
                    given.ownAffixes = true;
                    given.numberBefore = before;
                    given.numberAfter = after;
                }
            }
            read = given;
            read.numberingStyle = style;
            counted.fit(read, number);
            placed = placed && printable(before + after);
            level.text = levelText(before, given.listLevel, after, QString());
            level.numbers = rtfHexByte(static_cast<int>(before.size() + 1)) + QLatin1Char(';');
        }
        if (!placed || !(read == given)) {
            m_readNumbering.next(given);
            return QString();
        }
        m_readNumbering = std::move(counted);
        if (!bulletFont.isEmpty())
            level.font = fontIndex(fontKey(bulletFont, -1));
        return m_lists.place(level, given.listLevel, number);
    }

    // A paragraph's words. After a paragraph style, which may set any of them, each is written, set or not.
    QString paraProps(const RtfParaState &p, int depth)
    {
        QString props;
        const int style = writtenParaStyle(p);
        const bool styled = style >= 0;
        if (styled)
            props += QStringLiteral("\\s%1").arg(style);
        if (depth > 0)
            props += QLatin1String("\\intbl");
        if (depth > 1)
            props += QStringLiteral("\\itap%1").arg(depth);
        // left is the default, but not a style's
        if (styled || p.align != 0)
            props += alignmentWord(std::clamp(p.align, 0, 3));
        if (p.li != 0 || styled)
            props += QStringLiteral("\\li%1").arg(p.li);
        if (p.ri != 0 || styled)
            props += QStringLiteral("\\ri%1").arg(p.ri);
        if (p.fi != 0 || styled)
            props += QStringLiteral("\\fi%1").arg(p.fi);
        if (p.sb != 0 || styled)
            props += QStringLiteral("\\sb%1").arg(p.sb);
        if (p.sa != 0 || styled)
            props += QStringLiteral("\\sa%1").arg(p.sa);
        // a spacing in lines as the twips it was read in, where it still is that spacing
        const LineSpacingRule read = multipleLineSpacing(p.lineTwips);
        const bool readTwips = p.lineTwips > 0 && (p.lineRule == 0 || p.lineRule == 1 || p.lineRule == 2 || p.lineRule == 5)
            && read.rule == p.lineRule && (p.lineRule != 5 || read.spacing == p.lineSpacing);
        if (readTwips)
            props += QStringLiteral("\\sl%1\\slmult1").arg(p.lineTwips);
        else if (styled && (p.lineRule == 0 || (p.lineRule == 5 && p.lineSpacing <= 0)))
            props += QLatin1String("\\sl0\\slmult0");
        switch (readTwips ? -1 : p.lineRule) {
        case 1:
            props += QLatin1String("\\sl360\\slmult1");
            break;
        case 2:
            props += QLatin1String("\\sl480\\slmult1");
            break;
        case 3:
            props += QStringLiteral("\\sl%1\\slmult0").arg(p.lineSpacing);
            break;
        case 4:
            props += QStringLiteral("\\sl-%1\\slmult0").arg(std::abs(p.lineSpacing));
            break;
        case 5:
            if (p.lineSpacing > 0)
                props += QStringLiteral("\\sl%1\\slmult1").arg(p.lineSpacing * 12);
            break;
        default:
            break;
        }
        if (p.pageBreakBefore)
            props += QLatin1String("\\pagebb");
        for (qsizetype i = 0; i < p.tabs.size(); ++i) {
            const int kind = i < p.tabKinds.size() ? p.tabKinds[i] : 0;
            static const char *const alignWords[] = {"", "\\tqc", "\\tqr", "\\tqdec"};
            static const char *const leaderWords[] = {"", "\\tldot", "\\tlhyph", "\\tlul", "\\tlth", "\\tleq"};
            props += QLatin1String(leaderWords[std::clamp(kind >> 4, 0, 5)]);
            props += QLatin1String(alignWords[kind & 3]);
            props += QStringLiteral("\\tx%1").arg(p.tabs[i]);
        }
        if (p.numbering != 0)
            props += numberingWords(p);
        return props;
    }

    void writePicture(const QTextImageFormat &image)
    {
        const QVariant verbatim = image.property(RtfProp::Verbatim);
        if (verbatim.isValid()) {
            raw(verbatim.toString());
            return;
        }
        QByteArray data = image.property(RtfProp::PictData).toByteArray();
        QString kind = image.stringProperty(RtfProp::PictKind);
        int width = image.intProperty(RtfProp::PictWidth);
        int height = image.intProperty(RtfProp::PictHeight);
        if (data.isEmpty() && !image.hasProperty(RtfProp::PictKind)) {
            // an image set by name only: take its pixels from the document's resources (a picture read without
            // data is written as read, not as the placeholder shown for it)
            const QVariant resource = m_document.resource(QTextDocument::ImageResource, QUrl(image.name()));
            const QImage picture = resource.value<QImage>();
            if (!picture.isNull()) {
                QBuffer buffer(&data);
                buffer.open(QIODevice::WriteOnly);
                picture.save(&buffer, "PNG");
                kind = QStringLiteral("pngblip");
                width = picture.width();
                height = picture.height();
            }
        }
        if (kind != QLatin1String("jpegblip"))
            kind = QStringLiteral("pngblip");
        const int goalWidth = image.hasProperty(RtfProp::PictGoalWidth) ? image.intProperty(RtfProp::PictGoalWidth)
                                                                         : vbRound(image.width() * TwipsPerLayoutPixel);
        const int goalHeight = image.hasProperty(RtfProp::PictGoalHeight)
                ? image.intProperty(RtfProp::PictGoalHeight)
                : vbRound(image.height() * TwipsPerLayoutPixel);
        m_body += "{\\pict";
        put(image.stringProperty(RtfProp::PictGroups));
        put(QStringLiteral("\\%1\\picw%2\\pich%3\\picwgoal%4\\pichgoal%5 ")
                          .arg(kind)
                          .arg(width)
                          .arg(height)
                          .arg(goalWidth)
                          .arg(goalHeight));
        m_body += data.toHex();
        raw(QStringLiteral("}"));
    }

    // ---- fields ----

    struct Saved
    {
        RtfCharState chr;
        bool haveChar;
        bool completeChar;
        QString paraProps;
        bool havePara;
    };

    // Opens and closes field groups so that what follows lies in the results of the given fields (outermost
    // first). The state inside a group ends with it, so what was written before it is what holds after it.
    void syncFields(const QStringList &fields)
    {
        qsizetype common = 0;
        while (common < fields.size() && common < m_openFields.size() && fields[common] == m_openFields[common])
            ++common;
        const bool closing = m_openFields.size() > common;
        while (m_openFields.size() > common) {
            m_body += "}}";
            m_needDelimiter = false;
            const Saved saved = m_saved.takeLast();
            m_char = saved.chr;
            m_haveChar = saved.haveChar;
            m_completeChar = saved.completeChar;
            m_paraProps = saved.paraProps;
            m_havePara = saved.havePara;
            m_openFields.removeLast();
        }
        // paragraph properties written inside a closed group ended with it; the paragraph ends with its own
        if (closing && m_inBlock && m_havePara && m_paraProps != m_blockProps) {
            pard(m_blockProps);
            m_paraProps = m_blockProps;
            m_completeChar = m_completeChar || m_blockStyled;
        }
        for (qsizetype i = common; i < fields.size(); ++i) {
            const QString &entry = fields[i];
            const qsizetype split = entry.indexOf(QChar(0x1C));
            m_saved.append({m_char, m_haveChar, m_completeChar, m_paraProps, m_havePara});
            m_body += "{\\field";
            put(placed(KeptRtf::fromSerialized(entry.mid(split + 1))));
            m_body += "{\\fldrslt";
            m_needDelimiter = true;
            m_openFields.append(entry);
        }
    }

    static QStringList fieldsOf(const QTextCharFormat &format)
    {
        return format.property(RtfProp::Fields).toStringList();
    }

    // ---- paragraphs and tables ----

    // The states of the formats met last: most paragraphs and runs of a document share a few formats.
    RtfParaState paraStateOfBlock(const QTextBlock &block)
    {
        const int index = block.blockFormatIndex();
        if (index != m_paraStateIndex) {
            m_paraState = paraStateOf(block.blockFormat());
            m_paraStateIndex = index;
        }
        return m_paraState;
    }

    RtfCharState charStateOfFragment(const QTextFragment &fragment, const QTextCharFormat &format)
    {
        const int index = fragment.charFormatIndex();
        if (index != m_charStateIndex) {
            m_charState = charStateOf(format, m_defaultFont, m_defaultPoints);
            m_charStateIndex = index;
        }
        return m_charState;
    }

    // A paragraph's words (after a \pard where they change) and, in a list, its label.
    void writeParagraphStart(const QTextBlock &block, const RtfParaState &para, int depth)
    {
        // a section that begins here: its break (unless the paragraph before ended with it) and its words
        if (m_whole && depth == 0 && para.sectionBreak != 0 && para.sectionBreak != m_section) {
            if (!m_sectionEnded)
                m_body += "\\sect\r\n";
            put(para.section);
            m_body += CrLf;
            m_section = para.sectionBreak;
            m_havePara = false;
        }
        m_sectionEnded = false;
        const auto [number, label] = m_numbering.next(para);
        const QString props = paraProps(para, depth) + (para.numbering != 0 ? listWords(para, number) : QString());
        m_blockProps = props;
        m_blockStyled = writtenParaStyle(para) >= 0;
        m_listStyleWritten = m_listStyleWritten || (m_blockStyled && styleNamesList(para.style));
        m_styleTabsLost = m_styleTabsLost || (m_blockStyled && !keepsTabsUnderStyle(para));
        if (!m_havePara || props != m_paraProps) {
            pard(props);
            m_paraProps = props;
            m_havePara = true;
            // a paragraph style gives its runs a character format of its own
            m_completeChar = m_completeChar || m_blockStyled;
        }
        if (para.columnBreak != 0 && para.columnBreak != m_column) {
            word(QStringLiteral("\\column"));
            m_column = para.columnBreak;
        }
        if (para.numbering != 0) {
            // the label, for readers that do not know the numbering
            if (para.numbering == 1) {
                const auto [bullet, font] = bulletOf(para);
                put(QStringLiteral("{\\pntext\\f%1 %2\\tab}").arg(font).arg(bullet));
            } else {
                // in the font and size it is drawn in: those of the paragraph's first run of text
                const RtfCharState shown = charStateOf(listLabelFormat(block), m_defaultFont, m_defaultPoints);
                const int font = fontIndexOf(shown);
                const QString size = shown.halfPoints != m_char.halfPoints
                    ? QStringLiteral("\\fs%1").arg(shown.halfPoints)
                    : QString();
                put(QStringLiteral("{\\pntext\\f%1%2 %3\\tab}")
                        .arg(font)
                        .arg(size, encodedLabel(label, fontOfKey(m_fonts.value(font)).first)));
            }
            m_needDelimiter = false;
        }
    }

    // Paragraph ends inside [m_from, m_to) are written; inside a table the whole cell is written.
    void writeBlock(const QTextBlock &block, int depth, const char *ending)
    {
        const bool inTable = depth > 0;
        const int start = positionOf(block);
        const int end = start + block.length() - 1; // the paragraph end
        const int lo = inTable ? start : std::max(start, m_from);
        const int hi = inTable ? end : std::min(end, m_to);
        const bool ends = inTable || end < m_to;

        // a paragraph held in pieces is written as the one paragraph it is: its words and label before the first
        // piece, its end after the last
        const bool carriesOn = std::exchange(m_pieceGoesOn, false) && continuesParagraph(block);
        const bool goesOn = ends && paragraphGoesOn(block);
        m_pieceGoesOn = goesOn;
        const RtfParaState para = paraStateOfBlock(block);
        m_inBlock = true;
        if (!carriesOn)
            writeParagraphStart(block, para, depth);

        bool wroteText = false;
        RtfCharState pending;
        QString pendingText;
        bool havePending = false;
        const auto flush = [&] {
            if (!havePending)
                return;
            if (needsChar(pending))
                writeCharDelta(pending);
            writeText(pendingText, pending);
            pendingText.clear();
            havePending = false;
        };
        // fragments follow one another from the block's start: their positions come from the walk
        int fragmentStart = start;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const int fragmentPosition = fragmentStart;
            fragmentStart += fragment.length();
            const int fStart = std::max(fragmentPosition, lo);
            const int fEnd = std::min(fragmentPosition + fragment.length(), hi);
            if (fStart >= fEnd)
                continue;
            const QTextCharFormat format = fragment.charFormat();
            const RtfCharState state = charStateOfFragment(fragment, format);
            const QStringList fields = fieldsOf(format);
            if (fields != m_openFields) {
                flush();
                syncFields(fields);
            }
            if (format.isImageFormat() || format.objectType() == MarkerObjectType) {
                flush();
                if (needsChar(state))
                    writeCharDelta(state);
                for (int i = fStart; i < fEnd; ++i) {
                    if (format.isImageFormat()) {
                        writePicture(format.toImageFormat());
                        continue;
                    }
                    // a marker: its groups as they came
                    for (const QString &kept : format.property(RtfProp::Kept).toStringList())
                        raw(placed(KeptRtf::fromSerialized(kept)));
                }
                wroteText = true;
                continue;
            }
            const QString text = fragment.text().mid(fStart - fragmentPosition, fEnd - fStart);
            if (havePending && !(state == pending))
                flush();
            pending = state;
            havePending = true;
            pendingText += text;
            wroteText = true;
        }
        flush();
        // a field goes on into the next paragraph only where that paragraph begins in it too
        const QTextBlock next = block.next();
        const bool fieldGoesOn = !inTable && next.isValid() && ends && !m_openFields.isEmpty()
                && !QTextCursor(next).currentTable() && end + 1 < m_to
                && fieldsOf(next.begin().atEnd() ? next.charFormat() : next.begin().fragment().charFormat())
                        == m_openFields;
        if (!fieldGoesOn && !goesOn)
            syncFields(QStringList());
        if (goesOn) {
            m_inBlock = false;
            handOnBody();
            return;
        }
        if (!wroteText && ends) {
            const RtfCharState mark = charStateOf(block.charFormat(), m_defaultFont, m_defaultPoints);
            if (needsChar(mark))
                writeCharDelta(mark);
        }
        m_inBlock = false;
        // the reader counts a paragraph without numbering where it ends with its own mark or holds something
        if (para.numbering == 0 && ((ends && qstrcmp(ending, "\\par") == 0) || wroteText))
            m_readNumbering.next(para);
        if (ends && wroteText && sectionFollows(block, depth, ending)) {
            ending = "\\sect"; // the section break ends the paragraph, as readers count paragraphs
            m_sectionEnded = true;
        }
        if (ends) {
            m_body += ending;
            const bool paragraph = qstrcmp(ending, "\\par") == 0 || m_sectionEnded;
            if (paragraph)
                m_body += CrLf;
            m_needDelimiter = !paragraph;
        }
        handOnBody();
    }

    // Whether a section begins with the paragraph after this one of the document's text.
    bool sectionFollows(const QTextBlock &block, int depth, const char *ending) const
    {
        if (!m_whole || depth != 0 || qstrcmp(ending, "\\par") != 0)
            return false;
        const QTextBlock next = block.next();
        if (!next.isValid())
            return false;
        const int id = next.blockFormat().intProperty(RtfProp::SectionBreak);
        return id != 0 && id != m_section && !QTextCursor(next).currentTable();
    }

    // The words of a cell's borders, shading and alignment.
    QString cellWords(const QTextFormat &format)
    {
        QString words;
        if (const int valign = format.intProperty(RtfProp::CellVAlign); valign == 1)
            words += QLatin1String("\\clvertalc");
        else if (valign == 2)
            words += QLatin1String("\\clvertalb");
        const QStringList borders = format.property(RtfProp::CellBorders).toStringList();
        static const char *const sides[] = {"\\clbrdrt", "\\clbrdrl", "\\clbrdrb", "\\clbrdrr"};
        for (qsizetype i = 0; i < std::min<qsizetype>(borders.size(), 4); ++i) {
            const QStringList parts = borders[i].split(QLatin1Char(' '));
            if (parts.size() != 3)
                continue;
            words += QLatin1String(sides[i]) + QLatin1Char('\\') + parts[0];
            words += QStringLiteral("\\brdrw%1").arg(parts[1].toInt());
            bool ok = false;
            const uint rgb = parts[2].toUInt(&ok, 16);
            if (ok)
                words += QStringLiteral("\\brdrcf%1").arg(colorIndex(rgb));
        }
        if (format.hasProperty(RtfProp::CellBackground))
            words += QStringLiteral("\\clcbpat%1").arg(colorIndex(format.property(RtfProp::CellBackground).toUInt()));
        if (format.hasProperty(RtfProp::CellPatternColor))
            words += QStringLiteral("\\clcfpat%1").arg(colorIndex(format.property(RtfProp::CellPatternColor).toUInt()));
        if (format.hasProperty(RtfProp::CellShading))
            words += QStringLiteral("\\clshdng%1").arg(format.intProperty(RtfProp::CellShading));
        return words;
    }

    void writeTable(QTextTable *table, int depth)
    {
        const int rows = table->rows();
        const int columns = table->columns();
        const bool nested = depth > 1;
        const char *const cellEnd = nested ? "\\nestcell" : "\\cell";
        RtfTableRows defined(table);
        for (int r = 0; r < rows; ++r) {
            if (!nested && !m_whole) {
                const int rowStart = table->cellAt(r, 0).firstPosition();
                const int rowEnd = table->cellAt(r, columns - 1).lastPosition();
                if (rowEnd < m_from || rowStart > m_to)
                    continue;
            }
            const RtfRowWords row = defined.words(r);
            QString definition = rowWords(row);
            const QList<QTextTableCell> cells = defined.cells(r);
            int lastX = row.left;
            for (const QTextTableCell &cell : cells) {
                const int span = std::max(cell.columnSpan(), 1);
                const int merge = cell.rowSpan() <= 1 ? MergeNone : cell.row() == r ? MergeFirst : MergeNext;
                definition += cellDefinition(cell.format(), merge, defined.boundary(cell), span, lastX);
            }
            // a nested row's definition follows its cells
            if (!nested)
                word(definition);
            for (const QTextTableCell &cell : std::as_const(cells)) {
                if (cell.row() != r) {
                    // the lower part of a vertically merged cell has no content of its own
                    bareCellEnd(depth, cellEnd);
                    continue;
                }
                writeCell(cell, depth, cellEnd);
            }
            if (nested) {
                nestedRowEnd(definition);
            } else {
                m_body += "\\row";
                m_body += CrLf;
                m_needDelimiter = false;
            }
        }
    }

    // \trowd and the row's own words.
    static QString rowWords(const RtfRowWords &row)
    {
        QString words = QStringLiteral("\\trowd\\trgaph%1").arg(row.gap);
        if (row.left != 0)
            words += QStringLiteral("\\trleft%1").arg(row.left);
        if (row.header)
            words += QLatin1String("\\trhdr");
        if (row.height != 0)
            words += QStringLiteral("\\trrh%1").arg(row.height);
        return words;
    }

    // A cell's part of its row's definition: its merge with the cells below, its look and its boundary. A cell
    // without a boundary of its own ends its span of default widths after the boundary before it.
    QString cellDefinition(const QTextFormat &format, int merge, std::optional<int> boundary, int span, int &lastX)
    {
        QString words;
        if (merge == MergeFirst)
            words += QLatin1String("\\clvmgf");
        else if (merge == MergeNext)
            words += QLatin1String("\\clvmrg");
        words += cellWords(format);
        const int x = boundary.value_or(lastX + DefaultCellTwips * span);
        words += QStringLiteral("\\cellx%1").arg(x);
        lastX = x;
        return words;
    }

    // A cell's end in an empty paragraph of its own.
    void bareCellEnd(int depth, const char *cellEnd)
    {
        const QString props = paraProps(RtfParaState(), depth);
        pard(props);
        m_paraProps = props;
        m_body += cellEnd;
    }

    // A nested row's end: its definition follows its cells.
    void nestedRowEnd(const QString &definition)
    {
        m_body += "{\\*\\nesttableprops";
        put(definition);
        m_body += "\\nestrow}";
        m_body += "{\\nonesttables\\par}";
        m_body += CrLf;
        m_needDelimiter = false;
        // a nested row's end ends its paragraphs' properties: the next paragraph states its own
        m_havePara = false;
    }

    // A paragraph of a table shown as paragraphs, with the end of its cell and of its row where it has them. Of
    // the paragraphs an end was split into, the last ends the cell.
    void writeFlatBlock(const QTextBlock &block, int depth, bool lastInCell)
    {
        const QTextBlockFormat format = block.blockFormat();
        const int cellEnd = format.intProperty(RtfProp::NestCellEnd);
        if (cellEnd == 0 || (!lastInCell && block.next().blockFormat().intProperty(RtfProp::NestCellEnd) == cellEnd)) {
            writeBlock(block, depth, "\\par");
            return;
        }
        writeBlock(block, depth, "\\nestcell");
        const QList<QTextFormat> cells = format.property(RtfProp::NestRow).value<QList<QTextFormat>>();
        if (cells.isEmpty())
            return;
        const QTextFormat &first = cells.first();
        RtfRowWords row;
        if (first.hasProperty(RtfProp::RowGap))
            row.gap = first.intProperty(RtfProp::RowGap);
        row.left = first.intProperty(RtfProp::RowLeft);
        row.header = first.boolProperty(RtfProp::RowHeader);
        row.height = first.intProperty(RtfProp::RowHeight);
        QString definition = rowWords(row);
        int lastX = row.left;
        for (const QTextFormat &cell : cells) {
            const std::optional<int> boundary
                = cell.hasProperty(RtfProp::CellX) ? std::optional(cell.intProperty(RtfProp::CellX)) : std::nullopt;
            definition += cellDefinition(cell, cell.intProperty(RtfProp::CellVMerge), boundary, 1, lastX);
        }
        nestedRowEnd(definition);
    }

    // A cell's paragraphs and the tables nested in it; its last paragraph ends the cell.
    void writeCell(const QTextTableCell &cell, int depth, const char *cellEnd)
    {
        const int last = cell.lastPosition();
        for (auto it = cell.begin(); !it.atEnd(); ++it) {
            if (QTextFrame *child = it.currentFrame()) {
                if (auto *inner = qobject_cast<QTextTable *>(child))
                    writeTable(inner, depth + 1);
                continue;
            }
            const QTextBlock block = it.currentBlock();
            // Qt keeps a paragraph before every table; an empty one that opens a cell is no paragraph of the text
            auto next = it;
            ++next;
            const int start = positionOf(block);
            if (start == cell.firstPosition() && block.length() == 1 && !next.atEnd() && next.currentFrame())
                continue;
            const bool lastBlock = start + block.length() - 1 >= last;
            if (const int flatDepth = block.blockFormat().intProperty(RtfProp::NestDepth); flatDepth > depth) {
                writeFlatBlock(block, flatDepth, lastBlock);
                // the cell around ends after the table its last paragraph belongs to
                if (lastBlock)
                    bareCellEnd(depth, cellEnd);
                continue;
            }
            writeBlock(block, depth, lastBlock ? cellEnd : "\\par");
        }
    }

    void writeFrame(QTextFrame *frame)
    {
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            if (QTextFrame *child = it.currentFrame()) {
                if (auto *table = qobject_cast<QTextTable *>(child)) {
                    if (m_whole || (table->lastPosition() + 1 >= m_from && table->firstPosition() - 1 <= m_to))
                        writeTable(table, 1);
                } else {
                    writeFrame(child);
                }
                continue;
            }
            const QTextBlock block = it.currentBlock();
            const int start = positionOf(block);
            const int end = start + block.length();
            if (start < m_to && end > m_from)
                writeBlock(block, 0, "\\par");
        }
    }

    // The blocks and tables of [m_from, m_to) in order, found from the first block of the range rather than by a
    // walk over the whole document: a selection's RTF costs what the selection holds.
    void writeRange()
    {
        QTextFrame *root = m_document.rootFrame();
        QTextBlock block = m_document.findBlock(std::max(m_from - 1, 0));
        // a table that begins where the range ends is written with it, as the walk over the whole document does
        while (block.isValid() && block.position() <= m_to + 1) {
            QTextFrame *frame = QTextCursor(block).currentFrame();
            while (frame && frame->parentFrame() != root && frame != root)
                frame = frame->parentFrame();
            if (frame && frame != root) {
                // the table (or frame) the block stands in, whole as the document walk writes it
                if (auto *table = qobject_cast<QTextTable *>(frame)) {
                    if (table->lastPosition() + 1 >= m_from && table->firstPosition() - 1 <= m_to)
                        writeTable(table, 1);
                } else {
                    writeFrame(frame);
                }
                block = m_document.findBlock(frame->lastPosition() + 1);
                continue;
            }
            const int start = positionOf(block);
            if (start < m_to && start + block.length() > m_from)
                writeBlock(block, 0, "\\par");
            block = block.next();
        }
    }

    // A block's position: where the block before it ended, when the walk has just been there, so that a walk
    // in document order looks up no positions.
    int positionOf(const QTextBlock &block)
    {
        if (block == m_walked)
            return m_walkedStart;
        const int start = m_walked.isValid() && m_walked.next() == block ? m_walkedStart + m_walked.length()
                                                                           : block.position();
        m_walked = block;
        m_walkedStart = start;
        return start;
    }

    const QTextDocument &m_document;
    // Hands the body written so far to the sink once it is large; after a failed write the rest is dropped.
    void handOnBody()
    {
        if (!m_sink || m_body.size() < SinkPartBytes)
            return;
        m_sinkFailed = m_sinkFailed || !(*m_sink)(m_body);
        m_body.resize(0); // keeps its room for the next part
    }

    const RtfWriter::Sink *const m_sink;
    bool m_sinkFailed = false;
    const int m_from;
    const int m_to;
    const QString m_defaultFont;
    const double m_defaultPoints;
    const bool m_whole = m_from == 0 && m_to >= m_document.characterCount();

    QByteArray m_body;
    QTextBlock m_walked; // the last block whose position the walk knows
    int m_walkedStart = 0;
    QStringList m_fonts; // font keys
    QHash<QString, int> m_fontIndex;
    QList<QRgb> m_colors;
    QHash<QRgb, int> m_colorIndex;
    CodePages m_codePages;

    RtfCharState m_char;
    bool m_haveChar = false;
    QString m_paraProps;
    bool m_havePara = false;
    bool m_needDelimiter = false;
    int m_uc = 1;
    ListNumbering m_numbering;
    ListNumbering m_readNumbering; // the count of list paragraphs as a reader of this output keeps it
    RtfListOutput m_lists;
    int m_paraStateIndex = -1;
    RtfParaState m_paraState;
    int m_charStateIndex = -1;
    RtfCharState m_charState;
    QStringList m_openFields;
    QList<Saved> m_saved;
    QString m_blockProps; // the paragraph properties of the paragraph being written
    bool m_blockStyled = false; // and whether they name a style
    bool m_inBlock = false;
    bool m_pieceGoesOn = false; // the block written last is a piece of a paragraph that goes on in the next
    RtfStyleSheet m_styles; // the document's style sheet: its styles are named where paragraphs and runs have them
    QHash<int, bool> m_listStyles; // whether a paragraph style puts its paragraphs in a list
    bool m_listStyleWritten = false; // a paragraph was written with such a style
    QHash<int, QList<int>> m_styleTabs; // the tab stops a paragraph style gives
    bool m_styleTabsLost = false; // a paragraph was written with a style of tab stops it does not have
    bool m_completeChar = false; // a style's words came: the next character words are written in full
    int m_section = 0; // the section break written last
    bool m_sectionEnded = false; // the paragraph written last ended with a section break
    int m_column = 0; // the column break written last
};

} // namespace

QString RtfWriter::write(const QTextDocument &document)
{
    return writeBytes(document).text();
}

QString RtfWriter::write(const QTextDocument &document, int from, int to)
{
    const int last = document.characterCount();
    from = std::clamp(from, 0, last);
    to = std::clamp(to, from, last);
    return Writer(document, from, to).run().text();
}

RtfWriter::Bytes RtfWriter::writeBytes(const QTextDocument &document)
{
    return Writer(document, 0, document.characterCount()).run();
}

bool RtfWriter::writeTo(const QTextDocument &document, const Sink &write)
{
    const int end = document.characterCount();
    const Sink discard = [](QByteArrayView) { return true; };
    const QByteArray head = Writer(document, 0, end, &discard).run().head;
    if (!write(head))
        return false;
    Writer writer(document, 0, end, &write);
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
