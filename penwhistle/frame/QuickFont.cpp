/*
 * Builds and drives the QuickFont controls on the format bar: four slot labels, a font name box
 * with a read-only preview laid over its text, a size box, a drag spinner and a colour swatch.
 * Each entry of quickFontSlots holds a name, size, colour and styles. ChangeFont makes one slot
 * current (lngQuickFontIndex) and applies all of it to the active document's selection, while the
 * boxes, spinner and swatch write their changes into the current slot and the selection. follow
 * connects to a document's selection summary so the boxes show its font and size. One event filter
 * on the controls turns their mouse, drag and key events into the handler methods.
 */
#include "penwhistle/frame/QuickFont.h"

#include "penwhistle/core/ErrorReporter.h"
#include "penwhistle/core/FileHelpers.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/document/DocumentWindow.h"
#include "penwhistle/frame/DocumentArea.h"
#include "penwhistle/frame/FormatBar.h"
#include "penwhistle/frame/IconSet.h"
#include "penwhistle/frame/PickColor.h"
#include "penwhistle/frame/QuickFontRules.h"
#include "platform/core/Twips.h"
#include "platform/core/VbText.h"
#include "platform/core/VirtualKeys.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/AccessibleControls.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MouseEvents.h"

#include <QAccessibleActionInterface>
#include <QCollator>
#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>

namespace penwhistle {

namespace {

// Captions, tips and lefts are indexed by slot, 0 to SlotCount - 1.
const char *const SlotCaptions[] = {"N", "2", "3", "R"};
const char *const SlotTips[] = {"Normal Font", "Font 2", "Font 3", "Replace Font"};
constexpr int SlotLefts[] = {135, 450, 765, 1080};
constexpr int SlotTop = 120;
constexpr int SlotWidth = 285;
constexpr int SlotHeight = 255;
// A TwipsRect is left, top, width and height. A height of 0 here is replaced by BoxHeight where
// the box is placed.
constexpr qel::TwipsRect FontFacePlace {1425, 45, 2130, 0};
constexpr qel::TwipsRect PreviewPlace {1455, 75, 390, 270};
// txtPreview_Change widens the preview to this width, from the 390 it is created with.
constexpr int PreviewShownWidth = 1785;
constexpr qel::TwipsRect FontSizePlace {3600, 45, 720, 0};
constexpr qel::TwipsRect SpinnerPlace {4335, 105, 165, 165};
constexpr qel::TwipsRect SwatchFramePlace {4590, 90, 495, 225};
constexpr qel::TwipsRect SwatchPlace {4620, 120, 435, 165};
constexpr int BoxHeight = 315;
constexpr qel::OleColor CurrentSlotColour = 0x000000;
// a grey that reads on the bar's 0xBBBBBB (0x666666 read at 3.3 to 1)
constexpr qel::OleColor OtherSlotColour = 0x4A4A4A;
constexpr qel::OleColor SwatchFrameBorder = 0x808080;
constexpr qel::OleColor White = 0xFFFFFF;
// Index 2 of the size list below is "12".
constexpr int DefaultSizeIndex = 2; // "12"
constexpr int SlotCount = 4;
// The character code that cboFontFace_KeyPress acts on.
constexpr int Enter = 13;
// A swatch drag carries only this format with an empty payload. The slot labels accept a drop only
// when it is present.
constexpr auto SwatchMimeType = "application/x-penwhistle-quickfont-colour";

// A label paints its Window colour only with auto-fill on.
void fill(QWidget *widget, qel::OleColor colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, qel::toQColor(colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

// Being a child of the bar, the object is deleted with it. The controls are created on the bar
// straight away.
QuickFont::QuickFont(modMain &core, FrameServices &frame, const DocumentArea &documents, FormatBar &bar)
    : QObject(&bar)
    , m_core(core)
    , m_frame(frame)
    , m_documents(documents)
    , m_bar(bar)
{
    createControls(&bar);
}

void QuickFont::createControls(QWidget *bar)
{
    for (int i = 0; i < SlotCount; ++i) {
        QLabel *label = new QLabel(QString::fromLatin1(SlotCaptions[i]), bar);
        label->setObjectName(qel::arrayName(QStringLiteral("lblFont"), i));
        label->setAlignment(Qt::AlignCenter);
        label->setToolTip(QString::fromLatin1(SlotTips[i]));
        label->setGeometry(qel::TwipsRect {SlotLefts[i], SlotTop, SlotWidth, SlotHeight}.toPixels());
        label->setAcceptDrops(true);
        // Each label accepts drops and sends its events through eventFilter.
        label->installEventFilter(this);
        lblFont[i] = label;
    }

    cboFontFace = new QComboBox(bar);
    cboFontFace->setObjectName(QStringLiteral("cboFontFace"));
    cboFontFace->setEditable(true);
    // Names typed into the box are not added to its list.
    cboFontFace->setInsertPolicy(QComboBox::NoInsert);
    cboFontFace->setEditText(QStringLiteral("Times New Roman"));
    cboFontFace->setToolTip(QStringLiteral("Font selector"));
    qel::nameField(cboFontFace, QStringLiteral("Font"));
    cboFontFace->setGeometry(
        qel::TwipsRect {FontFacePlace.left, FontFacePlace.top, FontFacePlace.width, BoxHeight}.toPixels());
    cboFontFace->installEventFilter(this);
    // activated fires on a user's choice, not on setEditText, so showing a name here does not
    // write it to a slot.
    connect(cboFontFace, &QComboBox::activated, this, &QuickFont::cboFontFace_Click);

    // the preview lies over the name box's text, so the name shows in its own font until it is clicked
    txtPreview = new QLineEdit(bar);
    txtPreview->setObjectName(QStringLiteral("txtPreview"));
    txtPreview->setReadOnly(true);
    txtPreview->setFrame(false);
    txtPreview->setGeometry(PreviewPlace.toPixels());
    txtPreview->hide();
    txtPreview->installEventFilter(this);
    connect(txtPreview, &QLineEdit::textChanged, this, &QuickFont::txtPreview_Change);
    // a name typed into the box shows as it is typed, not under the preview of the font before
    connect(cboFontFace->lineEdit(), &QLineEdit::textEdited, txtPreview, &QWidget::hide);

    cboFontSize = new QComboBox(bar);
    cboFontSize->setObjectName(QStringLiteral("cboFontSize"));
    cboFontSize->setEditable(true);
    cboFontSize->setInsertPolicy(QComboBox::NoInsert);
    cboFontSize->setToolTip(QStringLiteral("Size selector"));
    qel::nameField(cboFontSize, QStringLiteral("Font size"));
    // The zero-padded "08" keeps the list's text order in step with the number order.
    cboFontSize->addItems(
        {"08", "10", "12", "14", "16", "18", "20", "22", "24", "26", "30", "36", "42", "48", "54", "60", "66", "72"});
    cboFontSize->setGeometry(
        qel::TwipsRect {FontSizePlace.left, FontSizePlace.top, FontSizePlace.width, BoxHeight}.toPixels());
    cboFontSize->installEventFilter(this);
    connect(cboFontSize, &QComboBox::activated, this, &QuickFont::cboFontSize_Click);

    imgSpinner = new QLabel(bar);
    imgSpinner->setObjectName(QStringLiteral("imgSpinner(0)"));
    imgSpinner->setPixmap(spinnerPicture());
    imgSpinner->setGeometry(SpinnerPlace.toPixels());
    imgSpinner->setCursor(Qt::SizeVerCursor);
    imgSpinner->setToolTip(QStringLiteral("Drag up or down to change font size"));
    imgSpinner->installEventFilter(this);

    shpColor = new QFrame(bar);
    shpColor->setObjectName(QStringLiteral("shpColor"));
    shpColor->setGeometry(SwatchFramePlace.toPixels());
    shpColor->setFrameShape(QFrame::Box);
    shpColor->setStyleSheet(QStringLiteral("QFrame#shpColor { background: %1; border: 1px solid %2; }")
                                .arg(qel::toQColor(White).name(), qel::toQColor(SwatchFrameBorder).name()));
    lblColor = new QLabel(bar);
    lblColor->setObjectName(QStringLiteral("lblColor"));
    lblColor->setGeometry(SwatchPlace.toPixels());
    lblColor->setToolTip(QStringLiteral("QuickFont Color"));
    lblColor->installEventFilter(this);
    // a screen reader presses the slots and the swatch as buttons and steps the size as with a spin box
    for (QLabel *label : lblFont)
        qel::makeAccessiblePressable(label);
    qel::makeAccessiblePressable(lblColor);
    qel::makeAccessiblePressable(imgSpinner, QAccessible::SpinBox,
        {{QAccessibleActionInterface::increaseAction(), {0.5, 0.25}},
            {QAccessibleActionInterface::decreaseAction(), {0.5, 0.75}}});
    // The swatch starts at colour 0, and slot 0 is marked without applying it, so no document is
    // needed at start.
    showSwatch(0);
    SelectQuickFont(0, false);
}

// Returns the active document, showing the no-windows notice when there is none.
DocumentWindow *QuickFont::documentOrNotice() const
{
    DocumentWindow *document = m_documents.ActiveForm();
    if (!document)
        m_frame.showNoWindowsNotice();
    return document;
}

void QuickFont::focusDocument() const
{
    if (DocumentWindow *document = m_documents.ActiveForm())
        document->rtfText->setFocus();
}

void QuickFont::showSwatch(std::uint32_t colour)
{
    fill(lblColor, colour);
}

// ---- the quickFontSlots ----

void QuickFont::ChangeFont(int lngFontIndex)
{
    DocumentWindow *document = documentOrNotice();
    if (!document)
        return;
    // The range is checked after the document, so with no document only the notice shows. An
    // out-of-range index is reported as a subscript error.
    if (lngFontIndex < 0 || lngFontIndex >= SlotCount) {
        m_frame.reportError(
            QStringLiteral("changing font"), UnspecifiedFile, qel::makeError(qel::ErrorNumber::SubscriptOutOfRange));
        return;
    }
    lngQuickFontIndex = lngFontIndex;
    // apply is false, so the labels are redrawn without calling back into ChangeFont.
    SelectQuickFont(lngFontIndex, false);
    const QuickFontSlot &slot = quickFontSlots[lngFontIndex];
    qel::RichTextBox &box = *document->rtfText;
    box.SetSelFontName(slot.fontName);
    box.SetSelFontSize(slot.size);
    box.SetSelColor(qel::OleColor(slot.colour));
    // The boxes are set through setEditText, which does not fire activated, so the slot is not
    // written back to itself.
    cboFontSize->setEditText(QString::number(slot.size));
    cboFontFace->setEditText(slot.fontName);
    showSwatch(qel::OleColor(slot.colour));
    box.SetSelBold(slot.bold);
    box.SetSelItalic(slot.italic);
    box.SetSelUnderline(slot.underline);
    box.SetSelStrikeThru(slot.strikethru);
    // The preview gets a leading space, as showSummary gives it. txtPreview_Change trims that
    // space off for the font family.
    txtPreview->setText(QStringLiteral(" ") + box.SelFontName().value_or(QString()));
    m_bar.RefreshStyleButtons();
}

void QuickFont::SelectQuickFont(int index, bool apply)
{
    // The current slot is drawn black and bold, and the others grey and plain.
    for (int i = 0; i < SlotCount; ++i) {
        const bool current = i == index;
        QPalette palette = lblFont[i]->palette();
        palette.setColor(QPalette::WindowText, qel::toQColor(current ? CurrentSlotColour : OtherSlotColour));
        lblFont[i]->setPalette(palette);
        QFont font = lblFont[i]->font();
        font.setBold(current);
        lblFont[i]->setFont(font);
    }
    if (apply)
        ChangeFont(index);
    m_bar.RefreshStyleButtons();
}

void QuickFont::lblFont_Click(int Index)
{
    SelectQuickFont(Index, true);
}

void QuickFont::lblFont_MouseDown(int Index)
{
    // The pressed label is framed until any release clears the frames of all four.
    lblFont[Index]->setFrameShape(QFrame::Box);
}

void QuickFont::lblFont_MouseUp()
{
    for (QLabel *label : lblFont)
        label->setFrameShape(QFrame::NoFrame);
}

void QuickFont::lblFont_DragDrop(int Index)
{
    ChangeFont(Index);
}

void QuickFont::mnuFormatUseFontNumber_Click(int Index)
{
    ChangeFont(Index);
}

void QuickFont::mnuFormatToggleFont_Click()
{
    // Steps to the next slot, wrapping around: from 3 (R), (3 + 1) % 4 gives 0.
    ChangeFont((lngQuickFontIndex + 1) % SlotCount);
}

// ---- the colour swatch ----

void QuickFont::lblColor_Click()
{
    // Applies the current slot's colour to the selection. Without a document, nothing happens and
    // no notice shows.
    if (DocumentWindow *document = m_documents.ActiveForm())
        document->rtfText->SetSelColor(qel::OleColor(quickFontSlots[lngQuickFontIndex].colour));
}

void QuickFont::lblColor_DblClick()
{
    if (!documentOrNotice())
        return;
    // A cancelled dialog leaves the slot's colour as it was. Either way the swatch is redrawn, the
    // colour applied and the focus returned to the document.
    if (const std::optional<qel::OleColor> picked = PickColor(m_core, m_bar.window()))
        quickFontSlots[lngQuickFontIndex].colour = int(*picked);
    showSwatch(qel::OleColor(quickFontSlots[lngQuickFontIndex].colour));
    lblColor_Click();
    focusDocument();
}

void QuickFont::lblColor_MouseDown(bool alt)
{
    // Alt with a press starts a copy drag of the swatch. Dropping it on a slot label makes that
    // slot current through ChangeFont, since the drag carries no colour.
    if (alt) {
        auto *drag = new QDrag(lblColor);
        drag->setMimeData(swatchDragData());
        drag->setPixmap(lblColor->grab());
        drag->exec(Qt::CopyAction);
        return;
    }
    // A plain press shows the inverse colour until release. For example, 0x0000FF shows as
    // 0xFFFF00.
    showSwatch(White - qel::OleColor(quickFontSlots[lngQuickFontIndex].colour));
}

void QuickFont::lblColor_MouseUp()
{
    showSwatch(qel::OleColor(quickFontSlots[lngQuickFontIndex].colour));
}

QMimeData *QuickFont::swatchDragData()
{
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(SwatchMimeType), QByteArray());
    return data;
}

bool QuickFont::isSwatchDrag(const QMimeData *data)
{
    return data && data->hasFormat(QString::fromLatin1(SwatchMimeType));
}

// ---- the size spinner ----

void QuickFont::imgSpinner_MouseDown(double y)
{
    if (!documentOrNotice())
        return;
    // bSpinnerDrag gates the moves that follow. y is in twips, measured against the spinner's
    // height.
    bSpinnerDrag = true;
    sngSpinnerLastY = y;
    // the new size is applied when the button is released
    cboFontSize->setEditText(spinnerPressText(cboFontSize->currentText(), y, SpinnerPlace.height));
}

void QuickFont::imgSpinner_MouseMove(double y, bool ctrlOrShift)
{
    // Moves without a press do nothing. Each move applies its size at once and becomes the point
    // the next move is measured from.
    if (!documentOrNotice() || !bSpinnerDrag)
        return;
    // Val reads the number the box's text starts with.
    const double size = qel::Val(cboFontSize->currentText());
    cboFontSize->setEditText(plainDecimal(spinnerDragSize(size, y - sngSpinnerLastY, ctrlOrShift)));
    cboFontSize_Click();
    sngSpinnerLastY = y;
}

void QuickFont::imgSpinner_MouseUp()
{
    if (!documentOrNotice())
        return;
    // The release applies the size once more and clears the drag.
    bSpinnerDrag = false;
    cboFontSize_Click();
    sngSpinnerLastY = 0;
}

void QuickFont::imgSpinner_DblClick()
{
    if (!documentOrNotice())
        return;
    // A double click resets the size to 12.
    cboFontSize->setEditText(QStringLiteral("12"));
    cboFontSize_Click();
}

// ---- the font boxes ----

void QuickFont::cboFontSize_Click()
{
    DocumentWindow *document = documentOrNotice();
    if (!document)
        return;
    // the empty box of a selection of several sizes: Enter there leaves each size as it is
    if (cboFontSize->currentText().trimmed().isEmpty())
        return;
    // The shown text, the size kept in the slot and the points sent to the box are taken from the
    // entry separately.
    const FontSizeEntry entry = fontSizeEntry(cboFontSize->currentText());
    cboFontSize->setEditText(entry.text);
    quickFontSlots[lngQuickFontIndex].size = entry.slotSize;
    document->rtfText->SetSelFontSize(entry.points);
}

void QuickFont::cboFontSize_KeyDown(int key)
{
    // The size box's text is stepped by the key given, and the result is applied to the selection.
    StepTextBox(cboFontSize->lineEdit(), key, 1);
    cboFontSize_Click();
}

void QuickFont::cboFontFace_Click()
{
    DocumentWindow *document = documentOrNotice();
    if (!document)
        return;
    const QString name = cboFontFace->currentText();
    // An empty name hides the preview and changes neither the slot nor the selection.
    if (name.isEmpty()) {
        txtPreview->hide();
        return;
    }
    quickFontSlots[lngQuickFontIndex].fontName = name;
    document->rtfText->SetSelFontName(name);
}

void QuickFont::cboFontFace_KeyPress(int keyAscii)
{
    DocumentWindow *document = documentOrNotice();
    // Called for every typed key with its first character code, but it acts only on Enter. The
    // name is set, stored in the slot through cboFontFace_Click, and the focus goes back to the
    // document.
    if (!document || keyAscii != Enter)
        return;
    document->rtfText->SetSelFontName(cboFontFace->currentText());
    cboFontFace_Click();
    focusDocument();
}

void QuickFont::txtPreview_Change(const QString &text)
{
    // Empty text leaves the preview as it was, without hiding it.
    if (text.isEmpty())
        return;
    // the name, in its own face
    QFont look = txtPreview->font();
    look.setFamily(text.trimmed());
    look.setBold(false);
    look.setItalic(false);
    txtPreview->setFont(look);
    // The preview is widened and raised so it lies over the name box's text.
    txtPreview->resize(qel::twipsToPixels(PreviewShownWidth), txtPreview->height());
    txtPreview->show();
    txtPreview->raise();
}

void QuickFont::txtPreview_Click()
{
    QLineEdit *edit = cboFontFace->lineEdit();
    // The caret or selection in the preview is carried to the name box's edit at the same
    // positions, and then the preview is hidden.
    const int start = txtPreview->hasSelectedText() ? txtPreview->selectionStart() : txtPreview->cursorPosition();
    const int length = int(txtPreview->selectedText().size());
    edit->setCursorPosition(start);
    if (length > 0)
        edit->setSelection(start, length);
    txtPreview->hide();
    cboFontFace->setFocus();
}

void QuickFont::follow(DocumentWindow *document)
{
    // The earlier connection is dropped first, so only one document's selection is followed at a
    // time.
    disconnect(m_following);
    if (!document) {
        txtPreview->hide();
        return;
    }
    m_following = connect(document, &DocumentWindow::selectionSummaryChanged, this, &QuickFont::showSummary);
    // The boxes show the new document's selection at once, not only from its next change.
    showSummary(document->selectionSummary());
}

void QuickFont::showSummary(const SelectionSummary &summary)
{
    // A selection of several fonts gives no name, so the face box and preview show an empty name.
    const QString name = summary.fontName.value_or(QString());
    setFontBoxes(name, fontSizeText(summary.fontSize), u' ' + name);
}

void QuickFont::setFontBoxes(const QString &face, const QString &size, const QString &preview)
{
    cboFontFace->setEditText(face);
    cboFontSize->setEditText(size);
    setFontPreview(preview);
}

void QuickFont::setFontPreview(const QString &preview)
{
    txtPreview->setText(preview);
}

void QuickFont::fillFontList(QStringList families)
{
    // The list is sorted in locale order, ignoring case. The shown text is put back because
    // clear() empties the edit.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(families.begin(), families.end(),
        [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    const QString shown = cboFontFace->currentText();
    cboFontFace->clear();
    cboFontFace->addItems(families);
    cboFontFace->setEditText(shown);
}

void QuickFont::applyQuickFontDefaults()
{
    // Selecting index 2 and applying it stores 12 in the current slot and sets the selection. All
    // slots are then replaced by the defaults.
    cboFontSize->setCurrentIndex(DefaultSizeIndex);
    cboFontSize_Click();
    quickFontSlots = quickFontDefaults();
}

// ---- events of the controls ----

int QuickFont::labelIndex(const QObject *watched) const
{
    for (int i = 0; i < SlotCount; ++i) {
        if (watched == lblFont[i])
            return i;
    }
    return -1;
}

bool QuickFont::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The slot labels consume press, release, drag-enter and drop, and a click counts only as a
    // left release inside the label.
    if (const int slot = labelIndex(watched); slot >= 0) {
        switch (type) {
        case QEvent::MouseButtonPress:
            lblFont_MouseDown(slot);
            return true;
        case QEvent::MouseButtonRelease: {
            lblFont_MouseUp();
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton && lblFont[slot]->rect().contains(mouse->position().toPoint()))
                lblFont_Click(slot);
            return true;
        }
        case QEvent::DragEnter: {
            auto *drag = static_cast<QDragEnterEvent *>(event);
            // The event is consumed whether or not it is accepted, so a drag of anything else is
            // refused.
            if (isSwatchDrag(drag->mimeData()))
                drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            if (isSwatchDrag(drop->mimeData())) {
                drop->acceptProposedAction();
                lblFont_DragDrop(slot);
            }
            return true;
        }
        default:
            return false;
        }
    }
    if (watched == lblColor) {
        // Non-mouse events of the swatch and spinner pass on unhandled.
        const QMouseEvent *mouse = qel::mouseEventOf(event);
        if (!mouse)
            return false;
        switch (type) {
        case QEvent::MouseButtonPress:
            // Only a left press can end in a click. A double click clears the flag so the release
            // that follows it is no click.
            m_swatchClickEnds = mouse->button() == Qt::LeftButton;
            lblColor_MouseDown(mouse->modifiers().testFlag(Qt::AltModifier));
            return true;
        case QEvent::MouseButtonDblClick:
            // the second press of a double click is no click of its own
            m_swatchClickEnds = false;
            if (mouse->button() == Qt::LeftButton)
                lblColor_DblClick();
            return true;
        case QEvent::MouseButtonRelease:
            lblColor_MouseUp();
            if (m_swatchClickEnds && lblColor->rect().contains(mouse->position().toPoint()))
                lblColor_Click();
            m_swatchClickEnds = false;
            return true;
        default:
            return false;
        }
    }
    if (watched == imgSpinner) {
        const QMouseEvent *mouse = qel::mouseEventOf(event);
        if (!mouse)
            return false;
        switch (type) {
        case QEvent::MouseButtonPress:
            // The pixel position is turned into twips to match SpinnerPlace.
            imgSpinner_MouseDown(qel::pixelsToTwips(int(mouse->position().y())));
            return true;
        case QEvent::MouseMove:
            imgSpinner_MouseMove(qel::pixelsToTwips(int(mouse->position().y())),
                mouse->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier));
            return true;
        case QEvent::MouseButtonRelease:
            imgSpinner_MouseUp();
            return true;
        case QEvent::MouseButtonDblClick:
            imgSpinner_DblClick();
            return true;
        default:
            return false;
        }
    }
    if (watched == txtPreview && type == QEvent::MouseButtonPress) {
        txtPreview_Click();
        return true;
    }
    // The other controls take only key presses through here.
    if (type != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == cboFontSize) {
        // Up and Down step the size as virtual keys and are consumed, so the combo does not change
        // its own item.
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            cboFontSize_KeyDown(key->key() == Qt::Key_Up ? qel::VirtualKeys::VK_UP : qel::VirtualKeys::VK_DOWN);
            return true;
        }
        if (enter) {
            // as in the name box: the size is applied and what the user types next goes into the document
            cboFontSize_Click();
            focusDocument();
            return true;
        }
        return false;
    }
    if (watched == cboFontFace) {
        if (enter) {
            cboFontFace_KeyPress(Enter);
            return true;
        }
        // Other keys are reported with their first character and then passed on, so the box still
        // types them.
        if (!key->text().isEmpty())
            cboFontFace_KeyPress(key->text().at(0).unicode());
        return false;
    }
    return false;
}

} // namespace penwhistle
