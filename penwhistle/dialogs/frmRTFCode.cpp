/*
 * Shows the RTF code of a document, either the whole text or its selection, as editable plain
 * text, and can write the edited code back to the same range. Form_Load fills the box. Edits set
 * m_changed, and the title shows the caret position, the text length and the selection length.
 * Closing with changes asks whether to apply them; applying calls SetTextRTF or SetSelRTF
 * according to m_range.
 */
#include "penwhistle/dialogs/frmRTFCode.h"

#include "penwhistle/core/FrameServices.h"
#include "penwhistle/core/StringIds.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/dialogs/DialogPlacement.h"
#include "penwhistle/document/DocumentWindow.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/AccessibleControls.h"
#include "platform/ui/FormColours.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PasteSafe.h"
#include "platform/ui/PlainTextBoxes.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QPlainTextEdit>

namespace penwhistle {

namespace {

constexpr int RTFCodeFormWidth = 6135;
constexpr int RTFCodeFormHeight = 3645;
// The answers that ShowMsgBox returns for the Apply and Don't Apply buttons; any other answer
// cancels closing.
constexpr int ResultApply = 1;
constexpr int ResultDontApply = 3;

namespace RtfCodeString {
// String numbers for the three parts of the title; captionFor joins them with the numbers.
constexpr int Caption = 1201;
constexpr int Position = 1202;
constexpr int Selection = 1203;
} // namespace RtfCodeString

} // namespace

frmRTFCode::frmRTFCode(modMain &core, DocumentWindow &document, RtfCodeRange range, QWidget *owner)
    : QWidget(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , m_core(core)
    , m_document(&document)
    , m_range(range)
{
    setObjectName(QStringLiteral("frmRTFCode"));
    setWindowTitle(QStringLiteral("RTF Code"));
    qel::setOwnGround(this, Qt::white);

    txtRTF = new qel::PlainTextBox(this);
    txtRTF->setObjectName(QStringLiteral("txtRTF"));
    txtRTF->setAccessibleName(QStringLiteral("RTF code"));
    txtRTF->setFrameShape(QFrame::NoFrame);
    txtRTF->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(8.25);
    txtRTF->setFont(font);
    QPalette text = txtRTF->palette();
    // black on white, whatever the desktop's boxes are
    text.setColor(QPalette::Text, Qt::black);
    text.setColor(QPalette::Base, Qt::white);
    // the selection stays visible while the box has no focus
    text.setColor(QPalette::Inactive, QPalette::Highlight, text.color(QPalette::Active, QPalette::Highlight));
    text.setColor(
        QPalette::Inactive, QPalette::HighlightedText, text.color(QPalette::Active, QPalette::HighlightedText));
    txtRTF->setPalette(text);
    qel::resizeTwips(this, RTFCodeFormWidth, RTFCodeFormHeight);

    // Form_Load runs before textChanged is connected, so loading the code neither marks a change
    // nor rebuilds the title twice.
    Form_Load();
    connect(txtRTF, &QPlainTextEdit::textChanged, this, [this] {
        m_changed = true;
        UpdateCaption();
    });
    txtRTF->viewport()->installEventFilter(this);
    // a window of its own: a screen reader names it by its title
    qel::exposeAccessibleControl(this);
}

// Returns null when there is no document. Index 0 shows the whole text and any other index shows
// the selection. The range is recorded as "Whole" or "Sel" on the mnuViewRTF menu's action.
frmRTFCode *frmRTFCode::showFor(modMain &core, FrameServices &frame, int index)
{
    DocumentWindow *document = documentForDialog(core, frame);
    if (!document)
        return nullptr;
    const RtfCodeRange range = index == 0 ? RtfCodeRange::Whole : RtfCodeRange::Sel;
    if (QMenu *menu = qel::findMenu(frame.frameWidget(), QStringLiteral("mnuViewRTF")))
        menu->menuAction()->setData(range == RtfCodeRange::Whole ? QStringLiteral("Whole") : QStringLiteral("Sel"));
    auto *window = new frmRTFCode(core, *document, range, frame.frameWidget());
    showModal(window);
    return window;
}

// Example: position 5, length 120 and selected 0 give the caption text, the position text and
// "5/120". Selected 3 adds four spaces, the selection text and "3".
QString frmRTFCode::captionFor(modMain &core, int position, int length, int selected)
{
    QString caption = core.str(RtfCodeString::Caption) + core.str(RtfCodeString::Position) + QString::number(position)
        + u'/' + QString::number(length);
    if (selected > 0)
        caption += QStringLiteral("    ") + core.str(RtfCodeString::Selection) + QString::number(selected);
    return caption;
}

void frmRTFCode::Form_Load()
{
    const qel::RichTextBox *box = m_document ? m_document->rtfText : nullptr;
    QString code = box ? (m_range == RtfCodeRange::Whole ? box->TextRTF() : box->SelRTF()) : QString();
    // a line end is one position in the box, as everywhere in the program
    code.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    txtRTF->setPlainText(code);
    m_changed = false;
    UpdateCaption();
}

void frmRTFCode::UpdateCaption()
{
    // The length is counted on the text after line ends were reduced to "\n", so positions and
    // length agree.
    const auto [start, length] = qel::selectionOf(*txtRTF);
    setWindowTitle(captionFor(m_core, start, static_cast<int>(txtRTF->toPlainText().size()), length));
}

// The code goes back with "\n" line ends, replacing the whole document or its current selection.
void frmRTFCode::applyCode()
{
    if (!m_document || !m_document->rtfText)
        return;
    const QString code = txtRTF->toPlainText();
    if (m_range == RtfCodeRange::Whole)
        m_document->rtfText->SetTextRTF(code);
    else
        m_document->rtfText->SetSelRTF(code);
}

void frmRTFCode::closeEvent(QCloseEvent *event)
{
    // Unchanged code closes without asking.
    if (!m_changed) {
        event->accept();
        return;
    }
    const int answer = m_core.ShowMsgBox(
        QStringLiteral("You have made changes to the RTF code in this window. Do you want to apply the code in your "
                       "document?"),
        QStringLiteral("If you don\u2019t apply the code, the changes you made to it won\u2019t affect the document."),
        MsgStyle::Exclamation, QStringLiteral("Don\u2019t Apply"), m_core.str(StringId::Cancel),
        QStringLiteral("Apply"), 0);
    if (answer == ResultApply) {
        applyCode();
        event->accept();
    } else if (answer == ResultDontApply) {
        event->accept();
    } else {
        // Cancel, or a box closed without an answer, keeps the edited code
        event->ignore();
    }
}

void frmRTFCode::resizeEvent(QResizeEvent *event)
{
    // The code box fills the whole window.
    txtRTF->setGeometry(rect());
    QWidget::resizeEvent(event);
}

bool frmRTFCode::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtRTF->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // The base filter's result is passed on, so the box still receives the release.
        const bool handled = QWidget::eventFilter(watched, event);
        // the box places the caret on release; read it afterwards
        QMetaObject::invokeMethod(this, &frmRTFCode::UpdateCaption, Qt::QueuedConnection);
        return handled;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace penwhistle
