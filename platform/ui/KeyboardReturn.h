#pragma once

#include <QPointer>
#include <QWidget>

namespace qel {

// Gives the keyboard back to the window that had it when a message or a question was shown over it: made before
// the box shows, it activates that window again and puts the focus back on its control once the box has gone
// (the desktop may otherwise hand the keyboard to another window of the program, such as the main window under a
// tool window). What the window's own code focuses after the box still wins, as it comes later.
class KeyboardReturn final
{
public:
    KeyboardReturn();
    ~KeyboardReturn();
    KeyboardReturn(const KeyboardReturn &) = delete;
    KeyboardReturn &operator=(const KeyboardReturn &) = delete;

    // The window the box is shown over: the modal window waiting for an answer, else the active one.
    QWidget *owner() const { return m_window; }

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};

} // namespace qel
