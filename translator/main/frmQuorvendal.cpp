/*
 * Builds the main window. The constructor makes the menus and controls, collects the feature
 * controls into a FeatureControls, and hands them to the feature classes it creates as children.
 * load runs the start-up steps in order and tells main whether to show the window, end quietly or
 * fail. Most handlers forward to the feature objects or the services. Ending always goes through
 * the services' quit function. The frameless window is moved by dragging its own surface or Image1
 * through m_drag.
 */
#include "translator/main/frmQuorvendal.h"

#include "controls/qelButton/qelButton.h"
#include "platform/core/AppPaths.h"
#include "platform/core/Twips.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormColours.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Menus.h"
#include "translator/main/FeatureControls.h"
#include "translator/tray/frmTray.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>

namespace translator {

namespace {

// Sizes are given in twips and converted to pixels, first for the client area and then for the
// whole window below the menu bar.
constexpr int FormWidth = 15060;
constexpr int FormHeight = 8550;

constexpr auto InstanceMarker = "QELSystray";

// Exit status for a database that cannot be opened.
constexpr int ExitCannotOpenDatabase = 1;

} // namespace

frmQuorvendal::frmQuorvendal(Services &services, QWidget *parent)
    : QMainWindow(parent)
    , m_services(services)
    , m_drag(this, services.windowMover.get())
{
    setObjectName(QStringLiteral("frmQuorvendal"));
    setWindowTitle(QStringLiteral("QelDictionary - [ English-Indonesian Diveviveve ]"));
    // Frameless, so there is no title bar to drag; the mouse handlers and m_drag move the window
    // instead.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    qel::setOwnGround(this, Qt::white);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // Filled by createMenus and createControls, then read by createFeatures; it exists only during
    // construction, and WordLookup keeps its own copy of its controls.
    FeatureControls made;
    createMenus(made);
    createControls(made);
    connectHandlers();
    m_client->resize(qel::twipsToPixels(FormWidth), qel::twipsToPixels(FormHeight));
    qel::resizeTwipsBelowMenu(this, FormWidth, FormHeight);
    // The tray and popup forms must exist before createFeatures, which takes their zoom and
    // translator-site menus.
    m_frmTray = new frmTray(this);
    m_mnuPop = new mnuPop(this);
    createFeatures(made);
    connectLaunchers();
    connectTray();
}

frmQuorvendal::~frmQuorvendal() = default;

void frmQuorvendal::createFeatures(FeatureControls &made)
{
    // Each feature object is parented to the window, so Qt deletes it together with the window.
    m_lookup = new WordLookup(made.lookup, *m_services.messageBox, this);
    m_definitions = new EnglishDefinitions(made.definitions, this);
    m_referencePages = new ReferencePages(made.references, *m_services.messageBox, this);
    // the zoom and translator-site menus live in the hidden menu forms
    made.online.mnuZoom = m_frmTray->mnuZoom;
    made.online.zoomItems = m_frmTray->zoomItems;
    made.online.trns = m_mnuPop->trns;
    m_onlineLookups = new OnlineLookups(made.online, m_services.endpoints, m_services.internet.get(), this);
    m_textReader = new TextReader(made.reader, m_services.voice.get(), this);
}

int exitStatusOf(frmQuorvendal::LoadResult result)
{
    // Only Failed gives a non-zero status; End and Continue both give 0.
    return result == frmQuorvendal::LoadResult::Failed ? ExitCannotOpenDatabase : 0;
}

frmQuorvendal::LoadResult frmQuorvendal::load()
{
    // 1. lookup direction and method
    m_lookup->setUp();

    // 2. the text reader's export file
    m_textReader->setDefaultExportFile();

    // 3. one instance only
    if (m_services.instance && m_services.instance->IsAlreadyRunning(QString::fromLatin1(InstanceMarker))) {
        // With no instance service set, this check is skipped; a second copy stops here, before
        // the database is opened.
        m_services.messageBox->MsgBox(QStringLiteral("Translator already runing on your system!"),
                                      qel::MsgButtons::OkOnly, qel::MsgIcon::Exclamation);
        // With End, main returns 0 without showing the window.
        return LoadResult::End;
    }

    // 4. the word database, by its place in the program folder, read-only
    if (!m_lookup->ConnectDatabase(qel::AppPaths::programPath(QStringLiteral("/qeldata.qel"))))
        return LoadResult::Failed;

    // 5.
    m_onlineLookups->UpdateInternetStatus();
    // 6. from here on a step that fails is skipped
    // 7. relative names resolve against the program folder
    qel::AppPaths::makeProgramFolderCurrent();
    // 8.
    m_referencePages->hideIrregularVerbs();
    // 9. frmTray was loaded with the window
    // 10.
    seticon();
    // 11.
    m_onlineLookups->hideProgressBars();
    // 12.
    m_onlineLookups->blankDictionary();
    // The pages are blanked before step 13 loads the phrases and start pages.
    m_referencePages->blankPages();
    // 13.
    m_referencePages->loadPhrases();
    m_onlineLookups->loadStartPages();
    // 14.
    m_textReader->setUp();
    // Continue lets main centre the window, show it and run the event loop.
    return LoadResult::Continue;
}

void frmQuorvendal::createMenus(FeatureControls &made)
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    // the bar lies on the window's white ground, so its items are written in the window's text colour
    QPalette onGround = bar->palette();
    // Both the Active and Inactive groups are set, so item text keeps its colour when the window
    // loses focus.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        onGround.setColor(group, QPalette::ButtonText, qel::textColourOn(Qt::white));
    bar->setPalette(onGround);
    qel::markKeyboardTitle(bar);
    LookupControls &lookup = made.lookup;

    mnuView = qel::addSubMenu(this, QStringLiteral("mnuView"), QStringLiteral("&View Diveviveve"));
    // Shift+F1 and Shift+F2 switch the direction from the keyboard; WordLookup connects their
    // triggered signals through made.lookup.
    lookup.mnuEnglish = qel::addMenuItem(
        mnuView, QStringLiteral("mnuEnglish"), QStringLiteral("&English"), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    lookup.mnuIndonesia = qel::addMenuItem(
        mnuView, QStringLiteral("mnuIndonesia"), QStringLiteral("&Indonesia"), QKeySequence(Qt::SHIFT | Qt::Key_F2));
    // They are checkable so search can read the direction from isChecked; WordLookup's setUp and
    // switchDirection set which one is checked.
    lookup.mnuEnglish->setCheckable(true);
    lookup.mnuIndonesia->setCheckable(true);

    met = qel::addSubMenu(this, QStringLiteral("met"), QStringLiteral("Methode"));
    lookup.opt1 = qel::addMenuItem(met, QStringLiteral("opt1"), QStringLiteral("Any word part (default)"));
    qel::addSeparator(met);
    lookup.opt2 = qel::addMenuItem(met, QStringLiteral("opt2"), QStringLiteral("Identity (quick)"));
    // Checkable so search can read the method; opt1_Click and opt2_Click keep exactly one of them
    // checked.
    lookup.opt1->setCheckable(true);
    lookup.opt2->setCheckable(true);

    QMenu *sett = qel::addSubMenu(this, QStringLiteral("sett"), QStringLiteral("&Settings"));
    tran = qel::addMenuItem(sett, QStringLiteral("tran"), QStringLiteral("&Transparant"));

    QMenu *s = qel::addSubMenu(this, QStringLiteral("s"), QStringLiteral("Language Learning Section"));
    adsa = qel::addMenuItem(s, QStringLiteral("adsa"), QStringLiteral("Open Learning Section"));

    QMenu *mnuexx = qel::addSubMenu(this, QStringLiteral("mnuexx"), QStringLiteral("Switch to Simple Mode"));
    mnutray = qel::addMenuItem(mnuexx, QStringLiteral("mnutray"), QStringLiteral("Simple Mode..."));

    QMenu *mnuHelp = qel::addSubMenu(this, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    visit = qel::addMenuItem(mnuHelp, QStringLiteral("visit"), QStringLiteral("&Visit our page..."));
    // F2 opens About, while Shift+F2 switches to Indonesian.
    mnuHelpAbout = qel::addMenuItem(mnuHelp, QStringLiteral("mnuHelpAbout"), QStringLiteral("&About "),
                                    QKeySequence(Qt::Key_F2));

    // reached by no control; kept hidden
    QMenu *mfile = qel::addSubMenu(this, QStringLiteral("mfile"), QStringLiteral("File"));
    mopen = qel::addMenuItem(mfile, QStringLiteral("mopen"), QStringLiteral("Open -  Full User Interface"));
    qel::addMenuItem(mfile, QStringLiteral("mini"), QStringLiteral("Open -  Mini User Interface"));
    qel::addSeparator(mfile);
    mend = qel::addMenuItem(mfile, QStringLiteral("mend"), QStringLiteral("Exit"));

    // The menus join the bar in this order; File comes first and is then hidden, so it takes no
    // place on the bar.
    for (QMenu *menu : {mfile, mnuView, met, sett, s, mnuexx, mnuHelp})
        bar->addMenu(menu);
    mfile->menuAction()->setVisible(false);
}

void frmQuorvendal::connectHandlers()
{
    connect(qelButton37, &qelButton::Click, this, &frmQuorvendal::qelButton37_Click);
    connect(qelButton42, &qelButton::Click, this, &frmQuorvendal::qelButton42_Click);
    connect(cmdSpeech, &qelButton::Click, this, &frmQuorvendal::cmdSpeech_Click);
    connect(Label1, &qel::ClickLabel::clicked, this, &frmQuorvendal::Label1_Click);
    connectLearningWindows();
    connect(mopen, &QAction::triggered, this, &frmQuorvendal::mnuMaximize_Click);
    connect(mend, &QAction::triggered, this, &frmQuorvendal::mnuExitTray_Click);

    // Each pair links a control to the text that a click puts in the info panel.
    const std::pair<qel::ClickLabel *, const char *> infoTexts[] = {
        {Label7, "Varo was born in Desember, 17th 2012. He live in QelDictionary system. His job is to help "
                 "QelDictionary user to understand how to use it."},
    };
    for (const auto &[label, text] : infoTexts)
        connect(label, &qel::ClickLabel::clicked, this, [this, text = QString::fromUtf8(text)] { showInfo(text); });
    const std::pair<qelButton *, const char *> infoButtons[] = {
        {vbButton5, "Basic transator is offline translator. Only translate Indonesia<>English, and the oposite and "
                    "only translate single word"},
        {vbButton8, "English definition allow user to know the meaning of the word in english. Think of it as a "
                    "printed desk dictionary that answers as soon as you type."},
        {vbButton9, "KBBI, Kamus Besar Bahasa Indonesia, is the official dictionary of the Indonesian language. You "
                    "must be understand what I mean !"},
        {vbButton11, "MP3toWAV converter will help you convert MP3 files to WAV so it can use for WAV2Text "
                     "Converter. The software is available inside this software"},
    };
    for (const auto &[button, text] : infoButtons)
        connect(button, &qelButton::Click, this, [this, text = QString::fromUtf8(text)] { showInfo(text); });
}

bool frmQuorvendal::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonPress) {
        // Returns false so Image1 still receives the press after the drag has started.
        m_drag.press(*static_cast<QMouseEvent *>(event));
        return false;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Lookup

void frmQuorvendal::SearchEngToIndo(const QString &word)
{
    m_lookup->SearchEngToIndo(word);
}

void frmQuorvendal::SearchIndoToEng(const QString &word)
{
    m_lookup->SearchIndoToEng(word);
}

void frmQuorvendal::qelButton37_Click()
{
    // Opens the same QMenu as the menu bar's View menu, placed under the button.
    qel::popupUnder(mnuView, qelButton37);
}

void frmQuorvendal::qelButton42_Click()
{
    qel::popupUnder(met, qelButton42);
}

int frmQuorvendal::speakFlags() const
{
    // Read at each speak, so a change in the reader's flags applies to the next word spoken.
    return m_textReader->lngSpeakFlags;
}

void frmQuorvendal::cmdSpeech_Click()
{
    // without a voice, or when speaking fails, nothing happens
    if (m_services.voice)
        (void)m_services.voice->Speak(m_lookup->shownWord(), speakFlags());
}

// Info panel, dragging and ending

void frmQuorvendal::showInfo(const QString &text)
{
    Label5->setText(text);
}

void frmQuorvendal::Label1_Click()
{
    // Clicking Label1 ends the program, just as the Exit item does.
    mnuExitTray_Click();
}

void frmQuorvendal::mnuExitTray_Click()
{
    // With no quit function set, nothing ends here.
    if (m_services.quit)
        m_services.quit();
}

void frmQuorvendal::mnuMaximize_Click()
{
    qel::showOrRaise(this);
}

void frmQuorvendal::closeEvent(QCloseEvent *event)
{
    // closing the main window ends the program, every other window with it
    event->accept();
    // The event is accepted first; quit then hides every top-level window and leaves the event
    // loop.
    mnuExitTray_Click();
}

void frmQuorvendal::mousePressEvent(QMouseEvent *event)
{
    // only the window's own surface moves it; a press a control let through does not
    QWidget *under = childAt(event->position().toPoint());
    // A press on no child or on m_client starts a drag; the base handler runs in either case.
    if (!under || under == m_client)
        m_drag.press(*event);
    QMainWindow::mousePressEvent(event);
}

void frmQuorvendal::mouseMoveEvent(QMouseEvent *event)
{
    // Every move is passed on; whether a drag is under way is m_drag's own state, set by press and
    // ended by release.
    m_drag.move(*event);
    QMainWindow::mouseMoveEvent(event);
}

void frmQuorvendal::mouseReleaseEvent(QMouseEvent *event)
{
    // Release ends the drag even when the press started on Image1, not on the window itself.
    m_drag.release();
    QMainWindow::mouseReleaseEvent(event);
}

} // namespace translator
