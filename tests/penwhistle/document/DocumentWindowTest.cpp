/*
 * Tests for a document window: how typing marks the caption and change flags, how bulk edits and
 * loads leave them alone, auto-save after a count of changes, the close prompts, where the text
 * box and ruler are placed, and how large RTF files load in steps. Most tests run on
 * DocumentFixture: start() opens the frame with one document, active() returns the current
 * document and type() sends keys to the rich text box. The presenter and fileDialogs fakes supply
 * scripted answers and record each message shown. Two DocumentLayout tests call layoutDocument
 * directly with twip inputs and no window.
 */
#include "platform/ui/Menus.h"
#include "tests/penwhistle/DocumentFixture.h"
#include "tests/support/QtPrinters.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace penwhistle;
using penwhistle::fakes::DocumentFixture;

// Empty subclass, so the TEST_F cases below share DocumentFixture's setup under this suite's name.
class DocumentWindowTest : public DocumentFixture
{
};

namespace {

// An RTF file large enough to be read in steps: the document's words given, then lines of five words.
QByteArray readInSteps(const QByteArray &words = {})
{
    // The given words go straight after the header, and the trailing space ends any control word
    // they finish with, so the first line's text is not read as part of it.
    QByteArray rtf = "{\\rtf1\\ansi" + words + ' ';
    // Each line adds 29 bytes. The loop runs until the file passes 1100 KiB, which is roughly
    // 38,800 lines.
    while (rtf.size() < 1100 * 1024)
        rtf += "one two three four five\\par\r\n";
    // The closing brace ends the group that "{\\rtf1" opened.
    return rtf + '}';
}

} // namespace

TEST_F(DocumentWindowTest, TypingMarksTheCaptionOnceAndEnablesSave)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *document = active();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->windowTitle(), QStringLiteral("untitled"));
    QAction *save = qel::findMenuItem(frame, QStringLiteral("mnuFileSave"));
    // Save is switched off first, so the check after typing proves that the typing turned it back
    // on.
    save->setEnabled(false);
    type(document->rtfText, QStringLiteral("a"));
    EXPECT_EQ(document->windowTitle(), QStringLiteral("untitled*"));
    EXPECT_TRUE(document->bChanged());
    EXPECT_TRUE(document->bChangedSinceFind());
    EXPECT_TRUE(save->isEnabled());
    // A second edit on an already marked document must not add a second asterisk.
    type(document->rtfText, QStringLiteral("bc"));
    EXPECT_EQ(document->windowTitle(), QStringLiteral("untitled*"));
}

TEST_F(DocumentWindowTest, BulkEditsAndLoadsAreNoChanges)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *document = active();
    // Typing inside beginBulkEdit/endBulkEdit(false) must leave bChanged false.
    active()->beginBulkEdit();
    type(document->rtfText, QStringLiteral("x"));
    EXPECT_FALSE(document->bChanged());
    active()->endBulkEdit(false);
    writeFile(QStringLiteral("a.txt"), "text");
    // In these tests a false result from LoadFile is taken as a load that went through. Loading
    // replaces the text but must not count as a change.
    ASSERT_FALSE(document->LoadFile(path(QStringLiteral("a.txt")), DocumentType::PlainText));
    EXPECT_FALSE(document->bChanged());
}

TEST_F(DocumentWindowTest, EachDocumentMarksItsOwnChangesAfterAReplaceAll)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *first = active();
    type(first->rtfText, QStringLiteral("x"));
    // without an undo copy there is no Replace All to lose
    EXPECT_FALSE(first->bChangedSinceReplace());
    // Only from here on do this document's edits count against a kept Replace All undo copy.
    first->keepReplaceUndo();
    ASSERT_TRUE(frame->LoadNewDoc());
    frmDocument *second = active();
    ASSERT_NE(second, first);
    second->keepReplaceUndo();
    // The second document is now active, but the typing still goes to the first, so only the first
    // may report a change since its Replace All.
    type(first->rtfText, QStringLiteral("y"));
    EXPECT_TRUE(first->bChangedSinceReplace());
    EXPECT_FALSE(second->bChangedSinceReplace());
}

TEST_F(DocumentWindowTest, AutoSaveSavesEveryThirdChangeWithoutTheMark)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *document = active();
    const QString file = path(QStringLiteral("auto.rtf"));
    document->rtfText->SetFileName(file);
    document->SetAutoSave(true);
    document->SetAutoSaveInterval(3);
    type(document->rtfText, QStringLiteral("ab"));
    settle();
    // CurrentStart counts the changes made since the last save. Two typed letters give 2, which is
    // below the interval of 3, so nothing is written yet.
    EXPECT_EQ(document->CurrentStart(), 2);
    EXPECT_FALSE(QFile::exists(file));
    type(document->rtfText, QStringLiteral("c"));
    settle();
    // The third change reaches the interval: the file is written, the count drops to 0, the mark
    // is cleared and the caption becomes the file name without "*".
    EXPECT_EQ(document->CurrentStart(), 0);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_FALSE(document->bChanged());
    EXPECT_EQ(document->windowTitle(), QStringLiteral("auto.rtf"));
    EXPECT_TRUE(readFile(QStringLiteral("auto.rtf")).contains("abc"));
}

TEST_F(DocumentWindowTest, AutoSaveWithZeroSavesEveryChangeAndAFailedSaveMarks)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *document = active();
    // The folder does not exist, so every auto-save attempt fails.
    document->rtfText->SetFileName(path(QStringLiteral("missing-folder/x.rtf")));
    document->SetAutoSave(true);
    // An interval of 0 makes every single change try to save.
    document->SetAutoSaveInterval(0);
    core->prefs().set(QStringLiteral("DebugErrorTrap"), QStringLiteral("0"));
    type(document->rtfText, QStringLiteral("a"));
    settle();
    // the save could not happen, so the change stays marked
    EXPECT_TRUE(document->bChanged());
    EXPECT_EQ(document->windowTitle(), QStringLiteral("untitled*"));
    // The failed save is reported through the presenter.
    EXPECT_FALSE(presenter.shown.empty());
}

TEST_F(DocumentWindowTest, ClosePrompts)
{
    struct Case
    {
        const char *name;
        bool change;
        bool readOnly;
        // Scripted presenter answers, used in order: the first answers the close prompt and a
        // second, if present, answers the prompt that follows. The case name says which choice
        // each number stands for.
        std::deque<int> answers;
        // File names for the save dialog. An empty list leaves the dialog unanswered, so the "save
        // cancelled" case keeps the window open.
        QStringList dialogAnswer;
        bool closes;
        QString message;
    };
    const QString saveMessage = QStringLiteral("Do you want to save changes to untitled before closing?");
    const QString readOnlyMessage = QStringLiteral(
        "This file has unsaved changes, but is read-only. Do you want to save this file to another location?");
    const Case cases[] = {
        {"unchanged", false, false, {}, {}, true, QString()},
        {"return", true, false, {2}, {}, false, saveMessage},
        {"closed box", true, false, {0}, {}, false, saveMessage},
        {"don't save", true, false, {3}, {}, true, saveMessage},
        {"save cancelled", true, false, {1}, {}, false, saveMessage},
        {"saved", true, false, {1, 1}, {QStringLiteral("saved.rtf")}, true, saveMessage},
        {"read-only return", true, true, {2}, {}, false, readOnlyMessage},
        {"read-only don't save", true, true, {3}, {}, true, readOnlyMessage},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh core, so no change flag, preference or shown message carries over
        // from the case before.
        makeCore();
        core->services().printDialog = &printDialog;
        presenter.shown.clear();
        ASSERT_NE(start(), nullptr);
        frmDocument *document = active();
        // The document is put in the default view before closing, so every case starts from the
        // same view when the close saves its state.
        core->g.btDefaultView = 0;
        ASSERT_FALSE(document->setViewMode(ViewMode::Default));
        if (c.readOnly) {
            writeFile(QStringLiteral("ro.txt"), "old");
            // With the file read-only, the close prompt turns into the "save to another location"
            // question.
            QFile::setPermissions(path(QStringLiteral("ro.txt")), QFile::ReadOwner);
            ASSERT_FALSE(document->LoadFile(path(QStringLiteral("ro.txt")), DocumentType::PlainText));
        }
        if (c.change)
            type(document->rtfText, QStringLiteral("x"));
        presenter.answers = c.answers;
        fileDialogs.answer.clear();
        for (const QString &name : c.dialogAnswer)
            fileDialogs.answer << path(name);
        // The fixture's single document is the first and only subwindow.
        QMdiSubWindow *window = frame->documents().subWindowList().first();
        // The status text and the DefaultView preference are set to other values here, so the two
        // checks below can tell whether the close reset them.
        frame->setLblStatus(0, QStringLiteral("busy"));
        core->prefs().set(QStringLiteral("DefaultView"), QStringLiteral("9"));
        EXPECT_EQ(window->close(), c.closes);
        if (c.message.isEmpty())
            EXPECT_TRUE(presenter.shown.empty());
        else
            EXPECT_EQ(presenter.shown.front().message, c.message);
        // The preference reads "2", and the status reads "Ready", exactly when the window really
        // closed; a cancelled close leaves "9" and "busy" in place.
        EXPECT_EQ(core->prefs().get(QStringLiteral("DefaultView")) == QLatin1String("2"), c.closes);
        EXPECT_EQ(frame->lblStatus(0) == QLatin1String("Ready"), c.closes);
        if (c.readOnly)
            QFile::setPermissions(path(QStringLiteral("ro.txt")), QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST_F(DocumentWindowTest, LongCaptionsAreShortenedInThePrompt)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *document = active();
    // The name is 43 characters: 20 a's, one b and 22 c's.
    document->SetStrFileName(QString(20, u'a') + u'b' + QString(22, u'c'));
    type(document->rtfText, QStringLiteral("x"));
    presenter.answers = {3};
    frame->documents().subWindowList().first()->close();
    ASSERT_FALSE(presenter.shown.empty());
    // The prompt keeps the first 20 and the last 20 characters with "..." between them, dropping
    // the b and two of the c's.
    EXPECT_EQ(presenter.shown.front().message,
        QStringLiteral("Do you want to save changes to ") + QString(20, u'a') + QStringLiteral("...")
            + QString(20, u'c') + QStringLiteral(" before closing?"));
}

TEST_F(DocumentWindowTest, PrintViewWrapsAtThePaperLessTheMargins)
{
    ASSERT_NE(start(), nullptr);
    core->g.bLoggingEnabled = true;
    // wide enough for the page with its margins
    frame->resize(1300, 900);
    frame->LoadNewDoc();
    frmDocument *document = active();
    ASSERT_EQ(document->btViewMode(), ViewMode::PrintView);
    EXPECT_EQ(document->lngLeftMargin(), 1440);
    // A4 is 11906 by 16838 twips
    EXPECT_EQ(document->textWidthTwips(), 11906 - 2880);
    EXPECT_EQ(document->rtfText->lineWrapMode(), QTextEdit::FixedPixelWidth);
    // At 15 twips per pixel, 9026 twips is about 601.7 pixels, which rounds to a wrap width of
    // 602.
    EXPECT_EQ(document->rtfText->lineWrapColumnOrWidth(), qel::vbRound((11906 - 2880) / 15.0));
    EXPECT_EQ(document->currentLayout().text.left, 1440);
    // The text starts below the top margin plus the 303-twip ruler.
    EXPECT_EQ(document->currentLayout().text.top, 1440 + 303);
    EXPECT_TRUE(core->log().strLog().contains(QStringLiteral("Matchprinter (1440,1440,1440,1440)")));
    EXPECT_TRUE(core->log().strLog().contains(QStringLiteral("ChildWindowLoad")));

    ASSERT_FALSE(document->setViewMode(ViewMode::WordWrap));
    // Word wrap view drops the page margins for a fixed 180-twip inset, still below the ruler, and
    // wraps at the widget's width.
    EXPECT_EQ(document->currentLayout().text.left, 180);
    EXPECT_EQ(document->currentLayout().text.top, 180 + 303);
    EXPECT_EQ(document->rtfText->lineWrapMode(), QTextEdit::WidgetWidth);
}

TEST(DocumentLayout, ViewsPlaceTheTextBelowTheRuler)
{
    DocumentLayoutInput in;
    in.leftMargin = 1000;
    in.topMargin = 700;
    in.textWidth = 9000;
    in.rulerHeight = 303;
    in.innerWidth = 15000;
    in.innerHeight = 9000;
    in.screenWidth = 28800;
    const DocumentLayout print = layoutDocument(in);
    // Print view: left at the margin (1000); top = 700 + 303 = 1003; width = 15000 - 1000 = 14000;
    // height = 9000 - 1003 = 7997.
    EXPECT_EQ(print.text, (qel::TwipsRect {1000, 1003, 14000, 7997}));
    // The ruler lines up with the text and is as wide as the text line, not the window.
    EXPECT_EQ(print.ruler, (qel::TwipsRect {1000, 0, 9000, 303}));
    in.viewMode = ViewMode::Default;
    in.rulerVisible = false;
    const DocumentLayout plain = layoutDocument(in);
    // With no ruler the 180 inset applies on both axes: 15000 - 180 = 14820 and 9000 - 180 = 8820.
    EXPECT_EQ(plain.text, (qel::TwipsRect {180, 180, 14820, 8820}));
}

TEST(DocumentLayout, InANarrowWindowTheMarginGivesWayAndTheRulerScrollsWithTheText)
{
    struct Case
    {
        const char *name;
        int innerWidth;
        int scrolled;
        int textLeft;
        int rulerLeft;
    };
    // a 9360-twip line, 1440-twip margins, 300 twips of frame and scroll bar
    const Case cases[] = {
        {"wide enough for margin and line", 12000, 0, 1440, 1440},
        {"the margin takes what the line leaves", 10500, 0, 840, 840},
        {"down to the other views' inset", 9000, 0, 180, 180},
        {"the ruler follows the text scrolled sideways", 9000, 2000, 180, -1820},
    };
    // The margin is whatever inner width remains after the line and the chrome, capped at 1440 and
    // at least 180. For 12000 that is 2340, so 1440 is used; for 10500 it is 840; for 9000 it is
    // negative, so 180 is used.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DocumentLayoutInput in;
        in.leftMargin = 1440;
        in.topMargin = 1440;
        in.textWidth = 9360;
        in.rulerHeight = 303;
        in.innerWidth = c.innerWidth;
        in.innerHeight = 9000;
        in.boxChrome = 300;
        // Scrolling moves only the ruler: 180 - 2000 = -1820, while the text box stays at 180.
        in.scrolled = c.scrolled;
        const DocumentLayout layout = layoutDocument(in);
        EXPECT_EQ(layout.text.left, c.textLeft);
        EXPECT_EQ(layout.text.width, c.innerWidth - c.textLeft);
        EXPECT_EQ(layout.ruler.left, c.rulerLeft);
        EXPECT_EQ(layout.ruler.width, 9360);
    }
    // the other views scroll their ruler too
    DocumentLayoutInput plain;
    plain.viewMode = ViewMode::Default;
    plain.rulerHeight = 303;
    plain.innerWidth = 9000;
    plain.screenWidth = 28800;
    plain.scrolled = 600;
    // In the default view the ruler also shifts by the scroll: 180 - 600 = -420.
    EXPECT_EQ(layoutDocument(plain).ruler.left, 180 - 600);
}

TEST_F(DocumentWindowTest, InPrintViewInANarrowWindowTheTextAndItsRulerScrollTogether)
{
    ASSERT_NE(start(), nullptr);
    frame->LoadNewDoc();
    frmDocument *document = active();
    ASSERT_EQ(document->btViewMode(), ViewMode::PrintView);
    QMdiSubWindow *window = frame->documents().subWindowOf(document);
    window->showNormal();
    // Half the text width in pixels is too narrow for the margin to be kept.
    window->resize(qel::twipsToPixels(document->textWidthTwips()) / 2, 400);
    QCoreApplication::processEvents();
    qel::RichTextBox *box = document->rtfText;
    // the margin has given way to the text
    EXPECT_EQ(box->x(), qel::twipsToPixels(180));
    type(box, QStringLiteral("Document number 1. ") + QString(6, u'x') + QStringLiteral(" is a line that runs on"));
    // End on a line longer than the box scrolls it sideways. The ruler must move left by the same
    // number of pixels.
    QTest::keyClick(box, Qt::Key_End);
    QCoreApplication::processEvents();
    const int scrolled = box->horizontalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    const QWidget *ruler = document->findChild<QWidget *>(QStringLiteral("pctRuler"));
    ASSERT_NE(ruler, nullptr);
    EXPECT_EQ(ruler->x(), box->x() - scrolled);
    // Home scrolls back to 0, and the ruler returns to the box's left edge.
    QTest::keyClick(box, Qt::Key_Home);
    QCoreApplication::processEvents();
    EXPECT_EQ(box->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(ruler->x(), box->x());
}

// A large file that came in by steps is laid out to its end at the window's width, and as tall as its lines.
TEST_F(DocumentWindowTest, ALargeFileLoadedInStepsIsLaidOutToItsEnd)
{
    writeFile(QStringLiteral("paged.rtf"), readInSteps());
    penwhistle::fakes::FakeDocumentHost host;
    frmDocument document(*core, host);
    document.resize(800, 600);
    document.show();
    ASSERT_FALSE(document.LoadFile(path(QStringLiteral("paged.rtf")), DocumentType::RichText));
    // The load runs through the event loop, so events are pumped until the box reports that it has
    // finished.
    while (document.rtfText->isLoading())
        QCoreApplication::processEvents();
    const QTextDocument &text = *document.rtfText->document();
    const QAbstractTextDocumentLayout &layout = *text.documentLayout();
    // Layout of the last block can trail the load, so the test waits up to 60 seconds for it to
    // get a line.
    ASSERT_TRUE(QTest::qWaitFor([&text] { return text.lastBlock().layout()->lineCount() > 0; }, 60'000));
    ASSERT_EQ(text.lastBlock().layout()->lineCount(), 1);
    const QRectF last = layout.blockBoundingRect(text.lastBlock());
    // The last block's bottom being the document's height means nothing is laid out beyond it.
    EXPECT_EQ(last.bottom(), layout.documentSize().height());
    // Its top lies beyond (blockCount - 2) one-line heights, so every earlier block has been given
    // its height.
    EXPECT_GT(last.top(), (text.blockCount() - 2) * last.height());
    // No line is wider than the viewport: the text wrapped at the window's width.
    EXPECT_LE(layout.documentSize().width(), document.rtfText->viewport()->width());
}

// A large file read in steps stands on the page its file names from its first step on: its first line, grabbed in
// the window during the load, stands where it stays when the load has ended (it stood at the default inch margins
// and jumped to the file's when the load ended).
TEST_F(DocumentWindowTest, AFileLoadedInStepsStandsAtItsOwnMarginsFromTheFirstStep)
{
    writeFile(QStringLiteral("margins.rtf"),
        readInSteps("\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134"));
    penwhistle::fakes::FakeDocumentHost host;
    frmDocument document(*core, host);
    document.resize(900, 600);
    document.show();
    ASSERT_EQ(document.btViewMode(), ViewMode::PrintView);
    // the first ink below the ruler: the top left of the first line's text
    const int belowRuler = document.rulerHeight() + 2;
    const auto firstInk = [&document, belowRuler] {
        const QImage shot = document.grab().toImage();
        QPoint ink(-1, -1);
        // Scans rows from the top and takes the first row with any pixel darker than mid-grey as
        // y.
        for (int y = belowRuler; y < shot.height() && ink.y() < 0; ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                if (qGray(shot.pixel(x, y)) < 128) {
                    ink.setY(y);
                    break;
                }
            }
        }
        // Then scans columns from the left for the first dark pixel below the ruler and takes it
        // as x. Either coordinate stays -1 if nothing dark is found.
        for (int x = 0; x < shot.width() && ink.x() < 0; ++x) {
            for (int y = belowRuler; y < shot.height(); ++y) {
                if (qGray(shot.pixel(x, y)) < 128) {
                    ink.setX(x);
                    break;
                }
            }
        }
        return ink;
    };
    int steps = 0;
    bool ended = false;
    QObject::connect(document.rtfText, &qel::RichTextBox::loadProgress, &document, [&steps] { ++steps; });
    QObject::connect(document.rtfText, &qel::RichTextBox::loadFinished, &document, [&ended] { ended = true; });
    ASSERT_FALSE(document.LoadFile(path(QStringLiteral("margins.rtf")), DocumentType::RichText));
    // Waits for the first step, so the snapshot below is taken while the load is still under way.
    while (steps == 0)
        QCoreApplication::processEvents();
    ASSERT_TRUE(document.rtfText->isLoading());
    const QRect duringBox = document.rtfText->geometry();
    const QPoint during = firstInk();
    ASSERT_GE(during.y(), 0) << "the first page is shown during the load";
    while (!ended)
        QCoreApplication::processEvents();
    // One more pass runs work that was queued by the finish signal before the final snapshot is
    // taken.
    QCoreApplication::processEvents();
    EXPECT_EQ(document.lngLeftMargin(), 1134);
    EXPECT_EQ(document.lngTopMargin(), 1134);
    // The box keeps its geometry, and the first line keeps its pixel position, from the first step
    // through to the end of the load.
    EXPECT_EQ(document.rtfText->geometry(), duringBox);
    const QPoint after = firstInk();
    EXPECT_EQ(after.x(), during.x());
    EXPECT_EQ(after.y(), during.y());
}
