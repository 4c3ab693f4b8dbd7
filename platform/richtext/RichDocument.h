#pragma once

#include "platform/core/VbError.h"
#include "platform/richtext/QtPosition.h"
#include "platform/richtext/RichTextFile.h"
#include "platform/richtext/RtfPageSetup.h"
#include "platform/richtext/TextSearch.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QTextCursor>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPointF;
class QTextBlock;
class QTextBlockFormat;
class QTextCharFormat;
class QTextDocument;

namespace qel {

class EditSteps;
class AddressMarks;
class DocumentCopy;
class LayoutSteps;
class LineNumbers;
class ListLabelRoom;
class LongRunLook;
class PieceIndex;
class RichTextEdits;
class RichTextFormatting;
class RichTextLayout;
class RichTextPages;
class UndoNames;

// The whole outermost tables a range touches, as user positions [from, to), with the rows of the first table above
// the range's start and those of the last one below its end.
struct TableSpan
{
    int from = 0;
    int to = 0;
    int rowsBefore = 0;
    int rowsAfter = 0;
    bool endInTable = false; // the range ends inside a table
};

// The document under a rich text box: it owns the QTextDocument and the rules that Qt's layout forces on it. A
// paragraph longer than a piece is held in pieces (ParagraphPieces.h); the layout goes in bounded steps and stops
// short of the height where Qt's layout positions end, hiding the paragraphs below (LayoutSteps.h); the file is
// loaded (in steps too) and saved here (RichTextFile.h).
//
// Callers see the user's text: paragraphs as the user made them, whatever pieces lie under them. Its positions
// count the characters the user can see, one for each paragraph end, none where two pieces meet; text() holds
// "\n" at each paragraph end, "\t" between the cells of a row and "\v" for a line break, so an index into it is
// such a position. Every edit that touches blocks goes through the document or its edits (RichTextEdits.h), so a
// piece never outgrows its size. The document's own positions (a QTextCursor's, a block's) are Qt's, of their own
// type where they leave a function (QtPosition); userPosition() and documentPosition() go between the two.
class RichDocument final : public QObject
{
    Q_OBJECT

public:
    explicit RichDocument(QObject *parent = nullptr);
    ~RichDocument() override;

    // ---- the user's text and positions
    QString text() const;
    // The part [from, from + length) of it (a negative length: to the end).
    QString text(int from, int length) const;
    // The user's text of Qt's positions [from, to) while an edit is under way in an open block of the history, which
    // has told the document nothing yet: the paragraphs' pieces ended at pieceEnds before the edit, and every position
    // from `from` on has moved by shift since.
    QString textBetween(QtPosition from, QtPosition to, const std::vector<QtPosition> &pieceEnds, int shift) const;
    // The length of text(), without building it.
    int length() const;
    // The text of [from, from + length) (a negative length: to the end) as a plain-text file or another program takes
    // it: line breaks as new lines.
    QString plainText(int from, int length) const;
    // The user's position of a position of Qt's document, and back: where the user's position is where two pieces
    // meet, before the first piece's end, or after it (clamped to the document).
    int userPosition(QtPosition documentPosition) const;
    QtPosition documentPosition(int userPosition, bool afterPieceEnd = false) const;
    // Where two pieces of a paragraph meet (empty for most documents).
    const std::vector<QtPosition> &pieceEnds() const;
    // findText's search of the user's text: the first match's position, or -1.
    int find(const QString &text, int cpMin, int cpMax, unsigned flags) const;
    // The same search's match with its length, which a ligature makes shorter than the text searched for.
    TextMatch findMatch(const QString &text, int cpMin, int cpMax, unsigned flags) const;
    // The user's paragraphs, each table cell one or more.
    int paragraphCount() const;
    // The character of text() at a position (a null character outside the text).
    QChar characterAt(int position) const;
    // The user's paragraph (or table cell) holding a position: [start, end), its end before the paragraph end.
    std::pair<int, int> paragraphAt(int position) const;
    // Where a move by paragraph goes from a position: back to its paragraph's start, or to the previous paragraph's
    // from there; on to the next paragraph's start, or the text's end from the last.
    int paragraphStep(int position, bool previous) const;
    // The character under a point of the laid-out document (in the document's coordinates), or nothing off the text.
    std::optional<int> characterUnder(const QPointF &point) const;
    // The link holding a position, [first, second): a hyperlink field, or with `addresses` a web or mail address
    // written in the text; and where it leads.
    std::optional<std::pair<int, int>> linkAt(int position, bool addresses) const;
    QString linkTargetAt(int position, bool addresses) const;
    // Shows the addresses written in the text (findAddresses) as links, blue and underlined, from now on; the look is
    // no change of the document and is not saved.
    void markAddresses();
    // The RTF group an object (a picture, an embedded file) at a position was read from and is written back as;
    // empty for any other character.
    QString objectSourceAt(int position) const;
    // [from, to) widened to whole rows of the tables its ends lie in (the RTF of a range holds whole rows).
    std::pair<int, int> wholeTableRows(int from, int to) const;
    // [from, to) widened to the whole outermost tables its ends lie in.
    TableSpan wholeTables(int from, int to) const;
    // A paragraph selected with its end, as a triple click selects it ([from, to) from the paragraph's start, or
    // from a piece's of it, to just past its end): where that end closes a table cell, the same without the end, so
    // that typing over the selection does not empty the cell and write into the next one; else nothing.
    std::optional<std::pair<int, int>> paragraphKeptInItsCell(int from, int to) const;
    // Runs `edits` (of the text or its formats) as one undo step.
    void asOneEdit(const std::function<void()> &edits);
    // Gives [from, to) the text `change` makes of each run of one format in it, each run keeping its format, as one
    // undo step; the range's new end.
    int changeText(int from, int to, const std::function<QString(const QString &)> &change);

    // ---- edits
    // The formats of ranges of the text, read and changed (bullets, capitals, indents, tab stops...).
    RichTextFormatting &formatting() { return *m_formatting; }
    const RichTextFormatting &formatting() const { return *m_formatting; }
    // The edit that goes on in steps from the event loop (a long paste, Replace All), one at a time.
    EditSteps &editSteps() { return *m_editSteps; }
    const EditSteps &editSteps() const { return *m_editSteps; }
    UndoNames &undoNames() { return *m_undoNames; }
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length) { m_maxLength = std::max(length, 0); }
    // Replaces the content by plain text, in one paragraph for each line.
    void setText(const QString &text);
    QString rtf() const;
    // The RTF of the user's range [from, to).
    QString rtf(int from, int to) const;
    void setRtf(const QString &rtf);

    // ---- layout
    // Lays the text out as far as the paragraph holding the user's position, in Qt's layout and no further than
    // its height limit: everyone who needs a position's place on screen asks here first.
    void layOutTo(int position);
    // The user's position after the last character shown: the text's length unless paragraphs are hidden below the
    // height the layout reaches.
    int shownLength() const;
    int hiddenParagraphs() const;
    // Display lines of the laid-out text, the line of a user's position, and the user's positions where a line starts
    // and ends (before its paragraph end; none past the last line). Each lays out only as far as it must, and never
    // past the height limit: the paragraphs hidden below it count a line each.
    int lineCount();
    int lineOf(int position);
    std::optional<std::pair<int, int>> lineSpan(int line);

    // ---- the file
    RichTextFile &file() { return *m_file; }
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &path) { m_fileName = path; }

    // ---- the page the file describes (size, margins), kept with the document and written back
    RtfPageSetup pageSetup() const;
    void setPageSetup(const RtfPageSetup &page);

    // ---- printing
    // The document laid out on pages of a print job's width, made once for all the job's pages: kept until the
    // document changes or the job ends (dropPages). Made at once unless preparePages has made it in steps.
    const RichTextPages &pages(double widthTwips) const;
    // Copies the document for pages of that width until the deadline, so that a print job answers its window while
    // a long text is copied; true once the pages are ready. `share` is how much is copied, from 0 to 1.
    bool preparePages(double widthTwips, QDeadlineTimer deadline, double *share = nullptr) const;
    void dropPages() const;

    // Tests compare a document in pieces with the same document held whole, and try the height limit on short
    // documents.
    void setPieceChars(int chars);
    void setHeightLimit(double height);
    // Tests look over a change for runs too long to break at word boundaries this many paragraphs at a time, and ask
    // whether such a look is under way (it holds the layout).
    void setLongRunStretch(int paragraphs);
    bool isLookingForLongRuns() const;
    // Gives the numbered paragraphs changed so far the room their labels need now, rather than from the event loop, or
    // as far as the deadline lets it: true once all are looked over.
    bool fitListLabels(QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));

signals:
    // The text or its formats changed, from the user's position `from`: `removed` and `added` say how much (both 0:
    // only what the layout shows changed, as when links are marked; a change of formats removes and adds the same).
    void contentChanged(int from, int removed, int added);
    // The content was replaced while the layout is held: the caret goes to its start before anything is laid out.
    void contentReplaced();
    // The number of paragraphs hidden below the layout's height limit changed (0: the whole text is shown).
    void hiddenParagraphsChanged(int hidden);

private:
    // ---- the layer's own side: Qt's document, its cursors and what takes them. Only the rich-text layer's classes
    // below reach it; everything above the layer speaks the user's positions through the members above.
    friend class DocumentSave;
    friend class ListLabelRoom;
    friend class RichTextBox;
    friend class RichTextClipboard;
    friend class RichTextEdits;
    friend class RichTextFile;
    friend class RichTextFormatting;
    friend class SelectionCopy;
    friend class UndoMark;

    QTextDocument &textDocument() { return *m_document; }
    const QTextDocument &textDocument() const { return *m_document; }
    // A cursor selecting the user's range [anchor, position) (either way round); positions are clamped to the text.
    QTextCursor cursorAt(int anchor, int position) const;
    RichTextEdits &edits() { return *m_edits; }
    LayoutSteps &layout() { return *m_layout; }
    // Replaces the cursor's selection by RTF; the cursor ends after what was put in.
    void insertRtf(QTextCursor &cursor, const QString &rtf);
    // Inserts plain text at the cursor in the format; a paragraph it grows past the piece size goes on in pieces.
    void insertText(QTextCursor &cursor, const QString &text, const QTextCharFormat &format);
    // Gives the paragraph of the block the format, in every piece of it.
    void setParagraphFormat(const QTextBlock &block, const QTextBlockFormat &format);

    void changed(int from, int removed, int added);
    // The user's text of the document's positions [from, to).
    QString textBetween(QtPosition from, QtPosition to) const;
    // The number of the first line of a paragraph, laid out as far as it.
    int firstLineOf(const QTextBlock &block);

    QTextDocument *m_document = nullptr;
    PieceIndex *m_pieces = nullptr;
    LongRunLook *m_longRuns = nullptr; // lets the layout break lines anywhere where the text holds a long run
    UndoNames *m_undoNames = nullptr;
    LayoutSteps *m_layout = nullptr;
    RichTextLayout *m_textLayout = nullptr;
    RichTextEdits *m_edits = nullptr;
    RichTextFormatting *m_formatting = nullptr;
    EditSteps *m_editSteps = nullptr;
    ListLabelRoom *m_labelRoom = nullptr;
    AddressMarks *m_addressMarks = nullptr;
    RichTextFile *m_file = nullptr;
    int m_maxLength = 0;
    QString m_fileName;
    mutable QString m_text;
    mutable bool m_textValid = false;
    mutable std::unique_ptr<RichTextPages> m_pages;
    mutable std::unique_ptr<DocumentCopy> m_pagesCopy;
    mutable double m_pagesWidth = 0;
    // where paragraphs' lines begin: the caret's line is asked for at every move
    LineNumbers *m_lines = nullptr;
};

} // namespace qel
