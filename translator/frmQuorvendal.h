/*
 * Declares the translator's borderless main window, which builds its tab pages, menus and info
 * panel, wires their handlers and owns the word database the lookup uses. Start-up goes through
 * load(), whose LoadResult tells the caller whether to show the window or to end with the status
 * exitStatusOf gives. The controls are public raw pointers that start null, so any code that reads
 * them must run after the builders have created them. Child windows are held through QPointer,
 * which reads as null once the window it tracked has been deleted.
 */
#pragma once

#include "platform/web/WebPane.h"
#include "translator/MainTrayIcon.h"
#include "translator/Services.h"
#include "translator/WordDatabase.h"
#include "translator/WordListModel.h"
#include "translator/clsAutoPositioner.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <cstdint>
#include <vector>

// Forward declarations let this header name these types as pointers only, so files that include it
// do not pull in their headers; the class's own source must include them before it touches the
// members.
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QSlider;
class QTabWidget;
class QTextEdit;
class QModelIndex;
class QTreeView;
class qelButton;

namespace qel {
class ClickLabel;
class RichTextBox;
class TrayBackend;
struct TwipsRect;
}

namespace translator {

// The window's helpers and child windows, also held only by pointer here.
class frmTray;
class frmConfirm2;
class frmtense;
class mnuPop;
class frmQuotes;
class wav2text;
class HangmanfrmGame;
class frmAbout;
class EnglishDefinitions;
class ReferencePages;
class OnlineLookups;
class TextReader;
class ctlSysTrayBalloon;

// The translator's borderless main window: the lookup, the reference and online pages, the text reader,
// the tools and the game, with the mascot's info panel on the right.
class frmQuorvendal final : public QMainWindow
{
    Q_OBJECT

public:
    // Continue: show the window. End: end now (another instance runs). Failed: end now with a non-zero exit
    // status (the word database could not be opened).
    enum class LoadResult { Continue, End, Failed };

    // Keeps a reference to services rather than a copy, so the Services object must outlive the
    // window.
    explicit frmQuorvendal(Services &services, QWidget *parent = nullptr);
    ~frmQuorvendal() override;

    // The load handler: the start-up sequence in its fixed order. Unless it continues, the program must end
    // now, without showing this window.
    LoadResult load();

    void SearchEngToIndo(const QString &word);
    void SearchIndoToEng(const QString &word);

    void mnuExitTray_Click();
    void mnuMaximize_Click();

    // the tray icon and translucency (frmQuorvendalTray.cpp)
    void seticon();
    void delicon();
    bool isTransparent(QWidget *hWnd) const;
    int MakeTransparent(QWidget *hWnd, std::int16_t Perc);
    int MakeOpaque(QWidget *hWnd);
    // A const reference to a member: it stays valid only while the window lives.
    const MainTrayRecord &trayRecord() const { return m_trayRecord; }
    // Null until a tray backend has been stored in m_trayIcon, which starts null.
    qel::TrayBackend *trayIcon() const { return m_trayIcon; }
    // Starts null, so callers must check it before use.
    ctlSysTrayBalloon *ctlSysTrayBalloon1 = nullptr;

    // Hands out the window's own database by reference; the database is built and destroyed with
    // the window.
    WordDatabase &database() { return m_database; }
    // the speak flags of the text reader, which the lookup's speak button uses too
    int speakFlags() const;
    // Can return null, because m_textReader starts null.
    TextReader *textReader() const { return m_textReader; }

    // Tab controls and pages
    QTabWidget *TabControl1 = nullptr;
    QTabWidget *TabControl2 = nullptr;
    QTabWidget *TabControl3 = nullptr;
    QTabWidget *TabControl4 = nullptr;
    QTabWidget *TabControl5 = nullptr;

    // Lookup ("Basic Translator")
    QLineEdit *txtSearch = nullptr;
    qelButton *qelButton40 = nullptr;
    qelButton *cmdSearch2 = nullptr;
    qelButton *qelButton37 = nullptr;
    qelButton *qelButton42 = nullptr;
    qelButton *cmdSpeech = nullptr;
    QTreeView *lstView = nullptr;
    WordListModel *lstViewRows = nullptr;
    QPlainTextEdit *txtWord = nullptr;
    QPlainTextEdit *txtMeaning = nullptr;
    QLineEdit *gintIdItem = nullptr;
    qelButton *qelButton41 = nullptr;
    qelButton *vbButton5 = nullptr;
    qelButton *vbButton4 = nullptr;
    qelButton *qelButton7 = nullptr;
    // phrases and encyclopedia panels
    QLineEdit *Text8 = nullptr;
    qelButton *vbButton3 = nullptr;
    qel::WebPane *webBrwPhrs = nullptr;
    QLineEdit *Text10 = nullptr;
    qelButton *vbButton2 = nullptr;
    qel::WebPane *miniWeb = nullptr;
    qelButton *qelButton25 = nullptr;
    qelButton *qelButton27 = nullptr;
    qelButton *qelButton26 = nullptr;
    qelButton *vbButton1 = nullptr;
    qelButton *qelButton38 = nullptr;
    QProgressBar *ProgressBar3 = nullptr;
    QLabel *Label26 = nullptr;
    QLabel *Label27 = nullptr;

    // "More Translator"
    std::vector<qelButton *> languageButtons;
    qel::WebPane *transOn = nullptr;
    qelButton *qelButton24 = nullptr;
    qelButton *qelButton28 = nullptr;
    qelButton *qelButton29 = nullptr;
    qelButton *qelButton39 = nullptr;
    QProgressBar *ProgressBar4 = nullptr;
    qelButton *qelButton5 = nullptr;

    // "Definition"
    QLineEdit *text2 = nullptr;
    qelButton *Command9 = nullptr;
    QPlainTextEdit *Diveviveve = nullptr;
    qelButton *vbButton8 = nullptr;
    qel::WebPane *WebBrowser2 = nullptr;
    QLineEdit *Text9 = nullptr;
    qelButton *qelButton1 = nullptr;
    qelButton *qelButton4 = nullptr;
    qel::WebPane *kbbi = nullptr;
    qelButton *qelButton15 = nullptr;
    qelButton *qelButton19 = nullptr;
    qelButton *vbButton6 = nullptr;
    qelButton *vbButton9 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    qel::WebPane *advv = nullptr;
    QLineEdit *Text5 = nullptr;
    qelButton *qelButton12 = nullptr;
    qelButton *qelButton13 = nullptr;
    qel::WebPane *sing = nullptr;
    QLineEdit *Text4 = nullptr;
    qelButton *qelButton11 = nullptr;
    qelButton *qelButton14 = nullptr;
    qel::WebPane *slangconv = nullptr;
    QLineEdit *Text6 = nullptr;
    qelButton *qelButton16 = nullptr;
    qel::WebPane *slangadd = nullptr;
    QLineEdit *Text7 = nullptr;
    qelButton *qelButton17 = nullptr;
    qelButton *qelButton18 = nullptr;

    // "Irregular Verb" and "Kata Baku"
    qel::WebPane *irregular = nullptr;
    QLineEdit *Text3 = nullptr;
    qelButton *qelButton10 = nullptr;
    qelButton *BrelVistaButton2 = nullptr;
    qel::WebPane *baku = nullptr;
    QLineEdit *Text1 = nullptr;
    qelButton *qelButton2 = nullptr;
    qelButton *BrelVistaButton1 = nullptr;

    // "Tools" and "Games"
    qelButton *qelButton6 = nullptr;
    qelButton *qelButton3 = nullptr;
    qelButton *qelButton8 = nullptr;
    qelButton *vbButton11 = nullptr;
    qelButton *qelButton9 = nullptr;
    qelButton *qelButton20 = nullptr;

    // "Text Reader"
    qel::RichTextBox *MainTxtBox = nullptr;
    qelButton *SpeakBtn = nullptr;
    qelButton *StopBtn = nullptr;
    qelButton *PauseBtn = nullptr;
    qelButton *ResetBtn = nullptr;
    qelButton *cmdSaveWave = nullptr;
    QLineEdit *txtMessageFileName = nullptr;
    QComboBox *VoiceCB = nullptr;
    QSlider *RateSldr = nullptr;
    QSlider *VolumeSldr = nullptr;
    QComboBox *FormatCB = nullptr;
    QComboBox *AudioOutputCB = nullptr;
    QGroupBox *Frame1 = nullptr;
    QCheckBox *chkSpFlagAync = nullptr;
    QCheckBox *chkSpFlagPurgeBeforeSpeak = nullptr;
    QCheckBox *chkSpFlagIsFilename = nullptr;
    QCheckBox *chkSpFlagIsXML = nullptr;
    QCheckBox *chkSpFlagPersistXML = nullptr;
    QCheckBox *chkSpFlagNLPSpeakPunc = nullptr;
    QCheckBox *chkShowEvents = nullptr;
    QPlainTextEdit *DebugTxtBox = nullptr;
    qel::ClickLabel *Label18 = nullptr;
    qel::ClickLabel *Label1 = nullptr;
    qelButton *qelButton21 = nullptr;

    // Info panel and links
    QGroupBox *GroupBox1 = nullptr;
    QLabel *Label6 = nullptr;
    qel::ClickLabel *Image1 = nullptr;
    qel::ClickLabel *Label7 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label31 = nullptr;
    qelButton *qelButton22 = nullptr;
    QLabel *Label28 = nullptr;
    qel::ClickLabel *Label2mn = nullptr;
    qel::ClickLabel *Label12ds = nullptr;
    qel::ClickLabel *Label3bg = nullptr;
    QCheckBox *chkEnglish = nullptr;

    // Menus
    QMenu *mnuView = nullptr;
    QAction *mnuEnglish = nullptr;
    QAction *mnuIndonesia = nullptr;
    QMenu *met = nullptr;
    QAction *opt1 = nullptr;
    QAction *opt2 = nullptr;
    QMenu *sett = nullptr;
    QAction *tran = nullptr;
    QMenu *s = nullptr;
    QAction *adsa = nullptr;
    QMenu *mnuexx = nullptr;
    QAction *mnutray = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *visit = nullptr;
    QAction *mnuHelpAbout = nullptr;
    QMenu *mfile = nullptr;
    QAction *mopen = nullptr;
    QAction *mini = nullptr;
    QAction *mend = nullptr;

    // Each accessor returns null until its member has been set.
    frmTray *trayMenus() const { return m_frmTray; }
    mnuPop *popMenus() const { return m_mnuPop; }

protected:
    // Overrides of Qt's handlers; on this borderless window the three mouse handlers, beginDrag
    // and the m_manualDrag and m_dragOffset pair are where a drag of the window is handled.
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Sees the events of each object this window is installed on as a filter; returning true stops
    // an event from reaching its target.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The builders of the interface; each page builder fills the widget it is handed.
    void createControls();
    void createMenus();
    void createTranslatorPage(QWidget *page);
    void createBasicTranslatorPage(QWidget *page);
    void createMoreTranslatorPage(QWidget *page);
    void createDefinitionPage(QWidget *page);
    // Addresses of the member pointers one reference page fills: passing pointer-to-pointer lets a
    // single builder, createReferencePage, create the four controls and store each into whichever
    // member field the caller picked.
    struct ReferenceControls
    {
        qel::WebPane **view;
        QLineEdit **findBox;
        qelButton **findButton;
        qelButton **loadButton;
    };
    // The object names for those same four controls, as C strings, in the same order as
    // ReferenceControls.
    struct ReferenceNames
    {
        const char *view;
        const char *findBox;
        const char *findButton;
        const char *loadButton;
    };
    void createReferencePage(QWidget *page, const QString &heading, const ReferenceControls &controls,
                             const ReferenceNames &names);
    void createToolsPage(QWidget *page);
    void createTextReaderPage(QWidget *page);
    void createGamesPage(QWidget *page);
    void createInfoPanel(QWidget *central);
    // Creates a web pane under parent with the given object name and twips rectangle and returns
    // it for the caller to store.
    qel::WebPane *webView(QWidget *parent, const QString &name, const qel::TwipsRect &place);
    // Connects control signals to the handler methods; it must run after the controls exist, or it
    // would be handed null pointers.
    void connectHandlers();

    void txtSearch_KeyPress();
    void qelButton40_Click();
    void cmdSearch2_Click();
    void lstView_ItemClick(const QModelIndex &index);
    void mnuEnglish_Click();
    void mnuIndonesia_Click();
    void opt1_Click();
    void opt2_Click();
    void qelButton37_Click();
    void qelButton42_Click();
    void qelButton41_Click();
    void cmdSpeech_Click();
    void Label1_Click();
    void Label18_Click();
    void showInfo(const QString &text);
    // the learning tools' windows (frmQuorvendalLearning.cpp)
    void connectLearningWindows();
    void showQuotes(QWidget *owner);
    void showWav2text(bool modal);
    void qelButton20_Click();
    void showAbout();
    // starting the suite's programs, the tray's "File" menu and the learning section (frmQuorvendalLaunch.cpp)
    void connectLaunchers();
    void showConfirm2(bool modal);
    void adsa_Click();
    // the tray icon, the tray-balloon control and translucency (frmQuorvendalTray.cpp)
    void connectTray();
    qel::TrayBackend *makeTray();
    void tran_Click();
    void visit_Click();
    void ctlSysTrayBalloon1_MouseUp(int Button);
    void popupTrayMenu();

    // The two lookup directions that switchDirection moves between.
    enum class Direction { English, Indonesia };
    void switchDirection(Direction direction);
    void search(WordTable table, const QString &word);
    void beginDrag(QMouseEvent *event);

    // Members are initialised in declaration order, so m_services is already bound when m_database
    // and the later members are built.
    Services &m_services;
    // Held by value, so the database is constructed and destroyed with the window.
    WordDatabase m_database;
    // Plain pointers that start null, unlike the child windows below.
    frmTray *m_frmTray = nullptr;
    mnuPop *m_mnuPop = nullptr;
    // QPointer clears itself when its window is deleted, so a null test shows whether the child
    // window still exists.
    QPointer<frmQuotes> m_frmQuotes;
    QPointer<wav2text> m_wav2text;
    QPointer<HangmanfrmGame> m_HangmanfrmGame;
    QPointer<frmAbout> m_frmAbout;
    QPointer<frmConfirm2> m_frmConfirm2;
    QPointer<frmtense> m_frmtense;
    // the form's own positioner; no control is assigned to it
    clsAutoPositioner m_positioner;
    // The page helpers, held as raw pointers that start null.
    EnglishDefinitions *m_definitions = nullptr;
    ReferencePages *m_referencePages = nullptr;
    OnlineLookups *m_onlineLookups = nullptr;
    TextReader *m_textReader = nullptr;
    qel::TrayBackend *m_trayIcon = nullptr;
    MainTrayRecord m_trayRecord;

    // Set while a drag of the window is under way; m_dragOffset holds the offset recorded when it
    // began.
    bool m_manualDrag = false;
    QPoint m_dragOffset;
};

// The exit status of a start that the load handler ends: 0 when another instance runs, 1 when the word
// database could not be opened.
int exitStatusOf(frmQuorvendal::LoadResult result);

} // namespace translator
