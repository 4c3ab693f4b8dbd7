/*
 * Turns the document body into RTF bytes: text coded in its font's code page, character-format
 * words, pictures, and font and colour numbers handed out on first use. Every output path appends
 * to m_body through put, word, literal, raw, pard or rawHex, which keep m_needDelimiter telling
 * whether the last thing written was a control word that a following literal must be parted from
 * by a space. writeCharDelta compares the next character state with m_char and writes only what
 * differs, or every set property on a first run or after a style. m_fonts and m_colors keep the
 * order in which fontIndex and colorIndex first saw each key, for the tables. handOnBody passes
 * m_body to the sink in parts once it is large enough.
 */
#include "platform/core/VbRound.h"
#include "platform/richtext/RtfDocumentWriter.h"

#include <QBuffer>
#include <QImage>
#include <QUrl>

// The body as bytes: text in its fonts' code pages, character words, pictures, and the font and colour numbers.

namespace qel {

RtfTextCoding RtfDocumentWriter::codingOf(const QString &font, int charset, RtfBeyondAscii beyondAscii)
{
    // A negative charset means none was given, so the font's usual one is taken.
    const int set = charset < 0 ? usualCharset(font) : charset;
    RtfTextCoding coding;
    coding.beyondAscii = beyondAscii;
    // text in symbol fonts is written as bytes of Windows-1252, as the fonts' glyphs are numbered
    coding.codePage = codePageOfCharset(set, CodePage::Windows1252);
    // The coding points at the writer's own set of code pages rather than holding one.
    coding.codePages = &m_codePages;
    coding.symbolFont = set == Charset::Symbol;
    // a character set without a code page of its own (the default one, \fcharset1, among them) leaves the code
    // page to each reader, and other readers take its bytes for no character: the characters beyond ASCII go as
    // \uN, with their bytes in the document's code page for readers that do not know \uN
    if (coding.beyondAscii == RtfBeyondAscii::Bytes && codePageOfCharset(set, -1) < 0)
        coding.beyondAscii = RtfBeyondAscii::UnicodeAndBytes;
    return coding;
}

QString RtfDocumentWriter::escapeFontName(const QString &name, int charset)
{
    RtfTextCoding coding = codingOf(name, charset, RtfBeyondAscii::Bytes);
    coding.symbolFont = false; // a name is text, not glyphs
    coding.tableEntry = true;
    const QString out = rtfText(name, coding);
    // A name that escapes to nothing falls back to DefaultFontName, so the table never gets an
    // empty entry.
    return out.isEmpty() ? QString::fromLatin1(DefaultFontName) : out;
}

int RtfDocumentWriter::fontIndex(const QString &key)
{
    // A key seen before keeps its number; a new one is appended and numbered by its position from
    // 0, so the third distinct key gets 2.
    const auto found = m_fontIndex.constFind(key);
    if (found != m_fontIndex.cend())
        return *found;
    m_fonts.append(key);
    m_fontIndex.insert(key, static_cast<int>(m_fonts.size() - 1));
    return static_cast<int>(m_fonts.size() - 1);
}

int RtfDocumentWriter::colorIndex(QRgb color)
{
    // Alpha is dropped, so colours that differ only in it share one entry.
    color = qRgb(qRed(color), qGreen(color), qBlue(color));
    const auto found = m_colorIndex.constFind(color);
    if (found != m_colorIndex.cend())
        return *found;
    m_colors.append(color);
    // Colour numbers start at 1: the first colour gets 1, and 0 stays the automatic colour that
    // \cf0 below names.
    m_colorIndex.insert(color, static_cast<int>(m_colors.size()));
    return static_cast<int>(m_colors.size());
}

QString RtfDocumentWriter::placed(const KeptRtf &kept)
{
    // The kept text's fonts and colours are numbered through this writer's fontIndex and
    // colorIndex, so they land in the same tables as the rest of the body.
    return placedKept(
        kept, [this](const QString &key) { return fontIndex(key); }, [this](QRgb color) { return colorIndex(color); });
}

void RtfDocumentWriter::put(QStringView text)
{
    // The body grows once and each UTF-16 unit is then written in place as one byte.
    const qsizetype at = m_body.size();
    m_body.resize(at + text.size());
    char *out = m_body.data() + at;
    for (const QChar c : text)
        *out++ = static_cast<char>(c.unicode());
}

void RtfDocumentWriter::word(QStringView text)
{
    // A control word just written needs a space before any literal text that follows.
    put(text);
    m_needDelimiter = true;
}

void RtfDocumentWriter::literal(QStringView text)
{
    // For example, "\b" followed by "x" comes out as "\b x"; after raw text no space is added.
    if (m_needDelimiter) {
        m_body += ' ';
        m_needDelimiter = false;
    }
    put(text);
}

void RtfDocumentWriter::pard(const QString &props)
{
    m_body += "\\pard";
    put(props);
    // Properties ending in a closed group are already delimited, so no space is needed after them.
    m_needDelimiter = !props.endsWith(QLatin1Char('}'));
}

void RtfDocumentWriter::raw(QStringView text)
{
    put(text);
    m_needDelimiter = false;
}

void RtfDocumentWriter::rawHex(int value)
{
    static constexpr char Digits[] = "0123456789abcdef";
    // The low byte goes out as \'hh in lower-case hex, e.g. 0xE9 as \'e9; its fixed length needs
    // no delimiter.
    const char text[] = {'\\', '\'', Digits[(value >> 4) & 0xF], Digits[value & 0xF]};
    m_body.append(text, sizeof text);
    m_needDelimiter = false;
}

void RtfDocumentWriter::setFallbackCount(int count)
{
    if (m_uc == count)
        return;
    word(QStringLiteral("\\uc%1").arg(count));
    m_uc = count;
}

void RtfDocumentWriter::writeText(const QString &text, const RtfCharState &state)
{
    RtfTextCoding coding = codingOf(state.font, state.charset, RtfBeyondAscii::Bytes);
    if (coding.codePage != CodePage::Windows1252)
        coding.beyondAscii = RtfBeyondAscii::UnicodeAndBytes;
    coding.paragraphText = true;
    BodyText out {*this};
    writeRtfText(text, coding, out);
    // Whatever count the text used, the run leaves the fallback count at 1.
    setFallbackCount(1);
}

void RtfDocumentWriter::writeCharDelta(const RtfCharState &next)
{
    const int style = writtenCharStyle(next);
    // Without a previous run there is no style to compare, so before is -1.
    const int before = m_haveChar ? writtenCharStyle(m_char) : -1;
    // The request for a full format, set elsewhere when a paragraph style reset the characters, is
    // taken once and cleared.
    bool complete = std::exchange(m_completeChar, false);
    // Leaving a style needs \plain, which resets every property, so all set ones must then be
    // written again.
    if (before >= 0 && style != before) {
        word(QStringLiteral("\\plain"));
        complete = true;
    }
    if (style >= 0 && (style != before || complete)) {
        m_charStylesUsed.insert(style);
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
        // A property turned off is written with a 0, as \b0.
        if (writes(now != was, now))
            word(QLatin1String(name) + (now ? QString() : QStringLiteral("0")));
    };
    toggle(next.bold, cur.bold, "\\b");
    toggle(next.italic, cur.italic, "\\i");
    if (writes(next.underline != cur.underline, next.underline != UnderlineKind::None))
        word(underlineWord(next.underline));
    toggle(next.strike, cur.strike, "\\strike");
    if (writes(next.vpos != cur.vpos, next.vpos != VerticalPos::Normal)) {
        word(next.vpos == VerticalPos::Super    ? QStringLiteral("\\super")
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

void RtfDocumentWriter::writePicture(const QTextImageFormat &image)
{
    const QVariant verbatim = image.property(RtfProp::Verbatim);
    // A picture kept as read is written back unchanged.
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
    // Any kind other than JPEG is written as PNG.
    if (kind != QLatin1String("jpegblip"))
        kind = QStringLiteral("pngblip");
    // Without a kept goal size, the layout size is turned into twips.
    const int goalWidth = image.hasProperty(RtfProp::PictGoalWidth) ? image.intProperty(RtfProp::PictGoalWidth)
                                                                    : vbRound(image.width() * TwipsPerLayoutPixel);
    const int goalHeight = image.hasProperty(RtfProp::PictGoalHeight) ? image.intProperty(RtfProp::PictGoalHeight)
                                                                      : vbRound(image.height() * TwipsPerLayoutPixel);
    m_body += "{\\pict";
    put(image.stringProperty(RtfProp::PictGroups));
    // The trailing space ends the last control word before the hex data.
    put(QStringLiteral("\\%1\\picw%2\\pich%3\\picwgoal%4\\pichgoal%5 ")
            .arg(kind)
            .arg(width)
            .arg(height)
            .arg(goalWidth)
            .arg(goalHeight));
    m_body += data.toHex();
    raw(QStringLiteral("}"));
}

void RtfDocumentWriter::handOnBody()
{
    // Without a sink, or below SinkPartBytes, the body keeps collecting.
    if (!m_sink || m_body.size() < SinkPartBytes)
        return;
    // Once a hand-over fails the sink is not called again, though later parts are still dropped
    // from the body.
    m_sinkFailed = m_sinkFailed || !(*m_sink)(m_body);
    m_body.resize(0); // keeps its room for the next part
}

} // namespace qel
