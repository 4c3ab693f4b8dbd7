#include "platform/richtext/RtfKept.h"

#include "platform/core/TextCodec.h"
#include "platform/richtext/RtfCodePages.h"
#include "platform/richtext/RtfLexer.h"
#include "platform/richtext/RtfTextOut.h"
#include "platform/richtext/RtfWordTable.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace qel {

namespace {

constexpr QChar FieldSeparator(0x1E);
constexpr QChar TextSeparator(0x1D);

// A token as it is written in the input.
QStringView asWritten(QStringView input, const RtfToken &token)
{
    return input.sliced(token.start, token.end - token.start);
}

// Binary data with the word that counts them, written again for the data as they are.
QString keptBinary(QStringView input, const RtfToken &token)
{
    QString out = QStringLiteral("\\bin%1 ").arg(token.dataSize);
    out += input.sliced(token.dataStart, token.dataSize);
    return out;
}

} // namespace

// Builds the normal form of a kept group, from its input whole or in parts.
class KeptBuilder
{
public:
    KeptBuilder(const KeptSource &source)
        : m_source(source)
    {
        // fallbacks in the input are counted as the input counts them; those written here count one character,
        // as the writer's documents do
        m_stack.append({source.fontNumber, source.uc, 1});
    }

    KeptRtf build(QStringView input, KeptSpan span)
    {
        begin(input, span);
        add(input);
        return finish();
    }

    // The span's start; a piece's input is looked over for the groups it closes without opening them.
    void begin(QStringView input, KeptSpan span)
    {
        m_opened = span == KeptSpan::Group;
        if (span == KeptSpan::FromWord) {
            raw(QStringLiteral("{"));
            m_depth = 1;
        } else if (span == KeptSpan::Piece) {
            // a piece of a group may close groups it did not open: they are opened for it
            int level = 0;
            int lowest = 0;
            RtfLexer scan {RtfInput(input)};
            for (RtfToken t = scan.next(); t.kind != RtfToken::Kind::End; t = scan.next()) {
                level += t.kind == RtfToken::Kind::Open ? 1 : t.kind == RtfToken::Kind::Close ? -1 : 0;
                lowest = std::min(lowest, level);
            }
            raw(QStringLiteral("{") + QString(-lowest, QLatin1Char('{')));
            m_depth = 1 - lowest;
        }
    }

    // A part of the input that ends between tokens.
    void add(QStringView input)
    {
        int &depth = m_depth;
        const bool opened = m_opened;
        RtfLexer lexer {RtfInput(input)};
        for (RtfToken t = lexer.next(); t.kind != RtfToken::Kind::End; t = lexer.next()) {
            switch (t.kind) {
            case RtfToken::Kind::Open:
                flushBytes();
                m_stack.append(m_stack.last());
                m_skip = 0;
                raw(QStringLiteral("{"));
                ++depth;
                m_firstInGroup = true;
                break;
            case RtfToken::Kind::Close:
                flushBytes();
                if (depth <= (opened ? 0 : 1))
                    break; // a group's own closing brace came before its end
                if (m_stack.size() > 1)
                    m_stack.removeLast();
                m_skip = 0;
                raw(QStringLiteral("}"));
                --depth;
                m_firstInGroup = false;
                break;
            case RtfToken::Kind::Hex:
                if (skipped())
                    break;
                if (t.digits > 0 && t.value == ';') {
                    // an escaped ";" is text, where a plain one would end an entry of a table the group holds (a
                    // style's name)
                    flushBytes();
                    raw(rtfHexByte(t.value));
                    m_firstInGroup = false;
                } else if (t.digits > 0) {
                    byte(t.value);
                    m_firstInGroup = false;
                }
                break;
            case RtfToken::Kind::Text:
                // line ends and other control characters mean nothing, and are no fallback either
                if (isIgnoredCharacter(t.c) || skipped())
                    break;
                charToken(t);
                m_firstInGroup = false;
                break;
            case RtfToken::Kind::Symbol:
                flushBytes();
                if (skipped())
                    break;
                if (t.c == QLatin1Char('\r') || t.c == QLatin1Char('\n')) {
                    word(QStringLiteral("\\par")); // a backslash before a line end ends a paragraph
                    m_firstInGroup = false;
                } else if (t.c == QLatin1Char('*') && !m_firstInGroup) {
                    // a destination mark after the group's first word means nothing to a reader; written where
                    // dropped words of the document no longer stand before it, it would mark a destination
                } else if (!isIgnoredCharacter(t.c)) {
                    raw(asWritten(input, t).toString());
                    m_firstInGroup = false;
                }
                break;
            case RtfToken::Kind::Bin:
                flushBytes();
                if (skipped())
                    break;
                binary(input.sliced(t.dataStart, t.dataSize));
                m_firstInGroup = false;
                break;
            case RtfToken::Kind::Word:
                flushBytes();
                if (skipped())
                    break;
                wordToken(t, input);
                m_firstInGroup = false; // a word of the document that is dropped counted as the first all the same
                break;
            case RtfToken::Kind::End:
                break;
            }
        }
    }

    KeptRtf finish()
    {
        flushBytes();
        if (m_depth > 0)
            raw(QString(m_depth, QLatin1Char('}')));
        m_kept.text = std::move(m_out);
        return std::move(m_kept);
    }

private:
    struct State
    {
        int font;
        int uc; // fallback characters of the input
        int outUc; // fallback characters written
    };

    bool skipped()
    {
        if (m_skip <= 0)
            return false;
        --m_skip;
        return true;
    }

    void raw(const QString &text)
    {
        m_out += text;
        m_needDelimiter = false;
    }

    void word(const QString &text)
    {
        m_out += text;
        m_needDelimiter = true;
    }

    void literal(QStringView text)
    {
        if (m_needDelimiter)
            m_out += QLatin1Char(' ');
        m_needDelimiter = false;
        m_out += text;
    }

    // The group's text as the text rule writes into it.
    struct Text
    {
        KeptBuilder &builder;

        void literal(QStringView text) { builder.literal(text); }
        void symbol(QLatin1String text) { builder.raw(text); }
        void word(QLatin1String text) { builder.word(text); }
        void hex(int byte) { builder.raw(rtfHexByte(byte)); }
        // the fallback is as many characters as \ucN says where the group is read
        void unicode(char16_t c, QByteArrayView)
        {
            builder.word(rtfUnicodeWord(c));
            builder.fallback();
        }
    };

    int codePage() const
    {
        const int font = m_stack.last().font;
        return m_source.font ? m_source.font(font).second : CodePage::Windows1252;
    }

    void wordToken(const RtfToken &t, QStringView input)
    {
        const int param = t.param;
        const QLatin1String name = t.name();
        // words of the document as a whole have no meaning inside a group, and would change the document's
        // reading where the group is written
        static const QStringList documentWords = {
            QStringLiteral("rtf"), QStringLiteral("ansi"),    QStringLiteral("mac"),  QStringLiteral("pc"),
            QStringLiteral("pca"), QStringLiteral("ansicpg"), QStringLiteral("deff"),
        };
        if (documentWords.contains(name))
            return;
        if (name == QLatin1String("u") && t.hasParam) {
            word(rtfUnicodeWord(static_cast<char16_t>(param)));
            fallback();
            m_skip = m_stack.last().uc;
            return;
        }
        if (name == QLatin1String("uc") && t.hasParam)
            m_stack.last().uc = m_stack.last().outUc = std::clamp(param, 0, 10);
        if (t.word->is(RtfWord::FontNumber) && t.hasParam) {
            if (t.word->id == RtfWordId::F)
                m_stack.last().font = param;
            word(QStringLiteral("\\%1%2").arg(name).arg(localFont(param)));
            return;
        }
        if (t.word->is(RtfWord::ColorNumber) && t.hasParam) {
            word(QStringLiteral("\\%1%2").arg(name).arg(localColor(param)));
            return;
        }
        word(asWritten(input, t).toString());
    }

    // The characters that stand for a \uN in readers that do not know it.
    void fallback()
    {
        const int uc = m_stack.last().outUc;
        if (uc > 0)
            raw(QString(uc, QLatin1Char('?')));
    }

    int localFont(int number)
    {
        const QString key = m_source.font ? m_source.font(number).first : QString();
        const auto found = m_fontIndex.constFind(key);
        if (found != m_fontIndex.cend())
            return *found;
        m_kept.fonts.append(key);
        const int index = static_cast<int>(m_kept.fonts.size() - 1);
        m_fontIndex.insert(key, index);
        return index;
    }

    int localColor(int index)
    {
        const std::optional<QRgb> color = m_source.color && index > 0 ? m_source.color(index) : std::nullopt;
        if (!color)
            return 0;
        const qsizetype at = m_kept.colors.indexOf(*color);
        if (at >= 0)
            return static_cast<int>(at + 1);
        m_kept.colors.append(*color);
        return static_cast<int>(m_kept.colors.size());
    }

    void charToken(const RtfToken &t)
    {
        const char16_t u = t.c.unicode();
        if (m_run.awaitingTrail() && u >= 0x20 && u < 0x80) {
            // the second byte of a two-byte character may stand as a plain character
            byte(u);
            return;
        }
        if (t.value >= 0x80) {
            byte(t.value);
            return;
        }
        flushBytes();
        character(u);
    }

    void byte(int value)
    {
        m_run.add(value, codePage(), m_source.codePages, [this](char16_t u) { character(u); });
    }

    // the characters, not their bytes: the group may be written where another font is in effect
    void flushBytes()
    {
        m_run.flush(m_source.codePages, [this](char16_t u) { character(u); });
    }

    // A character of the group's text, written by the writer's rule for a paragraph's text; beyond ASCII as \uN
    // only, as the group may be written where any font is in effect.
    void character(char16_t u)
    {
        static const RtfTextCoding coding = [] {
            RtfTextCoding text;
            text.beyondAscii = RtfBeyondAscii::Unicode;
            text.paragraphText = true;
            return text;
        }();
        Text out {*this};
        writeRtfCharacter(u, coding, out);
    }

    void binary(QStringView data)
    {
        QString bytes;
        bytes.reserve(data.size());
        for (const QChar c : data) {
            const int b = inputByte(c.unicode());
            bytes += QChar(b >= 0 ? b : '?');
        }
        raw(QStringLiteral("\\bin%1 ").arg(data.size()) + bytes);
    }

    const KeptSource m_source;
    bool m_opened = true;
    int m_depth = 0;
    QList<State> m_stack;
    KeptRtf m_kept;
    QHash<QString, int> m_fontIndex;
    QString m_out;
    bool m_needDelimiter = false;
    // whether nothing but a brace came yet in the current group: only there does "\*" mark a destination
    bool m_firstInGroup = true;
    int m_skip = 0;
    CodePageRun m_run;
};

QString KeptRtf::serialized() const
{
    QString out = QString::number(fonts.size());
    for (const QString &font : fonts)
        out += FieldSeparator + font;
    out += FieldSeparator + QString::number(colors.size());
    for (const QRgb color : colors)
        out += FieldSeparator + QString::number(color & 0xFFFFFF, 16);
    out += TextSeparator;
    out += text;
    return out;
}

KeptRtf KeptRtf::fromSerialized(const QString &serialized)
{
    KeptRtf kept;
    const qsizetype split = serialized.indexOf(TextSeparator);
    if (split < 0)
        return kept;
    kept.text = serialized.mid(split + 1);
    const QStringList head = serialized.left(split).split(FieldSeparator);
    qsizetype at = 0;
    const auto count = [&] { return at < head.size() ? head[at++].toInt() : 0; };
    for (int fonts = count(); fonts > 0 && at < head.size(); --fonts)
        kept.fonts.append(head[at++]);
    for (int colors = count(); colors > 0 && at < head.size(); --colors)
        kept.colors.append(qRgb(0, 0, 0) | head[at++].toUInt(nullptr, 16));
    return kept;
}

QString keptVerbatim(QStringView input, bool opened)
{
    QString out = opened ? QString() : QStringLiteral("{");
    out.reserve(input.size() + 8);
    int depth = opened ? 0 : 1;
    bool openEnded = false; // the last token would take in what follows it
    RtfLexer lexer {RtfInput(input)};
    for (RtfToken t = lexer.next(); t.kind != RtfToken::Kind::End; t = lexer.next()) {
        if ((t.kind == RtfToken::Kind::Text || t.kind == RtfToken::Kind::Symbol) && isIgnoredCharacter(t.c)) {
            // an escaped control character means nothing here either
            if (openEnded)
                out += QLatin1Char(' ');
            openEnded = false;
            continue;
        }
        openEnded = false;
        switch (t.kind) {
        case RtfToken::Kind::Open:
        case RtfToken::Kind::Close:
        case RtfToken::Kind::Text:
            depth += t.kind == RtfToken::Kind::Open ? 1 : t.kind == RtfToken::Kind::Close ? -1 : 0;
            out += t.c;
            break;
        case RtfToken::Kind::Bin:
            out += keptBinary(input, t);
            break;
        case RtfToken::Kind::Word:
            out += asWritten(input, t);
            if (t.delimited)
                out += QLatin1Char(' ');
            openEnded = !t.delimited;
            break;
        case RtfToken::Kind::Hex:
            out += asWritten(input, t);
            openEnded = t.digits < 2;
            break;
        case RtfToken::Kind::Symbol:
            out += asWritten(input, t);
            break;
        case RtfToken::Kind::End:
            break;
        }
    }
    if (depth > 0)
        out += QString(depth, QLatin1Char('}'));
    return out;
}

KeptRtf keptGroup(QStringView input, KeptSpan span, const KeptSource &source)
{
    return KeptBuilder(source).build(input, span);
}

KeptGroupSteps::KeptGroupSteps(bool opened, const KeptSource &source)
    : m_builder(std::make_unique<KeptBuilder>(source))
{
    m_builder->begin(QStringView(), opened ? KeptSpan::Group : KeptSpan::FromWord);
}

KeptGroupSteps::~KeptGroupSteps() = default;

void KeptGroupSteps::add(QStringView part)
{
    m_builder->add(part);
}

KeptRtf KeptGroupSteps::finish()
{
    return m_builder->finish();
}

QString placedKept(const KeptRtf &kept, const std::function<int(const QString &fontKey)> &fontIndex,
                   const std::function<int(QRgb color)> &colorIndex)
{
    QString out;
    out.reserve(kept.text.size() + 16);
    RtfLexer lexer {RtfInput(kept.text)};
    for (RtfToken t = lexer.next(); t.kind != RtfToken::Kind::End; t = lexer.next()) {
        switch (t.kind) {
        case RtfToken::Kind::Word: {
            const int param = t.param;
            if (t.hasParam && t.word->is(RtfWord::FontNumber) && param >= 0 && param < kept.fonts.size()) {
                out += QStringLiteral("\\%1%2").arg(t.name()).arg(fontIndex(kept.fonts[param]));
            } else if (t.hasParam && t.word->is(RtfWord::ColorNumber) && param > 0) {
                const int index = param <= kept.colors.size() ? colorIndex(kept.colors[param - 1]) : 0;
                out += QStringLiteral("\\%1%2").arg(t.name()).arg(index);
            } else {
                out += asWritten(kept.text, t);
            }
            if (t.delimited)
                out += QLatin1Char(' ');
            break;
        }
        case RtfToken::Kind::Bin:
            out += keptBinary(kept.text, t);
            break;
        case RtfToken::Kind::Text:
            if (!isIgnoredCharacter(t.c))
                out += t.c;
            break;
        case RtfToken::Kind::Open:
        case RtfToken::Kind::Close:
            out += t.c;
            break;
        case RtfToken::Kind::Hex:
        case RtfToken::Kind::Symbol:
            out += asWritten(kept.text, t);
            break;
        case RtfToken::Kind::End:
            break;
        }
    }
    return out;
}

QString withoutWords(const QString &rtf, const QStringList &names)
{
    QString out;
    out.reserve(rtf.size());
    qsizetype from = 0;
    bool lastOpen = false; // the last word kept ended without its blank, where a word left out followed it
    bool joined = false; // words were left out after such a word: what comes next must not run on into it
    const auto keep = [&](QStringView text) {
        if (text.isEmpty())
            return;
        // text after a word has the blank that ends the word, as in every kept group (keptGroup)
        const QChar first = text.front();
        if (joined && first != QLatin1Char('\\') && first != QLatin1Char('{') && first != QLatin1Char('}'))
            out += QLatin1Char(' ');
        joined = false;
        out += text;
    };
    RtfLexer lexer {RtfInput(QStringView(rtf))};
    for (RtfToken t = lexer.next(); t.kind != RtfToken::Kind::End; t = lexer.next()) {
        if (t.kind != RtfToken::Kind::Word || !names.contains(t.name())) {
            lastOpen = t.kind == RtfToken::Kind::Word && !t.delimited;
            continue;
        }
        keep(QStringView(rtf).sliced(from, t.start - from));
        joined = joined || lastOpen;
        from = lexer.position();
    }
    keep(QStringView(rtf).sliced(from));
    return out;
}

QString keptHeadWord(const QString &serialized)
{
    const QString text = KeptRtf::fromSerialized(serialized).text;
    const qsizetype i = text.indexOf(QLatin1Char('\\'), text.startsWith(QLatin1String("{\\*")) ? 3 : 0);
    qsizetype j = i + 1;
    while (i >= 0 && j < text.size() && text[j].isLetter())
        ++j;
    return i < 0 ? QString() : text.mid(i + 1, j - i - 1);
}

QString keptPlainText(const KeptRtf &kept)
{
    QString out;
    int skip = 0;
    RtfLexer lexer {RtfInput(kept.text)};
    for (RtfToken t = lexer.next(); t.kind != RtfToken::Kind::End; t = lexer.next()) {
        const bool character = t.kind == RtfToken::Kind::Text && !isIgnoredCharacter(t.c);
        if (skip > 0 && (character || t.kind == RtfToken::Kind::Hex)) {
            --skip;
            continue;
        }
        if (character) {
            out += t.c;
        } else if (t.kind == RtfToken::Kind::Hex && t.digits > 0) {
            out += fromWindows1252(QByteArray(1, static_cast<char>(t.value)));
        } else if (t.kind == RtfToken::Kind::Symbol
            && (t.c == QLatin1Char('\\') || t.c == QLatin1Char('{') || t.c == QLatin1Char('}'))) {
            out += t.c;
        } else if (t.kind == RtfToken::Kind::Word && t.word->id == RtfWordId::U && t.hasParam) {
            const int code = t.param;
            out += QChar(static_cast<char16_t>(code < 0 ? code + 65536 : code));
            skip = 1;
        } else if (t.kind == RtfToken::Kind::Word && t.name() == QLatin1String("tab")) {
            out += QLatin1Char('\t');
        }
    }
    return out;
}

QString hyperlinkTarget(const QString &instruction)
{
    static const QRegularExpression field(QStringLiteral(R"(^\s*HYPERLINK\b(.*)$)"),
                                          QRegularExpression::CaseInsensitiveOption
                                                  | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = field.match(instruction);
    if (!match.hasMatch())
        return QString();
    // the address is the first argument that no switch takes; \l names a place in the document
    static const QRegularExpression token(QStringLiteral(R"re(\\([a-zA-Z])|"([^"]*)"|(\S+))re"));
    QString address;
    QString place;
    QChar pendingSwitch;
    auto tokens = token.globalMatch(match.captured(1));
    while (tokens.hasNext()) {
        const QRegularExpressionMatch t = tokens.next();
        if (t.hasCaptured(1)) {
            const QChar sw = t.captured(1).at(0).toLower();
            // switches with an argument: place, tooltip, target frame
            pendingSwitch = (sw == QLatin1Char('l') || sw == QLatin1Char('o') || sw == QLatin1Char('t')) ? sw : QChar();
            continue;
        }
        const QString argument = t.hasCaptured(2) ? t.captured(2) : t.captured(3);
        if (pendingSwitch == QLatin1Char('l'))
            place = argument;
        else if (pendingSwitch.isNull() && address.isEmpty())
            address = argument;
        pendingSwitch = QChar();
    }
    if (!place.isEmpty())
        return address + QLatin1Char('#') + place;
    return address;
}

QString markerLabel(MarkerKind kind)
{
    switch (kind) {
    case MarkerKind::Footnote:
        return QStringLiteral("footnote");
    case MarkerKind::Endnote:
        return QStringLiteral("endnote");
    case MarkerKind::Comment:
        return QStringLiteral("comment");
    case MarkerKind::Header:
        return QStringLiteral("header");
    case MarkerKind::Footer:
        return QStringLiteral("footer");
    case MarkerKind::TextBox:
        return QStringLiteral("text box");
    case MarkerKind::Shape:
        return QStringLiteral("shape");
    case MarkerKind::Bookmark:
        return QStringLiteral("bookmark");
    case MarkerKind::Field:
        return QStringLiteral("field");
    case MarkerKind::IndexEntry:
        return QStringLiteral("index");
    case MarkerKind::Hidden:
    case MarkerKind::Deleted:
        return QString();
    case MarkerKind::Other:
        break;
    }
    return QStringLiteral("kept");
}

} // namespace qel
