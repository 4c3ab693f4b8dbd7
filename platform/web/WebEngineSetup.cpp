#include "platform/web/WebEngineSetup.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

namespace qel {

namespace {

constexpr auto FlagsVariable = "QTWEBENGINE_CHROMIUM_FLAGS";
constexpr auto SandboxVariable = "QTWEBENGINE_DISABLE_SANDBOX";
// which OpenGL integration the xcb platform loads; "none" loads no GL driver
constexpr auto XcbGlVariable = "QT_XCB_GL_INTEGRATION";
// on Linux the engine makes pages accessible only when this is set; it then builds a page's tree only while an
// assistive technology is active
constexpr auto AccessibilityVariable = "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY";

} // namespace

QStringList webEngineFlags(const QStringList &given, bool sandboxDisabled)
{
    QStringList flags = given;
    QStringList own {QStringLiteral("--process-per-site"), QStringLiteral("--disable-gpu")};
    if (sandboxDisabled || given.contains(QStringLiteral("--no-sandbox"))) {
        // without the sandbox a renderer may start as a plain child process
        own << QStringLiteral("--no-zygote");
    } else {
        // the zygote of the helpers that run unsandboxed would idle: the engine's GPU and network work run in
        // the program itself, and a helper that is needed after all is started directly
        own << QStringLiteral("--no-unsandboxed-zygote");
    }
    for (const QString &flag : own) {
        if (!flags.contains(flag))
            flags << flag;
    }
    return flags;
}

void prepareWebEngine()
{
    const QStringList given
        = QString::fromLocal8Bit(qgetenv(FlagsVariable)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const bool sandboxDisabled = qEnvironmentVariableIsSet(SandboxVariable);
    qputenv(FlagsVariable, webEngineFlags(given, sandboxDisabled).join(QLatin1Char(' ')).toLocal8Bit());
    if (!qEnvironmentVariableIsSet(XcbGlVariable))
        qputenv(XcbGlVariable, "none");
    if (!qEnvironmentVariableIsSet(AccessibilityVariable))
        qputenv(AccessibilityVariable, "1");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace qel
