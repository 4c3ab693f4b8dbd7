#include "platform/richtext/AddressMarks.h"

#include "platform/richtext/LayoutSteps.h"
#include "platform/richtext/RichTextLayout.h"
#include "platform/richtext/TextLinks.h"

#include <QElapsedTimer>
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
    if (m_pendingFrom >= 0) {
        // what was still to look at moves with the change
        if (from < m_pendingTo)
            m_pendingTo += added - removed;
        m_pendingFrom = std::clamp(std::min(m_pendingFrom, from), 0, last);
        m_pendingTo = std::clamp(std::max(m_pendingTo, from + added), 0, last);
        return;
    }
    const int end = from + added;
    QTextBlock block = m_document->findBlock(from);
    for (int looked = 0; block.isValid() && block.position() <= end; block = block.next(), ++looked) {
        if (looked == AtOnceParagraphs) {
            m_pendingFrom = block.position();
            m_pendingTo = std::clamp(end, 0, last);
            m_steps->start();
            return;
        }
        showLinks(block);
    }
}

void AddressMarks::lookAtPending()
{
    if (m_pendingFrom < 0)
        return;
    QElapsedTimer step;
    step.start();
    QTextBlock block = m_document->findBlock(m_pendingFrom);
    for (; block.isValid() && block.position() <= m_pendingTo; block = block.next()) {
        if (step.elapsed() >= StepMs) {
            m_pendingFrom = block.position();
            m_steps->start();
            return;
        }
        showLinks(block);
    }
    m_pendingFrom = m_pendingTo = -1;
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
