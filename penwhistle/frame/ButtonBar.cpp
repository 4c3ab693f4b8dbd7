/*
 * Draws and drives a row of picture buttons for the tool bar or the format bar. Button places and
 * frames are kept in twips and turned into pixels for hit tests and painting. LayoutIcons fixes
 * the spacing from the picture widths it finds, so it belongs after setPicture. Mouse events find
 * the button through buttonAt, hold the pressed one in m_captured and move one shared frame
 * between its hover and pressed looks, while setChecked keeps a separate frame for each button.
 * The keyboard's button and the accessibility interface read the same state, and every change asks
 * for a repaint.
 */
#include "penwhistle/frame/ButtonBar.h"

#include "penwhistle/frame/BarNames.h"
#include "penwhistle/frame/PaneKeys.h"
#include "platform/ui/FormColours.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace penwhistle {

namespace {

// Only left and top move, by PressedSink, so the sunk rect keeps its size; it shifts the hit test
// as well as the picture.
qel::TwipsRect sunkRect(qel::TwipsRect rect)
{
    rect.left += PressedSink;
    rect.top += PressedSink;
    return rect;
}

} // namespace

ButtonBar::ButtonBar(BarKind kind, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
{
    // Each button starts with no picture, a zero place, unsunk, unchecked and without a check
    // frame; its size comes from setPicture and its position from LayoutIcons.
    for (const BarButton &button : barButtons(kind))
        m_buttons.push_back({button, QPixmap(), {}, false, std::nullopt, false});
    setFixedHeight(qel::twipsToPixels(kind == BarKind::Tool ? ToolBarHeight : FormatBarHeight));
    // Tracking delivers moves with no mouse button held, which the hover frame needs.
    setMouseTracking(true);
    // the bar paints its own grey: what it holds writes on that
    qel::setOwnGround(this, qel::toQColor(BarBackColor));
    // The default pops the menu up straight away; the member can be replaced.
    popupMenu = [](QMenu *menu, const QPoint &at) { menu->popup(at); };
    qel::exposeAccessibleControl(this);
}

void ButtonBar::setPicture(int index, const QPixmap &picture)
{
    if (index < 0 || index >= buttonCount())
        return;
    m_buttons[index].picture = picture;
    // Only the size is taken from the picture; left and top stay as they are until the button is
    // placed again.
    m_buttons[index].place.width = qel::pixelsToTwips(picture.width());
    m_buttons[index].place.height = qel::pixelsToTwips(picture.height());
    update();
}

QPixmap ButtonBar::picture(int index) const
{
    return index >= 0 && index < buttonCount() ? m_buttons[index].picture : QPixmap();
}

void ButtonBar::LayoutIcons(bool all, int index)
{
    // The offsets are built from the widths of every button at the first call and are never
    // rebuilt. A width of a picture not yet set counts as zero.
    if (m_offsets.empty()) {
        std::vector<int> widths;
        for (const Button &button : m_buttons)
            widths.push_back(button.place.width);
        m_offsets = barOffsets(m_kind, widths);
    }
    // With all false and an index out of range, nothing is placed, but the bar still repaints.
    if (all) {
        for (int i = 0; i < buttonCount(); ++i)
            placeButton(i);
    } else if (index >= 0 && index < buttonCount()) {
        placeButton(index);
    }
    update();
}

void ButtonBar::placeButton(int index)
{
    Button &button = m_buttons[index];
    // Only the position is taken from buttonPlace; the width and height stay those of the picture.
    // Placing a button also drops any sunk look it had.
    const qel::TwipsRect place = buttonPlace(m_kind, m_offsets[index], button.place.width, button.place.height);
    button.place.left = place.left;
    button.place.top = place.top;
    button.sunk = false;
}

qel::TwipsRect ButtonBar::buttonRect(int index) const
{
    if (index < 0 || index >= buttonCount())
        return {};
    const Button &button = m_buttons[index];
    return button.sunk ? sunkRect(button.place) : button.place;
}

int ButtonBar::buttonAt(const QPoint &point) const
{
    // Places are stored in twips, so the pixel point is converted before it is compared. The right
    // and bottom edges are exclusive, and the first matching button in order wins.
    const int x = qel::pixelsToTwips(point.x());
    const int y = qel::pixelsToTwips(point.y());
    for (int i = 0; i < buttonCount(); ++i) {
        if (m_buttons[i].kind.kind == BarButtonKind::Separator)
            continue;
        const qel::TwipsRect place = buttonRect(i);
        if (x >= place.left && x < place.left + place.width && y >= place.top && y < place.top + place.height)
            return i;
    }
    return -1;
}

void ButtonBar::setChecked(int index, bool checked)
{
    if (index < 0 || index >= buttonCount())
        return;
    Button &button = m_buttons[index];
    // The frame is fixed from buttonRect at the first call, checked or not. A button sunk at that
    // moment keeps a frame at the sunk place, and later layouts do not move it.
    if (!button.checkFrame)
        button.checkFrame = checkedFrameRect(buttonRect(index));
    // Setting the same state again neither repaints nor tells the screen reader.
    if (button.checked != checked) {
        button.checked = checked;
        update();
        qel::notifyAccessibleCheckChanged(this, index);
    }
}

bool ButtonBar::isChecked(int index) const
{
    return index >= 0 && index < buttonCount() && m_buttons[index].checked;
}

void ButtonBar::hideFrame()
{
    // Skips the repaint when there is nothing to hide.
    if (!m_frameShown)
        return;
    m_frameShown = false;
    update();
}

qel::AccessibleButton ButtonBar::accessibleButton(int index) const
{
    qel::AccessibleButton shown;
    if (index < 0 || index >= buttonCount())
        return shown;
    const Button &button = m_buttons[index];
    const BarButtonMeaning meaning = barButtonMeaning(m_kind, index);
    shown.name = QString::fromUtf8(meaning.name);
    shown.checkable = meaning.staysChecked;
    // Separators read as separators and arrows as menu buttons. Other buttons read as check boxes
    // when their meaning stays checked, and as push buttons otherwise.
    shown.role = button.kind.kind == BarButtonKind::Separator ? QAccessible::Separator
        : button.kind.kind == BarButtonKind::Arrow            ? QAccessible::ButtonMenu
        : meaning.staysChecked                                ? QAccessible::CheckBox
                                                              : QAccessible::PushButton;
    shown.rect = buttonRect(index).toPixels();
    shown.checked = button.checked;
    // Hot only while the hover look is shown and its rect is this button's hover rect as it stands
    // now.
    shown.hot = m_frameShown && m_frameLook == HoverLook && m_frameRect == hoverFrameRect(buttonRect(index));
    shown.enabled = button.kind.kind != BarButtonKind::Separator;
    shown.focused = index == m_keyButton && hasFocus();
    return shown;
}

void ButtonBar::accessiblePress(int index)
{
    // Separators take no press; any other button is clicked at the centre of its pixel rect.
    if (index >= 0 && index < buttonCount() && m_buttons[index].kind.kind != BarButtonKind::Separator)
        qel::clickWidgetAt(this, buttonRect(index).toPixels().center());
}

// ---- the keyboard ----

std::vector<int> ButtonBar::keyButtons() const
{
    std::vector<int> stops;
    for (int i = 0; i < buttonCount(); ++i) {
        if (m_buttons[i].kind.kind != BarButtonKind::Separator)
            stops.push_back(i);
    }
    return stops;
}

void ButtonBar::setKeyButton(int index)
{
    // -1 is accepted and means no keyboard button.
    if (index < -1 || index >= buttonCount())
        return;
    m_keyButton = index;
    update();
    // told again when the bar has just taken the focus, so that the button is what a screen reader says last
    if (index >= 0 && hasFocus())
        qel::notifyAccessibleFocusMoved(this, index);
}

void ButtonBar::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // a menu that a key popped up under the button keeps the button for the keyboard's return
    if (event->reason() != Qt::PopupFocusReason)
        setKeyButton(-1);
    update();
}

// ---- the frame that follows the mouse ----

void ButtonBar::ShowHoverFrame(int index)
{
    // a frame already shown (the pressed one, or the hover frame of the button the mouse came from) stays
    if (m_frameShown)
        return;
    // Sets where and how the frame would look but does not show it; button_MouseMove decides that.
    m_frameRect = hoverFrameRect(buttonRect(index));
    m_frameLook = HoverLook;
}

void ButtonBar::ShowPressedFrame(int index)
{
    // button_MouseDown clears sunk first, so this rect is the unsunk place, and the frame does not
    // move when the picture sinks.
    m_frameRect = hoverFrameRect(buttonRect(index));
    m_frameLook = PressedLook;
    m_frameShown = true;
    m_buttons[index].sunk = true;
    update();
}

void ButtonBar::button_MouseMove(int index)
{
    ShowHoverFrame(index);
    // a checked button shows its checked frame alone
    if (!m_buttons[index].checked && !m_frameShown) {
        m_frameShown = true;
        update();
    }
}

void ButtonBar::button_MouseDown(int index)
{
    m_buttons[index].sunk = false;
    ShowPressedFrame(index);
}

void ButtonBar::button_MouseUp(int index)
{
    // Release hides whatever frame was shown; the next move over a button brings the hover frame
    // back.
    m_buttons[index].sunk = false;
    m_frameShown = false;
    update();
}

// ---- mouse ----

void ButtonBar::mousePressEvent(QMouseEvent *event)
{
    const int index = buttonAt(event->position().toPoint());
    // Presses off every button, separators included, go to backgroundPress and capture nothing.
    if (index < 0) {
        backgroundPress(event->button(), event->globalPosition().toPoint());
        return;
    }
    m_captured = index;
    // Any mouse button sinks and frames the button, but only a left press can end in a click.
    m_clickEnds = event->button() == Qt::LeftButton;
    button_MouseDown(index);
}

void ButtonBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int index = buttonAt(event->position().toPoint());
    if (index < 0) {
        backgroundPress(event->button(), event->globalPosition().toPoint());
        return;
    }
    // the second press of a double click is no press of its own: no pressed frame, no click on release
    m_captured = index;
    // The release after a double click still clears the capture, but it gives no click.
    m_clickEnds = false;
    if (event->button() == Qt::LeftButton)
        buttonDblClick(index);
}

void ButtonBar::mouseMoveEvent(QMouseEvent *event)
{
    // While a button is held, it gets every move, even over other buttons. Its pressed frame stays
    // because ShowHoverFrame returns while a frame is shown.
    const int index = m_captured >= 0 ? m_captured : buttonAt(event->position().toPoint());
    if (index >= 0)
        button_MouseMove(index);
    else
        emit backgroundMoved();
}

void ButtonBar::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = m_captured;
    // A release with nothing held, for example after a press on the ground, does nothing.
    if (index < 0)
        return;
    m_captured = -1;
    button_MouseUp(index);
    // For example, a left press on button 3 that is dragged to button 4 and released there gives
    // no click; it needs the release back over 3.
    const bool click
        = m_clickEnds && event->button() == Qt::LeftButton && buttonAt(event->position().toPoint()) == index;
    // Cleared so that a later release cannot reuse this press.
    m_clickEnds = false;
    if (click)
        buttonClick(index);
}

void ButtonBar::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // the mouse may leave straight into a window that never tells the bar; a held button keeps its frame
    if (m_captured < 0)
        hideFrame();
}

void ButtonBar::popupUnder(QMenu *menu, int index)
{
    if (!menu)
        return;
    const QRect place = buttonRect(index).toPixels();
    // The menu opens one pixel below the bottom-left corner of the button, sunk or not.
    popupMenu(menu, mapToGlobal(place.bottomLeft() + QPoint(0, 1)));
}

// ---- drawing ----

void ButtonBar::drawFrame(QPainter &painter, const qel::TwipsRect &rect, const FrameLook &look) const
{
    const QRect frame = rect.toPixels();
    painter.fillRect(frame, qel::toQColor(look.fill));
    painter.setPen(qel::toQColor(look.border));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws one pixel past the right and bottom of the rect, so shrinking it keeps
    // the border inside the filled area.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
}

void ButtonBar::paintGround(QPainter &painter)
{
    painter.fillRect(rect(), qel::toQColor(BarBackColor));
}

void ButtonBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintGround(painter);
    // frames lie behind the pictures; the moving frame over the checked ones, so a checked button still shows
    // that it is pressed
    for (const Button &button : m_buttons) {
        if (button.checked && button.checkFrame)
            drawFrame(painter, *button.checkFrame, CheckedLook);
    }
    if (m_frameShown)
        drawFrame(painter, m_frameRect, m_frameLook);
    for (int i = 0; i < buttonCount(); ++i) {
        const qel::TwipsRect place = buttonRect(i);
        // Pictures are drawn at buttonRect, so a held button's picture shows shifted by
        // PressedSink.
        painter.drawPixmap(qel::twipsToPixels(place.left), qel::twipsToPixels(place.top), m_buttons[i].picture);
    }
    // the keyboard's button, just outside its hover frame
    if (hasFocus() && m_keyButton >= 0)
        drawKeyFocus(painter, hoverFrameRect(buttonRect(m_keyButton)).toPixels().adjusted(-1, -1, 1, 1), palette());
}

} // namespace penwhistle
