#include "platform/richtext/RtfColorTable.h"
#include "platform/richtext/RtfFontTable.h"
#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/RtfListTable.h"
#include "platform/richtext/RtfParser.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfTableAssembly.h"
#include "platform/richtext/RtfTableRows.h"
#include "platform/richtext/RtfWordTable.h"
#include "platform/richtext/RtfWriter.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace qel;

namespace {

// Paragraphs as the parser would hand them over: each holds the next text given.
class ScriptedParagraphs final : public RtfTableAssembly::Paragraphs
{
public:
    bool hasParagraph() const override { return !m_pending.isEmpty(); }
    RtfPara takeParagraph(bool ended) override
    {
        RtfPara para;
        para.ended = ended;
        if (!m_pending.isEmpty()) {
            RtfRun run;
            run.text = m_pending;
            para.runs.append(run);
        }
        m_pending.clear();
        return para;
    }
    void write(const QString &text) { m_pending = text; }

private:
    QString m_pending;
};

// The text of each paragraph of a cell, joined by "|".
QString cellText(const RtfCell &cell)
{
    QStringList paragraphs;
    for (const RtfItem &item : cell.items) {
        if (const auto *para = std::get_if<RtfPara>(&item))
            paragraphs.append(para->runs.isEmpty() ? QString() : para->runs.first().text);
    }
    return paragraphs.join(QLatin1Char('|'));
}

struct AssemblyFixture
{
    void define(const QStringList &words)
    {
        for (const QString &word : words) {
            const qsizetype digits = word.indexOf(QRegularExpression(QStringLiteral("\\d")));
            const QByteArray name = (digits < 0 ? word : word.left(digits)).toLatin1();
            const int param = digits < 0 ? 0 : word.mid(digits).toInt();
            const QLatin1String letters(name);
            assembly.definitionWord(rtfWord(letters), letters, digits >= 0, param, 1, borderSide, colors);
        }
    }
    void cell(const QString &text)
    {
        paragraphs.write(text);
        assembly.cellEnd(1);
    }
    const RtfRow &onlyRow()
    {
        assembly.finish(0);
        const QList<RtfItem> &items = assembly.items();
        EXPECT_EQ(items.size(), 1);
        const auto *table = std::get_if<RtfTable>(&items.first());
        EXPECT_TRUE(table);
        EXPECT_EQ(table->rows.size(), 1);
        return table->rows.first();
    }

    ScriptedParagraphs paragraphs;
    RtfTableAssembly assembly {paragraphs};
    RtfColorTable colors;
    int borderSide = -1;
};

} // namespace

TEST(RtfTableAssembly, ARowDefinitionGivenAgainAtTheRowsEndIsTheRowsOwn)
{
    AssemblyFixture f;
    f.assembly.rowDefinition(1);
    f.define({"cellx1000", "cellx2000"});
    f.cell(QStringLiteral("a"));
    f.cell(QStringLiteral("b"));
    // written again before the row's end, as Word does, with other boundaries
    f.assembly.rowDefinition(1);
    f.define({"cellx1500", "cellx3000"});
    f.assembly.rowEnd(1);
    const RtfRow &row = f.onlyRow();
    EXPECT_EQ(row.cellx, QList<int>({1500, 3000}));
    ASSERT_EQ(row.cells.size(), 2);
    EXPECT_EQ(cellText(row.cells[0]).toStdString(), "a");
    EXPECT_EQ(cellText(row.cells[1]).toStdString(), "b");
}

TEST(RtfTableAssembly, CellsPastTheColumnLimitFoldIntoTheLastColumnInTheirOrder)
{
    AssemblyFixture f;
    f.assembly.rowDefinition(1);
    QStringList boundaries;
    QStringList expectedLast;
    for (int i = 1; i <= MaxTableColumns + 2; ++i)
        boundaries.append(QStringLiteral("cellx%1").arg(i * 100));
    f.define(boundaries);
    constexpr int Cells = MaxTableColumns + 200;
    for (int i = 0; i < Cells; ++i) {
        f.cell(QString::number(i));
        if (i >= MaxTableColumns - 1)
            expectedLast.append(QString::number(i));
    }
    f.assembly.rowEnd(1);
    const RtfRow &row = f.onlyRow();
    ASSERT_EQ(row.cells.size(), MaxTableColumns);
    EXPECT_EQ(cellText(row.cells[MaxTableColumns - 2]).toStdString(), std::to_string(MaxTableColumns - 2));
    const RtfCell &last = row.cells.last();
    EXPECT_EQ(cellText(last).toStdString(), expectedLast.join(QLatin1Char('|')).toStdString());
    // each folded cell's paragraph ends where the next begins; the last one's end is the cell's
    for (qsizetype i = 0; i + 1 < last.items.size(); ++i)
        EXPECT_TRUE(std::get<RtfPara>(last.items[i]).ended) << i;
    EXPECT_FALSE(std::get<RtfPara>(last.items.last()).ended);
}

TEST(RtfTableAssembly, ACellSidesBorderTakesItsKindWidthAndColourAsTheyCome)
{
    struct BorderCase
    {
        const char *name;
        QStringList words;
        QStringList borders; // top, left, bottom, right
    };
    const BorderCase cases[] = {
        // a side without a kind ("-") is no line, whatever its width
        {"a side alone has no kind", {"clbrdrl"}, {"", "- 0 -", "", ""}},
        {"kind, width and colour", {"clbrdrt", "brdrdb", "brdrw15", "brdrcf1"}, {"brdrdb 15 ff0000", "", "", ""}},
        {"in any order", {"clbrdrb", "brdrcf1", "brdrw300", "brdrdot"}, {"", "", "brdrdot 255 ff0000", ""}},
        {"a colour of none", {"clbrdrr", "brdrcf7"}, {"", "", "", "- 0 -"}},
        {"a kind word with a number is not a kind", {"clbrdrt", "brdrth", "brdrdash2"}, {"brdrth 0 -", "", "", ""}},
        {"each side its own", {"clbrdrt", "brdrw5", "clbrdrl", "brdrw6"}, {"- 5 -", "- 6 -", "", ""}},
        {"a row's or paragraph's border is not kept", {"clbrdrt", "trbrdrt", "brdrw9", "box", "brdrdb"},
            {"- 0 -", "", "", ""}},
    };
    for (const BorderCase &c : cases) {
        SCOPED_TRACE(c.name);
        AssemblyFixture f;
        f.colors.beginTable();
        f.colors.text(QLatin1Char(';'));
        f.colors.word(QLatin1String("red"), 255);
        f.colors.text(QLatin1Char(';'));
        f.assembly.rowDefinition(1);
        f.define(c.words + QStringList {QStringLiteral("cellx1000")});
        f.cell(QStringLiteral("a"));
        f.assembly.rowEnd(1);
        const RtfRow &row = f.onlyRow();
        ASSERT_EQ(row.formats.size(), 1);
        EXPECT_EQ(row.formats.first().borders, c.borders);
    }
}

TEST(RtfTableAssembly, ACellMergedWithTheOneBeforeWidensItAndKeepsItsText)
{
    AssemblyFixture f;
    f.assembly.rowDefinition(1);
    f.define({"clmgf", "cellx1000", "clmrg", "cellx2000", "cellx3000"});
    f.cell(QStringLiteral("a"));
    f.cell(QStringLiteral("b"));
    f.cell(QStringLiteral("c"));
    f.assembly.rowEnd(1);
    const RtfRow &row = f.onlyRow();
    EXPECT_EQ(row.cellx, QList<int>({2000, 3000}));
    ASSERT_EQ(row.cells.size(), 2);
    EXPECT_EQ(cellText(row.cells[0]).toStdString(), "a|b");
    EXPECT_EQ(cellText(row.cells[1]).toStdString(), "c");
}

namespace {

// Tables nested to the given depth, each of one row with two cells: the first holds "level N", the next table and
// "end N", the second "x N". The first cell of each row is red, and the boundaries narrow with the level.
QString nestedTablesRtf(int depth)
{
    QString tables;
    for (int level = depth; level >= 1; --level) {
        const QString pard = QStringLiteral("\\pard\\intbl\\itap%1 ").arg(level);
        const QString cellEnd = level == 1 ? QStringLiteral("\\cell\n") : QStringLiteral("\\nestcell\n");
        const QString row
            = QStringLiteral("\\trowd\\clcbpat1\\cellx%1\\cellx%2").arg(4000 - 200 * level).arg(8000 - 400 * level);
        QString table = pard + QStringLiteral("level %1\\par\n").arg(level) + tables;
        table += pard + QStringLiteral("end %1").arg(level) + cellEnd + pard + QStringLiteral("x %1").arg(level)
            + cellEnd;
        if (level == 1)
            table = row + table + row + QStringLiteral("\\row\n");
        else
            table += pard + QStringLiteral("{\\*\\nesttableprops") + row
                + QStringLiteral("\\nestrow}{\\nonesttables\\par}\n");
        tables = table;
    }
    return QStringLiteral(
               "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}{\\colortbl;\\red255\\green0\\blue0;}\n"
               "\\pard Before\\par\n")
        + tables + QStringLiteral("\\pard After\\par\n}");
}

// What the reader reads before it builds a document: the paragraphs' texts, and each table's rows with their cell
// boundaries, backgrounds and cells, in order.
QString describeItems(const QList<RtfItem> &items)
{
    QStringList parts;
    for (const RtfItem &item : items) {
        if (const auto *para = std::get_if<RtfPara>(&item)) {
            QString text;
            for (const RtfRun &run : para->runs)
                text += run.text;
            parts.append(text);
            continue;
        }
        QString rows;
        for (const RtfRow &row : std::get<RtfTable>(item).rows) {
            rows += QLatin1Char('(');
            for (qsizetype c = 0; c < row.cells.size(); ++c) {
                const std::optional<QRgb> background = row.formats.value(c).background;
                rows += QStringLiteral("%1 %2: ").arg(row.cellx.value(c)).arg(background ? *background : 0, 0, 16);
                rows += describeItems(row.cells[c].items) + QLatin1Char('|');
            }
            rows += QLatin1Char(')');
        }
        parts.append(QLatin1Char('[') + rows + QLatin1Char(']'));
    }
    return parts.join(QLatin1Char('/'));
}

int itemsDepth(const QList<RtfItem> &items)
{
    int deepest = 0;
    for (const RtfItem &item : items) {
        if (const auto *table = std::get_if<RtfTable>(&item)) {
            for (const RtfRow &row : table->rows) {
                for (const RtfCell &cell : row.cells)
                    deepest = std::max(deepest, 1 + itemsDepth(cell.items));
            }
        }
    }
    return deepest;
}

QList<RtfItem> parsedItems(const QString &rtf)
{
    QList<RtfItem> all;
    RtfParser parser(RtfInput(rtf), [&all](const QList<RtfItem> &batch) { all += batch; });
    parser.parse();
    return all;
}

QStringList nonEmptyParagraphs(const QTextDocument &document)
{
    QStringList texts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!block.text().isEmpty())
            texts.append(block.text());
    }
    return texts;
}

} // namespace

TEST(RtfNestedTables, TablesDeeperThanQtLaysOutCheaplyAreShownAsParagraphsAndWrittenBackAsTables)
{
    constexpr int Depth = 16;
    const QString rtf = nestedTablesRtf(Depth);
    ASSERT_EQ(itemsDepth(parsedItems(rtf)), Depth);
    QTextDocument document;
    RtfReader::read(rtf, document);
    // the layout's cost doubles with each level of Qt tables: the deep ones are paragraphs of the deepest cell
    EXPECT_EQ(test::qtTableDepth(document.rootFrame()), MaxLaidOutTableDepth);
    QStringList shown {QStringLiteral("Before")};
    for (int level = 1; level <= Depth; ++level)
        shown.append(QStringLiteral("level %1").arg(level));
    for (int level = Depth; level >= 1; --level)
        shown << QStringLiteral("end %1").arg(level) << QStringLiteral("x %1").arg(level);
    shown.append(QStringLiteral("After"));
    EXPECT_EQ(nonEmptyParagraphs(document), shown);
    document.setTextWidth(600);
    EXPECT_GT(document.documentLayout()->documentSize().height(), 0);

    const QString written = RtfWriter::write(document);
    EXPECT_EQ(itemsDepth(parsedItems(written)), Depth);
    EXPECT_EQ(describeItems(parsedItems(written)).toStdString(), describeItems(parsedItems(rtf)).toStdString());
    EXPECT_EQ(written.count(QLatin1String("\\nestcell")), 2 * (Depth - 1));
    EXPECT_EQ(written.count(QLatin1String("\\nestrow")), Depth - 1);
    QTextDocument again;
    RtfReader::read(written, again);
    EXPECT_EQ(RtfWriter::write(again).toStdString(), written.toStdString());
}

namespace {

// Each row of the tables the reader reads, a row's nested tables after it: its depth, alignment and the padding of
// its cells that give none of their own (twips, then unit, on each side).
QStringList describeRowWords(const QList<RtfItem> &items, int depth = 1)
{
    QStringList rows;
    for (const RtfItem &item : items) {
        const auto *table = std::get_if<RtfTable>(&item);
        if (!table)
            continue;
        for (const RtfRow &row : table->rows) {
            QString text = QStringLiteral("%1: align %2, padding").arg(depth).arg(row.align);
            for (int side = 0; side < 4; ++side)
                text += QStringLiteral(" %1/%2").arg(row.padding.twips[side]).arg(row.padding.unit[side]);
            rows.append(text);
            for (const RtfCell &cell : row.cells)
                rows += describeRowWords(cell.items, depth + 1);
        }
    }
    return rows;
}

} // namespace

TEST(RtfNestedTables, RowsOfATableShownAsParagraphsKeepTheirPaddingAndPlace)
{
    // six tables, one in another, each row with its own padding and alignment: the two deepest are shown as
    // paragraphs, and saved with their rows' words as the others are
    const QString rtf = test::fixture(QStringLiteral("table-nested-deep-row-padding.rtf"));
    QTextDocument document;
    RtfReader::read(rtf, document);
    ASSERT_EQ(test::qtTableDepth(document.rootFrame()), MaxLaidOutTableDepth);
    const QString written = RtfWriter::write(document);
    const QString rows[] = {
        QStringLiteral("{\\*\\nesttableprops\\trowd\\trqr\\trpaddl105\\trpaddfl3\\trpaddt25\\trpaddft3\\trpaddr205"
                       "\\trpaddfr3\\trpaddb45\\trpaddfb3\\cellx2200"),
        QStringLiteral("{\\*\\nesttableprops\\trowd\\trqc\\trpaddl106\\trpaddfl3\\trpaddt26\\trpaddft3\\trpaddr206"
                       "\\trpaddfr3\\trpaddb46\\trpaddfb3\\cellx1200"),
    };
    for (const QString &row : rows)
        EXPECT_TRUE(written.contains(row)) << row.toStdString() << " in " << written.toStdString();
    const QStringList defined = describeRowWords(parsedItems(rtf));
    ASSERT_EQ(defined.size(), 6);
    EXPECT_EQ(describeRowWords(parsedItems(written)), defined);
    QTextDocument again;
    RtfReader::read(written, again);
    EXPECT_EQ(RtfWriter::write(again).toStdString(), written.toStdString());
}

TEST(RtfNestedTables, TextTypedIntoATableShownAsParagraphsIsSavedInThatTable)
{
    QTextDocument document;
    RtfReader::read(nestedTablesRtf(8), document);
    QTextCursor typed(document.find(QStringLiteral("x 7")));
    ASSERT_FALSE(typed.isNull());
    typed.insertText(QStringLiteral("typed"));
    // a paragraph that ends a cell and its row, split in two: the second part ends them
    QTextCursor split = document.find(QStringLiteral("x 6"));
    ASSERT_FALSE(split.isNull());
    split.setPosition(split.selectionStart() + 1);
    split.insertBlock();
    QString expected = describeItems(parsedItems(nestedTablesRtf(8)));
    expected.replace(QLatin1String(": x 7|"), QLatin1String(": typed|"));
    expected.replace(QLatin1String(": x 6|"), QLatin1String(": x/ 6|"));
    EXPECT_EQ(describeItems(parsedItems(RtfWriter::write(document))).toStdString(), expected.toStdString());
}

namespace {

// A document of the given number of alike one-row tables of three bordered cells, each followed by a paragraph.
QString alikeTablesRtf(int tables)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}{\\colortbl;\\red255\\green0\\blue0;}");
    for (int t = 0; t < tables; ++t) {
        rtf += QStringLiteral("\\trowd\\trgaph108\\trleft-108");
        for (int c = 1; c <= 3; ++c)
            rtf += QStringLiteral("\\clbrdrt\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw30\\brdrcf1\\cellx%1").arg(c * 3000);
        rtf += QStringLiteral("\\pard\\intbl a%1\\cell b\\cell c\\cell\\row\\pard after %1\\par").arg(t);
    }
    return rtf + QLatin1Char('}');
}

} // namespace

TEST(RtfTableFormats, CellsThatLookAlikeShareOneFormatAndTablesDefinedAlikeOneTableFormat)
{
    // A cell's format holds its table's number, so whatever cells keep on it is held once per table at least: the
    // rows' boundaries and words are kept on the table's format, which tables defined alike share.
    QTextDocument doc;
    RtfReader::read(alikeTablesRtf(2), doc);
    const QList<QTextTable *> tables = test::tablesOf(doc);
    ASSERT_EQ(tables.size(), 2);
    for (QTextTable *table : tables) {
        EXPECT_EQ(table->cellAt(0, 0).format(), table->cellAt(0, 1).format());
        EXPECT_EQ(table->cellAt(0, 1).format(), table->cellAt(0, 2).format());
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(test::cellBoundary(table, 0, c), (c + 1) * 3000);
        EXPECT_EQ(test::rowWords(table, 0).left, -108);
    }
    EXPECT_EQ(tables[0]->format(), tables[1]->format());
    // each more table adds no more formats than Qt's own cell format, the format its cells share and the mark of
    // the paragraph after it (which Qt keeps with the table's end)
    QTextDocument more;
    RtfReader::read(alikeTablesRtf(12), more);
    EXPECT_LE(more.allFormats().size() - doc.allFormats().size(), 10 * 3);
}

TEST(RtfTableFormats, RowsKeptInOneTextComeBackAsTheyWere)
{
    const QList<QList<RtfRowWords>> cases = {
        {},
        {{108, -108, 0, false, {3000, 6000, 9000}}},
        {{0, 0, -400, true, {1440}}, {0, 0, -400, true, {1440}}, {55, 300, 500, false, {-200, 100}}},
        {{108, 0, 0, false, {}}, {108, 0, 0, false, {}}},
    };
    for (const QList<RtfRowWords> &rows : cases) {
        const QString text = tableRowsText(rows);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(tableRowsOf(text), rows);
    }
    // a row defined as the one before it is given once
    EXPECT_EQ(tableRowsText(cases[2]).toStdString(), "0 0 -400 1 1440;;55 300 500 0 -200 100");
}

TEST(RtfTableFormats, AMarkKeptWithATableReadsBackAsTheMarkOfAnyOtherParagraph)
{
    // the marks of a cell's first paragraph and of the paragraph after a table are kept with the table, in formats
    // of their own that leave out what a plain format has
    const char *const marks[] = {"", "\\b", "\\i\\fs20", "\\strike\\caps", "\\sub", "\\uldb", "\\f1\\v0", "\\f2\\fs30",
        "\\up6\\protect", "\\b0\\i0\\ul0"};
    for (const char *const words : marks) {
        SCOPED_TRACE(words);
        const QString mark = QString::fromLatin1(words);
        QTextDocument doc;
        RtfReader::read(
            QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}{\\f2\\fcharset238 Arial;}}"
                           "\\trowd\\cellx2000\\pard\\intbl%1\\par text\\cell\\row\\pard%1\\par\\pard%1\\par}")
                .arg(mark),
            doc);
        QTextTable *table = test::tablesOf(doc).value(0);
        ASSERT_NE(table, nullptr);
        const QTextBlock inCell = doc.findBlock(table->cellAt(0, 0).firstPosition());
        const QTextBlock afterTable = doc.findBlock(table->lastPosition() + 1);
        const QTextBlock plain = afterTable.next();
        ASSERT_TRUE(plain.isValid());
        const RtfCharState expected = charStateOf(plain.charFormat());
        EXPECT_EQ(charStateOf(inCell.charFormat()), expected);
        EXPECT_EQ(charStateOf(afterTable.charFormat()), expected);
        EXPECT_EQ(inCell.charFormat().font(), plain.charFormat().font());
        EXPECT_EQ(afterTable.charFormat().font(), plain.charFormat().font());
    }
}

TEST(RtfTableFormats, APasteAtACellsStartKeepsTheCellsLook)
{
    // a pasted paragraph end sets the mark format of the cell's first block, which is also the cell's format
    QTextDocument doc;
    RtfReader::read(QStringLiteral("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\trowd\\clbrdrr\\brdrs\\brdrw30"
                                   "\\brdrcf1\\clshdng2000\\cellx3000\\pard\\intbl cell\\cell\\row}"),
        doc);
    QTextTable *table = test::tablesOf(doc).value(0);
    ASSERT_NE(table, nullptr);
    const QTextTableCellFormat before = table->cellAt(0, 0).format().toTableCellFormat();
    QTextCursor cursor = table->cellAt(0, 0).firstCursorPosition();
    RtfReader::insert(QStringLiteral("{\\rtf1 \\b X\\par}"), cursor);
    const QTextTableCellFormat after = table->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_EQ(after.rightBorderBrush().color(), QColor(Qt::red));
    EXPECT_EQ(after.rightBorderBrush(), before.rightBorderBrush());
    // the shading is shown as the cell's background
    EXPECT_EQ(after.background(), before.background());
    EXPECT_EQ(after.background().color(), QColor(204, 204, 204));
    EXPECT_EQ(test::cellText(table, 0, 0), QStringLiteral("X\u2029cell"));
}

TEST(RtfListTable, ALevelShowsTheNumbersAboveItAndStartsWhereItsOverrideSays)
{
    RtfListTable lists;
    lists.beginList();
    lists.listWord(QLatin1String("listid"), true, 7);
    const auto level = [&](int nfc, const QString &text) {
        lists.listWord(QLatin1String("listlevel"), false, 0);
        lists.listWord(QLatin1String("levelnfc"), true, nfc);
        lists.beginLevelText();
        // the text's length, then its characters, with level numbers as characters below 9
        for (const QChar c : QString(QChar(static_cast<char16_t>(text.size()))) + text)
            lists.addLevelText(c);
        lists.endLevelText();
    };
    level(0, QString(QChar(0)) + QLatin1Char('.'));
    level(4, QString(QChar(0)) + QLatin1Char('.') + QChar(1) + QLatin1Char(')'));
    lists.endList();
    lists.beginOverride();
    lists.overrideWord(QLatin1String("listid"), true, 7);
    lists.overrideWord(QLatin1String("ls"), true, 2);
    lists.overrideWord(QLatin1String("lfolevel"), false, 0);
    lists.overrideWord(QLatin1String("levelstartat"), true, 5);
    lists.endOverride();

    const RtfFontTable fonts;
    ListNumbering numbering;
    const auto paragraph = [&](int ls, int ilvl) {
        RtfParaState para;
        lists.apply(para, ls, ilvl, fonts, numbering);
        return para;
    };
    const RtfParaState first = paragraph(2, 0);
    EXPECT_EQ(first.numbering, 2); // decimal
    EXPECT_EQ(first.numberingStart, 5);
    const RtfParaState inner = paragraph(2, 1);
    EXPECT_EQ(inner.numbering, 3); // lower-case letters
    EXPECT_EQ(inner.listLevel, 1);
    EXPECT_EQ(inner.numberingStart, 1);
    EXPECT_TRUE(inner.ownAffixes);
    EXPECT_EQ(inner.numberBefore.toStdString(), "5.");
    EXPECT_EQ(inner.numberAfter.toStdString(), ")");
    // the outer level goes on counting from where it stood: its 6 continues the count that started at 5
    const RtfParaState second = paragraph(2, 0);
    EXPECT_EQ(second.numberingStart, 5);
    // a number no override defines leaves the paragraph as it is
    EXPECT_EQ(paragraph(9, 0), RtfParaState());
}
