#include "platform/richtext/DocumentSave.h"

#include "platform/core/FileWrite.h"
#include "platform/richtext/RichDocument.h"
#include "platform/richtext/RtfDocumentWriter.h"
#include "platform/richtext/WorkerThreads.h"

#include <QThread>
#include <algorithm>
#include <atomic>

namespace qel {

namespace {

// The time a step of the event loop's part takes, and how often the worker's progress is looked at.
constexpr int SaveStepMs = 15;
constexpr int SaveWatchMs = 50;
// The text read a part at a time for a text file.
constexpr int TextPartChars = 64 * 1024;
// The shares of the whole that reading the document and storing its bytes take, in percent.
constexpr int ReadingShare = 90;
constexpr int StoringShare = 9;

} // namespace

// What the worker stores, shared with it: a save stopped or gone leaves the worker to end alone.
struct DocumentSave::Stored
{
    // an RTF file's writer, whose body is whole: the worker makes the head (a long font table takes a while)
    std::unique_ptr<RtfDocumentWriter> writer;
    QByteArray head;
    QByteArray body;
    QByteArray last;
    std::atomic<qsizetype> total {0}; // the bytes to store, once known
    std::atomic<qsizetype> bytes {0};
    std::atomic<bool> stopping {false};
    Status failure;
};

DocumentSave::DocumentSave(RichDocument &document, const QString &path, RichFileType type)
    : m_document(document)
    , m_path(path)
    , m_type(type)
{
    m_steps.setInterval(0);
    connect(&m_steps, &QTimer::timeout, this, &DocumentSave::runStep);
    m_watch.setInterval(SaveWatchMs);
    connect(&m_watch, &QTimer::timeout, this, [this] { emit progress(percent()); });
    // the file holds the document as it stands once it has been read whole: a change before starts the reading over
    connect(&m_document, &RichDocument::contentChanged, this, [this](int, int removed, int added) {
        if (removed == 0 && added == 0)
            return;
        if (m_stage == Stage::Reading)
            restart();
        else if (!m_document.file().isReadingFile())
            m_outcome.changedSince = true; // an edit; what the file is given to be shown is none
    });
    restart();
}

DocumentSave::~DocumentSave() = default;

void DocumentSave::restart()
{
    m_text.clear();
    m_textRead = 0;
    m_writer.reset();
    if (m_type == RichFileType::Rtf) {
        const QTextDocument &document = m_document.textDocument();
        m_writer = std::make_unique<RtfDocumentWriter>(document, 0, document.characterCount());
        m_writer->begin();
    }
}

void DocumentSave::start()
{
    m_steps.start();
}

void DocumentSave::stop()
{
    // a worker asked to stop ends within a part of the file, and says whether the file took its place already
    if (m_stage == Stage::Storing)
        m_stored->stopping = true;
    else if (m_stage == Stage::Reading)
        end(std::nullopt, true);
}

int DocumentSave::percent() const
{
    switch (m_stage) {
    case Stage::Reading: {
        const double share = m_writer ? m_writer->share() : double(m_textRead) / std::max(m_document.length(), 1);
        return static_cast<int>(std::min(share, 1.0) * ReadingShare);
    }
    case Stage::Storing: {
        const double stored = double(m_stored->bytes.load()) / double(std::max<qsizetype>(m_stored->total.load(), 1));
        return ReadingShare + static_cast<int>(std::min(stored, 1.0) * StoringShare);
    }
    case Stage::Ended:
        break;
    }
    return 100;
}

bool DocumentSave::step(QDeadlineTimer deadline)
{
    if (m_stage != Stage::Reading)
        return true;
    bool whole = false;
    if (m_writer) {
        whole = m_writer->writeFor(deadline);
    } else {
        // a text file's content as SaveFile writes it, read a part at a time
        const int length = m_document.length();
        for (bool first = true; m_textRead < length && (first || !deadline.hasExpired()); first = false) {
            const int part = std::min(TextPartChars, length - m_textRead);
            m_text += m_document.plainText(m_textRead, part);
            m_textRead += part;
        }
        whole = m_textRead >= length;
    }
    if (whole)
        startStoring();
    return m_stage != Stage::Reading;
}

void DocumentSave::runStep()
{
    step(QDeadlineTimer(SaveStepMs));
    if (m_stage == Stage::Reading)
        emit progress(percent());
}

void DocumentSave::startStoring()
{
    m_steps.stop();
    m_stage = Stage::Storing;
    auto stored = std::make_shared<Stored>();
    if (m_writer) {
        // the head names the fonts and colours the body uses, so it is made after it and stored before it
        m_writer->endBody();
        stored->writer = std::move(m_writer);
    } else {
        stored->body = std::exchange(m_text, QString()).toUtf8();
    }
    m_stored = stored;
    emit read();
    const QString path = m_path;
    QThread *worker = QThread::create([stored, path] {
        if (stored->writer) {
            RtfWriter::Bytes last = stored->writer->head();
            stored->writer.reset();
            stored->head = std::move(last.head);
            stored->last = std::move(last.body);
        }
        stored->total = stored->head.size() + stored->body.size() + stored->last.size();
        stored->failure = replaceFile(path, [&stored](const FileWriter &write) {
            for (const QByteArray *part : {&stored->head, &stored->body, &stored->last}) {
                // in parts, so that a stop is seen soon
                constexpr qsizetype PartBytes = 1024 * 1024;
                for (qsizetype at = 0; at < part->size(); at += PartBytes) {
                    if (stored->stopping
                        || !write(QByteArrayView(*part).sliced(at, std::min(PartBytes, part->size() - at))))
                        return false;
                    stored->bytes += std::min(PartBytes, part->size() - at);
                }
            }
            return !stored->stopping;
        });
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &QThread::finished, this, [this, stored] {
        if (m_stored != stored || m_stage != Stage::Storing)
            return;
        if (stored->stopping && stored->failure)
            end(std::nullopt, true);
        else
            end(stored->failure, false);
    });
    waitForAtExit(worker);
    worker->start(QThread::LowPriority);
    m_watch.start();
}

void DocumentSave::end(Status failure, bool stopped)
{
    m_steps.stop();
    m_watch.stop();
    m_stage = Stage::Ended;
    m_writer.reset();
    m_text.clear();
    m_textRead = 0;
    m_stored.reset();
    m_outcome.failure = std::move(failure);
    m_outcome.stopped = stopped;
    if (!stopped && !m_outcome.failure)
        m_document.setFileName(m_path);
    emit progress(100);
    emit finished();
}

} // namespace qel
