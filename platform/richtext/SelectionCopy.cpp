#include "platform/richtext/SelectionCopy.h"

#include "platform/richtext/DocumentCopy.h"
#include "platform/richtext/LayoutFamilies.h"
#include "platform/richtext/RichDocument.h"
#include "platform/richtext/RtfDocumentWriter.h"
#include "platform/richtext/WorkerThreads.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QThread>
#include <algorithm>
#include <atomic>

namespace qel {

namespace {

// The time a step of the event loop's part takes, and how often the worker's progress is looked at.
constexpr int CopyStepMs = 15;
constexpr int WatchMs = 50;
// The RTF of a selection up to this many characters is offered as HTML too; a longer one as text and RTF alone:
// the HTML of a long text is many times its RTF, and other programs take the RTF.
constexpr int HtmlMaxChars = 2'000'000;

} // namespace

// What the worker writes, shared with it: a copy stopped or gone leaves the worker to end alone.
struct SelectionCopy::Written
{
    std::unique_ptr<QTextDocument> copy;
    int from = 0;
    int to = 0;
    bool html = false;
    QByteArray rtf;
    QString htmlText;
    std::atomic<qsizetype> rtfBytes {0};
    std::atomic<bool> done {false};
};

SelectionCopy::SelectionCopy(RichDocument &document, QtPosition from, QtPosition to)
    : m_document(document)
    , m_from(from.value())
    , m_to(to.value())
    , m_userFrom(document.userPosition(from))
    , m_userTo(document.userPosition(to))
    , m_copy(std::make_unique<DocumentCopy>(document.textDocument(), to))
{
    m_steps.setInterval(0);
    connect(&m_steps, &QTimer::timeout, this, &SelectionCopy::runStep);
    m_watch.setInterval(WatchMs);
    connect(&m_watch, &QTimer::timeout, this, [this] { emit progress(percent()); });
}

SelectionCopy::~SelectionCopy() = default;

void SelectionCopy::setRunChars(int chars)
{
    m_copy->setRunChars(chars);
    m_textChars = std::max(chars, 1);
}

void SelectionCopy::start()
{
    m_steps.start();
}

void SelectionCopy::stop()
{
    if (m_stage != Stage::Ended)
        end(nullptr);
}

int SelectionCopy::percent() const
{
    // the copy and the text take about half the time, writing the rest
    const int length = std::max(m_userTo - m_userFrom, 1);
    switch (m_stage) {
    case Stage::Copying:
        return static_cast<int>((m_copy->share() + double(m_textRead) / length) * 25);
    case Stage::Writing: {
        // the RTF is about three bytes a character of text
        const double written = double(m_written->rtfBytes.load()) / (3.0 * length);
        return 50 + static_cast<int>(std::min(written, 0.98) * 50);
    }
    case Stage::Ended:
        break;
    }
    return 100;
}

bool SelectionCopy::step(QDeadlineTimer deadline)
{
    if (m_stage != Stage::Copying)
        return m_stage == Stage::Ended;
    if (!m_copy->isWhole())
        m_copy->step(deadline);
    // the text as the clipboard's plain text gives it, read a part at a time
    for (bool first = true; m_textRead < m_userTo - m_userFrom && (first || !deadline.hasExpired()); first = false) {
        const int part = std::min(m_textChars, m_userTo - m_userFrom - m_textRead);
        m_text += m_document.plainText(m_userFrom + m_textRead, part);
        m_textRead += part;
    }
    if (m_copy->isWhole() && m_textRead >= m_userTo - m_userFrom)
        startWriting();
    return m_stage == Stage::Ended;
}

void SelectionCopy::runStep()
{
    step(QDeadlineTimer(CopyStepMs));
    if (m_stage == Stage::Copying)
        emit progress(percent());
}

void SelectionCopy::startWriting()
{
    m_steps.stop();
    m_stage = Stage::Writing;
    auto written = std::make_shared<Written>();
    written->copy = m_copy->take();
    m_copy.reset();
    written->from = m_from;
    written->to = m_to;
    written->html = m_userTo - m_userFrom <= HtmlMaxChars;
    m_written = written;
    // the writer names each font as the layout matched it: a name met only in the copy is matched here, as fonts are
    // matched on this thread only
    for (const QTextFormat &format : written->copy->allFormats()) {
        if (format.isCharFormat() && format.hasProperty(RtfProp::FontName))
            layoutFamily(format.stringProperty(RtfProp::FontName));
    }
    emit copied();
    QThread *worker = QThread::create([written] {
        const RtfWriter::Sink sink = [&written](QByteArrayView part) {
            written->rtf += part;
            written->rtfBytes = written->rtf.size();
            return true;
        };
        RtfDocumentWriter writer(*written->copy, written->from, written->to, &sink);
        const RtfWriter::Bytes last = writer.run();
        written->rtf.prepend(last.head);
        written->rtf += last.body;
        if (written->html) {
            QTextCursor selection(written->copy.get());
            selection.setPosition(written->from);
            selection.setPosition(written->to, QTextCursor::KeepAnchor);
            written->htmlText = QTextDocumentFragment(selection).toHtml();
        }
        written->copy.reset();
        written->done = true;
    });
    // the copy is the worker's alone: the formats of its text are its own (Qt gives a document's formats their
    // own data when they enter it), and nothing lays it out
    written->copy->moveToThread(worker);
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &QThread::finished, this, [this, written] {
        if (m_written == written && m_stage == Stage::Writing)
            this->written();
    });
    waitForAtExit(worker);
    worker->start(QThread::LowPriority);
    m_watch.start();
}

void SelectionCopy::written()
{
    auto *data = new QMimeData;
    data->setText(m_text);
    data->setData(QStringLiteral("text/rtf"), m_written->rtf);
    data->setData(QStringLiteral("application/rtf"), m_written->rtf);
    if (m_written->html)
        data->setHtml(m_written->htmlText);
    m_written.reset();
    end(data);
}

void SelectionCopy::end(QMimeData *data)
{
    m_steps.stop();
    m_watch.stop();
    m_stage = Stage::Ended;
    m_copy.reset();
    m_text.clear();
    // a worker still writing ends alone and lets go of what it wrote
    m_written.reset();
    emit progress(100);
    emit finished(data);
}

} // namespace qel
