/*
 * Google Test cases for the reference pages of the main window. Load buttons show a view and open
 * a local page, and find boxes each search their own view. The two find variants differ in how
 * they report a result: variant A writes notes into Label28, while variant B shows message boxes.
 * Each find goes to a fake pane and stays pending until the test calls answer() with a result, so
 * a test can check what happens before and after the answer arrives. Message boxes are captured by
 * m_messages, which also supplies the answers the code receives.
 */
#include "translator/pages/ReferencePages.h"

#include "controls/qelButton/qelButton.h"
#include "tests/translator/TranslatorFixture.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace translator;
using namespace translator::test;

namespace {

// Prompt expected from variant B on NoMore. Its wording names the document, and \r\r sets the
// question apart.
const QString NoMoreB
    = QStringLiteral("Finished searching document - no more matches found.   \r\rDo you want to return to "
                     "the start of the document?");
// Prompt expected from variant A on NoMore. Its wording names phrases instead of the document.
const QString NoMoreA
    = QStringLiteral("Finished searching phrases - no more matches found.   \r\rDo you want to return to "
                     "the start of the document?");

// SetUp writes the standard database and must load the window with Continue before any test body
// runs.
class ReferencePagesTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        writeStandardDatabase(m_folder.path());
        ASSERT_EQ(loadWindow(), frmQuorvendal::LoadResult::Continue);
    }
    // page() resolves a path against the temporary folder the database was written to, which is
    // where the load buttons look.
    QUrl page(const char *text) const { return QUrl::fromLocalFile(m_folder.path() + QString::fromLatin1(text)); }
};

} // namespace

TEST_F(ReferencePagesTest, EachLoadButtonShowsItsViewAndLoadsItsPageFile)
{
    struct Case
    {
        qelButton *button;
        std::vector<std::pair<qel::WebPane *, const char *>> loads;
        bool optionFirst;
        bool shows;
    };
    // optionFirst says whether the button sets OptionBeforeLoad exactly once on the view. shows
    // says whether the click leaves the view visible, which qelButton4 does not do for
    // WebBrowser2.
    const Case cases[] = {
        {control<qelButton>("qelButton4"), {{control<qel::WebPane>("WebBrowser2"), "/phrase/diction2.htm"}}, false,
            false},
        {control<qelButton>("BrelVistaButton1"), {{control<qel::WebPane>("baku"), "/docv/bakusys.htm"}}, false, true},
        {control<qelButton>("BrelVistaButton2"), {{control<qel::WebPane>("irregular"), "/docv/irrVerb.htm"}}, false,
            true},
        {control<qelButton>("qelButton13"), {{control<qel::WebPane>("advv"), "/adv-sink/eng-abv.mht"}}, true, true},
        {control<qelButton>("qelButton14"), {{control<qel::WebPane>("sing"), "/adv-sink/ind-singkt.mht"}}, true, true},
        {control<qelButton>("qelButton18"),
            {{control<qel::WebPane>("slangconv"), "/adv-sink/conv-slang.mht"},
                {control<qel::WebPane>("slangadd"), "/adv-sink/adv-slang.mht"}},
            false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        for (const auto &[view, file] : c.loads) {
            // Each view is hidden and its log cleared before the click, so visibility and the
            // single navigation are caused by this button alone.
            view->setVisible(false);
            fake(view)->navigations.clear();
        }
        emit c.button->Click();
        for (const auto &[view, file] : c.loads) {
            EXPECT_EQ(!view->isHidden(), c.shows);
            EXPECT_EQ(fake(view)->navigations, std::vector<QUrl> {page(file)});
            EXPECT_EQ(fake(view)->options.count(ReferencePages::OptionBeforeLoad) == 1, c.optionFirst);
        }
    }
}

TEST_F(ReferencePagesTest, TheSlangButtonLoadsTheConversationBeforeTheAbbreviations)
{
    QStringList order;
    // Both fakes append to one list, which records which view was navigated first.
    fake(control<qel::WebPane>("slangconv"))->navigationLog = &order;
    fake(control<qel::WebPane>("slangadd"))->navigationLog = &order;
    emit control<qelButton>("qelButton18")->Click();
    EXPECT_EQ(order, (QStringList {"slangconv", "slangadd"}));
}

TEST_F(ReferencePagesTest, EnterInEachFindBoxRunsItsOwnPair)
{
    const std::pair<QLineEdit *, qel::WebPane *> pairs[] = {
        {control<QLineEdit>("Text8"), control<qel::WebPane>("webBrwPhrs")},
        {control<QLineEdit>("Text9"), control<qel::WebPane>("WebBrowser2")},
        {control<QLineEdit>("Text3"), control<qel::WebPane>("irregular")},
        {control<QLineEdit>("Text1"), control<qel::WebPane>("baku")},
        {control<QLineEdit>("Text5"), control<qel::WebPane>("advv")},
        {control<QLineEdit>("Text4"), control<qel::WebPane>("sing")},
        {control<QLineEdit>("Text6"), control<qel::WebPane>("slangconv")},
        {control<QLineEdit>("Text7"), control<qel::WebPane>("slangadd")},
    };
    for (const auto &[box, view] : pairs) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setText(box->objectName());
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(fake(view)->finds, QStringList {box->objectName()});
        // The find is answered so that no search is left waiting.
        fake(view)->answer(qel::FindResult::Found);
    }
}

TEST_F(ReferencePagesTest, VariantAWritesItsNotesIntoLabel28)
{
    FakeWebPane *pane = fake(control<qel::WebPane>("webBrwPhrs"));
    control<QLineEdit>("Text8")->clear();
    emit control<qelButton>("vbButton3")->Click();
    // Empty text writes a note and starts no find.
    EXPECT_EQ(control<QLabel>("Label28")->text(), QStringLiteral("Please enter text to find !"));
    EXPECT_TRUE(pane->finds.isEmpty());

    control<QLineEdit>("Text8")->setText(QStringLiteral(" zzz"));
    emit control<qelButton>("vbButton3")->Click();
    // The find gets the box text exactly, leading space included, and NotFound quotes it in the
    // note.
    EXPECT_EQ(pane->finds, QStringList {" zzz"}); // not trimmed
    pane->answer(qel::FindResult::NotFound);
    EXPECT_EQ(
        control<QLabel>("Label28")->text(), QStringLiteral("Finished searching document - ' zzz' was not found."));

    // Found and EmptyBody are checked against a known label text: neither overwrites it and
    // neither shows a message.
    control<QLabel>("Label28")->setText(QStringLiteral("English"));
    for (const auto result : {qel::FindResult::Found, qel::FindResult::EmptyBody}) {
        emit control<qelButton>("vbButton3")->Click();
        pane->answer(result);
    }
    EXPECT_EQ(control<QLabel>("Label28")->text(), QStringLiteral("English"));
    EXPECT_TRUE(m_messages->shown.empty());

    // The queued Yes answers the NoMore question, and Yes alone sends "start" to return to the
    // top.
    m_messages->answers = {qel::MsgResult::Yes};
    emit control<qelButton>("vbButton3")->Click();
    pane->answer(qel::FindResult::NoMore);
    ASSERT_EQ(m_messages->shown.size(), 1u);
    EXPECT_EQ(m_messages->shown[0].prompt, NoMoreA);
    EXPECT_EQ(m_messages->shown[0].buttons, qel::MsgButtons::YesNo);
    EXPECT_EQ(m_messages->shown[0].icon, qel::MsgIcon::Question);
    EXPECT_EQ(m_messages->shown[0].title, QStringLiteral("qelDictionary"));
    EXPECT_EQ(pane->commands, QStringList {"start"});
}

TEST_F(ReferencePagesTest, TheInfoPanelShowsAWholeFindNoteUntilTheLanguageIsPickedAgain)
{
    // The window is shown so the labels have real laid-out geometry to measure.
    m_window->show();
    auto *note = control<QLabel>("Label28");
    auto *panel = control<QWidget>("GroupBox1");
    const QRect home = note->geometry();
    // the internet status and its button stay in sight beside the note
    QWidget *const status[] = {control<QWidget>("Label31"), control<QWidget>("qelButton22")};
    const QRect statusHome[] = {status[0]->geometry(), status[1]->geometry()};
    // The note's text as the label lays it out in its width, and whether all of it lies inside the label and the
    // label inside the panel.
    const auto wholeNoteShown = [&] {
        const QRect needed = QFontMetrics(note->font())
                                 .boundingRect(QRect(0, 0, note->width(), 1 << 16),
                                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, note->text());
        return needed.width() <= note->width() && needed.height() <= note->height()
            && panel->rect().contains(note->geometry());
    };
    const std::pair<const char *, const char *> pairs[] = {{"vbButton3", "Text8"}, {"qelButton1", "Text9"}};
    const std::pair<const char *, const char *> languages[] = {{"Label27", "Indonesia"}, {"Label26", "English"}};
    // Pair i is matched with language link i. Variant A is reset with the Indonesian link and the
    // WebBrowser2 find with the English one, and both must put the note and the status widgets
    // back exactly where they started.
    for (std::size_t i = 0; i < std::size(pairs); ++i) {
        const auto &[button, box] = pairs[i];
        SCOPED_TRACE(button);
        const auto *view = button == std::string("vbButton3") ? "webBrwPhrs" : "WebBrowser2";
        control<QLineEdit>(box)->setText(QStringLiteral("supercalifragilistic"));
        emit control<qelButton>(button)->Click();
        fake(control<qel::WebPane>(view))->answer(qel::FindResult::NotFound);
        EXPECT_EQ(note->text(), QStringLiteral("Finished searching document - 'supercalifragilistic' was not found."));
        EXPECT_TRUE(wholeNoteShown()) << note->width() << "x" << note->height();
        for (QWidget *shown : status) {
            // The grown note must not cover the status label or its button, and both must stay
            // inside the panel.
            EXPECT_FALSE(shown->geometry().intersects(note->geometry())) << shown->objectName().toStdString();
            EXPECT_TRUE(panel->rect().contains(shown->geometry())) << shown->objectName().toStdString();
        }
        // the language picked again brings the label back to its place
        const auto &[link, language] = languages[i];
        QTest::mouseClick(control<QLabel>(link), Qt::LeftButton);
        EXPECT_EQ(note->text(), QString::fromLatin1(language));
        EXPECT_EQ(note->geometry(), home);
        EXPECT_EQ(status[0]->geometry(), statusHome[0]);
        EXPECT_EQ(status[1]->geometry(), statusHome[1]);
    }
}

TEST_F(ReferencePagesTest, VariantBShowsMessageBoxesAndReturnsToTheStartOnlyOnYes)
{
    FakeWebPane *pane = fake(control<qel::WebPane>("slangadd"));
    control<QLineEdit>("Text7")->clear();
    // The first click has empty text and shows an OK-only warning. The NotFound answer shows a
    // second one whose text quotes the search.
    emit control<qelButton>("qelButton17")->Click();
    control<QLineEdit>("Text7")->setText(QStringLiteral("rock & roll"));
    emit control<qelButton>("qelButton17")->Click();
    pane->answer(qel::FindResult::NotFound);
    // The two queued answers go to the two NoMore questions in order: No sends nothing, and Yes
    // sends "start".
    m_messages->answers = {qel::MsgResult::No, qel::MsgResult::Yes};
    emit control<qelButton>("qelButton17")->Click();
    pane->answer(qel::FindResult::NoMore);
    EXPECT_TRUE(pane->commands.isEmpty());
    emit control<qelButton>("qelButton17")->Click();
    pane->answer(qel::FindResult::NoMore);
    EXPECT_EQ(pane->commands, QStringList {"start"});

    const std::vector<qel::MessageRequest> expected = {
        {QStringLiteral("Please enter text to find.     "), qel::MsgButtons::OkOnly, qel::MsgIcon::Exclamation,
            QStringLiteral("qelDictionary")},
        {QStringLiteral("Finished searching document - 'rock & roll' was not found.  "), qel::MsgButtons::OkOnly,
            qel::MsgIcon::Exclamation, QStringLiteral("qelDictionary")},
        {NoMoreB, qel::MsgButtons::YesNo, qel::MsgIcon::Question, QStringLiteral("qelDictionary")},
        {NoMoreB, qel::MsgButtons::YesNo, qel::MsgIcon::Question, QStringLiteral("qelDictionary")},
    };
    // All four boxes are checked in order. Variant B leaves Label28 at the text the load gave it.
    EXPECT_EQ(m_messages->shown, expected);
    EXPECT_EQ(control<QLabel>("Label28")->text(), QStringLiteral("English"));
}

TEST_F(ReferencePagesTest, AFindWaitingForItsAnswerIsNotStartedTwice)
{
    FakeWebPane *pane = fake(control<qel::WebPane>("baku"));
    control<QLineEdit>("Text1")->setText(QStringLiteral("izin"));
    emit control<qelButton>("qelButton2")->Click();
    // While a find waits for its answer the button is disabled, and Return in the same box does
    // not start a second find.
    EXPECT_FALSE(control<qelButton>("qelButton2")->Enabled());
    QTest::keyClick(control<QLineEdit>("Text1"), Qt::Key_Return);
    EXPECT_EQ(pane->finds.size(), 1);
    pane->answer(qel::FindResult::Found);
    // Answering enables the button again, so the next click sends a second find.
    EXPECT_TRUE(control<qelButton>("qelButton2")->Enabled());
    emit control<qelButton>("qelButton2")->Click();
    EXPECT_EQ(pane->finds.size(), 2);
    pane->answer(qel::FindResult::Found);
}
