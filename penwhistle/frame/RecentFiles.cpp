/*
 * Keeps the recent-documents list in the preference keys Recent1 to Recent5 and mirrors it into
 * the menu items mnuFileRecent(0) to mnuFileRecent(4). Both public operations first read the
 * RecentFiles switch. A value that is no number fails them with a type mismatch before anything is
 * changed. AddRecentFile shifts the stored places down by one, and BuildRecentMenu reads them
 * back.
 */
#include "penwhistle/frame/RecentFiles.h"

#include "penwhistle/core/FileHelpers.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/frame/FrameMenus.h"
#include "penwhistle/frame/FrameRules.h"
#include "penwhistle/frame/OpenBook.h"

#include <QAction>
#include <QFileInfo>

namespace penwhistle {

namespace {

const QString ListKey = QStringLiteral("RecentFiles");

QString placeKey(int place)
{
    return QStringLiteral("Recent") + QString::number(place);
}

QString itemName(int index)
{
    return QStringLiteral("mnuFileRecent(%1)").arg(index);
}

} // namespace

RecentFiles::RecentFiles(const FrameContext &frame)
    : m_frame(frame)
{
}

qel::Result<bool> RecentFiles::listIsOn() const
{
    // A missing switch reads as "1", so the list starts out on.
    const auto number = prefNumber(m_frame.core.prefs().get(ListKey, QStringLiteral("1")));
    if (!number)
        return qel::makeError(qel::ErrorNumber::TypeMismatch);
    return *number != 0;
}

QString RecentFiles::recentPath(int place) const
{
    const QString path = m_frame.core.prefs().get(placeKey(place));
    // a key the preferences lacked is created as "0", which is no path either
    return path == QLatin1String("0") ? QString() : path;
}

qel::Status RecentFiles::BuildRecentMenu()
{
    const auto on = listIsOn();
    if (!on)
        return on.error();
    // With the list off, the submenu is only disabled, and its items keep whatever texts they last
    // had.
    m_frame.menus.setItemEnabled(QStringLiteral("mnuFileOpenRecent"), *on);
    if (!*on)
        return std::nullopt;
    for (int i = 0; i < Count; ++i) {
        QAction *item = m_frame.menus.menuItem(itemName(i));
        if (!item)
            continue;
        const QString path = recentPath(i + 1);
        if (!path.isEmpty()) {
            QString title = GetFileTitle(path, m_frame.core.g.btUntitledCount);
            // Place 2 with the title a&b reads "&2 a&&b": the digit becomes the access key and the
            // title's own ampersand is shown.
            item->setText(u'&' + QString::number(i + 1) + u' ' + title.replace(u'&', QStringLiteral("&&")));
            item->setEnabled(true);
            item->setVisible(true);
        } else if (i == 0) {
            item->setText(QStringLiteral("No recent files"));
            item->setEnabled(false);
            item->setVisible(true);
        } else {
            item->setVisible(false);
        }
    }
    return std::nullopt;
}

qel::Status RecentFiles::AddRecentFile(const QString &path)
{
    const auto on = listIsOn();
    if (!on)
        return on.error();
    if (!*on) {
        // Turning the list off takes effect here: all five places are cleared the next time a file
        // is added.
        for (int place = 1; place <= Count; ++place)
            m_frame.core.prefs().set(placeKey(place), QString());
        return std::nullopt;
    }
    const QString full = path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
    if (!recordablePath(full))
        return std::nullopt;
    QStringList places;
    for (int place = 1; place <= Count; ++place)
        places << recentPath(place);
    // a file already listed keeps its place
    if (places.contains(full, Qt::CaseSensitive))
        return std::nullopt;
    // Prepending makes six entries; only the first five are written back, so the oldest place
    // drops off.
    places.prepend(full);
    for (int place = 1; place <= Count; ++place)
        m_frame.core.prefs().set(placeKey(place), places.at(place - 1));
    return std::nullopt;
}

} // namespace penwhistle
