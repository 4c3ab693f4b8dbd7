#include "platform/richtext/LongRunLook.h"

#include "platform/richtext/LongRuns.h"
#include "platform/richtext/ParagraphPieces.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace qel {

namespace {

// The paragraphs a look goes over in one event: a few milliseconds of paragraphs without a long run.
constexpr int LookStretch = 100'000;

} // namespace

LongRunLook::LongRunLook(QTextDocument &document, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_stretch(LookStretch)
{
    m_steps.setInterval(0);
    m_steps.setSingleShot(true);
    connect(&m_steps, &QTimer::timeout, this, &LongRunLook::lookStep);
}

void LongRunLook::stop()
{
    m_steps.stop();
    m_from = m_to = -1;
    m_again = m_found = false;
    m_hold.reset();
}

void LongRunLook::changed(int from, int removed, int added)
{
    const bool anywhere = m_document.defaultTextOption().wrapMode() == QTextOption::WrapAnywhere;
    const int to = from + std::max(added - 1, 0);
    if (anywhere && removed >= LongRunChars) {
        // much taken away at once (new content, a deleted selection) may take the last long run with it: the whole
        // text is looked at again then
        m_from = 0;
        m_to = -1;
        m_again = true;
        m_found = false;
    } else if (m_from < 0) {
        // otherwise only the paragraphs that changed can bring one
        m_from = from;
        m_to = to;
    } else {
        // a change while a look goes on: the look goes on from the event loop
        if (from + removed <= m_from && !lookOver(m_document.findBlock(from), m_document.findBlock(to)).isValid()) {
            // a change before where the look has come is looked over now, and the look goes on where it was, moved
            // by the change (from the change, it went over all the rest again: the room of list labels, given
            // paragraph by paragraph along a list of 300,000, started it over at each)
            const int moved = added - removed;
            m_from += moved;
            if (m_to >= 0)
                m_to += moved;
        } else {
            // what it touched is looked over too, and what the look has still to go over moves with it
            if (m_to >= 0 && m_to >= from)
                m_to = std::max(m_to + added - removed, to);
            else if (m_to >= 0)
                m_to = std::max(m_to, to);
            if (m_from > from + removed)
                m_from += added - removed;
            m_from = std::min(m_from, from);
        }
        m_steps.start();
        return;
    }
    if (lookOn())
        return;
    if (!m_hold)
        m_hold.emplace(m_document);
    m_steps.start();
}

void LongRunLook::lookStep()
{
    if (!lookOn()) {
        m_steps.start();
        return;
    }
    // laid out again from the top, in the wrap mode the look has set
    m_hold.reset();
}

bool LongRunLook::lookOn()
{
    const QTextBlock rest
        = lookOver(m_document.findBlock(m_from), m_to < 0 ? QTextBlock() : m_document.findBlock(m_to));
    if (rest.isValid()) {
        m_from = rest.position();
        return false;
    }
    if (m_again && !m_found)
        setBreakAnywhere(false);
    m_from = m_to = -1;
    m_again = m_found = false;
    return true;
}

QTextBlock LongRunLook::lookOver(QTextBlock block, const QTextBlock &last)
{
    // a block is at most a piece long: a piece that is all one run is such a run
    const qsizetype runChars = std::min<qsizetype>(LongRunChars, PieceIndex::pieceCharsOf(m_document));
    for (int looked = 0; block.isValid(); block = block.next(), ++looked) {
        if (looked == m_stretch)
            return block;
        ++m_looked;
        if (block.length() > runChars && holdsLongRun(block.text(), runChars)) {
            // the layout keeps what it works out for such a paragraph, which it would otherwise work out again, for
            // the whole paragraph, at every repaint and blink of the caret
            block.layout()->setCacheEnabled(true);
            m_found = true;
            setBreakAnywhere(true);
        }
        if (block == last)
            break;
    }
    return QTextBlock();
}

void LongRunLook::setBreakAnywhere(bool anywhere)
{
    QTextOption option = m_document.defaultTextOption();
    const QTextOption::WrapMode mode = anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (option.wrapMode() == mode)
        return;
    option.setWrapMode(mode);
    m_document.setDefaultTextOption(option);
}

} // namespace qel
