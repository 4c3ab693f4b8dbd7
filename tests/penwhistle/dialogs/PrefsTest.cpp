/*
 * Tests the preferences window against the prefs store that it reads on opening and writes on
 * closing. Each test puts values in core->prefs() and opens a new window. It then works the check
 * boxes, the unit box and the icon set boxes, and closes the window in one of the ways it allows.
 * Finally it reads the store, the core's globals, the file on disk or the messages the presenter
 * recorded. The window's toolbar callback is captured in toolbarCalls, so tests can see when
 * closing asks for a reload. Icon sets are folders in the program folder, each holding a
 * description file that the window parses.
 */
#include "penwhistle/dialogs/frmPrefs.h"
#include "penwhistle/document/RulerModel.h"
#include "tests/penwhistle/DocumentFixture.h"
#include "tests/penwhistle/dialogs/DialogFakes.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace penwhistle;

namespace {

// These are the fixture icon sets; only their .iconsd files are copied into the program folder.
const QString FixtureSets = QStringLiteral(QEL_SOURCE_DIR "/tests/fixtures/penwhistle/iconsets");

// The check boxes and their keys as the window writes them.
struct BoxKey
{
    // key is the name in the store. box points to the frmPrefs member that holds the matching
    // check box, and is applied to a window with ->*.
    const char *key;
    QCheckBox *frmPrefs::*box;
};

// Every check box that the window writes, with its key. The round-trip test sets all of them to
// one state at once.
const BoxKey BoxKeys[] = {
    {"SaveWorkspace", &frmPrefs::chkSaveWorkspace},
    {"DefSymbolMatic", &frmPrefs::chkSymbolMatic},
    {"AutoReplaceStraightQuotes", &frmPrefs::chkRplcStrghtQts},
    {"RecentFiles", &frmPrefs::chkRecentFiles},
    {"WarnTextFormat", &frmPrefs::chkWarn},
    {"StatusBarFind", &frmPrefs::chkFindStatus},
    {"ParseFontTable", &frmPrefs::chkGetFonts},
    {"UseDefaultVerbMenu", &frmPrefs::chkUseDefaultVerbMenu},
    {"AutoDetectURLs", &frmPrefs::chkURLDetect},
    {"AutoLigatures", &frmPrefs::chkLigatures},
    {"RichEdit20", &frmPrefs::chkRiched20},
    {"BypassNetworkPrinters", &frmPrefs::chkNetworkPrinters},
};

// Stored values map to states as 1 ticked, 2 grey and anything else clear, the reading the tests
// expect from the window.
Qt::CheckState checkStateFor(int state)
{
    return state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

} // namespace

TEST(IconSetDescription, LinesGiveTheNameTheDescriptionAndTheFormatInUpperCase)
{
    struct Case
    {
        const char *name;
        QString text;
        IconSetDescription expected;
    };
    // The file is read as up to three lines: name, description and format. CRLF and LF both end
    // lines, and lines after the third are ignored. A missing or empty name or description gets
    // its default text, and a missing format gets GIF. A format line that is exactly 0 means BMP,
    // and 1 or 2 mean GIF. Any other line is an extension, cut to three characters and
    // upper-cased, so 01 stays 01 and pngx becomes PNG.
    const Case cases[] = {
        {"empty file", QString(), {"Unknown Iconset", "Description unavailable", "GIF"}},
        {"format 0 is bmp", "Set\r\nDesc\r\n0\r\n", {"Set", "Desc", "BMP"}},
        {"format 1 is gif", "Set\r\nDesc\r\n1", {"Set", "Desc", "GIF"}},
        {"format 2 is gif", "Set\r\nDesc\r\n2\r\n", {"Set", "Desc", "GIF"}},
        {"letters are the extension", "Set\r\nDesc\r\nico\r\n", {"Set", "Desc", "ICO"}},
        {"only three characters count", "Set\r\nDesc\r\npngx\r\n", {"Set", "Desc", "PNG"}},
        {"a code followed by more is an extension", "Set\r\nDesc\r\n01\r\n", {"Set", "Desc", "01"}},
        {"empty name and description lines", "\r\n\r\nbmp", {"Unknown Iconset", "Description unavailable", "BMP"}},
        {"lines after the third are ignored", "A\r\nB\r\n0\r\n1\r\n2", {"A", "B", "BMP"}},
        {"LF line ends", "A\nB\n0\n", {"A", "B", "BMP"}},
        {"name only", "Solo", {"Solo", "Description unavailable", "GIF"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseIconSetDescription(c.text), c.expected);
    }
}

class PrefsTest : public fakes::CoreFixture
{
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        // The prefs are loaded before each test, so store() and stored() work on a loaded store.
        core->prefs().LoadPrefs();
    }

    void TearDown() override
    {
        // The window is destroyed before the core fixture tears down.
        window.reset();
        CoreFixture::TearDown();
    }

    // Copies the fixture icon sets into the program folder.
    void installIconSets()
    {
        // Each subfolder of the fixture sets becomes a folder of the same name in the program
        // folder, holding only its .iconsd file.
        const QDir sets(FixtureSets);
        for (const QString &name : sets.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            ASSERT_TRUE(QDir(folder.path()).mkpath(name));
            ASSERT_TRUE(
                QFile::copy(sets.filePath(name + QStringLiteral("/.iconsd")), path(name + QStringLiteral("/.iconsd"))));
        }
    }

    frmPrefs &open()
    {
        // Each call replaces the previous window. The callback records the flag that the window
        // passes each time it asks for the bars to be reloaded.
        window = std::make_unique<frmPrefs>(
            *core, frame, [this](bool bSendMessage) { toolbarCalls.push_back(bSendMessage); });
        window->show();
        return *window;
    }

    void choose(const QString &iconSet)
    {
        // As with papers, activated is emitted by hand so that the window's choice handler runs.
        const int index = window->cboIconDir->findText(iconSet);
        ASSERT_GE(index, 0) << qPrintable(iconSet);
        window->cboIconDir->setCurrentIndex(index);
        emit window->cboIconDir->activated(index);
    }

    QString stored(const QString &key) { return core->prefs().get(key); }
    void store(const QString &key, const QString &value) { core->prefs().set(key, value); }

    // The messages of all boxes shown, in the order they were shown.
    QStringList boxMessages() const
    {
        QStringList messages;
        for (const OwnBoxContent &box : presenter.shown)
            messages << box.message;
        return messages;
    }

    fakes::OneDocumentFrame frame;
    std::unique_ptr<frmPrefs> window;
    std::vector<bool> toolbarCalls;
};

TEST_F(PrefsTest, MissingKeysAreCreatedWithTheDefaultsTheWindowReadsThemWith)
{
    struct Case
    {
        const char *key;
        QCheckBox *frmPrefs::*box;
        const char *created;
    };
    const Case cases[] = {
        {"SaveWorkspace", &frmPrefs::chkSaveWorkspace, "0"},
        {"DefSymbolMatic", &frmPrefs::chkSymbolMatic, "1"},
        {"AutoReplaceStraightQuotes", &frmPrefs::chkRplcStrghtQts, "0"},
        {"RecentFiles", &frmPrefs::chkRecentFiles, "1"},
        {"WarnTextFormat", &frmPrefs::chkWarn, "1"},
        {"StatusBarFind", &frmPrefs::chkFindStatus, "1"},
        {"ParseFontTable", &frmPrefs::chkGetFonts, "1"},
        {"UseDefaultVerbMenu", &frmPrefs::chkUseDefaultVerbMenu, "0"},
        {"AutodetectURLs", &frmPrefs::chkURLDetect, "0"},
        {"AutoLigatures", &frmPrefs::chkLigatures, "0"},
        {"RichEdit20", &frmPrefs::chkRiched20, "1"},
        {"BypassNetworkPrinters", &frmPrefs::chkNetworkPrinters, "1"},
    };
    // Clearing strPrefs leaves every key missing. Opening creates the keys in a fixed order, each
    // as CRLF, key, colon and the value in angle brackets, and each box shows the state its
    // created default gives.
    core->prefs().strPrefs.clear();
    open();
    QString expectedText = QStringLiteral("\r\nSaveWorkspace:<0>\r\nDefSymbolMatic:<1>\r\n"
                                          "AutoReplaceStraightQuotes:<0>\r\nRecentFiles:<1>\r\nWarnTextFormat:<1>\r\n"
                                          "StatusBarFind:<1>\r\nParseFontTable:<1>\r\nIconDir:<0>");
    EXPECT_TRUE(core->prefs().strPrefs.startsWith(expectedText)) << qPrintable(core->prefs().strPrefs);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(core->prefs().strPrefs.contains(QStringLiteral("\r\n%1:<%2>").arg(c.key, c.created)));
        EXPECT_EQ((window.get()->*c.box)->checkState(), checkStateFor(QString::fromLatin1(c.created).toInt()));
    }
}

TEST_F(PrefsTest, EveryCheckBoxKeyRoundTripsThroughTheWindow)
{
    // For each stored state 0, 1 and 2, every box must show it. The next state, with 2 wrapping to
    // 0, must be what Done writes back, which shows that grey is stored as 2.
    for (const int state : {0, 1, 2}) {
        SCOPED_TRACE(state);
        for (const BoxKey &k : BoxKeys)
            store(QString::fromLatin1(k.key), QString::number(state));
        open();
        for (const BoxKey &k : BoxKeys) {
            SCOPED_TRACE(k.key);
            EXPECT_EQ((window.get()->*k.box)->checkState(), checkStateFor(state));
        }
        // the user moves every box on by one state; a click never makes a box grey
        const int next = (state + 1) % 3;
        for (const BoxKey &k : BoxKeys)
            (window.get()->*k.box)->setCheckState(checkStateFor(next));
        window->cmdDone->click();
        for (const BoxKey &k : BoxKeys) {
            SCOPED_TRACE(k.key);
            EXPECT_EQ(stored(QString::fromLatin1(k.key)), QString::number(next));
        }
    }
}

TEST_F(PrefsTest, AClickTicksAClearOrGreyBoxAndClearsATickedOne)
{
    // A click ticks a grey box just as it ticks a clear one; only a ticked box clears.
    const std::pair<int, Qt::CheckState> cases[] = {{0, Qt::Checked}, {1, Qt::Unchecked}, {2, Qt::Checked}};
    for (const auto &[state, after] : cases) {
        SCOPED_TRACE(state);
        store(QStringLiteral("SaveWorkspace"), QString::number(state));
        open();
        window->chkSaveWorkspace->click();
        EXPECT_EQ(window->chkSaveWorkspace->checkState(), after);
    }
}

TEST_F(PrefsTest, AValueThatIsNoBoxStateLeavesTheBoxClearAndIsWrittenBackAsZero)
{
    // Out-of-range numbers, words and empty text all read as clear, and closing writes 0 for them.
    for (const char *value : {"3", "-1", "yes", ""}) {
        SCOPED_TRACE(value);
        store(QStringLiteral("RecentFiles"), QString::fromLatin1(value));
        open();
        EXPECT_EQ(window->chkRecentFiles->checkState(), Qt::Unchecked);
        window->close();
        EXPECT_EQ(stored(QStringLiteral("RecentFiles")), QStringLiteral("0"));
    }
}

TEST_F(PrefsTest, TheUnitIsReadAppliedAndWrittenBack)
{
    struct Case
    {
        const char *stored;
        int shown;
        int unitTwips;
        const char *written;
    };
    // Stored 0, 1 and 2 select the matching item and give units of 1440, 576 and 1440 twips; 1.5
    // is read as 2. A value with no item leaves the box empty, iUnitTwips at the 0 the loop sets,
    // and the stored text untouched.
    const Case cases[] = {
        {"0", 0, 1440, "0"},
        {"1", 1, 576, "1"},
        {"2", 2, 1440, "2"},
        {"1.5", 2, 1440, "2"},
        // no item for these: the box shows none and the stored unit stays
        {"7", -1, 0, "7"},
        {"cm", -1, 0, "cm"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        core->g.iUnitTwips = 0;
        store(QStringLiteral("ScaleMode"), QString::fromLatin1(c.stored));
        open();
        EXPECT_EQ(window->cboUnits->currentIndex(), c.shown);
        EXPECT_EQ(core->g.iUnitTwips, c.unitTwips);
        window->cmdDone->click();
        EXPECT_EQ(stored(QStringLiteral("ScaleMode")), QString::fromLatin1(c.written));
    }
}

TEST_F(PrefsTest, ChoosingAUnitWithoutADocumentSetsTheScaleAtOnce)
{
    // With no document open, choosing a unit sets the scale mode and the unit at once. ScaleMode
    // in the store changes only when the window closes.
    delete frame.document.data();
    open();
    window->cboUnits->setCurrentIndex(1);
    EXPECT_EQ(core->g.btScaleMode, 1);
    EXPECT_EQ(core->g.iUnitTwips, 576);
    EXPECT_EQ(stored(QStringLiteral("ScaleMode")), QStringLiteral("0")); // the store waits for the close
    window->cboUnits->setCurrentIndex(2);
    EXPECT_EQ(core->g.btScaleMode, 2);
    EXPECT_EQ(core->g.iUnitTwips, 1440);
    window->close();
    EXPECT_EQ(stored(QStringLiteral("ScaleMode")), QStringLiteral("2"));
}

TEST_F(PrefsTest, RichEditModeFollowsItsBoxWhenTheWindowCloses)
{
    const std::pair<Qt::CheckState, bool> cases[]
        = {{Qt::Unchecked, false}, {Qt::Checked, true}, {Qt::PartiallyChecked, true}};
    for (const auto &[state, mode] : cases) {
        SCOPED_TRACE(state);
        // The flag starts opposite to the expected result, so both the unchanged value while the
        // window is open and the change on closing are visible. A grey box counts as on.
        core->g.bRichEdit20 = !mode;
        open();
        window->chkRiched20->setCheckState(state);
        EXPECT_EQ(core->g.bRichEdit20, !mode);
        window->close();
        EXPECT_EQ(core->g.bRichEdit20, mode);
    }
}

TEST_F(PrefsTest, EveryWayOfClosingWritesTheValuesOnce)
{
    // Done, the close box and Esc each write the values. A second close of the hidden window must
    // write nothing, which shows when 1 is restored and the window is closed again.
    const std::pair<const char *, std::function<void(frmPrefs &)>> ways[] = {
        {"Done", [](frmPrefs &w) { w.cmdDone->click(); }},
        {"close box", [](frmPrefs &w) { w.close(); }},
        {"Esc", [](frmPrefs &w) { QTest::keyClick(&w, Qt::Key_Escape); }},
    };
    for (const auto &[name, closeIt] : ways) {
        SCOPED_TRACE(name);
        store(QStringLiteral("WarnTextFormat"), QStringLiteral("1"));
        open();
        window->chkWarn->setCheckState(Qt::Unchecked);
        closeIt(*window);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(stored(QStringLiteral("WarnTextFormat")), QStringLiteral("0"));
        // a second close writes nothing more
        store(QStringLiteral("WarnTextFormat"), QStringLiteral("1"));
        window->close();
        EXPECT_EQ(stored(QStringLiteral("WarnTextFormat")), QStringLiteral("1"));
    }
}

TEST_F(PrefsTest, ResetAnsweredWithCancelChangesNothing)
{
    // The file and the in-memory text are captured after saving, so the test can prove that Cancel
    // touches neither.
    store(QStringLiteral("ParseFontTable"), QStringLiteral("1"));
    store(QStringLiteral("Recent1"), QStringLiteral("/docs/a.rtf"));
    core->prefs().SavePrefs();
    const QString held = core->prefs().strPrefs;
    const QByteArray file = readFile(QStringLiteral("prefs.prf"));
    open();
    presenter.shown.clear();
    // The presenter answers 1, which is taken as the first caption, Cancel; the reset test answers
    // 2 for Reset.
    presenter.answers = {1};
    window->cmdReset->click();
    ASSERT_EQ(presenter.shown.size(), 1u);
    const OwnBoxContent &box = presenter.shown[0];
    EXPECT_EQ(
        box.message, QStringLiteral("Are you sure you want to reset the preferences file and list of recent files?"));
    EXPECT_EQ(box.info, QStringLiteral("You cannot undo this operation."));
    EXPECT_EQ(box.captions[0], QStringLiteral("&Cancel"));
    EXPECT_EQ(box.captions[1], QStringLiteral("&Reset"));
    EXPECT_EQ(box.iconIndex, MsgIconIndex::Alert);
    EXPECT_EQ(core->prefs().strPrefs, held);
    EXPECT_EQ(readFile(QStringLiteral("prefs.prf")), file);
    EXPECT_EQ(window->chkGetFonts->checkState(), Qt::Checked);
}

TEST_F(PrefsTest, ResetWritesTheDefaultsAtOnceAndShowsThem)
{
    installIconSets();
    store(QStringLiteral("ParseFontTable"), QStringLiteral("1"));
    store(QStringLiteral("Recent1"), QStringLiteral("/docs/a.rtf"));
    store(QStringLiteral("IconDir"), QStringLiteral("letters-format"));
    store(QStringLiteral("ScaleMode"), QStringLiteral("2"));
    open();
    EXPECT_EQ(window->lblIconset->text(), QStringLiteral("Letters"));
    QDir(folder.path()).mkpath(QStringLiteral("added-later"));
    presenter.answers = {2};
    // Reset writes the default text plus CRLF to prefs.prf at once, and the window shows the
    // defaults: a clear box, unit item 0 and the default icon set. The list is filled again, so
    // its 6 items are [Default], the 4 installed sets and added-later, with nothing left over from
    // the first fill.
    window->cmdReset->click();
    EXPECT_EQ(readFile(QStringLiteral("prefs.prf")), (PrefsStore::defaultText() + QStringLiteral("\r\n")).toUtf8());
    EXPECT_EQ(window->chkGetFonts->checkState(), Qt::Unchecked);
    EXPECT_EQ(window->cboUnits->currentIndex(), 0);
    EXPECT_EQ(window->cboIconDir->currentText(), QStringLiteral("[Default]"));
    EXPECT_EQ(window->lblIconset->text(), QStringLiteral("Default Iconset"));
    EXPECT_GE(window->cboIconDir->findText(QStringLiteral("added-later")), 0);
    EXPECT_EQ(window->cboIconDir->findText(QStringLiteral("[Default]")), 0);
    EXPECT_EQ(window->cboIconDir->count(), 6); // filled afresh, not added to
}

TEST_F(PrefsTest, TheIconSetListIsDefaultThenTheProgramFoldersSubFolders)
{
    open();
    // With no subfolders only [Default] is listed, and its format box shows GIF and is disabled.
    EXPECT_EQ(window->cboIconDir->count(), 1);
    EXPECT_EQ(window->cboIconDir->itemText(0), QStringLiteral("[Default]"));
    EXPECT_EQ(window->cboIconDir->currentText(), QStringLiteral("[Default]"));
    EXPECT_EQ(window->lblIconset->text(), QStringLiteral("Default Iconset"));
    EXPECT_EQ(window->cboIconExt->currentText(), QStringLiteral("GIF"));
    EXPECT_FALSE(window->cboIconExt->isEnabled());

    installIconSets();
    // The hidden folder is not listed, and the installed sets follow [Default].
    QDir(folder.path()).mkpath(QStringLiteral(".hidden"));
    open();
    QStringList listed;
    for (int i = 0; i < window->cboIconDir->count(); ++i)
        listed << window->cboIconDir->itemText(i);
    EXPECT_EQ(
        listed, QStringList({"[Default]", "crlf-bmp-format", "gif-code-2", "letters-format", "lf-windows1252-name"}));
}

TEST_F(PrefsTest, ChoosingAnIconSetShowsWhatItsDescriptionFileSays)
{
    installIconSets();
    QDir(folder.path()).mkpath(QStringLiteral("no-description"));
    struct Case
    {
        const char *folder;
        QString name;
        QString description;
        QString format;
        bool formatEnabled;
    };
    // Each choice reads the set's description file. A folder with no file shows the default texts
    // with the format box enabled, while only [Default] disables that box and shows its own fixed
    // text. No message is shown.
    const Case cases[] = {
        {"crlf-bmp-format", "Crisp Icons", "Flat pictures for small screens", "BMP", true},
        {"letters-format", "Letters", "Pictures in PNG", "PNG", true},
        {"gif-code-2", "Two", "Description unavailable", "GIF", true},
        {"lf-windows1252-name", QStringLiteral("Caf\u00e9 Icons"), "Second line", "GIF", true},
        {"no-description", "Unknown Iconset", "Description unavailable", "GIF", true},
        {"[Default]", "Default Iconset", "The pictures built into Penwhistle.", "GIF", false},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder);
        choose(QString::fromLatin1(c.folder));
        EXPECT_EQ(window->lblIconset->text(), c.name);
        EXPECT_EQ(window->lblIconDesc->text(), c.description);
        EXPECT_EQ(window->cboIconExt->currentText(), c.format);
        EXPECT_EQ(window->cboIconExt->isEnabled(), c.formatEnabled);
    }
    EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(PrefsTest, AStoredIconSetIsShownWhenTheWindowOpens)
{
    installIconSets();
    store(QStringLiteral("IconDir"), QStringLiteral("crlf-bmp-format"));
    open();
    EXPECT_EQ(window->cboIconDir->currentText(), QStringLiteral("crlf-bmp-format"));
    EXPECT_EQ(window->lblIconset->text(), QStringLiteral("Crisp Icons"));
    EXPECT_EQ(window->cboIconExt->currentText(), QStringLiteral("BMP"));
    EXPECT_TRUE(window->cboIconExt->isEnabled());
}

TEST_F(PrefsTest, AMissingStoredIconSetIsReportedAndTheDefaultTakesItsPlace)
{
    // A stored name with no folder gives one error message that names the folder, and the list
    // falls back to item 0. Closing then writes [Default], shows the restart notice and makes no
    // toolbar call.
    store(QStringLiteral("IconDir"), QStringLiteral("gone"));
    open();
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message,
        QStringLiteral(
            "The iconset that you were trying to use is not available. I will revert to the default iconset."));
    EXPECT_EQ(presenter.shown[0].info,
        QStringLiteral("The folder \u201Cgone\u201D may have been renamed, moved, or deleted."));
    EXPECT_EQ(presenter.shown[0].iconIndex, MsgIconIndex::Error);
    EXPECT_EQ(presenter.shown[0].captions[0], QStringLiteral("&OK"));
    EXPECT_EQ(window->cboIconDir->currentIndex(), 0);
    EXPECT_EQ(window->cboIconDir->currentText(), QStringLiteral("[Default]"));
    EXPECT_FALSE(window->cboIconExt->isEnabled());

    presenter.shown.clear();
    window->close();
    EXPECT_EQ(stored(QStringLiteral("IconDir")), QStringLiteral("[Default]"));
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message,
        QStringLiteral("You will need to restart Penwhistle to switch to the default iconset."));
    EXPECT_EQ(presenter.shown[0].iconIndex, MsgIconIndex::Information);
    EXPECT_TRUE(toolbarCalls.empty());
}

TEST_F(PrefsTest, ANameLeadingOutOfTheProgramFolderIsNoIconSet)
{
    // the folder that holds the program folder exists, but is no icon set
    store(QStringLiteral("IconDir"), QStringLiteral(".."));
    // The name is rejected even though the folder it names exists, with the same message as a
    // missing set.
    open();
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_TRUE(presenter.shown[0].message.startsWith(QStringLiteral("The iconset that you were trying to use")));
    EXPECT_EQ(window->cboIconDir->currentText(), QStringLiteral("[Default]"));
}

TEST_F(PrefsTest, ADescriptionFileThatCannotBeReadGoesToTheErrorReporter)
{
    // broken/.iconsd is made a folder, so the description path exists but cannot be read as a
    // file. The error goes to the frame's reporter, which shows one message and logs the action.
    // The labels keep the default texts while the box keeps the name broken.
    QDir(folder.path()).mkpath(QStringLiteral("broken/.iconsd"));
    frame.reports.core = core.get(); // the window reports through the frame, which shows the error
    open();
    // Logging starts after opening, so the log holds what the choice reports.
    core->g.bLoggingEnabled = true;
    choose(QStringLiteral("broken"));
    EXPECT_EQ(frame.reports.errors.size(), 1);
    EXPECT_EQ(presenter.shown.size(), 1u);
    EXPECT_TRUE(readFile(QStringLiteral("penwhistle.log")).contains("; action: changing iconset; file: [unspecified]"))
        << readFile(QStringLiteral("penwhistle.log")).constData();
    EXPECT_EQ(window->cboIconDir->currentText(), QStringLiteral("broken"));
    EXPECT_EQ(window->lblIconset->text(), QStringLiteral("Default Iconset"));
}

TEST_F(PrefsTest, WithNoParseTheDescriptionFileIsNotRead)
{
    installIconSets();
    // NoParse.iconsd set to 1 stops description files being read. A stored set shows Unknown
    // labels and an empty format, which closing writes as GIF. Choosing another set leaves the
    // labels and the format box as they were.
    store(QStringLiteral("NoParse.iconsd"), QStringLiteral("1"));
    store(QStringLiteral("IconDir"), QStringLiteral("crlf-bmp-format"));
    open();
    EXPECT_EQ(window->lblIconset->text(), QStringLiteral("Unknown Iconset"));
    EXPECT_EQ(window->lblIconDesc->text(), QStringLiteral("Unknown Description"));
    EXPECT_TRUE(window->cboIconExt->currentText().isEmpty());
    window->close();
    EXPECT_EQ(stored(QStringLiteral("IconExt")), QStringLiteral("GIF"));

    store(QStringLiteral("IconDir"), QStringLiteral("[Default]"));
    open();
    choose(QStringLiteral("letters-format"));
    EXPECT_EQ(window->lblIconset->text(), QStringLiteral("Default Iconset"));
    EXPECT_EQ(window->cboIconExt->currentText(), QStringLiteral("GIF"));
    EXPECT_FALSE(window->cboIconExt->isEnabled());
}

TEST_F(PrefsTest, ClosingReloadsTheBarsOnlyForANewlyChosenIconSet)
{
    installIconSets();
    struct Case
    {
        const char *name;
        const char *storedDir;
        const char *chosen; // nullptr: no choice
        const char *typed; // nullptr: nothing typed
        std::vector<bool> calls;
        const char *dirAfter;
        const char *notice;
    };
    const char *const restart = "You will need to restart Penwhistle to switch to the default iconset.";
    // The callback runs with false only when the closing name differs from the stored one and is
    // not [Default], and names are compared with case. Going back to [Default] shows the restart
    // notice instead, and a name that is kept makes no call.
    const Case cases[] = {
        {"default kept", "[Default]", nullptr, nullptr, {}, "[Default]", nullptr},
        {"an icon set chosen", "[Default]", "letters-format", nullptr, {false}, "letters-format", nullptr},
        {"the same icon set kept", "letters-format", nullptr, nullptr, {}, "letters-format", nullptr},
        {"another icon set", "letters-format", "gif-code-2", nullptr, {false}, "gif-code-2", nullptr},
        {"back to the default", "letters-format", "[Default]", nullptr, {}, "[Default]", restart},
        {"a typed name", "[Default]", nullptr, "typed-set", {false}, "typed-set", nullptr},
        {"names differing in case are different", "letters-format", nullptr, "Letters-Format", {false},
            "Letters-Format", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store(QStringLiteral("IconDir"), QString::fromLatin1(c.storedDir));
        toolbarCalls.clear();
        open();
        presenter.shown.clear();
        if (c.chosen)
            choose(QString::fromLatin1(c.chosen));
        if (c.typed)
            window->cboIconDir->setEditText(QString::fromLatin1(c.typed));
        window->cmdDone->click();
        EXPECT_EQ(toolbarCalls, c.calls);
        EXPECT_EQ(stored(QStringLiteral("IconDir")), QString::fromLatin1(c.dirAfter));
        if (c.notice) {
            ASSERT_EQ(presenter.shown.size(), 1u);
            EXPECT_EQ(presenter.shown[0].message, QString::fromLatin1(c.notice));
        } else {
            EXPECT_TRUE(presenter.shown.empty());
        }
    }
}

TEST_F(PrefsTest, ThePictureFormatIsWrittenAsTypedAndGifWhenEmpty)
{
    installIconSets();
    // An empty format is written as GIF; anything else is written as typed, case included.
    const std::pair<const char *, const char *> cases[] = {{"", "GIF"}, {"png", "png"}, {"BMP", "BMP"}};
    for (const auto &[typed, written] : cases) {
        SCOPED_TRACE(typed);
        store(QStringLiteral("IconDir"), QStringLiteral("letters-format"));
        open();
        window->cboIconExt->setEditText(QString::fromLatin1(typed));
        window->close();
        EXPECT_EQ(stored(QStringLiteral("IconExt")), QString::fromLatin1(written));
    }
}

TEST_F(PrefsTest, TextsTheStoreCannotHoldAreReportedAndTheStoredValuesKept)
{
    installIconSets();
    struct Case
    {
        const char *name;
        QString iconDir;
        QString iconExt;
        QStringList reported;
    };
    // A value containing > is refused. Each refused text gets an error message, the format's
    // first, and the stored icon set name is kept. A refused format leaves gif stored. No toolbar
    // call is made.
    const Case cases[] = {
        {"an icon set name with >", "a>b", "gif",
            {QStringLiteral("The iconset name \u201Ca>b\u201D could not be saved.")}},
        {"a format with >", "letters-format", "g>f",
            {QStringLiteral("The picture format \u201Cg>f\u201D could not be saved.")}},
        {"both", "x>y", ">",
            {QStringLiteral("The picture format \u201C>\u201D could not be saved."),
                QStringLiteral("The iconset name \u201Cx>y\u201D could not be saved.")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store(QStringLiteral("IconDir"), QStringLiteral("letters-format"));
        store(QStringLiteral("IconExt"), QStringLiteral("gif"));
        toolbarCalls.clear();
        open();
        presenter.shown.clear();
        window->cboIconDir->setEditText(c.iconDir);
        window->cboIconExt->setEditText(c.iconExt);
        window->close();
        EXPECT_EQ(boxMessages(), c.reported);
        for (const OwnBoxContent &box : presenter.shown)
            EXPECT_EQ(box.iconIndex, MsgIconIndex::Error);
        EXPECT_EQ(stored(QStringLiteral("IconDir")), QStringLiteral("letters-format"));
        EXPECT_EQ(stored(QStringLiteral("IconExt")), c.iconExt.contains(u'>') ? QStringLiteral("gif") : c.iconExt);
        EXPECT_TRUE(toolbarCalls.empty());
    }
}

TEST_F(PrefsTest, TheMenuShowsItModalAndTheStartUpOptionModelessOverTheFrame)
{
    // Modal gives application modality and Modeless none. Both are parented to the frame's widget,
    // and closing deletes the window later, so the QPointer is null once the deferred deletes run.
    const std::pair<frmPrefs::Show, Qt::WindowModality> cases[]
        = {{frmPrefs::Show::Modal, Qt::ApplicationModal}, {frmPrefs::Show::Modeless, Qt::NonModal}};
    for (const auto &[show, modality] : cases) {
        SCOPED_TRACE(int(show));
        QPointer<frmPrefs> shown = frmPrefs::showFor(*core, frame, {}, show);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->windowModality(), modality);
        EXPECT_EQ(shown->parentWidget(), frame.frameWidget());
        EXPECT_EQ(shown->windowTitle(), QStringLiteral("Preferences"));
        EXPECT_TRUE(shown->isVisible());
        shown->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(shown.isNull());
    }
}

TEST_F(PrefsTest, TheFrameClosingClosesTheWindowAndStoresItsValuesFirst)
{
    frame.widget->show();
    QPointer<frmPrefs> shown = frmPrefs::showFor(*core, frame, {}, frmPrefs::Show::Modeless);
    ASSERT_NE(shown, nullptr);
    shown->chkSaveWorkspace->setCheckState(Qt::Checked);
    // A close event sent to the frame closes the window, which writes its values before it is
    // deleted.
    QCloseEvent closing;
    QCoreApplication::sendEvent(frame.widget.get(), &closing);
    EXPECT_EQ(stored(QStringLiteral("SaveWorkspace")), QStringLiteral("1"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
}

class PrefsRulerTest : public fakes::DocumentFixture
{
};

TEST_F(PrefsRulerTest, ChoosingCentimetersRedrawsTheActiveRulerAtOnce)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *document = active();
    ASSERT_NE(document, nullptr);
    settle();
    document->pctRuler_Paint();
    // captions reads up to three ruler number labels from index 1. expected takes the first three
    // captions that rulerLabels gives for a unit.
    const auto captions = [document] {
        QStringList shown;
        for (std::size_t i = 1; i < document->pctRuler->lblNumber.size() && i <= 3; ++i)
            shown << document->pctRuler->lblNumber[i]->text();
        return shown;
    };
    const auto expected = [](int unit) {
        QStringList first;
        for (const RulerLabel &label : rulerLabels(unit, 100000))
            if (first.size() < 3)
                first << label.caption;
        return first;
    };
    ASSERT_EQ(captions(), expected(0));

    // This window sits over a frame with an active document. Choosing unit 1 sets the 576-twip
    // unit and redraws the active ruler at once, without closing the window. Checking that the two
    // units' captions differ keeps the comparison meaningful.
    frmPrefs window(*core, *frame, {});
    window.cboUnits->setCurrentIndex(1);
    EXPECT_EQ(core->g.iUnitTwips, 576);
    EXPECT_NE(expected(1), expected(0));
    EXPECT_EQ(captions(), expected(1));
}
