#pragma once

#include "controls/vbButton/vbButtonLayout.h"
#include "controls/vbButton/vbButtonPalette.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <optional>

class QImage;

namespace qel {

class Picture;
class PixelCanvas;

// Drawing states of a pass, and the text states a caption is drawn in.
namespace vbButtonState {
constexpr int Up = 0;
constexpr int Down = 2;
} // namespace vbButtonState

// Everything one drawing pass of vbButton reads.
struct vbButtonFace
{
    int look = 2;
    int scheme = vbButtonScheme::System;
    bool softBevel = false;
    int state = vbButtonState::Up;
    bool enabled = true;
    bool hot = false;
    bool focused = false;
    bool showFocusRect = false;
    // the container shows the control as its default button
    bool displayAsDefault = false;
    int specialEffect = 0;
    QSize client;
    vbButtonPalette palette;
    QString caption;
    QFont font;
    CaptionLayout layout;
    QRect focusRect;
    const Picture *pictureNormal = nullptr;
    const Picture *pictureOver = nullptr;
    QSize pictureSize;
    QPoint picturePosition;
    int picturePlacement = PicturePlacement::Left;
    bool useMaskColor = true;
    bool useGreyscale = false;
    // what lies under the control, for the transparent look 11
    const QImage *background = nullptr;
    // the text state of the last caption drawn, in any earlier pass
    int textState = 0;
};

// Draws one pass of vbButton's fourteen looks onto its canvas: the face fill, the look's steps for the up,
// down or disabled state, then the picture. Every pixel follows GDI's rules (lines leave out their end point,
// fills their right column and bottom row).
class vbButtonPainter
{
public:
    vbButtonPainter(PixelCanvas &canvas, const vbButtonFace &face);

    void paint();
    // The text state recorded by the last caption drawn (the one given when none was drawn).
    int textState() const { return m_textState; }

private:
    enum class Phase { Up, Down, Disabled };
    using Edges = std::array<OleColor, 4>;
    // the looks made of the caption, one bevel per state, perhaps a dark frame and the focus frame
    struct BevelLook
    {
        Edges up {};
        Edges down {};
        bool inset = false;
        bool outerOnly = false;
        bool upOnlyWhenHot = false;
        bool darkFrame = false;
        int disabledText = 0;
        bool disabledBevel = false;
    };

    void drawLook(Phase phase);
    std::optional<BevelLook> bevelLookFor(int look) const;
    void bevelLook(const BevelLook &look, Phase phase);
    void look2(Phase phase);
    void look3(Phase phase);
    void look3Edges();
    void look4(Phase phase);
    void look5(Phase phase);
    void look9(Phase phase);
    void look11(Phase phase);
    void look13(Phase phase);
    void look14(Phase phase);
    void look14Gradient();
    void look14Caption();

    // caption and picture
    void DrawCaption(int textState);
    void DrawCaptionEffect(const TextBox &box);
    void drawText(const TextBox &box, OleColor colour);
    void DrawPicture(int pictureState);
    void DrawPictureEffect(int offset, const Picture &picture);
    void blit(int x, int y, const Picture &picture, std::optional<OleColor> tint, bool darkOnly = false,
        bool greyscale = false, bool blend = false);

    // pixel routines
    OleColor S(OleColor colour, int amount) const;
    OleColor P(OleColor colour, int amount) const;
    void fill(int x, int y, int w, int h, OleColor colour);
    void frame(int x, int y, int w, int h, OleColor colour);
    void line(int x1, int y1, int x2, int y2, OleColor colour);
    void px(int x, int y, OleColor colour);
    void DrawBevel(OleColor c1, OleColor c2, OleColor c3, OleColor c4, bool inset, bool outerOnly);
    void corners(OleColor colour);
    void DrawEllipse(int x, int y, int w, int h, OleColor pen, OleColor brush);
    void DrawFocus();
    int captionH() const;
    // one step of a gradient: amount step * i, in single precision, negated and rounded
    static int gradientAmount(float total, int height, int i);

    PixelCanvas &m_canvas;
    const vbButtonFace &m_face;
    const vbButtonPalette &m_pal;
    const int W;
    const int H;
    // look 4 pressed swaps the tint while its caption is drawn, look 14 the font and layout
    OleColor m_tint;
    QFont m_font;
    CaptionLayout m_layout;
    int m_textState = 0;
};

} // namespace qel
