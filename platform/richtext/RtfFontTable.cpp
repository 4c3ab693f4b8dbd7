#include "platform/richtext/RtfFontTable.h"

#include "platform/richtext/RichTextFormats.h"
#include "platform/richtext/RtfFormatMap.h"

#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>

namespace qel {

namespace {

// Between a font's name, its kind and its alternative in the text the root frame keeps.
constexpr QChar FontHintSeparator(0x1C);

} // namespace

void RtfFontTable::beginTable()
{
    m_entry = Font();
    m_entryNumber = -1;
}

void RtfFontTable::word(QLatin1String name, bool hasParam, int param)
{
    if (name == QLatin1String("f")) {
        endEntry();
        m_entryNumber = param;
        m_entry = Font();
    } else if (name == QLatin1String("fcharset") && hasParam) {
        m_entry.charset = std::clamp(param, 0, 255);
    } else if (name == QLatin1String("cpg") && hasParam) {
        m_entry.cpg = std::clamp(param, 0, 65535);
    } else {
        for (const auto &[kind, word] : FontFamilyWords) {
            if (name == QLatin1String(word))
                m_entry.kind = kind;
        }
    }
}

void RtfFontTable::endEntry()
{
    // a name is taken without control characters and surrounding blanks
    QString name;
    for (const QChar c : std::as_const(m_entry.name)) {
        if (c.unicode() >= 0x20)
            name += c;
    }
    name = name.trimmed();
    if (m_entryNumber >= 0 && !m_fonts.contains(m_entryNumber) && !name.isEmpty()) {
        Font font = m_entry;
        font.name = name;
        font.alternative = font.alternative.trimmed();
        m_fonts.insert(m_entryNumber, font);
        const FontHints hints {font.alternative, font.kind};
        if (hints != FontHints() && !m_hints.contains(name))
            m_hints.insert(name, hints);
        setFontHints(name, hints);
    }
    m_entry.name.clear();
    m_entry.alternative.clear();
}

int RtfFontTable::codePageOf(const Font &font) const
{
    if (font.cpg > 0)
        return font.cpg;
    return codePageOfCharset(font.charset < 0 ? Charset::Default : font.charset, m_documentCodePage);
}

int RtfFontTable::codePage(int number) const
{
    const auto found = m_fonts.constFind(number);
    return found != m_fonts.cend() ? codePageOf(*found) : m_documentCodePage;
}

QString RtfFontTable::name(int number) const
{
    const auto found = m_fonts.constFind(number);
    if (found != m_fonts.cend() && !found->name.isEmpty())
        return found->name;
    const auto fallback = m_fonts.constFind(m_defaultFont);
    if (fallback != m_fonts.cend() && !fallback->name.isEmpty())
        return fallback->name;
    return defaultFontName();
}

int RtfFontTable::charset(int number) const
{
    auto found = m_fonts.constFind(number);
    if (found == m_fonts.cend() || found->name.isEmpty())
        found = m_fonts.constFind(m_defaultFont);
    if (found == m_fonts.cend())
        return -1;
    // a code page named with the font is kept as the character set that has it
    const int charset
        = found->cpg > 0 && charsetOfCodePage(found->cpg) >= 0 ? charsetOfCodePage(found->cpg) : found->charset;
    return charset == usualCharset(found->name) ? -1 : charset;
}

std::pair<QString, int> RtfFontTable::keptFont(int number) const
{
    const auto found = m_fonts.constFind(number);
    if (found == m_fonts.cend()) {
        // the default font stands in, but the bytes are in the document's code page, as in the text: read
        // otherwise, a kept group would not hold the characters the text around it shows
        const auto fallback = m_fonts.constFind(m_defaultFont);
        if (fallback == m_fonts.cend())
            return {fontKey(QString::fromLatin1(DefaultFontName), -1), m_documentCodePage};
        return {fontKey(fallback->name, fallback->charset), m_documentCodePage};
    }
    return {fontKey(found->name.isEmpty() ? QString::fromLatin1(DefaultFontName) : found->name, found->charset),
        codePageOf(*found)};
}

QHash<QString, FontHints> documentFontHints(const QTextDocument &document)
{
    return fontHintsOf(document.rootFrame()->frameFormat().property(RtfProp::FontTableHints).toStringList());
}

QHash<QString, FontHints> fontHintsOf(const QStringList &kept)
{
    QHash<QString, FontHints> hints;
    for (const QString &entry : kept) {
        const QStringList parts = entry.split(FontHintSeparator);
        if (parts.size() != 3)
            continue;
        bool ok = false;
        const int kind = parts[1].toInt(&ok);
        if (!ok || kind < 0 || kind > static_cast<int>(FontKind::Bidi))
            continue;
        hints.insert(parts[0], {parts[2], static_cast<FontKind>(kind)});
    }
    return hints;
}

QStringList fontHintsText(const QHash<QString, FontHints> &hints)
{
    QStringList text;
    for (auto it = hints.cbegin(); it != hints.cend(); ++it)
        text.append(it.key() + FontHintSeparator + QString::number(static_cast<int>(it->kind)) + FontHintSeparator
            + it->alternative);
    // in one order, so that the same hints make the same root format
    text.sort();
    return text;
}

} // namespace qel
