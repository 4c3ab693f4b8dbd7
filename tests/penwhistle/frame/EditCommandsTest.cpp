// The Edit menu of a started frame: its state as it opens, undo, the clipboard, deleting, protection and selecting.
#include "penwhistle/frame/FormatBar.h"
#include "platform/shell/KeyState.h"
#include "platform/ui/Clipboard.h"
#include "tests/penwhistle/DocumentFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using namespace penwhistle;
using penwhistle::fakes::OpenDocumentFixture;

class EditCommandsTest : public OpenDocumentFixture
{
protected:
    EditCommands &edit() const { return frame->commands().edit; }

    void openEditMenu() const { Q_EMIT frame->menus().menu(QStringLiteral("mnuEdit"))->aboutToShow(); }

    bool enabled(const char *name) const
    {
        const QAction *item = frame->menus().menuItem(QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << name;
        return item && item->isEnabled();
    }

    QString caption(const char *name) const
    {
        const QAction *item = frame->menus().menuItem(QString::fromLatin1(name));
        return item ? item->text() : QStringLiteral("<missing>");
    }

    static QClipboard &clipboard() { return *QGuiApplication::clipboard(); }
};

TEST_F(EditCommandsTest, TheMenuFollowsTheSelectionAsItOpens)
{
    const char *const selectionItems[]
        = {"mnuEditCut", "mnuEditCopy", "mnuEditClear", "mnuEditDelNextWord", "mnuEditDelPrevWord"};
    box->SetText(QStringLiteral("some words"));
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected);
        select(2, selected ? 3 : 0);
        openEditMenu();
        for (const char *name : selectionItems)
            EXPECT_EQ(enabled(name), selected) << name;
        EXPECT_TRUE(enabled("mnuEditPaste"));
        EXPECT_EQ(caption("mnuEditChgProtection"),
            selected ? QStringLiteral("Change Protection for Selection")
                     : QStringLiteral("Change Protection for Document"));
    }
    EXPECT_FALSE(enabled("mnuEditUndoReplace"));
    active()->keepReplaceUndo();
    openEditMenu();
    EXPECT_TRUE(enabled("mnuEditUndoReplace"));
}

TEST_F(EditCommandsTest, TheUndoCaptionNamesWhatUndoTakesBack)
{
    QTest::keyClicks(box, QStringLiteral("abc"));
    openEditMenu();
    EXPECT_EQ(caption("mnuEditUndo"), QStringLiteral("&Undo Typing\tCtrl+Z"));
    clipboard().setText(QStringLiteral("xyz"));
    edit().mnuEditPaste_Click();
    openEditMenu();
    EXPECT_EQ(caption("mnuEditUndo"), QStringLiteral("&Undo Paste\tCtrl+Z"));
    select(0, 1);
    edit().mnuEditCut_Click();
    openEditMenu();
    EXPECT_EQ(caption("mnuEditUndo"), QStringLiteral("&Undo Cut\tCtrl+Z"));
    box->SetSelText(QStringLiteral("q"));
    openEditMenu();
    EXPECT_EQ(caption("mnuEditUndo"), QStringLiteral("&Undo \tCtrl+Z"));

    edit().mnuEditUndo_Click();
    EXPECT_EQ(box->Text(), QStringLiteral("bcxyz"));
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Ready"));
    edit().mnuEditRedo_Click();
    EXPECT_EQ(box->Text(), QStringLiteral("qbcxyz"));
}

// Undo and redo of a change of formats leave the text as it was, and the selection too: the status line keeps the
// line and position of the selection (it showed "Ln 1    Pos 0 " after an undo).
TEST_F(EditCommandsTest, UndoAndRedoOfAFormatChangeKeepTheSelection)
{
    struct Case
    {
        const char *name;
        std::function<void()> change;
        std::function<bool()> changed;
    };
    const Case cases[] = {
        {"bold from the menu", [this] { frame->commands().characters.mnuFormatBold_Click(); },
            [this] { return box->SelBold() == std::optional<bool>(true); }},
        {"centred by Ctrl+E", [this] { QTest::keyClick(box, Qt::Key_E, Qt::ControlModifier); },
            [this] { return box->SelAlignment() == std::optional<int>(qel::SelAlign::Center); }},
        {"bullets from the format bar", [this] { frame->formatBar().imgFormat_Click(FormatButton::Bullets); },
            [this] { return box->SelBullet() == std::optional<bool>(true); }},
        {"size from the size box", [this] { box->SetSelFontSize(20); },
            [this] { return box->SelFontSize() == std::optional<double>(20); }},
    };
    showWithTheDocumentFocused();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        box->SetText(QStringLiteral("first line\nsecond line\nthird"));
        // the second line selected from its end back to its start
        box->SetSelStart(22);
        QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
        settle();
        const QString shown = frame->lblStatus(1);
        const auto selectionKept = [&] {
            settle();
            EXPECT_EQ(box->SelStart(), 11);
            EXPECT_EQ(box->SelLength(), 11);
            EXPECT_EQ(box->textCursor().position(), 11); // the end the user moved stays the moving end
            EXPECT_EQ(frame->lblStatus(1), shown);
        };
        c.change();
        ASSERT_TRUE(c.changed());
        selectionKept();
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_FALSE(c.changed());
        selectionKept();
        edit().mnuEditRedo_Click();
        EXPECT_TRUE(c.changed());
        selectionKept();
        edit().mnuEditUndo_Click();
        EXPECT_FALSE(c.changed());
        selectionKept();
        EXPECT_EQ(box->Text(), QStringLiteral("first line\nsecond line\nthird"));
    }
    // undoing typing still puts the caret where the typing was
    box->SetSelStart(5);
    QTest::keyClicks(box, QStringLiteral("xy"));
    box->SetSelStart(0);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->Text(), QStringLiteral("first line\nsecond line\nthird"));
    EXPECT_EQ(box->SelStart(), 5);
}

// A long paste goes in in steps from the event loop, as an open does: the status line shows how far it has come,
// the window processes its events meanwhile, and the text arrives whole, as one undo step, then "Ready".
TEST_F(EditCommandsTest, ATenMegabytePasteArrivesWholeWhileTheWindowProcessesEvents)
{
    showWithTheDocumentFocused();
    const QString line
        = QStringLiteral("The quick brown fox jumps over the lazy dog, one pasted line after another.\n");
    QString text;
    text.reserve(10 * 1024 * 1024 + line.size());
    while (text.size() < 10 * 1024 * 1024)
        text += line;
    clipboard().setText(text);
    int turns = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&turns] { ++turns; });
    ticker.start(0);

    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(box->isEditingInSteps());
    bool progressShown = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            progressShown = progressShown || frame->lblStatus(0).startsWith(QStringLiteral("Pasting... "));
            return !box->isEditingInSteps();
        },
        120'000));
    EXPECT_GT(turns, 2);
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(box->textLength(false), text.size());
    EXPECT_TRUE(box->Text() == text);
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Ready"));
    // one Undo takes it all back, in steps from the event loop too
    edit().mnuEditUndo_Click();
    EXPECT_TRUE(box->isEditingInSteps());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !box->isEditingInSteps(); }, 120'000));
    EXPECT_TRUE(box->Text().isEmpty());
}

// A long paste puts the caret after it once the layout has come that far, and the status line shows where the caret
// stands then, whatever comes while it waits: nothing, a letter (typed where the caret went), a click in the text
// (the caret stays where it was clicked), or a click while the paste still goes in.
TEST_F(EditCommandsTest, AfterALongPasteTheStatusLineShowsWhereTheCaretStands)
{
    showWithTheDocumentFocused();
    QString text;
    for (int i = 0; text.size() < 300'000; ++i)
        text += QStringLiteral("Line %1 of a long pasted text, short enough to stand on a line of its own.\n").arg(i);
    const QPoint nearTheTop(40, 8);
    enum class Meanwhile { Nothing, Letter, Click, ClickWhilePasting };
    const std::pair<const char *, Meanwhile> cases[]
        = {{"nothing", Meanwhile::Nothing}, {"a letter", Meanwhile::Letter}, {"a click", Meanwhile::Click},
            {"a click while the paste goes in", Meanwhile::ClickWhilePasting}};
    for (const auto &[name, meanwhile] : cases) {
        SCOPED_TRACE(name);
        box->SetText(QString());
        settle();
        clipboard().setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        ASSERT_TRUE(box->isEditingInSteps());
        if (meanwhile == Meanwhile::ClickWhilePasting)
            QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, nearTheTop);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !box->isEditingInSteps(); }, 120'000));
        int expected = text.size();
        if (meanwhile == Meanwhile::Letter) {
            QTest::keyClick(box, Qt::Key_Z);
            ++expected;
        } else if (meanwhile == Meanwhile::Click) {
            QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, nearTheTop);
            expected = box->SelStart();
            EXPECT_LT(expected, 100);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return box->SelStart() == expected; }, 120'000)) << box->SelStart();
        settle();
        EXPECT_EQ(box->SelLength(), 0);
        EXPECT_EQ(frame->lblStatus(1),
            QStringLiteral("Ln %1    Pos %2 ").arg(box->GetLineFromChar(box->SelStart()) + 1).arg(box->SelStart()));
    }
}

// Select All of a long document selects it without reading or laying out the whole text (the view stays where it
// is); Copy then goes on in steps, the status line showing how far it has come and Ready once the clipboard has the
// text; Esc, in the document or elsewhere in the window, ends a copy with the clipboard as it was, and says so.
TEST_F(EditCommandsTest, ALongCopyShowsItsProgressAndEscLeavesTheClipboardAsItWas)
{
    qel::QtKeyState keys;
    core->services().keys = &keys;
    showWithTheDocumentFocused();
    QStringList lines;
    // long enough that no copy of it ends within the one pass of events before Esc
    for (int i = 0; i < 20000; ++i)
        lines += QStringLiteral("Line %1 of a long document that is copied whole.").arg(i);
    const QString text = lines.join(u'\n');
    box->SetText(text);
    box->SetSelStart(0);
    edit().mnuEditSelectAll_Click();
    EXPECT_EQ(box->SelStart(), 0);
    EXPECT_EQ(box->SelLength(), box->textLength(false));
    EXPECT_EQ(box->verticalScrollBar()->value(), 0);
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Ready"));

    clipboard().setText(QStringLiteral("held"));
    edit().mnuEditCopy_Click();
    ASSERT_TRUE(box->isCopying());
    bool progressShown = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            progressShown = progressShown || frame->lblStatus(0).startsWith(QStringLiteral("Copyring... "));
            return !box->isCopying();
        },
        60'000));
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Ready"));
    EXPECT_TRUE(clipboard().text() == text);

    const std::pair<const char *, QWidget *> escapes[] = {{"in the document", box}, {"in the frame", frame}};
    for (const auto &[where, widget] : escapes) {
        SCOPED_TRACE(where);
        clipboard().setText(QStringLiteral("held"));
        edit().mnuEditCopy_Click();
        ASSERT_TRUE(box->isCopying());
        QTest::qWait(0);
        // what the status line says as the copy ends, and still once the Esc is let go (a key let go in the document
        // resets the status line, as every key does, and took the notice away at once)
        QString said;
        const QMetaObject::Connection ending
            = QObject::connect(box, &qel::RichTextBox::copyEnded, box, [this, &said] { said = frame->lblStatus(0); });
        QTest::keyClick(widget, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !box->isCopying(); }, 60'000));
        QObject::disconnect(ending);
        EXPECT_EQ(clipboard().text(), QStringLiteral("held"));
        EXPECT_EQ(said, QStringLiteral("Copy cancelled: the clipboard is as it was"));
        EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Copy cancelled: the clipboard is as it was"));
        EXPECT_TRUE(box->Text() == text);
    }
}

TEST_F(EditCommandsTest, CommandsThatChangeTheTextShowTheLiveWordCount)
{
    box->SetText(QStringLiteral("one two three"));
    frame->modes().setLiveWordCount(true);
    select(0, 4);
    edit().mnuEditCut_Click();
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("2 words"));
    select(0, 3);
    edit().mnuEditCopy_Click();
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Ready"));
}

TEST_F(EditCommandsTest, AppendJoinsTheSelectionToTheClipboardsTextAlone)
{
    box->SetText(QStringLiteral("abc def"));
    clipboard().clear();
    select(4, 3);
    edit().mnuEditAppend_Click();
    EXPECT_TRUE(qel::clipboardText().isEmpty());

    auto *held = new QMimeData;
    held->setText(QStringLiteral("abc"));
    held->setHtml(QStringLiteral("<b>abc</b>"));
    clipboard().setMimeData(held);
    edit().mnuEditAppend_Click();
    const QMimeData *now = clipboard().mimeData();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->text(), QStringLiteral("abcdef"));
    EXPECT_FALSE(now->hasHtml());
}

TEST_F(EditCommandsTest, PurgeEmptiesTheClipboardOnlyWhenConfirmed)
{
    clipboard().setText(QStringLiteral("keep"));
    presenter.answers = {2}; // "Cancel"
    edit().mnuEditPurge_Click();
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(
        presenter.shown.front().message, QStringLiteral("This action cannot be undone. Would you like to continue?"));
    EXPECT_EQ(presenter.shown.front().captions[0], QStringLiteral("Purge"));
    EXPECT_EQ(qel::clipboardText(), QStringLiteral("keep"));
    presenter.answers = {1};
    edit().mnuEditPurge_Click();
    EXPECT_TRUE(qel::clipboardText().isEmpty());
    // the clipboard is no document's: purging works with every window closed
    ASSERT_TRUE(frame->documents().subWindowList().first()->close());
    clipboard().setText(QStringLiteral("again"));
    presenter.answers = {1};
    edit().mnuEditPurge_Click();
    EXPECT_TRUE(qel::clipboardText().isEmpty());
}

TEST_F(EditCommandsTest, RichPasteKeepsTheFormatAndPlainPasteDropsIt)
{
    box->SetTextRTF(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard plain {\\b bold} end\\par}"));
    select(6, 4);
    edit().mnuEditCopy_Click();
    ASSERT_TRUE(frame->LoadNewDoc());
    qel::RichTextBox *other = active()->rtfText;
    ASSERT_NE(other, box);
    edit().mnuEditPaste_Click();
    other->SetSelStart(0);
    other->SetSelLength(4);
    EXPECT_EQ(other->SelText(), QStringLiteral("bold"));
    EXPECT_EQ(other->SelBold(), std::optional<bool>(true));

    other->SetSelStart(4);
    edit().mnuEditPastePlain_Click();
    EXPECT_EQ(other->Text(), QStringLiteral("boldbold"));
    other->SetSelStart(4);
    other->SetSelLength(4);
    EXPECT_EQ(other->SelBold(), std::optional<bool>(true)); // it takes the format where it goes
    other->SetSelStart(0);
    other->SetSelLength(0);
    other->SetSelText(QStringLiteral(" "));
    other->SetSelStart(0);
    other->SetSelLength(1);
    // a clipboard that holds only a picture puts in nothing, so the selection goes
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    clipboard().setImage(picture);
    edit().mnuEditPastePlain_Click();
    EXPECT_EQ(other->Text(), QStringLiteral("boldbold"));
}

TEST_F(EditCommandsTest, ProtectionGuardsTheTextFromDeleteAndTyping)
{
    box->SetText(QStringLiteral("guarded text"));
    box->SetSelStart(3);
    edit().mnuEditChgProtection_Click();
    // the whole document was the target, and the caret is back
    EXPECT_EQ(box->SelStart(), 3);
    EXPECT_EQ(box->SelLength(), 0);
    select(0, 12);
    EXPECT_EQ(box->SelProtected(), std::optional<bool>(true));

    frame->setLblStatus(0, QStringLiteral("before"));
    select(0, 7);
    edit().mnuEditClear_Click();
    EXPECT_EQ(box->Text(), QStringLiteral("guarded text"));
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("before"));
    box->SetSelStart(4);
    QTest::keyClicks(box, QStringLiteral("z"));
    EXPECT_EQ(box->Text(), QStringLiteral("guarded text"));

    // protection comes off as it went on, and a mixed selection becomes unprotected
    edit().mnuEditChgProtection_Click();
    EXPECT_EQ(box->SelProtected(), std::optional<bool>(false));
    select(0, 7);
    edit().mnuEditChgProtection_Click();
    select(0, 12);
    ASSERT_EQ(box->SelProtected(), std::nullopt);
    edit().mnuEditChgProtection_Click();
    EXPECT_EQ(box->SelProtected(), std::optional<bool>(false));
    select(0, 8);
    edit().mnuEditClear_Click();
    EXPECT_EQ(box->Text(), QStringLiteral("text"));
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Ready"));
}

TEST_F(EditCommandsTest, WordDeletionAndWordSelection)
{
    box->SetText(QStringLiteral("keep these words"));
    box->SetSelStart(5);
    edit().mnuEditDelNextWord_Click();
    EXPECT_EQ(box->Text(), QStringLiteral("keep words"));
    box->SetSelStart(5);
    edit().mnuEditDelPrevWord_Click();
    EXPECT_EQ(box->Text(), QStringLiteral("words"));

    box->SetText(QStringLiteral("one two three"));
    box->SetSelStart(0);
    edit().mnuEditSelectNextWord_Click();
    EXPECT_EQ(box->SelText(), QStringLiteral("two"));
    box->SetSelStart(9);
    edit().mnuEditSelectPrevWord_Click();
    EXPECT_EQ(box->SelText(), QStringLiteral("two"));
}

TEST_F(EditCommandsTest, SelectingFromTheCaret)
{
    box->SetText(QStringLiteral("0123456789abcdef"));
    box->SetSelStart(10);
    edit().mnuEditSelBefCur_Click();
    EXPECT_EQ(box->SelStart(), 0);
    EXPECT_EQ(box->SelLength(), 10);
    box->SetSelStart(10);
    edit().mnuEditSelAftCur_Click();
    EXPECT_EQ(box->SelStart(), 10);
    EXPECT_EQ(box->SelLength(), 6);
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Ready"));
    edit().mnuEditSelectAll_Click();
    EXPECT_EQ(box->SelLength(), 16);

    const struct
    {
        std::optional<QString> answer;
        int length; // the selection from caret 4 afterwards
    } answers[] = {{QStringLiteral("5"), 5}, {QStringLiteral(" 2.5 "), 2}, {QStringLiteral("abc"), 0},
        {QStringLiteral("-3"), 0}, {std::nullopt, 0}};
    for (const auto &a : answers) {
        SCOPED_TRACE(a.answer.value_or(QStringLiteral("<cancel>")).toStdString());
        box->SetSelStart(4);
        inputBox.answer = a.answer;
        edit().mnuEditSelUpTo_Click();
        EXPECT_EQ(inputBox.prompts.back(), QStringLiteral("Amount of characters to select from here:"));
        EXPECT_EQ(box->SelStart(), 4);
        EXPECT_EQ(box->SelLength(), a.length);
    }
}

TEST_F(EditCommandsTest, SelectLineSelectsTheDisplayLineOfTheCaret)
{
    const QString wrapped = QStringLiteral("word ").repeated(60).trimmed();
    box->SetText(QStringLiteral("first\n\nthird\n") + wrapped);
    const struct
    {
        int caret;
        const char *selected;
    } paragraphs[] = {{2, "first"}, {9, "third"}};
    for (const auto &p : paragraphs) {
        SCOPED_TRACE(p.caret);
        box->SetSelStart(p.caret);
        edit().mnuEditLineSelect_Click();
        EXPECT_EQ(box->SelText(), QString::fromLatin1(p.selected));
    }
    // in a paragraph that wraps, the line shown on screen
    const int start = 13;
    ASSERT_GT(box->GetLineFromChar(start + int(wrapped.size()) - 1), box->GetLineFromChar(start));
    const int secondLine = box->GetLineFromChar(start) + 1;
    box->SetSelStart(box->lineIndex(secondLine) + 2);
    edit().mnuEditLineSelect_Click();
    EXPECT_EQ(box->SelStart(), box->lineIndex(secondLine));
    EXPECT_EQ(box->SelStart() + box->SelLength(), box->lineIndex(secondLine + 1));
}

TEST_F(EditCommandsTest, InTheDocumentAltBackspaceSelectsTheLineAndDeleteDeletesTheNextCharacter)
{
    box->SetText(QStringLiteral("one line\nnext"));
    showWithTheDocumentFocused();
    // Edit > Delete, enabled while there was a selection, stays enabled after it
    select(0, 3);
    openEditMenu();
    ASSERT_TRUE(enabled("mnuEditClear"));
    box->SetSelStart(4);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->Text(), QStringLiteral("one ine\nnext"));
    QTest::keyClick(box, Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(box->SelText(), QStringLiteral("one ine"));
    EXPECT_EQ(box->Text(), QStringLiteral("one ine\nnext"));
}

TEST_F(EditCommandsTest, TheCommandsNeedADocumentButPurge)
{
    closeTheDocument();
    frame->setLblStatus(0, QStringLiteral("before"));
    edit().mnuEditCopy_Click();
    edit().mnuEditSelectAll_Click();
    ASSERT_EQ(presenter.shown.size(), 2u);
    EXPECT_EQ(presenter.shown.back().message,
        QStringLiteral("Could not complete your request because there are no windows open."));
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("before"));
}

// Edit > Delete and the Delete key take a long selection out in steps from the event loop (at once, the whole of a
// 10 MB manual held the window 0.3 s, and its Undo as long), and one Undo puts it all back.
TEST_F(EditCommandsTest, ALongSelectionIsDeletedInStepsAndOneUndoPutsItBack)
{
    QString text;
    while (text.size() < 200'000)
        text += QStringLiteral("The quick brown fox jumps over the lazy dog, a line to delete.\n");
    showWithTheDocumentFocused();
    const std::pair<const char *, std::function<void()>> deletions[] = {
        {"Edit > Delete", [this] { edit().mnuEditClear_Click(); }},
        {"the Delete key", [this] { QTest::keyClick(box, Qt::Key_Delete); }},
    };
    for (const auto &[name, deletion] : deletions) {
        SCOPED_TRACE(name);
        box->SetText(text);
        select(0, box->textLength(false));
        deletion();
        EXPECT_TRUE(box->isEditingInSteps());
        ASSERT_TRUE(QTest::qWaitFor([this] { return !box->isEditingInSteps(); }));
        EXPECT_TRUE(box->Text().isEmpty());
        edit().mnuEditUndo_Click();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !box->isEditingInSteps(); }));
        EXPECT_TRUE(box->Text() == text);
    }
}
