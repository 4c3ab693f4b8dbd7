/*
 * Implements a push button widget whose look and behaviour come from properties that are saved to
 * and read back from a property bag. Each setter stores its value and emits PropertyChanged with
 * the property's name. It then relayouts (style, caption, icon, size and alignments) or only
 * repaints. Mouse, space key, hover and focus events move m_State between normal, hot and pressed,
 * which paintEvent draws as the style's sunken, raised and hover looks. A left release inside the
 * button, or a space release after a space press, runs raiseClick, which flips Value for a toggle
 * button before emitting Click.
 */
#include "controls/qelButton.h"

#include "platform/ui/PropertyBag.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

using namespace qel;

namespace {

// A function-local static, so one flag is shared by every button; it starts true.
bool &userModeFlag()
{
    static bool userMode = true;
    return userMode;
}

// Bag keys, in the order they are written.
constexpr auto KeyIcon = "Icon";
constexpr auto KeyStyle = "Style";
constexpr auto KeyCaption = "Caption";
constexpr auto KeyIconSize = "IconSize";
constexpr auto KeyIconAlign = "IconAlign";
constexpr auto KeyCaptionAlign = "CaptionAlign";
constexpr auto KeyNonThemeStyle = "iNonThemeStyle";
constexpr auto KeyEnabled = "Enabled";
constexpr auto KeyShowFocus = "ShowFocus";
constexpr auto KeyUseCustomColors = "USeCustomColors";
constexpr auto KeyBackColor = "BackColor";
constexpr auto KeyHighlightColor = "HighlightColor";
constexpr auto KeyFontColor = "FontColor";
constexpr auto KeyFontHighlightColor = "FontHighlightColor";
constexpr auto KeyToolTipText = "ToolTipText";
constexpr auto KeyToolTipTitle = "Tooltiptitle";
constexpr auto KeyToolTipIcon = "ToolTipIcon";
constexpr auto KeyToolTipType = "ToolTipType";
constexpr auto KeyToolTipBackColor = "ttBackColor";
constexpr auto KeyToolTipForeColor = "ttForeColor";
constexpr auto KeyFont = "Font";
constexpr auto KeyButtonType = "ButtonType";
constexpr auto KeyValue = "Value";

// Values read when a key is absent (they differ from a new control's on purpose: stored forms rely on it).
constexpr int AbsentStyle = 3;
constexpr int AbsentNonThemeStyle = 5;
constexpr int AbsentToolTipType = 1;
constexpr int DefaultIconSize = 16;

// A button of this type flips Value on each click.
constexpr int ButtonTypeToggle = 1;
// Matches buttonCode's value for the left button; it is used for the space key's mouse events.
constexpr int LeftButton = 1;

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

// Colours go into the bag as a 64-bit integer, and readColor reads them back with toLongLong.
QVariant colorValue(OleColor color)
{
    return QVariant::fromValue<qlonglong>(color);
}

// A stored value that does not convert to an integer, such as the text "red", gives the absent
// value too.
OleColor readColor(const PropertyBag &bag, const char *name, OleColor absent)
{
    bool ok = false;
    const qlonglong value = bag.ReadProperty(key(name), colorValue(absent)).toLongLong(&ok);
    return ok ? static_cast<OleColor>(value) : absent;
}

// As with colours, a value that does not convert to int falls back to absent.
int readInt(const PropertyBag &bag, const char *name, int absent)
{
    bool ok = false;
    const int value = bag.ReadProperty(key(name), absent).toInt(&ok);
    return ok ? value : absent;
}

// A string counts as True or False in any case and with spaces trimmed, or as a number that is
// true when non-zero. Any other text gives the absent value: " 0 " gives false, "yes" gives
// absent. Values that are not strings use QVariant's own bool conversion.
bool readBool(const PropertyBag &bag, const char *name, bool absent)
{
    const QVariant value = bag.ReadProperty(key(name), absent);
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const int number = text.toInt(&ok);
        return ok ? number != 0 : absent;
    }
    return value.toBool();
}

// A missing key gives nullopt, so WriteProperties writes no Icon. A Picture value is taken as it
// is, a non-empty string goes to Picture::load, an icon or pixmap is converted, and anything else,
// an empty string included, gives an empty Picture rather than none.
std::optional<Picture> readPicture(const PropertyBag &bag)
{
    if (!bag.contains(key(KeyIcon)))
        return std::nullopt;
    const QVariant value = bag.ReadProperty(key(KeyIcon));
    if (value.canConvert<Picture>() && value.typeId() == qMetaTypeId<Picture>())
        return value.value<Picture>();
    if (value.typeId() == QMetaType::QString && !value.toString().isEmpty())
        return Picture::load(value.toString());
    if (value.typeId() == QMetaType::QIcon)
        return Picture::fromIcon(value.value<QIcon>());
    if (value.typeId() == QMetaType::QPixmap)
        return Picture::fromBitmap(value.value<QPixmap>());
    return Picture();
}

// Shift, Control and Alt add 1, 2 and 4, e.g. Ctrl+Shift gives 3.
int shiftState(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= 1;
    if (modifiers & Qt::ControlModifier)
        shift |= 2;
    if (modifiers & Qt::AltModifier)
        shift |= 4;
    return shift;
}

// Left gives 1, right 2, middle 4, and any other button 0.
int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

} // namespace


// StrongFocus lets the button take focus by tab and by click. WA_Hover makes Qt send hover events
// and repaint on entering and leaving. The colours start as the RGB values of the system colours.
qelButton::qelButton(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    m_BackColor = ToRGB(systemColorRef(COLOR_BTNFACE));
    m_HighlightColor = ToRGB(systemColorRef(COLOR_HIGHLIGHT));
    m_FontColor = ToRGB(systemColorRef(COLOR_BTNTEXT));
    m_FontHighlightColor = ToRGB(systemColorRef(COLOR_BTNTEXT));
}

// Static: it changes the mode for every button at once.
void qelButton::SetUserMode(bool userMode)
{
    userModeFlag() = userMode;
}

bool qelButton::UserMode()
{
    return userModeFlag();
}

// Values for a new control. Style is 0 here, where reading a bag without the key gives 3. The
// caption starts as the extender's name.
void qelButton::InitProperties()
{
    m_Style = 0;
    m_Caption = ExtenderName();
    m_IconSize = DefaultIconSize;
    m_Icon = Picture();
    m_ShowFocus = false;
    m_UseCustomColors = false;
    m_Enabled = true;
    m_BackColor = ToRGB(systemColorRef(COLOR_BTNFACE));
    m_HighlightColor = ToRGB(systemColorRef(COLOR_HIGHLIGHT));
    m_FontColor = ToRGB(systemColorRef(COLOR_BTNTEXT));
    m_FontHighlightColor = ToRGB(systemColorRef(COLOR_BTNTEXT));
    m_IconAlign = 0;
    m_CaptionAlign = 0;
    m_NonThemeStyle = 0;
    m_ToolTip.clear();
    m_ToolTipTitle.clear();
    m_ToolTipIcon = 0;
    m_ToolTipType = 0;
    m_ToolTipBackColor = 0;
    m_ToolTipForeColor = 0;
    m_ButtonType = 0;
    m_Value = false;
    relayout();
}

// The state goes back to normal first, so a pressed or hot look is not carried over. Each key
// falls back to its absent value. The font is applied only when the stored value really is a
// QFont. The widget's enabled state mirrors m_Enabled, so a disabled control gets no input.
// relayout comes last, after every value is in.
void qelButton::ReadProperties(const PropertyBag &bag)
{
    m_State = StateNormal;
    m_Icon = readPicture(bag);
    m_Style = readInt(bag, KeyStyle, AbsentStyle);
    m_Caption = bag.ReadProperty(key(KeyCaption), QString()).toString();
    m_IconSize = readInt(bag, KeyIconSize, DefaultIconSize);
    m_IconAlign = readInt(bag, KeyIconAlign, 0);
    m_CaptionAlign = readInt(bag, KeyCaptionAlign, 0);
    m_NonThemeStyle = readInt(bag, KeyNonThemeStyle, AbsentNonThemeStyle);
    m_Enabled = readBool(bag, KeyEnabled, true);
    m_ShowFocus = readBool(bag, KeyShowFocus, false);
    m_UseCustomColors = readBool(bag, KeyUseCustomColors, false);
    m_BackColor = readColor(bag, KeyBackColor, SysColors::Get(COLOR_BTNFACE));
    m_HighlightColor = readColor(bag, KeyHighlightColor, SysColors::Get(COLOR_HIGHLIGHT));
    m_FontColor = readColor(bag, KeyFontColor, SysColors::Get(COLOR_BTNTEXT));
    m_FontHighlightColor = readColor(bag, KeyFontHighlightColor, SysColors::Get(COLOR_BTNTEXT));
    m_ToolTip = bag.ReadProperty(key(KeyToolTipText), ExtenderToolTipText()).toString();
    m_ToolTipTitle = bag.ReadProperty(key(KeyToolTipTitle), QString()).toString();
    m_ToolTipIcon = readInt(bag, KeyToolTipIcon, 0);
    m_ToolTipType = readInt(bag, KeyToolTipType, AbsentToolTipType);
    m_ToolTipBackColor = readColor(bag, KeyToolTipBackColor, SysColors::Get(COLOR_INFOBK));
    m_ToolTipForeColor = readColor(bag, KeyToolTipForeColor, SysColors::Get(COLOR_INFOTEXT));
    const QVariant storedFont = bag.ReadProperty(key(KeyFont), font());
    if (storedFont.typeId() == QMetaType::QFont)
        setFont(storedFont.value<QFont>());
    m_ButtonType = readInt(bag, KeyButtonType, 0);
    m_Value = readBool(bag, KeyValue, false);
    QWidget::setEnabled(m_Enabled);
    relayout();
}

// Each value is written with the same fallback that ReadProperties uses when the key is absent.
// The icon is written only when there is one, so a button with no icon reads back with none.
void qelButton::WriteProperties(PropertyBag &bag) const
{
    if (m_Icon)
        bag.WriteProperty(key(KeyIcon), QVariant::fromValue(*m_Icon));
    bag.WriteProperty(key(KeyStyle), m_Style, AbsentStyle);
    bag.WriteProperty(key(KeyCaption), m_Caption, QString());
    bag.WriteProperty(key(KeyIconSize), m_IconSize, DefaultIconSize);
    bag.WriteProperty(key(KeyIconAlign), m_IconAlign, 0);
    bag.WriteProperty(key(KeyCaptionAlign), m_CaptionAlign, 0);
    bag.WriteProperty(key(KeyNonThemeStyle), m_NonThemeStyle, AbsentNonThemeStyle);
    bag.WriteProperty(key(KeyEnabled), m_Enabled, true);
    bag.WriteProperty(key(KeyShowFocus), m_ShowFocus, false);
    bag.WriteProperty(key(KeyUseCustomColors), m_UseCustomColors, false);
    bag.WriteProperty(key(KeyBackColor), colorValue(m_BackColor), colorValue(SysColors::Get(COLOR_BTNFACE)));
    bag.WriteProperty(key(KeyHighlightColor), colorValue(m_HighlightColor),
                      colorValue(SysColors::Get(COLOR_HIGHLIGHT)));
    bag.WriteProperty(key(KeyFontColor), colorValue(m_FontColor), colorValue(SysColors::Get(COLOR_BTNTEXT)));
    bag.WriteProperty(key(KeyFontHighlightColor), colorValue(m_FontHighlightColor),
                      colorValue(SysColors::Get(COLOR_BTNTEXT)));
    bag.WriteProperty(key(KeyToolTipText), m_ToolTip, ExtenderToolTipText());
    bag.WriteProperty(key(KeyToolTipTitle), m_ToolTipTitle);
    bag.WriteProperty(key(KeyToolTipIcon), m_ToolTipIcon);
    bag.WriteProperty(key(KeyToolTipType), m_ToolTipType);
    bag.WriteProperty(key(KeyToolTipBackColor), colorValue(m_ToolTipBackColor),
                      colorValue(SysColors::Get(COLOR_INFOBK)));
    bag.WriteProperty(key(KeyToolTipForeColor), colorValue(m_ToolTipForeColor),
                      colorValue(SysColors::Get(COLOR_INFOTEXT)));
    bag.WriteProperty(key(KeyFont), font());
    bag.WriteProperty(key(KeyButtonType), m_ButtonType, 0);
    bag.WriteProperty(key(KeyValue), m_Value, false);
}

void qelButton::About()
{
}

void qelButton::Refresh()
{
    update();
}

// The signal carries the property's name, which for NonThemeStyle and UseCustomColors differs from
// the bag key.
void qelButton::propertyChanged(const char *name)
{
    emit PropertyChanged(QString::fromLatin1(name));
}

// The frame is the whole rectangle and the caption area is inset 3 pixels on each side: a 100x30
// button gives a 94x24 caption rect at (3,3). Then the button repaints.
void qelButton::relayout()
{
    m_FrameRect = rect();
    m_CaptionRect = rect().adjusted(3, 3, -3, -3);
    Refresh();
}

void qelButton::SetStyle(int style)
{
    m_Style = style;
    propertyChanged("Style");
    relayout();
}

void qelButton::SetCaption(const QString &caption)
{
    m_Caption = caption;
    propertyChanged("Caption");
    relayout();
}

void qelButton::SetIcon(const std::optional<Picture> &icon)
{
    m_Icon = icon;
    propertyChanged("Icon");
    relayout();
}

void qelButton::SetIconAlign(int align)
{
    m_IconAlign = align;
    propertyChanged("IconAlign");
    relayout();
}

void qelButton::SetIconSize(int size)
{
    m_IconSize = size;
    propertyChanged("IconSize");
    relayout();
}

void qelButton::SetCaptionAlign(int align)
{
    m_CaptionAlign = align;
    propertyChanged("CaptionAlign");
    relayout();
}

void qelButton::SetNonThemeStyle(int style)
{
    m_NonThemeStyle = style;
    propertyChanged("NonThemeStyle");
    relayout();
}

// The state is reset so that a pressed or hot look does not remain after enabling or disabling.
void qelButton::SetEnabled(bool enabled)
{
    m_State = StateNormal;
    m_Enabled = enabled;
    Refresh();
    propertyChanged("Enabled");
    // a disabled control receives no input
    QWidget::setEnabled(enabled);
}

void qelButton::SetShowFocus(bool value)
{
    m_ShowFocus = value;
    propertyChanged("ShowFocus");
    Refresh();
}

void qelButton::SetUseCustomColors(bool value)
{
    m_UseCustomColors = value;
    propertyChanged("UseCustomColors");
    Refresh();
}

void qelButton::SetBackColor(OleColor value)
{
    m_BackColor = value;
    propertyChanged("BackColor");
    Refresh();
}

void qelButton::SetHighlightColor(OleColor value)
{
    m_HighlightColor = value;
    propertyChanged("HighlightColor");
    Refresh();
}

void qelButton::SetFontColor(OleColor value)
{
    m_FontColor = value;
    propertyChanged("FontColor");
    Refresh();
}

void qelButton::SetFontHighlightColor(OleColor value)
{
    m_FontHighlightColor = value;
    propertyChanged("FontHighlightColor");
    Refresh();
}

void qelButton::SetToolTip(const QString & value)
{
    m_ToolTip = value;
    propertyChanged("ToolTip");
    Refresh();
}

void qelButton::SetToolTipTitle(const QString & value)
{
    m_ToolTipTitle = value;
    propertyChanged("ToolTipTitle");
    Refresh();
}

void qelButton::SetToolTipIcon(int value)
{
    m_ToolTipIcon = value;
    propertyChanged("ToolTipIcon");
    Refresh();
}

void qelButton::SetToolTipType(int value)
{
    m_ToolTipType = value;
    propertyChanged("ToolTipType");
    Refresh();
}

void qelButton::SetToolTipBackColor(OleColor value)
{
    m_ToolTipBackColor = value;
    propertyChanged("ToolTipBackColor");
    Refresh();
}

void qelButton::SetToolTipForeColor(OleColor value)
{
    m_ToolTipForeColor = value;
    propertyChanged("ToolTipForeColor");
    Refresh();
}

void qelButton::SetButtonType(int value)
{
    m_ButtonType = value;
    propertyChanged("ButtonType");
    Refresh();
}

void qelButton::SetValue(bool value)
{
    m_Value = value;
    propertyChanged("Value");
    Refresh();
}

void qelButton::SetFont(const QFont &newFont)
{
    setFont(newFont);
    Refresh();
    propertyChanged("Font");
}

// For a toggle button, Value is flipped and repainted before Click, so handlers see the new value.
// No PropertyChanged is emitted for it here.
void qelButton::raiseClick()
{
    if (m_ButtonType == ButtonTypeToggle) {
        m_Value = !m_Value;
        Refresh();
    }
    emit Click();
}

void qelButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = m_Caption;
    // initFrom copied the widget's enabled state, so the bit is cleared and then set from
    // m_Enabled.
    option.state &= ~QStyle::State_Enabled;
    if (m_Enabled)
        option.state |= QStyle::State_Enabled;
    // A toggle button that is on stays sunken even when it is not pressed.
    if (m_State == StatePressed || (m_ButtonType == ButtonTypeToggle && m_Value))
        option.state |= QStyle::State_Sunken;
    else
        option.state |= QStyle::State_Raised;
    if (m_State == StateHot)
        option.state |= QStyle::State_MouseOver;
    if (m_Icon && !m_Icon->isEmpty()) {
        // The icon is drawn as an IconSize square, e.g. 16x16 by default.
        option.icon = QIcon(m_Icon->pixmap(QSize(m_IconSize, m_IconSize)));
        option.iconSize = QSize(m_IconSize, m_IconSize);
    }
    painter.drawControl(QStyle::CE_PushButton, option);
}

void qelButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void qelButton::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    // Only a left press on an enabled button changes the look, while MouseDown is emitted for any
    // button.
    if (event->button() == Qt::LeftButton && m_Enabled) {
        m_State = StatePressed;
        Refresh();
    }
    emit MouseDown(buttonCode(event->button()), shiftState(event->modifiers()), at.x(), at.y());
}

void qelButton::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    m_LastButton = buttonCode(event->button());
    // A plain rectangle test of where the release happened: dragging out before releasing gives
    // the normal state and no click.
    const bool inside = rect().contains(at.toPoint());
    if (event->button() == Qt::LeftButton && m_Enabled) {
        m_State = inside ? StateHot : StateNormal;
        Refresh();
    }
    emit MouseUp(m_LastButton, shiftState(event->modifiers()), at.x(), at.y());
    // Click needs a left release inside an enabled button, and comes after MouseUp.
    if (event->button() == Qt::LeftButton && inside && m_Enabled)
        raiseClick();
}

// Qt sends press, release, double-click, release for a double click. Handling the double click as
// a press makes the second release click too, so a double click raises two Clicks.
void qelButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // a double click counts as a further press
    mousePressEvent(event);
}

void qelButton::keyPressEvent(QKeyEvent *event)
{
    // Auto-repeat is ignored, so holding space gives one MouseDown. It carries the left button at
    // (1,1).
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        m_spaceDown = true;
        m_State = StatePressed;
        Refresh();
        emit MouseDown(LeftButton, shiftState(event->modifiers()), 1, 1);
        return;
    }
    QWidget::keyPressEvent(event);
}

void qelButton::keyReleaseEvent(QKeyEvent *event)
{
    // m_spaceDown makes a space release count only after this button saw the press. The state
    // returns to hot when the mouse is over the button.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && m_spaceDown) {
        m_spaceDown = false;
        m_State = m_InControl ? StateHot : StateNormal;
        Refresh();
        emit MouseUp(LeftButton, shiftState(event->modifiers()), 1, 1);
        raiseClick();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void qelButton::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_InControl = true;
    // Only a normal state turns hot, so a press that leaves and comes back stays pressed.
    if (m_Enabled && m_State == StateNormal) {
        m_State = StateHot;
        Refresh();
    }
    emit MouseEnter();
}

void qelButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_InControl = false;
    // Only the hot state returns to normal, so a press dragged outside stays pressed until
    // released.
    if (m_State == StateHot) {
        m_State = StateNormal;
        Refresh();
    }
    emit MouseLeave();
}

void qelButton::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Focus is recorded and the button repaints on gaining and on losing it.
    m_HasFocus = true;
    Refresh();
}

void qelButton::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    m_HasFocus = false;
    Refresh();
}
