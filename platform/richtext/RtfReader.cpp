#include "platform/richtext/RtfReader.h"

#include "platform/core/TextCodec.h"
#include "platform/richtext/RtfBuilder.h"
#include "platform/richtext/RtfCodePages.h"
#include "platform/richtext/RtfColorTable.h"
#include "platform/richtext/RtfFontTable.h"
#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/RtfItems.h"
#include "platform/richtext/RtfKept.h"
#include "platform/richtext/RtfLexer.h"
#include "platform/richtext/RtfListTable.h"
#include "platform/richtext/RtfObjects.h"
#include "platform/richtext/RtfStyleSheet.h"
#include "platform/richtext/RtfTableAssembly.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace qel {

namespace {

constexpr int MaxGroupDepth = 4096;
constexpr int MaxTableDepth = 16; // deeper nesting is read as the deepest table
constexpr int MaxPictPixels = 32767; // \picw and \pich
constexpr int MaxPictTwips = 32767 * 15; // \picwgoal and \pichgoal, also after scaling
constexpr qsizetype ItemsPerBatch = 64; // paragraphs and tables the parser hands on at a time

enum class Dest {
    Text,
    FontTable,
    ColorTable,
    Skip,
    Pict,
    Verbatim, // {\object…} kept as written
    PnDef,
    PnAffix, // the text before or after a number (\pntxtb, \pntxta)
    Keep, // a group kept as it came: a marker, a document-wide group or a field's instruction
    Stylesheet, // read for its styles, and kept
    ListTable, // read for its lists, and kept
    ListOverrides, // read for the lists' uses, and kept
};

enum class KeepTarget { Marker, Head, FieldInstruction };

struct GroupState
{
    RtfCharState chr;
    RtfParaState para;
    bool intbl = false;
    int itap = 0;
    int ls = 0; // the list a paragraph belongs to (\ls), 0 for none
    int ilvl = 0;
    int uc = 1;
    int fontNumber = -1; // -1: none named yet, the document's default
    Dest dest = Dest::Text;
    bool starred = false; // "{\*" began the group and its word has not come yet
    bool hidden = false;
    bool deleted = false;
    bool label = false; // \listtext or \pntext
    int keptStart = -1; // where a kept or verbatim group began in the input
    bool keptOpened = true; // whether it began with its own brace (else its word came after other content)
    KeepTarget keptTarget = KeepTarget::Marker;
    QString keptWord;
    int keptFont = -1;
    int keptUc = 1;
    int pendingTabKind = 0;
    int field = -1; // the field whose group this is
    QList<int> results; // the fields whose result this text is, outermost first
    int pnFont = -1; // \pnf of a numbering definition
    bool affixAfter = false; // \pntxta rather than \pntxtb
    QString affix;
    int borderSide = -1; // the cell side that border words describe, or -1
    bool listGroup = false; // a \list or \listoverride group of the list tables
    bool levelText = false; // a \leveltext group
};

struct FieldRecord
{
    QString entry; // id, separator, serialized instruction
    bool hasResult = false;
    int start = 0;
    bool opened = true;
    int font = -1;
    int uc = 1;
    int outer = -1; // the field whose group holds this one
};

// The nesting level of a table that a paragraph or cell end of this state belongs to.
int tableDepth(const GroupState &state)
{
    const int depth = state.intbl ? std::max(state.itap, 1) : std::max(state.itap, 0);
    return std::min(depth, MaxTableDepth);
}

// Words of document-wide groups kept as they came and written back after the colour table.
bool isHeadDestination(const QString &name)
{
    static const QSet<QString> words = {
        QStringLiteral("info"),         QStringLiteral("revtbl"),        QStringLiteral("rsidtbl"),
        QStringLiteral("themedata"),    QStringLiteral("colorschememapping"), QStringLiteral("latentstyles"),
        QStringLiteral("datastore"),    QStringLiteral("xmlnstbl"),      QStringLiteral("filetbl"),
        QStringLiteral("pgdsctbl"),     QStringLiteral("mmathPr"),       QStringLiteral("defchp"),
        QStringLiteral("defpap"),       QStringLiteral("userprops"),     QStringLiteral("docvar"),
        QStringLiteral("pnseclvl"),     QStringLiteral("ftnsep"),        QStringLiteral("ftnsepc"),
        QStringLiteral("aftnsep"),      QStringLiteral("aftnsepc"),      QStringLiteral("ftncn"),
        QStringLiteral("aftncn"),       QStringLiteral("listpicture"),   QStringLiteral("wgrffmtfilter"),
        QStringLiteral("template"),     QStringLiteral("fchars"),        QStringLiteral("lchars"),
        QStringLiteral("protusertbl"),  QStringLiteral("background"),    QStringLiteral("docfmt"),
    };
    return words.contains(name);
}

// Words of groups shown as markers where they stand.
bool isMarkerDestination(const QString &name)
{
    static const QSet<QString> words = {
        QStringLiteral("footnote"),  QStringLiteral("header"),    QStringLiteral("headerl"),
        QStringLiteral("headerr"),   QStringLiteral("headerf"),   QStringLiteral("footer"),
        QStringLiteral("footerl"),   QStringLiteral("footerr"),   QStringLiteral("footerf"),
        QStringLiteral("annotation"), QStringLiteral("atnid"),    QStringLiteral("atnauthor"),
        QStringLiteral("atntime"),   QStringLiteral("atnicn"),    QStringLiteral("atndate"),
        QStringLiteral("atnref"),    QStringLiteral("atnparent"), QStringLiteral("atrfstart"),
        QStringLiteral("atrfend"),   QStringLiteral("shp"),       QStringLiteral("shpgrp"),
        QStringLiteral("do"),        QStringLiteral("bkmkstart"), QStringLiteral("bkmkend"),
        QStringLiteral("xe"),        QStringLiteral("tc"),        QStringLiteral("tcn"),
        QStringLiteral("txe"),       QStringLiteral("rxe"),       QStringLiteral("bxe"),
        QStringLiteral("ixe"),       QStringLiteral("pxe"),       QStringLiteral("mmathPara"),
        QStringLiteral("mmath"),
    };
    return words.contains(name);
}

// Words that open a group of their own: met elsewhere, they would take the text after them into what they keep.
bool opensItsOwnGroup(const QString &name)
{
    return name == QLatin1String("stylesheet") || name == QLatin1String("listtable")
        || name == QLatin1String("listoverridetable") || name == QLatin1String("field") || isHeadDestination(name)
        || isMarkerDestination(name);
}

// Characters that Qt takes for a paragraph break when they are inserted as text (line ends, the paragraph
// separator, and the marks of a frame's beginning and end).
bool breaksParagraph(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\r' || u == u'\n' || u == QChar::ParagraphSeparator || u == 0xFDD0 || u == 0xFDD1;
}

// Parts of a comment that lead up to its text, and may be followed by more of it.
bool isCommentLead(const QString &name)
{
    return name == QLatin1String("atnid") || name == QLatin1String("atnauthor") || name == QLatin1String("atntime")
            || name == QLatin1String("atnicn") || name == QLatin1String("chatn") || name == QLatin1String("atndate");
}

bool isCommentPart(const QString &name)
{
    return isCommentLead(name) || name == QLatin1String("annotation") || name == QLatin1String("atnref")
            || name == QLatin1String("atnparent");
}

std::atomic<int> s_fieldCounter{0};

// Reads RTF into paragraphs and tables and hands them on in batches as they are complete, so that a long
// document is built while it is read rather than held twice.
class Parser final : private RtfTableAssembly::Paragraphs
{
public:
    using Sink = std::function<void(const QList<RtfItem> &)>;

    Parser(RtfInput input, Sink sink)
        : m_in(input)
        , m_sink(std::move(sink))
    {
    }
    Parser(const Parser &) = delete;
    Parser &operator=(const Parser &) = delete;

    // Document-wide groups kept as they came (serialized KeptRtf), in the order read.
    const QStringList &head() const { return m_head; }

    void parse()
    {
        parseUntil(m_in.size());
        finish();
    }

    qsizetype position() const { return m_pos; }
    // Hands on the items read so far (whole paragraphs and tables).
    void handOn() { flush(); }

    // Reads on until the position given, or a little past it; true once the input is all read.
    bool parseUntil(qsizetype until)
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
            m_state = GroupState();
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
                beginGroup();
                ++depth;
                m_groupStart = static_cast<int>(token.start);
                m_skip = 0;
                m_firstInGroup = true;
                continue;
            case RtfToken::Kind::Close:
                flushBytes();
                if (depth == 0)
                    continue; // an unbalanced closing brace
                endGroup();
                --depth;
                // a word after a closed group is no longer the first of the group around it
                m_firstInGroup = false;
                if (depth == 0)
                    m_closed = true; // the document's own group is closed
                continue;
            case RtfToken::Kind::Text:
                text(token);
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

    // Ends the reading: what the input left open is closed, and the last items are handed on.
    void finish()
    {
        int &depth = m_depth;
        flushBytes();
        // an open group at the end of input is closed
        m_atEnd = true;
        while (depth > 0) {
            // the last paragraph keeps the properties the document's group gave it, as if it had ended there
            const GroupState document = m_state;
            endGroup();
            if (depth == 1 && document.dest == Dest::Text && m_state.dest == Dest::Text) {
                m_state.para = document.para;
                m_state.chr = document.chr;
                m_state.intbl = document.intbl;
                m_state.itap = document.itap;
                m_state.ls = document.ls;
                m_state.ilvl = document.ilvl;
            }
            --depth;
        }
        endCapture(static_cast<int>(m_pos));
        m_tables.finish(tableDepth(m_state));
        flush();
    }

private:
    void flush()
    {
        QList<RtfItem> &items = m_tables.items();
        if (items.isEmpty())
            return;
        m_sink(items);
        items.clear();
    }

    // ---- lexical level ----

    // A character of text.
    void text(const RtfToken &token)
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

    // False for an escape that stands for nothing.
    bool controlWord(const RtfToken &token)
    {
        switch (token.kind) {
        case RtfToken::Kind::Word:
            word(token.name, token.hasParam, token.param);
            return true;
        case RtfToken::Kind::Bin:
            // binary data are never read as RTF; in a picture they are its data
            m_state.starred = false;
            if (m_state.dest == Dest::Pict)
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

    bool controlSymbol(QChar c)
    {
        switch (c.unicode()) {
        case '*':
            // an ignorable destination: its word decides whether it is read, kept or skipped
            if (m_firstInGroup)
                m_state.starred = true;
            return true;
        case '~':
            character(QChar(0x00A0), true);
            return true;
        case '-':
            character(QChar(0x00AD), true);
            return true;
        case '_':
            character(QChar(0x2011), true);
            return true;
        case '\r':
        case '\n':
            if (unknownDestination())
                return true;
            if (m_state.dest == Dest::Text)
                wordInText(QStringLiteral("par"), false, 0); // a backslash before a line end is a paragraph end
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

    // ---- bytes of the code pages ----

    // The code page of text in the current font.
    int codePage() const
    {
        if (m_state.dest == Dest::FontTable)
            return m_fonts.entryCodePage();
        // the text around a number is in the numbering's own font, or else in the document's code page, whatever
        // font the paragraph's text is in
        int number = m_state.fontNumber >= 0 ? m_state.fontNumber : m_fonts.defaultFont();
        if (m_state.dest == Dest::PnAffix) {
            if (m_state.pnFont < 0)
                return m_fonts.documentCodePage();
            number = m_state.pnFont;
        }
        return m_fonts.codePage(number);
    }

    // "{\*" followed by anything but a word is a destination no reader knows: it is skipped.
    bool unknownDestination()
    {
        if (!m_state.starred)
            return false;
        m_state.starred = false;
        m_state.dest = Dest::Skip;
        return true;
    }

    void byte(int value)
    {
        if (unknownDestination())
            return;
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        switch (m_state.dest) {
        case Dest::Text:
        case Dest::FontTable:
        case Dest::PnAffix:
            break;
        case Dest::ListTable:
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

    void flushBytes()
    {
        m_run.flush(&m_codePages, [this](char16_t u) { deliver(QChar(u), true); });
    }

    // ---- words ----

    void word(const QString &name, bool hasParam, int param)
    {
        const bool starred = m_state.starred;
        m_state.starred = false;
        switch (m_state.dest) {
        case Dest::Skip:
        case Dest::Verbatim:
        case Dest::Keep:
            return;
        case Dest::FontTable:
            if (starred)
                m_state.dest = Dest::Skip; // a font's other names and panose numbers
            else
                fontTableWord(name, hasParam, param);
            return;
        case Dest::ColorTable:
            m_colors.word(name, param);
            return;
        case Dest::Pict:
            pictWord(name, hasParam, param);
            return;
        case Dest::PnDef:
            pnWord(name, hasParam, param);
            return;
        case Dest::PnAffix:
            if (name == QLatin1String("u") && hasParam)
                unicodeCharacter(param);
            else if (name == QLatin1String("uc"))
                m_state.uc = std::clamp(param, 0, 10);
            return;
        case Dest::Stylesheet:
            stylesheetWord(name, hasParam, param, starred);
            return;
        case Dest::ListTable:
            listTableWord(name, hasParam, param, starred);
            return;
        case Dest::ListOverrides:
            listOverrideWord(name, hasParam, param);
            return;
        case Dest::Text:
            break;
        }
        if (starred) {
            // an ignorable destination the layer knows nothing of is skipped, as readers do
            if (!destinationWord(name, true))
                m_state.dest = Dest::Skip;
            return;
        }
        if (destinationWord(name, false))
            return;
        wordInText(name, hasParam, param);
    }

    void wordInText(const QString &name, bool hasParam, int param)
    {
        if (m_skip > 0 && name != QLatin1String("par")) {
            --m_skip;
            return;
        }
        if (invisibleWord(name, hasParam, param))
            return;
        if (charWord(name, hasParam, param) || paraWord(name, hasParam, param) || tableWord(name, hasParam, param))
            return;
        specialWord(name, hasParam, param);
    }

    bool destinationWord(const QString &name, bool starred)
    {
        static const QStringList tables = {QStringLiteral("fonttbl"), QStringLiteral("colortbl"), QStringLiteral("pn"),
                                           QStringLiteral("field"), QStringLiteral("fldinst")};
        if (capturing() && tables.contains(name)) {
            // in hidden text these are kept with it and not read: read again from it they would count twice
            m_state.dest = Dest::Skip;
            m_capture.hasText = true;
            return true;
        }
        if (!m_firstInGroup && !starred && opensItsOwnGroup(name))
            return true; // passed by
        if (name == QLatin1String("fonttbl")) {
            m_state.dest = Dest::FontTable;
            m_fonts.beginTable();
            return true;
        }
        if (name == QLatin1String("colortbl")) {
            m_state.dest = Dest::ColorTable;
            m_colors.beginTable();
            return true;
        }
        if (name == QLatin1String("pict")) {
            if (capturing()) {
                m_state.dest = Dest::Skip; // part of hidden text, kept with it
                m_capture.hasText = true;
                return true;
            }
            m_state.dest = Dest::Pict;
            m_pict = RtfPict();
            // a picture word after other content of its group is kept from the word on
            m_pictStart = m_firstInGroup ? m_groupStart : m_wordStart;
            m_pictOpened = m_firstInGroup;
            m_pictHex.clear();
            return true;
        }
        if (name == QLatin1String("object")) {
            m_state.dest = capturing() ? Dest::Skip : Dest::Verbatim;
            m_capture.hasText = m_capture.hasText || capturing();
            m_state.keptStart = m_firstInGroup ? m_groupStart : m_wordStart;
            m_state.keptOpened = m_firstInGroup;
            return true;
        }
        if (name == QLatin1String("pn")) {
            m_state.dest = Dest::PnDef;
            m_state.para.numbering = m_state.para.numbering == 0 ? 1 : m_state.para.numbering;
            m_state.para.ownAffixes = false;
            m_state.para.numberBefore.clear();
            m_state.para.numberAfter.clear();
            m_state.para.bullet.clear();
            m_state.para.bulletFont.clear();
            m_state.pnFont = -1;
            return true;
        }
        if (name == QLatin1String("pntext") || name == QLatin1String("listtext")) {
            // a label for readers that do not know the list; dropped where the paragraph's list is known
            m_state.label = true;
            return true;
        }
        if (name == QLatin1String("stylesheet")) {
            startKeep(name, KeepTarget::Head, starred);
            m_state.dest = Dest::Stylesheet;
            m_styleDepth = static_cast<int>(m_stack.size());
            return true;
        }
        if (name == QLatin1String("listtable")) {
            startKeep(name, KeepTarget::Head, starred);
            m_state.dest = Dest::ListTable;
            return true;
        }
        if (name == QLatin1String("listoverridetable")) {
            startKeep(name, KeepTarget::Head, starred);
            m_state.dest = Dest::ListOverrides;
            return true;
        }
        if (name == QLatin1String("field")) {
            FieldRecord field;
            field.start = (m_firstInGroup || starred) ? m_groupStart : m_wordStart;
            field.opened = m_firstInGroup || starred;
            field.font = m_state.fontNumber;
            field.uc = m_state.uc;
            field.outer = m_state.field;
            m_state.field = static_cast<int>(m_fields.size());
            m_fields.append(field);
            return true;
        }
        if (name == QLatin1String("fldinst")) {
            if (m_state.field < 0)
                m_state.dest = Dest::Skip;
            else
                startKeep(name, KeepTarget::FieldInstruction, starred);
            return true;
        }
        if (name == QLatin1String("fldrslt")) {
            // the result is text, also where it is written as an ignorable group
            if (m_state.field >= 0 && !m_fields[m_state.field].entry.isEmpty() && !m_state.results.contains(m_state.field))
                m_state.results.append(m_state.field);
            return true;
        }
        if (name == QLatin1String("shppict") || name == QLatin1String("nesttableprops"))
            return true; // read as they stand
        if (name == QLatin1String("nonshppict") || name == QLatin1String("nonesttables")
            || name == QLatin1String("generator")) {
            // other readers' stand-ins for what is read here, and the name of the program that wrote the file
            m_state.dest = Dest::Skip;
            return true;
        }
        if (isHeadDestination(name)) {
            startKeep(name, KeepTarget::Head, starred);
            return true;
        }
        if (isMarkerDestination(name)) {
            startKeep(name, KeepTarget::Marker, starred);
            return true;
        }
        return false;
    }

    // Keeps the group from here on as it came.
    void startKeep(const QString &name, KeepTarget target, bool starred)
    {
        m_state.dest = Dest::Keep;
        const bool opened = m_firstInGroup || starred;
        m_state.keptStart = opened ? m_groupStart : m_wordStart;
        m_state.keptOpened = opened;
        m_state.keptTarget = target;
        m_state.keptWord = name;
        m_state.keptFont = m_state.fontNumber;
        m_state.keptUc = m_state.uc;
    }

    KeptSource keptSource(int fontNumber, int uc)
    {
        KeptSource source;
        source.font = [this](int number) { return m_fonts.keptFont(number); };
        source.color = [this](int index) { return m_colors.color(index); };
        source.codePages = &m_codePages;
        source.fontNumber = fontNumber >= 0 ? fontNumber : m_fonts.defaultFont();
        source.uc = uc;
        return source;
    }

    KeptRtf keptSince(int start, bool opened, int font, int uc)
    {
        QString store;
        const QStringView span = m_in.span(start, m_pos - start, store);
        return keptGroup(span, opened ? KeptSpan::Group : KeptSpan::FromWord, keptSource(font, uc));
    }

    void finishKept(const GroupState &closing)
    {
        if (closing.keptStart < 0)
            return;
        const KeptRtf kept = keptSince(closing.keptStart, closing.keptOpened, closing.keptFont, closing.keptUc);
        switch (closing.keptTarget) {
        case KeepTarget::Head:
            if (capturing()) {
                m_capture.hasText = true; // part of hidden text, kept with it
                return;
            }
            m_head.append(kept.serialized());
            // a field around it is no empty field to be kept whole, which would hold this group twice; nor is a field
            // around that one (the group's field holds the field of the group around it, if any)
            markFieldContent(closing.field);
            return;
        case KeepTarget::FieldInstruction:
            if (m_state.field >= 0 && m_state.field < m_fields.size()) {
                m_fields[m_state.field].entry = QString::number(++s_fieldCounter) + FieldIdSeparator
                        + kept.serialized();
                // whatever the field's group holds after its instruction is its result
                if (!m_state.results.contains(m_state.field))
                    m_state.results.append(m_state.field);
            }
            return;
        case KeepTarget::Marker:
            if (m_state.dest == Dest::Text)
                addMarker(closing.keptWord, kept);
            return;
        }
    }

    // A marker for kept groups where they stand. The parts of one footnote or comment (its reference mark, its
    // author, its text) make one marker.
    void addMarker(const QString &word, const KeptRtf &kept)
    {
        if (capturing()) {
            m_capture.hasText = true; // part of hidden text, kept with it
            return;
        }
        MarkerKind kind = markerKindOf(word, kept.text);
        if (m_openMarker && !m_para.runs.isEmpty() && m_para.runs.last().marker) {
            RtfRun &last = m_para.runs.last();
            const bool footnote = *last.marker == MarkerKind::Footnote && word == QLatin1String("footnote");
            const bool comment = *last.marker == MarkerKind::Comment && isCommentPart(word);
            if (footnote || comment) {
                last.kept.append(kept.serialized());
                last.marker = footnote ? kind : MarkerKind::Comment;
                m_openMarker = isCommentLead(word);
                return;
            }
        }
        RtfRun run;
        run.text = QString(QChar::ObjectReplacementCharacter);
        run.marker = kind;
        run.kept.append(kept.serialized());
        appendRun(std::move(run));
        m_openMarker = word == QLatin1String("chftn") || isCommentLead(word);
    }

    void fontTableWord(const QString &name, bool hasParam, int param)
    {
        if (name == QLatin1String("u") && hasParam) {
            // a name may hold characters outside its code page, each followed by its fallback
            unicodeCharacter(param);
        } else if (name == QLatin1String("uc")) {
            m_state.uc = std::clamp(param, 0, 10);
        } else {
            if (name == QLatin1String("f"))
                flushBytes(); // the entry before ends
            m_fonts.word(name, hasParam, param);
        }
    }

    void commitFont()
    {
        flushBytes();
        m_fonts.endEntry();
    }

    void pictWord(const QString &name, bool hasParam, int param)
    {
        if (name == QLatin1String("pngblip") || name == QLatin1String("jpegblip")) {
            m_pict.kind = name;
        } else if (name == QLatin1String("picw")) {
            m_pict.width = std::clamp(param, 0, MaxPictPixels);
        } else if (name == QLatin1String("pich")) {
            m_pict.height = std::clamp(param, 0, MaxPictPixels);
        } else if (name == QLatin1String("picwgoal")) {
            m_pict.goalWidth = std::clamp(param, 0, MaxPictTwips);
        } else if (name == QLatin1String("pichgoal")) {
            m_pict.goalHeight = std::clamp(param, 0, MaxPictTwips);
        } else if (name == QLatin1String("picscalex")) {
            m_pict.scaleX = std::clamp(param, 1, 10000);
        } else if (name == QLatin1String("picscaley")) {
            m_pict.scaleY = std::clamp(param, 1, 10000);
        } else if (name == QLatin1String("wmetafile") || name == QLatin1String("emfblip")
                   || name == QLatin1String("dibitmap") || name == QLatin1String("wbitmap")
                   || name == QLatin1String("macpict") || name == QLatin1String("pmmetafile")) {
            m_pict.kind = QStringLiteral("other");
        }
    }

    // The bytes of \binN data as they are in the file, whichever way its characters were taken in.
    void pictData(const RtfToken &token)
    {
        QByteArray data;
        data.reserve(token.dataSize);
        for (qsizetype i = token.dataStart; i < token.dataStart + token.dataSize; ++i) {
            const int b = m_in.byteAt(i);
            data += static_cast<char>(b >= 0 ? b : '?');
        }
        m_pict.data += data;
    }

    void pnWord(const QString &name, bool hasParam, int param)
    {
        RtfParaState &p = m_state.para;
        if (name == QLatin1String("pnlvlblt")) {
            p.numbering = 1;
            p.listLevel = 0;
        } else if (name == QLatin1String("pnlvlbody")) {
            p.listLevel = 0;
        } else if (name == QLatin1String("pnlvl") && hasParam) {
            p.listLevel = std::clamp(param - 1, 0, MaxListLevels - 1);
        } else if (name == QLatin1String("ilvl") && hasParam) {
            p.listLevel = std::clamp(param, 0, MaxListLevels - 1);
        } else if (name == QLatin1String("pndec")) {
            p.numbering = 2;
        } else if (name == QLatin1String("pnlcltr")) {
            p.numbering = 3;
        } else if (name == QLatin1String("pnucltr")) {
            p.numbering = 4;
        } else if (name == QLatin1String("pnlcrm")) {
            p.numbering = 5;
        } else if (name == QLatin1String("pnucrm")) {
            p.numbering = 6;
        } else if (name == QLatin1String("pnstart") && hasParam) {
            p.numberingStart = std::clamp(param, 0, 65535);
        } else if (name == QLatin1String("pnindent")) {
            p.numberingTab = std::clamp(param, 0, 65535);
        } else if (name == QLatin1String("pnstyle")) {
            p.numberingStyle = std::clamp(param, 0, 65535);
        } else if (name == QLatin1String("pnf") && hasParam) {
            m_state.pnFont = param;
        } else if (name == QLatin1String("pntxta") || name == QLatin1String("pntxtb")) {
            m_state.dest = Dest::PnAffix;
            m_state.affixAfter = name == QLatin1String("pntxta");
            m_state.affix.clear();
        }
    }

    // The numbering definition is a paragraph property of the enclosing group.
    void finishNumbering(const GroupState &closing)
    {
        RtfParaState &p = m_state.para;
        const RtfParaState &defined = closing.para;
        p.numbering = defined.numbering;
        p.numberingStart = defined.numberingStart;
        p.numberingTab = defined.numberingTab;
        p.numberingStyle = defined.numberingStyle;
        p.listLevel = defined.listLevel;
        p.ownAffixes = false;
        p.numberBefore.clear();
        p.numberAfter.clear();
        p.bullet.clear();
        p.bulletFont.clear();
        const QString font = closing.pnFont >= 0 ? m_fonts.name(closing.pnFont) : QString();
        if (defined.numbering == 1) {
            const QString text = defined.numberBefore + defined.numberAfter;
            if (!text.isEmpty() && !isUsualBullet(text, font)) {
                p.bullet = text;
                p.bulletFont = font;
            }
            return;
        }
        const std::pair<QString, QString> affixes(defined.numberBefore, defined.numberAfter);
        if (numberingAffixes(defined.numberingStyle) == affixes)
            return;
        const int style = numberingStyleOf(affixes.first, affixes.second);
        if (style >= 0) {
            p.numberingStyle = style;
        } else {
            p.ownAffixes = true;
            p.numberBefore = affixes.first;
            p.numberAfter = affixes.second;
        }
    }

    void setFont(RtfCharState &s, int number)
    {
        s.font = m_fonts.name(number);
        s.charset = m_fonts.charset(number);
        m_state.fontNumber = number;
    }

    // ---- styles ----

    void stylesheetWord(const QString &name, bool hasParam, int param, bool starred)
    {
        // only the words of a style itself, not of the groups inside it
        if (m_stack.size() != m_styleDepth + 1) {
            if (starred)
                m_state.dest = Dest::Skip;
            return;
        }
        m_styles.word(name, hasParam, param);
    }

    void applyStyle(int number, bool character)
    {
        for (const RtfStyleSheet::Word &w : m_styles.wordsOf(number, character)) {
            if (charWord(w.name, w.hasParam, w.param))
                continue;
            if (!character)
                paraWord(w.name, w.hasParam, w.param);
        }
    }

    // ---- list tables ----

    void listTableWord(const QString &name, bool hasParam, int param, bool starred)
    {
        if (starred) {
            m_state.dest = Dest::Skip;
            return;
        }
        if (m_state.levelText) {
            if (name == QLatin1String("u") && hasParam)
                unicodeCharacter(param);
            else if (name == QLatin1String("uc"))
                m_state.uc = std::clamp(param, 0, 10);
            return;
        }
        if (name == QLatin1String("list")) {
            m_state.listGroup = true;
            m_lists.beginList();
        } else if (name == QLatin1String("leveltext")) {
            m_state.levelText = true;
            m_lists.beginLevelText();
        } else if (name == QLatin1String("levelnumbers") || name == QLatin1String("listname")) {
            m_state.dest = Dest::Skip;
        } else {
            m_lists.listWord(name, hasParam, param);
        }
    }

    void listOverrideWord(const QString &name, bool hasParam, int param)
    {
        if (name == QLatin1String("listoverride"))
            m_state.listGroup = true;
        m_lists.overrideWord(name, hasParam, param);
    }

    // ---- character and paragraph words ----

    // Hidden text and tracked deletions: kept as markers that show nothing.
    bool invisibleWord(const QString &name, bool hasParam, int param)
    {
        const bool on = !hasParam || param != 0;
        if (name == QLatin1String("v"))
            m_state.hidden = on;
        else if (name == QLatin1String("deleted"))
            m_state.deleted = on;
        else if (name == QLatin1String("plain") && (m_state.hidden || m_state.deleted))
            m_state.hidden = m_state.deleted = false;
        else
            return false;
        if (m_state.hidden || m_state.deleted) {
            if (!capturing())
                startCapture(static_cast<int>(m_pos));
        } else if (capturing()) {
            endCapture(m_wordStart);
        }
        return name != QLatin1String("plain");
    }

    bool capturing() const { return m_capture.active; }

    void startCapture(int from)
    {
        if (m_state.dest != Dest::Text)
            return;
        m_capture.active = true;
        m_capture.from = from;
        m_capture.hasText = false;
        m_capture.deleted = m_state.deleted;
        m_capture.font = m_state.fontNumber;
        m_capture.uc = m_state.uc;
    }

    void endCapture(int to)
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

    // Ends hidden text before a word that ends a paragraph, cell or row; it goes on after the word.
    template<typename F>
    void outsideCapture(F step)
    {
        const bool was = capturing();
        if (was)
            endCapture(m_wordStart);
        step();
        if (was && (m_state.hidden || m_state.deleted))
            startCapture(static_cast<int>(m_pos));
    }

    bool charWord(const QString &name, bool hasParam, int param)
    {
        RtfCharState &s = m_state.chr;
        const bool on = !hasParam || param != 0;
        static const QHash<QString, UnderlineKind> underlines = {
            {QStringLiteral("ul"), UnderlineKind::Single},       {QStringLiteral("ulw"), UnderlineKind::Word},
            {QStringLiteral("ulword"), UnderlineKind::Word},     {QStringLiteral("uldb"), UnderlineKind::Double},
            {QStringLiteral("uld"), UnderlineKind::Dotted},      {QStringLiteral("uldash"), UnderlineKind::Dash},
            {QStringLiteral("uldashd"), UnderlineKind::DashDot}, {QStringLiteral("uldashdd"), UnderlineKind::DashDotDot},
            {QStringLiteral("ulwave"), UnderlineKind::Wave},     {QStringLiteral("ulhwave"), UnderlineKind::Wave},
            {QStringLiteral("ululdbwave"), UnderlineKind::Wave}, {QStringLiteral("ulth"), UnderlineKind::Thick},
            {QStringLiteral("ulthd"), UnderlineKind::Thick},     {QStringLiteral("ulthdash"), UnderlineKind::Thick},
            {QStringLiteral("ulthdashd"), UnderlineKind::Thick}, {QStringLiteral("ulthdashdd"), UnderlineKind::Thick},
            {QStringLiteral("ulldash"), UnderlineKind::Dash},
        };
        if (name == QLatin1String("plain")) {
            s = RtfCharState();
            setFont(s, m_fonts.defaultFont());
        } else if (name == QLatin1String("f")) {
            setFont(s, param);
        } else if (name == QLatin1String("fs")) {
            s.halfPoints = hasParam && param > 0 ? std::min(param, 3276) : 24;
        } else if (name == QLatin1String("b")) {
            s.bold = on;
        } else if (name == QLatin1String("i")) {
            s.italic = on;
        } else if (name == QLatin1String("ulnone") || (name == QLatin1String("ul") && !on)) {
            s.underline = UnderlineKind::None;
        } else if (const auto found = underlines.constFind(name); found != underlines.cend()) {
            s.underline = on ? *found : UnderlineKind::None;
        } else if (name == QLatin1String("strike") || name == QLatin1String("striked")) {
            s.strike = on;
        } else if (name == QLatin1String("cf")) {
            s.color = m_colors.color(param);
        } else if (name == QLatin1String("highlight") || name == QLatin1String("cb") || name == QLatin1String("chcbpat")) {
            s.highlight = m_colors.color(param);
        } else if (name == QLatin1String("super")) {
            s.vpos = VerticalPos::Super;
        } else if (name == QLatin1String("sub")) {
            s.vpos = VerticalPos::Sub;
        } else if (name == QLatin1String("nosupersub")) {
            s.vpos = VerticalPos::Normal;
        } else if (name == QLatin1String("up")) {
            s.offsetTwips = std::clamp(hasParam ? param : 6, -32767, 32767) * 10;
        } else if (name == QLatin1String("dn")) {
            s.offsetTwips = -std::clamp(hasParam ? param : 6, -32767, 32767) * 10;
        } else if (name == QLatin1String("caps")) {
            s.caps = on;
        } else if (name == QLatin1String("protect")) {
            s.protect = on;
        } else if (name == QLatin1String("cs") && hasParam) {
            applyStyle(param, true);
        } else {
            return false;
        }
        return true;
    }

    bool paraWord(const QString &name, bool hasParam, int param)
    {
        RtfParaState &p = m_state.para;
        const int twips = std::clamp(param, -31680, 31680);
        if (name == QLatin1String("pard")) {
            p = RtfParaState();
            m_state.intbl = false;
            m_state.itap = 0;
            m_state.ls = 0;
            m_state.ilvl = 0;
            m_state.pendingTabKind = 0;
        } else if (name == QLatin1String("s") && hasParam) {
            // a paragraph style brings its own character format
            m_state.chr = RtfCharState();
            setFont(m_state.chr, m_fonts.defaultFont());
            applyStyle(param, false);
        } else if (name == QLatin1String("ql")) {
            p.align = 0;
        } else if (name == QLatin1String("qr")) {
            p.align = 1;
        } else if (name == QLatin1String("qc")) {
            p.align = 2;
        } else if (name == QLatin1String("qj") || name == QLatin1String("qd")) {
            p.align = 3;
        } else if (name == QLatin1String("li")) {
            p.li = twips;
        } else if (name == QLatin1String("ri")) {
            p.ri = twips;
        } else if (name == QLatin1String("fi")) {
            p.fi = twips;
        } else if (name == QLatin1String("sb")) {
            p.sb = twips;
        } else if (name == QLatin1String("sa")) {
            p.sa = twips;
        } else if (name == QLatin1String("sl")) {
            m_lineValue = hasParam ? param : 0;
            applyLineSpacing(false);
        } else if (name == QLatin1String("slmult")) {
            applyLineSpacing(hasParam && param != 0);
        } else if (name == QLatin1String("tx") || name == QLatin1String("tb")) {
            if (p.tabs.size() < MaxTabStops) {
                p.tabs.append(std::clamp(param, 0, 31680));
                p.tabKinds.append(m_state.pendingTabKind);
            }
            m_state.pendingTabKind = 0;
        } else if (name == QLatin1String("tqr")) {
            m_state.pendingTabKind = (m_state.pendingTabKind & ~0xF) | 2;
        } else if (name == QLatin1String("tqc")) {
            m_state.pendingTabKind = (m_state.pendingTabKind & ~0xF) | 1;
        } else if (name == QLatin1String("tqdec")) {
            m_state.pendingTabKind = (m_state.pendingTabKind & ~0xF) | 3;
        } else if (name == QLatin1String("tldot")) {
            m_state.pendingTabKind = (m_state.pendingTabKind & 0xF) | (1 << 4);
        } else if (name == QLatin1String("tlhyph")) {
            m_state.pendingTabKind = (m_state.pendingTabKind & 0xF) | (2 << 4);
        } else if (name == QLatin1String("tlul")) {
            m_state.pendingTabKind = (m_state.pendingTabKind & 0xF) | (3 << 4);
        } else if (name == QLatin1String("tlth")) {
            m_state.pendingTabKind = (m_state.pendingTabKind & 0xF) | (4 << 4);
        } else if (name == QLatin1String("tleq")) {
            m_state.pendingTabKind = (m_state.pendingTabKind & 0xF) | (5 << 4);
        } else if (name == QLatin1String("intbl")) {
            m_state.intbl = true;
        } else if (name == QLatin1String("itap")) {
            m_state.itap = std::clamp(param, 0, MaxTableDepth);
        } else if (name == QLatin1String("ls")) {
            m_state.ls = param;
        } else if (name == QLatin1String("ilvl")) {
            m_state.ilvl = std::clamp(param, 0, MaxListLevels - 1);
        } else if (name == QLatin1String("pagebb")) {
            p.pageBreakBefore = !hasParam || param != 0;
        } else if (name == QLatin1String("pnlvlblt") || name == QLatin1String("pnlvlbody")) {
            pnWord(name, hasParam, param);
        } else {
            return false;
        }
        return true;
    }

    void applyLineSpacing(bool multiple)
    {
        RtfParaState &p = m_state.para;
        const int value = std::clamp(m_lineValue, -31680, 31680);
        if (value == 0) {
            p.lineRule = 0;
            p.lineSpacing = 0;
        } else if (multiple) {
            // kept in twelfths of a point per line; single, one and a half and double are rules of their own, also
            // when a value only rounds to them
            const int twelfths = std::max(value / 12, 1);
            if (twelfths == 20 || twelfths == 30 || twelfths == 40) {
                p.lineRule = twelfths == 20 ? 0 : twelfths == 30 ? 1 : 2;
                p.lineSpacing = 0;
            } else {
                p.lineRule = 5;
                p.lineSpacing = twelfths;
            }
        } else if (value > 0) {
            p.lineRule = 3;
            p.lineSpacing = value;
        } else {
            p.lineRule = 4;
            p.lineSpacing = -value;
        }
    }

    // Row and cell definitions. They hold for the table, not for a group, so hidden text does not keep them.
    bool tableWord(const QString &name, bool hasParam, int param)
    {
        static const QStringList words = {
            QStringLiteral("trowd"),   QStringLiteral("cellx"),     QStringLiteral("clvmgf"),    QStringLiteral("clvmrg"),
            QStringLiteral("clmgf"),   QStringLiteral("clmrg"),     QStringLiteral("trgaph"),    QStringLiteral("trleft"),
            QStringLiteral("trrh"),    QStringLiteral("trhdr"),     QStringLiteral("clvertalt"), QStringLiteral("clvertalc"),
            QStringLiteral("clvertalb"), QStringLiteral("clcbpat"), QStringLiteral("clcfpat"),   QStringLiteral("clshdng"),
            QStringLiteral("clbrdrt"), QStringLiteral("clbrdrl"),   QStringLiteral("clbrdrb"),   QStringLiteral("clbrdrr"),
        };
        if (!words.contains(name) && !name.startsWith(QLatin1String("brdr")) && !name.startsWith(QLatin1String("trbrdr"))
            && name != QLatin1String("box"))
            return false;
        // a field around them holds them as content: kept whole as well, it would give them a second time
        markResults();
        outsideCapture([&] { tableDefinitionWord(name, hasParam, param); });
        return true;
    }

    bool tableDefinitionWord(const QString &name, bool hasParam, int param)
    {
        if (name == QLatin1String("trowd")) {
            rowDefinition(std::max(tableDepth(m_state), 1));
            return true;
        }
        return m_tables.definitionWord(name, hasParam, param, tableDepth(m_state), m_state.borderSide, m_colors);
    }

    void specialWord(const QString &name, bool hasParam, int param)
    {
        static const QHash<QString, char16_t> symbols = {
            {QStringLiteral("tab"), '\t'},         {QStringLiteral("line"), 0x2028},
            {QStringLiteral("emdash"), 0x2014},    {QStringLiteral("endash"), 0x2013},
            {QStringLiteral("lquote"), 0x2018},    {QStringLiteral("rquote"), 0x2019},
            {QStringLiteral("ldblquote"), 0x201C}, {QStringLiteral("rdblquote"), 0x201D},
            {QStringLiteral("bullet"), 0x2022},    {QStringLiteral("emspace"), 0x2003},
            {QStringLiteral("enspace"), 0x2002},   {QStringLiteral("qmspace"), 0x2005},
            {QStringLiteral("zwj"), 0x200D},       {QStringLiteral("zwnj"), 0x200C},
            {QStringLiteral("ltrmark"), 0x200E},   {QStringLiteral("rtlmark"), 0x200F},
        };
        if (const auto found = symbols.constFind(name); found != symbols.cend()) {
            character(QChar(*found), true);
            return;
        }
        if (name == QLatin1String("u") && hasParam) {
            unicodeCharacter(param);
        } else if (name == QLatin1String("uc")) {
            m_state.uc = std::clamp(param, 0, 10);
        } else if (name == QLatin1String("par") || name == QLatin1String("sect")) {
            outsideCapture([this] { paragraphEnd(); });
        } else if (name == QLatin1String("page")) {
            outsideCapture([this] {
                if (m_para.hasContent())
                    paragraphEnd();
                m_pageBreakPending = true;
            });
        } else if (name == QLatin1String("cell")) {
            outsideCapture([this] { cellEnd(std::max(tableDepth(m_state), 1)); });
        } else if (name == QLatin1String("nestcell")) {
            outsideCapture([this] { cellEnd(std::max(tableDepth(m_state), 2)); });
        } else if (name == QLatin1String("row")) {
            markResults(); // like the definition words, also where the row ends without text
            outsideCapture([this] { rowEnd(std::max(tableDepth(m_state), 1)); });
        } else if (name == QLatin1String("nestrow")) {
            markResults();
            outsideCapture([this] { rowEnd(std::max(tableDepth(m_state), 2)); });
        } else if (name == QLatin1String("deff")) {
            m_fonts.setDefaultFont(param);
        } else if (name == QLatin1String("ansi")) {
            m_fonts.setDocumentCodePage(CodePage::Windows1252);
        } else if (name == QLatin1String("mac")) {
            m_fonts.setDocumentCodePage(CodePage::MacRoman);
        } else if (name == QLatin1String("pc")) {
            m_fonts.setDocumentCodePage(CodePage::Dos437);
        } else if (name == QLatin1String("pca")) {
            m_fonts.setDocumentCodePage(CodePage::Dos850);
        } else if (name == QLatin1String("ansicpg") && param > 0) {
            m_fonts.setDocumentCodePage(std::min(param, 65535));
        } else if (name == QLatin1String("chftn") || name == QLatin1String("chatn")) {
            KeptRtf kept;
            kept.text = QStringLiteral("\\%1 ").arg(name);
            addMarker(name, kept);
        } else if (name == QLatin1String("chpgn") || name == QLatin1String("chdate") || name == QLatin1String("chtime")) {
            KeptRtf kept;
            kept.text = QStringLiteral("\\%1 ").arg(name);
            addMarker(name, kept);
        }
    }

    // ---- text ----

    void unicodeCharacter(int param)
    {
        const int code = param < 0 ? param + 65536 : param;
        deliver(QChar(static_cast<char16_t>(code & 0xFFFF)), true);
        m_skip = m_state.uc;
    }

    // An escaped character is always text, even where its plain form has a meaning (";" in the font table).
    void character(QChar c, bool escaped = false)
    {
        if (unknownDestination())
            return;
        if (m_skip > 0 && (m_state.dest == Dest::Text || m_state.dest == Dest::FontTable
                           || m_state.dest == Dest::PnAffix || m_state.levelText)) {
            --m_skip;
            return;
        }
        deliver(c, escaped);
    }

    void deliver(QChar c, bool escaped)
    {
        switch (m_state.dest) {
        case Dest::Text:
            appendText(c);
            return;
        case Dest::FontTable:
            if (c == QLatin1Char(';') && !escaped) {
                commitFont();
            } else {
                m_fonts.addToName(c);
            }
            return;
        case Dest::ColorTable:
            m_colors.text(c);
            return;
        case Dest::Pict:
            if (RtfLexer::hexValue(c) >= 0)
                m_pictHex += static_cast<char>(c.unicode());
            return;
        case Dest::PnAffix:
            m_state.affix += c;
            return;
        case Dest::ListTable:
            if (m_state.levelText && (escaped || c != QLatin1Char(';')))
                m_lists.addLevelText(c);
            return;
        default:
            return;
        }
    }

    void appendText(QChar c)
    {
        if (m_state.dest != Dest::Text)
            return;
        if (m_state.hidden || m_state.deleted) {
            if (!capturing())
                startCapture(m_wordStart);
            m_capture.hasText = true;
            return;
        }
        if (breaksParagraph(c)) {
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
                markResults();
                return;
            }
        }
        RtfRun run;
        run.text = QString(c);
        appendRun(std::move(run));
    }

    // The fields around new content have a result. Text of a field's group outside its result counts too, so
    // that the field is not kept whole as well.
    void markResults()
    {
        for (const int field : std::as_const(m_state.results))
            m_fields[field].hasResult = true;
        markFieldContent(m_state.field);
    }

    // A field's group has content, and so has every field around it: a field inside another is part of the outer
    // one's content too.
    void markFieldContent(int field)
    {
        for (; field >= 0; field = m_fields[field].outer)
            m_fields[field].hasResult = true;
    }

    QStringList resultEntries() const
    {
        QStringList entries;
        for (const int field : std::as_const(m_state.results))
            entries.append(m_fields[field].entry);
        return entries;
    }

    // Every run of a paragraph comes through here: it takes the current format, lies in the current fields'
    // results and may be a list label.
    void appendRun(RtfRun run)
    {
        if (capturing() && !(run.marker && (*run.marker == MarkerKind::Hidden || *run.marker == MarkerKind::Deleted)))
            return;
        run.chr = m_state.chr;
        run.label = m_state.label;
        if (!m_state.results.isEmpty())
            run.fields = resultEntries();
        markResults();
        m_openMarker = false;
        m_para.runs.append(std::move(run));
    }

    // ---- groups ----

    void beginGroup()
    {
        m_stack.append(m_state);
        m_state.starred = false;
        m_state.listGroup = false;
        if (m_state.dest == Dest::Stylesheet && m_stack.size() == m_styleDepth + 1) {
            m_styles.beginStyle(); // a style's own group starts
        }
    }

    void endGroup()
    {
        const GroupState closing = m_state;
        m_state = m_stack.takeLast();
        m_skip = 0;
        if (closing.dest == Dest::Pict && m_state.dest != Dest::Pict)
            finishPicture(closing);
        else if (closing.dest == Dest::Verbatim && m_state.dest != Dest::Verbatim)
            finishVerbatim(closing);
        else if (closing.dest == Dest::FontTable && m_state.dest != Dest::FontTable)
            finishFontTable();
        else if (closing.dest == Dest::PnAffix && m_state.dest == Dest::PnDef)
            (closing.affixAfter ? m_state.para.numberAfter : m_state.para.numberBefore) = closing.affix;
        else if (closing.dest == Dest::PnDef && m_state.dest == Dest::Text)
            finishNumbering(closing);
        if (closing.dest == Dest::Stylesheet && m_stack.size() == m_styleDepth)
            m_styles.endStyle();
        if (closing.listGroup && closing.dest == Dest::ListTable)
            m_lists.endList();
        else if (closing.listGroup && closing.dest == Dest::ListOverrides)
            m_lists.endOverride();
        else if (closing.levelText && !m_state.levelText)
            m_lists.endLevelText();
        const bool keptEnds = (closing.dest == Dest::Keep || closing.dest == Dest::Stylesheet
                               || closing.dest == Dest::ListTable || closing.dest == Dest::ListOverrides)
                && closing.keptStart >= 0 && m_state.keptStart != closing.keptStart;
        if (keptEnds)
            finishKept(closing);
        if (closing.field >= 0 && m_state.field != closing.field)
            finishField(closing.field);
        // hidden text that the group held (with what it kept) ends at its brace, in the format around the group
        if (capturing() && m_state.dest == Dest::Text && !m_state.hidden && !m_state.deleted)
            endCapture(static_cast<int>(m_atEnd ? m_pos : m_pos - 1));
        if (m_state.dest == Dest::Text && (m_state.hidden || m_state.deleted) && !capturing())
            startCapture(static_cast<int>(m_pos));
    }

    void finishFontTable()
    {
        commitFont();
        // text before the first font word is in the default font
        if (m_state.fontNumber < 0)
            setFont(m_state.chr, m_fonts.defaultFont());
    }

    // A field whose result holds nothing is kept whole, as a marker.
    void finishField(int index)
    {
        const FieldRecord &field = m_fields[index];
        if (field.hasResult || m_state.dest != Dest::Text)
            return;
        // hidden text that began inside the field is kept on its own; the field around it is no part of it
        if (capturing() && field.start < m_capture.from)
            return;
        addMarker(QStringLiteral("field"), keptSince(field.start, field.opened, field.font, field.uc));
    }

    void finishPicture(const GroupState &closing)
    {
        Q_UNUSED(closing);
        if (m_state.dest != Dest::Text)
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

    void finishVerbatim(const GroupState &closing)
    {
        if (m_state.dest != Dest::Text || closing.keptStart < 0)
            return;
        RtfPict pict;
        pict.kind = QStringLiteral("object");
        QString store;
        pict.verbatim = keptVerbatim(m_in.span(closing.keptStart, m_pos - closing.keptStart, store),
                                     closing.keptOpened);
        RtfRun run;
        run.text = QString(QChar::ObjectReplacementCharacter);
        run.pict = pict;
        appendRun(std::move(run));
    }

    // ---- paragraphs and tables ----

    RtfPara takeParagraph(bool ended) override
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
        if (m_state.ls > 0 && paragraph)
            m_lists.apply(para.para, m_state.ls, m_state.ilvl, m_fonts, m_numbering);
        else if (paragraph)
            m_numbering.next(para.para);
        // a list's label is dropped where the list is known, kept as text where it is not
        const bool listed = para.para.numbering != 0;
        for (qsizetype i = para.runs.size() - 1; i >= 0; --i) {
            if (para.runs[i].label && listed)
                para.runs.removeAt(i);
            else
                para.runs[i].label = false;
        }
        markResults();
        return para;
    }

    bool hasParagraph() const override { return m_para.hasContent(); }

    void paragraphEnd()
    {
        if (m_state.dest == Dest::Text)
            m_tables.paragraphEnd(tableDepth(m_state));
    }

    void cellEnd(int depth)
    {
        if (m_state.dest == Dest::Text)
            m_tables.cellEnd(depth);
    }

    void rowDefinition(int depth)
    {
        if (m_state.dest == Dest::Text)
            m_tables.rowDefinition(depth);
    }

    void rowEnd(int depth)
    {
        if (m_state.dest == Dest::Text)
            m_tables.rowEnd(depth);
    }

    struct Capture
    {
        bool active = false;
        int from = 0;
        bool hasText = false;
        bool deleted = false;
        int font = -1;
        int uc = 1;
    };

    const RtfInput m_in;
    const Sink m_sink;
    RtfLexer m_lexer {m_in};
    qsizetype m_pos = 0;
    bool m_started = false;
    bool m_closed = false; // the document's own group has ended
    int m_depth = 0;
    GroupState m_state;
    QList<GroupState> m_stack;
    int m_groupStart = 0;
    int m_wordStart = 0;
    bool m_firstInGroup = false;
    int m_skip = 0;

    CodePages m_codePages;
    CodePageRun m_run;

    RtfFontTable m_fonts;
    RtfColorTable m_colors;
    int m_lineValue = 0;

    RtfStyleSheet m_styles;
    int m_styleDepth = -1;
    RtfListTable m_lists;
    ListNumbering m_numbering;

    QList<FieldRecord> m_fields;
    QStringList m_head;
    bool m_openMarker = false;
    Capture m_capture;
    bool m_atEnd = false; // the input has ended; groups still open are closed without their braces

    RtfPict m_pict;
    int m_pictStart = 0;
    bool m_pictOpened = true;
    QByteArray m_pictHex;

    RtfPara m_para;
    bool m_pageBreakPending = false;
    RtfTableAssembly m_tables {*this};
};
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

// The word that begins a kept document-wide group ("{\\*\\info" gives "info").
QString headWord(const QString &serialized)
{
    const QString text = KeptRtf::fromSerialized(serialized).text;
    qsizetype i = text.indexOf(QLatin1Char('\\'), text.startsWith(QLatin1String("{\\*")) ? 3 : 0);
    qsizetype j = i + 1;
    while (i >= 0 && j < text.size() && text[j].isLetter())
        ++j;
    return i < 0 ? QString() : text.mid(i + 1, j - i - 1);
}

// Document-wide groups of the RTF become the document's own; an insertion adds those the document does not have
// yet.
void setDocumentHead(const QStringList &read, QTextDocument &document, bool whole)
{
    QTextFrameFormat root = document.rootFrame()->frameFormat();
    QStringList head = whole ? QStringList() : root.property(RtfProp::DocumentHead).toStringList();
    QStringList words;
    for (const QString &kept : std::as_const(head))
        words.append(headWord(kept));
    for (const QString &kept : read) {
        if (whole || !words.contains(headWord(kept)))
            head.append(kept);
    }
    // a new root format marks the whole document changed, so the same head is not set again
    if (head != root.property(RtfProp::DocumentHead).toStringList()) {
        if (head.isEmpty())
            root.clearProperty(RtfProp::DocumentHead);
        else
            root.setProperty(RtfProp::DocumentHead, head);
        document.rootFrame()->setFrameFormat(root);
    }
}

// Reads RTF, or text that is not RTF as plain text, into the builder.
void buildFrom(RtfInput text, RtfBuilder &builder, QTextDocument &document, bool whole)
{
    if (text.isRtf()) {
        Parser parser(text, [&builder](const QList<RtfItem> &items) { builder.build(items); });
        parser.parse();
        setDocumentHead(parser.head(), document, whole);
    } else {
        builder.build(plainTextItems(text.mid(0, text.size())));
        if (whole)
            setDocumentHead(QStringList(), document, true);
    }
    builder.finish();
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
                parser.emplace(input, [this](const QList<RtfItem> &items) { builder->build(items); });
        } else if (!changeOpen) {
            cursor.beginEditBlock();
        }
        changeOpen = true;
        if (rtf) {
            do
                done = parser->parseUntil(parser->position() + std::max<qsizetype>(count, 1));
            while (!done && !deadline.hasExpired());
            if (done)
                parser->finish();
            else
                parser->handOn();
            // the head groups come before the text as a rule: set with the first part, the head is most often whole
            // already, and the last step need not mark the whole document changed to set it
            if (first || done)
                setDocumentHead(parser->head(), document, true);
        } else {
            builder->build(plainTextItems(input.mid(0, input.size())));
            setDocumentHead(QStringList(), document, true);
            done = true;
        }
        if (done)
            builder->finish();
        // The first part is a change of its own, so that the first page reaches the document's users whole; the
        // rest stays one open change until the last step. Qt goes over every fragment of the document again at the
        // end of each change that added a table, so a change per step would make a long load grow with the square
        // of its size.
        if (first || done)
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
    const RtfInput input;
    QTextDocument &document;
    const bool rtf;
    bool undo = true;
    bool done = false;
    bool changeOpen = false; // an edit block of the cursor is open
    std::pair<int, qsizetype> shapeAfterStep;
    QTextCursor cursor;
    std::optional<RtfBuilder> builder;
    std::optional<Parser> parser;
};

RtfReading::RtfReading(QByteArray bytes, QTextDocument &document)
    : m_state(
        std::make_unique<State>(bytes.isNull() ? QByteArray("") : std::move(bytes), RtfInput(QStringView()), document))
{
}

RtfReading::~RtfReading() = default;

bool RtfReading::step(qsizetype bytes, QDeadlineTimer deadline)
{
    return m_state->step(bytes, deadline);
}

bool RtfReading::editedBetweenSteps() const
{
    return m_state->changeOpen && m_state->shape() != m_state->shapeAfterStep;
}

void RtfReading::settle()
{
    m_state->settle();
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
    cursor.removeSelectedText();
    RtfBuilder builder(cursor, false);
    buildFrom(RtfInput(text), builder, *cursor.document(), false);
    cursor.endEditBlock();
}

} // namespace qel
