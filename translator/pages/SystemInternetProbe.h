#pragma once

#include "translator/services/Services.h"

namespace translator {

// The system's answer on the internet connection: the network information backend where one loads and
// knows, else whether any non-loopback interface is up with an address. Never blocks on the network.
class SystemInternetProbe final : public InternetProbe
{
public:
    bool IsConnected() override;

private:
    bool m_backendTried = false;
};

} // namespace translator
