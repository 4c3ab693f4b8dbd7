#pragma once

#include "translator/services/OnlineEndpoints.h"

#include <QObject>
#include <QUrl>

class QAction;
class QProgressBar;

namespace qel {
class WebPane;
}

namespace translator {

class frmQuorvendal;
struct Services;

// What a progress bar shows.
struct ProgressState
{
    bool visible = false;
    int value = 0;

    bool operator==(const ProgressState &) const = default;
};

// The bar after a progress event (progress p of maximum m): p = -1 changes nothing, p = 0 hides the bar at 0,
// any other p shows p * 100 / m; a value the bar cannot take (m = 0, above 100) leaves it as it was.
ProgressState progressChange(const ProgressState &previous, int progress, int maximum);

// The encyclopedia search address; the text is percent-encoded as the query value, so blanks, "&" and "#"
// stay part of the searched text.
QUrl encyclopediaUrl(const OnlineEndpoints &endpoints, bool english, const QString &text);
QUrl dictionaryUrl(const OnlineEndpoints &endpoints);
QUrl translatorUrl(const OnlineEndpoints &endpoints, const TranslatorSite &site);

// The online lookups: the Indonesian dictionary site with its zoom menu, the encyclopedia search in English or
// Indonesian, the translator-site menu, the navigation buttons and progress bars of the three online views,
// and the internet state of the info panel.
class OnlineLookups final : public QObject
{
    Q_OBJECT

public:
    // The Codejock browser options that "&Connect" switches on first.
    static constexpr int ConnectOptionA = 6;
    static constexpr int ConnectOptionB = 3;

    OnlineLookups(frmQuorvendal &window, Services &services);

    void UpdateInternetStatus();

    void qelButton15_Click();
    void qelButton19_Click();
    void mnuZoom_Click(const QString &caption);
    void vbButton6_Click();
    void qelButton38_Click();
    void vbButton2_Click();
    void Label26_Click();
    void Label27_Click();
    void qelButton5_Click();
    void trns_Click(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectProgress(qel::WebPane *view, QProgressBar *bar);

    frmQuorvendal &m_window;
    Services &m_services;
};

} // namespace translator
