/*
 * Tests the tab stop window: the free function tabStopTwips, which turns listed inch texts into
 * twips, and frmTabStops opened on a one-document frame. The frame's text holds three paragraphs
 * with stops at 720 and 2160 twips. The window lists the selection's stops in inches and edits
 * that list with Set, Remove and Clear. Only OK writes the list to the selected paragraphs, and it
 * also closes the window by deferred deletion. Activation reloads the list from the selection
 * unless edits are pending, and the last tests pair the window with frmFormat, the ruler, real
 * keystrokes and the program's own message box.
 */
#include "penwhistle/core/StringIds.h"
#include "penwhistle/core/frmDialog.h"
#include "penwhistle/dialogs/frmFormat.h"
#include "penwhistle/dialogs/frmTabStops.h"
#include "platform/core/Twips.h"
#include "tests/penwhistle/CoreFixture.h"
#include "tests/penwhistle/DocumentFixture.h"
#include "tests/penwhistle/dialogs/DialogFakes.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace penwhistle;

TEST(TabStopTwips, EntriesBecomeAscendingStopsEachOnce)
{
    struct Case
    {
        const char *name;
        QStringList entries;
        std::vector<int> twips;
    };
    // One inch is 1440 twips: "0.5" gives 720 and "1.25" gives 1800. The three spellings of 1 all
    // give 1440 and keep one stop, 0 gives no stop, and "30" is held at 22 × 1440 = 31680.
    const Case cases[] = {
        {"in list order", {"0.5", "1.5"}, {720, 2160}},
        {"unsorted", {"2", "0.5", "1.25"}, {720, 1800, 2880}},
        {"one position written twice", {"1", "1.0", "1.00"}, {1440}},
        {"a stop at 0 is none", {"0", "3"}, {4320}},
        {"nothing", {}, {}},
        {"beyond 22 inches stops at 22", {"30"}, {31680}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tabStopTwips(c.entries), c.twips);
    }
}

class TabStopsTest : public fakes::CoreFixture
{
protected:
    void SetUp() override
    {
        fakes::CoreFixture::SetUp();
        box = frame.document->rtfText;
        // Three paragraphs: "one" at 0 to 2, "two" from 4 and "three" from 8.
        box->SetText(QStringLiteral("one\ntwo\nthree"));
        // The stops are written before the window opens, so it starts by listing 0.5 and 1.5.
        setStops({720, 2160});
        window = frmTabStops::showFor(*core, frame);
        ASSERT_NE(window, nullptr);
    }

    void TearDown() override
    {
        delete window.data();
        fakes::CoreFixture::TearDown();
    }

    void setStops(const std::vector<int> &twips)
    {
        // Sets the count first, then each position, on the current selection.
        box->SetSelTabCount(static_cast<int>(twips.size()));
        for (int i = 0; i < static_cast<int>(twips.size()); ++i)
            box->SetSelTabs(i, twips[i]);
    }

    // the stops of the selection as the rich text box's format record answers them
    std::vector<int> stops() const
    {
        const qel::ParaFormat2 format = box->paraFormat(qel::Pfm::TabStops);
        std::vector<int> twips;
        for (int i = 0; i < format.cTabCount; ++i)
            twips.push_back(format.rgxTabs[i] & 0xFFFFFF);
        return twips;
    }

    QStringList listed() const
    {
        QStringList texts;
        for (int i = 0; i < window->lstList->count(); ++i)
            texts << window->lstList->item(i)->text();
        return texts;
    }

    void set(const QString &text)
    {
        window->txtSet->setText(text);
        // Types into the position box and presses Set through its slot, as the user would before
        // OK.
        window->cmdSet_Click();
    }

    fakes::OneDocumentFrame frame;
    qel::RichTextBox *box = nullptr;
    QPointer<frmTabStops> window;
};

TEST_F(TabStopsTest, ListsTheStopsInInchesAndOkWritesThemBack)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tab Stops"));
    // 720 and 2160 twips list as 0.5 and 1.5 inches.
    EXPECT_EQ(listed(), (QStringList {"0.5", "1.5"}));
    EXPECT_TRUE(window->cmdOK->isDefault());
    const QString before = box->TextRTF();
    // OK writes the same stops back and must not alter the text; the window deletes itself later,
    // so posted deletions are flushed before the QPointer is checked.
    window->cmdOK_Click();
    EXPECT_EQ(stops(), (std::vector<int> {720, 2160}));
    EXPECT_EQ(box->TextRTF(), before);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << "OK closes the window";
}

TEST_F(TabStopsTest, SetRemoveAndClearEditTheListUntilOk)
{
    set(QStringLiteral("1"));
    set(QStringLiteral("1"));
    set(QString());
    // A second "1" adds nothing and an empty box adds nothing, but "1.0" becomes its own entry
    // because the list compares texts, not positions.
    EXPECT_EQ(listed(), (QStringList {"0.5", "1.5", "1"}));
    set(QStringLiteral("1.0"));
    EXPECT_EQ(listed(), (QStringList {"0.5", "1.5", "1", "1.0"}));
    EXPECT_EQ(stops(), (std::vector<int> {720, 2160})) << "nothing reaches the document before OK";

    window->lstList->clearSelection();
    window->lstList->setCurrentItem(nullptr);
    // With no current item Remove does nothing.
    window->cmdRemove_Click();
    EXPECT_EQ(window->lstList->count(), 4);
    // Row 1 is "1.5".
    window->lstList->setCurrentRow(1);
    window->cmdRemove_Click();
    EXPECT_EQ(listed(), (QStringList {"0.5", "1", "1.0"}));

    // The remaining 0.5, 1 and 1.0 become 720, 1440 and 1440, and tabStopTwips keeps one 1440.
    window->cmdOK_Click();
    EXPECT_EQ(stops(), (std::vector<int> {720, 1440}));
}

TEST_F(TabStopsTest, ClearThenOkRemovesEveryStop)
{
    window->cmdClear_Click();
    EXPECT_EQ(window->lstList->count(), 0);
    window->cmdOK_Click();
    EXPECT_EQ(box->SelTabCount(), 0);
    EXPECT_TRUE(stops().empty());
}

TEST_F(TabStopsTest, OkWritesTheStopsInOrderToEverySelectedParagraph)
{
    window->cmdClear_Click();
    for (const char *entry : {"3", "0.25", "1.5"})
        set(QString::fromLatin1(entry));
    box->SetSelStart(0);
    box->SetSelLength(6); // two paragraphs
    // Entered as 3, 0.25 and 1.5, the stops are written sorted as 360, 2160 and 4320; reading
    // again at position 5, inside "two", proves the second paragraph got them too.
    window->cmdOK_Click();
    EXPECT_EQ(stops(), (std::vector<int> {360, 2160, 4320}));
    box->SetSelStart(5);
    EXPECT_EQ(stops(), (std::vector<int> {360, 2160, 4320}));
}

TEST_F(TabStopsTest, ThePositionBoxTakesOnlyNumbers)
{
    // Text the box refuses (letters, a lone dot, 99999) is left as "0", while 32767 and decimals
    // stand and empty stays empty.
    const std::pair<const char *, const char *> cases[]
        = {{"abc", "0"}, {".", "0"}, {"99999", "0"}, {"32767", "32767"}, {"12", "12"}, {"1.5", "1.5"}, {"", ""}};
    for (const auto &[typed, shown] : cases) {
        SCOPED_TRACE(typed);
        window->txtSet->setText(QString::fromLatin1(typed));
        EXPECT_EQ(window->txtSet->text(), QString::fromLatin1(shown));
    }
    window->txtSet->clear();
    // Keys the box refuses are dropped one at a time, so of "1a-.5x" only 1, the dot and 5 arrive;
    // Backspace then leaves the partial number "1.".
    QTest::keyClicks(window->txtSet, QStringLiteral("1a-.5x"));
    EXPECT_EQ(window->txtSet->text(), QStringLiteral("1.5"));
    QTest::keyClick(window->txtSet, Qt::Key_Backspace);
    EXPECT_EQ(window->txtSet->text(), QStringLiteral("1."));
}

TEST_F(TabStopsTest, EnterInThePositionBoxSetsItAndKeepsTheWindowOpen)
{
    window->txtSet->setText(QStringLiteral("2"));
    // Return in the position box acts as Set, not as the default OK: the list grows, the window
    // stays open and the document keeps its stops.
    QTest::keyClick(window->txtSet, Qt::Key_Return);
    EXPECT_EQ(listed(), (QStringList {"0.5", "1.5", "2"}));
    EXPECT_FALSE(window.isNull());
    EXPECT_EQ(stops(), (std::vector<int> {720, 2160}));
}

TEST_F(TabStopsTest, StopsTheTextBoxCannotHoldAreRefusedWithAMessage)
{
    set(QStringLiteral("23"));
    ASSERT_EQ(presenter.shown.size(), 1u);
    // 23 inches is over the limit, so the list keeps its two entries, while 22 is accepted.
    EXPECT_EQ(presenter.shown[0].message, QStringLiteral("A tab stop cannot lie more than 22 inches from the margin."));
    EXPECT_EQ(listed(), (QStringList {"0.5", "1.5"}));
    set(QStringLiteral("22"));
    EXPECT_EQ(listed().size(), 3);

    // With 0.5, 1.5 and 22 listed, the loop adds 0.01, 0.02 and so on until the count is
    // MaxTabStops, which for 32 takes 29 more, up to 0.29; i < 100 ends the loop if the count
    // never gets there.
    for (int i = 1; window->lstList->count() < qel::MaxTabStops && i < 100; ++i)
        set(QString::number(i / 100.0));
    ASSERT_EQ(window->lstList->count(), qel::MaxTabStops);
    set(QStringLiteral("0.75"));
    ASSERT_EQ(presenter.shown.size(), 2u);
    EXPECT_EQ(presenter.shown[1].message, QStringLiteral("A paragraph holds at most 32 tab stops."));
    EXPECT_EQ(window->lstList->count(), qel::MaxTabStops);
}

TEST_F(TabStopsTest, ActivationFollowsTheSelectionButKeepsPendingChanges)
{
    // The caret moves into the second paragraph, which gets one stop at 1440 twips, one inch.
    box->SetSelStart(5);
    setStops({1440});
    QEvent activate(QEvent::WindowActivate);
    // Activation with nothing pending reloads the list from the selection.
    QCoreApplication::sendEvent(window, &activate);
    EXPECT_EQ(listed(), (QStringList {"1"}));
    EXPECT_FALSE(window->pendingChanges());

    set(QStringLiteral("4"));
    // Setting 4 leaves a change pending, so activation with the caret back in the first paragraph
    // keeps the edited list.
    box->SetSelStart(0);
    QCoreApplication::sendEvent(window, &activate);
    EXPECT_EQ(listed(), (QStringList {"1", "4"}));

    window->cmdOK_Click();
    // OK writes 1 and 4 inches, 1440 and 5760 twips, to the first paragraph, where the caret now
    // is.
    EXPECT_EQ(stops(), (std::vector<int> {1440, 5760})) << "OK writes to the selection of the moment";
}

TEST_F(TabStopsTest, ParagraphsWithDifferentStopsListNothing)
{
    box->SetSelStart(5);
    setStops({1440});
    box->SetSelStart(0);
    // The selection spans the first paragraph, with 0.5 and 1.5, and the second, with 1; having no
    // common stops, the list stays empty.
    box->SetSelLength(6);
    window->Form_Activate();
    EXPECT_EQ(window->lstList->count(), 0);
}

TEST_F(TabStopsTest, OkWithoutADocumentClosesQuietly)
{
    // With the document deleted the window has no target; OK then shows nothing and still closes.
    delete frame.document.data();
    window->cmdOK_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(TabStopsTest, TheCommandShowsOneWindowBelowTheParagraphWindow)
{
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->parentWidget(), frame.frameWidget());
    frame.frameWidget()->setGeometry(100, 50, 800, 600);
    // A second command gives back the open window instead of a new one and places it 3760 twips
    // below the top of the frame's outer geometry.
    EXPECT_EQ(frmTabStops::showFor(*core, frame), window.data());
    const int frameTop = qel::pixelsToTwips(frame.frameWidget()->frameGeometry().top());
    EXPECT_EQ(window->pos().y(), qel::twipsToPixels(frameTop + 3760));

    fakes::OneDocumentFrame empty;
    delete empty.document.data();
    presenter.shown.clear();
    // With the document deleted, the command answers nullptr and shows no box through the
    // presenter.
    EXPECT_EQ(frmTabStops::showFor(*core, empty), nullptr);
    // the frame is told to show the no-windows notice
    EXPECT_EQ(empty.reports.notices, QStringList {QString::number(StringId::NoWindowsOpen)});
    EXPECT_TRUE(presenter.shown.empty());
}

class FormatWindowsOnTheFrameTest : public fakes::DocumentFixture
{
};

TEST_F(FormatWindowsOnTheFrameTest, BothWindowsWorkOnTheFramesActiveDocument)
{
    ASSERT_NE(start(), nullptr);
    frame->LoadNewDoc();
    qel::RichTextBox *text = active()->rtfText;
    text->SetText(QStringLiteral("first\nsecond"));
    text->SetSelStart(0);

    QPointer<frmFormat> format = frmFormat::showFor(*core, *frame);
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->parentWidget(), frame);
    // The paragraph window writes each edited field into the selection at once: a 0.5 inch left
    // indent is 720 twips, and spacing "2" is stored as rule 5 with 40, twenty times the typed
    // value.
    format->txtFormat[frmFormat::LeftIndent]->setText(QStringLiteral("0.5"));
    format->cboLineSpacing->setEditText(QStringLiteral("2"));
    const qel::ParaFormat2 para = text->paraFormat(qel::Pfm::StartIndent | qel::Pfm::LineSpacing);
    EXPECT_EQ(para.dxStartIndent, 720);
    EXPECT_EQ(para.bLineSpacingRule, 5);
    EXPECT_EQ(para.dyLineSpacing, 40);

    QPointer<frmTabStops> tabs = frmTabStops::showFor(*core, *frame);
    ASSERT_NE(tabs, nullptr);
    // The tab window opens lower on screen than the format window.
    EXPECT_GT(tabs->pos().y(), format->pos().y());
    tabs->txtSet->setText(QStringLiteral("1.25"));
    tabs->cmdSet_Click();
    tabs->cmdOK_Click();
    EXPECT_EQ(text->SelTabCount(), 1);
    // 1.25 inches is 1800 twips.
    EXPECT_EQ(text->SelTabs(0), 1800);
    // the ruler shows at once what the windows wrote, the caret still where it was
    settle();
    const RulerWidget *ruler = active()->pctRuler;
    // The ruler draws two tab images, the second at the pixel for 1800 twips, and centres the left
    // indent marker on 720 twips.
    ASSERT_EQ(ruler->imgTab.size(), 2u);
    EXPECT_EQ(ruler->imgTab[1]->x(), qel::twipsToPixels(1800));
    EXPECT_DOUBLE_EQ(ruler->indentMarkers().left[0], 720 - Ruler::IndentMarkerWidth / 2);
    delete format.data();
    delete tabs.data();
}

TEST_F(TabStopsTest, AfterSetAndAfterItsMessageTheKeysGoOnIntoThePositionBoxSelected)
{
    // the program's own message box, answered with Enter as the user answers it
    FrmDialogPresenter shownBoxes {{}};
    // Routing message boxes through a real FrmDialogPresenter makes them modal widgets that focus
    // leaves and must come back from.
    core->services().ownBox = &shownBoxes;
    int answered = 0;
    // Schedules a zero-delay timer that presses Return in whichever modal widget is active and
    // counts each answer; it must be armed before the key that opens the box, since the box waits
    // until answered.
    const auto answerNextBox = [&answered] {
        QTimer::singleShot(0, [&answered] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                ++answered;
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
    };
    frame.widget->show();
    window->activateWindow();
    // Keys go to the focus widget, so the window must really be active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->txtSet->setFocus();
    const auto type = [](const QString &keys) { QTest::keyClicks(QApplication::focusWidget(), keys); };

    type(QStringLiteral("2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(listed(), (QStringList {"0.5", "1.5", "2"}));
    // After Set the entry stays selected, so the next key replaces it.
    EXPECT_EQ(window->txtSet->selectedText(), QStringLiteral("2"));
    // the next position replaces the last one: "3" and not "23", which is refused
    type(QStringLiteral("30"));
    EXPECT_EQ(window->txtSet->text(), QStringLiteral("30"));
    // 30 inches is refused with the limit message, which the timer answers.
    answerNextBox();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(answered, 1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // After the message the window is active again and focus is back in the position box with its
    // text selected, so 3.5 replaces 30.
    ASSERT_EQ(QApplication::focusWidget(), window->txtSet);
    type(QStringLiteral("3.5"));
    EXPECT_EQ(window->txtSet->text(), QStringLiteral("3.5"));
    // None of these entries reaches the document before OK.
    EXPECT_EQ(box->Text(), QStringLiteral("one\ntwo\nthree"));
}
