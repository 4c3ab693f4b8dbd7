/*
 * F6 and Shift+F6 move the focus round the active document (pane 0) and the bars added with
 * addPane (panes 1 and up), passing by panes with nothing shown. Inside a bar an event filter
 * takes Escape, Tab, the arrows, Home, End, Space and Enter to move among the bar's stops or press
 * them. A stop is a whole control or one button of a ButtonBar. Each bar's stop list is built anew
 * from its callback on every use and kept to visible, enabled widgets. The same filter paints a
 * focus frame over a marked control that draws no focus of its own; the mark goes when the focus
 * leaves it.
 */
#include "penwhistle/frame/PaneKeys.h"

#include "penwhistle/frame/ButtonBar.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QShortcut>

namespace penwhistle {

namespace {

// A box that takes the arrows, Home, End, Space and Enter for its own text or list.
bool isTextBox(const QWidget *widget)
{
    // handleKey leaves arrows, Home, End, Space and Enter to these, and focusStop puts no mark on
    // them.
    return qobject_cast<const QComboBox *>(widget) || qobject_cast<const QLineEdit *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget);
}

// Runs the first of the actions that the control's accessible object offers; false when it offers none of them.
bool runAccessibleAction(QWidget *widget, const QStringList &actions)
{
    QAccessibleInterface *object = QAccessible::queryAccessibleInterface(widget);
    // Either a missing accessible object or a missing action interface gives false.
    QAccessibleActionInterface *offered = object ? object->actionInterface() : nullptr;
    if (!offered)
        return false;
    const QStringList names = offered->actionNames();
    // The caller's list is tried in order, so for Enter a press action wins over a toggle when
    // both are offered.
    for (const QString &action : actions) {
        if (names.contains(action)) {
            offered->doAction(action);
            return true;
        }
    }
    return false;
}

// A remainder that stays in 0..count-1 for negative steps: wrapped(-1, 4) is 3, wrapped(5, 4) is
// 1; count must not be zero.
int wrapped(int index, int count)
{
    return ((index % count) + count) % count;
}

} // namespace

PaneKeys::PaneKeys(QWidget *frame, std::function<QWidget *()> document)
    : QObject(frame)
    , m_frame(frame)
    , m_activeDocument(std::move(document))
{
    auto *next = new QShortcut(QKeySequence(Qt::Key_F6), frame);
    connect(next, &QShortcut::activated, this, [this] { movePane(1); });
    auto *previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), frame);
    connect(previous, &QShortcut::activated, this, [this] { movePane(-1); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // the mark goes once the keyboard has left the control it marks
        if (m_marked && m_marked != now)
            markFocus(nullptr);
        // a bar's keys are its own however the focus came in (a click, a command)
        if (now && currentPane() > 0)
            now->installEventFilter(this);
    });
}

void PaneKeys::addPane(QWidget *bar, std::function<std::vector<PaneStop>()> stops)
{
    // Panes are numbered by the order of these calls, from 1.
    m_panes.push_back({bar, std::move(stops)});
}

std::vector<PaneStop> PaneKeys::shownStops(const Pane &pane) const
{
    std::vector<PaneStop> shown;
    if (!pane.bar->isVisible())
        return shown;
    for (PaneStop &stop : pane.stops()) {
        // Indices count only the stops the user can reach, and pane.last refers to this filtered
        // list.
        if (stop.widget && stop.widget->isVisible() && stop.widget->isEnabled())
            shown.push_back(std::move(stop));
    }
    return shown;
}

int PaneKeys::currentPane() const
{
    const QWidget *focus = QApplication::focusWidget();
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        // The first bar that holds the focus wins; 0 means the focus is in no bar, whether in the
        // document or elsewhere.
        if (focus && (focus == m_panes[i].bar || m_panes[i].bar->isAncestorOf(focus)))
            return int(i) + 1;
    }
    return 0;
}

bool PaneKeys::paneShown(int pane) const
{
    if (pane == 0) {
        const QWidget *document = m_activeDocument();
        return document && document->isVisible();
    }
    return !shownStops(m_panes[pane - 1]).empty();
}

void PaneKeys::movePane(int step)
{
    // count takes in the document pane, and each other pane is tried once: with 2 bars and the
    // focus in pane 2, F6 tries 0, then 1. If none is shown, the focus stays.
    const int count = int(m_panes.size()) + 1;
    const int current = currentPane();
    for (int k = 1; k < count; ++k) {
        const int pane = wrapped(current + k * step, count);
        if (paneShown(pane)) {
            enterPane(pane);
            return;
        }
    }
}

void PaneKeys::enterPane(int pane)
{
    if (pane == 0) {
        focusDocument();
        return;
    }
    Pane &bar = m_panes[pane - 1];
    const std::vector<PaneStop> stops = shownStops(bar);
    // Entering a bar goes back to its last stop, clamped when it has lost stops since: last 5 with
    // 3 shown stops gives index 2.
    if (!stops.empty())
        focusStop(bar, stops, std::min(bar.last, int(stops.size()) - 1));
}

void PaneKeys::focusDocument()
{
    if (QWidget *document = m_activeDocument())
        document->setFocus(Qt::ShortcutFocusReason);
}

void PaneKeys::focusStop(Pane &pane, const std::vector<PaneStop> &stops, int index)
{
    const PaneStop &stop = stops[index];
    pane.last = index;
    // the stop's keys come here before the control sees them
    stop.widget->installEventFilter(this);
    stop.widget->setFocus(Qt::ShortcutFocusReason);
    if (stop.button >= 0) {
        // A button stop's widget is the ButtonBar itself, as buttonStops builds it.
        static_cast<ButtonBar *>(stop.widget)->setKeyButton(stop.button);
        markFocus(nullptr); // the bar draws its button's focus itself
        return;
    }
    // a box draws its own focus
    markFocus(isTextBox(stop.widget) ? nullptr : stop.widget);
}

void PaneKeys::markFocus(QWidget *focus)
{
    // The old and new marked widgets are both repainted, so the frame leaves one and is drawn on
    // the other in eventFilter.
    if (m_marked == focus)
        return;
    if (m_marked)
        m_marked->update();
    m_marked = focus;
    if (focus)
        focus->update();
}

int PaneKeys::stopIndex(const std::vector<PaneStop> &stops, const QWidget *focus) const
{
    int first = -1;
    for (int i = 0; i < int(stops.size()); ++i) {
        if (stops[i].widget != focus)
            continue;
        // A ButtonBar stands once per button, all with the same widget, so the bar's key button
        // picks the stop; if none matches, the bar's first stop is used.
        if (stops[i].button < 0 || static_cast<const ButtonBar *>(focus)->keyButton() == stops[i].button)
            return i;
        if (first < 0)
            first = i;
    }
    return first;
}

bool PaneKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched == m_marked) {
        // the control paints itself, then the mark goes over it
        static_cast<QObject *>(m_marked.data())->event(event);
        QPainter painter(m_marked);
        drawKeyFocus(painter, m_marked->rect(), m_marked->palette());
        return true;
    }
    // Filters stay on widgets after the focus leaves them, so keys are taken only while the
    // watched widget has the focus.
    if (event->type() != QEvent::KeyPress || watched != QApplication::focusWidget())
        return false;
    auto *focus = static_cast<QWidget *>(watched);
    for (Pane &pane : m_panes) {
        if (focus == pane.bar || pane.bar->isAncestorOf(focus)) {
            const auto *key = static_cast<QKeyEvent *>(event);
            return handleKey(pane, focus, key->key(), key->modifiers());
        }
    }
    return false;
}

bool PaneKeys::handleKey(Pane &pane, QWidget *focus, int key, Qt::KeyboardModifiers modifiers)
{
    const std::vector<PaneStop> stops = shownStops(pane);
    const int index = stopIndex(stops, focus);
    // The focus is in the bar but on no shown stop, so the key goes on to the control.
    if (index < 0)
        return false;
    const int count = int(stops.size());
    const bool plain = modifiers == Qt::NoModifier;
    const bool text = isTextBox(focus);
    switch (key) {
    case Qt::Key_Escape:
        if (!plain)
            return false;
        focusDocument();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Shift is let through because Shift+Tab comes as Key_Backtab; with 3 stops, Backtab from
        // stop 0 goes to 2.
        if (modifiers & ~Qt::ShiftModifier)
            return false;
        focusStop(pane, stops, wrapped(index + (key == Qt::Key_Tab ? 1 : -1), count));
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!plain || text)
            return false;
        focusStop(pane, stops, wrapped(index + (key == Qt::Key_Right ? 1 : -1), count));
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!plain || text)
            return false;
        focusStop(pane, stops, key == Qt::Key_Home ? 0 : count - 1);
        return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // The keypad flag is let through for the keypad's Enter. The stop's own press comes first,
        // then a bar button, a plain button, and last an accessible press or toggle; the key is
        // taken even when none of them runs.
        if ((modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier)) || text)
            return false;
        const PaneStop &stop = stops[index];
        const bool shift = modifiers.testFlag(Qt::ShiftModifier);
        if (stop.press)
            stop.press(shift);
        else if (stop.button >= 0)
            static_cast<ButtonBar *>(stop.widget)->accessiblePress(stop.button);
        else if (auto *button = qobject_cast<QAbstractButton *>(stop.widget))
            button->click(); // at once: a press shown first would take the key's release as a second click
        else
            runAccessibleAction(
                stop.widget, {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()});
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Up and Down ask the control for an increase or decrease action; if it offers none, the
        // key goes on to the control.
        if (!plain || text || stops[index].button >= 0)
            return false;
        return runAccessibleAction(focus,
            {key == Qt::Key_Up ? QAccessibleActionInterface::increaseAction()
                               : QAccessibleActionInterface::decreaseAction()});
    default:
        return false;
    }
}

void drawKeyFocus(QPainter &painter, const QRect &around, const QPalette &palette)
{
    constexpr int Width = 2; // pixels
    // The ring between the rectangle and the rectangle shrunk by Width on each side: a 20 by 10
    // rectangle gives a 2-pixel border round a 16 by 6 hole.
    const QRegion frame = QRegion(around) - QRegion(around.adjusted(Width, Width, -Width, -Width));
    for (const QRect &part : frame)
        painter.fillRect(part, palette.windowText());
}

std::vector<PaneStop> controlStops(const std::vector<QWidget *> &controls)
{
    std::vector<PaneStop> stops;
    for (QWidget *control : controls)
        stops.push_back({control, -1, {}});
    return stops;
}

std::vector<PaneStop> buttonStops(ButtonBar &bar)
{
    std::vector<PaneStop> stops;
    // One stop for each button the bar reports, in its order, each with the bar as its widget.
    for (const int index : bar.keyButtons())
        stops.push_back({&bar, index, {}});
    return stops;
}

} // namespace penwhistle
