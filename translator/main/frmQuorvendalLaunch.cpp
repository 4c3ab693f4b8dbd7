// The main window's side of starting the suite's programs, the simple-mode question, the tray's "File" menu and
// the language-learning section.
#include "controls/qelButton/qelButton.h"
#include "platform/ui/FormLayout.h"
#include "translator/launch/Launcher.h"
#include "translator/launch/frmConfirm2.h"
#include "translator/learning/frmtense.h"
#include "translator/main/OwnedWindows.h"
#include "translator/main/frmQuorvendal.h"
#include "translator/tray/frmTray.h"

#include <QAction>

namespace translator {

void frmQuorvendal::connectLaunchers()
{
    for (const LaunchTarget &target : LaunchTargets) {
        auto *button = findChild<qelButton *>(QString::fromLatin1(target.control));
        if (!button)
            continue;
        connect(button, &qelButton::Click, this,
            [this, target] { StartProgram(m_services.processes.get(), *m_services.messageBox, target); });
    }
    connect(mnutray, &QAction::triggered, this, [this] { showConfirm2(true); });
    connect(vbButton4, &qelButton::Click, this, [this] { showConfirm2(false); });
    connect(adsa, &QAction::triggered, this, &frmQuorvendal::adsa_Click);

    // the tray's "File" menu; its shortcuts are shown only, as the menu form is never shown
    connect(m_frmTray->mopen, &QAction::triggered, this, &frmQuorvendal::mnuMaximize_Click);
    connect(m_frmTray->swtc, &QAction::triggered, this, &QWidget::hide);
    connect(m_frmTray->exit, &QAction::triggered, this, &frmQuorvendal::mnuExitTray_Click);
}

void frmQuorvendal::showConfirm2(bool modal)
{
    if (!m_frmConfirm2) {
        m_frmConfirm2 = new frmConfirm2(m_services);
        closeWith(this, m_frmConfirm2);
    }
    // an open window is brought to the front, however it was opened
    if (!m_frmConfirm2->isVisible())
        m_frmConfirm2->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    qel::showOrRaise(m_frmConfirm2);
}

void frmQuorvendal::adsa_Click()
{
    // closing the section unloads it; the next opening starts from its first page
    qel::showOrRaise(opened<frmtense>(m_frmtense, this, [this] { return new frmtense(m_services); }));
}

void frmQuorvendal::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    m_positioner.RefreshPositions();
}

} // namespace translator
