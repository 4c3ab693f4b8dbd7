/*
 * Implements the label button. The constructor builds a border shape and a bold caption label from
 * fixed form settings, and routes the label's mouse reports and clicks back through the control.
 * Each setter changes the widget or the part that holds the setting, then emits PropertyChanged
 * with that setting's key. ReadProperties and WriteProperties move the same eight settings through
 * a PropertyBag against matching defaults. Mouse events from the control, and those forwarded by
 * the label, pass through raiseMouse, which emits the twip-based signal and moves the caption on
 * press and release; left presses also go through m_press, which decides whether a Click follows.
 */
#include "controls/BTN/BTN.h"

#include "controls/BTN/BTNLabel.h"
#include "controls/BTN/BTNShape.h"
#include "platform/core/Twips.h"
#include "platform/core/VirtualKeys.h"
#include "platform/ui/ControlSite.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/PropertyBag.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <limits>

namespace qel {

namespace {

// The form's settings of the control and its parts.
constexpr OleColor FormBackColor = 0x80000005; // system window colour
// The form's design size in twips; the shape and label settings below use the same unit.
constexpr int DesignWidth = 3840;
constexpr int DesignHeight = 2880;
constexpr TwipsRect FormShape {0, 0, 2052, 1212};
constexpr OleColor FormBorderColor = 0x00D88D43;
constexpr int FormBorderWidth = 3;
constexpr double FormLabelLeft = 120;
constexpr double FormLabelTop = 480;
constexpr double FormLabelWidth = 1812;
constexpr double FormLabelHeight = 252;
constexpr auto FormFontName = "Segoe UI";
constexpr int FormFontPoints = 9;

// The pressed caption's offset in twips.
constexpr double PressOffset = 10;

// Keys of the stored settings, and the values a reader assumes when one is absent.
constexpr auto KeyBackColor = "BackColor";
constexpr auto KeyForeColor = "ForeColor";
constexpr auto KeyEnabled = "Enabled";
constexpr auto KeyFont = "Font";
constexpr auto KeyBackStyle = "BackStyle";
constexpr auto KeyBorderStyle = "BorderStyle";
constexpr auto KeyCaption = "Caption";
constexpr auto KeyBorderColor = "BorderColor";
// These defaults are not the form's settings: a new control starts with FormBackColor and
// FormBorderColor, but a reader with no stored value falls back to these, and WriteProperties
// passes these same values as its defaults.
constexpr OleColor DefaultBackColor = 0x8000000F; // system button face
constexpr OleColor DefaultForeColor = 0x80000012; // system button text
constexpr bool DefaultEnabled = true;
constexpr std::int16_t DefaultBackStyle = 1;
constexpr std::int16_t DefaultBorderStyle = 1;
constexpr auto DefaultCaption = "Label1";
constexpr OleColor DefaultBorderColor = 14191939;

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

// A stored 16-bit setting; a value that does not fit reads as the default.
std::int16_t readShort(const PropertyBag &bag, const char *name, std::int16_t absent)
{
    // ReadInt gives an int, so a stored 40000, for example, lies above 32767 and yields absent
    // instead of wrapping to a negative style.
    const int value = bag.ReadInt(key(name), absent);
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        return absent;
    return static_cast<std::int16_t>(value);
}

float twips(qreal pixels)
{
    // Mouse positions arrive as qreal pixels, while the mouse signals take float twips.
    return static_cast<float>(pixels * TwipsPerPixel);
}

} // namespace

BTN::BTN(ControlSite &site, QWidget *parent)
    : QWidget(parent)
    , m_site(site)
    , m_BackColor(FormBackColor)
{
    // Strong focus lets the control take focus by tab or click, so its key handlers can raise
    // KeyDown, KeyPress and KeyUp.
    setFocusPolicy(Qt::StrongFocus);
    // With tracking on, moves without a held button also reach mouseMoveEvent, so MouseMove is
    // raised while hovering.
    setMouseTracking(true);

    Shape1 = new BTNShape(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->SetBorderColor(FormBorderColor);
    Shape1->SetBorderWidth(FormBorderWidth);
    Shape1->SetBorderStyle(DefaultBorderStyle);
    placeTwips(Shape1, FormShape);

    Label1 = new BTNLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->SetCaption(key(DefaultCaption));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->SetForeColor(DefaultForeColor);
    QFont font(QString::fromLatin1(FormFontName), FormFontPoints);
    font.setBold(true);
    Label1->setFont(font);
    Label1->Move(FormLabelLeft, FormLabelTop, FormLabelWidth, FormLabelHeight);
    // Label1 hands over its own events, so the signals carry the label's coordinates, and a press
    // on the caption gets the pressed look too.
    Label1->onMouse = [this](QMouseEvent *event) { raiseMouse(event); };
    // The label accepts its mouse events, so they never reach this control's m_press; a click
    // completed on the caption raises Click through this connection instead.
    connect(Label1, &ClickLabel::clicked, this, &BTN::Click);

    resizeTwips(this, DesignWidth, DesignHeight);
    exposeAccessibleControl(this);
}

void BTN::propertyChanged(const char *name)
{
    emit PropertyChanged(key(name));
}

void BTN::SetBackColor(OleColor New_BackColor)
{
    // m_BackColor is used only in paintEvent, so update() schedules the repaint that shows it.
    m_BackColor = New_BackColor;
    update();
    propertyChanged(KeyBackColor);
}

OleColor BTN::ForeColor() const
{
    return Label1->ForeColor();
}

void BTN::SetForeColor(OleColor New_ForeColor)
{
    Label1->SetForeColor(New_ForeColor);
    propertyChanged(KeyForeColor);
}

bool BTN::Enabled() const
{
    // the control's own setting, whatever its holder's
    return !testAttribute(Qt::WA_ForceDisabled);
}

void BTN::SetEnabled(bool New_Enabled)
{
    // setEnabled(false) sets WA_ForceDisabled, which Enabled reads back; a holder that is disabled
    // alone leaves it unset, so Enabled stays true.
    setEnabled(New_Enabled);
    propertyChanged(KeyEnabled);
}

QFont BTN::Font() const
{
    return Label1->font();
}

void BTN::SetFont(const QFont &New_Font)
{
    Label1->setFont(New_Font);
    propertyChanged(KeyFont);
}

void BTN::SetBackStyle(std::int16_t New_BackStyle)
{
    m_BackStyle = New_BackStyle;
    update();
    propertyChanged(KeyBackStyle);
}

std::int16_t BTN::BorderStyle() const
{
    return Shape1->BorderStyle();
}

void BTN::SetBorderStyle(std::int16_t New_BorderStyle)
{
    Shape1->SetBorderStyle(New_BorderStyle);
    propertyChanged(KeyBorderStyle);
}

void BTN::Refresh()
{
    repaint();
}

QString BTN::Caption() const
{
    return Label1->Caption();
}

void BTN::SetCaption(const QString &New_Caption)
{
    Label1->SetCaption(New_Caption);
    propertyChanged(KeyCaption);
    // The caption is the accessible name, so screen readers are told it changed.
    notifyAccessibleNameChanged(this);
}

AccessibleButton BTN::accessibleButton() const
{
    // the caption as the label shows it
    const QString shown = Label1->text().trimmed();
    AccessibleButton button;
    // A blank caption leaves the name to accessibleNameOf, given an empty name and the tooltip.
    button.name = shown.isEmpty() ? accessibleNameOf(QString(), toolTip(), this) : shown;
    button.description = toolTip();
    return button;
}

void BTN::accessiblePress()
{
    clickWidgetAt(this, rect().center());
}

OleColor BTN::BorderColor() const
{
    return Shape1->BorderColor();
}

void BTN::SetBorderColor(OleColor New_BorderColor)
{
    Shape1->SetBorderColor(New_BorderColor);
    propertyChanged(KeyBorderColor);
}

void BTN::ReadProperties(const PropertyBag &PropBag)
{
    // Fields and parts are set directly rather than through the setters, so loading emits no
    // PropertyChanged.
    m_BackColor = PropBag.ReadColor(key(KeyBackColor), DefaultBackColor);
    Label1->SetForeColor(PropBag.ReadColor(key(KeyForeColor), DefaultForeColor));
    setEnabled(PropBag.ReadBool(key(KeyEnabled), DefaultEnabled));
    // a stored value that is no font reads as the holder's font too
    const QVariant font = PropBag.ReadProperty(key(KeyFont));
    Label1->setFont(font.typeId() == QMetaType::QFont ? font.value<QFont>() : m_site.Font(*this));
    m_BackStyle = readShort(PropBag, KeyBackStyle, DefaultBackStyle);
    Shape1->SetBorderStyle(readShort(PropBag, KeyBorderStyle, DefaultBorderStyle));
    Label1->SetCaption(PropBag.ReadProperty(key(KeyCaption), key(DefaultCaption)).toString());
    Shape1->SetBorderColor(PropBag.ReadColor(key(KeyBorderColor), DefaultBorderColor));
    // The back colour and back style were set without repainting, so one update covers both.
    update();
}

void BTN::WriteProperties(PropertyBag &PropBag) const
{
    PropBag.WriteProperty(
        key(KeyBackColor), PropertyBag::colorValue(m_BackColor), PropertyBag::colorValue(DefaultBackColor));
    PropBag.WriteProperty(
        key(KeyForeColor), PropertyBag::colorValue(ForeColor()), PropertyBag::colorValue(DefaultForeColor));
    PropBag.WriteProperty(key(KeyEnabled), Enabled(), DefaultEnabled);
    // The holder's font is passed as the default, the same font ReadProperties falls back to.
    PropBag.WriteProperty(key(KeyFont), Font(), m_site.Font(*this));
    PropBag.WriteProperty(key(KeyBackStyle), int(m_BackStyle), int(DefaultBackStyle));
    PropBag.WriteProperty(key(KeyBorderStyle), int(BorderStyle()), int(DefaultBorderStyle));
    PropBag.WriteProperty(key(KeyCaption), Caption(), key(DefaultCaption));
    PropBag.WriteProperty(
        key(KeyBorderColor), PropertyBag::colorValue(BorderColor()), PropertyBag::colorValue(DefaultBorderColor));
}

void BTN::UserControl_Resize()
{
    // Label1 is placed in twips, so the size is converted first. The label's left becomes 0 in
    // place of the form's 120, and its top centres it: in a control 1212 twips high, a label 252
    // high gets (1212 − 252) / 2 = 480.
    const double width = pixelsToTwips(QWidget::width());
    const double height = pixelsToTwips(QWidget::height());
    Shape1->setGeometry(rect());
    Label1->Move(0, (height - Label1->Height()) / 2, width, Label1->Height());
}

void BTN::pressCaption()
{
    // The offset is added to the current place rather than set outright; the release's
    // UserControl_Resize recentres the caption and so undoes it.
    Label1->Move(Label1->Left() + PressOffset, Label1->Top() + PressOffset, Label1->Width(), Label1->Height());
}

void BTN::paintEvent(QPaintEvent *)
{
    // BackStyle 0 leaves the background unpainted; any other value fills the whole rectangle.
    if (m_BackStyle == 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(m_BackColor));
}

void BTN::resizeEvent(QResizeEvent *)
{
    UserControl_Resize();
}

void BTN::mousePressEvent(QMouseEvent *event)
{
    raiseMouse(event);
    // Only the left button arms a click; other buttons still raise MouseDown and give the pressed
    // look.
    if (event->button() == Qt::LeftButton)
        m_press.press(*event);
}

void BTN::mouseReleaseEvent(QMouseEvent *event)
{
    raiseMouse(event);
    if (event->button() != Qt::LeftButton)
        return;
    // m_press judges the release against the control's rectangle; Click is emitted only when it
    // reports a click.
    if (m_press.release(*event, QRegion(), rect()).click)
        emit Click();
}

void BTN::mouseMoveEvent(QMouseEvent *event)
{
    raiseMouse(event);
}

void BTN::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click goes to m_press as pressAgain, not press, and raiseMouse
    // then emits only DblClick.
    m_press.pressAgain();
    raiseMouse(event);
}

void BTN::raiseMouse(QMouseEvent *event)
{
    const QPointF at = event->position();
    const std::int16_t shift = VirtualKeys::ShiftMask(event->modifiers());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        emit MouseDown(VirtualKeys::Button(event->button()), shift, twips(at.x()), twips(at.y()));
        pressCaption();
        break;
    case QEvent::MouseButtonRelease:
        emit MouseUp(VirtualKeys::Button(event->button()), shift, twips(at.x()), twips(at.y()));
        // The release lays the parts out again, which returns the caption from its pressed offset.
        UserControl_Resize();
        break;
    case QEvent::MouseMove:
        emit MouseMove(VirtualKeys::Buttons(event->buttons()), shift, twips(at.x()), twips(at.y()));
        break;
    case QEvent::MouseButtonDblClick:
        // the second press of a double click raises DblClick alone: no press, no pressed look, no click
        emit DblClick();
        break;
    default:
        break;
    }
}

void BTN::keyPressEvent(QKeyEvent *event)
{
    // KeyDown always fires first with the key code and shift mask; KeyPress follows only when
    // KeyAscii gives a non-zero code.
    emit KeyDown(
        static_cast<std::int16_t>(VirtualKeys::FromQtKey(event->key())), VirtualKeys::ShiftMask(event->modifiers()));
    if (const std::int16_t ascii = VirtualKeys::KeyAscii(*event))
        emit KeyPress(ascii);
}

void BTN::keyReleaseEvent(QKeyEvent *event)
{
    // a held key repeats its press only, as the system sends it
    if (event->isAutoRepeat())
        return;
    emit KeyUp(
        static_cast<std::int16_t>(VirtualKeys::FromQtKey(event->key())), VirtualKeys::ShiftMask(event->modifiers()));
}

} // namespace qel
