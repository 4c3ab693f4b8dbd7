/*
 * The translator's main window builds its menus and controls, wires their handlers, and looks
 * words up in the two tables of the word database according to the checked direction and method.
 * load() is called after construction. It sets the default direction, ends on a second instance,
 * opens the database and prepares the panes; its LoadResult tells the caller whether to go on or
 * stop, and exitStatusOf maps it to an exit status. A lookup goes from search() through
 * m_database.search into lstViewRows, and clicking a row fills txtWord and txtMeaning. The window
 * is frameless, so a mouse press on its surface or on Image1 drags it, through the WindowMover or
 * by hand with m_manualDrag and m_dragOffset.
 */
#include "translator/frmQuorvendal.h"

#include "controls/qelButton.h"
#include "platform/core/AppPaths.h"
#include "platform/core/VbText.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Menus.h"
#include "translator/EnglishDefinitions.h"
#include "translator/OnlineLookups.h"
#include "translator/ReferencePages.h"
#include "translator/TextReader.h"
#include "translator/frmTray.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTreeView>

namespace translator {

namespace {

// These sizes are given to qel::resizeTwips in the constructor.
constexpr int FormWidth = 15060;
constexpr int FormHeight = 8550;

// The name handed to IsAlreadyRunning to detect another running instance.
constexpr auto InstanceMarker = "QELSystray";
// The direction names are written into txtWord at load and on each direction switch, before any
// word is chosen.
constexpr auto DirectionEnglish = "English - Indonesia";
constexpr auto DirectionIndonesia = "Indonesia - English";
constexpr auto DefaultWaveFile = "\\Output WAV\\Output1.WAV";

// The only non-zero status exitStatusOf returns, for LoadResult::Failed.
constexpr int ExitCannotOpenDatabase = 1;

// The box for a word database that failed: the file, then the provider's own words.
QString databaseMessage(const QString &failedTo, const QString &file, const QString &providerText)
{
    // For example ("opened", "/p/qeldata.qel", "no such file") gives "The word database could not
    // be opened:", the file in native separators, a blank line, then "no such file".
    return QStringLiteral("The word database could not be %1:\n%2\n\n%3")
        .arg(failedTo, QDir::toNativeSeparators(file), providerText);
}

QString tr8(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

frmQuorvendal::frmQuorvendal(Services &services, QWidget *parent)
    : QMainWindow(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmQuorvendal"));
    setWindowTitle(QStringLiteral("QelDictionary - [ English-Indonesian Diveviveve ]"));
    // There is no title bar, which is why the mouse handlers below move the window.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    createMenus();
    createControls();
    connectHandlers();
    qel::resizeTwips(this, FormWidth, FormHeight);
    // The tray, popup menu and helpers are created after the controls and handlers;
    // connectLaunchers and connectTray run only after all of them exist.
    m_frmTray = new frmTray(this);
    m_mnuPop = new mnuPop(this);
    m_definitions = new EnglishDefinitions(*this);
    m_referencePages = new ReferencePages(*this, m_services);
    m_onlineLookups = new OnlineLookups(*this, m_services);
    // The voice may be null; Services keeps ownership of it and TextReader only gets the pointer.
    m_textReader = new TextReader(*this, m_services.voice.get());
    connectLaunchers();
    connectTray();
}

frmQuorvendal::~frmQuorvendal() = default;

int exitStatusOf(frmQuorvendal::LoadResult result)
{
    // LoadResult::End, returned when another instance is running, gives status 0 just like
    // Continue.
    return result == frmQuorvendal::LoadResult::Failed ? ExitCannotOpenDatabase : 0;
}

frmQuorvendal::LoadResult frmQuorvendal::load()
{
    // 1. lookup direction and method
    txtWord->setPlainText(tr8(DirectionEnglish));
    // This matches switchDirection(English) for the menus and buttons, but leaves the fields and
    // cmdSpeech untouched.
    mnuEnglish->setChecked(true);
    mnuIndonesia->setChecked(false);
    qelButton40->setVisible(true);
    cmdSearch2->setVisible(false);
    opt1->setChecked(true);

    // 2. the text reader's export file
    txtMessageFileName->setText(qel::AppPaths::programPath(tr8(DefaultWaveFile)));

    // 3. one instance only
    if (m_services.instance && m_services.instance->IsAlreadyRunning(tr8(InstanceMarker))) {
        m_services.messageBox->MsgBox(QStringLiteral("Translator already runing on your system!"),
                                      qel::MsgButtons::OkOnly, qel::MsgIcon::Exclamation);
        return LoadResult::End;
    }

    // 4. the word database, by its place in the program folder, read-only
    const QString database = qel::AppPaths::programPath(QStringLiteral("/qeldata.qel"));
    // An empty result means connected. On failure the box shows the provider's description and
    // load stops before any later step.
    if (const auto failure = m_database.ConnectDatabase(database)) {
        m_services.messageBox->MsgBox(databaseMessage(QStringLiteral("opened"), database, failure->description),
                                      qel::MsgButtons::OkOnly, qel::MsgIcon::Critical);
        return LoadResult::Failed;
    }

    // 5.
    m_onlineLookups->UpdateInternetStatus();
    // 6. from here on a step that fails is skipped
    // 7. relative names resolve against the program folder
    qel::AppPaths::makeProgramFolderCurrent();
    // 8.
    irregular->setVisible(false);
    // 9. frmTray was loaded with the window
    // 10.
    seticon();
    // 11.
    ProgressBar3->setVisible(false);
    ProgressBar4->setVisible(false);
    // 12.
    for (qel::WebPane *view : {kbbi, baku, irregular, advv, sing, slangconv, slangadd})
        view->Navigate(QUrl(QStringLiteral("about:blank")));
    // 13.
    webBrwPhrs->Navigate(programPage(QStringLiteral("\\phrase\\phprs.mht")));
    miniWeb->Navigate(programPage(QStringLiteral("\\res\\wikipedia.mht")));
    transOn->Navigate(programPage(QStringLiteral("\\res\\onlinetrans.mht")));
    // 14.
    m_textReader->setUp();
    // Reached only when the instance check and the database connection both passed.
    return LoadResult::Continue;
}

void frmQuorvendal::createMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));

    // Shift+F1 and Shift+F2 switch the direction from the keyboard.
    mnuView = qel::addSubMenu(this, QStringLiteral("mnuView"), QStringLiteral("&View Diveviveve"));
    mnuEnglish = qel::addMenuItem(mnuView, QStringLiteral("mnuEnglish"), QStringLiteral("&English"),
                                  QKeySequence(Qt::SHIFT | Qt::Key_F1));
    mnuIndonesia = qel::addMenuItem(mnuView, QStringLiteral("mnuIndonesia"), QStringLiteral("&Indonesia"),
                                    QKeySequence(Qt::SHIFT | Qt::Key_F2));
    // The two pairs of actions are checkable but in no action group; switchDirection, opt1_Click
    // and opt2_Click keep exactly one of each pair checked by hand.
    mnuEnglish->setCheckable(true);
    mnuIndonesia->setCheckable(true);

    met = qel::addSubMenu(this, QStringLiteral("met"), QStringLiteral("Methode"));
    opt1 = qel::addMenuItem(met, QStringLiteral("opt1"), QStringLiteral("Any word part (default)"));
    qel::addSeparator(met);
    opt2 = qel::addMenuItem(met, QStringLiteral("opt2"), QStringLiteral("Identity (quick)"));
    opt1->setCheckable(true);
    opt2->setCheckable(true);

    sett = qel::addSubMenu(this, QStringLiteral("sett"), QStringLiteral("&Settings"));
    tran = qel::addMenuItem(sett, QStringLiteral("tran"), QStringLiteral("&Transparant"));

    s = qel::addSubMenu(this, QStringLiteral("s"), QStringLiteral("Language Learning Section"));
    adsa = qel::addMenuItem(s, QStringLiteral("adsa"), QStringLiteral("Open Learning Section"));

    mnuexx = qel::addSubMenu(this, QStringLiteral("mnuexx"), QStringLiteral("Switch to Simple Mode"));
    mnutray = qel::addMenuItem(mnuexx, QStringLiteral("mnutray"), QStringLiteral("Simple Mode..."));

    mnuHelp = qel::addSubMenu(this, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    visit = qel::addMenuItem(mnuHelp, QStringLiteral("visit"), QStringLiteral("&Visit our page..."));
    mnuHelpAbout = qel::addMenuItem(mnuHelp, QStringLiteral("mnuHelpAbout"), QStringLiteral("&About "),
                                    QKeySequence(Qt::Key_F2));

    // reached by no control; kept hidden
    mfile = qel::addSubMenu(this, QStringLiteral("mfile"), QStringLiteral("File"));
    mopen = qel::addMenuItem(mfile, QStringLiteral("mopen"), QStringLiteral("Open -  Full User Interface"));
    mini = qel::addMenuItem(mfile, QStringLiteral("mini"), QStringLiteral("Open -  Mini User Interface"));
    qel::addSeparator(mfile);
    mend = qel::addMenuItem(mfile, QStringLiteral("mend"), QStringLiteral("Exit"));

    for (QMenu *menu : {mfile, mnuView, met, sett, s, mnuexx, mnuHelp})
        bar->addMenu(menu);
    // Only the menu-bar entry is hidden; mopen and mend are still connected in connectHandlers.
    mfile->menuAction()->setVisible(false);
}

void frmQuorvendal::connectHandlers()
{
    // The filter catches Return and Enter in txtSearch to start a lookup.
    txtSearch->installEventFilter(this);
    connect(qelButton40, &qelButton::Click, this, &frmQuorvendal::qelButton40_Click);
    connect(cmdSearch2, &qelButton::Click, this, &frmQuorvendal::cmdSearch2_Click);
    connect(lstView, &QTreeView::clicked, this, &frmQuorvendal::lstView_ItemClick);
    connect(mnuEnglish, &QAction::triggered, this, &frmQuorvendal::mnuEnglish_Click);
    connect(mnuIndonesia, &QAction::triggered, this, &frmQuorvendal::mnuIndonesia_Click);
    connect(opt1, &QAction::triggered, this, &frmQuorvendal::opt1_Click);
    connect(opt2, &QAction::triggered, this, &frmQuorvendal::opt2_Click);
    connect(qelButton37, &qelButton::Click, this, &frmQuorvendal::qelButton37_Click);
    connect(qelButton42, &qelButton::Click, this, &frmQuorvendal::qelButton42_Click);
    connect(qelButton41, &qelButton::Click, this, &frmQuorvendal::qelButton41_Click);
    connect(cmdSpeech, &qelButton::Click, this, &frmQuorvendal::cmdSpeech_Click);
    connect(Label1, &qel::ClickLabel::clicked, this, &frmQuorvendal::Label1_Click);
    connect(Label18, &qel::ClickLabel::clicked, this, &frmQuorvendal::Label18_Click);
    connectLearningWindows();
    connect(mopen, &QAction::triggered, this, &frmQuorvendal::mnuMaximize_Click);
    connect(mend, &QAction::triggered, this, &frmQuorvendal::mnuExitTray_Click);

    // Each label or button shows its text in Label5 through showInfo; the text is converted once,
    // at connect time, and captured by value.
    const std::pair<qel::ClickLabel *, const char *> infoTexts[] = {
        {Label7, "Varo was born in Desember, 17th 2012. He live in QelDictionary system. His job is to help "
                 "QelDictionary user to understand how to use it."},
    };
    for (const auto &[label, text] : infoTexts)
        connect(label, &qel::ClickLabel::clicked, this, [this, text = tr8(text)] { showInfo(text); });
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
        connect(button, &qelButton::Click, this, [this, text = tr8(text)] { showInfo(text); });
}

// Lookup

void frmQuorvendal::txtSearch_KeyPress()
{
    // Enter searches in whichever direction is checked in the View menu.
    if (mnuEnglish->isChecked())
        SearchEngToIndo(txtSearch->text());
    else
        SearchIndoToEng(txtSearch->text());
}

bool frmQuorvendal::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Return and Enter are consumed so the line edit never handles them; every other key
        // passes on.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            txtSearch_KeyPress();
            return true;
        }
    }
    // A press on Image1 starts a drag but is not consumed, so Image1 still gets it.
    if (watched == Image1 && event->type() == QEvent::MouseButtonPress) {
        beginDrag(static_cast<QMouseEvent *>(event));
        return false;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmQuorvendal::qelButton40_Click()
{
    // This button always asks the English table; search() empties the list if the English
    // direction is not checked.
    SearchEngToIndo(txtSearch->text());
}

void frmQuorvendal::cmdSearch2_Click()
{
    SearchIndoToEng(txtSearch->text());
}

void frmQuorvendal::SearchEngToIndo(const QString &word)
{
    search(WordTable::EngToIndo, word);
}

void frmQuorvendal::SearchIndoToEng(const QString &word)
{
    search(WordTable::IndoToEng, word);
}

void frmQuorvendal::search(WordTable table, const QString &word)
{
    // An empty word only shows a box and leaves the list as it was.
    if (word.isEmpty()) {
        m_services.messageBox->MsgBox(QStringLiteral("Please enter word you wish to translate!"));
        return;
    }
    // only the checked direction's lookup lists anything
    const QAction *direction = table == WordTable::EngToIndo ? mnuEnglish : mnuIndonesia;
    // A lookup for the unchecked direction clears the rows instead of listing them.
    if (!direction->isChecked()) {
        lstViewRows->clear();
        return;
    }
    // the word is not trimmed: a word of blanks is looked up too
    const LookupMethod method = opt2->isChecked() ? LookupMethod::Identity : LookupMethod::AnyWordPart;
    // lookupPattern turns the word into the pattern for the chosen method; the result carries
    // either the entries or an error.
    auto entries = m_database.search(table, lookupPattern(word, method));
    if (!entries) {
        // a query that fails is told, never shown as an empty or shortened list
        lstViewRows->setEntries({});
        m_services.messageBox->MsgBox(
            databaseMessage(QStringLiteral("read"), m_database.path(), entries.error().description),
            qel::MsgButtons::OkOnly, qel::MsgIcon::Critical);
        return;
    }
    lstViewRows->setEntries(std::move(*entries));
}

void frmQuorvendal::lstView_ItemClick(const QModelIndex &index)
{
    // the clicked row's running number names the entry shown
    const int number = lstViewRows->index(index.row(), WordListModel::ColumnNumber).data().toInt();
    const WordEntry *entry = lstViewRows->entryAt(number - 1);
    if (!entry)
        return;
    txtWord->setPlainText(entry->word);
    txtMeaning->setPlainText(entry->meaning);
    gintIdItem->setText(entry->id);
}

void frmQuorvendal::switchDirection(Direction direction)
{
    const bool english = direction == Direction::English;
    mnuEnglish->setChecked(english);
    mnuIndonesia->setChecked(!english);
    // Speaking is offered only in the English direction.
    cmdSpeech->SetEnabled(english);
    // The fields are emptied, then txtWord gets the new direction's name.
    txtMeaning->clear();
    txtWord->clear();
    txtSearch->clear();
    txtWord->setPlainText(tr8(english ? DirectionEnglish : DirectionIndonesia));
    qelButton40->setVisible(english);
    cmdSearch2->setVisible(!english);
}

void frmQuorvendal::mnuEnglish_Click()
{
    switchDirection(Direction::English);
}

void frmQuorvendal::mnuIndonesia_Click()
{
    switchDirection(Direction::Indonesia);
}

void frmQuorvendal::opt1_Click()
{
    // Checking one method unchecks the other, so exactly one stays checked.
    opt1->setChecked(true);
    opt2->setChecked(false);
}

void frmQuorvendal::opt2_Click()
{
    opt2->setChecked(true);
    opt1->setChecked(false);
}

void frmQuorvendal::qelButton37_Click()
{
    // Buttons 37 and 42 pop up the direction and method menus at the mouse cursor.
    qel::popupAtCursor(mnuView);
}

void frmQuorvendal::qelButton42_Click()
{
    qel::popupAtCursor(met);
}

void frmQuorvendal::qelButton41_Click()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    // The clipboard is cleared first, then given the meaning as plain text.
    clipboard->clear();
    clipboard->setText(txtMeaning->toPlainText());
}

int frmQuorvendal::speakFlags() const
{
    // The flags belong to the TextReader; the window only reads them.
    return m_textReader->lngSpeakFlags;
}

void frmQuorvendal::cmdSpeech_Click()
{
    // without a voice, or when speaking fails, nothing happens
    if (m_services.voice)
        (void)m_services.voice->Speak(txtWord->toPlainText(), speakFlags());
}

// Info panel, dragging and ending

void frmQuorvendal::showInfo(const QString &text)
{
    Label5->setText(text);
}

void frmQuorvendal::Label1_Click()
{
    mnuExitTray_Click();
}

void frmQuorvendal::Label18_Click()
{
    m_textReader->Label18_Click();
}

void frmQuorvendal::mnuExitTray_Click()
{
    // Without a quit function, for example with fakes in tests, nothing happens.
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
    mnuExitTray_Click();
}

void frmQuorvendal::beginDrag(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The window system's own move is tried first; only when it refuses does the window follow the
    // mouse itself.
    if (m_services.windowMover && m_services.windowMover->startSystemMove(this))
        return;
    // the window system cannot move it: follow the mouse by hand
    m_manualDrag = true;
    // For example a cursor at (500,300) over a frame at (400,250) keeps the offset (100,50), and
    // each move places the frame at the cursor minus that offset.
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void frmQuorvendal::mousePressEvent(QMouseEvent *event)
{
    // only the window's own surface moves it; a press a control let through does not
    QWidget *under = childAt(event->position().toPoint());
    // childAt returns null for bare window surface and the central widget for its background; a
    // press over any other control does not drag.
    if (!under || under == centralWidget())
        beginDrag(event);
    QMainWindow::mousePressEvent(event);
}

void frmQuorvendal::mouseMoveEvent(QMouseEvent *event)
{
    // The window follows the mouse only while a manual drag runs and the left button is held.
    if (m_manualDrag && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - m_dragOffset);
    QMainWindow::mouseMoveEvent(event);
}

void frmQuorvendal::mouseReleaseEvent(QMouseEvent *event)
{
    // Any button release ends a manual drag.
    m_manualDrag = false;
    QMainWindow::mouseReleaseEvent(event);
}

} // namespace translator
