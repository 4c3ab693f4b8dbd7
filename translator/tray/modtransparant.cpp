/*
 * Keeps a window's translucency as its Qt window opacity, plus a boolean dynamic property that
 * marks the window as layered. Percentages become alphas from 0 to 255, setLayeredAlpha checks and
 * applies them, and makeWindowOpaque clears both.
 */
#include "translator/tray/modtransparant.h"

#include "platform/core/VbRound.h"

#include <QVariant>
#include <QWidget>

namespace translator {

namespace {

constexpr auto LayeredProperty = "qelLayered";
constexpr int OpaqueAlpha = 255;

} // namespace

bool isLayered(const QWidget *window)
{
    return window && window->property(LayeredProperty).toBool();
}

void setLayered(QWidget *window, bool layered)
{
    window->setProperty(LayeredProperty, layered);
}

int layeredAlpha(const QWidget *window)
{
    return qel::vbRound(window->windowOpacity() * OpaqueAlpha);
}

// Perc 25 gives 0.75 x 255 = 191.25, so the alpha is 191; a Perc above 100 gives a negative alpha,
// which setLayeredAlpha refuses.
int MakeWindowTransparent(QWidget *handle, std::int16_t Perc)
{
    if (!handle)
        return TransparencyResult::Failed;
    // computed in this order, in double, as the opacity the system would get
    return setLayeredAlpha(handle, qel::vbRound((100 - Perc) / 100.0 * OpaqueAlpha));
}

int setLayeredAlpha(QWidget *window, int alpha)
{
    if (!window)
        return TransparencyResult::Failed;
    // The range is checked before the mark is set, so a refused alpha leaves the window untouched.
    if (alpha < 0 || alpha > OpaqueAlpha)
        return TransparencyResult::OutOfRange;
    setLayered(window, true);
    window->setWindowOpacity(alpha / double(OpaqueAlpha));
    return TransparencyResult::Done;
}

int makeWindowOpaque(QWidget *window)
{
    if (!window)
        return TransparencyResult::Failed;
    setLayered(window, false);
    window->setWindowOpacity(1.0);
    return TransparencyResult::Done;
}

} // namespace translator
