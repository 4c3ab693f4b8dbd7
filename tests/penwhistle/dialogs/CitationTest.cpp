/*
 * Drives the citation dialog over a started document. SetUp keeps the active document's rich text
 * box and opens the dialog over the frame, and TearDown deletes whatever dialog is still alive
 * before the fixture's own teardown. The tests choose a source kind by clicking a radio button or
 * calling optSource_Click, fill the line edits, and press Insert or Cancel. They then check the
 * box's text, which characters are underlined, which fields show and how the rows are spaced.
 * underlined() reads each character's format back from the box's document, so its result can be
 * compared with the expected title text.
 */
#include "penwhistle/dialogs/frmCitation.h"
#include "tests/penwhistle/DocumentFixture.h"
#include "tests/penwhistle/dialogs/DialogFakes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace penwhistle;
using penwhistle::fakes::DocumentFixture;

class CitationTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // A fatal assertion here stops the test before box is read through a null active document.
        ASSERT_NE(start(), nullptr);
        box = active()->rtfText;
        // window is a QPointer, so it turns null once the dialog object is destroyed.
        window = frmCitation::showFor(*core, *frame);
        ASSERT_NE(window, nullptr);
    }

    void TearDown() override
    {
        // When the dialog is already destroyed, data() is null and deleting a null pointer does
        // nothing, so TearDown works either way.
        delete window.data();
        DocumentFixture::TearDown();
    }

    // the underlined characters of the document, as one text
    QString underlined() const
    {
        // A cursor set to position i + 1 reports the format of the character just before it, which
        // is character i. For "Au. Ti. Pl: Pu, 1999." with only the title run underlined, the loop
        // collects "Ti.".
        QString result;
        const QString text = box->Text();
        for (int i = 0; i < text.size(); ++i) {
            QTextCursor cursor(box->document());
            cursor.setPosition(i + 1);
            if (cursor.charFormat().fontUnderline())
                result += text.at(i);
        }
        return result;
    }

    qel::RichTextBox *box = nullptr;
    QPointer<frmCitation> window;
};

TEST_F(CitationTest, InsertsTheReferenceWithOnlyTheTitleUnderlined)
{
    // kind indexes optSource and must equal int(source()). text is the box's whole text after
    // Insert, and title is the run expected underlined.
    struct Case
    {
        int kind;
        CitationFields fields;
        QString text;
        QString title;
    };
    // The rows cover kind 0 with publisher and place, kind 1 with website and article, and kind 2
    // both empty and filled. Kind 2 leaves out the fields marked "unused" and, when empty, still
    // writes its punctuation with no underline. Only the kind 0 row underlines the title's
    // trailing period.
    const Case cases[] = {
        {0,
            {QStringLiteral("Au"), QStringLiteral("Ti"), QStringLiteral("1999"), QStringLiteral("Pu"),
                QStringLiteral("Pl"), QString(), QString()},
            QStringLiteral("Au. Ti. Pl: Pu, 1999."), QStringLiteral("Ti.")},
        {1,
            {QStringLiteral("Au"), QStringLiteral("Ti"), QStringLiteral("1999"), QString(), QString(),
                QStringLiteral("example"), QStringLiteral("Ar")},
            QStringLiteral("Au. \u201CAr.\u201D Ti. 1999. <example>."), QStringLiteral("Ti")},
        {2, {}, QStringLiteral(". \u201C.\u201D . ."), QString()},
        {2,
            {QStringLiteral("Au"), QStringLiteral("Title"), QStringLiteral("2001"), QStringLiteral("unused"),
                QStringLiteral("unused"), QStringLiteral("unused"), QStringLiteral("Ar")},
            QStringLiteral("Au. \u201CAr.\u201D Title. 2001."), QStringLiteral("Title")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.text));
        // Each case opens the dialog again, because Insert hides it (checked below).
        window = frmCitation::showFor(*core, *frame);
        box->SetText(QStringLiteral("[selected]"));
        box->SetSelStart(0);
        // The ten selected characters are all of "[selected]", so Insert must replace them; none
        // of the expected texts contains them.
        box->SetSelLength(10);
        QTest::mouseClick(window->optSource[c.kind], Qt::LeftButton);
        EXPECT_EQ(int(window->source()), c.kind);
        window->txtAuthor->setText(c.fields.author);
        window->txtTitle->setText(c.fields.title);
        window->txtDate->setText(c.fields.date);
        window->txtPublisher->setText(c.fields.publisher);
        window->txtPlace->setText(c.fields.place);
        window->txtWebsite->setText(c.fields.website);
        window->txtArticle->setText(c.fields.article);
        QTest::mouseClick(window->cmdInsert, Qt::LeftButton);

        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(box->Text(), c.text);
        EXPECT_EQ(underlined(), c.title);
        // typing after the citation is plain
        box->textCursor().insertText(QStringLiteral("z"));
        // The appended 'z' lands at the very end, which shows the cursor is left just after the
        // inserted citation.
        EXPECT_EQ(box->Text(), c.text + u'z');
        EXPECT_EQ(underlined(), c.title);
    }
}

TEST_F(CitationTest, EachKindShowsItsFieldsAndEncyclopediaIsShorter)
{
    struct Case
    {
        int kind;
        // Listed top to bottom, because the spacing check compares each field with the one before
        // it.
        std::vector<QLineEdit *> shown;
    };
    const Case cases[] = {
        {0, {window->txtAuthor, window->txtTitle, window->txtDate, window->txtPublisher, window->txtPlace}},
        {1, {window->txtAuthor, window->txtTitle, window->txtDate, window->txtWebsite, window->txtArticle}},
        {2, {window->txtAuthor, window->txtTitle, window->txtDate, window->txtArticle}},
    };
    // Every line edit, so each one is checked both for being hidden and for being shown.
    const std::vector<QLineEdit *> all = {window->txtAuthor, window->txtTitle, window->txtDate, window->txtPublisher,
        window->txtPlace, window->txtWebsite, window->txtArticle};
    // Indexed by kind, and filled in as each case runs.
    std::array<int, 3> heights {};
    std::array<int, 3> buttonTops {};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        window->optSource_Click(c.kind);
        for (QLineEdit *box1 : all) {
            // A field should be visible exactly when the case lists it.
            const bool expected = std::find(c.shown.begin(), c.shown.end(), box1) != c.shown.end();
            EXPECT_EQ(box1->isVisible(), expected) << qPrintable(box1->objectName());
        }
        // the shown fields stand one under another, 360 twips apart
        for (std::size_t i = 1; i < c.shown.size(); ++i)
            EXPECT_EQ(c.shown[i]->y() - c.shown[i - 1]->y(), 24) << qPrintable(c.shown[i]->objectName());
        // The last shown field must end above the source caption, so fields never overlap it.
        EXPECT_LT(c.shown.back()->geometry().bottom(), window->lblCitationSrc->y());
        EXPECT_EQ(window->optSource[0]->y(), window->optSource[2]->y());
        EXPECT_EQ(window->cmdCancel->y(), window->cmdInsert->y());
        heights[c.kind] = window->height();
        buttonTops[c.kind] = window->cmdInsert->y();
    }
    // Kinds 0 and 1 both show five fields, so the window is the same height. Kind 2 shows four
    // fields, so the window and the buttons both move up by one 24-pixel row.
    EXPECT_EQ(heights[0], heights[1]);
    EXPECT_EQ(heights[0] - heights[2], 24);
    EXPECT_EQ(buttonTops[0] - buttonTops[2], 24);
}

TEST_F(CitationTest, CancelInsertsNothingAndEveryOpeningStartsAfresh)
{
    box->SetText(QStringLiteral("keep"));
    // A kind and an author are set before Cancel, so the reopened dialog shows whether any of that
    // state is carried over.
    window->optSource_Click(1);
    window->txtAuthor->setText(QStringLiteral("Au"));
    QTest::mouseClick(window->cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(box->Text(), QStringLiteral("keep"));

    // Reopening must give a modal dialog reset to Book, with the first radio button checked and an
    // empty author.
    window = frmCitation::showFor(*core, *frame);
    EXPECT_TRUE(window->isModal());
    EXPECT_EQ(window->source(), CitationSource::Book);
    EXPECT_TRUE(window->optSource[0]->isChecked());
    EXPECT_TRUE(window->txtAuthor->text().isEmpty());
}
