#pragma once

#include "controls/cBorders/SubclassEngine.h"
#include "platform/hook/WindowSubclass.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace qel {

class MessageBoxService;
class EventLog;

// Border styles.
namespace BorderStyles {
constexpr std::int32_t Flat = 0;
constexpr std::int32_t ThinSunken = 1;
constexpr std::int32_t Sunken = 2;
constexpr std::int32_t Raised = 3;
} // namespace BorderStyles

// Control kinds, by how their border is made.
namespace ControlKind {
// styles left alone; painted after the window paints, its inner ring in the colour its edit or list asks for
constexpr std::int32_t PaintedControl = 1;
// styles left alone; drawn onto the window's first child each time that child has painted
constexpr std::int32_t ItemDrawnControl = 2;
// a list: its height grows with its border unless it is free of whole-item heights
constexpr std::int32_t ListControl = 3;
// a text box: with a client edge like any control, without one painted like the first kind
constexpr std::int32_t TextBoxControl = 4;
} // namespace ControlKind

// Gives child windows a flat or 3-D border in chosen colours: adjusts each window's border styles, hooks its
// messages through the subclassing engine and draws one or two rings over its frame each time it paints; gives
// each window back the styles it had before. A component: none of the suite's windows uses it.
class cBorders final : public QObject
{
public:
    cBorders(qel::MessageBoxService &messages, EventLog &eventLog, QObject *parent = nullptr);
    // Every window still recorded gets its styles back, last first.
    ~cBorders() override;

    // Colours are RGB (0x00BBGGRR), system colours (0x80000000 + index) or the markers -1 (derived) and -2 (the
    // role's system colour). A style outside 0 to 3 changes nothing.
    void SetBorder(qel::WindowHandle hWnd, const std::int32_t &BorderStyle, std::int32_t ctrlType, std::int32_t Shadow,
        std::int32_t DarkShadow, std::int32_t Highlight, std::int32_t LightShadow);
    void ReSetBorder(qel::WindowHandle hWnd, bool Refresh);
    void EndSubclass(qel::WindowHandle lng_hWnd);
    // The engine's handler of the hooked messages.
    void BorderWndProc(bool bBefore, bool &bHandled, std::intptr_t &lReturn, qel::WindowHandle lng_hWnd,
        std::uint32_t uMsg, std::intptr_t wParam, std::intptr_t lParam);

    // The records, eight slots per window, slot k at index k - 1; nothing while no window has a border.
    const std::optional<std::vector<std::intptr_t>> &records() const { return mRecords; }
    // Slot k (counted from 1) of the records.
    std::intptr_t recordSlot(int k) const { return (*mRecords)[k - 1]; }
    // Key "h" + handle to the first slot of the window's record, in the order of the records.
    const std::optional<std::vector<std::pair<QString, int>>> &borderIndex() const { return mBorderIndex; }
    const SubclassEngine &engine() const { return m_engine; }

private:
    std::intptr_t &slot(int k) { return (*mRecords)[k - 1]; }
    std::optional<std::size_t> indexPosition(qel::WindowHandle hWnd) const;
    // Removes the record at this index position, moving the last record into its place.
    void removeRecord(std::size_t position);
    // Forgets a window that went away.
    void forgetWindow(qel::WindowHandle hWnd);
    void hookMessages(qel::WindowHandle hWnd, std::int32_t ctrlType, bool paintedLikeFirstKind);

    SubclassEngine m_engine;
    // signed 32-bit values, except the handle slot, which is as wide as a handle
    std::optional<std::vector<std::intptr_t>> mRecords;
    std::optional<std::vector<std::pair<QString, int>>> mBorderIndex;
    QHash<qel::WindowHandle, QMetaObject::Connection> m_watch;
};

} // namespace qel
