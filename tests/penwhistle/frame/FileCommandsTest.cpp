/*
 * Exercises the File menu commands of the penwhistle frame through a DocumentFixture whose message
 * boxes, file dialogs, input box and print dialog are scripted, so tests queue answers, run a
 * command and then check windows, titles, text, files on disk and preferences. Two plain tests
 * cover the name rules for opening and saving and the parsing of the auto-save amount.
 * FileCommandsTest adds helpers for window captions and for a document left auto-saving behind a
 * newer one. SaveFailuresTest adds a changed document with known old content, so a refused save
 * can be shown to leave the file and its folder as they were. SmallFileSystem mounts a tiny tmpfs
 * so that a disc can really be filled.
 */
#include "platform/core/FileWrite.h"
#include "tests/penwhistle/DocumentFixture.h"
#include "tests/support/QtPrinters.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QStorageInfo>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace penwhistle;
using penwhistle::fakes::DocumentFixture;

TEST(FileNames, OpeningLooksAtThreeCharactersSavingAtFour)
{
    // The second value is what IsPlainTextName returns. It is 0 for .rtf, .doc and .wri, and also
    // for "myrtf", which ends in those three letters without a dot. It is 1 for "Report.RTF",
    // because the upper-case extension does not match, and for names with no extension or another
    // one.
    const std::pair<const char *, int> opening[] = {{"a.rtf", 0}, {"a.doc", 0}, {"a.wri", 0}, {"Report.RTF", 1},
        {"notes", 1}, {"myrtf", 0}, {"x.txt", 1}, {"page.htm", 1}};
    for (const auto &[name, type] : opening) {
        SCOPED_TRACE(name);
        EXPECT_EQ(IsPlainTextName(QString::fromLatin1(name)), type);
    }
    // Saving needs the four characters with the dot, so "myrtf" is not rich text here even though
    // it is when opening, and upper case again does not count.
    EXPECT_TRUE(isRichTextSaveName(QStringLiteral("a.rtf")));
    EXPECT_TRUE(isRichTextSaveName(QStringLiteral("a.doc")));
    EXPECT_FALSE(isRichTextSaveName(QStringLiteral("Report.RTF")));
    EXPECT_FALSE(isRichTextSaveName(QStringLiteral("myrtf")));
    EXPECT_FALSE(isRichTextSaveName(QStringLiteral("a.txt")));
}

TEST(AutoSaveAmountTest, AnswersBecomeChangeCounts)
{
    using Kind = AutoSaveAmount::Kind;
    // Spaces are trimmed and negatives become 0. Numbers beyond int range in either direction are
    // Overflow with the int maximum 2147483647. Empty or non-numeric text is Invalid with the
    // default 100. Fractions round halves to even, so 2.5 gives 2 and 3.5 gives 4.
    const std::pair<const char *, AutoSaveAmount> cases[] = {
        {"250", {Kind::Valid, 250}},
        {" 250 ", {Kind::Valid, 250}},
        {"-5", {Kind::Valid, 0}},
        {"123456789012", {Kind::Overflow, 2147483647}},
        {"-123456789012", {Kind::Overflow, 2147483647}},
        {"", {Kind::Invalid, 100}},
        {"abc", {Kind::Invalid, 100}},
        {"2.5", {Kind::Valid, 2}},
        {"3.5", {Kind::Valid, 4}},
    };
    for (const auto &[answer, amount] : cases) {
        SCOPED_TRACE(answer);
        EXPECT_EQ(autoSaveAmount(QString::fromLatin1(answer)), amount);
    }
}

// Shares the fixture's frame, scripted boxes and dialogs with the tests, and adds two helpers used
// across them.
class FileCommandsTest : public DocumentFixture
{
protected:
    // Collects the window titles in the order documentWindows returns them, so a test can compare
    // every caption, unsaved marks included, in one check.
    QStringList captions() const
    {
        QStringList titles;
        for (DocumentWindow *document : frame->documentWindows())
            titles << document->windowTitle();
        return titles;
    }

    // The started frame's first document saving itself into `file` at every change, behind a new document the user
    // is in; returns the first.
    frmDocument *autoSavingBehind(const QString &file)
    {
        EXPECT_NE(start(), nullptr);
        frmDocument *behind = active();
        behind->rtfText->SetFileName(file);
        behind->SetAutoSave(true);
        behind->SetAutoSaveInterval(0);
        // Opening a second document makes it the active one, which is what puts the first one
        // behind; the next check fails the test if it did not.
        frame->LoadNewDoc();
        EXPECT_NE(active(), behind);
        return behind;
    }
};

TEST_F(FileCommandsTest, OpenMakesAWindowPerChosenFile)
{
    ASSERT_NE(start(), nullptr);
    writeFile(QStringLiteral("one.rtf"), "{\\rtf1\\ansi {\\b bold} one\\par}");
    // The same words in two other byte forms: UTF-8 with CRLF here, and a single byte for é with a
    // lone CR in the next file. Both must come out as "café\nline".
    writeFile(QStringLiteral("two.txt"), "caf\xc3\xa9\r\nline");
    writeFile(QStringLiteral("three.txt"), "caf\xe9\rline");
    // All three paths come back from one dialog, which must therefore allow several choices, as
    // the checks on asked[0] confirm.
    fileDialogs.answer
        = {path(QStringLiteral("one.rtf")), path(QStringLiteral("two.txt")), path(QStringLiteral("three.txt"))};
    frame->commands().files.mnuFileOpen_Click();
    // The first caption is the untitled window from start(). It stays open, and each chosen file
    // opens in its own window after it, in the order chosen.
    EXPECT_EQ(captions(),
        QStringList({QStringLiteral("untitled"), QStringLiteral("one.rtf"), QStringLiteral("two.txt"),
            QStringLiteral("three.txt")}));
    const QList<DocumentWindow *> documents = frame->documentWindows();
    // Text() gives only the words of the RTF, while TextRTF keeps the bold control word.
    EXPECT_EQ(documents[1]->rtfText->Text(), QStringLiteral("bold one"));
    EXPECT_EQ(documents[1]->rtfText->TextRTF().contains(QLatin1String("\\b")), true);
    EXPECT_EQ(documents[2]->rtfText->Text(), QStringLiteral("caf\u00E9\nline"));
    EXPECT_EQ(documents[3]->rtfText->Text(), QStringLiteral("caf\u00E9\nline"));
    // Freshly opened documents, and the untouched untitled one, must not count as changed.
    for (DocumentWindow *document : documents)
        EXPECT_FALSE(document->bChanged());
    ASSERT_EQ(fileDialogs.asked.size(), 1u);
    EXPECT_TRUE(fileDialogs.asked[0].multiSelect);
    EXPECT_EQ(fileDialogs.asked[0].nameFilters.value(2), QStringLiteral("All files (*)"));
    // Recent1 ends up holding the last of the chosen files.
    EXPECT_EQ(core->prefs().get(QStringLiteral("Recent1")), path(QStringLiteral("three.txt")));
}

TEST_F(FileCommandsTest, NotRichTextOffersOpenRaw)
{
    ASSERT_NE(start(), nullptr);
    // Logging is switched on so that OpenFile writes the lines searched for below.
    core->g.bLoggingEnabled = true;
    writeFile(QStringLiteral("bad.rtf"), "just words");
    // Answer 2 takes the box's offer to open the file as it is rather than as rich text.
    presenter.answers = {2};
    int type = 0;
    frame->LoadNewDoc();
    frame->commands().files.OpenFile(path(QStringLiteral("bad.rtf")), false, type, true);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message,
        QStringLiteral("The file \u201c"
                       "bad.rtf\u201d could not be opened because it is not a file that Penwhistle "
                       "understands."));
    // The raw words end up in the active window, which is titled with the file's name, and the
    // file goes first in the recent list.
    EXPECT_EQ(active()->rtfText->Text(), QStringLiteral("just words"));
    EXPECT_EQ(active()->windowTitle(), QStringLiteral("bad.rtf"));
    EXPECT_EQ(core->prefs().get(QStringLiteral("Recent1")), path(QStringLiteral("bad.rtf")));
    const QString log = core->log().strLog();
    // The retry is an OpenFile call of its own, logged with the arguments True,1,False, while the
    // call made here logs False,0,True. The failure line must come after the retry line, so the
    // first call writes its error entry only after the retry has run.
    const qsizetype retry = log.indexOf(
        QStringLiteral("OpenFile (0): ") + path(QStringLiteral("bad.rtf")) + QStringLiteral(" args: True,1,False"));
    const qsizetype failed = log.indexOf(
        QStringLiteral("OpenFile (321): ") + path(QStringLiteral("bad.rtf")) + QStringLiteral(" args: False,0,True"));
    EXPECT_GE(retry, 0);
    EXPECT_GT(failed, retry);
}

TEST_F(FileCommandsTest, SaveRoutesByNameAndWarnsForPlainText)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *document = active();
    type(document->rtfText, QStringLiteral("hello"));
    // Upper-case ".RTF" is not a rich-text save name, so Save takes the plain-text route, which
    // first shows a warning box.
    document->rtfText->SetFileName(path(QStringLiteral("Report.RTF")));
    presenter.answers = {2}; // "&Don't Save"
    // Refusing at the warning writes nothing and returns false, and the document stays changed.
    EXPECT_FALSE(frame->commands().files.mnuFileSave_Click());
    EXPECT_TRUE(document->bChanged());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Report.RTF"))));
    presenter.answers = {3}; // "Don't Warn"
    // "Don't Warn" both saves the file and stores WarnTextFormat as "0". That is why the later
    // save shows no further box.
    EXPECT_TRUE(frame->commands().files.mnuFileSave_Click());
    // The file holds only the typed characters, with no RTF header.
    EXPECT_EQ(readFile(QStringLiteral("Report.RTF")), QByteArray("hello"));
    EXPECT_EQ(core->prefs().get(QStringLiteral("WarnTextFormat")), QStringLiteral("0"));
    EXPECT_EQ(document->windowTitle(), QStringLiteral("Report.RTF"));
    EXPECT_FALSE(document->bChanged());
    // Counts the boxes shown so far, so the next save can be shown to add none.
    const size_t boxes = presenter.shown.size();
    type(document->rtfText, QStringLiteral("!"));
    EXPECT_TRUE(frame->commands().files.mnuFileSave_Click());
    EXPECT_EQ(presenter.shown.size(), boxes);
    // a named document's save leaves the recent list alone
    EXPECT_EQ(core->prefs().get(QStringLiteral("Recent1")), QString());
}

TEST_F(FileCommandsTest, SaveAsRtfAppendsTheExtensionAndAsksBeforeReplacing)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *document = active();
    type(document->rtfText, QStringLiteral("text"));
    // The dialog answers a .txt name, and answer 2 picks rich text in the box that follows. ".rtf"
    // is then added to the whole name, giving notes.txt.rtf; the existing extension is not
    // replaced.
    fileDialogs.answer = {path(QStringLiteral("notes.txt"))};
    presenter.answers = {2}; // "Save &RTF"
    EXPECT_TRUE(frame->commands().files.mnuFileSaveAs_Click());
    EXPECT_TRUE(readFile(QStringLiteral("notes.txt.rtf")).startsWith("{\\rtf"));
    EXPECT_EQ(document->windowTitle(), QStringLiteral("notes.txt.rtf"));
    EXPECT_EQ(core->prefs().get(QStringLiteral("Recent1")), path(QStringLiteral("notes.txt.rtf")));

    type(document->rtfText, QStringLiteral(" more"));
    // The second Save As chooses the same name, which is now on disk, so a replace question
    // follows. Cancelling it writes nothing and keeps the document changed.
    presenter.answers = {2, 2}; // "Save &RTF", then "&Cancel" at the replace question
    EXPECT_FALSE(frame->commands().files.mnuFileSaveAs_Click());
    EXPECT_FALSE(readFile(QStringLiteral("notes.txt.rtf")).contains("more"));
    EXPECT_TRUE(document->bChanged());
}

TEST_F(FileCommandsTest, ReadOnlyFileOffersSaveAs)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *document = active();
    writeFile(QStringLiteral("locked.rtf"), "{\\rtf1 old\\par}");
    // Only the owner's read bit is left, so the later save runs into a read-only file.
    QFile::setPermissions(path(QStringLiteral("locked.rtf")), QFile::ReadOwner);
    ASSERT_FALSE(document->LoadFile(path(QStringLiteral("locked.rtf")), DocumentType::RichText));
    type(document->rtfText, QStringLiteral("new "));
    presenter.answers = {1}; // "Save &As...", then the dialog is cancelled
    // Save meets the read-only file and shows the box. Answer 1 leads into the Save As dialog,
    // which gets no answer, so Save returns false.
    EXPECT_FALSE(frame->commands().files.mnuFileSave_Click());
    ASSERT_FALSE(presenter.shown.empty());
    EXPECT_EQ(presenter.shown[0].message, QStringLiteral("This file cannot be saved because it is read-only."));
    EXPECT_EQ(fileDialogs.asked.size(), 1u);
    EXPECT_TRUE(document->bChanged());
    // Gives the write permission back before the test ends.
    QFile::setPermissions(path(QStringLiteral("locked.rtf")), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(FileCommandsTest, RoundTripKeepsTextAndFormats)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *document = active();
    // Combines a font table, a centred paragraph, a font size, bold and italic, so the round trip
    // has formats of several kinds to keep.
    document->rtfText->SetTextRTF(
        QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\qc\\f0\\fs28 {\\b big} \\i words\\par}"));
    fileDialogs.answer = {path(QStringLiteral("round.rtf"))};
    ASSERT_TRUE(frame->commands().files.mnuFileSaveAs_Click());
    // The RTF is read after saving. The comparison is therefore between what the control produced
    // and what reopening the saved file produces, not against the hand-written input.
    const QString written = document->rtfText->TextRTF();
    frame->LoadNewDoc();
    int type = 0;
    // The file opens into the new window made just before, and the reopened document must give
    // back identical RTF.
    frame->commands().files.OpenFile(path(QStringLiteral("round.rtf")), true, type, true);
    EXPECT_EQ(active()->rtfText->TextRTF(), written);
    EXPECT_EQ(active()->rtfText->Text(), QStringLiteral("big words"));
}

TEST_F(FileCommandsTest, RevertReloadsOrReportsWithoutLosingTheFile)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *document = active();
    // With no file behind the document, Revert only reports; this answer just closes that box.
    presenter.answers = {1};
    frame->commands().files.mnuFileRevert_Click();
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message, QStringLiteral("No file loaded."));

    writeFile(QStringLiteral("plain.txt"), "saved text");
    int plainType = DocumentType::PlainText;
    // The plain-text file is loaded into the untouched untitled window; the checks below go on
    // reading it through `document`.
    frame->commands().files.OpenFile(path(QStringLiteral("plain.txt")), false, plainType, false);
    // Auto-save at every change stays on through the revert. The file is checked afterwards to
    // hold the same bytes, so reloading does not write different content back.
    document->SetAutoSave(true);
    document->SetAutoSaveInterval(0);
    presenter.answers = {1};
    frame->commands().files.mnuFileRevert_Click();
    settle();
    EXPECT_EQ(document->rtfText->Text(), QStringLiteral("saved text"));
    EXPECT_EQ(readFile(QStringLiteral("plain.txt")), QByteArray("saved text"));

    // a reload that fails keeps the content and says why
    document->SetAutoSave(false);
    // 10 is the length of "saved text", so the typing continues at its end.
    document->rtfText->SetSelStart(10);
    type(document->rtfText, QStringLiteral(" and more"));
    settle();
    QFile::remove(path(QStringLiteral("plain.txt")));
    core->prefs().set(QStringLiteral("DebugErrorTrap"), QStringLiteral("0"));
    presenter.shown.clear();
    // One answer confirms the revert question, and the other closes the not-found box.
    presenter.answers = {1, 1};
    frame->commands().files.mnuFileRevert_Click();
    settle();
    EXPECT_EQ(document->rtfText->Text(), QStringLiteral("saved text and more"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("plain.txt"))));
    ASSERT_EQ(presenter.shown.size(), 2u);
    EXPECT_EQ(presenter.shown[0].message,
        QStringLiteral("Are you sure you want to revert the document to the saved version?"));
    EXPECT_EQ(presenter.shown[1].message, QStringLiteral("The file plain.txt could not be found."));

    // "Cancel" at the question reloads nothing
    writeFile(QStringLiteral("plain.txt"), "saved text");
    // Answer 2 at the revert question cancels, so the typed text stays even though the file is
    // back on disk.
    presenter.answers = {2};
    frame->commands().files.mnuFileRevert_Click();
    EXPECT_EQ(document->rtfText->Text(), QStringLiteral("saved text and more"));
}

TEST_F(FileCommandsTest, AutoSaveSavesADocumentBehindWithoutBringingItForward)
{
    frmDocument *behind = autoSavingBehind(path(QStringLiteral("behind.rtf")));
    frmDocument *front = active();
    // Typing in the front document makes it changed, which is what enables the Save item.
    type(front->rtfText, QStringLiteral("x"));
    QAction *save = frame->menus().menuItem(QStringLiteral("mnuFileSave"));
    EXPECT_TRUE(save->isEnabled());
    // a change that reaches the document behind (as a long paste ending there does)
    behind->rtfText->SetSelText(QStringLiteral("saved behind"));
    // Processes pending events so that the auto-save of the document behind has run before the
    // file is read.
    settle();
    EXPECT_TRUE(readFile(QStringLiteral("behind.rtf")).contains("saved behind"));
    EXPECT_FALSE(behind->bChanged());
    // the user stays where they were, and the Save item still speaks of their document
    EXPECT_EQ(active(), front);
    // Save stays enabled because it follows the front document, which is still changed, and not
    // the document that was just saved.
    EXPECT_TRUE(save->isEnabled());
}

// A document behind the active one fails to save itself (AutoSave into a folder that is gone): the document reports
// through its host, and the error reaches the frame as the active document's would, its number on the frame's
// status line while the message is up; the user stays where they were, and the document keeps its changes.
TEST_F(FileCommandsTest, AnErrorOfADocumentBehindReachesTheFrame)
{
    // The folder "gone" is never created, so the auto-save cannot create the file.
    const QString gone = path(QStringLiteral("gone/behind.rtf"));
    frmDocument *behind = autoSavingBehind(gone);
    frmDocument *front = active();
    presenter.shown.clear();
    QStringList statusMeanwhile;
    // The hook runs while each box is shown and records the frame's simple status text at that
    // moment.
    presenter.onPresent = [this, &statusMeanwhile] { statusMeanwhile << frame->lblSimple(); };
    behind->rtfText->SetSelText(QStringLiteral("not saved"));
    settle();
    // The hook is cleared before the checks, since it captures locals of this test.
    presenter.onPresent = nullptr;
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message, QStringLiteral("Error 76 occured while attempting to save ") + gone + u'.');
    EXPECT_EQ(statusMeanwhile, QStringList {QStringLiteral("Error (76)")});
    // Once the box is gone, the simple text is empty again and the normal status reads "Ready".
    EXPECT_TRUE(frame->lblSimple().isEmpty());
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Ready"));
    EXPECT_EQ(active(), front);
    EXPECT_TRUE(behind->bChanged());
}

TEST_F(FileCommandsTest, CloseAllAsksAgainAfterReturnAndKeepsCounting)
{
    ASSERT_NE(start(), nullptr);
    type(active()->rtfText, QStringLiteral("x"));
    frame->LoadNewDoc();
    EXPECT_EQ(captions(), QStringList({QStringLiteral("untitled*"), QStringLiteral("untitled 2")}));
    // The first window made is the changed one; it is made active so that Close All starts there.
    QMdiSubWindow *first = frame->documents().subWindowList(QMdiArea::CreationOrder).first();
    frame->documents().setActiveSubWindow(first);
    // Both boxes get answer 2, which the Ctrl+W test names "&Return" and which keeps the window
    // open.
    presenter.answers = {2, 2};
    frame->commands().files.mnuFileCloseAll_Click();
    // one pass per window: the changed window asked on both and the other one was never reached
    EXPECT_EQ(presenter.shown.size(), 2u);
    EXPECT_EQ(frame->documentWindows().size(), 2);
    frame->LoadNewDoc();
    // The new window is "untitled 3": the count goes on after the aborted Close All instead of
    // reusing a number.
    EXPECT_EQ(active()->windowTitle(), QStringLiteral("untitled 3"));
}

TEST_F(FileCommandsTest, CtrlWInTheDocumentClosesItAfterAskingToSave)
{
    ASSERT_NE(start(), nullptr);
    qel::RichTextBox *box = active()->rtfText;
    type(box, QStringLiteral("x"));
    // The frame is shown and made the active window, so the key press goes through real focus
    // handling to the text box.
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    frame->documents().activate(active());
    box->setFocus();
    settle();
    // the document window's own Close shares no key with File > Close, so the key is never ambiguous
    presenter.answers = {2}; // "&Return"
    // The first Ctrl+W brings up the save question, and "&Return" leaves the window open.
    QTest::keyClick(box, Qt::Key_W, Qt::ControlModifier);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(frame->documentWindows().size(), 1);
    presenter.answers = {3}; // "&Don’t Save"
    QTest::keyClick(box, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(presenter.shown.size(), 2u);
    // The close that follows "Don’t Save" completes only after events are processed.
    settle();
    EXPECT_TRUE(frame->documentWindows().isEmpty());
}

TEST_F(FileCommandsTest, SaveSelectionWritesTheSelectionsRtf)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *document = active();
    // With nothing typed and no selection there is nothing to save, so no dialog is asked.
    frame->commands().files.mnuFileSaveSelection_Click();
    EXPECT_TRUE(fileDialogs.asked.empty());
    type(document->rtfText, QStringLiteral("keep this"));
    // Start 5 and length 4 select "this" in "keep this".
    document->rtfText->SetSelStart(5);
    document->rtfText->SetSelLength(4);
    fileDialogs.answer = {path(QStringLiteral("part.rtf"))};
    frame->commands().files.mnuFileSaveSelection_Click();
    ASSERT_EQ(fileDialogs.asked.size(), 1u);
    EXPECT_TRUE(fileDialogs.asked[0].confirmOverwrite);
    // The file holds the selection's RTF followed by CRLF, written as Latin-1 bytes.
    EXPECT_EQ(readFile(QStringLiteral("part.rtf")), (document->rtfText->SelRTF() + QStringLiteral("\r\n")).toLatin1());
    // Saving a part does not save the document, so it stays changed.
    EXPECT_TRUE(document->bChanged());
}

TEST_F(FileCommandsTest, AutoSaveSwitchAsksForTheAmount)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *document = active();
    frame->commands().files.mnuFileAutoSave_Click(); // untitled, Save As cancelled
    EXPECT_FALSE(document->bAutoSave());
    document->rtfText->SetFileName(path(QStringLiteral("a.rtf")));
    // An empty answer is Invalid for autoSaveAmount, so the amount falls back to 100 and a box
    // says so.
    inputBox.answer = QString();
    frame->commands().files.mnuFileAutoSave_Click();
    EXPECT_TRUE(document->bAutoSave());
    EXPECT_EQ(document->lSaveStart(), 100);
    ASSERT_FALSE(presenter.shown.empty());
    EXPECT_EQ(presenter.shown.back().message,
        QStringLiteral("Invalid entry. Reverting to default (100) number of changes between saves."));
    EXPECT_EQ(inputBox.prompts, QStringList({QStringLiteral("Amount of changes between save:")}));
}

TEST_F(FileCommandsTest, ACancelledAutoSaveBoxKeepsTheDefaultAmount)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *document = active();
    document->rtfText->SetFileName(path(QStringLiteral("a.rtf")));
    // 7 is set first to show that a cancelled box does not keep it; the amount becomes the default
    // 100.
    document->SetAutoSaveInterval(7);
    // An absent answer, unlike the empty string of the previous test, is a cancelled box.
    inputBox.answer = std::nullopt;
    frame->commands().files.mnuFileAutoSave_Click();
    EXPECT_TRUE(document->bAutoSave());
    EXPECT_EQ(document->lSaveStart(), 100);
    ASSERT_FALSE(presenter.shown.empty());
    EXPECT_EQ(presenter.shown.back().message,
        QStringLiteral("Invalid entry. Reverting to default (100) number of changes between saves."));
}

TEST_F(FileCommandsTest, NoDocumentGivesTheNotice)
{
    ASSERT_NE(start(), nullptr);
    // Closing the only window hides it and leaves no current sub-window, so ActiveForm is null and
    // the command has no document to work on.
    QMdiSubWindow *window = frame->documents().subWindowList().first();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(window->isHidden());
    EXPECT_EQ(frame->documents().currentSubWindow(), nullptr);
    ASSERT_EQ(frame->ActiveForm(), nullptr);
    core->prefs().set(QStringLiteral("StatusBarFind"), QStringLiteral("0"));
    frame->commands().files.mnuFilePrint_Click();
    // The print dialog must never run; the notice box is shown instead.
    EXPECT_EQ(printDialog.runs, 0);
    ASSERT_FALSE(presenter.shown.empty());
    EXPECT_EQ(presenter.shown.back().message,
        QStringLiteral("Could not complete your request because there are no windows open."));
}

TEST_F(FileCommandsTest, NewFromClipboardPastesIntoANewWindow)
{
    struct Case
    {
        const char *name;
        QByteArray rtf;
        QString text;
        QString expected;
        std::optional<bool> firstWordBold;
    };
    // The cases are rich text with a bold first word, plain text with CRLF that comes out as "\n",
    // and an empty clipboard, which still makes a window but leaves it empty.
    const Case cases[] = {
        {"rich text", "{\\rtf1\\ansi {\\b bold} words}", QStringLiteral("bold words"), QStringLiteral("bold words"),
            true},
        {"plain text", QByteArray(), QStringLiteral("plain\r\nwords"), QStringLiteral("plain\nwords"), false},
        {"empty clipboard", QByteArray(), QString(), QString(), std::nullopt},
    };
    ASSERT_NE(start(), nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The clipboard takes ownership of the mime data passed to setMimeData, so it is not
        // deleted here.
        auto *data = new QMimeData;
        if (!c.rtf.isEmpty())
            data->setData(QStringLiteral("text/rtf"), c.rtf);
        if (!c.text.isEmpty())
            data->setText(c.text);
        QGuiApplication::clipboard()->setMimeData(data);
        const qsizetype windows = frame->documentWindows().size();
        // "busy" is put on the status line first, so that the command's reset to "Ready" can be
        // seen.
        frame->setLblStatus(0, QStringLiteral("busy"));
        frame->commands().files.mnuFileNewFromClipboard_Click();
        ASSERT_EQ(frame->documentWindows().size(), windows + 1);
        frmDocument *document = active();
        EXPECT_EQ(document, frame->documentWindows().last());
        EXPECT_EQ(document->rtfText->Text(), c.expected);
        // pasted content is unsaved content
        const QString title = QStringLiteral("untitled %1").arg(core->g.btUntitledCount);
        EXPECT_EQ(document->windowTitle(), c.expected.isEmpty() ? title : title + u'*');
        EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Ready"));
        if (c.firstWordBold) {
            // The first four characters are "bold" in the rich case and "plai" in the plain one,
            // so SelBold tells whether the formatting came across.
            document->rtfText->SetSelStart(0);
            document->rtfText->SetSelLength(4);
            EXPECT_EQ(document->rtfText->SelBold(), c.firstWordBold);
        }
    }
    QGuiApplication::clipboard()->clear();
}

TEST_F(FileCommandsTest, InsertPutsTheWholeFileAtTheCaret)
{
    struct Case
    {
        const char *file;
        QString inserted;
        bool bold; // the file's bold word arrives bold
    };
    // The same words come from three files: RTF with a bold word, UTF-8 text, and cp1252 text with
    // CRLF. The cp1252 expectation lacks the Cyrillic letter, which that single-byte code page
    // cannot hold.
    const Case cases[] = {
        {"fonts-table-bullets.rtf", QStringLiteral("Plain Times, bold, italic and both.\nArial heading\n"), true},
        {"utf8-accents.txt", QStringLiteral("Caf\u00E9 cr\u00E8me \u20AC5 \u201Cquoted\u201D\nSecond line \u0416\n"),
            false},
        {"cp1252-quotes-crlf.txt", QStringLiteral("Caf\u00E9 cr\u00E8me \u20AC5 \u201Cquoted\u201D\nSecond line\n"),
            false},
    };
    ASSERT_NE(start(), nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        frame->LoadNewDoc();
        frmDocument *document = active();
        type(document->rtfText, QStringLiteral("before after"));
        // Position 7 is just after "before ", so the file's whole text must sit between "before "
        // and "after".
        document->rtfText->SetSelStart(7);
        fileDialogs.asked.clear();
        fileDialogs.answer = {fixture(QString::fromLatin1(c.file))};
        frame->commands().files.mnuFileImport_Click();
        ASSERT_EQ(fileDialogs.asked.size(), 1u);
        EXPECT_EQ(fileDialogs.asked[0].title, QStringLiteral("Insert File..."));
        const QString text = document->rtfText->Text();
        EXPECT_TRUE(text.startsWith(QStringLiteral("before ") + c.inserted)) << qPrintable(text);
        EXPECT_TRUE(text.endsWith(QStringLiteral("after"))) << qPrintable(text);
        EXPECT_EQ(document->FileName(), QString()); // inserting names nothing
        EXPECT_TRUE(document->bChanged());
        // Searches the whole text downward for "bold"; only the RTF case requires it to be found
        // and bold.
        const int bold = document->rtfText->findText(QStringLiteral("bold"), 0, -1, qel::FindFlag::Down);
        if (c.bold) {
            ASSERT_GE(bold, 0);
            document->rtfText->SetSelStart(bold);
            document->rtfText->SetSelLength(4);
            EXPECT_EQ(document->rtfText->SelBold(), true);
        }
    }

    // a cancelled dialog inserts nothing
    const QString before = active()->rtfText->Text();
    // An empty answer list is a cancelled dialog.
    fileDialogs.answer.clear();
    frame->commands().files.mnuFileImport_Click();
    EXPECT_EQ(active()->rtfText->Text(), before);
}

TEST_F(FileCommandsTest, UntitledNumbersKeepCountingAndOnlyOpenWindowsAreLimited)
{
    ASSERT_NE(start(), nullptr);
    // many windows made and closed earlier in the run
    core->g.btUntitledCount = 300;
    frame->LoadNewDoc();
    // The next window takes 301, the count plus one.
    EXPECT_EQ(active()->windowTitle(), QStringLiteral("untitled 301"));
    // start() left one window and the last call made a second, so 253 more are made to reach 255,
    // numbered 302 to 554.
    while (frame->documentWindows().size() < 255)
        frame->LoadNewDoc();
    EXPECT_TRUE(presenter.shown.empty());
    EXPECT_EQ(active()->windowTitle(), QStringLiteral("untitled 554"));

    // The 256th window is refused with a box, and no number is used up: the counter stays at 554.
    frame->LoadNewDoc();
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message, QStringLiteral("There are too many windows open."));
    EXPECT_EQ(frame->documentWindows().size(), 255);
    EXPECT_EQ(core->g.btUntitledCount, 554);

    // a closed window makes room again
    frame->commands().files.mnuFileClose_Click();
    frame->LoadNewDoc();
    EXPECT_EQ(frame->documentWindows().size(), 255);
    EXPECT_EQ(active()->windowTitle(), QStringLiteral("untitled 555"));
    EXPECT_EQ(presenter.shown.size(), 1u);
}

// A file system of a few pages mounted over a folder, so that a test can fill it; where the machine does not
// let the test mount one, mounted() is false and says why.
class SmallFileSystem
{
public:
    explicit SmallFileSystem(const QString &folder)
        : m_folder(QFile::encodeName(folder))
    {
        // The folder is created first because mount needs an existing directory to mount over.
        QDir().mkpath(folder);
        // Mounts a tmpfs of 64 KiB that ignores setuid bits and device files; mount returns 0 on
        // success. When it fails, usually for lack of privileges, errno's text is kept as the
        // reason.
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") == 0;
        if (!m_mounted)
            m_reason = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~SmallFileSystem()
    {
        // The lazy detach lets the unmount go through even if something still holds a file open on
        // it.
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    // Copying is forbidden, so only one object ever unmounts the folder.
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool mounted() const { return m_mounted; }
    const QString &reason() const { return m_reason; }

    // Writes a file until the file system has no room left.
    void fill() const
    {
        const int fd = ::open((m_folder + "/filler").constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // ASSERT_GE here returns only from fill, not from the calling test.
        ASSERT_GE(fd, 0);
        const QByteArray block(4096, 'x');
        // Writes 4096-byte blocks until write stops returning a positive count. With 64 KiB that
        // is at most 16 blocks, and fewer once other files take room.
        while (::write(fd, block.constData(), block.size()) > 0) { }
        // The loop must end on ENOSPC, a full file system, and not on some other error.
        EXPECT_EQ(errno, ENOSPC);
        ::close(fd);
    }

private:
    QByteArray m_folder;
    bool m_mounted = false;
    QString m_reason;
};

// Adds a document that was loaded and then changed, whose file holds known old content, plus
// readers for file content and folder listings. Each failed save can then be checked to have
// harmed nothing.
class SaveFailuresTest : public FileCommandsTest
{
protected:
    // A document loaded from folder/name, then changed by typing.
    frmDocument *changedDocument(const QString &folder, const QString &name)
    {
        // The file is written directly with the old content, so each test knows what an unharmed
        // file holds.
        const QString file = folder + u'/' + name;
        QFile old(file);
        EXPECT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(OldContent);
        old.close();
        int richText = DocumentType::RichText;
        // Opens the file as rich text; the document is then taken as active() and checked to carry
        // the file's name.
        frame->commands().files.OpenFile(file, false, richText, false);
        frmDocument *document = active();
        EXPECT_EQ(document->FileName(), file);
        // Typing at the start makes the content longer than the old file, so saving needs new room
        // on the disc.
        document->rtfText->SetSelStart(0);
        type(document->rtfText, QStringLiteral("a longer text that has to find room on the disc "));
        EXPECT_TRUE(document->bChanged());
        return document;
    }

    static QByteArray contentOf(const QString &file)
    {
        QFile read(file);
        // A missing or unreadable file gives an empty array, which differs from OldContent.
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    }

    static QStringList entriesOf(const QString &folder)
    {
        // Hidden and system entries are listed too, so a temporary file left by a failed save
        // would show up in a comparison.
        return QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    static QString diskFullSentence(const QString &title, const QString &mount)
    {
        return QStringLiteral("The document \u201C") + title
            + QStringLiteral("\u201D could not be saved because the \u201Cdrive ") + mount
            + QStringLiteral("\u201D is full.");
    }

    // A short RTF file that each failing save must leave byte for byte.
    const QByteArray OldContent = "{\\rtf1 old\\par}";
};

TEST_F(SaveFailuresTest, SavingOntoAFullFileSystemSaysSoAndLosesNothing)
{
    ASSERT_NE(start(), nullptr);
    const QString disc = path(QStringLiteral("disc"));
    const SmallFileSystem small(disc);
    if (!small.mounted())
        GTEST_SKIP() << "this machine does not let the test mount a small file system: " << qPrintable(small.reason());
    frmDocument *document = changedDocument(disc, QStringLiteral("full.rtf"));
    // The disc is filled after the document is loaded, so the old file exists and only new room is
    // missing.
    small.fill();
    // The listing is taken after filling and so includes the filler file; afterwards only
    // leftovers of the save could make it differ.
    const QStringList entries = entriesOf(disc);

    EXPECT_FALSE(frame->commands().files.mnuFileSave_Click());

    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message, diskFullSentence(QStringLiteral("full.rtf"), disc));
    EXPECT_EQ(presenter.shown[0].info,
        QStringLiteral("Try deleting documents from \u201C") + disc
            + QStringLiteral("\u201D or saving the document on another disc."));
    EXPECT_TRUE(fileDialogs.asked.empty()); // no Save As offered
    EXPECT_EQ(contentOf(disc + QStringLiteral("/full.rtf")), OldContent);
    EXPECT_EQ(entriesOf(disc), entries); // no temporary file left behind
    EXPECT_TRUE(document->bChanged());
    // The title keeps its "*" mark, since the document is still unsaved.
    EXPECT_EQ(document->windowTitle(), QStringLiteral("full.rtf*"));
}

TEST_F(SaveFailuresTest, EachRefusalOfTheDiscGetsItsOwnBoxAndLosesNothing)
{
    struct Case
    {
        const char *name;
        qel::FileWriteStep step;
        int errnoValue;
        bool readOnlyBox; // else the error reporter's sentence
        QString sentence;
    };
    ASSERT_NE(start(), nullptr);
    // The root of the file system that holds the test folder, which the sentences name as the
    // drive.
    const QString mount = QStorageInfo(folder.path()).rootPath();
    // A full disc and a reached quota both give the full-drive sentence, and an I/O error gets its
    // own. A refused create, whether by permission or by a read-only file system, gets the
    // read-only box.
    const Case cases[] = {
        {"disc full while writing", qel::FileWriteStep::Write, ENOSPC, false,
            diskFullSentence(QStringLiteral("a.rtf"), mount)},
        {"quota reached when flushing", qel::FileWriteStep::Flush, EDQUOT, false,
            diskFullSentence(QStringLiteral("a.rtf"), mount)},
        {"device error", qel::FileWriteStep::Write, EIO, false,
            QStringLiteral("The \u201Cdrive ") + mount
                + QStringLiteral("\u201D could not be accessed because of a device I/O error.")},
        {"folder may not be written", qel::FileWriteStep::Create, EACCES, true,
            QStringLiteral("This file cannot be saved because it is read-only.")},
        {"read-only file system", qel::FileWriteStep::Create, EROFS, true,
            QStringLiteral("This file cannot be saved because it is read-only.")},
    };
    frmDocument *document = changedDocument(folder.path(), QStringLiteral("a.rtf"));
    const QStringList entries = entriesOf(folder.path());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        presenter.shown.clear();
        // Answer 2 cancels where the read-only box offers Save As, so no dialog opens in any case.
        presenter.answers = {2}; // "&Cancel" where Save As is offered
        {
            // The injected failure lives only in this block, so the file layer fails at the given
            // step with the given errno during this save and not during the checks that follow.
            const qel::FileWriteFault fault(c.step, c.errnoValue);
            EXPECT_FALSE(frame->commands().files.mnuFileSave_Click());
        }
        ASSERT_EQ(presenter.shown.size(), 1u);
        EXPECT_EQ(presenter.shown[0].message, c.sentence);
        EXPECT_EQ(contentOf(path(QStringLiteral("a.rtf"))), OldContent);
        // Each failing step must leave the folder listing as it was, so no partly written or
        // temporary file remains.
        EXPECT_EQ(entriesOf(folder.path()), entries);
        EXPECT_TRUE(document->bChanged());
        EXPECT_TRUE(fileDialogs.asked.empty());
    }
    // with the disc answering again the same document saves
    EXPECT_TRUE(frame->commands().files.mnuFileSave_Click());
    EXPECT_FALSE(document->bChanged());
    EXPECT_TRUE(contentOf(path(QStringLiteral("a.rtf"))).contains("a longer text"));
}

TEST_F(SaveFailuresTest, AFolderInTheWayIsReportedWithItsOwnNumber)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *document = active();
    type(document->rtfText, QStringLiteral("text"));
    // A folder is created under the document's file name, so the save finds a directory where the
    // file should go.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("notes.rtf"))));
    document->rtfText->SetFileName(path(QStringLiteral("notes.rtf")));

    EXPECT_FALSE(frame->commands().files.mnuFileSave_Click());

    ASSERT_EQ(presenter.shown.size(), 1u);
    // A folder in the way is not treated as read-only; it gets a numbered error sentence instead.
    EXPECT_NE(presenter.shown[0].message, QStringLiteral("This file cannot be saved because it is read-only."));
    EXPECT_TRUE(presenter.shown[0].message.startsWith(QStringLiteral("Error 58 occured while attempting to save ")))
        << qPrintable(presenter.shown[0].message);
    EXPECT_TRUE(fileDialogs.asked.empty());
    // The folder is left in place and not replaced by a file.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("notes.rtf"))).isDir());
    EXPECT_TRUE(document->bChanged());
}

TEST_F(SaveFailuresTest, AFolderTheUserMayNotWriteOffersSaveAs)
{
    // Root ignores the folder's mode bits, so the refusal could not happen; the skip message names
    // where that case is covered instead.
    if (::geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind root; the refused-folder case runs through the file layer's "
                        "fault seam instead";
    ASSERT_NE(start(), nullptr);
    const QString locked = path(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    frmDocument *document = changedDocument(locked, QStringLiteral("a.rtf"));
    // With read and execute only, the existing file can still be opened, but no new file can be
    // made in the folder.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    presenter.answers = {2}; // "&Cancel"

    EXPECT_FALSE(frame->commands().files.mnuFileSave_Click());

    // The write bit is restored right after the save, before any ASSERT can end the test, so the
    // folder can be removed later.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message, QStringLiteral("This file cannot be saved because it is read-only."));
    EXPECT_EQ(contentOf(locked + QStringLiteral("/a.rtf")), OldContent);
    EXPECT_TRUE(document->bChanged());
}

TEST_F(FileCommandsTest, OpeningPastTheWindowLimitLeavesTheActiveDocumentAlone)
{
    struct Case
    {
        const char *name;
        QStringList chosen; // what the dialog answers
        // A pointer to a FileCommands member, so each case can run a different menu command on the
        // same object.
        void (FileCommands::*command)();
    };
    ASSERT_NE(start(), nullptr);
    writeFile(QStringLiteral("one.rtf"), "{\\rtf1 one\\par}");
    writeFile(QStringLiteral("two.txt"), "two");
    const Case cases[] = {
        {"Open, one file", {path(QStringLiteral("one.rtf"))}, &FileCommands::mnuFileOpen_Click},
        {"Open, two files", {path(QStringLiteral("one.rtf")), path(QStringLiteral("two.txt"))},
            &FileCommands::mnuFileOpen_Click},
        {"Open as Text", {path(QStringLiteral("two.txt"))}, &FileCommands::mnuFileOpenText_Click},
        {"New from Clipboard", {}, &FileCommands::mnuFileNewFromClipboard_Click},
    };
    // Fills up to the 255-window limit. start's window is plain "untitled" and the others count 2
    // to 255, so the last one made is "untitled 255".
    while (frame->documentWindows().size() < 255)
        frame->LoadNewDoc();
    frmDocument *document = active();
    type(document->rtfText, QStringLiteral("unsaved words"));
    // Clipboard text gives New from Clipboard something to paste if it were allowed to run.
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        presenter.shown.clear();
        fileDialogs.answer = c.chosen;

        (frame->commands().files.*c.command)();

        // Every command, even one given two files, must show exactly one limit box.
        ASSERT_EQ(presenter.shown.size(), 1u);
        EXPECT_EQ(presenter.shown[0].message, QStringLiteral("There are too many windows open."));
        EXPECT_EQ(frame->documentWindows().size(), 255);
        // The refused command must not touch the active document: its text, changed state, name
        // and title stay as they were, and so does the recent list.
        EXPECT_EQ(active(), document);
        EXPECT_EQ(document->rtfText->Text(), QStringLiteral("unsaved words"));
        EXPECT_TRUE(document->bChanged());
        EXPECT_EQ(document->FileName(), QString());
        EXPECT_EQ(document->windowTitle(), QStringLiteral("untitled 255*"));
        EXPECT_EQ(core->prefs().get(QStringLiteral("Recent1")), QString());
    }
    QGuiApplication::clipboard()->clear();
}

TEST_F(FileCommandsTest, EveryNewWindowHasTheFocusInItsText)
{
    ASSERT_NE(start(), nullptr);
    writeFile(QStringLiteral("one.rtf"), "{\\rtf1 one\\par}");
    writeFile(QStringLiteral("two.rtf"), "{\\rtf1 two\\par}");
    QGuiApplication::clipboard()->setText(QStringLiteral("from the clipboard"));
    FileCommands &files = frame->commands().files;
    const std::pair<const char *, std::function<void()>> commands[] = {
        {"the start", [] {}},
        {"File > New", [&files] { files.mnuFileNew_Click(); }},
        {"File > Open",
            [&] {
                fileDialogs.answer = {path(QStringLiteral("one.rtf"))};
                // Opening one.rtf here also puts it first in the recent list, which the Open
                // Recent step that follows reopens.
                files.mnuFileOpen_Click();
            }},
        {"Open Recent", [this] { frame->commands().reopen.mnuFileRecent_Click(0); }},
        {"Open Book",
            [this] {
                // The book file comes from the source tree's fixtures, not from the test folder.
                frame->commands().reopen.OpenBookFile(
                    QStringLiteral(QEL_SOURCE_DIR "/tests/fixtures/penwhistle/books/sample.opb"));
            }},
        {"New from Clipboard", [&files] { files.mnuFileNewFromClipboard_Click(); }},
    };
    for (const auto &[name, run] : commands) {
        SCOPED_TRACE(name);
        const qsizetype before = frame->documentWindows().size();
        run();
        // The count is only required not to drop, since the start step adds no window.
        EXPECT_GE(frame->documentWindows().size(), before);
        ASSERT_NE(active(), nullptr);
        // the frame gives the focus to this widget whenever it is active
        EXPECT_EQ(frame->focusWidget(), active()->rtfText);
    }
}
