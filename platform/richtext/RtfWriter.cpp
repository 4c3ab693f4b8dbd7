#include "platform/richtext/RtfWriter.h"

#include "platform/core/VbRound.h"
#include "platform/richtext/RtfFormatMap.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QUrl>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>

#include <algorithm>

namespace qel {

namespace {

constexpr auto CrLf = "\r\n";
constexpr int DefaultCellTwips = 1440;
constexpr int DefaultRowGap = 108;

// Windows-1252 bytes 0x80 to 0x9F; the five undefined bytes are not written as bytes.
constexpr char16_t HighBytes[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

int windows1252Byte(char16_t c)
{
    if (c >= 0xA0 && c <= 0xFF)
        return c;
    for (int i = 0; i < 32; ++i) {
        if (HighBytes[i] == c && c != 0)
            return 0x80 + i;
    }
    return -1;
}

QString hexByte(int value)
{
    static constexpr char Digits[] = "0123456789abcdef";
    const QChar text[] = {QLatin1Char('\\'), QLatin1Char('\''), QLatin1Char(Digits[(value >> 4) & 0xF]),
                          QLatin1Char(Digits[value & 0xF])};
    return QString(text, 4);
}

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

int fontCharset(const QString &name)
{
    const QString lower = name.toLower();
    return lower == QLatin1String("symbol") || lower.startsWith(QLatin1String("wingdings")) ? 2 : 0;
}

QString underlineWord(UnderlineKind kind)
{
    switch (kind) {
    case UnderlineKind::None:
        return QStringLiteral("\\ulnone");
    case UnderlineKind::Single:
        return QStringLiteral("\\ul");
    case UnderlineKind::Word:
        return QStringLiteral("\\ulword");
    case UnderlineKind::Double:
        return QStringLiteral("\\uldb");
    case UnderlineKind::Dotted:
        return QStringLiteral("\\uld");
    case UnderlineKind::Dash:
        return QStringLiteral("\\uldash");
    case UnderlineKind::DashDot:
        return QStringLiteral("\\uldashd");
    case UnderlineKind::DashDotDot:
        return QStringLiteral("\\uldashdd");
    case UnderlineKind::Wave:
        return QStringLiteral("\\ulwave");
    case UnderlineKind::Thick:
        return QStringLiteral("\\ulth");
    }
    return QStringLiteral("\\ul");
}

QString numberingMarker(int numbering, int number)
{
    static const char *const roman[][10] = {
        {"", "i", "ii", "iii", "iv", "v", "vi", "vii", "viii", "ix"},
        {"", "x", "xx", "xxx", "xl", "l", "lx", "lxx", "lxxx", "xc"},
        {"", "c", "cc", "ccc", "cd", "d", "dc", "dcc", "dccc", "cm"},
    };
    const auto toRoman = [](int n) {
        QString text(QString(n / 1000 % 10, QChar('m')));
        text += QLatin1String(roman[2][n / 100 % 10]);
        text += QLatin1String(roman[1][n / 10 % 10]);
        text += QLatin1String(roman[0][n % 10]);
        return text;
    };
    const auto toLetters = [](int n) {
        QString text;
        for (int value = std::max(n, 1); value > 0; value = (value - 1) / 26)
            text.prepend(QChar('a' + (value - 1) % 26));
        return text;
    };
    switch (numbering) {
    case 2:
        return QString::number(number);
    case 3:
        return toLetters(number);
    case 4:
        return toLetters(number).toUpper();
    case 5:
        return toRoman(std::clamp(number, 1, 3999));
    case 6:
        return toRoman(std::clamp(number, 1, 3999)).toUpper();
    default:
        return QString(QChar(0x2022));
    }
}

struct NumberingWords
{
    QString level; // \pnlvlblt or \pnlvlbody
    QString type; // \pndec …
};

NumberingWords numberingWords(int numbering)
{
    switch (numbering) {
    case 2:
        return {QStringLiteral("\\pnlvlbody"), QStringLiteral("\\pndec")};
    case 3:
        return {QStringLiteral("\\pnlvlbody"), QStringLiteral("\\pnlcltr")};
    case 4:
        return {QStringLiteral("\\pnlvlbody"), QStringLiteral("\\pnucltr")};
    case 5:
        return {QStringLiteral("\\pnlvlbody"), QStringLiteral("\\pnlcrm")};
    case 6:
        return {QStringLiteral("\\pnlvlbody"), QStringLiteral("\\pnucrm")};
    default:
        return {QStringLiteral("\\pnlvlblt"), QString()};
    }
}

// Texts before and after a number for wNumberingStyle (suffix kinds 0 to 4 in the high byte).
std::pair<QString, QString> numberingAffixes(int style)
{
    switch (vbRound(style / 256.0)) {
    case 1:
        return {QString(), QStringLiteral(")")};
    case 2:
        return {QStringLiteral("("), QStringLiteral(")")};
    case 3:
        return {QString(), QStringLiteral(".")};
    case 4:
        return {QString(), QString()};
    default:
        return {QString(), QString()};
    }
}

class Writer
{
public:
    Writer(const QTextDocument &document, int from, int to)
        : m_document(document)
        , m_from(from)
        , m_to(to)
        , m_defaultFont(document.defaultFont().family().isEmpty() ? QString::fromLatin1(DefaultFontName)
                                                                   : document.defaultFont().family())
        , m_defaultPoints(document.defaultFont().pointSizeF() > 0 ? document.defaultFont().pointSizeF()
                                                                  : DefaultFontPoints)
    {
    }

    QString run()
    {
        // room for the usual escapes, so that the body is seldom moved while it grows
        m_body.reserve(qsizetype(m_to - m_from) * 5 / 4 + 4096);
        fontIndex(QString::fromLatin1(DefaultFontName)); // "\f0" always names the default document font
        writeFrame(m_document.rootFrame());

        QString out;
        out.reserve(m_body.size() + 512 + m_fonts.size() * 48 + m_colors.size() * 32);
        out += QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\\deftab%1\\uc1{\\fonttbl")
                       .arg(DefaultTabTwips);
        for (qsizetype i = 0; i < m_fonts.size(); ++i) {
            const QString &name = m_fonts[i];
            out += QStringLiteral("{\\f%1%2\\fcharset%3 ").arg(i).arg(fontFamilyWord(name)).arg(fontCharset(name));
            out += escapeFontName(name);
            out += QLatin1String(";}");
        }
        out += QLatin1String("}");
        out += QLatin1String(CrLf);
        out += QLatin1String("{\\colortbl ;");
        for (const QRgb color : std::as_const(m_colors))
            out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(qRed(color)).arg(qGreen(color)).arg(qBlue(color));
        out += QLatin1String("}");
        out += QLatin1String(CrLf);
        out += m_body;
        out += QLatin1Char('}');
        return out;
    }

private:
    static QString escapeFontName(const QString &name)
    {
        QString out;
        for (const QChar c : name) {
            const char16_t u = c.unicode();
            if (u == '\\' || u == '{' || u == '}' || u == ';' || u < 0x20)
                out += hexByte(u & 0xFF);
            else if (u < 0x80)
                out += c;
            else if (const int byte = windows1252Byte(u); byte >= 0)
                out += hexByte(byte);
            else
                out += QStringLiteral("\\u%1?").arg(static_cast<qint16>(u));
        }
        return out.isEmpty() ? QString::fromLatin1(DefaultFontName) : out;
    }

    int fontIndex(const QString &name)
    {
        const auto found = m_fontIndex.constFind(name);
        if (found != m_fontIndex.cend())
            return *found;
        m_fonts.append(name);
        m_fontIndex.insert(name, static_cast<int>(m_fonts.size() - 1));
        return static_cast<int>(m_fonts.size() - 1);
    }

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

    void word(const QString &text)
    {
        m_body += text;
        m_needDelimiter = true;
    }

    void literal(QStringView text)
    {
        if (m_needDelimiter) {
            m_body += QLatin1Char(' ');
            m_needDelimiter = false;
        }
        m_body += text;
    }

    static bool isPlain(char16_t c) { return c >= 0x20 && c < 0x80 && c != '\\' && c != '{' && c != '}'; }

    void writeText(const QString &text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (isPlain(c)) {
                // a stretch of printable ASCII goes out in one piece
                qsizetype end = i + 1;
                while (end < text.size() && isPlain(text[end].unicode()))
                    ++end;
                literal(QStringView(text).mid(i, end - i));
                i = end - 1;
                continue;
            }
            switch (c) {
            case '\\':
                m_body += QLatin1String("\\\\");
                m_needDelimiter = false;
                continue;
            case '{':
                m_body += QLatin1String("\\{");
                m_needDelimiter = false;
                continue;
            case '}':
                m_body += QLatin1String("\\}");
                m_needDelimiter = false;
                continue;
            case '\t':
                word(QStringLiteral("\\tab"));
                continue;
            case 0x2028:
                word(QStringLiteral("\\line"));
                continue;
            default:
                break;
            }
            if (c < 0x20) {
                m_body += hexByte(c);
                m_needDelimiter = false;
            } else if (const int byte = windows1252Byte(c); byte >= 0) {
                m_body += hexByte(byte);
                m_needDelimiter = false;
            } else {
                m_body += QStringLiteral("\\u%1?").arg(static_cast<qint16>(c));
                m_needDelimiter = false;
            }
        }
    }

    void writeCharDelta(const RtfCharState &next)
    {
        const bool full = !m_haveChar;
        const RtfCharState &cur = m_char;
        if (full || next.font != cur.font)
            word(QStringLiteral("\\f%1").arg(fontIndex(next.font)));
        if (full || next.halfPoints != cur.halfPoints)
            word(QStringLiteral("\\fs%1").arg(next.halfPoints));
        if ((full && next.color) || (!full && next.color != cur.color))
            word(QStringLiteral("\\cf%1").arg(next.color ? colorIndex(*next.color) : 0));
        if ((full && next.highlight) || (!full && next.highlight != cur.highlight))
            word(QStringLiteral("\\highlight%1").arg(next.highlight ? colorIndex(*next.highlight) : 0));
        const auto toggle = [&](bool now, bool before, const char *name) {
            if ((full && now) || (!full && now != before))
                word(QLatin1String(name) + (now ? QString() : QStringLiteral("0")));
        };
        toggle(next.bold, cur.bold, "\\b");
        toggle(next.italic, cur.italic, "\\i");
        if ((full && next.underline != UnderlineKind::None) || (!full && next.underline != cur.underline))
            word(underlineWord(next.underline));
        toggle(next.strike, cur.strike, "\\strike");
        if ((full && next.vpos != VerticalPos::Normal) || (!full && next.vpos != cur.vpos)) {
            word(next.vpos == VerticalPos::Super ? QStringLiteral("\\super")
                         : next.vpos == VerticalPos::Sub ? QStringLiteral("\\sub")
                                                         : QStringLiteral("\\nosupersub"));
        }
        if ((full && next.offsetTwips != 0) || (!full && next.offsetTwips != cur.offsetTwips)) {
            const int halfPoints = vbRound(next.offsetTwips / 10.0);
            word(halfPoints >= 0 ? QStringLiteral("\\up%1").arg(halfPoints) : QStringLiteral("\\dn%1").arg(-halfPoints));
        }
        toggle(next.caps, cur.caps, "\\caps");
        toggle(next.protect, cur.protect, "\\protect");
        m_char = next;
        m_haveChar = true;
    }

    QString paraProps(const RtfParaState &p, bool inTable)
    {
        QString props;
        if (inTable)
            props += QLatin1String("\\intbl");
        static const char *const aligns[] = {"", "\\qr", "\\qc", "\\qj"};
        props += QLatin1String(aligns[std::clamp(p.align, 0, 3)]);
        if (p.li != 0)
            props += QStringLiteral("\\li%1").arg(p.li);
        if (p.ri != 0)
            props += QStringLiteral("\\ri%1").arg(p.ri);
        if (p.fi != 0)
            props += QStringLiteral("\\fi%1").arg(p.fi);
        if (p.sb != 0)
            props += QStringLiteral("\\sb%1").arg(p.sb);
        if (p.sa != 0)
            props += QStringLiteral("\\sa%1").arg(p.sa);
        switch (p.lineRule) {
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
        if (p.numbering != 0) {
            const NumberingWords words = numberingWords(p.numbering);
            const auto [before, after] = numberingAffixes(p.numberingStyle);
            props += QStringLiteral("{\\*\\pn") + words.level + words.type;
            if (p.numbering == 1)
                props += QStringLiteral("\\pnf%1").arg(fontIndex(QStringLiteral("Symbol")));
            props += QStringLiteral("\\pnindent%1").arg(p.numberingTab);
            if (p.numbering >= 2)
                props += QStringLiteral("\\pnstart%1").arg(p.numberingStart);
            if (p.numberingStyle != 0)
                props += QStringLiteral("\\pnstyle%1").arg(p.numberingStyle);
            if (p.numbering == 1) {
                props += QLatin1String("{\\pntxtb\\'b7}");
            } else {
                if (!before.isEmpty())
                    props += QStringLiteral("{\\pntxtb %1}").arg(before);
                if (!after.isEmpty())
                    props += QStringLiteral("{\\pntxta %1}").arg(after);
            }
            props += QLatin1Char('}');
        }
        return props;
    }

    void writePicture(const QTextImageFormat &image)
    {
        const QVariant verbatim = image.property(RtfProp::Verbatim);
        if (verbatim.isValid()) {
            m_body += verbatim.toString();
            m_needDelimiter = false;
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
        m_body += QStringLiteral("{\\pict\\%1\\picw%2\\pich%3\\picwgoal%4\\pichgoal%5 ")
                          .arg(kind)
                          .arg(width)
                          .arg(height)
                          .arg(goalWidth)
                          .arg(goalHeight);
        m_body += QString::fromLatin1(data.toHex());
        m_body += QLatin1Char('}');
        m_needDelimiter = false;
    }

    // Paragraph ends inside [m_from, m_to) are written; inside a table the whole cell is written.
    void writeBlock(const QTextBlock &block, bool inTable, const char *ending)
    {
        const int start = block.position();
        const int end = start + block.length() - 1; // the paragraph end
        const int lo = inTable ? start : std::max(start, m_from);
        const int hi = inTable ? end : std::min(end, m_to);
        const bool ends = inTable || end < m_to;

        const RtfParaState para = paraStateOf(block.blockFormat());
        const QString props = paraProps(para, inTable);
        if (!m_havePara || props != m_paraProps) {
            word(QStringLiteral("\\pard") + props);
            m_paraProps = props;
            m_havePara = true;
        }
        if (para.numbering != 0) {
            m_number = (m_lastNumbering == para.numbering) ? m_number + 1 : para.numberingStart;
            m_lastNumbering = para.numbering;
            const auto [before, after] = numberingAffixes(para.numberingStyle);
            const QString marker = para.numbering == 1 ? QStringLiteral("\\'b7")
                                                       : before + numberingMarker(para.numbering, m_number) + after;
            m_body += QStringLiteral("{\\pntext\\f%1 %2\\tab}")
                              .arg(fontIndex(para.numbering == 1 ? QStringLiteral("Symbol") : m_char.font))
                              .arg(marker);
            m_needDelimiter = false;
        } else {
            m_lastNumbering = 0;
        }

        bool wroteText = false;
        RtfCharState pending;
        QString pendingText;
        bool havePending = false;
        const auto flush = [&] {
            if (!havePending)
                return;
            if (!m_haveChar || !(pending == m_char))
                writeCharDelta(pending);
            writeText(pendingText);
            pendingText.clear();
            havePending = false;
        };
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const int fStart = std::max(fragment.position(), lo);
            const int fEnd = std::min(fragment.position() + fragment.length(), hi);
            if (fStart >= fEnd)
                continue;
            const QTextCharFormat format = fragment.charFormat();
            const RtfCharState state = charStateOf(format, m_defaultFont, m_defaultPoints);
            if (format.isImageFormat()) {
                flush();
                if (!m_haveChar || !(state == m_char))
                    writeCharDelta(state);
                for (int i = fStart; i < fEnd; ++i)
                    writePicture(format.toImageFormat());
                wroteText = true;
                continue;
            }
            const QString text = fragment.text().mid(fStart - fragment.position(), fEnd - fStart);
            if (havePending && !(state == pending))
                flush();
            pending = state;
            havePending = true;
            pendingText += text;
            wroteText = true;
        }
        flush();
        if (!wroteText && ends) {
            const RtfCharState mark = charStateOf(block.charFormat(), m_defaultFont, m_defaultPoints);
            if (!m_haveChar || !(mark == m_char))
                writeCharDelta(mark);
        }
        if (ends) {
            m_body += QLatin1String(ending);
            const bool paragraph = qstrcmp(ending, "\\par") == 0;
            if (paragraph)
                m_body += QLatin1String(CrLf);
            m_needDelimiter = !paragraph;
        }
    }

    void writeTable(QTextTable *table)
    {
        const int rows = table->rows();
        const int columns = table->columns();
        for (int r = 0; r < rows; ++r) {
            const int rowStart = table->cellAt(r, 0).firstPosition();
            const QTextTableCell lastCell = table->cellAt(r, columns - 1);
            const int rowEnd = lastCell.lastPosition();
            if (rowEnd < m_from || rowStart > m_to)
                continue;
            const QTextCharFormat first = table->cellAt(r, 0).format();
            const int gap = first.hasProperty(RtfProp::RowGap) ? first.intProperty(RtfProp::RowGap) : DefaultRowGap;
            QString definition = QStringLiteral("\\trowd\\trgaph%1").arg(gap);
            if (const int left = first.intProperty(RtfProp::RowLeft); left != 0)
                definition += QStringLiteral("\\trleft%1").arg(left);
            QList<QTextTableCell> cells;
            int lastX = first.intProperty(RtfProp::RowLeft);
            for (int c = 0; c < columns;) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (!cells.isEmpty() && cells.last() == cell) {
                    // a grid that points at one cell from several columns writes that cell once
                    ++c;
                    continue;
                }
                cells.append(cell);
                const QTextCharFormat format = cell.format();
                const int span = std::max(cell.columnSpan(), 1);
                const int x = format.hasProperty(RtfProp::CellX) ? format.intProperty(RtfProp::CellX)
                                                                 : lastX + DefaultCellTwips * span;
                if (cell.rowSpan() > 1)
                    definition += cell.row() == r ? QLatin1String("\\clvmgf") : QLatin1String("\\clvmrg");
                definition += QStringLiteral("\\cellx%1").arg(x);
                lastX = x;
                c = cell.column() + span > c ? cell.column() + span : c + 1;
            }
            word(definition);
            for (const QTextTableCell &cell : std::as_const(cells)) {
                if (cell.row() != r) {
                    // the lower part of a vertically merged cell has no content of its own
                    word(QStringLiteral("\\pard\\intbl"));
                    m_paraProps = QStringLiteral("\\intbl");
                    m_body += QLatin1String("\\cell");
                    continue;
                }
                for (auto block = cell.firstCursorPosition().block(); block.isValid();) {
                    const QTextBlock next = block.next();
                    const bool last = !next.isValid() || next.position() > cell.lastPosition();
                    writeBlock(block, true, last ? "\\cell" : "\\par");
                    if (last)
                        break;
                    block = next;
                }
            }
            m_body += QLatin1String("\\row");
            m_body += QLatin1String(CrLf);
            m_needDelimiter = false;
        }
    }

    void writeFrame(QTextFrame *frame)
    {
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            if (QTextFrame *child = it.currentFrame()) {
                if (auto *table = qobject_cast<QTextTable *>(child)) {
                    if (table->lastPosition() + 1 >= m_from && table->firstPosition() - 1 <= m_to)
                        writeTable(table);
                } else {
                    writeFrame(child);
                }
                continue;
            }
            const QTextBlock block = it.currentBlock();
            const int start = block.position();
            const int end = start + block.length();
            if (start < m_to && end > m_from)
                writeBlock(block, false, "\\par");
        }
    }

    const QTextDocument &m_document;
    const int m_from;
    const int m_to;
    const QString m_defaultFont;
    const double m_defaultPoints;

    QString m_body;
    QStringList m_fonts;
    QHash<QString, int> m_fontIndex;
    QList<QRgb> m_colors;
    QHash<QRgb, int> m_colorIndex;

    RtfCharState m_char;
    bool m_haveChar = false;
    QString m_paraProps;
    bool m_havePara = false;
    bool m_needDelimiter = false;
    int m_lastNumbering = 0;
    int m_number = 0;
};

} // namespace

QString RtfWriter::write(const QTextDocument &document)
{
    return Writer(document, 0, document.characterCount()).run();
}

QString RtfWriter::write(const QTextDocument &document, int from, int to)
{
    const int last = document.characterCount();
    from = std::clamp(from, 0, last);
    to = std::clamp(to, from, last);
    return Writer(document, from, to).run();
}

} // namespace qel
