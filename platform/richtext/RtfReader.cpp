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
#include <limits>
#include <variant>

namespace qel {

namespace {

constexpr int DefaultCellTwips = 1440;
constexpr int DefaultRowGap = 108;
constexpr int MaxGroupDepth = 4096;
constexpr int MaxTableColumns = 63;
// vertical merging of a cell with the cells below it (\clvmgf starts, \clvmrg continues)
constexpr int VMergeNone = 0;
constexpr int VMergeFirst = 1;
constexpr int VMergeNext = 2;
constexpr int MaxPictPixels = 32767; // \picw and \pich
constexpr int MaxPictTwips = 32767 * 15; // \picwgoal and \pichgoal, also after scaling
constexpr int MaxPictDecodeMegabytes = 128; // a picture that would need more is shown as a placeholder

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
    QList<int> vmerge; // per defined cell: VMergeNone, VMergeFirst or VMergeNext
    int gap = DefaultRowGap;
    int left = 0;
};

struct Table
{
    QList<Row> rows;
};

using Item = std::variant<Para, Table>;

struct GroupState
{
    RtfCharState chr;
    RtfParaState para;
    bool intbl = false;
    int uc = 1;
    Dest dest = Dest::Text;
    int verbatimStart = -1; // where a verbatim group began in the input
    int pendingTabKind = 0;
};

class Parser
{
public:
    explicit Parser(const QString &input)
        : m_in(input)
    {
    }

    QList<Item> parse()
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
        return std::move(m_items);
    }

private:
    // ---- lexical level ----

    void controlWord()
    {
        const qsizetype n = m_in.size();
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
            character(fromWindows1252(QByteArray(1, static_cast<char>(value))).at(0));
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
            fontTableWord(name, param);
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
            m_pictStart = m_groupStart;
            m_pictHex.clear();
            return true;
        }
        if (name == QLatin1String("object")) {
            m_state.dest = Dest::Verbatim;
            m_state.verbatimStart = m_groupStart;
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

    void fontTableWord(const QString &name, int param)
    {
        if (name == QLatin1String("f")) {
            m_fontNumber = param;
            m_fontName.clear();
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
            m_pendingVMerge = VMergeNone;
        } else if (name == QLatin1String("clvmgf")) {
            m_pendingVMerge = VMergeFirst;
        } else if (name == QLatin1String("clvmrg")) {
            m_pendingVMerge = VMergeNext;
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

    void character(QChar c)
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
            if (c == QLatin1Char(';')) {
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
            pict.verbatim = m_in.mid(m_pictStart, m_pos - m_pictStart);
            pict.verbatim.remove(QLatin1Char('\r'));
            pict.verbatim.remove(QLatin1Char('\n'));
        }
        const auto scaled = [](int goal, int scale) {
            return static_cast<int>(std::min<qint64>(qint64(goal) * scale / 100, MaxPictTwips));
        };
        pict.goalWidth = scaled(pict.goalWidth, pict.scaleX);
        pict.goalHeight = scaled(pict.goalHeight, pict.scaleY);
        m_para.runs.append(Run{QString(QChar::ObjectReplacementCharacter), m_state.chr, pict});
        Q_UNUSED(closing);
    }

    void finishVerbatim(const GroupState &closing)
    {
        if (m_state.dest != Dest::Text || closing.verbatimStart < 0)
            return;
        Pict pict;
        pict.kind = QStringLiteral("object");
        pict.verbatim = m_in.mid(closing.verbatimStart, m_pos - closing.verbatimStart);
        pict.verbatim.remove(QLatin1Char('\r'));
        pict.verbatim.remove(QLatin1Char('\n'));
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
        m_pendingVMerge = VMergeNone;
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
        const qsizetype defined = row.cellx.size();
        // extra cells merge into the last defined cell
        while (row.cells.size() > defined) {
            Cell extra = row.cells.takeLast();
            Cell &into = row.cells.last();
            if (!into.paras.isEmpty())
                into.paras.last().ended = true;
            into.paras += extra.paras;
        }
        while (row.cells.size() < defined)
            row.cells.append(Cell());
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
    qsizetype m_pos = 0;
    GroupState m_state;
    QList<GroupState> m_stack;
    int m_groupStart = 0;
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
    QByteArray m_pictHex;

    QList<Item> m_items;
    Para m_para;
    bool m_pageBreakPending = false;
    bool m_tableOpen = false;
    Table m_table;
    Row m_rowDef;
    int m_pendingVMerge = VMergeNone;
    QList<Cell> m_rowCells;
    Cell m_cell;
};

// ---- building the Qt document ----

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
    Builder(QTextCursor &cursor, bool whole)
        : m_cursor(cursor)
        , m_whole(whole)
        , m_restFormat(cursor.blockFormat())
    {
    }

    void build(const QList<Item> &items)
    {
        bool previousEnded = false;
        bool first = true;
        for (const Item &item : items) {
            if (const auto *para = std::get_if<Para>(&item)) {
                if (!first && previousEnded)
                    m_cursor.insertBlock();
                paragraph(*para, m_whole || first ? m_cursor.atBlockStart() : true);
                previousEnded = para->ended;
            } else {
                table(std::get<Table>(item));
                previousEnded = false;
            }
            first = false;
        }
        // a final paragraph end of an inserted fragment is a paragraph break
        if (!m_whole && previousEnded)
            m_cursor.insertBlock(m_restFormat);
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
            m_cursor.setBlockCharFormat(charFormatOf(para.mark));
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

    void table(const Table &table)
    {
        int columns = 1;
        for (const Row &row : table.rows)
            columns = std::max(columns, static_cast<int>(row.cells.size()));
        QTextTableFormat format;
        format.setBorder(1);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setCellSpacing(0);
        const Row &first = table.rows.first();
        format.setCellPadding(first.gap / TwipsPerLayoutPixel);
        QList<QTextLength> widths;
        int lastX = first.left;
        for (int c = 0; c < columns; ++c) {
            const int x = c < first.cellx.size() ? first.cellx[c] : lastX + DefaultCellTwips;
            widths.append(QTextLength(QTextLength::FixedLength, std::max(x - lastX, 0) / TwipsPerLayoutPixel));
            lastX = x;
        }
        format.setColumnWidthConstraints(widths);
        format.setAlignment(Qt::AlignLeft);
        QTextTable *qtable = m_cursor.insertTable(static_cast<int>(table.rows.size()), columns, format);
        for (int r = 0; r < table.rows.size(); ++r) {
            const Row &row = table.rows[r];
            const int cells = static_cast<int>(row.cells.size());
            if (cells < columns)
                qtable->mergeCells(r, cells - 1, 1, columns - cells + 1);
            for (int c = 0; c < cells; ++c) {
                QTextTableCell cell = qtable->cellAt(r, c);
                QTextCursor cellCursor = cell.firstCursorPosition();
                QTextBlockFormat blank;
                applyParaState(blank, RtfParaState());
                cellCursor.setBlockFormat(blank);
                cellCursor.setBlockCharFormat(charFormatOf(m_state));
                Builder inner(cellCursor, true);
                inner.build(toItems(row.cells[c].paras));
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
        mergeVertically(table, qtable, columns);
        m_cursor.setPosition(qtable->lastPosition() + 1);
    }

    // Joins each cell marked as the first of a vertical merge with the marked cells below it; Qt moves any text
    // of the lower cells into the merged cell.
    static void mergeVertically(const Table &table, QTextTable *qtable, int columns)
    {
        const auto spanOf = [columns](const Row &row, int c) {
            return c == row.cells.size() - 1 ? columns - c : 1;
        };
        const auto markOf = [](const Row &row, int c) { return c < row.vmerge.size() ? row.vmerge[c] : VMergeNone; };
        for (int r = 0; r < table.rows.size(); ++r) {
            const Row &row = table.rows[r];
            for (int c = 0; c < row.cells.size(); ++c) {
                if (markOf(row, c) != VMergeFirst)
                    continue;
                int last = r;
                while (last + 1 < table.rows.size() && c < table.rows[last + 1].cells.size()
                       && markOf(table.rows[last + 1], c) == VMergeNext
                       && spanOf(table.rows[last + 1], c) == spanOf(row, c))
                    ++last;
                // only a clean rectangle of unmerged cells is merged: Qt does not check this itself
                const int span = spanOf(row, c);
                bool clean = c + span <= qtable->columns();
                for (int below = r; clean && below <= last; ++below) {
                    const QTextTableCell cell = qtable->cellAt(below, c);
                    clean = cell.isValid() && cell.row() == below && cell.column() == c && cell.rowSpan() == 1
                            && cell.columnSpan() == span;
                }
                if (last == r || !clean)
                    continue;
                qtable->mergeCells(r, c, last - r + 1, spanOf(row, c));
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
    RtfCharState m_state; // the format of empty cells
    const QTextBlockFormat m_restFormat; // the format the rest of the insertion block keeps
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

QList<Item> parseAny(const QString &text)
{
    if (!RtfReader::isRtf(text))
        return plainTextItems(text);
    return Parser(text).parse();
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
    QList<Item> items = parseAny(text);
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
    Builder(cursor, true).build(items);
    items.clear();
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
}

void RtfReader::insert(const QString &text, QTextCursor &cursor)
{
    const QList<Item> items = parseAny(text);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    Builder(cursor, false).build(items);
    cursor.endEditBlock();
}

} // namespace qel
