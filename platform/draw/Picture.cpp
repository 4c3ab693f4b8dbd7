/*
 * Builds Pictures from icons, bitmaps, files or QVariant values, and answers drawing, size and
 * equality queries by switching on the stored type. Each factory leaves the picture empty when its
 * source is null. Only the member that matches the type is set; the other keeps its default value.
 */
#include "platform/draw/Picture.h"

#include <QFileInfo>

namespace qel {

Picture Picture::fromIcon(const QIcon &icon)
{
    Picture picture;
    if (!icon.isNull()) {
        picture.m_type = Type::Icon;
        picture.m_icon = icon;
    }
    return picture;
}

Picture Picture::fromBitmap(const QPixmap &bitmap)
{
    Picture picture;
    if (!bitmap.isNull()) {
        picture.m_type = Type::Bitmap;
        picture.m_bitmap = bitmap;
    }
    return picture;
}

Picture Picture::load(const QString &path)
{
    // The suffix alone decides: ".ico" in any letter case loads as an icon, and everything else
    // loads as a bitmap, which is null and so gives an empty picture when the file cannot be read.
    if (QFileInfo(path).suffix().compare(QStringLiteral("ico"), Qt::CaseInsensitive) == 0)
        return fromIcon(QIcon(path));
    return fromBitmap(QPixmap(path));
}

std::optional<Picture> Picture::fromVariant(const QVariant &value)
{
    // A Picture stored directly is copied out first; a string, an icon or a pixmap is converted.
    if (value.typeId() == qMetaTypeId<Picture>())
        return value.value<Picture>();
    // An empty path falls through to nullopt rather than giving an empty picture.
    if (value.typeId() == QMetaType::QString && !value.toString().isEmpty())
        return load(value.toString());
    if (value.typeId() == QMetaType::QIcon)
        return fromIcon(value.value<QIcon>());
    if (value.typeId() == QMetaType::QPixmap)
        return fromBitmap(value.value<QPixmap>());
    return std::nullopt;
}

QPixmap Picture::pixmap(const QSize &size) const
{
    switch (m_type) {
    case Type::Icon:
        return m_icon.pixmap(size);
    case Type::Bitmap:
        // A bitmap already at the asked size is returned unscaled; any other size is stretched
        // without keeping the aspect ratio.
        return m_bitmap.size() == size ? m_bitmap : m_bitmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    case Type::Empty:
        break;
    }
    return {};
}

QSize Picture::naturalSize() const
{
    switch (m_type) {
    case Type::Icon: {
        // Picks the available size with the largest area, and the first of equals; an icon without
        // sizes returns an invalid QSize.
        QSize largest;
        for (const QSize &size : m_icon.availableSizes()) {
            if (size.width() * size.height() > largest.width() * largest.height())
                largest = size;
        }
        return largest;
    }
    case Type::Bitmap:
        return m_bitmap.size();
    case Type::Empty:
        break;
    }
    return {};
}

bool Picture::operator==(const Picture &other) const
{
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case Type::Icon:
        // Icons and bitmaps compare by Qt's cache key, that is, by shared image data, not by pixel
        // content.
        return m_icon.cacheKey() == other.m_icon.cacheKey();
    case Type::Bitmap:
        return m_bitmap.cacheKey() == other.m_bitmap.cacheKey();
    case Type::Empty:
        break;
    }
    // Two empty pictures are equal.
    return true;
}

} // namespace qel
