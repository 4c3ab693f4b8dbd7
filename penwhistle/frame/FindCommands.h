#pragma once

#include "penwhistle/frame/FrameContext.h"

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLineEdit;

namespace qel {
struct ReplaceResult;
}

namespace penwhistle {

class FindReplacePanel;

// Wrap Around unchecked and disabled while a bulk replacement runs, so that no search of it starts over; its
// check and its state come back when the pause ends, on every path.
class WrapAroundPause final
{
public:
    explicit WrapAroundPause(QCheckBox &box);
    ~WrapAroundPause();
    WrapAroundPause(const WrapAroundPause &) = delete;
    WrapAroundPause &operator=(const WrapAroundPause &) = delete;

private:
    QPointer<QCheckBox> m_box;
    bool m_checked = false;
    bool m_enabled = false;
};

// Find and replace: the panel's commands, the Edit menu's find items, Undo Last Replace and the special
// characters menu; one search routine (SearchDocument) and one bulk replacement (ReplaceLoop) that Replace
// Straight Quotes uses too.
class FindCommands final : public QObject
{
    Q_OBJECT

public:
    FindCommands(const FrameContext &frame, FindReplacePanel &panel);
    ~FindCommands() override;

    FindReplacePanel &pctFindReplace;
    QLineEdit *txtFind = nullptr;
    QLineEdit *txtReplace = nullptr;
    std::uint32_t lngFindFlags = 0; // FindFlag::WholeWord and FindFlag::MatchCase as boxes 0 and 1 say
    bool bOptionsChanged = false;
    // The tool bar's find button shows whether the panel is shown; the tool bar sets this.
    std::function<void(bool shown)> showFindButtonChecked;
    // Applies QuickFont slot lngFontIndex to the selection (Replace All's formatting).
    std::function<void(int lngFontIndex)> changeFont;

    void cmdFindNext_Click();
    // Searches backwards from the caret; the document calls it for Shift+F3.
    void cmdFindPrev_Click();
    void cmdReplace_Click();
    void cmdReplaceAll_Click();
    void cmdSimpleReplace_Click();
    void cmdSpecial_Click();
    void chkOptions_Click(int Index);
    void mnuFindRplcSpecialChar_Click(int Index);
    void mnuEditFindReplace_Click();
    void mnuEditFindNext_Click() { cmdFindNext_Click(); }
    void mnuEditIncrementalFind_Click();
    void mnuEditUndoReplace_Click();
    void txtFind_Change();
    void txtReplace_Change();
    void pctFindReplace_DblClick();

    // Searches the active document and selects the match: downwards (FindFlag::Down) or upwards over the range;
    // with Wrap Around a search that finds nothing is tried once more over the whole document, and only a search
    // that finds nothing at all shows "Not found". The match's position, or -1.
    int SearchDocument(int start, int end, const QString &text, std::uint32_t flags);
    // Replaces every match from start (downwards, each further search after the text put in) in the active
    // document, with the QuickFont "R" applied first when bReplaceFont and Replace Formatting say so; ESC held
    // ends it. The number of replacements; nothing while a bulk edit of the document runs.
    int ReplaceLoop(
        int start, int end, const QString &text, const QString &replacement, std::uint32_t flags, bool bReplaceFont);
    // True while a Replace All runs in steps.
    bool replacingAll() const { return m_replaceAll != nullptr; }
    // The last ReplaceLoop ended because ESC was held.
    bool replaceLoopCancelled() const { return m_loopCancelled; }
    // Counts the find text's matches anew when the options or the document changed since the last count.
    void RecountMatches();
    // True while a Find Next searches in steps.
    bool findingNext() const { return m_findNext != nullptr; }
    // The time a step of Find Next's search takes (for tests: one long enough that a short text is searched at once).
    void setSearchStepMs(int milliseconds) { m_searchStepMs = milliseconds; }
    // Wrap Around, for the bulk replacements that pause it.
    QCheckBox &wrapAroundBox() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectHandlers();
    void txtFind_GotFocus();
    void txtFind_LostFocus();
    void txtReplace_GotFocus();
    void setStatusWordCount();
    // The QuickFont "R" for each match, when bReplaceFont and Replace Formatting say so.
    std::function<void()> replaceFontFor(bool bReplaceFont) const;
    // Replace All's end: the counts, the bulk edit over, Ready.
    // Replace All over the whole of a document that is whole.
    void replaceAll(DocumentWindow &document, const QString &find, const QString &replacement, std::uint32_t flags);
    void replaceAllEnded(const qel::ReplaceResult &result);
    void replaceAllProgress(int percent);
    // Find Next over the document in steps from the event loop: the count when it is due, the search from start
    // down and, with Wrap Around, once more from the top; the status line shows how far it has come and ESC ends it.
    void findNext(DocumentWindow &document, int start, const QString &text, std::uint32_t flags);
    void findNextEnded(bool stopped);
    // Ends a Find Next under way quietly, with nothing found.
    void stopFindNext();

    struct ReplaceAllRun;
    struct FindNextRun;

    FrameContext m_frame;
    // the Replace All under way, with its bulk edit and Wrap Around paused
    std::unique_ptr<ReplaceAllRun> m_replaceAll;
    // the Find Next under way
    std::unique_ptr<FindNextRun> m_findNext;
    int m_searchStepMs = -1; // -1: the search's own
    bool m_findHasFocus = false;
    bool m_loopCancelled = false;
    // the user's own SymbolMatic while typing in the find box turns it off
    std::optional<bool> m_symbolMaticBefore;
};

} // namespace penwhistle
