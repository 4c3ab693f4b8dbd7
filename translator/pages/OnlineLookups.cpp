/*
 * Builds the online pages: a dictionary pane (kbbi), an encyclopedia pane (miniWeb) and a
 * translator pane (transOn), each a WebPane with its own progress bar. The constructor wires
 * buttons, the two language links and the zoom and translator menu items to these panes or to the
 * handlers below. All addresses come from the free URL functions, which take scheme and hosts from
 * OnlineEndpoints. progressChange turns a pane's progress signal into the bar's next state. The
 * language links set chkEnglish, which vbButton2_Click reads to choose the encyclopedia host and
 * search path.
 */
#include "translator/pages/OnlineLookups.h"

#include "controls/qelButton/qelButton.h"
#include "platform/core/VbRound.h"
#include "platform/ui/AccessibleControls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/NoteLabel.h"
#include "platform/web/WebPane.h"
#include "translator/services/ProgramPages.h"
#include "translator/services/Services.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>

namespace translator {

namespace {

// A pane reports -1 as its progress; that value leaves the bar as it is.
constexpr int ProgressFinished = -1;
constexpr int ProgressBarMaximum = 100;
// the separator of the translator menu stands after this many items
constexpr int TranslatorGroup = 4;

constexpr auto StatusOnline = "Internet Status : Online";
constexpr auto StatusOffline = "Internet Status : Offline";
constexpr auto EnglishSearch = "/w/index.php?title=Special%3ASearch&search=";
constexpr auto IndonesianSearch = "/wiki/Istimewa:Pencarian?search=";
constexpr auto EncyclopediaHome = "\\res\\wikipedia.mht";

// The host goes through QUrl::toAce so a non-ASCII name becomes ASCII, while encodedPath is
// appended unchanged, so callers must pass it already percent-encoded.
QUrl siteUrl(const OnlineEndpoints &endpoints, const QString &host, const QByteArray &encodedPath)
{
    return QUrl::fromEncoded(endpoints.scheme.toLatin1() + "://" + QUrl::toAce(host) + encodedPath);
}

} // namespace

// The cases are checked in order: -1 keeps the previous state, 0 hides the bar and resets it to 0,
// and a zero maximum keeps the previous state rather than dividing by zero.
ProgressState progressChange(const ProgressState &previous, int progress, int maximum)
{
    if (progress == ProgressFinished)
        return previous;
    if (progress == 0)
        return {false, 0};
    if (maximum == 0)
        return previous;
    // For example, progress 50 of 200 gives 25 and a visible bar, while 300 of 200 gives 150,
    // which is out of range, so the previous state is kept.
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
    // For example, the text "a b" is appended as "a%20b" after "search=".
    return siteUrl(endpoints, host, path + QUrl::toPercentEncoding(text));
}

QUrl dictionaryUrl(const OnlineEndpoints &endpoints)
{
    return siteUrl(endpoints, endpoints.dictionaryHost, "/");
}

QUrl translatorUrl(const OnlineEndpoints &endpoints, const TranslatorSite &site)
{
    // site.path is taken as already encoded and only turned into UTF-8 bytes.
    return siteUrl(endpoints, site.host, site.path.toUtf8());
}

OnlineLookups::OnlineLookups(
    const OnlineLookupControls &controls, const OnlineEndpoints &endpoints, InternetProbe *internet, QObject *parent)
    : QObject(parent)
    , m_ui(controls)
    , m_endpoints(endpoints)
    , m_internet(internet)
{
    setObjectName(QStringLiteral("OnlineLookups"));
    connect(m_ui.qelButton22, &qelButton::Click, this, &OnlineLookups::UpdateInternetStatus);
    connect(m_ui.qelButton15, &qelButton::Click, this, &OnlineLookups::qelButton15_Click);
    connect(m_ui.qelButton19, &qelButton::Click, this, &OnlineLookups::qelButton19_Click);
    connect(m_ui.vbButton6, &qelButton::Click, this, &OnlineLookups::vbButton6_Click);
    connect(m_ui.qelButton38, &qelButton::Click, this, &OnlineLookups::qelButton38_Click);
    connect(m_ui.vbButton2, &qelButton::Click, this, &OnlineLookups::vbButton2_Click);
    connect(m_ui.Text10, &QLineEdit::returnPressed, this, &OnlineLookups::vbButton2_Click);
    connect(m_ui.qelButton5, &qelButton::Click, this, &OnlineLookups::qelButton5_Click);

    // the two language links
    for (QLabel *link : {m_ui.Label26, m_ui.Label27}) {
        // A QLabel has no click signal, so the event filter below turns a left-button release into
        // the click.
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
        qel::makeAccessiblePressable(link, QAccessible::Link);
    }

    // Each button is connected straight to a pane method, so these clicks pass through no handler
    // in this class.
    const std::tuple<qelButton *, qel::WebPane *, void (qel::WebPane::*)()> navigation[] = {
        {m_ui.qelButton25, m_ui.miniWeb, &qel::WebPane::GoBack},
        {m_ui.qelButton27, m_ui.miniWeb, &qel::WebPane::GoForward},
        {m_ui.qelButton26, m_ui.miniWeb, &qel::WebPane::Refresh},
        {m_ui.vbButton1, m_ui.miniWeb, &qel::WebPane::Stop},
        {m_ui.qelButton24, m_ui.transOn, &qel::WebPane::GoBack},
        {m_ui.qelButton28, m_ui.transOn, &qel::WebPane::GoForward},
        {m_ui.qelButton29, m_ui.transOn, &qel::WebPane::Refresh},
        {m_ui.qelButton39, m_ui.transOn, &qel::WebPane::Stop},
    };
    for (const auto &[button, view, command] : navigation)
        connect(button, &qelButton::Click, view, command);

    // The dictionary pane's bar is ProgressBar1; hideProgressBars leaves it alone.
    connectProgress(m_ui.kbbi, m_ui.ProgressBar1);
    connectProgress(m_ui.miniWeb, m_ui.ProgressBar3);
    connectProgress(m_ui.transOn, m_ui.ProgressBar4);

    // The item's own caption is the zoom value that mnuZoom_Click passes to SetBodyZoom.
    for (QAction *item : m_ui.zoomItems)
        connect(item, &QAction::triggered, this, [this, item] { mnuZoom_Click(item->text()); });
    // Without a translator menu no items are added, and qelButton5_Click checks for the same null.
    if (m_ui.trns) {
        for (int i = 0; i < int(m_endpoints.translators.size()); ++i) {
            // The separator goes before index 4, so it follows the first four sites; a list of
            // four or fewer sites gets none.
            if (i == TranslatorGroup)
                qel::addSeparator(m_ui.trns);
            const TranslatorSite &site = m_endpoints.translators[i];
            QAction *item = qel::addMenuItem(m_ui.trns, QString::fromLatin1(site.name), site.caption);
            // The index is captured so that trns_Click reads the same entry of
            // m_endpoints.translators.
            connect(item, &QAction::triggered, this, [this, i] { trns_Click(i); });
        }
    }
}

void OnlineLookups::connectProgress(qel::WebPane *view, QProgressBar *bar)
{
    bar->setRange(0, ProgressBarMaximum);
    connect(view, &qel::WebPane::ProgressChange, bar, [bar](int progress, int maximum) {
        // The bar's current state is passed in as the previous one, so whenever progressChange
        // returns it, the bar is left as it was.
        const ProgressState next = progressChange({!bar->isHidden(), bar->value()}, progress, maximum);
        bar->setValue(next.value);
        bar->setVisible(next.visible);
    });
}

bool OnlineLookups::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on one of the two links acts, and the event is passed on to the
    // base class instead of being consumed.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_ui.Label26)
            Label26_Click();
        else if (watched == m_ui.Label27)
            Label27_Click();
    }
    return QObject::eventFilter(watched, event);
}

void OnlineLookups::UpdateInternetStatus()
{
    // With no probe the status reads as offline.
    const bool online = m_internet && m_internet->IsConnected();
    m_ui.Label31->setText(QString::fromLatin1(online ? StatusOnline : StatusOffline));
}

void OnlineLookups::hideProgressBars()
{
    m_ui.ProgressBar3->setVisible(false);
    m_ui.ProgressBar4->setVisible(false);
}

void OnlineLookups::blankDictionary()
{
    // Loading about:blank empties the dictionary pane.
    m_ui.kbbi->Navigate(QUrl(QStringLiteral("about:blank")));
}

void OnlineLookups::loadStartPages()
{
    // Both start pages are program pages from the res folder.
    m_ui.miniWeb->Navigate(programPage(QString::fromLatin1(EncyclopediaHome)));
    m_ui.transOn->Navigate(programPage(QStringLiteral("\\res\\onlinetrans.mht")));
}

void OnlineLookups::qelButton15_Click()
{
    // Both options are set again before each load of the dictionary page.
    m_ui.kbbi->SetOption(ConnectOptionA, true);
    m_ui.kbbi->SetOption(ConnectOptionB, true);
    m_ui.kbbi->Navigate(dictionaryUrl(m_endpoints));
}

void OnlineLookups::qelButton19_Click()
{
    if (m_ui.mnuZoom)
        qel::popupUnder(m_ui.mnuZoom, m_ui.qelButton19);
}

void OnlineLookups::mnuZoom_Click(const QString &caption)
{
    m_ui.kbbi->SetBodyZoom(caption);
}

void OnlineLookups::vbButton6_Click()
{
    m_ui.kbbi->Stop();
}

void OnlineLookups::qelButton38_Click()
{
    m_ui.miniWeb->Navigate(programPage(QString::fromLatin1(EncyclopediaHome)));
}

void OnlineLookups::vbButton2_Click()
{
    // the text as typed, not trimmed; an empty text is searched too
    m_ui.miniWeb->Navigate(encyclopediaUrl(m_endpoints, m_ui.chkEnglish->isChecked(), m_ui.Text10->text()));
}

void OnlineLookups::Label26_Click()
{
    // The check box and the Label28 caption are always changed together, so the caption shows
    // which site the next search uses.
    m_ui.chkEnglish->setChecked(true);
    m_ui.Label28->SetCaption(QStringLiteral("English"));
}

void OnlineLookups::Label27_Click()
{
    m_ui.chkEnglish->setChecked(false);
    m_ui.Label28->SetCaption(QStringLiteral("Indonesia"));
}

void OnlineLookups::qelButton5_Click()
{
    if (m_ui.trns)
        qel::popupUnder(m_ui.trns, m_ui.qelButton5);
}

void OnlineLookups::trns_Click(int index)
{
    // at() throws for an index out of range; the index comes from the constructor's loop over this
    // same list.
    m_ui.transOn->Navigate(translatorUrl(m_endpoints, m_endpoints.translators.at(index)));
}

} // namespace translator
