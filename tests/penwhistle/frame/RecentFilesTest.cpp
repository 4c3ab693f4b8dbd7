// The recent-file list in File > Open Recent, and OpenBook files: opening the documents a book lists and making
// books from the open documents or the recent list.
#include "penwhistle/core/PrefsStore.h"
#include "penwhistle/frame/OpenBook.h"
#include "tests/penwhistle/DocumentFixture.h"

#include <QAction>
#include <QDir>
#include <QMdiArea>
#include <QMenu>
#include <functional>

using namespace penwhistle;
using penwhistle::fakes::DocumentFixture;

// The nth entry is the text between the nth "<" and the nth ">", and reading stops once the nth
// ">" comes before the nth "<". In ">x<y>" the first ">" at 0 precedes the first "<" at 2, so
// there are no entries. In "<open only" no ">" follows, so again nothing. Text outside the marks
// and the trailing CRLF are skipped, and "<>" gives an empty entry.
TEST(OpenBookFormat, EntriesAreTheTextBetweenTheNthMarks)
{
    const std::pair<const char *, QStringList> cases[] = {
        {"</a/one.rtf></b/two.txt>\r\n", {"/a/one.rtf", "/b/two.txt"}},
        {"words <one> between <two> and after", {"one", "two"}},
        {"<><0><[Default]>", {"", "0", "[Default]"}},
        // the second ">" stands before the second "<": reading ends there
        {"<a>>b<c>", {"a"}},
        {">x<y>", {}},
        {"<open only", {}},
    };
    for (const auto &[text, entries] : cases) {
        // SCOPED_TRACE tags every failure in this round with the input text, so a failing case can
        // be told from the others.
        SCOPED_TRACE(text);
        EXPECT_EQ(openBookEntries(QString::fromLatin1(text)), entries);
    }
}

TEST(OpenBookFormat, OnlyEntriesWithAFolderNameADocument)
{
    // An entry counts as a document only when it holds a folder separator, "/" or "\\"; bare
    // values such as "0", "[Default]" or "gif" do not, whatever they look like.
    const std::pair<const char *, bool> cases[] = {{"", false}, {"0", false}, {"[Default]", false}, {"gif", false},
        {"/home/u/a.rtf", true}, {"./a.rtf", true}, {"C:\\docs\\a.rtf", true}};
    for (const auto &[entry, document] : cases) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(isDocumentEntry(QString::fromLatin1(entry)), document);
    }
    // openBookText wraps each entry in marks and ends the line with CRLF, and writes an empty
    // entry as "<>" rather than leaving it out.
    EXPECT_EQ(openBookText({QStringLiteral("/a.rtf"), QString()}), QStringLiteral("</a.rtf><>\r\n"));
    // A path holding either mark could not be read back as one entry, so recordablePath refuses
    // it; a space is harmless.
    EXPECT_FALSE(recordablePath(QStringLiteral("/tmp/a<b.rtf")));
    EXPECT_FALSE(recordablePath(QStringLiteral("/tmp/a>b.rtf")));
    EXPECT_TRUE(recordablePath(QStringLiteral("/tmp/a b.rtf")));
}

class RecentFilesTest : public DocumentFixture
{
protected:
    // Both accessors reach the command objects the frame owns, so each call works on the same live
    // list and book commands the menus use.
    RecentFiles &recent() const { return frame->commands().recent; }
    ReopenCommands &reopen() const { return frame->commands().reopen; }

    void setRecent(const QStringList &paths) const
    {
        // Place N takes paths[N-1], and QStringList::value gives an empty string past the end, so
        // a shorter list clears the later places: {"/a", "/b"} sets Recent1 and Recent2 and
        // empties Recent3 to Recent5.
        for (int place = 1; place <= RecentFiles::Count; ++place)
            core->prefs().set(QStringLiteral("Recent%1").arg(place), paths.value(place - 1));
    }
    QStringList recentList() const
    {
        QStringList paths;
        // Reads all RecentFiles::Count places, empty ones included, so comparisons always see five
        // strings.
        for (int place = 1; place <= RecentFiles::Count; ++place)
            paths << core->prefs().get(QStringLiteral("Recent%1").arg(place));
        return paths;
    }
    QAction *recentItem(int index) const
    {
        // Menu items count from 0 while preference keys count from 1, so item 0 shows Recent1 and
        // item 2 shows Recent3.
        return frame->menus().menuItem(QStringLiteral("mnuFileRecent(%1)").arg(index));
    }
    QStringList captions() const
    {
        QStringList titles;
        for (DocumentWindow *document : frame->documentWindows())
            titles << document->windowTitle();
        return titles;
    }
    // a document saved under a name, as the user would leave it open
    void openSaved(const QString &name)
    {
        // The RTF's only text is the file's own name, which later checks of rtfText->Text() rely
        // on. Answering the fake dialog and then running File > Open takes the same path as a
        // user, and that path records the file as recent.
        writeFile(name, "{\\rtf1 " + name.toLatin1() + "\\par}");
        fileDialogs.answer = {path(name)};
        frame->commands().files.mnuFileOpen_Click();
    }
    // the books folder of the fixtures, copied beside the test's other files
    QString books()
    {
        // mkpath succeeds if the folder already exists, so calling books() twice in a test is
        // harmless; each fixture is copied under books/ with its name kept.
        QDir(folder.path()).mkpath(QStringLiteral("books"));
        for (const char *name : {"one.rtf", "two.txt", "sample.opb", "prefs.prf"})
            fixture(QStringLiteral("books/") + QLatin1String(name));
        return path(QStringLiteral("books"));
    }
};

TEST_F(RecentFilesTest, RecordingPushesTheListDownAndKeepsAListedFileInItsPlace)
{
    ASSERT_NE(start(), nullptr);
    setRecent({QStringLiteral("/d/1"), QStringLiteral("/d/2"), QStringLiteral("/d/3"), QStringLiteral("/d/4")});
    // With four places filled the empty fifth is what falls off: /d/5 takes place 1 and the rest
    // shift down one. AddRecentFile gives a false status when nothing went wrong.
    EXPECT_FALSE(recent().AddRecentFile(QStringLiteral("/d/5")));
    EXPECT_EQ(recentList(), QStringList({"/d/5", "/d/1", "/d/2", "/d/3", "/d/4"}));
    EXPECT_FALSE(recent().AddRecentFile(QStringLiteral("/d/6")));
    // Now the list is full, so /d/6 enters at the top and /d/4 is pushed out of place 5.
    EXPECT_EQ(recentList(), QStringList({"/d/6", "/d/5", "/d/1", "/d/2", "/d/3"}));
    // already listed: nothing moves; another case is another file
    EXPECT_FALSE(recent().AddRecentFile(QStringLiteral("/d/2")));
    EXPECT_EQ(recentList(), QStringList({"/d/6", "/d/5", "/d/1", "/d/2", "/d/3"}));
    // The match is case-sensitive: /D/2 is new, enters at the top and pushes /d/3 out.
    EXPECT_FALSE(recent().AddRecentFile(QStringLiteral("/D/2")));
    EXPECT_EQ(recentList(), QStringList({"/D/2", "/d/6", "/d/5", "/d/1", "/d/2"}));
    // a path the preferences cannot hold is left out; a relative one is recorded from the current folder
    EXPECT_FALSE(recent().AddRecentFile(QStringLiteral("/d/a>b")));
    // The refused path is left out without an error status, and the list keeps /D/2 first.
    EXPECT_EQ(recentList().first(), QStringLiteral("/D/2"));
    EXPECT_FALSE(recent().AddRecentFile(QStringLiteral("rel/x.rtf")));
    EXPECT_EQ(recentList().first(), QDir::current().absoluteFilePath(QStringLiteral("rel/x.rtf")));
}

TEST_F(RecentFilesTest, AListTurnedOffIsEmptiedAndOneThatIsNoNumberFails)
{
    ASSERT_NE(start(), nullptr);
    setRecent({QStringLiteral("/d/1"), QStringLiteral("/d/2")});
    // A RecentFiles value of "0" turns the list off: the next record empties all five places
    // instead of adding one, and the rebuilt menu greys Open Recent.
    core->prefs().set(QStringLiteral("RecentFiles"), QStringLiteral("0"));
    EXPECT_FALSE(recent().AddRecentFile(QStringLiteral("/d/3")));
    EXPECT_EQ(recentList(), QStringList({"", "", "", "", ""}));
    EXPECT_FALSE(recent().BuildRecentMenu());
    EXPECT_FALSE(frame->menus().menuItem(QStringLiteral("mnuFileOpenRecent"))->isEnabled());

    core->prefs().set(QStringLiteral("RecentFiles"), QStringLiteral("abc"));
    // A RecentFiles value that is no number comes back as a TypeMismatch status, and
    // BuildRecentMenu reports an error too.
    const qel::Status added = recent().AddRecentFile(QStringLiteral("/d/3"));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->number, qel::ErrorNumber::TypeMismatch);
    EXPECT_TRUE(recent().BuildRecentMenu());
}

TEST_F(RecentFilesTest, TheMenuShowsFilledPlacesAndHidesFreeOnes)
{
    ASSERT_NE(start(), nullptr);
    // Only place 3 is filled. The menu still uses item 0 for the greyed "No recent files" caption,
    // hides the other free places, and shows the filled one with its number and its file name
    // alone, any "&" doubled.
    setRecent({QString(), QString(), QStringLiteral("/d/R&D notes.rtf")});
    ASSERT_FALSE(recent().BuildRecentMenu());
    EXPECT_TRUE(frame->menus().menuItem(QStringLiteral("mnuFileOpenRecent"))->isEnabled());
    EXPECT_EQ(recentItem(0)->text(), QStringLiteral("No recent files"));
    EXPECT_FALSE(recentItem(0)->isEnabled());
    EXPECT_TRUE(recentItem(0)->isVisible());
    for (const int hidden : {1, 3, 4})
        EXPECT_FALSE(recentItem(hidden)->isVisible()) << hidden;
    // the "&" of the title shows as itself; the digit is the access key
    EXPECT_EQ(recentItem(2)->text(), QStringLiteral("&3 R&&D notes.rtf"));
    EXPECT_TRUE(recentItem(2)->isEnabled());
}

TEST_F(RecentFilesTest, AStartWithARecentFilesValueThatIsNoNumberReportsThePreferences)
{
    // A preferences file whose RecentFiles value is no number does not stop the start, which still
    // returns a frame, but shows two messages, the second carrying the error number.
    writeFile(QStringLiteral("prefs.prf"), "RecentFiles:<abc>\r\n");
    ASSERT_NE(start(), nullptr);
    ASSERT_EQ(presenter.shown.size(), 2u);
    EXPECT_EQ(presenter.shown[0].message, QStringLiteral("An error occurred while loading preferences file."));
    EXPECT_EQ(presenter.shown[1].message, QStringLiteral("Error 13 occured while loading."));
}

TEST_F(RecentFilesTest, OpenedFilesAppearInTheMenuAndOpenFromItWithoutReordering)
{
    ASSERT_NE(start(), nullptr);
    // Logging is turned on so the OpenFile call, with its arguments, can be found in the log
    // below.
    core->g.bLoggingEnabled = true;
    openSaved(QStringLiteral("first.rtf"));
    openSaved(QStringLiteral("second.rtf"));
    // The latest file is first, and each item shows only the file name after its numbered access
    // key.
    EXPECT_EQ(recentItem(0)->text(), QStringLiteral("&1 second.rtf"));
    EXPECT_EQ(recentItem(1)->text(), QStringLiteral("&2 first.rtf"));
    EXPECT_TRUE(recentItem(1)->isVisible());
    EXPECT_FALSE(recentItem(2)->isVisible());

    // Opening a file that is already open from the list gives it a second window rather than
    // switching to the first one, and the order of the list stays as it was.
    recentItem(1)->trigger();
    EXPECT_EQ(captions(), QStringList({"untitled", "first.rtf", "second.rtf", "first.rtf"}));
    EXPECT_EQ(active()->rtfText->Text(), QStringLiteral("first.rtf"));
    EXPECT_EQ(
        recentList().mid(0, 2), QStringList({path(QStringLiteral("second.rtf")), path(QStringLiteral("first.rtf"))}));
    EXPECT_TRUE(core->log().strLog().contains(
        QStringLiteral("OpenFile (0): ") + path(QStringLiteral("first.rtf")) + QStringLiteral(" args: False,0,True")));

    // a listed file that is gone is reported, and no window is left for it
    QFile::remove(path(QStringLiteral("second.rtf")));
    // Earlier messages are cleared so the size check counts only what this trigger shows.
    presenter.shown.clear();
    recentItem(0)->trigger();
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message, QStringLiteral("The file second.rtf could not be found."));
    EXPECT_EQ(captions(), QStringList({"untitled", "first.rtf", "second.rtf", "first.rtf"}));
}

TEST_F(RecentFilesTest, AFileThatDoesNotOpenLeavesNoEmptyWindowBehind)
{
    ASSERT_NE(start(), nullptr);
    openSaved(QStringLiteral("kept.rtf"));
    writeFile(QStringLiteral("words.rtf"), "just words");
    writeFile(QStringLiteral("gone.opb"), "<" + path(QStringLiteral("gone.rtf")).toUtf8() + ">\r\n");
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("folder.rtf")));
    // Each way is built as a callable so the table below can run them alike. fromRecent puts the
    // file alone in place 1, rebuilds the menu and triggers item 0.
    const auto fromRecent = [this](const char *name) {
        return [this, name] {
            setRecent({path(QLatin1String(name))});
            ASSERT_FALSE(recent().BuildRecentMenu());
            recentItem(0)->trigger();
        };
    };
    // fromDialog answers the open dialog with the path and runs File > Open.
    const auto fromDialog = [this](const char *name) {
        return [this, name] {
            fileDialogs.answer = {path(QLatin1String(name))};
            frame->commands().files.mnuFileOpen_Click();
        };
    };
    struct Way
    {
        const char *name;
        std::function<void()> open;
        int answer; // to the box of a file that is not rich text: 1 OK, 2 Open raw
        QStringList windows;
    };
    const QStringList before = {"untitled", "kept.rtf"};
    // The ways cover a deleted file, a folder where a file was and a file that is not rich text,
    // reached from Open Recent, File > Open, File information's Edit and a book. Each expects one
    // message and the windows as before, except Open raw, which keeps the text in a new window.
    const Way ways[] = {
        {"Open Recent, the file deleted", fromRecent("gone.rtf"), 1, before},
        {"Open Recent, a folder in its place", fromRecent("folder.rtf"), 1, before},
        {"Open Recent, not rich text, OK", fromRecent("words.rtf"), 1, before},
        {"Open Recent, not rich text, Open raw", fromRecent("words.rtf"), 2, before + QStringList {"words.rtf"}},
        {"Open, the file deleted", fromDialog("gone.rtf"), 1, before},
        {"File information's Edit", [this] { frame->openInNewWindow(path(QStringLiteral("gone.rtf"))); }, 1, before},
        {"Open Book, its file deleted", [this] { reopen().OpenBookFile(path(QStringLiteral("gone.opb"))); }, 1, before},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        // kept.rtf is activated first so the check below can see that focus comes back to it after
        // a failed open.
        frame->documents().activate(frame->documentWindows().at(1));
        presenter.shown.clear();
        // The presenter's answers are handed out in order to the message boxes shown, so this one
        // reply goes to the single box each way shows.
        presenter.answers = {way.answer};
        way.open();
        // Lets any work posted to the event loop finish before the windows are counted.
        QCoreApplication::processEvents();
        // the user is told, and sees the windows they had, the document they were in active
        EXPECT_EQ(presenter.shown.size(), 1u);
        EXPECT_EQ(captions(), way.windows);
        ASSERT_NE(active(), nullptr);
        EXPECT_EQ(active()->windowTitle(), way.windows.last());
        // Closes any window a way added, such as the raw words.rtf, so the next way starts from
        // the same two windows.
        while (frame->documentWindows().size() > before.size())
            frame->commands().files.mnuFileClose_Click();
    }
}

TEST_F(RecentFilesTest, OnlyASaveAsThatWroteTheFileIsRecorded)
{
    ASSERT_NE(start(), nullptr);
    type(active()->rtfText, QStringLiteral("words"));
    // A folder that does not exist makes Save As fail and return false, and nothing is recorded.
    fileDialogs.answer = {path(QStringLiteral("missing/folder/a.rtf"))};
    EXPECT_FALSE(frame->commands().files.mnuFileSaveAs_Click());
    fileDialogs.answer = {path(QStringLiteral("b.rtf"))};
    EXPECT_TRUE(frame->commands().files.mnuFileSaveAs_Click());
    // Only the save that wrote b.rtf reached the list, and it is the only filled place.
    EXPECT_EQ(recentList(), QStringList({path(QStringLiteral("b.rtf")), "", "", "", ""}));
    EXPECT_EQ(recentItem(0)->text(), QStringLiteral("&1 b.rtf"));
}

TEST_F(RecentFilesTest, ABookFromTheRecentListHoldsAllFivePlacesAndOpensTheFilledOnes)
{
    ASSERT_NE(start(), nullptr);
    writeFile(QStringLiteral("a.rtf"), "{\\rtf1 a\\par}");
    writeFile(QStringLiteral("b.txt"), "b");
    setRecent({path(QStringLiteral("a.rtf")), path(QStringLiteral("b.txt"))});
    fileDialogs.answer = {path(QStringLiteral("recent.opb"))};
    // A book from the recent list writes all five places in order, empty ones as "<>", and asks
    // for its name with a save dialog.
    reopen().mnuToolsMakeOpenBookFromRecentFiles_Click();
    ASSERT_EQ(fileDialogs.asked.size(), 1u);
    EXPECT_FALSE(fileDialogs.asked[0].open);
    EXPECT_EQ(fileDialogs.asked[0].title, QStringLiteral("Save OpenBook..."));
    EXPECT_EQ(readFile(QStringLiteral("recent.opb")),
        "<" + path(QStringLiteral("a.rtf")).toUtf8() + "><" + path(QStringLiteral("b.txt")).toUtf8() + "><><><>\r\n");

    // Empty entries are not documents, so only the two filled places open, and opening them keeps
    // their order in the recent list.
    reopen().OpenBookFile(path(QStringLiteral("recent.opb")));
    EXPECT_EQ(captions(), QStringList({"untitled", "a.rtf", "b.txt"}));
    // each entry takes a number of its own besides its window's
    EXPECT_EQ(core->g.btUntitledCount, 5);
    EXPECT_EQ(recentList().mid(0, 2), QStringList({path(QStringLiteral("a.rtf")), path(QStringLiteral("b.txt"))}));
}

TEST_F(RecentFilesTest, FiveOpenDocumentsComeBackFromTheirBook)
{
    ASSERT_NE(start(), nullptr);
    const QStringList names = {"one.rtf", "two.rtf", "three.rtf", "four.rtf", "five.rtf"};
    for (const QString &name : names)
        openSaved(name);
    // a tool window and an untitled document add nothing to the book
    frame->commands().tools.mnuToolsDocStatistics_Click();
    frame->LoadNewDoc();
    frame->documents().activate(frame->documentWindows().at(3)); // three.rtf
    fileDialogs.answer = {path(QStringLiteral("five.opb"))};
    reopen().mnuToolsMakeOpenBookFromCurrentFiles_Click();
    // the active window first, then the others in the order Window > Next goes
    QByteArray expected;
    // The order starts from the active three.rtf, wraps past two.rtf and skips the windows without
    // a path.
    for (const char *name : {"three.rtf", "four.rtf", "five.rtf", "one.rtf", "two.rtf"})
        expected += "<" + path(QLatin1String(name)).toUtf8() + ">";
    EXPECT_EQ(readFile(QStringLiteral("five.opb")), expected + "\r\n");

    frame->commands().files.mnuFileCloseAll_Click();
    ASSERT_TRUE(frame->documentWindows().isEmpty());
    fileDialogs.answer = {path(QStringLiteral("five.opb"))};
    // Open Book asks for an existing file through an open dialog whose filter also takes .prf
    // files.
    reopen().mnuOpenBook_Click();
    EXPECT_EQ(fileDialogs.asked.back().title, QStringLiteral("Open Book"));
    EXPECT_TRUE(fileDialogs.asked.back().fileMustExist);
    EXPECT_EQ(fileDialogs.asked.back().nameFilters.value(0), QStringLiteral("OpenBook file (*.opb) (*.opb *.prf)"));
    // with no window open the book first makes an empty one, which stays
    EXPECT_EQ(captions().size(), 6);
    EXPECT_TRUE(captions().first().startsWith(QStringLiteral("untitled")));
    EXPECT_EQ(captions().mid(1), QStringList({"three.rtf", "four.rtf", "five.rtf", "one.rtf", "two.rtf"}));
    // The last entry opened, two.rtf, is left active.
    EXPECT_EQ(active()->rtfText->Text(), QStringLiteral("two.rtf"));
}

TEST_F(RecentFilesTest, ABookOfUntitledDocumentsIsNotMade)
{
    ASSERT_NE(start(), nullptr);
    frame->LoadNewDoc();
    // With only untitled documents open there is nothing to list, so an alert is shown and no save
    // dialog is asked.
    reopen().mnuToolsMakeOpenBookFromCurrentFiles_Click();
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message, QStringLiteral("No OpenBook could be made."));
    EXPECT_EQ(presenter.shown[0].iconIndex, MsgIconIndex::Alert);
    EXPECT_TRUE(fileDialogs.asked.empty());
}

TEST_F(RecentFilesTest, AFileNameThatWouldBreakTheBookIsLeftOut)
{
    ASSERT_NE(start(), nullptr);
    // a<b>.rtf is opened but cannot be recorded, so plain.rtf leads the list and the book from the
    // open documents holds plain.rtf alone.
    openSaved(QStringLiteral("a<b>.rtf"));
    openSaved(QStringLiteral("plain.rtf"));
    EXPECT_EQ(recentList().first(), path(QStringLiteral("plain.rtf")));
    fileDialogs.answer = {path(QStringLiteral("book.opb"))};
    reopen().mnuToolsMakeOpenBookFromCurrentFiles_Click();
    EXPECT_EQ(readFile(QStringLiteral("book.opb")), "<" + path(QStringLiteral("plain.rtf")).toUtf8() + ">\r\n");
}

TEST_F(RecentFilesTest, ABookThatCannotBeWrittenIsReported)
{
    ASSERT_NE(start(), nullptr);
    setRecent({QStringLiteral("/d/1")});
    // Saving into a folder that does not exist shows one message about saving the book and creates
    // no file.
    fileDialogs.answer = {path(QStringLiteral("missing/book.opb"))};
    reopen().mnuToolsMakeOpenBookFromRecentFiles_Click();
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_TRUE(presenter.shown[0].message.contains(QStringLiteral("saving an OpenBook file")))
        << presenter.shown[0].message.toStdString();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("missing/book.opb"))));
}

TEST_F(RecentFilesTest, ABookListsRelativeDocumentsBesideItAndThePreferencesFileReadsAsOne)
{
    ASSERT_NE(start(), nullptr);
    const QString folder = books();
    // Opening the book from the copied folder opens one.rtf and two.txt from beside it, showing no
    // message.
    reopen().OpenBookFile(folder + QStringLiteral("/sample.opb"));
    EXPECT_EQ(captions(), QStringList({"untitled", "one.rtf", "two.txt"}));
    EXPECT_EQ(frame->documentWindows().at(1)->rtfText->Text(), QStringLiteral("one"));
    EXPECT_TRUE(presenter.shown.empty());

    // of the preferences' values only the recent path names a document
    reopen().OpenBookFile(folder + QStringLiteral("/prefs.prf"));
    EXPECT_EQ(captions(), QStringList({"untitled", "one.rtf", "two.txt", "two.txt"}));
    EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(RecentFilesTest, ABookStopsAtTheWindowLimit)
{
    ASSERT_NE(start(), nullptr);
    const QString folder = books();
    // With 254 windows one more document fits; the book's first entry takes the 255th, and its
    // second is refused with one message.
    while (frame->documentWindows().size() < 254)
        frame->LoadNewDoc();
    reopen().OpenBookFile(folder + QStringLiteral("/sample.opb"));
    EXPECT_EQ(frame->documentWindows().size(), 255);
    EXPECT_EQ(active()->windowTitle(), QStringLiteral("one.rtf"));
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message, QStringLiteral("There are too many windows open."));
}
