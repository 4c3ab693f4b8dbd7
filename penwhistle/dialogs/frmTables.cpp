/*
 * Inserts an empty table after the active document's selection. Each column's width is kept in
 * hundredths of an inch as item data of cboCell, one item per column: txtColumns rebuilds those
 * items, choosing an item shows its width in txtWidth, and editing txtWidth stores the width back
 * into the chosen item. OK checks the counts with tableRefusal, types a placeholder after the
 * selection and swaps it for the code from tableCode through the selection's RTF. m_rewriting
 * keeps the change handlers from reacting to text they set themselves.
 */
#include "penwhistle/dialogs/frmTables.h"

#include "penwhistle/core/FileHelpers.h"
#include "penwhistle/core/FrameServices.h"
#include "penwhistle/core/MessageBoxes.h"
#include "penwhistle/core/StringIds.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/dialogs/DialogNumbers.h"
#include "penwhistle/dialogs/DialogPlacement.h"
#include "penwhistle/document/DocumentWindow.h"
#include "platform/core/VbRound.h"
#include "platform/core/VirtualKeys.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/AccessibleControls.h"
#include "platform/ui/FormLayout.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace penwhistle {

namespace {

constexpr int TablesFormWidth = 3195;
constexpr int TablesFormHeight = 2760;
// Shared by the buttons and by the client size computed in createControls.
constexpr qel::TwipsRect TablesCancelPlace {870, 2153, 915, 315};
constexpr qel::TwipsRect TablesOKPlace {1935, 2153, 915, 315};
// a little room below the buttons
constexpr int TablesBottomMargin = 120;

// The highest count txtColumns_Change lets stand.
constexpr int MaxColumns = 63;
constexpr double MaxWidthInches = 128;
// txtRows_Change keeps the row count within -32768 to 32767.
constexpr int MaxRows = 32767;
// Added to every right edge; it equals the \trgaph90 that tableCode writes.
constexpr int CellGap = 90;
// 1440 twips per inch divided by 100.
constexpr double TwipsPerHundredth = 14.4;
constexpr double ColumnStep = 1;
// Up and Down step the width box by a quarter inch and the count boxes by 1.
constexpr double WidthStep = 0.25;
// String id of the status text shown while the table is built.
constexpr int CreatingTable = 1204;

const QString Placeholder = QStringLiteral("\\tr");
// the placeholder as the selection's RTF writes it: its backslash escaped
const QString EscapedPlaceholder = QStringLiteral("\\\\tr");
const QString LineBreak = QStringLiteral("\r\n");

bool isDigitOrBackspace(const QString &typed)
{
    for (const QChar c : typed) {
        // Only ASCII digits pass; digits from other scripts are refused.
        if (!(c.isDigit() && c.unicode() < 128) && c != u'\b')
            return false;
    }
    return true;
}

} // namespace

// Example: widths {150, 0, 200} and rows 2: the 0 takes 150, and the running sums give edges 150,
// 300, 500, written as \cellx2250, \cellx4410 and \cellx7290 (150 × 14.4 = 2160 plus 90, and so
// on), followed by three \cell and two \row. widths is a copy, so the caller's list stays as it
// was.
QString tableCode(std::vector<int> widths, int rows)
{
    const int columns = static_cast<int>(widths.size());
    // a column without a width takes the first column's; then the widths become right edges
    for (int k = 1; k < columns; ++k) {
        if (widths[k] == 0)
            widths[k] = widths[0];
        widths[k] += widths[k - 1];
    }
    QString edges;
    // With one column no edge is written, so that column's width has no effect on the code.
    if (columns > 1) {
        for (const int right : widths)
            edges += QStringLiteral("\\cellx") + QString::number(qel::vbRound(right * TwipsPerHundredth) + CellGap)
                + QStringLiteral("\\pard\\intbl");
    }
    // one cell end per column: a further one would add an empty line to the last cell of the first row
    QString cells = QStringLiteral("\\pard\\intbl") + QStringLiteral("\\cell").repeated(std::max(columns, 1));
    // Zero or fewer rows write no \row.
    if (rows > 0)
        cells += QStringLiteral("\\row").repeated(rows);
    return LineBreak + QStringLiteral("\\trowd\\trgaph90 ") + LineBreak + edges + LineBreak + cells;
}

std::optional<QString> tableRefusal(const std::vector<int> &widths, int rows)
{
    // Rows are checked before widths.
    if (rows < 1)
        return QStringLiteral("Please enter at least 1 row.");
    // A single column's width is not checked, matching tableCode, which does not use it.
    if (widths.size() > 1) {
        for (std::size_t k = 0; k < widths.size(); ++k) {
            // Example: {150, 0} passes, column 2 taking 150; {0, 150} is refused for column 1,
            // reported one-based.
            const int width = k > 0 && widths[k] == 0 ? widths[0] : widths[k];
            if (width <= 0)
                return QStringLiteral("Please give column %1 a width greater than 0 inches.").arg(k + 1);
        }
    }
    return std::nullopt;
}

frmTables::frmTables(modMain &core, FrameServices &frame, DocumentWindow &document, QWidget *owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_core(core)
    , m_frame(frame)
    , m_document(&document)
{
    setObjectName(QStringLiteral("frmTables"));
    createControls();
    connectHandlers();
    Form_Load();
}

frmTables *frmTables::showFor(modMain &core, FrameServices &frame)
{
    DocumentWindow *document = documentForDialog(core, frame);
    if (!document)
        return nullptr;
    auto *window = new frmTables(core, frame, *document, frame.frameWidget());
    showModal(window);
    return window;
}

void frmTables::createControls()
{
    setWindowTitle(QStringLiteral("Insert Table"));
    dressDialog(*this);
    // the stored height less the frame and caption would cut the buttons: the client grows to hold them
    setFixedSize(qel::clientTwips({TablesFormWidth, TablesFormHeight}, qel::FormBorder::FixedToolWindow,
        {TablesCancelPlace, TablesOKPlace}, TablesBottomMargin)
                     .toPixels());

    const auto label = [this](const char *name, const char *caption, int left, int top) {
        auto *made = new QLabel(QString::fromLatin1(caption), this);
        made->setObjectName(QString::fromLatin1(name));
        made->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        qel::placeTwips(made, {left, top, qel::pixelsToTwips(made->sizeHint().width()), 195});
        return made;
    };
    // Every box starts at "1" and has its keys filtered by eventFilter.
    const auto box = [this](const char *name, int top) {
        auto *made = new QLineEdit(QStringLiteral("1"), this);
        made->setObjectName(QString::fromLatin1(name));
        qel::placeTwips(made, {2070, top, 765, 315});
        made->installEventFilter(this);
        return made;
    };

    lblColumns = label("lblColumns", "Columns:", 1305, 323);
    txtColumns = box("txtColumns", 293);
    lblSelCell = label("lblSelCell", "Format Column:", 825, 713);
    cboCell = new QComboBox(this);
    cboCell->setObjectName(QStringLiteral("cboCell"));
    // Data 0 is the width in hundredths of an inch, so a new column starts at 0 inches.
    cboCell->addItem(QStringLiteral("1"), 0);
    qel::placeTwips(cboCell, {2070, 683, 765, 315});
    lblWidth = label("lblWidth", "Column Width (inches):", 300, 1088);
    txtWidth = box("txtWidth", 1058);
    lblRows = label("lblRows", "Rows:", 1515, 1448);
    txtRows = box("txtRows", 1418);
    // each box is read by its label's name
    qel::labelField(lblColumns, txtColumns);
    qel::labelField(lblSelCell, cboCell);
    qel::labelField(lblWidth, txtWidth);
    qel::labelField(lblRows, txtRows);

    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    qel::placeTwips(cmdCancel, TablesCancelPlace);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    qel::placeTwips(cmdOK, TablesOKPlace);
}

void frmTables::connectHandlers()
{
    connect(txtColumns, &QLineEdit::textChanged, this, &frmTables::txtColumns_Change);
    connect(txtWidth, &QLineEdit::textChanged, this, &frmTables::txtWidth_Change);
    connect(txtRows, &QLineEdit::textChanged, this, &frmTables::txtRows_Change);
    // fillColumns blocks this signal and runs cboCell_Click itself.
    connect(cboCell, &QComboBox::currentIndexChanged, this, &frmTables::cboCell_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmTables::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTables::cmdCancel_Click);
    // Esc closes through reject(), as Cancel does
}

void frmTables::Form_Load()
{
    cboCell->setCurrentIndex(0);
    // setCurrentIndex(0) on an index already 0 emits nothing, so the width is shown by calling the
    // handler directly.
    cboCell_Click();
    txtColumns->setCursorPosition(static_cast<int>(txtColumns->text().size()));
    txtColumns->setFocus();
}

std::vector<int> frmTables::widths() const
{
    std::vector<int> result;
    for (int i = 0; i < cboCell->count(); ++i)
        result.push_back(cboCell->itemData(i).toInt());
    return result;
}

// Setting equal text is skipped, which also ends the textChanged chain.
void frmTables::rewrite(QLineEdit *box, const QString &text)
{
    if (box->text() == text)
        return;
    // setText emits textChanged before returning, and the flag makes that call return early.
    m_rewriting = true;
    box->setText(text);
    box->setCursorPosition(static_cast<int>(text.size()));
    m_rewriting = false;
}

// Every width returns to 0, even when the count stays the same.
void frmTables::fillColumns(int count)
{
    // Without the blocker, clear, addItem and setCurrentIndex would each raise cboCell_Click.
    const QSignalBlocker quiet(cboCell);
    cboCell->clear();
    for (int column = 1; column <= count; ++column)
        cboCell->addItem(QString::number(column), 0);
    cboCell->setCurrentIndex(0);
    cboCell_Click();
}

void frmTables::txtColumns_Change()
{
    if (m_rewriting)
        return;
    const std::optional<double> typed = numberIn(txtColumns->text());
    // The inner clamp keeps the double in int range before rounding. Example: "99999" becomes 64
    // and then 63; "0" becomes 1; text numberIn cannot read becomes 1.
    const int count
        = typed ? std::clamp(qel::vbRound(std::clamp(*typed, 0.0, double(MaxColumns + 1))), 1, MaxColumns) : 1;
    rewrite(txtColumns, QString::number(count));
    fillColumns(count);
}

void frmTables::cboCell_Click()
{
    const int index = cboCell->currentIndex();
    if (index < 0)
        return;
    // Example: 150 is shown as 1.5 inches. The new text raises txtWidth_Change, which stores the
    // same 150 back.
    txtWidth->setText(generalNumber(cboCell->itemData(index).toInt() / 100.0));
}

void frmTables::txtWidth_Change()
{
    if (m_rewriting)
        return;
    std::optional<double> inches = numberIn(txtWidth->text());
    // Text that reads as no number becomes "0"; more than 128 inches becomes "128".
    if (!inches) {
        rewrite(txtWidth, QStringLiteral("0"));
        inches = 0;
    } else if (*inches > MaxWidthInches) {
        rewrite(txtWidth, generalNumber(MaxWidthInches));
        inches = MaxWidthInches;
    }
    const int index = cboCell->currentIndex();
    if (index >= 0)
        cboCell->setItemData(index, qel::vbRound(*inches * 100));
}

void frmTables::txtRows_Change()
{
    if (m_rewriting)
        return;
    const std::optional<double> typed = numberIn(txtRows->text());
    if (!typed) {
        rewrite(txtRows, QStringLiteral("0"));
        return;
    }
    // Fractions are floored: pasted "2.7" becomes "2". Counts below 1 remain and are refused by
    // tableRefusal.
    const double whole = std::min(std::floor(*typed), double(MaxRows));
    rewrite(txtRows, QString::number(static_cast<int>(std::max(whole, double(-MaxRows - 1)))));
}

bool frmTables::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (event->type() != QEvent::KeyPress || !box || (box != txtColumns && box != txtWidth && box != txtRows))
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Enter and Esc belong to the default and cancel buttons, Tab to the focus order
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape
        || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return false;
    // StepTextBox moves the number by the box's step and the key is eaten so the caret stays put.
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
        StepTextBox(
            box, key->key() == Qt::Key_Up ? qel::VirtualKeys::VK_UP : qel::VirtualKeys::VK_DOWN, box == txtWidth ? WidthStep : ColumnStep);
        return true;
    }
    if (box == txtWidth)
        return !numberIn(box->text()) && !key->text().isEmpty();
    // the count boxes take digits and Backspace only
    return !key->text().isEmpty() && !isDigitOrBackspace(key->text());
}

void frmTables::cmdOK_Click()
{
    qel::RichTextBox *rtf = m_document ? m_document->rtfText : nullptr;
    if (!rtf) {
        reject();
        return;
    }
    const std::vector<int> columns = widths();
    // Unreadable row text counts as 0, which tableRefusal refuses.
    const int rows = static_cast<int>(std::floor(numberIn(txtRows->text()).value_or(0)));
    if (const auto refusal = tableRefusal(columns, rows)) {
        // The dialog stays open after a refusal.
        m_core.ShowMsgBox(*refusal, QString(), MsgStyle::Exclamation, QString(), QString(), QStringLiteral("&OK"), 0);
        return;
    }
    if (rtf->caretInTable()) {
        // the box writes whole table rows back, so a table inside a cell would replace the row around it
        m_core.ShowMsgBox(QStringLiteral("A table cannot be inserted inside another table."),
            QStringLiteral("Move the caret out of the table first."), MsgStyle::Exclamation, QString(), QString(),
            QStringLiteral("&OK"), 0);
        return;
    }

    // Collapses the selection to its end and types a line break there, so the table begins on a
    // new line after the selected text.
    rtf->SetSelStart(rtf->SelStart() + rtf->SelLength());
    rtf->SetSelLength(0);
    rtf->SetSelText(LineBreak);
    m_frame.setLblSimple(m_core.str(CreatingTable));
    const QString code = tableCode(columns, rows);

    // a placeholder typed at the caret is swapped for the table code through the selection's RTF
    rtf->SetSelText(Placeholder);
    // Steps back over the placeholder just typed so that only it is selected.
    rtf->SetSelStart(rtf->SelStart() - static_cast<int>(Placeholder.size()));
    rtf->SetSelLength(static_cast<int>(Placeholder.size()));
    if (rtf->SelText() != Placeholder) {
        // the text here is protected: nothing was typed, so nothing is replaced
        m_frame.setLblSimple(QString());
        return;
    }
    QString selection = rtf->SelRTF();
    // Only the placeholder is selected, so its escaped form is the one occurrence replaced by the
    // table code.
    selection.replace(EscapedPlaceholder, code);
    rtf->SetSelRTF(selection);
    // The status text is cleared before the dialog closes.
    m_frame.setLblSimple(QString());
    accept();
}

void frmTables::cmdCancel_Click()
{
    reject();
}

} // namespace penwhistle
