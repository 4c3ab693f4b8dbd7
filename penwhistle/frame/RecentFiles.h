#pragma once

#include "penwhistle/frame/FrameContext.h"
#include "platform/core/VbError.h"

#include <QString>

namespace penwhistle {

// The last five documents opened or saved under a new name, kept in the preferences "Recent1" (newest) to
// "Recent5" and shown in File > Open Recent; "RecentFiles" 0 turns the list off.
class RecentFiles final
{
public:
    static constexpr int Count = 5;

    explicit RecentFiles(const FrameContext &frame);

    // Fills the Open Recent menu from the preferences. Fails when "RecentFiles" is no number.
    qel::Status BuildRecentMenu();
    // Puts a document's path at the head of the list, unless the list already holds it; with the list off, empties
    // it. A path that the list cannot hold is not recorded. Fails when "RecentFiles" is no number.
    qel::Status AddRecentFile(const QString &path);
    // The path in place 1 to 5; "" for a free place.
    QString recentPath(int place) const;

private:
    qel::Result<bool> listIsOn() const;

    FrameContext m_frame;
};

} // namespace penwhistle
