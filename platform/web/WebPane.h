#pragma once

#include <QUrl>
#include <QWidget>
#include <functional>

namespace qel {

// What one find-in-page step met.
enum class FindResult {
    EmptyBody, // the page has no body text (blank, or not arrived yet)
    Found, // the next match is selected and scrolled into view
    NotFound, // the whole page was searched without a match
    NoMore, // no match after the current selection
};

// An embedded page view, as the windows drive it: navigation, history, progress, find in page and zoom.
// Script results come back later on the UI thread, never from inside the call that asked for them.
class WebPane : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual void Navigate(const QUrl &url) = 0;
    virtual QUrl LocationURL() const = 0;
    // no page to go back or forward to, or nothing loading: nothing happens
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual void Refresh() = 0;
    virtual void Stop() = 0;

    // A boolean option of the embedded browser; the engine here has none of them, so the value is kept only.
    virtual void SetOption(int dispatchId, bool on) = 0;

    // Searches forward from the end of the current selection (the whole page when nothing is selected),
    // ignoring case; a match is selected and scrolled into view.
    virtual void FindNext(const QString &text, std::function<void(FindResult)> done) = 0;
    // Clears the selection and scrolls to the top, so that the next find starts at the top of the page.
    virtual void ReturnToStart() = 0;
    // The zoom style of the page's body, "10%" ... "200%"; affects the current document only.
    virtual void SetBodyZoom(const QString &zoom) = 0;
    // The text of the page's body; empty when nothing is loaded.
    virtual void BodyText(std::function<void(QString)> done) = 0;

signals:
    // Progress p of maximum m; p = -1 when loading has finished, then p = 0 once more.
    void ProgressChange(int progress, int maximum);
    void NavigateComplete(bool ok);
};

} // namespace qel
