#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

namespace qel {

// Pictures and embedded objects as RTF groups.

enum class PictureKind { Png, Jpeg };

// {\pict\pngblip\picwN\pichN\picwgoalN\pichgoalN hex}: the picture's bytes in their own format, its size in
// pixels, and a goal size of 15 twips a pixel.
QString pictureGroup(const QByteArray &data, PictureKind kind, QSize pixels);
// The same for an image, stored as PNG.
QString pngPictureGroup(const QImage &image);

// A file embedded in a document as a package: its name, where it came from and its bytes.
struct PackageFile
{
    QString name;
    QString sourcePath;
    QByteArray data;

    bool operator==(const PackageFile &) const = default;
};

// An embedded package object: {\object\objemb{\*\objclass Package}{\*\objdata …}{\result{\pict…}}}. Its
// \objdata is an OLE1 stream holding the Packager's native data, so that other word processors see the file;
// its result picture shows a file icon with the name, which is what readers that cannot activate it show.
QString packageObjectGroup(const PackageFile &file);

// The file of a package object group; nothing for other objects or damaged data.
std::optional<PackageFile> packageOf(const QString &objectGroup);

// What an object group shows: the picture of its result (a PNG or JPEG picture, possibly inside \shppict), with
// its goal size in twips; nothing when it has none that can be shown.
struct ShownPicture
{
    QImage image;
    QSize goalTwips;
};
std::optional<ShownPicture> objectResultPicture(const QString &objectGroup);

} // namespace qel
