#include "platform/richtext/PastedHtml.h"

#include "platform/core/VbRound.h"
#include "platform/richtext/RichTextFormats.h"
#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/RtfWriter.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QUrl>

namespace qel {

namespace {

// Where a list's text stands for each level of indent, and its label before it, in twips.
constexpr int ListIndentTwips = 600;
constexpr int ListLabelTwips = 360;

// The numbering kind (wNumbering) of a list style: 1 bullet, 2 numbers, 3 and 4 letters, 5 and 6 Roman numbers.
int numberingOf(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListDecimal:
        return 2;
    case QTextListFormat::ListLowerAlpha:
        return 3;
    case QTextListFormat::ListUpperAlpha:
        return 4;
    case QTextListFormat::ListLowerRoman:
        return 5;
    case QTextListFormat::ListUpperRoman:
        return 6;
    default:
        return 1;
    }
}

// Pictures the HTML carries in itself (data: URLs) become resources of the document, which the writer saves.
void takeInlinePictures(QTextDocument &doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QString name = format.toImageFormat().name();
            if (!name.startsWith(QLatin1String("data:image/"))
                || doc.resource(QTextDocument::ImageResource, QUrl(name)).isValid())
                continue;
            const qsizetype comma = name.indexOf(QLatin1Char(','));
            if (comma < 0 || !name.left(comma).endsWith(QLatin1String(";base64")))
                continue;
            const QImage image = QImage::fromData(QByteArray::fromBase64(name.mid(comma + 1).toLatin1()));
            if (!image.isNull())
                doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
        }
    }
}

// A picture the HTML floats to a side (float: left or right, or align="left" or "right") becomes a paragraph of its
// own on that side, between the text before and after it: the document holds no floating picture, and so the picture
// keeps its place and its side.
void standFloatingPicturesApart(QTextDocument &doc)
{
    QList<std::pair<int, Qt::Alignment>> floating;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const QTextObject *object = format.isImageFormat() ? doc.object(format.objectIndex()) : nullptr;
            if (!object)
                continue;
            const QTextFrameFormat::Position side = object->format().toFrameFormat().position();
            if (side != QTextFrameFormat::FloatLeft && side != QTextFrameFormat::FloatRight)
                continue;
            // each picture is one character; pictures side by side may share a fragment
            for (int i = 0; i < it.fragment().length(); ++i)
                floating.append({it.fragment().position() + i,
                    side == QTextFrameFormat::FloatLeft ? Qt::AlignLeft : Qt::AlignRight});
        }
    }
    // from the last, so that the positions before stay where they are
    for (auto it = floating.crbegin(); it != floating.crend(); ++it) {
        // the paragraph cut in parts has no space between them: only before its first and after its last
        QTextCursor cursor(&doc);
        cursor.setPosition(it->first);
        QTextBlockFormat picture = cursor.blockFormat();
        cursor.setPosition(it->first + 1);
        if (!cursor.atBlockEnd()) {
            cursor.insertBlock();
            QTextBlockFormat after = cursor.blockFormat();
            after.setTopMargin(0);
            cursor.setBlockFormat(after);
            picture.setBottomMargin(0);
        }
        cursor.setPosition(it->first);
        if (!cursor.atBlockStart()) {
            QTextBlockFormat before = cursor.blockFormat();
            before.setBottomMargin(0);
            cursor.setBlockFormat(before);
            cursor.insertBlock();
            picture.setTopMargin(0);
        }
        picture.setAlignment(it->second | Qt::AlignAbsolute);
        cursor.setBlockFormat(picture);
    }
}

} // namespace

QString rtfOfPastedHtml(const QString &html, const QFont &defaultFont)
{
    QTextDocument doc;
    doc.setDefaultFont(defaultFont);
    QTextCursor(&doc).insertFragment(QTextDocumentFragment::fromHtml(html, &doc));
    takeInlinePictures(doc);
    standFloatingPicturesApart(doc);
    const qreal indentWidth = doc.indentWidth();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        RtfParaState para = paraStateOf(format);
        // a block's indent in levels is a left indent of its own
        const int levels = format.indent();
        para.li += vbRound(levels * indentWidth * TwipsPerLayoutPixel);
        if (QTextList *list = block.textList()) {
            const QTextListFormat listFormat = list->format();
            para.numbering = numberingOf(listFormat.style());
            // a number followed by a period, as web pages show it
            para.numberingStyle = para.numbering == 1 ? 0 : numberingStyleOf(QString(), QStringLiteral("."));
            para.numberingStart = 1;
            para.numberingTab = ListLabelTwips;
            para.listLevel = std::clamp(listFormat.indent() - 1, 0, 8);
            para.li += listFormat.indent() * ListIndentTwips;
            para.fi = -ListLabelTwips;
            list->remove(block);
        }
        format.setIndent(0);
        applyParaState(format, para);
        QTextCursor(block).setBlockFormat(format);
    }
    // Text within one plain paragraph goes on in the text it is pasted into, as a paste of our own does. Paragraphs
    // end with their own paragraph end, the last as well: so each keeps its own label, indent, alignment, background
    // and rule (the paragraph it would go on in keeps its own format).
    const RtfParaState last = paraStateOf(doc.lastBlock().blockFormat());
    const bool ownEnd = doc.blockCount() > 1 || last.numbering != 0 || last.li != 0 || last.fi != 0 || last.ri != 0
        || last.align != 0 || last.bottomRule || last.background;
    return RtfWriter::write(doc, QtPosition(0), QtPosition(doc.characterCount() - (ownEnd ? 0 : 1)));
}

} // namespace qel
