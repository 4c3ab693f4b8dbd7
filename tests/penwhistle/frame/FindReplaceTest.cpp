// The find panel of a started frame, driven through its handlers as a user's clicks run them.
#include "penwhistle/frame/FindReplacePanel.h"
#include "platform/richtext/EditSteps.h"
#include "platform/shell/KeyState.h"
#include "platform/ui/Menus.h"
#include "tests/penwhistle/DocumentFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

using namespace penwhistle;
using penwhistle::fakes::OpenDocumentFixture;

namespace {

// Repeated, overlapping and differently cased words, and an accented one.
const QString Sample = QStringLiteral("The cat. the Cat; concatenate cat caf\u00E9");

// Esc goes down after the first `upTo` questions; with `fail`, the question after those fails instead.
class EscapeAfter final : public qel::KeyState
{
public:
    explicit EscapeAfter(int upTo, bool fail = false)
        : m_upTo(upTo)
        , m_fail(fail)
    {
    }

    bool isKeyDown(int virtualKey) const override
    {
        if (virtualKey != qel::VirtualKeys::VK_ESCAPE || ++m_asked <= m_upTo)
            return false;
        if (m_fail)
            throw std::runtime_error("key state lost");
        return true;
    }

private:
    int m_upTo;
    bool m_fail;
    mutable int m_asked = 0;
};

} // namespace

class FindReplaceTest : public OpenDocumentFixture
{
protected:
    void SetUp() override
    {
        OpenDocumentFixture::SetUp();
        box->SetText(Sample);
        // a Replace All or a Find Next over the few words here ends in its first step however busy the machine is
        box->richDocument().editSteps().setStepMs(10'000);
        find().setSearchStepMs(10'000);
        active()->markUnchanged();
        active()->setWindowTitle(active()->strFileName());
        presenter.shown.clear();
    }

    FindCommands &find() const { return frame->commands().find; }
    FindReplacePanel &panel() const { return find().pctFindReplace; }
    QCheckBox *option(int index) const { return panel().chkOptions[index]; }
    QString countLabel() const { return panel().lblFindReplace[0]->text(); }
    QString replacedLabel() const { return panel().lblFindReplace[1]->text(); }

    void search(const QString &text, const QString &replacement = QString())
    {
        panel().txtFind->setText(text);
        panel().txtReplace->setText(replacement);
    }

    static void focus(QWidget *widget, QEvent::Type type)
    {
        QFocusEvent event(type);
        QApplication::sendEvent(widget, &event);
    }
};

TEST_F(FindReplaceTest, FindNextAndPreviousFollowTheOptions)
{
    enum class Way { Next, Previous };
    struct Case
    {
        const char *name;
        int selStart;
        int selLength;
        Way way;
        bool wholeWord;
        bool matchCase;
        bool wrap;
        int found; // -1: the selection stays
        const char *label;
    };
    const Case cases[] = {
        {"next from the start", 0, 0, Way::Next, false, false, true, 4, "(4)"},
        {"next after the selected match", 4, 3, Way::Next, false, false, true, 13, "(4)"},
        {"whole word passes concatenate", 14, 0, Way::Next, true, false, true, 30, "(4)"},
        {"match case passes Cat", 5, 0, Way::Next, false, true, true, 21, "(4)"},
        {"past the last match the search wraps once", 31, 0, Way::Next, false, false, true, 4, "(4)"},
        {"without wrap around it stops", 31, 0, Way::Next, false, false, false, -1, "Not found"},
        {"previous from the end", 38, 0, Way::Previous, false, false, true, 30, "(4)"},
        {"previous before the first wraps to the last", 4, 0, Way::Previous, false, false, true, 30, "(4)"},
        {"previous before the first stops without wrap", 4, 0, Way::Previous, false, false, false, -1, "Not found"},
        {"previous whole word and case passes concatenate", 30, 0, Way::Previous, true, true, false, 4, "(4)"},
    };
    search(QStringLiteral("cat"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        option(FindOption::WholeWord)->setChecked(c.wholeWord);
        option(FindOption::CaseSensitive)->setChecked(c.matchCase);
        option(FindOption::WrapAround)->setChecked(c.wrap);
        box->SetSelStart(c.selStart);
        box->SetSelLength(c.selLength);
        if (c.way == Way::Next)
            find().cmdFindNext_Click();
        else
            find().cmdFindPrev_Click();
        EXPECT_EQ(box->SelStart(), c.found < 0 ? c.selStart : c.found);
        EXPECT_EQ(box->SelLength(), c.found < 0 ? c.selLength : 3);
        EXPECT_EQ(countLabel(), QString::fromLatin1(c.label));
    }
}

TEST_F(FindReplaceTest, NothingFoundIsSaidOnceAndAnEmptyFindTextFindsNothing)
{
    search(QStringLiteral("dog"));
    box->SetSelStart(10);
    find().cmdFindNext_Click();
    EXPECT_EQ(countLabel(), QStringLiteral("Not found"));
    EXPECT_EQ(box->SelStart(), 10);

    search(QString());
    EXPECT_FALSE(panel().cmdFindNext->isEnabled());
    // F3 and Shift+F3 still run with an empty box
    find().mnuEditFindNext_Click();
    find().cmdFindPrev_Click();
    EXPECT_EQ(box->SelStart(), 10);
    EXPECT_EQ(box->SelLength(), 0);
    EXPECT_EQ(countLabel(), QStringLiteral("Not found"));
}

TEST_F(FindReplaceTest, TheCountIsKeptUntilTheDocumentOrTheOptionsChange)
{
    search(QStringLiteral("cat"));
    option(FindOption::WholeWord)->setChecked(true);
    option(FindOption::CaseSensitive)->setChecked(true);
    find().cmdFindNext_Click();
    // the count takes neither option into account
    EXPECT_EQ(countLabel(), QStringLiteral("(4)"));
    box->SetSelStart(0);
    box->SetSelText(QStringLiteral("cat "));
    find().cmdFindNext_Click();
    EXPECT_EQ(countLabel(), QStringLiteral("(5)"));
}

TEST_F(FindReplaceTest, IncrementalFindSearchesAsTheUserTypes)
{
    find().mnuEditIncrementalFind_Click();
    EXPECT_TRUE(option(FindOption::Incremental)->isChecked());
    EXPECT_TRUE(panel().isVisibleTo(frame));
    box->SetSelStart(5);
    QTest::keyClicks(panel().txtFind, QStringLiteral("ca"));
    // "c" selected the "C" of "Cat"; "ca" looks on after that selection
    EXPECT_EQ(countLabel(), QStringLiteral("(5)"));
    EXPECT_EQ(box->SelStart(), 21);
    EXPECT_EQ(box->SelText(), QStringLiteral("ca"));
    EXPECT_TRUE(panel().cmdReplaceAll->isEnabled());
}

TEST_F(FindReplaceTest, ReplaceAllEndsWithSelfMatchingReplacements)
{
    struct Case
    {
        const char *name;
        QString find;
        QString replacement;
        QString text;
        const char *label;
    };
    const Case cases[] = {
        {"cat to dog", QStringLiteral("cat"), QStringLiteral("dog"),
            QStringLiteral("The dog. the dog; condogenate dog caf\u00E9"), "(4)"},
        {"cat to CAT with case ignored", QStringLiteral("cat"), QStringLiteral("CAT"),
            QStringLiteral("The CAT. the CAT; conCATenate CAT caf\u00E9"), "(4)"},
        {"a to aa", QStringLiteral("a"), QStringLiteral("aa"),
            QStringLiteral("The caat. the Caat; concaatenaate caat caaf\u00E9"), "(6)"},
        {"a text that does not occur", QStringLiteral("dog"), QStringLiteral("cat"), Sample, "0 replaced"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        box->SetText(Sample);
        search(c.find, c.replacement);
        find().cmdReplaceAll_Click();
        EXPECT_EQ(box->Text(), c.text);
        EXPECT_EQ(replacedLabel(), QString::fromLatin1(c.label));
        EXPECT_EQ(countLabel(), QStringLiteral("Not found"));
        EXPECT_FALSE(active()->bulkEditing());
    }
}

TEST_F(FindReplaceTest, ReplaceAllMarksTheDocumentChangedAndRestoresWrapAround)
{
    frmDocument *document = active();
    ASSERT_FALSE(document->bChanged());
    QAction *save = qel::findMenuItem(frame, QStringLiteral("mnuFileSave"));
    save->setEnabled(false);
    search(QStringLiteral("cat"), QStringLiteral("dog"));
    find().cmdReplaceAll_Click();
    EXPECT_FALSE(active()->bulkEditing());
    EXPECT_TRUE(option(FindOption::WrapAround)->isChecked());
    EXPECT_TRUE(option(FindOption::WrapAround)->isEnabled());
    EXPECT_TRUE(frame->lblSimple().isEmpty());
    EXPECT_TRUE(document->bChanged());
    EXPECT_TRUE(document->windowTitle().endsWith(u'*'));
    EXPECT_TRUE(save->isEnabled());
    // the bulk edit's own change is no edit made after it
    EXPECT_FALSE(document->bChangedSinceReplace());

    // closing asks to save
    presenter.answers = {2}; // "&Return"
    EXPECT_FALSE(frame->documents().subWindowList().first()->close());
    ASSERT_FALSE(presenter.shown.empty());
    EXPECT_TRUE(presenter.shown.back().message.startsWith(QStringLiteral("Do you want to save changes to")));
}

TEST_F(FindReplaceTest, ReplaceAllWithAnEmptyReplaceBoxAsksFirst)
{
    search(QStringLiteral("cat"));
    presenter.answers = {1}; // "&Cancel"
    find().cmdReplaceAll_Click();
    ASSERT_EQ(presenter.shown.size(), 1u);
    const OwnBoxContent &asked = presenter.shown.front();
    EXPECT_EQ(asked.message,
        QStringLiteral("Are you sure you want to replace all instances of \u201Ccat\u201D with nothing?"));
    EXPECT_EQ(asked.info, QStringLiteral("You haven\u2019t entered any text into the Replace field."));
    EXPECT_EQ(asked.iconIndex, MsgIconIndex::Alert);
    EXPECT_EQ(asked.captions[0], QStringLiteral("&Cancel"));
    EXPECT_EQ(asked.captions[1], QStringLiteral("&Replace"));
    EXPECT_EQ(box->Text(), Sample);
    EXPECT_TRUE(replacedLabel().isEmpty());
    EXPECT_FALSE(active()->bChanged());

    presenter.answers = {2};
    find().cmdReplaceAll_Click();
    EXPECT_EQ(box->Text(), QStringLiteral("The . the ; conenate  caf\u00E9"));
}

TEST_F(FindReplaceTest, EscStopsReplaceAllAndUndoLastReplaceRestoresTheDocument)
{
    const QString before = box->TextRTF();
    EscapeAfter escape(1);
    core->services().keys = &escape;
    search(QStringLiteral("cat"), QStringLiteral("dog"));
    find().cmdReplaceAll_Click();
    EXPECT_EQ(box->Text(), QStringLiteral("The dog. the Cat; concatenate cat caf\u00E9"));
    EXPECT_EQ(replacedLabel(), QStringLiteral("(1)"));
    // right after the Replace All nothing is asked
    find().mnuEditUndoReplace_Click();
    EXPECT_TRUE(presenter.shown.empty());
    EXPECT_EQ(box->Text(), Sample);
    EXPECT_EQ(box->TextRTF(), before);
}

TEST_F(FindReplaceTest, AnEscHeldBeforeTheBulkEditOrWhoseReleaseWasLostStopsNothing)
{
    qel::QtKeyState keys;
    core->services().keys = &keys;
    const auto pressEscape = [this] {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(panel().txtFind, &down);
    };
    const auto replaceAll = [&](const QString &text, const QString &replacement) {
        box->SetText(Sample);
        search(text, replacement);
        find().cmdReplaceAll_Click();
    };
    // Esc closed a dialog, whose window took the release along: the focus came back elsewhere
    pressEscape();
    ASSERT_TRUE(keys.isKeyDown(qel::VirtualKeys::VK_ESCAPE));
    focus(box, QEvent::FocusIn);
    EXPECT_FALSE(keys.isKeyDown(qel::VirtualKeys::VK_ESCAPE));
    replaceAll(QStringLiteral("cat"), QStringLiteral("dog"));
    EXPECT_EQ(replacedLabel(), QStringLiteral("(4)"));

    // Esc went down before the command and its release has not come
    pressEscape();
    replaceAll(QStringLiteral("cat"), QStringLiteral("cow"));
    EXPECT_EQ(replacedLabel(), QStringLiteral("(4)"));
    pressEscape();
    box->SetText(QStringLiteral("say \"hi\""));
    frame->commands().text.ReplaceStraightQuotes();
    EXPECT_EQ(box->Text(), QStringLiteral("say \u201Chi\u201D"));
}

// Replace All goes on in steps from the event loop: the status line shows its progress with the hold-Esc text and
// "Ready" only after it, Esc pressed and let go in the window stops it, another All and Keyboard Symbols start
// nothing meanwhile, Undo takes the whole Replace All back in one step and Undo Last Replace gives back the text as
// it was before the first All.
TEST_F(FindReplaceTest, ReplaceAllRunsInStepsThatEscStopsAndNoSecondBulkEditJoins)
{
    qel::QtKeyState keys;
    core->services().keys = &keys;
    showWithTheDocumentFocused();
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("a cat and a cat.\n");
    box->SetText(text);
    // each step makes one replacement, so that the run takes many whatever the machine
    box->richDocument().editSteps().setStepMs(0);
    active()->markUnchanged();
    search(QStringLiteral("cat"), QStringLiteral("dog"));
    find().mnuEditFindReplace_Click();
    const auto dogs = [this] { return static_cast<int>(box->Text().count(QStringLiteral("dog"))); };

    QTest::mouseClick(panel().cmdReplaceAll, Qt::LeftButton);
    ASSERT_TRUE(active()->bulkEditing());
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_TRUE(frame->lblSimple().startsWith(QStringLiteral("Replacing...")));
    EXPECT_TRUE(frame->lblSimple().endsWith(QStringLiteral(" Press and hold ESC to cancel")));
    EXPECT_NE(frame->lblStatus(0), QStringLiteral("Ready"));
    settle();
    settle();
    EXPECT_GT(dogs(), 1);
    EXPECT_TRUE(frame->lblSimple().contains(u'%'));
    EXPECT_TRUE(active()->bulkEditing());

    // All again and Keyboard Symbols start nothing while it runs
    QTest::mouseClick(panel().cmdReplaceAll, Qt::LeftButton);
    frame->commands().insert.mnuInsertKS_Click();
    settle();
    EXPECT_TRUE(active()->bulkEditing());
    EXPECT_FALSE(box->Text().contains(u'~'));

    // Esc goes down and up as the user presses it, through the window that has the keyboard
    QWidget *keyboard = QApplication::focusWidget() ? QApplication::focusWidget() : frame;
    QTest::keyClick(keyboard, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !active()->bulkEditing(); }));
    const int replaced = dogs();
    EXPECT_GT(replaced, 1);
    EXPECT_LT(replaced, 400);
    EXPECT_EQ(replacedLabel(), QStringLiteral("(%1)").arg(replaced));
    EXPECT_EQ(box->Text().count(QStringLiteral("cat")), 400 - replaced);
    EXPECT_TRUE(frame->lblSimple().isEmpty());
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Ready"));
    EXPECT_FALSE(box->isReadOnly());
    EXPECT_TRUE(option(FindOption::WrapAround)->isChecked());
    EXPECT_TRUE(option(FindOption::WrapAround)->isEnabled());

    // the whole Replace All is one undo step, taken back and made again in steps
    box->undoEdit();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !box->isUndoingInSteps(); }));
    EXPECT_EQ(box->Text(), text);
    box->redoEdit();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !box->isUndoingInSteps(); }));
    EXPECT_EQ(dogs(), replaced);
    // Undo Last Replace gives back the text before the first All (undo and redo counted as edits since it)
    presenter.answers = {2};
    find().mnuEditUndoReplace_Click();
    EXPECT_EQ(box->Text(), text);
}

// Replace All reads and searches a long text a part at a time: its first step goes over a part of the text only, so
// the status line shows how far it has come, and Esc stops it before it reaches a match at the end of the text (the
// first step read and searched all of it, and replaced that match before Esc could be seen).
TEST_F(FindReplaceTest, ReplaceAllGoesOverALongTextInStepsThatEscStopsBeforeItsEnd)
{
    QString text;
    for (int i = 0; i < 20'000; ++i)
        text += QStringLiteral("no match here.\n");
    text += QStringLiteral("the cat at the end");
    box->SetText(text);
    // each step makes the least it can; Esc is down from the second step's question on
    box->richDocument().editSteps().setStepMs(0);
    EscapeAfter escape(1);
    core->services().keys = &escape;
    active()->markUnchanged();
    search(QStringLiteral("cat"), QStringLiteral("dog"));

    find().cmdReplaceAll_Click();
    ASSERT_TRUE(active()->bulkEditing());
    const QString progress = frame->lblSimple();
    ASSERT_TRUE(progress.startsWith(QStringLiteral("Replacing... "))) << qPrintable(progress);
    bool isNumber = false;
    const int percent = progress.section(u' ', 1, 1).chopped(1).toInt(&isNumber);
    ASSERT_TRUE(isNumber) << qPrintable(progress);
    EXPECT_GT(percent, 0);
    EXPECT_LT(percent, 50);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !active()->bulkEditing(); }));
    EXPECT_EQ(box->Text(), text);
    EXPECT_EQ(replacedLabel(), QStringLiteral("Cancelled"));
    EXPECT_FALSE(active()->bChanged());
}

// Find Next over a long text searches in steps from the event loop, the status line showing how far it has come,
// and ends as the search at once ends (430 ms held on a manual for a word not in it): the count, the match selected,
// or "Not found" after the retry from the top with the selection as it was. Esc ends it with nothing selected.
TEST_F(FindReplaceTest, FindNextSearchesALongTextInStepsThatEscEnds)
{
    QString text;
    for (int i = 0; i < 20'000; ++i)
        text += QStringLiteral("no match here.\n");
    text += QStringLiteral("the cat at the end");
    box->SetText(text);
    find().setSearchStepMs(0);
    const auto searchEnds = [this] { return QTest::qWaitFor([this] { return !find().findingNext(); }); };
    search(QStringLiteral("cat"));
    box->SetSelStart(10);
    const qel::TextMatch expected = box->findMatch(QStringLiteral("cat"), 10, -1, qel::FindFlag::Down);
    ASSERT_GT(expected.position, 0);
    find().cmdFindNext_Click();
    ASSERT_TRUE(find().findingNext());
    const QString progress = frame->lblSimple();
    EXPECT_TRUE(progress.startsWith(QStringLiteral("Searching... "))) << qPrintable(progress);
    EXPECT_TRUE(progress.endsWith(QStringLiteral(" Press and hold ESC to cancel"))) << qPrintable(progress);
    EXPECT_EQ(box->SelStart(), 10);
    ASSERT_TRUE(searchEnds());
    EXPECT_EQ(box->SelStart(), expected.position);
    EXPECT_EQ(box->SelLength(), 3);
    EXPECT_EQ(countLabel(), QStringLiteral("(1)"));
    EXPECT_TRUE(frame->lblSimple().isEmpty());

    // past the only match: the retry from the top finds it
    box->SetSelStart(expected.position + 3);
    find().cmdFindNext_Click();
    ASSERT_TRUE(searchEnds());
    EXPECT_EQ(box->SelStart(), expected.position);

    // a word the text does not hold: down, once more from the top, and "Not found"
    search(QStringLiteral("dog"));
    box->SetSelStart(10);
    find().cmdFindNext_Click();
    ASSERT_TRUE(searchEnds());
    EXPECT_EQ(countLabel(), QStringLiteral("Not found"));
    EXPECT_EQ(box->SelStart(), 10);
    EXPECT_EQ(box->SelLength(), 0);

    // Esc, down from the second step's question on, ends it
    EscapeAfter escape(1);
    core->services().keys = &escape;
    search(QStringLiteral("cat"));
    find().cmdFindNext_Click();
    ASSERT_TRUE(searchEnds());
    EXPECT_EQ(box->SelStart(), 10);
    EXPECT_EQ(box->SelLength(), 0);
    EXPECT_EQ(countLabel(), QStringLiteral("Cancelled"));
    EXPECT_TRUE(frame->lblSimple().isEmpty());
}

// One Undo of a Replace All made in steps takes it back in steps too: the status line shows how far the undo has
// come with the hold-Esc text, and Esc pressed meanwhile turns it back, the document as it was before the Undo and
// the status line saying so; the Undo made again takes the whole run back, and Redo makes it again.
TEST_F(FindReplaceTest, AnUndoOfReplaceAllGoesInStepsThatEscTurnsBack)
{
    QString text;
    for (int i = 0; i < 12; ++i)
        text += QStringLiteral("a cat and a cat.\n");
    box->SetText(text);
    box->richDocument().editSteps().setStepMs(0);
    search(QStringLiteral("cat"), QStringLiteral("dog"));
    find().cmdReplaceAll_Click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !box->isEditingInSteps(); }));
    const QString replaced = box->Text();
    ASSERT_EQ(replaced.count(QStringLiteral("dog")), 24);

    EscapeAfter escape(2);
    core->services().keys = &escape;
    frame->commands().edit.mnuEditUndo_Click();
    ASSERT_TRUE(box->isUndoingInSteps());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !box->isUndoingInSteps(); }));
    EXPECT_TRUE(box->Text() == replaced);
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Cancelled: the document is as it was"));

    qel::FixedKeyState none;
    core->services().keys = &none;
    frame->commands().edit.mnuEditUndo_Click();
    ASSERT_TRUE(box->isUndoingInSteps());
    EXPECT_TRUE(frame->lblStatus(0).startsWith(QStringLiteral("Undoing previous action... ")))
        << qPrintable(frame->lblStatus(0));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !box->isUndoingInSteps(); }));
    EXPECT_TRUE(box->Text() == text);
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Ready"));

    frame->commands().edit.mnuEditRedo_Click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !box->isUndoingInSteps(); }));
    EXPECT_TRUE(box->Text() == replaced);
}

// All clicked while the document is still opening waits for the whole text, the status line saying so, then
// replaces every match of it in steps that show their progress; one Undo takes the whole run back.
TEST_F(FindReplaceTest, ReplaceAllDuringAnOpenWaitsForTheWholeDocumentAndReplacesEveryMatch)
{
    QByteArray rtf = "{\\rtf1\\ansi ";
    int paragraphs = 0;
    for (; rtf.size() < 1100 * 1024; ++paragraphs)
        rtf += "a cat and a cat.\\par\r\n";
    rtf += "}";
    writeFile(QStringLiteral("cats.rtf"), rtf);
    ASSERT_FALSE(active()->LoadFile(path(QStringLiteral("cats.rtf")), DocumentType::RichText).has_value());
    ASSERT_TRUE(box->isLoading());
    // steps of a window's usual length, so that the run over the whole document takes several
    box->richDocument().editSteps().setStepMs(20);
    search(QStringLiteral("cat"), QStringLiteral("dog"));
    find().mnuEditFindReplace_Click();
    QStringList progress;
    QObject::connect(&box->richDocument().editSteps(), &qel::EditSteps::progress, box,
        [this, &progress] { progress << frame->lblSimple(); });

    QTest::mouseClick(panel().cmdReplaceAll, Qt::LeftButton);
    EXPECT_TRUE(box->isLoading());
    EXPECT_FALSE(active()->bulkEditing());
    EXPECT_TRUE(frame->lblStatus(0).endsWith(QStringLiteral(" - then Replacing...")))
        << qPrintable(frame->lblStatus(0));
    // a second click while it waits starts no second run
    QTest::mouseClick(panel().cmdReplaceAll, Qt::LeftButton);

    ASSERT_TRUE(QTest::qWaitFor([this] { return !box->isLoading() && active()->bulkEditing(); }, 60'000));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !active()->bulkEditing(); }, 60'000));
    EXPECT_EQ(box->Text().count(QStringLiteral("cat")), 0);
    EXPECT_EQ(box->Text().count(QStringLiteral("dog")), 2 * paragraphs);
    EXPECT_EQ(replacedLabel(), QStringLiteral("(%1)").arg(2 * paragraphs));
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Ready"));
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_TRUE(progress.first().startsWith(QStringLiteral("Replacing... "))) << qPrintable(progress.first());
    box->undoEdit();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !box->isUndoingInSteps(); }, 60'000));
    EXPECT_EQ(box->Text().count(QStringLiteral("cat")), 2 * paragraphs);
    EXPECT_EQ(box->Text().count(QStringLiteral("dog")), 0);
}

TEST_F(FindReplaceTest, ABulkEditCancelledBeforeItsFirstReplacementSaysSo)
{
    EscapeAfter escape(0);
    core->services().keys = &escape;
    search(QStringLiteral("cat"), QStringLiteral("dog"));
    find().cmdReplaceAll_Click();
    EXPECT_EQ(box->Text(), Sample);
    EXPECT_EQ(replacedLabel(), QStringLiteral("Cancelled"));

    core->prefs().set(QStringLiteral("StatusBarFind"), QStringLiteral("1"));
    box->SetText(QStringLiteral("say \"hi\""));
    frame->commands().text.ReplaceStraightQuotes();
    EXPECT_EQ(box->Text(), QStringLiteral("say \"hi\""));
    EXPECT_EQ(frame->lblSimple(), QStringLiteral("Replace Straight Quotes was cancelled."));
}

TEST_F(FindReplaceTest, AFailureInTheMiddleOfReplaceAllLeavesNothingHalfDone)
{
    EscapeAfter failing(2, true);
    core->services().keys = &failing;
    search(QStringLiteral("cat"), QStringLiteral("dog"));
    EXPECT_THROW(find().cmdReplaceAll_Click(), std::runtime_error);
    EXPECT_FALSE(active()->bulkEditing());
    EXPECT_TRUE(option(FindOption::WrapAround)->isChecked());
    EXPECT_TRUE(option(FindOption::WrapAround)->isEnabled());
    EXPECT_TRUE(frame->lblSimple().isEmpty());
    EXPECT_EQ(box->Text(), QStringLiteral("The dog. the dog; concatenate cat caf\u00E9"));
    EXPECT_TRUE(active()->bChanged());
    // the edit is over: typing is a change of its own again, and undo takes back the replacement whole
    active()->markUnchanged();
    type(box, QStringLiteral("x"));
    EXPECT_TRUE(active()->bChanged());
    box->undo();
    box->undo();
    EXPECT_EQ(box->Text(), Sample);
}

TEST_F(FindReplaceTest, UndoLastReplaceWarnsAboutLaterEditsOfItsOwnDocument)
{
    search(QStringLiteral("cat"), QStringLiteral("dog"));
    frmDocument *first = active();
    find().cmdReplaceAll_Click();
    ASSERT_TRUE(frame->LoadNewDoc());
    active()->rtfText->SetText(QStringLiteral("cat"));
    find().cmdReplaceAll_Click();
    // the user goes back to the first document and types there
    frame->documents().activate(first);
    ASSERT_EQ(frame->ActiveForm(), first);
    type(box, QStringLiteral("!"));
    const QString edited = box->Text();

    presenter.answers = {1}; // "&Cancel"
    find().mnuEditUndoReplace_Click();
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(
        presenter.shown.back().message, QStringLiteral("Are you sure you want to undo the last Replace All function?"));
    EXPECT_EQ(presenter.shown.back().captions[1], QStringLiteral("&Undo "));
    EXPECT_EQ(box->Text(), edited);

    presenter.answers = {2};
    find().mnuEditUndoReplace_Click();
    EXPECT_EQ(box->Text(), Sample);
}

// Undo Last Replace goes back through the undo history to where the Replace All started: the document is exactly as
// it was, its formats too, after later edits and again after more; once Undo has taken the Replace All back and the
// text is edited anew, nothing is left to set back and the item is off.
TEST_F(FindReplaceTest, UndoLastReplaceSetsTheDocumentBackWhileItsHistoryHoldsTheReplaceAll)
{
    box->SetTextRTF(
        QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}\\f0 The {\\b cat} sat.\\par"
                       "\\pard\\qc\\f1 A cat and {\\i another cat}.\\par}"));
    type(box, QStringLiteral("Q"));
    const QString before = box->TextRTF();
    search(QStringLiteral("cat"), QStringLiteral("dog"));
    find().cmdReplaceAll_Click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !active()->bulkEditing(); }));
    ASSERT_TRUE(box->Text().contains(QStringLiteral("another dog")));
    for (const QString &typed : {QStringLiteral("!"), QStringLiteral("?")}) {
        SCOPED_TRACE(typed.toStdString());
        type(box, typed);
        ASSERT_TRUE(active()->hasReplaceUndo());
        presenter.answers = {2};
        find().mnuEditUndoReplace_Click();
        EXPECT_EQ(box->TextRTF(), before);
        EXPECT_TRUE(active()->bChanged());
    }
    // Undo past the Replace All (the Q typed before it), then a new edit: the history no longer holds it
    box->undoEdit();
    EXPECT_FALSE(box->Text().startsWith(u'Q'));
    type(box, QStringLiteral("x"));
    EXPECT_FALSE(active()->hasReplaceUndo());
    const QString edited = box->TextRTF();
    find().mnuEditUndoReplace_Click();
    EXPECT_EQ(box->TextRTF(), edited);
}

TEST_F(FindReplaceTest, ReplaceFormattingGivesEachReplacementTheReplaceFont)
{
    search(QStringLiteral("cat"), QStringLiteral("dog"));
    option(FindOption::ReplaceFormatting)->setChecked(true);
    // Replace (next) never applies it
    box->SetSelStart(4);
    box->SetSelLength(3);
    find().cmdReplace_Click();
    box->SetSelStart(4);
    box->SetSelLength(3);
    EXPECT_EQ(box->SelText(), QStringLiteral("dog"));
    EXPECT_EQ(box->SelBold(), std::optional<bool>(false));
    // the next match is selected
    box->SetSelStart(0);

    find().cmdReplaceAll_Click();
    EXPECT_EQ(box->Text(), QStringLiteral("The dog. the dog; condogenate dog caf\u00E9"));
    for (const int at : {13, 21, 30}) {
        SCOPED_TRACE(at);
        box->SetSelStart(at);
        box->SetSelLength(3);
        EXPECT_EQ(box->SelBold(), std::optional<bool>(true));
        EXPECT_EQ(box->SelFontSize(), std::optional<double>(16));
        EXPECT_EQ(box->SelFontName(), std::optional<QString>(QStringLiteral("Times New Roman")));
    }
    // the text around keeps its format
    box->SetSelStart(17);
    box->SetSelLength(4);
    EXPECT_EQ(box->SelBold(), std::optional<bool>(false));
}

TEST_F(FindReplaceTest, ReplaceReplacesTheSelectionAndSelectsTheNextMatch)
{
    search(QStringLiteral("cat"), QStringLiteral("dog"));
    // an empty selection replaces nothing
    box->SetSelStart(0);
    find().cmdReplace_Click();
    EXPECT_EQ(box->Text(), Sample);
    EXPECT_EQ(box->SelStart(), 4);
    find().cmdReplace_Click();
    EXPECT_EQ(box->Text(), QStringLiteral("The dog. the Cat; concatenate cat caf\u00E9"));
    EXPECT_EQ(box->SelStart(), 13);
    EXPECT_EQ(box->SelLength(), 3);
}

TEST_F(FindReplaceTest, QuickReplaceComparesExactlyAndAsksFirst)
{
    box->SetText(QStringLiteral("a A a"));
    search(QStringLiteral("a"), QStringLiteral("b"));
    presenter.answers = {1};
    find().cmdSimpleReplace_Click();
    EXPECT_EQ(box->Text(), QStringLiteral("a A a"));
    EXPECT_EQ(presenter.shown.back().message, QStringLiteral("Are you sure you want to use Quick Replace?"));
    presenter.answers = {2};
    find().cmdSimpleReplace_Click();
    EXPECT_EQ(box->Text(), QStringLiteral("b A b"));
}

TEST_F(FindReplaceTest, FindReplaceShowsThePanelWithTheSelectedText)
{
    QAction *item = frame->menus().menuItem(QStringLiteral("mnuEditFindReplace"));
    QAction *next = frame->menus().menuItem(QStringLiteral("mnuEditFindNext"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(panel().isHidden());
    box->SetSelStart(13);
    box->SetSelLength(3);
    find().mnuEditFindReplace_Click();
    EXPECT_FALSE(panel().isHidden());
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(panel().txtFind->text(), QStringLiteral("Cat"));
    EXPECT_EQ(panel().txtFind->selectedText(), QStringLiteral("Cat"));
    find().mnuEditFindReplace_Click();
    EXPECT_TRUE(panel().isHidden());
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(next->isEnabled());
}

TEST_F(FindReplaceTest, SpecialCharactersGoIntoTheBoxThatHadTheFocusLast)
{
    QAction *newline = frame->menus().menuItem(QStringLiteral("mnuFindRplcSpecialChar(1)"));
    QAction *tab = frame->menus().menuItem(QStringLiteral("mnuFindRplcSpecialChar(0)"));
    ASSERT_NE(newline, nullptr);
    EXPECT_EQ(newline->text(), QStringLiteral("&Newline symbol"));
    newline->trigger();
    EXPECT_EQ(panel().txtReplace->text(), QStringLiteral("\r\n"));
    focus(panel().txtFind, QEvent::FocusIn);
    tab->trigger();
    EXPECT_EQ(panel().txtFind->text(), QStringLiteral("\t"));
    // a newline in the find box finds a paragraph end
    box->SetText(QStringLiteral("one\ntwo"));
    panel().txtFind->setText(QStringLiteral("e\r\nt"));
    find().cmdFindNext_Click();
    EXPECT_EQ(box->SelStart(), 2);
    EXPECT_EQ(box->SelLength(), 3);
}

TEST_F(FindReplaceTest, TypingInTheFindBoxPausesSymbolMaticOnly)
{
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own);
        core->g.bSymbolMatic = own;
        focus(panel().txtFind, QEvent::FocusIn);
        QTest::keyClicks(panel().txtFind, QStringLiteral("x"));
        EXPECT_FALSE(core->g.bSymbolMatic);
        focus(panel().txtFind, QEvent::FocusOut);
        EXPECT_EQ(core->g.bSymbolMatic, own);
    }
}

TEST_F(FindReplaceTest, TheCommandsNeedADocument)
{
    closeTheDocument();
    search(QStringLiteral("cat"), QStringLiteral("dog"));
    presenter.shown.clear();
    find().cmdFindNext_Click();
    find().cmdReplaceAll_Click();
    find().cmdFindPrev_Click();
    ASSERT_EQ(presenter.shown.size(), 2u);
    EXPECT_EQ(presenter.shown.back().message,
        QStringLiteral("Could not complete your request because there are no windows open."));
}

TEST_F(FindReplaceTest, DoubleClickingThePanelCountsTheWords)
{
    emit panel().DblClick();
    ASSERT_EQ(systemBox.shown.size(), 1u);
    EXPECT_EQ(systemBox.shown.front().prompt, QStringLiteral("7"));
    EXPECT_EQ(systemBox.shown.front().buttons, qel::MsgButtons::OkOnly);
}

TEST_F(FindReplaceTest, WordsTypedWithLigaturesAreFoundCountedAndReplacedByTheirLetters)
{
    core->g.bAutoLigatures = true;
    box->SetText(QString());
    QTest::keyClicks(box, QStringLiteral("justification of the flow"));
    ASSERT_EQ(box->Text(), QStringLiteral("justi\uFB01cation of the \uFB02ow"));
    box->SetSelStart(0);
    search(QStringLiteral("justification"));
    find().cmdFindNext_Click();
    EXPECT_EQ(box->SelText(), QStringLiteral("justi\uFB01cation"));
    EXPECT_EQ(countLabel(), QStringLiteral("(1)"));
    // Replace selects the word first, then puts the replacement in its place
    box->SetSelStart(0);
    box->SetSelLength(0);
    search(QStringLiteral("flow"), QStringLiteral("stream"));
    find().cmdReplace_Click();
    EXPECT_EQ(box->SelText(), QStringLiteral("\uFB02ow"));
    find().cmdReplace_Click();
    EXPECT_EQ(box->Text(), QStringLiteral("justi\uFB01cation of the stream"));
    // as the user types the find text with Incremental on
    box->SetSelStart(0);
    option(FindOption::Incremental)->setChecked(true);
    panel().txtFind->clear();
    QTest::keyClicks(panel().txtFind, QStringLiteral("justifi"));
    EXPECT_EQ(box->SelText(), QStringLiteral("justi\uFB01"));
    // Replace All takes the word typed with a ligature as it takes the one spelt out
    option(FindOption::Incremental)->setChecked(false);
    box->SetText(QStringLiteral("justi\uFB01cation and justification"));
    search(QStringLiteral("justification"), QStringLiteral("reason"));
    find().cmdReplaceAll_Click();
    EXPECT_EQ(box->Text(), QStringLiteral("reason and reason"));
    EXPECT_EQ(replacedLabel(), QStringLiteral("(2)"));
}
