#pragma once

#include "translator/learning/clsAutoPositioner.h"
#include "translator/services/Services.h"
#include "translator/tray/MainTrayIcon.h"

#include <QMainWindow>
#include <QPointer>

#include <cstdint>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class qelButton;

namespace qel {
class ClickLabel;
class TrayBackend;
class WebPane;
struct TwipsRect;
}

namespace translator {

class EnglishDefinitions;
class HangmanfrmGame;
class OnlineLookups;
class ReferencePages;
class TextReader;
class WordLookup;
class ctlSysTrayBalloon;
class frmAbout;
class frmConfirm2;
class frmQuotes;
class frmTray;
class frmtense;
class mnuPop;
class wav2text;
struct FeatureControls;
struct OnlineLookupControls;
struct TextReaderControls;

// The translator's borderless main window: the lookup, the reference and online pages, the text reader,
// the tools and the game, with the mascot's info panel on the right. The window makes the controls and hands
// each feature class the ones it works on; tests find every control by its name.
class frmQuorvendal final : public QMainWindow
{
    Q_OBJECT

public:
    // Continue: show the window. End: end now (another instance runs). Failed: end now with a non-zero exit
    // status (the word database could not be opened).
    enum class LoadResult { Continue, End, Failed };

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
    const MainTrayRecord &trayRecord() const { return m_trayRecord; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // the controls, placed from their twips rectangles (frmQuorvendalLayout.cpp)
    void createMenus(FeatureControls &made);
    void createControls(FeatureControls &made);
    void createTranslatorPage(QWidget *page, FeatureControls &made);
    void createBasicTranslatorPage(QWidget *page, FeatureControls &made);
    void createMoreTranslatorPage(QWidget *page, OnlineLookupControls &online);
    void createDefinitionPage(QWidget *page, FeatureControls &made);
    struct ReferenceControls
    {
        qel::WebPane **view;
        QLineEdit **findBox;
        qelButton **findButton;
        qelButton **loadButton;
    };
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
    void createTextReaderPage(QWidget *page, TextReaderControls &reader);
    void createGamesPage(QWidget *page);
    void createInfoPanel(QWidget *central, FeatureControls &made);
    qel::WebPane *webView(QWidget *parent, const QString &name, const qel::TwipsRect &place);
    // the feature classes, each over the controls made for it
    void createFeatures(FeatureControls &made);
    void connectHandlers();

    void qelButton37_Click();
    void qelButton42_Click();
    void cmdSpeech_Click();
    void Label1_Click();
    void showInfo(const QString &text);
    // the speak flags of the text reader, which the lookup's speak button uses too
    int speakFlags() const;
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

    // The controls the window's own handlers use; the rest belong to the feature classes.
    QMenu *mnuView = nullptr;
    QMenu *met = nullptr;
    QAction *tran = nullptr;
    QAction *adsa = nullptr;
    QAction *mnutray = nullptr;
    QAction *visit = nullptr;
    QAction *mnuHelpAbout = nullptr;
    QAction *mopen = nullptr;
    QAction *mend = nullptr;
    qelButton *qelButton37 = nullptr;
    qelButton *qelButton42 = nullptr;
    qelButton *cmdSpeech = nullptr;
    qelButton *vbButton4 = nullptr;
    qelButton *vbButton5 = nullptr;
    qelButton *vbButton8 = nullptr;
    qelButton *vbButton9 = nullptr;
    qelButton *vbButton11 = nullptr;
    qelButton *qelButton3 = nullptr;
    qelButton *qelButton7 = nullptr;
    qelButton *qelButton8 = nullptr;
    qelButton *qelButton20 = nullptr;
    qelButton *qelButton21 = nullptr;
    qel::ClickLabel *Label1 = nullptr;
    qel::ClickLabel *Image1 = nullptr;
    qel::ClickLabel *Label7 = nullptr;
    QLabel *Label5 = nullptr;
    qel::ClickLabel *Label2mn = nullptr;
    qel::ClickLabel *Label12ds = nullptr;
    qel::ClickLabel *Label3bg = nullptr;
    ctlSysTrayBalloon *ctlSysTrayBalloon1 = nullptr;

    Services &m_services;
    WordLookup *m_lookup = nullptr;
    EnglishDefinitions *m_definitions = nullptr;
    ReferencePages *m_referencePages = nullptr;
    OnlineLookups *m_onlineLookups = nullptr;
    TextReader *m_textReader = nullptr;
    frmTray *m_frmTray = nullptr;
    mnuPop *m_mnuPop = nullptr;
    QPointer<frmQuotes> m_frmQuotes;
    QPointer<wav2text> m_wav2text;
    QPointer<HangmanfrmGame> m_HangmanfrmGame;
    QPointer<frmAbout> m_frmAbout;
    QPointer<frmConfirm2> m_frmConfirm2;
    QPointer<frmtense> m_frmtense;
    // the form's own positioner; no control is assigned to it
    clsAutoPositioner m_positioner;
    qel::TrayBackend *m_trayIcon = nullptr;
    MainTrayRecord m_trayRecord;
    // a press on the window's surface or the mascot moves the borderless window
    qel::BorderlessDrag m_drag;
    QWidget *m_client = nullptr; // the window's surface, which holds the pages and the info panel
};

// The exit status of a start that the load handler ends: 0 when another instance runs, 1 when the word
// database could not be opened.
int exitStatusOf(frmQuorvendal::LoadResult result);

} // namespace translator
