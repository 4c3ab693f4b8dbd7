/*
 * Paints vbButtonFace values straight through vbButtonPainter onto a PixelCanvas, with no widget,
 * and checks chosen pixels and the captured caption runs for each look and pass. faceFor builds a
 * 40 by 20 face the way the control would: a palette from buildPalette, a caption layout with no
 * picture and the look's focus rectangle. A case may then adjust the face before painting. The
 * grey constants from the fixture name the fixed scheme's palette, and the ClassicColours fixture
 * supplies the system colours the focus frame uses.
 */
#include "controls/vbButton/vbButtonPainter.h"
#include "platform/draw/PixelCanvas.h"
#include "tests/controls/vbButton/vbButtonFixture.h"
#include "tests/platform/draw/PixelExpect.h"

#include <QApplication>
#include <functional>
#include <gtest/gtest.h>

using namespace qel;
using namespace qel::test;

namespace {


// Each pass fixes the state, hot and enabled flags: HotDown is both hot and down, and Disabled is
// up and not hot.
enum class Pass { Up, Hot, Down, HotDown, Disabled };

// The back colour 804020 shows up under the Custom scheme, where it becomes the face, as the last
// test checks.
vbButtonFace faceFor(int look, Pass pass, int scheme = vbButtonScheme::Fixed, const QString &caption = {})
{
    vbButtonFace face;
    face.look = look;
    face.scheme = scheme;
    face.client = QSize(40, 20);
    vbButtonColourSet colours;
    colours.scheme = scheme;
    colours.buttonType = look;
    colours.backColor = 0x804020;
    colours.maskColor = 0xC0C0C0;
    face.palette = buildPalette(colours);
    face.caption = caption;
    face.font = QApplication::font();
    // An empty previous box and no picture, so the caption is centred in the whole client area.
    face.layout = layOutCaption(face.client, {}, PicturePlacement::Left, caption, face.font, {});
    face.focusRect = focusRectFor(look, face.client);
    face.state = (pass == Pass::Down || pass == Pass::HotDown) ? vbButtonState::Down : vbButtonState::Up;
    face.hot = pass == Pass::Hot || pass == Pass::HotDown;
    face.enabled = pass != Pass::Disabled;
    return face;
}

struct LookCase
{
    const char *name;
    int look;
    Pass pass;
    std::vector<PixelSpot> spots;
    std::function<void(vbButtonFace &)> adjust = {};
};

// Each case gets a freshly built face, so no adjustment from one case leaks into the next.
void runCases(const std::vector<LookCase> &cases)
{
    for (const LookCase &c : cases) {
        SCOPED_TRACE(c.name);
        vbButtonFace face = faceFor(c.look, c.pass);
        if (c.adjust)
            c.adjust(face);
        ExpectPixels(paintFace(face), c.spots);
    }
}

// Focus alone draws no frame: without showFocusRect, look 3 keeps its plain edges.
void focused(vbButtonFace &face)
{
    face.focused = true;
    face.showFocusRect = true;
}

// Showing as the default also sets showFocusRect, which gives look 3 the same edge colours as a
// focused button.
void shownAsDefault(vbButtonFace &face)
{
    face.displayAsDefault = true;
    face.showFocusRect = true;
}

} // namespace

using vbButtonLooks = ClassicColours;

// Each spot is x, y and the expected colour. For look 1 up, a dark frame at the outer edge holds
// two rings of highlight on the left and top and shadow on the right and bottom, and down swaps
// those colours. As the default, look 2 gains a dark ring that moves its bevel in by one pixel.
// Looks 8 and 12 stay flat until hot, and look 10 or an unknown look paints only the face.
TEST_F(vbButtonLooks, BevelledLooksDrawTheirEdgesPixelByPixel)
{
    runCases({
        {"1 up: inset bevel inside a dark frame", 1, Pass::Up,
            {{0, 0, D}, {39, 19, D}, {1, 1, Hi}, {1, 10, Hi}, {1, 18, Sh}, {38, 1, Sh}, {38, 10, Sh}, {2, 2, Hi},
                {37, 2, Sh}, {2, 17, Sh}, {20, 10, F}}},
        {"1 down", 1, Pass::Down, {{0, 10, D}, {1, 10, Sh}, {38, 10, Hi}, {2, 10, Sh}, {37, 10, Hi}}},
        {"1 disabled", 1, Pass::Disabled, {{0, 10, D}, {1, 10, Hi}, {38, 10, Sh}}},
        {"2 up", 2, Pass::Up,
            {{0, 10, Hi}, {10, 0, Hi}, {39, 10, D}, {10, 19, D}, {0, 19, D}, {39, 0, D}, {1, 10, L}, {10, 1, L},
                {38, 10, Sh}, {10, 18, Sh}, {1, 18, Sh}}},
        {"2 down", 2, Pass::Down, {{0, 10, D}, {39, 10, Hi}, {1, 10, Sh}, {38, 10, L}}},
        {"2 up as the default", 2, Pass::Up, {{0, 10, D}, {1, 10, Hi}, {38, 10, D}, {2, 10, L}, {37, 10, Sh}},
            shownAsDefault},
        {"2 down as the default", 2, Pass::Down, {{0, 10, D}, {1, 10, Sh}, {38, 10, Sh}, {2, 10, F}}, shownAsDefault},
        {"2 disabled", 2, Pass::Disabled, {{0, 10, Hi}, {39, 10, D}}},
        {"6 up", 6, Pass::Up,
            {{0, 10, 0xE7E7E7}, {10, 0, 0xE7E7E7}, {39, 10, Sh}, {10, 19, Sh}, {0, 19, Sh}, {39, 0, Sh},
                {1, 10, 0xE7E7E7}, {38, 10, Sh}, {10, 18, Sh}}},
        {"6 down", 6, Pass::Down, {{0, 10, Sh}, {39, 10, 0xE7E7E7}, {1, 10, Sh}, {38, 10, 0xE7E7E7}}},
        {"7 up: outer frame only", 7, Pass::Up, {{0, 10, Hi}, {39, 10, Sh}, {1, 10, F}}},
        {"7 down", 7, Pass::Down, {{0, 10, Sh}, {39, 10, Hi}}},
        {"7 disabled", 7, Pass::Disabled, {{0, 10, Hi}, {39, 10, Sh}}},
        {"8 up: flat until hot", 8, Pass::Up, {{0, 10, F}, {39, 10, F}}},
        {"8 hot", 8, Pass::Hot, {{0, 10, Hi}, {39, 10, Sh}}},
        {"8 down", 8, Pass::Down, {{0, 10, Sh}, {39, 10, Hi}}},
        {"8 disabled", 8, Pass::Disabled, {{0, 10, F}}},
        {"12 up: flat until hot", 12, Pass::Up, {{0, 10, F}, {1, 10, F}}},
        {"12 hot", 12, Pass::Hot, {{0, 10, Hi}, {39, 10, D}, {1, 10, L}, {38, 10, Sh}}},
        {"12 down", 12, Pass::Down, {{0, 10, D}, {39, 10, Hi}, {1, 10, Sh}, {38, 10, L}}},
        {"12 disabled", 12, Pass::Disabled, {{0, 10, F}}},
        {"10 draws the face alone", 10, Pass::Hot, {{0, 0, F}, {20, 10, F}, {39, 19, F}}},
        {"an unknown look draws the face alone", 21, Pass::Down, {{0, 0, F}, {20, 10, F}, {39, 19, F}}},
    });
}

// Hot, focused and default change only the edge rings; the centre pixel at (10,10) keeps its up
// shading.
TEST_F(vbButtonLooks, LookThreeShadesRowsWithProportionalBlue)
{
    // tint F0F0F0; P(c, n) moves blue by blue * n / 192; the row step is 25 / 20 = 1.25, rounded half to even
    runCases({
        {"up", 3, Pass::Up,
            {{0, 10, 0x733C00}, {1, 1, 0x7B4D10}, {38, 18, 0x7B4D10}, {10, 3, 0xEBECEC}, {10, 5, 0xE9EAEA},
                {10, 10, 0xE1E4E4}, {10, 18, 0xB4C0C0}, {10, 17, 0xC8D0D0}, {38, 10, 0xC3CCCC}, {37, 10, 0xD2D8D8},
                {10, 1, 0xFFFFFF}, {10, 2, 0xFCFAFA}, {1, 10, 0xEAEBEB}, {2, 10, 0xE4E6E6}}},
        {"hot", 3, Pass::Hot,
            {{1, 10, 0x31B2FF}, {38, 10, 0x31B2FF}, {10, 17, 0x31B2FF}, {10, 2, 0x8CDBFF}, {38, 2, 0x8CDBFF},
                {10, 1, 0xCEF3FF}, {10, 18, 0x0096E7}, {2, 10, 0x6BCBFF}, {37, 10, 0x6BCBFF}, {10, 10, 0xE1E4E4}}},
        {"focused", 3, Pass::Up,
            {{1, 10, 0xE7AE8C}, {10, 18, 0xEF826B}, {10, 1, 0xFFE7CE}, {10, 2, 0xF7D7BD}, {2, 10, 0xF0D1B5},
                {37, 10, 0xF0D1B5}},
            focused},
        {"the default", 3, Pass::Up, {{1, 10, 0xE7AE8C}, {10, 18, 0xEF826B}}, shownAsDefault},
        {"focused without a focus frame keeps the plain edges", 3, Pass::Up, {{1, 10, 0xEAEBEB}},
            [](vbButtonFace &face) { face.focused = true; }},
        {"down: base P(tint, -32) = C8D0D0, shaded upward", 3, Pass::Down,
            {{0, 10, 0x733C00}, {10, 10, 0xBCC4C4}, {10, 18, 0xD8E0E0}, {10, 17, 0xD2DADA}, {38, 10, 0xCDD5D5},
                {37, 10, 0xF0F0F0}, {10, 1, 0xA7B0B0}, {10, 2, 0xAFB8B8}, {1, 10, 0xA7B0B0}, {2, 10, 0xB2BABA}}},
        {"disabled", 3, Pass::Disabled, {{10, 10, 0xD2D8D8}, {0, 10, 0x879C9C}, {1, 1, 0x96A8A8}}},
    });
}

// Disabled look 4 is drawn exactly as up. Pressed look 5 darkens its face, and when disabled it
// shows only shadow edges around the plain face.
TEST_F(vbButtonLooks, LooksFourAndFiveDrawTheirRoundedEdges)
{
    constexpr OleColor Deep = 0x707070; // S(shadow, -16)
    constexpr OleColor Dark64 = 0x404040;
    constexpr OleColor Dark32 = 0x606060;
    runCases({
        {"4 up", 4, Pass::Up,
            {{10, 10, L}, {10, 2, Hi}, {2, 10, Hi}, {3, 3, Hi}, {37, 10, F}, {10, 17, F}, {36, 16, F}, {38, 10, Sh},
                {10, 18, Sh}, {37, 17, Sh}, {1, 2, F}, {2, 1, F}, {1, 1, D}, {0, 10, D}}},
        {"4 down", 4, Pass::Down,
            {{10, 10, Deep}, {2, 2, Dark64}, {3, 3, Dark32}, {1, 10, Dark64}, {10, 1, Dark64}, {2, 10, Dark32},
                {37, 10, Sh}, {10, 17, Sh}, {38, 10, Deep}, {10, 18, Deep}, {37, 18, Dark32}, {38, 17, Dark32},
                {2, 18, Dark32}, {38, 2, Dark32}, {1, 1, D}, {0, 0, D}}},
        {"4 disabled looks as up", 4, Pass::Disabled, {{10, 10, L}, {10, 2, Hi}, {38, 10, Sh}}},
        {"5 up", 5, Pass::Up,
            {{10, 10, 0xCCCCCC}, {10, 19, Hi}, {39, 10, Hi}, {1, 10, Hi}, {10, 0, 0x666666}, {0, 10, 0x666666},
                {38, 10, 0x666666}, {10, 18, 0x666666}, {1, 18, 0x9A9A9A}, {38, 1, 0x9A9A9A}}},
        {"5 down", 5, Pass::Down,
            {{10, 10, 0x909090}, {39, 10, Hi}, {10, 19, Hi}, {38, 10, 0x666666}, {10, 18, 0x666666}, {39, 0, F}}},
        {"5 disabled", 5, Pass::Disabled, {{0, 10, Sh}, {39, 10, Sh}, {10, 10, F}}},
    });
}

// Look 9 draws its selection frame in 800000 when hot or down, but the pale fill only when hot.
// Look 13 draws its ellipse outline in face, shadow or dark by state, fills the pressed face in
// A0A0A0 and draws no ellipse when disabled.
TEST_F(vbButtonLooks, SelectionAndRoundLooks)
{
    runCases({
        {"9 up is flat", 9, Pass::Up, {{0, 0, F}, {10, 10, F}}},
        {"9 hot: pale fill in the selection frame", 9, Pass::Hot,
            {{0, 10, 0x800000}, {39, 19, 0x800000}, {10, 10, 0xD1ADAD}}},
        {"9 down, not hot: frame only", 9, Pass::Down, {{0, 10, 0x800000}, {10, 10, F}}},
        // BlendColor(800000, 128): blue 128 + 127 * 128 / 255 = 191
        {"9 down and hot", 9, Pass::HotDown, {{0, 10, 0x800000}, {10, 10, 0xBF8080}}},
        {"9 disabled", 9, Pass::Disabled, {{0, 10, F}}},
        {"13 up: ellipse in the face", 13, Pass::Up, {{20, 0, F}, {20, 10, F}}},
        {"13 hot: the outline turns shadow", 13, Pass::Hot, {{20, 0, Sh}, {20, 10, F}, {0, 0, F}}},
        {"13 down", 13, Pass::Down, {{20, 0, D}, {20, 10, 0xA0A0A0}, {0, 0, F}}},
        {"13 disabled: no ellipse", 13, Pass::Disabled, {{20, 0, F}, {20, 10, F}}},
    });
}

// A hot look 14 replaces the shading with flat L.
TEST_F(vbButtonLooks, LookFourteenShadesFromTheHighlightInSinglePrecision)
{
    // step 58 / 20 = 2.9f: row 5 shifts by -14 (14.5 to even), row 10 by -29
    runCases({
        {"up", 14, Pass::Up,
            {{10, 5, 0xF1F1F1}, {10, 10, 0xE2E2E2}, {0, 10, 0x4E4E4E}, {1, 10, 0xB7B7B7}, {10, 2, Hi}, {10, 3, Hi},
                {2, 10, Hi}, {3, 10, Hi}}},
        {"hot", 14, Pass::Hot, {{10, 5, L}, {10, 10, L}, {0, 10, 0x4E4E4E}}},
        {"down", 14, Pass::Down, {{10, 10, 0xB7B7B7}, {0, 10, 0x505050}, {10, 18, Hi}, {38, 10, Hi}, {38, 18, Hi}}},
        {"disabled", 14, Pass::Disabled, {{10, 10, 0xE2E2E2}, {0, 10, 0x4E4E4E}, {2, 10, Hi}}},
    });
}

// The dots alternate by the parity of x + y: (4,4) gets the XOR colour and (5,4) stays face.
TEST_F(vbButtonLooks, TheFocusFrameIsDottedOnTheFocusRectangle)
{
    vbButtonFace face = faceFor(1, Pass::Up);
    focused(face);
    const PixelCanvas canvas = paintFace(face);
    // even x + y takes the window's background (the classic button face) by XOR, odd the text colour (black)
    const OleColor dot = rgb(212 ^ 0xC0, 208 ^ 0xC0, 200 ^ 0xC0);
    ExpectPixels(canvas, {{4, 4, dot}, {5, 4, F}, {6, 4, dot}, {35, 5, dot}, {4, 15, F}, {5, 15, dot}, {20, 10, F}});
    // Clearing showFocusRect removes the frame even though the face is still focused.
    face.showFocusRect = false;
    ExpectPixels(paintFace(face), {{4, 4, F}});
}

namespace {

// The text sink records each caption draw, so a test sees the order, rectangle, colour, font and
// flags of every run.
std::vector<TextRun> captionsOf(vbButtonFace face)
{
    std::vector<TextRun> runs;
    PixelCanvas canvas(face.client);
    canvas.setTextSink([&runs](const TextRun &run) { runs.push_back(run); });
    vbButtonPainter painter(canvas, face);
    painter.paint();
    return runs;
}

struct CaptionRun
{
    int dx = 0;
    int dy = 0;
    OleColor colour = 0;
};

} // namespace

// Runs are listed in draw order: effect copies first and the caption last, on top. Raised draws a
// dark copy at (+1,+1) and a light one at (-1,-1), sunken swaps the two, and shadowed draws only
// the dark copy. Down shifts every run by (1,1). Disabled looks use their own text states whatever
// the effect, and look 10 draws no caption.
TEST_F(vbButtonLooks, CaptionsAreDrawnInTheirTextStateWithTheirEffectCopies)
{
    struct Case
    {
        const char *name;
        int look;
        Pass pass;
        int effect;
        // each run as an offset from the caption rectangle and a colour
        std::vector<CaptionRun> runs;
    };
    const Case cases[] = {
        {"up", 2, Pass::Up, 0, {{0, 0, D}}},
        {"hot", 2, Pass::Hot, 0, {{0, 0, D}}},
        {"raised", 2, Pass::Up, 1, {{1, 1, 0x989898}, {-1, -1, 0xE8E8E8}, {0, 0, D}}},
        {"sunken", 2, Pass::Up, 2, {{1, 1, 0xE8E8E8}, {-1, -1, 0x989898}, {0, 0, D}}},
        {"shadowed", 2, Pass::Up, 3, {{1, 1, 0x989898}, {0, 0, D}}},
        {"unknown effect draws none", 2, Pass::Up, 4, {{0, 0, D}}},
        {"down moves everything", 2, Pass::Down, 3, {{2, 2, 0x989898}, {1, 1, D}}},
        {"look 3 takes its copies from the tint", 3, Pass::Up, 3, {{1, 1, 0xC8C8C8}, {0, 0, D}}},
        {"look 4 pressed: light, copies from S(shadow, -16)", 4, Pass::Down, 3, {{2, 2, 0x484848}, {1, 1, L}}},
        {"look 9 hot: copies from the selection fill", 9, Pass::Hot, 3, {{1, 1, 0xA98585}, {0, 0, D}}},
        {"look 5 pressed: in place, no copies", 5, Pass::Down, 1, {{0, 0, D}}},
        {"engraved", 1, Pass::Disabled, 1, {{1, 1, Hi}, {0, 0, Sh}}},
        {"shadow", 6, Pass::Disabled, 1, {{0, 0, Sh}}},
        {"tinted (look 3 disabled)", 3, Pass::Disabled, 1, {{0, 0, 0x6E8888}}},
        {"raised in face (look 14 disabled)", 14, Pass::Disabled, 1, {{1, 1, Hi}, {0, 0, F}}},
        {"sunken in light (look 14 down)", 14, Pass::Down, 0, {{1, 1, 0x4E4E4E}, {0, 0, Hi}}},
        {"look 10 draws none", 10, Pass::Up, 1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vbButtonFace face = faceFor(c.look, c.pass, vbButtonScheme::Fixed, QStringLiteral("Go"));
        face.specialEffect = c.effect;
        const std::vector<TextRun> runs = captionsOf(face);
        ASSERT_EQ(runs.size(), c.runs.size());
        const QRect base = face.layout.caption.toQRect();
        for (std::size_t i = 0; i < runs.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(runs[i].text, QStringLiteral("Go"));
            EXPECT_EQ(runs[i].rect, base.translated(c.runs[i].dx, c.runs[i].dy));
            EXPECT_EQ(runs[i].colour, c.runs[i].colour);
            EXPECT_EQ(runs[i].dtFlags, DT::WORDBREAK | DT::CENTER | DT::VCENTER);
        }
    }
}

// The bold caption is re-measured, so its rectangle equals a layout made with the bold font.
TEST_F(vbButtonLooks, LookFourteenDrawsTheDefaultButtonsCaptionBold)
{
    vbButtonFace face = faceFor(14, Pass::Up, vbButtonScheme::Fixed, QStringLiteral("Go"));
    ASSERT_FALSE(face.font.bold());
    face.displayAsDefault = true;
    const std::vector<TextRun> runs = captionsOf(face);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].font.bold());
    QFont bold = face.font;
    bold.setBold(true);
    EXPECT_EQ(runs[0].rect, layOutCaption(face.client, {}, 0, face.caption, bold, {}).caption.toQRect());
}

// Each channel drops by 32 (0x20): 80, 40 and 20 become 60, 20 and 00, giving 602000.
TEST_F(vbButtonLooks, UnderTheOwnSchemeAPressedHotLookNineDarkensTheFace)
{
    vbButtonFace face = faceFor(9, Pass::HotDown, vbButtonScheme::Custom);
    // face 804020; S(face, -32)
    ExpectPixels(paintFace(face), {{10, 10, 0x602000}});
}
