/*
 * Serves byte ranges of a file from parts of 2^PartBits bytes loaded on demand into m_parts, where
 * an empty entry means not loaded. Both mid and at load the parts they touch, and releaseBefore
 * empties the parts a reading has passed.
 */
#include "platform/richtext/RtfFileBytes.h"

#include <algorithm>

namespace qel {

RtfFileBytes::RtfFileBytes(std::unique_ptr<QFile> file)
    : m_file(std::move(file))
    , m_size(m_file->size())
    , m_parts(static_cast<std::size_t>((m_size + PartMask) >> PartBits))
{
}

QByteArray RtfFileBytes::mid(qsizetype from, qsizetype length) const
{
    from = std::clamp<qsizetype>(from, 0, m_size);
    // The length is cut to what remains after from, so the loop never asks for a part past the
    // end.
    length = std::clamp<qsizetype>(length, 0, m_size - from);
    QByteArray bytes;
    bytes.reserve(length);
    while (length > 0) {
        const auto part = static_cast<std::size_t>(from >> PartBits);
        if (m_parts[part].isEmpty())
            load(part);
        const qsizetype offset = from & PartMask;
        // The count stops at the end of the part, so a range that spans parts takes its rest from
        // the next part on the next pass.
        const qsizetype count = std::min(length, m_parts[part].size() - offset);
        bytes.append(m_parts[part].constData() + offset, count);
        from += count;
        length -= count;
    }
    return bytes;
}

void RtfFileBytes::releaseBefore(qsizetype position)
{
    const auto parts = static_cast<std::size_t>(std::clamp<qsizetype>(position, 0, m_size) >> PartBits);
    for (std::size_t part = 0; part < parts; ++part)
        m_parts[part] = QByteArray();
}

void RtfFileBytes::load(std::size_t part) const
{
    const qsizetype start = qsizetype(part) << PartBits;
    // Only the last part is shorter than a full one; it holds m_size - start bytes.
    const qsizetype length = std::min(PartMask + 1, m_size - start);
    QByteArray bytes;
    if (m_file->seek(start))
        bytes = m_file->read(length);
    // a file cut short meanwhile reads as blanks where its bytes are gone
    if (bytes.size() < length)
        bytes.append(length - bytes.size(), ' ');
    m_parts[part] = std::move(bytes);
}

} // namespace qel
