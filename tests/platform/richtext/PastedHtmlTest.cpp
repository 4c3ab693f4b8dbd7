// HTML pasted from another program keeps its structure: lists with their labels and indent, indented blocks and
// pictures become what the document holds, are shown, saved and read back the same.
#include "RtfTestSupport.h"
#include "platform/richtext/RichTextDecorations.h"
#include "platform/richtext/RichTextFormats.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <gtest/gtest.h>

using namespace qel;
using namespace qel::test;

namespace {

// A blue picture of 30 x 20 pixels as a PNG in base 64, as a web page may carry it in itself.
QString bluePicture()
{
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QString::fromLatin1(png.toBase64());
}

// A list as a web page gives it, a paragraph on a background, a rule, a picture carried in the HTML itself, and last a
// block indented two levels.
QString pastedHtml()
{
    return QStringLiteral("<html><body><ul><li>Apples</li><li>Pears</li></ul><ol><li>First</li><li>Second</li></ol>"
                          "<p style=\"background-color:#ffff00;\">Shaded</p><hr/>"
                          "<p><img src=\"data:image/png;base64,%1\" style=\"float: left;\"> after</p>"
                          "<p style=\"-qt-block-indent:2;\">Indented</p><p>Plain last</p></body></html>")
        .arg(bluePicture());
}

QTextBlock blockWith(const QTextDocument &doc, const QString &text)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.text().contains(text))
            return block;
    }
    return QTextBlock();
}

// The text of the box's document as the screen shows it, labels included.
QImage shown(QTextDocument &doc, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(QPointF(0, 0), size);
    doc.documentLayout()->draw(&painter, context);
    paintListLabels(painter, doc, context.clip);
    return image;
}

bool inkIn(const QImage &image, const QRect &area)
{
    for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), image.height() - 1); ++y) {
        for (int x = std::max(area.left(), 0); x <= std::min(area.right(), image.width() - 1); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                return true;
        }
    }
    return false;
}

void checkStructure(QTextDocument &doc)
{
    const QTextBlock apples = blockWith(doc, QStringLiteral("Apples"));
    const QTextBlock second = blockWith(doc, QStringLiteral("Second"));
    const QTextBlock indented = blockWith(doc, QStringLiteral("Indented"));
    ASSERT_TRUE(apples.isValid() && second.isValid() && indented.isValid());
    EXPECT_EQ(apples.blockFormat().intProperty(RtfProp::Numbering), 1); // bullets
    EXPECT_EQ(second.blockFormat().intProperty(RtfProp::Numbering), 2); // numbers, as "2."
    EXPECT_EQ(affixesOf(paraStateOf(second.blockFormat())), std::pair(QString(), QStringLiteral(".")));
    EXPECT_EQ(indented.blockFormat().intProperty(RtfProp::Numbering), 0); // after the list, no longer in it
    // the last paragraph, plain, has no format of the one before it
    const QTextBlock plain = blockWith(doc, QStringLiteral("Plain last"));
    EXPECT_EQ(paraStateOf(plain.blockFormat()).li, 0);
    // the list's text stands indented, its label in the room before it
    QAbstractTextDocumentLayout &layout = *doc.documentLayout();
    const QRectF text = layout.blockBoundingRect(apples);
    const qreal textStart = text.left() + apples.layout()->lineAt(0).x();
    EXPECT_GE(textStart, 30);
    EXPECT_NEAR(layout.blockBoundingRect(indented).left() + indented.layout()->lineAt(0).x(), 80, 1);
    const QImage image = shown(doc, QSize(400, static_cast<int>(layout.documentSize().height()) + 10));
    EXPECT_TRUE(
        inkIn(image, QRect(QPoint(2, qRound(text.top())), QPoint(qRound(textStart) - 2, qRound(text.bottom())))))
        << "no bullet drawn before the list's text";
    // the background across the whole width, beyond the paragraph's text
    const QTextBlock shaded = blockWith(doc, QStringLiteral("Shaded"));
    ASSERT_TRUE(shaded.isValid());
    const QRectF shadedRect = layout.blockBoundingRect(shaded);
    EXPECT_EQ(image.pixel(390, qRound(shadedRect.center().y())), qRgb(255, 255, 0));
    // the rule across the width, in the paragraph after it
    const QTextBlock rule = shaded.next();
    EXPECT_TRUE(rule.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth));
    const QRectF ruleRect = layout.blockBoundingRect(rule);
    int ruled = 0;
    for (int y = qRound(ruleRect.top()); y < qRound(ruleRect.bottom()); ++y) {
        int inRow = 0;
        for (int x = 0; x < image.width(); ++x)
            inRow += qGray(image.pixel(x, y)) < 200 ? 1 : 0;
        ruled = std::max(ruled, inRow);
    }
    EXPECT_GT(ruled, 300) << "no rule across the width";
    const QTextBlock second2 = blockWith(doc, QStringLiteral("Second"));
    const QRectF secondRect = layout.blockBoundingRect(second2);
    EXPECT_TRUE(inkIn(image,
        QRect(QPoint(2, qRound(secondRect.top())),
            QPoint(qRound(secondRect.left() + second2.layout()->lineAt(0).x()) - 2, qRound(secondRect.bottom())))))
        << "no number drawn before the numbered text";
}

} // namespace

TEST(PastedHtml, ListsIndentsAndPicturesBecomeTheDocumentsOwnAndReadBackTheSame)
{
    auto *data = new QMimeData;
    data->setHtml(pastedHtml());
    data->setText(QStringLiteral("Apples Pears First Second Indented after"));
    QApplication::clipboard()->setMimeData(data);
    Box b;
    b.box.paste();
    QTextDocument &doc = *b.box.document();
    {
        SCOPED_TRACE("pasted");
        checkStructure(doc);
    }
    const QString saved = b.box.TextRTF();
    EXPECT_TRUE(saved.contains(QLatin1String("\\pnlvlblt"))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(QLatin1String("\\brdrb\\brdrs"))) << "the rule is not saved";
    EXPECT_TRUE(saved.contains(QLatin1String("\\cbpat"))) << "the background is not saved";
    EXPECT_TRUE(saved.contains(QLatin1String("{\\pict\\pngblip"))) << "the picture is not saved";
    // text the HTML gives no font is in the document's
    EXPECT_FALSE(saved.contains(QLatin1String("Sans Serif"))) << saved.toStdString();
    Box reopened;
    reopened.box.SetTextRTF(saved);
    {
        SCOPED_TRACE("read back");
        checkStructure(*reopened.box.document());
    }
    EXPECT_EQ(reopened.box.TextRTF(), saved);
}

// A picture floated to a side of the text beside it: the document has no floating picture, so the picture becomes a
// paragraph of its own on the side it floats to, between the text before and after it, on screen and in the file;
// the paragraph it stood in, now in three parts, has no space between them.
TEST(PastedHtml, AFloatingPictureStandsInAParagraphOfItsOwnOnItsSide)
{
    struct Case
    {
        const char *name;
        const char *attribute;
        bool right;
    };
    const Case cases[] = {
        {"float left", "style=\"float: left;\"", false},
        {"float right", "style=\"float:right\"", true},
        {"align left", "align=\"left\"", false},
        {"align right", "align=\"RIGHT\"", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *data = new QMimeData;
        data->setHtml(QStringLiteral("<p>Text before <img src=\"data:image/png;base64,%1\" %2>text after</p>")
                          .arg(bluePicture(), QLatin1String(c.attribute)));
        data->setText(QStringLiteral("Text before text after"));
        QApplication::clipboard()->setMimeData(data);
        Box b;
        b.box.paste();
        const auto check = [&](QTextDocument &doc) {
            const QTextBlock before = blockWith(doc, QStringLiteral("Text before"));
            ASSERT_TRUE(before.isValid());
            const QTextBlock picture = before.next();
            ASSERT_TRUE(picture.isValid());
            EXPECT_EQ(picture.text(), QString(QChar::ObjectReplacementCharacter));
            EXPECT_EQ(picture.next().text().trimmed(), QStringLiteral("text after"));
            const Qt::Alignment side
                = picture.blockFormat().alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
            EXPECT_EQ(side, c.right ? Qt::AlignRight : Qt::AlignLeft);
            // the paragraph's parts stand together, with no paragraph's space between them
            QAbstractTextDocumentLayout &layout = *doc.documentLayout();
            EXPECT_NEAR(layout.blockBoundingRect(picture).top(), layout.blockBoundingRect(before).bottom(), 0.5);
            EXPECT_NEAR(
                layout.blockBoundingRect(picture.next()).top(), layout.blockBoundingRect(picture).bottom(), 0.5);
            // the picture is drawn on its side of the text's width
            const QSizeF size = layout.documentSize();
            const QImage image
                = shown(doc, QSize(static_cast<int>(size.width()) + 10, static_cast<int>(size.height()) + 10));
            const QRectF rect = layout.blockBoundingRect(picture);
            const int y = qRound(rect.top() + picture.layout()->lineAt(0).ascent() - 10);
            int firstBlue = -1;
            for (int x = 0; x < image.width() && firstBlue < 0; ++x)
                firstBlue = image.pixel(x, y) == qRgb(0, 0, 255) ? x : -1;
            ASSERT_GE(firstBlue, 0) << "the picture is not drawn";
            if (c.right)
                EXPECT_NEAR(firstBlue, size.width() - 30, 3);
            else
                EXPECT_LT(firstBlue, 3);
        };
        {
            SCOPED_TRACE("pasted");
            check(*b.box.document());
        }
        const QString saved = b.box.TextRTF();
        EXPECT_TRUE(saved.contains(QLatin1String("{\\pict\\pngblip"))) << "the picture is not saved";
        Box reopened;
        reopened.box.SetTextRTF(saved);
        {
            SCOPED_TRACE("read back");
            check(*reopened.box.document());
        }
        EXPECT_EQ(reopened.box.TextRTF(), saved);
    }
}
