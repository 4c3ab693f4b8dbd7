/*
 * Runs the Format menu's character commands on the active document's selection through the rich
 * text box. The four style commands share toggleStyle, which picks a reader and a writer for the
 * style and flips the QuickFont slot's flag. The underline kinds, highlight, case and font
 * commands each read the selection, apply a character format or text change and put the selection
 * back. The highlight colour lives in lngHighlightColor and is shared by the highlight and
 * colour-pick commands. Commands that go through textOrNotice show the no-windows notice when
 * there is no document; the others return silently.
 */
#include "penwhistle/frame/CharacterFormatCommands.h"

#include "penwhistle/core/MessageBoxes.h"
#include "penwhistle/core/StringIds.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/document/DocumentWindow.h"
#include "penwhistle/frame/BarRules.h"
#include "penwhistle/frame/DocumentArea.h"
#include "penwhistle/frame/FormatBar.h"
#include "penwhistle/frame/FrameMenus.h"
#include "penwhistle/frame/PickColor.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/FormLayout.h"

#include <QAction>

namespace penwhistle {

namespace {

// The highlight used while no colour has been picked.
constexpr qel::OleColor Yellow = 0x00FFFF;

// The underline kinds of the Underline Style items, in menu order.
constexpr qel::UnderlineKind UnderlineKinds[]
    = {qel::UnderlineKind::Single, qel::UnderlineKind::Dotted, qel::UnderlineKind::Dash, qel::UnderlineKind::DashDot,
        qel::UnderlineKind::DashDotDot, qel::UnderlineKind::Thick, qel::UnderlineKind::Wave};

} // namespace

CharacterFormatCommands::CharacterFormatCommands(const FrameContext &frame, FormatBar &bar)
    : m_frame(frame)
    , m_bar(bar)
{
}

qel::RichTextBox *CharacterFormatCommands::textOrNotice() const
{
    // The notice is shown by activeDocumentOrNotice; this only narrows the result to the text box.
    DocumentWindow *document = m_frame.activeDocumentOrNotice();
    return document ? document->rtfText : nullptr;
}

// ---- styles ----

void CharacterFormatCommands::toggleStyle(Style style)
{
    // each step on its own: without a document only the QuickFont's flag changes
    DocumentWindow *document = m_frame.documents.ActiveForm();
    QuickFontSlot &slot = m_bar.currentQuickFont();
    const char *item = nullptr;
    bool *flag = nullptr;
    // Member pointers let one body serve all four styles; the switch fills item, flag, read and
    // write for the style asked for.
    std::optional<bool> (qel::RichTextBox::*read)() const = nullptr;
    void (qel::RichTextBox::*write)(bool) = nullptr;
    switch (style) {
    case Style::Bold:
        item = "mnuFormatBold";
        flag = &slot.bold;
        read = &qel::RichTextBox::SelBold;
        write = &qel::RichTextBox::SetSelBold;
        break;
    case Style::Italic:
        item = "mnuFormatItalic";
        flag = &slot.italic;
        read = &qel::RichTextBox::SelItalic;
        write = &qel::RichTextBox::SetSelItalic;
        break;
    case Style::Underline:
        item = "mnuFormatUnderline";
        flag = &slot.underline;
        read = &qel::RichTextBox::SelUnderline;
        write = &qel::RichTextBox::SetSelUnderline;
        break;
    case Style::StrikeThru:
        item = "mnuFormatstrikethru";
        flag = &slot.strikethru;
        read = &qel::RichTextBox::SelStrikeThru;
        write = &qel::RichTextBox::SetSelStrikeThru;
        break;
    }
    if (document) {
        qel::RichTextBox &box = *document->rtfText;
        // a selection of mixed style counts as on, so the item turns it off
        (box.*write)(toggledStyle((box.*read)(), MixedStyle::CountsAsOn));
        // The state is read again after the write, so the item is checked only when the whole
        // selection now has the style.
        m_frame.menus.setItemChecked(QString::fromLatin1(item), (box.*read)() == std::optional<bool>(true));
    }
    *flag = !*flag;
}

void CharacterFormatCommands::mnuFormatBold_Click()
{
    toggleStyle(Style::Bold);
}

void CharacterFormatCommands::mnuFormatItalic_Click()
{
    toggleStyle(Style::Italic);
}

void CharacterFormatCommands::mnuFormatUnderline_Click()
{
    toggleStyle(Style::Underline);
}

void CharacterFormatCommands::mnuFormatstrikethru_Click()
{
    toggleStyle(Style::StrikeThru);
}

void CharacterFormatCommands::mnuFormatUnderlineStyleSub_Click(int Index)
{
    DocumentWindow *document = m_frame.documents.ActiveForm();
    // No document or an index outside the seven kinds does nothing and shows no notice.
    if (!document || Index < 0 || Index >= int(std::size(UnderlineKinds)))
        return;
    qel::RichTextBox &box = *document->rtfText;
    // An empty selection only gets the exclamation box and is left unformatted.
    if (box.SelLength() == 0) {
        m_frame.core.ShowMsgBox(QString::number(StringId::UnderlineStyleNoSelection),
            QString::number(StringId::UnderlineStyleNoSelectionInfo), MsgStyle::Exclamation, QString(), QString(),
            QString::number(StringId::Ok), 0);
        return;
    }
    const int start = box.SelStart();
    const int length = box.SelLength();
    // every selected character takes the kind; the text itself is never touched
    qel::CharFormat2 format;
    // The mask covers both the underline effect and its kind, so one call turns the underline on
    // and sets the kind.
    format.dwMask = qel::Cfm::Underline | qel::Cfm::UnderlineType;
    format.dwEffects = qel::Cfe::Underline;
    format.bUnderlineType = static_cast<std::uint8_t>(UnderlineKinds[Index]);
    box.setCharFormat(format);
    // The saved start and length put the selection back after the format is applied.
    box.SetSelStart(start);
    box.SetSelLength(length);
}

// ---- highlight ----

void CharacterFormatCommands::mnuFormatHighlight1_Click()
{
    qel::RichTextBox *box = textOrNotice();
    if (!box)
        return;
    // Any non-zero background counts as highlighted and switches to the automatic background. Zero
    // takes the picked colour, or yellow when none was picked.
    const std::uint32_t background = box->charFormat(qel::Cfm::BackColor).crBackColor;
    qel::CharFormat2 format;
    format.dwMask = qel::Cfm::BackColor;
    if (background != 0)
        format.dwEffects = qel::Cfe::AutoBackColor;
    else
        format.crBackColor = lngHighlightColor != 0 ? lngHighlightColor : Yellow;
    box->setCharFormat(format);
}

void CharacterFormatCommands::mnuFormatHC_Click()
{
    qel::RichTextBox *box = textOrNotice();
    if (!box)
        return;
    // A cancelled pick keeps the old colour.
    if (const std::optional<qel::OleColor> picked = PickColor(m_frame.core, m_frame.frame.frameWidget()))
        lngHighlightColor = *picked;
    // a highlighted selection loses its highlight rather than taking the new colour
    if (!box->SelText().isEmpty())
        mnuFormatHighlight1_Click();
}

// ---- scripts and case ----

void CharacterFormatCommands::mnuFormatSuperscript_Click()
{
    if (qel::RichTextBox *box = textOrNotice()) {
        // The box takes the focus before the toggle runs.
        box->setFocus();
        box->toggleSuperscript();
    }
}

void CharacterFormatCommands::mnuFormatSubscript_Click()
{
    if (qel::RichTextBox *box = textOrNotice()) {
        box->setFocus();
        box->toggleSubscript();
    }
}

void CharacterFormatCommands::changeCase(bool upper)
{
    qel::RichTextBox *box = textOrNotice();
    if (!box)
        return;
    const int start = box->SelStart();
    const int length = box->SelLength();
    // protected text keeps its letters
    if (length == 0 || box->SelProtected() != std::optional<bool>(false))
        return;
    // changeText returns the end of the new text, which can differ from start + length; for
    // example, "ß" uppercased becomes "SS", so one character becomes two, and the selection covers
    // both.
    const int end = box->richDocument().changeText(
        start, start + length, [upper](const QString &text) { return upper ? text.toUpper() : text.toLower(); });
    box->selectRange(start, end);
}

void CharacterFormatCommands::mnuFormatCaseUppercase_Click()
{
    changeCase(true);
}

void CharacterFormatCommands::mnuFormatCaseLowercase_Click()
{
    changeCase(false);
}

void CharacterFormatCommands::mnuFormatCaseToggleCaps_Click()
{
    if (qel::RichTextBox *box = textOrNotice()) {
        box->setFocus();
        box->toggleAllCaps();
    }
}

// ---- fonts and typing aids ----

void CharacterFormatCommands::mnuFormatFontsInDocumentFont_Click(int Index)
{
    DocumentWindow *document = m_frame.documents.ActiveForm();
    // The item is looked up by the array name with Index; a missing item or no document does
    // nothing.
    const QAction *item = m_frame.menus.menuItem(qel::arrayName(QStringLiteral("mnuFormatFontsInDocumentFont"), Index));
    if (!document || !item)
        return;
    // the item keeps the name as the font table writes it; its caption doubles any "&"
    const QString name = item->data().isValid() ? item->data().toString() : item->text();
    document->rtfText->SetSelFontName(name);
}

QString CharacterFormatCommands::autoCorrectionCaption() const
{
    // The caption offers the opposite of the current state: Off while the aids are on.
    return m_frame.core.str(m_frame.core.g.bSymbolMatic ? StringId::AutoCorrectionOff : StringId::AutoCorrectionOn);
}

void CharacterFormatCommands::mnuFormatRealQuotes_Click()
{
    // Without a document only the notice is shown, and the aids keep their state.
    if (!m_frame.activeDocumentOrNotice())
        return;
    m_frame.core.g.bSymbolMatic = !m_frame.core.g.bSymbolMatic;
    // The item's caption follows the new state right away.
    if (QAction *item = m_frame.menus.menuItem(QStringLiteral("mnuFormatRealQuotes")))
        item->setText(autoCorrectionCaption());
}

} // namespace penwhistle
