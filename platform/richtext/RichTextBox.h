#pragma once

#include "platform/core/Colors.h"
#include "platform/core/VbError.h"
#include "platform/richtext/DocumentSave.h"
#include "platform/richtext/RichDocument.h"
#include "platform/richtext/RichTextEdits.h"
#include "platform/richtext/RichTextFile.h"
#include "platform/richtext/RichTextFormats.h"
#include "platform/richtext/TextSearch.h"
#include "platform/richtext/UndoNames.h"

#include <QDeadlineTimer>
#include <QTextEdit>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMenu;
class QPainter;

namespace qel {

// SelAlignment values.
namespace SelAlign {
constexpr int Left = 0;
constexpr int Right = 1;
constexpr int Center = 2;
} // namespace SelAlign

enum class TargetDevice { Window, NoWrap, Printer };

class HistoryWalk;
class KeptParagraphs;
class RichTextClipboard;
class RichTextLayout;
class SelectionCopy;

// The rich text box: a QTextEdit that offers the rich edit control's members, messages and events: the view of a
// RichDocument, which owns the text, its file and its layout, and whose user's positions and text the members speak
// (one position per character, one per paragraph end; Text() holds "\n" at each paragraph end). The box shows the
// text and takes the user's input; it reads and changes the formats of its selection.
class RichTextBox : public QTextEdit
{
    Q_OBJECT

public:
    explicit RichTextBox(QWidget *parent = nullptr);
    // A view over a document made beforehand (read, or filled, without a window), which outlives the box.
    explicit RichTextBox(RichDocument &model, QWidget *parent = nullptr);
    ~RichTextBox() override;

    RichDocument &richDocument() { return *m_model; }
    const RichDocument &richDocument() const { return *m_model; }

    // Text and RTF
    QString Text() const;
    void SetText(const QString &text);
    QString TextRTF() const;
    void SetTextRTF(const QString &rtf);
    QString SelRTF() const;
    void SetSelRTF(const QString &rtf);

    // Selection
    int SelStart() const;
    void SetSelStart(int position);
    int SelLength() const;
    void SetSelLength(int length);
    // Selects [anchor, position) of the user's text, either way round, as one change of the selection.
    void selectRange(int anchor, int position);
    QString SelText() const;
    void SetSelText(const QString &text);
    // The text of [from, from + length) (a negative length: to the end) as a plain-text file or another program
    // takes it: line breaks as new lines, and nothing where the pieces of a long paragraph meet.
    QString plainText(int from, int length) const;

    // Character formatting of the selection (no value = mixed)
    std::optional<bool> SelBold() const;
    void SetSelBold(bool on);
    std::optional<bool> SelItalic() const;
    void SetSelItalic(bool on);
    std::optional<bool> SelUnderline() const;
    void SetSelUnderline(bool on);
    std::optional<bool> SelStrikeThru() const;
    void SetSelStrikeThru(bool on);
    std::optional<bool> SelProtected() const;
    void SetSelProtected(bool on);
    std::optional<QString> SelFontName() const;
    void SetSelFontName(const QString &name);
    std::optional<double> SelFontSize() const;
    void SetSelFontSize(double points);
    std::optional<OleColor> SelColor() const;
    void SetSelColor(OleColor color);
    std::optional<int> SelCharOffset() const; // twips, positive raises
    void SetSelCharOffset(int twips);

    // Paragraph formatting of the selection (twips; no value = paragraphs differ)
    std::optional<bool> SelBullet() const;
    void SetSelBullet(bool on);
    std::optional<int> SelAlignment() const; // 0 left, 1 right, 2 centre
    void SetSelAlignment(int alignment);
    std::optional<int> SelIndent() const;
    void SetSelIndent(int twips);
    std::optional<int> SelHangingIndent() const;
    void SetSelHangingIndent(int twips);
    std::optional<int> SelRightIndent() const;
    void SetSelRightIndent(int twips);
    std::optional<int> SelTabCount() const;
    void SetSelTabCount(int count);
    int SelTabs(int index) const;
    void SetSelTabs(int index, int twips);
    // Gives the selected paragraphs these tab stops (twips from the margin) as one undo step; the kinds of the
    // stops that stay are kept.
    void setSelTabStops(const std::vector<int> &stops);

    // Box members
    int MaxLength() const { return m_model->maxLength(); }
    void SetMaxLength(int length) { m_model->setMaxLength(length); }
    QString FileName() const { return m_model->fileName(); }
    void SetFileName(const QString &path) { m_model->setFileName(path); }
    QString Tag() const { return m_tag; }
    void SetTag(const QString &tag) { m_tag = tag; }
    [[nodiscard]] Status LoadFile(const QString &path, RichFileType type = RichFileType::Rtf);
    // Writes the whole document at once, reading the rest of a load under way first; a save in steps under way is
    // stopped.
    [[nodiscard]] Status SaveFile(const QString &path, RichFileType type = RichFileType::Rtf);
    // SaveFile in steps, for a save the user waits for on a long document, so that the window answers (DocumentSave):
    // the document is read into the file's bytes from the event loop, the box taking no edits meanwhile (the keys
    // typed wait, as during a load), then a worker stores them while the box takes edits again. saveProgress tells
    // how far it has come, saveEnded how it ended; the box has the file's name once the file holds the document.
    // stopSave, Esc in the box, a new save, a load or SaveFile stops a save under way, the file as it was. For a
    // document that is whole (isSettled).
    void startSaveFile(const QString &path, RichFileType type = RichFileType::Rtf);
    void stopSave();
    bool isSaving() const { return m_save != nullptr; }
    int GetLineFromChar(int position) const;

    // The box's own format keys: Ctrl+Shift+= and Ctrl+= raise and lower the selection or set it back on the
    // line, Ctrl+Shift+A switches all capitals, Ctrl+Shift+L steps the paragraphs through no list, bullets and
    // the five number kinds. Ctrl+L, Ctrl+E, Ctrl+R and Ctrl+J align the paragraphs.
    void toggleSuperscript();
    void toggleSubscript();
    void toggleAllCaps();
    void cycleBulletStyle();
    // LoadFile in steps run from the event loop, for a load the user would wait for: what cannot be opened fails
    // at once, the rest goes on after the call returns. The box has the file's name at once; it shows the text read
    // so far and takes no edits but the keys that type into it (typeWhileLoading); loadProgress reports the share
    // read, loadFinished that the content is whole. A new load, LoadFile or a new content stops a load under way (loadStopped); SaveFile first reads
    // the rest.
    [[nodiscard]] Status startLoadFile(const QString &path, RichFileType type = RichFileType::Rtf);
    bool isLoading() const;
    // The text is whole and has taken every key typed so far: no load or edit in steps under way, and no key waiting
    // for one (or for the caret to get where it goes); settled() tells when it comes to be so.
    bool isSettled() const;
    // What the keys that wait for the whole text will type, in their order (keys that type nothing left out), and
    // how many keys wait.
    QString keysAheadText() const;
    int keysAheadCount() const;
    // A key among them will change the text or its formats (Select All and the moves change nothing).
    bool keysAheadChangeText() const;
    // True while a load (LoadFile, or a step of a load in steps) builds the content: the document's changes then
    // are the file's, not edits.
    bool isReadingFile() const;

    // Messages
    int lineCount() const; // display lines
    // EM_LINEINDEX: where display line `line` (from 0) begins; -1 is the caret's line; -1 for a line past the last.
    int lineIndex(int line) const;
    // EM_LINELENGTH: the length of the display line holding a position, without its paragraph end.
    int lineLength(int position) const;
    int textLength(bool bytes) const; // characters, or Windows-1252 bytes
    int findText(const QString &text, int cpMin, int cpMax, unsigned flags) const;
    // findText's match with its length (a ligature in it takes one position for its letters)
    TextMatch findMatch(const QString &text, int cpMin, int cpMax, unsigned flags) const;
    ParaFormat2 paraFormat(std::uint32_t mask) const;
    void setParaFormat(const ParaFormat2 &format);
    CharFormat2 charFormat(std::uint32_t mask) const;
    void setCharFormat(const CharFormat2 &format);
    void setTargetDevice(TargetDevice device, int lineWidthTwips = 0);
    // Lays the text from cpMin out in a page rectangle given in twips; draws it when render is true.
    // Returns the first position that did not fit (the text length when all did).
    int formatRange(QPainter *painter, const QRectF &pageTwips, int cpMin, bool render) const;
    // A print job's pages are laid out on a copy of the text, made when the first page is asked for; a job that
    // would answer its window meanwhile makes it here in steps, until the deadline, and is told how much is made
    // (0 to 1). True once the copy is ready.
    bool prepareFormatRange(double pageWidthTwips, QDeadlineTimer deadline, double *share = nullptr) const;
    // Drops the copy the job's pages were laid out on.
    void endFormatRange() const;
    int undoName() const;
    int redoName() const;
    // EM_UNDO and EM_REDO (also Ctrl+Z, Ctrl+Y and the context menu's items): takes back or does again the last
    // edit; after a step that changed formats alone the selection stays as it was. Nothing while an edit in steps
    // runs.
    void undoEdit();
    void redoEdit();
    // An undo or a redo of an edit made in steps (a Replace All) goes in steps too, from the event loop, the box
    // taking no edits meanwhile: undoProgress tells how far it has come, undoEnded that it is over. stopUndo turns it
    // back: what it has taken is put back in steps as well, and undoEnded(false) tells that the document is as it
    // was before it.
    void stopUndo();
    bool isUndoingInSteps() const { return m_walk != nullptr; }
    void setAutoUrlDetect(bool on);
    bool autoUrlDetect() const { return m_autoUrl; }
    // The link at a position: a hyperlink field of the document, or (with automatic detection) a web or mail
    // address in the text; its range, or nothing.
    std::optional<std::pair<int, int>> linkAt(int position) const;
    // Where the link at a position leads: the field's target or the address itself; empty where there is none.
    QString linkTargetAt(int position) const;
    // The character under a point of the viewport, or nothing off the text.
    std::optional<int> characterUnder(const QPoint &viewportPoint) const;
    // The caret's rectangle where it stands at a position, in the viewport's coordinates.
    QRect caretRectAt(int position) const;
    // WM_CUT: like cut(), but protected text stays and the undo step is named Cut. A long selection is copied in
    // steps as copyToClipboard copies it, and cut once it is on the clipboard; the box takes no edits until then.
    void cutToClipboard();
    // WM_COPY (Ctrl+C, Ctrl+Insert, the menus' Copy): the selection to the clipboard as text, RTF and HTML. A long
    // selection is copied in steps from the event loop, so that the window answers: until its text is copied the box
    // takes no edits (the keys typed wait for it, as during a load), copyProgress tells how far it has come, and the
    // clipboard takes the data once it is whole (copyEnded(true)). Esc in the box or stopCopy ends it with the
    // clipboard as it was (copyEnded(false)), and so does a change of the text before it is copied. True while the
    // copy goes on in steps (isCopying).
    bool copyToClipboard();
    void stopCopy();
    bool isCopying() const { return m_copy != nullptr; }
    // True while a copy in steps runs in any box of the program: a Paste waits for the clipboard it gives.
    static bool copyRunsInAnyBox();
    // Pastes the clipboard as Ctrl+V does: while a copy in steps runs in any box, the paste waits for it, and the
    // keys typed after it follow it (the Edit menu's Paste).
    void pasteClipboard();
    // Deletes the selection unless it holds protected text (the context menu's Delete).
    void deleteSelection();
    // Removes the selection as an undo step of the given name, unless it holds protected text. A long one goes in
    // steps from the event loop, a run of paragraphs at a time (the box takes no edits meanwhile, and the keys typed
    // wait for it), and one Undo takes it all back, in steps too.
    void removeSelection(int undoName);
    // Drag-move of the selection to a caret position, as a drop of the box's own selection does it. Refused, with
    // nothing changed, when the selection or the drop point is protected or the point lies inside the selection.
    // The moved text ends up selected; the undo step is named DragDrop.
    bool moveSelectionTo(int position);
    // Replaces every match of find from cpMin on (flags as findText's, searching down), each further search
    // starting after the text just put in, so that a replacement that matches itself is not found again; cpMax
    // (-1: the end) bounds the matches. One undo step, and one change of the document. Each replacement takes the
    // format of the first character it replaces; only the part that differs from the match is replaced, so kept
    // paragraph ends keep their formats. Protected text and matches across table cells stay. stop is asked
    // before the first replacement and after each; beforeEach runs with each match selected, before it is
    // replaced. The caret ends after the last replacement.
    ReplaceResult replaceMatches(const QString &find, const QString &replacement, int cpMin, int cpMax, unsigned flags,
        const std::function<bool()> &stop = {}, const std::function<void()> &beforeEach = {});
    // The same replacements in steps run from the event loop, the first at once, so that the window answers and
    // stop can hear of a key meanwhile: one undo step, each step shown as it is made, the box read-only meanwhile
    // (isEditingInSteps). ended is told what was done once it is over, with the caret after the last replacement.
    // False, with nothing done, while a load or another edit in steps runs.
    bool startReplaceMatches(const QString &find, const QString &replacement, int cpMin, int cpMax, unsigned flags,
        const std::function<bool()> &stop, const std::function<void()> &beforeEach,
        const std::function<void(ReplaceResult)> &ended);
    // True while an edit in steps (a long paste, startReplaceMatches) runs: the box takes no edits meanwhile.
    bool isEditingInSteps() const;
    // Ctrl+Delete and Ctrl+Backspace: deletes the selection, or the text to the next or the previous word start;
    // protected text stays. The undo step is named Delete.
    void deleteWord(bool previous);
    // Ctrl+End (with extend: Shift+Ctrl+End): the caret goes to the end once a load under way is whole and the
    // layout has come that far, and the keys typed meanwhile follow it; the window answers meanwhile.
    void moveToEnd(bool extend = false);
    // Selects the whole text at once, also while it is still laid out in steps, and the view stays where it is.
    void selectWholeText();
    // Ctrl+Up and Ctrl+Down: the caret to the start of its paragraph (of the one before when it stands there
    // already), or to the start of the next paragraph (the end of the text in the last one); extend keeps the
    // selection's anchor.
    void moveToParagraph(bool previous, bool extend = false);
    // Moves the caret to the start of the next word, or of the word before.
    void moveByWord(bool previous);
    // The caret (the selection's active end) stands in a table.
    bool caretInTable() const;
    // The box's context menu: Qt's standard one, with Cut and Delete going through the protection check.
    // The position is in the text area's coordinates; the caller owns the menu.
    QMenu *createContextMenu(const QPoint &position);

signals:
    void Change();
    void SelChange();
    void KeyDown(int &KeyCode, int Shift);
    void KeyPress(int &KeyAscii);
    void KeyUp(int &KeyCode, int Shift);
    void MouseDown(int Button, int Shift, double x, double y);
    void MouseMove(int Button, int Shift, double x, double y);
    void MouseUp(int Button, int Shift, double x, double y);
    void DblClick();
    void LinkEvent(int message, int cpMin, int cpMax);
    void loadProgress(int percent);
    void loadFinished();
    void loadStopped();
    // A key that would change the text came while a load or an edit in steps runs: it waits for the whole text, and
    // the keys after it wait with it; told for each key that waits so (keysAheadText). settled(): the text is whole
    // and has taken every key (isSettled).
    void keysHeld();
    void settled();
    // A paste long enough to go in steps from the event loop has come this far, and is whole.
    void pasteProgress(int percent);
    void pasteEnded();
    // A copy in steps has come this far, and has ended: done, the clipboard holds the selection; else it is as it was.
    void copyProgress(int percent);
    void copyEnded(bool done);
    // A save in steps has come this far, and has ended (each save started ends once, a save stopped by a new one
    // too).
    void saveProgress(int percent);
    void saveEnded(const qel::SaveOutcome &outcome);
    // An undo or a redo in steps has come this far (going down again once it is turned back), and has ended: done,
    // or turned back with the document as it was.
    void undoProgress(bool undo, int percent);
    void undoEnded(bool done);
    // The document is taller than the layout reaches: its last paragraphs are kept and saved, but not shown; told
    // again with 0 once all are shown.
    void hiddenParagraphsChanged(int hiddenParagraphs);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void endDropFeedback();
    // The link under a point of the viewport, as linkAt gives it.
    std::optional<std::pair<int, int>> linkUnder(const QPoint &viewportPoint) const;
    // Puts the caret at a user's position once the layout in steps has come that far (at once where it has).
    void placeWhenLaidOut(int position);
    // Removes the selection as an undo step of the given name: a long one in steps from the event loop, the caret
    // waiting at its start meanwhile.
    void removeSelected(QTextCursor selection, int undoName);
    // Read-only while a load or an edit in steps runs, and as before afterwards.
    void takeEditsWhenIdle();
    void followEditSteps();
    // Holds the picture while the model's layout is held.
    void followLayoutHold();
    ReplaceRequest replaceRequest(const QString &find, const QString &replacement, int cpMin, int cpMax, unsigned flags,
        const std::function<bool()> &stop, const std::function<void()> &beforeEach);
    void undoOrRedo(bool undo);
    // Where the caret stood before an undo or a redo, and how the view was scrolled; keepSelection: the step changes
    // formats alone, and the selection stays.
    struct CaretBefore
    {
        int anchor, position;
        int scrolledX, scrolledY;
        bool keepSelection;
        CaretBefore keptAsItWas() const { return {anchor, position, scrolledX, scrolledY, true}; }
    };
    void startHistoryWalk(bool undo, int parts, const CaretBefore &caret);
    void caretAfterUndo(QTextCursor moved, const CaretBefore &caret);
    // Puts the caret at the start without a word, laying nothing out for it (a long undo or redo goes on).
    void caretToTheStart();
    // Copies the selection in steps; with cut, the selection goes once it is on the clipboard.
    void startCopy(const QTextCursor &selection, bool cut);
    // Holds this box's Paste keys until no copy in steps runs in the program.
    void pasteAfterCopy();
    void copyFinished(QMimeData *data);
    // A load, an edit in steps, a copy or a save that has not read the text yet, or the room of the file's list labels
    // made before the keys typed into it go in again: the box takes no edits meanwhile.
    bool waitsForText() const
    {
        return isLoading() || isEditingInSteps() || m_copyHolds || m_saveHolds || m_fittingFileLists;
    }
    // Puts the caret and the selection where the cursor has them, laid out as far as they reach and kept out of the
    // paragraphs that are not shown.
    void placeCursor(QTextCursor cursor);
    void setCursorWithoutLayout(const QTextCursor &cursor);
    bool selectionEndsNotLaidOut() const;
    void letGoOfSelectionNotLaidOut();
    // The user's positions of the selection, and a cursor of the document for user's positions.
    QTextCursor cursorAt(int anchor, int position) const { return m_model->cursorAt(anchor, position); }
    // A load in steps pushes the caret on where text comes in; it goes back when the load is delivered.
    void followLoadSteps();
    // Ctrl+End (with Shift: selecting) once a load under way is whole and the layout has reached the end; then the
    // keys typed meanwhile.
    void moveToEndWhenLaidOut(bool extend);
    bool movingToEnd() const;
    void replayKeysAhead();
    // While a file comes in, and while the room of its list labels is made after keys typed into it, a key that types
    // goes into the text read so far at once, where the caret stands, when the paragraphs it may change are whole;
    // true when it went in. The keys are typed again as ordinary, undoable typing once the text is whole and its lists
    // have their room (fitFileListsThenTypeAgain).
    bool typeWhileLoading(const QKeyEvent &event);
    // The keys kept meanwhile that can go in now, in their order, after a step of the load or of the room.
    void typeKeysAheadWhileLoading();
    // As the load ends with keys typed into it: the room of the file's list labels is made next.
    void fitFileListsAfterLoad();
    // The room of the file's list labels, a step at a time from the event loop; then the paragraphs typed into go
    // back as the file had them, and the keys typed into them go first in line to be typed again, each where its
    // caret stood.
    void fitFileListsThenTypeAgain();
    void selectionChanged();
    // A caret beside a marker types in the format of the text beside it, not in the marker's (caretFormat).
    void typeBesideMarkersAsTheirText();
    // Keeps the caret and the selection's end out of paragraphs that are not shown.
    void keepCaretShown();
    // Drops what the box keeps of its text and the selection's formats after a change of the document.
    void forgetContent();
    double twipsOf(double pixels) const;

    RichDocument *m_model = nullptr;
    RichTextLayout *m_layout = nullptr; // the model's layout, which the box paints from
    QString m_tag;
    bool m_autoUrl = false;
    bool m_pointingAtLink = false;
    int m_lastSelStart = -1;
    int m_lastSelLength = -1;
    bool m_guardDrag = false; // a press inside a selection holding protected text: a drag may copy it, not move it
    bool m_loading = false; // a load in steps takes no edits
    bool m_editingInSteps = false; // nor does an edit in steps
    bool m_busy = false;
    bool m_readOnlyBeforeBusy = false;
    bool m_pasting = false; // the edit in steps is a paste
    int m_contentReplacements = 0; // a caret waiting to be put in the old content is not put in the new one
    RichTextClipboard *m_clipboard = nullptr;
    SelectionCopy *m_copy = nullptr; // a copy in steps under way
    HistoryWalk *m_walk = nullptr; // an undo or a redo in steps under way, which the model's edit steps own
    bool m_copyHolds = false; // nor does it while a copy has not copied the text yet
    DocumentSave *m_save = nullptr; // a save in steps under way
    bool m_saveHolds = false; // nor while a save has not read the text yet
    // nor while the room of the file's list labels is made after keys typed into it (keys that type go in at once, as
    // while the file came in)
    bool m_fittingFileLists = false;
    std::optional<QTextCursor> m_cutAfterCopy; // what a cut in steps takes away once it is on the clipboard
    // where the caret stood before a load's text pushed it on, and where it was pushed to (its anchor and position)
    using CaretPlace = std::pair<QtPosition, QtPosition>;
    // A key to take effect later, typed where the caret stood when it came, if that is known; or (without key) the
    // place the caret goes to after the keys before it.
    struct KeyAhead
    {
        std::unique_ptr<QKeyEvent> key;
        std::optional<CaretPlace> caret;
    };
    // keys that came while the caret waited to go to the end, or while the text was still coming in, in their order
    std::deque<KeyAhead> m_keysAhead;
    bool m_replayingKeys = false;
    // the keys that went into the text while it came in, to be typed again once it is whole, and the paragraphs they
    // changed as the file had them
    std::deque<KeyAhead> m_typedWhileLoading;
    std::unique_ptr<KeptParagraphs> m_keptWhileLoading;
    bool m_typingWhileLoading = false;
    bool m_caretQuiet = false; // the caret moves with a step undone or redone: told once the step is taken
    // a Ctrl+End that waits for the load under way (true: selecting)
    std::optional<bool> m_toEndAfterLoad;
    std::optional<CaretPlace> m_caretKept;
    CaretPlace m_caretBeforeStep {QtPosition(0), QtPosition(0)};
    CaretPlace m_caretPushedTo {QtPosition(0), QtPosition(0)};
};

} // namespace qel
