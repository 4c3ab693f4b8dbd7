#include "platform/richtext/RichTextFile.h"

#include "platform/core/FileWrite.h"
#include "platform/core/TextCodec.h"
#include "platform/richtext/EditSteps.h"
#include "platform/richtext/LayoutSteps.h"
#include "platform/richtext/RichDocument.h"
#include "platform/richtext/RichTextLayout.h"
#include "platform/richtext/RtfFileBytes.h"
#include "platform/richtext/RtfLexer.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/UndoNames.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <utility>
#include <variant>

namespace qel {

namespace {

// A load in steps reads parts of this size until a step has taken its time, then lets the program go on. The steps
// after the first add to one open change of the document that nothing lays out until the last, so a step costs the
// same however much is read already, and short steps keep the window answering: a key typed during a step waits for
// its end, and for the part that runs past its time.
constexpr qsizetype LoadPartBytes = 2 * 1024;
constexpr qint64 LoadStepMs = 4;
// The first step reads the file's head and the first page, shown as it ends, in longer parts: a step as short as the
// others may end inside the first paragraph, which then shows nothing and takes no key until the whole file is in.
constexpr qsizetype FirstLoadPartBytes = 8 * 1024;
constexpr qint64 FirstLoadStepMs = 12;

// A file to load, open, or why it cannot be loaded.
std::variant<std::unique_ptr<QFile>, VbError> openToLoad(const QString &path)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->exists())
        return VbError {ErrorNumber::FileNotFound, QStringLiteral("File not found")};
    if (!file->open(QIODevice::ReadOnly))
        return VbError {ErrorNumber::PathFileAccess, QStringLiteral("Path/File access error")};
    return file;
}

// The bytes of a text file to load, or why it cannot be loaded.
std::variant<QByteArray, VbError> textToLoad(const QString &path)
{
    auto opened = openToLoad(path);
    if (const auto *failed = std::get_if<VbError>(&opened))
        return *failed;
    QFile &file = *std::get<std::unique_ptr<QFile>>(opened);
    // read to the size the file has, not in parts that grow a buffer to half as much again
    QByteArray bytes = file.read(file.size());
    if (!file.atEnd())
        bytes += file.readAll();
    return bytes;
}

// An RTF file to load, read as its reading reaches it, so that it is never held whole beside the document; or why
// it cannot be loaded.
std::variant<std::unique_ptr<RtfFileBytes>, VbError> rtfToLoad(const QString &path)
{
    auto opened = openToLoad(path);
    if (const auto *failed = std::get_if<VbError>(&opened))
        return *failed;
    auto bytes = std::make_unique<RtfFileBytes>(std::get<std::unique_ptr<QFile>>(std::move(opened)));
    if (!RtfInput(*bytes).isRtf())
        return VbError {ErrorInvalidFileFormat, QStringLiteral("Invalid file format")};
    return bytes;
}

} // namespace

// A load in steps reads, then holds the document's layout, then delivers what it read as one change.
enum class LoadStage { Reading, Holding, Delivering };

struct RichTextFile::PendingLoad
{
    PendingLoad(std::unique_ptr<RtfFileBytes> bytes, QTextDocument &document)
        : reading(std::move(bytes), document)
    {
    }

    RtfReading reading;
    LoadStage stage = LoadStage::Reading;
    bool started = false;
    bool behindQueued = false; // the next step lets what is queued go first
    bool waited = false; // the step waited a turn for what was queued
};

RichTextFile::RichTextFile(RichDocument &document)
    : QObject(&document)
    , m_document(document)
{
}

RichTextFile::~RichTextFile() = default;

void RichTextFile::dropLoad()
{
    // a load under way ends its open change with the windows around the box already going: quietly, and with the
    // layout held
    if (m_load) {
        const LayoutHold held(m_document.textDocument());
        const QSignalBlocker quiet(m_document.textDocument());
        m_load.reset();
    }
    m_hold.reset();
}

void RichTextFile::replaceContent(const std::function<void(QTextDocument &)> &read)
{
    m_document.editSteps().stop();
    stopLoad();
    buildUnlaidOut([this, &read] { read(m_document.textDocument()); }, true);
}

void RichTextFile::changeAsTheFiles(const std::function<void()> &change)
{
    const QScopedValueRollback reading(m_readingFile, true);
    change();
}

void RichTextFile::buildUnlaidOut(const std::function<void()> &build, bool caretToStart)
{
    // The document is built with its layout held, so nothing is laid out on the way; released, the layout starts
    // over from the top and goes on lazily: what is shown first is laid out first, the rest in the background (and
    // at once only where it is asked for).
    const LayoutHold held(m_document.textDocument());
    build();
    // carets go to the start while there is no layout to ask where that is
    if (caretToStart)
        emit contentReplaced();
}

Status RichTextFile::load(const QString &path, RichFileType type)
{
    std::variant<std::unique_ptr<RtfFileBytes>, QByteArray> content;
    if (type == RichFileType::Rtf) {
        auto loaded = rtfToLoad(path);
        if (const auto *failed = std::get_if<VbError>(&loaded))
            return *failed;
        content = std::get<std::unique_ptr<RtfFileBytes>>(std::move(loaded));
    } else {
        auto loaded = textToLoad(path);
        if (const auto *failed = std::get_if<VbError>(&loaded))
            return *failed;
        content = std::get<QByteArray>(std::move(loaded));
    }
    m_document.editSteps().stop();
    stopLoad();
    const QScopedValueRollback reading(m_readingFile, true);
    QTextDocument &document = m_document.textDocument();
    document.setUndoRedoEnabled(false);
    if (auto *rtf = std::get_if<std::unique_ptr<RtfFileBytes>>(&content)) {
        replaceContent([rtf](QTextDocument &target) {
            // read at once, in parts, each letting go of the file's bytes it is done with
            RtfReading(std::move(*rtf), target).step(LoadPartBytes, QDeadlineTimer(QDeadlineTimer::Forever));
        });
    } else {
        m_document.setText(decodeText(std::get<QByteArray>(content)));
        emit contentReplaced();
    }
    document.setUndoRedoEnabled(true);
    m_document.undoNames().clear();
    m_document.setFileName(path);
    return std::nullopt;
}

Status RichTextFile::startLoad(const QString &path, RichFileType type)
{
    if (type != RichFileType::Rtf) {
        // plain text is taken in at once; the load still ends from the event loop, as every load does
        const Status failed = load(path, type);
        if (!failed)
            QTimer::singleShot(0, this, [this] {
                emit loadProgress(100);
                emit loadFinished();
            });
        return failed;
    }
    auto loaded = rtfToLoad(path);
    if (const auto *failed = std::get_if<VbError>(&loaded))
        return *failed;
    m_document.editSteps().stop();
    stopLoad();
    m_load = std::make_unique<PendingLoad>(
        std::get<std::unique_ptr<RtfFileBytes>>(std::move(loaded)), m_document.textDocument());
    m_load->reading.keepLastChangeOpen();
    emit loadingChanged(true);
    // the file is the document's from now on: a save while it is still coming goes back to it
    m_document.setFileName(path);
    QTimer::singleShot(0, this, &RichTextFile::loadStep);
    return std::nullopt;
}

void RichTextFile::loadStep()
{
    if (!m_load)
        return;
    // every other turn at most, so that keys as fast as the turns do not stop the load
    if (std::exchange(m_load->behindQueued, false) && !std::exchange(m_load->waited, true)) {
        QTimer::singleShot(0, this, &RichTextFile::loadStep);
        return;
    }
    m_load->waited = false;
    runLoad(m_load->started ? LoadStepMs : FirstLoadStepMs);
}

void RichTextFile::letQueuedGoFirst()
{
    if (m_load)
        m_load->behindQueued = true;
}

bool RichTextFile::readFor(qint64 milliseconds)
{
    PendingLoad &load = *m_load;
    bool done = false;
    const QDeadlineTimer deadline
        = milliseconds < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(milliseconds);
    // an edit made meanwhile is the user's, not the file's: the change read so far ends before it is counted
    if (load.reading.editedBetweenSteps())
        buildUnlaidOut([&load] { load.reading.settle(); }, false);
    const int end = m_document.textDocument().characterCount();
    emit stepReading();
    {
        const QScopedValueRollback reading(m_readingFile, true);
        const qsizetype part = load.started ? LoadPartBytes : FirstLoadPartBytes;
        const auto step = [&] { done = load.reading.step(part, deadline); };
        // the first step replaces the content, which is laid out again from the top; the steps after it add to an
        // open change that is laid out once it is delivered, at the end, from the top as well
        if (!load.started)
            buildUnlaidOut(step, true);
        else
            step();
    }
    load.started = true;
    // what the step added is not announced until the load ends; what is known of the text is dropped here
    emit stepRead(QtPosition(std::max(end - 1, 0)), m_document.textDocument().characterCount() - end);
    return done;
}

void RichTextFile::runLoad(qint64 milliseconds)
{
    if (!m_load)
        return;
    PendingLoad &load = *m_load;
    const bool inSteps = milliseconds >= 0;
    // The end of a load comes in three events of a load in steps: the layout is held, so that the rest of the text
    // reaches the document without being laid out; the rest of the text reaches it, one pass over every block of
    // the document; the layout is released and starts over from the top. The views keep their picture while the
    // layout is held.
    switch (load.stage) {
    case LoadStage::Reading:
        if (!readFor(milliseconds)) {
            emit loadProgress(
                static_cast<int>(load.reading.position() * 100 / std::max<qsizetype>(load.reading.size(), 1)));
            QTimer::singleShot(0, this, &RichTextFile::loadStep);
            return;
        }
        load.stage = LoadStage::Holding;
        if (inSteps) {
            QTimer::singleShot(0, this, &RichTextFile::loadStep);
            return;
        }
        [[fallthrough]];
    case LoadStage::Holding:
        if (!m_hold)
            m_hold.emplace(m_document.textDocument());
        load.stage = LoadStage::Delivering;
        if (inSteps) {
            QTimer::singleShot(0, this, &RichTextFile::loadStep);
            return;
        }
        [[fallthrough]];
    case LoadStage::Delivering:
        break;
    }
    emit delivering();
    {
        const QScopedValueRollback reading(m_readingFile, true);
        load.reading.settle();
    }
    emit loadingChanged(false);
    m_document.undoNames().clear();
    m_load.reset();
    if (!inSteps) {
        releaseLayout();
        return;
    }
    QTimer::singleShot(0, this, &RichTextFile::releaseLayout);
}

void RichTextFile::releaseLayout()
{
    // laid out at the width the box has now
    m_hold.reset();
    // a new load may have started meanwhile
    if (m_load)
        return;
    emit loadProgress(100);
    emit loadFinished();
}

std::optional<QtPosition> RichTextFile::editableEnd() const
{
    if (!m_load || m_load->stage != LoadStage::Reading || !m_load->started)
        return std::nullopt;
    const int from = m_load->reading.addingFrom();
    if (from < 0)
        return std::nullopt;
    return QtPosition(from);
}

void RichTextFile::editedWhileReading(QtPosition from, QtPosition to, std::optional<SpanEdit> edit)
{
    // an edit outside the load's open change was told by the document itself
    if (!m_load || !m_load->reading.hasOpenChange())
        return;
    m_load->reading.acceptEdits();
    QTextDocument &document = m_document.textDocument();
    const int length = std::max(to.value() - from.value(), 0);
    // told as no change of length: whoever keeps positions keeps them until the load's change tells how they moved
    emit document.contentsChange(from.value(), length, length);
    emit document.contentsChanged();
    RichTextLayout *layout = m_document.m_textLayout;
    if (!layout)
        return;
    if (edit)
        layout->changedUntold(edit->at, edit->removed, edit->added);
    else
        layout->changedInPlace(from, length);
}

void RichTextFile::stopLoad()
{
    if (!m_load)
        return;
    emit loadingChanged(false);
    {
        // what was read stays the file's, unless it was edited meanwhile
        const QScopedValueRollback reading(m_readingFile, !m_load->reading.editedBetweenSteps());
        buildUnlaidOut([this] { m_load.reset(); }, false);
    }
    // a load that has read all may hold the layout already
    m_hold.reset();
    emit loadStopped();
}

Status RichTextFile::save(const QString &path, RichFileType type)
{
    // what is saved is the whole document, never the part of it read or pasted so far
    runLoad(-1);
    m_document.editSteps().finish();
    // each refusal keeps its own number: only a file or folder that may not be written is "access denied"
    Status failed;
    if (type == RichFileType::Rtf) {
        // written as it is made, so that the text of a long document is not held whole beside it
        const QTextDocument &document = m_document.textDocument();
        failed
            = replaceFile(path, [&document](const FileWriter &write) { return RtfWriter::writeTo(document, write); });
    } else {
        failed = replaceFile(path, m_document.plainText(0, -1).toUtf8());
    }
    if (failed)
        return failed;
    m_document.setFileName(path);
    return std::nullopt;
}

} // namespace qel
