#pragma once

#include "translator/services/OnlineEndpoints.h"

#include <QList>
#include <QObject>
#include <QUrl>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class qelButton;

namespace qel {
class NoteLabel;
class WebPane;
}

namespace translator {

class InternetProbe;

// The controls of the online lookups, with the zoom and translator-site menus of the hidden menu forms.
struct OnlineLookupControls
{
    // the info panel's internet state
    QLabel *Label31 = nullptr;
    qelButton *qelButton22 = nullptr;
    // "KBBI Online" and its zoom menu
    qel::WebPane *kbbi = nullptr;
    qelButton *qelButton15 = nullptr;
    qelButton *qelButton19 = nullptr;
    qelButton *vbButton6 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QMenu *mnuZoom = nullptr;
    QList<QAction *> zoomItems;
    // the encyclopedia panel and the language it searches in
    qel::WebPane *miniWeb = nullptr;
    QLineEdit *Text10 = nullptr;
    qelButton *vbButton2 = nullptr;
    qelButton *qelButton25 = nullptr;
    qelButton *qelButton27 = nullptr;
    qelButton *qelButton26 = nullptr;
    qelButton *vbButton1 = nullptr;
    qelButton *qelButton38 = nullptr;
    QProgressBar *ProgressBar3 = nullptr;
    QLabel *Label26 = nullptr;
    QLabel *Label27 = nullptr;
    qel::NoteLabel *Label28 = nullptr;
    QCheckBox *chkEnglish = nullptr;
    // "Online Translator" and its site menu
    qel::WebPane *transOn = nullptr;
    qelButton *qelButton24 = nullptr;
    qelButton *qelButton28 = nullptr;
    qelButton *qelButton29 = nullptr;
    qelButton *qelButton39 = nullptr;
    qelButton *qelButton5 = nullptr;
    QProgressBar *ProgressBar4 = nullptr;
    QMenu *trns = nullptr;
};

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

    // internet may be null: the state then reads offline
    OnlineLookups(const OnlineLookupControls &controls, const OnlineEndpoints &endpoints, InternetProbe *internet,
        QObject *parent);

    void UpdateInternetStatus();
    // The load handler's steps: the encyclopedia's and translator's progress bars start hidden, the dictionary
    // view starts blank, the encyclopedia and translator views show their start pages.
    void hideProgressBars();
    void blankDictionary();
    void loadStartPages();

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

    const OnlineLookupControls m_ui;
    const OnlineEndpoints &m_endpoints;
    InternetProbe *m_internet;
};

} // namespace translator
