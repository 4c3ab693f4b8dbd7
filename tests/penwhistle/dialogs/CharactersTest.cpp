/*
 * Tests the Insert Character window and the helpers it uses. `CharacterName` names codes 1 to 255
 * from the string table and a fixed name list, and `properCase` formats the label. `frmCharacters`
 * lists one entry per code (row equals code minus 1), shows the chosen code's name, searches by
 * number or by part of a name after a short timer, and inserts the chosen character into the
 * active document. The fixture opens a document, keeps its text box and opens the window on it.
 */
#include "penwhistle/dialogs/frmCharacters.h"
#include "tests/penwhistle/DocumentFixture.h"
#include "tests/penwhistle/dialogs/DialogFakes.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

using namespace penwhistle;
using penwhistle::fakes::DocumentFixture;

TEST(CharacterName, NamesEveryCodeFromTheStringTableAndTheFixedNames)
{
    const StringTable &strings = StringTable::builtIn();
    const std::pair<int, const char *> cases[] = {
        {1, "Start of heading"},
        {24, "&Cancel"},
        {32, "Space"},
        {48, "Digit zero"},
        {57, "Digit nine"},
        {64, "Commercial at"},
        {65, "Latin capital letter A"},
        {92, "REVERSE SOLIDUS"},
        {97, "LATIN SMALL LETTER A"},
        {122, "LATIN SMALL LETTER Z"},
        {128, "Euro sign"},
        {129, "UNUSED"},
        {140, "Latin capital ligature OE"},
        {142, "Latin capital letter Z with caron"},
        {157, "UNUSED"},
        {160, "Non-breaking space"},
        {191, "Inverted question mark"},
        {192, "Latin capital letter A with grave"},
        {197, "Latin capital letter A with ring above"},
        {198, "LATIN CAPITAL LETTER AE"},
        {203, "Latin capital letter E with diaresis"},
        {210, "Latin capital letter O with grave"},
        {216, "Latin capital letter O with stroke"},
        {221, "Latin capital letter Y with acute"},
        {222, "Latin capital letter Thorn"},
        {223, "Latin small letter Sharp S"},
        {230, "Latin small letter AE"},
        {231, "Latin small letter C with cedilla"},
        {233, "Latin small letter E with acute"},
        {240, "Latin small letter Eth"},
        {241, "Latin small letter N with tilde"},
        {247, "Division sign"},
        {255, "Latin small letter Y with diaresis"},
        {0, ""},
        {256, ""},
    };
    // Codes 0 and 256 are outside the list and get an empty name. The loop after this one requires
    // a non-blank name for every code in between.
    for (const auto &[code, name] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(CharacterName(strings, code), QString::fromLatin1(name));
    }
    for (int code = 1; code <= 255; ++code)
        EXPECT_FALSE(CharacterName(strings, code).trimmed().isEmpty()) << code;
}

TEST(ProperCase, CapitalisesTheFirstLetterOfEachWord)
{
    EXPECT_EQ(properCase(QStringLiteral("65: Latin capital letter A")), QStringLiteral("65: Latin Capital Letter A"));
    EXPECT_EQ(properCase(QStringLiteral("129: UNUSED")), QStringLiteral("129: Unused"));
    // Only a letter after a space starts a word, so the part after the hyphen stays lowercase.
    // Other letters are lowered, so "UNUSED" becomes "Unused".
    EXPECT_EQ(properCase(QStringLiteral("45: Hyphen-minus")), QStringLiteral("45: Hyphen-minus"));
}

class CharactersTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        ASSERT_NE(start(), nullptr);
        box = active()->rtfText;
        window = frmCharacters::showFor(*core, *frame);
        ASSERT_NE(window, nullptr);
    }

    void TearDown() override
    {
        // `window` is a `QPointer`, so `data()` is null if the window is already gone, and
        // deleting null does nothing.
        delete window.data();
        DocumentFixture::TearDown();
    }

    // types a search and lets the delayed search run, as the timer would
    void search(const QString &text)
    {
        {
            // Clearing while signals are blocked keeps `clear` from starting the timer. The
            // `setText` call below is then the only change that starts it.
            const QSignalBlocker quiet(window->txtSearch);
            window->txtSearch->clear();
        }
        window->txtSearch->setText(text);
        ASSERT_TRUE(window->tmrSearch->isActive());
        // Calling the timer slot directly runs the search now, and the slot is expected to stop
        // the timer.
        window->tmrSearch_Timer();
        EXPECT_FALSE(window->tmrSearch->isActive());
    }

    qel::RichTextBox *box = nullptr;
    QPointer<frmCharacters> window;
};

TEST_F(CharactersTest, ListsCodes1To255AndNamesTheChosenOne)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Insert Character"));
    ASSERT_EQ(window->lstList->count(), 255);
    // Row 64 is code 65, row 127 is code 128 and row 232 is code 233.
    EXPECT_EQ(window->lstList->item(64)->text(), QStringLiteral("A"));
    EXPECT_EQ(window->lstList->item(127)->text(), QStringLiteral("\u20AC"));
    EXPECT_EQ(window->lstList->item(232)->text(), QStringLiteral("\u00E9"));
    EXPECT_EQ(window->currentCode(), 1);
    EXPECT_EQ(window->lblChar->text(), QStringLiteral("1: Start Of Heading"));
    window->lstList->setCurrentRow(128);
    EXPECT_EQ(window->lblChar->text(), QStringLiteral("129: Unused"));
    EXPECT_EQ(window->lblChar->toolTip(), window->lblChar->text());
    EXPECT_FALSE(window->lblNotFound->isVisible());
}

TEST_F(CharactersTest, TheSearchWaitsAQuarterSecondAfterTheLastKey)
{
    // The interval is 250 ms. Typing starts the timer but does not move the selection until it
    // fires.
    EXPECT_EQ(window->tmrSearch->interval(), 250);
    EXPECT_FALSE(window->tmrSearch->isActive());
    QTest::keyClicks(window->txtSearch, QStringLiteral("65"));
    EXPECT_TRUE(window->tmrSearch->isActive());
    EXPECT_EQ(window->currentCode(), 1);
}

TEST_F(CharactersTest, FindsByNumberAndByPartOfTheName)
{
    struct Case
    {
        int from;
        const char *typed;
        int code;
        const char *label;
        const char *textAfter;
    };
    // A number above 255 is clamped to 255 and 0 is raised to 1, and the search box is rewritten
    // to the clamped number. A name search ignores case, looks forward from the current code and
    // wraps, so "o with" from code 250 comes back to 210. Name text stays as typed.
    const Case cases[] = {
        {1, "65", 65, "65: Latin Capital Letter A", "65"},
        {1, "300", 255, "255: Latin Small Letter Y With Diaresis", "255"},
        {1, "0", 1, "1: Start Of Heading", "1"},
        {1, "255", 255, "255: Latin Small Letter Y With Diaresis", "255"},
        {1, "euro", 128, "128: Euro Sign", "euro"},
        {1, "o with", 210, "210: Latin Capital Letter O With Grave", "o with"},
        {250, "o with", 210, "210: Latin Capital Letter O With Grave", "o with"},
        {200, "SHARP s", 223, "223: Latin Small Letter Sharp S", "SHARP s"},
        {1, "y with diaresis", 255, "255: Latin Small Letter Y With Diaresis", "y with diaresis"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        window->lstList->setCurrentRow(c.from - 1);
        search(QString::fromLatin1(c.typed));
        EXPECT_EQ(window->currentCode(), c.code);
        EXPECT_EQ(window->lblChar->text(), QString::fromLatin1(c.label));
        EXPECT_EQ(window->txtSearch->text(), QString::fromLatin1(c.textAfter));
        EXPECT_FALSE(window->lblNotFound->isVisible());
    }
}

TEST_F(CharactersTest, ANameNoCharacterHasShowsNotFoundAndKeepsTheChoice)
{
    // Row 99 is code 100, and a failed search must leave it chosen.
    window->lstList->setCurrentRow(99);
    search(QStringLiteral("zebra"));
    EXPECT_TRUE(window->lblNotFound->isVisible());
    EXPECT_EQ(window->currentCode(), 100);
    // A search that finds a match hides the not-found label again.
    search(QStringLiteral("dagger"));
    EXPECT_FALSE(window->lblNotFound->isVisible());
    EXPECT_EQ(window->currentCode(), 134);
}

TEST_F(CharactersTest, EnterFindsTheNextNameAndWrapsToTheTop)
{
    window->txtSearch->setText(QStringLiteral("sign"));
    // Stopping the timer keeps it from running a search of its own, so Return alone moves the
    // choice, here from code 36 to the next "sign" at 37.
    window->tmrSearch->stop();
    window->lstList->setCurrentRow(35);
    QTest::keyClick(window->txtSearch, Qt::Key_Return);
    EXPECT_EQ(window->currentCode(), 37);
    EXPECT_EQ(window->lblChar->text(), QStringLiteral("37: Percent Sign"));
    // Row 246 is the division sign (code 247). No later name matches, so the search wraps and
    // finds 35 first.
    window->lstList->setCurrentRow(247 - 1);
    window->txtSearch_Enter();
    EXPECT_EQ(window->currentCode(), 35); // nothing after the division sign: from the top
}

TEST_F(CharactersTest, InsertsTheChosenCharacterWithTheCaretsFormat)
{
    // "ab" and "X" are made bold. Inserting over the selected "X" must keep the bold format at the
    // caret.
    box->SetText(QStringLiteral("abXd"));
    box->SetSelStart(0);
    box->SetSelLength(2);
    box->SetSelBold(true);
    box->SetSelStart(2);
    box->SetSelLength(1);
    box->SetSelBold(true);
    window->lstList->setCurrentRow(233 - 1);
    window->lstList->scrollToItem(window->lstList->currentItem());
    // a double click on the entry
    emit window->lstList->itemDoubleClicked(window->lstList->currentItem());
    // The é replaces the selection, and the caret ends up just after it at position 3.
    EXPECT_EQ(box->Text(), QStringLiteral("ab\u00E9d"));
    EXPECT_EQ(box->SelStart(), 3);
    box->SetSelStart(2);
    box->SetSelLength(1);
    EXPECT_EQ(box->SelBold(), std::optional<bool>(true));

    // Enter in the list inserts too; the window stays open
    box->SetSelStart(4);
    window->lstList->setCurrentRow(128 - 1);
    QTest::keyClick(window->lstList, Qt::Key_Return);
    EXPECT_EQ(box->Text(), QStringLiteral("ab\u00E9d\u20AC"));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(CharactersTest, TheFindPictureFocusesOrEmptiesTheSearch)
{
    window->txtSearch->setText(QStringLiteral("abc"));
    window->imgFind_Click();
    EXPECT_EQ(window->txtSearch->selectedText(), QStringLiteral("abc"));
    // A double click empties the search, while a single click only selects its text.
    window->imgFind_DblClick();
    EXPECT_TRUE(window->txtSearch->text().isEmpty());
}

TEST_F(CharactersTest, ResizingKeepsTheLayoutRules)
{
    struct Case
    {
        int width;
        int height;
        int columns;
    };
    // Sizes are in twips, with the expected number of grid columns for each. The 1000 by 500 case
    // tests a size below the window's minimum.
    const Case cases[] = {{4845, 3195, 7}, {6600, 4500, 10}, {1000, 500, 4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        window->resize(qel::twipsToPixels(c.width), qel::twipsToPixels(c.height));
        const int inner = qel::pixelsToTwips(window->width());
        EXPECT_GE(window->width(), window->minimumWidth());
        // The list keeps a fixed 390-twip margin, and each grid cell takes an equal share of the
        // list's inner width.
        EXPECT_EQ(qel::pixelsToTwips(window->lstList->width()), inner - 390);
        EXPECT_GE(window->lstList->height(), qel::twipsToPixels(600));
        EXPECT_EQ(window->lstList->gridSize().width(), window->lstList->contentsRect().width() / c.columns);
        // The bottom of the search box stays 195 twips above the window's bottom edge, with the
        // list, the label and the search box stacked in that order above it.
        EXPECT_EQ(window->txtSearch->geometry().bottom() + 1 + qel::twipsToPixels(195), window->height());
        EXPECT_LT(window->lstList->geometry().bottom(), window->lblChar->y());
        EXPECT_LT(window->lblChar->geometry().bottom(), window->txtSearch->y());
        EXPECT_GT(window->lblNotFound->x(), window->txtSearch->geometry().right());
    }
}
