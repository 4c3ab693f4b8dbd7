// The word processor as its start routine builds it, looked at on screen.
#include "penwhistle/document/frmDocument.h"
#include "penwhistle/frame/FindReplacePanel.h"
#include "penwhistle/frame/FormatBar.h"
#include "penwhistle/frame/FrameCommands.h"
#include "penwhistle/frame/FrameMenus.h"
#include "penwhistle/frame/QuickFont.h"
#include "penwhistle/frame/ToolBar.h"
#include "penwhistle/frame/frmMain.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/ColorDialogService.h"
#include "tests/penwhistle/CoreFixture.h"
#include "tests/visible/Screen.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace penwhistle;
using namespace qel::test;

namespace {

// Enough pixels for a few letters of 12 pt text; a blank line shows none.
constexpr int LetterInk = 20;
// How long Replace All gets to bring its count label to the expected text before the test gives
// up.
constexpr int ReplaceAllWaitMs = 5000;

// Unlike the shared fixture, startWith returns null on any failure instead of asserting, so each
// test checks its result before using it.
class PenwhistleOnScreen : public fakes::CoreFixture
{
protected:
    // Starts the program as its command line would with the fixture document in double quotes.
    frmMain *startWith(const QString &fixture)
    {
        const QString document = QStringLiteral(QEL_SOURCE_DIR "/tests/fixtures/penwhistle/") + fixture;
        // The path is wrapped in double quotes, as a command line passes a path that may hold
        // spaces.
        const QStringList arguments {QStringLiteral("penwhistle.qelapp"), u'"' + document + u'"'};
        const DocumentFactory makeDocument
            = [](modMain &owner, DocumentHost &host, QWidget *parent) -> DocumentWindow * {
            return new frmDocument(owner, host, parent);
        };
        StartableFrame *started = core->Main([&](modMain &owner) -> std::unique_ptr<StartableFrame> {
            return std::make_unique<frmMain>(owner, makeDocument, arguments);
        });
        // The cast gives null if Main returned some other StartableFrame; a frame with no active
        // document is refused as well, because text() reads ActiveForm without a check.
        auto *frame = dynamic_cast<frmMain *>(started);
        if (!frame || !frame->ActiveForm())
            return nullptr;
        // The frame is returned only once showOnScreen reports it visible; otherwise the caller
        // gets null.
        return showOnScreen(frame) ? frame : nullptr;
    }

    // Valid only for a frame that startWith returned, since that is where ActiveForm was checked
    // for null.
    static qel::RichTextBox *text(frmMain *frame) { return frame->ActiveForm()->rtfText; }

    // The rectangle of a paragraph's first line in the text area's coordinates.
    static QRect lineRect(qel::RichTextBox *box, int paragraph)
    {
        const QTextBlock block = box->document()->findBlockByNumber(paragraph);
        const QRectF blockRect = box->document()->documentLayout()->blockBoundingRect(block);
        // naturalTextRect is in the block layout's own coordinates; moving it by the block's
        // top-left puts it in document coordinates, and removing the scroll offsets gives viewport
        // coordinates. Example: a block at (4, 100), a line (0, 0, 200, 18) and a vertical scroll
        // of 40 give (4, 60, 200, 18).
        const QRectF line = block.layout()->lineAt(0).naturalTextRect();
        const QPoint scrolled(box->horizontalScrollBar()->value(), box->verticalScrollBar()->value());
        return line.translated(blockRect.topLeft()).toAlignedRect().translated(-scrolled);
    }

    // The viewport's Base colour is the ground that the ink counts measure against.
    static QColor paper(qel::RichTextBox *box) { return box->viewport()->palette().color(QPalette::Base); }
};

TEST_F(PenwhistleOnScreen, TheDocumentFromTheCommandLineIsPaintedLineByLine)
{
    frmMain *frame = startWith(QStringLiteral("notes.rtf"));
    ASSERT_NE(frame, nullptr);
    qel::RichTextBox *box = text(frame);
    ASSERT_TRUE(box->Text().startsWith(QStringLiteral("Plain text on the first line")));
    for (int paragraph = 0; paragraph < 3; ++paragraph) {
        SCOPED_TRACE(paragraph);
        // Waiting for ink on each of the first three lines also makes sure the document has been
        // painted before the frame is grabbed below.
        EXPECT_GE(waitForInk(box->viewport(), lineRect(box, paragraph), paper(box), LetterInk), LetterInk);
    }
    // the heading is drawn in its own red
    const QRect heading = rectInWindow(box->viewport(), lineRect(box, 2));
    EXPECT_GT(pixelsNear(shownImage(frame), heading, QColor(192, 0, 0), 90), 10);
}

TEST_F(PenwhistleOnScreen, TypedTextAppearsAtTheCaret)
{
    frmMain *frame = startWith(QStringLiteral("notes.rtf"));
    ASSERT_NE(frame, nullptr);
    qel::RichTextBox *box = text(frame);
    box->setFocus();
    // the end of the last line, where nothing is drawn yet
    const QString last = QStringLiteral("The last line.");
    // indexOf plus the length puts the caret just after the final full stop, where the typed
    // letter will go.
    box->SetSelStart(int(box->Text().indexOf(last) + last.size()));
    // Events are processed so that cursorRect reflects the new caret position.
    QCoreApplication::processEvents();
    const QRect caret = box->cursorRect();
    const int advance = QFontMetrics(box->currentFont()).horizontalAdvance(u'W');
    // between the caret's place before typing and its place after, so the caret itself is never counted
    const QRect letter(caret.left() + 3, caret.top(), advance - 6, caret.height());
    // A font whose W is 6 pixels wide or less would leave no room between the two caret places.
    ASSERT_GT(letter.width(), 0);
    const int before = inkIn(shownImage(frame), rectInWindow(box->viewport(), letter), paper(box));

    QTest::keyClicks(box, QStringLiteral("W"));
    EXPECT_TRUE(box->Text().contains(QStringLiteral("The last line.W"))) << box->Text().toStdString();
    // Whatever ink the area already held is counted first, so only at least 10 new pixels pass.
    EXPECT_GE(waitForInk(box->viewport(), letter, paper(box), before + 10), before + 10);
}

TEST_F(PenwhistleOnScreen, ALinkIsDrawnInTheLinkColour)
{
    frmMain *frame = startWith(QStringLiteral("notes.rtf"));
    ASSERT_NE(frame, nullptr);
    qel::RichTextBox *box = text(frame);
    const QRect line = lineRect(box, 3);
    // The test waits until the line has ink, so that the grab below shows the painted link rather
    // than blank paper.
    ASSERT_GE(waitForInk(box->viewport(), line, paper(box), LetterInk), LetterInk);
    const QRect onScreen = rectInWindow(box->viewport(), line);
    EXPECT_GT(pixelsNear(shownImage(frame), onScreen, QColor(0, 0, 255), 90), 20);
}

TEST_F(PenwhistleOnScreen, BothBarsShowTheirPicturesAndTheirFramesWhereTheButtonsAre)
{
    frmMain *frame = startWith(QStringLiteral("notes.rtf"));
    ASSERT_NE(frame, nullptr);
    // The bars' background; a button counts as drawn where its pixels differ from it.
    const QColor ground(0xBB, 0xBB, 0xBB);
    // most of the one-pixel border round a 20 x 20 picture (84 pixels)
    constexpr int FrameBorder = 60;
    // Index of the tool bar's Save button, the one pressed below.
    constexpr int ToolSave = 3;
    for (ButtonBar *bar :
        {static_cast<ButtonBar *>(&frame->toolBar()), static_cast<ButtonBar *>(&frame->formatBar())}) {
        for (int i = 0; i < bar->buttonCount(); ++i) {
            SCOPED_TRACE(i);
            // Every button of both bars must show at least 8 pixels off the ground.
            EXPECT_GE(waitForInk(bar, bar->buttonRect(i).toPixels(), ground, 8), 8);
        }
    }

    // the frames draw their border one pixel round the button
    const auto border
        = [](ButtonBar *bar, int index) { return bar->buttonRect(index).toPixels().adjusted(-1, -1, 1, 1); };
    // Builds the event by hand and delivers it straight to the bar: a move carries no button, a
    // press carries the right button both as the cause and in the held buttons, and a release
    // carries it only as the cause.
    const auto sendMouse = [](QWidget *target, QEvent::Type type, const QPoint &at) {
        QMouseEvent event(type, at, target->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::RightButton,
            type == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::RightButton) : Qt::MouseButtons(), Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    // the right button presses without running Save; the frames stay where the button stood before it sank
    ToolBar *tools = &frame->toolBar();
    const QRect saveFrame = border(tools, ToolSave);
    const QPoint save = saveFrame.center();
    sendMouse(tools, QEvent::MouseMove, save);
    // Hovering shows one frame colour, pressing shows another, and releasing returns the border to
    // the ground; each step waits until at least FrameBorder pixels match.
    EXPECT_GE(waitForPixelsNear(tools, saveFrame, QColor(0x66, 0x99, 0xCC), 10, FrameBorder), FrameBorder);
    sendMouse(tools, QEvent::MouseButtonPress, save);
    EXPECT_GE(waitForPixelsNear(tools, saveFrame, QColor(0x33, 0x99, 0xCC), 10, FrameBorder), FrameBorder);
    sendMouse(tools, QEvent::MouseButtonRelease, save);
    EXPECT_GE(waitForPixelsNear(tools, saveFrame, ground, 10, FrameBorder), FrameBorder);

    // the caret stands in a left-aligned paragraph: the Left button is checked
    FormatBar *format = &frame->formatBar();
    // The checked state draws a grey frame round the Left button.
    EXPECT_GE(
        waitForPixelsNear(format, border(format, FormatButton::AlignLeft), QColor(0x80, 0x80, 0x80), 10, FrameBorder),
        FrameBorder);
}

TEST_F(PenwhistleOnScreen, TheFindPanelShowsTheFoundTextSelectedAndCountsTheMatches)
{
    frmMain *frame = startWith(QStringLiteral("cats-and-accents.rtf"));
    ASSERT_NE(frame, nullptr);
    qel::RichTextBox *box = text(frame);
    FindCommands &find = frame->commands().find;
    FindReplacePanel &panel = find.pctFindReplace;
    find.mnuEditFindReplace_Click();
    QTest::keyClicks(find.txtFind, QStringLiteral("cat"));
    // Find Next selects the first match, which the check below proves before anything is measured
    // on screen.
    find.cmdFindNext_Click();
    ASSERT_EQ(box->SelText(), QStringLiteral("cat"));

    // the panel stands on screen with its boxes and buttons, the count beside the find box
    const QColor white(Qt::white);
    EXPECT_GE(waitForInk(panel.txtFind, panel.txtFind->rect(), white, LetterInk), LetterInk);
    EXPECT_GE(waitForInk(panel.cmdReplaceAll, panel.cmdReplaceAll->rect(), white, LetterInk), LetterInk);
    // The count label next to the find box must read the total number of matches in the fixture.
    EXPECT_EQ(panel.lblFindReplace[0]->text(), QStringLiteral("(7)"));
    EXPECT_GE(waitForInk(panel.lblFindReplace[0], panel.lblFindReplace[0]->rect(), white, 10), 10);

    // the found word is drawn selected
    QTextCursor start(box->document());
    start.setPosition(box->SelStart());
    QTextCursor end(box->document());
    end.setPosition(box->SelStart() + box->SelLength());
    // The selection rectangle runs from the caret rectangle at the start of the match to the one
    // at its end, shrunk by 2 pixels on each side so that the edges do not lower the count.
    const QRect selected = box->cursorRect(start).united(box->cursorRect(end)).adjusted(2, 2, -2, -2);
    const QImage shown = shownImage(frame);
    const QRect onScreen = rectInWindow(box->viewport(), selected);
    // The larger of two counts is used, one for each highlight colour, because the box may paint
    // with its active or its inactive palette group.
    const int highlighted
        = std::max(pixelsNear(shown, onScreen, box->palette().color(QPalette::Active, QPalette::Highlight), 40),
            pixelsNear(shown, onScreen, box->palette().color(QPalette::Inactive, QPalette::Highlight), 40));
    // More than a third of the shrunk rectangle must be highlight.
    EXPECT_GT(highlighted, onScreen.width() * onScreen.height() / 3);

    // Replace All says how many it replaced
    find.txtReplace->setText(QStringLiteral("dog"));
    find.cmdReplaceAll_Click();
    // the run goes in steps: on a busy machine its first step may not reach the end
    EXPECT_TRUE(QTest::qWaitFor(
        [&panel] { return panel.lblFindReplace[1]->text() == QStringLiteral("(7)"); }, ReplaceAllWaitMs));
    // Repeating the check after the wait makes a failure print the label's actual text.
    EXPECT_EQ(panel.lblFindReplace[1]->text(), QStringLiteral("(7)"));
    EXPECT_GE(waitForInk(panel.lblFindReplace[1], panel.lblFindReplace[1]->rect(), white, 10), 10);
}

TEST_F(PenwhistleOnScreen, AnInsertedPictureAndAnEmbeddedFileAreDrawnInTheDocument)
{
    frmMain *frame = startWith(QStringLiteral("notes.rtf"));
    ASSERT_NE(frame, nullptr);
    qel::RichTextBox *box = text(frame);
    // A 60 x 40 solid red picture, so that its area and colour can be checked on screen.
    QImage red(60, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(path(QStringLiteral("red.png"))));
    writeFile(QStringLiteral("notes.txt"), "words");
    box->SetSelStart(0);
    // The scripted file dialog hands back this path to the next command that asks for a file.
    fileDialogs.answer = {path(QStringLiteral("red.png"))};
    frame->commands().insert.mnuInsertImage_Click();
    fileDialogs.answer = {path(QStringLiteral("notes.txt"))};
    frame->commands().insert.mnuInsertObject_Click();
    // Both objects sit at the document's start, each standing in the text as the object
    // replacement character.
    ASSERT_TRUE(box->Text().startsWith(QStringLiteral("\uFFFC\uFFFC")));

    // each object from the caret place before it to the one after it, over the first line
    const QRect line = lineRect(box, 0);
    // An object's width is the distance between the caret before it and the caret after it.
    // Example: caret lefts of 4 and 66 give a 62-pixel wide rectangle over the first line.
    const auto objectRect = [&](int position) {
        QTextCursor at(box->document());
        at.setPosition(position);
        const int left = box->cursorRect(at).left();
        at.setPosition(position + 1);
        return QRect(left, line.top(), box->cursorRect(at).left() - left, line.height());
    };
    const QRect picture = objectRect(0);
    const QRect icon = objectRect(1);
    ASSERT_GE(picture.width(), 60);
    ASSERT_GE(icon.width(), 32);
    // At least half of the picture's 2400 pixels, that is 1200, must show ink and be near red.
    ASSERT_GE(waitForInk(box->viewport(), picture, paper(box), 60 * 40 / 2), 60 * 40 / 2);
    EXPECT_GT(pixelsNear(shownImage(frame), rectInWindow(box->viewport(), picture), QColor(Qt::red), 30), 60 * 40 / 2);
    // the file's icon: a page with lines, and its name below it
    EXPECT_GE(waitForInk(box->viewport(), icon, paper(box), 150), 150);
}

TEST_F(PenwhistleOnScreen, TheRecentFilesAppearInTheFileMenu)
{
    frmMain *frame = startWith(QStringLiteral("notes.rtf"));
    ASSERT_NE(frame, nullptr);
    writeFile(QStringLiteral("letter.rtf"), "{\\rtf1 Dear reader\\par}");
    fileDialogs.answer = {path(QStringLiteral("letter.rtf"))};
    // Opening letter.rtf after notes.rtf puts it first in the recent list, as the expected order
    // below shows.
    frame->commands().files.mnuFileOpen_Click();

    QMenu *recent = frame->menus().menu(QStringLiteral("mnuFileOpenRecent"));
    ASSERT_NE(recent, nullptr);
    recent->popup(frame->mapToGlobal(QPoint(40, 40)));
    // Items are read only once the popup has been exposed, with pending events handled, so the
    // menu has updated its entries.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(recent));
    QCoreApplication::processEvents();
    QStringList shown;
    for (QAction *item : recent->actions()) {
        // Hidden actions are skipped, so only the entries that the menu actually shows are
        // compared.
        if (item->isVisible())
            shown << item->text();
    }
    EXPECT_EQ(shown, QStringList({QStringLiteral("&1 letter.rtf"), QStringLiteral("&2 notes.rtf")}));
    const QColor menuPaper = recent->palette().color(QPalette::Window);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(waitForInk(recent, recent->actionGeometry(recent->actions().at(i)), menuPaper, LetterInk), LetterInk);
    }
    // The popup is hidden so that it stays out of later grabs.
    recent->hide();
}

TEST_F(PenwhistleOnScreen, AColourPickedOnTheSwatchShowsOnTheSwatchAndInTheSelectedText)
{
    qel::ScriptedColorDialog colours;
    // The scripted dialog is put into the core's services before the frame is built by startWith.
    core->services().colorDialog = &colours;
    frmMain *frame = startWith(QStringLiteral("notes.rtf"));
    ASSERT_NE(frame, nullptr);
    qel::RichTextBox *box = text(frame);
    const QColor blue(0, 0, 255);
    // The scripted answer is what the dialog returns; the checks below expect it to appear as pure
    // blue on the swatch and in the text.
    colours.answer = 0xFF0000;
    // the first line selected, the swatch double-clicked as the user does
    box->SetSelStart(0);
    // The selection runs from the start to the first newline, which covers the first paragraph
    // only.
    box->SetSelLength(int(box->Text().indexOf(u'\n')));
    QLabel *swatch = frame->formatBar().quickFont().lblColor;
    QTest::mouseDClick(swatch, Qt::LeftButton, {}, swatch->rect().center());
    // Exactly one dialog was shown for the double-click.
    ASSERT_EQ(colours.offered.size(), 1U);
    const int swatchArea = swatch->width() * swatch->height();
    // At least three quarters of the swatch must turn blue.
    EXPECT_GE(waitForPixelsNear(swatch, swatch->rect(), blue, 10, swatchArea * 3 / 4), swatchArea * 3 / 4);
    // the text, no longer selected, is drawn in the colour; the next line keeps its black
    box->SetSelLength(0);
    EXPECT_GE(waitForPixelsNear(box->viewport(), lineRect(box, 0), blue, 60, LetterInk), LetterInk);
    // The second line must hold no pixel near blue, which shows that the colour stopped at the
    // selection's end.
    EXPECT_EQ(pixelsNear(shownImage(frame), rectInWindow(box->viewport(), lineRect(box, 1)), blue, 60), 0);
}

TEST_F(PenwhistleOnScreen, AnIconSetLoadedWhileTheProgramRunsRepaintsBothBars)
{
    frmMain *frame = startWith(QStringLiteral("notes.rtf"));
    ASSERT_NE(frame, nullptr);
    const QDir shipped(QStringLiteral(QEL_SOURCE_DIR "/data/penwhistle/iconsets/Classic"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Classic")));
    for (const QString &name : shipped.entryList(QDir::Files | QDir::Hidden))
        ASSERT_TRUE(QFile::copy(shipped.filePath(name), path(QStringLiteral("Classic/") + name)));

    // the set draws its pictures in pure black, which the program's own pictures never use
    const QColor black(0, 0, 0);
    constexpr int BlackOfTheSet = 50;
    ButtonBar *tools = &frame->toolBar();
    ButtonBar *format = &frame->formatBar();
    const QRect newButton = tools->buttonRect(ToolIndex::New).toPixels();
    const QRect boldButton = format->buttonRect(FormatButton::Bold).toPixels();
    const QColor ground(0xBB, 0xBB, 0xBB);
    // The test waits until Bold is drawn, so that the baseline grab shows the program's own
    // pictures.
    ASSERT_GE(waitForInk(format, boldButton, ground, 8), 8);
    const QImage before = shownImage(frame);
    // At most 4 black pixels on each button before the switch gives the rise to BlackOfTheSet a
    // clear meaning.
    EXPECT_LT(pixelsNear(before, rectInWindow(tools, newButton), black, 10), 5);
    EXPECT_LT(pixelsNear(before, rectInWindow(format, boldButton), black, 10), 5);

    core->prefs().set(QStringLiteral("IconDir"), QStringLiteral("Classic"));
    core->prefs().set(QStringLiteral("IconExt"), QStringLiteral("GIF"));
    // The preferences alone do not change the bars; DoToolbars reloads them from the new settings.
    frame->DoToolbars(false);
    EXPECT_GE(waitForPixelsNear(tools, newButton, black, 10, BlackOfTheSet), BlackOfTheSet);
    EXPECT_GE(waitForPixelsNear(format, boldButton, black, 10, BlackOfTheSet), BlackOfTheSet);
}

} // namespace
