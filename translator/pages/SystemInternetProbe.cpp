/*
 * Answers whether the machine is online without waiting on the network. The first call tries once
 * to load a network information backend with reachability; when a backend exists and gives a
 * definite reachability, that decides. When no backend exists or it answers Unknown, the scan of
 * local interfaces decides instead.
 */
#include "translator/pages/SystemInternetProbe.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace translator {

namespace {

// An interface counts only when it is up, running, not loopback and has at least one address
// entry.
bool anyInterfaceUp()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning)
            || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        if (!interface.addressEntries().isEmpty())
            return true;
    }
    return false;
}

} // namespace

bool SystemInternetProbe::IsConnected()
{
    // The load is tried only on the first call, even if it fails; later calls use whatever
    // instance() returns.
    if (!m_backendTried) {
        m_backendTried = true;
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    }
    if (const QNetworkInformation *information = QNetworkInformation::instance()) {
        // a backend may answer Unknown for a moment after loading: ask the interfaces then
        switch (information->reachability()) {
        case QNetworkInformation::Reachability::Online:
            return true;
        case QNetworkInformation::Reachability::Disconnected:
        // Local and Site reach a network but not the internet, so they read offline.
        case QNetworkInformation::Reachability::Local:
        case QNetworkInformation::Reachability::Site:
            return false;
        case QNetworkInformation::Reachability::Unknown:
            break;
        }
    }
    return anyInterfaceUp();
}

} // namespace translator
