/*
 * Maps RTF font character sets to code pages and back, tells which bytes lead two-byte characters,
 * and converts bytes and characters through Qt converters. codecName turns a page number into the
 * converter name that Qt is asked for. CodePages::decoder and encoder make one stateless converter
 * per page on first use and keep it. They also keep a null entry for a page Qt does not know, so
 * its name is built and tried only once. decode and encode use the Windows-1252 routines for page
 * 1252, and decode also uses them when a page has no converter.
 */
#include "platform/richtext/RtfCodePages.h"

#include "platform/core/TextCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace qel {

namespace {

constexpr int Shift_JIS = 932;
constexpr int Gbk = 936;
constexpr int Korean = 949;
constexpr int Big5 = 950;
constexpr int Johab = 1361;

// Names under which Qt (through ICU) knows the code pages that documents name; others are tried by pattern.
QString codecName(int codePage)
{
    switch (codePage) {
    case CodePage::MacRoman:
        return QStringLiteral("macintosh");
    case 10006:
        return QStringLiteral("x-mac-greek");
    case 10007:
        return QStringLiteral("x-mac-cyrillic");
    case 10029:
        return QStringLiteral("x-mac-centraleurroman");
    case 10081:
        return QStringLiteral("x-mac-turkish");
    case Gbk:
        return QStringLiteral("GBK");
    case 874:
    case Shift_JIS:
    case Korean:
    case Big5:
        // Windows' own pages, not IBM's of the same number: IBM's 932 lacks the NEC rows (①, Ⅰ, ㈱), its 949 the
        // Hangul Windows added, its 874 and 950 the euro sign and quotes, which a reader then takes for U+FFFD
        return QStringLiteral("windows-%1").arg(codePage);
    case 65001:
        return QStringLiteral("UTF-8");
    default:
        break;
    }
    // Pages below 1000 that the switch does not name take IBM names, and the rest take Windows
    // names: 437 gives "IBM437", and 1251 gives "windows-1251".
    if (codePage < 1000)
        return QStringLiteral("IBM%1").arg(codePage);
    return QStringLiteral("windows-%1").arg(codePage);
}

} // namespace

// Any charset not listed, Charset::Default among them, gives back the document's page unchanged.
// Symbol is read as Windows-1252, like Ansi.
int codePageOfCharset(int charset, int documentCodePage)
{
    switch (charset) {
    case Charset::Ansi:
    case Charset::Symbol:
        return CodePage::Windows1252;
    case 77:
        return CodePage::MacRoman;
    case 85:
        return 10006;
    case 86:
        return 10081;
    case 88:
        return 10029;
    case 89:
        return 10007;
    case 128:
        return Shift_JIS;
    case 129:
        return Korean;
    case 130:
        return Johab;
    case 134:
        return Gbk;
    case 136:
        return Big5;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
    case 181:
        return 1255;
    case 178:
    case 179:
    case 180:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return CodePage::Dos437;
    case 255:
        return CodePage::Dos850;
    default:
        return documentCodePage;
    }
}

// The reverse of codePageOfCharset, by a linear scan over 18 pairs. Where several charsets share a
// page (177 and 181 for 1255; 178 to 180 for 1256), only the one listed here is given. The Mac
// pages other than MacRoman have no entry, so they give -1.
int charsetOfCodePage(int codePage)
{
    static const std::pair<int, int> charsets[] = {
        {CodePage::Windows1252, Charset::Ansi}, {1250, 238}, {1251, 204}, {1253, 161}, {1254, 162},
        {1255, 177}, {1256, 178}, {1257, 186}, {1258, 163}, {874, 222}, {Shift_JIS, 128}, {Gbk, 134},
        {Korean, 129}, {Big5, 136}, {Johab, 130}, {CodePage::Dos437, 254}, {CodePage::Dos850, 255},
        {CodePage::MacRoman, 77},
    };
    for (const auto &[page, charset] : charsets) {
        if (page == codePage)
            return charset;
    }
    return -1;
}

// Only the five double-byte pages have lead bytes; in every other page each byte stands alone, so
// CodePageRun never waits for a trail byte there. In Shift_JIS, for example, 0x82 leads and 0xA0
// does not.
bool isLeadByte(int codePage, unsigned char byte)
{
    switch (codePage) {
    case Shift_JIS:
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case Gbk:
    case Korean:
    case Big5:
        return byte >= 0x81 && byte <= 0xFE;
    case Johab:
        return (byte >= 0x84 && byte <= 0xD3) || (byte >= 0xD8 && byte <= 0xF9);
    default:
        return false;
    }
}

// Characters below 0x100 are their own byte. A higher one counts only when toWindows1252 turns it
// into exactly one byte other than '?', the mark of a character that page lacks.
int inputByte(char16_t c)
{
    if (c < 0x80)
        return c;
    if (c <= 0xFF)
        return c; // Latin-1, or a byte without a Windows-1252 character
    const QByteArray bytes = toWindows1252(QString(QChar(c)));
    return bytes.size() == 1 && bytes[0] != '?' ? static_cast<unsigned char>(bytes[0]) : -1;
}

CodePages::CodePages() = default;
CodePages::~CodePages() = default;

QStringDecoder *CodePages::decoder(int codePage)
{
    // A null entry found here means the page is known to have no converter; callers fall back or
    // fail on null.
    auto found = m_decoders.find(codePage);
    if (found != m_decoders.end())
        return found->second.get();
    auto made = std::make_unique<QStringDecoder>(codecName(codePage).toLatin1().constData(),
                                                 QStringConverter::Flag::Stateless);
    if (!made->isValid())
        made.reset();
    return m_decoders.emplace(codePage, std::move(made)).first->second.get();
}

QStringEncoder *CodePages::encoder(int codePage)
{
    // Cached the same way as decoder(), null entries included.
    auto found = m_encoders.find(codePage);
    if (found != m_encoders.end())
        return found->second.get();
    auto made = std::make_unique<QStringEncoder>(codecName(codePage).toLatin1().constData(),
                                                 QStringConverter::Flag::Stateless);
    if (!made->isValid())
        made.reset();
    return m_encoders.emplace(codePage, std::move(made)).first->second.get();
}

// Bytes of a page without a converter are read as Windows-1252 rather than dropped.
QString CodePages::decode(int codePage, const QByteArray &bytes)
{
    if (codePage == CodePage::Windows1252)
        return fromWindows1252(bytes);
    QStringDecoder *const d = decoder(codePage);
    if (!d)
        return fromWindows1252(bytes);
    return d->decode(bytes);
}

QByteArray CodePages::encode(int codePage, QStringView character)
{
    // The '?' in the bytes is taken as failure, unless the character asked for is itself '?'.
    if (codePage == CodePage::Windows1252) {
        const QByteArray bytes = toWindows1252(character.toString());
        return bytes.contains('?') && !character.contains(QLatin1Char('?')) ? QByteArray() : bytes;
    }
    QStringEncoder *const e = encoder(codePage);
    if (!e)
        return QByteArray();
    const QByteArray bytes = e->encode(character);
    // resetState clears the error, so the cached encoder still works for the next character.
    if (e->hasError()) {
        e->resetState();
        return QByteArray();
    }
    // an encoder that has no such character writes a substitute; only a faithful one counts
    if (decode(codePage, bytes) != character)
        return QByteArray();
    return bytes;
}

} // namespace qel
