/*
 * Tests the frame's Add Column and Elastic Table commands. The free function addColumnToRows takes
 * RTF built by rtfWith and must append one cell to each row it does not skip, or return nothing
 * when no row qualifies. The new cell's boundary is the widened last row's average cell width
 * times one more cell, plus a 108-twip gap. The fixture tests open RTF files, select text with
 * select, run the menu handler, and read the result back through rowBoundaries and the document's
 * QTextTable cells. The Elastic Table tests follow the mode, its menu check mark and the drag box
 * across triggers and double clicks.
 */
#include "penwhistle/frame/TableCommands.h"

#include "tests/penwhistle/DocumentFixture.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTextTable>

using namespace penwhistle;
using penwhistle::fakes::DocumentFixture;
using penwhistle::fakes::NoWindows;

namespace {


// The head and the rows of a table as the layer writes them.
QString rtfWith(const QString &rows)
{
    // Inputs and expected outputs are both wrapped by this function, so only the rows differ when
    // whole RTF strings are compared.
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\r\n") + rows + QStringLiteral("}");
}

// The tables at the top of the document, in order.
QList<QTextTable *> tables(const qel::RichTextBox *box)
{
    QList<QTextTable *> found;
    // Only the root frame's direct children are searched, so a table nested inside a cell is not
    // listed.
    for (QTextFrame *frame : box->document()->rootFrame()->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(frame))
            found << table;
    }
    return found;
}

// The cells of a table row, by their text.
QStringList rowTexts(QTextTable *table, int row)
{
    QStringList texts;
    // The column advances by the cell's span, so a merged cell is read once; taking at least 1
    // keeps the loop moving even if a span reads 0.
    for (int column = 0; column < table->columns();) {
        const QTextTableCell cell = table->cellAt(row, column);
        QTextCursor text = cell.firstCursorPosition();
        text.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
        texts << text.selectedText();
        column += std::max(cell.columnSpan(), 1);
    }
    return texts;
}

// The cell boundaries that each row of the document's RTF defines.
QList<QStringList> rowBoundaries(const QString &rtf)
{
    QList<QStringList> rows;
    // Rows are found as CRLF-separated lines starting with \trowd, and every cellx number on such
    // a line is collected in order.
    for (const QString &line : rtf.split(QStringLiteral("\r\n"))) {
        if (!line.startsWith(QStringLiteral("\\trowd")))
            continue;
        QStringList boundaries;
        const QRegularExpression cellx(QStringLiteral("\\\\cellx(\\d+)"));
        for (const QRegularExpressionMatch &match : cellx.globalMatch(line))
            boundaries << match.captured(1);
        rows << boundaries;
    }
    return rows;
}

// A selection in a table of a fixture, from the start of one text to the end of another, and the cell boundaries
// of each row after Add Column.
struct RowsCase
{
    const char *name;
    const char *from;
    const char *to;
    QList<QStringList> boundaries;
};

// Worked: three cells of 2880 average 2880; times four gives 11520, plus the 108 gap gives 11628,
// the fourth boundary in FourCells.
const QStringList ThreeCells = {"2880", "5760", "8640"};
const QStringList FourCells = {"2880", "5760", "8640", "11628"};

} // namespace

// skipFirst and skipLast leave that many rows unwidened at the start and at the end; an expected
// nullopt means no row is left to widen.
TEST(AddColumnToRows, AppendsACellAtTheAverageWidthTimesOneMorePlusTheGap)
{
    struct Case
    {
        const char *name;
        QString rows;
        int skipFirst;
        int skipLast;
        std::optional<QString> widened;
    };
    const QString three = QStringLiteral("\\trowd\\trgaph108\\cellx2880\\cellx5760\\cellx8640\\pard\\intbl "
                                         "One\\cell Two\\cell Three\\cell\\row\r\n");
    const QString narrow = QStringLiteral("\\trowd\\trgaph108\\cellx1440\\cellx2880\\cellx4320\\pard\\intbl "
                                          "a\\cell b\\cell c\\cell\\row\r\n");
    // Worked: 8640 / 3 × 4 + 108 = 11628, and for the narrow row 4320 / 3 × 4 + 108 = 5868.
    const QString at11628 = QStringLiteral("\\cell\\cellx11628{\\pard\\intbl\\f0\\fs24\\cell}\\row");
    const QString at5868 = QStringLiteral("\\cell\\cellx5868{\\pard\\intbl\\f0\\fs24\\cell}\\row");
    // The replacement targets a row's closing "\cell\row", so the new cell goes after the last
    // cell, before the row end, with its own paragraph and font.
    const QString addedTo = QStringLiteral("\\cell\\row");
    const Case cases[] = {
        {"one row of three 2-inch cells: a fourth ends at 8 inches and the gap", three, 0, 0,
            QString(three).replace(addedTo, at11628)},
        // the width comes from the last row alone, so two rows give what one row gives
        {"two rows: both get the last row's width", three + narrow, 0, 0,
            QString(three).replace(addedTo, at5868) + QString(narrow).replace(addedTo, at5868)},
        {"the first row passed by", three + narrow, 1, 0, three + QString(narrow).replace(addedTo, at5868)},
        {"the last row passed by: the width is the first row's", three + narrow, 0, 1,
            QString(three).replace(addedTo, at11628) + narrow},
        {"every row passed by", three + narrow, 1, 1, std::nullopt},
        {"plain text", QStringLiteral("\\pard Plain \\b text\\b0 .\\par\r\n"), 0, 0, std::nullopt},
        {"cells without a row end", QStringLiteral("\\trowd\\cellx2880\\pard\\intbl One\\cell\r\n"), 0, 0,
            std::nullopt},
        {"a row end without boundaries", QStringLiteral("\\pard\\intbl One\\cell\\row\r\n"), 0, 0, std::nullopt},
        // typed backslashes are escaped, so "\cell\row" in a cell's text is no row end
        {"a cell whose text reads \\cell\\row",
            QStringLiteral("\\trowd\\cellx1440\\pard\\intbl \\\\cell\\\\row\\cell\\row\r\n"), 0, 0,
            QStringLiteral("\\trowd\\cellx1440\\pard\\intbl "
                           "\\\\cell\\\\row\\cell\\cellx2988{\\pard\\intbl\\f0\\fs24\\cell}\\row\r\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty optional in the result must match an empty expectation; only then are the texts
        // compared.
        const std::optional<QString> widened = addColumnToRows(rtfWith(c.rows), c.skipFirst, c.skipLast);
        ASSERT_EQ(widened.has_value(), c.widened.has_value());
        if (widened) {
            EXPECT_EQ(*widened, rtfWith(*c.widened));
        }
    }
}

TEST(AddColumnToRows, NestedTablesKeepTheirRowsAndTheirBoundariesCountForNothing)
{
    // The nested row's cellx9999 sits inside \nesttableprops. The outer boundaries 2880 and 5760
    // average 2880, giving 2880 × 3 + 108 = 8748, so the 9999 is ignored.
    const QString nested = QStringLiteral("\\pard\\intbl\\itap2 inner\\nestcell{\\*\\nesttableprops\\trowd\\cellx9999"
                                          "\\nestrow}{\\nonesttables\\par}");
    const QString outer = QStringLiteral("\\trowd\\cellx2880\\cellx5760\\pard\\intbl ") + nested
        + QStringLiteral("\\pard\\intbl outer\\cell two\\cell\\row\r\n");
    const std::optional<QString> widened = addColumnToRows(rtfWith(outer));
    ASSERT_TRUE(widened);
    EXPECT_EQ(*widened,
        rtfWith(QString(outer).replace(QStringLiteral("two\\cell\\row"),
            QStringLiteral("two\\cell\\cellx8748{\\pard\\intbl\\f0\\fs24\\cell}\\row"))));
}

class TableCommandsTest : public DocumentFixture
{
protected:
    // The text of the fixture's document with a selection from the start of one text to the end of another.
    qel::RichTextBox *openSelected(const char *name, const QString &from, const QString &to)
    {
        // A fixture that cannot be opened gives null, which is passed on so the caller's ASSERT_NE
        // stops the test.
        frmDocument *document = openFixture(QString::fromLatin1(name));
        if (!document)
            return nullptr;
        select(document->rtfText, from, to);
        return document->rtfText;
    }

    // The fixture's document after Add Column with the caret in the word.
    qel::RichTextBox *addColumnAt(const char *name, const QString &word)
    {
        qel::RichTextBox *box = openSelected(name, word, word);
        if (box)
            frame->commands().table.mnuTableAddColumn_Click();
        return box;
    }

    // Selects from the start of one text to the end of another.
    static void select(qel::RichTextBox *box, const QString &from, const QString &to)
    {
        // Both texts are located by their first occurrence, so fixture words must be unique; the
        // length runs from the start of one to the end of the other.
        const int start = int(box->Text().indexOf(from));
        box->SetSelStart(start);
        box->SetSelLength(int(box->Text().indexOf(to) + to.size()) - start);
    }

    void closeAllDocuments()
    {
        for (QMdiSubWindow *window : frame->documents().subWindowList())
            ASSERT_TRUE(window->close());
        ASSERT_EQ(frame->ActiveForm(), nullptr);
    }
};

TEST_F(TableCommandsTest, AddColumnGivesTheRowAFourthCellThatSavingAndOpeningKeep)
{
    qel::RichTextBox *box = addColumnAt("table-three-cells.rtf", QStringLiteral("Two"));
    ASSERT_NE(box, nullptr);
    frmDocument *document = active();
    // The row gains a fourth boundary at 11628, and the document must be marked changed.
    EXPECT_EQ(rowBoundaries(box->TextRTF()), QList<QStringList>({{"2880", "5760", "8640", "11628"}}));
    EXPECT_TRUE(document->bChanged());
    const QString path = box->FileName();
    ASSERT_FALSE(path.isEmpty());
    // A null optional from SaveFile is taken as success, as the assertion shows.
    ASSERT_EQ(box->SaveFile(path), std::nullopt);
    // Loading into a fresh document means the table is read back from the saved file rather than
    // from the box that was edited.
    ASSERT_TRUE(frame->LoadNewDoc());
    frmDocument *reopened = active();
    ASSERT_NE(reopened, document);
    ASSERT_EQ(reopened->LoadFile(path, DocumentType::RichText), std::nullopt);
    const QList<QTextTable *> found = tables(reopened->rtfText);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0]->rows(), 1);
    // The saved table keeps one row, with the old texts and an empty fourth cell.
    EXPECT_EQ(rowTexts(found[0], 0), QStringList({"One", "Two", "Three", ""}));
    EXPECT_TRUE(reopened->rtfText->Text().startsWith(QStringLiteral("Before the table.\n")));
    EXPECT_TRUE(reopened->rtfText->Text().endsWith(QStringLiteral("After the table.")));
}

TEST_F(TableCommandsTest, AddColumnWidensTheSelectedRowsOfATableAndLeavesTheOthers)
{
    // Each case lists the boundaries of both rows: only the rows the selection touches gain 11628.
    const RowsCase cases[] = {
        {"first row", "One", "Two", {FourCells, ThreeCells}},
        {"second row", "Five", "Five", {ThreeCells, FourCells}},
        {"both rows", "Two", "Five", {FourCells, FourCells}},
        {"the text around and both rows", "Before", "After", {FourCells, FourCells}},
    };
    for (const RowsCase &c : cases) {
        SCOPED_TRACE(c.name);
        qel::RichTextBox *box = openSelected("table-two-rows.rtf", QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        ASSERT_NE(box, nullptr);
        const QString text = box->Text();
        frame->commands().table.mnuTableAddColumn_Click();
        EXPECT_EQ(rowBoundaries(box->TextRTF()), c.boundaries);
        const QList<QTextTable *> found = tables(box);
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found[0]->rows(), 2);
        // every cell keeps its text; the new cell is empty
        EXPECT_EQ(box->Text().remove(u'\t'), QString(text).remove(u'\t'));
    }
}

TEST_F(TableCommandsTest, AddColumnOnAMergedCellTakesTheAverageOfTheRowsCells)
{
    qel::RichTextBox *box = addColumnAt("table-merged-cells.rtf", QStringLiteral("Wide"));
    ASSERT_NE(box, nullptr);
    // the merged row has two cells, 8640 twips together
    EXPECT_EQ(rowBoundaries(box->TextRTF()), QList<QStringList>({{"5760", "8640", "13068"}, {"2880", "5760", "8640"}}));
    EXPECT_EQ(rowTexts(tables(box).value(0), 0), QStringList({"Wide", "Three", ""}));
}

TEST_F(TableCommandsTest, AddColumnOutsideATableChangesNothingAndSaysNothing)
{
    frmDocument *document = openFixture(QStringLiteral("table-two-rows.rtf"));
    ASSERT_NE(document, nullptr);
    qel::RichTextBox *box = document->rtfText;
    const QString before = box->TextRTF();
    // "Before" and "After" lie outside the table, so Add Column must leave the RTF, the changed
    // flag, the undo stack and the selection as they were.
    for (const char *text : {"Before", "After"}) {
        SCOPED_TRACE(text);
        select(box, QString::fromLatin1(text), QString::fromLatin1(text));
        const int start = box->SelStart();
        frame->commands().table.mnuTableAddColumn_Click();
        EXPECT_EQ(box->TextRTF(), before);
        EXPECT_FALSE(document->bChanged());
        EXPECT_FALSE(box->document()->isUndoAvailable());
        EXPECT_EQ(box->SelStart(), start);
        EXPECT_EQ(box->SelLength(), int(qstrlen(text)));
    }
    // Outside a table no message is shown either.
    EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(TableCommandsTest, TheTableCommandsAskForAWindow)
{
    ASSERT_NE(start(), nullptr);
    closeAllDocuments();
    // The preference is fixed as in the symbol bar test, so the notices land in the presenter's
    // record.
    core->prefs().set(QStringLiteral("StatusBarFind"), QStringLiteral("0"));
    frame->commands().table.mnuTableAddColumn_Click();
    frame->commands().table.mnuTableElastic_Click();
    ASSERT_EQ(presenter.shown.size(), 2u);
    EXPECT_EQ(presenter.shown[0].message, NoWindows);
    EXPECT_EQ(presenter.shown[1].message, NoWindows);
    // the drawing mode stays off
    EXPECT_FALSE(frame->modes().elasticTable());
    EXPECT_FALSE(frame->menus().menuItem(QStringLiteral("mnuTableElastic"))->isChecked());
}

TEST_F(TableCommandsTest, ElasticTableSwitchesTheModeAndItsMarkAndHidesTheDragBoxWhenOff)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *document = active();
    QAction *item = frame->menus().menuItem(QStringLiteral("mnuTableElastic"));
    // Triggering the checkable item switches the mode on and sets its check mark.
    item->trigger();
    EXPECT_TRUE(frame->modes().elasticTable());
    EXPECT_TRUE(item->isChecked());

    // a drag has begun when the mode goes off
    QWidget *viewport = document->rtfText->viewport();
    // In elastic mode a press in the viewport begins a drag and shows txtdrag.
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(10, 5));
    ASSERT_TRUE(document->txtdrag->isVisible());
    item->trigger();
    EXPECT_FALSE(frame->modes().elasticTable());
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(document->txtdrag->isVisible());
    // The release comes after the checks, so it finishes the press begun above once the mode is
    // already off.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(10, 5));
}

TEST_F(TableCommandsTest, ADoubleClickInTheDocumentEndsTheModeAndClearsTheMark)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *document = active();
    QAction *item = frame->menus().menuItem(QStringLiteral("mnuTableElastic"));
    item->trigger();
    ASSERT_TRUE(item->isChecked());
    // A double click in the document must switch the mode off and clear the item's mark.
    QTest::mouseDClick(document->rtfText->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_FALSE(frame->modes().elasticTable());
    EXPECT_FALSE(item->isChecked());
}

TEST_F(TableCommandsTest, TheTableMenuHoldsItsItemsInOrder)
{
    ASSERT_NE(start(), nullptr);
    QStringList items;
    for (QAction *action : frame->menus().menu(QStringLiteral("mnuTable"))->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(items, QStringList({"&Insert...", "&Elastic Table", "-", "&Add Column"}));
    EXPECT_TRUE(frame->menus().menuItem(QStringLiteral("mnuTableElastic"))->isCheckable());
}

TEST_F(TableCommandsTest, TheRowsAroundTheNewCellKeepTheirFontAndAlignment)
{
    const RowsCase cases[] = {
        {"first row", "One", "Two", {FourCells, ThreeCells}},
        {"second row", "Five", "Five", {ThreeCells, FourCells}},
        {"both rows", "Two", "Five", {FourCells, FourCells}},
    };
    constexpr int Left = 0;
    constexpr int Centre = 2;
    // Words outside the table are expected with alignment 0 and words in the rows with 2, all in
    // Arial 12, whichever rows were widened.
    const std::pair<const char *, int> words[]
        = {{"Before", Left}, {"One", Centre}, {"Three", Centre}, {"Four", Centre}, {"Six", Centre}, {"After", Left}};
    for (const RowsCase &c : cases) {
        SCOPED_TRACE(c.name);
        qel::RichTextBox *box
            = openSelected("table-centred-rows.rtf", QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        ASSERT_NE(box, nullptr);
        frame->commands().table.mnuTableAddColumn_Click();
        EXPECT_EQ(rowBoundaries(box->TextRTF()), c.boundaries);
        for (const auto &[word, alignment] : words) {
            SCOPED_TRACE(word);
            select(box, QString::fromLatin1(word), QString::fromLatin1(word));
            EXPECT_EQ(box->SelFontName(), std::optional<QString>(QStringLiteral("Arial")));
            EXPECT_EQ(box->SelFontSize(), std::optional<double>(12));
            EXPECT_EQ(box->SelAlignment(), std::optional<int>(alignment));
        }
    }
}

TEST_F(TableCommandsTest, AddColumnKeepsTheSelectionSoThatRunningItAgainAddsAnother)
{
    // Worked: the second run averages 11628 / 4 = 2907; 2907 × 5 + 108 = 14643.
    const QStringList five = FourCells + QStringList {"14643"};
    const RowsCase cases[] = {
        {"a word of the first row", "Two", "Two", {five, ThreeCells}},
        {"from the first row into the second", "Two", "Five", {five, five}},
        {"a word of the second row", "Six", "Six", {ThreeCells, five}},
    };
    for (const RowsCase &c : cases) {
        SCOPED_TRACE(c.name);
        qel::RichTextBox *box = openSelected("table-two-rows.rtf", QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        ASSERT_NE(box, nullptr);
        const int start = box->SelStart();
        // a selection across cells holds whole cells; the new empty cells add only their separators
        const auto selected = [box] { return box->Text().mid(box->SelStart(), box->SelLength()).remove(u'\t'); };
        const QString before = selected();
        ASSERT_TRUE(before.startsWith(QString::fromLatin1(c.from)));
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            frame->commands().table.mnuTableAddColumn_Click();
            // The selection's start and text must be the same after each run, so the second run
            // widens the same rows again.
            EXPECT_EQ(box->SelStart(), start);
            EXPECT_EQ(selected(), before);
        }
        EXPECT_EQ(rowBoundaries(box->TextRTF()), c.boundaries);
    }
}
