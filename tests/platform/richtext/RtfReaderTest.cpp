#include "platform/richtext/RtfReader.h"

#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/RtfWriter.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

using namespace qel;

namespace {

QList<QTextTable *> tablesOf(const QTextDocument &doc)
{
    QList<QTextTable *> tables;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto *table = qobject_cast<QTextTable *>(it.currentFrame()))
            tables.append(table);
    }
    return tables;
}

QString cellText(QTextTable *table, int row, int column)
{
    QTextCursor cursor = table->cellAt(row, column).firstCursorPosition();
    cursor.setPosition(table->cellAt(row, column).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

// Write, read, write gives the same text.
void expectStable(const QString &rtf)
{
    QTextDocument first;
    RtfReader::read(rtf, first);
    const QString written = RtfWriter::write(first);
    QTextDocument second;
    RtfReader::read(written, second);
    EXPECT_EQ(RtfWriter::write(second).toStdString(), written.toStdString());
    EXPECT_EQ(second.toRawText(), first.toRawText());
}

} // namespace

TEST(RtfReader, FixturesRoundTripIdentically)
{
    for (const char *name : {"unbalanced-braces.rtf", "foreign-wordpad.rtf", "bare-row-repeats.rtf",
                             "extra-cells-merge.rtf", "open-row-no-cellx.rtf", "vertically-merged-cells.rtf",
                             "picture-scale-overflow.rtf"}) {
        SCOPED_TRACE(name);
        expectStable(test::fixture(QString::fromLatin1(name)));
    }
}

TEST(RtfReader, ForeignDocumentTextIsComplete)
{
    QTextDocument doc;
    RtfReader::read(test::fixture(QStringLiteral("foreign-wordpad.rtf")), doc);
    const QString text = doc.toRawText();
    const QString expected = QStringLiteral("Dear friend\u2014hello\u00A0there\u2018q\u2019 \u201Cd\u201D")
            + QChar(0x2029) + QStringLiteral("line\u2028two\tx \u2022") + QChar(0x2029)
            + QStringLiteral("second \u20AC euro \u00E9t\u00E9 opt\u00ADhy non\u2011break");
    EXPECT_EQ(text.toStdString(), expected.toStdString());
    EXPECT_TRUE(doc.findBlockByNumber(2).blockFormat().boolProperty(RtfProp::PageBreakBefore));
    QTextCursor friendCursor(&doc);
    friendCursor.setPosition(7);
    EXPECT_EQ(charStateOf(friendCursor.charFormat()).color, qRgb(255, 0, 0));
    EXPECT_EQ(charStateOf(friendCursor.charFormat()).font, QStringLiteral("Arial"));
}

TEST(RtfReader, UnbalancedBracesAndUnknownWordsDoNotStopReading)
{
    QTextDocument doc;
    RtfReader::read(test::fixture(QStringLiteral("unbalanced-braces.rtf")), doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("one two\nthree"));
    RtfReader::read(QStringLiteral("{\\rtf1 a}}}}\\b b{\\*\\unknown x}{\\zzz y}c"), doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("a"));
    RtfReader::read(QStringLiteral("{\\rtf1 {\\*\\mystery skip}{\\bogus99999999999999 k}\\fs-5 z\\u99999999999?}"), doc);
    EXPECT_TRUE(doc.toPlainText().startsWith(QStringLiteral("kz")));
}

TEST(RtfReader, NonRtfBecomesPlainText)
{
    QTextDocument doc;
    RtfReader::read(QStringLiteral("plain {text}\r\nline two\rthree"), doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("plain {text}\nline two\nthree"));
}

TEST(RtfReader, LooseTableCodeIsReadLeniently)
{
    struct Case
    {
        const char *fixture;
        int rows;
        int columns;
    };
    const Case cases[] = {
        {"bare-row-repeats.rtf", 3, 1}, // each bare \row repeats the definition with empty cells
        {"extra-cells-merge.rtf", 1, 2}, // three \cell against two \cellx: the extra merges into the last
        {"open-row-no-cellx.rtf", 1, 1}, // no \cellx: one default cell; the open row is closed at the end
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixture);
        QTextDocument doc;
        RtfReader::read(test::fixture(QString::fromLatin1(c.fixture)), doc);
        const auto tables = tablesOf(doc);
        ASSERT_EQ(tables.size(), 1);
        EXPECT_EQ(tables[0]->rows(), c.rows);
        EXPECT_EQ(tables[0]->columns(), c.columns);
    }
    QTextDocument doc;
    RtfReader::read(test::fixture(QStringLiteral("open-row-no-cellx.rtf")), doc);
    EXPECT_EQ(cellText(tablesOf(doc)[0], 0, 0), QStringLiteral("a\u2029b"));
    EXPECT_EQ(tablesOf(doc)[0]->cellAt(0, 0).format().intProperty(RtfProp::CellX), 1440);
}

TEST(RtfReader, TableRowsRoundTripWithBoundaries)
{
    const QString rtf = QStringLiteral(
            "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\trowd\\trgaph108\\cellx1000\\cellx3000\\pard\\intbl a\\cell b\\cell\\row"
            "\\trowd\\trgaph108\\cellx1000\\cellx3000\\pard\\intbl c\\cell d\\cell\\row\\pard after\\par}");
    QTextDocument doc;
    RtfReader::read(rtf, doc);
    const QString written = RtfWriter::write(doc);
    EXPECT_EQ(written.count(QLatin1String("\\trowd\\trgaph108\\cellx1000\\cellx3000")), 2);
    EXPECT_EQ(written.count(QLatin1String("\\cell\\row")), 2);
    expectStable(rtf);
    QTextDocument again;
    RtfReader::read(written, again);
    EXPECT_EQ(cellText(tablesOf(again)[0], 1, 1), QStringLiteral("d"));
}

TEST(RtfReader, ParagraphAndCharacterFormatsRoundTrip)
{
    const QString rtf = QStringLiteral(
            "{\\rtf1{\\fonttbl{\\f0 Times New Roman;}{\\f1 Courier New;}}{\\colortbl ;\\red0\\green0\\blue255;"
            "\\red255\\green255\\blue0;}\\pard\\qc\\li720\\ri360\\fi-360\\sb120\\sa240\\sl360\\slmult1\\tqr\\tldot\\tx2880 "
            "\\f1\\fs20\\b\\i\\uldash\\strike\\cf1\\highlight2\\super\\up6\\caps\\protect x\\par"
            "\\pard\\plain{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnindent360\\pnstart3{\\pntxta .}}n\\par}");
    QTextDocument doc;
    RtfReader::read(rtf, doc);
    const RtfParaState p = paraStateOf(doc.firstBlock().blockFormat());
    EXPECT_EQ(p.align, 2);
    EXPECT_EQ(p.li, 720);
    EXPECT_EQ(p.ri, 360);
    EXPECT_EQ(p.fi, -360);
    EXPECT_EQ(p.sb, 120);
    EXPECT_EQ(p.sa, 240);
    EXPECT_EQ(p.lineRule, 1);
    ASSERT_EQ(p.tabs, QList<int>{2880});
    EXPECT_EQ(p.tabKinds, QList<int>{2 | (1 << 4)});
    QTextCursor cursor(&doc);
    cursor.setPosition(1);
    const RtfCharState c = charStateOf(cursor.charFormat());
    EXPECT_EQ(c.font, QStringLiteral("Courier New"));
    EXPECT_EQ(c.halfPoints, 20);
    EXPECT_TRUE(c.bold && c.italic && c.strike && c.caps && c.protect);
    EXPECT_EQ(c.underline, UnderlineKind::Dash);
    EXPECT_EQ(c.color, qRgb(0, 0, 255));
    EXPECT_EQ(c.highlight, qRgb(255, 255, 0));
    EXPECT_EQ(c.vpos, VerticalPos::Super);
    EXPECT_EQ(c.offsetTwips, 60);
    const RtfParaState numbered = paraStateOf(doc.lastBlock().blockFormat());
    EXPECT_EQ(numbered.numbering, 2);
    EXPECT_EQ(numbered.numberingStart, 3);
    EXPECT_EQ(numbered.numberingTab, 360);
    EXPECT_EQ(doc.lastBlock().text(), QStringLiteral("n"));
    expectStable(rtf);
}

TEST(RtfReader, RandomDocumentsRoundTrip)
{
    QRandomGenerator random(20240611);
    const QString alphabet = QStringLiteral("ab c\\{}\t\u00E9\u20AC\u0416\n");
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        QTextDocument doc;
        QTextCursor cursor(&doc);
        const int runs = random.bounded(1, 12);
        for (int r = 0; r < runs; ++r) {
            RtfCharState state;
            state.bold = random.bounded(2);
            state.italic = random.bounded(2);
            state.halfPoints = 16 + 2 * random.bounded(8);
            state.underline = static_cast<UnderlineKind>(random.bounded(10));
            state.font = random.bounded(2) ? QStringLiteral("Arial") : QStringLiteral("Times New Roman");
            if (random.bounded(3) == 0)
                state.color = qRgb(random.bounded(256), random.bounded(256), random.bounded(256));
            QString text;
            for (int i = random.bounded(1, 20); i > 0; --i)
                text += alphabet[random.bounded(static_cast<int>(alphabet.size()))];
            cursor.insertText(text, charFormatOf(state));
            if (random.bounded(4) == 0) {
                QTextBlockFormat block;
                RtfParaState para;
                para.align = random.bounded(4);
                para.li = 15 * random.bounded(100);
                applyParaState(block, para);
                cursor.setBlockFormat(block);
            }
        }
        expectStable(RtfWriter::write(doc));
    }
}

TEST(RtfReader, InsertedFragmentWithFinalParBreaksTheParagraph)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("hello"));
    cursor.setPosition(2);
    RtfReader::insert(QStringLiteral("{\\rtf1 X\\par}"), cursor);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("heX\nllo"));
    cursor.setPosition(0);
    RtfReader::insert(QStringLiteral("{\\rtf1 Y}"), cursor);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("YheX\nllo"));
}

TEST(RtfReader, VerticallyMergedCellsStayMergedThroughRoundTrip)
{
    const QString rtf = test::fixture(QStringLiteral("vertically-merged-cells.rtf"));
    QTextDocument doc;
    RtfReader::read(rtf, doc);
    const auto tables = tablesOf(doc);
    ASSERT_EQ(tables.size(), 1);
    QTextTable *table = tables[0];
    EXPECT_EQ(table->rows(), 3);
    EXPECT_EQ(table->columns(), 2);
    EXPECT_EQ(table->cellAt(0, 0).rowSpan(), 3);
    // the text of a lower merged cell is kept inside the merged cell
    EXPECT_EQ(cellText(table, 0, 0), QStringLiteral("tall\u2029below"));
    EXPECT_EQ(cellText(table, 2, 1), QStringLiteral("c"));

    const QString written = RtfWriter::write(doc);
    EXPECT_EQ(written.count(QLatin1String("\\clvmgf\\cellx1440\\cellx2880")), 1);
    EXPECT_EQ(written.count(QLatin1String("\\clvmrg\\cellx1440\\cellx2880")), 2);
    expectStable(rtf);
    QTextDocument again;
    RtfReader::read(written, again);
    EXPECT_EQ(tablesOf(again)[0]->cellAt(2, 0).rowSpan(), 3);
}

TEST(RtfReader, PictureSizesOutOfRangeAreClampedWithoutOverflow)
{
    // goal sizes near the 32-bit limit, scaled by 100x: reading must neither overflow nor decode a huge image
    QTextDocument doc;
    RtfReader::read(test::fixture(QStringLiteral("picture-scale-overflow.rtf")), doc);
    EXPECT_EQ(doc.toRawText(), QStringLiteral("before \uFFFCafter"));
    const QString written = RtfWriter::write(doc);
    const qsizetype pict = written.indexOf(QLatin1String("{\\pict"));
    ASSERT_GE(pict, 0);
    const QString head = written.mid(pict, written.indexOf(QLatin1Char(' '), pict) - pict);
    EXPECT_TRUE(head.startsWith(QLatin1String("{\\pict\\pngblip\\picw32767\\pich"))) << head.toStdString();
    EXPECT_TRUE(head.contains(QLatin1String("\\picwgoal491505\\pichgoal"))) << head.toStdString();
    expectStable(written);
}

TEST(RtfReader, VerticalMergeOverCellsAlreadyMergedDoesNotCrash)
{
    // found by the fuzz target: a vertical merge over a row whose extra cells were merged sideways made
    // QTextTable::mergeCells move a negative length
    QTextDocument doc;
    RtfReader::read(test::fixture(QStringLiteral("vertical-merge-over-merged-cells.rtf")), doc);
    ASSERT_EQ(tablesOf(doc).size(), 1);
    const QString text = doc.toRawText();
    for (const char *word : {"a", "b", "c"})
        EXPECT_TRUE(text.contains(QLatin1String(word))) << word;
    QTextDocument again;
    RtfReader::read(RtfWriter::write(doc), again);
    EXPECT_FALSE(again.isEmpty());
}
