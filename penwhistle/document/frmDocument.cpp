#include "penwhistle/document/frmDocument.h"

#include "penwhistle/core/DocumentHelpers.h"
#include "penwhistle/core/MessageBoxes.h"
#include "penwhistle/core/StringIds.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/document/DocumentHost.h"
#include "penwhistle/document/EmbeddedFiles.h"
#include "penwhistle/document/TypingAids.h"
#include "penwhistle/document/modPrint.h"
#include "platform/core/VirtualKeys.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/FormColours.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Menus.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

namespace penwhistle {

namespace {

constexpr int DefaultMargin = qel::TwipsPerInch; // an inch on every side
constexpr int ViewInset = 180;
constexpr int RulerHeight = 303;
constexpr int RulerLineTop = 288;
constexpr int CaptionTitleLength = 40;
// the height of a document window that is not maximized: the designed text box with the ruler above it
constexpr int DesignHeight = 4800;
// a rich-text file this large is read in steps, the window showing its first page at once and staying usable
constexpr qint64 StepLoadBytes = 1024 * 1024;
// a load that has run this long shows how far it has come in the status bar
constexpr qint64 LoadProgressDelayMs = 500;
// the last letters typed during an open or a long paste that the status line shows
constexpr qsizetype KeptTypingShown = 24;
constexpr int CopyingText = 1192;
constexpr int UndoingText = 1194;
const char *const RedoingText = "Redoing...";
const char *const UndoStoppedText = "Cancelled: the document is as it was";
constexpr int HoldEscToCancel = 1179;
const char *const CopyStoppedText = "Copy cancelled: the clipboard is as it was";
const char *const SaveStoppedText = "Save cancelled: the file is as it was.";

} // namespace

DocumentLayout layoutDocument(const DocumentLayoutInput &in)
{
    const bool print = in.viewMode == ViewMode::PrintView;
    // the room left of a text box that shows the whole printed line
    const int room = in.innerWidth - in.textWidth - in.boxChrome;
    const int left = print ? std::clamp(room, std::min(ViewInset, in.leftMargin), in.leftMargin) : ViewInset;
    const int top = print ? in.topMargin : ViewInset;
    const int rulerWidth = print ? in.textWidth : in.screenWidth;
    const int rulerHeight = in.rulerVisible ? in.rulerHeight : 0;
    DocumentLayout layout;
    layout.text
        = {left, top + rulerHeight, std::max(in.innerWidth - left, 0), std::max(in.innerHeight - rulerHeight - top, 0)};
    layout.ruler = {left - in.scrolled, 0, rulerWidth, rulerHeight};
    return layout;
}

frmDocument::frmDocument(modMain &core, DocumentHost &host, QWidget *parent)
    : DocumentWindow(parent)
    , m_core(core)
    , m_host(host)
{
    setObjectName(QStringLiteral("frmDocument"));
    setWindowTitle(QStringLiteral("Document"));
    qel::setOwnGround(this, Qt::white);
    createControls();
    Form_Load();
    // whoever shows the selection reads it from the window's first moment on
    publishNow();
}

void frmDocument::createControls()
{
    pctRuler = new RulerWidget(*this, this);
    pctRuler->setGeometry(qel::TwipsRect {45, 0, 8550, RulerHeight}.toPixels());
    lblNumber0 = pctRuler->lblNumber[0];
    imgTab0 = pctRuler->imgTab[0];
    imgLRindent = pctRuler->imgLRindent;
    txtdrag = new QLineEdit(this);
    txtdrag->setObjectName(QStringLiteral("txtdrag"));
    txtdrag->setToolTip(QStringLiteral("Drag"));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    txtdrag->setFont(tahoma);
    txtdrag->setGeometry(qel::TwipsRect {630, 2745, 1935, 765}.toPixels());
    txtdrag->hide();
    rtfText = new qel::RichTextBox(this);
    rtfText->setObjectName(QStringLiteral("rtfText"));
    rtfText->setGeometry(qel::TwipsRect {375, 615, 5640, 3705}.toPixels());
    rtfText->setFrameShape(QFrame::NoFrame);
    // the page is white and its text black on any desktop, as a document's own colours are chosen for paper
    QPalette page = rtfText->palette();
    page.setColor(QPalette::Base, Qt::white);
    page.setColor(QPalette::Text, Qt::black);
    rtfText->setPalette(page);
    pctRuler->followTextBox();
    // the ruler moves sideways with the text it measures
    connect(rtfText->horizontalScrollBar(), &QScrollBar::valueChanged, this, &frmDocument::Form_Resize);

    // contentsChange, not textChanged: a highlighter pass (link detection) is no edit of the document
    connect(&rtfText->richDocument(), &qel::RichDocument::contentChanged, this, [this](int, int removed, int added) {
        if (removed != 0 || added != 0)
            rtfText_Change();
    });
    connect(rtfText, &qel::RichTextBox::SelChange, this, &frmDocument::rtfText_SelChange);
    // a change of text or format (by key, menu, bar, dialog or undo) is told once the change is complete
    connect(&rtfText->richDocument(), &qel::RichDocument::contentChanged, this, &frmDocument::summaryMayHaveChanged);
    connect(rtfText, &QTextEdit::currentCharFormatChanged, this, &frmDocument::summaryMayHaveChanged);
    connect(rtfText, &qel::RichTextBox::loadProgress, this, &frmDocument::rtfText_LoadProgress);
    connect(rtfText, &qel::RichTextBox::loadFinished, this, &frmDocument::rtfText_LoadEnded);
    connect(rtfText, &qel::RichTextBox::loadStopped, this, &frmDocument::rtfText_LoadEnded);
    connect(rtfText, &qel::RichTextBox::keysHeld, this, &frmDocument::rtfText_KeysHeld);
    // what waited for the whole text runs once the open or the paste has ended, from the event loop
    connect(rtfText, &qel::RichTextBox::settled, this, &frmDocument::runWaitingForWhole, Qt::QueuedConnection);
    connect(rtfText, &qel::RichTextBox::pasteProgress, this, &frmDocument::rtfText_PasteProgress);
    connect(rtfText, &qel::RichTextBox::pasteEnded, this, &frmDocument::rtfText_PasteEnded);
    connect(rtfText, &qel::RichTextBox::copyProgress, this, &frmDocument::rtfText_CopyProgress);
    connect(rtfText, &qel::RichTextBox::copyEnded, this, &frmDocument::rtfText_CopyEnded);
    connect(rtfText, &qel::RichTextBox::saveProgress, this, &frmDocument::rtfText_SaveProgress);
    connect(rtfText, &qel::RichTextBox::saveEnded, this, &frmDocument::rtfText_SaveEnded);
    connect(rtfText, &qel::RichTextBox::undoProgress, this, &frmDocument::rtfText_UndoProgress);
    connect(rtfText, &qel::RichTextBox::undoEnded, this, &frmDocument::rtfText_UndoEnded);
    lblNotShown = new QLabel(this);
    lblNotShown->setObjectName(QStringLiteral("lblNotShown"));
    lblNotShown->setWordWrap(true);
    lblNotShown->setAutoFillBackground(true);
    lblNotShown->setFrameShape(QFrame::Box);
    lblNotShown->hide();
    connect(rtfText, &qel::RichTextBox::hiddenParagraphsChanged, this, &frmDocument::showHiddenParagraphs);
    connect(rtfText, &qel::RichTextBox::MouseDown, this, &frmDocument::rtfText_MouseDown);
    connect(rtfText, &qel::RichTextBox::MouseMove, this, &frmDocument::rtfText_MouseMove);
    connect(rtfText, &qel::RichTextBox::MouseUp, this, &frmDocument::rtfText_MouseUp);
    connect(rtfText, &qel::RichTextBox::DblClick, this, &frmDocument::rtfText_DblClick);
    // the frame's context menu stands in for the box's own
    rtfText->setContextMenuPolicy(Qt::NoContextMenu);
    rtfText->viewport()->setMouseTracking(true);
    m_typing = new TypingAids(m_core, m_host, *this, *rtfText);
    new EmbeddedFiles(m_core, m_host, *rtfText);
}

void frmDocument::Form_Load()
{
    setViewModeValue(m_core.g.btDefaultView);
    if (m_core.g.bAutoDetectURLs)
        EnableURLDetection();
    setMargins(DefaultMargin, DefaultMargin, DefaultMargin, DefaultMargin);
    applyViewWrapping();
    // the size the window takes when it is not maximized
    m_normalSize
        = QSize(qel::twipsToPixels(lTextWidth + lngLeftMargin() + lngRightMargin()), qel::twipsToPixels(DesignHeight));
    resize(m_normalSize);
    Form_Resize();
    m_core.WriteLog(QStringLiteral("ChildWindowLoad"));
}

void frmDocument::applyViewWrapping()
{
    switch (btViewMode()) {
    case ViewMode::PrintView: {
        std::int32_t textHeight = 0;
        // a failed match leaves the wrapping as it was; the window still opens
        static_cast<void>(MatchPrinter(m_core, *rtfText, lngLeftMargin(), lngRightMargin(), lngTopMargin(),
            lngBottomMargin(), lTextWidth, textHeight, paperTwips()));
        break;
    }
    case ViewMode::WordWrap:
        rtfText->setTargetDevice(qel::TargetDevice::Window);
        break;
    default:
        rtfText->setTargetDevice(qel::TargetDevice::NoWrap);
        break;
    }
}

void frmDocument::rtfText_Change()
{
    if (rtfText->isReadingFile() || bulkEditing())
        return;
    // the title shows the change until the file holds it, AutoSave's save in steps included
    markChanged();
    if (bAutoSave() && countAutoSaveChange()) {
        restartAutoSaveCount();
        // the save may show boxes, so it runs after the document's change signal has returned
        if (!m_savePending) {
            m_savePending = true;
            QTimer::singleShot(0, this, &frmDocument::autoSave);
        }
    }
}

void frmDocument::autoSave()
{
    m_savePending = false;
    // saved where it is: a document changed in the background does not come to the front to be saved
    m_host.saveDocument(*this, SaveAs::No, {});
}

void frmDocument::activate()
{
    auto *window = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (window && window->mdiArea())
        window->mdiArea()->setActiveSubWindow(window);
    rtfText->setFocus();
}

qel::Status frmDocument::LoadFile(const QString &path, int type)
{
    if (type != DocumentType::PlainText && QFileInfo(path).size() >= StepLoadBytes) {
        const qel::Status started = rtfText->startLoadFile(path, qel::RichFileType::Rtf);
        if (!started) {
            m_loadStart = m_core.now();
            m_fileMarginsPending = true;
        }
        return started;
    }
    const qel::Status loaded
        = rtfText->LoadFile(path, type == DocumentType::PlainText ? qel::RichFileType::Text : qel::RichFileType::Rtf);
    if (!loaded)
        takeFileMargins();
    return loaded;
}

void frmDocument::rtfText_LoadProgress(int percent)
{
    // The file's page comes with its head, which the first step reads: the text stands on that page from the first
    // step on, where it stays, rather than on the default one until the load ends.
    if (m_fileMarginsPending && rtfText->richDocument().pageSetup().known) {
        m_fileMarginsPending = false;
        takeFileMargins();
    }
    m_loadPercent = percent;
    if (!m_loadStart.isValid() || m_loadStart.msecsTo(m_core.now()) < LoadProgressDelayMs)
        return;
    showLoadProgress();
}

void frmDocument::showLoadProgress()
{
    // the progress holds the notice label until the text is whole, whatever else would show there meanwhile
    m_host.showProgress(progressText(StringId::OpeningDocument, m_loadPercent));
    m_loadShown = true;
}

QString frmDocument::progressText(int caption, int percent) const
{
    QString text = m_core.str(caption) + u' ' + QString::number(percent) + u'%';
    // the keys typed meanwhile are kept for the whole text, and the status line shows at once what they will type
    if (const int keys = rtfText->keysAheadCount(); keys > 0) {
        QString typed = rtfText->keysAheadText();
        if (typed.size() > KeptTypingShown)
            typed = u'\u2026' + typed.right(KeptTypingShown);
        if (!typed.isEmpty())
            text += QStringLiteral(" - typing kept: \"%1\"").arg(typed);
        else
            text += keys == 1 ? QStringLiteral(" - 1 key kept") : QStringLiteral(" - %1 keys kept").arg(keys);
    }
    const QString waiting = waitingForWhole();
    if (!waiting.isEmpty())
        text += QStringLiteral(" - then ") + waiting;
    return text;
}

void frmDocument::showWaitingForWhole()
{
    if (rtfText->isLoading())
        showLoadProgress();
    else if (m_pasteShown)
        rtfText_PasteProgress(m_pastePercent);
}

void frmDocument::rtfText_KeysHeld()
{
    // the keys wait for the text to come in: the status line says how far it has come and what they will type, and
    // the title shows the change they will make (Save is offered, and saves them); a Select All or a move kept alone
    // changes nothing
    if (rtfText->keysAheadChangeText())
        markChanged();
    showWaitingForWhole();
}

void frmDocument::rtfText_PasteProgress(int percent)
{
    m_pastePercent = percent;
    m_host.showProgress(progressText(StringId::Pasting, percent));
    m_pasteShown = true;
}

void frmDocument::rtfText_PasteEnded()
{
    rtfText_SelChange();
    if (std::exchange(m_pasteShown, false))
        m_host.endProgress();
    if (!m_host.liveWordCount())
        m_host.showStatus(m_core.str(StringId::Ready));
    m_host.countWordsIfLive();
}

bool frmDocument::escStopsJob(bool &shown)
{
    // an Esc that went down before the job stops nothing
    if (!std::exchange(shown, true)) {
        m_core.forgetHeldKeys();
        return false;
    }
    return m_core.KeyWentDown(qel::VirtualKeys::VK_ESCAPE);
}

void frmDocument::rtfText_CopyProgress(int percent)
{
    if (escStopsJob(m_copyShown)) {
        rtfText->stopCopy();
        return;
    }
    m_host.showProgress(progressText(CopyingText, percent) + m_core.str(HoldEscToCancel));
}

void frmDocument::rtfText_UndoProgress(bool undo, int percent)
{
    if (escStopsJob(m_undoShown))
        rtfText->stopUndo();
    const QString caption = undo ? m_core.str(UndoingText) : QString::fromLatin1(RedoingText);
    m_host.showProgress(caption + u' ' + QString::number(percent) + u'%' + m_core.str(HoldEscToCancel));
}

void frmDocument::rtfText_UndoEnded(bool done)
{
    if (std::exchange(m_undoShown, false))
        m_host.endProgress();
    m_host.showStatus(done ? m_core.str(StringId::Ready) : QString::fromLatin1(UndoStoppedText));
    if (done)
        m_host.countWordsIfLive();
}

void frmDocument::rtfText_CopyEnded(bool done)
{
    if (std::exchange(m_copyShown, false))
        m_host.endProgress();
    // a copy ended early says that the clipboard holds what it held
    m_host.showStatus(done ? m_core.str(StringId::Ready) : QString::fromLatin1(CopyStoppedText));
}

void frmDocument::rtfText_SaveProgress(int percent)
{
    if (escStopsJob(m_saveShown)) {
        rtfText->stopSave();
        return;
    }
    m_host.showProgress(progressText(StringId::Saving, percent) + m_core.str(HoldEscToCancel));
}

void frmDocument::rtfText_SaveEnded(const qel::SaveOutcome &outcome)
{
    if (std::exchange(m_saveShown, false))
        m_host.endProgress();
    if (outcome.stopped)
        m_host.showStatus(QString::fromLatin1(SaveStoppedText));
}

void frmDocument::rtfText_LoadEnded()
{
    m_fileMarginsPending = false;
    takeFileMargins();
    m_loadStart = QDateTime();
    m_loadPercent = 0;
    rtfText_SelChange();
    // the status bar ends as an open ends: with the live word count of the whole text where it is on, else Ready
    // where it showed the progress
    if (m_loadShown)
        m_host.endProgress();
    if (std::exchange(m_loadShown, false) && !m_host.liveWordCount())
        m_host.showStatus(m_core.str(StringId::Ready));
    m_host.countWordsIfLive();
}

QSize frmDocument::sizeHint() const
{
    // the window has no layout of its own; its load chose the size it has when not maximized
    return m_normalSize;
}

QString frmDocument::FileName() const
{
    return rtfText->FileName();
}

void frmDocument::bulkEditChanged()
{
    rtfText_Change();
}

void frmDocument::beginAccent(char16_t combiningMark)
{
    m_typing->beginAccent(combiningMark);
}

void frmDocument::closeEvent(QCloseEvent *event)
{
    if (Form_Unload())
        event->accept();
    else
        event->ignore();
}

bool frmDocument::Form_Unload()
{
    // a close asked for again while the save it asked for goes on waits for that save
    if (closeWaitsForSave())
        return false;
    if (bChanged()) {
        activate();
        const QString path = rtfText->FileName();
        int answer = 0;
        const bool readOnly = IsReadOnlyFile(path);
        if (readOnly) {
            answer = m_core.ShowMsgBox(m_core.str(StringId::ReadOnlyUnsaved), m_core.str(StringId::ReadOnlyExplain),
                MsgStyle::Exclamation, QString::number(StringId::DontSave), QString::number(StringId::Return),
                QString::number(StringId::SaveAs), ResultFirst);
        } else {
            QString title = windowTitle();
            title.remove(u'*');
            answer = m_core.ShowMsgBox(m_core.str(StringId::SaveChangesTo) + ShortenText(title, CaptionTitleLength)
                    + m_core.str(StringId::BeforeClosing),
                QString::number(StringId::ChangesWillBeLost), MsgStyle::Question, QString::number(StringId::DontSave),
                QString::number(StringId::Return), QString::number(StringId::Save), ResultFirst);
        }
        if (answer == ResultFirst) {
            // the window closes only once its file holds the document: at once when it was written at once, else
            // when its save in steps ends; a save ended early or refused keeps it open with its changes
            auto atOnce = std::make_shared<std::optional<SaveEnd>>();
            auto asking = std::make_shared<bool>(true);
            const QPointer<frmDocument> self(this);
            setCloseWaitsForSave(true);
            m_host.saveDocument(*this, readOnly ? SaveAs::Yes : SaveAs::No, [self, atOnce, asking](SaveEnd end) {
                if (*asking)
                    *atOnce = end;
                else if (self)
                    self->closeAfterSave(end == SaveEnd::Saved);
            });
            *asking = false;
            if (!atOnce->has_value())
                return false;
            setCloseWaitsForSave(false);
            if (**atOnce != SaveEnd::Saved)
                return false;
        } else if (answer != ResultThird) {
            // "&Return", and a box closed without a button
            return false;
        }
    }
    std::uint8_t mode = 1;
    m_core.Pref(mode, QStringLiteral("DefaultView"), QString::number(btViewMode()));
    m_host.showStatus(m_core.str(StringId::Ready));
    return true;
}

void frmDocument::closeAfterSave(bool saved)
{
    setCloseWaitsForSave(false);
    bool closed = false;
    if (saved) {
        QWidget *window = qobject_cast<QMdiSubWindow *>(parentWidget());
        closed = (window ? window : this)->close();
    }
    emit closeWaitEnded(closed);
}

void frmDocument::resizeEvent(QResizeEvent *event)
{
    DocumentWindow::resizeEvent(event);
    Form_Resize();
}

void frmDocument::Form_Resize()
{
    DocumentLayoutInput in;
    in.viewMode = btViewMode();
    in.leftMargin = lngLeftMargin();
    in.topMargin = lngTopMargin();
    in.textWidth = lTextWidth;
    in.rulerVisible = !pctRuler->isHidden();
    in.rulerHeight = RulerHeight;
    in.innerWidth = qel::pixelsToTwips(width());
    in.innerHeight = qel::pixelsToTwips(height());
    const QScreen *screen = QGuiApplication::primaryScreen();
    in.screenWidth = screen ? qel::pixelsToTwips(screen->geometry().width()) : in.innerWidth;
    in.boxChrome = qel::pixelsToTwips(
        2 * rtfText->frameWidth() + rtfText->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rtfText));
    in.scrolled = qel::pixelsToTwips(rtfText->horizontalScrollBar()->value());
    m_layout = layoutDocument(in);
    rtfText->setGeometry(m_layout.text.toPixels());
    if (in.rulerVisible)
        pctRuler->setGeometry(m_layout.ruler.toPixels());
    // the notice of paragraphs not shown stands over the text's foot
    const QRect text = rtfText->geometry();
    const int noticeHeight = lblNotShown->heightForWidth(text.width());
    lblNotShown->setGeometry(text.left(), text.bottom() + 1 - noticeHeight, text.width(), noticeHeight);
}

void frmDocument::showHiddenParagraphs(int hidden)
{
    lblNotShown->setVisible(hidden > 0);
    if (hidden == 0)
        return;
    lblNotShown->setText(QStringLiteral(" This document is too long to show whole: its last %1 paragraphs are kept "
                                        "and saved with it, but not shown, and the text shown ends above them.")
                             .arg(hidden));
    Form_Resize();
    lblNotShown->raise();
}

void frmDocument::paintEvent(QPaintEvent *event)
{
    DocumentWindow::paintEvent(event);
    if (pctRuler->isHidden())
        return;
    QPainter painter(this);
    painter.setPen(QColor(128, 128, 128));
    const int y = qel::twipsToPixels(RulerLineTop);
    painter.drawLine(0, y, width(), y);
}

qel::Status frmDocument::setViewMode(std::uint8_t mode)
{
    pctRuler->update();
    if (mode == ViewMode::PrintView) {
        std::int32_t lineWidth = 0;
        std::int32_t pageHeight = 0;
        if (const qel::Status failed = MatchPrinter(m_core, *rtfText, lngLeftMargin(), lngRightMargin(), lngTopMargin(),
                lngBottomMargin(), lineWidth, pageHeight, paperTwips()))
            return failed;
    } else {
        rtfText->setTargetDevice(mode == ViewMode::WordWrap ? qel::TargetDevice::Window : qel::TargetDevice::NoWrap);
    }
    setViewModeValue(mode);
    pctRuler->update();
    if (const qel::Status failed = UpdatePrint())
        return failed;
    rtfText_SelChange();
    return std::nullopt;
}

bool frmDocument::rulerShown() const
{
    return !pctRuler->isHidden();
}

void frmDocument::setRulerShown(bool shown)
{
    pctRuler->setVisible(shown);
    pctRuler->resize(pctRuler->width(), shown ? qel::twipsToPixels(RulerHeight) : 0);
    // a failed re-layout leaves the text where it was; the ruler has already changed
    static_cast<void>(UpdatePrint());
}

int frmDocument::rulerHeight() const
{
    return rulerShown() ? pctRuler->height() : 0;
}

void frmDocument::refreshRulerUnits()
{
    bOnce = false;
    pctRuler->update();
    pctRuler->pctRuler_Paint();
}

qel::Status frmDocument::UpdatePrint()
{
    rtfText_SelChange();
    update();
    if (btViewMode() == ViewMode::PrintView) {
        std::int32_t textHeight = 0;
        if (const qel::Status failed = MatchPrinter(m_core, *rtfText, lngLeftMargin(), lngRightMargin(), lngTopMargin(),
                lngBottomMargin(), lTextWidth, textHeight, paperTwips()))
            return failed;
    } else {
        applyViewWrapping();
    }
    Form_Resize();
    return std::nullopt;
}

} // namespace penwhistle
