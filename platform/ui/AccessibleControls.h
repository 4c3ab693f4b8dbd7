#pragma once

#include <QAccessible>
#include <QPointF>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

class QLabel;
class QObject;
class QWidget;

namespace qel {

// What a screen reader learns of one button that a control draws: its role, name, description, place and state.
struct AccessibleButton
{
    // PushButton; CheckBox for a button that stays checked; ButtonMenu for an arrow that pops a menu up
    QAccessible::Role role = QAccessible::PushButton;
    QString name;
    QString description;
    // in the control's pixels; an empty rectangle stands for the whole control
    QRect rect;
    bool checkable = false;
    bool checked = false;
    bool hot = false;
    bool enabled = true;
    // the keyboard is on this button (the control has the focus)
    bool focused = false;
};

// A control that draws itself as one button: it says what it shows, and an assistive technology's press runs what
// its click runs.
class AccessibleButtonControl
{
public:
    virtual ~AccessibleButtonControl() = default;
    virtual AccessibleButton accessibleButton() const = 0;
    virtual void accessiblePress() = 0;
};

// A control that draws a row of buttons inside itself: each is an accessible child of the control, ahead of the
// control's child widgets, so the button at index i is accessible child i.
class AccessibleButtonRow
{
public:
    virtual ~AccessibleButtonRow() = default;
    virtual int accessibleButtonCount() const = 0;
    virtual AccessibleButton accessibleButton(int index) const = 0;
    virtual void accessiblePress(int index) = 0;
};

// Tells assistive technologies that the keyboard moved to the button at index of a control that draws a row of
// buttons (the control has the focus).
void notifyAccessibleFocusMoved(QObject *control, int child);

// Makes the suite's own controls known to assistive technologies, and its windows that stand on a plain QWidget
// known as windows named by their titles. Every such control calls it when it is made, with itself, and so does
// every such window, so that no plain interface is kept that was made while it was being built.
void exposeAccessibleControl(QWidget *control);

// An action of a widget that acts on a click: an assistive technology's action (QAccessibleActionInterface's
// names) is a left click at a point of the widget, given as fractions of its width and height.
struct AccessibleClick
{
    QString action;
    QPointF at {0.5, 0.5};
};

// Makes a widget that a window made clickable (a label with a click of its own, a small picture) a pressable object
// with that role. Its name is its text, else its tool tip, else its accessible name; its press is a click in its
// middle unless other clicks are given.
void makeAccessiblePressable(
    QWidget *widget, QAccessible::Role role = QAccessible::PushButton, std::vector<AccessibleClick> clicks = {});

// Makes a row of pictures that a press selects one of (a radio group drawn as pictures) radio buttons for screen
// readers and the keyboard: each is named by its tool tip, says whether it is the selected one (selected() gives
// its index), is reached by Tab, shows the focus, and is selected by Space or by the arrows from its neighbour.
void makeAccessibleRadioPictures(const std::vector<QWidget *> &pictures, const std::function<int()> &selected);

// Takes the press away again from a widget that only looks clickable, or whose click means nothing to a screen
// reader's user (a picture that a press drags the window by, a caption whose click only ends an edit): it is then
// what Qt makes of it, a label or picture named by its text or accessible name.
void makeAccessibleLabel(QWidget *widget);

// A field whose visible label is a separate label: the label is its buddy (its access key reaches the field), and
// its text, without a closing colon, is the field's accessible name; a picture label gives its tool tip, what the
// picture means.
void labelField(QLabel *label, QWidget *field);

// Names a field for screen readers, a combo box too (Qt names a combo box by the text it shows).
void nameField(QWidget *field, const QString &name);

// The name a caption gives: its access-key marks dropped, "&&" read as one "&", spaces trimmed.
QString accessibleCaption(const QString &caption);
// A control's name: the text it shows, else its tool tip, else the meaning its window gave it as accessible name
// (what its picture means). A name given beside a text that says something names which of several controls of one
// caption it is ("Open Spanish" for an "Open") and is the name.
QString accessibleNameOf(const QString &caption, const QString &toolTip, const QWidget *widget);

// Tells assistive technologies that a control's name, description or states changed (of its child, for a button
// drawn inside it).
void notifyAccessibleNameChanged(QObject *control, int child = -1);
void notifyAccessibleDescriptionChanged(QObject *control, int child = -1);
void notifyAccessibleStateChanged(QObject *control, QAccessible::State changed, int child = -1);
// The checked state, the one that changes most.
void notifyAccessibleCheckChanged(QObject *control, int child = -1);

// A left click at a point of a widget (pixels), delivered as the mouse delivers one.
void clickWidgetAt(QWidget *widget, const QPoint &at);

} // namespace qel
