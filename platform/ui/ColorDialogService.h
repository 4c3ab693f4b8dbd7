#pragma once

#include "platform/core/Colors.h"

#include <array>
#include <optional>

class QWidget;

namespace qel {

// The colour dialog's sixteen custom colours, which callers keep between dialogs.
using CustomColors = std::array<OleColor, 16>;

// The system's colour dialog, opened with no colour chosen: the colour the user confirms, or nothing when the
// dialog is cancelled. The custom colours go in and, changed or not, come back either way.
class ColorDialogService
{
public:
    virtual ~ColorDialogService() = default;
    virtual std::optional<OleColor> chooseColor(QWidget *owner, CustomColors &customColors) = 0;
};

class QtColorDialogService final : public ColorDialogService
{
public:
    std::optional<OleColor> chooseColor(QWidget *owner, CustomColors &customColors) override;
};

} // namespace qel
