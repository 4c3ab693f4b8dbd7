#pragma once

#include <cstdint>

class QMouseEvent;
class QRect;
class QRegion;

namespace qel {

// A mouse event as a button's MouseDown, MouseUp and MouseMove events carry it: the button that changed (for a
// move, the buttons held), the shift mask and the position in pixels.
struct MouseArgs
{
    std::int16_t button = 0;
    std::int16_t shift = 0;
    float x = 0;
    float y = 0;

    bool operator==(const MouseArgs &) const = default;
};

MouseArgs mouseArgsOf(const QMouseEvent &event);

// The press and the click that the suite's buttons share: a press on the control arms its click, the release
// completes the click when it comes over the control's shape, and the second press of a double click arms none.
// Each button raises its own events, keeps its own last button and draws its own looks around these steps.
class ButtonPress final
{
public:
    struct Release
    {
        // what the release's MouseUp carries
        MouseArgs args;
        // an armed press released over the shape
        bool click = false;
    };

    // A press on the control: arms the click; what the press's MouseDown carries.
    MouseArgs press(const QMouseEvent &event);
    // The second press of a double click: it brings no click of its own.
    void pressAgain() { m_armed = false; }
    // A release: ends the press. The shape is the control's window region, or its whole rectangle while it has
    // no region.
    Release release(const QMouseEvent &event, const QRegion &region, const QRect &bounds);

private:
    bool m_armed = false;
};

} // namespace qel
