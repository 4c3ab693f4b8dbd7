#include "platform/richtext/RtfReader.h"

#include "platform/core/TextCodec.h"
#include "platform/richtext/RtfCodePages.h"
#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/RtfKept.h"
#include "platform/richtext/RtfObjects.h"

#include <QBuffer>
#include <QHash>
#include <QSet>
#include <QImage>
#include <QImageReader>
#include <QPainter>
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
constexpr int MaxTableColumns = 63;
constexpr int MaxTableDepth = 16; // deeper nesting is read as the deepest table
constexpr int MaxListLevels = 9;
// merging of a cell with the cells below it (\clvmgf starts, \clvmrg continues) or beside it (\clmgf starts,
// \clmrg joins the cell to the one before it)
constexpr int MergeNone = 0;
constexpr int MergeFirst = 1;
constexpr int MergeNext = 2;
constexpr int MaxPictPixels = 32767; // \picw and \pich
constexpr int MaxPictTwips = 32767 * 15; // \picwgoal and \pichgoal, also after scaling
constexpr int MaxPictDecodeMegabytes = 128; // a picture that would need more is shown as a placeholder
constexpr qsizetype ItemsPerBatch = 64; // paragraphs and tables the parser hands on at a time
constexpr QChar FieldIdSeparator(0x1C);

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

struct Pict
{
    QString kind;
    QByteArray data;
    int width = 0;
    int height = 0;
    int goalWidth = 0;
    int goalHeight = 0;
    int scaleX = 100;
    int scaleY = 100;
    QString verbatim;
};

struct Run
{
    QString text;
    RtfCharState chr;
    std::optional<Pict> pict;
    std::optional<MarkerKind> marker; // a marker of kept groups
    QStringList kept; // its groups (serialized)
    QStringList fields; // the fields whose result the run is
    bool label = false; // a list label written for readers that do not know the list
};

struct Para
{
    RtfParaState para;
    RtfCharState mark;
    QList<Run> runs;
    bool ended = false;
    bool hasContent() const { return !runs.isEmpty(); }
};

// How a cell looks: borders (top, left, bottom, right; "style width colour"), background, shading and
// vertical alignment.
struct CellFormat
{
    QStringList borders{QString(), QString(), QString(), QString()};
    std::optional<QRgb> background;
    int shading = 0;
    std::optional<QRgb> pattern;
    int valign = 0;
};

struct Cell;

struct Row
{
    QList<Cell> cells;
    QList<int> cellx;
    QList<int> vmerge; // per defined cell: MergeNone, MergeFirst or MergeNext
    QList<int> hmerge; // the same for merging with the cell before
    QList<CellFormat> formats; // per defined cell
    int gap = DefaultRowGap;
    int left = 0;
    int height = 0; // twips; negative: exact
    bool header = false;
};

struct Table
{
    QList<Row> rows;
};

using Item = std::variant<Para, Table>;

struct Cell
{
    QList<Item> items;
};

bool hasContent(const Item &item)
{
    const auto *para = std::get_if<Para>(&item);
    return !para || para->hasContent();
}

// Adds the content of one cell below that of another (cells merged into one).
void appendCell(Cell &into, const Cell &from)
{
    if (!into.items.isEmpty()) {
        if (auto *last = std::get_if<Para>(&into.items.last()))
            last->ended = true;
    }
    into.items += from.items;
}

bool hasText(const Cell &cell)
{
    return cell.items.size() > 1 || (cell.items.size() == 1 && hasContent(cell.items[0]));
}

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

struct FontInfo
{
    QString name;
    int charset = -1; // as named; -1 when not named
    int cpg = 0; // \cpg, 0 when not named
};

// A level of a list of the list table.
struct ListLevel
{
    int nfc = 0;
    int start = 1;
    QString text; // \leveltext: a length, then characters and level numbers as characters below 9
    int font = -1;
};

struct ListOverride
{
    int listId = 0;
    QHash<int, int> startAt; // per level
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

struct StyleWord
{
    QString name;
    bool hasParam = false;
    int param = 0;
};

struct Style
{
    QList<StyleWord> words;
    int basedOn = -1;
};

// The nesting level of a table that a paragraph or cell end of this state belongs to.
int tableDepth(const GroupState &state)
{
    const int depth = state.intbl ? std::max(state.itap, 1) : std::max(state.itap, 0);
    return std::min(depth, MaxTableDepth);
}

// The wNumbering kind of a list level's number format.
int numberingOfNfc(int nfc)
{
    switch (nfc) {
    case 1:
        return 6;
    case 2:
        return 5;
    case 3:
        return 4;
    case 4:
        return 3;
    case 23:
    case 255:
        return 1;
    default:
        return 2;
    }
}

bool isUsualBullet(const QString &text, const QString &font)
{
    const bool symbol = font.isEmpty() || font.compare(QLatin1String(UsualBulletFont), Qt::CaseInsensitive) == 0;
    return symbol && (text == QString(QChar(UsualBullet)) || text == QString(QChar(0xF000 | UsualBullet)));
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
// The text being read: either characters, or the bytes of a file, each taken as its Windows-1252 character when
// it is reached, so that a file is never held as characters in full.
class Input
{
public:
    explicit Input(QStringView text)
        : m_text(text)
        , m_size(text.size())
    {
    }
    explicit Input(QByteArrayView bytes)
        : m_bytes(bytes)
        , m_size(bytes.size())
        , m_wide(false)
    {
    }

    qsizetype size() const { return m_size; }
    QChar operator[](qsizetype i) const
    {
        return m_wide ? m_text[i] : charOfByte(static_cast<unsigned char>(m_bytes[i]));
    }
    // The byte of the code page that a character of the input stands for; -1 for a character of none.
    int byteAt(qsizetype i) const
    {
        return m_wide ? inputByte(m_text[i].unicode()) : static_cast<unsigned char>(m_bytes[i]);
    }
    // A piece of the input: a view of the characters, or its bytes as characters in the given store.
    QStringView span(qsizetype from, qsizetype length, QString &store) const
    {
        if (m_wide)
            return m_text.mid(from, length);
        store = fromWindows1252(bytes(from, length).toByteArray());
        return store;
    }
    QString mid(qsizetype from, qsizetype length) const
    {
        QString store;
        return span(from, length, store).toString();
    }
    // A piece of ASCII letters (a control word's name).
    QString letters(qsizetype from, qsizetype length) const
    {
        return m_wide ? m_text.mid(from, length).toString() : QString::fromLatin1(bytes(from, length));
    }
    // Whether the input begins with "{\rtf" after blanks.
    bool isRtf() const
    {
        qsizetype i = 0;
        while (i < m_size && (*this)[i].isSpace())
            ++i;
        return i + 5 <= m_size && mid(i, 5) == QLatin1String("{\\rtf");
    }

private:
    QByteArrayView bytes(qsizetype from, qsizetype length) const
    {
        from = std::clamp<qsizetype>(from, 0, m_size);
        return m_bytes.sliced(from, std::clamp<qsizetype>(length, 0, m_size - from));
    }

    static QChar charOfByte(unsigned char byte)
    {
        static const QString chars = [] {
            QByteArray all(256, Qt::Uninitialized);
            for (int b = 0; b < 256; ++b)
                all[b] = static_cast<char>(b);
            return fromWindows1252(all);
        }();
        return chars[byte];
    }

    QStringView m_text;
    QByteArrayView m_bytes;
    qsizetype m_size = 0;
    bool m_wide = true;
};

class Parser
{
public:
    using Sink = std::function<void(const QList<Item> &)>;

    Parser(Input input, Sink sink)
        : m_in(input)
        , m_sink(std::move(sink))
    {
    }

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
            m_pos = 0;
            // skip anything before the first brace
            while (m_pos < n && m_in[m_pos] != QLatin1Char('{'))
                ++m_pos;
            m_state = GroupState();
        }
        int &depth = m_depth;
        while (m_pos < n && !m_closed) {
            if (m_pos >= until)
                return false;
            const QChar c = m_in[m_pos];
            if (c == QLatin1Char('{')) {
                flushBytes();
                // "{\*" followed by a group rather than a word is a destination no reader knows as well
                unknownDestination();
                if (depth >= MaxGroupDepth) {
                    ++m_pos;
                    continue;
                }
                beginGroup();
                ++depth;
                m_groupStart = static_cast<int>(m_pos);
                m_skip = 0;
                ++m_pos;
                m_firstInGroup = true;
                continue;
            }
            if (c == QLatin1Char('}')) {
                flushBytes();
                ++m_pos;
                if (depth == 0)
                    continue; // an unbalanced closing brace
                endGroup();
                --depth;
                // a word after a closed group is no longer the first of the group around it
                m_firstInGroup = false;
                if (depth == 0)
                    m_closed = true; // the document's own group is closed
                continue;
            }
            if (c == QLatin1Char('\\')) {
                if (m_pos + 1 >= n || m_in[m_pos + 1] != QLatin1Char('\''))
                    flushBytes();
                if (controlWord())
                    m_firstInGroup = false;
                if (m_items.size() >= ItemsPerBatch)
                    flush();
                continue;
            }
            ++m_pos;
            const char16_t u = c.unicode();
            // line ends and other control characters mean nothing: a word after them is still the first of its
            // group, as it is where a kept group is written without them
            if (!isIgnoredCharacter(c))
                m_firstInGroup = false;
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                continue;
            if (m_run.awaitingTrail() && u >= 0x20 && u < 0x80) {
                // the second byte of a two-byte character may stand as a plain character
                byte(u);
                continue;
            }
            if (const int b = m_in.byteAt(m_pos - 1); b >= 0x80) {
                byte(b); // a byte of the document's code page written as it is
                continue;
            }
            flushBytes();
            if (u < 0x20 && c != QLatin1Char('\t'))
                continue;
            character(c);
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
        finishAll();
        flush();
    }

private:
    void flush()
    {
        if (m_items.isEmpty())
            return;
        m_sink(m_items);
        m_items.clear();
    }

    // ---- lexical level ----

    // False for an escape that stands for nothing.
    bool controlWord()
    {
        const qsizetype n = m_in.size();
        m_wordStart = static_cast<int>(m_pos);
        ++m_pos; // the backslash
        if (m_pos >= n)
            return false;
        const QChar c = m_in[m_pos];
        if (!isAsciiLetter(c)) {
            ++m_pos;
            return controlSymbol(c);
        }
        const qsizetype start = m_pos;
        while (m_pos < n && isAsciiLetter(m_in[m_pos]) && m_pos - start < 32)
            ++m_pos;
        const QString name = m_in.letters(start, m_pos - start);
        bool hasParam = false;
        long long value = 0;
        bool negative = false;
        if (m_pos < n && m_in[m_pos] == QLatin1Char('-') && m_pos + 1 < n && m_in[m_pos + 1].isDigit()) {
            negative = true;
            ++m_pos;
        }
        while (m_pos < n && m_in[m_pos].unicode() >= '0' && m_in[m_pos].unicode() <= '9') {
            hasParam = true;
            if (value < std::numeric_limits<int>::max())
                value = value * 10 + (m_in[m_pos].unicode() - '0');
            ++m_pos;
        }
        if (m_pos < n && m_in[m_pos] == QLatin1Char(' '))
            ++m_pos; // the delimiting blank belongs to the word
        value = std::min<long long>(value, std::numeric_limits<int>::max());
        const int param = static_cast<int>(negative ? -value : value);
        word(name, hasParam, param);
        return true;
    }

    static bool isAsciiLetter(QChar c)
    {
        const char16_t u = c.unicode();
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
    }

    static int hexValue(QChar c)
    {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9')
            return u - '0';
        if (u >= 'a' && u <= 'f')
            return u - 'a' + 10;
        if (u >= 'A' && u <= 'F')
            return u - 'A' + 10;
        return -1;
    }

    bool controlSymbol(QChar c)
    {
        switch (c.unicode()) {
        case '\'': {
            int value = 0;
            int digits = 0;
            while (digits < 2 && m_pos < m_in.size() && hexValue(m_in[m_pos]) >= 0) {
                value = value * 16 + hexValue(m_in[m_pos]);
                ++m_pos;
                ++digits;
            }
            if (digits > 0)
                byte(value);
            return digits > 0;
        }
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
            return codePageOf(m_fontEntry);
        // the text around a number is in the numbering's own font, or else in the document's code page, whatever
        // font the paragraph's text is in
        int number = m_state.fontNumber >= 0 ? m_state.fontNumber : m_defaultFontNumber;
        if (m_state.dest == Dest::PnAffix) {
            if (m_state.pnFont < 0)
                return m_documentCodePage;
            number = m_state.pnFont;
        }
        const auto found = m_fonts.constFind(number);
        return found != m_fonts.cend() ? codePageOf(*found) : m_documentCodePage;
    }

    int codePageOf(const FontInfo &font) const
    {
        if (font.cpg > 0)
            return font.cpg;
        return codePageOfCharset(font.charset < 0 ? Charset::Default : font.charset, m_documentCodePage);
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
                m_levelText += value < 0x20 ? QChar(value) : fromWindows1252(QByteArray(1, char(value))).at(0);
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
        if (name == QLatin1String("bin") && hasParam && m_state.dest != Dest::Pict) {
            // binary data is never read as RTF
            m_pos = std::min<qsizetype>(m_in.size(), m_pos + std::max(param, 0));
            return;
        }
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
            colorTableWord(name, param);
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
            m_fontEntry = FontInfo();
            m_fontNumber = -1;
            return true;
        }
        if (name == QLatin1String("colortbl")) {
            m_state.dest = Dest::ColorTable;
            m_colorParts = {};
            m_colorHasParts = false;
            return true;
        }
        if (name == QLatin1String("pict")) {
            if (capturing()) {
                m_state.dest = Dest::Skip; // part of hidden text, kept with it
                m_capture.hasText = true;
                return true;
            }
            m_state.dest = Dest::Pict;
            m_pict = Pict();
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
        source.font = [this](int number) -> std::pair<QString, int> {
            const auto found = m_fonts.constFind(number);
            if (found == m_fonts.cend()) {
                // the default font stands in, but the bytes are in the document's code page, as in the text
                // (codePage()): read otherwise, a kept group would not hold the characters the text around it shows
                const auto fallback = m_fonts.constFind(m_defaultFontNumber);
                if (fallback == m_fonts.cend())
                    return {fontKey(QString::fromLatin1(DefaultFontName), -1), m_documentCodePage};
                return {fontKey(fallback->name, fallback->charset), m_documentCodePage};
            }
            return {fontKey(found->name.isEmpty() ? QString::fromLatin1(DefaultFontName) : found->name,
                            found->charset),
                    codePageOf(*found)};
        };
        source.color = [this](int index) { return color(index); };
        source.codePages = &m_codePages;
        source.fontNumber = fontNumber >= 0 ? fontNumber : m_defaultFontNumber;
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
            Run &last = m_para.runs.last();
            const bool footnote = *last.marker == MarkerKind::Footnote && word == QLatin1String("footnote");
            const bool comment = *last.marker == MarkerKind::Comment && isCommentPart(word);
            if (footnote || comment) {
                last.kept.append(kept.serialized());
                last.marker = footnote ? kind : MarkerKind::Comment;
                m_openMarker = isCommentLead(word);
                return;
            }
        }
        Run run;
        run.text = QString(QChar::ObjectReplacementCharacter);
        run.marker = kind;
        run.kept.append(kept.serialized());
        appendRun(std::move(run));
        m_openMarker = word == QLatin1String("chftn") || isCommentLead(word);
    }

    void fontTableWord(const QString &name, bool hasParam, int param)
    {
        if (name == QLatin1String("f")) {
            commitFont();
            m_fontNumber = param;
            m_fontEntry = FontInfo();
        } else if (name == QLatin1String("fcharset") && hasParam) {
            m_fontEntry.charset = std::clamp(param, 0, 255);
        } else if (name == QLatin1String("cpg") && hasParam) {
            m_fontEntry.cpg = std::clamp(param, 0, 65535);
        } else if (name == QLatin1String("u") && hasParam) {
            // a name may hold characters outside its code page, each followed by its fallback
            unicodeCharacter(param);
        } else if (name == QLatin1String("uc")) {
            m_state.uc = std::clamp(param, 0, 10);
        }
    }

    void commitFont()
    {
        flushBytes();
        // a name is taken without control characters and surrounding blanks
        QString name;
        for (const QChar c : std::as_const(m_fontEntry.name)) {
            if (c.unicode() >= 0x20)
                name += c;
        }
        name = name.trimmed();
        if (m_fontNumber >= 0 && !m_fonts.contains(m_fontNumber) && !name.isEmpty()) {
            FontInfo font = m_fontEntry;
            font.name = name;
            m_fonts.insert(m_fontNumber, font);
        }
        m_fontEntry.name.clear();
    }

    void colorTableWord(const QString &name, int param)
    {
        const int value = std::clamp(param, 0, 255);
        if (name == QLatin1String("red")) {
            m_colorParts[0] = value;
            m_colorHasParts = true;
        } else if (name == QLatin1String("green")) {
            m_colorParts[1] = value;
            m_colorHasParts = true;
        } else if (name == QLatin1String("blue")) {
            m_colorParts[2] = value;
            m_colorHasParts = true;
        }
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
        } else if (name == QLatin1String("bin") && hasParam) {
            // the bytes as they are in the file, whichever way its characters were taken in
            const qsizetype count = std::clamp<qsizetype>(param, 0, m_in.size() - m_pos);
            QByteArray data;
            data.reserve(count);
            for (qsizetype i = m_pos; i < m_pos + count; ++i) {
                const int b = m_in.byteAt(i);
                data += static_cast<char>(b >= 0 ? b : '?');
            }
            m_pict.data += data;
            m_pos += count;
        } else if (name == QLatin1String("wmetafile") || name == QLatin1String("emfblip")
                   || name == QLatin1String("dibitmap") || name == QLatin1String("wbitmap")
                   || name == QLatin1String("macpict") || name == QLatin1String("pmmetafile")) {
            m_pict.kind = QStringLiteral("other");
        }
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
        const QString font = closing.pnFont >= 0 ? fontName(closing.pnFont) : QString();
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

    QString fontName(int number) const
    {
        const auto found = m_fonts.constFind(number);
        if (found != m_fonts.cend() && !found->name.isEmpty())
            return found->name;
        const auto fallback = m_fonts.constFind(m_defaultFontNumber);
        if (fallback != m_fonts.cend() && !fallback->name.isEmpty())
            return fallback->name;
        return QString::fromLatin1(DefaultFontName);
    }

    // The character set of a font as a run keeps it: the usual one for its name is not told apart from none.
    int fontCharset(int number) const
    {
        auto found = m_fonts.constFind(number);
        if (found == m_fonts.cend() || found->name.isEmpty())
            found = m_fonts.constFind(m_defaultFontNumber);
        if (found == m_fonts.cend())
            return -1;
        // a code page named with the font is kept as the character set that has it
        const int charset = found->cpg > 0 && charsetOfCodePage(found->cpg) >= 0 ? charsetOfCodePage(found->cpg)
                                                                                 : found->charset;
        return charset == usualCharset(found->name) ? -1 : charset;
    }

    void setFont(RtfCharState &s, int number)
    {
        s.font = fontName(number);
        s.charset = fontCharset(number);
        m_state.fontNumber = number;
    }

    std::optional<QRgb> color(int index) const
    {
        if (index <= 0 || index >= m_colors.size())
            return std::nullopt;
        return m_colors[index];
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
        if (name == QLatin1String("s")) {
            m_styleNumber = param;
            m_styleIsCharacter = false;
        } else if (name == QLatin1String("cs")) {
            m_styleNumber = param;
            m_styleIsCharacter = true;
        } else if (name == QLatin1String("ds") || name == QLatin1String("ts") || name == QLatin1String("tsrowd")) {
            m_styleNumber = -2; // section and table styles are not applied
        } else if (name == QLatin1String("sbasedon")) {
            m_style.basedOn = param;
        } else if (!name.startsWith(QLatin1Char('s')) || name == QLatin1String("sb") || name == QLatin1String("sa")
                   || name == QLatin1String("sl") || name == QLatin1String("slmult")
                   || name == QLatin1String("strike") || name == QLatin1String("sub")
                   || name == QLatin1String("super")) {
            m_style.words.append({name, hasParam, param});
        }
    }

    void commitStyle()
    {
        if (m_styleNumber >= -1) {
            const int number = std::max(m_styleNumber, 0);
            QHash<int, Style> &styles = m_styleIsCharacter ? m_charStyles : m_paraStyles;
            if (!styles.contains(number))
                styles.insert(number, m_style);
        }
        m_style = Style();
        m_styleNumber = -1;
        m_styleIsCharacter = false;
    }

    void applyStyle(int number, bool character, int depth = 0)
    {
        const QHash<int, Style> &styles = character ? m_charStyles : m_paraStyles;
        const auto found = styles.constFind(number);
        if (found == styles.cend() || depth > 10)
            return;
        if (found->basedOn >= 0 && found->basedOn != number)
            applyStyle(found->basedOn, character, depth + 1);
        for (const StyleWord &w : found->words) {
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
            m_list = QList<ListLevel>();
            m_listId = 0;
        } else if (name == QLatin1String("listid")) {
            m_listId = param;
        } else if (name == QLatin1String("listlevel")) {
            if (m_list.size() < MaxListLevels)
                m_list.append(ListLevel());
        } else if (name == QLatin1String("leveltext")) {
            m_state.levelText = true;
            m_levelText.clear();
        } else if (name == QLatin1String("levelnumbers") || name == QLatin1String("listname")) {
            m_state.dest = Dest::Skip;
        } else if (!m_list.isEmpty()) {
            ListLevel &level = m_list.last();
            if (name == QLatin1String("levelnfc") && hasParam)
                level.nfc = param;
            else if (name == QLatin1String("levelstartat") && hasParam)
                level.start = std::clamp(param, 0, 65535);
            else if (name == QLatin1String("f") && hasParam)
                level.font = param;
        }
    }

    void listOverrideWord(const QString &name, bool hasParam, int param)
    {
        if (name == QLatin1String("listoverride")) {
            m_state.listGroup = true;
            m_override = ListOverride();
            m_overrideNumber = 0;
            m_overrideLevel = -1;
        } else if (name == QLatin1String("listid")) {
            m_override.listId = param;
        } else if (name == QLatin1String("ls")) {
            m_overrideNumber = param;
        } else if (name == QLatin1String("lfolevel")) {
            ++m_overrideLevel;
        } else if (name == QLatin1String("levelstartat") && hasParam && m_overrideLevel >= 0) {
            m_override.startAt.insert(m_overrideLevel, std::clamp(param, 0, 65535));
        }
    }

    // The number and the texts of a paragraph of a list of the list table.
    void applyList(RtfParaState &para, int ls, int ilvl)
    {
        const auto override = m_overrides.constFind(ls);
        if (override == m_overrides.cend())
            return;
        const auto list = m_lists.constFind(override->listId);
        if (list == m_lists.cend() || list->isEmpty())
            return;
        const int level = std::clamp(ilvl, 0, static_cast<int>(list->size()) - 1);
        std::array<int, MaxListLevels> &counts = m_listCounts[ls];
        const auto startOf = [&](int at) {
            return override->startAt.value(at, at < list->size() ? (*list)[at].start : 1);
        };
        const int number = counts[level] > 0 ? counts[level] + 1 : startOf(level);
        counts[level] = number;
        for (int deeper = level + 1; deeper < MaxListLevels; ++deeper)
            counts[deeper] = 0;

        const ListLevel &def = (*list)[level];
        const QString text = def.text.isEmpty() ? QString() : def.text.mid(1, def.text[0].unicode());
        // the level's text, with the numbers of the levels above as they stand now
        QString before;
        QString after;
        bool own = false;
        for (const QChar c : text) {
            const int code = c.unicode();
            if (code >= MaxListLevels) {
                (own ? after : before) += c;
            } else if (code == level && !own) {
                own = true;
            } else if (code < list->size()) {
                const int count = counts[code] > 0 ? counts[code] : startOf(code);
                (own ? after : before) += numberText(numberingOfNfc((*list)[code].nfc), count);
            }
        }
        para.numbering = numberingOfNfc(def.nfc);
        para.listLevel = level;
        para.numberingTab = para.fi < 0 ? -para.fi : 360;
        para.numberingStyle = 0;
        para.ownAffixes = false;
        para.numberBefore.clear();
        para.numberAfter.clear();
        para.bullet.clear();
        para.bulletFont.clear();
        if (para.numbering == 1) {
            const QString font = def.font >= 0 ? fontName(def.font) : QString();
            if (!isUsualBullet(before, font)) {
                para.bullet = before;
                para.bulletFont = font;
            }
            m_numbering.next(para);
            return;
        }
        const int style = numberingStyleOf(before, after);
        if (style >= 0) {
            para.numberingStyle = style;
        } else {
            para.ownAffixes = true;
            para.numberBefore = before;
            para.numberAfter = after;
        }
        m_numbering.fit(para, number);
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
        Run run;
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
            setFont(s, m_defaultFontNumber);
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
            s.color = color(param);
        } else if (name == QLatin1String("highlight") || name == QLatin1String("cb") || name == QLatin1String("chcbpat")) {
            s.highlight = color(param);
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
            setFont(m_state.chr, m_defaultFontNumber);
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
        TableContext *table = definingTable();
        if (!table)
            return false;
        Row &def = table->rowDef;
        CellFormat &cell = table->pendingFormat;
        if (name == QLatin1String("cellx")) {
            def.cellx.append(std::clamp(param, -31680, 31680 * 4));
            def.vmerge.append(table->pendingVMerge);
            def.hmerge.append(table->pendingHMerge);
            def.formats.append(cell);
            table->pendingVMerge = MergeNone;
            table->pendingHMerge = MergeNone;
            table->pendingFormat = CellFormat();
            m_state.borderSide = -1;
        } else if (name == QLatin1String("clvmgf")) {
            table->pendingVMerge = MergeFirst;
        } else if (name == QLatin1String("clvmrg")) {
            table->pendingVMerge = MergeNext;
        } else if (name == QLatin1String("clmgf")) {
            table->pendingHMerge = MergeFirst;
        } else if (name == QLatin1String("clmrg")) {
            table->pendingHMerge = MergeNext;
        } else if (name == QLatin1String("trgaph")) {
            def.gap = std::clamp(param, 0, 31680);
        } else if (name == QLatin1String("trleft")) {
            def.left = std::clamp(param, -31680, 31680);
        } else if (name == QLatin1String("trrh")) {
            def.height = std::clamp(param, -31680, 31680);
        } else if (name == QLatin1String("trhdr")) {
            def.header = !hasParam || param != 0;
        } else if (name == QLatin1String("clvertalt")) {
            cell.valign = 0;
        } else if (name == QLatin1String("clvertalc")) {
            cell.valign = 1;
        } else if (name == QLatin1String("clvertalb")) {
            cell.valign = 2;
        } else if (name == QLatin1String("clcbpat")) {
            cell.background = color(param);
        } else if (name == QLatin1String("clcfpat")) {
            cell.pattern = color(param);
        } else if (name == QLatin1String("clshdng")) {
            cell.shading = std::clamp(param, 0, 10000);
        } else if (name == QLatin1String("clbrdrt") || name == QLatin1String("clbrdrl")
                   || name == QLatin1String("clbrdrb") || name == QLatin1String("clbrdrr")) {
            static const QString sides = QStringLiteral("tlbr");
            m_state.borderSide = static_cast<int>(sides.indexOf(name.back()));
            cell.borders[m_state.borderSide] = QStringLiteral("brdrs 0 -");
        } else if (name.startsWith(QLatin1String("trbrdr")) || name.startsWith(QLatin1String("brdr"))
                   || name == QLatin1String("box")) {
            borderWord(name, hasParam, param, cell);
        } else {
            return false;
        }
        return true;
    }

    // A border of the current cell side: "style width colour".
    void borderWord(const QString &name, bool hasParam, int param, CellFormat &cell)
    {
        static const QStringList otherSides = {
            QStringLiteral("brdrt"), QStringLiteral("brdrb"),   QStringLiteral("brdrl"),
            QStringLiteral("brdrr"), QStringLiteral("brdrbtw"), QStringLiteral("brdrbar"), QStringLiteral("box"),
        };
        if (name.startsWith(QLatin1String("trbrdr")) || otherSides.contains(name)) {
            m_state.borderSide = -1; // borders of rows and paragraphs are not kept
            return;
        }
        if (m_state.borderSide < 0)
            return;
        QStringList parts = cell.borders[m_state.borderSide].split(QLatin1Char(' '));
        if (parts.size() != 3)
            parts = {QStringLiteral("brdrs"), QStringLiteral("0"), QStringLiteral("-")};
        if (name == QLatin1String("brdrw")) {
            parts[1] = QString::number(std::clamp(param, 0, 255));
        } else if (name == QLatin1String("brdrcf")) {
            const std::optional<QRgb> c = color(param);
            parts[2] = c ? QString::number(*c & 0xFFFFFF, 16) : QStringLiteral("-");
        } else if (!hasParam && name.size() > 4) {
            parts[0] = name; // the line's kind: brdrs, brdrdb, brdrth, brdrdot, brdrdash, brdrnone…
        }
        cell.borders[m_state.borderSide] = parts.join(QLatin1Char(' '));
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
            m_defaultFontNumber = param;
        } else if (name == QLatin1String("ansi")) {
            m_documentCodePage = CodePage::Windows1252;
        } else if (name == QLatin1String("mac")) {
            m_documentCodePage = CodePage::MacRoman;
        } else if (name == QLatin1String("pc")) {
            m_documentCodePage = CodePage::Dos437;
        } else if (name == QLatin1String("pca")) {
            m_documentCodePage = CodePage::Dos850;
        } else if (name == QLatin1String("ansicpg") && param > 0) {
            m_documentCodePage = std::min(param, 65535);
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
                m_fontEntry.name += c;
            }
            return;
        case Dest::ColorTable:
            if (c == QLatin1Char(';')) {
                m_colors.append(m_colorHasParts ? qRgb(m_colorParts[0], m_colorParts[1], m_colorParts[2]) : 0);
                m_colorParts = {};
                m_colorHasParts = false;
            }
            return;
        case Dest::Pict:
            if (hexValue(c) >= 0)
                m_pictHex += static_cast<char>(c.unicode());
            return;
        case Dest::PnAffix:
            m_state.affix += c;
            return;
        case Dest::ListTable:
            if (m_state.levelText && (escaped || c != QLatin1Char(';')))
                m_levelText += c;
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
            Run &last = m_para.runs.last();
            if (!last.pict && !last.marker && last.chr == m_state.chr && last.label == m_state.label
                && last.fields.size() == m_state.results.size() && !m_openMarker
                && (m_state.results.isEmpty() || last.fields == resultEntries())) {
                last.text += c;
                markResults();
                return;
            }
        }
        Run run;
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
    void appendRun(Run run)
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
            // a style's own group starts
            m_style = Style();
            m_styleNumber = -1;
            m_styleIsCharacter = false;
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
            commitStyle();
        if (closing.listGroup && closing.dest == Dest::ListTable) {
            if (!m_lists.contains(m_listId))
                m_lists.insert(m_listId, m_list);
        } else if (closing.listGroup && closing.dest == Dest::ListOverrides) {
            if (!m_overrides.contains(m_overrideNumber))
                m_overrides.insert(m_overrideNumber, m_override);
        } else if (closing.levelText && !m_state.levelText && !m_list.isEmpty()) {
            m_list.last().text = m_levelText;
        }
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
            setFont(m_state.chr, m_defaultFontNumber);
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
        Pict pict = m_pict;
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
        Run run;
        run.text = QString(QChar::ObjectReplacementCharacter);
        run.pict = pict;
        appendRun(std::move(run));
    }

    void finishVerbatim(const GroupState &closing)
    {
        if (m_state.dest != Dest::Text || closing.keptStart < 0)
            return;
        Pict pict;
        pict.kind = QStringLiteral("object");
        QString store;
        pict.verbatim = keptVerbatim(m_in.span(closing.keptStart, m_pos - closing.keptStart, store),
                                     closing.keptOpened);
        Run run;
        run.text = QString(QChar::ObjectReplacementCharacter);
        run.pict = pict;
        appendRun(std::move(run));
    }

    // ---- paragraphs and tables ----

    Para takeParagraph(bool ended)
    {
        Para para = std::move(m_para);
        para.para = m_state.para;
        para.para.pageBreakBefore = para.para.pageBreakBefore || m_pageBreakPending;
        m_pageBreakPending = false;
        para.mark = m_state.chr;
        para.ended = ended;
        m_para = Para();
        m_openMarker = false;
        const bool paragraph = ended || para.hasContent();
        if (m_state.ls > 0 && paragraph)
            applyList(para.para, m_state.ls, m_state.ilvl);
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

    // One table being read, at each level of nesting.
    struct TableContext
    {
        Table table;
        Row rowDef;
        int pendingVMerge = MergeNone;
        int pendingHMerge = MergeNone;
        CellFormat pendingFormat;
        QList<Cell> rowCells;
        Cell cell;
        // cells of a row whose definition came again after them (Word writes a row's definition at its end as
        // well): they wait for the row's end or for the next row's cells
        std::optional<Row> held;
    };

    // The table whose row definition the words describe; outside tables, the definition the next table starts with.
    TableContext *definingTable()
    {
        if (m_tables.isEmpty())
            return &m_outside;
        const int depth = std::clamp(tableDepth(m_state), 1, static_cast<int>(m_tables.size()));
        return &m_tables[depth - 1];
    }

    void appendItem(Item item)
    {
        if (m_tables.isEmpty())
            m_items.append(std::move(item));
        else
            m_tables.last().cell.items.append(std::move(item));
    }

    // Opens or closes tables so that the innermost open one is at the given depth. Text of the paragraph so far
    // stays a paragraph of its own before a table of the document and before a row definition; in a nested table
    // it belongs to the new cell.
    void setDepth(int depth, bool textBefore = false)
    {
        while (static_cast<int>(m_tables.size()) > depth)
            closeTable();
        while (static_cast<int>(m_tables.size()) < depth) {
            const bool outermost = m_tables.isEmpty();
            if ((textBefore || outermost) && m_para.hasContent())
                appendItem(takeParagraph(false));
            TableContext table;
            if (outermost) {
                // a definition read outside tables is the first row's
                table.rowDef = m_outside.rowDef;
                table.pendingVMerge = m_outside.pendingVMerge;
                table.pendingHMerge = m_outside.pendingHMerge;
                table.pendingFormat = m_outside.pendingFormat;
            }
            m_tables.append(std::move(table));
        }
    }

    void paragraphEnd()
    {
        if (m_state.dest != Dest::Text)
            return;
        const int depth = tableDepth(m_state);
        setDepth(depth);
        if (depth > 0)
            releaseHeld(m_tables.last());
        appendItem(takeParagraph(true));
    }

    void cellEnd(int depth)
    {
        if (m_state.dest != Dest::Text)
            return;
        setDepth(depth);
        TableContext &table = m_tables.last();
        releaseHeld(table);
        table.cell.items.append(takeParagraph(false));
        table.rowCells.append(std::move(table.cell));
        table.cell = Cell();
    }

    void rowDefinition(int depth)
    {
        if (m_state.dest != Dest::Text)
            return;
        setDepth(depth, true);
        TableContext &table = m_tables.last();
        if (!table.rowCells.isEmpty() && !m_para.hasContent() && table.cell.items.isEmpty() && !table.held) {
            // the row's cells are in; its definition may come again before its end
            Row held = table.rowDef;
            held.cells = std::move(table.rowCells);
            table.rowCells.clear();
            table.held = std::move(held);
        } else if (!table.rowCells.isEmpty() || m_para.hasContent() || !table.cell.items.isEmpty()) {
            // a new definition while a row has cells closes that row first
            rowEnd(depth);
        }
        TableContext &current = m_tables.last();
        current.rowDef = Row();
        current.pendingVMerge = MergeNone;
        current.pendingHMerge = MergeNone;
        current.pendingFormat = CellFormat();
    }

    // Cells come after a held row: that row ends with the definition it had.
    void releaseHeld(TableContext &table)
    {
        if (!table.held)
            return;
        Row row = std::move(*table.held);
        table.held.reset();
        addRow(table, std::move(row));
    }

    void rowEnd(int depth, bool takeText = true)
    {
        if (m_state.dest != Dest::Text)
            return;
        setDepth(depth);
        TableContext &table = m_tables.last();
        // content after the last cell end belongs to one more cell
        if ((takeText && m_para.hasContent()) || !table.cell.items.isEmpty()) {
            releaseHeld(table);
            if (takeText)
                table.cell.items.append(takeParagraph(false));
            table.rowCells.append(std::move(table.cell));
            table.cell = Cell();
        }
        Row row = table.rowDef;
        if (table.held && table.rowCells.isEmpty()) {
            // the definition given again at the row's end is the row's own; without cell boundaries the first one
            Row held = std::move(*table.held);
            table.held.reset();
            if (row.cellx.isEmpty())
                row = held;
            row.cells = std::move(held.cells);
        } else {
            releaseHeld(table);
            row.cells = std::move(table.rowCells);
        }
        table.rowCells.clear();
        addRow(table, std::move(row));
    }

    void addRow(TableContext &table, Row row)
    {
        if (row.cellx.isEmpty())
            row.cellx.append(row.left + DefaultCellTwips);
        if (row.cellx.size() > MaxTableColumns)
            row.cellx.resize(MaxTableColumns);
        row.vmerge.resize(row.cellx.size());
        row.hmerge.resize(row.cellx.size());
        row.formats.resize(row.cellx.size());
        const qsizetype defined = row.cellx.size();
        // extra cells merge into the last defined cell
        while (row.cells.size() > defined) {
            Cell extra = row.cells.takeLast();
            appendCell(row.cells.last(), extra);
        }
        while (row.cells.size() < defined)
            row.cells.append(Cell());
        // a cell merged with the one before it widens that cell to its own boundary; text it holds is kept
        for (qsizetype i = row.cells.size() - 1; i > 0; --i) {
            if (row.hmerge[i] != MergeNext)
                continue;
            row.cellx[i - 1] = row.cellx[i];
            if (hasText(row.cells[i]))
                appendCell(row.cells[i - 1], row.cells[i]);
            row.cells.removeAt(i);
            row.cellx.removeAt(i);
            row.vmerge.removeAt(i);
            row.hmerge.removeAt(i);
            row.formats.removeAt(i);
        }
        table.table.rows.append(std::move(row));
    }

    // Closes the innermost table; it becomes an item of the cell around it or of the document.
    void closeTable()
    {
        TableContext &table = m_tables.last();
        if (!table.rowCells.isEmpty() || !table.cell.items.isEmpty() || table.held)
            rowEnd(static_cast<int>(m_tables.size()), false);
        Table done = std::move(m_tables.last().table);
        if (m_tables.size() == 1) {
            // the last definition holds on for a table that follows without one
            m_outside = TableContext();
            m_outside.rowDef = m_tables.last().rowDef;
            m_outside.rowDef.cells.clear();
            m_outside.pendingVMerge = m_tables.last().pendingVMerge;
            m_outside.pendingHMerge = m_tables.last().pendingHMerge;
            m_outside.pendingFormat = m_tables.last().pendingFormat;
        }
        m_tables.removeLast();
        if (!done.rows.isEmpty())
            appendItem(std::move(done));
    }

    void finishAll()
    {
        if (!m_tables.isEmpty() && m_para.hasContent() && tableDepth(m_state) > 0) {
            TableContext &table = m_tables.last();
            table.cell.items.append(takeParagraph(false));
            table.rowCells.append(std::move(table.cell));
            table.cell = Cell();
        }
        while (!m_tables.isEmpty())
            closeTable();
        if (m_para.hasContent())
            m_items.append(takeParagraph(false));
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

    const Input m_in;
    const Sink m_sink;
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
    int m_documentCodePage = CodePage::Windows1252;
    CodePageRun m_run;

    QHash<int, FontInfo> m_fonts;
    int m_defaultFontNumber = 0;
    int m_fontNumber = -1;
    FontInfo m_fontEntry;
    QList<QRgb> m_colors;
    std::array<int, 3> m_colorParts{};
    bool m_colorHasParts = false;
    int m_lineValue = 0;

    QHash<int, Style> m_paraStyles;
    QHash<int, Style> m_charStyles;
    int m_styleDepth = -1;
    Style m_style;
    int m_styleNumber = -1;
    bool m_styleIsCharacter = false;

    QHash<int, QList<ListLevel>> m_lists;
    QList<ListLevel> m_list;
    int m_listId = 0;
    QString m_levelText;
    QHash<int, ListOverride> m_overrides;
    ListOverride m_override;
    int m_overrideNumber = 0;
    int m_overrideLevel = -1;
    QHash<int, std::array<int, MaxListLevels>> m_listCounts;
    ListNumbering m_numbering;

    QList<FieldRecord> m_fields;
    QStringList m_head;
    bool m_openMarker = false;
    Capture m_capture;
    bool m_atEnd = false; // the input has ended; groups still open are closed without their braces

    Pict m_pict;
    int m_pictStart = 0;
    bool m_pictOpened = true;
    QByteArray m_pictHex;

    QList<Item> m_items;
    Para m_para;
    bool m_pageBreakPending = false;
    QList<TableContext> m_tables;
    TableContext m_outside;
};
// ---- building the Qt document ----

// Sets the paragraph mark's format of the cursor's block. The first block of a table cell keeps its mark in the
// cell's own format, so the cell's spans and boundaries are carried over: losing them would leave Qt's grid
// pointing at cells that no longer cover it. The table is named by the caller: inside the edit block that made
// it, the cursor does not know it yet.
void setMarkFormat(QTextCursor &cursor, QTextCharFormat format, QTextTable *table)
{
    if (table) {
        const QTextTableCell cell = table->cellAt(cursor.position());
        if (cell.isValid() && cell.firstPosition() == cursor.block().position()) {
            const QTextCharFormat cellFormat = cell.format();
            const QMap<int, QVariant> properties = cellFormat.properties();
            for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
                const int key = it.key();
                const bool cellProperty = (key >= QTextFormat::TableCellRowSpan
                                           && key <= QTextFormat::TableCellLeftBorderBrush)
                        || (key >= RtfProp::CellX && key <= RtfProp::RowLeft)
                        || (key >= RtfProp::CellBorders && key <= RtfProp::RowHeader);
                if (cellProperty)
                    format.setProperty(it.key(), it.value());
            }
            // the cell's background and vertical alignment share their places with the mark's
            if (cellFormat.hasProperty(RtfProp::CellBackground))
                format.setBackground(cellFormat.background());
            if (cellFormat.hasProperty(RtfProp::CellVAlign))
                format.setVerticalAlignment(cellFormat.verticalAlignment());
        }
    }
    cursor.setBlockCharFormat(format);
}

QImage placeholderImage()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter painter(&image);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(0, 0, 31, 31);
    return image;
}

// The Qt formats of the reader's states, each made once: a document uses few distinct states, and making a format
// sets each of its many properties anew.
class FormatCache
{
public:
    QTextCharFormat chars(const RtfCharState &state)
    {
        return find(m_chars, m_lastChars, state, [](const RtfCharState &s) { return charFormatOf(s); });
    }

    QTextBlockFormat block(const RtfParaState &state)
    {
        return find(m_blocks, m_lastBlock, state, [](const RtfParaState &s) {
            QTextBlockFormat format;
            applyParaState(format, s);
            return format;
        });
    }

private:
    static constexpr std::size_t Kept = 16;

    template <typename State, typename Format, typename Make>
    static Format find(std::vector<std::pair<State, Format>> &entries, std::size_t &last, const State &state, Make make)
    {
        // runs mostly repeat the state of the one before
        if (last < entries.size() && entries[last].first == state)
            return entries[last].second;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].first == state) {
                last = i;
                return entries[i].second;
            }
        }
        // the oldest entry gives way
        if (entries.size() == Kept)
            entries.erase(entries.begin());
        entries.emplace_back(state, make(state));
        last = entries.size() - 1;
        return entries[last].second;
    }

    std::vector<std::pair<RtfCharState, QTextCharFormat>> m_chars;
    std::vector<std::pair<RtfParaState, QTextBlockFormat>> m_blocks;
    std::size_t m_lastChars = 0;
    std::size_t m_lastBlock = 0;
};

class Builder
{
public:
    // The table is the one the cursor is in (given when the table is being built, else found). The formats are
    // those of the builder this one builds a part for, if any.
    Builder(QTextCursor &cursor, bool whole, QTextTable *table = nullptr, FormatCache *formats = nullptr)
        : m_cursor(cursor)
        , m_whole(whole)
        , m_table(table ? table : cursor.currentTable())
        , m_restFormat(cursor.blockFormat())
        , m_formats(formats ? *formats : m_ownFormats)
    {
    }

    // Adds paragraphs and tables after those of earlier calls; finish() ends the content.
    void build(const QList<Item> &items)
    {
        for (const Item &item : items) {
            if (const auto *para = std::get_if<Para>(&item)) {
                if (!m_first && m_previousEnded && para->ended) {
                    // a new ended paragraph gets both its formats as it is made, not in two more changes after
                    m_cursor.insertBlock(m_formats.block(para->para), m_formats.chars(para->mark));
                    runs(*para);
                } else {
                    if (!m_first && m_previousEnded)
                        m_cursor.insertBlock();
                    paragraph(*para, m_whole || m_first ? m_cursor.atBlockStart() : true);
                }
                m_previousEnded = para->ended;
            } else {
                table(std::get<Table>(item));
                m_previousEnded = false;
            }
            m_first = false;
        }
    }

    void finish()
    {
        // a final paragraph end of an inserted fragment is a paragraph break
        if (!m_whole && m_previousEnded)
            m_cursor.insertBlock(m_restFormat);
        m_previousEnded = false;
    }

private:
    void paragraph(const Para &para, bool setFormat)
    {
        if (setFormat && (m_whole || para.ended))
            m_cursor.setBlockFormat(m_formats.block(para.para));
        if (para.ended || para.runs.isEmpty())
            setMarkFormat(m_cursor, m_formats.chars(para.mark), m_table);
        runs(para);
    }

    void runs(const Para &para)
    {
        for (const Run &run : para.runs) {
            if (run.pict) {
                picture(*run.pict, run);
                continue;
            }
            QTextCharFormat format = runFormat(run);
            if (run.marker) {
                format.setObjectType(MarkerObjectType);
                format.setProperty(RtfProp::Kept, run.kept);
                format.setProperty(RtfProp::MarkerKind, static_cast<int>(*run.marker));
            }
            m_cursor.insertText(run.text, format);
        }
    }

    // A run's format: its character format and the fields whose result it is; the innermost link among them
    // makes it a link.
    QTextCharFormat runFormat(const Run &run)
    {
        QTextCharFormat format = m_formats.chars(run.chr);
        if (run.fields.isEmpty())
            return format;
        format.setProperty(RtfProp::Fields, run.fields);
        for (qsizetype i = run.fields.size() - 1; i >= 0; --i) {
            const QString &entry = run.fields[i];
            const KeptRtf instruction = KeptRtf::fromSerialized(entry.mid(entry.indexOf(FieldIdSeparator) + 1));
            const QString target = hyperlinkTarget(keptPlainText(instruction));
            if (!target.isEmpty()) {
                format.setAnchor(true);
                format.setAnchorHref(target);
                break;
            }
        }
        return format;
    }

    void picture(const Pict &pict, const Run &run)
    {
        QTextImageFormat format;
        format.merge(runFormat(run));
        QImage image;
        QSize goal(pict.goalWidth, pict.goalHeight);
        if (pict.verbatim.isEmpty()) {
            // the declared size of a picture is not trusted: a bounded decoder turns a huge one into a placeholder
            QBuffer buffer;
            buffer.setData(pict.data);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer, pict.kind == QLatin1String("jpegblip") ? "JPG" : "PNG");
            reader.setAllocationLimit(MaxPictDecodeMegabytes);
            const QSize size = reader.size();
            if (size.isValid() && qint64(size.width()) * size.height() * 4 <= qint64(MaxPictDecodeMegabytes) << 20)
                image = reader.read();
        } else if (pict.kind == QLatin1String("object")) {
            // an object shows the picture of its result, as readers that cannot run it do
            if (const auto shown = objectResultPicture(pict.verbatim)) {
                image = shown->image;
                goal = shown->goalTwips;
            }
        }
        if (image.isNull())
            image = placeholderImage();
        const QString name = QStringLiteral("rtfimage:%1").arg(++s_imageCounter);
        m_cursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
        format.setName(name);
        const int goalWidth = goal.width() > 0 ? goal.width() : vbRoundTwips(image.width());
        const int goalHeight = goal.height() > 0 ? goal.height() : vbRoundTwips(image.height());
        format.setWidth(goalWidth / TwipsPerLayoutPixel);
        format.setHeight(goalHeight / TwipsPerLayoutPixel);
        if (!pict.verbatim.isEmpty()) {
            format.setProperty(RtfProp::Verbatim, pict.verbatim);
        } else {
            format.setProperty(RtfProp::PictKind, pict.kind);
            format.setProperty(RtfProp::PictData, pict.data);
            format.setProperty(RtfProp::PictWidth, pict.width > 0 ? pict.width : image.width());
            format.setProperty(RtfProp::PictHeight, pict.height > 0 ? pict.height : image.height());
            format.setProperty(RtfProp::PictGoalWidth, goalWidth);
            format.setProperty(RtfProp::PictGoalHeight, goalHeight);
        }
        m_cursor.insertImage(format);
    }

    static int vbRoundTwips(int pixels) { return static_cast<int>(pixels * TwipsPerLayoutPixel); }

    // Where each cell of a row sits in Qt's grid: its first column and how many columns it covers.
    struct Placement
    {
        int column = 0;
        int span = 1;
    };

    struct Layout
    {
        int columns = 1;
        QList<int> widths; // twips per column
        QList<QList<Placement>> rows;
    };

    // Rows are independent in RTF; the grid's columns are the union of the rows' cell boundaries, so that a cell
    // written once with a wide boundary lines up with the narrower cells of other rows. A boundary that does not
    // grow gives a cell of its own just after the one before. A row's last cell reaches to the grid's end. When
    // the union would be too wide, cells are placed by their number in the row instead.
    static Layout layoutOf(const Table &table)
    {
        Layout layout;
        QList<QList<int>> bounds;
        QList<int> all;
        int leftmost = std::numeric_limits<int>::max();
        for (const Row &row : table.rows) {
            QList<int> own;
            for (const int x : row.cellx)
                own.append(own.isEmpty() ? x : std::max(x, own.last() + 1));
            all += own;
            bounds.append(std::move(own));
            leftmost = std::min(leftmost, row.left);
        }
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        const bool aligned = all.size() <= MaxTableColumns;
        if (aligned) {
            layout.columns = std::max(static_cast<int>(all.size()), 1);
            int lastX = std::min(leftmost, all.isEmpty() ? leftmost : all.first());
            for (const int x : std::as_const(all)) {
                layout.widths.append(x - lastX);
                lastX = x;
            }
        } else {
            for (const Row &row : table.rows)
                layout.columns = std::max(layout.columns, static_cast<int>(row.cells.size()));
            const Row &first = table.rows.first();
            int lastX = first.left;
            for (int c = 0; c < layout.columns; ++c) {
                const int x = c < first.cellx.size() ? first.cellx[c] : lastX + DefaultCellTwips;
                layout.widths.append(std::max(x - lastX, 0));
                lastX = x;
            }
        }
        for (qsizetype r = 0; r < table.rows.size(); ++r) {
            QList<Placement> placements;
            const int cells = static_cast<int>(table.rows[r].cells.size());
            int next = 0;
            for (int c = 0; c < cells; ++c) {
                int end = next; // the last column the cell covers
                if (aligned) {
                    const auto at = std::lower_bound(all.cbegin(), all.cend(), bounds[r][c]);
                    end = std::max(static_cast<int>(at - all.cbegin()), next);
                }
                if (c == cells - 1)
                    end = layout.columns - 1;
                placements.append({next, end - next + 1});
                next = end + 1;
            }
            layout.rows.append(std::move(placements));
        }
        return layout;
    }

    void table(const Table &table)
    {
        const Layout layout = layoutOf(table);
        const int columns = layout.columns;
        QTextTableFormat format;
        format.setBorder(1);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setCellSpacing(0);
        format.setCellPadding(table.rows.first().gap / TwipsPerLayoutPixel);
        QList<QTextLength> widths;
        for (const int twips : layout.widths)
            widths.append(QTextLength(QTextLength::FixedLength, std::max(twips, 0) / TwipsPerLayoutPixel));
        format.setColumnWidthConstraints(widths);
        format.setAlignment(Qt::AlignLeft);
        QTextTable *qtable = m_cursor.insertTable(static_cast<int>(table.rows.size()), columns, format);
        // Cells are merged while they are empty, so that Qt moves neither text nor paragraph formats between them;
        // the text of a cell merged into the one above is added below that cell's own.
        for (int r = 0; r < table.rows.size(); ++r) {
            for (const Placement &place : layout.rows[r]) {
                if (place.span > 1)
                    qtable->mergeCells(r, place.column, 1, place.span);
            }
        }
        mergeVertically(table, layout, qtable);
        int headerRows = 0;
        while (headerRows < table.rows.size() && table.rows[headerRows].header)
            ++headerRows;
        if (headerRows > 0) {
            QTextTableFormat withHeader = qtable->format();
            withHeader.setHeaderRowCount(headerRows);
            qtable->setFormat(withHeader);
        }
        QList<QList<Cell>> contents;
        for (const Row &row : table.rows)
            contents.append(row.cells);
        const auto originOf = [&](int r, int c) -> std::pair<int, int> {
            const QTextTableCell cell = qtable->cellAt(r, layout.rows[r][c].column);
            const QList<Placement> &above = layout.rows[cell.row()];
            for (int i = 0; i < above.size(); ++i) {
                if (above[i].column == cell.column())
                    return {cell.row(), i};
            }
            return {r, c};
        };
        for (int r = 0; r < table.rows.size(); ++r) {
            for (int c = 0; c < table.rows[r].cells.size(); ++c) {
                const auto [row, index] = originOf(r, c);
                if (row != r && hasText(table.rows[r].cells[c]))
                    appendCell(contents[row][index], table.rows[r].cells[c]);
            }
        }
        for (int r = 0; r < table.rows.size(); ++r) {
            const Row &row = table.rows[r];
            for (int c = 0; c < row.cells.size(); ++c) {
                if (originOf(r, c) != std::pair(r, c))
                    continue;
                QTextTableCell cell = qtable->cellAt(r, layout.rows[r][c].column);
                QTextCursor cellCursor = cell.firstCursorPosition();
                cellCursor.setBlockFormat(m_formats.block(RtfParaState()));
                setMarkFormat(cellCursor, m_formats.chars(m_state), qtable);
                Builder inner(cellCursor, true, qtable, &m_formats);
                inner.build(contents[r][c].items);
                inner.finish();
                // the cell's format shares its place with the first block's character format, so it comes last
                QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
                cellFormat.setProperty(RtfProp::CellX, row.cellx[c]);
                if (c == 0) {
                    cellFormat.setProperty(RtfProp::RowGap, row.gap);
                    cellFormat.setProperty(RtfProp::RowLeft, row.left);
                    if (row.height != 0)
                        cellFormat.setProperty(RtfProp::RowHeight, row.height);
                    if (row.header)
                        cellFormat.setProperty(RtfProp::RowHeader, true);
                }
                applyCellFormat(cellFormat, row.formats.value(c));
                cell.setFormat(cellFormat);
            }
        }
        m_cursor.setPosition(qtable->lastPosition() + 1);
    }

    // Joins each cell marked as the first of a vertical merge with the marked cells below it that cover the same
    // columns.
    static void mergeVertically(const Table &table, const Layout &layout, QTextTable *qtable)
    {
        const auto markOf = [](const Row &row, qsizetype c) {
            return c < row.vmerge.size() ? row.vmerge[c] : MergeNone;
        };
        // the cell of a row that covers exactly the given columns and is marked to continue a merge
        const auto continues = [&](int r, const Placement &place) {
            const QList<Placement> &placements = layout.rows[r];
            for (qsizetype c = 0; c < placements.size(); ++c) {
                if (placements[c].column == place.column)
                    return placements[c].span == place.span && markOf(table.rows[r], c) == MergeNext;
            }
            return false;
        };
        for (int r = 0; r < table.rows.size(); ++r) {
            const Row &row = table.rows[r];
            for (qsizetype c = 0; c < row.cells.size(); ++c) {
                if (markOf(row, c) != MergeFirst)
                    continue;
                const Placement place = layout.rows[r][c];
                int last = r;
                while (last + 1 < table.rows.size() && continues(last + 1, place))
                    ++last;
                // only a clean rectangle of cells not yet merged downwards is merged: Qt does not check this itself
                bool clean = place.column + place.span <= qtable->columns();
                for (int below = r; clean && below <= last; ++below) {
                    const QTextTableCell cell = qtable->cellAt(below, place.column);
                    clean = cell.isValid() && cell.row() == below && cell.column() == place.column
                            && cell.rowSpan() == 1 && cell.columnSpan() == place.span;
                }
                if (last == r || !clean)
                    continue;
                qtable->mergeCells(r, place.column, last - r + 1, place.span);
            }
        }
    }

    // Keeps a cell's borders, shading and alignment, and shows them as Qt can.
    static void applyCellFormat(QTextTableCellFormat &format, const CellFormat &cell)
    {
        if (cell.borders != CellFormat().borders) {
            format.setProperty(RtfProp::CellBorders, cell.borders);
            const auto side = [&](int index, auto setWidth, auto setStyle, auto setBrush) {
                const QStringList parts = cell.borders[index].split(QLatin1Char(' '));
                if (parts.size() != 3)
                    return;
                const bool none = parts[0] == QLatin1String("brdrnone");
                (format.*setWidth)(none ? 0 : std::max(parts[1].toInt() / TwipsPerLayoutPixel, 1.0));
                (format.*setStyle)(parts[0] == QLatin1String("brdrdot")    ? QTextFrameFormat::BorderStyle_Dotted
                                           : parts[0] == QLatin1String("brdrdash") ? QTextFrameFormat::BorderStyle_Dashed
                                           : parts[0] == QLatin1String("brdrdb")   ? QTextFrameFormat::BorderStyle_Double
                                                                                   : QTextFrameFormat::BorderStyle_Solid);
                bool ok = false;
                const uint rgb = parts[2].toUInt(&ok, 16);
                (format.*setBrush)(ok ? QColor::fromRgb(rgb) : QColor(Qt::black));
            };
            side(0, &QTextTableCellFormat::setTopBorder, &QTextTableCellFormat::setTopBorderStyle,
                 &QTextTableCellFormat::setTopBorderBrush);
            side(1, &QTextTableCellFormat::setLeftBorder, &QTextTableCellFormat::setLeftBorderStyle,
                 &QTextTableCellFormat::setLeftBorderBrush);
            side(2, &QTextTableCellFormat::setBottomBorder, &QTextTableCellFormat::setBottomBorderStyle,
                 &QTextTableCellFormat::setBottomBorderBrush);
            side(3, &QTextTableCellFormat::setRightBorder, &QTextTableCellFormat::setRightBorderStyle,
                 &QTextTableCellFormat::setRightBorderBrush);
        }
        if (cell.background || cell.shading > 0) {
            // shading lays the pattern colour (black unless named) over the background by its percentage
            const QColor back = cell.background ? QColor::fromRgb(*cell.background) : QColor(Qt::white);
            const QColor over = cell.pattern ? QColor::fromRgb(*cell.pattern) : QColor(Qt::black);
            const double share = cell.shading / 10000.0;
            const auto mix = [share](int b, int o) { return static_cast<int>(b + (o - b) * share + 0.5); };
            format.setBackground(QColor(mix(back.red(), over.red()), mix(back.green(), over.green()),
                                        mix(back.blue(), over.blue())));
            if (cell.background)
                format.setProperty(RtfProp::CellBackground, static_cast<uint>(*cell.background));
            if (cell.shading > 0)
                format.setProperty(RtfProp::CellShading, cell.shading);
            if (cell.pattern)
                format.setProperty(RtfProp::CellPatternColor, static_cast<uint>(*cell.pattern));
        }
        if (cell.valign != 0) {
            format.setProperty(RtfProp::CellVAlign, cell.valign);
            format.setVerticalAlignment(cell.valign == 1 ? QTextCharFormat::AlignMiddle : QTextCharFormat::AlignBottom);
        }
    }

    QTextCursor &m_cursor;
    const bool m_whole;
    QTextTable *const m_table;
    RtfCharState m_state; // the format of empty cells
    const QTextBlockFormat m_restFormat; // the format the rest of the insertion block keeps
    bool m_first = true;
    bool m_previousEnded = false;
    FormatCache m_ownFormats;
    FormatCache &m_formats;
    static inline int s_imageCounter = 0;
};

QList<Item> plainTextItems(const QString &text)
{
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = normal.split(QLatin1Char('\n'));
    QList<Item> items;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        Para para;
        para.ended = i + 1 < lines.size();
        if (!lines[i].isEmpty()) {
            Run run;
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
void buildFrom(Input text, Builder &builder, QTextDocument &document, bool whole)
{
    if (text.isRtf()) {
        Parser parser(text, [&builder](const QList<Item> &items) { builder.build(items); });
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
    State(QByteArray owned, Input text, QTextDocument &document)
        : bytes(std::move(owned))
        , input(bytes.isNull() ? text : Input(QByteArrayView(bytes)))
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
                parser.emplace(input, [this](const QList<Item> &items) { builder->build(items); });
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
    const Input input;
    QTextDocument &document;
    const bool rtf;
    bool undo = true;
    bool done = false;
    bool changeOpen = false; // an edit block of the cursor is open
    bool keepLastOpen = false; // the last step leaves the change open for the owner to settle
    std::pair<int, qsizetype> shapeAfterStep;
    QTextCursor cursor;
    std::optional<Builder> builder;
    std::optional<Parser> parser;
};

RtfReading::RtfReading(QByteArray bytes, QTextDocument &document)
    : m_state(std::make_unique<State>(bytes.isNull() ? QByteArray("") : std::move(bytes), Input(QStringView()), document))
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
    return Input(text).isRtf();
}

bool RtfReader::isRtfBytes(QByteArrayView bytes)
{
    return Input(bytes).isRtf();
}

void RtfReader::read(const QString &text, QTextDocument &document)
{
    RtfReading::State(QByteArray(), Input(text), document).step(text.size(), QDeadlineTimer(0));
}

void RtfReader::readBytes(QByteArrayView bytes, QTextDocument &document)
{
    RtfReading::State(QByteArray(), Input(bytes), document).step(bytes.size(), QDeadlineTimer(0));
}

void RtfReader::insert(const QString &text, QTextCursor &cursor)
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    Builder builder(cursor, false);
    buildFrom(Input(text), builder, *cursor.document(), false);
    cursor.endEditBlock();
}

} // namespace qel
