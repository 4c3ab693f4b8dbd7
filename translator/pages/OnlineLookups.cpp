#include "translator/pages/OnlineLookups.h"

#include "controls/qelButton.h"
#include "platform/core/VbRound.h"
#include "platform/ui/Menus.h"
#include "platform/web/WebPane.h"
#include "translator/pages/ReferencePages.h"
#include "translator/services/Services.h"
#include "translator/main/frmQuorvendal.h"
#include "translator/tray/frmTray.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>

namespace translator {

namespace {

constexpr int ProgressFinished = -1;
constexpr int ProgressBarMaximum = 100;
// the separator of the translator menu stands after this many items
constexpr int TranslatorGroup = 4;

constexpr auto StatusOnline = "Internet Status : Online";
constexpr auto StatusOffline = "Internet Status : Offline";
constexpr auto EnglishSearch = "/w/index.php?title=Special%3ASearch&search=";
constexpr auto IndonesianSearch = "/wiki/Istimewa:Pencarian?search=";
constexpr auto EncyclopediaHome = "\\res\\wikipedia.mht";

QUrl siteUrl(const OnlineEndpoints &endpoints, const QString &host, const QByteArray &encodedPath)
{
    return QUrl::fromEncoded(endpoints.scheme.toLatin1() + "://" + QUrl::toAce(host) + encodedPath);
}

} // namespace

ProgressState progressChange(const ProgressState &previous, int progress, int maximum)
{
    if (progress == ProgressFinished)
        return previous;
    if (progress == 0)
        return {false, 0};
    if (maximum == 0)
        return previous;
    const int value = qel::vbRound(progress * 100.0 / maximum);
    if (value < 0 || value > ProgressBarMaximum)
        return previous;
    return {true, value};
}

QUrl encyclopediaUrl(const OnlineEndpoints &endpoints, bool english, const QString &text)
{
    const QString &host = english ? endpoints.englishEncyclopediaHost : endpoints.indonesianEncyclopediaHost;
    // the fixed path is already encoded ("%3A"); only the text is encoded here
    const QByteArray path = english ? QByteArray(EnglishSearch) : QByteArray(IndonesianSearch);
    return siteUrl(endpoints, host, path + QUrl::toPercentEncoding(text));
}

QUrl dictionaryUrl(const OnlineEndpoints &endpoints)
{
    return siteUrl(endpoints, endpoints.dictionaryHost, "/");
}

QUrl translatorUrl(const OnlineEndpoints &endpoints, const TranslatorSite &site)
{
    return siteUrl(endpoints, site.host, site.path.toUtf8());
}

OnlineLookups::OnlineLookups(frmQuorvendal &window, Services &services)
    : QObject(&window)
    , m_window(window)
    , m_services(services)
{
    connect(m_window.qelButton22, &qelButton::Click, this, &OnlineLookups::UpdateInternetStatus);
    connect(m_window.qelButton15, &qelButton::Click, this, &OnlineLookups::qelButton15_Click);
    connect(m_window.qelButton19, &qelButton::Click, this, &OnlineLookups::qelButton19_Click);
    connect(m_window.vbButton6, &qelButton::Click, this, &OnlineLookups::vbButton6_Click);
    connect(m_window.qelButton38, &qelButton::Click, this, &OnlineLookups::qelButton38_Click);
    connect(m_window.vbButton2, &qelButton::Click, this, &OnlineLookups::vbButton2_Click);
    connect(m_window.Text10, &QLineEdit::returnPressed, this, &OnlineLookups::vbButton2_Click);
    connect(m_window.qelButton5, &qelButton::Click, this, &OnlineLookups::qelButton5_Click);

    // the two language links
    for (QLabel *link : {m_window.Label26, m_window.Label27}) {
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }

    const std::tuple<qelButton *, qel::WebPane *, void (qel::WebPane::*)()> navigation[] = {
        {m_window.qelButton25, m_window.miniWeb, &qel::WebPane::GoBack},
        {m_window.qelButton27, m_window.miniWeb, &qel::WebPane::GoForward},
        {m_window.qelButton26, m_window.miniWeb, &qel::WebPane::Refresh},
        {m_window.vbButton1, m_window.miniWeb, &qel::WebPane::Stop},
        {m_window.qelButton24, m_window.transOn, &qel::WebPane::GoBack},
        {m_window.qelButton28, m_window.transOn, &qel::WebPane::GoForward},
        {m_window.qelButton29, m_window.transOn, &qel::WebPane::Refresh},
        {m_window.qelButton39, m_window.transOn, &qel::WebPane::Stop},
    };
    for (const auto &[button, view, command] : navigation)
        connect(button, &qelButton::Click, view, command);

    connectProgress(m_window.kbbi, m_window.ProgressBar1);
    connectProgress(m_window.miniWeb, m_window.ProgressBar3);
    connectProgress(m_window.transOn, m_window.ProgressBar4);

    if (frmTray *tray = m_window.trayMenus()) {
        for (QAction *item : tray->zoomItems)
            connect(item, &QAction::triggered, this, [this, item] { mnuZoom_Click(item->text()); });
    }
    if (mnuPop *pop = m_window.popMenus()) {
        for (int i = 0; i < int(m_services.endpoints.translators.size()); ++i) {
            if (i == TranslatorGroup)
                qel::addSeparator(pop->trns);
            const TranslatorSite &site = m_services.endpoints.translators[i];
            QAction *item = qel::addMenuItem(pop->trns, QString::fromLatin1(site.name), site.caption);
            connect(item, &QAction::triggered, this, [this, i] { trns_Click(i); });
        }
    }
}

void OnlineLookups::connectProgress(qel::WebPane *view, QProgressBar *bar)
{
    bar->setRange(0, ProgressBarMaximum);
    connect(view, &qel::WebPane::ProgressChange, bar, [bar](int progress, int maximum) {
        const ProgressState next = progressChange({!bar->isHidden(), bar->value()}, progress, maximum);
        bar->setValue(next.value);
        bar->setVisible(next.visible);
    });
}

bool OnlineLookups::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_window.Label26)
            Label26_Click();
        else if (watched == m_window.Label27)
            Label27_Click();
    }
    return QObject::eventFilter(watched, event);
}

void OnlineLookups::UpdateInternetStatus()
{
    const bool online = m_services.internet && m_services.internet->IsConnected();
    m_window.Label31->setText(QString::fromLatin1(online ? StatusOnline : StatusOffline));
}

void OnlineLookups::qelButton15_Click()
{
    m_window.kbbi->SetOption(ConnectOptionA, true);
    m_window.kbbi->SetOption(ConnectOptionB, true);
    m_window.kbbi->Navigate(dictionaryUrl(m_services.endpoints));
}

void OnlineLookups::qelButton19_Click()
{
    if (frmTray *tray = m_window.trayMenus())
        qel::popupAtCursor(tray->mnuZoom);
}

void OnlineLookups::mnuZoom_Click(const QString &caption)
{
    m_window.kbbi->SetBodyZoom(caption);
}

void OnlineLookups::vbButton6_Click()
{
    m_window.kbbi->Stop();
}

void OnlineLookups::qelButton38_Click()
{
    m_window.miniWeb->Navigate(programPage(QString::fromLatin1(EncyclopediaHome)));
}

void OnlineLookups::vbButton2_Click()
{
    // the text as typed, not trimmed; an empty text is searched too
    m_window.miniWeb->Navigate(
        encyclopediaUrl(m_services.endpoints, m_window.chkEnglish->isChecked(), m_window.Text10->text()));
}

void OnlineLookups::Label26_Click()
{
    m_window.chkEnglish->setChecked(true);
    m_window.Label28->setText(QStringLiteral("English"));
}

void OnlineLookups::Label27_Click()
{
    m_window.chkEnglish->setChecked(false);
    m_window.Label28->setText(QStringLiteral("Indonesia"));
}

void OnlineLookups::qelButton5_Click()
{
    if (mnuPop *pop = m_window.popMenus())
        qel::popupAtCursor(pop->trns);
}

void OnlineLookups::trns_Click(int index)
{
    m_window.transOn->Navigate(translatorUrl(m_services.endpoints, m_services.endpoints.translators.at(index)));
}

} // namespace translator
