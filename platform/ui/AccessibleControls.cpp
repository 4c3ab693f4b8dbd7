#include "platform/ui/AccessibleControls.h"

#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QWidget>
#include <algorithm>
#include <unordered_set>

namespace qel {

namespace {

// Marks a widget that a window made clickable; a child object, so it goes with the widget.
class PressableMark final : public QObject
{
public:
    PressableMark(QWidget *widget, QAccessible::Role role, std::vector<AccessibleClick> clicks)
        : QObject(widget)
        , role(role)
        , clicks(std::move(clicks))
    {
    }

    QAccessible::Role role;
    std::vector<AccessibleClick> clicks;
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
        for (const AccessibleClick &click : mark->clicks) {
            if (click.action == action) {
                const QSize size = widget()->size();
                clickWidgetAt(widget(), QPointF(click.at.x() * size.width(), click.at.y() * size.height()).toPoint());
                return;
            }
        }
        QAccessibleWidget::doAction(action);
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
    return nullptr;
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
    forgetInterface(control);
}

void makeAccessiblePressable(QWidget *widget, QAccessible::Role role, std::vector<AccessibleClick> clicks)
{
    if (clicks.empty())
        clicks.push_back({QAccessibleActionInterface::pressAction()});
    delete pressableMark(widget);
    new PressableMark(widget, role, std::move(clicks));
    exposeAccessibleControl(widget);
}

void makeAccessiblePicture(QWidget *widget)
{
    delete pressableMark(widget);
    forgetInterface(widget);
}

void labelField(QLabel *label, QWidget *field)
{
    label->setBuddy(field);
    QString name = accessibleCaption(plainText(label->text()));
    if (name.endsWith(u':'))
        name = name.chopped(1).trimmed();
    field->setAccessibleName(name);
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
    // a caption of a dash or a dot beside a picture says less than the picture
    const bool says = std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber(); });
    if (says)
        return name;
    if (const QString tip = toolTip.trimmed(); !tip.isEmpty())
        return tip;
    if (widget && !widget->accessibleName().isEmpty())
        return widget->accessibleName();
    return name;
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
