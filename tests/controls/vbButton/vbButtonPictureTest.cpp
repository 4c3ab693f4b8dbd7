/*
 * Checks pixel by pixel how BlitPicture copies a Picture onto a PixelCanvas under its mask,
 * greyscale, blend, tint and clipping modes, and how a vbButtonPainter places the button picture
 * for each state and look. The blit tests draw onto an underlay filled with Under, so any pixel
 * left untouched reads Under. The painter tests build a vbButtonFace through pictureFace on the
 * fixed scheme, paint it with paintFace, and compare chosen spots with expected colours.
 */
#include "controls/vbButton/vbButtonPicture.h"

#include "controls/vbButton/vbButtonPainter.h"
#include "platform/draw/Picture.h"
#include "platform/draw/PixelCanvas.h"
#include "tests/controls/vbButton/vbButtonFixture.h"
#include "tests/platform/draw/PixelExpect.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace qel;
using namespace qel::test;

namespace {

constexpr OleColor Mask = 0xC0C0C0;
constexpr OleColor Under = 0x102030;

// A bitmap from rows of colours.
Picture bitmapOf(const std::vector<std::vector<OleColor>> &rows)
{
    // Width comes from the first row, so rows must be non-empty and of equal length. RGB32 carries
    // no alpha, so any transparency comes only from the mask colour.
    QImage image(int(rows.front().size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, toQRgb(rows[y][x]));
    }
    return Picture::fromBitmap(QPixmap::fromImage(image));
}

// Defaults to 10 by 6, larger than each picture drawn at its offset here, so the pixels around a
// picture can be checked too.
PixelCanvas underlay(QSize size = {10, 6})
{
    PixelCanvas canvas(size);
    canvas.SetBackground(Under);
    return canvas;
}

} // namespace

TEST(vbButtonBlit, MaskColouredPixelsStayTransparentWhileTheMaskIsUsed)
{
    const Picture picture = bitmapOf({{0x0000FF, Mask}, {Mask, 0x00FF00}});
    PixelCanvas canvas = underlay();
    BlitPicture(canvas, 3, 2, 2, 2, picture, Mask, {});
    // Pixels matching Mask leave Under showing, and (2, 2), just left of the target, stays Under.
    ExpectPixels(canvas, {{3, 2, 0x0000FF}, {4, 2, Under}, {3, 3, Under}, {4, 3, 0x00FF00}, {2, 2, Under}});

    BlitMode noMask;
    noMask.useMask = false;
    // Redrawn over the same canvas without the mask, the mask-coloured pixels are copied like any
    // others.
    BlitPicture(canvas, 3, 2, 2, 2, picture, Mask, noMask);
    ExpectPixels(canvas, {{4, 2, Mask}, {3, 3, Mask}});
}

TEST(vbButtonBlit, APictureWhoseWidthIsNoMultipleOfFourKeepsItsRows)
{
    // Each pixel gets its own colour from x and y, so a row read from the wrong offset shows up as
    // a mismatch. Rows are five pixels wide, which is not a multiple of four.
    std::vector<std::vector<OleColor>> rows;
    for (int y = 0; y < 3; ++y) {
        rows.emplace_back();
        for (int x = 0; x < 5; ++x)
            rows.back().push_back(rgb(10 * x + 1, 20 * y + 1, 7));
    }
    PixelCanvas canvas = underlay();
    BlitPicture(canvas, 1, 1, 5, 3, bitmapOf(rows), Mask, {});
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x)
            ExpectPixels(canvas, {{1 + x, 1 + y, rows[y][x]}});
    }
    // Nothing may be drawn just right of or just below the 5 by 3 picture.
    ExpectPixels(canvas, {{6, 1, Under}, {1, 4, Under}});
}

TEST(vbButtonBlit, GreyscaleBlendAndTintsFollowTheirFormulas)
{
    struct Case
    {
        const char *name;
        OleColor source;
        BlitMode mode;
        OleColor expected;
    };
    // Each mode starts from the defaults and sets only the flags its cases test. A copy keeps the
    // flags set before it was made.
    BlitMode grey;
    grey.greyscale = true;
    BlitMode blend;
    blend.blend = true;
    BlitMode greyBlend = grey;
    greyBlend.blend = true;
    BlitMode tint;
    tint.tint = 0x0000AA;
    BlitMode darkTint = tint;
    darkTint.darkOnly = true;
    BlitMode tintedGrey = tint;
    tintedGrey.greyscale = true;
    // White reaching only 254 shows the weighted sum stays within range. Greyscale beats blend and
    // tint beats greyscale. With darkOnly, a pixel whose channel sum is at most 384 (128 * 3) is
    // tinted, while one summing to 385 is not drawn at all and leaves Under.
    const Case cases[] = {
        // 255 * 0.3 = 76.5 rounds to 76
        {"grey of red", 0x0000FF, grey, 0x4C4C4C},
        // round(3) + 118 + 3.3 = 124.3
        {"grey of a mix", rgb(10, 200, 30), grey, rgb(124, 124, 124)},
        {"grey of white stays in range", 0xFFFFFF, grey, rgb(254, 254, 254)},
        // (2 * source + beneath) / 3, truncated: under is (48, 32, 16)
        {"blend", rgb(30, 60, 91), blend, rgb((60 + 48) / 3, (120 + 32) / 3, (182 + 16) / 3)},
        {"greyscale wins over blend", 0x0000FF, greyBlend, 0x4C4C4C},
        {"tint", 0xFFFFFF, tint, 0x0000AA},
        {"tint over greyscale", 0x0000FF, tintedGrey, 0x0000AA},
        {"dark only: a sum of 384 is dark", rgb(128, 128, 128), darkTint, 0x0000AA},
        {"dark only: a sum of 385 is left", rgb(129, 128, 128), darkTint, Under},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PixelCanvas canvas = underlay();
        // Each case gets a fresh canvas and a 1 by 1 picture at the origin, so the only pixel
        // compared is the one the mode produced.
        BlitPicture(canvas, 0, 0, 1, 1, solidPicture({1, 1}, c.source), Mask, c.mode);
        ExpectPixels(canvas, {{0, 0, c.expected}});
    }
}

TEST(vbButtonBlit, AnIconIsDrawnOntoTheMaskKey)
{
    // An ARGB image that is transparent except for one red pixel at (1, 1). Drawn at (2, 1), that
    // pixel lands on (3, 2).
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixel(1, 1, qRgb(255, 0, 0));
    const Picture icon = Picture::fromIcon(QIcon(QPixmap::fromImage(image)));
    PixelCanvas canvas = underlay();
    BlitPicture(canvas, 2, 1, 4, 4, icon, Mask, {});
    ExpectPixels(canvas, {{3, 2, 0x0000FF}, {2, 1, Under}, {5, 4, Under}});

    BlitMode noMask;
    noMask.useMask = false;
    // Without the mask, the transparent part shows the mask colour at both corners. The icon is
    // drawn onto a fill of the mask key, and the masked pass leaves that key out.
    BlitPicture(canvas, 2, 1, 4, 4, icon, Mask, noMask);
    ExpectPixels(canvas, {{3, 2, 0x0000FF}, {2, 1, Mask}, {5, 4, Mask}});
}

TEST(vbButtonBlit, NothingIsDrawnWithoutSizeAndNothingOutsideTheCanvas)
{
    PixelCanvas canvas = underlay({3, 3});
    // A width of 0 draws nothing, even with a height of 2.
    BlitPicture(canvas, 0, 0, 0, 2, solidPicture({2, 2}, 0xFF), Mask, {});
    ExpectPixels(canvas, {{0, 0, Under}});
    // At x = -1 on a 3 by 3 canvas, only column 0 of row 2 falls inside. Row 3 lies below the
    // canvas, and (1, 2) lies right of the picture.
    BlitPicture(canvas, -1, 2, 2, 2, solidPicture({2, 2}, 0xFF), Mask, {});
    ExpectPixels(canvas, {{0, 2, 0xFF}, {1, 2, Under}, {0, 1, Under}});
}

namespace {

constexpr OleColor Red = 0x0000FF;
constexpr OleColor Blue = 0xFF0000;
constexpr OleColor Dark = 0x202020;
// The picture's origin in the 30 by 16 client, far enough from the edges that offsets of one in
// either direction stay inside.
constexpr QPoint At(10, 6);

enum class PicturePass { Up, Hot, Down, Disabled };

// Solid 4 by 4 pictures: red and blue tell the normal picture from the hot one, and dark and light
// test the disabled drawing.
struct Pictures
{
    Picture normal = solidPicture({4, 4}, Red);
    Picture over = solidPicture({4, 4}, Blue);
    Picture dark = solidPicture({4, 4}, Dark);
    Picture light = solidPicture({4, 4}, 0xF0F0F0);
};

// Uses the fixed scheme, so palette colours do not depend on the system table. The mask colour is
// green, which none of the Pictures contain, so no picture pixel is dropped as transparent. Only
// Down sets the down state, only Hot sets hot, and only Disabled clears enabled.
vbButtonFace pictureFace(int look, PicturePass pass, const Picture *normal, const Picture *over = nullptr)
{
    vbButtonFace face;
    face.look = look;
    face.scheme = vbButtonScheme::Fixed;
    face.client = QSize(30, 16);
    vbButtonColourSet colours;
    colours.scheme = vbButtonScheme::Fixed;
    colours.maskColor = 0x00FF00;
    face.palette = buildPalette(colours);
    face.font = QApplication::font();
    face.pictureNormal = normal;
    face.pictureOver = over;
    face.pictureSize = QSize(4, 4);
    face.picturePosition = At;
    face.state = pass == PicturePass::Down ? vbButtonState::Down : vbButtonState::Up;
    face.hot = pass == PicturePass::Hot;
    face.enabled = pass != PicturePass::Disabled;
    return face;
}

} // namespace

using vbButtonPictureStates = ClassicColours;

TEST_F(vbButtonPictureStates, EachStatePutsThePictureWhereItBelongs)
{
    const Pictures p;
    const int x = At.x();
    const int y = At.y();
    struct Case
    {
        const char *name;
        vbButtonFace face;
        std::vector<PixelSpot> spots;
    };
    // Greyscale applies only in the cold, up pass; the hot and down faces below keep their red.
    vbButtonFace greyUp = pictureFace(2, PicturePass::Up, &p.normal);
    greyUp.useGreyscale = true;
    vbButtonFace greyHot = pictureFace(2, PicturePass::Hot, &p.normal);
    greyHot.useGreyscale = true;
    vbButtonFace greyDown = pictureFace(2, PicturePass::Down, &p.normal);
    greyDown.useGreyscale = true;
    // Look 9 blends red into the 0xC0 face: (2 * 255 + 192) / 3 = 234 for red and 192 / 3 = 64 for
    // green and blue. Look 2 down moves the picture one pixel right and down, while look 5 keeps
    // it in place. A disabled dark picture is drawn at its place and again one pixel down-right,
    // so (x + 4, y + 4) shows the second colour. For look 9 disabled, shadow 0x80 shifted by 13
    // gives 0x8D.
    const Case cases[] = {
        {"up", pictureFace(2, PicturePass::Up, &p.normal), {{x, y, Red}, {x + 3, y + 3, Red}, {x + 4, y + 4, F}}},
        {"up in grey", greyUp, {{x, y, 0x4C4C4C}}},
        {"grey only until hot", greyHot, {{x, y, Red}}},
        {"grey only while up", greyDown, {{x + 1, y + 1, Red}}},
        {"look 9 blends the picture into the face", pictureFace(9, PicturePass::Up, &p.normal),
            {{x, y, rgb((2 * 255 + 192) / 3, 192 / 3, 192 / 3)}}},
        {"hot shows the hot picture", pictureFace(2, PicturePass::Hot, &p.normal, &p.over), {{x, y, Blue}}},
        {"look 9 hot lifts the picture over its shadow", pictureFace(9, PicturePass::Hot, &p.normal, &p.over),
            {{x - 1, y - 1, Red}, {x + 2, y + 2, Red}, {x + 3, y + 3, Sh}, {x + 4, y + 4, Sh}}},
        {"down moves the picture", pictureFace(2, PicturePass::Down, &p.normal), {{x, y, F}, {x + 1, y + 1, Red}}},
        {"look 5 pressed keeps it in place", pictureFace(5, PicturePass::Down, &p.normal), {{x, y, Red}}},
        {"down shows the hot picture moved", pictureFace(2, PicturePass::Down, &p.normal, &p.over),
            {{x, y, F}, {x + 1, y + 1, Blue}}},
        {"look 5 down shows the hot picture in place", pictureFace(5, PicturePass::Down, &p.normal, &p.over), {{x, y, Blue}}},
        {"look 9 down ignores the hot picture", pictureFace(9, PicturePass::Down, &p.normal, &p.over), {{x, y, Red}}},
        {"disabled: engraved dark pixels", pictureFace(2, PicturePass::Disabled, &p.dark),
            {{x, y, Sh}, {x + 3, y + 3, Sh}, {x + 4, y + 4, Hi}}},
        {"disabled: light pixels vanish", pictureFace(2, PicturePass::Disabled, &p.light), {{x, y, F}, {x + 4, y + 4, F}}},
        {"look 3 disabled: grey, moved", pictureFace(3, PicturePass::Disabled, &p.normal), {{x + 1, y + 1, 0x4C4C4C}}},
        {"look 6 disabled: shadow in place", pictureFace(6, PicturePass::Disabled, &p.dark),
            {{x, y, Sh}, {x + 4, y + 4, 0xC0C0C0}}},
        // S(shadow, 13)
        {"look 9 disabled", pictureFace(9, PicturePass::Disabled, &p.dark), {{x, y, 0x8D8D8D}}},
        {"a hot picture alone draws nothing", pictureFace(2, PicturePass::Hot, nullptr, &p.over), {{x, y, F}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // paintFace returns the painted canvas, and each spot pairs a position with the colour
        // expected there.
        ExpectPixels(paintFace(c.face), c.spots);
    }
}

TEST_F(vbButtonPictureStates, EffectCopiesOfThePictureAreTintedWhole)
{
    const Pictures p;
    vbButtonFace face = pictureFace(2, PicturePass::Up, &p.normal);
    // 0xC0 - 40 gives 0x98 and 0xC0 + 40 gives 0xE8. Each copy reaches one pixel past a corner of
    // the picture, at (14, 10) and (9, 5), while (10, 6) to (13, 9) stays the picture.
    face.specialEffect = 1;
    // S(face, -40) down-right, S(face, 40) up-left, then the picture
    ExpectPixels(paintFace(face), {{14, 10, 0x989898}, {9, 5, 0xE8E8E8}, {10, 6, Red}, {13, 9, Red}});
}

TEST_F(vbButtonPictureStates, APictureBehindTheCaptionHasTheCaptionDrawnOverIt)
{
    const Pictures p;
    vbButtonFace face = pictureFace(10, PicturePass::Up, &p.normal);
    face.caption = QStringLiteral("Go");
    face.picturePlacement = PicturePlacement::Behind;
    // look 10 draws no caption of its own: the one over the picture uses the state recorded earlier
    face.textState = 3;
    std::vector<TextRun> runs;
    PixelCanvas canvas(face.client);
    // The sink collects each text run the painter emits, so the test counts the runs and reads
    // their colours without checking glyph pixels.
    canvas.setTextSink([&runs](const TextRun &run) { runs.push_back(run); });
    vbButtonPainter painter(canvas, face);
    painter.paint();
    // Exactly two runs are expected; ASSERT stops the test here, before indexing, if fewer arrive.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].colour, Hi);
    EXPECT_EQ(runs[1].colour, Sh);
    // Painting leaves the recorded text state as it was set.
    EXPECT_EQ(painter.textState(), 3);
}
