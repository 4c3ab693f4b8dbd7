/*
 * Builds the format bar: its QuickFont part, which holds the font face, size and preview controls,
 * and the style, alignment and list buttons. follow() ties the bar to one document, whose
 * selection summary sets the buttons' checks. A button click formats the active document's rich
 * text box, either directly or through a named menu item. It then asks the document to report its
 * selection again, so the checks come back through showSummary. Toggling a character style also
 * flips the matching flag of the current QuickFont slot.
 */
#include "penwhistle/frame/FormatBar.h"

#include "penwhistle/core/modMain.h"
#include "penwhistle/document/DocumentWindow.h"
#include "penwhistle/frame/DocumentArea.h"
#include "penwhistle/frame/FrameMenus.h"
#include "penwhistle/frame/QuickFont.h"
#include "platform/richtext/RichTextBox.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>

namespace penwhistle {

FormatBar::FormatBar(modMain &core, FrameServices &frame, const DocumentArea &documents, QWidget *parent)
    : ButtonBar(BarKind::Format, parent)
    , m_core(core)
    , m_frame(frame)
    , m_documents(documents)
{
    setObjectName(QStringLiteral("pctFormat"));
    // QuickFont makes the face, size and preview controls; the bar keeps its own pointers to them.
    m_quickFont = new QuickFont(core, frame, documents, *this);
    cboFontFace = m_quickFont->cboFontFace;
    cboFontSize = m_quickFont->cboFontSize;
    txtPreview = m_quickFont->txtPreview;
}

const std::array<QuickFontSlot, 4> &FormatBar::quickFonts() const
{
    return m_quickFont->quickFontSlots;
}

QuickFontSlot &FormatBar::currentQuickFont()
{
    // lngQuickFontIndex is not checked here; it must be 0 to 3 to index the four slots.
    return m_quickFont->quickFontSlots[m_quickFont->lngQuickFontIndex];
}

// Keyboard order: the QuickFont slot labels, then face, size, spinner and colour, then the bar's
// buttons.
std::vector<PaneStop> FormatBar::keyStops()
{
    std::vector<PaneStop> stops;
    const QuickFont &font = *m_quickFont;
    for (QWidget *slot : font.lblFont)
        stops.push_back({slot, -1, {}});
    for (QWidget *control : {static_cast<QWidget *>(font.cboFontFace), static_cast<QWidget *>(font.cboFontSize),
             static_cast<QWidget *>(font.imgSpinner), static_cast<QWidget *>(font.lblColor)})
        stops.push_back({control, -1, {}});
    for (PaneStop &stop : buttonStops(*this))
        stops.push_back(std::move(stop));
    return stops;
}

// ---- the format buttons ----

void FormatBar::follow(DocumentWindow *document)
{
    // The old connection is dropped first, so at most one document drives the buttons.
    disconnect(m_following);
    if (!document) {
        // With no document, the nine checkable buttons are cleared; the arrow buttons and
        // Superscript/Subscript are left as they are.
        for (const int index : {FormatButton::Bold, FormatButton::Italic, FormatButton::Underline,
                 FormatButton::StrikeThru, FormatButton::AlignLeft, FormatButton::Center, FormatButton::AlignRight,
                 FormatButton::Justify, FormatButton::Bullets})
            CheckBoxFormat(index, false);
        return;
    }
    m_following = connect(document, &DocumentWindow::selectionSummaryChanged, this, &FormatBar::showSummary);
    // Shows the new document's selection at once, without waiting for its next change.
    showSummary(document->selectionSummary());
}

void FormatBar::showSummary(const SelectionSummary &summary)
{
    // An empty value means the selection is mixed.
    const std::pair<int, std::optional<bool>> styles[]
        = {{FormatButton::Bold, summary.bold}, {FormatButton::Italic, summary.italic},
            {FormatButton::Underline, summary.underline}, {FormatButton::StrikeThru, summary.strikeThru}};
    for (const auto &[index, value] : styles) {
        if (value) // a mixed selection keeps the button's mark
            CheckBoxFormat(index, *value);
    }
    // Exactly one of the four alignment buttons is checked when the alignment matches one of them;
    // any other value clears all four.
    CheckBoxFormat(FormatButton::AlignLeft, summary.alignment == qel::Pfa::Left);
    CheckBoxFormat(FormatButton::Center, summary.alignment == qel::Pfa::Center);
    CheckBoxFormat(FormatButton::AlignRight, summary.alignment == qel::Pfa::Right);
    CheckBoxFormat(FormatButton::Justify, summary.alignment == qel::Pfa::Justify);
    // A mixed list selection shows Bullets unchecked, unlike the style buttons, which keep their
    // mark.
    CheckBoxFormat(FormatButton::Bullets, summary.bullets.value_or(false));
}

void FormatBar::RefreshStyleButtons()
{
    // the document reads its selection again and tells what it shows
    if (DocumentWindow *document = m_documents.ActiveForm())
        document->rtfText_SelChange();
}

void FormatBar::imgFormat_Click(int Index)
{
    DocumentWindow *document = m_documents.ActiveForm();
    // Checked before rtfText is touched; toggleStyle relies on this check, because it dereferences
    // the active form without testing it.
    if (!document) {
        m_frame.showNoWindowsNotice();
        return;
    }
    qel::RichTextBox &box = *document->rtfText;
    switch (Index) {
    case FormatButton::Bold:
    case FormatButton::Italic:
    case FormatButton::Underline:
    case FormatButton::StrikeThru:
        toggleStyle(Index);
        break;
    case FormatButton::AlignLeft:
        box.SetSelAlignment(qel::SelAlign::Left);
        break;
    case FormatButton::Center:
        box.SetSelAlignment(qel::SelAlign::Center);
        break;
    case FormatButton::AlignRight:
        box.SetSelAlignment(qel::SelAlign::Right);
        break;
    case FormatButton::Justify:
        // Justify and Superscript/Subscript run through menu items, so nothing happens before
        // m_menus is set.
        if (m_menus)
            m_menus->runItem(QStringLiteral("mnuFormatAlignJustify"));
        break;
    case FormatButton::Bullets:
        // a selection that is partly a list keeps its paragraphs; the button only loses its check
        if (const std::optional<bool> bullet = document->selectionSummary().bullets)
            box.SetSelBullet(!*bullet);
        else
            CheckBoxFormat(Index, false);
        break;
    case FormatButton::UnderlineArrow:
    case FormatButton::BulletArrow:
        if (m_menus)
            popupUnder(m_menus->menu(QString::fromLatin1(
                           Index == FormatButton::UnderlineArrow ? "mnuFormatUnderlineStyle" : "mnuFormatBulletStyle")),
                Index);
        break;
    case FormatButton::Superscript:
    case FormatButton::Subscript:
        if (m_menus)
            m_menus->runItem(QString::fromLatin1(
                Index == FormatButton::Superscript ? "mnuFormatSuperscript" : "mnuFormatSubscript"));
        break;
    default:
        break;
    }
    // whatever was clicked, the buttons show the selection as it is now: the document tells it
    document->rtfText_SelChange();
}

// A mixed selection is passed as an empty value, and toggledStyle is told that mixed counts as
// off. The slot's flag is flipped by itself, whatever the selection held. Any index other than
// Bold, Italic or Underline is treated as strike-through.
void FormatBar::toggleStyle(int index)
{
    DocumentWindow &document = *m_documents.ActiveForm();
    qel::RichTextBox &box = *document.rtfText;
    const SelectionSummary shown = document.selectionSummary();
    QuickFontSlot &slot = currentQuickFont();
    switch (index) {
    case FormatButton::Bold:
        box.SetSelBold(toggledStyle(shown.bold, MixedStyle::CountsAsOff));
        slot.bold = !slot.bold;
        break;
    case FormatButton::Italic:
        box.SetSelItalic(toggledStyle(shown.italic, MixedStyle::CountsAsOff));
        slot.italic = !slot.italic;
        break;
    case FormatButton::Underline:
        box.SetSelUnderline(toggledStyle(shown.underline, MixedStyle::CountsAsOff));
        slot.underline = !slot.underline;
        break;
    default:
        box.SetSelStrikeThru(toggledStyle(shown.strikeThru, MixedStyle::CountsAsOff));
        slot.strikethru = !slot.strikethru;
        break;
    }
}

void FormatBar::backgroundPress(Qt::MouseButton button, const QPoint &globalPosition)
{
    // Only the right button, with menus set and an mnuView menu found, opens a menu; any other
    // press does nothing.
    if (button == Qt::RightButton && m_menus) {
        if (QMenu *view = m_menus->menu(QStringLiteral("mnuView")))
            popupMenu(view, globalPosition);
    }
}

} // namespace penwhistle
