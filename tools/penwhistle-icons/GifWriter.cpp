/*
 * Turns an image into a one-frame GIF89a file. gifOf maps every pixel to an index into a palette
 * that it builds in scan order, keeping index 0 for fully transparent pixels. It then writes the
 * header, the 256-entry colour table, a graphic control block that names index 0 as transparent,
 * and the image descriptor. compress turns the index list into LZW codes through BitWriter, and
 * gifOf cuts the packed bytes into sub-blocks, each led by its length.
 */
#include "tools/penwhistle-icons/GifWriter.h"

#include <QHash>
#include <QImage>
#include <QList>

namespace penwhistle::tools {

namespace {

// The colour table is always written with 256 entries, and index 0 is taken, so at most 255 real
// colours fit.
constexpr int PaletteSize = 256;
constexpr int TransparentIndex = 0;
// Each index fits in 8 bits, so LZW codes start 9 bits wide: 256 is clear, 257 is end and 258 is
// the first table entry.
constexpr int MinCodeSize = 8;
constexpr int MaxCode = 4095;
constexpr int SubBlockSize = 255;

// Variable-width codes, least significant bit first, as GIF packs them.
class BitWriter
{
public:
    // New bits go in above the pending ones, and whole bytes leave from the bottom. Fewer than 8
    // bits stay pending between calls, so a 12-bit code needs at most 19 of the 32 bits. Example:
    // a 9-bit code on top of 3 pending bits makes 12; one byte goes out and 4 bits stay.
    void write(int code, int width)
    {
        m_pending |= std::uint32_t(code) << m_count;
        m_count += width;
        while (m_count >= 8) {
            m_bytes.append(char(m_pending & 0xFF));
            m_pending >>= 8;
            m_count -= 8;
        }
    }

    // The last partial byte goes out with its high bits zero.
    QByteArray finish()
    {
        if (m_count > 0)
            m_bytes.append(char(m_pending & 0xFF));
        m_pending = 0;
        m_count = 0;
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    std::uint32_t m_pending = 0;
    int m_count = 0;
};

// LZW: prefix is the code of the longest run so far that is in the table. When the run plus the
// next index is not in the table, prefix's code is written, that pair becomes a new entry, and the
// index starts a new run.
QByteArray compress(const QList<std::uint8_t> &indices)
{
    const int clear = 1 << MinCodeSize;
    const int end = clear + 1;
    BitWriter out;
    int width = MinCodeSize + 1;
    int next = end + 1;
    // A code fits in 12 bits and an index in 8, so prefix << 8 | index is unique for each pair.
    QHash<std::uint32_t, int> table; // prefix code << 8 | next index
    out.write(clear, width);
    // value(0) gives the first index, or 0 when the list is empty.
    int prefix = indices.value(0);
    for (qsizetype i = 1; i < indices.size(); ++i) {
        const std::uint8_t index = indices[i];
        const std::uint32_t key = std::uint32_t(prefix) << 8 | index;
        const auto found = table.constFind(key);
        if (found != table.constEnd()) {
            prefix = *found;
            continue;
        }
        out.write(prefix, width);
        // Example: at width 9, giving out code 512 raises the width to 10 for every later code;
        // the width stops at 12.
        if (next <= MaxCode) {
            table.insert(key, next);
            // the reader widens its codes once its table reaches the next power of two
            if (next == (1 << width) && width < 12)
                ++width;
            ++next;
        } else {
            // Once code 4095 is taken, the table is full: a clear code goes out at the current
            // width, and both sides restart at 9 bits and code 258.
            out.write(clear, width);
            table.clear();
            width = MinCodeSize + 1;
            next = end + 1;
        }
        prefix = index;
    }
    out.write(prefix, width);
    out.write(end, width);
    return out.finish();
}

// GIF stores 16-bit numbers low byte first.
void append16(QByteArray &bytes, int value)
{
    bytes.append(char(value & 0xFF));
    bytes.append(char((value >> 8) & 0xFF));
}

} // namespace

QByteArray gifOf(const QImage &source)
{
    // ARGB32 holds straight, not premultiplied, alpha, so partly transparent pixels keep the
    // colours they were drawn with.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    QList<QRgb> palette {0}; // index 0 is the transparent colour
    QHash<QRgb, int> indexOf;
    QList<std::uint8_t> indices;
    indices.reserve(qsizetype(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0) {
                indices.append(TransparentIndex);
                continue;
            }
            // Alpha is dropped, so one colour seen at two opacities shares a single entry.
            const QRgb opaque = qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
            auto found = indexOf.constFind(opaque);
            if (found == indexOf.constEnd()) {
                // Index 0 plus 255 colours fill the table; a 256th distinct colour ends with an
                // empty result.
                if (palette.size() == PaletteSize)
                    return QByteArray();
                found = indexOf.insert(opaque, int(palette.size()));
                palette.append(opaque);
            }
            indices.append(std::uint8_t(*found));
        }
    }
    // Unused entries are filled with black (0), so the table holds the 256 colours that the header
    // byte announces.
    palette.resize(PaletteSize);

    QByteArray gif("GIF89a");
    append16(gif, image.width());
    append16(gif, image.height());
    gif.append(char(0xF7)); // a global colour table of 256 entries, 8 bits a colour
    gif.append(char(TransparentIndex)); // background
    gif.append(char(0)); // no aspect ratio
    for (const QRgb colour : palette) {
        gif.append(char(qRed(colour)));
        gif.append(char(qGreen(colour)));
        gif.append(char(qBlue(colour)));
    }
    // graphic control: the transparent colour
    gif.append("\x21\xF9\x04\x01", 4);
    // The graphic control extension holds block size 4, flag 1 (a transparent index is given) and
    // delay 0, then the transparent index and a block terminator.
    append16(gif, 0);
    gif.append(char(TransparentIndex));
    gif.append(char(0));
    // the image, whole, not interlaced, on the global colours
    gif.append(char(0x2C));
    append16(gif, 0);
    append16(gif, 0);
    append16(gif, image.width());
    append16(gif, image.height());
    gif.append(char(0));
    gif.append(char(MinCodeSize));
    const QByteArray data = compress(indices);
    // Each sub-block holds up to 255 bytes: 600 bytes of data become blocks of 255, 255 and 90.
    for (qsizetype at = 0; at < data.size(); at += SubBlockSize) {
        const QByteArray block = data.mid(at, SubBlockSize);
        gif.append(char(block.size()));
        gif.append(block);
    }
    // A zero-length block ends the image data; 0x3B ends the file.
    gif.append(char(0));
    gif.append(char(0x3B));
    return gif;
}

} // namespace penwhistle::tools
