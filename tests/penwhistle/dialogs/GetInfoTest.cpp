/*
 * Tests the Get Info window, frmGetInfo, on real files in the fixture's temporary folder. It
 * describes the active document's file or a file picked through Load, and its buttons and boxes
 * rename, hide, lock, delete, move, copy and open that file. Message boxes go to a fake presenter
 * that records each box and returns scripted answers, file dialogs return scripted paths, and
 * folder opening goes to a fake that records URLs and can be made to fail. Failures are checked in
 * the core log by the action each entry names. Later showFor calls return the window already
 * shown.
 */
#include "penwhistle/core/DocumentHelpers.h"
#include "penwhistle/core/FileHelpers.h"
#include "penwhistle/dialogs/FileInfoRules.h"
#include "penwhistle/dialogs/frmGetInfo.h"
#include "penwhistle/dialogs/frmPageSetup.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/Menus.h"
#include "tests/penwhistle/DocumentFixture.h"
#include "tests/penwhistle/dialogs/DialogFakes.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace penwhistle;
using penwhistle::fakes::DocumentFixture;
using penwhistle::fakes::FakeFolderOpener;

class GetInfoTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        ASSERT_NE(start(), nullptr);
        // Logging is turned on so the window's error reports land in the log that reported()
        // searches.
        core->g.bLoggingEnabled = true;
    }

    void TearDown() override
    {
        // window is a QPointer, null if a test deleted the window itself, as several loops do.
        delete window.data();
        DocumentFixture::TearDown();
    }

    // a file opened in the active document window
    void openDocument(const QString &file)
    {
        int type = DocumentType::RichText;
        // Opens the file as rich text in the active document window; the assert stops the test if
        // that window did not take the file's name.
        frame->commands().files.OpenFile(file, false, type, true);
        ASSERT_EQ(active()->FileName(), file);
    }

    frmGetInfo *show()
    {
        // Kept in the QPointer so TearDown deletes it.
        window = frmGetInfo::showFor(*core, *frame, folders);
        return window;
    }

    // types a new name into the name box and presses Enter, as the user does
    void rename(const QString &typed)
    {
        // Focus is what puts the name box into editing mode, which the assert checks before the
        // new name is typed.
        window->txtFileName_GotFocus();
        ASSERT_TRUE(window->editingName());
        window->txtFileName->setText(typed);
        int enter = 13;
        window->txtFileName_KeyPress(enter);
    }

    bool reported(const QString &action) const
    {
        // Failures are logged as entries holding "; action: <what was being done>;", so matching
        // the whole tag with both separators avoids hits on longer action names.
        return core->log().strLog().contains(QStringLiteral("; action: ") + action + QStringLiteral(";"));
    }

    // The message of the most recent box, or an empty string if none was shown.
    QString lastMessage() const { return presenter.shown.empty() ? QString() : presenter.shown.back().message; }

    // Records the folder URLs the window asks to open; one test sets succeeds to false to make
    // opening fail.
    FakeFolderOpener folders;
    QPointer<frmGetInfo> window;
};

// A folder name with a space and a file name with two dots check that kind and format come from
// the ".txt" ending, and that the location label shows a space-free caption of the folder while
// its tooltip holds the full path. The file holds 12 characters, hence "12 bytes".
TEST_F(GetInfoTest, ShowsTheActiveDocumentsFile)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("my letters")));
    const QString file = path(QStringLiteral("my letters/notes.v2.txt"));
    writeFile(QStringLiteral("my letters/notes.v2.txt"), "twelve bytes");
    openDocument(file);
    ASSERT_NE(show(), nullptr);

    EXPECT_EQ(window->filePath(), file);
    EXPECT_EQ(window->nameTag(), file);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("notes.v2.txt Info"));
    EXPECT_EQ(window->txtFileName->text(), QStringLiteral("notes.v2.txt"));
    EXPECT_EQ(window->lblKind1->text(), QStringLiteral("Plain text file"));
    EXPECT_EQ(window->lblFormat->text(), QStringLiteral("TXT"));
    EXPECT_EQ(window->lblSize->text(), QStringLiteral("12 bytes"));
    const QDateTime modified = QFileInfo(file).lastModified();
    EXPECT_EQ(window->lblModified->text(), longDateText(modified));
    EXPECT_EQ(window->lblModified2->text(), QStringLiteral("Modified: ") + shortDateText(modified));
    EXPECT_EQ(window->lblLocation->toolTip(), path(QStringLiteral("my letters")));
    EXPECT_FALSE(window->lblLocation->text().contains(u' '));
    EXPECT_EQ(window->lblLocation->text(), folderCaption(path(QStringLiteral("my letters"))));
    EXPECT_FALSE(window->chkReadOnly->isChecked());
    EXPECT_FALSE(window->chkHidden->isChecked());

    EXPECT_TRUE(window->cmdMove->isEnabled());
    EXPECT_TRUE(window->chkReadOnly->isEnabled());
    EXPECT_FALSE(window->cmdOpenForEditing->isEnabled());
    // These three attributes cannot be changed here, so their boxes stay disabled.
    for (QCheckBox *unsupported : {window->chkTemporary, window->chkArchive, window->chkSystem})
        EXPECT_FALSE(unsupported->isEnabled());
    EXPECT_TRUE(presenter.shown.empty());

    // a second Get Info shows the same window, as it was
    window->txtFileName->setText(QStringLiteral("kept"));
    // The typed "kept" survives, so showing the window again does not refill it.
    EXPECT_EQ(frmGetInfo::showFor(*core, *frame, folders), window.data());
    EXPECT_EQ(window->txtFileName->text(), QStringLiteral("kept"));
}

// A document never saved has no file. The name box shows its title, the size is the length of its
// RTF text after "[Current] ", every file action is disabled, and focusing the name box keeps it
// read-only.
TEST_F(GetInfoTest, AnUnsavedDocumentShowsItsTitleAndRichTextSize)
{
    frame->LoadNewDoc();
    type(active()->rtfText, QStringLiteral("abc"));
    ASSERT_NE(show(), nullptr);
    EXPECT_EQ(window->txtFileName->text(), QStringLiteral("untitled 2"));
    EXPECT_EQ(window->lblSize->text(),
        QStringLiteral("[Current] ") + FormatByteSize(active()->rtfText->TextRTF().size(), true));
    EXPECT_TRUE(window->lblSize->text().startsWith(QLatin1String("[Current] ")));
    for (QWidget *control : std::initializer_list<QWidget *> {window->cmdMove, window->cmdCopy, window->cmdDelete,
             window->cmdOpenForEditing, window->chkReadOnly, window->chkHidden})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    window->txtFileName_GotFocus();
    EXPECT_TRUE(window->txtFileName->isReadOnly());
    EXPECT_FALSE(window->editingName());
}

// With a frame that has no documents, the window keeps its starting texts, including a bare
// backslash for the location, and a click on the location opens nothing.
TEST_F(GetInfoTest, WithoutDocumentsTheFirstTextsStay)
{
    fakes::FakeFrame noDocuments;
    window = frmGetInfo::showFor(*core, noDocuments, folders, {});
    EXPECT_EQ(window->txtFileName->text(), QStringLiteral("No File"));
    EXPECT_EQ(window->lblKind1->text(), QStringLiteral("Nonexistent File"));
    EXPECT_EQ(window->lblLocation->text(), QStringLiteral("\\"));
    EXPECT_FALSE(window->cmdDelete->isEnabled());
    window->lblLocation_Click();
    EXPECT_TRUE(folders.opened.isEmpty());
}

// The file is removed after it is opened, so Get Info finds the document but no file: one message
// box, a "getting file info" log entry, an empty name tag and no Delete.
TEST_F(GetInfoTest, ADocumentWhoseFileIsGoneIsReportedOnce)
{
    writeFile(QStringLiteral("gone.rtf"), "{\\rtf1 x\\par}");
    openDocument(path(QStringLiteral("gone.rtf")));
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("gone.rtf"))));
    ASSERT_NE(show(), nullptr);
    EXPECT_EQ(window->txtFileName->text(), QStringLiteral("No file"));
    EXPECT_TRUE(window->nameTag().isEmpty());
    EXPECT_EQ(presenter.shown.size(), 1u);
    EXPECT_TRUE(reported(QStringLiteral("getting file info")));
    EXPECT_FALSE(window->cmdDelete->isEnabled());
}

// Typed names are cleaned before renaming so the file stays in its folder: ':', '?' and '/' are
// dropped, turning "../../outside.txt" into "....outside.txt" beside the original. The name box
// then shows the new name shortened to 24 characters.
TEST_F(GetInfoTest, RenamingKeepsTheFileInItsFolder)
{
    const std::pair<const char *, const char *> cases[] = {
        {"new:name?.txt", "newname.txt"},
        {"../../outside.txt", "....outside.txt"},
        {"/tmp/elsewhere.txt", "tmpelsewhere.txt"},
    };
    for (const auto &[typed, expected] : cases) {
        SCOPED_TRACE(typed);
        writeFile(QStringLiteral("start.txt"), "body");
        openDocument(path(QStringLiteral("start.txt")));
        ASSERT_NE(show(), nullptr);
        EXPECT_EQ(window->txtFileName->text(), QStringLiteral("start.txt"));
        rename(QString::fromLatin1(typed));
        const QString renamed = path(QString::fromLatin1(expected));
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("start.txt"))));
        EXPECT_EQ(readFile(QString::fromLatin1(expected)), "body");
        EXPECT_EQ(window->filePath(), renamed);
        EXPECT_EQ(window->txtFileName->text(), ShortenText(QString::fromLatin1(expected), 24));
        EXPECT_FALSE(window->editingName());
        EXPECT_TRUE(presenter.shown.empty());
        // Hidden files are counted too, so a second copy under a dotted name would fail this.
        EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.txt")}, QDir::Files | QDir::Hidden).size(), 1);
        // Each pass removes its file and window so that the next one opens start.txt afresh in a
        // new window.
        ASSERT_TRUE(QFile::remove(renamed));
        window->close();
        delete window.data();
    }
}

// A name already taken gives one box with a message and advice text, and neither file, the path,
// the name box nor the kind changes.
TEST_F(GetInfoTest, RenamingOntoAnExistingNameChangesNothing)
{
    writeFile(QStringLiteral("mine.txt"), "mine");
    writeFile(QStringLiteral("taken.txt"), "taken");
    openDocument(path(QStringLiteral("mine.txt")));
    ASSERT_NE(show(), nullptr);
    rename(QStringLiteral("taken.txt"));
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(lastMessage(), QStringLiteral("A file with the name you selected (taken.txt) already exists."));
    EXPECT_EQ(presenter.shown.back().info,
        QStringLiteral("Please choose a different name or move the file to a different folder."));
    EXPECT_EQ(readFile(QStringLiteral("mine.txt")), "mine");
    EXPECT_EQ(readFile(QStringLiteral("taken.txt")), "taken");
    EXPECT_EQ(window->filePath(), path(QStringLiteral("mine.txt")));
    EXPECT_EQ(window->txtFileName->text(), QStringLiteral("mine.txt"));
    EXPECT_EQ(window->lblKind1->text(), QStringLiteral("Plain text file"));
}

// Typing updates the kind and format from the typed extension before anything is renamed. A double
// click selects the name without its extension, and leaving the box without Enter restores the
// file's own name and kind and renames nothing.
TEST_F(GetInfoTest, TheKindFollowsTheTypedNameAndALeftBoxForgetsIt)
{
    writeFile(QStringLiteral("letter.txt"), "x");
    openDocument(path(QStringLiteral("letter.txt")));
    ASSERT_NE(show(), nullptr);
    window->txtFileName_GotFocus();
    window->txtFileName->selectAll();
    QTest::keyClicks(window->txtFileName, QStringLiteral("letter.rtf"));
    EXPECT_EQ(window->lblKind1->text(), QStringLiteral("Rich Text Format"));
    EXPECT_EQ(window->lblFormat->text(), QStringLiteral("RTF"));
    window->txtFileName_DblClick();
    EXPECT_EQ(window->txtFileName->selectedText(), QStringLiteral("letter"));
    window->txtFileName_LostFocus();
    EXPECT_EQ(window->txtFileName->text(), QStringLiteral("letter.txt"));
    EXPECT_EQ(window->lblKind1->text(), QStringLiteral("Plain text file"));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("letter.txt"))));
}

// Hidden here means a leading dot in the name; setFileReadOnly is asserted false, so false is its
// result when the change succeeds.
TEST_F(GetInfoTest, OpenShowsOnlyTheChosenFilesAttributes)
{
    writeFile(QStringLiteral(".secret.txt"), "s");
    writeFile(QStringLiteral("locked.txt"), "l");
    ASSERT_FALSE(setFileReadOnly(path(QStringLiteral("locked.txt")), true));
    ASSERT_NE(show(), nullptr); // the untitled document: nothing to act on yet

    // Load asks for an existing file to open, under "Load" with one all-files filter, and the
    // boxes then show that file's attributes; Open for Editing, disabled for the active document's
    // own file, is enabled for a loaded one.
    fileDialogs.answer = {path(QStringLiteral(".secret.txt"))};
    window->cmdLoad_Click();
    ASSERT_EQ(fileDialogs.asked.size(), 1u);
    EXPECT_TRUE(fileDialogs.asked[0].open);
    EXPECT_TRUE(fileDialogs.asked[0].fileMustExist);
    EXPECT_EQ(fileDialogs.asked[0].title, QStringLiteral("Load"));
    EXPECT_EQ(fileDialogs.asked[0].nameFilters, QStringList {QStringLiteral("All Files (*)")});
    EXPECT_TRUE(window->chkHidden->isChecked());
    EXPECT_FALSE(window->chkReadOnly->isChecked());
    EXPECT_TRUE(window->cmdOpenForEditing->isEnabled());
    EXPECT_EQ(window->lblKind1->text(), QStringLiteral("Generic file"));

    fileDialogs.answer = {path(QStringLiteral("locked.txt"))};
    window->cmdLoad_Click();
    EXPECT_FALSE(window->chkHidden->isChecked());
    EXPECT_TRUE(window->chkReadOnly->isChecked());
    // Loading only reads attributes: each file keeps exactly its own.
    EXPECT_EQ(*readFileAttributes(path(QStringLiteral(".secret.txt"))), FileAttribute::Hidden);
    EXPECT_EQ(*readFileAttributes(path(QStringLiteral("locked.txt"))), FileAttribute::ReadOnly);

    // A cancelled Load, given as an empty answer, keeps the file already shown.
    fileDialogs.answer.clear();
    window->cmdLoad_Click();
    EXPECT_EQ(window->filePath(), path(QStringLiteral("locked.txt")));
}

TEST_F(GetInfoTest, ClickingTheBoxesChangesTheFile)
{
    writeFile(QStringLiteral("flags.txt"), "f");
    openDocument(path(QStringLiteral("flags.txt")));
    ASSERT_NE(show(), nullptr);

    window->chkReadOnly->click();
    EXPECT_EQ(*readFileAttributes(path(QStringLiteral("flags.txt"))), FileAttribute::ReadOnly);
    window->chkHidden->click();
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("flags.txt"))));
    EXPECT_EQ(window->filePath(), path(QStringLiteral(".flags.txt")));
    EXPECT_EQ(*readFileAttributes(path(QStringLiteral(".flags.txt"))), FileAttribute::ReadOnly | FileAttribute::Hidden);
    window->chkReadOnly->click();
    window->chkHidden->click();
    EXPECT_EQ(*readFileAttributes(path(QStringLiteral("flags.txt"))), 0);
    EXPECT_TRUE(presenter.shown.empty());

    // a hidden file of that name already exists: reported, and the box shows the file as it is
    writeFile(QStringLiteral(".flags.txt"), "other");
    // Both files keep their contents, and the failure is logged under "applying attributes".
    window->chkHidden->click();
    EXPECT_TRUE(reported(QStringLiteral("applying attributes")));
    EXPECT_FALSE(window->chkHidden->isChecked());
    EXPECT_EQ(readFile(QStringLiteral(".flags.txt")), "other");
    EXPECT_EQ(readFile(QStringLiteral("flags.txt")), "f");
}

// Each case loads victim.txt in a fresh window and answers the delete question with one of its two
// buttons; the file goes only when the answer is the Delete button's position.
TEST_F(GetInfoTest, DeleteAsksAndOnlyAYesDeletes)
{
    const struct
    {
        bool readOnly;
        int answer;
        bool deleted;
    } cases[] = {{true, 1, true}, {true, 2, false}, {false, 2, true}, {false, 1, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "read-only " << c.readOnly << " answer " << c.answer);
        writeFile(QStringLiteral("victim.txt"), "v");
        ASSERT_FALSE(setFileReadOnly(path(QStringLiteral("victim.txt")), c.readOnly));
        fileDialogs.answer = {path(QStringLiteral("victim.txt"))};
        window = frmGetInfo::showFor(*core, *frame, folders);
        window->cmdLoad_Click();
        // Cleared so the delete question is the only box counted.
        presenter.shown.clear();
        presenter.answers = {c.answer};
        window->cmdDelete_Click();
        ASSERT_EQ(presenter.shown.size(), 1u);
        const OwnBoxContent &box = presenter.shown.back();
        // the right-most button answers 1: Delete for a read-only file, Cancel for any other
        EXPECT_EQ(box.captions[0], c.readOnly ? QStringLiteral("&Delete") : QStringLiteral("&Cancel"));
        EXPECT_EQ(box.captions[1], c.readOnly ? QStringLiteral("&Cancel") : QStringLiteral("&Delete"));
        EXPECT_EQ(QFileInfo::exists(path(QStringLiteral("victim.txt"))), !c.deleted);
        // After a delete the window shows the texts of a missing file, with a zeroed date, and
        // forgets the path.
        if (c.deleted) {
            EXPECT_EQ(window->txtFileName->text(), QStringLiteral("No File"));
            EXPECT_EQ(window->lblSize->text(), QStringLiteral("0 bytes"));
            EXPECT_EQ(window->lblKind1->text(), QStringLiteral("Nonexistent file"));
            EXPECT_EQ(window->lblModified->text(), QStringLiteral("00/00/0000 00:00:00 AM"));
            EXPECT_TRUE(window->filePath().isEmpty());
            EXPECT_FALSE(window->cmdDelete->isEnabled());
            EXPECT_FALSE(window->chkReadOnly->isChecked());
        } else {
            EXPECT_EQ(window->filePath(), path(QStringLiteral("victim.txt")));
            // A kept read-only file is unlocked again before the next case writes it.
            ASSERT_FALSE(setFileReadOnly(path(QStringLiteral("victim.txt")), false));
        }
        delete window.data();
    }
}

// Moving a read-only file first asks for confirmation. Answer 2 stops before any dialog, and
// answer 1 with a cancelled dialog also leaves the file locked in place, so two boxes are shown in
// all.
TEST_F(GetInfoTest, MoveCopiesThenDeletesAndFollowsTheFile)
{
    writeFile(QStringLiteral("travel.txt"), "luggage");
    ASSERT_FALSE(setFileReadOnly(path(QStringLiteral("travel.txt")), true));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("dest")));
    openDocument(path(QStringLiteral("travel.txt")));
    ASSERT_NE(show(), nullptr);

    // a cancelled question or dialog changes nothing, not even the read-only state
    presenter.answers = {2};
    window->cmdMove_Click();
    EXPECT_TRUE(fileDialogs.asked.empty());
    presenter.answers = {1};
    fileDialogs.answer.clear();
    window->cmdMove_Click();
    EXPECT_EQ(*readFileAttributes(path(QStringLiteral("travel.txt"))), FileAttribute::ReadOnly);
    ASSERT_EQ(presenter.shown.size(), 2u);
    EXPECT_EQ(presenter.shown[0].message, QStringLiteral("Are you sure you want to move this read-only file?"));
    EXPECT_EQ(presenter.shown[0].captions[0], QStringLiteral("&Move"));

    // A completed move asks through a "Move To..." dialog that confirms overwrites, removes the
    // source, leaves the new file without the read-only attribute, and points the window at the
    // new file and folder.
    presenter.answers = {1};
    fileDialogs.answer = {path(QStringLiteral("dest/arrived.txt"))};
    window->cmdMove_Click();
    EXPECT_EQ(fileDialogs.asked.back().title, QStringLiteral("Move To..."));
    EXPECT_TRUE(fileDialogs.asked.back().confirmOverwrite);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("travel.txt"))));
    EXPECT_EQ(readFile(QStringLiteral("dest/arrived.txt")), "luggage");
    EXPECT_EQ(*readFileAttributes(path(QStringLiteral("dest/arrived.txt"))), 0);
    EXPECT_EQ(window->filePath(), path(QStringLiteral("dest/arrived.txt")));
    EXPECT_EQ(window->txtFileName->text(), QStringLiteral("arrived.txt"));
    EXPECT_EQ(window->lblLocation->toolTip(), path(QStringLiteral("dest")));
}

// Copying or moving a file onto its own path is refused with one log entry each, and the contents
// and the path stay.
TEST_F(GetInfoTest, MovingOrCopyingOntoItselfIsReportedAndHarmless)
{
    writeFile(QStringLiteral("same.txt"), "precious");
    openDocument(path(QStringLiteral("same.txt")));
    ASSERT_NE(show(), nullptr);
    fileDialogs.answer = {path(QStringLiteral("same.txt"))};
    window->cmdCopy_Click();
    EXPECT_TRUE(reported(QStringLiteral("copying a file")));
    window->cmdMove_Click();
    EXPECT_TRUE(reported(QStringLiteral("moving a file")));
    EXPECT_EQ(readFile(QStringLiteral("same.txt")), "precious");
    EXPECT_EQ(window->filePath(), path(QStringLiteral("same.txt")));
}

// Copy asks through a save dialog titled "Copy To...", writes the duplicate and keeps showing the
// original, without any box.
TEST_F(GetInfoTest, CopyLeavesTheWindowOnTheSource)
{
    writeFile(QStringLiteral("original.txt"), "words");
    openDocument(path(QStringLiteral("original.txt")));
    ASSERT_NE(show(), nullptr);
    fileDialogs.answer = {path(QStringLiteral("duplicate.txt"))};
    window->cmdCopy_Click();
    EXPECT_EQ(fileDialogs.asked.back().title, QStringLiteral("Copy To..."));
    EXPECT_FALSE(fileDialogs.asked.back().open);
    EXPECT_EQ(readFile(QStringLiteral("duplicate.txt")), "words");
    EXPECT_EQ(readFile(QStringLiteral("original.txt")), "words");
    EXPECT_EQ(window->filePath(), path(QStringLiteral("original.txt")));
    EXPECT_TRUE(presenter.shown.empty());
}

// A real mouse click on the location label opens the file's folder as a local file URL; when the
// opener fails, the failure is logged.
TEST_F(GetInfoTest, TheFolderOpensInTheFileManager)
{
    writeFile(QStringLiteral("here.txt"), "h");
    openDocument(path(QStringLiteral("here.txt")));
    ASSERT_NE(show(), nullptr);
    QTest::mouseClick(window->lblLocation, Qt::LeftButton);
    ASSERT_EQ(folders.opened.size(), 1);
    EXPECT_EQ(folders.opened[0], QUrl::fromLocalFile(folder.path()));
    EXPECT_TRUE(presenter.shown.empty());

    folders.succeeds = false;
    window->lblLocation_Click();
    EXPECT_TRUE(reported(QStringLiteral("opening the folder")));
}

// With a loaded file, Open for Editing hides Get Info, opens the file in one more document window,
// makes that window active and records the file as "Recent1".
TEST_F(GetInfoTest, EditHidesTheWindowAndOpensTheFileAsANewDocument)
{
    writeFile(QStringLiteral("edit.rtf"), "{\\rtf1\\ansi hello\\par}");
    ASSERT_NE(show(), nullptr);
    fileDialogs.answer = {path(QStringLiteral("edit.rtf"))};
    window->cmdLoad_Click();
    const qsizetype before = frame->documentWindows().size();
    window->cmdOpenForEditing_Click();
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(frame->documentWindows().size(), before + 1);
    EXPECT_EQ(active()->FileName(), path(QStringLiteral("edit.rtf")));
    EXPECT_EQ(active()->rtfText->Text(), QStringLiteral("hello"));
    EXPECT_EQ(core->prefs().get(QStringLiteral("Recent1")), path(QStringLiteral("edit.rtf")));

    // the hidden window is still loaded and comes back as it was
    EXPECT_EQ(frmGetInfo::showFor(*core, *frame, folders), window.data());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->filePath(), path(QStringLiteral("edit.rtf")));
}

// The new name is only typed, not entered; the click on the background commits it before Done
// hides the window.
TEST_F(GetInfoTest, DoneFinishesARenameAndClosesTheWindow)
{
    writeFile(QStringLiteral("draft.txt"), "d");
    openDocument(path(QStringLiteral("draft.txt")));
    ASSERT_NE(show(), nullptr);
    window->txtFileName_GotFocus();
    window->txtFileName->setText(QStringLiteral("final.txt"));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(2, 2)); // the window's background acts as Enter
    EXPECT_EQ(readFile(QStringLiteral("final.txt")), "d");
    // cmdOK_Click leaves the window hidden, still reachable through the pointer.
    window->cmdOK_Click();
    EXPECT_FALSE(window->isVisible());
}

// The File menu items, found by object name, create their windows as children of the frame, which
// is how findChild locates them; each is deleted before the next.
TEST_F(GetInfoTest, TheFileMenuOpensGetInfoAndPageSetup)
{
    openDocument(fixture(QStringLiteral("fonts-table-bullets.rtf")));
    qel::findMenuItem(frame, QStringLiteral("mnuFileGetInfo"))->trigger();
    auto *info = frame->findChild<frmGetInfo *>();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->filePath(), active()->FileName());
    delete info;

    qel::findMenuItem(frame, QStringLiteral("mnuFilePageSetup"))->trigger();
    auto *setup = frame->findChild<frmPageSetup *>();
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(setup->isVisible());
    delete setup;
}

// The frame is filled to 255 document windows. Opening one more for editing shows one "too many
// windows" box and leaves the count, the active document, its unsaved text, its changed flag and
// its empty file name as they were.
TEST_F(GetInfoTest, EditPastTheWindowLimitLeavesTheActiveDocumentAlone)
{
    writeFile(QStringLiteral("edit.rtf"), "{\\rtf1\\ansi hello\\par}");
    while (frame->documentWindows().size() < 255)
        frame->LoadNewDoc();
    frmDocument *document = active();
    document->rtfText->textCursor().insertText(QStringLiteral("unsaved words"));
    ASSERT_NE(show(), nullptr);
    fileDialogs.answer = {path(QStringLiteral("edit.rtf"))};
    window->cmdLoad_Click();
    presenter.shown.clear();

    window->cmdOpenForEditing_Click();

    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message, QStringLiteral("There are too many windows open."));
    EXPECT_EQ(frame->documentWindows().size(), 255);
    EXPECT_EQ(active(), document);
    EXPECT_EQ(document->rtfText->Text(), QStringLiteral("unsaved words"));
    EXPECT_TRUE(document->bChanged());
    EXPECT_EQ(document->FileName(), QString());
}
