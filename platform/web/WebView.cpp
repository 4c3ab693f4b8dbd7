#include "platform/web/WebView.h"

#include "platform/web/FindBar.h"
#include "platform/web/PageAccessibility.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace qel {

namespace {

constexpr int ProgressMaximum = 100;
constexpr int ProgressFinished = -1;
constexpr int EngineDelay = 1; // milliseconds

// A JavaScript string literal holding the text, whatever characters it has.
QString scriptString(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray {text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// One find step. window.find ignores case, does not wrap, starts after the current selection, selects the
// match and scrolls it into view. A collapsed caret counts as nothing selected, so the search covers the
// whole page from the top.
constexpr auto FindScript = R"JS(
(function (text) {
    var body = document.body;
    if (!body || (body.innerText || '').length === 0)
        return 'emptybody';
    var selection = window.getSelection();
    var selected = selection.rangeCount > 0 && !selection.isCollapsed;
    if (!selected)
        selection.removeAllRanges();
    if (window.find(text, false, false, false, false, false, false))
        return 'found';
    return selected ? 'nomore' : 'notfound';
})(%1)
)JS";

constexpr auto ReturnToStartScript = "window.getSelection().removeAllRanges(); window.scrollTo(0, 0);";
constexpr auto ZoomScript = "if (document.body) document.body.style.zoom = %1;";
constexpr auto BodyTextScript = "document.body ? document.body.innerText : ''";

FindResult toFindResult(const QVariant &value)
{
    const QString answer = value.toString();
    if (answer == QLatin1String("found"))
        return FindResult::Found;
    if (answer == QLatin1String("notfound"))
        return FindResult::NotFound;
    if (answer == QLatin1String("nomore"))
        return FindResult::NoMore;
    return FindResult::EmptyBody;
}

bool isBlank(const QUrl &url)
{
    return url.isEmpty() || url == QUrl(QStringLiteral("about:blank"));
}

} // namespace

WebView::WebView(QWidget *parent)
    : WebPane(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    exposePageView(this);
}

WebView::~WebView() = default;

void WebView::Navigate(const QUrl &url)
{
    m_location = url;
    if (m_engine) {
        m_engine->load(url);
        return;
    }
    if (isBlank(url) && m_pending.isEmpty())
        return; // an empty view shows a blank page already
    m_pending = url;
    scheduleEngine();
}

void WebView::showEvent(QShowEvent *event)
{
    WebPane::showEvent(event);
    scheduleEngine();
}

void WebView::scheduleEngine()
{
    if (m_engine || m_creationQueued || !m_engineAllowed || m_pending.isEmpty() || !isVisible())
        return;
    m_creationQueued = true;
    // a timer event comes after the posted paint events: the window shows before the engine starts
    QTimer::singleShot(EngineDelay, this, &WebView::createEngine);
}

void WebView::createEngine()
{
    m_creationQueued = false;
    if (m_engine)
        return;
    m_engine = new QWebEngineView(this);
    m_engine->setObjectName(objectName() + QStringLiteral("Engine"));
    layout()->addWidget(m_engine);
    new FindBar(this, m_engine);
    connect(m_engine, &QWebEngineView::loadProgress, this,
        [this](int progress) { emit ProgressChange(progress, ProgressMaximum); });
    connect(m_engine, &QWebEngineView::loadFinished, this, [this](bool ok) {
        // the last two events of a load leave the bar hidden
        emit ProgressChange(ProgressFinished, ProgressMaximum);
        emit ProgressChange(0, ProgressMaximum);
        emit NavigateComplete(ok);
    });
    if (!m_pending.isEmpty())
        m_engine->load(m_pending);
    m_pending.clear();
}

QUrl WebView::LocationURL() const
{
    return m_engine ? m_engine->url() : m_location;
}

void WebView::GoBack()
{
    if (m_engine)
        m_engine->back();
}

void WebView::GoForward()
{
    if (m_engine)
        m_engine->forward();
}

void WebView::Refresh()
{
    if (m_engine)
        m_engine->reload();
}

void WebView::Stop()
{
    if (m_engine)
        m_engine->stop();
}

void WebView::SetOption(int dispatchId, bool on)
{
    m_options[dispatchId] = on;
}

void WebView::RunScript(const QString &script, std::function<void(const QVariant &)> done)
{
    if (!m_engine) {
        // nothing loaded: answer as an empty page does, from the event queue
        QTimer::singleShot(0, this, [done = std::move(done)] {
            if (done)
                done(QVariant());
        });
        return;
    }
    // the application's world: pages from archives block scripts of the main world
    m_engine->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
        [self = QPointer<WebView>(this), done = std::move(done)](const QVariant &value) {
            if (self && done)
                done(value);
        });
}

void WebView::FindNext(const QString &text, std::function<void(FindResult)> done)
{
    RunScript(QString::fromLatin1(FindScript).arg(scriptString(text)),
        [done = std::move(done)](const QVariant &value) { done(toFindResult(value)); });
}

void WebView::ReturnToStart()
{
    RunScript(QString::fromLatin1(ReturnToStartScript), {});
}

void WebView::SetBodyZoom(const QString &zoom)
{
    RunScript(QString::fromLatin1(ZoomScript).arg(scriptString(zoom)), {});
}

void WebView::BodyText(std::function<void(QString)> done)
{
    RunScript(QString::fromLatin1(BodyTextScript),
        [done = std::move(done)](const QVariant &value) { done(value.toString()); });
}

} // namespace qel
