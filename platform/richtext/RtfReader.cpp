#include "platform/richtext/RtfReader.h"

#include "platform/core/TextCodec.h"
#include "platform/richtext/RtfFormatMap.h"

#include <QHash>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <limits>
#include <variant>

namespace qel {

namespace {

constexpr int DefaultCellTwips = 1440;
constexpr int DefaultRowGap = 108;
constexpr int MaxGroupDepth = 4096;
constexpr int MaxTableColumns = 63;
// merging of a cell with the cells below it (\clvmgf starts, \clvmrg continues) or beside it (\clmgf starts,
// \clmrg joins the cell to the one before it)
constexpr int MergeNone = 0;
constexpr int MergeFirst = 1;
constexpr int MergeNext = 2;
constexpr int MaxPictPixels = 32767; // \picw and \pich
constexpr int MaxPictTwips = 32767 * 15; // \picwgoal and \pichgoal, also after scaling
constexpr int MaxPictDecodeMegabytes = 128; // a picture that would need more is shown as a placeholder
constexpr qsizetype ItemsPerBatch = 64; // paragraphs and tables the parser hands on at a time

enum class Dest {
    Text,
    FontTable,
    ColorTable,
    Skip,
    Pict,
    Verbatim, // {\object…} kept as written
    PnDef,
};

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
};

struct Para
{
    RtfParaState para;
    RtfCharState mark;
    QList<Run> runs;
    bool ended = false;
    bool hasContent() const { return !runs.isEmpty(); }
};

struct Cell
{
    QList<Para> paras;
};

struct Row
{
    QList<Cell> cells;
    QList<int> cellx;
    QList<int> vmerge; // per defined cell: MergeNone, MergeFirst or MergeNext
    QList<int> hmerge; // the same for merging with the cell before
    int gap = DefaultRowGap;
    int left = 0;
};

struct Table
{
    QList<Row> rows;
};

using Item = std::variant<Para, Table>;

// Adds the paragraphs of one cell below those of another (cells merged into one).
void appendCell(Cell &into, const Cell &from)
{
    if (!into.paras.isEmpty())
        into.paras.last().ended = true;
    into.paras += from.paras;
}

bool hasText(const Cell &cell)
{
    return cell.paras.size() > 1 || (cell.paras.size() == 1 && cell.paras[0].hasContent());
}

struct GroupState
{
    RtfCharState chr;
    RtfParaState para;
    bool intbl = false;
    int uc = 1;
    Dest dest = Dest::Text;
    int verbatimStart = -1; // where a verbatim group began in the input
    bool verbatimOpened = true; // whether it began with its own brace (else its word came after other content)
    int pendingTabKind = 0;
};

// Reads RTF into paragraphs and tables and hands them on in batches as they are complete, so that a long
// document is built while it is read rather than held twice.
class Parser
{
public:
    using Sink = std::function<void(const QList<Item> &)>;

    Parser(const QString &input, Sink sink)
        : m_in(input)
        , m_sink(std::move(sink))
    {
    }

    void parse()
    {
        GroupState root;
        m_stack.reserve(64);
        int depth = 0;
        const qsizetype n = m_in.size();
        m_pos = 0;
        // skip anything before the first brace
        while (m_pos < n && m_in[m_pos] != QLatin1Char('{'))
            ++m_pos;
        m_state = root;
        while (m_pos < n) {
            const QChar c = m_in[m_pos];
            if (c == QLatin1Char('{')) {
                if (depth >= MaxGroupDepth) {
                    ++m_pos;
                    continue;
                }
                m_stack.append(m_state);
                ++depth;
                m_groupStart = static_cast<int>(m_pos);
                m_skip = 0;
                ++m_pos;
                m_firstInGroup = true;
                continue;
            }
            if (c == QLatin1Char('}')) {
                ++m_pos;
                if (depth == 0)
                    continue; // an unbalanced closing brace
                endGroup();
                --depth;
                if (depth == 0)
                    break; // the document's own group is closed
                continue;
            }
            if (c == QLatin1Char('\\')) {
                controlWord();
                m_firstInGroup = false;
                if (m_items.size() >= ItemsPerBatch)
                    flush();
                continue;
            }
            ++m_pos;
            m_firstInGroup = false;
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                continue;
            if (c == QLatin1Char('\t')) {
                character(QChar('\t'));
                continue;
            }
            if (c.unicode() < 0x20)
                continue;
            character(c);
        }
        // an open group at the end of input is closed
        while (depth > 0) {
            endGroup();
            --depth;
        }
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

    void controlWord()
    {
        const qsizetype n = m_in.size();
        m_wordStart = static_cast<int>(m_pos);
        ++m_pos; // the backslash
        if (m_pos >= n)
            return;
        const QChar c = m_in[m_pos];
        if (!isAsciiLetter(c)) {
            ++m_pos;
            controlSymbol(c);
            return;
        }
        const qsizetype start = m_pos;
        while (m_pos < n && isAsciiLetter(m_in[m_pos]) && m_pos - start < 32)
            ++m_pos;
        const QString name = m_in.mid(start, m_pos - start);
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

    void controlSymbol(QChar c)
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
            if (digits == 0)
                return;
            character(fromWindows1252(QByteArray(1, static_cast<char>(value))).at(0), true);
            return;
        }
        case '*':
            if (m_firstInGroupAtStar()) {
                // an ignorable destination: the numbering definition is the one we read
                const qsizetype save = m_pos;
                // the numbering definition is read; a picture's modern form is read through its wrapper
                if ((m_in.mid(m_pos, 3) == QLatin1String("\\pn")
                     && (m_pos + 3 >= m_in.size() || !isAsciiLetter(m_in[m_pos + 3])))
                    || m_in.mid(m_pos, 8) == QLatin1String("\\shppict")) {
                    m_pos = save;
                    return;
                }
                m_state.dest = Dest::Skip;
            }
            return;
        case '~':
            character(QChar(0x00A0));
            return;
        case '-':
            character(QChar(0x00AD));
            return;
        case '_':
            character(QChar(0x2011));
            return;
        case '\r':
        case '\n':
            paragraphEnd(); // a backslash before a line end is a paragraph end
            return;
        case '\\':
        case '{':
        case '}':
            character(c);
            return;
        default:
            return;
        }
    }

    bool m_firstInGroupAtStar() const { return m_pos >= 2 && m_in[m_pos - 3] == QLatin1Char('{'); }

    // ---- words ----

    void word(const QString &name, bool hasParam, int param)
    {
        if (m_state.dest == Dest::Skip || m_state.dest == Dest::Verbatim) {
            if (name == QLatin1String("bin") && hasParam)
                m_pos = std::min<qsizetype>(m_in.size(), m_pos + std::max(param, 0));
            return;
        }
        if (m_state.dest == Dest::FontTable) {
            fontTableWord(name, hasParam, param);
            return;
        }
        if (m_state.dest == Dest::ColorTable) {
            colorTableWord(name, param);
            return;
        }
        if (m_state.dest == Dest::Pict) {
            pictWord(name, hasParam, param);
            return;
        }
        if (m_state.dest == Dest::PnDef) {
            pnWord(name, hasParam, param);
            return;
        }
        if (destinationWord(name))
            return;
        if (m_skip > 0 && name != QLatin1String("par")) {
            --m_skip;
            return;
        }
        if (charWord(name, hasParam, param) || paraWord(name, hasParam, param))
            return;
        specialWord(name, hasParam, param);
    }

    bool destinationWord(const QString &name)
    {
        static const QStringList skipped = {
            QStringLiteral("stylesheet"), QStringLiteral("info"),      QStringLiteral("header"),
            QStringLiteral("headerl"),    QStringLiteral("headerr"),   QStringLiteral("headerf"),
            QStringLiteral("footer"),     QStringLiteral("footerl"),   QStringLiteral("footerr"),
            QStringLiteral("footerf"),    QStringLiteral("footnote"),  QStringLiteral("pntext"),
            QStringLiteral("fldinst"),    QStringLiteral("listtable"), QStringLiteral("listoverridetable"),
            QStringLiteral("revtbl"),     QStringLiteral("rsidtbl"),   QStringLiteral("xe"),
            QStringLiteral("tc"),         QStringLiteral("txe"),       QStringLiteral("annotation"),
            QStringLiteral("atnid"),      QStringLiteral("pnseclvl"),  QStringLiteral("themedata"),
            QStringLiteral("colorschememapping"), QStringLiteral("latentstyles"), QStringLiteral("datastore"),
            QStringLiteral("generator"),  QStringLiteral("filetbl"),   QStringLiteral("nonshppict"),
        };
        if (name == QLatin1String("fonttbl")) {
            m_state.dest = Dest::FontTable;
            m_fontNumber = -1;
            m_fontName.clear();
            return true;
        }
        if (name == QLatin1String("colortbl")) {
            m_state.dest = Dest::ColorTable;
            m_colorParts = {};
            m_colorHasParts = false;
            return true;
        }
        if (name == QLatin1String("pict")) {
            m_state.dest = Dest::Pict;
            m_pict = Pict();
            // a picture word after other content of its group is kept from the word on
            m_pictStart = m_firstInGroup ? m_groupStart : m_wordStart;
            m_pictOpened = m_firstInGroup;
            m_pictHex.clear();
            return true;
        }
        if (name == QLatin1String("object")) {
            m_state.dest = Dest::Verbatim;
            m_state.verbatimStart = m_firstInGroup ? m_groupStart : m_wordStart;
            m_state.verbatimOpened = m_firstInGroup;
            return true;
        }
        if (name == QLatin1String("pn")) {
            m_state.dest = Dest::PnDef;
            m_state.para.numbering = m_state.para.numbering == 0 ? 1 : m_state.para.numbering;
            return true;
        }
        if (skipped.contains(name)) {
            m_state.dest = Dest::Skip;
            return true;
        }
        return false;
    }

    void fontTableWord(const QString &name, bool hasParam, int param)
    {
        if (name == QLatin1String("f")) {
            m_fontNumber = param;
            m_fontName.clear();
        } else if (name == QLatin1String("u") && hasParam) {
            // a name may hold characters outside Windows-1252, each followed by its fallback
            m_fontName += QChar(static_cast<char16_t>(param < 0 ? param + 65536 : param));
            m_skip = m_state.uc;
        } else if (name == QLatin1String("uc")) {
            m_state.uc = std::clamp(param, 0, 10);
        }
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
            const qsizetype count = std::clamp<qsizetype>(param, 0, m_in.size() - m_pos);
            m_pict.data += m_in.mid(m_pos, count).toLatin1();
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
        if (name == QLatin1String("pnlvlblt"))
            p.numbering = 1;
        else if (name == QLatin1String("pndec"))
            p.numbering = 2;
        else if (name == QLatin1String("pnlcltr"))
            p.numbering = 3;
        else if (name == QLatin1String("pnucltr"))
            p.numbering = 4;
        else if (name == QLatin1String("pnlcrm"))
            p.numbering = 5;
        else if (name == QLatin1String("pnucrm"))
            p.numbering = 6;
        else if (name == QLatin1String("pnstart") && hasParam)
            p.numberingStart = std::clamp(param, 0, 65535);
        else if (name == QLatin1String("pnindent"))
            p.numberingTab = std::clamp(param, 0, 65535);
        else if (name == QLatin1String("pnstyle"))
            p.numberingStyle = std::clamp(param, 0, 65535);
        else if (name == QLatin1String("pntxta") || name == QLatin1String("pntxtb"))
            m_state.dest = Dest::Skip; // the group of affix text; its closing restores the definition
    }

    QString fontName(int number) const
    {
        const auto found = m_fonts.constFind(number);
        if (found != m_fonts.cend() && !found->isEmpty())
            return *found;
        const auto fallback = m_fonts.constFind(m_defaultFontNumber);
        if (fallback != m_fonts.cend() && !fallback->isEmpty())
            return *fallback;
        return QString::fromLatin1(DefaultFontName);
    }

    std::optional<QRgb> color(int index) const
    {
        if (index <= 0 || index >= m_colors.size())
            return std::nullopt;
        return m_colors[index];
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
            s.font = fontName(m_defaultFontNumber);
        } else if (name == QLatin1String("f")) {
            s.font = fontName(param);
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
            m_state.pendingTabKind = 0;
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
            if (value == 240 || value == 360 || value == 480) {
                p.lineRule = value == 240 ? 0 : value == 360 ? 1 : 2;
                p.lineSpacing = 0;
            } else {
                p.lineRule = 5;
                p.lineSpacing = std::max(value / 12, 1);
            }
        } else if (value > 0) {
            p.lineRule = 3;
            p.lineSpacing = value;
        } else {
            p.lineRule = 4;
            p.lineSpacing = -value;
        }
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
            character(QChar(*found));
            return;
        }
        if (name == QLatin1String("u") && hasParam) {
            const int code = param < 0 ? param + 65536 : param;
            appendText(QChar(static_cast<char16_t>(code & 0xFFFF)));
            m_skip = m_state.uc;
        } else if (name == QLatin1String("uc")) {
            m_state.uc = std::clamp(param, 0, 10);
        } else if (name == QLatin1String("par") || name == QLatin1String("sect")) {
            paragraphEnd();
        } else if (name == QLatin1String("page")) {
            if (m_para.hasContent())
                paragraphEnd();
            m_pageBreakPending = true;
        } else if (name == QLatin1String("cell") || name == QLatin1String("nestcell")) {
            cellEnd();
        } else if (name == QLatin1String("row") || name == QLatin1String("nestrow")) {
            rowEnd();
        } else if (name == QLatin1String("trowd")) {
            rowDefinition();
        } else if (name == QLatin1String("cellx")) {
            m_rowDef.cellx.append(std::clamp(param, -31680, 31680 * 4));
            m_rowDef.vmerge.append(m_pendingVMerge);
            m_rowDef.hmerge.append(m_pendingHMerge);
            m_pendingVMerge = MergeNone;
            m_pendingHMerge = MergeNone;
        } else if (name == QLatin1String("clvmgf")) {
            m_pendingVMerge = MergeFirst;
        } else if (name == QLatin1String("clvmrg")) {
            m_pendingVMerge = MergeNext;
        } else if (name == QLatin1String("clmgf")) {
            m_pendingHMerge = MergeFirst;
        } else if (name == QLatin1String("clmrg")) {
            m_pendingHMerge = MergeNext;
        } else if (name == QLatin1String("trgaph")) {
            m_rowDef.gap = std::clamp(param, 0, 31680);
        } else if (name == QLatin1String("trleft")) {
            m_rowDef.left = std::clamp(param, -31680, 31680);
        } else if (name == QLatin1String("deff")) {
            m_defaultFontNumber = param;
        } else if (name == QLatin1String("bin") && hasParam) {
            m_pos = std::min<qsizetype>(m_in.size(), m_pos + std::max(param, 0));
        }
    }

    // ---- text ----

    // An escaped character is always text, even where its plain form has a meaning (";" in the font table).
    void character(QChar c, bool escaped = false)
    {
        switch (m_state.dest) {
        case Dest::Text:
            if (m_skip > 0) {
                --m_skip;
                return;
            }
            appendText(c);
            return;
        case Dest::FontTable:
            if (m_skip > 0) {
                --m_skip;
                return;
            }
            if (c == QLatin1Char(';') && !escaped) {
                if (m_fontNumber >= 0 && !m_fonts.contains(m_fontNumber))
                    m_fonts.insert(m_fontNumber, m_fontName.trimmed());
                m_fontName.clear();
            } else {
                m_fontName += c;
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
        default:
            return;
        }
    }

    void appendText(QChar c)
    {
        if (m_state.dest != Dest::Text)
            return;
        if (!m_para.runs.isEmpty() && !m_para.runs.last().pict && m_para.runs.last().chr == m_state.chr) {
            m_para.runs.last().text += c;
            return;
        }
        m_para.runs.append(Run{QString(c), m_state.chr, std::nullopt});
    }

    // ---- groups ----

    void endGroup()
    {
        const GroupState closing = m_state;
        m_state = m_stack.takeLast();
        m_skip = 0;
        if (closing.dest == Dest::Pict && m_state.dest != Dest::Pict)
            finishPicture(closing);
        else if (closing.dest == Dest::Verbatim && m_state.dest != Dest::Verbatim)
            finishVerbatim(closing);
        else if (closing.dest == Dest::FontTable && m_state.dest != Dest::FontTable && m_fontNumber >= 0
                 && !m_fontName.trimmed().isEmpty() && !m_fonts.contains(m_fontNumber))
            m_fonts.insert(m_fontNumber, m_fontName.trimmed());
        else if (closing.dest == Dest::PnDef && m_state.dest == Dest::Text) {
            // the numbering definition is a paragraph property of the enclosing group
            const RtfParaState &defined = closing.para;
            m_state.para.numbering = defined.numbering;
            m_state.para.numberingStart = defined.numberingStart;
            m_state.para.numberingTab = defined.numberingTab;
            m_state.para.numberingStyle = defined.numberingStyle;
        }
    }

    void finishPicture(const GroupState &closing)
    {
        if (m_state.dest != Dest::Text)
            return;
        Pict pict = m_pict;
        QByteArray hex = m_pictHex;
        if (hex.size() % 2 != 0)
            hex.chop(1);
        pict.data += QByteArray::fromHex(hex);
        if (pict.kind != QLatin1String("pngblip") && pict.kind != QLatin1String("jpegblip")) {
            pict.verbatim = keptGroup(m_pictStart, m_pictOpened);
        }
        const auto scaled = [](int goal, int scale) {
            return static_cast<int>(std::min<qint64>(qint64(goal) * scale / 100, MaxPictTwips));
        };
        pict.goalWidth = scaled(pict.goalWidth, pict.scaleX);
        pict.goalHeight = scaled(pict.goalHeight, pict.scaleY);
        m_para.runs.append(Run{QString(QChar::ObjectReplacementCharacter), m_state.chr, pict});
        Q_UNUSED(closing);
    }

    // The group that began at the given place, as read up to here, in a form that reads back the same: one whose
    // word came after other content (already read as such) is kept from its word on, in a brace of its own;
    // line ends and other ignored control characters are left out (a blank stands in for them where a control
    // word or an escape would otherwise run on into what follows); binary data is kept as it is; a group that the
    // end of input closed gets its closing braces, so that writing it back cannot swallow what follows it.
    QString keptGroup(int start, bool opened) const
    {
        const QStringView in = QStringView(m_in).mid(start, m_pos - start);
        const qsizetype n = in.size();
        const auto ignored = [](QChar c) { return c.unicode() < 0x20 && c != QLatin1Char('\t'); };
        QString out = opened ? QString() : QStringLiteral("{");
        out.reserve(n + 8);
        int depth = opened ? 0 : 1;
        bool openEnded = false; // the last token would take in what follows it
        for (qsizetype i = 0; i < n;) {
            const QChar c = in[i];
            if (ignored(c)) {
                while (i < n && ignored(in[i]))
                    ++i;
                if (openEnded)
                    out += QLatin1Char(' ');
                openEnded = false;
                continue;
            }
            const bool wasOpenEnded = openEnded;
            openEnded = false;
            if (c != QLatin1Char('\\')) {
                depth += c == QLatin1Char('{') ? 1 : c == QLatin1Char('}') ? -1 : 0;
                out += c;
                ++i;
                continue;
            }
            if (i + 1 == n)
                break; // a backslash at the very end would escape the closing brace
            const QChar next = in[i + 1];
            if (isAsciiLetter(next)) {
                // a control word as the reader takes it: up to 32 letters, a number, one delimiting blank
                qsizetype j = i + 1;
                while (j < n && isAsciiLetter(in[j]) && j - (i + 1) < 32)
                    ++j;
                const qsizetype nameEnd = j;
                const QStringView name = in.mid(i + 1, j - (i + 1));
                const bool negative = j + 1 < n && in[j] == QLatin1Char('-') && in[j + 1].isDigit();
                if (negative)
                    ++j;
                const qsizetype digits = j;
                while (j < n && in[j].unicode() >= '0' && in[j].unicode() <= '9')
                    ++j;
                const bool hasParam = j > digits;
                if (name == QLatin1String("bin") && hasParam) {
                    // binary data: its length as read (cut short where the input ended), then the data itself
                    const qsizetype after = j < n && in[j] == QLatin1Char(' ') ? j + 1 : j;
                    const qsizetype count =
                            negative ? 0 : std::min<qsizetype>(in.mid(digits, j - digits).toLongLong(), n);
                    const qsizetype raw = std::clamp<qsizetype>(count, 0, n - after);
                    out += in.mid(i, nameEnd - i);
                    out += QString::number(raw);
                    out += QLatin1Char(' ');
                    out += in.mid(after, raw);
                    i = after + raw;
                    continue;
                }
                if (j < n && in[j] == QLatin1Char(' '))
                    ++j;
                else
                    openEnded = true;
                out += in.mid(i, j - i);
                i = j;
                continue;
            }
            if (ignored(next)) {
                i += 2; // an escaped control character means nothing here
                if (wasOpenEnded)
                    out += QLatin1Char(' ');
                continue;
            }
            out += in.mid(i, 2);
            i += 2;
            if (next == QLatin1Char('\'')) {
                int digits = 0;
                while (digits < 2 && i < n && hexValue(in[i]) >= 0) {
                    out += in[i++];
                    ++digits;
                }
                openEnded = digits < 2;
            }
        }
        if (depth > 0)
            out += QString(depth, QLatin1Char('}'));
        return out;
    }

    void finishVerbatim(const GroupState &closing)
    {
        if (m_state.dest != Dest::Text || closing.verbatimStart < 0)
            return;
        Pict pict;
        pict.kind = QStringLiteral("object");
        pict.verbatim = keptGroup(closing.verbatimStart, closing.verbatimOpened);
        m_para.runs.append(Run{QString(QChar::ObjectReplacementCharacter), m_state.chr, pict});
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
        return para;
    }

    void paragraphEnd()
    {
        if (m_state.dest != Dest::Text)
            return;
        if (m_state.intbl) {
            if (!m_tableOpen)
                openTable();
            m_cell.paras.append(takeParagraph(true));
            return;
        }
        if (m_tableOpen)
            closeTable();
        m_items.append(takeParagraph(true));
    }

    void openTable()
    {
        // text before the table in the same paragraph stays a paragraph of its own
        if (m_para.hasContent())
            m_items.append(takeParagraph(false));
        m_tableOpen = true;
        m_table = Table();
        m_cell = Cell();
        m_rowCells.clear();
    }

    void cellEnd()
    {
        if (m_state.dest != Dest::Text)
            return;
        if (!m_tableOpen)
            openTable();
        m_cell.paras.append(takeParagraph(false));
        m_rowCells.append(std::move(m_cell));
        m_cell = Cell();
    }

    void rowDefinition()
    {
        if (m_state.dest != Dest::Text)
            return;
        // a new definition while a row has cells closes that row first
        if (m_tableOpen && (!m_rowCells.isEmpty() || m_para.hasContent() || !m_cell.paras.isEmpty()))
            rowEnd();
        if (!m_tableOpen)
            openTable();
        m_rowDef = Row();
        m_pendingVMerge = MergeNone;
        m_pendingHMerge = MergeNone;
    }

    void rowEnd()
    {
        if (m_state.dest != Dest::Text)
            return;
        if (!m_tableOpen)
            openTable();
        // content after the last cell end belongs to one more cell
        if (m_para.hasContent() || !m_cell.paras.isEmpty()) {
            m_cell.paras.append(takeParagraph(false));
            m_rowCells.append(std::move(m_cell));
            m_cell = Cell();
        }
        Row row = m_rowDef;
        row.cells = std::move(m_rowCells);
        m_rowCells.clear();
        if (row.cellx.isEmpty())
            row.cellx.append(row.left + DefaultCellTwips);
        if (row.cellx.size() > MaxTableColumns)
            row.cellx.resize(MaxTableColumns);
        row.vmerge.resize(row.cellx.size());
        row.hmerge.resize(row.cellx.size());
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
        }
        m_table.rows.append(std::move(row));
    }

    void closeTable()
    {
        if (!m_rowCells.isEmpty() || !m_cell.paras.isEmpty())
            rowEnd();
        m_tableOpen = false;
        if (!m_table.rows.isEmpty())
            m_items.append(std::move(m_table));
        m_table = Table();
    }

    void finishAll()
    {
        if (m_tableOpen) {
            if (m_para.hasContent() && m_state.intbl) {
                m_cell.paras.append(takeParagraph(false));
                m_rowCells.append(std::move(m_cell));
                m_cell = Cell();
            }
            closeTable();
        }
        if (m_para.hasContent())
            m_items.append(takeParagraph(false));
    }

    const QString &m_in;
    const Sink m_sink;
    qsizetype m_pos = 0;
    GroupState m_state;
    QList<GroupState> m_stack;
    int m_groupStart = 0;
    int m_wordStart = 0;
    bool m_firstInGroup = false;
    int m_skip = 0;

    QHash<int, QString> m_fonts;
    int m_defaultFontNumber = 0;
    int m_fontNumber = -1;
    QString m_fontName;
    QList<QRgb> m_colors;
    std::array<int, 3> m_colorParts{};
    bool m_colorHasParts = false;
    int m_lineValue = 0;

    Pict m_pict;
    int m_pictStart = 0;
    bool m_pictOpened = true;
    QByteArray m_pictHex;

    QList<Item> m_items;
    Para m_para;
    bool m_pageBreakPending = false;
    bool m_tableOpen = false;
    Table m_table;
    Row m_rowDef;
    int m_pendingVMerge = MergeNone;
    int m_pendingHMerge = MergeNone;
    QList<Cell> m_rowCells;
    Cell m_cell;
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
                        || key == RtfProp::CellX || key == RtfProp::RowGap || key == RtfProp::RowLeft;
                if (cellProperty)
                    format.setProperty(it.key(), it.value());
            }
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

class Builder
{
public:
    // The table is the one the cursor is in (given when the table is being built, else found).
    Builder(QTextCursor &cursor, bool whole, QTextTable *table = nullptr)
        : m_cursor(cursor)
        , m_whole(whole)
        , m_table(table ? table : cursor.currentTable())
        , m_restFormat(cursor.blockFormat())
    {
    }

    // Adds paragraphs and tables after those of earlier calls; finish() ends the content.
    void build(const QList<Item> &items)
    {
        for (const Item &item : items) {
            if (const auto *para = std::get_if<Para>(&item)) {
                if (!m_first && m_previousEnded)
                    m_cursor.insertBlock();
                paragraph(*para, m_whole || m_first ? m_cursor.atBlockStart() : true);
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
        if (setFormat && (m_whole || para.ended)) {
            QTextBlockFormat format;
            applyParaState(format, para.para);
            m_cursor.setBlockFormat(format);
        }
        if (para.ended || para.runs.isEmpty())
            setMarkFormat(m_cursor, charFormatOf(para.mark), m_table);
        for (const Run &run : para.runs) {
            if (run.pict) {
                picture(*run.pict, run.chr);
                continue;
            }
            m_cursor.insertText(run.text, charFormatOf(run.chr));
        }
    }

    void picture(const Pict &pict, const RtfCharState &chr)
    {
        QTextImageFormat format;
        format.merge(charFormatOf(chr));
        QImage image;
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
        }
        if (image.isNull())
            image = placeholderImage();
        const QString name = QStringLiteral("rtfimage:%1").arg(++s_imageCounter);
        m_cursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
        format.setName(name);
        const int goalWidth = pict.goalWidth > 0 ? pict.goalWidth : vbRoundTwips(image.width());
        const int goalHeight = pict.goalHeight > 0 ? pict.goalHeight : vbRoundTwips(image.height());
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
                QTextBlockFormat blank;
                applyParaState(blank, RtfParaState());
                cellCursor.setBlockFormat(blank);
                setMarkFormat(cellCursor, charFormatOf(m_state), qtable);
                Builder inner(cellCursor, true, qtable);
                inner.build(toItems(contents[r][c].paras));
                inner.finish();
                // the cell's format shares its place with the first block's character format, so it comes last
                QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
                cellFormat.setProperty(RtfProp::CellX, row.cellx[c]);
                if (c == 0) {
                    cellFormat.setProperty(RtfProp::RowGap, row.gap);
                    cellFormat.setProperty(RtfProp::RowLeft, row.left);
                }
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

    static QList<Item> toItems(const QList<Para> &paras)
    {
        QList<Item> items;
        for (const Para &para : paras)
            items.append(para);
        return items;
    }

    QTextCursor &m_cursor;
    const bool m_whole;
    QTextTable *const m_table;
    RtfCharState m_state; // the format of empty cells
    const QTextBlockFormat m_restFormat; // the format the rest of the insertion block keeps
    bool m_first = true;
    bool m_previousEnded = false;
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
        if (!lines[i].isEmpty())
            para.runs.append(Run{lines[i], RtfCharState(), std::nullopt});
        if (para.ended || !para.runs.isEmpty())
            items.append(para);
    }
    return items;
}

// Reads RTF, or text that is not RTF as plain text, into the builder.
void buildFrom(const QString &text, Builder &builder)
{
    if (RtfReader::isRtf(text))
        Parser(text, [&builder](const QList<Item> &items) { builder.build(items); }).parse();
    else
        builder.build(plainTextItems(text));
    builder.finish();
}

} // namespace

bool RtfReader::isRtf(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    return text.mid(i, 5) == QLatin1String("{\\rtf");
}

void RtfReader::read(const QString &text, QTextDocument &document)
{
    // a whole new content has no undo history; building it without one saves time and memory
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    QTextBlockFormat blank;
    applyParaState(blank, RtfParaState());
    cursor.setBlockFormat(blank);
    cursor.setBlockCharFormat(charFormatOf(RtfCharState()));
    Builder builder(cursor, true);
    buildFrom(text, builder);
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
}

void RtfReader::insert(const QString &text, QTextCursor &cursor)
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    Builder builder(cursor, false);
    buildFrom(text, builder);
    cursor.endEditBlock();
}

} // namespace qel
