#pragma once

#include "platform/core/VbError.h"
#include "platform/richtext/LayoutHold.h"
#include "platform/richtext/QtPosition.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class QTextDocument;

namespace qel {

class RichDocument;

// LoadFile and SaveFile types.
enum class RichFileType { Rtf = 0, Text = 1 };

constexpr long ErrorInvalidFileFormat = 321;

// Characters an edit replaced at a Qt position: `removed` taken out, `added` put in.
struct SpanEdit
{
    QtPosition at;
    int removed = 0;
    int added = 0;
};

// The file behind a rich document: loads it into the document, at once or in steps run from the event loop, and
// saves the document back. During a load in steps the document is whole after every step, and its views show the
// text read so far but take no edits (loadingChanged).
class RichTextFile final : public QObject
{
    Q_OBJECT

public:
    explicit RichTextFile(RichDocument &document);
    ~RichTextFile() override;

    [[nodiscard]] Status load(const QString &path, RichFileType type);
    // Fails at once for what cannot be opened; the rest is read in steps after the call returns.
    [[nodiscard]] Status startLoad(const QString &path, RichFileType type);
    // Saves the whole document, reading the rest of a load under way first.
    [[nodiscard]] Status save(const QString &path, RichFileType type);
    // Replaces the whole content by what the reader builds into the document.
    void replaceContent(const std::function<void(QTextDocument &)> &read);
    // Ends a load under way with what it has read (loadStopped).
    void stopLoad();
    // Drops a load under way quietly, for a box that is going away.
    void dropLoad();
    bool isLoading() const { return m_load != nullptr || m_hold.has_value(); }
    // True while a load builds the content: the document's changes then are the file's, not edits.
    bool isReadingFile() const { return m_readingFile; }
    // While a load in steps reads: where the paragraph it still adds to begins. The text before it is whole, and may
    // take the user's edits between the steps. Nothing before the first step and once all is read.
    std::optional<QtPosition> editableEnd() const;
    // Tells of an edit just made between two steps of the load, in the part read already, from `from` to `to`. The
    // load's steps after its first add to one change that is told when the text is whole (to tell it sooner costs a
    // pass over the whole document); the edit goes into that change. Its paragraphs are told changed in place now, so
    // that they are laid out and shown at once and no one reads them as they were; what moved behind them is told
    // with the load's change. The cost follows the edit, not what the load has read.
    // `edit`, where known, is what the edit replaced in them: only that is laid out and drawn again.
    void editedWhileReading(QtPosition from, QtPosition to, std::optional<SpanEdit> edit = std::nullopt);
    // The next step of a load under way waits for what is queued now to go first: a key's picture is drawn from the
    // event loop at a lower priority than the step, which would otherwise come between the key and its picture.
    void letQueuedGoFirst();
    // Makes a change the file's, as a load's changes are: what a document just opened is given to be shown (room for
    // its list labels) is no edit of it.
    void changeAsTheFiles(const std::function<void()> &change);

signals:
    void loadProgress(int percent);
    void loadFinished();
    void loadStopped();
    // A load in steps began (true) or took its last edit-free step (false): the views take no edits meanwhile.
    void loadingChanged(bool loading);
    // A step of a load is about to read on, and has read: it added `added` of Qt's positions at `position` that the
    // document has not announced yet. Text that comes in where a caret stands pushes it on; a view that wants its caret
    // left where it was puts it back when the load is delivered.
    void stepReading();
    void stepRead(QtPosition position, int added);
    // The load's text is delivered now, with the layout held: the moment to put carets back.
    void delivering();
    // The whole content was replaced, and the layout is still held: carets go to the start.
    void contentReplaced();

private:
    // Builds what the reader adds with the layout held; the layout starts over from the top afterwards.
    void buildUnlaidOut(const std::function<void()> &build, bool caretToStart);
    void loadStep();
    // Reads on for the given time and ends a load that has read all in steps of its own; or, for a negative time,
    // reads to the end and ends the load at once.
    void runLoad(qint64 milliseconds);
    // Reads on for the given time, or to the end for a negative time; true once all is read.
    bool readFor(qint64 milliseconds);
    // Ends a load that has read all: the layout is released and lays the text out from the top.
    void releaseLayout();

    RichDocument &m_document;
    struct PendingLoad;
    std::unique_ptr<PendingLoad> m_load; // a load under way in steps
    bool m_readingFile = false;
    // the layout, held from the end of a load's reading until its text is laid out again, in an event of its own
    std::optional<LayoutHold> m_hold;
};

} // namespace qel
