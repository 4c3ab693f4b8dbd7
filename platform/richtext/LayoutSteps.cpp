#include "platform/richtext/LayoutSteps.h"

#include "platform/richtext/RichTextLayout.h"

#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <limits>
#include <utility>

namespace qel {

namespace {

constexpr int LayoutStepMs = BackgroundStepMs;
// A step of a layout that a jump to the end waits for, with the keys after it held: long, so the end comes soon.
constexpr int ReachStepMs = 10;
// A step of a layout that must reach a height or a place at once: short, so that the height limit is looked at
// often.
constexpr int ChunkMs = 5;

RichTextLayout *layoutOf(const QTextDocument &document)
{
    return qobject_cast<RichTextLayout *>(document.documentLayout());
}

} // namespace

QTextBlock firstBlockNotLaidOut(const QTextDocument &document)
{
    const RichTextLayout *layout = layoutOf(document);
    return layout ? document.findBlock(layout->laidOutUpTo().value()) : QTextBlock();
}

LayoutSteps::LayoutSteps(QTextDocument &document, RichTextLayout &layout)
    : QObject(&document)
    , m_document(document)
    , m_layout(layout)
{
    m_stepping.setInterval(0);
    connect(&m_stepping, &QTimer::timeout, this, [this] {
        if (!step(LayoutStepMs))
            m_stepping.stop();
    });
    connect(&layout, &RichTextLayout::layoutNeeded, &m_stepping, qOverload<>(&QTimer::start));
    m_reaching.setInterval(0);
    connect(&m_reaching, &QTimer::timeout, this, &LayoutSteps::reachStep);
    m_revealing.setInterval(0);
    m_revealing.setSingleShot(true);
    connect(&m_revealing, &QTimer::timeout, this, &LayoutSteps::revealWhereRoom);
    connect(&document, &QTextDocument::contentsChange, this, &LayoutSteps::followHidden);
    m_stepping.start();
}

bool LayoutSteps::isFree() const
{
    // a held layout lays nothing out on purpose: the text is being built, read or edited in steps
    return !m_layout.isHeld();
}

bool LayoutSteps::step(int milliseconds)
{
    if (layOut(m_document, QDeadlineTimer(milliseconds), m_heightLimit) > 0)
        tellHidden();
    return isFree() && !hasReached(QtPosition(m_document.characterCount() - 1));
}

void LayoutSteps::reach(QtPosition position)
{
    if (!isFree() || hasReached(position))
        return;
    if (layOut(m_document, QDeadlineTimer(QDeadlineTimer::Forever), m_heightLimit, position) > 0)
        tellHidden();
}

int LayoutSteps::layOut(
    QTextDocument &document, QDeadlineTimer deadline, qreal heightLimit, std::optional<QtPosition> upTo)
{
    RichTextLayout *layout = layoutOf(document);
    if (!layout || layout->isHeld())
        return 0;
    for (;;) {
        const QDeadlineTimer chunk(std::min<qint64>(deadline.remainingTime() < 0 ? ChunkMs : deadline.remainingTime(),
            ChunkMs));
        // the steps in the background tell the size they come to now and then; what is asked for, at once
        const bool more = layout->layOut(chunk, upTo, std::numeric_limits<qreal>::infinity(),
            upTo ? RichTextLayout::Told::Now : RichTextLayout::Told::Soon);
        if (layout->laidOutHeight() > heightLimit) {
            // the paragraphs that begin below the limit are hidden
            QTextBlock below = layout->blockAtHeight(heightLimit);
            if (below.isValid())
                below = below.next();
            while (below.isValid() && !below.isVisible())
                below = below.next();
            if (below.isValid())
                return hideFrom(document, below);
        }
        if (!more || (upTo && layout->isLaidOut(*upTo)) || deadline.hasExpired())
            return 0;
    }
}

int LayoutSteps::hideFrom(QTextDocument &document, const QTextBlock &first)
{
    // the paragraphs after are hidden already where paragraphs were shown again and did not fit
    int hidden = 0;
    QTextBlock block = first;
    int end = first.position();
    for (; block.isValid() && block.isVisible(); block = block.next()) {
        block.setVisible(false);
        end = block.position() + block.length();
        ++hidden;
    }
    // the layout gives them no room
    layoutOf(document)->changedInPlace(
        QtPosition(first.position()), std::min(end, document.characterCount()) - first.position());
    return hidden;
}

int LayoutSteps::hiddenParagraphs() const
{
    const QTextBlock lastShown = lastShownBlock();
    return m_document.blockCount() - (lastShown.isValid() ? lastShown.blockNumber() + 1 : 0);
}

QTextBlock LayoutSteps::lastShownBlock() const
{
    return lastShownBlock(m_document);
}

QTextBlock LayoutSteps::lastShownBlock(const QTextDocument &document)
{
    // the hidden paragraphs are the last ones
    if (document.lastBlock().isVisible())
        return document.lastBlock();
    int low = 0;
    int high = document.blockCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (document.findBlockByNumber(middle).isVisible())
            low = middle + 1;
        else
            high = middle;
    }
    return document.findBlockByNumber(low - 1);
}

void LayoutSteps::tellHidden()
{
    const int hidden = hiddenParagraphs();
    if (hidden == std::exchange(m_hiddenTold, hidden))
        return;
    if (m_hiddenChanged)
        m_hiddenChanged(hidden);
}

void LayoutSteps::followHidden()
{
    if (m_hiddenTold > 0)
        m_revealing.start();
}

void LayoutSteps::revealWhereRoom()
{
    if (hiddenParagraphs() == 0 || !isFree()) {
        tellHidden();
        return;
    }
    // the text shown is laid out to its end first, a step at a time
    const QTextBlock lastShown = lastShownBlock();
    if (!m_layout.isLaidOut(startOf(lastShown))) {
        layOut(m_document, QDeadlineTimer(LayoutStepMs), m_heightLimit);
        m_revealing.start();
        return;
    }
    // a paragraph is shown when it begins within the limit
    if (m_layout.topOf(lastShown.next()) > m_heightLimit) {
        tellHidden();
        return;
    }
    // the next paragraphs are shown again and laid out; those that do not fit are hidden once more
    const QTextBlock first = lastShown.next();
    QTextBlock block = first;
    int end = first.position();
    constexpr int RevealChars = 2000;
    while (block.isValid() && end - first.position() < RevealChars) {
        block.setVisible(true);
        end = block.position() + block.length();
        block = block.next();
    }
    m_layout.changedInPlace(
        QtPosition(first.position()), std::min(end, m_document.characterCount()) - first.position());
    layOut(m_document, QDeadlineTimer(LayoutStepMs), m_heightLimit);
    m_revealing.start();
}

bool LayoutSteps::hasReached(QtPosition position) const
{
    const QTextBlock block = m_document.findBlock(position.value());
    return m_layout.isLaidOut(position) || (block.isValid() && !block.isVisible());
}

void LayoutSteps::reachEnd(std::function<void()> then)
{
    m_then = std::move(then);
    m_reaching.start();
}

void LayoutSteps::stopReaching()
{
    m_reaching.stop();
    m_then = nullptr;
}

void LayoutSteps::reachStep()
{
    // a held layout is laid out once it is released
    if (!isFree() || step(ReachStepMs))
        return;
    const auto then = std::move(m_then);
    stopReaching();
    if (then)
        then();
}

} // namespace qel
