#pragma once

#include "penwhistle/frame/FrameContext.h"

class QWidget;

namespace penwhistle {

// The frame's four bars, as the View menu shows and hides them.
struct FrameBars
{
    QWidget *toolbar = nullptr;
    QWidget *format = nullptr;
    QWidget *symbols = nullptr;
    QWidget *status = nullptr;
};

// The View menu: the bars, the RTF code window, the view modes and the ruler.
class ViewCommands final
{
public:
    ViewCommands(const FrameContext &frame, const FrameBars &bars);

    // Marks the shown bars, the active document's view mode and its ruler as the menu opens.
    void mnuView_Click();
    void mnuViewToolbar_Click();
    void mnuViewFormatBar_Click();
    void mnuViewAccentsBar_Click();
    void mnuViewStatusBar_Click();
    void mnuViewRTFCode_Click(int Index);
    void mnuViewMode_Click(int Index);
    void mnuViewRuler_Click();
    // The View menu's marks of the view modes: index alone checked.
    void checkViewMode(int index);

private:
    void toggleBar(QWidget *bar, const char *itemName);

    FrameContext m_frame;
    FrameBars m_bars;
};

} // namespace penwhistle
