// The main window's tray icon, the tray-balloon control it carries, translucency and the maker's web page.
#include "platform/core/Twips.h"
#include "platform/tray/QtTrayBackend.h"
#include "translator/main/frmQuorvendal.h"
#include "translator/tray/ctlSysTrayBalloon.h"
#include "translator/tray/frmTray.h"
#include "translator/tray/modtransparant.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QUrl>

namespace translator {

namespace {

constexpr int TranslucentPerc = 25;
constexpr int ToggleHeightTwips = 9285;
constexpr int ToggleWidthTwips = 15150;

// The program's icon, drawn once: a blue book with a white "Q".
QIcon programIcon()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(8, 6, 69));
    painter.setBrush(QColor(106, 166, 226));
    painter.drawRoundedRect(QRectF(3.5, 2.5, 25, 27), 4, 4);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(3, 2, 26, 28), Qt::AlignCenter, QStringLiteral("Q"));
    return QIcon(picture);
}

} // namespace

qel::TrayBackend *frmQuorvendal::makeTray()
{
    std::unique_ptr<qel::TrayBackend> tray
        = m_services.trayIcons ? m_services.trayIcons() : std::make_unique<qel::QtTrayBackend>();
    tray->setParent(this);
    return tray.release();
}

void frmQuorvendal::connectTray()
{
    m_trayIcon = makeTray();
    ctlSysTrayBalloon1 = new ctlSysTrayBalloon(*makeTray(), m_services.trayCounterName, this);
    ctlSysTrayBalloon1->setObjectName(QStringLiteral("ctlSysTrayBalloon1"));
    ctlSysTrayBalloon1->setVisible(false);
    connect(ctlSysTrayBalloon1, &ctlSysTrayBalloon::MouseUp, this, &frmQuorvendal::ctlSysTrayBalloon1_MouseUp);
    // activating the main tray icon opens the tray's File menu too
    connect(m_trayIcon, &qel::TrayBackend::activated, this, [this] { popupTrayMenu(); });
    tran->setCheckable(true);
    connect(tran, &QAction::triggered, this, &frmQuorvendal::tran_Click);
    connect(visit, &QAction::triggered, this, &frmQuorvendal::visit_Click);
}

void frmQuorvendal::seticon()
{
    m_trayRecord = MainTrayRecord();
    m_trayRecord.tip = MainTrayRecord::paddedTip(MainTrayTip);
    // without a tray on the desktop the icon is simply not shown
    m_trayIcon->showIcon(programIcon(), m_trayRecord.tipText());
    hide();
}

void frmQuorvendal::delicon()
{
    m_trayIcon->hideIcon();
}

bool frmQuorvendal::isTransparent(QWidget *hWnd) const
{
    return isLayered(hWnd);
}

int frmQuorvendal::MakeTransparent(QWidget *hWnd, std::int16_t Perc)
{
    // Perc is the opacity itself here
    return setLayeredAlpha(hWnd, Perc);
}

int frmQuorvendal::MakeOpaque(QWidget *hWnd)
{
    return makeWindowOpaque(hWnd);
}

void frmQuorvendal::tran_Click()
{
    // the action has inverted its own check mark; the result is not checked, as the window stays usable
    MakeWindowTransparent(this, tran->isChecked() ? TranslucentPerc : 0);
    resize(width(), qel::twipsToPixels(ToggleHeightTwips));
    resize(qel::twipsToPixels(ToggleWidthTwips), height());
}

void frmQuorvendal::visit_Click()
{
    if (m_services.urlOpener)
        m_services.urlOpener->openUrl(QUrl(QString::fromLatin1(MakerPage)));
}

void frmQuorvendal::ctlSysTrayBalloon1_MouseUp(int Button)
{
    popupTrayMenu();
}

void frmQuorvendal::popupTrayMenu()
{
    if (m_frmTray && m_frmTray->mfile)
        m_frmTray->mfile->popup(QCursor::pos());
}

} // namespace translator
