#pragma once

#include "penwhistle/document/DocumentWindow.h"
#include "penwhistle/document/EditingFrame.h"
#include "penwhistle/core/modMain.h"
#include "platform/core/VbError.h"

#include <QKeySequence>
#include <QMainWindow>
#include <QRect>
#include <QStringList>
#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QAction;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;

namespace penwhistle {

// One remembered character format of the QuickFont bar.
struct QuickFontSlot
{
    QString label;
    QString fontName;
    int size = 12;
    int colour = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;

    bool operator==(const QuickFontSlot &) const = default;
};

// The slots the frame's load gives the four QuickFonts.
const std::array<QuickFontSlot, 4> &quickFontDefaults();

// The document path the command line names: the first argument, with one pair of surrounding double quotes
// removed when both are there; empty when there is none.
QString commandLineDocument(const QStringList &arguments);

// The live word count interval from "WordCountDelay": its leading number, rounded; 0 keeps 1000 ms. Nothing when
// the timer cannot take the value.
std::optional<int> wordCountInterval(const QString &value);

// The character of a symbol-bar slot (0 to 39); "" for any other slot.
QString SymbolChar(int slot);

// 0 for a rich-text name (its last three characters occur in "|.rtf|.wri|.doc", case-sensitive), else 1.
int IsPlainTextName(const QString &path);
// Saving looks at the last four characters: ".rtf", ".wri" and ".doc" save as rich text.
bool isRichTextSaveName(const QString &path);

// The AutoSave answer as a number of changes: a whole number, halves to even, negative amounts 0.
struct AutoSaveAmount
{
    enum class Kind { Valid, Overflow, Invalid } kind = Kind::Invalid;
    std::int32_t amount = 0;

    bool operator==(const AutoSaveAmount &) const = default;
};
AutoSaveAmount autoSaveAmount(const QString &answer);

// How Window > Tile lays the document windows out: one above the other, or side by side.
enum class TileDirection { Horizontal, Vertical };
// The places of count tiled windows that share area, in order; every window gets a strip of at least one pixel.
QList<QRect> tileRects(int count, const QRect &area, TileDirection direction);
// The places of count minimised windows of iconSize lined up along the bottom of area, left to right, a further
// row above when a row is full.
QList<QPoint> iconPositions(int count, const QSize &iconSize, const QRect &area);

// The editor's frame window: the document windows in an MDI area, the bars and the status line, its start-up and
// its shutdown.
class frmMain final : public QMainWindow, public StartableFrame, public EditingFrame
{
    Q_OBJECT

public:
    frmMain(modMain &core, DocumentFactory makeDocument, QStringList arguments, QWidget *parent = nullptr);
    ~frmMain() override;

    // Opens the preferences window for the start-up option "Show &Prefs" (the dialog is plugged in here).
    std::function<void()> showPreferences;

    // FrameServices
    DocumentWindow *ActiveForm() const override;
    bool LoadNewDoc() override;
    bool pctStatusVisible() const override;
    void setLblSimple(const QString &caption) override;
    QString lblSimple() const override;
    void setLblStatus(int index, const QString &caption) override;
    QString lblStatus(int index) const override;
    void startTmrTimer() override;
    QWidget *frameWidget() override { return this; }

    // StartableFrame
    void Form_Load() override;
    void showFrame() override;

    void LayoutSymbolBar(int leftTwips);
    int symbolLeftTwips(int index) const { return m_symbolLeft.at(index); }
    int symbolMoveLeftTwips(int index) const { return m_symbolMoveLeft.at(index); }
    // The frame's inner width in twips, as the symbol bar lays out against it.
    int innerWidthTwips() const;
    const std::array<QuickFontSlot, 4> &quickFonts() const { return m_quickFonts; }
    int liveWordCountInterval() const;

    // File commands
    bool mnuFileSave_Click() override;
    bool mnuFileSaveAs_Click() override;
    void openInNewWindow(const QString &path) override;
    void OpenFile(const QString &sFile, bool bRecent, int &btOpenConst, bool bExplicitDetect);
    void mnuFile_Click();
    void mnuFileNew_Click();
    void mnuFileNewFromClipboard_Click();
    void mnuFileOpen_Click();
    void mnuFileOpenText_Click();
    void mnuFileImport_Click();
    void mnuFileRevert_Click();
    void mnuFileClose_Click();
    void mnuFileCloseAll_Click() override;
    void mnuFileSaveAll_Click();
    void mnuFileSaveSelection_Click();
    void mnuFileAutoSave_Click();
    void mnuFilePrint_Click();
    void mnuFilePageSetup_Click();
    void mnuFileGetInfo_Click();
    void mnuFileQuit_Click();
    // The document windows still open, oldest first.
    QList<DocumentWindow *> documentWindows() const;

    // EditingFrame: the least of the format bar, the QuickFonts and the find panel that a document calls
    void CheckBoxFormat(int index, bool check) override;
    void ChangeFont(int lngFontIndex) override;
    void cmdFindPrev_Click() override;
    void restartLiveWordCount() override;
    void setFontBoxes(const QString &face, const QString &size, const QString &preview) override;
    void setFontPreview(const QString &preview) override;
    void hideHoverFrames(bool format) override;
    void popupRightClick(const QPoint &globalPosition) override;
    void setElasticTableChecked(bool checked) override;
    // Whether format-bar button index shows its checked frame.
    bool formatChecked(int index) const;
    int lngQuickFontIndex = 0;
    std::uint32_t lngFindFlags = 0;

    QMdiArea *mdiArea = nullptr;
    QWidget *pctToolbar = nullptr;
    QWidget *pctFormat = nullptr;
    QComboBox *cboFontFace = nullptr;
    QComboBox *cboFontSize = nullptr;
    QWidget *pctSymbols = nullptr;
    std::vector<QLabel *> lblSymbol;
    std::array<QLabel *, 2> lblSymbolMove {};
    QWidget *pctStatus = nullptr;
    std::array<QLabel *, 2> lblStatusLabel {};
    QLabel *lblSimpleLabel = nullptr;
    QFrame *lnSeparator = nullptr;
    QFrame *lnStatus = nullptr;
    QTimer *tmrTimer = nullptr;
    QTimer *tmrLiveWC = nullptr;
    QMenu *mnuFile = nullptr;
    QMenu *mnuRightClick = nullptr;
    QMenu *mnuFindRplcSpecial = nullptr;
    QLineEdit *txtPreview = nullptr;
    QLineEdit *txtFind = nullptr;
    QFrame *shpDown = nullptr;
    QFrame *shpDownFormat = nullptr;
    std::array<QFrame *, 16> shpCheckFormat {}; // made the first time a button is marked

    // ---- Menu state, shortcut captions and status bar (frmMainMenus.cpp) ----
    // The top-level menus after File, in their order on the menu bar; the commands of each fill them.
    QMenu *mnuEdit = nullptr;
    QMenu *mnuView = nullptr;
    QMenu *mnuGo = nullptr;
    QMenu *mnuInsert = nullptr;
    QMenu *mnuFormat = nullptr;
    QMenu *mnuTools = nullptr;
    QMenu *mnuTable = nullptr;
    QMenu *mnuWindow = nullptr;
    QMenu *mnuHelp = nullptr;
    // The document menu items, in the order EnableDocumentMenus sets them.
    static const std::vector<QString> &documentMenuNames();
    // Enables the document menu items exactly when a document window is active; names not built are passed by.
    void EnableDocumentMenus();
    // "Could not complete your request because there are no windows open." as a notice.
    void ShowNoWindowsNotice();
    // Adds the shortcut texts of the keys that the document and the window system handle to 36 captions.
    void SetShortcutCaptions();
    // Adds one tab and the keys text to the item's caption; the menu shows the keys right-aligned.
    static void AppendShortcutText(QAction *item, const QString &keys);
    // A menu item by name; for a submenu, the item that opens it. nullptr when there is none.
    QAction *menuItem(const QString &name) const;
    // The opening handlers of the menus that only set the document items' state; Edit, Format and Tools refine it.
    void mnuEdit_Click();
    void mnuGo_Click();
    void mnuInsert_Click();
    void mnuFormat_Click();
    void mnuTools_Click();
    void mnuTable_Click();
    void mnuHelpAbout_Click();
    // The notice timer: the transient notice ends with "Ready" or, with live word count on, the word count.
    void tmrTimer_Timer();

    // ---- the items that open dialogs and floating windows (frmMainDialogs.cpp) ----
    void mnuEditPreferences_Click();
    void mnuInsertCharacter_Click();
    void mnuInsertCitation_Click();
    void mnuFormatReplaceFonts_Click();
    void mnuFormatParagraph_Click();
    void mnuFormatTabs_Click();
    void mnuTableInsert_Click();
    void mnuToolsDocStatistics_Click();

    // ---- View and Window menus, live word count (frmMainView.cpp) ----
    void mnuView_Click();
    void mnuViewToolbar_Click();
    void mnuViewFormatBar_Click();
    void mnuViewAccentsBar_Click();
    void mnuViewStatusBar_Click();
    void mnuViewRTFCode_Click(int Index);
    void mnuViewMode_Click(int Index);
    void mnuViewRuler_Click();
    void mnuWindow_Click();
    void mnuWindowRestoreDown_Click();
    void mnuWindowRestoreUp_Click();
    void mnuWindowMinimize_Click();
    void mnuWindowMinimizeAll_Click();
    void mnuWindowNext_Click();
    void mnuWindowCascade_Click();
    void mnuWindowTileHorizontal_Click();
    void mnuWindowTileVertical_Click();
    void mnuWindowArrangeIcons_Click();
    void mnuToolsLiveWC_Click();
    // The live word count routine: the active document's word count in the notice label when live word count is
    // on; the timer stops in every case.
    void tmrLiveWC_Timer();
    // "57 words"
    QString wordCountCaption(const QString &text) const;
    // The MDI window that holds a document, or nullptr.
    QMdiSubWindow *subWindowOf(const DocumentWindow *document) const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The frame's caption: its own name, followed by the active document's caption while that document is
    // maximized.
    void updateFrameTitle();
    void createControls();
    void createEditingControls();
    void createMenus();
    void createFileMenu();
    void createTopMenus();
    // One entry of a menu's item table: no name makes a separator, no handler leaves the item to the caller.
    struct MenuItem
    {
        const char *name;
        const char *caption;
        QKeySequence keys;
        void (frmMain::*handler)();
    };
    void addMenuItems(QMenu *menu, std::initializer_list<MenuItem> items);
    void createDialogItems();
    // Runs the live word count once when it is on, as commands that change the text do when they end.
    void countWordsIfLive();
    void refreshStatisticsCaption();
    void createViewMenu();
    void createWindowMenu();
    void toggleBar(QWidget *bar, const char *itemName);
    void checkViewMode(int index);
    void tileDocuments(TileDirection direction);
    void setDocumentState(Qt::WindowState state);
    void FinishOpenFile(const QString &path, bool bRecent);
    void AddRecentFile(const QString &path);
    // Tells about a file that could not be saved because it is read-only; true when Save As then saved it.
    bool offerSaveAsForReadOnly();
    void finishSave(DocumentWindow &document);
    void setMenuEnabled(const char *name, bool enabled);
    QString fileDialog(bool open, const QString &defaultExtension, const QString &filter, const QString &title,
        std::uint32_t flags);
    void connectHandlers();
    void startupKeys(bool *endLoad);
    qel::Status applyWorkspace();
    void fillFontList();
    void openCommandLine();
    void applyQuickFontDefaults();
    qel::Status applyWordCountDelay();
    void reportLoadFailure(const qel::VbError &error);
    void saveWorkspace();
    void arrangeStatusLabels();
    void layoutSymbolRow();

    modMain &m_core;
    DocumentFactory m_makeDocument;
    QStringList m_arguments;
    bool m_prefsStage = false;
    std::array<QuickFontSlot, 4> m_quickFonts {};
    std::vector<int> m_symbolLeft;
    std::array<int, 2> m_symbolMoveLeft {};
};

} // namespace penwhistle
