#include "platform/richtext/LayoutSteps.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QDeadlineTimer>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimerEvent>
#include <utility>

namespace qel {

namespace {

// One step's time: short enough that the window answers at once, long enough that the layout moves on.
constexpr int LayoutStepMs = 15;
// Qt lays a document without pages out only to a height of 8,388,607 pixels: past it the layout loops for ever.
// The document gets pages taller than any screen, with no margins, so they join without a seam and a long
// document goes on growing; Qt's own relayout (on a resize or a new wrap mode) takes them away again. The layout
// itself stops short of where Qt's positions end (LayoutHeightLimit).
constexpr qreal LayoutPageHeight = 1'000'000;
// How far ahead of the layout's position each request goes. Qt lays out a little further than asked, to the next
// point it keeps (every 2,000 pixels); a request costs a few milliseconds.
constexpr int LayoutRequestChars = 2000;
// Where the layout comes this close to the height it stops at, it goes on a paragraph at a time.
constexpr qreal NearHeightLimit = 1'000'000;

bool laidOut(const QTextBlock &block)
{
    const QTextLayout *layout = block.layout();
    return layout && layout->lineCount() > 0;
}

// Laid out, or hidden as a paragraph past the height the layout stops at: the layout does not come to it.
bool reached(const QTextBlock &block)
{
    return laidOut(block) || !block.isVisible();
}

// The timer of Qt's lazy layout: the layout's one that repeats (the other one runs once, to announce a new size).
bool isLayoutTimer(QObject *layout, int id)
{
    const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(layout);
    return std::any_of(timers.begin(), timers.end(),
        [id](const auto &timer) { return (id < 0 || timer.timerId == id) && timer.interval > 0; });
}

} // namespace

QTextBlock firstBlockNotLaidOut(const QTextDocument &document)
{
    int low = 0;
    int high = document.blockCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (laidOut(document.findBlockByNumber(middle)))
            low = middle + 1;
        else
            high = middle;
    }
    return document.findBlockByNumber(low);
}

LayoutSteps::LayoutSteps(QTextDocument &document)
    : QObject(&document)
    , m_document(document)
{
    watchLayout();
    connect(&document, &QTextDocument::documentLayoutChanged, this, &LayoutSteps::watchLayout);
    m_reaching.setInterval(0);
    connect(&m_reaching, &QTimer::timeout, this, &LayoutSteps::reachStep);
    m_revealing.setInterval(0);
    m_revealing.setSingleShot(true);
    connect(&m_revealing, &QTimer::timeout, this, &LayoutSteps::revealWhereRoom);
    connect(&document, &QTextDocument::contentsChange, this, &LayoutSteps::followHidden);
    // an edit that ended Qt's lazy layout is mended once the edit's own handling is over, whatever Qt announced
    m_mending.setInterval(0);
    m_mending.setSingleShot(true);
    connect(&m_mending, &QTimer::timeout, this, &LayoutSteps::resumeCutLayout);
    connect(&document, &QTextDocument::contentsChange, &m_mending, qOverload<>(&QTimer::start));
}

void LayoutSteps::watchLayout()
{
    if (m_layout) {
        m_layout->removeEventFilter(this);
        disconnect(m_layout, nullptr, this, nullptr);
    }
    m_layout = m_document.documentLayout();
    m_layout->installEventFilter(this);
    connect(m_document.documentLayout(), &QAbstractTextDocumentLayout::update, this, &LayoutSteps::mendLayout);
}

QSizeF LayoutSteps::pagedSize(QSizeF page)
{
    return page.height() < 0 ? QSizeF(page.width(), LayoutPageHeight) : page;
}

void LayoutSteps::keepPaged()
{
    const QSizeF page = m_document.pageSize();
    if (page.height() < 0)
        m_document.setPageSize(pagedSize(page));
}

void LayoutSteps::mendLayout()
{
    keepPaged();
    resumeCutLayout();
}

void LayoutSteps::resumeCutLayout()
{
    // a document without a page is not laid out on purpose (it is being built)
    if (m_resuming || m_document.pageSize().height() <= 0 || reached(m_document.lastBlock())
        || isLayoutTimer(m_layout, -1))
        return;
    const QScopedValueRollback resuming(m_resuming, true);
    m_document.setPageSize(m_document.pageSize());
}

bool LayoutSteps::step(int milliseconds)
{
    if (layOut(m_document, QDeadlineTimer(milliseconds), m_heightLimit) > 0)
        tellHidden();
    // laid out anew (for a new width), the text shown may leave room for paragraphs hidden before
    if (m_hiddenTold > 0 && !firstBlockNotLaidOut(m_document).isVisible())
        m_revealing.start();
    return !reached(m_document.lastBlock());
}

void LayoutSteps::reach(int position)
{
    // a document without a page is not laid out (it is being built)
    if (m_document.pageSize().height() <= 0 || hasReached(position))
        return;
    if (layOut(m_document, QDeadlineTimer(QDeadlineTimer::Forever), m_heightLimit, position) > 0)
        tellHidden();
}

int LayoutSteps::layOut(QTextDocument &document, QDeadlineTimer deadline, qreal heightLimit, int upTo)
{
    QAbstractTextDocumentLayout &layout = *document.documentLayout();
    QTextBlock block = firstBlockNotLaidOut(document);
    while (block.isValid() && block.isVisible() && (upTo < 0 || block.position() <= upTo)) {
        const qreal bottom = block.previous().isValid() ? layout.blockBoundingRect(block.previous()).bottom() : 0;
        if (bottom > heightLimit)
            return hideFrom(document, block);
        QTextBlock ahead = bottom > heightLimit - std::min(NearHeightLimit, heightLimit)
            ? block
            : document.findBlock(block.position() + LayoutRequestChars);
        if (!ahead.isValid())
            ahead = document.lastBlock();
        layout.blockBoundingRect(ahead);
        if (deadline.hasExpired())
            break;
        block = ahead.next();
    }
    return 0;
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
    // Qt goes over them once more and gives them no room; it ends its lazy layout over the whole document there
    document.markContentsDirty(first.position(), std::min(end, document.characterCount()) - first.position());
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
    if (hiddenParagraphs() == 0 || m_document.pageSize().height() <= 0) {
        tellHidden();
        return;
    }
    // the text shown is laid out to its end first, a step at a time
    const QTextBlock lastShown = lastShownBlock();
    if (!laidOut(lastShown)) {
        layOut(m_document, QDeadlineTimer(LayoutStepMs), m_heightLimit);
        m_revealing.start();
        return;
    }
    // a paragraph is shown when it begins within the limit
    if (m_document.documentLayout()->blockBoundingRect(lastShown).bottom() > m_heightLimit) {
        tellHidden();
        return;
    }
    // the next paragraphs are shown again and laid out; those that do not fit are hidden once more
    const QTextBlock first = lastShown.next();
    QTextBlock block = first;
    int end = first.position();
    while (block.isValid() && end - first.position() < LayoutRequestChars) {
        block.setVisible(true);
        end = block.position() + block.length();
        block = block.next();
    }
    m_document.markContentsDirty(first.position(), std::min(end, m_document.characterCount()) - first.position());
    layOut(m_document, QDeadlineTimer(LayoutStepMs), m_heightLimit);
    m_revealing.start();
}

bool LayoutSteps::hasReached(int position) const
{
    return reached(m_document.findBlock(position));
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
    // a document without a page (being built) is laid out once it has its page back; one with a page whose layout
    // no longer moves on is not waited for: the caret goes at once, and the keys held for it follow
    const int before = firstBlockNotLaidOut(m_document).position();
    if (step(LayoutStepMs)
        && (m_document.pageSize().height() <= 0 || firstBlockNotLaidOut(m_document).position() != before))
        return;
    const auto then = std::move(m_then);
    stopReaching();
    if (then)
        then();
}

bool LayoutSteps::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_layout || event->type() != QEvent::Timer)
        return false;
    // the layout's timers: its lazy layout's, which repeats, and one that runs once to announce the new size
    if (!isLayoutTimer(watched, static_cast<QTimerEvent *>(event)->timerId()))
        return false;
    step(LayoutStepMs);
    return true;
}

} // namespace qel
