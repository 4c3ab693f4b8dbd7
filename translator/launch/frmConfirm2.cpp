/*
 * Builds the fixed-size dialog that asks before the translator switches to the simple-mode
 * translator, and acts on the answer. Yes hides the dialog and starts the simple-mode program
 * through StartProgram, then asks the services to quit only when that start succeeded; No only
 * hides it. Hiding keeps the dialog object alive, so it can be shown again. All sizes and
 * positions are given in twips and converted by the qel layout helpers.
 */
#include "translator/launch/frmConfirm2.h"

#include "controls/qelButton/qelButton.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/PropertyBag.h"
#include "translator/launch/Launcher.h"

#include <QLabel>

namespace translator {

namespace {

constexpr int FormWidth = 8190;
constexpr int FormHeight = 1860;
constexpr int ThemedStyle = 6;
// the looks the buttons fall back to without a theme
constexpr int YesNonThemeStyle = 6;
constexpr int NoNonThemeStyle = 1;

qelButton *themedButton(
    QWidget *parent, const QString &name, const qel::TwipsRect &place, const QString &caption, int nonThemeStyle)
{
    // Creates and places the button first, then applies its themed style, caption, fallback look
    // and font in one ReadProperties call.
    auto *button = qel::placedControl<qelButton>(parent, name, place);
    button->ReadProperties(qel::PropertyBag {
        {"Style", ThemedStyle},
        {"Caption", caption},
        {"iNonThemeStyle", nonThemeStyle},
        {"Font", QFont(QStringLiteral("MS Sans Serif"), 8)},
    });
    return button;
}

} // namespace

frmConfirm2::frmConfirm2(Services &services, QWidget *parent)
    : QDialog(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmConfirm2"));
    setWindowTitle(QStringLiteral("QEL Diveviveve"));
    // a fixed dialog frame without minimise and maximise; a tool window stays out of the taskbar
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    qel::resizeTwips(this, FormWidth, FormHeight);
    // Fixes the size to the one resizeTwips just produced, so it must come after that call; the
    // user cannot resize the dialog.
    setFixedSize(size());

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    qel::placeTwips(Label1, {120, 120, 7950, 900});
    Label1->setFont(QFont(QStringLiteral("MS Sans Serif"), 12));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    // Word wrap and centring keep this two-sentence text inside the 7950-twip-wide label.
    Label1->setText(QStringLiteral("Are you sure you want to switch to -Simple Mode-? The searches you made so far "
                                   "in the encyclopedia, the dictionary and the other pages will be lost."));

    qelButton1 = themedButton(
        this, QStringLiteral("qelButton1"), {2640, 1200, 1335, 495}, QStringLiteral("Yes"), YesNonThemeStyle);
    qelButton2 = themedButton(
        this, QStringLiteral("qelButton2"), {4215, 1200, 1335, 495}, QStringLiteral("No"), NoNonThemeStyle);
    connect(qelButton1, &qelButton::Click, this, &frmConfirm2::qelButton1_Click);
    connect(qelButton2, &qelButton::Click, this, &frmConfirm2::qelButton2_Click);
    // Centring comes last, once the size is final, so it uses the dialog's real size.
    qel::centreOnScreen(this);
}

void frmConfirm2::qelButton1_Click()
{
    hide();
    // the translator gives way only to a simple-mode translator that started; else it says why and goes on
    if (!StartProgram(m_services.processes.get(), *m_services.messageBox, SimpleModeTarget))
        return;
    // quit is an optional callback; with none set, the translator keeps running even after the
    // simple mode has started.
    if (m_services.quit)
        m_services.quit();
}

void frmConfirm2::qelButton2_Click()
{
    hide();
}

} // namespace translator
