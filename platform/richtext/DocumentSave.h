#pragma once

#include "platform/core/VbError.h"
#include "platform/richtext/RichTextFile.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

namespace qel {

class RichDocument;
class RtfDocumentWriter;

// A document of this many characters takes long enough to write that a save the user waits for goes in steps.
constexpr int SaveInStepsChars = 100'000;

// How a save in steps ended: stopped (the file as it was), or not written (why), or written, the document changed
// or not since it was read.
struct SaveOutcome
{
    bool stopped = false;
    Status failure;
    bool changedSince = false;
};

// A save of a whole document made so that the window answers meanwhile (written at once, the RTF of a long text holds
// the window for seconds). From the event loop, in steps, the document is read into the file's bytes (its RTF as
// SaveFile writes it, or its plain text); then a worker thread stores them through a temporary file that takes the
// file's place only when it is whole, as SaveFile does. The document must not change until it is read (read()): a
// change before then starts the reading over, so that the file holds the document as it is when it has been read
// whole. From then on the document may change. Stopped, or gone before its end, the save leaves the file as it was;
// a save left to end alone while its bytes are stored still stores them, and the program waits for it as it ends.
class DocumentSave final : public QObject
{
    Q_OBJECT

public:
    DocumentSave(RichDocument &document, const QString &path, RichFileType type);
    ~DocumentSave() override;

    // Starts the steps from the event loop.
    void start();
    // Ends the save where it stands, the file as it was: finished is told, stopped (at once while the document is
    // read; while the bytes are stored, once the worker has stopped, unless it had stored them whole).
    void stop();
    // Runs the event loop's part until the deadline (tests step it by hand); true once the document is read.
    bool step(QDeadlineTimer deadline);
    bool isRead() const { return m_stage != Stage::Reading; }
    bool isEnded() const { return m_stage == Stage::Ended; }
    // How far it has come, from 0 to 100.
    int percent() const;
    // How it ended, once finished.
    const SaveOutcome &outcome() const { return m_outcome; }

signals:
    void progress(int percent);
    // The document is read: it may change from here on.
    void read();
    // The save has ended (outcome()).
    void finished();

private:
    enum class Stage { Reading, Storing, Ended };
    struct Stored;

    void restart();
    void runStep();
    void startStoring();
    void end(Status failure, bool stopped);

    RichDocument &m_document;
    const QString m_path;
    const RichFileType m_type;
    std::unique_ptr<RtfDocumentWriter> m_writer; // an RTF file's, while it reads the document
    QString m_text; // a text file's content, read so far
    int m_textRead = 0; // the user's positions read into it
    Stage m_stage = Stage::Reading;
    QTimer m_steps;
    QTimer m_watch; // the worker's progress, while it stores
    std::shared_ptr<Stored> m_stored;
    SaveOutcome m_outcome;
};

} // namespace qel
