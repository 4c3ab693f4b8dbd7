// Pages drawn for paper: list labels keep the size and place they have on screen, labels in table cells are drawn,
// and each line of text is drawn on one page only.
#include "platform/core/Twips.h"
#include "platform/richtext/RichTextBox.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qel;

namespace {

constexpr int PrinterDpi = 300;
// a page of 6 by 9 inches of text
const QRectF PageTwips(0, 0, 6 * TwipsPerInch, 9 * TwipsPerInch);

// The first page of the box's text drawn at a printer's resolution, on a painter scaled from the layout's pixels as
// printing scales it.
QImage printedFirstPage(const RichTextBox &box)
{
    QImage page(6 * PrinterDpi, 9 * PrinterDpi, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(PrinterDpi / 0.0254);
    page.setDotsPerMeterX(dotsPerMeter);
    page.setDotsPerMeterY(dotsPerMeter);
    page.fill(Qt::white);
    QPainter painter(&page);
    box.formatRange(&painter, PageTwips, 0, true);
    return page;
}

// The rows that hold ink between the columns from and to.
std::pair<int, int> inkRows(const QImage &image, int from, int to, int top, int bottom)
{
    int first = -1;
    int last = -1;
    for (int y = top; y < bottom; ++y) {
        for (int x = from; x < to; ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

} // namespace

TEST(RichTextPages, APrintedListLabelHasTheSizeAndPlaceOfItsLine)
{
    RichTextBox box;
    // below two lines set at the right, "1." in the hanging indent and the text after it from half an inch
    box.SetTextRTF(QStringLiteral("{\\rtf1 \\pard\\qr\\fs32 Heading\\par\\pard\\qr\\fs24 Plain\\par"
                                  "\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnstart1\\pnindent720{\\pntxta .}}"
                                  "\\fi-720\\li720\\fs24 Item text\\par}"));
    const QImage page = printedFirstPage(box);
    const int labelEnd = PrinterDpi / 2 - 10;
    // the item's text: the ink right of the label, left of the lines set at the right
    const auto [textTop, textBottom] = inkRows(page, PrinterDpi / 2, 3 * PrinterDpi, 0, page.height());
    ASSERT_GE(textTop, 0) << "the item's text is printed";
    const auto [labelTop, labelBottom] = inkRows(page, 0, labelEnd, 0, page.height());
    ASSERT_GE(labelTop, 0) << "the label is printed";
    // a 12-point line is a sixth of an inch; the label's ink stands inside the text's line
    const int lineHeight = PrinterDpi / 6;
    EXPECT_LE(labelBottom - labelTop, lineHeight);
    EXPECT_GE(labelTop, textTop - lineHeight / 4);
    EXPECT_LE(labelBottom, textBottom + lineHeight / 4);
}

TEST(RichTextPages, ABulletInATableCellIsDrawnOnScreenAndOnPaper)
{
    RichTextBox box;
    box.resize(500, 200);
    // a table of one row whose second cell, from 2 inches, holds a bulleted paragraph
    box.SetTextRTF(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Times New Roman;}}\\trowd\\cellx2880\\cellx5760"
                                  "\\pard\\intbl Plain\\cell"
                                  "\\pard\\intbl{\\*\\pn\\pnlvlblt\\pnf0\\pnindent360{\\pntxtb \\'b7}}\\fi-360\\li360 "
                                  "Dotted\\cell\\row\\pard\\par}"));
    // on screen: the cell starts at 192 pixels, its text at 216; the bullet stands between
    const QImage screen = box.viewport()->grab().toImage();
    const auto [shownTop, shownBottom] = inkRows(screen, 193, 214, 0, 40);
    EXPECT_GE(shownTop, 0) << "the bullet is drawn in the cell";
    // on paper, the same place at the printer's resolution
    const QImage page = printedFirstPage(box);
    const double scale = PrinterDpi / 96.0;
    const auto [printedTop, printedBottom] = inkRows(page, int(193 * scale), int(214 * scale), 0, int(40 * scale));
    EXPECT_GE(printedTop, 0) << "the bullet is printed in the cell";
}

TEST(RichTextPages, EachLineIsPrintedOnOnePageOnly)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    RichTextBox box;
    QString rtf = QStringLiteral("{\\rtf1 ");
    for (int i = 1; i <= 150; ++i)
        rtf += QStringLiteral("Line number %1 of the printed text\\par ").arg(i);
    box.SetTextRTF(rtf + u'}');

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("lines.pdf"));
    {
        QPdfWriter pdf(file);
        pdf.setResolution(1200);
        pdf.setPageSize(QPageSize(QPageSize::Letter));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&pdf);
        int position = 0;
        const int end = int(box.Text().size());
        for (int pages = 0; position < end && pages < 20; ++pages) {
            if (pages > 0)
                pdf.newPage();
            position = box.formatRange(&painter, PageTwips, position, true);
        }
    }
    QProcess extract;
    extract.start(pdftotext, {file, QStringLiteral("-")});
    ASSERT_TRUE(extract.waitForFinished(30000));
    const QString text = QString::fromUtf8(extract.readAllStandardOutput());
    for (int i = 1; i <= 150; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text.count(QStringLiteral("Line number %1 of").arg(i)), 1);
    }
}

// A print job's pages come from one layout of the text; an edit or another width between two pages is printed as
// it now stands.
TEST(RichTextPages, APageAfterAnEditOrAnotherWidthShowsIt)
{
    RichTextBox box;
    QString rtf = QStringLiteral("{\\rtf1 ");
    for (int i = 1; i <= 150; ++i)
        rtf += QStringLiteral("Line number %1 of the printed text\\par ").arg(i);
    box.SetTextRTF(rtf + u'}');
    const int firstPageEnd = box.formatRange(nullptr, PageTwips, 0, false);
    ASSERT_GT(firstPageEnd, 0);
    ASSERT_EQ(box.formatRange(nullptr, PageTwips, 0, false), firstPageEnd);

    // the first paragraph now takes many lines: the page holds more of the text, and fewer of the other lines
    box.SetSelStart(0);
    box.SetSelText(QString(2000, u'w') + u' ');
    const int editedEnd = box.formatRange(nullptr, PageTwips, 0, false);
    EXPECT_GT(editedEnd, firstPageEnd);
    EXPECT_LT(editedEnd, firstPageEnd + 2001);

    // half as wide, the lines of the first page hold less of the text
    const int wideEnd = box.formatRange(nullptr, PageTwips, 0, false);
    QRectF narrow = PageTwips;
    narrow.setWidth(PageTwips.width() / 2);
    EXPECT_LT(box.formatRange(nullptr, narrow, 0, false), wideEnd);
}
