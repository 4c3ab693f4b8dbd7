#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>
#include <vector>

namespace qel {

// The bytes of a file, read in parts as a reading reaches them, so that a long file is not held whole beside the
// document read from it: the parts behind the reading are let go, and read again should the reading go back to one.
// The size is the file's when it was opened; bytes the file no longer has read as blanks.
class RtfFileBytes final
{
public:
    // An open file; its reading starts at its beginning.
    explicit RtfFileBytes(std::unique_ptr<QFile> file);
    RtfFileBytes(const RtfFileBytes &) = delete;
    RtfFileBytes &operator=(const RtfFileBytes &) = delete;

    qsizetype size() const { return m_size; }
    unsigned char at(qsizetype i) const
    {
        const auto part = static_cast<std::size_t>(i >> PartBits);
        if (m_parts[part].isEmpty())
            load(part);
        return static_cast<unsigned char>(m_parts[part].at(i & PartMask));
    }
    QByteArray mid(qsizetype from, qsizetype length) const;
    // Lets go of the parts that lie wholly before the position.
    void releaseBefore(qsizetype position);

private:
    static constexpr int PartBits = 18; // 256 KiB a part
    static constexpr qsizetype PartMask = (qsizetype(1) << PartBits) - 1;

    void load(std::size_t part) const;

    const std::unique_ptr<QFile> m_file;
    const qsizetype m_size;
    mutable std::vector<QByteArray> m_parts;
};

} // namespace qel
