#pragma once

#include "platform/core/VirtualKeys.h"

#include <QObject>
#include <set>

namespace qel {

// Whether a key is held down at the moment of the call.
class KeyState
{
public:
    virtual ~KeyState() = default;
    virtual bool isKeyDown(int virtualKey) const = 0;
    // Whether the key went down since the keys were last forgotten, held still or let go since: a key pressed and
    // let go between two looks at the key state counts too.
    virtual bool wentDown(int virtualKey) const { return isKeyDown(virtualKey); }
    // Forgets the keys seen held so far, so that only a key pressed from now on counts.
    virtual void forgetHeldKeys() { }
};

// The desktop's key state: Shift, Ctrl and Alt from the window system's modifier state, other keys from the key
// presses and releases the application has seen (Qt has no query for them). A release that goes to another program
// or to a window that has just closed is never seen, so the keys seen held are forgotten whenever the application
// or one of its windows gains or loses the focus. Keys named in `forcedDown` count as held; that serves users whose
// window system reports no modifiers before a window has focus.
class QtKeyState final : public QObject, public KeyState
{
public:
    explicit QtKeyState(std::set<int> forcedDown = {}, QObject *parent = nullptr);
    ~QtKeyState() override;

    bool isKeyDown(int virtualKey) const override;
    bool wentDown(int virtualKey) const override;
    void forgetHeldKeys() override
    {
        m_pressed.clear();
        m_wentDown.clear();
    }

    // "ctrl,shift" -> {Control, Shift}; unknown names are ignored.
    static std::set<int> parseKeyList(const QString &list);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::set<int> m_forcedDown;
    std::set<int> m_pressed;
    std::set<int> m_wentDown; // since the keys were last forgotten; a change of focus forgets no press
};

// A fixed key state for tests and scripted runs.
class FixedKeyState final : public KeyState
{
public:
    explicit FixedKeyState(std::set<int> down = {})
        : m_down(std::move(down))
    {
    }
    bool isKeyDown(int virtualKey) const override { return m_down.count(virtualKey) > 0; }
    void setDown(std::set<int> down) { m_down = std::move(down); }

private:
    std::set<int> m_down;
};

} // namespace qel
