#pragma once

#include "controls/common/ButtonPress.h"
#include "platform/ui/AccessibleControls.h"

#include <QWidget>

class QRegion;

namespace qel {

// A push button's mouse press and click, the same for each of the suite's push buttons: a press runs the
// button's mouse-down step; its release runs the mouse-up step and then, when it completes the click
// (ButtonPress), the click step; the second press of a double click completes no click. The button gives the
// steps and its window region; its events, looks and hover are its own. An assistive technology's press is a left
// press and release, as a click by the mouse.
class ClickableButton : public QWidget, public AccessibleButtonControl
{
    Q_OBJECT

public:
    explicit ClickableButton(QWidget *parent = nullptr);

    void accessiblePress() override;

protected:
    virtual void mouseDownAction(MouseArgs args) = 0;
    virtual void mouseUpAction(MouseArgs args) = 0;
    virtual void clickAction() = 0;
    // What the second press of a double click does besides arming no click.
    virtual void secondPressAction(const QMouseEvent &event) = 0;
    // The window region a release has to come over to click; empty while the button has none, and then its
    // whole rectangle counts.
    virtual QRegion clickRegion() const = 0;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    ButtonPress m_press;
};

} // namespace qel
