// What the layout draws for tables and paragraph spacing: lines only where the file has them, rows placed and cells
// padded as the file says, columns widened for what does not fit, and no space between paragraphs of one style where
// they ask for none. Checked on the layout's rectangles and on pictures of the screen and of the printed page.
#include "LayoutTestSupport.h"
#include "platform/richtext/RichTextFormats.h"
#include "platform/richtext/RtfWriter.h"

#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace qel;
using namespace qel::test;

namespace {

bool dark(QRgb pixel)
{
    return qGray(pixel) < 160;
}

bool blank(QRgb pixel)
{
    return qGray(pixel) > 250;
}

// The pixels of a row of a picture from x0 to x1 that pass a test.
int countInRow(const QImage &image, int y, int x0, int x1, bool (*test)(QRgb))
{
    int count = 0;
    for (int x = std::max(x0, 0); x < std::min(x1, image.width()); ++x)
        count += test(image.pixel(x, y)) ? 1 : 0;
    return count;
}

// The runs of dark pixels along a row from x0 to x1, as (start, length).
QList<std::pair<int, int>> darkRuns(const QImage &image, int y, int x0, int x1)
{
    QList<std::pair<int, int>> runs;
    for (int x = x0; x < x1; ++x) {
        if (!dark(image.pixel(x, y)))
            continue;
        if (!runs.isEmpty() && runs.last().first + runs.last().second == x)
            ++runs.last().second;
        else
            runs.append({x, 1});
    }
    return runs;
}

// The document's table as laid out: its rectangle, and each cell's first paragraph's.
QRectF tableRect(LaidOut &laid, int index = 0)
{
    return laid.layout->frameBoundingRect(tablesOf(laid.doc).value(index));
}

QRectF cellBlockRect(LaidOut &laid, int row, int column, int index = 0)
{
    QTextTable *table = tablesOf(laid.doc).value(index);
    return laid.layout->blockBoundingRect(table->cellAt(row, column).firstCursorPosition().block());
}

// The document drawn on a PDF page at 96 dots an inch and read back as a picture, as it is printed.
QImage printed(LaidOut &laid, const QSize &size)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        return QImage();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(96);
        writer.setPageSize(QPageSize(QSizeF(size) / 96.0 * 72.0, QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(QPointF(0, 0), size);
        laid.layout->draw(&painter, context);
    }
    QProcess run;
    run.start(pdftoppm,
        {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
            dir.filePath(QStringLiteral("page"))});
    run.waitForFinished(60'000);
    return QImage(dir.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
}

} // namespace

// A Word table whose cells say no line (\brdrnone, \brdrtbl), or say nothing, draws no line: on screen a faint grid
// shows where its cells are, on paper nothing.
TEST(LayoutTables, ATableWithoutBordersDrawsNoLineAndOnlyAFaintGridOnScreen)
{
    LaidOut laid(fixture(QStringLiteral("table-borders-none-word.rtf")));
    const QRectF table = tableRect(laid);
    ASSERT_FALSE(table.isEmpty());
    const QImage screen = laid.picture(QSize(400, 200));
    const int top = qRound(table.top());
    const int middle = qRound(cellBlockRect(laid, 1, 0).top()); // the edge between the rows
    const auto notBlank = [](QRgb p) { return !blank(p); };
    for (const int y : {top, middle, qRound(table.bottom())}) {
        // a line on an edge at y is drawn on the pixel row at y or the one above
        EXPECT_EQ(countInRow(screen, y, 0, 400, dark), 0) << "a dark line at y " << y;
        EXPECT_GT(std::max(countInRow(screen, y, 0, 400, notBlank), countInRow(screen, y - 1, 0, 400, notBlank)), 100)
            << "no grid at y " << y;
    }
    const QImage paper = printed(laid, QSize(400, 200));
    if (paper.isNull())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    for (const int y : {top, middle})
        EXPECT_EQ(countInRow(paper, y, 0, 400, [](QRgb p) { return !blank(p); }), 0) << "a line printed at y " << y;
}

// A side given a width but no kind (\clbrdrt\brdrw15) is no line; the side with a kind beside it is one.
TEST(LayoutTables, ABorderWithAWidthAndNoKindIsNoLine)
{
    LaidOut laid(fixture(QStringLiteral("table-border-width-without-kind.rtf")));
    const QRectF table = tableRect(laid);
    const QImage screen = laid.picture(QSize(400, 120));
    EXPECT_EQ(countInRow(screen, qRound(table.top()), 0, 400, dark), 0);
    const int bottom = qRound(table.bottom());
    EXPECT_GT(countInRow(screen, bottom, 0, 400, dark) + countInRow(screen, bottom - 1, 0, 400, dark), 200);
}

// A cell's lines stand half outside its edges: the text above or below a table drawn again (after an edit there)
// draws the table's line on that side with it, where it cleared it.
TEST(LayoutTables, TheTextAroundATableDrawnAgainKeepsTheTablesLines)
{
    LaidOut laid(QStringLiteral("{\\rtf1\\pard Above the table\\par\\trowd\\clbrdrt\\brdrs\\brdrw60\\clbrdrb\\brdrs"
                                "\\brdrw60\\cellx3000\\pard\\intbl Cell\\cell\\row\\pard Below the table\\par}"));
    const QRectF table = tableRect(laid);
    const struct
    {
        const char *name;
        QRectF drawn;
        int lineRow;
    } cases[] = {
        {"above", QRectF(0, 0, 400, std::floor(table.top()) - 1), int(std::floor(table.top())) - 2},
        {"below", QRectF(0, table.bottom(), 400, 120 - table.bottom()), qRound(table.bottom())},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(400, 120, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setClipRect(c.drawn);
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = c.drawn;
            laid.layout->draw(&painter, context);
        }
        EXPECT_GT(countInRow(image, c.lineRow, 0, 400, dark), 150) << "the half of the table's line on that side";
    }
}

// Two cells that both name a single line on the side they share show one line there, not two with a gap.
TEST(LayoutTables, SingleBordersOfNeighbouringCellsAreDrawnOnce)
{
    LaidOut laid(fixture(QStringLiteral("table-single-borders-not-doubled.rtf")));
    const QRectF second = cellBlockRect(laid, 0, 1);
    const QImage screen = laid.picture(QSize(400, 120));
    const int boundary = qRound(2000 / 15.0);
    const int y = qRound(second.center().y());
    const auto runs = darkRuns(screen, y, boundary - 6, boundary + 6);
    ASSERT_EQ(runs.size(), 1) << "lines at the edge between the cells";
    EXPECT_LE(runs.first().second, 2);
}

// Rows stand where the file places them: centred, at the right, or from their left edge; without a gap the cells'
// text stands at their edges and the rows are as tall as their lines; padding in twips is the cells' inner space.
TEST(LayoutTables, RowsArePlacedAndCellsPaddedAsTheFileSays)
{
    constexpr qreal Width = 600;
    {
        LaidOut laid(fixture(QStringLiteral("table-centred-report-no-gap.rtf")), Width);
        const QRectF table = tableRect(laid);
        EXPECT_NEAR(table.center().x(), Width / 2, 1);
        EXPECT_NEAR(table.width(), 3000 / 15.0, 1);
        // no gap: the first row is as tall as its line, not padded above and below
        const QRectF first = cellBlockRect(laid, 0, 0);
        EXPECT_NEAR(cellBlockRect(laid, 1, 0).top() - first.top(), first.height(), 1);
        EXPECT_NEAR(first.top(), table.top(), 1);
    }
    {
        LaidOut laid(fixture(QStringLiteral("table-right-and-left-rows.rtf")), Width);
        EXPECT_NEAR(tableRect(laid, 0).right(), Width, 1);
        EXPECT_NEAR(tableRect(laid, 1).left(), 1440 / 15.0, 1);
        EXPECT_NEAR(cellBlockRect(laid, 0, 0, 1).left(), (1440 + 108) / 15.0, 1);
    }
    {
        LaidOut laid(fixture(QStringLiteral("table-cell-padding-twips.rtf")), Width);
        const QRectF table = tableRect(laid);
        const QRectF padded = cellBlockRect(laid, 0, 0);
        EXPECT_NEAR(padded.left() - table.left(), 240 / 15.0, 0.5);
        EXPECT_NEAR(padded.top() - table.top(), 120 / 15.0, 0.5);
        // a padding without its unit is not one
        EXPECT_NEAR(cellBlockRect(laid, 0, 1).left(), 2000 / 15.0, 0.5);
        EXPECT_NEAR(table.height(), padded.height() + (120 + 90) / 15.0, 1);
    }
}

// A word wider than its fixed column widens the column: the next cell's text begins after it.
TEST(LayoutTables, AWordWiderThanItsColumnWidensTheColumn)
{
    LaidOut laid(fixture(QStringLiteral("table-word-wider-than-column.rtf")));
    QTextTable *table = tablesOf(laid.doc).value(0);
    ASSERT_TRUE(table);
    const QTextBlock word = table->cellAt(0, 0).firstCursorPosition().block();
    const QRectF wordRect = laid.layout->blockBoundingRect(word);
    const QTextLine line = word.layout()->lineAt(0);
    const qreal wordRight = wordRect.left() + line.x() + line.naturalTextWidth();
    EXPECT_GT(wordRight, 600 / 15.0); // wider than its column
    EXPECT_GE(cellBlockRect(laid, 0, 1).left(), wordRight + 2 * 60 / 15.0 - 0.5);
    EXPECT_EQ(word.layout()->lineCount(), 1);
}

// Paragraphs of one style that ask for it have no space between them; the next of another style keeps its own.
TEST(LayoutTables, ParagraphsOfOneStyleWithContextualSpaceHaveNoSpaceBetween)
{
    LaidOut laid(fixture(QStringLiteral("contextual-space-same-style.rtf")));
    const QTextBlock first = laid.doc.begin();
    const QTextBlock second = first.next();
    const QTextBlock body = second.next();
    const QRectF a = laid.layout->blockBoundingRect(first);
    const QRectF b = laid.layout->blockBoundingRect(second);
    const QRectF c = laid.layout->blockBoundingRect(body);
    EXPECT_NEAR(b.top(), a.bottom(), 0.5);
    EXPECT_NEAR(c.top() - b.bottom(), 240 / 15.0, 0.5);
}

// Tables nested deeper than the levels laid out as tables, in cells that hold them (six levels), and each far wider
// than the cell it stands in, as the file gives them: every line of every cell lies inside the cell it belongs to
// and inside every cell around that, in the file as read and as saved and read again, with all its text.
TEST(LayoutTables, TheTextOfNestedTablesStaysInsideEachCellAroundIt)
{
    for (const char *name : {"table-nested-six-deep.rtf", "table-nested-wider-than-cells.rtf"}) {
        const QString rtf = fixture(QString::fromLatin1(name));
        QString plain;
        for (const bool saved : {false, true}) {
            SCOPED_TRACE(testing::Message() << name << (saved ? ", saved and read again" : ""));
            QString source = rtf;
            if (saved) {
                QTextDocument read;
                RtfReader::read(rtf, read);
                source = RtfWriter::write(read);
            }
            LaidOut laid(source);
            if (saved) {
                EXPECT_EQ(laid.doc.toPlainText(), plain);
            }
            plain = laid.doc.toPlainText();
            ASSERT_EQ(qtTableDepth(laid.doc.rootFrame()), MaxLaidOutTableDepth);
            int checked = 0;
            for (QTextBlock block = laid.doc.begin(); block.isValid(); block = block.next()) {
                QTextTable *table = QTextCursor(block).currentTable();
                if (!table || block.text().isEmpty())
                    continue;
                const QRectF rect = laid.layout->blockBoundingRect(block);
                int position = block.position();
                for (; table; table = qobject_cast<QTextTable *>(table->parentFrame())) {
                    const QTextTableCell cell = table->cellAt(position);
                    const QRectF room = laid.layout->cellRect(table, cell.row(), cell.column());
                    for (int i = 0; i < block.layout()->lineCount(); ++i) {
                        const QTextLine line = block.layout()->lineAt(i);
                        const QRectF text(
                            rect.left() + line.x(), rect.top() + line.y(), line.naturalTextWidth(), line.height());
                        EXPECT_TRUE(room.adjusted(-0.5, -0.5, 0.5, 0.5).contains(text))
                            << block.text().toStdString() << " line " << i << " at " << text.left() << "-"
                            << text.right() << " in a cell at " << room.left() << "-" << room.right();
                    }
                    ++checked;
                    position = table->firstPosition();
                }
            }
            EXPECT_GE(checked, 4 * 6);
        }
    }
}
