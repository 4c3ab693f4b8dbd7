#pragma once

#include "platform/core/Colors.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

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

// For tests: answers from a script and records the custom colours each dialog was offered.
class ScriptedColorDialog final : public ColorDialogService
{
public:
    std::optional<OleColor> answer; // nothing: the dialog is cancelled
    std::vector<CustomColors> offered;
    std::function<void(CustomColors &)> edit; // what the user does to the custom colours

    std::optional<OleColor> chooseColor(QWidget *, CustomColors &customColors) override
    {
        offered.push_back(customColors);
        if (edit)
            edit(customColors);
        return answer;
    }
};

} // namespace qel
