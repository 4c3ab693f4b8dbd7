/*
 * Walks a widget's accessibility tree depth-first into a flat list and checks what a screen reader
 * would meet on it: buttons that are unnamed, lack a button role or a press action, fields whose
 * spoken name differs from their label or given name, and a window whose role or name is wrong.
 * accessibleTree feeds buttonFaults, fieldFaults, accessibleButtons and findAccessibleButton, and
 * each reported fault is prefixed by describe's path from the object up to its window.
 * pressAccessible runs the same press or toggle action that buttonFault requires a button to
 * offer.
 */
#include "tests/support/AccessibleTree.h"

#include <QAccessibleActionInterface>
#include <QWidget>

namespace qel::test {

namespace {

// the roles of things a user presses
bool isButtonRole(QAccessible::Role role)
{
    // Push buttons, check boxes, radio buttons, the three menu and drop-down button roles and
    // links count; every other role, menu items included, returns false.
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

// the suite's own controls that a user presses, whatever they tell a screen reader
bool isDrawnControl(const QObject *object)
{
    // Matched by class name through inherits, so subclasses count too; a null object gives false.
    return object
        && (object->inherits("qel::ClickableButton") || object->inherits("qel::BTN")
            || object->inherits("qel::ClickLabel"));
}

// Pre-order: each object goes in before its children, so the window comes first and every subtree
// stays together; a null or invalid child is dropped with its whole subtree.
void walk(QAccessibleInterface *object, std::vector<QAccessibleInterface *> &into)
{
    if (!object || !object->isValid())
        return;
    into.push_back(object);
    for (int i = 0; i < object->childCount(); ++i)
        walk(object->child(i), into);
}

QString describe(QAccessibleInterface *object)
{
    QStringList path;
    // Climbs up to and including the first widget that is a window; e.g. a button with object name
    // "ok" in a group without one whose accessible name is "Options", in window "main", gives
    // "main/[Options]/ok".
    for (QAccessibleInterface *at = object; at; at = at->parent()) {
        const QObject *owner = at->object();
        path.prepend(owner && !owner->objectName().isEmpty() ? owner->objectName()
                                                             : QStringLiteral("[%1]").arg(at->text(QAccessible::Name)));
        if (owner && owner->isWidgetType() && static_cast<const QWidget *>(owner)->isWindow())
            break;
    }
    return path.join(u'/');
}

// What the label of a field names it: the label's text without its closing colon; empty without a label.
QString labelName(QAccessibleInterface *field)
{
    // Only the first label relation is read; "Port:" and "Port :" both give "Port", since trimming
    // runs again after the colon is cut.
    const auto labels = field->relations(QAccessible::Label);
    if (labels.isEmpty())
        return {};
    QString name = labels.front().first->text(QAccessible::Name).trimmed();
    if (name.endsWith(u':'))
        name = name.chopped(1).trimmed();
    return name;
}

} // namespace

std::vector<QAccessibleInterface *> accessibleTree(QWidget *window)
{
    std::vector<QAccessibleInterface *> found;
    walk(QAccessible::queryAccessibleInterface(window), found);
    return found;
}

bool isButtonLike(QAccessibleInterface *object)
{
    if (!object)
        return false;
    // a picture that a press drags the window by, or a caption whose click means nothing to the user, is no button
    const QAccessible::Role role = object->role();
    // Graphic and StaticText exclude only the suite's drawn controls; an object with a real button
    // role always counts.
    return isButtonRole(role)
        || (isDrawnControl(object->object()) && role != QAccessible::Graphic && role != QAccessible::StaticText);
}

QString buttonFault(QAccessibleInterface *object)
{
    // A drawn control that reports another role fails here, before its name is looked at; the role
    // is printed in hex.
    if (!isButtonRole(object->role()))
        return QStringLiteral("no button role (role 0x%1)").arg(int(object->role()), 0, 16);
    const QString name = object->text(QAccessible::Name).trimmed();
    if (name.isEmpty())
        return QStringLiteral("unnamed");
    // a label's name is its own text, which may well repeat its frame's caption
    const bool ownText = object->object() && object->object()->inherits("QLabel");
    // Skipped for a QLabel; otherwise every ancestor is searched, not just the parent, for a
    // Grouping whose name equals the button's.
    for (QAccessibleInterface *up = object->parent(); up && !ownText; up = up->parent()) {
        if (up->role() == QAccessible::Grouping && up->text(QAccessible::Name).trimmed() == name)
            return QStringLiteral("named after its container \"%1\"").arg(name);
    }
    // a disabled button offers no action until it is enabled
    if (object->state().disabled)
        return {};
    QAccessibleActionInterface *actions = object->actionInterface();
    const QStringList names = actions ? actions->actionNames() : QStringList();
    // Either a press or a toggle action is enough, the same two that pressAccessible tries.
    if (!names.contains(QAccessibleActionInterface::pressAction())
        && !names.contains(QAccessibleActionInterface::toggleAction()))
        return QStringLiteral("no press action");
    return {};
}

QStringList buttonFaults(QWidget *window)
{
    QStringList faults;
    // Faults come in tree order, one per button-like object at most.
    for (QAccessibleInterface *object : accessibleTree(window)) {
        if (!isButtonLike(object))
            continue;
        if (const QString fault = buttonFault(object); !fault.isEmpty())
            faults << describe(object) + QStringLiteral(": ") + fault;
    }
    return faults;
}

QStringList fieldFaults(QWidget *window)
{
    QStringList faults;
    for (QAccessibleInterface *object : accessibleTree(window)) {
        const QAccessible::State state = object->state();
        const QAccessible::Role role = object->role();
        // the text part of a box that lists or spins is read with that box's name
        const QAccessibleInterface *holder = object->parent();
        // An editable text inside a combo or spin box is not a field of its own; the box is
        // checked instead.
        const bool part = holder && (holder->role() == QAccessible::ComboBox || holder->role() == QAccessible::SpinBox);
        // Read-only or non-editable text is not treated as a field.
        const bool typedInto = role == QAccessible::EditableText && state.editable && !state.readOnly && !part;
        const bool field
            = typedInto || role == QAccessible::ComboBox || role == QAccessible::Slider || role == QAccessible::SpinBox;
        // fields on pages not shown count; a field hidden itself does not
        const auto *widget = qobject_cast<const QWidget *>(object->object());
        // isHidden rather than isVisible, so a field on a tab page not shown is still checked
        // while one hidden itself is not; an object without a widget falls back to its invisible
        // state.
        const bool hidden = widget ? widget->isHidden() : state.invisible;
        if (!field || hidden)
            continue;
        const QString name = object->text(QAccessible::Name).trimmed();
        const QString given = widget ? widget->accessibleName().trimmed() : QString();
        const QString label = labelName(object);
        QString fault;
        // Only the first fault in this order is reported: unnamed, doubled ampersand, a name other
        // than the widget's accessible name, then a name other than the label; e.g. a field
        // labelled "Port:" but announced "Port number" yields named "Port number", not by its
        // label "Port". A combo box with neither an accessible name nor a label counts as unnamed
        // even when it is announced with some name.
        if (name.isEmpty() || (role == QAccessible::ComboBox && given.isEmpty() && label.isEmpty()))
            fault = QStringLiteral("unnamed");
        else if (name.contains(QLatin1String("&&")))
            fault = QStringLiteral("named \"%1\", a caption's doubled ampersand").arg(name);
        else if (!given.isEmpty() && name != given)
            fault = QStringLiteral("named \"%1\", not \"%2\" as its window names it").arg(name, given);
        else if (!label.isEmpty() && name != label)
            fault = QStringLiteral("named \"%1\", not by its label \"%2\"").arg(name, label);
        if (!fault.isEmpty())
            faults << describe(object) + QStringLiteral(": ") + fault;
    }
    return faults;
}

QString windowFault(QWidget *window)
{
    QAccessibleInterface *object = QAccessible::queryAccessibleInterface(window);
    // Any role but Window or Dialog is reported with the role in hex.
    if (object->role() != QAccessible::Window && object->role() != QAccessible::Dialog)
        return QStringLiteral("%1: role 0x%2, not a window").arg(window->objectName()).arg(int(object->role()), 0, 16);
    // a window without a title (a splash or about box) is named by its accessible name
    const QString title = window->windowTitle().isEmpty() ? window->accessibleName() : window->windowTitle();
    // An empty title fails even when the name equals it.
    if (object->text(QAccessible::Name) != title || title.isEmpty())
        return QStringLiteral("%1: named \"%2\", titled \"%3\"")
            .arg(window->objectName(), object->text(QAccessible::Name), window->windowTitle());
    return {};
}

std::vector<QAccessibleInterface *> accessibleButtons(QWidget *window)
{
    std::vector<QAccessibleInterface *> buttons;
    for (QAccessibleInterface *object : accessibleTree(window)) {
        if (isButtonLike(object))
            buttons.push_back(object);
    }
    return buttons;
}

QAccessibleInterface *findAccessibleButton(QWidget *window, const QString &name, const QString &container)
{
    // The first match in tree order wins; with a container, an ancestor at any depth with that
    // name matches, not only the nearest.
    for (QAccessibleInterface *object : accessibleButtons(window)) {
        if (object->text(QAccessible::Name) != name)
            continue;
        if (container.isEmpty())
            return object;
        for (QAccessibleInterface *up = object->parent(); up; up = up->parent()) {
            if (up->text(QAccessible::Name) == container)
                return object;
        }
    }
    return nullptr;
}

bool pressAccessible(QAccessibleInterface *object)
{
    QAccessibleActionInterface *actions = object ? object->actionInterface() : nullptr;
    if (!actions)
        return false;
    // Press is tried before toggle and only one action runs; true is returned as soon as it is
    // started, whatever it does.
    for (const QString &action :
        {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()}) {
        if (actions->actionNames().contains(action)) {
            actions->doAction(action);
            return true;
        }
    }
    return false;
}

} // namespace qel::test
