/*
 * The text tool commands on the active document. They flip the rich text box's maximum length and
 * keep the menu caption in step with it, reverse the selection or the whole text, count an asked
 * string, and change straight quotes through FindCommands' replace loop. Most commands take the
 * document from activeDocumentOrNotice and return early when it yields none. ReplaceStraightQuotes
 * reads ActiveForm directly instead, so it stays silent without a document.
 */
#include "penwhistle/frame/TextTools.h"

#include "penwhistle/core/DocumentHelpers.h"
#include "penwhistle/core/MessageBoxes.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/document/DocumentWindow.h"
#include "penwhistle/frame/DocumentArea.h"
#include "penwhistle/frame/FindCommands.h"
#include "penwhistle/frame/FrameMenus.h"
#include "penwhistle/frame/TextRules.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/InputBoxService.h"

#include <QAction>

namespace penwhistle {

namespace {

// String ids handed to core.str; refreshMaxLengthCaption picks one by whether the active document
// has a nonzero maximum length.
constexpr int UnlimitCaption = 1155;
constexpr int LimitCaption = 1156;
// The maximum length set when limiting. A MaxLength of 0 is what this code treats as unlimited.
constexpr int LimitedLength = 20000000;

} // namespace

TextTools::TextTools(const FrameContext &frame, FindCommands &find)
    : m_frame(frame)
    , m_find(find)
{
}

void TextTools::refreshMaxLengthCaption()
{
    QAction *item = m_frame.menus.menuItem(QStringLiteral("mnuToolsUnlimitMaxLength"));
    if (!item)
        return;
    const DocumentWindow *document = m_frame.documents.ActiveForm();
    // With no active document the item counts as unlimited and gets the LimitCaption text.
    const bool limited = document && document->rtfText->MaxLength() != 0;
    item->setText(m_frame.core.str(limited ? UnlimitCaption : LimitCaption));
}

void TextTools::mnuToolsUnlimitMaxLength_Click()
{
    if (DocumentWindow *document = m_frame.activeDocumentOrNotice()) {
        qel::RichTextBox &box = *document->rtfText;
        // Any nonzero length, including one set elsewhere, goes back to 0; only 0 goes to
        // LimitedLength.
        box.SetMaxLength(box.MaxLength() == 0 ? LimitedLength : 0);
    }
}

void TextTools::mnuToolsExtrasReverse_Click()
{
    DocumentWindow *document = m_frame.activeDocumentOrNotice();
    if (!document)
        return;
    qel::RichTextBox &box = *document->rtfText;
    // without a selection the whole document, which keeps no formatting
    if (box.SelLength() == 0)
        box.SetText(reversedText(box.Text()));
    else
        box.SetSelText(reversedText(box.SelText()));
}

void TextTools::mnuToolsExtrasShowFrequency_Click()
{
    // there is nothing to count in, so nothing is asked
    DocumentWindow *document = m_frame.activeDocumentOrNotice();
    if (!document)
        return;
    // A cancelled box gives no value, which becomes an empty string and ends the command just like
    // a blank answer.
    const QString searched
        = m_frame.core.inputBox()
              .InputBox(QStringLiteral("Count the occurences of:"), QStringLiteral("Count Occurrences"), QString())
              .value_or(QString());
    if (searched.isEmpty())
        return;
    const qel::RichTextBox &box = *document->rtfText;
    const bool inSelection = box.SelLength() != 0;
    // With a selection only the selected text is counted; without one CountMatches searches the
    // whole box.
    const int count = inSelection ? CountInString(box.SelText(), searched, false) : CountMatches(box, searched);
    m_frame.core.ShowMsgBox(QStringLiteral("Find Occurrences"), occurrencesText(searched, count, inSelection),
        MsgStyle::Information, QString(), QString(), QStringLiteral("&OK"), 0);
}

void TextTools::ReplaceStraightQuotes()
{
    const DocumentWindow *document = m_frame.documents.ActiveForm();
    // nothing while a bulk edit of the document runs
    if (!document || document->bulkEditing() || document->rtfText->isEditingInSteps())
        return;
    // The pause object lives until the function returns, including the early return after a
    // cancel.
    const WrapAroundPause pause(m_find.wrapAroundBox());
    // ESC stops the passes only when it is pressed while they run
    m_frame.core.forgetHeldKeys();
    // The sum of replacements over all passes; it only decides whether a cancel gets a notice.
    int replaced = 0;
    // each pass without regard to case and the whole-word rule, and never with the Replace Font
    for (const QuoteStep &step : straightQuoteSteps()) {
        replaced += m_find.ReplaceLoop(step.start, step.end, QString::fromUtf16(step.find),
            QString::fromUtf16(step.replacement), qel::FindFlag::Down, false);
        // A cancel is checked after each pass and skips the rest. The notice shows only if no
        // earlier pass replaced anything, so a cancel after some replacements says nothing.
        if (m_find.replaceLoopCancelled()) {
            if (replaced == 0)
                m_frame.frame.showNotice(QStringLiteral("Replace Straight Quotes was cancelled."));
            return;
        }
    }
}

} // namespace penwhistle
