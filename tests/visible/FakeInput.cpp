// Built outside the unity units: the X headers define names (Status, Bool, None) that other sources use.
#include "tests/visible/FakeInput.h"

#include <QGuiApplication>

#include <cstdlib>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace qel::test {

namespace {

// The X display when it offers the test extension; nullptr elsewhere.
Display *testDisplay()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display *display = x11 ? x11->display() : nullptr;
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    return display && XTestQueryExtension(display, &event, &error, &major, &minor) ? display : nullptr;
}

} // namespace

bool clickAt(QPoint global)
{
    Display *display = testDisplay();
    if (!display)
        return false;
    XTestFakeMotionEvent(display, -1, global.x(), global.y(), CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    return true;
}

bool turnWheelAt(QPoint global, int notchesDown)
{
    Display *display = testDisplay();
    if (!display)
        return false;
    // buttons 4 and 5 are the wheel's notches up and down
    const unsigned button = notchesDown >= 0 ? 5 : 4;
    XTestFakeMotionEvent(display, -1, global.x(), global.y(), CurrentTime);
    for (int notch = 0; notch < std::abs(notchesDown); ++notch) {
        XTestFakeButtonEvent(display, button, True, CurrentTime);
        XTestFakeButtonEvent(display, button, False, CurrentTime);
    }
    XFlush(display);
    return true;
}

} // namespace qel::test
