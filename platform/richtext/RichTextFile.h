#pragma once

#include "platform/core/VbError.h"

#include <QObject>
#include <QSizeF>
#include <functional>
#include <memory>
#include <optional>

class QTextDocument;

namespace qel {

class RichDocument;

// LoadFile and SaveFile types.
enum class RichFileType { Rtf = 0, Text = 1 };

constexpr long ErrorInvalidFileFormat = 321;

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
    bool isLoading() const { return m_load != nullptr || m_pageComing; }
    // True while a load builds the content: the document's changes then are the file's, not edits.
    bool isReadingFile() const { return m_readingFile; }
    // Makes a change the file's, as a load's changes are: what a document just opened is given to be shown (room for
    // its list labels) is no edit of it.
    void changeAsTheFiles(const std::function<void()> &change);

signals:
    void loadProgress(int percent);
    void loadFinished();
    void loadStopped();
    // A load in steps began (true) or took its last edit-free step (false): the views take no edits meanwhile.
    void loadingChanged(bool loading);
    // A step of a load is about to read on, and has read: it added `added` positions at `position` that the document
    // has not announced yet. Text that comes in where a caret stands pushes it on; a view that wants its caret left
    // where it was puts it back when the load is delivered.
    void stepReading();
    void stepRead(int position, int added);
    // The load's text is delivered now, with no page to lay anything out on: the moment to put carets back.
    void delivering();
    // The whole content was replaced, and the document has no page yet: carets go to the start.
    void contentReplaced();
    // Nothing the load does shows until it is delivered (true), or it shows again (false).
    void paintingHeld(bool held);

private:
    // Builds what the reader adds with no layout on the way; the layout starts over from the top afterwards, on the
    // given page or the one the document has.
    void buildUnlaidOut(
        const std::function<void()> &build, bool caretToStart, std::optional<QSizeF> page = std::nullopt);
    void loadStep();
    // Reads on for the given time and ends a load that has read all in steps of its own; or, for a negative time,
    // reads to the end and ends the load at once.
    void runLoad(qint64 milliseconds);
    // Reads on for the given time, or to the end for a negative time; true once all is read.
    bool readFor(qint64 milliseconds);
    // Ends a load that has read all: the document gets its page back and is laid out from the top.
    void giveThePageBack(QSizeF page);

    RichDocument &m_document;
    struct PendingLoad;
    std::unique_ptr<PendingLoad> m_load; // a load under way in steps
    bool m_readingFile = false;
    bool m_pageComing = false; // a load has read all and gives the document its page back in an event of its own
};

} // namespace qel
