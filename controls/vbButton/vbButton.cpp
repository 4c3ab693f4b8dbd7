// The button's properties, stored settings and lifecycle, and the glue between its state and its painter.
#include "controls/vbButton/vbButton.h"

#include "controls/vbButton/vbButtonCursor.h"
#include "controls/vbButton/vbButtonPainter.h"
#include "platform/core/VbRound.h"
#include "platform/hook/WindowSubclass.h"
#include "platform/ui/ControlSite.h"
#include "platform/ui/PropertyBag.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

using namespace qel;

namespace {

// Property bag keys, in the order they are read and written.
constexpr auto KeyButtonType = "BTYPE";
// The stored key texts; changing one leaves settings saved under the old key unread.
constexpr auto KeyCaption = "TX";
constexpr auto KeyEnabled = "ENAB";
constexpr auto KeyFont = "FONT";
constexpr auto KeyColorScheme = "COLTYPE";
constexpr auto KeyShowFocusRect = "FOCUSR";
constexpr auto KeyBackColor = "BCOL";
constexpr auto KeyBackOver = "BCOLO";
constexpr auto KeyForeColor = "FCOL";
constexpr auto KeyForeOver = "FCOLO";
constexpr auto KeyMaskColor = "MCOL";
constexpr auto KeyMousePointer = "MPTR";
constexpr auto KeyMouseIcon = "MICON";
constexpr auto KeyPictureNormal = "PICN";
constexpr auto KeyPictureOver = "PICH";
constexpr auto KeyUseMaskColor = "UMCOL";
constexpr auto KeySoftBevel = "SOFT";
constexpr auto KeyPicturePosition = "PICPOS";
constexpr auto KeyUseGreyscale = "NGREY";
constexpr auto KeySpecialEffect = "FX";
constexpr auto KeyHandPointer = "HAND";
constexpr auto KeyCheckBoxBehaviour = "CHECK";
constexpr auto KeyValue = "VALUE";

// Button type for a new control and for a bag without BTYPE.
constexpr int DefaultButtonType = 2;
constexpr OleColor DefaultMaskColor = 0xC0C0C0;
// a designer's new button of look 5 starts with a bold caption
constexpr int BoldLook = 5;
// Type that paints over a captured copy of what lies beneath the control.
constexpr int TransparentLook = 11;
// the hover timer watches for the pointer leaving, as fast as the timer allows
constexpr int OverTimerIntervalMs = 3;

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

// A missing key gives nullopt, so an absent picture stays empty rather than becoming an empty
// picture.
std::optional<Picture> readPicture(const PropertyBag &bag, const char *name)
{
    if (!bag.contains(key(name)))
        return std::nullopt;
    return Picture::fromVariant(bag.ReadProperty(key(name)));
}

// An empty optional is written as an empty QVariant.
QVariant pictureValue(const std::optional<Picture> &picture)
{
    return picture ? QVariant::fromValue(*picture) : QVariant();
}

} // namespace

vbButton::vbButton(ControlSite &site, QWidget *parent)
    : ClickableButton(parent)
    , m_site(site)
    , OverTimer(new QTimer(this))
{
    // Takes focus by Tab and by click.
    setFocusPolicy(Qt::StrongFocus);
    // moves arrive without a button held, as hover tracking needs them
    setMouseTracking(true);
    resize(NewWidth, NewHeight);
    OverTimer->setObjectName(QStringLiteral("OverTimer"));
    OverTimer->setInterval(OverTimerIntervalMs);
    // Connected here but not started.
    connect(OverTimer, &QTimer::timeout, this, &vbButton::OverTimer_Timer);
}

vbButton::~vbButton()
{
    // Any DrawButton reached after this point returns early.
    m_drawing = false;
}

void vbButton::notice(const char *name)
{
    // Listeners receive the stored key text, for example "BCOL" for the back colour.
    emit PropertyChanged(key(name));
}

// ---- lifecycle ----

void vbButton::InitProperties()
{
    m_Enabled = true;
    m_ShowFocusRect = true;
    m_UseMaskColor = true;
    // A new control's caption is the name the site gives it.
    m_Caption = m_site.DisplayName(*this);
    setFont(m_site.Font(*this));
    m_ButtonType = DefaultButtonType;
    m_ColorScheme = vbButtonScheme::System;
    // The palette is built for the System scheme first, so the four colours below take its face
    // and text colours.
    SetColors();
    m_BackColor = m_palette.face;
    m_BackOver = m_palette.face;
    m_ForeColor = m_palette.text;
    m_ForeOver = m_palette.text;
    m_MaskColor = DefaultMaskColor;
    QWidget::setEnabled(true);
    // The access key and layout follow the caption and font just set.
    setAccessKey();
    LayoutCaption();
}

void vbButton::ReadProperties(const PropertyBag &bag)
{
    // Every read falls back to the same default InitProperties would use when its key is missing.
    m_ButtonType = bag.ReadInt(key(KeyButtonType), DefaultButtonType);
    m_Caption = bag.ReadProperty(key(KeyCaption), QString()).toString();
    m_Enabled = bag.ReadBool(key(KeyEnabled), true);
    // A stored value that is not a font leaves the current font in place.
    const QVariant storedFont = bag.ReadProperty(key(KeyFont), font());
    if (storedFont.typeId() == QMetaType::QFont)
        setFont(storedFont.value<QFont>());
    m_ColorScheme = bag.ReadInt(key(KeyColorScheme), vbButtonScheme::System);
    m_ShowFocusRect = bag.ReadBool(key(KeyShowFocusRect), true);
    m_BackColor = bag.ReadColor(key(KeyBackColor), SysColors::Get(COLOR_BTNFACE));
    // BackOver defaults to the BackColor just read, so a bag without BCOLO hovers in the normal
    // colour; ForeOver works the same way.
    m_BackOver = bag.ReadColor(key(KeyBackOver), m_BackColor);
    m_ForeColor = bag.ReadColor(key(KeyForeColor), SysColors::Get(COLOR_BTNTEXT));
    m_ForeOver = bag.ReadColor(key(KeyForeOver), m_ForeColor);
    m_MaskColor = bag.ReadColor(key(KeyMaskColor), DefaultMaskColor);
    m_MousePointer = bag.ReadInt(key(KeyMousePointer), MousePointerKind::Default);
    m_MouseIcon = readPicture(bag, KeyMouseIcon);
    // Stored icons use the default hot spot; only the hand pointer below sets one.
    m_iconHotSpot = {};
    m_PictureNormal = readPicture(bag, KeyPictureNormal);
    m_PictureOver = readPicture(bag, KeyPictureOver);
    m_UseMaskColor = bag.ReadBool(key(KeyUseMaskColor), true);
    m_SoftBevel = bag.ReadBool(key(KeySoftBevel), false);
    m_PicturePosition = bag.ReadInt(key(KeyPicturePosition), PicturePlacement::Left);
    m_UseGreyscale = bag.ReadBool(key(KeyUseGreyscale), false);
    m_SpecialEffect = bag.ReadInt(key(KeySpecialEffect), 0);
    m_HandPointer = bag.ReadBool(key(KeyHandPointer), false);
    m_CheckBoxBehaviour = bag.ReadBool(key(KeyCheckBoxBehaviour), false);
    m_Value = bag.ReadBool(key(KeyValue), false);
    // the hand overrides the stored pointer; without it the stored pointer kind and icon stay in force, and
    // loading announces no change
    if (m_HandPointer) {
        m_MouseIcon = handPicture();
        m_iconHotSpot = handHotSpot();
        m_MousePointer = MousePointerKind::Custom;
    }
    // Applied after the hand check so the cursor reflects its override.
    applyPointer();
    QWidget::setEnabled(m_Enabled);
    // Measured before layout, because layOutCaption sizes the caption around m_pictureSize.
    MeasurePicture();
    LayoutCaption();
    setAccessKey();
}

// Writes the same keys in the order ReadProperties reads them. The hot spot is not stored, since
// the hand pointer is rebuilt from HAND on loading.
void vbButton::WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty(key(KeyButtonType), m_ButtonType);
    bag.WriteProperty(key(KeyCaption), m_Caption);
    bag.WriteProperty(key(KeyEnabled), m_Enabled);
    bag.WriteProperty(key(KeyFont), font());
    bag.WriteProperty(key(KeyColorScheme), m_ColorScheme);
    bag.WriteProperty(key(KeyShowFocusRect), m_ShowFocusRect);
    bag.WriteProperty(key(KeyBackColor), PropertyBag::colorValue(m_BackColor));
    bag.WriteProperty(key(KeyBackOver), PropertyBag::colorValue(m_BackOver));
    bag.WriteProperty(key(KeyForeColor), PropertyBag::colorValue(m_ForeColor));
    bag.WriteProperty(key(KeyForeOver), PropertyBag::colorValue(m_ForeOver));
    bag.WriteProperty(key(KeyMaskColor), PropertyBag::colorValue(m_MaskColor));
    bag.WriteProperty(key(KeyMousePointer), m_MousePointer);
    bag.WriteProperty(key(KeyMouseIcon), pictureValue(m_MouseIcon));
    bag.WriteProperty(key(KeyPictureNormal), pictureValue(m_PictureNormal));
    bag.WriteProperty(key(KeyPictureOver), pictureValue(m_PictureOver));
    bag.WriteProperty(key(KeyUseMaskColor), m_UseMaskColor);
    bag.WriteProperty(key(KeySoftBevel), m_SoftBevel);
    bag.WriteProperty(key(KeyPicturePosition), m_PicturePosition);
    bag.WriteProperty(key(KeyUseGreyscale), m_UseGreyscale);
    bag.WriteProperty(key(KeySpecialEffect), m_SpecialEffect);
    bag.WriteProperty(key(KeyHandPointer), m_HandPointer);
    bag.WriteProperty(key(KeyCheckBoxBehaviour), m_CheckBoxBehaviour);
    bag.WriteProperty(key(KeyValue), m_Value);
}

void vbButton::AmbientChanged(const QString &)
{
    // the control's own colours do not follow the container
    if (m_ColorScheme == vbButtonScheme::Custom)
        return;
    // Rebuilds the palette from the container's new colours.
    SetColors();
    redraw();
}

void vbButton::DisableRefresh()
{
    // Drawing stays off until Refresh or showEvent turns it on again.
    m_drawing = false;
}

void vbButton::Refresh()
{
    // The background is captured first, so the repaint draws over what is beneath now.
    if (m_ButtonType == TransparentLook)
        CaptureBackground();
    SetColors();
    LayoutCaption();
    m_drawing = true;
    redraw();
}

void vbButton::OnResize()
{
    // rendering the parent for the background sends pending resizes: the capture's own size stands
    if (m_capturing)
        return;
    m_width = width();
    m_height = height();
    const QSize client(m_width, m_height);
    // The focus rectangle, caption layout and region all depend on the button type and the new
    // size.
    m_focusRect = focusRectFor(m_ButtonType, client);
    LayoutCaption();
    m_region = makeRegion(m_ButtonType, client);
    setMask(m_region);
    // a shown transparent button shows what lies under its new size
    const bool stale = !m_background || m_background->size() != client;
    if (m_ButtonType == TransparentLook && m_drawing && isVisible() && stale)
        CaptureBackground();
    // A zero-height button is not drawn; otherwise it is forced up.
    if (m_height != 0)
        DrawButton(vbButtonState::Up, true);
}

void vbButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    OnResize();
}

void vbButton::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The capture comes before drawing is enabled, so the first frame already has its background.
    if (m_ButtonType == TransparentLook)
        CaptureBackground();
    m_drawing = true;
    SetColors();
    DrawButton(vbButtonState::Up, true);
}

void vbButton::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A hidden button skips every DrawButton until shown again.
    m_drawing = false;
}

void vbButton::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // the container's colours reach the control as a palette change
    if (event->type() == QEvent::PaletteChange)
        AmbientChanged(QStringLiteral("BackColor"));
}

void vbButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_Canvas.Image());
}

// ---- drawing glue ----

vbButtonPalette vbButton::paletteFor(OleColor backColor) const
{
    // The back colour is an argument so that DrawButton can build a hover palette from BackOver;
    // every other input comes from the current properties and the site.
    vbButtonColourSet colours;
    colours.scheme = m_ColorScheme;
    colours.buttonType = m_ButtonType;
    colours.softBevel = m_SoftBevel;
    colours.backColor = backColor;
    colours.foreColor = m_ForeColor;
    colours.foreOver = m_ForeOver;
    colours.maskColor = m_MaskColor;
    colours.containerBack = m_site.BackColor(*this);
    colours.containerFore = m_site.ForeColor(*this);
    return buildPalette(colours);
}

void vbButton::SetColors()
{
    m_palette = paletteFor(m_BackColor);
}

void vbButton::MeasurePicture()
{
    // A missing picture, or one with an invalid size, measures 0 by 0.
    const QSize size = m_PictureNormal ? m_PictureNormal->naturalSize() : QSize();
    m_pictureSize = size.isValid() ? size : QSize(0, 0);
}

void vbButton::LayoutCaption()
{
    // Uses the size cached by OnResize rather than width(), and keeps the pressed offset from the
    // previous layout.
    m_layout = layOutCaption(
        QSize(m_width, m_height), m_pictureSize, m_PicturePosition, m_Caption, font(), m_layout.pressed);
    PlacePicture();
}

void vbButton::PlacePicture()
{
    // The previous picture position is passed in along with the new inputs.
    m_picturePosition = placePicture(QSize(m_width, m_height), m_pictureSize, m_PicturePosition, m_Caption,
        m_layout.caption, m_PictureNormal.has_value() || m_PictureOver.has_value(), m_picturePosition);
}

void vbButton::CaptureBackground()
{
    QWidget *parent = parentWidget();
    // Without a parent or with an empty size, the buffer stays as it was.
    if (!parent || m_width <= 0 || m_height <= 0)
        return; // nothing to copy from: the buffer stays as it was
    // The area is in the parent's coordinates.
    const QRect area(pos(), QSize(m_width, m_height));
    // Makes OnResize ignore the resizes that rendering the parent can send.
    m_capturing = true;
    QImage image(area.size(), QImage::Format_RGB32);
    // Face colour first, so anything nothing renders into shows the face.
    image.fill(toQRgb(m_palette.face));
    // the parent's own background, then the siblings beneath the control in stacking order; the control
    // itself is left out, so it need not be hidden meanwhile
    parent->render(&image, QPoint(), QRegion(area), QWidget::DrawWindowBackground);
    // Children come in stacking order, lowest first. Stopping at this control leaves out siblings
    // stacked above it.
    for (QObject *child : parent->children()) {
        if (child == this)
            break;
        auto *sibling = qobject_cast<QWidget *>(child);
        // Top-level windows and hidden siblings are not part of what lies beneath.
        if (!sibling || sibling->isWindow() || sibling->isHidden())
            continue;
        const QRect overlap = sibling->geometry() & area;
        if (overlap.isEmpty())
            continue;
        // Example: with the button at (20, 20) and a sibling at (10, 10) covering it, the overlap
        // starts at (20, 20). It is drawn at (0, 0) in the image, from the sibling's own point
        // (10, 10).
        sibling->render(&image, overlap.topLeft() - area.topLeft(), QRegion(overlap.translated(-sibling->pos())),
            QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    m_background = image;
    m_capturing = false;
}

void vbButton::DrawButton(int state, bool force)
{
    // A checked checkbox-style button always draws down.
    if (m_CheckBoxBehaviour && m_Value)
        state = vbButtonState::Down;
    // An unforced call with an unchanged state and caption is skipped.
    if (!force && state == m_lastState && m_Caption == m_lastCaption)
        return;
    // Nothing is drawn and the last state is not recorded, so the next call draws in full.
    if (m_height == 0 || !m_drawing)
        return;
    m_lastState = state;
    m_lastCaption = m_Caption;
    // under the control's own colours a hot button is drawn wholly from BackOver
    const bool overColours = m_hot && m_ColorScheme == vbButtonScheme::Custom;
    // The hover palette replaces the normal one only for this draw; it is restored at the end.
    if (overColours)
        m_palette = paletteFor(m_BackOver);
    // Resized on every draw to the cached client size.
    m_Canvas.Resize(QSize(m_width, m_height));

    vbButtonFace face;
    face.look = m_ButtonType;
    face.scheme = m_ColorScheme;
    face.softBevel = m_SoftBevel;
    face.state = state;
    face.enabled = m_Enabled;
    face.hot = m_hot;
    face.focused = m_focus;
    face.showFocusRect = m_ShowFocusRect;
    face.displayAsDefault = m_site.DisplayAsDefault(*this);
    face.specialEffect = m_SpecialEffect;
    face.client = QSize(m_width, m_height);
    face.palette = m_palette;
    face.caption = m_Caption;
    face.font = font();
    face.layout = m_layout;
    face.focusRect = m_focusRect;
    face.pictureNormal = m_PictureNormal ? &*m_PictureNormal : nullptr;
    face.pictureOver = m_PictureOver ? &*m_PictureOver : nullptr;
    face.pictureSize = m_pictureSize;
    face.picturePosition = m_picturePosition;
    face.picturePlacement = m_PicturePosition;
    face.useMaskColor = m_UseMaskColor;
    face.useGreyscale = m_UseGreyscale;
    face.background = m_background ? &*m_background : nullptr;
    // The painter gets the text state from the last draw, and the one it leaves is kept for the
    // next.
    face.textState = m_textState;
    vbButtonPainter painter(m_Canvas, face);
    painter.paint();
    m_textState = painter.textState();

    if (overColours)
        SetColors();
    update();
}

void vbButton::redrawUp()
{
    DrawButton(vbButtonState::Up, true);
}

// ---- properties ----

void vbButton::SetBackColor(OleColor color)
{
    // At design time the hover colour follows the back colour; at run time it stays separate.
    m_BackColor = color;
    if (!m_site.UserMode())
        m_BackOver = color;
    SetColors();
    redraw();
    notice(KeyBackColor);
}

void vbButton::SetBackOver(OleColor color)
{
    m_BackOver = color;
    SetColors();
    redraw();
    notice(KeyBackOver);
}

void vbButton::SetForeColor(OleColor color)
{
    m_ForeColor = color;
    // Same rule as the back colour: at design time the hover text colour follows.
    if (!m_site.UserMode())
        m_ForeOver = color;
    SetColors();
    redraw();
    notice(KeyForeColor);
}

void vbButton::SetForeOver(OleColor color)
{
    m_ForeOver = color;
    SetColors();
    redraw();
    notice(KeyForeOver);
}

void vbButton::SetMaskColor(OleColor color)
{
    m_MaskColor = color;
    SetColors();
    redraw();
    notice(KeyMaskColor);
}

void vbButton::SetButtonType(int type)
{
    m_ButtonType = type;
    // At design time, choosing look 5 makes the caption bold.
    if (type == BoldLook && !m_site.UserMode()) {
        QFont bold = font();
        bold.setBold(true);
        setFont(bold);
    } else if (type == TransparentLook && m_drawing) {
        CaptureBackground();
    }
    // OnResize recomputes the region, focus rectangle and layout for the new type, and redraws.
    OnResize();
    notice(KeyButtonType);
}

void vbButton::SetCaption(const QString &caption)
{
    m_Caption = caption;
    // The access key follows the new caption.
    setAccessKey();
    LayoutCaption();
    redrawUp();
    notice(KeyCaption);
    notifyAccessibleNameChanged(this);
}

void vbButton::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    // Drawn before the widget's enabled state changes.
    redrawUp();
    // a disabled control receives no mouse or key input
    QWidget::setEnabled(enabled);
    notice(KeyEnabled);
}

void vbButton::applyFontChange(const QFont &changed)
{
    setFont(changed);
    // A new font changes the caption's size, so layout is redone before the redraw.
    LayoutCaption();
    redrawUp();
}

void vbButton::SetFont(const QFont &newFont)
{
    applyFontChange(newFont);
    // Only SetFont announces a font change; the single-attribute setters do not.
    notice(KeyFont);
}

void vbButton::SetFontBold(bool bold)
{
    QFont changed = font();
    changed.setBold(bold);
    applyFontChange(changed);
}

void vbButton::SetFontItalic(bool italic)
{
    QFont changed = font();
    changed.setItalic(italic);
    applyFontChange(changed);
}

void vbButton::SetFontUnderline(bool underline)
{
    QFont changed = font();
    changed.setUnderline(underline);
    applyFontChange(changed);
}

int vbButton::FontSize() const
{
    // Fractional sizes round: 8.25 points reports 8.
    return vbRound(font().pointSizeF());
}

void vbButton::SetFontSize(int points)
{
    // a size of no points is no size: the font keeps the one it has
    if (points <= 0)
        return;
    QFont changed = font();
    changed.setPointSize(points);
    applyFontChange(changed);
}

void vbButton::SetFontName(const QString &name)
{
    QFont changed = font();
    changed.setFamily(name);
    applyFontChange(changed);
}

void vbButton::SetColorScheme(int scheme)
{
    m_ColorScheme = scheme;
    SetColors();
    redrawUp();
    notice(KeyColorScheme);
}

void vbButton::SetShowFocusRect(bool show)
{
    m_ShowFocusRect = show;
    redraw();
    notice(KeyShowFocusRect);
}

void vbButton::applyPointer()
{
    if (const auto cursor = cursorForPointer(m_MousePointer, m_MouseIcon, m_iconHotSpot))
        setCursor(*cursor);
    else
        unsetCursor();
}

void vbButton::SetMousePointer(int kind)
{
    m_MousePointer = kind;
    applyPointer();
    notice(KeyMousePointer);
}

void vbButton::SetMouseIcon(const std::optional<Picture> &icon)
{
    m_MouseIcon = icon;
    // A new icon drops the previous hot spot.
    m_iconHotSpot = {};
    applyPointer();
    notice(KeyMouseIcon);
}

void vbButton::SetHandPointer(bool hand)
{
    m_HandPointer = hand;
    if (hand) {
        m_MouseIcon = handPicture();
        m_iconHotSpot = handHotSpot();
        m_MousePointer = MousePointerKind::Custom;
    } else {
        // Turning the hand off gives the arrow and no icon, not the pointer in force before the
        // hand.
        m_MouseIcon.reset();
        m_iconHotSpot = {};
        m_MousePointer = MousePointerKind::Arrow;
    }
    applyPointer();
    notice(KeyHandPointer);
}

quintptr vbButton::hwnd()
{
    return WindowHandles::Of(this);
}

void vbButton::SetSoftBevel(bool soft)
{
    m_SoftBevel = soft;
    SetColors();
    redraw();
    notice(KeySoftBevel);
}

void vbButton::SetPictureNormal(const std::optional<Picture> &picture)
{
    m_PictureNormal = picture;
    // The normal picture sets the measured size, so layout and redraw follow.
    MeasurePicture();
    LayoutCaption();
    redraw();
    notice(KeyPictureNormal);
}

void vbButton::SetPictureOver(const std::optional<Picture> &picture)
{
    m_PictureOver = picture;
    // Redraws only while hot; the layout is not redone, since only the normal picture is measured.
    if (m_hot)
        redraw();
    notice(KeyPictureOver);
}

void vbButton::SetPicturePosition(int position)
{
    m_PicturePosition = position;
    notice(KeyPicturePosition);
    LayoutCaption();
    redraw();
}

void vbButton::SetUseMaskColor(bool use)
{
    m_UseMaskColor = use;
    // Redraws only when there is a normal picture.
    if (m_PictureNormal)
        redraw();
    notice(KeyUseMaskColor);
}

void vbButton::SetUseGreyscale(bool use)
{
    m_UseGreyscale = use;
    if (m_PictureNormal)
        redraw();
    notice(KeyUseGreyscale);
}

void vbButton::SetSpecialEffect(int effect)
{
    m_SpecialEffect = effect;
    redraw();
    notice(KeySpecialEffect);
}

void vbButton::SetCheckBoxBehaviour(bool check)
{
    m_CheckBoxBehaviour = check;
    redraw();
    notice(KeyCheckBoxBehaviour);
    // Marks only the checkable flag as changed for accessibility clients.
    QAccessible::State changed;
    changed.checkable = true;
    notifyAccessibleStateChanged(this, changed);
}

void vbButton::SetValue(bool value)
{
    m_Value = value;
    // m_Value changes the drawing only under checkbox behaviour, since DrawButton forces the down
    // state only then.
    if (m_CheckBoxBehaviour)
        redrawUp();
    notice(KeyValue);
    notifyAccessibleCheckChanged(this);
}

AccessibleButton vbButton::accessibleButton() const
{
    AccessibleButton button;
    button.checkable = m_CheckBoxBehaviour;
    // Reports as a check box under checkbox behaviour and as a push button otherwise.
    button.role = m_CheckBoxBehaviour ? QAccessible::CheckBox : QAccessible::PushButton;
    button.name = accessibleNameOf(accessibleCaption(m_Caption), toolTip(), this);
    button.description = toolTip();
    button.checked = m_Value;
    button.hot = m_hot;
    button.enabled = m_Enabled;
    return button;
}
