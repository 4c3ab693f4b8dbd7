/*
 * Paints a button face onto a PixelCanvas from a vbButtonFace: the constructor copies the palette,
 * size, tint, font, caption layout and text state, and paint fills the face, then hands off on the
 * look number before drawing the picture. Looks 1, 6, 7, 8 and 12 are described as BevelLook data
 * and share one routine; looks 2, 3, 4, 5, 9, 11, 13 and 14 have their own code, and any other
 * look draws the face alone. Captions are drawn by text state, pictures by picture state, and both
 * may get special-effect copies one pixel away. m_tint, m_font, m_layout and m_textState change
 * during painting, and DrawPicture reuses m_textState to redraw a caption over a picture placed
 * behind it, so DrawCaption must run before DrawPicture.
 */
#include "controls/vbButton/vbButtonPainter.h"

#include "controls/vbButton/vbButtonPicture.h"
#include "platform/core/VbRound.h"
#include "platform/draw/ColorMath.h"
#include "platform/draw/Picture.h"
#include "platform/draw/PixelCanvas.h"

#include <QImage>
#include <QPainter>

namespace qel {

namespace {

// text states of DrawCaption
constexpr int TextUp = 0;
constexpr int TextHot = 1;
constexpr int TextDown = 2;
// Highlight copy at the pressed offset, with a shadow-coloured caption on top.
constexpr int TextEngraved = 3;
constexpr int TextShadow = 4;
// The caption in the current tint shifted by -104, used by disabled look 3.
constexpr int TextTinted = 5;
// Highlight copy at the pressed offset, with a face-coloured caption on top.
constexpr int TextRaisedFace = 6;
// Darkened shadow copy at the pressed offset, with a highlight caption on top.
constexpr int TextSunkenLight = 7;

// picture states of DrawPicture
constexpr int PictureUp = 0;
constexpr int PictureDown = 1;
constexpr int PictureDisabled = 2;

// special effects
constexpr int EffectRaised = 1;
constexpr int EffectSunken = 2;
constexpr int EffectShadow = 3;
// The amount S shifts the base colour by for the two effect copies, in each direction.
constexpr int EffectShift = 40;

// the fixed colours of look 3 (the blue frame) and of look 5's focus frame
constexpr OleColor Look3Frame = 0x733C00;
constexpr OleColor Look3Corner = 0x7B4D10;
constexpr OleColor Look5Focus = 0xCC9999;

// Colours for look 3's inner edges when hot or focused, drawn by look3Edges in field order.
struct EdgeSet
{
    OleColor frame;
    OleColor bottom;
    OleColor top;
    OleColor second;
    OleColor left;
    OleColor right;
};
constexpr EdgeSet Look3HotEdges {0x31B2FF, 0x0096E7, 0xCEF3FF, 0x8CDBFF, 0x6BCBFF, 0x6BCBFF};
constexpr EdgeSet Look3FocusEdges {0xE7AE8C, 0xEF826B, 0xFFE7CE, 0xF7D7BD, 0xF0D1B5, 0xF0D1B5};

// Total shift amounts spread over the button height by gradientAmount.
constexpr float Look3GradientSpan = 25.0f;
constexpr float Look14GradientSpan = 58.0f;
// Blend amount for look 9's pressed fill when the scheme is not Custom.
constexpr int PressedFillBlend = 128;

} // namespace

// m_tint, m_font, m_layout and m_textState are the members that painting may change; the rest stay
// as read from the face.
vbButtonPainter::vbButtonPainter(PixelCanvas &canvas, const vbButtonFace &face)
    : m_canvas(canvas)
    , m_face(face)
    , m_pal(face.palette)
    , W(face.client.width())
    , H(face.client.height())
    , m_tint(face.palette.tint)
    , m_font(face.font)
    , m_layout(face.layout)
    , m_textState(face.textState)
{
}

void vbButtonPainter::paint()
{
    // An empty or negative client draws nothing, which also keeps gradientAmount from dividing by
    // a zero height.
    if (H <= 0 || W <= 0)
        return;
    fill(0, 0, W, H, m_pal.face);
    // Disabled takes precedence over the state; an enabled face in any state other than Up or Down
    // gets only the face fill.
    if (!m_face.enabled) {
        drawLook(Phase::Disabled);
        DrawPicture(PictureDisabled);
    } else if (m_face.state == vbButtonState::Up) {
        drawLook(Phase::Up);
        DrawPicture(PictureUp);
    } else if (m_face.state == vbButtonState::Down) {
        drawLook(Phase::Down);
        DrawPicture(PictureDown);
    }
}

void vbButtonPainter::drawLook(Phase phase)
{
    // Bevel looks are tried first, so a look number listed in bevelLookFor never reaches the
    // switch.
    if (const auto bevelled = bevelLookFor(m_face.look))
        return bevelLook(*bevelled, phase);
    switch (m_face.look) {
    case 2:
        return look2(phase);
    case 3:
        return look3(phase);
    case 4:
        return look4(phase);
    case 5:
        return look5(phase);
    case 9:
        return look9(phase);
    case 11:
        return look11(phase);
    case 13:
        return look13(phase);
    case 14:
        return look14(phase);
    default:
        // look 10 and unknown looks: the face alone
        return;
    }
}

int vbButtonPainter::captionH() const
{
    // A hot button draws its caption in the hot text colour.
    return m_face.hot ? TextHot : TextUp;
}

// ---- the looks ----

std::optional<vbButtonPainter::BevelLook> vbButtonPainter::bevelLookFor(int look) const
{
    const auto &p = m_pal;
    // Look 6 bevels with the light colour shifted by 8 instead of the highlight.
    const OleColor lit = S(p.light, 8);
    // Edges are in DrawBevel's order: outer top-left, outer bottom-right, inner top-left, inner
    // bottom-right. Sunken swaps the two colours.
    const Edges raised {p.highlight, p.shadow, p.highlight, p.shadow};
    const Edges sunken {p.shadow, p.highlight, p.shadow, p.highlight};
    switch (look) {
    case 1:
        return BevelLook {.up = raised,
            .down = sunken,
            .inset = true,
            .darkFrame = true,
            .disabledText = TextEngraved,
            .disabledBevel = true};
    case 6:
        return BevelLook {.up = {lit, p.shadow, lit, p.shadow},
            .down = {p.shadow, lit, p.shadow, lit},
            .disabledText = TextShadow,
            .disabledBevel = true};
    case 7:
        return BevelLook {
            .up = raised, .down = sunken, .outerOnly = true, .disabledText = TextEngraved, .disabledBevel = true};
    case 8:
        return BevelLook {
            .up = raised, .down = sunken, .outerOnly = true, .upOnlyWhenHot = true, .disabledText = TextEngraved};
    case 12:
        return BevelLook {.up = {p.highlight, p.darkShadow, p.light, p.shadow},
            .down = {p.darkShadow, p.highlight, p.shadow, p.light},
            .upOnlyWhenHot = true,
            .disabledText = TextEngraved};
    default:
        return std::nullopt;
    }
}

void vbButtonPainter::bevelLook(const BevelLook &look, Phase phase)
{
    const auto bevel = [&](const Edges &e) { DrawBevel(e[0], e[1], e[2], e[3], look.inset, look.outerOnly); };
    switch (phase) {
    case Phase::Up:
        DrawCaption(captionH());
        // Looks 8 and 12 stay flat when up unless hot.
        if (m_face.hot || !look.upOnlyWhenHot)
            bevel(look.up);
        break;
    case Phase::Down:
        DrawCaption(TextDown);
        bevel(look.down);
        break;
    case Phase::Disabled:
        DrawCaption(look.disabledText);
        if (look.disabledBevel)
            bevel(look.up);
        break;
    }
    // Look 1's bevel is inset one pixel, which leaves the outer ring free for this dark frame.
    if (look.darkFrame)
        frame(0, 0, W, H, m_pal.darkShadow);
    // The focus frame is drawn last so that nothing covers it; a disabled button gets none.
    if (phase != Phase::Disabled)
        DrawFocus();
}

void vbButtonPainter::look2(Phase phase)
{
    const auto &p = m_pal;
    // The default frame appears only when the focus rectangle is shown and the button is the
    // default.
    const bool defaultFrame = m_face.showFocusRect && m_face.displayAsDefault;
    switch (phase) {
    case Phase::Up:
        DrawCaption(captionH());
        if (defaultFrame) {
            // The inset bevel leaves the outer pixel ring for the dark frame drawn after the
            // focus.
            DrawBevel(p.highlight, p.darkShadow, p.light, p.shadow, true, false);
            DrawFocus();
            frame(0, 0, W, H, p.darkShadow);
        } else {
            DrawBevel(p.highlight, p.darkShadow, p.light, p.shadow, false, false);
        }
        break;
    case Phase::Down:
        DrawCaption(TextDown);
        if (defaultFrame) {
            frame(0, 0, W, H, p.darkShadow);
            frame(1, 1, W - 2, H - 2, p.shadow);
            DrawFocus();
        } else {
            DrawBevel(p.darkShadow, p.highlight, p.shadow, p.light, false, false);
        }
        break;
    case Phase::Disabled:
        DrawCaption(TextEngraved);
        DrawBevel(p.highlight, p.darkShadow, p.light, p.shadow, false, false);
        break;
    }
}

void vbButtonPainter::look3(Phase phase)
{
    switch (phase) {
    case Phase::Up:
        // Row i gets the tint shifted by gradientAmount. Example: H=25 gives a step of 1, so row 1
        // gets -1 and row 25 gets -25.
        for (int i = 1; i <= H; ++i)
            line(0, i, W, i, P(m_tint, gradientAmount(Look3GradientSpan, H, i)));
        DrawCaption(captionH());
        frame(0, 0, W, H, Look3Frame);
        corners(Look3Corner);
        look3Edges();
        break;
    case Phase::Down: {
        const OleColor base = P(m_tint, -32);
        for (int i = 1; i <= H; ++i)
            line(0, H - i, W, H - i, P(base, gradientAmount(Look3GradientSpan, H, i)));
        DrawCaption(TextDown);
        frame(0, 0, W, H, Look3Frame);
        corners(Look3Corner);
        line(2, H - 2, W - 2, H - 2, P(base, 16));
        line(1, H - 3, W - 2, H - 3, P(base, 10));
        line(W - 2, 2, W - 2, H - 2, P(base, 5));
        line(W - 3, 3, W - 3, H - 3, m_tint);
        line(2, 1, W - 2, 1, P(base, -32));
        line(1, 2, W - 2, 2, P(base, -24));
        line(1, 2, 1, H - 2, P(base, -32));
        line(2, 2, 2, H - 2, P(base, -22));
        break;
    }
    case Phase::Disabled:
        fill(0, 0, W, H, P(m_tint, -24));
        DrawCaption(TextTinted);
        frame(0, 0, W, H, P(m_tint, -84));
        corners(P(m_tint, -72));
        break;
    }
}

void vbButtonPainter::look3Edges()
{
    // Focus edges show when the focus rectangle is shown and the button has focus or is the
    // default.
    const bool focusEdges = m_face.showFocusRect && (m_face.focused || m_face.displayAsDefault);
    if (m_face.hot || focusEdges) {
        // The hot colours take precedence over the focus colours.
        const EdgeSet &e = m_face.hot ? Look3HotEdges : Look3FocusEdges;
        frame(1, 2, W - 2, H - 4, e.frame);
        line(2, H - 2, W - 2, H - 2, e.bottom);
        line(2, 1, W - 2, 1, e.top);
        line(1, 2, W - 1, 2, e.second);
        line(2, 3, 2, H - 3, e.left);
        line(W - 3, 3, W - 3, H - 3, e.right);
        return;
    }
    line(2, H - 2, W - 2, H - 2, P(m_tint, -48));
    line(1, H - 3, W - 2, H - 3, P(m_tint, -32));
    line(W - 2, 2, W - 2, H - 2, P(m_tint, -36));
    line(W - 3, 3, W - 3, H - 3, P(m_tint, -24));
    line(2, 1, W - 2, 1, P(m_tint, 16));
    line(1, 2, W - 2, 2, P(m_tint, 10));
    line(1, 2, 1, H - 2, P(m_tint, -5));
    line(2, 3, 2, H - 3, P(m_tint, -10));
}

void vbButtonPainter::look4(Phase phase)
{
    const auto &p = m_pal;
    if (phase == Phase::Down) {
        const OleColor deep = S(p.shadow, -16);
        fill(1, 1, W - 2, H - 2, deep);
        // The tint is set to the pressed fill so that DrawCaptionEffect, which shades look 4 from
        // m_tint, shades from that fill.
        m_tint = deep;
        DrawCaption(TextDown);
        // The tint stays at this value afterwards, so a caption redrawn later for a picture placed
        // behind it shades its effect from this colour.
        m_tint = S(p.face, 48);
        frame(0, 0, W, H, p.darkShadow);
        frame(1, 1, W - 2, H - 2, S(p.shadow, -64));
        frame(2, 2, W - 4, H - 4, S(p.shadow, -32));
        px(2, 2, S(p.shadow, -64));
        px(3, 3, S(p.shadow, -32));
        corners(p.darkShadow);
        line(W - 3, 1, W - 3, H - 3, p.shadow);
        line(1, H - 3, W - 2, H - 3, p.shadow);
        px(W - 4, H - 4, p.shadow);
        line(W - 2, 3, W - 2, H - 2, deep);
        line(3, H - 2, W - 2, H - 2, deep);
        line(W - 2, H - 3, W - 4, H - 1, S(p.shadow, -32));
        px(2, H - 2, S(p.shadow, -32));
        px(W - 2, 2, S(p.shadow, -32));
        return;
    }
    fill(1, 1, W - 2, H - 2, p.light);
    DrawCaption(phase == Phase::Disabled ? TextEngraved : captionH());
    frame(0, 0, W, H, p.darkShadow);
    corners(p.darkShadow);
    line(1, 2, 2, 0, p.face);
    line(3, 2, W - 3, 2, p.highlight);
    line(2, 2, 2, H - 3, p.highlight);
    px(3, 3, p.highlight);
    line(W - 3, 1, W - 3, H - 3, p.face);
    line(1, H - 3, W - 3, H - 3, p.face);
    px(W - 4, H - 4, p.face);
    line(W - 2, 2, W - 2, H - 2, p.shadow);
    line(2, H - 2, W - 2, H - 2, p.shadow);
    px(W - 3, H - 3, p.shadow);
}

void vbButtonPainter::look5(Phase phase)
{
    const auto &p = m_pal;
    const auto focusFrame = [this] {
        // The frame surrounds the measured text, not the whole box. Example: caption at (30,10)
        // with text 40x16 gives a frame at (28,9) of size 44x18.
        if (m_face.focused && m_face.showFocusRect)
            frame(m_layout.caption.left - 2, m_layout.caption.top - 1, m_layout.textWidth + 4, m_layout.textHeight + 2,
                Look5Focus);
    };
    switch (phase) {
    case Phase::Up:
        fill(1, 1, W - 1, H - 1, S(p.face, 12));
        DrawCaption(captionH());
        frame(1, 1, W - 1, H - 1, p.highlight);
        frame(0, 0, W - 1, H - 1, S(p.shadow, -26));
        px(1, H - 2, S(p.shadow, 26));
        px(W - 2, 1, S(p.shadow, 26));
        focusFrame();
        break;
    case Phase::Down:
        fill(1, 1, W - 2, H - 2, S(p.shadow, 16));
        frame(0, 0, W - 1, H - 1, S(p.shadow, -26));
        line(W - 1, 1, W - 1, H, p.highlight);
        line(1, H - 1, W - 1, H - 1, p.highlight);
        // pressed in place: no move and no effect copies
        drawText(m_layout.caption, p.hotText);
        focusFrame();
        break;
    case Phase::Disabled:
        DrawCaption(TextShadow);
        frame(0, 0, W, H, p.shadow);
        break;
    }
}

void vbButtonPainter::look9(Phase phase)
{
    const auto &p = m_pal;
    switch (phase) {
    case Phase::Up:
        if (m_face.hot)
            fill(1, 1, W, H, p.selectionFill);
        DrawCaption(captionH());
        if (m_face.hot)
            frame(0, 0, W, H, p.selectionFrame);
        DrawFocus();
        break;
    case Phase::Down:
        if (m_face.hot) {
            // Custom schemes darken their own selection fill; other schemes blend the selection
            // frame colour.
            const OleColor pressed = m_face.scheme == vbButtonScheme::Custom
                ? S(p.selectionFill, -32)
                : ColorMath::BlendColor(p.selectionFrame, PressedFillBlend);
            fill(0, 0, W, H, pressed);
        }
        DrawCaption(TextDown);
        frame(0, 0, W, H, p.selectionFrame);
        DrawFocus();
        break;
    case Phase::Disabled:
        DrawCaption(TextShadow);
        break;
    }
}

void vbButtonPainter::look11(Phase phase)
{
    // The background image is drawn first, at the origin and unscaled, so the caption and focus go
    // on top of it.
    if (m_face.background)
        m_canvas.Paint([this](QPainter &painter) { painter.drawImage(QPoint(0, 0), *m_face.background); });
    switch (phase) {
    case Phase::Up:
        DrawCaption(captionH());
        DrawFocus();
        break;
    case Phase::Down:
        DrawCaption(TextDown);
        DrawFocus();
        break;
    case Phase::Disabled:
        DrawCaption(TextEngraved);
        break;
    }
}

void vbButtonPainter::look13(Phase phase)
{
    const auto &p = m_pal;
    switch (phase) {
    case Phase::Up:
        // The outline takes the shadow colour only when hot; otherwise it merges with the face.
        DrawEllipse(0, 0, W, H, m_face.hot ? p.shadow : p.face, p.face);
        DrawCaption(captionH());
        break;
    case Phase::Down:
        DrawEllipse(0, 0, W, H, p.darkShadow, S(p.face, -32));
        DrawCaption(TextDown);
        break;
    case Phase::Disabled:
        DrawCaption(TextEngraved);
        break;
    }
}

void vbButtonPainter::look14(Phase phase)
{
    const auto &p = m_pal;
    const auto outline = [&] {
        // The outline is two frames plus highlight strips two pixels thick along the top and left,
        // starting inside the frames.
        frame(0, 0, W, H, S(p.shadow, -50));
        frame(1, 1, W - 2, H - 2, S(p.face, -9));
        fill(2, 2, W - 4, 2, p.highlight);
        fill(2, 4, 2, H - 6, p.highlight);
    };
    switch (phase) {
    case Phase::Up:
        if (m_face.hot)
            fill(0, 0, W, H, p.light);
        else
            look14Gradient();
        look14Caption();
        outline();
        DrawFocus();
        break;
    case Phase::Down:
        fill(1, 1, W, H, S(p.face, -9));
        frame(0, 0, W, H, S(p.shadow, -48));
        line(2, H - 2, W - 2, H - 2, p.highlight);
        line(W - 2, 2, W - 2, H - 1, p.highlight);
        DrawCaption(TextSunkenLight);
        DrawFocus();
        break;
    case Phase::Disabled:
        look14Gradient();
        outline();
        DrawCaption(TextRaisedFace);
        break;
    }
}

void vbButtonPainter::look14Gradient()
{
    for (int i = 1; i <= H; ++i)
        line(0, i, W, i, S(m_pal.highlight, gradientAmount(Look14GradientSpan, H, i)));
}

void vbButtonPainter::look14Caption()
{
    if (!m_face.displayAsDefault) {
        DrawCaption(captionH());
        return;
    }
    // the default button's caption is bold: laid out again for the bold font, drawn, then put back
    const QFont kept = m_font;
    const CaptionLayout keptLayout = m_layout;
    m_font.setBold(true);
    // The layout is measured again so that the wider bold text stays centred.
    m_layout = layOutCaption(
        m_face.client, m_face.pictureSize, m_face.picturePlacement, m_face.caption, m_font, keptLayout.pressed);
    DrawCaption(captionH());
    // Restoring the font and layout keeps any later caption draw, such as the redraw for a picture
    // behind, on the face's own font.
    m_font = kept;
    m_layout = keptLayout;
}

// ---- caption and picture ----

void vbButtonPainter::drawText(const TextBox &box, OleColor colour)
{
    // The text wraps at words and is centred both ways inside the given box.
    m_canvas.DrawText(m_face.caption, box.toQRect(), DT::WORDBREAK | DT::CENTER | DT::VCENTER, m_font, colour);
}

void vbButtonPainter::DrawCaption(int textState)
{
    // The state is kept so that DrawPicture can redraw the same caption over a picture placed
    // behind it.
    m_textState = textState;
    const auto &p = m_pal;
    switch (textState) {
    case TextUp:
        DrawCaptionEffect(m_layout.caption);
        drawText(m_layout.caption, p.text);
        break;
    case TextHot:
        DrawCaptionEffect(m_layout.caption);
        drawText(m_layout.caption, p.hotText);
        break;
    case TextDown:
        DrawCaptionEffect(m_layout.pressed);
        // Look 4's pressed caption uses the light colour against its dark pressed fill.
        drawText(m_layout.pressed, m_face.look == 4 ? p.light : p.hotText);
        break;
    case TextEngraved:
        // The copy at the pressed offset goes down first, so the caption drawn over it leaves a
        // one-pixel highlight below and to the right.
        drawText(m_layout.pressed, p.highlight);
        drawText(m_layout.caption, p.shadow);
        break;
    case TextShadow:
        drawText(m_layout.caption, p.shadow);
        break;
    case TextTinted:
        drawText(m_layout.caption, P(m_tint, -104));
        break;
    case TextRaisedFace:
        drawText(m_layout.pressed, p.highlight);
        drawText(m_layout.caption, p.face);
        break;
    case TextSunkenLight:
        drawText(m_layout.pressed, S(p.shadow, -50));
        drawText(m_layout.caption, p.highlight);
        break;
    default:
        break;
    }
}

void vbButtonPainter::DrawCaptionEffect(const TextBox &box)
{
    const int effect = m_face.specialEffect;
    // Only special effects 1 to 3 draw copies; any other value draws none.
    if (effect < EffectRaised || effect > EffectShadow)
        return;
    OleColor base = m_pal.face;
    const int look = m_face.look;
    // Looks 3, 4 and 14 shade from the current tint; look 9 shades from the selection fill only
    // when hot, up and not Custom.
    if (look == 3 || look == 4 || look == 14)
        base = m_tint;
    else if (look == 9 && m_face.state == vbButtonState::Up && m_face.hot && m_face.scheme != vbButtonScheme::Custom)
        base = m_pal.selectionFill;
    const OleColor down = S(base, -EffectShift);
    const OleColor up = S(base, EffectShift);
    // Raised puts the darker copy at +1,+1 and the lighter one at -1,-1, Sunken swaps the two, and
    // Shadow draws only the +1,+1 copy.
    drawText(box.moved(1, 1), effect == EffectSunken ? up : down);
    if (effect != EffectShadow)
        drawText(box.moved(-1, -1), effect == EffectSunken ? down : up);
}

void vbButtonPainter::blit(
    int x, int y, const Picture &picture, std::optional<OleColor> tint, bool darkOnly, bool greyscale, bool blend)
{
    BlitMode mode;
    mode.useMask = m_face.useMaskColor;
    mode.tint = tint;
    mode.darkOnly = darkOnly;
    mode.greyscale = greyscale;
    mode.blend = blend;
    // The blit size comes from the face's picture size, not from the Picture itself.
    BlitPicture(m_canvas, x, y, m_face.pictureSize.width(), m_face.pictureSize.height(), picture, m_pal.maskKey, mode);
}

void vbButtonPainter::DrawPictureEffect(int offset, const Picture &picture)
{
    const int effect = m_face.specialEffect;
    if (effect < EffectRaised || effect > EffectShadow)
        return;
    OleColor base = m_pal.face;
    if (m_face.look == 3)
        base = m_tint;
    else if (offset == -1 && m_face.scheme != vbButtonScheme::Custom)
        base = m_pal.selectionFill;
    const int x = m_face.picturePosition.x() + offset;
    const int y = m_face.picturePosition.y() + offset;
    const OleColor down = S(base, -EffectShift);
    const OleColor up = S(base, EffectShift);
    blit(x + 1, y + 1, picture, effect == EffectSunken ? up : down);
    if (effect != EffectShadow)
        blit(x - 1, y - 1, picture, effect == EffectSunken ? down : up);
}

void vbButtonPainter::DrawPicture(int pictureState)
{
    const Picture *normal = m_face.pictureNormal;
    // Without a normal picture nothing is drawn, including the caption redraw for a picture placed
    // behind.
    if (!normal)
        return;
    const Picture *over = m_face.pictureOver;
    const int look = m_face.look;
    const int x = m_face.picturePosition.x();
    const int y = m_face.picturePosition.y();
    const auto &p = m_pal;
    switch (pictureState) {
    case PictureUp:
        if (!m_face.hot) {
            DrawPictureEffect(0, *normal);
            // Greyscale applies only to the plain up picture, and blending only for look 9.
            blit(x, y, *normal, std::nullopt, false, m_face.useGreyscale, look == 9);
        } else if (look == 9) {
            // the picture lifts over its own shadow
            DrawPictureEffect(-1, *normal);
            // A shadow-tinted copy at +1,+1 goes under the picture drawn at -1,-1.
            blit(x + 1, y + 1, *normal, p.shadow);
            blit(x - 1, y - 1, *normal, std::nullopt);
        } else {
            const Picture &shown = over ? *over : *normal;
            DrawPictureEffect(0, shown);
            blit(x, y, shown, std::nullopt);
        }
        break;
    case PictureDown:
        if (!over || look == 9) {
            // Looks 5 and 9 press in place; the others move the picture one pixel right and down,
            // as with the pressed caption.
            if (look == 5 || look == 9) {
                DrawPictureEffect(0, *normal);
                blit(x, y, *normal, std::nullopt);
            } else {
                DrawPictureEffect(1, *normal);
                blit(x + 1, y + 1, *normal, std::nullopt);
            }
        } else {
            const int shift = look == 5 ? 0 : 1;
            blit(x + shift, y + shift, *over, std::nullopt);
        }
        break;
    case PictureDisabled:
        if (look == 3) {
            blit(x + 1, y + 1, *normal, std::nullopt, false, true);
        } else if (look == 5 || look == 6 || look == 9) {
            blit(x, y, *normal, look == 9 ? S(p.shadow, 13) : p.shadow, true);
        } else {
            blit(x + 1, y + 1, *normal, p.highlight, true);
            blit(x, y, *normal, p.shadow, true);
        }
        break;
    default:
        break;
    }
    // A picture behind the caption was drawn over the text, so the caption is drawn again with its
    // last state.
    if (m_face.picturePlacement == PicturePlacement::Behind)
        DrawCaption(m_textState);
}

// ---- pixel routines ----

OleColor vbButtonPainter::S(OleColor colour, int amount) const
{
    // S and P both call ShiftColor with the face's softBevel flag and differ only in the third
    // argument.
    return ShiftColor(colour, amount, false, m_face.softBevel);
}

OleColor vbButtonPainter::P(OleColor colour, int amount) const
{
    return ShiftColor(colour, amount, true, m_face.softBevel);
}

int vbButtonPainter::gradientAmount(float total, int height, int i)
{
    const float step = total / float(height);
    // The step is the total spread over the height, and row i gets minus i steps, rounded by
    // vbRound. Example: total 25 and height 50 give -0.5*i.
    return vbRound(double(-(step * float(i))));
}

void vbButtonPainter::fill(int x, int y, int w, int h, OleColor colour)
{
    // FillRect takes right and bottom edges, so the width and height are added here.
    m_canvas.FillRect(x, y, x + w, y + h, colour);
}

void vbButtonPainter::frame(int x, int y, int w, int h, OleColor colour)
{
    // An empty frame draws nothing. Otherwise it draws four one-pixel strips, and the corners are
    // filled twice.
    if (w <= 0 || h <= 0)
        return;
    fill(x, y, w, 1, colour);
    fill(x, y + h - 1, w, 1, colour);
    fill(x, y, 1, h, colour);
    fill(x + w - 1, y, 1, h, colour);
}

void vbButtonPainter::line(int x1, int y1, int x2, int y2, OleColor colour)
{
    m_canvas.PlotLine(x1, y1, x2, y2, colour);
}

void vbButtonPainter::px(int x, int y, OleColor colour)
{
    m_canvas.SetPixel(x, y, colour);
}

void vbButtonPainter::corners(OleColor colour)
{
    // One pixel in from each corner, just inside the pixels that makeRegion cuts for looks 3 and
    // 4.
    px(1, 1, colour);
    px(1, H - 2, colour);
    px(W - 2, 1, colour);
    px(W - 2, H - 2, colour);
}

void vbButtonPainter::DrawBevel(OleColor c1, OleColor c2, OleColor c3, OleColor c4, bool inset, bool outerOnly)
{
    const int k = inset ? 1 : 0;
    // Example: W=10, H=8 with inset give k=1, r=8, b=6, and the inner loop then runs one pixel
    // further in.
    const int r = W - 1 - k;
    const int b = H - 1 - k;
    m_canvas.MoveTo(k, b);
    m_canvas.LineTo(k, k, c1);
    m_canvas.LineTo(r, k, c1);
    m_canvas.LineTo(r, b, c2);
    m_canvas.LineTo(k - 1, b, c2);
    if (outerOnly)
        return;
    m_canvas.MoveTo(k + 1, b - 1);
    m_canvas.LineTo(k + 1, k + 1, c3);
    m_canvas.LineTo(r - 1, k + 1, c3);
    m_canvas.LineTo(r - 1, b - 1, c4);
    m_canvas.LineTo(k, b - 1, c4);
}

void vbButtonPainter::DrawEllipse(int x, int y, int w, int h, OleColor pen, OleColor brush)
{
    // The two-pixel pen gives the ellipse a visible outline.
    constexpr int PenWidth = 2;
    m_canvas.Paint([&](QPainter &painter) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(QColor::fromRgb(toQRgb(pen)), PenWidth));
        painter.setBrush(QColor::fromRgb(toQRgb(brush)));
        // Qt's outline spans one pixel more than the box, GDI's box leaves out its right column and bottom row
        painter.drawEllipse(QRect(x, y, w - 1, h - 1));
    });
}

void vbButtonPainter::DrawFocus()
{
    if (!m_face.showFocusRect || !m_face.focused)
        return;
    // the dotted frame XORs with the text colour and the window's own background, the system button face
    m_canvas.DrawFocusRect(m_face.focusRect, m_pal.text, SysColors::Get(COLOR_BTNFACE));
}

} // namespace qel
