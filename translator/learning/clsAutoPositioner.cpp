/*
 * Keeps controls at fixed twips distances from a reference widget. AddAssignment measures the
 * distance once, from the current geometry, so it must be called while the layout is at its design
 * size. RefreshPositions, called after each resize, moves or sizes each control to restore that
 * distance. TwipsGeometry multiplies pixel geometry by twipsPerPixel to read twips and divides and
 * rounds to write pixels. Items hold QPointers, so a destroyed control or reference is skipped
 * instead of being touched.
 */
#include "translator/learning/clsAutoPositioner.h"

#include "platform/core/VbRound.h"

namespace translator {

namespace {

// Left, Top, Width and Height of a widget in twips, read and written one property at a time.
class TwipsGeometry
{
public:
    TwipsGeometry(QWidget *widget, double twipsPerPixel)
        : m_widget(widget)
        , m_factor(twipsPerPixel)
    {
    }

    double Left() const { return m_widget->geometry().x() * m_factor; }
    double Top() const { return m_widget->geometry().y() * m_factor; }
    double Width() const { return m_widget->geometry().width() * m_factor; }
    double Height() const { return m_widget->geometry().height() * m_factor; }

    void SetLeft(int twips)
    {
        set([&](QRect &r) { r.moveLeft(pixels(twips)); });
    }
    void SetTop(int twips)
    {
        set([&](QRect &r) { r.moveTop(pixels(twips)); });
    }
    void SetWidth(int twips)
    {
        set([&](QRect &r) { r.setWidth(pixels(twips)); });
    }
    void SetHeight(int twips)
    {
        set([&](QRect &r) { r.setHeight(pixels(twips)); });
    }

private:
    // At 15 twips per pixel, 1000 twips becomes 66.67 pixels, which rounds to 67.
    int pixels(int twips) const { return qel::vbRound(twips / m_factor); }

    // Only one property changes per call: moveLeft and moveTop keep the size, and setWidth and
    // setHeight keep the top-left corner.
    template <typename Change> void set(Change change)
    {
        // for a window, geometry() is its inner rectangle on the screen, for a control its place in the parent
        QRect rect = m_widget->geometry();
        change(rect);
        m_widget->setGeometry(rect);
    }

    QWidget *m_widget;
    double m_factor;
};

} // namespace

clsAutoPositioner::clsAutoPositioner(double twipsPerPixel)
    : m_twipsPerPixel(twipsPerPixel)
{
}

// The Follows and Margin kinds measure against the reference's own width or height, as for a
// parent window. The Offset kinds measure against the reference's position, as for a sibling. For
// example, with LeftFollowsRight, a reference 6000 twips wide and a control left of 4800 store
// 1200. An unknown kind, or a null widget, stores 0. The item is kept either way.
void clsAutoPositioner::AddAssignment(QWidget *ctl, QWidget *ctlRelative, std::int32_t tPosType)
{
    clsAutoPositionerItem item;
    item.oCTL = ctl;
    item.oREL = ctlRelative;
    item.tPosType = tPosType;
    if (ctl && ctlRelative) {
        const TwipsGeometry control(ctl, m_twipsPerPixel);
        const TwipsGeometry relative(ctlRelative, m_twipsPerPixel);
        double distance = 0;
        switch (tPosType) {
        case LeftFollowsRight:
            distance = relative.Width() - control.Left();
            break;
        case TopFollowsBottom:
            distance = relative.Height() - control.Top();
            break;
        case WidthKeepsRightMargin:
            distance = relative.Width() - (control.Left() + control.Width());
            break;
        case HeightKeepsBottomMargin:
            distance = relative.Height() - (control.Top() + control.Height());
            break;
        case LeftKeepsOffset:
            distance = control.Left() - relative.Left();
            break;
        case TopKeepsOffset:
            distance = control.Top() - relative.Top();
            break;
        default:
            break;
        }
        item.lValue = qel::vbRound(distance);
    }
    m_items.push_back(item);
}

void clsAutoPositioner::RefreshPositions()
{
    const std::size_t count = m_items.size();
    for (std::size_t i = 0; i < count; ++i) {
        const clsAutoPositionerItem &item = m_items[i];
        // a control or reference that has gone away is skipped
        if (!item.oCTL || !item.oREL)
            continue;
        TwipsGeometry control(item.oCTL, m_twipsPerPixel);
        const TwipsGeometry relative(item.oREL, m_twipsPerPixel);
        switch (item.tPosType) {
        case LeftFollowsRight:
            // Only positive results are applied, so a window shrunk below the stored distance
            // leaves the control where it was. If the reference above grows to 9000, the left
            // becomes 7800.
            if (const int a = qel::vbRound(relative.Width() - item.lValue); a > 0)
                control.SetLeft(a);
            break;
        case TopFollowsBottom:
            if (const int a = qel::vbRound(relative.Height() - item.lValue); a > 0)
                control.SetTop(a);
            break;
        case WidthKeepsRightMargin:
            if (const int a = qel::vbRound(relative.Width() - control.Left() - item.lValue); a > 0)
                control.SetWidth(a);
            break;
        case HeightKeepsBottomMargin:
            if (const int a = qel::vbRound(relative.Height() - control.Top() - item.lValue); a > 0)
                control.SetHeight(a);
            break;
        // Offsets are applied even when the result is zero or negative.
        case LeftKeepsOffset:
            control.SetLeft(qel::vbRound(relative.Left() + item.lValue));
            break;
        case TopKeepsOffset:
            control.SetTop(qel::vbRound(relative.Top() + item.lValue));
            break;
        default:
            break;
        }
    }
}

} // namespace translator
