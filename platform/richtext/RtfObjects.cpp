/*
 * Builds and reads the RTF groups for pictures and for files embedded as package objects. On
 * writing, the file's Packager native data is wrapped in an OLE1 stream, hex-encoded into
 * \objdata, and a drawn file icon is added as the \result picture. On reading, the lexer finds the
 * \objclass and \objdata groups, their hex and \bin data become bytes, and the OLE1 stream and
 * then the native data are unwrapped back into a PackageFile. ObjectWriter and ObjectReader share
 * one little-endian layout, so each writing function has a reading function that walks the same
 * fields in the same order.
 */
#include "platform/richtext/RtfObjects.h"

#include "platform/core/TextCodec.h"
#include "platform/core/Twips.h"
#include "platform/richtext/RichTextFormats.h"
#include "platform/richtext/RtfLexer.h"
#include "platform/richtext/RtfReader.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QtEndian>

namespace qel {

namespace {

// OLE1 stream of an embedded object (what \objdata holds)
constexpr quint32 OleVersion = 0x00000501;
constexpr quint32 EmbeddedFormat = 2;
constexpr quint32 NoPresentation = 0;
const QByteArray PackageClass = QByteArrayLiteral("Package");
// the Packager's native data
constexpr quint16 PackageSignature = 2;
constexpr quint16 EmbeddedFileKind = 3;

// the icon a package shows
constexpr int IconSize = 32;
constexpr int IconLabelWidth = 160;
constexpr int IconMargin = 4;
constexpr int LabelPixels = 11;

// Appends little-endian fields to a byte array: ansiz is Windows-1252 text ending in a zero byte,
// sized is a 32-bit length followed by the bytes, and wide is a 32-bit count of UTF-16 units
// followed by the units. For example, sized("ab") gives 02 00 00 00 61 62.
class ObjectWriter
{
public:
    void u16(quint16 value) { put(qToLittleEndian(value)); }
    void u32(quint32 value) { put(qToLittleEndian(value)); }
    void bytes(const QByteArray &data) { m_out += data; }
    void ansiz(const QString &text) { m_out += toWindows1252(text) + '\0'; }
    void sized(const QByteArray &data)
    {
        u32(static_cast<quint32>(data.size()));
        m_out += data;
    }
    void wide(const QString &text)
    {
        u32(static_cast<quint32>(text.size()));
        for (const QChar c : text)
            u16(c.unicode());
    }
    const QByteArray &data() const { return m_out; }

private:
    // The value's bytes are copied as they lie in memory, so callers hand it over already in
    // little-endian order, as u16 and u32 do.
    template <typename T> void put(T value) { m_out.append(reinterpret_cast<const char *>(&value), sizeof value); }
    QByteArray m_out;
};

// Reads what ObjectWriter writes; every read past the end fails and leaves the reader failed.
class ObjectReader
{
public:
    explicit ObjectReader(const QByteArray &data)
        : m_data(data)
    {
    }
    bool ok() const { return m_ok; }
    bool atEnd() const { return m_pos >= m_data.size(); }
    quint16 u16() { return take<quint16>(); }
    quint32 u32() { return take<quint32>(); }
    QByteArray bytes(qsizetype count)
    {
        // Comparing against the bytes left, rather than adding count to m_pos, keeps a huge count
        // from overflowing. Once m_ok is false, every later read fails too.
        if (!m_ok || count < 0 || count > m_data.size() - m_pos) {
            m_ok = false;
            return {};
        }
        const QByteArray out = m_data.mid(m_pos, count);
        m_pos += count;
        return out;
    }
    QString ansiz()
    {
        // The text runs up to the next zero byte. Without one, the reader fails rather than taking
        // the rest of the data.
        const qsizetype end = m_data.indexOf('\0', m_pos);
        if (!m_ok || end < 0) {
            m_ok = false;
            return {};
        }
        const QString text = fromWindows1252(m_data.mid(m_pos, end - m_pos));
        m_pos = end + 1;
        return text;
    }
    QString wide()
    {
        const quint32 count = u32();
        // The count is widened before doubling so that a 32-bit count cannot overflow. If the
        // bytes are not there, raw is empty and the text comes back empty.
        const QByteArray raw = bytes(qsizetype(count) * 2);
        QString text;
        for (qsizetype i = 0; i + 1 < raw.size(); i += 2)
            text += QChar(qFromLittleEndian<quint16>(raw.constData() + i));
        return text;
    }

private:
    template <typename T> T take()
    {
        const QByteArray raw = bytes(sizeof(T));
        return m_ok ? qFromLittleEndian<T>(raw.constData()) : T {};
    }

    // Only a reference is held, so the array must outlive the reader.
    const QByteArray &m_data;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

// The layout is signature, name, source path, a zero word, kind, the source path again as a sized
// and terminated string, the sized data, and then source path, name and source path in UTF-16.
// packageFromNative reads it in the same order.
QByteArray packageNative(const PackageFile &file)
{
    ObjectWriter native;
    native.u16(PackageSignature);
    native.ansiz(file.name);
    native.ansiz(file.sourcePath);
    native.u16(0);
    native.u16(EmbeddedFileKind);
    native.sized(toWindows1252(file.sourcePath) + '\0');
    native.sized(file.data);
    // the names again in UTF-16, for names that Windows-1252 cannot hold
    native.wide(file.sourcePath);
    native.wide(file.name);
    native.wide(file.sourcePath);
    return native.data();
}

std::optional<PackageFile> packageFromNative(const QByteArray &data)
{
    ObjectReader in(data);
    if (in.u16() != PackageSignature)
        return std::nullopt;
    PackageFile file;
    file.name = in.ansiz();
    file.sourcePath = in.ansiz();
    // The 16-bit word after the names is read past without checking it.
    in.u16();
    if (in.u16() != EmbeddedFileKind)
        return std::nullopt;
    // The sized copy of the source path is skipped. Its length is read before the bytes, as the
    // inner call runs first.
    in.bytes(in.u32());
    file.data = in.bytes(in.u32());
    if (!in.ok())
        return std::nullopt;
    // The UTF-16 tail is optional: without it the Windows-1252 names stand. The UTF-16 names
    // replace them only if all three strings read fully. The first of the three, the source path,
    // is not used.
    if (!in.atEnd()) {
        in.wide();
        const QString name = in.wide();
        const QString source = in.wide();
        if (in.ok()) {
            file.name = name;
            file.sourcePath = source;
        }
    }
    return file;
}

// The stream is version, format, the sized class name with its terminator, zero-length topic and
// item names, the sized native data, then a version and a no-presentation marker.
QByteArray oleStream(const QByteArray &native)
{
    ObjectWriter ole;
    ole.u32(OleVersion);
    ole.u32(EmbeddedFormat);
    ole.sized(PackageClass + '\0');
    ole.u32(0); // no topic name
    ole.u32(0); // no item name
    ole.sized(native);
    ole.u32(OleVersion);
    ole.u32(NoPresentation);
    return ole.data();
}

std::optional<QByteArray> nativeOfOleStream(const QByteArray &stream)
{
    ObjectReader in(stream);
    // The leading version is read past without checking it.
    in.u32();
    if (in.u32() != EmbeddedFormat)
        return std::nullopt;
    const QByteArray className = in.bytes(in.u32());
    // The class must be "Package" followed by at most one byte. "Package\0" (8 bytes) passes;
    // "Packager\0" (9 bytes) fails.
    if (!className.startsWith(PackageClass) || className.size() > PackageClass.size() + 1)
        return std::nullopt;
    // The topic and item names are skipped whatever their length.
    in.bytes(in.u32());
    in.bytes(in.u32());
    const QByteArray native = in.bytes(in.u32());
    if (!in.ok())
        return std::nullopt;
    return native;
}

// What the group that a control word of the object stands in holds after the word ("\\objdata" gives the
// object's data), read by the lexer so that binary data are never taken for words or braces; nothing where the
// object has no such word.
std::optional<QString> contentAfterWord(const QString &group, QLatin1StringView word)
{
    RtfLexer lexer {RtfInput(QStringView(group))};
    for (RtfToken t = lexer.next(); t.kind != RtfToken::Kind::End; t = lexer.next()) {
        if (t.kind != RtfToken::Kind::Word || t.name() != word)
            continue;
        const qsizetype from = lexer.position();
        // Depth starts at 1 for the group the word stands in. Nested braces raise and lower it, so
        // the content ends at the brace that closes that group. If that brace never comes, the
        // content is the rest of the text. Only the word's first occurrence is used.
        int depth = 1;
        for (RtfToken c = lexer.next(); c.kind != RtfToken::Kind::End; c = lexer.next()) {
            depth += c.kind == RtfToken::Kind::Open ? 1 : c.kind == RtfToken::Kind::Close ? -1 : 0;
            if (depth == 0)
                return group.mid(from, c.start - from);
        }
        return group.mid(from);
    }
    return std::nullopt;
}

// The bytes of an object's data: hexadecimal digits (blanks and line ends between them passed over) and \binN data.
QByteArray dataBytes(const QString &content)
{
    QByteArray hex;
    QByteArray bytes;
    RtfLexer lexer {RtfInput(QStringView(content))};
    for (RtfToken t = lexer.next(); t.kind != RtfToken::Kind::End; t = lexer.next()) {
        // Hex digits are gathered across tokens, so blanks and line ends between them drop out.
        if (t.kind == RtfToken::Kind::Text && RtfLexer::hexValue(t.c) >= 0) {
            hex += char(t.c.unicode());
        } else if (t.kind == RtfToken::Kind::Bin) {
            // An odd digit left before a \bin is dropped. For example, "4a5" followed by \bin
            // gives the byte 4A and loses the 5. Each character of the \bin data is then taken as
            // one byte.
            if (hex.size() % 2 != 0)
                hex.chop(1);
            bytes += QByteArray::fromHex(std::exchange(hex, QByteArray()));
            bytes += content.mid(t.dataStart, t.dataSize).toLatin1();
        }
    }
    if (hex.size() % 2 != 0)
        hex.chop(1);
    return bytes + QByteArray::fromHex(hex);
}

// A page with a folded corner above the file's name.
QImage packageIcon(const QString &name)
{
    QFont font;
    font.setPixelSize(LabelPixels);
    const QFontMetrics metrics(font);
    const QString label = metrics.elidedText(name, Qt::ElideMiddle, IconLabelWidth);
    // The image is as wide as the wider of the icon and the elided label (the label is at most 160
    // pixels), plus a margin on each side. A 100-pixel label gives a width of 108. The height
    // stacks margin, icon, margin, one text line and margin.
    const int width = std::max(IconSize, metrics.horizontalAdvance(label)) + 2 * IconMargin;
    const int height = IconMargin + IconSize + IconMargin + metrics.height() + IconMargin;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const int left = (width - IconSize) / 2;
    // The page's top-right corner is cut by a quarter of the icon (8 pixels) and the fold is drawn
    // over it. The half-pixel offsets put the 1-pixel lines on pixel centres.
    const int fold = IconSize / 4;
    const QPointF page[] = {{left + 4.5, IconMargin + 0.5}, {left + IconSize - 4.5 - fold, IconMargin + 0.5},
        {left + IconSize - 4.5, IconMargin + 0.5 + fold}, {left + IconSize - 4.5, IconMargin + IconSize - 0.5},
        {left + 4.5, IconMargin + IconSize - 0.5}};
    painter.setPen(QPen(QColor(64, 64, 64), 1));
    painter.setBrush(Qt::white);
    painter.drawPolygon(page, 5);
    painter.drawPolyline(QPolygonF({{left + IconSize - 4.5 - fold, IconMargin + 0.5},
        {left + IconSize - 4.5 - fold, IconMargin + 0.5 + fold}, {left + IconSize - 4.5, IconMargin + 0.5 + fold}}));
    painter.setPen(QPen(QColor(70, 110, 180), 2));
    for (int line = 0; line < 4; ++line) {
        // Four blue lines, 4 pixels apart, stand for text on the page.
        const qreal y = IconMargin + 12.5 + line * 4;
        painter.drawLine(QPointF(left + 9, y), QPointF(left + IconSize - 9, y));
    }
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The label's box starts after the top margin, the icon and the margin under it, so it sits
    // under the page.
    painter.drawText(QRect(0, IconMargin * 2 + IconSize, width, metrics.height()), Qt::AlignHCenter, label);
    return image;
}

} // namespace

QString pictureGroup(const QByteArray &data, PictureKind kind, QSize pixels)
{
    // The goal size is the pixel size times TwipsPerPixel, and the picture's bytes go in as hex.
    return QStringLiteral("{\\pict\\%1\\picw%2\\pich%3\\picwgoal%4\\pichgoal%5 %6}")
        .arg(kind == PictureKind::Jpeg ? QStringLiteral("jpegblip") : QStringLiteral("pngblip"))
        .arg(pixels.width())
        .arg(pixels.height())
        .arg(pixels.width() * TwipsPerPixel)
        .arg(pixels.height() * TwipsPerPixel)
        .arg(QString::fromLatin1(data.toHex()));
}

QString pngPictureGroup(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return pictureGroup(png, PictureKind::Png, image.size());
}

QString packageObjectGroup(const PackageFile &file)
{
    const QImage icon = packageIcon(file.name);
    // \objw and \objh are the icon's size in twips, so the object takes the size of its result
    // picture.
    return QStringLiteral("{\\object\\objemb\\objw%1\\objh%2{\\*\\objclass Package}{\\*\\objdata %3}{\\result%4}}")
        .arg(icon.width() * TwipsPerPixel)
        .arg(icon.height() * TwipsPerPixel)
        .arg(QString::fromLatin1(oleStream(packageNative(file)).toHex()))
        .arg(pngPictureGroup(icon));
}

std::optional<PackageFile> packageOf(const QString &objectGroup)
{
    const std::optional<QString> className = contentAfterWord(objectGroup, QLatin1StringView("objclass"));
    // After trimming, the class text must be exactly "Package". Any failing step below also gives
    // nothing.
    if (!className || className->trimmed() != QLatin1String(PackageClass))
        return std::nullopt;
    const std::optional<QString> data = contentAfterWord(objectGroup, QLatin1StringView("objdata"));
    if (!data)
        return std::nullopt;
    const auto native = nativeOfOleStream(dataBytes(*data));
    return native ? packageFromNative(*native) : std::nullopt;
}

std::optional<ShownPicture> objectResultPicture(const QString &objectGroup)
{
    const std::optional<QString> result = contentAfterWord(objectGroup, QLatin1StringView("result"));
    if (!result)
        return std::nullopt;
    // the result is read as a document of its own: its first picture is what the object shows
    QTextDocument scratch;
    // The result is wrapped in an \rtf1 group so that RtfReader reads it as a whole document,
    // whose images are held as resources named by the picture format's name.
    RtfReader::read(QStringLiteral("{\\rtf1 ") + *result + u'}', scratch);
    for (QTextBlock block = scratch.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // Only image fragments the RTF reader marked with a picture kind count. The first one
            // decides: if its resource is no image, nothing is returned and later pictures are not
            // tried.
            if (!format.isImageFormat() || !format.hasProperty(RtfProp::PictKind))
                continue;
            const QTextImageFormat picture = format.toImageFormat();
            const QImage image = scratch.resource(QTextDocument::ImageResource, QUrl(picture.name())).value<QImage>();
            if (image.isNull())
                return std::nullopt;
            return ShownPicture {image,
                QSize(picture.intProperty(RtfProp::PictGoalWidth), picture.intProperty(RtfProp::PictGoalHeight))};
        }
    }
    return std::nullopt;
}

} // namespace qel
