/*
 * Checks the document's right-click menu: which items it holds and enables, its font list, its Get
 * Info and Paragraph commands, and whether a right click shows it or the text box's own menu.
 * pictureInfo is tested alone on RTF strings, reading a picture's goal size in twips as pixels and
 * measuring its data. The fixture fires aboutToShow in place of showing the menu, so the frame
 * sets up the items just as for a real opening, and reaches items by object name through the
 * frame's menus. Most tests open an RTF fixture or type text and then select a range before
 * triggering an item.
 */
#include "penwhistle/frame/RightClickMenu.h"

#include "penwhistle/core/FileHelpers.h"
#include "penwhistle/dialogs/frmFormat.h"
#include "penwhistle/dialogs/frmGetInfo.h"
#include "tests/penwhistle/DocumentFixture.h"
#include "tests/penwhistle/EditingFixture.h"

#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>

using namespace penwhistle;
using penwhistle::fakes::DocumentFixture;

TEST(PictureInfo, ReadsTheGoalSizeInPixelsAndTheDataSizeFromThePicturesHead)
{
    struct Case
    {
        const char *name;
        QString rtf;
        std::optional<PictureInfo> info;
    };
    // Goal sizes are in twips at 15 per pixel: 1440 by 720 gives 96 by 48, 300 by 150 gives 20 by
    // 10, while 22 and 37 give 1 and 2. The data size is the character count after the head less
    // 4, never below 0: twelve digits give 8, six give 2, two give 0. A missing or non-numeric
    // goal, or a head with no space after it, gives no info.
    const Case cases[] = {
        {"goal 1440 by 720 twips, 12 hex digits",
            QStringLiteral("x{\\pict\\pngblip\\picwgoal1440\\pichgoal720 0123456789ab}"), PictureInfo {96, 48, 8}},
        {"halves go to the even pixel", QStringLiteral("{\\pict\\picwgoal22\\pichgoal37 00000000}"),
            PictureInfo {1, 2, 4}},
        {"inside an object's result", QStringLiteral("{\\object{\\result{\\pict\\picwgoal300\\pichgoal150 abcdef}}}"),
            PictureInfo {20, 10, 2}},
        {"less data than the measure takes off", QStringLiteral("{\\pict\\picwgoal15\\pichgoal15 ab}"),
            PictureInfo {1, 1, 0}},
        {"no picture", QStringLiteral("{\\rtf1 plain text}"), std::nullopt},
        {"no width", QStringLiteral("{\\pict\\pichgoal720 0123}"), std::nullopt},
        {"no height", QStringLiteral("{\\pict\\picwgoal1440 0123}"), std::nullopt},
        {"a word where the width should be", QStringLiteral("{\\pict\\picwgoal\\pichgoal720 0123}"), std::nullopt},
        {"letters where the height should be", QStringLiteral("{\\pict\\picwgoal1440\\pichgoalxy 0123}"), std::nullopt},
        {"a head that never ends", QStringLiteral("{\\pict\\picwgoal1440\\pichgoal720"), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pictureInfo(c.rtf), c.info);
    }
}

class RightClickMenuTest : public DocumentFixture
{
protected:
    QMenu *menu() const { return frame->menus().menu(QStringLiteral("mnuRightClick")); }
    // what the frame does as the menu opens
    void opening() const { emit menu()->aboutToShow(); }
    QAction *item(const char *name) const { return frame->menus().menuItem(QString::fromLatin1(name)); }

    // the shown font items' captions
    QStringList fontItems() const
    {
        QStringList captions;
        // Only visible actions count, so any item the frame hides for this opening is left out.
        for (QAction *font : frame->menus().menu(QStringLiteral("mnuRightClickFontsUsed"))->actions()) {
            if (font->isVisible())
                captions << font->text();
        }
        return captions;
    }

    static void select(qel::RichTextBox *box, int start, int length)
    {
        // Start is set before length, so the length is taken from the new start.
        box->SetSelStart(start);
        box->SetSelLength(length);
    }
};

TEST_F(RightClickMenuTest, TheMenuHoldsItsItemsInOrder)
{
    ASSERT_NE(start(), nullptr);
    QStringList items;
    // Separators come out as "-", so the expected list also pins where the two separators stand.
    for (QAction *action : menu()->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(items,
        QStringList({"Cu&t", "&Copy", "&Paste", "-", "Fonts in &Document", "&Paragraph...", "Switch Bu&llet Style", "-",
            "&Get Info..."}));
}

TEST_F(RightClickMenuTest, CutAndCopyNeedASelectionAndPasteIsAlwaysThere)
{
    ASSERT_NE(start(), nullptr);
    qel::RichTextBox *box = active()->rtfText;
    box->SetText(QStringLiteral("Some words"));
    // Going back to length 0 checks that each opening recomputes Cut and Copy instead of keeping
    // the state of the last one.
    for (const int length : {0, 4, 0}) {
        SCOPED_TRACE(length);
        select(box, 0, length);
        opening();
        EXPECT_EQ(item("mnuRightClickCut")->isEnabled(), length != 0);
        EXPECT_EQ(item("mnuRightClickCopy")->isEnabled(), length != 0);
        EXPECT_TRUE(item("mnuRightClickPaste")->isEnabled());
    }
}

TEST_F(RightClickMenuTest, TheFontListFollowsParseFontTable)
{
    ASSERT_NE(openFixture(QStringLiteral("two-fonts.rtf")), nullptr);
    // ParseFontTable "1" and "2" enable the font submenu, while "0" and a value that is no number
    // disable it; no case leaves text in the status label.
    const std::pair<const char *, bool> cases[] = {{"0", false}, {"1", true}, {"2", true}, {"no number", false}};
    for (const auto &[value, listed] : cases) {
        SCOPED_TRACE(value);
        core->prefs().set(QStringLiteral("ParseFontTable"), QString::fromLatin1(value));
        opening();
        EXPECT_EQ(item("mnuRightClickFontsUsed")->isEnabled(), listed);
        EXPECT_TRUE(frame->lblSimple().isEmpty());
    }
}

TEST_F(RightClickMenuTest, TheFontItemsAreTheFontsOfTheDocumentOpenedOn)
{
    frmDocument *document = openFixture(QStringLiteral("four-fonts.rtf"));
    ASSERT_NE(document, nullptr);
    core->prefs().set(QStringLiteral("ParseFontTable"), QStringLiteral("1"));
    opening();
    // an ampersand in a name shows as itself
    EXPECT_EQ(fontItems(), QStringList({"Times New Roman", "Arial", "Courier New", "Tom && Jerry Sans"}));
    EXPECT_TRUE(frame->lblSimple().isEmpty());

    // After a document with fewer fonts the submenu holds exactly two actions, so the four items
    // of the last opening are not kept.
    ASSERT_NE(openFixture(QStringLiteral("two-fonts.rtf")), nullptr);
    opening();
    EXPECT_EQ(fontItems(), QStringList({"Times New Roman", "Arial"}));
    EXPECT_EQ(frame->menus().menu(QStringLiteral("mnuRightClickFontsUsed"))->actions().size(), 2);
}

TEST_F(RightClickMenuTest, AFontItemGivesOnlyTheSelectionItsFont)
{
    frmDocument *document = openFixture(QStringLiteral("four-fonts.rtf"));
    ASSERT_NE(document, nullptr);
    core->prefs().set(QStringLiteral("ParseFontTable"), QStringLiteral("1"));
    qel::RichTextBox *box = document->rtfText;
    opening();
    // Selects the five characters of "Times"; font item 3 is the fourth font of the list, the name
    // with the ampersand.
    const int start = int(box->Text().indexOf(QStringLiteral("Times")));
    select(box, start, 5);
    QAction *font = item("mnuRightClickFontsUsedFont(3)");
    ASSERT_NE(font, nullptr);
    font->trigger();
    EXPECT_EQ(box->SelFontName(), QStringLiteral("Tom & Jerry Sans"));
    // The characters just before and after the selection keep their font; the one before is
    // skipped when the word starts the text.
    for (const int outside : {start - 1, start + 5}) {
        if (outside < 0)
            continue;
        select(box, outside, 1);
        EXPECT_NE(box->SelFontName(), QStringLiteral("Tom & Jerry Sans"));
    }
    select(box, start + 5, 1);
    EXPECT_EQ(box->SelFontName(), QStringLiteral("Times New Roman"));
}

TEST_F(RightClickMenuTest, GetInfoOnAPictureGivesItsSizeInPixelsAndItsData)
{
    frmDocument *document = openFixture(QStringLiteral("picture-96x48.rtf"));
    ASSERT_NE(document, nullptr);
    qel::RichTextBox *box = document->rtfText;
    // In plain text the picture stands as one ObjectReplacementCharacter, so selecting it alone
    // gives SelRTF holding just the picture.
    select(box, int(box->Text().indexOf(QChar::ObjectReplacementCharacter)), 1);
    const QString rtf = box->SelRTF();
    // the data measure: the characters of the picture after its head, less 4
    const QRegularExpressionMatch data = QRegularExpression(QStringLiteral("\\{\\\\pict[^ ]* ([^}]*)\\}")).match(rtf);
    ASSERT_TRUE(data.hasMatch()) << rtf.toStdString();
    const qint64 size = data.capturedLength(1) - 4;
    // The picture's data must run over 1024 characters for this check to hold.
    ASSERT_GT(size, 1024);

    item("mnuRightClickGetInfo")->trigger();
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message, QStringLiteral("Picture Info"));
    EXPECT_EQ(
        presenter.shown[0].info, QStringLiteral("Width: 96px  Height: 48px\r\nSize: ") + FormatByteSize(size, true));
    EXPECT_TRUE(presenter.shown[0].info.endsWith(QStringLiteral(" bytes)")));
    EXPECT_TRUE(frame->lblSimple().isEmpty());
}

TEST_F(RightClickMenuTest, GetInfoOnTextGivesItsPlaceAndSizes)
{
    ASSERT_NE(start(), nullptr);
    qel::RichTextBox *box = active()->rtfText;
    box->SetText(QStringLiteral("The first line of text\nA second line"));
    const std::tuple<int, int, int> cases[] = {{10, 5, 1}, {26, 6, 2}};
    for (const auto &[start, length, line] : cases) {
        SCOPED_TRACE(start);
        presenter.shown.clear();
        select(box, start, length);
        item("mnuRightClickGetInfo")->trigger();
        ASSERT_EQ(presenter.shown.size(), 1u);
        EXPECT_EQ(presenter.shown[0].message, QStringLiteral("Selection Info"));
        EXPECT_EQ(presenter.shown[0].info,
            QStringLiteral("Length: %1  Starting Position: %2  Line: %3\r\nStandalone bytes: %4 (Includes %5/%6)")
                .arg(length)
                .arg(start)
                .arg(line)
                .arg(box->SelText().size())
                .arg(box->SelRTF().size())
                .arg(box->TextRTF().size()));
    }
}

TEST_F(RightClickMenuTest, GetInfoWithNothingSelectedOpensTheFileInformationWindow)
{
    ASSERT_NE(start(), nullptr);
    // With no selection Get Info shows no message and opens the file information window instead.
    item("mnuRightClickGetInfo")->trigger();
    EXPECT_TRUE(presenter.shown.empty());
    const auto *info = frame->findChild<frmGetInfo *>();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
    EXPECT_TRUE(frame->lblSimple().isEmpty());
}

TEST_F(RightClickMenuTest, ParagraphOpensTheParagraphWindow)
{
    ASSERT_NE(start(), nullptr);
    item("mnuRightClickParagraph")->trigger();
    const auto *paragraph = frame->findChild<frmFormat *>();
    ASSERT_NE(paragraph, nullptr);
    EXPECT_TRUE(paragraph->isVisible());
}

TEST_F(RightClickMenuTest, ARightClickShowsTheFrameMenuOrTheTextBoxsOwn)
{
    ASSERT_NE(start(), nullptr);
    qel::RichTextBox *box = active()->rtfText;
    // UseDefaultVerbMenu "0" shows the frame's menu on a right click, and "1" the text box's own
    // menu.
    const std::pair<const char *, bool> cases[] = {{"0", true}, {"1", false}};
    for (const auto &[value, frameMenu] : cases) {
        SCOPED_TRACE(value);
        core->prefs().set(QStringLiteral("UseDefaultVerbMenu"), QString::fromLatin1(value));
        QTest::mousePress(box->viewport(), Qt::RightButton, {}, QPoint(5, 5));
        EXPECT_EQ(menu()->isVisible(), frameMenu);
        // the text box's own menu offers its clipboard and selection commands
        QMenu *own = nullptr;
        for (QMenu *shown : box->findChildren<QMenu *>()) {
            if (shown->isVisible())
                own = shown;
        }
        EXPECT_EQ(own != nullptr, !frameMenu);
        if (own) {
            QStringList names;
            for (QAction *action : own->actions())
                names << action->objectName();
            EXPECT_TRUE(names.contains(QStringLiteral("edit-paste")));
            // Both menus are closed and the button released, so the next case starts with none
            // shown.
            own->close();
        }
        menu()->hide();
        QTest::mouseRelease(box->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    }
}

TEST_F(RightClickMenuTest, OverTextAPictureALinkAndATableTheMenuTellsOfWhatIsSelected)
{
    struct Case
    {
        const char *name;
        QString selected;
        const char *message;
    };
    const Case cases[] = {
        {"text", QStringLiteral("Plain words"), "Selection Info"},
        {"a picture", QString(QChar::ObjectReplacementCharacter), "Picture Info"},
        {"a link", QStringLiteral("www.example.com"), "Selection Info"},
        {"a table cell", QStringLiteral("Right cell"), "Selection Info"},
    };
    frmDocument *document = openFixture(QStringLiteral("text-picture-link-table.rtf"));
    ASSERT_NE(document, nullptr);
    // The fake opener records any link the document would follow; the check at the end shows the
    // right click over the link followed none.
    fakes::FakeLinkOpener links;
    document->setLinkOpener(links);
    core->prefs().set(QStringLiteral("ParseFontTable"), QStringLiteral("1"));
    // The frame's menu is chosen so each right click below opens it.
    core->prefs().set(QStringLiteral("UseDefaultVerbMenu"), QStringLiteral("0"));
    qel::RichTextBox *box = document->rtfText;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        presenter.shown.clear();
        const int start = int(box->Text().indexOf(c.selected));
        ASSERT_GE(start, 0);
        select(box, start, int(c.selected.size()));
        QTextCursor over = box->textCursor();
        over.setPosition(start);
        // The point is 3 pixels right of the caret placed at the selection's start, so the click
        // falls on the first selected character.
        const QPoint at = box->cursorRect(over).center() + QPoint(3, 0);

        QTest::mousePress(box->viewport(), Qt::RightButton, {}, at);
        ASSERT_TRUE(menu()->isVisible());
        // the right button leaves the selection alone
        EXPECT_EQ(box->SelStart(), start);
        EXPECT_EQ(box->SelLength(), int(c.selected.size()));
        EXPECT_TRUE(item("mnuRightClickCut")->isEnabled());
        EXPECT_TRUE(item("mnuRightClickCopy")->isEnabled());
        EXPECT_EQ(fontItems(), QStringList({"Times New Roman", "Arial"}));

        item("mnuRightClickGetInfo")->trigger();
        menu()->hide();
        QTest::mouseRelease(box->viewport(), Qt::RightButton, {}, at);
        ASSERT_EQ(presenter.shown.size(), 1u);
        EXPECT_EQ(presenter.shown[0].message, QString::fromLatin1(c.message));
        const QString place = QStringLiteral("Length: %1  Starting Position: %2  ").arg(c.selected.size()).arg(start);
        // Only a Selection Info message starts with the length and place; Picture Info gives sizes
        // instead.
        EXPECT_EQ(presenter.shown[0].info.startsWith(place), c.message == std::string_view("Selection Info"))
            << qPrintable(presenter.shown[0].info);
    }
    EXPECT_TRUE(links.opened.isEmpty());
}

TEST_F(RightClickMenuTest, AnItemThatRunsAnotherMenusCommandRunsItWhileThatItemIsGreyed)
{
    ASSERT_NE(start(), nullptr);
    // a menu's items keep the state of its last opening, greyed when no document was open then; the context menu
    // still reaches them
    frame->menus().setItemEnabled(QStringLiteral("mnuFormatParagraph"), false);
    // Triggering the context item opens the Paragraph window even though the Format menu's item is
    // greyed.
    item("mnuRightClickParagraph")->trigger();
    const auto *paragraph = frame->findChild<frmFormat *>();
    ASSERT_NE(paragraph, nullptr);
    EXPECT_TRUE(paragraph->isVisible());
}
