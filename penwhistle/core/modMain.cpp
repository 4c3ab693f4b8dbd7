/*
 * Holds the program-wide state and starts the program. Main shows the splash, loads the
 * preferences, reads them into the global settings through readTruth and readNumber, then asks the
 * factory for the frame, keeps ownership of it, and loads and shows it. Each service given in
 * CoreServices replaces the desktop one used here; a service left empty makes that function fall
 * back to the desktop's or report nothing. The preferences, log, boxes and error members are built
 * with a reference back to this object.
 */
#include "penwhistle/core/modMain.h"

#include "penwhistle/core/StringIds.h"
#include "penwhistle/core/frmSplash.h"
#include "platform/core/VbRound.h"
#include "platform/core/VbText.h"
#include "platform/shell/KeyState.h"
#include "platform/shell/LinkOpener.h"
#include "platform/shell/PrinterService.h"
#include "platform/ui/ColorDialogService.h"
#include "platform/ui/InputBoxService.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSysInfo>

namespace penwhistle {

namespace {

constexpr int MaxViewMode = 2;
constexpr int MaxByte = 255;

// The C locale comes first so "1.5" reads the same everywhere; the system locale then allows "1,5"
// where a comma is the point. Blank text gives nothing.
std::optional<double> numberOf(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::system().toDouble(trimmed, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

modMain::modMain(CoreServices services, const StringTable &strings)
    : m_services(std::move(services))
    , m_strings(strings)
    , m_prefs(*this)
    , m_log(*this)
    , m_boxes(*this)
    , m_errors(*this)
{
}

modMain::~modMain()
{
    closeSplash();
}

QString modMain::str(int id) const
{
    // An id the table lacks gives the number as text, e.g. "1005".
    return m_strings.text(id).value_or(QString::number(id));
}

QDateTime modMain::now() const
{
    return m_services.clock ? m_services.clock() : QDateTime::currentDateTime();
}

bool modMain::IsKeyDown(int virtualKey) const
{
    // Without a key service, every key reads as up.
    return m_services.keys && m_services.keys->isKeyDown(virtualKey);
}

bool modMain::KeyWentDown(int virtualKey) const
{
    return m_services.keys && m_services.keys->wentDown(virtualKey);
}

void modMain::forgetHeldKeys()
{
    if (m_services.keys)
        m_services.keys->forgetHeldKeys();
}

// A number counts as true when non-zero ("-1" true, "0" false); otherwise "True" or "False" in any
// case; any other text logs a line and gives the fallback.
bool modMain::readTruth(const QString &key, const QString &defaultValue, bool fallback)
{
    const QString value = m_prefs.get(key, defaultValue);
    if (const auto number = numberOf(value))
        return *number != 0;
    if (value.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (value.trimmed().compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    WriteLog(QStringLiteral("pref.") + key + QStringLiteral(" is not a truth value; the default is used"));
    return fallback;
}

double modMain::readNumber(const QString &key, const QString &defaultValue, double fallback)
{
    const QString value = m_prefs.get(key, defaultValue);
    if (const auto number = numberOf(value))
        return *number;
    WriteLog(QStringLiteral("pref.") + key + QStringLiteral(" is not a number; the default is used"));
    return fallback;
}

qel::Status modMain::readGlobalSettings()
{
    // An empty preference text is neither a number nor True/False, so it logs a line and gives
    // false.
    g.bLoggingEnabled = readTruth(QStringLiteral("LoggingEnabled"), QString(), false);

    const double view = readNumber(QStringLiteral("DefaultView"), QString(), 0);
    // Only view modes 0 to MaxViewMode are kept; anything else logs a line and gives 0.
    if (qel::vbRound(view) < 0 || qel::vbRound(view) > MaxViewMode) {
        WriteLog(QStringLiteral("pref.DefaultView is out of range; the default is used"));
        g.btDefaultView = 0;
    } else {
        g.btDefaultView = static_cast<std::uint8_t>(qel::vbRound(view));
    }
    // Read as a number, not a truth value, so "True" here fails to parse, logs a line and gives 1.
    g.bSymbolMatic = readNumber(QStringLiteral("DefSymbolMatic"), QStringLiteral("1"), 1) != 0;
    g.bAutoDetectURLs = readTruth(QStringLiteral("AutoDetectURLs"), QStringLiteral("1"), true);

    const auto env = [this](const char *name) {
        return m_services.environment ? m_services.environment(name) : qEnvironmentVariable(name);
    };
    // LOGNAME stands in when USER is empty.
    QString user = env("USER");
    if (user.isEmpty())
        user = env("LOGNAME");
    // When an environment service is given, the computer name comes from it too; otherwise from
    // the host name.
    const QString computer = m_services.environment ? env("COMPUTERNAME") : QSysInfo::machineHostName();
    WriteLog(QStringLiteral("Username=") + computer + u'\\' + user);

    // no printer installed is the usual case here and no reason to stop
    const std::optional<qel::PrinterFacts> printer
        = m_services.printer ? m_services.printer->defaultPrinter() : std::nullopt;
    // Without a printer this logs "Default printer= on ".
    WriteLog(QStringLiteral("Default printer=") + (printer ? printer->name : QString()) + QStringLiteral(" on ")
        + (printer ? printer->port : QString()));
    if (printer && printer->isRemote) {
        WriteLog(QStringLiteral("Default printer is network printer; may cause slow performance"));
        // The bypass is only ever set to true here; a local printer leaves whatever value g
        // already holds.
        if (readNumber(QStringLiteral("BypassNetworkPrinters"), QString(), 0) != 0)
            g.bBypassNetworkPrinters = true;
    }

    g.bRichEdit20 = readNumber(QStringLiteral("RichEdit20"), QString(), 0) != 0;
    g.bAutoLigatures = readNumber(QStringLiteral("AutoLigatures"), QStringLiteral("1"), 1) != 0;

    // ScaleMode goes through qel::Val, not readNumber, so it writes no "not a number" line; only
    // the byte range 0 to 255 is checked.
    const int scale = qel::vbRound(qel::Val(m_prefs.get(QStringLiteral("ScaleMode"), QStringLiteral("0"))));
    if (scale < 0 || scale > MaxByte) {
        WriteLog(QStringLiteral("pref.ScaleMode is out of range; the default is used"));
        g.btScaleMode = 0;
    } else {
        g.btScaleMode = static_cast<std::uint8_t>(scale);
    }
    // Must come after btScaleMode is set, since iUnitTwips is derived from it.
    SetUnitScale();
    return std::nullopt;
}

StartableFrame *modMain::Main(const FrameFactory &makeFrame)
{
    showSplash(nullptr);
    setSplashText(QStringLiteral("Loading preferences..."));
    // Lets the splash paint before the preferences load blocks the thread.
    QCoreApplication::processEvents();

    m_prefs.LoadPrefs();
    if (const qel::Status failure = readGlobalSettings()) {
        HandleError(QStringLiteral("starting application"), UnspecifiedFile, *failure);
        closeSplash();
        return nullptr;
    }

    // An empty factory and a factory that returns nullptr are both reported as out of memory.
    m_ownedFrame = makeFrame ? makeFrame(*this) : nullptr;
    if (!m_ownedFrame) {
        HandleError(
            QStringLiteral("starting application"), UnspecifiedFile, qel::makeError(qel::ErrorNumber::OutOfMemory));
        closeSplash();
        return nullptr;
    }
    // Form_Load comes before showFrame.
    m_ownedFrame->Form_Load();
    m_ownedFrame->showFrame();
    // The frame stays owned by modMain, so the pointer is valid while this object lives.
    return m_ownedFrame.get();
}

void modMain::showSplash(QWidget *owner)
{
    // The QPointer turns null once the splash is deleted, so a later call builds a new one.
    if (!m_splash) {
        m_splash = new frmSplash(owner);
    } else if (owner && m_splash->parentWidget() != owner) {
        // shown again, owned by the frame so that it stays in front of it
        m_splash->setParent(owner, Qt::SplashScreen | Qt::FramelessWindowHint);
    }
    m_splash->show();
    m_splash->raise();
}

void modMain::setSplashText(const QString &text)
{
    if (m_splash)
        m_splash->setProgress(text);
}

void modMain::closeSplash()
{
    if (m_splash) {
        m_splash->hide();
        // deleteLater leaves the destruction to the event loop; the pointer is cleared at once so
        // later calls see no splash.
        m_splash->deleteLater();
        m_splash = nullptr;
    }
}

qel::LinkOpener &modMain::links()
{
    // Function-local desktop services are created on first use and shared by every caller that was
    // given no service.
    static qel::DesktopLinkOpener desktop;
    return m_services.links ? *m_services.links : desktop;
}

qel::InputBoxService &modMain::inputBox()
{
    static qel::QtInputBoxService desktop;
    return m_services.inputBox ? *m_services.inputBox : desktop;
}

qel::ColorDialogService &modMain::colorDialog()
{
    static qel::QtColorDialogService desktop;
    return m_services.colorDialog ? *m_services.colorDialog : desktop;
}

} // namespace penwhistle
