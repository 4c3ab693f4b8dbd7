#pragma once

#include <QObject>
#include <QTextCharFormat>
#include <QTextCursor>
#include <functional>

namespace qel {

class RichTextBox;
class UndoNames;

// What a bulk replacement did: the replacements made, and whether it was stopped before it ran out of matches.
struct ReplaceResult
{
    int count = 0;
    bool stopped = false;
};

// A text as a document holds it: one paragraph end for CR LF, CR or LF, a line break for a vertical tab.
QString documentTextOf(QString text);

// The edits of a rich text box that keep its protected text and its length limit: the selection replaced or
// deleted, bulk replacement, word deletion, cut, and the drag-move of the selection. Each names its undo step.
class RichTextEdits final : public QObject
{
public:
    RichTextEdits(RichTextBox &box, UndoNames &undoNames);

    // True when an edit of [start, end) would change protected text; for an empty range, when typing there would.
    bool rangeTouchesProtected(int start, int end) const;
    bool selectionTouchesProtected() const;
    // True when count more characters in place of the selection stay within the length limit.
    bool mayInsert(int count) const;
    // The format text put in place of [start, end) takes: the first replaced character's (an insertion's, the one
    // typing there would take), never a picture's or a marker's.
    QTextCharFormat insertionFormat(int start, int end) const;

    // Puts text in place of the selection, cut to the length limit; nothing when the selection is protected.
    void replaceSelection(const QString &text, int undoName);
    void deleteSelection();
    void cutToClipboard();
    void deleteWord(bool previous);
    bool moveSelectionTo(int position);
    ReplaceResult replaceMatches(const QString &find, const QString &replacement, int cpMin, int cpMax, unsigned flags,
        const std::function<bool()> &stop, const std::function<void()> &beforeEach);

private:
    // True when the box may lose its selection: it is editable, and the selection holds no protected text.
    bool selectionRemovable() const;
    // Removes the cursor's selection as an undo step of the given name; the caret goes where it was.
    void removeSelected(QTextCursor cursor, int undoName);

    RichTextBox &m_box;
    UndoNames &m_undoNames;
};

} // namespace qel
