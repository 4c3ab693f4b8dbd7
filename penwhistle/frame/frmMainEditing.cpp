// The frame's side of editing a document, as far as the document window calls it: format-bar checks, the font
// boxes, the QuickFonts, Find Previous, the live word count timer and the context menu.
#include "penwhistle/frame/frmMain.h"

#include "penwhistle/core/StringIds.h"
#include "platform/core/Twips.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Menus.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

namespace penwhistle {

namespace {

// Sixteen format-bar buttons; CheckBoxFormat and formatChecked ignore any index outside 0 to 15.
constexpr int FormatButtonCount = 16;
constexpr int FormatButtonWidth = 360; // twips per format-bar button, left of the first at FormatBarLeft
constexpr int FormatBarLeft = 5760;
// Width of the font preview in twips, converted to pixels each time the preview is given text.
constexpr int PreviewWidth = 1785;

} // namespace

// Builds the font preview, the find box and the two hover frames, all hidden at first; only the
// preview later shows itself, when it is given non-empty text.
void frmMain::createEditingControls()
{
    txtPreview = new QLineEdit(pctFormat);
    txtPreview->setObjectName(QStringLiteral("txtPreview"));
    txtPreview->setReadOnly(true);
    txtPreview->setFrame(false);
    // The preview covers the face box, inset 2 pixels from its top, left and bottom edges and 20
    // from its right.
    txtPreview->setGeometry(cboFontFace->geometry().adjusted(2, 2, -20, -2));
    txtPreview->hide();
    // Empty text leaves the preview as it was; otherwise it takes the font named by the active
    // selection (a default QFont when the box reports no single name), is widened to PreviewWidth
    // and shown.
    connect(txtPreview, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.isEmpty())
            return;
        if (DocumentWindow *document = ActiveForm()) {
            QFont look(document->rtfText->SelFontName().value_or(QString()));
            txtPreview->setFont(look);
        }
        txtPreview->resize(qel::twipsToPixels(PreviewWidth), txtPreview->height());
        txtPreview->show();
    });
    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->hide();
    shpDown = new QFrame(pctToolbar);
    shpDown->setObjectName(QStringLiteral("shpDown"));
    shpDown->setFrameShape(QFrame::Box);
    shpDown->hide();
    shpDownFormat = new QFrame(pctFormat);
    shpDownFormat->setObjectName(QStringLiteral("shpDownFormat"));
    shpDownFormat->setFrameShape(QFrame::Box);
    shpDownFormat->hide();
}

// Shows or hides the box around a format button, creating the box on first use. For index 2 the
// box's left edge is 5760 + 2 × 360 − 15 = 6465 twips, with top 15 and 345 twips square, so it
// sits 15 twips outside its button.
void frmMain::CheckBoxFormat(int index, bool check)
{
    if (index < 0 || index >= FormatButtonCount)
        return;
    // The reference lets a new box go straight into shpCheckFormat, so later calls find it there.
    QFrame *&shape = shpCheckFormat[index];
    if (!shape) {
        shape = new QFrame(pctFormat);
        shape->setObjectName(qel::arrayName(QStringLiteral("shpCheckFormat"), index + 1));
        shape->setFrameShape(QFrame::Box);
        shape->setGeometry(qel::TwipsRect {FormatBarLeft + index * FormatButtonWidth - 15, 15, 345, 345}.toPixels());
    }
    shape->setVisible(check);
}

// A button counts as checked only when its box exists and was not explicitly hidden; isHidden
// ignores whether the format bar itself is on screen.
bool frmMain::formatChecked(int index) const
{
    return index >= 0 && index < FormatButtonCount && shpCheckFormat[index] && !shpCheckFormat[index]->isHidden();
}

// Applies one QuickFont slot to the selection and to the font boxes. With no active document it
// shows the notice, and with an index outside m_quickFonts it reports a subscript error; in both
// cases nothing changes and lngQuickFontIndex keeps its old value.
void frmMain::ChangeFont(int lngFontIndex)
{
    DocumentWindow *document = ActiveForm();
    if (!document) {
        ShowNoWindowsNotice();
        return;
    }
    if (lngFontIndex < 0 || lngFontIndex >= int(m_quickFonts.size())) {
        m_core.HandleError(QStringLiteral("changing font"), QStringLiteral("[unspecified]"),
            qel::makeError(qel::ErrorNumber::SubscriptOutOfRange));
        return;
    }
    lngQuickFontIndex = lngFontIndex;
    const QuickFontSlot &slot = m_quickFonts[lngFontIndex];
    qel::RichTextBox &box = *document->rtfText;
    box.SetSelFontName(slot.fontName);
    box.SetSelFontSize(slot.size);
    box.SetSelColor(qel::OleColor(slot.colour));
    cboFontSize->setEditText(QString::number(slot.size));
    cboFontFace->setEditText(slot.fontName);
    box.SetSelBold(slot.bold);
    box.SetSelItalic(slot.italic);
    box.SetSelUnderline(slot.underline);
    box.SetSelStrikeThru(slot.strikethru);
    // The preview gets a leading space and reads the face back from the box, not from the slot.
    txtPreview->setText(QStringLiteral(" ") + box.SelFontName().value_or(QString()));
    // the style buttons follow the selection
    const std::pair<int, std::optional<bool>> styles[] = {
        {0, box.SelBold()}, {1, box.SelItalic()}, {2, box.SelUnderline()}, {4, box.SelStrikeThru()}};
    // Buttons 0, 1, 2 and 4 track bold, italic, underline and strikethrough; a style the box
    // reports no single value for leaves its button as it was.
    for (const auto &[index, value] : styles) {
        if (value)
            CheckBoxFormat(index, *value);
    }
}

// Searches back from the caret to position 0 and, on a match, selects it, so the next call starts
// from the match and finds the one before it. It does nothing with no document, empty find text or
// no match.
void frmMain::cmdFindPrev_Click()
{
    DocumentWindow *document = ActiveForm();
    const QString find = txtFind->text();
    if (!document || find.isEmpty())
        return;
    qel::RichTextBox &box = *document->rtfText;
    // without the Down flag the search runs back from the caret to the start
    const int found = box.findText(find, box.SelStart(), 0, lngFindFlags & ~qel::FindFlag::Down);
    if (found < 0)
        return;
    box.SetSelStart(found);
    box.SetSelLength(int(find.size()));
}

// Stopping before starting puts the next timeout a full interval after the latest call, so a burst
// of calls yields one timeout after they stop.
void frmMain::restartLiveWordCount()
{
    tmrLiveWC->stop();
    tmrLiveWC->start();
}

void frmMain::setFontBoxes(const QString &face, const QString &size, const QString &preview)
{
    cboFontFace->setEditText(face);
    cboFontSize->setEditText(size);
    setFontPreview(preview);
}

void frmMain::setFontPreview(const QString &preview)
{
    txtPreview->setText(preview);
}

// shpDown is always hidden; the format bar's frame is hidden only when format is true.
void frmMain::hideHoverFrames(bool format)
{
    shpDown->hide();
    if (format)
        shpDownFormat->hide();
}

void frmMain::popupRightClick(const QPoint &globalPosition)
{
    mnuRightClick->popup(globalPosition);
}

// Does nothing when no mnuTableElastic item exists.
void frmMain::setElasticTableChecked(bool checked)
{
    if (QAction *item = qel::findMenuItem(this, QStringLiteral("mnuTableElastic")))
        item->setChecked(checked);
}

} // namespace penwhistle
