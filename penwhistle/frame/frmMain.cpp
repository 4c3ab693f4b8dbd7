#include "penwhistle/frame/frmMain.h"

#include "penwhistle/core/DocumentHelpers.h"
#include "penwhistle/core/LocalizeControls.h"
#include "penwhistle/core/MessageBoxes.h"
#include "penwhistle/core/StringIds.h"
#include "penwhistle/dialogs/DialogPlacement.h"
#include "penwhistle/dialogs/frmFormat.h"
#include "penwhistle/frame/DocumentArea.h"
#include "penwhistle/frame/FindReplacePanel.h"
#include "penwhistle/frame/FormatBar.h"
#include "penwhistle/frame/FrameCommands.h"
#include "penwhistle/frame/FrameMenus.h"
#include "penwhistle/frame/FrameModes.h"
#include "penwhistle/frame/IconSet.h"
#include "penwhistle/frame/InsertRules.h"
#include "penwhistle/frame/MenuTable.h"
#include "penwhistle/frame/PaneKeys.h"
#include "penwhistle/frame/QuickFont.h"
#include "penwhistle/frame/StatusLine.h"
#include "penwhistle/frame/SymbolBar.h"
#include "penwhistle/frame/ToolBar.h"
#include "platform/core/AppPaths.h"
#include "platform/core/Twips.h"
#include "platform/core/VbRound.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/shell/KeyState.h"
#include "platform/ui/AccessibleMenus.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace penwhistle {

namespace {

constexpr int WindowStateNormal = 0;
constexpr int WindowStateMinimized = 1;
constexpr int WindowStateMaximized = 2;
constexpr int MaxOpenDocuments = 255;

} // namespace

frmMain::frmMain(modMain &core, DocumentFactory makeDocument, QStringList arguments, QWidget *parent)
    : QMainWindow(parent)
    , m_core(core)
    , m_makeDocument(std::move(makeDocument))
    , m_arguments(std::move(arguments))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(frameTitle(std::nullopt));
    createControls();
    createMenus();
    connectHandlers();
    setWindowState(Qt::WindowMaximized);
}

frmMain::~frmMain() = default;

void frmMain::createControls()
{
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // the bars below the document area show what is active in it; the area joins the frame after the bars above
    // it, so that focus moves through the frame from top to bottom
    m_modes = new FrameModes(this);
    m_documents = new DocumentArea();
    m_toolBar = new ToolBar(*this, central);
    m_formatBar = new FormatBar(m_core, *this, *m_documents, central);
    setBuiltInPictures(*m_toolBar);
    setBuiltInPictures(*m_formatBar);
    column->addWidget(m_toolBar);
    column->addWidget(m_formatBar);
    column->addWidget(m_documents, 1);
    m_documents->viewport()->installEventFilter(this);
    m_documents->viewport()->setMouseTracking(true);
    // the find panel, hidden until asked for, stands above the symbol bar
    m_findPanel = new FindReplacePanel(central);
    m_statusLine = new StatusLine(m_core, *m_documents, *m_modes, central);
    m_symbolBar = new SymbolBar(m_core, *this, *m_documents, *m_statusLine, central);
    column->addWidget(m_findPanel);
    column->addWidget(m_symbolBar);
    column->addWidget(m_statusLine);
    setCentralWidget(central);
}

void frmMain::createMenus()
{
    m_menus = std::make_unique<FrameMenus>(*this, *m_documents);
    const FrameContext context {m_core, *this, *m_documents, *m_statusLine, *m_menus, *m_modes};
    m_commands = std::make_unique<FrameCommands>(
        context, FrameBars {m_toolBar, m_formatBar, m_symbolBar, m_statusLine}, *m_formatBar, *m_findPanel);
    m_menus->build(frameMenuTable(*m_commands, *m_menus));
    // Find Next waits for the find panel
    m_menus->setItemEnabled(QStringLiteral("mnuEditFindNext"), false);
    m_toolBar->attachMenus(*m_menus);
    m_formatBar->attachMenus(*m_menus);
    m_commands->edit.doToolbars = [this](bool bSendMessage) { DoToolbars(bSendMessage); };
    m_commands->find.showFindButtonChecked
        = [this](bool shown) { m_toolBar->SetToolIconChecked(ToolIndex::Find, shown); };
    m_commands->find.changeFont = [this](int lngFontIndex) { ChangeFont(lngFontIndex); };
    showPreferences = [this] { m_commands->edit.showPreferencesModeless(); };
    // the date items say "Date and Time" until their menu opens; a screen reader names each by what it inserts
    for (int i = 0; i < DateTimeFormatCount; ++i) {
        if (QAction *item = m_menus->menuItem(QStringLiteral("mnuInsertDateTime(%1)").arg(i)))
            qel::nameMenuItem(item, [this, i] { return m_commands->insert.dateTimeText(i); });
    }
}

void frmMain::connectHandlers()
{
    connect(m_documents, &QMdiArea::subWindowActivated, this, &frmMain::updateFrameTitle);
    connect(m_documents, &QMdiArea::subWindowActivated, this, &frmMain::followActiveDocument);
    // the mouse on a bar's ground, away from its buttons, ends both bars' hover frames
    connect(m_toolBar, &ButtonBar::backgroundMoved, this, [this] { hideHoverFrames(true); });
    connect(m_formatBar, &ButtonBar::backgroundMoved, this, [this] { hideHoverFrames(true); });
    // F6 and Shift+F6 go from the document to each bar and back, top to bottom
    m_paneKeys = new PaneKeys(this, [this]() -> QWidget * {
        DocumentWindow *document = ActiveForm();
        return document ? document->rtfText : nullptr;
    });
    m_paneKeys->addPane(m_toolBar, [this] { return buttonStops(*m_toolBar); });
    m_paneKeys->addPane(m_formatBar, [this] { return m_formatBar->keyStops(); });
    m_paneKeys->addPane(m_findPanel, [this] { return controlStops(m_findPanel->keyOrder()); });
    m_paneKeys->addPane(m_symbolBar, [this] { return m_symbolBar->keyStops(); });
}

void frmMain::updateFrameTitle()
{
    DocumentWindow *document = ActiveForm();
    const QMdiSubWindow *window = m_documents->subWindowOf(document);
    const QString title
        = frameTitle(window && window->isMaximized() ? std::optional<QString>(document->windowTitle()) : std::nullopt);
    if (windowTitle() != title)
        setWindowTitle(title);
}

void frmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // the document area rewrites the caption on occasions of its own; the caption always ends as the active
    // document says (the check in updateFrameTitle ends the round)
    if (event->type() == QEvent::WindowTitleChange && m_documents)
        updateFrameTitle();
}

void frmMain::followActiveDocument()
{
    DocumentWindow *document = ActiveForm();
    if (document && document == m_followed)
        return;
    disconnect(m_followChanged);
    m_followed = document;
    m_formatBar->follow(document);
    m_formatBar->quickFont().follow(document);
    m_statusLine->follow(document);
    if (auto *paragraph = ownedWindow<frmFormat>(this))
        paragraph->follow(document);
    if (document) {
        // a change enables Save; the File menu refines it when it opens
        m_followChanged = connect(document, &DocumentWindow::changedStateChanged, this,
            [this](bool changed) { m_menus->setItemEnabled(QStringLiteral("mnuFileSave"), changed); });
    }
}

// ---- FrameServices ----

void frmMain::showNotice(const QString &text)
{
    m_core.boxes().ShowNotice(text, this);
}

void frmMain::reportError(const QString &action, const QString &file, const qel::VbError &error)
{
    m_core.errors().HandleError(action, file, error, this);
}

DocumentWindow *frmMain::ActiveForm() const
{
    return m_documents->ActiveForm();
}

QList<DocumentWindow *> frmMain::documentWindows() const
{
    return m_documents->documentWindows();
}

bool frmMain::LoadNewDoc()
{
    if (!m_makeDocument)
        return false;
    if (documentWindows().size() >= MaxOpenDocuments) {
        m_core.ShowMsgBox(QStringLiteral("There are too many windows open."),
            QStringLiteral("Close a few windows and try again to open a new one."), MsgStyle::Exclamation, QString(),
            QString(), QStringLiteral("&OK"), 0);
        return false;
    }
    ++m_core.g.btUntitledCount;
    DocumentWindow *document = m_makeDocument(m_core, *this, nullptr);
    if (!document) {
        reportError(
            QStringLiteral("loading a new document"), UnspecifiedFile, qel::makeError(qel::ErrorNumber::OutOfMemory));
        return false;
    }
    const QString untitled = m_core.str(StringId::Untitled);
    const QString caption
        = m_core.g.btUntitledCount == 1 ? untitled : untitled + u' ' + QString::number(m_core.g.btUntitledCount);
    // titled before it shows, so that the frame's caption names it from the start
    document->setWindowTitle(caption);
    QMdiSubWindow *window = m_documents->addSubWindow(document);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // the window's own Close keeps Ctrl+F4 alone: Ctrl+W is File > Close, and a key both claim runs neither
    if (const QMenu *system = window->systemMenu()) {
        for (QAction *action : system->actions()) {
            if (action->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W)))
                action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
        }
    }
    // the frame's caption follows the document's caption and whether it is maximized
    connect(document, &QWidget::windowTitleChanged, this, &frmMain::updateFrameTitle);
    // the pointer over the document ends the bars' hover frames; a double-click there ends the elastic table mode
    connect(document, &DocumentWindow::pointerMoved, this, &frmMain::hideHoverFrames);
    connect(document, &DocumentWindow::elasticTableEnded, this, [this] { m_commands->table.endElasticTable(); });
    // the bars leave a closed document for the next active one, or show that none is left
    connect(document, &QObject::destroyed, this, &frmMain::followActiveDocument, Qt::QueuedConnection);
    connect(window, &QMdiSubWindow::windowStateChanged, this, &frmMain::updateFrameTitle);
    // restored, the window keeps the size its load gave it; it opens maximized
    window->resize(window->sizeHint());
    window->showMaximized();
    m_documents->setActiveSubWindow(window);
    document->SetStrFileName(caption);
    m_commands->view.checkViewMode(document->btViewMode());
    followActiveDocument();
    // what the user types next goes into the new document; when a dialog holds the activation (File > Open), the
    // frame gives the focus to this text, not to the one clicked last, once it has the activation back
    document->rtfText->setFocus();
    return true;
}

bool frmMain::mnuFileSave_Click()
{
    return m_commands->files.mnuFileSave_Click();
}

bool frmMain::mnuFileSaveAs_Click()
{
    return m_commands->files.mnuFileSaveAs_Click();
}

void frmMain::openInNewWindow(const QString &path)
{
    m_commands->files.openInNewWindow(path);
}

bool frmMain::pctStatusVisible() const
{
    return !m_statusLine->isHidden();
}

void frmMain::setLblSimple(const QString &caption)
{
    m_statusLine->setLblSimple(caption);
}

QString frmMain::lblSimple() const
{
    return m_statusLine->lblSimple();
}

void frmMain::setLblStatus(int index, const QString &caption)
{
    m_statusLine->setLblStatus(index, caption);
}

void frmMain::showProgress(const QString &caption)
{
    m_statusLine->showProgress(caption);
}

void frmMain::endProgress()
{
    m_statusLine->endProgress();
}

QString frmMain::lblStatus(int index) const
{
    return m_statusLine->lblStatus(index);
}

void frmMain::startTmrTimer()
{
    m_statusLine->startTmrTimer();
}

// ---- DocumentHost ----

void frmMain::saveDocument(DocumentWindow &document, SaveAs saveAs, SaveEnded ended)
{
    // the document asked for, whether it is the active one or not
    m_commands->files.save(document, saveAs, std::move(ended));
}

int frmMain::barsHeight() const
{
    const auto shownHeight = [](const QWidget *bar) { return bar && !bar->isHidden() ? bar->height() : 0; };
    return shownHeight(m_toolBar) + shownHeight(m_formatBar);
}

int frmMain::statusWrites() const
{
    return m_statusLine->statusWrites();
}

bool frmMain::liveWordCount() const
{
    return m_modes->liveWordCount();
}

bool frmMain::elasticTable() const
{
    return m_modes->elasticTable();
}

bool frmMain::ownsShortcut(const QKeySequence &keys) const
{
    const QList<QAction *> actions = findChildren<QAction *>();
    return std::any_of(actions.begin(), actions.end(), [&keys](const QAction *action) {
        const QList<QKeySequence> shortcuts = action->shortcuts();
        return shortcuts.contains(keys);
    });
}

void frmMain::takeKey(QKeyEvent &key)
{
    QCoreApplication::sendEvent(this, &key);
}

void frmMain::CheckBoxFormat(int index, bool check)
{
    m_formatBar->CheckBoxFormat(index, check);
}

void frmMain::ChangeFont(int lngFontIndex)
{
    m_formatBar->quickFont().ChangeFont(lngFontIndex);
}

void frmMain::findPrevious()
{
    m_commands->find.cmdFindPrev_Click();
}

void frmMain::closeAllDocuments()
{
    m_commands->files.mnuFileCloseAll_Click();
}

void frmMain::restartLiveWordCount()
{
    m_statusLine->restartLiveWordCount();
}

void frmMain::countWordsIfLive()
{
    m_statusLine->countWordsIfLive();
}

void frmMain::hideHoverFrames(bool format)
{
    m_toolBar->hideFrame();
    if (format)
        m_formatBar->hideFrame();
}

void frmMain::popupRightClick(const QPoint &globalPosition)
{
    if (QMenu *menu = m_menus->menu(QStringLiteral("mnuRightClick")))
        menu->popup(globalPosition);
}

// ---- start-up ----

void frmMain::showFrame()
{
    show();
    // typing at once goes into the document
    if (DocumentWindow *document = ActiveForm())
        document->rtfText->setFocus();
}

void frmMain::Form_Load()
{
    m_core.showSplash(this);

    bool endLoad = false;
    startupKeys(&endLoad);
    if (endLoad)
        return;

    LocalizeControls(this, m_core.strings());
    m_menus->SetShortcutCaptions();
    m_toolBar->LayoutIcons(true, 0);
    m_formatBar->LayoutIcons(true, 0);
    LoadNewDoc();
    if (DocumentWindow *document = ActiveForm())
        document->rtfText_SelChange();

    m_prefsStage = true;
    qel::Status preferences = m_commands->recent.BuildRecentMenu();
    if (!preferences)
        preferences = applyWorkspace();
    if (preferences) {
        reportLoadFailure(*preferences);
        showBars();
        setWindowState(Qt::WindowMaximized);
    }
    m_prefsStage = false;

    DoToolbars(false);
    m_symbolBar->LayoutSymbolBar(SymbolFirstLeft);
    m_statusLine->placeBackground(screenWidthTwips());
    setLblSimple(m_core.str(StringId::GettingFontsStatus));
    m_core.setSplashText(QStringLiteral("Getting fonts..."));
    m_formatBar->quickFont().fillFontList(plainFamilyNames(QFontDatabase::families()));
    openCommandLine();
    m_formatBar->quickFont().applyQuickFontDefaults();
    m_core.g.btCustomColors.fill(0);
    setLblSimple(QString());
    setLblStatus(0, m_core.str(StringId::Ready));
    unsetCursor();
    if (const qel::Status failure = applyWordCountDelay())
        reportLoadFailure(*failure);
    m_core.WriteLog(QStringLiteral("MainWindowLoad"));
    m_core.closeSplash();
}

void frmMain::startupKeys(bool *endLoad)
{
    *endLoad = false;
    if (!m_core.IsKeyDown(qel::VirtualKeys::VK_CONTROL))
        return;
    if (m_core.IsKeyDown(qel::VirtualKeys::VK_SHIFT)) {
        const int answer = m_core.ShowMsgBox(QStringLiteral("Advanced Startup Options"), QString(), MsgStyle::Question,
            QStringLiteral("&Debug Mode"), QStringLiteral("Riched&20"), QStringLiteral("NP &Bypass"), 1);
        if (answer == 1) {
            m_core.g.bBypassNetworkPrinters = true;
        } else if (answer == 2) {
            m_core.g.bRichEdit20 = true;
        } else if (answer == 3) {
            m_core.g.bLoggingEnabled = true;
            m_core.prefs().set(QStringLiteral("DebugErrorTrap"), QStringLiteral("1"));
        }
        return;
    }
    const int answer = m_core.ShowMsgBox(QStringLiteral("Do you want to reset the preferences file?"),
        QStringLiteral("If you choose Reset, the preferences you set will be lost."), MsgStyle::Exclamation,
        QStringLiteral("Show &Prefs"), QString::number(StringId::Cancel), QStringLiteral("&Reset"), 1);
    if (answer == 1) {
        m_core.prefs().ResetPrefs();
    } else if (answer == 3) {
        // captions come from the table whatever happens, so the menus never show bare numbers
        LocalizeControls(this, m_core.strings());
        if (showPreferences)
            showPreferences();
        setWindowState(Qt::WindowMinimized);
        m_core.closeSplash();
        *endLoad = true;
    }
}

qel::Status frmMain::applyWorkspace()
{
    const auto saveWorkspace = prefNumber(m_core.prefs().get(QStringLiteral("SaveWorkspace"), QStringLiteral("0")));
    if (!saveWorkspace)
        return qel::makeError(qel::ErrorNumber::TypeMismatch);
    if (*saveWorkspace != 1)
        return std::nullopt;
    const auto shown = [this](const char *key) {
        return m_core.prefs().get(QString::fromLatin1(key), QStringLiteral("1")) == QLatin1String("1");
    };
    m_toolBar->setVisible(shown("ShowToolbar"));
    m_formatBar->setVisible(shown("ShowFormatBar"));
    m_symbolBar->setVisible(shown("ShowSymbolBar"));
    m_statusLine->setVisible(shown("ShowStatusBar"));
    const auto state = prefNumber(m_core.prefs().get(QStringLiteral("WindowState"), QStringLiteral("2")));
    if (!state)
        return qel::makeError(qel::ErrorNumber::TypeMismatch);
    switch (qel::vbRound(*state)) {
    case WindowStateNormal:
        setWindowState(Qt::WindowNoState);
        break;
    case WindowStateMinimized:
        setWindowState(Qt::WindowMinimized);
        break;
    case WindowStateMaximized:
        setWindowState(Qt::WindowMaximized);
        break;
    default:
        return qel::makeError(qel::ErrorNumber::InvalidPropertyValue);
    }
    return std::nullopt;
}

void frmMain::showBars()
{
    m_toolBar->show();
    m_formatBar->show();
    m_symbolBar->show();
    m_statusLine->show();
}

void frmMain::openCommandLine()
{
    const QString path = commandLineDocument(m_arguments);
    if (path.isEmpty())
        return;
    int type = DocumentType::RichText;
    m_commands->files.OpenFile(path, true, type, true);
}

qel::Status frmMain::applyWordCountDelay()
{
    const auto interval = wordCountInterval(m_core.prefs().get(QStringLiteral("WordCountDelay")));
    if (!interval)
        return qel::makeError(qel::ErrorNumber::InvalidPropertyValue);
    m_statusLine->setLiveWordCountInterval(*interval);
    return std::nullopt;
}

void frmMain::reportLoadFailure(const qel::VbError &error)
{
    m_core.closeSplash();
    m_core.WriteLog(QStringLiteral("MainWindowLoad (") + QString::number(error.number) + u')');
    if (m_prefsStage) {
        m_core.ShowMsgBox(QStringLiteral("An error occurred while loading preferences file."),
            QStringLiteral("The preferences file is invalid. If this causes problems, restart "
                           "Penwhistle. If problems still occur, reset the preferences file by "
                           "choosing Reset in the Preferences dialog."),
            MsgStyle::Error, QString(), QString(), QStringLiteral("&OK"), 0);
    }
    reportError(QStringLiteral("loading"), UnspecifiedFile, error);
}

// ---- shutdown ----

void frmMain::closeEvent(QCloseEvent *event)
{
    // a close asked for again while this one asks about a document (the window manager's, Alt+F4) is this one: its
    // answers decide, and the frame is never closed (nor its window taken down) around a document still open
    if (m_closing) {
        event->ignore();
        return;
    }
    m_closing = true;
    QPointer<QWindow> window = windowHandle();
    if (window)
        window->installEventFilter(this);
    const auto closed = qScopeGuard([this, window] {
        m_closing = false;
        if (window)
            window->removeEventFilter(this);
    });
    // each document asks about its changes; the first one kept open stops the whole close
    const QList<QMdiSubWindow *> windows = m_documents->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *window : windows) {
        if (!window->close()) {
            // a window whose close waits for its save: the program ends once it has closed
            auto *document = qobject_cast<DocumentWindow *>(window->widget());
            if (document && document->closeWaitsForSave())
                m_commands->files.goOnWhenClosed(*document, [this] { close(); });
            event->ignore();
            return;
        }
    }
    const QList<QWidget *> owned = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : owned) {
        if (child->isWindow() && child->isVisible())
            child->close();
    }
    m_core.closeSplash();
    saveWorkspace();
    m_core.prefs().SavePrefs();
    m_core.WriteLog(QStringLiteral("Penwhistle exit"));
    event->accept();
}

void frmMain::saveWorkspace()
{
    const auto saveWorkspace = prefNumber(m_core.prefs().get(QStringLiteral("SaveWorkspace"), QStringLiteral("0")));
    if (!saveWorkspace || *saveWorkspace != 1)
        return;
    const auto flag = [](const QWidget *bar) { return bar->isHidden() ? QStringLiteral("0") : QStringLiteral("1"); };
    m_core.prefs().set(QStringLiteral("ShowToolbar"), flag(m_toolBar));
    m_core.prefs().set(QStringLiteral("ShowFormatBar"), flag(m_formatBar));
    m_core.prefs().set(QStringLiteral("ShowSymbolBar"), flag(m_symbolBar));
    m_core.prefs().set(QStringLiteral("ShowStatusBar"), flag(m_statusLine));
    const Qt::WindowStates state = windowState();
    const int stored = state.testFlag(Qt::WindowMinimized)
        ? WindowStateMinimized
        : (state.testFlag(Qt::WindowMaximized) ? WindowStateMaximized : WindowStateNormal);
    m_core.prefs().set(QStringLiteral("WindowState"), QString::number(stored));
}

int frmMain::screenWidthTwips() const
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    return qel::pixelsToTwips(screen ? screen->geometry().width() : width());
}

// ---- icon sets ----

void frmMain::DoToolbars(bool)
{
    PrefsStore &prefs = m_core.prefs();
    const QString iconDir = prefs.get(QStringLiteral("IconDir"), QString::fromLatin1(DefaultIconSet));
    // the program's own pictures come back only with a new start
    if (iconDir == QLatin1String(DefaultIconSet))
        return;
    const QString iconExt = prefs.get(QStringLiteral("IconExt"), QStringLiteral("gif"));
    const int failure = loadIconSet(qel::AppPaths::programPath(u'/' + iconDir), iconExt, {m_toolBar, m_formatBar});
    m_core.WriteLog(QStringLiteral("tbicons (") + QString::number(failure) + u')');
}

// ---- the frame's own events ----

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    m_statusLine->setFrameWidth(width());
    m_symbolBar->fitTo(qel::pixelsToTwips(width()));
}

void frmMain::keyPressEvent(QKeyEvent *event)
{
    // a shortcut whose item a menu left greyed (or whose submenu is greyed) still runs its command, which tells the
    // user when it cannot act
    if (m_menus->runShortcut(event->keyCombination())) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    // Qt takes a close of the window for done while the frame's close is under way, and would take the window down
    if (m_closing && watched == windowHandle() && event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    if (watched == m_documents->viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            LoadNewDoc();
            return true;
        }
        if (event->type() == QEvent::MouseMove && !m_modes->liveWordCount())
            setLblStatus(0, m_core.str(StringId::Ready));
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace penwhistle
