/*
 * Walks every child widget and then every child action of a window, replacing the string numbers
 * they carry with texts from the StringTable. Widgets are matched by kind in a fixed order: label,
 * tab bar, tree, and then buttons and group boxes. Each kind reads its number from a different
 * place. Actions are handled after all widgets, and an action tied to any tool bar also has its
 * tool tip replaced.
 */
#include "penwhistle/core/LocalizeControls.h"

#include "penwhistle/core/StringTable.h"
#include "platform/core/VbText.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>

namespace penwhistle {

namespace {

// Takes qel::Val of the text. Zero, negative numbers and numbers above a million give nullopt, as
// does whatever the table returns for an unknown number. The cast truncates, so a tag of "12.7"
// looks up 12.
std::optional<QString> byLeadingNumber(const QString &text, const StringTable &strings)
{
    const double number = qel::Val(text);
    if (number <= 0 || number > 1e6)
        return std::nullopt;
    return strings.text(static_cast<int>(number));
}

void localizeAction(QAction *action, const StringTable &strings, bool inToolBar)
{
    if (action->isSeparator())
        return;
    // Only a caption that idOf recognises changes; any other caption stays as it is.
    if (const auto id = strings.idOf(action->text()))
        action->setText(*strings.text(*id));
    if (inToolBar) {
        if (const auto id = strings.idOf(action->toolTip()))
            action->setToolTip(*strings.text(*id));
    }
}

void localizeWidget(QWidget *widget, const StringTable &strings)
{
    const QString tag = widget->property("tag").toString();
    // A label takes its text only from its "tag" property and returns here, so a label's tool tip
    // is never localized.
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (const auto id = strings.idOf(tag))
            label->setText(*strings.text(*id));
        return;
    }
    // Tab captions come from each tab's data and tab tips from the tip text itself; the return
    // skips the bar's own tag and tool tip.
    if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (const auto id = strings.idOf(tabs->tabData(i).toString()))
                tabs->setTabText(i, *strings.text(*id));
            if (const auto id = strings.idOf(tabs->tabToolTip(i)))
                tabs->setTabToolTip(i, *strings.text(*id));
        }
        return;
    }
    if (auto *tree = qobject_cast<QTreeWidget *>(widget)) {
        // Only each column's Qt::UserRole data is read; the visible header captions are not looked
        // at.
        if (QTreeWidgetItem *header = tree->headerItem()) {
            for (int i = 0; i < header->columnCount(); ++i) {
                if (const auto id = strings.idOf(header->data(i, Qt::UserRole).toString()))
                    header->setText(i, *strings.text(*id));
            }
        }
        return;
    }
    // For any other widget, a tag starting with a number sets the caption of a button or group
    // box. Other kinds can only have their tool tip changed below.
    if (const auto text = byLeadingNumber(tag, strings)) {
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            button->setText(*text);
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            group->setTitle(*text);
    }
    if (const auto tip = byLeadingNumber(widget->toolTip(), strings))
        widget->setToolTip(*tip);
}

} // namespace

void LocalizeControls(QWidget *form, const StringTable &strings)
{
    if (!form)
        return;
    // findChildren searches recursively, so controls nested inside containers are reached too.
    const QList<QWidget *> widgets = form->findChildren<QWidget *>();
    for (QWidget *widget : widgets)
        localizeWidget(widget, strings);
    const QList<QAction *> actions = form->findChildren<QAction *>();
    for (QAction *action : actions) {
        bool inToolBar = false;
        // An action counts as a tool bar button when any associated object is a QToolBar, so a
        // menu item that is also on a tool bar gets its tool tip replaced as well.
        for (QObject *owner : action->associatedObjects())
            inToolBar = inToolBar || qobject_cast<QToolBar *>(owner) != nullptr;
        localizeAction(action, strings, inToolBar);
    }
}

} // namespace penwhistle
