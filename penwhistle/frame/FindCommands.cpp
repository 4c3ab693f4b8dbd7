#include "penwhistle/frame/FindCommands.h"

#include "penwhistle/core/DocumentHelpers.h"
#include "penwhistle/core/MessageBoxes.h"
#include "penwhistle/core/StringIds.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/document/DocumentWindow.h"
#include "penwhistle/frame/BulkEdit.h"
#include "penwhistle/frame/DocumentArea.h"
#include "penwhistle/frame/FindReplacePanel.h"
#include "penwhistle/frame/FrameMenus.h"
#include "penwhistle/frame/FrameModes.h"
#include "penwhistle/frame/FrameRules.h"
#include "penwhistle/frame/StatusLine.h"
#include "platform/richtext/EditSteps.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/SearchSteps.h"
#include "platform/richtext/TextSearch.h"
#include "platform/shell/KeyState.h"
#include "platform/ui/Menus.h"
#include "platform/ui/MessageBoxService.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

namespace penwhistle {

namespace {

constexpr int NotFound = 1176;
constexpr int Replacing = 1178;
constexpr int HoldEscToCancel = 1179;
constexpr int NoneReplaced = 1180;
const char *const CancelledText = "Cancelled";
const char *const SearchingText = "Searching...";
constexpr int ReplaceCaption = 1390;
constexpr int UndoReplaceQuestion = 1375;
constexpr int UndoReplaceWarning = 1376;
constexpr int ReplaceWithNothing = 1386;
constexpr int WithNothing = 1387;
constexpr int EmptyReplaceBox = 1389;
constexpr int QuickReplaceQuestion = 1391;
constexpr int QuickReplaceWarning = 1392;
constexpr int UseCaption = 1393;
constexpr int ReplaceFontSlot = 3; // the QuickFont "R"
constexpr int ResultCancel = 1;
const QString LeftQuote = QStringLiteral("\u201C");
const QString RightQuote = QStringLiteral("\u201D");

QString inBrackets(int count)
{
    return u'(' + QString::number(count) + u')';
}

} // namespace

WrapAroundPause::WrapAroundPause(QCheckBox &box)
    : m_box(&box)
    , m_checked(box.isChecked())
    , m_enabled(box.isEnabled())
{
    box.setChecked(false);
    box.setEnabled(false);
}

WrapAroundPause::~WrapAroundPause()
{
    if (!m_box)
        return;
    m_box->setEnabled(m_enabled);
    m_box->setChecked(m_checked);
}

// A Replace All under way: the document's bulk edit and the paused Wrap Around last as long as it runs, and the
// notice follows its progress.
struct FindCommands::ReplaceAllRun
{
    ReplaceAllRun(modMain &core, FrameServices &frame, DocumentWindow &window, const QString &notice, QCheckBox &wrap)
        : document(&window)
        , bulk(core, frame, window, notice)
        , pause(wrap)
    {
    }
    ~ReplaceAllRun()
    {
        QObject::disconnect(progress);
        QObject::disconnect(closing);
    }
    ReplaceAllRun(const ReplaceAllRun &) = delete;
    ReplaceAllRun &operator=(const ReplaceAllRun &) = delete;

    QPointer<DocumentWindow> document;
    BulkEdit bulk;
    WrapAroundPause pause;
    QMetaObject::Connection progress;
    QMetaObject::Connection closing;
};

// A Find Next under way: its search, and the document it searches.
struct FindCommands::FindNextRun
{
    FindNextRun(DocumentWindow &window, std::vector<qel::SearchPass> passes, std::function<bool()> stop)
        : document(&window)
        , search(new qel::SearchSteps(window.rtfText->richDocument(), std::move(passes), std::move(stop)))
    {
    }
    ~FindNextRun()
    {
        // a search that ends tells so from inside its own step: it goes once that is over, and runs no further step
        QObject::disconnect(search, nullptr, nullptr, nullptr);
        QObject::disconnect(closing);
        search->stop();
        search->deleteLater();
    }
    FindNextRun(const FindNextRun &) = delete;
    FindNextRun &operator=(const FindNextRun &) = delete;

    QPointer<DocumentWindow> document;
    qel::SearchSteps *search;
    bool counting = false;
    QMetaObject::Connection closing;
};

FindCommands::FindCommands(const FrameContext &frame, FindReplacePanel &panel)
    : pctFindReplace(panel)
    , txtFind(panel.txtFind)
    , txtReplace(panel.txtReplace)
    , m_frame(frame)
{
    connectHandlers();
}

FindCommands::~FindCommands() = default;

void FindCommands::connectHandlers()
{
    FindReplacePanel &panel = pctFindReplace;
    connect(panel.cmdFindNext, &QPushButton::clicked, this, &FindCommands::cmdFindNext_Click);
    connect(panel.cmdFindPrev, &QPushButton::clicked, this, &FindCommands::cmdFindPrev_Click);
    connect(panel.cmdReplace, &QPushButton::clicked, this, &FindCommands::cmdReplace_Click);
    connect(panel.cmdReplaceAll, &QPushButton::clicked, this, &FindCommands::cmdReplaceAll_Click);
    connect(panel.cmdSimpleReplace, &QPushButton::clicked, this, &FindCommands::cmdSimpleReplace_Click);
    connect(panel.cmdSpecial, &QPushButton::clicked, this, &FindCommands::cmdSpecial_Click);
    // a box changed by code counts as a click, as the option flags must always follow the boxes
    for (int i = 0; i < FindOption::Count; ++i)
        connect(panel.chkOptions[i], &QCheckBox::toggled, this, [this, i] { chkOptions_Click(i); });
    connect(txtFind, &QLineEdit::textChanged, this, &FindCommands::txtFind_Change);
    connect(txtReplace, &QLineEdit::textChanged, this, &FindCommands::txtReplace_Change);
    connect(txtFind, &QLineEdit::returnPressed, this, &FindCommands::cmdFindNext_Click);
    connect(txtReplace, &QLineEdit::returnPressed, this, &FindCommands::cmdReplace_Click);
    connect(&panel, &FindReplacePanel::DblClick, this, &FindCommands::pctFindReplace_DblClick);
    txtFind->installEventFilter(this);
    txtReplace->installEventFilter(this);
}

bool FindCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtFind)
            txtFind_GotFocus();
        else if (watched == txtReplace)
            txtReplace_GotFocus();
    } else if (event->type() == QEvent::FocusOut && watched == txtFind) {
        txtFind_LostFocus();
    }
    return QObject::eventFilter(watched, event);
}

QCheckBox &FindCommands::wrapAroundBox() const
{
    return *pctFindReplace.chkOptions[FindOption::WrapAround];
}

// ---- searching ----

int FindCommands::SearchDocument(int start, int end, const QString &text, std::uint32_t flags)
{
    DocumentWindow *document = m_frame.documents.ActiveForm();
    if (!document)
        return -1;
    qel::RichTextBox &box = *document->rtfText;
    qel::TextMatch found = box.findMatch(text, start, end, flags);
    // the one retry over the whole document, in the same direction
    if (found.position < 0 && pctFindReplace.option(FindOption::WrapAround))
        found = box.findMatch(text, 0, -1, flags);
    if (found.position < 0) {
        pctFindReplace.lblFindReplace[0]->setText(m_frame.core.str(NotFound));
        return -1;
    }
    box.SetSelStart(found.position);
    box.SetSelLength(found.length);
    return found.position;
}

void FindCommands::RecountMatches()
{
    DocumentWindow *document = m_frame.documents.ActiveForm();
    if (!document || !(bOptionsChanged || document->bChangedSinceFind()))
        return;
    // the count takes neither Whole Word Only nor Case-sensitive into account
    const int count = CountMatches(*document->rtfText, txtFind->text());
    pctFindReplace.lblFindReplace[0]->setText(count != 0 ? inBrackets(count) : m_frame.core.str(NotFound));
    bOptionsChanged = false;
    document->matchesCounted();
}

void FindCommands::cmdFindNext_Click()
{
    DocumentWindow *document = m_frame.activeDocumentOrNotice();
    if (!document)
        return;
    const qel::RichTextBox &box = *document->rtfText;
    findNext(*document, box.SelStart() + box.SelLength(), txtFind->text(), lngFindFlags | qel::FindFlag::Down);
}

void FindCommands::findNext(DocumentWindow &document, int start, const QString &text, std::uint32_t flags)
{
    // a search under way gives way to the new one
    stopFindNext();
    // the count (RecountMatches) when it is due, then SearchDocument's search and its one retry from the top
    std::vector<qel::SearchPass> passes;
    const bool counting = bOptionsChanged || document.bChangedSinceFind();
    if (counting)
        passes.push_back({text, 0, -1, qel::FindFlag::Down, true});
    passes.push_back({text, start, -1, flags, false});
    if (pctFindReplace.option(FindOption::WrapAround))
        passes.push_back({text, 0, -1, flags, false});
    modMain &core = m_frame.core;
    // an Esc that went down before the search stops nothing
    core.forgetHeldKeys();
    m_findNext = std::make_unique<FindNextRun>(
        document, std::move(passes), [&core] { return core.KeyWentDown(qel::VirtualKeys::VK_ESCAPE); });
    m_findNext->counting = counting;
    if (m_searchStepMs >= 0)
        m_findNext->search->setStepMs(m_searchStepMs);
    connect(m_findNext->search, &qel::SearchSteps::progress, this, [this, &core](int percent) {
        m_frame.frame.setLblSimple(
            QString::fromLatin1(SearchingText) + u' ' + QString::number(percent) + u'%' + core.str(HoldEscToCancel));
    });
    connect(m_findNext->search, &qel::SearchSteps::finished, this, &FindCommands::findNextEnded);
    // a window closed while it is searched takes the search along
    m_findNext->closing = connect(&document, &QObject::destroyed, this, [this] { m_findNext.reset(); });
    m_findNext->search->start();
}

void FindCommands::findNextEnded(bool stopped)
{
    const std::unique_ptr<FindNextRun> run = std::move(m_findNext);
    m_frame.frame.setLblSimple(QString());
    DocumentWindow *document = run->document;
    if (!document)
        return;
    QLabel &label = *pctFindReplace.lblFindReplace[0];
    if (stopped) {
        label.setText(QString::fromLatin1(CancelledText));
        return;
    }
    // as RecountMatches and SearchDocument say it
    if (run->counting) {
        const int count = run->search->count().value_or(0);
        label.setText(count != 0 ? inBrackets(count) : m_frame.core.str(NotFound));
        bOptionsChanged = false;
        document->matchesCounted();
    }
    const qel::TextMatch found = run->search->match();
    if (found.position < 0) {
        label.setText(m_frame.core.str(NotFound));
        return;
    }
    qel::RichTextBox &box = *document->rtfText;
    box.SetSelStart(found.position);
    box.SetSelLength(found.length);
}

void FindCommands::stopFindNext()
{
    // quietly: what comes next says what it finds
    if (m_findNext) {
        m_findNext.reset();
        m_frame.frame.setLblSimple(QString());
    }
}

void FindCommands::cmdFindPrev_Click()
{
    stopFindNext();
    DocumentWindow *document = m_frame.documents.ActiveForm();
    if (!document)
        return;
    RecountMatches();
    // without the Down flag the search runs back from the caret to the start
    SearchDocument(document->rtfText->SelStart(), 0, txtFind->text(), lngFindFlags);
}

void FindCommands::chkOptions_Click(int Index)
{
    if (Index == FindOption::WholeWord || Index == FindOption::CaseSensitive) {
        const std::uint32_t bit = Index == FindOption::WholeWord ? qel::FindFlag::WholeWord : qel::FindFlag::MatchCase;
        lngFindFlags = pctFindReplace.option(Index) ? (lngFindFlags | bit) : (lngFindFlags & ~bit);
    }
    bOptionsChanged = true;
}

// ---- replacing ----

void FindCommands::setStatusWordCount()
{
    if (!m_frame.modes.liveWordCount())
        return;
    if (DocumentWindow *document = m_frame.documents.ActiveForm())
        m_frame.status.setLblStatus(0, m_frame.status.wordCountCaption(document->wordCount()));
}

void FindCommands::cmdReplace_Click()
{
    stopFindNext();
    DocumentWindow *document = m_frame.activeDocumentOrNotice();
    if (!document)
        return;
    qel::RichTextBox &box = *document->rtfText;
    // whatever the selection holds is replaced; the formatting of Replace All is not applied here
    if (box.SelLength() != 0)
        box.SetSelText(txtReplace->text());
    SearchDocument(box.SelStart() + box.SelLength(), -1, txtFind->text(), lngFindFlags | qel::FindFlag::Down);
    setStatusWordCount();
}

std::function<void()> FindCommands::replaceFontFor(bool bReplaceFont) const
{
    if (!bReplaceFont || !pctFindReplace.option(FindOption::ReplaceFormatting) || !changeFont)
        return {};
    return [this] { changeFont(ReplaceFontSlot); };
}

int FindCommands::ReplaceLoop(
    int start, int end, const QString &text, const QString &replacement, std::uint32_t flags, bool bReplaceFont)
{
    m_loopCancelled = false;
    DocumentWindow *document = m_frame.documents.ActiveForm();
    if (!document || document->bulkEditing() || document->rtfText->isEditingInSteps())
        return 0;
    modMain &core = m_frame.core;
    const qel::ReplaceResult result = document->rtfText->replaceMatches(
        text, replacement, start, end, flags, [&core] { return core.KeyWentDown(qel::VirtualKeys::VK_ESCAPE); },
        replaceFontFor(bReplaceFont));
    m_loopCancelled = result.stopped;
    // the search that found no further match says so
    if (!result.stopped)
        pctFindReplace.lblFindReplace[0]->setText(core.str(NotFound));
    return result.count;
}

void FindCommands::cmdReplaceAll_Click()
{
    stopFindNext();
    DocumentWindow *document = m_frame.activeDocumentOrNotice();
    if (!document)
        return;
    // one bulk edit of a document at a time: All clicked again while a Replace All runs starts nothing, and the undo
    // copy of the first stays
    if (document->bulkEditing() || m_replaceAll) {
        QApplication::beep();
        return;
    }
    modMain &core = m_frame.core;
    const QString find = txtFind->text();
    const QString replacement = txtReplace->text();
    if (replacement.isEmpty()) {
        const int answer
            = core.ShowMsgBox(core.str(ReplaceWithNothing) + LeftQuote + find + RightQuote + core.str(WithNothing),
                QString::number(EmptyReplaceBox), MsgStyle::Exclamation, QString(), QString::number(ReplaceCaption),
                QString::number(StringId::Cancel), 0);
        if (answer != ResultSecond)
            return;
    }
    // a document still opening (or taking a long paste) is replaced in whole once it is in, the status line saying
    // that the Replace All waits for it
    const QPointer<DocumentWindow> waiting(document);
    document->whenWhole(core.str(Replacing), [this, waiting, find, replacement, flags = lngFindFlags] {
        if (waiting && !waiting->bulkEditing() && !m_replaceAll)
            replaceAll(*waiting, find, replacement, flags);
    });
}

void FindCommands::replaceAll(
    DocumentWindow &window, const QString &find, const QString &replacement, std::uint32_t flags)
{
    DocumentWindow *document = &window;
    qel::RichTextBox &box = *document->rtfText;
    modMain &core = m_frame.core;
    // the run goes on in steps from the event loop, so that the window paints and ESC reaches the key state
    m_replaceAll = std::make_unique<ReplaceAllRun>(
        core, m_frame.frame, *document, core.str(Replacing) + core.str(HoldEscToCancel), wrapAroundBox());
    m_frame.status.setLblStatus(0, core.str(Replacing));
    m_replaceAll->progress
        = connect(&box.richDocument().editSteps(), &qel::EditSteps::progress, this, &FindCommands::replaceAllProgress);
    // a window closed while its Replace All runs takes the run along
    m_replaceAll->closing = connect(document, &QObject::destroyed, this, [this] { m_replaceAll.reset(); });
    box.SetSelStart(0);
    pctFindReplace.lblFindReplace[1]->clear();
    // the undo copy of Undo Last Replace
    document->keepReplaceUndo();
    m_loopCancelled = false;
    if (!box.startReplaceMatches(
            find, replacement, 0, -1, flags | qel::FindFlag::Down,
            [&core] { return core.KeyWentDown(qel::VirtualKeys::VK_ESCAPE); }, replaceFontFor(true),
            [this](qel::ReplaceResult result) { replaceAllEnded(result); }))
        m_replaceAll.reset();
}

void FindCommands::replaceAllProgress(int percent)
{
    modMain &core = m_frame.core;
    if (m_replaceAll && percent < 100)
        m_frame.frame.setLblSimple(
            core.str(Replacing) + u' ' + QString::number(percent) + u'%' + core.str(HoldEscToCancel));
}

void FindCommands::replaceAllEnded(const qel::ReplaceResult &result)
{
    modMain &core = m_frame.core;
    m_loopCancelled = result.stopped;
    // the search that found no further match says so
    if (!result.stopped)
        pctFindReplace.lblFindReplace[0]->setText(core.str(NotFound));
    // a Replace All stopped before its first replacement says so, rather than that nothing matched
    if (result.count == 0 && result.stopped)
        pctFindReplace.lblFindReplace[1]->setText(QString::fromLatin1(CancelledText));
    else
        pctFindReplace.lblFindReplace[1]->setText(
            result.count == 0 ? core.str(NoneReplaced) : inBrackets(result.count));
    const QPointer<DocumentWindow> document = m_replaceAll ? m_replaceAll->document : nullptr;
    m_replaceAll.reset();
    if (!document)
        return;
    // the edits the bulk edit itself made are none made after it
    document->forgetChangesSinceReplace();
    m_frame.status.setLblStatus(0, core.str(StringId::Ready));
    setStatusWordCount();
}

void FindCommands::mnuEditUndoReplace_Click()
{
    DocumentWindow *document = m_frame.documents.ActiveForm();
    // nothing is set back while a bulk edit of the document runs
    if (!document || !document->hasReplaceUndo() || document->bulkEditing() || document->rtfText->isEditingInSteps())
        return;
    if (document->bChangedSinceReplace()) {
        const int answer
            = m_frame.core.ShowMsgBox(QString::number(UndoReplaceQuestion), QString::number(UndoReplaceWarning),
                MsgStyle::Exclamation, QString(), QString::number(StringId::UndoCaption), QString::number(StringId::Cancel), 0);
        if (answer != ResultSecond)
            return;
        document->forgetChangesSinceReplace();
    }
    // the copy stays, so the command can be repeated; loading it is a change of its own
    document->undoLastReplace();
}

void FindCommands::cmdSimpleReplace_Click()
{
    DocumentWindow *document = m_frame.activeDocumentOrNotice();
    if (!document)
        return;
    const int answer
        = m_frame.core.ShowMsgBox(QString::number(QuickReplaceQuestion), QString::number(QuickReplaceWarning),
            MsgStyle::Exclamation, QString(), QString::number(UseCaption), QString::number(StringId::Cancel), 0);
    if (answer != ResultSecond)
        return;
    const QString find = qel::searchTextOf(txtFind->text());
    if (find.isEmpty())
        return;
    qel::RichTextBox &box = *document->rtfText;
    // exact comparison whatever the option boxes say; the document keeps no formatting
    QString text = box.Text();
    text.replace(find, qel::searchTextOf(txtReplace->text()), Qt::CaseSensitive);
    box.SetText(text);
}

// ---- the panel and the menu items ----

void FindCommands::mnuEditFindReplace_Click()
{
    QAction *item = m_frame.menus.menuItem(QStringLiteral("mnuEditFindReplace"));
    const bool show = item ? !item->isChecked() : pctFindReplace.isHidden();
    if (item)
        item->setChecked(show);
    pctFindReplace.setVisible(show);
    if (showFindButtonChecked)
        showFindButtonChecked(show);
    if (show) {
        txtFind->setFocus();
        if (DocumentWindow *document = m_frame.documents.ActiveForm(); document && document->rtfText->SelLength() > 0) {
            txtFind->setText(document->rtfText->SelText());
            txtFind->selectAll();
            txtFind->setFocus();
        }
    }
    m_frame.menus.setItemEnabled(QStringLiteral("mnuEditFindNext"), show);
    pctFindReplace.pctFindReplace_Paint();
}

void FindCommands::mnuEditIncrementalFind_Click()
{
    pctFindReplace.show();
    txtFind->setFocus();
    pctFindReplace.chkOptions[FindOption::Incremental]->setChecked(true);
}

void FindCommands::txtFind_Change()
{
    const QString text = txtFind->text();
    // the buttons follow the find text, with or without a document
    for (QPushButton *button : {pctFindReplace.cmdFindNext, pctFindReplace.cmdFindPrev, pctFindReplace.cmdReplace,
             pctFindReplace.cmdReplaceAll, pctFindReplace.cmdSimpleReplace})
        button->setEnabled(!text.isEmpty());
    DocumentWindow *document = m_frame.activeDocumentOrNotice();
    if (!document)
        return;
    // typing aids stay off while the user types a find text
    if (m_findHasFocus) {
        if (!m_symbolMaticBefore)
            m_symbolMaticBefore = m_frame.core.g.bSymbolMatic;
        m_frame.core.g.bSymbolMatic = false;
    }
    bOptionsChanged = true;
    stopFindNext();
    pctFindReplace.lblFindReplace[0]->clear();
    if (pctFindReplace.option(FindOption::Incremental)) {
        RecountMatches();
        const qel::RichTextBox &box = *document->rtfText;
        SearchDocument(box.SelStart() + box.SelLength(), -1, text, lngFindFlags | qel::FindFlag::Down);
    }
}

void FindCommands::txtReplace_Change()
{
    pctFindReplace.lblFindReplace[1]->clear();
}

void FindCommands::txtFind_GotFocus()
{
    m_findHasFocus = true;
    txtFind->setProperty("tag", QStringLiteral("."));
    txtReplace->setProperty("tag", QString());
}

void FindCommands::txtReplace_GotFocus()
{
    txtReplace->setProperty("tag", QStringLiteral("."));
    txtFind->setProperty("tag", QString());
}

void FindCommands::txtFind_LostFocus()
{
    m_findHasFocus = false;
    // the user's own setting comes back, unless it was switched on again meanwhile
    if (m_symbolMaticBefore && !m_frame.core.g.bSymbolMatic)
        m_frame.core.g.bSymbolMatic = *m_symbolMaticBefore;
    m_symbolMaticBefore.reset();
}

void FindCommands::cmdSpecial_Click()
{
    if (QMenu *special = m_frame.menus.menu(QStringLiteral("mnuFindRplcSpecial")))
        qel::popupUnder(special, pctFindReplace.cmdSpecial);
}

void FindCommands::mnuFindRplcSpecialChar_Click(int Index)
{
    // into the box that had the focus last, the replace box before either had it
    QLineEdit *target = txtFind->property("tag").toString() == QLatin1String(".") ? txtFind : txtReplace;
    target->insert(Index == 0 ? QStringLiteral("\t") : QStringLiteral("\r\n"));
}

void FindCommands::pctFindReplace_DblClick()
{
    DocumentWindow *document = m_frame.activeDocumentOrNotice();
    if (!document || !m_frame.core.services().systemBox)
        return;
    m_frame.core.services().systemBox->MsgBox(QString::number(CountWords(document->rtfText->Text())),
        qel::MsgButtons::OkOnly, qel::MsgIcon::None, frameTitle(std::nullopt));
}

} // namespace penwhistle
