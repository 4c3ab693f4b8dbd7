#include "platform/ui/AccessibleControls.h"

#include "platform/ui/AccessibleMenus.h"

#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <unordered_set>

namespace qel {

namespace {

// A click of an action, at its point of the widget.
void clickAt(QWidget *widget, const AccessibleClick &click)
{
    const QSize size = widget->size();
    clickWidgetAt(widget, QPointF(click.at.x() * size.width(), click.at.y() * size.height()).toPoint());
}

// Marks a widget that a window made clickable; a child object, so it goes with the widget. A link, and a picture
// that acts as a radio button, is reached by Tab too: it shows the focus, and Space or Enter presses it; the arrows
// go from one radio picture of a row to the next and select it.
class PressableMark final : public QObject
{
public:
    PressableMark(QWidget *widget, QAccessible::Role role, std::vector<AccessibleClick> clicks)
        : QObject(widget)
        , role(role)
        , clicks(std::move(clicks))
    {
        if (role == QAccessible::Link || role == QAccessible::RadioButton) {
            widget->setFocusPolicy(Qt::TabFocus);
            widget->installEventFilter(this);
        }
    }

    QAccessible::Role role;
    std::vector<AccessibleClick> clicks;
    // a radio picture: whether it is the selected one, and the row it belongs to
    std::function<bool()> checked;
    std::vector<QPointer<QWidget>> row;

    // Presses the widget as its first action does, and tells a change of the row's selection.
    void press(QWidget *widget) const
    {
        if (clicks.empty() || !widget->isEnabled())
            return;
        clickAt(widget, clicks.front());
        for (QWidget *member : row) {
            if (member)
                notifyAccessibleCheckChanged(member);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || watched != parent())
            return false;
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->modifiers() & ~Qt::KeypadModifier)
                return false;
            switch (key->key()) {
            case Qt::Key_Space:
            case Qt::Key_Return:
            case Qt::Key_Enter:
                press(widget);
                return true;
            case Qt::Key_Left:
            case Qt::Key_Up:
            case Qt::Key_Right:
            case Qt::Key_Down:
                return stepInRow(widget, key->key() == Qt::Key_Right || key->key() == Qt::Key_Down ? 1 : -1);
            default:
                return false;
            }
        }
        if (event->type() == QEvent::Paint && widget->hasFocus()) {
            // the widget paints itself, then a dotted focus frame goes round it, as round a link on the desktop
            static_cast<QObject *>(widget)->event(event);
            QPainter painter(widget);
            painter.setPen(QPen(widget->palette().color(widget->foregroundRole()), 1, Qt::DotLine));
            painter.drawRect(widget->rect().adjusted(0, 0, -1, -1));
            return true;
        }
        return false;
    }

private:
    bool stepInRow(QWidget *widget, int step) const
    {
        const auto at = std::find(row.begin(), row.end(), widget);
        if (at == row.end())
            return false;
        const int count = int(row.size());
        const int index = int(at - row.begin());
        QWidget *next = row[((index + step) % count + count) % count];
        if (!next)
            return false;
        next->setFocus(Qt::TabFocusReason);
        if (auto *mark = next->findChild<PressableMark *>(QString(), Qt::FindDirectChildrenOnly))
            mark->press(next);
        return true;
    }
};

PressableMark *pressableMark(const QObject *object)
{
    for (QObject *child : object->children()) {
        if (auto *mark = dynamic_cast<PressableMark *>(child))
            return mark;
    }
    return nullptr;
}

QAccessible::State buttonState(QAccessible::State state, const AccessibleButton &button)
{
    state.disabled = state.disabled || !button.enabled;
    state.checkable = button.checkable;
    state.checked = button.checkable && button.checked;
    state.hotTracked = button.hot;
    state.focused = state.focused || button.focused;
    return state;
}

QString plainText(const QString &text)
{
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// A control that draws itself as one button. It is a leaf: what lies inside it (a caption label, a border shape)
// is part of its look.
class ButtonControlInterface final : public QAccessibleWidget
{
public:
    explicit ButtonControlInterface(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::PushButton)
    {
    }

    QAccessible::Role role() const override { return button().role; }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return button().name;
        if (t == QAccessible::Description)
            return button().description;
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override { return buttonState(QAccessibleWidget::state(), button()); }

    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override { return QStringList(pressAction()) + QAccessibleWidget::actionNames(); }

    void doAction(const QString &action) override
    {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (auto *control = dynamic_cast<AccessibleButtonControl *>(widget()); control && widget()->isEnabled())
            control->accessiblePress();
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    AccessibleButton button() const
    {
        const auto *control = dynamic_cast<const AccessibleButtonControl *>(widget());
        return control ? control->accessibleButton() : AccessibleButton {};
    }
};

// A widget a window made clickable.
class PressableInterface final : public QAccessibleWidget
{
public:
    explicit PressableInterface(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::PushButton)
    {
    }

    QAccessible::Role role() const override
    {
        const PressableMark *mark = pressableMark(widget());
        return mark ? mark->role : QAccessible::PushButton;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const auto *label = qobject_cast<const QLabel *>(widget());
            return accessibleNameOf(label ? plainText(label->text()) : QString(), widget()->toolTip(), widget());
        }
        if (t == QAccessible::Description)
            return widget()->toolTip();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (const PressableMark *mark = pressableMark(widget())) {
            for (const AccessibleClick &click : mark->clicks)
                names << click.action;
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        const PressableMark *mark = pressableMark(widget());
        if (!mark || !widget()->isEnabled())
            return;
        if (!mark->clicks.empty() && mark->clicks.front().action == action) {
            mark->press(widget());
            return;
        }
        for (const AccessibleClick &click : mark->clicks) {
            if (click.action == action) {
                clickAt(widget(), click);
                return;
            }
        }
        QAccessibleWidget::doAction(action);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (const PressableMark *mark = pressableMark(widget()); mark && mark->checked) {
            state.checkable = true;
            state.checked = mark->checked();
        }
        return state;
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

class RowInterface;

// One button drawn inside a control; it lives as long as the control's own interface.
class RowButtonInterface final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    RowButtonInterface(QWidget *widget, int index)
        : m_widget(widget)
        , m_index(index)
    {
    }

    bool isValid() const override { return row() && m_index < row()->accessibleButtonCount(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_widget.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return button().name;
        if (t == QAccessible::Description)
            return button().description;
        return {};
    }
    void setText(QAccessible::Text, const QString &) override { }

    QRect rect() const override
    {
        if (!m_widget)
            return {};
        const QRect place = button().rect;
        return QRect(m_widget->mapToGlobal(place.topLeft()), place.size());
    }

    QAccessible::Role role() const override { return button().role; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!m_widget)
            return state;
        state.invisible = !m_widget->isVisible();
        state.disabled = !m_widget->isEnabled();
        // the keyboard reaches each button while the control has the focus
        state.focusable = role() != QAccessible::Separator;
        return buttonState(state, button());
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        if (role() == QAccessible::Separator)
            return {};
        return {pressAction()};
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction() && isValid() && !state().disabled && role() != QAccessible::Separator)
            row()->accessiblePress(m_index);
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    AccessibleButtonRow *row() const { return dynamic_cast<AccessibleButtonRow *>(m_widget.data()); }
    AccessibleButton button() const { return isValid() ? row()->accessibleButton(m_index) : AccessibleButton {}; }

    QPointer<QWidget> m_widget;
    int m_index;
};

// A control with buttons drawn inside it: those buttons first, then its child widgets.
class RowInterface final : public QAccessibleWidget
{
public:
    explicit RowInterface(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::ToolBar)
    {
    }

    ~RowInterface() override
    {
        for (const QAccessible::Id id : m_buttons)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return buttonCount() + QAccessibleWidget::childCount(); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0)
            return nullptr;
        if (index >= buttonCount())
            return QAccessibleWidget::child(index - buttonCount());
        while (int(m_buttons.size()) <= index) {
            m_buttons.push_back(
                QAccessible::registerAccessibleInterface(new RowButtonInterface(widget(), int(m_buttons.size()))));
        }
        return QAccessible::accessibleInterface(m_buttons[index]);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; i < int(m_buttons.size()); ++i) {
            if (QAccessible::accessibleInterface(m_buttons[i]) == child)
                return i;
        }
        const int index = QAccessibleWidget::indexOfChild(child);
        return index < 0 ? -1 : index + buttonCount();
    }

    QAccessibleInterface *focusChild() const override
    {
        if (const auto *row = dynamic_cast<const AccessibleButtonRow *>(widget())) {
            for (int i = 0; i < row->accessibleButtonCount(); ++i) {
                if (row->accessibleButton(i).focused)
                    return child(i);
            }
        }
        return QAccessibleWidget::focusChild();
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
        if (const auto *row = dynamic_cast<const AccessibleButtonRow *>(widget())) {
            for (int i = 0; i < row->accessibleButtonCount(); ++i) {
                if (row->accessibleButton(i).rect.contains(at))
                    return child(i);
            }
        }
        return QAccessibleWidget::childAt(x, y);
    }

private:
    int buttonCount() const
    {
        const auto *row = dynamic_cast<const AccessibleButtonRow *>(widget());
        return row ? row->accessibleButtonCount() : 0;
    }

    mutable std::vector<QAccessible::Id> m_buttons;
};

// The controls made known to assistive technologies, by address only: the factory is asked about every object,
// also objects of the page engine that are half made or being destroyed, on which no member may be called.
std::unordered_set<const QObject *> &exposedControls()
{
    static std::unordered_set<const QObject *> controls;
    return controls;
}

// A window of the suite's own that stands on a plain QWidget: Qt takes it for a plain widget (a "filler" to a screen
// reader), not for a window.
bool isPlainWindow(const QWidget *widget)
{
    if (!widget->isWindow())
        return false;
    for (const QMetaObject *type = widget->metaObject(); type; type = type->superClass()) {
        const QLatin1StringView name(type->className());
        if (name.size() > 1 && name[0] == 'Q' && name[1] >= 'A' && name[1] <= 'Z')
            return name == QLatin1StringView("QWidget");
    }
    return false;
}

QAccessibleInterface *controlFactory(const QString &, QObject *object)
{
    if (!exposedControls().contains(object))
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (dynamic_cast<AccessibleButtonControl *>(object))
        return new ButtonControlInterface(widget);
    if (dynamic_cast<AccessibleButtonRow *>(object))
        return new RowInterface(widget);
    if (pressableMark(object))
        return new PressableInterface(widget);
    // a window named by its title
    if (isPlainWindow(widget))
        return new QAccessibleWidget(
            widget, widget->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window);
    return nullptr;
}

// Takes a widget's mark away, and the keyboard's stop that a link's or radio picture's mark gave it.
void dropPressableMark(QWidget *widget)
{
    if (PressableMark *mark = pressableMark(widget)) {
        if (mark->role == QAccessible::Link || mark->role == QAccessible::RadioButton)
            widget->setFocusPolicy(Qt::NoFocus);
        delete mark;
    }
}

// Drops an interface made for the widget before it was known as one of ours (a widget's base constructor, or a
// label's text set before it was made pressable), so that the next query makes the right one.
void forgetInterface(QWidget *widget)
{
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

void exposeAccessibleControl(QWidget *control)
{
    // installing twice keeps one entry
    QAccessible::installFactory(controlFactory);
    if (exposedControls().insert(control).second)
        QObject::connect(control, &QObject::destroyed, control, [](QObject *gone) { exposedControls().erase(gone); });
    exposeMenuItems();
    forgetInterface(control);
}

void makeAccessiblePressable(QWidget *widget, QAccessible::Role role, std::vector<AccessibleClick> clicks)
{
    if (clicks.empty())
        clicks.push_back({QAccessibleActionInterface::pressAction()});
    dropPressableMark(widget);
    new PressableMark(widget, role, std::move(clicks));
    exposeAccessibleControl(widget);
}

void makeAccessibleRadioPictures(const std::vector<QWidget *> &pictures, const std::function<int()> &selected)
{
    std::vector<QPointer<QWidget>> row(pictures.begin(), pictures.end());
    for (int i = 0; i < int(pictures.size()); ++i) {
        makeAccessiblePressable(pictures[i], QAccessible::RadioButton);
        PressableMark *mark = pressableMark(pictures[i]);
        mark->checked = [selected, i] { return selected() == i; };
        mark->row = row;
    }
}

void makeAccessibleLabel(QWidget *widget)
{
    dropPressableMark(widget);
    forgetInterface(widget);
}

void labelField(QLabel *label, QWidget *field)
{
    label->setBuddy(field);
    // a picture says what it means in its tool tip
    QString name = accessibleCaption(plainText(label->text()));
    if (name.isEmpty()) {
        name = label->toolTip().trimmed();
        // the picture is read by that meaning too where a screen reader names a field by its label
        if (label->accessibleName().isEmpty())
            label->setAccessibleName(name);
    }
    if (name.endsWith(u':'))
        name = name.chopped(1).trimmed();
    nameField(field, name);
}

QString accessibleCaption(const QString &caption)
{
    QString name;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i; // "&x" shows x; "&&" shows "&"
        name += caption[i];
    }
    return name.trimmed();
}

QString accessibleNameOf(const QString &caption, const QString &toolTip, const QWidget *widget)
{
    const QString name = caption.trimmed();
    const QString given = widget ? widget->accessibleName() : QString();
    // a caption of a dash or a dot beside a picture says less than the picture
    const bool says = std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber(); });
    if (says) {
        // a name given beside a caption that says something tells which of several alike captions it is
        return given.isEmpty() ? name : given;
    }
    if (const QString tip = toolTip.trimmed(); !tip.isEmpty())
        return tip;
    return given.isEmpty() ? name : given;
}

void notifyAccessibleNameChanged(QObject *control, int child)
{
    QAccessibleEvent event(control, QAccessible::NameChanged);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

void notifyAccessibleDescriptionChanged(QObject *control, int child)
{
    QAccessibleEvent event(control, QAccessible::DescriptionChanged);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

void notifyAccessibleStateChanged(QObject *control, QAccessible::State changed, int child)
{
    QAccessibleStateChangeEvent event(control, changed);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

void notifyAccessibleFocusMoved(QObject *control, int child)
{
    QAccessibleEvent event(control, QAccessible::Focus);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

void notifyAccessibleCheckChanged(QObject *control, int child)
{
    QAccessible::State changed;
    changed.checked = true;
    notifyAccessibleStateChanged(control, changed, child);
}

void clickWidgetAt(QWidget *widget, const QPoint &at)
{
    QPointer<QWidget> target(widget);
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    // the press may have closed the widget's window
    if (!target)
        return;
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

} // namespace qel
