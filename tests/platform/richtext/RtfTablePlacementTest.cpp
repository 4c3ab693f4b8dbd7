// Table borders, row placement, cell padding and paragraph spacing words are kept on saving as the file gave them,
// and what is saved reads back the same.
#include "RtfTestSupport.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace qel;
using namespace qel::test;

namespace {

struct KeptWords
{
    const char *fixture;
    QStringList written; // words the saved file holds
    QStringList notWritten; // words it must not hold
};

} // namespace

TEST(RtfTablePlacement, BordersPlacementPaddingAndSpacingAreKeptOnSaving)
{
    const KeptWords cases[] = {
        // a side with a width and no kind stays without a kind: no solid line is made of it
        {"table-border-width-without-kind.rtf",
            {QStringLiteral("\\clbrdrt\\brdrw15"), QStringLiteral("\\clbrdrb\\brdrs\\brdrw15")},
            {QStringLiteral("\\clbrdrt\\brdrs")}},
        {"table-borders-none-word.rtf",
            {QStringLiteral("\\clbrdrt\\brdrnone"), QStringLiteral("\\clbrdrt\\brdrtbl"), QStringLiteral("\\trgaph108"),
                QStringLiteral("\\trleft-108")},
            {}},
        // no gap where the file gave none; the row's alignment kept
        {"table-centred-report-no-gap.rtf", {QStringLiteral("\\trqc")}, {QStringLiteral("\\trgaph")}},
        {"table-right-and-left-rows.rtf", {QStringLiteral("\\trqr"), QStringLiteral("\\trleft1440")}, {}},
        {"table-cell-padding-twips.rtf",
            {QStringLiteral("\\clpadl240\\clpadfl3"), QStringLiteral("\\clpadt120\\clpadft3"),
                QStringLiteral("\\clpadr60\\clpadfr3"), QStringLiteral("\\clpadb90\\clpadfb3")},
            {QStringLiteral("\\clpadl500"), QStringLiteral("\\trgaph")}},
        {"contextual-space-same-style.rtf", {QStringLiteral("\\contextualspace")}, {}},
        {"paragraph-background-and-rule.rtf", {QStringLiteral("\\cbpat1"), QStringLiteral("\\brdrb\\brdrs\\brdrw15")}, {}},
    };
    for (const KeptWords &c : cases) {
        SCOPED_TRACE(c.fixture);
        QTextDocument doc;
        RtfReader::read(fixture(QString::fromLatin1(c.fixture)), doc);
        const QString saved = RtfWriter::write(doc);
        for (const QString &word : c.written)
            EXPECT_TRUE(saved.contains(word)) << word.toStdString() << " missing in " << saved.toStdString();
        for (const QString &word : c.notWritten)
            EXPECT_FALSE(saved.contains(word)) << word.toStdString() << " in " << saved.toStdString();
        // read back, it is the same document: saved again, the same text
        QTextDocument again;
        RtfReader::read(saved, again);
        EXPECT_EQ(RtfWriter::write(again), saved);
    }
}

// What is read back keeps the place and the space inside the cells, and lines only where there were lines.
TEST(RtfTablePlacement, ASavedTableReadsBackWithItsPlacePaddingAndLines)
{
    QTextDocument doc;
    RtfReader::read(fixture(QStringLiteral("table-cell-padding-twips.rtf")), doc);
    QTextDocument again;
    RtfReader::read(RtfWriter::write(doc), again);
    QTextTable *table = tablesOf(again).value(0);
    ASSERT_TRUE(table);
    const QTextTableCellFormat padded = table->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_DOUBLE_EQ(padded.leftPadding(), 240 / 15.0);
    EXPECT_DOUBLE_EQ(padded.topPadding(), 120 / 15.0);
    EXPECT_DOUBLE_EQ(padded.rightPadding(), 60 / 15.0);
    EXPECT_DOUBLE_EQ(padded.bottomPadding(), 90 / 15.0);
    EXPECT_DOUBLE_EQ(table->format().cellPadding(), 0);
    EXPECT_DOUBLE_EQ(table->format().border(), 0);

    QTextDocument centred;
    RtfReader::read(fixture(QStringLiteral("table-centred-report-no-gap.rtf")), centred);
    QTextDocument centredAgain;
    RtfReader::read(RtfWriter::write(centred), centredAgain);
    ASSERT_FALSE(tablesOf(centredAgain).isEmpty());
    EXPECT_TRUE(tablesOf(centredAgain).first()->format().alignment() & Qt::AlignHCenter);

    QTextDocument noKind;
    RtfReader::read(fixture(QStringLiteral("table-border-width-without-kind.rtf")), noKind);
    QTextDocument noKindAgain;
    RtfReader::read(RtfWriter::write(noKind), noKindAgain);
    const QTextTableCellFormat cell = tablesOf(noKindAgain).value(0)->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_EQ(cell.topBorderStyle(), QTextFrameFormat::BorderStyle_None);
    EXPECT_EQ(cell.topBorder(), 0);
    EXPECT_GT(cell.bottomBorder(), 0);
}
