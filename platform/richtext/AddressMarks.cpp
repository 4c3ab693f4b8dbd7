#include "platform/richtext/AddressMarks.h"

#include "platform/richtext/LayoutSteps.h"
#include "platform/richtext/RichTextLayout.h"
#include "platform/richtext/TextLinks.h"

#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>

namespace qel {

namespace {

// A change of up to this many paragraphs is looked at at once, as typing needs; the rest of a larger one in steps
// of this many milliseconds.
constexpr int AtOnceParagraphs = 64;
constexpr qint64 StepMs = BackgroundStepMs;

} // namespace

AddressMarks::AddressMarks(QTextDocument *document)
    : QObject(document)
    , m_document(document)
    , m_steps(new QTimer(this))
{
    m_steps->setSingleShot(true);
    m_steps->setInterval(0);
    connect(m_steps, &QTimer::timeout, this, &AddressMarks::lookAtPending);
    connect(document, &QTextDocument::contentsChange, this, &AddressMarks::contentsChange);
    if (!document->isEmpty())
        contentsChange(0, 0, document->characterCount());
}

void AddressMarks::contentsChange(int from, int removed, int added)
{
    if (m_showing)
        return;
    const int last = m_document->characterCount() - 1;
    const int end = from + added;
    if (m_pendingFrom >= 0 && from + removed <= m_pendingFrom) {
        // A change before where a long look has come (keys typed at the top while a file's addresses are looked for)
        // is looked at now, and the look goes on where it was, moved on by the change: begun again from the change, the
        // look started over at every key and never ended while the typing went on.
        const int moved = added - removed;
        m_pendingFrom = std::clamp(m_pendingFrom + moved, 0, last);
        m_pendingTo = std::clamp(m_pendingTo + moved, 0, last);
        if (const int rest = lookAtOnce(from, end); rest >= 0)
            m_pendingFrom = std::min(m_pendingFrom, rest);
        return;
    }
    if (m_pendingFrom >= 0) {
        // what was still to look at moves with the change
        if (from < m_pendingTo)
            m_pendingTo += added - removed;
        m_pendingFrom = std::clamp(std::min(m_pendingFrom, from), 0, last);
        m_pendingTo = std::clamp(std::max(m_pendingTo, end), 0, last);
        return;
    }
    if (const int rest = lookAtOnce(from, end); rest >= 0) {
        m_pendingFrom = rest;
        m_pendingTo = std::clamp(end, 0, last);
        m_steps->start();
    }
}

int AddressMarks::lookAtOnce(int from, int to)
{
    QTextBlock block = m_document->findBlock(from);
    for (int looked = 0; block.isValid() && block.position() <= to; block = block.next(), ++looked) {
        if (looked == AtOnceParagraphs)
            return block.position();
        showLinks(block);
    }
    return -1;
}

bool AddressMarks::lookFor(QDeadlineTimer deadline)
{
    m_steps->stop();
    if (m_pendingFrom < 0)
        return true;
    // one paragraph at least, so that the look goes on however short the time
    QTextBlock block = m_document->findBlock(m_pendingFrom);
    for (bool first = true; block.isValid() && block.position() <= m_pendingTo; block = block.next(), first = false) {
        if (!first && deadline.hasExpired()) {
            m_pendingFrom = block.position();
            m_steps->start();
            return false;
        }
        showLinks(block);
    }
    m_pendingFrom = m_pendingTo = -1;
    return true;
}

void AddressMarks::lookAtPending()
{
    lookFor(QDeadlineTimer(StepMs));
}

void AddressMarks::showLinks(const QTextBlock &block)
{
    QList<QTextLayout::FormatRange> looks;
    for (const auto &[from, to] : findAddresses(block.text())) {
        QTextCharFormat look;
        look.setForeground(QColor(0, 0, 255));
        look.setFontUnderline(true);
        looks.append({from, to - from, look});
    }
    QTextLayout *layout = block.layout();
    if (layout->formats() == looks)
        return;
    layout->setFormats(looks);
    // the paragraph is laid out and drawn again with its new look; the document's own content stays as it is
    const QScopedValueRollback showing(m_showing, true);
    if (auto *textLayout = qobject_cast<RichTextLayout *>(m_document->documentLayout()))
        textLayout->changedInPlace(QtPosition(block.position()), block.length());
    else
        m_document->markContentsDirty(block.position(), block.length());
}

} // namespace qel
