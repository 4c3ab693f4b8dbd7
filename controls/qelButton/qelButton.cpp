/*
 * Gives the button its property lifecycle: InitProperties sets the defaults of a newly placed
 * control, ReadProperties loads a stored form from a property bag, and WriteProperties stores it.
 * For most keys the read and the write use the same value for a missing key, so the two stay
 * paired. Each setter stores its field, emits PropertyChanged with the property's name, and then
 * either lays the button out again through OnResize, when the change affects geometry or caption
 * layout, or only redraws through Refresh. A process-wide user-mode flag decides whether
 * ReadProperties sets up the hover hook and the control's own tooltip. The file also holds the
 * About popup, link opening and the description given to screen readers.
 */
#include "controls/qelButton/qelButton.h"

#include "controls/qelButton/TipWindow.h"
#include "controls/qelButton/qelButtonAbout.h"
#include "platform/shell/LinkOpener.h"
#include "platform/ui/PropertyBag.h"

using namespace qel;

namespace {

// One function-local flag shared by every button in the process; it starts as true, which is run
// time.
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
// Key texts must stay exactly as they are, this spelling included, or values stored under them
// would read as absent.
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
// The same size serves a new control and a stored form that lacks the key.
constexpr int DefaultIconSize = 16;

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

QVariant colorValue(OleColor color)
{
    return PropertyBag::colorValue(color);
}

OleColor readColor(const PropertyBag &bag, const char *name, OleColor absent)
{
    return bag.ReadColor(key(name), absent);
}

int readInt(const PropertyBag &bag, const char *name, int absent)
{
    return bag.ReadInt(key(name), absent);
}

bool readBool(const PropertyBag &bag, const char *name, bool absent)
{
    return bag.ReadBool(key(name), absent);
}

// Absent and present are kept apart: an absent key gives no value, so WriteProperties then writes
// no Icon key either.
std::optional<Picture> readPicture(const PropertyBag &bag)
{
    if (!bag.contains(key(KeyIcon)))
        return std::nullopt;
    // a stored value that is no picture still makes an (empty) icon
    return Picture::fromVariant(bag.ReadProperty(key(KeyIcon))).value_or(Picture());
}

} // namespace

qelButton::qelButton(QWidget *parent)
    : ClickableButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // mouse moves reach the hook without a button held, as the system sends them
    setMouseTracking(true);
    setMinimumSize(MinimumSizePixels, MinimumSizePixels);
    // the container's default back colour until a look sets its own
    m_Canvas.SetBackground(SysColors::Get(COLOR_BTNFACE));
    m_Canvas.Resize(size());
    // The same system colours that InitProperties assigns, so a button reads the same before and
    // after it.
    m_BackColor = ToRGB(systemColorRef(COLOR_BTNFACE));
    m_HighlightColor = ToRGB(systemColorRef(COLOR_HIGHLIGHT));
    m_FontColor = ToRGB(systemColorRef(COLOR_BTNTEXT));
    m_FontHighlightColor = ToRGB(systemColorRef(COLOR_BTNTEXT));
}

qelButton::~qelButton()
{
    // Window hooks are removed before the widget is destroyed.
    UnhookAll();
}

void qelButton::SetUserMode(bool userMode)
{
    // Affects every button, and only at their next ReadProperties, where the hook is set up or
    // not.
    userModeFlag() = userMode;
}

bool qelButton::UserMode()
{
    return userModeFlag();
}

void qelButton::InitProperties()
{
    m_Style = 0;
    // A new control's caption is the name the container gave it.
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
    // A new control keeps zero tooltip colours, while a stored form that lacks these keys reads
    // the system info colours.
    m_ToolTipBackColor = 0;
    m_ToolTipForeColor = 0;
    m_ButtonType = 0;
    m_Value = false;
    OnResize();
    takeAccessKey();
}

void qelButton::ReadProperties(const PropertyBag &bag)
{
    // A stored form always starts in the normal look, whatever state the control was in.
    m_State = StateNormal;
    m_Icon = readPicture(bag);
    // Example: a form without a Style key reads 3, while a newly placed control has 0.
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
    // A missing tooltip falls back to the tooltip text the container keeps for the control.
    m_ToolTip = bag.ReadProperty(key(KeyToolTipText), ExtenderToolTipText()).toString();
    m_ToolTipTitle = bag.ReadProperty(key(KeyToolTipTitle), QString()).toString();
    m_ToolTipIcon = readInt(bag, KeyToolTipIcon, 0);
    m_ToolTipType = readInt(bag, KeyToolTipType, AbsentToolTipType);
    m_ToolTipBackColor = readColor(bag, KeyToolTipBackColor, SysColors::Get(COLOR_INFOBK));
    m_ToolTipForeColor = readColor(bag, KeyToolTipForeColor, SysColors::Get(COLOR_INFOTEXT));
    const QVariant storedFont = bag.ReadProperty(key(KeyFont), font());
    // The current font is the default, so a missing key leaves the font unchanged, and a stored
    // value of any other type is ignored.
    if (storedFont.typeId() == QMetaType::QFont)
        setFont(storedFont.value<QFont>());
    m_ButtonType = readInt(bag, KeyButtonType, 0);
    m_Value = readBool(bag, KeyValue, false);
    // The widget is enabled directly rather than through SetEnabled, so reading a form emits no
    // PropertyChanged.
    QWidget::setEnabled(m_Enabled);
    OnResize();
    takeAccessKey();
    // hover tracking and the control's own tooltip exist at run time only
    if (UserMode())
        setUpHook();
}

void qelButton::WriteProperties(PropertyBag &bag) const
{
    // An engaged icon is written even when it is an empty picture; a missing one writes no key,
    // and reading then gives no icon back.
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
    // Colours are compared as bag values on both sides, the stored colour against the system
    // colour that ReadProperties uses when the key is missing.
    bag.WriteProperty(key(KeyBackColor), colorValue(m_BackColor), colorValue(SysColors::Get(COLOR_BTNFACE)));
    bag.WriteProperty(key(KeyHighlightColor), colorValue(m_HighlightColor),
                      colorValue(SysColors::Get(COLOR_HIGHLIGHT)));
    bag.WriteProperty(key(KeyFontColor), colorValue(m_FontColor), colorValue(SysColors::Get(COLOR_BTNTEXT)));
    bag.WriteProperty(key(KeyFontHighlightColor), colorValue(m_FontHighlightColor),
                      colorValue(SysColors::Get(COLOR_BTNTEXT)));
    bag.WriteProperty(key(KeyToolTipText), m_ToolTip, ExtenderToolTipText());
    // These keys are passed no default.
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
    // made on first use and owned by the button, so it goes with it
    if (!m_About)
        m_About = new qel::qelButtonAboutPopup(Version(), this);
    // Each call shows the one popup again.
    m_About->showAbout();
}

int qelButton::OpenLink(const QString &sLink)
{
    qel::DesktopLinkOpener desktop;
    // The opener set through setLinkOpener wins; otherwise a desktop opener that lives only for
    // this call does the work.
    return qel::OpenLink(m_links ? *m_links : desktop, sLink);
}

void qelButton::propertyChanged(const char *name)
{
    // Each setter calls this after storing the new value, so a PropertyChanged handler already
    // reads the value that was set.
    emit PropertyChanged(QString::fromLatin1(name));
}

void qelButton::SetStyle(int style)
{
    m_Style = style;
    propertyChanged("Style");
    // Style can change the frame and caption rectangles and the window region, so it goes through
    // OnResize rather than Refresh alone.
    OnResize();
}

void qelButton::SetCaption(const QString &caption)
{
    m_Caption = caption;
    propertyChanged("Caption");
    OnResize();
    // The caption's access key is taken again, since the letter after its "&" may have changed.
    takeAccessKey();
    notifyAccessibleNameChanged(this);
}

void qelButton::SetIcon(const std::optional<Picture> &icon)
{
    m_Icon = icon;
    propertyChanged("Icon");
    OnResize();
}

void qelButton::SetIconAlign(int align)
{
    m_IconAlign = align;
    propertyChanged("IconAlign");
    OnResize();
}

void qelButton::SetIconSize(int size)
{
    m_IconSize = size;
    propertyChanged("IconSize");
    OnResize();
}

void qelButton::SetCaptionAlign(int align)
{
    m_CaptionAlign = align;
    propertyChanged("CaptionAlign");
    OnResize();
}

void qelButton::SetNonThemeStyle(int style)
{
    m_NonThemeStyle = style;
    // PropertyChanged carries the property's name, which here differs from its bag key.
    propertyChanged("NonThemeStyle");
    OnResize();
}

void qelButton::SetEnabled(bool enabled)
{
    // The state goes back to normal before redrawing, so a hot or pressed look does not remain
    // after the change; Refresh then settles it.
    m_State = StateNormal;
    m_Enabled = enabled;
    // Here the redraw comes before PropertyChanged, and the widget's own enabled state is set
    // last.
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
    // a button without a caption is named by its tooltip
    notifyAccessibleDescriptionChanged(this);
    notifyAccessibleNameChanged(this);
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
    // Only the checkable flag is reported as changed; accessibleButton turns a toggle's role from
    // a push button into a check box.
    QAccessible::State changed;
    changed.checkable = true;
    notifyAccessibleStateChanged(this, changed);
}

void qelButton::SetValue(bool value)
{
    m_Value = value;
    propertyChanged("Value");
    Refresh();
    // The check change is reported whatever the button type is.
    notifyAccessibleCheckChanged(this);
}

void qelButton::SetFont(const QFont &newFont)
{
    setFont(newFont);
    // The font goes through Refresh only, not OnResize.
    Refresh();
    propertyChanged("Font");
}

AccessibleButton qelButton::accessibleButton() const
{
    // the container's tooltip text is the button's own until the button is first shown
    const QString tip = m_ToolTip.isEmpty() ? toolTip() : m_ToolTip;
    AccessibleButton button;
    // Only ButtonTypeToggle, which is 1, makes the button checkable; the button is hot only in
    // state 2.
    button.checkable = m_ButtonType == ButtonTypeToggle;
    button.role = button.checkable ? QAccessible::CheckBox : QAccessible::PushButton;
    button.name = accessibleNameOf(accessibleCaption(m_Caption), tip, this);
    button.description = tip;
    button.checked = m_Value;
    button.hot = m_State == StateHot;
    button.enabled = m_Enabled;
    return button;
}
