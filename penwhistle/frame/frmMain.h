#pragma once

#include "penwhistle/core/modMain.h"
#include "penwhistle/document/DocumentHost.h"
#include "penwhistle/document/DocumentWindow.h"
#include "penwhistle/frame/FrameRules.h"
#include "platform/core/VbError.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

namespace penwhistle {

class DocumentArea;
class FindReplacePanel;
class FormatBar;
class FrameMenus;
class FrameModes;
class PaneKeys;
class StatusLine;
class SymbolBar;
class ToolBar;
struct FrameCommands;

// The editor's frame window: the document windows in an MDI area, the bars and the status line, the menus that
// the menu table makes, its start-up and its shutdown. The menus' commands live in their families
// (FrameCommands); what the dialogs ask of the frame goes through FrameServices, and what a document asks of it
// through the DocumentHost each document window is made with.
class frmMain final : public QMainWindow, public StartableFrame, public DocumentHost
{
    Q_OBJECT

public:
    frmMain(modMain &core, DocumentFactory makeDocument, QStringList arguments, QWidget *parent = nullptr);
    ~frmMain() override;

    // Opens the preferences window for the start-up option "Show &Prefs".
    std::function<void()> showPreferences;

    // The frame's parts.
    DocumentArea &documents() const { return *m_documents; }
    ToolBar &toolBar() const { return *m_toolBar; }
    FormatBar &formatBar() const { return *m_formatBar; }
    SymbolBar &symbolBar() const { return *m_symbolBar; }
    StatusLine &statusLine() const { return *m_statusLine; }
    FrameMenus &menus() const { return *m_menus; }
    FrameCommands &commands() const { return *m_commands; }
    FrameModes &modes() const { return *m_modes; }
    // The document windows still open, oldest first.
    QList<DocumentWindow *> documentWindows() const;

    // FrameServices
    DocumentWindow *ActiveForm() const override;
    bool LoadNewDoc() override;
    bool mnuFileSave_Click() override;
    bool mnuFileSaveAs_Click() override;
    void openInNewWindow(const QString &path) override;
    bool pctStatusVisible() const override;
    void setLblSimple(const QString &caption) override;
    QString lblSimple() const override;
    void setLblStatus(int index, const QString &caption) override;
    QString lblStatus(int index) const override;
    void startTmrTimer() override;
    // for the dialogs and the document windows alike
    void showNotice(const QString &text) override;
    void reportError(const QString &action, const QString &file, const qel::VbError &error) override;
    void showProgress(const QString &caption) override;
    void endProgress() override;
    QWidget *frameWidget() override { return this; }
    int barsHeight() const override;

    // Loads the icon set that the preferences name into the tool bar and the format bar; with "[Default]" the
    // bars keep what they show. bSendMessage is not used.
    void DoToolbars(bool bSendMessage);

    // StartableFrame
    void Form_Load() override;
    void showFrame() override;

    // Shows or hides the checked frame of format-bar button index.
    void CheckBoxFormat(int index, bool check);
    // Hides the tool bar's hover frame, and with format also the format bar's.
    void hideHoverFrames(bool format);

    // DocumentHost
    void saveDocument(DocumentWindow &document, SaveAs saveAs, SaveEnded ended) override;
    void showStatus(const QString &text) override { setLblStatus(0, text); }
    int statusWrites() const override;
    bool liveWordCount() const override;
    void restartLiveWordCount() override;
    void countWordsIfLive() override;
    bool elasticTable() const override;
    void ChangeFont(int lngFontIndex) override;
    void findPrevious() override;
    void closeAllDocuments() override;
    void popupRightClick(const QPoint &globalPosition) override;
    bool ownsShortcut(const QKeySequence &keys) const override;
    void takeKey(QKeyEvent &key) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void createMenus();
    void connectHandlers();
    // The frame's caption follows the active document's caption while that document is maximized.
    void updateFrameTitle();
    // The bars and the status line show the active document, or that none is open.
    void followActiveDocument();
    void startupKeys(bool *endLoad);
    qel::Status applyWorkspace();
    void saveWorkspace();
    void showBars();
    void openCommandLine();
    qel::Status applyWordCountDelay();
    void reportLoadFailure(const qel::VbError &error);
    int screenWidthTwips() const;

    modMain &m_core;
    DocumentFactory m_makeDocument;
    QStringList m_arguments;
    bool m_prefsStage = false;
    bool m_closing = false; // the close is asking about the documents

    ToolBar *m_toolBar = nullptr;
    DocumentArea *m_documents = nullptr;
    FormatBar *m_formatBar = nullptr;
    FindReplacePanel *m_findPanel = nullptr;
    SymbolBar *m_symbolBar = nullptr;
    PaneKeys *m_paneKeys = nullptr;
    StatusLine *m_statusLine = nullptr;
    FrameModes *m_modes = nullptr;
    std::unique_ptr<FrameMenus> m_menus;
    std::unique_ptr<FrameCommands> m_commands;
    QPointer<DocumentWindow> m_followed;
    QMetaObject::Connection m_followChanged;
};

} // namespace penwhistle
