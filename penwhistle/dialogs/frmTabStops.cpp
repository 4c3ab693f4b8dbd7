/*
 * Shows and edits the tab stops of the selected paragraphs of the active document, in inches.
 * showFor reuses a window of this type found under the frame before making one, then places,
 * raises and fills it through Form_Activate, which also runs on each window activation. Set,
 * Remove and Clear change only the list and raise m_pending, which keeps Form_Activate from
 * overwriting the list from the selection; OK turns the entries into twips with tabStopTwips,
 * writes them to the active document's selection and clears the flag. Keys in the position box are
 * limited to digits and a period, and txtSet_Change turns text out of range into "0".
 */
#include "penwhistle/dialogs/frmTabStops.h"

#include "penwhistle/core/FrameServices.h"
#include "penwhistle/core/MessageBoxes.h"
#include "penwhistle/core/StringIds.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/dialogs/DialogNumbers.h"
#include "penwhistle/dialogs/DialogPlacement.h"
#include "penwhistle/dialogs/frmFormat.h"
#include "penwhistle/document/DocumentWindow.h"
#include "platform/core/Twips.h"
#include "platform/core/VbRound.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/FormLayout.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace penwhistle {

namespace {

constexpr int TabStopsFormWidth = 3000;
constexpr int TabStopsFormHeight = 2565;
constexpr int TabStopsDrop = 3760; // below the Paragraph window, which drops 1000
// Room for a position such as "12.25".
constexpr int PositionLength = 5;
constexpr int TwipsPerInch = qel::TwipsPerInch;
// the rich text box keeps at most 32 stops per paragraph, none beyond 22 inches
constexpr int FarthestStop = 31680;
// The 16-bit range that isTabPositionText accepts.
constexpr int ShortMin = -32768;
constexpr int ShortMax = 32767;

// No minus sign can be typed, so positions below 0 cannot be entered at the keyboard.
bool isPositionCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'.';
}

} // namespace

// Entries that numberIn cannot read are skipped. Example: {"1.5", "1.50", "30", "0"} gives 2160
// twice, 31680 (30 inches clamped to the farthest stop) and 0, which is dropped, so the result is
// {2160, 31680}.
std::vector<int> tabStopTwips(const QStringList &entries)
{
    std::vector<int> stops;
    for (const QString &entry : entries) {
        const std::optional<double> inches = numberIn(entry);
        if (!inches)
            continue;
        const int twips = qel::vbRound(std::clamp(*inches * TwipsPerInch, 0.0, double(FarthestStop)));
        if (twips > 0)
            stops.push_back(twips);
    }
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    return stops;
}

// nearbyint rounds in the current rounding mode, to nearest by default: "32767.4" passes and
// "40000" fails. The 22-inch limit is checked by cmdSet_Click, not here.
bool isTabPositionText(const QString &text)
{
    const std::optional<double> value = numberIn(text);
    if (!value)
        return false;
    const double whole = std::nearbyint(*value);
    return whole >= ShortMin && whole <= ShortMax;
}

frmTabStops::frmTabStops(modMain &core, FrameServices &frame, QWidget *owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_core(core)
    , m_frame(frame)
{
    setObjectName(QStringLiteral("frmTabStops"));
    // Non-modal, so the document can still be edited while the window stays open.
    setModal(false);
    createControls();
    connectHandlers();
}

frmTabStops *frmTabStops::showFor(modMain &core, FrameServices &frame)
{
    // Only checks that a document exists; the window itself reads the frame's active document each
    // time.
    if (!documentForDialog(core, frame))
        return nullptr;
    QWidget *owner = frame.frameWidget();
    auto *window = ownedWindow<frmTabStops>(owner);
    if (!window) {
        window = new frmTabStops(core, frame, owner);
        // Closing destroys the window, so the next showFor makes a fresh one with no pending
        // changes.
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    placeFloatingFormatWindow(window, frame, TabStopsDrop);
    qel::showOrRaise(window);
    window->activateWindow();
    // Fills the list at once, in addition to the fill event() runs on WindowActivate.
    window->Form_Activate();
    return window;
}

void frmTabStops::createControls()
{
    setWindowTitle(QStringLiteral("Tab Stops"));
    dressDialog(*this);
    setFixedSize(qel::twipsToPixels(TabStopsFormWidth), qel::twipsToPixels(TabStopsFormHeight));

    txtSet = new QLineEdit(this);
    txtSet->setObjectName(QStringLiteral("txtSet"));
    txtSet->setMaxLength(PositionLength);
    qel::placeTwips(txtSet, {263, 232, 1035, 315});
    // the box's only label is its unit: a screen reader says what it holds
    txtSet->setAccessibleName(QStringLiteral("Tab stop position"));

    lblInches = new QLabel(QStringLiteral("inches"), this);
    lblInches->setObjectName(QStringLiteral("lblInches"));
    lblInches->adjustSize();
    lblInches->move(qel::twipsToPixels(1403), qel::twipsToPixels(292));

    // None of these buttons takes Enter on focus, so OK, the default, is the only button Enter
    // reaches.
    const auto button = [this](const QString &name, const QString &caption, const qel::TwipsRect &place) {
        auto *made = new QPushButton(caption, this);
        made->setObjectName(name);
        made->setAutoDefault(false);
        qel::placeTwips(made, place);
        return made;
    };
    cmdSet = button(QStringLiteral("cmdSet"), QStringLiteral("&Set"), {2078, 217, 645, 315});
    lstList = new QListWidget(this);
    lstList->setObjectName(QStringLiteral("lstList"));
    qel::placeTwips(lstList, {263, 727, 1395, 1620});
    lstList->setAccessibleName(QStringLiteral("Tab stops"));
    cmdRemove = button(QStringLiteral("cmdRemove"), QStringLiteral("&Remove"), {1808, 712, 915, 300});
    cmdClear = button(QStringLiteral("cmdClear"), QStringLiteral("&Clear"), {1808, 1162, 915, 300});
    cmdOK = button(QStringLiteral("cmdOK"), QStringLiteral("OK"), {1883, 2032, 855, 300});
    cmdOK->setDefault(true);
}

void frmTabStops::connectHandlers()
{
    connect(txtSet, &QLineEdit::textChanged, this, &frmTabStops::txtSet_Change);
    txtSet->installEventFilter(this);
    connect(cmdSet, &QPushButton::clicked, this, &frmTabStops::cmdSet_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmTabStops::cmdRemove_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmTabStops::cmdClear_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmTabStops::cmdOK_Click);
}

bool frmTabStops::event(QEvent *event)
{
    // Each activation reads the current selection again, for example after the user moves the
    // caret in the document.
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(event);
}

bool frmTabStops::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != txtSet || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Enter in the box sets the typed position; OK stays for the button and Enter elsewhere
        cmdSet_Click();
        return true;
    }
    // The filter sees only key presses; text pasted into the box bypasses it and is checked by
    // txtSet_Change.
    const QString typed = key->text();
    if (typed.isEmpty())
        return false; // arrows, Delete and the like move and edit as usual
    for (const QChar c : typed) {
        if (c.category() == QChar::Other_Control)
            return false; // Backspace and the Ctrl shortcuts
        if (!isPositionCharacter(c))
            return true;
    }
    return false;
}

void frmTabStops::Form_Activate()
{
    if (m_pending)
        return; // the user's additions and removals stay until OK or the window closes
    // Cleared first, so a document without a rich text box or a mixed selection leaves an empty
    // list.
    lstList->clear();
    DocumentWindow *document = m_frame.ActiveForm();
    qel::RichTextBox *box = document ? document->rtfText : nullptr;
    if (!box)
        return;
    const std::optional<int> count = box->SelTabCount();
    if (!count)
        return; // the selected paragraphs have different stops
    for (int i = 0; i < *count; ++i) {
        const int twips = box->SelTabs(i);
        // A stop of 0 is skipped; 2160 twips becomes the entry for 1.5 inches.
        if (twips != 0)
            lstList->addItem(generalNumber(static_cast<double>(twips) / TwipsPerInch));
    }
}

void frmTabStops::txtSet_Change()
{
    const QString text = txtSet->text();
    // Setting the text below raises this handler again, and "0" passes the check, so the second
    // call ends there.
    if (text.isEmpty() || isTabPositionText(text))
        return;
    // Example: "99999" is above 32767 and becomes "0" with the caret after it.
    txtSet->setText(QStringLiteral("0"));
    txtSet->setCursorPosition(1);
}

QStringList frmTabStops::entries() const
{
    QStringList list;
    for (int i = 0; i < lstList->count(); ++i)
        list << lstList->item(i)->text();
    return list;
}

void frmTabStops::refuse(const QString &message, const QString &info)
{
    // The position is selected again after the message, ready for retyping.
    m_core.ShowMsgBox(message, info, MsgStyle::Exclamation, QString(), QString(), QStringLiteral("&OK"), 1);
    selectPosition();
}

void frmTabStops::cmdSet_Click()
{
    const QString text = txtSet->text();
    if (text.isEmpty())
        return;
    // Duplicates are found by exact text only: "1.5" and "1.50" can both be listed, and
    // tabStopTwips merges them on OK.
    if (entries().contains(text)) {
        selectPosition();
        return;
    }
    const std::optional<double> inches = numberIn(text);
    // Example: "22.5" is 32400 twips and refused; "22" is exactly 31680 and accepted.
    if (inches && *inches * TwipsPerInch > FarthestStop) {
        refuse(QStringLiteral("A tab stop cannot lie more than 22 inches from the margin."),
            QStringLiteral("Type a position from 0 to 22 inches."));
        return;
    }
    // Counts list entries, not distinct positions.
    if (lstList->count() >= qel::MaxTabStops) {
        refuse(QStringLiteral("A paragraph holds at most 32 tab stops."),
            QStringLiteral("Remove a stop from the list before setting another."));
        return;
    }
    lstList->addItem(text);
    m_pending = true;
    selectPosition();
}

void frmTabStops::selectPosition()
{
    // the next position typed replaces the one just set
    txtSet->setFocus();
    txtSet->selectAll();
}

void frmTabStops::cmdRemove_Click()
{
    QListWidgetItem *chosen = lstList->currentItem();
    // The current item must also be selected, so a current row left unselected is not removed.
    if (!chosen || !chosen->isSelected())
        return;
    // takeItem gives up the item, so it is deleted here.
    delete lstList->takeItem(lstList->row(chosen));
    m_pending = true;
}

void frmTabStops::cmdClear_Click()
{
    lstList->clear();
    m_pending = true;
}

void frmTabStops::cmdOK_Click()
{
    DocumentWindow *document = m_frame.ActiveForm();
    // The stops go to the document that is active when OK is pressed; with none, the list is
    // dropped but the flag is still cleared.
    if (qel::RichTextBox *box = document ? document->rtfText : nullptr)
        box->setSelTabStops(tabStopTwips(entries()));
    m_pending = false;
    accept();
}

} // namespace penwhistle
