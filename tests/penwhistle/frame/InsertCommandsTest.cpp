// The Insert menu as a user reaches it: pictures, embedded files, dates and times, sample text, symbols, characters
// by code, the start of a web page, font information as CSS and accents.
#include "penwhistle/document/EmbeddedFiles.h"
#include "penwhistle/frame/InsertRules.h"
#include "platform/richtext/RichTextFormats.h"
#include "platform/richtext/RtfObjects.h"
#include "tests/penwhistle/EditingFixture.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QTextBlock>
#include <QTextImageFormat>

using namespace penwhistle;
using penwhistle::fakes::EditingFixture;
using penwhistle::fakes::NoWindows;

namespace {


// The pictures of a document in order: their formats.
QList<QTextImageFormat> pictures(const qel::RichTextBox &box)
{
    // Walks every block and, within each block, every fragment, keeping those whose character
    // format is an image. An embedded file shows as one of these too, which is how the object test
    // reads it back.
    QList<QTextImageFormat> found;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                found << it.fragment().charFormat().toImageFormat();
        }
    }
    return found;
}

// Holds each value from 0 to 255 once, so a round trip that drops, changes or reorders any byte,
// zero included, fails.
QByteArray everyByte()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    return bytes;
}

} // namespace

// Editing fixture that can open documents. Its helpers reach the frame's Insert commands, menu
// items by name, and the active window's text box.
class InsertCommandsTest : public EditingFixture
{
protected:
    InsertCommands &insert() const { return frame->commands().insert; }
    QAction *menuItem(const QString &name) const { return frame->menus().menuItem(name); }
    // Follows whichever window is active now, so after savedAndReopened or after a new window
    // opens it returns a different box.
    qel::RichTextBox *box() const { return active()->rtfText; }

    // a picture fixture copied beside the test's files
    QString picture(const char *name)
    {
        // Makes the pictures subfolder in the test folder first, so the copied picture has a
        // folder to go into.
        QDir(folder.path()).mkpath(QStringLiteral("pictures"));
        return fixture(QStringLiteral("pictures/") + QLatin1String(name));
    }

    // saves the active document under a name and opens it again in a window of its own
    qel::RichTextBox *savedAndReopened(const QString &name)
    {
        // The file dialog gets the same path for Save As and again for Open, so the file that is
        // saved is the one that is opened.
        fileDialogs.answer = {path(name)};
        EXPECT_TRUE(frame->commands().files.mnuFileSaveAs_Click());
        fileDialogs.answer = {path(name)};
        frame->commands().files.mnuFileOpen_Click();
        // Open makes the reopened document active, so this returns its box and not the one that
        // was saved.
        return active()->rtfText;
    }

    void useLocale(QLocale::Language language, QLocale::Country country)
    {
        // Sets the default that later QLocale objects take, so the date formats follow it.
        QLocale::setDefault(QLocale(language, country));
    }
};

TEST_F(InsertCommandsTest, DateAndTimeCaptionsShowTheTimeOnceTheSubmenuOpens)
{
    useLocale(QLocale::English, QLocale::UnitedStates);
    ASSERT_NE(open(), nullptr);
    // Until the submenu opens, every date item carries the same placeholder caption.
    for (int i = 0; i < DateTimeFormatCount; ++i)
        EXPECT_EQ(menuItem(QStringLiteral("mnuInsertDateTime(%1)").arg(i))->text(), QStringLiteral("Date and Time"));
    // F8 belongs to the first date format.
    EXPECT_EQ(menuItem(QStringLiteral("mnuInsertDateTime(0)"))->shortcut(), QKeySequence(Qt::Key_F8));

    // the submenu refreshes its captions as it opens
    emit frame->menus().menu(QStringLiteral("mnuInsertDateandTime"))->aboutToShow();
    // After aboutToShow, items 0 and 7 show the current moment, each in its own format.
    EXPECT_EQ(menuItem(QStringLiteral("mnuInsertDateTime(0)"))->text(), QStringLiteral("3/5/2024 2:07 PM"));
    EXPECT_EQ(menuItem(QStringLiteral("mnuInsertDateTime(7)"))->text(), QStringLiteral("Tuesday, March 5, 2024"));
    for (int i = 0; i < DateTimeFormatCount; ++i) {
        SCOPED_TRACE(i);
        // Emptied before each item, so Text() holds only this one insertion.
        box()->SetText(QString());
        menuItem(QStringLiteral("mnuInsertDateTime(%1)").arg(i))->trigger();
        // The text inserted is the same string the item's caption showed.
        EXPECT_EQ(box()->Text(), menuItem(QStringLiteral("mnuInsertDateTime(%1)").arg(i))->text());
    }
}

TEST_F(InsertCommandsTest, DatesFollowTheUsersLocale)
{
    // With the German locale, both the month name and the numeric order come from that locale.
    useLocale(QLocale::German, QLocale::Germany);
    ASSERT_NE(open(), nullptr);
    insert().mnuInsertDateTime_Click(4);
    EXPECT_EQ(box()->Text(), QStringLiteral("5 März 2024"));
    box()->SetText(QString());
    insert().mnuInsertDateTime_Click(9);
    EXPECT_EQ(box()->Text(), QStringLiteral("5.3.2024"));
}

TEST_F(InsertCommandsTest, WithoutADocumentTheDateShowsTheNoWindowsNoticeAndAccentsDoNothing)
{
    ASSERT_NE(open(), nullptr);
    frame->commands().files.mnuFileClose_Click();
    ASSERT_EQ(frame->ActiveForm(), nullptr);
    menuItem(QStringLiteral("mnuInsertDateTime(0)"))->trigger();
    // The date command reports the missing document on the status label, not in a message box.
    EXPECT_EQ(frame->lblSimple(), NoWindows);
    EXPECT_TRUE(presenter.shown.empty());

    // The label is emptied so that the accent command's silence can be seen.
    frame->setLblSimple(QString());
    menuItem(QStringLiteral("mnuInsertAccentAcute"))->trigger();
    EXPECT_EQ(frame->lblSimple(), QString());
    EXPECT_TRUE(presenter.shown.empty());
    EXPECT_EQ(frame->ActiveForm(), nullptr);
}

TEST_F(InsertCommandsTest, F8InsertsTheDateAndWithoutADocumentShowsTheNoWindowsNotice)
{
    useLocale(QLocale::English, QLocale::UnitedStates);
    ASSERT_NE(open(), nullptr);
    // The frame is shown so the key event has a window to go to.
    frame->show();
    // the frame is the window that takes the keys, as when the user works in it
    QApplication::setActiveWindow(frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    // A real key press reaches the date command through the F8 shortcut rather than through a
    // direct call.
    QTest::keyClick(frame->windowHandle(), Qt::Key_F8);
    EXPECT_EQ(box()->Text(), QStringLiteral("3/5/2024 2:07 PM"));

    active()->markUnchanged(); // closes without asking to save
    frame->commands().files.mnuFileClose_Click();
    ASSERT_EQ(frame->ActiveForm(), nullptr);
    frame->setLblSimple(QString());
    // F8 still reaches the frame when no document is open, and the notice appears on the status
    // label.
    QTest::keyClick(frame->windowHandle(), Qt::Key_F8);
    EXPECT_EQ(frame->lblSimple(), NoWindows);
}

TEST_F(InsertCommandsTest, PicturesGoIntoTheDocumentAtFifteenTwipsAPixelAndComeBackFromTheFile)
{
    ASSERT_NE(open(), nullptr);
    // A known clipboard text shows, at the end, that inserting pictures left the user's clipboard
    // untouched.
    QGuiApplication::clipboard()->setText(QStringLiteral("the user's clipboard"));
    // Each row holds the fixture file, its size in pixels, and the picture kind expected in the
    // RTF. The GIF and the BMP are written as PNG, and the JPEG as JPEG.
    const struct
    {
        const char *name;
        QSize pixels;
        const char *kind;
    } cases[] = {{"tiny.png", {3, 2}, "pngblip"}, {"tiny.gif", {4, 3}, "pngblip"}, {"tiny.jpg", {5, 4}, "jpegblip"},
        {"tiny.bmp", {6, 5}, "pngblip"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fileDialogs.answer = {picture(c.name)};
        insert().mnuInsertImage_Click();
        // Goal sizes are in twips at 15 a pixel, so the 3 by 2 PNG gives picwgoal45 and
        // pichgoal30.
        EXPECT_TRUE(box()->TextRTF().contains(QStringLiteral("{\\pict\\%1\\picw%2\\pich%3\\picwgoal%4\\pichgoal%5 ")
                                                  .arg(QLatin1String(c.kind))
                                                  .arg(c.pixels.width())
                                                  .arg(c.pixels.height())
                                                  .arg(c.pixels.width() * 15)
                                                  .arg(c.pixels.height() * 15)));
    }
    // Each picture is one object replacement character, four in all.
    EXPECT_EQ(box()->Text(), QString(4, QChar::ObjectReplacementCharacter));
    EXPECT_TRUE(presenter.shown.empty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's clipboard"));
    ASSERT_FALSE(fileDialogs.asked.empty());
    // fileDialogs.asked keeps each request. The first one carries the Insert Image title and asks
    // for a file that exists.
    EXPECT_EQ(fileDialogs.asked[0].title, QStringLiteral("Insert Image"));
    EXPECT_TRUE(fileDialogs.asked[0].fileMustExist);

    // The RTF written before saving must come back unchanged from the reopened file.
    const QString written = box()->TextRTF();
    qel::RichTextBox *reopened = savedAndReopened(QStringLiteral("pictures.rtf"));
    EXPECT_EQ(reopened->TextRTF(), written);
    const QList<QTextImageFormat> shown = pictures(*reopened);
    ASSERT_EQ(shown.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // After reopening, each picture is shown at its pixel size, so the 15-twip scale is read
        // back the same way it was written.
        EXPECT_EQ(shown[i].width(), cases[i].pixels.width());
        EXPECT_EQ(shown[i].height(), cases[i].pixels.height());
    }
}

TEST_F(InsertCommandsTest, AFileThatIsNoPictureIsCorruptOrUnsupported)
{
    ASSERT_NE(open(), nullptr);
    // A 22-byte file with a .wmf name is written, so a second file that cannot be inserted is
    // tried beside the bad GIF fixture.
    writeFile(QStringLiteral("drawing.wmf"), QByteArray("\xd7\xcd\xc6\x9a\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22));
    for (const QString &file : {picture("bad.gif"), path(QStringLiteral("drawing.wmf"))}) {
        SCOPED_TRACE(file.toStdString());
        presenter.shown.clear();
        // Choosing More Info is why a second message follows, with the same heading and the list
        // of supported kinds.
        presenter.answers = {2}; // "&More Info"
        fileDialogs.answer = {file};
        insert().mnuInsertImage_Click();
        ASSERT_EQ(presenter.shown.size(), 2u);
        const QString title = QFileInfo(file).fileName();
        EXPECT_EQ(
            presenter.shown[0].message, QStringLiteral("Could not insert picture \u201c") + title + u'\u201d' + u'.');
        EXPECT_EQ(presenter.shown[0].info, QStringLiteral("The image you tried to insert is corrupt or unsupported."));
        EXPECT_EQ(presenter.shown[0].captions[1], QStringLiteral("&More Info"));
        EXPECT_EQ(presenter.shown[1].message, presenter.shown[0].message);
        EXPECT_EQ(presenter.shown[1].info,
            QStringLiteral("Penwhistle only supports images of the extension gif, jpg/jpeg, bmp/dib, wmf/emf, that are "
                           "not malformed."));
        // A refused picture inserts nothing.
        EXPECT_EQ(box()->Text(), QString());
    }
}

TEST_F(InsertCommandsTest, ACancelledPictureDialogChangesNothing)
{
    ASSERT_NE(open(), nullptr);
    type(box(), QStringLiteral("kept"));
    QGuiApplication::clipboard()->setText(QStringLiteral("still here"));
    // An empty answer is a cancelled dialog.
    fileDialogs.answer = {};
    insert().mnuInsertImage_Click();
    EXPECT_EQ(box()->Text(), QStringLiteral("kept"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("still here"));
    EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(InsertCommandsTest, AnEmbeddedFileKeepsItsBytesThroughSavingAndOpensOnADoubleClick)
{
    ASSERT_NE(open(), nullptr);
    // The services' link opener is replaced, so opening a file records its URL instead of starting
    // a program.
    fakes::FakeLinkOpener opener;
    core->services().links = &opener;
    writeFile(QStringLiteral("data.bin"), everyByte());
    type(box(), QStringLiteral("see "));
    fileDialogs.answer = {path(QStringLiteral("data.bin"))};
    insert().mnuInsertObject_Click();
    EXPECT_EQ(fileDialogs.asked.back().title, QStringLiteral("Insert Object"));
    // The file goes in as one object character after 'see ', at position 4.
    EXPECT_EQ(box()->Text(), QStringLiteral("see \uFFFC"));

    qel::RichTextBox *reopened = savedAndReopened(QStringLiteral("object.rtf"));
    const QList<QTextImageFormat> shown = pictures(*reopened);
    ASSERT_EQ(shown.size(), 1);
    // packageOf reads the embedded name and bytes back from the picture's verbatim RTF property,
    // and the assertion stops the test if it found none.
    const auto file = qel::packageOf(shown[0].stringProperty(qel::RtfProp::Verbatim));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->name, QStringLiteral("data.bin"));
    EXPECT_EQ(file->data, everyByte());

    // a double-click on the icon opens a copy with the desktop's program
    reopened->window()->resize(800, 600);
    reopened->window()->show();
    QCoreApplication::processEvents();
    QTextCursor at(reopened->document());
    at.setPosition(4);
    // Half the picture's width to the right of the caret's centre at position 4 lies inside the
    // icon.
    const QPoint icon = reopened->cursorRect(at).center() + QPoint(int(shown[0].width() / 2), 0);
    QTest::mouseDClick(reopened->viewport(), Qt::LeftButton, Qt::NoModifier, icon);
    ASSERT_EQ(opener.opened.size(), 1);
    const QString copy = opener.opened[0].toLocalFile();
    // The opener gets a copy under another path, with the same file name, the same bytes and no
    // execute permission for anyone.
    EXPECT_NE(copy, path(QStringLiteral("data.bin")));
    EXPECT_TRUE(copy.endsWith(QStringLiteral("/data.bin")));
    QFile opened(copy);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(opened.readAll(), everyByte());
    EXPECT_FALSE(opened.permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));
}

TEST_F(InsertCommandsTest, AnEmbeddedProgramIsNeverStarted)
{
    ASSERT_NE(open(), nullptr);
    fakes::FakeLinkOpener opener;
    core->services().links = &opener;
    writeFile(QStringLiteral("run.sh"), "#!/bin/sh\necho started\n");
    writeFile(QStringLiteral("start.desktop"), "[Desktop Entry]\nType=Application\nExec=sh\n");
    // Each file that could run is embedded and then opened at its icon.
    for (const char *name : {"run.sh", "start.desktop"}) {
        SCOPED_TRACE(name);
        box()->SetText(QString());
        presenter.shown.clear();
        fileDialogs.answer = {path(QLatin1String(name))};
        insert().mnuInsertObject_Click();
        auto *files = new EmbeddedFiles(*core, *frame, *box()); // it lives with the box's viewport
        box()->window()->resize(800, 600);
        box()->window()->show();
        QCoreApplication::processEvents();
        // With the text cleared the object is at position 0, so 10 pixels right of the document's
        // start is on its icon. openAt reports the point as handled even though it refuses to open
        // the file.
        EXPECT_TRUE(files->openAt(box()->cursorRect(QTextCursor(box()->document())).center() + QPoint(10, 0)));
        ASSERT_EQ(presenter.shown.size(), 1u);
        // The refusal is a single message naming the file.
        EXPECT_EQ(
            presenter.shown[0].message, u'\u201c' + QLatin1String(name) + QStringLiteral("\u201d was not opened."));
    }
    // Neither file ever reached the link opener.
    EXPECT_TRUE(opener.opened.isEmpty());
}

TEST_F(InsertCommandsTest, UnicodeTakesScalarValuesOnlyAndKeepsThemThroughRtf)
{
    ASSERT_NE(open(), nullptr);
    // 8364 is U+20AC and 128512 is U+1F600. The second lies beyond U+FFFF and takes two UTF-16
    // units in the QString.
    inputBox.answer = QStringLiteral("8364");
    insert().mnuInsertUSymbol_Click();
    EXPECT_EQ(inputBox.prompts.value(0), QStringLiteral("Enter the character code for the symbol you want to insert."));
    inputBox.answer = QStringLiteral("128512");
    insert().mnuInsertUSymbol_Click();
    const QString inserted = QStringLiteral("\u20AC") + QString::fromUcs4(U"\U0001F600");
    EXPECT_EQ(box()->Text(), inserted);
    // Each of these answers is refused: Cancel, empty, letters, 0, 1114112 (one past U+10FFFF) and
    // 55296 (U+D800, a surrogate, which is not a scalar value). None of them changes the text or
    // shows a message.
    for (const std::optional<QString> &answer : {std::optional<QString>(), std::optional<QString>(QString()),
             std::optional<QString>(QStringLiteral("abc")), std::optional<QString>(QStringLiteral("0")),
             std::optional<QString>(QStringLiteral("1114112")), std::optional<QString>(QStringLiteral("55296"))}) {
        inputBox.answer = answer;
        insert().mnuInsertUSymbol_Click();
    }
    EXPECT_EQ(box()->Text(), inserted);
    EXPECT_TRUE(presenter.shown.empty());
    // Saving to RTF and reopening gives back both characters, including the one beyond U+FFFF.
    EXPECT_EQ(savedAndReopened(QStringLiteral("grin.rtf"))->Text(), inserted);
}

TEST_F(InsertCommandsTest, AnAccentCommandComposesTheNextLetter)
{
    // Each row holds the accent, the letter typed after it, the text expected, and the notice
    // shown on the status label.
    const struct
    {
        InsertCommands::Accent accent;
        const char *letter;
        const char *result;
        const char *notice;
    } cases[] = {
        {InsertCommands::Accent::Acute, "e", "é", "Type for an acute accent"},
        {InsertCommands::Accent::Cedilla, "c", "ç", "Type a C for a cedilla"},
        {InsertCommands::Accent::Tilde, "n", "ñ", "Type for a tilde accent"},
        {InsertCommands::Accent::Circumflex, "A", "Â", "Type for a caret accent"},
        {InsertCommands::Accent::Grave, "u", "ù", "Type for a grave accent"},
        {InsertCommands::Accent::Umlaut, "x", "ẍ", "Type for an umlaut accent"},
        // no letter q with a diaeresis of its own: the plain letter
        {InsertCommands::Accent::Umlaut, "q", "q", "Type for an umlaut accent"},
    };
    ASSERT_NE(open(), nullptr);
    // bSymbolMatic is turned on here and checked again at the end, so the accent command leaves it
    // as it found it.
    core->g.bSymbolMatic = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.result);
        box()->SetText(QString());
        insert().mnuInsertAccent_Click(c.accent);
        EXPECT_EQ(frame->lblSimple(), QString::fromUtf8(c.notice));
        // keys() sends key presses, so the letter passes through the accent handling rather than
        // through SetText.
        keys(box(), QString::fromLatin1(c.letter));
        EXPECT_EQ(box()->Text(), QString::fromUtf8(c.result));
        // one letter only
        keys(box(), QStringLiteral("e"));
        // The second e is typed plain, after the accented letter.
        EXPECT_EQ(box()->Text(), QString::fromUtf8(c.result) + u'e');
    }
    EXPECT_TRUE(core->g.bSymbolMatic);
}

TEST_F(InsertCommandsTest, KeyboardSymbolsReplaceTheSelectionAsOneChange)
{
    ASSERT_NE(open(), nullptr);
    type(box(), QStringLiteral("abc"));
    active()->markUnchanged();
    active()->setWindowTitle(QStringLiteral("untitled"));
    box()->SetSelStart(1);
    box()->SetSelLength(1);
    // The item replaces the selected b with the printable ASCII run from 33 to 126.
    menuItem(QStringLiteral("mnuInsertKS"))->trigger();
    QString symbols;
    for (char16_t code = 33; code <= 126; ++code)
        symbols += QChar(code);
    EXPECT_EQ(box()->Text(), u'a' + symbols + u'c');
    // The 94 symbols after 'a' put the caret at 1 + 94 = 95.
    EXPECT_EQ(box()->SelStart(), 1 + symbols.size());
    // The insertion ends bulk editing and counts as one change: the document is marked changed and
    // its title gains an asterisk.
    EXPECT_FALSE(active()->bulkEditing());
    EXPECT_TRUE(active()->bChanged());
    EXPECT_EQ(active()->windowTitle(), QStringLiteral("untitled*"));
}

TEST_F(InsertCommandsTest, SampleTextCountsTheWholeDocumentWithLiveWordCount)
{
    ASSERT_NE(open(), nullptr);
    // With live word count on, the count covers the whole text after the insertion.
    frame->modes().setLiveWordCount(true);
    type(box(), QStringLiteral("two words "));
    menuItem(QStringLiteral("mnuInsertSampleSentence(0)"))->trigger();
    EXPECT_EQ(box()->Text(), QStringLiteral("two words The quick brown fox jumps over the lazy dog. "));
    // The two typed words plus the nine of the sample sentence give 11.
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("11 words"));
    menuItem(QStringLiteral("mnuInsertNonbreakingSpace"))->trigger();
    // The non-breaking space follows the sentence's trailing blank.
    EXPECT_TRUE(box()->Text().endsWith(QStringLiteral(". \u00A0")));
}

TEST_F(InsertCommandsTest, StartingHtmlIsTwelveParagraphsWithoutABreakAfterTheLast)
{
    ASSERT_NE(open(), nullptr);
    type(box(), QStringLiteral("x"));
    // The caret goes to 0, so the HTML is inserted before x.
    box()->SetSelStart(0);
    insert().mnuInsertStartingHTML_Click();
    // startingHtml uses CR LF line ends and the box uses LF. The x follows the last paragraph
    // directly, with no break between them.
    EXPECT_EQ(box()->Text(), QString(startingHtml()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) + u'x');
}

TEST_F(InsertCommandsTest, FontInformationGoesIntoANewWindowAndLeavesTheDocumentAlone)
{
    ASSERT_NE(open(), nullptr);
    // Two paragraphs. The first is centred, bold and underlined at \fs24, which is 12 points
    // because RTF sizes are in half-points. The second is in the other font at 10 points.
    box()->SetTextRTF(
        QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}"
                       "\\pard\\qc\\f0\\fs24\\b\\ul bold centred\\par\\pard\\f1\\fs20\\b0\\ulnone small\\par}"));
    box()->SetSelStart(0);
    // The first four characters lie wholly in the first paragraph, so one font, one size and one
    // alignment describe them.
    box()->SetSelLength(4);
    DocumentWindow *original = active();
    const QString before = box()->TextRTF();
    insert().mnuInsertSGMLCurrentFontInfo_Click();
    // The span goes into a new window, which becomes the active one.
    ASSERT_NE(active(), original);
    EXPECT_EQ(box()->Text(),
        QStringLiteral("<span style=\"font: 12pt 'Times New Roman';text-align:center;font-weight:bold;"
                       "text-decoration:underline;\"></span>"));
    EXPECT_EQ(original->rtfText->TextRTF(), before);

    // two sizes and two fonts: neither is named
    frame->documents().activate(original);
    original->rtfText->SetSelStart(0);
    original->rtfText->SetSelLength(int(original->rtfText->Text().size()));
    insert().mnuInsertSGMLCurrentFontInfo_Click();
    // A selection with mixed sizes and mixed fonts leaves both blank in the font shorthand.
    EXPECT_TRUE(box()->Text().startsWith(QStringLiteral("<span style=\"font: pt '';"))) << box()->Text().toStdString();
}

TEST_F(InsertCommandsTest, FontInformationStopsWhenNoWindowCanBeMade)
{
    ASSERT_NE(open(), nullptr);
    // With 255 windows open, the command cannot make another window, so it shows one message and
    // leaves the typed text alone.
    while (frame->documentWindows().size() < 255)
        frame->LoadNewDoc();
    type(box(), QStringLiteral("mine"));
    insert().mnuInsertSGMLCurrentFontInfo_Click();
    EXPECT_EQ(box()->Text(), QStringLiteral("mine"));
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message, QStringLiteral("There are too many windows open."));
}
