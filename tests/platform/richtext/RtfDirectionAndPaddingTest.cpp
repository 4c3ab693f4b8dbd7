// A paragraph's direction (\rtlpar, \ltrpar) and a row's cell padding (\trpadd… with their units) are read, drawn as
// the file says and kept on saving.
#include "LayoutTestSupport.h"
#include "platform/richtext/RtfWriter.h"

#include <QTextBlock>
#include <QTextLayout>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace qel;
using namespace qel::test;

namespace {

// The document read from RTF, saved and read back.
struct ReadBack
{
    explicit ReadBack(const QString &rtf)
    {
        RtfReader::read(rtf, doc);
        saved = RtfWriter::write(doc);
        RtfReader::read(saved, again);
    }

    QTextDocument doc;
    QString saved;
    QTextDocument again;
};

// Where the character at a position of a block is drawn, from the layout's left edge.
qreal xOfCharacter(LaidOut &laid, const QTextBlock &block, int position)
{
    const QTextLine line = block.layout()->lineForTextPosition(position);
    return laid.layout->blockBoundingRect(block).left() + line.cursorToX(position);
}

QRectF cellRect(LaidOut &laid, int row, int column)
{
    QTextTable *table = tablesOf(laid.doc).value(0);
    return laid.layout->blockBoundingRect(table->cellAt(row, column).firstCursorPosition().block());
}

} // namespace

TEST(RtfParagraphDirection, ARightToLeftParagraphIsReadSavedAndReadBack)
{
    ReadBack trip(fixture(QStringLiteral("paragraph-right-to-left.rtf")));
    const QList<Qt::LayoutDirection> directions = {Qt::RightToLeft, Qt::RightToLeft, Qt::LeftToRight};
    for (const QTextDocument *doc : {&trip.doc, &trip.again}) {
        QTextBlock block = doc->begin();
        for (const Qt::LayoutDirection direction : directions) {
            SCOPED_TRACE(block.text().toStdString());
            EXPECT_EQ(block.blockFormat().layoutDirection(), direction);
            block = block.next();
        }
        // the alignment stays as written: right, and left where the paragraph gives none
        EXPECT_TRUE(doc->begin().blockFormat().alignment() & Qt::AlignRight);
        EXPECT_TRUE(doc->begin().next().blockFormat().alignment() & Qt::AlignLeft);
    }
    EXPECT_EQ(trip.saved.count(QLatin1String("\\rtlpar")), 2) << trip.saved.toStdString();
    EXPECT_EQ(trip.saved.count(QLatin1String("\\ltrpar")), 1) << trip.saved.toStdString();
    // saved again, the same text
    EXPECT_EQ(RtfWriter::write(trip.again), trip.saved);
}

// \ltrpar takes back a direction that a paragraph's own words or its style gave; a style's direction is the
// paragraph's unless it says another, and a paragraph written with such a style says its own.
TEST(RtfParagraphDirection, LeftToRightTakesBackTheDirectionOfTheStyleOrOfEarlierWords)
{
    const QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s0 Normal;}"
                                       "{\\s1\\rtlpar Hebrew;}}"
                                       "\\pard\\plain\\s1 styled\\par"
                                       "\\pard\\plain\\s1\\ltrpar styled, left to right\\par"
                                       "\\pard\\rtlpar\\ltrpar own words\\par}");
    ReadBack trip(rtf);
    for (const QTextDocument *doc : {&trip.doc, &trip.again}) {
        const QTextBlock first = doc->begin();
        EXPECT_EQ(first.blockFormat().layoutDirection(), Qt::RightToLeft);
        EXPECT_EQ(first.next().blockFormat().layoutDirection(), Qt::LeftToRight);
        EXPECT_EQ(first.next().next().blockFormat().layoutDirection(), Qt::LeftToRight);
    }
    EXPECT_TRUE(trip.saved.contains(QLatin1String("\\slmult0\\rtlpar"))) << trip.saved.toStdString();
    EXPECT_TRUE(trip.saved.contains(QLatin1String("\\slmult0\\ltrpar"))) << trip.saved.toStdString();

    // a paragraph that says no direction runs as its text begins, and is saved saying none
    ReadBack none(QStringLiteral("{\\rtf1\\ansi\\pard \\u1513?\\u1500? text\\par}"));
    EXPECT_FALSE(none.saved.contains(QLatin1String("ltrpar")) || none.saved.contains(QLatin1String("rtlpar")))
        << none.saved.toStdString();
    EXPECT_EQ(none.again.begin().blockFormat().layoutDirection(), Qt::LayoutDirectionAuto);
}

// Drawn, a right-to-left paragraph runs from the right: the Hebrew word that begins it stands to the right of the
// English one, and its closing full stop at the left end of the line; a paragraph left to right runs from the left
// though its text begins with a Hebrew word.
TEST(RtfParagraphDirection, ARightToLeftParagraphIsDrawnFromTheRight)
{
    LaidOut laid(fixture(QStringLiteral("paragraph-right-to-left.rtf")));
    const QTextBlock rtl = laid.doc.begin();
    const QTextBlock ltr = rtl.next().next();
    const int world = static_cast<int>(rtl.text().indexOf(QLatin1String("world")));
    const int stop = static_cast<int>(rtl.text().indexOf(QLatin1Char('.')));
    ASSERT_GT(world, 0);
    EXPECT_GT(xOfCharacter(laid, rtl, 0), xOfCharacter(laid, rtl, world));
    EXPECT_LT(xOfCharacter(laid, rtl, stop), xOfCharacter(laid, rtl, world));
    EXPECT_LT(xOfCharacter(laid, ltr, 0), xOfCharacter(laid, ltr, world));
    // right-aligned as written: the line ends at the right margin
    EXPECT_NEAR(rtl.layout()->lineAt(0).naturalTextRect().right(), 600, 1);
    // no alignment word: left, as other word processors place it
    EXPECT_NEAR(rtl.next().layout()->lineAt(0).naturalTextRect().left(), 0, 1);
}

TEST(RtfRowPadding, ARowsCellPaddingIsReadSavedAndReadBack)
{
    ReadBack trip(fixture(QStringLiteral("table-row-padding.rtf")));
    // the row's padding in twips, the cell's own where it gives one, and the row's gap where neither gives any
    struct Cell
    {
        int row;
        int column;
        int left, top, right, bottom; // twips
    };
    const Cell cells[] = {
        {0, 0, 60, 180, 360, 180},
        {0, 1, 360, 180, 360, 180},
        {1, 0, 108, 0, 108, 0},
    };
    for (const QTextDocument *doc : {&trip.doc, &trip.again}) {
        QTextTable *table = tablesOf(*doc).value(0);
        ASSERT_TRUE(table);
        for (const Cell &c : cells) {
            SCOPED_TRACE(cellText(table, c.row, c.column).toStdString());
            const QTextTableCellFormat format = table->cellAt(c.row, c.column).format().toTableCellFormat();
            EXPECT_DOUBLE_EQ(format.leftPadding(), c.left / 15.0);
            EXPECT_DOUBLE_EQ(format.topPadding(), c.top / 15.0);
            EXPECT_DOUBLE_EQ(format.rightPadding(), c.right / 15.0);
            EXPECT_DOUBLE_EQ(format.bottomPadding(), c.bottom / 15.0);
        }
        EXPECT_EQ(rowWords(table, 0).padding, (std::array<int, 4> {360, 180, 360, 180}));
        EXPECT_EQ(rowWords(table, 1).padding, (std::array<int, 4> {-1, -1, -1, -1}));
    }
    for (const char *word : {"\\trpaddl360\\trpaddfl3", "\\trpaddt180\\trpaddft3", "\\trpaddr360\\trpaddfr3",
             "\\trpaddb180\\trpaddfb3", "\\clpadl60\\clpadfl3\\cellx3000"})
        EXPECT_TRUE(trip.saved.contains(QLatin1String(word))) << word << " missing in " << trip.saved.toStdString();
    // the row's padding is not made the cells' own, and a padding without its unit is none
    EXPECT_EQ(trip.saved.count(QLatin1String("\\clpad")), 2) << trip.saved.toStdString();
    EXPECT_EQ(trip.saved.count(QLatin1String("\\trpaddl")), 1) << trip.saved.toStdString();
    EXPECT_EQ(RtfWriter::write(trip.again), trip.saved);
}

// The row's padding is the space around the text of its cells: the cell that gives its own left padding has its
// text nearer its edge, and the row is as tall as its line and the padding above and below.
TEST(RtfRowPadding, ARowsPaddingIsTheInnerSpaceOfItsCells)
{
    LaidOut laid(fixture(QStringLiteral("table-row-padding.rtf")));
    const QRectF table = laid.layout->frameBoundingRect(tablesOf(laid.doc).value(0));
    const QRectF own = cellRect(laid, 0, 0);
    const QRectF padded = cellRect(laid, 0, 1);
    const QRectF gap = cellRect(laid, 1, 0);
    EXPECT_NEAR(own.left() - table.left(), 60 / 15.0, 0.5);
    EXPECT_NEAR(padded.left() - table.left(), (3000 + 360) / 15.0, 0.5);
    EXPECT_NEAR(own.top() - table.top(), 180 / 15.0, 0.5);
    EXPECT_NEAR(gap.left() - table.left(), 108 / 15.0, 0.5);
    EXPECT_NEAR(gap.top() - (own.bottom() + 180 / 15.0), 0, 1);
    // the text of the padded cell wraps within the space left inside it
    EXPECT_LE(padded.width(), (3000 - 2 * 360) / 15.0 + 0.5);
}

// A paragraph style whose definition holds words of tables (\intbl, \itap, \pard) places no paragraph, as in another
// office suite: the paragraphs that use it stay where they are, in a cell or outside tables, and look as it says.
// Saved, the style keeps its look and not those words, which that suite would otherwise take cells' text out of
// their table by.
TEST(RtfStyleTableWords, AStyleWithTableWordsPlacesNoParagraphAndIsSavedWithoutThem)
{
    ReadBack trip(fixture(QStringLiteral("style-with-table-words-around-a-table.rtf")));
    EXPECT_TRUE(trip.saved.contains(QLatin1String("{\\stylesheet{\\s0 Normal;}{\\s1\\b heading 1;}{\\s2\\i inside;}}")))
        << trip.saved.toStdString();
    EXPECT_FALSE(trip.saved.contains(QLatin1String("\\itap"))) << trip.saved.toStdString();
    for (const QTextDocument *doc : {&trip.doc, &trip.again}) {
        SCOPED_TRACE(doc == &trip.doc ? "read" : "read back");
        const QList<QTextTable *> tables = tablesOf(*doc);
        ASSERT_EQ(tables.size(), 1);
        EXPECT_EQ(tables.first()->rows(), 1);
        ASSERT_EQ(tables.first()->columns(), 2);
        EXPECT_EQ(cellText(tables.first(), 0, 0), QLatin1String("first cell"));
        EXPECT_EQ(cellText(tables.first(), 0, 1), QLatin1String("heading cell"));
        const auto look = [](const QTextBlock &block) { return charStateOf(block.begin().fragment().charFormat()); };
        const QTextBlock heading = doc->begin();
        EXPECT_EQ(heading.text(), QLatin1String("Heading before the table"));
        EXPECT_TRUE(look(heading).bold);
        EXPECT_EQ(paraStateOf(heading.blockFormat()).style, 1);
        EXPECT_TRUE(look(tables.first()->cellAt(0, 0).firstCursorPosition().block()).italic);
        EXPECT_TRUE(look(tables.first()->cellAt(0, 1).firstCursorPosition().block()).bold);
        QTextBlock after = doc->findBlock(tables.first()->lastPosition() + 1);
        EXPECT_EQ(after.text(), QLatin1String("Styled after the table"));
        EXPECT_EQ(QTextCursor(after).currentTable(), nullptr);
        EXPECT_TRUE(look(after).italic);
    }
    EXPECT_EQ(RtfWriter::write(trip.again), trip.saved);
}
