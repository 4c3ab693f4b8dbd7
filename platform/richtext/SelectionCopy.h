#pragma once

#include "platform/richtext/QtPosition.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <memory>

class QMimeData;
class QTextDocument;

namespace qel {

class DocumentCopy;
class RichDocument;

// The clipboard's data of a long selection, made so that the window answers meanwhile (made at once, the RTF of a
// long text holds the window for seconds). From the event loop, in steps, the document is copied a run of paragraphs
// at a time as far as the selection reaches (as printing copies it) and the selection's plain text is read; then a
// worker thread writes the RTF and the HTML from that copy, which nothing else touches. The document must not change
// until it is copied (copied()); from then on it may. The data is what the selection gives at once
// (RichTextClipboard::selectionData). Stopped, or gone before its end, the copy leaves nothing behind.
class SelectionCopy final : public QObject
{
    Q_OBJECT

public:
    // The selection [from, to) in the document's positions (a QTextCursor's).
    SelectionCopy(RichDocument &document, QtPosition from, QtPosition to);
    ~SelectionCopy() override;

    // Starts the steps from the event loop.
    void start();
    // Ends the copy where it stands: finished is told with no data.
    void stop();
    // Runs the steps of the event loop's part until the deadline (tests step it by hand); true once it is done.
    bool step(QDeadlineTimer deadline);
    bool isCopied() const { return m_stage != Stage::Copying; }
    // How far it has come, from 0 to 100.
    int percent() const;
    // Tests copy a run of paragraphs, and read the text, this many characters at a time.
    void setRunChars(int chars);

signals:
    void progress(int percent);
    // The document is copied: it may change from here on.
    void copied();
    // The data, whole (the receiver takes it), or none when the copy was stopped.
    void finished(QMimeData *data);

private:
    enum class Stage { Copying, Writing, Ended };
    struct Written;

    void runStep();
    void startWriting();
    void written();
    void end(QMimeData *data);

    RichDocument &m_document;
    const int m_from;
    const int m_to;
    const int m_userFrom;
    const int m_userTo;
    std::unique_ptr<DocumentCopy> m_copy;
    QString m_text;
    int m_textRead = 0; // user's positions of the selection read so far, from its start
    int m_textChars = 64 * 1024;
    Stage m_stage = Stage::Copying;
    QTimer m_steps;
    QTimer m_watch; // the worker's progress, while it writes
    std::shared_ptr<Written> m_written;
};

} // namespace qel
