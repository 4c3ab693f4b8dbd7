/*
 * Tests the file commands: how file names pick plain or rich text, how auto-save answers become
 * change counts, and the frame's File menu handlers run against DocumentFixture's fakes. Each
 * fixture test calls start() first, which opens one "untitled" window. It then queues what the
 * fakes will return: paths in fileDialogs.answer, button numbers in presenter.answers, and the
 * printDialog settings. Only after that does it run a menu handler. The test then checks the
 * resulting windows, the files on disk, the preferences, the log, and the boxes recorded in
 * presenter.shown and fileDialogs.asked.
 */
#include "penwhistle/modPrint.h"
#include "tests/penwhistle/DocumentFixture.h"
#include "tests/support/QtPrinters.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace penwhistle;
using penwhistle::fakes::DocumentFixture;

TEST(FileNames, OpeningLooksAtThreeCharactersSavingAtFour)
{
    // Opening decides by the last three characters, case-sensitively: "myrtf" counts as rich text,
    // while "Report.RTF" and any unknown ending such as "notes" or ".htm" count as plain text (1).
    const std::pair<const char *, int> opening[] = {{"a.rtf", 0}, {"a.doc", 0}, {"a.wri", 0}, {"Report.RTF", 1},
        {"notes", 1}, {"myrtf", 0}, {"x.txt", 1}, {"page.htm", 1}};
    for (const auto &[name, type] : opening) {
        SCOPED_TRACE(name);
        EXPECT_EQ(IsPlainTextName(QString::fromLatin1(name)), type);
    }
    // Saving needs the four-character ending with its dot, also case-sensitively, so "myrtf" and
    // "Report.RTF" are not saved as rich text.
    EXPECT_TRUE(isRichTextSaveName(QStringLiteral("a.rtf")));
    EXPECT_TRUE(isRichTextSaveName(QStringLiteral("a.doc")));
    EXPECT_FALSE(isRichTextSaveName(QStringLiteral("Report.RTF")));
    EXPECT_FALSE(isRichTextSaveName(QStringLiteral("myrtf")));
    EXPECT_FALSE(isRichTextSaveName(QStringLiteral("a.txt")));
}

TEST(AutoSaveAmountTest, AnswersBecomeChangeCounts)
{
    using Kind = AutoSaveAmount::Kind;
    // The answer is trimmed, negative numbers clamp to 0, and a value outside the int range gives
    // Overflow with 2147483647 whatever its sign. Empty or non-numeric text gives Invalid with the
    // default 100. Fractions round half to even, so 2.5 becomes 2 and 3.5 becomes 4.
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

class FileCommandsTest : public DocumentFixture
{
protected:
    // Window titles in the order documentWindows() returns them, so a test can compare every
    // caption at once, including the "*" that marks a changed document.
    QStringList captions() const
    {
        QStringList titles;
        for (DocumentWindow *document : frame->documentWindows())
            titles << document->windowTitle();
        return titles;
    }
};

// The three files are opened in the order chosen, after the untitled window from start(). The
// UTF-8 file with CRLF and the single-byte file with a bare CR both end up as "café\nline".
// Freshly loaded documents are unchanged, and the last file opened becomes Recent1.
TEST_F(FileCommandsTest, OpenMakesAWindowPerChosenFile)
{
    ASSERT_NE(start(), nullptr);
    writeFile(QStringLiteral("one.rtf"), "{\\rtf1\\ansi {\\b bold} one\\par}");
    writeFile(QStringLiteral("two.txt"), "caf\xc3\xa9\r\nline");
    writeFile(QStringLiteral("three.txt"), "caf\xe9\rline");
    fileDialogs.answer = {path(QStringLiteral("one.rtf")), path(QStringLiteral("two.txt")),
        path(QStringLiteral("three.txt"))};
    frame->mnuFileOpen_Click();
    EXPECT_EQ(captions(), QStringList({QStringLiteral("untitled"), QStringLiteral("one.rtf"), QStringLiteral("two.txt"),
                              QStringLiteral("three.txt")}));
    const QList<DocumentWindow *> documents = frame->documentWindows();
    EXPECT_EQ(documents[1]->rtfText->Text(), QStringLiteral("bold one"));
    EXPECT_EQ(documents[1]->rtfText->TextRTF().contains(QLatin1String("\\b")), true);
    EXPECT_EQ(documents[2]->rtfText->Text(), QStringLiteral("caf\u00E9\nline"));
    EXPECT_EQ(documents[3]->rtfText->Text(), QStringLiteral("caf\u00E9\nline"));
    for (DocumentWindow *document : documents)
        EXPECT_FALSE(document->bChanged);
    ASSERT_EQ(fileDialogs.asked.size(), 1u);
    EXPECT_TRUE(fileDialogs.asked[0].multiSelect);
    // The dialog was asked once, allowing several files, and its third name filter is the
    // catch-all.
    EXPECT_EQ(fileDialogs.asked[0].nameFilters.value(2), QStringLiteral("All files (*)"));
    EXPECT_EQ(core->prefs().get(QStringLiteral("Recent1")), path(QStringLiteral("three.txt")));
}

// The answer 2 picks the second button of the "not understood" box, which reopens the file as
// plain text. That is why the window shows the raw words and the file still reaches the recent
// list.
TEST_F(FileCommandsTest, NotRichTextOffersOpenRaw)
{
    ASSERT_NE(start(), nullptr);
    core->g.bLoggingEnabled = true;
    writeFile(QStringLiteral("bad.rtf"), "just words");
    presenter.answers = {2};
    int type = 0;
    frame->LoadNewDoc();
    frame->OpenFile(path(QStringLiteral("bad.rtf")), false, type, true);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message,
        QStringLiteral("The file \u201c" "bad.rtf\u201d could not be opened because it is not a file that Penwhistle "
                       "understands."));
    EXPECT_EQ(active()->rtfText->Text(), QStringLiteral("just words"));
    EXPECT_EQ(active()->windowTitle(), QStringLiteral("bad.rtf"));
    EXPECT_EQ(core->prefs().get(QStringLiteral("Recent1")), path(QStringLiteral("bad.rtf")));
    const QString log = core->log().strLog();
    // Two log entries are compared by position: the retry, with arguments True,1,False, must come
    // before the entry for the failed call, which carries the arguments it was given
    // (False,0,True).
    const qsizetype retry = log.indexOf(QStringLiteral("OpenFile (0): ") + path(QStringLiteral("bad.rtf"))
        + QStringLiteral(" args: True,1,False"));
    const qsizetype failed = log.indexOf(QStringLiteral("OpenFile (321): ") + path(QStringLiteral("bad.rtf"))
        + QStringLiteral(" args: False,0,True"));
    EXPECT_GE(retry, 0);
    EXPECT_GT(failed, retry);
}

// "Report.RTF" fails the four-character rich-text test, so saving goes through the plain-text
// warning. Declining leaves nothing on disk and the document still changed. "Don't Warn" writes
// the bare text, stores WarnTextFormat as "0", and stops later saves from asking again.
TEST_F(FileCommandsTest, SaveRoutesByNameAndWarnsForPlainText)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *document = active();
    type(document->rtfText, QStringLiteral("hello"));
    document->rtfText->SetFileName(path(QStringLiteral("Report.RTF")));
    presenter.answers = {2}; // "&Don't Save"
    EXPECT_FALSE(frame->mnuFileSave_Click());
    EXPECT_TRUE(document->bChanged);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Report.RTF"))));
    presenter.answers = {3}; // "Don't Warn"
    EXPECT_TRUE(frame->mnuFileSave_Click());
    EXPECT_EQ(readFile(QStringLiteral("Report.RTF")), QByteArray("hello"));
    EXPECT_EQ(core->prefs().get(QStringLiteral("WarnTextFormat")), QStringLiteral("0"));
    EXPECT_EQ(document->windowTitle(), QStringLiteral("Report.RTF"));
    EXPECT_FALSE(document->bChanged);
    const size_t boxes = presenter.shown.size();
    type(document->rtfText, QStringLiteral("!"));
    EXPECT_TRUE(frame->mnuFileSave_Click());
    EXPECT_EQ(presenter.shown.size(), boxes);
    // a named document's save leaves the recent list alone
    EXPECT_EQ(core->prefs().get(QStringLiteral("Recent1")), QString());
}

// Choosing RTF for a ".txt" name appends ".rtf" instead of replacing the extension. The title and
// Recent1 both follow that new name.
TEST_F(FileCommandsTest, SaveAsRtfAppendsTheExtensionAndAsksBeforeReplacing)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *document = active();
    type(document->rtfText, QStringLiteral("text"));
    fileDialogs.answer = {path(QStringLiteral("notes.txt"))};
    presenter.answers = {2}; // "Save &RTF"
    EXPECT_TRUE(frame->mnuFileSaveAs_Click());
    EXPECT_TRUE(readFile(QStringLiteral("notes.txt.rtf")).startsWith("{\\rtf"));
    EXPECT_EQ(document->windowTitle(), QStringLiteral("notes.txt.rtf"));
    EXPECT_EQ(core->prefs().get(QStringLiteral("Recent1")), path(QStringLiteral("notes.txt.rtf")));

    // The fake dialog still answers "notes.txt", so the second Save As reaches the replace
    // question. Cancelling there returns false, leaves the file without " more", and keeps the
    // document changed.
    type(document->rtfText, QStringLiteral(" more"));
    presenter.answers = {2, 2}; // "Save &RTF", then "&Cancel" at the replace question
    EXPECT_FALSE(frame->mnuFileSaveAs_Click());
    EXPECT_FALSE(readFile(QStringLiteral("notes.txt.rtf")).contains("more"));
    EXPECT_TRUE(document->bChanged);
}

// The file is made owner-read-only before loading, so a plain Save is refused with the read-only
// box.
TEST_F(FileCommandsTest, ReadOnlyFileOffersSaveAs)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *document = active();
    writeFile(QStringLiteral("locked.rtf"), "{\\rtf1 old\\par}");
    QFile::setPermissions(path(QStringLiteral("locked.rtf")), QFile::ReadOwner);
    ASSERT_FALSE(document->LoadFile(path(QStringLiteral("locked.rtf")), DocumentType::RichText));
    type(document->rtfText, QStringLiteral("new "));
    // The fake file dialog has no answer, which cancels the Save As, so the save fails but the
    // dialog was still asked once.
    presenter.answers = {1}; // "Save &As...", then the dialog is cancelled
    EXPECT_FALSE(frame->mnuFileSave_Click());
    ASSERT_FALSE(presenter.shown.empty());
    EXPECT_EQ(presenter.shown[0].message, QStringLiteral("This file cannot be saved because it is read-only."));
    EXPECT_EQ(fileDialogs.asked.size(), 1u);
    EXPECT_TRUE(document->bChanged);
    // Gives the owner write permission back on the file the test locked.
    QFile::setPermissions(path(QStringLiteral("locked.rtf")), QFile::ReadOwner | QFile::WriteOwner);
}

// Saving and reopening must reproduce the same RTF the box reported right after the save, not just
// the same plain text.
TEST_F(FileCommandsTest, RoundTripKeepsTextAndFormats)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *document = active();
    document->rtfText->SetTextRTF(
        QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\qc\\f0\\fs28 {\\b big} \\i words\\par}"));
    fileDialogs.answer = {path(QStringLiteral("round.rtf"))};
    ASSERT_TRUE(frame->mnuFileSaveAs_Click());
    const QString written = document->rtfText->TextRTF();
    frame->LoadNewDoc();
    int type = 0;
    frame->OpenFile(path(QStringLiteral("round.rtf")), true, type, true);
    EXPECT_EQ(active()->rtfText->TextRTF(), written);
    EXPECT_EQ(active()->rtfText->Text(), QStringLiteral("big words"));
}

// Revert without a file only reports. Revert after opening a plain file reloads it, even with
// auto-save armed at zero changes, and the file on disk is not rewritten. settle() lets queued
// events run before the checks.
TEST_F(FileCommandsTest, RevertReloadsOrReportsWithoutLosingTheFile)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *document = active();
    presenter.answers = {1};
    frame->mnuFileRevert_Click();
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message, QStringLiteral("No file loaded."));

    writeFile(QStringLiteral("plain.txt"), "saved text");
    int type = 1;
    // The untitled window is unchanged, so the open reuses it; document still points at the window
    // that now holds plain.txt.
    frame->OpenFile(path(QStringLiteral("plain.txt")), false, type, false);
    document->bAutoSave = true;
    document->lSaveStart = 0;
    presenter.answers = {1};
    frame->mnuFileRevert_Click();
    settle();
    EXPECT_EQ(document->rtfText->Text(), QStringLiteral("saved text"));
    EXPECT_EQ(readFile(QStringLiteral("plain.txt")), QByteArray("saved text"));

    // With the file gone and DebugErrorTrap off, the second answer dismisses the error box. The
    // text stays as loaded and no file is recreated.
    QFile::remove(path(QStringLiteral("plain.txt")));
    core->prefs().set(QStringLiteral("DebugErrorTrap"), QStringLiteral("0"));
    presenter.answers = {1, 1};
    frame->mnuFileRevert_Click();
    settle();
    EXPECT_EQ(document->rtfText->Text(), QStringLiteral("saved text"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("plain.txt"))));
}

// The first window has unsaved typing and the second does not. Both answers are 2, which leaves
// both windows open.
TEST_F(FileCommandsTest, CloseAllAsksAgainAfterReturnAndKeepsCounting)
{
    ASSERT_NE(start(), nullptr);
    type(active()->rtfText, QStringLiteral("x"));
    frame->LoadNewDoc();
    EXPECT_EQ(captions(), QStringList({QStringLiteral("untitled*"), QStringLiteral("untitled 2")}));
    QMdiSubWindow *first = frame->mdiArea->subWindowList(QMdiArea::CreationOrder).first();
    frame->mdiArea->setActiveSubWindow(first);
    presenter.answers = {2, 2};
    frame->mnuFileCloseAll_Click();
    // one pass per window: the changed window asked on both and the other one was never reached
    EXPECT_EQ(presenter.shown.size(), 2u);
    EXPECT_EQ(frame->documentWindows().size(), 2);
    frame->LoadNewDoc();
    // The untitled counter keeps going from 2 to 3 instead of reusing numbers.
    EXPECT_EQ(active()->windowTitle(), QStringLiteral("untitled 3"));
}

// With nothing selected the command returns before asking for a file name.
TEST_F(FileCommandsTest, SaveSelectionWritesTheSelectionsRtf)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *document = active();
    frame->mnuFileSaveSelection_Click();
    EXPECT_TRUE(fileDialogs.asked.empty());
    type(document->rtfText, QStringLiteral("keep this"));
    // Selects "this" (start 5, length 4). The file must hold exactly the selection's RTF followed
    // by CRLF, and saving part of the text leaves the document marked changed.
    document->rtfText->SetSelStart(5);
    document->rtfText->SetSelLength(4);
    fileDialogs.answer = {path(QStringLiteral("part.rtf"))};
    frame->mnuFileSaveSelection_Click();
    ASSERT_EQ(fileDialogs.asked.size(), 1u);
    EXPECT_TRUE(fileDialogs.asked[0].confirmOverwrite);
    EXPECT_EQ(readFile(QStringLiteral("part.rtf")), (document->rtfText->SelRTF() + QStringLiteral("\r\n")).toLatin1());
    EXPECT_TRUE(document->bChanged);
}

// On an untitled document, turning auto-save on first needs a Save As. The fake dialog cancels it,
// so auto-save stays off.
TEST_F(FileCommandsTest, AutoSaveSwitchAsksForTheAmount)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *document = active();
    frame->mnuFileAutoSave_Click(); // untitled, Save As cancelled
    EXPECT_FALSE(document->bAutoSave);
    document->rtfText->SetFileName(path(QStringLiteral("a.rtf")));
    // An empty input answer is Invalid, so the switch turns on with the default 100 changes and
    // explains the fallback in a box.
    inputAnswer = QString();
    frame->mnuFileAutoSave_Click();
    EXPECT_TRUE(document->bAutoSave);
    EXPECT_EQ(document->lSaveStart, 100);
    ASSERT_FALSE(presenter.shown.empty());
    EXPECT_EQ(presenter.shown.back().message,
        QStringLiteral("Invalid entry. Reverting to default (100) number of changes between saves."));
    EXPECT_EQ(prompts, QStringList({QStringLiteral("Amount of changes between save:")}));
}

// pagesOf counts "/Type /Page" only when a newline, space or ">" follows, which leaves out the
// "/Pages" tree object.
TEST_F(FileCommandsTest, PrintingCountsPagesAndCancelPrintsNothing)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *document = active();
    printDialog.outputFile = path(QStringLiteral("empty.pdf"));
    const auto pagesOf = [this](const QString &name) {
        return readFile(name).count("/Type /Page\n") + readFile(name).count("/Type /Page ")
            + readFile(name).count("/Type /Page>");
    };
    frame->mnuFilePrint_Click();
    // An empty document still prints one page.
    EXPECT_EQ(pagesOf(QStringLiteral("empty.pdf")), 1);

    QString text;
    // 120 short lines are enough to run past one A4 page. printPages must report the same number
    // of pages that the PDF contains.
    for (int line = 0; line < 120; ++line)
        text += QStringLiteral("Line %1\n").arg(line);
    document->rtfText->SetText(text);
    qel::RichTextBox *box = document->rtfText;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(path(QStringLiteral("long.pdf")));
    const auto pages = printPages(*box, printer, 1440, 1440, 1440, 1440);
    ASSERT_TRUE(pages.ok());
    EXPECT_GT(*pages, 1);
    EXPECT_EQ(pagesOf(QStringLiteral("long.pdf")), *pages);

    // A rejected print dialog writes no file and shows no message.
    printDialog.accept = false;
    printDialog.outputFile = path(QStringLiteral("cancelled.pdf"));
    frame->mnuFilePrint_Click();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("cancelled.pdf"))));
    EXPECT_TRUE(presenter.shown.empty());
}

// Closing the only subwindow leaves no current window, so ActiveForm() is null.
TEST_F(FileCommandsTest, NoDocumentGivesTheNotice)
{
    ASSERT_NE(start(), nullptr);
    QMdiSubWindow *window = frame->mdiArea->subWindowList().first();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(window->isHidden());
    EXPECT_EQ(frame->mdiArea->currentSubWindow(), nullptr);
    ASSERT_EQ(frame->ActiveForm(), nullptr);
    // With StatusBarFind at "0" the notice comes as a message box, and the print dialog never
    // runs.
    core->prefs().set(QStringLiteral("StatusBarFind"), QStringLiteral("0"));
    frame->mnuFilePrint_Click();
    EXPECT_EQ(printDialog.runs, 0);
    ASSERT_FALSE(presenter.shown.empty());
    EXPECT_EQ(presenter.shown.back().message,
        QStringLiteral("Could not complete your request because there are no windows open."));
}
