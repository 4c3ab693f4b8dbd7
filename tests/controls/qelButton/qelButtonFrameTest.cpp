/*
 * Tests for a real qelButton: size limits, caption rectangle, window region, each style's edges
 * and faces, icon placement, caption colour and format, theme use and the paint event. buttonIn
 * switches user mode and writes the toggle or Enabled properties a wanted state needs, reads the
 * bag into a new button and lays it out so the canvas is painted in that state; the fixture's
 * makeButton does the same without forcing a state. The checks read the button's PixelCanvas, its
 * window region, the theme calls kept by RecordingTheme or the text runs caught through a text
 * sink.
 */
#include "controls/qelButton/qelButton.h"
#include "platform/draw/ColorMath.h"
#include "tests/controls/qelButton/ButtonFixture.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace qel;
using namespace qel::test;

namespace {

// Back and High differ so that the face shows which one a state paints; IconColour is a colour no
// face uses, so iconCorner can find the icon.
constexpr OleColor Back = rgb(200, 100, 50);
constexpr OleColor High = rgb(20, 40, 60);
constexpr OleColor IconColour = rgb(255, 0, 255);

enum class Drive { Normal, Hot, Pressed, Disabled };

// A stored button driven into a state without input: design time shows hot, a toggled-on toggle pressed.
std::unique_ptr<qelButton> buttonIn(Drive drive, PropertyBag bag, int width = 20, int height = 20)
{
    // Design mode gives the hot look; user mode goes back to true only after layout, so the button
    // has already painted in the wanted state when it is returned.
    qelButton::SetUserMode(drive != Drive::Hot);
    if (drive == Drive::Pressed) {
        // Pressed comes from a toggle button whose Value is on.
        bag.WriteProperty(QStringLiteral("ButtonType"), 1);
        bag.WriteProperty(QStringLiteral("Value"), true);
    }
    if (drive == Drive::Disabled)
        bag.WriteProperty(QStringLiteral("Enabled"), false);
    auto button = std::make_unique<qelButton>();
    button->ReadProperties(bag);
    layOut(*button, width, height);
    qelButton::SetUserMode(true);
    return button;
}

// A single-colour bitmap Picture for the icon tests.
Picture solidPicture(QSize size, OleColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(toQRgb(colour));
    return Picture::fromBitmap(QPixmap::fromImage(image));
}

// The top-left corner of the icon's pixels, or (-1, -1) when none is painted.
QPoint iconCorner(const PixelCanvas &canvas)
{
    // Scans row by row from the top, so for a rectangular icon the first match is its top-left
    // corner.
    for (int y = 0; y < canvas.size().height(); ++y) {
        for (int x = 0; x < canvas.size().width(); ++x) {
            if (canvas.GetPixel(x, y) == std::int64_t(IconColour))
                return {x, y};
        }
    }
    return {-1, -1};
}

// Lists the covered runs of row y as start..end with both ends included, joined by spaces; a row
// covered from 1 to 18 gives "1..18", and an uncovered row gives an empty string.
QString rowSpans(const QRegion &region, int y, int width)
{
    QStringList spans;
    for (int x = 0; x < width;) {
        if (!region.contains(QPoint(x, y))) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < width && region.contains(QPoint(x, y)))
            ++x;
        spans << QStringLiteral("%1..%2").arg(start).arg(x - 1);
    }
    return spans.join(QLatin1Char(' '));
}

// A theme that fills the part and records the states it was asked for.
class RecordingTheme final : public ThemeProvider
{
public:
    std::vector<int> states;
    // Checks that the push-button part of class Button is asked for, records the state, fills the
    // rectangle green and reports success, so the button shows the theme's drawing.
    bool DrawThemeBackground(QPainter &painter, const QWidget *, const QString &themeClass, int part, int state,
        const QRect &rect, const QRect &) override
    {
        EXPECT_EQ(themeClass, QStringLiteral("Button"));
        EXPECT_EQ(part, BP_PUSHBUTTON);
        states.push_back(state);
        painter.fillRect(rect, QColor(0, 128, 0));
        return true;
    }
};

} // namespace

using qelButtonFrame = ButtonTest;

TEST_F(qelButtonFrame, TheSmallestButtonIsTwentyPixelsWithATwelvePixelCaptionRectangle)
{
    auto button = makeButton({{"Style", 8}}, 20, 20);
    // The caption rectangle is the frame inset by 4 on each side: 20 - 2 * 4 = 12.
    EXPECT_EQ(button->frameRect(), QRect(0, 0, 20, 20));
    EXPECT_EQ(button->captionRect(), QRect(4, 4, 12, 12));
    // Each dimension below 20 is raised to 20, while a height of 40 is kept.
    button->resize(10, 10);
    EXPECT_EQ(button->size(), QSize(20, 20));
    button->resize(10, 40);
    EXPECT_EQ(button->size(), QSize(20, 40));
}

TEST_F(qelButtonFrame, AtDesignTimeEveryStyleButFiveDrawsHot)
{
    qelButton::SetUserMode(false);
    for (int style = 0; style <= 10; ++style) {
        SCOPED_TRACE(style);
        auto button = makeButton({{"Style", style}});
        // Only style 5 stays normal at design time.
        EXPECT_EQ(button->state(), style == 5 ? qelButton::StateNormal : qelButton::StateHot);
    }
}

TEST_F(qelButtonFrame, InlineLooksDrawTheirEdgesAndFacesInEachState)
{
    const OleColor light = SysColors::Get(COLOR_3DLIGHT);
    const OleColor dark = SysColors::Get(COLOR_3DDKSHADOW);
    const OleColor shadow = SysColors::Get(COLOR_BTNSHADOW);
    struct Case
    {
        int style;
        Drive drive;
        OleColor topLeft;
        OleColor bottomRight;
        OleColor centre;
    };
    // Hot and pressed fill with High, and pressed swaps the edges to shadow and white; style 0
    // keeps its 3D edges when disabled, while style 1 disabled and style 2 normal or disabled show
    // only the back colour.
    const Case cases[] = {
        {0, Drive::Normal, light, dark, Back},
        {0, Drive::Hot, light, dark, High},
        {0, Drive::Pressed, shadow, White, High},
        {0, Drive::Disabled, light, dark, High},
        {1, Drive::Normal, White, shadow, Back},
        {1, Drive::Hot, White, shadow, High},
        {1, Drive::Pressed, shadow, White, High},
        {1, Drive::Disabled, Back, Back, Back},
        {2, Drive::Normal, Back, Back, Back},
        {2, Drive::Hot, White, shadow, High},
        {2, Drive::Pressed, shadow, White, High},
        {2, Drive::Disabled, Back, Back, Back},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        SCOPED_TRACE(int(c.drive));
        auto button = buttonIn(c.drive,
            {{"Style", c.style}, {"USeCustomColors", true}, {"BackColor", qlonglong(Back)},
                {"HighlightColor", qlonglong(High)}});
        const PixelCanvas &canvas = button->canvas();
        // Top and left are checked from 0 to 18 and bottom and right from 0 to 19, so the two
        // corners the edges share take the bottom-right colour.
        ExpectRow(canvas, 0, 0, 18, c.topLeft);
        ExpectColumn(canvas, 0, 0, 18, c.topLeft);
        ExpectRow(canvas, 19, 0, 19, c.bottomRight);
        ExpectColumn(canvas, 19, 0, 19, c.bottomRight);
        ExpectPixels(canvas, {{10, 10, c.centre}, {3, 3, c.centre}});
    }
}

TEST_F(qelButtonFrame, WithoutCustomColoursTheInlineLooksUseTheFace)
{
    auto button
        = buttonIn(Drive::Hot, {{"Style", 0}, {"BackColor", qlonglong(Back)}, {"HighlightColor", qlonglong(High)}});
    ExpectPixels(button->canvas(), {{10, 10, face()}});
}

TEST_F(qelButtonFrame, StyleThreeHasAnEtchedFrameAroundAFilledCaptionArea)
{
    const OleColor shadow = SysColors::Get(COLOR_BTNSHADOW);
    // Window colour averaged with the shadow, for the etched inner line.
    const OleColor blended = ColorMath::AverageColor(SysColors::Get(COLOR_WINDOW), shadow);
    const std::pair<Drive, OleColor> cases[] = {
        {Drive::Normal, face()},
        {Drive::Hot, ColorMath::AverageColor(shadow, face())},
        {Drive::Pressed, shadow},
        {Drive::Disabled, face()},
    };
    for (const auto &[drive, inner] : cases) {
        SCOPED_TRACE(int(drive));
        auto button = buttonIn(drive, {{"Style", 3}});
        // The corners and the etch stay the same in every state and only the inner fill changes;
        // (16, 16) is just outside the 4 to 15 caption area and keeps the face.
        ExpectPixels(button->canvas(),
            {{0, 19, inner}, {19, 0, inner}, {1, 18, blended}, {18, 1, blended}, {0, 0, shadow},
                {19, 19, SysColors::Get(COLOR_WINDOW)}, {4, 4, inner}, {15, 15, inner}, {16, 16, face()}});
    }
}

TEST_F(qelButtonFrame, StyleFourIsALightFillWithAnOutlineWhenHotOrPressed)
{
    const OleColor highlight = SysColors::Get(COLOR_HIGHLIGHT);
    auto normal = buttonIn(Drive::Normal, {{"Style", 4}});
    ExpectPixels(
        normal->canvas(), {{0, 0, ColorMath::BlendColor(face(), 32)}, {19, 19, ColorMath::BlendColor(face(), 32)}});
    // Hot blends the highlight by 176 and pressed by 128, inside a one-pixel highlight outline.
    const std::pair<Drive, int> cases[] = {{Drive::Hot, 176}, {Drive::Pressed, 128}};
    for (const auto &[drive, amount] : cases) {
        SCOPED_TRACE(amount);
        auto button = buttonIn(drive, {{"Style", 4}});
        ExpectRow(button->canvas(), 0, 0, 19, highlight);
        ExpectRow(button->canvas(), 19, 0, 19, highlight);
        ExpectColumn(button->canvas(), 19, 0, 19, highlight);
        ExpectPixels(button->canvas(),
            {{1, 1, ColorMath::BlendColor(highlight, amount)}, {18, 18, ColorMath::BlendColor(highlight, amount)}});
    }
    auto custom = buttonIn(Drive::Hot, {{"Style", 4}, {"USeCustomColors", true}, {"HighlightColor", qlonglong(High)}});
    ExpectPixels(custom->canvas(), {{0, 0, High}, {5, 5, ColorMath::BlendColor(High, 176)}});
}

TEST_F(qelButtonFrame, StyleSixWithoutAThemeFallsBackInsideARectangularRegion)
{
    // Without a theme, style 6 with iNonThemeStyle 5 paints exactly like style 5 but keeps a full
    // rectangular region, whereas style 5's own region is not rectangular.
    auto fallBack = makeButton({{"Style", 6}, {"iNonThemeStyle", 5}}, 40, 24);
    auto styleFive = makeButton({{"Style", 5}}, 40, 24);
    EXPECT_EQ(fallBack->canvas().Image(), styleFive->canvas().Image());
    EXPECT_EQ(fallBack->windowRegion(), QRegion(0, 0, 40, 24));
    EXPECT_NE(styleFive->windowRegion(), QRegion(0, 0, 40, 24));

    // iNonThemeStyle 6 fills every pixel with the face colour.
    auto faceOnly = makeButton({{"Style", 6}, {"iNonThemeStyle", 6}}, 40, 24);
    for (int y = 0; y < 24; ++y)
        ExpectRow(faceOnly->canvas(), y, 0, 39, face());
}

TEST_F(qelButtonFrame, StyleSixAsksTheThemeAtEveryRepaintWithTheDefaultedStateForFocus)
{
    RecordingTheme theme;
    ThemeProvider::SetCurrent(&theme);
    auto button = makeButton({{"Style", 6}, {"iNonThemeStyle", 0}}, 40, 24);
    ExpectPixels(button->canvas(), {{20, 12, rgb(0, 128, 0)}});
    // Drops the calls from the first paint so that only the two that follow are compared.
    theme.states.clear();
    QFocusEvent focusIn(QEvent::FocusIn);
    QCoreApplication::sendEvent(button.get(), &focusIn);
    button->SetEnabled(false);
    // Gaining focus asks the theme for the defaulted state and disabling asks for the disabled
    // state, so each change repaints through the theme.
    EXPECT_EQ(theme.states, (std::vector<int> {ThemeState::PBS_DEFAULTED, ThemeState::PBS_DISABLED}));
    // the theme goes away: the next repaint falls back to the stored look
    ThemeProvider::SetCurrent(&m_noTheme);
    button->Refresh();
    ExpectPixels(button->canvas(), {{20, 12, face()}});
}

TEST_F(qelButtonFrame, IconsArePlacedByAlignmentAndMarginAndMoveWhenPressed)
{
    struct Case
    {
        int align;
        QPoint at;
    };
    // 40 x 30 with an 8 pixel icon and style 2's margin of 4
    const Case cases[] = {{0, {16, 11}}, {1, {4, 11}}, {2, {28, 11}}, {3, {16, 4}}, {4, {16, 18}}, {9, {0, 0}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.align);
        const PropertyBag bag {{"Style", 2}, {"IconSize", 8}, {"IconAlign", c.align},
            {"Icon", QVariant::fromValue(solidPicture(QSize(8, 8), IconColour))}};
        // Centred: (40 - 8) / 2 = 16 and (30 - 8) / 2 = 11; left and top use the margin 4, right
        // gives 40 - 4 - 8 = 28 and bottom 30 - 4 - 8 = 18, while alignment 9 gives the origin.
        // Pressed moves the icon one pixel right and down.
        EXPECT_EQ(iconCorner(buttonIn(Drive::Normal, bag, 40, 30)->canvas()), c.at);
        EXPECT_EQ(iconCorner(buttonIn(Drive::Pressed, bag, 40, 30)->canvas()), c.at + QPoint(1, 1));
    }
}

TEST_F(qelButtonFrame, TheIconMarginDependsOnTheStyle)
{
    // Styles 5 and 7 use a margin of 5, styles 9 and 10 a margin of 7, and the other listed styles
    // 4.
    const std::pair<int, int> cases[]
        = {{0, 4}, {3, 4}, {4, 4}, {5, 5}, {6, 4}, {7, 5}, {8, 4}, {9, 7}, {10, 7}, {11, 4}};
    for (const auto &[style, margin] : cases) {
        SCOPED_TRACE(style);
        auto button = buttonIn(Drive::Normal,
            {{"Style", style}, {"iNonThemeStyle", 0}, {"IconSize", 8}, {"IconAlign", 1},
                {"Icon", QVariant::fromValue(solidPicture(QSize(8, 8), IconColour))}},
            40, 30);
        EXPECT_EQ(iconCorner(button->canvas()).x(), margin);
    }
}

TEST_F(qelButtonFrame, ALargeIconOnALowButtonStartsAboveTheTop)
{
    // each picture row carries its own red level, so the row seen at y = 0 tells where the icon starts
    QImage rows(48, 48, QImage::Format_RGB32);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x)
            rows.setPixel(x, y, qRgb(y + 1, 0, 0));
    }
    // The icon spans x 4 to 51; at y = 24 the picture row is 24 + 12 = 36, whose red level is 37.
    auto button = buttonIn(Drive::Normal,
        {{"Style", 2}, {"IconSize", 48}, {"IconAlign", 1},
            {"Icon", QVariant::fromValue(Picture::fromBitmap(QPixmap::fromImage(rows)))}},
        80, 25);
    // y = <(25 - 48) / 2> = -12: picture row 12 lands on the top row
    ExpectPixels(button->canvas(), {{4, 0, rgb(13, 0, 0)}, {51, 24, rgb(37, 0, 0)}});
}

TEST_F(qelButtonFrame, AHotStyleFourIconSitsUpAndLeftOfAGreySilhouette)
{
    auto button = buttonIn(Drive::Hot,
        {{"Style", 4}, {"IconSize", 8}, {"Icon", QVariant::fromValue(solidPicture(QSize(8, 8), IconColour))}}, 40, 30);
    const OleColor fill = ColorMath::BlendColor(SysColors::Get(COLOR_HIGHLIGHT), 176);
    constexpr OleColor Grey = 0x808080;
    // the icon's place is (16, 11); it is drawn at (14, 9)
    EXPECT_EQ(iconCorner(button->canvas()), QPoint(14, 9));
    // The grey silhouette fills the icon's place, 16 to 23 across and 11 to 18 down, wherever the
    // raised icon does not cover it; the fill shows past both.
    ExpectPixels(button->canvas(),
        {{21, 16, IconColour}, {22, 11, Grey}, {23, 18, Grey}, {16, 17, Grey}, {16, 18, Grey}, {24, 18, fill},
            {23, 19, fill}, {13, 9, fill}});
}

TEST_F(qelButtonFrame, CaptionAlignmentChoosesTheTextFormatAndUnknownValuesKeepIt)
{
    qelButton fresh;
    // Before any property is read, the format wraps words and centres them.
    EXPECT_EQ(fresh.textFormat(), DT::WORDBREAK | DT::CENTER);
    const std::pair<int, unsigned> cases[] = {
        {0, DT::SINGLELINE | DT::VCENTER | DT::CENTER},
        {1, DT::SINGLELINE | DT::VCENTER},
        {2, DT::SINGLELINE | DT::VCENTER | DT::RIGHT},
        {3, DT::SINGLELINE | DT::CENTER},
        {4, DT::SINGLELINE | DT::BOTTOM | DT::CENTER},
    };
    for (const auto &[align, format] : cases) {
        SCOPED_TRACE(align);
        auto button = makeButton({{"CaptionAlign", align}});
        EXPECT_EQ(button->textFormat(), format);
        // 7 is not a known alignment, so the format stays as it was.
        button->SetCaptionAlign(7);
        EXPECT_EQ(button->textFormat(), format);
    }
}

TEST_F(qelButtonFrame, EveryStyleHasItsWindowRegion)
{
    // Expected spans for rows 0, 1, 2, 17, 18 and 19 of a 20 by 20 button: full is a plain
    // rectangle, soft drops the corner pixels, and cut and round trim the corners further.
    const QStringList full {"0..19", "0..19", "0..19", "0..19", "0..19", "0..19"};
    const QStringList soft {"1..18", "0..19", "0..19", "0..19", "0..19", "1..18"};
    const QStringList cut {"2..16", "1..17", "0..18", "1..19", "2..18", "3..17"};
    const QStringList round {"6..14", "4..16", "3..17", "2..18", "3..17", "4..16"};
    const int rows[] = {0, 1, 2, 17, 18, 19};
    const std::pair<int, QStringList> cases[] = {
        {0, full},
        {1, full},
        {2, full},
        {3, full},
        {4, full},
        {5, soft},
        {6, full},
        {7, soft},
        {8, cut},
        {9, cut},
        {10, round},
        {12, full},
    };
    for (const auto &[style, spans] : cases) {
        SCOPED_TRACE(style);
        auto button = makeButton({{"Style", style}});
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(rowSpans(button->windowRegion(), rows[i], 20), spans[i]) << "row " << rows[i];
        // The widget mask must be the same region as the window region.
        EXPECT_EQ(button->mask(), button->windowRegion());
    }
}

TEST_F(qelButtonFrame, TheCaptionIsDrawnInTheColourOfTheState)
{
    const OleColor text = SysColors::Get(COLOR_BTNTEXT);
    const OleColor grey = SysColors::Get(COLOR_GRAYTEXT);
    constexpr OleColor Font = rgb(1, 2, 3);
    constexpr OleColor FontHigh = rgb(4, 5, 6);
    struct Case
    {
        bool custom;
        Drive drive;
        OleColor colour;
    };
    // With custom colours, FontColor is used in the normal state and FontHighlightColor when hot
    // or pressed; disabled always takes the grey text colour.
    const Case cases[] = {
        {false, Drive::Normal, text},
        {false, Drive::Hot, text},
        {false, Drive::Pressed, text},
        {false, Drive::Disabled, grey},
        {true, Drive::Normal, Font},
        {true, Drive::Hot, FontHigh},
        {true, Drive::Pressed, FontHigh},
        {true, Drive::Disabled, grey},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.custom);
        SCOPED_TRACE(int(c.drive));
        auto button = buttonIn(c.drive,
            {{"Style", 8}, {"Caption", "&Copy"}, {"USeCustomColors", c.custom}, {"FontColor", qlonglong(Font)},
                {"FontHighlightColor", qlonglong(FontHigh)}});
        std::vector<TextRun> runs;
        // Catches each caption run the button draws, so the text is checked without reading glyph
        // pixels.
        button->setTextSink([&runs](const TextRun &run) { runs.push_back(run); });
        button->Refresh();
        // Exactly one run, inside the caption rectangle, with the single-line centred format and
        // the mnemonic flag so that & marks an access key.
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].colour, c.colour);
        EXPECT_EQ(runs[0].text, QStringLiteral("&Copy"));
        EXPECT_EQ(runs[0].rect, QRect(4, 4, 12, 12));
        EXPECT_EQ(runs[0].dtFlags, DT::SINGLELINE | DT::VCENTER | DT::CENTER);
        EXPECT_TRUE(runs[0].qtFlags & Qt::TextShowMnemonic);
    }
}

TEST_F(qelButtonFrame, ThePaintEventCopiesTheCanvas)
{
    auto button = makeButton({{"Style", 8}}, 40, 24);
    // grab renders the widget through its paint event, and the sampled pixels must equal the
    // canvas.
    const QImage shown = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(10, 2), button->canvas().Image().pixel(10, 2));
    EXPECT_EQ(shown.pixel(1, 10), button->canvas().Image().pixel(1, 10));
}
