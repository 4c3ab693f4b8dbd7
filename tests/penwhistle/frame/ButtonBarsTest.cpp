// The tool bar and the format bar: their layout, the frames they draw, what their buttons run, and icon sets.
#include "penwhistle/dialogs/frmPrefs.h"
#include "penwhistle/frame/BarRules.h"
#include "penwhistle/frame/IconSet.h"
#include "penwhistle/frame/ToolBar.h"
#include "tests/penwhistle/DocumentFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

using namespace penwhistle;
using penwhistle::fakes::OpenDocumentFixture;

TEST(BarOffsets, BuiltInPicturesGiveTheKnownLefts)
{
    // Each place is given a width by its kind: FullButtonWidth for a button, 75 twips for an arrow
    // and 135 for any other kind. barOffsets turns these widths into offsets, and buttonPlace
    // turns each offset into a left edge.
    const auto lefts = [](BarKind bar) {
        std::vector<int> widths;
        for (const BarButton &button : barButtons(bar)) {
            widths.push_back(button.kind == BarButtonKind::Button ? FullButtonWidth
                    : button.kind == BarButtonKind::Arrow         ? 75
                                                                  : 135);
        }
        std::vector<int> result;
        for (const int offset : barOffsets(bar, widths))
            result.push_back(buttonPlace(bar, offset, 0, 0).left);
        return result;
    };
    // Taking a full button as 300 twips, as the layout test's rects are, the tool bar steps by
    // width plus 90 (150 + 300 + 90 = 540). The format bar steps by width plus 30 (5205 + 300 + 30
    // = 5535, and after the arrow at 6195, 6195 + 75 + 30 = 6300).
    EXPECT_EQ(lefts(BarKind::Tool),
        (std::vector<int> {150, 540, 855, 1020, 1410, 1800, 2190, 2580, 2970, 3360, 3750, 4140, 4530, 4845, 5010}));
    EXPECT_EQ(lefts(BarKind::Format),
        (std::vector<int> {
            5205, 5535, 5865, 6195, 6300, 6630, 6795, 7125, 7455, 7785, 8115, 8280, 8610, 8715, 8880, 9210}));
}

TEST(ToggledStyle, AMixedSelectionTurnsOnFromTheBarAndOffFromTheMenu)
{
    // A known state is always negated. A mixed selection (nullopt) turns on under CountsAsOff and
    // turns off under CountsAsOn.
    EXPECT_TRUE(toggledStyle(false, MixedStyle::CountsAsOff));
    EXPECT_FALSE(toggledStyle(true, MixedStyle::CountsAsOff));
    EXPECT_TRUE(toggledStyle(std::nullopt, MixedStyle::CountsAsOff));
    EXPECT_FALSE(toggledStyle(std::nullopt, MixedStyle::CountsAsOn));
}

namespace {

void sendMouse(QWidget *target, QEvent::Type type, const QPoint &at, Qt::MouseButton button = Qt::LeftButton)
{
    // A move or a release holds no buttons, and a press holds the button it presses. A move also
    // reports NoButton as its cause.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
        ? Qt::MouseButtons()
        : Qt::MouseButtons(button);
    QMouseEvent event(
        type, at, target->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    // sendEvent delivers the event at once, so the bar's new state shows in the next grab.
    QApplication::sendEvent(target, &event);
}

QColor colour(qel::OleColor value)
{
    return qel::toQColor(value);
}

// Pixels of a colour inside a rectangle of an image.
int count(const QImage &image, const QRect &rect, const QColor &wanted)
{
    int found = 0;
    // Both loops include the rect's bottom and right edges, since QRect's bottom() and right() are
    // its last rows and columns.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            found += image.pixelColor(x, y) == wanted ? 1 : 0;
    }
    return found;
}

// The ring of pixels just outside a button's picture, where its frames draw their border.
QList<QPoint> ringAround(const QRect &button)
{
    QList<QPoint> ring;
    // The ring is the button's rect grown by one pixel on each side. The top and bottom rows are
    // taken whole, and the side columns skip their corners so that no point is listed twice. A 20
    // by 20 button gives 22 * 2 + 20 * 2 = 84 points.
    const QRect outer = button.adjusted(-1, -1, 1, 1);
    for (int x = outer.left(); x <= outer.right(); ++x)
        ring << QPoint(x, outer.top()) << QPoint(x, outer.bottom());
    for (int y = outer.top() + 1; y < outer.bottom(); ++y)
        ring << QPoint(outer.left(), y) << QPoint(outer.right(), y);
    return ring;
}

// The check is true only when every pixel of the ring has the wanted colour; it returns at the
// first pixel that differs.
bool ringIs(const QImage &image, const QRect &button, const QColor &wanted)
{
    for (const QPoint &point : ringAround(button)) {
        if (image.pixelColor(point) != wanted)
            return false;
    }
    return true;
}

} // namespace

class ButtonBarsTest : public OpenDocumentFixture
{
protected:
    void SetUp() override
    {
        OpenDocumentFixture::SetUp();
        frame->resize(1000, 600);
    }

    FormatBar &format() const { return frame->formatBar(); }
    ToolBar &tools() const { return frame->toolBar(); }
    // buttonRect is given in twips. It is turned into pixels so it can serve both as a mouse
    // position and as a region of a grabbed image.
    static QRect place(const ButtonBar &bar, int index) { return bar.buttonRect(index).toPixels(); }
    static QImage shot(ButtonBar &bar) { return bar.grab().toImage(); }

    void clickFormat(int index) { QTest::mouseClick(&format(), Qt::LeftButton, {}, place(format(), index).center()); }

    // Checked indices are collected in ascending order, so a test can compare them against a fixed
    // list.
    QList<int> checkedFormatButtons() const
    {
        QList<int> checked;
        for (int i = 0; i < format().buttonCount(); ++i) {
            if (format().formatChecked(i))
                checked << i;
        }
        return checked;
    }
};

TEST_F(ButtonBarsTest, TheLoadLaysBothBarsOutFromTheBuiltInPictures)
{
    // A rect reads as left, top, width and height in twips. Tool buttons sit at top 75, and index
    // 2 is a 75-wide arrow.
    EXPECT_EQ(tools().buttonRect(0), (qel::TwipsRect {150, 75, 300, 300}));
    EXPECT_EQ(tools().buttonRect(2), (qel::TwipsRect {855, 75, 75, 300}));
    EXPECT_EQ(tools().buttonRect(14).left, 5010);
    // Format buttons sit at top 60, and index 5 is 135 wide, the width given to a place that is
    // neither a button nor an arrow.
    EXPECT_EQ(format().buttonRect(0), (qel::TwipsRect {5205, 60, 300, 300}));
    EXPECT_EQ(format().buttonRect(5), (qel::TwipsRect {6630, 60, 135, 300}));
    EXPECT_EQ(format().buttonRect(15).left, 9210);
    EXPECT_EQ(tools().height(), qel::twipsToPixels(ToolBarHeight));
    EXPECT_EQ(format().height(), qel::twipsToPixels(FormatBarHeight));
}

TEST_F(ButtonBarsTest, HoverPressAndReleaseDrawTheirFramesRoundTheButton)
{
    const QRect bold = place(format(), FormatButton::Bold);
    const QImage resting = shot(format());
    EXPECT_TRUE(ringIs(resting, bold, colour(BarBackColor)));

    sendMouse(&format(), QEvent::MouseMove, bold.center());
    const QImage hover = shot(format());
    EXPECT_TRUE(ringIs(hover, bold, colour(HoverLook.border)));
    // the fill shows where the picture is transparent
    EXPECT_GT(count(hover, bold, colour(HoverLook.fill)), 20);

    // any button presses; the right one runs nothing on release
    sendMouse(&format(), QEvent::MouseButtonPress, bold.center(), Qt::RightButton);
    const QImage pressed = shot(format());
    EXPECT_TRUE(ringIs(pressed, bold, colour(PressedLook.border)));
    // The pressed fill is counted in the rect shifted by one pixel, matching the picture sinking
    // one pixel right and down.
    EXPECT_GT(count(pressed, bold.translated(1, 1), colour(PressedLook.fill)), 20);
    // the picture sinks a pixel right and down
    const QImage picture = builtInPicture(barButtons(BarKind::Format)[FormatButton::Bold]).toImage();
    int opaque = 0;
    // Every fully opaque pixel of the built-in Bold picture must appear one pixel right and down
    // in the pressed shot. ASSERT_EQ stops at the first pixel that does not match.
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixelColor(x, y).alpha() < 255)
                continue;
            ++opaque;
            ASSERT_EQ(pressed.pixelColor(bold.left() + x + 1, bold.top() + y + 1), picture.pixelColor(x, y));
        }
    }
    // More than 10 opaque pixels shows that the loop above really compared something.
    EXPECT_GT(opaque, 10);

    sendMouse(&format(), QEvent::MouseButtonRelease, bold.center(), Qt::RightButton);
    // A right-button release ends the frame and runs nothing. Bold's rect keeps its left of 5205,
    // and its ring returns to the bar's background colour.
    EXPECT_FALSE(format().frameShown());
    EXPECT_EQ(format().buttonRect(FormatButton::Bold).left, 5205);
    EXPECT_TRUE(ringIs(shot(format()), bold, colour(BarBackColor)));
}

TEST_F(ButtonBarsTest, ACheckedButtonShowsItsWhiteFrameAndNoHoverFrameButStillItsPressedOne)
{
    const QRect italic = place(format(), FormatButton::Italic);
    format().CheckBoxFormat(FormatButton::Italic, true);
    const QImage checked = shot(format());
    EXPECT_TRUE(ringIs(checked, italic, colour(CheckedLook.border)));
    EXPECT_GT(count(checked, italic, colour(CheckedLook.fill)), 20);

    // Hovering a checked button raises no hover frame, so its ring keeps the checked border.
    sendMouse(&format(), QEvent::MouseMove, italic.center());
    EXPECT_FALSE(format().frameShown());
    EXPECT_TRUE(ringIs(shot(format()), italic, colour(CheckedLook.border)));

    sendMouse(&format(), QEvent::MouseButtonPress, italic.center(), Qt::RightButton);
    EXPECT_TRUE(ringIs(shot(format()), italic, colour(PressedLook.border)));
    sendMouse(&format(), QEvent::MouseButtonRelease, italic.center(), Qt::RightButton);

    // Unchecking returns the ring to the background, which shows that the checked look came only
    // from the check.
    format().CheckBoxFormat(FormatButton::Italic, false);
    EXPECT_TRUE(ringIs(shot(format()), italic, colour(BarBackColor)));
}

TEST_F(ButtonBarsTest, TheBarsGroundAndTheDocumentEndTheHoverFrames)
{
    // Index 3 is Save in the tool bar's order.
    const QRect save = place(tools(), 3);
    sendMouse(&tools(), QEvent::MouseMove, save.center());
    EXPECT_TRUE(tools().frameShown());
    sendMouse(&format(), QEvent::MouseMove, place(format(), FormatButton::Center).center());
    // Hovering the format bar does not end the tool bar's frame; both frames are shown at once.
    EXPECT_TRUE(format().frameShown());
    // the format bar's ground, left of its buttons, ends both
    sendMouse(&format(), QEvent::MouseMove, QPoint(2, 2));
    EXPECT_FALSE(tools().frameShown());
    EXPECT_FALSE(format().frameShown());

    sendMouse(&tools(), QEvent::MouseMove, save.center());
    // A move over the document's viewport also ends the tool bar's hover frame.
    sendMouse(active()->rtfText->viewport(), QEvent::MouseMove, QPoint(20, 20));
    EXPECT_FALSE(tools().frameShown());

    // leaving the bar ends its hover frame, but not the frame of a button that is held down
    const QPoint center = place(format(), FormatButton::Center).center();
    sendMouse(&format(), QEvent::MouseMove, center);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&format(), &leave);
    EXPECT_FALSE(format().frameShown());
    sendMouse(&format(), QEvent::MouseButtonPress, center);
    QApplication::sendEvent(&format(), &leave);
    EXPECT_TRUE(format().frameShown());
    sendMouse(&format(), QEvent::MouseButtonRelease, center);
    EXPECT_FALSE(format().frameShown());
}

TEST_F(ButtonBarsTest, StyleButtonsNegateTheSelectionAndTheCurrentQuickFontsFlag)
{
    // The selection of 0 to 4 covers "bold", which is fully bold. flag records the current
    // QuickFont's bold setting so the test can check it is negated and then restored.
    box->SetTextRTF(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 {\\b bold} plain\\par}"));
    box->SetSelStart(0);
    box->SetSelLength(4);
    ASSERT_EQ(box->SelBold(), std::optional<bool>(true));
    const bool flag = format().currentQuickFont().bold;

    clickFormat(FormatButton::Bold);
    EXPECT_EQ(box->SelBold(), std::optional<bool>(false));
    EXPECT_FALSE(format().formatChecked(FormatButton::Bold));
    EXPECT_EQ(format().currentQuickFont().bold, !flag);

    clickFormat(FormatButton::Bold);
    EXPECT_EQ(box->SelBold(), std::optional<bool>(true));
    EXPECT_TRUE(format().formatChecked(FormatButton::Bold));
    EXPECT_EQ(format().currentQuickFont().bold, flag);

    // a selection that is partly bold becomes bold as a whole
    box->SetSelStart(0);
    // Nine characters run from "bold" into "plain", so SelBold is nullopt and one click makes the
    // whole selection bold.
    box->SetSelLength(9);
    ASSERT_EQ(box->SelBold(), std::nullopt);
    clickFormat(FormatButton::Bold);
    EXPECT_EQ(box->SelBold(), std::optional<bool>(true));
    EXPECT_TRUE(format().formatChecked(FormatButton::Bold));

    const std::pair<int, std::function<std::optional<bool>()>> others[] = {
        {FormatButton::Italic, [this] { return box->SelItalic(); }},
        {FormatButton::Underline, [this] { return box->SelUnderline(); }},
        {FormatButton::StrikeThru, [this] { return box->SelStrikeThru(); }},
    };
    // The selection is still the nine characters just made bold, and none of them is italic,
    // underlined or struck through, so each of these buttons turns its style on.
    for (const auto &[index, read] : others) {
        SCOPED_TRACE(index);
        ASSERT_EQ(read(), std::optional<bool>(false));
        clickFormat(index);
        EXPECT_EQ(read(), std::optional<bool>(true));
        EXPECT_TRUE(format().formatChecked(index));
    }
}

TEST_F(ButtonBarsTest, EveryClickShowsTheSelectionsAlignment)
{
    // The first paragraph is centred and the second is not. SelStart(2) puts the caret in the
    // first paragraph.
    box->SetTextRTF(QStringLiteral("{\\rtf1\\pard\\qc centred\\par\\pard second\\par}"));
    box->SetSelStart(2);
    const std::pair<int, int> cases[] = {
        {FormatButton::Bold, FormatButton::Center},
        {FormatButton::AlignRight, FormatButton::AlignRight},
        {FormatButton::AlignLeft, FormatButton::AlignLeft},
        {FormatButton::Justify, FormatButton::Justify},
        {FormatButton::Center, FormatButton::Center},
    };
    // After every click exactly one alignment button is checked. Bold leaves the paragraph's
    // Center shown, and each alignment button shows itself. The range test relies on AlignLeft
    // through Justify being consecutive indices.
    for (const auto &[clicked, shown] : cases) {
        SCOPED_TRACE(clicked);
        clickFormat(clicked);
        QList<int> alignment;
        for (const int index : checkedFormatButtons()) {
            if (index >= FormatButton::AlignLeft && index <= FormatButton::Justify)
                alignment << index;
        }
        EXPECT_EQ(alignment, QList<int>({shown}));
    }
    // The last click was Center, so the paragraph ends up centred.
    EXPECT_EQ(box->paraFormat(qel::Pfm::Alignment).wAlignment, qel::Pfa::Center);
}

TEST_F(ButtonBarsTest, BulletsOverAPartlyListedSelectionOnlyClearTheCheck)
{
    box->SetTextRTF(QStringLiteral("{\\rtf1\\pard one\\par\\pard two\\par}"));
    box->SetSelStart(0);
    // With the caret at 0, Bullets lists only the first paragraph.
    clickFormat(FormatButton::Bullets);
    EXPECT_EQ(box->SelBullet(), std::optional<bool>(true));
    EXPECT_TRUE(format().formatChecked(FormatButton::Bullets));

    box->SetSelStart(0);
    // Six characters span "one", its paragraph end and the start of "two", so SelBullet is
    // nullopt. The click then only clears the check and leaves the RTF unchanged.
    box->SetSelLength(6);
    ASSERT_EQ(box->SelBullet(), std::nullopt);
    const QString before = box->TextRTF();
    clickFormat(FormatButton::Bullets);
    EXPECT_FALSE(format().formatChecked(FormatButton::Bullets));
    EXPECT_EQ(box->TextRTF(), before);
}

TEST_F(ButtonBarsTest, WithoutADocumentAFormatButtonOnlySaysSo)
{
    // Every document window is closed, so the format bar has no box to act on.
    for (QMdiSubWindow *window : frame->documents().subWindowList())
        ASSERT_TRUE(window->close());
    const auto flags = format().quickFonts();
    clickFormat(FormatButton::Bold);
    EXPECT_EQ(frame->lblSimple(), QStringLiteral("Could not complete your request because there are no windows open."));
    // The QuickFont flags stay unchanged when there is no document to format.
    EXPECT_EQ(format().quickFonts(), flags);
}

TEST_F(ButtonBarsTest, ADoubleClickRunsAToolButtonTwiceAndAFormatButtonOnce)
{
    // The sequence is a whole click, then a double-click, then a release, so the bar sees a second
    // press before the final release.
    const auto doubleClick = [](ButtonBar &bar, const QPoint &at) {
        QTest::mouseClick(&bar, Qt::LeftButton, {}, at);
        QTest::mouseDClick(&bar, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, at);
    };
    const qsizetype windows = frame->documentWindows().size();
    doubleClick(tools(), place(tools(), ToolIndex::New).center());
    // Two new windows show that the double click ran New twice.
    EXPECT_EQ(frame->documentWindows().size(), windows + 2);

    // box is reset to the text box of the active window before the format part runs.
    box = active()->rtfText;
    box->SetText(QStringLiteral("word"));
    box->SetSelStart(0);
    box->SetSelLength(4);
    doubleClick(format(), place(format(), FormatButton::Bold).center());
    // Bold is on after the double click. Had it run twice it would have toggled back off.
    EXPECT_EQ(box->SelBold(), std::optional<bool>(true));
    EXPECT_FALSE(format().frameShown());
}

TEST_F(ButtonBarsTest, TheRightButtonOnTheFormatBarsGroundPopsUpTheViewMenu)
{
    QList<QMenu *> popped;
    // The popup hook is replaced so that menus are recorded rather than shown.
    format().popupMenu = [&popped](QMenu *menu, const QPoint &) { popped << menu; };
    QTest::mouseClick(&format(), Qt::RightButton, {}, place(format(), FormatButton::Bold).center());
    EXPECT_TRUE(popped.isEmpty());
    // A right click on a button pops up nothing and leaves the selection as it was.
    EXPECT_EQ(box->SelBold(), std::optional<bool>(false));
    // a separator takes no mouse: it is ground
    QTest::mouseClick(&format(), Qt::RightButton, {}, place(format(), 5).center());
    QTest::mouseClick(&format(), Qt::RightButton, {}, QPoint(format().width() - 3, 5));
    // The separator and the ground near the right edge each pop up mnuView once, which gives two
    // entries.
    EXPECT_EQ(popped,
        QList<QMenu *>(
            {frame->menus().menu(QStringLiteral("mnuView")), frame->menus().menu(QStringLiteral("mnuView"))}));
}

TEST_F(ButtonBarsTest, ToolButtonsRunTheirMenuItems)
{
    // With accept set to false the print dialog is cancelled, so the test counts only its run.
    // Indices 4, 1 and 14 are Print, Open and Insert Symbol.
    printDialog.accept = false;
    QTest::mouseClick(&tools(), Qt::LeftButton, {}, place(tools(), 4).center());
    EXPECT_EQ(printDialog.runs, 1);
    QTest::mouseClick(&tools(), Qt::LeftButton, {}, place(tools(), 1).center());
    EXPECT_EQ(fileDialogs.asked.size(), 1u);
    QTest::mouseClick(&tools(), Qt::LeftButton, {}, place(tools(), 14).center());
    EXPECT_NE(frame->findChild<QWidget *>(QStringLiteral("frmCharacters")), nullptr);
}

TEST_F(ButtonBarsTest, TheFindButtonIsCheckedWhileTheFindPanelShows)
{
    QWidget *panel = frame->findChild<QWidget *>(QStringLiteral("pctFindReplace"));
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(tools().IsToolIconChecked(ToolIndex::Find));
    const QRect find = place(tools(), ToolIndex::Find);
    QTest::mouseClick(&tools(), Qt::LeftButton, {}, find.center());
    EXPECT_FALSE(panel->isHidden());
    EXPECT_TRUE(tools().IsToolIconChecked(ToolIndex::Find));
    EXPECT_TRUE(ringIs(shot(tools()), find, colour(CheckedLook.border)));

    // A second click hides the panel and clears the check again.
    QTest::mouseClick(&tools(), Qt::LeftButton, {}, find.center());
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(tools().IsToolIconChecked(ToolIndex::Find));
}

// ---- icon sets ----

class IconSetTest : public ButtonBarsTest
{
protected:
    static QString shipped(const QString &name)
    {
        return QStringLiteral(QEL_SOURCE_DIR "/data/penwhistle/iconsets/Classic/") + name;
    }

    // The tool bar's pictures come first and then the format bar's. A format button i is therefore
    // at tools().buttonCount() + i, as the Bold index below uses.
    QList<QImage> pictures() const
    {
        QList<QImage> all;
        for (const ButtonBar *bar : {static_cast<ButtonBar *>(&tools()), static_cast<ButtonBar *>(&format())}) {
            for (int i = 0; i < bar->buttonCount(); ++i)
                all << bar->picture(i).toImage();
        }
        return all;
    }

    // Logging is turned on so the reload's picture loads appear in the log. DoToolbars then
    // rebuilds the bars from the IconDir and IconExt just stored.
    void chooseIconSet(const QString &folder, const QString &extension)
    {
        core->prefs().set(QStringLiteral("IconDir"), folder);
        core->prefs().set(QStringLiteral("IconExt"), extension);
        core->g.bLoggingEnabled = true;
        frame->DoToolbars(false);
    }
};

TEST_F(IconSetTest, AFolderWithOnlyTheBoldPictureChangesBoldAlone)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("OnlyBold")));
    // the name is found without regard to case
    ASSERT_TRUE(QFile::copy(shipped(QStringLiteral("bold.gif")), folder.filePath(QStringLiteral("OnlyBold/Bold.gif"))));
    const QList<QImage> before = pictures();
    chooseIconSet(QStringLiteral("OnlyBold"), QStringLiteral("GIF"));
    const QList<QImage> after = pictures();
    ASSERT_EQ(after.size(), before.size());
    const int bold = tools().buttonCount() + FormatButton::Bold;
    // The only picture that may differ is Bold's, and it must equal the shipped file converted to
    // the bar's image format.
    for (int i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        if (i == bold)
            EXPECT_EQ(after[i], QImage(shipped(QStringLiteral("bold.gif"))).convertToFormat(after[i].format()));
        else
            EXPECT_EQ(after[i], before[i]);
    }
    EXPECT_TRUE(core->log().strLog().contains(QStringLiteral("tbicons (0)")));

    // back to the program's own set: the pictures stay until the next start, and no load is logged
    chooseIconSet(QStringLiteral("[Default]"), QStringLiteral("gif"));
    EXPECT_EQ(pictures(), after);
    EXPECT_EQ(core->log().strLog().count(QStringLiteral("tbicons")), 1);
}

TEST_F(IconSetTest, AMissingFolderChangesNothingAndSaysNothing)
{
    const QList<QImage> before = pictures();
    // Choosing a folder that does not exist must leave every picture as it was and show nothing to
    // the user.
    chooseIconSet(QStringLiteral("Gone"), QStringLiteral("gif"));
    EXPECT_EQ(pictures(), before);
    EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(IconSetTest, APictureThatCannotBeReadKeepsItsButtonAndIsLogged)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Broken")));
    QFile broken(folder.filePath(QStringLiteral("Broken/save.gif")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The file begins like a GIF but holds no picture, so reading it fails.
    broken.write("GIF89a not a picture");
    broken.close();
    const QList<QImage> before = pictures();
    chooseIconSet(QStringLiteral("Broken"), QStringLiteral("gif"));
    EXPECT_EQ(pictures(), before);
    // The failed read is logged with the code the test expects, while every button keeps its old
    // picture.
    EXPECT_TRUE(core->log().strLog().contains(QStringLiteral("tbicons (481)")));
}

TEST_F(IconSetTest, ChoosingTheShippedSetInPreferencesChangesEveryButtonPicture)
{
    const QDir set(QStringLiteral(QEL_SOURCE_DIR "/data/penwhistle/iconsets/Classic"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Classic")));
    // Hidden files are copied too, so the copy holds everything in the shipped folder.
    for (const QString &name : set.entryList(QDir::Files | QDir::Hidden))
        ASSERT_TRUE(QFile::copy(set.filePath(name), folder.filePath(QStringLiteral("Classic/") + name)));

    const QList<QImage> before = pictures();
    ASSERT_TRUE(frame->menus().runItem(QStringLiteral("mnuEditPreferences")));
    auto *prefs = frame->findChild<frmPrefs *>();
    ASSERT_NE(prefs, nullptr);
    const int classic = prefs->cboIconDir->findText(QStringLiteral("Classic"));
    // A result above 0 excludes both -1, which means not found, and the list's first entry.
    ASSERT_GT(classic, 0);
    prefs->cboIconDir->setCurrentIndex(classic);
    prefs->cboIconDir_Click();
    EXPECT_EQ(prefs->lblIconset->text(), QStringLiteral("Classic"));
    prefs->cmdDone_Click();

    const QList<QImage> after = pictures();
    int changed = 0;
    for (int i = 0; i < after.size(); ++i)
        changed += after[i] != before[i] ? 1 : 0;
    // 24 of the 31 pictures change (15 on the tool bar and 16 on the format bar); the rest stay as
    // they were.
    EXPECT_EQ(changed, 24);
}
