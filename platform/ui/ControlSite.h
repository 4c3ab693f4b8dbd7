#pragma once

#include "platform/core/Colors.h"

#include <QFont>
#include <QPoint>
#include <QString>

class QWidget;

namespace qel {

class MessageBoxService;

// What a container offers a control placed on it: its ambient values (run or design mode, the name it gives
// the control, its font and colours, whether it shows the control as its default button) and the desktop
// services the control asks through it. Each ambient value defaults to what the control's parent widget shows;
// a container with other answers, or a test, overrides them.
class ControlSite
{
public:
    explicit ControlSite(MessageBoxService &messageBox);
    virtual ~ControlSite();

    // Run time (true) or design time (false).
    virtual bool UserMode() const;
    // The name the container knows the control by: its object name.
    virtual QString DisplayName(const QWidget &control) const;
    // The parent's font, or the application's for a control without a parent.
    virtual QFont Font(const QWidget &control) const;
    // The parent window's background and text colours, as RGB values.
    virtual OleColor BackColor(const QWidget &control) const;
    virtual OleColor ForeColor(const QWidget &control) const;
    virtual bool DisplayAsDefault(const QWidget &control) const;

    // The pointer's screen position and the widget under a screen position (nullptr over no window of the
    // program); a shaped widget's cut-away pixels belong to what lies beneath.
    virtual QPoint CursorPos() const;
    virtual QWidget *WindowAt(const QPoint &globalPos) const;

    MessageBoxService &messageBox() const { return m_messageBox; }

private:
    MessageBoxService &m_messageBox;
};

} // namespace qel
