#pragma once

#include <QPoint>
#include <QString>

namespace penwhistle {

// The format bar's buttons by index. The bar checks Bold to Bullets from the active document's selection summary;
// the arrows, separators and scripts are only clicked.
namespace FormatButton {
constexpr int Bold = 0;
constexpr int Italic = 1;
constexpr int Underline = 2;
constexpr int UnderlineArrow = 3;
constexpr int StrikeThru = 4;
constexpr int AlignLeft = 6;
constexpr int Center = 7;
constexpr int AlignRight = 8;
constexpr int Justify = 9;
constexpr int Bullets = 11;
constexpr int BulletArrow = 12;
constexpr int Superscript = 14;
constexpr int Subscript = 15;
} // namespace FormatButton

// The frame's commands that a document window's keys and pointer run: the QuickFonts, Find Previous, Close All,
// the live word count timer and the context menu. What the document shows (formats, fonts, position, change
// mark) and what its pointer does to the frame's marks it announces by signals instead. frmMain implements it; a frame
// without it (a test's status-bar fake) simply gets none of these calls.
class EditingFrame
{
public:
    virtual ~EditingFrame() = default;

    // Makes QuickFont slot lngFontIndex (0 to 3) current and applies it to the active document's selection.
    virtual void ChangeFont(int lngFontIndex) = 0;
    // Searches the active document backwards from the caret for the find box's text.
    virtual void cmdFindPrev_Click() = 0;
    virtual void mnuFileCloseAll_Click() = 0;
    // Waits the live word count's full interval again.
    virtual void restartLiveWordCount() = 0;
    // Counts the active document's words into the status bar at once, when the live word count is on.
    virtual void countWordsIfLive() = 0;
    // Pops the document's context menu up at a screen position; returns at once.
    virtual void popupRightClick(const QPoint &globalPosition) = 0;
};

} // namespace penwhistle
