/*
 * Drives a vbButton through its property interface and checks stored values, persistence, change
 * notices, cursors and painted pixels. Buttons come from the vbButtonTest fixture. Some are
 * constructed on m_site and given InitProperties; others are built by makeButton from a
 * PropertyBag, optionally with a size. Several tests set m_site.userMode to false to reach
 * design-mode behaviour, or clear m_site.under before a timer tick. hover sends a mouse move so
 * that, after pointerOver, the button paints its hot pass.
 */
#include "controls/vbButton/vbButtonCursor.h"
#include "platform/hook/WindowSubclass.h"
#include "tests/controls/vbButton/vbButtonFixture.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qel;
using namespace qel::test;

namespace {

// The button face colour from the fixture's system colour table; both back colours default to it.
const OleColor SystemButtonFace = rgb(212, 208, 200);

// WriteProperties must write exactly these keys in this order, defaults included.
const QStringList AllKeys {"BTYPE", "TX", "ENAB", "FONT", "COLTYPE", "FOCUSR", "BCOL", "BCOLO", "FCOL", "FCOLO", "MCOL",
    "MPTR", "MICON", "PICN", "PICH", "UMCOL", "SOFT", "PICPOS", "NGREY", "FX", "HAND", "CHECK", "VALUE"};

void hover(vbButton *button)
{
    // A move with no buttons held, at (5, 6), which lies inside every button size used here. Both
    // the local and the global position are given.
    QMouseEvent event(QEvent::MouseMove, QPointF(5, 6), button->mapToGlobal(QPointF(5, 6)), Qt::NoButton, Qt::NoButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(button, &event);
}

} // namespace

using vbButtonProperties = vbButtonTest;

TEST_F(vbButtonProperties, ANewInstanceTakesTheContainersNameFontAndTheSystemColours)
{
    vbButton button(m_site);
    // The default size already holds before InitProperties runs.
    EXPECT_EQ(button.size(), QSize(87, 32));
    button.InitProperties();
    // InitProperties names the caption after the control, whereas an empty bag read through
    // makeButton gives an empty caption.
    EXPECT_EQ(button.Caption(), QStringLiteral("vbButton1"));
    EXPECT_EQ(button.Font(), QApplication::font());
    EXPECT_EQ(button.ButtonType(), 2);
    EXPECT_EQ(button.ColorScheme(), 1);
    EXPECT_EQ(button.MaskColor(), 0xC0C0C0u);
    EXPECT_EQ(button.BackColor(), SystemButtonFace);
    EXPECT_EQ(button.BackOver(), button.BackColor());
    EXPECT_EQ(button.ForeColor(), 0u);
    EXPECT_EQ(button.ForeOver(), button.ForeColor());
    EXPECT_TRUE(button.Enabled());
    EXPECT_TRUE(button.ShowFocusRect());
    EXPECT_TRUE(button.UseMaskColor());
    EXPECT_FALSE(button.SoftBevel() || button.UseGreyscale() || button.HandPointer() || button.CheckBoxBehaviour()
        || button.Value());
    EXPECT_EQ(button.PicturePosition() + button.SpecialEffect() + button.MousePointer(), 0);
    EXPECT_FALSE(button.PictureNormal() || button.PictureOver() || button.MouseIcon());
    EXPECT_EQ(vbButton::Version(), QStringLiteral("2.0.6"));
}

TEST_F(vbButtonProperties, MissingKeysReadTheirDefaults)
{
    // An empty bag: every getter must read its default.
    auto button = makeButton({});
    EXPECT_EQ(button->ButtonType(), 2);
    EXPECT_EQ(button->Caption(), QString());
    EXPECT_TRUE(button->Enabled());
    EXPECT_EQ(button->ColorScheme(), 1);
    EXPECT_TRUE(button->ShowFocusRect());
    EXPECT_EQ(button->BackColor(), SystemButtonFace);
    EXPECT_EQ(button->BackOver(), SystemButtonFace);
    EXPECT_EQ(button->ForeColor(), 0u);
    EXPECT_EQ(button->ForeOver(), 0u);
    EXPECT_EQ(button->MaskColor(), 0xC0C0C0u);
    EXPECT_EQ(button->MousePointer(), 0);
    EXPECT_FALSE(button->MouseIcon() || button->PictureNormal() || button->PictureOver());
    EXPECT_TRUE(button->UseMaskColor());
    EXPECT_FALSE(button->SoftBevel() || button->UseGreyscale() || button->HandPointer() || button->CheckBoxBehaviour()
        || button->Value());
    EXPECT_EQ(button->PicturePosition(), 0);
    EXPECT_EQ(button->SpecialEffect(), 0);
}

TEST_F(vbButtonProperties, AStoredSetWithoutTheHotColoursTakesTheNormalOnes)
{
    // Without BCOLO and FCOLO, the hot colours copy BCOL and FCOL; a stored BCOLO is kept as
    // given.
    auto button = makeButton({{"BCOL", 0x112233}, {"FCOL", 0x445566}});
    EXPECT_EQ(button->BackOver(), 0x112233u);
    EXPECT_EQ(button->ForeOver(), 0x445566u);
    auto both = makeButton({{"BCOL", 0x112233}, {"BCOLO", 0x0000FF}});
    EXPECT_EQ(both->BackOver(), 0x0000FFu);
}

TEST_F(vbButtonProperties, SavingWritesAllKeysInOrderAndReadsBackTheSame)
{
    const Picture picture = solidPicture({5, 3}, 0x0000FF);
    // The bag leaves out FONT, MICON, HAND and PICH, yet the written bag still holds every key.
    // PICH is present but holds no value, because no hot picture was set.
    PropertyBag stored {{"BTYPE", 9}, {"TX", "&Go"}, {"ENAB", false}, {"COLTYPE", 2}, {"FOCUSR", false},
        {"BCOL", 0x112233}, {"BCOLO", 0x223344}, {"FCOL", 0x334455}, {"FCOLO", 0x445566}, {"MCOL", 0x00FF00},
        {"MPTR", 2}, {"PICN", QVariant::fromValue(picture)}, {"UMCOL", false}, {"SOFT", true}, {"PICPOS", 3},
        {"NGREY", true}, {"FX", 2}, {"CHECK", true}, {"VALUE", true}};
    auto button = makeButton(stored);
    PropertyBag written;
    button->WriteProperties(written);
    EXPECT_EQ(written.keys(), AllKeys);
    EXPECT_EQ(written.ReadProperty("TX").toString(), QStringLiteral("&Go"));
    EXPECT_EQ(written.ReadProperty("PICN").value<Picture>(), picture);
    EXPECT_FALSE(written.ReadProperty("PICH").isValid());

    // Reading the written bag and writing it again must give the same entries, so nothing drifts
    // across a save and load. ENAB false also disables the widget itself.
    auto again = makeButton(written);
    PropertyBag rewritten;
    again->WriteProperties(rewritten);
    EXPECT_EQ(rewritten.entries(), written.entries());
    EXPECT_EQ(again->MousePointer(), 2);
    EXPECT_EQ(again->SpecialEffect(), 2);
    EXPECT_FALSE(again->Enabled());
    EXPECT_FALSE(again->isEnabled());
}

TEST_F(vbButtonProperties, AnUnchangedNewInstanceStillWritesEveryKey)
{
    vbButton button(m_site);
    button.InitProperties();
    PropertyBag written;
    button.WriteProperties(written);
    EXPECT_EQ(written.keys(), AllKeys);
}

TEST_F(vbButtonProperties, FlagsReadFromTextAsStoredFormsHoldThem)
{
    // Stored text converts to flags: "False" is false, and both "-1" and "True" are true.
    auto button = makeButton({{"ENAB", "False"}, {"SOFT", "-1"}, {"CHECK", "True"}});
    EXPECT_FALSE(button->Enabled());
    EXPECT_TRUE(button->SoftBevel());
    EXPECT_TRUE(button->CheckBoxBehaviour());
}

TEST_F(vbButtonProperties, EveryPropertyWriteNoticesItsKeyAndFontAttributesDoNot)
{
    auto button = makeButton({});
    QStringList notices;
    QObject::connect(
        button.get(), &vbButton::PropertyChanged, button.get(), [&notices](const QString &key) { notices << key; });
    const Picture picture = solidPicture({4, 4}, 0xFF);
    // Notices arrive in setter order, one per write, even where the value is unchanged, as
    // SetEnabled(true) and SetFont with the same font show. SetHandPointer sends only HAND,
    // although it also changes the pointer and the icon.
    button->SetBackColor(1);
    button->SetBackOver(2);
    button->SetForeColor(3);
    button->SetForeOver(4);
    button->SetMaskColor(5);
    button->SetButtonType(3);
    button->SetCaption(QStringLiteral("x"));
    button->SetEnabled(true);
    button->SetFont(button->Font());
    button->SetColorScheme(3);
    button->SetShowFocusRect(false);
    button->SetMousePointer(2);
    button->SetMouseIcon(picture);
    button->SetHandPointer(true);
    button->SetSoftBevel(true);
    button->SetPictureNormal(picture);
    button->SetPictureOver(picture);
    button->SetPicturePosition(1);
    button->SetUseMaskColor(false);
    button->SetUseGreyscale(true);
    button->SetSpecialEffect(1);
    button->SetCheckBoxBehaviour(true);
    button->SetValue(true);
    EXPECT_EQ(notices,
        (QStringList {"BCOL", "BCOLO", "FCOL", "FCOLO", "MCOL", "BTYPE", "TX", "ENAB", "FONT", "COLTYPE", "FOCUSR",
            "MPTR", "MICON", "HAND", "SOFT", "PICN", "PICH", "PICPOS", "UMCOL", "NGREY", "FX", "CHECK", "VALUE"}));
    // The font attribute setters change the font without sending any notice.
    notices.clear();
    button->SetFontBold(true);
    button->SetFontItalic(true);
    button->SetFontUnderline(true);
    button->SetFontSize(14);
    button->SetFontName(QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_TRUE(button->FontBold() && button->FontItalic() && button->FontUnderline());
    EXPECT_EQ(button->FontSize(), 14);
}

TEST_F(vbButtonProperties, ThePicturePositionNoticeComesBeforeItsRedraw)
{
    auto button = makeButton({{"TX", "Go"}, {"PICN", QVariant::fromValue(solidPicture({6, 6}, 0xFF))}}, 80, 30);
    const QImage before = button->canvas().Image();
    QImage atNotice;
    // The slot copies the canvas as it stands at the moment of the notice.
    QObject::connect(button.get(), &vbButton::PropertyChanged, button.get(),
        [&](const QString &) { atNotice = button->canvas().Image(); });
    button->SetPicturePosition(PicturePlacement::Right);
    // At the PICPOS notice the canvas was still unchanged, so the notice comes before the repaint
    // that moves the picture.
    EXPECT_EQ(atNotice, before);
    EXPECT_NE(button->canvas().Image(), before);
    button->SetSpecialEffect(3);
    // After SetSpecialEffect(3), the image caught at its notice must equal the one left
    // afterwards.
    EXPECT_EQ(atNotice, button->canvas().Image());
}

TEST_F(vbButtonProperties, ColourWritesInDesignModeAlsoSetTheHotColours)
{
    auto button = makeButton({});
    // With the fixture's user mode on, colour writes leave the hot colours at their defaults. In
    // design mode, each write also sets the matching hot colour.
    button->SetBackColor(0x123456);
    button->SetForeColor(0x654321);
    EXPECT_EQ(button->BackOver(), SystemButtonFace);
    EXPECT_EQ(button->ForeOver(), 0u);
    m_site.userMode = false;
    button->SetBackColor(0x0000FF);
    button->SetForeColor(0x00FF00);
    EXPECT_EQ(button->BackOver(), 0x0000FFu);
    EXPECT_EQ(button->ForeOver(), 0x00FF00u);
}

TEST_F(vbButtonProperties, LookFiveChosenInDesignModeMakesTheFontBold)
{
    auto button = makeButton({});
    // In user mode, look 5 leaves the font alone. In design mode only look 5 turns bold on; look 4
    // does not.
    button->SetButtonType(5);
    EXPECT_FALSE(button->FontBold());
    m_site.userMode = false;
    button->SetButtonType(4);
    EXPECT_FALSE(button->FontBold());
    button->SetButtonType(5);
    EXPECT_TRUE(button->FontBold());
}

TEST_F(vbButtonProperties, FontSizeReadsRoundedHalvesToEven)
{
    auto button = makeButton({});
    // Point sizes read back rounded half to even: 8.5 gives 8, 9.5 gives 10 and 10.25 gives 10.
    for (const auto &[size, read] : {std::pair {8.5, 8}, {9.5, 10}, {10.25, 10}}) {
        QFont font = button->Font();
        font.setPointSizeF(size);
        button->SetFont(font);
        EXPECT_EQ(button->FontSize(), read) << size;
    }
    // After a size of 0, the size still reads 10, the value left by the last font set.
    button->SetFontSize(0);
    EXPECT_EQ(button->FontSize(), 10);
}

TEST_F(vbButtonProperties, TheHandPointerIsTheCustomPointerWithItsHotSpot)
{
    auto button = makeButton({});
    // The hand pointer sets mouse pointer 99 and a 32 by 32 icon, applied as a bitmap cursor with
    // its hot spot at (5, 0). Turning it off sets pointer 1, clears the icon and restores the
    // arrow.
    button->SetHandPointer(true);
    EXPECT_EQ(button->MousePointer(), 99);
    ASSERT_TRUE(button->MouseIcon());
    EXPECT_EQ(button->MouseIcon()->naturalSize(), QSize(32, 32));
    EXPECT_EQ(button->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(button->cursor().hotSpot(), QPoint(5, 0));
    button->SetHandPointer(false);
    EXPECT_EQ(button->MousePointer(), 1);
    EXPECT_FALSE(button->MouseIcon());
    EXPECT_EQ(button->cursor().shape(), Qt::ArrowCursor);
    // Pointer values map to cursor shapes: 3 gives the I-beam here, and 2 gives the cross in the
    // next test.
    button->SetMousePointer(3);
    EXPECT_EQ(button->cursor().shape(), Qt::IBeamCursor);
}

TEST_F(vbButtonProperties, LoadingKeepsTheStoredPointerUnlessTheHandIsOnAndNoticesNothing)
{
    vbButton button(m_site);
    QStringList notices;
    QObject::connect(&button, &vbButton::PropertyChanged, &button, [&notices](const QString &k) { notices << k; });
    // Reading properties sends no notices. The stored MPTR is used as read, unless HAND is true,
    // which replaces it with 99 and the hand cursor.
    button.ReadProperties({{"MPTR", 2}});
    EXPECT_EQ(button.MousePointer(), 2);
    EXPECT_EQ(button.cursor().shape(), Qt::CrossCursor);
    button.ReadProperties({{"MPTR", 2}, {"HAND", true}});
    EXPECT_EQ(button.MousePointer(), 99);
    EXPECT_EQ(button.cursor().hotSpot(), QPoint(5, 0));
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(vbButtonProperties, DisableRefreshHoldsDrawingUntilRefresh)
{
    auto button = makeButton({{"COLTYPE", 3}, {"BTYPE", 10}});
    const QImage before = button->canvas().Image();
    // While refresh is disabled, setters update the values but the canvas keeps its old image.
    // Refresh turns drawing back on and repaints the whole face in the new back colour.
    button->DisableRefresh();
    button->SetColorScheme(2);
    button->SetBackColor(0x0000FF);
    EXPECT_EQ(button->BackColor(), 0x0000FFu);
    EXPECT_EQ(button->canvas().Image(), before);
    button->Refresh();
    EXPECT_TRUE(button->drawingEnabled());
    ExpectPixels(button->canvas(), {{0, 0, 0x0000FF}, {20, 10, 0x0000FF}});
}

TEST_F(vbButtonProperties, AHotPictureWrittenWhileColdShowsAtTheNextHotPass)
{
    const Picture normal = solidPicture({4, 4}, 0x0000FF);
    const Picture over = solidPicture({4, 4}, 0xFF0000);
    auto button = makeButton({{"BTYPE", 10}, {"PICN", QVariant::fromValue(normal)}});
    const QPoint at = button->picturePosition();
    const QImage before = button->canvas().Image();
    // Writing the hot picture while the button is cold leaves the canvas unchanged. Only the hot
    // pass, entered through pointerOver and hover, draws it at the picture position.
    button->SetPictureOver(over);
    EXPECT_EQ(button->canvas().Image(), before);
    pointerOver(button.get());
    hover(button.get());
    ExpectPixels(button->canvas(), {{at.x(), at.y(), 0xFF0000}});
}

TEST_F(vbButtonProperties, UnderTheOwnSchemeAHotButtonIsDrawnFromBackOver)
{
    // Look 8 under scheme 2, with different BCOL and BCOLO, so the hot face can be told from the
    // cold one.
    auto button = makeButton({{"BTYPE", 8}, {"COLTYPE", 2}, {"BCOL", 0x808080}, {"BCOLO", 0x204080}});
    pointerOver(button.get());
    hover(button.get());
    ASSERT_TRUE(button->isHot());
    // face and the hot bevel's highlight S(BackOver, 47) both follow BackOver
    ExpectPixels(button->canvas(), {{20, 10, 0x204080}, {0, 10, ShiftColor(0x204080, 47, false, false)}});
    // The palette itself stays built from BackColor; only the hot drawing uses BackOver.
    EXPECT_EQ(button->palette().face, 0x808080u);
    // With nothing under the pointer, a tick of the over timer ends the hot pass and the face
    // returns to BackColor.
    m_site.under = nullptr;
    button->OverTimer_Timer();
    ExpectPixels(button->canvas(), {{20, 10, 0x808080}});

    // Under the default system scheme neither back colour is used, so even the hot face shows the
    // system button face.
    auto system = makeButton({{"BTYPE", 8}, {"BCOL", 0x808080}, {"BCOLO", 0x204080}});
    pointerOver(system.get());
    hover(system.get());
    ExpectPixels(system->canvas(), {{20, 10, SystemButtonFace}});
}

TEST_F(vbButtonProperties, ACheckedCheckBoxIsDrawnDownOnEveryPass)
{
    // A checked check box with value true reads lastState 2, and the fixed scheme's grey 0x808080
    // shows on its left edge.
    auto button = makeButton({{"BTYPE", 7}, {"COLTYPE", 3}, {"CHECK", true}, {"VALUE", true}});
    EXPECT_EQ(button->lastState(), 2);
    ExpectPixels(button->canvas(), {{0, 10, 0x808080}});
    pointerOver(button.get());
    // Hovering keeps it down. Clearing the value brings lastState to 0 and turns the left edge
    // white.
    hover(button.get());
    EXPECT_EQ(button->lastState(), 2);
    button->SetValue(false);
    EXPECT_EQ(button->lastState(), 0);
    ExpectPixels(button->canvas(), {{0, 10, 0xFFFFFF}});
}

TEST_F(vbButtonProperties, ADisabledButtonDrawsItsDisabledLookAndTakesNoInput)
{
    // With ENAB false, the widget itself is disabled and grey is painted at x = 0 and x = 39.
    // Enabling it repaints x = 39 white.
    auto button = makeButton({{"BTYPE", 5}, {"COLTYPE", 3}, {"ENAB", false}});
    EXPECT_FALSE(button->isEnabled());
    ExpectPixels(button->canvas(), {{0, 10, 0x808080}, {39, 10, 0x808080}});
    button->SetEnabled(true);
    EXPECT_TRUE(button->isEnabled());
    ExpectPixels(button->canvas(), {{39, 10, 0xFFFFFF}});
}

TEST_F(vbButtonProperties, ResizingShapesTheWindowAndTheFocusRectangleByLook)
{
    // For look 14 at 40 by 20, the window region and the widget mask both equal makeRegion for
    // that look and size. The focus rectangle also depends on the look: (6, 6, 30, 10) here and
    // (3, 3, 34, 14) for look 13.
    auto button = makeButton({{"BTYPE", 14}}, 40, 20);
    EXPECT_EQ(button->windowRegion(), makeRegion(14, {40, 20}));
    EXPECT_EQ(button->mask(), makeRegion(14, {40, 20}));
    EXPECT_EQ(button->focusRect(), QRect(6, 6, 30, 10));
    button->SetButtonType(13);
    EXPECT_EQ(button->mask(), makeRegion(13, {40, 20}));
    EXPECT_EQ(button->focusRect(), QRect(3, 3, 34, 14));
    // layOut to 60 by 30 rebuilds the mask and resizes the canvas to match.
    layOut(*button, 60, 30);
    EXPECT_EQ(button->mask(), makeRegion(13, {60, 30}));
    EXPECT_EQ(button->canvas().size(), QSize(60, 30));
}

TEST_F(vbButtonProperties, TheContainersColourChangesRepaintAllButTheOwnScheme)
{
    // Under scheme 4 the face follows the container's back colour, so an ambient BackColor change
    // repaints it. Under scheme 2 the button's own BCOL stays.
    auto button = makeButton({{"BTYPE", 10}, {"COLTYPE", 4}});
    ExpectPixels(button->canvas(), {{5, 5, m_site.back}});
    m_site.back = 0x00AA00;
    button->AmbientChanged(QStringLiteral("BackColor"));
    ExpectPixels(button->canvas(), {{5, 5, 0x00AA00}});

    auto own = makeButton({{"BTYPE", 10}, {"COLTYPE", 2}, {"BCOL", 0x0000AA}});
    m_site.back = 0x00BB00;
    own->AmbientChanged(QStringLiteral("BackColor"));
    ExpectPixels(own->canvas(), {{5, 5, 0x0000AA}});
}

TEST_F(vbButtonProperties, TheWindowHandleResolvesToTheButton)
{
    auto button = makeButton({});
    // WindowHandles::From maps the button's handle back to the same object.
    EXPECT_EQ(WindowHandles::From(button->hwnd()), button.get());
}

TEST_F(vbButtonProperties, HidingStopsDrawingAndShowingDrawsAgain)
{
    QWidget window;
    window.resize(100, 60);
    // A child of a shown window, so hide and show change its visibility. While it is hidden,
    // drawing is off and changes wait; showing it again paints them.
    vbButton *button = new vbButton(m_site, &window);
    button->ReadProperties({{"BTYPE", 10}, {"COLTYPE", 3}});
    button->setGeometry(10, 10, 40, 20);
    window.show();
    EXPECT_TRUE(button->drawingEnabled());
    ExpectPixels(button->canvas(), {{5, 5, 0xC0C0C0}});
    button->hide();
    EXPECT_FALSE(button->drawingEnabled());
    button->SetColorScheme(2);
    button->SetBackColor(0x0000FF);
    ExpectPixels(button->canvas(), {{5, 5, 0xC0C0C0}});
    button->show();
    ExpectPixels(button->canvas(), {{5, 5, 0x0000FF}});
}

TEST_F(vbButtonProperties, TheTransparentLookShowsWhatLiesUnderIt)
{
    QWidget window;
    window.resize(100, 60);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 0));
    window.setPalette(palette);
    auto *beneath = new QWidget(&window);
    beneath->setAutoFillBackground(true);
    QPalette red = beneath->palette();
    red.setColor(QPalette::Window, QColor(255, 0, 0));
    beneath->setPalette(red);
    beneath->setGeometry(30, 10, 40, 40);
    // The button spans window x 10 to 49 and the red widget starts at window x 30, so button x 20
    // is the boundary. (2, 10) sees the green window and (25, 10) the red widget, written in
    // OleColor byte order.
    auto *button = new vbButton(m_site, &window);
    button->ReadProperties({{"BTYPE", 11}});
    button->setGeometry(10, 20, 40, 20);
    window.show();
    // left of x = 30 the window, from there the widget beneath
    ExpectPixels(button->canvas(), {{2, 10, 0x008000}, {25, 10, 0x0000FF}, {39, 19, 0x0000FF}});

    // chosen later and after a resize, the look captures again at the new size
    auto *later = new vbButton(m_site, &window);
    later->ReadProperties({{"BTYPE", 2}});
    later->setGeometry(0, 10, 20, 10);
    later->show();
    // Switched to the transparent look after being shown, then widened to 50. sendPostedEvents
    // runs the pending events so the capture is taken at the new size, where button x 35 falls on
    // the red widget.
    later->SetButtonType(11);
    later->resize(50, 10);
    QCoreApplication::sendPostedEvents();
    ExpectPixels(later->canvas(), {{5, 5, 0x008000}, {35, 5, 0x0000FF}});
}

TEST_F(vbButtonProperties, AHotPictureWithoutANormalOneReservesNoRoom)
{
    // A hot picture alone gives a picture size of 0 by 0 and the same caption layout as no
    // picture. A 12 by 12 normal picture reserves room and moves the caption.
    auto plain = makeButton({{"TX", "Go"}}, 80, 30);
    auto overOnly = makeButton({{"TX", "Go"}, {"PICH", QVariant::fromValue(solidPicture({12, 12}, 0xFF))}}, 80, 30);
    EXPECT_EQ(overOnly->pictureSize(), QSize(0, 0));
    EXPECT_EQ(overOnly->captionLayout(), plain->captionLayout());
    auto normal = makeButton({{"TX", "Go"}, {"PICN", QVariant::fromValue(solidPicture({12, 12}, 0xFF))}}, 80, 30);
    EXPECT_EQ(normal->pictureSize(), QSize(12, 12));
    EXPECT_NE(normal->captionLayout(), plain->captionLayout());
}
