#pragma once

#include "platform/core/Twips.h"

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <vector>

namespace translator {

// One recorded assignment: how a control stands against its reference object.
struct clsAutoPositionerItem
{
    QPointer<QWidget> oCTL;
    QPointer<QWidget> oREL;
    std::int32_t tPosType = 0;
    std::int32_t lValue = 0;
};

// Keeps controls at their distances from the edges of a window or another control when it is resized.
// Sizes are read in twips: a control's place in its parent, a window's inner (client) size and position, so that
// the window frame, known only once the window is mapped, never enters the distances.
class clsAutoPositioner final
{
public:
    enum PosType : std::int32_t {
        LeftFollowsRight = 0,
        TopFollowsBottom = 1,
        WidthKeepsRightMargin = 2,
        HeightKeepsBottomMargin = 3,
        LeftKeepsOffset = 4,
        TopKeepsOffset = 5,
    };

    explicit clsAutoPositioner(double twipsPerPixel = qel::TwipsPerPixel);

    void AddAssignment(QWidget *ctl, QWidget *ctlRelative, std::int32_t tPosType);
    void RefreshPositions();

    const std::vector<clsAutoPositionerItem> &items() const { return m_items; }

private:
    std::vector<clsAutoPositionerItem> m_items;
    double m_twipsPerPixel;
};

} // namespace translator
