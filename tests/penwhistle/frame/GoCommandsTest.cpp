// The Go menu of a started frame: the caret to either end, by paragraphs and words, to a position and to a line.
#include "tests/penwhistle/DocumentFixture.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>

using namespace penwhistle;
using penwhistle::fakes::OpenDocumentFixture;

class GoCommandsTest : public OpenDocumentFixture
{
protected:
    GoCommands &go() const { return frame->commands().go; }
};

TEST_F(GoCommandsTest, BeginningAndEndPutTheCaretAtEitherEndOfTheText)
{
    // The text is 15 + 1 + 10 = 26 characters long, so the end of it is position 26.
    box->SetText(QStringLiteral("first paragraph\nsecond one"));
    // A selection of 3 from 5 is set first, so the test also shows that going to the end collapses
    // it.
    select(5, 3);
    go().mnuGoToEnd_Click();
    EXPECT_EQ(box->SelStart(), 26);
    EXPECT_EQ(box->SelLength(), 0);
    select(20, 2);
    // mnuEditGoTo_Click is the command that goes to the beginning: from a selection of 2 at 20 it
    // lands on 0 with nothing selected.
    go().mnuEditGoTo_Click();
    EXPECT_EQ(box->SelStart(), 0);
    EXPECT_EQ(box->SelLength(), 0);
}

TEST_F(GoCommandsTest, LineAboveAndBelowGoByParagraphsAndTheWordItemsByWords)
{
    // paragraphs start at 0, 14, 20 (an empty one) and 21
    box->SetText(QStringLiteral("one two three\nfour.\n\nfive six"));
    // Names which of the four commands a case runs, so one table covers them all.
    enum class Move { Above, Below, NextWord, PreviousWord };
    // Each row holds a trace name, the caret to start from, the command, and the position it must
    // land on. In this text 'one' is at 0, 'two' at 4 and 'three' at 8, and the text ends at 29,
    // so Below from 23 has no paragraph left and goes to 29.
    const struct
    {
        const char *name;
        int caret;
        Move move;
        int landed;
    } cases[] = {
        {"below from inside the first paragraph", 2, Move::Below, 14},
        {"below onto the empty paragraph", 16, Move::Below, 20},
        {"below from the empty paragraph", 20, Move::Below, 21},
        {"below in the last paragraph goes to the end", 23, Move::Below, 29},
        {"above from inside a paragraph goes to its start", 17, Move::Above, 14},
        {"above from a paragraph's start goes to the one before", 14, Move::Above, 0},
        {"above at the very start stays", 0, Move::Above, 0},
        {"next word from a word's start", 0, Move::NextWord, 4},
        {"next word from inside a word", 5, Move::NextWord, 8},
        {"previous word from inside a word", 10, Move::PreviousWord, 8},
        {"previous word from a word's start", 8, Move::PreviousWord, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case places its own caret, so no row depends on where the one before it landed.
        box->SetSelStart(c.caret);
        switch (c.move) {
        case Move::Above:
            go().mnuGoToLineAbove_Click();
            break;
        case Move::Below:
            go().mnuGoToLineBelow_Click();
            break;
        case Move::NextWord:
            go().mnuGoToNextWord_Click();
            break;
        case Move::PreviousWord:
            go().mnuGoToPrevWord_Click();
            break;
        }
        EXPECT_EQ(box->SelStart(), c.landed);
        EXPECT_EQ(box->SelLength(), 0);
    }
}

// Go To Position accepts only a whole number. Blanks around it are allowed, and a number past the
// end is clamped to the length, so 999 lands on 10. Anything else leaves the caret and the
// selection as they were.
TEST_F(GoCommandsTest, GoToPositionMovesTheCaretOnlyForANumber)
{
    box->SetText(QStringLiteral("0123456789"));
    const struct
    {
        std::optional<QString> answer;
        int caret; // from 3
    } answers[]
        = {{QStringLiteral("5"), 5}, {QStringLiteral(" 7 "), 7}, {QStringLiteral("0"), 0}, {QStringLiteral("999"), 10},
            {QStringLiteral("abc"), 3}, {QStringLiteral("-3"), 3}, {QString(), 3}, {std::nullopt, 3}};
    for (const auto &a : answers) {
        // An absent answer is traced as <cancel>.
        SCOPED_TRACE(a.answer.value_or(QStringLiteral("<cancel>")).toStdString());
        // The selection of 2 at 3 is restored each time, so a refused answer shows as an unchanged
        // start and length.
        select(3, 2);
        inputBox.answer = a.answer;
        go().mnuGoTo_Click();
        EXPECT_EQ(inputBox.prompts.back(), QStringLiteral("Go to position:"));
        // the box has no title of its own, so it shows the program's
        EXPECT_EQ(inputBox.titles.back(), QStringLiteral("Penwhistle"));
        EXPECT_EQ(box->SelStart(), a.caret);
        // a caret that moved leaves no selection behind
        EXPECT_EQ(box->SelLength(), a.caret != 3 ? 0 : 2);
    }
    // No answer, whether accepted or refused, brought up a message: Go To Position refuses
    // silently.
    EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(GoCommandsTest, GoToLineGoesToTheStartOfEachLineAsShown)
{
    // 'word ' sixty times, trimmed, is 299 characters, long enough to wrap over several shown
    // lines.
    const QString wrapped = QStringLiteral("word ").repeated(60).trimmed();
    // paragraphs start at 0, 6 and 13; the last one at 14 + the wrapped one's length
    box->SetText(QStringLiteral("first\nsecond\n") + wrapped + QStringLiteral("\nlast"));
    // first\n and second\n take 6 and 7 characters, so the long paragraph starts at 13 and the
    // last one at 13 + 299 + 1 = 313.
    const int wrappedStart = 13;
    const int lastStart = wrappedStart + int(wrapped.size()) + 1;
    // lineCount counts lines as shown, wrapped ones included, so the last shown line holds the
    // paragraph 'last'.
    const int shownLines = box->lineCount();
    // Four paragraphs give four lines when nothing wraps, so more than four shows that the long
    // paragraph wrapped.
    ASSERT_GT(shownLines, 4) << "the long paragraph wraps";

    // Each row holds the answer typed, where the caret starts, and where it must land. Answers
    // count from 1 and may have blanks around them. An answer of 0 from a caret at 9, inside
    // 'second', lands on 6, that line's start.
    const struct
    {
        QString answer;
        int caret; // where the caret was
        int landed;
    } lines[] = {{QStringLiteral("1"), 9, 0}, {QStringLiteral("2"), 0, 6}, {QStringLiteral("3"), 0, wrappedStart},
        {QStringLiteral(" 2 "), 0, 6}, {QStringLiteral("0"), 9, 6}, {QString::number(shownLines), 0, lastStart}};
    for (const auto &l : lines) {
        SCOPED_TRACE(l.answer.toStdString());
        box->SetSelStart(l.caret);
        inputBox.answer = l.answer;
        go().mnuGoToLine_Click();
        EXPECT_EQ(inputBox.prompts.back(), QStringLiteral("Go to line#..."));
        EXPECT_EQ(inputBox.titles.back(), QStringLiteral("Go To Line#..."));
        EXPECT_EQ(box->SelStart(), l.landed);
    }
    // the lines the long paragraph wraps into each begin after a blank, inside the paragraph
    for (int line = 4; line < shownLines; ++line) {
        SCOPED_TRACE(line);
        inputBox.answer = QString::number(line);
        go().mnuGoToLine_Click();
        EXPECT_GT(box->SelStart(), wrappedStart);
        EXPECT_LT(box->SelStart(), lastStart);
        EXPECT_EQ(box->Text().at(box->SelStart() - 1), u' ');
        // GetLineFromChar counts from 0, so answer n lands on its line n - 1.
        EXPECT_EQ(box->GetLineFromChar(box->SelStart()), line - 1);
    }
    // None of the valid answers brought up a message.
    EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(GoCommandsTest, GoToLineSaysSoForALineTheDocumentDoesNotHave)
{
    box->SetText(QStringLiteral("one\ntwo\nthree"));
    const int shownLines = box->lineCount();
    // Each refused answer holds a value: one past the last line, a negative number, letters, and a
    // number with text after it.
    const std::optional<QString> refused[]
        = {QString::number(shownLines + 1), QStringLiteral("-2"), QStringLiteral("abc"), QStringLiteral("2 lines")};
    for (const auto &answer : refused) {
        // Every entry in refused holds a value, so answer-> can read it.
        SCOPED_TRACE(answer->toStdString());
        // Cleared on each pass, so the size check counts only this attempt's message.
        presenter.shown.clear();
        box->SetSelStart(5);
        inputBox.answer = answer;
        go().mnuGoToLine_Click();
        ASSERT_EQ(presenter.shown.size(), 1u);
        EXPECT_EQ(presenter.shown.back().message, QStringLiteral("Invalid line number"));
        EXPECT_EQ(presenter.shown.back().info,
            QStringLiteral("Please do not enter any symbols before/after the line number."));
        EXPECT_EQ(presenter.shown.back().captions[0], QStringLiteral("OK"));
        // A refused line number leaves the caret where it was.
        EXPECT_EQ(box->SelStart(), 5);
    }
    // Cancel, or an empty answer, asks for nothing
    const std::optional<QString> nothing[] = {std::nullopt, QString(), QStringLiteral("  ")};
    for (const auto &answer : nothing) {
        presenter.shown.clear();
        box->SetSelStart(5);
        inputBox.answer = answer;
        go().mnuGoToLine_Click();
        EXPECT_TRUE(presenter.shown.empty());
        EXPECT_EQ(box->SelStart(), 5);
    }
}

TEST_F(GoCommandsTest, TheGoMenuShowsItsItemsAndNeedsADocument)
{
    const char *const items[] = {"mnuEditGoTo", "mnuGoToEnd", "mnuGoToLineAbove", "mnuGoToLineBelow", "mnuGoToNextWord",
        "mnuGoToPrevWord", "mnuGoTo", "mnuGoToLine"};
    QMenu *menu = frame->menus().menu(QStringLiteral("mnuGo"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->menuAction()->isVisible());
    for (const char *name : items) {
        SCOPED_TRACE(name);
        const QAction *item = frame->menus().menuItem(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr);
        // A count of 1 means the item appears in the Go menu exactly once.
        EXPECT_EQ(menu->actions().count(item), 1);
    }
    // The caption carries its accelerator after & and its shortcut after a tab.
    EXPECT_EQ(
        frame->menus().menuItem(QStringLiteral("mnuGoToLineAbove"))->text(), QStringLiteral("Line &Above\tCtrl+Up"));

    // With no document open, each of the eight commands shows the no-windows message instead of
    // acting.
    closeTheDocument();
    go().mnuEditGoTo_Click();
    go().mnuGoToEnd_Click();
    go().mnuGoToLineAbove_Click();
    go().mnuGoToLineBelow_Click();
    go().mnuGoToNextWord_Click();
    go().mnuGoToPrevWord_Click();
    go().mnuGoTo_Click();
    go().mnuGoToLine_Click();
    EXPECT_EQ(presenter.shown.size(), 8u);
    for (const auto &shown : presenter.shown)
        EXPECT_EQ(shown.message, QStringLiteral("Could not complete your request because there are no windows open."));
    // Neither Go To Position nor Go To Line asked for input, so both check for a document before
    // prompting.
    EXPECT_TRUE(inputBox.prompts.isEmpty());
}
