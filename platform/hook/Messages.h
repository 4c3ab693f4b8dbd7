#pragma once

#include "platform/core/WindowMessages.h"

#include <cstdint>
#include <optional>

class QEvent;
class QWidget;

namespace qel {

// The message a widget's event stands for, with its parameters; nothing for events without one.
std::optional<std::uint32_t> MessageFromEvent(
    const QWidget *widget, const QEvent *event, std::intptr_t &wParam, std::intptr_t &lParam);

} // namespace qel
