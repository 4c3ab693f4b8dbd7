#pragma once

#include "platform/richtext/QtPosition.h"

#include <QObject>
#include <QTextCharFormat>
#include <QTextCursor>
#include <functional>
#include <optional>

namespace qel {

class RichDocument;

// What a bulk replacement did: the replacements made, and whether it was stopped before it ran out of matches.
struct ReplaceResult
{
    int count = 0;
    bool stopped = false;
};

// A bulk replacement: every match of find in the user's text from cpMin on (flags as findText's, searching down),
// each further search starting after the text just put in, so that a replacement that matches itself is not found
// again; cpMax (-1: the end) bounds the matches. stop is asked before the first replacement and after each;
// beforeEach runs with each match's cursor, before it is replaced. A replacement made in steps tells ended what it
// did and the document position the caret goes to (none: where it was) once it is over.
struct ReplaceRequest
{
    QString find;
    QString replacement;
    int cpMin = 0;
    int cpMax = -1;
    unsigned flags = 0;
    std::function<bool()> stop;
    std::function<void(const QTextCursor &)> beforeEach;
    std::function<void(ReplaceResult, std::optional<QtPosition> caretAt)> ended;
};

// A text as a document holds it: one paragraph end for CR LF, CR or LF, a line break for a vertical tab.
QString documentTextOf(QString text);

// The edits of a rich document that keep its protected text and its length limit: a selection replaced or deleted,
// bulk replacement, word deletion and the move of a selection. Each names its undo step and leaves the cursor it is
// given where the caret goes after it. Whether a view may edit at all (read-only, a load under way) is the view's
// to check.
class RichTextEdits final : public QObject
{
public:
    explicit RichTextEdits(RichDocument &document);

    // True when an edit of the document's [start, end) would change protected text; for an empty range, when typing
    // there would.
    bool rangeTouchesProtected(QtPosition start, QtPosition end) const;
    bool touchesProtected(const QTextCursor &selection) const;
    // True when count more characters in place of the selection stay within the length limit.
    bool mayInsert(const QTextCursor &selection, int count) const;
    // The format text put in place of [start, end) takes: the first replaced character's (an insertion's, the one
    // typing there would take), never a picture's or a marker's.
    QTextCharFormat insertionFormat(QtPosition start, QtPosition end) const;
    // The format text put in place of the selection takes: insertionFormat's, or the caret's without a selection.
    QTextCharFormat replacingFormat(const QTextCursor &selection) const;
    // The format text typed at a caret without a selection takes: the caret's own where it has one, else the
    // character's before it (at a paragraph's start, the first character's), as Qt takes it, but never a marker's
    // (a bookmark at a heading's start holds the paragraph's format or none): the text's beyond the markers, then
    // the text's on the other side, then the paragraph end's.
    QTextCharFormat caretFormat(const QTextCursor &caret) const;

    // Where Backspace (previous) or Delete at a caret takes its character from: the caret itself, or, where two
    // pieces of a paragraph meet, the caret on the side of the character the user sees beside it.
    QTextCursor deletionCaret(QTextCursor caret, bool previous) const;
    // Puts text in place of the selection, cut to the length limit; nothing when the selection is protected.
    void replaceSelection(QTextCursor &selection, const QString &text, int undoName);
    // Removes the selection as an undo step of the given name, unless it holds protected text; the caret goes where
    // it was.
    void removeSelection(QTextCursor &selection, int undoName);
    // True for a selection that startRemoveSelection removes in steps: a long one that begins and ends outside tables.
    bool removesInSteps(const QTextCursor &selection) const;
    // Removes such a selection in steps run from the event loop, the first at once (EditSteps), a run of paragraphs
    // at a time from its end back: one undo step of the given name, each step a change of its own shown at once, so
    // that neither the removal nor its undo or redo holds the window (Qt took the whole of a 10 MB manual out in
    // 0.4 s, and as long to put it back). It leaves what one removal of the whole leaves, and tells ended the
    // document position the caret goes to. False, with nothing done, for a selection it does not remove in steps,
    // one that holds protected text, or while another edit in steps runs.
    bool startRemoveSelection(const QTextCursor &selection, int undoName, std::function<void(QtPosition)> ended);
    // Deletes the selection, or the text to the next or the previous word start; protected text stays.
    void deleteWord(QTextCursor &caret, bool previous);
    // Moves the selection to a document position, as a drop of a view's own selection does it; the moved text ends
    // up selected. Refused, with nothing changed, when the selection or the drop point is protected or the point lies
    // inside the selection.
    bool moveSelection(QTextCursor &selection, QtPosition position);
    // Replaces every match the request names (ReplaceRequest), as one undo step and one change of the document. Each
    // replacement takes the format of the first character it replaces; only the part that differs from the match
    // is replaced, so kept paragraph ends keep their formats. Protected text and matches across table cells stay.
    // The caret ends after the last replacement, or where it was.
    ReplaceResult replaceMatches(QTextCursor &caret, const ReplaceRequest &request);
    // The same in steps run from the event loop, the first at once (EditSteps): one undo step, each step a change
    // of its own that is shown at once. False, with nothing done, while another edit in steps runs.
    bool startReplaceMatches(const ReplaceRequest &request);

private:
    RichDocument &m_document;
};

} // namespace qel
