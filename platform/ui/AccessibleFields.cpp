// Fields named for screen readers. A combo box of Qt's is named by the text it shows on this desktop, whatever name
// its window gave it, so a combo box given a name gets an interface of ours that says that name and shows the
// text as its value.
#include "platform/ui/AccessibleControls.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace qel {

namespace {

class NamedComboBoxInterface final : public QAccessibleWidget
{
public:
    explicit NamedComboBoxInterface(QComboBox *box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return shownText();
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? shownText() : name;
        }
        return QAccessibleWidget::text(t);
    }

    // the list it drops down, then the box its text is typed into
    int childCount() const override { return editor() ? 2 : 1; }

    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && editor())
            return QAccessible::queryAccessibleInterface(editor());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (child->object() == box()->view())
            return 0;
        return editor() && child->object() == editor() ? 1 : -1;
    }

    QAccessibleInterface *focusChild() const override
    {
        if (box()->view()->isVisible())
            return child(0);
        return editor() && editor()->hasFocus() ? child(1) : nullptr;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = box()->view()->isVisible();
        state.editable = box()->isEditable();
        return state;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString &action) override
    {
        if (action != showMenuAction() && action != pressAction())
            return;
        if (box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QComboBox *box() const { return static_cast<QComboBox *>(widget()); }
    QLineEdit *editor() const { return box()->isEditable() ? box()->lineEdit() : nullptr; }
    QString shownText() const { return editor() ? editor()->text() : box()->currentText(); }
};

} // namespace

void nameField(QWidget *field, const QString &name)
{
    field->setAccessibleName(name);
    auto *box = qobject_cast<QComboBox *>(field);
    if (!box)
        return;
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(box);
    if (dynamic_cast<NamedComboBoxInterface *>(made))
        return;
    if (made)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    QAccessible::registerAccessibleInterface(new NamedComboBoxInterface(box));
}

} // namespace qel
