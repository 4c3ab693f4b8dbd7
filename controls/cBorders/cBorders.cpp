/*
 * Gives child windows a border by keeping one eight-slot record per window in a flat array, plus
 * an index of window keys that point at each record's first slot. SetBorder checks the style,
 * stores the colours and the window's first styles, rewrites the border styles of kinds that don't
 * keep theirs, hooks the window through the subclass engine and calls SetWindowPos so the frame is
 * recalculated. BorderWndProc later reads the record to draw the rings while the window, or its
 * first child, paints. ReSetBorder, the destructor and the widget's destruction remove records,
 * and removal keeps index position p pointing at slot 8p+1 by moving the last record into the gap.
 */
#include "controls/cBorders/cBorders.h"

#include "controls/cBorders/BorderDrawing.h"
#include "platform/hook/WindowStyles.h"

#include <QPainter>
#include <QWidget>
#include <functional>

namespace qel {

namespace {

constexpr int RecordSlots = 8;
// record slots, counted from the record's first
constexpr int SlotKind = 0;
constexpr int SlotShadow = 1;
constexpr int SlotHighlight = 2;
constexpr int SlotDarkShadow = 3;
constexpr int SlotLightShadow = 4;
constexpr int SlotStyle = 5;
constexpr int SlotExStyle = 6;
constexpr int SlotHandle = 7;

// no size, no move, no z-order, no activation, frame changed, no owner z-order
constexpr unsigned PositionFlags
    = SWP::NOSIZE | SWP::NOMOVE | SWP::NOZORDER | SWP::NOACTIVATE | SWP::FRAMECHANGED | SWP::NOOWNERZORDER;

// These two kinds are drawn over their own painting, so their styles are never rewritten, and
// ReSetBorder puts the saved styles back without resizing or moving them.
bool keepsItsStyles(std::int32_t ctrlType)
{
    return ctrlType == ControlKind::PaintedControl || ctrlType == ControlKind::ItemDrawnControl;
}

// A screen point in the coordinates of the window's parent (screen coordinates for a top-level window).
QPoint inParent(WindowHandle hWnd, QPoint screen)
{
    const QWidget *window = WindowHandles::From(hWnd);
    QWidget *parent = window ? window->parentWidget() : nullptr;
    return parent ? ScreenToClient(WindowHandles::Of(parent), screen) : screen;
}

// The first child in the window's list, which runs from the top of the stacking order down.
QWidget *firstChild(QWidget *window)
{
    // Scans children() from its end, skipping non-widgets and top-level windows, so it returns the
    // last qualifying child in the list.
    const QObjectList &children = window->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if ((*it)->isWidgetType() && !static_cast<QWidget *>(*it)->isWindow())
            return static_cast<QWidget *>(*it);
    }
    return nullptr;
}

// Draws onto the whole window while it paints; true when it did.
bool drawWhilePainting(QWidget *target, const std::function<std::vector<BorderLine>(OleColor)> &lines)
{
    // Qt allows a QPainter on a widget only inside its paint event, and this attribute is set just
    // then. Outside it nothing is drawn and the caller decides whether to ask for a repaint.
    if (!target->testAttribute(Qt::WA_WState_InPaintEvent))
        return false;
    QPainter painter(target);
    // The lines builder gets the painter's background colour, so it can resolve colours that
    // follow the surface.
    DrawBorderLines(painter, lines(fromQColor(painter.background().color())));
    return true;
}

} // namespace

// The engine calls BorderWndProc, through this lambda, for every hooked message of every hooked
// window.
cBorders::cBorders(MessageBoxService &messages, EventLog &eventLog, QObject *parent)
    : QObject(parent)
    , m_engine(
          QStringLiteral("cBorders"),
          [this](bool bBefore, bool &bHandled, std::intptr_t &lReturn, WindowHandle lng_hWnd, std::uint32_t uMsg,
              std::intptr_t wParam,
              std::intptr_t lParam) { BorderWndProc(bBefore, bHandled, lReturn, lng_hWnd, uMsg, wParam, lParam); },
          messages, eventLog)
{
}

cBorders::~cBorders()
{
    // Each pass resets the window of the last index entry, and ReSetBorder removes that record.
    // Removing the only record resets mBorderIndex, which ends the loop. No repaint is asked for.
    while (mBorderIndex)
        ReSetBorder(static_cast<WindowHandle>(recordSlot(mBorderIndex->back().second + SlotHandle)), false);
    // an instance that never hooked a window has nothing to end
    if (m_engine.isStarted())
        m_engine.EndAllSubclass();
}

// Linear search by key. It gives nullopt when no window has a border or when this window has none.
std::optional<std::size_t> cBorders::indexPosition(WindowHandle hWnd) const
{
    if (!mBorderIndex)
        return std::nullopt;
    const QString key = windowKey(hWnd);
    for (std::size_t p = 0; p < mBorderIndex->size(); ++p) {
        if ((*mBorderIndex)[p].first == key)
            return p;
    }
    return std::nullopt;
}

void cBorders::SetBorder(WindowHandle hWnd, const std::int32_t &BorderStyle, std::int32_t ctrlType, std::int32_t Shadow,
    std::int32_t DarkShadow, std::int32_t Highlight, std::int32_t LightShadow)
{
    // A style such as 4 or -1 returns before any record or style is touched.
    if (BorderStyle < BorderStyles::Flat || BorderStyle > BorderStyles::Raised)
        return;
    // the markers for the surface's background and the line before are the class's own
    for (std::int32_t *colour : {&Shadow, &DarkShadow, &Highlight, &LightShadow}) {
        // Incoming markers become 0, because the class stores these markers itself for the painted
        // kinds, and BorderWndProc acts on LightShadow being LineBefore.
        if (*colour == BorderColour::DcBackground || *colour == BorderColour::LineBefore)
            *colour = 0;
    }

    const QString key = windowKey(hWnd);
    // i is the 1-based first slot of the window's record: 1 for the first window, then the
    // records' size plus one, e.g. 17 for the third.
    int i = 1;
    bool isNew = true;
    if (!mBorderIndex) {
        mBorderIndex.emplace();
        mRecords.emplace(RecordSlots, 0);
        mBorderIndex->emplace_back(key, i);
    } else if (const std::optional<std::size_t> position = indexPosition(hWnd)) {
        i = (*mBorderIndex)[*position].second;
        isNew = false;
    } else {
        i = int(mRecords->size()) + 1;
        mRecords->resize(mRecords->size() + RecordSlots, 0);
        mBorderIndex->emplace_back(key, i);
    }

    // The kind slot packs the control kind above the style. ctrlType 3 with style 2 gives 3*256|2
    // = 770, which ReSetBorder and BorderWndProc unpack with >>8 and &0xFF.
    slot(i + SlotKind) = ctrlType * 256 | BorderStyle;
    slot(i + SlotShadow) = Shadow;
    slot(i + SlotHighlight) = Highlight;
    slot(i + SlotDarkShadow) = DarkShadow;
    slot(i + SlotLightShadow) = LightShadow;
    slot(i + SlotHandle) = static_cast<std::intptr_t>(hWnd);

    // repeated calls always start from the styles before the first one
    if (isNew) {
        slot(i + SlotStyle) = GetWindowLong(hWnd, GWL_STYLE);
        slot(i + SlotExStyle) = GetWindowLong(hWnd, GWL_EXSTYLE);
    }
    // S and X are the styles from before the first SetBorder, so the choices below are made
    // against the originals and not against an earlier rewrite.
    const auto S = static_cast<std::int32_t>(slot(i + SlotStyle));
    const auto X = static_cast<std::int32_t>(slot(i + SlotExStyle));

    // Only the size or move flag is cleared, and only when needed. Otherwise SetWindowPos just
    // recalculates the frame and ignores w, h and position.
    unsigned flags = PositionFlags;
    QPoint position(0, 0);
    int w = 0;
    int h = 0;
    bool paintedLikeFirstKind = ctrlType == ControlKind::PaintedControl;
    if (keepsItsStyles(ctrlType)) {
        // the inner ring takes the control's own background colour, which hides the control's own 3-D edge
        if (BorderStyle == BorderStyles::Flat || BorderStyle == BorderStyles::ThinSunken) {
            slot(i + SlotDarkShadow) = BorderColour::DcBackground;
            slot(i + SlotLightShadow) = BorderColour::LineBefore;
            // For ctrlType 1 with Flat this stores 1*256+2 = 258, so the control is drawn as
            // Sunken. The + acts like | because the low byte is 0 after *256.
            slot(i + SlotKind) = ctrlType * 256 + BorderStyles::Sunken;
        }
        if (BorderStyle == BorderStyles::Flat) {
            // one colour all round, the flat border's: its markers stand for the window-frame colour
            if (Shadow == BorderColour::Derived || Shadow == BorderColour::System)
                slot(i + SlotShadow) = static_cast<std::int32_t>(systemColorRef(COLOR_WINDOWFRAME));
            slot(i + SlotHighlight) = slot(i + SlotShadow);
        }
    } else {
        // Flat and ThinSunken get WS::BORDER and no client edge; Sunken and Raised get a client
        // edge and no border.
        const bool thin = BorderStyle <= BorderStyles::ThinSunken;
        std::int32_t newS = 0;
        std::int32_t newX = 0;
        // A text box whose original styles have no client edge is drawn over its painting instead.
        // Its client edge is always removed, and its border flips: thin drops it, thick adds it.
        if (ctrlType == ControlKind::TextBoxControl && !(X & WS_EX::CLIENTEDGE)) {
            paintedLikeFirstKind = true;
            newS = thin ? (S & ~WS::BORDER) : (S | WS::BORDER);
            newX = X & ~WS_EX::CLIENTEDGE;
        } else {
            newS = thin ? (S | WS::BORDER) : (S & ~WS::BORDER);
            newX = thin ? (X & ~WS_EX::CLIENTEDGE) : (X | WS_EX::CLIENTEDGE);
        }
        // Frame width and shift are measured on the present styles, which after a repeated call
        // are this class's own rewrite.
        const std::int32_t presentS = GetWindowLong(hWnd, GWL_STYLE);
        const std::int32_t presentX = GetWindowLong(hWnd, GWL_EXSTYLE);
        const int oldWidth = FrameWidth(presentS, presentX);
        // A window that has both a border and a client edge is moved by (1,1), e.g. from (10,20)
        // in its parent to (11,21). ReSetBorder moves it back when the saved styles had both.
        const bool shifts = (presentS & WS::BORDER) && (presentX & WS_EX::CLIENTEDGE);
        const std::optional<QRect> rect = GetWindowRect(hWnd);
        if (rect) {
            w = rect->width();
            h = rect->height();
        }
        // A list with whole-item heights grows by twice the frame increase, e.g. a frame of 1
        // going to 2 adds 2 to h. A narrower frame leaves the height alone.
        if (ctrlType == ControlKind::ListControl && !(presentS & LBS::NOINTEGRALHEIGHT)) {
            const int newWidth = FrameWidth(newS, newX);
            if (oldWidth < newWidth) {
                h += 2 * (newWidth - oldWidth);
                flags &= ~SWP::NOSIZE;
            }
        }
        if (shifts && rect) {
            position = inParent(hWnd, rect->topLeft()) + QPoint(1, 1);
            flags &= ~SWP::NOMOVE;
        }
        SetWindowLong(hWnd, GWL_EXSTYLE, newX);
        SetWindowLong(hWnd, GWL_STYLE, newS);
    }

    if (isNew) {
        // a window that cannot be hooked keeps no record
        if (!m_engine.BeginSubclass(hWnd)) {
            // The record was added just above, so the lookup finds it.
            removeRecord(*indexPosition(hWnd));
            return;
        }
        // Messages are hooked only once per window, so a later call with another ctrlType keeps
        // the first set of hooks.
        hookMessages(hWnd, ctrlType, paintedLikeFirstKind);
        if (QWidget *window = WindowHandles::From(hWnd))
            m_watch.insert(hWnd, connect(window, &QObject::destroyed, this, [this, hWnd] { forgetWindow(hWnd); }));
    }
    SetWindowPos(hWnd, position.x(), position.y(), w, h, flags);
    InvalidateWindow(hWnd);
}

// The painted kinds (text boxes without a client edge included) draw after WM::PAINT and take the
// colour messages before the original. Item-drawn kinds draw after WM::DRAWITEM, and every other
// kind after WM::NCPAINT.
void cBorders::hookMessages(WindowHandle hWnd, std::int32_t ctrlType, bool paintedLikeFirstKind)
{
    if (paintedLikeFirstKind) {
        m_engine.AddMsg(hWnd, WM::PAINT, When::After);
        m_engine.AddMsg(hWnd, WM::CTLCOLOREDIT, When::Before);
        m_engine.AddMsg(hWnd, WM::CTLCOLORLISTBOX, When::Before);
    } else if (ctrlType == ControlKind::ItemDrawnControl) {
        m_engine.AddMsg(hWnd, WM::DRAWITEM, When::After);
        m_engine.AddMsg(hWnd, WM::CTLCOLOREDIT, When::Before);
    } else {
        m_engine.AddMsg(hWnd, WM::NCPAINT, When::After);
    }
}

void cBorders::ReSetBorder(WindowHandle hWnd, bool Refresh)
{
    const std::optional<std::size_t> position = indexPosition(hWnd);
    if (!position)
        return;
    const int i = (*mBorderIndex)[*position].second;
    m_engine.EndSubclass(hWnd);
    if (const auto watch = m_watch.find(hWnd); watch != m_watch.end()) {
        disconnect(*watch);
        m_watch.erase(watch);
    }

    unsigned flags = PositionFlags;
    // The control kind comes out of the packed slot, e.g. 770 gives 3.
    const int kind = int((slot(i + SlotKind) >> 8) & 0xFF);
    const auto savedS = static_cast<std::int32_t>(slot(i + SlotStyle));
    const auto savedX = static_cast<std::int32_t>(slot(i + SlotExStyle));
    QPoint place(0, 0);
    int w = 0;
    int h = 0;
    // This mirrors SetBorder: size and position change only for kinds whose styles were rewritten.
    if (!keepsItsStyles(kind)) {
        const std::optional<QRect> rect = GetWindowRect(hWnd);
        if (rect) {
            w = rect->width();
            h = rect->height();
        }
        const int target = FrameWidth(savedS, savedX);
        const bool shiftsBack = (savedS & WS::BORDER) && (savedX & WS_EX::CLIENTEDGE);
        // A list grows when the saved frame is wider than the present one, e.g. present 1 and
        // saved 2 add 2 to h.
        if (kind == ControlKind::ListControl && !(savedS & LBS::NOINTEGRALHEIGHT)) {
            const int present = FrameWidth(GetWindowLong(hWnd, GWL_STYLE), GetWindowLong(hWnd, GWL_EXSTYLE));
            if (present < target) {
                h += 2 * (target - present);
                flags &= ~SWP::NOSIZE;
            }
        }
        // Undoes SetBorder's (1,1) shift when the saved styles had both a border and a client
        // edge.
        if (shiftsBack && rect) {
            place = inParent(hWnd, rect->topLeft()) - QPoint(1, 1);
            flags &= ~SWP::NOMOVE;
        }
    }
    SetWindowLong(hWnd, GWL_STYLE, savedS);
    SetWindowLong(hWnd, GWL_EXSTYLE, savedX);
    SetWindowPos(hWnd, place.x(), place.y(), w, h, flags);

    // The record is removed only after the slots above have been read from it.
    removeRecord(*position);
    if (Refresh)
        InvalidateWindow(hWnd);
}

void cBorders::removeRecord(std::size_t position)
{
    // Removing the only record sets both members back to nullopt, which records() and
    // borderIndex() report as no windows.
    if (mBorderIndex->size() == 1) {
        mBorderIndex.reset();
        mRecords.reset();
        return;
    }
    const int i = (*mBorderIndex)[position].second;
    // This is true unless the record is the last one. With records at 1 and 9 (size 16), removing
    // i=1 copies slots 9..16 to 1..8 and re-keys the last entry to 1. Removing i=9 skips this,
    // since 9+8 is not below 16.
    if (i + RecordSlots < int(mRecords->size())) {
        // the last record moves into the freed place, and its key to where this window's key stands
        const auto [lastKey, last] = mBorderIndex->back();
        for (int k = 0; k < RecordSlots; ++k)
            slot(i + k) = slot(last + k);
        mBorderIndex->pop_back();
        mBorderIndex->insert(mBorderIndex->begin() + std::ptrdiff_t(position), {lastKey, i});
        // The removed window's entry now stands one place further on.
        ++position;
    }
    mBorderIndex->erase(mBorderIndex->begin() + std::ptrdiff_t(position));
    mRecords->resize(mRecords->size() - RecordSlots);
}

void cBorders::forgetWindow(WindowHandle hWnd)
{
    // Called from the destroyed signal. Only the bookkeeping is dropped; no styles are put back.
    m_watch.remove(hWnd);
    if (const std::optional<std::size_t> position = indexPosition(hWnd))
        removeRecord(*position);
}

void cBorders::EndSubclass(WindowHandle lng_hWnd)
{
    m_engine.EndSubclass(lng_hWnd);
}

void cBorders::BorderWndProc(bool, bool &bHandled, std::intptr_t &lReturn, WindowHandle lng_hWnd, std::uint32_t uMsg,
    std::intptr_t wParam, std::intptr_t lParam)
{
    const std::optional<std::size_t> position = indexPosition(lng_hWnd);
    QWidget *window = WindowHandles::From(lng_hWnd);
    // Messages for a window without a record or without a widget are passed over untouched.
    if (!position || !window)
        return;
    const int i = (*mBorderIndex)[*position].second;
    const QSize R = window->size();

    if (uMsg == WM::CTLCOLOREDIT || uMsg == WM::CTLCOLORLISTBOX) {
        // Only a record whose light-shadow slot still holds LineBefore handles colour messages,
        // that is a painted kind set to Flat or ThinSunken.
        if (slot(i + SlotLightShadow) != BorderColour::LineBefore)
            return;
        // The original's brush is returned to the sender and also kept in the dark-shadow slot,
        // which the ring and later paints use.
        const std::intptr_t brush = m_engine.CallOrigWndProc(lng_hWnd, uMsg, wParam, lParam);
        const bool changed = slot(i + SlotDarkShadow) != brush;
        slot(i + SlotDarkShadow) = brush;
        // The ring is inset one pixel: a 100x20 window gives a rect at (1,1) of 98x18.
        const BorderLine ring = FrameLine(QRect(QPoint(1, 1), R - QSize(2, 2)), static_cast<OleColor>(brush));
        // outside the window's paint the ring comes with its next paint
        if (!drawWhilePainting(window, [&ring](OleColor) { return std::vector<BorderLine> {ring}; }) && changed)
            window->update();
        // The message is marked as answered, with the original's brush as its result.
        bHandled = true;
        lReturn = brush;
        return;
    }

    QWidget *target = window;
    if (uMsg == WM::DRAWITEM) {
        // the child that paints sends this; another child's item message finds the first child not painting
        target = firstChild(window);
        if (!target)
            return;
    }
    // The low byte of the kind slot is the style; for 258 that is Sunken (2).
    const int style = int(slot(i + SlotKind) & 0xFF);
    const BorderColours colours {static_cast<std::int32_t>(slot(i + SlotShadow)),
        static_cast<std::int32_t>(slot(i + SlotHighlight)), static_cast<std::int32_t>(slot(i + SlotDarkShadow)),
        static_cast<std::int32_t>(slot(i + SlotLightShadow))};
    const bool drawn
        = drawWhilePainting(target, [&](OleColor background) { return BorderLines(style, R, colours, background); });
    // Outside a paint, the window is asked to repaint so the border is drawn then. An item message
    // asks for nothing.
    if (!drawn && uMsg != WM::DRAWITEM)
        target->update();
}

} // namespace qel
