#pragma once

#include "penwhistle/dialogs/frmPrefs.h"
#include "penwhistle/frame/FrameContext.h"

#include <QString>

namespace qel {
class RichTextBox;
}

namespace penwhistle {

// The Edit menu: undo and redo, the clipboard, deleting, selecting, protection and the preferences window.
class EditCommands final
{
public:
    explicit EditCommands(const FrameContext &frame);

    // The frame's DoToolbars, which the preferences window runs for a newly chosen icon set.
    DoToolbarsCall doToolbars;

    // Greys the document items, then sets the items and captions that follow the selection.
    void mnuEdit_Click();
    void mnuEditUndo_Click();
    void mnuEditRedo_Click();
    void mnuEditCut_Click();
    void mnuEditCopy_Click();
    void mnuEditAppend_Click();
    void mnuEditPaste_Click();
    void mnuEditPastePlain_Click();
    void mnuEditClear_Click();
    void mnuEditDelNextWord_Click();
    void mnuEditDelPrevWord_Click();
    void mnuEditPurge_Click();
    void mnuEditSelectAll_Click();
    void mnuEditSelUpTo_Click();
    void mnuEditSelBefCur_Click();
    void mnuEditSelAftCur_Click();
    void mnuEditLineSelect_Click();
    void mnuEditSelectNextWord_Click();
    void mnuEditSelectPrevWord_Click();
    void mnuEditChgProtection_Click();
    void mnuEditPreferences_Click();
    // The preferences window that stays open beside the frame, as the start-up option "Show &Prefs" opens it.
    void showPreferencesModeless();

    // The kind of the step the active document's next undo reverses (qel::UndoName); 0 without a document.
    int GetUndoKind() const;
    // "Typing", "Delete", "Drag/Drop", "Cut", "Paste"; "" for any other kind.
    QString UndoKindName(int kind) const;

private:
    void setStatus(int stringId);
    void setStatus(const QString &text);
    // "Ready", or the word count while live word count is on, after a command that changed the text.
    void readyAfterChange();

    FrameContext m_frame;
};

} // namespace penwhistle
