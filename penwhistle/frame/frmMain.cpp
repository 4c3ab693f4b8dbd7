#include "penwhistle/frame/frmMain.h"

#include "penwhistle/core/FileHelpers.h"
#include "penwhistle/core/LocalizeControls.h"
#include "penwhistle/core/MessageBoxes.h"
#include "penwhistle/core/StringIds.h"
#include "platform/core/Twips.h"
#include "platform/core/VbRound.h"
#include "platform/core/VbText.h"
#include "platform/shell/KeyState.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Menus.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCollator>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace penwhistle {

namespace {

const QString FrameTitle = QStringLiteral("Penwhistle");
constexpr int NoticeInterval = 3000;
constexpr int DefaultWordCountInterval = 1000;
constexpr int MaxTimerInterval = 65535;
constexpr int SymbolCount = 40;
constexpr int SymbolFirstLeft = 45;
constexpr int SymbolWidth = 330;
constexpr int SymbolBarHeight = 555;
constexpr int SymbolMoveWidth = 270;
constexpr int StatusBarHeight = 255;
constexpr int StatusLabelGap = 300;
constexpr int PositionLabelMinLeft = 1740;
constexpr int SeparatorOffset = 150;
constexpr int StatusLabel0Left = 90;
constexpr int StatusLabelTop = 26;
constexpr int WindowStateNormal = 0;
constexpr int WindowStateMinimized = 1;
constexpr int WindowStateMaximized = 2;
constexpr int MaxOpenDocuments = 255;

const QString Unspecified = QStringLiteral("[unspecified]");

std::optional<double> numberOf(const QString &text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QLabel *statusLabel(const QString &name, const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    label->setFont(tahoma);
    label->adjustSize();
    return label;
}

} // namespace

const std::array<QuickFontSlot, 4> &quickFontDefaults()
{
    static const std::array<QuickFontSlot, 4> defaultSlots = {{
        {QStringLiteral("N"), QStringLiteral("Times New Roman"), 12, 0, false, false, false, false},
        {QStringLiteral("2"), QStringLiteral("Courier New"), 10, 0, false, false, false, false},
        {QStringLiteral("3"), QStringLiteral("Times New Roman"), 14, 0, true, true, false, false},
        {QStringLiteral("R"), QStringLiteral("Times New Roman"), 16, 0, true, false, false, false},
    }};
    return defaultSlots;
}

QString commandLineDocument(const QStringList &arguments)
{
    QString path = arguments.value(1);
    if (path.size() >= 2 && path.startsWith(u'"') && path.endsWith(u'"'))
        path = path.mid(1, path.size() - 2);
    return path;
}

std::optional<int> wordCountInterval(const QString &value)
{
    const int delay = qel::vbRound(qel::Val(value));
    if (delay == 0)
        return DefaultWordCountInterval;
    if (delay < 0 || delay > MaxTimerInterval)
        return std::nullopt;
    return delay;
}

QString SymbolChar(int slot)
{
    static const char16_t chars[SymbolCount] = {0x00D7, 0x00F7, 0x00BD, 0x00BC, 0x00BE, 0x00B1, 0x00B0, 0x20AC, 0x00A5,
        0x00A2, 0x00B2, 0x00B3, 0x00BF, 0x00A1, 0x0153, 0x00E0, 0x00E2, 0x00E1, 0x00E3, 0x00E4, 0x00E6, 0x00E7, 0x00E8,
        0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
        0x00F1, // the one small letter of Latin-1 the row would otherwise lack
        0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F9, 0x00FA, 0x00FB, 0x00FC};
    if (slot < 0 || slot >= SymbolCount)
        return QString();
    return QString(QChar(chars[slot]));
}

frmMain::frmMain(modMain &core, DocumentFactory makeDocument, QStringList arguments, QWidget *parent)
    : QMainWindow(parent)
    , m_core(core)
    , m_makeDocument(std::move(makeDocument))
    , m_arguments(std::move(arguments))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(FrameTitle);
    createControls();
    createMenus();
    connectHandlers();
    setWindowState(Qt::WindowMaximized);
}

frmMain::~frmMain()
{
    if (m_core.objMainForm() == this)
        m_core.setMainForm(nullptr);
}

void frmMain::createControls()
{
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    pctToolbar = new QWidget(central);
    pctToolbar->setObjectName(QStringLiteral("pctToolbar"));
    pctToolbar->setFixedHeight(qel::twipsToPixels(SymbolBarHeight));

    pctFormat = new QWidget(central);
    pctFormat->setObjectName(QStringLiteral("pctFormat"));
    pctFormat->setFixedHeight(qel::twipsToPixels(SymbolBarHeight));
    cboFontFace = new QComboBox(pctFormat);
    cboFontFace->setObjectName(QStringLiteral("cboFontFace"));
    cboFontFace->setEditable(true);
    cboFontFace->setEditText(QStringLiteral("Times New Roman"));
    cboFontFace->setToolTip(QStringLiteral("Font selector"));
    cboFontFace->setGeometry(3, 3, 180, 22);
    cboFontSize = new QComboBox(pctFormat);
    cboFontSize->setObjectName(QStringLiteral("cboFontSize"));
    cboFontSize->setEditable(true);
    cboFontSize->setToolTip(QStringLiteral("Size selector"));
    cboFontSize->addItems(
        {"08", "10", "12", "14", "16", "18", "20", "22", "24", "26", "30", "36", "42", "48", "54", "60", "66", "72"});
    cboFontSize->setGeometry(qel::twipsToPixels(3600), 3, qel::twipsToPixels(720), 22);

    mdiArea = new QMdiArea(central);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->viewport()->installEventFilter(this);
    mdiArea->viewport()->setMouseTracking(true);

    pctSymbols = new QWidget(central);
    pctSymbols->setObjectName(QStringLiteral("pctSymbols"));
    pctSymbols->setFixedHeight(qel::twipsToPixels(SymbolBarHeight));
    pctSymbols->setAutoFillBackground(true);
    QPalette grey = pctSymbols->palette();
    grey.setColor(QPalette::Window, QColor(0xCC, 0xCC, 0xCC));
    pctSymbols->setPalette(grey);
    for (int i = 0; i < 2; ++i) {
        lblSymbolMove[i] = new QLabel(i == 0 ? QStringLiteral("<") : QStringLiteral(">"), pctSymbols);
        lblSymbolMove[i]->setObjectName(qel::arrayName(QStringLiteral("lblSymbolMove"), i));
        lblSymbolMove[i]->setAlignment(Qt::AlignCenter);
        lblSymbolMove[i]->hide();
    }
    m_symbolMoveLeft = {9915, 10185};

    pctStatus = new QWidget(central);
    pctStatus->setObjectName(QStringLiteral("pctStatus"));
    pctStatus->setFixedHeight(qel::twipsToPixels(StatusBarHeight));
    pctStatus->setAutoFillBackground(true);
    lblStatusLabel[0] = statusLabel(QStringLiteral("lblStatus(0)"), QStringLiteral("Ready"), pctStatus);
    lblStatusLabel[0]->setProperty("tag", QString::number(StringId::Ready));
    lblStatusLabel[0]->move(qel::twipsToPixels(StatusLabel0Left), qel::twipsToPixels(StatusLabelTop));
    lblStatusLabel[1] = statusLabel(QStringLiteral("lblStatus(1)"), QStringLiteral("Ln 0  Pos 0  Sel 0"), pctStatus);
    lblStatusLabel[1]->move(qel::twipsToPixels(PositionLabelMinLeft), 2);
    lblSimpleLabel = statusLabel(QStringLiteral("lblSimple"), QString(), pctStatus);
    lblSimpleLabel->move(qel::twipsToPixels(4005), 2);
    lblSimpleLabel->hide();
    lnSeparator = new QFrame(pctStatus);
    lnSeparator->setObjectName(QStringLiteral("lnSeparator"));
    lnSeparator->setFrameShape(QFrame::VLine);
    lnSeparator->setGeometry(qel::twipsToPixels(1560), 0, 1, qel::twipsToPixels(StatusBarHeight));
    lnStatus = new QFrame(pctStatus);
    lnStatus->setObjectName(QStringLiteral("lnStatus"));
    lnStatus->setFrameShape(QFrame::HLine);
    lnStatus->setGeometry(0, 0, 1, 1);

    column->addWidget(pctToolbar);
    column->addWidget(pctFormat);
    column->addWidget(mdiArea, 1);
    column->addWidget(pctSymbols);
    column->addWidget(pctStatus);
    setCentralWidget(central);

    tmrTimer = new QTimer(this);
    tmrTimer->setObjectName(QStringLiteral("tmrTimer"));
    tmrTimer->setSingleShot(true);
    tmrTimer->setInterval(NoticeInterval);
    tmrLiveWC = new QTimer(this);
    tmrLiveWC->setObjectName(QStringLiteral("tmrLiveWC"));
    tmrLiveWC->setSingleShot(true);
    tmrLiveWC->setInterval(DefaultWordCountInterval);
    createEditingControls();
}

void frmMain::createMenus()
{
    mnuFile = qel::addSubMenu(this, QStringLiteral("mnuFile"), QStringLiteral("1000"));
    menuBar()->addMenu(mnuFile);
    createFileMenu();
    qel::addSeparator(mnuFile);
    QAction *mnuFileQuit = qel::addMenuItem(
        mnuFile, QStringLiteral("mnuFileQuit"), QStringLiteral("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(mnuFileQuit, &QAction::triggered, this, &frmMain::mnuFileQuit_Click);
    createTopMenus();
    // pop-up menus only; they never stand on the menu bar
    mnuRightClick = qel::addSubMenu(this, QStringLiteral("mnuRightClick"), QStringLiteral("RightClick"));
    mnuFindRplcSpecial = qel::addSubMenu(this, QStringLiteral("mnuFindRplcSpecial"), QString());
}

void frmMain::connectHandlers()
{
    connect(tmrTimer, &QTimer::timeout, this, &frmMain::tmrTimer_Timer);
    connect(tmrLiveWC, &QTimer::timeout, this, &frmMain::tmrLiveWC_Timer);
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &frmMain::updateFrameTitle);
}

void frmMain::updateFrameTitle()
{
    DocumentWindow *document = ActiveForm();
    const auto *window = document ? qobject_cast<QMdiSubWindow *>(document->parentWidget()) : nullptr;
    const QString title = window && window->isMaximized()
        ? FrameTitle + QStringLiteral(" - [") + document->windowTitle() + u']'
        : FrameTitle;
    if (windowTitle() != title)
        setWindowTitle(title);
}

void frmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // the document area rewrites the caption on occasions of its own; the caption always ends as the active
    // document says (the check in updateFrameTitle ends the round)
    if (event->type() == QEvent::WindowTitleChange && mdiArea)
        updateFrameTitle();
}

DocumentWindow *frmMain::ActiveForm() const
{
    QMdiSubWindow *window = mdiArea->currentSubWindow();
    if (window && window->isHidden())
        window = nullptr;
    if (!window) {
        // a closed window stays in the list until it is deleted
        const QList<QMdiSubWindow *> windows = mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = windows.rbegin(); it != windows.rend() && !window; ++it) {
            if (!(*it)->isHidden())
                window = *it;
        }
    }
    return window ? qobject_cast<DocumentWindow *>(window->widget()) : nullptr;
}

QList<DocumentWindow *> frmMain::documentWindows() const
{
    QList<DocumentWindow *> documents;
    for (QMdiSubWindow *window : mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (auto *document = qobject_cast<DocumentWindow *>(window->widget()); document && !window->isHidden())
            documents << document;
    }
    return documents;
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
    DocumentWindow *document = m_makeDocument(m_core, nullptr);
    if (!document) {
        m_core.HandleError(
            QStringLiteral("loading a new document"), Unspecified, qel::makeError(qel::ErrorNumber::OutOfMemory));
        return false;
    }
    const QString untitled = m_core.str(StringId::Untitled);
    const QString caption
        = m_core.g.btUntitledCount == 1 ? untitled : untitled + u' ' + QString::number(m_core.g.btUntitledCount);
    // titled before it shows, so that the frame's caption names it from the start
    document->setWindowTitle(caption);
    QMdiSubWindow *window = mdiArea->addSubWindow(document);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // the frame's caption follows the document's caption and whether it is maximized
    connect(document, &QWidget::windowTitleChanged, this, &frmMain::updateFrameTitle);
    connect(window, &QMdiSubWindow::windowStateChanged, this, &frmMain::updateFrameTitle);
    // restored, the window keeps the size its load gave it; it opens maximized
    window->resize(window->sizeHint());
    window->showMaximized();
    mdiArea->setActiveSubWindow(window);
    document->strFileName = caption;
    return true;
}

bool frmMain::pctStatusVisible() const
{
    return !pctStatus->isHidden();
}

void frmMain::setLblSimple(const QString &caption)
{
    lblSimpleLabel->setText(caption);
    const bool notice = !caption.isEmpty();
    if (notice) {
        lblSimpleLabel->setGeometry(
            lblStatusLabel[0]->x(), lblSimpleLabel->y(), width(), lblSimpleLabel->sizeHint().height());
    }
    lblSimpleLabel->setVisible(notice);
    lblStatusLabel[0]->setVisible(!notice);
    lblStatusLabel[1]->setVisible(!notice);
    lnSeparator->setVisible(!notice);
}

QString frmMain::lblSimple() const
{
    return lblSimpleLabel->text();
}

void frmMain::setLblStatus(int index, const QString &caption)
{
    if (index < 0 || index > 1)
        return;
    lblStatusLabel[index]->setText(caption);
    lblStatusLabel[index]->adjustSize();
    if (index == 0)
        arrangeStatusLabels();
}

void frmMain::arrangeStatusLabels()
{
    const int label0Right = qel::pixelsToTwips(lblStatusLabel[0]->x() + lblStatusLabel[0]->width());
    const int left = std::max(label0Right + StatusLabelGap, PositionLabelMinLeft);
    lblStatusLabel[1]->move(qel::twipsToPixels(left), lblStatusLabel[1]->y());
    lnSeparator->move(qel::twipsToPixels(left - SeparatorOffset), lnSeparator->y());
}

QString frmMain::lblStatus(int index) const
{
    return (index == 0 || index == 1) ? lblStatusLabel[index]->text() : QString();
}

void frmMain::startTmrTimer()
{
    tmrTimer->start();
}

int frmMain::liveWordCountInterval() const
{
    return tmrLiveWC->interval();
}

void frmMain::showFrame()
{
    show();
}

void frmMain::Form_Load()
{
    m_core.showSplash(this);

    bool endLoad = false;
    startupKeys(&endLoad);
    if (endLoad)
        return;

    LocalizeControls(this, m_core.strings());
    SetShortcutCaptions();
    LoadNewDoc();
    if (DocumentWindow *document = ActiveForm())
        document->rtfText_SelChange();

    m_prefsStage = true;
    if (const qel::Status failure = applyWorkspace()) {
        reportLoadFailure(*failure);
        pctToolbar->show();
        pctFormat->show();
        pctSymbols->show();
        pctStatus->show();
        setWindowState(Qt::WindowMaximized);
    }
    m_prefsStage = false;

    LayoutSymbolBar(SymbolFirstLeft);
    setLblSimple(m_core.str(StringId::GettingFontsStatus));
    m_core.setSplashText(QStringLiteral("Getting fonts..."));
    fillFontList();
    openCommandLine();
    applyQuickFontDefaults();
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
    if (!m_core.IsKeyDown(qel::VirtualKey::Control))
        return;
    if (m_core.IsKeyDown(qel::VirtualKey::Shift)) {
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
    const auto saveWorkspace = numberOf(m_core.prefs().get(QStringLiteral("SaveWorkspace"), QStringLiteral("0")));
    if (!saveWorkspace)
        return qel::makeError(qel::ErrorNumber::TypeMismatch);
    if (*saveWorkspace != 1)
        return std::nullopt;
    const auto shown = [this](const char *key) {
        return m_core.prefs().get(QString::fromLatin1(key), QStringLiteral("1")) == QLatin1String("1");
    };
    pctToolbar->setVisible(shown("ShowToolbar"));
    pctFormat->setVisible(shown("ShowFormatBar"));
    pctSymbols->setVisible(shown("ShowSymbolBar"));
    pctStatus->setVisible(shown("ShowStatusBar"));
    const auto state = numberOf(m_core.prefs().get(QStringLiteral("WindowState"), QStringLiteral("2")));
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

void frmMain::fillFontList()
{
    QStringList families = QFontDatabase::families();
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(families.begin(), families.end(),
        [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    const QString shown = cboFontFace->currentText();
    cboFontFace->clear();
    cboFontFace->addItems(families);
    cboFontFace->setEditText(shown);
}

void frmMain::openCommandLine()
{
    const QString path = commandLineDocument(m_arguments);
    if (path.isEmpty())
        return;
    int type = DocumentType::RichText;
    OpenFile(path, true, type, true);
}

void frmMain::applyQuickFontDefaults()
{
    cboFontSize->setCurrentIndex(2);
    m_quickFonts = quickFontDefaults();
}

qel::Status frmMain::applyWordCountDelay()
{
    const auto interval = wordCountInterval(m_core.prefs().get(QStringLiteral("WordCountDelay")));
    if (!interval)
        return qel::makeError(qel::ErrorNumber::InvalidPropertyValue);
    tmrLiveWC->setInterval(*interval);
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
    m_core.HandleError(QStringLiteral("loading"), Unspecified, error);
}

void frmMain::mnuFileQuit_Click()
{
    close();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // each document asks about its changes; the first one kept open stops the whole close
    const QList<QMdiSubWindow *> windows = mdiArea->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *window : windows) {
        if (!window->close()) {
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
    const auto saveWorkspace = numberOf(m_core.prefs().get(QStringLiteral("SaveWorkspace"), QStringLiteral("0")));
    if (!saveWorkspace || *saveWorkspace != 1)
        return;
    const auto flag = [](const QWidget *bar) { return bar->isHidden() ? QStringLiteral("0") : QStringLiteral("1"); };
    m_core.prefs().set(QStringLiteral("ShowToolbar"), flag(pctToolbar));
    m_core.prefs().set(QStringLiteral("ShowFormatBar"), flag(pctFormat));
    m_core.prefs().set(QStringLiteral("ShowSymbolBar"), flag(pctSymbols));
    m_core.prefs().set(QStringLiteral("ShowStatusBar"), flag(pctStatus));
    const Qt::WindowStates state = windowState();
    const int stored = state.testFlag(Qt::WindowMinimized)
        ? WindowStateMinimized
        : (state.testFlag(Qt::WindowMaximized) ? WindowStateMaximized : WindowStateNormal);
    m_core.prefs().set(QStringLiteral("WindowState"), QString::number(stored));
}

int frmMain::innerWidthTwips() const
{
    return qel::pixelsToTwips(width());
}

void frmMain::LayoutSymbolBar(int leftTwips)
{
    const int left = std::min(leftTwips, SymbolFirstLeft);
    if (lblSymbol.empty()) {
        for (int slot = 0; slot < SymbolCount; ++slot) {
            auto *label = new QLabel(u'\n' + SymbolChar(slot), pctSymbols);
            label->setObjectName(qel::arrayName(QStringLiteral("lblSymbol"), slot));
            label->setAlignment(Qt::AlignCenter);
            label->setTextFormat(Qt::PlainText);
            QFont tahoma(QStringLiteral("Tahoma"));
            tahoma.setPointSizeF(8.25);
            label->setFont(tahoma);
            label->show();
            lblSymbol.push_back(label);
        }
        for (QLabel *arrow : lblSymbolMove)
            arrow->raise();
    }
    m_symbolLeft.assign(SymbolCount, 0);
    for (int slot = 0; slot < SymbolCount; ++slot)
        m_symbolLeft[slot] = slot == 0 ? left : m_symbolLeft[slot - 1] + SymbolWidth;
    layoutSymbolRow();
}

void frmMain::layoutSymbolRow()
{
    for (int slot = 0; slot < static_cast<int>(lblSymbol.size()); ++slot)
        lblSymbol[slot]->setGeometry(qel::TwipsRect {m_symbolLeft[slot], 0, SymbolWidth, SymbolBarHeight}.toPixels());
    for (int i = 0; i < 2; ++i)
        lblSymbolMove[i]->setGeometry(qel::TwipsRect {m_symbolMoveLeft[i], 175, SymbolMoveWidth, 225}.toPixels());
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    lnStatus->setGeometry(0, 0, width(), 1);
    if (m_symbolLeft.empty())
        return;
    const int inner = innerWidthTwips();
    const int first = m_symbolLeft.front();
    const int last = m_symbolLeft.back();
    if (last - first + SymbolWidth < inner) {
        lblSymbolMove[0]->hide();
        lblSymbolMove[1]->hide();
        LayoutSymbolBar(SymbolFirstLeft);
        return;
    }
    m_symbolMoveLeft[1] = inner - SymbolMoveWidth;
    m_symbolMoveLeft[0] = m_symbolMoveLeft[1] - SymbolMoveWidth;
    lblSymbolMove[0]->show();
    lblSymbolMove[1]->show();
    if (last >= inner) {
        layoutSymbolRow();
        return;
    }
    LayoutSymbolBar(qel::vbRound(double(m_symbolMoveLeft[0]) - (last - first) - SymbolWidth));
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mdiArea->viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            LoadNewDoc();
            return true;
        }
        if (event->type() == QEvent::MouseMove && !m_core.g.bLiveWordCount)
            setLblStatus(0, m_core.str(StringId::Ready));
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace penwhistle
