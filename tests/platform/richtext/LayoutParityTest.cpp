// The layout of our own against Qt's: every fixture, laid out by both at one width, breaks its lines in the same
// places and puts its paragraphs and cells within a pixel of the same places, except where ours draws the file as it
// means on purpose (listed below with the reason).
#include "LayoutTestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace qel;
using namespace qel::test;

namespace {

constexpr qreal Width = 600;

// What may differ in a fixture, and why.
enum Differs { Positions = 1, LineBreaks = 2 };
struct OnPurpose
{
    const char *fixture;
    int differs;
    const char *reason;
};

// clang-format off
const OnPurpose OnPurposeList[] = {
    {"contextual-space-same-style.rtf", Positions,
        "paragraphs of one style that ask for it (\\contextualspace) have no space between them; Qt's layout does not "
        "know the word and adds the space before and after"},
    {"index-columns-word.rtf", Positions | LineBreaks,
        "a right tab stop past the line's end puts its text at the line's end, as other word processors do; Qt's "
        "layout puts the text after the tab on a line of its own"},
    {"nested-table-word.rtf", Positions,
        "a cell's own lines stand on its edges, drawn once between two cells, and take no room from its text, as in "
        "other word processors; Qt's layout moves the text in and the rows down by the width of each cell's lines"},
    {"style-tabs-after-text.rtf", LineBreaks, "as index-columns-word.rtf: a right tab stop past the line's end"},
    {"table-nested-deep-row-padding.rtf", Positions,
        "a nested table wider than the room inside its cell is narrowed to fit it, as other word processors keep it "
        "in its cell; Qt's layout widens the cell around it"},
    {"table-nested-six-deep.rtf", Positions, "as nested-table-word.rtf: the cells' lines take no room from their text"},
    {"table-nested-wider-than-cells.rtf", Positions | LineBreaks,
        "as table-nested-deep-row-padding.rtf: nested tables narrowed to their cells, down to their widest words; Qt's "
        "layout widens each cell around them, past the page"},
    {"table-single-borders-not-doubled.rtf", Positions, "as above: the cells' lines take no room from their text"},
    {"table-word-wider-than-column.rtf", Positions | LineBreaks,
        "a word wider than its column widens the column, as other layouts do; Qt's layout breaks the word in the "
        "middle to fit the column"},
    {"toc-letter-paper-on-a4-printer.rtf", Positions | LineBreaks,
        "as index-columns-word.rtf: the page numbers' right tab stop lies past the end of this test's narrower line"},
    {"vertical-merge-over-merged-cells.rtf", Positions | LineBreaks,
        "as above: a long run of letters in a narrow cell widens its column"},
};
// clang-format on

const OnPurpose *onPurpose(const QString &fixture)
{
    for (const OnPurpose &entry : OnPurposeList) {
        if (fixture == QLatin1String(entry.fixture))
            return &entry;
    }
    return nullptr;
}

// Where the text of a document stands: each paragraph's place and the starts of its lines. A cell's place is its
// first paragraph's (Qt's layout gives a table's rectangle at its first cell's text, not at its edge).
struct Placed
{
    QList<QPointF> blockTopLeft;
    QList<QList<int>> lineStarts;
};

Placed placed(QTextDocument &doc)
{
    QAbstractTextDocumentLayout &layout = *doc.documentLayout();
    layout.documentSize(); // Qt's layout lays out when asked for its size
    Placed result;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QRectF rect = layout.blockBoundingRect(block);
        result.blockTopLeft.append(rect.topLeft());
        QList<int> starts;
        if (const QTextLayout *lines = block.layout()) {
            for (int i = 0; i < lines->lineCount(); ++i)
                starts.append(lines->lineAt(i).textStart());
        }
        result.lineStarts.append(starts);
    }
    return result;
}

QStringList fixtures()
{
    QStringList paths;
    for (const char *folder : {"/tests/fixtures/rtf", "/tests/fixtures/penwhistle"}) {
        const QDir dir(QStringLiteral(QEL_SOURCE_DIR) + QLatin1String(folder));
        for (const QString &name : dir.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name))
            paths.append(dir.filePath(name));
    }
    return paths;
}

QString point(QPointF p)
{
    return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'f', 1).arg(p.y(), 0, 'f', 1);
}

} // namespace

TEST(LayoutParity, EveryFixtureIsLaidOutAsQtLaysItOutSaveWhereListed)
{
    const QStringList paths = fixtures();
    ASSERT_FALSE(paths.isEmpty());
    for (const QString &path : paths) {
        const QString name = QFileInfo(path).fileName();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString rtf = QString::fromLatin1(file.readAll());
        LaidOut ours(rtf, Width);
        QTextDocument theirs; // Qt's own layout
        theirs.setDocumentMargin(0);
        RtfReader::read(rtf, theirs);
        theirs.setTextWidth(Width);
        const Placed a = placed(ours.doc);
        const Placed b = placed(theirs);
        ASSERT_EQ(a.blockTopLeft.size(), b.blockTopLeft.size()) << name.toStdString();
        const OnPurpose *listed = onPurpose(name);
        const int allowed = listed ? listed->differs : 0;
        QStringList found;
        for (qsizetype i = 0; i < a.blockTopLeft.size(); ++i) {
            if (a.lineStarts[i] != b.lineStarts[i])
                found.append(QStringLiteral("paragraph %1 breaks its lines elsewhere").arg(i));
            const QPointF d = a.blockTopLeft[i] - b.blockTopLeft[i];
            if (std::abs(d.x()) > 1 || std::abs(d.y()) > 1)
                found.append(QStringLiteral("paragraph %1 at %2, Qt's at %3")
                                 .arg(i)
                                 .arg(point(a.blockTopLeft[i]), point(b.blockTopLeft[i])));
        }
        const bool breaks = std::any_of(
            found.cbegin(), found.cend(), [](const QString &f) { return f.contains(QLatin1String("breaks")); });
        const bool moves = std::any_of(
            found.cbegin(), found.cend(), [](const QString &f) { return !f.contains(QLatin1String("breaks")); });
        EXPECT_FALSE(breaks && !(allowed & LineBreaks))
            << name.toStdString() << ": " << found.join(u"; ").toStdString();
        EXPECT_FALSE(moves && !(allowed & Positions)) << name.toStdString() << ": " << found.join(u"; ").toStdString();
        // a case listed on purpose still shows its difference: the list holds no case that has gone
        if (listed) {
            EXPECT_TRUE(breaks || moves) << name.toStdString() << " is listed but laid out as Qt does";
        }
    }
}
