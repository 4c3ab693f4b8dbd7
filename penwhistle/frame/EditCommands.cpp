#include "penwhistle/frame/EditCommands.h"

#include "penwhistle/core/DocumentHelpers.h"
#include "penwhistle/core/MessageBoxes.h"
#include "penwhistle/core/StringIds.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/dialogs/frmPrefs.h"
#include "penwhistle/document/DocumentWindow.h"
#include "penwhistle/frame/DocumentArea.h"
#include "penwhistle/frame/FrameMenus.h"
#include "penwhistle/frame/StatusLine.h"
#include "penwhistle/frame/TextRules.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/InputBoxService.h"

#include <QAction>

namespace penwhistle {

namespace {

constexpr int ProtectSelection = 1054;
constexpr int ProtectDocument = 1055;
constexpr int SelectingAbove = 1182;
constexpr int SelectingBelow = 1183;
constexpr int Copying = 1192;
constexpr int Cutting = 1193;
constexpr int Undoing = 1194;

struct UndoKindText
{
    int kind;
    int text;
};
constexpr UndoKindText UndoKindTexts[] = {{qel::UndoName::Typing, 1370}, {qel::UndoName::Delete, 1371},
    {qel::UndoName::DragDrop, 1372}, {qel::UndoName::Cut, 1373}, {qel::UndoName::Paste, 1374}};

} // namespace

EditCommands::EditCommands(const FrameContext &frame)
    : m_frame(frame)
{
}

void EditCommands::setStatus(int stringId)
{
    setStatus(m_frame.core.str(stringId));
}

void EditCommands::setStatus(const QString &text)
{
    m_frame.status.setLblStatus(0, text);
}

void EditCommands::readyAfterChange()
{
    setStatus(StringId::Ready);
    m_frame.status.countWordsIfLive();
}

// ---- the menu as it opens ----

int EditCommands::GetUndoKind() const
{
    const DocumentWindow *document = m_frame.documents.ActiveForm();
    return document ? document->rtfText->undoName() : qel::UndoName::Unknown;
}

QString EditCommands::UndoKindName(int kind) const
{
    for (const UndoKindText &row : UndoKindTexts) {
        if (row.kind == kind)
            return m_frame.core.str(row.text);
    }
    return QString();
}

void EditCommands::mnuEdit_Click()
{
    FrameMenus &menus = m_frame.menus;
    menus.EnableDocumentMenus();
    const DocumentWindow *document = m_frame.documents.ActiveForm();
    if (!document)
        return;
    const qel::RichTextBox &box = *document->rtfText;
    const bool hasSelection = box.SelLength() != 0;
    for (const char *name : {"mnuEditCut", "mnuEditCopy", "mnuEditClear", "mnuEditDelNextWord", "mnuEditDelPrevWord"})
        menus.setItemEnabled(QString::fromLatin1(name), hasSelection);
    if (QAction *undo = menus.menuItem(QStringLiteral("mnuEditUndo")); undo && undo->isEnabled())
        undo->setText(m_frame.core.str(StringId::UndoCaption) + UndoKindName(GetUndoKind()) + QStringLiteral("\tCtrl+Z"));
    if (QAction *protection = menus.menuItem(QStringLiteral("mnuEditChgProtection")))
        protection->setText(m_frame.core.str(hasSelection ? ProtectSelection : ProtectDocument));
    menus.setItemEnabled(QStringLiteral("mnuEditUndoReplace"), document->hasReplaceUndo());
}

// ---- undo and the clipboard ----

void EditCommands::mnuEditUndo_Click()
{
    DocumentWindow *document = m_frame.activeDocumentOrNotice();
    if (!document)
        return;
    setStatus(Undoing);
    // an undo of an edit made in steps goes in steps too, and the document says when it is over
    document->rtfText->undoEdit();
    if (!document->rtfText->isUndoingInSteps())
        readyAfterChange();
}

void EditCommands::mnuEditRedo_Click()
{
    DocumentWindow *document = m_frame.activeDocumentOrNotice();
    if (!document)
        return;
    document->rtfText->redoEdit();
    m_frame.status.countWordsIfLive();
}

void EditCommands::mnuEditCut_Click()
{
    DocumentWindow *document = m_frame.activeDocumentOrNotice();
    if (!document)
        return;
    setStatus(Cutting);
    document->rtfText->cutToClipboard();
    readyAfterChange();
}

void EditCommands::mnuEditCopy_Click()
{
    DocumentWindow *document = m_frame.activeDocumentOrNotice();
    if (!document)
        return;
    setStatus(Copying);
    // a long selection is copied in steps: the document shows how far the copy has come, and says when it ends
    if (!document->rtfText->copyToClipboard())
        setStatus(StringId::Ready);
}

void EditCommands::mnuEditPaste_Click()
{
    DocumentWindow *document = m_frame.activeDocumentOrNotice();
    if (!document)
        return;
    setStatus(StringId::Pasting);
    // the clipboard's content with its formatting, as Ctrl+V pastes it (after a copy still under way in any window);
    // a long paste goes on in steps, and the document says when it is in
    document->rtfText->pasteClipboard();
    if (!document->rtfText->isEditingInSteps())
        readyAfterChange();
}

void EditCommands::mnuEditPastePlain_Click()
{
    DocumentWindow *document = m_frame.activeDocumentOrNotice();
    if (!document)
        return;
    // a clipboard without text (a picture alone) puts in nothing, so the selection goes
    document->rtfText->SetSelText(qel::clipboardText());
    readyAfterChange();
}

void EditCommands::mnuEditAppend_Click()
{
    DocumentWindow *document = m_frame.activeDocumentOrNotice();
    if (!document)
        return;
    const QString held = qel::clipboardText();
    if (held.isEmpty())
        return;
    // the clipboard keeps the joined text alone, as plain text
    qel::copyToClipboard(held + document->rtfText->SelText());
}

void EditCommands::mnuEditPurge_Click()
{
    const int answer
        = m_frame.core.ShowMsgBox(QStringLiteral("This action cannot be undone. Would you like to continue?"),
            QStringLiteral("This will erase all clipboard contents."), MsgStyle::Exclamation, QString(),
            QStringLiteral("Cancel"), QStringLiteral("Purge"), 0);
    if (answer == ResultFirst)
        qel::clearClipboard();
}

// ---- deleting ----

void EditCommands::mnuEditClear_Click()
{
    DocumentWindow *document = m_frame.activeDocumentOrNotice();
    if (!document)
        return;
    qel::RichTextBox &box = *document->rtfText;
    if (box.SelProtected().value_or(false))
        return;
    setStatus(QStringLiteral("Clearing..."));
    // the selection's text set to nothing, as SelText sets it: a long one goes in steps
    box.removeSelection(qel::UndoName::Unknown);
    readyAfterChange();
}

void EditCommands::mnuEditDelNextWord_Click()
{
    if (DocumentWindow *document = m_frame.activeDocumentOrNotice()) {
        document->rtfText->setFocus();
        document->rtfText->deleteWord(false);
    }
}

void EditCommands::mnuEditDelPrevWord_Click()
{
    if (DocumentWindow *document = m_frame.activeDocumentOrNotice()) {
        document->rtfText->setFocus();
        document->rtfText->deleteWord(true);
    }
}

// ---- selecting ----

void EditCommands::mnuEditSelectAll_Click()
{
    DocumentWindow *document = m_frame.activeDocumentOrNotice();
    if (!document)
        return;
    qel::RichTextBox &box = *document->rtfText;
    setStatus(QStringLiteral("Selecting all..."));
    // the whole text, without reading it or laying it out to its end (the view stays where it is)
    box.selectWholeText();
    setStatus(StringId::Ready);
}

void EditCommands::mnuEditSelUpTo_Click()
{
    DocumentWindow *document = m_frame.activeDocumentOrNotice();
    if (!document)
        return;
    const auto answer = m_frame.core.inputBox().InputBox(
        QStringLiteral("Amount of characters to select from here:"), QStringLiteral("Select"), QString());
    // Cancel, a text that is no number and a length the box refuses all end the command
    const auto length = vbLongOf(answer.value_or(QString()));
    if (!length || *length < 0)
        return;
    document->rtfText->SetSelLength(*length);
}

void EditCommands::mnuEditSelBefCur_Click()
{
    DocumentWindow *document = m_frame.activeDocumentOrNotice();
    if (!document)
        return;
    qel::RichTextBox &box = *document->rtfText;
    setStatus(SelectingAbove);
    const int caret = box.SelStart();
    box.SetSelStart(0);
    box.SetSelLength(caret);
    setStatus(StringId::Ready);
    m_frame.status.countWordsIfLive();
}

void EditCommands::mnuEditSelAftCur_Click()
{
    DocumentWindow *document = m_frame.activeDocumentOrNotice();
    if (!document)
        return;
    qel::RichTextBox &box = *document->rtfText;
    setStatus(SelectingBelow);
    box.SetSelLength(int(box.Text().size()) - box.SelStart());
    setStatus(StringId::Ready);
    m_frame.status.countWordsIfLive();
}

void EditCommands::mnuEditLineSelect_Click()
{
    DocumentWindow *document = m_frame.activeDocumentOrNotice();
    if (!document)
        return;
    qel::RichTextBox &box = *document->rtfText;
    // the line the status bar numbers after "Ln": the display line that holds the caret
    SelectLine(&box, box.GetLineFromChar(box.SelStart()));
}

void EditCommands::mnuEditSelectNextWord_Click()
{
    if (DocumentWindow *document = m_frame.activeDocumentOrNotice())
        SelectWord(*document->rtfText, false, true);
}

void EditCommands::mnuEditSelectPrevWord_Click()
{
    if (DocumentWindow *document = m_frame.activeDocumentOrNotice())
        SelectWord(*document->rtfText, true, true);
}

// ---- protection ----

void EditCommands::mnuEditChgProtection_Click()
{
    DocumentWindow *document = m_frame.activeDocumentOrNotice();
    if (!document)
        return;
    qel::RichTextBox &box = *document->rtfText;
    const int start = box.SelStart();
    const int length = box.SelLength();
    // without a selection the whole document is the target
    if (length == 0)
        mnuEditSelectAll_Click();
    // a mixed selection becomes unprotected
    box.SetSelProtected(!box.SelProtected().value_or(true));
    box.SetSelStart(start);
    box.SetSelLength(length);
}

// ---- preferences ----

void EditCommands::mnuEditPreferences_Click()
{
    frmPrefs::showFor(m_frame.core, m_frame.frame, doToolbars);
}

void EditCommands::showPreferencesModeless()
{
    frmPrefs::showFor(m_frame.core, m_frame.frame, doToolbars, frmPrefs::Show::Modeless);
}

} // namespace penwhistle
