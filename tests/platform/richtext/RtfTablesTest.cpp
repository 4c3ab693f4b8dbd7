#include "platform/richtext/RtfColorTable.h"
#include "platform/richtext/RtfFontTable.h"
#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/RtfListTable.h"
#include "platform/richtext/RtfTableAssembly.h"

#include <QRegularExpression>
#include <QStringList>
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
            const QString name = digits < 0 ? word : word.left(digits);
            const int param = digits < 0 ? 0 : word.mid(digits).toInt();
            assembly.definitionWord(name, digits >= 0, param, 1, borderSide, colors);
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

TEST(RtfListTable, ALevelShowsTheNumbersAboveItAndStartsWhereItsOverrideSays)
{
    RtfListTable lists;
    lists.beginList();
    lists.listWord(QStringLiteral("listid"), true, 7);
    const auto level = [&](int nfc, const QString &text) {
        lists.listWord(QStringLiteral("listlevel"), false, 0);
        lists.listWord(QStringLiteral("levelnfc"), true, nfc);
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
    lists.overrideWord(QStringLiteral("listid"), true, 7);
    lists.overrideWord(QStringLiteral("ls"), true, 2);
    lists.overrideWord(QStringLiteral("lfolevel"), false, 0);
    lists.overrideWord(QStringLiteral("levelstartat"), true, 5);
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
