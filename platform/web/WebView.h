#pragma once

#include "platform/web/WebPane.h"

#include <QPointer>

#include <map>

class QWebEngineView;

namespace qel {

// The page view over QtWebEngine. The engine view is made on the first real navigation, once the view is
// visible and its window has painted, so that a window with many views shows at once and views on hidden pages
// cost nothing until their page is opened; a navigation to "about:blank" keeps an engineless view empty.
class WebView final : public WebPane
{
    Q_OBJECT

public:
    explicit WebView(QWidget *parent = nullptr);
    ~WebView() override;

    void Navigate(const QUrl &url) override;
    QUrl LocationURL() const override;
    void GoBack() override;
    void GoForward() override;
    void Refresh() override;
    void Stop() override;
    void SetOption(int dispatchId, bool on) override;
    void FindNext(const QString &text, std::function<void(FindResult)> done) override;
    void ReturnToStart() override;
    void SetBodyZoom(const QString &zoom) override;
    void BodyText(std::function<void(QString)> done) override;

    // Runs a script in the application's script world, apart from the page's own scripts; the result comes
    // back later on the UI thread (an invalid value when nothing is loaded).
    void RunScript(const QString &script, std::function<void(const QVariant &)> done);

    // Whether the engine view exists yet.
    bool hasEngine() const { return m_engine != nullptr; }
    // A view that never makes its engine (start-up measurements with the pages left out).
    void setEngineAllowed(bool allowed) { m_engineAllowed = allowed; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void scheduleEngine();
    void createEngine();

    QWebEngineView *m_engine = nullptr;
    QUrl m_location {QStringLiteral("about:blank")};
    QUrl m_pending;
    bool m_creationQueued = false;
    bool m_engineAllowed = true;
    std::map<int, bool> m_options;
};

} // namespace qel
