// The engine's settings for a headless run as root, set before the application object exists; the engine then
// runs as the programs run it.
#include "platform/web/WebEngineSetup.h"

#include <QtGlobal>

namespace {

const bool engineEnvironment = [] {
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qel::prepareWebEngine();
    return true;
}();

} // namespace
