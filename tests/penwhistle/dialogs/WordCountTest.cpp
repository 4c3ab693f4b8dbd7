/*
 * Tests the Document Info dialog and the statistics helpers it uses. countParagraphs counts \par
 * control words in rich text, and pagesText turns a character count into pages with one decimal.
 * The fixture fills the text box, sets the selection, opens the dialog and waits until it stops
 * counting. Each test then reads the six figure labels, the range choice and the frame's status
 * line.
 */
#include "penwhistle/dialogs/DocumentStatistics.h"
#include "penwhistle/dialogs/frmWordCount.h"
#include "tests/penwhistle/DocumentFixture.h"
#include "tests/penwhistle/dialogs/DialogFakes.h"

#include <QComboBox>
#include <QLabel>

using namespace penwhistle;
using penwhistle::fakes::DocumentFixture;

// Only \par on its own counts. \pard, \parx, \pardeftab and an escaped backslash before "par" do
// not, while \par followed by a digit still counts.
TEST(DocumentStatisticsTest, ParagraphsAreTheParControlWords)
{
    const std::pair<const char *, int> cases[] = {
        {"{\\rtf1\\pard hello\\par}", 1}, // "\pard" opens properties and ends nothing
        {"\\pard a\\par b\\par", 2},
        {"\\pard\\qc a\\par\\pard\\qr b\\par\r\n\\pard c\\par", 3}, // a change of alignment is no extra paragraph
        {"\\pard one \\\\par two", 0}, // a typed backslash before "par" is text
        {"\\pard a\\par\\pard", 1},
        {"\\parx\\pardeftab", 0},
        {"\\par1\\par\r\n", 2},
        {"", 0},
    };
    for (const auto &[rtf, paragraphs] : cases) {
        SCOPED_TRACE(rtf);
        EXPECT_EQ(countParagraphs(QString::fromLatin1(rtf)), paragraphs);
    }
}

TEST(DocumentStatisticsTest, PagesHaveOneDecimal)
{
    const std::pair<int, const char *> cases[]
        = {{7500, "2.0"}, {100, "0.0"}, {0, "0.0"}, {5625, "1.5"}, {3749, "1.0"}};
    for (const auto &[characters, pages] : cases) {
        SCOPED_TRACE(characters);
        EXPECT_EQ(pagesText(characters), QString::fromLatin1(pages));
    }
}

class WordCountTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        ASSERT_NE(start(), nullptr);
        box = active()->rtfText;
    }

    void TearDown() override
    {
        // The QPointer is null when no dialog was opened or it is already gone, so the delete is
        // then harmless.
        delete window.data();
        DocumentFixture::TearDown();
    }

    void select(int start, int length)
    {
        box->SetSelStart(start);
        box->SetSelLength(length);
    }

    bool finish()
    {
        // Runs the event loop until the dialog reports that it has stopped counting. The result is
        // false if that never happens.
        return fakes::runUntil([this] { return !window->counting(); });
    }

    QStringList figures() const
    {
        // lblCharacters[0] counts all characters and lblCharacters[1] counts them without blanks.
        return {window->lblWords->text(), window->lblPages->text(), window->lblLines->text(),
            window->lblParagraphs->text(), window->lblCharacters[0]->text(), window->lblCharacters[1]->text()};
    }

    qel::RichTextBox *box = nullptr;
    QPointer<frmWordCount> window;
};

// Characters 6 to 16 are "hello world": 11 characters, 10 without the blank, and no paragraph mark
// inside. Range 1 is the selection, and the status line shows the counting notice only until the
// count ends.
TEST_F(WordCountTest, ASelectionOfTwoWordsIsCounted)
{
    box->SetText(QStringLiteral("first hello world last"));
    select(6, 11);
    window = frmWordCount::showFor(*core, *frame);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Document Info"));
    EXPECT_EQ(window->cboRange->currentIndex(), 1);
    EXPECT_TRUE(window->counting());
    EXPECT_EQ(frame->lblSimple(), QStringLiteral("Generating information...Press and hold ESC to cancel"));
    EXPECT_EQ(window->lblLines->text(), QStringLiteral("Counting..."));
    ASSERT_TRUE(finish());
    // words, pages, lines, paragraphs, characters, characters without blanks
    EXPECT_EQ(figures(), QStringList({"2", "0.0", "1", "0", "11", "10"}));
    EXPECT_EQ(frame->lblSimple(), QString());
}

// 1500 copies of "abcd " make 7500 characters, and "\nsecond\nthird" adds 13, giving 7513. Joining
// the first two words leaves 1499 words, and the two lines after make 1501. 7513 characters come
// to 2.0 pages.
TEST_F(WordCountTest, TheDocumentIsCountedWhenNothingIsSelected)
{
    const QString word = QStringLiteral("abcd ");
    QString text = word.repeated(1500); // 7500 characters
    text.replace(4, 1, QChar(0x00A0)); // one no-break space joins the first two words
    box->SetText(text + QStringLiteral("\nsecond\nthird"));
    box->SetSelStart(0);
    box->SetSelLength(0);
    window = frmWordCount::showFor(*core, *frame);
    ASSERT_TRUE(finish());
    EXPECT_EQ(window->cboRange->currentIndex(), 0);
    EXPECT_EQ(window->lblCharacters[0]->text(), QStringLiteral("7513"));
    EXPECT_EQ(window->lblCharacters[1]->text(), QString::number(7513 - 1500));
    EXPECT_EQ(window->lblPages->text(), QStringLiteral("2.0"));
    EXPECT_EQ(window->lblWords->text(), QStringLiteral("1501"));
    EXPECT_EQ(window->lblParagraphs->text(), QStringLiteral("3"));
    EXPECT_EQ(window->lblLines->text(), QString::number(box->lineCount()));
}

TEST_F(WordCountTest, ParagraphsOfDifferentFormatsCountOnce)
{
    box->SetTextRTF(QStringLiteral("{\\rtf1\\ansi\\pard\\qc Title\\par\\pard\\qr right\\par\\pard body\\par}"));
    window = frmWordCount::showFor(*core, *frame);
    ASSERT_TRUE(finish());
    // Three paragraphs with different alignment are still counted as the document's paragraphs,
    // with one per block.
    EXPECT_EQ(window->lblParagraphs->text(), QString::number(box->document()->blockCount()));
}

// With nothing selected, choosing the selection falls back to range 0 and counts all three words
// of the document.
TEST_F(WordCountTest, ChoosingSelectionWithNothingSelectedCountsTheDocument)
{
    box->SetText(QStringLiteral("one two three"));
    window = frmWordCount::showFor(*core, *frame);
    ASSERT_TRUE(finish());
    box->SetSelLength(0);
    window->cboRange->setCurrentIndex(1);
    window->cboRange_Click();
    EXPECT_EQ(window->cboRange->currentIndex(), 0);
    ASSERT_TRUE(finish());
    EXPECT_EQ(window->lblWords->text(), QStringLiteral("3"));
}

// The selection "one\n" ends at the start of "two", so that line counts as a second line, while
// only one paragraph ends inside it.
TEST_F(WordCountTest, ASelectionEndingAtALineStartCountsThatLine)
{
    box->SetText(QStringLiteral("one\ntwo\nthree"));
    select(0, 4);
    window = frmWordCount::showFor(*core, *frame);
    ASSERT_TRUE(finish());
    EXPECT_EQ(window->lblLines->text(), QStringLiteral("2"));
    EXPECT_EQ(window->lblParagraphs->text(), QStringLiteral("1"));
}

TEST_F(WordCountTest, HoldingEscStopsBetweenFigures)
{
    box->SetText(QStringLiteral("alpha beta"));
    window = frmWordCount::showFor(*core, *frame);
    ASSERT_TRUE(finish());
    EXPECT_EQ(figures(), QStringList({"2", "0.0", "1", "1", "10", "9"}));

    box->SetText(QStringLiteral("one two three four\nfive"));
    // The escape reaches the count through core->services().keys, which is set before the recount
    // starts.
    fakes::EscapeLater escape(1); // released before the words, held from the next figure on
    core->services().keys = &escape;
    window->cboRange->setCurrentIndex(0);
    window->cboRange_Click();
    ASSERT_TRUE(finish());
    // lines, characters, pages and words are new; characters without blanks and paragraphs keep their values
    EXPECT_EQ(figures(), QStringList({"5", "0.0", "2", "1", "23", "9"}));
    EXPECT_EQ(frame->lblSimple(), QString());
}

// A second showFor returns the window already open without counting again, so it still shows 2
// words for the earlier text.
TEST_F(WordCountTest, AnOpenWindowIsOnlyBroughtForward)
{
    box->SetText(QStringLiteral("a b"));
    window = frmWordCount::showFor(*core, *frame);
    ASSERT_TRUE(finish());
    box->SetText(QStringLiteral("a b c d"));
    EXPECT_EQ(frmWordCount::showFor(*core, *frame), window.data());
    EXPECT_FALSE(window->counting());
    EXPECT_EQ(window->lblWords->text(), QStringLiteral("2"));
}

// The count is shown for a frame of its own, whose document is deleted while counting. The count
// then stops with the lines still showing "Counting..." and the words at 0, leaving that frame's
// status line empty and showing no message.
TEST_F(WordCountTest, ACountWhoseDocumentClosesEndsQuietly)
{
    fakes::OneDocumentFrame closing;
    closing.document->rtfText->SetText(QStringLiteral("some words here"));
    window = frmWordCount::showFor(*core, closing);
    ASSERT_NE(window, nullptr);
    delete closing.document.data();
    ASSERT_TRUE(finish());
    EXPECT_EQ(window->lblLines->text(), QStringLiteral("Counting..."));
    EXPECT_EQ(window->lblWords->text(), QStringLiteral("0"));
    EXPECT_EQ(closing.simple, QString());
    EXPECT_TRUE(presenter.shown.empty());
    // Deleted here, while the local frame it was shown for still exists.
    delete window.data();
}

// With no document open, showFor returns null and its notice goes to the presenter, because this
// frame's status bar is hidden.
TEST_F(WordCountTest, WithoutDocumentsTheNoticeShows)
{
    fakes::FakeFrame noDocuments;
    noDocuments.statusVisible = false; // the notice then comes as a box
    noDocuments.reports.core = core.get();
    EXPECT_EQ(frmWordCount::showFor(*core, noDocuments), nullptr);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message,
        QStringLiteral("Could not complete your request because there are no windows open."));
}
