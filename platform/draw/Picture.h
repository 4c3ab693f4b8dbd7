#pragma once

#include <QIcon>
#include <QMetaType>
#include <QPixmap>
#include <QSize>
#include <QVariant>
#include <optional>

namespace qel {

// A picture as a control holds it: empty, a bitmap, or an icon with several sizes.
// An empty picture is still a picture; "no picture" is the absence of a Picture object.
class Picture
{
public:
    enum class Type { Empty, Bitmap, Icon };

    Picture() = default;
    static Picture fromIcon(const QIcon &icon);
    static Picture fromBitmap(const QPixmap &bitmap);
    // Loads an icon or bitmap file; an unreadable file gives an empty picture.
    static Picture load(const QString &path);
    // A picture as a property store holds it: a Picture, a file path, an icon or a bitmap; nothing for
    // any other value (an empty path included).
    static std::optional<Picture> fromVariant(const QVariant &value);

    Type type() const { return m_type; }
    bool isEmpty() const { return m_type == Type::Empty; }

    // The picture drawn at the given size: an icon's best-fitting image, a bitmap scaled.
    QPixmap pixmap(const QSize &size) const;
    // The bitmap's own size, or the icon's largest size.
    QSize naturalSize() const;

    const QIcon &icon() const { return m_icon; }
    const QPixmap &bitmap() const { return m_bitmap; }

    bool operator==(const Picture &other) const;

private:
    Type m_type = Type::Empty;
    QIcon m_icon;
    QPixmap m_bitmap;
};

} // namespace qel

Q_DECLARE_METATYPE(qel::Picture)
