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

int MakeWindowTransparent(QWidget *handle, std::int16_t Perc)
{
    if (!handle)
        return TransparencyResult::Failed;
    // computed in this order, in double, as the opacity the system would get
    const int alpha = qel::vbRound((100 - Perc) / 100.0 * OpaqueAlpha);
    if (alpha < 0 || alpha > OpaqueAlpha)
        return TransparencyResult::OutOfRange;
    setLayered(handle, true);
    handle->setWindowOpacity(alpha / double(OpaqueAlpha));
    return TransparencyResult::Done;
}

} // namespace translator
