// Pages drawn for paper: list labels keep the size and place they have on screen, labels in table cells are drawn,
// a label wider than its room keeps clear of its text, each line of text is drawn on one page only, and the markers
// of what the file keeps (bookmarks, footnotes, comments) are not printed.
#include "platform/core/Twips.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RichTextDecorations.h"
#include "platform/richtext/RtfFormatMap.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <cmath>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

using namespace qel;

namespace {

constexpr int PrinterDpi = 300;
// a page of 6 by 9 inches of text
const QRectF PageTwips(0, 0, 6 * TwipsPerInch, 9 * TwipsPerInch);

// A page of the box's text, from the given user position on, drawn at a printer's resolution, on a painter scaled
// from the layout's pixels as printing scales it.
QImage printedPage(const RichTextBox &box, int from)
{
    QImage page(6 * PrinterDpi, 9 * PrinterDpi, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(PrinterDpi / 0.0254);
    page.setDotsPerMeterX(dotsPerMeter);
    page.setDotsPerMeterY(dotsPerMeter);
    page.fill(Qt::white);
    QPainter painter(&page);
    box.formatRange(&painter, PageTwips, from, true);
    return page;
}

QImage printedFirstPage(const RichTextBox &box)
{
    return printedPage(box, 0);
}

// The box's pages (no more than 20) printed to a PDF file at a printer's resolution, on Letter paper.
void printToPdf(const RichTextBox &box, const QString &file)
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

// A page that a break starts with a table begins at the table's top: the line over its first row, above the cell's
// inner space, is printed.
TEST(RichTextPages, APageStartedByATableBeginsAtTheTablesTop)
{
    RichTextBox box;
    box.SetTextRTF(
        QStringLiteral("{\\rtf1\\pard First page\\par\\page\\trowd\\clbrdrt\\brdrs\\brdrw30\\clpadt300\\clpadft3"
                       "\\cellx3000\\pard\\intbl Padded cell\\cell\\row\\pard After\\par}"));
    const int table = box.formatRange(nullptr, PageTwips, 0, false);
    EXPECT_EQ(table, int(box.Text().indexOf(QLatin1String("Padded"))));
    const QImage page = printedPage(box, table);
    // the line at the page's top (its lower half: the upper one stands above the page), the cell's text a fifth of
    // an inch (300 twips) below it
    const int lineRows = PrinterDpi / 48;
    EXPECT_GE(inkRows(page, 0, 2 * PrinterDpi, 0, lineRows).first, 0) << "the table's top line is not printed";
    EXPECT_GT(inkRows(page, 0, 2 * PrinterDpi, lineRows, PrinterDpi).first, PrinterDpi / 6)
        << "the text stands below the cell's inner space";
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
    printToPdf(box, file);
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

namespace {

// The widest run of columns without ink between the first and the last inked column of the rows [top, bottom), in
// the columns [0, right).
int widestGap(const QImage &image, int top, int bottom, int right)
{
    std::vector<bool> inked(std::size_t(right), false);
    for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y) {
        for (int x = 0; x < right; ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                inked[std::size_t(x)] = true;
        }
    }
    int widest = 0;
    int gap = -1; // no ink seen yet
    for (int x = 0; x < right; ++x) {
        if (inked[std::size_t(x)]) {
            widest = std::max(widest, gap);
            gap = 0;
        } else if (gap >= 0) {
            ++gap;
        }
    }
    return widest;
}

// The runs of rows with ink in the columns [0, right): the lines of text, top to bottom, each as its first and last
// row plus one.
std::vector<std::pair<int, int>> inkedLines(const QImage &image, int right)
{
    std::vector<std::pair<int, int>> lines;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < right && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 128;
        if (ink && !inLine)
            lines.emplace_back(y, y + 1);
        else if (ink)
            lines.back().second = y + 1;
        inLine = ink;
    }
    return lines;
}

} // namespace

// A list label wider than the room before its text ("100." in a hanging indent made for two digits) moves the text
// on to the next tab stop, on screen and on paper, where it ran into the label before; a number that fits again
// gives the text its room back.
TEST(RichTextPages, AListLabelWiderThanItsRoomPushesItsTextToTheNextTabStop)
{
    RichTextBox box;
    box.resize(600, 300);
    box.SetText(QStringLiteral("ninetyeighth\nninetyninth\nhundredth\nhundredfirst"));
    box.SetSelStart(0);
    box.SetSelLength(box.textLength(false));
    ParaFormat2 numbers;
    numbers.dwMask = Pfm::Numbering | Pfm::NumberingStart;
    numbers.wNumbering = 2;
    numbers.wNumberingStart = 98;
    box.setParaFormat(numbers);
    box.SetSelStart(0);
    box.richDocument().fitListLabels();

    QImage screen(box.viewport()->size(), QImage::Format_RGB32);
    screen.fill(Qt::white);
    box.viewport()->render(&screen);
    const int screenDpi = 96;
    const QImage page = printedFirstPage(box);
    for (const auto &[name, image, dpi] : {std::tuple {"screen", screen, screenDpi}, {"paper", page, PrinterDpi}}) {
        SCOPED_TRACE(name);
        const std::vector<std::pair<int, int>> lines = inkedLines(image, 2 * dpi);
        ASSERT_EQ(lines.size(), 4u);
        // "100" and "hundredth" stand apart by more than a blank (they touched), as "99" and "ninetyninth" do
        EXPECT_GT(widestGap(image, lines[2].first, lines[2].second, 2 * dpi), dpi / 10);
        EXPECT_GT(widestGap(image, lines[1].first, lines[1].second, 2 * dpi), dpi / 30);
    }
    // the items below 100 keep the hanging indent's room; from 100 on the text starts at the next tab stop
    const auto textStart = [&box](int paragraph) {
        const QTextBlockFormat format = box.document()->findBlockByNumber(paragraph).blockFormat();
        return std::lround((format.leftMargin() + format.textIndent()) * TwipsPerLayoutPixel);
    };
    EXPECT_EQ(textStart(1), 360);
    EXPECT_EQ(textStart(2), 720);
    EXPECT_EQ(textStart(3), 720);
    // numbered from 1, every label fits again
    numbers.dwMask = Pfm::NumberingStart;
    numbers.wNumberingStart = 1;
    box.SetSelStart(0);
    box.SetSelLength(box.textLength(false));
    box.setParaFormat(numbers);
    box.richDocument().fitListLabels();
    EXPECT_EQ(textStart(2), 360);
    EXPECT_EQ(textStart(3), 360);
}

// A list's labels are drawn in the face and size of their paragraph's first run, and the file's \pntext says the
// same: a label whose run set no face was drawn in the window's sans face, larger, beside a list of Times, and a
// \pntext took the face of the run written before it.
TEST(RichTextPages, AListLabelIsDrawnAndWrittenInItsParagraphsFirstRun)
{
    RichTextBox box;
    box.resize(600, 300);
    box.SetTextRTF(QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}"
                                  "\\pard\\f0\\fs24 Plain Times\\par"
                                  "\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnstart1\\pnindent360{\\pntxta .}}"
                                  "\\fi-360\\li360\\f1\\fs28 Arial item\\par}"));
    // a last item put in with no format of its own, as plain text from elsewhere comes: it takes the document's face
    QTextCursor end(box.document());
    end.movePosition(QTextCursor::End);
    end.insertBlock(box.document()->findBlockByNumber(1).blockFormat(), QTextCharFormat());
    end.insertText(QStringLiteral("plain item"), QTextCharFormat());
    const struct
    {
        int paragraph;
        const char *face;
        double points;
    } cases[] = {{1, "Arial", 14}, {2, "Times New Roman", 12}};
    const QString rtf = box.TextRTF();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.paragraph);
        const QTextBlock block = box.document()->findBlockByNumber(c.paragraph);
        const RtfParaState para = paraStateOf(block.blockFormat());
        ASSERT_NE(para.numbering, 0);
        const ShownLabel shown = shownLabel(block, para, QStringLiteral("1."));
        // as a painter takes it: a font that sets nothing would be the device's
        QImage device(10, 10, QImage::Format_RGB32);
        QPainter painter(&device);
        painter.setFont(shown.font);
        EXPECT_EQ(painter.font().family(), QString::fromLatin1(c.face));
        EXPECT_EQ(painter.font().pointSizeF(), c.points);
    }
    // the Arial item's label is written in Arial 14 points, after a paragraph of Times 12
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\pntext\\f1\\fs28 1.\\tab}"))) << qPrintable(rtf);
}

namespace {

// The box's text printed to a PDF file at a printer's resolution, the first page read back as a picture at the
// screen's, with the text pdftotext finds in it; a null picture where poppler's tools are missing.
std::pair<QImage, QString> printedToPdf(const RichTextBox &box)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftoppm.isEmpty() || pdftotext.isEmpty())
        return {};
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("page.pdf"));
    printToPdf(box, file);
    QProcess run;
    run.start(pdftoppm,
        {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), QStringLiteral("-singlefile"), file,
            folder.filePath(QStringLiteral("page"))});
    run.waitForFinished(60'000);
    QProcess extract;
    extract.start(pdftotext, {file, QStringLiteral("-")});
    extract.waitForFinished(60'000);
    return {QImage(folder.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32),
        QString::fromUtf8(extract.readAllStandardOutput())};
}

} // namespace

// A bookmark, a footnote and a comment that the file keeps are shown on screen as small labelled boxes; on paper
// the page shows the text alone, as though they were not there (they were printed as dark boxes, the label drawn
// for the printer's resolution twice over).
TEST(RichTextPages, TheMarkersOfKeptGroupsAreNotPrinted)
{
    RichTextBox marked;
    marked.SetTextRTF(qel::test::fixture(QStringLiteral("kept-marks-printed.rtf")));
    // the same text without the kept groups
    RichTextBox plain;
    plain.SetTextRTF(QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\froman Times New Roman;}}\\pard\\f0\\fs24 "
                                    "Lihat bab satu di sini.\\par Kata pertama lalu akhir.\\par "
                                    "Ada tanda di sini.\\par}"));
    const auto [page, text] = printedToPdf(marked);
    if (page.isNull())
        GTEST_SKIP() << "pdftoppm or pdftotext (poppler-utils) is not installed";
    const auto [plainPage, plainText] = printedToPdf(plain);
    for (const char *label : {"bookmark", "footnote", "comment"})
        EXPECT_FALSE(text.contains(QLatin1String(label))) << label << " printed in: " << qPrintable(text);
    for (const char *line : {"Lihat bab satu di sini.", "Kata pertama lalu akhir.", "Ada tanda di sini."})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line << " not printed in: " << qPrintable(text);
    // each line's ink stands where the plain text's does, no wider and no darker
    const int right = page.width();
    const std::vector<std::pair<int, int>> lines = inkedLines(page, right);
    const std::vector<std::pair<int, int>> plainLines = inkedLines(plainPage, right);
    ASSERT_EQ(lines.size(), plainLines.size());
    const auto inkOf = [right](const QImage &image, std::pair<int, int> rows) {
        int first = right;
        int last = -1;
        int dark = 0;
        for (int y = rows.first; y < rows.second; ++y) {
            for (int x = 0; x < right; ++x) {
                if (qGray(image.pixel(x, y)) < 128) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                    ++dark;
                }
            }
        }
        return std::tuple {first, last, dark};
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(lines[i].first, plainLines[i].first, 1);
        EXPECT_NEAR(lines[i].second, plainLines[i].second, 1);
        const auto [first, last, dark] = inkOf(page, lines[i]);
        const auto [plainFirst, plainLast, plainDark] = inkOf(plainPage, plainLines[i]);
        EXPECT_NEAR(first, plainFirst, 1);
        EXPECT_NEAR(last, plainLast, 2);
        EXPECT_NEAR(dark, plainDark, plainDark / 20);
    }
}
