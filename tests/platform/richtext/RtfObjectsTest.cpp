// Embedded files and objects as RTF groups, and characters beyond U+FFFF in RTF.
#include "platform/richtext/RtfObjects.h"

#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RichTextFormats.h"

#include <QBuffer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <gtest/gtest.h>

using namespace qel;

namespace {

// Every byte value once, 0 to 255, so the package data hold NUL, braces and backslashes that the
// group's encoding must carry.
QByteArray everyByte()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    return bytes;
}

// The PNG of a one-colour image as lowercase hex pairs, the form that picture data take in a \pict
// group.
QString pngHex(const QSize &size, Qt::GlobalColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(png.toHex());
}

// The first picture of a document: the image it shows and its format.
struct Shown
{
    QImage image;
    QTextImageFormat format;
};

// Walks blocks and their fragments in order and returns the first image fragment, with the image
// fetched from the document's resources under the format's name. A document without a picture
// gives an empty Shown whose image is null.
Shown firstPicture(const QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat()) {
                const QTextImageFormat image = format.toImageFormat();
                return {document.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>(), image};
            }
        }
    }
    return {};
}

} // namespace

TEST(RtfObjects, APackageKeepsTheFileItsNameAndWhereItCameFrom)
{
    const PackageFile file {
        QStringLiteral("Grüße & notes.txt"), QStringLiteral("/home/ana/Grüße & notes.txt"), everyByte()};
    const QString group = packageObjectGroup(file);
    EXPECT_TRUE(group.startsWith(QStringLiteral("{\\object\\objemb\\objw")));
    EXPECT_TRUE(group.contains(QStringLiteral("{\\*\\objclass Package}")));
    EXPECT_TRUE(group.contains(QStringLiteral("{\\result{\\pict\\pngblip")));
    // packageOf reads the group back into an equal PackageFile, so names with non-ASCII letters
    // and "&" survive in both directions.
    EXPECT_EQ(packageOf(group), file);
    // the OLE1 stream starts with its version and the embedded format
    EXPECT_TRUE(group.contains(QStringLiteral("{\\*\\objdata 0105000002000000080000005061636b61676500")));
}

TEST(RtfObjects, APackageWhoseDataIsBinaryKeepsItsFileAlsoWhereTheDataHoldBraces)
{
    // the object's data as \binN bytes: braces and words among them are data, not RTF
    const PackageFile file {QStringLiteral("notes}{.txt"), QStringLiteral("C:\\tmp\\notes}{.txt"),
                            QByteArrayLiteral("}\\objclass Other{{\\result}")};
    const QString hexGroup = packageObjectGroup(file);
    const qsizetype dataAt = hexGroup.indexOf(QLatin1String("{\\*\\objdata "));
    ASSERT_GE(dataAt, 0);
    // "{\*\objdata " is 13 characters, so hexStart is the first hex digit and hexEnd is the brace
    // that closes the data.
    const qsizetype hexStart = dataAt + 13;
    const qsizetype hexEnd = hexGroup.indexOf(QLatin1Char('}'), hexStart);
    const QByteArray bytes = QByteArray::fromHex(hexGroup.mid(hexStart, hexEnd - hexStart).toLatin1());
    // The hex is swapped for \binN followed by the raw bytes as Latin-1 characters, so the data
    // carry literal braces and "\objclass Other", which packageOf must take as data.
    const QString binaryGroup = hexGroup.left(hexStart) + QStringLiteral("\\bin%1 ").arg(bytes.size())
        + QString::fromLatin1(bytes) + hexGroup.mid(hexEnd);
    EXPECT_EQ(packageOf(binaryGroup), file);
}

TEST(RtfObjects, OnlyAnUndamagedPackageGivesAFile)
{
    const QString group = packageObjectGroup({QStringLiteral("a.bin"), QStringLiteral("/a.bin"), everyByte()});
    // "\objdata " is 9 characters, so data points at the first hex digit; the first case keeps 200
    // digits, which is 100 bytes of the stream.
    const qsizetype data = group.indexOf(QStringLiteral("\\objdata ")) + 9;
    const QString cases[] = {
        group.left(data + 200) + QStringLiteral("}}"), // cut short inside the file's bytes
        QString(group).replace(QStringLiteral("objclass Package"), QStringLiteral("objclass Paint.Picture")),
        QStringLiteral("{\\object\\objemb{\\*\\objclass Package}}"),
        QStringLiteral("{\\object\\objemb{\\*\\objclass Package}{\\*\\objdata 01050000}}"),
    };
    for (const QString &damaged : cases) {
        SCOPED_TRACE(damaged.left(120).toStdString());
        // Each kind of damage gives nullopt: a cut stream, another class, no data, and data of
        // only four bytes.
        EXPECT_EQ(packageOf(damaged), std::nullopt);
    }
}

TEST(RtfObjects, AnEmbeddedFileShowsItsIconAndComesBackFromTheDocumentAsWritten)
{
    const PackageFile file {QStringLiteral("report.pdf"), QStringLiteral("/tmp/report.pdf"), everyByte()};
    RichTextBox box;
    box.SetTextRTF(QStringLiteral("{\\rtf1 see ") + packageObjectGroup(file) + QStringLiteral(" here\\par}"));
    // The object stands in the text as a single U+FFFC.
    EXPECT_EQ(box.Text(), QStringLiteral("see \uFFFC here"));
    const Shown shown = firstPicture(*box.document());
    ASSERT_FALSE(shown.image.isNull());
    EXPECT_GE(shown.image.width(), 32);
    EXPECT_GE(shown.image.height(), 32);
    const QString written = box.TextRTF();
    // The written document holds the group exactly as packageObjectGroup makes it, so writing does
    // not encode it anew.
    EXPECT_TRUE(written.contains(packageObjectGroup(file))) << written.left(300).toStdString();
    RichTextBox again;
    again.SetTextRTF(written);
    EXPECT_EQ(again.TextRTF(), written);
    // The picture's Verbatim property holds the group's text, which packageOf turns back into the
    // same file after a second read.
    EXPECT_EQ(packageOf(firstPicture(*again.document()).format.stringProperty(RtfProp::Verbatim)), file);
}

TEST(RtfObjects, AnObjectOfAnotherProgramShowsItsResultPictureAtItsSize)
{
    // as Word writes a chart: the picture in \shppict, a metafile for older readers beside it
    const QString object = QStringLiteral("{\\object\\objemb\\objw1200\\objh600{\\*\\objclass Excel.Sheet.8}"
                                          "{\\*\\objdata 0105000002000000}{\\result{\\*\\shppict{\\pict\\pngblip"
                                          "\\picw40\\pich20\\picwgoal1200\\pichgoal600 ")
        + pngHex({40, 20}, Qt::red) + QStringLiteral("}}{\\nonshppict{\\pict\\wmetafile8\\picw40\\pich20 0100}}}}");
    RichTextBox box;
    box.SetTextRTF(QStringLiteral("{\\rtf1 ") + object + QStringLiteral("\\par}"));
    const Shown shown = firstPicture(*box.document());
    // The shown image is the 40 by 20 PNG from \shppict, not the metafile beside it.
    ASSERT_EQ(shown.image.size(), QSize(40, 20));
    EXPECT_EQ(shown.image.pixelColor(5, 5), QColor(Qt::red));
    // The goal sizes in twips are divided by 15: 1200 gives 80 and 600 gives 40, twice the
    // picture's own pixels.
    EXPECT_EQ(shown.format.width(), 1200 / 15.0);
    EXPECT_EQ(shown.format.height(), 600 / 15.0);
    // Only the Package class gives a file, so this object gives none, yet it is written back
    // unchanged.
    EXPECT_EQ(packageOf(object), std::nullopt);
    EXPECT_TRUE(box.TextRTF().contains(object));
}

TEST(RtfObjects, APictureGroupHasItsGoalSizeInTwips)
{
    // Goals are pixels times 15, so 3 by 2 gives \picwgoal45 and \pichgoal30, and the data follow
    // as lowercase hex.
    EXPECT_EQ(pictureGroup(QByteArrayLiteral("\xff\xd8"), PictureKind::Jpeg, QSize(3, 2)),
        QStringLiteral("{\\pict\\jpegblip\\picw3\\pich2\\picwgoal45\\pichgoal30 ffd8}"));
}

TEST(RtfUnicode, ACharacterBeyondTheBasicPlaneIsWrittenAsTwoUnitsAndReadBackWhole)
{
    const QString grin = QString::fromUcs4(U"a\U0001F600b");
    RichTextBox box;
    box.SetText(grin);
    const QString written = box.TextRTF();
    // U+1F600 is the pair D83D DE00. As signed 16-bit numbers these are 55357 - 65536 = -10179 and
    // 56832 - 65536 = -8704, each followed by "?" as its fallback.
    EXPECT_TRUE(written.contains(QStringLiteral("\\u-10179?\\u-8704?"))) << written.toStdString();
    RichTextBox again;
    again.SetTextRTF(written);
    EXPECT_EQ(again.Text(), grin);
}
