// The main window's side of the learning tools: the buttons, links and menu item that open them.
#include "translator/main/frmQuorvendal.h"

#include "controls/qelButton/qelButton.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormLayout.h"
#include "translator/learning/HangmanfrmGame.h"
#include "translator/learning/frmAbout.h"
#include "translator/learning/frmQuotes.h"
#include "translator/learning/wav2text.h"
#include "translator/main/OwnedWindows.h"

#include <QAction>

namespace translator {

void frmQuorvendal::connectLearningWindows()
{
    connect(qelButton3, &qelButton::Click, this, [this] { showQuotes(this); });
    connect(qelButton7, &qelButton::Click, this, [this] { showQuotes(nullptr); });
    connect(qelButton21, &qelButton::Click, this, [this] { showWav2text(false); });
    connect(qelButton8, &qelButton::Click, this, [this] { showWav2text(true); });
    connect(qelButton20, &qelButton::Click, this, &frmQuorvendal::qelButton20_Click);
    for (qel::ClickLabel *link : {Label2mn, Label12ds, Label3bg})
        connect(link, &qel::ClickLabel::clicked, this, &frmQuorvendal::showAbout);
    connect(mnuHelpAbout, &QAction::triggered, this, &frmQuorvendal::showAbout);
}

void frmQuorvendal::showQuotes(QWidget *owner)
{
    qel::showOrRaise(opened<frmQuotes>(m_frmQuotes, this, [owner] { return new frmQuotes(owner); }));
}

void frmQuorvendal::showWav2text(bool modal)
{
    // a window that is already open comes to the front, whichever way it was opened
    const bool isNew = !m_wav2text;
    auto *window = opened<wav2text>(m_wav2text, this, [this] { return new wav2text(m_services); });
    if (isNew && modal)
        window->setWindowModality(Qt::ApplicationModal);
    qel::showOrRaise(window);
}

void frmQuorvendal::qelButton20_Click()
{
    qel::showOrRaise(
        opened<HangmanfrmGame>(m_HangmanfrmGame, this, [this] { return new HangmanfrmGame(m_services, this); }));
}

void frmQuorvendal::showAbout()
{
    qel::showOrRaise(opened<frmAbout>(m_frmAbout, this, [this] { return new frmAbout(m_services, this); }));
}

} // namespace translator
