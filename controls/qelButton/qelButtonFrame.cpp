// The button's repaint and layout: Refresh, the resize handler, window regions, the inline looks of styles
// 0 to 4, the theme look of style 6 with its fall-back, and the caption and icon over every look.
#include "controls/qelButton/qelButton.h"

#include "controls/qelButton/ButtonDrawing.h"
#include "controls/qelButton/ButtonFace.h"
#include "controls/qelButton/GradientStylePainters.h"
#include "controls/qelButton/SkinStylePainters.h"
#include "controls/qelButton/ThemeStylePainters.h"
#include "platform/core/VbRound.h"
#include "platform/draw/ColorMath.h"
#include "platform/draw/Regions.h"
#include "platform/draw/ThemeProvider.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

using namespace qel;
using namespace qel::ButtonDrawing;

namespace {

// Left and top inset of the caption rectangle built in OnResize.
constexpr int CaptionInset = 4;
// m_NonThemeStyle value for which the theme fall-back draws no frame, leaving only the
// face-coloured background.
constexpr int FaceOnlyStyle = 6;
// Colour of the hover silhouette drawn behind the icon under StyleLight.
constexpr OleColor SilhouetteGrey = 0x808080;

// Values of m_Style, the key for drawLook, ApplyRegion and iconMarginOf.
enum LookStyle {
    StyleClassic = 0,
    StyleSoft = 1,
    StyleFlat = 2,
    StyleEtched = 3,
    StyleLight = 4,
    StyleThemeImitation = 5,
    StyleTheme = 6,
    StyleBevel = 7,
    StyleGradient = 8,
    StyleCapsule = 9,
    StyleSkin = 10,
};

// Alignment codes shared by m_IconAlign and m_CaptionAlign.
enum Align { AlignCentre = 0, AlignLeft = 1, AlignRight = 2, AlignTop = 3, AlignBottom = 4 };

// Distance of an edge-aligned icon from its edge; any style not listed, out-of-range values
// included, gets 4.
int iconMarginOf(int style)
{
    switch (style) {
    case StyleThemeImitation:
    case StyleBevel:
        return 5;
    case StyleCapsule:
    case StyleSkin:
        return 7;
    default:
        return 4;
    }
}

// A rectangle given as GDI's (left, top, right, bottom).
QRect gdiRect(int left, int top, int right, int bottom)
{
    // Right and bottom are exclusive: gdiRect(4, 4, 96, 26) gives a 92 by 22 rectangle.
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

// Without custom colours, the argument is ignored and the face colour is returned.
OleColor qelButton::custom(OleColor colour) const
{
    // a custom colour holding a system-colour reference draws as that system colour
    return m_UseCustomColors ? ToRGB(colour) : SysColors::Get(COLOR_BTNFACE);
}

// A fresh snapshot is taken for every drawLook call, so the out-of-line painters see the state
// Refresh has just settled.
ButtonFace qelButton::faceInputs() const
{
    ButtonFace face;
    face.state = m_State;
    face.hasFocus = m_HasFocus;
    face.showFocus = m_ShowFocus;
    face.useCustomColors = m_UseCustomColors;
    face.backColor = ToRGB(m_BackColor);
    face.highlightColor = ToRGB(m_HighlightColor);
    face.width = width();
    face.height = height();
    return face;
}

void qelButton::Refresh()
{
    // The canvas is reallocated only when the widget size changed.
    if (m_Canvas.size() != size())
        m_Canvas.Resize(size());
    m_Canvas.Clear();
    // Outside user mode every look except 5 draws hot. The later steps override in order: an on
    // toggle draws pressed, and a disabled button wins over both.
    if (!UserMode() && m_Style != StyleThemeImitation)
        m_State = StateHot;
    if (m_ButtonType == ButtonTypeToggle && m_Value)
        m_State = StatePressed;
    if (!m_Enabled) {
        m_State = StateDisabled;
        m_Canvas.SetBackground(SysColors::Get(COLOR_BTNFACE));
    }
    // drawLook may change these two when style 6 falls back, so paintIcon places the icon for the
    // look actually drawn.
    int iconMargin = iconMarginOf(m_Style);
    int lookStyle = m_Style;
    drawLook(m_Style, iconMargin, lookStyle);
    // The caption goes over the look, and the icon goes last over both.
    PaintCaption();
    paintIcon(lookStyle, iconMargin);
    update();
}

void qelButton::drawLook(int style, int &iconMargin, int &lookStyle)
{
    lookStyle = style;
    switch (style) {
    case StyleClassic:
    case StyleSoft:
    case StyleFlat:
    case StyleEtched:
    case StyleLight:
        drawInlineLook(style);
        break;
    case StyleThemeImitation:
        if (m_UseCustomColors)
            DrawThemeStyleCustom(m_Canvas, faceInputs());
        else
            DrawThemeStyle(m_Canvas, faceInputs());
        break;
    case StyleTheme: {
        m_Canvas.SetBackground(SysColors::Get(COLOR_BTNFACE));
        // A normal button with focus maps to the theme's defaulted state; every other state is
        // passed on unchanged.
        const int themeState = (m_State == StateNormal && m_HasFocus) ? ThemeState::PBS_DEFAULTED : m_State;
        // decided again at every repaint, so a theme that appears later is used at once
        if (DrawThemePart(QStringLiteral("Button"), BP_PUSHBUTTON, themeState))
            break;
        // Reached only when the theme provider drew nothing.
        iconMargin = iconMarginOf(m_NonThemeStyle);
        lookStyle = m_NonThemeStyle;
        // This check also stops drawLook from calling itself again with style 6.
        if (m_NonThemeStyle != FaceOnlyStyle)
            drawLook(m_NonThemeStyle, iconMargin, lookStyle);
        break;
    }
    case StyleBevel:
        DrawBevelStyle(m_Canvas, faceInputs());
        break;
    case StyleGradient:
        DrawGradientStyle(m_Canvas, faceInputs());
        break;
    case StyleCapsule:
        DrawCapsuleStyle(m_Canvas, faceInputs());
        break;
    case StyleSkin:
        DrawSkinStyle(m_Canvas, faceInputs());
        break;
    default:
        // other values draw no frame
        break;
    }
}

void qelButton::drawInlineLook(int style)
{
    const int W = width();
    const int H = height();
    const OleColor face = SysColors::Get(COLOR_BTNFACE);
    const OleColor shadow = SysColors::Get(COLOR_BTNSHADOW);
    const OleColor back = custom(m_BackColor);
    const OleColor high = custom(m_HighlightColor);
    // Draws a DrawEdgeBox border of the given kind around the whole client area.
    const auto edge = [&](unsigned kind) { DrawEdgeBox(m_Canvas, 0, 0, float(W), float(H), kind, Edge::BF_RECT); };

    switch (style) {
    case StyleClassic:
        // The classic look fills with the back colour only in the normal state; hot, pressed and
        // disabled use the highlight colour.
        m_Canvas.SetBackground(m_State == StateNormal ? back : high);
        edge(m_State == StatePressed ? Edge::EDGE_SUNKEN : Edge::EDGE_RAISED);
        break;
    case StyleSoft:
    case StyleFlat:
        // A disabled soft or flat button, and a flat button at rest, get a plain box in the back
        // colour with no relief.
        if (m_State == StateDisabled || (style == StyleFlat && m_State == StateNormal)) {
            m_Canvas.SetBackground(back);
            DrawBox(m_Canvas, 0, 0, W - 1, H - 1, back);
        } else if (m_State == StateNormal) {
            m_Canvas.SetBackground(back);
            edge(Edge::BDR_RAISEDINNER);
        } else {
            m_Canvas.SetBackground(high);
            edge(m_State == StatePressed ? Edge::BDR_SUNKENOUTER : Edge::BDR_RAISEDINNER);
        }
        break;
    case StyleEtched: {
        OleColor inner = back;
        // Hot blends the two colours half and half; pressed uses the highlight, or the shadow
        // colour without custom colours.
        if (m_State == StateHot)
            inner = m_UseCustomColors ? ColorMath::AverageColor(ToRGB(m_HighlightColor), ToRGB(m_BackColor))
                                      : ColorMath::AverageColor(shadow, face);
        else if (m_State == StatePressed)
            inner = m_UseCustomColors ? ToRGB(m_HighlightColor) : shadow;
        m_Canvas.SetBackground(back);
        // Only the caption rectangle, inset 4 pixels, takes the state colour; the etched frame is
        // drawn around the full frame rectangle.
        FillRectangle(m_Canvas, m_CaptionRect, inner);
        DrawEtchedFrame(m_Canvas, m_FrameRect.left(), m_FrameRect.top(), m_FrameRect.width() - 1,
            m_FrameRect.height() - 1, shadow, SysColors::Get(COLOR_WINDOW), inner);
        break;
    }
    case StyleLight: {
        // At rest or disabled the light look is a flat tint of the back colour with no outline.
        if (m_State == StateNormal || m_State == StateDisabled) {
            const OleColor fill = ColorMath::BlendColor(back, 32);
            m_Canvas.SetBackground(fill);
            FillBox(m_Canvas, 0, 0, W, H, fill);
            break;
        }
        const OleColor line = m_UseCustomColors ? ToRGB(m_HighlightColor) : SysColors::Get(COLOR_HIGHLIGHT);
        // Pressed blends the line colour with 128 and hot with 176, so the two states get
        // different fill shades.
        const OleColor fill = ColorMath::BlendColor(line, m_State == StatePressed ? 128 : 176);
        m_Canvas.SetBackground(fill);
        FillBox(m_Canvas, 0, 0, W - 1, H - 1, fill);
        DrawBox(m_Canvas, 0, 0, W - 1, H - 1, line);
        break;
    }
    default:
        break;
    }
}

// The callback sets drawn; the result is whatever the theme provider reported for the frame
// rectangle.
bool qelButton::DrawThemePart(const QString &themeClass, int part, int themeState)
{
    bool drawn = false;
    m_Canvas.Paint([&](QPainter &painter) {
        drawn = ThemeProvider::Current().DrawThemeBackground(
            painter, this, themeClass, part, themeState, m_FrameRect, m_FrameRect);
    });
    return drawn;
}

void qelButton::PaintCaption()
{
    const OleColor grey = ToRGB(systemColorRef(COLOR_GRAYTEXT));
    OleColor colour = SysColors::Get(COLOR_BTNTEXT);
    // Disabled beats custom colours. With custom colours, only the normal state uses m_FontColor;
    // hot and pressed use m_FontHighlightColor.
    if (m_State == StateDisabled)
        colour = grey;
    else if (m_UseCustomColors)
        colour = ToRGB(m_State == StateNormal ? m_FontColor : m_FontHighlightColor);
    m_Canvas.DrawText(m_Caption, m_CaptionRect, m_TextFormat, font(), colour);
}

void qelButton::paintIcon(int lookStyle, int iconMargin)
{
    // No icon, or an empty one, leaves the canvas as the look and caption left it.
    if (!m_Icon || m_Icon->isEmpty())
        return;
    const int W = width();
    const int H = height();
    const int S = m_IconSize;
    const int m = iconMargin;
    int x = 0;
    int y = 0;
    switch (m_IconAlign) {
    case AlignCentre:
        // Centred: for W = 100 and S = 16, x = 84 / 2 = 42. Odd differences give a half that
        // vbRound settles.
        x = vbRound((W - S) / 2.0);
        y = vbRound((H - S) / 2.0);
        break;
    case AlignLeft:
        x = m;
        y = vbRound((H - S) / 2.0);
        break;
    case AlignRight:
        // Right-aligned: with W = 100, S = 16 and a margin of 4, x = 80.
        x = W - S - m;
        y = vbRound((H - S) / 2.0);
        break;
    case AlignTop:
        x = vbRound((W - S) / 2.0);
        y = m;
        break;
    case AlignBottom:
        x = vbRound((W - S) / 2.0);
        y = H - S - m;
        break;
    default:
        break;
    }
    // A pressed icon moves one pixel right and down, following the sunken face.
    if (m_State == StatePressed) {
        ++x;
        ++y;
    } else if (m_State == StateHot && lookStyle == StyleLight) {
        // a grey silhouette 2 pixels right of and below the icon drawn next
        m_Canvas.DrawPicture(*m_Icon, QRect(x, y, S, S));
        // The loops include y + S and x + S, covering S + 1 rows and columns. Pixel (1, 1) is
        // taken as the background, and every pixel differing from it turns grey.
        for (int row = y; row <= y + S; ++row) {
            for (int column = x; column <= x + S; ++column) {
                const std::int64_t pixel = m_Canvas.GetPixel(column, row);
                if (pixel >= 0 && pixel != m_Canvas.GetPixel(1, 1))
                    m_Canvas.SetPixel(column, row, SilhouetteGrey);
            }
        }
        // The real icon is then drawn 2 pixels up and left of the silhouette.
        x -= 2;
        y -= 2;
    } else if (m_State == StateDisabled) {
        // a disabled button's picture is greyed as the desktop greys disabled pictures, so that it looks disabled
        const QPixmap picture = m_Icon->pixmap(QSize(S, S));
        QStyleOption option;
        option.initFrom(this);
        m_Canvas.DrawPicture(qel::Picture::fromBitmap(style()->generatedIconPixmap(QIcon::Disabled, picture, &option)),
            QRect(x, y, S, S));
        return;
    }
    m_Canvas.DrawPicture(*m_Icon, QRect(x, y, S, S));
}

void qelButton::OnResize()
{
    // Enlarges whichever side is below MinimumSizePixels, keeping the other side as it is.
    if (width() < MinimumSizePixels || height() < MinimumSizePixels)
        resize(std::max(width(), MinimumSizePixels), std::max(height(), MinimumSizePixels));
    const int W = width();
    const int H = height();
    m_FrameRect = QRect(0, 0, W, H);
    // For a 100 by 30 button the caption box runs from (4, 4) to (96, 26), 92 by 22.
    m_CaptionRect = gdiRect(CaptionInset, CaptionInset, vbRound(W - 4.0), vbRound(H - 4.0));
    // Top alignment drops VCENTER, so the caption sits at the top of the caption box.
    switch (m_CaptionAlign) {
    case AlignCentre:
        m_TextFormat = DT::SINGLELINE | DT::VCENTER | DT::CENTER;
        break;
    case AlignLeft:
        m_TextFormat = DT::SINGLELINE | DT::VCENTER;
        break;
    case AlignRight:
        m_TextFormat = DT::SINGLELINE | DT::VCENTER | DT::RIGHT;
        break;
    case AlignTop:
        m_TextFormat = DT::SINGLELINE | DT::CENTER;
        break;
    case AlignBottom:
        m_TextFormat = DT::SINGLELINE | DT::BOTTOM | DT::CENTER;
        break;
    default:
        break; // an unknown alignment keeps the format in force
    }
    // The region depends only on style and size, so it is rebuilt before the repaint.
    ApplyRegion();
    Refresh();
}

void qelButton::ApplyRegion()
{
    const int W = width();
    const int H = height();
    const QSize bounds(W, H);
    switch (m_Style) {
    case StyleThemeImitation:
    case StyleBevel: // SoftCornerRegion
        // Polygon outlines clip the corners for these looks; every other style keeps the full
        // rectangle.
        m_Region = polygonRegion(
            QPolygon({{0, 1}, {1, 0}, {W - 1, 0}, {W, 1}, {W, H - 2}, {W - 2, H}, {2, H}, {0, H - 2}}), bounds);
        break;
    case StyleGradient:
    case StyleCapsule: // CutCornerRegion
        m_Region = polygonRegion(
            QPolygon({{0, 2}, {2, 0}, {W - 3, 0}, {W, 3}, {W, H - 3}, {W - 3, H}, {4, H}, {0, H - 4}}), bounds);
        break;
    case StyleSkin: // RoundCornerRegion
        m_Region = roundRectRegion(0, 0, W + 1, H + 1, 18, 18, bounds);
        break;
    default:
        m_Region = QRegion(0, 0, W, H);
        break;
    }
    // Pixels outside m_Region are not shown.
    setMask(m_Region);
}

void qelButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_Canvas.Image());
}

void qelButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The base handler runs first so that width() and height() already report the new size.
    OnResize();
}
