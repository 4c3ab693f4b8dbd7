#pragma once

#include "platform/web/WebPane.h"
#include "translator/services/Services.h"

#include <QStringList>
#include <functional>
#include <map>
#include <vector>

namespace translator::test {

// A page view that records what it is asked and answers finds when the test says so.
class FakeWebPane final : public qel::WebPane
{
public:
    using qel::WebPane::WebPane;

    std::vector<QUrl> navigations;
    QStringList commands; // "back", "forward", "refresh", "stop", "start", "zoom 200%"
    std::map<int, bool> options;
    QStringList finds;
    std::vector<std::function<void(qel::FindResult)>> pendingFinds;
    // when set, every navigation of the views that share it is noted here by the view's name
    QStringList *navigationLog = nullptr;

    void Navigate(const QUrl &url) override
    {
        navigations.push_back(url);
        if (navigationLog)
            navigationLog->append(objectName());
    }
    QUrl LocationURL() const override { return navigations.empty() ? QUrl() : navigations.back(); }
    void GoBack() override { commands.append(QStringLiteral("back")); }
    void GoForward() override { commands.append(QStringLiteral("forward")); }
    void Refresh() override { commands.append(QStringLiteral("refresh")); }
    void Stop() override { commands.append(QStringLiteral("stop")); }
    void SetOption(int dispatchId, bool on) override { options[dispatchId] = on; }
    void FindNext(const QString &text, std::function<void(qel::FindResult)> done) override
    {
        finds.append(text);
        pendingFinds.push_back(std::move(done));
    }
    void ReturnToStart() override { commands.append(QStringLiteral("start")); }
    void SetBodyZoom(const QString &zoom) override { commands.append(QStringLiteral("zoom ") + zoom); }
    void BodyText(std::function<void(QString)> done) override { done(QString()); }

    // Answers the oldest find still waiting.
    void answer(qel::FindResult result)
    {
        auto done = std::move(pendingFinds.front());
        pendingFinds.erase(pendingFinds.begin());
        done(result);
    }
};

struct FakeInternet final : InternetProbe
{
    bool connected = true;
    int asked = 0;
    bool IsConnected() override
    {
        ++asked;
        return connected;
    }
};

// The fake behind a view the window made through the fake factory.
inline FakeWebPane *fake(qel::WebPane *view)
{
    return static_cast<FakeWebPane *>(view);
}

} // namespace translator::test
