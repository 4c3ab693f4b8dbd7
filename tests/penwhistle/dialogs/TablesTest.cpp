/*
 * Tests the Insert Table dialog and the two helpers behind it. tableCode builds the rich-text code
 * for a table from column widths and a row count, and tableRefusal decides whether a table is
 * refused. The fixture starts a document, keeps its text box and opens the dialog for it. Each
 * test drives the dialog's boxes and buttons, then reads the inserted QTextTable, the box's text
 * and rich text, and the messages the fake presenter recorded.
 */
#include "penwhistle/dialogs/frmTables.h"
#include "tests/penwhistle/DocumentFixture.h"
#include "tests/penwhistle/dialogs/DialogFakes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextTable>

using namespace penwhistle;
using penwhistle::fakes::DocumentFixture;

namespace {

// Every expected code string splits its parts with a carriage return and line feed.
const QString CrLf = QStringLiteral("\r\n");

} // namespace

// Widths are given in hundredths of an inch, and each \cellx edge is the running total in twips
// plus the 90-twip gap. For example, {100, 100} gives 1440 + 90 = 1530 and then 2880 + 90 = 2970.
TEST(TableCode, EdgesAreCumulativeWidthsInTwipsPlusTheGap)
{
    struct Case
    {
        const char *name;
        std::vector<int> widths;
        int rows;
        QString code;
    };
    // Every case's code starts with this row header.
    const QString head = CrLf + QStringLiteral("\\trowd\\trgaph90 ") + CrLf;
    // For {100, 0, 200}, the unset middle column takes 1 inch, so the edges are 1530, 2970 and
    // 5760 + 90 = 5850. Each row adds one \row after the cells, and zero rows adds none.
    const Case cases[] = {
        {"two columns of an inch, one row", {100, 100}, 1,
            head + QStringLiteral("\\cellx1530\\pard\\intbl\\cellx2970\\pard\\intbl") + CrLf
                + QStringLiteral("\\pard\\intbl\\cell\\cell\\row")},
        {"a second column without width takes the first's", {100, 0}, 1,
            head + QStringLiteral("\\cellx1530\\pard\\intbl\\cellx2970\\pard\\intbl") + CrLf
                + QStringLiteral("\\pard\\intbl\\cell\\cell\\row")},
        {"one column writes no edge", {250}, 1, head + CrLf + QStringLiteral("\\pard\\intbl\\cell\\row")},
        {"three columns 1, 0 and 2 inches", {100, 0, 200}, 2,
            head + QStringLiteral("\\cellx1530\\pard\\intbl\\cellx2970\\pard\\intbl\\cellx5850\\pard\\intbl") + CrLf
                + QStringLiteral("\\pard\\intbl\\cell\\cell\\cell\\row\\row")},
        {"halves round to even", {125, 125}, 1,
            head + QStringLiteral("\\cellx1890\\pard\\intbl\\cellx3690\\pard\\intbl") + CrLf
                + QStringLiteral("\\pard\\intbl\\cell\\cell\\row")},
        {"no rows", {100}, 0, head + CrLf + QStringLiteral("\\pard\\intbl\\cell")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tableCode(c.widths, c.rows), c.code);
    }
}

// A refusal is a returned value, and no value means the table is allowed. A lone unset column is
// accepted. Several columns with every width unset, any negative width, and zero or fewer rows are
// refused.
TEST(TableCode, RefusesTablesWithoutRowsOrWithColumnsOfNoWidth)
{
    struct Case
    {
        const char *name;
        std::vector<int> widths;
        int rows;
        bool refused;
    };
    const Case cases[] = {
        {"one column without width: the box sizes it", {0}, 1, false},
        {"every column unset", {0, 0, 0}, 2, true},
        {"a negative width", {100, -100}, 1, true},
        {"unset columns take the first's", {150, 0, 0}, 3, false},
        {"no rows", {100, 100}, 0, true},
        {"negative rows", {100}, -3, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tableRefusal(c.widths, c.rows).has_value(), c.refused);
    }
}

class TablesTest : public DocumentFixture
{
protected:
    // The dialog is opened only after start() has produced an active document whose text box is
    // kept, since showFor needs the core and the frame.
    void SetUp() override
    {
        DocumentFixture::SetUp();
        ASSERT_NE(start(), nullptr);
        box = active()->rtfText;
        window = frmTables::showFor(*core, *frame);
        ASSERT_NE(window, nullptr);
    }

    // The window is held by a QPointer, so a dialog that has already been deleted leaves a null
    // pointer here and the delete does nothing.
    void TearDown() override
    {
        delete window.data();
        DocumentFixture::TearDown();
    }

    // the user sets the width of one column: chooses it, then types the width
    void setWidth(int column, const QString &inches)
    {
        // Columns are numbered from 1 while the combo box counts from 0. The width must be typed
        // after the column is chosen, so it lands on that column.
        window->cboCell->setCurrentIndex(column - 1);
        window->txtWidth->setText(inches);
    }

    // Walks the paragraphs from the document's start and returns the table holding the first
    // paragraph that lies inside one, or null when the document has no table.
    QTextTable *firstTable() const
    {
        for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
            if (QTextTable *table = QTextCursor(block).currentTable())
                return table;
        }
        return nullptr;
    }

    // The active document's text box, read and changed by each test.
    qel::RichTextBox *box = nullptr;
    // Guarded pointer, so tests can check it or delete it after the dialog may already be gone.
    QPointer<frmTables> window;
};

// A new dialog shows one column of width 0 and one row, and OK answers the Enter key.
TEST_F(TablesTest, OpensModalWithOneColumnAndItsWidthShown)
{
    EXPECT_TRUE(window->isModal());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Insert Table"));
    EXPECT_EQ(window->txtColumns->text(), QStringLiteral("1"));
    EXPECT_EQ(window->cboCell->count(), 1);
    EXPECT_EQ(window->txtWidth->text(), QStringLiteral("0"));
    EXPECT_EQ(window->txtRows->text(), QStringLiteral("1"));
    EXPECT_TRUE(window->cmdOK->isDefault());
}

TEST_F(TablesTest, TheCountBoxesKeepTheirLimits)
{
    // Each row lists a box, the text typed and the text it then shows. Columns stay between 1 and
    // 63 and lose a leading zero. Rows keep the whole part and stop at 32767. A width above 128
    // shows 128, while "-1" and "1.5" are kept as typed.
    const std::tuple<QLineEdit *, const char *, const char *> cases[] = {
        {window->txtColumns, "0", "1"},
        {window->txtColumns, "99", "63"},
        {window->txtColumns, "05", "5"},
        {window->txtColumns, "", "1"},
        {window->txtColumns, "abc", "1"},
        {window->txtRows, "", "0"},
        {window->txtRows, "2.7", "2"},
        {window->txtRows, "40000", "32767"},
        {window->txtWidth, "200", "128"},
        {window->txtWidth, "-1", "-1"},
        {window->txtWidth, "x", "0"},
        {window->txtWidth, "1.5", "1.5"},
    };
    for (const auto &[edit, typed, shown] : cases) {
        SCOPED_TRACE(std::string(qPrintable(edit->objectName())) + " " + typed);
        edit->setText(QString::fromLatin1(typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(shown));
    }
}

// The columns box starts at "1". Of "a-2" only the digit goes in, giving "12", and Up then steps
// to 13 and fills the column list to 13 entries. Two Up presses on the width give 0.5, a step of a
// quarter inch, stored as 50 hundredths. Down takes the rows from 1 to 0.
TEST_F(TablesTest, KeysFilterDigitsAndArrowsStep)
{
    window->txtColumns->setFocus();
    window->txtColumns->end(false);
    QTest::keyClicks(window->txtColumns, QStringLiteral("a-2"));
    EXPECT_EQ(window->txtColumns->text(), QStringLiteral("12"));
    QTest::keyClick(window->txtColumns, Qt::Key_Up);
    EXPECT_EQ(window->txtColumns->text(), QStringLiteral("13"));
    EXPECT_EQ(window->cboCell->count(), 13);
    QTest::keyClick(window->txtWidth, Qt::Key_Up);
    QTest::keyClick(window->txtWidth, Qt::Key_Up);
    EXPECT_EQ(window->txtWidth->text(), QStringLiteral("0.5"));
    EXPECT_EQ(window->widths().front(), 50);
    QTest::keyClick(window->txtRows, Qt::Key_Down);
    EXPECT_EQ(window->txtRows->text(), QStringLiteral("0"));
}

// The width box shows the chosen column's stored width. A new column count sets every width back
// to 0 and chooses column 1 again.
TEST_F(TablesTest, ChangingTheColumnCountResetsEveryWidth)
{
    window->txtColumns->setText(QStringLiteral("2"));
    setWidth(1, QStringLiteral("1.25"));
    setWidth(2, QStringLiteral("2"));
    EXPECT_EQ(window->widths(), (std::vector<int> {125, 200}));
    window->cboCell->setCurrentIndex(0);
    EXPECT_EQ(window->txtWidth->text(), QStringLiteral("1.25"));
    window->txtColumns->setText(QStringLiteral("3"));
    EXPECT_EQ(window->widths(), (std::vector<int> {0, 0, 0}));
    EXPECT_EQ(window->cboCell->currentIndex(), 0);
    EXPECT_EQ(window->txtWidth->text(), QStringLiteral("0"));
}

TEST_F(TablesTest, OkInsertsATableOfTheChosenColumnsWidthsAndRows)
{
    box->SetText(QStringLiteral("before after"));
    box->SetSelStart(6);
    box->SetSelLength(1); // the blank stays; the table goes after it
    window->txtColumns->setText(QStringLiteral("3"));
    setWidth(1, QStringLiteral("1"));
    setWidth(3, QStringLiteral("2"));
    window->txtRows->setText(QStringLiteral("4"));
    // Column 2 is left unset and takes column 1's inch, so the edges are 1530, 2970 and 5850, as
    // in the tableCode case.
    QTest::mouseClick(window->cmdOK, Qt::LeftButton);

    EXPECT_FALSE(window->isVisible());
    QTextTable *table = firstTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columns(), 3);
    EXPECT_EQ(table->rows(), 4);
    for (int row = 0; row < table->rows(); ++row) {
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            EXPECT_EQ(cell.firstPosition(), cell.lastPosition()) << row << "," << column << " is not empty";
        }
    }
    // the selection stays before the table, the rest of its paragraph after it
    EXPECT_TRUE(box->Text().startsWith(QStringLiteral("before \n"))) << qPrintable(box->Text());
    EXPECT_TRUE(box->Text().endsWith(QStringLiteral("\nafter"))) << qPrintable(box->Text());
    const QString rtf = box->TextRTF();
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\cellx1530")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\cellx2970")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\cellx5850")));
    // The table is built from the code, so none of its control words may show up as plain text.
    EXPECT_FALSE(box->Text().contains(QStringLiteral("\\tr")));
    // After a successful insert, the frame's status line is left empty.
    EXPECT_TRUE(frame->lblSimple().isEmpty());
}

TEST_F(TablesTest, OneColumnGivesAOneColumnTable)
{
    box->SetText(QStringLiteral("x"));
    box->SetSelStart(1);
    window->txtRows->setText(QStringLiteral("2"));
    window->cmdOK_Click();
    QTextTable *table = firstTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columns(), 1);
    EXPECT_EQ(table->rows(), 2);
}

// Both cases are refused before anything is inserted. Two columns with unset widths are refused
// because of column 1, and zero rows is refused with its own message. The dialog stays open so the
// user can correct it.
TEST_F(TablesTest, RefusedTablesChangeNothingAndKeepTheDialogOpen)
{
    box->SetText(QStringLiteral("text"));
    const QString before = box->TextRTF();
    struct Case
    {
        const char *columns;
        const char *rows;
        const char *message;
    };
    const Case cases[] = {
        {"2", "1", "Please give column 1 a width greater than 0 inches."},
        {"1", "0", "Please enter at least 1 row."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        // Cleared for each case, so exactly one message has to come from this click.
        presenter.shown.clear();
        window->txtColumns->setText(QString::fromLatin1(c.columns));
        window->txtRows->setText(QString::fromLatin1(c.rows));
        window->cmdOK_Click();
        ASSERT_EQ(presenter.shown.size(), 1u);
        EXPECT_EQ(presenter.shown[0].message, QString::fromLatin1(c.message));
        EXPECT_EQ(box->TextRTF(), before);
        EXPECT_TRUE(window->isVisible());
    }
}

TEST_F(TablesTest, NoTableIsInsertedInsideATable)
{
    box->SetText(QStringLiteral("x"));
    window->txtColumns->setText(QStringLiteral("2"));
    setWidth(1, QStringLiteral("1"));
    window->cmdOK_Click();
    ASSERT_NE(firstTable(), nullptr);
    const QString before = box->TextRTF();

    // The first OK closed the dialog, so a new one is opened. The caret is then put at the table's
    // first position, inside a cell.
    window = frmTables::showFor(*core, *frame);
    box->SetSelStart(firstTable()->firstPosition());
    window->txtColumns->setText(QStringLiteral("2"));
    setWidth(1, QStringLiteral("1"));
    presenter.shown.clear();
    window->cmdOK_Click();
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message, QStringLiteral("A table cannot be inserted inside another table."));
    EXPECT_EQ(box->TextRTF(), before);
}

// Cancel closes the dialog even after the column count has changed, and the rich text stays as it
// was.
TEST_F(TablesTest, CancelInsertsNothing)
{
    box->SetText(QStringLiteral("text"));
    const QString before = box->TextRTF();
    window->txtColumns->setText(QStringLiteral("2"));
    QTest::mouseClick(window->cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(box->TextRTF(), before);
}
