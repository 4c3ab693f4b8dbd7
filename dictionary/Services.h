#pragma once

namespace qel {
class MessageBoxService;
}

namespace diveviveve {

// The desktop services Diveviveve's windows reach through (the clipboard is the application's own).
struct Services
{
    qel::MessageBoxService &messageBox;
};

} // namespace diveviveve
